// The index information window: members, subscription, base stocks, the field table, builds
// and rebuilds, the settings slot and the data notices. Layout and input: SectorIdxInfoLayout.cpp.
#include "qo/sector/SectorIdxInfo.h"

#include <cstdlib>
#include <cstring>
#include <numeric>

#include "QOVProxy/QOVProxy.h"
#include "feed/DBData.h"
#include "feed/Fields.h"
#include "feed/Messages.h"
#include "feed/ProviderRecords.h"
#include "qo/base/AppWnd.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/qoDoc.h"
#include "qo/marketdata/DataNotice.h"
#include "qo/marketdata/StockMgr.h"
#include "qoSymbol/ListID.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneWnd.h"
#include "qo/quote/QuoteFieldFormatter.h"
#include "qo/quote/QuoteFieldTable.h"
#include "qo/sector/SectorIdxInfoHost.h"
#include "qo/sector/SectorIdxInfoRules.h"
#include "qo/sector/SectorModeData.h"
#include "qo/services/SysParam.h"
#include "qoStock/StockKey.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Module.h"
#include "win/TextCase.h"

// Fills and maintains the list of index rows that belong to one base symbol, which the host pane
// picks according to the tab type. Data runs one way: the base key yields the member text,
// LoadMembers turns it into m_members and m_memberIndex, Subscribe and BuildBaseStocks bring in
// quotes, and BuildFieldTable formats the cells that the grid shows. A position in m_members is
// the item number shared by the field table and the grid, while display rows depend on the sort
// and go through SymbolAtRow. Active symbol, sort and first row live in the pane's mode data under
// ModeSlot, so rebuilds read them back from there. Column ids must be built before FillGrid, and
// the sort restored before a symbol is looked up by row.
IMPLEMENT_DYNCREATE(CSectorIdxInfo, CWnd)

namespace {

// Every list window of the program reads the engine's one data set under this pool name.
const char* const kIdxInfoPoolName = "";
// The lowest 32-bit integer, held as a double; UpdateMemberRow passes it to FormatRow where a
// price would go.
constexpr double kIdxInfoNoPrice = -2147483648.0;
constexpr int kIdxInfoTradeList = 1;
// Setting-change records of message 1134 (wParam 3): the kinds the window follows.
constexpr int kIdxInfoSettingFonts = 18;
// Both kinds are handled alike in OnMessage: the update style is read again and the grid
// repainted.
constexpr int kIdxInfoSettingUpdateBackA = 28;
constexpr int kIdxInfoSettingUpdateBackB = 29;

// Joins ids with commas and no trailing one: "A" and "B" give "A,B", and no ids give an empty
// text, which Refresh tests before asking the pool for data.
std::string IdxInfoJoin(const std::vector<std::string>& ids) {
  std::string text;
  for (const std::string& id : ids) {
    if (!text.empty()) text += ',';
    text += id;
  }
  return text;
}

// Falls back to style 0 when the system parameters are not available.
int IdxInfoUpdateStyle() {
  CSysParam* params = GetSysParam();
  return params ? params->GetShowDataUpdateBkClr() : 0;
}

}  // namespace

CSectorIdxInfo::CSectorIdxInfo() = default;

// OnDestroy only takes down windows and the timer, so the reference on the base stock list and the
// pool's quote list are given back here. A quote list handle of 0 means none was made.
CSectorIdxInfo::~CSectorIdxInfo() {
  if (m_baseStockList) m_baseStockList->Release();
  m_baseStockList = nullptr;
  if (m_fieldTable) m_fieldTable->Clear();
  m_fieldTable.reset();
  m_widthTracker.reset();
  m_columnIds.clear();
  if (m_quoteList) m_pool.RemoveQuoteListWithData(m_quoteList);
  m_quoteList = 0;
  m_memberCache.clear();
}

// ---- The pane and the settings ----

