// The page tab bar: layout and scrolling, picking a tab with the mouse, the shown texts, the
// drawing of the active tab and the name dialog.

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "PageWindowFixture.h"
#include "PaneTestSupport.h"
#include "qo/pane/PageTabBar.h"
#include "qo/pane/TabNameDlg.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"
#include "win/ModalHook.h"

namespace {

using namespace pagewnd_test;

// Ten narrow characters: 60 pixels in the 12-pixel test font, so a tab of 65.
const std::string kTen = "AAAAAAAAAA";

// Keeps one bar under a recording owner, so a test can drive the bar with real mouse messages and
// then read from the owner's log what the bar reported. Make has to run before any of the other
// helpers, since they use m_bar without checking it.
class TabBarTest : public PageWindowTest {
 protected:
  // The negative height asks Windows for a character height of 12 pixels, which the expected tab
  // lengths rest on: a character is 6 pixels wide in a horizontal bar and 12 high in a vertical
  // one, plus 5 per tab.
  void SetUp() override {
    PageWindowTest::SetUp();
    m_font.CreateFont(-12, 0, 0, 0, 400, 0, 0, 0, 0, 0, 0, 0, 0, "Test");
  }
  // Goes from the inside out: the bar's window is a child of the owner's, and the bar was given
  // the address of m_font, so the font is deleted last. The null checks let a test end here
  // without having called Make. Tests that loop over several bars call this themselves, followed
  // by SetUp, so that the framework's own call still finds a set-up fixture.
  void TearDown() override {
    if (m_bar && m_bar->GetSafeHwnd()) m_bar->DestroyWindow();
    m_bar.reset();
    if (m_owner && m_owner->GetSafeHwnd()) m_owner->DestroyWindow();
    m_owner.reset();
    m_font.DeleteObject();
    PageWindowTest::TearDown();
  }

  // A bar of cx x cy in a recording owner, with the tabs, laid out.
  CPageTabBar* Make(BOOL bHorizontal, int cx, int cy, const std::vector<std::string>& tabs) {
    // Replacing m_owner destroys the previous owner while m_bar still holds the previous bar. A
    // second Make in the same test therefore needs TearDown and SetUp in between.
    m_owner = std::make_unique<CRecordingWnd>("owner");
    // EXPECT rather than ASSERT, because ASSERT returns without a value and this function has to
    // return the bar.
    EXPECT_TRUE(m_owner->CreateTop(0, 0, 640, 480));
    m_bar = std::make_unique<CPageTabBar>(bHorizontal);
    EXPECT_TRUE(m_bar->Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy),
                              m_owner.get(), 9300));
    m_bar->SetBarFont(&m_font, FALSE);
    for (const auto& name : tabs) m_bar->InsertTab(-1, name);
    m_bar->RecalcLayout();
    return m_bar.get();
  }
  std::vector<int> Lengths() const {
    std::vector<int> out;
    for (int i = 0; i < m_bar->GetTabCount(); ++i) out.push_back(m_bar->GetTab(i)->length);
    return out;
  }
  void Click(CPoint pt) {
    m_bar->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(pt.x, pt.y));
    m_bar->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(pt.x, pt.y));
  }
  // Collects both pick messages in log order. A horizontal bar reports QOM_MODE_TAB_PICKED and a
  // vertical one QOM_PAGE_TAB_PICKED, so the caller checks msg itself where the kind matters.
  std::vector<RecordedMsg> Picks() const {
    std::vector<RecordedMsg> out;
    for (const auto& m : m_owner->m_log)
      if (m.msg == QOM_MODE_TAB_PICKED || m.msg == QOM_PAGE_TAB_PICKED) out.push_back(m);
    return out;
  }

  CFont m_font;
  std::unique_ptr<CRecordingWnd> m_owner;
  std::unique_ptr<CPageTabBar> m_bar;
};

