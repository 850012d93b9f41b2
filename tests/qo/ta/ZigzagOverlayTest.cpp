// The zigzag overlay: its vertices over small close runs, thresholds in percent and in price
// points, the end of the zigzag at the last bar, its titles and value texts, and its legs as
// drawn (through the recorded drawing), clipped to the area.
#include <gtest/gtest.h>

#include <cstdlib>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qo/ta/TAObj.h"
#include "feed/SymbolAttr.h"
#include "qo/ta/ZigzagOverlay.h"
#include "qoStock/HistData.h"
#include "qoStock/StockKey.h"
#include "server/MVProxy2/MVClient.h"
#include "server/MVProxy2/MVProxy.h"
#include "support/TestStringLibrary.h"
#include "support/UiTest.h"
#include "tests/qo/ta/TATestSupport.h"
#include "tests/server/MVProxy2/FakeApp.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"

namespace {

// 41169 is the text shown where a row has no value, 41192 the stem of the title.
const std::map<UINT, std::string> kZigzagStrings = {{41169, "NOVAL"}, {41192, "ZZ"}};

// Bars of the given closes (open, high and low around them), dated from 2026-01-05 on.
TABars ZZCloses(const std::vector<int>& closes) {
  // High and low lie exactly one unit from the close, so a vertex taken from highs can be told
  // from one taken from closes: a close of 106 gives 107.
  TABars bars;
  for (size_t i = 0; i < closes.size(); ++i)
    bars.emplace_back(20260105 + static_cast<int>(i), 0, closes[i], closes[i] + 1, closes[i] - 1,
                      closes[i], 100.0);
  return bars;
}

// Flattens each turning point to {row, price, direction} so that whole lists compare with ==.
// Direction is -1 at a peak, 1 at a trough and 0 for a lone last bar.
std::vector<std::vector<double>> ZZPoints(const CTAInd3014& z) {
  std::vector<std::vector<double>> out;
  for (const ZigZagPoint& p : z.GetTurningPoints())
    out.push_back({static_cast<double>(p.row), p.value, static_cast<double>(p.direction)});
  return out;
}

// Make hands each indicator the address of m_obj, and the calculation needs that model's main
// series. A test therefore calls SetMain before a full run.
class ZigzagTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(m_strings.Loaded());
    m_obj.SetColorTable(&m_colors);
  }
  // The chart model's main series over the bars, the first visible at `first`.
  void SetMain(const TABars& bars, int first = 0) {
    // The main series gets dates and closes only; highs and lows reach the indicator through the
    // bars passed to Full.
    std::vector<QOHistData> recs(bars.size());
    for (size_t i = 0; i < bars.size(); ++i) {
      recs[i].nDate = bars[i].GetDate();
      recs[i].nClose = bars[i].GetClose();
    }
    const int n = static_cast<int>(bars.size());
    ASSERT_TRUE(m_obj.AddSeries(nullptr, 0, "", recs.data(), n, TA_KIND_HIST, n - first, n - first,
                                first, 0, 0));
  }
  // The first parameter is the threshold. The second chooses its unit, 0 for percent and 1 for
  // price points. The third chooses the price, 3 for closes and 1 for highs.
  std::unique_ptr<CTAInd3014> Make(std::vector<int32_t> params) {
    return std::make_unique<CTAInd3014>(CTAParamSet(3014, 1, "", std::move(params), {}), &m_obj);
  }

  CTestStringLibrary m_strings{kZigzagStrings};
  CSlotColors m_colors;
  CTAObj m_obj;
  CStockAttr m_attr{"2330", 1, 0};
};

