#pragma once
// Internal to the indicator families that show data series of the data service (the data-series,
// series value, trade and quote flow, derivative and option value indicators): the value cells
// of a bar, the row writing they share and their title group. Not for callers of the charts.

#include <cstdint>
#include <string>
#include <vector>

#include "qo/formula/ParamSet.h"
#include "qo/formula/TABar.h"
#include "qo/ta/TAIndicator.h"
#include "win/Module.h"

namespace ta::dataseries {

constexpr double M = TA_NO_VALUE;

// Value cell k of bar i; a cell the series does not carry reads as 0.
inline double Cell(const TABars& bars, int i, int k) {
  const double* cells = bars.Extras(static_cast<size_t>(k));
  return cells ? cells[i] : 0.0;
}

inline int32_t DateOf(const TABars& bars, int i) { return bars.Dates()[i]; }

// The rows a calculation fills: count, bounded by the bars and the rows.
inline int RowLimit(const CTAIndicator& ind, const TABars& bars, int count) {
  int n = count;
  if (n > static_cast<int>(bars.size())) n = static_cast<int>(bars.size());
  if (n > ind.GetRowCount()) n = ind.GetRowCount();
  return n < 0 ? 0 : n;
}

// Three work lines of `count` values each, filled and then written as the rows.
struct Lines {
  Lines(int count, double v0, double v1, double v2)
      : v{std::vector<double>(static_cast<size_t>(count), v0),
          std::vector<double>(static_cast<size_t>(count), v1),
          std::vector<double>(static_cast<size_t>(count), v2)} {}
  double& at(int line, int i) { return v[line][static_cast<size_t>(i)]; }
  std::vector<double> v[3];
};

// Row i below n: the bar's date, time 0, lines 0-2 from the work lines.
inline void WriteRows(CTAIndicator& ind, const TABars& bars, int n, const Lines& lines) {
  for (int i = 0; i < n; ++i) {
    TAValueRowRef row = ind.GetRow(i);
    row.date = DateOf(bars, i);
    row.time = 0;
    for (int k = 0; k < 3; ++k) row.SetValue(lines.v[k][static_cast<size_t>(i)], k);
  }
}

// The one title group: the title, no parameter text, colour slot 21, an empty fourth string.
inline int TitleGroup(const CTAIndicator& ind, const std::string& title,
                      std::vector<std::string>* pTexts) {
  if (!pTexts) return 0;
  pTexts->push_back(title);
  pTexts->push_back(std::string());
  pTexts->push_back(std::to_string(ind.GetColor(21)));
  pTexts->push_back(std::string());
  return 1;
}

inline std::string Res(UINT id) { return win::LoadStringText(id); }

inline std::string* SetText(std::string* pOut, std::string text) {
  if (pOut) *pOut = std::move(text);
  return pOut;
}

inline void SetParam(CTAParamSet& set, size_t i, int32_t value) {
  if (set.params.size() <= i) set.params.resize(i + 1, 0);
  set.params[i] = value;
}

// "(%s)%s" of a family prefix and a text.
inline std::string Prefixed(UINT prefixId, const std::string& text) {
  return "(" + Res(prefixId) + ")" + text;
}

}  // namespace ta::dataseries
