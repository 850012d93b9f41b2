// The page view in a main frame of the program: splitting and merging areas with the page model
// following, the window limit, pane activation, zoom, copy and paste of an area, the page lock,
// and the recorded drawing of the page background.

#include <gtest/gtest.h>

#include <algorithm>

#include "PageWindowFixture.h"
#include "qo/document/ChildViewWnd.h"
#include "qo/pane/PageSplitWnd.h"
#include "qo/pane/PageTabBar.h"
#include "qo/pane/PaneFrame.h"
#include "win/Clipboard.h"
#include "win/DrawRecorder.h"
#include "win/MessageBox.h"
#include "win/ModalHook.h"

namespace {

using namespace pagewnd_test;
using win::CModalScript;

class PageViewTest : public PageWindowTest {
 protected:
  // Opens a page set and takes its page view.
  void Open(const CPageSet& set) {
    m_pDoc = OpenPage(set);
    ASSERT_NE(m_pDoc, nullptr);
    m_pView = PageViewOf(m_pDoc);
    ASSERT_NE(m_pView, nullptr);
    ASSERT_NE(m_pView->GetPageSplitWnd(), nullptr);
  }
  void Command(UINT id) { m_pView->SendMessage(WM_COMMAND, id, 0); }
  CPageItem* Page() const { return m_pDoc->GetActivePage(); }
  CPageSplitWnd* Split() const { return m_pView->GetPageSplitWnd(); }
  int ActiveIndex() const { return m_pView->FindPaneFrame(m_pView->GetActivePaneFrame()); }
  CRect PaneRect(int i) const {
    CRect rc;
    m_pView->GetPaneFrame(i)->GetWindowRect(&rc);
    Split()->ScreenToClient(&rc);
    return rc;
  }

  // The page model matches the windows: area i is pane i's, with its rectangle; the page's
  // size is the split window's and its Active the active pane's index.
  void ExpectModelFollowsPanes() {
    const int count = m_pView->GetPaneCount();
    ASSERT_EQ(Page()->GetPaneNo(), count);
    for (int i = 0; i < count; ++i) {
      CAreaEntry* area = Page()->GetAreaEntry(i);
      ASSERT_NE(area, nullptr) << i;
      EXPECT_EQ(area->m_pPaneFrame, m_pView->GetPaneFrame(i)) << i;
      for (auto& record : area->m_records) EXPECT_EQ(record->GetRect(), PaneRect(i)) << i;
    }
    CRect client;
    Split()->GetClientRect(&client);
    EXPECT_EQ(Page()->GetSize(), client.Size());
    EXPECT_EQ(Page()->GetActive(), ActiveIndex());
    // The layout reloads as it is shown.
    CPageArea area;
    area.LoadFromPage(*Page());
    EXPECT_TRUE(area.IsValid());
  }

