// The quote list pane's binding of its list and title, the subscription of the rows around the
// screen, the field table's fill, and its answers to the hub's data notices and the page's pane
// notices.
#include <algorithm>
#include <climits>
#include <cstdio>
#include <cstring>
#include <set>

#include "QOVProxy/QOVProxy.h"
#include "feed/Fields.h"
#include "qo/base/AppLog.h"
#include "qo/base/FontRef.h"
#include "qo/document/qoDoc.h"
#include "qo/document/qoView.h"
#include "qo/marketdata/DataNotice.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/marketdata/TitleRef.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneFrame.h"
#include "qo/quote/QuoteFieldRules.h"
#include "qo/quote/SymbolLabel.h"
#include "qo/quote/QuoteFieldTable.h"
#include "qo/quotelist/QuoteListDetail.h"
#include "qo/quotelist/QuoteListGridWnd.h"
#include "qo/quotelist/QuoteModeData.h"
#include "qo/quotelist/QuotePaneWnd.h"
#include "qo/quotelist/QuotePoolRules.h"
#include "qoStock/StockKey.h"
#include "qoSymbol/SymbolListMgr.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Module.h"
#include "win/TextCase.h"

namespace {

using quotelist::detail::Service;

// Pane notice kinds and settings-change sub-kinds of message 1134.
constexpr int kNoticeSettings = 3;
// Kind 8 starts with an int flag that OnPaneNotify reads, and a zero flag ends the notice there;
// kind 9 has no such test and goes straight on to the reload.
constexpr int kNoticeListContent = 8;
constexpr int kNoticeListContent2 = 9;
constexpr int kSubListChanged = 4;
constexpr int kSubTitleChanged = 5;
constexpr int kSubWidthTimer = 18;
constexpr int kSubUpdateBack1 = 28;
constexpr int kSubUpdateBack2 = 29;
constexpr int kSubMessages = 31;
constexpr int kSubListChanged2 = 39;
// Pane messages.
constexpr UINT kMsgRedrawRows = 2524;
// Info-data sub-kinds that change the option figures.
constexpr int kInfoOption1 = 14;
constexpr int kInfoOption2 = 15;
// Texts.
constexpr UINT kAllSymbolsText = 46003;
constexpr UINT kDefaultListText = 40039;
// Symbol type whose rows read their spot symbol's data.
constexpr int kSpotSymbolType = 9;

// Null when there is no stock manager service, so the callers test the manager before they use it.
CQOSymbolListMgr* BindingListMgr() {
  IStockMgrService* service = Service();
  return service ? service->GetSymbolListMgr() : nullptr;
}

// The symbol a symbol notice (sunrise to tick-list change, tick array) names.
std::string RecordSymbol(const void* pRecord) {
  // The record is read as a symbol change whatever the notice was. OnDataNotify therefore calls
  // this just for the symbol notice range and the tick array.
  return CDataNotice(MVS_SymbolChange, pRecord).Symbol();
}

// Whether a quote, tick or tick-list notice carries the field (or names the tick list).
bool NoticeHasField(int nType, const void* pRecord, int nField) {
  // Other notices, the sunrise among them, count as carrying no field, so callers get false
  // without the record being read.
  if (nType != MVS_SymbolChange && nType != MVS_SymbolTick && nType != MVS_SymbolTickListChange)
    return false;
  return CDataNotice(nType, pRecord).Carries(nField);
}

}  // namespace

// ---- Binding ----

void CQuotePaneWnd::BindUnderlyingList() {
  // The old list goes first, so each early return below leaves the member null. The methods that
  // use the list take null to mean that no related symbols are needed.
  if (m_pUnderlyingList) {
    m_pUnderlyingList->Release();
    m_pUnderlyingList = nullptr;
  }
  // The list serves just the related symbol and underlying ratio columns; a title with neither
  // column costs no second list.
  if (!m_pStockList || (!TitleHasField(FIELD_RELATED_SYMBOL, FALSE) &&
                        !TitleHasField(FIELD_UNDERLYING_RATIO, FALSE)))
    return;
  std::vector<std::string> texts;
  // The values are used only when there is one for each row of the list; a different count drops
  // the whole binding.
  if (!m_pStockList->GetExtendAttrValues(FIELD_RELATED_SYMBOL, &texts) ||
      static_cast<int>(texts.size()) != m_pStockList->GetCount())
    return;
  std::string ids;
  // An empty value and "--" both stand for a row without a related symbol.
  for (const std::string& t : texts)
    if (!t.empty() && t != "--") quotepool::AppendIdOnce(ids, t);
  IStockMgrService* service = Service();
  if (ids.empty() || !service) return;
  CListID id;
  id.SetData(LIST_TYPE_IDS, ids, 1);
  CStockList* list = nullptr;
  // The pointer is stored without a further AddRef, and the next bind gives that reference back
  // with Release.
  if (service->CreateStockList(&id, &list, 1) && list) m_pUnderlyingList = list;
}

// Maps each id of the underlying list to its row there. It has to run after BindUnderlyingList,
// because the map is meaningless for any other list. With bKeepData the map is rebuilt but
// attributes and quotes are not loaded again.
void CQuotePaneWnd::IndexUnderlyingList(int /*nReserved*/, bool bKeepData) {
  if (!m_pUnderlyingList) return;
  CStockList* list = m_pUnderlyingList;
  // The extra reference holds the list through the loads below, even if the member were released
  // meanwhile; the Release at the end pairs with it.
  list->AddRef();
  m_underlyingKeys.RemoveAll();
  std::vector<UINT> rows;
  for (int i = 0; i < list->GetCount(); ++i) {
    const std::string id = list->GetSymbolID(i);
    if (id.empty()) continue;
    // The row number i is stored rather than a running count, so a skipped empty id does not shift
    // the rows that follow it.
    m_underlyingKeys.Add(id.c_str(), i);
    rows.push_back(static_cast<UINT>(i));
  }
  if (!bKeepData) {
    list->LoadBaseAttrs(&rows);
    list->LoadQuotes(&rows, 1);
  }
  list->Release();
}

// Appends the ids of the rows from nFirst on, each followed by a comma, so the text ends with a
// comma and further ids can be added directly. A negative start is cut at row 0 but still uses up
// the count: nFirst -2 with nCount 5 gives rows 0 to 2.
void CQuotePaneWnd::BuildIdsText(int nFirst, int nCount, std::string& list) const {
  if (!m_pStockList) return;
  const int listCount = m_pStockList->GetCount();
  for (int i = std::max(0, nFirst); i < m_nRowCount && i < nFirst + nCount; ++i) {
    const CQuoteRowRef& row = m_rows[static_cast<size_t>(i)];
    if (!row.IsListRow(listCount)) continue;
    const std::string id = m_pStockList->GetSymbolID(row.listRow);
    if (id.empty()) continue;
    list += id;
    list += ',';
  }
}

