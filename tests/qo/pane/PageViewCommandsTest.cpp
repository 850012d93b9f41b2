// The page view's page commands in a main frame of the program: adding pages (names, the window
// limit, tabs), importing a page file, deleting pages, the next page, the tab bar's choice, the
// timed rotation, the commands' update rules, page link files and unique names.

#include <gtest/gtest.h>

#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "PaneFrameFixture.h"
#include "qo/document/UserFolders.h"
#include "qo/pane/PageArrangeDlg.h"
#include "qo/pane/PageFileDlg.h"
#include "qo/pane/PageSplitWnd.h"
#include "qo/pane/PageTabBar.h"
#include "qo/pane/PaneFrame.h"
#include "qoSymbol/ListID.h"
#include "qoUI/QOFolderListCtrl.h"
#include "qo/mode/ModeData.h"
#include "qoUtil/AttrSet.h"
#include "support/TestAppHost.h"
#include "win/ModalHook.h"
#include "win/Path.h"

namespace {

using namespace pagewnd_test;
using win::CModalScript;
namespace fs = std::filesystem;

constexpr UINT kNextPage = 6147;

// String 61443 with the counter in place of its "%d".
std::string NewPageName(int n) {
  std::string text = win::LoadStringText(61443);
  const size_t at = text.find("%d");
  return at == std::string::npos ? text : text.replace(at, 2, std::to_string(n));
}

class PageCommandsTest : public PageWindowTest {
 protected:
  void Open(const CPageSet& set) {
    m_pDoc = OpenPage(set);
    ASSERT_NE(m_pDoc, nullptr);
    m_pView = PageViewOf(m_pDoc);
    ASSERT_NE(m_pView, nullptr);
  }
  void Command(UINT id) { m_pView->SendMessage(WM_COMMAND, id, 0); }
  // The user picks the page's tab.
  void Show(int page) { ASSERT_TRUE(m_pView->GetTabBar()->SetActiveTab(page, TRUE)); }
  CPageSet* Set() const { return m_pView->GetPageSet(); }
  std::vector<std::string> Names() const {
    std::vector<std::string> names;
    for (int i = 0; i < Set()->GetPageCount(); ++i) names.push_back(Set()->GetPage(i)->GetName());
    return names;
  }
  std::vector<std::string> Tabs() const {
    std::vector<std::string> tabs;
    CPageTabBar* bar = m_pView->GetTabBar();
    for (int i = 0; i < bar->GetTabCount(); ++i) {
      std::string name;
      bar->GetTabName(i, name);
      tabs.push_back(name);
    }
    return tabs;
  }
  // The shown page, as the set, the view, the tab bar and the visible page window see it.
  void ExpectShown(int page) {
    EXPECT_EQ(Set()->m_nActive, page);
    EXPECT_EQ(m_pView->GetActivePageIndex(), page);
    EXPECT_EQ(m_pView->GetTabBar()->GetActiveTab(), page);
    for (int i = 0; i < m_pView->GetSplitWndCount(); ++i)
      EXPECT_EQ(m_pView->GetSplitWnd(i)->IsWindowVisible() != FALSE, i == page) << i;
  }
  // Page i gets extra mode records in its one area (windows of the set).
  static void AddWindows(CPageSet& set, int page, int count) {
    for (int k = 0; k < count; ++k)
      set.GetPage(page)->InsertModeRecord(-1, std::make_unique<CPaneRecord>());
  }

