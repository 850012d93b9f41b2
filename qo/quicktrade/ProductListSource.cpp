/*
 * Reads the quick-trade product lists from the symbol groups and the stock pool. The group reader
 * finds the product group first and then opens a sub-group by its combined path; the strike option
 * picker builds on it and adds the underlying's last price from the pool.
 */
#include "qo/quicktrade/ProductListSource.h"

#include <cstring>

#include "feed/Fields.h"
#include "qo/services/DefaultTradeSymbols.h"
#include "qoStock/StockKey.h"
#include "qoSymbol/SymbolListMgr.h"
#include "qoTrade/StockMgr2.h"

namespace {

constexpr char kProductGroup[] = "G01010";
constexpr char kOptionsGroup[] = "G11010110";
constexpr char kOptionUnderlying[] = "TXO00.TF";

std::string GroupKey(const GroupInfo& info) {
  // strnlen bounds the copy for a key that fills its whole array without a terminator.
  return std::string(info.szKey, strnlen(info.szKey, sizeof info.szKey));
}

}  // namespace

const char* const kProductContinuousFutures[4] = {"FITX*1.TF", "FITE*1.TF", "FITF*1.TF",
                                                  "FIMTX*1.TF"};

std::vector<std::string> ContinuousFuturesReadIds(CStockMgr2& pool) {
  std::vector<std::string> out;
  for (const char* id : kProductContinuousFutures) {
    pool.AddPoolStockKey(id, 0);
    if (CStockKey* key = pool.GetPoolStockKey(id)) {
      std::string read;
      key->GetReadID(read, 0);
      out.push_back(read);
    }
  }
  return out;
}

// The output is cleared first, so a false return leaves it empty; true can also come with no
// symbols.
bool ProductGroupSymbols(const CQOSymbolListMgr& lists, const std::string& subGroup,
                         std::vector<SymbolInfo>* symbols) {
  symbols->clear();
  const int n = lists.GetGroupCount(kProductSymbolGroups, nullptr);
  bool found = false;
  for (int j = 0; j < n && !found; ++j) {
    GroupInfo info{};
    HSYMGROUP top = nullptr;
    // The order of the tests matters: info is read only once GetGroupInfo has filled it. The loop
    // stops at the first match.
    found = lists.GetGroupInfo(kProductSymbolGroups, nullptr, j, &info) &&
            lists.GetGroupHandle(info.nKind, GroupKey(info), &top, 0) &&
            GroupKey(info) == kProductGroup;
  }
  HSYMGROUP group = nullptr;
  if (!found ||
      !lists.GetGroupHandle(kProductSymbolGroups, std::string(kProductGroup) + "," + subGroup,
                            &group, 0) ||
      !group)
    return false;
  for (int i = 0; i < lists.GetGroupSymbolCount(group); ++i) {
    SymbolInfo info{};
    if (lists.GetGroupSymbolInfo(group, i, &info)) symbols->push_back(info);
  }
  return true;
}

std::string PickStrikeOption(const CQOSymbolListMgr& lists, CStockMgr2& pool) {
  std::vector<SymbolInfo> options;
  // Leaving here happens before the pool is touched, so there is no key to let go.
  if (!ProductGroupSymbols(lists, kOptionsGroup, &options)) return std::string();
  // This text stands when the pool has no key for the underlying.
  std::string strike = "0";
  // A symbol the engine does not know adds no user, so none is taken away.
  const BOOL added = pool.AddPoolStockKey(kOptionUnderlying, 0);
  if (CStockKey* key = pool.GetPoolStockKey(kOptionUnderlying)) {
    key->UpdateQuote();
    key->GetFieldString(FIELD_LAST_PRICE, strike, 0);
  }
  // The key is released only after its price has been copied into strike, and only if the add
  // above succeeded, which keeps adds and removals paired.
  if (added) pool.DelPoolStockKey(kOptionUnderlying);
  std::vector<std::string> ids;
  for (const SymbolInfo& info : options)
    ids.emplace_back(info.szID, strnlen(info.szID, sizeof info.szID));
  return PickDefaultOption(ids, DefaultStrikeText(strike));
}
