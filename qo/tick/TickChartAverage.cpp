// The average-price line of the intraday chart: the engine's average minutes when it sends
// them, else a volume-weighted average the window keeps over its own minute records; and the
// minute lookups the cursor texts use.

#include <algorithm>
#include <climits>
#include <cstdint>
#include <functional>
#include <string>

#include "feed/Fields.h"
#include "qo/base/SymbolChecks.h"
#include "qo/document/ColorScheme.h"
#include "qo/tick/TickChartPaint.h"
#include "qo/tick/TickChartWnd.h"
#include "qo/tick/TickModeData.h"
#include "qoStock/StockKey.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

namespace {

// Builds the average line's points and draws them, and finds the record that belongs to a given
// minute. BuildAvgPoints stores one pair of average and time per record in m_avgPoints and keeps
// its running sums in members, so a later call can go on from where the last one ended.
// DrawMinuteAvg draws list 55 when that list has records and falls back on m_avgPoints otherwise,
// so the points have to be built before the fallback has anything to show. Both drawing paths pass
// the same anchor in m_drawCache to FindSeriesStart. The lookups round the asked time down to the
// minute first.
constexpr UINT kAvgExcludedSymbolString = 60085;
constexpr int kAvgList = 55;
constexpr int kAvgOddLotList = 60;
constexpr int kAvgSlotLine = 477;
constexpr int kAvgLeadIn = 10;

// Zero counts as unset as well as INT_MIN, so a cumulative volume of 0 sends a record down the
// branch without an average in BuildAvgPoints.
bool AvgIsSet(int v) { return v != 0 && v != INT_MIN; }

// The record of a list stamped with a minute: a binary search over the time order (minuteOf),
// then a scan for a record whose own time is that minute, for lists whose order has a gap.
BOOL AvgFindMinuteRecord(const std::function<int(int)>& minuteOf,
                         const std::function<int(int)>& timeOf, int nCount, int nMinute,
                         int* pIndex) {
  // Both bounds lie outside the part still searched, so mid is a valid index on each pass and a
  // count of 0 falls straight through to FALSE.
  int lo = -1;
  int hi = nCount;
  while (hi - lo > 1) {
    const int mid = (lo + hi) / 2;
    const int t = minuteOf(mid);
    if (t == nMinute) {
      *pIndex = mid;
      return TRUE;
    }
    if (t > nMinute)
      hi = mid;
    else
      lo = mid;
  }
  for (int i = 0; i < nCount; ++i) {
    if (timeOf(i) == nMinute) {
      *pIndex = i;
      return TRUE;
    }
  }
  // The index is left untouched here; the lookups below set it to -1 before they call.
  return FALSE;
}

}  // namespace

// ---- The points computed here ----

