// The Hong Kong intraday chart module as a host of the drawing tools: the price area "1" and the
// volume area "2" (area 2 stands for the whole window), anchors on the day's ticks (the tick
// index in the first and the index field), the arrow keys by tick, minute, price step or pixel,
// the inspector's lines and status text, the two value popups, and the line tooltip's hits.
#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "feed/Fields.h"
#include "qo/base/AppWnd.h"
#include "qo/base/FontRef.h"
#include "qo/base/ValueFormat.h"
#include "qo/chart/Tool.h"
#include "qo/chart/ToolMgr.h"
#include "qo/tick/TickChartHKModuleRules.h"
#include "qo/tick/TickChartHKModuleWnd.h"
#include "qo/tick/TickChartVolume.h"
#include "qo/tick/TickChartWnd.h"
#include "qo/tick/TickInspectorTexts.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickToolView.h"
#include "qoStock/StockKey.h"
#include "qoUtil/FrequencyUtility.h"
#include "win/Dc.h"
#include "win/Module.h"

namespace {

// Indexed by area number, so the order has to follow the area constants: GetAreaKey reads an entry
// directly and FindAreaByKey compares with the second.
constexpr const char* kAreaNames[2] = {"1", "2"};

bool TxValue(int32_t v) { return v != FIELD_NO_VALUE; }
// A time of 0 counts as missing just like the no-value mark, so such ticks are passed over when
// the data's ends or a line's points are sought.
bool TxHasTime(int32_t t) { return t != 0 && t != FIELD_NO_VALUE; }
bool TxHasPrice(int32_t p) { return p != 0 && p != FIELD_NO_VALUE; }
bool TxValidArea(int nArea) { return nArea >= 0 && nArea <= 2; }

// 34215 becomes 09:30:15, or 09:30:00 with bMinute. A missing or negative time gives dashes of the
// same width.
std::string TxClock(int32_t t, bool bMinute) {
  if (!TxHasTime(t) || t < 0) return "--:--:--";
  char buf[16];
  if (bMinute)
    std::snprintf(buf, sizeof buf, "%02d:%02d:00", t / 3600, t / 60 % 60);
  else
    std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t / 3600, t / 60 % 60, t % 60);
  return buf;
}

// Fills the caller's row buffer, which must hold kCursorRowCapacity rows of four strings. Rows
// beyond that are dropped without a sign, and Count tells how many were really written.
class TxRows {
 public:
  explicit TxRows(std::string (*pRows)[4]) : m_rows(pRows) {}
  void Add(const std::string& label, const std::string& value, int slot) {
    if (!m_rows || m_count >= CTickChartWnd::kCursorRowCapacity) return;
    std::string* row = m_rows[m_count++];
    row[0] = label;
    row[1] = value;
    row[2] = std::to_string(slot);
    // The buffer belongs to the caller, so the unused fourth cell is cleared to keep text of an
    // earlier fill out of it.
    row[3].clear();
  }
  void Add(UINT caption, const std::string& value, int slot) {
    Add(win::LoadStringText(caption), value, slot);
  }
  int Count() const { return m_count; }

 private:
  std::string (*m_rows)[4];
  int m_count = 0;
};

// Symbol types 2 to 4 and 11 take their colour from the price against the tick before, flat for
// the first tick or a missing price. The other types use the recorded trade side, where a value
// other than 50 or 49 is flat.
int TxTickSlot(const CStockKey& key, int index) {
  const int type = key.GetSymbolType();
  if ((type >= 2 && type <= 4) || type == 11) {
    if (index <= 0) return tick_texts::kSlotFlat;
    const int32_t p = key.GetTickField(TICK_TRADES, index, FIELD_LAST_PRICE);
    const int32_t q = key.GetTickField(TICK_TRADES, index - 1, FIELD_LAST_PRICE);
    if (!TxValue(p) || !TxValue(q) || p == q) return tick_texts::kSlotFlat;
    return p > q ? tick_texts::kSlotRise : tick_texts::kSlotFall;
  }
  const int32_t side = key.GetTickField(TICK_TRADES, index, FIELD_TRADE_SIDE);
  return side == 50 ? tick_texts::kSlotRise : side == 49 ? tick_texts::kSlotFall : tick_texts::kSlotFlat;
}

}  // namespace

// ---- Geometry ----

BOOL CTickChartHKModuleWnd::TickExtent(int* pFirst, int* pLast) const {
  *pFirst = *pLast = -1;
  CStockKey* key = GetStockKey();
  if (!key) return FALSE;
  const int n = key->GetTickCurrentIndex(TICK_TRADES);
  // One scan from each end passes over ticks without a time, so times 0, 34200, 34260, 0 give
  // first 1 and last 2. If the first scan finds nothing, neither can the second, and both results
  // stay -1.
  for (int i = 0; i < n; ++i)
    if (TxHasTime(key->GetTickField(TICK_TRADES, i, FIELD_TIME))) {
      *pFirst = i;
      break;
    }
  for (int i = n - 1; i >= 0; --i)
    if (TxHasTime(key->GetTickField(TICK_TRADES, i, FIELD_TIME))) {
      *pLast = i;
      break;
    }
  return *pFirst >= 0 ? TRUE : FALSE;
}

