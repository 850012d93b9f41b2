// The intraday chart's time axis labels: the label list of a session table (one session, a
// lunch break, a night session over midnight), the labels drawn under the chart with their x,
// the last label kept inside the area, and the by-tick labels where the trade time changes.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <string>
#include <vector>

#include "TickChildFixture.h"
#include "TickTestPane.h"
#include "qo/base/FontRef.h"
#include "qo/tick/TickChartWnd.h"
#include "win/DrawRecorder.h"

namespace {

using tick_test::TickWindowTest;
using Label = CTickChartWnd::TimeLabel;

constexpr int LabelHM(int h, int m) { return h * 3600 + m * 60; }

struct LabelDay {
  const char* name;
  std::vector<int> starts;
  std::vector<int> ends;  // the last one without the tail
};

const LabelDay kOneSession{"one session", {LabelHM(9, 0)}, {LabelHM(13, 30)}};
const LabelDay kLabelLunch{
    "lunch break", {LabelHM(9, 0), LabelHM(13, 30)}, {LabelHM(11, 30), LabelHM(15, 0)}};
const LabelDay kLabelNight{"night over midnight",
                      {LabelHM(15, 0), 0, LabelHM(8, 45)},
                      {86400, LabelHM(5, 0), LabelHM(13, 45)}};

// The window's session table of a day: the last end with the tail minutes.
void SessionTable(const LabelDay& day, int tail, std::vector<UINT>* starts,
                  std::vector<UINT>* ends) {
  starts->assign(day.starts.begin(), day.starts.end());
  ends->assign(day.ends.begin(), day.ends.end());
  ends->back() += static_cast<UINT>(tail * 60);
}

std::string LabelsText(const std::vector<Label>& labels) {
  std::string out;
  for (const Label& l : labels)
    out += std::to_string(l.nHour) + ":" + std::to_string(l.nMinute) + "=" + l.text + " ";
  return out;
}

TEST(TickChartTimeLabelListTest, LabelsOfEachShapeOfDay) {
  struct Case {
    LabelDay day;
    std::string labels;
    int joined;
  };
  const Case cases[] = {
      // Whole hours by their number; the end at its exact minute after its hour.
      {kOneSession, "9:0=9 10:0=10 11:0=11 12:0=12 13:0=13 13:30=13:30 ", -1},
      // No end label at 11:30: the end and the afternoon's start are one joined label.
      {kLabelLunch, "9:0=9 10:0=10 11:0=11 11:30=11:30/13:30 14:0=14 15:0=15 ", 3},
      // Midnight reads 24 once; the night's end joins the day session's start.
      {kLabelNight,
       "15:0=15 16:0=16 17:0=17 18:0=18 19:0=19 20:0=20 21:0=21 22:0=22 23:0=23 0:0=24 1:0=1 "
       "2:0=2 3:0=3 4:0=4 5:0=5:00/8:45 9:0=9 10:0=10 11:0=11 12:0=12 13:0=13 13:45=13:45 ",
       14},
      // A session ending at midnight before a morning session: "24" joined with its start.
      {{"evening then morning", {LabelHM(18, 0), LabelHM(8, 45)}, {86400, LabelHM(10, 0)}},
       "18:0=18 19:0=19 20:0=20 21:0=21 22:0=22 23:0=23 24:0=24/8:45 9:0=9 10:0=10 ",
       6},
      // A start off the hour keeps its minutes.
      {{"start off the hour", {LabelHM(9, 15)}, {LabelHM(10, 30)}},
       "9:15=9:15 10:0=10 10:30=10:30 ",
       -1},
  };
  for (const Case& c : cases) {
    std::vector<UINT> starts, ends;
    SessionTable(c.day, 7, &starts, &ends);
    int joined = -2;
    const auto labels = CTickChartWnd::BuildSessionTimeLabels(
        starts, ends, static_cast<int>(starts.size()), 7, &joined);
    EXPECT_EQ(LabelsText(labels), c.labels) << c.day.name;
    EXPECT_EQ(joined, c.joined) << c.day.name;
  }
}

class CLabelTestChart : public CTickChartWnd {
 public:
  void SetScale(int max, int min) {
    m_nPriceMax = max;
    m_nPriceMin = min;
    std::fill(std::begin(m_nPriceGrid), std::end(m_nPriceGrid), INT_MIN);
  }
  void SetSessionTable(std::vector<UINT> starts, std::vector<UINT> ends) {
    m_sessionStarts = std::move(starts);
    m_sessionEnds = std::move(ends);
    m_nSessionCount = static_cast<int>(m_sessionStarts.size());
  }
  void SetTickView(int firstVisibleTick) {
    m_nFirstVisibleTick = firstVisibleTick;
    FillVisibleTickTimes();
  }
  BOOL TickMode() const { return m_bTickMode; }
  int SlotWidth() const { return m_nSlotWidth; }
};

struct DrawnLabel {
  std::string text;
  int left;
  bool operator==(const DrawnLabel&) const = default;
};

std::ostream& operator<<(std::ostream& os, const DrawnLabel& l) {
  return os << l.text << "@" << l.left;
}

class TickChartTimeLabelsTest : public TickWindowTest {
 protected:
  void SetUp() override {
    TickWindowTest::SetUp();
    m_pane.m_settings.SetShowMaxMinPrice(0);
    m_pane.m_settings.SetShowCDP(0);
    m_pane.m_settings.SetVolume(1);
    m_pane.m_settings.SetShowInd(0);
    m_pane.m_settings.SetChart(1);
    m_pane.m_settings.SetShowAvgLine(0);
    // A stock without benchmarks: seven minutes of axis after the day's last session.
    m_pane.m_settings.SetShowBenchmark(0);
    CStockKey& key = *m_pane.m_pKey;
    key.SetDecimalPt(0);
    key.SetField(6, 100);
    key.SetField(10, 110);
    key.SetField(11, 90);
    m_chart.SetParentPane(&m_pane);
    ASSERT_TRUE(m_chart.CreateChild(&m_pane, 0));
    m_chart.MoveWindow(0, 0, 800, 300);
    m_chart.SetScale(110, 90);
    ASSERT_EQ(m_chart.GetTailMinutes(&key, &m_pane.m_settings), 7);
  }
  void TearDown() override {
    if (m_chart.GetSafeHwnd()) m_chart.DestroyWindow();
    TickWindowTest::TearDown();
  }
  void Paint(win::CDrawRecorder& rec) { tick_test::RecordRepaint(m_chart, rec, FALSE); }
  void Areas(CRect* chart, CRect* time) {
    RECT c{}, t{};
    ASSERT_TRUE(m_chart.GetChartAndTimeRect(nullptr, &c, &t));
    *chart = c;
    *time = t;
  }
  CSize Extent(const std::string& text) {
    CFontRef* font = nullptr;
    EXPECT_TRUE(m_chart.GetChartFont(&font, FALSE));
    CSize size;
    if (font) font->GetTextExtent(size, nullptr, text);
    return size;
  }
  std::vector<DrawnLabel> Drawn(const win::CDrawRecorder& rec, const CRect& time) {
    std::vector<DrawnLabel> out;
    for (const auto& r : rec.Find("ExtTextOut"))
      if (r.colour == Slot(74) && r.colour2 == Slot(20) && r.pts[0].y == time.top && r.rc == time)
        out.push_back({r.text, r.pts[0].x});
    std::sort(out.begin(), out.end(),
              [](const DrawnLabel& a, const DrawnLabel& b) { return a.left < b.left; });
    return out;
  }
  // x of the 1-pixel fills of a colour whose rectangle starts at row top.
  std::vector<int> FillColumns(const win::CDrawRecorder& rec, COLORREF colour, int top) {
    std::vector<int> xs;
    for (const auto& r : rec.Find("FillSolidRect"))
      if (r.colour == colour && r.rc.Width() == 1 && r.rc.top == top) xs.push_back(r.rc.left);
    std::sort(xs.begin(), xs.end());
    return xs;
  }
  // Columns of dotted grid lines: a pixel of colour 73 at the chart's top + 1 with one of 20
  // under it.
  std::vector<int> DottedColumns(const win::CDrawRecorder& rec, const CRect& chart) {
    std::vector<int> xs;
    const auto pixels = rec.Find("SetPixel");
    for (size_t i = 0; i + 1 < pixels.size(); ++i)
      if (pixels[i].pts[0].y == chart.top + 1 && pixels[i].colour == Slot(73) &&
          pixels[i + 1].pts[0] == CPoint(pixels[i].pts[0].x, chart.top + 2) &&
          pixels[i + 1].colour == Slot(20))
        xs.push_back(pixels[i].pts[0].x);
    std::sort(xs.begin(), xs.end());
    xs.erase(std::unique(xs.begin(), xs.end()), xs.end());
    return xs;
  }