CSectorModeData* CSectorIdxInfo::GetModeData() const {
  // Null unless the parent is both a pane and an index information host and its mode data has the
  // expected type. Callers test for null and then skip the settings.
  CWnd* parent = GetParent();
  auto* pane = DYNAMIC_DOWNCAST(CPaneWnd, parent);
  if (!pane || !dynamic_cast<ISectorIdxInfoHost*>(parent)) return nullptr;
  return dynamic_cast<CSectorModeData*>(pane->GetModeData(CSectorModeData::kModeId));
}

// The item depends on m_tabType at the moment of the call, so the tab type must be set before
// members are fetched.
int CSectorIdxInfo::MemberItem() const {
  return m_tabType == 0 ? DB_SECTOR_MEMBERS : DB_SECTOR_COMPONENTS;
}

// Tab type 0 lists what belongs to the selected sector; the other types follow the active member.
// Null when the parent is no host, which LoadMembers turns into an empty list.
CStockKey* CSectorIdxInfo::GetBaseKey() {
  auto* host = dynamic_cast<ISectorIdxInfoHost*>(GetParent());
  if (!host) return nullptr;
  return host->GetIdxInfoBaseKey(m_tabType != 0 ? ISectorIdxInfoHost::kBaseActiveMember
                                                : ISectorIdxInfoHost::kBaseSelectedSector);
}

// Does nothing when the pane, its page view or the document is absent.
void CSectorIdxInfo::MarkPageModified(int nLevel) {
  auto* pane = DYNAMIC_DOWNCAST(CPaneWnd, GetParent());
  CPageViewWnd* view = pane ? pane->GetPageViewWnd() : nullptr;
  if (CqoDoc* doc = view ? view->GetDocument() : nullptr) doc->SetPageModified(nLevel, TRUE, FALSE);
}

void CSectorIdxInfo::ResetWidthTracker() {
  if (m_widthTracker) m_widthTracker->Reset();
}

// ---- Creation ----

int CSectorIdxInfo::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  CColorScheme* colors = GetFrameColorTable(this);
  // The colour scheme is fetched before the children are made because the scroll bar takes its
  // style at creation. Each -1 returned here makes the creation of the window fail.
  if (!colors) return -1;
  if (m_grid.Create(this, CSectorIdxInfoGrid::kGridId, kGridColumns) == -1) return -1;
  m_grid.SetColorScheme(colors);
  if (!m_scrollBar.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE | 0x301, CRect(), this,
                          kScrollBarId, 1, colors->GetStyle()))
    return -1;
  if (!m_tabs.Create(WS_CHILD | WS_VISIBLE, CRect(), this, kTabsId)) return -1;
  m_grid.m_pane = GetParent();
  m_grid.SetUpdateStyle(IdxInfoUpdateStyle());
  try {
    m_widthTracker = std::make_unique<CColumnTextTracker>();
  } catch (const std::bad_alloc&) {
    m_widthTracker.reset();  // refits then always go the full way
  }
  m_tickCount = 2;
  m_refitPending = TRUE;
  SetTimer(kRefitTimer, kRefitTimerMs, nullptr);
  return 0;
}

void CSectorIdxInfo::OnDestroy() {
  // WM_DESTROY reaches a parent before its children go, so they are destroyed here explicitly, and
  // the timer is stopped while the window handle still exists.
  if (m_grid.GetSafeHwnd()) m_grid.DestroyWindow();
  if (m_scrollBar.GetSafeHwnd()) m_scrollBar.DestroyWindow();
  if (m_tabs.GetSafeHwnd()) m_tabs.DestroyWindow();
  KillTimer(kRefitTimer);
  CWnd::OnDestroy();
}

// ---- Members ----

