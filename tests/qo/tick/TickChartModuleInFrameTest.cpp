// The module pages opened by their addresses in the main frame over the simulated market: the
// page view, its chart pane and chart child, the symbol the address names, and the term button
// it checks.

#include <gtest/gtest.h>

#include <memory>
#include <string>

#include "qo/chart/ToolMgr.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/quote/BenchmarkList.h"
#include "qo/document/NavHistory.h"
#include "qo/document/qoDoc.h"
#include "qo/pane/PageWindowFixture.h"
#include "qo/tick/TickChartChequeRateView.h"
#include "qo/tick/TickChartChequeTerm.h"
#include "qo/tick/TickChartModuleWnd.h"
#include "qo/tick/TickSubchartTabs.h"
#include "qoStock/StockKey.h"
#include "server/MVObj2/MVObjModule.h"
#include "support/ScratchHub.h"
#include "support/SimEngine.h"
#include "win/ModalHook.h"

namespace {

using namespace pagewnd_test;

class TickModuleInFrameTest : public PageWindowTest {
 protected:
  void SetUp() override {
    PageWindowTest::SetUp();
    if (HasFatalFailure()) return;
    const std::filesystem::path base = PrepareSimMarket();
    m_engineWnd.onMessage = [](CRecordingWnd&, UINT msg, WPARAM, LPARAM, LRESULT*) {
      return msg == WM_MV_NOTIFY;
    };
    ASSERT_TRUE(m_engineWnd.CreateTop(0, 0, 40, 40));
    m_engine = true;
    ASSERT_NO_FATAL_FAILURE(StartSimEngine(base, m_engineWnd.GetSafeHwnd()));
  }
  void TearDown() override {
    if (::IsWindow(m_hFrame)) m_pFrame->DestroyWindow();
    PumpPosted();
    if (m_engine) {
      qoStockFini();
      StopSimEngine();
      m_engineWnd.DestroyWindow();
      CMVObjModule::Instance().ResetForTests();
    }
    PageWindowTest::TearDown();
  }
  // The module page of an address, shown in a new child frame.
  template <class View>
  View* OpenModule(const std::string& address) {
    CPageDocTemplate* pageTemplate = m_pFrame->GetPageTemplate();
    auto* doc = DYNAMIC_DOWNCAST(CqoDoc, pageTemplate->CreateNewDocument());
    if (!doc || !doc->OnOpenDocument(address.c_str())) return nullptr;
    if (!ShowDoc(doc)) return nullptr;
    PumpPosted();
    CqoView* view = ViewOf(doc);
    return view ? dynamic_cast<View*>(view->GetChildView()) : nullptr;
  }

  CRecordingWnd m_engineWnd{"engine"};
  bool m_engine = false;
};

TEST_F(TickModuleInFrameTest, TheAccRatePageChartsTheSymbolItsAddressNames) {
  auto* page = OpenModule<CTickChartChequeAccRateBaseModuleWnd>("module://21?2330.TW");
  ASSERT_NE(page, nullptr);
  CTickChartPaneModuleWnd& pane = page->GetChartPane();
  ASSERT_NE(pane.GetStockKey(), nullptr);
  std::string id;
  pane.GetStockKey()->GetID(id);
  EXPECT_EQ(id, "2330.TW");
  EXPECT_EQ(page->GetHeaderBar().GetSelIndex(), 5) << "no term button for another symbol";
  auto* chart = DYNAMIC_DOWNCAST(CTickChartChequeAccRateModuleWnd, pane.GetChild(0));
  ASSERT_NE(chart, nullptr);
  ASSERT_TRUE(chart->GetSafeHwnd());
  CRect rc;
  chart->GetClientRect(&rc);
  EXPECT_FALSE(rc.IsRectEmpty());
  CStockKey* key = pane.GetStockKey();
  EXPECT_TRUE(PumpUntil([&] { return key->GetTickCurrentIndex(1) > 0; }))
      << "the chart's symbol trades";
  EXPECT_NE(chart->FormatRateField(key, 6), "--");
}

TEST_F(TickModuleInFrameTest, TheSymbolRatePageStartsOnTheTermItsAddressNames) {
  struct Case {
    const char* address;
    int choice;
  } cases[] = {{"module://20?RIT06.TW", 2}, {"module://20?abc.tw", 0}, {"module://20", 0}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.address);
    auto* page = OpenModule<CTickChartChequeSymbolRateBaseModuleWnd>(c.address);
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->GetHeaderBar().GetCurChoice(), c.choice);
    EXPECT_EQ(page->GetChartPane().GetModuleKind(), kTickModuleSymbolRate);
    EXPECT_NE(
        DYNAMIC_DOWNCAST(CTickChartChequeSymbolRateModuleWnd, page->GetChartPane().GetChild(0)),
        nullptr);
  }
}