// From the rows' own keys: the list's symbols carry their spot ids already.
std::string CQuotePaneWnd::BuildSpotIdsText(bool bPageOnly) const {
  std::string ids;
  CQuoteModeData* s = GetQuoteModeData();
  if (!m_pStockList || !s) return ids;
  // The page form covers the rows from the screen start for one page, cut at the row count; the
  // other form walks all rows of the pane.
  const int first = bPageOnly ? s->GetScreenStart() : 0;
  const int last = bPageOnly ? std::min(m_nRowCount, first + GetPageRowCount()) : m_nRowCount;
  for (int i = first; i < last; ++i) {
    const CQuoteRowRef& row = m_rows[static_cast<size_t>(i)];
    if (!row.IsListRow(m_pStockList->GetCount())) continue;
    std::string spot;
    if (m_pStockList->GetSpotID(spot, row.listRow)) quotepool::AppendIdOnce(ids, spot);
  }
  quotepool::TrimTrailingCommas(ids);
  return ids;
}

// The previous, the current and the next page are subscribed, however long the list.
void CQuotePaneWnd::SubscribeVisibleRows(int nFirst, BOOL bKeepTable) {
  // The order of steps matters here. The row pool is subscribed before its keys are looked up, and
  // the spot pool, the spot prices and the read pool are rebuilt before the field table, which is
  // filled from all of them.
  CQuoteModeData* s = GetQuoteModeData();
  if (!s || !m_pStockList) return;
  const quotepool::RowWindow w =
      quotepool::SubscriptionWindow(nFirst, GetPageRowCount(), m_nRowCount);
  m_visibleKeys.RemoveAll();
  std::string ids;
  const int listCount = m_pStockList->GetCount();
  for (int i = w.start; i < w.start + w.count; ++i) {
    const CQuoteRowRef& row = m_rows[static_cast<size_t>(i)];
    if (!row.IsListRow(listCount)) continue;
    const std::string id = m_pStockList->GetSymbolID(row.listRow);
    if (id.empty()) continue;
    ids += id;
    ids += ',';
    // The map leads from an id to the list row, not to the place on the screen. UpdateChangedRow
    // drops rows whose id is missing here, so rows outside the subscribed window are not
    // formatted.
    m_visibleKeys.Add(id.c_str(), row.listRow);
  }
  // Alert symbols are subscribed together with the rows but get no entry in m_visibleKeys, since
  // they belong to no row.
  if (m_bShowMessageField)
    for (const std::string& alert : s->GetCheckedAlertIDs()) ids += alert + ',';
  m_hKeyList = SubscribeKeys(ids);
  // The keys of the alert symbols can be looked up only after SubscribeKeys has run, which is why
  // the ids are walked a second time. An id without a key is passed over.
  if (m_bShowMessageField)
    for (const std::string& alert : s->GetCheckedAlertIDs())
      if (CStockKey* key = PoolKey(kRowPool, alert))
        for (int list : {24, 25}) key->UpdateTick(list, 0, 0);
  const bool spotTitle = m_pTitle && m_pTitle->HasFieldInList(FIELD_SPOT_TITLE);
  // This second pass needs the keys the subscription made. It adds the spot and read ids of a row
  // under the row's own list index, so that a notice about one of those symbols also reaches the
  // row that shows its data.
  for (int i = w.start; i < w.start + w.count; ++i) {
    const CQuoteRowRef& row = m_rows[static_cast<size_t>(i)];
    if (!row.IsListRow(listCount)) continue;
    CStockKey* key = PoolKey(kRowPool, m_pStockList->GetSymbolID(row.listRow));
    if (!key) continue;
    std::string spot;
    key->GetSpotID(spot);
    // The spot symbol matters for rows of the spot type and, whatever the type, when the title
    // shows the spot title field. A row without a spot id is left as it is.
    if ((key->GetSymbolType() == kSpotSymbolType || spotTitle) && !spot.empty()) {
      m_visibleKeys.Add(spot.c_str(), row.listRow);
      key->SetUpInnerValueStockKey(1, m_keyPool.GetName());
      key->UpdateOtherQuote();
    }
    std::string read;
    key->GetReadID(read);
    std::string own;
    key->GetID(own);
    // A read id equal to the row's own id is already in the map from the first pass.
    if (!read.empty() && read != own) m_visibleKeys.Add(read.c_str(), row.listRow);
  }
  if (m_pWidthTracker) m_pWidthTracker->Reset();
  RebuildSpotPool(true);
  ReloadSpotPrices();
  ClearAlertMessages();
  RebuildReadPool(true);
  // With bKeepTable the present table is kept and the visible rows are refreshed in it; otherwise
  // a new table is filled for the whole subscribed window.
  if (bKeepTable) {
    RefreshVisibleRows();
    RedrawMessageAndRows();
  } else {
    RebuildFieldTable(w.count, w.start);
  }
}

// Builds a new table for the given rows. The pools, spot prices and underlying index must be ready
// before the call, because the fill takes its values from them; SubscribeVisibleRows and
// ReloadList see to that order.
void CQuotePaneWnd::RebuildFieldTable(int nCount, int nFirst) {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s || !m_pStockList) return;
  if (m_pFieldTable) m_pFieldTable->Clear();
  m_pFieldTable = std::make_unique<CQuoteFieldTable>(this);
  std::vector<int> positions;
  for (int i = std::max(0, nFirst); i < m_nRowCount && i < nFirst + nCount; ++i) {
    const CQuoteRowRef& row = m_rows[static_cast<size_t>(i)];
    // A negative list row ends the collection, whereas a sub-title is just stepped over and the
    // rows after it are still taken.
    if (row.listRow < 0) break;
    if (row.IsSubTitle()) continue;
    positions.push_back(row.listRow);
  }
  m_pFieldTable->SetOwnerContext(m_pUnderlyingList, &m_underlyingKeys);
  // The list rows on the screen now, as against the positions above, which also cover the pages
  // before and after. The fill gets both.
  std::set<int> page;
  const int listCount = m_pStockList->GetCount();
  for (int i = s->GetScreenStart(); i < m_nRowCount && i < s->GetScreenStart() + VisibleRowLimit();
       ++i)
    if (m_rows[static_cast<size_t>(i)].IsListRow(listCount))
      page.insert(m_rows[static_cast<size_t>(i)].listRow);
  // The tracker must exist before the fill, which is handed its text store; the column fitting
  // then works from the same tracker.
  m_pWidthTracker = std::make_unique<CColumnTextTracker>();
  m_pFieldTable->FillFromList(&m_keyPool, &m_spotPool, &m_readPool, m_pStockList.get(),
                              m_pTitle.get(), positions, &m_pWidthTracker->m_texts, &page,
                              &m_spotPrices, &m_readIdMap, m_bSpotFields != 0, m_bReadFields != 0);
  if (m_bWidthsFitted) FitColumnWidthsToContent(m_pWidthTracker.get());
  // Both ranges are worked out from the table, so they follow the fill, and each is computed only
  // when the title has its column.
  if (TitleHasField(FIELD_RATIO_BAR, FALSE)) m_pFieldTable->RecomputePrimaryRange();
  if (TitleHasField(FIELD_UNDERLYING_RATIO, FALSE)) m_pFieldTable->RecomputeSecondaryRange();
  // The cue entries were made against the old table, so they are dropped along with it.
  m_bkCueMap.clear();
  m_signalCueMap.clear();
  RefreshKBarValues(true);
}

