/*
 * Computes the ladder's integer prices, the rows to show and fill, and the cursor rows, without
 * touching a window. BuildLadderPrices is the entry for a refresh: it steps down from the upper to
 * the lower limit or falls back to BuildFixed, which fills outwards from the last price.
 * LadderPriceRows carries the state from one refresh to the next, and its lastRow feeds the
 * centring and the cursor moves. Each walk depends on a grid step that changes the price, so a
 * grid that returns the price itself is answered with a spread.
 */
#include "qo/quicktrade/LadderPrices.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "qoStock/StockKey.h"

int32_t CStockAttrTickGrid::FindLowerPrice(int32_t price) const {
  return m_attr.FindLowerPrice(price);
}
int32_t CStockAttrTickGrid::FindUpperPrice1(int32_t price) const {
  return m_attr.FindUpperPrice1(price);
}
int32_t CStockAttrTickGrid::FindLowerPrice1(int32_t price) const {
  return m_attr.FindLowerPrice1(price);
}
int32_t CStockAttrTickGrid::FindSpread(int32_t price) const {
  return m_attr.FindSpread(price, nullptr);
}
int32_t CStockAttrTickGrid::CheckUpperPrice(int32_t price) const {
  return m_attr.CheckUpperPrice(price);
}

bool IsLadderPriceMissing(int32_t price) {
  return price == 0 || price == INT32_MAX || price == INT32_MIN;
}

int32_t LadderQuote::LastOrReference() const {
  return IsLadderPriceMissing(last) ? reference : last;
}

namespace {

// The price below on the grid; the step below when the grid answers the price itself.
int32_t StepDown(const ILadderTickGrid& grid, int32_t price) {
  const int32_t next = grid.FindLowerPrice(price);
  // The spread is asked for price - 1 because spreads can differ on the two sides of a price, and
  // this step goes downwards.
  return next == price ? price - grid.FindSpread(price - 1) : next;
}

}  // namespace

// Rows firstRow and lastRow must hold their prices before the call, since each new row is computed
// from its neighbour nearer the middle.
void FillFixedLadder(const ILadderTickGrid& grid, int firstRow, int lastRow,
                     std::vector<int32_t>& p) {
  for (int r = firstRow - 1; r >= 0; --r) {
    const int32_t below = p[static_cast<size_t>(r + 1)];
    const int32_t up = grid.FindUpperPrice1(below);
    p[static_cast<size_t>(r)] = up == below ? below + grid.FindSpread(below + 1) : up;
  }
  for (int r = lastRow + 1; r < kLadderFixedRows - 1; ++r) {
    const int32_t above = p[static_cast<size_t>(r - 1)];
    int32_t down = 0;
    // From 2 up, above - 1 is still a positive price to ask a spread for. At 1 or 0 the row
    // becomes 0, and so do the rows after it.
    if (above >= 2) {
      down = grid.FindLowerPrice1(above);
      if (down == above) down = above - grid.FindSpread(above - 1);
    }
    p[static_cast<size_t>(r)] = std::max<int32_t>(down, 0);
  }
}

namespace {

bool BuildFixed(int32_t last, const ILadderTickGrid& grid, bool centring, LadderPriceRows& rows) {
  if (last <= 0 || IsLadderPriceMissing(last)) {
    // True only if there was something to clear, so repeated refreshes without a last price report
    // no change after the first.
    const bool changed =
        rows.RowCount() != kLadderFixedRows ||
        std::any_of(rows.prices.begin(), rows.prices.end(), [](int32_t p) { return p != 0; });
    rows.prices.assign(kLadderFixedRows, 0);
    return changed;
  }
  // A blank ladder has 0 in front and therefore gets built once a last price arrives, even with
  // centring off.
  if (!rows.prices.empty() && !centring && rows.prices.front() != 0) {
    // Kept as it stands; the last price is located in it, as centring and the cursors use it.
    rows.lastRow = static_cast<int>(std::count_if(rows.prices.begin(), rows.prices.end(),
                                                  [last](int32_t p) { return p > last; }));
    return false;
  }
  std::vector<int32_t> p(kLadderFixedRows, 0);
  p[kLadderFixedLastRow] = last;
  FillFixedLadder(grid, kLadderFixedLastRow, kLadderFixedLastRow, p);
  rows.prices = std::move(p);
  rows.lastRow = kLadderFixedLastRow;
  return true;
}

}  // namespace