int CSectorIdxInfo::LoadMembers(CStockKey* pBase) {
  m_members.clear();
  m_memberIndex.clear();
  if (!pBase) return 0;
  std::string baseId;
  pBase->GetID(baseId);
  std::string text;
  // The member text is cached by base id to spare a new request on each refill. OnDataNotify
  // erases the entry when the data of that base changes.
  auto cached = m_memberCache.find(baseId);
  if (cached != m_memberCache.end()) {
    text = cached->second;
  } else {
    const int item = MemberItem();
    pBase->UpdateDBData(item, "");
    std::vector<std::string> strings;
    // Only a non-empty answer is cached; after a failed or empty one the next call asks again.
    if (pBase->GetDBItemStringArrayAt(item, 0, "", strings) && !strings.empty()) {
      text = strings.front();
      m_memberCache[baseId] = text;
    }
  }
  if (text.empty()) return 1;
  void* records = nullptr;
  int count = 0;
  if (MVGetBaseAttrs(text.c_str(), &records, &count, 1) && records) {
    const auto* rows = static_cast<const ProviderSymbolRecord*>(records);
    for (int i = 0; i < count; ++i) {
      // The length is bounded by the field size, so an id that fills the whole field without a
      // terminator is still read correctly.
      const std::string id(rows[i].szID, strnlen(rows[i].szID, sizeof rows[i].szID));
      if (id.empty()) continue;
      // emplace keeps the first entry: if an id comes twice, as items 0 and 3, both stay in
      // m_members but a lookup gives 0.
      m_memberIndex.emplace(id, static_cast<int>(m_members.size()));
      m_members.push_back(id);
    }
  }
  // The block is the caller's also when the call failed.
  std::free(records);
  return 1;
}

// Accepts a member id or a read id added by Subscribe, and hands back the id as stored in
// m_members. Returns -1 for an empty or unknown symbol and then leaves pMember untouched.
int CSectorIdxInfo::FindMember(const std::string& symbol, std::string* pMember) const {
  if (symbol.empty()) return -1;
  auto it = m_memberIndex.find(symbol);
  if (it == m_memberIndex.end() || it->second < 0 ||
      it->second >= static_cast<int>(m_members.size()))
    return -1;
  if (pMember) *pMember = m_members[static_cast<size_t>(it->second)];
  return it->second;
}

// Turns a display row into a member through the grid's sort order; m_members must not be indexed
// by row directly. Empty for a row without an item.
std::string CSectorIdxInfo::SymbolAtRow(int nRow) const {
  const int item = m_grid.GetItemAtRow(nRow);
  if (item < 0 || item >= static_cast<int>(m_members.size())) return {};
  return m_members[static_cast<size_t>(item)];
}

void CSectorIdxInfo::Subscribe() {
  if (m_members.empty()) return;
  const std::string text = IdxInfoJoin(m_members);
  // An emptied list (the window was hidden) is gone from the pool: it is made again.
  if (m_quoteList == 0 || !m_pool.UpdateQuoteListWithData(m_quoteList, text, true, false))
    m_quoteList = m_pool.AddQuoteListWithData(text, true, false, true);
  // Also indexes each member by its read id, since a notice may name that id instead of the
  // member's own. An id already in the index keeps its item.
  for (size_t i = 0; i < m_members.size(); ++i) {
    CStockKey* key = m_pool.GetPoolStockKey(m_members[i]);
    if (!key) continue;
    std::string readId;
    key->GetReadID(readId);
    if (!readId.empty()) m_memberIndex.emplace(readId, static_cast<int>(i));
  }
  m_grid.SetDataSource(&m_pool);
}