  CLabelTestChart m_chart;
};

TEST_F(TickChartTimeLabelsTest, SessionLabelsAreDrawnAtTheirTimesWithoutOverlap) {
  struct Case {
    const LabelDay* day;
    // The labels drawn, left to right; the last one kept inside the area.
    std::vector<std::string> drawn;
  };
  const Case cases[] = {
      {&kOneSession, {"9", "10", "11", "12", "13", "13:30"}},
      // An hour is about 180 pixels: every label fits, the joined one centred on 11:30.
      {&kLabelLunch, {"9", "10", "11", "11:30/13:30", "14", "15"}},
      // Hours but the first after the day session's start, which the joined label covers.
      {&kLabelNight, {"15", "16", "17", "18", "19",        "20", "21", "22", "23", "24",
                 "1",  "2",  "3",  "4",  "5:00/8:45", "10", "11", "12", "13", "13:45"}},
  };
  for (const Case& c : cases) {
    std::vector<UINT> starts, ends;
    SessionTable(*c.day, 7, &starts, &ends);
    m_chart.SetSessionTable(starts, ends);
    int joined = -1;
    const auto labels = CTickChartWnd::BuildSessionTimeLabels(
        starts, ends, static_cast<int>(starts.size()), 7, &joined);
    win::CDrawRecorder rec;
    Paint(rec);
    CRect chart, time;
    Areas(&chart, &time);
    const CRect axis(chart.left + 10, chart.top, chart.right, chart.bottom);

    std::vector<DrawnLabel> expected;
    for (size_t i = 0; i < labels.size(); ++i) {
      const Label& l = labels[i];
      if (std::find(c.drawn.begin(), c.drawn.end(), l.text) == c.drawn.end()) continue;
      const int x = m_chart.XOfTime(axis, LabelHM(l.nHour, l.nMinute), FALSE);
      const int w = Extent(l.text).cx;
      int left = i == 0 ? x : x - w / 2;
      // The last one is pulled left until its centred box (2 x w / 2 wide) ends a pixel inside.
      if (i + 1 == labels.size())
        left = std::min(left, static_cast<int>(time.right) - 1 - 2 * (w / 2));
      expected.push_back({l.text, left});
    }
    EXPECT_EQ(Drawn(rec, time), expected) << c.day->name;
    ASSERT_EQ(expected.size(), c.drawn.size()) << c.day->name;

    // Every label has its dotted grid line, drawn or not; every drawn one its tick mark.
    std::vector<int> gridXs, markXs;
    for (const Label& l : labels) {
      const int x = m_chart.XOfTime(axis, LabelHM(l.nHour, l.nMinute), FALSE);
      gridXs.push_back(x);
      if (std::find(c.drawn.begin(), c.drawn.end(), l.text) != c.drawn.end()) markXs.push_back(x);
    }
    std::sort(gridXs.begin(), gridXs.end());
    gridXs.erase(std::unique(gridXs.begin(), gridXs.end()), gridXs.end());
    std::sort(markXs.begin(), markXs.end());
    EXPECT_EQ(DottedColumns(rec, chart), gridXs) << c.day->name;
    // A grid line runs from the chart's top + 1 down to its bottom, left out, every other
    // pixel in the grid colour.
    std::vector<int> rows;
    for (const auto& r : rec.Find("SetPixel"))
      if (r.pts[0].x == gridXs[0]) {
        EXPECT_EQ(r.colour, (r.pts[0].y - chart.top) % 2 ? Slot(73) : Slot(20)) << r.ToString();
        rows.push_back(r.pts[0].y);
      }
    ASSERT_EQ(rows.size(), static_cast<size_t>(chart.Height() - 1)) << c.day->name;
    EXPECT_EQ(rows.front(), chart.top + 1);
    EXPECT_EQ(rows.back(), chart.bottom - 1);
    EXPECT_EQ(FillColumns(rec, Slot(74), chart.bottom), markXs) << c.day->name;
  }
}

TEST_F(TickChartTimeLabelsTest, NoLabelsWithoutKeyOrOnAChartTooSmall) {
  std::vector<UINT> starts, ends;
  SessionTable(kLabelLunch, 7, &starts, &ends);
  m_chart.SetSessionTable(starts, ends);
  CRect chart, time;
  Areas(&chart, &time);
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 800, 300));
  m_chart.DrawSessionTimeLabels(m_pane.m_pKey.get(), &dc, time, chart);
  EXPECT_FALSE(Drawn(rec, time).empty());

  const int zero = Extent("0").cx;
  rec.Clear();
  m_chart.DrawSessionTimeLabels(
      m_pane.m_pKey.get(), &dc, time,
      CRect(chart.left, chart.top, chart.left + 2 * zero - 1, chart.bottom));
  EXPECT_TRUE(rec.Records().empty()) << rec.Dump();
  m_pane.m_bHasKey = FALSE;
  m_chart.DrawTimeLabels(&dc, time, chart);
  EXPECT_TRUE(rec.Records().empty()) << rec.Dump();
}

