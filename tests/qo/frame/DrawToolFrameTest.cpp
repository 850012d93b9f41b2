// A drawing tool chosen in the main frame: the trend-line command, a line dragged on the K-line
// chart of the default page, kept in the page's pane record and read back from the page file.

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <memory>
#include <string>

#include "../app/AppTestSupport.h"
#include "support/DataInitAnswer.h"
#include "QOVObj/AccountFile.h"
#include "qo/app/FrameMgr.h"
#include "qo/chart/KChartModeData.h"
#include "qo/chart/KChartPaneWnd.h"
#include "qo/chart/KChartStyleStore.h"
#include "qo/chart/TAChartWnd.h"
#include "qo/chart/ToolMgr.h"
#include "qo/frame/MainFrame.h"
#include "qo/marketdata/StockList.h"
#include "qo/pane/PageSet.h"
#include "qo/pane/PageSplitWnd.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneFrame.h"
#include "qo/pane/PaneRecord.h"
#include "qo/session/LoginDlg.h"
#include "qo/session/MgrMv.h"
#include "qo/session/MgrQov.h"
#include "qo/ta/TAObj.h"
#include "support/AttrElement.h"
#include "win/ModalHook.h"

namespace {

class CDrawFrameApp : public CTraceApp {
 public:
  CDrawFrameApp() { m_pFrameMgrClass = RUNTIME_CLASS(CFrameMgr); }
};

class DrawToolFrameTest : public AppTest {
 protected:
  void SetUp() override {
    AppTest::SetUp();
    WriteIni("[App]\nShowSplash=0\n");
  }
  // A simulated trading day, and the local account "demo" to log in with.
  void PrepareMarketAndAccount() {
    std::filesystem::create_directories(m_install / "Config");
    std::ofstream(m_install / "Config" / "MVSim.ini")
        << "[Market]\nSeed=5\nDate=20261216\nStartTime=091000\nSpeed=60\n";
    CQovAccountFile accounts;
    ASSERT_TRUE(accounts.Load());
    accounts.Remove("demo");
    ASSERT_TRUE(accounts.Add("demo", "s3cret!", CQovAccountFile::kMinIterations));
    ASSERT_TRUE(accounts.Save());
  }
  // The login dialog gets "demo" and OK, message boxes Yes, anything else Cancel.
  static int Answer(const win::ModalRequest& r) {
    if (IsDataInitRequest(r)) return LetDataInitEnd(r);
    if (r.kind == win::ModalKind::Dialog && r.resourceId == CLoginDlg::IDD) {
      auto* dlg = static_cast<CDialog*>(CWnd::FromHandlePermanent(r.window));
      dlg->SetDlgItemText(CLoginDlg::kUserEdit, "demo");
      dlg->SetDlgItemText(CLoginDlg::kPasswordEdit, "s3cret!");
      dlg->SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
      EXPECT_TRUE(PumpUntil([] { return GetMgrQov()->GetState() == 2; }, 20000));
      return IDOK;
    }
    return r.kind == win::ModalKind::MessageBox ? IDYES : IDCANCEL;
  }
  // Starts the program, logs in and brings the default page's K-line pane forward with its bars.
  void StartWithChart(CDrawFrameApp& app) {
    app.m_argv = {"qozRuvo"};
    ASSERT_TRUE(app.InitInstance());
    ASSERT_TRUE(PumpUntil([] { return GetMgrQov()->GetState() == 2; }, 20000));
    ASSERT_TRUE(PumpUntil([] { return GetMgrMv()->GetState() == CMgrMv::kConnected; }, 10000));
    m_frame = GetFrameMgr()->GetMainFrame(0);
    m_view = DYNAMIC_DOWNCAST(CPageViewWnd, m_frame->GetActiveViewWnd());
    ASSERT_NE(m_view, nullptr);
    m_market = DYNAMIC_DOWNCAST(CPaneFrame, m_view->GetPageSplitWnd()->GetPaneWnd(2));
    ASSERT_NE(m_market, nullptr);
    m_market->SelectTab(0);
    m_market->ShowTab(0, 0);
    m_view->ActivatePaneFrame(m_market);
    m_kline = DYNAMIC_DOWNCAST(CKChartPaneWnd, m_market->GetPane());
    ASSERT_NE(m_kline, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return m_kline->IsUpdatePending(); }, 10000));
    m_chart = dynamic_cast<CTAChartWnd*>(m_kline->GetChartWnd());
    ASSERT_NE(m_chart, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return m_chart->GetTAObj()->GetBarCount() > 0; }, 20000));
    m_chart->Invalidate(FALSE);
    m_chart->UpdateWindow();
  }
  void Stop(CDrawFrameApp& app) {
    m_frame->SendMessage(WM_CLOSE);
    ASSERT_TRUE(PumpUntil([] { return GetFrameMgr() == nullptr; }, 10000));
    app.ExitInstance();
  }

  CMainFrame* m_frame = nullptr;
  CPageViewWnd* m_view = nullptr;
  CPaneFrame* m_market = nullptr;
  CKChartPaneWnd* m_kline = nullptr;
  CTAChartWnd* m_chart = nullptr;
};