// The volume area asks for bMinute, which puts all ticks of a minute on one column: 34215 is
// placed as 34200. A missing key or time is placed as time 0 instead of failing, so callers check
// the tick first where that matters.
int CTickChartHKModuleWnd::TickTimeX(const HKChartRects& r, int nIndex, BOOL bMinute) const {
  CStockKey* key = GetStockKey();
  int32_t t = key ? key->GetTickField(TICK_TRADES, nIndex, FIELD_TIME) : 0;
  if (!TxHasTime(t)) t = 0;
  if (bMinute) t -= t % 60;
  return m_timeAxis.TimeToX(r.chart.left, r.chart.right, t);
}

BOOL CTickChartHKModuleWnd::AreaRects(int nArea, const HKChartRects& r, CRect* pArea,
                                      CRect* pExtent) {
  // The whole-window area is refused here with both outputs untouched, so callers that accept it
  // start with the chart rectangle in them.
  if (nArea != kAreaPrice && nArea != kAreaVolume) return FALSE;
  *pArea = nArea == kAreaPrice ? CRect(r.price) : CRect(r.volume);
  *pExtent = *pArea;
  int first = -1, last = -1;
  if (TickExtent(&first, &last)) {
    // The extent keeps the area's rows but runs from the first timed tick's column to the last
    // one's. Its right edge is thus the last column itself, not one past it, and comparisons with
    // it must be inclusive.
    pExtent->left = TickTimeX(r, first, nArea == kAreaVolume);
    pExtent->right = TickTimeX(r, last, nArea == kAreaVolume);
  }
  return TRUE;
}

// The area number plays no part: the whole chart rectangle is returned. It is written even when it
// is empty and the result is FALSE.
BOOL CTickChartHKModuleWnd::GetAreaRect(RECT* pRect, int /*nArea*/) {
  HKChartRects r;
  if (!pRect || !GetChartRects(&r)) return FALSE;
  *pRect = r.chart;
  return CRect(r.chart).IsRectEmpty() ? FALSE : TRUE;
}

// An unknown area still receives the price area's key, so the return value is what tells the two
// cases apart.
BOOL CTickChartHKModuleWnd::GetAreaKey(int nArea, std::string* pKey) const {
  if (!pKey) return FALSE;
  const bool known = nArea == kAreaPrice || nArea == kAreaVolume;
  *pKey = known ? kAreaNames[nArea] : kAreaNames[0];
  return known ? TRUE : FALSE;
}

// Every key except the volume area's, a null pointer included, leads to the price area.
int CTickChartHKModuleWnd::FindAreaByKey(const char* pKey, bool /*bFlag*/) const {
  return pKey && std::strcmp(pKey, kAreaNames[1]) == 0 ? kAreaVolume : kAreaPrice;
}

// Areas are tested directly first. With bExtended a point outside the chart is given to a
// neighbour: above it the price area, beside it the area at that row, below it whichever area
// reaches the chart's bottom. A point inside the chart but in neither area stays at -1 even then.
int CTickChartHKModuleWnd::HitTestArea(const POINT* pPoint, AreaInfo* pInfo, bool bExtended) {
  HKChartRects r;
  if (!pPoint || !GetChartRects(&r)) return -1;
  const CRect chart(r.chart), price(r.price), volume(r.volume);
  int area = -1;
  if (price.PtInRect(*pPoint)) {
    area = kAreaPrice;
  } else if (volume.PtInRect(*pPoint)) {
    area = kAreaVolume;
  } else if (bExtended && !chart.PtInRect(*pPoint)) {
    const int y = pPoint->y;
    if (y < chart.top)
      area = kAreaPrice;
    else if (y < chart.bottom)
      area = !price.IsRectEmpty() && y >= price.top && y < price.bottom ? kAreaPrice : kAreaVolume;
    else if (!volume.IsRectEmpty() && volume.bottom == chart.bottom)
      area = kAreaVolume;
    else if (!price.IsRectEmpty() && price.bottom == chart.bottom)
      area = kAreaPrice;
  }
  if (area >= 0 && pInfo) {
    CRect rc, extent;
    AreaRects(area, r, &rc, &extent);
    pInfo->rcArea = rc;
    pInfo->rcPlot = extent;
    pInfo->nFreqCode = 1;
  }
  return area;
}

BOOL CTickChartHKModuleWnd::GetAreaInfo(int nArea, AreaInfo* pInfo) {
  if (!TxValidArea(nArea)) return FALSE;
  // The whole window is accepted without filling pInfo, so a TRUE here does not mean that the
  // rectangles were written.
  if (nArea == kAreaWhole) return TRUE;
  HKChartRects r;
  if (!GetChartRects(&r)) return FALSE;
  if (!pInfo) return TRUE;
  CRect rc, extent;
  AreaRects(nArea, r, &rc, &extent);
  pInfo->rcArea = rc;
  pInfo->rcPlot = extent;
  pInfo->nFreqCode = 1;
  return TRUE;
}

// ---- Anchors ----

void CTickChartHKModuleWnd::FillAnchorPrices(ToolAnchor* pAnchor, int /*nArea*/,
                                             int32_t nValue) const {
  // An anchor on this chart has a single value, so the four price fields agree. Outside the price
  // area that value is a pixel row, not a price.
  pAnchor->nOpen = pAnchor->nHigh = pAnchor->nLow = pAnchor->nClose = nValue;
}

