// The quote list pane's cell cues (the name cell's background cue and the last price's signal
// cue), the values of its K-bar cells, and the repaint and refresh of its visible rows.
#include <algorithm>
#include <cstring>

#include "feed/Fields.h"
#include "qo/marketdata/TitleRef.h"
#include "qo/quotelist/QuoteCueRules.h"
#include "qo/quote/QuoteFieldTable.h"
#include "qo/quotelist/QuoteListGridWnd.h"
#include "qo/quotelist/QuoteModeData.h"
#include "qo/quotelist/QuotePaneWnd.h"
#include "qo/quotelist/QuotePoolRules.h"
#include "qoStock/StockKey.h"
#include "qoSymbol/SymbolRecords.h"
#include "win/TextCase.h"

namespace {

// The four prices are passed by position, so their order of open, high, low, last has to match
// what CKBarValues expects.
CKBarValues KBarOf(const CStockKey& key) {
  return {key.GetField(FIELD_OPEN_PRICE), key.GetField(FIELD_HIGH_PRICE),
          key.GetField(FIELD_LOW_PRICE), key.GetField(FIELD_LAST_PRICE)};
}

}  // namespace

// ---- Grid helpers ----

int CQuotePaneWnd::VisibleRowLimit() const {
  CQuoteListGridWnd* grid = GetGrid(0);
  CQuoteModeData* s = GetQuoteModeData();
  // A row count below 1 would make the division below fail, so it yields a limit of 0, as do
  // missing grids or settings.
  if (!grid || !s || s->GetRow() < 1) return 0;
  CRect rc;
  GetClientRect(&rc);
  // The height below the caption is shared among the rows of grids, less 2 pixels each. A client
  // height of 640 with a caption of 40 and 2 grid rows gives 600 / 2 - 2 = 298. If 14 list rows
  // fit into that and there are 4 grids, the limit is 56.
  const int height = (rc.Height() - GetCaptionHeight()) / s->GetRow() - 2;
  return std::max(0, grid->GetVisibleRowCount(height)) * GetGridCount();
}

void CQuotePaneWnd::RedrawGridCell(int nGrid, int nVisibleRow, int nColumn) {
  CQuoteListGridWnd* grid = GetGrid(nGrid);
  if (grid && grid->GetSafeHwnd()) grid->RedrawCell(nVisibleRow, nColumn);
}

void CQuotePaneWnd::RedrawGridChangedRow(int nGrid, int nVisibleRow) {
  CQuoteListGridWnd* grid = GetGrid(nGrid);
  if (!grid || !grid->GetSafeHwnd()) return;
  // This call takes a row of the whole list, not one counted from the top of the screen: with
  // first row 40, visible row 3 becomes 43. RedrawCell above takes the visible row as it is.
  grid->RedrawChangedCell(grid->GetFirstRow() + nVisibleRow);
}

// ---- Cues ----

void CQuotePaneWnd::UpdateRowCues(int nListRow, CStockKey* pKey, CQuoteModeData* pSettings,
                                  bool bQuoteChanged) {
  if (!pKey || !pSettings) return;
  // The name's background cue needs a real quote change, whereas the signal cue is worked out
  // again on every call while its setting is on.
  if (pSettings->GetBkCue() && bQuoteChanged) SetRowBkCue(nListRow, pKey);
  if (pSettings->GetSignalCue()) SetCellCue(nListRow, FIELD_LAST_PRICE, pKey);
}

void CQuotePaneWnd::SetRowBkCue(int nListRow, CStockKey* pKey) {
  bool active = false;
  const int colour = GetCueColor(nListRow, FIELD_SYMBOL_NAME, pKey, &active);
  // The key is the list row, not the screen row, so a cue stays with its symbol when the grid
  // scrolls or is sorted. A new cue replaces the previous one for that cell and carries a new time
  // stamp, which ExpireBkCues relies on.
  m_bkCueMap[{nListRow, FIELD_SYMBOL_NAME}] = quotecue::MakeCue(colour, active, CueNow());
}

void CQuotePaneWnd::SetCellCue(int nListRow, int nField, CStockKey* pKey) {
  bool active = false;
  const int colour = GetCueColor(nListRow, nField, pKey, &active);
  // Same scheme as the background cue but in its own map, so the two kinds expire independently.
  m_signalCueMap[{nListRow, nField}] = quotecue::MakeCue(colour, active, CueNow());
}

