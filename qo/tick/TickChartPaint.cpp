// Painting of the intraday chart: the buffer and clip, the order of the steps, the series of
// the price area, the frames, and where each series starts on a partial repaint.

#include <algorithm>
#include <cstdlib>
#include <climits>
#include <cstdarg>
#include <cstdio>

#include "QOLog/QOLog.h"
#include "qo/base/AppHost.h"
#include "qo/base/AppLog.h"
#include "qo/base/CellDraw.h"
#include "qo/base/FontRef.h"
#include "qo/base/SymbolChecks.h"
#include "qo/chart/ToolMgr.h"
#include "qo/document/ColorScheme.h"
#include "qo/tick/TickChartAxis.h"
#include "qo/tick/TickChartPaint.h"
#include "qo/tick/TickChartVolume.h"
#include "qo/tick/TickChartWnd.h"
#include "qo/tick/TickModeData.h"
#include "qoStock/StockKey.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Time.h"

namespace tickpaint {

// Finds the record a series has to be drawn from on a partial repaint. 0 means from the beginning,
// which is also the answer when no later start is found. xOfRecord returns false for a record
// without a usable position.
int FindStartIndex(const StartSearch& s, const std::function<bool(int, int*)>& xOfRecord) {
  if (s.anchorIndex < 0) return 0;
  const int clipWidth = s.clip.Width();
  if (clipWidth >= s.area.Width()) return 0;
  // A clip at least as wide as one of the label unions forces a full draw. Empty unions are passed
  // over, since any clip would be as wide as they are.
  for (const CRect& u : s.labelUnions)
    if (u.Width() >= 1 && clipWidth >= u.Width()) return 0;

  const int limit = s.clip.left - s.margin;
  // The plain rule compares the anchor with the bare clip edge, the others with the edge less the
  // margin, but not below 0. With the clip at 300 and a margin of 5, an anchor at 297 passes the
  // plain rule, while the others need one below 295.
  if (s.rule == StartRule::kOnePointPlain) {
    if (s.anchorX < s.clip.left) return s.anchorIndex;
  } else if (s.anchorX < std::max(limit, 0)) {
    return s.anchorIndex;
  }
  if (!xOfRecord) return 0;

  // Counts back four records at least a margin apart, as each hit moves the limit. With a limit of
  // 295 and a margin of 5, records at 298, 294, 292, 289, 284 and 279 give hits at 294, 289, 284
  // and 279, and the index of the last is returned. Fewer than four hits mean a start at 0.
  if (s.rule == StartRule::kFourPoint) {
    int walkLimit = std::max(limit, static_cast<int>(s.area.left));
    int counted = 0;
    for (int i = s.anchorIndex - 1; i >= 0; --i) {
      int x = 0;
      if (!xOfRecord(i, &x) || x > walkLimit) continue;
      walkLimit = x - s.margin;
      if (++counted == 4) return i;
    }
    return 0;
  }
  // The plain rule applies the margin here, unlike in its anchor test, and does not hold the limit
  // to the area's left edge.
  const int walkLimit =
      s.rule == StartRule::kOnePoint ? std::max(static_cast<int>(s.area.left), limit) : limit;
  // The test is strict: a record exactly on the limit is passed over for an earlier one.
  for (int i = s.anchorIndex - 1; i >= 0; --i) {
    int x = 0;
    if (xOfRecord(i, &x) && x < walkLimit) return i;
  }
  return 0;
}

// Gives the start reading for the timing logs. With performance logging off it returns 0 without
// reading the counter; the elapsed time then comes out as -1 and nothing is logged.
LONGLONG PaintCounter() {
  CAppHost* app = GetAppHost();
  if (!app || !app->IsLogPerformance()) return 0;
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  return now.QuadPart;
}

// Chooses where the paint goes: the buffer, clipped to the part to repaint, or pDC itself when the
// clip box cannot be read, there is no buffer or the region cannot be made. The buffer is
// requested in the client's size, so the same coordinates serve both.
void OpenPaintBuffer(CDC* pDC, const CRect& client,
                     const std::function<CDC*(int, int)>& bufferOf, PaintBuffer* pOut) {
  const int clipKind = pDC->GetClipBox(&pOut->clip);
  // An empty clip box is taken as the whole client, so the later copy has an area to work with.
  if (pOut->clip.IsRectEmpty()) pOut->clip = client;
  pOut->dc = pDC;
  pOut->buffer = nullptr;
  if (clipKind == RGN_ERROR) return;
  CDC* buffer = bufferOf(client.Width(), client.Height());
  if (buffer && pOut->clipRgn.CreateRectRgnIndirect(&pOut->clip)) {
    buffer->SelectClipRgn(&pOut->clipRgn);
    pOut->dc = buffer;
    pOut->buffer = buffer;
  }
}

// Copies only the clip, as painting into the buffer was confined to it, then removes the clip
// region so that the next use of the buffer is not held to it.
void ClosePaintBuffer(CDC* pDC, const PaintBuffer& paint) {
  const CRect& clip = paint.clip;
  if (paint.dc != pDC)
    pDC->BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), paint.dc, clip.left, clip.top,
                SRCCOPY);
  if (paint.buffer) paint.buffer->SelectClipRgn(nullptr);
}

