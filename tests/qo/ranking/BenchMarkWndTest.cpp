// The benchmark window under a test pane: which symbol it shows, its axis and sessions, what its
// paint shows, the notices that rescale it, and the title's clicks and the symbol text.
#include "qo/ranking/BenchMarkWnd.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstring>
#include <map>

#include "../tick/TickChildFixture.h"
#include "feed/Fields.h"
#include "qo/base/Messages.h"
#include "qo/base/StockMgrLink.h"
#include "support/NullStockMgrLink.h"
#include "qo/document/ColorScheme.h"
#include "qo/quote/BenchmarkList.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Module.h"

namespace {

using tick_test::ChildWndFixture;

// The symbol table's kinds (query 172), as the hub answers them: the market index is kind 4.
class CKindHub : public CNullStockMgrLink {
 public:
  BOOL LookUpSymbolValue(int nKind, const std::string& symbol, const std::string&,
                         long& nValue) override {
    auto it = kinds.find(symbol);
    if (nKind != SYMBOL_VALUE_CATEGORY || it == kinds.end() || it->second == 0) return FALSE;
    nValue = it->second;
    return TRUE;
  }
  std::map<std::string, long> kinds;
};
CKindHub g_kindHub;
IStockMgrLink* KindHub() { return &g_kindHub; }

class BenchMarkWndTest : public ChildWndFixture<CBenchMarkWnd> {
 protected:
  void SetUp() override {
    ChildWndFixture::SetUp();
    m_pane.m_settings.SetChart(1);
    m_pane.m_settings.SetYScale(5);
    g_kindHub.kinds = {{"TSE.TW", 4}, {"OTC.TW", 4}};
    m_savedHub = SetStockMgrLinkSource(&KindHub);
  }
  void TearDown() override {
    ChildWndFixture::TearDown();
    SetStockMgrLinkSource(m_savedHub);
  }
  // The keys the window asks for, filled as the test's benchmark: a symbol of type nType with
  // one session and a few trades about its reference.
  void MakeBenchmark(int cx = 380, int cy = 300) {
    ASSERT_TRUE(MakeChild(cx, cy));
    m_wnd->SetKeyMaker([this](const std::string& id) {
      m_asked.push_back(id);
      auto* key = new CStockKey(id, m_nType, 0);
      key->SetName(m_nType == 17 ? "美元" : "加權指數");
      key->SetDecimalPt(2);
      key->SetSubExchange(m_nSubExchange);
      key->SetTradeTimes({9001330});
      key->SetField(FIELD_REF_PRICE, 2250000);
      key->SetField(FIELD_LAST_PRICE, 2262000);
      key->SetField(FIELD_CHANGE, 12000);
      key->SetField(FIELD_BID_ORDERS, 50000);
      key->SetField(FIELD_ASK_ORDERS, 40000);
      key->SetQuoteValid(true);
      key->SetTickList(1, {FIELD_TIME, FIELD_LAST_PRICE},
                       {32400, 2251000, 32460, 2258000, 32460, 2249000, 36000, 2262000});
      return key;
    });
    m_wnd->OnActivate(TRUE);
  }
  std::vector<std::string> PaintTexts() {
    std::vector<std::string> out;
    for (const auto& r : Paint())
      if ((r.op == "DrawText" && (r.flags & DT_CALCRECT) == 0) || r.op == "ExtTextOut")
        out.push_back(r.text);
    return out;
  }