// Collects the base stocks named in the members' extended attribute, each once, and subscribes to
// them as one list. The index built beside it maps an id to its row in that list; BuildFieldTable
// passes both to the field table.
void CSectorIdxInfo::BuildBaseStocks() {
  std::string text;
  for (const std::string& member : m_members) {
    CStockKey* key = m_pool.GetPoolStockKey(member);
    if (!key) continue;
    std::string attr;
    key->GetExtAttrField(idxinfo::kExtAttrBaseStocks, "V1", attr);
    for (const std::string& id : idxinfo::SplitBaseStocks(attr)) {
      // Skips the "--" placeholder and duplicates. The commas on both sides make the match a whole
      // id: with "AB,CD," collected so far, "CD" is found but "C" is not.
      if (id == "--" || ("," + text).find("," + id + ",") != std::string::npos) continue;
      text += id + ",";
    }
  }
  if (m_baseStockList) m_baseStockList->Release();
  m_baseStockList = nullptr;
  if (text.empty()) return;
  CListID listId;
  listId.SetData(LIST_TYPE_IDS, text, 1);
  IStockMgrService* service = g_pStockMgr ? g_pStockMgr->GetService() : nullptr;
  CStockList* list = nullptr;
  if (!service || !service->CreateStockList(&listId, &list, 1) || !list) {
    if (list) list->Release();
    return;
  }
  m_baseStockList = list;
  // The member holds its own reference, and the one from the creation is released at the end, so
  // exactly one remains for the next call or the destructor to release.
  m_baseStockList->AddRef();
  m_baseStockIndex.RemoveAll();
  std::vector<UINT> rows;
  for (int i = 0; i < m_baseStockList->GetCount(); ++i) {
    const std::string id = m_baseStockList->GetSymbolID(i);
    if (id.empty()) continue;
    // The index stores the list row i, not the position in rows, because rows with an empty id are
    // left out and the two can differ.
    m_baseStockIndex.Add(id.c_str(), i);
    rows.push_back(static_cast<UINT>(i));
  }
  m_baseStockList->SubscribeRows(&rows, 1);
  m_baseStockList->LoadQuotes(&rows, 1);
  m_baseStockList->Release();
}

// Replaces the table, and the old one dies here. The grid is given a plain pointer, so a caller
// must follow with SetFieldTable, as FillGrid and SetTabType do.
void CSectorIdxInfo::BuildFieldTable() {
  if (m_fieldTable) m_fieldTable->Clear();
  m_fieldTable = std::make_unique<CQuoteFieldTable>(this);
  m_fieldTable->SetOwnerContext(m_baseStockList, &m_baseStockIndex);
  std::vector<int> rows(m_members.size());
  // Table row equals member item, 0, 1, 2 for three members, which is why UpdateMemberRow can
  // format by the index FindMember returns.
  std::iota(rows.begin(), rows.end(), 0);
  m_fieldTable->FillFromKeys(&m_pool, m_members, m_columnIds.data(), m_columnCount, rows);
}

void CSectorIdxInfo::FillGrid() {
  LoadMembers(GetBaseKey());
  m_grid.ScrollToRow(m_topRow);
  m_grid.SetSymbols(m_members);
  if (m_members.empty()) {
    // The grid lets go of the table before it is destroyed; in the other order it would briefly
    // hold a pointer to a deleted object.
    m_grid.SetFieldTable(nullptr, kFieldTableGridId, TRUE);
    if (m_fieldTable) m_fieldTable->Clear();
    m_fieldTable.reset();
    m_grid.ResetComputedCache(FALSE);
    return;
  }
  // The order matters: Subscribe puts the member keys into the pool, BuildBaseStocks reads their
  // attributes, and the field table needs both the keys and the base stock list.
  Subscribe();
  BuildBaseStocks();
  BuildFieldTable();
  for (int c = 0; c < m_columnCount; ++c) {
    m_grid.SetRawColumnWidth(c, 0);
    m_grid.SetColumnField(c, m_columnIds[static_cast<size_t>(c)]);
  }
  m_grid.SetFieldTable(m_fieldTable.get(), kFieldTableGridId, TRUE);
  if (idxinfo::HasComputedColumn(m_columnIds)) m_grid.ResetComputedCache(TRUE);
  m_grid.ScrollToRow(m_topRow);
}

// ---- Builds ----

void CSectorIdxInfo::BuildColumnIds() {
  const idxinfo::ColumnSet& set = idxinfo::IdxInfoColumns(m_tabType);
  m_columnIds = set.fields;
  m_columnCount = static_cast<int>(m_columnIds.size());
}

void CSectorIdxInfo::GetColumnTitles(std::vector<std::string>* pTitles, int nTabType) {
  pTitles->clear();
  for (UINT id : idxinfo::IdxInfoColumns(nTabType).titles)
    pTitles->push_back(win::LoadStringText(id));
}

