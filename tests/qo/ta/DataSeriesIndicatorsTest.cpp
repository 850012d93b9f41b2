// Data-series indicator classes: made by id, their lines from the bars' value cells (changes,
// filters, repeated dates, running sums over the year), titles, look-backs and the range of
// the pair-difference member.
#include <gtest/gtest.h>

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "qo/ta/DataSeriesIndicators.h"
#include "qo/ta/IndicatorFactory.h"
#include "qo/ta/TAObj.h"
#include "qoStock/StockKey.h"
#include "support/TestStringLibrary.h"
#include "support/UiTest.h"
#include "tests/qo/ta/TATestSupport.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"

namespace dataseries_test {

constexpr double M = TA_NO_VALUE;

// Every text is "T" and its id, so a title names the id it came from.
std::map<UINT, std::string> Texts(std::initializer_list<UINT> ids) {
  std::map<UINT, std::string> out;
  for (UINT id : ids) out[id] = "T" + std::to_string(id);
  return out;
}

struct Cells {
  int32_t date;
  std::vector<double> x;
};

TABars SeriesBars(const std::vector<Cells>& cells) {
  TABars bars;
  for (const Cells& c : cells) bars.push_back(TABar(c.date, 0, 0, 0, 0, 0, 0.0, c.x));
  return bars;
}

std::vector<double> Lines(const CTAIndicator& ind, int row) {
  return {ind.GetRow(row).GetValue(0), ind.GetRow(row).GetValue(1), ind.GetRow(row).GetValue(2)};
}

std::vector<double> Line(const CTAIndicator& ind, int line) {
  std::vector<double> out;
  for (int i = 0; i < ind.GetRowCount(); ++i) out.push_back(ind.GetRow(i).GetValue(line));
  return out;
}

class DataSeriesIndicatorsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(m_strings.Loaded());
  }

  TAIndicatorRef Make(int id, int symbolType = 1, int32_t p1 = 0, const std::string& name = "") {
    return m_obj.CreateIndicator(id, symbolType, p1, 0, 0, 0, name, 0);
  }

  // A main series over the given dates: `view` bars in view after the first visible at `first`.
  void SetMain(const std::vector<int32_t>& dates, int first, int view) {
    std::vector<QOHistData> recs(dates.size());
    for (size_t i = 0; i < dates.size(); ++i) recs[i].nDate = dates[i];
    const int n = static_cast<int>(dates.size());
    ASSERT_TRUE(
        m_obj.AddSeries(&m_key, 0, "", recs.data(), n, TA_KIND_HIST, view, view, first, 0, 0));
  }

  std::string Title(CTAIndicator& ind, int line, int symbolType = 1, bool flag = false) {
    std::string out = "unset";
    ind.GetLineTitle(&out, line, symbolType, 0, flag);
    return out;
  }

  CTestStringLibrary m_strings{
      Texts({44130, 44131, 44132, 44134, 44138, 44141, 41151, 41144, 41145, 41146, 41147, 41153,
             41154, 41155, 44226, 43383, 43384, 62901, 44167})};
  CTAObj m_obj;
  CStockKey m_key{"2330.TW", 1, 0};
};

TEST_F(DataSeriesIndicatorsTest, EveryIdHasItsClassAndForcedParameters) {
  const int ids[] = {1,  2,  3,  4,  5,  6,  7,  8,  9,  12, 13, 27, 28, 29, 30, 36, 37,
                     38, 39, 40, 41, 42, 43, 44, 45, 46, 47, 48, 49, 50, 51, 52, 53};
  for (int id : ids) {
    TAIndicatorRef ind = Make(id, 1, 7);
    ASSERT_NE(nullptr, ind) << id;
    EXPECT_EQ("CTAInd" + std::to_string(id), GetTAIndicatorClassName(id));
    const bool yearly = (id >= 5 && id <= 8) || id == 12;
    EXPECT_EQ(yearly ? 365 : (id <= 2 ? 1 : 7), ind->GetLookback()) << id;
    EXPECT_EQ(id == 36, ind->AllowNegativeScale(nullptr)) << id;
    EXPECT_FALSE(ind->Calc(nullptr, TABars(), 0, 0, 0)) << id;
  }
}

