// The price-volume windows of the tick pane: the rows made of today's trades and the history,
// period and zoom, the notices that rebuild them, the table's cells, scrolling and tips, the
// chart's scales and bars, and the pane's kinds that make them.
#include <gtest/gtest.h>

#include <cstdio>
#include <cstring>
#include <ctime>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TickTestPane.h"
#include "feed/DBData.h"
#include "feed/Fields.h"
#include "feed/Messages.h"
#include "qo/tick/TickPVHChartWnd.h"
#include "qo/tick/TickPVHTableWnd.h"
#include "qo/tick/TickPaneWnd.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/DrawRecorder.h"
#include "win/Module.h"
#include "win/RuntimeClass.h"

namespace {

using tick_test::TickWindowTest;

// The calendar time of a local day's noon.
int32_t PvhDayTime(int ymd) {
  std::tm tm{};
  tm.tm_year = ymd / 10000 - 1900;
  tm.tm_mon = ymd / 100 % 100 - 1;
  tm.tm_mday = ymd % 100;
  tm.tm_hour = 12;
  tm.tm_isdst = -1;
  return static_cast<int32_t>(std::mktime(&tm));
}

// A notice record: the symbol id, then a tick-list change of one list.
std::vector<unsigned char> PvhListNotice(const char* id, int16_t list) {
  std::vector<unsigned char> rec(MV_NOTIFY_DATA_SIZE, 0);
  NotifyTickListChange change{};
  std::snprintf(change.szID, sizeof change.szID, "%s", id);
  change.nTickIndex = list;
  std::memcpy(rec.data(), &change, sizeof change);
  return rec;
}

class TickPVHTest : public TickWindowTest {
 protected:
  void SetUp() override {
    TickWindowTest::SetUp();
    m_pane.m_settings.SetPageType(1);
    CStockKey* key = m_pane.m_pKey.get();
    key->SetDecimalPt(2);
    for (auto [field, value] : std::vector<std::pair<int, int>>{
             {FIELD_REF_PRICE, 5000}, {FIELD_UPPER_LIMIT, 5500}, {FIELD_LOWER_LIMIT, 4500},
             {FIELD_LAST_PRICE, 5100}, {FIELD_LOT_SIZE, 1000}, {FIELD_PREV_VOLUME, 0},
             {FIELD_QUOTE_DATE, PvhDayTime(20261231)}})
      key->SetField(field, value);
  }
  void TearDown() override {
    for (auto* w : {static_cast<CWnd*>(m_table.get()), static_cast<CWnd*>(m_chart.get())})
      if (w && w->GetSafeHwnd()) w->DestroyWindow();
    m_table.reset();
    m_chart.reset();
    TickWindowTest::TearDown();
  }
  // Trades of list 54: (price, volume) pairs.
  void SetTrades(const std::vector<std::pair<int, int>>& trades) {
    std::vector<int32_t> values;
    for (auto [p, v] : trades) values.insert(values.end(), {p, v});
    m_pane.m_pKey->SetTickList(TICK_PV_TRADES, {FIELD_LAST_PRICE, FIELD_TICK_VOLUME}, values);
  }
  // Trades at n prices 4000, 4010, ... (volume i + 1 lots).
  void SetTradeLadder(int n) {
    std::vector<std::pair<int, int>> trades;
    for (int i = 0; i < n; ++i) trades.push_back({4000 + 10 * i, i + 1});
    SetTrades(trades);
  }
  // History rows (price text, shares) of a kind and the date they carry.
  void SetHistory(int kind, int date, const std::vector<std::vector<std::string>>& rows) {
    m_pane.m_pKey->SetDBItems(kind, rows);
    m_pane.m_pKey->SetDBDataDate(DB_PV_HISTORY_DATED, date);
  }
  template <class Wnd>
  Wnd* Make(std::unique_ptr<Wnd>& holder, int cx = 300, int cy = 260) {
    holder = std::make_unique<Wnd>();
    holder->SetParentPane(&m_pane);
    EXPECT_TRUE(holder->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), &m_pane, 1));
    holder->OnSymbolChanged();
    return holder.get();
  }
  template <class Wnd>
  std::vector<win::DrawRecord> Paint(Wnd* wnd) {
    win::CDrawRecorder rec;
    rec.Listen(&wnd->GetSurface());
    wnd->Invalidate();
    wnd->UpdateWindow();
    rec.StopListening();
    return rec.Records();
  }
  static const win::DrawRecord* FindText(const std::vector<win::DrawRecord>& recs,
                                         const std::string& text) {
    for (const auto& r : recs)
      if ((r.op == "DrawText" || r.op == "ExtTextOut") && r.text == text &&
          (r.flags & DT_CALCRECT) == 0)
        return &r;
    return nullptr;
  }
  static std::vector<long> Prices(const CSessionArray& a, int flag) {
    std::vector<long> out;
    for (int i = 0; i < a.fnGetSize(); ++i) out.push_back(a.fnGetSession(i, flag).GetPrice());
    return out;
  }

  std::unique_ptr<CTickPVHTableWnd> m_table;
  std::unique_ptr<CTickPVHChartWnd> m_chart;
};