BOOL CTickChartWnd::BuildAvgPoints(CStockKey* pKey, int nListKind, int nFirst, int nCount) {
  if (!pKey) {
    m_avgPoints.clear();
    return FALSE;
  }
  std::string id;
  pKey->GetID(id, 0);
  // The symbol whose id equals this string resource gets no computed average; its points are
  // dropped so that an earlier symbol's line can't stay.
  if (id == win::LoadStringText(kAvgExcludedSymbolString)) {
    m_avgPoints.clear();
    return FALSE;
  }
  // Unlike the two exits above, this one keeps the points already built.
  if (!GetModeData()) return FALSE;

  const int records = GetTickRecordCount(pKey, nListKind);
  if (records > 0) m_avgPoints.reserve(static_cast<size_t>(records));
  // A rebuild, or points lost since the last call, start over from the first record with empty
  // sums; a later first record than the points reach would put points under the wrong records.
  if (nFirst <= 0 || m_avgPoints.empty()) {
    nFirst = 0;
    m_llAvgAmount = 0;
    m_llAvgVolume = 0;
    m_llAvgPrevCumVolume = 0;
    m_nAvgIndex = 0;
    m_avgPoints.clear();
  }
  nFirst = std::min(nFirst, static_cast<int>(m_avgPoints.size()));

  const BOOL trades = IsPlainTickChart();
  // Both fields are running totals, which is why the loop works with differences between records
  // instead of adding the volumes up.
  const int cumField = trades ? FIELD_TOTAL_VOLUME : FIELD_MINUTE_CUM_VOLUME;
  const int priceField = trades ? FIELD_LAST_PRICE : FIELD_MINUTE_CLOSE;
  const int type = pKey->GetSymbolType();
  const int sub = pKey->GetSubType();
  // The sums are 64 bits wide because price times volume soon passes the int range: 50000 times
  // 100000 is already 5000000000.
  int64_t amount = m_llAvgAmount;
  int64_t volume = m_llAvgVolume;
  int64_t prevCum = m_llAvgPrevCumVolume;
  const int end = std::min(nCount, records);
  for (int i = nFirst; i < end; ++i) {
    const int cum = GetTickField(pKey, nListKind, i, cumField);
    const int time = GetTickField(pKey, nListKind, i, FIELD_TIME);
    const int price = GetTickField(pKey, nListKind, i, priceField);
    std::pair<int, int> point;
    if (AvgIsSet(cum) && AvgIsSet(time) && IsValidPrice(price, type, sub)) {
      if (prevCum < 0) {
        // After a record without a price the volume in between is unknown: a new base.
        prevCum = cum;
      } else {
        // From empty sums, a record with total 100 at price 1000 gives 100000 / 100 = 1000. The
        // next with total 150 at 1030 adds 50 * 1030, so the average is 151500 / 150 = 1010.
        // Reading that last record again after its total grew to 160 adds only the 10 new units.
        const int64_t increment = cum - prevCum;
        amount += increment * price;
        volume += increment;
        prevCum = cum;
      }
      const int average =
          volume == 0 ? 0
                      : static_cast<int>(static_cast<double>(amount) / static_cast<double>(volume));
      point = {average, time};
    } else {
      // A total of 0 is a known base, so the next increment counts in full. With another total, -1
      // makes the next usable record set the base without adding anything.
      prevCum = cum != 0 ? -1 : 0;
      // A point is stored even without an average, because the index of a point must stay the
      // index of its record.
      point = {INT_MIN, time};
    }
    // A record read again, such as a minute still running, replaces its point; one past the end is
    // appended.
    if (i < static_cast<int>(m_avgPoints.size()))
      m_avgPoints[static_cast<size_t>(i)] = point;
    else
      m_avgPoints.push_back(point);
  }
  m_llAvgAmount = amount;
  m_llAvgVolume = volume;
  m_llAvgPrevCumVolume = prevCum;
  m_nAvgIndex = nCount;
  return TRUE;
}

// ---- Drawing ----

void CTickChartWnd::DrawMinuteAvg(CDC* pDC, CStockKey* pKey, const CRect& rcArea,
                                  const CRect& rcLower, int nRefPrice, BOOL bLinear) {
  CTickModeData* mode = GetModeData();
  // The plain tick chart gets no average line from here, although BuildAvgPoints computes points
  // for it too.
  if (!pDC || !pKey || !mode || !mode->GetShowAvgLine() || IsPlainTickChart()) return;
  const LONGLONG start = tickpaint::PaintCounter();
  const int engineCount = GetTickRecordCount(pKey, kAvgList);
  if (engineCount > 0)
    DoDrawMinuteAVGData(pDC, pKey, rcArea, rcLower, nRefPrice, engineCount, bLinear);
  else
    DoDrawMinuteAVGDataOld(pDC, pKey, rcArea, rcLower, nRefPrice,
                           static_cast<int>(m_avgPoints.size()), bLinear);
  LogStepTiming("[%s]TickChart DrawMinuteAVG over elapse([%d]millisecs)!", start);
}

