// The option board's series: the product's contracts from the engine, their grouping into
// months and strikes, the series selector, the current series, the subscription of the visible
// rows and the at-the-money centring.

#include <algorithm>
#include <cstdlib>
#include <cstring>

#include "server/MVProxy2/MVProxy.h"
#include "feed/Fields.h"
#include "qo/base/SymbolChecks.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/optionboard/OptionBoardLook.h"
#include "qo/optionboard/OptionCalcTable.h"
#include "qo/optionboard/OptionModeData.h"
#include "qo/optionboard/OptionPaneWnd.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "win/TextUtil.h"

namespace {

using namespace optionlook;

// One attribute record is a two-byte kind followed by 128 bytes of text, which makes 130.
constexpr int kAttrRecordSize = 130;
constexpr int kAttrTextSize = 128;
constexpr int kRelationRecordSize = 94;
constexpr int kSymbolIdOffset = 2;
// These tags mark the selector's entries and run opposite to m_SeriesType: type 1 lists months,
// whose entries carry 2, while strike entries carry 1.
constexpr int kItemMonth = 2;
constexpr int kItemStrike = 1;

// Reads a fixed-width field that may fill its whole width without a terminating zero, so the
// length is bounded by size as well as by the first zero.
std::string FixedText(const char* p, size_t size) {
  size_t n = 0;
  while (n < size && p[n]) ++n;
  return std::string(p, n);
}

}  // namespace

// ---- The engine's answers ----

BOOL COptionPaneWnd::ReadContractIDs(const std::string& productId, std::vector<std::string>& out) {
  out.clear();
  return g_pStockMgr && g_pStockMgr->GetRelatedIDs(productId, kRelationContracts, &out);
}

// Takes the first option record whose trimmed text is not empty; a blank one does not end the
// search. FALSE always comes with an empty out.
BOOL COptionPaneWnd::ReadContractAttrText(const std::string& id, std::string& out) {
  out.clear();
  void* records = nullptr;
  int count = 0;
  const int ok = MVGetExtendedAttr(id.c_str(), &records, &count);
  BOOL found = FALSE;
  if (ok && records)
    for (int i = 0; i < count && !found; ++i) {
      const char* record = static_cast<const char*>(records) + i * kAttrRecordSize;
      int16_t kind = 0;
      // The kind is copied out because the buffer is raw bytes and should not be read through an
      // int16_t pointer.
      std::memcpy(&kind, record, sizeof kind);
      if (kind != kExtAttrOption) continue;
      out = win::Trim(FixedText(record + 2, kAttrTextSize));
      found = !out.empty();
    }
  // The caller owns the record buffer. This line is reached on success and on failure alike, and
  // freeing a null pointer does nothing.
  std::free(records);
  return found;
}

BOOL COptionPaneWnd::ReadUnderlyingRelation(const std::string& productId, std::string& out) {
  out.clear();
  CMVSymbol* symbol = MVGetSymbol(productId.c_str());
  if (!symbol) return FALSE;
  void* records = nullptr;
  int count = 0;
  // Only the first record is used, even if several come back. The buffer and the symbol are both
  // given back below, whatever the outcome.
  if (MVGetSymbolRelation(symbol, kRelationUnderlying, &records, &count) && records && count > 0)
    out = FixedText(static_cast<const char*>(records) + kSymbolIdOffset,
                    kRelationRecordSize - kSymbolIdOffset);
  std::free(records);
  MVReleaseSymbol(symbol);
  return out.empty() ? FALSE : TRUE;
}

// ---- Loading ----

CStockKey* COptionPaneWnd::GetProductKey() {
  // Each call also refreshes m_SymbolID from the settings, and LoadContractList depends on that. A
  // null result means no settings, no product, or no key for it in the pool.
  COptionModeData* settings = GetOptionModeData();
  if (!settings) return nullptr;
  settings->GetSymbolID(m_SymbolID);
  return m_SymbolID.empty() ? nullptr : m_ProductPool->GetPoolStockKey(m_SymbolID);
}

