// The stock quota and warning-stock answers as the trading proxy reads them: any answer text is
// read (or refused) without harm, and every item made of it is whole: its texts end within their
// fields, its quota values are whole numbers, its group code fits.
// Libraries: NXProxy2
#include <cstdlib>
#include <cstring>
#include <string>

#include "NXProxy2/TradeSrvStockQuota.h"
#include "fuzz/FuzzTarget.h"

namespace {

template <std::size_t N>
bool QuotaEnds(const char (&field)[N]) {
  return strnlen(field, N) < N;
}

template <std::size_t N>
bool QuotaWhole(const char (&field)[N]) {
  if (!QuotaEnds(field) || field[0] == '\0') return false;
  char* end = nullptr;
  std::strtol(field, &end, 10);
  return *end == '\0';
}

}  // namespace

QO_FUZZ_TARGET(stockquota) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  for (const auto& row : tsquota::ReadInfoRows(text)) {
    NXP_QUOTA_ITEM quota;
    if (tsquota::ReadQuotaRow(row, &quota)) {
      QO_FUZZ_CHECK(quota.szSymbol[0] != '\0' && QuotaEnds(quota.szSymbol) &&
                    QuotaEnds(quota.szName));
      QO_FUZZ_CHECK(QuotaWhole(quota.szValue1) && QuotaWhole(quota.szValue2) &&
                    QuotaWhole(quota.szValue3) && QuotaWhole(quota.szValue4));
      QO_FUZZ_CHECK((quota.cFlag1 == 0 || quota.cFlag1 == 1) &&
                    (quota.cFlag3 == 0 || quota.cFlag3 == 1));
    }
    NXP_CAVEATOR_ITEM warn;
    if (tsquota::ReadCaveatorRow(row, &warn))
      QO_FUZZ_CHECK(warn.szSymbol[0] != '\0' && QuotaEnds(warn.szSymbol) &&
                    QuotaEnds(warn.szName) && QuotaEnds(warn.szMessage) && QuotaEnds(warn.szGroup));
    NXP_CAVEATOR_GROUP_ITEM group;
    if (tsquota::ReadCaveatorGroupRow(row, &group))
      QO_FUZZ_CHECK(group.szGroup[0] != '\0' && QuotaEnds(group.szGroup) &&
                    QuotaEnds(group.szName));
  }
  for (int kind : {NXP_REQ_QUOTA, NXP_REQ_CAVEATOR, NXP_REQ_CAVEATOR_GROUP})
    if (ITSResult* result = RebuildStockQuotaResult(kind, text)) result->Release();
}