// The rectangles come by value because the left edges are moved below. The lambda yOf refers to
// these copies, so it sees the moved edges from then on.
void CTickChartWnd::DoDrawMinuteAVGData(CDC* pDC, CStockKey* pKey, CRect rcArea, CRect rcLower,
                                        int nRefPrice, int nCount, BOOL bLinear) {
  CTickModeData* mode = GetModeData();
  if (nCount <= 0 || !pDC || !pKey || !GetScheme() || !mode || m_nSessionCount <= 0 ||
      m_sessionStarts.empty() || m_sessionEnds.empty() || mode->GetChart() == 3)
    return;
  // The pen is one narrower than the set line width. A set width of 1 gives 0, which GDI still
  // draws one pixel wide.
  const int width = mode->GetLineWidth() - 1;
  CPen pen;
  if (!pen.CreatePen(PS_SOLID, width, GetSchemeColor(GetScheme(), kAvgSlotLine))) return;
  const int top = m_paintFrame.nTop;
  const int bottom = m_paintFrame.nBottom;
  auto yOf = [&](int price) {
    return YOfPrice(price, rcArea, rcLower, nRefPrice, top, bottom, bLinear);
  };
  CPen* oldPen = pDC->SelectObject(&pen);
  const int refY = yOf(nRefPrice);
  pDC->MoveTo(XOfTime(rcArea, static_cast<int>(m_sessionStarts[0]), FALSE), refY);
  // A flat stretch of 10 pixels at the reference price opens the line. The areas then shrink by
  // the same amount, so times are mapped to the right of it.
  pDC->LineTo(pDC->GetCurrentPosition().x + kAvgLeadIn, refY);
  rcArea.left += kAvgLeadIn;
  rcLower.left += kAvgLeadIn;

  CRect clip;
  if (pDC->GetClipBox(&clip) == RGN_ERROR) {
    // GDI can't delete a pen that is still selected, so the old one goes back before the local pen
    // ends.
    pDC->SelectObject(oldPen);
    return;
  }
  auto timeOf = [&](int i) { return GetTickField(pKey, kAvgList, i, FIELD_TIME); };
  // The last index has to be in the anchor before FindSeriesStart reads it.
  m_drawCache.averageAnchor.lastIndex = nCount - 1;
  const int start = FindSeriesStart(pDC, m_drawCache.averageAnchor, rcArea, width,
                                    tickpaint::StartRule::kFourPoint, timeOf);
  const LONGLONG started = tickpaint::PaintCounter();

  const int type = pKey->GetSymbolType();
  const int sub = pKey->GetSubType();
  auto inSession = [this](int t) {
    // The count is held to the size of both arrays, and both ends of a session belong to it.
    const int n = std::min<int>({m_nSessionCount, static_cast<int>(m_sessionStarts.size()),
                                 static_cast<int>(m_sessionEnds.size())});
    for (int j = 0; j < n; ++j)
      if (static_cast<int>(m_sessionStarts[j]) <= t && t <= static_cast<int>(m_sessionEnds[j]))
        return true;
    return false;
  };
  // The line leaves the reference level at the first average.
  for (int i = 0; i < nCount; ++i) {
    const int t = timeOf(i);
    if (!IsValidSeconds(t) ||
        !IsValidPrice(GetTickField(pKey, kAvgList, i, FIELD_AVG_PRICE), type, sub))
      continue;
    pDC->LineTo(XOfTime(rcArea, t, FALSE), refY);
    break;
  }
  CPoint prev = pDC->GetCurrentPosition();
  // Each pass draws to the point accepted before and then remembers its own, so the line runs one
  // point behind and the LineTo after the loop draws the last segment. A point left of the
  // previous one is skipped, which keeps the line from running backwards.
  for (int i = std::max(start, 0); i < nCount; ++i) {
    const int t = timeOf(i);
    if (!IsValidSeconds(t) || !inSession(t)) continue;
    const int average = GetTickField(pKey, kAvgList, i, FIELD_AVG_PRICE);
    if (!IsValidPrice(average, type, sub)) continue;
    const int x = XOfTime(rcArea, t, FALSE);
    const int y = yOf(average);
    if (x <= 0 || y <= 0 || x < prev.x) continue;
    pDC->LineTo(prev.x, prev.y);
    prev = CPoint(x, y);
  }
  LogSeriesTiming("DoDrawMinuteAVGData", pDC, start, nCount, started);
  pDC->LineTo(prev.x, prev.y);
  pDC->SelectObject(oldPen);
}

