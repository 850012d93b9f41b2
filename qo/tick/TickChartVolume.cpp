// The intraday chart's volume: the largest volume to scale against, volume-to-row mapping on a
// linear or logarithmic scale, the grid values and label widths, the volume bars by minute and
// by tick, the signed difference bars, and the volume and indicator scale labels.

#include "qo/tick/TickChartVolume.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdint>
#include <cstdio>

#include "feed/Fields.h"
#include "qo/base/CellDraw.h"
#include "qo/base/FontRef.h"
#include "qo/base/SymbolChecks.h"
#include "qo/document/ColorScheme.h"
#include "qo/quote/QuoteFieldText.h"
#include "qo/tick/TickChartWnd.h"
#include "qo/tick/TickModeData.h"
#include "qoStock/StockKey.h"
#include "qoStock/StockKey.h"
#include "win/Dc.h"
#include "win/Gdi.h"

namespace {

// The record list DrawPriceDiff reads; count, time and value of a bar have to come from one list,
// or an index would mix two records.
constexpr int kTcvDiffList = 55;
constexpr int kTcvOddDiffList = 62;
constexpr int kTcvSlotBackground = 20;
constexpr int kTcvSlotLabelText = 21;
constexpr int kTcvSlotGrid = 73;
constexpr int kTcvSlotVolumeBar = 75;
constexpr int kTcvSlotDiffUp = 76;
constexpr int kTcvSlotDiffDown = 77;

// 10^n as an int; volumes beyond the int range stop at its largest value.
int TcvPow10(int n) {
  const double v = std::pow(10.0, std::max(n, 0));
  return v >= static_cast<double>(INT_MAX) ? INT_MAX : static_cast<int>(v);
}

int TcvDigits(int64_t a) {
  int digits = 1;
  for (a = a < 0 ? -a : a; a >= 10; a /= 10) ++digits;
  return digits;
}

bool TcvValidVolume(int v) { return v != FIELD_NO_VALUE && v >= 0; }

}  // namespace

// ---- Volume scale ----

int TickYOfVolume(int volume, const RECT& area, BOOL linear, int topValue) {
  const int base = area.bottom - 1;
  // The span is 64-bit because span times volume in the linear branch can pass the int range.
  const int64_t span = static_cast<int64_t>(base) - area.top;
  int y = base;
  if (linear) {
    // With rows 0 to 100 and a top of 200, volume 50 rises 25 rows from base row 100 to row 75. A
    // top of 0 leaves it on the base row instead of dividing by 0.
    if (topValue != 0) y = static_cast<int>(base - span * volume / topValue);
  } else if (volume > 0 && topValue > 1) {
    // With a span of 100 and a top of 1000, volume 10 is one decade of three and rises 33 rows.
    // Volume 1 has logarithm 0 and shares the base row with volume 0; a top of 1 is kept out
    // because its logarithm would be the divisor.
    y = base - static_cast<int>(std::trunc(static_cast<double>(span) * std::log10(volume) /
                                           std::log10(topValue)));
  }
  // A volume larger than topValue would land above the area and is held at its top row.
  return std::max(y, static_cast<int>(area.top));
}

double TickVolumeOfY(double y, const RECT& area, BOOL linear, int topValue) {
  const double rows = static_cast<double>(area.bottom) - area.top - 1;
  if (rows == 0) return 0;
  const double up = area.bottom - 1 - y;
  if (linear) return topValue == 0 ? 0 : up * topValue / rows;
  if (topValue <= 0) return 0;
  // The mapping to rows truncates, so the way back is approximate: 33 rows up of 100 with a top of
  // 1000 gives 10^0.99, about 9.8, where the volume was 10.
  const double v = std::pow(10.0, up * std::log10(topValue) / rows);
  // The base row yields 10^0, reported as 0 because TickYOfVolume puts a volume of 0 there as
  // well.
  return v == 1.0 ? 0 : v;
}

// The two roundings differ only on exact powers of ten: 1000 gives 3 decades for an own area and 4
// for an overlay, while 1500 gives 4 in both. The argument is overwritten, so callers pass a copy
// of the volume.
int TickLogDecades(int* pValue, BOOL overlay) {
  const int value = std::max(*pValue, 10);
  const double x = std::log10(value);
  const int decades =
      overlay ? static_cast<int>(std::floor(x)) + 1 : static_cast<int>(std::ceil(x));
  *pValue = TcvPow10(decades);
  return decades;
}

