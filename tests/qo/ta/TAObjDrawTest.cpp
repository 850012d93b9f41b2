// The chart model's painting through the recorded drawing: price bars in each style, grid and
// price labels, overlays and their newest values, markers, high/low labels, one sub-chart.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "qo/base/ColorScheme.h"
#include "qo/base/FontRef.h"
#include "qo/ta/TAObj.h"
#include "qoStock/StockKey.h"
#include "support/UiTest.h"
#include "tests/qo/ta/TATestSupport.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"

namespace {

QOHistData DrawBar(int32_t date, int32_t open, int32_t high, int32_t low, int32_t close) {
  QOHistData r{};
  r.nDate = date;
  r.nOpen = open;
  r.nHigh = high;
  r.nLow = low;
  r.nClose = close;
  r.dVolume = 10.0;
  return r;
}

COLORREF Mid(COLORREF a, COLORREF b) {
  return RGB((GetRValue(a) + GetRValue(b)) >> 1, (GetGValue(a) + GetGValue(b)) >> 1,
             (GetBValue(a) + GetBValue(b)) >> 1);
}

// Records what the model asks of it.
class CProbe : public CTAIndicator {
 public:
  struct DrawCall {
    CTADataSeries* own;
    CRect plot;
    int first, last;
    double high, low;
    int barWidth, lineWidth;
  };
  CProbe(int id, bool back, std::string name = "", std::vector<int32_t> params = {2})
      : CTAIndicator(CTAParamSet(id, 1, std::move(name), std::move(params), {}), nullptr),
        m_back(back) {}
  bool DrawsBeforePrice() const override { return m_back; }
  void Draw(const TADrawContext& ctx) override {
    draws.push_back({ctx.pOwn, ctx.plot, ctx.firstRow, ctx.lastRow, ctx.high, ctx.low, ctx.barWidth,
                     ctx.lineWidth});
  }
  void DrawTitle(CDC*, const CStockAttr*, IKChartSettings*, int, int, int, int, int, int row, int,
                 int, bool) override {
    titleRows.push_back(row);
  }
  bool m_back;
  std::vector<DrawCall> draws;
  std::vector<int> titleRows;
};

class TAObjDrawTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NE(mode.GetSmallerFont(1), nullptr);
    obj.SetModeData(&mode);
    obj.SetColorTable(&colors);
    key.SetQuoteValid(true);
    key.SetSymbolType(1);
    key.SetDecimalPt(0);
    ASSERT_TRUE(dc.CreateRecordingDC(&rec, 600, 400));
    CSize nine;
    mode.GetSmallerFont(1)->MeasureText(nine, nullptr, "9");
    digitHeight = nine.cy;
    ASSERT_GT(digitHeight, 0);
  }

  void Load(const std::vector<QOHistData>& bars) {
    const int n = static_cast<int>(bars.size());
    obj.RemoveAllSeries(nullptr, false);
    ASSERT_TRUE(obj.AddSeries(nullptr, 0, "", bars.data(), n, TA_KIND_HIST, n, n, 0, 0, 0));
    obj.SetAreaMax(0, 200);
    obj.SetAreaMin(0, 0);
  }
  // The main chart over area (0, 0, width, 200) without margin, all bars in view.
  void Draw(int style, int width, bool log = false, bool markers = false) {
    const int n = obj.GetMainData()->GetS();
    obj.DrawMainChart(&dc, &key, &mode, CRect(0, 0, width, 200), CRect(width, 0, width + 50, 200),
                      CRect(0, 0, 600, 400), false, false, style, 0, 0, n - 1, nullptr, 1, log,
                      markers, false, false, false);
  }
  // y of a price over the plot of that area.
  static int Y(double v, int width, bool log = false) {
    return CTAObj::ValueToY(v, CRect(1, 0, width - 1, 199), 200, 0, log);
  }
  static int X(int i, int n, int width) {
    return CTAObj::BarToX(CRect(1, 0, width - 1, 199), i, 0, n - 1);
  }

  CSlotColors colors;
  CTestKChartSettings mode;
  CStockKey key;
  CTAObj obj;
  win::CDrawRecorder rec;
  CDC dc;
  int digitHeight = 0;
};