TEST_F(TickPVHTest, PaneKindsMakeThePriceVolumeWindows) {
  struct Kind {
    int index;
    const char* className;
  } kinds[] = {{4, "CTickPVHTableWnd"},
               {5, "CTickPVHChartWnd"},
               {6, "CTickRSInfoWnd"},
               {21, "CTickPVHTableWnd1"}};
  for (const Kind& k : kinds) {
    EXPECT_STREQ(CTickPaneWnd::GetChildClassName(k.index), k.className);
    CRuntimeClass* cls = CRuntimeClass::FromName(CTickPaneWnd::GetChildClassName(k.index));
    ASSERT_NE(cls, nullptr) << k.className;
    std::unique_ptr<CObject> made(cls->CreateObject());
    EXPECT_NE(dynamic_cast<CTickChildWnd*>(made.get()), nullptr) << k.className;
  }
  CTickPVHTableWnd1 byVolume;
  EXPECT_FALSE(byVolume.GetPriceOrder());
}

TEST_F(TickPVHTest, TodayRowsSkipInvalidTradesAndFollowTheNewOnes) {
  SetTrades({{5000, 3}, {0, 5}, {5010, 0}, {FIELD_NO_VALUE, 2}, {5000, 2}, {4990, -1}, {5020, 1}});
  CTickPVHTableWnd* wnd = Make(m_table);
  EXPECT_EQ(Prices(wnd->GetTodayRows(), 1), (std::vector<long>{5000, 5020}));
  EXPECT_DOUBLE_EQ(wnd->GetTodayRows().fnGetSession(0, 1).GetVolume(), 5);
  EXPECT_EQ(wnd->GetLastTick(), 6);
  // No trades: nothing taken, the index stays unset.
  SetTrades({});
  EXPECT_FALSE(wnd->RebuildTodayRows(TRUE));
  EXPECT_EQ(wnd->GetLastTick(), -1);
  EXPECT_EQ(wnd->GetTodayRows().fnGetSize(), 0);
}

TEST_F(TickPVHTest, PeriodTwoAddsTodayOnlyToAnEarlierHistory) {
  SetTrades({{5000, 2}, {5100, 1}});
  struct Case {
    const char* name;
    int date;
    std::vector<long> shown;
    double volumeAt5000;
  } cases[] = {
      // History of kind 1 (1000 shares a lot) plus today's trades.
      {"dated yesterday", 20261230, {4900, 5000, 5100}, 3 + 2},
      // Kind 9 already holds today: its rows alone.
      {"dated today", 20261231, {4800, 5000}, 7},
      // No date: no history, today's rows only.
      {"no date", 0, {5000, 5100}, 2},
  };
  // The quote date field, or without one the key's trading day.
  for (int source = 0; source < 2; ++source)
  for (const Case& c : cases) {
    if (source == 1) {
      m_pane.m_pKey->SetField(FIELD_QUOTE_DATE, FIELD_NO_VALUE);
      m_pane.m_pKey->SetTradingDate(20261231);
    }
    m_pane.m_pKey->SetDBItems(DB_PV_HISTORY, {{"49.00", "4000"}, {"50.00", "3000"}, {"0", "5"}});
    m_pane.m_pKey->SetDBItems(DB_PV_HISTORY_DATED, {{"48.00", "1000"}, {"50.00", "7000"}});
    m_pane.m_pKey->SetDBDataDate(DB_PV_HISTORY_DATED, c.date);
    m_pane.m_settings.SetPVHFreq(2);
    CTickPVHTableWnd* wnd = Make(m_table);
    wnd->LoadFreqSetting();
    wnd->BuildHistoryRows();
    wnd->RebuildShownRows(m_pane.m_pKey.get());
    EXPECT_EQ(Prices(wnd->GetShownRows(), 1), c.shown) << c.name;
    for (int i = 0; i < wnd->GetShownRows().fnGetSize(); ++i) {
      if (wnd->GetShownRows().fnGetSession(i, 1).GetPrice() != 5000) continue;
      EXPECT_DOUBLE_EQ(wnd->GetShownRows().fnGetSession(i, 1).GetVolume(), c.volumeAt5000)
          << c.name;
    }
    m_table->DestroyWindow();
  }
}

