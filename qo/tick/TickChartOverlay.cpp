/*
 * Works out times, prices and boxes from its arguments alone and keeps no state between calls, so
 * the caller owns the session tables and rectangles that are changed in place. A trade time
 * becomes a period in seconds, and such periods can then be appended to the session table.
 * Widening takes two steps: the pairs are stretched day by day, then written back over the
 * separate start and end lists. Trade marks are placed as a chain, the first one with an arrow at
 * the point and each further one stacked on the box before it.
 */
#include "qo/tick/TickChartOverlay.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "qoTrade/OrderUtil.h"

namespace tickoverlay {

namespace {

// The local calendar day of a time (year * 1000 + day of the year).
int OverlayLocalDay(long long t) {
  // The day depends on the process's time zone. 5 January 2024 gives 124 * 1000 + 4 = 124004,
  // because years count from 1900 and days from 0; the factor 1000 keeps days of different years
  // apart.
  const std::time_t tt = static_cast<std::time_t>(t);
  std::tm d{};
  localtime_r(&tt, &d);
  return d.tm_year * 1000 + d.tm_yday;
}

}  // namespace

double BenchPriceToMain(int nBenchIndex, double dPrice, int nBenchRef, int nMainRef,
                        int nMainDecimals, int nBenchDecimals) {
  // With a benchmark reference of 100 and a chart reference of 2000, a price of 50 becomes 1000.
  // List 1 only shifts decimals: 12345 with two decimals becomes 123450 on a chart with three.
  if (nBenchIndex == 0) {
    if (nBenchRef == 0) return 0;
    return dPrice * nMainRef / nBenchRef;
  }
  if (nBenchIndex == 1)
    return dPrice * std::pow(10.0, nMainDecimals) / std::pow(10.0, nBenchDecimals);
  return 0;
}

// Number 3 gives 82 and number 8 gives 87. Negative numbers fall back to 79, so the slot stays
// between 79 and 88.
int BenchColourSlot(int nNumber) { return nNumber >= 9 ? 88 : 79 + std::max(nNumber, 0); }

void WidenSessions(SessionPairs& sessions, std::pair<long long, long long> period) {
  const int day = OverlayLocalDay(period.first);
  // Sessions are matched to the day by their start alone, so one that runs past midnight belongs
  // to the day it began. If the day has no session, the table is left as it was.
  int first = -1, last = -1;
  for (size_t i = 0; i < sessions.size(); ++i) {
    if (OverlayLocalDay(sessions[i].first) != day) continue;
    if (first < 0) first = static_cast<int>(i);
    last = static_cast<int>(i);
  }
  if (first < 0) return;
  sessions[first].first = std::min(sessions[first].first, period.first);
  sessions[last].second = std::max(sessions[last].second, period.second);
}

void ApplyWidenedSessions(const SessionPairs& widened, std::vector<UINT>& starts,
                          std::vector<UINT>& ends) {
  // The three lists may differ in length, so only the entries present in all of them are written.
  const size_t n = std::min({widened.size(), starts.size(), ends.size()});
  for (size_t j = 0; j < n; ++j) {
    const long long ws = widened[j].first, we = widened[j].second;
    if (ws < 0) continue;
    if (ws < we) {
      starts[j] = static_cast<UINT>(ws);
      ends[j] = static_cast<UINT>(we);
    } else if (ws < static_cast<long long>(ends[j])) {
      // A session from 34200 to 43200 with the widened pair (32400, 0) now starts at 32400 and
      // keeps its end, because the widened end is not usable.
      starts[j] = static_cast<UINT>(std::min<long long>(ws, starts[j]));
    }
  }
}

// The time 09301600 with a tail of 10 gives a start of 34200 and an end of (960 + 10) * 60 =
// 58200. The outputs are written only when the result is TRUE.
BOOL PeriodOfTradeTime(int nTime, int nTailMinutes, UINT* pStart, UINT* pEnd) {
  if (nTime <= 0 || nTime == INT_MIN) return FALSE;
  *pStart = static_cast<UINT>((nTime / 1000000) * 3600 + (nTime / 10000 % 100) * 60);
  *pEnd = static_cast<UINT>(((nTime % 10000) / 100 * 60 + nTime % 100 + nTailMinutes) * 60);
  return TRUE;
}

void AddOddLotPeriods(std::vector<UINT>& starts, std::vector<UINT>& ends,
                      const std::vector<std::pair<UINT, UINT>>& periods) {
  auto present = [&](const std::pair<UINT, UINT>& p) {
    for (size_t k = 0; k < starts.size() && k < ends.size(); ++k)
      if (starts[k] == p.first && ends[k] == p.second) return true;
    return false;
  };
  // The sizes are read again on each pass because the loop itself appends. It still ends, since a
  // period already in the table is not appended a second time.
  for (size_t s = 0; s < starts.size() && s < ends.size(); ++s)
    for (const auto& p : periods) {
      if (p.first == starts[s] && p.second == ends[s]) continue;
      // Several sessions may end before one period: it is appended once, so the table stays
      // in time order without repeats.
      if (ends[s] < p.first && !present(p)) {
        starts.push_back(p.first);
        ends.push_back(p.second);
      }
    }
}

void ClampSessions(std::vector<UINT>& starts, std::vector<UINT>& ends, int nFirst, int nLast) {
  if (nFirst >= nLast) nFirst = nLast;
  const int n = static_cast<int>(std::min(starts.size(), ends.size()));
  // For sessions 34200 to 43200 and 46800 to 57600 and a first time of 33000, the first session
  // starts at 33000. The second keeps its start, because the session before it ends after 33000.
  for (int j = 0; j < n; ++j)
    if (static_cast<int>(starts[j]) >= nFirst &&
        (j == 0 || static_cast<int>(ends[j - 1]) <= nFirst))
      starts[j] = static_cast<UINT>(nFirst);
  // The same rule runs from the back: a last time of 58000 moves the second session's end there,
  // while the first keeps its end because 46800 lies before 58000.
  for (int j = n - 1; j >= 0; --j)
    if (static_cast<int>(ends[j]) <= nLast &&
        (j == n - 1 || static_cast<int>(starts[j + 1]) >= nLast))
      ends[j] = static_cast<UINT>(nLast);
}

CRect MaxMinBox(int x, int y, int cx, int cy, BOOL bIsMax, int nAreaRight, BOOL* pMirrored) {
  CRect box = bIsMax ? CRect(x, y - cy, x + cx, y) : CRect(x, y, x + cx, y + cy);
  if (pMirrored) *pMirrored = FALSE;
  // The box moves left by its own width: at x 95, width 20 and right edge 100 it covers 75 to 95.
  // The left edge of the area is not tested.
  if (box.right > nAreaRight) {
    box.OffsetRect(-cx, 0);
    if (pMirrored) *pMirrored = TRUE;
  }
  return box;
}

void PriceTagBoxes(const RECT& area, int y, CSize label, CSize price, CRect* pLabel,
                   CRect* pPrice) {
  // Both boxes take the taller of the two heights so that they line up. With a height of 12 and an
  // area top of 0, a line at 14 has its tag above, from 1 to 13, while a line at 13 has it below.
  const int h = std::max(label.cy, price.cy);
  const int right = area.right;
  const int labelLeft = right - (label.cx + price.cx + 5);
  const int priceLeft = right - price.cx - 5;
  if (area.top < y - h - 1) {
    *pLabel = CRect(labelLeft, y - h - 1, priceLeft, y - 1);
    *pPrice = CRect(priceLeft, y - h - 1, right - 5, y - 1);
  } else {
    *pLabel = CRect(labelLeft, y + 1, priceLeft, y + 1 + h);
    *pPrice = CRect(priceLeft, y + 1, right - 5, y + 1 + h);
  }
}

CRect CdpMarkBox(const RECT& strip, int y, int w, int h) {
  // The box is two thirds of the height, centred on the level: for a height of 12 at y 100 it runs
  // from 96 to 104.
  const int top = y - h / 3;
  return CRect(strip.left, top, strip.left + w, top + 2 * h / 3);
}

int AlertPriceOf(const std::string& text, int nDecimals) {
  // The base is ten to the number of decimals, so "12.34" with two decimals gives 1234. Text that
  // does not begin with a number is read as 0.
  int base = 1;
  for (int i = 0; i < nDecimals; ++i) base *= 10;
  return static_cast<int>(COrderUtil::Double2Long(std::atof(text.c_str()), base));
}

std::string TradeMarkKey(int nKind, long nMinute, long nPrice) {
  char buf[48];
  // Minute 34200 and price 1500 give "34200_1500" for kind 0 and "342001500" otherwise. Keys are
  // only comparable within one kind. The buffer has room for two 64-bit values with signs and the
  // separator.
  std::snprintf(buf, sizeof buf, nKind == 0 ? "%ld_%ld" : "%ld%ld", nMinute, nPrice);
  return buf;
}

int MinuteOfDay(std::time_t t) {
  std::tm d{};
  localtime_r(&t, &d);
  // Seconds are dropped, so 09:30:45 gives 34200 and records of the same minute share one value.
  return d.tm_hour * 3600 + d.tm_min * 60;
}

UINT TradeMarkLabelId(char cSide, int nOrderType) {
  if (cSide == 'B') return nOrderType == 1 ? 39011 : nOrderType == 4 ? 40153 : 0;
  if (cSide == 'S') return nOrderType == 1 ? 39012 : nOrderType == 4 ? 40154 : 0;
  return 0;
}

// The side and type pairs are the same as in TradeMarkLabelId, so a new pair must be added to both
// or a mark will lack its text or its colour.
int TradeMarkColourSlot(char cSide, int nOrderType) {
  if (cSide == 'B') return nOrderType == 1 ? 423 : nOrderType == 4 ? 425 : 0;
  if (cSide == 'S') return nOrderType == 1 ? 424 : nOrderType == 4 ? 426 : 0;
  return 0;
}

BOOL OrderMarkShows(int nKind, int nOrdered, int nCancelled, int nMatched, int nStatus) {
  if (nKind == 4) return TRUE;
  if (nKind != 1) return FALSE;
  // An order for 10 with 4 matched and 6 cancelled has nothing left and is hidden; with 5
  // cancelled it still shows at status 1.
  return nCancelled + nMatched != nOrdered && nStatus == 1 ? TRUE : FALSE;
}

BOOL PlaceFirstMark(const RECT& area, const MarkText& t, int x, int y, BOOL bAbove, BOOL bToLeft,
                    CRect* pArrow, CRect* pBox, CRect* pText) {
  const CRect rc(area);
  // The point may lie on the area's edge, but the tests below reject a box that touches the edge
  // it grows towards. On failure the outputs are left untouched.
  if (x < rc.left || x > rc.right || y < rc.top || y > rc.bottom) return FALSE;
  const int d = t.quarter;
  const int e = std::max(t.label.cy, t.value.cy);
  const int width = t.label.cx + t.value.cx;
  CRect box;
  // The box's outer edge lines up with the arrow's: at x 100, quarter 4 and width 40 it covers 64
  // to 104 to the left, or 96 to 136 to the right.
  if (bToLeft) {
    box.left = x + d - width;
    box.right = x + d;
    if (box.left <= rc.left) return FALSE;
  } else {
    box.left = x - d;
    box.right = x - d + width;
    if (box.right >= rc.right) return FALSE;
  }
  CRect arrow(x - d, 0, x + d, 0);
  // The arrow cell lies between the point and the box. At y 100 with a height of 12, the arrow
  // above covers 88 to 100 and the box 76 to 88.
  if (bAbove) {
    arrow.top = y - e;
    arrow.bottom = y;
    box.top = y - 2 * e;
    box.bottom = y - e;
    if (box.top <= rc.top) return FALSE;
  } else {
    arrow.top = y;
    arrow.bottom = y + e;
    box.top = y + e;
    box.bottom = y + 2 * e;
    if (box.bottom >= rc.bottom) return FALSE;
  }
  *pArrow = arrow;
  *pBox = box;
  *pText = CRect(box.left + t.label.cx, box.top, box.right, box.bottom);
  return TRUE;
}

BOOL PlaceNextMark(const RECT& area, const MarkText& t, int x, int y, BOOL bAbove, CRect* pBox,
                   CRect* pText) {
  // Unlike the first mark, the boxes are written even when the result is FALSE, so the caller must
  // check it before using them. Testing two opposite corners covers the whole box, and touching
  // the edge is allowed here.
  const int e = std::max(t.label.cy, t.value.cy);
  const CRect box(x, bAbove ? y - e : y, x + t.label.cx + t.value.cx, bAbove ? y : y + e);
  *pBox = box;
  *pText = CRect(box.left + t.label.cx, box.top, box.right, box.bottom);
  const CRect rc(area);
  auto inside = [&](int px, int py) {
    return px >= rc.left && px <= rc.right && py >= rc.top && py <= rc.bottom;
  };
  return inside(box.left, box.top) && inside(box.right, box.bottom) ? TRUE : FALSE;
}

}  // namespace tickoverlay