// Rising, falling and flat candles 11 pixels wide (plot 42 for 3 bars): body colours, the
// 2-pixel filled wick, and the hollow inside of the rising one only.
TEST_F(TAObjDrawTest, CandlesColourBodiesAndWicks) {
  for (int style : {1, 4}) {
    SCOPED_TRACE(style);
    rec.Clear();
    Load({DrawBar(1, 50, 180, 20, 150), DrawBar(2, 150, 170, 30, 50), DrawBar(3, 100, 120, 80, 100)});
    const int w = 44;
    ASSERT_EQ(CTAObj::GetBarWidth(42, 3), 11);
    Draw(style, w);
    const auto rise = Fills(rec, Slot(256));
    const auto fall = Fills(rec, Slot(276));
    const int x0 = X(0, 3, w);
    const int cx0 = (x0 - 5 + x0 + 6) / 2;
    ASSERT_EQ(rise.size(), 2u);  // wick, body
    EXPECT_EQ(rise[0], CRect(cx0 - 1, Y(180, w), cx0 + 1, Y(20, w) + 1));
    EXPECT_EQ(rise[1], CRect(x0 - 5, Y(150, w), x0 + 6, Y(50, w) + 1));
    const auto hollow = Fills(rec, Mid(Slot(0), Slot(256)));
    ASSERT_EQ(hollow.size(), 1u);
    EXPECT_EQ(hollow[0], CRect(x0 - 4, Y(150, w) + 1, x0 + 5, Y(50, w)));
    // Falling and flat bars both take the falling colour and stay solid.
    ASSERT_EQ(fall.size(), 4u);
    const int x2 = X(2, 3, w);
    EXPECT_EQ(fall[3], CRect(x2 - 5, Y(100, w), x2 + 6, Y(100, w) + 1));
    EXPECT_TRUE(Fills(rec, Mid(Slot(0), Slot(276))).empty());
    // The newest-bar region starts at the next-to-last bar's body.
    EXPECT_EQ(obj.GetLastBarRect(), CRect(X(1, 3, w) - 5, 0, w - 1, 199));
  }
}

// A body filling 2 rows stays solid; 3 rows shows the inside. Bodies 9 wide take a line wick.
TEST_F(TAObjDrawTest, ThinRisingCandlesAndLineWicks) {
  // Plot height 199 over 0..200: one price unit is about one pixel.
  const int w = 38;  // plot 36: 3 bars of 9
  ASSERT_EQ(CTAObj::GetBarWidth(36, 3), 9);
  int open2 = 100, close2 = 101;
  while (Y(open2, w) - Y(close2, w) != 1) ++close2;
  int close3 = close2;
  while (Y(open2, w) - Y(close3, w) != 2) ++close3;
  Load({DrawBar(1, open2, 150, 90, close2), DrawBar(2, open2, 150, 90, close3), DrawBar(3, 0, 0, 0, 0)});
  Draw(1, w);
  EXPECT_EQ(Fills(rec, Mid(Slot(0), Slot(256))).size(), 1u);
  const auto wicks = Segments(rec, Slot(256));
  ASSERT_EQ(wicks.size(), 2u);
  const int x0 = X(0, 3, w);
  const int cx0 = (x0 - 4 + x0 + 5) / 2;
  EXPECT_EQ(wicks[0], (std::vector<int>{cx0, Y(150, w), cx0, Y(90, w) + 1}));
  // An empty slot draws nothing, so the only bar region is from the next-to-last drawn bar.
  EXPECT_EQ(obj.GetLastBarRect().left, x0 - 4);
}

