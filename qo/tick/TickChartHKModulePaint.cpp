// The Hong Kong intraday chart module's scales (range, labels and widths, minute buckets and the
// volume scale, computed by its components) and its five paint passes: time axis,
// price labels, volume labels, frames, and the volume bars under the benchmark and price lines.
#include <algorithm>
#include <climits>

#include "feed/Fields.h"
#include "qo/base/FontRef.h"
#include "qo/base/ValueFormat.h"
#include "qo/chart/ToolMgr.h"
#include "qo/document/ColorScheme.h"
#include "qo/tick/TickChartHKModuleRules.h"
#include "qo/tick/TickChartHKModuleWnd.h"
#include "qo/tick/TickChartPaint.h"
#include "qo/tick/TickChartVolume.h"
#include "qo/tick/TickModeData.h"
#include "qoStock/StockKey.h"
#include "win/Dc.h"
#include "win/Gdi.h"

namespace {

// Paints the module from a snapshot: OnDraw copies what the scale components hold into m_copy, and
// PaintChart lays out the rectangles from the copied label widths, fills a PaintContext and hands
// it to the five passes. The components keep no fixed symbol, so most entry points bind them to
// the current key and mode before asking anything of them. The passes run in order on one surface,
// so later ones cover earlier ones, and the price line ends up on top. The scale methods in the
// first half feed the components between paints, and their results show once OnDraw takes the next
// copy.
enum : int {
  kHpSlotBack = 20,
  kHpSlotVolumeText = 21,
  kHpSlotPriceText = 22,
  kHpSlotFlat = 27,
  kHpSlotUp = 28,
  kHpSlotDown = 29,
  kHpSlotUpperBack = 31,
  kHpSlotLowerBack = 33,
  kHpSlotChartBack = 41,
  kHpSlotFrame = 70,
  kHpSlotGrid = 73,
  kHpSlotTime = 74,
  kHpSlotVolumeBar = 75,
  kHpSlotPriceLine = 78,
  kHpSlotBenchFirst = 79,
  kHpSlotBenchLast = 88,
  kHpSlotRefLine = 90,
  kHpSlotUpperText = 347,
  kHpSlotLowerText = 348,
};

// Zero counts as a value here, so callers for which zero means no data test for it separately.
bool HkValue(int32_t v) { return v != FIELD_NO_VALUE; }

// Gives 0 x 0 without a font or DC, so a caller that divides or offsets by the size needs no check
// of its own.
CSize HkExtent(CFontRef* font, CDC* pDC, const std::string& text) {
  CSize size(0, 0);
  if (font && pDC) font->GetTextExtent(size, pDC, text);
  return size;
}

}  // namespace

// What every pass needs, taken once per paint.
struct CTickChartHKModuleWnd::PaintContext {
  // May be null, as may mode and font; each pass checks the ones it uses.
  CStockKey* key = nullptr;
  CTickModeData* mode = nullptr;
  CColorScheme* scheme = nullptr;
  CFontRef* font = nullptr;
  HKChartRects r;
  HKChartMappingFrame frame;
  // Stays FALSE without a key or when the price scale yields no mapping; frame must not be used
  // for coordinates then.
  BOOL hasFrame = FALSE;
  int32_t ref = FIELD_NO_VALUE;
  int textHeight = 0;  // of "0" in the label font
  COLORREF Color(int slot) const { return GetSchemeColor(scheme, slot); }
};

// ---- Scales ----

void CTickChartHKModuleWnd::BindParts() const {
  CStockKey* key = GetStockKey();
  CTickModeData* mode = GetModeData();
  m_timeAxis.Bind(key, mode);
  m_priceScale.Bind(key, mode);
  m_layout.Bind(key, mode);
  m_volumeScale.Bind(key, mode);
  m_compareList.Bind(key, mode);
  m_sessionReader.Bind(key, mode);
  m_fontSource.Bind(key, mode);
}

// Null when the font source has none, so callers must test the result.
CFontRef* CTickChartHKModuleWnd::LabelFont() const {
  m_fontSource.Bind(GetStockKey(), GetModeData());
  CFontRef* font = nullptr;
  return m_fontSource.GetLabelFont(&font) ? font : nullptr;
}

BOOL CTickChartHKModuleWnd::IsBenchmarkShown() const {
  m_compareList.Bind(GetStockKey(), GetModeData());
  return m_compareList.IsShown();
}

