/*
 * Shows the symbols related to the pane's current symbol as a scrolling quote grid that can be
 * sorted. Loading reads the relation records of the stock key, turns them into an ordered id list,
 * subscribes quotes for a window of rows around the visible ones and fills a field table that the
 * grid draws from. Data notices then reformat single rows or reload the list, while timers delay
 * resubscribing after a scroll and refitting column widths after text grows. Row positions come in
 * two kinds: display rows, which follow the sort, and item indexes into the id list, which do not.
 * The quote list handle, subscription text and subscribed indexes describe one state and have to
 * change together.
 */
#include "qo/tick/TickDerivedWnd.h"

#include <algorithm>
#include <cstddef>
#include <numeric>

#include "QOVProxy/QOVProxy.h"
#include "feed/DBData.h"
#include "feed/Fields.h"
#include "feed/Messages.h"
#include "qo/base/AppLog.h"
#include "qo/base/FontRef.h"
#include "qo/document/ColorScheme.h"
#include "qo/marketdata/DataNotice.h"
#include "qo/mode/ModeData.h"
#include "qo/pane/ProgressDlg.h"
#include "qo/quote/QuoteFieldFormatter.h"
#include "qo/quote/QuoteFieldTable.h"
#include "qo/quote/SymbolGridParts.h"
#include "qo/services/SysParam.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickPaneHost.h"
#include "qoStock/StockKey.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"

// Creation through the runtime class uses the default constructor, so that constructor has to stay
// even though the other one does the work.
IMPLEMENT_DYNCREATE(CTickDerivedWnd, CTickChildWnd)

namespace {

constexpr double kDerivNoPrice = -2147483648.0;
constexpr int kDerivSlotBack = 20;
constexpr int kDerivTradeList = 1;
// Setting-change records of message 1134 (wParam 3): the kinds this list follows.
constexpr int kDerivSettingFonts = 18;
constexpr int kDerivSettingUpdateBackA = 28;
constexpr int kDerivSettingUpdateBackB = 29;

// In the column pairs the first number is the field and the second its drop rank. When space is
// short, rank 1 goes first, here field 47, then rank 2, field 78. The two columns of rank 0 are
// not dropped.
TickListKind DerivedKind() {
  return TickListKind{{{2, 0}, {48, 0}, {78, 2}, {79, 6}, {121, 5}, {51, 3}, {52, 4}, {47, 1}},
                      18,
                      CTickListGrid::kTitlesDerived,
                      9109,
                      true,
                      true};
}

// The result is compared as text with the subscription string, so it must keep the same form:
// commas between ids, no spaces and no trailing comma.
std::string DerivJoin(const std::vector<std::string>& ids) {
  std::string text;
  for (const std::string& id : ids) {
    if (!text.empty()) text += ',';
    text += id;
  }
  return text;
}

}  // namespace

CTickDerivedWnd::CTickDerivedWnd() : CTickDerivedWnd(DerivedKind()) {}

// The kind decides the columns, title set, sorting and read-id lookup, so a list with other
// columns can share the rest of the class.
CTickDerivedWnd::CTickDerivedWnd(TickListKind kind) : m_kind(std::move(kind)) {}

// Gives up what the window holds outside itself: a running background request is aborted and the
// quote list is removed from the pool. Both handles use 0 for "none", which is why they are tested
// first.
CTickDerivedWnd::~CTickDerivedWnd() {
  if (m_pFieldTable) m_pFieldTable->Clear();
  m_pFieldTable.reset();
  m_pWidthTracker.reset();
  if (m_hBackProc) MVBackProcAbort(m_hBackProc);
  m_hBackProc = 0;
  m_pProgressDlg.reset();
  if (m_hQuoteList) m_pool.RemoveQuoteListWithData(static_cast<int>(m_hQuoteList));
  m_hQuoteList = 0;
}

// Clipping the children keeps this window's own painting from drawing over the grid and the scroll
// bar.
BOOL CTickDerivedWnd::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_CLIPCHILDREN;
  return CTickChildWnd::PreCreateWindow(cs);
}

// ---- Rules ----

CTickDerivedWnd::RowSpan CTickDerivedWnd::SubscriptionRange(int n, int v, int t) {
  if (n <= 0) return {0, 0};
  int s = 0;
  // The page above exists only when the top row is at least one page down. Close to the end the
  // start moves back two pages instead: n=100, v=10, t=95 starts at 75.
  if (t > 0 && t - v >= 0) {
    if (t + v < n)
      s = t - v;
    else
      s = t - 2 * v > 0 ? t - 2 * v : 0;
  }
  int e = 0;
  // When the view is unknown (v is 0) or three pages are fewer than the minimum, the range is a
  // fixed number of rows from the start. Otherwise a range starting at row 0 spans three pages, so
  // t=0 and v=10 gives 0 to 30.
  if (v > 0 && 3 * v >= kMinSubscribedRows) {
    if (t + 2 * v >= n)
      e = n;
    else
      e = s > 0 ? t + 2 * v : 3 * v;
  } else {
    e = n < kMinSubscribedRows ? n : s + kMinSubscribedRows;
  }
  // The end is cut to n because start plus minimum can run past the list.
  return {s, std::min(e, n)};
}