// The frames come last so that they lie over the grid lines. The price grid also matters to later
// layers: it sets the painted price range that the CDP and alert lines are checked against.
void DrawScaleLayers(CTickChartWnd* pWnd, CDC* pDC, CStockKey* pKey, const TickLayout& layout) {
  pWnd->DrawTimeLabels(pDC, layout.time, layout.chart);
  // 3 is preset, so if GetRefPosition leaves it untouched the linear grid is drawn, which can do
  // without a reference price.
  int position = 3;
  int scaleKind = 0;
  pWnd->GetRefPosition(pKey, &position, &scaleKind);
  if (position == 3)
    pWnd->DrawPriceGridLinear(pDC, pKey, layout.priceLabels, layout.price, scaleKind);
  else
    pWnd->DrawPriceGrid(pDC, pKey, layout.priceLabels, layout.price, scaleKind);
  BOOL linearVolume = TRUE;
  if (pWnd->IsLinearVolumeScale(&linearVolume) && linearVolume)
    pWnd->DrawVolumeLabelsLinear(pDC, layout.volume, layout.volumeLabelsLeft,
                                 layout.volumeLabelsRight);
  else
    pWnd->DrawVolumeLabelsLog(pDC, layout.volume, layout.volumeLabelsLeft,
                              layout.volumeLabelsRight);
  pWnd->DrawIndicatorLabels(pDC, layout.indicatorLabels, layout.indicator);
  pWnd->DrawFrames(pDC, layout.chart, layout.price, layout.volume, layout.indicator);
}

}  // namespace tickpaint

// ---- CTickChartWnd: the paint ----

namespace {

constexpr int kTickChartSlotBackground = 20;
constexpr int kTickChartSlotChart = 41;
constexpr int kTickChartSlotFrame = 70;
constexpr int kTickChartSlotRefLine = 90;
constexpr int kTickChartSlotGrid = 73;
constexpr int kTickChartSlotLabelText = 22;
constexpr int kTickChartSlotEqual = 27;
constexpr int kTickChartSlotUp = 28;
constexpr int kTickChartSlotDown = 29;
constexpr int kTickChartSlotLimitUpText = 347;
constexpr int kTickChartSlotLimitUpBack = 31;
constexpr int kTickChartSlotLimitDownText = 348;
constexpr int kTickChartSlotLimitDownBack = 33;
// Elapsed time is cut to whole milliseconds and must exceed this: 10.9 counts as 10 and is not
// slow, 11 is.
constexpr LONGLONG kTickChartSlowMs = 10;

// Counter ticks per millisecond while "LogPerformance" is on, else 0 (no timing at all).
LONGLONG TickChartTicksPerMs() {
  CAppHost* app = GetAppHost();
  if (!app || !app->IsLogPerformance()) return 0;
  return std::max<LONGLONG>(app->GetCounterTicksPerMs(), 0);
}

// Whole milliseconds since a counter reading; -1 while the timing is off.
LONGLONG TickChartElapsedMs(LONGLONG llStart) {
  const LONGLONG perMs = TickChartTicksPerMs();
  if (perMs <= 0) return -1;
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  return (now.QuadPart - llStart) / perMs;
}

std::string TickChartSymbolId(CStockKey* pKey) {
  std::string id;
  if (pKey) pKey->GetID(id, 0);
  return id;
}

}  // namespace

