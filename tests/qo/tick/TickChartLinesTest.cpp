// The intraday chart's price lines and repaint starts on a recording DC, without a window:
// the strokes each record becomes, pens by direction, the tail, the day's extremes, and the
// record a partial repaint starts from.
#include <gtest/gtest.h>

#include <climits>
#include <map>
#include <vector>

#include "qo/tick/TickChartPaint.h"
#include "win/Dc.h"
#include "win/DrawRecorder.h"
#include "win/Gdi.h"

namespace {

using tickpaint::OhlcRecord;

constexpr COLORREF kFlat = RGB(1, 1, 1);
constexpr COLORREF kUp = RGB(2, 2, 2);
constexpr COLORREF kDown = RGB(3, 3, 3);

struct Seg {
  CPoint from, to;
  COLORREF colour;
  bool operator==(const Seg&) const = default;
};

std::ostream& operator<<(std::ostream& os, const Seg& s) {
  return os << "(" << s.from.x << "," << s.from.y << ")->(" << s.to.x << "," << s.to.y << ") "
            << s.colour;
}

std::vector<Seg> Segments(const win::CDrawRecorder& rec) {
  std::vector<Seg> out;
  for (const auto& r : rec.Find("LineTo")) out.push_back({r.pts[0], r.pts[1], r.colour});
  return out;
}

// Four pixels a minute from 09:00 at x 20; price p at row 200 - p; reference 100.
class PriceLineTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_TRUE(m_dc.CreateRecordingDC(&m_rec, 400, 300));
    m_in.chart = 1;
    m_in.lineWidth = 2;
    m_in.areaRight = 400;
    m_in.refPrice = 100;
    m_in.refY = 100;
    m_in.flat = &m_flat;
    m_in.up = &m_up;
    m_in.down = &m_down;
    m_in.read = [this](int i, OhlcRecord* r) {
      if (i < 0 || i >= static_cast<int>(m_records.size())) return false;
      *r = m_records[i];
      return true;
    };
    m_in.xOfTime = [](int t) { return 20 + (t - 32400) / 60 * 4; };
    m_in.yOfPrice = [](int p) { return 200 - p; };
    m_in.validPrice = [](int p) { return p > 0 && p != INT_MIN; };
    m_in.inSession = [](int t) { return t >= 32400 && t <= 45000; };
  }
  void Draw() {
    m_in.count = static_cast<int>(m_records.size());
    m_dc.SelectObject(&m_flat);
    m_dc.MoveTo(10, 100);  // the end of the lead-in
    tickpaint::DrawOhlcPriceLine(&m_dc, m_in, {&m_max, &m_maxPos, &m_min, &m_minPos});
  }

  win::CDrawRecorder m_rec;
  CDC m_dc;
  CPen m_flat{PS_SOLID, 2, kFlat}, m_up{PS_SOLID, 2, kUp}, m_down{PS_SOLID, 2, kDown};
  tickpaint::PriceLineInput m_in;
  std::vector<OhlcRecord> m_records;
  int m_max = INT_MIN, m_maxPos = INT_MIN, m_min = INT_MAX, m_minPos = INT_MIN;
};

TEST_F(PriceLineTest, MinutesStrokeThroughNewExtremesAndEndWithATail) {
  m_records = {{32400, 100, 102, 99, 101},   // the first minute: the line leaves the reference
               {32460, 101, 104, 98, 103},   // new high and new low: a full bar
               {32520, 103, 103, 97, 97}};   // the last minute, falling
  Draw();
  const std::vector<Seg> expected = {
      {{10, 100}, {20, 100}, kFlat},  // to the first minute at the reference level
      // the first minute seen from the second: new high and low against the reference
      {{20, 100}, {20, 100}, kUp},  // its open lies on the reference
      {{20, 98}, {20, 102}, kUp},
      // the second minute: enters at its open, spans high to low, leaves at its close
      {{20, 99}, {24, 99}, kUp},
      {{24, 96}, {24, 103}, kUp},
      // the last one closes lower: full bar and a tail of LineWidth + 2
      {{24, 97}, {28, 97}, kDown},
      {{28, 97}, {28, 104}, kDown},
      {{28, 103}, {32, 103}, kDown}};
  EXPECT_EQ(Segments(m_rec), expected) << m_rec.Dump();
  EXPECT_EQ(m_max, 104);
  EXPECT_EQ(m_maxPos, 32460);
  EXPECT_EQ(m_min, 97);
  EXPECT_EQ(m_minPos, 32520);
}