// Turns a pixel into the nearest usable anchor. A row outside the area or a day without timed
// ticks returns FALSE, yet the anchor has by then been filled with the clamped row and the index
// found, -1 without ticks.
BOOL CTickChartHKModuleWnd::PointToAnchor(int nArea, const POINT* pPoint, ToolAnchor* pAnchor) {
  CStockKey* key = GetStockKey();
  HKChartRects r;
  if (!key || !pPoint || !pAnchor || !TxValidArea(nArea) || !GetChartRects(&r)) return FALSE;
  const int date = TradeDateOf(key);
  if (date == 0) return FALSE;
  pAnchor->nDate = date;
  CRect rc(r.chart), extent(r.chart);
  if (nArea != kAreaWhole) AreaRects(nArea, r, &rc, &extent);
  if (rc.IsRectEmpty()) return FALSE;
  int first = -1, last = -1;
  const BOOL hasTicks = TickExtent(&first, &last);
  int index = -1;
  if (hasTicks) {
    // Points beside the data stick to its first or last timed tick, so the axis search is needed
    // just for columns within the data. If that search fails, the last tick is used.
    if (pPoint->x < extent.left) {
      index = first;
    } else if (pPoint->x > extent.right) {
      index = last;
    } else {
      if (!m_timeAxis.FindTickNearX(*key, r.chart, pPoint->x, &index) || index < 0)
        index = last;
    }
  }
  pAnchor->nBar = pAnchor->nTime = index;
  // The bottom edge is exclusive, hence the -1. The empty-rectangle test above must come first, as
  // std::clamp needs a lower bound that is not above the upper one.
  const int y = std::clamp<int>(pPoint->y, rc.top, rc.bottom - 1);
  if (nArea == kAreaPrice) {
    HKChartMappingFrame frame;
    if (!GetMappingFrame(r.price, &frame)) return FALSE;
    // In the price area dValue is a price, usually with a fraction because it comes from a row. In
    // the other areas it is the row itself, and each method that reads an anchor depends on this
    // split.
    pAnchor->dValue = HKChartYToValue(y, frame);
    FillAnchorPrices(pAnchor, nArea, static_cast<int32_t>(pAnchor->dValue));
  } else {
    pAnchor->dValue = y;
    FillAnchorPrices(pAnchor, nArea, y);
  }
  const BOOL inRows = pPoint->y >= rc.top && pPoint->y < rc.bottom ? TRUE : FALSE;
  return inRows && index >= 0 ? TRUE : FALSE;
}

// Column and row are worked out separately: pFlag reports the row alone, while the return value
// needs both. With an index outside the ticks, pPoint->x keeps what the caller put there, which
// AnchorToPointClamped relies on.
BOOL CTickChartHKModuleWnd::AnchorToPoint(int nArea, POINT* pPoint, const ToolAnchor* pAnchor,
                                          bool /*bClamp*/, int* pFlag) {
  if (pFlag) *pFlag = FALSE;
  CStockKey* key = GetStockKey();
  HKChartRects r;
  if (!key || !pPoint || !pAnchor || !TxValidArea(nArea) || !GetChartRects(&r)) return FALSE;
  const int n = key->GetTickCurrentIndex(TICK_TRADES);
  const int index = pAnchor->nTime;
  const BOOL valid = index >= 0 && index < n ? TRUE : FALSE;
  if (valid) pPoint->x = TickTimeX(r, index, nArea == kAreaVolume);
  BOOL mapped = FALSE;
  if (nArea == kAreaPrice) {
    const double v = pAnchor->dValue;
    // The small nudge away from zero keeps a value just short of a whole price from being cut down
    // by the cast: 31249.99999 becomes 31250, not 31249.
    const int32_t price = static_cast<int32_t>(v >= 0 ? v + 0.0001 : v - 0.0001);
    HKChartMappingFrame frame;
    // A price outside the drawn range is not extrapolated. It goes to the bottom edge and counts
    // as unmapped.
    if (price >= m_copy.min && price <= m_copy.max && GetMappingFrame(r.price, &frame)) {
      pPoint->y = HKChartPriceToY(price, frame);
      mapped = TRUE;
    } else {
      pPoint->y = r.price.bottom;
    }
  } else {
    const CRect rc = nArea == kAreaVolume ? CRect(r.volume) : CRect(r.chart);
    pPoint->y = std::clamp<int>(static_cast<int>(pAnchor->dValue), rc.top, rc.bottom - 1);
    mapped = !rc.IsRectEmpty();
  }
  if (pFlag) *pFlag = mapped;
  return valid && mapped ? TRUE : FALSE;
}

BOOL CTickChartHKModuleWnd::AnchorToPointClamped(int nArea, const ToolAnchor* pAnchor,
                                                 POINT* pPoint) {
  CStockKey* key = GetStockKey();
  HKChartRects r;
  if (!key || !pPoint || !pAnchor || !TxValidArea(nArea) || !GetChartRects(&r)) return FALSE;
  const int n = key->GetTickCurrentIndex(TICK_TRADES);
  if (pAnchor->nTime >= 0 && pAnchor->nTime < n)
    return AnchorToPoint(nArea, pPoint, pAnchor, true, nullptr);
  // Without a tick the first field is taken as a column inside the data.
  CRect rc(r.chart), extent(r.chart);
  if (nArea != kAreaWhole) AreaRects(nArea, r, &rc, &extent);
  // std::max keeps the upper bound from falling below the lower one, which std::clamp requires.
  pPoint->x = std::clamp<int>(pAnchor->nBar, extent.left, std::max(extent.left, extent.right));
  // The tick index is known to be out of range here, so this call sets just the row and leaves the
  // column above alone. Its result would be FALSE for that reason and is dropped; the column
  // decides instead.
  AnchorToPoint(nArea, pPoint, pAnchor, true, nullptr);
  return pPoint->x >= r.chart.left && pPoint->x < r.chart.right ? TRUE : FALSE;
}

