// Close breakout and three-line break classes: states and their colours and words, the state
// boxes, the single title item, the cursor group and the price axis.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qo/ta/BreakoutIndicators.h"
#include "qo/ta/TADataSeries.h"
#include "qo/ta/TAObj.h"
#include "qo/ta/TATitleFonts.h"
#include "qoStock/StockKey.h"
#include "support/TestStringLibrary.h"
#include "support/UiTest.h"
#include "tests/qo/ta/TATestSupport.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"

namespace {

using osctest::M;

class BreakoutIndicatorsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    m_obj.SetColorTable(&m_colors);
    ASSERT_TRUE(m_strings.Loaded());
    ASSERT_TRUE(m_dc.CreateRecordingDC(&m_rec, 400, 300));
    m_key.SetQuoteValid(true);
  }
  TAIndicatorRef Make(int id, int p1 = 3) {
    return m_obj.CreateIndicator(id, 1, p1, 0, 0, 0, "", 0);
  }
  TAIndicatorRef Computed(int id, const std::vector<int32_t>& closes) {
    TAIndicatorRef ind = Make(id);
    EXPECT_TRUE(Full(*ind, osctest::BarsOfCloses(closes)));
    return ind;
  }
  std::string StateText(CTAIndicator& ind, int row) {
    std::string text = "unchanged";
    dynamic_cast<CTAInd1020&>(ind).GetStateText(row, &text);
    return text;
  }
  TADrawContext SubChart(CTADataSeries* pMain, int lastRow) {
    const CRect area(0, 40, 300, 200), label(300, 40, 360, 200);
    return {.pDC = &m_dc,
            .pAttr = &m_key,
            .pMain = pMain,
            .pOwn = pMain,
            .plot = m_plot,
            .area = area,
            .label = label,
            .clip = area,
            .firstRow = 0,
            .lastRow = lastRow,
            .barWidth = 5,
            .pModel = &m_obj,
            .lineWidth = 1};
  }
  // The box of row r from value a to b, as the drawing places it over rows 0..lastRow.
  CRect Box(int r, double a, double b, int lastRow, double max, double min) const {
    const int x = CTAIndicator::BarToX(m_plot.left, m_plot.right, r, 0, lastRow);
    CRect rc(x - 2, CTAIndicator::LinearValueToY(a, m_plot.top, m_plot.bottom - 1, max, min), x + 3,
             CTAIndicator::LinearValueToY(b, m_plot.top, m_plot.bottom - 1, max, min));
    rc.NormalizeRect();
    if (rc.top == rc.bottom) rc.bottom += 1;
    return rc;
  }

  CTestStringLibrary m_strings{{{44121, "BO"},
                                {44233, "LB"},
                                {41195, "STILLUP"},
                                {41196, "STILLDOWN"},
                                {41197, "TURNUP"},
                                {41198, "TURNDOWN"},
                                {41169, "NOVAL"}}};
  CSlotColors m_colors;
  CTAObj m_obj;
  CStockKey m_key{"2330.TW", 1, 0};
  win::CDrawRecorder m_rec;
  CDC m_dc;
  CTestKChartSettings m_fonts;
  const CRect m_plot{1, 41, 299, 199};
};

TEST_F(BreakoutIndicatorsTest, BreakoutStatesColoursAndWords) {
  TAIndicatorRef ind = Computed(1020, {10, 10, 10, 12, 9, 11, 8, 13});
  const double states[] = {3, 3, 3, 1, 2, 2, 2, 1};
  const int slots[] = {258, 258, 258, 28, 29, 29, 29, 28};
  const char* words[] = {"NOVAL",    "NOVAL",     "NOVAL",     "TURNUP",
                         "TURNDOWN", "STILLDOWN", "STILLDOWN", "TURNUP"};
  for (int r = 0; r < 8; ++r) {
    EXPECT_EQ(states[r], ind->GetRow(r).GetValue(2)) << r;
    EXPECT_EQ(Slot(slots[r]), ind->GetLineColor(r)) << r;
    EXPECT_EQ(words[r], StateText(*ind, r)) << r;
  }
  EXPECT_EQ(Slot(21), ind->GetLineColor(-1));
  EXPECT_EQ(Slot(21), ind->GetLineColor(8));
  EXPECT_EQ("unchanged", StateText(*ind, 8));

  // Lines 0 and 1 box the bar from the previous close to the close.
  EXPECT_EQ(12.0, ind->GetRow(4).GetValue(0));
  EXPECT_EQ(9.0, ind->GetRow(4).GetValue(1));
  EXPECT_EQ(2, ind->GetDrawKind());
  EXPECT_EQ(420, ind->GetLookback());
}

