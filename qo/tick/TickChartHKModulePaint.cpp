// The Hong Kong intraday chart module's scales (range, labels and widths, minute buckets and the
// volume scale, computed by the rules of HKChartScale.h) and its five paint passes: time axis,
// price labels, volume labels, frames, and the volume bars under the benchmark and price lines.
#include <algorithm>
#include <climits>

#include "feed/Fields.h"
#include "qo/base/FontRef.h"
#include "qo/base/ValueFormat.h"
#include "qo/chart/ToolMgr.h"
#include "qo/document/ColorScheme.h"
#include "qo/tick/HKChartKeySource.h"
#include "qo/tick/TickChartHKModuleRules.h"
#include "qo/tick/TickChartHKModuleWnd.h"
#include "qo/tick/TickChartPaint.h"
#include "qo/tick/TickChartVolume.h"
#include "qo/tick/TickModeData.h"
#include "qoStock/StockKey.h"
#include "win/Dc.h"
#include "win/Gdi.h"

namespace {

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

bool HkValue(int32_t v) { return v != FIELD_NO_VALUE; }

CSize HkExtent(CFontRef* font, CDC* pDC, const std::string& text) {
  CSize size(0, 0);
  if (font && pDC) font->GetTextExtent(size, pDC, text);
  return size;
}

}  // namespace

// What every pass needs, taken once per paint.
struct CTickChartHKModuleWnd::PaintContext {
  CStockKey* key = nullptr;
  CTickModeData* mode = nullptr;
  CColorScheme* scheme = nullptr;
  CFontRef* font = nullptr;
  HKChartRects r;
  HKChartMappingFrame frame;
  BOOL hasFrame = FALSE;
  int32_t ref = FIELD_NO_VALUE;
  int textHeight = 0;  // of "0" in the label font
  COLORREF Color(int slot) const { return GetSchemeColor(scheme, slot); }
};

// ---- Scales ----

CFontRef* CTickChartHKModuleWnd::LabelFont() const {
  CTickModeData* mode = GetModeData();
  return mode ? mode->GetSmallerFont(1) : nullptr;
}

BOOL CTickChartHKModuleWnd::IsBenchmarkShown() const {
  CHKChartCompareList list;
  list.Bind(GetStockKey(), GetModeData());
  return list.IsShown();
}

BOOL CTickChartHKModuleWnd::CalcRange(BOOL* pChanged) {
  if (pChanged) *pChanged = FALSE;
  CStockKey* key = GetStockKey();
  CTickModeData* mode = GetModeData();
  if (!key || !mode) return FALSE;
  CHKChartKeySource src(*key);
  std::vector<std::unique_ptr<CHKChartKeySource>> sources;
  HKChartRangeInput in;
  in.src = &src;
  in.yScale = mode->GetYScale();
  for (const auto& c : m_compareKeys) {
    if (!c) continue;
    sources.push_back(std::make_unique<CHKChartKeySource>(*c));
    in.compares.push_back(sources.back().get());
  }
  return HKChartCalcRange(in, &m_scales.max, &m_scales.min, pChanged);
}

int CTickChartHKModuleWnd::SplitKind() const {
  CStockKey* key = GetStockKey();
  CTickModeData* mode = GetModeData();
  if (!key || !mode) return kHKSplitPlain;
  CHKChartKeySource src(*key);
  const int32_t upper = key->GetField(FIELD_UPPER_LIMIT), lower = key->GetField(FIELD_LOWER_LIMIT);
  const BOOL both = HkValue(upper) && upper > 0 && HkValue(lower) && lower > 0;
  const int cls = mode->GetYScale() == 3 ? 4 : HKChartSymbolClass(key->GetSymbolType(), both);
  return HKChartSplitKind(cls, HKChartReferencePrice(src), m_copy.max, m_copy.min);
}

BOOL CTickChartHKModuleWnd::GetMappingFrame(const RECT& priceArea,
                                            HKChartMappingFrame* pFrame) const {
  CStockKey* key = GetStockKey();
  if (!key || !GetModeData()) return FALSE;
  CHKChartKeySource src(*key);
  return HKChartGetMappingFrame(priceArea, m_copy.max, m_copy.min, HKChartReferencePrice(src),
                                SplitKind(), key->GetSymbolType(), pFrame);
}