// Rebuilds an anchor from stored parts, for the current trade date alone. An index outside the
// ticks is moved to the nearest one and reported as FALSE: with 300 ticks, index 305 fills in 299.
// The whole-window area takes the index unchecked and leaves nBar as it was.
BOOL CTickChartHKModuleWnd::FindAnchor(int nArea, int /*nFreq*/, int nDate, int nIndex,
                                       double dValue, ToolAnchor* pAnchor, int* pInRange) {
  if (pInRange) *pInRange = FALSE;
  CStockKey* key = GetStockKey();
  if (!key || !pAnchor || !TxValidArea(nArea)) return FALSE;
  const int today = TradeDateOf(key);
  pAnchor->nDate = today;
  if (today == 0 || nDate != today) return FALSE;
  BOOL ok = TRUE;
  int index = nIndex;
  if (nArea != kAreaWhole) {
    const int newest = key->GetTickCurrentIndex(TICK_TRADES) - 1;
    index = std::clamp(nIndex, 0, std::max(newest, 0));
    ok = newest >= 0 && index == nIndex ? TRUE : FALSE;
    pAnchor->nBar = index;
  }
  pAnchor->nTime = index;
  pAnchor->dValue = dValue;
  // The price fields come from the tick itself, while dValue keeps the caller's value, so the two
  // may differ.
  if (nArea == kAreaPrice)
    FillAnchorPrices(pAnchor, nArea, key->GetTickField(TICK_TRADES, index, FIELD_LAST_PRICE));
  else
    FillAnchorPrices(pAnchor, nArea, static_cast<int32_t>(dValue));
  if (pInRange) *pInRange = ok;
  return ok;
}

// Moves an anchor by one key press: dx wins over dy, and the whole-window area does not move. On
// crossing to the other area, pNewArea and an edge flag tell the caller, but pTo still holds a
// value in the old area's terms. An early FALSE leaves pTo unwritten.
BOOL CTickChartHKModuleWnd::MoveAnchor(int nArea, const ToolAnchor* pFrom, ToolAnchor* pTo, int dx,
                                       int dy, int* pNewArea, bool* pLeftAtTop,
                                       bool* pLeftAtBottom) {
  CStockKey* key = GetStockKey();
  HKChartRects r;
  if (pNewArea) *pNewArea = nArea;
  if (pLeftAtTop) *pLeftAtTop = false;
  if (pLeftAtBottom) *pLeftAtBottom = false;
  if (!key || !pFrom || !pTo || !TxValidArea(nArea) || !GetChartRects(&r)) return FALSE;
  // Works on copies, so pFrom and pTo may be the same anchor.
  const ToolAnchor in = *pFrom;
  ToolAnchor out = in;
  auto timeOf = [&](int i) { return key->GetTickField(TICK_TRADES, i, FIELD_TIME); };
  auto priceOf = [&](int i) { return key->GetTickField(TICK_TRADES, i, FIELD_LAST_PRICE); };
  int first = -1, last = -1;
  const BOOL hasTicks = TickExtent(&first, &last);
  if (dx != 0 && nArea != kAreaWhole) {
    if (hasTicks) {
      const int dir = dx < 0 ? -1 : 1;
      // An index outside the data, such as -1, starts from the nearest end.
      const int from = std::clamp(in.nTime, first, last);
      int index = from;
      if (nArea == kAreaPrice) {
        // Jumps by dx, then creeps one tick at a time past ticks without a time. An overshoot ends
        // at the edge: from 8 with dx 5 and last 9, 13 becomes 9.
        index = from + dx;
        while (index > first && index < last && !TxHasTime(timeOf(index))) index += dir;
        index = std::clamp(index, first, last);
        // A sideways step puts the anchor on the price line, dropping whatever height it had.
        out.dValue = priceOf(index);
      } else {
        // By whole minutes: on to the first tick of another minute.
        const int minute = timeOf(from) - timeOf(from) % 60;
        index = from;
        // The body runs at least once, then goes on while the tick has no time or lies in the
        // starting minute. If no other minute follows, the anchor ends on the data's edge.
        do {
          index += dx;
        } while (index > first && index < last &&
                 (!TxHasTime(timeOf(index)) || timeOf(index) - timeOf(index) % 60 == minute));
        index = std::clamp(index, first, last);
      }
      out.nBar = out.nTime = index;
    }
  } else if (dy != 0 && nArea == kAreaPrice) {
    HKChartMappingFrame frame;
    if (!GetMappingFrame(r.price, &frame)) return FALSE;
    const int32_t p = static_cast<int32_t>(in.dValue);
    // The part of the value between two whole prices is carried over the step. If 31200 is the
    // next lower price, 31250.4 moves to 31200.4 before the range is applied.
    const double fraction = in.dValue - p;
    int32_t next = dy > 0 ? key->FindLowerPrice1(p) : key->FindUpperPrice1(p);
    // The first step was taken above, so counting starts at 1: a dy of 3 makes two more steps
    // here.
    for (int i = 1; i < std::abs(dy); ++i)
      next = dy > 0 ? key->FindLowerPrice(next) : key->FindUpperPrice(next);
    // Kept before the range is applied, since afterwards a step below the lowest drawn price could
    // no longer be recognised and the move into the volume area would not happen.
    const int32_t unclamped = next;
    const double price = std::clamp<double>(next + fraction, m_copy.min, m_copy.max);
    const int y0 = HKChartValueToY(in.dValue, frame);
    int y1 = HKChartValueToY(price, frame);
    // At least one pixel in the direction of the step.
    y1 = dy > 0 ? std::max(y1, y0 + 1) : std::min(y1, y0 - 1);
    y1 = std::clamp<int>(y1, r.price.top, r.price.bottom - 1);
    // Reading the value back from the row ties it to a pixel that can be drawn. The result may
    // therefore lie between two prices.
    out.dValue = HKChartYToValue(y1, frame);
    if (unclamped < m_copy.min && dy > 0 && !CRect(r.volume).IsRectEmpty()) {
      // Into the volume area from its top.
      if (pNewArea) *pNewArea = kAreaVolume;
      if (pLeftAtTop) *pLeftAtTop = true;
    }
  } else if (dy != 0 && nArea == kAreaVolume) {
    const CRect rc(r.volume);
    // The value is a pixel row here, so dy counts pixels, and going above the top row leaves the
    // area.
    const double value = in.dValue + dy;
    if (value < rc.top) {
      // Into the price area from its bottom.
      if (pNewArea) *pNewArea = kAreaPrice;
      if (pLeftAtBottom) *pLeftAtBottom = true;
    }
    out.dValue = std::clamp<double>(value, rc.top, rc.bottom - 1);
  }
  // Compared before the date and the price fields are refreshed, so a refresh alone does not count
  // as a move.
  const bool changed = !(out == in);
  if (changed) {
    out.nDate = TradeDateOf(key);
    if (nArea == kAreaPrice)
      FillAnchorPrices(&out, nArea, static_cast<int32_t>(out.dValue));
    else
      FillAnchorPrices(&out, nArea, static_cast<int32_t>(out.dValue));
  }
  *pTo = out;
  // Runs for an unchanged anchor too, so the cursor's state matches the anchor after each call
  // that gets this far.
  SetCursorAtLastBar(IsAnchorOnLastTick(nArea, out.nDate, out.nTime));
  return changed ? TRUE : FALSE;
}

