// The stochastic indicator classes: creation by id, calculation, titles and drawing.
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qo/base/ColorScheme.h"
#include "qo/formula/FormulaOscillator.h"
#include "qo/ta/KDIndicators.h"
#include "qo/ta/TADataSeries.h"
#include "qo/ta/TAObj.h"
#include "qoStock/HistData.h"
#include "qoStock/StockKey.h"
#include "support/UiTest.h"
#include "support/TestStringLibrary.h"
#include "tests/qo/ta/TATestSupport.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"

namespace {

using osctest::M;

// The texts handed to the string library under their numeric ids. The expected titles in
// LineTitles are built from them and the parameters, as in K(9,3), so changing a text here changes
// the expectations below.
const std::map<UINT, std::string> kKDStrings = {
    {41169, "NOVAL"}, {39118, "NA"},  {44102, "KD"},  {44103, "FKD"}, {44232, "KDJ"},
    {41133, "K"},     {41134, "D"},   {41135, "J"},   {41136, "FK"},  {41137, "FD"},
    {41138, "FX"},    {41171, "RSV"}, {52000, "RAW"},
};

// Makes a repeatable series in which the low is 1 to 7 below the high, so no bar has a zero span.
// The date field simply counts up and may run past the end of a month; bars appended later need a
// larger number to stay in order.
TABars KDBars(int n) {
  TABars bars;
  for (int i = 0; i < n; ++i) {
    // For i = 1 the high is 100 + 37 % 23 = 114, the low 114 - 13 % 7 - 1 = 107 and the close 107
    // + 1 = 108. The three moduli differ, so the values do not repeat within the short series used
    // here.
    const int32_t h = 100 + (i * 37) % 23, l = h - (i * 13) % 7 - 1, c = l + i % 3;
    bars.emplace_back(20260105 + i, 0, l, h, l, c, 100.0);
  }
  return bars;
}

// Shared set-up for the three classes: a model with a colour table, and a device context whose
// output goes to a recorder. Tests read the records back instead of looking at pixels, and clear
// them before a drawing they want to judge alone.
class KDIndicatorsTest : public UiTest {
 protected:
  // The base set-up runs first. A failed ASSERT here makes the framework skip the test body, so
  // tests can count on the texts and the recording context.
  void SetUp() override {
    UiTest::SetUp();
    m_obj.SetColorTable(&m_colors);
    ASSERT_TRUE(m_strings.Loaded());
    ASSERT_TRUE(m_dc.CreateRecordingDC(&m_rec, 400, 300));
  }

  // Created through the model's factory with line flag 3 (the raw line) as given.
  TAIndicatorRef Make(int id, bool raw, int p4 = 1) {
    // 0xF sets bits 0 to 3 and 0x7 clears only bit 3, so the two variants differ in nothing but
    // the raw line. The smoothing lengths 3 and 4 are unequal so that a title or value using the
    // wrong one shows up.
    return m_obj.CreateIndicator(id, 1, 9, 3, 4, p4, "", raw ? 0xF : 0x7);
  }
  // Prepared and fully calculated over n bars.
  void Compute(CTAIndicator& ind, const TABars& bars) { ASSERT_TRUE(Full(ind, bars)); }
  // The leading :: is required: inside the class the plain name finds this member and hides the
  // helper that takes the recorder.
  std::vector<COLORREF> LineColours() const { return ::LineColours(m_rec); }
  // Rows 0..19 of the sub-chart area (0, 40, 300, 200) with its axis at the right.
  TADrawContext SubChart(CTADataSeries* pMain, CTADataSeries* pOwn, const CRect& plot) {
    // The label strip begins at x = 300, where the area ends. The context's own high and low form
    // an empty range (-1 below 1e8), so tests that expect lines call SetRange(100, 0) before
    // drawing.
    const CRect area(0, 40, 300, 200), label(300, 40, 360, 200);
    return {.pDC = &m_dc,
            .pMain = pMain,
            .pOwn = pOwn,
            .plot = plot,
            .area = area,
            .label = label,
            .clip = area,
            .firstRow = 0,
            .lastRow = 19,
            .high = -1,
            .low = 1e8,
            .barWidth = 3,
            .pModel = &m_obj,
            .showGrid = false,
            .lineWidth = 1};
  }
  // Keeps the order of painting and takes only top-level text, leaving out whatever is in the
  // colour of slot 41. Other texts than titles can remain in the result, which is why callers
  // search or filter it by title.
  std::vector<std::string> TitleTexts() const {
    std::vector<std::string> out;
    for (const win::DrawRecord& r : m_rec.Records())
      if (r.depth == 0 && r.op == "DrawText" && r.colour != Slot(41)) out.push_back(r.text);
    return out;
  }

