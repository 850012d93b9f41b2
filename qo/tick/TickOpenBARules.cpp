/*
 * Works out the numbers behind the opening bid/ask chart without needing a window. Raw bytes
 * become records, today's record is merged in, and the newest records that fit the width form the
 * visible range. That range yields the value scale, from which the grid counts, steps and area
 * ranges follow, and it also places the bars and month marks. Nothing is kept between calls, so
 * after a change of records or width the caller has to derive the range first and then the scale.
 */
#include "qo/tick/TickOpenBARules.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace openba {

BOOL IsSupportedType(int symbolType) {
  switch (symbolType) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 6:
    case 9:
    case 11:
    case 16:
    case 20:
    case 23:
    case 24:
      return TRUE;
    default:
      return FALSE;
  }
}

// Covers exactly the types IsSupportedType accepts, so a new type has to be added to both
// switches.
int TickListIdOf(int symbolType) {
  switch (symbolType) {
    case 1:
    case 3:
    case 16:
    case 23:
    case 24:
      return 8;
    case 2:
    case 4:
    case 6:
    case 9:
    case 11:
    case 20:
      return 2;
    default:
      return kNoTickList;
  }
}

OpenBARecord MakeRecord(int32_t date, double bid, double ask) {
  OpenBARecord r;
  r.date = date;
  r.bid = static_cast<int32_t>(bid);
  r.ask = static_cast<int32_t>(ask);
  // The difference is taken before truncation and can disagree with the stored sides: bid 10.6 and
  // ask 9.7 are kept as 10 and 9, but diff is 0.
  r.diff = static_cast<int32_t>(bid - ask);
  return r;
}

std::vector<OpenBARecord> RecordsFromTAData(const std::vector<unsigned char>& data, int n) {
  constexpr size_t kSize = 24;
  std::vector<OpenBARecord> out;
  const size_t whole = data.size() / kSize;
  // The smaller of the announced and the complete records counts: 50 bytes with n 5 give two
  // records, and the last 2 bytes are ignored.
  const size_t count = n > 0 ? std::min(static_cast<size_t>(n), whole) : 0;
  out.reserve(count);
  for (size_t i = 0; i < count; ++i) {
    const unsigned char* rec = data.data() + i * kSize;
    int32_t date = 0;
    double bid = 0, ask = 0;
    std::memcpy(&date, rec, sizeof date);
    std::memcpy(&bid, rec + 8, sizeof bid);
    std::memcpy(&ask, rec + 16, sizeof ask);
    out.push_back(MakeRecord(date, bid, ask));
  }
  return out;
}

BOOL MergeToday(std::vector<OpenBARecord>& records, int& todayAppended, const OpenBARecord& today) {
  // The flag says the last record was appended here, so it is replaced even if the date differs.
  // Left at 1 over a freshly loaded history, it would overwrite that history's last record.
  if (todayAppended == 1 && !records.empty()) {
    OpenBARecord& last = records.back();
    const bool changed = last.date != today.date || !(last == today);
    last = today;
    return changed ? TRUE : FALSE;
  }
  if (records.empty() || records.back().date != today.date) {
    records.push_back(today);
    todayAppended = 1;
    return TRUE;
  }
  // The history already holds today.
  if (records.back() == today) return FALSE;
  records.back() = today;
  return TRUE;
}

VisibleRange VisibleRangeOf(int recordCount, int chartWidth) {
  VisibleRange v;
  v.slots = std::max(chartWidth, 0) / kSlotWidth;
  // One slot stays free, and the newest records win: 100 records and 41 slots give count 40 and
  // first 60.
  v.count = std::max(0, std::min(recordCount, v.slots - 1));
  v.first = recordCount - v.count;
  return v;
}

int BarLeft(const RECT& area, int index, const VisibleRange& v) {
  if (v.slots == 0) return area.left + 1;
  // Multiplying before dividing spreads the leftover pixels over the slots, and the wide type
  // keeps the product from overflowing.
  return static_cast<int>(static_cast<long long>(area.right - area.left) * (index - v.first) /
                          v.slots) +
         area.left + 1;
}

int NearestBar(int x, const RECT& area, const VisibleRange& v) {
  int best = -1, bestDistance = 0;
  for (int i = v.first; i < v.first + v.count; ++i) {
    const int d = std::abs(BarCentre(area, i, v) - x);
    // On equal distance the earlier bar stays; with no visible bars the result is -1.
    if (best < 0 || d < bestDistance) {
      best = i;
      bestDistance = d;
    }
  }
  return best;
}

int RoundScaleTop(int m) {
  // A largest value below 1 has no decade to round to (and would never double up to 10).
  if (m < 1) return 16;
  const double lg = std::log10(static_cast<double>(m));
  const int p = lg > 0 ? static_cast<int>(std::floor(lg)) : 0;
  long long step = 1;
  for (int k = 0; k < p; ++k) step *= 10;
  // This goes to the next multiple even from an exact one: 345 and 300 both give 400. Single
  // digits double until they reach 10, so 3 goes 4, 8, 16.
  long long top = (m + step) / step * step;
  while (top < 10) top *= 2;
  return static_cast<int>(std::min<long long>(top, 0x7fffffff));
}

