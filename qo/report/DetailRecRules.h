#pragma once
// The rules of the order and match detail rows over explicit inputs: the quantity texts of an
// order-detail record, the status texts, the deal kind and volume unit of a record, the price
// texts.

#include <string>

// The four quantity texts of an order-detail row: 0 ordered, 1 matched, 2 reduced (for status
// 9 the status-9 quantity), 3 remaining. Each starts as the default (the text of 39118).
struct DetailQtyTexts {
  explicit DetailQtyTexts(const std::string& strDefault) {
    for (std::string& t : texts) t = strDefault;
  }
  std::string texts[4];
};

// Writes the texts a record's status gives ("%d%s": quantity / unit, then the unit text):
// status 3, 4, 31, 41 the reduced (0 for trade type 1 and a negative reduction), 5 the
// matched, 9 the status-9 quantity when positive; always the ordered, and the remaining when
// ordered - reduced is positive. The others keep their text.
void FormatDetailQuantities(int nStatus, int nOrderQty, int nQty9, int nMatchQty, int nReduceQty,
                            int nUnit, int nTradeType, const std::string& strUnit,
                            DetailQtyTexts& out);
// The string id of a status code (0 59272, 1 59270, 3 37164, 4 37167, 5 37166, 9 59271,
// 11 59277, 31 59274, 39 59278, 41 59275, 49 59279); 0 for any other.
int GetDetailStatusTextId(int nStatus);
std::string GetDetailStatusText(int nStatus);
// The deal kind of a record's trade type: the spreads of a futures and options record are
// two-leg kinds, its other types futures; a stock record's trade type 9 is foreign, else stock.
int GetDetailDealKind(int nTradeType, bool bFutOpt);
// Shares per shown unit of a stock record: 1 for deal kind 4 or trade type 1, else the model's.
int GetDetailVolUnit(int nDealKind, int nTradeType, const std::string& symbol);
// The unit text: 37274 when the model counts the trade type in shares, else empty.
std::string GetDetailUnitText(int nDealKind, int nTradeType);
// Whether a trade type has a second leg (7, 10).
bool IsDetailSpreadType(int nTradeType);