void CTickChartWnd::DoDrawMinuteAVGDataOld(CDC* pDC, CStockKey* pKey, CRect rcArea, CRect rcLower,
                                           int nRefPrice, int nCount, BOOL bLinear) {
  CTickModeData* mode = GetModeData();
  // The loop below indexes m_avgPoints directly, so a count larger than the vector is cut here.
  nCount = std::min(nCount, static_cast<int>(m_avgPoints.size()));
  if (nCount <= 0 || !pDC || !pKey || !GetScheme() || !mode || m_nSessionCount <= 0 ||
      m_sessionStarts.empty() || m_sessionEnds.empty())
    return;
  const int width = mode->GetLineWidth() - 1;
  const COLORREF colour = GetSchemeColor(GetScheme(), kAvgSlotLine);
  // Three pens as the price line has, all in the average's colour.
  CPen flat, up, down;
  if (!flat.CreatePen(PS_SOLID, width, colour)) return;
  const bool directions = mode->GetLineColor() == 2;
  if (directions &&
      (!up.CreatePen(PS_SOLID, width, colour) || !down.CreatePen(PS_SOLID, width, colour)))
    return;
  const int top = m_paintFrame.nTop;
  const int bottom = m_paintFrame.nBottom;
  auto yOf = [&](int price) {
    return YOfPrice(price, rcArea, rcLower, nRefPrice, top, bottom, bLinear);
  };
  CPen* oldPen = pDC->SelectObject(&flat);
  const int refY = yOf(nRefPrice);
  pDC->MoveTo(XOfTime(rcArea, static_cast<int>(m_sessionStarts[0]), FALSE), refY);
  // Chart kind 3 starts at the frame and so has neither the flat stretch nor the shifted areas.
  if (mode->GetChart() != 3) {
    pDC->LineTo(pDC->GetCurrentPosition().x + kAvgLeadIn, refY);
    rcArea.left += kAvgLeadIn;
    rcLower.left += kAvgLeadIn;
  }
  CRect clip;
  pDC->GetClipBox(&clip);
  if (clip.IsRectEmpty()) {
    pDC->SelectObject(oldPen);
    return;
  }
  auto minuteOf = [this](int i) {
    const int t = m_avgPoints[static_cast<size_t>(i)].second;
    // A time of 32465, which is 9:01:05, becomes 32460. The loop below places the points at the
    // same rounded times.
    return t - t % 60;
  };
  // The points are the minute records' own, so the strip a trade invalidates (from the minute
  // list) and the line's restart share the average's anchor; the price line keeps its own.
  m_drawCache.averageAnchor.lastIndex = nCount - 1;
  const int start = FindSeriesStart(pDC, m_drawCache.averageAnchor, rcArea, 3,
                                    tickpaint::StartRule::kOnePointPlain, minuteOf);
  const LONGLONG started = tickpaint::PaintCounter();

  const int type = pKey->GetSymbolType();
  const int sub = pKey->GetSubType();
  auto inSession = [this](int t) {
    const int n = std::min<int>({m_nSessionCount, static_cast<int>(m_sessionStarts.size()),
                                 static_cast<int>(m_sessionEnds.size())});
    for (int j = 0; j < n; ++j)
      if (static_cast<int>(m_sessionStarts[j]) <= t && t <= static_cast<int>(m_sessionEnds[j]))
        return true;
    return false;
  };
  // The line leaves the reference level at the first traded minute.
  const int minutes = GetTickRecordCount(pKey, m_nMinuteListKind);
  for (int i = 0; i < minutes; ++i) {
    if (IsExcludedTick(i)) continue;
    const int t = GetTickField(pKey, m_nMinuteListKind, i, FIELD_TIME);
    if (!IsValidSeconds(t) ||
        !IsValidPrice(GetTickField(pKey, m_nMinuteListKind, i, FIELD_MINUTE_CLOSE), type, sub))
      continue;
    pDC->LineTo(XOfTime(rcArea, t - t % 60, FALSE), refY);
    break;
  }
  CPoint prev = pDC->GetCurrentPosition();
  // Both start at the reference price, so the first comparison is a tie and picks the flat pen.
  int prevAverage = nRefPrice;
  int beforeAverage = nRefPrice;
  CPen* current = &flat;
  auto selectPen = [&] {
    if (!directions) return;
    // The pen belongs to the segment ending at prev, so it compares the last two accepted averages
    // and not the one just read. With reference 100 and averages 101 and 100, the segment to 101
    // takes the up pen and the one to 100 the down pen.
    CPen* pen = prevAverage > beforeAverage ? &up : prevAverage < beforeAverage ? &down : &flat;
    if (pen != current) pDC->SelectObject(pen);
    current = pen;
  };
  for (int i = std::max(start, 0); i < nCount; ++i) {
    const auto& [average, time] = m_avgPoints[static_cast<size_t>(i)];
    // The point's index is passed as a record index, which holds because BuildAvgPoints stores a
    // point for each record.
    if (!IsValidSeconds(time) || IsExcludedTick(i)) continue;
    const int t = time - time % 60;
    if (!inSession(t) || !IsValidPrice(average, type, sub)) continue;
    const int x = XOfTime(rcArea, t, FALSE);
    const int y = yOf(average);
    if (x <= 0 || y <= 0 || x < prev.x) continue;
    selectPen();
    pDC->LineTo(prev.x, prev.y);
    prev = CPoint(x, y);
    beforeAverage = prevAverage;
    prevAverage = average;
  }
  LogSeriesTiming("DoDrawMinuteAVGDataOld", pDC, start, nCount, started);
  selectPen();
  pDC->LineTo(prev.x, prev.y);
  pDC->SelectObject(oldPen);
}

