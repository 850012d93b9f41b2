#pragma once
// CQuickTradeOrderBook: the quick-trade window's own futures and options orders by price level,
// and its open positions. An answer of the orders query replaces the whole book; a single-order
// notice updates one order in place and says which price levels the ladder must redraw.

#include <map>
#include <memory>
#include <string>
#include <vector>

class COrder;

// The orders of one price level and side, by order key; the level owns them.
using QuickTradePriceLevel = std::map<std::string, std::unique_ptr<COrder>>;

// A price level the ladder must redraw after a single-order update.
struct QuickTradeLevelRef {
  double dPrice = 0;
  int nSide = 0;
  const QuickTradePriceLevel* pLevel = nullptr;  // may be empty: its last order moved away
};

class CQuickTradeOrderBook {
 public:
  CQuickTradeOrderBook();
  ~CQuickTradeOrderBook();
  CQuickTradeOrderBook(const CQuickTradeOrderBook&) = delete;
  CQuickTradeOrderBook& operator=(const CQuickTradeOrderBook&) = delete;

  // "1234.5000-66": the price with four decimals and the side code as a number.
  static std::string BookKey(double dPrice, int nSide);
  // "<order id>-<order number>-<trade type>"; without the number "<order id>-<trade type>"
  // (the earlier windows: a later number of the same id and type replaces the entry).
  static std::string OrderKey(const COrder& order, bool bWithNumber = true);
  void SetOrderKeyWithNumber(bool bOn) { m_bKeyWithNumber = bOn; }

  // Stores the order in its level; an order under the same key is replaced and deleted.
  const QuickTradePriceLevel* Store(std::unique_ptr<COrder> order);

  // The orders of an answer, newest first as the broker lists them; an entry's serial is its
  // place counted from the oldest (1). Empty entries keep their place. With a trim pending the
  // trim serial is computed first; entries up to the trim serial are then dropped and the rest
  // replace the whole book.
  void ApplyAnswer(std::vector<std::unique_ptr<COrder>> orders);

  // One order as a notice's query answered it. changeKind 6 moves an order: its stored copy
  // leaves its old level first. The levels to redraw, the old one (when moved) first.
  std::vector<QuickTradeLevelRef> UpdateOne(std::unique_ptr<COrder> order, int changeKind);

  // Every order of the book (by level, then order key); working only: only orders still
  // working (order quantity above matched plus cancelled).
  std::vector<COrder*> Orders(bool workingOnly = false) const;
  static std::vector<COrder*> LevelOrders(const QuickTradePriceLevel& level, bool workingOnly);
  const QuickTradePriceLevel* Level(double dPrice, int nSide) const;
  size_t LevelCount() const { return m_book.size(); }

  void SetPositions(std::vector<std::unique_ptr<COrder>> positions);
  std::vector<COrder*> Positions() const;

  // The next answer computes a trim serial (the window's trim request).
  void RequestTrim() { m_bTrim = true; }
  void ResetTrim() { m_nTrimSerial = 0; }
  int TrimSerial() const { return m_nTrimSerial; }

  void Clear();

  // Still working: order quantity above matched plus cancelled.
  static bool IsWorking(const COrder& order);

 private:
  // The highest serial of the oldest run of finished orders (0 when the oldest one works).
  static int ComputeTrimSerial(const std::vector<std::unique_ptr<COrder>>& orders);

  std::map<std::string, std::unique_ptr<QuickTradePriceLevel>> m_book;
  std::vector<std::unique_ptr<COrder>> m_positions;
  bool m_bTrim = false;
  int m_nTrimSerial = 0;
  bool m_bKeyWithNumber = true;
};