  CqoDoc* m_pDoc = nullptr;
  CPageViewWnd* m_pView = nullptr;
};

TEST(PageNames, AFreeNumberInBracketsMakesANameUnique) {
  CPageSet set;
  for (const char* name : {"A", "A(1)", "B", "C︵1︶"}) {
    auto* page = new CPageItem;
    page->SetName(name);
    ASSERT_TRUE(set.InsertPage(-1, page));
  }
  EXPECT_EQ(CPageViewWnd::MakeUniquePageName("A", set, FALSE), "A(2)");
  EXPECT_EQ(CPageViewWnd::MakeUniquePageName("B", set, FALSE), "B(1)");
  EXPECT_EQ(CPageViewWnd::MakeUniquePageName("C", set, TRUE), "C");
  EXPECT_EQ(CPageViewWnd::MakeUniquePageName("B", set, TRUE), "B︵1︶");
  // The counter of new page names runs from 1 to 9999 and starts again.
  int n = CPageViewWnd::TakePageNameNumber();
  while (n != 9999) n = CPageViewWnd::TakePageNameNumber();
  EXPECT_EQ(CPageViewWnd::TakePageNameNumber(), 1);
}

TEST_F(PageCommandsTest, AddedPagesTakeTheCounterPassTakenNamesAndBringTheTabs) {
  const int n = CPageViewWnd::TakePageNameNumber();
  auto set = MakeSet(1);
  set->GetPage(0)->SetName(NewPageName(n + 1));
  ASSERT_NO_FATAL_FAILURE(Open(*set));
  ASSERT_EQ(m_pView->GetTabStripRect().Width(), 0) << "one page shows no tabs";
  m_pDoc->SetPageModified(0);

  Command(ID_PAGE_ADD);
  EXPECT_EQ(Names(), (std::vector<std::string>{NewPageName(n + 1), NewPageName(n + 2)}));
  EXPECT_EQ(Set()->m_nPageNo, 2);
  EXPECT_EQ(Set()->m_nShowTab, 1);
  EXPECT_EQ(m_pView->GetSplitWndCount(), 2);
  EXPECT_EQ(Tabs(), Names());
  ExpectShown(1);
  EXPECT_GT(m_pView->GetTabStripRect().Width(), 0);
  EXPECT_EQ(m_pDoc->GetModifiedLevel(), 2);
  EXPECT_EQ(m_pView->GetPaneCount(), 1) << "the new page is built";

  // Added behind the shown page.
  Show(0);
  Command(ID_PAGE_ADD);
  EXPECT_EQ(Names(),
            (std::vector<std::string>{NewPageName(n + 1), NewPageName(n + 3), NewPageName(n + 2)}));
  ExpectShown(1);
}

TEST_F(PageCommandsTest, AddingStopsAtSixtyFourWindows) {
  auto set = MakeSet(2);
  AddWindows(*set, 1, 62);  // 1 + 63 = 64 windows
  ASSERT_NO_FATAL_FAILURE(Open(*set));
  {
    CModalScript script([](const win::ModalRequest&) { return IDOK; });
    Command(ID_PAGE_ADD);
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_NE(script.Requests()[0].text.find("64"), std::string::npos);
  }
  EXPECT_EQ(Set()->GetPageCount(), 2);
  EXPECT_EQ(m_pView->GetSplitWndCount(), 2);

  auto fewer = MakeSet(2);
  AddWindows(*fewer, 1, 61);  // 63 windows: one more fits
  ASSERT_NO_FATAL_FAILURE(Open(*fewer));
  CModalScript none;
  Command(ID_PAGE_ADD);
  EXPECT_TRUE(none.Requests().empty());
  EXPECT_EQ(Set()->GetPageCount(), 3);
}

TEST_F(PageCommandsTest, DeletingShowsThePageBeforeAndEndsWithoutTabs) {
  auto set = MakeSet(4, TRUE);
  ASSERT_NO_FATAL_FAILURE(Open(*set));
  CModalScript script([](const win::ModalRequest&) { return IDOK; });
  Show(1);
  Command(ID_PAGE_DELETE);  // page 1 of 4: page 0 shows
  EXPECT_EQ(Names(), (std::vector<std::string>{"P0", "P2", "P3"}));
  ExpectShown(0);
  Show(2);
  Command(ID_PAGE_DELETE);  // page 2 of 3: page 1 shows
  EXPECT_EQ(Names(), (std::vector<std::string>{"P0", "P2"}));
  ExpectShown(1);
  EXPECT_EQ(Tabs(), Names());
  EXPECT_EQ(Set()->m_nPageNo, 2);
  Command(ID_PAGE_DELETE);
  EXPECT_EQ(Names(), (std::vector<std::string>{"P0"}));
  EXPECT_EQ(Set()->m_nShowTab, 0) << "the page tabs are switched over";
  EXPECT_EQ(m_pView->GetSplitWndCount(), 1);
  EXPECT_GT(m_pView->GetPaneCount(), 0);
  // Cancel keeps everything; a single page is never deleted.
  Command(ID_PAGE_DELETE);
  EXPECT_EQ(Set()->GetPageCount(), 1);
  CModalScript cancel([](const win::ModalRequest&) { return IDCANCEL; });
  Command(ID_PAGE_ADD);
  Command(ID_PAGE_DELETE);
  EXPECT_EQ(Set()->GetPageCount(), 2);
}

TEST_F(PageCommandsTest, NextPageWrapsAndTheTabBarSwitchesPages) {
  auto set = MakeSet(3, TRUE);
  ASSERT_NO_FATAL_FAILURE(Open(*set));
  Show(2);
  Command(kNextPage);
  ExpectShown(0);
  EXPECT_EQ(m_pView->GetPaneCount(), 1);
  Command(kNextPage);
  ExpectShown(1);
  EXPECT_EQ(m_pDoc->GetModifiedLevel(), 2);

  // The tab bar's choice (it has selected the tab and tells the view).
  ASSERT_TRUE(m_pView->GetTabBar()->SetActiveTab(2, TRUE));
  ExpectShown(2);

  auto single = MakeSet(1);
  ASSERT_NO_FATAL_FAILURE(Open(*single));
  Command(kNextPage);
  EXPECT_EQ(Set()->m_nActive, 0);
}

// A page shown for the first time is shown as every other page: its frames show their current
// tab selected (the others hidden), and its active frame takes the focus.
TEST_F(PageCommandsTest, APageShownForTheFirstTimeSelectsItsTabsAndTakesTheFocus) {
  auto set = MakeSet(2, TRUE);
  CAreaEntry* entry = set->GetPage(1)->GetAreaEntry(0);
  ASSERT_NE(entry, nullptr);
  auto second = std::make_unique<CPaneRecord>();
  second->SetRect(entry->m_records.front()->GetRect());
  entry->m_records.push_back(std::move(second));
  entry->m_nActive = 1;
  ASSERT_NO_FATAL_FAILURE(Open(*set));
  ASSERT_FALSE(m_pView->GetSplitWnd(1)->HoldsPanes());
  Show(1);
  ExpectShown(1);
  CPaneFrame* frame = m_pView->GetActivePaneFrame();
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(frame->GetPaneCount(), 2);
  EXPECT_EQ(frame->GetPaneIndex(), 1);
  EXPECT_EQ(frame->GetTabBar()->GetActiveTab(), 1);
  EXPECT_FALSE(frame->GetPaneAt(0)->IsWindowVisible());
  EXPECT_TRUE(frame->GetPaneAt(1)->IsWindowVisible());
  CWnd* focus = CWnd::GetFocus();
  EXPECT_TRUE(focus && (focus == frame || frame->IsChild(focus)));
}

// A shown page that has lost its window is not switched away from.
TEST_F(PageCommandsTest, NoSwitchAwayFromAPageWhoseWindowIsGone) {
  auto set = MakeSet(3, TRUE);
  ASSERT_NO_FATAL_FAILURE(Open(*set));
  Show(1);
  m_pView->GetSplitWnd(1)->DestroyWindow();
  EXPECT_EQ(m_pView->SwitchPage(1, 2), 0);
  EXPECT_EQ(Set()->m_nActive, 1);
  EXPECT_EQ(m_pView->GetActivePageIndex(), 1);
  EXPECT_FALSE(m_pView->GetSplitWnd(2)->IsWindowVisible());
  // With no page shown, any page can be.
  EXPECT_EQ(m_pView->SwitchPage(-1, 2), 1);
  EXPECT_EQ(m_pView->GetActivePageIndex(), 2);
}

TEST_F(PageCommandsTest, RotationStepsOnItsTimer) {
  auto set = MakeSet(2, TRUE);
  set->m_nRotate = 1;
  set->m_nRotateTimer = 1;
  ASSERT_NO_FATAL_FAILURE(Open(*set));
  ExpectShown(0);
  PumpTimerTicks(1, 1000);
  ASSERT_TRUE(PumpUntil([this] { return Set()->m_nActive == 1; }));
  Set()->m_nRotate = 0;
  m_pView->ApplyPageRotation();
  const int shown = Set()->m_nActive;
  PumpTimerTicks(2, 1000);
  EXPECT_EQ(Set()->m_nActive, shown) << "stopped";
}

TEST_F(PageCommandsTest, UpdateRulesFollowPagesAndFlags) {
  struct Case {
    int pages;
    int lock, rotate;
    UINT id;
    int enabled;
  } cases[] = {
      {16, 0, 0, ID_PAGE_ADD, 0},        {15, 0, 0, ID_PAGE_ADD, 1},
      {16, 0, 0, ID_PAGE_IMPORT, 0},     {1, 0, 0, ID_PAGE_ROTATION, 0},
      {2, 0, 0, ID_PAGE_ROTATION, 1},    {2, 0, 1, ID_PAGE_ROTATION, 1},
      {2, 1, 0, ID_PAGE_ROTATION, 0},    {1, 0, 0, ID_PAGE_SHOW_TABS, 1},
      {2, 0, 0, ID_PAGE_SHOW_TABS, 0},   {1, 0, 0, ID_PAGE_DELETE, 0},
      {2, 0, 0, ID_PAGE_DELETE, 1},      {2, 0, 1, ID_PAGE_DELETE, 0},
      {1, 0, 0, ID_PAGE_ARRANGE, 0},     {2, 1, 0, ID_PAGE_ARRANGE, 0},
      {1, 0, 0, ID_PAGE_RENAME, 1},      {1, 1, 0, ID_PAGE_RENAME, 0},
      {1, 0, 0, ID_PAGE_SYNC_SYMBOL, 1}, {1, 0, 1, ID_PAGE_SYNC_SYMBOL, 0},
  };
  for (const Case& c : cases) {
    auto set = MakeSet(c.pages, TRUE);
    set->m_nLock = c.lock;
    set->m_nRotate = c.rotate;
    ASSERT_NO_FATAL_FAILURE(Open(*set));
    EXPECT_EQ(State(m_pView, c.id).enabled, c.enabled)
        << c.id << " with " << c.pages << " pages, lock " << c.lock << ", rotate " << c.rotate;
  }
}

TEST_F(PageCommandsTest, SymbolSynchronisationAsksThenSwitches) {
  auto set = MakeSet(1);
  ASSERT_NO_FATAL_FAILURE(Open(*set));
  {
    CModalScript script([](const win::ModalRequest&) { return IDCANCEL; });
    Command(ID_PAGE_SYNC_SYMBOL);
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].caption, win::LoadStringText(59006));
  }
  EXPECT_EQ(Set()->m_nSyncSymbol, 0);
  CModalScript script([](const win::ModalRequest&) { return IDOK; });
  Command(ID_PAGE_SYNC_SYMBOL);
  EXPECT_EQ(Set()->m_nSyncSymbol, 1);
  EXPECT_EQ(State(m_pView, ID_PAGE_SYNC_SYMBOL).checked, 1);
  Command(ID_PAGE_SYNC_SYMBOL);
  EXPECT_EQ(script.Requests().back().caption, win::LoadStringText(59008));
  EXPECT_EQ(Set()->m_nSyncSymbol, 0);
}

