// The chart model's time axis: grid labels per frequency group (texts, weights, placement,
// overlaps), their drawing, and the time-axis labels with their unit and spacing. The test font
// is fixed-width, so every label's width is its length times the digit width.
#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

#include "qo/base/FontRef.h"
#include "qo/ta/TAObj.h"
#include "support/UiTest.h"
#include "tests/qo/ta/TATestSupport.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"
#include "win/Gdi.h"
#include "win/Module.h"

// Failing comparisons print rectangles as (left, top, right, bottom); found through the
// rectangle's namespace.
static void PrintTo(const CRect& r, std::ostream* os) {
  *os << "(" << r.left << ", " << r.top << ", " << r.right << ", " << r.bottom << ")";
}

namespace {

// Dates are yyyymmdd and times hhmmss, so 93000 is 09:30:00. A calDate of 0 means the bar has no
// calendar date of its own, and labels then take the day from nDate. The open price must stay
// non-zero, because a zero open marks a bar as unused.
QOHistData AxisBar(int32_t date, int32_t time = 0, int32_t calDate = 0) {
  QOHistData r{};
  r.nDate = date;
  r.nCalDate = calDate;
  r.nTime = time;
  r.nOpen = r.nHigh = r.nLow = r.nClose = 100;
  r.dVolume = 1.0;
  return r;
}

// A bar the labellers must pass over (no open price).
QOHistData Unused(int32_t date, int32_t time = 0) {
  QOHistData r = AxisBar(date, time);
  r.nOpen = 0;
  return r;
}

// Joins one entry of the parallel position and text vectors into a single value, so that a test
// can compare a whole axis with one list and see every differing label at once.
struct Label {
  int x;
  std::string text;
  bool bold;
  bool operator==(const Label&) const = default;
};

// Lets gtest print a failing label list readably. It has to be in the same namespace as Label to
// be found by argument-dependent lookup.
std::ostream& operator<<(std::ostream& os, const Label& l) {
  return os << "{" << l.x << ", \"" << l.text << "\", " << (l.bold ? "bold" : "plain") << "}";
}

// Members are destroyed in reverse order of declaration, so the recorder has to be declared before
// the DC that records into it.
class TATimeAxis : public UiTest {
 protected:
  // The order matters: Width measures through the recording DC, so the DC must exist before the
  // digit width is taken. The seven-character check then shows that the slash is as wide as a
  // digit, which the expected rectangles and collisions in these tests rely on.
  void SetUp() override {
    UiTest::SetUp();
    ASSERT_NO_FATAL_FAILURE(m_resources.Load());
    ASSERT_NE(mode.GetSmallerFont(1), nullptr);
    ASSERT_TRUE(dc.CreateRecordingDC(&rec, 800, 200));
    digit = Width("9");
    ASSERT_GT(digit, 0);
    ASSERT_EQ(Width("2024/03"), 7 * digit) << "the test font is fixed-width";
    obj.SetModeData(&mode);
  }
  void TearDown() override { m_resources.Unload(); }
  // Measures with the same settings font that the labellers are given through mode, so expected
  // widths follow the font instead of being fixed pixel counts.
  int Width(const std::string& text) {
    CSize size;
    mode.GetSmallerFont(1)->MeasureText(size, &dc, text);
    return size.cx;
  }

  // Grid labels of all slots but the last over a plot of slotWidth pixels a slot.
  std::vector<Label> Grid(const std::vector<QOHistData>& bars, int freq, int slotWidth,
                          bool newest = false) {
    const int n = static_cast<int>(bars.size());
    // The plot starts at 0 and is an exact multiple of the slot width, so the centre of slot i is
    // X(slotWidth, i) with no rounding left over.
    plot = CRect(0, 0, slotWidth * n, 20);
    // EXPECT is used because gtest's ASSERT macros need a function that returns void. The vectors
    // are fixture members, so a test may look at rects after the call, but they describe the
    // latest call only.
    EXPECT_TRUE(obj.MakeGridLabels(&dc, &mode, bars.data(), nullptr, plot, freq, 0, n - 1, n, xs,
                                   texts, rects, newest));
    return Labels();
  }
  std::vector<Label> Labels() const {
    std::vector<Label> out;
    EXPECT_EQ(xs.size(), texts.size());
    EXPECT_EQ(xs.size(), rects.size());
    // Bounded by both sizes, so a mismatch shows up as the failures above and not as a read past
    // the end of the shorter vector.
    for (size_t i = 0; i < xs.size() && i < texts.size(); ++i)
      out.push_back({xs[i], texts[i].text, texts[i].bBold});
    return out;
  }
  // The rectangle a label of that text gets when centred on x (left clamped to the plot).
  CRect Placed(int x, const std::string& text) {
    // The rectangle is one digit wider than its text, which leaves a gap before the next label.
    // With digit width c, a 4-digit text centred on 19c gets left 17c and right 22c. Near the left
    // edge the rectangle shifts right but keeps its full width: a 10-digit text centred on c
    // starts at 0, not at -4c, and ends at 11c.
    const int w = Width(text);
    const int left = std::max(x - w / 2, static_cast<int>(plot.left));
    return CRect(left, plot.top, left + digit + w, plot.bottom);
  }

