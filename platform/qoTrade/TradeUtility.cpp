/*
 * Passes the quote field lists to the price picker; a null picker gives 0.
 */
#include "qoTrade/TradeUtility.h"

#include "qoTrade/QotPicker.h"

int CTradeUtility::FillPriceData(CQotPricePicker2* picker, const CStockKey* key,
                                 const std::vector<int> lists[5]) {
  if (!picker) return 0;
  return picker->SetPriceData(key, lists) ? 1 : 0;
}