int CTickChartWnd::LineWidthSetting() const {
  CTickModeData* mode = GetModeData();
  return mode ? mode->GetLineWidth() : 2;
}

// pszFormat must match the arguments: %s for the symbol id, a second %s only if pszExtra is not
// null, then %d for the milliseconds. With timing off the elapsed time is -1, which is under the
// threshold.
void CTickChartWnd::LogStepTiming(const char* pszFormat, LONGLONG llStart, const char* pszExtra) {
  const LONGLONG ms = TickChartElapsedMs(llStart);
  if (ms <= kTickChartSlowMs) return;
  const std::string id = TickChartSymbolId(GetStockKey());
  if (pszExtra)
    QoLog().Write(QOLOG_INFO, pszFormat, id.c_str(), pszExtra, static_cast<int>(ms));
  else
    QoLog().Write(QOLOG_INFO, pszFormat, id.c_str(), static_cast<int>(ms));
}

void CTickChartWnd::LogSeriesTiming(const char* pszStep, CDC* pDC, int nStart, int nCount,
                                    LONGLONG llStart) {
  const LONGLONG ms = TickChartElapsedMs(llStart);
  // A draw from record 0 is logged however short it was, one from a later start only when it was
  // slow. The test for a negative value stops both while timing is off.
  if (ms < 0 || (ms <= kTickChartSlowMs && nStart != 0)) return;
  CRect clip;
  if (pDC) pDC->GetClipBox(&clip);
  const std::string id = TickChartSymbolId(GetStockKey());
  QoLog().Write(QOLOG_INFO,
                "[%s]TickChart %s Clip(%d, %d), Start:%d, End:%d over elapse([%d]millisecs)!",
                id.c_str(), pszStep, static_cast<int>(clip.left), static_cast<int>(clip.right),
                nStart, nCount, static_cast<int>(ms));
}

// Gathers the clip, the anchor and the label rectangles and leaves the decision to FindStartIndex.
// timeOf maps a record index to its time and is called only for records before the anchor.
int CTickChartWnd::FindSeriesStart(CDC* pDC, const SeriesAnchor& anchor, const CRect& rcArea,
                                   int nMargin, tickpaint::StartRule rule,
                                   const std::function<int(int)>& timeOf) {
  tickpaint::StartSearch s;
  s.anchorIndex = anchor.anchorIndex;
  s.anchorX = anchor.anchorX;
  if (pDC) pDC->GetClipBox(&s.clip);
  s.area = rcArea;
  s.margin = nMargin;
  s.rule = rule;
  s.labelUnions[0] = m_rcMaxLabel | m_rcDrawnMaxLabel;
  s.labelUnions[1] = m_rcMinLabel | m_rcDrawnMinLabel;
  s.labelUnions[2] = m_rcVolMark | m_rcDrawnVolMark;
  return tickpaint::FindStartIndex(s, [&](int i, int* x) {
    const int t = timeOf(i);
    // A record with no valid time has no x and is stepped over in the walk.
    if (!IsValidSeconds(t)) return false;
    *x = XOfTime(rcArea, t, FALSE);
    return true;
  });
}

// Uses the frame DrawPriceArea stored last, so call it only after that method has set
// m_paintFrame.
int CTickChartWnd::PaintYOfPrice(int nPrice) const {
  const PricePaintFrame& f = m_paintFrame;
  return YOfPrice(nPrice, f.rcUpper, f.rcLower, f.nRefPrice, f.nTop, f.nBottom, f.bSingle);
}

