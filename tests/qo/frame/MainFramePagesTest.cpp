// The main frame's pages on the program's start road: the last pages kept across a restart of
// the frame, page tabs and their first pages, pages opened by tab number, by name and by symbol,
// the recent pages, auto-play, the trade page's bars and the help pane, the common pages and
// their popup, the favourites popup, and the settings notices and requests.

#include <dlfcn.h>

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <functional>
#include <string>
#include <vector>

#include "../app/AppTestSupport.h"
#include "QOVProxy/QOVProxy.h"
#include "qo/app/FrameMgr.h"
#include "qo/document/AutoPlayList.h"
#include "qo/document/ChildFrame.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/MenuRights.h"
#include "qo/document/RecentPageList.h"
#include "qo/document/UserFolders.h"
#include "qo/document/qoDoc.h"
#include "qo/document/qoView.h"
#include "qo/frame/CommandKeyMap.h"
#include "qo/frame/FolderWatcher.h"
#include "qo/frame/FrameIds.h"
#include "qo/frame/MainFrame.h"
#include "qo/trade/WinActReportDlg.h"
#include "qo/frame/QOToolBar.h"
#include "qo/trade/ReportColorWnd.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/mode/ModeData.h"
#include "qo/pane/PageItem.h"
#include "qo/pane/PageSplitWnd.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneFrame.h"
#include "qo/pane/PageSet.h"
#include "qo/pane/PaneRecord.h"
#include "qo/quotelist/QuoteModeData.h"
#include "qo/services/HelpPaneMgr.h"
#include "qo/services/ReopenPagesDlg.h"
#include "qo/services/StatusBar.h"
#include "qo/services/StatusBarTabCtrl.h"
#include "qo/services/SysParam.h"
#include "qo/session/LoginDlg.h"
#include "qo/session/MgrQov.h"
#include "qo/session/SessionHost.h"
#include "qo/trade/CloseChoiceDlg.h"
#include "support/FileText.h"
#include "support/TestEnv.h"
#include "support/TestTime.h"
#include "toolkit/CommandBars.h"
#include "toolkit/Control.h"
#include "toolkit/ControlPopup.h"
#include "toolkit/Controls.h"
#include "toolkit/DockingPane.h"
#include "toolkit/MenuBar.h"
#include "toolkit/PopupBar.h"
#include "toolkit/ToolBar.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/Path.h"
#include "win/Registry.h"

namespace {

namespace fs = std::filesystem;

// The symbol pages of the user's rights come with the menu definitions; this application gives
// a default page of its own so that the fall-back road can be driven.
class CPagesApp : public CTraceApp {
 public:
  CPagesApp() { m_pFrameMgrClass = RUNTIME_CLASS(CFrameMgr); }
  std::string GetSymbolPageUrl(BOOL bKind, const std::string& symbol) const override {
    const std::string chosen = CqoApp::GetSymbolPageUrl(bKind, symbol);
    return chosen.empty() ? GetDefaultSymbolPageUrl(bKind, symbol) : chosen;
  }
  std::string GetDefaultSymbolPageUrl(BOOL bKind, const std::string&) const override {
    return bKind ? m_strDefault1 : std::string();
  }
  std::string m_strDefault1;
};

class PagesFrameTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    WriteIni("[App]\nShowSplash=0\n");
  }
  void TearDown() override {
    GetMgrQov()->SetState(CMgrQov::kNotConnected);
    AppTest::TearDown();
  }

  // The program starts, the start login is cancelled, and then the user counts as logged in:
  // the frame runs the commands of these tests only for a logged-in user.
  void Start(CPagesApp& app) {
    app.m_argv = {"qozRuvo"};
    ASSERT_TRUE(app.InitInstance());
    ASSERT_NE(GetFrameMgr(), nullptr);
    ASSERT_TRUE(CancelStartLogin());
    GetMgrQov()->SetState(CMgrQov::kLoggedIn);
  }

  static CMainFrame* Frame(int i) { return GetFrameMgr()->GetMainFrame(i); }

  static CqoDoc* ActiveDoc(CMainFrame* frame) {
    return DYNAMIC_DOWNCAST(CqoDoc, frame->GetActiveDocument());
  }
  static CqoDoc* TabDoc(CMainFrame* frame, int tab) {
    CChildFrame* page = frame->FindPageWnd(tab);
    return page ? DYNAMIC_DOWNCAST(CqoDoc, page->GetActiveDocument()) : nullptr;
  }

  std::string PageFolder() const { return GetUserFolders()->GetPageFolder(); }

  // A page file of the user's (not a system page) with the default page's panes, by name.
  std::string MakeUserPage(CMainFrame* frame, const std::string& name) {
    CqoDoc* doc = TabDoc(frame, frame->GetActivePageID());
    IPageSetModel* set = doc ? doc->GetPageSetModel() : nullptr;
    EXPECT_NE(set, nullptr);
    if (!set) return {};
    const int system = set->GetFlag(IPageSetModel::kSystem);
    set->SetFlag(IPageSetModel::kSystem, 0);
    std::string bytes;
    EXPECT_TRUE(CqoDoc::BuildPageFile(*set, bytes));
    set->SetFlag(IPageSetModel::kSystem, system);
    const std::string path = PageFolder() + "\\" + name + ".qop";
    fs::create_directories(win::NativePath(PageFolder()));
    std::ofstream(win::NativePath(path), std::ios::binary) << bytes;
    return path;
  }

  // Frame 2 closes ("close this window") and is gone.
  static void CloseFrame(CMainFrame* frame) {
    win::CModalScript script;
    script.Push(IDOK);
    const HWND hFrame = frame->GetSafeHwnd();
    frame->SendMessage(WM_CLOSE);
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(hFrame); }));
    PumpPosted();
  }

  static std::string RegText(int frameIndex, const std::string& name) {
    std::string value;
    CUserRegConfig config;
    config.Open(frameIndex);
    return config.LoadString("Setting", name, "");
  }
};

// ---- The start's first page ----

// The active tab shows a page with its panes.
bool HasFirstPage(CMainFrame* frame) {
  auto* view = frame ? DYNAMIC_DOWNCAST(CPageViewWnd, frame->GetActiveViewWnd()) : nullptr;
  CPageSplitWnd* split = view ? view->GetPageSplitWnd() : nullptr;
  return split && split->HoldsPanes();
}

// What a timer sees from inside the login dialog's own loop, which runs below the test's.
struct CLoginDialogWatch {
  int ticks = 0;
  bool dialogSeen = false;
  bool pageWhileOpen = false;
};
CLoginDialogWatch g_loginWatch;

void WatchLoginDialog(HWND, UINT, UINT_PTR, DWORD) {
  CFrameMgr* mgr = GetFrameMgr();
  if (!mgr || !mgr->IsLoginDialogModal(FALSE)) return;
  g_loginWatch.dialogSeen = true;
  if (HasFirstPage(mgr->GetMainFrame(0))) g_loginWatch.pageWhileOpen = true;
  // Once the page is there (or after a long wait without it) the user cancels.
  if (g_loginWatch.pageWhileOpen || ++g_loginWatch.ticks > 250)
    mgr->GetModalDialog()->PostMessage(WM_COMMAND, IDCANCEL, 0);
}

TEST_F(PagesFrameTest, TheStartsFirstPageIsBuiltBehindTheLoginDialogWhileItWaits) {
  CPagesApp app;
  app.m_argv = {"qozRuvo"};
  // The login dialog runs its own loop, as for a person.
  win::CModalScript script([](const win::ModalRequest& r) { return win::ModalCancelAnswer(r); });
  script.LetRun(win::ModalKind::Dialog);
  ASSERT_TRUE(app.InitInstance());
  CMainFrame* frame = Frame(0);
  ASSERT_NE(frame, nullptr);
  EXPECT_TRUE(frame->IsWindowVisible());
  EXPECT_FALSE(HasFirstPage(frame)) << "the page waits for the login dialog";
  // Without the frame manager's late fallback only the dialog's wait may build it.
  GetFrameMgr()->KillTimer(CFrameMgr::kPendingPagesTimer);

  const UINT_PTR timer = ::SetTimer(nullptr, 0, 20, WatchLoginDialog);
  ASSERT_NE(timer, 0u);
  ASSERT_TRUE(PumpUntil(
      [] { return g_loginWatch.dialogSeen && !GetFrameMgr()->IsLoginDialogModal(FALSE); }, 60000));
  ::KillTimer(nullptr, timer);
  EXPECT_TRUE(g_loginWatch.pageWhileOpen) << "the page came while the dialog waited for input";
  EXPECT_TRUE(HasFirstPage(frame));
  EndApp(app);
}

