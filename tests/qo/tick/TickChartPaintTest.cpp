// The intraday chart's paint on a stand-in tick pane, recorded: the reference line at the row
// its price maps to, the price line drawn last from the lead-in, the frames, a partial repaint
// that draws only the last records, and the limit-price label boxes as pixels.
#include <gtest/gtest.h>

#include <algorithm>
#include <climits>
#include <cmath>
#include <set>
#include <vector>

#include "TickChartTestChart.h"
#include "TickTestPane.h"
#include "qo/tick/TickChartAxis.h"
#include "qo/tick/TickChartWnd.h"
#include "feed/Fields.h"
#include "win/Monitor.h"
#include "win/DrawRecorder.h"

namespace {

using tick_test::TickWindowTest;

// The chart on a test-set scale, with what its paint computed read back.
class CTestTickChart : public tick_test::CScaleSetChart {
 public:
  SeriesAnchor& PriceAnchor() { return m_drawCache.priceAnchor; }
  const SeriesAnchor& SecondsAnchor() const { return m_drawCache.secondsAnchor; }
  int MaxPrice() const { return m_nMaxPrice; }
  int MinPrice() const { return m_nMinPrice; }
  int PriceDiffRef() const { return m_nPriceDiffRef; }
};

class TickChartPaintTest : public TickWindowTest {
 protected:
  void SetUp() override {
    TickWindowTest::SetUp();
    m_pane.m_settings.SetShowMaxMinPrice(0);
    m_pane.m_settings.SetShowCDP(0);
    m_pane.m_settings.SetVolume(1);
    m_pane.m_settings.SetShowInd(0);
    m_pane.m_settings.SetChart(1);
    m_pane.m_settings.SetLineColor(2);
    m_pane.m_settings.SetLineWidth(2);
    CStockKey& key = *m_pane.m_pKey;
    key.SetDecimalPt(2);
    key.SetField(6, 10000);
    key.SetField(10, 11000);
    key.SetField(11, 9000);
    // A minute a record from 09:00, rising and falling around the reference.
    std::vector<int32_t> values;
    for (int m = 0; m < kMinutes; ++m) {
      const int close = 10000 + ((m * 37) % 41 - 20) * 10;
      values.insert(values.end(), {32400 + 60 * m, close - 10, close + 20, close - 30, close, 5});
    }
    key.SetTickList(50, {47, 511, 512, 513, 514, 515}, values);
    m_chart.SetParentPane(&m_pane);
    ASSERT_TRUE(m_chart.CreateChild(&m_pane, 0));
    m_chart.MoveWindow(0, 0, 400, 300);
    Prepare();
  }
  void TearDown() override {
    if (m_chart.GetSafeHwnd()) m_chart.DestroyWindow();
    TickWindowTest::TearDown();
  }
  // The scale and sessions the paint maps over.
  void Prepare() {
    m_chart.SetLimitsDay(kMinutes);
  }
  void Paint(win::CDrawRecorder& rec, const CRect* rcInvalid = nullptr) {
    rec.Listen(&m_chart.GetSurface());
    if (rcInvalid)
      m_chart.InvalidateRect(rcInvalid, FALSE);
    else
      m_chart.Invalidate(FALSE);
    m_chart.UpdateWindow();
    rec.StopListening();
  }
  CRect PriceArea() {
    CRect rc;
    EXPECT_TRUE(m_chart.GetPriceAreaRect(nullptr, &rc));
    return rc;
  }
  // The reference line: one row filled in colour 90.
  std::vector<win::DrawRecord> RefLines(const win::CDrawRecorder& rec) {
    std::vector<win::DrawRecord> out;
    for (const auto& r : rec.Find("FillSolidRect"))
      if (r.colour == Slot(90) && r.rc.Height() == 1) out.push_back(r);
    return out;
  }
  std::vector<win::DrawRecord> PriceLineSegments(const win::CDrawRecorder& rec) {
    std::vector<win::DrawRecord> out;
    for (const auto& r : rec.Find("LineTo"))
      if (r.colour == Slot(76) || r.colour == Slot(77) || r.colour == Slot(78)) out.push_back(r);
    return out;
  }