// Binds the list again and brings rows, subscription, grids and layout in line with it. With
// bResetSort the pane goes back to the unsorted top of the list; without it the sort and the
// screen start stay and the focus follows the active symbol. bNotifyPage marks the page as
// modified.
void CQuotePaneWnd::ReloadList(bool bResetSort, bool bNotifyPage, bool /*bReserved*/) {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s) return;
  // The timers stop before the list and rows change and start again after the layout, so none of
  // them meets grids and rows that do not fit each other.
  StopGridTimers();
  m_nWidthTick = 2;
  m_bWidthDirty = 1;
  int created = 0;
  BindStockList(&created, 1);
  s->SetGridAlign(1);
  if (bResetSort) {
    s->SetSort(-1, 0);
    m_nSortField = -1;
    m_nSortState = 0;
  }
  // The rows are rebuilt only when the bind reports a new list; a list that was kept leaves them
  // as they are. The count is taken from the vector in both cases.
  if (created) RebuildRows(FALSE);
  m_nRowCount = static_cast<int>(m_rows.size());
  int row = 0;
  // On a sort reset the symbol is not looked up at all and row 0 gets the focus; a symbol the list
  // no longer holds ends at row 0 too.
  if (!bResetSort && !FindSymbolRow(s->GetActiveSymbolID(), &row)) row = 0;
  m_nFocusRow = std::max(0, row);
  if (bResetSort) {
    s->SetScreenStart(0);
    m_nFocusGrid = 0;
  }
  // The underlying list and its index come before the subscription, because the table built there
  // is given both of them.
  BindUnderlyingList();
  IndexUnderlyingList(0, false);
  SubscribeVisibleRows(s->GetScreenStart(), FALSE);
  // Each grid keeps its own view of list, rows and sort state, so all of them are handed the new
  // ones before the layout is worked out and they draw.
  for (const auto& grid : m_grids) {
    grid->SetSortState(m_nSortState);
    grid->SetTitleRow(m_nTitleCycle);
    grid->SetStockList(m_pStockList.get());
    grid->SetRows(m_rows, m_nRowCount);
    grid->SetTotalRows(m_nRowCount);
  }
  SetGridAlign(1);
  CRect rc;
  GetClientRect(&rc);
  RecalcLayout(rc.Width(), rc.Height(), FALSE);
  StartCueTimers();
  if (created) InvalidateGrids(FALSE);
  Invalidate(FALSE);
  CPageViewWnd* view = GetPageViewWnd();
  // A reload the program does on a notice (the lists or groups refreshed) leaves the page as the
  // user left it; only a reload the user asked for marks it modified.
  OnFocusChanged(bNotifyPage, bNotifyPage && !(view && view->IsPageLocked()));
  s->BindList();
  UpdateColumnButtons();
}

void CQuotePaneWnd::ReloadAll() {
  RebuildRows(TRUE);
  ApplyGridSettings(TRUE);
  CRect rc;
  GetClientRect(&rc);
  RecalcLayout(rc.Width(), rc.Height(), TRUE);
  StartCueTimers();
  InvalidateGrids(FALSE);
}

// ---- Selectors and focus ----

void CQuotePaneWnd::FillListCombos() {
  CQuoteModeData* s = GetQuoteModeData();
  CListID* id = s ? s->GetListID(0) : nullptr;
  CQOSymbolListMgr* mgr = BindingListMgr();
  if (!id || !m_cbList.GetSafeHwnd()) return;
  const std::string text = id->GetID();
  // For the group types the id has the form "group,name": "A,B" gives group "A" and name "B".
  // Without a comma the whole text is the group and the name is empty.
  const size_t comma = text.find(',');
  const std::string group = text.substr(0, comma);
  const std::string name = comma == std::string::npos ? std::string() : text.substr(comma + 1);
  m_cbList.ResetContent();
  // The box entries hold pointers into m_listItems, so the box is emptied before the records are
  // cleared.
  m_listItems.clear();
  int selected = 0;
  std::vector<int> entries;
  // Adds one entry and chooses it when its match text fits the list in the settings. Groups
  // compare the name behind the comma, other types the whole id. If nothing matches, the first
  // entry stays chosen.
  auto add = [&](const std::string& label, const std::string& match, ListItem item) {
    const int index = m_cbList.AddString(label.c_str());
    // The two vectors grow in step: entries[i] is the box index of the record m_listItems[i]. The
    // pointers are set only after the last push, since a growing vector may move its records.
    entries.push_back(index);
    m_listItems.push_back(item);
    if (match ==
        (id->GetType() == LIST_TYPE_GROUP || id->GetType() == LIST_TYPE_SPECIAL ? name : text))
      selected = index;
  };
  if (mgr) {
    // The default user list (type 0) is one of the user lists: they are offered, it is chosen.
    const bool byDefault = id->GetType() == LIST_TYPE_DEFAULT;
    const int type = byDefault ? LIST_TYPE_USER : id->GetType();
    if (type == LIST_TYPE_USER || type == LIST_TYPE_TRADE) {
      const int n = mgr->GetQOSymbolListCount(type);
      // For any type but the default one def is -1 and matches no index. With the default list,
      // say index 2, entry 2 is added with the settings' own text as its match, so the comparison
      // in add succeeds and chooses it.
      const int def = byDefault ? mgr->GetDefaultListIdx() : -1;
      for (int i = 0; i < n; ++i) {
        QOSymbolListInfo info{};
        if (!mgr->GetQOSymbolListInfo(i, &info, type)) continue;
        // The name and id are fixed character arrays, and strnlen stops at the array's end should
        // one be filled without a terminating zero.
        const std::string listId(info.szID, strnlen(info.szID, sizeof info.szID));
        add(std::string(info.szName, strnlen(info.szName, sizeof info.szName)),
            i == def ? text : listId, info);
      }
    } else if (type == LIST_TYPE_GROUP || type == LIST_TYPE_SPECIAL) {
      // The manager's kinds are 1 for groups and 3 for the special type, the same numbers the
      // caption and title lookups pass.
      const int kind = type == LIST_TYPE_GROUP ? 1 : 3;
      HSYMGROUP handle = nullptr;
      if (mgr->GetGroupHandle(kind, group, &handle, 0) && handle) {
        const int n = mgr->GetGroupCount(kind, handle);
        for (int i = 0; i < n; ++i) {
          GroupInfo info{};
          if (!mgr->GetGroupInfo(kind, handle, i, &info)) continue;
          add(std::string(info.szName, strnlen(info.szName, sizeof info.szName)),
              std::string(info.szKey, strnlen(info.szKey, sizeof info.szKey)), info);
        }
      }
    }
  }
  // Each entry's data is its record; the records stay put until the next fill.
  for (size_t i = 0; i < m_listItems.size(); ++i)
    m_cbList.SetItemData(entries[i], reinterpret_cast<DWORD_PTR>(&m_listItems[i]));
  if (m_cbList.GetCount() > 0) m_cbList.SetCurSel(selected);
  // The dropped part is at least 150 pixels wide and grows to the longest entry: entries of 90 and
  // 210 pixels give 210, a single one of 90 gives 150.
  int widest = 150;
  if (m_pCaptionFont && m_pCaptionFont->GetFont()) {
    CClientDC dc(this);
    CFont* old = dc.SelectObject(m_pCaptionFont->GetFont());
    for (int i = 0; i < m_cbList.GetCount(); ++i) {
      std::string item;
      m_cbList.GetLBText(i, item);
      widest = std::max(widest, dc.GetTextExtent(item).cx);
    }
    // The earlier font goes back into the device context before that is released, because a font
    // should not stay selected in a context that ends.
    dc.SelectObject(old);
  }
  m_cbList.SetDroppedWidth(widest);
  m_cbList.EnableWindow(s->GetLockSymbol() ? FALSE : TRUE);
}

