/*
 * Keeps one order book as rows in the store and holds no orders in memory. A change opens a
 * transaction, reads the order, checks it, writes the new row and its report, and commits; an
 * early return leaves the transaction uncommitted. Results reach the caller's pointer only after
 * the commit. The market clock, the placing stamp and the report listener are hooks that other
 * code sets; they are copied under m_hookLock and called without it. New orders, cancellations and
 * matches are reported, reductions and price changes are not.
 */
#include "BrokerBook.h"

#include <chrono>
#include <cstdio>
#include <ctime>
#include <map>

#include "BrokerReports.h"
#include "BrokerStore.h"

namespace tsbroker {

// Named rather than anonymous: the folder is built in unity batches.
namespace brokerbook {
// Writes *value only on success. Nine digits reach 999999999, which fits even a 32-bit long. "0"
// passes here and is refused by Place.
bool ParseQuantity(const std::string& text, long* value) {
  if (text.empty() || text.size() > 9) return false;
  long v = 0;
  for (char c : text) {
    if (c < '0' || c > '9') return false;
    v = v * 10 + (c - '0');
  }
  *value = v;
  return true;
}

// Compares exactly, so a lower-case "b" is unknown.
bool KnownSide(const std::string& side) {
  return side == "B" || side == "S" || side == "MB" || side == "MS" || side == "OB" || side == "OS";
}
// The order is fixed in two places: OrderOfRow reads these columns by position from 0, and Place
// binds column i at i + 1, with the book at 1. Place also cuts the first five characters, "seq, ",
// so seq has to stay in front. A new column goes at the end, with changes in both.
constexpr const char* kOrderColumns =
    "seq, account, order_no, oid, tdate, trade_type, order_type, side, stock_id, price_type, "
    "price, cid, cond, pay_type, promote_broker, q_original, q_current, q_matched, state, "
    "create_time, update_time, market_day, market_trade, market_once";

CBrokerOrder OrderOfRow(const CBrokerSql& row) {
  CBrokerOrder o;
  o.seq = row.Int(0);
  o.account = row.Text(1);
  o.orderNo = row.Text(2);
  o.oid = row.Text(3);
  o.tdate = row.Text(4);
  o.tradeType = row.Text(5);
  o.orderType = row.Text(6);
  o.side = row.Text(7);
  o.stockId = row.Text(8);
  o.priceType = row.Text(9);
  o.price = row.Text(10);
  o.cid = row.Text(11);
  o.cond = row.Text(12);
  o.payType = row.Text(13);
  o.promoteBroker = row.Text(14);
  o.qOriginal = static_cast<long>(row.Int(15));
  o.qCurrent = static_cast<long>(row.Int(16));
  o.qMatched = static_cast<long>(row.Int(17));
  o.state = static_cast<int>(row.Int(18));
  o.createTime = row.Text(19);
  o.updateTime = row.Text(20);
  o.placed.day = static_cast<int>(row.Int(21));
  o.placed.trade = static_cast<int>(row.Int(22));
  o.placed.atOnce = row.Int(23) != 0;
  return o;
}

// The orders a query selects (by the book and its other parameters), each with its matches.
std::vector<CBrokerOrder> LoadOrders(CBrokerStore& store, const std::string& where,
                                     const std::vector<std::string>& params) {
  // where is spliced into both queries, so its values belong in params. Its columns need the
  // "orders." prefix, since the second query joins matches, which has a seq of its own.
  std::vector<CBrokerOrder> orders;
  // Maps an order's seq to its index in the vector. An index stays right while the vector grows; a
  // pointer would not.
  std::map<int64_t, size_t> bySeq;
  {
    CBrokerSql read(store, ("SELECT " + std::string(kOrderColumns) + " FROM orders WHERE " + where +
                            " ORDER BY seq")
                               .c_str());
    // Parameters count from 1, the vector from 0.
    for (size_t i = 0; i < params.size(); ++i) read.Bind(static_cast<int>(i + 1), params[i]);
    while (read.Row()) {
      orders.push_back(OrderOfRow(read));
      bySeq[orders.back().seq] = orders.size() - 1;
    }
  }
  if (orders.empty()) return orders;
  // One query fetches the matches of all selected orders, instead of one query for each order.
  // Sorted by their own seq, they land in each order in the sequence they were added.
  CBrokerSql matches(store, ("SELECT m.order_seq, m.time, m.quantity, m.price, m.match_id "
                             "FROM matches m JOIN orders ON orders.seq=m.order_seq WHERE " +
                             where + " ORDER BY m.seq")
                                .c_str());
  for (size_t i = 0; i < params.size(); ++i) matches.Bind(static_cast<int>(i + 1), params[i]);
  while (matches.Row()) {
    const auto it = bySeq.find(matches.Int(0));
    if (it == bySeq.end()) continue;
    CBrokerMatch m;
    m.time = matches.Text(1);
    m.quantity = static_cast<long>(matches.Int(2));
    m.price = matches.Text(3);
    m.matchId = matches.Text(4);
    orders[it->second].matches.push_back(m);
  }
  return orders;
}

// The book's numbers: "L0001" on, as wide as they grow past 9999.
std::string OrderNumber(int64_t number) {
  char text[32];
  // Four digits are a minimum, not a limit: 12 gives "L0012" and 12345 gives "L12345".
  std::snprintf(text, sizeof text, "L%04lld", static_cast<long long>(number));
  return text;
}

constexpr const char* kNotSaved = "the book could not be saved";

}  // namespace brokerbook

using namespace brokerbook;

std::string BrokerNowStamp() {
  // Read once, so the seconds and the milliseconds belong to the same moment. Five past nine, 7
  // seconds and 42 milliseconds ends in "090500" plus 7042, that is "090507042".
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  const long ms = static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() % 1000);
  std::tm tm{};
  localtime_r(&t, &tm);
  char text[64];
  std::snprintf(text, sizeof text, "%04d%02d%02d %02d%02d%02d%03ld", tm.tm_year + 1900,
                tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
  return text;
}

std::string BrokerToday() { return BrokerNowStamp().substr(0, 8); }

// Keeps a reference to the store, which therefore has to outlive the book.
CBrokerBook::CBrokerBook(CBrokerStore& store, std::string name, bool reports)
    : m_store(store), m_name(std::move(name)), m_reports(reports) {}

// May be called while other threads use the book. An operation that has already copied the old
// hook still calls it once after this returns, so what the old hook captured must live that long.
void CBrokerBook::SetPlaceStamp(PlaceStamp stamp) {
  std::lock_guard guard(m_hookLock);
  m_stamp = std::move(stamp);
}

void CBrokerBook::SetMomentStamp(MomentStamp stamp) {
  std::lock_guard guard(m_hookLock);
  m_moment = std::move(stamp);
}

std::string CBrokerBook::NowFor(const CBrokerOrder& order) const {
  MomentStamp moment;
  {
    std::lock_guard guard(m_hookLock);
    moment = m_moment;
  }
  // Called on the copy, outside the lock: m_hookLock is not recursive, so a hook that set a hook
  // of this book would otherwise block itself.
  std::string stamp = moment ? moment(order) : std::string();
  return stamp.empty() ? BrokerNowStamp() : stamp;
}

void CBrokerBook::SetReportSink(ReportSink sink) {
  std::lock_guard guard(m_hookLock);
  m_sink = std::move(sink);
}

// Returns false when the message could not be stored; the callers then give up without committing,
// so a change and its report are saved together or not at all.
bool CBrokerBook::Report(CBrokerTxn& txn, const CBrokerOrder& order, int code, long quantity,
                         const std::string& price, const std::string& stamp) {
  // True, not false: a book without reports has nothing to store, and the callers' chain must go
  // on to the commit.
  if (!m_reports) return true;
  // Only the futures and options book has its own form; any other name, the Hong Kong book's
  // included, gets the stock form.
  const std::string report = m_name == kFutOptBookName
                                 ? BuildFutOptReport(order, code, quantity, price, stamp)
                                 : BuildStockReport(order, code, quantity, price, stamp);
  if (!m_store.AppendMsg(kReportMsgId, order.account, report)) return false;
  ReportSink sink;
  {
    std::lock_guard guard(m_hookLock);
    sink = m_sink;
  }
  // Waits for the commit, so the sink hears of no change that failed to save. The lambda holds
  // copies because it runs after this method has returned.
  if (sink) txn.AfterCommit([sink, report] { sink(report); });
  return true;
}

// Writes only what may change after an order is accepted. The original quantity, the account and
// the creation time are left alone, and matches have their own table. A field that becomes
// changeable has to be added here, or its new value is lost.
bool CBrokerBook::Save(const CBrokerOrder& order) {
  CBrokerSql save(m_store,
                  "UPDATE orders SET price_type=?, price=?, cond=?, q_current=?, q_matched=?, "
                  "state=?, update_time=?, market_once=? WHERE seq=?");
  // The numbers follow the question marks from left to right, so seq, in the WHERE part, comes
  // last.
  return save.Bind(1, order.priceType)
      .Bind(2, order.price)
      .Bind(3, order.cond)
      .Bind(4, static_cast<int64_t>(order.qCurrent))
      .Bind(5, static_cast<int64_t>(order.qMatched))
      .Bind(6, static_cast<int64_t>(order.state))
      .Bind(7, order.updateTime)
      .Bind(8, static_cast<int64_t>(order.placed.atOnce ? 1 : 0))
      .Bind(9, order.seq)
      .Run();
}

std::string CBrokerBook::Place(const CBrokerOrderRequest& request, CBrokerOrder* placed) {
  long quantity = 0;
  // Requests are checked before the transaction opens, so a refused one uses up no order number.
  if (request.account.empty()) return "no account";
  if (!KnownSide(request.side)) return "unknown side";
  if (request.stockId.empty()) return "no symbol";
  if (!ParseQuantity(request.quantity, &quantity) || quantity <= 0) return "bad quantity";
  CBrokerTxn txn(m_store);
  if (!txn.Ok()) return kNotSaved;
  // Each book counts by itself under its own key, so "order:S" and "order:F" can both hand out
  // L0001. That is why an order is looked up by book as well as by number.
  const int64_t number = m_store.NextNumber("order:" + m_name);
  if (number <= 0) return kNotSaved;
  CBrokerOrder order;
  order.account = request.account;
  order.orderNo = OrderNumber(number);
  order.oid = std::to_string(number);
  order.tradeType = request.tradeType;
  order.orderType = request.orderType;
  order.side = request.side;
  order.stockId = request.stockId;
  order.priceType = request.priceType;
  order.price = request.price;
  order.cid = request.cid;
  order.cond = request.cond;
  order.payType = request.payType;
  order.promoteBroker = request.promoteBroker;
  order.qOriginal = order.qCurrent = quantity;
  // The moment hook sees the order with its symbol and quantity, but with seq still 0 and both
  // times empty.
  order.createTime = order.updateTime = NowFor(order);
  // The day comes from the order's own stamp rather than from BrokerToday, so it follows the
  // market's clock when there is one.
  order.tdate = order.createTime.substr(0, 8);
  PlaceStamp stamp;
  {
    std::lock_guard guard(m_hookLock);
    stamp = m_stamp;
  }
  // Runs after the times are set, so the hook can use them, and before the insert, which stores
  // its answer. Without a hook the stamp stays at zero.
  if (stamp) order.placed = stamp(order);
  CBrokerSql add(m_store, ("INSERT INTO orders(book, " + std::string(kOrderColumns).substr(5) +
                           ") VALUES(?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, ?, "
                           "?, ?, ?, ?)")
                              .c_str());
  add.Bind(1, m_name)
      .Bind(2, order.account)
      .Bind(3, order.orderNo)
      .Bind(4, order.oid)
      .Bind(5, order.tdate)
      .Bind(6, order.tradeType)
      .Bind(7, order.orderType)
      .Bind(8, order.side)
      .Bind(9, order.stockId)
      .Bind(10, order.priceType)
      .Bind(11, order.price)
      .Bind(12, order.cid)
      .Bind(13, order.cond)
      .Bind(14, order.payType)
      .Bind(15, order.promoteBroker)
      .Bind(16, static_cast<int64_t>(order.qOriginal))
      .Bind(17, static_cast<int64_t>(order.qCurrent))
      .Bind(18, static_cast<int64_t>(order.qMatched))
      .Bind(19, static_cast<int64_t>(order.state))
      .Bind(20, order.createTime)
      .Bind(21, order.updateTime)
      .Bind(22, static_cast<int64_t>(order.placed.day))
      .Bind(23, static_cast<int64_t>(order.placed.trade))
      .Bind(24, static_cast<int64_t>(order.placed.atOnce ? 1 : 0));
  if (!add.Run()) return kNotSaved;
  // The insert leaves seq to the store, so the order is read back to learn it. FindIn is used
  // because the transaction is already open; Find would open another.
  CBrokerOrder saved;
  if (!FindIn(order.account, order.orderNo, &saved)) return kNotSaved;
  if (!Report(txn, saved, kReportNew, saved.qOriginal, saved.price, saved.createTime) ||
      !txn.Commit())
    return kNotSaved;
  if (placed) *placed = saved;
  return {};
}

// Expects the caller to hold a transaction. order may be null when only the existence matters, and
// it stays untouched when nothing is found. The order comes with its matches.
bool CBrokerBook::FindIn(const std::string& account, const std::string& orderNo,
                         CBrokerOrder* order) const {
  const std::vector<CBrokerOrder> found =
      LoadOrders(m_store, "orders.book=? AND orders.account=? AND orders.order_no=?",
                 {m_name, account, orderNo});
  if (found.empty()) return false;
  if (order) *order = found.front();
  return true;
}

std::string CBrokerBook::Cancel(const std::string& account, const std::string& orderNo,
                                CBrokerOrder* changed) {
  CBrokerTxn txn(m_store);
  if (!txn.Ok()) return kNotSaved;
  CBrokerOrder order;
  if (!FindIn(account, orderNo, &order)) return "no such order";
  if (order.Closed()) return "order closed";
  // Taken before qCurrent changes, as Remaining would be 0 afterwards. With 10 ordered and 4
  // matched, 6 are reported as cancelled, qCurrent becomes 4 and qOriginal stays 10.
  const long cancelled = order.Remaining();
  order.qCurrent = order.qMatched;
  // An order with some matches ends as cancelled too; qMatched still tells how much was filled.
  order.state = kStateCancelled;
  order.updateTime = NowFor(order);
  if (!Save(order) ||
      !Report(txn, order, kReportCancel, cancelled, order.price, order.updateTime) || !txn.Commit())
    return kNotSaved;
  if (changed) *changed = order;
  return {};
}

std::string CBrokerBook::Reduce(const std::string& account, const std::string& orderNo,
                                long newQuantity, CBrokerOrder* changed) {
  CBrokerTxn txn(m_store);
  if (!txn.Ok()) return kNotSaved;
  CBrokerOrder order;
  if (!FindIn(account, orderNo, &order)) return "no such order";
  if (order.Closed()) return "order closed";
  // With 10 current and 4 matched, 4 to 9 are accepted. Below 4 would undo matches, and 10 or more
  // would not be a reduction.
  if (newQuantity < order.qMatched || newQuantity >= order.qCurrent) return "bad quantity";
  order.qCurrent = newQuantity;
  // Lowering to exactly the matched quantity leaves nothing to fill and closes the order: as
  // matched if it had matches, as cancelled if it goes down to 0 without any.
  if (order.Remaining() == 0) order.state = order.qMatched > 0 ? kStateMatched : kStateCancelled;
  order.updateTime = NowFor(order);
  if (!Save(order) || !txn.Commit()) return kNotSaved;
  if (changed) *changed = order;
  return {};
}

std::string CBrokerBook::ChangePrice(const std::string& account, const std::string& orderNo,
                                     const std::string& price, const std::string& priceType,
                                     const std::string& cond, CBrokerOrder* changed) {
  CBrokerTxn txn(m_store);
  if (!txn.Ok()) return kNotSaved;
  CBrokerOrder order;
  if (!FindIn(account, orderNo, &order)) return "no such order";
  if (order.Closed()) return "order closed";
  // The price is replaced as given, while an empty priceType or cond means keep the old one.
  // Quantities, state and the market stamp stay as they were.
  order.price = price;
  if (!priceType.empty()) order.priceType = priceType;
  if (!cond.empty()) order.cond = cond;
  order.updateTime = NowFor(order);
  if (!Save(order) || !txn.Commit()) return kNotSaved;
  if (changed) *changed = order;
  return {};
}

std::string CBrokerBook::Match(const std::string& account, const std::string& orderNo,
                               long quantity, const std::string& price, CBrokerOrder* changed,
                               const std::string& stamp) {
  CBrokerTxn txn(m_store);
  if (!txn.Ok()) return kNotSaved;
  CBrokerOrder order;
  if (!FindIn(account, orderNo, &order)) return "no such order";
  if (order.Closed()) return "order closed";
  // Keeps qMatched from growing past qCurrent, which the state below relies on.
  if (quantity <= 0 || quantity > order.Remaining()) return "bad quantity";
  const int64_t number = m_store.NextNumber("match:" + m_name);
  if (number <= 0) return kNotSaved;
  CBrokerMatch match;
  // A given stamp wins over the clock, so a fill can carry the time of the trade behind it. The
  // order's update time takes the same value further down.
  match.time = stamp.empty() ? NowFor(order) : stamp;
  match.quantity = quantity;
  match.price = price.empty() ? order.price : price;
  match.matchId = std::to_string(number);
  // Only for the copy handed back in changed; the row in the store comes from the insert below, as
  // Save does not write matches.
  order.matches.push_back(match);
  order.qMatched += quantity;
  // Needs the raised qMatched. With 10 current and 4 matched, a match of 6 leaves 0 and closes the
  // order, while a match of 3 leaves 3 and makes it partly matched.
  order.state = order.Remaining() == 0 ? kStateMatched : kStatePartMatched;
  order.updateTime = match.time;
  CBrokerSql add(m_store,
                 "INSERT INTO matches(order_seq, time, quantity, price, match_id) "
                 "VALUES(?, ?, ?, ?, ?)");
  add.Bind(1, order.seq)
      .Bind(2, match.time)
      .Bind(3, static_cast<int64_t>(match.quantity))
      .Bind(4, match.price)
      .Bind(5, match.matchId);
  if (!add.Run() || !Save(order) ||
      !Report(txn, order, kReportDeal, match.quantity, match.price, match.time) || !txn.Commit())
    return kNotSaved;
  if (changed) *changed = order;
  return {};
}

std::vector<CBrokerOrder> CBrokerBook::Orders(const std::string& account) const {
  // LoadOrders runs two queries; the transaction holds them together, so a match made by another
  // thread can't fall between them. There is nothing to commit, since this only reads.
  CBrokerTxn txn(m_store);
  return LoadOrders(m_store, "orders.book=? AND orders.account=?", {m_name, account});
}

bool CBrokerBook::Find(const std::string& account, const std::string& orderNo,
                       CBrokerOrder* order) const {
  CBrokerTxn txn(m_store);
  return FindIn(account, orderNo, order);
}

bool CBrokerBook::EndAtOnce(const CBrokerOrder& order) {
  CBrokerTxn txn(m_store);
  // Sets this one column instead of calling Save, which would write back the quantities and state
  // of the caller's copy and could undo a change made since it was read. Only order.seq is used,
  // and the caller's copy keeps its old flag.
  CBrokerSql save(m_store, "UPDATE orders SET market_once=0 WHERE seq=?");
  return txn.Ok() && save.Bind(1, order.seq).Run() && txn.Commit();
}

std::vector<CBrokerOrder> CBrokerBook::WorkingOrders() const {
  CBrokerTxn txn(m_store);
  // The counterpart of CBrokerOrder::Closed: a new state has to be put on one side or the other.
  // The numbers are constants of this program, so they go into the text, while the book's name is
  // bound. No account is given, so all accounts of the book are covered.
  const std::string working = "orders.book=? AND orders.state IN (" +
                              std::to_string(kStateWorking) + ", " +
                              std::to_string(kStatePartMatched) + ")";
  return LoadOrders(m_store, working, {m_name});
}

}  // namespace tsbroker