TEST_F(PriceLineTest, CloseLineChartAndShortenedTail) {
  m_records = {{32400, 100, 102, 99, 101}, {32460, 101, 104, 98, 103}, {32520, 103, 103, 97, 97}};
  m_in.chart = 4;
  Draw();
  std::vector<CPoint> ends;
  std::vector<COLORREF> colours;
  for (const Seg& s : Segments(m_rec)) {
    ends.push_back(s.to);
    colours.push_back(s.colour);
  }
  EXPECT_EQ(ends, (std::vector<CPoint>{{20, 100}, {20, 100}, {20, 99}, {24, 97}, {28, 103}}));
  EXPECT_EQ(colours, (std::vector<COLORREF>{kFlat, kFlat, kUp, kUp, kDown}));

  // The tail stops one pixel inside the area's right edge.
  m_rec.Clear();
  m_in.chart = 1;
  m_in.areaRight = 31;
  Draw();
  EXPECT_EQ(Segments(m_rec).back(), (Seg{{28, 103}, {30, 103}, kDown}));
}

TEST_F(PriceLineTest, SkippedRecordsAndExtremes) {
  m_records = {{30000, 100, 100, 100, 150},        // before the session: not the first minute
               {32460, 100, 101, 99, 100},          // the first minute
               {32400, 90, 90, 90, 90},             // left of the previous point: no new low
               {32520, INT_MIN, INT_MIN, INT_MIN, 102},  // open, high, low from the close
               {32580, 100, 100, 100, INT_MIN}};    // no close: skipped
  Draw();
  EXPECT_EQ(m_min, 99);
  EXPECT_EQ(m_minPos, 32460);
  EXPECT_EQ(m_max, 102);
  EXPECT_EQ(m_maxPos, 32520);
  const auto segs = Segments(m_rec);
  ASSERT_FALSE(segs.empty());
  // The line enters at the first minute, and ends on the 09:02 minute's close with a tail.
  EXPECT_EQ(segs.front(), (Seg{{10, 100}, {24, 100}, kFlat}));
  EXPECT_EQ(segs.back(), (Seg{{28, 98}, {32, 98}, kUp}));
}

TEST_F(PriceLineTest, SecondsAndOddLotVariants) {
  m_records = {{32405, 100, 101, 99, 100}, {32410, 100, 100, 100, 100}};
  m_in.kind = tickpaint::PriceLineKind::kSeconds;
  m_in.xOfTime = [](int t) { return 20 + (t - 32400); };
  Draw();
  // Every bucket is a full bar; the first bucket is entered at its own second.
  auto segs = Segments(m_rec);
  ASSERT_GE(segs.size(), 3u);
  EXPECT_EQ(segs[0], (Seg{{10, 100}, {25, 100}, kFlat}));
  EXPECT_EQ(segs.back(), (Seg{{30, 100}, {34, 100}, kFlat}));

  // The odd-lot line has one pen and never a tail.
  m_rec.Clear();
  m_in.kind = tickpaint::PriceLineKind::kOddLot;
  m_in.up = m_in.down = &m_flat;
  Draw();
  segs = Segments(m_rec);
  ASSERT_FALSE(segs.empty());
  for (const Seg& s : segs) EXPECT_EQ(s.colour, kFlat);
  EXPECT_EQ(segs.back().to.x, 30);
}

