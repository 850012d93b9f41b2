// The main frame on the program's start road: what a frame is made of, its title, the frame cap,
// closing one of two frames and the last one, the bar layout kept across a restart, and a
// picture of the whole frame checked for its structure.

#include <gtest/gtest.h>
#include <unistd.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

#include "../app/AppTestSupport.h"
#include "support/DataInitAnswer.h"
#include "QOVObj/AccountFile.h"
#include "QOVProxy/QOVProxy.h"
#include "qo/base/AppWnd.h"
#include "qo/app/FrameMgr.h"
#include "qo/app/QocMgr.h"
#include "qo/chart/KChartPaneWnd.h"
#include "qo/chart/TAChartWnd.h"
#include "qo/frame/MainFrame.h"
#include "qo/frame/QOBarsMgr.h"
#include "qo/document/ChildFrame.h"
#include "qo/document/qoDoc.h"
#include "qo/document/UserRegConfig.h"
#include "qo/frame/MonitorInfo.h"
#include "qo/quotelist/QuotePaneWnd.h"
#include "qo/bidask/BidAskPaneWnd.h"
#include "qo/pane/PageSplitWnd.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneFrame.h"
#include "qo/tick/TickPaneWnd.h"
#include "qo/trade/TradePane.h"
#include "qo/trade/TradePaneManager.h"
#include "qo/news/BarHosts.h"
#include "qo/session/LoginDlg.h"
#include "qo/session/MgrMv.h"
#include "qo/session/MgrQov.h"
#include "qo/news/NewsPopupWnd.h"
#include "qo/services/StatusBar.h"
#include "qo/services/StatusBarTabCtrl.h"
#include "qo/trade/CloseChoiceDlg.h"
#include "qo/tick/TickTSWnd.h"
#include "feed/Fields.h"
#include "qoStock/StockKey.h"
#include "qo/ta/TAObj.h"
#include "qo/trade/TradePaneManager.h"
#include "qoUI/QOHtmlCtrl.h"
#include "support/TestEnv.h"
#include "toolkit/CommandBars.h"
#include "toolkit/MenuBar.h"
#include "toolkit/ToolBar.h"
#include "qoTrade/DealMgr.h"
#include "win/ModalHook.h"
#include "win/Module.h"
#include "win/Path.h"
#include "win/Snapshot.h"

namespace {

// The program's own frame manager: it opens real main frames.
class CFrameApp : public CTraceApp {
 public:
  CFrameApp() { m_pFrameMgrClass = RUNTIME_CLASS(CFrameMgr); }
};

class MainFrameTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    WriteIni("[App]\nShowSplash=0\n");
  }

  // Starts the program up to its first main frame. The login dialog that the running program
  // then asks for is cancelled unless bLogin leaves it to the test's own script.
  void Start(CFrameApp& app, bool bLogin = false) {
    app.m_argv = {"qozRuvo"};
    ASSERT_TRUE(app.InitInstance());
    ASSERT_NE(GetFrameMgr(), nullptr);
    ASSERT_EQ(GetFrameMgr()->m_arrMainFrames.size(), 1u);
    if (!bLogin) {
      ASSERT_TRUE(CancelStartLogin());
    }
  }

  static CMainFrame* Frame(int i) { return GetFrameMgr()->GetMainFrame(i); }

  // A simulated trading day from the given moment, and the local account "demo" to log in with.
  void PrepareMarketAndAccount(const char* startTime) {
    std::filesystem::create_directories(m_install / "Config");
    std::ofstream(m_install / "Config" / "MVSim.ini")
        << "[Market]\nSeed=5\nDate=20261216\nStartTime=" << startTime << "\nSpeed=20\n";
    CQovAccountFile accounts;
    ASSERT_TRUE(accounts.Load());
    accounts.Remove("demo");
    ASSERT_TRUE(accounts.Add("demo", "s3cret!", CQovAccountFile::kMinIterations));
    ASSERT_TRUE(accounts.Save());
  }

  // The user's answers: the login dialog gets "demo" and OK (the dialog ends itself once the
  // service has logged in), message boxes Yes, anything else Cancel. Counts the login dialogs.
  static int AnswerAsTheUser(const win::ModalRequest& r, int* pDialogs) {
    if (IsDataInitRequest(r)) return LetDataInitEnd(r);
    if (r.kind == win::ModalKind::Dialog && r.resourceId == CLoginDlg::IDD) {
      if (pDialogs) ++*pDialogs;
      auto* dlg = static_cast<CDialog*>(CWnd::FromHandlePermanent(r.window));
      dlg->SetDlgItemText(CLoginDlg::kUserEdit, "demo");
      dlg->SetDlgItemText(CLoginDlg::kPasswordEdit, "s3cret!");
      dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      EXPECT_TRUE(PumpUntil([] { return GetMgrQov()->GetState() == 2; }, 20000));
      return IDOK;
    }
    return r.kind == win::ModalKind::MessageBox ? IDYES : IDCANCEL;
  }
};