// Reduces 1.2 times the value to its two leading digits, takes the first listed step above a
// quarter of that and scales it back. For 1000: 1200 becomes 12, a quarter is 3, the step is 5 and
// the result 500. For 800: 96, 24, 25 and 250.
int TickNiceVolumeStep(const int* pValue, int* pStep) {
  static const int kSteps[] = {1, 2, 3, 5, 10, 15, 20, 25};
  const int64_t a = static_cast<int64_t>(*pValue) * 12 / 10;
  const int digits = TcvDigits(a);
  // Tiny values are lifted so that they still get a usable step: 0 counts as 6 and 4 counts as 5,
  // and both give 2.
  int64_t c = a == 0 ? 6 : a < 5 ? a + 1 : a;
  if (digits > 2) c /= static_cast<int64_t>(TcvPow10(digits - 2));
  int step = 0;
  // After the reduction c is at most 99, and a quarter of that is below the last entry, so the
  // search finds a step.
  for (int s : kSteps)
    if (s > c / 4.0) {
      step = s;
      break;
    }
  const int64_t scaled = static_cast<int64_t>(step) * TcvPow10(std::max(digits - 2, 0));
  *pStep = scaled > INT_MAX ? INT_MAX : static_cast<int>(scaled);
  return *pStep;
}

// Bars and labels both get their top here through VolumeScaleTop, so they line up only when called
// with the same area and scale.
BOOL TickVolumeScaleTop(const TickVolumeScaleInput& in, int* pTop, int* pAux) {
  *pTop = in.volumeMax;
  *pAux = 0;
  if (in.linear) {
    if (in.volumeMax < 0) return FALSE;
    // The linear top stays the largest volume itself, so its bar fills the area; only the step
    // goes to *pAux.
    TickNiceVolumeStep(&in.volumeMax, pAux);
    return TRUE;
  }
  int top = in.volumeMax;
  const int d = TickLogDecades(&top, in.volumeMode == 2);
  *pTop = top;
  if (in.volumeMode == 2) {
    *pAux = d;
    return TRUE;
  }
  const int H = in.area.bottom - in.area.top;
  const int rows = H - in.lineHeight - 1;
  // An area lower than a label line leaves no room to keep free above the decades.
  if (rows <= 0) {
    *pAux = d;
    return TRUE;
  }
  // Stretches the scale so that d decades fit below a label line. With H 101, a line height of 20
  // and d 3, h is 3 * 100 / 80 = 3.75, which rounds up to 4 decades and a top of 10000; a volume
  // of 1000 then stays 25 rows below the top.
  const double h = static_cast<double>(d) * (H - 1) / rows;
  const double whole = std::floor(h);
  if (h >= whole + 0.5) {
    *pAux = static_cast<int>(whole) + 1;
    *pTop = TcvPow10(*pAux);
  } else {
    *pAux = static_cast<int>(whole);
    *pTop = TcvPow10(d);
  }
  *pAux = std::max(*pAux, 0);
  return TRUE;
}

