// The tick pane's bid/ask chart: the minute series built from the tick lists, the sessions and
// their hour axis, the value scale and the pixel mappings, the difference bars by sign, the
// drawing tools' areas and anchors, and the window over a stock's trades.
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <fstream>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "TickChildFixture.h"
#include "QOLog/QOLog.h"
#include "qo/base/AppLog.h"
#include "feed/Fields.h"
#include "qo/tick/TickBAChartRules.h"
#include "qo/tick/TickBAChartWnd.h"
#include "qo/tick/TickPaneWnd.h"
#include "qoGraphic/DrawFunc.h"
#include "qoUI/QOIconButton.h"
#include "server/MVProxy2/MVProxy.h"
#include "support/TestAppHost.h"
#include "support/TestEnv.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"
#include "win/Gdi.h"
#include "win/Module.h"
#include "win/RuntimeClass.h"
#include "win/Surface.h"

namespace {

using tick_test::TickWindowTest;

// A trade: time, side code ('1' at the bid, '2' at the ask), quantity.
struct BacTrade {
  int time;
  int side;
  int quantity;
};

// A statistics record of tick list 2 (and 33, 36, 37): time, bid and ask orders, trades.
struct BacStats {
  int time;
  int bid;
  int ask;
  int trades;
};

// Tick lists held by the test: list -> records of field -> value.
struct BacLists {
  std::map<int, std::vector<std::map<int, int>>> lists;
  std::vector<int> requested;

  void AddTrades(const std::vector<BacTrade>& trades) {
    for (const BacTrade& t : trades)
      lists[1].push_back(
          {{FIELD_TIME, t.time}, {FIELD_TRADE_SIDE, t.side}, {FIELD_TICK_VOLUME, t.quantity}});
  }
  void AddStats(int list, const std::vector<BacStats>& stats) {
    for (const BacStats& s : stats)
      lists[list].push_back({{FIELD_TIME, s.time},
                             {FIELD_BID_ORDERS, s.bid},
                             {FIELD_ASK_ORDERS, s.ask},
                             {FIELD_TRADES, s.trades}});
  }
  bachart::BATickReader Reader(int symbolType, int exchange, int tradeTime0, int tradeTime1 = 0) {
    bachart::BATickReader in;
    in.symbolType = symbolType;
    in.exchange = exchange;
    const int times[3] = {tradeTime0, tradeTime1, 0};
    bachart::LoadSessionTimes(times, bachart::SessionEndExtension(symbolType), &in.sessions);
    in.count = [this](int kind) {
      auto it = lists.find(kind);
      return it == lists.end() ? 0 : static_cast<int>(it->second.size());
    };
    in.field = [this](int kind, int index, int field) {
      auto it = lists.find(kind);
      if (it == lists.end() || index < 0 || index >= static_cast<int>(it->second.size()))
        return FIELD_NO_VALUE;
      auto f = it->second[static_cast<size_t>(index)].find(field);
      return f == it->second[static_cast<size_t>(index)].end() ? FIELD_NO_VALUE : f->second;
    };
    in.text = [in](int kind, int index, int field) {
      const int v = in.field(kind, index, field);
      return v == FIELD_NO_VALUE ? std::string() : std::string(1, static_cast<char>(v));
    };
    in.request = [this](int kind) { requested.push_back(kind); };
    return in;
  }
};

constexpr int kBac0900 = 9 * 3600;

// A point as the tests write it: minute, first and end tick, bid, ask, trade, difference.
std::vector<BAChartPoint> BacPoints(const bachart::BASeries& s) { return s.points; }

void BacExpectPoints(const std::vector<BAChartPoint>& got, const std::vector<BAChartPoint>& want,
                     const char* name) {
  ASSERT_EQ(got.size(), want.size()) << name;
  for (size_t i = 0; i < want.size(); ++i) {
    EXPECT_EQ(got[i].minute, want[i].minute) << name << " point " << i;
    EXPECT_EQ(got[i].firstTick, want[i].firstTick) << name << " point " << i;
    EXPECT_EQ(got[i].endTick, want[i].endTick) << name << " point " << i;
    EXPECT_DOUBLE_EQ(got[i].bidValue, want[i].bidValue) << name << " point " << i;
    EXPECT_DOUBLE_EQ(got[i].askValue, want[i].askValue) << name << " point " << i;
    EXPECT_DOUBLE_EQ(got[i].tradeValue, want[i].tradeValue) << name << " point " << i;
    EXPECT_DOUBLE_EQ(got[i].difference, want[i].difference) << name << " point " << i;
  }
}

}  // namespace

// ---- Series building ----

TEST(TickBAChartSeriesTest, TradesAccumulateBySideOverTheMinutes) {
  struct Case {
    const char* name;
    std::vector<BacTrade> trades;
    std::vector<BAChartPoint> points;
    BOOL noPositive;
    int maxAbs;
  } cases[] = {
      {"minutes with a gap: running totals, a side code of 3 adds nothing",
       {{kBac0900 + 5, '2', 10},
        {kBac0900 + 30, '1', 4},
        {kBac0900 + 50, '3', 7},
        {kBac0900 + 70, '2', 5},
        {kBac0900 + 180, '1', 2}},
       {{kBac0900, 0, 3, 10, 4, 0, 6},
        {kBac0900 + 60, 3, 4, 15, 4, 0, 11},
        {kBac0900 + 180, 4, 5, 15, 6, 0, 9}},
       FALSE,
       11},
      {"ticks without a valid time and after the session's end are left out",
       {{0, '2', 9}, {kBac0900 + 10, '1', 3}, {13 * 3600 + 36 * 60, '2', 50}},
       {{kBac0900, 1, 2, 0, 3, 0, -3}},
       TRUE,
       3},
      {"the first minute of the day is 1, not 0", {{30, '1', 1}}, {}, TRUE, 0},
  };
  for (const Case& c : cases) {
    BacLists lists;
    lists.AddTrades(c.trades);
    bachart::BATickReader in = lists.Reader(1, 1, 9001330);
    if (c.trades.size() == 1) in.exchange = 0;  // no session filter for the midnight trade
    bachart::BASeries s;
    EXPECT_TRUE(bachart::BuildSeries(in, TRUE, &s)) << c.name;
    if (c.trades.size() == 1) {
      ASSERT_EQ(s.points.size(), 1u) << c.name;
      EXPECT_EQ(s.points[0].minute, 1) << c.name;
      continue;
    }
    BacExpectPoints(BacPoints(s), c.points, c.name);
    EXPECT_EQ(s.noPositiveDifference, c.noPositive) << c.name;
    EXPECT_EQ(s.maxAbsDifference, c.maxAbs) << c.name;
  }
}