std::string CTickChartHKModuleWnd::LabelText(int32_t price) const {
  CStockKey* key = GetStockKey();
  if (!key) return std::string();
  if (!HkValue(price)) return "--";
  std::string text;
  if (HKChartIsIndexLike(key->GetSymbolType())) {
    CHKChartKeySource src(*key);
    return HKChartFormatIndexPrice(price, key->GetDecimalPt(), HKChartReferencePrice(src),
                                   m_copy.max ? m_copy.max : m_scales.max, FALSE);
  }
  key->GetPriceString(price, text, 0);
  return text;
}

std::string CTickChartHKModuleWnd::VolumeText(uint32_t value) const {
  CStockKey* key = GetStockKey();
  if (!key) return std::string();
  std::string id, text;
  key->GetID(id);
  // A missing lot size multiplies by one; a missing previous volume counts as none.
  const int32_t previous = key->GetField(FIELD_PREV_VOLUME), lot = key->GetField(FIELD_LOT_SIZE);
  FormatFieldNumber(id, key->GetSymbolType(), key->GetSubType(), &text, value, FIELD_TICK_VOLUME,
                    HkValue(previous) ? previous : 0, HkValue(lot) ? lot : 1, nullptr, FALSE);
  return text;
}

void CTickChartHKModuleWnd::CalcLabels(CDC* pDC) {
  std::fill(std::begin(m_scales.priceLabels), std::end(m_scales.priceLabels), 0);
  CStockKey* key = GetStockKey();
  CFontRef* font = LabelFont();
  if (!key || !font || (m_scales.max == 0 && m_scales.min == 0)) return;
  // The labels follow the range just computed.
  const HKChartScaleValues kept = m_copy;
  m_copy.max = m_scales.max;
  m_copy.min = m_scales.min;
  HKChartRects r;
  HKChartMappingFrame frame;
  if (GetChartRects(&r) && GetMappingFrame(r.price, &frame)) {
    CHKChartKeySource src(*key);
    HKChartCalcPriceLabels(src, frame, r.price, HkExtent(font, pDC, "0").cy, m_scales.priceLabels);
  }
  m_copy.max = kept.max;
  m_copy.min = kept.min;
}

void CTickChartHKModuleWnd::CalcLabelWidth(CDC* pDC) {
  CStockKey* key = GetStockKey();
  CTickModeData* mode = GetModeData();
  CFontRef* font = LabelFont();
  if (!key || !mode || !font) return;
  CHKChartKeySource src(*key);
  const int32_t ref = HKChartReferencePrice(src);
  const BOOL ratio = mode->GetYLabel() == 2;
  const int32_t keptMax = m_copy.max;
  m_copy.max = m_scales.max;
  int width = 0;
  auto widen = [&](const std::string& text) { width = std::max<int>(width, HkExtent(font, pDC, text).cx); };
  if (m_scales.max == 0 && m_scales.min == 0) {
    widen(ratio ? "00.00" : LabelText(ref));
  } else if (ratio && !HkValue(ref)) {
    width = HkExtent(font, pDC, "00.00").cx + HkExtent(font, pDC, "0").cx;
  } else {
    for (int32_t label : m_scales.priceLabels) {
      if (label == 0 || !HkValue(label)) continue;
      widen(ratio ? TickChangeRatioText(*key, label, ref) : LabelText(label));
    }
  }
  m_copy.max = keptMax;
  m_scales.priceLabelWidth = width;
}

void CTickChartHKModuleWnd::BuildMinuteBuckets() {
  CStockKey* key = GetStockKey();
  if (!key) {
    m_scales.buckets = HKChartBuckets{};
    return;
  }
  CHKChartKeySource src(*key);
  HKChartBuildMinuteBuckets(src, &m_scales.buckets);
}