void TickVolumeGrid(const TickVolumeScaleInput& in, int grid[4]) {
  // Slots that are not reached below stay 0, as does the whole grid in a mode other than 1 and 2.
  std::fill(grid, grid + 4, 0);
  const int lh = in.lineHeight;
  if (in.volumeMode == 2) {
    if (in.linear) {
      grid[1] = in.volumeMax;
    } else {
      int top = in.volumeMax;
      TickLogDecades(&top, TRUE);
      grid[0] = 1;
      grid[1] = top;
    }
    return;
  }
  if (in.volumeMode != 1) return;
  const int bottomRow = in.area.bottom - 1;
  if (in.linear) {
    int step = 0;
    TickNiceVolumeStep(&in.volumeMax, &step);
    int lines = 0;
    if (step <= 0 || !TickLineCapacityPositive(in.area, lh, &lines)) return;
    // Widens the step when the area holds few label lines; the doubling after it leaves at most
    // three multiples, which is what slots 1 to 3 can take.
    const int q = in.volumeMax / step / lines;
    if (q > 2) step *= q;
    while (in.volumeMax / step > 3) step *= 2;
    int n = 1;
    // The product i * step stays within volumeMax and so within int. Multiple 0 lies on the base
    // row and fails the distance test, since slot 0 already stands for it: a maximum of 1000 with
    // step 500 gives 0, 500, 1000, 0 if the rows are far enough apart.
    for (int i = 0; i <= in.volumeMax / step && n < 4; ++i) {
      const int value = i * step;
      if (bottomRow - TickYOfVolume(value, in.area, TRUE, in.volumeMax) > lh) grid[n++] = value;
    }
    return;
  }
  int top = 0, decades = 0;
  if (!TickVolumeScaleTop(in, &top, &decades)) return;
  if (decades < 2) {
    grid[1] = top;
    return;
  }
  // A third of the decades, rounded up, so that three lines below the top span the scale: 6
  // decades give 2, so the values 1, 100 and 10000.
  const int every = (decades + 2) / 3;
  int n = 0;
  // Starts well below the area, so that value 1 on the base row passes the distance test to a
  // previous line.
  int prev = in.area.bottom + 3 * lh;
  for (int j = 0; j < decades && n < 3; ++j) {
    const int value = TcvPow10(j * every);
    const int y = TickYOfVolume(value, in.area, FALSE, top);
    // A value at or beyond the top is held at the top row and fails here, so the top is not stored
    // twice; the others need more than a line height to the line before and to the top.
    if (y > in.area.top && prev - y > lh && y - in.area.top > lh) {
      grid[n++] = value;
      prev = y;
    }
  }
  grid[n] = top;
}

// ---- Difference bars ----

int TickPriceDiffToY(double value, int top, int bottom, double largest) {
  const int last = bottom - 1;
  const int span = last - top;
  // No difference, or nothing to scale by, goes to the middle row; this also keeps a largest of 0
  // from becoming the divisor.
  if (value == 0 || largest <= 0) return top + span / 2;
  if (value < 0) {
    // Half the span stands for largest: with rows 0 to 100 and largest 50, -25 goes to row 75 and
    // +25, further down, to row 25. The bounds catch a size above largest, which DrawDiffBars can
    // pass because it truncates its maximum.
    const int y = top + span / 2 + static_cast<int>(std::trunc(span * -value / (2 * largest)));
    return std::min(y, last);
  }
  const int y = last - span / 2 - static_cast<int>(std::trunc(value * span / (2 * largest)));
  return std::max(y, top);
}

// ---- Scale labels ----

std::string TickChangeRatioText(const CStockAttr& key, int price, int ref) {
  if (price == FIELD_NO_VALUE || ref == FIELD_NO_VALUE || ref == 0) return std::string();
  std::string text;
  key.GetPriceChangeRatioString(price, ref, text, 0);
  return text + "%";
}

std::vector<TickVolumeLabel> TickPlaceVolumeLabels(const TickVolumeLabelInput& in) {
  std::vector<TickVolumeLabel> out;
  if (!in.grid || !in.text) return out;
  // A value worded like the scale's bottom value, 0 or 1, would only repeat it. Texts are
  // compared, not numbers, because different volumes can be formatted alike.
  const std::string reference = in.text(in.linear ? 0 : 1);
  for (int i = 0; i < 4; ++i) {
    const int value = in.grid[i];
    TickVolumeLabel label;
    label.value = value;
    label.y = TickYOfVolume(value, in.area, in.linear, in.topValue);
    const bool differs = in.text(value) != reference;
    if (in.linear) {
      // The first value, then each new one whose text is not the reference text.
      if (i > 0 && (!differs || value == in.grid[i - 1])) continue;
      // The set grid values rise, so once one is too near the top the later ones are no better and
      // the loop can end.
      if (in.leftSide && label.y < in.area.top + in.rowHeight) break;
      label.text = TRUE;
      label.gridLine = value != 0 && in.leftSide;
    } else {
      // On this scale the top value lies on the area's first row, so with a positive row height
      // the left column ends before it.
      if (in.leftSide && label.y < in.area.top + in.rowHeight) break;
      label.text = i == 0 || differs;
      // The grid line stands even where the label is the reference text.
      label.gridLine = value != 0 && in.leftSide;
    }
    out.push_back(label);
  }
  return out;
}