TEST_F(TickPVHTest, HistoryRowsWithRangesAreScaledToThePriceUnit) {
  m_pane.m_pKey->SetDBItems(DB_PV_HISTORY,
                            {{"50.005", "2500", "50.10", "49.90"}, {"51.00", "-3"}, {"bad", "9"}});
  m_pane.m_pKey->SetDBDataDate(DB_PV_HISTORY_DATED, 20261230);
  CTickPVHTableWnd* wnd = Make(m_table);
  wnd->BuildHistoryRows();
  ASSERT_EQ(wnd->GetHistoryRows().fnGetSize(), 1);
  const CSession row = wnd->GetHistoryRows().fnGetSession(0, 1);
  EXPECT_EQ(row.GetPrice(), 5001);
  EXPECT_EQ(row.GetTop(), 5010);
  EXPECT_EQ(row.GetBottom(), 4990);
  EXPECT_DOUBLE_EQ(row.GetVolume(), 2.5);
}

TEST_F(TickPVHTest, ZoomCommandsStepLevelsThatChangeTheRows) {
  SetTradeLadder(25);
  CTickPVHTableWnd* wnd = Make(m_table);
  ASSERT_EQ(wnd->GetShownRows().fnGetSize(), 25);
  ASSERT_EQ(wnd->GetZoom(), 0);
  // Fewer rows from the automatic level: 3 (40 rows hold 25), then 2: 20 rows.
  wnd->SendMessage(WM_COMMAND, CTickPVHWnd::kFewerId, 0);
  EXPECT_EQ(wnd->GetZoom(), 2);
  EXPECT_EQ(wnd->GetShownRows().fnGetSize(), 20);
  EXPECT_EQ(m_pane.m_settings.GetPVHZoom(), 2);
  // Automatic: all 25 again.
  wnd->SendMessage(WM_COMMAND, CTickPVHWnd::kAutoId, 0);
  EXPECT_EQ(wnd->GetZoom(), 0);
  EXPECT_EQ(wnd->GetShownRows().fnGetSize(), 25);
  EXPECT_EQ(m_pane.m_settings.GetPVHZoom(), 0);
  // More rows from the automatic level 3: level 4 shows the same 25 rows, so 3 stays.
  wnd->SendMessage(WM_COMMAND, CTickPVHWnd::kMoreId, 0);
  EXPECT_EQ(wnd->GetZoom(), 3);
  EXPECT_EQ(wnd->GetShownRows().fnGetSize(), 25);
  // At level 6 more rows changes nothing.
  SetTradeLadder(400);
  wnd->OnSymbolChanged();
  EXPECT_EQ(wnd->GetShownRows().fnGetSize(), 320);
  for (int i = 0; i < 8; ++i) wnd->SendMessage(WM_COMMAND, CTickPVHWnd::kMoreId, 0);
  EXPECT_EQ(wnd->GetZoom(), 6);
  EXPECT_EQ(wnd->GetShownRows().fnGetSize(), 320);
  for (int i = 0; i < 8; ++i) wnd->SendMessage(WM_COMMAND, CTickPVHWnd::kFewerId, 0);
  EXPECT_EQ(wnd->GetZoom(), 1);
  EXPECT_EQ(wnd->GetShownRows().fnGetSize(), 10);
}

TEST_F(TickPVHTest, ZoomLimitsAndSupportedTypes) {
  const int limits[] = {320, 10, 20, 40, 80, 160, 320, 320};
  for (int level = 0; level <= 7; ++level)
    EXPECT_EQ(CTickPVHWnd::GetZoomRowLimit(level), limits[level]) << level;
  struct Case {
    int type;
    BOOL supported;
  } cases[] = {{1, TRUE},  {4, TRUE},   {5, FALSE},  {6, TRUE},  {8, FALSE}, {9, TRUE},
               {20, TRUE}, {21, FALSE}, {25, FALSE}, {26, TRUE}, {27, TRUE}, {28, FALSE},
               {0, FALSE}};
  for (const Case& c : cases)
    EXPECT_EQ(CTickPVHWnd::IsSupportedSymbolType(c.type), c.supported) << c.type;
}

TEST_F(TickPVHTest, PeriodButtonsStoreTheSettingsAndResetTheZoom) {
  SetTradeLadder(25);
  CTickPVHTableWnd* wnd = Make(m_table);
  wnd->SendMessage(WM_COMMAND, CTickPVHWnd::kFewerId, 0);
  ASSERT_EQ(wnd->GetZoom(), 2);
  EXPECT_EQ(wnd->GetButton(CTickPVHWnd::kTodayId)->GetCheck(), 1);
  wnd->SendMessage(WM_COMMAND, CTickPVHWnd::kHistoryId, 0);
  EXPECT_EQ(wnd->GetFreq(), 2);
  EXPECT_EQ(m_pane.m_settings.GetPVHFreq(), 2);
  EXPECT_EQ(wnd->GetZoom(), 0);
  EXPECT_EQ(m_pane.m_settings.GetPVHZoom(), 0);
  EXPECT_EQ(wnd->GetButton(CTickPVHWnd::kTodayId)->GetCheck(), 0);
  EXPECT_EQ(wnd->GetButton(CTickPVHWnd::kHistoryId)->GetCheck(), 1);
}

