#pragma once
// The broker's order book, in memory, one list of orders per account. Orders get a number when
// they are accepted; modify, cancel and match act on that number. All operations lock the book,
// so the server's threads and a test may use it at once.

#include <map>
#include <mutex>
#include <string>
#include <vector>

namespace tsbroker {

// Order states of this broker: working, partly matched, cancelled, fully matched.
constexpr int kStateWorking = 10;
constexpr int kStatePartMatched = 30;
constexpr int kStateCancelled = 40;
constexpr int kStateMatched = 50;

struct CBrokerMatch {
  std::string time;  // "YYYYMMDD HHMMSSmmm"
  long quantity = 0;
  std::string price;
  std::string matchId;
};

struct CBrokerOrder {
  std::string account;
  std::string orderNo;
  std::string oid;
  std::string tdate;
  std::string tradeType;
  std::string orderType;
  std::string side;  // letters as the connector sends them: B, S, MB, ...
  std::string stockId;
  std::string priceType;
  std::string price;
  std::string cid;
  std::string cond;
  std::string payType;
  std::string promoteBroker;
  long qOriginal = 0;
  long qCurrent = 0;  // the original less what was cancelled or reduced
  long qMatched = 0;
  int state = kStateWorking;
  std::string createTime;
  std::string updateTime;
  std::vector<CBrokerMatch> matches;

  long Remaining() const { return qCurrent - qMatched; }
  bool Closed() const { return state == kStateCancelled || state == kStateMatched; }
};

// A new order as the pages hand it in.
struct CBrokerOrderRequest {
  std::string account;
  std::string tradeType;
  std::string orderType;
  std::string side;
  std::string stockId;
  std::string quantity;
  std::string priceType;
  std::string price;
  std::string cid;
  std::string cond;
  std::string payType;
  std::string promoteBroker;
};

class CBrokerBook {
 public:
  // Empty when accepted; otherwise the reason (bad side, quantity, symbol).
  std::string Place(const CBrokerOrderRequest& request, CBrokerOrder* placed);
  // Cancels what is left of the order.
  std::string Cancel(const std::string& account, const std::string& orderNo,
                     CBrokerOrder* changed);
  // Lowers the order's quantity to newQuantity (above what is matched, below what it was).
  std::string Reduce(const std::string& account, const std::string& orderNo, long newQuantity,
                     CBrokerOrder* changed);
  std::string ChangePrice(const std::string& account, const std::string& orderNo,
                          const std::string& price, const std::string& priceType,
                          const std::string& cond, CBrokerOrder* changed);
  // Matches part or all of what is left, at the given price (the order's price when empty).
  std::string Match(const std::string& account, const std::string& orderNo, long quantity,
                    const std::string& price, CBrokerOrder* changed);
  std::vector<CBrokerOrder> Orders(const std::string& account) const;
  bool Find(const std::string& account, const std::string& orderNo, CBrokerOrder* order) const;

 private:
  CBrokerOrder* FindLocked(const std::string& account, const std::string& orderNo);

  mutable std::mutex m_lock;
  std::map<std::string, std::vector<CBrokerOrder>> m_accounts;
  long m_nextOrder = 1;
  long m_nextMatch = 1;
};

// The current local time as "YYYYMMDD HHMMSSmmm", and today as "YYYYMMDD".
std::string BrokerNowStamp();
std::string BrokerToday();

}  // namespace tsbroker
