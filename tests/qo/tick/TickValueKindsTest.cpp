// The value kinds of the intraday chart's indicator: which formatter an id takes on the axis and
// under the cursor, the unit texts, the scaled formatters, and the indicator area's labels and
// inspector rows drawn in those formats.
#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <vector>

#include "TickChildFixture.h"
#include "TickTestPane.h"
#include "qo/tick/TickChartAxis.h"
#include "qo/tick/TickChartWnd.h"
#include "qo/tick/TickIndicatorCalc.h"
#include "qo/tick/TickValueKinds.h"
#include "win/DrawRecorder.h"
#include "win/Module.h"

namespace {

using tick_test::TickWindowTest;

// The rules read their format and unit texts from the resource library.
class TickValueKinds : public ::testing::Test {
 protected:
  // A fatal failure inside Load() stops SetUp here, so a test body never compares texts from a
  // library that did not load.
  void SetUp() override { ASSERT_NO_FATAL_FAILURE(m_resources.Load()); }
  void TearDown() override { m_resources.Unload(); }
  CResourceLibrary m_resources;
};

TEST_F(TickValueKinds, AxisAndCursorKindsById) {
  // a and b are the axis formats, ca and cb their cursor counterparts. A percent indicator takes b
  // on the axis and cb under the cursor.
  const std::string a = win::LoadStringText(39151), b = win::LoadStringText(39152);
  const std::string ca = win::LoadStringText(39161), cb = win::LoadStringText(39162);
  // These two checks keep the table meaningful: an empty a would look like the "" of kinds without
  // a format, and a equal to ca would hide an axis format returned for the cursor.
  ASSERT_FALSE(a.empty());
  ASSERT_NE(a, ca);
  struct Case {
    const char* name;
    int id, type;
    BOOL percent;
    int axisKind;
    std::string axisFormat;
    int cursorKind;
    std::string cursorFormat;
  } cases[] = {
      {"a percent indicator", 6, 1, TRUE, 10, b, 10, cb},
      {"36 on a stock: short numbers on the axis", 36, 1, FALSE, 2, "", 2, ""},
      {"36 on futures: volumes", 36, 2, FALSE, 3, "", 3, ""},
      {"1 as 36 with the flag", 1, 1, FALSE, 2, "", 2, ""},
      {"5 on futures: scaled", 5, 2, FALSE, 1, a, 1, ca},
      {"5 on a stock: scaled, other format", 5, 1, FALSE, 1, b, 1, cb},
      {"3: a format", 3, 1, FALSE, 10, a, 10, ca},
      {"64: a format, under the cursor kind 6", 64, 1, FALSE, 10, a, 6, ""},
      {"21: a format, nothing under the cursor", 21, 1, FALSE, 10, b, 0, ""},
      {"11: with unit", 11, 2, FALSE, 4, "", 4, ""},
      {"37: base difference", 37, 2, FALSE, 7, "", 7, ""},
      {"62: inner value", 62, 3, FALSE, 8, "", 8, ""},
      {"53: volatility", 53, 3, FALSE, 5, "", 5, ""},
      {"60: sensitivity", 60, 3, FALSE, 6, "", 6, ""},
      {"57: theory price", 57, 3, FALSE, 9, "", 9, ""},
      {"66: none", 66, 1, FALSE, 0, "", 0, ""},
  };
  for (const Case& c : cases) {
    // The last argument stays FALSE for the whole table, so a percent id is caught by the percent
    // check before its own row is looked at. The TRUE variants are tried after the loop.
    const TickValueKind axis = tick_value::AxisKind(c.id, c.type, c.percent, FALSE);
    EXPECT_EQ(axis.kind, c.axisKind) << c.name;
    EXPECT_EQ(axis.format, c.axisFormat) << c.name;
    const TickValueKind cursor = tick_value::CursorKind(c.id, c.type, c.percent, FALSE);
    EXPECT_EQ(cursor.kind, c.cursorKind) << c.name;
    EXPECT_EQ(cursor.format, c.cursorFormat) << c.name;
  }
  // Ids 1 and 36 both give kind 2 on a stock, so the flag is what tells them apart.
  EXPECT_TRUE(tick_value::AxisKind(1, 1, FALSE, FALSE).flag);
  EXPECT_FALSE(tick_value::AxisKind(36, 1, FALSE, FALSE).flag);
  // Skipping the percent check takes the id's own row; the alternate cursor drops kind 2.
  EXPECT_EQ(tick_value::AxisKind(36, 1, TRUE, TRUE).kind, 2);
  // The same call with FALSE gives kind 2 in the table above; the alternate cursor turns it into
  // kind 3.
  EXPECT_EQ(tick_value::CursorKind(36, 1, FALSE, TRUE).kind, 3);
  // With the last argument TRUE, id 6 no longer takes the percent format cb but a, the text
  // GetValueUnitFormat(6) also returns.
  EXPECT_EQ(tick_value::CursorKind(6, 1, TRUE, TRUE).format, a);
}

TEST_F(TickValueKinds, UnitTextsAndNames) {
  struct Case {
    int id, type;
    BOOL percent, skip;
    UINT unit;  // 0: none
  } cases[] = {
      {6, 1, TRUE, FALSE, 39172},   {6, 21, TRUE, FALSE, 0},      {36, 1, TRUE, TRUE, 39164},
      {16, 2, FALSE, FALSE, 39170}, {16, 1, FALSE, FALSE, 39169}, {5, 3, FALSE, FALSE, 39168},
      {5, 6, FALSE, FALSE, 39167},  {5, 1, FALSE, FALSE, 39166},  {31, 7, FALSE, FALSE, 39171},
      {66, 1, FALSE, FALSE, 0},
  };
  // The unit depends on the symbol type as well as the id: id 5 has different texts for types 1, 3
  // and 6, and id 6 loses its percent unit on type 21. A unit of 0 is compared with an empty
  // string and not looked up as a resource.
  for (const Case& c : cases)
    EXPECT_EQ(tick_value::GetValueUnitText(c.id, c.type, c.percent, c.skip),
              c.unit ? win::LoadStringText(c.unit) : std::string())
        << c.id << " type " << c.type;
  EXPECT_EQ(tick_value::GetValueUnitFormat(36), win::LoadStringText(39154));
  EXPECT_EQ(tick_value::GetValueUnitFormat(6), win::LoadStringText(39151));

  std::string name;
  // Valid ids run from 1 to 76 without a gap; 0 and 77 below are the first ones outside on either
  // side.
  for (int id = 1; id <= 76; ++id) {
    EXPECT_TRUE(tick_value::GetIndicatorName(id, &name)) << id;
    EXPECT_FALSE(name.empty()) << id;
  }
  tick_value::GetIndicatorName(72, &name);
  EXPECT_EQ(name, win::LoadStringText(43369));
  // The old content makes the empty check count: a failed lookup has to clear the caller's string,
  // not just return FALSE.
  name = "x";
  EXPECT_FALSE(tick_value::GetIndicatorName(77, &name));
  EXPECT_TRUE(name.empty());
  EXPECT_FALSE(tick_value::GetIndicatorName(0, &name));
}

TEST_F(TickValueKinds, ScaledValuesReportTheNumberTheirTextShows) {
  std::string text, unit;
  double shown = 0;
  // Kind 2 divides by 10000: 123456 becomes 12.3456, prints as 12.35, and the reported number is
  // 12.35 * 10000 = 123500, not the input. Kind 1 below leaves the scale alone, so only the
  // rounding to 12.3 shows.
  tick_value::FormatScaled(123456, 2, &text, "%.2f", &shown);
  EXPECT_EQ(text, "12.35");
  EXPECT_DOUBLE_EQ(shown, 123500);
  tick_value::FormatScaled(12.345, 1, &text, "%.1f", &shown);
  EXPECT_EQ(text, "12.3");
  EXPECT_DOUBLE_EQ(shown, 12.3);

  tick_value::FormatWithUnit(250000, 15, &text, &unit, FALSE, &shown);
  EXPECT_EQ(text, "25.00");
  EXPECT_EQ(unit, win::LoadStringText(39164));
  EXPECT_DOUBLE_EQ(shown, 250000);
  tick_value::FormatWithUnit(42, 11, &text, &unit, FALSE, &shown);
  EXPECT_EQ(text, "42");
  EXPECT_EQ(unit, win::LoadStringText(39165));
  // Clears the unit left by the call before, so the check below sees only what mode 1 does, which
  // is to give no unit.
  unit.clear();
  tick_value::FormatWithUnit(4200, 1, &text, &unit, FALSE, &shown);
  EXPECT_EQ(text, "4200");
  EXPECT_TRUE(unit.empty());
  EXPECT_DOUBLE_EQ(shown, 4200);

  // A damaged format text never reaches printf as it stands.
  EXPECT_EQ(tick_value::ApplyFormat("%s%s", 1.5), "1.50");
  // 1.25 is exact in binary, so one decimal is a tie and goes to the even digit: 1.2, not 1.3. The
  // doubled percent sign is accepted as a literal one.
  EXPECT_EQ(tick_value::ApplyFormat("%.1f%%", 1.25), "1.2%");
}

// An indicator chart of a futures symbol: indicator 11 (the volumes at the ask and the bid,
// tick list 44 for futures) in ten thousands with their unit.
class CKindTestChart : public CTickChartWnd {
 public:
  // Hands out the chart's own grid values, not a copy, so they change when the scale is calculated
  // again.
  double* Grid() { return m_dIndicatorGrid; }
  double Max() const { return m_dIndicatorMax; }
  double Min() const { return m_dIndicatorMin; }
  int LabelWidth() const { return m_nIndicatorLabelWidth; }
};

class TickValueKindsChartTest : public TickWindowTest {
 protected:
  // The base SetUp runs first because it applies the default settings, which would otherwise
  // overwrite the ones made here, and creates the pane window that CreateChild needs as parent.
  void SetUp() override {
    TickWindowTest::SetUp();
    // Replaces the pane's stock key before the chart is attached, so the chart cannot pick up a
    // pointer to the key freed here.
    m_pane.m_pKey = std::make_unique<CStockKey>("FITX00.TF", 2, 0);
    CStockKey& key = *m_pane.m_pKey;
    key.SetTradeTimes({8451345});
    // The values are read in rows of three, in the order of the field list: time in seconds since
    // midnight, then the two volumes. The last row is 09:02:00 with 251000 and 130000.
    key.SetTickList(
        44, {47, 15, 14},
        {9 * 3600, 123000, 80000, 9 * 3600 + 60, 187000, 95000, 9 * 3600 + 120, 251000, 130000});
    m_pane.m_settings.SetChart(1);
    m_pane.m_settings.SetShowInd(1);
    m_pane.m_settings.SetInd(11);
    m_chart.SetParentPane(&m_pane);
    ASSERT_TRUE(m_chart.CreateChild(&m_pane, 0));
    m_chart.MoveWindow(0, 0, 500, 400);
    // Comes last, once ticks, settings and window size are in place, since the scale the tests
    // read is worked out from them.
    m_chart.OnIndicatorSettingChanged();
  }
  // TearDown also runs after a SetUp that failed half way, hence the handle check. The chart goes
  // before the base destroys its parent pane.
  void TearDown() override {
    if (m_chart.GetSafeHwnd()) m_chart.DestroyWindow();
    TickWindowTest::TearDown();
  }
  CKindTestChart m_chart;
};

TEST_F(TickValueKindsChartTest, LabelsReadInTenThousandsAndTheGridSitsOnThem) {
  CClientDC dc(&m_chart);
  ASSERT_TRUE(m_chart.CalcIndicatorLabelWidth(&dc, m_chart.GetStockKey()));
  EXPECT_GT(m_chart.LabelWidth(), 0);
  std::string text;
  for (int i = 0; i < 5; ++i) {
    const double v = m_chart.Grid()[i];
    // Mode 2 prints in ten thousands. A grid value of 123456 would print as 12.35, read back as
    // 123500 and fail, so the grid itself has to be rounded to what the labels can show.
    tick_value::FormatWithUnit(v, 2, &text, nullptr, FALSE, nullptr);
    // Each grid value is exactly the number its label shows, back in contracts.
    EXPECT_DOUBLE_EQ(std::atof(text.c_str()) * 10000, v) << i;
  }

  TickLayout layout;
  CRect client;
  m_chart.GetClientRect(&client);
  ASSERT_TRUE(m_chart.CalcLayout(nullptr, client, &layout));
  const CRect area = layout.indicator;
  win::CDrawRecorder rec;
  tick_test::RecordRepaint(m_chart, rec, FALSE);
  std::vector<std::string> labels;
  int gridLines = 0;
  for (const auto& r : rec.Records()) {
    // Matching the exact label rectangle keeps out text drawn in other parts of the chart.
    if (r.op == "ExtTextOut" && r.rc == layout.indicatorLabels) labels.push_back(r.text);
    // Grid lines are one pixel high fills in slot 73. The strict comparisons leave out a line on
    // the area's top edge or at its bottom.
    if (r.op == "FillSolidRect" && r.colour == Slot(73) && r.rc.Height() == 1 &&
        r.rc.top > area.top && r.rc.top < area.bottom)
      ++gridLines;
  }
  // Without this the loop below would pass when no label was drawn.
  ASSERT_FALSE(labels.empty());
  for (const std::string& label : labels) {
    ASSERT_EQ(label.size(), label.find('.') + 3) << label;  // two decimals, as 39151 gives
    // Labels are in ten thousands and Max() in contracts, hence the division; the small allowance
    // absorbs floating point error.
    EXPECT_LE(std::atof(label.c_str()), m_chart.Max() / 10000 + 1e-9) << label;
  }
  EXPECT_GT(gridLines, 0);
  // The indicator's name stands over its lines at the area's top left.
  const std::string name = win::LoadStringText(43311);
  bool title = false, shadow = false;
  for (const auto& r : rec.Records()) {
    // A DT_CALCRECT call only measures the text and draws nothing, so it must not count as the
    // title or its shadow.
    if (r.op != "DrawText" || r.text != name || (r.flags & DT_CALCRECT)) continue;
    EXPECT_TRUE(area.PtInRect(r.rc.TopLeft())) << r.ToString();
    title = title || r.colour == Slot(22);
    shadow = shadow || r.colour == Slot(41);
  }
  EXPECT_TRUE(title);
  EXPECT_TRUE(shadow);
}

TEST_F(TickValueKindsChartTest, InspectorRowsCarryTheValuesInTheirKindWithTheUnit) {
  std::string rows[172][4];
  CRect area;
  ASSERT_TRUE(m_chart.GetIndicatorAreaRect(nullptr, &area));
  // Turns 09:02:00, the time of the last tick, into the minute slot the rows are asked for; a
  // negative result would be no usable slot.
  const int minute = CTickIndicatorCalc::MinuteOfTime(m_chart.GetStockKey(), 9 * 3600 + 120);
  ASSERT_GE(minute, 0);
  const int count =
      m_chart.GetIndicatorInspectorRows(0, minute, m_chart.GetStockKey(), rows, FALSE, 0, area);
  // Time, then the two lines: 25.10 and 13.00 ten thousands.
  ASSERT_EQ(count, 3);
  // The same unit text FormatWithUnit gives for 250000 in mode 15. 251000 reads as 25.10 and
  // 130000 as 13.00.
  const std::string unit = win::LoadStringText(39164);
  EXPECT_EQ(rows[1][0], win::LoadStringText(39206));
  EXPECT_EQ(rows[1][1], "25.10" + unit);
  EXPECT_EQ(rows[2][1], "13.00" + unit);
}

// A percentage indicator of a stock (id 6, the share of the large buying volume) with its
// companion's two raw lines.
class TickValueKindsPercentTest : public TickWindowTest {
 protected:
  void SetUp() override {
    TickWindowTest::SetUp();
    CStockKey& key = *m_pane.m_pKey;
    key.SetTradeTimes({9001330});
    // Two ticks fall in the minute from 09:01: 20 and 20 at 09:01:10, then 60 and 20 at 09:01:15.
    // This lets the rows show that the later tick stands for the minute and the two are not added
    // up.
    key.SetTickList(8, {47, 72, 74},
                    {9 * 3600 + 10, 10, 30, 9 * 3600 + 70, 20, 20, 9 * 3600 + 75, 60, 20});
    m_pane.m_settings.SetChart(1);
    m_pane.m_settings.SetShowInd(1);
    m_pane.m_settings.SetInd(6);
    m_chart.SetParentPane(&m_pane);
    ASSERT_TRUE(m_chart.CreateChild(&m_pane, 0));
    m_chart.MoveWindow(0, 0, 500, 400);
    m_chart.OnIndicatorSettingChanged();
  }
  void TearDown() override {
    if (m_chart.GetSafeHwnd()) m_chart.DestroyWindow();
    TickWindowTest::TearDown();
  }
  CKindTestChart m_chart;
};

TEST_F(TickValueKindsPercentTest, InspectorRowsOfAPercentageAndItsCompanion) {
  std::string rows[172][4];
  CRect area;
  ASSERT_TRUE(m_chart.GetIndicatorAreaRect(nullptr, &area));
  const int minute = CTickIndicatorCalc::MinuteOfTime(m_chart.GetStockKey(), 9 * 3600 + 60);
  ASSERT_GE(minute, 0);
  // Four rows: the time, the companion's two lines, and the percentage last.
  ASSERT_EQ(
      m_chart.GetIndicatorInspectorRows(0, minute, m_chart.GetStockKey(), rows, FALSE, 0, area), 4);
  // The companion's lines in its own kind (whole numbers of a stock) with the volume unit, the
  // percentage in its unit format with the percent sign.
  const std::string shares = win::LoadStringText(39166);
  EXPECT_EQ(rows[1][0], win::LoadStringText(39195));
  EXPECT_EQ(rows[1][1], "60" + shares);
  EXPECT_EQ(rows[2][1], "20" + shares);
  EXPECT_EQ(rows[3][0], win::LoadStringText(39199));
  // 60 / (60 + 20) = 75 percent, from the minute's last tick.
  EXPECT_EQ(rows[3][1], "75.00" + win::LoadStringText(39172));
}

TEST_F(TickValueKindsPercentTest, ScalesRoundToWholeStepsAndPercentagesSpanAHundred) {
  int lines = 0, rows = 0;
  ASSERT_TRUE(m_chart.IndicatorLineCount(nullptr, {}, &lines, &rows));
  ASSERT_GE(rows, 5);
  // The percentage: 0 to 100 in quarters.
  EXPECT_DOUBLE_EQ(m_chart.Max(), 100);
  EXPECT_DOUBLE_EQ(m_chart.Min(), 0);
  const double quarters[5] = {0, 25, 50, 75, 100};
  for (int i = 0; i < 5; ++i) EXPECT_DOUBLE_EQ(m_chart.Grid()[i], quarters[i]) << i;

  // Raw values 12 .. 48 over four lines: step 5, so 20 a line; from 0 the top needs 80.
  m_pane.m_pKey->SetTickList(8, {47, 72, 74}, {9 * 3600 + 10, 12, 30, 9 * 3600 + 70, 48, 20});
  m_pane.m_settings.SetInd(5);
  // New ticks and a new indicator reach Min, Max and the grid through this call, so it has to
  // follow both changes.
  m_chart.OnIndicatorSettingChanged();
  EXPECT_DOUBLE_EQ(m_chart.Min(), 0);
  EXPECT_DOUBLE_EQ(m_chart.Max(), 80);
  // Stops at the five grid values read in this file, and does not divide when lines is 0. With
  // four lines it expects 0, 20, 40 and 60; the top, 80, is checked through Max(). The count was
  // taken while id 6 was set, so it has to hold for id 5 at the same window size.
  for (int k = 0; k < lines && k < 5; ++k)
    EXPECT_DOUBLE_EQ(m_chart.Grid()[k], 80.0 / lines * k) << k;
}

}  // namespace
