// The three-line-break model's period services: whether two dates share a period, the time
// marks of the boxes, the data types its sub-charts register with the symbol key, and the box
// that holds a moment.

#include <algorithm>
#include <ctime>
#include <string>
#include <vector>

#include "qo/chart/KChartModeData.h"
#include "qo/chart/TATLBObj.h"
#include "qo/chart/TATLBObjDetail.h"
#include "qo/base/SymbolChecks.h"
#include "qo/ta/KChartSetting.h"
#include "qo/ta/TADate.h"
#include "qoStock/StockKey.h"
#include "qoUtil/FrequencyUtility.h"

using namespace tlb::detail;

namespace {

// Chart type for which FindBoxInPeriod compares a box's nLastCalDate, where it is positive, in
// place of nLastDate.
constexpr int kTlbChartTypeDual = 4;
constexpr int kTlbSubCount = 6;

// Indicators whose series the data service computes and so must be registered.
bool TlbHasServerSeries(int id) { return (id != 0 && id < 219) || (id >= 3500 && id <= 3513); }

// Seconds since 1970-01-01 00:00 of a local date and time; -1 when invalid.
long long TlbMoment(int32_t date, int32_t time, std::tm* pOut) {
  // Dates are packed as yyyymmdd and times as hhmmss, so a time of 93015 gives hour 9, minute 30
  // and second 15.
  std::tm tm{};
  tm.tm_year = YearOf(date) - 1900;
  tm.tm_mon = MonthOf(date) - 1;
  tm.tm_mday = DayOf(date);
  tm.tm_hour = time / 10000;
  tm.tm_min = time / 100 % 100;
  tm.tm_sec = time % 100;
  // A negative value leaves it to mktime to work out whether daylight saving applied at that
  // moment.
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);
  // Copied after mktime, which normalises the fields and fills in tm_wday; the week comparison in
  // FindBoxInPeriod reads that weekday.
  if (pOut) *pOut = tm;
  // The whole-day and whole-minute numbers count in UTC seconds of the local wall time.
  return t == static_cast<std::time_t>(-1) ? -1 : static_cast<long long>(t) + tm.tm_gmtoff;
}

// A date that stands for a day since 1970.
bool TlbIsDay(int32_t d) { return d != 0 && d != kNoDateMark && ta::IsCalendarDate(d) && d >= 19700101; }

}  // namespace

// Compares the two dates at the key's frequency. bExtend also lets two dates match when neither
// lies after m_lastHistDate.
bool CTATLBObj::IsSamePeriod(CStockKey* pKey, int32_t nDate1, int32_t nDate2, bool bExtend) const {
  // A date that is no real day counts as the same period, so a missing date does not look like a
  // period change.
  if (!TlbIsDay(nDate1) || !TlbIsDay(nDate2)) return true;
  const int freq = GetFreq(pKey);
  // For these frequencies the two dates play no part: the answer depends on the newest bar and the
  // key's current day.
  if (FU::IsQHY(freq)) return IsQHYPeriodCurrent(pKey, freq);
  // Dates the history already covers belong to its period.
  const bool covered = bExtend && nDate1 <= m_lastHistDate && nDate2 <= m_lastHistDate;
  if (FU::IsWAdjustW(freq))
    return ta::WeekStart(nDate1) == ta::WeekStart(nDate2) || covered;
  if (FU::IsMAdjustM(freq))
    // The year counts too: January of two years is no one period.
    return nDate1 / 100 == nDate2 / 100 || covered;
  if (FU::IsDAdjustD(freq)) return nDate1 == nDate2 || covered;
  // Frequencies outside the groups above have no shared period here.
  return false;
}