// Fits the column widths to the available width by hiding columns in rank order when they are too
// wide, then sharing the spare pixels among those left. A width of 0 means a hidden column. Widths
// that already add up exactly come back unchanged.
std::vector<UINT> CTickDerivedWnd::FitColumns(const std::vector<UINT>& widths, int nAvailable,
                                              const TickListKind& kind) {
  std::vector<int> w(widths.begin(), widths.end());
  const int count = static_cast<int>(w.size());
  int sum = std::accumulate(w.begin(), w.end(), 0);
  int nz = static_cast<int>(std::count_if(w.begin(), w.end(), [](int x) { return x != 0; }));
  int extra = 0;
  if (sum > nAvailable) {
    nz = count;
    int maxRank = 0;
    for (const auto& c : kind.columns) maxRank = std::max(maxRank, c.dropRank);
    bool fits = false;
    // Columns of one rank go together, and the loop stops at the first rank that leaves the sum
    // strictly below the space. Eight columns of 60 in 400 pixels with the derived kind: rank 1
    // leaves 420, rank 2 leaves 360, so two columns are hidden.
    for (int rank = 1; rank <= maxRank && !fits; ++rank) {
      for (int k = 0; k < count && k < static_cast<int>(kind.columns.size()); ++k) {
        if (kind.columns[static_cast<size_t>(k)].dropRank != rank) continue;
        sum -= w[static_cast<size_t>(k)];
        w[static_cast<size_t>(k)] = 0;
        --nz;
      }
      fits = sum < nAvailable;
    }
    // The spare space is divided in whole pixels, in the example 40 / 6 = 6. If the columns still
    // do not fit after the last rank, nothing is added.
    extra = fits && nz > 0 ? (nAvailable - sum) / nz : 0;
  } else if (sum < nAvailable) {
    extra = nz > 0 ? (nAvailable - sum) / nz : 0;
  } else {
    return widths;
  }
  // With no visible column left there is nothing to stretch, and the division above was skipped
  // for the same reason.
  if (nz <= 0) return std::vector<UINT>(w.begin(), w.end());
  int last = -1;
  for (int k = 0; k < count; ++k)
    if (w[static_cast<size_t>(k)] != 0) last = k;
  int assigned = 0;
  for (int k = 0; k < count; ++k) {
    int& x = w[static_cast<size_t>(k)];
    if (x == 0) continue;
    // The last visible column takes the remainder, which absorbs the rounding: five columns of 66
    // use 330, so the last gets 70 and the total is 400. If the others already fill the space, it
    // is held at 0 instead of going negative.
    x = k == last ? std::max(nAvailable - assigned, 0) : x + extra;
    assigned += x;
  }
  return std::vector<UINT>(w.begin(), w.end());
}

// Finds the symbol ids in relation items whose first string equals the wanted kind, ignoring case
// and outer blanks. The last string of such an item is a comma-separated id list. Items that are
// empty or name no symbol are logged and passed over.
std::vector<std::string> CTickDerivedWnd::RelationIds(
    const std::vector<std::vector<std::string>>& items, const std::string& kind) {
  std::vector<std::string> ids;
  for (size_t i = 0; i < items.size(); ++i) {
    const std::vector<std::string>& item = items[i];
    if (item.empty()) {
      QoLog().Write(QOLOG_TRACE, "TickDerivedWnd relation item %d has no strings, skipped",
                    static_cast<int>(i));
      continue;
    }
    if (!win::EqualNoCase(win::Trim(item.front()), kind)) continue;
    std::vector<std::string> read;
    for (const std::string& id : win::Split(item.back(), ',', win::SplitEmpty::Drop)) {
      const std::string trimmed = win::Trim(id);
      if (!trimmed.empty()) read.push_back(trimmed);
    }
    if (read.empty()) {
      QoLog().Write(QOLOG_TRACE, "TickDerivedWnd relation item %d names no symbol, skipped",
                    static_cast<int>(i));
      continue;
    }
    // A later matching item replaces an earlier one, so lists are not merged: "A,B" followed by
    // "C" gives just C. An item without symbols has already been skipped and cannot wipe a good
    // list.
    ids = std::move(read);
  }
  return ids;
}

// ---- Items ----

void CTickDerivedWnd::ClearItems() {
  m_items.clear();
  m_idMap.clear();
}

// Replaces the list and its id lookup. An empty list is ignored, so a caller that wants the list
// emptied has to call ClearItems first, as LoadItems does.
void CTickDerivedWnd::SetItemIds(const std::vector<std::string>& ids) {
  if (ids.empty()) return;
  m_items = ids;
  m_idMap.clear();
  // emplace keeps the first entry, so an id that occurs twice resolves to its first position.
  for (size_t k = 0; k < ids.size(); ++k) m_idMap.emplace(ids[k], static_cast<int>(k));
  // Sort records held by the grid belong to the previous order, so the first subscription text is
  // built in plain list order.
  BuildSubscriptionText(TRUE);
}

// Rebuilds the list from the current stock key. The relation data is updated before it is counted
// and read. Without a key the list stays empty, and AttachItems still runs so that the grid drops
// the old symbols.
void CTickDerivedWnd::LoadItems() {
  ClearItems();
  CStockKey* key = GetStockKey();
  if (key) {
    key->UpdateDBData(DB_RELATIONS, "");
    const int count = key->GetDBItemCount(DB_RELATIONS, "");
    std::vector<std::vector<std::string>> items;
    for (int i = 0; i < count; ++i) {
      std::vector<std::string> item;
      if (key->GetDBItemStringArrayAt(DB_RELATIONS, i, "", item)) items.push_back(std::move(item));
    }
    SetItemIds(RelationIds(items, "1"));
  }
  AttachItems();
}

// Connects the loaded items to the grid. The field table is filled after subscribing, and it reads
// from the same pool.
void CTickDerivedWnd::AttachItems() {
  m_grid.SetTopRow(m_nTopRow);
  m_grid.SetSymbolIDs(m_items);
  if (m_items.empty()) {
    // An empty list has no table, so the grid's pointer is cleared as well. The window owns the
    // table and the grid gets a raw pointer.
    m_pFieldTable.reset();
    m_grid.SetFieldTable(nullptr, m_kind.nGridId, TRUE);
    return;
  }
  SubscribeRows();
  BuildFieldTable();
  for (size_t k = 0; k < m_kind.columns.size(); ++k)
    m_grid.SetColumnField(static_cast<int>(k), m_kind.columns[k].field);
  // BuildFieldTable has just replaced the table object, so the grid must receive the new pointer
  // before it draws from it again.
  m_grid.SetFieldTable(m_pFieldTable.get(), m_kind.nGridId, TRUE);
  m_grid.SetTopRow(m_nTopRow);
}

// Writes the ids of the rows to subscribe into m_strSubscription and their item indexes into
// m_subscribed, in matching order. It sends nothing itself; the callers pass the text to the pool.
// With no items both keep their former content.
void CTickDerivedWnd::BuildSubscriptionText(BOOL bFirst) {
  const int n = static_cast<int>(m_items.size());
  if (n == 0) return;
  const int v = m_grid.GetSafeHwnd() ? m_grid.GetVisibleRowCount(0) : 0;
  const RowSpan span = SubscriptionRange(n, v, m_grid.GetTopRow());
  m_strSubscription.clear();
  m_subscribed.clear();
  for (int p = span.first; p < span.end; ++p) {
    int item = p;
    // The span counts display rows. Once the grid is sorted, a display row has to be translated to
    // its item, or the quotes would be requested for symbols that are not on screen.
    if (!bFirst && m_grid.HasSortRecords()) item = m_grid.GetItemAtRow(p);
    if (item < 0 || item >= n) continue;
    m_strSubscription += m_items[static_cast<size_t>(item)];
    m_strSubscription += ',';
    m_subscribed.push_back(item);
  }
  if (!m_strSubscription.empty()) m_strSubscription.pop_back();
}