BOOL CTickChartHKModuleWnd::IsAnchorVisible(const ToolAnchor* pAnchor, int nFreq, int nArea) {
  HKChartRects r;
  if (!pAnchor || !CFrequencyUtility::IsTick(nFreq) || !GetStockKey() ||
      (nArea != kAreaPrice && nArea != kAreaVolume) || !GetChartRects(&r))
    return FALSE;
  CRect rc, extent;
  AreaRects(nArea, r, &rc, &extent);
  // The first field is a tick index: its column must lie within the data.
  const int n = GetStockKey()->GetTickCurrentIndex(TICK_TRADES);
  if (pAnchor->nBar < 0 || pAnchor->nBar >= n) return FALSE;
  const int x = TickTimeX(r, pAnchor->nBar, nArea == kAreaVolume);
  // The right edge is the last tick's own column, so being equal to it still counts as visible.
  if (x < extent.left || x > extent.right) return FALSE;
  if (nArea == kAreaPrice) {
    HKChartMappingFrame frame;
    return GetMappingFrame(r.price, &frame) && pAnchor->dValue >= frame.min &&
                   pAnchor->dValue <= frame.max
               ? TRUE
               : FALSE;
  }
  // Rows exclude the bottom edge, unlike the price range above, which includes both of its ends.
  return pAnchor->dValue >= rc.top && pAnchor->dValue < rc.bottom ? TRUE : FALSE;
}

BOOL CTickChartHKModuleWnd::IsAnchorOnLastTick(int nArea, int nDate, int nIndex) {
  CStockKey* key = GetStockKey();
  if (!key || !TxValidArea(nArea) || nDate != TradeDateOf(key) || nDate == 0) return FALSE;
  // The whole-window area has no tick of its own, so today's date is enough, whatever the index.
  if (nArea == kAreaWhole) return TRUE;
  const int n = key->GetTickCurrentIndex(TICK_TRADES);
  return n > 0 && nIndex == n - 1 ? TRUE : FALSE;
}

// No view position is changed here. The call just records whether the cursor stands on the newest
// tick, so that it can be told apart from one left on an older tick.
void CTickChartHKModuleWnd::ScrollToAnchor(int nArea, int /*nFlag*/, int nDate, int nIndex,
                                           double /*dValue*/) {
  SetCursorAtLastBar(IsAnchorOnLastTick(nArea, nDate, nIndex));
}

// ---- Tool availability ----

BOOL CTickChartHKModuleWnd::IsToolViewReady() { return IsToolViewLive(this) ? TRUE : FALSE; }

BOOL CTickChartHKModuleWnd::CanUseTool(int nToolId) {
  // The pane's manager is its main frame's tool registry.
  CToolMgr* mgr = GetToolMgr();
  // The shared pointer holds the tool while its pane mask is read. An id of -1 asks for the tool
  // in use at the moment, and having no manager or no tool means unavailable.
  std::shared_ptr<CTool> tool;
  if (mgr) tool = nToolId == -1 ? mgr->GetCurrentTool() : mgr->GetTool(nToolId);
  if (!tool || !IsToolViewReady()) return FALSE;
  return ToolMaskFits(tool->GetPaneMask(), kHKToolKindMask);
}

// ---- Texts ----

