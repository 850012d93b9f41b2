// The K-line pane: its quote bars built from history, ticks, minute bars and the quote; its
// children and layout; the chart window by chart type; the splitter; symbol and data notices.
#include "qo/chart/KChartPaneWnd.h"

#include <gtest/gtest.h>

#include <cstring>
#include <filesystem>
#include <functional>
#include <fstream>
#include <set>
#include <string>
#include <vector>

#include "qo/base/MemDCBuffer.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/FontMgr2.h"
#include "qo/pane/FieldCodeMap.h"
#include "qo/chart/KChartModeData.h"
#include "tests/qo/chart/BareFrequency.h"
#include "qo/chart/DuelChartWnd.h"
#include "qo/chart/OXChartWnd.h"
#include "qo/chart/TAChartWnd.h"
#include "qo/chart/TLBChartWnd.h"
#include "qo/chart/ModifyTool.h"
#include "qo/chart/ToolMgr.h"
#include "qo/chart/TrendTool.h"
#include "qo/marketdata/StockList.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/pane/PaneRecord.h"
#include "qo/pane/PaneToolData.h"
#include "qo/services/SysParam.h"
#include "qo/ta/TAObj.h"
#include "qoStock/StockKey.h"
#include "server/MVObj2/MVObjModule.h"
#include "server/MVProxy2/MVClient.h"
#include "qoSymbol/SymbolListMgr.h"
#include "support/ResourceLibrary.h"
#include "support/ScratchHub.h"
#include "support/SimEngine.h"
#include "support/TestEnv.h"
#include "support/TestMainFrameHost.h"
#include "support/UiTest.h"
#include "tests/qo/chart/ChartEngine.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Controls.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"
#include "win/Gdi.h"