void CQuotePaneWnd::PublishFocusSymbol(int nRow) {
  CQuoteModeData* s = GetQuoteModeData();
  CListID* id = s ? s->GetListID(0) : nullptr;
  if (!s) return;
  // An id list without rows has no symbol to offer, so the active symbol is cleared instead of
  // keeping that of a row that is gone.
  if (id && id->GetType() == LIST_TYPE_IDS && m_rows.empty()) {
    s->SetSymbolID("", 1, 0);
    return;
  }
  if (!m_pStockList || nRow < 0 || nRow >= static_cast<int>(m_rows.size())) return;
  const CQuoteRowRef& row = m_rows[static_cast<size_t>(nRow)];
  if (!row.IsListRow(m_pStockList->GetCount())) return;
  const std::string symbol = m_pStockList->GetSymbolID(row.listRow);
  // The symbol is set only when it differs from the active one, so a repeated call for the same
  // row does not set it again.
  if (symbol != s->GetActiveSymbolID()) s->SetSymbolID(symbol, 1, 0);
}

// Common end of each focus move. The focus leaves a sub-title row first, because the symbol
// published next is taken from m_nFocusRow.
void CQuotePaneWnd::OnFocusChanged(bool bMarkPage, bool bCaption) {
  SkipSubTitleFocus(true);
  // The previous focus must not rest on a sub-title either; it then takes the value of the present
  // focus row.
  if (m_nPrevFocusRow >= 0 && m_nPrevFocusRow < static_cast<int>(m_rows.size()) &&
      m_rows[static_cast<size_t>(m_nPrevFocusRow)].IsSubTitle())
    m_nPrevFocusRow = m_nFocusRow;
  PublishFocusSymbol(m_nFocusRow);
  if (bMarkPage) MarkPageModified(1);
  // Without a row cursor the frame's caption goes back to the one the settings give; the pane
  // keeps no caption text of its own, so the frame sets its titles again.
  CQuoteModeData* s = GetQuoteModeData();
  if (bCaption && s && !s->GetShowCursor())
    if (CPaneFrame* frame = GetPaneFrame()) frame->UpdateTitle(1);
}

void CQuotePaneWnd::GetListCaption(std::string& text) const {
  text.clear();
  CQuoteModeData* s = GetQuoteModeData();
  CListID* id = s ? s->GetListID(0) : nullptr;
  CQOSymbolListMgr* mgr = BindingListMgr();
  if (!id) {
    if (m_pStockList) text = m_pStockList->GetListName();
    return;
  }
  // The text has the form "type,id", and the first two characters are cut off: "1,ABC" leaves
  // "ABC". A text of two characters or fewer leaves an empty name.
  const std::string full = id->GetText();
  const std::string name = full.size() > 2 ? full.substr(2) : std::string();
  switch (id->GetType()) {
    case LIST_TYPE_USER:
    case LIST_TYPE_TRADE:
      if (mgr) mgr->GetQOSymbolListName(name, id->GetType(), text);
      break;
    case LIST_TYPE_GROUP:
      if (mgr) mgr->GetGroupName(1, name, text, 0);
      break;
    case LIST_TYPE_SPECIAL:
      if (mgr) mgr->GetGroupName(3, name, text, 0);
      break;
    case LIST_TYPE_ALL:
      text = win::LoadStringText(kAllSymbolsText);
      break;
    // Types without a lookup of their own use the bound list's name. If that is empty, the default
    // user list is named in the form "text(name)", provided the manager has a default index.
    default:
      if (m_pStockList && !m_pStockList->GetListName().empty()) {
        // A list of its own ids shows its own name.
        text = m_pStockList->GetListName();
      } else if (mgr && mgr->GetDefaultListIdx() >= 0) {
        QOSymbolListInfo info{};
        if (mgr->GetQOSymbolListInfo(mgr->GetDefaultListIdx(), &info, LIST_TYPE_USER)) {
          char buffer[256];
          std::snprintf(buffer, sizeof buffer, "%s(%s)",
                        win::LoadStringText(kDefaultListText).c_str(), info.szName);
          text = buffer;
        }
      }
      break;
  }
  // A lookup that failed or gave an empty name falls back to the bound list's own name.
  if (text.empty() && m_pStockList) text = m_pStockList->GetListName();
}

// The frame's title names the list, or the default list where the manager knows no name for it.
std::string CQuotePaneWnd::GetTitleText() const {
  // Unlike GetListCaption, this has no case for the list of all symbols or for lists of ids: both
  // leave known false and get the name of the default user list. Without a manager or a default
  // list the title is the pane type alone.
  std::string name;
  CQuoteModeData* s = GetQuoteModeData();
  CListID* id = s ? s->GetListID(0) : nullptr;
  CQOSymbolListMgr* mgr = BindingListMgr();
  if (!id) {
    if (m_pStockList) name = m_pStockList->GetListName();
  } else if (mgr) {
    const std::string full = id->GetText();
    const std::string key = full.size() > 2 ? full.substr(2) : std::string();
    bool known = false;
    switch (id->GetType()) {
      case LIST_TYPE_USER:
      case LIST_TYPE_TRADE:
        known = mgr->GetQOSymbolListName(key, id->GetType(), name) != 0;
        break;
      case LIST_TYPE_GROUP:
        known = mgr->GetGroupName(1, key, name, 0) != 0;
        break;
      case LIST_TYPE_SPECIAL:
        known = mgr->GetGroupName(3, key, name, 0) != 0;
        break;
      default:
        break;
    }
    if (!known || name.empty()) {
      name.clear();
      QOSymbolListInfo info{};
      if (mgr->GetDefaultListIdx() >= 0 &&
          mgr->GetQOSymbolListInfo(mgr->GetDefaultListIdx(), &info, LIST_TYPE_USER))
        name.assign(info.szName, strnlen(info.szName, sizeof info.szName));
    }
  }
  // The call names the base class because GetTitle is overridden here to return this very text,
  // and a plain call would recurse without end. The cast is needed as the base method is not
  // const.
  const std::string type = const_cast<CQuotePaneWnd*>(this)->CPaneWnd::GetTitle(0);
  return name.empty() ? type : name + " " + type;
}

std::string CQuotePaneWnd::GetTitle(int /*bActive*/) { return GetTitleText(); }