// A close 5% or more above the start makes a peak: 100 to 106 is 6%. Once there is a vertex, the
// last bar ends the zigzag even if its own move is small, as 106 to 103 shows. In points the
// threshold is scaled by the decimals: 5 * 10^2 = 500, so a rise of 600 counts and one of 450 does
// not.
TEST_F(ZigzagTest, VerticesOfCloseRuns) {
  struct Case {
    const char* what;
    std::vector<int32_t> params;
    std::vector<int> closes;
    int decimals;
    std::vector<std::vector<double>> points;  // row, price, direction
  } cases[] = {
      {"moves inside 5% make no vertex", {5, 0, 3}, {100, 103, 104, 102, 99, 101}, 0, {}},
      {"a top 5% up is a peak; the last bar a provisional trough end",
       {5, 0, 3},
       {100, 104, 106, 103},
       0,
       {{2, 106, -1}, {3, 103, 1}}},
      {"a higher peak moves the vertex",
       {5, 0, 3},
       {100, 106, 104, 108, 107},
       0,
       {{3, 108, -1}, {4, 107, 1}}},
      {"a trough after the peak, the last bar a provisional peak end",
       {5, 0, 3},
       {100, 104, 106, 103, 95, 97},
       0,
       {{2, 106, -1}, {4, 95, 1}, {5, 97, -1}}},
      {"a last bar beyond the peak replaces it",
       {5, 0, 3},
       {100, 104, 106, 103, 108},
       0,
       {{4, 108, -1}}},
      {"5 points on 2 decimals are 500 units",
       {5, 1, 3},
       {10000, 10400, 10600, 10300},
       2,
       {{2, 10600, -1}, {3, 10300, 1}}},
      {"short of 500 units", {5, 1, 3}, {10000, 10400, 10450, 10300}, 2, {}},
      {"high basis", {5, 0, 1}, {100, 104, 106, 103}, 0, {{2, 107, -1}, {3, 104, 1}}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    const TABars bars = ZZCloses(c.closes);
    // The model must hold the series matching these bars before Full runs, and the decimals must
    // be set too, since a threshold in points depends on them.
    SetMain(bars);
    m_attr.SetDecimalPt(c.decimals);
    auto z = Make(c.params);
    ASSERT_TRUE(Full(*z, bars, &m_attr));
    EXPECT_EQ(ZZPoints(*z), c.points);
    const int last = static_cast<int>(bars.size()) - 1;
    // Vertices inside the run are kept in the turning-point list, not in the rows. Just the last
    // row's cell receives a price, that of the final point.
    for (int r = 0; r < last; ++r) EXPECT_EQ(z->GetRow(r).GetValue(0), TA_NO_VALUE) << r;
    if (!c.points.empty()) {
      EXPECT_EQ(z->GetRow(last).GetValue(0), c.points.back()[1]);
    }
  }
}

// The second SetMain argument is the first visible row, here 3, which puts the peak on row 2
// outside the view.
TEST_F(ZigzagTest, AVertexBeforeTheViewStartsTheZigzag) {
  const TABars bars = ZZCloses({100, 104, 106, 103, 101, 102});
  SetMain(bars, 3);
  auto z = Make({5, 0, 3});
  ASSERT_TRUE(Full(*z, bars, &m_attr));
  // The peak at bar 2 lies before the first visible bar and starts the zigzag.
  EXPECT_EQ(ZZPoints(*z),
            (std::vector<std::vector<double>>{{2, 106, -1}, {4, 101, 1}, {5, 102, -1}}));
  // With no vertex in view the last bar takes the place of the one before it.
  const TABars flat = ZZCloses({100, 104, 106, 103, 104, 103});
  // The same indicator is calculated again, so the three points of the first run must be gone as
  // well.
  SetMain(flat, 3);
  ASSERT_TRUE(Full(*z, flat, &m_attr));
  EXPECT_EQ(ZZPoints(*z), (std::vector<std::vector<double>>{{5, 103, 0}}));

  // Bars alone are not enough: a model without a main series makes the calculation fail.
  CTAObj empty;
  CTAInd3014 orphan(CTAParamSet(3014, 1, "", {5, 0, 3}, {}), &empty);
  EXPECT_FALSE(Full(orphan, bars, &m_attr)) << "no main series";
}

TEST_F(ZigzagTest, TitleValueTextsAndHistory) {
  std::string title;
  // The unit shows in the title: percent gives an underscore and a percent sign, points give the
  // bare number.
  EXPECT_EQ(*Make({5, 0, 3})->GetLineTitle(&title, 0, 0, 0, false), "ZZ_5%");
  EXPECT_EQ(*Make({5, 1, 3})->GetLineTitle(&title, 0, 0, 0, false), "ZZ5");
  auto z = Make({5, 0, 3});
  EXPECT_EQ(z->GetLookback(), 420);
  EXPECT_EQ(z->GetBackShift(), 420);
  EXPECT_EQ(z->GetDrawKind(), 1);

  const TABars bars = ZZCloses({10000, 10400, 10600, 10300});
  SetMain(bars);
  m_attr.SetDecimalPt(2);
  ASSERT_TRUE(Full(*z, bars, &m_attr));
  std::string text;
  // The 0.0 passed in is not what appears. The text comes from the vertex on the given row: 10600
  // with two decimals reads 106.00.
  z->FormatValue(&m_attr, 8, &text, 0.0, 2, 2, true);
  EXPECT_EQ(text, "106.00") << "the vertex on row 2";
  z->FormatValue(&m_attr, 8, &text, 0.0, 1, 2, true);
  EXPECT_EQ(text, "NOVAL") << "no vertex on row 1";
  // Without the symbol's attributes the no-value text appears, even on a row that has a vertex.
  z->FormatValue(nullptr, 8, &text, 0.0, 2, 2, true);
  EXPECT_EQ(text, "NOVAL");
}

TEST_F(ZigzagTest, TheTitleTakesTheTextFaceAndTheValueTheDigitFace) {
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 400, 300));
  CTestKChartSettings fonts;
  auto z = Make({5, 0, 3});
  const TABars bars = ZZCloses({10000, 10400, 10600, 10300});
  SetMain(bars);
  ASSERT_TRUE(Full(*z, bars, &m_attr));
  CRect all(0, 0, 0, 0);
  z->LayoutTitle(nullptr, &dc, &fonts, 8, 10, 2, 390, 22, 2, 2, 1, &all, true);
  // Drops whatever the layout pass recorded, so the texts collected below come from DrawTitle
  // alone.
  rec.Clear();
  z->DrawTitle(&dc, &m_attr, &fonts, 8, 10, 2, 390, 22, 2, 2, 1, false);
  // Both texts are plain ASCII; each still keeps its own face.
  std::vector<std::pair<std::string, std::string>> drawn;
  for (const win::DrawRecord& r : rec.Records())
    if (r.op == "DrawText" && r.depth == 0) drawn.push_back({r.text, r.face});
  // The list must not be empty, because front() and back() are read below.
  ASSERT_FALSE(drawn.empty()) << rec.Dump();
  for (const auto& [text, face] : drawn)
    EXPECT_EQ(face, text == "ZZ_5%" ? "Text" : "Digits") << text;
  EXPECT_EQ(drawn.front().first, "ZZ_5%");
  EXPECT_NE(drawn.back().first, "ZZ_5%");
}