namespace {

constexpr int32_t kToday = 20261216;  // a Wednesday

QOHistData Bar(int32_t date, int32_t open, int32_t high, int32_t low, int32_t close,
               double volume) {
  QOHistData bar{};
  bar.nDate = date;
  bar.nOpen = open;
  bar.nHigh = high;
  bar.nLow = low;
  bar.nClose = close;
  bar.dVolume = volume;
  return bar;
}

KChartHistBars History(std::vector<QOHistData> bars, int ackDate, int histCount) {
  KChartHistBars h;
  h.bars = std::move(bars);
  h.nCount = static_cast<int>(h.bars.size());
  h.nAckDate = ackDate;
  h.nHistCount = histCount;
  return h;
}

// A key of the day's quote: open 1000, high 1050, low 990, last 1020, 5000 lots of 1000 shares.
std::unique_ptr<CStockKey> QuoteKey() {
  auto key = std::make_unique<CStockKey>("2330.TW", 2, 0);
  key->SetQuoteValid(true);
  key->SetEndDate(kToday);
  key->SetDBLotSize(1000);
  key->SetField(7, 1000);
  key->SetField(8, 1050);
  key->SetField(9, 990);
  key->SetField(48, 1020);
  key->SetField(52, 5000);
  key->SetField(128, 1000);
  return key;
}

struct Buffer {
  QOHistData bars[3]{};
  QOHistData* get() { return bars; }
};

TEST(KChartQuoteBars, NewPeriodFollowsTheCalendar) {
  struct Case {
    int32_t last, today;
    int freq;
    bool expected;
  };
  for (const Case& c : std::vector<Case>{
           {0, kToday, 9, true},              // nothing before: a new period
           {kToday, 0, 9, false},             // no today: never
           {20261215, 19700101, 9, true},     // an empty today counts as new
           {19700101, kToday, 9, false},      // an empty last date does not
           {20261214, 20261219, 9, false},    // Monday and Saturday of one week
           {20261219, 20261220, 9, true},     // Saturday, then Sunday: the week turns
           {20261213, 20261219, 12, false},   // Sunday opens the week (adjusted weekly too)
           {20261130, 20261201, 10, true},    // month end
           {20261201, 20261231, 13, false},   // one month
           {20251216, 20261216, 10, true},    // same month of another year
           {20261231, 20261216, 14, false},   // a quarter bar dated at its end month
           {20261130, 20261201, 14, true},    // the month index rose
           {20261216, 20261116, 16, false},   // going back never opens a period
           {20261215, 20261216, 8, true}}) {  // other frequencies: always
    SCOPED_TRACE(testing::Message() << c.last << " -> " << c.today << " freq " << c.freq);
    EXPECT_EQ(CKChartPaneWnd::IsNewPeriod(c.last, c.today, c.freq), c.expected);
  }
}

TEST(KChartQuoteBars, DayBarsShiftHistoryAndTakeTheQuote) {
  auto key = QuoteKey();
  key->SetField(7, FIELD_NO_VALUE);  // no open yet: the price stands in
  Buffer buf;
  // The history stops yesterday: today's bar is built after the two history bars.
  const KChartHistBars hist = History(
      {Bar(20261214, 900, 950, 880, 940, 10), Bar(20261215, 940, 990, 930, 980, 20)}, 20261215, 2);
  ASSERT_TRUE(CKChartPaneWnd::BuildKChartQuoteData(key.get(), hist, buf.get(), 8, -1));
  EXPECT_EQ(buf.bars[0].nDate, 20261214);
  EXPECT_EQ(buf.bars[1].nDate, 20261215);
  EXPECT_EQ(buf.bars[1].nClose, 980);
  const QOHistData& now = buf.bars[2];
  EXPECT_EQ(now.nDate, kToday);
  EXPECT_EQ(now.nCalDate, kToday);
  EXPECT_EQ(now.nTime, 0);
  EXPECT_EQ(now.nOpen, 1020);
  EXPECT_EQ(now.nHigh, 1050);
  EXPECT_EQ(now.nLow, 990);
  EXPECT_EQ(now.nClose, 1020);
  EXPECT_DOUBLE_EQ(now.dVolume, 5000.0);  // 5000 x 1000 / 1000

  // History acknowledged for today: the buffer holds the history bars only.
  Buffer same;
  const KChartHistBars current = History({Bar(kToday, 1, 2, 1, 2, 3)}, kToday, 10);
  ASSERT_TRUE(CKChartPaneWnd::BuildKChartQuoteData(key.get(), current, same.get(), 11, -1));
  EXPECT_EQ(same.bars[0].nDate, 0);
  EXPECT_EQ(same.bars[2].nDate, kToday);
  EXPECT_EQ(same.bars[2].nClose, 2);
  // A start date other than the newest builds only for today.
  Buffer other;
  ASSERT_TRUE(CKChartPaneWnd::BuildKChartQuoteData(key.get(), hist, other.get(), 8, 20261201));
  EXPECT_EQ(other.bars[2].nDate, 20261215);
}

TEST(KChartQuoteBars, WeeklyNewListingMergesTheDayIntoItsOnlyBar) {
  auto key = QuoteKey();
  Buffer buf;
  // Listed on Monday; today is Wednesday of the same week.
  const KChartHistBars hist = History({Bar(20261214, 1000, 1030, 995, 1010, 700)}, 20261214, 1);
  ASSERT_TRUE(CKChartPaneWnd::BuildKChartQuoteData(key.get(), hist, buf.get(), 9, -1));
  EXPECT_EQ(buf.bars[0].nDate, 0);
  EXPECT_EQ(buf.bars[1].nDate, 0);
  const QOHistData& week = buf.bars[2];
  EXPECT_EQ(week.nDate, 20261214);
  EXPECT_EQ(week.nOpen, 1000);
  EXPECT_EQ(week.nHigh, 1050);  // the day's high is above
  EXPECT_EQ(week.nLow, 990);
  EXPECT_EQ(week.nClose, 1020);
  EXPECT_DOUBLE_EQ(week.dVolume, 700.0 + 5000.0);

  // Next week: a new bar of today's quote after the listing week.
  auto monday = QuoteKey();
  monday->SetEndDate(20261221);
  Buffer next;
  ASSERT_TRUE(CKChartPaneWnd::BuildKChartQuoteData(monday.get(), hist, next.get(), 9, -1));
  EXPECT_EQ(next.bars[1].nDate, 20261214);
  EXPECT_EQ(next.bars[2].nDate, 20261221);
  EXPECT_EQ(next.bars[2].nClose, 1020);
}

TEST(KChartQuoteBars, LastTickSourcesWithoutTicksBuildNoCurrentBar) {
  for (int source : {52, 53}) {
    SCOPED_TRACE(source);
    auto key = QuoteKey();
    key->SetField(5, source);
    Buffer buf;
    const KChartHistBars hist = History({Bar(20261215, 1, 2, 1, 2, 3)}, 20261215, 1);
    ASSERT_TRUE(CKChartPaneWnd::BuildKChartQuoteData(key.get(), hist, buf.get(), 8, -1));
    EXPECT_EQ(buf.bars[2].nDate, 20261215) << "the history bar stays the newest";
    EXPECT_EQ(buf.bars[1].nDate, 0);
    // With a tick the day's bar takes the tick's price and total volume.
    key->SetTickList(1, {47, 48, 52}, {33300, 1030, 4000});
    ASSERT_TRUE(CKChartPaneWnd::BuildKChartQuoteData(key.get(), hist, buf.get(), 8, -1));
    EXPECT_EQ(buf.bars[2].nDate, kToday);
    EXPECT_EQ(buf.bars[2].nClose, 1030);
    EXPECT_EQ(buf.bars[2].nOpen, 1000);
    EXPECT_DOUBLE_EQ(buf.bars[2].dVolume, 4000.0);
  }
}

TEST(KChartQuoteBars, TickBarsComeFromTheDaysTicksAndStopAtAnEmptyTick) {
  auto key = QuoteKey();
  // 09:00:00, 09:15:00 with no price, 09:15:30 and 09:16:05.
  key->SetTickList(1, {47, 48, 51}, {32400, 1000, 2, 33300, 0, 1, 33330, 1010, 3, 33365, 1015, 4});
  Buffer buf;
  ASSERT_TRUE(CKChartPaneWnd::BuildKChartQuoteData(key.get(), {}, buf.get(), 1, -1));
  EXPECT_EQ(buf.bars[2].nTime, 91605);
  EXPECT_EQ(buf.bars[2].nClose, 1015);
  EXPECT_EQ(buf.bars[2].nHigh, 1015);
  EXPECT_DOUBLE_EQ(buf.bars[2].dVolume, 4.0);
  EXPECT_EQ(buf.bars[2].nDate, kToday);
  EXPECT_EQ(buf.bars[1].nTime, 91530);
  EXPECT_EQ(buf.bars[0].nDate, 0) << "the tick without a price ends the scan";
  EXPECT_EQ(buf.bars[0].nClose, 0);

  // No tick today: nothing is built.
  auto quiet = QuoteKey();
  Buffer none;
  ASSERT_TRUE(CKChartPaneWnd::BuildKChartQuoteData(quiet.get(), {}, none.get(), 1, -1));
  for (const QOHistData& bar : none.bars) EXPECT_EQ(bar.nDate, 0);
}

TEST(KChartQuoteBars, MinuteBarsBuildOnlyAfterTheHistoryEnds) {
  auto key = QuoteKey();
  // One-minute records at 09:01, 09:02 and 09:03 (end times).
  key->SetTickList(
      51, {47, 7, 8, 9, 48, 51},
      {32460, 100, 105, 99, 104, 5, 32520, 104, 108, 103, 107, 6, 32580, 107, 109, 106, 108, 7});
  Buffer buf;
  const KChartHistBars yesterday = History({Bar(20261215, 1, 2, 1, 2, 3)}, 20261215, 1);
  ASSERT_TRUE(CKChartPaneWnd::BuildKChartQuoteData(key.get(), yesterday, buf.get(), 2, -1));
  EXPECT_EQ(buf.bars[2].nTime, 90300);
  EXPECT_EQ(buf.bars[2].nOpen, 107);
  EXPECT_EQ(buf.bars[2].nClose, 108);
  EXPECT_EQ(buf.bars[2].nDate, kToday);
  EXPECT_DOUBLE_EQ(buf.bars[2].dVolume, 7.0);
  EXPECT_EQ(buf.bars[0].nTime, 90100);

  Buffer current;
  QOHistData todays = Bar(kToday, 5, 6, 4, 5, 1);
  todays.nTime = 90300;
  const KChartHistBars today = History({todays}, kToday, 1);
  ASSERT_TRUE(CKChartPaneWnd::BuildKChartQuoteData(key.get(), today, current.get(), 2, -1));
  EXPECT_EQ(current.bars[2].nClose, 5) << "history already reaches today";
  EXPECT_EQ(current.bars[1].nDate, 0);
}

TEST(KChartQuoteBars, QuarterBarDateFollowsTheNewestKBar) {
  struct Case {
    int32_t kBar, ack, expected;
  };
  for (const Case& c : std::vector<Case>{
           {kToday, 20260930, 20270316},     // today's K bar, history not current: next quarter
           {kToday, kToday, kToday},         // history current: the K bar's date
           {20261231, 20260930, 20261231},   // a later K bar wins
           {20260930, 20260930, kToday}}) {  // an earlier one leaves today
    SCOPED_TRACE(c.kBar);
    auto key = QuoteKey();
    key->SetHistData(14, {Bar(c.kBar, 1, 2, 1, 2, 3)}, c.ack);
    Buffer buf;
    CKChartPaneWnd::BuildQuoteBars(key.get(), buf.get(), 14);
    EXPECT_EQ(buf.bars[2].nDate, c.expected);
    EXPECT_EQ(buf.bars[2].nCalDate, c.expected);
  }
  int32_t date = 20260616;
  auto key = QuoteKey();
  key->SetHistData(15, {Bar(20260616, 1, 2, 1, 2, 3)}, 20260331);
  CKChartPaneWnd::AlignPeriodDate(key.get(), 15, date);
  EXPECT_EQ(date, 20261216) << "June plus six months stays in the year";
}

TEST(KChartQuoteBars, MissingInputsBuildNothing) {
  const KChartHistBars hist = History({Bar(20261215, 1, 2, 1, 2, 3)}, 20261215, 1);
  Buffer buf;
  EXPECT_FALSE(CKChartPaneWnd::BuildKChartQuoteData(nullptr, hist, buf.get(), 8, -1));
  auto key = QuoteKey();
  EXPECT_FALSE(CKChartPaneWnd::BuildKChartQuoteData(key.get(), hist, nullptr, 8, -1));
  key->SetQuoteValid(false);
  EXPECT_FALSE(CKChartPaneWnd::BuildKChartQuoteData(key.get(), hist, buf.get(), 8, -1));

  auto undated = QuoteKey();
  undated->SetEndDate(FIELD_NO_VALUE);
  std::memset(static_cast<void*>(buf.bars), 0x5A, sizeof buf.bars);
  EXPECT_FALSE(CKChartPaneWnd::BuildKChartQuoteData(undated.get(), hist, buf.get(), 8, -1));
  EXPECT_EQ(buf.bars[2].nDate, 0) << "the buffer is cleared first";
  // The trading date stands in for a missing end date.
  undated->SetTradingDate(kToday);
  EXPECT_TRUE(CKChartPaneWnd::BuildKChartQuoteData(undated.get(), hist, buf.get(), 8, -1));
  EXPECT_EQ(buf.bars[2].nDate, kToday);
  // An unknown frequency code.
  EXPECT_FALSE(CKChartPaneWnd::BuildKChartQuoteData(key.get(), hist, buf.get(), 23, -1));

  // No last price: no day's bar, and the merge leaves missing values out.
  auto noPrice = QuoteKey();
  noPrice->SetField(48, FIELD_NO_VALUE);
  noPrice->SetField(8, FIELD_NO_VALUE);
  Buffer merged;
  merged.bars[2] = Bar(20261214, 1000, 1010, 995, 1005, 10);
  CKChartPaneWnd::BuildQuoteBars(noPrice.get(), merged.get(), 8);
  EXPECT_EQ(merged.bars[2].nDate, 20261214);
  CKChartPaneWnd::AddLastPriceToBar(noPrice.get(), merged.get(), 9, 1);
  EXPECT_EQ(merged.bars[2].nHigh, 1010);
  EXPECT_EQ(merged.bars[2].nLow, 990);
  EXPECT_EQ(merged.bars[2].nClose, 1005);
}

TEST(KChartPaneToolData, OldPagesToolIdsAreRenumberedInEverySection) {
  struct Case {
    int from, to;
  };
  for (const Case& c :
       std::vector<Case>{{0, 0}, {1, 1}, {2, 12}, {3, 2}, {7, 6}, {12, 11}, {13, 0}, {-1, 0}}) {
    EXPECT_EQ(CKChartPaneWnd::MapOldToolId(c.from), c.to) << c.from;
  }
  auto section = [](std::vector<int> ids) {
    ToolDataList items;
    for (int id : ids) {
      ToolItem item;
      item.nKind = id;
      item.strAreaKey = "Main";
      items.push_back(item);
    }
    return items;
  };
  const CToolDataStore& store = *g_pToolDataStore;
  std::string text = store.ReplaceSection("2330.TW", "", store.BuildSectionText(section({2, 3})));
  text = store.ReplaceSection("2317.TW", text, store.BuildSectionText(section({12, 0})));
  const std::string out = CKChartPaneWnd::RenumberOldToolIds(text);
  ToolDataList first, second;
  ASSERT_TRUE(store.ParseSection("2330.TW", out, first));
  ASSERT_TRUE(store.ParseSection("2317.TW", out, second));
  EXPECT_EQ(first, section({12, 2}));
  EXPECT_EQ(second, section({11, 0}));
  EXPECT_EQ(CKChartPaneWnd::RenumberOldToolIds("no sections"), "no sections");
}

// ---- The pane window ----

// A pane with its own record; the inspect column shown on request; counts chart loads.
class CTestPane : public CKChartPaneWnd {
 public:
  CTestPane() {
    m_record.SetMode(CKChartModeData::kModeId);
    m_record.SetModeData(data = new CKChartModeData, CKChartModeData::kModeId);
  }
  CPaneRecord* GetPaneRecord() const override { return &m_record; }
  bool IsInspectorShown() override { return inspector || CKChartPaneWnd::IsInspectorShown(); }
  bool IsEODIntradayFreq() override { return eod; }
  bool IsFrameDispModeTwo() override { return mode2; }
  CToolMgr* GetChartToolMgr() const override {
    return tools ? tools : CKChartPaneWnd::GetChartToolMgr();
  }
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override {
    if (message == QOM_RELAYOUT) ++loads;
    return CKChartPaneWnd::WindowProc(message, wParam, lParam);
  }
  CKChartModeData* data = nullptr;
  bool inspector = false;
  bool eod = false;
  bool mode2 = false;
  CToolMgr* tools = nullptr;
  int loads = 0;