TEST_F(MainFrameTest, StartOpensOneFrameWithItsBarsPageTabsAndServices) {
  CFrameApp app;
  Start(app);
  CMainFrame* frame = Frame(0);
  ASSERT_NE(frame, nullptr);
  EXPECT_EQ(frame->GetClassName(), kMainFrameClass);
  EXPECT_EQ(frame->GetFrameIndex(), 1);
  EXPECT_EQ(GetMainFrameIndex(frame), 1);
  EXPECT_EQ(GetMainFrameIndex(GetFrameMgr()), 0) << "not a main frame's window";
  EXPECT_TRUE(frame->IsWindowVisible());
  EXPECT_EQ(GetOwnerMainFrame(nullptr), frame);

  // Command bars: the menu bar and eleven toolbar slots, the hidden ones as the frame left them.
  CXTPCommandBars* bars = frame->GetCommandBars();
  ASSERT_NE(bars, nullptr);
  EXPECT_NE(bars->GetMenuBar(), nullptr);
  const UINT ids[] = {6993, 6994, 6995, 6997, 6998, 7000, 6992, 6999, 7009, 7001, 7010};
  for (int slot = 0; slot < 11; ++slot) {
    CXTPToolBar* bar = frame->GetToolBarSlot(slot);
    if (slot == 3 || slot == 4) {
      EXPECT_EQ(bar, nullptr) << "a user toolbar without buttons is not made";
      continue;
    }
    ASSERT_NE(bar, nullptr) << slot;
    EXPECT_EQ(bar->GetBarID(), ids[slot]);
  }
  EXPECT_FALSE(frame->GetToolBarSlot(5)->IsVisible()) << "the floating symbol box starts hidden";
  EXPECT_FALSE(frame->GetToolBarSlot(10)->IsVisible()) << "the HTML toolbar starts hidden";
  EXPECT_TRUE(frame->GetToolBarSlot(8)->IsVisible()) << "the easy toolbar is shown";

  // The status bar's page tabs: pages 1 to 3 and the single page 4.
  CStatusBar* status = frame->GetStatusBar();
  ASSERT_NE(status, nullptr);
  EXPECT_EQ(status->GetDlgCtrlID(), static_cast<int>(CMainFrame::kStatusBarId));
  CStatusBarTabCtrl* tabs = status->GetTabCtrl();
  ASSERT_NE(tabs, nullptr);
  ASSERT_EQ(tabs->GetItemCount(), 4);
  const int tabIds[] = {0, 1, 2, 4};
  const int tabTypes[] = {1, 1, 1, 3};
  for (int i = 0; i < 4; ++i) {
    EXPECT_EQ(tabs->GetIdAt(i), tabIds[i]);
    EXPECT_EQ(tabs->GetTypeAt(i), tabTypes[i]);
  }
  EXPECT_EQ(status->GetCurTabId(), 0);
  EXPECT_EQ(status->GetTabType(4), 3);
  EXPECT_EQ(status->GetTabType(9), 0);
  EXPECT_EQ(tabs->GetItem(1)->GetCaption(), " " + win::LoadStringText(37373) + " 2 ");

  // Dialog bars made and hidden; the HTML controls of tabs 0 to 2 and the hidden one.
  EXPECT_NE(frame->GetNewsPopupBar(), nullptr);
  EXPECT_FALSE(frame->GetNewsPopupBar()->IsBarVisible());
  ASSERT_NE(frame->GetNewsBarHost(), nullptr);
  EXPECT_EQ(frame->GetNewsBarHost()->GetDlgCtrlID(), 59431);
  EXPECT_FALSE(frame->GetNewsBarHost()->IsBarVisible());
  ASSERT_NE(frame->GetExtraBar(), nullptr);
  ASSERT_NE(frame->GetHiddenHtmlCtrl(), nullptr);
  EXPECT_EQ(frame->GetHiddenHtmlCtrl()->GetDlgCtrlID(),
            static_cast<int>(CMainFrame::kHiddenHtmlId));
  EXPECT_FALSE(frame->GetHiddenHtmlCtrl()->IsWindowVisible());
  EXPECT_EQ(frame->GetActivePageID(), 0) << "the first page tab is current";
  EXPECT_NE(frame->GetTabHtmlCtrl(), nullptr);
  frame->SetActivePageID(4);
  EXPECT_EQ(frame->GetTabHtmlCtrl(), nullptr) << "only page tabs 0 to 2 have one";
  frame->SetActivePageID(0);
  EXPECT_NE(frame->GetDockingPaneManager(), nullptr);
  EXPECT_NE(frame->GetColorTable(), nullptr);
  EXPECT_NE(frame->GetToolMgr(), nullptr);
  EXPECT_EQ(frame->GetSalesMenuVersion(), 2);

  // Title: several page windows, so the current tab's number follows; not logged in.
  std::string title;
  frame->GetWindowText(title);
  // Then the trading model's states: no trading service, nothing pushed.
  const auto state = [](UINT word, UINT text) {
    return " [" + win::LoadStringText(word) + " : " + win::LoadStringText(text) + "]";
  };
  EXPECT_EQ(title, "qozRuvo [" + win::LoadStringText(59401) + " " + app.GetVersionText() + "][" +
                       win::LoadStringText(60110) + "][1]" + state(47393, 38991) +
                       state(37173, 38991));
  DealMgr()->SetPushState(1);
  frame->OnUpdateFrameTitle(TRUE);
  frame->GetWindowText(title);
  EXPECT_TRUE(title.ends_with(state(47393, 38991) + state(37173, 38993))) << title;
  DealMgr()->SetPushState(0);
  GetQocMgr()->SetExtraTitle("Demo");
  frame->OnUpdateFrameTitle(TRUE);
  frame->GetWindowText(title);
  EXPECT_EQ(title.substr(title.size() - 7), " [Demo]");
  GetQocMgr()->SetExtraTitle("");
  EndApp(app);
}