// Divides the key's stock value by the summed volume of its related symbols. The result counts
// ten-thousandths of a percent: a quotient of 0.5 gives 500000 and the text "50.0000". Each
// failure returns FIELD_NO_VALUE with the text "--".
int CQuotePaneWnd::ComputeUnderlyingRatio(CStockList* pList, const CStockTable& map,
                                          CStockKey* pKey, std::string& text) {
  // Set before the first test, so that every early return leaves a text that can be shown.
  text = "--";
  double value = 0;
  if (!pList || !pKey || !pKey->GetStockValue(value) || value <= 0) return FIELD_NO_VALUE;
  // The key's related symbols: its extended list.
  std::vector<std::string> related;
  GetExtAttrList(pKey, &related);
  if (related.empty()) return FIELD_NO_VALUE;
  double sum = 0;
  CStockKey* last = nullptr;
  // One related symbol that is missing from the map or has no key voids the whole result, since a
  // sum over the others would give a ratio that is too high. A volume of zero or less is simply
  // not added.
  for (const std::string& id : related) {
    int row = -1;
    if (!map.Lookup(id.c_str(), row)) return FIELD_NO_VALUE;
    CStockKey* key = pList->GetStockKey(row);
    if (!key) return FIELD_NO_VALUE;
    const int32_t volume = key->GetField(FIELD_TOTAL_VOLUME);
    if (volume > 0) sum += volume;
    last = key;
  }
  if (sum <= 0) return FIELD_NO_VALUE;
  // The sum is scaled by 10000 unless the type says otherwise. Types 3 and 4 use it as it is, and
  // type 16 multiplies it by the lot size of the last related symbol, or by 1 if that is not
  // positive.
  double divisor = sum * 10000;
  const int type = pKey->GetSymbolType();
  if (type == 3 || type == 4) {
    divisor = sum;
  } else if (type == 16) {
    const int32_t unit = last ? last->GetField(FIELD_LOT_SIZE) : 0;
    divisor = sum * (unit > 0 ? unit : 1);
  }
  const double ratio = value / divisor * 1000000;
  // A ratio past the 32-bit range has no value to show.
  if (!(ratio > INT32_MIN && ratio < INT32_MAX)) return FIELD_NO_VALUE;
  const int result = static_cast<int>(ratio);
  char buffer[64];
  std::snprintf(buffer, sizeof buffer, "%.4f", result * 0.0001);
  text = buffer;
  return result;
}

// Formats and redraws the table rows that name the given underlying symbol. The whole table is
// walked, as several rows can share one underlying.
void CQuotePaneWnd::RefreshRowsOfUnderlying(int nUnderlyingRow) {
  if (!m_pFieldTable || !m_pUnderlyingList || !m_pStockList) return;
  const std::string symbol = m_pUnderlyingList->GetSymbolID(nUnderlyingRow);
  if (symbol.empty()) return;
  for (int i = 0; i < m_pFieldTable->GetRowCount(); ++i) {
    std::vector<std::string> related;
    m_pFieldTable->GetRowSymbolTexts(i, related);
    if (std::none_of(related.begin(), related.end(),
                     [&](const std::string& r) { return win::CompareNoCase(r, symbol) == 0; }))
      continue;
    // The table's row index differs from the list row; key lookup, formatting and redraw all need
    // the latter.
    const int listRow = m_pFieldTable->GetRowKeyIndex(i);
    CStockKey* key = PoolKey(kRowPool, m_pStockList->GetSymbolID(listRow));
    if (key)
      m_pFieldTable->FormatRow(key, nullptr, nullptr, quotepool::kNoPrice, listRow,
                               m_pWidthTracker.get(), true, 0);
    RedrawListRow(listRow);
  }
}

// ---- Data notices ----