 private:
  mutable CPaneRecord m_record;
};

CRect ChildRect(CWnd& parent, CWnd* child) {
  CRect rc;
  child->GetWindowRect(&rc);
  parent.ScreenToClient(&rc);
  return rc;
}

class KChartPaneWndTest : public UiTest {
 protected:
  void TearDown() override {
    if (m_pane) m_pane->DestroyWindow();
    m_pane = nullptr;
    m_engine.Stop();
  }
  void StartEngine() { ASSERT_NO_FATAL_FAILURE(m_engine.Start()); }
  void MakePane(int cx, int cy, const std::string& symbol = "", int freq = 8) {
    m_pane = new CTestPane;
    m_pane->data->SetFreq(freq);
    MakeBareFrequency(m_pane->data, freq);
    if (!symbol.empty()) m_pane->data->SetSymbolID(symbol, TRUE, FALSE);
    ASSERT_TRUE(m_pane->CreateEx(0, nullptr, "kpane", WS_POPUP | WS_VISIBLE, CRect(0, 0, cx, cy),
                                 nullptr, 0));
  }
  CRect Rect(CWnd* child) { return ChildRect(*m_pane, child); }

  CChartEngine m_engine;
  CTestPane* m_pane = nullptr;
};

TEST_F(KChartPaneWndTest, CreationMakesTheChildrenButNoChart) {
  MakePane(600, 400);
  EXPECT_TRUE(m_pane->GetStyle() & WS_CLIPCHILDREN);
  EXPECT_EQ(m_pane->GetInspectWnd()->GetDlgCtrlID(), 9096);
  EXPECT_EQ(m_pane->GetHScrollBar().GetDlgCtrlID(), 8551);
  EXPECT_FALSE(m_pane->GetHScrollBar().IsVertical());
  EXPECT_EQ(m_pane->GetVScrollBar().GetDlgCtrlID(), 8551);
  EXPECT_TRUE(m_pane->GetVScrollBar().IsVertical());
  const UINT ids[] = {8558, 8552, 8553, 8554, 8555};
  for (int i = 0; i < CKChartPaneWnd::kButtonCount; ++i) {
    SCOPED_TRACE(i);
    EXPECT_EQ(m_pane->GetButton(i).GetDlgCtrlID(), static_cast<int>(ids[i]));
    EXPECT_TRUE(m_pane->GetButton(i).CWnd::GetStyle() & WS_VISIBLE);
  }
  ASSERT_NE(m_pane->GetToolTip(), nullptr);
  EXPECT_EQ(m_pane->GetToolTip()->GetToolCount(), 5);
  EXPECT_EQ(m_pane->GetCodeMap()->GetType(), 3);
  EXPECT_EQ(m_pane->GetChartWnd(), nullptr);
  EXPECT_EQ(m_pane->GetQuoteBars(), nullptr);
  EXPECT_FALSE(m_pane->IsUpdatePending());
  // Not loaded: notices are dropped.
  EXPECT_EQ(m_pane->SendMessage(WM_MV_NOTIFY, 1, 0), 0);
  EXPECT_FALSE(m_pane->IsReloadPending());
}

TEST_F(KChartPaneWndTest, LoadMakesTheChartAndLaysOutStripsAndButtons) {
  MakePane(600, 400);
  m_pane->SetNeedUpdate();
  ASSERT_NE(m_pane->GetChartWnd(), nullptr);
  EXPECT_TRUE(m_pane->IsUpdatePending());
  EXPECT_TRUE(m_pane->GetChartWnd()->IsKindOf(RUNTIME_CLASS(CTAChartWnd)));
  // A new page's chart type is 1 (candles).
  EXPECT_EQ(m_pane->GetChartWnd()->GetDlgCtrlID(), 101);
  EXPECT_EQ(m_pane->GetToolHost(), m_pane->GetChartWnd());
  auto check = [&](int cx, int cy) {
    SCOPED_TRACE(testing::Message() << cx << " x " << cy);
    EXPECT_EQ(Rect(m_pane->GetChartWnd()), CRect(0, 0, cx, cy - 16));
    EXPECT_EQ(Rect(&m_pane->GetHScrollBar()), CRect(0, cy - 16, cx - 80, cy));
    // The analysis chart uses no vertical bar.
    EXPECT_TRUE(Rect(&m_pane->GetVScrollBar()).IsRectEmpty());
    for (int i = 0; i < CKChartPaneWnd::kButtonCount; ++i)
      EXPECT_EQ(Rect(&m_pane->GetButton(i)), CRect(cx - 80 + 16 * i, cy - 16, cx - 64 + 16 * i, cy))
          << i;
    EXPECT_FALSE(m_pane->GetInspectWnd()->IsWindowVisible());
    EXPECT_TRUE(m_pane->GetSplitterRect().IsRectEmpty());
  };
  check(600, 400);
  m_pane->SetWindowPos(nullptr, 0, 0, 500, 300, SWP_NOMOVE | SWP_NOZORDER);
  check(500, 300);
}

TEST_F(KChartPaneWndTest, ChartTypesShareTheAnalysisWindowAndReplaceTheOthers) {
  MakePane(400, 300);
  CKChartModeData* data = m_pane->data;
  // Type 5 asked for while the settings are of the analysis family and no chart exists: none is
  // made.
  data->GetMainSetting(8)->SetType(1);
  EXPECT_FALSE(m_pane->CreateChartWnd(5));
  EXPECT_EQ(m_pane->GetChartWnd(), nullptr);
  m_pane->SetNeedUpdate();
  CTABaseWnd* analysis = m_pane->GetChartWnd();
  ASSERT_NE(analysis, nullptr);
  for (int type : {2, 1, 0, 5}) {
    SCOPED_TRACE(type);
    data->GetMainSetting(8)->SetType(type);
    EXPECT_TRUE(m_pane->CreateChartWnd(type));
    EXPECT_EQ(m_pane->GetChartWnd(), analysis) << "one analysis chart serves the family";
  }
  for (int type : {5, -1, 7}) EXPECT_EQ(CKChartPaneWnd::GetChartWndClass(type), nullptr) << type;
  struct Kind {
    int type;
    CRuntimeClass* cls;
  };
  for (const Kind& k : {Kind{3, RUNTIME_CLASS(COXChartWnd)}, Kind{4, RUNTIME_CLASS(CDuelChartWnd)},
                        Kind{6, RUNTIME_CLASS(CTLBChartWnd)}}) {
    SCOPED_TRACE(k.type);
    EXPECT_EQ(CKChartPaneWnd::GetChartWndClass(k.type), k.cls);
    data->GetMainSetting(8)->SetType(k.type);
    const HWND before = m_pane->GetChartWnd()->GetSafeHwnd();
    ASSERT_TRUE(m_pane->CreateChartWnd(k.type));
    ASSERT_NE(m_pane->GetChartWnd(), nullptr);
    EXPECT_TRUE(m_pane->GetChartWnd()->IsKindOf(k.cls));
    EXPECT_EQ(m_pane->GetChartWnd()->GetDlgCtrlID(), 100 + k.type);
    EXPECT_FALSE(::IsWindow(before)) << "the replaced window is destroyed";
    // Type 5 from here makes an analysis chart of type 1.
    ASSERT_TRUE(m_pane->CreateChartWnd(5));
    ASSERT_NE(m_pane->GetChartWnd(), nullptr);
    EXPECT_EQ(m_pane->GetChartWnd()->GetDlgCtrlID(), 101);
    EXPECT_TRUE(m_pane->GetChartWnd()->IsKindOf(RUNTIME_CLASS(CTAChartWnd)));
    EXPECT_EQ(m_pane->GetDlgItem(100 + k.type), nullptr) << "no window of the old kind is left";
  }
}

TEST_F(KChartPaneWndTest, SplitterDragStopsAtItsLimitsAndKeepsTheWidth) {
  MakePane(600, 400);
  m_pane->inspector = true;
  m_pane->SetNeedUpdate();
  ASSERT_NE(m_pane->GetChartWnd(), nullptr);
  EXPECT_TRUE(m_pane->GetInspectWnd()->IsWindowVisible());
  EXPECT_EQ(Rect(m_pane->GetInspectWnd()), CRect(0, 0, 165, 400));
  EXPECT_EQ(m_pane->GetSplitterRect(), CRect(165, 0, 167, 400));
  EXPECT_EQ(Rect(m_pane->GetChartWnd()), CRect(167, 0, 600, 384));
  EXPECT_EQ(Rect(&m_pane->GetHScrollBar()), CRect(167, 384, 520, 400));
  // Over the bar the cursor says it sizes.
  const HCURSOR sizing = LoadCursor(nullptr, IDC_SIZEWE);
  SetCursor(LoadCursor(nullptr, IDC_ARROW));
  m_pane->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(300, 10));
  EXPECT_NE(GetCursor(), sizing);
  m_pane->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(166, 10));
  EXPECT_EQ(GetCursor(), sizing);

  struct Drag {
    int toX, width;
  };
  for (const Drag& d : std::vector<Drag>{{5, 20},       // not closer than 20 px to the left
                                         {590, 198},    // not past a third of the width
                                         {100, 99}}) {  // the bar centres on the cursor
    SCOPED_TRACE(d.toX);
    const CRect bar = m_pane->GetSplitterRect();
    m_pane->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(bar.left, 10));
    m_pane->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(d.toX, 10));
    m_pane->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(d.toX, 10));
    EXPECT_EQ(Rect(m_pane->GetInspectWnd()).Width(), d.width);
    EXPECT_EQ(m_pane->GetSplitterRect(), CRect(d.width, 0, d.width + 2, 400));
    EXPECT_EQ(Rect(m_pane->GetChartWnd()).left, d.width + 2);
  }
  // The width holds for the next layout.
  m_pane->SendMessage(1548, 0, 0);
  EXPECT_EQ(Rect(m_pane->GetInspectWnd()).Width(), 99);
  // A press outside the bar drags nothing.
  m_pane->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(300, 10));
  m_pane->SendMessage(WM_MOUSEMOVE, MK_LBUTTON, MAKELPARAM(50, 10));
  m_pane->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(50, 10));
  EXPECT_EQ(Rect(m_pane->GetInspectWnd()).Width(), 99);
}