// Updates the existing quote list or creates one if there is none, so the window holds a single
// handle. With no handle and no text, no list is created.
void CTickDerivedWnd::SubscribeRows() {
  if (m_hQuoteList)
    m_pool.UpdateQuoteListWithData(static_cast<int>(m_hQuoteList), m_strSubscription, true, false);
  else if (!m_strSubscription.empty())
    m_hQuoteList =
        static_cast<unsigned>(m_pool.AddQuoteListWithData(m_strSubscription, true, true, true));
  BuildReadIDMap();
  m_grid.SetDataSource(&m_pool);
}

// Adds a second name for an item to the lookup, so that a notice carrying the read id finds the
// same row. An id already in the map keeps its index. Items without a pool key are passed over.
void CTickDerivedWnd::BuildReadIDMap() {
  if (!m_kind.bReadIds) return;
  for (size_t i = 0; i < m_items.size(); ++i) {
    CStockKey* key = m_pool.GetPoolStockKey(m_items[i]);
    if (!key) continue;
    std::string readId;
    key->GetReadID(readId);
    if (!readId.empty()) m_idMap.emplace(readId, static_cast<int>(i));
  }
}

// Makes a new table with one row per item, numbered 0 to n-1, so a table row is an item index
// whatever the sort order. Any pointer to the former table is invalid afterwards.
void CTickDerivedWnd::BuildFieldTable() {
  if (m_pFieldTable) m_pFieldTable->Clear();
  m_pFieldTable = std::make_unique<CQuoteFieldTable>(this);
  std::vector<int> fields;
  for (const auto& c : m_kind.columns) fields.push_back(c.field);
  std::vector<int> rows(m_items.size());
  std::iota(rows.begin(), rows.end(), 0);
  m_pFieldTable->FillFromKeys(&m_pool, m_items, fields.data(), static_cast<int>(fields.size()),
                              rows);
}

// Translates an id from a notice, which may be a read id, to the item index and the list's own id.
// On failure the outputs are -1 and an empty string.
BOOL CTickDerivedWnd::FindItem(const std::string& id, int* pIndex, std::string* pItemId) const {
  *pIndex = -1;
  pItemId->clear();
  if (m_idMap.empty()) return FALSE;
  auto it = m_idMap.find(id);
  // The index is checked against the list so that a map entry outside it counts as not found.
  if (it == m_idMap.end() || it->second < 0 || it->second >= static_cast<int>(m_items.size()))
    return FALSE;
  *pIndex = it->second;
  *pItemId = m_items[static_cast<size_t>(it->second)];
  return TRUE;
}

// Looks through the field numbers listed in a tick notice. Notices of other types and null records
// count as unchanged.
BOOL CTickDerivedWnd::HasChangedField(int nType, const void* pRecord, int nField) {
  if (nType != MVS_SymbolTick || !pRecord) return FALSE;
  const CDataNotice notice(nType, pRecord);
  for (int i = 0; i < notice.FieldCount(); ++i)
    if (notice.FieldAt(i) == nField) return TRUE;
  return FALSE;
}

// Applies one notice to one row: finds the item, updates its key, reformats the table row and
// repaints. A notice for a symbol outside the list ends without effect.
void CTickDerivedWnd::UpdateRow(int nType, const void* pRecord) {
  const BOOL changed = HasChangedField(nType, pRecord, kDerivTradeList);
  const std::string id = CDataNotice(nType, pRecord).Symbol();
  int index = -1;
  std::string itemId;
  if (id.empty() || !FindItem(id, &index, &itemId)) return;
  // The pool is asked with the list's own id, since the notice may have used the read id.
  CStockKey* key = m_pool.GetPoolStockKey(itemId);
  if (!key) return;
  key->UpdateOtherQuote();
  key->UpdateQuote();
  if (m_pFieldTable) {
    m_pFieldTable->FormatRow(key, key->GetRelatedStockKey(), nullptr, kDerivNoPrice, index,
                             m_pWidthTracker.get(), changed != FALSE, 0);
    // Formatting can record a changed text in the width tracker. The columns are not refitted
    // here; the flag leaves that to the width timer, so a burst of ticks does not cause a layout
    // for each one.
    if (m_pWidthTracker && m_pWidthTracker->m_nChanged) m_bRelayout = TRUE;
  }
  RepaintRow(index);
}

// When the pane is split into pages, the row is not redrawn directly and the pane is notified
// instead. Without a parent pane nothing is painted.
void CTickDerivedWnd::RepaintRow(int nItem) {
  CWnd* below = nullptr;
  if (!FindParentPane(&below) || !below) return;
  auto* child = DYNAMIC_DOWNCAST(CTickChildWnd, below);
  if (child && child->GetPageSplitInfo()) {
    child->NotifyPane(1);
    return;
  }
  m_grid.RedrawRow(nItem);
}

std::string CTickDerivedWnd::JoinAllItems() const { return DerivJoin(m_items); }

// ---- Columns ----

int CTickDerivedWnd::RowsThatFit(int nHeight) const {
  return m_grid.GetSafeHwnd() ? m_grid.GetVisibleRowCount(nHeight) : 0;
}

// Sets each width from its title plus a margin of 0.8 of a wide character, so a 20 pixel character
// adds 16. This overwrites earlier widths, so it has to run before MeasureColumn. Without a font
// or a window the widths keep their values.
void CTickDerivedWnd::MeasureHeaders() {
  CTickModeData* mode = GetModeData();
  CFontRef* font = mode ? mode->GetFont(0) : nullptr;
  const size_t count = m_kind.columns.size();
  if (m_columnWidths.size() != count) m_columnWidths.assign(count, 0);
  if (!font || !GetSafeHwnd()) return;
  CClientDC dc(this);
  CSize cjk;
  font->GetTextExtent(cjk, &dc, "國");
  const double margin = 0.8 * cjk.cx;
  // The titles of a set are consecutive string resources: the set picks the first id and the
  // column index is added, so column 3 of the derived set uses 40404. Title order must therefore
  // match column order.
  const UINT first = m_kind.nTitleSet == CTickListGrid::kTitlesDerived   ? 40401
                     : m_kind.nTitleSet == CTickListGrid::kTitlesCompare ? 40421
                                                                         : 40382;
  for (size_t k = 0; k < count; ++k) {
    CSize size;
    font->GetTextExtent(size, &dc, win::LoadStringText(first + static_cast<UINT>(k)));
    m_columnWidths[k] = static_cast<UINT>(size.cx + margin);
  }
}

