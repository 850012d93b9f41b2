/*
 * Turns the orders read from a basket file into the orders a basket may show as rows.
 * FilterRuvoBasketOrders looks up the rule of the bar's deal type, then takes a copy of each
 * loaded order through the optional id conversion, the tests of kind, mark and symbols, and the
 * account match, and completes the survivors with service and account data. An order that fails a
 * test is dropped without a message, so a caller who wants to report losses must compare the two
 * list sizes. No state is kept between calls.
 */
#include "qo/trade/RuvoBasketFile.h"

#include <algorithm>
#include <cstring>

#include "qoTrade/Order.h"
#include "qoTrade/TradeTypes.h"
#include "server/MVProxy2/MVProxy.h"

namespace {

// Status flags of an order taken into a basket.
constexpr int kRfLoadedFlags = 16;
// The engine writes the ids of its symbol master: room enough for any of them.
constexpr std::size_t kRfIdBuffer = 64;

bool RuvoIsFutOptKind(int kind) {
  return kind == DEAL_FUTURE || kind == DEAL_OPTION || kind == DEAL_OPT_SPREAD ||
         kind == DEAL_FUT_SPREAD;
}

bool RuvoIsTwoLegKind(int kind) { return kind == DEAL_OPT_SPREAD || kind == DEAL_FUT_SPREAD; }

// The length is bounded because a text that fills its whole array has no terminator.
std::string RuvoFieldText(const char* field, std::size_t size) {
  return std::string(field, strnlen(field, size));
}

}  // namespace

bool FindRuvoLoadRule(int nBarDealType, RuvoLoadRule& rule) {
  struct Row {
    int barDealType;
    RuvoLoadRule rule;
  };
  static const Row kRules[] = {
      {DEAL_STOCK, {{DEAL_STOCK}, 1, false, false}},
      {DEAL_FUTURE,
       {{DEAL_FUTURE, DEAL_OPTION, DEAL_OPT_SPREAD, DEAL_FUT_SPREAD}, 2, true, true}},
      // The bar on its options product enters options; its basket takes the same orders.
      {DEAL_OPTION,
       {{DEAL_FUTURE, DEAL_OPTION, DEAL_OPT_SPREAD, DEAL_FUT_SPREAD}, 2, true, true}},
      {DEAL_HK, {{DEAL_HK}, 3, false, false}},
      {DEAL_FOREIGN, {{DEAL_FOREIGN}, 1, false, false}},
  };
  // On a deal type without a row, rule keeps what the caller had in it; only the return value
  // tells the two cases apart.
  for (const Row& row : kRules)
    if (row.barDealType == nBarDealType) {
      rule = row.rule;
      return true;
    }
  return false;
}

std::string RuvoQuoteProductId(const std::string& id) {
  char trade[kRfIdBuffer] = {};
  char product[kRfIdBuffer] = {};
  // Both buffers start zeroed, so the result is an empty text when nothing is written to them,
  // which the conversion takes as "no product".
  MVGetTradeID(id.c_str(), trade);
  MVGetVexaID(3, trade, product);
  return std::string(product, strnlen(product, sizeof product));
}

void ConvertRuvoFutOptIds(COrder& order, const RuvoIdConverter& convert) {
  // An empty std::function throws when called, so it is turned away here together with the other
  // deal kinds.
  if (!RuvoIsFutOptKind(order.m_nDealType) || !convert) return;
  for (std::string* id : {&order.m_strSymbol, &order.m_strLeg2Symbol}) {
    if (id->empty()) continue;
    const std::string product = convert(*id);
    if (!product.empty()) *id = product;
  }
}

std::vector<COrder> FilterRuvoBasketOrders(const std::vector<COrder>& loaded, int nBarDealType,
                                           const std::string& strServiceId,
                                           const std::vector<NXP_ACCOUNT_RECORD>& accounts,
                                           const std::function<bool(const std::string&)>& isKnown,
                                           const RuvoIdConverter* pConvert) {
  std::vector<COrder> kept;
  RuvoLoadRule rule;
  if (!FindRuvoLoadRule(nBarDealType, rule)) return kept;
  for (const COrder& read : loaded) {
    COrder order = read;
    // Conversion comes before the symbol tests, so isKnown is asked about the product ids and not
    // the ids in the file.
    if (pConvert) ConvertRuvoFutOptIds(order, *pConvert);
    if (std::find(rule.dealKinds.begin(), rule.dealKinds.end(), order.m_nDealType) ==
        rule.dealKinds.end())
      continue;
    if (rule.bRefuseAltBasket && (order.m_nOrderFlags & ORDER_FLAG_ALT_BASKET)) continue;
    // The second leg is tested for two-leg kinds only; one left over in a single-leg order does
    // not drop it.
    const bool twoLegs = rule.bTwoLegs && RuvoIsTwoLegKind(order.m_nDealType);
    if (!isKnown(order.m_strSymbol) || (twoLegs && !isKnown(order.m_strLeg2Symbol))) continue;
    // The order's broker id must be one of the service's accounts of the kind the basket
    // trades; the account the order names stays as the file has it.
    const NXP_ACCOUNT_RECORD* account = nullptr;
    // An order without a broker id matches no account, not even one whose own id is blank.
    if (!order.m_strAccountID.empty())
      for (const NXP_ACCOUNT_RECORD& a : accounts)
        if (a.nAccType == rule.nAccountKind &&
            RuvoFieldText(a.szAccount, sizeof a.szAccount) == order.m_strAccountID) {
          account = &a;
          break;
        }
    if (!account) continue;
    order.m_strServiceID = strServiceId;
    order.m_strAccountID2 = RuvoFieldText(account->szAccount2, sizeof account->szAccount2);
    order.m_nAccType = account->nAccType;
    order.m_strBroker1.clear();
    if (twoLegs && order.m_nLeg2Side != NX_SIDE_NONE) order.m_nSide = order.m_nLeg2Side;
    // This replaces all flags, the alternative-basket mark included, so the test of that mark has
    // to come earlier.
    order.m_nOrderFlags = kRfLoadedFlags;
    kept.push_back(std::move(order));
  }
  return kept;
}