TEST_F(TickPVHTest, OnlyNoticesOfTheSymbolsTradeListRebuild) {
  SetTrades({{5000, 1}});
  CTickPVHTableWnd* wnd = Make(m_table);
  ASSERT_EQ(wnd->GetShownRows().fnGetSize(), 1);
  SetTrades({{5000, 1}, {5050, 4}});
  struct Case {
    const char* name;
    const char* id;
    int16_t list;
    int rows;
  } cases[] = {
      {"another symbol", "2317.TW", TICK_PV_TRADES, 1},
      {"another list", "2330.TW", TICK_TRADES, 1},
      {"the trades, any letter case", "2330.tw", TICK_PV_TRADES, 2},
  };
  for (const Case& c : cases) {
    const auto rec = PvhListNotice(c.id, c.list);
    wnd->OnMVDataNotify(MVS_SymbolTickListChange, rec.data(), TRUE);
    EXPECT_EQ(wnd->GetShownRows().fnGetSize(), c.rows) << c.name;
  }
  // While the page defers repaints the pane is told instead.
  m_pane.m_nSplit = 1;
  m_pane.m_nState = 0;
  SetTrades({{5000, 1}, {5050, 4}, {5060, 1}});
  const auto rec = PvhListNotice("2330.TW", TICK_PV_TRADES);
  wnd->OnMVDataNotify(MVS_SymbolTickListChange, rec.data(), TRUE);
  EXPECT_EQ(m_pane.m_nState, 1);
}

// Which notices repaint (seen as the pane told to repaint while its page defers updates): a quote
// notice only when it took a trade or, for type 4, when the limits moved; a database notice only
// in period 2; the end of the login always.
TEST_F(TickPVHTest, NoticesRepaintOnlyWhenTheyChangeWhatIsShown) {
  SetTrades({{5000, 1}});
  CTickPVHTableWnd* wnd = Make(m_table);
  m_pane.m_nSplit = 1;
  auto quote = [](const char* id, std::vector<int16_t> fields) {
    std::vector<unsigned char> rec(MV_NOTIFY_DATA_SIZE, 0);
    NotifySymbolQuote q{};
    std::snprintf(q.szID, sizeof q.szID, "%s", id);
    q.nCount = static_cast<int32_t>(fields.size());
    for (size_t i = 0; i < fields.size(); ++i) q.anFieldID[i] = fields[i];
    std::memcpy(rec.data(), &q, sizeof q);
    return rec;
  };
  const std::vector<std::pair<int, int>> none, one{{5010, 1}};
  struct Case {
    const char* name;
    int type;
    std::vector<unsigned char> rec;
    int upper;  // the limit-up price at the notice
    std::vector<std::pair<int, int>> trades;
    int freq;
    int repaint;
  } cases[] = {
      {"type 4, new limits, no trade", MVS_SymbolChange, quote("2330.TW", {}), 5600, none, 1, 1},
      {"type 4, same limits, no trade", MVS_SymbolChange, quote("2330.TW", {}), 5600, none, 1, 0},
      {"type 5, no trade", MVS_SymbolTick, quote("2330.TW", {}), 5600, none, 1, 0},
      {"type 5, a trade", MVS_SymbolTick, quote("2330.TW", {TICK_PV_TRADES}), 5600, one, 1, 1},
      {"type 5, another list", MVS_SymbolTick, quote("2330.TW", {TICK_TRADES}), 5600, one, 1, 0},
      {"type 5, another symbol", MVS_SymbolTick, quote("2317.TW", {}), 5600, one, 1, 0},
      {"type 6, no trade", MVS_SymbolTickListChange, PvhListNotice("2330.TW", TICK_PV_TRADES),
       5600, none, 1, 0},
      {"type 6, a trade", MVS_SymbolTickListChange, PvhListNotice("2330.TW", TICK_PV_TRADES), 5600,
       one, 1, 1},
      {"type 8, period 1", MVS_DBDataChange, quote("2330.TW", {}), 5600, one, 1, 0},
      {"type 8, period 2", MVS_DBDataChange, quote("2330.TW", {}), 5600, one, 2, 1},
  };
  for (const Case& c : cases) {
    m_pane.m_pKey->SetField(FIELD_UPPER_LIMIT, c.upper);
    SetTrades(c.trades);
    if (c.freq != wnd->GetFreq())
      wnd->SendMessage(WM_COMMAND, c.freq == 1 ? CTickPVHWnd::kTodayId : CTickPVHWnd::kHistoryId,
                       0);
    m_pane.m_nState = 0;
    wnd->OnMVDataNotify(c.type, c.rec.data(), TRUE);
    EXPECT_EQ(m_pane.m_nState, c.repaint) << c.name;
  }
  // The login notice: only its end (status 0) repaints.
  wnd->UpdateWindow();
  for (int status : {3, 0}) {
    wnd->SendMessage(QOM_APP_NOTIFY, 0, reinterpret_cast<LPARAM>(&status));
    EXPECT_EQ(wnd->GetUpdateRect(nullptr, FALSE) != FALSE, status == 0) << status;
  }
}