// High-low-close bars: the wick and a right tick at the close in the bar colour, no body.
TEST_F(TAObjDrawTest, HighLowCloseBarsHaveCloseTickOnly) {
  const int w = 26;  // plot 24: 2 bars of 9
  ASSERT_EQ(CTAObj::GetBarWidth(24, 2), 9);
  Load({DrawBar(1, 50, 180, 20, 150), DrawBar(2, 150, 170, 30, 60)});
  Draw(2, w);
  EXPECT_TRUE(Fills(rec, Slot(274)).empty());
  EXPECT_TRUE(Fills(rec, Slot(256)).empty());
  const auto lines = Segments(rec, Slot(274));
  ASSERT_EQ(lines.size(), 4u);
  const int left = X(1, 2, w) - 4;
  const int cx = (left + left + 9) / 2;
  EXPECT_EQ(lines[2], (std::vector<int>{cx, Y(170, w), cx, Y(30, w) + 1}));
  EXPECT_EQ(lines[3], (std::vector<int>{cx, Y(60, w), left + 9, Y(60, w)}));
}

// The line chart joins valid closes in order; invalid bars are left out; the newest draws a
// zero-length line; the region starts at the third newest listed bar.
TEST_F(TAObjDrawTest, LineStyleJoinsValidCloses) {
  const int w = 100;
  Load({DrawBar(1, 10, 120, 5, 100), DrawBar(2, 10, 120, 5, 0), DrawBar(3, 10, 120, 5, 50),
        DrawBar(4, 10, 120, 5, 70)});
  Draw(0, w);
  const auto lines = Segments(rec, Slot(21));
  ASSERT_EQ(lines.size(), 3u);
  EXPECT_EQ(lines[0], (std::vector<int>{X(0, 4, w), Y(100, w), X(2, 4, w), Y(50, w)}));
  EXPECT_EQ(lines[1], (std::vector<int>{X(2, 4, w), Y(50, w), X(3, 4, w), Y(70, w)}));
  EXPECT_EQ(lines[2], (std::vector<int>{X(3, 4, w), Y(70, w), X(3, 4, w), Y(70, w)}));
  const int bw = CTAObj::GetBarWidth(98, 4);
  EXPECT_EQ(obj.GetLastBarRect(), CRect(X(0, 4, w) - bw / 2, 0, w - 1, 199));
}

TEST_F(TAObjDrawTest, LogScaleMapsPricesLogarithmically) {
  const int w = 100;
  Load({DrawBar(1, 10, 120, 5, 20), DrawBar(2, 10, 120, 5, 100)});
  Draw(0, w, true);
  const auto lines = Segments(rec, Slot(21));
  ASSERT_FALSE(lines.empty());
  EXPECT_EQ(lines[0][1], Y(20, w, true));
  EXPECT_EQ(lines[0][3], Y(100, w, true));
  EXPECT_NE(Y(20, w, true), Y(20, w, false));
}

// Nothing is drawn without bars, with a reversed range, or for a symbol whose prices may be 0
// on adjusted weekly bars.
TEST_F(TAObjDrawTest, NothingDrawnWithoutDataOrForHiddenPair) {
  obj.DrawMainChart(&dc, &key, &mode, CRect(0, 0, 100, 200), CRect(), CRect(0, 0, 600, 400), false,
                    false, 1, 0, 0, 2, nullptr, 1, false, false, false, false, false);
  EXPECT_TRUE(rec.Records().empty());
  Load({DrawBar(1, 50, 180, 20, 150)});
  obj.DrawMainChart(&dc, &key, &mode, CRect(0, 0, 100, 200), CRect(), CRect(0, 0, 600, 400), false,
                    false, 1, 0, 3, 2, nullptr, 1, false, false, false, false, false);
  obj.DrawMainChartGrid(&dc, &key, &mode, CRect(0, 0, 0, 200), CRect(), CRect(0, 0, 600, 400), true,
                        true, 0, 0, 0, Slot(70), nullptr, false);
  EXPECT_TRUE(rec.Records().empty());
  key.SetSymbolType(6);
  key.SetSubType(1);
  mode.SetFreq(12);
  key.SetAdjustDataAvailable(true);
  Draw(1, 100);
  EXPECT_TRUE(rec.Records().empty());
  // The sub-chart still frames its area, and volume (2001) alone is drawn for such a symbol.
  mode.SetFreq(8);
  auto probe = std::make_shared<CProbe>(1002, false);
  obj.GetSubIndicators().push_back(probe);
  obj.DrawSubChart(&dc, &key, &mode, CRect(0, 0, 100, 80), CRect(100, 0, 150, 80),
                   CRect(0, 0, 600, 400), false, false, 0, 1002, 1, 0, 0, Slot(70), 1, false,
                   false);
  EXPECT_EQ(Top(rec, "Draw3dRect").size(), 1u);
  EXPECT_TRUE(probe->draws.empty());
}

