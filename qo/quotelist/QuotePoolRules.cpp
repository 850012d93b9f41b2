/*
 * Stateless helpers for row windows, id lists and prices; AppendIdOnce ends each id with a comma,
 * and SplitIds skips the empty entries this leaves.
 */
#include "qo/quotelist/QuotePoolRules.h"

#include <algorithm>
#include <cstdlib>

namespace quotepool {

RowWindow SubscriptionWindow(int nFirst, int nPageRows, int nRowCount) {
  RowWindow w;
  if (nRowCount <= 0 || nPageRows <= 0) return w;
  // With 100 rows, pages of 20 and first row 50, start is 30 and count is min(100, 60, 70) = 60.
  w.start = std::min(std::max(0, nFirst - nPageRows), nRowCount);
  w.count = std::min({nRowCount, 3 * nPageRows, nRowCount - w.start});
  return w;
}

bool ListHasId(const std::string& list, const std::string& id) {
  if (id.empty()) return false;
  for (size_t p = list.find(id); p != std::string::npos; p = list.find(id, p + 1)) {
    // A hit inside a longer id is passed over: in "112,12," the search for "12" hits at 1, after a
    // digit, then matches at 4.
    const bool head = p == 0 || list[p - 1] == ',';
    const size_t end = p + id.size();
    if (head && (end == list.size() || list[end] == ',')) return true;
  }
  return false;
}

bool AppendIdOnce(std::string& list, const std::string& id) {
  if (id.empty() || ListHasId(list, id)) return false;
  list += id;
  list += ',';
  return true;
}

void TrimTrailingCommas(std::string& list) {
  while (!list.empty() && list.back() == ',') list.pop_back();
}

std::vector<std::string> SplitIds(const std::string& list) {
  std::vector<std::string> out;
  for (size_t p = 0; p <= list.size();) {
    size_t c = list.find(',', p);
    if (c == std::string::npos) c = list.size();
    if (c > p) out.push_back(list.substr(p, c - p));
    p = c + 1;
  }
  return out;
}

double ParsePrice(int32_t nResult, const std::string& text) {
  if (nResult == INT32_MIN || text == "--") return kNoPrice;
  char* end = nullptr;
  const double v = std::strtod(text.c_str(), &end);
  // Text after a leading number is ignored, so "12.5x" gives 12.5.
  return end == text.c_str() ? kNoPrice : v;
}

}  // namespace quotepool