TEST_F(TickPVHTest, HidingDropsTheTradeListAndShowingRebuilds) {
  SetTrades({{5000, 1}, {5010, 1}});
  CTickPVHTableWnd* wnd = Make(m_table);
  wnd->OnActivate(FALSE);
  EXPECT_EQ(m_pane.m_pKey->GetTickCurrentIndex(TICK_PV_TRADES), 0);
  SetTrades({{5000, 1}});
  wnd->OnActivate(TRUE);
  EXPECT_EQ(wnd->GetShownRows().fnGetSize(), 1);
}

TEST_F(TickPVHTest, TableCellsColoursTipsAndTheHighestPriceFirst) {
  // Rows: the limit up (which also holds the last price), an up row, the reference, a down row.
  m_pane.m_pKey->SetField(FIELD_LAST_PRICE, 5500);
  SetTrades({{5500, 2}, {5100, 3}, {5000, 4}, {4900, 5}});
  CTickPVHTableWnd* wnd = Make(m_table, 320, 200);
  const auto recs = Paint(wnd);
  struct Cell {
    const char* text;
    int text_slot, back_slot;
  } cells[] = {{"55.00", 347, 31}, {"51.00", 28, 20}, {"50.00", 27, 20}, {"49.00", 29, 20}};
  const win::DrawRecord* above = FindText(recs, win::LoadStringText(39001));
  ASSERT_NE(above, nullptr);
  for (const Cell& c : cells) {
    const win::DrawRecord* r = FindText(recs, c.text);
    ASSERT_NE(r, nullptr) << c.text;
    EXPECT_EQ(r->colour, Slot(c.text_slot)) << c.text;
    EXPECT_GT(r->rc.top, above->rc.top) << c.text;
    above = r;
  }
  // A tip per row with its price and volume.
  EXPECT_EQ(wnd->GetTipCtrl()->GetToolCount(), 4 + 5);
}

// Trades at a price sum into that price's row whatever their order: the price-ordered table
// lists the rows highest price first, the volume-ordered one largest volume first (a tie: the
// higher price first), each row with its summed volume.
TEST_F(TickPVHTest, TradesOfOnePriceShareARowInBothTables) {
  m_pane.m_pKey->SetField(FIELD_LAST_PRICE, 4900);
  SetTrades({{5100, 1}, {5000, 4}, {5100, 1}, {4900, 2}, {5000, 3}});
  auto byVolume = std::make_unique<CTickPVHTableWnd1>();
  byVolume->SetParentPane(&m_pane);
  ASSERT_TRUE(byVolume->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, 320, 200), &m_pane, 2));
  byVolume->OnSymbolChanged();
  CTickPVHTableWnd* byPrice = Make(m_table, 320, 200);
  struct Case {
    const char* name;
    CTickPVHTableWnd* wnd;
    std::vector<std::string> prices;  // top to bottom
  } cases[] = {
      {"price order", byPrice, {"51.00", "50.00", "49.00"}},
      {"volume order", byVolume.get(), {"50.00", "51.00", "49.00"}},
  };
  const std::map<std::string, double> volumes = {{"51.00", 2}, {"50.00", 7}, {"49.00", 2}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    ASSERT_EQ(c.wnd->GetShownRows().fnGetSize(), 3);
    for (int i = 0; i < 3; ++i) {
      const CSession row = c.wnd->GetShownRows().fnGetSession(i, 1);
      char text[16];
      std::snprintf(text, sizeof text, "%.2f", row.GetPrice() / 100.0);
      EXPECT_DOUBLE_EQ(row.GetVolume(), volumes.at(text)) << text;
    }
    const auto recs = Paint(c.wnd);
    int lastTop = -1;
    for (const std::string& price : c.prices) {
      const win::DrawRecord* r = FindText(recs, price);
      ASSERT_NE(r, nullptr) << price;
      EXPECT_GT(r->rc.top, lastTop) << price;
      lastTop = r->rc.top;
    }
  }
  byVolume->DestroyWindow();
}

