/*
 * Turns packed trade times into sessions in seconds of the day, places these on calendar dates,
 * and stretches them to cover the trades of a day. ConvertSessionTimesOn looks for the point where
 * a session list passes midnight and gives what lies before it the first trade date and the rest
 * the second. AdjustSessionsToRange works on the result, comparing calendar times by local day.
 * All calendar work uses the local time zone and whole minutes, except that range ends are taken
 * over as they are.
 */
#include "qo/session/TradeSessions.h"

#include <algorithm>
#include <string>

#include "feed/Fields.h"
#include "qoStock/StockKey.h"

namespace {

constexpr int kSessionCount = 4;
constexpr int32_t kDaySeconds = 86400;

struct YMD {
  int year = 0, month = 0, day = 0;
  bool valid = false;
};

std::tm Local(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

int LocalDateNumber(std::time_t t) {
  const std::tm tm = Local(t);
  return (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
}

// A date read from a calendar time; one in 1970 (or none) counts as missing.
YMD DateOf(std::time_t t, int dayOffset = 0) {
  if (t <= 0) return {};
  std::tm tm = Local(t);
  // The day may run past the end of the month; mktime normalises it, so day 32 of January becomes
  // 1 February.
  tm.tm_mday += dayOffset;
  tm.tm_hour = 12;  // clear of any daylight-saving edge while normalising
  tm.tm_isdst = -1;
  const std::time_t moved = std::mktime(&tm);
  tm = Local(moved);
  if (tm.tm_year + 1900 == 1970) return {};
  return {tm.tm_year + 1900, tm.tm_mon + 1, tm.tm_mday, true};
}

int32_t At(const YMD& date, int32_t seconds) {
  std::tm tm{};
  tm.tm_year = date.year - 1900;
  tm.tm_mon = date.month - 1;
  tm.tm_mday = date.day;
  // Seconds within the minute are dropped: 45000 gives 12:30, and 86399 gives 23:59.
  tm.tm_hour = seconds / 3600;
  tm.tm_min = seconds % 3600 / 60;
  tm.tm_isdst = -1;
  return static_cast<int32_t>(std::mktime(&tm));
}

// Tells the two forms of a session value apart: a local year of 1970 means seconds of the day, a
// later one a calendar time.
bool InSecondsForm(int32_t value) { return Local(value).tm_year + 1900 == 1970; }

int32_t SecondsOfDay(int32_t value) {
  const std::tm tm = Local(value);
  return tm.tm_hour * 3600 + tm.tm_min * 60;
}

// The first and last session whose value (start or end) falls on the day of t, narrowed where
// the values stop rising; the whole list when none falls on that day.
std::pair<int, int> SessionsOfDay(const CSessionList& s, std::time_t t, bool ends) {
  const int n = static_cast<int>(s.size());
  auto value = [&](int i) { return ends ? s[i].second : s[i].first; };
  const int day = LocalDateNumber(t);
  int g = -1;
  int f = -1;
  for (int i = 0; i < n; ++i) {
    if (LocalDateNumber(value(i)) != day) continue;
    if (g < 0) g = i;
    f = i;
  }
  if (g < 0) {
    g = 0;
    f = n - 1;
  }
  // Cuts the range at a drop in the values. Starts of 21:00, 09:00, 13:00 and 08:00 on one day
  // first move g to 1, then the loop below moves f back to 2, which leaves 09:00 and 13:00.
  for (int i = g; i + 1 < n; ++i) {
    if (value(i) > value(i + 1)) {
      g = i + 1;
      break;
    }
  }
  for (int i = f; i > g + 1; --i) {
    if (value(i) < value(i - 1)) {
      f = i - 1;
      break;
    }
  }
  return {g, f};
}

}  // namespace

CSessionList SessionsOfTradeTimes(const int32_t (&times)[4]) {
  CSessionList out;
  for (int32_t t : times) {
    if (t <= 0) break;  // 0, negative and the empty marker end the list
    // 9001330 splits into 900 and 1330, which become 32400 and 48600 seconds.
    const int32_t start = t / 10000;
    const int32_t end = t % 10000;
    out.emplace_back(start / 100 * 3600 + start % 100 * 60, end / 100 * 3600 + end % 100 * 60);
  }
  return out;
}

void GetTradeSessions(const CStockKey* pKey, CSessionList& out) {
  if (!pKey) return;
  int32_t times[kSessionCount];
  for (int i = 0; i < kSessionCount; ++i) times[i] = pKey->GetTradeTime(i);
  out = SessionsOfTradeTimes(times);
}

SESSION_DATES PickSessionDates(const CStockKey* pKey) {
  SESSION_DATES dates;
  if (!pKey) return dates;
  const int32_t a = pKey->GetField(FIELD_SESSION_DATE_A);
  const int32_t b = pKey->GetField(FIELD_SESSION_DATE_B);
  const int32_t one = pKey->GetField(FIELD_QUOTE_DATE);
  // The two session dates count only as a pair; with one missing, the quote date serves for both.
  // If that is missing too, the zeros make ConvertSessionTimesOn use today.
  if (a > 0 && b > 0) {
    dates.dateA = a;
    dates.dateB = b;
  } else if (one > 0) {
    dates.dateA = dates.dateB = one;
  }
  // The symbol key library keeps no attribute dates (182, 183): nothing further to fall back on.
  return dates;
}

void ConvertSessionTimesOn(const CSessionList& in, CSessionList& out, BOOL bToTime,
                           SESSION_DATES dates, std::time_t now) {
  if (in.empty()) return;
  out = in;
  // The index of the first session touched by the change of day. inside tells whether midnight
  // falls within that session (21:00 to 02:30) or before it (21:00 to 23:00, then 09:00).
  int crossing = -1;
  bool inside = false;
  for (size_t i = 0; i < in.size(); ++i) {
    if (in[i].first == FIELD_NO_VALUE || in[i].second == FIELD_NO_VALUE) break;
    if (in[i].second < in[i].first) {
      crossing = static_cast<int>(i);
      inside = true;
      break;
    }
    if (i > 0 && in[i].first < in[i - 1].second) {
      crossing = static_cast<int>(i);
      break;
    }
  }
  if (!bToTime) {
    for (auto& s : out) s = {SecondsOfDay(s.first), SecondsOfDay(s.second)};
    return;
  }
  YMD a = DateOf(dates.dateA);
  YMD b = DateOf(dates.dateB);
  if (!a.valid || !b.valid) {
    a = DateOf(now);
    // Tomorrow is used only when the list passes midnight; otherwise both dates are today.
    b = DateOf(now, crossing >= 0 ? 1 : 0);
  }
  for (size_t i = 0; i < out.size(); ++i) {
    const int32_t start = out[i].first == kDaySeconds ? 0 : out[i].first;
    // An end of 86400 would roll over to 00:00 of the next day in At, so it is pulled back to
    // 23:59.
    const int32_t end = out[i].second == kDaySeconds ? kDaySeconds - 1 : out[i].second;
    if (!InSecondsForm(start) || !InSecondsForm(end)) continue;
    const int idx = static_cast<int>(i);
    // With 21:00 to 02:30 followed by 09:00 to 13:30, crossing is 0 and inside is true: the first
    // session starts on a and ends on b, the second lies wholly on b. Without a crossing
    // everything lies on b.
    const YMD& startDate = crossing >= 0 && idx < crossing ? a : inside && idx == crossing ? a : b;
    const YMD& endDate = crossing >= 0 && idx < crossing ? a : b;
    if (!startDate.valid || !endDate.valid) continue;
    out[i] = {At(startDate, start), At(endDate, end)};
  }
}

void ConvertSessionTimes(const CStockKey* pKey, const CSessionList& in, CSessionList& out,
                         BOOL bToTime) {
  if (!pKey || in.empty()) return;
  ConvertSessionTimesOn(in, out, bToTime, PickSessionDates(pKey), std::time(nullptr));
}

void AdjustSessionsToRange(const CSessionList& in, std::pair<int32_t, int32_t> range,
                           CSessionList& out) {
  out = in;
  if (out.empty() || range.first <= 0 || range.second <= 0) return;
  const int n = static_cast<int>(out.size());
  const auto [g, f] = SessionsOfDay(out, range.first, false);
  const bool startWidened = range.first < out[g].first;
  if (startWidened) out[g].first = range.first;
  // Looked up anew by session ends, since the last trade may fall on another day than the first.
  const auto [g2, f2] = SessionsOfDay(out, range.second, true);
  const bool endWidened = range.second > out[f2].second;
  if (endWidened) out[f2].second = range.second;
  if (startWidened && endWidened) return;

  int found = -1;
  if (!startWidened) {
    const int32_t x = range.first;
    for (int i = g; i <= f && i < n; ++i) {
      if (x >= out[i].first && x <= out[i].second) {
        found = i;
        break;
      }
      if (x < out[i].first) {
        found = i;
        // The first trade lies in a break, so the next session is opened earlier. With 09:00 to
        // 12:00 and 13:00 to 15:00, a first trade at 12:30 makes the second start at 12:30.
        if (i > 0 && x > out[i - 1].second) out[i].first = x;
        break;
      }
    }
  }
  if (!endWidened) {
    const int32_t x = range.second;
    const int from = startWidened ? g2 : found >= 0 ? std::max(g2, found) : 0;
    for (int i = from; i <= f2 && i < n; ++i) {
      if (x >= out[i].first && x <= out[i].second) break;
      if (x < out[i].second) {
        // The mirror case: a last trade at 12:20 in that break extends the earlier session to
        // 12:20.
        if (i > 0 && x > out[i - 1].second) out[i - 1].second = x;
        break;
      }
    }
  }
}