  // Removes the earlier series first, so one test can load several bar sets in turn. A failing
  // ASSERT leaves only this helper; the calling test carries on.
  void LoadMain(const std::vector<QOHistData>& bars) {
    obj.RemoveAllSeries(nullptr, false);
    const int n = static_cast<int>(bars.size());
    ASSERT_TRUE(obj.AddSeries(nullptr, 0, "", bars.data(), n, TA_KIND_HIST, n, n, 0, 0, 0));
  }

  CTestKChartSettings mode;
  CTAObj obj;
  win::CDrawRecorder rec;
  CDC dc;
  int digit = 0;
  CRect plot;
  // These three vectors run in parallel: entry i of each belongs to the same label. MakeGridLabels
  // fills them together, and they are not necessarily in slot order, since a newest-date label
  // comes first.
  std::vector<int32_t> xs;
  std::vector<TAGridLabel> texts;
  std::vector<CRect> rects;
  CResourceLibrary m_resources;
};

using PosLabels = std::vector<std::pair<int, std::string>>;

// Keeps just the position and text, the two parts the time-axis tests compare.
PosLabels Pairs(const std::vector<TAPosLabel>& labels) {
  PosLabels out;
  for (const TAPosLabel& l : labels) out.emplace_back(l.pos, l.text);
  return out;
}

// x of slot i when every slot is w pixels wide.
int X(int w, int i) { return w * i + w / 2; }

}  // namespace