  std::vector<std::string> m_asked;
  StockMgrLinkSource m_savedHub = nullptr;
  int m_nType = 7;  // the feed's index type
  int m_nSubExchange = 0;
};

TEST_F(BenchMarkWndTest, ShowsTheFirstEntryOfTheCurrentListElseTheMarketIndex) {
  MakeBenchmark();
  ASSERT_EQ(m_asked, std::vector<std::string>{"TSE.TW"});
  auto list = m_pane.m_settings.GetBenchmarkList(m_pane.m_settings.GetBenchmarkIndex());
  ASSERT_NE(list, nullptr);
  list->Add("OTC.TW", TRUE);
  list->Add("2330.TW", TRUE);
  m_wnd->OnSymbolChanged();
  EXPECT_EQ(m_asked.back(), "OTC.TW");
  // Hidden, it keeps no key; shown again, it looks the benchmark up afresh.
  m_wnd->OnActivate(FALSE);
  EXPECT_EQ(m_wnd->GetBenchmarkKey(), nullptr);
  EXPECT_TRUE(Paint().empty());
  m_wnd->OnActivate(TRUE);
  EXPECT_EQ(m_asked.size(), 3u);
  ASSERT_NE(m_wnd->GetBenchmarkKey(), nullptr);
}

TEST_F(BenchMarkWndTest, AxisBySettingAndForeignExchangeSymbols) {
  struct Case {
    int chart;
    int type;
    const char* id;
    BOOL tick;
  } const cases[] = {
      {2, 17, "JPY.FX", FALSE}, {3, 2, "TSE.TW", TRUE},  {1, 17, "JPY.FX", TRUE},
      {1, 17, "twd.fx", FALSE}, {1, 2, "TSE.TW", FALSE},
  };
  MakeBenchmark();
  auto list = m_pane.m_settings.GetBenchmarkList(m_pane.m_settings.GetBenchmarkIndex());
  ASSERT_NE(list, nullptr);
  for (const Case& c : cases) {
    m_pane.m_settings.SetChart(c.chart);
    m_nType = c.type;
    list->RemoveAll();
    list->Add(c.id, TRUE);
    m_wnd->OnSymbolChanged();
    EXPECT_EQ(m_wnd->IsTickAxis(), c.tick) << c.chart << " " << c.id;
  }
  // The time axis of the index: one session to 13:40 (ten minutes for index-like symbols).
  EXPECT_EQ(m_wnd->GetSessionStart()[0], 32400);
  EXPECT_EQ(m_wnd->GetSessionEnd()[0], 49200);
}

TEST_F(BenchMarkWndTest, PaintShowsTitleQuoteTableStatisticsAndTheChart) {
  MakeBenchmark();
  const auto texts = PaintTexts();
  auto has = [&](const std::string& t) {
    return std::find(texts.begin(), texts.end(), t) != texts.end();
  };
  // The title is the hub's display name; the test has no hub, which gives the id.
  EXPECT_TRUE(has("TSE.TW")) << "title";
  EXPECT_TRUE(has(win::LoadStringText(39004))) << "price caption of an index";
  EXPECT_TRUE(has(win::LoadStringText(40001)));
  EXPECT_TRUE(has(win::LoadStringText(42031))) << "statistics header of the market index";
  EXPECT_TRUE(has("+1.00")) << "bid orders less ask orders, scaled"
                            << ::testing::PrintToString(texts);
  EXPECT_TRUE(has("9:00"));
  EXPECT_TRUE(has("13:00"));
  const CRect title = m_wnd->GetTitleRect();
  EXPECT_EQ(title.left, 0);
  EXPECT_GT(title.Width(), 0);
  // A range and price labels: the reference lies inside it.
  const benchmark::PriceRange range = m_wnd->GetRange();
  EXPECT_LT(range.low, 2249000);
  EXPECT_GT(range.high, 2262000);
  EXPECT_GT(m_wnd->GetLabelWidth(), 0);
  // The line: strokes in colour 78.
  int strokes = 0;
  for (const auto& r : Paint())
    if (r.op == "LineTo" && r.colour == Slot(78)) ++strokes;
  EXPECT_GE(strokes, 3);

  // An option shows no statistics on screen; printed, the sub-exchange "T" decides.
  DestroyChild();
  m_nType = 3;
  g_kindHub.kinds["TSE.TW"] = 3;
  MakeBenchmark();
  const auto plain = PaintTexts();
  EXPECT_EQ(std::find(plain.begin(), plain.end(), win::LoadStringText(42031)), plain.end());
  m_nSubExchange = 'T';
  m_wnd->OnSymbolChanged();
  win::CDrawRecorder rec;
  rec.Listen(&m_wnd->GetSurface());
  {
    CClientDC dc(m_wnd.get());
    m_wnd->FillBackground(&dc, 1);
  }
  rec.StopListening();
  bool printedStats = false;
  for (const auto& r : rec.Records())
    if (r.op == "DrawText" && r.text == win::LoadStringText(42031)) printedStats = true;
  EXPECT_TRUE(printedStats);
}

// The statistics table is the market index's: a symbol the symbol table files as an index,
// whatever the feed's type; the feed's futures (type 2) and options (3) and other symbols of the
// index type show none.
TEST_F(BenchMarkWndTest, OnlyAnIndexShowsTheStatisticsTable) {
  struct Case {
    int type;
    long kind;
    bool stats;
  };
  const Case cases[] = {{7, 4, true},  {7, 1, false}, {7, 0, false}, {2, 2, false},
                        {2, 0, false}, {3, 3, false}, {16, 4, true}};
  for (const Case& c : cases) {
    g_kindHub.kinds["TSE.TW"] = c.kind;
    m_nType = c.type;
    MakeBenchmark();
    const auto texts = PaintTexts();
    auto has = [&](const std::string& t) {
      return std::find(texts.begin(), texts.end(), t) != texts.end();
    };
    EXPECT_EQ(has(win::LoadStringText(42031)), c.stats) << c.type << "/" << c.kind;
    EXPECT_EQ(has("+1.00"), c.stats) << "the difference row, " << c.type << "/" << c.kind;
    EXPECT_EQ(has(win::LoadStringText(39004)), c.stats)
        << "the index's price caption, " << c.type << "/" << c.kind;
    DestroyChild();
  }
}

// A future is scaled as a future, not as an index: seven minutes after its close and price
// labels with its decimals, where the index takes ten minutes and whole-number labels.
TEST_F(BenchMarkWndTest, AFutureIsScaledAsAFutureAndTheIndexAsAnIndex) {
  auto labels = [this] {
    std::vector<std::string> out;
    for (const auto& r : Paint())
      if (r.op == "ExtTextOut" && r.text.find(':') == std::string::npos) out.push_back(r.text);
    return out;
  };
  auto decimal = [](const std::vector<std::string>& texts) {
    return std::any_of(texts.begin(), texts.end(),
                       [](const std::string& t) { return t.find('.') != std::string::npos; });
  };
  m_pane.m_settings.SetShowBenchmark(false);
  g_kindHub.kinds["TSE.TW"] = 2;
  m_nType = 2;
  MakeBenchmark();
  EXPECT_EQ(m_wnd->GetSymbolKind(), SYMBOL_KIND_FUTURE);
  EXPECT_EQ(m_wnd->GetSessionEnd()[0], 49020);
  const auto future = labels();
  ASSERT_FALSE(future.empty());
  EXPECT_TRUE(decimal(future)) << ::testing::PrintToString(future);
  DestroyChild();
  g_kindHub.kinds["TSE.TW"] = 4;
  m_nType = 7;
  MakeBenchmark();
  EXPECT_EQ(m_wnd->GetSymbolKind(), benchmark::kSymbolTypeMarket);
  EXPECT_EQ(m_wnd->GetSessionEnd()[0], 49200);
  const auto index = labels();
  ASSERT_FALSE(index.empty());
  EXPECT_FALSE(decimal(index)) << ::testing::PrintToString(index);
}

TEST_F(BenchMarkWndTest, WithoutAReferenceThereIsNoRangeAndNoLine) {
  MakeBenchmark();
  CStockKey* key = m_wnd->GetBenchmarkKey();
  key->SetField(FIELD_REF_PRICE, 0);
  key->SetTickList(1, {FIELD_TIME, FIELD_LAST_PRICE}, {});
  m_wnd->RefreshScale();
  EXPECT_TRUE(m_wnd->GetRange().Empty());
  EXPECT_EQ(m_wnd->GetGridLevels()[0], 0);
  for (const auto& r : Paint()) EXPECT_FALSE(r.op == "LineTo" && r.colour == Slot(78));
}

// By tick: the step follows the width, the few ticks of the day all show from the first, and
// their times are kept.
TEST_F(BenchMarkWndTest, TickAxisShowsTheTicksFromTheFirst) {
  m_pane.m_settings.SetChart(CBenchMarkWnd::kChartTick);
  MakeBenchmark(380, 300);
  ASSERT_TRUE(m_wnd->IsTickAxis());
  EXPECT_EQ(m_wnd->GetTickStep(), 4);
  EXPECT_EQ(m_wnd->GetFirstTick(), 0);
  EXPECT_EQ(m_wnd->GetTickTimes(), (std::vector<unsigned>{32400, 32460, 32460, 36000}));
  // The line runs through the ticks one step apart.
  std::vector<int> xs;
  for (const auto& r : Paint())
    if (r.op == "LineTo" && r.colour == Slot(78) && !r.pts.empty()) xs.push_back(r.pts.back().x);
  ASSERT_EQ(xs.size(), 3u);
  EXPECT_EQ(xs[1] - xs[0], 4);
  EXPECT_EQ(xs[2] - xs[1], 4);
  m_wnd->MoveWindow(CRect(0, 0, 150, 300), TRUE);
  EXPECT_EQ(m_wnd->GetTickStep(), 2);
}

// The pane's rescale command after a y-scale change: percent bounds, then no scale at all.
TEST_F(BenchMarkWndTest, ThePanesRescaleFollowsTheYScaleSetting) {
  MakeBenchmark();
  const benchmark::PriceRange data = m_wnd->GetRange();
  ASSERT_FALSE(data.Empty());
  m_pane.m_settings.SetYScale(4);
  m_pane.m_settings.SetPercent(5);
  EXPECT_EQ(m_wnd->GetRange(), data) << "nothing changes before the pane asks";
  m_wnd->OnPaneCommand(CTickChildWnd::kRefreshScaleCommand);
  EXPECT_EQ(m_wnd->GetRange(), (benchmark::PriceRange{2362500, 2137500}));
  m_pane.m_settings.SetYScale(9);
  m_wnd->OnPaneCommand(CTickChildWnd::kRefreshScaleCommand);
  EXPECT_TRUE(m_wnd->GetRange().Empty());
}

TEST_F(BenchMarkWndTest, OnlyTheTradeListNoticeOfTheBenchmarkRescales) {
  MakeBenchmark();
  const benchmark::PriceRange before = m_wnd->GetRange();
  CStockKey* key = m_wnd->GetBenchmarkKey();
  key->SetTickList(1, {FIELD_TIME, FIELD_LAST_PRICE}, {32400, 2251000, 36000, 2400000});
  NotifyTickListChange n{};
  std::strncpy(n.szID, "TSE.TW", sizeof n.szID - 1);
  n.nTickIndex = 2;
  m_wnd->OnMVDataNotify(MVS_SymbolTickListChange, &n, FALSE);
  EXPECT_EQ(m_wnd->GetRange(), before);
  std::strncpy(n.szID, "OTC.TW", sizeof n.szID - 1);
  n.nTickIndex = 1;
  m_wnd->OnMVDataNotify(MVS_SymbolTickListChange, &n, FALSE);
  EXPECT_EQ(m_wnd->GetRange(), before);
  std::strncpy(n.szID, "tse.tw", sizeof n.szID - 1);
  m_wnd->OnMVDataNotify(MVS_SymbolTickListChange, &n, FALSE);
  EXPECT_GT(m_wnd->GetRange().high, 2400000);
}

TEST_F(BenchMarkWndTest, TitleClicksBroadcastTheBenchmarkAndTheSymbolTextIsKept) {
  MakeBenchmark();
  Paint();
  const CRect title = m_wnd->GetTitleRect();
  const CPoint in(title.left + 2, title.top + 2);
  m_wnd->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(in.x, in.y));
  EXPECT_TRUE(m_wnd->IsTitleHover());
  m_wnd->SendMessage(WM_LBUTTONDOWN, MK_LBUTTON, MAKELPARAM(in.x, in.y));
  m_wnd->SendMessage(WM_LBUTTONUP, 0, MAKELPARAM(in.x, in.y));
  m_wnd->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(in.x, in.y));
  ASSERT_EQ(m_pane.m_broadcast.size(), 2u);
  EXPECT_EQ(m_pane.m_broadcast[0], "TSE.TW");
  EXPECT_EQ(m_pane.m_broadcastFlags[0], std::make_pair(BOOL(FALSE), BOOL(TRUE)));
  EXPECT_EQ(m_pane.m_broadcastFlags[1], std::make_pair(BOOL(TRUE), BOOL(TRUE)));
  // Below the title nothing goes out.
  m_wnd->SendMessage(WM_LBUTTONDBLCLK, MK_LBUTTON, MAKELPARAM(in.x, title.bottom + 40));
  EXPECT_EQ(m_pane.m_broadcast.size(), 2u);
  m_wnd->SendMessage(WM_MOUSEMOVE, 0, MAKELPARAM(in.x, title.bottom + 40));
  EXPECT_FALSE(m_wnd->IsTitleHover());

  // 1537: another symbol is stored, the same one in another case is not, a locked one never.
  m_pane.m_settings.SetSymbolID("2330.TW", TRUE, TRUE);
  m_wnd->SendMessage(QOM_SYMBOL_TEXT, reinterpret_cast<WPARAM>("2330.tw"), 0);
  std::string id;
  m_pane.m_settings.GetSymbolID(id);
  EXPECT_EQ(id, "2330.TW");
  m_wnd->SendMessage(QOM_SYMBOL_TEXT, reinterpret_cast<WPARAM>("2317.TW"), 0);
  m_pane.m_settings.GetSymbolID(id);
  EXPECT_EQ(id, "2317.TW");
  m_pane.m_settings.SetLockSymbol(1);
  m_wnd->SendMessage(QOM_SYMBOL_TEXT, reinterpret_cast<WPARAM>("1101.TW"), 0);
  m_pane.m_settings.GetSymbolID(id);
  EXPECT_EQ(id, "2317.TW");
}

}  // namespace
