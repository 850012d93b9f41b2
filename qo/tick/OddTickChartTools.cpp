// The odd-lot chart's data tips, inspector cursor and mouse and keyboard handling.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <ctime>

#include "feed/Fields.h"
#include "qo/chart/KChartCommand.h"
#include "qo/chart/ToolMgr.h"
#include "qo/pane/PaneWnd.h"
#include "qo/tick/OddTickChart.h"
#include "qo/tick/TickChartAxisDetail.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickPaneHost.h"
#include "qoStock/StockKey.h"
#include "qoUtil/ExchAuthUtil.h"
#include "win/Messages.h"
#include "win/Module.h"
#include "win/ToolTips.h"

namespace {

// Ids of the strings the tips load with LoadStringText. Most are row captions; kOtNoEntry fills
// the value of a row that has no entry, kOtUnit is appended to volumes, and kOtBarTip is a
// template whose %s places GetAnchorTipText fills.
enum : UINT {
  kOtCaptionName = 39016,
  kOtCaptionTime = 39122,
  kOtCaptionPrice = 63032,
  kOtCaptionChange = 65012,
  kOtCaptionRatio = 65011,
  kOtCaptionVolume = 65009,
  kOtCaptionTotal = 65010,
  kOtCaptionDif = 63031,
  kOtCaptionValue = 39018,
  kOtCaptionBoardTime = 39003,
  kOtCaptionBoardPrice = 39001,
  kOtCaptionBoardRatio = 40002,
  kOtNoEntry = 39119,
  kOtUnit = 41071,
  kOtBarTip = 65013,
};
// A full cursor has exactly this many rows: seven basic lines, one price difference, one value and
// three board-lot lines. GetCursorValueTexts cuts anything beyond it, so a caller's row array
// needs room for 12.
constexpr size_t kOtCursorRows = 12;
// Slot numbers that travel with each tip line beside its caption and value. GetCursorValueTexts
// hands them on as decimal text.
constexpr int kOtFlat = 27;
constexpr int kOtRise = 28;
constexpr int kOtFall = 29;

// Times are seconds of the day. 0 counts as missing, and 86400, the end of the day, is still
// accepted.
bool OtValidTime(int t) { return t >= 1 && t <= 86400; }

// 32405 gives 09:00:05: 32405 / 3600 is 9, 540 % 60 is 0 and 32405 % 60 is 5. Zero, negative and
// missing times give dashes.
std::string OtTimeText(int t) {
  if (t < 1 || t == FIELD_NO_VALUE) return "--:--:--";
  char buf[16];
  std::snprintf(buf, sizeof buf, "%02d:%02d:%02d", t / 3600, t / 60 % 60, t % 60);
  return buf;
}

// A missing value shares the flat slot with zero, so callers can pass a raw field without testing
// it first.
int OtSignSlot(int v) {
  if (v == FIELD_NO_VALUE || v == 0) return kOtFlat;
  return v > 0 ? kOtRise : kOtFall;
}

// The trading date of Field 3 (a calendar time) as yyyymmdd; 0 when missing.
int OtTradingDate(int32_t field3) {
  if (field3 <= 0 || field3 == FIELD_NO_VALUE) return 0;
  const time_t t = static_cast<time_t>(field3);
  struct tm local {};
  // The date is taken in the process's local time zone, so the same field value can give another
  // day on a machine set to another zone.
  localtime_r(&t, &local);
  // tm_year counts from 1900 and tm_mon from 0; the constant adds the 1900 years and the one month
  // in a single step.
  return local.tm_year * 10000 + local.tm_mon * 100 + local.tm_mday + 19000100;
}

}  // namespace

// ---- Areas and lookups ----

int COddTickChart::HitTestChartArea(CPoint point) {
  // Returns 2 for the price area, 3 for the volume area and 0 elsewhere. These codes are not the 0
  // and 1 that GetAreaRect and the tool methods use for the same two areas, so the two numberings
  // must not be mixed.
  const CRect& chart = m_rcArea[oddchart::kAreaChart];
  if (!chart.PtInRect(point)) return 0;
  if (m_rcArea[oddchart::kAreaPrice].PtInRect(point)) return 2;
  if (m_rcArea[oddchart::kAreaVolume].PtInRect(point)) return 3;
  return 0;
}

// Narrows an index range around nTime by sampling it at a fixed step. The last sample before nTime
// becomes the new first and the earliest sample after it the new last. This relies on entries
// being in time order. A sample equal to nTime moves neither bound, so entries with that very time
// stay inside the range.
BOOL COddTickChart::NarrowTickRangeByTime(CStockKey* pKey, int nTime, int* pFirst, int* pLast) {
  const int first0 = *pFirst, last0 = *pLast;
  const int n = *pLast - *pFirst;
  // A distance of 239 gives a step of 24, 60 gives 61 / 5 = 12, and anything below 40 gives 5.
  const int step = n >= 100 ? (n + 1) / 10 : n < 40 ? 5 : (n + 1) / 5;
  if (step <= 0) return FALSE;
  int first = *pFirst, last = *pLast;
  for (int i = *pFirst; i <= *pLast; i += step) {
    const int t = GetTickField(pKey, kOddTickSet, i, FIELD_TIME);
    // A sample without a usable time says nothing about the order, so it moves neither bound.
    if (!OtValidTime(t)) continue;
    if (t < nTime) {
      first = i;
    } else if (t > nTime) {
      last = i;
      break;
    }
  }
  *pFirst = first;
  *pLast = last;
  // FALSE means no bound moved. The caller's loop depends on this to stop, since another pass
  // would take the same samples again.
  return first != first0 || last != last0;
}

