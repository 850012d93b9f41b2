/*
 * Adds the settlement fields of one fill to a row the caller has already created. No fees are
 * charged, so the net amount repeats the amount: 500 shares at 18.52 give 9260 in both.
 */
#include "BrokerPagesHKMatch.h"

#include <cstdlib>
#include <string>

#include "BrokerBook.h"
#include "BrokerPagesHKFunds.h"
#include "BrokerXml.h"

namespace tsbroker {

namespace {

constexpr int kHKSettleDays = 2;

}  // namespace

void WriteHKHistoryMatchFields(pugi::xml_node row, const CBrokerOrder& order,
                               const CBrokerMatch& match) {
  const std::string amount =
      Decimal2(std::atof(match.price.c_str()) * static_cast<double>(match.quantity));
  // The day in the fill's own time goes first; the order's trade date steps in when that time is
  // shorter than eight characters.
  const std::string tdate = match.time.size() >= 8 ? match.time.substr(0, 8) : order.tdate;
  SetAttr(row, "AID", order.account);
  SetAttr(row, "CID", order.cid);
  SetAttr(row, "StockName", order.stockId);
  SetAttr(row, "Mark", "1");
  SetAttr(row, "Fund", "0");
  SetAttr(row, "Amt", amount);
  SetAttr(row, "OtherFree", "0");
  SetAttr(row, "NetAmt", amount);
  SetAttr(row, "PayDate", HKFundsDateAfter(tdate, kHKSettleDays));
  SetAttr(row, "ActType", "1");
  SetAttr(row, "MultiCurrency", "N");
  SetAttr(row, "SettleCurrency", "HKD");
  SetAttr(row, "Market", "HK");
}

}  // namespace tsbroker