// A start's frame builds its put-off page when a modal dialog over it first waits, and the frame
// manager its hidden account-notice dialog; once the login command is done, frames open with
// their page again.
TEST_F(PagesFrameTest, APutOffFirstPageComesWithTheFirstIdleOfADialogOverTheFrame) {
  CPagesApp app;
  app.m_argv = {"qozRuvo"};
  ASSERT_TRUE(app.InitInstance());
  CMainFrame* frame = Frame(0);
  ASSERT_NE(frame, nullptr);
  EXPECT_FALSE(HasFirstPage(frame));
  EXPECT_EQ(GetFrameMgr()->GetActReportDlg(), nullptr);
  frame->SendMessage(WM_ENTERIDLE, 0, 0);
  EXPECT_TRUE(HasFirstPage(frame));
  CWinActReportDlg* notices = GetFrameMgr()->GetActReportDlg();
  ASSERT_NE(notices, nullptr);
  EXPECT_TRUE(notices->GetSafeHwnd() && !notices->IsWindowVisible());
  frame->SendMessage(WM_ENTERIDLE, 0, 0);
  EXPECT_EQ(GetFrameMgr()->GetActReportDlg(), notices) << "made once";

  ASSERT_TRUE(CancelStartLogin());
  ASSERT_TRUE(GetFrameMgr()->OpenMainWindow(1, 0));
  EXPECT_TRUE(HasFirstPage(Frame(1)));
  EndApp(app);
}

// Up to its login dialog a start opens none of the libraries the dialog does not use: the browser
// engine, OpenSSL's calls, SQLite and the internet client's transfers. A fresh process of its
// own: other tests here open them.
TEST_F(PagesFrameTest, TheStartToItsLoginDialogOpensNoLibraryTheDialogDoesNotUse) {
  GTEST_FLAG_SET(death_test_style, "threadsafe");
  EXPECT_EXIT(
      {
        CPagesApp app;
        app.m_argv = {"qozRuvo"};
        win::CModalScript script([](const win::ModalRequest& r) {
          if (r.kind == win::ModalKind::Dialog && r.resourceId == CLoginDlg::IDD) {
            std::string opened;
            for (const char* lib : {"libqoWebEngine.so", "libqoCrypto.so", "libqoSqlite.so",
                                    "libqoInetCurl.so"}) {
              void* handle = ::dlopen(lib, RTLD_LAZY | RTLD_NOLOAD);
              if (handle) {
                ::dlclose(handle);
                opened += std::string(" ") + lib;
              }
            }
            std::fprintf(stderr, "opened before the login dialog:%s\n", opened.c_str());
            std::_Exit(opened.empty() ? 0 : 1);
          }
          return win::ModalCancelAnswer(r);
        });
        if (app.InitInstance()) PumpUntil([] { return false; }, 20000);
        std::_Exit(2);
      },
      ::testing::ExitedWithCode(0), "opened before the login dialog:\n");
}

// Asked for before the login dialog waited (message 1480), the start's account-notice dialog is
// made then and shown in its corner.
TEST_F(PagesFrameTest, TheAccountNoticeDialogAskedForEarlyIsMadeThen) {
  CPagesApp app;
  app.m_argv = {"qozRuvo"};
  ASSERT_TRUE(app.InitInstance());
  ASSERT_EQ(GetFrameMgr()->GetActReportDlg(), nullptr);
  GetFrameMgr()->SendMessage(1480, 0, 0);
  CWinActReportDlg* notices = GetFrameMgr()->GetActReportDlg();
  ASSERT_NE(notices, nullptr);
  EXPECT_TRUE(notices->m_bPlaced);
  EXPECT_TRUE(notices->IsWindowVisible());
  ASSERT_TRUE(CancelStartLogin());
  EndApp(app);
}

// ---- The last pages ----

// The choice of the last pages, answered as the user does: the titles it offers and OK (the
// checked ones open); nothing while the frame shows none.
std::vector<std::string> g_offeredPages;
std::string g_uncheckTitle;  // the page the user leaves out, none when empty
bool AnswerReopen(CMainFrame* frame) {
  CReopenPagesDlg* reopen = frame->GetReopenPagesDlg();
  if (!reopen || !reopen->GetSafeHwnd()) return false;
  g_offeredPages.clear();
  for (int i = 0; i < reopen->GetList().GetCount(); ++i) {
    std::string title;
    reopen->GetList().GetText(i, title);
    g_offeredPages.push_back(title);
  }
  for (int i = 0; i < reopen->GetList().GetCount(); ++i)
    if (g_uncheckTitle == g_offeredPages[static_cast<size_t>(i)])
      reopen->GetList().SetCheck(i, BST_UNCHECKED);
  reopen->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
  return true;
}

TEST_F(PagesFrameTest, LastPagesComeBackWhenTheFrameOpensAgain) {
  CPagesApp app;
  Start(app);
  GetSysParam()->SetUseLastPage(1);
  CFrameMgr* mgr = GetFrameMgr();
  ASSERT_TRUE(mgr->OpenMainWindow(1, 0));
  CMainFrame* frame = Frame(1);
  ASSERT_EQ(frame->GetFrameIndex(), 2);
  ASSERT_TRUE(PumpUntil([&] { return frame->IsLastPagesDone(); }));

  // Two pages of the user's: one in tab 0, one in tab 1; tab 2 keeps the system page.
  const std::string first = MakeUserPage(frame, "Morning");
  const std::string second = MakeUserPage(frame, "Futures");
  ASSERT_NE(frame->OpenDocument(first, 0), nullptr);
  ASSERT_TRUE(frame->OpenTabLink(1, second, 0));
  EXPECT_EQ(frame->GetActivePageID(), 0) << "back on the tab the user was on";
  EXPECT_NE(TabDoc(frame, 1)->GetUrlPath().find("Futures"), std::string::npos);
  frame->SendMessage(WM_COMMAND, CStatusBar::kFirstPageCommand + 2, 0);
  ASSERT_EQ(frame->GetActivePageID(), 2);
  CloseFrame(frame);

  const std::string saved0 = RegText(2, "LastUrl0");
  const std::string saved1 = RegText(2, "LastUrl1");
  EXPECT_NE(saved0.find("Morning.qop"), std::string::npos) << saved0;
  EXPECT_NE(saved1.find("Futures.qop"), std::string::npos) << saved1;
  EXPECT_EQ(RegText(2, "LastUrl2"), "") << "a system page is not kept";
  EXPECT_EQ(RegText(2, "LastUrlTitle1"), "Futures");

  // The frame opens again: the first page in tab 0, the second waiting for tab 1.
  ASSERT_TRUE(mgr->OpenMainWindow(1, 0));
  frame = Frame(1);
  ASSERT_EQ(frame->GetFrameIndex(), 2);
  g_offeredPages.clear();
  ASSERT_TRUE(PumpUntil([&] {
    AnswerReopen(frame);
    CqoDoc* doc = TabDoc(frame, 0);
    return frame->IsLastPagesDone() && frame->IsWindowEnabled() && doc &&
           doc->GetUrlPath().find("Morning") != std::string::npos;
  }));
  EXPECT_EQ(g_offeredPages.size(), 2u) << "the two pages are offered";
  EXPECT_EQ(frame->GetActivePageID(), 0);
  ASSERT_EQ(frame->GetLastPagesMap().count(1), 1u);
  EXPECT_EQ(frame->GetLastPagesMap().at(1), "Futures;" + saved1);

  // A restart before tab 1 was shown keeps its page; showing it takes the page once.
  CloseFrame(frame);
  EXPECT_EQ(RegText(2, "LastUrl1"), saved1);
  ASSERT_TRUE(mgr->OpenMainWindow(1, 0));
  frame = Frame(1);
  ASSERT_TRUE(PumpUntil([&] {
    AnswerReopen(frame);
    return frame->IsLastPagesDone() && frame->IsWindowEnabled();
  }));
  PumpPosted();
  frame->SendMessage(WM_COMMAND, CStatusBar::kFirstPageCommand + 1, 0);
  ASSERT_EQ(frame->GetActivePageID(), 1);
  EXPECT_NE(ActiveDoc(frame)->GetUrlPath().find("Futures"), std::string::npos);
  EXPECT_EQ(frame->GetLastPagesMap().count(1), 0u) << "used once";
  EndApp(app);
}