LPARAM FramePoint(CPoint pt) {
  return MAKELPARAM(static_cast<WORD>(pt.x), static_cast<WORD>(pt.y));
}

}  // namespace

TEST_F(DrawToolFrameTest, TrendLineChosenInTheFrameIsKeptWithThePage) {
  PrepareMarketAndAccount();
  ToolItem placed;
  std::string symbol, pageXml;
  {
    win::CModalScript script([](const win::ModalRequest& r) { return Answer(r); });
    CDrawFrameApp app;
    ASSERT_NO_FATAL_FAILURE(StartWithChart(app));
    CToolMgr* tools = m_frame->GetToolMgr();
    ASSERT_NE(tools, nullptr);
    // The trend-line command of the frame's tool bar reaches the active pane's frame.
    EXPECT_TRUE(m_chart->CanUseTool(1));
    m_frame->SendMessage(WM_COMMAND, ID_FRAME_FIRST_TOOL + 1, 0);
    ASSERT_EQ(tools->GetCurrentToolId(), 1u);

    const CRect main = m_chart->GetAreaRectAt(0);
    const CPoint from(main.left + main.Width() / 4, main.top + main.Height() / 4);
    const CPoint to(main.left + main.Width() * 3 / 4, main.bottom - main.Height() / 4);
    m_chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, FramePoint(from));
    m_chart->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, FramePoint(to));
    m_chart->SendMessage(WM_LBUTTONUP, 0, FramePoint(to));
    CPaneRecord* record = m_kline->GetPaneRecord();
    ASSERT_NE(record, nullptr);
    ASSERT_EQ(record->GetToolData().size(), 1u) << record->GetToolDataText();
    placed = record->GetToolData()[0];
    symbol = record->GetNameText();
    // The page file keeps the pane record's tool data.
    CElement saved("<Modes/>", TRUE);
    ASSERT_TRUE(record->Save(saved.set.get(), 0));
    pageXml = saved.Xml();
    EXPECT_NE(pageXml.find("ToolDataCommand=\"[" + symbol + "]1:2:"), std::string::npos) << pageXml;
    // The chart paints the placed line.
    m_chart->Invalidate(FALSE);
    m_chart->UpdateWindow();
    EXPECT_EQ(placed.nKind, 1);
    EXPECT_EQ(placed.strAreaKey, "2");
    // The same command again puts the selection tool back.
    m_frame->SendMessage(WM_COMMAND, ID_FRAME_FIRST_TOOL + 1, 0);
    EXPECT_EQ(tools->GetCurrentToolId(), 0u);
    ASSERT_NO_FATAL_FAILURE(Stop(app));
    EXPECT_TRUE(script.Errors().empty());
  }
  // The quote engine binds once per process, so the restart is the page's: its pane record goes
  // through the page file's form and the K-line pane of a fresh record reads the line back.
  ASSERT_FALSE(pageXml.empty());
  CElement page(pageXml);
  CPaneRecord loaded;
  ASSERT_TRUE(loaded.Load(page.set.get(), 0));
  loaded.SetToolDataCommand(symbol.c_str());
  ASSERT_EQ(loaded.GetToolData().size(), 1u) << loaded.GetToolDataText();
  const ToolItem& again = loaded.GetToolData()[0];
  EXPECT_EQ(again.nKind, 1);
  EXPECT_EQ(again.anchors[0].nDate, placed.anchors[0].nDate);
  EXPECT_EQ(again.anchors[1].nDate, placed.anchors[1].nDate);
  EXPECT_EQ(again.lineStyle, placed.lineStyle);
}