TEST_F(KChartPaneWndTest, EndOfDayOnlyChartFillsThePaneWithoutInspectColumn) {
  MakePane(600, 400);
  m_pane->inspector = true;
  m_pane->eod = true;
  m_pane->SetNeedUpdate();
  ASSERT_NE(m_pane->GetChartWnd(), nullptr);
  EXPECT_FALSE(m_pane->GetInspectWnd()->IsWindowVisible());
  EXPECT_TRUE(m_pane->GetSplitterRect().IsRectEmpty());
  EXPECT_EQ(Rect(m_pane->GetChartWnd()), CRect(0, 0, 600, 400));
  // The rule lifted: the column and the bottom strip come back on the next layout.
  m_pane->eod = false;
  m_pane->SendMessage(1548, 0, 0);
  EXPECT_TRUE(m_pane->GetInspectWnd()->IsWindowVisible());
  EXPECT_EQ(Rect(m_pane->GetChartWnd()), CRect(167, 0, 600, 384));
}

// Display mode 2: the bottom strip (and for a chart with a vertical bar the right one) lies
// outside the client area and the chart fills it.
TEST_F(KChartPaneWndTest, DisplayModeTwoPutsTheStripsOutsideAndTheChartFillsThePane) {
  struct Case {
    int type;
    CRect vbar;
    int buttonsLeft;
  };
  for (const Case& c : {Case{1, CRect(), 520}, Case{3, CRect(600, 0, 616, 400), 536}}) {
    SCOPED_TRACE(c.type);
    MakePane(600, 400);
    m_pane->mode2 = true;
    m_pane->data->GetMainSetting(8)->SetType(c.type);
    m_pane->SetNeedUpdate();
    ASSERT_NE(m_pane->GetChartWnd(), nullptr);
    for (int pass = 0; pass < 2; ++pass) {
      SCOPED_TRACE(pass == 0 ? "load" : "relayout");
      EXPECT_EQ(Rect(m_pane->GetChartWnd()), CRect(0, 0, 600, 400));
      EXPECT_EQ(Rect(&m_pane->GetHScrollBar()), CRect(0, 400, c.buttonsLeft, 416));
      if (c.vbar.IsRectEmpty())
        EXPECT_TRUE(Rect(&m_pane->GetVScrollBar()).IsRectEmpty());
      else
        EXPECT_EQ(Rect(&m_pane->GetVScrollBar()), c.vbar);
      for (int i = 0; i < CKChartPaneWnd::kButtonCount; ++i)
        EXPECT_EQ(Rect(&m_pane->GetButton(i)),
                  CRect(c.buttonsLeft + 16 * i, 400, c.buttonsLeft + 16 * (i + 1), 416))
            << i;
      m_pane->SendMessage(1548, 0, 0);
    }
    m_pane->DestroyWindow();
    m_pane = nullptr;
  }
}