// Finds the entry to show for a time under the mouse. The order of preference is: the newest entry
// when the point is past it, an entry at exactly nTime, then the last priced entry before the end
// of nTime's minute. On FALSE, *pIndex is -1.
BOOL COddTickChart::FindOddIndexAtTime(CStockKey* pKey, const CRect& area, int x, int nTime,
                                       int* pIndex) {
  *pIndex = -1;
  // The count comes from the minute set while times and prices are read from the tick set: one
  // index is used for the same entry in both.
  const int n = GetTickRecordCount(pKey, kOddMinuteSet);
  if (n <= 0) return FALSE;
  const int newestTime = GetTickField(pKey, kOddTickSet, n - 1, FIELD_TIME);
  // Both tests are needed: the point must lie right of the newest entry's column and its time must
  // not be earlier. Such a point takes the newest entry without a session check.
  if (x > TimeToX(area, newestTime, FALSE) && nTime >= newestTime) {
    *pIndex = n - 1;
    return TRUE;
  }
  const int session = AxisSessionOfTime(
      TickSessions{m_sessionStarts, m_sessionEnds, m_nSessionCount}, nTime);
  if (session < 0) return FALSE;
  int first = 0, last = n - 1;
  // Narrowing goes on until at most 11 entries are left or a pass changes nothing. The linear scan
  // below then covers whatever range remains.
  while (last - first > 10 && NarrowTickRangeByTime(pKey, nTime, &first, &last)) {
  }
  // The start of the next minute: 32430 gives 32430 - 30 + 60 = 32460. An entry at 32450 is
  // therefore accepted for 32430, although it is later, because it belongs to the same minute.
  const int minuteEnd = nTime - nTime % 60 + 60;
  int before = -1;
  for (int i = first; i <= last; ++i) {
    const int t = GetTickField(pKey, kOddTickSet, i, FIELD_TIME);
    const int price = GetTickField(pKey, kOddTickSet, i, FIELD_LAST_PRICE);
    // Entries without a valid time or price are passed over, so a match made in this loop has a
    // price to show.
    if (!OtValidTime(t) || !TickIsValidPrice(price, FALSE)) continue;
    if (t == nTime) {
      *pIndex = i;
      return TRUE;
    }
    if (t < minuteEnd) before = i;
  }
  if (before >= 0) {
    *pIndex = before;
    return TRUE;
  }
  // Reached when the scanned range has no usable entry before the end of the minute. The range's
  // last entry is then taken if it is not later than nTime, with no check of its price.
  if (nTime >= GetTickField(pKey, kOddTickSet, last, FIELD_TIME)) {
    *pIndex = last;
    return TRUE;
  }
  return FALSE;
}

// Binary search in set 1 for the last entry at or before nTime. With times 10, 20, 20, 30 and
// nTime 20 it returns 2, the later of the equal ones. Returns -1 when every entry is later than
// nTime. The entries must be in time order.
int COddTickChart::FindBoardLotIndexByTime(CStockKey* pKey, int nTime) {
  const int n = GetTickRecordCount(pKey, 1);
  // A time past the newest entry also gives -1, which BuildBenchmarkTipLines turns into three rows
  // with the no-entry text.
  if (n <= 0 || GetTickField(pKey, 1, n - 1, FIELD_TIME) < nTime) return -1;
  int lo = 0, hi = n - 1, found = -1;
  while (lo <= hi) {
    const int mid = (lo + hi) / 2;
    if (GetTickField(pKey, 1, mid, FIELD_TIME) <= nTime) {
      found = mid;
      lo = mid + 1;
    } else {
      hi = mid - 1;
    }
  }
  return found;
}

// Looks forward, unlike the board-lot search: it returns the first entry at or after nTime, or the
// newest when all are earlier. With times 10, 20, 30, a time of 15 gives 1 and 35 gives 2. Only an
// empty set gives -1.
int COddTickChart::FindPriceDifIndexByTime(CStockKey* pKey, int nTime) {
  const int n = GetTickRecordCount(pKey, kPriceDifSet);
  if (n <= 0) return -1;
  if (GetTickField(pKey, kPriceDifSet, n - 1, FIELD_TIME) < nTime) return n - 1;
  for (int i = 0; i < n; ++i)
    if (GetTickField(pKey, kPriceDifSet, i, FIELD_TIME) >= nTime) return i;
  return n - 1;
}

// ---- Data tips ----