// Refills the grid in either case; bReload additionally asks the pool for new data of the present
// members and repaints at once. That request precedes FillGrid, so it covers the list as it was
// before the refill.
void CSectorIdxInfo::Refresh(BOOL bReload) {
  if (m_fieldTable) m_fieldTable->ResetAll();
  if (bReload) {
    const std::string text = IdxInfoJoin(m_members);
    if (!text.empty()) m_pool.UpdateStocksData(1, text);
    m_grid.ResetComputedCache(FALSE);
    if (m_grid.GetSafeHwnd()) {
      m_grid.Invalidate(FALSE);
      m_grid.UpdateWindow();
    }
  }
  BuildColumnIds();
  FillGrid();
  m_grid.SetRowCount(static_cast<int>(m_members.size()));
  if (GetSafeHwnd()) {
    CRect client;
    GetClientRect(&client);
    Layout(client.Width(), client.Height());
  }
  FitColumns();
  m_built = TRUE;
}

// Without bFull only the columns change, and row count, selection and scroll position survive;
// SetTabType relies on this. When the grid rejects the columns, a full setup also stops before
// resetting anything or setting m_built.
void CSectorIdxInfo::SetupTitles(BOOL bFull) {
  MeasureTitles();
  for (int c = 0; c < m_columnCount; ++c) {
    m_grid.SetRawColumnWidth(c, 0);
    m_grid.SetColumnField(c, m_columnIds[static_cast<size_t>(c)]);
  }
  std::vector<std::string> titles;
  GetColumnTitles(&titles, m_tabType);
  const BOOL accepted = m_grid.SetupColumns(m_columnIds, titles);
  if (!bFull) return;
  if (!accepted) return;
  m_grid.SetRowCount(static_cast<int>(m_members.size()));
  m_grid.SetRowHeightFixed(TextHeight());
  m_grid.SetCurSel(0);
  m_grid.SetHeaderShown(m_showHeader == TRUE);
  m_topRow = m_curRow = 0;
  m_built = TRUE;
}

// The full build: pool, columns, rows, titles if asked for, then sort, selection and first row
// from the settings slot.
void CSectorIdxInfo::Rebuild(BOOL bTitles) {
  m_pool.Init(kIdxInfoPoolName);
  BuildColumnIds();
  const int screenStart = GetScreenStart();
  KillTimer(kRefitTimer);
  m_grid.ResetSort();
  m_grid.SetSortState(-1, 0);
  FillGrid();
  m_widths.assign(static_cast<size_t>(m_columnCount), 0);
  if (bTitles) SetupTitles(TRUE);
  // Sort before selection: RestoreActiveSymbol searches display rows, which are final only after
  // the sort.
  RestoreSort();
  RestoreActiveSymbol();
  // Set only now because a full SetupTitles puts m_topRow back to 0.
  m_topRow = screenStart;
  SetScreenStart(m_topRow);
  FitColumns();
  if (GetSafeHwnd()) {
    CRect client;
    GetClientRect(&client);
    Layout(client.Width(), client.Height());
  }
  m_refitPending = TRUE;
  m_tickCount = 2;
  if (GetSafeHwnd()) SetTimer(kRefitTimer, kRefitTimerMs, nullptr);
}

// Keeping the list means rebuilding it, with titles only if it was not built yet. Otherwise the
// grid is emptied, the stored active symbol cleared and the refit timer stopped.
void CSectorIdxInfo::ResetList(BOOL bKeep) {
  if (bKeep) {
    Rebuild(!m_built);
    return;
  }
  m_curRow = m_topRow = 0;
  m_built = FALSE;
  SetActiveSymbol("");
  m_grid.ScrollToRow(0);
  m_grid.SetCurSel(0);
  m_grid.SetRowCount(0);
  m_grid.RemoveAllColumns();
  ResetWidthTracker();
  if (GetSafeHwnd()) KillTimer(kRefitTimer);
}