std::vector<TickIndicatorLabel> TickPlaceIndicatorLabels(const double grid[5], double max,
                                                         double min, const RECT& area,
                                                         int minDistance,
                                                         const std::function<int(double)>& yOf) {
  std::vector<TickIndicatorLabel> out;
  if (!yOf) return out;
  bool hasPrev = false;
  int prev = 0;
  for (int i = 0; i < 5; ++i) {
    const double value = grid[i];
    if (value < min || value > max) continue;
    const int y = yOf(value);
    // Rows must keep rising: of rows 90, 90 and 70 the second is dropped. A dropped value does not
    // become prev, so the next one is measured against the last label kept.
    if (hasPrev && y >= prev) continue;
    TickIndicatorLabel label;
    label.value = value;
    label.y = y;
    // Too near the top only the text goes; the label is still returned for its grid line.
    label.text = y - area.top >= minDistance;
    label.gridLine = y != area.top && y != area.bottom && !(hasPrev && y == prev);
    out.push_back(label);
    hasPrev = true;
    prev = y;
  }
  return out;
}

// ---- CTickChartWnd: the volume scale ----

int CTickChartWnd::YOfVolume(int nVolume, const RECT& area, BOOL bLinear, int nTop) {
  return TickYOfVolume(nVolume, area, bLinear, nTop);
}

double CTickChartWnd::VolumeOfY(double y, const RECT& area, BOOL bLinear, int nTop) {
  return TickVolumeOfY(y, area, bLinear, nTop);
}

int CTickChartWnd::NiceVolumeStep(int* pValue, int* pStep) {
  return TickNiceVolumeStep(pValue, pStep);
}

int CTickChartWnd::LogDecades(int* pValue) { return TickLogDecades(pValue, m_nVolumeMode == 2); }

// Falls back to the tick volume field of the same record. That may be missing too, so callers
// still test the result.
int CTickChartWnd::MinuteVolume(CStockKey* pKey, int nIndex) {
  const int v = GetTickField(pKey, m_nMinuteListKind, nIndex, FIELD_MINUTE_VOLUME);
  return v == FIELD_NO_VALUE ? GetTickField(pKey, m_nMinuteListKind, nIndex, FIELD_TICK_VOLUME) : v;
}

BOOL CTickChartWnd::CalcVolumeRange(BOOL* pChanged) {
  if (pChanged) *pChanged = FALSE;
  const int old = m_nVolumeMax;
  CStockKey* key = GetStockKey();
  if (!key) return FALSE;
  if (m_bTickMode) {
    // The tick list is scanned whole, so the maximum is rebuilt and can also fall, hence the !=
    // below. Without ticks it stays 0, and DrawVolumeAndPrice then draws no volume.
    m_nVolumeMax = 0;
    const int count = GetTickRecordCount(key, m_nTickListKind);
    if (count <= 0) return FALSE;
    for (int i = 0; i < count; ++i) {
      const int v = GetTickField(key, m_nTickListKind, i, FIELD_TICK_VOLUME);
      if (TcvValidVolume(v)) m_nVolumeMax = std::max(m_nVolumeMax, v);
    }
    if (pChanged) *pChanged = m_nVolumeMax != old;
    return TRUE;
  }
  const int count = GetTickRecordCount(key, m_nMinuteListKind);
  if (count <= 0) return FALSE;
  // Only the minutes from the last repaint of the bars on can have grown.
  for (int i = std::max(m_drawCache.volumeAnchor.anchorIndex, 0); i < count; ++i) {
    const int v = MinuteVolume(key, i);
    if (TcvValidVolume(v)) m_nVolumeMax = std::max(m_nVolumeMax, v);
  }
  // The minute maximum carries over between calls and is not lowered here; that is left to a
  // reset, so ResetChartData calls ResetVolumeRange.
  if (pChanged) *pChanged = m_nVolumeMax > old;
  return TRUE;
}

BOOL CTickChartWnd::GetVolumeScaleInput(CDC* pDC, BOOL bLinear, TickVolumeScaleInput* pOut) {
  *pOut = TickVolumeScaleInput{};
  pOut->volumeMax = m_nVolumeMax;
  pOut->volumeMode = m_nVolumeMode;
  pOut->linear = bLinear;
  // Maximum, mode and scale are filled in before the calls that can fail, because CalcVolumeLabels
  // goes on with them for an overlay even after FALSE.
  if (!GetVolumeAreaRect(pDC, &pOut->area)) return FALSE;
  return GetLineHeight(pDC, &pOut->lineHeight);
}

