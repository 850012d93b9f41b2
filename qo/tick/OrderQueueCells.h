#pragma once
// The order-queue window's rules without a window: the display cells a snapshot gives (orders
// added, changed and removed marked until they settle), their value texts, the rows of the
// grid and the scroll positions.

#include <string>
#include <vector>

class COrderQueueData;

struct OrderQueueCell {
  enum Kind { kPlain = 0, kAdded = 1, kChanged = 2, kRemovedHead = 3, kRemovedInside = 4 };
  int Value = 0;   // a negative value is shown as a fraction (-25 reads 0.25)
  int Kind = kPlain;
  int Change = 0;  // kind 2: the old volume less the new one
};

namespace orderqueue {

inline constexpr int kMaxShownCells = 50;
inline constexpr int kSettleMs = 1000;
inline constexpr int kDepthRows = 9;

// The cells of a side from a snapshot; *pTotal the announced total (0 when none).
void BuildCells(const COrderQueueData& data, std::vector<OrderQueueCell>* pCells, int* pTotal);
// Removed cells leave, the others lose their highlight.
void SettleCells(std::vector<OrderQueueCell>* pCells);
// The snapshot as the log shows one with more than one change entry; empty when it has none.
std::string DescribeForLog(const COrderQueueData& data);
// "%ld", or a negative value as a fraction with as many decimals as it has digits.
std::string ValueText(int nValue);
// Whether the slot after the 50th cell shows "...".
bool ShowsMoreMark(int nCells, int nTotal);

// Row heights from the text font's height (0 without a font): title, header and cell rows.
struct RowHeights {
  int title = 21, header = 27, row = 22;
};
RowHeights RowHeightsOf(int nFontHeight);
// The cell rows that fit in a region of that height.
int VisibleRows(const RowHeights& h, int nHeight);
// The rows a side needs: its cells in columns of nCellWidth over a region of nWidth (less the
// 16-pixel bar), plus the depth table's nine rows when it is shown.
int RowsNeeded(int nCells, int nCellWidth, int nWidth, bool bDepthShown);
// The scroll position after a scroll update of type 1..5 (1 and 5 start at the top).
struct ScrollState {
  bool known = false;  // the bar had scroll information
  int pos = 0, page = 0, max = 0;
};
int NewScrollPos(int nType, const ScrollState& old, int nRows, int nVisible);
// The position a scroll code gives (SB_*), clamped; the track position for thumb codes.
int ScrollTo(int nCode, const ScrollState& s, int nTrack, int nMin);
// The first depth level (2..) a scroll position shows.
int FirstDepthLevel(const ScrollState& s);

}  // namespace orderqueue