  CTestStringLibrary m_strings{kKDStrings};
  CSlotColors m_colors;
  CTAObj m_obj;
  CTestKChartSettings m_fonts;
  // Declared before the context that writes to it. Members are destroyed in reverse order, so the
  // recorder outlives the context, just as the colour table outlives the model.
  win::CDrawRecorder m_rec;
  CDC m_dc;
};

}  // namespace

// All three ids yield a CTAInd1002, and only 1030 is a CTAInd1030 as well. The later tests depend
// on this when they cast any of the three to CTAInd1002 to read the kept values.
TEST_F(KDIndicatorsTest, CreatedByIdWithTheirFixedTraits) {
  struct Case {
    int id;
    bool kdj;
    int kind;
    std::string name;
  } cases[] = {{1002, false, 3, "KD"}, {1003, false, 2, "FKD"}, {1030, true, 4, "KDJ"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    TAIndicatorRef ind = Make(c.id, true);
    ASSERT_NE(nullptr, ind);
    ASSERT_NE(nullptr, dynamic_cast<CTAInd1002*>(ind.get()));
    EXPECT_EQ(c.kdj, dynamic_cast<CTAInd1030*>(ind.get()) != nullptr);
    EXPECT_EQ(c.kind, ind->GetDrawKind());
    EXPECT_EQ(420, ind->GetLookback());
    // The starting values differ from both answers, so 100 and 0 prove that the outputs were
    // written. The answer is fixed: it needs neither a device context nor any calculated rows.
    int hi = -5, lo = 5;
    ind->GetValueRangeInt(&hi, &lo, nullptr, 0, 0, 10, 10);
    EXPECT_EQ(100, hi);
    EXPECT_EQ(0, lo);
    std::vector<std::string> items;
    // The return value counts items, not strings: one item adds four strings, the third being the
    // colour as decimal text. A null list is accepted and counts as no item.
    EXPECT_EQ(1, ind->AppendTitleItems(&items));
    EXPECT_EQ((std::vector<std::string>{c.name, "", std::to_string(Slot(21)), ""}), items);
    EXPECT_EQ(0, ind->AppendTitleItems(nullptr));
  }
}

TEST_F(KDIndicatorsTest, LineTitles) {
  struct Case {
    int id;
    std::vector<std::string> titles;  // lines 0 to 4
  } cases[] = {
      {1002, {"K(9,3)", "D(9,4)", "RSV9", "", ""}},
      {1003, {"FK9", "FD(9,3)", "FX9", "", ""}},
      {1030, {"K(9,3)", "D(9,4)", "J", "RAW9", ""}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    TAIndicatorRef ind = Make(c.id, true);
    for (int line = 0; line < 5; ++line) {
      std::string t = "x";
      EXPECT_EQ(&t, ind->GetLineTitle(&t, line, 1, 0, false));
      EXPECT_EQ(c.titles[static_cast<size_t>(line)], t) << line;
    }
  }
}

// Checks each class against its formula function, called directly on the same bars and parameters,
// so the formula's own arithmetic is not tested here, only that the class picks the right one and
// passes its parameters on.
TEST_F(KDIndicatorsTest, CalcRunsTheFormulaAndKeepsTheNewestValues) {
  const TABars bars = KDBars(30);
  struct Case {
    int id;
    std::vector<int32_t> p;
    bool (*formula)(const TABars&, TAValueRows&, const std::vector<int32_t>&, int, int);
  } cases[] = {{1002, {9, 3, 4, 1}, TACalcKD},
               {1003, {9, 3, 4, 1}, TACalcKDFast},
               {1030, {9, 3, 4, 2}, TACalcKDJ}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.id);
    TAIndicatorRef ind = Make(c.id, true, c.p[3]);
    Compute(*ind, bars);
    TAValueRows want(30);
    // Copying the rows gives the formula rows prepared exactly like the indicator's. The values
    // are then reset to four M, so that no result of the indicator can slip into the expected
    // ones.
    for (int i = 0; i < 30; ++i) want[static_cast<size_t>(i)] = ind->GetRow(i);
    for (auto&& r : want) r.values.assign(4, M);
    ASSERT_TRUE(c.formula(bars, want, c.p, 0, 30));
    for (int i = 0; i < 30; ++i)
      EXPECT_EQ(want[static_cast<size_t>(i)].values, ind->GetRow(i).values);

    auto* kd = dynamic_cast<CTAInd1002*>(ind.get());
    if (c.id == 1030) {
      // The KDJ leaves the kept values of its base alone.
      EXPECT_EQ(0.0, kd->GetNewestClose());
      EXPECT_EQ(0.0, kd->GetNewestValue(0));
    } else {
      EXPECT_EQ(bars.back().close, kd->GetNewestClose());
      EXPECT_EQ(ind->GetRow(29).GetValue(0), kd->GetNewestValue(0));
      EXPECT_EQ(ind->GetRow(29).GetValue(1), kd->GetNewestValue(1));
      // 1003 keeps two line values only, so its third stays at 0.0; 1002 keeps its raw line there
      // too.
      EXPECT_EQ(c.id == 1002 ? ind->GetRow(29).GetValue(2) : 0.0, kd->GetNewestValue(2));
    }
  }

  // An empty bar vector or a span of 0 fails with the rows untouched.
  TAIndicatorRef ind = Make(1002, true);
  Compute(*ind, bars);
  // A copy, not a reference, so that the comparison after the failed call can detect a change in
  // the row.
  const TAValues before = ind->GetRow(20).values;
  EXPECT_FALSE(ind->Calc(nullptr, TABars(), 0, 0, 0));
  // The first length is 0 here. Preparing the rows succeeds regardless; it is the calculation that
  // refuses, leaving the four M of each prepared row.
  TAIndicatorRef zero = m_obj.CreateIndicator(1030, 1, 0, 3, 3, 1, "", 0xF);
  ASSERT_TRUE(zero->PrepareRows(bars, 30));
  EXPECT_FALSE(zero->Calc(nullptr, bars, 30, 29, 0));
  EXPECT_EQ(std::vector<double>(4, M), zero->GetRow(20).values);
  EXPECT_EQ(before, ind->GetRow(20).values);
  // The shared class answers false for an id it does not compute.
  CTAInd1002 other(CTAParamSet(1004, 1, "", {9, 3, 3, 1}, {}), &m_obj);
  // The rows are prepared and the bars are valid, so the id 1004 is the one reason left for the
  // false answer.
  ASSERT_TRUE(other.PrepareRows(bars, 30));
  EXPECT_FALSE(other.Calc(nullptr, bars, 30, 29, 0));
}

TEST_F(KDIndicatorsTest, TheNewestValuesAreThoseOfTheLastBarNotOfTheEmptySlotsAfterIt) {
  // The chart hands 30 records of which the last 10 are empty slots on screen.
  TABars bars = KDBars(20);
  // The filler bars have a close of 0, whereas KDBars never goes below 93, so a value kept from
  // row 29 instead of row 19 cannot pass by chance.
  bars.resize(30, TABar(0, 0, 0, 0, 0, 0, 0.0));
  for (int id : {1002, 1003}) {
    SCOPED_TRACE(id);
    TAIndicatorRef ind = Make(id, true);
    ASSERT_TRUE(ind->PrepareRows(bars, 30));
    ind->SetBarCount(20);
    // The bar count (20) and the last row (29) disagree on purpose. The newest values have to come
    // from row count - 1 = 19.
    ASSERT_TRUE(ind->Calc(nullptr, bars, 20, 29, 0));
    auto* kd = dynamic_cast<CTAInd1002*>(ind.get());
    EXPECT_EQ(bars[19].close, kd->GetNewestClose());
    // Without this check the next comparison would also hold if both sides were M.
    EXPECT_NE(M, kd->GetNewestValue(0));
    EXPECT_EQ(ind->GetRow(19).GetValue(0), kd->GetNewestValue(0));
    EXPECT_EQ(ind->GetRow(19).GetValue(1), kd->GetNewestValue(1));
  }
}

// Runs the tail calculation and a fresh full one over the same changed bars and demands exactly
// equal rows, including those before the tail, which must come through unharmed.
TEST_F(KDIndicatorsTest, CalcTailRenewsTheNewestRowsAsAFullCalculationWould) {
  for (int id : {1002, 1003, 1030}) {
    SCOPED_TRACE(id);
    TABars bars = KDBars(30);
    TAIndicatorRef ind = Make(id, true);
    Compute(*ind, bars);
    auto* kd = dynamic_cast<CTAInd1002*>(ind.get());
    // For 1002 and 1003 this is 110, the close of bar 29 before it changes. The tail run below
    // ends on a close of 86, so the later check shows that it leaves the kept close alone; for
    // 1030 it is 0 throughout.
    const double keptClose = kd->GetNewestClose();

    // The newest bar changes and two bars arrive.
    bars[29].close = bars[29].low;
    bars.push_back(TABar(20260300, 0, 90, 125, 90, 124, 1.0));
    bars.push_back(TABar(20260301, 0, 90, 110, 85, 86, 1.0));
    ASSERT_TRUE(ind->PrepareTailRows(bars, 29, 32));
    ind->SetBarCount(32);
    // The 2 counts the bars that arrived. Row 29 must still match the fresh calculation although
    // its bar is an old one, because its close has just dropped from 110 to 108.
    ASSERT_TRUE(ind->CalcTail(nullptr, bars, 32, 31, 2, 0));
    EXPECT_EQ(keptClose, kd->GetNewestClose());

    TAIndicatorRef fresh = Make(id, true);
    Compute(*fresh, bars);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(fresh->GetRow(i).values, ind->GetRow(i).values) << i;

    // As many new rows as bars: the full calculation runs (and keeps the newest close).
    bars.back().close = 100;
    ASSERT_TRUE(ind->PrepareRows(bars, 32));
    ASSERT_TRUE(ind->CalcTail(nullptr, bars, 32, 31, 32, 0));
    Compute(*fresh, bars);
    for (int i = 0; i < 32; ++i) EXPECT_EQ(fresh->GetRow(i).values, ind->GetRow(i).values) << i;
    if (id != 1030) {
      EXPECT_EQ(100.0, kd->GetNewestClose());
    }
  }
}

// Writes the values by hand, so the rounding can be followed: the high goes up to the next whole
// number and the low goes down, 130.1 to 131 and -5.5 to -6.
TEST_F(KDIndicatorsTest, RowRangeCoversTheComputedLines) {
  TAIndicatorRef kd = Make(1002, false);
  TAIndicatorRef kdj = Make(1030, false);
  for (TAIndicatorRef* p : {&kd, &kdj}) {
    CTAIndicator& ind = **p;
    SCOPED_TRACE(ind.GetId());
    TABars bars(4, TABar(20260105, 0, 10, 12, 9, 11, 1.0));
    ASSERT_TRUE(ind.PrepareRows(bars, 4));
    ind.SetBarCount(4);
    ind.GetRow(1).values = {10.2, 20, 30, 40};
    ind.GetRow(2).values = {-5.5, 50, 130.1, 170.5};
    ind.GetRow(3).values = {90, 60, 70, -20.2};
    // Both start outside the expected answer. A method that merely widened the given range would
    // leave 1000 and -1000 in place.
    int hi = 1000, lo = -1000;
    // Row 3 lies past toRow; the raw line counts whatever flag 3 says.
    ind.GetRowRangeInt(&hi, &lo, 1, 2);
    EXPECT_EQ(ind.GetId() == 1002 ? 131 : 171, hi);
    EXPECT_EQ(-6, lo);
  }
}

// Follows the raw-line flag through the three places where it matters: the chart lines, the cursor
// texts and the title strip. The expected cursor titles serve for the strip too, as both show the
// same lines.
TEST_F(KDIndicatorsTest, RawLineFollowsFlagThree) {
  struct Case {
    int id;
    bool raw;
    std::vector<COLORREF> lines;      // drawn line colours, in order
    std::vector<std::string> cursor;  // cursor titles
  } cases[] = {
      {1002, true, {Slot(221), Slot(222), Slot(223)}, {"K(9,3)", "D(9,4)", "RSV9"}},
      {1002, false, {Slot(221), Slot(222)}, {"K(9,3)", "D(9,4)"}},
      {1003, false, {Slot(221), Slot(222)}, {"FK9", "FD(9,3)"}},
      {1030, true, {Slot(221), Slot(222), Slot(223), Slot(224)}, {"K(9,3)", "D(9,4)", "J", "RAW9"}},
      {1030, false, {Slot(221), Slot(222), Slot(223)}, {"K(9,3)", "D(9,4)", "J"}},
  };
  const TABars bars = KDBars(20);
  auto main = MainSeries(20);
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << c.id << (c.raw ? " raw" : " no raw"));
    TAIndicatorRef ind = Make(c.id, c.raw);
    Compute(*ind, bars);
    // The raw value is stored whatever the flag.
    EXPECT_NE(M, ind->GetRow(19).GetValue(c.id == 1030 ? 3 : (c.id == 1002 ? 2 : 0)));
    ind->SetRange(100, 0);

    m_rec.Clear();
    ind->Draw(SubChart(main.get(), main.get(), CRect(1, 41, 299, 199)));
    EXPECT_EQ(c.lines, LineColours()) << m_rec.Dump();

    std::vector<std::string> texts;
    CStockAttr attr("X", 1, 0);
    // The result counts lines, and each line contributes four strings with its title first, hence
    // the index 4 * i.
    const int n = ind->GetInstantTexts(&attr, 19, 2, 8, &texts, false);
    ASSERT_EQ(c.cursor.size(), static_cast<size_t>(n));
    ASSERT_EQ(4 * c.cursor.size(), texts.size());
    for (size_t i = 0; i < c.cursor.size(); ++i) EXPECT_EQ(c.cursor[i], texts[4 * i]);

    // The title strip: the raw item is neither laid out, joined into the union nor painted.
    CRect all(0, 0, 0, 0);
    ind->LayoutTitle(nullptr, &m_dc, &m_fonts, 8, 10, 2, 390, 20, 19, 2, 1, &all, true);
    const std::vector<CRect>& rects = ind->GetTitleRects();
    for (size_t i = 0; i < 4; ++i) EXPECT_EQ(i < c.cursor.size(), !rects[i].IsRectEmpty()) << i;
    // The union starts at the given left edge 10 and ends with the last shown title, so a hidden
    // raw item adds no width.
    EXPECT_EQ(CRect(10, 2, rects[c.cursor.size() - 1].right, 20), all);
    m_rec.Clear();
    ind->DrawTitle(&m_dc, &attr, &m_fonts, 8, 10, 2, 390, 20, 19, 2, 1, false);
    std::vector<std::string> titles;
    // Drops the value texts painted between the titles while keeping the order of painting.
    for (const std::string& t : TitleTexts())
      if (std::find(c.cursor.begin(), c.cursor.end(), t) != c.cursor.end()) titles.push_back(t);
    EXPECT_EQ(c.cursor, titles) << m_rec.Dump();
  }
}