TEST_F(TickPVHTest, CentringOnTheLastPrice) {
  SetTradeLadder(100);
  struct Case {
    const char* name;
    int last;
    int top;  // the top row centred for 10 visible rows
  } cases[] = {
      {"in the middle", 4000 + 10 * 49, 45},
      // Outside every row: the price-ordered table centres on its bottom row (its end).
      {"in no row", 3000, 90},
      {"at the highest price", 4990, 0},
  };
  CTickPVHTableWnd* wnd = Make(m_table);
  for (const Case& c : cases) {
    m_pane.m_pKey->SetField(FIELD_LAST_PRICE, c.last);
    EXPECT_EQ(wnd->GetCentredTopRow(10), c.top) << c.name;
  }
  // The volume-ordered table: row 0 when the price is in no row.
  auto byVolume = std::make_unique<CTickPVHTableWnd1>();
  byVolume->SetParentPane(&m_pane);
  ASSERT_TRUE(byVolume->Create(nullptr, "", WS_CHILD, CRect(0, 0, 200, 200), &m_pane, 2));
  byVolume->OnSymbolChanged();
  m_pane.m_pKey->SetField(FIELD_LAST_PRICE, 3000);
  EXPECT_EQ(byVolume->GetCentredTopRow(10), 0);
  // Its first row is the largest volume.
  EXPECT_EQ(byVolume->GetShownRows().fnGetSession(0, 0).GetPrice(), 4990);
  byVolume->DestroyWindow();
}

TEST_F(TickPVHTest, TableScrollBarAndKeys) {
  SetTradeLadder(60);
  CTickPVHTableWnd* wnd = Make(m_table, 180, 200);
  CTickPVHTableWnd::Layout layout;
  ASSERT_TRUE(wnd->CalcLayout(nullptr, &layout));
  ASSERT_GT(layout.rowsPerGroup, 0);
  const int G = layout.groups, R = layout.rowsPerGroup;
  ASSERT_LT(G * R, 60);
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  wnd->GetScrollBar()->GetScrollInfo(&si, SIF_ALL);
  EXPECT_EQ(si.nMin, 0);
  if (R >= 5) {
    EXPECT_EQ(si.nMax, 60 - R * (G - 1) - 1);
    EXPECT_EQ(static_cast<int>(si.nPage), R);
  } else {
    EXPECT_EQ(si.nMax, 59);
    EXPECT_EQ(static_cast<int>(si.nPage), G * R);
  }
  EXPECT_TRUE(wnd->GetScrollBar()->IsWindowEnabled());
  const int before = wnd->GetScrollBar()->GetScrollPos();
  wnd->SendMessage(WM_KEYDOWN, before > 0 ? VK_UP : VK_DOWN, 0);
  EXPECT_EQ(wnd->GetScrollBar()->GetScrollPos(), before > 0 ? before - 1 : before + 1);
  // All rows fit: the bar is off and at 0.
  SetTradeLadder(2);
  wnd->OnSymbolChanged();
  EXPECT_EQ(wnd->GetScrollBar()->GetScrollPos(), 0);
  EXPECT_FALSE(wnd->GetScrollBar()->IsWindowEnabled());
}

// The columns of a group from the area's right edge: both columns when they fit with the margin,
// else from the left edge, the price column alone (cut to the group) when the volume one does not
// fit.
TEST_F(TickPVHTest, GroupColumnsFromTheRightEdge) {
  struct Case {
    const char* name;
    int width, groups, margin, group;
    CRect price, volume;
  } cases[] = {
      {"the right group", 200, 2, 10, 1, {120, 0, 160, 12}, {170, 0, 200, 12}},
      {"the left group", 200, 2, 10, 0, {30, 0, 70, 12}, {80, 0, 110, 12}},
      {"no room for the margin", 75, 1, 10, 0, {0, 0, 40, 12}, {50, 0, 75, 12}},
      {"no room for the volume", 60, 1, 10, 0, {0, 0, 40, 12}, {}},
      {"narrower than the price", 30, 1, 10, 0, {0, 0, 30, 12}, {}},
  };
  CTickPVHTableWnd table;
  for (const Case& c : cases) {
    CTickPVHTableWnd::Layout l;
    l.priceWidth = 40;
    l.volumeWidth = 30;
    l.titleHeight = 12;
    l.groups = c.groups;
    l.margin = c.margin;
    CRect price, volume;
    table.GroupColumns(CRect(0, 0, c.width, 100), l, c.group, &price, &volume);
    EXPECT_EQ(price, c.price) << c.name;
    EXPECT_EQ(volume, c.volume) << c.name;
  }
}

// A window first laid out too small for a row is not laid out yet: growing it centres the
// last price's row.
TEST_F(TickPVHTest, GrowingFromNoRowsCentresTheLastPrice) {
  SetTradeLadder(100);
  m_pane.m_pKey->SetField(FIELD_LAST_PRICE, 4000 + 10 * 49);
  CTickPVHTableWnd* wnd = Make(m_table, 300, 12);
  ASSERT_EQ(wnd->GetScrollBar()->GetScrollPos(), 0);
  EXPECT_FALSE(wnd->IsLaidOut());
  wnd->MoveWindow(0, 0, 300, 260, TRUE);
  CTickPVHTableWnd::Layout l;
  ASSERT_TRUE(wnd->CalcLayout(nullptr, &l));
  ASSERT_GT(l.rowsPerGroup, 0);
  const int expected = 50 - l.groups * l.rowsPerGroup / 2;
  ASSERT_GT(expected, 0);
  EXPECT_EQ(wnd->GetScrollBar()->GetScrollPos(), expected);
  EXPECT_TRUE(wnd->IsLaidOut());
  // Laid out: a later resize keeps the place.
  wnd->SendMessage(WM_KEYDOWN, VK_DOWN, 0);
  wnd->MoveWindow(0, 0, 300, 250, TRUE);
  EXPECT_EQ(wnd->GetScrollBar()->GetScrollPos(), expected + 1);
}