std::string CTickChartHKModuleWnd::AnchorValueText(int nArea, const ToolAnchor& anchor,
                                                   BOOL bPopup) {
  CStockKey* key = GetStockKey();
  CTickModeData* mode = GetModeData();
  if (!key || !mode) return std::string();
  // The price scale is a shared member, so it is bound to the current key and mode before its
  // reference price or its index format is used.
  m_priceScale.Bind(key, mode);
  const int32_t ref = m_priceScale.GetReferencePrice();
  if (nArea == kAreaVolume) {
    HKChartRects r;
    if (!GetChartRects(&r)) return std::string();
    // The anchor's value is a row here and is turned back into a volume. A negative result is
    // raised to 0 before the cast, since a negative double has no defined conversion to an
    // unsigned type.
    const double v = HKChartYToVolume(static_cast<int>(anchor.dValue), r.volume, m_copy.maxVolume);
    return VolumeText(static_cast<uint32_t>(std::max(v, 0.0)));
  }
  // Rounds as AnchorToPoint does, so that the text names the price whose row is drawn.
  const int32_t price = static_cast<int32_t>(anchor.dValue >= 0 ? anchor.dValue + 0.0001
                                                                : anchor.dValue - 0.0001);
  if (mode->GetYLabel() == 2) return TickChangeRatioText(*key, price, ref);
  if (bPopup && m_priceScale.IsIndexLike()) return m_priceScale.FormatIndexPrice(price, TRUE);
  std::string plain;
  key->GetPriceString(price, plain, 0);
  if (!bPopup) return plain;
  std::string fine;
  key->GetPriceString(price, fine, 2);
  // The finer text only when it says another number.
  return std::strtod(fine.c_str(), nullptr) == std::strtod(plain.c_str(), nullptr) ? plain : fine;
}

void CTickChartHKModuleWnd::ShowValueLabel(double /*dValue*/, int nArea, ToolAnchor anchor,
                                           COLORREF /*crColor*/, bool bShow) {
  // Stored before any check, so a hide request or a call without popup windows still updates the
  // last anchor.
  m_lastAnchor = anchor;
  if (!m_timePopup.GetSafeHwnd() || !m_valuePopup.GetSafeHwnd()) return;
  const UINT hide = SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE;
  if (!bShow) {
    m_timePopup.SetWindowPos(nullptr, 0, 0, 0, 0, hide);
    m_valuePopup.SetWindowPos(nullptr, 0, 0, 0, 0, hide);
    return;
  }
  CStockKey* key = GetStockKey();
  CFontRef* font = LabelFont();
  HKChartRects r;
  if (!TxValidArea(nArea) || !key || !GetModeData() || !font || !font->GetFont() ||
      !GetChartRects(&r))
    return;
  POINT pt{};
  // The result is not used: the popups are placed from the clamped position even when it reports
  // FALSE.
  AnchorToPointClamped(nArea, &anchor, &pt);
  std::string timeText;
  key->GetTickFieldString(TICK_TRADES, anchor.nTime, FIELD_TIME, timeText, 0);
  const std::string valueText = AnchorValueText(nArea, anchor, TRUE);
  CFont* f = font->GetFont();
  auto place = [&](CToolYValueWnd& wnd, const std::string& text, bool timePopup) {
    std::string old;
    wnd.GetWindowText(old);
    CRect where;
    wnd.GetWindowRect(&where);
    // The old position is brought into this window's coordinates, because left and top below are
    // in those and the two are compared.
    ScreenToClient(&where);
    wnd.SetWindowText(text.c_str());
    wnd.SetFontAndFit(f);
    const CRect extent = wnd.CalcTextRect(f);
    // The time popup is centred on the anchor's column. The value popup ends 3 pixels left of the
    // chart: with the chart at 60 and a text 40 wide, it starts at 17.
    const int left = timePopup ? pt.x - extent.Width() / 2 : r.chart.left - 3 - extent.Width();
    const int top = timePopup ? r.timeAxis.top : pt.y - extent.Height() / 2;
    // A visible popup with the same text and place is left alone. The old text and place must
    // therefore be read before SetWindowText and SetFontAndFit change the window.
    if (old == text && wnd.IsWindowVisible() && where.left == left && where.top == top) return;
    wnd.SetWindowPos(nullptr, left, top, 0, 0,
                     SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW | SWP_NOZORDER);
  };
  place(m_timePopup, timeText, true);
  place(m_valuePopup, valueText, false);
}

