#pragma once
// The option calculation tables' inputs as plain data: which rows of the series each side's table
// holds (the rows shown, or all), and the intrinsic and time values of a contract that the
// tables show as columns 114 and 151. The board hands these to its two CQuoteFieldTable.

#include <cstdint>
#include <string>
#include <vector>

#include "feed/Fields.h"

struct OptionSeries;

namespace optioncalc {

// The contracts of one side's table: their ids, their contract indexes (the tables' row keys)
// and their rows in the series.
struct CalcRows {
  std::vector<std::string> ids;
  std::vector<double> keys;
  std::vector<int> rows;
};
struct SideRows {
  CalcRows calls, puts;
};
// From the first row for visibleRows rows (bVisibleOnly) or all rows, clamped to the shorter side;
// the calls except in show type 3 (puts only), the puts except in show type 2; placeholders left
// out.
SideRows CollectCalcRows(const OptionSeries& series, int visibleRows, bool bVisibleOnly,
                         int showType);

// Whether the columns hold a field the tables compute (114, 151, 137-144, 265-273), and the
// intrinsic or time value (114, 151).
bool IsCalculatedField(int field);
bool HasCalculatedField(const std::vector<int>& fields);
bool HasInnerTimeField(const std::vector<int>& fields);

// The intrinsic value (the underlying past the strike, 0 out of the money) and the time value
// (the last price less it), each as a number scaled by 10^decimals and as text; FIELD_NO_VALUE and
// "--" without an underlying price, a strike above 0 or (time value) a last price.
struct InnerTime {
  int32_t inner = FIELD_NO_VALUE;
  int32_t time = FIELD_NO_VALUE;
  std::string innerText = "--";
  std::string timeText = "--";
};
InnerTime InnerTimeValues(bool isCall, double underlying, double strike, double last,
                          int decimals);

}  // namespace optioncalc