LRESULT CQuotePaneWnd::OnDataNotify(int nType, const void* pRecord) {
  CQuoteModeData* s = GetQuoteModeData();
  // Nothing is handled until the pane takes updates and has list and settings; system status
  // notices are left aside entirely.
  if (!IsUpdatePending() || !m_pStockList || !s || nType == MVS_SystemStatus) return 0;
  auto client = [this] {
    CRect rc;
    GetClientRect(&rc);
    return rc;
  };
  // Besides answering, this sets m_bRefreshOnShow when the window is hidden. It is therefore asked
  // last, once a reload is really due.
  auto pendingWhenHidden = [this] {
    if (IsWindowVisible()) return false;
    m_bRefreshOnShow = true;
    return true;
  };
  // After the reload the notice is not finished: it still goes on to the underlying list, the
  // stock list and the key pools below.
  if (nType == MVS_ExchChange) {
    if (pendingWhenHidden()) return 0;
    ReloadAll();
  } else if (nType == MVS_GroupChange) {
    CPaneFrame* frame = GetPaneFrame();
    // The frame is asked before the visibility test, so a notice the frame does not take leaves no
    // refresh pending.
    if (frame && frame->OnDataNotify(pRecord) && !pendingWhenHidden()) {
      m_nTitleCycle = 0;
      m_nSortField = 0;
      s->BindList();
      LoadGroupNames();
      FillGroupCombo();
      ReloadList(false, false, true);
      FillListCombos();
    }
  } else if (nType == MVS_BackProcStatus) {
    return OnBackProcStatus(pRecord);
  }
  // A reload above may have left the pane without a list.
  if (!m_pStockList) return 0;
  // Every notice goes to the underlying list: an exchange rebuild releases or refreshes the
  // keys of its rows; only the quote notices reload its quotes.
  if (m_pUnderlyingList) {
    // The list reports here which of its rows the notice touched, found through the index made by
    // IndexUnderlyingList.
    std::vector<UINT> rows;
    if (m_pUnderlyingList->OnDataNotify(nType, pRecord, &rows, &m_underlyingKeys) &&
        nType >= MVS_Sunrise && nType <= MVS_SymbolTickListChange) {
      // The ratio depends on traded volume. A sunrise and a symbol change count as they are, a
      // tick or tick-list notice only when it carries the trades field.
      const bool price = nType == MVS_Sunrise || nType == MVS_SymbolChange ||
                         (nType == MVS_SymbolTick && NoticeHasField(nType, pRecord, TICK_TRADES)) ||
                         (nType == MVS_SymbolTickListChange &&
                          NoticeHasField(nType, pRecord, TICK_TRADES));
      if (price)
        for (UINT row : rows) {
          std::vector<UINT> one{row};
          m_pUnderlyingList->LoadQuotes(&one, 0);
          RefreshRowsOfUnderlying(static_cast<int>(row));
        }
    }
  }
  std::vector<UINT> changed;
  const int result = m_pStockList->OnDataNotify(nType, pRecord, &changed, &m_visibleKeys);
  // The pools see the notice before any row is formatted below, because the formatting reads the
  // keys they hold.
  KeysDataNotify(nType, pRecord);
  if (nType == MVS_ExchSymbolChage && result) {
    if (pendingWhenHidden()) return result;
    ReloadAll();
    return result;
  }
  const bool symbolNotice =
      (nType >= MVS_Sunrise && nType <= MVS_SymbolTickListChange) || nType == MVS_SymbolTickArray;
  if (symbolNotice) {
    if (nType == MVS_Sunrise) m_bListChanged = 1;
    const std::string symbol = RecordSymbol(pRecord);
    const bool alertTick =
        nType == MVS_SymbolTickListChange &&
        (NoticeHasField(nType, pRecord, TICK_ALERTS) ||
         NoticeHasField(nType, pRecord, TICK_ALERTS2));
    // Notices about checked alert symbols, and tick lists with alert fields, end here without a
    // row update. Only a tick rewrites the messages and redraws their cells.
    if (IsCheckedAlertSymbol(symbol) || alertTick) {
      if (nType == MVS_SymbolTick) {
        UpdateAlertMessages(s, symbol);
        RedrawMessageCells();
      }
      return result;
    }
    if (dynamic_cast<CSpecialList*>(m_pStockList.get()) &&
        (nType == MVS_SymbolTickListChange || nType == MVS_Sunrise) && result && changed.empty()) {
      // The ranking list ordered itself anew: rows, focus and subscription follow it.
      s->SetSort(m_nSortField, m_nSortState);
      s->SetGridAlign(1);
      for (const auto& grid : m_grids) grid->SetSortState(m_nSortState);
      BindUnderlyingList();
      IndexUnderlyingList(0, false);
      RebuildRows(FALSE);
      RestoreFocusRow();
      SubscribeVisibleRows(s->GetScreenStart(), FALSE);
      ApplyGridSettings(FALSE);
      const CRect rc = client();
      RecalcLayout(rc.Width(), rc.Height(), FALSE);
      InvalidateGrids(FALSE);
      OnFocusChanged(false, false);
      return result;
    }
    if (m_rows.empty()) return result;
    m_bInCellUpdate = 1;
    // A spot or read symbol is mapped to the rows that use it, so its notice can report rows of
    // other symbols. The loop handles just the row of the symbol itself; the others are left to
    // OnSpotNotice and OnReadNotice below.
    const bool helper = IsSpotSymbol(symbol) || IsReadSymbol(symbol);
    const bool carriesRatio = NoticeHasField(nType, pRecord, FIELD_TICK45_LAST);
    for (UINT listRow : changed) {
      const std::string id = m_pStockList->GetSymbolID(static_cast<int>(listRow));
      if (helper && win::CompareNoCase(id, symbol) != 0) continue;
      // A row drawn already in this burst waits for the burst's end (FlushRowNotices).
      if (m_rowBatch.Defer(static_cast<int>(listRow), carriesRatio)) continue;
      UpdateChangedRow(static_cast<int>(listRow), carriesRatio);
    }
    m_bInCellUpdate = 0;
    // Posted behind the notices already queued: it runs once they are handled, before the paint.
    if (m_rowBatch.IsOpen() && !m_bRowFlushPosted && GetSafeHwnd())
      m_bRowFlushPosted = PostMessage(kMsgFlushRows, 0, 0) ? 1 : 0;
    if (IsSpotSymbol(symbol)) {
      // The key's quote is updated first, then the stored spot price, and last the rows that show
      // them.
      if (CStockKey* spot = PoolKey(kSpotPool, symbol)) {
        UpdateKeyQuote(spot);
        UpdateSpotPrice(symbol);
        OnSpotNotice(spot, pRecord);
      }
    }
    if (IsReadSymbol(symbol)) {
      if (CStockKey* read = PoolKey(kReadPool, symbol)) {
        UpdateKeyQuote(read);
        OnReadNotice(read, pRecord);
      }
    }
    return result;
  }
  if (nType == MVS_InfoDataChange && pRecord) {
    int16_t sub = 0;
    // The sub-kind is the 16-bit value at the start of the record, copied out so that the record's
    // alignment does not matter.
    std::memcpy(&sub, pRecord, sizeof sub);
    if (sub == kInfoOption1 || sub == kInfoOption2) {
      OnOptionNotice(sub);
      // The message column follows the same notice.
      RedrawMessageCells();
    }
  }
  // Here the stock list's own answer decides about the reload, whereas the earlier group branch
  // went by the frame's.
  if ((nType == MVS_GropTypeChange || nType == MVS_GroupChange) && result) {
    if (!pendingWhenHidden()) {
      LoadGroupNames();
      FillGroupCombo();
      ReloadList(false, false, true);
      FillListCombos();
    }
  }
  return result;
}

void CQuotePaneWnd::OnFlushRowNotices() {
  // Cleared before the flush, so that rows deferred from now on can post a message of their own.
  m_bRowFlushPosted = 0;
  FlushRowNotices();
}

void CQuotePaneWnd::FlushRowNotices() {
  if (!m_rowBatch.IsOpen()) return;
  // The rows are taken before the list is tested, so a batch that outlived its list is dropped
  // instead of being drawn later.
  const std::vector<CQuoteRowBatch::Row> rows = m_rowBatch.Take();
  if (!m_pStockList || m_rows.empty()) return;
  const int count = m_pStockList->GetCount();
  m_bInCellUpdate = 1;
  // The list may have become shorter since a row was deferred, so indexes past its present end are
  // left out.
  for (const CQuoteRowBatch::Row& row : rows)
    if (row.listRow < count) UpdateChangedRow(row.listRow, row.carriesRatio);
  m_bInCellUpdate = 0;
}