// Lengths are 6 pixels a character plus 5: "AB" gives 17, "CDE" 23 and "F" 11. Tab 0 starts at 16
// + 10 = 26 and ends at 43, and the next edge puts tab 1 at 53.
TEST_F(TabBarTest, TabsThatFitAllShowAfterTheMenuButton) {
  Make(TRUE, 300, 16, {"AB", "CDE", "F"});
  EXPECT_EQ(m_bar->GetButtonSize(), 16);
  EXPECT_EQ(m_bar->GetShownButtons(), CPageTabBar::kMenuButton);
  EXPECT_EQ(m_bar->GetFirstVisible(), 0);
  EXPECT_EQ(m_bar->GetVisibleCount(), 3);
  EXPECT_EQ(Lengths(), (std::vector<int>{17, 23, 11}));
  // Menu button, then per tab a 10-pixel edge and the body.
  EXPECT_EQ(m_bar->GetButtonRect(CPageTabBar::kMenuButton), CRect(0, 0, 16, 16));
  EXPECT_EQ(m_bar->GetTabRect(0), CRect(26, 0, 43, 16));
  EXPECT_EQ(m_bar->GetTabRect(1), CRect(53, 0, 76, 16));
  EXPECT_EQ(m_bar->GetTabRect(2), CRect(86, 0, 97, 16));
  EXPECT_TRUE(m_bar->GetButtonRect(CPageTabBar::kNextButton).IsRectEmpty());
}

TEST_F(TabBarTest, VerticalTabsAreOneCharacterPerLine) {
  Make(FALSE, 25, 400, {"AB", "CDE"});
  EXPECT_EQ(m_bar->GetButtonSize(), 25);
  // 12 pixels a character + 5; 16-pixel edges after the 25-pixel menu button.
  EXPECT_EQ(Lengths(), (std::vector<int>{29, 41}));
  // 25 for the button plus an edge of 16 gives 41, and 41 + 29 = 70. Another edge leads to 86, and
  // 86 + 41 = 127.
  EXPECT_EQ(m_bar->GetTabRect(0), CRect(0, 41, 25, 70));
  EXPECT_EQ(m_bar->GetTabRect(1), CRect(0, 86, 25, 127));
}

// One bar of equal tabs, each 65 pixels long before the layout cuts or stretches it, with the part
// of it that should show once the given tab is active.
struct ScrollCase {
  int width;
  int tabs;
  int active;
  int first;
  int visible;
  std::vector<int> lengths;  // of the visible tabs
};

// The body of the first visible tab starts at 42: menu button 16, previous button 16, edge 10. In
// the first case the tabs take 42 to 107 and 117 to 174, and the closing edge ends at 184, exactly
// where the next button begins. In the third, two whole tabs with their edges need 150 of the 162,
// so each body grows by 6 to 71.
TEST_F(TabBarTest, TabsThatDoNotFitScrollToKeepTheActiveTabWhole) {
  const ScrollCase cases[] = {
      // Free width 200 - 16 - 10 - 32 = 142: the second tab gets the rest less its edge.
      {200, 5, 0, 0, 2, {65, 57}},
      // The active tab is brought in; the one before it fills the room in front, cut.
      {200, 5, 4, 3, 2, {57, 65}},
      // Free 162: two whole tabs, the 12 pixels left shared between them.
      {220, 3, 2, 1, 2, {71, 71}},
  };
  for (const auto& c : cases) {
    Make(TRUE, c.width, 16, std::vector<std::string>(static_cast<size_t>(c.tabs), kTen));
    m_bar->SetActiveTab(c.active, FALSE);
    EXPECT_EQ(m_bar->GetShownButtons(), 7) << c.width << " " << c.active;
    EXPECT_EQ(m_bar->GetFirstVisible(), c.first) << c.width << " " << c.active;
    ASSERT_EQ(m_bar->GetVisibleCount(), c.visible) << c.width << " " << c.active;
    const std::vector<int> all = Lengths();
    // Lengths covers the hidden tabs as well, so only the visible slice is compared.
    std::vector<int> shown(all.begin() + c.first, all.begin() + c.first + c.visible);
    EXPECT_EQ(shown, c.lengths) << c.width << " " << c.active;
    EXPECT_EQ(m_bar->GetButtonRect(CPageTabBar::kPrevButton), CRect(16, 0, 32, 16));
    EXPECT_EQ(m_bar->GetButtonRect(CPageTabBar::kNextButton), CRect(c.width - 16, 0, c.width, 16));
    // Nothing of the tabs reaches under the next button.
    const CRect last = m_bar->GetTabRect(c.first + c.visible - 1);
    EXPECT_LE(last.right + 10, c.width - 16);
    TearDown();
    SetUp();
  }
}