// ---- Minute lookups ----

BOOL CTickChartWnd::FindAvgPoint(CStockKey* pKey, int nTime, int* pIndex, int nHint) {
  if (pIndex) *pIndex = -1;
  if (!pKey || !pIndex) return FALSE;
  const int t = nTime - nTime % 60;
  const int type = pKey->GetSymbolType();
  const int sub = pKey->GetSubType();
  const int n = static_cast<int>(m_avgPoints.size());
  auto matches = [&](int i) {
    const auto& [average, time] = m_avgPoints[static_cast<size_t>(i)];
    // Both ends count: asked for 32465, t is 32460 and times from 32460 to 32520 match, so a point
    // stamped at the start of the next minute does too.
    return IsValidSeconds(time) && IsValidPrice(average, type, sub) && time >= t && time <= t + 60;
  };
  // A hint at or past the end searches from the newest point. The direction decides which point
  // wins when two of them match.
  const bool backwards = nHint >= n;
  for (int k = 0; k < n; ++k) {
    const int i = backwards ? n - 1 - k : k;
    if (!matches(i)) continue;
    *pIndex = i;
    return TRUE;
  }
  return FALSE;
}

BOOL CTickChartWnd::FindAvgMinute(CStockKey* pKey, int* pTime, int* pIndex) {
  if (pIndex) *pIndex = -1;
  if (!pKey || !pTime || !pIndex || IsPlainTickChart()) return FALSE;
  const int count = GetTickRecordCount(pKey, kAvgList);
  // With records present, the caller's time is rounded down in place after this check, even if no
  // record is found then.
  if (count <= 0) return FALSE;
  *pTime -= *pTime % 60;
  auto timeOf = [&](int i) { return GetTickField(pKey, kAvgList, i, FIELD_TIME); };
  return AvgFindMinuteRecord(timeOf, timeOf, count, *pTime, pIndex);
}

BOOL CTickChartWnd::FindOddLotMinute(CStockKey* pKey, int* pTime, int* pIndex) {
  if (pIndex) *pIndex = -1;
  if (!pKey || !pTime || !pIndex || IsPlainTickChart()) return FALSE;
  const int count = GetTickRecordCount(pKey, kAvgOddLotList);
  if (count <= 0) return FALSE;
  *pTime -= *pTime % 60;
  auto timeOf = [&](int i) { return GetTickField(pKey, kAvgOddLotList, i, FIELD_TIME); };
  // The binary search compares rounded minutes, so a record stamped 32465 is found for 32460. When
  // several records share the minute, the one it happens to meet first is returned.
  auto minuteOf = [&](int i) {
    const int t = timeOf(i);
    return t - t % 60;
  };
  return AvgFindMinuteRecord(minuteOf, timeOf, count, *pTime, pIndex);
}