TEST_F(DataSeriesIndicatorsTest, OneBarValuesByMember) {
  const std::vector<double> x = {7, 3, 0.5, 2};
  struct Case {
    int id;
    std::vector<double> cells;
    std::vector<double> want;
  };
  const Case cases[] = {
      {3, x, {0.5, 0, 0}},  {4, x, {2, 0, 0}},      {9, {0.25, 0.75}, {50, 25, 75}},
      {13, x, {7, 0, 0}},   {28, x, {700, 0, 0}},   {29, x, {7, 0, 0}},
      {30, x, {3, 0, 0}},   {36, {-4}, {-4, 0, 0}}, {37, {0}, {M, 0, 0}},
      {38, {5}, {5, 0, 0}}, {41, x, {0.5, 0, 0}},   {43, {1, 1, 0}, {M, 0, 0}},
      {45, x, {7, 3, 4}},   {48, x, {3, 7, 0}},     {51, x, {7, 3, 0.5}},
      {53, x, {0.5, 7, 3}},
  };
  for (const Case& c : cases) {
    TAIndicatorRef ind = Make(c.id);
    const TABars bars = SeriesBars({{20260105, c.cells}});
    ASSERT_TRUE(Full(*ind, bars)) << c.id;
    EXPECT_EQ(c.want, Lines(*ind, 0)) << c.id;
    EXPECT_EQ(20260105, ind->GetRow(0).GetDate()) << c.id;
  }
  // Without a date every computed line is missing; 52 also takes the smallest date for none.
  TAIndicatorRef ind52 = Make(52);
  ASSERT_TRUE(Full(*ind52, SeriesBars({{TA_NO_INT, x}, {20260106, x}})));
  EXPECT_EQ((std::vector<double>{M, M, M}), Lines(*ind52, 0));
  EXPECT_EQ((std::vector<double>{7, 3, 0.5}), Lines(*ind52, 1));
  TAIndicatorRef ind51 = Make(51);
  ASSERT_TRUE(Full(*ind51, SeriesBars({{TA_NO_INT, x}})));
  EXPECT_EQ((std::vector<double>{7, 3, 0.5}), Lines(*ind51, 0));
  // 27's difference starts at 0 on the first row.
  TAIndicatorRef ind27 = Make(27);
  ASSERT_TRUE(Full(*ind27, SeriesBars({{20260105, {9, 2}}, {20260106, {9, 2}}, {0, {9, 2}}})));
  EXPECT_EQ((std::vector<double>{0, 7, M}), Line(*ind27, 2));
}

TEST_F(DataSeriesIndicatorsTest, ChangeLineSkipsTheFirstDatedRowAndGaps) {
  TAIndicatorRef ind = Make(1, 1, 5);
  EXPECT_EQ(1, ind->GetParam(0));
  ASSERT_TRUE(Full(
      *ind,
      SeriesBars(
          {{0, {1}}, {0, {2}}, {20260107, {10}}, {20260108, {13}}, {0, {0}}, {20260112, {11}}})));
  EXPECT_EQ((std::vector<double>{M, M, 10, 13, M, 11}), Line(*ind, 0));
  EXPECT_EQ((std::vector<double>{M, M, M, 3, M, M}), Line(*ind, 1));
  TAIndicatorRef second = Make(2);
  ASSERT_TRUE(Full(*second, SeriesBars({{20260105, {0, 4}}, {20260106, {0, 6}}})));
  EXPECT_EQ((std::vector<double>{M, 2}), Line(*second, 1));
}