// A skipped bar's row holds no state: its word is the missing text, and the next row is
// compared with the last state before the gap, not with the missing value.
TEST_F(BreakoutIndicatorsTest, BreakoutWordsAcrossASkippedBar) {
  TABars bars = osctest::BarsOfCloses({10, 10, 10, 12, 9, 13});
  bars[4].date = 0;
  TAIndicatorRef ind = Make(1020);
  ASSERT_TRUE(Full(*ind, bars));
  EXPECT_EQ(M, ind->GetRow(4).GetValue(2));
  EXPECT_EQ(1.0, ind->GetRow(5).GetValue(2));
  EXPECT_EQ("NOVAL", StateText(*ind, 4));
  EXPECT_EQ("STILLUP", StateText(*ind, 5));
  EXPECT_EQ(Slot(21), ind->GetLineColor(4));
}

TEST_F(BreakoutIndicatorsTest, LineBreakStatesAndWords) {
  TAIndicatorRef ind = Computed(1031, {10, 11, 12, 11, 13, 9});
  // Row 3 draws no line: 11 does not pass 12, and with two lines before it the lowest bottom
  // is missing. Row 5: 9 below the lowest bottom of the three lines (10) reverses down.
  const double states[] = {3, 1, 1, 3, 1, 2};
  const char* words[] = {"", "TURNUP", "STILLUP", "NOVAL", "STILLUP", "TURNDOWN"};
  for (int r = 0; r < 6; ++r) {
    EXPECT_EQ(states[r], ind->GetRow(r).GetValue(2)) << r;
    EXPECT_EQ(words[r], StateText(*ind, r)) << r;
  }
  EXPECT_EQ((std::vector<double>{12, 12, 3, 11, 12, -1}), ind->GetRow(3).GetValues());
}

TEST_F(BreakoutIndicatorsTest, BoxesOfTheStates) {
  auto main = MainSeries(8);
  TAIndicatorRef ind = Computed(1020, {10, 10, 10, 12, 9, 11, 8, 13});
  ind->SetRange(20, 0);
  ind->Draw(SubChart(main.get(), 7));
  // The warm-up rows: boxes of no height at the close, one pixel tall.
  EXPECT_EQ((std::vector<CRect>{Box(0, 10, 10, 7, 20, 0), Box(1, 10, 10, 7, 20, 0),
                                Box(2, 10, 10, 7, 20, 0)}),
            Fills(m_rec, Slot(258)))
      << m_rec.Dump();
  // Row 3 rose from 10 to 12 and row 7 from 8 to 13; wider and taller than 2 pixels, each is
  // filled inside with the average of the background and the state colour.
  const std::vector<CRect> up = Fills(m_rec, Slot(28));
  ASSERT_EQ(2u, up.size());
  EXPECT_EQ(Box(3, 10, 12, 7, 20, 0), up[0]);
  EXPECT_EQ(Box(7, 8, 13, 7, 20, 0), up[1]);
  const COLORREF bg = Slot(0), c28 = Slot(28);
  const COLORREF inner =
      RGB((GetRValue(bg) + GetRValue(c28)) / 2, (GetGValue(bg) + GetGValue(c28)) / 2,
          (GetBValue(bg) + GetBValue(c28)) / 2);
  CRect in3 = up[0], in7 = up[1];
  in3.DeflateRect(1, 1);
  in7.DeflateRect(1, 1);
  EXPECT_EQ((std::vector<CRect>{in3, in7}), Fills(m_rec, inner));

  // A bar without prices gets no box; without a symbol nothing is drawn.
  auto holes = MainSeries(8, {3});
  m_rec.Clear();
  ind->Draw(SubChart(holes.get(), 7));
  EXPECT_EQ(1u, Fills(m_rec, Slot(28)).size());
  m_rec.Clear();
  TADrawContext noAttr = SubChart(main.get(), 7);
  noAttr.pAttr = nullptr;
  ind->Draw(noAttr);
  EXPECT_TRUE(Fills(m_rec, Slot(28)).empty());
}