void COptionPaneWnd::LoadUnderlyingRelations() {
  m_UnderlyingRelations.clear();
  std::string list;
  if (!COptionModeData::GetOptionProductList(list)) return;
  for (const std::string& product : win::Split(list, ',')) {
    if (product.empty()) continue;
    std::string text;
    if (ReadUnderlyingRelation(product, text)) m_UnderlyingRelations[product] = text;
  }
}

// With bProduct the product pool is rebuilt from scratch, adding the product, its related future
// and its spot. Without it the pool is used as it stands, and if bKeep is also false only the
// arbitrage combo is filled and out stays empty.
BOOL COptionPaneWnd::LoadContractList(std::vector<std::string>& out, BOOL bProduct, BOOL bKeep) {
  out.clear();
  CStockKey* product = nullptr;
  if (bProduct) {
    m_ProductPool->ClearPoolStockKey();
    m_ProductSymbols.clear();
    // Called only to refresh m_SymbolID: the pool was just cleared, so the key itself is fetched
    // again below, once the id has been added.
    GetProductKey();
    if (m_SymbolID.empty()) return FALSE;
    m_ProductPool->AddPoolStockKey(m_SymbolID, 0, 1, 1);
    m_ProductSymbols.push_back(m_SymbolID);
    product = GetProductKey();
    if (!product) return FALSE;
    product->GetExtAttrField(kExtAttrRelated, "V1", m_RelatedID);
    if (!m_RelatedID.empty()) {
      m_RelatedReadIDs.clear();
      m_ProductPool->AddPoolStockKey(m_RelatedID, 0, 1, 1);
      m_ProductSymbols.push_back(m_RelatedID);
      AddRelatedReadID();
    }
    product->GetSpotID(m_SpotID);
    if (!m_SpotID.empty()) {
      m_ProductPool->AddPoolStockKey(m_SpotID, 0, 1, 1);
      m_ProductSymbols.push_back(m_SpotID);
    }
  } else {
    if (!bKeep) {
      FillArbitrageFutureCombo();
      return TRUE;
    }
    product = GetProductKey();
    if (!product) return FALSE;
  }
  std::string id;
  product->GetID(id);
  const BOOL ok = ReadContractIDs(id, out);
  // Contracts of linked products are appended after the product's own and before m_ContractSet is
  // built, so the set covers both. The return value reports only on the product's own list.
  ListRelatedContracts(product, out);
  m_ContractSet.clear();
  for (const std::string& contract : out) m_ContractSet[contract] = contract;
  FillArbitrageFutureCombo();
  return ok;
}

BOOL COptionPaneWnd::ReadLinkedProducts(CStockKey* pProduct, std::string& out) {
  out.clear();
  return pProduct && pProduct->GetExtAttrField(kExtAttrLinked, "V1", out);
}

void COptionPaneWnd::ListRelatedContracts(CStockKey* pProduct, std::vector<std::string>& out) {
  std::string linked;
  if (!ReadLinkedProducts(pProduct, linked)) return;
  for (const std::string& other : win::Split(linked, ',')) {
    // ReadContractIDs clears its output first, so each linked product is read into a list of its
    // own. Reading straight into out would drop what was already collected.
    std::vector<std::string> more;
    if (!other.empty() && ReadContractIDs(other, more))
      out.insert(out.end(), more.begin(), more.end());
  }
}

void COptionPaneWnd::BuildContractGroups(const std::vector<std::string>& ids) {
  std::vector<std::pair<std::string, std::string>> contracts;
  contracts.reserve(ids.size());
  for (const std::string& id : ids) {
    std::string text;
    // A contract the engine has no attributes for keeps its place in the list, unparsed.
    ReadContractAttrText(id, text);
    contracts.emplace_back(id, text);
  }
  optionseries::BuildGroups(contracts, m_MonthGroups, m_StrikeGroups);
  // The longest label is judged by number of characters, not by drawn width; among equals the
  // first one stays.
  m_WidestLabel.clear();
  for (const auto& g : m_MonthGroups)
    if (g->ComboText().size() > m_WidestLabel.size()) m_WidestLabel = g->ComboText();
}