// Leaves *pDirection untouched when no group holds the symbol, so the caller has to preset it.
bool CQuotePaneWnd::FindGroupDirection(const std::string& symbol, int* pDirection) const {
  bool found = false;
  for (int g = 0; g < m_nGroupCount && g < static_cast<int>(m_ppGroupAttrs.size()); ++g) {
    const SymbolInfo* records = m_ppGroupAttrs[static_cast<size_t>(g)].get();
    // The loop bounds g by the record array alone, so the array of counts must have an entry for
    // each group too.
    const int n = m_pGroupAttrCounts[static_cast<size_t>(g)];
    for (int i = 0; records && i < n; ++i) {
      // The id may fill its array without a terminating zero, so the length is capped at the array
      // size.
      const std::string id(records[i].szID, strnlen(records[i].szID, sizeof records[i].szID));
      if (win::CompareNoCase(id, symbol) != 0) continue;
      *pDirection = records[i].nKind;
      found = true;
      // Leaves this group's records but not the outer loop. Within a group the first match counts;
      // across groups the last one does, so a symbol in groups 0 and 2 gets its direction from
      // group 2.
      break;
    }
  }
  return found;
}

int CQuotePaneWnd::GetCueColor(int /*nListRow*/, int nField, CStockKey* pKey, bool* pActive) const {
  // Reset first, so a caller gets a defined answer on the early returns as well.
  if (pActive) *pActive = false;
  if (!pKey || !m_pColorScheme) return quotecue::kNoCueColour;
  if (nField == kMessageField) {
    std::string id;
    pKey->GetID(id);
    // Stays 2 if no group holds the symbol; the matched flag tells the two cases apart.
    int direction = 2;
    const bool matched = FindGroupDirection(id, &direction);
    return quotecue::MessageCueColour(matched, direction, pActive);
  }
  // Fields other than the message field are judged by the last price together with the open price.
  return quotecue::QuoteCueColour(nField, pKey->GetField(FIELD_LAST_PRICE),
                                  pKey->GetField(FIELD_OPEN_PRICE), pActive);
}

void CQuotePaneWnd::ExpireBkCues(bool bApply) {
  if (!GetQuoteModeData() || !m_pColorScheme) return;
  // Expiry hands back list rows, which are looked up in the rows each grid now shows. A row
  // scrolled out of view matches nothing and needs no repaint.
  for (int listRow : quotecue::ExpireCues(m_bkCueMap, CueNow(), bApply))
    for (int g = 0; g < static_cast<int>(m_grids.size()); ++g) {
      CQuoteListGridWnd* grid = m_grids[static_cast<size_t>(g)].get();
      for (int r = 0; r < grid->GetVisibleRowCount(); ++r)
        if (grid->GetListRow(grid->GetFirstRow() + r) == listRow) {
          RedrawFieldCells(g, r, FIELD_SYMBOL_NAME);
          // The search stops at the first match within this grid, then goes on with the next grid.
          break;
        }
    }
}

void CQuotePaneWnd::ExpireSignalCues(bool bApply) {
  if (!GetQuoteModeData() || !m_pColorScheme) return;
  // The same search as in ExpireBkCues, run on the signal map and ending in a repaint of the last
  // price cells.
  for (int listRow : quotecue::ExpireCues(m_signalCueMap, CueNow(), bApply))
    for (int g = 0; g < static_cast<int>(m_grids.size()); ++g) {
      CQuoteListGridWnd* grid = m_grids[static_cast<size_t>(g)].get();
      for (int r = 0; r < grid->GetVisibleRowCount(); ++r)
        if (grid->GetListRow(grid->GetFirstRow() + r) == listRow) {
          RedrawFieldCells(g, r, FIELD_LAST_PRICE);
          break;
        }
    }
}

// ---- K-bar values ----