// Widens a column to its longest text and does not shrink it below the title width. Just the
// subscribed rows are measured, which keeps the cost bound to that range in a long list.
void CTickDerivedWnd::MeasureColumn(int nColumn, int nField) {
  if (m_items.empty() || !m_pFieldTable || nColumn < 0 ||
      nColumn >= static_cast<int>(m_columnWidths.size()))
    return;
  CTickModeData* mode = GetModeData();
  CFontRef* font = mode ? mode->GetFont(nField == FIELD_SYMBOL_NAME ? 0 : 1) : nullptr;
  int w = 0;
  if (font && GetSafeHwnd()) {
    CClientDC dc(this);
    CSize zero;
    font->GetTextExtent(zero, &dc, "0");
    // Two digits are the least width for content, even when the texts are shorter.
    w = 2 * zero.cx;
  }
  for (int item : m_subscribed) {
    if (item < 0 || item >= static_cast<int>(m_items.size())) continue;
    CStockKey* key = m_pool.GetPoolStockKey(m_items[static_cast<size_t>(item)]);
    // A missing key ends the measuring for this field, and the widths found so far stand. The
    // symbol name is measured even without a key.
    if (!key && nField != FIELD_SYMBOL_NAME) break;
    std::string text = "--";
    if (nField != FIELD_LIST_SPACER) m_pFieldTable->GetFieldText(item, nField, text);
    w = std::max(w, m_grid.CalcColumnWidth(nField, text));
  }
  UINT& width = m_columnWidths[static_cast<size_t>(nColumn)];
  width = std::max<UINT>(width, static_cast<UINT>(std::max(w, 0)));
}

int CTickDerivedWnd::CalcRowTextHeight() {
  CTickModeData* mode = GetModeData();
  return WindowTextHeight(this, mode ? mode->GetFont(0) : nullptr);
}

// Prepares the grid columns and returns to the first row. A failed title load leaves
// m_bColumnsReady false, so the next OnActivate tries again.
void CTickDerivedWnd::SetupColumns(BOOL bLoadHeaders) {
  MeasureHeaders();
  for (size_t k = 0; k < m_kind.columns.size(); ++k)
    m_grid.SetColumnField(static_cast<int>(k), m_kind.columns[k].field);
  if (bLoadHeaders && !m_grid.LoadColumnTitles(m_columnWidths, m_kind.nTitleSet)) return;
  m_grid.SetRowCount(static_cast<int>(m_items.size()));
  m_grid.SetRowHeightFixed(CalcRowTextHeight());
  m_grid.SetCurSel(0);
  m_nTopRow = m_nCurrentRow = 0;
  m_bColumnsReady = TRUE;
}

void CTickDerivedWnd::RefitColumnsToGrid() {
  for (size_t k = 0; k < m_columnWidths.size(); ++k)
    m_grid.SetRawColumnWidth(static_cast<int>(k), static_cast<int>(m_columnWidths[k]));
  if (m_grid.GetSafeHwnd()) {
    m_grid.RecalcLayout();
    m_grid.Invalidate();
  }
}

// Works out the widths in a fixed order: titles first, then content, which can only widen them,
// then the fit to the client width less the scroll bar. Measuring after the fit would undo the
// hiding of columns.
void CTickDerivedWnd::LayoutColumns() {
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  int available = client.Width();
  if (NeedsScrollBar(client.Height())) available -= kScrollBarWidth;
  MeasureHeaders();
  for (size_t k = 0; k < m_kind.columns.size(); ++k)
    MeasureColumn(static_cast<int>(k), m_kind.columns[k].field);
  m_columnWidths = FitColumns(m_columnWidths, available, m_kind);
  RefitColumnsToGrid();
}