TEST(TickBAChartSeriesTest, StatisticsKeepTheLastTickOfAMinuteAndExtendFromTheResumeIndex) {
  BacLists lists;
  // Index-like (type 2): the trades are the third series.
  lists.AddStats(
      2,
      {{kBac0900 + 60, 100, 80, 5}, {kBac0900 + 90, 120, 130, 7}, {kBac0900 + 120, 150, 140, 9}});
  bachart::BATickReader in = lists.Reader(2, 2, 8451345);
  bachart::BASeries s;
  ASSERT_TRUE(bachart::BuildSeries(in, TRUE, &s));
  BacExpectPoints(
      s.points, {{kBac0900 + 60, 0, 2, 120, 130, 7, -10}, {kBac0900 + 120, 2, 3, 150, 140, 9, 10}},
      "first pass");
  EXPECT_FALSE(s.noPositiveDifference);
  // The largest difference seen, also of a tick its minute's last one replaced.
  EXPECT_EQ(s.maxAbsDifference, 20);
  // 150 x 1.07 rounds up to the unit of 50.
  EXPECT_DOUBLE_EQ(s.valueMin, 0);
  EXPECT_DOUBLE_EQ(s.valueMax, 250);
  // Nothing new: the pass does not run and keeps the scale.
  EXPECT_FALSE(bachart::BuildSeries(in, FALSE, &s));
  EXPECT_DOUBLE_EQ(s.valueMax, 250);
  // A new tick of the newest minute and one of the next: only they are read.
  lists.AddStats(2, {{kBac0900 + 150, 60, 40, 11}, {kBac0900 + 200, 10, 20, 12}});
  ASSERT_TRUE(bachart::BuildSeries(in, FALSE, &s));
  BacExpectPoints(s.points,
                  {{kBac0900 + 60, 0, 2, 120, 130, 7, -10},
                   {kBac0900 + 120, 2, 4, 60, 40, 11, 20},
                   {kBac0900 + 180, 4, 5, 10, 20, 12, -10}},
                  "incremental pass");
  EXPECT_EQ(s.maxAbsDifference, 20);
  // The incremental pass scales to 0 and the values it saw: 60 x 1.07 to the unit of 5.
  EXPECT_DOUBLE_EQ(s.valueMax, 75);
  EXPECT_TRUE(s.noPositiveDifference == FALSE);
}

TEST(TickBAChartSeriesTest, SecondSubMarketSubtractsTheExcludedLists) {
  BacLists lists;
  lists.AddStats(2, {{kBac0900 + 60, 1, 1, 1}, {kBac0900 + 120, 1, 1, 1}});
  lists.AddStats(
      33, {{kBac0900 + 60, 100, 90, 10}, {kBac0900 + 90, 0, 0, 0}, {kBac0900 + 120, 200, 150, 20}});
  lists.AddStats(36, {{kBac0900 + 60, 10, 5, 1}, {0, 0, 0, 0}, {kBac0900 + 120, 20, 10, 2}});
  // List 37 has no records: nothing more is subtracted.
  bachart::BATickReader in = lists.Reader(2, 2, 8451345);
  in.subMarket = 2;
  bachart::BASeries s;
  ASSERT_TRUE(bachart::BuildSeries(in, TRUE, &s));
  BacExpectPoints(s.points,
                  {{kBac0900 + 60, 0, 1, 90, 85, 9, 5}, {kBac0900 + 120, 1, 2, 180, 140, 18, 40}},
                  "sub-market 2");
  EXPECT_NE(std::count(lists.requested.begin(), lists.requested.end(), 33), 0);
  EXPECT_NE(std::count(lists.requested.begin(), lists.requested.end(), 37), 0);
}

TEST(TickBAChartSeriesTest, TicksAfterTheSessionsOfTheirExchangeAreLeftOut) {
  // Sessions 9:00-12:00 and 13:00-16:00; the last keeps its five minutes, so 16:05.
  struct Case {
    int exchange;
    int time;
    bool kept;
  } cases[] = {
      {1, 11 * 3600 + 59 * 60, true}, {2, 12 * 3600, true},          {3, 12 * 3600 + 60, false},
      {8, 12 * 3600 + 30 * 60, true}, {7, 16 * 3600 + 5 * 60, true}, {9, 16 * 3600 + 6 * 60, false},
      {5, 17 * 3600, true},
  };
  for (const Case& c : cases) {
    BacLists lists;
    lists.AddStats(2, {{c.time, 30, 20, 0}});
    bachart::BATickReader in = lists.Reader(4, c.exchange, 9001200, 13001600);
    bachart::BASeries s;
    ASSERT_TRUE(bachart::BuildSeries(in, TRUE, &s)) << c.exchange << " " << c.time;
    EXPECT_EQ(s.points.size(), c.kept ? 1u : 0u) << c.exchange << " " << c.time;
  }
}