// A field without a column in the present tab leaves the grid at column 0 with state 0.
void CSectorIdxInfo::SortByField(int nFieldId, int nState) {
  const int column = m_grid.FindColumnByField(nFieldId);
  m_grid.ResetSort();
  if (column < 0)
    m_grid.SetSortState(0, 0);
  else
    m_grid.SetSortState(column, nState);
  m_grid.Resort();
  m_grid.SetSortState(m_grid.GetSortColumn(), m_grid.GetSortState());
}

// Before the first build only the type is stored. Afterwards the columns and field table are
// replaced while m_members stays as loaded.
void CSectorIdxInfo::SetTabType(int nType) {
  if (!m_built) {
    m_tabType = nType;
    return;
  }
  // The selection is remembered as a symbol, since the new sort may move it to another row.
  std::string current;
  const int item = m_grid.GetItemAtRow(m_curRow);
  if (item >= 0 && item < static_cast<int>(m_members.size()))
    current = m_members[static_cast<size_t>(item)];
  const int state = m_grid.GetSortState();
  m_tabType = nType;
  BuildColumnIds();
  if (!m_members.empty()) {
    BuildFieldTable();
  } else {
    if (m_fieldTable) m_fieldTable->Clear();
    m_fieldTable.reset();
  }
  for (int c = 0; c < m_columnCount; ++c) {
    m_grid.SetRawColumnWidth(c, 0);
    m_grid.SetColumnField(c, m_columnIds[static_cast<size_t>(c)]);
  }
  m_grid.SetFieldTable(m_fieldTable.get(), kFieldTableGridId, FALSE);
  if (idxinfo::HasComputedColumn(m_columnIds)) m_grid.ResetComputedCache(TRUE);
  m_widths.assign(static_cast<size_t>(m_columnCount), 0);
  SetupTitles(FALSE);
  SortByField(m_sortFieldId, state);
  // The selected member stays selected wherever the new sort put it.
  m_curRow = 0;
  for (int r = 0; r < static_cast<int>(m_members.size()); ++r)
    if (!current.empty() && SymbolAtRow(r) == current) m_curRow = r;
  FitColumns();
  if (GetSafeHwnd()) {
    CRect client;
    GetClientRect(&client);
    Layout(client.Width(), client.Height());
  }
  m_refitPending = TRUE;
  m_tickCount = 2;
}

// Hiding empties the quote list, and Subscribe sets it up again on return. A rebuild that
// OnDataNotify postponed while the window was hidden is made up for here.
void CSectorIdxInfo::Activate(BOOL bOn) {
  if (bOn) {
    if (m_rebuildPending) {
      Reload();
      m_rebuildPending = FALSE;
    } else {
      Subscribe();
      Refresh(TRUE);
    }
    if (GetSafeHwnd()) SetTimer(kRefitTimer, kRefitTimerMs, nullptr);
    return;
  }
  if (GetSafeHwnd()) KillTimer(kRefitTimer);
  if (m_quoteList) m_pool.UpdateQuoteListWithData(m_quoteList, "", true, false);
}

// m_built stays false while the refill runs; Refresh sets it at its end.
void CSectorIdxInfo::Reload() {
  m_built = FALSE;
  Refresh(TRUE);
}

void CSectorIdxInfo::RestartList() {
  m_built = FALSE;
  m_curRow = m_topRow = 0;
  m_grid.ScrollToRow(0);
  m_grid.SetRowCount(0);
  m_grid.SetCurSel(0);
  // On tab type 0 the slot is the member window's: its active symbol stays, and the restarted
  // list selects it, instead of taking the member window's choice away.
  const bool shared = SharesMemberSlot();
  if (!shared) SetActiveSymbol("");
  ResetWidthTracker();
  Rebuild(TRUE);
  // Rebuild has already put the first member into the cleared slot. This replaces it with the
  // member on the current display row: with members A, B sorted as B, A and current row 0, the
  // slot ends with B.
  if (!shared) SetActiveSymbol(SymbolAtRow(m_curRow));
  if (m_grid.GetSafeHwnd()) m_grid.Invalidate(FALSE);
}