// Vertical grid at the time labels, horizontal grid and price labels; overlapping labels are
// skipped and the first reaching below the label strip ends them.
TEST_F(TAObjDrawTest, GridLinesAndPriceLabels) {
  std::vector<QOHistData> bars;
  for (int i = 0; i < 40; ++i)
    bars.push_back(DrawBar(20240102 + (i / 20) * 100 + i % 20, 50, 60, 40, 55));
  Load(bars);
  const int h = digitHeight;
  obj.m_priceLabels = {{20, "A"}, {20 + h / 2, "B"}, {20 + h + 2, "C"}, {195, "D"}};
  obj.DrawMainChartGrid(&dc, &key, &mode, CRect(0, 0, 300, 200), CRect(300, 0, 350, 200),
                        CRect(0, 0, 600, 400), true, true, 0, 0, 39, Slot(70),
                        mode.GetSmallerFont(1)->GetFont(), false);
  ASSERT_EQ(Top(rec, "Draw3dRect").size(), 1u);
  EXPECT_EQ(Top(rec, "Draw3dRect")[0].rc, CRect(0, 0, 300, 200));
  const auto grid = Fills(rec, Slot(73));
  std::vector<CRect> vertical, horizontal;
  for (const CRect& r : grid) (r.Width() == 1 ? vertical : horizontal).push_back(r);
  ASSERT_EQ(vertical.size(), obj.m_gridX.size());
  ASSERT_FALSE(vertical.empty());
  EXPECT_EQ(vertical[0], CRect(obj.m_gridX[0], 1, obj.m_gridX[0] + 1, 199));
  ASSERT_EQ(horizontal.size(), 4u);
  EXPECT_EQ(horizontal[0], CRect(0, 20, 300, 21));
  std::vector<std::string> texts;
  for (const auto& r : Top(rec, "DrawText")) {
    texts.push_back(r.text);
    EXPECT_EQ(r.colour, Slot(21));
    EXPECT_EQ(r.flags & (DT_SINGLELINE | DT_VCENTER), DT_SINGLELINE | DT_VCENTER);
  }
  EXPECT_EQ(texts, (std::vector<std::string>{"A", "C"}));
  EXPECT_EQ(Top(rec, "DrawText")[0].rc, CRect(300, 20 - h / 2, 350, 20 - h / 2 + h));

  // No labels in an area lower than a digit.
  rec.Clear();
  obj.DrawMainChartGrid(&dc, &key, &mode, CRect(0, 0, 300, h - 1), CRect(300, 0, 350, h - 1),
                        CRect(0, 0, 600, 400), false, false, 0, 0, 39, Slot(70),
                        mode.GetSmallerFont(1)->GetFont(), false);
  EXPECT_TRUE(Top(rec, "DrawText").empty());
}