void CTickChartWnd::OnDraw(CDC* pDC) {
  if (!pDC || !pDC->IsKindOf(RUNTIME_CLASS(CPaintDC))) return;
  CRect client;
  GetClientRect(&client);
  tickpaint::PaintBuffer paint;
  tickpaint::OpenPaintBuffer(
      pDC, client, [this](int cx, int cy) { return GetPaneBufferDC(cx, cy, FALSE); }, &paint);
  CDC* dc = paint.dc;

  BOOL painted = FALSE;
  CStockKey* key = GetStockKey();
  // Either notice takes the place of the chart. painted then stays FALSE, as it does without a key
  // or a layout, and the copy further down takes the whole client.
  if (!DrawNoDataNotice(dc) && !DrawMarketClosedNotice(dc, key)) {
    dc->FillSolidRect(&client, GetSchemeColor(GetScheme(), kTickChartSlotBackground));
    TickLayout layout;
    if (key) {
      if (m_bTickMode) ResetMaxMin();
      if (CalcLayout(dc, client, &layout)) {
        PaintChartLayers(dc, key, layout, TRUE);
        // On screen, the clip region of pDC is replaced by the whole client before the tools are
        // drawn; a printer DC keeps its own.
        if (!pDC->IsPrinting()) {
          CRgn clientRgn;
          if (clientRgn.CreateRectRgnIndirect(&client)) pDC->SelectClipRgn(&clientRgn);
        }
        CToolMgr* mgr = GetToolMgr();
        if (mgr && !IsToolDrawSuppressed()) mgr->DrawTools(this, dc, 0);
        if (dc != pDC) {
          const CRect& clip = paint.clip;
          pDC->BitBlt(clip.left, clip.top, clip.Width(), clip.Height(), dc, clip.left, clip.top,
                      SRCCOPY);
        }
        painted = TRUE;
      }
    }
  }
  if (!painted && dc != pDC) pDC->BitBlt(0, 0, client.Width(), client.Height(), dc, 0, 0, SRCCOPY);
  if (paint.buffer) paint.buffer->SelectClipRgn(nullptr);
}

// The order follows shared state as well as what covers what. DrawScaleLayers sets the painted
// price range before the CDP and alert lines use it, and the high and low labels come last, on
// top, reading the stored price frame.
void CTickChartWnd::PaintChartLayers(CDC* pDC, CStockKey* pKey, const TickLayout& layout,
                                     BOOL bScreen) {
  CTickModeData* mode = GetModeData();
  pDC->FillSolidRect(&layout.chart, GetSchemeColor(GetScheme(), kTickChartSlotChart));
  DrawStatusWatermark(pDC, layout.chart);
  tickpaint::DrawScaleLayers(this, pDC, pKey, layout);
  DrawCdpLevels(pDC, pKey, layout.price, layout.cdp);
  DrawVolumeAndPrice(pDC, layout.price, layout.volume, layout.chart);
  // Without bScreen the user's order marks and alert lines are left out.
  if (bScreen) {
    DrawOrderMarks(pDC, layout.chart, layout.price);
    DrawAlertLines(pDC, layout.price);
  }
  (void)mode;
  LONGLONG start = tickpaint::PaintCounter();
  DrawIndicator(pDC, layout.indicator);
  LogStepTiming("[%s]TickChart DrawIndicator(%s) over elapse([%d]millisecs)!", start, "");
  start = tickpaint::PaintCounter();
  DrawMaxMin(pDC, pKey, GetScheme(), layout.price);
  LogStepTiming("[%s]TickChart DrawMaxMin over elapse([%d]millisecs)!", start);
}