std::vector<COddTickChart::TipLine> COddTickChart::BuildDataTipLines(int nIndex, CStockKey* pKey,
                                                                     BOOL bWithValue,
                                                                     double dValue,
                                                                     BOOL bPriceArea) {
  // Makes the rows shared by the hover tip and the inspector cursor. There are seven basic rows,
  // then a price difference if the mode asks for it, then a value row if bWithValue is set. dValue
  // is a price in the price area and a pixel row in the volume area. Without a key or mode data
  // the result is empty.
  std::vector<TipLine> lines;
  CTickModeData* mode = GetModeData();
  if (!pKey || !mode) return lines;
  auto add = [&](UINT caption, const std::string& value, int slot) {
    lines.push_back({win::LoadStringText(caption), value, slot});
  };
  const std::string none = win::LoadStringText(kOtNoEntry);
  std::string name;
  pKey->GetName(name);
  add(kOtCaptionName, nIndex < 0 ? none : name, kOtFlat);
  // A negative index still yields the seven basic rows, each with the no-entry text, but no
  // difference or value row.
  if (nIndex < 0) {
    for (UINT c : {kOtCaptionTime, kOtCaptionPrice, kOtCaptionChange, kOtCaptionRatio,
                   kOtCaptionVolume, kOtCaptionTotal})
      add(c, none, kOtFlat);
    return lines;
  }
  const int t = GetTickField(pKey, kOddTickSet, nIndex, FIELD_TIME);
  add(kOtCaptionTime, OtTimeText(t), kOtFlat);
  std::string text;
  // The call returns the raw field and fills the text as well. The raw value decides whether the
  // text is used or replaced by dashes.
  const int price = GetTickFieldString(pKey, kOddTickSet, nIndex, FIELD_LAST_PRICE, &text, 1);
  add(kOtCaptionPrice, price == FIELD_NO_VALUE ? "--" : text, kOtFlat);
  const int change = GetTickFieldString(pKey, kOddTickSet, nIndex, FIELD_ODD_CHANGE, &text, 0);
  add(kOtCaptionChange, change == FIELD_NO_VALUE ? "--" : text, OtSignSlot(change));
  const int ratio =
      GetTickFieldString(pKey, kOddTickSet, nIndex, FIELD_ODD_CHANGE_RATIO, &text, 0);
  // The slot follows the change, not the ratio, so the two rows agree in direction.
  add(kOtCaptionRatio, ratio == FIELD_NO_VALUE ? "--" : text, OtSignSlot(change));
  const int side = GetTickField(pKey, kOddTickSet, nIndex, FIELD_TRADE_SIDE);
  // The trade side is a character code, compared with '1' and '2' as characters and not as the
  // numbers 1 and 2.
  const int sideSlot = side == '1' ? kOtFall : side == '2' ? kOtRise : kOtFlat;
  const int volume = GetTickField(pKey, kOddMinuteSet, nIndex, FIELD_MINUTE_VOLUME);
  const std::string unit = win::LoadStringText(kOtUnit);
  // A missing volume leaves the value blank and drops the unit, while a missing total below shows
  // dashes.
  add(kOtCaptionVolume,
      volume == FIELD_NO_VALUE ? "" : FormatVolumeLabel(pKey, volume, nullptr) + unit, sideSlot);
  const int total = GetTickField(pKey, kOddMinuteSet, nIndex, FIELD_MINUTE_CUM_VOLUME);
  add(kOtCaptionTotal,
      total == FIELD_NO_VALUE ? "--" : FormatVolumeLabel(pKey, total, nullptr) + unit, kOtFlat);
  if (mode->GetShowOddPriceDifForOdd()) {
    // The difference set is searched by time because it has its own entries; nIndex does not apply
    // to it.
    const int at = FindPriceDifIndexByTime(pKey, t);
    const int dif = at < 0 ? FIELD_NO_VALUE : GetTickField(pKey, kPriceDifSet, at, FIELD_ODD_PRICE_DIFF);
    std::string difText = "--";
    if (dif != FIELD_NO_VALUE) pKey->GetPriceString(dif, difText, 0);
    add(kOtCaptionDif, difText, kOtFlat);
  }
  if (bWithValue) {
    std::string valueText;
    int slot = kOtFlat;
    if (bPriceArea) {
      const int value = static_cast<int>(dValue);
      const int ref = GetQuoteField(pKey, FIELD_REF_PRICE);
      // The ratio is shown only when the Y label mode is 2 and a reference price is known;
      // otherwise the value is written as a price. A reference of 0 cannot serve as the base of a
      // ratio, so it gives dashes and the flat slot.
      if (mode->GetYLabel() == 2 && ref != FIELD_NO_VALUE) {
        CTickChartKeySource src(*this, pKey);
        valueText = ref == 0 ? "--" : src.GetChangeRatioText(value, ref);
        slot = ref == 0 ? kOtFlat : OtSignSlot(value - ref);
      } else {
        pKey->GetPriceString(value, valueText, 1);
      }
    } else {
      // The volume area's value is a row: the volume at that row of the scale.
      int max = 0, step = 0, has = 0;
      CRect volume;
      if (HasVolumeScale(&has) && GetVolumeScaleMax(&max, &step) && GetAreaRect(&volume, 1)) {
        const double v = VolumeOfRow(dValue, volume, max, step);
        // Adding 0.5 before the cast rounds to the nearest whole volume: 12.6 becomes 13. A row
        // that works out below zero is shown as 0.
        valueText = FormatVolumeLabel(pKey, std::max(static_cast<int>(v + 0.5), 0), nullptr) + unit;
      }
    }
    // The row is added even when the volume scale could not be read and its text is empty, so the
    // number of rows does not depend on the scale.
    add(kOtCaptionValue, valueText, slot);
  }
  return lines;
}

void COddTickChart::BuildBenchmarkTipLines(CStockKey* pKey, int nTime,
                                           std::vector<TipLine>* pLines) {
  CTickModeData* mode = GetModeData();
  // Appends either three board-lot rows or nothing to the caller's lines. nTime is the time of the
  // odd-lot entry already chosen, so both parts of the tip describe the same moment.
  if (!pKey || !mode || !mode->GetShowTickChartForOdd()) return;
  const int at = FindBoardLotIndexByTime(pKey, nTime);
  auto add = [&](UINT caption, const std::string& value, int slot) {
    pLines->push_back({win::LoadStringText(caption), value, slot});
  };
  if (at < 0) {
    const std::string none = win::LoadStringText(kOtNoEntry);
    add(kOtCaptionBoardTime, none, kOtFlat);
    add(kOtCaptionBoardPrice, none, kOtFlat);
    add(kOtCaptionBoardRatio, none, kOtFlat);
    return;
  }
  add(kOtCaptionBoardTime, OtTimeText(GetTickField(pKey, 1, at, FIELD_TIME)), kOtFlat);
  std::string text;
  const int price = GetTickFieldString(pKey, 1, at, FIELD_LAST_PRICE, &text, 1);
  const int ref = GetQuoteField(pKey, FIELD_REF_PRICE);
  // The direction is measured against the reference price. If either price is missing the
  // subtraction is skipped, since its result would have no meaning.
  add(kOtCaptionBoardPrice, price == FIELD_NO_VALUE ? "--" : text,
      price == FIELD_NO_VALUE || ref == FIELD_NO_VALUE ? kOtFlat : OtSignSlot(price - ref));
  const int change = GetTickField(pKey, 1, at, FIELD_CHANGE);
  const int ratio = GetTickFieldString(pKey, 1, at, FIELD_CHANGE_RATIO, &text, 0);
  add(kOtCaptionBoardRatio, ratio == FIELD_NO_VALUE ? "--" : text, OtSignSlot(change));
}

std::string COddTickChart::TipText(const std::vector<TipLine>& lines) {
  std::string text;
  for (const TipLine& line : lines) {
    // The break goes before each line but the first, so the text has no trailing newline. No lines
    // give an empty string.
    if (!text.empty()) text += "\n";
    text += line.caption + " " + line.value;
  }
  return text;
}

