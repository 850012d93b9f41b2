#pragma once
// The loopback broker's I-order pages: conditional orders kept per account until they are
// released into the stock book ("eIExecute.aspx") or cancelled. Each handler writes its page's
// rows under the answer's "Data" element; a refusal puts an "Error" element in its place.

#include <string>
#include <vector>

namespace pugi {
class xml_node;
}

namespace tsbroker {

class CBrokerBook;
class CBrokerForm;
class CBrokerStore;
struct CBrokerFutCond;

// I-order states: waiting for its trigger, released into the book, cancelled.
constexpr int kIStateWaiting = 10;
constexpr int kIStateExecuted = 50;
constexpr int kIStateCancelled = 90;

struct CBrokerIOrder {
  std::string account;
  std::string ioid;  // "I0001", ...
  std::string date;  // the day it was set, YYYYMMDD
  std::string fromDate, endDate;
  std::string tradeType, orderType;
  std::string side;  // letters as the connector sends them
  std::string stockId;
  std::string quantity;
  std::string priceType, price;
  std::string promoteBroker, payType;
  std::string tTime, comparePrice, compareQty, tQty, tSec, exch;
  int state = kIStateWaiting;
  std::string createTime, updateTime;  // "YYYYMMDD HHMMSSmmm"
  std::string orderNo;                 // the stock order it became
  std::string oid;
};

// The I-orders per account, kept in the broker's store; each operation is one transaction, as
// the book's are.
class CBrokerIOrders {
 public:
  explicit CBrokerIOrders(CBrokerStore& store) : m_store(store) {}

  // Empty when accepted; otherwise the reason.
  std::string Set(CBrokerIOrder order, CBrokerIOrder* set);
  // Places a waiting I-order in the stock book as an order of its own, in one transaction.
  std::string Execute(const std::string& account, const std::string& ioid, CBrokerBook& book,
                      CBrokerIOrder* executed);
  std::string Cancel(const std::string& account, const std::string& ioid, CBrokerIOrder* cancelled);
  std::vector<CBrokerIOrder> List(const std::string& account) const;
  bool Find(const std::string& account, const std::string& ioid, CBrokerIOrder* order) const;

 private:
  bool Save(const CBrokerIOrder& io);
  CBrokerStore& m_store;
};

// "eIOrderSet.aspx", "eIExecute.aspx", "eIOrderCancel.aspx", "eIOrderMultiCancel.aspx",
// "eIavg.aspx" and "eIQuery.aspx".
bool IsIOrderBrokerPage(const std::string& page);
// The pages that act on I-orders and so need the account password.
bool IsIOrderTradePage(const std::string& page);
// The answer of a page served here, for the accounts of a checked login (the first account is
// the one of single-account pages). A release or cancellation whose market letter is "F" goes to
// the futures and options conditional orders.
void AnswerIOrderPage(const std::string& page, const CBrokerForm& form,
                      const std::vector<std::string>& accounts, CBrokerIOrders& iorders,
                      CBrokerBook& book, CBrokerFutCond futures, pugi::xml_node result,
                      pugi::xml_node data);

}  // namespace tsbroker