void CTickChartWnd::DrawPriceArea(CDC* pDC, const CRect& rcPrice) {
  CStockKey* key = GetStockKey();
  if (!pDC || !key || rcPrice.IsRectEmpty()) return;
  const int type = key->GetSymbolType();
  const int sub = key->GetSubType();
  if (!IsValidPrice(m_nPriceMax, type, sub) || !IsValidPrice(m_nPriceMin, type, sub)) return;
  PricePaintFrame frame;
  RECT upper{}, lower{};
  if (!GetPricePaintFrame(key, rcPrice, &upper, &lower, &frame.nTop, &frame.nBottom,
                          &frame.nRefPrice, &frame.bSingle))
    return;
  frame.rcUpper = upper;
  frame.rcLower = lower;
  // Stored before any series is drawn, since PaintYOfPrice and the high and low labels take their
  // rows and range from it.
  m_paintFrame = frame;
  CTickModeData* mode = GetModeData();
  const BOOL plain = IsPlainTickChart();

  // The averages and benchmarks go first so that the price series lies over them.
  DrawMinuteAvg(pDC, key, frame.rcUpper, frame.rcLower, frame.nRefPrice, frame.bSingle);

  DrawBenchmarks(pDC, key, frame.rcUpper, frame.rcLower, frame.nRefPrice, frame.bSingle);

  if (mode && mode->GetOddPrice() && !plain) {
    const LONGLONG start = tickpaint::PaintCounter();
    DoDrawOddPriceData(pDC, key, frame.rcUpper, frame.rcLower, frame.nRefPrice,
                       GetTickRecordCount(key, 60), frame.bSingle);
    LogStepTiming("[%s]TickChart DoDrawOddPriceData over elapse([%d]millisecs)!", start);
  }

  if (m_bTickMode) {
    DrawTickPrice(pDC, key, frame.rcUpper, frame.rcLower, frame.nRefPrice,
                  GetTickRecordCount(key, m_nTickListKind), frame.bSingle);
    return;
  }
  const LONGLONG start = tickpaint::PaintCounter();
  if (IsSecondsChart())
    DrawSecsPrice(pDC, key, frame.rcUpper, frame.rcLower, frame.nRefPrice, GetSecondsBarsUsed(),
                  frame.bSingle);
  else
    DrawMinPrice(pDC, key, frame.rcUpper, frame.rcLower, frame.nRefPrice,
                 GetTickRecordCount(key, m_nMinuteListKind), frame.bSingle);
  LogStepTiming("[%s]TickChart DrawMinPrice over elapse([%d]millisecs)!", start);
}

void CTickChartWnd::DrawFrames(CDC* pDC, const CRect& rcChart, const CRect& rcPrice,
                               const CRect& rcVolume, const CRect& rcIndicator) {
  if (!pDC) return;
  CBrush brush;
  if (!brush.CreateSolidBrush(GetSchemeColor(GetScheme(), kTickChartSlotFrame))) return;
  // Without a price area the whole chart gets the frame instead.
  if (rcPrice.IsRectEmpty()) {
    if (!rcChart.IsRectEmpty()) pDC->FrameRect(&rcChart, &brush);
  } else {
    pDC->FrameRect(&rcPrice, &brush);
  }
  CTickModeData* mode = GetModeData();
  if (mode && mode->GetVolume() == 2 && !rcVolume.IsRectEmpty()) pDC->FrameRect(&rcVolume, &brush);
  if (!rcIndicator.IsRectEmpty()) pDC->FrameRect(&rcIndicator, &brush);
}

// ---- CTickChartWnd: the price scale ----

void CTickChartWnd::DrawRefLine(CDC* pDC, const CRect& rcPrice, int y) {
  DrawSolidLine(pDC, rcPrice.left + 1, y, rcPrice.right, y, 0,
                GetSchemeColor(GetScheme(), kTickChartSlotRefLine));
}

BOOL CTickChartWnd::GetPriceScaleFrame(CStockKey* pKey, const CRect& rcPrice, CRect* pArea,
                                       int* pMax, int* pMin, int nScaleKind) {
  *pArea = rcPrice;
  *pMax = m_nPriceMax;
  *pMin = m_nPriceMin;
  if (nScaleKind != 4) return TRUE;
  // The percentage scale maps over the exact percentage range and the rows it leaves.
  RECT upper{}, lower{};
  int top = 0, bottom = 0, ref = INT_MIN;
  BOOL single = TRUE;
  if (!GetPricePaintFrame(pKey, rcPrice, &upper, &lower, &top, &bottom, &ref, &single))
    return FALSE;
  CRect area(upper);
  // With two rows the area is their joint rectangle: rows from 10 to 110 and 110 to 210 give 10 to
  // 210.
  if (!single) area.UnionRect(&upper, &lower);
  *pArea = area;
  *pMax = top;
  *pMin = bottom;
  return TRUE;
}