TEST_F(MainFrameTest, SecondFrameTakesTheNextNumberAndTheCapRefusesMore) {
  CFrameApp app;
  Start(app);
  CFrameMgr* mgr = GetFrameMgr();
  ASSERT_TRUE(mgr->OpenMainWindow(1, 0));
  ASSERT_EQ(mgr->m_arrMainFrames.size(), 2u);
  EXPECT_EQ(Frame(1)->GetFrameIndex(), 2);
  EXPECT_EQ(mgr->GetFreeFrameNumber(), 3);

  // One monitor and no extra frames: two frames at most.
  const int monitors = GetMonitorInfo()->GetCount();
  for (int i = 2; i < 2 * std::max(1, monitors); ++i) ASSERT_TRUE(mgr->OpenMainWindow(1, 0));
  win::CModalScript script;
  script.Push(IDOK);
  EXPECT_FALSE(mgr->OpenMainWindow(1, 0));
  ASSERT_EQ(script.Requests().size(), 1u);
  EXPECT_NE(script.Requests()[0].text.find("2"), std::string::npos);
  EXPECT_EQ(mgr->m_arrMainFrames.size(), static_cast<size_t>(2 * std::max(1, monitors)));
  EndApp(app);
}

TEST_F(MainFrameTest, ClosingOneOfTwoFramesAsksAndKeepsTheProgram) {
  CFrameApp app;
  Start(app);
  CFrameMgr* mgr = GetFrameMgr();
  ASSERT_TRUE(mgr->OpenMainWindow(1, 0));
  CMainFrame* second = Frame(1);
  const HWND hSecond = second->GetSafeHwnd();

  {
    // Cancel leaves both frames as they were.
    win::CModalScript script;
    script.Push(IDCANCEL);
    second->SendMessage(WM_CLOSE);
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].resourceId, CCloseChoiceDlg::IDD);
    EXPECT_TRUE(::IsWindow(hSecond));
    EXPECT_FALSE(second->IsClosingFrame());
  }
  {
    // "Close this window": only the second frame goes.
    win::CModalScript script;
    script.Push(IDOK);
    second->SendMessage(WM_CLOSE);
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(hSecond); }));
    PumpPosted();
    ASSERT_EQ(mgr->m_arrMainFrames.size(), 1u);
    EXPECT_EQ(mgr->GetFreeFrameNumber(), 2);
    EXPECT_FALSE(mgr->IsExiting());
  }
  {
    // The only frame asks before the program ends; No keeps everything.
    win::CModalScript script;
    script.Push(IDNO);
    Frame(0)->SendMessage(WM_CLOSE);
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].kind, win::ModalKind::MessageBox);
    EXPECT_EQ(mgr->m_arrMainFrames.size(), 1u);
    EXPECT_FALSE(mgr->IsExiting());
  }
  EndApp(app);
}

TEST_F(MainFrameTest, FramesShownAgainCancelACloseQuestionAskedInMiniMode) {
  CFrameApp app;
  Start(app);
  CFrameMgr* mgr = GetFrameMgr();
  ASSERT_TRUE(mgr->OpenMainWindow(1, 0));
  CMainFrame* second = Frame(1);
  const HWND hSecond = second->GetSafeHwnd();
  // Off line the mode is only remembered: the frames stay as they are.
  mgr->SetMiniMode(CFrameMgr::kModeMini);
  ASSERT_EQ(mgr->GetFrameMode(), CFrameMgr::kModeMini);
  {
    // The frame manager shows the frames while the question runs; the user's later "close this
    // window" comes too late.
    win::CModalScript script([&](const win::ModalRequest& request) {
      if (request.kind == win::ModalKind::Dialog) second->SetPageActivity(TRUE);
      return IDOK;
    });
    second->SendMessage(WM_CLOSE);
    ASSERT_EQ(script.Requests().size(), 1u);
    EXPECT_EQ(script.Requests()[0].resourceId, CCloseChoiceDlg::IDD);
    PumpPosted();
    EXPECT_TRUE(::IsWindow(hSecond));
    EXPECT_FALSE(second->IsClosingFrame());
    EXPECT_EQ(mgr->m_arrMainFrames.size(), 2u);
  }
  mgr->SetMiniMode(CFrameMgr::kModeNormal);
  {
    // In the normal mode showing the frames leaves the question to the user.
    win::CModalScript script([&](const win::ModalRequest& request) {
      if (request.kind == win::ModalKind::Dialog) second->SetPageActivity(TRUE);
      return IDOK;
    });
    second->SendMessage(WM_CLOSE);
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(hSecond); }));
    PumpPosted();
    EXPECT_EQ(mgr->m_arrMainFrames.size(), 1u);
  }
  EndApp(app);
}