class PageFileTest : public PageCommandsTest {
 protected:
  void SetUp() override {
    PageCommandsTest::SetUp();
    ASSERT_TRUE(GetUserFolders()->SetRootFromModule(nullptr));
    GetUserFolders()->SetUserID("pagecmd" + std::to_string(::getpid()));
    fs::remove_all(win::NativePath(GetUserFolders()->GetUserFolder(TRUE)));
    fs::create_directories(win::NativePath(GetUserFolders()->GetPageFolder()));
    COpenPageDlg::SetSource(1);
    for (int i = 0; i < 3; ++i) COpenPageDlg::SourceFolder(i).clear();
  }
  void TearDown() override {
    fs::remove_all(win::NativePath(GetUserFolders()->GetUserFolder(TRUE)));
    GetUserFolders()->SetUserID("");
    PageCommandsTest::TearDown();
  }
  // A file of the user's Page folder, by the program's path.
  std::string Write(const std::string& name, const std::string& bytes) {
    const std::string path = GetUserFolders()->GetPageFolder() + "\\" + name;
    std::ofstream(win::NativePath(path), std::ios::binary) << bytes;
    return path;
  }
  // A page file of pages named by the list.
  std::string WritePageFile(const std::string& name, const std::vector<std::string>& pages) {
    CPageSet set;
    for (const std::string& page : pages) set.InsertPage(-1, MakePage(page));
    std::string bytes;
    EXPECT_TRUE(CqoDoc::BuildPageFile(set, bytes));
    return Write(name, bytes);
  }
};