TEST_F(TATimeAxis, GridLabelsPerFrequencyGroupOnAWidePlot) {
  // Slots are wide enough that no expected label is lost to a collision, so the cases show the
  // choice of boundaries alone.
  const int W = 80;
  // Every frequency code in freqs must give the same labels for the same bars.
  struct Case {
    const char* name;
    std::vector<int> freqs;
    std::vector<QOHistData> bars;
    std::vector<Label> want;
  };
  // In the first case slot 1 (09:30) is still in hour 9 and gets nothing, slot 4 starts a day and
  // slot 6 a year, and slot 7 is the last slot and stays blank although its hour changes. In the
  // second, slot 2 is unused but still uses up the start of 3/06, so slot 3 gets no day label and
  // the next one is hour 11 at slot 4. A new year is bold in the intraday, daily and weekly groups
  // but plain in the monthly and yearly ones.
  const std::vector<Case> cases = {
      {"intraday: hours, a bold day, a bold new year; the last slot never",
       {2, 6, 17},
       {AxisBar(20240304, 90000, 20240304), AxisBar(20240304, 93000, 20240304),
        AxisBar(20240304, 100000, 20240304), AxisBar(20240304, 110000, 20240304),
        AxisBar(20240305, 90000, 20240305), AxisBar(20240305, 100000, 20240305),
        AxisBar(20250102, 90000, 20250102), AxisBar(20250102, 100000, 20250102)},
       {{X(W, 0), "3/04 09:00", false},
        {X(W, 2), "10", false},
        {X(W, 3), "11", false},
        {X(W, 4), "3/05", true},
        {X(W, 5), "10", false},
        {X(W, 6), "2025/01", true}}},
      {"intraday: the calendar date names the day, a day begun without a label gets none",
       {3},
       {AxisBar(20240305, 210000, 20240304), AxisBar(20240305, 10000, 20240305), Unused(20240306, 90000),
        AxisBar(20240306, 100000), AxisBar(20240306, 110000), AxisBar(20240306, 120000)},
       {{X(W, 0), "3/04 21:00", false}, {X(W, 1), "3/05", true}, {X(W, 4), "11", false}}},
      {"multi-day intraday: one label a day, a bold new year",
       {7, 18, 22},
       {AxisBar(20240304, 133000), AxisBar(20240304, 140000), AxisBar(20240305, 90000), AxisBar(20240306, 90000),
        AxisBar(20250102, 90000), AxisBar(20250103, 90000)},
       {{X(W, 0), "3/04 13:30", false},
        {X(W, 2), "3/05", false},
        {X(W, 3), "3/06", false},
        {X(W, 4), "2025/01", true}}},
      {"daily: months, a bold new year",
       {8, 11},
       {AxisBar(20240315), AxisBar(20240318), AxisBar(20240401), AxisBar(20240402), AxisBar(20240502), AxisBar(20250102),
        AxisBar(20250103), AxisBar(20250203)},
       {{X(W, 0), "2024/03/15", false},
        {X(W, 2), "04", false},
        {X(W, 4), "05", false},
        {X(W, 5), "2025/01", true}}},
      {"daily: a month begun in an unused slot gets no label",
       {8},
       {AxisBar(20240315), Unused(20240401), AxisBar(20240402), AxisBar(20240502), AxisBar(20240503)},
       {{X(W, 0), "2024/03/15", false}, {X(W, 3), "05", false}}},
      {"daily: the same month a year later still shows its year",
       {8},
       {AxisBar(20240315), AxisBar(20250317), AxisBar(20250318)},
       {{X(W, 0), "2024/03/15", false}, {X(W, 1), "2025/03", true}}},
      {"weekly: months 3, 6 and 9 where they start, bold years",
       {9, 12},
       {AxisBar(20231201), AxisBar(20231208), AxisBar(20240105), AxisBar(20240202), AxisBar(20240301), AxisBar(20240308),
        AxisBar(20240607), AxisBar(20240906), AxisBar(20241206), AxisBar(20250103), AxisBar(20250110)},
       {{X(W, 0), "2023/12/01", false},
        {X(W, 2), "2024", true},
        {X(W, 4), "03", false},
        {X(W, 6), "06", false},
        {X(W, 7), "09", false},
        {X(W, 9), "2025", true}}},
      {"monthly and quarterly: the first year and month, then the years",
       {10, 13, 14, 15},
       {AxisBar(20200331), AxisBar(20200630), AxisBar(20210331), AxisBar(20210630), AxisBar(20220331), AxisBar(20230331)},
       {{X(W, 0), "2020/03", false}, {X(W, 2), "2021", false}, {X(W, 4), "2022", false}}},
      {"yearly: years only",
       {16},
       {AxisBar(20201231), AxisBar(20211231), AxisBar(20221231), AxisBar(20231231)},
       {{X(W, 0), "2020", false}, {X(W, 1), "2021", false}, {X(W, 2), "2022", false}}},
  };
  for (const Case& c : cases) {
    for (int freq : c.freqs) {
      EXPECT_EQ(Grid(c.bars, freq, W), c.want) << c.name << ", code " << freq;
      // Must stop the test on a mismatch, because the loop below indexes c.want by the size of
      // rects.
      ASSERT_EQ(rects.size(), c.want.size());
      for (size_t i = 0; i < rects.size(); ++i)
        EXPECT_EQ(rects[i], Placed(c.want[i].x, c.want[i].text)) << c.name << " #" << i;
    }
  }
}

TEST_F(TATimeAxis, GridLabelsFromADateListNeedADateAndForMultiDayATime) {
  // Slot 1 has a date but no time, and slot 3 a time but no date. Slot 1 therefore separates the
  // two groups: code 7 skips it and code 2 labels it, while slot 3 is skipped by both.
  const TADateTime dates[] = {
      {20240304, 90000}, {20240305, 0}, {20240306, 90000}, {0, 90000}, {20240308, 90000}};
  plot = CRect(0, 0, 400, 20);
  // The newest flag is set here, yet the expected list holds just the two ordinary labels.
  ASSERT_TRUE(
      obj.MakeGridLabels(&dc, &mode, nullptr, dates, plot, 7, 0, 4, 5, xs, texts, rects, true));
  EXPECT_EQ(Labels(),
            (std::vector<Label>{{X(80, 0), "3/04 09:00", false}, {X(80, 2), "3/06", false}}));
  // Intraday slots only need the date.
  ASSERT_TRUE(
      obj.MakeGridLabels(&dc, &mode, nullptr, dates, plot, 2, 0, 4, 5, xs, texts, rects, false));
  EXPECT_EQ(Labels(), (std::vector<Label>{{X(80, 0), "3/04 09:00", false},
                                          {X(80, 1), "3/05", true},
                                          {X(80, 2), "3/06", true}}));
}