BOOL Rescale(const std::vector<OpenBARecord>& records, const VisibleRange& v, Scale* s) {
  *s = Scale{};
  if (v.count <= 0) return FALSE;
  int lo = 0, hi = 0, diff = 0;
  bool any = false;
  for (int i = v.first; i < v.first + v.count && i < static_cast<int>(records.size()); ++i) {
    const OpenBARecord& r = records[static_cast<size_t>(i)];
    const int small = std::min(r.bid, r.ask), large = std::max(r.bid, r.ask);
    if (!any) {
      lo = small;
      hi = large;
      diff = r.diff;
    } else {
      lo = std::min(lo, small);
      hi = std::max(hi, large);
      const long long a = std::llabs(r.diff), b = std::llabs(diff);
      // The difference of largest size is kept, since the lower scale is symmetric: -345 gives
      // -400 to 400.
      if (a > b || (a == b && r.diff > diff)) diff = r.diff;
    }
    any = true;
  }
  if (!any) return FALSE;
  s->upperMin = lo;
  s->upperMax = RoundScaleTop(hi);
  s->lowerMax = RoundScaleTop(static_cast<int>(std::min<long long>(std::llabs(diff), 0x7fffffff)));
  s->lowerMin = -s->lowerMax;
  return TRUE;
}

namespace {

int ObaSpan(int a, int b) {
  return static_cast<int>(std::min<long long>(std::llabs(static_cast<long long>(a) - b), 0x7fffffff));
}

}  // namespace

int CalcUpperGridCount(int height, int h, const Scale& s) {
  if (h <= 0) return 0;
  int n = 0;
  for (int k = 1;; ++k) {
    // k is the spacing in text heights, widened until at most five divisions remain: height 200
    // and h 12 give 16, 8, then 5.
    n = height / (k * h);
    if (n <= 5) break;
  }
  n = std::min(n, ObaSpan(s.upperMax, s.upperMin));
  if (n == 3) n = 2;
  return n;
}

int CalcLowerGridCount(int height, int h, const Scale& s) {
  if (h <= 0) return 0;
  int n = 0;
  for (int k = 1;; ++k) {
    n = static_cast<int>(height / (k * h * 0.66));
    if (n <= 7) break;
  }
  n = std::min(n, ObaSpan(s.lowerMax, s.lowerMin));
  // An odd count keeps a line on zero with as many above as below.
  if (n == 2 || n == 4 || n == 6) --n;
  return n;
}

int LowerGridStep(int g, const Scale& s) {
  if (g < 1) return 0;
  return (s.lowerMax - s.lowerMin) / (g == 1 ? 1 : g - 1);
}

bachart::BAValueRange AreaRange(int area, const Scale& s, int lowerGridCount) {
  if (area == 0) return {s.upperMin, s.upperMax};
  if (area != 1) return {0, 0};
  const int step = LowerGridStep(lowerGridCount, s);
  if (step == 0) return {0, 0};
  // A third of a step is added beyond each end, so the outermost lines lie inside the area: -20 to
  // 20 with step 10 becomes -23 to 23.
  return {static_cast<int>(s.lowerMin - 0.33 * step), static_cast<int>(s.lowerMax + 0.33 * step)};
}

std::vector<MonthMark> MonthMarks(const std::vector<OpenBARecord>& records, const VisibleRange& v,
                                  const RECT& chart, const RECT& dateAxis,
                                  const std::function<int(const std::string&)>& textWidth) {
  std::vector<MonthMark> marks;
  bool anyLabel = false;
  CRect last;
  const int end = std::min(v.first + v.count, static_cast<int>(records.size()));
  // Starts at the second visible record because each is compared with the one before it; the first
  // never gets a mark.
  for (int i = v.first + 1; i < end; ++i) {
    const int month = records[static_cast<size_t>(i)].date / 100;
    if (month == records[static_cast<size_t>(i) - 1].date / 100) continue;
    MonthMark m;
    m.index = i;
    m.x = BarCentre(chart, i, v);
    char text[16];
    std::snprintf(text, sizeof text, "%4d/%02d", month / 100, month % 100);
    m.text = text;
    const int w = textWidth ? textWidth(m.text) : 0;
    const int left = std::max(0, m.x - w / 2);
    m.label = CRect(left, dateAxis.top, left + w, dateAxis.bottom);
    // A label that would overlap the last one shown is dropped, but its mark stays in the result
    // for the line.
    m.labelled = !anyLabel || m.label.left >= last.right;
    if (m.labelled) {
      last = m.label;
      anyLabel = true;
    }
    marks.push_back(m);
  }
  return marks;
}

}  // namespace openba