// Twenty characters make 125 pixels, more than the whole bar of 100. With a single tab there is no
// other to scroll to, so the menu button stays alone and the tab still counts as visible.
TEST_F(TabBarTest, OneTabThatDoesNotFitGetsNoScrollButtons) {
  Make(TRUE, 100, 16, {kTen + kTen});
  EXPECT_EQ(m_bar->GetShownButtons(), CPageTabBar::kMenuButton);
  EXPECT_EQ(m_bar->GetVisibleCount(), 1);
}

TEST_F(TabBarTest, ClickingATabTellsTheOwnerItsIndex) {
  for (BOOL horizontal : {TRUE, FALSE}) {
    horizontal ? Make(TRUE, 300, 16, {"AB", "CDE", "F"}) : Make(FALSE, 25, 300, {"AB", "CDE"});
    const CRect body = m_bar->GetTabRect(1);
    Click(body.CenterPoint());
    auto picks = Picks();
    ASSERT_EQ(picks.size(), 1u) << horizontal;
    EXPECT_EQ(picks[0].msg, horizontal ? QOM_MODE_TAB_PICKED : QOM_PAGE_TAB_PICKED);
    EXPECT_EQ(picks[0].wParam, 1u);
    // lParam carries the tab that was active before the click, here tab 0.
    EXPECT_EQ(picks[0].lParam, 0);
    EXPECT_EQ(m_bar->GetActiveTab(), 1);
    // The slanted edge before tab 1: its far corner is tab 0's, its near corner tab 1's.
    m_owner->Clear();
    const CRect edge = horizontal ? CRect(body.left - 10, 0, body.left, 16)
                                  : CRect(0, body.top - 16, 25, body.top);
    // For the horizontal bar the edge spans x 43 to 53, so the clicks land at (44, 1) and (52,
    // 15). One pixel inside the corners keeps both points within the edge, on opposite sides of
    // the slant.
    Click(CPoint(edge.left + 1, edge.top + 1));
    Click(CPoint(edge.right - 1, edge.bottom - 1));
    picks = Picks();
    ASSERT_EQ(picks.size(), 2u) << horizontal;
    EXPECT_EQ(picks[0].wParam, 0u);
    EXPECT_EQ(picks[1].wParam, 1u);
    TearDown();
    SetUp();
  }
}

// The scroll buttons move the active tab by one and report it as a pick; they don't just shift the
// view. At either end the click changes nothing and sends nothing.
TEST_F(TabBarTest, ScrollButtonsStopAtTheEnds) {
  Make(TRUE, 200, 16, std::vector<std::string>(5, kTen));
  const CPoint prev = m_bar->GetButtonRect(CPageTabBar::kPrevButton).CenterPoint();
  const CPoint next = m_bar->GetButtonRect(CPageTabBar::kNextButton).CenterPoint();
  Click(prev);
  EXPECT_TRUE(Picks().empty());
  EXPECT_EQ(m_bar->GetActiveTab(), 0);
  Click(next);
  ASSERT_EQ(Picks().size(), 1u);
  EXPECT_EQ(Picks()[0].wParam, 1u);
  // Jumps to the last tab without a message; clearing the log then drops the pick made by the
  // earlier click, so that an empty log proves the next click silent.
  m_bar->SetActiveTab(4, FALSE);
  m_owner->Clear();
  Click(next);
  EXPECT_TRUE(Picks().empty());
  EXPECT_EQ(m_bar->GetActiveTab(), 4);
  EXPECT_EQ(m_bar->GetFirstVisible() + m_bar->GetVisibleCount(), 5);
}