// Builds the hover tip in steps: pixel to time, time to entry, a check that the entry is near the
// pixel, then the rows. An empty result means no tip, and OnToolHitTest relies on that.
std::vector<COddTickChart::TipLine> COddTickChart::DataTipAt(CPoint point) {
  CStockKey* key = GetStockKey();
  const int area = HitTestChartArea(point);
  if (!key || area == 0) return {};
  CRect price = m_rcArea[oddchart::kAreaPrice];
  // The same 10 pixel inset as in GetAreaRect. The pixel and time conversions must use the same
  // rectangle, or the tip would name an entry beside the one under the mouse.
  price.left += 10;
  const TickSessions sessions{m_sessionStarts, m_sessionEnds, m_nSessionCount};
  // The middle of the pixel: its left edge reads as the second before.
  const int t = AxisTimeOfX(sessions, point.x + 0.5, price);
  int index = -1;
  if (!FindOddIndexAtTime(key, price, point.x, t, &index)) return {};
  // Only a point near the line: within a few pixels of its time.
  const int x = TimeToX(price, GetTickField(key, kOddTickSet, index, FIELD_TIME), FALSE);
  // The search may return an entry from much earlier when trading was thin, so its column is
  // compared with the mouse. A distance of 6 pixels still shows the tip, 7 does not.
  if (std::abs(x - point.x) > 6) return {};
  // No value row is asked for, so the 0 passed as dValue is not used.
  std::vector<TipLine> lines = BuildDataTipLines(index, key, FALSE, 0, area == 2);
  BuildBenchmarkTipLines(key, GetTickField(key, kOddTickSet, index, FIELD_TIME), &lines);
  return lines;
}

INT_PTR COddTickChart::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  // The lookups it calls are not const methods, hence the cast. The text found here is also kept
  // in m_strTip.
  auto* self = const_cast<COddTickChart*>(this);
  const CRect probe(point.x - 1, point.y - 1, point.x + 1, point.y + 1);
  CRect meet;
  if (!self->GetStockKey() || !meet.IntersectRect(&probe, &m_rcArea[oddchart::kAreaChart]))
    return -1;
  const int area = self->HitTestChartArea(point);
  // The volume area, code 3, ends here and shows no hover tip.
  if (area != 2 && area != 5) return -1;
  const std::vector<TipLine> lines = self->DataTipAt(point);
  if (lines.empty()) return -1;
  // A move of 3 pixels makes another tool, so the tip follows the mouse.
  const INT_PTR id = 1 + static_cast<INT_PTR>(point.x / 3 % 100) * 0xA0000 +
                     static_cast<INT_PTR>(point.y / 3 % 100) * 65536000 +
                     static_cast<INT_PTR>(area) * 0x10000;
  // Columns 30 to 32 all give 10 after the division by 3, so small moves inside such a cell keep
  // the same id. The id repeats after 300 pixels because of the % 100.
  m_strTip = TipText(lines);
  // pTI may be null; the caller then gets just the id.
  if (pTI) {
    pTI->hwnd = GetSafeHwnd();
    pTI->uId = static_cast<UINT_PTR>(id);
    pTI->rect = probe;
    pTI->lpszText = nullptr;
    pTI->text = m_strTip;
  }
  return id;
}

// ---- Tool areas and anchors ----

BOOL COddTickChart::GetAreaRect(RECT* pRect, int nArea) {
  ::SetRectEmpty(pRect);
  // Tool areas are numbered 0 for price and 1 for volume. Any other number, or an area with an
  // empty rectangle, returns FALSE and leaves *pRect empty.
  const int index = nArea == 0 ? oddchart::kAreaPrice : nArea == 1 ? oddchart::kAreaVolume : -1;
  if (index < 0 || m_rcArea[index].IsRectEmpty()) return FALSE;
  CRect rc = m_rcArea[index];
  rc.left += 10;
  *pRect = rc;
  return TRUE;
}

// Gives the columns of the first and last entries with a valid time. The whole set is scanned
// because entries without a time may stand at either end. On FALSE the outputs are not written.
BOOL COddTickChart::GetVisibleTickRange(int nArea, int* pFirstX, int* pLastX) {
  CStockKey* key = GetStockKey();
  CRect area;
  if (!key || (nArea != 0 && nArea != 1) || !GetAreaRect(&area, nArea)) return FALSE;
  const int n = GetTickRecordCount(key, kOddTickSet);
  int first = -1, last = -1;
  for (int i = 0; i < n; ++i)
    if (OtValidTime(GetTickField(key, kOddTickSet, i, FIELD_TIME))) {
      if (first < 0) first = i;
      last = i;
    }
  if (first < 0) return FALSE;
  auto xOf = [&](int i) {
    int t = GetTickField(key, kOddTickSet, i, FIELD_TIME);
    // Volume is placed by whole minutes, so 32430 is moved back to 32400. AnchorToPoint does the
    // same, which keeps anchors and this range in step.
    if (nArea == 1) t -= t % 60;
    return TimeToX(area, t, FALSE);
  };
  *pFirstX = xOf(first);
  *pLastX = xOf(last);
  return TRUE;
}

BOOL COddTickChart::GetAreaInfo(int nArea, AreaInfo* pInfo) {
  CRect area;
  if (!pInfo || !GetAreaRect(&area, nArea)) return FALSE;
  pInfo->rcArea = area;
  pInfo->rcPlot = area;
  int first = 0, last = 0;
  // Without any timed entry rcPlot stays the full area, and the call still succeeds.
  if (GetVisibleTickRange(nArea, &first, &last)) {
    pInfo->rcPlot.left = first;
    pInfo->rcPlot.right = last;
  }
  return TRUE;
}