void CTickChartWnd::DrawPriceGridLinear(CDC* pDC, CStockKey* pKey, const CRect& rcLabels,
                                        const CRect& rcPrice, int nScaleKind) {
  CTickModeData* mode = GetModeData();
  CFontRef* font = mode ? mode->GetSmallerFont(1) : nullptr;
  if (!pDC || !pKey || !font || rcPrice.IsRectEmpty()) return;
  // mode cannot be null here, because the font could only have come from it.
  const BOOL percent = mode->GetYLabel() == 2;
  CRect area;
  int max = 0, min = 0;
  if (!GetPriceScaleFrame(pKey, rcPrice, &area, &max, &min, nScaleKind)) return;
  BOOL found = FALSE;
  const int ref = GetRefPrice(pKey, &found);
  if (found) {
    CRect upper, lower;
    int splitY = 0;
    if (!SplitRow(pKey, ref, area, &upper, &lower, &splitY)) return;
    // SplitRow serves only to tell whether the reference falls inside the area. The line itself is
    // placed on the linear scale, like the grid values.
    if (splitY >= area.top && splitY <= area.bottom)
      DrawRefLine(pDC, rcPrice, YOfPrice(ref, area, CRect(), ref, max, min, TRUE));
  }
  // Kept for DrawHorizontalPriceLine, which refuses prices outside this range.
  m_nPaintPriceMax = max;
  m_nPaintPriceMin = min;
  const COLORREF grid = GetSchemeColor(GetScheme(), kTickChartSlotGrid);
  for (int value : m_nPriceGrid) {
    if (value == INT_MIN || value > max || value < min) continue;
    const int y = YOfPrice(value, area, CRect(), ref, max, min, TRUE);
    DrawPriceLabel(pDC, pKey, font, value, rcLabels, y, percent);
    // The label is already drawn, so only the grid line is dropped: on the reference, or within 3
    // pixels of the top. With the top at 20, a value at 23 has a label but no line, and one at 24
    // may have both.
    if ((found && value == ref) || y <= rcPrice.top + 3) continue;
    DrawSolidLine(pDC, rcPrice.left + 1, y, rcPrice.right, y, 0, grid);
  }
}

void CTickChartWnd::DrawPriceGrid(CDC* pDC, CStockKey* pKey, const CRect& rcLabels,
                                  const CRect& rcPrice, int nScaleKind) {
  CTickModeData* mode = GetModeData();
  CFontRef* font = mode ? mode->GetSmallerFont(1) : nullptr;
  BOOL found = FALSE;
  // A reference price is required here, as the area is split into rows above and below it. found
  // stays FALSE for a null key, so the next test covers that too.
  const int ref = pKey ? GetRefPrice(pKey, &found) : INT_MIN;
  if (!pDC || !found || !font || rcPrice.IsRectEmpty()) return;
  const BOOL percent = mode->GetYLabel() == 2;
  CRect area;
  int max = 0, min = 0;
  if (!GetPriceScaleFrame(pKey, rcPrice, &area, &max, &min, nScaleKind)) return;
  CRect upper, lower;
  int refY = 0;
  if (!SplitRow(pKey, ref, area, &upper, &lower, &refY)) return;
  DrawRefLine(pDC, rcPrice, refY);
  m_nPriceDiffRef = refY;
  m_nPaintPriceMax = max;
  m_nPaintPriceMin = min;
  const COLORREF grid = GetSchemeColor(GetScheme(), kTickChartSlotGrid);
  const BOOL stock = pKey->GetSymbolType() == 1;
  for (int value : m_nPriceGrid) {
    if (value == INT_MIN || value > max || value < min) continue;
    const int y = YOfPrice(value, upper, lower, ref, max, min, FALSE);
    DrawPriceLabel(pDC, pKey, font, value, rcLabels, y, percent);
    if (value == ref || y <= rcPrice.top + 3) continue;
    // For symbol type 1 a grid line is dropped only on the very row of the reference line, for
    // others within 2 pixels of it: with refY at 100, rows 98 to 102 stay clear.
    if (stock ? y == refY : std::abs(y - refY) <= 2) continue;
    DrawSolidLine(pDC, rcPrice.left + 1, y, rcPrice.right, y, 0, grid);
  }
}