TEST_F(BreakoutIndicatorsTest, FlatLineBreakShowsNoDataAndBoxesAtZero) {
  auto main = MainSeries(4);
  TAIndicatorRef ind = Computed(1031, {10, 10, 10, 10});
  ind->SetRange(11, 10);
  ind->Draw(SubChart(main.get(), 3));
  bool na = false;
  for (const win::DrawRecord& r : m_rec.Records()) na |= r.op == "DrawText" && r.text == "N/A";
  EXPECT_TRUE(na) << m_rec.Dump();
  const std::vector<CRect> boxes = Fills(m_rec, Slot(258));
  ASSERT_EQ(4u, boxes.size());
  for (int r = 0; r < 4; ++r) EXPECT_EQ(Box(r, 0, 0, 3, 11, 10), boxes[static_cast<size_t>(r)]);
}

// Low prices on an axis of 2 units: the boxes at 0 fall below the area and are clipped to it
// instead of painting over the chart below.
TEST_F(BreakoutIndicatorsTest, BoxesAtZeroStayInsideTheirArea) {
  auto main = MainSeries(4);
  TAIndicatorRef ind = Computed(1031, {2, 3, 3, 3});
  ind->SetRange(3, 1);
  const CRect zero = Box(1, 0, 0, 3, 3, 1);
  ASSERT_GT(zero.top, 200);  // below the area's bottom
  ASSERT_LT(zero.bottom, 300);
  const COLORREF before = m_dc.GetPixel(zero.left + 1, zero.top);
  ind->Draw(SubChart(main.get(), 3));
  EXPECT_EQ((std::vector<CRect>{zero}), Fills(m_rec, Slot(28))) << m_rec.Dump();
  EXPECT_EQ(before, m_dc.GetPixel(zero.left + 1, zero.top));
  EXPECT_NE(before, Slot(28));
}

TEST_F(BreakoutIndicatorsTest, OneTitleItemAndOneCursorGroup) {
  TAIndicatorRef ind = Computed(1020, {10, 10, 10, 12, 9});
  CRect all(0, 0, 0, 0);
  ind->LayoutTitle(&m_key, &m_dc, &m_fonts, 8, 10, 2, 390, 20, 3, 2, 1, &all, true);
  const TATitleFonts fonts(&m_fonts);
  const int dw = fonts.DigitWidth(&m_dc);
  const int w = TATitleFonts::Measure(&m_dc, fonts.text, "BO3").cx +
                TATitleFonts::Measure(&m_dc, fonts.digit, "TURNUP").cx;
  EXPECT_EQ(CRect(10, 2, 10 + dw / 2 + w, 20), ind->GetTitleRects()[0]);
  EXPECT_EQ(ind->GetTitleRects()[0], all);
  EXPECT_EQ("BO3", ind->GetTitleTexts()[0]);
  EXPECT_EQ("TURNUP", ind->GetValueTexts()[0]);
  for (size_t k = 1; k < ind->GetTitleRects().size(); ++k)
    EXPECT_TRUE(ind->GetTitleRects()[k].IsRectEmpty()) << k;

  // The item in the row's state colour; a strip too narrow for it paints nothing.
  ind->DrawTitle(&m_dc, &m_key, &m_fonts, 8, 10, 2, 390, 20, 3, 2, 1, false);
  std::vector<std::string> painted;
  for (const win::DrawRecord& r : m_rec.Records())
    if (r.op == "DrawText" && r.colour == Slot(28)) painted.push_back(r.text);
  EXPECT_EQ((std::vector<std::string>{"BO3", "TURNUP"}), painted) << m_rec.Dump();
  m_rec.Clear();
  ind->DrawTitle(&m_dc, &m_key, &m_fonts, 8, 10, 2, 30, 20, 3, 2, 1, false);
  EXPECT_TRUE(Top(m_rec, "DrawText").empty());
  // A strip too low for the title lays out no item, and the hover frame has nothing to go round.
  ind->LayoutTitle(&m_key, &m_dc, &m_fonts, 8, 10, 2, 390, 20, 3, 2, 1, &all, false);
  EXPECT_TRUE(ind->GetTitleRects()[0].IsRectEmpty());
  m_rec.Clear();
  ind->DrawTitle(&m_dc, &m_key, &m_fonts, 8, 10, 2, 390, 20, 3, 2, 1, true);
  EXPECT_TRUE(m_rec.Records().empty()) << m_rec.Dump();
  ind->LayoutTitle(&m_key, &m_dc, &m_fonts, 8, 10, 2, 390, 20, 3, 2, 1, &all, true);
  // The hover frame goes round the item, its bottom a pixel higher.
  m_rec.Clear();
  ind->DrawTitle(&m_dc, &m_key, &m_fonts, 8, 10, 2, 390, 20, 3, 2, 1, true);
  const std::vector<win::DrawRecord> frames = Top(m_rec, "Draw3dRect");
  ASSERT_EQ(1u, frames.size()) << m_rec.Dump();
  CRect framed = ind->GetTitleRects()[0];
  framed.bottom -= 1;
  EXPECT_EQ(framed, frames[0].rc);
  EXPECT_EQ(Slot(21), frames[0].colour);

  std::vector<std::string> texts = {"before"};
  EXPECT_EQ(1, ind->GetInstantTexts(&m_key, 4, 2, 8, &texts, false));
  EXPECT_EQ((std::vector<std::string>{"before", "BO3", "TURNDOWN", std::to_string(Slot(29)), ""}),
            texts);
  EXPECT_EQ(0, ind->GetInstantTexts(nullptr, 4, 2, 8, &texts, false));
  EXPECT_EQ(0, ind->GetInstantTexts(&m_key, 5, 2, 8, &texts, false));
  EXPECT_EQ(5u, texts.size());
}