int COddTickChart::HitTestArea(const POINT* pPoint, AreaInfo* pInfo, bool bClamp) {
  if (!pPoint || !GetStockKey()) return -1;
  const CRect& chart = m_rcArea[oddchart::kAreaChart];
  int area = -1;
  if (chart.PtInRect(*pPoint)) {
    // Any point of the chart outside the price rectangle counts as the volume area, including a
    // gap between the two.
    area = m_rcArea[oddchart::kAreaPrice].PtInRect(*pPoint) ? 0 : 1;
  } else if (bClamp) {
    // By the row alone: above the chart the price area, below it the area that ends there.
    const CRect& price = m_rcArea[oddchart::kAreaPrice];
    if (pPoint->y < chart.top)
      area = 0;
    else if (pPoint->y >= chart.bottom)
      area = price.bottom == chart.bottom ? 0 : 1;
    else
      area = pPoint->y >= price.top && pPoint->y < price.bottom ? 0 : 1;
  }
  // Asking for pInfo also tests that the area has a rectangle; if it has none, the hit becomes -1.
  if (area >= 0 && pInfo && !GetAreaInfo(area, pInfo)) return -1;
  return area;
}

// Turns a mouse point into an anchor: the nearest usable entry for the column and a value for the
// row. AnchorToPoint is the way back. In the price area dValue is the price at the mouse row,
// while the four price copies hold the entry's own last price.
BOOL COddTickChart::PointToAnchor(int nArea, const POINT* pPoint, ToolAnchor* pAnchor) {
  CStockKey* key = GetStockKey();
  CRect area;
  int firstX = 0, lastX = 0;
  if (!key || !pPoint || !pAnchor || !GetAreaRect(&area, nArea) ||
      !GetVisibleTickRange(nArea, &firstX, &lastX))
    return FALSE;
  const int date = OtTradingDate(GetQuoteField(key, FIELD_QUOTE_DATE));
  if (date == 0) return FALSE;
  const int n = GetTickRecordCount(key, kOddTickSet);
  int index = -1;
  // Points at or left of the first timed entry take that entry, points at or right of the last one
  // take the newest entry, and points between them are searched by time.
  if (pPoint->x <= firstX) {
    for (int i = 0; i < n && index < 0; ++i)
      if (OtValidTime(GetTickField(key, kOddTickSet, i, FIELD_TIME))) index = i;
  } else if (pPoint->x >= lastX) {
    index = n - 1;
  } else {
    const TickSessions sessions{m_sessionStarts, m_sessionEnds, m_nSessionCount};
    const int t = AxisTimeOfX(sessions, pPoint->x + 0.5, area);
    if (!FindOddIndexAtTime(key, area, pPoint->x, t, &index)) index = n - 1;
  }
  if (index < 0) return FALSE;
  ToolAnchor a;
  a.nBar = index;
  a.nDate = date;
  // The tools store and find anchors by nTime: it is the entry, as nBar.
  a.nTime = index;
  // The bottom edge lies outside the rectangle, so the last usable row is bottom - 1.
  const int y = std::clamp<int>(pPoint->y, area.top, area.bottom - 1);
  if (nArea == 0) {
    const int price = GetTickField(key, kOddTickSet, index, FIELD_LAST_PRICE);
    a.nOpen = a.nHigh = a.nLow = a.nClose = price;
    RECT upper{}, lower{};
    int top = 0, bottom = 0, ref = FIELD_NO_VALUE;
    BOOL single = TRUE;
    if (!GetPricePaintFrame(key, area, &upper, &lower, &top, &bottom, &ref, &single)) return FALSE;
    a.dValue = PriceOfY(y, upper, lower, ref, top, bottom, single);
  } else {
    // In the volume area the anchor keeps the pixel row itself, not a volume. BuildDataTipLines
    // converts it when the value is shown.
    a.nOpen = a.nHigh = a.nLow = a.nClose = y;
    a.dValue = y;
  }
  *pAnchor = a;
  // FALSE here means that the row was above or below the area. The anchor has been filled in all
  // the same, from the clamped row.
  return pPoint->y >= area.top && pPoint->y < area.bottom;
}

// The return value says whether a point could be made; *pFlag says whether it lies inside the
// area. With bClamp an entry out of range goes to the nearest end and *pFlag is FALSE. Without
// bClamp it fails. pPoint->x may already be written when the price frame then fails.
BOOL COddTickChart::AnchorToPoint(int nArea, POINT* pPoint, const ToolAnchor* pAnchor, bool bClamp,
                                  int* pFlag) {
  if (pFlag) *pFlag = FALSE;
  CStockKey* key = GetStockKey();
  CRect area;
  if (!key || !pPoint || !pAnchor || !GetAreaRect(&area, nArea)) return FALSE;
  const int n = GetTickRecordCount(key, kOddMinuteSet);
  BOOL inside = TRUE;
  if (pAnchor->nBar >= 0 && pAnchor->nBar < n) {
    int t = GetTickField(key, kOddTickSet, pAnchor->nBar, FIELD_TIME);
    if (nArea == 1) t -= t % 60;
    pPoint->x = TimeToX(area, t, FALSE);
  } else {
    int firstX = 0, lastX = 0;
    if (!bClamp || !GetVisibleTickRange(nArea, &firstX, &lastX)) return FALSE;
    pPoint->x = pAnchor->nBar < 0 ? firstX : lastX;
    inside = FALSE;
  }
  if (nArea == 0) {
    RECT upper{}, lower{};
    int top = 0, bottom = 0, ref = FIELD_NO_VALUE;
    BOOL single = TRUE;
    if (!GetPricePaintFrame(key, area, &upper, &lower, &top, &bottom, &ref, &single)) return FALSE;
    const double y = YOfPriceD(pAnchor->dValue, upper, lower, ref, top, bottom, single);
    pPoint->y = static_cast<int>(y);
    // The test uses y before the cast. A cast drops the fraction towards zero, so -0.4 would
    // become row 0 and wrongly count as inside when the area starts there.
    inside = inside && y >= area.top && y < area.bottom;
  } else {
    // A volume row is clamped into the area, so in that area only the entry index can make *pFlag
    // FALSE.
    pPoint->y = std::clamp(static_cast<int>(pAnchor->dValue), static_cast<int>(area.top),
                           static_cast<int>(area.bottom) - 1);
  }
  if (pFlag) *pFlag = inside;
  return TRUE;
}

