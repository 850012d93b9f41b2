// The close projection class: its rows, the axis over line 0 only, the line coloured by direction
// and the average difference stretched onto line 0's span.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qo/formula/FormulaMomentum.h"
#include "qo/ta/CloseProjectionIndicator.h"
#include "qo/ta/TADataSeries.h"
#include "qo/ta/TAObj.h"
#include "support/TestStringLibrary.h"
#include "support/UiTest.h"
#include "tests/qo/ta/TATestSupport.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"

namespace {

using osctest::M;

class CloseProjectionIndicatorTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    m_obj.SetColorTable(&m_colors);
    ASSERT_TRUE(m_strings.Loaded());
    ASSERT_TRUE(m_dc.CreateRecordingDC(&m_rec, 400, 300));
  }
  TAIndicatorRef Make(int flags) { return m_obj.CreateIndicator(1034, 1, 3, 6, 0, 0, "", flags); }
  TADrawContext SubChart(CTADataSeries* pMain) {
    const CRect area(0, 40, 300, 200), label(300, 40, 360, 200);
    return {.pDC = &m_dc,
            .pMain = pMain,
            .pOwn = pMain,
            .plot = m_plot,
            .area = area,
            .label = label,
            .clip = area,
            .firstRow = 0,
            .lastRow = 19,
            .barWidth = 3,
            .pModel = &m_obj,
            .lineWidth = 1};
  }
  // Rows prepared over 20 bars with line 0 (and line 4) set by hand.
  void SetLines(CTAIndicator& ind, const std::vector<std::pair<int, double>>& line0,
                const std::vector<std::pair<int, double>>& line4 = {}) {
    const TABars bars = osctest::Bars(20);
    ASSERT_TRUE(ind.PrepareRows(bars, 20));
    ind.SetBarCount(20);
    for (auto [r, v] : line0) ind.GetRow(r).SetValue(v, 0);
    for (auto [r, v] : line4) ind.GetRow(r).SetValue(v, 4);
  }
  // The point of row r at value v on (max, min) in the plot lifted by one pixel.
  CPoint At(int r, double v, double max, double min) const {
    return CPoint(CTAIndicator::BarToX(m_plot.left, m_plot.right, r, 0, 19),
                  CTAIndicator::LinearValueToY(v, m_plot.top, m_plot.bottom - 1, max, min));
  }

  CTestStringLibrary m_strings{
      {{44109, "CP"}, {63801, "P1"}, {63802, "P2"}, {63803, "P3"}, {63804, "P4"}, {63805, "AD"}}};
  CSlotColors m_colors;
  CTAObj m_obj;
  win::CDrawRecorder m_rec;
  CDC m_dc;
  const CRect m_plot{1, 41, 299, 199};
};

TEST_F(CloseProjectionIndicatorTest, RowsTitlesAndTheAxisOfLineZero) {
  const TABars bars = osctest::Bars(30);
  TAIndicatorRef ind = Make(0);
  ASSERT_TRUE(Full(*ind, bars));
  TAValueRows direct;
  for (const TABar& b : bars) direct.emplace_back(b.date, b.time, std::vector<double>(4, M));
  ASSERT_TRUE(TACalcExtrapolation(bars, direct, {3, 6}, 0, 30));
  for (int r = 0; r < 30; ++r)
    EXPECT_EQ(direct[static_cast<size_t>(r)].values, ind->GetRow(r).values);

  double max = -1e9, min = 1e9;
  ind->ExtendLineRange(0, 29, 3, &max, &min);
  double max0 = -1e9, min0 = 1e9;
  for (int r = 6; r < 30; ++r) {
    max0 = std::max(max0, ind->GetRow(r).GetValue(0));
    min0 = std::min(min0, ind->GetRow(r).GetValue(0));
  }
  EXPECT_EQ(max0, max);
  EXPECT_EQ(min0, min);

  const std::vector<std::string> titles = {"P1", "P2", "P3", "P4", "AD", ""};
  for (int line = 0; line < 6; ++line) {
    std::string title = "old";
    EXPECT_EQ(titles[static_cast<size_t>(line)], *ind->GetLineTitle(&title, line, 1, 0, false));
  }
  // Without flag 1 the titles and the cursor list show four lines; with it the fifth too.
  EXPECT_EQ(4, ind->GetDrawKind());
  EXPECT_EQ(4, ind->GetShownLineCount());
  EXPECT_EQ(9, Make(2)->GetDrawKind());
  CStockAttr attr("X", 1, 0);
  std::vector<std::string> texts;
  EXPECT_EQ(4, ind->GetInstantTexts(&attr, 20, 0, 8, &texts, false));
  EXPECT_EQ(6, ind->GetLookback());
}