// Tearing down the groups, clock listener and timer happens for a reload or a rebuild, but setting
// them up again happens only for a rebuild. The old listener is removed before a new one is added,
// so the board is not registered twice.
BOOL COptionPaneWnd::ReloadSeries(BOOL bReload, BOOL bProduct, BOOL bRebuild, BOOL bKeepSelector,
                                  BOOL /*bKeepModeButtons*/) {
  if (bReload || bRebuild) {
    FreeGroups();
    if (!bKeepSelector && m_SeriesCombo.GetSafeHwnd()) m_SeriesCombo.ResetContent();
    if (m_ClockListening)
      if (CFrameMgrHost* mgr = GetFrameMgrHost()) mgr->RemoveClockListener(this);
    m_ClockListening = false;
    KillTimer(kSeriesTimer);
  }
  std::vector<std::string> ids;
  if (!LoadContractList(ids, bReload || bProduct, TRUE)) {
    // No chain: empty grids, and no spreads of the product shown before.
    Relayout(TRUE);
    RebuildColumns();
    m_SpreadRows.clear();
    m_SpreadBuiltFor.clear();
    if (m_SpreadGrid && m_SpreadGrid->GetSafeHwnd()) {
      m_SpreadGrid->SetRows(m_SpreadRows);
      m_SpreadGrid->Invalidate(FALSE);
    }
    Invalidate(FALSE);
    return FALSE;
  }
  if (bRebuild) {
    BuildContractGroups(ids);
    FillSeriesCombo();
    SortCurrentGroup();
    // Keeping the selector passes FALSE twice, which lets the stored scroll place be restored.
    // Otherwise the selection is reset and the group sorted again.
    ApplySeriesSelection(!bKeepSelector, !bKeepSelector);
    if (CFrameMgrHost* mgr = GetFrameMgrHost()) {
      mgr->AddClockListener(this);
      m_ClockListening = true;
    }
    SetTimer(kSeriesTimer, kSeriesTimerMs, nullptr);
  }
  return TRUE;
}

void COptionPaneWnd::FillSeriesCombo() {
  if (!m_SeriesCombo.GetSafeHwnd()) return;
  m_SeriesCombo.ResetContent();
  if (m_SeriesType == 1) {
    for (const auto& g : m_MonthGroups) {
      const int item = m_SeriesCombo.AddString(g->ComboText().c_str());
      m_SeriesCombo.SetItemData(item, kItemMonth);
    }
  } else {
    for (const auto& g : m_StrikeGroups) {
      const int item = m_SeriesCombo.AddString(g->strike.c_str());
      m_SeriesCombo.SetItemData(item, kItemStrike);
    }
  }
  // Must follow the filling, since the default's text is read back from the list entry and
  // SetCurSel needs the entries to exist.
  SelectSeriesFromSettings();
  m_SeriesCombo.Invalidate(FALSE);
}

void COptionPaneWnd::SelectSeriesFromSettings() {
  COptionModeData* settings = GetOptionModeData();
  // The stored selection, else the default (stored back).
  const std::string active = settings ? settings->GetActiveItem() : std::string();
  int index = optionseries::FindActiveItem(active, m_SeriesType, m_MonthGroups, m_StrikeGroups);
  if (index < 0) {
    index = m_SeriesType == 1 ? optionseries::DefaultMonthIndex(m_MonthGroups)
                              : (m_StrikeGroups.empty() ? -1 : 0);
    if (settings && index >= 0) {
      std::string text;
      m_SeriesCombo.GetLBText(index, text);
      settings->SetActiveItem(optionseries::FormatActiveItem(m_SeriesType, text));
    }
  }
  (m_SeriesType == 1 ? m_MonthIndex : m_StrikeIndex) = index;
  if (index >= 0) m_SeriesCombo.SetCurSel(index);
}

// Missing contracts are paired before sorting because later code reads calls and puts by the same
// row index.
void COptionPaneWnd::SortCurrentGroup() {
  const int sel = m_SeriesCombo.GetSafeHwnd() ? m_SeriesCombo.GetCurSel() : -1;
  if (sel < 0) return;
  if (m_SeriesType == 1 && sel < static_cast<int>(m_MonthGroups.size())) {
    OptionMonthGroup& group = *m_MonthGroups[static_cast<size_t>(sel)];
    optionseries::PairMissingContracts(group);
    optionseries::SortMonthGroup(group, m_StrikeAscending);
  } else if (m_SeriesType == 2 && sel < static_cast<int>(m_StrikeGroups.size()) &&
             !m_MonthGroups.empty()) {
    OptionStrikeGroup& group = *m_StrikeGroups[static_cast<size_t>(sel)];
    // Strike groups are paired against the first month group, which is why the branch requires
    // m_MonthGroups not to be empty.
    optionseries::PairMissingContracts(group, *m_MonthGroups.front());
    optionseries::SortStrikeGroup(group);
  }
}