// A tab never shown since the start keeps its last page only while no tab before it holds the
// user's start page.
// The user leaves a page out of the choice: only the checked ones come back.
TEST_F(PagesFrameTest, ALastPageLeftOutOfTheChoiceDoesNotComeBack) {
  CPagesApp app;
  Start(app);
  GetSysParam()->SetUseLastPage(1);
  CFrameMgr* mgr = GetFrameMgr();
  ASSERT_TRUE(mgr->OpenMainWindow(1, 0));
  CMainFrame* frame = Frame(1);
  ASSERT_TRUE(PumpUntil([&] { return frame->IsLastPagesDone(); }));
  ASSERT_NE(frame->OpenDocument(MakeUserPage(frame, "Morning"), 0), nullptr);
  ASSERT_TRUE(frame->OpenTabLink(1, MakeUserPage(frame, "Futures"), 0));
  CloseFrame(frame);

  g_uncheckTitle = "Futures";
  ASSERT_TRUE(mgr->OpenMainWindow(1, 0));
  frame = Frame(1);
  ASSERT_TRUE(PumpUntil([&] {
    AnswerReopen(frame);
    CqoDoc* doc = TabDoc(frame, 0);
    return frame->IsLastPagesDone() && frame->IsWindowEnabled() && doc &&
           doc->GetUrlPath().find("Morning") != std::string::npos;
  }));
  g_uncheckTitle.clear();
  EXPECT_EQ(g_offeredPages, (std::vector<std::string>{"Morning", "Futures"}));
  EXPECT_EQ(frame->GetReopenPagesDlg(), nullptr) << "the dialog is gone once the pages opened";
  EXPECT_EQ(frame->GetLastPagesMap().count(1), 0u) << "the page left out waits for no tab";
  EndApp(app);
}

TEST_F(PagesFrameTest, AStartPageInAnEarlierTabDropsTheLastPagesOfTheTabsNotYetShown) {
  CPagesApp app;
  Start(app);
  GetSysParam()->SetUseLastPage(1);
  CFrameMgr* mgr = GetFrameMgr();
  ASSERT_TRUE(mgr->OpenMainWindow(1, 0));
  CMainFrame* frame = Frame(1);
  ASSERT_EQ(frame->GetFrameIndex(), 2);
  ASSERT_TRUE(PumpUntil([&] { return frame->IsLastPagesDone(); }));
  const std::string first = MakeUserPage(frame, "Home");
  const std::string second = MakeUserPage(frame, "Waiting");
  ASSERT_NE(frame->OpenDocument(first, 0), nullptr);
  ASSERT_TRUE(frame->OpenTabLink(1, second, 0));
  CloseFrame(frame);
  const std::string saved1 = RegText(2, "LastUrl1");
  ASSERT_NE(saved1.find("Waiting.qop"), std::string::npos) << saved1;

  // Again, with tab 1 left waiting, and tab 0's page the user's start page.
  ASSERT_TRUE(mgr->OpenMainWindow(1, 0));
  frame = Frame(1);
  ASSERT_TRUE(PumpUntil([&] {
    AnswerReopen(frame);
    CqoDoc* doc = TabDoc(frame, 0);
    return frame->IsLastPagesDone() && frame->IsWindowEnabled() && doc &&
           doc->GetUrlPath().find("Home") != std::string::npos;
  }));
  ASSERT_EQ(frame->GetLastPagesMap().count(1), 1u);
  CMenuRights* rights = GetMenuRights();
  const std::string startPage = rights->GetHomeDoc();
  rights->SetHomeDoc(TabDoc(frame, 0)->GetUrl().GetText());
  CloseFrame(frame);
  rights->SetHomeDoc(startPage);
  EXPECT_NE(RegText(2, "LastUrl0").find("Home.qop"), std::string::npos);
  EXPECT_EQ(RegText(2, "LastUrl1"), "") << "the waiting page is not kept";
  EXPECT_EQ(RegText(2, "LastUrlTitle1"), "");
  EndApp(app);
}

TEST_F(PagesFrameTest, WithoutRestoringTheFrameOpensTheTabsDefaultPages) {
  CPagesApp app;
  Start(app);
  CMainFrame* frame = Frame(0);
  ASSERT_EQ(GetSysParam()->GetUseLastPage(), 0);
  EXPECT_TRUE(frame->IsLastPagesDone()) << "restoring switched off counts as done";
  EXPECT_TRUE(frame->GetLastPagesMap().empty());
  EXPECT_TRUE(frame->IsWindowEnabled());

  // A tab whose home page is "the page shown last", when that page file is gone, opens the
  // tab's default page; one that still exists is taken.
  CUserRegConfig config;
  config.Open(frame->GetFrameIndex());
  const std::string gone = "page://" + PageFolder() + "\\Gone.qop";
  config.SaveString("Setting", "LastUrl1", gone);
  GetSysParam()->SetHomePageType(1, 1);
  std::string title;
  EXPECT_EQ(frame->GetDefaultTabUrl(1, title), "page://[QOZ.RCFILE]\\Default");
  const std::string kept = MakeUserPage(frame, "Kept");
  config.SaveString("Setting", "LastUrl1", "page://" + kept);
  config.SaveString("Setting", "LastUrlTitle1", "Kept");
  EXPECT_EQ(frame->GetDefaultTabUrl(1, title), "page://" + kept);
  EXPECT_EQ(title, "Kept");
  // The user's own page of the tab: title before '@', link after it.
  GetSysParam()->SetHomePageType(2, 2);
  GetSysParam()->SetHomePageUrl(2, "Mine@page://" + kept);
  EXPECT_EQ(frame->GetDefaultTabUrl(2, title), "page://" + kept);
  EXPECT_EQ(title, "Mine");
  EndApp(app);
}

// ---- Tabs ----

TEST_F(PagesFrameTest, TabsOpenTheirPageOnceAndTheSpecialTabsFollowTheirRules) {
  CPagesApp app;
  Start(app);
  CMainFrame* frame = Frame(0);
  // A tab's window holds the empty module page until it is first shown.
  CqoDoc* tab1 = TabDoc(frame, 1);
  ASSERT_NE(tab1, nullptr);
  EXPECT_EQ(tab1->GetDocKind(), URL_MODULE);
  frame->SendMessage(WM_COMMAND, CStatusBar::kFirstPageCommand + 1, 0);
  EXPECT_EQ(frame->GetActivePageID(), 1);
  EXPECT_EQ(frame->GetPrevPageID(), 0);
  EXPECT_EQ(TabDoc(frame, 1)->GetUrlPath(), "[QOZ.RCFILE]\\Default");
  // A page the user opened there stays when the tab is shown again.
  const std::string mine = MakeUserPage(frame, "Mine");
  ASSERT_NE(frame->OpenDocument(mine, 0), nullptr);
  frame->SendMessage(WM_COMMAND, CStatusBar::kFirstPageCommand + 0, 0);
  frame->SendMessage(WM_COMMAND, CStatusBar::kFirstPageCommand + 1, 0);
  EXPECT_NE(ActiveDoc(frame)->GetUrlPath().find("Mine"), std::string::npos);

  // Tab 3 needs a product mode other than 0 and a login; unknown tabs never switch.
  EXPECT_FALSE(frame->IsPageTabAllowed(3));
  EXPECT_FALSE(frame->ActivatePage(3, TRUE, TRUE));
  EXPECT_FALSE(frame->ActivatePage(8, TRUE, TRUE));
  EXPECT_FALSE(frame->ActivatePage(-1, TRUE, TRUE));
  EXPECT_EQ(frame->GetActivePageID(), 1);
  EXPECT_FALSE(frame->ShowSpecialTab(TRUE, 3)) << "product mode 0 has no home-page tab";
  // The module tabs are shown on request; each opens into a window of its own.
  ASSERT_TRUE(frame->ShowSpecialTab(TRUE, 5));
  EXPECT_EQ(frame->GetTabType(5), CMainFrame::kTabModuleFirst);
  EXPECT_TRUE(frame->IsPageTabAllowed(5));
  CStatusBarTabCtrl* tabs = frame->GetStatusBar()->GetTabCtrl();
  std::vector<int> ids;
  for (int i = 0; i < tabs->GetItemCount(); ++i) ids.push_back(tabs->GetIdAt(i));
  EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 4, 5})) << "appended";
  EXPECT_TRUE(frame->ReloadSpecialTab(5));
  EXPECT_NE(frame->FindPageWnd(5), nullptr);
  EXPECT_EQ(frame->GetActivePageID(), 1) << "back where the user was";
  // A module tab hides the help pane and the menu bar; the ordinary page brings them back (the
  // user's bars: the menu bar instead of the easy toolbar).
  frame->GetToolBarSlot(8)->SetVisible(FALSE);
  frame->GetCommandBars()->GetMenuBar()->SetVisible(TRUE);
  frame->SendMessage(WM_COMMAND, 6256, 0);
  CXTPDockingPane* help = frame->GetHelpPaneMgr()->GetHelpPane();
  ASSERT_TRUE(frame->IsPaneShown(help));
  ASSERT_TRUE(frame->ActivatePage(5, TRUE, TRUE));
  EXPECT_FALSE(frame->IsPaneShown(help));
  EXPECT_FALSE(frame->GetCommandBars()->GetMenuBar()->IsVisible());
  ASSERT_TRUE(frame->ActivatePage(1, TRUE, TRUE));
  EXPECT_TRUE(frame->IsPaneShown(help));
  EXPECT_TRUE(frame->GetCommandBars()->GetMenuBar()->IsVisible());
  // A second request for a tab that is there adds none.
  EXPECT_FALSE(frame->ShowSpecialTab(TRUE, 5));
  EXPECT_EQ(tabs->GetItemCount(), 5);
  // Taking away the selected module tab selects the first page tab.
  tabs->SetCurSel(4);
  ASSERT_EQ(tabs->GetIdAt(-1), 5);
  EXPECT_TRUE(frame->ShowSpecialTab(FALSE, 5));
  EXPECT_EQ(frame->GetTabType(5), 0);
  EXPECT_EQ(tabs->GetCurSel(), 0);
  EXPECT_FALSE(frame->ShowSpecialTab(FALSE, 5)) << "no tab 5 to take away";
  // Module tabs are appended in the order asked, with their captions.
  ASSERT_TRUE(frame->ShowSpecialTab(TRUE, 7));
  ASSERT_TRUE(frame->ShowSpecialTab(TRUE, 6));
  ids.clear();
  for (int i = 0; i < tabs->GetItemCount(); ++i) ids.push_back(tabs->GetIdAt(i));
  EXPECT_EQ(ids, (std::vector<int>{0, 1, 2, 4, 7, 6}));
  EXPECT_EQ(tabs->GetItem(4)->GetCaption(), win::LoadStringText(47603));
  EXPECT_EQ(frame->GetTabType(7), 6);
  EXPECT_FALSE(frame->ShowSpecialTab(TRUE, 8));
  EndApp(app);
}

