#pragma once
// The arithmetic of the sector pane's index information windows, kept apart from the windows so
// that it can be checked case by case: the column sets of the tab types, the header sort cycle,
// the column fit, the scroll targets and the weight of a member among its base stocks.

#include <cstdint>
#include <string>
#include <vector>

#include "feed/Fields.h"

#include "win/Types.h"

namespace idxinfo {

// The computed column of a member's weight (the engine's FIELD_VOLUME_SHARE) less its ten-day
// average (FIELD_REF_SHARE x 100); the weight column itself is FIELD_VOLUME_SHARE.
inline constexpr int kFieldWeightDiff = -1034;
// The extended attribute that names a member's base stocks ("V1": "a,b,c").
inline constexpr int kExtAttrBaseStocks = 12;
inline constexpr int kSortColumns = 12;
inline constexpr double kNoSortValue = -2147483648.0;

struct ColumnSet {
  std::vector<int> fields;
  std::vector<UINT> titles;  // string ids
};

// The columns of a tab type of the index information window (0 to 3) and of the member window
// (0 and 1); empty for any other type.
const ColumnSet& IdxInfoColumns(int nTabType);
const ColumnSet& MemberColumns(int nTabType);
bool HasComputedColumn(const std::vector<int>& fields);

// A header click: another column starts descending (1); the same one goes 1 -> 2 -> 0 -> 1.
int NextSortState(int nState, bool bSameColumn);

// Widths fitted to the available width: spare room spread over the non-zero columns (the last
// one takes the rest, so the total is exact); too wide: columns dropped from the right, never
// the first two, until the rest fits, then spread the same way.
std::vector<int> FitColumnWidths(std::vector<int> widths, int nAvailable);

// Top row after a scroll code (SB_*) with P the top row, R the visible rows, n the members;
// false for a code that does not move the list.
bool ScrollTarget(UINT nCode, int nThumb, int nTop, int nVisible, int nCount, int* pTarget);
// A top row clamped so that the last page is full; never below 0.
int ClampTopRow(int nTop, int nMaxTop, int nVisible);

// What the weight of a member is computed from: its stock value and type and, per base stock,
// whether it was found with a key and its field 52; field 128 of the last base stock.
struct WeightInput {
  bool bValueRead = false;
  double dValue = 0;
  int nSymbolType = 0;
  struct Base {
    bool bFound = false;
    int32_t nVolume = FIELD_NO_VALUE;  // field 52
  };
  std::vector<Base> bases;
  int32_t nLastLot = FIELD_NO_VALUE;  // field 128 of the last base stock
};
struct ComputedText {
  std::string text = "--";
  int32_t nResult = FIELD_NO_VALUE;
};
ComputedText ComputeWeight(const WeightInput& in);
// The weight less the ten-day average (field 177's text times 100); "--" without both.
ComputedText ComputeWeightDiff(const ComputedText& weight, bool bAvgRead,
                               const std::string& avgText);

// The distinct base-stock ids of an extended attribute text ("a,b,c"), without empty ones.
std::vector<std::string> SplitBaseStocks(const std::string& text);

}  // namespace idxinfo