// The series takes copies of the group's contract pointers, not of the contracts. Later changes to
// the order inside the group therefore do not reach it until it is made again.
BOOL COptionPaneWnd::MakeCurrentSeries() {
  const int sel = m_SeriesCombo.GetCurSel();
  auto series = std::make_unique<OptionSeries>();
  if (m_SeriesType == 1 && sel >= 0 && sel < static_cast<int>(m_MonthGroups.size())) {
    const OptionMonthGroup& g = *m_MonthGroups[static_cast<size_t>(sel)];
    series->label = g.ComboText();
    series->calls = g.calls;
    series->puts = g.puts;
  } else if (m_SeriesType == 2 && sel >= 0 && sel < static_cast<int>(m_StrikeGroups.size())) {
    const OptionStrikeGroup& g = *m_StrikeGroups[static_cast<size_t>(sel)];
    series->label = g.strike;
    series->calls = g.calls;
    series->puts = g.puts;
  } else {
    m_Series.reset();
    return FALSE;
  }
  // Another series (not the same one made anew) starts unsorted.
  if (m_Series && m_Series->label != series->label) ResetSort();
  // The old series has to live until its label has been compared above. The new one does not
  // inherit its scroll place.
  m_Series = std::move(series);
  return TRUE;
}

// The steps depend on each other: the selection picks the group, the sorted group becomes the
// series, and the series determines columns, layout, subscription and calculation.
void COptionPaneWnd::ApplySeriesSelection(BOOL bReset, BOOL bResort) {
  if (!m_SeriesCombo.GetSafeHwnd() || m_SeriesCombo.GetCount() == 0) return;
  COptionModeData* settings = GetOptionModeData();
  if (bReset && (m_SeriesType == 1 ? m_MonthIndex : m_StrikeIndex) < 0) {
    (m_SeriesType == 1 ? m_MonthIndex : m_StrikeIndex) =
        m_SeriesType == 1 ? optionseries::DefaultMonthIndex(m_MonthGroups) : 0;
  }
  const int index = m_SeriesType == 1 ? m_MonthIndex : m_StrikeIndex;
  if (index >= 0) m_SeriesCombo.SetCurSel(index);
  // Sorting comes before MakeCurrentSeries because the series copies the rows in the order they
  // have at that moment.
  if (bReset || bResort) SortCurrentGroup();
  MakeCurrentSeries();
  if (m_Series && settings && !bReset) {
    const int stored =
        optionseries::ParseScrollPos(settings->GetScrollPosInfo(), SeriesSettingText());
    if (stored >= 0) {
      // The stored row is held within the present rows: 40 stored with 25 rows gives 24, and with
      // no rows it gives 0.
      m_Series->firstRow = std::min(stored, std::max(0, GetRowCount() - 1));
      // A stored place is the user's: the board does not move it to the money.
      m_AtmCentred = true;
    }
  }
  SelectArbitrageFuture();
  // Transposed, the series' rows are the columns.
  RebuildColumns();
  Relayout(TRUE);
  // The pool of underlyings is emptied here and filled again by CollectRowUnderlyings, which has
  // to run after the contracts are subscribed because it looks up their keys.
  m_CalcPool->ClearPoolStockKey();
  // Only a resort without a reset yields FALSE here and so takes in every row. A reset, or a plain
  // reselection, is limited to the visible rows.
  SubscribeVisibleRows(!(bResort && !bReset));
  CollectRowUnderlyings();
  RunOptionCalc(!(bResort && !bReset), TRUE);
  // The rows come back in the strikes' order: the user's sort applies again.
  if (m_SortState) SortRows();
}