TEST_F(PagesFrameTest, TradePageHasItsOwnBarsAndLeavingItBringsBackTheUsersBars) {
  CPagesApp app;
  Start(app);
  CMainFrame* frame = Frame(0);
  frame->GetToolBarSlot(0)->SetVisible(TRUE);
  frame->GetToolBarSlot(1)->SetVisible(FALSE);
  frame->RecalcLayout();
  // The help pane is open beside the pages.
  frame->SendMessage(WM_COMMAND, 6256, 0);
  CHelpPaneMgr* help = frame->GetHelpPaneMgr();
  ASSERT_NE(help, nullptr);
  ASSERT_TRUE(frame->IsPaneShown(help->GetHelpPane()));

  ASSERT_TRUE(frame->ActivatePage(4, TRUE, TRUE));
  EXPECT_EQ(frame->GetActivePageID(), 4);
  // The user toolbars (slots 3 and 4) exist only with buttons. The easy toolbar (slot 8) stays:
  // it carries the menus and the symbol box.
  for (int slot = 0; slot < 11; ++slot)
    if (CXTPToolBar* bar = frame->GetToolBarSlot(slot)) {
      EXPECT_EQ(bar->IsVisible(), slot == 8) << slot;
    }
  EXPECT_TRUE(frame->GetCommandBars()->GetToolBar(1013)->IsVisible()) << "the trade groups";
  EXPECT_FALSE(frame->IsPaneShown(help->GetHelpPane()));
  // Its layout is not what the frame keeps.
  CUserRegConfig config;
  config.Open(frame->GetFrameIndex());
  EXPECT_EQ(config.LoadInt("Setting", "BarSaved", 0), 1) << "saved on entering";
  config.SaveInt("Setting", "BarSaved", 0);
  frame->SaveBarLayout();
  EXPECT_EQ(config.LoadInt("Setting", "BarSaved", 0), 0) << "not saved on the trade page";
  config.SaveInt("Setting", "BarSaved", 1);

  ASSERT_TRUE(frame->ActivatePage(0, TRUE, TRUE));
  EXPECT_EQ(frame->GetActivePageID(), 0);
  EXPECT_FALSE(frame->GetToolBarSlot(1)->IsVisible()) << "the layout saved on entering";
  EXPECT_TRUE(frame->GetToolBarSlot(0)->IsVisible());
  EXPECT_TRUE(frame->GetToolBarSlot(8)->IsVisible());
  EXPECT_FALSE(frame->GetCommandBars()->GetToolBar(1013)->IsVisible());
  EXPECT_TRUE(frame->IsPaneShown(help->GetHelpPane())) << "re-docked";
  // 6256 once more hides it.
  frame->SendMessage(WM_COMMAND, 6256, 0);
  EXPECT_FALSE(frame->IsPaneShown(help->GetHelpPane()));
  EXPECT_FALSE(help->IsDocked());
  EndApp(app);
}

// ---- The installation's pages ----

// Every page item of the installation's menus opens a page of its own (its name and the pane
// types of its areas), and the symbol its address names reaches the panes that show a symbol.
TEST_F(PagesFrameTest, MenuPagesOfTheInstallationOpenTheirOwnPanesWithTheirSymbol) {
  CPagesApp app;
  Start(app);
  CMainFrame* frame = Frame(0);
  ASSERT_TRUE(GetMenuRights()->LoadFromText(ReadAll(win::GetModuleFolder() + "/QOZRUVO.XML")));
  struct CPageCase {
    std::string text;        // the menu item
    std::string page;        // the page's name (its tab text)
    std::vector<int> types;  // the pane type shown in each area
    std::string symbol;      // of the tick and K-line panes; empty: not checked
  };
  // The symbol box holds 2317 when a "[QOZ.MENUSYMBOL]" item is chosen.
  const std::string boxSymbol = "2317.TW";
  const std::vector<CPageCase> cases = {
      {"預設頁面", "報價", {4, 1, 7}, "2330.TW"},
      {"台股報價", "報價", {4, 1, 7}, "2330.TW"},
      {"個股走勢", "走勢", {1, 10}, boxSymbol},
      {"期貨報價", "期貨", {4, 1, 10}, "FITX00.TF"},
      {"港股報價", "港股", {4, 1, 10}, "0700.HK"},
      {"個股技術分析", "技術分析", {10, 1}, boxSymbol},
      {"大盤技術分析", "技術分析", {10, 1}, "TSE.TW"},
      {"新聞", "新聞", {11, 4}, ""},
      {"委託回報", "委託回報", {15, 4}, ""},
      {"類股報價", "類股", {9}, ""},
  };
  std::vector<const CMenuRightsItem*> items;
  std::function<void(const CMenuRightsItem*)> collect = [&](const CMenuRightsItem* item) {
    if (item->Url().rfind("page://", 0) == 0) items.push_back(item);
    for (int i = 0; i < item->GetChildCount(); ++i) collect(item->GetChild(i));
  };
  for (int i = 0; i < GetMenuRights()->GetTopMenuCount(); ++i)
    collect(GetMenuRights()->GetTopMenu(i));
  ASSERT_EQ(items.size(), cases.size());

  for (const CMenuRightsItem* item : items) {
    SCOPED_TRACE(item->Text());
    auto c = std::find_if(cases.begin(), cases.end(),
                          [&](const CPageCase& k) { return k.text == item->Text(); });
    ASSERT_NE(c, cases.end());
    std::string link = item->Url();
    if (const size_t at = link.find("[QOZ.MENUSYMBOL]"); at != std::string::npos)
      link.replace(at, std::strlen("[QOZ.MENUSYMBOL]"), boxSymbol);
    if (const size_t at = link.find("%s"); at != std::string::npos) link.replace(at, 2, "ALL");
    CqoDoc* doc =
        frame->OpenDocument(app.ExpandPlaceholders(link, nullptr), CMainFrame::kOpenQuiet);
    ASSERT_NE(doc, nullptr) << link;
    ASSERT_NE(doc->GetPageSet(), nullptr);
    const CPageItem* page = doc->GetPageSet()->GetActivePage();
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetName(), c->page);
    ASSERT_EQ(page->GetPaneNo(), static_cast<int>(c->types.size()));
    for (int area = 0; area < page->GetPaneNo(); ++area) {
      EXPECT_EQ(page->GetPaneModeData(area)->GetMode(), c->types[area]) << area;
      for (const auto& record : page->GetAreaEntry(area)->m_records) {
        if (c->symbol.empty() || (record->GetMode() != 1 && record->GetMode() != 10)) continue;
        CModeData* data = record->GetCurrentModeData();
        ASSERT_NE(data, nullptr) << "area " << area << ": no settings take the symbol";
        std::string symbol;
        data->GetSymbolID(symbol);
        EXPECT_EQ(symbol, c->symbol) << "area " << area;
      }
    }
  }
  EndApp(app);
}

// ---- Pages by number, name and symbol ----