TEST(TickBAChartSeriesTest, SymbolRules) {
  struct Case {
    int type;
    int kind;
    int extendedKind;
    BOOL subMarket;
    int extension;
    int unit;
  } cases[] = {
      {1, 1, 1, FALSE, 5, 39100},    {2, 2, 2, TRUE, 10, 39104},   {3, -1, -1, TRUE, 10, 39100},
      {4, 2, 2, TRUE, 5, 39100},     {6, 2, 2, FALSE, 5, 39102},   {9, 2, 2, FALSE, 5, 39102},
      {11, -1, -1, TRUE, 10, 39100}, {12, -1, 1, FALSE, 5, 39100}, {7, -1, -1, FALSE, 5, 39100},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(bachart::TickListKindOf(c.type, false), c.kind) << c.type;
    EXPECT_EQ(bachart::TickListKindOf(c.type, true), c.extendedKind) << c.type;
    EXPECT_EQ(bachart::HasSubMarketChoice(c.type), c.subMarket) << c.type;
    EXPECT_EQ(bachart::SessionEndExtension(c.type), c.extension) << c.type;
    EXPECT_EQ(bachart::UnitStringIdOf(c.type), c.unit) << c.type;
  }
  EXPECT_EQ(bachart::FormatSeriesValue(2, 123456, false), "12");
  EXPECT_EQ(bachart::FormatSeriesValue(1, 123.46, true), "123.5");
  EXPECT_EQ(bachart::MinuteOfTime(0), 1);
  EXPECT_EQ(bachart::MinuteOfTime(59), 1);
  EXPECT_EQ(bachart::MinuteOfTime(kBac0900 + 59), kBac0900);
}

// ---- Sessions, scale and mappings ----

TEST(TickBAChartScaleTest, SessionTimesKeepTheExtensionOnTheLastSessionOnly) {
  bachart::BASessions one;
  const int tw[3] = {9001330, 0, 0};
  bachart::LoadSessionTimes(tw, 5, &one);
  EXPECT_EQ(one.starts[0], kBac0900);
  EXPECT_EQ(one.ends[0], (13 * 60 + 35) * 60);
  EXPECT_EQ(bachart::SessionCountOf(tw), 1);
  bachart::BASessions two;
  const int hk[3] = {9301200, 13001600, -1};
  bachart::LoadSessionTimes(hk, 5, &two);
  EXPECT_EQ(two.starts[0], 9 * 3600 + 30 * 60);
  EXPECT_EQ(two.ends[0], 12 * 3600);
  EXPECT_EQ(two.starts[1], 13 * 3600);
  EXPECT_EQ(two.ends[1], 16 * 3600 + 5 * 60);
  EXPECT_EQ(bachart::SessionCountOf(hk), 2);
}

TEST(TickBAChartScaleTest, ValueScaleRoundsToItsUnit) {
  struct Case {
    double min, max;
    double wantMin, wantMax;
  } cases[] = {
      {0, 2400.5, 0, 2500},    // unit 500
      {0, 50, 0, 50},          // unit 5, a fifth of 50 is a multiple of 5
      {0, 16.05, 0, 25},       // 20 would split into fifths of 4
      {0, 0, 0, 0},            // an empty series
      {0, 350, 0, 500},        // unit 50 from 100 up: a fifth of 350 is no multiple of it
      {0, 123456, 0, 125000},  // unit 5000
  };
  for (const Case& c : cases) {
    double lo = c.min, hi = c.max;
    bachart::RoundValueScale(&lo, &hi);
    EXPECT_DOUBLE_EQ(lo, c.wantMin) << c.max;
    EXPECT_DOUBLE_EQ(hi, c.wantMax) << c.max;
  }
}

TEST(TickBAChartScaleTest, PlotSplitsIntoLinesAndAStripOfOneSixth) {
  RECT line{}, bar{};
  bachart::SplitPlot(RECT{10, 20, 110, 140}, 0, 600, &line, &bar);
  EXPECT_EQ(CRect(line), CRect(10, 20, 110, 120));
  EXPECT_EQ(CRect(bar), CRect(10, 100, 110, 140));
  // An empty scale has no strip.
  bachart::SplitPlot(RECT{10, 20, 110, 140}, 0, 0, &line, &bar);
  EXPECT_EQ(CRect(line), CRect(10, 20, 110, 140));
  EXPECT_EQ(bachart::ValueToY(0, 0, 600, line), 139);
  EXPECT_EQ(bachart::ValueToY(600, 0, 600, RECT{0, 0, 10, 100}), 0);
  EXPECT_EQ(bachart::ValueToY(300, 0, 600, RECT{0, 0, 10, 100}), 49);
  EXPECT_EQ(bachart::ValueToY(5, 0, 0, RECT{0, 0, 10, 100}), 99);
  EXPECT_EQ(bachart::ValueToLineY(300, 0, 600, RECT{0, 0, 10, 101}), 50);
}

