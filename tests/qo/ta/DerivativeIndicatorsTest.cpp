// Derivative-data and option value indicator classes: open interest and its change, the basis
// and its negation, the analytics and the two-value series, their prefixed titles, the cursor
// rule of the two-value series and the option value lines.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qo/ta/DerivativeIndicators.h"
#include "qo/ta/IndicatorFactory.h"
#include "qo/ta/OptionValueIndicators.h"
#include "qo/ta/TAObj.h"
#include "qoStock/StockKey.h"
#include "support/TestStringLibrary.h"
#include "support/UiTest.h"
#include "tests/qo/ta/TATestSupport.h"

namespace derivative_test {

constexpr double M = TA_NO_VALUE;

TABars OneValue(const std::vector<double>& values) {
  TABars bars;
  int32_t d = 20260105;
  for (double v : values)
    bars.push_back(v == M ? TABar(0, 0, 0, 0, 0, 0, 0.0, {0})
                          : TABar(d++, 0, 0, 0, 0, 0, 0.0, {v}));
  return bars;
}

class DerivativeIndicatorsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(m_strings.Loaded());
  }
  TAIndicatorRef Make(int id, int32_t p1 = 0, int32_t p2 = 0) {
    return m_obj.CreateIndicator(id, 3, p1, p2, 0, 0, "", 0);
  }
  std::vector<double> Line(const CTAIndicator& ind, int line) {
    std::vector<double> out;
    for (int i = 0; i < ind.GetRowCount(); ++i) out.push_back(ind.GetRow(i).GetValue(line));
    return out;
  }

  CTestStringLibrary m_strings{{{64608, "F"},
                                {64609, "O"},
                                {44160, "OI"},
                                {41166, "Chg"},
                                {44174, "Theta"},
                                {44407, "Delta"},
                                {41169, "--"}}};
  CTAObj m_obj;
};

TEST_F(DerivativeIndicatorsTest, OpenInterestChange) {
  TAIndicatorRef oi = Make(31);
  ASSERT_TRUE(Full(*oi, OneValue({1000, 1200, 1150, M, 1100})));
  EXPECT_EQ((std::vector<double>{1000, 1200, 1150, M, 1100}), Line(*oi, 0));
  // The first row's change is the level; after a row without a value it is 0.
  EXPECT_EQ((std::vector<double>{1000, 200, -50, M, 0}), Line(*oi, 1));
  EXPECT_EQ((std::vector<double>{0, 0, 0, 0, 0}), Line(*oi, 2));
  EXPECT_EQ(15, oi->GetDrawKind());
}

TEST_F(DerivativeIndicatorsTest, SingleValuesPairsAndForcedParameters) {
  TAIndicatorRef basis = Make(32), neg = Make(214), theta = Make(205, 0, 3), pair = Make(215);
  const TABars bars = OneValue({12.5, M});
  ASSERT_TRUE(Full(*basis, bars));
  ASSERT_TRUE(Full(*neg, bars));
  ASSERT_TRUE(Full(*theta, bars));
  EXPECT_EQ((std::vector<double>{12.5, M}), Line(*basis, 0));
  EXPECT_EQ((std::vector<double>{-12.5, M}), Line(*neg, 0));
  EXPECT_EQ((std::vector<double>{M, M}), Line(*neg, 1));
  EXPECT_EQ((std::vector<double>{12.5, M}), Line(*theta, 0));
  EXPECT_EQ((std::vector<double>{0, 0}), Line(*theta, 1));
  EXPECT_EQ(3, theta->GetLookback());
  EXPECT_EQ(1, pair->GetLookback());
  EXPECT_EQ(0, basis->GetLookback());

  ASSERT_TRUE(Full(
      *pair, {TABar(20260105, 0, 0, 0, 0, 0, 0.0, {3, 5}), TABar(0, 0, 0, 0, 0, 0, 0.0, {3, 5})}));
  EXPECT_EQ((std::vector<double>{3, M}), Line(*pair, 0));
  EXPECT_EQ((std::vector<double>{5, M}), Line(*pair, 1));
  EXPECT_EQ((std::vector<double>{-2, M}), Line(*pair, 2));
  EXPECT_EQ(13, pair->GetDrawKind());
  // A dated record that lacks one of its values shows the other but no difference.
  ASSERT_TRUE(Full(*pair, {TABar(20260105, 0, 0, 0, 0, 0, 0.0, {M, 5}),
                           TABar(20260106, 0, 0, 0, 0, 0, 0.0, {3, M})}));
  EXPECT_EQ((std::vector<double>{M, 3}), Line(*pair, 0));
  EXPECT_EQ((std::vector<double>{5, M}), Line(*pair, 1));
  EXPECT_EQ((std::vector<double>{M, M}), Line(*pair, 2));
  for (int id : {31, 32, 33, 201, 213, 214, 215, 218})
    EXPECT_FALSE(Make(id)->Calc(nullptr, TABars(), 0, 0, 0)) << id;
}