// A cheaper check than a full layout, run from the timer when the tracker has seen changed texts.
// It compares the needed widths with the room available and does a full layout only if they no
// longer fit.
void CTickDerivedWnd::CheckColumnFit() {
  if (!m_pWidthTracker || !m_pWidthTracker->m_nChanged || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  int available = client.Width();
  if (NeedsScrollBar(client.Height())) available -= kScrollBarWidth;
  int total = 0;
  for (size_t k = 0; k < m_kind.columns.size() && k < m_columnWidths.size(); ++k) {
    const int field = m_kind.columns[k].field;
    int width = static_cast<int>(m_columnWidths[k]);
    std::string text;
    // A width of 0 marks a column hidden by FitColumns, and it stays hidden here.
    if (width > 0 && m_pWidthTracker->Lookup(field, text)) {
      const int need = m_grid.CalcColumnWidth(field, text);
      if (need > width) m_grid.SetRawColumnWidth(static_cast<int>(k), width);
      width = std::max(width, need);
    }
    total += width;
  }
  if (total > available) {
    // Too wide in total means columns may have to be hidden, which takes the whole measuring and
    // fitting pass.
    OnFontChanged();
    return;
  }
  m_grid.RecalcLayout();
  m_grid.Invalidate();
}

// ---- Layout ----

BOOL CTickDerivedWnd::NeedsScrollBar(int nHeight) const {
  if (m_items.empty()) return FALSE;
  const int fit = RowsThatFit(nHeight);
  return fit > 0 && fit < static_cast<int>(m_items.size());
}

int CTickDerivedWnd::GetScrollMax() const {
  if (!GetModeData() || m_items.empty()) return 0;
  return static_cast<int>(m_items.size()) - 1;
}

// Keeps the last page full: with 50 items and 10 fitting rows, a top row of 45 becomes 49 + 1 - 10
// = 40. A list shorter than the page would give a negative row and is held at 0.
int CTickDerivedWnd::ClampTopRow(int nTop, int nHeight) const {
  const int fit = RowsThatFit(nHeight);
  if (GetScrollMax() < nTop + fit) nTop = GetScrollMax() + 1 - fit;
  return std::max(nTop, 0);
}

void CTickDerivedWnd::SetScrollBarInfo(int nMin, int nMax, int nPos, int nPage) {
  SetListBarInfo(m_scrollBar, nMin, nMax, nPos, nPage);
}

// Passes the window's scroll state to the grid. m_nCurrentRow counts from the start of the list,
// while the grid's cursor counts from the top row: current row 12 with top row 10 is grid row 2.
void CTickDerivedWnd::SyncGridScroll() {
  if (RowsThatFit(0) < 1 || m_items.empty()) return;
  if (m_grid.GetTopRow() != m_nTopRow) m_grid.SetTopRow(m_nTopRow);
  m_nCurrentRow = std::min(m_nCurrentRow, static_cast<int>(m_items.size()) - 1);
  if (m_grid.GetCursorRow() != m_nCurrentRow - m_nTopRow)
    m_grid.SetCurSel(m_nCurrentRow - m_nTopRow);
}

// Places the grid and the scroll bar, then resubscribes if the visible range has changed.
void CTickDerivedWnd::LayoutChildren(int cx, int cy) {
  if (m_pWidthTracker) m_pWidthTracker->Reset();
  // The row count and top row are taken before the windows move, because they are compared with
  // the new values below.
  const int fit0 = RowsThatFit(0);
  const int top0 = m_grid.GetTopRow();
  m_nTopRow = std::max(ClampTopRow(m_nTopRow, cy), 0);
  if (NeedsScrollBar(cy)) {
    if (!GetModeData()) return;
    // In display mode two the grid keeps its full width and the bar's position starts at the right
    // edge of the client area.
    if (!IsFrameDispModeTwo(this)) cx -= kScrollBarWidth;
    if (m_scrollBar.GetSafeHwnd()) {
      m_scrollBar.ShowWindow(SW_SHOW);
      m_scrollBar.MoveWindow(cx, 0, kScrollBarWidth, cy);
    }
    if (m_grid.GetSafeHwnd()) m_grid.MoveWindow(0, 0, cx, cy);
    SetScrollBarInfo(0, GetScrollMax(), m_nTopRow, RowsThatFit(cy));
  } else {
    m_nTopRow = 0;
    if (m_grid.GetSafeHwnd()) m_grid.MoveWindow(0, 0, cx, cy);
    if (m_scrollBar.GetSafeHwnd()) m_scrollBar.ShowWindow(SW_HIDE);
  }
  // Fewer or more visible rows, or another top row, call for other quotes. A plain move with the
  // same rows leaves the subscription alone.
  if (RowsThatFit(0) != fit0 || m_nTopRow != top0) {
    m_grid.SetTopRow(m_nTopRow);
    BuildSubscriptionText(FALSE);
    if (m_hQuoteList)
      m_pool.UpdateQuoteListWithData(static_cast<int>(m_hQuoteList), m_strSubscription, true, true);
    else if (!m_strSubscription.empty())
      SubscribeRows();
    m_grid.SetDataSource(&m_pool);
  }
  SyncGridScroll();
}

// ---- Lifecycle ----

int CTickDerivedWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (m_grid.Create(this, CRect(), kGridId, static_cast<int>(m_kind.columns.size())) == -1)
    return -1;
  CColorScheme* colors = GetFrameColorTable();
  // The frame's colour table comes first; the window's own scheme is the fallback when the frame
  // has none.
  if (colors)
    m_grid.SetColorScheme(colors);
  else if (CColorScheme* scheme = GetScheme())
    m_grid.SetColorScheme(scheme);
  m_scrollBar.Create(0x50000301, CRect(), this, m_kind.nScrollBarId, 1,
                     colors ? colors->GetStyle() : 0);
  m_grid.SetOwnerValue(UpdateBackgroundOption());
  m_pWidthTracker = std::make_unique<CColumnTextTracker>();
  // Timer work is done when the count is divisible by 3. Starting at 2 makes the first tick count
  // 3, so the first refit does not wait for three ticks.
  m_nTimerCount = 2;
  m_bRelayout = TRUE;
  SetTimer(kWidthTimer, kWidthTimerMs, nullptr);
  return 0;
}