TEST(TickPriceLineTest, OneSlotPerTradeFromTheFirstVisible) {
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 100, 100));
  CPen flat(PS_SOLID, 1, kFlat), up(PS_SOLID, 1, kUp), down(PS_SOLID, 1, kDown);
  std::vector<int> prices = {105, 100, 0, 101, 101, 99};
  tickpaint::TickLineInput in;
  in.firstVisibleTick = 1;
  in.slotWidth = 2;
  in.areaLeft = 0;
  in.flat = &flat;
  in.up = &up;
  in.down = &down;
  in.price = [&](int i) { return prices[i]; };
  in.yOfPrice = [](int p) { return 200 - p; };
  int max = INT_MIN, maxPos = INT_MIN, min = INT_MAX, minPos = INT_MIN;
  dc.SelectObject(&flat);

  // One trade: nothing is drawn and no extreme is set.
  in.endIndex = 2;
  tickpaint::DrawTickPriceLine(&dc, in, {&max, &maxPos, &min, &minPos});
  EXPECT_TRUE(Segments(rec).empty());
  EXPECT_EQ(max, INT_MIN);

  in.endIndex = 6;
  tickpaint::DrawTickPriceLine(&dc, in, {&max, &maxPos, &min, &minPos});
  // Ticks 1, 3, 4, 5 at x 1, 5, 7, 9; the zero price of tick 2 is passed over.
  const std::vector<Seg> expected = {
      {{1, 100}, {5, 99}, kUp}, {{5, 99}, {7, 99}, kFlat}, {{7, 99}, {9, 101}, kDown}};
  EXPECT_EQ(Segments(rec), expected);
  EXPECT_EQ(max, 101);
  EXPECT_EQ(maxPos, 3);
  EXPECT_EQ(min, 99);
  EXPECT_EQ(minPos, 5);
}

TEST(SeriesStartTest, StartIndexFromAnchorClipAndLabels) {
  // Records every 4 pixels from x 80; record i at 80 + 4 i; record 3 has no valid time.
  auto xOf = [](int i, int* x) {
    if (i == 3) return false;
    *x = 80 + 4 * i;
    return true;
  };
  struct Case {
    const char* name;
    int anchorIndex, anchorX;
    CRect clip;
    tickpaint::StartRule rule;
    int margin;
    CRect label;
    int expected;
  };
  const CRect area(50, 0, 350, 200);
  using R = tickpaint::StartRule;
  const std::vector<Case> cases = {
      {"no anchor", -1, 0, CRect(112, 0, 130, 200), R::kFourPoint, 2, CRect(), 0},
      {"clip as wide as the area", 9, 116, CRect(40, 0, 350, 200), R::kFourPoint, 2, CRect(), 0},
      {"clip as wide as the max labels", 9, 116, CRect(112, 0, 130, 200), R::kFourPoint, 2,
       CRect(100, 0, 110, 10), 0},
      {"anchor left of the clip", 5, 90, CRect(112, 0, 130, 200), R::kFourPoint, 2, CRect(), 5},
      // limit 110: records 7 (108), 6 (104 <= 106), 5 (100 <= 102), 4 (96 <= 98)
      {"four points back", 9, 116, CRect(112, 0, 130, 200), R::kFourPoint, 2, CRect(), 4},
      // the record without a time is passed over: 5 (100), 4 (96), 2 (88), 1 (84)
      {"four points past a gap", 7, 108, CRect(104, 0, 120, 200), R::kFourPoint, 1, CRect(), 1},
      {"one point", 9, 116, CRect(112, 0, 130, 200), R::kOnePoint, 1, CRect(), 7},
      {"plain: anchor x against the clip left", 9, 111, CRect(112, 0, 130, 200),
       R::kOnePointPlain, 3, CRect(), 9},
      {"plain walk", 9, 116, CRect(112, 0, 130, 200), R::kOnePointPlain, 3, CRect(), 7},
      {"walk reaches the first record", 2, 88, CRect(80, 0, 90, 200), R::kFourPoint, 1, CRect(),
       0},
  };
  for (const Case& c : cases) {
    tickpaint::StartSearch s;
    s.anchorIndex = c.anchorIndex;
    s.anchorX = c.anchorX;
    s.clip = c.clip;
    s.area = area;
    s.margin = c.margin;
    s.rule = c.rule;
    s.labelUnions[0] = c.label;
    EXPECT_EQ(tickpaint::FindStartIndex(s, xOf), c.expected) << c.name;
  }
}

}  // namespace