// Brings one list row up to date: first its keys, then its texts in the table, then the cells that
// changed. It does not test m_pStockList itself, so both callers make sure of it beforehand.
void CQuotePaneWnd::UpdateChangedRow(int nListRow, bool carriesRatio) {
  CQuoteModeData* s = GetQuoteModeData();
  const std::string id = m_pStockList->GetSymbolID(nListRow);
  int visible = 0;
  if (id.empty() || !m_visibleKeys.Lookup(id.c_str(), visible)) return;
  CStockKey* key = FindPoolKey(id);
  UpdateKeyQuote(key);
  CStockKey* spot = nullptr;
  CStockKey* read = nullptr;
  // Stays at this mark unless the title uses spot fields and the row's spot key is found, so the
  // formatting can tell a missing price from a real one.
  double price = quotepool::kNoPrice;
  if (key && m_bSpotFields) {
    std::string spotId;
    key->GetSpotID(spotId);
    spot = PoolKey(kSpotPool, spotId);
    if (spot) {
      UpdateKeyQuote(spot);
      UpdateSpotPrice(spotId);
      price = LookupSpotPrice(spotId, nullptr);
    }
  }
  if (key && m_bReadFields) {
    auto it = m_readIdMap.find(id);
    if (it != m_readIdMap.end()) read = PoolKey(kReadPool, it->second);
    if (read) UpdateKeyQuote(read);
  }
  // While the page's split bar is dragged or grid 0 holds the mouse, no cell repaints under it.
  CPageViewWnd* view = GetPageViewWnd();
  CQuoteListGridWnd* grid0 = GetGrid(0);
  // While this holds, the row loop below gets a count of zero: the keys are updated, but neither
  // the texts nor the cells of the row are touched.
  const bool held = (view && view->GetSplitInfo() != 0) ||
                    (grid0 && grid0->GetSafeHwnd() && CWnd::GetCapture() == grid0);
  for (int g = 0; g < static_cast<int>(m_grids.size()); ++g) {
    CQuoteListGridWnd* grid = m_grids[static_cast<size_t>(g)].get();
    // The grid's frame and row count are looked up once for the row's redraws.
    const CColumnGridWnd::CGeometryScope geometry(*grid);
    const int first = grid->GetFirstRow();
    const int rows = held ? 0 : grid->GetVisibleRowCount();
    for (int r = 0; r < rows; ++r) {
      // Screen rows are compared by the list row they show, offset by the grid's first row. The
      // search ends at the first match, with the return at the end of the block.
      if (grid->GetListRow(first + r) != nListRow) continue;
      if (m_pFieldTable && key && m_pTitle) {
        // A title that reports no sub-rows still gets one pass.
        const int subRows = std::max(1, m_pTitle->GetSubRowCount());
        for (int sub = 0; sub < subRows; ++sub)
          for (int c = 0; c < m_pTitle->GetColumnCount(); ++c) {
            const int field = m_pTitle->GetFieldID(sub, c);
            if (field <= 0) continue;
            // Fields with this trait are written by UpdateRowB, which takes no spot price; the
            // rest go through FormatRow, which does.
            if (HasFieldTrait(field, kRowBUpdate))
              m_pFieldTable->UpdateRowB(key, spot, read, nListRow, m_pWidthTracker.get(), false,
                                        field);
            else
              m_pFieldTable->FormatRow(key, spot, read, price, nListRow, m_pWidthTracker.get(),
                                       false, field);
          }
      }
      // Only the cells whose text changed draw anew; a row the table does not hold, all of them.
      if (m_pFieldTable && m_pFieldTable->FindRow(nListRow) && m_pTitle) {
        const int subRows = std::max(1, m_pTitle->GetSubRowCount());
        // Columns are the outer loop here, the reverse of the formatting above. RedrawCell covers
        // a column's cell as a whole, so the first changed sub-row is enough and the break avoids
        // drawing it twice.
        for (int c = 0; c < m_pTitle->GetColumnCount(); ++c)
          for (int sub = 0; sub < subRows; ++sub) {
            const int mark = m_pFieldTable->GetFieldAttr(nListRow, m_pTitle->GetFieldID(sub, c));
            if (mark != 0 && mark != FIELD_NO_VALUE) {
              grid->RedrawCell(r, c);
              break;
            }
          }
      } else {
        RedrawListRow(nListRow);
      }
      UpdateRowCues(nListRow, key, s, true);
      if (UpdateKBarValues(nListRow, key)) RedrawFieldCells(g, r, FIELD_KBAR);
      // The ratio columns are redrawn on top of the changed cells, except when the notice carries
      // the ratio field itself.
      if (!carriesRatio) {
        if (TitleHasField(FIELD_RATIO_BAR, FALSE)) RedrawFieldCells(g, r, FIELD_RATIO_BAR);
        if (TitleHasField(FIELD_UNDERLYING_RATIO, FALSE))
          RedrawFieldCells(g, r, FIELD_UNDERLYING_RATIO);
      }
      // With the background cue switched on, the name cell is redrawn even if its text stayed the
      // same.
      if (s && s->GetBkCue()) RedrawFieldCells(g, r, FIELD_SYMBOL_NAME);
      if (m_pWidthTracker && m_pWidthTracker->m_nChanged == 1) m_bWidthDirty = 1;
      return;
    }
  }
}

// ---- Pane messages ----

BOOL CQuotePaneWnd::OnBindingMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // TRUE means the message was handled and *pResult holds its answer; FALSE leaves *pResult
  // untouched for the caller to go on with.
  switch (message) {
    case QOM_APP_NOTIFY:
      *pResult = OnPaneNotify(static_cast<int>(wParam), reinterpret_cast<const void*>(lParam));
      return TRUE;
    case QOM_SYMBOL_TEXT: {
      // A null pointer becomes an empty text, because a std::string must not be built from null.
      const char* text = reinterpret_cast<const char*>(wParam);
      *pResult = OnSyncSymbol(text ? text : "");
      return TRUE;
    }
    case QOM_SYMBOL_LIST: {
      const char* text = reinterpret_cast<const char*>(lParam);
      *pResult = OnSyncList(reinterpret_cast<CListID*>(wParam), text ? text : "");
      return TRUE;
    }
    case QOM_RELOAD_DATA:
      *pResult = OnRefreshData();
      return TRUE;
    // What arrives here is the text of a list, not of a symbol: OnSetListID parses it as a list
    // id. Symbols come in by QOM_SYMBOL_TEXT.
    case QOM_SYNC_SYMBOL: {
      const char* text = reinterpret_cast<const char*>(wParam);
      *pResult = OnSetListID(text ? text : "");
      return TRUE;
    }
    case kMsgRedrawRows:
      *pResult = OnRedrawRows();
      return TRUE;
    case kMsgFlushRows:
      OnFlushRowNotices();
      *pResult = 0;
      return TRUE;
    case kMsgSelectorChosen:
      if (wParam == kGroupComboId)
        OnGroupSelected();
      else if (wParam == kListComboId)
        OnListSelected();
      *pResult = 0;
      return TRUE;
    default:
      return FALSE;
  }
}

LRESULT CQuotePaneWnd::OnSyncSymbol(const std::string& symbol) {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s || s->GetLockSymbol()) return 0;
  CListID* id = s->GetListID(0);
  // A pane with a list of single ids does not follow symbols from outside, nor does one whose
  // symbol is locked.
  if (id && id->GetType() == LIST_TYPE_IDS) return 0;
  int row = -1;
  if (!FindSymbolRow(symbol, &row)) return 0;
  m_nPrevFocusRow = m_nFocusRow;
  m_nFocusRow = row;
  CRect rc;
  GetClientRect(&rc);
  const int height = rc.Height() - GetCaptionHeight();
  const int perGrid = RowsPerGrid(height);
  const int first = s->GetScreenStart();
  // The screen scrolls only if the row lies outside the rows of all grids together. The screen
  // start is read again afterwards, since scrolling may change it.
  if (row < first || row >= first + perGrid * GetGridCount()) ScrollFocusIntoView();
  const int grid = GridOfFocusRow(height);
  if (grid < 0) {
    m_nFocusRow = m_nPrevFocusRow = m_nFocusGrid = 0;
  } else {
    // The cell row counts within its own grid: focus row 27, screen start 10 and 10 rows per grid
    // put it in grid 1, at row 27 - 10 - 10 = 7.
    SetFocusCell(m_nFocusRow - s->GetScreenStart() - grid * perGrid,
                 kFirstGridId + static_cast<UINT>(grid));
  }
  OnFocusChanged(true, false);
  return 0;
}