// Showing builds everything anew and hiding tears it down, including the columns, timers and quote
// list. Rows and columns must exist before the widths are measured and the children placed.
void CTickDerivedWnd::OnActivate(BOOL bShow) {
  if (!GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  if (bShow) {
    m_columnWidths.assign(m_kind.columns.size(), 0);
    m_pool.Init("");
    if (CColorScheme* colors = GetFrameColorTable()) m_scrollBar.ColorSetChange(colors->GetStyle());
    m_grid.ResetSortStates();
    m_grid.SetSort(-1, 0);
    m_grid.SetOwnerValue(UpdateBackgroundOption());
    LoadItems();
    if (!m_bColumnsReady) SetupColumns(TRUE);
    m_grid.SetRowCount(static_cast<int>(m_items.size()));
    LayoutColumns();
    LayoutChildren(client.Width(), client.Height());
    m_bRelayout = TRUE;
    m_nTimerCount = 2;
    SetTimer(kWidthTimer, kWidthTimerMs, nullptr);
    // The list has just been loaded, so changes noted while the window was hidden are already
    // covered.
    m_bPendingRefresh = FALSE;
    return;
  }
  KillTimer(kSubscribeTimer);
  m_nTopRow = m_nCurrentRow = 0;
  // The grid's columns are removed below, so the next show has to load the titles again.
  m_bColumnsReady = FALSE;
  m_grid.SetTopRow(0);
  m_grid.SetCurSel(0);
  m_grid.SetRowCount(0);
  m_grid.RemoveAllColumns();
  if (m_pWidthTracker) m_pWidthTracker->Reset();
  KillTimer(kWidthTimer);
  if (m_hQuoteList) m_pool.RemoveQuoteListWithData(static_cast<int>(m_hQuoteList));
  m_hQuoteList = 0;
  m_strSubscription.clear();
}

// Switches to the relations of another symbol while the window stays open. The titles do not
// depend on the symbol, so the columns are set up without loading them again.
void CTickDerivedWnd::OnSymbolChanged() {
  if (!GetSafeHwnd()) return;
  m_bColumnsReady = FALSE;
  m_strSubscription.clear();
  // The old list is released before LoadItems, so that SubscribeRows finds no handle and adds a
  // new list instead of updating the former symbol's list.
  if (m_hQuoteList) m_pool.RemoveQuoteListWithData(static_cast<int>(m_hQuoteList));
  m_hQuoteList = 0;
  // A resubscription still waiting from a scroll belongs to the old list.
  KillTimer(kSubscribeTimer);
  m_grid.ResetSortStates();
  m_grid.SetSort(-1, 0);
  m_nTopRow = m_nCurrentRow = 0;
  LoadItems();
  m_nTimerCount = 2;
  m_bRelayout = TRUE;
  if (m_pWidthTracker) m_pWidthTracker->Reset();
  if (m_items.empty()) {
    m_grid.SetTopRow(0);
    m_grid.SetCurSel(0);
    m_grid.SetRowCount(0);
  }
  SetupColumns(FALSE);
  CRect client;
  GetClientRect(&client);
  LayoutColumns();
  LayoutChildren(client.Width(), client.Height());
  m_grid.Invalidate();
  m_grid.SetCurSel(0);
}

// Lighter than OnActivate: hiding releases the quote list but leaves rows and columns in place. On
// return the list is reloaded if a notice arrived in the meantime.
void CTickDerivedWnd::Activate(BOOL bShow) {
  if (!bShow) {
    if (m_hQuoteList) m_pool.RemoveQuoteListWithData(static_cast<int>(m_hQuoteList));
    m_hQuoteList = 0;
    return;
  }
  if (m_bPendingRefresh) {
    Reload(FALSE);
    m_bPendingRefresh = FALSE;
  }
}

void CTickDerivedWnd::OnDataReload() {
  m_bColumnsReady = FALSE;
  Reload(TRUE);
}

// Reads the relations again and lays the window out. With bRequestQuotes the pool is first asked
// to update the symbols listed so far, before LoadItems replaces them.
void CTickDerivedWnd::Reload(BOOL bRequestQuotes) {
  if (m_pFieldTable) m_pFieldTable->ResetAll();
  if (bRequestQuotes) {
    const std::string all = JoinAllItems();
    if (!all.empty()) {
      m_pool.UpdateStocksData(1, all);
      if (m_grid.GetSafeHwnd()) {
        m_grid.Invalidate();
        m_grid.UpdateWindow();
      }
    }
  }
  LoadItems();
  m_grid.SetRowCount(static_cast<int>(m_items.size()));
  if (GetSafeHwnd()) {
    CRect client;
    GetClientRect(&client);
    LayoutChildren(client.Width(), client.Height());
    LayoutColumns();
  }
  m_bColumnsReady = TRUE;
}

// Does the complete layout, and is also used by the timer and by CheckColumnFit. The row height
// comes first: it decides how many rows fit, hence whether a scroll bar takes width from the
// columns.
void CTickDerivedWnd::OnFontChanged() {
  if (!GetSafeHwnd()) return;
  m_grid.SetRowHeightFixed(CalcRowTextHeight());
  CRect client;
  GetClientRect(&client);
  LayoutChildren(client.Width(), client.Height());
  LayoutColumns();
  m_grid.Invalidate();
  Invalidate();
}

void CTickDerivedWnd::OnColorChanged() {
  CColorScheme* colors = GetFrameColorTable();
  if (colors) {
    m_scrollBar.ColorSetChange(colors->GetStyle());
    m_grid.SetColorScheme(colors);
  }
  if (m_grid.GetSafeHwnd()) m_grid.Invalidate();
  if (GetSafeHwnd()) Invalidate();
}

void CTickDerivedWnd::SetGridClockListening(BOOL bListen) { m_grid.EnableClockUpdates(bListen); }

void CTickDerivedWnd::OnSize(UINT nType, int cx, int cy) {
  CTickChildWnd::OnSize(nType, cx, cy);
  // A minimised or empty window has no room to fit columns into, so the last layout is kept.
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  LayoutColumns();
  LayoutChildren(cx, cy);
}

// Paints the background and then the visible children into the given device context. A hidden
// scroll bar is left out.
void CTickDerivedWnd::PrintToDC(CDC* pDC, int nFactor) {
  if (!pDC) return;
  const int factor = std::max(nFactor, 1);
  CRect client;
  if (GetSafeHwnd()) {
    GetClientRect(&client);
    pDC->FillSolidRect(&client, GetSchemeColor(GetScheme(), kDerivSlotBack));
  }
  auto render = [&](CWnd& wnd, auto&& paint) {
    if (!wnd.GetSafeHwnd() || !wnd.IsWindowVisible()) return;
    CRect rc;
    wnd.GetWindowRect(&rc);
    ScreenToClient(&rc);
    const CPoint origin = pDC->GetViewportOrg();
    // The viewport origin is moved to the child's scaled position, so the child can draw from its
    // own 0,0. A bar at x=300 with factor 2 starts 600 units to the right. The origin is put back
    // afterwards for the next child.
    pDC->SetViewportOrg(origin.x + rc.left * factor, origin.y + rc.top * factor);
    paint();
    pDC->SetViewportOrg(origin);
  };
  render(m_grid, [&] { m_grid.Paint(pDC); });
  render(m_scrollBar, [&] { m_scrollBar.Printing(pDC); });
}

// ---- Notices ----

void CTickDerivedWnd::OnMVDataNotify(int nType, const void* pRecord, BOOL /*bCurrent*/) {
  // A hidden window does no work for a notice and just remembers that it missed something;
  // Activate or OnActivate catches up. System status is exempt from marking the list as outdated.
  if (GetSafeHwnd() && !IsWindowVisible() && nType != MVS_SystemStatus) {
    m_bPendingRefresh = TRUE;
    return;
  }
  switch (nType) {
    case MVS_ExchChange:
    case MVS_ExchSymbolChage:
    case MVS_DBDataChange:
      Reload(FALSE);
      break;
    case MVS_Sunrise:
    case MVS_SymbolChange:
    case MVS_SymbolTick:
    case MVS_SymbolTickListChange: {
      if (!pRecord) return;
      // The relation data is updated on this notice before the row is. The list itself is not
      // rebuilt here.
      if (nType == MVS_Sunrise)
        if (CStockKey* key = GetStockKey()) key->UpdateDBData(DB_RELATIONS, "");
      UpdateRow(nType, pRecord);
      break;
    }
    case MVS_InfoDataChange:
      m_grid.SetFieldTable(m_pFieldTable.get(), m_kind.nGridId, TRUE);
      if (m_grid.GetSafeHwnd()) m_grid.Invalidate();
      break;
    case MVS_GropTypeChange:
    case MVS_GroupChange:
      Reload(TRUE);
      break;
    case MVS_BackProcStatus:
      OnBackProcStatus(pRecord);
      break;
    default:
      break;
  }
}

// ---- Sorting ----

void CTickDerivedWnd::RequestSort() {
  const std::string all = JoinAllItems();
  if (win::EqualNoCase(all, m_strSubscription)) {
    m_grid.SortByHeaderClick();
    m_nCurrentRow = m_grid.GetSelectedPos();
    return;
  }
  if (m_hBackProc) MVBackProcAbort(m_hBackProc);
  m_hBackProc = 0;
  // The dialog of an earlier request is done with; the new request makes its own.
  if (!m_pProgressDlg || !m_pProgressDlg->GetSafeHwnd()) m_pProgressDlg.reset();
  if (all.empty()) return;
  // A request the engine took without starting anything sends no progress: it is done, and the
  // rows are sorted on what the pool holds.
  if (MVBackProcAllItems(all.c_str(), &m_hBackProc) && m_hBackProc == 0) FinishBackProc();
}

void CTickDerivedWnd::OnBackProcStatus(const void* pRecord) {
  const auto* r = static_cast<const BackProcStatusRecord*>(pRecord);
  // Status of an aborted or foreign request is ignored by comparing the request id.
  if (!r || !m_hBackProc || r->nRequestId != m_hBackProc) return;
  const bool shown = m_pProgressDlg && m_pProgressDlg->GetSafeHwnd();
  if (!r->nFinished) {
    // A dialog object without a window means the dialog was closed early. It is not opened again
    // for the same request, but the finish notice below still sorts.
    if (!shown && !m_pProgressDlg) {
      // One dialog per request: it takes its total when it is made. Later notices reach this
      // window from the dialog's own loop.
      m_pProgressDlg = std::make_unique<CProgressDlg>(r->nTotal, this);
      // DoModal blocks here while later notices enter this method again from inside its loop. The
      // nested finish notice ends the dialog and sorts, so nothing remains to be done on return.
      m_pProgressDlg->DoModal();
      return;
    }
    if (shown) m_pProgressDlg->SetProgress(r->nDone);
    return;
  }
  if (shown) {
    m_pProgressDlg->SetProgress(r->nDone);
    // The window is tested again because the dialog may have closed since the first test.
    if (m_pProgressDlg->GetSafeHwnd()) m_pProgressDlg->EndDialog(IDOK);
  }
  FinishBackProc();
}

// Extends the subscription to the entire list, reformats its rows from the pool and then sorts, in
// that order, so that the sort sees values for rows that have not been on screen.
void CTickDerivedWnd::FinishBackProc() {
  const int n = static_cast<int>(m_items.size());
  m_subscribed.resize(static_cast<size_t>(n));
  std::iota(m_subscribed.begin(), m_subscribed.end(), 0);
  const std::string text = JoinAllItems();
  if (!win::EqualNoCase(text, m_strSubscription)) {
    m_strSubscription = text;
    if (m_hQuoteList)
      m_pool.UpdateQuoteListWithData(static_cast<int>(m_hQuoteList), text, true,
                                     FullListWantsTicks());
    else
      SubscribeRows();
    m_grid.SetDataSource(&m_pool);
  }
  // The comparison ignores case, so the stored text can still differ in letters; this makes it
  // exactly the joined list.
  m_strSubscription = text;
  if (m_pFieldTable) {
    for (int i = 0; i < n; ++i)
      if (CStockKey* key = m_pool.GetPoolStockKey(m_items[static_cast<size_t>(i)]))
        m_pFieldTable->FormatRow(key, key->GetRelatedStockKey(), nullptr, kDerivNoPrice, i,
                                 m_pWidthTracker.get(), false, 0);
  }
  m_grid.SortByHeaderClick();
  m_nCurrentRow = m_grid.GetSelectedPos();
}

// ---- Scrolling, keys, wheel ----

void CTickDerivedWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pScrollBar*/) {
  const int n = static_cast<int>(m_items.size());
  if (n == 0) return;
  const int v = RowsThatFit(0);
  int next = 0;
  switch (nSBCode) {
    case SB_LINEUP:
      next = m_nTopRow - 1;
      break;
    case SB_LINEDOWN:
      next = m_nTopRow + 1;
      break;
    case SB_PAGEUP:
      next = std::max(m_nTopRow - v, 0);
      break;
    case SB_PAGEDOWN:
      next = m_nTopRow + v;
      break;
    case SB_THUMBPOSITION:
      next = static_cast<int>(nPos);
      break;
    default:
      return;
  }
  // Downward moves stop with the last page full: with 50 items, 10 visible and top row 35, a page
  // down asks for 45 and gets 40.
  if ((nSBCode == SB_LINEDOWN || nSBCode == SB_PAGEDOWN) && next + v - 1 >= n - 1) next = n - v;
  // Reached by a line up from row 0, or when the list is shorter than the page.
  if (next < 0) {
    m_nTopRow = 0;
    return;
  }
  if (next >= n) return;
  m_nTopRow = next;
  SyncGridScroll();
  if (m_scrollBar.GetSafeHwnd()) m_scrollBar.SetScrollPos(m_nTopRow, TRUE);
  // Setting a timer with the same id restarts it, so a quick run of scroll steps ends in one
  // subscription update.
  SetTimer(kSubscribeTimer, kSubscribeTimerMs, nullptr);
}