// A main frame whose colour table the charts paint with.
class CColourFrame : public CTestMainFrameHost {
 public:
  CColorScheme* GetColorTable() const override { return &colors; }
  mutable CColorScheme colors;
};

// The pane in a main frame, over the resource library, colour sets and fonts, so that its chart
// lays out and draws.
class KChartPaneDrawTest : public KChartPaneWndTest {
 protected:
  void SetUp() override {
    KChartPaneWndTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    ASSERT_TRUE(CColorScheme().LoadColorSets(COLORSET_RESOURCE_ID));
    GetFontMgr2()->Term();
    ASSERT_EQ(GetFontMgr2()->Init(), 1);
    m_frame = new CColourFrame;
    ASSERT_TRUE(m_frame->Create(nullptr, "main", WS_POPUP | WS_VISIBLE, CRect(0, 0, 1000, 600)));
    m_frame->colors.SelectStyle(0);
  }
  void TearDown() override {
    KChartPaneWndTest::TearDown();
    if (m_frame) m_frame->DestroyWindow();
    GetFontMgr2()->Term();
    m_resources.Unload();
  }
  // A loaded pane of the symbol's daily chart in the frame, its bars in.
  void LoadFramedPane(int cx, int cy, bool inspector, CToolMgr* tools = nullptr) {
    ASSERT_NO_FATAL_FAILURE(StartEngine());
    m_pane = new CTestPane;
    m_pane->inspector = inspector;
    m_pane->tools = tools;
    m_pane->data->ApplyDefaults();
    m_pane->data->SetFreq(8);
    MakeBareFrequency(m_pane->data, 8);
    m_pane->data->SetSymbolID("2330.TW", TRUE, FALSE);
    ASSERT_TRUE(m_pane->CreateEx(0, nullptr, "kpane", WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy),
                                 m_frame, 1));
    m_pane->SetNeedUpdate();
    m_chart = dynamic_cast<CTAChartWnd*>(m_pane->GetChartWnd());
    ASSERT_NE(m_chart, nullptr);
    ASSERT_TRUE(PumpUntil([&] { return m_chart->GetTAObj()->GetBarCount() > 0; }, 10000));
    m_chart->Invalidate(FALSE);
    m_chart->UpdateWindow();
  }

  CResourceLibrary m_resources;
  CToolMgr m_tools;                 // outlives the pane
  CColourFrame* m_frame = nullptr;  // deletes itself with its window
  CTAChartWnd* m_chart = nullptr;
};

// Printing composes the inspect column and the chart at their places in the program's one
// buffer and copies it to the printer's DC in one piece.
TEST_F(KChartPaneDrawTest, PrintComposesTheChildrenInTheSharedBuffer) {
  ASSERT_NO_FATAL_FAILURE(LoadFramedPane(600, 400, true));
  CTAChartWnd* chart = m_chart;
  const CRect chartRect = Rect(chart);
  ASSERT_EQ(chartRect.left, 167);
  win::CDrawRecorder rec;
  CDC printer;
  ASSERT_TRUE(printer.CreateRecordingDC(&rec, 600, 400));
  EXPECT_EQ(m_pane->PrintDraw(&printer, 1), 1);
  const auto blits = rec.Find("BitBlt");
  ASSERT_EQ(blits.size(), 1u) << rec.Dump();
  EXPECT_EQ(blits[0].rc, CRect(0, 0, 600, 400));
  CDC* image = CMemDCBuffer::GetShared().GetDC(600, 400, FALSE);
  ASSERT_NE(image, nullptr);

  // Each child as it prints alone.
  auto alone = [&](int cx, int cy, const std::function<void(CDC*)>& print,
                   std::vector<COLORREF>& out) {
    CClientDC screen(m_pane);
    CDC dc;
    ASSERT_TRUE(dc.CreateCompatibleDC(&screen));
    CBitmap bitmap;
    ASSERT_TRUE(bitmap.CreateCompatibleBitmap(&screen, cx, cy));
    CBitmap* old = dc.SelectObject(&bitmap);
    print(&dc);
    for (int y = 0; y < cy; y += 7)
      for (int x = 0; x < cx; x += 5) out.push_back(dc.GetPixel(x, y));
    dc.SelectObject(old);
  };
  auto composed = [&](CPoint at, int cx, int cy) {
    std::vector<COLORREF> out;
    for (int y = 0; y < cy; y += 7)
      for (int x = 0; x < cx; x += 5) out.push_back(image->GetPixel(at.x + x, at.y + y));
    return out;
  };
  std::vector<COLORREF> chartAlone, inspectAlone;
  ASSERT_NO_FATAL_FAILURE(alone(
      chartRect.Width(), chartRect.Height(), [&](CDC* dc) { chart->PrintChart(dc, 1); },
      chartAlone));
  ASSERT_NO_FATAL_FAILURE(alone(
      165, 400, [&](CDC* dc) { m_pane->GetInspectWnd()->PrintInto(dc, 1); }, inspectAlone));
  ASSERT_GT(std::set<COLORREF>(chartAlone.begin(), chartAlone.end()).size(), 1u)
      << "the chart prints something to compare";
  EXPECT_EQ(composed(chartRect.TopLeft(), chartRect.Width(), chartRect.Height()), chartAlone);
  EXPECT_EQ(composed(CPoint(0, 0), 165, 400), inspectAlone);
}

