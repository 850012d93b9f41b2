/*
 * Works out the board's sort order and scroll position without touching a window. A header click
 * goes through NextSortState, each row's field is reduced by SortValue, and SortItems orders the
 * rows by the results. ScrollTarget and WheelScrollCode do the same for scrolling: a wheel turn
 * becomes a page code, which ScrollTarget can turn into a first row.
 */
#include "qo/optionboard/OptionBoardSort.h"

#include <algorithm>
#include <cmath>

#include "feed/Fields.h"
#include "win/Messages.h"

namespace optionsort {

namespace {

// Fields whose zero means "no value yet": prices, volumes and two computed figures.
constexpr int kZeroIsMissing[] = {7, 8, 9, 48, 49, 50, 77, 142, 148};
constexpr int kSymbolTypeWithSubtypes = 15;
constexpr int kSymbolTypeWithout80 = 18;
constexpr int kWheelStep = 120;

bool Missing(double v) { return v == kMissing; }

}  // namespace

int NextSortState(bool sameColumnAndSide, int state) {
  if (!sameColumnAndSide || state == kStateNone) return kStateDescending;
  return state == kStateDescending ? kStateAscending : kStateNone;
}

void SortItems(std::vector<RowSortItem>& items, int state) {
  if (state != kStateAscending && state != kStateDescending) return;
  const bool ascending = state == kStateAscending;
  std::sort(items.begin(), items.end(), [ascending](const RowSortItem& a, const RowSortItem& b) {
    // Two missing values compare as equal, which keeps the strict ordering std::sort demands.
    if (Missing(a.value) || Missing(b.value)) return !Missing(a.value) && Missing(b.value);
    // 12.9 and 12.1 both count as 12, so neither goes before the other.
    const double x = std::trunc(a.value);
    const double y = std::trunc(b.value);
    return ascending ? x < y : x > y;
  });
}

int32_t SortValue(const SortFieldInput& in) {
  if (in.field == FIELD_BUY_RATIO) {
    // Type 15 keeps the ratio for subtype 1 alone.
    if (in.symbolType == kSymbolTypeWithSubtypes && in.subType != 1) return INT32_MIN;
    if (in.symbolType == kSymbolTypeWithout80) return INT32_MIN;
    if (in.tradeTime == INT32_MIN || in.tradeTime <= 0) return INT32_MIN;
    return in.value;
  }
  if (in.value == 0 && std::find(std::begin(kZeroIsMissing), std::end(kZeroIsMissing), in.field) !=
                           std::end(kZeroIsMissing))
    return INT32_MIN;
  return in.value;
}

int ScrollTarget(const ScrollInput& in) {
  // The last first row that still fills the view: 20 rows with 8 visible give 12, and 5 rows give
  // 0.
  const int last = std::max(in.rows - in.visible, 0);
  switch (in.code) {
    case SB_LINEUP: return std::max(in.position - 1, 0);
    case SB_LINEDOWN: return in.position + in.visible < in.rows ? in.position + 1 : in.position;
    case SB_PAGEUP: return std::max(in.position - in.visible, 0);
    case SB_PAGEDOWN: return std::min(in.position + in.visible, last);
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: return std::clamp(in.thumb, 0, last);
    default: return in.position;
  }
}

int WheelScrollCode(int delta) {
  // A delta of 240 still gives one page code, not two.
  if (delta == 0 || delta % kWheelStep != 0) return -1;
  return delta > 0 ? SB_PAGEUP : SB_PAGEDOWN;
}

}  // namespace optionsort
