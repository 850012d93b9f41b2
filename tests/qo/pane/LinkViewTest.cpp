// The link view and the navigation views: their start parameters, what they list from the menu
// groups and the symbol groups, what a chosen item asks of the main frame, and the message
// line of a navigation view without a group.

#include <gtest/gtest.h>

#include <string>

#include "PageWindowFixture.h"
#include "qo/document/LinkGridPanel.h"
#include "qo/document/MenuRights.h"
#include "qo/document/NavGridPanel.h"
#include "qo/document/PrintPageFrame.h"
#include "qo/pane/LinkViewWnd.h"
#include "qo/pane/NavigationViewWnd.h"
#include "server/MVProxy2/MVProxy.h"
#include "support/ScratchHub.h"
#include "win/Dc.h"
#include "win/Print.h"
#include "win/DrawRecorder.h"
#include "win/Module.h"

namespace {

using namespace pagewnd_test;

TEST(LinkViewParamTest, NavigationStartParameters) {
  struct Case {
    const char* text;
    int group, columns;
    const char* extra;
  } cases[] = {
      {"1000,3;x", 1000, 3, ";x"},
      {"1000", 1000, 0, ""},
      {"1000;a;b", 1000, 0, ";a;b"},
      {",3", 0, 0, ""},  // a "," at the start names no column count
      {";x", 0, 0, ""},  // nor a ";" at the start an extra text
  };
  for (const Case& c : cases) {
    const NavStartParam p = ParseNavStartParam(c.text);
    EXPECT_EQ(p.nGroupId, c.group) << c.text;
    EXPECT_EQ(p.nColumns, c.columns) << c.text;
    EXPECT_EQ(p.extra, c.extra) << c.text;
  }
}

TEST(LinkViewParamTest, LinkStartParametersAndTheChoiceText) {
  const LinkStartParam p = ParseLinkStartParam("2,abc?6,5;x");
  ASSERT_TRUE(p.bValid);
  EXPECT_EQ(p.nGroupType, 2);
  EXPECT_EQ(p.groupId, "abc");
  EXPECT_EQ(p.nKeyCode, 6);
  EXPECT_EQ(p.nColumns, 5);
  EXPECT_EQ(p.extra, ";x");
  // Key command 6 opens the next group type.
  EXPECT_EQ(FormatLinkChoice(p.nGroupType, p.nKeyCode, p.groupId, "1101", p.extra), "3,abc,1101;x");
  EXPECT_EQ(FormatLinkChoice(2, 1, "abc", "1101", ""), "2,abc,1101");

  const LinkStartParam plain = ParseLinkStartParam("2,abc?1");
  ASSERT_TRUE(plain.bValid);
  EXPECT_EQ(plain.nKeyCode, 1);
  EXPECT_EQ(plain.nColumns, 4);
  for (const char* invalid : {"abc?6,5", "2,abc?;x", "?6", "2,abc", ",abc?6"})
    EXPECT_FALSE(ParseLinkStartParam(invalid).bValid) << invalid;
}

class LinkViewWindowTest : public PageWindowTest {
 protected:
  void SetUp() override {
    PageWindowTest::SetUp();
    ASSERT_TRUE(m_hub.Start("linkview"));
    ASSERT_TRUE(GetMenuRights()->LoadFromText(R"(<Configuration><Module>
      <Map ID="1000" Name="Main" Col="2">
        <Node Name="A" Url="page://a"/><Node Name="Hidden" Url="page://h" AccFlag="64"/>
        <Node Name="B" Url="page://b"/></Map>
      <Map ID="1001" Name="" Col="2"><Node Name="C" Url="page://c"/></Map>
    </Module></Configuration>)"));
  }
  void TearDown() override {
    PageWindowTest::TearDown();
    m_hub.Stop();
    GetMenuRights()->LoadFromText("<Configuration/>");
  }
  CqoDoc* OpenModule(const std::string& address) {
    auto* doc = DYNAMIC_DOWNCAST(CqoDoc, m_pFrame->GetPageTemplate()->CreateNewDocument());
    if (!doc || !doc->OnOpenDocument(address.c_str())) return nullptr;
    return ShowDoc(doc) ? doc : nullptr;
  }
  template <class View>
  View* ViewIn(CqoDoc* doc) {
    CqoView* view = ViewOf(doc);
    return view ? dynamic_cast<View*>(view->GetChildView()) : nullptr;
  }
  // What the panel tells its owner when an item is chosen.
  static void Choose(CWnd* view, CWnd* panel, int item) {
    NMLINKGRID nm{};
    nm.hdr.hwndFrom = panel->GetSafeHwnd();
    nm.hdr.idFrom = kLinkGridPanelId;
    nm.nItem = item;
    view->SendMessage(WM_NOTIFY, kLinkGridPanelId, reinterpret_cast<LPARAM>(&nm));
  }

  CScratchHub m_hub;
};

TEST_F(LinkViewWindowTest, NavigationViewListsTheGroupInItsColumnsAndAppendsTheExtraText) {
  CqoDoc* doc = OpenModule("module://5?1000,3;x");
  ASSERT_NE(doc, nullptr);
  auto* view = ViewIn<CNavigationViewWnd>(doc);
  ASSERT_NE(view, nullptr);
  CNavGridPanel* panel = view->GetPanel();
  EXPECT_EQ(panel->GetTitle(), "Main");
  // The entry for another report-service mode is left out.
  ASSERT_EQ(panel->GetItemCount(), 2);
  EXPECT_EQ(panel->GetGrid()->GetColumnCount(), 3);
  EXPECT_EQ(panel->GetGrid()->GetSelection(), 0);
  EXPECT_TRUE(panel->HasSameItems({"A", "B"}, {"page://a", "page://b"}));
  // The frame's colours: the current item in slot 334, the others in 335, on slot 20.
  {
    win::CDrawRecorder rec;
    CDC dc;
    ASSERT_TRUE(dc.CreateRecordingDC(&rec, 400, 400));
    panel->GetGrid()->Draw(&dc);
    const std::vector<win::DrawRecord> texts = rec.Find("DrawText");
    ASSERT_EQ(texts.size(), 2u);
    EXPECT_EQ(texts[0].colour, Slot(334));
    EXPECT_EQ(texts[1].colour, Slot(335));
    EXPECT_EQ(rec.Find("FillSolidRect").front().colour, Slot(20));
  }

  Choose(view, panel, 1);
  EXPECT_EQ(m_pFrame->GetKeyCode(), 50);
  EXPECT_EQ(m_pFrame->GetCommandText(), "page://b;x");
  // An index outside the items asks nothing.
  m_pFrame->SetCommandText("");
  Choose(view, panel, 5);
  EXPECT_EQ(m_pFrame->GetCommandText(), "");
}

TEST_F(LinkViewWindowTest, NavigationViewPrintsItsPanelScaledUnderTheHeader) {
  CqoDoc* doc = OpenModule("module://5?1000,3;x");
  ASSERT_NE(doc, nullptr);
  auto* view = ViewIn<CNavigationViewWnd>(doc);
  ASSERT_NE(view, nullptr);
  win::CPrintJob job;
  ASSERT_TRUE(job.Open(DEVMODE(), TRUE));
  ASSERT_TRUE(job.StartDoc(""));
  ASSERT_TRUE(job.StartPage());
  CPrintInfo info;
  info.SetMaxPage(1);
  info.m_nCurPage = 1;
  view->PrintView(job.GetDC(), 1, 1, &info);
  ASSERT_TRUE(job.EndPage());
  const win::CSurface* page = job.GetLastPage();
  ASSERT_NE(page, nullptr);
  CRect rc;
  view->GetClientRect(&rc);
  ASSERT_FALSE(rc.IsRectEmpty());
  const int scale = PrintPageScale(rc.Size(), page->Width(), page->Height());
  ASSERT_GT(scale, 1);
  const int left = (page->Width() - rc.Width() * scale) / 2;
  auto count = [&](const CRect& area, COLORREF colour) {
    int n = 0;
    for (int y = area.top; y < area.bottom; y += 4)
      for (int x = area.left; x < area.right; x += 4) n += page->GetPixel(x, y) == colour;
    return n;
  };
  // The panel on its background (slot 20) fills the scaled client area, 200 down and centred;
  // the margins stay white.
  const CRect panel(left, 200, left + rc.Width() * scale, 200 + rc.Height() * scale);
  EXPECT_GT(count(panel, Slot(20)), (panel.Width() / 4) * (panel.Height() / 4) / 4);
  EXPECT_EQ(count(CRect(0, 200, left, 400), RGB(255, 255, 255)), (left / 4 + (left % 4 != 0)) * 50);
  // The header's texts in slot 46 above it.
  ASSERT_NE(Slot(kPrintHeaderSlot), RGB(255, 255, 255));
  const CRect header(150, 30, page->Width() - 150, 200);
  EXPECT_GT(count(header, Slot(kPrintHeaderSlot)), 0);
  job.EndDoc();
}

TEST_F(LinkViewWindowTest, NavigationViewWithoutAGroupShowsTheMessageLine) {
  CqoDoc* doc = OpenModule("module://5?42");
  ASSERT_NE(doc, nullptr);
  auto* view = ViewIn<CNavigationViewWnd>(doc);
  ASSERT_NE(view, nullptr);
  CNavGridPanel* panel = view->GetPanel();
  EXPECT_EQ(panel->GetTitle(), win::LoadStringText(kLinkGridDefaultTitleId));
  ASSERT_EQ(panel->GetItemCount(), 1);
  std::string name, address;
  panel->GetItem(0, name, address);
  EXPECT_EQ(name, win::LoadStringText(kNavGridDefaultMessageId));
  EXPECT_TRUE(panel->GetGrid()->IsMessageMode());
  EXPECT_EQ(panel->GetGrid()->GetSelection(), -1);
  // The parameter names no columns, yet the message line is drawn.
  {
    win::CDrawRecorder rec;
    CDC dc;
    ASSERT_TRUE(dc.CreateRecordingDC(&rec, 400, 400));
    panel->GetGrid()->Draw(&dc);
    const std::vector<win::DrawRecord> texts = rec.Find("DrawText");
    ASSERT_EQ(texts.size(), 1u);
    EXPECT_EQ(texts[0].text, win::LoadStringText(kNavGridDefaultMessageId));
  }

  // A group without a title takes the default title; the window variant centres its texts.
  CqoDoc* second = OpenModule("module://15?1001");
  ASSERT_NE(second, nullptr);
  auto* window = ViewIn<CNavigationWnd>(second);
  ASSERT_NE(window, nullptr);
  EXPECT_EQ(window->GetPanel()->GetTitle(), win::LoadStringText(kLinkGridDefaultTitleId));
  EXPECT_EQ(window->GetPanel()->GetItemCount(), 1);
  EXPECT_EQ(window->GetPanel()->GetGrid()->GetColumnCount(), 2);
}

TEST_F(LinkViewWindowTest, LinkViewListsTheSymbolGroupAndOpensAMemberByKeyCommand) {
  CqoDoc* doc = OpenModule("module://4?1,G01?6,2;x");
  ASSERT_NE(doc, nullptr);
  auto* view = ViewIn<CLinkViewWnd>(doc);
  ASSERT_NE(view, nullptr);
  CLinkGridPanel* panel = view->GetPanel();
  ASSERT_GT(panel->GetItemCount(), 0);
  EXPECT_EQ(panel->GetGrid()->GetColumnCount(), 2);
  std::string name, address;
  ASSERT_TRUE(panel->GetItem(0, name, address));
  EXPECT_FALSE(address.empty());

  Choose(view, panel, 0);
  EXPECT_EQ(m_pFrame->GetKeyCode(), 6);
  EXPECT_EQ(m_pFrame->GetKeyListText(), "2,G01," + address + ";x");

  // A reload with the same members (a group notice) changes nothing: the selection stays.
  panel->SetSelection(panel->GetItemCount() - 1);
  view->SendMessage(WM_MV_NOTIFY, MVS_GroupChange, 0);
  EXPECT_EQ(panel->GetGrid()->GetSelection(), panel->GetItemCount() - 1);
}

TEST_F(LinkViewWindowTest, LinkViewWithoutAGroupPartStaysEmptyAndUntitled) {
  CqoDoc* doc = OpenModule("module://4?abc?6");
  ASSERT_NE(doc, nullptr);
  auto* view = ViewIn<CLinkViewWnd>(doc);
  ASSERT_NE(view, nullptr);
  EXPECT_EQ(view->GetPanel()->GetItemCount(), 0);
  EXPECT_EQ(view->GetPanel()->GetGrid()->GetColumnCount(), 4);
  // The title is the panel's default one, loaded when it was made.
  EXPECT_EQ(view->GetPanel()->GetTitle(), win::LoadStringText(kLinkGridDefaultTitleId));

  // An unknown group: the default title, no items, no selection.
  CqoDoc* unknown = OpenModule("module://4?1,NOPE?6");
  ASSERT_NE(unknown, nullptr);
  auto* empty = ViewIn<CLinkViewWnd>(unknown);
  ASSERT_NE(empty, nullptr);
  EXPECT_EQ(empty->GetPanel()->GetItemCount(), 0);
  EXPECT_EQ(empty->GetPanel()->GetGrid()->GetSelection(), -1);
}

}  // namespace
