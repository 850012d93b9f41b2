#pragma once
// The price ladder's price model as functions over explicit inputs: the row prices of a symbol
// (the full ladder between its limits, or the fixed 101-row ladder around its last price), where
// the view centres, which rows a refresh fills, the check of a typed price, and the keyboard
// cursors' moves. Prices are the symbol's integer prices; the tick grid answers the steps.

#include <cstdint>
#include <vector>

class CStockAttr;

// The symbol's tick grid as the ladder steps it.
class ILadderTickGrid {
 public:
  virtual ~ILadderTickGrid() = default;
  virtual int32_t FindLowerPrice(int32_t price) const = 0;
  virtual int32_t FindUpperPrice1(int32_t price) const = 0;
  virtual int32_t FindLowerPrice1(int32_t price) const = 0;
  virtual int32_t FindSpread(int32_t price) const = 0;
  virtual int32_t CheckUpperPrice(int32_t price) const = 0;
};

// The grid of a symbol key's attributes (borrowed).
class CStockAttrTickGrid : public ILadderTickGrid {
 public:
  explicit CStockAttrTickGrid(const CStockAttr& attr) : m_attr(attr) {}
  int32_t FindLowerPrice(int32_t price) const override;
  int32_t FindUpperPrice1(int32_t price) const override;
  int32_t FindLowerPrice1(int32_t price) const override;
  int32_t FindSpread(int32_t price) const override;
  int32_t CheckUpperPrice(int32_t price) const override;

 private:
  const CStockAttr& m_attr;
};

inline constexpr int kLadderFixedRows = 101;
inline constexpr int kLadderFixedLastRow = 50;

// 0, 0x7FFFFFFF and 0x80000000 stand for a missing price.
bool IsLadderPriceMissing(int32_t price);

// The quote fields the ladder's prices come from (missing values as the key gives them).
struct LadderQuote {
  int32_t upper = 0;      // 10
  int32_t lower = 0;      // 11
  int32_t last = 0;       // 48
  int32_t reference = 0;  // 6, stands in for a missing last price
  int32_t LastOrReference() const;
};

// The row prices, row 0 the highest, the last entry always 0 (a blank row); the last-price
// row is the number of prices above the last price.
struct LadderPriceRows {
  std::vector<int32_t> prices;
  int lastRow = 0;
  bool firstBuilt = false;  // the first build always makes the fixed ladder
  int RowCount() const { return static_cast<int>(prices.size()); }
  int32_t PriceAt(int row) const {
    return row >= 0 && row < RowCount() ? prices[static_cast<size_t>(row)] : 0;
  }
};

// One refresh's build: the full ladder from the upper to the lower limit once the symbol has
// limits and the first build is done, else the fixed ladder. True when the row count changed
// (the full ladder) or the fixed ladder was made anew.
bool BuildLadderPrices(const LadderQuote& quote, const ILadderTickGrid& grid, bool centring,
                       LadderPriceRows& rows);

// The fixed ladder's rows above `firstRow` stepped up from it, and its rows below `lastRow` (to
// the row before the summary row) stepped down, never below 0: rows firstRow..lastRow are set.
void FillFixedLadder(const ILadderTickGrid& grid, int firstRow, int lastRow,
                     std::vector<int32_t>& prices);

// The top row that puts the last-price row in the middle of a page, within 0 and the last top
// row the scroll range allows (scroll maximum - page + 1).
int LadderCentreTop(int lastRow, int rowsPerPage, int scrollMax);

// The rows a refresh fills: from the top row to the summary row, widened in multi-order mode by
// the rows a multi-order hover can reach.
struct LadderFillRange {
  int first = 0;
  int last = -1;
};
LadderFillRange LadderRowsToFill(int topRow, int summaryRow, int rowCount, bool multiMode,
                                 int multiCount, int multiInterval);

// A typed price in display units: valid when the symbol has no limits, else when it lies
// within them and, rounded to the nearest integer price, on the tick grid.
bool IsLadderTypedPriceValid(double price, double base, const LadderQuote& quote,
                             const ILadderTickGrid& grid);

// The keyboard cursors (rows, -1 unset).
struct LadderCursors {
  int buy = -1;
  int sell = -1;
  bool IsSet() const { return buy >= 0 && sell >= 0; }
  void Reset() { buy = sell = -1; }
};
// Up (towards higher prices) or Down widens the pair around the last-price row and keeps it as
// balanced as the rows allow; both cursors stay within 0 and row count - 2. False (nothing
// moves) while the last-price row is 0.
bool MoveLadderCursors(bool up, int lastRow, int rowCount, LadderCursors& cursors);
// Both cursors follow the last-price row by the same number of rows, clamped as above.
void ShiftLadderCursors(int rows, int rowCount, LadderCursors& cursors);
