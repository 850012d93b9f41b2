// The tick pane's benchmark lists and the intraday chart's indicator choice per kind of symbol.
// The benchmark lists: kept in step with the quote engine's lists of the current
// symbol, the check flags remembered per symbol in the symbol key's data store, and the
// benchmark dialog (command 7511).

#include <memory>
#include <string>

#include "qo/base/DialogNestGuard.h"
#include "qo/quote/BenchmarkList.h"
#include "qo/quote/BenchmarkListDlg.h"
#include "qo/tick/TickChartWnd.h"
#include "qo/tick/TickLayoutDlg.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickPaneWnd.h"
#include "qoStock/StockData.h"
#include "qoStock/StockKey.h"
#include "win/Module.h"

namespace {

constexpr UINT IDS_BENCHMARK_INDEX_STORE = 39114;
constexpr UINT IDS_INDICATOR_TYPE_STORE = 39117;

// Each entry of to takes the flag at the same position of from, when it differs.
bool CopyFlagsByPosition(const CBenchmarkList& from, CBenchmarkList* to) {
  bool changed = false;
  for (int i = 0; i < to->GetCount() && i < from.GetCount(); ++i) {
    if (to->IsOn(i) == from.IsOn(i)) continue;
    to->SetOn(i, from.IsOn(i));
    changed = true;
  }
  return changed;
}

}  // namespace

BOOL CTickPaneWnd::LoadBenchmarkIndex(CStockKey* pKey, int* pIndex) {
  if (!pKey || !pIndex) return FALSE;
  return fnGetStockDataInt(pKey, win::LoadStringText(IDS_BENCHMARK_INDEX_STORE), pIndex);
}

BOOL CTickPaneWnd::SaveBenchmarkIndex(CStockKey* pKey, int nIndex) {
  if (!pKey) return FALSE;
  const std::string name = win::LoadStringText(IDS_BENCHMARK_INDEX_STORE);
  fnRemoveStockDataInt(pKey, name);
  fnSetStockDataInt(pKey, name, nIndex);
  int stored = 0;
  if (!fnGetStockDataInt(pKey, name, &stored) || stored != nIndex) return FALSE;
  fnUpdateStockFile(pKey);
  return TRUE;
}

BOOL CTickPaneWnd::UpdateBenchmarkLists(CTickModeData* pSettings, CStockKey* pKey,
                                        BOOL bReload) {
  if (!pSettings) return FALSE;
  int index = 1;
  if (!LoadBenchmarkIndex(pKey, &index)) index = 1;
  const BOOL related = FillBenchmarkList(pSettings, pKey, bReload, 1);
  const BOOL own = FillBenchmarkList(pSettings, pKey, bReload, 0);
  const std::shared_ptr<CBenchmarkList> list1 = pSettings->GetBenchmarkList(1);
  if (!list1 || list1->GetCount() == 0) index = 0;
  pSettings->SetBenchmarkIndex(index);
  return related && own ? TRUE : FALSE;
}

BOOL CTickPaneWnd::FillBenchmarkList(CTickModeData* pSettings, CStockKey* pKey, BOOL bReload,
                                     int nKind) {
  const std::shared_ptr<CBenchmarkList> list = pSettings ? pSettings->GetBenchmarkList(nKind)
                                                         : nullptr;
  if (!list) return FALSE;
  if (!pKey) {
    list->RemoveAll();
    return FALSE;
  }
  if (nKind != 0 && nKind != 1) return FALSE;
  CBenchmarkList defaults(nKind);
  defaults.FillFromQuotes(pKey);
  if (bReload || list->GetCount() == 0) {
    // After a symbol change the flags come from what was stored for the symbol.
    std::vector<std::string> stored;
    if (fnGetStockDataStrings(pKey, CBenchmarkList::GetStoreName(nKind), &stored)) {
      CBenchmarkList saved(nKind);
      saved.LoadFromStock(pKey);
      if (defaults.GetCount() > 0) saved.ApplyFlagsTo(&defaults);
    }
  } else if (defaults.GetCount() > 0) {
    list->ApplyFlagsTo(&defaults);
  }
  // The engine's current entries; an entry new to it keeps its default flag.
  defaults.SaveToStock(pKey);
  *list = defaults;
  return TRUE;
}

