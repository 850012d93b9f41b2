// Trade and quote flow indicator classes: each id's formula through its class, the first row
// and gap rules of the change lines, titles and draw kinds.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "qo/ta/FlowIndicators.h"
#include "qo/ta/IndicatorFactory.h"
#include "qo/ta/TAObj.h"
#include "support/TestStringLibrary.h"
#include "support/UiTest.h"
#include "tests/qo/ta/TATestSupport.h"

namespace flow_test {

constexpr double M = TA_NO_VALUE;

class FlowIndicatorsTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_TRUE(m_strings.Loaded());
  }
  TAIndicatorRef Make(int id) { return m_obj.CreateIndicator(id, 1, 3, 0, 0, 0, "", 0); }
  std::vector<double> Lines(const CTAIndicator& ind, int row) {
    return {ind.GetRow(row).GetValue(0), ind.GetRow(row).GetValue(1), ind.GetRow(row).GetValue(2)};
  }

  CTestStringLibrary m_strings{{{44144, "Ratio"}, {44146, "Open"}, {41152, "Diff"}}};
  CTAObj m_obj;
};

TEST_F(FlowIndicatorsTest, EachIdComputesItsPairOnEveryDatedRow) {
  const TABars bars = {TABar(20260105, 0, 0, 0, 0, 0, 0.0, {300, 500}),
                       TABar(20260106, 0, 0, 0, 0, 0, 0.0, {300, 500}),
                       TABar(0, 0, 0, 0, 0, 0, 0.0, {300, 500})};
  struct Case {
    int id;
    int drawKind;
    std::vector<double> first, second;
  };
  const Case cases[] = {
      {14, 14, {300, 500, 200}, {300, 500, 200}},   {15, 1, {62.5, M, M}, {62.5, M, M}},
      {16, 14, {300, 500, 200}, {300, 500, 200}},   {17, 15, {300, 0, M}, {300, 0, M}},
      {18, 15, {500, 0, M}, {500, 0, M}},           {19, 14, {300, 500, -200}, {300, 500, -200}},
      {20, 14, {300, 500, -200}, {300, 500, -200}}, {21, 1, {300, M, M}, {300, M, M}},
  };
  for (const Case& c : cases) {
    TAIndicatorRef ind = Make(c.id);
    ASSERT_NE(nullptr, ind) << c.id;
    EXPECT_EQ(c.drawKind, ind->GetDrawKind()) << c.id;
    EXPECT_EQ(3, ind->GetLookback()) << c.id;  // nothing forced
    ASSERT_TRUE(Full(*ind, bars)) << c.id;
    EXPECT_EQ(c.first, Lines(*ind, 0)) << c.id;
    EXPECT_EQ(c.second, Lines(*ind, 1)) << c.id;
    EXPECT_EQ((std::vector<double>{M, M, M}), Lines(*ind, 2)) << c.id;
    EXPECT_FALSE(ind->Calc(nullptr, TABars(), 0, 0, 0)) << c.id;
  }
}

TEST_F(FlowIndicatorsTest, RatioAndChangeEdges) {
  TAIndicatorRef ratio = Make(15);
  ASSERT_TRUE(Full(*ratio, {TABar(20260105, 0, 0, 0, 0, 0, 0.0, {300, 100}),
                            TABar(20260106, 0, 0, 0, 0, 0, 0.0, {300, 0}),
                            TABar(20260107, 0, 0, 0, 0, 0, 0.0, {0, 0})}));
  EXPECT_EQ(25.0, ratio->GetRow(0).GetValue(0));
  EXPECT_EQ(0.0, ratio->GetRow(1).GetValue(0));
  EXPECT_EQ(M, ratio->GetRow(2).GetValue(0));

  TAIndicatorRef change = Make(17);
  ASSERT_TRUE(
      Full(*change,
           {TABar(20260105, 0, 0, 0, 0, 0, 0.0, {4}), TABar(0, 0, 0, 0, 0, 0, 0.0, {}),
            TABar(20260107, 0, 0, 0, 0, 0, 0.0, {6}), TABar(20260108, 0, 0, 0, 0, 0, 0.0, {5})}));
  EXPECT_EQ((std::vector<double>{4, 0, M}), Lines(*change, 0));
  EXPECT_EQ((std::vector<double>{6, M, M}), Lines(*change, 2));
  EXPECT_EQ((std::vector<double>{5, -1, M}), Lines(*change, 3));
}

TEST_F(FlowIndicatorsTest, Titles) {
  TAIndicatorRef ratio = Make(15), open = Make(17);
  std::string t;
  EXPECT_EQ("Ratio", *ratio->GetLineTitle(&t, 2, 1, 0, false));
  EXPECT_EQ("Diff", *open->GetLineTitle(&t, 1, 1, 0, false));
  EXPECT_EQ("", *open->GetLineTitle(&t, 2, 1, 0, false));
  std::vector<std::string> group;
  EXPECT_EQ(1, open->AppendTitleItems(&group));
  EXPECT_EQ("Open", group[0]);
}

}  // namespace flow_test