// Builds the inspector's rows in a fixed order. Without a tick the rows are still added with a
// placeholder, so later rows keep their places. The whole-window area gets no value row, and the
// return value counts the rows that fitted.
int CTickChartHKModuleWnd::GetCursorValueTexts(int nArea, const ToolAnchor* pAnchor,
                                               std::string (*pRows)[4]) {
  CStockKey* key = GetStockKey();
  HKChartRects r;
  if (!key || !pAnchor || !pRows || !TxValidArea(nArea) || !GetChartRects(&r)) return 0;
  TxRows rows(pRows);
  const std::string none = win::LoadStringText(tick_texts::kNoData);
  const int n = key->GetTickCurrentIndex(TICK_TRADES);
  int tick = -1;
  if (nArea == kAreaWhole) {
    int found = -1;
    // The whole-window area ignores the anchor's index and looks the tick up from the chart's left
    // edge with time 0.
    if (m_timeAxis.FindTickAtTime(*key, r.chart, r.chart.left, 0, &found)) tick = found;
  } else if (pAnchor->nTime >= 0 && pAnchor->nTime < n) {
    tick = pAnchor->nTime;
  }
  const bool has = tick >= 0;
  std::string name;
  key->GetName(name);
  rows.Add(tick_texts::kName, name, tick_texts::kSlotFlat);
  const int32_t t = has ? key->GetTickField(TICK_TRADES, tick, FIELD_TIME) : 0;
  rows.Add(tick_texts::kTime, TxClock(t, false), tick_texts::kSlotFlat);
  const int32_t ref = CHKChartPriceScale::GetReferencePrice(*key);
  std::string text;
  // The call fills the text and returns the raw number, which then chooses the row's colour
  // against the reference price.
  const int32_t price = has ? key->GetTickFieldString(TICK_TRADES, tick, FIELD_LAST_PRICE, text, 0)
                            : FIELD_NO_VALUE;
  rows.Add(tick_texts::kPrice, has ? text : none, has ? CTickChartWnd::ColorByReference(ref, price) : tick_texts::kSlotFlat);
  const int32_t change = has ? key->GetTickFieldString(TICK_TRADES, tick, FIELD_CHANGE, text, 0)
                             : FIELD_NO_VALUE;
  // Also used for the ratio row, so change and ratio share one colour.
  const int changeSlot = CTickChartWnd::ColorBySign(change);
  rows.Add(tick_texts::kChange, has ? text : none, changeSlot);
  if (has) key->GetTickFieldString(TICK_TRADES, tick, FIELD_CHANGE_RATIO, text, 0);
  rows.Add(tick_texts::kRatio, has ? text : none, changeSlot);
  std::string id, unit;
  key->GetID(id);
  GetSymbolTypeText(key, unit);
  // Reads the chosen tick, so it is called only when there is one. A missing volume shows as
  // dashes, and a negative one becomes 0 before the unsigned cast.
  auto volumeOf = [&](int field) {
    const int32_t v = key->GetTickField(TICK_TRADES, tick, field);
    if (!TxValue(v)) return std::string("--");
    return VolumeText(static_cast<uint32_t>(std::max(v, 0)));
  };
  rows.Add(tick_texts::kVolume, has ? volumeOf(FIELD_TICK_VOLUME) + unit : none,
           has ? TxTickSlot(*key, tick) : tick_texts::kSlotFlat);
  rows.Add(tick_texts::kTotal, has ? volumeOf(FIELD_TOTAL_VOLUME) + unit : none, tick_texts::kSlotFlat);
  rows.Add(tick_texts::kMinuteTime, TxClock(t, true), tick_texts::kSlotFlat);
  std::string minuteText = none;
  if (has) {
    BuildMinuteBuckets();
    // The buckets are built first and then copied, because the index found in the volume scale is
    // used on the copied volumes. The size test guards that access.
    m_volumeScale.CopyBuckets(&m_copy.minuteTimes, &m_copy.minuteVolumes);
    int bucket = -1;
    if (m_volumeScale.FindMinuteBucket(t, &bucket) &&
        static_cast<size_t>(bucket) < m_copy.minuteVolumes.size())
      minuteText = VolumeText(m_copy.minuteVolumes[static_cast<size_t>(bucket)]) + unit;
  }
  rows.Add(tick_texts::kMinuteVolume, minuteText, tick_texts::kSlotFlat);
  if (nArea == kAreaPrice) {
    const int32_t value = static_cast<int32_t>(pAnchor->dValue + 0.0001);
    rows.Add(tick_texts::kValue, AnchorValueText(nArea, *pAnchor, FALSE),
             CTickChartWnd::ColorByReference(ref, value));
  } else if (nArea == kAreaVolume) {
    rows.Add(tick_texts::kValue, AnchorValueText(nArea, *pAnchor, FALSE) + unit, tick_texts::kSlotFlat);
  }
  for (size_t i = 0; i < m_compareKeys.size(); ++i) {
    CStockKey* bench = m_compareKeys[i].get();
    if (!bench) continue;
    // The colour follows the list position, so an empty entry uses up its slot and the others keep
    // theirs. Entries past the last slot share it.
    const int slot = std::min<int>(tick_texts::kSlotBenchFirst + static_cast<int>(i), tick_texts::kSlotBenchLast);
    std::string benchName;
    bench->GetName(benchName);
    rows.Add(benchName, std::string(), slot);
    int at = -1;
    const int x = has ? TickTimeX(r, tick, FALSE) : r.chart.left;
    // The comparison symbol is searched by the main tick's time and column, because the two
    // symbols' tick indexes do not correspond.
    const bool found = has && m_timeAxis.FindTickAtTime(*bench, r.chart, x, t, &at) && at >= 0;
    std::string benchPrice = none, benchRatio = none;
    // Stays at no value when no tick matches, so the colour comes from a missing change and not
    // from the entry before.
    int32_t benchChange = FIELD_NO_VALUE;
    if (found) {
      bench->GetTickFieldString(TICK_TRADES, at, FIELD_LAST_PRICE, benchPrice, 0);
      benchChange = bench->GetTickField(TICK_TRADES, at, FIELD_CHANGE);
      bench->GetTickFieldString(TICK_TRADES, at, FIELD_CHANGE_RATIO, benchRatio, 0);
    }
    const int benchSlot = CTickChartWnd::ColorBySign(benchChange);
    rows.Add(tick_texts::kPrice, benchPrice, benchSlot);
    rows.Add(tick_texts::kRatio, benchRatio, benchSlot);
  }
  return rows.Count();
}

