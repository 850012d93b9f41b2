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
  // The sixth sub-chart alone does not make a chart of sub-charts only.
  mode.GetSubSetting(8, 5)->SetShown(true);
  EXPECT_EQ(mode.GetChartType(8), 1);
  mode.GetSubSetting(8, 3)->SetShown(true);
  EXPECT_EQ(mode.GetChartType(8), 5);
  EXPECT_EQ(mode.GetSubSetting(8, 6), nullptr);
  EXPECT_EQ(mode.GetSubSetting(9, 0), nullptr);
  EXPECT_EQ(mode.GetSubSetting(8, 0)->GetIndicatorId(2), -1);
  EXPECT_EQ(mode.GetMainSetting(8)->GetMAPeriod(6), -1);
}

TEST(KChartModeDataTest, CopiesCarryListRotationInspectColumnAndCompareSymbol) {
  CKChartModeData from;
  from.EnsureFrequency(1);
  from.EnsureFrequency(8);
  CListID list(LIST_TYPE_USER, "ID_2");
  from.SetListID(&list);
  from.SetLockSymbol(TRUE);
  from.SetSymbolRotate(true);
  from.SetSymbolCycleTime(9);
  from.SetFixedShowInspectWnd(true);
  from.SetInspWndWidth(120);
  std::string compare;
  EXPECT_FALSE(from.GetCompareSymbol(compare)) << "empty until set";
  EXPECT_TRUE(from.SetCompareSymbolForAllFreqs("TSE.TW"));

  CKChartModeData to;
  EXPECT_EQ(to.GetSymbolCycleTime(), 5);
  EXPECT_EQ(to.GetInspWndWidth(), 165);
  to = from;
  EXPECT_EQ(to.GetListID(FALSE)->GetID(), "ID_2");
  EXPECT_TRUE(to.GetLockSymbol());
  EXPECT_TRUE(to.GetSymbolRotate());
  EXPECT_EQ(to.GetSymbolCycleTime(), 9);
  EXPECT_TRUE(to.GetFixedShowInspectWnd());
  EXPECT_EQ(to.GetInspWndWidth(), 120);
  ASSERT_TRUE(to.GetCompareSymbol(compare));
  EXPECT_EQ(compare, "TSE.TW");
  // Without settings for frequency 1 there is no compare symbol.
  CKChartModeData none;
  none.EnsureFrequency(8);
  none.SetCompareSymbolForAllFreqs("TSE.TW");
  EXPECT_FALSE(none.GetCompareSymbol(compare));
}

}  // namespace
