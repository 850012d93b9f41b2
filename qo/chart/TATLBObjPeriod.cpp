// The three-line-break model's period services: the data types its sub-charts register with the
// symbol key, and the box that holds a moment.

#include <ctime>
#include <string>

#include "qo/chart/KChartModeData.h"
#include "qo/chart/TATLBObj.h"
#include "qo/chart/TATLBObjDetail.h"
#include "qo/ta/KChartSetting.h"

using namespace tlb::detail;

namespace {

constexpr int kTlbChartTypeDual = 4;
constexpr int kTlbSubCount = 6;

// Indicators whose series the data service computes and so must be registered.
bool TlbHasServerSeries(int id) { return (id != 0 && id < 219) || (id >= 3500 && id <= 3513); }

// Seconds since 1970-01-01 00:00 of a local date and time; -1 when invalid.
long long TlbMoment(int32_t date, int32_t time, std::tm* pOut) {
  std::tm tm{};
  tm.tm_year = YearOf(date) - 1900;
  tm.tm_mon = MonthOf(date) - 1;
  tm.tm_mday = DayOf(date);
  tm.tm_hour = time / 10000;
  tm.tm_min = time / 100 % 100;
  tm.tm_sec = time % 100;
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);
  if (pOut) *pOut = tm;
  // The whole-day and whole-minute numbers count in UTC seconds of the local wall time.
  return t == static_cast<std::time_t>(-1) ? -1 : static_cast<long long>(t) + tm.tm_gmtoff;
}

}  // namespace

int CTATLBObj::RegisterTADataTypes(CStockKey* pKey, bool bAdd) {
  CKChartModeData* mode = GetKChartModeData();
  if (!pKey || !mode) return 0;
  const int freq = GetFreq(pKey);
  for (int i = 0; i < kTlbSubCount; ++i) {
    const CKChartSubSetting* sub = mode->GetSubSetting(mode->GetFreq(), i);
    if (!sub) return 0;
    const int id = sub->GetIndicatorId(1);
    if (!TlbHasServerSeries(id)) continue;
    const std::string name = GetSeriesKey(sub);
    if (bAdd)
      pKey->AddTADataType(GetDataTypeForIndicator(id), freq, name, nullptr);
    else
      pKey->RemoveTADataType(GetDataTypeForIndicator(id), freq, name);
  }
  return 1;
}

int CTATLBObj::FindBoxInPeriod(int nFreq, int32_t nDate, int32_t nTime, const void* pRecords,
                               int nBoxCount, int nChartType) const {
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
        if (!dayMatched && m / 86400 == t / 86400) {
          result = i;
          dayMatched = true;
        }
        break;
      case 9:
      case 12:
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
        if (m / 60 == t / 60) return i;
        break;
    }
  }
  return result;
}