void CTickDerivedWnd::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kSubscribeTimer) {
    if (m_hQuoteList) {
      BuildSubscriptionText(FALSE);
      m_pool.UpdateQuoteListWithData(static_cast<int>(m_hQuoteList), m_strSubscription, true, true);
      m_grid.SetDataSource(&m_pool);
      if (m_grid.GetSafeHwnd()) m_grid.Invalidate();
    }
    // The timer repeats by nature; stopping it makes it a single delayed call.
    KillTimer(kSubscribeTimer);
    return;
  }
  if (nIDEvent == kWidthTimer) {
    ++m_nTimerCount;
    // Layout work is considered on every third tick, and then only if something has asked for it.
    if (m_nTimerCount % 3 != 0 || !m_bRelayout) return;
    // A requested full refit, or a missing tracker, takes the complete layout. Otherwise the
    // lighter width check is enough.
    if (!m_pWidthTracker || m_pWidthTracker->m_nRefitAll) {
      OnFontChanged();
      if (m_pWidthTracker) m_pWidthTracker->m_nRefitAll = 0;
    } else {
      CheckColumnFit();
    }
    m_bRelayout = FALSE;
    return;
  }
  CTickChildWnd::OnTimer(nIDEvent);
}

BOOL CTickDerivedWnd::OnMouseWheel(UINT /*nFlags*/, short zDelta, CPoint /*pt*/) {
  CRect client;
  GetClientRect(&client);
  return WheelPagesList(this, m_scrollBar, NeedsScrollBar(client.Height()), zDelta);
}

