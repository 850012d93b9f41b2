// A sub-chart of a data series, end to end: the chart window loads the series of the
// indicator's data type from the simulated market through the symbol key and the engine, lines
// it up with the price bars and computes the indicator on it.
#include "qo/chart/TAChartWnd.h"
#include "tests/qo/chart/ChartWndFixture.h"

#include <gtest/gtest.h>

#include <cstring>
#include <string>
#include <vector>

#include "qo/chart/KChartModeData.h"
#include "qo/chart/KChartPaneWnd.h"
#include "qo/document/ColorScheme.h"
#include "qo/ta/TAObj.h"
#include "qoStock/HistData.h"
#include "qoStock/StockKey.h"

namespace chart_series_test {

// The chart with the frame's colour table given by the test.
class CSeriesChart : public CTAChartWnd {
 public:
  CColorScheme* GetFrameColorTable() override { return colors; }
  CColorScheme* colors = nullptr;
};

class TAChartDataSeriesTest : public ChartWndFixture<CRecordKPane, CSeriesChart> {
 protected:
  // The chart of the symbol with one sub-chart of the indicator.
  void ChartWithSubChart(const std::string& symbol, int id) {
    ASSERT_NO_FATAL_FAILURE(MakePaneAndChart(symbol, 8, 806, 300, false));
    m_chart->InitChart();
    CKChartModeData stored;
    stored = *Data();
    CKChartSubSetting* sub = stored.GetSubSetting(8, 0);
    ASSERT_NE(sub, nullptr);
    sub->SetIndicatorId(0, id);
    sub->SetIndicatorId(1, id);
    sub->SetShown(true);
    m_chart->ApplyModeData(Data(), &stored, 0);
  }
  CTAObj* Model() const { return m_chart->GetTAObj(); }
};

TEST_F(TAChartDataSeriesTest, OpenInterestOfAFutureReachesItsSubChart) {
  ASSERT_NO_FATAL_FAILURE(StartEngine());
  ASSERT_NO_FATAL_FAILURE(ChartWithSubChart("FITX00.TF", 31));
  ASSERT_EQ(Model()->GetSubIndicators().size(), 1u);
  const TAIndicatorRef ind = Model()->GetSubIndicators()[0];
  ASSERT_TRUE(ind);
  TADataSeriesRef series = Model()->GetFitHistData(CTAObj::GetDataTypeForIndicator(31), "");
  ASSERT_TRUE(series);
  TADataSeriesRef main = Model()->GetMainData();
  ASSERT_TRUE(main);

  // The key's newest records of the series, as the engine gives them.
  CStockKey* key = m_pane->GetStockKey();
  ASSERT_NE(key, nullptr);
  int kind = 0;
  ASSERT_TRUE(key->IsTADataTypeSupported(22, 8, &kind));
  EXPECT_EQ(kind, 1);
  std::vector<unsigned char> recs;
  const int n = key->GetNewTAData(22, 8, "", -1, 2, recs, &kind, 1);
  ASSERT_EQ(n, 2);
  TAData1 newest, before;
  std::memcpy(&before, recs.data(), sizeof before);
  std::memcpy(&newest, recs.data() + sizeof before, sizeof newest);

  // The bar of the newest record's day holds it and its change from the one before. (The bar
  // after it is the day the feed shows, whose values the series takes from the key's instant
  // values.)
  int last = main->GetEnd() - 1;
  while (last > 0 && main->GetHist()[last].nDate != newest.nDate) --last;
  ASSERT_GT(last, 0);
  ASSERT_LT(last, ind->GetRowCount());
  EXPECT_EQ(main->GetHist()[last].nDate, newest.nDate);
  EXPECT_EQ(ind->GetRow(last).GetDate(), newest.nDate);
  EXPECT_EQ(ind->GetRow(last).GetValue(0), newest.dValue[0]);
  EXPECT_EQ(ind->GetRow(last).GetValue(1), newest.dValue[0] - before.dValue[0]);
  EXPECT_GT(newest.dValue[0], 0.0);
}

TEST_F(TAChartDataSeriesTest, AStockHasNoDerivativeSeries) {
  ASSERT_NO_FATAL_FAILURE(StartEngine());
  ASSERT_NO_FATAL_FAILURE(ChartWithSubChart(kSymbol, 31));
  CStockKey* key = m_pane->GetStockKey();
  ASSERT_NE(key, nullptr);
  int kind = -1;
  EXPECT_FALSE(key->IsTADataTypeSupported(22, 8, &kind));
  EXPECT_EQ(kind, 0);
  EXPECT_FALSE(Model()->GetFitHistData(22, ""));
  // The flow series of the same stock is there.
  EXPECT_TRUE(key->IsTADataTypeSupported(11, 8, &kind));
  EXPECT_EQ(kind, 2);
}

}  // namespace chart_series_test