TEST_F(MainFrameTest, ChoosingToExitClosesEveryFrameAndEndsTheProgram) {
  CFrameApp app;
  Start(app);
  CFrameMgr* mgr = GetFrameMgr();
  ASSERT_TRUE(mgr->OpenMainWindow(1, 0));
  std::vector<HWND> frames = {Frame(0)->GetSafeHwnd(), Frame(1)->GetSafeHwnd()};

  win::CModalScript script([](const win::ModalRequest& request) {
    // The close dialog: choose to end the program.
    if (request.kind == win::ModalKind::Dialog) {
      const HWND exit = ::GetDlgItem(request.window, CCloseChoiceDlg::kExitProgramRadio);
      ::SendMessage(request.window, WM_COMMAND,
                    MAKEWPARAM(CCloseChoiceDlg::kExitProgramRadio, BN_CLICKED),
                    reinterpret_cast<LPARAM>(exit));
    }
    return IDOK;
  });
  Frame(1)->SendMessage(WM_CLOSE);
  ASSERT_TRUE(PumpUntil([&] { return !::IsWindow(frames[0]) && !::IsWindow(frames[1]); }));
  EXPECT_EQ(script.Requests().size(), 1u) << "the frames closed without asking again";
  // The last frame gone and no other application running: the frame manager closes too.
  ASSERT_TRUE(PumpUntil([] { return GetFrameMgr() == nullptr; }));
  app.ExitInstance();
}

TEST_F(MainFrameTest, BarLayoutComesBackWhenTheFrameOpensAgain) {
  // The quote engine binds once per process, so the restart is the frame's: frame 2 closes with
  // its layout saved to the registry, and the next frame 2 reads it back.
  CFrameApp app;
  Start(app);
  CFrameMgr* mgr = GetFrameMgr();
  ASSERT_TRUE(mgr->OpenMainWindow(1, 0));
  CMainFrame* frame = Frame(1);
  ASSERT_EQ(frame->GetFrameIndex(), 2);
  frame->GetToolBarSlot(1)->SetVisible(TRUE);
  frame->GetToolBarSlot(8)->SetVisible(FALSE);
  frame->RecalcLayout();
  {
    win::CModalScript script;
    script.Push(IDOK);  // close this window only
    const HWND hFrame = frame->GetSafeHwnd();
    frame->SendMessage(WM_CLOSE);
    EXPECT_TRUE(PumpUntil([&] { return !::IsWindow(hFrame); }));
    PumpPosted();
  }
  ASSERT_EQ(mgr->m_arrMainFrames.size(), 1u);
  ASSERT_TRUE(mgr->OpenMainWindow(1, 0));
  frame = Frame(1);
  ASSERT_EQ(frame->GetFrameIndex(), 2);
  EXPECT_TRUE(frame->GetToolBarSlot(1)->IsVisible());
  EXPECT_FALSE(frame->GetToolBarSlot(8)->IsVisible());
  EXPECT_FALSE(frame->GetToolBarSlot(7)->IsVisible());
  // Frame 1 never saved a layout: it keeps the default one, the application toolbar alone.
  EXPECT_FALSE(Frame(0)->GetToolBarSlot(1)->IsVisible());
  EXPECT_TRUE(Frame(0)->GetToolBarSlot(8)->IsVisible());
  EXPECT_FALSE(Frame(0)->GetCommandBars()->GetMenuBar()->IsVisible());
  EndApp(app);
}

// A frame opens with the bottom news bar as its settings left it; the match-report bar starts
// hidden whatever its setting.
TEST_F(MainFrameTest, FirstShowTakesTheBottomNewsBarFromTheSettings) {
  CFrameApp app;
  Start(app);
  {
    CUserRegConfig config;
    config.Open(2);
    config.SaveInt("Setting", "ShowBottomNewsBar", 1);
    config.SaveInt("Setting", "ShowMatchReporBar", 1);
  }
  ASSERT_TRUE(GetFrameMgr()->OpenMainWindow(1, 0));
  CMainFrame* frame = Frame(1);
  ASSERT_EQ(frame->GetFrameIndex(), 2);
  ASSERT_NE(frame->GetNewsBarHost(), nullptr);
  EXPECT_TRUE(frame->IsBottomNewsBarShown());
  EXPECT_TRUE(frame->GetNewsBarHost()->IsBarVisible());
  ASSERT_NE(frame->GetMatchReportBarHost(), nullptr);
  EXPECT_FALSE(frame->GetMatchReportBarHost()->IsBarVisible());
  // Frame 1 has no such setting.
  EXPECT_FALSE(Frame(0)->GetNewsBarHost()->IsBarVisible());
  EndApp(app);
}