  CqoDoc* m_pDoc = nullptr;
  CPageViewWnd* m_pView = nullptr;
};

TEST_F(PageViewTest, PanesOfTheActivePageAreBuiltInTheSplitWindow) {
  auto set = MakeSet(3);
  set->m_nActive = 1;
  Open(*set);
  EXPECT_EQ(m_pView->GetSplitWndCount(), 3);
  EXPECT_EQ(m_pView->GetActivePageIndex(), 1);
  for (int i = 0; i < 3; ++i) {
    EXPECT_EQ(m_pView->GetSplitWnd(i)->IsWindowVisible(), i == 1) << i;
    EXPECT_EQ(m_pView->GetSplitWnd(i)->HoldsPanes(), i == 1) << i;
  }
  EXPECT_EQ(m_pView->GetTabBar()->GetTabCount(), 3);
  EXPECT_EQ(m_pView->GetPaneCount(), 1);
  ASSERT_NE(m_pView->GetActivePaneFrame(), nullptr);
  EXPECT_TRUE(m_pView->GetActivePaneFrame()->IsActive());
  EXPECT_EQ(m_pDoc->GetModifiedLevel(), 0);
  ExpectModelFollowsPanes();
}

TEST_F(PageViewTest, SplitAndMergeUpdateThePageModel) {
  auto set = MakeSet(1);
  Open(*set);
  // Split types by command: 6111 left and right.
  Command(ID_PAGE_SPLIT_VERT);
  ASSERT_EQ(m_pView->GetPaneCount(), 2);
  EXPECT_LT(PaneRect(0).right, PaneRect(1).left);
  EXPECT_EQ(PaneRect(0).top, PaneRect(1).top);
  EXPECT_EQ(ActiveIndex(), 1) << "the new pane becomes active";
  EXPECT_EQ(m_pDoc->GetModifiedLevel(), 2);
  ExpectModelFollowsPanes();

  // 6109 upper and lower, of the active (right) pane.
  const CRect right = PaneRect(1);
  Command(ID_PAGE_SPLIT_HORZ);
  ASSERT_EQ(m_pView->GetPaneCount(), 3);
  ExpectModelFollowsPanes();
  EXPECT_EQ(PaneRect(ActiveIndex()).bottom, right.bottom);
  EXPECT_GT(PaneRect(ActiveIndex()).top, right.top);

  // 6110 three stacked, 6112 three side by side.
  Command(ID_PAGE_SPLIT_HORZ3);
  ASSERT_EQ(m_pView->GetPaneCount(), 5);
  ExpectModelFollowsPanes();
  Command(ID_PAGE_SPLIT_VERT3);
  ASSERT_EQ(m_pView->GetPaneCount(), 7);
  ExpectModelFollowsPanes();

  // Merge: the active pane goes, a neighbour becomes active, the areas follow.
  CPaneFrame* before = m_pView->GetActivePaneFrame();
  Command(ID_PAGE_MERGE_PANE);
  ASSERT_EQ(m_pView->GetPaneCount(), 6);
  ASSERT_NE(m_pView->GetActivePaneFrame(), nullptr);
  EXPECT_NE(m_pView->GetActivePaneFrame(), before);
  EXPECT_TRUE(m_pView->GetActivePaneFrame()->IsActive());
  ExpectModelFollowsPanes();
  while (m_pView->GetPaneCount() > 1) {
    const int count = m_pView->GetPaneCount();
    Command(ID_PAGE_MERGE_PANE);
    ASSERT_EQ(m_pView->GetPaneCount(), count - 1);
    ExpectModelFollowsPanes();
  }
  // The last pane cannot be merged away.
  EXPECT_EQ(State(m_pView, ID_PAGE_MERGE_PANE).enabled, 0);
  EXPECT_EQ(State(m_pView, ID_PAGE_SPLIT_VERT).enabled, 1);
}

TEST_F(PageViewTest, SplitKeepsTheWindowLimitOfThePageSet) {
  // 1 window on the shown page and 62 on three others: a two-way split would make 65.
  auto set = MakeSet(4);
  const int extra[] = {0, 20, 20, 22};
  for (int p = 1; p < 4; ++p)
    for (int k = 1; k < extra[p]; ++k)
      set->GetPage(p)->GetAreaEntry(0)->m_records.push_back(std::make_unique<CPaneRecord>());
  ASSERT_EQ(set->CountWindows(), 63);
  Open(*set);
  CModalScript script;
  script.Push(IDOK);
  Command(ID_PAGE_SPLIT_VERT);
  EXPECT_EQ(m_pView->GetPaneCount(), 1);
  EXPECT_EQ(Page()->GetPaneNo(), 1);
  ASSERT_EQ(script.Requests().size(), 1u);
  EXPECT_NE(script.Requests()[0].text.find("64"), std::string::npos) << script.Requests()[0].text;
  EXPECT_EQ(m_pDoc->GetModifiedLevel(), 0);

  // One window fewer and the split goes ahead.
  m_pDoc->GetPageSet()->GetPage(3)->GetAreaEntry(0)->m_records.pop_back();
  Command(ID_PAGE_SPLIT_VERT);
  EXPECT_EQ(m_pView->GetPaneCount(), 2);
  EXPECT_EQ(script.Requests().size(), 1u);
}

TEST_F(PageViewTest, PaneActivation) {
  auto set = MakeSet(1);
  Open(*set);
  Command(ID_PAGE_SPLIT_VERT);
  Command(ID_PAGE_SPLIT_VERT);
  ASSERT_EQ(m_pView->GetPaneCount(), 3);
  m_pDoc->SetPageModified(0);

  EXPECT_EQ(m_pView->SetActivePane(0, FALSE), 1);
  EXPECT_EQ(ActiveIndex(), 0);
  EXPECT_EQ(Page()->GetActive(), 0);
  EXPECT_EQ(m_pDoc->GetModifiedLevel(), 1);
  for (int i = 0; i < 3; ++i) EXPECT_EQ(m_pView->GetPaneFrame(i)->IsActive(), i == 0) << i;
  EXPECT_EQ(m_pView->SetActivePane(0, FALSE), 0) << "already active";

  // Tab cycles forward, Shift+Tab backward, wrapping.
  std::vector<int> order;
  for (int k = 0; k < 3; ++k) {
    MSG tab{m_pView->GetSafeHwnd(), WM_KEYDOWN, VK_TAB, 0, 0, {}};
    EXPECT_TRUE(m_pView->PreTranslateMessage(&tab));
    order.push_back(ActiveIndex());
  }
  EXPECT_EQ(order, (std::vector<int>{1, 2, 0}));
  order.clear();
  for (int k = 0; k < 3; ++k) {
    m_pView->ActivateNextPane(TRUE);
    order.push_back(ActiveIndex());
  }
  EXPECT_EQ(order, (std::vector<int>{2, 1, 0}));

  // A click in a pane frame makes it active; so does a menu guard of a window in it.
  m_pView->GetPaneFrame(2)->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(5, 5));
  EXPECT_EQ(ActiveIndex(), 2);
  EXPECT_EQ(m_pView->ActivatePaneOfWindow(m_pView->GetPaneFrame(1)), 1);
  EXPECT_EQ(ActiveIndex(), 1);
  EXPECT_EQ(m_pView->ActivatePaneOfWindow(nullptr), 0);
  EXPECT_EQ(m_pView->ActivatePaneOfWindow(m_pView->GetTabBar()), 0);