BOOL CTickChartWnd::VolumeScaleTop(CDC* pDC, const RECT& area, BOOL bLinear, int* pTop, int* pAux) {
  TickVolumeScaleInput in;
  in.volumeMax = m_nVolumeMax;
  in.volumeMode = m_nVolumeMode;
  in.linear = bLinear;
  in.area = area;
  // The line height only matters to the logarithmic scale of an own area.
  if (!bLinear && m_nVolumeMode != 2 && !GetLineHeight(pDC, &in.lineHeight)) return FALSE;
  return TickVolumeScaleTop(in, pTop, pAux);
}

BOOL CTickChartWnd::PaintVolumeScale(CDC* pDC, const RECT& area, BOOL* pLinear, int* pTop) {
  BOOL linear = TRUE;
  if (!IsLinearVolumeScale(&linear)) return FALSE;
  int aux = 0;
  *pLinear = linear;
  return VolumeScaleTop(pDC, area, linear, pTop, &aux);
}

BOOL CTickChartWnd::CalcVolumeLabels(CDC* pDC) {
  // Cleared first, so a return of FALSE leaves no lines of an earlier scale.
  std::fill(std::begin(m_nVolumeGrid), std::end(m_nVolumeGrid), 0);
  if (m_nVolumeMode == 0) return FALSE;
  BOOL linear = TRUE;
  if (!IsLinearVolumeScale(&linear)) return FALSE;
  TickVolumeScaleInput in;
  if (!GetVolumeScaleInput(pDC, linear, &in)) {
    // The overlay's two values need no area.
    if (m_nVolumeMode != 2) return FALSE;
  }
  TickVolumeGrid(in, m_nVolumeGrid);
  return TRUE;
}

std::string CTickChartWnd::FormatVolumeLabel(CStockKey* pKey, int nValue, double* pShown) {
  std::string text;
  double shown = nValue;
  FormatKeyFieldNumber(pKey, &text, nValue, FIELD_TICK_VOLUME, &shown);
  if (pShown) *pShown = shown;
  return text;
}

// Reads the grid CalcVolumeLabels filled and rewrites it, so it has to run after that method.
BOOL CTickChartWnd::CalcVolumeLabelWidth(CDC* pDC) {
  m_nVolumeLabelWidth = 0;
  CStockKey* key = GetStockKey();
  CFontRef* font = nullptr;
  RECT area{};
  int top = 0, aux = 0;
  if (!key || !GetChartFont(&font, FALSE) || !GetVolumeAreaRect(pDC, &area) ||
      !VolumeScaleTop(pDC, area, FALSE, &top, &aux))
    return FALSE;
  CFontRef* fonts[2] = {font, nullptr};
  GetChartFont(&fonts[1], TRUE);
  for (int i = 0; i < 4; ++i) {
    if (TickYOfVolume(m_nVolumeGrid[i], area, FALSE, top) <= area.top) break;
    double shown = 0;
    const std::string text = FormatVolumeLabel(key, m_nVolumeGrid[i], &shown);
    if (i > 0) {
      // An entry keeps the value its label shows; one that shows its neighbour's goes.
      const int value = static_cast<int>(shown + 0.0001);
      // The small addition above keeps a shown 2.99999999 from truncating to 2. An entry that
      // equals its neighbour takes the value of slot 0, which is already measured, and is skipped
      // on the next line.
      m_nVolumeGrid[i] = value != m_nVolumeGrid[i - 1] ? value : m_nVolumeGrid[0];
      if (m_nVolumeGrid[i] == m_nVolumeGrid[0]) continue;
    }
    for (CFontRef* f : fonts) {
      if (!f) continue;
      CSize size;
      f->GetTextExtent(size, pDC, text);
      m_nVolumeLabelWidth = std::max(m_nVolumeLabelWidth, static_cast<int>(size.cx));
    }
  }
  return TRUE;
}

// ---- CTickChartWnd: volume bars ----