TEST_F(PageFileTest, PageFilesAndLinkFilesLoad) {
  const std::string page = WritePageFile("A.qop", {"One", "Two"});
  CXmlDoc doc;
  ASSERT_TRUE(CPageViewWnd::LoadPageFile(page, doc));
  CPageSet loaded;
  CAttrSetPtr root(CXmlAttrSet::Create(doc, FALSE));
  ASSERT_TRUE(root && loaded.Load(root.get(), FALSE));
  EXPECT_EQ(loaded.GetPageCount(), 2);

  // A link file leads to the page it names.
  const std::string link =
      Write("L.rud", "<Link Version=\"1\"><Param Url=\"page://" + page + "\"/></Link>");
  CXmlDoc linked;
  ASSERT_TRUE(CPageViewWnd::LoadPageFile(link, linked));
  CPageSet fromLink;
  CAttrSetPtr linkedRoot(CXmlAttrSet::Create(linked, FALSE));
  ASSERT_TRUE(linkedRoot && fromLink.Load(linkedRoot.get(), FALSE));
  EXPECT_EQ(fromLink.GetPageCount(), 2);

  struct Case {
    std::string path;
    int error;
  } failures[] = {
      {"", 0},
      {Write("Bad.qop", "<Page"), 35052},
      {GetUserFolders()->GetPageFolder() + "\\Missing.qop", 35052},
      {Write("NoParam.rud", "<Link Version=\"1\"/>"), 0},
      {Write("NoUrl.rud", "<Link><Param/></Link>"), 0},
      {Write("Gone.rud", "<Link><Param Url=\"page://[QOZ.RCFILE]\\NoSuchPage\"/></Link>"), 35059},
  };
  for (const Case& c : failures) {
    qoResetErrCode();
    CXmlDoc none;
    EXPECT_FALSE(CPageViewWnd::LoadPageFile(c.path, none)) << c.path;
    if (c.error) {
      EXPECT_EQ(qoGetErrCode(), c.error) << c.path;
    }
  }
}