  // Quietly: the page's Active follows, no frame is told.
  EXPECT_EQ(m_pView->SetActivePane(0, TRUE), 1);
  EXPECT_EQ(Page()->GetActive(), 0);
  EXPECT_TRUE(m_pView->GetPaneFrame(1)->IsActive());
}

TEST_F(PageViewTest, ZoomMaximisesTheActivePane) {
  auto set = MakeSet(1);
  Open(*set);
  EXPECT_FALSE(m_pView->CanZoom()) << "one area";
  EXPECT_EQ(State(m_pView, ID_PAGE_ZOOM).enabled, 0);
  Command(ID_PAGE_SPLIT_VERT);
  Command(ID_PAGE_SPLIT_HORZ);
  ASSERT_TRUE(m_pView->CanZoom());
  const CRect active = PaneRect(ActiveIndex());
  const int zoomedIndex = ActiveIndex();

  Command(ID_PAGE_ZOOM);
  ASSERT_TRUE(m_pView->IsSplitLocked());
  EXPECT_EQ(Page()->GetZoom(), 1);
  EXPECT_EQ(m_pView->GetActivePaneFrame()->GetZoomButton(), 1);
  CRect client;
  Split()->GetClientRect(&client);
  client.DeflateRect(1, 1);
  EXPECT_EQ(PaneRect(zoomedIndex), client);
  for (int i = 0; i < 3; ++i)
    EXPECT_EQ(m_pView->GetPaneFrame(i)->IsWindowVisible(), i == zoomedIndex) << i;
  EXPECT_EQ(State(m_pView, ID_PAGE_ZOOM).checked, 1);
  EXPECT_EQ(State(m_pView, ID_PAGE_STATE_ZOOMED).enabled, 1);
  EXPECT_EQ(State(m_pView, ID_PAGE_SPLIT_VERT).enabled, 0);
  EXPECT_EQ(State(m_pView, ID_PAGE_MERGE_PANE).enabled, 0);
  std::string caption;
  m_pDoc->GetChildFrame()->GetWindowText(caption);
  EXPECT_NE(caption.find('-'), std::string::npos) << caption;

  // A resize keeps the zoomed pane over the split window.
  CRect view;
  m_pView->GetClientRect(&view);
  m_pView->SetWindowPos(nullptr, 0, 0, view.Width() - 40, view.Height() - 30,
                        SWP_NOZORDER | SWP_NOMOVE);
  Split()->GetClientRect(&client);
  client.DeflateRect(1, 1);
  EXPECT_EQ(PaneRect(zoomedIndex), client);

  Command(ID_PAGE_ZOOM);
  EXPECT_FALSE(m_pView->IsSplitLocked());
  EXPECT_EQ(Page()->GetZoom(), 0);
  for (int i = 0; i < 3; ++i) EXPECT_TRUE(m_pView->GetPaneFrame(i)->IsWindowVisible()) << i;
  ExpectModelFollowsPanes();
  m_pView->SetWindowPos(nullptr, 0, 0, view.Width(), view.Height(), SWP_NOZORDER | SWP_NOMOVE);
  EXPECT_EQ(PaneRect(zoomedIndex), active);

  // Warrant pages never zoom.
  Page()->SetPageRule("WarrantList");
  EXPECT_FALSE(m_pView->CanZoom());
}