void CTickChartWnd::DrawMinVol(CDC* pDC, const CRect& volumeArea) {
  CStockKey* key = GetStockKey();
  if (!pDC || !key || !GetScheme()) return;
  const int count = GetTickRecordCount(key, m_nMinuteListKind);
  if (count < 0 || m_nSessionCount <= 0 || m_sessionStarts.empty()) return;
  BOOL linear = TRUE;
  int top = 0;
  if (!PaintVolumeScale(pDC, volumeArea, &linear, &top) || top <= 0) return;
  CPen pen;
  if (!pen.CreatePen(PS_SOLID, 1, GetSchemeColor(GetScheme(), kTcvSlotVolumeBar))) return;
  const LONGLONG started = tickpaint::PaintCounter();
  CPen* oldPen = pDC->SelectObject(&pen);
  const int barBottom = volumeArea.bottom - 1;
  CRect area = volumeArea;
  CTickModeData* mode = GetModeData();
  if (!mode || mode->GetChart() != 3) area.left += 10;  // the lead-in of the lines, unstroked
  CRect clip;
  pDC->GetClipBox(&clip);
  if (clip.IsRectEmpty()) {
    // The old pen goes back here as at the end, because the local CPen must not be destroyed while
    // it is selected.
    pDC->SelectObject(oldPen);
    return;
  }
  SeriesAnchor& anchor = m_drawCache.volumeAnchor;
  // The anchor gets the newest index and goes to FindSeriesStart, whose answer is where the loop
  // begins; CalcVolumeRange reads the same anchor.
  anchor.lastIndex = count <= INT_MIN ? -1 : count - 1;
  const int start =
      FindSeriesStart(pDC, anchor, area, 1, tickpaint::StartRule::kOnePoint,
                      [&](int i) { return GetTickField(key, m_nMinuteListKind, i, FIELD_TIME); });
  // Index symbols start a full repaint with the day's opening total, which is no minute's peak.
  const BOOL skipFirst = GetSubKindBySymbol(key) == 2;
  for (int i = start; i < count; ++i) {
    const int t = GetTickField(key, m_nMinuteListKind, i, FIELD_TIME);
    if (!IsValidSeconds(t)) continue;
    const int volume = MinuteVolume(key, i);
    if (!TcvValidVolume(volume)) continue;
    const int x = XOfTime(area, t, FALSE);
    const int y = YOfVolume(volume, area, linear, top);
    // LineTo leaves out its end point, so the bar ends one row above barBottom and a volume of 0
    // draws nothing.
    pDC->MoveTo(x, y);
    pDC->LineTo(x, barBottom);
    // The strict comparison keeps the first of equal peaks, and a bar without height cannot set
    // one. The peak lives in members, so a partial repaint compares its bars with what earlier
    // paints found.
    if (y < barBottom && volume > m_nMaxVol && !(skipFirst && i == start)) {
      m_nPrevMaxVol = m_nMaxVol;
      m_nMaxVol = volume;
      m_nMaxVolX = x;
      m_nMaxVolY = y;
      m_bMaxVolChanged = TRUE;
    }
  }
  pDC->SelectObject(oldPen);
  LogSeriesTiming("DrawMinVol", pDC, start, count, started);
}

void CTickChartWnd::DrawTickVol(CDC* pDC, const CRect& volumeArea) {
  CStockKey* key = GetStockKey();
  if (!pDC || !key || !GetScheme() || m_nFirstVisibleTick == -1) return;
  BOOL linear = TRUE;
  int top = 0;
  if (!PaintVolumeScale(pDC, volumeArea, &linear, &top) || top == 0) return;
  CPen pen;
  if (!pen.CreatePen(PS_SOLID, 1, GetSchemeColor(GetScheme(), kTcvSlotVolumeBar))) return;
  CPen* oldPen = pDC->SelectObject(&pen);
  const int barBottom = volumeArea.bottom - 1;
  const int count = GetTickRecordCount(key, m_nTickListKind);
  for (int i = std::max(m_nFirstVisibleTick, 0); i < count; ++i) {
    // An excluded tick gives up its bar but not its slot, as x follows from the index.
    if (IsExcludedTick(i)) continue;
    const int volume = GetTickField(key, m_nTickListKind, i, FIELD_TICK_VOLUME);
    if (volume == FIELD_NO_VALUE || volume <= 0) continue;
    // With left 10, first visible tick 100 and slots 3 wide, tick 102 stands at 10 + 1 + 6 = 17.
    const int x = volumeArea.left + 1 + (i - m_nFirstVisibleTick) * m_nSlotWidth;
    pDC->MoveTo(x, YOfVolume(volume, volumeArea, linear, top));
    pDC->LineTo(x, barBottom);
  }
  pDC->SelectObject(oldPen);
}