TEST_F(BreakoutIndicatorsTest, PriceAxis) {
  TAIndicatorRef ind = Make(1020);
  m_key.SetDecimalPt(2);
  double max = 1050, min = 1000, step = 0;
  // Area 0..101 (the axis stops a pixel higher), font 12: a margin of 3% each way, ticks of 1
  // spaced to at least 16 pixels: step 9.
  ind->BuildScaleLabels(&m_key, &max, &min, &step, 0, 0, 300, 101, 12, 2, 8, false);
  EXPECT_DOUBLE_EQ(1051.5, max);
  EXPECT_DOUBLE_EQ(998.5, min);
  EXPECT_EQ(9.0, step);
  EXPECT_EQ((std::vector<std::string>{"10.35", "10.26", "10.17", "10.08"}), ind->GetLabelTexts());
  std::vector<int> ys;
  for (int v : {1035, 1026, 1017, 1008})
    ys.push_back(CTAIndicator::LinearValueToY(v, 0, 100, 1051.5, 998.5));
  EXPECT_EQ(ys, ind->GetLabelY());
  EXPECT_DOUBLE_EQ(1051.5, ind->GetRangeMax());

  // Without a quote, or without room for a label, the axis stays as it was.
  CStockKey stale("2330.TW", 1, 0);
  double max2 = 1050, min2 = 1000;
  ind->BuildScaleLabels(&stale, &max2, &min2, &step, 0, 0, 300, 101, 12, 2, 8, false);
  EXPECT_EQ(1050, max2);
  EXPECT_EQ(4u, ind->GetLabelTexts().size());
  ind->BuildScaleLabels(&m_key, &max2, &min2, &step, 0, 0, 300, 12, 12, 2, 8, false);
  EXPECT_EQ(1050, max2);

  // Prices in steps of ten: the ends move to multiples of ten before the margin.
  CStockKey tens("X", 17, 0);
  tens.SetQuoteValid(true);
  double max3 = 1053, min3 = 1000;
  ind->BuildScaleLabels(&tens, &max3, &min3, &step, 0, 0, 300, 101, 12, 0, 8, false);
  EXPECT_EQ(1061, max3);  // 1060 + 60 * 3 / 100
  EXPECT_EQ(999, min3);
  EXPECT_EQ(0.0, std::fmod(step, 10.0));
}

}  // namespace
