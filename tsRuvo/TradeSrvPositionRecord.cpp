#include "tsRuvo/TradeSrvPositionRecord.h"

#include <cstdlib>

#include "tsRuvo/TradeSrvConvert.h"

int CTradeSrvPositionRecord::GetKeys(std::vector<std::string>& keys) const {
  keys.clear();
  if (Field(StockID).empty()) return 0;
  keys.push_back("_" + Field(StockID));
  return 1;
}

void SplitLotQuantities(CTradeSrvRequest* request, CTradeSrvPositionRecord* record) {
  if (!request || !record) return;
  using R = CTradeSrvPositionRecord;
  int found = 0;
  const long long lot = GetLotSize(record->Field(R::StockID).c_str(), &found);
  // A negative unit from the provider is no unit: the odd rest could never be raised into range.
  if (!found || lot <= 0) return;
  // Quantities are held far inside the 64-bit range so that the sums of a broken answer's values
  // cannot overflow.
  auto value = [record](int field) {
    constexpr long long kLimit = 1LL << 60;
    const long long n = std::strtoll(record->Field(field).c_str(), nullptr, 10);
    return n > kLimit ? kLimit : (n < -kLimit ? -kLimit : n);
  };
  // The current quantity over both groups, from the values before they are split.
  const long long total = value(R::Group0 + R::First) + value(R::Group3 + R::First) +
                          value(R::Group0 + R::Fourth) + value(R::Group3 + R::Fourth) -
                          value(R::Group0 + R::Fifth) - value(R::Group3 + R::Fifth);
  for (int offset : {R::Second, R::Fourth, R::Third, R::Fifth}) {
    const long long sum = value(R::Group0 + offset) + value(R::Group3 + offset);
    record->Field(R::Group0 + offset) = std::to_string(lot * (sum / lot));
    record->Field(R::Group3 + offset) = std::to_string(sum % lot);
  }
  long long whole = lot * (total / lot);
  long long rest = total % lot;
  if (rest < 0) {
    rest += lot;
    whole -= lot;
  }
  record->Field(R::Group0 + R::Current) = std::to_string(whole);
  record->Field(R::Group3 + R::Current) = std::to_string(rest);
}
