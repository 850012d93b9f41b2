#pragma once
// The rules of the intraday chart's benchmarks, overlays and trade marks that need no window:
// a benchmark's price on the chart's scale and its colour, the merge of sessions, the odd-lot
// periods and the indicator's stretch of the time axis, where a high/low label, a price tag, a
// CDP mark and the boxes of the trade marks go, and the texts and colours of a trade mark.
// CTickChartWnd feeds them its state (TickChartBench.cpp, TickChartOverlays.cpp,
// TickChartMarks.cpp).

#include <ctime>
#include <string>
#include <utility>
#include <vector>

#include "win/Geometry.h"
#include "win/Types.h"

namespace tickoverlay {

// ---- Benchmarks ----

// A benchmark price on the chart's scale by the benchmark list in use: list 0 moves in
// proportion (its reference on the chart's reference), list 1 keeps the unit with the decimals
// aligned; any other list gives 0. A benchmark reference of 0 under list 0 gives 0.
double BenchPriceToMain(int nBenchIndex, double dPrice, int nBenchRef, int nMainRef,
                        int nMainDecimals, int nBenchDecimals);
// Colour slot of benchmark number i: 79 + i, numbers 9 and above 88.
int BenchColourSlot(int nNumber);

// (start, end) pairs; seconds of the day or calendar times.
using SessionPairs = std::vector<std::pair<long long, long long>>;
// One period widens the sessions of its calendar day: the day's first session starts no later
// than the period, its last ends no earlier. localDay gives a time's calendar day.
void WidenSessions(SessionPairs& sessions, std::pair<long long, long long> period);
// Writes the widened sessions back over the chart's (seconds of the day): a session whose
// widened start lies before its widened end takes both; otherwise one whose widened start lies
// before its end only lowers its start.
void ApplyWidenedSessions(const SessionPairs& widened, std::vector<UINT>& starts,
                          std::vector<UINT>& ends);
// A trade time HHMMhhmm as seconds of the day with the tail minutes on its end; FALSE for none.
BOOL PeriodOfTradeTime(int nTime, int nTailMinutes, UINT* pStart, UINT* pEnd);
// The odd-lot periods appended after the sessions that end before them (sessions appended in
// the walk are walked too). Periods come in index order.
void AddOddLotPeriods(std::vector<UINT>& starts, std::vector<UINT>& ends,
                      const std::vector<std::pair<UINT, UINT>>& periods);
// Stretches the sessions over the first and last point time: the session at or after first
// whose predecessor ends at or before it starts at first; the session at or before last whose
// successor starts at or after it ends at last.
void ClampSessions(std::vector<UINT>& starts, std::vector<UINT>& ends, int nFirst, int nLast);

// ---- Overlay placement ----

// The box of the day's high (above the point) or low (below it) label of size cx by cy at
// (x, y); *pMirrored when it passed the area's right edge and went to the left of x.
CRect MaxMinBox(int x, int y, int cx, int cy, BOOL bIsMax, int nAreaRight, BOOL* pMirrored);
// The label and price boxes of a price tag at the right end of a line at y: on the line when
// the area's top leaves room above it, else hanging below it.
void PriceTagBoxes(const RECT& area, int y, CSize label, CSize price, CRect* pLabel, CRect* pPrice);
// The "*" mark of a CDP level at y in the strip (w by h the star's size).
CRect CdpMarkBox(const RECT& strip, int y, int w, int h);
// An alert's price text as a scaled price (rounded half away from zero).
int AlertPriceOf(const std::string& text, int nDecimals);

// ---- Trade marks ----

// The key of a trade record's mark: kind 0 "%ld_%ld", kind 1 "%ld%ld" of its minute (seconds
// of the day) and its price.
std::string TradeMarkKey(int nKind, long nMinute, long nPrice);
// Seconds of the day of a local time's minute.
int MinuteOfDay(std::time_t t);
// The label's string id of a record's side and order type; 0 when it has none.
UINT TradeMarkLabelId(char cSide, int nOrderType);
// The colour slot of a record's side and order type; 0 when it has none (the default stays).
int TradeMarkColourSlot(char cSide, int nOrderType);
// Whether an order record still shows: a deal (4) always, an order (1) while its cancelled and
// matched quantities leave some of it and its status is 1.
BOOL OrderMarkShows(int nKind, int nOrdered, int nCancelled, int nMatched, int nStatus);

// What the first mark's boxes are measured from.
struct MarkText {
  CSize label;      // the label in the text font
  CSize value;      // the value text in the digit font
  int quarter = 0;  // a quarter of the width of "國" in the text font
};
// The boxes of the first mark at (x, y): the arrow cell, the box and its text part. FALSE when
// the point lies outside the area or the box leaves it.
BOOL PlaceFirstMark(const RECT& area, const MarkText& t, int x, int y, BOOL bAbove, BOOL bToLeft,
                    CRect* pArrow, CRect* pBox, CRect* pText);
// A further mark stacked on the previous box at (x, y) (its left edge, its top above or its
// bottom below). FALSE when a corner of the box leaves the area.
BOOL PlaceNextMark(const RECT& area, const MarkText& t, int x, int y, BOOL bAbove, CRect* pBox,
                   CRect* pText);

}  // namespace tickoverlay