int COddTickChart::GetCursorValueTexts(int nArea, const ToolAnchor* pAnchor,
                                       std::string (*pRows)[4]) {
  CStockKey* key = GetStockKey();
  if (!key || !pAnchor || (nArea != 0 && nArea != 1)) return 0;
  std::vector<TipLine> lines = BuildDataTipLines(pAnchor->nBar, key, TRUE, pAnchor->dValue,
                                                 nArea == 0);
  // A negative index has no time to look up, so the board-lot rows are left out for it.
  if (pAnchor->nBar >= 0)
    BuildBenchmarkTipLines(key, GetTickField(key, kOddTickSet, pAnchor->nBar, FIELD_TIME), &lines);
  // Twelve rows at most: the tip's lines with the board-lot ones.
  if (lines.size() > kOtCursorRows) lines.resize(kOtCursorRows);
  // A null pRows is allowed and gives the row count alone. Each row is caption, value, slot number
  // as text and an empty fourth cell.
  if (pRows)
    for (size_t i = 0; i < lines.size(); ++i) {
      pRows[i][0] = lines[i].caption;
      pRows[i][1] = lines[i].value;
      pRows[i][2] = std::to_string(lines[i].slot);
      pRows[i][3].clear();
    }
  return static_cast<int>(lines.size());
}

BOOL COddTickChart::AnchorToPointClamped(int nArea, const ToolAnchor* pAnchor, POINT* pPoint) {
  CStockKey* key = GetStockKey();
  const int n = key ? GetTickRecordCount(key, kOddMinuteSet) : 0;
  // The empty set must be ruled out first: with n at 0 the clamp below would have an upper bound
  // of -1, which std::clamp does not permit.
  if (!pAnchor || !pPoint || n <= 0) return FALSE;
  ToolAnchor a = *pAnchor;
  // nBar and nTime both hold the entry index, so they are changed together. The work is done on a
  // copy and the caller's anchor stays as it was.
  a.nBar = a.nTime = std::clamp(a.nBar, 0, n - 1);
  return AnchorToPoint(nArea, pPoint, &a, true, nullptr);
}

namespace {

void OtSetCopies(ToolAnchor* pAnchor, int v) {
  pAnchor->nOpen = pAnchor->nHigh = pAnchor->nLow = pAnchor->nClose = v;
}

}  // namespace

// Rebuilds an anchor from a stored date, entry index and value. TRUE means that the date is
// today's and the index exists; *pInside also requires the value to lie within the area's rows.
BOOL COddTickChart::FindAnchor(int nArea, int, int nDate, int nIndex, double dValue,
                               ToolAnchor* pAnchor, int* pInside) {
  if (pInside) *pInside = FALSE;
  CStockKey* key = GetStockKey();
  CRect area;
  if (!key || !pAnchor || (nArea != 0 && nArea != 1) || !GetAreaRect(&area, nArea)) return FALSE;
  const int exch = key->GetExchID();
  const int exchDate = GetQuoteField(key, FIELD_EXCH_MARKET);
  if (CExchAuthUtil::IsEOD(exch, exchDate) ||
      (CExchAuthUtil::IsTWClose(exch, exchDate) &&
       CExchAuthUtil::IsInTradingTime(GetQuoteField(key, FIELD_MARKET_CODE))))
    return FALSE;
  const int today = OtTradingDate(GetQuoteField(key, FIELD_QUOTE_DATE));
  // The date is written before the checks below, so the caller has it even when the result is
  // FALSE.
  pAnchor->nDate = today;
  const int n = GetTickRecordCount(key, kOddMinuteSet);
  if (today == 0 || nDate != today || n <= 0) return FALSE;
  // Whether the index existed is noted before it is clamped. With 50 entries, index 60 fills the
  // anchor from entry 49 but returns FALSE.
  const BOOL found = nIndex >= 0 && nIndex < n ? TRUE : FALSE;
  const int index = std::clamp(nIndex, 0, n - 1);
  pAnchor->nBar = pAnchor->nTime = index;
  pAnchor->dValue = dValue;
  BOOL inside = FALSE;
  if (nArea == 1) {
    inside = dValue >= area.top && dValue < area.bottom ? TRUE : FALSE;
    OtSetCopies(pAnchor, std::clamp(static_cast<int>(dValue), static_cast<int>(area.top),
                                    static_cast<int>(area.bottom) - 1));
  } else {
    RECT upper{}, lower{};
    int top = 0, bottom = 0, ref = FIELD_NO_VALUE;
    BOOL single = TRUE;
    if (GetPricePaintFrame(key, area, &upper, &lower, &top, &bottom, &ref, &single)) {
      const double y = YOfPriceD(dValue, upper, lower, ref, top, bottom, single);
      inside = y >= area.top && y < area.bottom ? TRUE : FALSE;
    }
    // An entry without a price takes the last earlier one that has one.
    int at = -1, price = FIELD_NO_VALUE;
    for (int i = index; i >= 0 && at < 0; --i) {
      const int p = GetTickField(key, kOddTickSet, i, FIELD_LAST_PRICE);
      if (TickIsValidPrice(p, FALSE)) {
        at = i;
        price = p;
      }
    }
    // If no entry up to the index has a price, nBar and nTime become -1 and the price copies hold
    // FIELD_NO_VALUE.
    pAnchor->nBar = pAnchor->nTime = at;
    // INT_MIN and INT_MAX mark a price range that is not set. Clamping with them would put the
    // lower bound above the upper one, which std::clamp does not permit.
    if (price != FIELD_NO_VALUE && m_nPriceMax != INT_MIN && m_nPriceMin != INT_MAX)
      price = std::clamp(price, m_nPriceMin, m_nPriceMax);
    OtSetCopies(pAnchor, price);
  }
  if (pInside) *pInside = found && inside;
  return found;
}

