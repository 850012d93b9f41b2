#include "tsRuvo/TradeSrvMatchRecord.h"

int CTradeSrvMatchRecord::GetKeys(std::vector<std::string>& keys) const {
  keys.clear();
  if (Field(OrderNo).empty() || Field(OMID).empty()) return 0;
  keys.push_back(Field(AID) + "_" + Field(TT) + "_" + Field(StockID) + "_" + Field(OrderNo) + "_" +
                 Field(OMID) + "_" + Field(TDate));
  return 1;
}