TEST_F(TATimeAxis, GridLabelsStopAtTheDataEndAndNeedTheirInputs) {
  const std::vector<QOHistData> bars = {AxisBar(20201231), AxisBar(20211231), AxisBar(20221231), AxisBar(20231231)};
  plot = CRect(0, 0, 320, 20);
  // Old contents are put into every output first, so the checks below also prove that a call
  // replaces what it finds and does not append to it.
  xs = {1};
  texts = {{"old", false}};
  rects = {CRect(1, 1, 2, 2)};
  obj.m_gridTexts = {"old"};
  // The range covers four slots but only two hold data. Slot 1 is still labelled although it is
  // the last one with data: the slot left blank is the last of the range, here slot 3. Slots stay
  // 80 pixels wide because the plot is divided by the range, giving centres 40 and 120.
  ASSERT_TRUE(obj.MakeGridLabels(&dc, &mode, bars.data(), nullptr, plot, 16, 0, 3, 2, xs, texts,
                                 rects, false));
  EXPECT_EQ(Labels(), (std::vector<Label>{{40, "2020", false}, {120, "2021", false}}));
  EXPECT_TRUE(obj.m_gridTexts.empty());

  // The successful call above left two labels behind, so the empty vectors checked next show that
  // a refused call clears its outputs too. The other refusals are a call with neither bars nor
  // dates and a range whose first slot lies after its last.
  EXPECT_FALSE(obj.MakeGridLabels(&dc, nullptr, bars.data(), nullptr, plot, 16, 0, 3, 4, xs, texts,
                                  rects, false));
  EXPECT_TRUE(xs.empty() && texts.empty() && rects.empty());
  EXPECT_FALSE(
      obj.MakeGridLabels(&dc, &mode, nullptr, nullptr, plot, 16, 0, 3, 4, xs, texts, rects, false));
  EXPECT_FALSE(obj.MakeGridLabels(&dc, &mode, bars.data(), nullptr, plot, 16, 3, 2, 4, xs, texts,
                                  rects, false));
}

TEST_F(TATimeAxis, OverlapsGoToTheMoreImportantBoundary) {
  // Slots two digits wide; every text is a whole number of digits wide.
  const int c = digit;
  // An even number of digits keeps every half width exact, so the collisions can be worked out in
  // digits: the centre of slot i lies at 2i + 1.
  const int W = 2 * c;
  // Minute chart over two days: the hour label just before the new day gives way to the day;
  // the next hour label, colliding with the day, is dropped; a later one fits again.
  std::vector<QOHistData> minutes;
  // Adding 500 to an hhmmss time is five minutes. Eight steps end at 93500, before the minutes
  // would overflow past 59.
  for (int m = 0; m < 8; ++m) minutes.push_back(AxisBar(20240304, 90000 + m * 500, 20240304));
  minutes.push_back(AxisBar(20240304, 100000, 20240304));
  minutes.push_back(AxisBar(20240305, 90000, 20240305));
  minutes.push_back(AxisBar(20240305, 100000, 20240305));
  minutes.push_back(AxisBar(20240305, 110000, 20240305));
  minutes.push_back(AxisBar(20240305, 120000, 20240305));
  // In digits, hour 10 at slot 8 covers 16 to 19 and the day at slot 9 covers 17 to 22, so the
  // hour is removed. Hour 10 at slot 10 covers 20 to 23 and is dropped. Hour 11 at slot 11 starts
  // at 22, exactly where the day ends, and touching is not overlapping.
  EXPECT_EQ(Grid(minutes, 2, W),
            (std::vector<Label>{
                {X(W, 0), "3/04 09:00", false}, {X(W, 9), "3/05", true}, {X(W, 11), "11", false}}));
  EXPECT_EQ(rects[1], Placed(X(W, 9), "3/05"));

  // Weekly: a year label takes the place of the month label before it; the month label after
  // the year is dropped.
  const std::vector<QOHistData> weeks = {AxisBar(20240105), AxisBar(20240112), AxisBar(20240216), AxisBar(20240419),
                                         AxisBar(20240517), AxisBar(20240719), AxisBar(20240830), AxisBar(20240906),
                                         AxisBar(20250103), AxisBar(20250307), AxisBar(20250314)};
  // No bar falls in March or June 2024, so the only month label before the year is September at
  // slot 7, covering digits 14 to 17. The year at slot 8 covers 15 to 20 and replaces it; March
  // 2025 at slot 9 starts at 18 and is dropped.
  EXPECT_EQ(Grid(weeks, 9, W),
            (std::vector<Label>{{X(W, 0), "2024/01/05", false}, {X(W, 8), "2025", true}}));
  // Wide enough, all three stay.
  EXPECT_EQ(Grid(weeks, 9, 8 * c), (std::vector<Label>{{X(8 * c, 0), "2024/01/05", false},
                                                       {X(8 * c, 7), "09", false},
                                                       {X(8 * c, 8), "2025", true},
                                                       {X(8 * c, 9), "03", false}}));
  // The first label outranks a year label that collides with it; the year then shows at the
  // first week where it fits.
  const std::vector<QOHistData> turn = {AxisBar(20231229), AxisBar(20240105), AxisBar(20240112), AxisBar(20240119),
                                        AxisBar(20240126), AxisBar(20240202), AxisBar(20240209), AxisBar(20240216)};
  // The first label covers digits 0 to 11, and a year label at slot i starts at 2i - 1. Slot 5
  // would start at 9 and still collides; slot 6 starts at 11 and fits. A blocked year is thus
  // tried again on later weeks.
  EXPECT_EQ(Grid(turn, 9, W),
            (std::vector<Label>{{X(W, 0), "2023/12/29", false}, {X(W, 6), "2024", true}}));
}