  static constexpr int kMinutes = 60;
  CTestTickChart m_chart;
};

TEST_F(TickChartPaintTest, ReferenceLineLiesAtTheMappedRow) {
  win::CDrawRecorder rec;
  Paint(rec);
  const CRect price = PriceArea();
  ASSERT_FALSE(price.IsRectEmpty());
  // Limits 10 % either side: the reference splits the area in the middle.
  const int expectedY = price.top + (price.Height() - 1) / 2;
  const auto refLines = RefLines(rec);
  ASSERT_EQ(refLines.size(), 1u) << rec.Dump();
  EXPECT_EQ(refLines[0].rc, CRect(price.left + 1, expectedY, price.right, expectedY + 1));
  EXPECT_EQ(m_chart.PriceDiffRef(), expectedY);

  // A range below the reference (reference outside it) maps over one linear scale, and the
  // reference line is left out.
  m_chart.SetScale(9800, 9000, {9500, 9000});
  win::CDrawRecorder above;
  Paint(above);
  EXPECT_TRUE(RefLines(above).empty()) << above.Dump();

  // Reference 10000 in a range 9000..10500: two thirds of the rows lie above it.
  m_chart.SetScale(10500, 9000, {10000, 10500, 9000});
  win::CDrawRecorder split;
  Paint(split);
  const int splitY = price.top + (price.Height() - 1) * 1 / 3;  // r = 500 / 1000
  const auto splitLines = RefLines(split);
  ASSERT_EQ(splitLines.size(), 1u) << split.Dump();
  EXPECT_EQ(splitLines[0].rc.top, splitY);
}

TEST_F(TickChartPaintTest, PriceLineLeavesTheReferenceAndIsDrawnLast) {
  win::CDrawRecorder rec;
  Paint(rec);
  const CRect price = PriceArea();
  const auto segs = PriceLineSegments(rec);
  ASSERT_GT(segs.size(), static_cast<size_t>(kMinutes));
  const int refY = m_chart.PriceDiffRef();
  // The lead-in: 10 pixels at the reference level from the first session's start.
  EXPECT_EQ(segs[0].pts[0], CPoint(price.left, refY));
  EXPECT_EQ(segs[0].pts[1], CPoint(price.left + 10, refY));
  EXPECT_EQ(segs[0].colour, Slot(78));
  EXPECT_EQ(segs[0].penWidth, 2);
  // Nothing is drawn over the price line.
  const auto& all = rec.Records();
  auto last = std::find_if(all.rbegin(), all.rend(), [](const win::DrawRecord& r) {
    return r.op != "BitBlt";
  });
  ASSERT_NE(last, all.rend());
  EXPECT_EQ(last->op, "LineTo");
  // Every segment stays inside the price area, and the day's extremes are tracked.
  for (const auto& s : segs)
    for (const CPoint& p : s.pts) {
      EXPECT_GE(p.x, price.left);
      EXPECT_LT(p.x, price.right);
    }
  EXPECT_EQ(m_chart.MaxPrice(), 10200 + 20);
  EXPECT_EQ(m_chart.MinPrice(), 9800 - 30);
  // The price area is framed in colour 70.
  bool framed = false;
  for (const auto& r : rec.Find("FrameRect")) framed = framed || r.rc == price;
  EXPECT_TRUE(framed);
}

TEST_F(TickChartPaintTest, PartialRepaintDrawsFromFourRecordsBeforeTheStrip) {
  win::CDrawRecorder full;
  Paint(full);
  const size_t fullCount = PriceLineSegments(full).size();
  const CRect price = PriceArea();
  // The invalidation of a new minute: anchor at record 50, a strip from record 56 on.
  ASSERT_GT(m_chart.XOfTime(price, 32400 + 60, FALSE) - m_chart.XOfTime(price, 32400, FALSE), 3);
  const int xOf50 = m_chart.XOfTime(CRect(price.left + 10, price.top, price.right, price.bottom),
                                    32400 + 60 * 50, FALSE);
  const int xOf56 = m_chart.XOfTime(CRect(price.left + 10, price.top, price.right, price.bottom),
                                    32400 + 60 * 56, FALSE);
  m_chart.PriceAnchor().anchorIndex = 50;
  m_chart.PriceAnchor().anchorX = xOf50;
  const CRect strip(xOf56, price.top, price.right, price.bottom);
  win::CDrawRecorder part;
  Paint(part, &strip);
  const auto segs = PriceLineSegments(part);
  ASSERT_FALSE(segs.empty());
  EXPECT_LT(segs.size(), fullCount / 2);
  // The anchor lies left of the strip, so the strokes start at record 50: past the lead-in
  // and the join to the first minute nothing is drawn before it.
  const CRect shrunk(price.left + 10, price.top, price.right, price.bottom);
  const int firstX = m_chart.XOfTime(shrunk, 32400, FALSE);
  for (const auto& seg : segs)
    EXPECT_FALSE(seg.pts[1].x > firstX && seg.pts[1].x < xOf50) << seg.ToString();
  EXPECT_GT(segs.back().pts[1].x, xOf56);
  EXPECT_EQ(m_chart.PriceAnchor().lastIndex, kMinutes - 1);
}

TEST_F(TickChartPaintTest, SecondsChartDrawsItsBuckets) {
  // One 1920-pixel monitor: 09:00-10:00 and its tail in 5-second buckets.
  std::vector<MONITORINFO> monitors = {
      {sizeof(MONITORINFO), {0, 0, 1920, 1080}, {0, 0, 1920, 1040}, MONITORINFOF_PRIMARY}};
  win::OverrideMonitors(&monitors);
  CStockKey& key = *m_pane.m_pKey;
  key.SetTradeTimes({9001000});
  key.SetTickList(TICK_TRADES, {FIELD_TIME, FIELD_LAST_PRICE, FIELD_TICK_VOLUME},
                  {32407, 10100, 3, 32408, 9900, 2, 33000, 10050, 4});
  m_pane.m_settings.SetChart(5);
  ASSERT_TRUE(m_chart.BuildSessions(nullptr, nullptr));
  m_chart.RebuildSecondsSeries();
  win::OverrideMonitors(nullptr);
  ASSERT_TRUE(m_chart.IsSecondsChart());
  ASSERT_EQ(m_chart.GetMergeSeconds(), 5);
  ASSERT_EQ(m_chart.GetSecondsBarsUsed(), (33000 - 32400) / 5 + 1);
  m_chart.SetScale(11000, 9000, {10000, 10500, 11000, 9500, 9000});

  win::CDrawRecorder rec;
  Paint(rec);
  const CRect price = PriceArea();
  const CRect shrunk(price.left + 10, price.top, price.right, price.bottom);
  const int x1 = m_chart.XOfTime(shrunk, 32407, FALSE);
  const int x2 = m_chart.XOfTime(shrunk, 33000, FALSE);
  ASSERT_LT(x1, x2);
  const auto segs = PriceLineSegments(rec);
  ASSERT_FALSE(segs.empty()) << rec.Dump();
  bool bar1 = false, bar2 = false;
  for (const auto& s : segs) {
    const bool vertical = s.pts[0].x == s.pts[1].x && s.pts[0].y != s.pts[1].y;
    bar1 = bar1 || (vertical && s.pts[0].x == x1);
    bar2 = bar2 || (vertical && s.pts[0].x == x2);
  }
  // Each bucket is a bar at its earliest tick's second; the line ends in a tail.
  EXPECT_TRUE(bar1) << rec.Dump();
  EXPECT_TRUE(bar2) << rec.Dump();
  EXPECT_EQ(segs.back().pts[0].x, x2);
  EXPECT_EQ(segs.back().pts[1].x, x2 + 2 + 2);
  EXPECT_EQ(segs.back().pts[0].y, segs.back().pts[1].y);
  EXPECT_EQ(m_chart.SecondsAnchor().lastIndex, m_chart.GetSecondsBarsUsed() - 1);
  EXPECT_EQ(m_chart.MaxPrice(), 10100);
  EXPECT_EQ(m_chart.MinPrice(), 9900);
}

// The contrast ratio of two colours by their relative luminance: 1 for equal colours, 21 for
// black on white.
double ContrastRatio(COLORREF a, COLORREF b) {
  auto luminance = [](COLORREF c) {
    auto linear = [](int v) {
      const double s = v / 255.0;
      return s <= 0.03928 ? s / 12.92 : std::pow((s + 0.055) / 1.055, 2.4);
    };
    return 0.2126 * linear(GetRValue(c)) + 0.7152 * linear(GetGValue(c)) +
           0.0722 * linear(GetBValue(c));
  };
  const double la = luminance(a), lb = luminance(b);
  return (std::max(la, lb) + 0.05) / (std::min(la, lb) + 0.05);
}

TEST_F(TickChartPaintTest, LimitPriceLabelsAreReadableInTheirBoxes) {
  // The grid holds both limits (110.0 and 90.0): each is drawn in its own box, and the text
  // must stand out of it in every colour style.
  struct Label {
    const char* text;
    int textSlot, boxSlot;
  } labels[] = {{"110.0", 347, 31}, {"90.0", 348, 33}};
  CFont* font = m_pane.m_settings.GetSmallerFont(1)->GetFont();
  ASSERT_NE(font, nullptr);
  CRect client;
  m_chart.GetClientRect(&client);
  for (int style = 0; style < COLOR_STYLE_COUNT; ++style) {
    m_colors.SelectStyle(style);
    win::CDrawRecorder rec;
    Paint(rec);
    for (const Label& l : labels) {
      SCOPED_TRACE(testing::Message() << "style " << style << ", " << l.text);
      const auto texts = rec.Find("ExtTextOut");
      auto it = std::find_if(texts.begin(), texts.end(),
                             [&](const win::DrawRecord& r) { return r.text == l.text; });
      ASSERT_NE(it, texts.end()) << rec.Dump();
      CClientDC dc(&m_chart);
      CFont* old = dc.SelectObject(font);
      const CSize size = dc.GetTextExtent(l.text);
      dc.SelectObject(old);
      CRect box(it->pts[0], size);
      box.IntersectRect(&box, &it->rc);
      box.IntersectRect(&box, &client);
      ASSERT_FALSE(box.IsRectEmpty());
      // The box's pixels are the box colour and the text colour, and both are there.
      const COLORREF back = Slot(l.boxSlot);
      const COLORREF text = Slot(l.textSlot);
      std::set<COLORREF> seen;
      int textPixels = 0;
      for (int y = box.top; y < box.bottom; ++y)
        for (int x = box.left; x < box.right; ++x) {
          const COLORREF c = m_chart.GetSurface().GetPixel(x, y);
          seen.insert(c);
          if (c != back) ++textPixels;
        }
      EXPECT_TRUE(seen.count(back));
      EXPECT_GT(textPixels, 0) << "the text cannot be told from its box";
      EXPECT_EQ(seen, (std::set<COLORREF>{back, text}));
      EXPECT_GE(ContrastRatio(text, back), 3.0);
    }
  }
}

TEST_F(TickChartPaintTest, OnlyAPaintDcIsPaintedOn) {
  win::CDrawRecorder rec;
  CDC dc;
  ASSERT_TRUE(dc.CreateRecordingDC(&rec, 400, 300));
  m_chart.OnDraw(&dc);
  EXPECT_TRUE(rec.Records().empty()) << rec.Dump();
}

}  // namespace