// Tool operations: the selection tool cancels only with a selected item, another tool only on a
// chart.
TEST_F(KChartPaneDrawTest, ToolOperationCancelsOnlyWhatIsRunning) {
  CToolMgr& tools = m_tools;
  ASSERT_TRUE(tools.Init(nullptr));
  tools.SelectTool(CTrendTool::kId);
  ASSERT_NO_FATAL_FAILURE(LoadFramedPane(800, 400, false, &tools));
  CTAChartWnd* chart = m_chart;

  // A trend line across the main area, stored as the tool stores its anchors.
  const CRect main = chart->GetAreaRectAt(0);
  ASSERT_GT(main.Width(), 400);
  const CPoint from(main.left + 100, main.CenterPoint().y), to(main.left + 300, from.y);
  ToolItem line;
  line.nKind = CTrendTool::kId;
  line.nFrequency = 8;
  ASSERT_TRUE(chart->GetAreaKey(0, &line.strAreaKey));
  chart->NormalizeAreaKey(&line.strAreaKey);
  for (int i = 0; i < 2; ++i) {
    POINT pt = i == 0 ? from : to;
    ToolAnchor anchor;
    ASSERT_TRUE(chart->PointToAnchor(0, &pt, &anchor));
    ToolItemAnchor& stored = line.anchors[static_cast<size_t>(i)];
    stored.nDate = anchor.nDate;
    stored.nTime = anchor.nTime;
    stored.dValue = anchor.dValue;
    chart->StoreAnchorBar(0, &anchor, &stored, 0, false);
  }
  m_pane->GetPaneRecord()->GetToolData().push_back(line);
  chart->Invalidate(FALSE);
  chart->UpdateWindow();
  EXPECT_TRUE(m_pane->CancelToolOperation()) << "a drawing tool";
  tools.SelectTool(TOOL_ID_SELECT);
  auto* select = dynamic_cast<CModifyTool*>(tools.GetTool(TOOL_ID_SELECT).get());
  ASSERT_NE(select, nullptr);
  select->ClearSelection();
  EXPECT_FALSE(m_pane->CancelToolOperation()) << "nothing selected";
  const CPoint middle((from.x + to.x) / 2, from.y);
  select->FindItemAt(chart, middle.x, middle.y);
  ASSERT_TRUE(select->HasSelection());
  EXPECT_TRUE(m_pane->CancelToolOperation()) << "an item selected";
  m_pane->tools = nullptr;
  EXPECT_FALSE(m_pane->CancelToolOperation()) << "no tool manager";
}

// Setting notice kind 12 (the system parameters saved): the typed codes follow the keyboard
// type now set.
TEST_F(KChartPaneWndTest, SavedKeyboardTypeGivesTheTypedCodesOfItsTable) {
  MakePane(400, 300);
  m_pane->SetNeedUpdate();
  struct Restore {
    ~Restore() { GetSysParam()->SetKeyBoardType(0); }
  } restore;
  int index = -1;
  ASSERT_TRUE(m_pane->GetCodeMap()->Lookup("*01", &index));
  EXPECT_FALSE(m_pane->GetCodeMap()->Lookup("/01", &index));
  GetSysParam()->SetKeyBoardType(1);
  char record[80] = {};
  const int32_t kind = 12;
  std::memcpy(record + 72, &kind, sizeof kind);
  m_pane->SendMessage(QOM_APP_NOTIFY, 3, reinterpret_cast<LPARAM>(record));
  ASSERT_NE(m_pane->GetCodeMap(), nullptr);
  EXPECT_EQ(m_pane->GetCodeMap()->GetType(), 3);
  index = -1;
  EXPECT_TRUE(m_pane->GetCodeMap()->Lookup("/01", &index));
  EXPECT_EQ(index, 1);
  EXPECT_FALSE(m_pane->GetCodeMap()->Lookup("*01", &index));
}

TEST_F(KChartPaneWndTest, SymbolLoadsBarsAndQuoteBarsAndFollowsTheSymbolMessages) {
  ASSERT_NO_FATAL_FAILURE(StartEngine());
  MakePane(600, 400, "2330.TW", 8);
  m_pane->SetNeedUpdate();
  auto* chart = dynamic_cast<CTAChartWnd*>(m_pane->GetChartWnd());
  ASSERT_NE(chart, nullptr);
  CStockKey* key = m_pane->GetStockKey();
  ASSERT_NE(key, nullptr);
  ASSERT_TRUE(PumpUntil([&] { return chart->GetTAObj()->GetBarCount() > 0; }, 10000));
  // The history record holds the newest bars; the quote bars end with today's.
  EXPECT_GE(m_pane->GetHistBars().nCount, 1);
  ASSERT_NE(m_pane->GetQuoteBars(), nullptr);
  EXPECT_GT(m_pane->GetQuoteBars()[2].nDate, 20260000);
  std::string text;
  EXPECT_TRUE(m_pane->GetSymbolText(&text));
  EXPECT_EQ(text, "2330.TW");

  // The shown symbol again: nothing to do; forced: a reload.
  const int loads = m_pane->loads;
  m_pane->SendMessage(1537, reinterpret_cast<WPARAM>("2330.TW"), 0);
  EXPECT_EQ(m_pane->loads, loads);
  m_pane->SendMessage(1544, reinterpret_cast<WPARAM>("2330.TW"), 0);
  EXPECT_GT(m_pane->loads, loads);

  // A locked symbol ignores 1537 and takes 1544.
  m_pane->data->SetLockSymbol(TRUE);
  EXPECT_FALSE(m_pane->AcceptSymbol("2317.TW"));
  EXPECT_TRUE(m_pane->AcceptSymbol("2330.TW"));
  m_pane->SendMessage(1537, reinterpret_cast<WPARAM>("2317.TW"), 0);
  std::string symbol;
  m_pane->data->GetSymbolID(symbol);
  EXPECT_EQ(symbol, "2330.TW");
  m_pane->SendMessage(1544, reinterpret_cast<WPARAM>("2317.TW"), 0);
  m_pane->data->GetSymbolID(symbol);
  EXPECT_EQ(symbol, "2317.TW");
  ASSERT_NE(m_pane->GetStockKey(), nullptr);
  m_pane->GetStockKey()->GetID(symbol);
  EXPECT_EQ(symbol, "2317.TW") << "the pool follows the settings' symbol";
  // An empty text changes nothing.
  m_pane->SendMessage(1544, reinterpret_cast<WPARAM>(""), 0);
  m_pane->data->GetSymbolID(symbol);
  EXPECT_EQ(symbol, "2317.TW");
}