// An engine whose only spread rule (7) moves prices in tenths: 0.10 with four decimals.
class CTenthsSpreadApp : public CFakeApp {
 public:
  // Supplies one rule with one band. calloc zeroes the record, so fields not set here read as 0.
  // The tick of 1000 is in ten-thousandths: 1000 / 10000 = 0.10.
  HRESULT GetSpreadRule(SHORT* pnCount, void** ppRecords, int* pnSize) override {
    auto* rule = static_cast<SpreadRuleRecord*>(std::calloc(1, sizeof(SpreadRuleRecord)));
    rule->nRuleID = 7;
    rule->nBands = 1;
    rule->aBand[0] = {0, 1000};
    *pnCount = 1;
    *ppRecords = rule;
    *pnSize = sizeof(SpreadRuleRecord);
    return S_OK;
  }
};

TEST_F(ZigzagTest, ValueTextShowsThePlacesOfTheSymbolsTick) {
  // The factory pair has to be in place before MVSInit, so that the engine it starts is the one
  // with the tenths rule. SetSpreadInfo comes after both, since it reads the rules from the
  // running engine.
  CMVClient::SetAppFactory(
      [](IMVApplication** pp) {
        *pp = new CTenthsSpreadApp;
        return 1;
      },
      [](IMVApplication** pp) {
        delete *pp;
        *pp = nullptr;
        return 1;
      });
  // A local destructor does the teardown, so it also runs when an ASSERT leaves the test early.
  // The factories are reset last, after MVSFini, so the deleter is still registered while the
  // engine shuts down.
  struct EngineGone {
    ~EngineGone() {
      CStockAttr::FreeSpreadInfo();
      MVSFini();
      CMVClient::SetAppFactory(nullptr, nullptr);
    }
  } engineGone;
  ASSERT_EQ(MVSInit(nullptr, 1, "DS", "text", 0), 1);
  ASSERT_TRUE(CStockAttr::SetSpreadInfo());

  auto z = Make({5, 0, 3});
  const TABars bars = ZZCloses({10000, 10400, 10600, 10300});
  SetMain(bars);
  m_attr.SetDecimalPt(2);
  ASSERT_TRUE(Full(*z, bars, &m_attr));
  std::string text;
  z->FormatValue(&m_attr, 8, &text, 0.0, 2, 2, true);
  EXPECT_EQ(text, "106.00") << "no rule: a tick of one price unit";
  // 7 is the rule id the engine above supplies. The zigzag is not recalculated: the same 10600
  // just loses a decimal place in its text.
  m_attr.SetSpreadRule(7);
  z->FormatValue(&m_attr, 8, &text, 0.0, 2, 2, true);
  EXPECT_EQ(text, "106.0") << "a tick of 0.10 shows one place";
}

