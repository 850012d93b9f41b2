#pragma once
// The rules of the quote list pane's message column over plain inputs: what an alert list's id
// says of its market, which alert tick speaks for a row, and how an alert condition's values go
// into a message text.

#include <cstdint>
#include <string>
#include <vector>

#include "qo/mode/AlertCondition.h"
#include "win/Types.h"

namespace quotealert {

// What the market of an alert list id gives: its index, the id of its text, the tick lists that
// carry its messages, the market code of its alert conditions and the factor the condition
// values are scaled by before they are compared with a price.
struct AlertMarket {
  int market = -1;
  UINT textId = 0;
  std::vector<int> tickLists;
  int conditionMarket = 0;
  int priceFactor = 1;
};

// By the first of "TW", "HK", "SH" the id contains; market -1 with nothing else for none.
AlertMarket GetAlertMarket(const std::string& alertId);

// The alert list kinds: 0 or 1 for the six market alert lists; false for any other id.
bool GetAlertKind(const std::string& alertId, int* pKind);

// One tick of an alert list as the key reads it: the value of field 47 with its text, and the
// symbol the tick concerns (field 108).
struct AlertTick {
  int32_t value = INT32_MIN;
  std::string valueText;
  std::string symbol;
};

// The newest valid tick (value above 0, a text that is neither empty nor "--") decides: true,
// with its value, when it names the symbol (letter case ignored). ticks are oldest first.
bool NewestTickNames(const std::vector<AlertTick>& ticks, const std::string& symbol,
                     int32_t* pValue);

// Fills the values of the first condition of the market and kind that has any. For kind 0 the
// placeholder "%i" of the i-th value takes the value while the price is above factor times it;
// otherwise the text is emptied. 0 when the price is 0 or less (text untouched), else 1.
int FillConditionValues(std::string& text, const std::vector<AlertCondition>& conditions,
                        int nConditionMarket, int nKind, int nPriceFactor, double price);

}  // namespace quotealert