TEST_F(PageViewTest, CopyAndPasteAnArea) {
  ASSERT_TRUE(::OpenClipboard(nullptr));
  ::EmptyClipboard();
  ::CloseClipboard();
  auto set = MakeSet(1);
  Open(*set);
  CAreaEntry* area = Page()->GetAreaEntry(0);
  EXPECT_EQ(State(m_pView, ID_PAGE_COPY_AREA).enabled, 0) << "an unassigned pane";
  EXPECT_EQ(State(m_pView, ID_PAGE_PASTE_AREA).enabled, 0) << "nothing to paste";
  area->GetCurrentRecord()->SetMode(4);
  area->GetCurrentRecord()->SetSyncID(2);
  EXPECT_EQ(State(m_pView, ID_PAGE_COPY_AREA).enabled, 1);
  Command(ID_PAGE_COPY_AREA);
  EXPECT_EQ(State(m_pView, ID_PAGE_PASTE_AREA).enabled, 1);

  // Insert: the pasted active mode after the active one.
  m_pDoc->SetPageModified(0);
  Command(ID_PAGE_PASTE_AREA);
  ASSERT_EQ(area->GetRecordCount(), 2);
  EXPECT_EQ(area->m_records[1]->GetMode(), 4);
  EXPECT_EQ(m_pDoc->GetModifiedLevel(), 2);
  ExpectModelFollowsPanes();

  // Replace one and replace all take the area's link index.
  area->m_records[0]->SetSyncID(5);
  ASSERT_TRUE(m_pView->PasteArea(QO_PASTE_REPLACE_ONE));
  EXPECT_EQ(area->GetCurrentRecord()->GetMode(), 4);
  EXPECT_EQ(area->GetCurrentRecord()->GetSyncID(), 5);
  area->m_nMultiSync = 1;
  ASSERT_TRUE(m_pView->PasteArea(QO_PASTE_REPLACE_ALL));
  EXPECT_EQ(area->GetRecordCount(), 1);
  EXPECT_EQ(area->m_nMultiSync, 1) << "the area keeps its own settings";
  EXPECT_FALSE(m_pView->PasteArea(7)) << "unknown option";

  // A locked page takes nothing.
  Command(ID_PAGE_LOCK);
  ASSERT_TRUE(m_pView->IsPageLocked());
  EXPECT_EQ(State(m_pView, ID_PAGE_PASTE_AREA).enabled, 0);
  EXPECT_FALSE(m_pView->PasteArea(QO_PASTE_INSERT));
}