TEST_F(MainFrameTest, PictureShowsBarsOnTopStatusBarBelowAndTheClientBetween) {
  CFrameApp app;
  Start(app);
  CMainFrame* frame = Frame(0);
  frame->ShowWindow(SW_RESTORE);
  frame->MoveWindow(0, 0, 1024, 700);
  // The user shows the menu bar and a toolbar (the default layout has the easy toolbar alone).
  frame->GetCommandBars()->GetMenuBar()->SetVisible(TRUE);
  frame->GetToolBarSlot(0)->SetVisible(TRUE);
  frame->RecalcLayout();
  PumpPosted();

  CRect client;
  frame->GetClientRect(&client);
  CRect statusRect;
  frame->GetStatusBar()->GetWindowRect(&statusRect);
  frame->ScreenToClient(&statusRect);
  CRect menuRect;
  frame->GetCommandBars()->GetMenuBar()->GetWindowRect(&menuRect);
  frame->ScreenToClient(&menuRect);
  CRect mdiRect;
  ::GetWindowRect(frame->m_hWndMDIClient, &mdiRect);
  frame->ScreenToClient(&mdiRect);

  // Structure: the menu bar in the first row, toolbars below it, the MDI client after them, the
  // status bar along the bottom with its page tabs at its left end.
  EXPECT_EQ(menuRect.top, 0);
  EXPECT_EQ(menuRect.left, 0);
  EXPECT_EQ(statusRect.bottom, client.bottom);
  EXPECT_GE(statusRect.Height(), 22);
  EXPECT_GT(mdiRect.top, menuRect.bottom) << "toolbars stand between menu and client";
  EXPECT_EQ(mdiRect.Width(), client.Width());
  // A first start docks the trade pane between the client and the status bar; closed, it gives
  // the client its height back.
  CTradePaneManager* panes = frame->GetDockingPaneManager();
  ASSERT_NE(panes, nullptr);
  CTradePane* tradePane = panes->FindTradePane(6600);
  ASSERT_NE(tradePane, nullptr);
  ASSERT_NE(tradePane->GetChild(), nullptr);
  CRect paneRect;
  tradePane->GetChild()->GetWindowRect(&paneRect);
  frame->ScreenToClient(&paneRect);
  EXPECT_LE(mdiRect.bottom, paneRect.top);
  EXPECT_LE(paneRect.bottom, statusRect.top);
  EXPECT_GT(paneRect.Height(), 0);
  panes->ClosePane(tradePane);
  frame->RecalcLayout();
  PumpPosted();
  ::GetWindowRect(frame->m_hWndMDIClient, &mdiRect);
  frame->ScreenToClient(&mdiRect);
  EXPECT_EQ(mdiRect.bottom, statusRect.top);
  EXPECT_EQ(mdiRect.Width(), client.Width());
  CRect tabsRect;
  frame->GetStatusBar()->GetTabCtrl()->GetWindowRect(&tabsRect);
  frame->ScreenToClient(&tabsRect);
  EXPECT_TRUE(statusRect.PtInRect(tabsRect.TopLeft()));
  EXPECT_LT(tabsRect.left, statusRect.left + 10);

  // The picture: the bars draw something (not one flat colour), and what it shows matches the
  // windows' places.
  win::CSurface picture = win::SnapshotWindow(frame);
  ASSERT_EQ(picture.Width(), client.Width());
  ASSERT_EQ(picture.Height(), client.Height());
  auto distinctColours = [&](const CRect& rc) {
    std::vector<COLORREF> seen;
    for (int y = rc.top; y < rc.bottom; y += 2)
      for (int x = rc.left; x < rc.right; x += 3) {
        const COLORREF c = picture.GetPixel(x, y);
        if (std::find(seen.begin(), seen.end(), c) == seen.end()) seen.push_back(c);
      }
    return seen.size();
  };
  EXPECT_GT(distinctColours(menuRect), 1u) << "menu captions are drawn";
  EXPECT_GT(distinctColours(tabsRect), 1u) << "page tabs are drawn";
  const std::filesystem::path png = QoTestScratch() / "mainframe.png";
  EXPECT_TRUE(win::SaveSurfacePng(picture, png.string()));
  EXPECT_TRUE(std::filesystem::exists(png));
  EndApp(app);
}