// The application as import sees it: page files stand for their own file address.
class CImportApp : public CTestAppHost {
 public:
  // The page, link and layout file extensions.
  const std::string& GetResourceText(int n) const override { return m_ext[n]; }
  std::string m_ext[3] = {"qop", "qol", "qoa"};
  BOOL GetDocOriUrlFromFile(const std::string& path, std::string& url) const override {
    url = "page://" + path;
    return TRUE;
  }
};

TEST_F(PageFileTest, ImportTakesWhatFitsIntoSixteenPagesUnderUniqueNames) {
  CImportApp app;
  const std::string file = WritePageFile("Five.qop", {"P0", "N1", "N2", "N3", "N4"});
  auto set = MakeSet(14, TRUE);
  ASSERT_NO_FATAL_FAILURE(Open(*set));
  Show(3);
  std::vector<std::string> asked;
  CModalScript script([&](const win::ModalRequest& r) {
    if (r.kind == win::ModalKind::Dialog) {
      auto* dlg = dynamic_cast<COpenPageDlg*>(CWnd::FromHandle(r.window));
      EXPECT_NE(dlg, nullptr);
      if (!dlg) return IDCANCEL;
      // The user picks the file.
      dlg->GetList()->SetSelectedIndex(dlg->GetList()->GetSpecifiedIndex("Five"), TRUE);
      dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      return IDOK;
    }
    asked.push_back(r.text);
    return IDYES;
  });
  Command(ID_PAGE_IMPORT);
  ASSERT_EQ(asked.size(), 1u);
  EXPECT_NE(asked[0].find("16"), std::string::npos);
  ASSERT_EQ(Set()->GetPageCount(), 16);
  EXPECT_EQ(m_pView->GetSplitWndCount(), 16);
  // Behind the shown page 3, the first under a name made unique.
  EXPECT_EQ(Set()->GetPage(4)->GetName(), "P0(1)");
  EXPECT_EQ(Set()->GetPage(5)->GetName(), "N1");
  EXPECT_EQ(Set()->GetPage(6)->GetName(), "P4");
  ExpectShown(4);
  EXPECT_EQ(Tabs(), Names());
}