// The second argument asks for the pick message. An index outside 0 to count - 1 returns FALSE,
// keeps the active tab and sends nothing even when a message was asked for; 3 is the first index
// past the end here.
TEST_F(TabBarTest, SelectingInCodeDoesNotNotify) {
  Make(TRUE, 300, 16, {"AB", "CDE", "F"});
  EXPECT_TRUE(m_bar->SetActiveTab(2, FALSE));
  EXPECT_EQ(m_bar->GetActiveTab(), 2);
  EXPECT_FALSE(m_bar->SetActiveTab(3, TRUE));
  EXPECT_FALSE(m_bar->SetActiveTab(-1, TRUE));
  EXPECT_EQ(m_bar->GetActiveTab(), 2);
  EXPECT_TRUE(Picks().empty());
  EXPECT_TRUE(m_bar->SetActiveTab(0, TRUE));
  ASSERT_EQ(Picks().size(), 1u);
  EXPECT_EQ(Picks()[0].wParam, 0u);
}

// The active tab keeps its full name while the others lose the common text wherever it occurs,
// along with the blank left at the start: "2330 K" becomes "K" and "X2330Y2330" becomes "XY".
// Lengths follow the shown text, so changing the active tab also moves the tabs, and rectangles
// have to be read again afterwards.
TEST_F(TabBarTest, CommonTextLeavesOnlyTheInactiveTabs) {
  Make(TRUE, 400, 16, {"2330 Tick", "2330 K", "X2330Y2330"});
  m_bar->SetCommonText("2330");
  EXPECT_EQ(m_bar->GetTab(0)->shown, "2330 Tick");
  EXPECT_EQ(m_bar->GetTab(1)->shown, "K");
  EXPECT_EQ(m_bar->GetTab(2)->shown, "XY");
  EXPECT_EQ(m_bar->GetTab(1)->length, 6 + 5);
  m_bar->SetActiveTab(1, FALSE);
  EXPECT_EQ(m_bar->GetTab(0)->shown, "Tick");
  EXPECT_EQ(m_bar->GetTab(1)->shown, "2330 K");
  // The tooltip gives the full name, and a tool per tab.
  std::string tip;
  const CPoint at = m_bar->GetTabRect(0).CenterPoint();
  EXPECT_EQ(m_bar->GetToolTipText(at, tip), at.x);
  EXPECT_EQ(tip, "2330 Tick");
  const CPoint at2 = m_bar->GetTabRect(2).CenterPoint();
  // The result is the tab index times 10000 plus the x of the point, so x 120 on tab 2 would give
  // 20120. Moving to another tab thus changes the number.
  EXPECT_EQ(m_bar->GetToolTipText(at2, tip), 20000 + at2.x);
  EXPECT_EQ(tip, "X2330Y2330");
}

TEST_F(TabBarTest, TooltipIsCutAtEightyCharacters) {
  const std::string longName(100, 'n');
  Make(TRUE, 300, 16, {longName, "B"});
  std::string tip;
  // Dividing by 10000 drops the x, which stays below the bar's width of 300, and leaves the tab
  // index.
  EXPECT_EQ(m_bar->GetToolTipText(m_bar->GetTabRect(0).CenterPoint(), tip) / 10000, 0);
  EXPECT_EQ(tip, std::string(80, 'n'));
}

