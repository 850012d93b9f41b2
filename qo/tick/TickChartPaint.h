#pragma once
// The parts of the intraday chart's painting that need no window: the stroke shapes of the
// price lines, the first record from which a partial repaint redraws a series, and the price
// lines themselves over records handed in through callbacks. CTickChartWnd binds them to its
// data, axes and pens (TickChartPaint.cpp, TickChartPriceLines.cpp); tests and benchmarks drive
// them on a recording DC.

#include <functional>
#include <string>

#include "win/Gdi.h"
#include "win/Geometry.h"
#include "win/Types.h"

class CDC;
class CPen;

namespace tickpaint {

// The y rows of one record (screen y grows downwards).
struct OhlcY {
  int open = 0;
  int high = 0;
  int low = 0;
  int close = 0;
};

// Line to the open, then high to low (one pixel past it), pen left at the close.
void StrokeFullBar(CDC* pDC, int x, const OhlcY& y);
// A full bar ending in a short horizontal tail that stops one pixel inside the area's right.
void StrokeFullBarTail(CDC* pDC, int x, const OhlcY& y, int nLineWidth, int nAreaRight);
// Only the new extreme of a record (or its close) against the record before it.
void StrokeCompact(CDC* pDC, int x, const OhlcY& y, int nPrevHighY, int nPrevLowY);
void StrokeClose(CDC* pDC, int x, const OhlcY& y);

// The status text behind the chart's lines: the text's string id (0: none) and its colour slot,
// from the quote's trading state (field 5), its second state code (field 12), the delay of the
// data in minutes during trading time (-1: not delayed), whether the exchange serves end-of-day
// data only during trading time, and whether simulated quotes are named.
struct StatusMark {
  unsigned int nTextId = 0;
  int nSlot = 152;
  int nDelayMinutes = -1;  // the delay text's minutes
};
StatusMark StatusMarkOf(int nState, int nStateExtra, int nDelayMinutes, bool bEodInTrading,
                        bool bShowSimQuote);
// The mark's text from the resource library; empty for none.
std::string StatusTextOf(const StatusMark& mark);
// The font height of the status text: three times the base (logical, negative for a character
// height); when the rectangle's width per character is below three times the character height,
// that width (negated) instead.
int StatusFontHeight(int nBaseHeight, int nWidth, int nChars);

// How a series walks back from its anchor to find where a partial repaint starts.
enum class StartRule {
  kFourPoint,     // the fourth record at or left of a receding limit
  kOnePoint,      // the first record strictly left of max(area left, clip left - margin)
  kOnePointPlain  // as kOnePoint with the limit clip left - margin; anchor x against clip left
};

struct StartSearch {
  int anchorIndex = -1;  // -1: repaint from the first record
  int anchorX = 0;
  CRect clip;  // the paint's clip box
  CRect area;  // the series' area after the lead-in shrink
  int margin = 1;
  StartRule rule = StartRule::kFourPoint;
  // Unions of the current and the last painted max, min and largest-volume labels.
  CRect labelUnions[3];
};

// The first record to draw. xOfRecord gives a record's x and answers false when its time is
// not a valid second of the day.
int FindStartIndex(const StartSearch& search, const std::function<bool(int, int*)>& xOfRecord);

// One record of a price line: a minute, a seconds bucket or an odd-lot minute.
struct OhlcRecord {
  int time = 0;
  int open = 0;
  int high = 0;
  int low = 0;
  int close = 0;
};

enum class PriceLineKind { kMinute, kSeconds, kOddLot };

// The highest and lowest price of the day and where they were (time or tick index).
struct PriceExtremes {
  int* maxPrice = nullptr;
  int* maxPos = nullptr;
  int* minPrice = nullptr;
  int* minPos = nullptr;
};

struct PriceLineInput {
  PriceLineKind kind = PriceLineKind::kMinute;
  int chart = 1;      // the tick page's "Chart"
  int lineWidth = 2;  // the tick page's "LineWidth"
  int areaRight = 0;  // right edge of the price area, for the tail
  int count = 0;
  int startIndex = 0;
  int refPrice = 0;
  int refY = 0;
  // Pens by direction of the close; the same pen in all three without direction colours.
  CPen* flat = nullptr;
  CPen* up = nullptr;
  CPen* down = nullptr;
  // false: no record at that index.
  std::function<bool(int, OhlcRecord*)> read;
  std::function<int(int)> xOfTime;  // over the price area after the lead-in shrink
  std::function<int(int)> yOfPrice;
  std::function<bool(int)> validPrice;
  std::function<bool(int)> inSession;
  std::function<bool(int)> excluded;  // may be empty
  // Runs after the loop, before the last record is drawn (the clip timing log).
  std::function<void()> afterLoop;
};

// Draws a minute, seconds or odd-lot price line from the pen's current position (the end of
// the lead-in) and moves the day's extremes. Pens are selected into the DC as the direction
// changes; the caller restores its own pen afterwards.
void DrawOhlcPriceLine(CDC* pDC, const PriceLineInput& in, const PriceExtremes& ext);

struct TickLineInput {
  int firstVisibleTick = -1;
  int endIndex = 0;
  int slotWidth = 1;
  int areaLeft = 0;
  CPen* flat = nullptr;
  CPen* up = nullptr;  // null: the flat pen for every direction
  CPen* down = nullptr;
  std::function<int(int)> price;  // field 48 of a trade
  std::function<int(int)> yOfPrice;
  std::function<bool(int)> excluded;  // may be empty
};

// The by-tick price line: one slot per trade from the first visible one.
void DrawTickPriceLine(CDC* pDC, const TickLineInput& in, const PriceExtremes& ext);

// A performance-counter reading while the "LogPerformance" switch is on, else 0.
LONGLONG PaintCounter();

// Where a paint goes: the pane's buffer, clipped to the paint's clip box, when the DC reports a
// clip box and the pane has a buffer; otherwise the paint's own DC.
struct PaintBuffer {
  CRect clip;              // the paint's clip box, the client when that is empty
  CDC* dc = nullptr;       // where to draw
  CDC* buffer = nullptr;   // the buffer in use (its clip region selected), or null
  CRgn clipRgn;
};
void OpenPaintBuffer(CDC* pDC, const CRect& client,
                     const std::function<CDC*(int, int)>& bufferOf, PaintBuffer* pOut);
// Copies the buffer's clip box onto the paint's DC and lets go of the buffer's clip region.
void ClosePaintBuffer(CDC* pDC, const PaintBuffer& paint);

}  // namespace tickpaint