TEST(TickBAChartScaleTest, TimesAndPointsMapAcrossTheSessions) {
  const RECT plot{0, 0, 271, 100};
  bachart::BASessions s;
  const int tw[3] = {9001330, 0, 0};
  bachart::LoadSessionTimes(tw, 5, &s);
  EXPECT_EQ(bachart::MapTimeToX(kBac0900, s.starts[0], s.ends[0], plot), 1);
  EXPECT_EQ(bachart::MapTimeToX(s.ends[0] + 600, s.starts[0], s.ends[0], plot), 270);
  // Index 0 and a point without a minute sit at the line area's left edge.
  EXPECT_EQ(bachart::RecordToX(s, 1, 0, kBac0900 + 3600, plot, 5), 6);
  EXPECT_EQ(bachart::RecordToX(s, 1, 3, 0, plot, 5), 6);
  EXPECT_EQ(bachart::RecordToX(s, 1, 3, kBac0900 + 3300, plot, 5), 271 * 3300 / 16500 + 1);
  // Two sessions laid end to end over the width (no break between them).
  bachart::BASessions hk;
  const int times[3] = {9301200, 13001600, 0};
  bachart::LoadSessionTimes(times, 5, &hk);
  const int total = 9000 + 11100;
  EXPECT_EQ(bachart::RecordToX(hk, 2, 1, 12 * 3600, RECT{0, 0, 201, 10}, 0),
            201 * 9000 / total + 1);
  EXPECT_EQ(bachart::RecordToX(hk, 2, 1, 13 * 3600 + 60, RECT{0, 0, 201, 10}, 0),
            201 * 9060 / total + 1);
  RECT rects[3];
  bachart::SessionRects(RECT{0, 0, 201, 10}, hk, 2, rects);
  EXPECT_EQ(rects[0].right, 201 * 9000 / total);
  EXPECT_EQ(rects[1].left, rects[0].right);
  EXPECT_EQ(rects[1].right, 201);
}

TEST(TickBAChartScaleTest, HourAxisLabelsTheWholeHoursWithoutALineAtTheLeftEdge) {
  bachart::BASessions s;
  const int tw[3] = {9001330, 0, 0};
  bachart::LoadSessionTimes(tw, 5, &s);
  const RECT plot{40, 0, 315, 100};
  const auto marks = bachart::TimeAxisMarks(plot, RECT{0, 100, 320, 112}, s, 1,
                                            [](const std::string& t) { return 6 * int(t.size()); });
  std::vector<std::string> labels;
  for (const auto& m : marks)
    if (m.label) labels.push_back(m.text);
  EXPECT_EQ(labels, (std::vector<std::string>{"9:00", "10:00", "11:00", "12:00", "13:00"}));
  ASSERT_FALSE(marks.empty());
  EXPECT_FALSE(marks[0].line);
  EXPECT_EQ(marks[0].x, plot.left + 1);
  EXPECT_TRUE(marks[1].line);
  // Labels closer than their widths: the crowded ones are left out, their lines stay.
  const auto crowded = bachart::TimeAxisMarks(RECT{0, 0, 60, 100}, RECT{0, 100, 60, 112}, s, 1,
                                              [](const std::string& t) { return 30; });
  int shown = 0, lines = 0;
  for (const auto& m : crowded) {
    shown += m.label;
    lines += m.line;
  }
  EXPECT_LT(shown, static_cast<int>(crowded.size()));
  EXPECT_EQ(lines, static_cast<int>(crowded.size()) - 1);
  // A start off the hour skips the hour before it.
  bachart::BASessions fut;
  const int tf[3] = {8451345, 0, 0};
  bachart::LoadSessionTimes(tf, 10, &fut);
  const auto futMarks = bachart::TimeAxisMarks(plot, RECT{0, 100, 320, 112}, fut, 1,
                                               [](const std::string&) { return 0; });
  ASSERT_FALSE(futMarks.empty());
  EXPECT_EQ(futMarks[0].hour, 9);
}

// ---- Difference bars: a picture of the rule ----

TEST(TickBAChartPixelTest, DifferenceBarsRiseInOneColourAndFallInTheOther) {
  CDC dc;
  CBitmap bmp;
  ASSERT_TRUE(dc.CreateCompatibleDC(nullptr));
  ASSERT_TRUE(bmp.CreateCompatibleBitmap(&dc, 8, 6));
  CBitmap* oldBmp = dc.SelectObject(&bmp);
  dc.FillSolidRect(0, 0, 8, 6, RGB(255, 255, 255));
  win::CSurface& surface = *bmp.GetSurface();
  const RECT strip{0, 0, 8, 6};
  // Up in red (slot 132's place), down in blue (133's); a bar never passes half the strip.
  const int differences[8] = {3, -3, 1, 0, -9, 9, -1, 2};
  for (int x = 0; x < 8; ++x) {
    int slot = 0;
    const RECT bar = bachart::DifferenceBar(strip, x, differences[x], 3, &slot);
    CDrawFunc::DrawChartBorder(&dc, CRect(bar), slot == 132 ? RGB(255, 0, 0) : RGB(0, 0, 255), 1);
    EXPECT_EQ(slot, differences[x] < 0 ? 133 : 132) << x;
  }
  std::string picture;
  for (int y = 0; y < 6; ++y) {
    for (int x = 0; x < 8; ++x) {
      const COLORREF c = surface.GetPixel(x, y);
      picture += c == RGB(255, 0, 0) ? 'R' : c == RGB(0, 0, 255) ? 'B' : '.';
    }
    picture += '\n';
  }
  EXPECT_EQ(picture,
            "R....R..\n"
            "R....R.R\n"
            "R.R..R.R\n"
            ".B..B.B.\n"
            ".B..B...\n"
            ".B..B...\n");
  dc.SelectObject(oldBmp);
}

// ---- The window ----