TEST_F(TabBarTest, ActiveTabIsDrawnInItsColours) {
  for (BOOL horizontal : {TRUE, FALSE}) {
    horizontal ? Make(TRUE, 300, 16, {"AB", "CDE"}) : Make(FALSE, 25, 300, {"AB", "CDE"});
    m_bar->ApplyColours(m_pFrame->GetColorTable());
    m_bar->SetActiveTab(1, FALSE);
    win::CDrawRecorder rec;
    // Listening starts after the colours and the active tab are set, so only the paint forced by
    // Invalidate and UpdateWindow is recorded. UpdateWindow paints before it returns, which is why
    // the recorder can stop right after it.
    rec.Listen(&m_bar->GetSurface());
    m_bar->Invalidate();
    m_bar->UpdateWindow();
    rec.StopListening();
    const auto texts = rec.Find("DrawText");
    ASSERT_EQ(texts.size(), 2u) << rec.Dump();
    const COLORREF active = Slot(horizontal ? 42 : 396);
    const COLORREF inactive = Slot(horizontal ? 43 : 397);
    // The active tab's text sits in the body less 2 pixels on its top side, or on its left side in
    // a vertical bar. The rectangle is compared for the horizontal bar only.
    CRect body = m_bar->GetTabRect(1);
    if (horizontal)
      body.top += 2;
    else
      body.left += 2;
    EXPECT_EQ(texts[0].colour, inactive) << horizontal;
    EXPECT_EQ(texts[1].colour, active) << horizontal;
    EXPECT_EQ(texts[1].text, horizontal ? "CDE" : "C\nD\nE");
    if (horizontal) {
      EXPECT_EQ(texts[1].rc, body);
    }
    EXPECT_EQ(texts[1].bkMode, TRANSPARENT);
    // The bar's background is the first fill, slot 20.
    const auto fills = rec.Find("FillSolidRect");
    ASSERT_FALSE(fills.empty());
    EXPECT_EQ(fills[0].colour, Slot(20));
    TearDown();
    SetUp();
  }
}

TEST_F(TabBarTest, ActiveBodyTakesItsOwnBackground) {
  // The colours of a bar without a scheme: the active tab on the window colour.
  Make(TRUE, 300, 16, {"AB", "CDE"});
  win::CDrawRecorder rec;
  rec.Listen(&m_bar->GetSurface());
  m_bar->Invalidate();
  m_bar->UpdateWindow();
  rec.StopListening();
  // Without this flag the test would pass when no fill matches the body of tab 0, as the colour
  // check inside the loop would never run.
  bool found = false;
  for (const auto& r : rec.Find("FillSolidRect"))
    if (r.rc == m_bar->GetTabRect(0)) {
      EXPECT_EQ(r.colour, GetSysColor(COLOR_WINDOW));
      found = true;
    }
  EXPECT_TRUE(found) << rec.Dump();
}

TEST_F(TabBarTest, MarkerButtonTellsTheOwner) {
  Make(TRUE, 300, 16, {"AB", "CDE"});
  m_bar->ShowMarker(TRUE);
  m_bar->RecalcLayout();
  // The marker adds 16 to the 17 of "AB", so tab 0 runs from 26 to 59 and the marker is a 12-pixel
  // square from 45 to 57. It lies inside the tab's body, yet the click has to end as a marker
  // message and not as a pick.
  EXPECT_EQ(m_bar->GetTab(0)->length, 17 + 16);
  const CRect marker = m_bar->GetButtonRect(CPageTabBar::kMarkerButton);
  EXPECT_EQ(marker, CRect(m_bar->GetTabRect(0).right - 14, 2, m_bar->GetTabRect(0).right - 2, 14));
  Click(marker.CenterPoint());
  EXPECT_TRUE(Picks().empty());
  ASSERT_EQ(m_owner->Count(QOM_TAB_MARKER), 1);
  EXPECT_EQ(m_owner->Last(QOM_TAB_MARKER)->wParam, 0u);
}

TEST_F(TabBarTest, TabMenuPicksAnotherTab) {
  Make(TRUE, 300, 16, {"AB", "CDE", "F"});
  m_bar->SetActiveTab(1, FALSE);
  win::CModalScript script;
  // The answer is queued before the click because the menu opens and closes within it. Menu ids
  // are the tab index plus one, so 3 picks tab 2.
  script.Push(3);  // the third tab
  Click(m_bar->GetButtonRect(CPageTabBar::kMenuButton).CenterPoint());
  ASSERT_EQ(script.Requests().size(), 1u);
  const auto& items = script.Requests()[0].items;
  ASSERT_GE(items.size(), 4u);
  EXPECT_EQ(items[0].text, "AB");
  EXPECT_FALSE(items[0].checked);
  EXPECT_TRUE(items[1].checked);
  EXPECT_EQ(items[2].id, 3u);
  EXPECT_TRUE(items[3].separator);
  auto picks = Picks();
  ASSERT_EQ(picks.size(), 1u);
  EXPECT_EQ(picks[0].wParam, 2u);
  EXPECT_EQ(picks[0].lParam, 1);  // the tab before
  EXPECT_EQ(m_bar->GetActiveTab(), 2);
  // Pumps the queue first, so that a posted QOM_TAB_MENU has reached the log when it is counted.
  PumpPosted();
  EXPECT_EQ(m_owner->Count(QOM_TAB_MENU), 1);
}