// Does not bind the components itself, so BindParts must run first, as OnDraw does. It only
// collects what they hold and starts none of the Calc steps.
HKChartScaleValues CTickChartHKModuleWnd::GetScaleValues() const {
  HKChartScaleValues v;
  v.sessions = m_timeAxis.GetSessions();
  m_priceScale.GetRange(&v.max, &v.min);
  m_priceScale.CopyLabels(v.priceLabels);
  v.priceLabelWidth = m_priceScale.GetLabelWidth();
  m_volumeScale.CopyLabels(v.volumeLabels);
  v.maxVolume = m_volumeScale.GetMaxVolume();
  v.volumeLabelWidth = m_volumeScale.GetLabelWidth();
  m_volumeScale.CopyBuckets(&v.minuteTimes, &v.minuteVolumes);
  return v;
}

BOOL CTickChartHKModuleWnd::CalcRange(BOOL* pChanged) {
  m_priceScale.Bind(GetStockKey(), GetModeData());
  return m_priceScale.CalcRange(pChanged, m_compareKeys);
}

BOOL CTickChartHKModuleWnd::GetMappingFrame(const RECT& priceArea,
                                            HKChartMappingFrame* pFrame) const {
  m_priceScale.Bind(GetStockKey(), GetModeData());
  return m_priceScale.GetMappingFrame(priceArea, pFrame);
}

std::string CTickChartHKModuleWnd::LabelText(int32_t price) const {
  m_priceScale.Bind(GetStockKey(), GetModeData());
  return m_priceScale.PriceText(price);
}

std::string CTickChartHKModuleWnd::VolumeText(uint32_t value) const {
  m_volumeScale.Bind(GetStockKey(), GetModeData());
  return m_volumeScale.VolumeText(value);
}

// The layout depends on the label widths held now, while the width of the new labels is measured
// separately by CalcLabelWidth. The rectangle used here therefore still reflects the earlier
// width.
void CTickChartHKModuleWnd::CalcLabels(CDC* pDC) {
  m_priceScale.Bind(GetStockKey(), GetModeData());
  HKChartRects r;
  // Without a layout the labels are only cleared.
  if (!GetChartRects(&r)) r = HKChartRects{};
  m_priceScale.CalcLabels(pDC, r.price);
}

void CTickChartHKModuleWnd::CalcLabelWidth(CDC* pDC) {
  m_priceScale.Bind(GetStockKey(), GetModeData());
  m_priceScale.CalcLabelWidth(pDC);
}

void CTickChartHKModuleWnd::BuildMinuteBuckets() {
  m_volumeScale.Bind(GetStockKey(), GetModeData());
  m_volumeScale.BuildMinuteBuckets();
}

// The order matters: the labels are derived after the maximum volume, and their width is measured
// last, from the new labels. The layout in between still uses the previous width.
void CTickChartHKModuleWnd::CalcVolumeScale(CDC* pDC) {
  m_volumeScale.Bind(GetStockKey(), GetModeData());
  m_volumeScale.CalcMaxVolume(nullptr);
  HKChartRects r;
  // A failed layout may leave part of the rectangles filled in, so they are all cleared again
  // before use.
  if (!GetChartRects(&r)) r = HKChartRects{};
  m_volumeScale.CalcVolumeLabels(pDC, r.volume);
  m_volumeScale.CalcVolumeLabelWidth(pDC);
}

// The widths are parameters so that painting can lay out from m_copy while GetChartRects uses the
// components' live widths. The output is cleared first, so it holds empty rectangles when there is
// no window.
BOOL CTickChartHKModuleWnd::LayoutRects(int priceLabelWidth, int volumeLabelWidth,
                                        HKChartRects* pOut) {
  *pOut = HKChartRects{};
  if (!GetSafeHwnd()) return FALSE;
  m_layout.Bind(GetStockKey(), GetModeData());
  m_layout.SetPriceLabelWidth(priceLabelWidth);
  m_layout.SetVolumeLabelWidth(volumeLabelWidth);
  CRect client;
  GetClientRect(&client);
  CClientDC dc(this);
  return m_layout.CalcLayout(&dc, client, pOut);
}

// Uses live label widths, so between a recalculation and the next OnDraw the result can differ
// from what is on screen.
BOOL CTickChartHKModuleWnd::GetChartRects(HKChartRects* pOut) {
  return LayoutRects(m_priceScale.GetLabelWidth(), m_volumeScale.GetLabelWidth(), pOut);
}