TEST_F(TickChartTimeLabelsTest, TickLabelsWhereTheTimeTextChangesAndThereIsRoom) {
  // Ten trades a second from 09:00:00: the time text changes every ten ticks.
  std::vector<int32_t> values;
  for (int i = 0; i < 120; ++i) values.insert(values.end(), {LabelHM(9, 0) + i / 10, 100});
  m_pane.m_pKey->SetTickList(1, {47, 48}, values);
  m_pane.m_settings.SetChart(3);
  m_chart.ApplyChartSettings();
  ASSERT_TRUE(m_chart.TickMode());
  m_chart.SetTickView(0);
  CRect chart, time;
  Areas(&chart, &time);
  const int slot = m_chart.SlotWidth();
  const CSize size = Extent("09:00:00");
  const int gap = std::max<int>(Extent("0").cx, 3);
  // Labels ten ticks apart overlap, twenty apart they fit.
  ASSERT_LE(10 * slot, size.cx + 2 * gap);
  ASSERT_GT(20 * slot, size.cx + 2 * gap);

  win::CDrawRecorder rec;
  Paint(rec);
  std::vector<DrawnLabel> expected;
  std::vector<int> lineXs;
  for (int tick = 0; tick < 120; tick += 20) {
    const int x = chart.left + 1 + tick * slot;
    if (x + size.cx / 2 >= time.right) break;
    char text[16];
    std::snprintf(text, sizeof text, "09:00:%02d", tick / 10);
    expected.push_back({text, x - size.cx / 2});
    if (tick != 0) lineXs.push_back(x);
  }
  ASSERT_GE(expected.size(), 3u);
  EXPECT_EQ(Drawn(rec, time), expected);
  // Solid grid lines and tick marks at every label but the first visible tick's.
  EXPECT_EQ(FillColumns(rec, Slot(73), chart.top + 1), lineXs);
  EXPECT_EQ(FillColumns(rec, Slot(74), chart.bottom), lineXs);

  // Scrolled to tick 25: its text is the first label, and it gets no grid line.
  m_chart.SetTickView(25);
  win::CDrawRecorder scrolled;
  Paint(scrolled);
  const auto drawn = Drawn(scrolled, time);
  ASSERT_FALSE(drawn.empty());
  EXPECT_EQ(drawn[0], (DrawnLabel{"09:00:02", chart.left + 1 - size.cx / 2}));
  const auto lines = FillColumns(scrolled, Slot(73), chart.top + 1);
  EXPECT_TRUE(std::find(lines.begin(), lines.end(), chart.left + 1) == lines.end());
}

}  // namespace