void CSectorIdxInfo::SelectSymbol(const std::string& symbol) {
  std::string member;
  if (FindMember(symbol, &member) < 0) return;
  // SetActiveSymbol must come first: it saves the former symbol in m_lastActive, against which
  // OnActiveSymbolChanged decides whether anything changed.
  SetActiveSymbol(member);
  OnActiveSymbolChanged(member);
  RestoreActiveSymbol();
  FitColumns();
  if (GetSafeHwnd()) {
    CRect client;
    GetClientRect(&client);
    Layout(client.Width(), client.Height());
  }
  SortByField(m_sortFieldId, m_grid.GetSortState());
}

// ---- The settings slot ----

void CSectorIdxInfo::SetScreenStart(int nRow) {
  if (CSectorModeData* mode = GetModeData()) mode->SetScreenStart(ModeSlot(), nRow);
}

int CSectorIdxInfo::GetScreenStart() const {
  CSectorModeData* mode = GetModeData();
  return mode ? mode->GetScreenStart(ModeSlot()) : 0;
}

// Falls back to the first member when the stored symbol is not in the list or there is no mode
// data; null when the list is empty.
CStockKey* CSectorIdxInfo::GetCurrentKey(int /*nUnused*/) {
  if (m_members.empty()) return nullptr;
  CSectorModeData* mode = GetModeData();
  std::string member;
  if (!mode || FindMember(mode->GetActiveSymbolID(ModeSlot()), &member) < 0)
    member = m_members.front();
  return m_pool.GetPoolStockKey(member);
}

void CSectorIdxInfo::SetActiveSymbol(const std::string& symbol) {
  CSectorModeData* mode = GetModeData();
  if (!mode) return;
  m_lastActive = mode->GetActiveSymbolID(ModeSlot());
  mode->SetActiveSymbolID(ModeSlot(), symbol);
}

void CSectorIdxInfo::SetSort(int nFieldId, int nState) {
  if (CSectorModeData* mode = GetModeData()) {
    mode->SetSortFieldId(ModeSlot(), nFieldId);
    mode->SetSortState(ModeSlot(), nState);
  }
}

void CSectorIdxInfo::OnActiveSymbolChanged(const std::string& symbol) {
  auto* host = dynamic_cast<ISectorIdxInfoHost*>(GetParent());
  // A symbol differing from the last one only in case counts as unchanged, so selecting the same
  // member again neither restarts the host's list nor marks the page.
  if (!host || !GetModeData() || win::EqualNoCase(symbol, m_lastActive)) return;
  if (m_tabType == 0) {
    host->RestartIdxInfo();
    MarkPageModified(2);
  } else {
    MarkPageModified(1);
  }
}

void CSectorIdxInfo::RestoreActiveSymbol() {
  CSectorModeData* mode = GetModeData();
  if (!mode) return;
  std::string member;
  // A stored symbol that has left the list is replaced by the first member, in the settings too.
  // m_lastActive is set to the resulting member either way, so the next change is compared with
  // what is really selected.
  if (FindMember(mode->GetActiveSymbolID(ModeSlot()), &member) >= 0) {
    m_lastActive = member;
    for (int r = 0; r < static_cast<int>(m_members.size()); ++r)
      if (SymbolAtRow(r) == member) m_curRow = r;
  } else if (!m_members.empty()) {
    SetActiveSymbol(m_members.front());
    m_lastActive = m_members.front();
  }
}

void CSectorIdxInfo::RestoreSort() {
  CSectorModeData* mode = GetModeData();
  if (!mode) return;
  m_sortFieldId = mode->GetSortFieldId(ModeSlot());
  const int column = m_grid.FindColumnByField(m_sortFieldId);
  m_grid.SetSortState(column, mode->GetSortState(ModeSlot()));
  m_grid.Resort();
  // Without a column for the stored field the current row is left alone.
  if (column >= 0) m_curRow = m_grid.GetCurRow();
}