// A zoomed row stands for a price range: its cell shows its own price, its tip both ends.
TEST_F(TickPVHTest, ShrunkRowsTipTheirRange) {
  struct Tips : CTickPVHTableWnd {
    std::string Tip(int i) {
      std::string text;
      m_tipCtrl.GetText(text, this, kRowTipBase + static_cast<UINT_PTR>(i));
      return text;
    }
  };
  SetTradeLadder(25);
  std::unique_ptr<Tips> wnd;
  Make(wnd, 320, 400);
  for (int i = 0; i < 2; ++i) wnd->SendMessage(WM_COMMAND, CTickPVHWnd::kFewerId, 0);
  ASSERT_EQ(wnd->GetZoom(), 1);
  const int n = wnd->GetShownRows().fnGetSize();
  ASSERT_EQ(n, 10);
  const auto recs = Paint(wnd.get());
  std::vector<std::string> tips, expected;
  for (int i = 0; i < n; ++i) tips.push_back(wnd->Tip(i));
  int ranges = 0;
  for (int k = n - 1; k >= 0; --k) {
    const CSession row = wnd->GetShownRows().fnGetSession(k, 1);
    std::string price, volume, bottom, top;
    ASSERT_TRUE(wnd->GetRowTexts(k, price, volume));
    EXPECT_NE(FindText(recs, price), nullptr) << price;
    m_pane.m_pKey->GetPriceString(static_cast<int32_t>(row.GetBottom()), bottom);
    m_pane.m_pKey->GetPriceString(static_cast<int32_t>(row.GetTop()), top);
    if (row.GetTop() != row.GetBottom()) ++ranges;
    // The tip formats take their texts in order.
    std::string tip = win::LoadStringText(row.GetTop() == row.GetBottom() ? 43660 : 43661);
    const std::vector<std::string> args = row.GetTop() == row.GetBottom()
                                              ? std::vector<std::string>{bottom, volume}
                                              : std::vector<std::string>{bottom, top, volume};
    for (const std::string& a : args) tip.replace(tip.find("%s"), 2, a);
    expected.push_back(tip);
  }
  EXPECT_GT(ranges, 0);
  EXPECT_EQ(tips, expected);
  wnd->DestroyWindow();
}

TEST_F(TickPVHTest, UnsupportedSymbolShowsItsNotice) {
  m_pane.m_pKey->SetSymbolType(5);
  CTickPVHTableWnd* wnd = Make(m_table);
  const auto recs = Paint(wnd);
  const std::string text = win::LoadStringText(39112) + win::LoadStringText(39054);
  bool found = false;
  for (const auto& r : recs)
    if (r.text == text) found = true;
  EXPECT_TRUE(found);
}

// ---- The chart ----

TEST(TickPVHChartRulesTest, VolumeAxisMaximum) {
  struct Case {
    double max, axis;
  } cases[] = {{0, 12},      {100, 140},   {300, 360},   {4000, 5000}, {5000, 6000},
               {10, 20},     {250, 320},   {400, 480},   {450, 560},   {1, 20}};
  for (const Case& c : cases)
    EXPECT_DOUBLE_EQ(CTickPVHChartWnd::CalcVolumeAxisMax(c.max), c.axis) << c.max;
}

TEST(TickPVHChartRulesTest, VolumeDivisions) {
  struct Case {
    const char* name;
    double axis;
    int width, label, gap;
    int n;
  } cases[] = {
      {"wide: 360 in eighths", 360, 600, 20, 12, 8},
      {"wide: 540 in sixths", 540, 600, 20, 12, 6},
      {"wide: 140 in fifths", 140, 600, 20, 12, 5},
      {"wide: 7 in fourths", 7, 600, 20, 12, 4},
      {"three labels, a multiple of three", 360, 100, 20, 12, 3},
      {"three labels, room for four", 140, 110, 20, 12, 4},
      {"three labels, two", 140, 96, 20, 12, 2},
      {"room for two", 140, 70, 20, 12, 2},
      {"under two labels: two", 140, 55, 20, 12, 2},
      {"under two labels: one", 140, 30, 20, 12, 1},
      {"no label fits", 140, 10, 20, 12, 0},
  };
  for (const Case& c : cases)
    EXPECT_EQ(CTickPVHChartWnd::VolumeDivisions(c.axis, c.width, c.label, c.gap), c.n) << c.name;
}