TEST_F(TATimeAxis, LabelSpacingOnNarrowAndWideAreas) {
  const int c = digit;
  // Daily bars over five months and a year change.
  const std::vector<QOHistData> days = {AxisBar(20240315), AxisBar(20240401), AxisBar(20240402), AxisBar(20240501),
                                        AxisBar(20240603), AxisBar(20240701), AxisBar(20250102), AxisBar(20250103)};
  EXPECT_EQ(Grid(days, 8, 80), (std::vector<Label>{{X(80, 0), "2024/03/15", false},
                                                   {X(80, 1), "04", false},
                                                   {X(80, 3), "05", false},
                                                   {X(80, 4), "06", false},
                                                   {X(80, 5), "07", false},
                                                   {X(80, 6), "2025/01", true}}));
  // Narrow: April collides with the first label (and its second bar is in the same month),
  // May collides too, June and July fit edge to edge, the year collides with July.
  EXPECT_EQ(Grid(days, 8, 3 * c), (std::vector<Label>{{X(3 * c, 0), "2024/03/15", false},
                                                      {X(3 * c, 4), "06", false},
                                                      {X(3 * c, 5), "07", false}}));
  // June and July are one slot of three digits apart, and each rectangle is two digits of text
  // plus one of gap, so the edges meet exactly whatever the digit width.
  EXPECT_EQ(rects[1].right, rects[2].left);

  // A year label sticking out past the right edge is dropped: with slots a pixel narrower
  // than two digits the year at slot 8 ends beyond the plot; with four-digit slots it fits.
  std::vector<QOHistData> years;
  for (int y : {2020, 2020, 2020, 2020, 2020, 2021, 2021, 2021, 2022, 2023})
    years.push_back(AxisBar(y * 10000 + 1231));
  // For digit width c the plot ends at 20c - 10. The 2022 label at slot 8 is centred on 17c - 9,
  // starts at 15c - 9 and ends at 20c - 9, a single pixel too far.
  const int narrow = 2 * c - 1;
  EXPECT_EQ(Grid(years, 16, narrow),
            (std::vector<Label>{{X(narrow, 0), "2020", false}, {X(narrow, 5), "2021", false}}));
  EXPECT_EQ(Grid(years, 16, 4 * c), (std::vector<Label>{{X(4 * c, 0), "2020", false},
                                                        {X(4 * c, 5), "2021", false},
                                                        {X(4 * c, 8), "2022", false}}));
}

TEST_F(TATimeAxis, DailyNewestDateLabelSitsLeftOfItsBar) {
  const std::vector<QOHistData> days = {AxisBar(20240315), AxisBar(20240401), AxisBar(20240501), AxisBar(20240603),
                                        AxisBar(20240701), AxisBar(20250102), AxisBar(20250103)};
  const int W = 80;
  const int w = Width("2025/01/02");
  // The newest label comes first and is not tested for overlaps; July then collides with it.
  EXPECT_EQ(Grid(days, 8, W, true), (std::vector<Label>{{X(W, 5), "2025/01/02", false},
                                                        {X(W, 0), "2024/03/15", false},
                                                        {X(W, 1), "04", false},
                                                        {X(W, 2), "05", false},
                                                        {X(W, 3), "06", false},
                                                        {X(W, 5), "2025/01", true}}));
  // Unlike the ordinary labels, this rectangle is exactly as wide as its text, without the extra
  // digit.
  EXPECT_EQ(rects[0], CRect(X(W, 5) - w / 2 - w, 0, X(W, 5) - w / 2, 20));

  // Near the left edge the label starts at the plot's left; too close to it there is none.
  EXPECT_EQ(Grid({AxisBar(20240315), AxisBar(20240318)}, 8, 40, true).front().text, "2024/03/15");
  // Slot 0 is both the first and the newest bar, so both labels have the same text. The width
  // tells them apart: an ordinary first label would end at w plus a digit.
  EXPECT_EQ(rects[0], CRect(0, 0, w, 20));
  EXPECT_EQ(Grid({AxisBar(20240315), AxisBar(20240318), AxisBar(20240319)}, 8, 30, true),
            (std::vector<Label>{{X(30, 0), "2024/03/15", false}}))
      << "the newest bar at 45 pixels has no room for its label on its left";
  // Without the flag, or from a date list, there is no newest label.
  EXPECT_EQ(Grid(days, 8, W, false).front().text, "2024/03/15");
}

