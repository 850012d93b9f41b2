#pragma once
// One of the broker's order books (the stock, futures and options, and Hong Kong books), kept in the broker's
// store, one list of orders per account. Orders get a number when they are accepted; modify,
// cancel and match act on that number. Each operation is one transaction of the store, so the
// server's threads, the matcher and a test may use the book at once, and a restart finds it as
// it was.

#include <cstdint>
#include <functional>
#include <mutex>
#include <string>
#include <vector>

namespace tsbroker {

class CBrokerStore;

// The books' names in the store: the stock book, the futures and options book and the Hong Kong
// book.
constexpr const char* kStockBookName = "S";
constexpr const char* kFutOptBookName = "F";
constexpr const char* kHKBookName = "HK";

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

// Where the market stood when an order was accepted: the trading day its symbol showed and how
// many trades that day had then. The order fills from the trades after it; a market order
// accepted while its symbol traded fills at once from the trade before it (atOnce, until done).
struct CBrokerMarketStamp {
  int day = 0;
  int trade = 0;
  bool atOnce = false;
};

struct CBrokerOrder {
  int64_t seq = 0;  // the order's place in the book's sequence of accepted orders
  std::string account;
  std::string orderNo;
  std::string oid;
  std::string tdate;
  std::string tradeType;  // the futures book: the product type, "F" futures or "O" options
  std::string orderType;  // the futures book: the open or close mark (Offset)
  std::string side;       // letters as the connector sends them: B, S, MB, ...
  std::string stockId;    // the futures book: the product id (CommID)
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
  CBrokerMarketStamp placed;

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
  // name tells the books apart in the store ("S", "F", "HK"); a book with reports appends one
  // for each new order, cancellation and match to the accounts' message records (the futures
  // book in the futures report's form).
  CBrokerBook(CBrokerStore& store, std::string name, bool reports);
  CBrokerBook(const CBrokerBook&) = delete;
  CBrokerBook& operator=(const CBrokerBook&) = delete;

  // Empty when accepted; otherwise the reason (bad side, quantity, symbol).
  std::string Place(const CBrokerOrderRequest& request, CBrokerOrder* placed);
  // Cancels what is left of the order.
  std::string Cancel(const std::string& account, const std::string& orderNo, CBrokerOrder* changed);
  // Lowers the order's quantity to newQuantity (above what is matched, below what it was).
  std::string Reduce(const std::string& account, const std::string& orderNo, long newQuantity,
                     CBrokerOrder* changed);
  std::string ChangePrice(const std::string& account, const std::string& orderNo,
                          const std::string& price, const std::string& priceType,
                          const std::string& cond, CBrokerOrder* changed);
  // Matches part or all of what is left, at the given price (the order's price when empty), at
  // the moment stamp ("YYYYMMDD HHMMSSmmm"; now when empty).
  std::string Match(const std::string& account, const std::string& orderNo, long quantity,
                    const std::string& price, CBrokerOrder* changed, const std::string& stamp = {});
  std::vector<CBrokerOrder> Orders(const std::string& account) const;
  bool Find(const std::string& account, const std::string& orderNo, CBrokerOrder* order) const;
  // The orders of every account that are still working, in the order they were accepted.
  std::vector<CBrokerOrder> WorkingOrders() const;
  // The matcher's: the order's fill at once is done (or cannot be).
  bool EndAtOnce(const CBrokerOrder& order);

  const std::string& Name() const { return m_name; }
  CBrokerStore& Store() const { return m_store; }
  // Gives each accepted order its market stamp, inside the transaction that accepts it.
  using PlaceStamp = std::function<CBrokerMarketStamp(const CBrokerOrder&)>;
  void SetPlaceStamp(PlaceStamp stamp);
  // The moment now for an order ("YYYYMMDD HHMMSSmmm"), when a market keeps the time: orders are
  // stamped on the clock their fills are, so none shows after its own fill. Without one (or
  // an empty answer) the wall clock.
  using MomentStamp = std::function<std::string(const CBrokerOrder&)>;
  void SetMomentStamp(MomentStamp stamp);
  // Each report once its change is committed, on the thread that made the change.
  using ReportSink = std::function<void(const std::string& report)>;
  void SetReportSink(ReportSink sink);

 private:
  bool FindIn(const std::string& account, const std::string& orderNo, CBrokerOrder* order) const;
  std::string NowFor(const CBrokerOrder& order) const;
  bool Save(const CBrokerOrder& order);
  // Appends the report of the change to the open transaction and hands it to the sink after.
  bool Report(class CBrokerTxn& txn, const CBrokerOrder& order, int code, long quantity,
              const std::string& price, const std::string& stamp);

  CBrokerStore& m_store;
  const std::string m_name;
  const bool m_reports;
  mutable std::mutex m_hookLock;
  PlaceStamp m_stamp;
  MomentStamp m_moment;
  ReportSink m_sink;
};

// The current local time as "YYYYMMDD HHMMSSmmm", and today as "YYYYMMDD".
std::string BrokerNowStamp();
std::string BrokerToday();

}  // namespace tsbroker