namespace {

class TickBAChartTest : public TickWindowTest {
 protected:
  void SetUp() override {
    TickWindowTest::SetUp();
    CStockKey* key = m_pane.m_pKey.get();
    key->SetSymbolType(1);
    key->SetExchID(1);
    key->SetName("台積電");
    key->SetTradeTimes({9001330});
    key->SetField(FIELD_LOT_SIZE, 1000);
  }
  void TearDown() override {
    if (m_wnd && m_wnd->GetSafeHwnd()) m_wnd->DestroyWindow();
    m_wnd.reset();
    TickWindowTest::TearDown();
  }
  void SetTrades(const std::vector<BacTrade>& trades) {
    std::vector<int32_t> values;
    for (const BacTrade& t : trades) values.insert(values.end(), {t.time, t.quantity, t.side});
    m_pane.m_pKey->SetTickList(1, {FIELD_TIME, FIELD_TICK_VOLUME, FIELD_TRADE_SIDE}, values);
  }
  CTickBAChartWnd* Make(int cx = 360, int cy = 240) {
    m_wnd = std::make_unique<CTickBAChartWnd>();
    m_wnd->SetParentPane(&m_pane);
    EXPECT_TRUE(m_wnd->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(0, 0, cx, cy), &m_pane, 1));
    m_wnd->OnSymbolChanged();
    return m_wnd.get();
  }
  std::vector<win::DrawRecord> Paint() { return tick_test::PaintRecords(*m_wnd); }
  bool Drew(const std::vector<win::DrawRecord>& recs, const std::string& text) {
    for (const auto& r : recs)
      if ((r.op == "DrawText" || r.op == "ExtTextOut") && r.text == text &&
          (r.flags & DT_CALCRECT) == 0)
        return true;
    return false;
  }
  // A tick notice of the symbol (type 5) listing no fields.
  static std::vector<unsigned char> TickNotice(const char* id) {
    std::vector<unsigned char> rec(MV_NOTIFY_DATA_SIZE, 0);
    std::snprintf(reinterpret_cast<char*>(rec.data()), MV_SYMBOL_ID_SIZE, "%s", id);
    return rec;
  }

  // A tick-list change (type 6) of the symbol: list, first record, count.
  static std::vector<unsigned char> ListNotice(const char* id, int16_t list, int start, int count) {
    std::vector<unsigned char> rec(MV_NOTIFY_DATA_SIZE, 0);
    NotifyTickListChange change{};
    std::snprintf(change.szID, sizeof change.szID, "%s", id);
    change.nTickIndex = list;
    change.nStart = start;
    change.nCount = count;
    std::memcpy(rec.data(), &change, sizeof change);
    return rec;
  }

  std::unique_ptr<CTickBAChartWnd> m_wnd;
};

// A day of trades: the bid side ahead in the morning, the ask side after 11:00.
std::vector<BacTrade> BacDay() {
  std::vector<BacTrade> trades;
  for (int m = 0; m < 240; m += 3) {
    const int t = kBac0900 + m * 60 + 10;
    const bool morning = m < 120;
    trades.push_back({t, morning ? '2' : '1', (morning ? 20 : 40) + m % 7});
    trades.push_back({t + 20, morning ? '1' : '2', 5 + m % 3});
  }
  return trades;
}

}  // namespace

TEST_F(TickBAChartTest, PaneKindTwelveMakesTheChart) {
  EXPECT_STREQ(CTickPaneWnd::GetChildClassName(12), "CTickBAChartWnd");
  CRuntimeClass* cls = CRuntimeClass::FromName("CTickBAChartWnd");
  ASSERT_NE(cls, nullptr);
  std::unique_ptr<CObject> made(cls->CreateObject());
  EXPECT_NE(dynamic_cast<CTickBAChartWnd*>(made.get()), nullptr);
}

TEST_F(TickBAChartTest, StockTradesBecomeTheSeriesAndTheirBarsTakeTheColourOfTheirSign) {
  SetTrades(BacDay());
  CTickBAChartWnd* wnd = Make();
  ASSERT_EQ(wnd->GetRecordCount(), 80);
  EXPECT_FALSE(wnd->GetNoPositiveDifference());
  EXPECT_GT(wnd->GetValueMax(), wnd->GetPoints().back().bidValue);
  const auto recs = Paint();
  EXPECT_TRUE(Drew(recs, win::LoadStringText(40435)));
  EXPECT_TRUE(Drew(recs, "9:00"));
  EXPECT_TRUE(Drew(recs, "13:00"));
  // The value labels in the series' own unit (lots), not in shares.
  EXPECT_TRUE(Drew(recs, std::to_string(static_cast<int>(wnd->GetValueMax()))))
      << wnd->GetValueMax();
  const CRect bars = wnd->GetBarRect();
  ASSERT_FALSE(bars.IsRectEmpty());
  const int mid = bars.top + bars.Height() / 2;
  // Each point's bar: above the middle while the bid side leads, below it after.
  int up = 0, down = 0;
  for (int i = 1; i < wnd->GetRecordCount(); ++i) {
    const int x = wnd->RecordToX(i, wnd->GetLineRect());
    const double d = wnd->GetPoints()[static_cast<size_t>(i)].difference;
    if (d > 0 && wnd->GetSurface().GetPixel(x, mid - 1) == Slot(132)) ++up;
    if (d < 0 && wnd->GetSurface().GetPixel(x, mid) == Slot(133)) ++down;
  }
  EXPECT_GT(up, 30);
  EXPECT_GT(down, 5);
  // The bid line in its colour inside the line area.
  long bidPixels = 0;
  const CRect line = wnd->GetLineRect();
  for (int y = line.top; y < line.bottom; ++y)
    for (int x = line.left; x < line.right; ++x)
      if (wnd->GetSurface().GetPixel(x, y) == Slot(76)) ++bidPixels;
  EXPECT_GT(bidPixels, 50);
}

TEST_F(TickBAChartTest, ASymbolWithoutATickListShowsTheNoticeOnly) {
  m_pane.m_pKey->SetSymbolType(3);
  CTickBAChartWnd* wnd = Make();
  const auto recs = Paint();
  EXPECT_TRUE(Drew(recs, win::LoadStringText(39112) + win::LoadStringText(39062)));
  EXPECT_EQ(wnd->GetRecordCount(), 0);
  ASSERT_NE(wnd->GetSubMarketButton(1), nullptr);
  EXPECT_FALSE(wnd->GetSubMarketButton(1)->IsWindowVisible());
}