LRESULT CQuotePaneWnd::OnSyncList(CListID* pList, const std::string& text) {
  // A text turns the message into a sort request, and the list pointer is not looked at.
  if (!text.empty()) {
    OnSortText(text);
    return 1;
  }
  CQuoteModeData* s = GetQuoteModeData();
  if (!pList || !s || s->GetLockSymbol()) return 0;
  // With groups selected in the settings, a list is accepted only if its group is in the refilled
  // group box; an empty box lets any list through.
  if (!s->GetSelectedGroups().empty()) {
    FillGroupCombo();
    std::string group, rest;
    SplitListText(pList->GetID(), group, rest);
    int index = -1;
    if (!FindGroupIndex(pList->GetType(), group, &index) && m_cbGroup.GetCount() > 0) return 0;
  }
  CListID* current = s->GetListID(0);
  // A locked group admits other lists of the same group and refuses the rest. Lists of single ids
  // are exempt from this and from the sameness test below.
  if (s->GetLockGroup() && pList->GetType() != LIST_TYPE_IDS && current &&
      !pList->IsEqualGroup(*current))
    return 1;
  if (pList->GetType() != LIST_TYPE_IDS && current && current->GetType() == pList->GetType() &&
      current->GetID() == pList->GetID())
    return 1;
  // The settings take the new list before anything is refilled, because the combos and the reload
  // read the list from there.
  s->SetListID(pList);
  FillGroupCombo();
  ReloadList(true, true, true);
  MarkPageModified(1);
  FillListCombos();
  return 1;
}

LRESULT CQuotePaneWnd::OnSetListID(const std::string& text) {
  CQuoteModeData* s = GetQuoteModeData();
  CListID id;
  // A text that cannot be parsed leaves settings and list as they were.
  if (!s || !id.FromString(text)) return 0;
  s->SetListID(&id);
  ReloadList(true, true, true);
  return 0;
}

LRESULT CQuotePaneWnd::OnRefreshData() {
  CQuoteModeData* s = GetQuoteModeData();
  if (!IsUpdatePending() || !s || !m_pStockList) return 0;
  // Texts, cues and bar values kept from the old data are dropped before the pools are asked for
  // new data.
  if (m_pFieldTable) m_pFieldTable->ResetAll();
  m_bkCueMap.clear();
  m_signalCueMap.clear();
  m_kbarMap.clear();
  InvalidateGrids(TRUE);
  std::string ids;
  // Only the page on the screen is requested again, not the three pages that are subscribed.
  BuildIdsText(s->GetScreenStart(), GetPageRowCount(), ids);
  if (m_bShowMessageField)
    for (const std::string& alert : s->GetCheckedAlertIDs()) ids += alert + ',';
  RefreshPoolData(kRowPool, ids);
  if (!m_spotIds.empty()) RefreshPoolData(kSpotPool, m_spotIds);
  if (!m_readIds.empty()) RefreshPoolData(kReadPool, m_readIds);
  m_bListChanged = 1;
  return 0;
}

LRESULT CQuotePaneWnd::OnPaneNotify(int nKind, const void* pRecord) {
  CQuoteModeData* s = GetQuoteModeData();
  if (!IsUpdatePending() || !s) return 0;
  if (nKind == kNoticeSettings && pRecord) {
    QOV_NOTIFY_CMD cmd;
    std::memcpy(&cmd, pRecord, sizeof cmd);
    const std::string text(cmd.szText, strnlen(cmd.szText, sizeof cmd.szText));
    switch (cmd.nCommand) {
      case kSubListChanged:
      case kSubListChanged2: {
        if (!m_pStockList) return 0;
        if (!s->GetSelectedGroups().empty()) FillGroupCombo();
        if (m_pStockList->GetListID().GetType() == LIST_TYPE_USER &&
            (text == "ListCntChange" || text == "ListNameChange"))
          FillListCombos();
        // A non-zero answer ends the case. With zero the pane binds its list anew.
        if (m_pStockList->Reload()) return 0;
        // Copied by value, since the reload below may replace the list object, and compared
        // afterwards to see whether another list took its place.
        const CListID old = m_pStockList->GetListID();
        m_bListChanged = 1;
        m_nSortField = -1;
        m_nTitleCycle = 0;
        s->BindList();
        ReloadList(false, false, true);
        if (m_pStockList && m_pStockList->GetListID() != old) {
          CListID now = m_pStockList->GetListID();
          // The reload came out with another list, so the settings are brought in line and the
          // page is marked as changed.
          s->SetListID(&now);
          MarkPageModified(1);
          if (m_bEmptyGroupSkipped)
            if (CPageViewWnd* view = GetPageViewWnd()) view->NotifyFrameMode(4, &now);
        }
        return 0;
      }
      case kSubTitleChanged: {
        if (!m_pTitle) return 0;
        int cycle = 0;
        int fields = 0;
        if (m_pTitle->CompareWithManager(&cycle, &fields)) return 0;
        m_bListChanged = 1;
        // If just the cycle differs, the title is applied without a new layout; changed fields
        // also need the layout worked out again.
        if (cycle && !fields) {
          ApplyTitleChange(FALSE);
          MarkPageModified(2);
          return 0;
        }
        // The title's id is read on both sides of the change. The settings and the page are
        // touched only when a different, non-empty id came out of it.
        std::string before;
        m_pTitle->GetTitleID(before);
        ApplyTitleChange(TRUE);
        CRect rc;
        GetClientRect(&rc);
        RecalcLayout(rc.Width(), rc.Height(), FALSE);
        std::string after;
        if (m_pTitle) m_pTitle->GetTitleID(after);
        if (!after.empty() && after != before) {
          s->SetTitleListID(after);
          MarkPageModified(2);
        }
        return 0;
      }
      case kSubWidthTimer:
        // The text is read as a number: "1" starts the timer at three seconds, while "0" or a text
        // that is no number stops it.
        if (std::atof(text.c_str()) != 0) {
          SetTimer(kWidthTimer, 3000, nullptr);
          StartCueTimers();
          m_bWidthDirty = 1;
        } else {
          KillTimer(kWidthTimer);
        }
        return 0;
      case kSubUpdateBack1:
      case kSubUpdateBack2:
        ApplyUpdateBackColor();
        InvalidateGrids(FALSE);
        return 0;
      case kSubMessages:
        RedrawMessageAndRows();
        InvalidateGrids(FALSE);
        return 0;
      default:
        return 0;
    }
  }
  if ((nKind == kNoticeListContent || nKind == kNoticeListContent2) && m_pStockList) {
    if (nKind == kNoticeListContent && pRecord) {
      int flag = 0;
      // A record, if there is one, starts with this flag; a notice of kind 8 without a record
      // reloads as well.
      std::memcpy(&flag, pRecord, sizeof flag);
      if (!flag) return 0;
    }
    const CListID old = m_pStockList->GetListID();
    m_nSortField = -1;
    m_nTitleCycle = 0;
    FillGroupCombo();
    // Without a frame the list is not reloaded, but the settings still take over the id of the
    // list in use.
    if (GetPaneFrame()) {
      ReloadList(false, false, true);
      FillListCombos();
    }
    // A trade login or a holdings refresh changes what a list holds, not the page: the page is
    // marked only when the settings now keep another list.
    if (m_pStockList) {
      CListID now = m_pStockList->GetListID();
      s->SetListID(&now);
      if (now != old) MarkPageModified(1);
    }
  }
  return 0;
}
