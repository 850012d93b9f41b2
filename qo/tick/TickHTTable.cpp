/*
 * Works out rows, column widths and texts for the block trade tables and the depth view, without
 * touching a window. Measuring is left to the caller, who passes in widths or a function that
 * returns them. The fit functions change the width vector they are given and most return the gap
 * to put between columns, so the caller has to place its columns with both results of the same
 * call.
 */
#include "qo/tick/TickHTTable.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numeric>

#include "feed/Fields.h"

namespace ht_table {

namespace {

// The position gives the type number: type 1 is the first row, so inserting one renumbers those
// after it. The number before each field list is its count of used entries; the rest is filled
// with 0.
constexpr HTTypeRow kHTTypes[] = {
    {53, true, false, 5, {1, 49, 101, 50, 102, 0}, "鉅額逐筆報價"},
    {39, false, false, 6, {47, 1, 49, 50, 48, 51}, "鉅額逐筆成交"},
    {43, true, true, 4, {1, 71, 48, 51, 0, 0}, "鉅額配對申報"},
    {42, false, true, 4, {47, 1, 48, 51, 0, 0}, "鉅額配對成交"},
};

constexpr int kMaxGap = 70;
constexpr int kBarGap = 10;
// Room for the two fixed gaps between bars and prices, 10 pixels each, which the painting code
// adds itself.
constexpr int kBarExtra = 20;
constexpr int kNarrowGap = 5;

// The same three slots that the depth cells use for neutral, higher and lower prices.
constexpr int kSlotMissing = 27;
constexpr int kSlotUp = 28;
constexpr int kSlotDown = 29;

std::string Fixed2(double v) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", v);
  return buf;
}

std::string Signed(long v) {
  char buf[32];
  // Only the plus has to be added, as the number format writes the minus itself; 0 gets no sign.
  std::snprintf(buf, sizeof buf, v > 0 ? "+%ld" : "%ld", v);
  return buf;
}

}  // namespace

int HTTypeCount() { return static_cast<int>(std::size(kHTTypes)); }

const HTTypeRow* HTTypeOf(int nHTType) {
  // Types count from 1; anything outside the table gives null, which IsGrowingHTType answers with
  // false.
  if (nHTType < 1 || nHTType > HTTypeCount()) return nullptr;
  return &kHTTypes[nHTType - 1];
}

bool IsGrowingHTType(int nHTType) {
  const HTTypeRow* row = HTTypeOf(nHTType);
  return row && !row->bSnapshot;
}

// Adds rows for ticks from rows.size() up to nTicks and leaves existing rows alone; a smaller
// count removes nothing. With banding the flag flips whenever the band value changes: 5, 5, 7, 7,
// 5 gives false, false, true, true, false.
void AppendRows(std::vector<HTRowEntry>& rows, int nTicks, bool bBanded,
                const std::function<int(int)>& bandValue) {
  if (nTicks <= static_cast<int>(rows.size())) return;
  rows.reserve(static_cast<size_t>(nTicks));
  if (!bBanded) {
    for (int i = static_cast<int>(rows.size()); i < nTicks; ++i) rows.push_back({i, false});
    return;
  }
  // Continues from the last existing row, so adding ticks in portions gives the same bands as
  // adding them at once. With no rows yet, tick 0 is its own reference and starts unbanded; the
  // test above guarantees that it exists.
  const int last = rows.empty() ? 0 : static_cast<int>(rows.size()) - 1;
  int reference = bandValue(last);
  bool flag = rows.empty() ? false : rows.back().bBand;
  for (int i = static_cast<int>(rows.size()); i < nTicks; ++i) {
    const int value = bandValue(i);
    if (value != reference) {
      reference = value;
      flag = !flag;
    }
    rows.push_back({i, flag});
  }
}

// Joins neighbouring equal flags into runs with inclusive ends: false, false, true becomes 0 to 1
// and 2 to 2.
std::vector<BandRun> BandRuns(const std::vector<bool>& flags) {
  std::vector<BandRun> runs;
  for (int k = 0; k < static_cast<int>(flags.size()); ++k) {
    const bool flag = flags[static_cast<size_t>(k)];
    if (!runs.empty() && runs.back().bBand == flag && runs.back().nLast == k - 1)
      runs.back().nLast = k;
    else
      runs.push_back({k, k, flag});
  }
  return runs;
}

