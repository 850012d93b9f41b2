#pragma once
// Small services of the trading model that its callers share.

#include <vector>

class CQotPricePicker2;
class CStockKey;

class CTradeUtility {
 public:
  // Fills the price picker from the key with the five lists of quote fields (bid prices, bid
  // volumes, ask prices, ask volumes, further prices); non-zero when it holds a price.
  static int FillPriceData(CQotPricePicker2* picker, const CStockKey* key,
                           const std::vector<int> lists[5]);
};