void CTickChartHKModuleWnd::CalcVolumeScale(CDC* pDC) {
  m_scales.maxVolume = HKChartMaxVolume(m_scales.buckets);
  std::fill(std::begin(m_scales.volumeLabels), std::end(m_scales.volumeLabels), 0u);
  CFontRef* font = LabelFont();
  HKChartRects r;
  if (GetModeData() && font && GetChartRects(&r))
    HKChartCalcVolumeLabels(m_scales.maxVolume, r.volume, HkExtent(font, pDC, "0").cy,
                            m_scales.volumeLabels);
  int width = 0;
  std::string previous;
  for (int i = 0; i < 4 && font; ++i) {
    const std::string text = VolumeText(m_scales.volumeLabels[i]);
    if (i > 0 && text == previous) continue;
    previous = text;
    width = std::max<int>(width, HkExtent(font, pDC, text).cx);
  }
  m_scales.volumeLabelWidth = width;
}

BOOL CTickChartHKModuleWnd::GetChartRects(HKChartRects* pOut) {
  *pOut = HKChartRects{};
  CFontRef* font = LabelFont();
  if (!GetSafeHwnd() || !font || !GetModeData()) return FALSE;
  CRect client;
  GetClientRect(&client);
  CClientDC dc(this);
  HKChartTextSizes text;
  text.zeroDot = HkExtent(font, &dc, "0.");
  text.timeLabel = HkExtent(font, &dc, "00:00");
  return HKChartCalcLayout(client, text, m_scales.priceLabelWidth, m_scales.volumeLabelWidth, pOut);
}

// ---- Painting ----

void CTickChartHKModuleWnd::OnDraw(CDC* pDC) {
  if (!pDC || !pDC->IsKindOf(RUNTIME_CLASS(CPaintDC))) return;
  CRect client;
  GetClientRect(&client);
  CDC* buffer = GetPaneBufferDC(client.Width(), client.Height(), FALSE);
  CDC* dc = buffer ? buffer : pDC;
  // The paint reads only the window's copies of the scales.
  m_copy = m_scales;
  PaintChart(dc, client, TRUE);
  if (dc != pDC) pDC->BitBlt(0, 0, client.Width(), client.Height(), dc, 0, 0, SRCCOPY);
}