// Finds the newest bar date from the loaded series and from the symbol key, then compares its
// month with that of the key's current day. A null key, or a series without records, counts as
// current.
bool CTATLBObj::IsQHYPeriodCurrent(CStockKey* pKey, int nFrequency) const {
  if (!pKey) return true;
  int32_t latest = 0;
  if (TLBSeriesRef main = GetMainData()) {
    const QOHistData* bars = main->GetHist();
    if (!bars || main->GetAllocatedCount() <= 0) return true;
    // Walks back from the end because the last allocated records may hold no valid date.
    for (int i = main->GetAllocatedCount() - 1; i >= 0; --i)
      if (IsValidPositiveInt(bars[i].nDate)) {
        latest = bars[i].nDate;
        break;
      }
  }
  std::vector<QOHistData> k;
  // Asks the key for a single record as well, and the later of the two dates wins, so a loaded
  // series that lags behind does not decide alone.
  if (pKey->GetNewKData(MapFreqForSymbol(pKey, nFrequency), -1, 0, 0, 1, 0, 0, k) > 0 &&
      !k.empty()) {
    const int32_t d = k.back().nDate;
    if (IsValidPositiveInt(latest))
      latest = std::max(latest, d);
    else if (IsValidPositiveInt(d))
      latest = d;
    else
      return true;
  }
  const int32_t end = TodayOf(pKey);
  if (!IsValidPositiveInt(end)) return true;
  // Month distance across years: latest 20231229 and end 20240102 give 12 * 1 + (1 - 12) = 1,
  // which is not current. Days within the month are ignored.
  const int months = 12 * (end / 10000 - latest / 10000) + (end / 100 % 100 - latest / 100 % 100);
  return months <= 0;
}

// Counts the marks from the first visible box to the last box of the model. The counts are added
// to what pCounts already holds, so the caller has to clear them first.
int CTATLBObj::CountBoxTimeMarks(TimeMarkCounts* pCounts) const {
  if (!pCounts || m_boxes.empty()) return 0;
  int* c = pCounts->counts;
  int32_t prevDay = -1, prevHour = -1, prevHalf = -1, prevQuarter = -1, prevFive = -1,
          prevMinute = -1;
  // A change of minute onto a multiple of the step against the last one counted.
  const auto step = [](int m, int nStep, int32_t t, int32_t& prev, int& count) {
    // A box at 94500 has minute 45: it fails the 30 step but can count for the 15, 5 and 1 steps,
    // each of which keeps its own previous time.
    if (m % nStep == 0 && m != prev / 100 % 100) {
      ++count;
      prev = t;
    }
  };
  for (size_t i = static_cast<size_t>(std::max(m_firstVisibleBox, 0)); i < m_boxes.size(); ++i) {
    const TLBBox& b = m_boxes[i];
    if (b.nLastDate <= 0) continue;
    const int32_t day = b.nLastCalDate > 0 ? b.nLastCalDate : b.nLastDate;
    const int32_t t = b.nLastTime;
    // The first box of a new day stands for the day, and for the month where that changes, and
    // adds no time marks. prevDay starts at -1, so the first dated box counts as both.
    if (day != prevDay) {
      ++c[TimeMarkCounts::DAYS];
      if (prevDay / 100 % 100 != day / 100 % 100) ++c[TimeMarkCounts::MONTHS];
      prevDay = day;
      continue;
    }
    // A time of -1 means the box has no time of day to mark.
    if (t == -1) continue;
    if (t / 10000 != prevHour / 10000) {
      ++c[TimeMarkCounts::HOURS];
      prevHour = t;
    }
    const int m = t / 100 % 100;
    step(m, 30, t, prevHalf, c[TimeMarkCounts::HALF_HOURS]);
    step(m, 15, t, prevQuarter, c[TimeMarkCounts::QUARTER_HOURS]);
    step(m, 5, t, prevFive, c[TimeMarkCounts::FIVE_MINUTES]);
    step(m, 1, t, prevMinute, c[TimeMarkCounts::MINUTES]);
  }
  return 1;
}

std::string CTATLBObj::GetFrequencyText(int /*nUnused*/, int nFrequency) {
  return FU::GetKChartString(nFrequency);
}