// The first end moves along the segment until it meets the edge. From (-10, 50) to (10, 70) the
// line crosses x = 0 at y = 60; from (150, 0) to (50, 100) it crosses x = 100 at y = 50.
TEST_F(ZigzagTest, ClippingMovesSegmentEndsOntoTheEdges) {
  auto z = Make({5, 0, 3});
  const CRect rect(0, 0, 100, 100);
  struct Case {
    int x, y, ox, oy;
    int wantX, wantY;
  } cases[] = {
      {-10, 50, 10, 70, 0, 60},     // left of the area
      {150, 0, 50, 100, 100, 50},   // right of it
      {50, -20, 50, 80, 50, 0},     // above: a vertical segment keeps its x
      {20, 140, 60, 100, 60, 100},  // below
      {30, 30, 60, 60, 30, 30},     // inside
  };
  for (const Case& c : cases) {
    // The function writes through its pointers, so it works on copies and the case keeps its input
    // for the failure message.
    int x = c.x, y = c.y, ox = c.ox, oy = c.oy;
    z->ClipSegmentEnd(&x, &y, &ox, &oy, rect);
    EXPECT_EQ(x, c.wantX) << c.x << "," << c.y;
    EXPECT_EQ(y, c.wantY) << c.x << "," << c.y;
  }
  EXPECT_EQ(z->InterpolateY(0, 0, 10, 20, 5), 10);
  // The exact crossing is x = 2.5; the integer result drops the fraction.
  EXPECT_EQ(z->InterpolateX(0, 0, 10, 20, 5), 2);
}

TEST_F(ZigzagTest, LegsAreRedUpAndGreenDownAndStopAtTheAreaEdge) {
  const TABars bars = ZZCloses({100, 104, 106, 103, 95, 97});
  SetMain(bars);
  auto z = Make({5, 0, 3});
  ASSERT_TRUE(Full(*z, bars, &m_attr));
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 200, 200));
  // The plot is 60 pixels wide for six rows, which gives 10 per row with centres at 5 + 10 * row.
  // With prices from 0 to 110 over 110 pixels, one price unit is one pixel.
  TADrawContext ctx{.pDC = &dc,
                    .pAttr = &m_attr,
                    .pMain = m_obj.GetMainData().get(),
                    .pOwn = nullptr,
                    .plot = CRect(0, 0, 60, 110),
                    .area = CRect(0, 0, 60, 110),
                    .label = CRect(),
                    .clip = CRect(0, 0, 200, 200),
                    .firstRow = 0,
                    .lastRow = 5,
                    .high = 110,
                    .low = 0,
                    .barWidth = 5,
                    .pFont = nullptr,
                    .pModel = &m_obj,
                    .showGrid = false,
                    .lineWidth = 2};
  z->Draw(ctx);
  // Rows 2, 4, 5 at x = 25, 45, 55; prices 106, 95, 97 at y = 110 - price.
  EXPECT_EQ(Segments(rec, RGB(0, 255, 0)), (std::vector<std::vector<int>>{{25, 4, 45, 15}}))
      << rec.Dump();
  EXPECT_EQ(Segments(rec, RGB(255, 0, 0)), (std::vector<std::vector<int>>{{45, 15, 55, 13}}));
  for (const win::DrawRecord& r : rec.Find("LineTo")) EXPECT_EQ(r.penWidth, 2);

  // A narrower area ends the drawing once a leg reached its right edge.
  rec.Clear();
  // Only the area shrinks; the plot keeps its width, so the x positions stay. The first leg runs
  // from 25 to 45 and crosses the edge at 40, so the second, starting at 45, is not drawn.
  ctx.area = CRect(0, 0, 40, 110);
  z->Draw(ctx);
  EXPECT_EQ(Top(rec, "LineTo").size(), 1u) << rec.Dump();
}

}  // namespace