TEST_F(MainFrameTest, UserLogsInOverTheFrameAndClosingTheLastFrameLogsOutAndEnds) {
  // The market opens on a Wednesday morning; a local account to log in with.
  PrepareMarketAndAccount("090000");
  // The login dialog comes up once the program runs; the user types and presses OK. The
  // question of the last frame's close is answered Yes.
  int dialogs = 0;
  win::CModalScript script(
      [&](const win::ModalRequest& r) { return AnswerAsTheUser(r, &dialogs); });
  CFrameApp app;
  Start(app, true);
  ASSERT_TRUE(PumpUntil([] { return GetMgrQov()->GetState() == 2; }, 20000));
  EXPECT_EQ(dialogs, 1);
  ASSERT_TRUE(PumpUntil([] { return GetMgrMv()->GetState() == CMgrMv::kConnected; }, 10000))
      << "the quote engine connects to the simulated market";
  CMainFrame* frame = Frame(0);
  frame->OnUpdateFrameTitle(TRUE);
  std::string title;
  frame->GetWindowText(title);
  EXPECT_NE(title.find("][demo]"), std::string::npos) << title;

  frame->SendMessage(WM_CLOSE);
  ASSERT_TRUE(PumpUntil([] { return GetFrameMgr() == nullptr; }, 10000));
  EXPECT_FALSE(QOVIsLogin()) << "closing the program logs out";
  EXPECT_EQ(GetMgrQov()->GetState(), 0);
  app.ExitInstance();
  EXPECT_TRUE(script.Errors().empty());
}

TEST_F(MainFrameTest, DefaultPageShowsTradesAndBidAskStatisticsLive) {
  // A trading morning played at a minute in three seconds (the session outlasts a slow test);
  // the user logs in.
  PrepareMarketAndAccount("091000");
  win::CModalScript script([](const win::ModalRequest& r) { return AnswerAsTheUser(r, nullptr); });
  CFrameApp app;
  Start(app, true);
  ASSERT_TRUE(PumpUntil([] { return GetMgrQov()->GetState() == 2; }, 20000));
  ASSERT_TRUE(PumpUntil([] { return GetMgrMv()->GetState() == CMgrMv::kConnected; }, 10000));

  // The default page's first area shows the watch list, its second the tick pane with its
  // time-and-sales list, its third the bid/ask tab.
  auto* view = DYNAMIC_DOWNCAST(CPageViewWnd, Frame(0)->GetActiveViewWnd());
  ASSERT_NE(view, nullptr);
  auto* watch = DYNAMIC_DOWNCAST(CPaneFrame, view->GetPageSplitWnd()->GetPaneWnd(0));
  auto* single = DYNAMIC_DOWNCAST(CPaneFrame, view->GetPageSplitWnd()->GetPaneWnd(1));
  auto* market = DYNAMIC_DOWNCAST(CPaneFrame, view->GetPageSplitWnd()->GetPaneWnd(2));
  ASSERT_NE(watch, nullptr);
  ASSERT_NE(single, nullptr);
  ASSERT_NE(market, nullptr);
  EXPECT_EQ(watch->GetPaneCount(), 1);
  auto* tickPane = DYNAMIC_DOWNCAST(CTickPaneWnd, single->GetPane());
  auto* baPane = DYNAMIC_DOWNCAST(CBidAskPaneWnd, market->GetPane());
  ASSERT_NE(tickPane, nullptr);
  ASSERT_NE(baPane, nullptr);

  // The tick pane's trades arrive oldest first and the list follows the newest one; the
  // market's order-book rows grow by the minute.
  auto* ts = DYNAMIC_DOWNCAST(CTickTSWnd, tickPane->GetChild(2));
  ASSERT_NE(ts, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return ts->GetSafeHwnd() && ts->GetRowCount() >= 5; }, 20000))
      << "trades reach the time-and-sales list";
  const int shown = ts->GetRowCount();
  ASSERT_TRUE(PumpUntil([&] { return ts->GetRowCount() > shown; }, 20000))
      << "new trades extend the list";
  for (int row = 1; row < ts->GetRowCount(); ++row)
    EXPECT_LE(ts->GetTickValue(ts->GetRows()[row - 1], 47),
              ts->GetTickValue(ts->GetRows()[row], 47))
        << row;
  if (ts->NeedsScrollBar()) {
    const SCROLLINFO& si = ts->GetScrollState();
    EXPECT_EQ(si.nPos + static_cast<int>(si.nPage) - 1, si.nMax) << "the newest trade in view";
  }
  ASSERT_TRUE(PumpUntil([&] { return baPane->GetRowCount() >= 2; }, 20000))
      << "order-book statistics reach the bid/ask pane";
  const int rows = baPane->GetRowCount();
  for (int row = 1; row < rows; ++row)
    EXPECT_GT(baPane->GetCellValue(row, 0), baPane->GetCellValue(row - 1, 0)) << row;
  ASSERT_TRUE(PumpUntil([&] { return baPane->GetRowCount() > rows; }, 20000))
      << "a new minute adds a row";

  // The watch list's rows are the list's symbols, and the last price of the first one moves
  // with the market.
  auto* quotes = DYNAMIC_DOWNCAST(CQuotePaneWnd, watch->GetPane());
  ASSERT_NE(quotes, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return quotes->GetRowCount() > 0; }, 10000));
  const std::string first = quotes->GetRows().front().symbolText;
  auto lastPrice = [&] {
    CStockKey* key = quotes->FindPoolKey(first);
    return key ? key->GetField(FIELD_LAST_PRICE) : FIELD_NO_VALUE;
  };
  ASSERT_TRUE(PumpUntil([&] { return lastPrice() != FIELD_NO_VALUE; }, 10000)) << first;
  const int price = lastPrice();
  EXPECT_TRUE(PumpUntil([&] { return lastPrice() != price; }, 20000)) << first << " trades on";

  Frame(0)->SendMessage(WM_CLOSE);
  ASSERT_TRUE(PumpUntil([] { return GetFrameMgr() == nullptr; }, 10000));
  app.ExitInstance();
  EXPECT_TRUE(script.Errors().empty());
}