void CTickChartWnd::DrawPriceLabel(CDC* pDC, CStockKey* pKey, CFontRef* pFont, int nPrice,
                                   const CRect& rcLabels, int y, BOOL bPercent) {
  CFont* font = pFont ? pFont->GetFont() : nullptr;
  if (!pDC || !pKey || !font) return;
  CColorScheme* scheme = GetScheme();
  std::string upperText, lowerText;
  const int upper = GetQuoteFieldString(pKey, 10, &upperText, 0);
  const int lower = GetQuoteFieldString(pKey, 11, &lowerText, 0);
  const int refField = GetQuoteField(pKey, 6);
  std::string text;
  // The limits are matched as text, so the price and both limits must be formatted alike, or equal
  // prices would not match.
  if (pKey->GetSymbolType() == 1) {
    text = FormatScaledValue(pKey, nPrice, FALSE);
    if (upper != INT_MIN) upperText = FormatScaledValue(pKey, upper, FALSE);
    if (lower != INT_MIN) lowerText = FormatScaledValue(pKey, lower, FALSE);
  } else {
    pKey->GetPriceString(nPrice, text, 0);
  }
  int textSlot = kTickChartSlotLabelText;
  int backSlot = kTickChartSlotBackground;
  // A limit of 0 never matches. The upper limit is tested first and wins if both texts are equal.
  if (upper != 0 && text == upperText) {
    textSlot = kTickChartSlotLimitUpText;
    backSlot = kTickChartSlotLimitUpBack;
  } else if (lower == 0 || text != lowerText) {
    if (nPrice == INT_MIN) {
      text = "--";
      textSlot = kTickChartSlotEqual;
    } else {
      // The colour compares the price with quote field 6, while the percentage below is taken from
      // GetRefPrice.
      textSlot = nPrice > refField   ? kTickChartSlotUp
                 : nPrice < refField ? kTickChartSlotDown
                                     : kTickChartSlotEqual;
    }
  } else {
    textSlot = kTickChartSlotLimitDownText;
    backSlot = kTickChartSlotLimitDownBack;
  }
  // Percent mode swaps the text only; the colours chosen from the price stay. Without a reference
  // or a ratio text there is no label, and nothing has been selected into the DC yet that would
  // need restoring.
  if (bPercent) {
    BOOL found = FALSE;
    const int ref = GetRefPrice(pKey, &found);
    if (!found || nPrice == INT_MIN) return;
    text = TickChangeRatioText(*pKey, nPrice, ref);
    if (text.empty()) return;
  }
  CFont* oldFont = pDC->SelectObject(font);
  const COLORREF oldText = pDC->SetTextColor(GetSchemeColor(scheme, textSlot));
  const COLORREF oldBack = pDC->SetBkColor(GetSchemeColor(scheme, backSlot));
  const CSize size = pDC->GetTextExtent(text);
  // Right-aligned to the column and centred on y: a text 35 wide and 14 high, with the right edge
  // at 60 and y at 100, starts at 25, 93. Parts outside the column are cut off.
  pDC->ExtTextOut(rcLabels.right - size.cx, y - size.cy / 2, ETO_CLIPPED, &rcLabels, text, nullptr);
  pDC->SetBkColor(oldBack);
  pDC->SetTextColor(oldText);
  pDC->SelectObject(oldFont);
}
