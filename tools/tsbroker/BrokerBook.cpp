#include "BrokerBook.h"

#include <chrono>
#include <cstdio>
#include <ctime>

namespace tsbroker {

namespace {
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

bool KnownSide(const std::string& side) {
  return side == "B" || side == "S" || side == "MB" || side == "MS" || side == "OB" ||
         side == "OS";
}
}  // namespace

std::string BrokerNowStamp() {
  const auto now = std::chrono::system_clock::now();
  const std::time_t t = std::chrono::system_clock::to_time_t(now);
  const long ms = static_cast<long>(
      std::chrono::duration_cast<std::chrono::milliseconds>(now.time_since_epoch()).count() %
      1000);
  std::tm tm{};
  localtime_r(&t, &tm);
  char text[64];
  std::snprintf(text, sizeof text, "%04d%02d%02d %02d%02d%02d%03ld", tm.tm_year + 1900,
                tm.tm_mon + 1, tm.tm_mday, tm.tm_hour, tm.tm_min, tm.tm_sec, ms);
  return text;
}

std::string BrokerToday() { return BrokerNowStamp().substr(0, 8); }

std::string CBrokerBook::Place(const CBrokerOrderRequest& request, CBrokerOrder* placed) {
  long quantity = 0;
  if (request.account.empty()) return "no account";
  if (!KnownSide(request.side)) return "unknown side";
  if (request.stockId.empty()) return "no symbol";
  if (!ParseQuantity(request.quantity, &quantity) || quantity <= 0) return "bad quantity";
  std::lock_guard<std::mutex> guard(m_lock);
  CBrokerOrder order;
  order.account = request.account;
  char number[16];
  std::snprintf(number, sizeof number, "L%04ld", m_nextOrder % 10000);
  order.orderNo = number;
  order.oid = std::to_string(m_nextOrder);
  ++m_nextOrder;
  order.createTime = order.updateTime = BrokerNowStamp();
  order.tdate = order.createTime.substr(0, 8);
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
  m_accounts[order.account].push_back(order);
  if (placed) *placed = order;
  return {};
}

CBrokerOrder* CBrokerBook::FindLocked(const std::string& account, const std::string& orderNo) {
  auto it = m_accounts.find(account);
  if (it == m_accounts.end()) return nullptr;
  for (CBrokerOrder& order : it->second)
    if (order.orderNo == orderNo) return &order;
  return nullptr;
}

std::string CBrokerBook::Cancel(const std::string& account, const std::string& orderNo,
                                CBrokerOrder* changed) {
  std::lock_guard<std::mutex> guard(m_lock);
  CBrokerOrder* order = FindLocked(account, orderNo);
  if (!order) return "no such order";
  if (order->Closed()) return "order closed";
  order->qCurrent = order->qMatched;
  order->state = kStateCancelled;
  order->updateTime = BrokerNowStamp();
  if (changed) *changed = *order;
  return {};
}

std::string CBrokerBook::Reduce(const std::string& account, const std::string& orderNo,
                                long newQuantity, CBrokerOrder* changed) {
  std::lock_guard<std::mutex> guard(m_lock);
  CBrokerOrder* order = FindLocked(account, orderNo);
  if (!order) return "no such order";
  if (order->Closed()) return "order closed";
  if (newQuantity < order->qMatched || newQuantity >= order->qCurrent) return "bad quantity";
  order->qCurrent = newQuantity;
  if (order->Remaining() == 0) order->state = order->qMatched > 0 ? kStateMatched : kStateCancelled;
  order->updateTime = BrokerNowStamp();
  if (changed) *changed = *order;
  return {};
}

std::string CBrokerBook::ChangePrice(const std::string& account, const std::string& orderNo,
                                     const std::string& price, const std::string& priceType,
                                     const std::string& cond, CBrokerOrder* changed) {
  std::lock_guard<std::mutex> guard(m_lock);
  CBrokerOrder* order = FindLocked(account, orderNo);
  if (!order) return "no such order";
  if (order->Closed()) return "order closed";
  order->price = price;
  if (!priceType.empty()) order->priceType = priceType;
  if (!cond.empty()) order->cond = cond;
  order->updateTime = BrokerNowStamp();
  if (changed) *changed = *order;
  return {};
}

std::string CBrokerBook::Match(const std::string& account, const std::string& orderNo,
                               long quantity, const std::string& price, CBrokerOrder* changed) {
  std::lock_guard<std::mutex> guard(m_lock);
  CBrokerOrder* order = FindLocked(account, orderNo);
  if (!order) return "no such order";
  if (order->Closed()) return "order closed";
  if (quantity <= 0 || quantity > order->Remaining()) return "bad quantity";
  CBrokerMatch match;
  match.time = BrokerNowStamp();
  match.quantity = quantity;
  match.price = price.empty() ? order->price : price;
  match.matchId = std::to_string(m_nextMatch++);
  order->matches.push_back(match);
  order->qMatched += quantity;
  order->state = order->Remaining() == 0 ? kStateMatched : kStatePartMatched;
  order->updateTime = match.time;
  if (changed) *changed = *order;
  return {};
}

std::vector<CBrokerOrder> CBrokerBook::Orders(const std::string& account) const {
  std::lock_guard<std::mutex> guard(m_lock);
  auto it = m_accounts.find(account);
  return it == m_accounts.end() ? std::vector<CBrokerOrder>() : it->second;
}

bool CBrokerBook::Find(const std::string& account, const std::string& orderNo,
                       CBrokerOrder* order) const {
  std::lock_guard<std::mutex> guard(m_lock);
  auto it = m_accounts.find(account);
  if (it == m_accounts.end()) return false;
  for (const CBrokerOrder& o : it->second) {
    if (o.orderNo == orderNo) {
      if (order) *order = o;
      return true;
    }
  }
  return false;
}

}  // namespace tsbroker