TEST_F(PageCommandsTest, ASortTextWithoutIdsSendsNothing) {
  auto set = MakeSet(1);
  ASSERT_NO_FATAL_FAILURE(Open(*set));
  EXPECT_FALSE(m_pView->SendSortedList("SortColumn:5-"));
  EXPECT_FALSE(m_pView->SendSortedList("IDs:2330.TW"));
  EXPECT_TRUE(m_pView->SendSortedList("SortColumn:5-IDs:2330.TW,2317.TW"));
  // A page of a file links no symbol to another page.
  EXPECT_FALSE(m_pView->OpenLinkedPage("2330.TW", ""));
  EXPECT_EQ(m_pView->FindQuickReportPane(FALSE), nullptr);
}

TEST_F(PageCommandsTest, ReorderingMovesPagesAndWindowsTogether) {
  auto set = MakeSet(3, TRUE);
  ASSERT_NO_FATAL_FAILURE(Open(*set));
  Show(1);
  const std::vector<CPageSplitWnd*> windows = {m_pView->GetSplitWnd(0), m_pView->GetSplitWnd(1),
                                               m_pView->GetSplitWnd(2)};
  // Orders that do not name every page once change nothing.
  for (const std::vector<int>& bad :
       {std::vector<int>{0, 0, 1}, std::vector<int>{1, 0}, std::vector<int>{0, 1, 3}}) {
    EXPECT_FALSE(m_pView->ReorderPages(bad, 0));
    EXPECT_EQ(Names(), (std::vector<std::string>{"P0", "P1", "P2"}));
    EXPECT_EQ(m_pView->GetActivePageIndex(), 1);
  }
  // The shown P1 goes last and stays shown.
  ASSERT_TRUE(m_pView->ReorderPages({2, 0, 1}, 2));
  EXPECT_EQ(Names(), (std::vector<std::string>{"P2", "P0", "P1"}));
  EXPECT_EQ(Set()->m_nPageNo, 3);
  EXPECT_EQ(m_pView->GetSplitWnd(0), windows[2]);
  EXPECT_EQ(m_pView->GetSplitWnd(1), windows[0]);
  EXPECT_EQ(m_pView->GetSplitWnd(2), windows[1]);
  ExpectShown(2);
}

// The user moves the shown page down one place in the arrange dialog: pages, windows and tabs
// take the new order, the page stays shown, and the document counts as changed.
TEST_F(PageCommandsTest, ArrangingMovesTheShownPageAndMarksTheDocumentChanged) {
  auto set = MakeSet(3, TRUE);
  ASSERT_NO_FATAL_FAILURE(Open(*set));
  Show(1);
  CPageSplitWnd* shown = m_pView->GetSplitWnd(1);
  m_pDoc->SetPageModified(0);
  CModalScript script([](const win::ModalRequest& r) {
    auto* dlg = dynamic_cast<CPageArrangeDlg*>(CWnd::FromHandle(r.window));
    EXPECT_NE(dlg, nullptr);
    if (!dlg) return IDCANCEL;
    EXPECT_EQ(dlg->GetList().GetCurSel(), 1) << "the shown page is selected";
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(CPageArrangeDlg::kIdDown, BN_CLICKED), 0);
    dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
    return IDOK;
  });
  Command(ID_PAGE_ARRANGE);
  EXPECT_EQ(Names(), (std::vector<std::string>{"P0", "P2", "P1"}));
  EXPECT_EQ(Tabs(), Names());
  EXPECT_EQ(m_pView->GetSplitWnd(2), shown);
  ExpectShown(2);
  EXPECT_EQ(m_pDoc->GetModifiedLevel(), 2);
}