void CTickChartHKModuleWnd::GetAnchorTipText(int nArea, const ToolAnchor* pAnchor,
                                             std::string* pText) {
  if (!pText) return;
  pText->clear();
  CStockKey* key = GetStockKey();
  if (!key || !pAnchor || !TxValidArea(nArea)) return;
  const int tick = pAnchor->nTime;
  // The text was cleared above, so an anchor without a valid tick yields an empty tip.
  if (tick < 0 || tick >= key->GetTickCurrentIndex(TICK_TRADES)) return;
  std::string name, time, price, field;
  key->GetName(name);
  key->GetTickFieldString(TICK_TRADES, tick, FIELD_TIME, time, 0);
  key->GetTickFieldString(TICK_TRADES, tick, FIELD_LAST_PRICE, price, 0);
  auto volume = [&](int f) {
    int32_t v = key->GetTickField(TICK_TRADES, tick, f);
    // A missing volume is shown as 0 here, whereas the inspector's rows show dashes.
    if (!TxValue(v) || v < 0) v = 0;
    return VolumeText(static_cast<uint32_t>(v));
  };
  // The order is fixed by the tip's resource text: name, time, price and tick volume, then open,
  // high, low and reference, then the total volume. All nine are read by index below, so adding or
  // moving one means changing that list too.
  std::vector<std::string> args{name, time, price, volume(FIELD_TICK_VOLUME)};
  for (int f : {FIELD_OPEN_PRICE, FIELD_HIGH_PRICE, FIELD_LOW_PRICE, FIELD_REF_PRICE}) {
    key->GetFieldString(f, field, 0);
    args.push_back(field);
  }
  args.push_back(volume(FIELD_TOTAL_VOLUME));
  *pText = FormatResourceText(win::LoadStringText(tick_texts::kBarTip), {},
                              {args[0], args[1], args[2], args[3], args[4], args[5], args[6],
                               args[7], args[8]});
}

// ---- Line tooltip hits ----

int CTickChartHKModuleWnd::HitTestLines(const HKChartRects& r, const RECT& square, int x) const {
  // Returns a bit set: 1 for the main line and 2 << i for comparison i. A result of 5 means the
  // main line and the second comparison.
  CStockKey* key = GetStockKey();
  HKChartMappingFrame frame;
  if (!key || !GetMappingFrame(r.price, &frame)) return 0;
  const int32_t mainRef = CHKChartPriceScale::GetReferencePrice(*key);
  // One line's test: its vertex at the point's column, the segment before it, the column's
  // extent.
  auto hits = [&](const CStockKey& k, double scale) {
    int at = -1;
    if (!m_timeAxis.FindTickAtOrAfterX(k, r.chart, x, &at) || at < 0) return false;
    // Gives the pixel of a tick, or false without touching p when its time or price is missing.
    // Such ticks form no vertex and are passed over below.
    auto point = [&](int i, POINT* p) {
      const int32_t t = k.GetTickField(TICK_TRADES, i, FIELD_TIME);
      const int32_t pr = k.GetTickField(TICK_TRADES, i, FIELD_LAST_PRICE);
      if (!TxHasTime(t) || !TxHasPrice(pr)) return false;
      p->x = m_timeAxis.TimeToX(r.chart.left, r.chart.right, t);
      p->y = HKChartValueToY(pr * scale, frame);
      return true;
    };
    HKLineHitInput in;
    if (!point(at, &in.vertex)) return false;
    // Goes back to the nearest tick that can be plotted, so the segment tested bridges any gap in
    // the data.
    for (int i = at - 1; i >= 0; --i)
      if (point(i, &in.previous)) {
        in.hasPrevious = true;
        break;
      }
    in.columnTop = in.columnBottom = in.vertex.y;
    const int n = k.GetTickCurrentIndex(TICK_TRADES);
    // Ticks sharing the column can lie before or after the vertex, so the scan covers the whole
    // day. Their lowest and highest rows form the upright stretch that HKChartLineHits tests.
    for (int i = 0; i < n; ++i) {
      POINT p{};
      if (!point(i, &p) || p.x != in.vertex.x) continue;
      in.columnTop = std::min<int>(in.columnTop, p.y);
      in.columnBottom = std::max<int>(in.columnBottom, p.y);
    }
    return HKChartLineHits(in, square);
  };
  int bits = hits(*key, 1.0) ? 1 : 0;
  const int32_t day = key->GetField(FIELD_QUOTE_DATE);
  for (size_t i = 0; i < m_compareKeys.size() && i < 10; ++i) {
    const CStockKey* bench = m_compareKeys[i].get();
    // A comparison quoted on another day is left out, and its bit stays clear while the later ones
    // keep theirs.
    if (!bench || bench->GetField(FIELD_QUOTE_DATE) != day) continue;
    const int32_t bref = bench->GetField(FIELD_REF_PRICE);
    // bref is the divisor below, so it has to be present and above 0.
    if (!TxValue(bref) || bref <= 0 || !TxValue(mainRef)) continue;
    // Scaling by the two reference prices sets both lines to the same relative change: with 20000
    // against 25000 the factor is 0.8, and a comparison price of 25500, 2% up, lands at 20400, 2%
    // above the main reference.
    if (hits(*bench, static_cast<double>(mainRef) / bref)) bits |= 2 << i;
  }
  return bits;
}
