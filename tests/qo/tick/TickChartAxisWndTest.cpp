// The intraday chart's axis, layout and scale members: they feed the window's state and the
// pane's key and settings to the rules.
#include <gtest/gtest.h>

#include <memory>

#include "TickTestPane.h"
#include "feed/Fields.h"
#include "qo/base/FontRef.h"
#include "qo/tick/TickChartWnd.h"

namespace {

using tick_test::TickWindowTest;

// Opens the window's state to the test.
class CTestChart : public CTickChartWnd {
 public:
  using CTickChartWnd::m_bIndicatorShown;
  using CTickChartWnd::m_nIndicatorLabelWidth;
  using CTickChartWnd::m_nPriceGrid;
  using CTickChartWnd::m_nPriceLabelWidth;
  using CTickChartWnd::m_nPriceMax;
  using CTickChartWnd::m_nPriceMin;
  using CTickChartWnd::m_nSessionCount;
  using CTickChartWnd::m_nVolumeLabelWidth;
  using CTickChartWnd::m_nVolumeMode;
  using CTickChartWnd::m_nVolumeOverlayTop;
  using CTickChartWnd::m_sessionEnds;
  using CTickChartWnd::m_sessionStarts;
  // A window with a reference of its own (INT_MIN: the base's).
  int GetRefPrice(CStockKey* pKey, BOOL* pFound) override {
    if (m_nOwnRef == INT_MIN) return CTickChartWnd::GetRefPrice(pKey, pFound);
    if (pFound) *pFound = TRUE;
    return m_nOwnRef;
  }
  int m_nOwnRef = INT_MIN;
};

class TickChartAxisWndTest : public TickWindowTest {
 protected:
  void SetUp() override {
    TickWindowTest::SetUp();
    CStockKey& key = *m_pane.m_pKey;
    key.SetField(6, 10000);
    key.SetField(10, 11000);
    key.SetField(11, 9000);
    // Minute records (time, close, high, low) of the morning.
    key.SetTickList(50, {47, 48, 512, 513},
                    {32460, 10000, 10050, 9980, 32520, 10100, 10150, 10000});
    m_chart.SetParentPane(&m_pane);
    ASSERT_TRUE(m_chart.CreateChild(&m_pane, 0));
    m_chart.MoveWindow(0, 0, 400, 300);
    // 09:00-12:00 and 13:30-15:00.
    m_chart.m_sessionStarts = {32400, 48600};
    m_chart.m_sessionEnds = {43200, 54000};
    m_chart.m_nSessionCount = 2;
  }
  void TearDown() override {
    if (m_chart.GetSafeHwnd()) m_chart.DestroyWindow();
    TickWindowTest::TearDown();
  }
  CTestChart m_chart;
};

TEST_F(TickChartAxisWndTest, LayoutFollowsTheClientAreaAndTheFonts) {
  CFontRef* digits = nullptr;
  ASSERT_TRUE(m_chart.GetChartFont(&digits, FALSE));
  CSize time;
  digits->GetTextExtent(time, nullptr, "00:00");
  // No volume, no indicator, the label widths of the window.
  m_chart.m_nVolumeMode = 0;
  m_chart.m_bIndicatorShown = FALSE;
  TickLayoutInput in;
  in.textHeight = time.cy;
  in.timeTextWidth = time.cx;
  in.priceLabelWidth = m_chart.m_nPriceLabelWidth;
  in.volumeLabelWidth = m_chart.m_nVolumeLabelWidth;
  in.indicatorLabelWidth = m_chart.m_nIndicatorLabelWidth;
  in.volumeOverlayTop = m_chart.m_nVolumeOverlayTop;
  TickLayout expect;
  ASSERT_TRUE(LayoutTickChart(CRect(0, 0, 400, 300), in, &expect));

  CRect chart, price, volume;
  ASSERT_TRUE(m_chart.GetChartRect(nullptr, &chart));
  EXPECT_EQ(chart, expect.chart);
  ASSERT_TRUE(m_chart.GetPriceAreaRect(nullptr, &price));
  EXPECT_EQ(price, expect.price);
  EXPECT_FALSE(m_chart.GetVolumeAreaRect(nullptr, &volume));  // no volume in this layout

  // "ShowCDP" keeps a strip at the right for the reference levels.
  m_pane.m_settings.SetShowCDP(1);
  TickLayout withCdp;
  ASSERT_TRUE(m_chart.CalcLayout(nullptr, CRect(0, 0, 400, 300), &withCdp));
  EXPECT_FALSE(withCdp.cdp.IsRectEmpty());
  EXPECT_EQ(withCdp.cdp.right, 400);
  EXPECT_LT(withCdp.chart.right, expect.chart.right);

  // The indicator area carries the data inset, except in the tick-by-tick chart.
  m_chart.m_bIndicatorShown = TRUE;
  CRect ind;
  ASSERT_TRUE(m_chart.GetIndicatorAreaRect(nullptr, &ind));
  EXPECT_EQ(ind.left, withCdp.chart.left + 10);
  m_pane.m_settings.SetChart(3);
  ASSERT_TRUE(m_chart.GetIndicatorAreaRect(nullptr, &ind));
  EXPECT_EQ(ind.left, withCdp.chart.left);

  m_pane.m_bHasSettings = FALSE;
  EXPECT_FALSE(m_chart.GetChartRect(nullptr, &chart));
}

TEST_F(TickChartAxisWndTest, TimeAxisReadsTheWindowSessions) {
  const RECT area{0, 0, 1000, 100};
  EXPECT_EQ(m_chart.XOfTime(area, 32400, FALSE), 0);
  EXPECT_EQ(m_chart.XOfTime(area, 45000, FALSE), 666);  // the break, minutes from 09:01
  EXPECT_EQ(m_chart.XOfTime(area, 54000, FALSE), 999);
  EXPECT_EQ(m_chart.TimeOfX(999, area), 54000);
  EXPECT_EQ(m_chart.SessionOfTime(50000), 1);
  int t = 32530, index = -1;
  EXPECT_TRUE(m_chart.FindMinuteRecord(&t, &index));
  EXPECT_EQ(t, 32520);
  EXPECT_EQ(index, 1);
  m_pane.m_bHasKey = FALSE;
  EXPECT_EQ(m_chart.XOfTime(area, 45000, FALSE), 0);  // no key: a break cannot be placed
}

TEST_F(TickChartAxisWndTest, ScalesFromTheSettingAndTheKey) {
  CStockKey* key = m_pane.m_pKey.get();
  // Limit scale of a stock with limits: the limits are the range. A symbol change resets the
  // range first, so that it grows from the new data.
  m_pane.m_settings.SetYScale(1);
  m_chart.m_nPriceMax = INT_MIN;
  m_chart.m_nPriceMin = INT_MAX;
  EXPECT_TRUE(m_chart.RecalcScales(nullptr, key, TRUE, 0));
  EXPECT_EQ(m_chart.m_nPriceMax, 11000);
  EXPECT_EQ(m_chart.m_nPriceMin, 9000);
  EXPECT_EQ(m_chart.m_nPriceGrid[0], 10000);  // the reference leads the grid
  EXPECT_GT(m_chart.m_nPriceLabelWidth, 0);

  int position = 0, kind = 0;
  ASSERT_TRUE(m_chart.GetRefPosition(key, &position, &kind));
  EXPECT_EQ(kind, 2);
  EXPECT_EQ(position, 1);
  CRect price;
  ASSERT_TRUE(m_chart.GetPriceAreaRect(nullptr, &price));
  RECT upper{}, lower{};
  int top = 0, bottom = 0, ref = 0;
  BOOL single = TRUE;
  ASSERT_TRUE(m_chart.GetPricePaintFrame(key, price, &upper, &lower, &top, &bottom, &ref, &single));
  EXPECT_FALSE(single);
  EXPECT_EQ(ref, 10000);
  EXPECT_EQ(top, 11000);
  EXPECT_EQ(bottom, 9000);
  // The reference sits on the split row, half way down.
  const int refY = CTickChartWnd::YOfPrice(ref, upper, lower, ref, top, bottom, single);
  EXPECT_EQ(refY, upper.bottom - 1);
  EXPECT_EQ(refY, price.top + (price.Height() - 1) / 2);

  // The symmetric scale: a range around the reference, computed through the window's own
  // range operation, reaches the window.
  m_pane.m_settings.SetYScale(5);
  m_chart.m_nPriceMax = INT_MIN;
  m_chart.m_nPriceMin = INT_MAX;
  m_chart.RecalcScales(nullptr, key, TRUE, 0);
  EXPECT_NEAR((m_chart.m_nPriceMax + m_chart.m_nPriceMin) / 2.0, 10000, 1);
  EXPECT_GT(m_chart.m_nPriceMax, 10150);  // the day's high inside
  EXPECT_EQ(m_chart.m_nPriceGrid[0], 10000);
  // A window's own reference price is the one the range and the grid are built around.
  m_chart.m_nOwnRef = 10100;
  m_chart.m_nPriceMax = INT_MIN;
  m_chart.m_nPriceMin = INT_MAX;
  m_chart.RecalcScales(nullptr, key, TRUE, 0);
  EXPECT_NEAR((m_chart.m_nPriceMax + m_chart.m_nPriceMin) / 2.0, 10100, 1);
  EXPECT_EQ(m_chart.m_nPriceGrid[0], 10100);
  m_chart.m_nOwnRef = INT_MIN;

  // Without a reference price the range stays reset.
  key->SetField(6, FIELD_NO_VALUE);
  key->SetField(10, FIELD_NO_VALUE);
  key->SetField(11, FIELD_NO_VALUE);
  key->SetTickList(50, {}, {});
  m_chart.m_nPriceMax = INT_MIN;
  m_chart.m_nPriceMin = INT_MAX;
  m_chart.RecalcScales(nullptr, key, TRUE, 0);
  EXPECT_EQ(m_chart.m_nPriceMax, INT_MIN);
  EXPECT_EQ(m_chart.m_nPriceMin, INT_MAX);
  BOOL found = TRUE;
  EXPECT_EQ(m_chart.GetRefPrice(key, &found), INT_MIN);
  EXPECT_FALSE(found);
}

}  // namespace
