#pragma once
// The product list's figures as functions: the order statistics by side, the open positions'
// totals and average price, their unrealised profit or loss, a contract's point value, and the
// recent-products list behind the ten product buttons.

#include <functional>
#include <string>
#include <vector>

class COrder;

// The broker's state of an order that failed (COrder::m_nState).
inline constexpr int kProductOrderFailedState = 90;

// A position's status bits as the list reads them: valued (counts in the average price and the
// profit or loss) and left out of the long and short totals.
inline constexpr int kPositionValued = 0x10;
inline constexpr int kPositionLeftOut = 0x20;
// The open-interest import gives a position no status word of its own: every position it hands
// over is an open one, so it is valued and counted.
int ProductPositionFlags(const COrder& position);

// Sums of the orders of each side: [0] buy, [1] sell. Remaining is volume less the cancelled,
// matched and failed volume.
struct ProductOrderStats {
  int ordered[2] = {};
  int cancelled[2] = {};
  int remaining[2] = {};
  int matched[2] = {};
  int failed[2] = {};
};
// Sides other than 'B' and 'S' (and null entries) are skipped.
ProductOrderStats SumProductOrders(const std::vector<COrder*>& orders);

struct ProductPositionSummary {
  int longTotal = 0;      // volume of the 'B' positions that are counted
  int shortTotal = 0;     // of the 'S' ones
  bool hasLong = false;   // a valued position of side 'B' or 'O'
  bool hasShort = false;  // of side 'S' or 'L'
  double average = 0;     // volume-weighted price of the valued positions; 0 without volume
};
ProductPositionSummary SummarisePositions(const std::vector<COrder*>& positions);

// What the profit of a position needs of its symbol.
struct ProductQuoteSource {
  std::function<double(const COrder&)> priceNow;    // 0 without a quote
  std::function<double(const COrder&)> multiplier;  // the value of a point
};
// Long and short results of the valued positions of the first position's symbol; each total
// whose integer part is 0 counts as 0. 0 without positions.
double SumProfitLoss(const std::vector<COrder*>& positions, const ProductQuoteSource& quotes);

// The value of a point of a contract: the last row of the contract table (rows of at least
// three texts: product code, name, multiplier) whose first text is the product code; without
// one, the trading model's point value of the symbol (200 index futures, 50 mini futures and
// index options); 1 when neither knows it.
double ProductContractMultiplier(const std::string& productCode,
                                 const std::vector<std::vector<std::string>>* table,
                                 const std::string& symbolId);

// One product button's product: the id and the market kind handed to ChangeSymbol (1 futures,
// 2 options).
struct ProductEntry {
  std::string id;
  int kind = 1;
};

// The recent products, most recent first, at most as many as the window has product buttons.
class CRecentProducts {
 public:
  explicit CRecentProducts(size_t maxEntries = 10) : m_nMax(maxEntries) {}
  // The list becomes the product list's ids in order, empty ids skipped, the fifth entry as an
  // option, as many as it holds. FALSE for an empty product list, which leaves it empty.
  bool Seed(const std::vector<std::string>& productIds);
  // Puts a product not yet listed in front (the oldest goes when the list is full); FALSE,
  // nothing changed, for one already listed.
  bool Add(const std::string& id, int kind);
  void Clear() { m_entries.clear(); }
  const std::vector<ProductEntry>& Entries() const { return m_entries; }
  bool Contains(const std::string& id) const;

 private:
  size_t m_nMax;
  std::vector<ProductEntry> m_entries;
};