// The pointer leads into m_rtBars, so it holds just until that vector is next changed. An index
// out of range gives null.
const QOHistData* CTATLBObj::GetRealtimeBar(int nIndex) const {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_rtBars.size())) return nullptr;
  return &m_rtBars[static_cast<size_t>(nIndex)];
}

// Both ends are inclusive and are clamped to the bars held: with 10 bars, -2 to 3 copies bars 0 to
// 3 and returns 4. pOut needs room for the clamped range.
int CTATLBObj::CopyRealtimeBarRange(QOHistData* pOut, int nFirst, int nLast) const {
  if (!pOut) return 0;
  const int first = std::max(nFirst, 0);
  const int last = std::min(nLast, static_cast<int>(m_rtBars.size()) - 1);
  if (last < first) return 0;
  std::copy(m_rtBars.begin() + first, m_rtBars.begin() + last + 1, pOut);
  return last - first + 1;
}

// Adds or removes one data type for each sub-chart slot with a server series. Removal rebuilds
// type, frequency and name from the current settings, so it has to run before those settings
// change.
int CTATLBObj::RegisterTADataTypes(CStockKey* pKey, bool bAdd) {
  CKChartModeData* mode = GetKChartModeData();
  if (!pKey || !mode) return 0;
  const int freq = GetFreq(pKey);
  for (int i = 0; i < kTlbSubCount; ++i) {
    const CKChartSubSetting* sub = mode->GetSubSetting(mode->GetFreq(), i);
    if (!sub) return 0;
    const int id = sub->GetIndicatorId(1);
    if (!TlbHasServerSeries(id)) continue;
    const std::string name = GetSeriesName(sub);
    if (bAdd)
      pKey->AddTADataType(GetDataTypeForIndicator(id), freq, name, nullptr);
    else
      pKey->RemoveTADataType(GetDataTypeForIndicator(id), freq, name);
  }
  return 1;
}

int CTATLBObj::FindBoxInPeriod(int nFreq, int32_t nDate, int32_t nTime, const void* pRecords,
                               int nBoxCount, int nChartType) const {
  // pRecords is just checked for null; the dates compared come from m_boxes.
  if (nDate < 1 || !pRecords) return -1;
  std::tm target{};
  const long long t = TlbMoment(nDate, nTime, &target);
  int result = -1;
  bool dayMatched = false;
  for (int i = 0; i < nBoxCount && i < GetBoxCount(); ++i) {
    const TLBBox& b = m_boxes[static_cast<size_t>(i)];
    const int32_t d =
        nChartType == kTlbChartTypeDual && b.nLastCalDate > 0 ? b.nLastCalDate : b.nLastDate;
    if (d <= 0) continue;
    std::tm tm{};
    const long long m = TlbMoment(d, b.nLastTime, &tm);
    switch (nFreq) {
      case 8:
      case 11:
        // Whole days since 1970 are compared, and the first box of the day is kept. Weeks and
        // months below keep the last match instead.
        if (!dayMatched && m / 86400 == t / 86400) {
          result = i;
          dayMatched = true;
        }
        break;
      case 9:
      case 12:
        // The day number less the weekday is the day number of that week's Sunday. Wednesday
        // 2024-03-06 is day 19788 and 19788 - 3 = 19785; Friday is 19790 - 5 = 19785, so both fall
        // in one week.
        if (m - (tm.tm_wday + 1) * 86400LL == t - (target.tm_wday + 1) * 86400LL ||
            (m / 86400 - tm.tm_wday == t / 86400 - target.tm_wday))
          result = i;
        break;
      case 10:
      case 13:
      case 14:
      case 15:
      case 16:
        if (tm.tm_mon == target.tm_mon && tm.tm_year == target.tm_year) result = i;
        break;
      default:
        // Other frequencies match on the whole minute, so 93000 and 93059 are equal, and the
        // search ends at the first hit.
        if (m / 60 == t / 60) return i;
        break;
    }
  }
  return result;
}