void COptionPaneWnd::SubscribeVisibleRows(BOOL bVisibleOnly) {
  if (!m_Series) return;
  if (m_ShowType == 4) return RefreshSpreadRows(bVisibleOnly);
  // Transposed, the rows scrolled are the fields: every contract of the series stands across.
  if (m_Transposed) bVisibleOnly = FALSE;
  // Calls and puts are read with the same index, so the shorter side sets the limit.
  const int shorter = static_cast<int>(std::min(m_Series->calls.size(), m_Series->puts.size()));
  int first = bVisibleOnly ? m_Series->firstRow : 0;
  int end = bVisibleOnly ? first + m_VisibleRows : shorter;
  // first is bounded before end, since end uses it as its lower limit. With firstRow 18, 10
  // visible rows and 20 pairs, end drops from 28 to 20 and rows 18 and 19 remain.
  first = std::clamp(first, 0, shorter);
  end = std::clamp(end, first, shorter);
  m_VisibleSymbols.clear();
  for (int r = first; r < end; ++r) {
    const OptionContract* c = m_Series->calls[static_cast<size_t>(r)];
    if (!c->IsPlaceholder()) m_VisibleSymbols.emplace_back(c->symbolId);
  }
  if (m_ShowType != 2)
    for (int r = first; r < end; ++r) {
      const OptionContract* p = m_Series->puts[static_cast<size_t>(r)];
      if (!p->IsPlaceholder()) m_VisibleSymbols.emplace_back(p->symbolId);
    }
  std::string text;
  for (size_t i = 0; i < m_VisibleSymbols.size(); ++i) {
    if (i) text += ',';
    text += m_VisibleSymbols[i];
  }
  m_VisibleSymbolText = text;
  // With no real contract in range the pool's list is not touched, although m_VisibleSymbols is
  // already empty and BelongsToProduct falls back to comparing prefixes.
  if (!text.empty()) {
    // The pool's lists read ids each followed by a comma.
    const std::string list = text + ",";
    if (m_ContractList)
      m_ContractPool->UpdateQuoteListWithData(m_ContractList, list, true, false);
    else
      m_ContractList = m_ContractPool->AddQuoteListWithData(list, true, false, true);
  }
  RecomputeArbitrage(TRUE);
}

// Runs only when a calculated column is among the fields. Contracts without a key in the pool are
// passed over; for the others the underlying's id is stored in the contract itself and its quote
// is requested.
void COptionPaneWnd::CollectRowUnderlyings() {
  if (!m_Series || !optioncalc::HasCalculatedField(m_TitleIDs)) return;
  auto collect = [&](std::vector<OptionContract*>& rows) {
    for (OptionContract* c : rows) {
      if (c->IsPlaceholder()) continue;
      CStockKey* key = m_ContractPool->GetPoolStockKey(c->symbolId);
      if (!key) continue;
      key->GetSpotID(c->underlyingId);
      if (!c->underlyingId.empty()) m_CalcPool->AddPoolStockKey(c->underlyingId, 0, 1, 0);
    }
  };
  if (m_ShowType != 3) collect(m_Series->calls);
  if (m_ShowType != 2) collect(m_Series->puts);
}

// Tries the last price, then the reference price, and returns kMissing if neither can be used.
double COptionPaneWnd::GetSpotPrice() const {
  CStockKey* spot = GetSpotKey();
  if (!spot) return optionseries::kMissing;
  for (int field : {FIELD_LAST_PRICE, FIELD_REF_PRICE}) {
    std::string text;
    const int32_t value = spot->GetFieldString(field, text);
    if (value == INT32_MIN || text.empty() || text == "--") continue;
    // This check applies to the last price alone; failing it moves on to the reference price.
    if (field == FIELD_LAST_PRICE &&
        !IsValidPrice(value, spot->GetSymbolType(), spot->GetSubType()))
      continue;
    char* end = nullptr;
    const double price = std::strtod(text.c_str(), &end);
    // strtod leaves end at the start when it finds no number, so unreadable text counts as no
    // price and is not taken as 0.
    if (end != text.c_str()) return price;
  }
  return optionseries::kMissing;
}

// Only a month series has its strikes running down the rows, so a strike series has no such row
// and gives -1.
int COptionPaneWnd::FindAtTheMoneyRow() {
  if (!m_Series || m_SeriesType != 1) return -1;
  return optionseries::FindAtTheMoneyRow(*m_Series, GetSpotPrice());
}

