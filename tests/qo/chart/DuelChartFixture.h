#pragma once
// What the dual-symbol chart tests share: the chart in a K-line pane outside a frame over the
// simulated market (its colours, alert bar and tool manager given by the test; its keys, when a
// test gives its own, of plain bars and quotes), and an alert manager that writes down its calls.

#include <gtest/gtest.h>

#include <functional>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "qo/chart/DuelChartWnd.h"
#include "qo/chart/KChartModeData.h"
#include "qo/chart/Tool.h"
#include "qo/chart/ToolMgr.h"
#include "feed/Fields.h"
#include "qoStock/StockKey.h"
#include "qoVexaSymbolAlertMgr/IVexaSymbolAlertMgr.h"
#include "tests/qo/chart/ChartWndFixture.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"

namespace duel_test {

class CDuelTestChart : public CDuelChartWnd {
 public:
  CColorScheme* GetFrameColorTable() override { return colors; }
  // The test's tool manager, as the page's frame gives its charts theirs.
  CToolMgr* GetToolMgr() const override { return toolMgr; }
  BOOL CanUseTool(int nToolId) override {
    if (!toolMgr || !IsFreqSupported()) return FALSE;
    std::shared_ptr<CTool> tool =
        nToolId < 0 ? toolMgr->GetCurrentTool() : toolMgr->GetTool(nToolId);
    return tool && ToolMaskFits(tool->GetPaneMask(), GetToolKindMask());
  }
  // Keys of the test's own bars and quotes in place of the pane's and the symbol services'.
  CStockKey* GetStockKey() const override {
    return primary ? primary : CDuelChartWnd::GetStockKey();
  }
  std::unique_ptr<CStockKey> NewCompareKey(const std::string& symbol) override {
    if (makeCompare) return makeCompare(symbol);
    return CDuelChartWnd::NewCompareKey(symbol);
  }
  CToolMgr* toolMgr = nullptr;
  CStockKey* primary = nullptr;
  std::function<std::unique_ptr<CStockKey>(const std::string&)> makeCompare;
  // The pane stands in for the main frame's extra bar.
  CWnd* GetAlertBar() override { return GetParent(); }
  bool IsDisplayModeTwo() override { return modeTwo; }
  CColorScheme* colors = nullptr;
  bool modeTwo = false;
};

// Writes down what the chart asks of the alert manager, one line a call.
class CDuelAlertMgr : public IVexaSymbolAlertMgr {
 public:
  CDuelAlertMgr() { vexa::detail::SymbolAlertMgrSlot() = this; }
  ~CDuelAlertMgr() override { vexa::detail::SymbolAlertMgrSlot() = nullptr; }
  void SetFont(CWnd*, CFont*) override {}
  void Register(CWnd*, SymbolAlertInfo* pInfo, CWnd*, CToolTipCtrl*) override {
    calls.push_back("register " + pInfo->strSymbol);
  }
  void Update(CWnd*, SymbolAlertInfo* pInfo) override {
    calls.push_back("update " + pInfo->strSymbol);
  }
  void Unregister(CWnd*, const char* pszSymbol) override {
    calls.push_back(std::string("unregister ") + pszSymbol);
  }
  void Draw(CWnd*, CDC*) override { calls.push_back("draw"); }
  void OnMouse(CWnd*, int nKind, POINT) override {
    calls.push_back("mouse " + std::to_string(nKind));
  }
  void OnMouseLeave(CWnd*) override {}
  std::vector<std::string> Take() { return std::exchange(calls, {}); }
  std::vector<std::string> calls;
};

// A plain key of 30 days to yesterday and today's quote.
inline std::unique_ptr<CStockKey> DuelPlainKey(const std::string& id, int32_t base) {
  auto key = std::make_unique<CStockKey>(id, 1, 0);
  key->SetName(id + " name");
  key->SetDecimalPt(2);
  std::vector<QOHistData> bars;
  for (int i = 0; i < 30; ++i) {
    QOHistData b{};
    b.nDate = b.nCalDate = 20260301 + i;
    b.nOpen = b.nClose = base + 10 * i;
    b.nHigh = b.nClose + 50;
    b.nLow = b.nClose - 50;
    b.dVolume = 1000;
    bars.push_back(b);
  }
  key->SetHistData(8, bars, 20260330);
  key->SetEndDate(20260331);
  key->SetTradingDate(20260331);
  key->SetQuoteValid(true);
  key->SetField(FIELD_OPEN_PRICE, base + 300);
  key->SetField(FIELD_HIGH_PRICE, base + 400);
  key->SetField(FIELD_LOW_PRICE, base + 250);
  key->SetField(FIELD_LAST_PRICE, base + 350);
  key->SetField(FIELD_REF_PRICE, base + 290);
  return key;
}

class DuelChartFixture : public ChartWndFixture<CRecordKPane, CDuelTestChart> {
 protected:
  // A daily dual chart of the test symbol and the compare symbol, 640 x 400; prepare runs on the
  // chart before it is created.
  void MakeDuelChart(const std::string& compare,
                     const std::function<void(CDuelTestChart&)>& prepare = {}) {
    ASSERT_NO_FATAL_FAILURE(StartEngine());
    ASSERT_NO_FATAL_FAILURE(
        MakePaneAndChart(kSymbol, 8, 640, 400, true, [&](CDuelTestChart& chart) {
          Data()->SetCompareSymbolForAllFreqs(compare);
          Data()->GetMainSetting(8)->SetType(4);
          if (prepare) prepare(chart);
        }));
    m_chart->InitChart();
  }
  // The chart over plain keys of 30 days and today's bar each: the pane's symbol at 100.00,
  // 2317.TW at 50.00.
  void MakePlainDuelChart(const std::function<void(CDuelTestChart&)>& prepare = {}) {
    m_plain = DuelPlainKey(kSymbol, 10000);
    ASSERT_NO_FATAL_FAILURE(MakeDuelChart("2317.TW", [&](CDuelTestChart& chart) {
      chart.primary = m_plain.get();
      chart.makeCompare = [this](const std::string& id) {
        std::unique_ptr<CStockKey> key = DuelPlainKey(id, 5000);
        m_plainCompare = key.get();
        return key;
      };
      if (prepare) prepare(chart);
    }));
  }
  std::unique_ptr<CStockKey> m_plain;
  CStockKey* m_plainCompare = nullptr;
  // The same with the frame's drawing tools.
  void MakeDuelChartWithTools(const std::string& compare) {
    ASSERT_TRUE(m_tools.Init(nullptr));
    ASSERT_NO_FATAL_FAILURE(
        MakeDuelChart(compare, [&](CDuelTestChart& chart) { chart.toolMgr = &m_tools; }));
  }
  CToolMgr m_tools;
  // Line segments drawn in the colour slot inside the plot.
  int LinesOf(int slot) {
    win::CDrawRecorder rec;
    CRect client;
    m_chart->GetClientRect(&client);
    CDC dc;
    EXPECT_TRUE(dc.CreateRecordingDC(&rec, client.Width(), client.Height()));
    m_chart->DrawAll(&dc);
    int n = 0;
    for (const win::DrawRecord& r : rec.Records())
      if (r.op == "LineTo" && r.colour == m_colors.GetColor(slot) && !r.pts.empty() &&
          m_chart->GetPlotRect().PtInRect(r.pts.back()))
        ++n;
    return n;
  }
};

}  // namespace duel_test
