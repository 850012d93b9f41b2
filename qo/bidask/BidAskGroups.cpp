/*
 * Walks the two-level symbol groups of the list manager and hands each filled sub-group to a
 * callback. The symbol test uses this walk and compares the last symbol of each sub-group until
 * one matches.
 */
#include "qo/bidask/BidAskGroups.h"

#include <cstring>

#include "qo/marketdata/StockMgr.h"
#include "qoSymbol/SymbolListMgr.h"

namespace {

// Stops at the terminator or at the field's size, so a field filled to its last byte is not read
// beyond its end.
std::string FixedText(const char* text, size_t nSize) {
  return std::string(text, strnlen(text, nSize));
}

}  // namespace

void WalkBidAskGroups(const std::function<bool(CQOSymbolListMgr&, int, int, HSYMGROUP)>& fn) {
  CQOSymbolListMgr* mgr = g_pStockMgr ? g_pStockMgr->GetSymbolListMgr() : nullptr;
  if (!mgr) return;
  const int categories = mgr->GetGroupCount(kBidAskGroupKind, nullptr);
  for (int i = 0; i < categories; ++i) {
    GroupInfo top{};
    HSYMGROUP category = nullptr;
    // An entry that cannot be read is skipped and the walk goes on with the next.
    if (!mgr->GetGroupInfo(kBidAskGroupKind, nullptr, i, &top)) continue;
    if (!mgr->GetGroupHandle(kBidAskGroupKind, FixedText(top.szKey, sizeof top.szKey), &category,
                             0))
      continue;
    const int subs = mgr->GetGroupCount(kBidAskGroupKind, category);
    for (int j = 0; j < subs; ++j) {
      GroupInfo sub{};
      HSYMGROUP handle = nullptr;
      if (!mgr->GetGroupInfo(kBidAskGroupKind, category, j, &sub)) continue;
      if (!mgr->GetGroupHandle(kBidAskGroupKind, FixedText(sub.szKey, sizeof sub.szKey), &handle,
                               0))
        continue;
      // Callbacks may rely on at least one symbol, so the index count - 1 used below is not
      // negative.
      if (mgr->GetGroupSymbolCount(handle) <= 0) continue;
      if (fn(*mgr, i, j, handle)) return;
    }
  }
}

std::string BidAskSymbolID(const SymbolInfo& info) {
  return FixedText(info.szID, sizeof info.szID);
}

bool IsBidAskGroupSymbol(const std::string& symbol) {
  if (symbol.empty()) return false;
  bool found = false;
  WalkBidAskGroups([&](CQOSymbolListMgr& mgr, int, int, HSYMGROUP handle) {
    SymbolInfo info{};
    if (!mgr.GetGroupSymbolInfo(handle, mgr.GetGroupSymbolCount(handle) - 1, &info)) return false;
    found = BidAskSymbolID(info) == symbol;
    return found;
  });
  return found;
}
