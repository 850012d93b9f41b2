#pragma once
// The edition baskets' rules for the orders of a basket file or a page layout, over explicit
// inputs: which orders a bar's deal type takes (futures and options orders with the
// alternative-basket mark stay out), the conversion of futures and options trading ids to the
// quote engine's product ids, and the account an order is attached to by its broker id (the
// order keeps the account it names and takes the service, the account's branch and kind).
// Reading and writing the file itself is the order basket's (qo/order/OrderBasketFile.h),
// which refuses a bad file whole.

#include <functional>
#include <string>
#include <vector>

#include "NXProxy2/TSObject.h"

class COrder;

// What the edition basket of a bar's deal type takes: the deal kinds, the kind of account the
// orders need, whether two-leg kinds need both legs known, and whether marked orders stay out.
struct RuvoLoadRule {
  std::vector<int> dealKinds;
  int nAccountKind = -1;
  bool bTwoLegs = false;
  bool bRefuseAltBasket = false;
};
// False when the bar's deal type takes no orders.
bool FindRuvoLoadRule(int nBarDealType, RuvoLoadRule& rule);

// The product id of a trading id, or empty when the quote engine has none.
using RuvoIdConverter = std::function<std::string(const std::string&)>;
// The quote engine's conversion (its trading id, then the product id of exchange 3).
std::string RuvoQuoteProductId(const std::string& id);
// Futures and options orders (kinds 1, 2, 3 and 6) take the product ids of their symbol and
// second leg where the converter gives one; an empty id or one without product stays.
void ConvertRuvoFutOptIds(COrder& order, const RuvoIdConverter& convert);

// The loaded orders the basket keeps, in the file's order, ready to be rows: status flags 16,
// the service id, the branch text and kind of the account whose id is the order's (an account
// of the rule's kind), no dealer code, two-leg orders on their second leg's side. pConvert
// null: no id conversion (the Hong Kong basket).
std::vector<COrder> FilterRuvoBasketOrders(const std::vector<COrder>& loaded, int nBarDealType,
                                           const std::string& strServiceId,
                                           const std::vector<NXP_ACCOUNT_RECORD>& accounts,
                                           const std::function<bool(const std::string&)>& isKnown,
                                           const RuvoIdConverter* pConvert);