TEST_F(PagesFrameTest, PagesOpenByTabNumberByNameAndByRecentNumber) {
  CPagesApp app;
  Start(app);
  CMainFrame* frame = Frame(0);
  const std::string page = MakeUserPage(frame, "ByName");
  fs::create_directories(win::NativePath(PageFolder() + "\\Sub"));
  const std::string nested = MakeUserPage(frame, "Sub\\Nested");

  // By name: a page file below the user's page folder, with or without quotes.
  CqoDoc* doc = frame->OpenDocument("ByName.qop", 0);
  ASSERT_NE(doc, nullptr);
  EXPECT_NE(doc->GetUrlPath().find("ByName.qop"), std::string::npos);
  ASSERT_NE(frame->OpenDocument("\"Sub\\Nested.qop\"", 0), nullptr);
  EXPECT_NE(ActiveDoc(frame)->GetUrlPath().find("Nested.qop"), std::string::npos);
  // A name that climbs out of the page folder opens nothing, quietly.
  {
    win::CModalScript script;
    EXPECT_EQ(frame->OpenDocument("..\\..\\qo.ini", 0), nullptr);
    EXPECT_TRUE(script.Requests().empty());
  }
  // A page that cannot be opened says so (35042 with the name), unless asked to be quiet.
  {
    win::CModalScript script;
    script.Push(IDOK);
    EXPECT_EQ(frame->OpenDocument("Missing.qop", 0), nullptr);
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_NE(script.Requests()[0].text.find("Missing.qop"), std::string::npos);
    EXPECT_EQ(frame->OpenDocument("Missing.qop", CMainFrame::kOpenQuiet), nullptr);
    EXPECT_EQ(script.Requests().size(), 1u);
  }

  // By tab number: the link opens in tab 2 and the frame comes back to tab 0.
  ASSERT_EQ(frame->GetActivePageID(), 0);
  EXPECT_TRUE(frame->OpenTabLink(2, "page://" + page, 0));
  EXPECT_EQ(frame->GetActivePageID(), 0);
  EXPECT_NE(TabDoc(frame, 2)->GetUrlPath().find("ByName"), std::string::npos);

  // By the recent list's number (57616 + n): the entry opens (and comes back on top as the
  // page's link file); an entry that no longer opens leaves the list.
  CRecentPageList* recent = frame->GetRecentPageList();
  recent->Init(8, recent->GetAccount());
  recent->AddToFront(PageFolder() + "\\Gone.qop");
  recent->AddToFront(page);
  ASSERT_NE(ActiveDoc(frame)->GetUrlPath().find("Nested"), std::string::npos);
  frame->SendMessage(WM_COMMAND, 57616, 0);
  EXPECT_NE(ActiveDoc(frame)->GetUrlPath().find("ByName.qop"), std::string::npos);
  // The pages the frame opened or left come on top as their link files.
  auto indexOf = [&](const std::string& title) {
    for (int i = 0; i < recent->GetCount(); ++i)
      if (CRecentPageList::FileTitle(recent->GetEntry(i)) == title) return i;
    return -1;
  };
  const int gone = indexOf("Gone");
  const int byName = indexOf("ByName");
  ASSERT_GE(gone, 0);
  ASSERT_GE(byName, 0);
  EXPECT_NE(recent->GetEntry(byName).find("\\Recent\\"), std::string::npos);
  const int count = recent->GetCount();
  {
    win::CModalScript script;
    script.Push(IDOK);
    frame->SendMessage(WM_COMMAND, 57616 + gone, 0);
    EXPECT_EQ(script.Requests().size(), 1u);
  }
  EXPECT_EQ(recent->GetCount(), count - 1);
  EXPECT_EQ(indexOf("Gone"), -1);
  // The link file the list holds opens the page as well.
  ASSERT_NE(frame->OpenDocument(nested, 0), nullptr);
  frame->SendMessage(WM_COMMAND, 57616 + indexOf("ByName"), 0);
  EXPECT_NE(ActiveDoc(frame)->GetUrlPath().find("ByName.qop"), std::string::npos);
  EndApp(app);
}

TEST_F(PagesFrameTest, QuickLinksAndTheHomeTabsPageComeFromTheGroupsOfTheRights) {
  CPagesApp app;
  Start(app);
  CMainFrame* frame = Frame(0);
  std::string link, name;
  frame->GetDefaultQuickLink(0, link, name);
  EXPECT_EQ(link, "") << "no group 1700: no quick link";
  EXPECT_FALSE(frame->GetChangePasswordUrl(link));

  ASSERT_TRUE(GetMenuRights()->LoadFromText(R"(<Configuration>
  <Module>
    <Map ID="1700" Name="Quick" Col="2">
      <Node Name="Morning" Url="module://10"/>
      <Node Name="Futures" Url="module://11"/>
    </Map>
  </Module>
  <SalesMenu><DefaultVersion>
    <Map ID="1500" Name="Account" Col="2"><Node Name="Reports" Url="module://12"/></Map>
    <Map ID="1505" Name="Password" Col="2"><Node Name="Change" Url="module://13"/></Map>
  </DefaultVersion></SalesMenu>
</Configuration>)"));
  frame->GetDefaultQuickLink(1, link, name);
  EXPECT_EQ(link, "module://11");
  EXPECT_EQ(name, "Futures");
  frame->GetDefaultQuickLink(5, link, name);
  EXPECT_EQ(link, "module://10") << "an index past the group's end takes its first entry";
  // A tab without a page of its own starts with its quick link.
  std::string title;
  EXPECT_EQ(frame->GetDefaultTabUrl(1, title), "module://11");
  EXPECT_EQ(title, "Futures");
  // The login service names no password setting ("0" would pick group 1500).
  ASSERT_TRUE(frame->GetChangePasswordUrl(link));
  EXPECT_EQ(link, "module://13");

  // The report toolbar reads its modules from the group the change-password link takes.
  ASSERT_TRUE(GetMenuRights()->LoadFromText(R"(<Configuration>
  <SalesMenu><DefaultVersion>
    <Map ID="1500" Name="Account" Col="2"><Node Name="Reports" Url="module://5?1510"/></Map>
    <Map ID="1505" Name="Password" Col="2"><Node Name="Change" Url="module://5?1511"/></Map>
    <Map ID="1510" Name="AccountReports" Col="2"><Node Name="Deals" Url="module://10"/></Map>
    <Map ID="1511" Name="PasswordReports" Col="2"><Node Name="Holdings" Url="module://11"/></Map>
  </DefaultVersion></SalesMenu>
</Configuration>)"));
  auto* reports = dynamic_cast<CMatchReportToolBar*>(frame->GetToolBarSlot(kSlotMatchReport));
  ASSERT_NE(reports, nullptr);
  const struct {
    const char* setting;
    const char* link;
    UINT module;
  } rules[] = {{"<ChangePwd>0</ChangePwd>", "module://5?1510", 10},
               {"<ChangePwd>1</ChangePwd>", "module://5?1511", 11}};
  for (const auto& rule : rules) {
    ASSERT_TRUE(QOVSetUserInfo(24, rule.setting, "ChangePwd"));
    ASSERT_TRUE(frame->GetChangePasswordUrl(link)) << rule.setting;
    EXPECT_EQ(link, rule.link);
    EXPECT_EQ(reports->ReadReportModules(), std::vector<UINT>{rule.module}) << rule.setting;
  }
  QOVSetUserInfo(24, "", "ChangePwd");
  EndApp(app);
}

// The report toolbar is made with the frame, before the login names the user's password
// setting; the login-state record of a login gives it the buttons of the user's report group.
TEST_F(PagesFrameTest, TheReportToolbarTakesTheUsersReportGroupAtLogin) {
  // As the shipped rights: the account reports (modules 10 and 11) under group 1500 only.
  std::ofstream(m_install / CUserFolders::ProgramXmlName(win::GetModulePath()))
      << R"(<Configuration>
  <SalesMenu><DefaultVersion>
    <Map ID="1500" Name="Account" Col="2"><Node Name="Reports" Url="module://5?1501"/></Map>
    <Map ID="1501" Name="AccountReports" Col="2">
      <Node Name="Deals" Url="module://10"/><Node Name="Holdings" Url="module://11"/>
    </Map>
  </DefaultVersion></SalesMenu>
</Configuration>
)";
  CPagesApp app;
  Start(app);
  CMainFrame* frame = Frame(0);
  auto* reports = dynamic_cast<CMatchReportToolBar*>(frame->GetToolBarSlot(kSlotMatchReport));
  ASSERT_NE(reports, nullptr);
  CXTPControls* controls = reports->GetControls();
  const UINT buttons[] = {6277, 6278};
  for (UINT id : buttons)
    EXPECT_EQ(controls->FindControl(static_cast<int>(id)), nullptr) << "before the login " << id;

  ASSERT_TRUE(QOVSetUserInfo(24, "<ChangePwd>0</ChangePwd>", "ChangePwd"));
  QOV_NOTIFY_CMD login{};
  login.nCommand = 18;
  std::strcpy(login.szText, "2 ");
  frame->SendMessage(1134, QOV_NOTIFY_COMMAND, reinterpret_cast<LPARAM>(&login));
  for (UINT id : buttons) {
    CXTPControl* button = controls->FindControl(static_cast<int>(id));
    ASSERT_NE(button, nullptr) << id;
    const std::string text = win::LoadStringText(id);
    EXPECT_EQ(button->GetCaption(), text.substr(0, text.find('\n'))) << id;
  }
  EXPECT_EQ(controls->FindControl(static_cast<int>(buttons[0]))->GetIndex() + 1,
            controls->FindControl(static_cast<int>(buttons[1]))->GetIndex())
      << "in the group's order";
  // A second login does not add them twice.
  frame->SendMessage(1134, QOV_NOTIFY_COMMAND, reinterpret_cast<LPARAM>(&login));
  int count = 0;
  for (int i = 0; i < controls->GetCount(); ++i)
    if (controls->GetAt(i)->GetID() == static_cast<int>(buttons[0])) ++count;
  EXPECT_EQ(count, 1);
  QOVSetUserInfo(24, "", "ChangePwd");
  EndApp(app);
}

TEST_F(PagesFrameTest, SymbolPagesOpenTheChosenPageAndFallBackToTheDefault) {
  CPagesApp app;
  Start(app);
  CMainFrame* frame = Frame(0);
  const std::string chosen = MakeUserPage(frame, "Chosen");
  const std::string fallback = MakeUserPage(frame, "Fallback");
  CSysParam* params = GetSysParam();
  EXPECT_FALSE(frame->OpenPageCommand("", 1)) << "no symbol, nothing";

  // The chosen page of kind 1 opens for the symbol.
  params->SetCustomPage0(chosen);
  ASSERT_TRUE(frame->OpenPageCommand("2330.TW", 1));
  EXPECT_NE(ActiveDoc(frame)->GetUrlPath().find("Chosen"), std::string::npos);
  EXPECT_FALSE(frame->OpenPageCommand("2330.TW", 0)) << "kind 0 has no page at all";

  // A chosen page that fails, whose default is the same: the error, not the question.
  const std::string missing = PageFolder() + "\\Missing.qop";
  params->SetCustomPage0(missing);
  app.m_strDefault1 = app.GetSymbolPageUrl(TRUE, "2330.TW");
  {
    win::CModalScript script;
    script.Push(IDOK);
    EXPECT_FALSE(frame->OpenPageCommand("2330.TW", 1));
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_NE(script.Requests()[0].text.find(win::LoadStringText(47094)), std::string::npos);
  }
  // Another default: the user is asked; No leaves everything as it is.
  app.m_strDefault1 = "page://" + fallback;
  {
    win::CModalScript script;
    script.Push(IDNO);
    EXPECT_TRUE(frame->OpenPageCommand("2330.TW", 1));
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].flags & 0x0F, static_cast<UINT>(MB_YESNO));
    EXPECT_EQ(params->GetCustomPage0(), missing);
  }
  // Yes forgets the chosen page and opens the default one.
  {
    win::CModalScript script;
    script.Push(IDYES);
    EXPECT_TRUE(frame->OpenPageCommand("2330.TW", 1));
    EXPECT_EQ(params->GetCustomPage0(), "");
    EXPECT_NE(ActiveDoc(frame)->GetUrlPath().find("Fallback"), std::string::npos);
  }
  EndApp(app);
}