TEST_F(DerivativeIndicatorsTest, PrefixedTitles) {
  TAIndicatorRef oi = Make(31), theta = Make(205);
  std::string t;
  EXPECT_EQ("(F)Chg", *oi->GetLineTitle(&t, 1, 1, 0, false));
  EXPECT_EQ("(F)", *oi->GetLineTitle(&t, 2, 1, 0, false));
  EXPECT_EQ("(F)Theta", *theta->GetLineTitle(&t, 2, 1, 0, false));
  std::vector<std::string> group;
  EXPECT_EQ(0, oi->AppendTitleItems(nullptr));
  EXPECT_EQ(1, oi->AppendTitleItems(&group));
  EXPECT_EQ((std::vector<std::string>{"(F)OI", "", std::to_string(oi->GetColor(21)), ""}), group);
}

TEST_F(DerivativeIndicatorsTest, PairCursorTextsLeaveOutOneKindOfSymbol) {
  TAIndicatorRef pair = Make(216);
  ASSERT_TRUE(Full(*pair, {TABar(20260105, 0, 0, 0, 0, 0, 0.0, {3, 5})}));
  CStockKey other("TXO.TF", 2, 0), excluded("TXF.TF", 2, 0);
  other.SetSymbolType(6);
  other.SetSubType(2);
  excluded.SetSymbolType(6);
  excluded.SetSubType(1);
  std::vector<std::string> texts;
  EXPECT_EQ(0, pair->GetInstantTexts(&excluded, 0, 0, 8, &texts, false));
  EXPECT_TRUE(texts.empty());
  EXPECT_GT(pair->GetInstantTexts(&other, 0, 0, 8, &texts, false), 0);
  EXPECT_FALSE(texts.empty());
}

TEST_F(DerivativeIndicatorsTest, OptionValueLines) {
  for (int id = 3501; id <= 3513; ++id) {
    TAIndicatorRef ind = Make(id, 0, 0);
    ASSERT_NE(nullptr, ind) << id;
    EXPECT_EQ(1, ind->GetLookback()) << id;
    EXPECT_EQ(1, ind->GetDrawKind()) << id;
    EXPECT_FALSE(ind->Calc(nullptr, TABars(), 0, 0, 0)) << id;
  }
  TAIndicatorRef delta = Make(3507, 0, 4);
  EXPECT_EQ(4, delta->GetLookback());
  TABars bars = OneValue({0.5, 0.25});
  bars[1].date = 0;  // the second record is absent
  ASSERT_TRUE(Full(*delta, bars));
  EXPECT_EQ(0, delta->GetRow(1).GetDate());
  EXPECT_EQ(0, delta->GetRow(1).GetTime());
  EXPECT_EQ((std::vector<double>{0.5, M}), Line(*delta, 0));
  EXPECT_EQ((std::vector<double>{0, 0}), Line(*delta, 1));
  std::string t;
  EXPECT_EQ("(O)Delta", *delta->GetLineTitle(&t, 2, 1, 0, false));
  std::vector<std::string> group;
  EXPECT_EQ(1, delta->AppendTitleItems(&group));
  EXPECT_EQ((std::vector<std::string>{"(O)Delta", "", std::to_string(delta->GetColor(21)), ""}),
            group);
}

}  // namespace derivative_test