TEST_F(PageViewTest, PasteAppendKeepsSixteenModesPerArea) {
  ASSERT_TRUE(::OpenClipboard(nullptr));
  ::EmptyClipboard();
  ::CloseClipboard();
  auto set = MakeSet(1);
  Open(*set);
  // The clipboard: an area of 8 named modes.
  CAreaEntry source;
  for (int i = 0; i < 8; ++i) {
    auto record = std::make_unique<CPaneRecord>();
    record->SetMode(1);
    record->SetPaneName("pasted" + std::to_string(i));
    source.m_records.push_back(std::move(record));
  }
  ASSERT_TRUE(CPageClipboard::CopyArea(source, nullptr));
  // The area: 10 modes, the third one active.
  CAreaEntry* area = Page()->GetAreaEntry(0);
  for (int i = 1; i < 10; ++i) area->m_records.push_back(std::make_unique<CPaneRecord>());
  area->m_nActive = 2;

  CModalScript script;
  script.Push(IDNO);
  EXPECT_FALSE(m_pView->PasteArea(QO_PASTE_APPEND));
  EXPECT_EQ(area->GetRecordCount(), 10);
  script.Push(IDYES);
  ASSERT_TRUE(m_pView->PasteArea(QO_PASTE_APPEND));
  ASSERT_EQ(area->GetRecordCount(), 16);
  for (int i = 0; i < 6; ++i)
    EXPECT_EQ(area->m_records[3 + i]->GetPaneName(), "pasted" + std::to_string(i)) << i;
  EXPECT_EQ(area->m_records[9]->GetPaneName(), "");
  // A full area takes no more.
  script.Push(IDOK);
  script.Push(IDOK);
  EXPECT_FALSE(m_pView->PasteArea(QO_PASTE_APPEND));
  EXPECT_FALSE(m_pView->PasteArea(QO_PASTE_INSERT));
  EXPECT_EQ(script.Requests().size(), 4u);
}

TEST_F(PageViewTest, LockAndSystemPageStates) {
  auto set = MakeSet(1);
  Open(*set);
  EXPECT_EQ(State(m_pView, ID_PAGE_LOCK).checked, 0);
  EXPECT_EQ(State(m_pView, ID_PAGE_STATE_LOCKED).enabled, 0);
  Command(ID_PAGE_LOCK);
  EXPECT_TRUE(m_pView->IsPageLocked());
  EXPECT_EQ(m_pDoc->GetModifiedLevel(), 2);
  EXPECT_EQ(State(m_pView, ID_PAGE_LOCK).checked, 1);
  EXPECT_EQ(State(m_pView, ID_PAGE_STATE_LOCKED).enabled, 1);
  EXPECT_EQ(State(m_pView, ID_PAGE_SPLIT_VERT).enabled, 0);
  Command(ID_PAGE_SPLIT_VERT);
  EXPECT_EQ(m_pView->GetPaneCount(), 1);
  Command(ID_PAGE_LOCK);
  EXPECT_FALSE(m_pView->IsPageLocked());

  // Names: empty, and a page name in use.
  CModalScript script;
  script.Push(IDOK);
  script.Push(IDOK);
  EXPECT_TRUE(m_pView->CheckNameTaken("", 0));
  EXPECT_TRUE(m_pView->CheckNameTaken("P0", 0));
  EXPECT_FALSE(m_pView->CheckNameTaken("P1", 0));
  EXPECT_EQ(script.Requests().size(), 2u);
}

