#include "server/exe/rivur/TradeSrvPositionRecord.h"

#include <cstdlib>

#include "server/exe/rivur/TradeSrvConvert.h"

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
  auto value = [record](int field) { return std::strtoll(record->Field(field).c_str(), nullptr, 10); };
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
