// The intraday chart's volume on a stand-in tick pane, recorded: the bars at the rows their
// volumes map to, the largest bar, the volume labels and grid in their column, the overlay's
// labels on the right, the by-tick bars, the difference bars around the middle line, and the
// change-ratio price labels.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "TickChartTestChart.h"
#include "TickChildFixture.h"
#include "TickTestPane.h"
#include "qo/tick/TickChartAxis.h"
#include "qo/tick/TickChartVolume.h"
#include "qo/tick/TickChartWnd.h"
#include "win/DrawRecorder.h"

namespace {

using tick_test::TickWindowTest;

class CVolumeTestChart : public tick_test::CScaleSetChart {
 public:
  int VolumeMode() const { return m_nVolumeMode; }
  int MaxVol() const { return m_nMaxVol; }
  int MaxVolX() const { return m_nMaxVolX; }
  int MaxVolY() const { return m_nMaxVolY; }
  BOOL MaxVolChanged() const { return m_bMaxVolChanged; }
  int VolumeLabelWidth() const { return m_nVolumeLabelWidth; }
  int FirstVisibleTick() const { return m_nFirstVisibleTick; }
  int SlotWidth() const { return m_nSlotWidth; }
  int PriceDiffRef() const { return m_nPriceDiffRef; }
  CRect DiffMark() const { return m_rcDiffMark; }
  SeriesAnchor& VolumeAnchor() { return m_drawCache.volumeAnchor; }
};

class TickChartVolumePaintTest : public TickWindowTest {
 protected:
  void SetUp() override {
    TickWindowTest::SetUp();
    m_pane.m_settings.SetShowMaxMinPrice(0);
    m_pane.m_settings.SetShowCDP(0);
    m_pane.m_settings.SetVolume(2);  // own area
    m_pane.m_settings.SetVolumeScale(1);
    m_pane.m_settings.SetShowInd(0);
    m_pane.m_settings.SetChart(1);
    CStockKey& key = *m_pane.m_pKey;
    key.SetDecimalPt(2);
    key.SetField(6, 10000);
    key.SetField(10, 11000);
    key.SetField(11, 9000);
    key.SetTradeTimes({9001330});
    SetMinutes([](int m) { return 100 + 40 * m; });
    m_chart.SetParentPane(&m_pane);
    ASSERT_TRUE(m_chart.CreateChild(&m_pane, 0));
    m_chart.MoveWindow(0, 0, 400, 300);
  }
  void TearDown() override {
    if (m_chart.GetSafeHwnd()) m_chart.DestroyWindow();
    TickWindowTest::TearDown();
  }
  // A minute a record from 09:00 with the volume given (INT_MIN: none in field 515, and the
  // volume in field 51 instead).
  template <class F>
  void SetMinutes(F volumeOf, int minutes = kMinutes) {
    std::vector<int32_t> values;
    for (int m = 0; m < minutes; ++m) {
      const int close = 10000 + ((m * 37) % 41 - 20) * 10;
      const int v = volumeOf(m);
      const bool in51 = v < 0 && v != INT_MIN;
      values.insert(values.end(), {32400 + 60 * m, close - 10, close + 20, close - 30, close,
                                   in51 ? INT_MIN : v, in51 ? -v : 0});
    }
    m_pane.m_pKey->SetTickList(50, {47, 511, 512, 513, 514, 515, 51}, values);
  }
  void Recalc() {
    m_chart.ApplyChartSettings();
    m_chart.ResetVolumeRange();
    m_chart.ResetRepaintAnchors();
    // Twice: the second pass lays out with the label widths of the first.
    for (int i = 0; i < 2; ++i) m_chart.RecalcScales(nullptr, m_pane.m_pKey.get(), TRUE, 0);
  }
  void Paint(win::CDrawRecorder& rec) { tick_test::RecordRepaint(m_chart, rec, FALSE); }
  TickLayout Layout() {
    TickLayout l;
    CRect client;
    m_chart.GetClientRect(&client);
    EXPECT_TRUE(m_chart.CalcLayout(nullptr, client, &l));
    return l;
  }
  // Bars: pen lines of colour 75 that end on the row above the volume area's bottom.
  std::vector<win::DrawRecord> Bars(const win::CDrawRecorder& rec, const CRect& volume) {
    std::vector<win::DrawRecord> out;
    for (const auto& r : rec.Find("LineTo"))
      if (r.colour == Slot(75) && r.pts.size() == 2 && r.pts[1].y == volume.bottom - 1 &&
          r.pts[0].x == r.pts[1].x)
        out.push_back(r);
    return out;
  }
  std::vector<win::DrawRecord> TextsIn(const win::CDrawRecorder& rec, const CRect& column) {
    std::vector<win::DrawRecord> out;
    for (const auto& r : rec.Find("ExtTextOut"))
      if (r.rc == column) out.push_back(r);
    return out;
  }
  // Grid lines of the volume area: one row of colour 73 across it.
  std::vector<int> GridRows(const win::CDrawRecorder& rec, const CRect& volume) {
    std::vector<int> out;
    for (const auto& r : rec.Find("FillSolidRect"))
      if (r.colour == Slot(73) && r.rc.Height() == 1 && r.rc.left == volume.left + 1 &&
          r.rc.right == volume.right && r.rc.top >= volume.top && r.rc.top < volume.bottom)
        out.push_back(r.rc.top);
    return out;
  }