// Escape with a drawing tool under way: the chart ends the tool (its half-drawn line is dropped)
// and the page stays; the next Escape goes one page back.
TEST_F(DrawToolFrameTest, EscapeEndsTheDrawingToolBeforeGoingBack) {
  PrepareMarketAndAccount();
  win::CModalScript script([](const win::ModalRequest& r) { return Answer(r); });
  CDrawFrameApp app;
  ASSERT_NO_FATAL_FAILURE(StartWithChart(app));
  CToolMgr* tools = m_frame->GetToolMgr();
  ASSERT_NE(tools, nullptr);
  m_frame->SendMessage(WM_COMMAND, ID_FRAME_FIRST_TOOL + 1, 0);
  ASSERT_EQ(tools->GetCurrentToolId(), 1u);
  const CRect main = m_chart->GetAreaRectAt(0);
  const CPoint from(main.left + main.Width() / 4, main.top + main.Height() / 4);
  const CPoint to(main.left + main.Width() / 2, main.top + main.Height() / 2);
  m_chart->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, FramePoint(from));
  m_chart->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, FramePoint(to));
  PumpPosted();

  // The back commands the frame posted to itself since the last look.
  const HWND hFrame = m_frame->GetSafeHwnd();
  auto backCommands = [hFrame] {
    int count = 0;
    MSG msg;
    while (::PeekMessage(&msg, hFrame, WM_COMMAND, WM_COMMAND, PM_REMOVE))
      if (LOWORD(msg.wParam) == 6201) ++count;
    return count;
  };
  m_frame->SendMessage(WM_COMMAND, 6490, 0);
  EXPECT_EQ(tools->GetCurrentToolId(), 0u);
  EXPECT_EQ(backCommands(), 0);
  m_chart->SendMessage(WM_LBUTTONUP, 0, FramePoint(to));
  CPaneRecord* record = m_kline->GetPaneRecord();
  ASSERT_NE(record, nullptr);
  EXPECT_TRUE(record->GetToolData().empty()) << record->GetToolDataText();

  m_frame->SendMessage(WM_COMMAND, 6490, 0);
  EXPECT_EQ(backCommands(), 1);
  ASSERT_NO_FATAL_FAILURE(Stop(app));
  EXPECT_TRUE(script.Errors().empty());
}

// The K-line pane on the program's page: a style listed in its menu applies on a locked page
// (only the style dialogs are refused there) and brings the inspector tool; the next symbol of
// its watch list reaches the page's linked panes.
TEST_F(DrawToolFrameTest, KLineStylesApplyOnALockedPageAndSymbolStepsReachTheLinkedPanes) {
  PrepareMarketAndAccount();
  win::CModalScript script([](const win::ModalRequest& r) { return Answer(r); });
  CDrawFrameApp app;
  ASSERT_NO_FATAL_FAILURE(StartWithChart(app));
  CToolMgr* tools = m_frame->GetToolMgr();
  ASSERT_NE(tools, nullptr);
  ASSERT_EQ(tools->GetCurrentToolId(), 0u);
  CKChartModeData* data = m_kline->GetModeData();
  ASSERT_NE(data, nullptr);
  ASSERT_NE(data->GetChartType(data->GetFreq()), 2);

  CKChartModeData bars(*data);
  bars.SetTypeForAllFreqs(2);
  CKChartStyleStore* store = m_kline->GetStyleStore();
  store->Add("bars", bars);
  store->SetChecked("bars", 1);
  ASSERT_TRUE(store->Save());
  ASSERT_NE(m_view->GetPageSet(), nullptr);
  m_view->GetPageSet()->m_nLock = 1;
  ASSERT_EQ(m_kline->GetPageLock(), 1);
  {
    int dialogs = 0;
    win::CModalScript refused([&](const win::ModalRequest&) {
      ++dialogs;
      return IDCANCEL;
    });
    for (UINT id : {8560u, 8561u, 8562u}) m_kline->SendMessage(WM_COMMAND, id, 0);
    EXPECT_EQ(dialogs, 0) << "the style dialogs wait for an unlocked page";
  }
  // The chart menu lists the style as its first style item.
  ASSERT_TRUE(m_kline->BuildChartMenu(CPoint(-5000, -5000)));
  m_kline->SendMessage(WM_COMMAND, CKChartPaneWnd::kFirstStyleCommand, 0);
  EXPECT_EQ(data->GetChartType(data->GetFreq()), 2);
  PumpPosted();
  EXPECT_EQ(tools->GetCurrentToolId(), 13u) << "the inspector";
  m_view->GetPageSet()->m_nLock = 0;

  // The next symbol goes to the panes linked with the K-line pane.
  CStockList* list = m_kline->GetStockList();
  ASSERT_NE(list, nullptr);
  ASSERT_GT(list->GetCount(), 1);
  std::string before;
  data->GetSymbolID(before);
  int row = -1;
  list->FindSymbolIndex(before, &row);
  const std::string next = list->GetSymbolID(row < 0 ? 0 : (row + 1) % list->GetCount());
  ASSERT_NE(next, before);
  m_kline->SendMessage(WM_COMMAND, 6205, 0);
  std::string after;
  data->GetSymbolID(after);
  EXPECT_EQ(after, next);
  PumpPosted();
  int followed = 0;
  for (int i = 0; i < m_view->GetPaneCount(); ++i) {
    CPaneFrame* frame = m_view->GetPaneFrame(i);
    CPaneWnd* pane = frame ? frame->GetPane() : nullptr;
    if (!pane || pane == m_kline || !pane->GetSafeHwnd()) continue;
    std::string shown;
    if (pane->GetSymbolText(&shown) && shown == next) ++followed;
  }
  EXPECT_GT(followed, 0) << "a linked pane shows " << next;
  ASSERT_NO_FATAL_FAILURE(Stop(app));
  EXPECT_TRUE(script.Errors().empty());
}