TEST_F(KChartPaneWndTest, AppliedSettingsReportVisibleChangesAndSwitchTheChart) {
  ASSERT_NO_FATAL_FAILURE(StartEngine());
  // The symbol table that a new symbol is looked up in.
  CScratchHub hub;
  ASSERT_TRUE(hub.Start("kpaneapply"));
  MakePane(600, 400, "2330.TW", 8);
  m_pane->SetNeedUpdate();
  CKChartModeData* current = m_pane->data;
  ASSERT_NE(m_pane->GetStockKey(), nullptr);
  CTABaseWnd* chart = m_pane->GetChartWnd();
  ASSERT_NE(chart, nullptr);

  CKChartModeData copy;
  copy = *current;
  EXPECT_FALSE(m_pane->ApplySettings(current, &copy)) << "nothing changed";
  copy.SetShowSymbolID(!current->GetShowSymbolID());
  EXPECT_FALSE(m_pane->ApplySettings(current, &copy)) << "the symbol switch only repaints";
  EXPECT_EQ(current->GetShowSymbolID(), copy.GetShowSymbolID());
  copy.SetLineWidth(3);
  EXPECT_TRUE(m_pane->ApplySettings(current, &copy));
  EXPECT_EQ(current->GetLineWidth(), 3);
  EXPECT_EQ(m_pane->GetChartWnd(), chart);

  // Another frequency: the history record follows it.
  copy.SetFreq(9);
  MakeBareFrequency(&copy, 9);
  m_pane->ApplySettings(current, &copy);
  EXPECT_EQ(current->GetFreq(), 9);
  EXPECT_EQ(m_pane->GetChartWnd(), chart);
  std::vector<QOHistData> weeks;
  m_pane->GetStockKey()->GetNewHistData(9, -1, 0, 3, 0, weeks, 1, 1);
  ASSERT_FALSE(weeks.empty());
  EXPECT_EQ(m_pane->GetHistBars().nCount, static_cast<int>(weeks.size()));
  EXPECT_EQ(m_pane->GetHistBars().bars.back().nDate, weeks.back().nDate);

  // Another symbol: the pool and the chart follow.
  copy.SetSymbolID("2317.TW", TRUE, FALSE);
  EXPECT_TRUE(m_pane->ApplySettings(current, &copy));
  std::string id;
  ASSERT_NE(m_pane->GetStockKey(), nullptr);
  m_pane->GetStockKey()->GetID(id);
  EXPECT_EQ(id, "2317.TW");
  // A symbol the symbol table does not know is not loaded: no key is pooled for it and the
  // placed drawings stay those of the symbol shown.
  EXPECT_EQ(m_pane->GetPaneRecord()->GetNameText(), "2317.TW");
  copy.SetSymbolID("NOSUCH.TW", TRUE, FALSE);
  m_pane->ApplySettings(current, &copy);
  EXPECT_EQ(m_pane->GetStockKey(), nullptr);
  EXPECT_EQ(m_pane->GetPaneRecord()->GetNameText(), "2317.TW");
  copy.SetSymbolID("2317.TW", TRUE, FALSE);
  m_pane->ApplySettings(current, &copy);
  ASSERT_NE(m_pane->GetStockKey(), nullptr);

  // Another chart kind: a window of its own, and back to the analysis family a new one again.
  copy.GetMainSetting(9)->SetType(6);
  EXPECT_TRUE(m_pane->ApplySettings(current, &copy));
  ASSERT_NE(m_pane->GetChartWnd(), nullptr);
  EXPECT_TRUE(m_pane->GetChartWnd()->IsKindOf(RUNTIME_CLASS(CTLBChartWnd)));
  EXPECT_EQ(m_pane->GetChartWnd()->GetDlgCtrlID(), 106);
  EXPECT_EQ(m_pane->GetCurrentChartType(), 6);
  copy.GetMainSetting(9)->SetType(1);
  EXPECT_TRUE(m_pane->ApplySettings(current, &copy));
  ASSERT_NE(m_pane->GetChartWnd(), nullptr);
  EXPECT_TRUE(m_pane->GetChartWnd()->IsKindOf(RUNTIME_CLASS(CTAChartWnd)));
  EXPECT_EQ(m_pane->GetChartWnd()->GetDlgCtrlID(), 101);
  EXPECT_EQ(current->GetChartType(9), 1);
}

TEST_F(KChartPaneWndTest, HiddenPaneDefersTheReloadUntilShown) {
  ASSERT_NO_FATAL_FAILURE(StartEngine());
  MakePane(400, 300, "2330.TW", 8);
  m_pane->SetNeedUpdate();
  ASSERT_NE(m_pane->GetStockKey(), nullptr);
  // Hidden: the subscription ends and a reload notice is only remembered.
  m_pane->SetShown(0);
  m_pane->ShowWindow(SW_HIDE);
  EXPECT_EQ(m_pane->GetStockKey(), nullptr);
  m_pane->SendMessage(WM_MV_NOTIFY, 1, 0);
  EXPECT_TRUE(m_pane->IsReloadPending());
  // Shown: the pane loads again.
  const int loads = m_pane->loads;
  m_pane->ShowWindow(SW_SHOW);
  m_pane->SetShown(1);
  EXPECT_FALSE(m_pane->IsReloadPending());
  EXPECT_NE(m_pane->GetStockKey(), nullptr);
  EXPECT_GT(m_pane->loads, loads);
}