void COptionPaneWnd::CentreAtTheMoney() {
  if (m_CycleMode || !m_Series || m_AtmCentred || !m_ScrollBar.GetSafeHwnd() ||
      !m_ScrollBar.IsWindowVisible())
    return;
  const int atm = FindAtTheMoneyRow();
  // m_AtmCentred stays false here, so a later call can try again once a spot price is there. After
  // one success, or a restored scroll place, the flag stops further moves.
  if (atm < 0) return;
  m_Series->firstRow = optionseries::CentredFirstRow(atm, m_VisibleRows, GetRowCount());
  UpdateScrollBar(TRUE);
  SetFirstRow(m_Series->firstRow);
  Invalidate(FALSE);
  m_AtmCentred = true;
  m_AutoCentred = true;
}

// Besides the bar itself this corrects the first row, stores the scroll place and starts or stops
// the paging timer, so it belongs after any change to the row count or position.
void COptionPaneWnd::UpdateScrollBar(BOOL bShow) {
  if (!m_ScrollBar.GetSafeHwnd() || (!m_ScrollBar.IsWindowVisible() && !bShow) || !m_Series ||
      m_Series->calls.empty())
    return;
  const int rows = GetRowCount();
  // Avoids blank space below the last row: with 30 rows, 12 visible and firstRow 25 only 5 remain,
  // so firstRow becomes 18.
  if (m_Series->firstRow != 0 && rows - m_Series->firstRow < m_VisibleRows) {
    m_Series->firstRow = std::max(0, rows - m_VisibleRows);
    RebuildHotAreas();
  }
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  info.nMin = 0;
  // The range's end is inclusive. With 30 rows and a page of 12, Windows lets the thumb go to 29 -
  // 12 + 1 = 18, the same limit as above.
  info.nMax = std::max(0, rows - 1);
  info.nPage = static_cast<UINT>(std::max(1, m_VisibleRows));
  info.nPos = m_Series->firstRow;
  m_ScrollBar.SetScrollInfo(&info, TRUE);
  StoreScrollPos();
  if (!m_CycleButton.GetSafeHwnd()) return;
  if (rows > m_VisibleRows) {
    m_CycleButton.EnableWindow(TRUE);
    if (m_CycleMode) {
      m_CycleButton.SetCheck(BST_CHECKED);
      // Paging moves the rows by itself, so centring is marked as done and cannot pull them back.
      m_AtmCentred = true;
      KillTimer(kPagingTimer);
      // Restarting the timer begins a full interval again. The seconds are converted to
      // milliseconds, and anything below 1 counts as 1.
      SetTimer(kPagingTimer, static_cast<UINT>(std::max(1, m_CycleSec)) * 1000, nullptr);
    } else {
      m_CycleButton.SetCheck(BST_UNCHECKED);
      KillTimer(kPagingTimer);
    }
  } else {
    m_CycleButton.EnableWindow(FALSE);
    m_CycleButton.SetCheck(BST_UNCHECKED);
    KillTimer(kPagingTimer);
  }
}

// What counts as a row depends on the view: spreads in type 4, fields when transposed, otherwise
// the contract rows of the series.
int COptionPaneWnd::GetRowCount() const {
  if (!m_Series) return 0;
  if (m_ShowType == 4) return static_cast<int>(m_SpreadRows.size());
  if (m_Transposed)
    return static_cast<int>(m_ShowType == 1 ? m_ShownTitleIDs.size() : m_TitleIDs.size());
  return m_Series->RowCount();
}

// ---- What the grids read ----

BOOL COptionPaneWnd::GetGridRows(const COptionGridWnd* pGrid, std::vector<OptionContract*>** ppRows,
                                 std::vector<OptionContract*>** ppOtherRows,
                                 CStockkeyPoolMgr** ppPool) {
  if (!m_Series || !pGrid) return FALSE;
  const bool call = pGrid == &m_CallGrid;
  // Every output is optional. The pointers lead into m_Series and end with it, so a grid must ask
  // again after the series has been replaced. Any grid other than the call grid is treated as the
  // put grid.
  if (ppRows) *ppRows = call ? &m_Series->calls : &m_Series->puts;
  if (ppOtherRows) *ppOtherRows = call ? nullptr : &m_Series->calls;
  if (ppPool) *ppPool = m_ContractPool.get();
  return TRUE;
}