TEST_F(PageViewTest, LinkDialogGivesTheActivePaneAGroup) {
  auto set = MakeSet(1);
  Open(*set);
  EXPECT_EQ(State(m_pView, ID_PAGE_LINK_PANES).enabled, 0) << "one pane";
  Command(ID_PAGE_SPLIT_VERT);
  Command(ID_PAGE_SPLIT_VERT);
  ASSERT_EQ(m_pView->GetPaneCount(), 3);
  EXPECT_EQ(State(m_pView, ID_PAGE_LINK_PANES).enabled, 1);
  m_pView->GetPaneFrame(0)->GetCurrentRecord()->SetSyncID(0);
  m_pView->GetPaneFrame(1)->GetCurrentRecord()->SetSyncID(0);
  m_pView->SetActivePane(2, FALSE);
  CPaneRecord* record = m_pView->GetActivePaneFrame()->GetCurrentRecord();
  m_pDoc->SetPageModified(0);

  // While the dialog is up: the pane has the lowest free group, colours show, the view hands
  // out its own cursors.
  int during = -2, colours = -1;
  CModalScript script([&](const win::ModalRequest&) {
    during = record->GetSyncID();
    colours = m_pFrame->GetLinkColours();
    return IDCANCEL;
  });
  Command(ID_PAGE_LINK_PANES);
  EXPECT_EQ(during, 1);
  EXPECT_EQ(colours, 1);
  EXPECT_EQ(m_pFrame->GetLinkColours(), 0) << "switched off again";
  EXPECT_EQ(m_pDoc->GetModifiedLevel(), 0);

  // OK: a group of one pane dissolves; the shared group stays.
  script.SetCallback([](const win::ModalRequest&) { return IDOK; });
  Command(ID_PAGE_LINK_PANES);
  EXPECT_EQ(record->GetSyncID(), -1);
  EXPECT_EQ(m_pView->GetPaneFrame(0)->GetCurrentRecord()->GetSyncID(), 0);
  EXPECT_EQ(m_pDoc->GetModifiedLevel(), 2);

  // Unlinking the active pane of a group of two leaves the other one alone, so it leaves too.
  m_pView->SetActivePane(0, FALSE);
  EXPECT_EQ(State(m_pView, ID_PAGE_UNLINK_PANE).enabled, 1);
  Command(ID_PAGE_UNLINK_PANE);
  EXPECT_EQ(m_pView->GetPaneFrame(0)->GetCurrentRecord()->GetSyncID(), -1);
  EXPECT_EQ(m_pView->GetPaneFrame(1)->GetCurrentRecord()->GetSyncID(), -1);
  EXPECT_EQ(State(m_pView, ID_PAGE_UNLINK_PANE).enabled, 0);
}

TEST_F(PageViewTest, PasteOptionsDialog) {
  ASSERT_TRUE(::OpenClipboard(nullptr));
  ::EmptyClipboard();
  ::CloseClipboard();
  auto set = MakeSet(1);
  Open(*set);
  CAreaEntry* area = Page()->GetAreaEntry(0);
  area->GetCurrentRecord()->SetMode(6);
  ASSERT_TRUE(m_pView->CopyActiveArea());
  CModalScript script;
  script.Push(IDCANCEL);
  Command(ID_PAGE_PASTE_OPTIONS);
  EXPECT_EQ(area->GetRecordCount(), 1);
  script.Push(IDOK);
  Command(ID_PAGE_PASTE_OPTIONS);
  ASSERT_EQ(area->GetRecordCount(), 2) << "the dialog's first choice inserts the mode";
  EXPECT_EQ(area->m_records[1]->GetMode(), 6);
  EXPECT_EQ(script.Requests().size(), 2u);
  EXPECT_EQ(script.Requests()[0].resourceId, 216u);
}

// ---- Drawing ----

std::vector<win::DrawRecord> Fills(const win::CDrawRecorder& rec) {
  std::vector<win::DrawRecord> out;
  for (const auto& r : rec.Records())
    if (r.depth == 0 && (r.op == "FillSolidRect" || r.op == "Draw3dRect")) out.push_back(r);
  return out;
}

std::vector<win::DrawRecord> Painted(CWnd* wnd) {
  win::CDrawRecorder rec;
  rec.Listen(&wnd->GetSurface());
  wnd->Invalidate();
  wnd->UpdateWindow();
  rec.StopListening();
  return Fills(rec);
}

