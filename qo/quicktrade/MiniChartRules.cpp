/*
 * Holds decisions of the mini chart windows that need no window: wheel delta to scroll code, price
 * to label colours, and the renewal of a symbol's benchmark lists. The first two work on their
 * arguments alone; the last reads and writes the symbol's stored data and the settings.
 */
#include "qo/quicktrade/MiniChartRules.h"

#include <memory>
#include <vector>

#include "qo/quote/BenchmarkList.h"
#include "qo/tick/TickModeData.h"
#include "qoStock/StockData.h"
#include "win/Messages.h"
#include "win/Module.h"

namespace {

constexpr int kWheelNotch = 120;
constexpr UINT IDS_MINI_BENCHMARK_INDEX = 39114;
// Written as a subtraction because 2147483648 does not fit an int, so the minimum cannot be a
// plain negated literal.
constexpr int kNoPrice = -2147483647 - 1;

constexpr int kSlotUpperText = 347;
constexpr int kSlotUpperBox = 31;
constexpr int kSlotLowerText = 348;
constexpr int kSlotLowerBox = 33;
constexpr int kSlotFlat = 27;
constexpr int kSlotUp = 28;
constexpr int kSlotDown = 29;

void UpdateOneList(CTickModeData* pSettings, CStockKey* pKey, int nList,
                   const MiniBenchmarkFill& fill) {
  const std::shared_ptr<CBenchmarkList> current = pSettings->GetBenchmarkList(nList);
  // The shared_ptr keeps the list alive while its contents are replaced; other holders of it see
  // the new contents, since the object stays the same.
  if (!current) return;
  CBenchmarkList fresh(nList);
  if (fill) fill(pKey, &fresh);
  const std::string name = CBenchmarkList::GetStoreName(nList);
  std::vector<std::string> stored;
  if (fnGetStockDataStrings(pKey, name, &stored) && !stored.empty()) {
    CBenchmarkList saved(nList);
    saved.LoadFromStock(pKey);
    // A list stored under another index says nothing of this one's flags.
    if (fresh.GetCount() > 0 && saved.GetKind() == nList) saved.ApplyFlagsTo(&fresh);
  }
  fresh.SaveToStock(pKey);
  *current = fresh;
}

}  // namespace

BOOL MiniListWheelCode(int nDelta, UINT* pCode) {
  // A delta of 240 gives one SB_PAGEUP, not two; 60 gives FALSE.
  if (nDelta == 0 || nDelta % kWheelNotch != 0) return FALSE;
  if (pCode) *pCode = nDelta > 0 ? SB_PAGEUP : SB_PAGEDOWN;
  return TRUE;
}

MiniPriceLabelLook MiniPriceLabelColors(const std::string& label, const std::string& upperText,
                                        const std::string& lowerText, int nPrice,
                                        int nReferencePrice) {
  if (label == upperText) return {kSlotUpperText, kSlotUpperBox};
  if (label == lowerText) return {kSlotLowerText, kSlotLowerBox};
  // These cases precede the comparisons, as a missing price would otherwise count as a fall. With
  // reference 1000, 1050 gives slot 28 and 950 slot 29.
  if (nPrice == 0 || nPrice == kNoPrice || nReferencePrice < 1) return {kSlotFlat, -1};
  if (nPrice > nReferencePrice) return {kSlotUp, -1};
  if (nPrice < nReferencePrice) return {kSlotDown, -1};
  return {kSlotFlat, -1};
}

void UpdateMiniBenchmarkLists(CTickModeData* pSettings, CStockKey* pKey,
                              const MiniBenchmarkFill& fill) {
  if (!pSettings || !pKey) return;
  UpdateOneList(pSettings, pKey, 1, fill);
  UpdateOneList(pSettings, pKey, 0, fill);
  int index = 1;
  if (!fnGetStockDataInt(pKey, win::LoadStringText(IDS_MINI_BENCHMARK_INDEX), &index)) index = 1;
  const std::shared_ptr<CBenchmarkList> related = pSettings->GetBenchmarkList(1);
  // Tested after both lists were renewed, so the count is that of the new symbol.
  if (!related || related->GetCount() == 0) index = 0;
  pSettings->SetBenchmarkIndex(index);
}