TEST_F(MainFrameTest, DefaultPageKLineTabChartsASymbolWithItsBars) {
  PrepareMarketAndAccount("091000");
  win::CModalScript script([](const win::ModalRequest& r) { return AnswerAsTheUser(r, nullptr); });
  CFrameApp app;
  Start(app, true);
  ASSERT_TRUE(PumpUntil([] { return GetMgrQov()->GetState() == 2; }, 20000));
  ASSERT_TRUE(PumpUntil([] { return GetMgrMv()->GetState() == CMgrMv::kConnected; }, 10000));

  // The third area's first tab is the K-line pane.
  auto* view = DYNAMIC_DOWNCAST(CPageViewWnd, Frame(0)->GetActiveViewWnd());
  ASSERT_NE(view, nullptr);
  auto* market = DYNAMIC_DOWNCAST(CPaneFrame, view->GetPageSplitWnd()->GetPaneWnd(2));
  ASSERT_NE(market, nullptr);
  market->SelectTab(0);
  market->ShowTab(0, 0);
  auto* kline = DYNAMIC_DOWNCAST(CKChartPaneWnd, market->GetPane());
  ASSERT_NE(kline, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return kline->IsUpdatePending(); }, 10000));
  auto* chart = dynamic_cast<CTAChartWnd*>(kline->GetChartWnd());
  ASSERT_NE(chart, nullptr) << "the default chart type makes the analysis chart";
  EXPECT_TRUE(chart->IsWindowVisible());
  // A symbol is charted (the settings' or the watch list's first) and its bars are loaded.
  std::string symbol;
  ASSERT_TRUE(PumpUntil([&] { return kline->GetSymbolText(&symbol) != 0; }, 10000));
  EXPECT_FALSE(symbol.empty());
  ASSERT_TRUE(PumpUntil([&] { return chart->GetTAObj()->GetBarCount() > 0; }, 20000)) << symbol;
  ASSERT_NE(kline->GetQuoteBars(), nullptr);
  EXPECT_GT(kline->GetQuoteBars()[2].nDate, 0) << "the quote bars end with the current period";
  CRect client, rc;
  kline->GetClientRect(&client);
  chart->GetWindowRect(&rc);
  kline->ScreenToClient(&rc);
  EXPECT_EQ(rc.bottom, client.bottom - 16) << "the scroll strip lies under the chart";

  Frame(0)->SendMessage(WM_CLOSE);
  ASSERT_TRUE(PumpUntil([] { return GetFrameMgr() == nullptr; }, 10000));
  app.ExitInstance();
  EXPECT_TRUE(script.Errors().empty());
}

TEST_F(MainFrameTest, FrameShowsTheDefaultPageAndTabsSwitchPages) {
  CFrameApp app;
  Start(app);
  CMainFrame* frame = Frame(0);
  // One page window per page tab and the trade page; tab 0 is current with the default page.
  for (int tab : {0, 1, 2, 4}) EXPECT_NE(frame->FindPageWnd(tab), nullptr) << tab;
  EXPECT_EQ(frame->FindPageWnd(3), nullptr);
  ASSERT_EQ(frame->GetActivePageID(), 0);
  auto* doc = DYNAMIC_DOWNCAST(CqoDoc, frame->GetActiveDocument());
  ASSERT_NE(doc, nullptr);
  EXPECT_EQ(doc->GetUrlPath(), "[QOZ.RCFILE]\\Default");
  // Its page view holds the page's areas, each with its (unassigned) pane frame.
  auto* view = DYNAMIC_DOWNCAST(CPageViewWnd, frame->GetActiveViewWnd());
  ASSERT_NE(view, nullptr);
  ASSERT_NE(view->GetPageSplitWnd(), nullptr);
  EXPECT_EQ(view->GetPageSplitWnd()->GetPaneCount(), 3);
  for (int i = 0; i < 3; ++i) EXPECT_NE(view->GetPageSplitWnd()->GetPaneWnd(i), nullptr) << i;

  // The status bar's tab 2 switches the frame to page tab 2, which opens its page once.
  CStatusBarTabCtrl* tabs = frame->GetStatusBar()->GetTabCtrl();
  tabs->SetCurSel(2);
  EXPECT_EQ(frame->GetActivePageID(), 2);
  EXPECT_EQ(frame->GetPrevPageID(), 0);
  auto* doc2 = DYNAMIC_DOWNCAST(CqoDoc, frame->GetActiveDocument());
  ASSERT_NE(doc2, nullptr);
  EXPECT_NE(doc2, doc);
  EXPECT_EQ(doc2->GetUrlPath(), "[QOZ.RCFILE]\\Default");
  // And back: tab 0 keeps its document.
  frame->SendMessage(WM_COMMAND, CStatusBar::kFirstPageCommand + 0, 0);
  EXPECT_EQ(frame->GetActivePageID(), 0);
  EXPECT_EQ(frame->GetActiveDocument(), doc);
  EXPECT_EQ(frame->GetStatusBar()->GetCurTabId(), 0);
  EndApp(app);
}