CQuoteFieldTable* COptionPaneWnd::GetGridCalcTable(const COptionGridWnd* pGrid) const {
  return pGrid == &m_CallGrid ? m_CallCalc.get() : m_PutCalc.get();
}

BOOL COptionPaneWnd::GetColumnFieldID(int nIndex, int& nField) const {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_ShownTitleIDs.size())) return FALSE;
  nField = m_ShownTitleIDs[static_cast<size_t>(nIndex)];
  return TRUE;
}

// State and grid are filled in even when the result is -1, which means unsorted or that the sort
// field has no shown column.
int COptionPaneWnd::GetSortState(int& nState, int& nGrid) const {
  nState = m_SortState;
  nGrid = m_SortCall ? static_cast<int>(kCallGridId) : static_cast<int>(kPutGridId);
  // The column that shows the sort field.
  const auto it = std::find(m_ShownTitleIDs.begin(), m_ShownTitleIDs.end(), m_SortColumn);
  return m_SortState && it != m_ShownTitleIDs.end() ? static_cast<int>(it - m_ShownTitleIDs.begin())
                                                    : -1;
}

void COptionPaneWnd::SaveColumnWidths() {
  COptionModeData* settings = GetOptionModeData();
  if (!settings) return;
  // The spread view keeps its own widths; the chain's stored ones stay for the T board.
  if (m_ShowType == 4) {
    std::vector<UINT> spread;
    if (m_SpreadGrid) m_SpreadGrid->GetColumnWidths(spread);
    if (!spread.empty())
      settings->SetSpreadQuoteGridColWidth(std::vector<int>(spread.begin(), spread.end()));
    return;
  }
  std::vector<UINT> call, put;
  m_CallGrid.GetColumnWidths(call);
  m_PutGrid.GetColumnWidths(put);
  // Grids that report no widths must not overwrite the stored ones with empty lists.
  if (call.empty() && put.empty()) return;
  settings->SetCallGridColWidth(std::vector<int>(call.begin(), call.end()));
  settings->SetPutGridColWidth(std::vector<int>(put.begin(), put.end()));
}

CStockKey* COptionPaneWnd::GetSpotKey() const {
  return m_SpotID.empty() ? nullptr : m_ProductPool->GetPoolStockKey(m_SpotID);
}

// Needs the related id to be in the product pool already, as LoadContractList arranges; without a
// key or a read id nothing is added.
void COptionPaneWnd::AddRelatedReadID() {
  // The related future is read under an id of its own (the near month's contract).
  CStockKey* related = m_ProductPool->GetPoolStockKey(m_RelatedID);
  std::string readId;
  if (related) related->GetReadID(readId);
  if (readId.empty()) return;
  m_RelatedReadIDs[readId] = m_RelatedID;
  m_ProductPool->AddPoolStockKey(readId, 0, 1, 1);
  // The read id may equal an id already listed, and it should not appear twice.
  if (std::find(m_ProductSymbols.begin(), m_ProductSymbols.end(), readId) == m_ProductSymbols.end())
    m_ProductSymbols.push_back(readId);
}

// Prefers the key under the read id that maps to the current related id, and falls back to the
// related id's own key.
CStockKey* COptionPaneWnd::GetRelatedKey() const {
  for (const auto& [readId, related] : m_RelatedReadIDs)
    if (related == m_RelatedID)
      if (CStockKey* key = m_ProductPool->GetPoolStockKey(readId)) return key;
  return m_RelatedID.empty() ? nullptr : m_ProductPool->GetPoolStockKey(m_RelatedID);
}

std::string COptionPaneWnd::GetMiddleText(int nRow) const {
  if (!m_Series || nRow < 0 || nRow >= m_Series->RowCount()) return std::string();
  const size_t r = static_cast<size_t>(nRow);
  // A row past the end of the calls takes its label from the put: with 3 calls, row 4 reads
  // puts[4].
  const OptionContract* c = r < m_Series->calls.size() ? m_Series->calls[r] : m_Series->puts[r];
  return optionseries::RowLabel(*c, m_SeriesType);
}