TEST(TickPVHChartRulesTest, PriceAndVolumeToPlot) {
  const CRect plot(10, 20, 111, 121);  // bottom row 120
  struct Case {
    long price;
    int y;
  } cases[] = {{1000, 120}, {2000, 20}, {1500, 70}, {3000, 20}, {0, 120}};
  for (const Case& c : cases)
    EXPECT_EQ(CTickPVHChartWnd::PriceToY(c.price, plot, 2000, 1000), c.y) << c.price;
  EXPECT_EQ(CTickPVHChartWnd::VolumeToX(0, plot, 200), 10);
  EXPECT_EQ(CTickPVHChartWnd::VolumeToX(200, plot, 200), 110);
  EXPECT_EQ(CTickPVHChartWnd::VolumeToX(50, plot, 200), 35);
}

TEST_F(TickPVHTest, ChartRangeOfOneRowAndOfThePeriodsLimits) {
  SetTrades({{5100, 3}});
  CTickPVHChartWnd* wnd = Make(m_chart);
  // One price: a step above and below it.
  EXPECT_EQ(wnd->GetRangeTop(), m_pane.m_pKey->FindUpperPrice(5100));
  EXPECT_EQ(wnd->GetRangeBottom(), m_pane.m_pKey->FindLowerPrice(5100));
  EXPECT_GT(wnd->GetRangeTop(), 5100);
  EXPECT_LT(wnd->GetRangeBottom(), 5100);
  // Period 1: the limit up caps the axis.
  m_pane.m_pKey->SetField(FIELD_UPPER_LIMIT, 5200);
  SetTrades({{5100, 3}, {5300, 1}, {4400, 1}});
  wnd->OnSymbolChanged();
  EXPECT_EQ(wnd->GetRangeTop(), 5200);
  EXPECT_EQ(wnd->GetRangeBottom(), 4500);
  // No rows: no range.
  SetTrades({});
  wnd->OnSymbolChanged();
  EXPECT_EQ(wnd->GetRangeTop(), -1);
}

TEST_F(TickPVHTest, ChartDrawsTheLastPricesBarOnTop) {
  m_pane.m_pKey->SetField(FIELD_LAST_PRICE, 5050);
  SetTrades({{5000, 10}, {5050, 4}, {5100, 6}});
  CTickPVHChartWnd* wnd = Make(m_chart, 320, 240);
  const auto recs = Paint(wnd);
  int current = 0, plain = 0;
  for (const auto& r : recs)
    if (r.op == "LineTo") {
      if (r.colour == Slot(99)) ++current;
      if (r.colour == Slot(97)) ++plain;
    }
  EXPECT_EQ(current, 2);
  EXPECT_EQ(plain, 2);
  EXPECT_EQ(wnd->GetBarTips()->GetToolCount(), 3);
  // The price labels of the range's ends and the volume axis's labels are there.
  EXPECT_NE(FindText(recs, "51.00"), nullptr);
  EXPECT_NE(FindText(recs, "50.00"), nullptr);
  EXPECT_FALSE(wnd->GetScrollBar()->IsWindowEnabled());
}

// The last price inside a zoomed row's range (not at its own price): that bar is the current one,
// drawn in order and again on top.
TEST_F(TickPVHTest, ChartMarksTheZoomedRowThatHoldsTheLastPrice) {
  SetTradeLadder(25);
  CTickPVHChartWnd* wnd = Make(m_chart, 320, 240);
  for (int i = 0; i < 2; ++i) wnd->SendMessage(WM_COMMAND, CTickPVHWnd::kFewerId, 0);
  ASSERT_EQ(wnd->GetShownRows().fnGetSize(), 10);
  long last = -1;
  for (int k = 0; k < wnd->GetShownRows().fnGetSize() && last < 0; ++k) {
    const CSession row = wnd->GetShownRows().fnGetSession(k, 1);
    if (row.GetTop() != row.GetBottom())
      last = row.GetBottom() != row.GetPrice() ? row.GetBottom() : row.GetTop();
  }
  ASSERT_GT(last, 0) << "no zoomed row holds a range";
  m_pane.m_pKey->SetField(FIELD_LAST_PRICE, static_cast<int32_t>(last));
  const auto recs = Paint(wnd);
  std::vector<int> currentRows;
  int plain = 0;
  for (const auto& r : recs)
    if (r.op == "LineTo") {
      if (r.colour == Slot(99)) currentRows.push_back(r.pts.empty() ? -1 : r.pts.back().y);
      if (r.colour == Slot(97)) ++plain;
    }
  ASSERT_EQ(currentRows.size(), 2u);
  EXPECT_EQ(currentRows[0], currentRows[1]);
  EXPECT_EQ(plain, 9);
}

}  // namespace