// ---- Notices ----

void CSectorIdxInfo::UpdateMemberRow(UINT nType, const char* pRecord) {
  const CDataNotice notice(static_cast<int>(nType), pRecord);
  const std::string id = notice.Symbol();
  if (id.empty()) return;
  if (nType == MVS_Sunrise)
    if (CStockKey* base = GetBaseKey()) base->UpdateDBData(MemberItem(), "");
  // Only a tick that carries the trade list is passed to the formatter as a change.
  const bool changed = nType == MVS_SymbolTick && notice.Carries(kIdxInfoTradeList);
  std::string member;
  const int index = FindMember(id, &member);
  if (index < 0) return;
  CStockKey* key = m_pool.GetPoolStockKey(member);
  if (!key) return;
  key->UpdateOtherQuote();
  key->UpdateQuote();
  if (m_fieldTable) {
    m_fieldTable->FormatRow(key, nullptr, nullptr, kIdxInfoNoPrice, index, m_widthTracker.get(),
                            changed, 0);
    // A text that altered the tracked widths only requests a refit; the columns are not measured
    // again on each tick.
    if (m_widthTracker && m_widthTracker->m_nChanged) m_refitPending = TRUE;
  }
  auto* pane = DYNAMIC_DOWNCAST(CPaneWnd, GetParent());
  CPageViewWnd* view = pane ? pane->GetPageViewWnd() : nullptr;
  // With a split page the pane's state is set instead of redrawing the single row.
  if (view && view->GetSplitInfo())
    pane->SetState(1);
  else
    m_grid.RedrawRow(index);
}

// Changes to exchanges or groups rebuild at once when visible and otherwise wait for Activate.
// Symbol notices update their one row even while hidden.
void CSectorIdxInfo::OnDataNotify(UINT nType, const char* pRecord) {
  const BOOL visible = GetSafeHwnd() && IsWindowVisible();
  switch (nType) {
    case MVS_ExchChange:
    case MVS_ExchSymbolChage:
      if (visible)
        Refresh(FALSE);
      else
        m_rebuildPending = TRUE;
      break;
    case MVS_Sunrise:
    case MVS_SymbolChange:
    case MVS_SymbolTick:
    case MVS_SymbolTickListChange:
      if (pRecord) UpdateMemberRow(nType, pRecord);
      break;
    case MVS_DBDataChange: {
      const std::string base = CDataNotice(static_cast<int>(nType), pRecord).Symbol();
      // Must precede Refresh; otherwise LoadMembers would find the old text in the cache and show
      // the former members.
      m_memberCache.erase(base);
      Refresh(FALSE);
      OnFontChange();
      break;
    }
    case MVS_GropTypeChange:
    case MVS_GroupChange:
      if (visible)
        Reload();
      else
        m_rebuildPending = TRUE;
      break;
    default:
      break;
  }
}

BOOL CSectorIdxInfo::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message != QOM_APP_NOTIFY) return CWnd::OnMessage(message, wParam, lParam, pResult);
  *pResult = 0;
  const auto* record = reinterpret_cast<const QOV_NOTIFY_CMD*>(lParam);
  // An application notice is reported as handled even when it is of another kind or has no record;
  // only other messages go on to CWnd.
  if (wParam != static_cast<WPARAM>(QOV_NOTIFY_COMMAND) || !record) return TRUE;
  switch (record->nCommand) {
    case kIdxInfoSettingFonts:
      m_refitPending = TRUE;
      if (m_widthTracker) m_widthTracker->m_nRefitAll = 1;
      break;
    case kIdxInfoSettingUpdateBackA:
    case kIdxInfoSettingUpdateBackB:
      m_grid.SetUpdateStyle(IdxInfoUpdateStyle());
      if (m_grid.GetSafeHwnd()) m_grid.Invalidate(FALSE);
      break;
    default:
      break;
  }
  return TRUE;
}