// A history notice (type 10) rebuilds the quote bars only for the chart's own symbol and
// frequency; any other comes back with the key's answer and leaves them as they are.
TEST_F(KChartPaneWndTest, HistoryNoticesOfTheChartsFrequencyRebuildTheQuoteBars) {
  ASSERT_NO_FATAL_FAILURE(StartEngine());
  MakePane(600, 400, "2330.TW", 8);
  m_pane->SetNeedUpdate();
  CStockKey* key = m_pane->GetStockKey();
  ASSERT_NE(key, nullptr);
  ASSERT_NE(m_pane->GetQuoteBars(), nullptr);
  const int freq = CKChartPaneWnd::MapTSEKFreq(key, m_pane->GetEffectiveFreq(key, m_pane->data));
  struct Case {
    const char* name;
    const char* symbol;
    int code;
    LRESULT answer;
    bool rebuilt;
  };
  const Case cases[] = {
      {"the chart's frequency", "2330.TW", freq, 1, true},
      {"another frequency", "2330.TW", freq + 1, 1, false},
      {"another symbol", "2317.TW", freq, 0, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    QOHistData* bars = m_pane->GetQuoteBars();
    ASSERT_NE(bars, nullptr);
    for (int i = 0; i < kchart::kQuoteBarCount; ++i) bars[i].nDate = 1;
    char record[MV_NOTIFY_DATA_SIZE] = {};
    std::strncpy(record, c.symbol, 19);
    const int16_t code = static_cast<int16_t>(c.code);
    std::memcpy(record + 20, &code, sizeof code);
    EXPECT_EQ(
        m_pane->SendMessage(WM_MV_NOTIFY, MVS_HistDataChange, reinterpret_cast<LPARAM>(record)),
        c.answer);
    bars = m_pane->GetQuoteBars();
    EXPECT_EQ(bars[2].nDate > 20260000, c.rebuilt) << bars[2].nDate;
  }
}

TEST_F(KChartPaneWndTest, OnlyTheSymbolLoadPoolsTheKey) {
  ASSERT_NO_FATAL_FAILURE(StartEngine());
  MakePane(400, 300, "2330.TW", 8);
  const std::string title = m_pane->GetTitle(0);
  // Asking for the key neither subscribes nor pools it.
  EXPECT_EQ(m_pane->GetStockKey(), nullptr);
  EXPECT_EQ(m_pane->GetStockKey(), nullptr);
  EXPECT_EQ(m_pane->GetTitle(1), title) << "no symbol shown yet";
  m_pane->LoadSymbol();
  CStockKey* key = m_pane->GetStockKey();
  ASSERT_NE(key, nullptr);
  EXPECT_EQ(m_pane->GetStockKey(), key);
  // Without a hub the symbol id stands for its name.
  EXPECT_EQ(m_pane->GetTitle(1), "2330.TW " + title);
  EXPECT_EQ(m_pane->GetTitle(0), title);
  // Hidden: the key is gone and asking does not bring it back.
  m_pane->SetShown(0);
  EXPECT_EQ(m_pane->GetStockKey(), nullptr);
  EXPECT_EQ(m_pane->GetStockKey(), nullptr);
  m_pane->SetShown(1);
  EXPECT_NE(m_pane->GetStockKey(), nullptr);
}

TEST_F(KChartPaneWndTest, AreaHeightsResetOnlyWhenPointAndFigureComesOrGoes) {
  MakePane(400, 300, "", 8);
  CKChartModeData* current = m_pane->data;
  m_pane->SetNeedUpdate();
  ASSERT_NE(m_pane->GetChartWnd(), nullptr);
  CKChartModeData copy;
  copy = *current;
  copy.GetMainSetting(8)->SetY(40);
  for (int i = 0; i < IKChartSettings::SUB_COUNT; ++i) copy.GetSubSetting(8, i)->SetY(30);
  // Within the analysis family the heights stay.
  copy.GetMainSetting(8)->SetType(2);
  EXPECT_TRUE(m_pane->ApplySettings(current, &copy));
  EXPECT_EQ(current->GetMainSetting(8)->GetY(), 40);
  EXPECT_EQ(current->GetSubSetting(8, 5)->GetY(), 30);
  // To point-and-figure: the applied settings lose their stored heights.
  copy.GetMainSetting(8)->SetType(3);
  m_pane->ApplySettings(current, &copy);
  EXPECT_EQ(copy.GetMainSetting(8)->GetY(), 0);
  for (int i = 0; i < IKChartSettings::SUB_COUNT; ++i)
    EXPECT_EQ(copy.GetSubSetting(8, i)->GetY(), 0) << i;
}

TEST_F(KChartPaneWndTest, AppliedInspectColumnSwitchRelaysTheChart) {
  MakePane(600, 400, "", 8);
  CKChartModeData* current = m_pane->data;
  m_pane->SetNeedUpdate();
  CTABaseWnd* chart = m_pane->GetChartWnd();
  ASSERT_NE(chart, nullptr);
  ASSERT_FALSE(m_pane->GetInspectWnd()->IsWindowVisible());
  CKChartModeData copy;
  copy = *current;
  copy.SetInspWndWidth(120);
  copy.SetFixedShowInspectWnd(true);
  EXPECT_TRUE(m_pane->ApplySettings(current, &copy));
  EXPECT_TRUE(current->GetFixedShowInspectWnd());
  EXPECT_EQ(m_pane->GetChartWnd(), chart) << "the analysis chart stays";
  EXPECT_TRUE(m_pane->GetInspectWnd()->IsWindowVisible());
  EXPECT_EQ(Rect(m_pane->GetInspectWnd()), CRect(0, 0, 120, 400));
  EXPECT_EQ(Rect(m_pane->GetChartWnd()).left, 122);
  // Switched off again: the chart takes the whole width.
  copy.SetFixedShowInspectWnd(false);
  EXPECT_TRUE(m_pane->ApplySettings(current, &copy));
  EXPECT_FALSE(m_pane->GetInspectWnd()->IsWindowVisible());
  EXPECT_EQ(Rect(m_pane->GetChartWnd()).left, 0);
}

// The pane over the hub's symbol lists: "Mine" holds 2330.TW and 2317.TW, "Other" 1101.TW.
class KChartPaneListTest : public KChartPaneWndTest {
 protected:
  void SetUp() override {
    KChartPaneWndTest::SetUp();
    ASSERT_TRUE(m_hub.Start("kpanelist"));
    CQOSymbolListMgr* lists = m_hub->GetSymbolListMgr();
    ASSERT_TRUE(lists->AddSymbolList("ID_2", 1, "Mine", "2330.TW,2317.TW", 0));
    ASSERT_TRUE(lists->AddSymbolList("ID_3", 1, "Other", "1101.TW", 0));
  }
  void TearDown() override {
    KChartPaneWndTest::TearDown();
    m_hub.Stop();
  }
  // A pane on list "Mine" with settings for frequencies 1 and 8, loaded.
  void LoadOnMine(const std::string& symbol) {
    ASSERT_NO_FATAL_FAILURE(MakePane(600, 400, symbol, 8));
    MakeBareFrequency(m_pane->data, 1);
    CListID mine(LIST_TYPE_USER, "ID_2");
    m_pane->data->SetListID(&mine);
    m_pane->SetNeedUpdate();
  }
  std::string Symbol() {
    std::string symbol;
    m_pane->data->GetSymbolID(symbol);
    return symbol;
  }
  std::string Compare() {
    std::string symbol;
    m_pane->data->GetCompareSymbol(symbol);
    return symbol;
  }

  CScratchHub m_hub;
};

TEST_F(KChartPaneListTest, LoadTakesTheListsFirstSymbolBindsTheListAndFillsTheCompareSymbol) {
  LoadOnMine("");
  EXPECT_EQ(Symbol(), "2330.TW");
  EXPECT_EQ(m_pane->data->GetListID(FALSE)->GetName(), "Mine");
  ASSERT_NE(m_pane->GetStockList(), nullptr);
  EXPECT_EQ(m_pane->GetStockList()->GetListID().GetID(), "ID_2");
  // No benchmark without the engine: the list's first symbol.
  EXPECT_EQ(Compare(), "2330.TW");
}

TEST_F(KChartPaneListTest, SymbolAndListMessagesBindTheWatchList) {
  LoadOnMine("2317.TW");
  EXPECT_EQ(Compare(), "") << "a symbol of the page's own is kept as it is";
  // A list id as a page gives it: no name until bound.
  CListID bare(LIST_TYPE_USER, "ID_2");
  m_pane->data->SetListID(&bare);
  ASSERT_TRUE(m_pane->data->GetListID(FALSE)->GetName().empty());
  m_pane->SendMessage(1544, reinterpret_cast<WPARAM>("2330.TW"), 0);
  EXPECT_EQ(Symbol(), "2330.TW");
  EXPECT_EQ(m_pane->data->GetListID(FALSE)->GetName(), "Mine");
  EXPECT_EQ(Compare(), "2330.TW") << "the new symbol fills the compare symbol";

  CListID other(LIST_TYPE_USER, "ID_3");
  EXPECT_EQ(m_pane->SendMessage(1538, reinterpret_cast<WPARAM>(&other), 0), 1);
  EXPECT_EQ(m_pane->data->GetListID(FALSE)->GetName(), "Other");
  EXPECT_EQ(m_pane->GetStockList()->GetListID().GetID(), "ID_3");
  // A special list is not taken.
  CListID special(LIST_TYPE_SPECIAL, "Rank,1");
  EXPECT_EQ(m_pane->SendMessage(1538, reinterpret_cast<WPARAM>(&special), 0), 0);
  EXPECT_EQ(m_pane->data->GetListID(FALSE)->GetID(), "ID_3");
}

TEST_F(KChartPaneListTest, ARemovedWatchListGivesWayToTheHubsDefaultBoundList) {
  LoadOnMine("2330.TW");
  CListID other(LIST_TYPE_USER, "ID_3");
  ASSERT_EQ(m_pane->SendMessage(1538, reinterpret_cast<WPARAM>(&other), 0), 1);
  ASSERT_TRUE(m_hub->GetSymbolListMgr()->RemoveSymbolList("ID_3", LIST_TYPE_USER));
  // The hub's notice that the user's lists changed.
  char record[80] = {};
  const int32_t kind = 4;
  std::memcpy(record + 72, &kind, sizeof kind);
  m_pane->SendMessage(QOM_APP_NOTIFY, 3, reinterpret_cast<LPARAM>(record));
  const CListID* list = m_pane->data->GetListID(FALSE);
  ASSERT_NE(m_pane->GetStockList(), nullptr);
  EXPECT_NE(list->GetID(), "ID_3");
  EXPECT_EQ(m_pane->GetStockList()->GetListID().GetID(), list->GetID());
  EXPECT_FALSE(list->GetName().empty());
}

TEST_F(KChartPaneListTest, AppliedWatchListAndRotationTakeEffect) {
  LoadOnMine("2330.TW");
  CKChartModeData* current = m_pane->data;
  CKChartModeData copy;
  copy = *current;
  CListID other(LIST_TYPE_USER, "ID_3");
  copy.SetListID(&other);
  m_pane->ApplySettings(current, &copy);
  EXPECT_EQ(current->GetListID(FALSE)->GetID(), "ID_3");
  ASSERT_NE(m_pane->GetStockList(), nullptr);
  EXPECT_EQ(m_pane->GetStockList()->GetListID().GetID(), "ID_3");

  // Rotation every second steps to the list's next symbol.
  copy.SetSymbolRotate(true);
  copy.SetSymbolCycleTime(1);
  m_pane->ApplySettings(current, &copy);
  EXPECT_TRUE(current->GetSymbolRotate());
  EXPECT_EQ(current->GetSymbolCycleTime(), 1);
  EXPECT_TRUE(PumpUntil([&] { return Symbol() == "1101.TW"; }, 10000));
}

}  // namespace
