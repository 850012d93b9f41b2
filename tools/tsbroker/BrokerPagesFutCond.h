#pragma once
// The loopback broker's futures and options conditional orders: set with "efIOrderSet.aspx",
// listed with "efIQuery.aspx", and released into the futures and options book or cancelled
// through the I-order pages ("eIExecute.aspx", "eIOrderCancel.aspx", "eIOrderMultiCancel.aspx")
// whose market letter is "F". Kept per account in the broker's store until then, as the stock
// I-orders are.

#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace tsbroker {

class CBrokerBook;
class CBrokerForm;
class CBrokerStore;

struct CBrokerFutIOrder {
  std::string account;
  std::string ioid;  // "F0001", ...
  std::string date;  // the day it was set, YYYYMMDD
  std::string productType, commId, side, priceType, price, quantity, offset, cond;
  std::string tTime, reachFlag, comparePrice, compareQty, tQty, tSec, exch;
  std::string commId2, side2;
  int state = 0;                       // the I-order states of BrokerPagesIOrder.h
  std::string createTime, updateTime;  // "YYYYMMDD HHMMSSmmm"
  std::string orderNo;                 // the futures order it became
};

class CBrokerFutIOrders {
 public:
  explicit CBrokerFutIOrders(CBrokerStore& store) : m_store(store) {}

  // Empty when accepted; otherwise the reason.
  std::string Set(CBrokerFutIOrder order, CBrokerFutIOrder* set);
  // Places a waiting one in the futures and options book as an order of its own, in one
  // transaction.
  std::string Execute(const std::string& account, const std::string& ioid, CBrokerBook& book,
                      CBrokerFutIOrder* executed);
  std::string Cancel(const std::string& account, const std::string& ioid,
                     CBrokerFutIOrder* cancelled);
  std::vector<CBrokerFutIOrder> List(const std::string& account) const;
  bool Find(const std::string& account, const std::string& ioid, CBrokerFutIOrder* order) const;

 private:
  CBrokerStore& m_store;
};

// What the futures side of the I-order pages works on.
struct CBrokerFutCond {
  CBrokerFutIOrders& orders;
  CBrokerBook& book;
};

bool IsFutCondBrokerPage(const std::string& page);
// The answer rows of "efIOrderSet.aspx" and "efIQuery.aspx" for the accounts of a checked login.
void AnswerFutCondPage(const std::string& page, const CBrokerForm& form,
                       const std::vector<std::string>& accounts, CBrokerFutCond futures,
                       pugi::xml_node result, pugi::xml_node data);
// One conditional order's release or cancellation (code "E502" or "E503" with the reason
// when refused); the batch page calls the cancellation once per "F" record.
std::string ExecuteFutCond(CBrokerFutCond futures, const std::string& account,
                           const std::string& date, const std::string& ioid, CBrokerFutIOrder* done);
std::string CancelFutCond(CBrokerFutCond futures, const std::string& account,
                          const std::string& date, const std::string& ioid, CBrokerFutIOrder* done);
// The row of a set, release or cancellation: its IOID, its date and the mode.
void WriteFutCondActionRow(pugi::xml_node row, const CBrokerFutIOrder& order);

}  // namespace tsbroker
