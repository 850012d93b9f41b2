/*
 * Session numbers become a table of starts and ends in seconds of the day, and the bucket helpers
 * run on that table. Its total length and the width in pixels give the bucket length; a tick's
 * time then becomes elapsed trading seconds and, divided by that length, a bucket index. The
 * functions keep no state, so the starts and ends passed in must come from the same table.
 */
#include "qo/tick/TickSeconds.h"

int TickTailMinutes(int symbolType, bool showBenchmark) {
  if (showBenchmark) return 10;
  switch (symbolType) {
    case 2:
    case 3:
    case 4:
    case 11:
    case 15:
      return 10;
    default:
      return 7;
  }
}

int BuildTickSessionTable(const int tradeTimes[4], int tailMinutes, std::vector<UINT>& starts,
                          std::vector<UINT>& ends) {
  starts.clear();
  ends.clear();
  for (int i = 0; i < 4 && IsValidTradeTime(tradeTimes[i]); ++i) {
    // 9301200 splits into 930 and 1200: the start is 9 * 3600 + 30 * 60 = 34200. With a tail of 7
    // the end is first (720 + 7) * 60 = 43620; the loop below takes the tail off again, giving
    // 43200, unless this is the last session.
    const int start = tradeTimes[i] / 10000;
    const int end = tradeTimes[i] % 10000;
    starts.push_back(static_cast<UINT>(start / 100 * 3600 + start % 100 * 60));
    ends.push_back(static_cast<UINT>((end / 100 * 60 + end % 100 + tailMinutes) * 60));
  }
  // Only the day's last session is followed by the tail.
  for (size_t i = 0; i + 1 < ends.size(); ++i) ends[i] -= static_cast<UINT>(tailMinutes * 60);
  return static_cast<int>(starts.size());
}

int FirstSessionStartSeconds(const int tradeTimes[4]) {
  for (int i = 0; i < 4; ++i) {
    if (!IsValidTradeTime(tradeTimes[i])) continue;
    const int hhmm = tradeTimes[i] / 10000;
    return (hhmm / 100 * 60 + hhmm % 100) * 60;
  }
  return 0;
}

BOOL TickSessionsChanged(const std::vector<UINT>& savedStarts, const std::vector<UINT>& savedEnds,
                         const std::vector<UINT>& starts, const std::vector<UINT>& ends) {
  if (savedStarts.size() != starts.size() || savedEnds.size() != ends.size()) return TRUE;
  for (size_t i = 0; i < starts.size(); ++i)
    if (savedStarts[i] != starts[i]) return TRUE;
  for (size_t i = 0; i < ends.size(); ++i)
    if (savedEnds[i] != ends[i]) return TRUE;
  return FALSE;
}

UINT TotalSessionSeconds(const std::vector<UINT>& starts, const std::vector<UINT>& ends) {
  UINT total = 0;
  const size_t n = std::min(starts.size(), ends.size());
  for (size_t i = 0; i < n; ++i) total += ends[i] - starts[i];
  return total;
}

int ChooseMergeSeconds(int totalSeconds, int maxRes) {
  if (totalSeconds <= 0 || maxRes <= 0) return 0;
  static constexpr int kSteps[] = {5, 10, 15, 20, 30};
  const int r = totalSeconds / maxRes;
  if (r <= 5) return 5;
  if (r == 30) return 30;
  if (r > 30) return kSecondsBarMinuteLength;
  for (size_t k = 0; k + 1 < std::size(kSteps); ++k) {
    const int lo = kSteps[k], hi = kSteps[k + 1];
    // Scaling by 5 keeps the four-fifths test in whole numbers. Between 10 and 15 the limit is 70:
    // r = 14 gives 70 and moves up to 15, r = 13 gives 65 and stays at 10.
    if (lo < r && r <= hi) return r * 5 >= lo * 5 + 4 * (hi - lo) ? hi : lo;  // 0.8 of the way
  }
  return kSecondsBarMinuteLength;
}

UINT ElapsedTradingSeconds(UINT t, const std::vector<UINT>& starts, const std::vector<UINT>& ends) {
  UINT elapsed = 0;
  const size_t n = std::min(starts.size(), ends.size());
  for (size_t j = 0; j < n; ++j) {
    // Both ends count as inside, so the close of one session and the start of the next give the
    // same elapsed time and share a bucket.
    if (starts[j] <= t && t <= ends[j]) return elapsed + (t - starts[j]);
    elapsed += ends[j] - starts[j];
  }
  return elapsed;
}

int BucketIndexOfTime(UINT t, const std::vector<UINT>& starts, const std::vector<UINT>& ends,
                      int mergeSeconds, int barCount) {
  if (mergeSeconds <= 0) return -1;
  const UINT bucket = ElapsedTradingSeconds(t, starts, ends) / static_cast<UINT>(mergeSeconds);
  // A negative barCount is raised to 0 before the cast; as unsigned it would otherwise be huge and
  // let any bucket through.
  return bucket < static_cast<UINT>(std::max(barCount, 0)) ? static_cast<int>(bucket) : -1;
}