TEST_F(TickModuleInFrameTest, TheRatePageTakesItsFilterFromTheNavigationRecord) {
  CScratchHub hub;
  ASSERT_TRUE(hub.Start("ratepage"));
  auto* page = OpenModule<CTickChartChequeRateBaseModuleWnd>("module://18");
  ASSERT_NE(page, nullptr);
  CTickChartChequeRateHtmlWnd& pane = page->GetFilterPane();
  ASSERT_TRUE(pane.GetSafeHwnd());
  EXPECT_TRUE(pane.IsNoticeJoined());
  EXPECT_FALSE(g_pStockMgr->AddNotifyWnd(pane.GetSafeHwnd())) << "registered once";
  CqoDoc* doc = page->GetDocument();
  ASSERT_NE(doc, nullptr);
  CNavRecord* record = doc->GetNavHistory().GetCurrent();
  ASSERT_NE(record, nullptr);
  std::string first;
  page->GetFilterText(first);
  ASSERT_FALSE(first.empty());

  struct Case {
    const char* text;
    const char* after;  // empty: the filter the page had
  } cases[] = {{"1-2", ""}, {"10,1,60-1,2-1", "10,1,60-1,2-1"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.text);
    CDocUrl url = record->GetDocUrl();
    url.SetExtra(c.text);
    record->SetDocUrl(url);
    pane.InitView();
    std::string now;
    page->GetFilterText(now);
    EXPECT_EQ(now, *c.after ? std::string(c.after) : first);
  }
  EXPECT_EQ(page->GetFilter().termMax, 60);

  // Leaving the page keeps its filter in the record; coming back to it restores the filter.
  ASSERT_TRUE(pane.OnFilterParts("0,5,90", "2", "1"));
  EXPECT_EQ(doc->SaveLeavingPage(), 1);
  record = doc->GetNavHistory().GetCurrent();
  ASSERT_NE(record, nullptr);
  EXPECT_EQ(record->GetDocUrl().GetExtra(), "0,5,90-2-1");
  ASSERT_TRUE(pane.OnFilterParts("0,1,30", "1", "1"));
  pane.InitView();
  std::string back;
  page->GetFilterText(back);
  EXPECT_EQ(back, "0,5,90-2-1");
  EXPECT_EQ(page->GetFilter().termMax, 90);

  const HWND hPane = pane.GetSafeHwnd();
  m_pFrame->DestroyWindow();
  PumpPosted();
  EXPECT_FALSE(g_pStockMgr->RemoveNotifyWnd(hPane)) << "unregistered with it";
  hub.Stop();
}

TEST_F(TickModuleInFrameTest, AModulePaneTitleHandsItsSymbolOn) {
  auto* page = OpenModule<CTickChartChequeAccRateBaseModuleWnd>("module://21?2330.TW");
  ASSERT_NE(page, nullptr);
  CTickChartPaneModuleWnd& pane = page->GetChartPane();
  ASSERT_NE(pane.GetStockKey(), nullptr);
  CTickModeData* settings = pane.GetTickModeData();
  // A rate page that turns the title and the tab rotation on.
  settings->SetShowTitle(1);
  settings->SetRotate(1);
  pane.SetNeedUpdate();
  EXPECT_TRUE(pane.GetTabBar()->GetTabRotate()) << "the tabs follow \"Rotate\"";
  const int type = settings->GetPageType();
  const CRect title = pane.GetTitleRect(type, FALSE);
  const CRect name = pane.GetTitleRect(type, TRUE);
  ASSERT_FALSE(title.IsRectEmpty());
  ASSERT_FALSE(name.IsRectEmpty());

  // A click on the title hands the symbol to the main frame.
  const CPoint in = name.CenterPoint();
  pane.SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(in.x, in.y));
  pane.SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(in.x, in.y));
  ASSERT_FALSE(m_pFrame->symbols.empty());
  EXPECT_EQ(m_pFrame->symbols.back(), "2330.TW");

  // Outside the title the right click is the page's: no menu of the pane.
  win::CModalScript script([](const win::ModalRequest&) { return 0; });
  CPoint below(title.left + 5, title.bottom + 20);
  pane.ClientToScreen(&below);
  pane.SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(pane.GetSafeHwnd()),
                   MAKELPARAM(below.x, below.y));
  EXPECT_TRUE(script.Requests().empty());
}