// ---- Auto-play ----

TEST_F(PagesFrameTest, AutoPlayShowsEachPageForItsTimeAndStopsOnEscapeOrMinimise) {
  CPagesApp app;
  Start(app);
  CMainFrame* frame = Frame(0);
  const std::string pages[] = {MakeUserPage(frame, "PlayA"), MakeUserPage(frame, "PlayB"),
                               MakeUserPage(frame, "PlayC")};
  const std::string folder = GetUserFolders()->GetDataFolder();
  fs::create_directories(win::NativePath(folder));
  std::ofstream(win::NativePath(folder + "\\AutoPlayList.xml"))
      << "<?xml version='1.0' encoding='utf-8'?>\n<AutoPlayList>\n"
      << "\t<List Name = 'Morning' ID = 'A1' >\n"
      << "\t\t<Item Name = 'a' Url = '" << pages[0] << "' Time = '10' />\n"
      << "\t\t<Item Name = 'b' Url = '" << pages[1] << "' Time = '20' />\n"
      << "\t\t<Item Name = 'c' Url = '" << pages[2] << "' Time = '30' />\n"
      << "\t</List>\n</AutoPlayList>\n";
  CAutoPlayListSet* set = GetAutoPlayListSet();
  ASSERT_TRUE(LoadAutoPlayList(set, folder));
  set->SetSelection(frame->GetFrameIndex(), 0);

  // Each tick is half a second: a page stays for its time plus one tick.
  frame->StartAutoPlay();
  ASSERT_TRUE(frame->IsAutoPlaying());
  std::vector<int> openedAt;
  std::vector<std::string> opened;
  std::string last = ActiveDoc(frame)->GetUrlPath();
  for (int tick = 1; tick <= 125; ++tick) {
    frame->OnAutoPlayStep();
    const std::string now = ActiveDoc(frame)->GetUrlPath();
    if (now != last) {
      openedAt.push_back(tick);
      opened.push_back(fs::path(win::NativePath(now)).stem().string());
      last = now;
    }
  }
  EXPECT_EQ(openedAt, (std::vector<int>{1, 22, 63, 124}));
  EXPECT_EQ(opened, (std::vector<std::string>{"PlayA", "PlayB", "PlayC", "PlayA"}));

  // Escape during auto-play stops it without going back; the timer posts the steps.
  frame->SendMessage(WM_COMMAND, 6490, 0);
  EXPECT_FALSE(frame->IsAutoPlaying());
  EXPECT_EQ(frame->GetAutoPlayCountdown(), -1.0);
  // Minimising stops it; restoring does not start it again.
  frame->StartAutoPlay();
  frame->ShowWindow(SW_MINIMIZE);
  frame->OnAutoPlayStep();
  EXPECT_FALSE(frame->IsAutoPlaying());
  frame->ShowWindow(SW_RESTORE);
  frame->OnAutoPlayStep();
  EXPECT_FALSE(frame->IsAutoPlaying());
  // Switching tabs stops it too.
  frame->StartAutoPlay();
  frame->SendMessage(WM_COMMAND, CStatusBar::kFirstPageCommand + 2, 0);
  EXPECT_FALSE(frame->IsAutoPlaying());
  set->RemoveAll();
  EndApp(app);
}

// ---- Common pages ----

// A list for the active pane (1538): a quote list locked to its group hears of a list of another
// group itself (it takes an id list, which a locked group lets in); a list of its own group goes
// to the bars' list controls only.
TEST_F(PagesFrameTest, AListOfAnotherGroupReachesALockedQuoteListThroughThePage) {
  CPagesApp app;
  Start(app);
  CMainFrame* frame = Frame(0);
  auto* view = DYNAMIC_DOWNCAST(CPageViewWnd, frame->GetActiveViewWnd());
  ASSERT_NE(view, nullptr);
  auto* watch = DYNAMIC_DOWNCAST(CPaneFrame, view->GetPageSplitWnd()->GetPaneWnd(0));
  ASSERT_NE(watch, nullptr);
  view->ActivatePaneFrame(watch);
  CPaneRecord* record = watch->GetRecord();
  ASSERT_NE(record, nullptr);
  auto* quote = DYNAMIC_DOWNCAST(CQuoteModeData, record->GetCurrentModeData());
  ASSERT_NE(quote, nullptr) << "the default page's first area is a quote list";
  quote->SetLockGroup(true);
  const struct {
    CListID sent;
    bool taken;
  } cases[] = {
      {CListID(LIST_TYPE_IDS, "2330.TW,2317.TW"), true},
      {CListID(LIST_TYPE_USER, "Other"), false},
  };
  for (const auto& c : cases) {
    CListID own(LIST_TYPE_USER, "Mine");
    quote->SetListID(&own);
    const std::string before = quote->GetListID(FALSE)->GetText();
    CListID sent = c.sent;
    EXPECT_EQ(frame->SendMessage(QOM_SYMBOL_LIST, reinterpret_cast<WPARAM>(&sent), 0), 1);
    EXPECT_EQ(quote->GetListID(FALSE)->GetText(), c.taken ? c.sent.GetText() : before)
        << c.sent.GetText();
  }
  EndApp(app);
}

// The frame manager hides or shows every frame: a page set that rotates its pages stops turning
// them while hidden and starts again when shown; a set that does not rotate gets no timer.
TEST_F(PagesFrameTest, HiddenFramesStopThePageRotationAndShownOnesStartIt) {
  CPagesApp app;
  Start(app);
  CMainFrame* frame = Frame(0);
  auto* view = DYNAMIC_DOWNCAST(CPageViewWnd, frame->GetActiveViewWnd());
  ASSERT_NE(view, nullptr);
  CPageSet* set = view->GetPageSet();
  ASSERT_NE(set, nullptr);
  set->m_nRotate = 1;
  set->m_nRotateTimer = 5;
  view->SetTimer(CPageViewWnd::kRotateTimer, 5000, nullptr);
  frame->SetPageActivity(FALSE);
  EXPECT_FALSE(view->KillTimer(CPageViewWnd::kRotateTimer)) << "hidden frames turn no pages";
  frame->SetPageActivity(TRUE);
  EXPECT_TRUE(view->KillTimer(CPageViewWnd::kRotateTimer));
  set->m_nRotate = 0;
  frame->SetPageActivity(TRUE);
  EXPECT_FALSE(view->KillTimer(CPageViewWnd::kRotateTimer));
  EndApp(app);
}