bool BuildLadderPrices(const LadderQuote& quote, const ILadderTickGrid& grid, bool centring,
                       LadderPriceRows& rows) {
  const int32_t upper = IsLadderPriceMissing(quote.upper) ? 0 : quote.upper;
  const int32_t lower = IsLadderPriceMissing(quote.lower) ? 0 : quote.lower;
  const int32_t last = quote.LastOrReference();
  rows.lastRow = 0;
  // The flag is set on the way into the fixed ladder, so a symbol with limits gets its full ladder
  // from the second call on.
  if (upper == 0 || lower == 0 || lower >= upper || !rows.firstBuilt) {
    rows.firstBuilt = true;
    return BuildFixed(last, grid, centring, rows);
  }
  const int before = rows.RowCount();
  rows.prices.clear();
  int32_t current = upper;
  rows.prices.push_back(current);
  for (;;) {
    // Counts the prices above the last one as the walk passes them. Limits 103 and 100 with steps
    // of 1 and last 101 count 103 and 102, so lastRow is 2. The final price is not tested, which
    // holds lastRow on a price row even when last is at or below the lower limit.
    if (last < current) ++rows.lastRow;
    const int32_t next = StepDown(grid, current);
    if (next >= current) break;  // a grid that does not step down would never end
    rows.prices.push_back(next);
    current = next;
    if (current <= lower) break;
  }
  rows.prices.push_back(0);
  return rows.RowCount() != before;
}

int LadderCentreTop(int lastRow, int rowsPerPage, int scrollMax) {
  // Row 50 with 20 rows a page and scrollMax 100 gives 50 - 10 + 1 = 41, within the limit of 81.
  // The bound at 0 comes last because a range shorter than a page makes the upper bound negative.
  int top = lastRow - rowsPerPage / 2 + 1;
  top = std::min(top, scrollMax - rowsPerPage + 1);
  return std::max(top, 0);
}

LadderFillRange LadderRowsToFill(int topRow, int summaryRow, int rowCount, bool multiMode,
                                 int multiCount, int multiInterval) {
  LadderFillRange range{std::max(topRow, 0), std::min(summaryRow, rowCount - 1)};
  if (multiMode) {
    // Five orders at an interval of 2 reach 4 * 2 = 8 rows from the hovered one, so the range
    // grows by that much at both ends.
    const int reach = std::max(multiCount - 1, 0) * std::max(multiInterval, 0);
    range.first = std::max(range.first - reach, 0);
    range.last = std::min(range.last + reach + 1, rowCount - 1);
  }
  return range;
}

bool IsLadderTypedPriceValid(double price, double base, const LadderQuote& quote,
                             const ILadderTickGrid& grid) {
  const int32_t upper = IsLadderPriceMissing(quote.upper) ? 0 : quote.upper;
  const int32_t lower = IsLadderPriceMissing(quote.lower) ? 0 : quote.lower;
  if (upper == 0 || lower == 0) return true;
  const double scaled = price * base;
  if (lower > upper || scaled < lower || scaled > upper) return false;
  // Adding 0.5 before the cut rounds a positive price to the nearest integer, so a product a hair
  // under 1234 still becomes 1234. The limits were tested on the unrounded value.
  const auto rounded = static_cast<int32_t>(scaled + 0.5);
  return grid.CheckUpperPrice(rounded) == rounded;
}

namespace {

void ClampCursors(int rowCount, LadderCursors& c) {
  // The last entry is the blank row, so the cursors stop one before it. The inner bound of 0 keeps
  // the range valid for std::clamp when the ladder is empty.
  const int top = std::max(rowCount - 2, 0);
  c.buy = std::clamp(c.buy, 0, top);
  c.sell = std::clamp(c.sell, 0, top);
}

}  // namespace

bool MoveLadderCursors(bool up, int lastRow, int rowCount, LadderCursors& c) {
  if (lastRow == 0) return false;
  // Up widens the buy cursor upwards and the sell cursor downwards; Down the other way round.
  int& lead = up ? c.buy : c.sell;
  int& follow = up ? c.sell : c.buy;
  // An unset cursor starts from the last-price row: with lastRow 10 the first Up puts buy on 9 and
  // sell on 11.
  lead = lead < 0 ? lastRow - 1 : lead - 1;
  follow = (follow < 0 ? lastRow : follow) + 1;
  const int dB = std::abs(c.buy - lastRow);
  const int dS = std::abs(c.sell - lastRow);
  if (dB > dS) c.sell += up ? -1 : 1;
  if (dB < dS) c.buy += up ? 1 : -1;
  ClampCursors(rowCount, c);
  return true;
}

void ShiftLadderCursors(int rows, int rowCount, LadderCursors& c) {
  // An unset cursor must stay at -1; shifting and clamping it would turn it into a real row.
  if (!c.IsSet()) return;
  c.buy += rows;
  c.sell += rows;
  ClampCursors(rowCount, c);
}