TEST_F(TickBAChartTest, TickNoticesExtendTheSeriesOnlyForTheChartsSymbol) {
  std::vector<BacTrade> trades = BacDay();
  trades.resize(10);
  SetTrades(trades);
  CTickBAChartWnd* wnd = Make();
  const int before = wnd->GetRecordCount();
  Paint();
  trades.push_back({kBac0900 + 200 * 60, '2', 40});
  SetTrades(trades);
  auto other = TickNotice("2317.TW");
  wnd->OnMVDataNotify(MVS_SymbolTick, other.data(), FALSE);
  EXPECT_EQ(wnd->GetRecordCount(), before);
  auto own = TickNotice("2330.tw");
  wnd->OnMVDataNotify(MVS_SymbolTick, own.data(), TRUE);
  EXPECT_EQ(wnd->GetRecordCount(), before + 1);
  EXPECT_EQ(wnd->GetPoints().back().firstTick, 10);
  // A list change after the records held extends the series; one of held records rebuilds it.
  trades.push_back({kBac0900 + 201 * 60, '1', 3});
  SetTrades(trades);
  auto grown = ListNotice("2330.TW", 1, 11, 1);
  wnd->OnMVDataNotify(MVS_SymbolTickListChange, grown.data(), TRUE);
  ASSERT_EQ(wnd->GetRecordCount(), before + 2);
  EXPECT_EQ(wnd->GetPoints().back().endTick, 12);
  trades[0].quantity = 1000;
  SetTrades(trades);
  auto changed = ListNotice("2330.TW", 1, 0, 12);
  wnd->OnMVDataNotify(MVS_SymbolTickListChange, changed.data(), TRUE);
  EXPECT_EQ(wnd->GetRecordCount(), before + 2);
  EXPECT_GE(wnd->GetPoints().back().bidValue, 1000);
  // Another list of the symbol changes nothing.
  auto otherList = ListNotice("2330.TW", 3, 0, 12);
  wnd->OnMVDataNotify(MVS_SymbolTickListChange, otherList.data(), TRUE);
  EXPECT_GE(wnd->GetPoints().back().bidValue, 1000);
}

TEST_F(TickBAChartTest, ToolAreasAndAnchorsFollowThePoints) {
  SetTrades(BacDay());
  CTickBAChartWnd* wnd = Make();
  Paint();
  EXPECT_EQ(wnd->GetToolKindMask(), 4097);
  RECT a0{}, a1{}, other{};
  ASSERT_TRUE(wnd->GetAreaRect(&a0, 0));
  ASSERT_TRUE(wnd->GetAreaRect(&a1, 1));
  ASSERT_TRUE(wnd->GetAreaRect(&other, 5));
  EXPECT_EQ(a1.top, a0.bottom);
  EXPECT_EQ(other.bottom, wnd->GetBarRect().bottom);
  // Between the plot and the hour labels: no area, the info of the union.
  AreaInfo info;
  const POINT below{(a0.left + a0.right) / 2, wnd->GetBarRect().bottom + 1};
  EXPECT_EQ(wnd->HitTestArea(&below, &info, false), -1);
  EXPECT_EQ(info.rcArea, CRect(other));
  std::string name;
  ASSERT_TRUE(wnd->GetAreaKey(1, &name));
  EXPECT_EQ(wnd->FindAreaByKey(name.c_str(), true), 1);
  // A point and back.
  ToolAnchor anchor;
  const int x = wnd->RecordToX(10, wnd->GetLineRect());
  const POINT at{x, (a0.top + a0.bottom) / 2};
  ASSERT_TRUE(wnd->PointToAnchor(0, &at, &anchor));
  EXPECT_EQ(anchor.nTime, 10);
  EXPECT_EQ(anchor.nDate, wnd->GetPoints()[10].minute);
  EXPECT_EQ(anchor.nHigh, static_cast<int>(wnd->GetPoints()[10].bidValue));
  POINT back{};
  int visible = 0;
  ASSERT_TRUE(wnd->AnchorToPoint(0, &back, &anchor, false, &visible));
  EXPECT_EQ(back.x, x);
  EXPECT_NEAR(back.y, at.y, 1);
  EXPECT_TRUE(wnd->IsAnchorVisible(&anchor, 0, 0));
  // Beyond the newest point: neither visible nor placed.
  ToolAnchor beyond = anchor;
  beyond.nBar = beyond.nTime = wnd->GetRecordCount();
  EXPECT_FALSE(wnd->AnchorToPoint(0, &back, &beyond, false, &visible));
  EXPECT_FALSE(visible);
  EXPECT_FALSE(wnd->IsAnchorVisible(&beyond, 0, 0));
  // Dragged below the line area into the strip, the value falls under the scale's bottom; and
  // back up.
  ToolAnchor low = anchor;
  low.dValue = wnd->GetValueMin() + 1;
  ToolAnchor moved;
  int newArea = -1;
  bool atLow = false, atHigh = false;
  ASSERT_TRUE(wnd->MoveAnchor(0, &low, &moved, 0, 10, &newArea, &atLow, &atHigh));
  EXPECT_EQ(newArea, 1);
  EXPECT_TRUE(atLow);
  EXPECT_LT(moved.dValue, wnd->GetValueMin());
  ToolAnchor up;
  moved.dValue = wnd->GetValueMin() - 1;
  ASSERT_TRUE(wnd->MoveAnchor(1, &moved, &up, 1, -10, &newArea, &atLow, &atHigh));
  EXPECT_EQ(newArea, 0);
  EXPECT_TRUE(atHigh);
  EXPECT_EQ(up.nTime, 11);
  EXPECT_TRUE(wnd->IsCursorAtLastBar());
}