void CTickPaneWnd::OnBenchmarkCommand() {
  CTickModeData* settings = GetTickModeData();
  if (!settings || !m_pStockKey) return;
  CDialogNestGuard guard;
  if (!guard.CanProceed(this)) return;
  const std::shared_ptr<CBenchmarkList> lists[2] = {settings->GetBenchmarkList(0),
                                                    settings->GetBenchmarkList(1)};
  if (!lists[0] || !lists[1]) return;
  const CBenchmarkList copies[2] = {*lists[0], *lists[1]};
  CBenchmarkListDlg dlg(settings->GetShowBenchmark(), settings->GetBenchmarkIndex(), &copies[0],
                        &copies[1], this);
  m_bMenuOpen = TRUE;
  const INT_PTR answer = dlg.DoModal();
  m_bMenuOpen = FALSE;
  if (answer != IDOK) return;
  bool changed = false;
  if (dlg.GetShow() != settings->GetShowBenchmark()) {
    settings->SetShowBenchmark(dlg.GetShow() != FALSE);
    changed = true;
  }
  if (dlg.GetSelected() != settings->GetBenchmarkIndex()) {
    settings->SetBenchmarkIndex(dlg.GetSelected());
    changed = true;
  }
  for (int i = 0; i < 2; ++i)
    if (CopyFlagsByPosition(dlg.GetResultList(i), lists[i].get())) changed = true;
  if (!changed) return;
  SaveBenchmarkIndex(m_pStockKey, settings->GetBenchmarkIndex());
  lists[0]->SaveToStock(m_pStockKey);
  lists[1]->SaveToStock(m_pStockKey);
  if (auto* chart = dynamic_cast<CTickChartWnd*>(GetChild(m_visible[0]))) {
    if (chart->GetSafeHwnd()) chart->OnBenchmarkSettingChanged();
  }
  NotifyPageChanged(2);
}

BOOL CTickPaneWnd::HasBenchmarkEntries() const {
  CTickModeData* settings = GetTickModeData();
  if (!settings) return FALSE;
  for (int i = 0; i < 2; ++i)
    if (auto list = settings->GetBenchmarkList(i); list && list->GetCount() > 0) return TRUE;
  return FALSE;
}

// ---- Indicator per symbol type ----

void CTickPaneWnd::SaveIndicatorForSymbolType(CStockKey* pKey, int nIndicator) {
  if (!pKey) return;
  fnSymbolTypeSetInt(pKey, win::LoadStringText(IDS_INDICATOR_TYPE_STORE), nIndicator);
  fnUpdateSymbolFile();
}

BOOL CTickPaneWnd::SelectIndicatorForSymbol(CTickModeData* pSettings, CStockKey* pKey) {
  if (!pSettings || !pKey) return TRUE;
  const int type = pKey->GetSymbolType();
  const int sub = pKey->GetSubType();
  // Only the dialog's table of arrangements is used; it is never shown here.
  const CTickLayoutDlg table(0, type, sub, 0);
  const int before = pSettings->GetInd();
  int chosen = before;
  if (!table.IsArrangementAllowed(type, sub, chosen)) {
    chosen = 0;
    fnSymbolTypeGetInt(pKey, win::LoadStringText(IDS_INDICATOR_TYPE_STORE), &chosen);
    if (!table.IsArrangementAllowed(type, sub, chosen))
      chosen = table.GetDefaultArrangement(type, sub);
  }
  // A kind of symbol without arrangements has nothing to choose: the choice stays.
  if (chosen == CTickLayoutDlg::kNoRows) return TRUE;
  SaveIndicatorForSymbolType(pKey, chosen);
  pSettings->SetInd(chosen);
  if (chosen != before) NotifyPageChanged(1);
  return TRUE;
}