void CQuotePaneWnd::RefreshKBarValues(bool bVisibleOnly) {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s || !TitleHasField(FIELD_KBAR, FALSE)) return;
  // Reached only with a K-bar column in the title; otherwise the old map is kept. After a
  // visible-only refresh the map holds no rows beyond the screen.
  m_kbarMap.clear();
  if (!m_pStockList) return;
  const int first = bVisibleOnly ? std::max(0, s->GetScreenStart()) : 0;
  // With a start of 40, a limit of 56 and 70 rows, the loop covers rows 40 to 69.
  const int last = bVisibleOnly ? std::min(m_nRowCount, first + VisibleRowLimit()) : m_nRowCount;
  for (int i = first; i < last; ++i) {
    const int listRow = m_rows[static_cast<size_t>(i)].listRow;
    // Sub-title rows have no place in the stock list, and the list may be shorter than the rows
    // suggest; both are skipped before the symbol is looked up.
    if (!quotepool::IsListRow(listRow) || listRow >= m_pStockList->GetCount()) continue;
    if (CStockKey* key = PoolKey(kRowPool, m_pStockList->GetSymbolID(listRow)))
      m_kbarMap[listRow] = KBarOf(*key);
  }
}

bool CQuotePaneWnd::UpdateKBarValues(int nListRow, CStockKey* pKey) {
  if (!pKey || !TitleHasField(FIELD_KBAR, FALSE)) return false;
  // Updates a single entry without clearing the map, unlike RefreshKBarValues.
  return quotecue::StoreKBarValues(m_kbarMap, nListRow, KBarOf(*pKey));
}

// ---- Repaints ----

void CQuotePaneWnd::GetColumnsOfField(int nField, std::vector<int>& out) const {
  if (!m_pTitle) return;
  const int columns = m_pTitle->GetColumnCount();
  // A title reporting no sub-rows is still searched as one row.
  const int rows = std::max(1, m_pTitle->GetSubRowCount());
  for (int c = 0; c < columns; ++c)
    for (int r = 0; r < rows; ++r)
      if (m_pTitle->GetFieldID(r, c) == nField) {
        out.push_back(c);
        // A column is added once even if the field stands in several of its sub-rows.
        break;
      }
  // The message column lies behind the title's own: with 8 title columns, numbered 0 to 7, it is
  // column 8. Results are appended, so callers pass an empty vector.
  if (nField == kMessageField) out.push_back(columns);
}

void CQuotePaneWnd::RedrawFieldCells(int nGrid, int nVisibleRow, int nField) {
  CQuoteListGridWnd* grid = GetGrid(nGrid);
  if (!grid || !grid->GetSafeHwnd()) return;
  std::vector<int> columns;
  // A field can appear in several columns, and each of them is repainted.
  GetColumnsOfField(nField, columns);
  for (int c : columns) grid->RedrawCell(nVisibleRow, c);
}

void CQuotePaneWnd::RedrawFieldListCells(int nGrid, int nVisibleRow, const int* pFields,
                                         int nCount) {
  if (!pFields || nCount <= 0) return;
  for (int i = 0; i < nCount; ++i) RedrawFieldCells(nGrid, nVisibleRow, pFields[i]);
}

int CQuotePaneWnd::GetDataRowCount() const {
  return static_cast<int>(m_rows.size()) - m_nSubTitleRows;
}

LRESULT CQuotePaneWnd::OnRedrawRows() {
  for (int g = 0; g < static_cast<int>(m_grids.size()); ++g) {
    CQuoteListGridWnd* grid = m_grids[static_cast<size_t>(g)].get();
    // The last grid may have room for more rows than the list has left, so rows past the end are
    // passed over.
    for (int r = 0; r < grid->GetVisibleRowCount(); ++r)
      if (grid->GetFirstRow() + r < m_nRowCount) RedrawGridChangedRow(g, r);
  }
  // Records that a width changed while formatting; the columns are not refitted here.
  if (m_pWidthTracker && m_pWidthTracker->m_nChanged == 1) m_bWidthDirty = 1;
  return 1;
}

