/*
 * Fills a tick list with the symbols related to the pane's current one. LoadItems reads the
 * relation rows from the stock key, AppendBaseAttrIDs turns each chosen row into symbol ids, and
 * the derived base class takes the finished list.
 */
#include "qo/tick/TickCompareWnd.h"

#include <cstdlib>
#include <cstring>

#include "feed/DBData.h"
#include "feed/ProviderRecords.h"
#include "qoStock/StockKey.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"

IMPLEMENT_DYNCREATE(CTickCompareWnd, CTickDerivedWnd)

namespace {

TickListKind CompareKind() {
  return TickListKind{{{2, 0}, {48, 0}, {78, 2}, {79, 5}, {51, 3}, {52, 4}, {47, 1}},
                      19,
                      CTickListGrid::kTitlesCompare,
                      9108,
                      true,
                      true};
}

}  // namespace

CTickCompareWnd::CTickCompareWnd() : CTickDerivedWnd(CompareKind()) {}

BOOL CTickCompareWnd::AppendBaseAttrIDs(const std::string& text, std::vector<std::string>& ids) {
  void* records = nullptr;
  int count = 0;
  const int ok = MVGetBaseAttrs(text.c_str(), &records, &count, 1);
  const bool got = ok && records;
  if (got) {
    const auto* rows = static_cast<const ProviderSymbolRecord*>(records);
    for (int i = 0; i < count; ++i) {
      // The id sits in a fixed-size array, so strnlen stops at its end even if no terminator is
      // stored.
      const std::string id =
          win::Trim(std::string(rows[i].szID, strnlen(rows[i].szID, sizeof rows[i].szID)));
      if (!id.empty()) ids.push_back(id);
    }
  }
  // The block is the caller's also when the call failed.
  std::free(records);
  return got ? TRUE : FALSE;
}

// The old items go first and AttachItems runs last in each case, so without a symbol the list ends
// up empty.
void CTickCompareWnd::LoadItems() {
  ClearItems();
  if (CStockKey* key = GetStockKey()) {
    key->UpdateDBData(DB_RELATIONS, "");
    const int count = key->GetDBItemCount(DB_RELATIONS, "");
    std::vector<std::string> ids;
    for (int i = 0; i < count; ++i) {
      std::vector<std::string> item;
      if (!key->GetDBItemStringArrayAt(DB_RELATIONS, i, "", item) || item.empty()) continue;
      // Only rows whose first field is "2" count: {"1", "A"} is skipped, {"2", "B"} passes "B" on.
      if (!win::EqualNoCase(win::Trim(item.front()), "2")) continue;
      AppendBaseAttrIDs(item.back(), ids);
    }
    SetItemIds(ids);
  }
  AttachItems();
}

void CTickCompareWnd::OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) {
  if (nType == MVS_InfoDataChange) return;
  CTickDerivedWnd::OnMVDataNotify(nType, pRecord, bCurrent);
}