// Overlays split between the back layer and the main pass; newest values of the moving
// averages need the all-titles switch; overlay lines are a pixel thinner.
TEST_F(TAObjDrawTest, OverlayPassesAndNewestValues) {
  Load({DrawBar(1, 50, 180, 20, 150), DrawBar(2, 150, 170, 30, 50), DrawBar(3, 100, 120, 80, 100)});
  auto ma = std::make_shared<CProbe>(3001, false);
  auto band = std::make_shared<CProbe>(3008, false);
  auto back = std::make_shared<CProbe>(3012, true);
  obj.GetMainIndicators() = {ma, back, band};
  obj.DrawMainChartBackLayer(&dc, &key, CRect(0, 0, 100, 200), CRect(), CRect(0, 0, 600, 400),
                             false, 0, 0, 2, nullptr, 3);
  ASSERT_EQ(back->draws.size(), 1u);
  EXPECT_TRUE(ma->draws.empty());
  EXPECT_EQ(back->draws[0].lineWidth, 2);
  EXPECT_EQ(back->draws[0].plot, CRect(1, 0, 99, 199));
  EXPECT_EQ(back->draws[0].high, 200);
  EXPECT_EQ(back->draws[0].last, 2);

  for (bool all : {false, true}) {
    ma->titleRows.clear();
    band->titleRows.clear();
    obj.DrawMainChart(&dc, &key, &mode, CRect(0, 0, 100, 200), CRect(), CRect(0, 0, 600, 400),
                      false, false, 1, 0, 0, 2, nullptr, 1, false, false, all, true, false);
    EXPECT_EQ(ma->titleRows.size(), all ? 1u : 0u);
    ASSERT_EQ(band->titleRows.size(), 1u);
    EXPECT_EQ(band->titleRows[0], 2);
  }
  EXPECT_EQ(ma->draws.size(), 2u);
  EXPECT_EQ(ma->draws[0].lineWidth, 1);
  EXPECT_EQ(back->draws.size(), 1u);
}

// Bottom markers: two legs from the tip 8 pixels up, clipped to the plot.
TEST_F(TAObjDrawTest, BottomMarkers) {
  Load({DrawBar(1, 50, 180, 20, 150), DrawBar(2, 150, 170, 30, 50)});
  MABackMark mark;
  mark.x = 30;
  mark.xLeft = 26;
  mark.xRight = 34;
  mark.color = RGB(1, 2, 3);
  obj.AddMABackMark(mark);
  Draw(1, 100);
  EXPECT_TRUE(Segments(rec, RGB(1, 2, 3)).empty());
  Draw(1, 100, false, true);
  const auto legs = Segments(rec, RGB(1, 2, 3));
  ASSERT_EQ(legs.size(), 2u);
  EXPECT_EQ(legs[0], (std::vector<int>{30, 191, 26, 199}));
  EXPECT_EQ(legs[1], (std::vector<int>{30, 191, 34, 199}));
  EXPECT_TRUE(Top(rec, "LineTo").back().clipped);
}

// With ShowHighLowPrice, style 4 puts the highest label at the close of the highest bar; style
// 1 labels the high and the low. Halo first in colour 0, then the text in colour 21.
TEST_F(TAObjDrawTest, HighLowPriceLabels) {
  mode.SetShowHighLowPrice(true);
  Load({DrawBar(1, 50, 190, 20, 150), DrawBar(2, 150, 170, 30, 60), DrawBar(3, 60, 100, 10, 90)});
  Draw(4, 200);
  auto texts = Top(rec, "DrawText");
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ(texts.front().text, "150");
  EXPECT_EQ(texts.front().colour, Slot(0));
  CRect high = obj.GetHighLabelRect();
  high.OffsetRect(0, 2);
  bool plainHigh = false;
  for (const auto& t : texts)
    if (t.text == "150" && t.colour == Slot(21)) plainHigh = t.rc == high;
  EXPECT_TRUE(plainHigh);
  EXPECT_EQ(obj.GetHighLabelRect().bottom <= Y(150, 200), true);

  rec.Clear();
  Draw(1, 200);
  std::vector<std::string> plain;
  for (const auto& t : Top(rec, "DrawText"))
    if (t.colour == Slot(21)) plain.push_back(t.text);
  EXPECT_EQ(plain, (std::vector<std::string>{"190", "10"}));
  CRect low = obj.GetLowLabelRect();
  low.OffsetRect(0, -2);
  EXPECT_EQ(Top(rec, "DrawText").back().rc, low);
  EXPECT_FALSE(low.IsRectEmpty());
}