// ---- CTickChartWnd: difference bars ----

BOOL CTickChartWnd::HasOddLotSessions(CStockKey* pKey) {
  if (!pKey) return FALSE;
  for (int i = 0; i < 4; ++i) {
    const int t = pKey->GetOddTradeTime(i);
    if (t != FIELD_NO_VALUE && t > 0) return TRUE;
  }
  return FALSE;
}

void CTickChartWnd::LayoutPriceDiff(const CRect& chartRect, const CRect& volumeArea,
                                    const CRect& priceArea) {
  CTickModeData* mode = GetModeData();
  int half = 0;
  // With this setting the band straddles the upper edge of the volume area: rows 300 to 400 give
  // the middle 300 and a band from 250 to 350.
  if (mode && mode->GetVolume() == 2) {
    m_nPriceDiffRef = volumeArea.top;
    half = (volumeArea.bottom - volumeArea.top) / 2;
  } else {
    // Otherwise the middle stays where it was set before, and the band reaches half the way to the
    // nearer edge: prices from 0 to 200 with the middle at 80 give 40 to 120. A middle outside the
    // price area turns the rectangle over, which DrawDiffBars treats as empty.
    half = std::min(priceArea.bottom - m_nPriceDiffRef, m_nPriceDiffRef - priceArea.top) / 2;
  }
  m_rcDiffMark.SetRect(chartRect.left, m_nPriceDiffRef - half, chartRect.right,
                       m_nPriceDiffRef + half);
}

// Goes through the list twice, first for the largest size, which sets the scale, then to draw.
// valueAt returns FALSE for a record without a value and has to answer alike in both passes.
void CTickChartWnd::DrawDiffBars(CDC* pDC, CStockKey* pKey, const CRect& rcMark, int nListKind,
                                 const std::function<BOOL(int, double*)>& valueAt) {
  CTickModeData* mode = GetModeData();
  if (!GetScheme() || !pDC || !mode || !pKey || rcMark.IsRectEmpty()) return;
  CRect area = rcMark;
  area.left += 10;
  const int count = GetTickRecordCount(pKey, nListKind);
  if (count <= 0) return;
  // One maximum holds whole units, the other the exact size: with only 0.3 and -0.6 the first
  // stays 0 and the second, 0.6, sets the scale.
  double largest = 0;
  double largestAny = 0;
  for (int i = 0; i < count; ++i) {
    double v = 0;
    if (!valueAt(i, &v)) continue;
    largest = std::max(largest, std::trunc(std::fabs(v)));
    largestAny = std::max(largestAny, std::fabs(v));
  }
  // Differences all below 1 in size scale by their own largest value.
  if (largest == 0) largest = largestAny;
  if (largest == 0) return;
  const BOOL separate = mode->GetVolume() == 2;
  const int middle = m_nPriceDiffRef;
  const COLORREF up = GetSchemeColor(GetScheme(), kTcvSlotDiffUp);
  const COLORREF down = GetSchemeColor(GetScheme(), kTcvSlotDiffDown);
  for (int i = 0; i < count; ++i) {
    const int t = GetTickField(pKey, nListKind, i, FIELD_TIME);
    double v = 0;
    if (!IsValidSeconds(t) || !valueAt(i, &v) || v == 0) continue;
    const int x = XOfTime(area, t, FALSE);
    const int y = TickPriceDiffToY(v, area.top, area.bottom, largest);
    if (v > 0) {
      const int top = std::max(y, static_cast<int>(area.top));
      // In a separate band the rows at the middle stay free: with middle 300 an upward bar ends on
      // row 298 and a downward one starts on 301. Otherwise they meet, ending on 299 and starting
      // on 300.
      const int bottom = separate ? middle - 1 : middle;
      pDC->FillSolidRect(CRect(x, std::min(top, bottom - 1), x + 1, bottom), up);
    } else {
      const int start = separate ? middle + 1 : middle;
      int bottom = std::min(y, static_cast<int>(area.bottom));
      if (bottom <= start) bottom = start + 1;
      pDC->FillSolidRect(CRect(x, start, x + 1, bottom), down);
    }
  }
}