TEST_F(TATimeAxis, DrawTimeAxisPaintsTicksAndTextsByWeight) {
  const std::vector<QOHistData> bars = {AxisBar(20240304, 90000, 20240304),
                                        AxisBar(20240304, 100000, 20240304),
                                        AxisBar(20240305, 90000, 20240305), AxisBar(20240305, 100000)};
  // DrawTimeAxis needs a loaded series as well as the grid labels, so the bars go into the model
  // before the labels are made into its own members.
  LoadMain(bars);
  plot = CRect(10, 0, 330, 20);
  ASSERT_TRUE(obj.MakeGridLabels(&dc, &mode, bars.data(), nullptr, plot, 2, 0, 3, 4, obj.m_gridX,
                                 obj.m_gridLabelTexts, obj.m_gridLabelRects, false));
  ASSERT_EQ(obj.m_gridX.size(), 3u);
  CFont* font = mode.GetSmallerFont(1)->GetFont();
  ASSERT_NE(font, nullptr);
  ASSERT_NE(dc.GetCurrentFont(), nullptr);
  const HFONT before = *dc.GetCurrentFont();
  const COLORREF colour = RGB(200, 10, 20);
  const CRect axis(5, 100, 340, 130);
  const int margin = 6;  // plot right = 340 - 1 - 3
  // Drops everything recorded so far, so the counts below cover this one drawing call.
  rec.Clear();
  obj.DrawTimeAxis(&dc, axis, margin, 0, 3, colour, font);

  const auto fills = rec.Find("FillSolidRect");
  const auto draws = rec.Find("DrawText");
  ASSERT_EQ(fills.size(), 3u) << rec.Dump();
  ASSERT_EQ(draws.size(), 3u) << rec.Dump();
  const bool bold[3] = {false, false, true};
  // Each label gets a tick one pixel wide and half a text height tall, hanging from the axis top.
  // Its text starts two pixels below the tick at the label rectangle's left, but may run as far as
  // the plot's right edge at 336. The font passed in is already bold, so the weight of 400 for
  // plain labels shows that the label's flag decides, not the font.
  for (size_t i = 0; i < 3; ++i) {
    CSize size;
    mode.GetSmallerFont(1)->MeasureText(size, &dc, obj.m_gridLabelTexts[i].text);
    const int h = size.cy;
    EXPECT_EQ(fills[i].rc, CRect(obj.m_gridX[i], 100, obj.m_gridX[i] + 1, 100 + h / 2));
    EXPECT_EQ(fills[i].colour, colour);
    EXPECT_EQ(draws[i].text, obj.m_gridLabelTexts[i].text);
    EXPECT_EQ(draws[i].rc,
              CRect(obj.m_gridLabelRects[i].left, 100 + h / 2 + 2, 336, 100 + h / 2 + 2 + h));
    EXPECT_EQ(draws[i].fontWeight, bold[i] ? 700 : 400);
    EXPECT_EQ(draws[i].colour, colour);
    EXPECT_EQ(draws[i].bkMode, TRANSPARENT);
    EXPECT_EQ(draws[i].flags & (DT_SINGLELINE | DT_VCENTER), DT_SINGLELINE | DT_VCENTER);
  }
  ASSERT_NE(dc.GetCurrentFont(), nullptr);
  EXPECT_EQ(HFONT(*dc.GetCurrentFont()), before) << "the DC keeps its own font";

  // Nothing without a range or without bars.
  rec.Clear();
  obj.DrawTimeAxis(&dc, axis, margin, 3, 2, colour, font);
  // Holds the same labels as the drawn model but no series, so the missing bars are the only
  // reason it draws no text.
  CTAObj empty;
  empty.m_gridX = obj.m_gridX;
  empty.m_gridLabelTexts = obj.m_gridLabelTexts;
  empty.m_gridLabelRects = obj.m_gridLabelRects;
  empty.DrawTimeAxis(&dc, axis, margin, 0, 3, colour, font);
  EXPECT_TRUE(rec.Find("DrawText").empty());
}