// A sub-chart hands its indicator the own series, the plot narrowed by a pixel at top and
// bottom (the area's bottom kept), the placeholder range and the newest data row.
TEST_F(TAObjDrawTest, SubChartDrawsItsIndicator) {
  std::vector<QOHistData> bars = {DrawBar(1, 50, 180, 20, 150), DrawBar(2, 150, 170, 30, 50)};
  Load(bars);
  ASSERT_TRUE(obj.AddSeries(nullptr, 5, "probe", bars.data(), 2, TA_KIND_HIST, 2, 2, 0, 0, 0));
  auto probe = std::make_shared<CProbe>(5, false, "probe");
  obj.GetSubIndicators() = {probe};
  obj.DrawSubChart(&dc, &key, &mode, CRect(0, 200, 100, 280), CRect(100, 200, 150, 280),
                   CRect(0, 0, 600, 400), false, false, 0, 5, 1, 0, 1, Slot(70), 1, true, false);
  ASSERT_EQ(probe->draws.size(), 1u);
  const auto& call = probe->draws[0];
  EXPECT_EQ(call.own, obj.GetFitHistData(CTAObj::GetDataTypeForIndicator(5), "probe").get());
  EXPECT_NE(call.own, obj.GetMainData().get());
  EXPECT_EQ(call.plot, CRect(1, 201, 99, 279));
  EXPECT_EQ(call.high, -1);
  EXPECT_EQ(call.low, 100000000);
  EXPECT_EQ(probe->titleRows, std::vector<int>{1});
  // Outside the paint box: frame only.
  probe->draws.clear();
  obj.DrawSubChart(&dc, &key, &mode, CRect(0, 200, 100, 280), CRect(100, 200, 150, 280),
                   CRect(0, 0, 10, 10), false, false, 0, 5, 1, 0, 1, Slot(70), 1, true, false);
  EXPECT_TRUE(probe->draws.empty());
}

// The level axis of the first back-layer overlay: one y per level row plus the last row's
// second value; labels cut (not rounded) and skipped when they overlap.
TEST_F(TAObjDrawTest, OverlayLevelAxis) {
  Load({DrawBar(1, 50, 180, 20, 150)});
  auto levels = std::make_shared<CProbe>(3012, true, "", std::vector<int32_t>{2});
  levels->GetRows() = {TAValueRow(1, 0, {150, 0}), TAValueRow(1, 0, {100, 40}),
                       TAValueRow(1, 0, {10, 5})};
  obj.GetMainIndicators() = {std::make_shared<CProbe>(3001, false), levels};
  std::vector<int> ys;
  const CRect plot(0, 0, 100, 200);
  obj.GetOverlayLevelPositions(&key, plot, false, ys);
  EXPECT_EQ(ys, (std::vector<int>{CTAObj::ValueToY(150, plot, 200, 0, false),
                                  CTAObj::ValueToY(100, plot, 200, 0, false),
                                  CTAObj::ValueToY(40, plot, 200, 0, false)}));
  key.SetDecimalPt(2);
  obj.DrawOverlayLevelAxis(&dc, &key, plot, CRect(100, 0, 160, 200), CRect(0, 0, 600, 400), true,
                           200, 0, mode.GetSmallerFont(1)->GetFont(), RGB(9, 9, 9), {50, 51, 150},
                           false, DT_RIGHT);
  const auto texts = Top(rec, "DrawText");
  ASSERT_EQ(texts.size(), 2u);
  EXPECT_EQ(texts[0].flags & DT_RIGHT, DT_RIGHT);
  const double v = CTAObj::YToValue(plot, 50, 200, 0, false);
  EXPECT_EQ(texts[0].text, CTAObj::FormatPriceTrunc(&key, v, 2));
  EXPECT_EQ(texts[0].colour, RGB(9, 9, 9));
  EXPECT_EQ(Fills(rec, Slot(73)).size(), 3u);
}

}  // namespace