void CTickChartHKModuleWnd::FillBackground(CDC* pDC, int /*nOffsetFactor*/) {
  if (!pDC || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  PaintChart(pDC, client, FALSE);
}

void CTickChartHKModuleWnd::PaintChart(CDC* pDC, const CRect& client, BOOL bTools) {
  PaintContext c;
  c.scheme = GetScheme();
  pDC->FillSolidRect(&client, c.Color(kHpSlotBack));
  c.key = GetStockKey();
  c.mode = GetModeData();
  c.font = LabelFont();
  const HKChartScaleValues scales = m_scales;
  // The layout runs over the copied label widths.
  m_scales.priceLabelWidth = m_copy.priceLabelWidth;
  m_scales.volumeLabelWidth = m_copy.volumeLabelWidth;
  const BOOL laidOut = GetChartRects(&c.r);
  m_scales.priceLabelWidth = scales.priceLabelWidth;
  m_scales.volumeLabelWidth = scales.volumeLabelWidth;
  if (!laidOut) return;
  pDC->FillSolidRect(&c.r.chart, c.Color(kHpSlotChartBack));
  if (c.key) {
    CHKChartKeySource src(*c.key);
    c.ref = HKChartReferencePrice(src);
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
  if (clip.CreateRectRgnIndirect(&client)) pDC->SelectClipRgn(&clip);
  mgr->DrawTools(this, pDC, 0);
  pDC->SelectClipRgn(nullptr);
}

namespace {

struct HkHalfContext {
  CFontRef* font;
  CDC* dc;
};

int HkHalfWidth(const std::string& text, void* ctx) {
  auto* c = static_cast<HkHalfContext*>(ctx);
  return HkExtent(c->font, c->dc, text).cx / 2;
}

}  // namespace

void CTickChartHKModuleWnd::DrawTimeAxis(CDC* pDC, const PaintContext& c) {
  if (!c.key || !c.font || !c.font->GetFont()) return;
  const CSize zero = HkExtent(c.font, pDC, "0");
  const int g = std::max<int>(zero.cx, 3);
  const CRect plot(c.r.chart), strip(c.r.timeAxis);
  if (plot.Width() < 2 * g || strip.Height() < zero.cy) return;
  HkHalfContext half{c.font, pDC};
  const auto labels = HKChartTimeLabels(m_copy.sessions, plot, strip.right, g, HkHalfWidth, &half);
  for (const HKTimeLabel& l : labels) {
    if (l.drawn) {
      const int w = HkHalfWidth(l.text, &half);
      DrawColorText(pDC, l.text, l.x - w, strip.top, strip, c.font->GetFont(), c.Color(kHpSlotTime),
                    c.Color(kHpSlotBack), 0);
      pDC->FillSolidRect(l.x, plot.bottom, 1, zero.cy / 2, c.Color(kHpSlotTime));
    }
    if (l.grid) pDC->FillSolidRect(l.x, plot.top + 1, 1, plot.bottom - plot.top - 1, c.Color(kHpSlotGrid));
  }
}

void CTickChartHKModuleWnd::DrawPriceLabel(CDC* pDC, const PaintContext& c, int32_t value, int y) {
  const BOOL ratio = c.mode->GetYLabel() == 2;
  if (ratio && (!HkValue(c.ref) || !HkValue(value))) return;
  const std::string text = LabelText(value);
  const BOOL index = HKChartIsIndexLike(c.key->GetSymbolType());
  auto limitText = [&](int field) {
    const int32_t v = c.key->GetField(field);
    if (!HkValue(v) || v <= 0) return std::string();
    if (index) return LabelText(v);
    std::string t;
    c.key->GetFieldString(field, t, 0);
    return t;
  };
  int textSlot = kHpSlotPriceText, backSlot = kHpSlotBack;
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
  DrawColorText(pDC, shown, column.right - size.cx, y - size.cy / 2, column, c.font->GetFont(),
                c.Color(textSlot), c.Color(backSlot), 0);
}

void CTickChartHKModuleWnd::DrawPriceLabels(CDC* pDC, const PaintContext& c) {
  if (!c.key || !c.mode || !c.font || !c.hasFrame || (m_copy.max == 0 && m_copy.min == 0)) return;
  const CRect area(c.r.price);
  const BOOL index = HKChartIsIndexLike(c.key->GetSymbolType());
  const int ys = c.frame.linear ? -1 : c.frame.upper.bottom - 1;
  if (ys >= 0) pDC->FillSolidRect(area.left + 1, ys, area.Width() - 1, 1, c.Color(kHpSlotRefLine));
  for (int32_t label : m_copy.priceLabels) {
    if (label == 0 || label < m_copy.min || label > m_copy.max) continue;
    const int y = HKChartPriceToY(label, c.frame);
    DrawPriceLabel(pDC, c, label, y);
    if (label == c.ref) continue;
    const bool away = ys < 0 || (index ? y != ys : std::abs(y - ys) > 2);
    if (away && y - area.top > 3)
      pDC->FillSolidRect(area.left + 1, y, area.Width() - 1, 1, c.Color(kHpSlotGrid));
  }
}

void CTickChartHKModuleWnd::DrawVolumeLabels(CDC* pDC, const PaintContext& c) {
  if (!c.key || !c.mode || !c.font || c.mode->GetVolumeScale() != 1) return;
  const CRect area(c.r.volume), column(c.r.volumeLabel);
  if (area.IsRectEmpty()) return;
  const int row = ScaleRowHeight(c.textHeight);
  const std::string zeroText = VolumeText(0);
  uint32_t previous = 0;
  for (int i = 0; i < 4; ++i) {
    const uint32_t v = m_copy.volumeLabels[i];
    const std::string text = VolumeText(v);
    if (i > 0 && (text == zeroText || v == previous)) continue;
    const int y = HKChartVolumeToY(v, area, m_copy.maxVolume);
    if (y < area.top + row) break;
    previous = v;
    const CSize size = HkExtent(c.font, pDC, text);
    DrawColorText(pDC, text, column.right - size.cx, y - size.cy / 2, column, c.font->GetFont(),
                  c.Color(kHpSlotVolumeText), c.Color(kHpSlotBack), 0);
    if (v != 0) pDC->FillSolidRect(area.left + 1, y, area.Width() - 1, 1, c.Color(kHpSlotGrid));
  }
}

void CTickChartHKModuleWnd::DrawFrames(CDC* pDC, const PaintContext& c) {
  const COLORREF frame = c.Color(kHpSlotFrame);
  const CRect price(c.r.price);
  pDC->Draw3dRect(price.IsRectEmpty() ? &c.r.chart : &c.r.price, frame, frame);
  if (c.mode && c.mode->GetVolume() == 2 && !CRect(c.r.volume).IsRectEmpty())
    pDC->Draw3dRect(&c.r.volume, frame, frame);
}

void CTickChartHKModuleWnd::DrawBarsAndLines(CDC* pDC, const PaintContext& c) {
  const CRect volume(c.r.volume), plot(c.r.chart);
  if (c.mode && !volume.IsRectEmpty() && c.mode->GetVolumeScale() == 1 && m_copy.maxVolume > 0) {
    const COLORREF bar = c.Color(kHpSlotVolumeBar);
    for (size_t i = 0; i < m_copy.buckets.times.size(); ++i) {
      const uint32_t v = m_copy.buckets.volumes[i];
      if (v == 0) continue;
      const int x = HKChartTimeToX(m_copy.sessions, plot.left, plot.right,
                                   static_cast<int>(m_copy.buckets.times[i]));
      const int y = HKChartVolumeToY(v, volume, m_copy.maxVolume);
      pDC->FillSolidRect(x, y, 1, volume.bottom - 1 - y, bar);
    }
  }
  if (!c.key || !c.hasFrame || (m_copy.max == 0 && m_copy.min == 0)) return;
  const HKChartMappingFrame& f = c.frame;
  const int lineWidth = c.mode ? c.mode->GetLineWidth() : 1;
  const POINT start{HKChartTimeToX(m_copy.sessions, plot.left, plot.right, m_copy.sessions.s0),
                    HKChartPriceToY(c.ref, f)};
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
    if (!bench || bench->GetField(FIELD_QUOTE_DATE) != day) continue;
    const int n = bench->GetTickCurrentIndex(TICK_TRADES);
    const int32_t bref = bench->GetField(FIELD_REF_PRICE);
    if (n <= 0 || !HkValue(bref) || bref <= 0) continue;
    std::vector<POINT> points;
    for (int k = 0; k < n; ++k) {
      const int32_t t = bench->GetTickField(TICK_TRADES, k, FIELD_TIME);
      const int32_t p = bench->GetTickField(TICK_TRADES, k, FIELD_LAST_PRICE);
      if (t == 0 || !HkValue(t) || p == 0 || !HkValue(p)) continue;
      points.push_back({HKChartTimeToX(m_copy.sessions, plot.left, plot.right, t),
                        HKChartValueToY(static_cast<double>(p) * c.ref / bref, f)});
    }
    const int slot = std::min<int>(kHpSlotBenchFirst + static_cast<int>(i), kHpSlotBenchLast);
    stroke(HKChartBenchStrokes(start, points), lineWidth - 1, [slot](int) { return slot; });
  }
  std::vector<HKLinePoint> ticks;
  const int n = c.key->GetTickCurrentIndex(TICK_TRADES);
  for (int k = 0; k < n; ++k) {
    const int32_t t = c.key->GetTickField(TICK_TRADES, k, FIELD_TIME);
    const int32_t p = c.key->GetTickField(TICK_TRADES, k, FIELD_LAST_PRICE);
    if (t == 0 || !HkValue(t) || p == 0 || !HkValue(p)) continue;
    ticks.push_back({HKChartTimeToX(m_copy.sessions, plot.left, plot.right, t), HKChartPriceToY(p, f), p});
  }
  if (ticks.empty()) return;
  const bool coloured = !c.mode || c.mode->GetLineColor() == 2;
  stroke(HKChartMainLineStrokes(start, c.ref, ticks, coloured), lineWidth, [](int s) { return s; });
}