int HTColumnGap(int nWidth, int nWidthSum, int nCount) {
  if (nCount < 2) return 0;
  // Four columns of 250 pixels in total get a gap of 50 at width 400. At width 600 it would be 116
  // and is capped at 70. Columns that do not fit get 0.
  const int gap = (nWidth - nWidthSum) / (nCount - 1);
  return gap > 0 ? std::min(gap, kMaxGap) : 0;
}

// Centres what the capped gap leaves over: 250 plus three gaps of 70 use 460 of 600, so the table
// moves 70 to the right.
int CenterShift(int nAreaWidth, int nWidthSum, int nCount, int nGap) {
  const int used = nWidthSum + std::max(nCount - 1, 0) * nGap;
  return used < nAreaWidth ? (nAreaWidth - used) / 2 : 0;
}

// With both sources the width is taken afresh and may shrink; with one it can only grow. Stored
// 50, title 30 and cell 40 give 40 with both, but stay 50 with cells alone. The result tells
// whether anything changed.
bool MergeWidths(std::vector<int>& stored, const std::vector<int>& titles, bool bTitles,
                 const std::vector<int>& cells, bool bCells) {
  bool changed = false;
  for (size_t i = 0; i < stored.size(); ++i) {
    const int t = i < titles.size() ? titles[i] : 0;
    const int c = i < cells.size() ? cells[i] : 0;
    int w = stored[i];
    if (bTitles && bCells)
      w = std::max(t, c);
    else if (bTitles)
      w = std::max(w, t);
    else if (bCells)
      w = std::max(w, c);
    if (w != stored[i]) {
      stored[i] = w;
      changed = true;
    }
  }
  return changed;
}

// Columns wider than an equal share keep their width, and the others divide what remains. With 100
// pixels for 60, 20 and 15, the share is 33, so 60 is fixed; the remaining 40 give the other two
// 20 each. Every pass fixes a column or ends the loop.
void ShareWidth(int nAvailable, std::vector<int>& widths) {
  std::vector<bool> fixed(widths.size(), false);
  int left = static_cast<int>(widths.size());
  while (left > 0) {
    const int share = nAvailable / left;
    bool anyWider = false;
    for (size_t i = 0; i < widths.size(); ++i) {
      if (fixed[i] || widths[i] <= share) continue;
      fixed[i] = true;
      nAvailable -= widths[i];
      --left;
      anyWider = true;
    }
    if (!anyWider) {
      for (size_t i = 0; i < widths.size(); ++i)
        if (!fixed[i]) widths[i] = share;
      return;
    }
  }
}

int FitBarLayout(int nWidth, std::vector<int>& widths) {
  auto sum = [&] { return std::accumulate(widths.begin(), widths.end(), 0); };
  while (sum() + 3 * kBarGap + kBarExtra >= nWidth) {
    --widths[1];
    --widths[4];
    // Bars that shrink to nothing are reported as width 0, which the caller's minimum of 20 then
    // rejects.
    if (widths[1] <= 0 || widths[4] <= 0) {
      widths[1] = widths[4] = 0;
      return kBarGap;
    }
  }
  return (nWidth - sum() - kBarExtra) / 3;
}

// Takes four widths and has three outcomes. For 50, 40, 46 and 50, a width of 195 is too small and
// they stay as they are; 210 gives 50, 47, 47 and 50 with gap 5; 260 makes all of them 50 with gap
// 20.
int FitNarrowLayout(int nWidth, std::vector<int>& widths) {
  const int sum = std::accumulate(widths.begin(), widths.end(), 0);
  if (sum + 3 * kNarrowGap >= nWidth) return kNarrowGap;
  const int widest = *std::max_element(widths.begin(), widths.end());
  if (nWidth < 3 * kNarrowGap + 4 * widest) {
    ShareWidth(nWidth - 3 * kNarrowGap, widths);
    return kNarrowGap;
  }
  std::fill(widths.begin(), widths.end(), widest);
  return (nWidth - 4 * widest) / 3;
}

int PlaceStatColumns(int nWidth, std::vector<int>& widths) {
  const int d = static_cast<int>(std::count_if(widths.begin(), widths.end(),
                                               [](int w) { return w > 0; }));
  if (widths.empty()) return 0;
  const int m = *std::max_element(widths.begin(), widths.end());
  if (d < 2) return 0;
  // Equal columns are preferred: 60, 50, 70 and 40 at width 300 all become 70 with gap 20 / 3 - 1
  // = 5. At 250 they keep their widths, with gap 9. At 200 they do not fit, the gap is 1, and the
  // drawing code clips at the right edge.
  if (nWidth >= d * m) {
    for (int& w : widths)
      if (w > 0) w = m;
    return std::max(((nWidth - d * m) / (d - 1)) - 1, 0);
  }
  int sum = 0;
  for (int i = 0; i < d; ++i) sum += widths[static_cast<size_t>(i)];
  if (sum <= nWidth) return std::max(((nWidth - sum) / (d - 1)) - 1, 0);
  return widths[0] <= nWidth ? 1 : 0;
}