TEST_F(TickBAChartTest, InspectorLinesAndTipTextNameTheSeries) {
  SetTrades(BacDay());
  CTickBAChartWnd* wnd = Make();
  Paint();
  ToolAnchor anchor;
  ASSERT_TRUE(wnd->FindAnchor(0, 0, wnd->GetPoints()[5].minute, 5, 10.0, &anchor, nullptr));
  EXPECT_FALSE(wnd->FindAnchor(0, 0, wnd->GetPoints()[5].minute + 60, 5, 10.0, &anchor, nullptr));
  std::string rows[172][4];
  const int n = wnd->GetCursorValueTexts(0, &anchor, rows);
  ASSERT_EQ(n, 5);
  EXPECT_EQ(rows[0][1], "台積電");
  EXPECT_EQ(rows[1][1], "09:15:00");
  const std::string unit = win::LoadStringText(39100);
  EXPECT_EQ(rows[2][0], win::LoadStringText(40435));
  EXPECT_EQ(rows[2][1], std::to_string(static_cast<int>(wnd->GetPoints()[5].bidValue)) + unit);
  EXPECT_EQ(rows[2][2], "28");
  EXPECT_EQ(rows[4][0], win::LoadStringText(40443));
  EXPECT_EQ(rows[4][1], std::to_string(static_cast<int>(wnd->GetPoints()[5].difference)) + unit);
  std::string tip;
  wnd->GetAnchorTipText(0, &anchor, &tip);
  EXPECT_EQ(tip.rfind("台積電 09:15:00 ", 0), 0u) << tip;
  EXPECT_NE(tip.find(win::LoadStringText(40443) + ":"), std::string::npos) << tip;
}

TEST_F(TickBAChartTest, CursorLabelsSitUnderAndBesideThePlot) {
  SetTrades(BacDay());
  CTickBAChartWnd* wnd = Make();
  Paint();
  BACursorRecord record;
  record.area = 0;
  record.value = wnd->GetValueMax() / 2;
  record.time = wnd->GetPoints()[20].minute;
  record.index = 20;
  record.show = TRUE;
  wnd->UpdateCursorLabels(record);
  CToolYValueWnd* time = wnd->GetTimeLabelWnd();
  CToolYValueWnd* value = wnd->GetValueLabelWnd();
  ASSERT_TRUE(time->IsWindowVisible());
  ASSERT_TRUE(value->IsWindowVisible());
  std::string timeText;
  time->GetWindowText(timeText);
  EXPECT_EQ(timeText, "10:00:00");
  CRect rt, rv;
  time->GetWindowRect(&rt);
  value->GetWindowRect(&rv);
  wnd->ScreenToClient(&rt);
  wnd->ScreenToClient(&rv);
  EXPECT_EQ(rt.top, wnd->GetTimeLabelRect().top);
  EXPECT_NEAR(rt.CenterPoint().x, wnd->RecordToX(20, wnd->GetLineRect()), 2);
  EXPECT_EQ(rv.left, wnd->GetValueLabelRect().left);
  record.show = FALSE;
  wnd->UpdateCursorLabels(record);
  EXPECT_FALSE(time->IsWindowVisible());
  EXPECT_FALSE(value->IsWindowVisible());
  // The tools hide them naming no area.
  record.show = TRUE;
  wnd->UpdateCursorLabels(record);
  ASSERT_TRUE(time->IsWindowVisible());
  wnd->ShowValueLabel(-1, -1, ToolAnchor(), 0, false);
  EXPECT_FALSE(time->IsWindowVisible());
  EXPECT_FALSE(value->IsWindowVisible());
  // A symbol the chart does not draw shows the notice without the labels.
  wnd->UpdateCursorLabels(record);
  ASSERT_TRUE(value->IsWindowVisible());
  m_pane.m_pKey->SetSymbolType(7);
  wnd->OnSymbolChanged();
  Paint();
  EXPECT_FALSE(time->IsWindowVisible());
  EXPECT_FALSE(value->IsWindowVisible());
}

TEST_F(TickBAChartTest, AnEmptyScaleLeavesTheValueLabelsTwoCJKBytesWide) {
  CTickBAChartWnd* wnd = Make();
  Paint();
  ASSERT_EQ(wnd->GetValueMax(), 0);
  const int perByte = m_pane.m_settings.GetSmallerFont(1)->GetCJKWidth();
  ASSERT_GT(perByte, 0);
  EXPECT_EQ(wnd->GetValueLabelRect().Width(), 2 * perByte);
  EXPECT_EQ(wnd->GetLineRect().left, 2 * perByte);
}

TEST_F(TickBAChartTest, TickNoticesOfTheStatisticsListNameItOrTheSecondSubMarket) {
  CStockKey* key = m_pane.m_pKey.get();
  key->SetSymbolType(4);
  key->SetExchID(2);
  CTickBAChartWnd* wnd = Make();
  struct Case {
    int subMarket;
    std::vector<int16_t> lists;
    BOOL mine;
  } cases[] = {
      {1, {}, TRUE},    {1, {3, 2}, TRUE}, {1, {1, 3}, FALSE},
      {1, {33}, FALSE}, {2, {33}, TRUE},   {2, {36, 37}, FALSE},
  };
  for (const Case& c : cases) {
    const UINT button =
        c.subMarket == 2 ? CTickBAChartWnd::kSubMarketButton2 : CTickBAChartWnd::kSubMarketButton1;
    wnd->SendMessage(WM_COMMAND, MAKEWPARAM(button, BN_CLICKED), 0);
    ASSERT_EQ(wnd->GetSubMarket(), c.subMarket);
    auto rec = TickNotice("2330.TW");
    const int32_t count = static_cast<int32_t>(c.lists.size());
    std::memcpy(rec.data() + 20, &count, sizeof count);
    for (size_t i = 0; i < c.lists.size(); ++i)
      std::memcpy(rec.data() + 24 + 2 * i, &c.lists[i], sizeof(int16_t));
    EXPECT_EQ(wnd->IsNoticeForChart(MVS_SymbolTick, rec.data()), c.mine)
        << c.subMarket << " " << c.lists.size();
    EXPECT_FALSE(wnd->IsNoticeForChart(MVS_SymbolTick, TickNotice("2317.TW").data()));
  }
}