// Rising, level, falling: 28, 28, 29. The newest visible row (19) is part of no line, and the gap
// between rows 9 and 12 is bridged.
TEST_F(CloseProjectionIndicatorTest, LineZeroColouredByDirection) {
  TAIndicatorRef ind = Make(0);
  SetLines(*ind, {{6, 10}, {7, 20}, {8, 20}, {9, 15}, {12, 12}, {19, 40}});
  ind->SetRange(50, 0);
  auto main = MainSeries(20);
  ind->Draw(SubChart(main.get()));
  auto seg = [&](int r1, double v1, int r2, double v2) {
    const CPoint a = At(r1, v1, 50, 0), b = At(r2, v2, 50, 0);
    return std::vector<int>{a.x, a.y, b.x, b.y};
  };
  EXPECT_EQ((std::vector<std::vector<int>>{seg(6, 10, 7, 20), seg(7, 20, 8, 20)}),
            Segments(m_rec, Slot(28)))
      << m_rec.Dump();
  EXPECT_EQ((std::vector<std::vector<int>>{seg(8, 20, 9, 15), seg(9, 15, 12, 12)}),
            Segments(m_rec, Slot(29)));
  // Flag 1 off: nothing in line 8's colour.
  EXPECT_TRUE(Segments(m_rec, Slot(229)).empty());
}

// Line 4 stretched onto the span of line 0; its lower end stays at 10000 when every value lies
// above it.
TEST_F(CloseProjectionIndicatorTest, AverageDifferenceOnLineZerosSpan) {
  TAIndicatorRef ind = Make(2);
  SetLines(*ind, {{6, 10}, {7, 20}, {8, 20}, {9, 15}},
           {{6, 20000}, {7, 30000}, {8, 25000}, {9, 20000}, {19, 90000}});
  ind->SetRange(50, 0);
  auto main = MainSeries(20);
  ind->Draw(SubChart(main.get()));
  // v' = (v - 10000) / (30000 - 10000) * (20 - 10) + 10.
  const double mapped[] = {15, 20, 17.5, 15};
  std::vector<std::vector<int>> want;
  for (int i = 0; i < 3; ++i) {
    const CPoint a = At(6 + i, mapped[i], 50, 0), b = At(7 + i, mapped[i + 1], 50, 0);
    want.push_back({a.x, a.y, b.x, b.y});
  }
  EXPECT_EQ(want, Segments(m_rec, Slot(229))) << m_rec.Dump();

  // A line 4 that does not move runs through the middle of line 0's span.
  TAIndicatorRef flat = Make(2);
  SetLines(*flat, {{6, 10}, {7, 20}}, {{6, 5}, {7, 5}});
  flat->SetRange(50, 0);
  m_rec.Clear();
  flat->Draw(SubChart(main.get()));
  const CPoint a = At(6, 15, 50, 0), b = At(7, 15, 50, 0);
  EXPECT_EQ((std::vector<std::vector<int>>{{a.x, a.y, b.x, b.y}}), Segments(m_rec, Slot(229)));
}

TEST_F(CloseProjectionIndicatorTest, NoDataAndLowAreas) {
  TAIndicatorRef ind = Make(2);
  auto main = MainSeries(20);
  TADrawContext ctx = SubChart(main.get());
  ctx.pOwn = nullptr;
  ind->Draw(ctx);
  EXPECT_TRUE(LineColours(m_rec).empty());
  bool zero = false;
  for (const win::DrawRecord& r : m_rec.Records()) zero |= r.op == "DrawText" && r.text == "0";
  EXPECT_TRUE(zero) << m_rec.Dump();

  SetLines(*ind, {{6, 10}, {7, 20}}, {{6, 1}, {7, 2}});
  ind->SetRange(50, 0);
  m_rec.Clear();
  ctx = SubChart(main.get());
  ctx.plot = CRect(1, 41, 299, 70);
  ind->Draw(ctx);
  EXPECT_TRUE(LineColours(m_rec).empty());
}

}  // namespace