// The bars' context menu opens over the ordinary page tabs (the toolkit's list of bars while the
// resource library has no menu of its own), not at all over the page tab of type 3, and with the
// library's menus as menu 10 with or without the settings commands by the product mode.
TEST_F(MainFrameTest, TheBarsContextMenuFollowsThePageTabAndTheProductMode) {
  CFrameApp app;
  Start(app);
  CMainFrame* frame = Frame(0);
  ASSERT_NE(frame, nullptr);
  auto* bars = dynamic_cast<CQOBarsMgr*>(frame->GetCommandBars());
  ASSERT_NE(bars, nullptr);
  CXTPToolBar* bar = frame->GetToolBarSlot(8);
  ASSERT_NE(bar, nullptr);
  ASSERT_EQ(frame->GetStatusBar()->GetTabType(0), 1);
  ASSERT_EQ(frame->GetStatusBar()->GetTabType(4), 3);
  win::CModalScript script([](const win::ModalRequest&) { return 0; });
  bars->ContextMenu(bar, CPoint(40, 40));
  ASSERT_EQ(script.Requests().size(), 1u) << "page tab 0 has the menu";
  EXPECT_EQ(script.Requests()[0].owner, frame->GetSafeHwnd());
  frame->SetActivePageID(4);
  bars->ContextMenu(bar, CPoint(40, 40));
  EXPECT_EQ(script.Requests().size(), 1u) << "nothing over page tab 4";
  frame->SetActivePageID(0);

  // With a resource library that has the menus: menu 10 (the program keeps no settings per
  // account), its first popup, without the settings commands 6262 and 6263 unless the product
  // mode allows feature 14 (mode 0 refuses it, mode 1 allows it).
  const std::string name = "qoBarMenuRes" + std::to_string(::getpid());
  const std::filesystem::path folder = std::filesystem::path(win::GetModuleFolder()) / name;
  std::filesystem::create_directories(folder);
  std::ofstream(folder / "strings.txt") << "";
  std::ofstream(folder / "menus.txt")
      << "MENU\t10\nPOPUP\tBars\nITEM\t5001\tLock\nITEM\t6262\tSave\nITEM\t6263\tLoad\n"
         "ITEM\t5002\tReset\nEND\nEND\n"
         "MENU\t21\nPOPUP\tAccount\nITEM\t5003\tPer account\nEND\nEND\n";
  HMODULE library = LoadLibrary((name + ".dll").c_str());
  ASSERT_NE(library, nullptr);
  HINSTANCE resources = AfxGetResourceHandle();
  AfxSetResourceHandle(library);
  struct Case {
    int mode;
    std::vector<UINT> ids;
  } cases[] = {{0, {5001, 5002}}, {1, {5001, 6262, 6263, 5002}}};
  const int mode = app.GetProductMode();
  for (const Case& c : cases) {
    SCOPED_TRACE(c.mode);
    app.SetProductMode(c.mode);
    const size_t before = script.Requests().size();
    bars->ContextMenu(bar, CPoint(40, 40));
    ASSERT_EQ(script.Requests().size(), before + 1);
    std::vector<UINT> ids;
    for (const auto& item : script.Requests().back().items) ids.push_back(item.id);
    EXPECT_EQ(ids, c.ids);
    EXPECT_EQ(script.Requests().back().owner, frame->GetSafeHwnd());
  }
  app.SetProductMode(mode);
  AfxSetResourceHandle(resources);
  FreeLibrary(library);
  std::error_code ec;
  std::filesystem::remove_all(folder, ec);
  EndApp(app);
}

TEST(MainFrameSettings, ShowFutureFinReadsTheTextBetweenTheTags) {
  struct Case {
    const char* text;
    bool taken;
    BYTE flag;
  };
  const Case cases[] = {{"<v>1</v>", true, 1},   {"<v> 1 </v>", true, 1},  {"<v>0</v>", true, 0},
                        {"<v>yes</v>", true, 0}, {"<v>  </v>", false, 9},  {"1", true, 1},
                        {"", false, 9},          {"<a><b>1</b>", false, 9}};
  for (const Case& c : cases) {
    BYTE flag = 9;
    EXPECT_EQ(CMainFrame::ParseShowFutureFin(c.text, &flag) != FALSE, c.taken) << c.text;
    EXPECT_EQ(flag, c.flag) << c.text;
  }
}

}  // namespace