TEST_F(TickBAChartTest, SlowPaintsAndNoticesAreLoggedOnlyWhileTimed) {
  const std::filesystem::path dir = QoTestScratch() / "TickBAChartSteps";
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(QoLog().Open(dir.string().c_str(), "Qo", "QO", FALSE, TRUE));
  auto read = [&] {
    QoLog().Close();
    std::string all;
    for (const auto& entry : std::filesystem::directory_iterator(dir)) {
      std::ifstream in(entry.path());
      all += std::string(std::istreambuf_iterator<char>(in), {});
    }
    return all;
  };
  SetTrades(BacDay());
  CTickBAChartWnd* wnd = Make();
  auto notice = TickNotice("2330.TW");
  {
    // A counter of one count per millisecond: every step takes longer than 10 ms.
    CTestAppHost app;
    app.m_bLogPerformance = TRUE;
    Paint();
    wnd->OnMVDataNotify(MVS_SymbolTick, notice.data(), TRUE);
  }
  const std::string slow = read();
  EXPECT_NE(slow.find("[2330.TW]TickBAChartWnd OnDraw over elapse(["), std::string::npos) << slow;
  EXPECT_NE(slow.find("millisecs, message=[5])!"), std::string::npos) << slow;
  EXPECT_NE(slow.find("[2330.TW]TickBAChartWnd OnMVDataNotify over elapse(["), std::string::npos)
      << slow;
  std::filesystem::remove_all(dir);
  ASSERT_TRUE(QoLog().Open(dir.string().c_str(), "Qo", "QO", FALSE, TRUE));
  {
    // The switch on, every step well inside its budget; then the switch off.
    CTestAppHost app;
    app.m_bLogPerformance = TRUE;
    app.m_nTicksPerMs = 1LL << 50;
    Paint();
    wnd->OnMVDataNotify(MVS_SymbolTick, notice.data(), TRUE);
    app.m_bLogPerformance = FALSE;
    app.m_nTicksPerMs = 1;
    Paint();
    wnd->OnMVDataNotify(MVS_SymbolTick, notice.data(), TRUE);
  }
  const std::string fast = read();
  EXPECT_EQ(fast.find("TickBAChartWnd"), std::string::npos) << fast;
}

TEST_F(TickBAChartTest, SubMarketButtonsSwitchTheSourceOfIndexLikeSymbols) {
  CStockKey* key = m_pane.m_pKey.get();
  key->SetSymbolType(2);
  key->SetExchID(2);
  key->SetTradeTimes({8451345});
  key->SetTickList(2, {FIELD_TIME, FIELD_BID_ORDERS, FIELD_ASK_ORDERS, FIELD_TRADES},
                   {kBac0900, 100, 80, 10, kBac0900 + 60, 150, 170, 20});
  key->SetTickList(33, {FIELD_TIME, FIELD_BID_ORDERS, FIELD_ASK_ORDERS, FIELD_TRADES},
                   {kBac0900, 40, 30, 4, kBac0900 + 60, 60, 90, 8});
  CTickBAChartWnd* wnd = Make();
  Paint();
  CQOTwoStateBtn* first = wnd->GetSubMarketButton(1);
  CQOTwoStateBtn* second = wnd->GetSubMarketButton(2);
  ASSERT_TRUE(first && second);
  EXPECT_TRUE(first->IsWindowVisible());
  EXPECT_EQ(first->GetCheck(), 1);
  EXPECT_EQ(second->GetCheck(), 0);
  ASSERT_EQ(wnd->GetRecordCount(), 2);
  EXPECT_DOUBLE_EQ(wnd->GetPoints()[1].bidValue, 150);
  EXPECT_DOUBLE_EQ(wnd->GetThirdSeriesValue(1), 20);
  wnd->SendMessage(WM_COMMAND, MAKEWPARAM(CTickBAChartWnd::kSubMarketButton2, BN_CLICKED), 0);
  EXPECT_EQ(wnd->GetSubMarket(), 2);
  EXPECT_EQ(m_pane.m_settings.GetSubMarket(), 2);
  EXPECT_EQ(second->GetCheck(), 1);
  ASSERT_EQ(wnd->GetRecordCount(), 2);
  EXPECT_DOUBLE_EQ(wnd->GetPoints()[1].bidValue, 60);
  EXPECT_DOUBLE_EQ(wnd->GetPoints()[1].askValue, 90);
  // The state already chosen: nothing changes.
  key->SetTickList(33, {FIELD_TIME, FIELD_BID_ORDERS, FIELD_ASK_ORDERS, FIELD_TRADES},
                   {kBac0900, 1, 1, 1});
  wnd->SendMessage(WM_COMMAND, MAKEWPARAM(CTickBAChartWnd::kSubMarketButton2, BN_CLICKED), 0);
  EXPECT_DOUBLE_EQ(wnd->GetPoints()[1].bidValue, 60);
  // The inspector's difference of type 2 is that of the texts in ten thousands.
  ToolAnchor anchor;
  ASSERT_TRUE(wnd->FindAnchor(0, 0, kBac0900 + 60, 1, 0, &anchor, nullptr));
  std::string rows[172][4];
  ASSERT_EQ(wnd->GetCursorValueTexts(0, &anchor, rows), 6);
  EXPECT_EQ(rows[4][0], win::LoadStringText(40433));
  EXPECT_EQ(rows[5][1], "0" + win::LoadStringText(39104));
}