// Lays the strip out once with bottom 20 and right 390, then paints with tighter edges, so the
// items keep their places and only the limits move.
TEST_F(KDIndicatorsTest, DrawTitleStopsAtTheFirstItemBelowTheStrip) {
  TAIndicatorRef ind = Make(1002, true);
  Compute(*ind, KDBars(20));
  CRect all(0, 0, 0, 0);
  ind->LayoutTitle(nullptr, &m_dc, &m_fonts, 8, 10, 2, 390, 20, 19, 2, 1, &all, true);
  CStockAttr attr("X", 1, 0);
  // A bottom edge above the items: nothing is painted.
  m_rec.Clear();
  // The items reach down to 20, so an edge of 19 is one pixel short and already stops the first
  // one.
  ind->DrawTitle(&m_dc, &attr, &m_fonts, 8, 10, 2, 390, 19, 19, 2, 1, false);
  EXPECT_TRUE(TitleTexts().empty()) << m_rec.Dump();
  // A right edge short of line 1's end: line 0 only (line 2 lies further right still).
  m_rec.Clear();
  // The edge equals the right side of item 0, which shows that an item ending exactly on the limit
  // is still painted.
  ind->DrawTitle(&m_dc, &attr, &m_fonts, 8, 10, 2, ind->GetTitleRects()[0].right, 20, 19, 2, 1,
                 false);
  const std::vector<std::string> texts = TitleTexts();
  // Needed before front(), which is undefined on an empty vector.
  ASSERT_FALSE(texts.empty());
  EXPECT_EQ("K(9,3)", texts.front());
  EXPECT_EQ(texts.end(), std::find(texts.begin(), texts.end(), "D(9,4)"));
}

TEST_F(KDIndicatorsTest, NoDataAndLowAreas) {
  TAIndicatorRef ind = Make(1002, true);
  auto main = MainSeries(20);
  // Without an own series: the no-data mark (the "0" label) and no lines.
  ind->Draw(SubChart(main.get(), nullptr, CRect(1, 41, 299, 199)));
  EXPECT_TRUE(LineColours().empty());
  bool zero = false;
  for (const win::DrawRecord& r : m_rec.Records()) zero |= r.op == "DrawText" && r.text == "0";
  EXPECT_TRUE(zero) << m_rec.Dump();
  // A plot lower than 30 pixels draws no lines.
  Compute(*ind, KDBars(20));
  // With values and a range in place, only the height can keep the lines away: the plot runs from
  // 41 to 70, which is 29 pixels, one below the limit.
  ind->SetRange(100, 0);
  m_rec.Clear();
  ind->Draw(SubChart(main.get(), main.get(), CRect(1, 41, 299, 70)));
  EXPECT_TRUE(LineColours().empty());
}
