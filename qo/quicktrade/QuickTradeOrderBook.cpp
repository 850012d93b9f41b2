/*
 * Owns the orders, grouped into levels by price and side, and the list of positions. A full answer
 * rebuilds the book, while a single change goes through UpdateOne, which returns the levels it
 * touched so that only those need redrawing. Trimming hides the oldest finished orders by a serial
 * counted from the oldest end. Pointers handed out are borrowed and die once their order is
 * replaced or cleared.
 */
#include "qo/quicktrade/QuickTradeOrderBook.h"

#include <cstdio>

#include "qoTrade/Order.h"
#include "qoTrade/TradeTypes.h"

namespace {
// Answers list the newest order first, so counting from the end keeps an order's serial when
// newer orders come.
int SerialAt(size_t count, size_t index) { return static_cast<int>(count - index); }
}  // namespace

CQuickTradeOrderBook::CQuickTradeOrderBook() = default;
CQuickTradeOrderBook::~CQuickTradeOrderBook() = default;

std::string CQuickTradeOrderBook::BookKey(double dPrice, int nSide) {
  char key[64];
  // Prices that agree to four decimals share a level: 100 with side 66 gives 100.0000-66.
  std::snprintf(key, sizeof key, "%.4f-%d", dPrice, nSide);
  return key;
}

std::string CQuickTradeOrderBook::OrderKey(const COrder& order, bool bWithNumber) {
  if (!bWithNumber) return order.m_strOID + "-" + std::to_string(order.m_nTradeType);
  return order.m_strOID + "-" + order.m_strOrderNo + "-" + std::to_string(order.m_nTradeType);
}

bool CQuickTradeOrderBook::IsWorking(const COrder& order) {
  // Volume 10 with 6 matched and 4 cancelled is finished; with 6 matched and none cancelled it
  // still works.
  return order.m_nVolume != order.m_nMatchVol + order.m_nCancelVol;
}

// An order whose key is already in the level replaces the earlier one, which is freed.
const QuickTradePriceLevel* CQuickTradeOrderBook::Store(std::unique_ptr<COrder> order) {
  if (!order) return nullptr;
  auto& level = m_book[BookKey(order->m_dPrice, order->m_nSide)];
  if (!level) level = std::make_unique<QuickTradePriceLevel>();
  (*level)[OrderKey(*order, m_bKeyWithNumber)] = std::move(order);
  return level.get();
}

int CQuickTradeOrderBook::ComputeTrimSerial(const std::vector<std::unique_ptr<COrder>>& orders) {
  int serial = 0;
  // Walks from the oldest order and stops at the first working one, so finished orders newer than
  // it stay visible. With 5 orders whose two oldest are finished, the serial ends at 2.
  for (size_t i = orders.size(); i-- > 0;) {
    if (!orders[i]) continue;
    if (IsWorking(*orders[i])) break;
    serial = SerialAt(orders.size(), i);
  }
  return serial;
}

void CQuickTradeOrderBook::ApplyAnswer(std::vector<std::unique_ptr<COrder>> orders) {
  // Runs once per request; later answers reuse the serial, so the same old orders stay hidden as
  // newer ones arrive.
  if (m_bTrim) {
    m_nTrimSerial = ComputeTrimSerial(orders);
    m_bTrim = false;
  }
  m_book.clear();
  for (size_t i = 0; i < orders.size(); ++i) {
    if (m_nTrimSerial != 0 && SerialAt(orders.size(), i) <= m_nTrimSerial) continue;
    Store(std::move(orders[i]));
  }
}

std::vector<QuickTradeLevelRef> CQuickTradeOrderBook::UpdateOne(std::unique_ptr<COrder> order,
                                                                int changeKind) {
  std::vector<QuickTradeLevelRef> levels;
  if (!order) return levels;
  const std::string key = OrderKey(*order, m_bKeyWithNumber);
  if (changeKind == NOTICE_CHANGE_PRICE) {
    // The order carries only its new price, so the levels are searched by key for its old place.
    for (auto it = m_book.begin(); it != m_book.end(); ++it) {
      auto found = it->second->find(key);
      if (found == it->second->end()) continue;
      // Read before the erase, which frees the old order.
      const double oldPrice = found->second->m_dPrice;
      const int oldSide = found->second->m_nSide;
      it->second->erase(found);
      // An emptied level stays, so the ladder can be told it is empty now.
      levels.push_back({oldPrice, oldSide, it->second.get()});
      break;
    }
  }
  // Copied first, because Store takes the order over.
  const double price = order->m_dPrice;
  const int side = order->m_nSide;
  levels.push_back({price, side, Store(std::move(order))});
  return levels;
}

std::vector<COrder*> CQuickTradeOrderBook::LevelOrders(const QuickTradePriceLevel& level,
                                                       bool workingOnly) {
  std::vector<COrder*> out;
  for (const auto& [key, order] : level)
    if (!workingOnly || IsWorking(*order)) out.push_back(order.get());
  return out;
}

std::vector<COrder*> CQuickTradeOrderBook::Orders(bool workingOnly) const {
  std::vector<COrder*> out;
  for (const auto& [key, level] : m_book) {
    auto part = LevelOrders(*level, workingOnly);
    out.insert(out.end(), part.begin(), part.end());
  }
  return out;
}

// Null means no such level; a level emptied by a price change is still returned.
const QuickTradePriceLevel* CQuickTradeOrderBook::Level(double dPrice, int nSide) const {
  auto it = m_book.find(BookKey(dPrice, nSide));
  return it == m_book.end() ? nullptr : it->second.get();
}

void CQuickTradeOrderBook::SetPositions(std::vector<std::unique_ptr<COrder>> positions) {
  m_positions.clear();
  for (auto& p : positions)
    if (p) m_positions.push_back(std::move(p));
}

std::vector<COrder*> CQuickTradeOrderBook::Positions() const {
  std::vector<COrder*> out;
  for (const auto& p : m_positions) out.push_back(p.get());
  return out;
}

// The trim serial and a pending trim request are kept.
void CQuickTradeOrderBook::Clear() {
  m_book.clear();
  m_positions.clear();
}