TEST_F(DataSeriesIndicatorsTest, RepeatedDatesShowOnce) {
  for (int id : {44, 47}) {
    TAIndicatorRef ind = Make(id);
    ASSERT_TRUE(Full(*ind, SeriesBars({{20260105, {4}}, {20260105, {4}}, {20260106, {5}}})));
    EXPECT_EQ((std::vector<double>{4, M, 5}), Line(*ind, 0)) << id;
  }
}

TEST_F(DataSeriesIndicatorsTest, RunningSumFromTheYearStartWithinTheLoadedBars) {
  const std::vector<int32_t> dates = {20251230, 20251231, 20260102, 20260105, 20260106, 20260107};
  std::vector<Cells> cells;
  for (size_t i = 0; i < dates.size(); ++i) cells.push_back({dates[i], {1.0 + i, 100.0 + i, 0, 9}});
  const TABars bars = SeriesBars(cells);
  TAIndicatorRef sum = Make(5, 2);
  // Without a main series there is nothing to anchor the year to.
  EXPECT_FALSE(Full(*sum, bars));

  // Five loaded bars, the first visible in 2026: the sum starts on 2 January, stops at the fifth.
  SetMain(dates, 3, 2);
  ASSERT_EQ(5, m_obj.GetMainData()->GetCount());
  ASSERT_TRUE(Full(*sum, bars));
  EXPECT_EQ((std::vector<double>{M, M, 3, 7, 12, M}), Line(*sum, 0));
  EXPECT_EQ((std::vector<double>{M, M, 3, 4, 5, M}), Line(*sum, 1));
  EXPECT_EQ(365, sum->GetLookback());

  // A bar without a date inside the window: its row stays missing and the sum goes on from the
  // row before it.
  std::vector<Cells> gap = cells;
  gap[3].date = 0;
  TAIndicatorRef gapSum = Make(5, 2);
  ASSERT_TRUE(Full(*gapSum, SeriesBars(gap)));
  EXPECT_EQ((std::vector<double>{M, M, 3, M, 8, M}), Line(*gapSum, 0));

  // Another symbol type shows the second cell as delivered.
  TAIndicatorRef plain = Make(6, 1);
  ASSERT_TRUE(Full(*plain, bars));
  EXPECT_EQ((std::vector<double>{100, 101, 102, 103, 104, 105}), Line(*plain, 0));
  EXPECT_EQ((std::vector<double>{1, 2, 3, 4, 5, 6}), Line(*plain, 1));

  // 12 shows cells 3 and 0 over the same window.
  TAIndicatorRef window = Make(12, 1);
  ASSERT_TRUE(Full(*window, bars));
  EXPECT_EQ((std::vector<double>{M, M, 9, 9, 9, M}), Line(*window, 0));
  EXPECT_EQ((std::vector<double>{M, M, 3, 4, 5, M}), Line(*window, 1));
}

TEST_F(DataSeriesIndicatorsTest, TitlesByMember) {
  TAIndicatorRef ind48 = Make(48), ind3 = Make(3), ind9 = Make(9), ind5 = Make(5);
  EXPECT_EQ("T43384", Title(*ind48, 1));
  EXPECT_EQ("", Title(*ind48, 2));
  EXPECT_EQ("T44132", Title(*ind3, 2));
  EXPECT_EQ("T41146", Title(*ind9, 2));
  EXPECT_EQ("T44134T41155", Title(*ind5, 0, 2));
  EXPECT_EQ("T41153", Title(*ind5, 0, 1, true));
  EXPECT_EQ("T41154", Title(*ind5, 1));
  EXPECT_EQ("", Title(*ind5, 2));

  // 37 names the symbol before the comma, its code behind its name (the model without a hub:
  // the code itself).
  TAIndicatorRef ind37 = Make(37, 1, 0, "TSE.TW,1");
  EXPECT_EQ("TSE.TW", Title(*ind37, 0));
  CTestTAServices services;
  services.m_names["TSE.TW"] = "Index";
  m_obj.SetServices(&services);
  EXPECT_EQ("Index(TSE.TW)", Title(*ind37, 0));
  EXPECT_EQ("Index(TSE.TW)", Title(*ind37, 1)) << "one title for every line";
  m_obj.SetServices(nullptr);
  // 38: the compact title with the flag; an info item the data service does not list: empty.
  TAIndicatorRef ind38 = Make(38, 1, 0, "X01");
  EXPECT_EQ("T62901", Title(*ind38, 0, 1, true));
  CStockKey::SetInfoRecords(8, {{"A", "", "X01", "Cement"}});
  EXPECT_EQ("ACement", Title(*ind38, 0));
  CStockKey::SetInfoRecords(8, {});
  EXPECT_EQ("", Title(*ind38, 0));

  std::vector<std::string> group;
  EXPECT_EQ(0, ind48->AppendTitleItems(nullptr));
  EXPECT_EQ(1, ind48->AppendTitleItems(&group));
  EXPECT_EQ((std::vector<std::string>{"T44226", "", std::to_string(ind48->GetColor(21)), ""}),
            group);
}

