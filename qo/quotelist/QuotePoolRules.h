#pragma once
// The rules of the quote list pane's key pools over plain inputs: the window of rows it
// subscribes, the comma lists of spot and related ids, the spot price of a field text, and the
// field lists whose cells depend on a spot or a related symbol.

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "feed/Fields.h"
#include "qoStock/StockKey.h"

namespace quotepool {

// Fields whose cells need the spot (underlying) symbol's price, in the order they are collected.
inline constexpr int kSpotFields[] = {
    FIELD_BOARD_VALUE_A,      FIELD_BOARD_VALUE_B,     FIELD_OPT_FIGURE_A, FIELD_OPT_FIGURE_B,
    FIELD_OPT_FIGURE_C,       FIELD_OPT_FIGURE_D,      FIELD_OPT_FIGURE_E, FIELD_OPT_FIGURE_F,
    FIELD_OPT_FIGURE_G,       FIELD_OPT_FIGURE_H,      FIELD_UNDERLYING,   FIELD_SPOT_LAST,
    FIELD_SPOT_CHANGE,        FIELD_SPOT_CHANGE_RATIO, FIGURE_MONEYNESS,   FIGURE_STRIKE,
    FIELD_WARRANT_SPOT_PRICE, FIELD_OPT_FIGURE_I,      FIELD_SPOT_TITLE,   FIELD_OPT_WHOLE_A,
    FIELD_OPT_WHOLE_B};
// Fields recomputed when the option figures change.
inline constexpr int kOptionFields[] = {FIELD_OPT_FIGURE_A, FIELD_OPT_FIGURE_B, FIELD_OPT_FIGURE_C,
                                        FIELD_OPT_FIGURE_D, FIELD_OPT_FIGURE_E, FIELD_OPT_FIGURE_F,
                                        FIELD_OPT_FIGURE_G, FIELD_OPT_FIGURE_H, FIGURE_MONEYNESS,
                                        FIGURE_STRIKE,      FIELD_OPT_FIGURE_I};
// Fields that read a second related symbol.
inline constexpr int kReadFields[] = {FIELD_ODD_PRICE_DIFF, FIELD_QUOTE_PRICE_DIFF};
// A list row that holds a symbol (sub-title and caption rows count from 1000000 up).
inline bool IsListRow(int nListRow) { return nListRow >= 0 && nListRow <= 999999; }
// The missing price.
inline constexpr double kNoPrice = -2147483648.0;

// The previous, the shown and the next page: from max(0, first - page), at most three pages and
// never past the last row.
struct RowWindow {
  int start = 0;
  int count = 0;
};
RowWindow SubscriptionWindow(int nFirst, int nPageRows, int nRowCount);

// Whether the id is a whole entry of a comma list ("a,b," or "a,b").
bool ListHasId(const std::string& list, const std::string& id);
// Appends "id," unless the id is empty or an entry already; true when appended.
bool AppendIdOnce(std::string& list, const std::string& id);
void TrimTrailingCommas(std::string& list);
std::vector<std::string> SplitIds(const std::string& list);

// The price a key's field text gives: missing for the no-value result or "--", else the number.
double ParsePrice(int32_t nResult, const std::string& text);

// Appends, in list order, every field of the list the title shows; true when any was added.
template <size_t N>
bool CollectFields(const int (&fields)[N], const std::function<bool(int)>& shows,
                   std::vector<int>& out) {
  bool any = false;
  for (int f : fields)
    if (shows(f)) {
      out.push_back(f);
      any = true;
    }
  return any;
}

}  // namespace quotepool