// Moves an anchor by dx, or by dy when dx is 0. In the price area dx counts entries and dy price
// steps; in the volume area dx goes by minutes and dy by pixel rows. A positive dy moves down.
// Returns TRUE only if the anchor changed; pNewArea and the two past flags tell the caller when
// the move leads into the other area.
BOOL COddTickChart::MoveAnchor(int nArea, const ToolAnchor* pFrom, ToolAnchor* pTo, int dx, int dy,
                               int* pNewArea, bool* pPastTop, bool* pPastBottom) {
  if (pNewArea) *pNewArea = nArea;
  if (pPastTop) *pPastTop = false;
  if (pPastBottom) *pPastBottom = false;
  CStockKey* key = GetStockKey();
  CRect area;
  if (!key || !pFrom || !pTo || (nArea != 0 && nArea != 1) || !GetAreaRect(&area, nArea))
    return FALSE;
  // The copy keeps the starting anchor for the comparison at the end, and lets pFrom and pTo be
  // the same object.
  const ToolAnchor in = *pFrom;
  ToolAnchor out = in;
  const int n = GetTickRecordCount(key, kOddMinuteSet);
  auto timeOf = [&](int i) { return GetTickField(key, kOddTickSet, i, FIELD_TIME); };
  auto priceOf = [&](int i) { return GetTickField(key, kOddTickSet, i, FIELD_LAST_PRICE); };
  int first = -1, last = -1;
  for (int i = 0; i < n; ++i)
    if (OtValidTime(timeOf(i))) {
      if (first < 0) first = i;
      last = i;
    }
  RECT upper{}, lower{};
  int top = 0, bottom = 0, ref = FIELD_NO_VALUE;
  BOOL single = TRUE;
  const BOOL frame =
      nArea == 0 && GetPricePaintFrame(key, area, &upper, &lower, &top, &bottom, &ref, &single);
  if (dx != 0) {
    if (first >= 0) {
      const int dir = dx < 0 ? -1 : 1;
      const int from = std::clamp(in.nTime, first, last);
      int index = from;
      if (nArea == 1) {
        // By whole minutes: on to the first entry of another minute.
        const int minute = timeOf(from) - timeOf(from) % 60;
        // With entries 3 and 4 in one minute and 5 in the next, a move of 1 from entry 3 passes 4
        // and stops at 5. The index is tested before timeOf reads it, so a step past either end
        // stops the loop without reading there; the clamp below brings it back.
        do {
          index += dx;
        } while (index > first && index < last &&
                 (!OtValidTime(timeOf(index)) || timeOf(index) - timeOf(index) % 60 == minute));
      } else {
        // The whole dx is taken at once, then entries without a time are passed one by one in the
        // same direction.
        index = from + dx;
        while (index > first && index < last && !OtValidTime(timeOf(index))) index += dir;
      }
      index = std::clamp(index, first, last);
      out.nBar = out.nTime = index;
      // A sideways move puts the value on the new entry's price, so the cursor follows the line.
      if (nArea == 0 && TickIsValidPrice(priceOf(index), FALSE)) out.dValue = priceOf(index);
    }
  } else if (dy != 0 && nArea == 0) {
    if (!frame || m_nPriceMax == INT_MIN || m_nPriceMin == INT_MAX) return FALSE;
    const int p = static_cast<int>(in.dValue);
    // The price is stepped abs(dy) times: once here and the rest in the loop, each step starting
    // from the price before it.
    int next = dy > 0 ? key->FindLowerPrice1(p) : key->FindUpperPrice1(p);
    for (int i = 1; i < std::abs(dy); ++i)
      next = dy > 0 ? key->FindLowerPrice(next) : key->FindUpperPrice(next);
    const double price = std::clamp(next, m_nPriceMin, m_nPriceMax);
    const double y0 = YOfPriceD(in.dValue, upper, lower, ref, top, bottom, single);
    double y1 = YOfPriceD(price, upper, lower, ref, top, bottom, single);
    // At least one pixel in the direction of the move.
    y1 = dy > 0 ? std::max(y1, y0 + 1) : std::min(y1, y0 - 1);
    y1 = std::clamp<double>(y1, area.top, area.bottom - 1);
    out.dValue = PriceOfY(static_cast<int>(y1), upper, lower, ref, top, bottom, single);
    // The unclamped price is tested, since the clamped one could not be below the minimum. The
    // anchor itself stays in the price area; only the outputs ask for the switch.
    if (next < m_nPriceMin && dy > 0 && !m_rcArea[oddchart::kAreaVolume].IsRectEmpty()) {
      if (pNewArea) *pNewArea = 1;
      if (pPastBottom) *pPastBottom = true;
    }
  } else if (dy != 0) {
    const double value = in.dValue + dy;
    // With the area's top at 300, a value of 301 moved by -1 gives 300, which is below 301. The
    // price area is asked for and the value is held at 301.
    if (value < area.top + 1) {
      if (pNewArea) *pNewArea = 0;
      if (pPastTop) *pPastTop = true;
    }
    out.dValue = std::clamp<double>(value, area.top + 1, area.bottom - 1);
  }
  if (!(out == in)) {
    out.nDate = OtTradingDate(GetQuoteField(key, FIELD_QUOTE_DATE));
    if (nArea == 1) {
      OtSetCopies(&out, static_cast<int>(out.dValue));
    } else if (out.nTime >= 0 && out.nTime < n && TickIsValidPrice(priceOf(out.nTime), FALSE)) {
      OtSetCopies(&out, priceOf(out.nTime));
    } else {
      // In the price area a move that ends on an entry without a valid price is undone, so the
      // result is the starting anchor and FALSE is returned.
      out = in;
    }
  }
  *pTo = out;
  SetCursorAtLastBar(in.nDate != 0 &&
                     in.nDate == OtTradingDate(GetQuoteField(key, FIELD_QUOTE_DATE)) &&
                     in.nTime + 1 == n);
  return !(out == in) ? TRUE : FALSE;
}

void COddTickChart::ScrollToAnchor(int, int, int nDate, int nIndex, double) {
  CStockKey* key = GetStockKey();
  // Nothing is scrolled here. The call only records whether the anchor is today's newest entry; a
  // missing date gives 0, which is ruled out so that it cannot match an nDate of 0.
  const int today = key ? OtTradingDate(GetQuoteField(key, FIELD_QUOTE_DATE)) : 0;
  SetCursorAtLastBar(today != 0 && nDate == today &&
                     nIndex + 1 == GetTickRecordCount(key, kOddMinuteSet));
}

