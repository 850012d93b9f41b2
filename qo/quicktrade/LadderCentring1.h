#pragma once
// How the first-generation ladder centres: in centring mode the full ladder is built again
// around the best bid and ask (the larger of the two in the middle row, the smaller below it),
// rows beyond the limits blank, and the view stands in the middle of the scroll range.

#include <cstdint>
#include <vector>

class ILadderTickGrid;

// The steps the re-centring walks with (the symbol key's).
class ILadderQuoteSteps {
 public:
  virtual ~ILadderQuoteSteps() = default;
  virtual int32_t FindUpperPrice(int32_t price) const = 0;
  virtual int32_t FindLowerPrice(int32_t price) const = 0;
  virtual int32_t FindSpread(int32_t price) const = 0;
};

struct LadderBestQuote {
  int32_t bid1 = 0;  // field 17
  int32_t ask1 = 0;  // field 27
  int32_t last = 0;
  int32_t upper = 0;
  int32_t lower = 0;
};

// Re-centres the prices (row 0 the highest, the last entry the blank row, kept 0): the middle
// row m = (n - 1) / 2 takes the higher best price, row m + 1 the lower one (row m alone when
// only one is there, or the last price when neither is); upwards each row is the next price up
// (or plus a spread where the grid gives none), blank from the upper limit on; downwards the
// next price down, blank from the lower limit on. Nothing changes without any of the three
// prices. FALSE when nothing changed.
bool RecentreLadderOnQuote(std::vector<int32_t>& prices, const LadderBestQuote& quote,
                           const ILadderQuoteSteps& steps);

// The view's top row in the middle of the scroll range: (0 + maximum - page) / 2 + 1, not
// below 0.
int LadderMiddleTop(int scrollMax, int rowsPerPage);

// The first generation's fixed ladder (a symbol without limits): 101 rows, row 49 the last
// price, or while centring the higher of the best bid and ask with the lower in row 50 (row 49
// alone when only one is there); the rows above step up (FindUpperPrice1), those after the last
// filled middle row step down to row 99 (FindLowerPrice1), each with a spread where the grid
// gives no step; row 100 blank. 101 blank rows without a last price (last is the last price or
// the reference price, 0 for neither).
std::vector<int32_t> BuildFirstLadderFixed(const LadderBestQuote& quote, int32_t last,
                                           bool centring, const ILadderTickGrid& grid);