TEST_F(PagesFrameTest, CommonPagesKeepTheirTextsAndThePopupOffersThePagesThatExist) {
  CPagesApp app;
  Start(app);
  CMainFrame* frame = Frame(0);
  const std::string a = MakeUserPage(frame, "Alpha");
  const std::string b = MakeUserPage(frame, "Beta");
  const std::string c = MakeUserPage(frame, "Gamma");
  frame->SetCommonPage(0, a, "Tom's & <Jerry>");
  frame->SetCommonPage(3, b, "Beta");
  frame->SetCommonPage(5, c, "");  // no name: dropped on saving
  frame->SetCommonPage(7, c, "Gamma");
  ASSERT_TRUE(frame->SaveCommonPages());
  std::string url, name;
  frame->GetCommonPage(5, url, name);
  EXPECT_TRUE(url.empty() && name.empty());

  for (int i = 0; i < CMainFrame::kCommonPageCount; ++i) frame->SetCommonPage(i, "", "");
  ASSERT_TRUE(frame->LoadCommonPages());
  frame->GetCommonPage(0, url, name);
  EXPECT_EQ(name, "Tom's & <Jerry>");
  EXPECT_EQ(url.rfind("page://", 0), 0u) << url;
  EXPECT_NE(url.find("Alpha.qop"), std::string::npos);
  // Saving what was read writes the same links again.
  ASSERT_TRUE(frame->SaveCommonPages());
  std::string again;
  frame->LoadCommonPages();
  frame->GetCommonPage(0, again, name);
  EXPECT_EQ(again, url);

  // The popup of control 6268 numbers the pages whose files exist; a deleted one is gone.
  fs::remove(win::NativePath(b));
  CXTPPopupBar* popup = CXTPPopupBar::CreatePopupBar(frame->GetCommandBars());
  CXTPControlPopup* owner = CXTPControlPopup::CreateControlPopup(xtpControlSplitButtonPopup);
  owner->SetID(6268);
  popup->SetControlPopup(owner);
  frame->SendMessage(WM_XTP_INITCOMMANDSPOPUP, 0, reinterpret_cast<LPARAM>(popup));
  std::vector<std::pair<int, std::string>> items;
  for (int i = 0; i < popup->GetControls()->GetCount(); ++i) {
    CXTPControl* item = popup->GetControls()->GetAt(i);
    items.push_back({item->GetID(), item->GetCaption()});
  }
  ASSERT_GE(items.size(), 3u);
  EXPECT_EQ(items[0], (std::pair<int, std::string>{5955, "(&1)Tom's & <Jerry>"}));
  EXPECT_EQ(items[1], (std::pair<int, std::string>{5962, "(&2)Gamma"}));
  EXPECT_EQ(items.back().first, 6000) << "the editor stays";
  frame->GetCommonPage(3, url, name);
  EXPECT_TRUE(url.empty()) << "the deleted page's entry is emptied";
  // Choosing one opens it.
  frame->SendMessage(WM_COMMAND, 5962, 0);
  EXPECT_NE(ActiveDoc(frame)->GetUrlPath().find("Gamma"), std::string::npos);
  delete popup;
  delete owner;
  EndApp(app);
}

TEST_F(PagesFrameTest, CommonPageFileSkipsBadIndexesAndStopsAtAnIncompleteEntry) {
  CPagesApp app;
  Start(app);
  CMainFrame* frame = Frame(0);
  const std::string file = CMainFrame::GetCommonPageFile();
  fs::create_directories(fs::path(win::NativePath(file)).parent_path());
  std::ofstream(win::NativePath(file))
      << "<?xml version='1.0' encoding='utf-8' ?>\n<COMMONUSEPAGE>\n"
      << "\t<PAGE Index='x' Url='page://a' Name='skipped: no index'/>\n"
      << "\t<PAGE Index='25' Url='page://b' Name='out of range'/>\n"
      << "\t<PAGE Index='2' Url='page://c' Name='taken'/>\n"
      << "\t<PAGE Index='4' Name='no address: reading stops'/>\n"
      << "\t<PAGE Index='6' Url='page://d' Name='after the stop'/>\n"
      << "</COMMONUSEPAGE>\n";
  ASSERT_TRUE(frame->LoadCommonPages());
  std::string url, name;
  for (int i = 0; i < CMainFrame::kCommonPageCount; ++i) {
    frame->GetCommonPage(i, url, name);
    if (i == 2) {
      EXPECT_EQ(url, "page://c");
      EXPECT_EQ(name, "taken");
    } else {
      EXPECT_TRUE(url.empty()) << i;
    }
  }
  EndApp(app);
}

// ---- Favourites ----

TEST_F(PagesFrameTest, FavouritesPopupListsLinkFilesAndOnlyFoldersThatHaveSome) {
  CPagesApp app;
  Start(app);
  CMainFrame* frame = Frame(0);
  const fs::path root = win::NativePath(GetUserFolders()->GetFavoriteFolder());
  fs::create_directories(root / "Stocks");
  fs::create_directories(root / "Empty");
  std::ofstream(root / "R&D.qol") << "<Link Version=\"100\"><Param Url=\"page://x\"/></Link>";
  std::ofstream(root / "Stocks" / "Tsmc.qol") << "<Link/>";
  std::ofstream(root / "notes.txt") << "not a link";

  CXTPPopupBar* popup = CXTPPopupBar::CreatePopupBar(frame->GetCommandBars());
  frame->BuildFavouritesMenu(popup->GetControls());
  CXTPControls* controls = popup->GetControls();
  ASSERT_EQ(controls->GetCount(), 2);
  auto* folder = dynamic_cast<CXTPControlPopup*>(controls->GetAt(0));
  ASSERT_NE(folder, nullptr) << "the sub-folder with a link file";
  EXPECT_EQ(folder->GetCaption(), "Stocks");
  ASSERT_EQ(folder->GetCommandBar()->GetControls()->GetCount(), 1);
  CXTPControl* inner = folder->GetCommandBar()->GetControls()->GetAt(0);
  EXPECT_EQ(inner->GetCaption(), "Tsmc");
  CXTPControl* link = controls->GetAt(1);
  EXPECT_EQ(link->GetCaption(), "R&&D") << "ampersands doubled";
  EXPECT_GE(link->GetID(), 20001);
  EXPECT_LE(link->GetID(), 24000);
  const CCommandKeyMap::CEntry* entry =
      frame->GetFavoriteKeyMap().Find(static_cast<UINT>(link->GetID()));
  ASSERT_NE(entry, nullptr);
  EXPECT_NE(entry->key.find("R&D.qol"), std::string::npos);
  delete popup;
  EndApp(app);
}

// The menu bar's favourites popup (the one that holds "save page as", 6430) is read once and
// again only after the frame's watcher saw the favourites folder change.
TEST_F(PagesFrameTest, FavouritesPopupIsReadAgainOnlyAfterTheFolderChanged) {
  constexpr int kSavePageAs = 6430;
  constexpr int kMarker = 9999;
  CPagesApp app;
  Start(app);
  CMainFrame* frame = Frame(0);
  const std::string folder = GetUserFolders()->GetFavoriteFolder();
  const fs::path root = win::NativePath(folder);
  fs::create_directories(root / "Stocks");
  std::ofstream(root / "First.qol") << "<Link/>";
  // A login starts the watcher again, now that the folder exists.
  QOV_NOTIFY_CMD login{};
  login.nCommand = 18;
  std::strcpy(login.szText, "2 demo");
  frame->SendMessage(1134, QOV_NOTIFY_COMMAND, reinterpret_cast<LPARAM>(&login));
  CFolderWatcher* watcher = frame->GetFavoriteWatcher();
  ASSERT_NE(watcher, nullptr);
  EXPECT_EQ(watcher->GetFolder(), folder);
  ASSERT_TRUE(watcher->IsRunning());
  ASSERT_TRUE(WaitUntil([&] { return watcher->IsIdle() != FALSE; }));

  CXTPPopupBar* popup = CXTPPopupBar::CreatePopupBar(frame->GetCommandBars());
  CXTPControls* controls = popup->GetControls();
  auto holds = [&](int id) { return controls->FindControl(id) != nullptr; };
  auto captions = [&] {
    std::vector<std::string> out;
    for (int i = 0; i < controls->GetCount(); ++i) out.push_back(controls->GetAt(i)->GetCaption());
    return out;
  };
  auto contains = [&](const std::string& caption) {
    const auto all = captions();
    return std::find(all.begin(), all.end(), caption) != all.end();
  };
  controls->Add(xtpControlButton, kSavePageAs);
  frame->SetFavouritesBuilt(FALSE);
  frame->SendMessage(WM_XTP_INITCOMMANDSPOPUP, 0, reinterpret_cast<LPARAM>(popup));
  EXPECT_TRUE(frame->IsFavouritesBuilt());
  EXPECT_TRUE(contains("First"));

  // Unchanged folder: opening the popup again keeps what it holds.
  if (!holds(kSavePageAs)) controls->Add(xtpControlButton, kSavePageAs);
  controls->Add(xtpControlButton, kMarker);
  frame->SendMessage(WM_XTP_INITCOMMANDSPOPUP, 0, reinterpret_cast<LPARAM>(popup));
  EXPECT_TRUE(holds(kMarker)) << "the popup was read again without a change";

  // A link file below a sub-folder: the watcher marks the favourites out of date.
  std::ofstream(root / "Stocks" / "Tsmc.qol") << "<Link/>";
  ASSERT_TRUE(WaitUntil([&] { return !frame->IsFavouritesBuilt(); }));
  frame->SendMessage(WM_XTP_INITCOMMANDSPOPUP, 0, reinterpret_cast<LPARAM>(popup));
  EXPECT_FALSE(holds(kMarker));
  EXPECT_TRUE(contains("Stocks")) << "the sub-folder with its new link";
  EXPECT_TRUE(contains("First"));
  EXPECT_TRUE(frame->IsFavouritesBuilt());
  delete popup;
  EndApp(app);
}