// The sign is turned for drawing: a stored 5 becomes -5 and hangs below the middle.
void CTickChartWnd::DrawPriceDiff(CStockKey* pKey, CDC* pDC, const CRect& rcMark) {
  // The key gives tick fields as integers; a missing one is the integer no-value mark.
  DrawDiffBars(pDC, pKey, rcMark, kTcvDiffList, [&](int i, double* pOut) {
    const int v = GetTickField(pKey, kTcvDiffList, i, FIELD_PRICE_DIFF);
    if (v == FIELD_NO_VALUE || v == 0) return FALSE;
    *pOut = -static_cast<double>(v);
    return TRUE;
  });
}

// Unlike in DrawPriceDiff the sign is kept; a 0 is passed on here and skipped by DrawDiffBars.
void CTickChartWnd::DrawOddPriceDiff(CStockKey* pKey, CDC* pDC, const CRect& rcMark) {
  DrawDiffBars(pDC, pKey, rcMark, kTcvOddDiffList, [&](int i, double* pOut) {
    const int v = GetTickField(pKey, kTcvOddDiffList, i, FIELD_ODD_PRICE_DIFF);
    if (v == FIELD_NO_VALUE) return FALSE;
    *pOut = v;
    return TRUE;
  });
}

// ---- CTickChartWnd: volume and indicator labels ----

void CTickChartWnd::DrawVolumeLabels(CDC* pDC, const CRect& rcVolume, const CRect& rcLeft,
                                     const CRect& rcRight, BOOL bLinear) {
  CTickModeData* mode = GetModeData();
  CFontRef* fontRef = mode ? mode->GetSmallerFont(1) : nullptr;
  CFont* font = fontRef ? fontRef->GetFont() : nullptr;
  CStockKey* key = GetStockKey();
  if (!pDC || !font || !key || rcVolume.IsRectEmpty()) return;
  const BOOL overlay = m_nVolumeMode == 2;
  if (overlay && bLinear && m_nPriceMax == 0 && m_nPriceMin == 0) return;
  int top = 0, aux = 0;
  if (!VolumeScaleTop(pDC, rcVolume, bLinear, &top, &aux)) return;
  CSize zero;
  fontRef->GetTextExtent(zero, pDC, "0");
  const int h = ScaleRowHeight(zero.cy);
  TickVolumeLabelInput in;
  in.grid = m_nVolumeGrid;
  in.area = rcVolume;
  in.linear = bLinear;
  in.topValue = top;
  in.rowHeight = h;
  in.leftSide = !overlay;
  // Placement and drawing share this formatter, so the text compared is the text shown. The lambda
  // refers to locals and must not outlive the call.
  in.text = [&](int v) { return FormatVolumeLabel(key, v, nullptr); };
  const CRect& labels = overlay ? rcRight : rcLeft;
  CFont* oldFont = pDC->SelectObject(font);
  const COLORREF oldText = pDC->SetTextColor(GetSchemeColor(GetScheme(), kTcvSlotLabelText));
  const COLORREF oldBack = pDC->SetBkColor(GetSchemeColor(GetScheme(), kTcvSlotBackground));
  const COLORREF grid = GetSchemeColor(GetScheme(), kTcvSlotGrid);
  for (const TickVolumeLabel& l : TickPlaceVolumeLabels(in)) {
    if (l.text) {
      const std::string text = in.text(l.value);
      const CSize size = pDC->GetTextExtent(text);
      // Texts of the left column end at its right edge; those of an overlay start at the left edge
      // of the right column.
      const int x = overlay ? labels.left : labels.right - size.cx;
      pDC->ExtTextOut(x, l.y - h / 2, ETO_CLIPPED, &labels, text, nullptr);
    }
    if (l.gridLine) DrawSolidLine(pDC, rcVolume.left + 1, l.y, rcVolume.right, l.y, 0, grid);
  }
  pDC->SetBkColor(oldBack);
  pDC->SetTextColor(oldText);
  pDC->SelectObject(oldFont);
}

void CTickChartWnd::DrawVolumeLabelsLinear(CDC* pDC, const CRect& rcVolume, const CRect& rcLeft,
                                           const CRect& rcRight) {
  DrawVolumeLabels(pDC, rcVolume, rcLeft, rcRight, TRUE);
}

void CTickChartWnd::DrawVolumeLabelsLog(CDC* pDC, const CRect& rcVolume, const CRect& rcLeft,
                                        const CRect& rcRight) {
  DrawVolumeLabels(pDC, rcVolume, rcLeft, rcRight, FALSE);
}