TEST_F(DataSeriesIndicatorsTest, PairDifferenceRangeReachesBelowZeroByTheSecondLine) {
  TAIndicatorRef ind = Make(45);
  ASSERT_TRUE(Full(*ind, SeriesBars({{20260105, {7, 3}}, {20260106, {2, 9}}, {0, {0, 0}}})));
  double max = -1e9, min = 1e9;
  ind->ExtendLineRange(0, 2, 1, &max, &min);
  EXPECT_EQ(9.0, max);
  EXPECT_EQ(-9.0, min);
  max = -1e9, min = 1e9;
  ind->ExtendLineRange(0, 2, 0, &max, &min);
  EXPECT_EQ(7.0, max);
  EXPECT_EQ(2.0, min);
}

// The pair difference draws its difference bars on the lines' own range, not on a symmetric
// range of their own as draw kind 14 does.
TEST_F(DataSeriesIndicatorsTest, PairDifferenceBarsShareTheLinesRange) {
  CSlotColors colors;
  m_obj.SetColorTable(&colors);
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 200, 120));
  auto main = MainSeries(4);
  TAIndicatorRef ind = Make(45);
  ASSERT_TRUE(Full(*ind, SeriesBars({{20260105, {50, 20}},
                                     {20260106, {10, 60}},
                                     {20260107, {40, 0}},
                                     {20260108, {20, 10}}})));
  ind->SetRange(100, -100);
  TADrawContext ctx;
  ctx.pDC = &dc;
  ctx.pMain = ctx.pOwn = main.get();
  ctx.area = CRect(0, 0, 100, 102);
  ctx.plot = CRect(0, 0, 100, 101);
  ctx.label = CRect(100, 0, 140, 102);
  ctx.clip = ctx.area;
  ctx.lastRow = 3;
  ctx.barWidth = 6;
  ctx.pModel = &m_obj;
  ind->Draw(ctx);
  // Bars at x = 12, 37, 62, 87; y(v) = 100 * (100 - v) / 200, the zero line at 50.
  std::vector<CRect> up = Fills(rec, Slot(28)), down = Fills(rec, Slot(29));
  EXPECT_EQ(
      (std::vector<CRect>{CRect(9, 35, 15, 50), CRect(59, 30, 65, 50), CRect(84, 45, 90, 50)}), up)
      << rec.Dump();
  EXPECT_EQ((std::vector<CRect>{CRect(34, 51, 40, 76)}), down);
  EXPECT_EQ((std::vector<std::vector<int>>{{12, 25, 37, 45}, {37, 45, 62, 30}, {62, 30, 87, 40}}),
            Segments(rec, Slot(221)));
  EXPECT_EQ((std::vector<std::vector<int>>{{12, 40, 37, 20}, {37, 20, 62, 50}, {62, 50, 87, 45}}),
            Segments(rec, Slot(222)));
}

}  // namespace dataseries_test