// ---- Settings notices and requests ----

TEST_F(PagesFrameTest, LogoutNoticeSavesTheLayoutAndAClosingRequestWaitsForModalDialogs) {
  CPagesApp app;
  Start(app);
  CMainFrame* frame = Frame(0);
  CUserRegConfig config;
  config.Open(frame->GetFrameIndex());
  config.SaveInt("Setting", "BarSaved", 0);
  frame->SetReportViewState(5);
  QOV_NOTIFY_CMD record{};
  record.nCommand = 18;
  std::strcpy(record.szText, "0 demo");
  frame->SendMessage(1134, QOV_NOTIFY_COMMAND, reinterpret_cast<LPARAM>(&record));
  EXPECT_EQ(config.LoadInt("Setting", "BarSaved", 0), 1) << "the layout is saved";
  EXPECT_EQ(frame->GetReportViewState(), 0);
  EXPECT_TRUE(::IsWindow(frame->GetSafeHwnd())) << "the frame stays open";

  // A close request while a frame is disabled by a modal dialog is refused with 63000.
  ASSERT_TRUE(GetFrameMgr()->OpenMainWindow(1, 0));
  CMainFrame* second = Frame(1);
  second->EnableWindow(FALSE);
  {
    win::CModalScript script;
    script.Push(IDOK);
    EXPECT_EQ(frame->SendMessage(1036, 0, 0), 1);
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].text, win::LoadStringText(63000));
  }
  EXPECT_TRUE(::IsWindow(frame->GetSafeHwnd()));
  second->EnableWindow(TRUE);
  EndApp(app);
}

// ---- Frame commands and small services ----

TEST_F(PagesFrameTest, SchemesPageTextsAndTheCurrentPageAnswerAndEscapeGoesBack) {
  CPagesApp app;
  Start(app);
  CMainFrame* frame = Frame(0);
  // Colour scheme 6401 + n: the frame's colour set, checked in its update.
  frame->SendMessage(WM_COMMAND, 6402, 0);
  EXPECT_EQ(frame->GetColorSet(), 1);
  EXPECT_EQ(frame->GetColorTable()->GetStyle(), 1);
  // The report colour sets 6287 + n reach the frame's report windows, which take them at
  // creation too.
  CReportColorWnd report;
  ASSERT_TRUE(report.CreateEx(0, nullptr, "report", WS_CHILD, CRect(0, 0, 100, 50), frame, 9705));
  EXPECT_EQ(report.GetColorTable()->GetStyle(), frame->GetMatchColorSet());
  frame->SendMessage(WM_COMMAND, 6287, 0);
  EXPECT_EQ(report.GetColorTable()->GetStyle(), 0);
  frame->SendMessage(WM_COMMAND, 6288, 0);
  EXPECT_EQ(frame->GetMatchColorSet(), 1);
  EXPECT_EQ(report.GetColorTable()->GetStyle(), 1);
  report.DestroyWindow();

  // Page texts are kept per page tab.
  frame->SetPageText("zoom", "2");
  frame->SetPageText(7, "seven");
  std::string value;
  EXPECT_TRUE(frame->GetPageText("zoom", value));
  EXPECT_EQ(value, "2");
  EXPECT_TRUE(frame->GetPageText(7, value));
  EXPECT_EQ(value, "seven");
  frame->SendMessage(WM_COMMAND, CStatusBar::kFirstPageCommand + 1, 0);
  EXPECT_FALSE(frame->GetPageText("zoom", value));
  EXPECT_EQ(value, "");

  // The report sign-in is held for the session only.
  frame->SetReportLogin("A123", "secret");
  std::string account, password;
  frame->GetReportLogin(account, password);
  EXPECT_EQ(account, "A123");
  EXPECT_EQ(password, "secret");

  // The current page's link for the quick-link slots.
  std::string link, title, error;
  EXPECT_TRUE(frame->GetActivePageLink(link, title, error));
  EXPECT_EQ(link, ActiveDoc(frame)->GetUrl().GetText());
  EXPECT_NE(link.find("Default"), std::string::npos);
  EXPECT_TRUE(error.empty());
  ASSERT_NE(frame->NewPageDocument("Blank", FALSE), nullptr);
  EXPECT_FALSE(frame->GetActivePageLink(link, title, error));
  EXPECT_EQ(error, win::LoadStringText(47446)) << "a new page has no file yet";
  {
    win::CModalScript script;
    script.Push(IDOK);
    EXPECT_EQ(frame->NewPageDocument("NoSuchLayout", FALSE), nullptr);
    EXPECT_EQ(script.Requests().size(), 1u);
  }

  // Escape with nothing else to close goes one page back.
  const std::string a = MakeUserPage(frame, "EscA");
  const std::string b = MakeUserPage(frame, "EscB");
  ASSERT_NE(frame->OpenDocument(a, 0), nullptr);
  ASSERT_NE(frame->OpenDocument(b, 0), nullptr);
  frame->SendMessage(WM_COMMAND, 6490, 0);
  ASSERT_TRUE(
      PumpUntil([&] { return ActiveDoc(frame)->GetUrlPath().find("EscA") != std::string::npos; }));
  EndApp(app);
}

// A window inside the frame that counts the colour and font notices it hears.
class CNoticeCounter : public CWnd {
 public:
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    if (message == 1540) ++m_nColors;
    if (message == 1545) ++m_nFonts;
    return CWnd::OnMessage(message, wParam, lParam, pResult);
  }
  int m_nColors = 0;
  int m_nFonts = 0;
};

TEST_F(PagesFrameTest, ColourAndFontNoticesReachTheFramesWindowsAndAnImportReloadsEveryGroup) {
  CPagesApp app;
  Start(app);
  CMainFrame* frame = Frame(0);
  CNoticeCounter counter;
  ASSERT_TRUE(counter.Create(nullptr, "", WS_CHILD, CRect(0, 0, 4, 4), frame, 4711));
  QOV_NOTIFY_CMD record{};
  record.nCommand = 25;
  frame->SendMessage(1134, QOV_NOTIFY_COMMAND, reinterpret_cast<LPARAM>(&record));
  EXPECT_EQ(counter.m_nColors, 1);
  record.nCommand = 24;
  frame->SendMessage(1134, QOV_NOTIFY_COMMAND, reinterpret_cast<LPARAM>(&record));
  EXPECT_EQ(counter.m_nFonts, 1);
  // Other notice types and other notices leave the windows alone.
  record.nCommand = 30;
  frame->SendMessage(1134, QOV_NOTIFY_COMMAND, reinterpret_cast<LPARAM>(&record));
  frame->SendMessage(1134, 0, 0);
  EXPECT_EQ(counter.m_nColors, 1);
  EXPECT_EQ(counter.m_nFonts, 1);

  // After an import every group reloads, down to the auto-play lists of the user's folder.
  const std::string folder = GetUserFolders()->GetDataFolder();
  fs::create_directories(win::NativePath(folder));
  std::ofstream(win::NativePath(folder + "\\AutoPlayList.xml"))
      << "<AutoPlayList><List Name='imported' ID='9'><Item Url='page://x' Time='5'/></List>"
         "</AutoPlayList>";
  GetAutoPlayListSet()->RemoveAll();
  ASSERT_TRUE(frame->ReloadAfterImport());
  EXPECT_EQ(GetAutoPlayListSet()->IndexOfID("9"), 0);
  EXPECT_EQ(counter.m_nColors, 2) << "the colour tables' second step";
  counter.DestroyWindow();
  EndApp(app);
}

}  // namespace