// ---- The name dialog ----

class TabNameDlgTest : public PageWindowTest {
 protected:
  // Opens a set of two pages, with P0 and P1 among the taken names. Returns null when the document
  // can't be opened, so callers assert on the result before using it.
  CPageViewWnd* OpenView() {
    auto set = MakeSet(2, TRUE);
    CqoDoc* doc = OpenPage(*set);
    return doc ? PageViewOf(doc) : nullptr;
  }
};

TEST_F(TabNameDlgTest, OkGivesTheTrimmedName) {
  CPageViewWnd* view = OpenView();
  ASSERT_NE(view, nullptr);
  std::string shown;
  // The callback runs while the dialog is up and its return value answers the dialog. What it
  // reads from the edit is kept in a local and checked after DoModal, when the window is gone.
  win::CModalScript script([&](const win::ModalRequest& r) {
    shown = ItemText(r.window, CTabNameDlg::kNameEdit);
    SetItemText(r.window, CTabNameDlg::kNameEdit, "  New  ");
    return IDOK;
  });
  CTabNameDlg dlg("P0", view);
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(shown, "P0");
  EXPECT_EQ(dlg.GetName(), "New");
  EXPECT_EQ(script.Requests()[0].resourceId, CTabNameDlg::kTemplateId);
}

TEST_F(TabNameDlgTest, TakenNameEmptiesTheEditAndKeepsTheDialog) {
  CPageViewWnd* view = OpenView();
  ASSERT_NE(view, nullptr);
  std::string after;
  int boxes = 0;
  win::CModalScript script([&](const win::ModalRequest& r) {
    // The callback is entered a second time, from within the SendMessage below, when the dialog
    // puts up its message box. That request has to be told apart here, since the box has no name
    // edit to fill.
    if (r.kind == win::ModalKind::MessageBox) {
      ++boxes;
      return IDOK;
    }
    SetItemText(r.window, CTabNameDlg::kNameEdit, "P1");
    ::SendMessage(r.window, WM_COMMAND, IDOK, 0);
    // SendMessage returns only after the dialog has handled OK, so this reads the edit as the
    // refusal left it. The dialog is still open at this point and is then ended with IDCANCEL,
    // which leaves the old name in place.
    after = ItemText(r.window, CTabNameDlg::kNameEdit);
    return IDCANCEL;
  });
  CTabNameDlg dlg("P0", view);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(boxes, 1);
  EXPECT_EQ(after, "");
  EXPECT_EQ(dlg.GetName(), "P0");
}

// P1 is refused in the test above when it is typed over P0, but here it is the name the dialog
// started with. OK therefore goes through without a message box.
TEST_F(TabNameDlgTest, KeepingTheOwnNameIsNoCollision) {
  CPageViewWnd* view = OpenView();
  ASSERT_NE(view, nullptr);
  int boxes = 0;
  win::CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind == win::ModalKind::MessageBox) ++boxes;
    return IDOK;
  });
  CTabNameDlg dlg("P1", view);  // the page's own name, which the set holds
  EXPECT_EQ(dlg.DoModal(), IDOK);
  EXPECT_EQ(boxes, 0);
  EXPECT_EQ(dlg.GetName(), "P1");
}

// With no view to ask about taken names, even an OK answer comes back as IDCANCEL and the name
// stays as given.
TEST_F(TabNameDlgTest, WithoutAPageViewNothingIsRenamed) {
  win::CModalScript script([](const win::ModalRequest&) { return IDOK; });
  CTabNameDlg dlg("P0", nullptr);
  EXPECT_EQ(dlg.DoModal(), IDCANCEL);
  EXPECT_EQ(dlg.GetName(), "P0");
}

}  // namespace
