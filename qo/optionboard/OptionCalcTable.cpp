/*
 * Picks the contracts that feed each side's calculation table and splits an option's price into
 * intrinsic and time value. CollectCalcRows walks both sides by shared row numbers, while
 * InnerTimeValues works on bare numbers and reports a missing input through the defaults of its
 * result.
 */
#include "qo/optionboard/OptionCalcTable.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "feed/Fields.h"
#include "qo/optionboard/OptionSeries.h"

namespace optioncalc {

namespace {

void Add(CalcRows& out, const OptionContract* c, int row) {
  // The three lists grow together, so one position describes the same contract in each.
  if (!c || c->IsPlaceholder() || !c->symbolId[0]) return;
  out.ids.emplace_back(c->symbolId);
  out.keys.push_back(c->index);
  out.rows.push_back(row);
}

bool Known(double v) { return v != optionseries::kMissing && std::isfinite(v); }

// Gives the same figure twice: 1.5 with 2 decimals becomes the text "1.50" and the number 150. The
// 2e9 limit keeps the cast inside int32_t; a larger figure keeps its text but has no number.
void Format(double v, int decimals, int32_t& value, std::string& text) {
  char buffer[48];
  std::snprintf(buffer, sizeof buffer, "%.*f", decimals, v);
  text = buffer;
  const double scaled = std::round(v * std::pow(10.0, decimals));
  value = std::fabs(scaled) < 2e9 ? static_cast<int32_t>(scaled) : FIELD_NO_VALUE;
}

}  // namespace

SideRows CollectCalcRows(const OptionSeries& series, int visibleRows, bool bVisibleOnly,
                         int showType) {
  SideRows out;
  const int shorter = static_cast<int>(std::min(series.calls.size(), series.puts.size()));
  const int first = bVisibleOnly ? std::clamp(series.firstRow, 0, shorter) : 0;
  // With firstRow 5, 10 visible rows and a shorter side of 12, rows 5 to 11 are taken.
  const int end = bVisibleOnly ? std::clamp(first + std::max(visibleRows, 0), first, shorter)
                               : shorter;
  for (int r = first; r < end; ++r) {
    if (showType != 3) Add(out.calls, series.calls[static_cast<size_t>(r)], r);
    if (showType != 2) Add(out.puts, series.puts[static_cast<size_t>(r)], r);
  }
  return out;
}

bool IsCalculatedField(int field) {
  return field == FIELD_BOARD_VALUE_A || field == FIELD_BOARD_VALUE_B ||
         (field >= FIELD_OPT_FIGURE_A && field <= FIELD_OPT_FIGURE_E) ||
         (field >= FIELD_OPT_FIGURE_F && field <= FIELD_OPT_WHOLE_B);
}

bool HasCalculatedField(const std::vector<int>& fields) {
  return std::any_of(fields.begin(), fields.end(), IsCalculatedField);
}

bool HasInnerTimeField(const std::vector<int>& fields) {
  return std::any_of(fields.begin(), fields.end(), [](int f) {
    return f == FIELD_BOARD_VALUE_A || f == FIELD_BOARD_VALUE_B;
  });
}

InnerTime InnerTimeValues(bool isCall, double underlying, double strike, double last,
                          int decimals) {
  InnerTime out;
  if (!Known(underlying) || !Known(strike) || strike <= 0 || underlying <= 0) return out;
  decimals = std::clamp(decimals, 0, 6);
  const double inner = std::max(0.0, isCall ? underlying - strike : strike - underlying);
  Format(inner, decimals, out.inner, out.innerText);
  // A call with strike 95, underlying 100 and last price 7 has 5 intrinsic and 2 time value. A
  // last price below the intrinsic value gives a negative time value.
  if (Known(last) && last > 0) Format(last - inner, decimals, out.time, out.timeText);
  return out;
}

}  // namespace optioncalc