StatValue StatValueOf(int nField, int32_t f40, int32_t f41, int32_t f42, int32_t f43) {
  const auto missing = [](int32_t v) { return v == FIELD_NO_VALUE; };
  // The four order figures and, for each derived figure, its two operands.
  struct Figure {
    int field;
    int32_t a, b;
    int slot;
  };
  const Figure plain[] = {{FIELD_BID_ORDERS, f40, 0, kSlotUp},
                          {FIELD_BID_ORDER_VOL, f41, 0, kSlotUp},
                          {FIELD_ASK_ORDERS, f42, 0, kSlotDown},
                          {FIELD_ASK_ORDER_VOL, f43, 0, kSlotDown}};
  for (const Figure& f : plain) {
    if (f.field != nField) continue;
    // A missing figure is shown in the neutral slot instead of its side's colour.
    if (missing(f.a)) return {"--", kSlotMissing};
    return {std::to_string(f.a), f.slot};
  }
  const Figure diffs[] = {{FIELD_ORDER_COUNT_DIFF, f40, f42, 0},
                          {FIELD_ORDER_VOL_DIFF, f41, f43, 0}};
  for (const Figure& f : diffs) {
    if (f.field != nField) continue;
    if (missing(f.a) || missing(f.b)) return {"--", kSlotMissing};
    const long diff = static_cast<long>(f.a) - static_cast<long>(f.b);
    // Slot 0 leaves the colour to the caller, so a zero difference is not coloured as up or down.
    if (diff == 0) return {"0", 0};
    return {Signed(diff), diff > 0 ? kSlotUp : kSlotDown};
  }
  const Figure ratios[] = {{FIELD_BID_AVG_ORDER, f40, f41, kSlotUp},
                           {FIELD_ASK_AVG_ORDER, f42, f43, kSlotDown}};
  for (const Figure& f : ratios) {
    if (f.field != nField) continue;
    // The zero test also protects the division below.
    if (missing(f.a) || missing(f.b) || f.b == 0) return {"--", kSlotMissing};
    const double ratio = static_cast<double>(f.a) / f.b;
    // A ratio of exactly 0 is written "0", not "0.00", and keeps its side's colour.
    return {ratio == 0 ? "0" : Fixed2(ratio), f.slot};
  }
  if (nField != FIELD_AVG_ORDER_DIFF) return {};
  if (missing(f40) || missing(f41) || missing(f42) || missing(f43) || f41 == 0 || f43 == 0)
    return {"--", kSlotMissing};
  // The difference of the two ratios as they are shown.
  const double a = std::atof(Fixed2(static_cast<double>(f40) / f41).c_str());
  // For 10 / 3 and 5 / 3 the cells show 3.33 and 1.67, so the difference is 1.66, where the
  // unrounded ratios would give 1.67.
  const double b = std::atof(Fixed2(static_cast<double>(f42) / f43).c_str());
  // Rounded once more to drop the floating-point remainder, so the test for 0 and the sign agree
  // with the text shown.
  const double diff = std::atof(Fixed2(a - b).c_str());
  if (diff == 0) return {"0", 0};
  return {(diff > 0 ? "+" : "") + Fixed2(diff), diff > 0 ? kSlotUp : kSlotDown};
}

std::string FitDepthText(const std::string& text, int nCellWidth, const std::string& sample,
                         const std::function<int(const std::string&)>& width) {
  const int extent = width(text);
  if (extent <= nCellWidth) return text;
  // The text goes back whole if the cell can hold the sample, and DrawText then cuts it. With a
  // text of 50 and a sample of 28, a cell of 30 gets the text, while a cell of 20 gets only dots,
  // so no half-cut digit is shown.
  if (nCellWidth >= std::min(extent, width(sample))) return text;  // the ellipsis shortens it
  const bool bracket = text.find('(') != std::string::npos;
  if (bracket && width("(...") <= nCellWidth) return "(...";
  return "...";
}

}  // namespace ht_table