TEST_F(TickModuleInFrameTest, AModuleChartFollowsTheFramesTools) {
  auto* page = OpenModule<CTickChartChequeAccRateBaseModuleWnd>("module://21?2330.TW");
  ASSERT_NE(page, nullptr);
  CTickChartPaneModuleWnd& pane = page->GetChartPane();
  auto* chart = DYNAMIC_DOWNCAST(CTickChartModuleWnd, pane.GetChild(0));
  ASSERT_NE(chart, nullptr);
  CToolMgr* mgr = m_pFrame->GetToolMgr();
  ASSERT_NE(mgr, nullptr);
  ASSERT_EQ(pane.GetToolChild(), chart);

  // The inspector's command picks the inspector; the same command again puts it away.
  page->SendMessage(WM_COMMAND, 6244, 0);
  EXPECT_EQ(mgr->GetCurrentToolId(), 13u);
  page->SendMessage(WM_COMMAND, 6244, 0);
  EXPECT_EQ(mgr->GetCurrentToolId(), 0u);
  // Hiding or showing the chart drops the tool.
  for (int show : {SW_HIDE, SW_SHOW}) {
    page->SendMessage(WM_COMMAND, 6244, 0);
    ASSERT_EQ(mgr->GetCurrentToolId(), 13u);
    chart->ShowWindow(show);
    EXPECT_EQ(mgr->GetCurrentToolId(), 0u) << show;
  }
}

TEST_F(TickModuleInFrameTest, TheTermPageSwitchesItsChartsSymbolOnlyToAnotherOne) {
  // A hub with its symbol-list manager, so the chart pane has its symbol list.
  CScratchHub hub;
  ASSERT_TRUE(hub.Start("termsymbol"));
  auto* page = OpenModule<CTickChartChequeSymbolRateBaseModuleWnd>("module://20?rit03.tw");
  ASSERT_NE(page, nullptr);
  CTickChartPaneModuleWnd& pane = page->GetChartPane();
  CTickModeData* settings = pane.GetTickModeData();
  ASSERT_NE(pane.GetStockList(), nullptr);
  auto symbol = [&] {
    std::string id;
    settings->GetSymbolID(id);
    return id;
  };
  EXPECT_EQ(symbol(), "rit03.tw");
  auto list = settings->GetBenchmarkList(settings->GetBenchmarkIndex());
  ASSERT_NE(list, nullptr);
  list->Add("TSE.TW", TRUE);
  // The term buttons: the fourth term's symbol, with no benchmark line; the same one again
  // changes nothing.
  page->SendMessage(WM_COMMAND, CCtrlWnd::kFirstRadioId + 3, 0);
  EXPECT_EQ(symbol(), "rit09.tw");
  EXPECT_EQ(list->GetCount(), 0);
  list->Add("TSE.TW", TRUE);
  page->SendMessage(WM_COMMAND, CCtrlWnd::kFirstRadioId + 3, 0);
  EXPECT_EQ(list->GetCount(), 1) << "the same symbol: nothing re-applied";
  // Settings without a symbol take none from the page.
  settings->SetSymbolID("", TRUE, TRUE);
  pane.SetPaneSymbol("rit01.tw");
  EXPECT_EQ(symbol(), "");
  m_pFrame->DestroyWindow();
  PumpPosted();
  hub.Stop();
}

}  // namespace