BOOL COddTickChart::IsAnchorVisible(const ToolAnchor* pAnchor, int, int nArea) {
  CStockKey* key = GetStockKey();
  if (!key || !pAnchor) return FALSE;
  const int n = GetTickRecordCount(key, kOddMinuteSet);
  if (pAnchor->nBar < 0 || pAnchor->nBar >= n) return FALSE;
  POINT pt{};
  int inside = FALSE;
  // The area's own rows: a volume anchor's value is a row, not a price.
  const int area = nArea == 1 ? 1 : 0;
  // Both results are needed: the call must succeed and the point must lie inside. Clamping is off,
  // so an entry out of range is not drawn in to the edge and taken as visible.
  return AnchorToPoint(area, &pt, pAnchor, false, &inside) && inside;
}

void COddTickChart::GetAnchorTipText(int, const ToolAnchor* pAnchor, std::string* pText) {
  if (!pText) return;
  // The text is cleared before the checks, so a failed lookup leaves it empty and not with an
  // earlier tip.
  pText->clear();
  CStockKey* key = GetStockKey();
  const int n = key ? GetTickRecordCount(key, kOddMinuteSet) : 0;
  if (!pAnchor || pAnchor->nBar < 0 || pAnchor->nBar >= n) return;
  const int i = pAnchor->nBar;
  std::string name, price, field;
  key->GetName(name);
  // The order of args is the contract with the string resource: name, time, price, volume, open,
  // high, low, reference and total. A new item in the middle would shift every later %s.
  std::vector<std::string> args{name, OtTimeText(GetTickField(key, kOddTickSet, i, FIELD_TIME))};
  GetTickFieldString(key, kOddTickSet, i, FIELD_LAST_PRICE, &price, 1);
  args.push_back(price);
  const int volume = GetTickField(key, kOddMinuteSet, i, FIELD_MINUTE_VOLUME);
  // A missing or negative volume is shown as 0, while a missing total further down shows dashes.
  args.push_back(FormatVolumeLabel(key, volume == FIELD_NO_VALUE || volume < 0 ? 0 : volume,
                                   nullptr));
  for (int f : {FIELD_OPEN_PRICE, FIELD_HIGH_PRICE, FIELD_LOW_PRICE, FIELD_REF_PRICE}) {
    GetQuoteFieldString(key, f, &field, 0);
    args.push_back(field);
  }
  const int total = GetTickField(key, kOddMinuteSet, i, FIELD_MINUTE_CUM_VOLUME);
  args.push_back(total == FIELD_NO_VALUE ? "--" : FormatVolumeLabel(key, total, nullptr));
  // The texts take the places of the string's %s in order; they are never a format.
  const std::string format = win::LoadStringText(kOtBarTip);
  size_t next = 0;
  for (size_t at = 0; at < format.size();) {
    if (format.compare(at, 2, "%s") == 0) {
      // A %s beyond the nine texts is dropped from the output, and texts without a place are left
      // out. Any other % is copied as it stands.
      if (next < args.size()) *pText += args[next++];
      at += 2;
    } else {
      *pText += format[at++];
    }
  }
}

// ---- Inspector cursor ----

BOOL COddTickChart::MoveToolCursorToLast(BOOL bActivate) {
  CStockKey* key = GetStockKey();
  if (!key || !GetModeData()) return FALSE;
  const int date = OtTradingDate(GetQuoteField(key, FIELD_QUOTE_DATE));
  if (date == 0) return FALSE;
  const int n = GetTickRecordCount(key, kOddTickSet);
  // Walks back from the newest entry to the first one with a valid price, so that the cursor has a
  // value to stand on. If there is none, the tool is not activated and FALSE is returned.
  for (int i = n - 1; i >= 0; --i) {
    const int price = GetTickField(key, kOddTickSet, i, FIELD_LAST_PRICE);
    if (!TickIsValidPrice(price, FALSE)) continue;
    // The tool is activated before the cursor is moved and shown. The cursor gets the entry's
    // price as its value and the entry index i, matching the anchors made by PointToAnchor.
    if (bActivate) ActivateTool();
    MoveToolCursor(1, bActivate, static_cast<double>(price), date, i);
    ShowToolCursor(1, bActivate);
    SetCursorAtLastBar(TRUE);
    return TRUE;
  }
  return FALSE;
}

// ---- Mouse and keys ----

void COddTickChart::OnMouseMove(UINT nFlags, CPoint point) { CTickChartWnd::OnMouseMove(nFlags, point); }

void COddTickChart::OnLButtonDown(UINT nFlags, CPoint point) {
  // The pane takes the focus before the base class handles the click, so focus changes made there
  // come after this one.
  if (GetParentPane()) GetParentPane()->SetFocus();
  CTickChartWnd::OnLButtonDown(nFlags, point);
}

void COddTickChart::OnLButtonDblClk(UINT nFlags, CPoint point) {
  CStockKey* key = GetStockKey();
  // Without permitted data, a key, mode data or a tool manager, the base class gets the double
  // click. Past this test the method handles it alone and does not call the base class.
  if (!IsDataAllowed() || !key || !GetModeData() || !GetToolMgr()) {
    CTickChartWnd::OnLButtonDblClk(nFlags, point);
    return;
  }
  const int exch = key->GetExchID();
  const int date = GetQuoteField(key, FIELD_EXCH_MARKET);
  if (CExchAuthUtil::IsEOD(exch, date) || CExchAuthUtil::IsTWClose(exch, date)) return;
  // A double click on the title toggles the inspector, as the pane's chart command does.
  if (!m_rcTitle.PtInRect(point)) return;
  // The cast gives null when the parent is not a CPaneWnd, and the double click then does nothing.
  if (auto* pane = DYNAMIC_DOWNCAST(CPaneWnd, GetParentPane())) {
    CToggleInspectorCommand command;
    command.Execute(pane);
  }
}

void COddTickChart::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  CTickChartWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}
