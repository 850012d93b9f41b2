/*
 * Moves a list of flagged symbols between memory, a symbol key's data store and the quote hub. In
 * the store one name carries three values: the kind as a single integer, the symbols as strings
 * and the flags as integers, the last two matched by index. Saving and loading must therefore keep
 * the same order.
 */
#include "qo/quote/BenchmarkList.h"

#include <algorithm>
#include <memory>

#include "qo/marketdata/StockList.h"
#include "qo/marketdata/StockMgr.h"
#include "qoStock/StockData.h"
#include "qoStock/StockKey.h"
#include "win/Module.h"

namespace {

constexpr UINT IDS_BENCHMARK_STORE_0 = 39115;
constexpr UINT IDS_BENCHMARK_STORE_1 = 39116;
constexpr int kRelatedBenchmarkKind = 7;

}  // namespace

int CBenchmarkList::GetOnCount() const {
  return static_cast<int>(
      std::count_if(m_entries.begin(), m_entries.end(), [](const Entry& e) { return e.bOn != 0; }));
}

void CBenchmarkList::Add(const std::string& symbol, BOOL bOn) {
  m_entries.push_back(Entry{symbol, static_cast<BYTE>(bOn ? 1 : 0)});
}

BOOL CBenchmarkList::ApplyFlagsTo(CBenchmarkList* pOther) const {
  if (!pOther || pOther->m_nKind != m_nKind) return FALSE;
  for (Entry& entry : pOther->m_entries) {
    // Entries are matched by symbol, not by place. One without a match keeps its flag, and if a
    // symbol stands here twice the first one decides.
    auto it = std::find_if(m_entries.begin(), m_entries.end(),
                           [&](const Entry& mine) { return mine.strSymbol == entry.strSymbol; });
    if (it != m_entries.end()) entry.bOn = it->bOn;
  }
  return TRUE;
}

std::string CBenchmarkList::GetStoreName(int nKind) {
  if (nKind == 0) return win::LoadStringText(IDS_BENCHMARK_STORE_0);
  if (nKind == 1) return win::LoadStringText(IDS_BENCHMARK_STORE_1);
  return std::string();
}

void CBenchmarkList::SaveToStock(CStockKey* pKey) const {
  if (!pKey || (m_nKind != 0 && m_nKind != 1)) return;
  const std::string name = GetStoreName(m_nKind);
  // The old values go first because the entries below are appended; otherwise a second save would
  // add to the first.
  fnRemoveStockDataInt(pKey, name);
  fnRemoveStockDataStrings(pKey, name);
  fnRemoveStockDataInts(pKey, name);
  fnSetStockDataInt(pKey, name, m_nKind);
  for (const Entry& entry : m_entries) {
    fnAppendStockDataString(pKey, name, entry.strSymbol);
    fnAppendStockDataInt(pKey, name, entry.bOn ? 1 : 0);
  }
  fnUpdateStockFile(pKey);
}

void CBenchmarkList::LoadFromStock(CStockKey* pKey) {
  if (!pKey || (m_nKind != 0 && m_nKind != 1)) return;
  // Taken before a stored kind may replace m_nKind, so the symbols and flags come from the same
  // name as the kind.
  const std::string name = GetStoreName(m_nKind);
  m_entries.clear();
  int kind = m_nKind;
  if (fnGetStockDataInt(pKey, name, &kind)) m_nKind = kind;
  std::vector<std::string> symbols;
  std::vector<int> flags;
  fnGetStockDataStrings(pKey, name, &symbols);
  fnGetStockDataInts(pKey, name, &flags);
  // A symbol without a flag loads as off: with three symbols and the flags 1 and 0, the third is
  // off.
  for (size_t i = 0; i < symbols.size(); ++i)
    Add(symbols[i], i < flags.size() && flags[i] == 1 ? TRUE : FALSE);
}

void CBenchmarkList::FillFromQuotes(CStockKey* pKey) {
  if (!pKey || !g_pStockMgr || (m_nKind != 0 && m_nKind != 1)) return;
  CStockList* created = nullptr;
  const BOOL ok = m_nKind == 0
                      ? g_pStockMgr->CreateBenchmarkList(pKey, &created)
                      : g_pStockMgr->CreateRelatedList(pKey, kRelatedBenchmarkKind, &created);
  // Takes ownership before the result is checked, so a list handed back along with a failure is
  // freed too.
  const std::unique_ptr<CStockList> list(created);
  if (!ok || !list) return;
  m_entries.clear();
  for (int i = 0; i < list->GetCount(); ++i) {
    // Related symbols all start on; a benchmark starts on only when its row's extra value is 1.
    const BOOL on = m_nKind == 0 ? (list->GetRowExtra(i) == 1 ? TRUE : FALSE) : TRUE;
    Add(list->GetSymbolID(i, FALSE), on);
  }
}