// Sends the symbol of the current row to the other panes through the host. In display mode two
// nothing is sent.
void CTickDerivedWnd::HandOffCurrentRow(BOOL bConfirmed) {
  const int n = static_cast<int>(m_items.size());
  if (m_nCurrentRow < 0 || m_nCurrentRow >= n) return;
  // The current row is a display row, so in a sorted grid it has to be translated to an item
  // before the id is read.
  const int item = m_grid.HasSortRecords() ? m_grid.GetItemAtRow(m_nCurrentRow) : m_nCurrentRow;
  if (item < 0 || item >= n) return;
  const std::string symbol = win::TrimRight(m_items[static_cast<size_t>(item)]);
  if (IsFrameDispModeTwo(this)) return;
  if (ITickPaneHost* host = FindPaneHost())
    host->BroadcastPaneSymbol(symbol, bConfirmed, TRUE, "", -1);
}

void CTickDerivedWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  const int n = static_cast<int>(m_items.size());
  if (!GetModeData() || n == 0) {
    CTickChildWnd::OnKeyDown(nChar, nRepCnt, nFlags);
    return;
  }
  CRect client;
  GetClientRect(&client);
  const int v = RowsThatFit(0);
  auto jump = [&](int next) {
    // The target becomes the current row and, as far as the list allows, the top row. With 50
    // items and 10 visible, a page down from 45 selects 49 while the top row is held at 40, so the
    // grid cursor lands on row 9.
    m_nCurrentRow = m_nTopRow = next;
    m_nTopRow = ClampTopRow(next, client.Height());
    SyncGridScroll();
    if (m_scrollBar.GetSafeHwnd()) m_scrollBar.SetScrollPos(m_nTopRow, TRUE);
    SetTimer(kSubscribeTimer, kSubscribeTimerMs, nullptr);
  };
  m_bConfirmed = FALSE;
  switch (nChar) {
    case VK_RETURN:
      m_bConfirmed = TRUE;
      break;
    case VK_PRIOR:
      if (m_nCurrentRow >= 0) jump(std::max(m_nCurrentRow - v, 0));
      break;
    case VK_NEXT:
      if (m_nCurrentRow < n) jump(std::min(m_nCurrentRow + v, n - 1));
      break;
    case VK_UP:
      if (m_nCurrentRow > 0) {
        const BOOL moved = m_grid.MoveCursorUp();
        // The row is changed before scrolling because OnVScroll places the grid cursor from
        // m_nCurrentRow.
        --m_nCurrentRow;
        if (!moved && m_grid.GetTopRow() != 0 && m_nCurrentRow >= 0)
          OnVScroll(SB_LINEUP, 0, nullptr);
      }
      break;
    case VK_DOWN:
      if (m_nCurrentRow + 1 < n) {
        // Going down from row 9 with 10 visible rows and top row 0 makes row 10 current; the
        // scroll then sets top row 1, and the cursor stays on the last grid row.
        ++m_nCurrentRow;
        if (!m_grid.MoveCursorDown() && NeedsScrollBar(client.Height()))
          OnVScroll(SB_LINEDOWN, 0, nullptr);
      }
      break;
    default:
      CTickChildWnd::OnKeyDown(nChar, nRepCnt, nFlags);
      return;
  }
  // The handled keys end here, even if the row did not move. Only Return marks the hand-off as
  // confirmed.
  HandOffCurrentRow(m_bConfirmed);
}

// ---- Grid notices and settings ----

void CTickDerivedWnd::OnRowClicked(int nVisibleRow) {
  m_grid.SetCurSel(nVisibleRow);
  m_grid.InvalidateRow(nVisibleRow, FALSE);
  m_nCurrentRow = m_nTopRow + nVisibleRow;
}

BOOL CTickDerivedWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* record = reinterpret_cast<const NMCOLUMNGRID*>(lParam);
  if (GetModeData() && record && record->hwndFrom == m_grid.GetSafeHwnd()) {
    switch (static_cast<UINT>(wParam)) {
      case CColumnGridWnd::kNotifyBodyPress: {
        const int v = record->b;
        // A press outside the rows (-1) or on the blank area below the last item selects nothing
        // but still counts as handled.
        if (v != -1 && v + m_nTopRow < static_cast<int>(m_items.size())) OnRowClicked(v);
        return TRUE;
      }
      case CTickListGrid::kNotifySelectionMoved:
        m_nCurrentRow = m_grid.GetSelectedPos();
        return TRUE;
      case CColumnGridWnd::kNotifyHeaderClick:
        if (m_kind.bSorts) RequestSort();
        return TRUE;
      default:
        break;
    }
  }
  return CTickChildWnd::OnNotify(wParam, lParam, pResult);
}

int CTickDerivedWnd::UpdateBackgroundOption() {
  CSysParam* params = GetSysParam();
  return params ? params->GetShowDataUpdateBkClr() : 0;
}

// A font change is not laid out here: the flags make the width timer run the full layout on its
// next third tick. The update background options take effect at once.
LRESULT CTickDerivedWnd::OnSettingChanged(WPARAM wParam, LPARAM lParam) {
  const auto* record = reinterpret_cast<const QOV_NOTIFY_CMD*>(lParam);
  if (wParam != static_cast<WPARAM>(QOV_NOTIFY_COMMAND) || !record) return 0;
  switch (record->nCommand) {
    case kDerivSettingFonts:
      m_bRelayout = TRUE;
      if (m_pWidthTracker) m_pWidthTracker->m_nRefitAll = 1;
      break;
    case kDerivSettingUpdateBackA:
    case kDerivSettingUpdateBackB:
      m_grid.SetOwnerValue(UpdateBackgroundOption());
      if (m_grid.GetSafeHwnd()) m_grid.Invalidate();
      break;
    default:
      break;
  }
  return 0;
}

BOOL CTickDerivedWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == QOM_APP_NOTIFY) {
    *pResult = OnSettingChanged(wParam, lParam);
    return TRUE;
  }
  return CTickChildWnd::OnMessage(message, wParam, lParam, pResult);
}