void CQuotePaneWnd::RedrawMessageAndRows() {
  CQuoteModeData* s = GetQuoteModeData();
  if (!m_pStockList || m_pStockList->GetCount() == 0 || !s) return;
  for (int g = 0; g < static_cast<int>(m_grids.size()); ++g) {
    CQuoteListGridWnd* grid = m_grids[static_cast<size_t>(g)].get();
    for (int r = 0; r < grid->GetVisibleRowCount(); ++r) {
      const int index = grid->GetFirstRow() + r;
      if (index < 0 || index >= m_nRowCount) continue;
      const int listRow = m_rows[static_cast<size_t>(index)].listRow;
      if (!quotepool::IsListRow(listRow)) continue;
      // With the message field shown, rows without a message are left alone, and the rest get
      // their message cell and changed cells repainted. Without it, every visible list row is
      // repainted.
      if (m_bShowMessageField) {
        if (!m_messageMap.count(m_pStockList->GetSymbolID(listRow))) continue;
        RedrawFieldCells(g, r, kMessageField);
      }
      RedrawGridChangedRow(g, r);
    }
  }
  if (m_pWidthTracker && m_pWidthTracker->m_nChanged == 1) m_bWidthDirty = 1;
}

void CQuotePaneWnd::RefreshVisibleRows() {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s || m_rows.empty() || !m_pTitle || !m_pFieldTable || !m_pStockList) return;
  // The checked alerts are brought up to date first and need not be on screen, since they come
  // from the settings and not from the rows.
  if (m_bShowMessageField)
    for (const std::string& alert : s->GetCheckedAlertIDs())
      if (CStockKey* key = PoolKey(kRowPool, alert)) {
        UpdateKeyQuote(key);
        for (int list : {24, 25}) key->UpdateTick(list, 0, 0);
        UpdateAlertMessages(s, alert);
      }
  const int subRows = std::max(1, m_pTitle->GetSubRowCount());
  // Whether these fields are in the title is the same for all rows, so it is asked once, ahead of
  // the loops.
  const bool ratio = TitleHasField(FIELD_RATIO_BAR, FALSE) != 0;
  const bool underlyingRatio = TitleHasField(FIELD_UNDERLYING_RATIO, FALSE) != 0;
  for (const auto& grid : m_grids) {
    for (int r = 0; r < grid->GetVisibleRowCount(); ++r) {
      const int index = grid->GetFirstRow() + r;
      if (index < 0 || index >= m_nRowCount) continue;
      const int listRow = m_rows[static_cast<size_t>(index)].listRow;
      if (!quotepool::IsListRow(listRow) || listRow >= m_pStockList->GetCount()) continue;
      const std::string symbol = m_pStockList->GetSymbolID(listRow);
      CStockKey* key = PoolKey(kRowPool, symbol);
      if (!key) continue;
      // The quote is refreshed before the cells are formatted and the cues and K-bar values
      // derived, as all of them read this key.
      UpdateKeyQuote(key);
      CStockKey* spot = nullptr;
      double price = quotepool::kNoPrice;
      if (m_bSpotFields) {
        std::string spotId;
        key->GetSpotID(spotId);
        spot = PoolKey(kSpotPool, spotId);
        if (spot) {
          UpdateKeyQuote(spot);
          // Updates the stored spot price before the lookup below reads it.
          UpdateSpotPrice(spotId);
        }
        bool found = false;
        price = LookupSpotPrice(spotId, &found);
        // Falls back to the price stored under the row's own symbol when the spot id has none.
        if (!found) price = LookupSpotPrice(symbol, nullptr);
      }
      CStockKey* related = nullptr;
      if (m_bReadFields) {
        auto it = m_readIdMap.find(symbol);
        // The related key stays null for a symbol without an entry in the map, and FormatRow is
        // then called with that null.
        if (it != m_readIdMap.end()) related = PoolKey(kReadPool, it->second);
        if (related) UpdateKeyQuote(related);
      }
      // Formats every field of the title for this row, sub-row by sub-row, with the width tracker
      // passed along.
      for (int sub = 0; sub < subRows; ++sub)
        for (int c = 0; c < m_pTitle->GetColumnCount(); ++c)
          m_pFieldTable->FormatRow(key, spot, related, price, listRow, m_pWidthTracker.get(), true,
                                   m_pTitle->GetFieldID(sub, c));
      // Passing true treats each visible row as changed, so an enabled background cue gets a new
      // time stamp on every refresh.
      UpdateRowCues(listRow, key, s, true);
      UpdateKBarValues(listRow, key);
      if (ratio) m_pFieldTable->UpdatePrimaryRange(key);
      if (underlyingRatio) m_pFieldTable->UpdateSecondaryMax(key);
    }
  }
}
