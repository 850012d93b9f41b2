#include "qo/chart/KChartModeData.h"

#include <gtest/gtest.h>

#include <memory>

#include "support/AttrElement.h"
#include "win/RuntimeClass.h"

namespace {

// Until the chart windows bring their saved form, a page's K-line settings come back as read.
TEST(KChartModeDataTest, PageAttributesComeBackUnchanged) {
  std::unique_ptr<CObject> object(CRuntimeClass::CreateObject("CKChartModeData"));
  auto* data = dynamic_cast<CKChartModeData*>(object.get());
  ASSERT_NE(data, nullptr);
  EXPECT_EQ(data->GetModeId(), 10);
  EXPECT_TRUE(data->IsKindOf(RUNTIME_CLASS(CKeptModeData)));

  const std::string attrs = " Freq=\"8\" MainSet=\"1,5,10\" ShowGrid=\"0\" Other=\"a&amp;b\"";
  CElement in("<Mode" + attrs + "/>");
  ASSERT_TRUE(data->LoadAttrs(in.set.get(), 0));
  CElement out("<Mode/>", TRUE);
  ASSERT_TRUE(data->SaveAttrs(out.set.get(), 0));
  EXPECT_EQ(out.Xml(), "<Mode" + attrs + "/>");

  CKChartModeData copy;
  copy.CopyFrom(*data);
  CElement again("<Mode/>", TRUE);
  ASSERT_TRUE(copy.SaveAttrs(again.set.get(), 0));
  EXPECT_EQ(again.Xml(), out.Xml());
}

TEST(KChartModeDataTest, ChartTypeFiveNeedsAShownSubChart) {
  CKChartModeData mode;
  mode.SetChartType(8, 5);
  EXPECT_EQ(mode.GetChartType(8), 1);
  mode.EnsureFrequency(8);
  EXPECT_EQ(mode.GetChartType(8), 1);
  mode.GetSubSetting(8, 3)->SetShown(true);
  EXPECT_EQ(mode.GetChartType(8), 5);
  EXPECT_EQ(mode.GetSubSetting(8, 6), nullptr);
  EXPECT_EQ(mode.GetSubSetting(9, 0), nullptr);
  EXPECT_EQ(mode.GetSubSetting(8, 0)->GetIndicatorId(2), -1);
  EXPECT_EQ(mode.GetMainSetting(8)->GetMAPeriod(6), -1);
}

}  // namespace
