#pragma once
// The arithmetic of the HT tick tables and the HTS depth view, without a window: the table of
// the HT types (which list, which columns, banding), the band flags of appended rows, the column
// gap, merging two width measurements, the sharing of a width over columns, the depth grid's
// bar layout fitting, the statistics block's gap and the statistics value texts and colours.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace ht_table {

inline constexpr int kMaxHTColumns = 6;

// One HT type (setting "HTType" 1 to 4).
struct HTTypeRow {
  int nKind;         // tick list kind
  bool bSnapshot;    // reloaded whole (UpdateNotsequenceTick), else grows (UpdateTick)
  bool bBanded;      // rows grouped in alternating bands by tick field 417
  int nColumns;
  int aFields[kMaxHTColumns];
  const char* pszName;  // as the tick settings offer the type
};

// The HT types there are (1 to this).
int HTTypeCount();
// Null for HT type 0 and any other value outside 1 to 4.
const HTTypeRow* HTTypeOf(int nHTType);
// Whether rows of the type grow with time (types 2 and 4): the newest-at-top setting applies.
bool IsGrowingHTType(int nHTType);

// One row of an HT table: the tick's index in its list and its band flag.
struct HTRowEntry {
  int nTickIndex = 0;
  bool bBand = false;
};

// Appends rows for ticks rows.size() .. nTicks - 1. With banding the flag flips whenever the
// band value (tick field 417 of a tick, by index) differs from that of the row before; the
// reference starts at the last existing row (row 0 when there is none).
void AppendRows(std::vector<HTRowEntry>& rows, int nTicks, bool bBanded,
                const std::function<int(int)>& bandValue);

// Runs of consecutive rows with the same band flag among the drawn rows, as (first k, last k,
// flag) in drawing position order; flags[k] is the flag of the k-th drawn row.
struct BandRun {
  int nFirst;
  int nLast;
  bool bBand;
};
std::vector<BandRun> BandRuns(const std::vector<bool>& flags);

// (width - sum) / (count - 1), at most 70, 0 when not positive or fewer than two columns.
int HTColumnGap(int nWidth, int nWidthSum, int nCount);
// The shift of a column block narrower than the area: half the slack, 0 when none.
int CenterShift(int nAreaWidth, int nWidthSum, int nCount, int nGap);

// Merges the title and the cell measurement into stored (see the tick tables' width rule): both
// changed, every width the larger of the two; one changed, a stored width grows to it. TRUE
// when a stored width changed.
bool MergeWidths(std::vector<int>& stored, const std::vector<int>& titles, bool bTitles,
                 const std::vector<int>& cells, bool bCells);

// Shares the available width over the columns: columns wider than the share keep their width,
// the rest share what is left, again until none is wider; the result replaces widths.
void ShareWidth(int nAvailable, std::vector<int>& widths);

// The bar layout's fitting over width W (six columns: the bars are 1 and 4). The bars shrink
// one pixel at a time while the sum + 3 x 10 + 20 is not below W; both become 0 when one
// reaches 0. The gap afterwards: (W - sum - 20) / 3 when they fit, else 10.
int FitBarLayout(int nWidth, std::vector<int>& widths);

// The narrow layout over width W with gap 5: the gap afterwards and the widths (four columns).
int FitNarrowLayout(int nWidth, std::vector<int>& widths);

// The statistics block's placement over width W: widths are the four columns' own widths; the
// result is the gap, and widths may all become the widest.
int PlaceStatColumns(int nWidth, std::vector<int>& widths);

// A statistics value: text and colour slot (0: the block's own colour, 21).
struct StatValue {
  std::string text;
  int nSlot = 0;
};
// Fields 40, 41, 42, 43 and the derived 115, 116, 117, 118, 120 from the newest tick's 40..43
// (FIELD_NO_VALUE when missing); any other field gives an empty text.
StatValue StatValueOf(int nField, int32_t f40, int32_t f41, int32_t f42, int32_t f43);

// The depth view's ellipsis rule: a text wider than its cell (measured by width()) becomes
// "(..." or "..." when the cell is narrower than the smaller of text and sample.
std::string FitDepthText(const std::string& text, int nCellWidth, const std::string& sample,
                         const std::function<int(const std::string&)>& width);

}  // namespace ht_table