  static constexpr int kMinutes = 60;
  CVolumeTestChart m_chart;
};

TEST_F(TickChartVolumePaintTest, MinuteBarsStandAtTheirMappedRows) {
  // Minute 30 has no field 515: its volume 3000 comes from field 51 and is the day's largest.
  SetMinutes([](int m) { return m == 30 ? -3000 : 100 + 40 * m; });
  Recalc();
  ASSERT_EQ(m_chart.VolumeMode(), 1);
  EXPECT_EQ(m_chart.GetVolumeMax(), 3000);
  win::CDrawRecorder rec;
  Paint(rec);
  const TickLayout l = Layout();
  ASSERT_FALSE(l.volume.IsRectEmpty());
  const auto bars = Bars(rec, l.volume);
  ASSERT_EQ(bars.size(), static_cast<size_t>(kMinutes)) << rec.Dump();
  // Bars start 10 pixels in (the lines' lead-in) and rise to the row of their volume.
  const CRect shrunk(l.volume.left + 10, l.volume.top, l.volume.right, l.volume.bottom);
  const int span = l.volume.bottom - 1 - l.volume.top;
  for (int m = 0; m < kMinutes; ++m) {
    const int volume = m == 30 ? 3000 : 100 + 40 * m;
    EXPECT_EQ(bars[m].pts[0].x, m_chart.XOfTime(shrunk, 32400 + 60 * m, FALSE)) << m;
    EXPECT_EQ(bars[m].pts[0].y, l.volume.bottom - 1 - span * volume / 3000) << m;
    EXPECT_EQ(bars[m].penWidth, 1);
  }
  EXPECT_EQ(bars[30].pts[0].y, l.volume.top);
  EXPECT_EQ(m_chart.MaxVol(), 3000);
  EXPECT_EQ(m_chart.MaxVolX(), bars[30].pts[0].x);
  EXPECT_EQ(m_chart.MaxVolY(), l.volume.top);
  EXPECT_TRUE(m_chart.MaxVolChanged());
  EXPECT_EQ(m_chart.VolumeAnchor().lastIndex, kMinutes - 1);
}

TEST_F(TickChartVolumePaintTest, VolumeRangeGrowsAndAnEmptyDayDrawsNoBars) {
  Recalc();
  EXPECT_EQ(m_chart.GetVolumeMax(), 100 + 40 * 59);
  // A smaller day read again from the same anchor keeps the larger value until a reset.
  SetMinutes([](int) { return 50; });
  BOOL changed = TRUE;
  EXPECT_TRUE(m_chart.CalcVolumeRange(&changed));
  EXPECT_FALSE(changed);
  EXPECT_EQ(m_chart.GetVolumeMax(), 100 + 40 * 59);
  // A flat day after a reset: its one volume is the top and every bar reaches it.
  m_chart.ResetVolumeRange();
  EXPECT_TRUE(m_chart.CalcVolumeRange(&changed));
  EXPECT_TRUE(changed);
  EXPECT_EQ(m_chart.GetVolumeMax(), 50);
  Recalc();
  win::CDrawRecorder flat;
  Paint(flat);
  const TickLayout l = Layout();
  const auto bars = Bars(flat, l.volume);
  ASSERT_EQ(bars.size(), static_cast<size_t>(kMinutes));
  for (const auto& b : bars) EXPECT_EQ(b.pts[0].y, l.volume.top);

  // A day without volume: no range, no bars and no grid values.
  SetMinutes([](int) { return 0; });
  Recalc();
  EXPECT_EQ(m_chart.GetVolumeMax(), 0);
  win::CDrawRecorder empty;
  Paint(empty);
  EXPECT_TRUE(Bars(empty, Layout().volume).empty()) << empty.Dump();
  const int* grid = m_chart.GetVolumeGrid();
  EXPECT_EQ(std::count(grid, grid + 4, 0), 4);

  // No minutes at all: no range.
  m_pane.m_pKey->SetTickList(50, {47, 515}, {});
  m_chart.ResetVolumeRange();
  EXPECT_FALSE(m_chart.CalcVolumeRange(&changed));
}

TEST_F(TickChartVolumePaintTest, LabelsAndGridLinesInTheLeftColumn) {
  SetMinutes([](int m) { return m == 30 ? 3000 : 100 + 40 * m; });
  Recalc();
  const TickLayout l = Layout();
  const int* grid = m_chart.GetVolumeGrid();
  // 3000: a = 3600, step 1000; the area holds the lines 1000, 2000 and 3000.
  ASSERT_GT(l.volume.Height(), 60);
  EXPECT_EQ(grid[0], 0);
  EXPECT_EQ(grid[1], 1000);
  EXPECT_EQ(grid[2], 2000);
  EXPECT_EQ(grid[3], 3000);
  EXPECT_GT(m_chart.VolumeLabelWidth(), 0);
  win::CDrawRecorder rec;
  Paint(rec);
  const auto labels = TextsIn(rec, l.volumeLabelsLeft);
  // The top line's label would reach above the area: the labels stop below it.
  ASSERT_EQ(labels.size(), 3u) << rec.Dump();
  const int span = l.volume.bottom - 1 - l.volume.top;
  std::vector<int> rows;
  for (int v : {0, 1000, 2000}) rows.push_back(l.volume.bottom - 1 - span * v / 3000);
  for (size_t i = 0; i < labels.size(); ++i) {
    EXPECT_EQ(labels[i].colour, Slot(21));
    EXPECT_EQ(labels[i].colour2, Slot(20));
    // Right-aligned in the column, centred on the row.
    EXPECT_LE(labels[i].pts[0].x, l.volumeLabelsLeft.right);
    EXPECT_GT(labels[i].pts[0].x, l.volumeLabelsLeft.left - 1);
    EXPECT_LT(labels[i].pts[0].y, rows[i]);
  }
  EXPECT_EQ(labels[0].text, "0");
  EXPECT_NE(labels[1].text.find("1"), std::string::npos);
  // Lines at 1000 and 2000 (and the unlabelled 3000 stops the loop first); none at 0.
  EXPECT_EQ(GridRows(rec, l.volume), (std::vector<int>{rows[1], rows[2]})) << rec.Dump();
}

TEST_F(TickChartVolumePaintTest, OverlaidVolumeLabelsStandRightWithoutGridLines) {
  m_pane.m_settings.SetVolume(0);
  Recalc();
  ASSERT_EQ(m_chart.VolumeMode(), 2);
  const TickLayout l = Layout();
  ASSERT_FALSE(l.volume.IsRectEmpty());
  EXPECT_EQ(m_chart.GetVolumeGrid()[1], m_chart.GetVolumeMax());
  win::CDrawRecorder rec;
  Paint(rec);
  const auto labels = TextsIn(rec, l.volumeLabelsRight);
  ASSERT_EQ(labels.size(), 2u) << rec.Dump();
  for (const auto& t : labels) EXPECT_EQ(t.pts[0].x, l.volumeLabelsRight.left);
  EXPECT_EQ(Bars(rec, l.volume).size(), static_cast<size_t>(kMinutes));
  // The lines across the overlay are the price grid's: the same as without volume.
  m_pane.m_settings.SetVolume(1);
  Recalc();
  ASSERT_EQ(m_chart.VolumeMode(), 0);
  win::CDrawRecorder plain;
  Paint(plain);
  EXPECT_EQ(GridRows(rec, l.volume), GridRows(plain, l.volume));
}

TEST_F(TickChartVolumePaintTest, LogarithmicScaleDrawsDecades) {
  m_pane.m_settings.SetVolumeScale(2);
  SetMinutes([](int m) { return m == 10 ? 90000 : 5; });
  Recalc();
  const TickLayout l = Layout();
  int top = 0, aux = 0;
  ASSERT_TRUE(m_chart.VolumeScaleTop(nullptr, l.volume, FALSE, &top, &aux));
  win::CDrawRecorder rec;
  Paint(rec);
  const auto bars = Bars(rec, l.volume);
  ASSERT_EQ(bars.size(), static_cast<size_t>(kMinutes));
  EXPECT_EQ(bars[10].pts[0].y, TickYOfVolume(90000, l.volume, FALSE, top));
  EXPECT_EQ(bars[0].pts[0].y, TickYOfVolume(5, l.volume, FALSE, top));
  // The huge bar does not flatten the small ones to the bottom row.
  EXPECT_LT(bars[0].pts[0].y, l.volume.bottom - 1);
  EXPECT_FALSE(TextsIn(rec, l.volumeLabelsLeft).empty());
}

TEST_F(TickChartVolumePaintTest, TickByTickBarsFillTheirSlots) {
  m_pane.m_settings.SetChart(3);
  std::vector<int32_t> ticks;
  for (int i = 0; i < 20; ++i)
    ticks.insert(ticks.end(), {32400 + i, 10000 + i, i == 5 ? 0 : 10 + i});
  m_pane.m_pKey->SetTickList(1, {47, 48, 51}, ticks);
  Recalc();
  EXPECT_EQ(m_chart.GetVolumeMax(), 29);
  ASSERT_EQ(m_chart.FirstVisibleTick(), 0);
  win::CDrawRecorder rec;
  Paint(rec);
  const TickLayout l = Layout();
  const auto bars = Bars(rec, l.volume);
  // Tick 5 traded nothing: no bar.
  ASSERT_EQ(bars.size(), 19u) << rec.Dump();
  const int span = l.volume.bottom - 1 - l.volume.top;
  size_t b = 0;
  for (int i = 0; i < 20; ++i) {
    if (i == 5) continue;
    EXPECT_EQ(bars[b].pts[0].x, l.volume.left + 1 + i * m_chart.SlotWidth()) << i;
    EXPECT_EQ(bars[b].pts[0].y, l.volume.bottom - 1 - span * (10 + i) / 29) << i;
    ++b;
  }
}

TEST_F(TickChartVolumePaintTest, DifferenceBarsRiseAndHangFromTheMiddleLine) {
  CStockKey& key = *m_pane.m_pKey;
  key.SetSymbolType(6);
  key.SetSubType(0);
  m_pane.m_settings.SetShowPriceDiff(1);
  m_pane.m_settings.SetVolume(1);  // no volume area: the bars centre on the reference line
  // Differences are drawn negated: -20 rises, 10 hangs, 0 draws nothing.
  key.SetTickList(55, {47, 644},
                  {32400, -20, 32400 + 600, 10, 32400 + 1200, 0, 32400 + 1800, INT_MIN});
  Recalc();
  // The reference line the bars centre on, in the middle of the scale.
  m_chart.SetScale(10200, 9800, {10000, 10200, 9800});
  win::CDrawRecorder rec;
  Paint(rec);
  const TickLayout l = Layout();
  const int middle = m_chart.PriceDiffRef();
  const CRect mark = m_chart.DiffMark();
  ASSERT_FALSE(mark.IsRectEmpty()) << rec.Dump();
  EXPECT_EQ(middle, l.price.top + (l.price.Height() - 1) / 2);
  EXPECT_EQ(mark.left, l.chart.left);
  EXPECT_EQ(mark.right, l.chart.right);
  const int half = std::min(l.price.bottom - middle, middle - l.price.top) / 2;
  EXPECT_EQ(mark.top, middle - half);
  EXPECT_EQ(mark.bottom, middle + half);
  std::vector<win::DrawRecord> up, down;
  for (const auto& r : rec.Find("FillSolidRect")) {
    if (r.rc.Width() != 1) continue;
    if (r.colour == Slot(76)) up.push_back(r);
    if (r.colour == Slot(77)) down.push_back(r);
  }
  ASSERT_EQ(up.size(), 1u) << rec.Dump();
  ASSERT_EQ(down.size(), 1u) << rec.Dump();
  const CRect area(mark.left + 10, mark.top, mark.right, mark.bottom);
  EXPECT_EQ(up[0].rc.left, m_chart.XOfTime(area, 32400, FALSE));
  EXPECT_EQ(up[0].rc.bottom, middle);
  EXPECT_EQ(up[0].rc.top, TickPriceDiffToY(20, mark.top, mark.bottom, 20));
  EXPECT_EQ(down[0].rc.top, middle);
  EXPECT_EQ(down[0].rc.bottom, TickPriceDiffToY(-10, mark.top, mark.bottom, 20));
  EXPECT_LT(up[0].rc.top, middle);
  EXPECT_GT(down[0].rc.bottom, middle);

  // Switched off: no bars, but the band is still laid out.
  m_pane.m_settings.SetShowPriceDiff(0);
  win::CDrawRecorder off;
  Paint(off);
  for (const auto& r : off.Find("FillSolidRect"))
    EXPECT_FALSE(r.rc.Width() == 1 && (r.colour == Slot(76) || r.colour == Slot(77)) &&
                 r.rc.top >= mark.top && r.rc.bottom <= mark.bottom)
        << r.ToString();
}

TEST_F(TickChartVolumePaintTest, ChangeRatioPriceLabels) {
  m_pane.m_settings.SetYLabel(2);
  Recalc();
  win::CDrawRecorder rec;
  Paint(rec);
  const TickLayout l = Layout();
  const auto labels = TextsIn(rec, l.priceLabels);
  ASSERT_FALSE(labels.empty()) << rec.Dump();
  bool sawUp = false;
  for (const auto& t : labels) {
    EXPECT_EQ(t.text.back(), '%') << t.text;
    if (t.text == "0.00%") {
      EXPECT_EQ(t.colour, Slot(27));
    }
    if (t.text == "10.00%") {
      // The upper limit keeps its colours.
      EXPECT_EQ(t.colour, Slot(347));
      EXPECT_EQ(t.colour2, Slot(31));
      sawUp = true;
    }
  }
  EXPECT_TRUE(sawUp);

  // Without a reference price no price label is drawn.
  m_pane.m_pKey->SetField(6, INT_MIN);
  m_pane.m_pKey->SetTickList(1, {47, 48, 51}, {});
  win::CDrawRecorder none;
  Paint(none);
  EXPECT_TRUE(TextsIn(none, l.priceLabels).empty()) << none.Dump();
}

}  // namespace