TEST_F(TATimeAxis, TimeAxisUnitComesFromTheSeriesTimeMarks) {
  // Takes minutes since midnight, both ends included, and converts them to hhmmss: 715 becomes 11
  // * 10000 + 55 * 100 = 115500.
  auto minutes = [](int from, int to) {
    std::vector<QOHistData> v;
    for (int t = from; t <= to; t += 5) v.push_back(AxisBar(20240304, (t / 60) * 10000 + t % 60 * 100));
    return v;
  };
  struct Case {
    const char* name;
    int freq;
    std::vector<QOHistData> bars;
    int unit;
  };
  // With more than two bars, the unit follows how many months, days or hours the series spans:
  // three hours give unit 2, two hours the finer unit 3, forty minutes unit 5. The two-bar cases
  // show that a short series does not follow its span: two yearly bars a year apart still give
  // days.
  const std::vector<Case> cases = {
      {"three months", 8, {AxisBar(20240315), AxisBar(20240415), AxisBar(20240515), AxisBar(20240615)}, 0},
      {"days of one month", 8, {AxisBar(20240311), AxisBar(20240312), AxisBar(20240313)}, 1},
      {"three hours of one day", 2, minutes(9 * 60, 11 * 60 + 55), 2},
      {"two hours of one day: half hours", 2, minutes(9 * 60, 10 * 60 + 55), 3},
      {"forty minutes: five minutes", 2, minutes(9 * 60, 9 * 60 + 40), 5},
      {"two daily bars: days", 11, {AxisBar(20240311), AxisBar(20240312)}, 1},
      {"two yearly bars: days", 16, {AxisBar(20221231), AxisBar(20231231)}, 1},
      {"two minute bars: minutes", 2, {AxisBar(20240311, 90000), AxisBar(20240311, 90100)}, 6},
  };
  for (const Case& c : cases) {
    mode.SetFreq(c.freq);
    LoadMain(c.bars);
    // Resets the unit to unchosen, so a value left by the previous case cannot pass for a fresh
    // choice.
    obj.m_timeLabelUnit = -1;
    EXPECT_EQ(obj.CalcTimeAxisLabels(&dc, nullptr, &mode, CRect(0, 0, 600, 100),
                                     CRect(0, 100, 600, 120), 0, true),
              1);
    EXPECT_EQ(obj.m_timeLabelUnit, c.unit) << c.name;
  }
}

TEST_F(TATimeAxis, TimeAxisLabelsByUnitWithSpacing) {
  mode.SetFreq(2);
  std::vector<QOHistData> bars;
  for (int t = 9 * 60; t < 11 * 60; t += 5)
    bars.push_back(AxisBar(20240304, (t / 60) * 10000 + t % 60 * 100));
  LoadMain(bars);  // 24 slots
  const int sw = 4 * digit;
  // The two extra pixels leave one on each side of the 24 slots, which is why every expected
  // position starts from 1.
  const CRect area(0, 0, 24 * sw + 2, 100);  // the plot starts at 1: four digits a slot
  const CRect axis(0, 100, 24 * sw + 2, 120);
  ASSERT_EQ(obj.CalcTimeAxisLabels(&dc, nullptr, &mode, area, axis, 0, true), 1);
  EXPECT_EQ(obj.m_timeLabelUnit, 3);
  auto x = [sw](int i) { return 1 + sw * i + sw / 2; };
  const PosLabels halfHours = {
      {x(0), "3/04  09:00"}, {x(6), "09:30"}, {x(12), "10:00"}, {x(18), "10:30"}};
  EXPECT_EQ(Pairs(obj.m_timeLabels), halfHours);

  // Without the flag the kept unit stays: every minute then, spaced by width plus a digit.
  obj.m_timeLabelUnit = 6;
  ASSERT_EQ(obj.CalcTimeAxisLabels(&dc, nullptr, &mode, area, axis, 0, false), 1);
  // The bars are five minutes apart, so each one starts a new minute and spacing alone decides.
  // Slot 3 lies exactly 12 digits after slot 0, which is not beyond the limit, so slot 4 (09:20)
  // comes next. A five-digit time then needs more than six digits, and at four digits a slot that
  // means every second slot.
  PosLabels everyMinute = {{x(0), "3/04  09:00"}};
  // The major label is 11 digits wide: the next label must lie beyond x(0) + 12 digits.
  for (int i = 4; i < 24; i += 2) {
    if (x(i) + 5 * digit > axis.right) break;
    char buf[8];
    std::snprintf(buf, sizeof(buf), "%02d:%02d", (9 * 60 + 5 * i) / 60, (9 * 60 + 5 * i) % 60);
    everyMinute.push_back({x(i), buf});
  }
  EXPECT_EQ(Pairs(obj.m_timeLabels), everyMinute);
  EXPECT_EQ(everyMinute.back().second, "10:50") << "the walk ends where a label passes the axis";

  // A narrower axis ends the walk sooner; an unchosen unit makes no labels.
  const CRect shortAxis(0, 100, x(8) + 5 * digit - 1, 120);
  ASSERT_EQ(obj.CalcTimeAxisLabels(&dc, nullptr, &mode, area, shortAxis, 0, false), 1);
  EXPECT_EQ(Pairs(obj.m_timeLabels), PosLabels(everyMinute.begin(), everyMinute.begin() + 3))
      << "09:40 would end a pixel past the axis";
  // The call still returns 1: the answer reports that there was a series to work on, not that
  // labels were made.
  obj.m_timeLabelUnit = -1;
  ASSERT_EQ(obj.CalcTimeAxisLabels(&dc, nullptr, &mode, area, axis, 0, false), 1);
  EXPECT_TRUE(obj.m_timeLabels.empty());

  CTAObj none;
  none.SetModeData(&mode);
  // A leftover label shows that the list is emptied even when there is no series and the call
  // returns 0.
  none.m_timeLabels = {{1, "x"}};
  EXPECT_EQ(none.CalcTimeAxisLabels(&dc, nullptr, &mode, area, axis, 0, true), 0);
  EXPECT_TRUE(none.m_timeLabels.empty());
}

