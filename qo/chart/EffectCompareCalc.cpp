/*
 * Turns the price bars of a main symbol and several others into percent changes on one shared date
 * axis, with a vertical scale and its labels. The free functions do the date and pixel arithmetic
 * and keep no state; the class holds the bar cache, the axis and the value range. Order matters:
 * symbols are reloaded into the cache first, then BuildDateAxis merges their dates, ComputeSeries
 * fills one value per axis key, and ComputeScale widens the range that ComputeSeries found. Dates
 * travel as yyyymmdd integers and are compared through period keys, all in local time.
 */
#include "qo/chart/EffectCompareCalc.h"

#include <algorithm>
#include <climits>
#include <cmath>
#include <cstdio>
#include <cstring>

#include "feed/Fields.h"
#include "qo/dockpane/EffectModeData.h"
#include "qo/dockpane/EffectPaneHost.h"
#include "qo/ta/TADataSeries.h"
#include "qoStock/StockKey.h"

namespace effect_calc {

namespace {

constexpr int kDaySeconds = 86400;

std::tm LocalOf(std::time_t t) {
  std::tm tm{};
  localtime_r(&t, &tm);
  return tm;
}

std::time_t Midnight(int y, int m, int d) {
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = m - 1;
  tm.tm_mday = d;
  // A negative value lets mktime work out whether summer time applies on that date.
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

bool IsLeap(int y) { return (y % 4 == 0 && y % 100 != 0) || y % 400 == 0; }

// The month must be 1 to 12, as it indexes the table directly.
int DaysIn(int y, int m) {
  static const int kDays[12] = {31, 28, 31, 30, 31, 30, 31, 31, 30, 31, 30, 31};
  return m == 2 && IsLeap(y) ? 29 : kDays[m - 1];
}

// y/m/d moved by a number of days (midnight).
std::time_t AddDays(std::time_t t, int days) {
  std::tm tm = LocalOf(t);
  // mktime normalises a day outside the month, so 31 January plus one is day 32 and becomes 1
  // February. Adding 86400 seconds instead would miss midnight across a clock change.
  tm.tm_mday += days;
  tm.tm_hour = tm.tm_min = tm.tm_sec = 0;
  tm.tm_isdst = -1;
  return std::mktime(&tm);
}

// 0 is Sunday and 6 is Saturday; the week arithmetic below relies on it.
int WeekDay0(std::time_t t) { return LocalOf(t).tm_wday; }

// Rejects 0 and 19700101 as well as impossible dates: 20230229 fails because that February has 28
// days.
bool ValidYmd(int ymd) {
  if (ymd == 0 || ymd == 19700101) return false;
  const int y = ymd / 10000, m = ymd / 100 % 100, d = ymd % 100;
  return y >= 1970 && y <= 3000 && m >= 1 && m <= 12 && d >= 1 && d <= DaysIn(y, m);
}

}  // namespace
bool IsNoCloseValue(int close) { return close == 0 || close == FIELD_NO_VALUE; }
namespace {

// Cuts the digits, it does not round them: 12.96 gives "12.9%" or "12%". Printing six decimals
// first absorbs the small errors of repeated adding, so a sum just under 0.8 still reads "0.8%".
std::string LabelText(double v, bool oneDecimal) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%f", v);
  std::string s = buf;
  const size_t dot = s.find('.');
  if (dot != std::string::npos) s = s.substr(0, oneDecimal ? std::min(dot + 2, s.size()) : dot);
  return s + "%";
}

// Converting a double outside the int range is undefined in C++, hence the clamp; infinities and
// NaN become 0.
int Truncated(double v) {
  if (!std::isfinite(v)) return 0;
  return static_cast<int>(std::clamp(v, static_cast<double>(INT_MIN), static_cast<double>(INT_MAX)));
}

}  // namespace

// Takes the mode data's frequency type, a different numbering from the codes 8 to 13 that
// PeriodCount takes.
PeriodKind PeriodOf(int nFreqType) {
  switch (nFreqType) {
    case 1:
    case 4:
      return kWeek;
    case 2:
    case 5:
      return kMonth;
    default:
      return kDay;
  }
}

int YmdOf(std::time_t t) {
  const std::tm tm = LocalOf(t);
  return (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
}

std::time_t TimeOfYmd(int ymd) { return Midnight(ymd / 10000, ymd / 100 % 100, ymd % 100); }

// Maps a date to a number shared by the dates of its period, so bars of different symbols can be
// matched and ordered as integers. Days keep yyyymmdd and months become yyyymm.
int DateKey(PeriodKind kind, int ymd) {
  switch (kind) {
    case kDay:
      return ymd;
    case kMonth:
      return ymd / 100;
    case kWeek: {
      // An invalid date keeps its year and month with week 0, which avoids calendar arithmetic on
      // it.
      if (!ValidYmd(ymd)) return ymd / 100 * 100;
      const int y = ymd / 10000, m = ymd / 100 % 100;
      std::tm tm = LocalOf(TimeOfYmd(ymd));
      const int doy = tm.tm_yday + 1;
      const int jan1 = LocalOf(Midnight(y, 1, 1)).tm_wday + 1;
      // Weeks begin on Sunday and week 1 holds 1 January. For 20240310, day 70 of a year that
      // began on a Monday (jan1 = 2), (70 + 2 - 2) / 7 + 1 is 11, so the key is 20240311. The
      // month is that of the date, so a week across two months has two keys.
      const int week = (doy + jan1 - 2) / 7 + 1;
      return y * 10000 + m * 100 + week;
    }
  }
  return 0;
}

// Types 0 to 3 go back 1, 2, 3 or 6 months, 4 goes to 1 January, 5 to 9 go back 1 to 5 years, and
// other values give today's midnight.
std::time_t RelativeStart(int nRangeType, std::time_t now) {
  const std::tm tm = LocalOf(now);
  int y = tm.tm_year + 1900, m = tm.tm_mon + 1;
  const int d = tm.tm_mday;
  static const int kMonthsBack[4] = {1, 2, 3, 6};
  if (nRangeType >= 0 && nRangeType <= 3) {
    m -= kMonthsBack[nRangeType];
    while (m < 1) {
      m += 12;
      --y;
    }
  } else if (nRangeType == 4) {
    return Midnight(y, 1, 1);
  } else if (nRangeType >= 5 && nRangeType <= 9) {
    y -= nRangeType - 4;
  } else {
    return Midnight(y, m, d);
  }
  // The day is cut to the length of the target month: one month before 31 March 2024 is 29
  // February, where mktime would otherwise roll on into March.
  return Midnight(y, m, std::min(d, DaysIn(y, m)));
}

// Counts both end periods: November 2023 to February 2024 is 12 + 1 - 10 + 1 = 4 months. An
// unknown code gives 0.
int PeriodCount(int nFreq, std::time_t start, std::time_t end) {
  switch (nFreq) {
    case 8:
    case 11:
      return static_cast<int>((end - start) / kDaySeconds) + 1;
    case 9:
    case 12: {
      // Steps back to the Saturday before the date's own week, so dates from Sunday to Saturday
      // share one anchor.
      const std::time_t s = AddDays(start, -(WeekDay0(start) + 1));
      const std::time_t e = AddDays(end, -(WeekDay0(end) + 1));
      return static_cast<int>((e - s) / kDaySeconds) / 7 + 1;
    }
    case 10:
    case 13: {
      const std::tm a = LocalOf(start), b = LocalOf(end);
      return (b.tm_year - a.tm_year) * 12 + b.tm_mon - a.tm_mon + 1;
    }
    default:
      return 0;
  }
}

bool RangeKeys(PeriodKind kind, std::time_t start, std::time_t end, int* pStart, int* pEnd) {
  if (kind != kWeek) {
    *pStart = DateKey(kind, YmdOf(start));
    *pEnd = DateKey(kind, YmdOf(end));
    return true;
  }
  // A week carries the month of its date: the end's week is named by its Saturday when that
  // falls in the next month, the start's by the Sunday that begins it.
  const std::time_t saturday = AddDays(end, 6 - WeekDay0(end));
  // For an end on Wednesday 31 January 2024, Saturday is 3 February, so the end key is 20240205
  // and not 20240105. Bars of that week dated in February would otherwise lie past the end.
  const int endYmd = YmdOf(end), satYmd = YmdOf(saturday);
  *pEnd = DateKey(kWeek, satYmd / 100 == endYmd / 100 ? endYmd : satYmd);
  *pStart = DateKey(kWeek, YmdOf(AddDays(start, -WeekDay0(start))));
  return true;
}

// Drops the bars before the range but keeps one from before it when no bar has the exact start
// date. With bars on the 5th, 8th and 9th and a start on the 7th, the 5th stays. The bars must be
// in ascending date order.
void TrimBars(PeriodKind kind, std::time_t rangeStart, std::vector<QOHistData>& bars) {
  std::time_t periodStart = rangeStart;
  if (kind == kWeek) periodStart = AddDays(rangeStart, -(WeekDay0(rangeStart) + 1));
  int p = YmdOf(periodStart);
  if (kind == kMonth) p = p / 100 * 100 + 1;
  // If no bar reaches the start date this stays at the size, and everything is erased.
  size_t first = bars.size();
  for (size_t i = 0; i < bars.size(); ++i) {
    if (bars[i].nDate == p) {
      first = i;
      break;
    }
    if (bars[i].nDate > p) {
      first = i == 0 ? 0 : i - 1;
      break;
    }
  }
  bars.erase(bars.begin(), bars.begin() + static_cast<std::ptrdiff_t>(first));
}

// Adds today's quote to the history: into the last bar when both fall in the same period,
// otherwise as a new bar. A quote after the range's end is ignored.
void MergeTodayBar(PeriodKind kind, std::time_t rangeEnd, const QOHistData& today,
                   std::vector<QOHistData>& bars) {
  if (today.nDate > YmdOf(rangeEnd)) return;
  // A quote bar that BuildQuoteBar left zeroed is dropped here.
  if (today.nClose == 0 || today.nClose == INT_MAX || today.nClose == FIELD_NO_VALUE) return;
  bool same = false;
  if (!bars.empty()) {
    const int a = today.nDate, b = bars.back().nDate;
    if (!ValidYmd(a) || !ValidYmd(b)) {
      // A date that can't be read counts as the same period, so it never adds a bar.
      same = true;
    } else if (kind == kWeek) {
      const std::time_t ta = TimeOfYmd(a), tb = TimeOfYmd(b);
      // Compares the Saturdays before both weeks, not the week keys, so one week across a month's
      // end is still one bar.
      same = YmdOf(AddDays(ta, -(WeekDay0(ta) + 1))) == YmdOf(AddDays(tb, -(WeekDay0(tb) + 1)));
    } else if (kind == kMonth) {
      same = a / 100 == b / 100;
    } else {
      same = a == b;
    }
  }
  if (same) {
    // same is true only when bars has an element, so back() is valid. The open stays that of the
    // loaded bar.
    QOHistData& last = bars.back();
    last.nDate = today.nDate;
    last.nClose = today.nClose;
    last.nHigh = std::max(last.nHigh, today.nHigh);
    last.nLow = std::min(last.nLow, today.nLow);
  } else {
    bars.push_back(today);
  }
}

// Pads the value range, picks a step that suits the height and places the labels. A result with ok
// false means there was no room or the numbers were unusable.
ScaleResult ComputeScaleFor(double top, double bottom, const CRect& area, int nDigitHeight,
                            int nSpread) {
  ScaleResult out;
  if (nDigitHeight <= 0) return out;
  const int n = std::min((area.bottom - area.top) / nDigitHeight, 12);
  if (n <= 0) return out;
  // The margin shrinks in proportion as the range grows: a range of 8 gets 4 on each side, 20 gets
  // 2, and 100 gets 3. A flat range has nothing to scale, so it takes nSpread.
  const double r = top - bottom;
  double m;
  if (r > 0 && r < 10)
    m = 0.5 * r;
  else if (r >= 10 && r < 40)
    m = 0.1 * r;
  else if (r >= 40)
    m = 0.03 * r;
  else
    m = nSpread;
  const double span = r + 2 * m;
  if (!(span > 0) || !std::isfinite(span)) return out;
  const double s = (area.bottom - 1 - area.top) / span;
  // h is half a label's height with a little air. When either side of the zero line has fewer
  // pixels than that, the margin is enlarged to fit the zero label.
  const double h = (nDigitHeight + 4) / 2;
  if (!((top + m) * s >= h && std::fabs(std::trunc(bottom - m)) * s >= h) && s > 0)
    m = std::max(h / s - top + 1, h / s + bottom + 1);
  top += m + 1;
  bottom -= m + 1;
  // The bound keeps the multiplication by 100 below well inside a long long.
  if (!std::isfinite(top) || !std::isfinite(bottom) || std::fabs(top) > 1e12 ||
      std::fabs(bottom) > 1e12)
    return out;
  // The integer division leaves whole percents, cut toward zero: 7.83 becomes 7 and -3.6 becomes
  // -3. The extra 1 added above makes up for the cut, so the margin isn't lost.
  top = static_cast<double>(static_cast<long long>(std::trunc(top * 100)) / 100);
  bottom = static_cast<double>(static_cast<long long>(std::trunc(bottom * 100)) / 100);
  const double q = (top - bottom) / n;
  if (q < 0) return out;
  // Hundredths of a percent per label row; the step is chosen from it. A range of 9 over 12 rows
  // gives 75 and a step of 0.8, and a range of 18 gives 150 and a step of 2.
  long long c = static_cast<long long>(std::trunc(q * 100));
  double step;
  bool oneDecimal = false;
  if (c <= 100) {
    step = static_cast<double>(c / 10 + 1) * 0.1;
    oneDecimal = true;
  } else if (c <= 500) {
    step = (top - bottom) > 100 || c > 400 ? 5 : static_cast<double>((c + 100) / 100);
  } else {
    // From 1000 up, c is raised to the next multiple of 500: 1230 becomes 1500, a step of 15, and
    // 1700 becomes 2000, a step of 20.
    if (c % 1000 != 0 && c >= 1000) c = c % 1000 <= 500 ? c / 1000 * 1000 + 500 : (c / 1000 + 1) * 1000;
    step = static_cast<double>(c / 100);
  }
  CRect at = area;
  at.bottom -= 1;
  // Labels run outward from 0 in both directions, so the zero line gets one. Each branch above
  // gives a positive step, which is what ends these loops.
  for (double v = 0; v >= bottom; v -= step)
    out.labels.emplace_back(ValueToY(v, at, top, bottom), LabelText(v, oneDecimal));
  for (double v = step; v <= top; v += step)
    out.labels.emplace_back(ValueToY(v, at, top, bottom), LabelText(v, oneDecimal));
  out.top = top;
  out.bottom = bottom;
  const std::string a = LabelText(top, oneDecimal), b = LabelText(bottom, oneDecimal);
  // Compares character counts, not pixels, and only for the two ends; a tie keeps the top's text.
  out.widest = b.size() > a.size() ? b : a;
  out.ok = true;
  return out;
}

// Gives the centre of the index's slot: in an area from 0 to 100 showing 10 to 14, slots are 20
// wide and index 12 lies at 50. An invalid index range gives 0.
int IndexToX(int i, const CRect& area, int first, int last) {
  if (first < 0 || last < 0 || first > last) return 0;
  const double slot = static_cast<double>(area.right - area.left) / (last - first + 1);
  return Truncated(area.left + slot * (i - first + 0.5));
}

int XToIndex(int x, const CRect& area, int first, int last) {
  if (first < 0 || last < 0 || first > last) return 0;
  const double slot = static_cast<double>(area.right - area.left) / (last - first + 1);
  // An area without width would make the division below fail.
  if (slot <= 0) return first;
  return Truncated((x - area.left) / slot + first + 0.5);
}

// Larger values lie higher. With top 7, bottom -3 and an area from 0 to 200, the value 0 falls on
// 140. Equal top and bottom would divide by zero, so they give the area's top.
int ValueToY(double v, const CRect& area, double top, double bottom) {
  if (top == bottom) return area.top;
  return Truncated(area.top + (area.bottom - area.top) * (top - v) / (top - bottom) + 0.5);
}

// Takes off the 0.5 that ValueToY added, which gives the value at the upper edge of the pixel: 140
// in that example returns 0.025.
double YToValue(int y, const CRect& area, double top, double bottom) {
  if (area.bottom == area.top) return top;
  return top - (y - area.top - 0.5) * (top - bottom) / (area.bottom - area.top);
}

}  // namespace effect_calc



namespace {

// The bar's date for period keys and look-ups: the calendar date where the bar carries one.
int EffectBarDate(const QOHistData& bar) { return bar.nCalDate > 0 ? bar.nCalDate : bar.nDate; }

}  // namespace

// A null host is accepted: the key and mode look-ups then return null and GetFrequency returns 8,
// which PeriodCount counts in days.
CEffectCompareCalc::CEffectCompareCalc(const IEffectPaneHost* pHost) : m_pHost(pHost) {}
CEffectCompareCalc::~CEffectCompareCalc() = default;

// A clock that has been set replaces the system time, and the ranges that end now follow it.
std::time_t CEffectCompareCalc::Now() const { return m_clock ? m_clock() : std::time(nullptr); }

CEffectModeData* CEffectCompareCalc::GetModeData() const {
  return m_pHost ? m_pHost->GetEffectModeData() : nullptr;
}
CStockKey* CEffectCompareCalc::GetMainKey() const {
  return m_pHost ? m_pHost->GetMainKey() : nullptr;
}
CStockKey* CEffectCompareCalc::GetOtherKey(int nSlot) const {
  if (!m_pHost || nSlot < 0 || nSlot >= effect_calc::kOthers) return nullptr;
  return m_pHost->GetOtherKey(nSlot);
}
int CEffectCompareCalc::GetFrequency(const CStockKey* pKey) const {
  return m_pHost ? m_pHost->GetFrequency(pKey) : 8;
}

std::string CEffectCompareCalc::IdOf(const CStockKey* pKey) {
  std::string id;
  if (pKey) pKey->GetID(id);
  return id;
}

// ---- Loading ----

int CEffectCompareCalc::ReloadSymbol(CStockKey* pKey, int /*nFreq*/) {
  if (!pKey) return 0;
  // Must come before LoadHistory, which merges m_pToday; otherwise the quote of the symbol loaded
  // before would end up in this one's history.
  BuildQuoteBar(pKey);
  LoadHistory(pKey);
  return 1;
}

// m_nEarliest only ever moves to an earlier date while loading, so a new range needs this reset;
// -1 means no date yet.
void CEffectCompareCalc::ResetData() {
  m_cache.clear();
  m_nEarliest = -1;
}

void CEffectCompareCalc::BuildQuoteBar(CStockKey* pKey) {
  if (!m_pToday) m_pToday = std::make_unique<QOHistData>();
  // Zeroed before the checks, so an early return leaves a close of 0, which MergeTodayBar refuses.
  std::memset(m_pToday.get(), 0, sizeof(QOHistData));
  if (!pKey || !pKey->IsQuoteValid()) return;
  const int ticks = pKey->GetTickCurrentIndex(TICK_TRADES);
  const int32_t when = pKey->GetField(FIELD_QUOTE_DATE);
  if (ticks == 0 || when == 0 || when == FIELD_NO_VALUE) return;
  QOHistData& bar = *m_pToday;
  bar.nDate = bar.nCalDate = effect_calc::YmdOf(static_cast<std::time_t>(when));
  bar.nTime = 0;
  const int32_t status = pKey->GetField(FIELD_STATUS);
  // In these two states the price is that of the last trade tick instead of the last-price field;
  // GetLastPrice also passes over the field for them.
  const int32_t price = status == 52 || status == 53
                            ? pKey->GetTickField(TICK_TRADES, ticks - 1, FIELD_LAST_PRICE)
                            : pKey->GetField(FIELD_LAST_PRICE);
  // A field still at 0 takes the price; a low of 0 would otherwise win the minimum when the bar is
  // merged.
  auto orPrice = [price](int32_t v) { return v == 0 ? price : v; };
  bar.nOpen = orPrice(pKey->GetField(FIELD_OPEN_PRICE));
  bar.nHigh = orPrice(pKey->GetField(FIELD_HIGH_PRICE));
  bar.nLow = orPrice(pKey->GetField(FIELD_LOW_PRICE));
  bar.nClose = pKey->GetSymbolType() == 17 ? pKey->GetField(FIELD_BEST_BID) : price;
}

void CEffectCompareCalc::LoadHistory(CStockKey* pKey) {
  CEffectModeData* data = GetModeData();
  if (!data || !pKey || !GetMainKey()) return;
  const int freq = GetFrequency(pKey);
  std::time_t start = 0, end = 0;
  if (!GetCompareRange(&start, &end)) return;
  const int n = effect_calc::PeriodCount(freq, start, end);
  std::vector<QOHistData> bars;
  // Asks for ten bars more than the range has periods; TrimBars removes what lies too far before
  // the start.
  const int got = pKey->GetNewHistData(freq, effect_calc::YmdOf(end), 0, std::max(n, 0) + 10, 0, bars, 1, 1);
  bars.resize(static_cast<size_t>(std::max(got, 0)));
  const effect_calc::PeriodKind kind = effect_calc::PeriodOf(data->GetFreqType());
  if (!bars.empty()) {
    effect_calc::TrimBars(kind, start, bars);
    // Keeps the earliest first bar over the symbols loaded so far, which BuildDateAxis takes as
    // its lower limit.
    if (!bars.empty() && (m_nEarliest == -1 || m_nEarliest > bars.front().nDate))
      m_nEarliest = bars.front().nDate;
  }
  // Runs after trimming, so today's bar can form a series by itself when no history is left.
  if (m_pToday) effect_calc::MergeTodayBar(kind, end, *m_pToday, bars);
  if (!bars.empty()) StoreBars(IdOf(pKey), bars);
}

// Keeps one series per symbol: an older one with the same name is removed before the new one goes
// to the end.
void CEffectCompareCalc::StoreBars(const std::string& id, const std::vector<QOHistData>& bars) {
  m_cache.erase(std::remove_if(m_cache.begin(), m_cache.end(),
                               [&](const auto& s) { return s->GetName() == id; }),
                m_cache.end());
  const int count = static_cast<int>(bars.size());
  m_cache.push_back(
      std::make_shared<CTADataSeries>(0, id, count, count, 0, 0, 0, bars.data(), count, TA_KIND_HIST));
}

// ---- Range and axis ----

bool CEffectCompareCalc::GetCompareRange(std::time_t* pStart, std::time_t* pEnd) const {
  CEffectModeData* data = GetModeData();
  if (!data) return false;
  // Mode 0 runs from a relative start to now, 1 from a fixed date to now, and 2 between two fixed
  // dates. Another mode returns false and leaves the outputs unset.
  switch (data->GetRangeMode()) {
    case 0:
      *pStart = effect_calc::RelativeStart(data->GetRangeType(), Now());
      *pEnd = Now();
      return true;
    case 1:
      *pStart = data->GetHistDate();
      *pEnd = Now();
      return true;
    case 2:
      *pStart = data->GetStartDate();
      *pEnd = data->GetEndDate();
      return true;
    default:
      return false;
  }
}

int CEffectCompareCalc::ToDateKey(int ymd) const {
  CEffectModeData* data = GetModeData();
  return data ? effect_calc::DateKey(effect_calc::PeriodOf(data->GetFreqType()), ymd) : 0;
}

bool CEffectCompareCalc::GetRangeKeys(std::time_t start, std::time_t end, int* pStart,
                                      int* pEnd) const {
  CEffectModeData* data = GetModeData();
  if (!data) return false;
  return effect_calc::RangeKeys(effect_calc::PeriodOf(data->GetFreqType()), start, end, pStart, pEnd);
}

// Collects the keys of the main and other symbols' bars into one sorted axis without duplicates.
// Returns its length, 0 without mode data, or -1 when the range can't be had.
int CEffectCompareCalc::BuildDateAxis() {
  m_axis.clear();
  m_nLastIndex = -1;
  if (!GetModeData()) return 0;
  std::time_t start = 0, end = 0;
  int startKey = 0, endKey = 0;
  if (!GetCompareRange(&start, &end) || !GetRangeKeys(start, end, &startKey, &endKey)) return -1;
  // Taken from the earliest loaded bar and not from the range's start, so the bar TrimBars kept
  // before the start has a place on the axis. While m_nEarliest is -1 this is at most 0 and shuts
  // nothing out.
  const int lower = ToDateKey(m_nEarliest);
  std::set<int> keys;
  auto walk = [&](const CStockKey* key) {
    std::shared_ptr<CTADataSeries> series = FindSeriesOf(key);
    const QOHistData* bars = series ? series->GetHist() : nullptr;
    if (!bars) return;
    for (int i = 0; i < series->GetCount(); ++i) {
      const int k = ToDateKey(EffectBarDate(bars[i]));
      if (k < lower) continue;
      // Stopping here relies on the bars being in date order.
      if (k > endKey) break;
      keys.insert(k);
    }
  };
  walk(GetMainKey());
  for (int slot = 0; slot < effect_calc::kOthers; ++slot) walk(GetOtherKey(slot));
  m_axis.assign(keys.begin(), keys.end());
  m_nLastIndex = static_cast<int>(m_axis.size()) - 1;
  return static_cast<int>(m_axis.size());
}

// ---- Series and scale ----

void CEffectCompareCalc::ComputeOne(const CTADataSeries& constSeries, std::deque<double>& out) {
  // The const is cast away because a missing close is filled in the cached bar itself, where later
  // readers see it too.
  auto& series = const_cast<CTADataSeries&>(constSeries);
  QOHistData* bars = series.GetHist();
  const int count = bars ? series.GetCount() : 0;
  if (count == 0 || m_axis.empty()) return;
  int t = 0;
  while (t < count && ToDateKey(EffectBarDate(bars[t])) < m_axis.front()) ++t;
  // When every bar lies before the axis, the walk restarts at bar 0, which matches no key, so the
  // whole series comes out as kMissing.
  if (t == count) t = 0;
  bool hasBase = false;
  double base = 0;
  for (size_t a = 0; a < m_axis.size() && t < count; ++a) {
    if (ToDateKey(EffectBarDate(bars[t])) != m_axis[a]) {
      if (t == 0) {
        out.push_back(effect_calc::kMissing);
        t = 0;  // -1, then the next key
        continue;
      }
      // Steps back to repeat the last bar; the increment at the end of the loop returns to the
      // waiting one. With keys 1, 2, 3 and bars at 1 and 3, key 2 gets the value of bar 1. Once
      // the bars run out the loop ends, so out can be shorter than the axis.
      --t;  // no bar at this key: the last close stays
    }
    QOHistData& bar = bars[t];
    if (effect_calc::IsNoCloseValue(bar.nClose) && t > 0) bar.nClose = bars[t - 1].nClose;
    if (effect_calc::IsNoCloseValue(bar.nClose)) {
      out.push_back(effect_calc::kMissing);
    } else {
      // The first usable close on the axis is the base and reads 0%: with a base of 200, a close
      // of 210 gives 5. It can't be 0, as IsNoCloseValue has ruled that out.
      if (!hasBase) {
        base = bar.nClose;
        hasBase = true;
      }
      const double v = (bar.nClose - base) / base * 100;
      out.push_back(v);
      m_dTop = std::max(m_dTop, v);
      m_dBottom = std::min(m_dBottom, v);
    }
    ++t;
  }
}

void CEffectCompareCalc::ComputeSeries() {
  if (!GetModeData()) return;
  // Starting from 0 keeps the zero line inside the range, which the main and other series then
  // widen together.
  m_dTop = m_dBottom = 0;
  m_main.clear();
  CStockKey* main = GetMainKey();
  if (!main) return;
  if (auto series = FindSeriesOf(main)) ComputeOne(*series, m_main);
  for (int slot = 0; slot < effect_calc::kOthers; ++slot) {
    m_others[slot].clear();
    if (CStockKey* key = GetOtherKey(slot))
      if (auto series = FindSeriesOf(key)) ComputeOne(*series, m_others[slot]);
  }
}

void CEffectCompareCalc::ComputeScale(CStockKey* pMain, const CRect& area, int nDigitHeight) {
  if (!GetModeData() || !pMain || !pMain->IsQuoteValid()) return;
  // The old labels go even if the scale fails below; top and bottom then keep the values from
  // ComputeSeries.
  m_yLabels.clear();
  effect_calc::ScaleResult r = effect_calc::ComputeScaleFor(m_dTop, m_dBottom, area, nDigitHeight, pMain->FindSpread(1));
  if (!r.ok) return;
  // The padded range replaces the raw one, so a second call without ComputeSeries in between would
  // pad it again.
  m_dTop = r.top;
  m_dBottom = r.bottom;
  m_yLabels = std::move(r.labels);
  m_strWidest = r.widest;
}

// ---- Look-ups ----

std::shared_ptr<CTADataSeries> CEffectCompareCalc::FindSeries(int nType, const char* pId,
                                                              int* pIndex) const {
  // The first match wins and a null pId accepts any name. pIndex is written only on a hit.
  for (size_t i = 0; i < m_cache.size(); ++i) {
    const auto& s = m_cache[i];
    if (s->GetType() != nType) continue;
    if (pId && s->GetName() != pId) continue;
    if (pIndex) *pIndex = static_cast<int>(i);
    return s;
  }
  return nullptr;
}

std::shared_ptr<CTADataSeries> CEffectCompareCalc::FindSeriesOf(const CStockKey* pKey) const {
  if (!pKey) return nullptr;
  const std::string id = IdOf(pKey);
  return FindSeries(0, id.c_str(), nullptr);
}

bool CEffectCompareCalc::HasOtherSeries() const {
  for (int slot = 0; slot < effect_calc::kOthers; ++slot) {
    auto s = FindSeriesOf(GetOtherKey(slot));
    if (s && s->GetCount() > 0) return true;
  }
  return false;
}

int CEffectCompareCalc::FindBarIndex(int nKey, const std::string& id) const {
  // ToDateKey gives 0 without mode data, which would match every bar, so such keys are refused
  // first.
  if (nKey <= 0) return -1;
  auto series = FindSeries(0, id.c_str(), nullptr);
  const QOHistData* bars = series ? series->GetHist() : nullptr;
  if (!bars) return -1;
  // The binary search needs bars in ascending key order.
  int lo = 0, hi = series->GetCount() - 1;
  while (lo <= hi) {
    const int mid = lo + (hi - lo) / 2;
    const int k = ToDateKey(EffectBarDate(bars[mid]));
    // A bar without a positive close counts as no bar.
    if (k == nKey) return bars[mid].nClose < 1 ? -1 : mid;
    if (k < nKey)
      lo = mid + 1;
    else
      hi = mid - 1;
  }
  return -1;
}

// Percent change at bar n against the first positive close from bar 0 on: closes of 0, 50 and 55
// give 10 at n = 2. It doesn't depend on the axis, and returns 0 for an index out of range or when
// no base is found.
double CEffectCompareCalc::ReturnAt(const CTADataSeries& series, int n) {
  const QOHistData* bars = series.GetHist();
  if (!bars || n < 0 || n >= series.GetCount()) return 0;
  double base = 0;
  for (int i = 0; i <= n && base <= 0; ++i)
    if (bars[i].nClose > 0) base = bars[i].nClose;
  if (base <= 0) return 0;
  return (bars[n].nClose - base) / base * 100;
}

int CEffectCompareCalc::GetLastPrice(CStockKey* pKey) const {
  if (!pKey) return 0;
  const int32_t price = pKey->GetField(FIELD_LAST_PRICE);
  const int32_t status = pKey->GetField(FIELD_STATUS);
  if (price != 0 && price != INT_MAX && price != FIELD_NO_VALUE && status != 52 && status != 53)
    return price;
  std::vector<QOHistData> bars;
  // Without a usable live price, up to two bars are requested and the last one's close is taken;
  // no bars give 0.
  const int got = pKey->GetNewHistData(8, -1, 0, 2, 0, bars, 1, 1);
  if (got <= 0 || bars.empty()) return 0;
  return bars[static_cast<size_t>(std::min<int>(got, static_cast<int>(bars.size()))) - 1].nClose;
}
