// The chart period codes: every code the period walk knows has a name and is valid; the kind
// predicates split them as the charts read them.

#include <gtest/gtest.h>

#include "qoUtil/FrequencyUtility.h"

namespace {

TEST(FrequencyUtilityTest, NamesAndKinds) {
  for (int c = 1; c <= 22; ++c) {
    EXPECT_TRUE(CFrequencyUtility::IsValid(c)) << c;
    EXPECT_FALSE(CFrequencyUtility::GetKChartString(c).empty()) << c;
    EXPECT_FALSE(CFrequencyUtility::GetDlgString(c).empty()) << c;
  }
  for (int c : {0, 23, 30, -1}) {
    EXPECT_FALSE(CFrequencyUtility::IsValid(c)) << c;
    EXPECT_TRUE(CFrequencyUtility::GetKChartString(c).empty()) << c;
    EXPECT_TRUE(CFrequencyUtility::GetDlgString(c).empty()) << c;
  }
  struct Case {
    int code;
    const char* chart;
    const char* dialog;
  } cases[] = {
      {1, "分時", "分時"},       {3, "5分", "5 分鐘"}, {17, "2分", "2 分鐘"},
      {22, "120分", "120 分鐘"}, {8, "日線", "日線"},  {11, "還原日線", "還原日線"},
      {16, "年線", "年線"},      {29, "年線", "年線"},
  };
  for (const Case& c : cases) {
    EXPECT_EQ(CFrequencyUtility::GetKChartString(c.code), c.chart) << c.code;
    EXPECT_EQ(CFrequencyUtility::GetDlgString(c.code), c.dialog) << c.code;
  }
  EXPECT_TRUE(CFrequencyUtility::IsYear(16));
  EXPECT_TRUE(CFrequencyUtility::IsYear(29));
  EXPECT_FALSE(CFrequencyUtility::IsYear(15));
}

}  // namespace