TEST_F(TATimeAxis, TimeAxisLabelsOverMonthsAndDays) {
  mode.SetFreq(8);
  const std::vector<QOHistData> days = {AxisBar(20231228), AxisBar(20231229), Unused(20240102),
                                        AxisBar(20240103), AxisBar(20240201), AxisBar(20240202),
                                        AxisBar(20240301)};
  LoadMain(days);
  const CRect area(0, 0, 7 * 80 + 2, 100);
  // The axis reaches well past the plot, which ends near 561. A label's text runs to the right
  // from its position, so the one at slot 6, starting at 521, needs that room to pass the
  // right-edge check.
  const CRect axis(0, 100, 700, 120);
  auto x = [](int i) { return 1 + 80 * i + 40; };
  obj.m_timeLabelUnit = 0;
  ASSERT_EQ(obj.CalcTimeAxisLabels(&dc, nullptr, &mode, area, axis, 0, false), 1);
  // January starts in the unused slot 2, and its label moves on to slot 3, whereas the grid labels
  // would drop it. The last slot is labelled here as well.
  EXPECT_EQ(
      Pairs(obj.m_timeLabels),
      (PosLabels{{x(0), "2023/12"}, {x(3), "2024/01"}, {x(4), "2024/02"}, {x(6), "2024/03"}}));
  obj.m_timeLabelUnit = 1;
  ASSERT_EQ(obj.CalcTimeAxisLabels(&dc, nullptr, &mode, area, axis, 0, false), 1);
  EXPECT_EQ(Pairs(obj.m_timeLabels), (PosLabels{{x(0), "12/28"},
                                                {x(1), "12/29"},
                                                {x(3), "1/03"},
                                                {x(4), "2/01"},
                                                {x(5), "2/02"},
                                                {x(6), "3/01"}}));
}

// The formatter is static and needs neither fonts nor a DC, so this test does without the fixture.
TEST(TATimeAxisText, FormatByUnit) {
  QOHistData bar{};
  bar.nDate = 20240304;
  bar.nCalDate = 20240302;  // the calendar date wins
  bar.nTime = 93500;
  struct Case {
    int unit;
    bool major;
    const char* want;
  };
  // The major flag puts the day in front of the time for units 3 and 6, with two spaces between
  // them. For unit 0 it changes nothing. The month has no leading zero in the day form, but it
  // does in the year form.
  const Case cases[] = {{0, false, "2024/03"},   {0, true, "2024/03"},     {1, true, "3/02"},
                        {2, false, "09:35"},     {3, true, "3/02  09:35"}, {6, false, "09:35"},
                        {6, true, "3/02  09:35"}};
  for (const Case& c : cases) {
    std::string text;
    CTAObj::FormatTimeAxisLabel(bar, c.major, text, c.unit);
    EXPECT_EQ(text, c.want) << "unit " << c.unit << (c.major ? " major" : " minor");
  }
  // With no calendar date the day comes from nDate, so the same bar now reads 3/04 instead of
  // 3/02.
  bar.nCalDate = 0;
  std::string text;
  CTAObj::FormatTimeAxisLabel(bar, false, text, 1);
  EXPECT_EQ(text, "3/04");
}