TEST_F(PageViewTest, BackgroundColoursOfAPageWithTabs) {
  auto set = MakeSet(1, TRUE);
  Open(*set);
  Command(ID_PAGE_SPLIT_VERT);
  CRect client;
  m_pView->GetClientRect(&client);
  EXPECT_EQ(m_pView->GetTabStripRect(), CRect(0, 0, 25, client.Height()));
  CRect split;
  Split()->GetWindowRect(&split);
  m_pView->ScreenToClient(&split);
  EXPECT_EQ(split, CRect(28, 0, client.right, client.bottom));

  // The page view paints the 3-pixel gap after the tab strip.
  auto view = Painted(m_pView);
  ASSERT_EQ(view.size(), 1u);
  EXPECT_EQ(view[0].rc, CRect(25, 0, 28, client.Height()));
  EXPECT_EQ(view[0].colour, Slot(12));
  // The tab strip its background, the split window slot 0.
  auto tabs = Painted(m_pView->GetTabBar());
  ASSERT_EQ(tabs.size(), 1u);
  EXPECT_EQ(tabs[0].colour, Slot(20));
  auto splitFill = Painted(Split());
  ASSERT_EQ(splitFill.size(), 1u);
  EXPECT_EQ(splitFill[0].rc.Size(), split.Size());
  EXPECT_EQ(splitFill[0].colour, Slot(0));

  // Pane frames: background slot 20, border slot 1 when active and 2 otherwise; with the main
  // frame's link colours a linked pane's inner border takes its group's colour.
  const int active = ActiveIndex();
  for (int i = 0; i < 2; ++i) {
    auto pane = Painted(m_pView->GetPaneFrame(i));
    ASSERT_EQ(pane.size(), 3u) << i;
    EXPECT_EQ(pane[0].op, "FillSolidRect");
    EXPECT_EQ(pane[0].colour, Slot(20));
    EXPECT_EQ(pane[1].op, "Draw3dRect");
    EXPECT_EQ(pane[1].colour, Slot(i == active ? 1 : 2)) << i;
  }
  m_pView->GetPaneFrame(0)->GetCurrentRecord()->SetSyncID(2);
  m_pView->GetPaneFrame(1)->GetCurrentRecord()->SetSyncID(2);
  Command(ID_PAGE_LINK_COLOURS);
  EXPECT_EQ(m_pFrame->GetLinkColours(), 1);
  EXPECT_EQ(Painted(m_pView->GetPaneFrame(0))[2].colour, Slot(5));
  Command(ID_PAGE_LINK_COLOURS);
  EXPECT_EQ(m_pFrame->GetLinkColours(), 0);

  // The document view: the tab strip in slot 20, the rest in slot 12.
  auto doc = Painted(ViewOf(m_pDoc));
  CRect viewClient;
  ViewOf(m_pDoc)->GetClientRect(&viewClient);
  ASSERT_EQ(doc.size(), 2u);
  EXPECT_EQ(doc[0].rc, CRect(0, 0, 25, viewClient.bottom));
  EXPECT_EQ(doc[0].colour, Slot(20));
  EXPECT_EQ(doc[1].rc, CRect(25, 0, viewClient.right, viewClient.bottom));
  EXPECT_EQ(doc[1].colour, Slot(12));
}

TEST_F(PageViewTest, BackgroundColoursOfAPageWithoutTabs) {
  auto set = MakeSet(1, FALSE);
  Open(*set);
  EXPECT_TRUE(m_pView->GetTabStripRect().IsRectEmpty());
  EXPECT_TRUE(Painted(m_pView).empty()) << "no gap to paint";
  auto doc = Painted(ViewOf(m_pDoc));
  CRect viewClient;
  ViewOf(m_pDoc)->GetClientRect(&viewClient);
  ASSERT_EQ(doc.size(), 1u);
  EXPECT_EQ(doc[0].rc, viewClient);
  EXPECT_EQ(doc[0].colour, Slot(0));
}

}  // namespace