// A pane that records the lists that reach it and the sort text beside them.
class CListPane : public CPaneWnd {
 public:
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    if (message == QOM_SYMBOL_LIST) {
      const auto* list = reinterpret_cast<const CListID*>(wParam);
      const auto* sort = reinterpret_cast<const char*>(lParam);
      lists.push_back((list ? list->GetText() : "null") + " / " + (sort ? sort : "null"));
    }
    return CPaneWnd::OnMessage(message, wParam, lParam, pResult);
  }
  std::vector<std::string> lists;
};

class SortedListTest : public PaneFrameTest {
 protected:
  static constexpr int kListMode = 2;  // a type whose own pane is not built
  CPaneClassStandIn<CListPane> m_standIn{kListMode};
};

TEST_F(SortedListTest, TheIdsBecomeAListAndTheRestTheSortText) {
  ASSERT_NO_FATAL_FAILURE(Open({Tab(kListMode)}));
  auto* pane = dynamic_cast<CListPane*>(m_pView->GetActivePaneWnd());
  ASSERT_NE(pane, nullptr);
  struct Case {
    const char* text;
    const char* sent;  // list text / sort text; null: nothing sent
  } cases[] = {
      {"SortColumn:5-IDs:2330.TW,2317.TW", "5,2330.TW,2317.TW / 5"},
      {"SortColumn:12--IDs:A.TW,IDs:B.TW", "5,A.TW,B.TW / 12"},
      {"::SortColumn:-3-IDs:C.TW", "5,C.TW / -3"},
      {"SortColumn:5-", nullptr},
      {"IDs:2330.TW", nullptr},
  };
  for (const Case& c : cases) {
    pane->lists.clear();
    EXPECT_EQ(m_pView->SendSortedList(c.text), c.sent ? TRUE : FALSE) << c.text;
    if (c.sent)
      EXPECT_EQ(pane->lists, std::vector<std::string>{c.sent}) << c.text;
    else
      EXPECT_TRUE(pane->lists.empty()) << c.text;
  }
}

// A quick-report tab ("Layout" of its settings) behind an unassigned one.
std::unique_ptr<CPageSet> QuickReportSet(int nLayout) {
  auto set = MakeSet(1);
  auto record = std::make_unique<CPaneRecord>();
  record->SetRect(set->GetPage(0)->GetPaneModeData(0)->GetRect());
  record->SetMode(15);
  CModeData* data = record->CreateModeData(15);
  CXmlDoc xml;
  EXPECT_TRUE(xml.LoadStringA("<Mode Layout=\"" + std::to_string(nLayout) + "\"/>"));
  CAttrSetPtr attrs(CXmlAttrSet::Create(xml, FALSE));
  EXPECT_TRUE(data && attrs && data->LoadAttrs(attrs.get(), 0));
  set->GetPage(0)->InsertModeRecord(1, std::move(record));
  return set;
}

TEST_F(PageCommandsTest, TheQuickReportPaneIsFoundByItsLayoutAndItsTabChosen) {
  ASSERT_NO_FATAL_FAILURE(Open(*QuickReportSet(3)));
  EXPECT_EQ(m_pView->FindQuickReportPane(TRUE), nullptr);
  ASSERT_NO_FATAL_FAILURE(Open(*QuickReportSet(8)));
  ASSERT_EQ(m_pView->GetPaneCount(), 1);
  CPaneFrame* frame = m_pView->GetPaneFrame(0);
  ASSERT_NE(frame, nullptr);
  ASSERT_EQ(frame->GetPaneCount(), 2);
  ASSERT_EQ(frame->GetPaneIndex(), 0);
  EXPECT_EQ(m_pView->FindQuickReportPane(FALSE), frame->GetPaneAt(1));
  EXPECT_EQ(frame->GetPaneIndex(), 0);
  EXPECT_EQ(m_pView->FindQuickReportPane(TRUE), frame->GetPaneAt(1));
  EXPECT_EQ(frame->GetPaneIndex(), 1) << "its tab is chosen";
}

}  // namespace
