/*
 * Fills the price rows of a ladder around the best bid and ask, or around the last price when
 * neither is there. RecentreLadderOnQuote rewrites a row list in place and keeps its length;
 * BuildFirstLadderFixed makes a new list and leaves the stepping to FillFixedLadder. Both turn a
 * missing price into 0 first, so 0 stands for a blank row throughout.
 */
#include "qo/quicktrade/LadderCentring1.h"

#include <algorithm>

#include "qo/quicktrade/LadderPrices.h"

namespace {
int32_t Present(int32_t price) { return IsLadderPriceMissing(price) ? 0 : price; }
}  // namespace

bool RecentreLadderOnQuote(std::vector<int32_t>& prices, const LadderBestQuote& quote,
                           const ILadderQuoteSteps& steps) {
  const int n = static_cast<int>(prices.size());
  if (n < 2) return false;
  const int m = (n - 1) / 2;
  const int32_t bid = Present(quote.bid1), ask = Present(quote.ask1);
  int32_t hi = std::max(bid, ask), lo = std::min(bid, ask);
  int r = m + 1;
  if (hi != 0) {
    // One best price alone fills the middle row: bid 1000 and ask 0 give hi = lo = 1000 and r = m.
    if (lo == 0) {
      lo = hi;
      r = m;
    }
  } else {
    const int32_t last = Present(quote.last);
    if (last == 0) return false;
    hi = lo = last;
    r = m;
  }
  const int lastPriceRow = n - 2;  // the entry after it stays the blank row
  r = std::min(r, lastPriceRow);
  const int32_t upper = Present(quote.upper), lower = Present(quote.lower);
  prices[static_cast<size_t>(m)] = hi;
  for (int i = m - 1; i >= 0; --i) {
    const int32_t below = prices[static_cast<size_t>(i + 1)];
    int32_t p = 0;
    // A blank row makes the next one up blank too, so past the limit the grid is not asked again.
    if (below != 0) {
      p = steps.FindUpperPrice(below);
      if (p == below) p = below + steps.FindSpread(below);
      if (upper != 0 && p >= upper) p = 0;
    }
    prices[static_cast<size_t>(i)] = p;
  }
  prices[static_cast<size_t>(r)] = lo;
  for (int i = r + 1; i <= lastPriceRow; ++i) {
    const int32_t above = prices[static_cast<size_t>(i - 1)];
    int32_t p = 0;
    if (above != 0) {
      p = steps.FindLowerPrice(above);
      if (p == above) p = above - steps.FindSpread(above);
      if (lower != 0 && p <= lower) p = 0;
    }
    prices[static_cast<size_t>(i)] = p;
  }
  prices[static_cast<size_t>(n - 1)] = 0;
  return true;
}

int LadderMiddleTop(int scrollMax, int rowsPerPage) {
  // With scrollMax 100 and 20 rows a page this gives 80 / 2 + 1 = 41.
  return std::max(0, (scrollMax - rowsPerPage) / 2 + 1);
}

std::vector<int32_t> BuildFirstLadderFixed(const LadderBestQuote& quote, int32_t last,
                                           bool centring, const ILadderTickGrid& grid) {
  constexpr int kTop = 49;
  std::vector<int32_t> p(static_cast<size_t>(kLadderFixedRows), 0);
  last = Present(last);
  if (last <= 0) return p;
  const int32_t bid = Present(quote.bid1), ask = Present(quote.ask1);
  int filled = kTop;
  p[kTop] = last;
  if (centring && (bid != 0 || ask != 0)) {
    p[kTop] = std::max(bid, ask);
    if (bid != 0 && ask != 0) {
      p[kTop + 1] = std::min(bid, ask);
      filled = kTop + 1;
    }
  }
  FillFixedLadder(grid, kTop, filled, p);
  return p;
}