// ---- Painting ----

void CTickChartHKModuleWnd::OnDraw(CDC* pDC) {
  // Only a CPaintDC, or a class derived from it, is served; a call with another kind of DC draws
  // nothing.
  if (!pDC || !pDC->IsKindOf(RUNTIME_CLASS(CPaintDC))) return;
  CRect client;
  GetClientRect(&client);
  // Without a buffer the chart is painted straight onto the paint DC, and the copy at the end is
  // skipped.
  CDC* buffer = GetPaneBufferDC(client.Width(), client.Height(), FALSE);
  CDC* dc = buffer ? buffer : pDC;
  // The paint reads only the window's copies of the scales.
  BindParts();
  m_copy = GetScaleValues();
  PaintChart(dc, client, TRUE);
  if (dc != pDC) pDC->BitBlt(0, 0, client.Width(), client.Height(), dc, 0, 0, SRCCOPY);
}

// Paints from the m_copy of the last OnDraw without refreshing it, and leaves out the tools. The
// offset factor has no effect.
void CTickChartHKModuleWnd::FillBackground(CDC* pDC, int /*nOffsetFactor*/) {
  if (!pDC || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  PaintChart(pDC, client, FALSE);
}

// If the layout fails, only the plain background is painted: the passes and the tools are both
// skipped.
void CTickChartHKModuleWnd::PaintChart(CDC* pDC, const CRect& client, BOOL bTools) {
  PaintContext c;
  c.scheme = GetScheme();
  pDC->FillSolidRect(&client, c.Color(kHpSlotBack));
  c.key = GetStockKey();
  c.mode = GetModeData();
  BindParts();
  c.font = LabelFont();
  // The layout runs over the copied label widths.
  if (!LayoutRects(m_copy.priceLabelWidth, m_copy.volumeLabelWidth, &c.r)) return;
  pDC->FillSolidRect(&c.r.chart, c.Color(kHpSlotChartBack));
  if (c.key) {
    // Both need a key; without one, ref keeps FIELD_NO_VALUE and hasFrame stays FALSE, which turns
    // off the price labels and lines.
    c.ref = CHKChartPriceScale::GetReferencePrice(*c.key);
    c.hasFrame = GetMappingFrame(c.r.price, &c.frame);
  }
  c.textHeight = HkExtent(c.font, pDC, "0").cy;
  DrawTimeAxis(pDC, c);
  DrawPriceLabels(pDC, c);
  DrawVolumeLabels(pDC, c);
  DrawFrames(pDC, c);
  DrawBarsAndLines(pDC, c);
  if (!bTools) return;
  CToolMgr* mgr = GetToolMgr();
  if (!mgr || IsToolDrawSuppressed()) return;
  CRgn clip;
  // SelectClipRgn works on a copy of the region, so the local object may go out of scope.
  // Selecting null after the tools are drawn removes the clip, so later drawing on this DC is not
  // confined by it.
  if (clip.CreateRectRgnIndirect(&client)) pDC->SelectClipRgn(&clip);
  mgr->DrawTools(this, pDC, 0);
  pDC->SelectClipRgn(nullptr);
}

namespace {

// Carries the font and DC through the void pointer, because the label layout takes a plain
// function that cannot capture them.
struct HkHalfContext {
  CFontRef* font;
  CDC* dc;
};

// Rounds down: a text 31 pixels wide gives 15.
int HkHalfWidth(const std::string& text, void* ctx) {
  auto* c = static_cast<HkHalfContext*>(ctx);
  return HkExtent(c->font, c->dc, text).cx / 2;
}

}  // namespace

void CTickChartHKModuleWnd::DrawTimeAxis(CDC* pDC, const PaintContext& c) {
  if (!c.key || !c.font || !c.font->GetFont()) return;
  const CSize zero = HkExtent(c.font, pDC, "0");
  // The digit width, but at least 3 pixels, sets the smallest plot worth labelling: with a 7 pixel
  // digit, a plot under 14 pixels wide gets no axis at all.
  const int g = std::max<int>(zero.cx, 3);
  const CRect plot(c.r.chart), strip(c.r.timeAxis);
  if (plot.Width() < 2 * g || strip.Height() < zero.cy) return;
  HkHalfContext half{c.font, pDC};
  // The label layout decides text and grid line separately, so a time can have a grid line without
  // text. It gets the same half-width function as the drawing below, so both measure alike.
  const auto labels = HKChartTimeLabels(m_timeAxis, plot, strip.right, g, HkHalfWidth, &half);
  for (const HKTimeLabel& l : labels) {
    if (l.drawn) {
      // Centres the text on its time: at x 200 with a 30 pixel text, it starts at 185.
      const int w = HkHalfWidth(l.text, &half);
      DrawColorText(pDC, l.text, l.x - w, strip.top, strip, c.font->GetFont(), c.Color(kHpSlotTime),
                    c.Color(kHpSlotBack), 0);
      pDC->FillSolidRect(l.x, plot.bottom, 1, zero.cy / 2, c.Color(kHpSlotTime));
    }
    // Starts one pixel below the plot's top and stops before its bottom: for top 10 and bottom 110
    // it covers rows 11 to 109.
    if (l.grid) pDC->FillSolidRect(l.x, plot.top + 1, 1, plot.bottom - plot.top - 1, c.Color(kHpSlotGrid));
  }
}

// Requires a key and a mode, which DrawPriceLabels has checked. The colour is chosen from the
// price text even when a ratio is shown.
void CTickChartHKModuleWnd::DrawPriceLabel(CDC* pDC, const PaintContext& c, int32_t value, int y) {
  const BOOL ratio = c.mode->GetYLabel() == 2;
  // A ratio needs both the price and the reference, so the label is left out when either is
  // missing.
  if (ratio && (!HkValue(c.ref) || !HkValue(value))) return;
  const std::string text = LabelText(value);
  const BOOL index = CHKChartPriceScale::IsIndexLikeType(c.key->GetSymbolType());
  // Returns the limit as displayed text, so a label matches when it reads the same as the limit,
  // even if the raw numbers differ. Index-like types go through LabelText, others through the
  // field's own formatting. A missing or non-positive limit gives an empty string.
  auto limitText = [&](int field) {
    const int32_t v = c.key->GetField(field);
    if (!HkValue(v) || v <= 0) return std::string();
    if (index) return LabelText(v);
    std::string t;
    c.key->GetFieldString(field, t, 0);
    return t;
  };
  int textSlot = kHpSlotPriceText, backSlot = kHpSlotBack;
  // The empty check keeps a label without text from matching a limit that is not available. Limits
  // come first, so they override the up, down and flat colours.
  if (!text.empty() && text == limitText(FIELD_UPPER_LIMIT)) {
    textSlot = kHpSlotUpperText;
    backSlot = kHpSlotUpperBack;
  } else if (!text.empty() && text == limitText(FIELD_LOWER_LIMIT)) {
    textSlot = kHpSlotLowerText;
    backSlot = kHpSlotLowerBack;
  } else if (value == 0 || !HkValue(c.ref) || value == c.ref) {
    textSlot = kHpSlotFlat;
  } else {
    textSlot = value > c.ref ? kHpSlotUp : kHpSlotDown;
  }
  const std::string shown = ratio ? TickChangeRatioText(*c.key, value, c.ref) : text;
  const CRect column(c.r.priceLabel);
  const CSize size = HkExtent(c.font, pDC, shown);
  // Right-aligned and centred on y: with the column ending at 60, a 40 by 12 text at y 100 starts
  // at 20, 94.
  DrawColorText(pDC, shown, column.right - size.cx, y - size.cy / 2, column, c.font->GetFont(),
                c.Color(textSlot), c.Color(backSlot), 0);
}

void CTickChartHKModuleWnd::DrawPriceLabels(CDC* pDC, const PaintContext& c) {
  // A range with both ends zero is treated as no range yet.
  if (!c.key || !c.mode || !c.font || !c.hasFrame || (m_copy.max == 0 && m_copy.min == 0)) return;
  const CRect area(c.r.price);
  const BOOL index = CHKChartPriceScale::IsIndexLikeType(c.key->GetSymbolType());
  // A split frame has its reference line on the last row of the upper part, so a bottom of 151
  // gives 150. A linear frame has no such line, and -1 marks that.
  const int ys = c.frame.linear ? -1 : c.frame.upper.bottom - 1;
  if (ys >= 0) pDC->FillSolidRect(area.left + 1, ys, area.Width() - 1, 1, c.Color(kHpSlotRefLine));
  for (int32_t label : m_copy.priceLabels) {
    // Zero entries and labels outside the copied range get neither text nor a line.
    if (label == 0 || label < m_copy.min || label > m_copy.max) continue;
    const int y = HKChartPriceToY(label, c.frame);
    DrawPriceLabel(pDC, c, label, y);
    if (label == c.ref) continue;
    // Keeps grid lines from crowding the reference line; the text is drawn either way. With the
    // reference at 150, an index needs only a different row, while other types need more than 2
    // pixels: 152 gets no line, 153 does.
    const bool away = ys < 0 || (index ? y != ys : std::abs(y - ys) > 2);
    // A line within 3 pixels of the area's top is dropped as well, which keeps it clear of the
    // frame.
    if (away && y - area.top > 3)
      pDC->FillSolidRect(area.left + 1, y, area.Width() - 1, 1, c.Color(kHpSlotGrid));
  }
}

void CTickChartHKModuleWnd::DrawVolumeLabels(CDC* pDC, const PaintContext& c) {
  BOOL on = FALSE;
  if (!c.key || !c.font || !m_volumeScale.IsVolumeScaleOn(&on) || !on) return;
  const CRect area(c.r.volume), column(c.r.volumeLabel);
  if (area.IsRectEmpty()) return;
  const int row = ScaleRowHeight(c.textHeight);
  const std::string zeroText = VolumeText(0);
  uint32_t previous = 0;
  for (int i = 0; i < 4; ++i) {
    const uint32_t v = m_copy.volumeLabels[i];
    const std::string text = VolumeText(v);
    // The first entry is exempt, so a zero label can appear once. Later ones are skipped when they
    // read as zero or repeat the last drawn value.
    if (i > 0 && (text == zeroText || v == previous)) continue;
    const int y = HKChartVolumeToY(v, area, m_copy.maxVolume);
    // Ends the loop rather than skipping one label: once a label comes within a text row of the
    // top, the remaining ones are not tried.
    if (y < area.top + row) break;
    previous = v;
    const CSize size = HkExtent(c.font, pDC, text);
    DrawColorText(pDC, text, column.right - size.cx, y - size.cy / 2, column, c.font->GetFont(),
                  c.Color(kHpSlotVolumeText), c.Color(kHpSlotBack), 0);
    if (v != 0) pDC->FillSolidRect(area.left + 1, y, area.Width() - 1, 1, c.Color(kHpSlotGrid));
  }
}

// Runs after the grid lines so that the border covers their ends. With no separate price area, the
// whole chart rectangle is framed instead.
void CTickChartHKModuleWnd::DrawFrames(CDC* pDC, const PaintContext& c) {
  const COLORREF frame = c.Color(kHpSlotFrame);
  const CRect price(c.r.price);
  pDC->Draw3dRect(price.IsRectEmpty() ? &c.r.chart : &c.r.price, frame, frame);
  if (c.mode && c.mode->GetVolume() == 2 && !CRect(c.r.volume).IsRectEmpty())
    pDC->Draw3dRect(&c.r.volume, frame, frame);
}

// Bars need only the volume scale, so they are drawn even when there is no price range; the lines
// after them need the key, the mapping frame and a range.
void CTickChartHKModuleWnd::DrawBarsAndLines(CDC* pDC, const PaintContext& c) {
  const CRect volume(c.r.volume), plot(c.r.chart);
  BOOL barsOn = FALSE;
  if (!volume.IsRectEmpty() && m_volumeScale.IsVolumeScaleOn(&barsOn) && barsOn &&
      m_copy.maxVolume > 0) {
    const COLORREF bar = c.Color(kHpSlotVolumeBar);
    for (size_t i = 0; i < m_copy.minuteTimes.size() && i < m_copy.minuteVolumes.size(); ++i) {
      const uint32_t v = m_copy.minuteVolumes[i];
      if (v == 0) continue;
      const int x =
          m_timeAxis.TimeToX(plot.left, plot.right, static_cast<int>(m_copy.minuteTimes[i]));
      const int y = HKChartVolumeToY(v, volume, m_copy.maxVolume);
      // Stops short of the bottom row, which holds the frame drawn earlier: with bottom 300 and y
      // 250, the bar is 49 high and covers rows 250 to 298.
      pDC->FillSolidRect(x, y, 1, volume.bottom - 1 - y, bar);
    }
  }
  if (!c.key || !c.hasFrame || (m_copy.max == 0 && m_copy.min == 0)) return;
  const HKChartMappingFrame& f = c.frame;
  const int lineWidth = c.mode ? c.mode->GetLineWidth() : 1;
  // Shared origin of the benchmark and price lines: the first session's start time at the
  // reference price.
  const POINT start{m_timeAxis.TimeToX(plot.left, plot.right, m_timeAxis.GetSessions().s0),
                    HKChartPriceToY(c.ref, f)};
  // Each stroke gets its own pen, since the colour can change along a line. The old pen is
  // selected back before the new one is destroyed, because GDI must not delete a selected pen.
  // Negative widths are raised to 0, which GDI draws one pixel wide.
  auto stroke = [&](const std::vector<HKLineStroke>& strokes, int width, auto slotOf) {
    for (const HKLineStroke& s : strokes) {
      CPen pen(PS_SOLID, std::max(width, 0), c.Color(slotOf(s.slot)));
      CPen* old = pDC->SelectObject(&pen);
      pDC->MoveTo(s.from);
      pDC->LineTo(s.to);
      pDC->SelectObject(old);
    }
  };
  const int32_t day = c.key->GetField(FIELD_QUOTE_DATE);
  for (size_t i = 0; i < m_compareKeys.size(); ++i) {
    CStockKey* bench = m_compareKeys[i].get();
    // A benchmark whose quotes are from another day is left out, since its ticks would not belong
    // on this time axis.
    if (!bench || bench->GetField(FIELD_QUOTE_DATE) != day) continue;
    const int n = bench->GetTickCurrentIndex(TICK_TRADES);
    const int32_t bref = bench->GetField(FIELD_REF_PRICE);
    // The benchmark's reference is a divisor below, so it must be present and positive.
    if (n <= 0 || !HkValue(bref) || bref <= 0) continue;
    std::vector<POINT> points;
    for (int k = 0; k < n; ++k) {
      const int32_t t = bench->GetTickField(TICK_TRADES, k, FIELD_TIME);
      const int32_t p = bench->GetTickField(TICK_TRADES, k, FIELD_LAST_PRICE);
      if (t == 0 || !HkValue(t) || p == 0 || !HkValue(p)) continue;
      // Rescales the price so that equal percentage moves land at the same height: with references
      // 200 and 5000, a benchmark at 220 is plotted as 5500, both 10% up. Converting to double
      // first keeps the product from overflowing 32 bits.
      points.push_back({m_timeAxis.TimeToX(plot.left, plot.right, t),
                        HKChartValueToY(static_cast<double>(p) * c.ref / bref, f)});
    }
    // The slot follows the position in the list, including skipped entries, so a benchmark keeps
    // its colour when another has no data. Index 0 gives 79 and index 9 gives 88; later ones share
    // 88.
    const int slot = std::min<int>(kHpSlotBenchFirst + static_cast<int>(i), kHpSlotBenchLast);
    // One step thinner than the price line; a line width of 1 becomes 0, still one pixel on
    // screen.
    stroke(HKChartBenchStrokes(start, points), lineWidth - 1, [slot](int) { return slot; });
  }
  std::vector<HKLinePoint> ticks;
  const int n = c.key->GetTickCurrentIndex(TICK_TRADES);
  for (int k = 0; k < n; ++k) {
    const int32_t t = c.key->GetTickField(TICK_TRADES, k, FIELD_TIME);
    const int32_t p = c.key->GetTickField(TICK_TRADES, k, FIELD_LAST_PRICE);
    // Ticks without a time or price are dropped, so the line joins the valid neighbours directly.
    if (t == 0 || !HkValue(t) || p == 0 || !HkValue(p)) continue;
    ticks.push_back({m_timeAxis.TimeToX(plot.left, plot.right, t), HKChartPriceToY(p, f), p});
  }
  // Without a valid tick nothing is drawn, not even the starting point.
  if (ticks.empty()) return;
  // Without a mode the line is coloured. Here the strokes already carry their colour slot, so the
  // lambda passes it through, unlike the benchmarks' fixed slot.
  const bool coloured = !c.mode || c.mode->GetLineColor() == 2;
  stroke(HKChartMainLineStrokes(start, c.ref, ticks, coloured), lineWidth, [](int s) { return s; });
}
