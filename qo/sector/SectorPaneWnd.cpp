/*
 * Runs the sector pane: a grid and a bar chart over the sectors of one group, with measure tabs,
 * two member windows and a dynamic chart beside them. Loading goes from the catalogue to the
 * group's stock list and then to the national index keys, and m_order maps grid rows to places in
 * that list. Notices update the keys first and then the rows, bars and flashing cells that depend
 * on them. User changes go into the pane's CSectorModeData and mark the page modified. Resizing,
 * notices and reloads have no effect until SetNeedUpdate has set m_loaded.
 */
#include "qo/sector/SectorPaneWnd.h"

#include <algorithm>
#include <cstring>

#include "feed/Fields.h"
#include "feed/Messages.h"
#include "qo/base/AppWnd.h"
#include "qo/base/DialogNestGuard.h"
#include "qo/base/FontRef.h"
#include "qo/base/MainFrameHost.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/qoDoc.h"
#include "qo/marketdata/StockList.h"
#include "qo/marketdata/StockMgrHost.h"
#include "qo/marketdata/StockMgrService.h"
#include "qo/pane/PaneFrame.h"
#include "qo/pane/PaneRecord.h"
#include "qo/pane/PaneShared.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/sector/SectorModeData.h"
#include "qo/sector/SectorSplitters.h"
#include "qo/sector/SectorModeSheet.h"
#include "qo/services/VexaUSNamedPipeMgr.h"
#include "qoSymbol/SymbolListMgr.h"
#include "qoStock/StockKey.h"
#include "qoSymbol/ListID.h"
#include "qoUtil/ExchAuthUtil.h"
#include "toolkit/CommandBars.h"
#include "win/Dc.h"
#include "win/Menu.h"
#include "win/Module.h"
#include "win/TextCase.h"

IMPLEMENT_DYNAMIC(CSectorTabCtrl, COwnerDrawTabCtrl)
IMPLEMENT_DYNCREATE(CSectorPaneWnd, CPaneWnd)

namespace {

// Finds the sector settings among the pane's mode data, and picks the caption text when the pane
// has no record.
constexpr int kModeId = 9;
constexpr int kPaneBackSlot = 20;
constexpr int kPaneTitleSlot = 21;
constexpr UINT kMsgPaneSetting = 1134;
constexpr WPARAM kPaneSettingChange = 3;
// Counted in 32-bit values from the start of the setting record, so the kind lies at byte 18 * 4 =
// 72.
constexpr size_t kSettingKindIndex = 18;
constexpr int32_t kSettingUpdateBack = 28;
constexpr int32_t kSettingUpdateStyle = 29;
constexpr UINT kMsgColorChanged = 1540;
constexpr UINT kMsgReload = 1541;
constexpr UINT kMsgRepaint = 1545;
constexpr UINT kTabSelChange = 1;
constexpr UINT kTabRotate = 7;
constexpr UINT kAddToListText = 40031;
// The companion program's own end-of-day check, asked for exchange 12.
constexpr int kCompanionEodExchange = 12;

// Notice types of the engine.
constexpr int kNoticeExch = 1;
constexpr int kNoticeExchSymbols = 2;
constexpr int kNoticeSunrise = 3;
constexpr int kNoticeTickList = 6;
constexpr int kNoticeInfo = 11;
constexpr int kNoticeGroupType = 13;
constexpr int kNoticeGroup = 14;

// The national index keys by market id; the first market's key follows the sub-exchange of the
// group's first member, which our engine gives a Taiwan symbol as its sub type (0 listed, 1 OTC).
struct MarketIndex {
  const char* market;
  const char* first;
  const char* second;
};
// A missing second index is allowed, a missing first one is not: LoadIndexKeys stops at the first
// null of the pair.
constexpr MarketIndex kMarketIndices[] = {
    {"2", "000001.SH", "399106.SZ"},
    {"3", "HSI.HK", nullptr},
};
// For this market a missing index key is expected; m_noIndex then lets OnDataNotify go on without
// one.
constexpr const char* kNoIndexMarket = "4";
struct SubExchangeIndex {
  int subExchange;
  const char* text;
  const char* index;
};
// LoadSectorGroup turns the sub type into the text, and LoadIndexKeys turns that text into the
// index id.
constexpr SubExchangeIndex kTaiwanIndices[] = {{0, "T", "TSE.TW"}, {1, "O", "OTC.TW"}};

}  // namespace

// ---- Tabs ----

CSectorModeData* CSectorTabCtrl::Settings() const {
  // The settings are looked up through the parent at each call, so a tab control under another
  // kind of window has none and keeps its selection.
  auto* pane = DYNAMIC_DOWNCAST(CSectorPaneWnd, GetParent());
  return pane ? pane->GetSettings() : nullptr;
}

// A national index group has a single measure, so it gets the first tab only and no rotation
// button. The selection is set from the settings again because removing the tabs loses it.
void CSectorTabCtrl::ResetTabs(BOOL single) {
  RemoveAllTabs();
  for (UINT text : kTabTexts) {
    InsertTab(-1, win::LoadStringText(text).c_str());
    if (single) break;
  }
  SetShowRotationBtn(!single);
  SyncToType();
}

// Types count from 1 and tabs from 0, so type 2 selects tab 1. A type beyond the tabs present,
// such as 3 when there is a single tab, leaves the selection alone.
void CSectorTabCtrl::SyncToType() {
  CSectorModeData* s = Settings();
  if (s && s->GetType() - 1 >= 0 && s->GetType() - 1 < GetTabCount() &&
      GetCurSel() != s->GetType() - 1)
    SetCurSel(s->GetType() - 1, FALSE);
}

// ---- Pane ----

CSectorPaneWnd::CSectorPaneWnd() { InstallCommands(); }

CSectorPaneWnd::~CSectorPaneWnd() { ReleaseList(); }

CSectorModeData* CSectorPaneWnd::GetSettings() const {
  return DYNAMIC_DOWNCAST(CSectorModeData, GetModeData(kModeId));
}

// The pane holds one reference on the list. Clearing the pointer makes a second call harmless, as
// when the destructor follows a failed load.
void CSectorPaneWnd::ReleaseList() {
  if (m_sectorList) m_sectorList->Release();
  m_sectorList = nullptr;
}

int CSectorPaneWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CPaneWnd::OnCreate(lpCreateStruct) == -1) return -1;
  ModifyStyle(0, WS_CLIPCHILDREN);
  if (!m_barChart.Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(0, 0, 0, 0),
                         this, kBarChartId))
    return -1;
  if (!m_tab.Create(WS_CHILD | WS_VISIBLE, CRect(0, 0, 0, 0), this, kTabId)) return -1;
  const DWORD idxStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;
  if (!m_idxInfoFI.Create(nullptr, nullptr, idxStyle, CRect(), this, CSectorIdxInfoFI::kWndId) ||
      !m_idxInfo.Create(nullptr, nullptr, idxStyle, CRect(), this, CSectorIdxInfo::kWndId) ||
      !m_dynChart.Create(nullptr, nullptr, idxStyle, CRect(), this, CSectorDynamicWnd::kWndId))
    return -1;
  // The grid's Create reports success with 0, the reverse of the other windows, hence the inverted
  // test.
  return m_grid.Create(this, kGridId) != 0 ? -1 : 0;
}

void CSectorPaneWnd::OnDestroy() {
  KillTimer(kRotateTimer);
  CPaneWnd::OnDestroy();
}

// ---- The catalogue and the group ----

void CSectorPaneWnd::BuildCatalogue() {
  CStockKey::AddInfoData(SectorCatalogue::kInfoKind);
  m_catalogue = SectorCatalogue::Build(CStockKey::GetInfoArray(SectorCatalogue::kInfoKind));
}

// Rows look their keys up in the pool, so an id the pool has no key for cannot be shown. The list
// text is rebuilt only when something was dropped: A, B and C with no key for B becomes "A,C". The
// result tells whether that happened.
BOOL CSectorPaneWnd::DropKeylessSymbols(std::vector<std::string>& ids, std::string& list) {
  const size_t before = ids.size();
  ids.erase(
      std::remove_if(ids.begin(), ids.end(),
                     [this](const std::string& id) { return !m_sectorPool.GetPoolStockKey(id); }),
      ids.end());
  if (ids.size() == before) return FALSE;
  list.clear();
  for (const std::string& id : ids) list += (list.empty() ? "" : ",") + id;
  return TRUE;
}

// The names run parallel to the stock list, not to the grid rows, so sorting leaves them valid. A
// member the catalogue does not name is shown by its id.
BOOL CSectorPaneWnd::BuildSectorNames() {
  m_memberNames.clear();
  if (!m_sectorList) return FALSE;
  for (int i = 0; i < m_sectorList->GetCount(); ++i) {
    const std::string id = m_sectorList->GetSymbolID(i);
    auto it = m_catalogue.m_memberNameMap.find(id);
    m_memberNames.push_back(it != m_catalogue.m_memberNameMap.end() ? it->second : id);
  }
  return TRUE;
}

BOOL CSectorPaneWnd::LoadSectorGroup() {
  m_memberIDs.clear();
  ReleaseList();
  CSectorModeData* s = GetSettings();
  if (!s || m_catalogue.Empty()) return FALSE;
  ConvertLegacyGroupID(*s);
  // Without a saved sub-group the first group of the saved market is taken, or of the first market
  // when that is missing too. The choice is written back to the settings, so the next load finds
  // it.
  if (s->GetGroupSubIdx().empty()) {
    if (s->GetGroupIdx().empty()) s->SetGroupIdx(m_catalogue.m_marketIDs.front());
    auto it = m_catalogue.m_marketGroups.find(s->GetGroupIdx());
    if (it == m_catalogue.m_marketGroups.end() || it->second.empty()) return FALSE;
    s->SetGroupSubIdx(it->second.front());
  }
  const std::vector<std::string>* members = m_catalogue.Members(s->GetGroupSubIdx());
  if (!members) return TRUE;
  m_groupTitle =
      m_catalogue.MarketName(s->GetGroupIdx()) + m_catalogue.GroupName(s->GetGroupSubIdx());
  m_memberIDs = *members;
  std::string list;
  for (const std::string& id : m_memberIDs) list += (list.empty() ? "" : ",") + id;
  // An existing quote list is refilled in place. A new one is added when there is none, as after
  // the pane was deactivated, or when the update is refused.
  if (!list.empty()) {
    // The pool's lists take each id followed by a comma.
    if (!m_quoteList || !m_sectorPool.UpdateQuoteListWithData(m_quoteList, list + ",", true, false))
      m_quoteList = m_sectorPool.AddQuoteListWithData(list + ",", true, false, true);
  }
  // This has to follow the quote list step, which hands the ids to the pool; tested earlier, ids
  // new to the pool could be dropped for want of a key.
  DropKeylessSymbols(m_memberIDs, list);
  IStockMgrService* service = pane::shared::Service();
  // Leaving here on an empty list also guarantees that m_memberIDs.front() exists further down.
  if (!service || list.empty()) return FALSE;
  CListID id;
  id.SetData(LIST_TYPE_IDS, list, 1);
  CStockList* created = nullptr;
  if (!service->CreateStockList(&id, &created, 1) || !created) return FALSE;
  m_sectorList = created;
  m_sectorList->BuildKeyIndex();
  // The first member stands for the whole group: sub type 1 gives "O", which later selects OTC.TW.
  // Any sub type not in the table leaves the text empty, and market 1 then gets no index.
  m_subExchange.clear();
  if (CStockKey* first = m_sectorPool.GetPoolStockKey(m_memberIDs.front()))
    for (const SubExchangeIndex& e : kTaiwanIndices)
      if (e.subExchange == first->GetSubType()) m_subExchange = e.text;
  return BuildSectorNames();
}

// Needs the group to be loaded already, since market 1 chooses its index by m_subExchange. Market
// 2 asks for two indices, market 3 for one. The old pointers are cleared along with the pool
// because they point to the pool's keys.
void CSectorPaneWnd::LoadIndexKeys() {
  CSectorModeData* s = GetSettings();
  if (!s) return;
  m_indexPool.ClearPoolStockKey();
  m_indexKeys[0] = m_indexKeys[1] = nullptr;
  m_noIndex = FALSE;
  const std::string market = win::UpperAscii(s->GetGroupIdx());
  const char* ids[2] = {nullptr, nullptr};
  if (market == "1") {
    for (const SubExchangeIndex& e : kTaiwanIndices)
      if (m_subExchange == e.text) ids[0] = e.index;
  } else if (market == kNoIndexMarket) {
    m_noIndex = TRUE;
  } else {
    for (const MarketIndex& m : kMarketIndices)
      if (market == m.market) {
        ids[0] = m.first;
        ids[1] = m.second;
      }
  }
  for (int i = 0; i < 2 && ids[i]; ++i) {
    // If either index cannot be added, both pointers are cleared, so the pane never works with the
    // second index or the first one alone where a pair was asked for.
    if (!m_indexPool.AddPoolStockKey(ids[i], FALSE, TRUE, TRUE)) {
      m_indexKeys[0] = m_indexKeys[1] = nullptr;
      return;
    }
    m_indexKeys[i] = m_indexPool.GetPoolStockKey(ids[i]);
  }
  // Quotes and ticks are fetched only after the adding loop has finished, so a failed pair costs
  // no requests here.
  for (CStockKey* k : m_indexKeys)
    if (k) {
      k->UpdateQuote();
      k->UpdateTick(1, 0, 0);
    }
}

void CSectorPaneWnd::RefreshData() {
  CSectorModeData* s = GetSettings();
  if (!s) return;
  // Setting the timer again under the same id restarts the interval. The time is held to at least
  // one second, so 0 gives 1000 ms and not a timer that fires without pause. It runs whether or
  // not rotation is on; OnTimer checks that.
  SetTimer(kRotateTimer, static_cast<UINT>(std::max(s->GetChartCycleTime(), 1)) * 1000, nullptr);
  // The sectors come first because the index of market 1 depends on the sub-exchange found while
  // loading them.
  LoadSectors();
  LoadIndexKeys();
}

// ---- Order ----

int CSectorPaneWnd::GetSectorCount() const { return m_sectorList ? m_sectorList->GetCount() : 0; }

// A row is a place on the screen, a list index a place in m_sectorList, and m_order leads from one
// to the other. With list indices 2, 0, 1 in m_order, row 0 is list index 2. Rows outside the
// order give -1.
int CSectorPaneWnd::GetListIndex(int row) const {
  return row >= 0 && static_cast<size_t>(row) < m_order.size()
             ? m_order[static_cast<size_t>(row)].listIndex
             : -1;
}

// The way back, by search: with the order 2, 0, 1, list index 2 is found on row 0. Notices name
// list places, so they need this to find the row to redraw.
int CSectorPaneWnd::GetRowOfListIndex(int index) const {
  for (size_t r = 0; r < m_order.size(); ++r)
    if (m_order[r].listIndex == index) return static_cast<int>(r);
  return -1;
}

// The key belongs to the pool and a reload replaces it. Code that runs messages in between must
// keep the id and look the key up again.
CStockKey* CSectorPaneWnd::GetSectorKey(int row) const {
  const int index = GetListIndex(row);
  if (!m_sectorList || index < 0 || index >= m_sectorList->GetCount()) return nullptr;
  return m_sectorPool.GetPoolStockKey(m_sectorList->GetSymbolID(index));
}

// FALSE means there is no list at all. A row out of range still gives TRUE, with an empty id, so
// callers that need a sector must look at the text too.
BOOL CSectorPaneWnd::GetSectorSymbol(int row, std::string& out) const {
  out.clear();
  if (!m_sectorList) return FALSE;
  const int index = GetListIndex(row);
  if (index >= 0 && index < m_sectorList->GetCount()) out = m_sectorList->GetSymbolID(index);
  return TRUE;
}

void CSectorPaneWnd::GetSectorName(int row, std::string& out) const {
  const int index = GetListIndex(row);
  out = index >= 0 && static_cast<size_t>(index) < m_memberNames.size()
            ? m_memberNames[static_cast<size_t>(index)]
            : std::string();
}

CStockKey* CSectorPaneWnd::GetIndexKey(int i) const {
  return i == 0 || i == 1 ? m_indexKeys[i] : nullptr;
}

// Puts the rows back into list order and clears the direction, but keeps m_sortColumn; callers
// that want no sort column reset it themselves.
void CSectorPaneWnd::ResetOrder() {
  m_order = IdentityOrder(GetSectorCount());
  m_sortDirection = kSortNone;
}

void CSectorPaneWnd::SortByColumn(int column) {
  CSectorModeData* s = GetSettings();
  SectorSortSource source;
  auto keyOf = [this](int listIndex) -> CStockKey* {
    if (!m_sectorList || listIndex < 0 || listIndex >= m_sectorList->GetCount()) return nullptr;
    return m_sectorPool.GetPoolStockKey(m_sectorList->GetSymbolID(listIndex));
  };
  // The name and field sources read a sector's key by list index and answer false when there is no
  // key, leaving the value untouched. The grid source differs: it reads what the grid holds for a
  // row, so the grid must have been refreshed before a sort that uses it.
  source.name = [keyOf](int listIndex, std::string& name) {
    CStockKey* k = keyOf(listIndex);
    if (k) k->GetName(name);
    return k != nullptr;
  };
  source.field = [keyOf](int listIndex, int field, int32_t& value) {
    CStockKey* k = keyOf(listIndex);
    if (k) value = k->GetField(field);
    return k != nullptr;
  };
  source.gridValue = [this](int array, int row) { return m_grid.GetRowValue(array, row); };
  SortSectorOrder(m_order, column, s ? s->GetType() : 1, m_sortDirection, source);
}

void CSectorPaneWnd::OnHeaderClick(int column) {
  CSectorModeData* s = GetSettings();
  if (!s) return;
  // Another column starts from the list order, with the grid's values refreshed to match its rows.
  // Clicks on the same column go on from the present order and only move to the next sort state.
  if (column != m_sortColumn) {
    ResetOrder();
    m_grid.LoadReferenceShare();
    m_grid.RefreshAll(TRUE);
  }
  int sorted = m_sortColumn;
  NextSortState(column, sorted, m_sortDirection);
  m_sortColumn = sorted;
  m_grid.SetSortColumn(m_sortColumn);
  // Both values are kept in the settings so that SetNeedUpdate can sort the same way after a load.
  s->SetSortType(m_sortDirection);
  s->SetSortColumn(m_sortColumn);
  if (m_sortDirection != kSortNone)
    SortByColumn(column);
  else
    ResetOrder();
  // Everything held by row is now out of step with m_order, so reference shares, rows, selection
  // and bar chart all have to be renewed after the sort.
  m_grid.LoadReferenceShare();
  m_grid.RefreshAll(TRUE);
  m_grid.SyncSelection();
  m_grid.Invalidate(FALSE);
  RefreshBarChart();
  SetPageModified(2);
}

// Fits the grid to a newly loaded group, from the top and without a sort mark. Callers that keep
// their sort must set the column again afterwards, and SetNeedUpdate also restores the top row.
void CSectorPaneWnd::ResetGrid() {
  CSectorModeData* s = GetSettings();
  if (!s) return;
  m_grid.SetShowHeader(s->GetShowHeader());
  m_grid.SetTopRow(0);
  m_grid.SetRowCount(GetSectorCount());
  m_grid.MeasureCharHeight();
  m_grid.UpdateScrollBar();
  m_grid.SetSortColumn(-1);
  m_grid.LoadReferenceShare();
  m_grid.RefreshAll(TRUE);
  m_grid.RecalcLayout();
  m_grid.ApplyAutoScroll();
}

// ---- Selection ----

void CSectorPaneWnd::OnSectorSelected(int row) {
  CSectorModeData* s = GetSettings();
  if (!s) return;
  std::string id;
  GetSectorSymbol(row, id);
  // Entry 0 is the active sector. It is stored before the member windows restart, since they ask
  // for their base key through GetIdxInfoBaseKey, which reads this entry first.
  s->SetActiveSymbolID(0, id);
  RestartIndexInfo();
  SetPageModified(2);
}

void CSectorPaneWnd::RestartIndexInfo() {
  CSectorModeData* s = GetSettings();
  if (!s) return;
  // A new sector: its members, then the components of the first of them.
  if (m_showIdxInfo && m_idxInfoFI.GetSafeHwnd()) {
    m_idxInfoFI.RestartList();
    m_idxInfo.RestartList();
  }
  if (s->GetShowScatter() && m_dynChart.GetSafeHwnd()) m_dynChart.ReloadSectors();
}

CStockKey* CSectorPaneWnd::GetIdxInfoBaseKey(int nQuery) {
  if (nQuery == kBaseActiveMember) return m_idxInfoFI.GetCurrentKey(0);
  CSectorModeData* s = GetSettings();
  if (!s) return nullptr;
  // The sector of ActiveSymbolID entry 0, else the one the grid's selection is on.
  const std::string active = s->GetActiveSymbolID(0);
  for (int row = 0; row < GetSectorCount(); ++row) {
    std::string id;
    if (GetSectorSymbol(row, id) && id == active) return GetSectorKey(row);
  }
  const int row = m_grid.GetSelRow();
  return row >= 0 && row < GetSectorCount() ? GetSectorKey(row) : nullptr;
}

void CSectorPaneWnd::RestartIdxInfo() {
  if (m_idxInfo.GetSafeHwnd()) m_idxInfo.RestartList();
}

void CSectorPaneWnd::ApplyIdxInfoLook(CSectorModeData* s) {
  if (!s || !m_idxInfoFI.GetSafeHwnd() || !m_idxInfo.GetSafeHwnd()) return;
  for (CSectorIdxInfo* w : {static_cast<CSectorIdxInfo*>(&m_idxInfoFI), &m_idxInfo}) {
    w->SetShowHeader(s->GetShowHeader());
    w->SetShowUpDownSymbol(s->GetShowUpDownSymbol());
  }
}

void CSectorPaneWnd::ApplyIdxInfoSettings() {
  CSectorModeData* s = GetSettings();
  if (!s || !m_idxInfoFI.GetSafeHwnd() || !m_idxInfo.GetSafeHwnd()) return;
  ApplyIdxInfoLook(s);
  // The tab types are set even while the windows are hidden: switching them on later in
  // ApplyModeSettings resets the lists but does not set the types again.
  m_idxInfoFI.SetTabType(s->GetFITabType());
  if (m_showIdxInfo) {
    m_idxInfoFI.ResetList(TRUE);
    m_idxInfoFI.ShowTabs(TRUE);
  }
  m_idxInfo.SetTabType(s->GetCSTabType());
  if (m_showIdxInfo) {
    m_idxInfo.ResetList(TRUE);
    m_idxInfo.ShowTabs(TRUE);
  }
}

void CSectorPaneWnd::RefreshBarChart() {
  m_barChart.Recalc();
  m_barChart.Invalidate(FALSE);
}

// The new id is stored before the grid follows it. SyncActiveSymbol restarts the member windows
// only when the grid ends on yet another sector, so the restart for the chosen one is made here.
// Choosing the active sector again just renews the grid's selection.
void CSectorPaneWnd::OnBarChartSelect(const std::string& id) {
  CSectorModeData* s = GetSettings();
  if (!s) return;
  if (win::UpperAscii(s->GetActiveSymbolID(0)) != win::UpperAscii(id)) {
    s->SetActiveSymbolID(0, id);
    SyncActiveSymbol();
    RestartIndexInfo();
    SetPageModified(2);
  }
  m_grid.SyncSelection();
}

void CSectorPaneWnd::SelectActiveSymbol() {
  if (CSectorModeData* s = GetSettings()) m_grid.SelectSymbol(s->GetActiveSymbolID(0));
}

// Compares the active sector before and after the grid has selected it. Only a real change, apart
// from case, restarts the member windows, so a reload that keeps the sector leaves them as they
// are.
void CSectorPaneWnd::SyncActiveSymbol() {
  CSectorModeData* s = GetSettings();
  if (!s) return;
  // The grid falls back to its first row when the active sector is not in the group.
  const std::string before = win::UpperAscii(s->GetActiveSymbolID(0));
  SelectActiveSymbol();
  m_grid.SyncSelection();
  if (win::UpperAscii(s->GetActiveSymbolID(0)) != before) RestartIndexInfo();
}

void CSectorPaneWnd::ShowGridMenu(CWnd* window, int x, int y, int row, int column,
                                  const CRect& cell) {
  // Only the first column opens the sector's own menu. In the other columns, or when that menu
  // cannot be built, the pane's menu comes up. The symbol is cleared for it, so that OnAddToList
  // cannot act on a sector from an earlier menu.
  if (row >= 0 && column == 0 && TrackSectorMenu(window, row, cell, TRUE)) return;
  m_menuSymbolID.clear();
  TrackMenu(CPoint(x, y));
}

void CSectorPaneWnd::ShowBarChartMenu(CWnd* window, int x, int y, int item, const CRect& itemRect) {
  if (item >= 0 && TrackSectorMenu(window, item, itemRect, FALSE)) return;
  m_menuSymbolID.clear();
  TrackMenu(CPoint(x, y));
}

CStockKey* CSectorPaneWnd::FindSectorKey(const std::string& id) const {
  for (int row = 0; row < GetSectorCount(); ++row) {
    std::string each;
    if (GetSectorSymbol(row, each) && each == id) return GetSectorKey(row);
  }
  return nullptr;
}

// FALSE means no menu was shown and the caller should open the pane's menu. Once the menu has been
// up the answer is TRUE, even if nothing was chosen or the pane was destroyed meanwhile.
BOOL CSectorPaneWnd::TrackSectorMenu(CWnd* window, int row, const CRect& item, BOOL fromGrid) {
  CStockKey* key = GetSectorKey(row);
  auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(this));
  if (!key || !frame || !window) return FALSE;
  const std::unique_ptr<CMenu> menu(frame->TrackSymbolMenu(key));
  if (!menu) return FALSE;
  std::string id;
  key->GetID(id);
  // The id is copied because messages run while the menu is open and may replace the key. The
  // member copy serves OnAddToList, the local one finds the key again for the frame's commands.
  m_menuSymbolID = id;
  menu->AppendMenu(MF_STRING, kCmdAddToList, win::LoadStringText(kAddToListText).c_str());
  AppendSendPriceItem(menu.get());
  // After the close the companion program takes the sector, unless it tells its own close.
  IStockMgrHost* host = GetStockMgrHost();
  CVexaUSNamedPipeMgr* link = host ? host->GetNamedPipeMgr() : nullptr;
  if (link && CExchAuthUtil::IsEOD(key->GetExchID(), key->GetField(FIELD_EXCH_MARKET)) &&
      !link->CheckEOD(kCompanionEodExchange))
    AppendPipeItems(menu.get());
  // From the grid the sector is broadcast together with its list; from the bar chart the list text
  // is empty and the type 0.
  const CListID* list = fromGrid && m_sectorList ? &m_sectorList->GetListID() : nullptr;
  BroadcastSymbolAndList(key, list ? list->GetText() : std::string(), list ? list->GetType() : 0,
                         std::string());
  CPoint corner(item.left, item.bottom);
  window->ClientToScreen(&corner);
  const UINT flags = TPM_RETURNCMD | (fromGrid ? TPM_RIGHTBUTTON : 0);
  // The menu's message loop may destroy this pane. The window handle is kept in a local so that it
  // can be tested afterwards without touching a member.
  const HWND self = GetSafeHwnd();
  const UINT chosen = CXTPCommandBars::TrackPopupMenu(menu.get(), flags, corner.x, corner.y, frame);
  if (!::IsWindow(self) || !chosen) return TRUE;
  // The add-to-list dialog is the pane's own; the other items are the main frame's, for the
  // sector's key as it is now (a reload during the menu replaces the pool's keys).
  if (chosen == kCmdAddToList)
    SendMessage(WM_COMMAND, chosen, 0);
  else
    HandleMenuCommand(static_cast<int>(chosen), FindSectorKey(id));
  return TRUE;
}

void CSectorPaneWnd::SetPageModified(int kind) {
  CPaneFrame* frame = GetPaneFrame();
  if (CqoDoc* doc = frame ? frame->GetDocument() : nullptr) doc->SetPageModified(kind, TRUE, 0);
}

// ---- Loading, showing ----

void CSectorPaneWnd::SetNeedUpdate() {
  CSectorModeData* s = GetSettings();
  if (!s) return;
  // Read before ResetGrid moves the grid to row 0, and set again once the grid has its new rows.
  const int top = s->GetScreenStart(0);
  // The catalogue and the two pools are set up on the first load only; later calls reuse them and
  // renew just the group's data.
  if (!m_loaded) {
    BuildCatalogue();
    m_indexPool.Init("");
    m_sectorPool.Init("");
  }
  RefreshData();
  ResetOrder();
  ResetGrid();
  RefreshBarChart();
  m_tab.ResetTabs(s->GetNationalIndex());
  if (CColorScheme* scheme = m_grid.GetColorScheme())
    m_tab.SetBKColor(scheme->GetStyle(), scheme->GetColor(kPaneBackSlot));
  m_grid.MeasureCharHeight();
  m_grid.SetTopRow(top);
  m_dynChart.Init();
  if (!s->GetShowScatter()) m_dynChart.ResetData(FALSE);
  if (CFontRef* font = s->GetFont(0)) m_tab.SetTabFont(font->GetFont(), FALSE);
  m_showIdxInfo = s->GetShowIdxInfo();
  // The sort state is taken from the settings only now, because ResetOrder has set the direction
  // to none and ResetGrid has removed the sort column. The sort then works on the rows those calls
  // filled.
  m_sortDirection = s->GetSortType();
  m_sortColumn = s->GetSortColumn();
  if (m_sortDirection != kSortNone) {
    m_grid.SetSortColumn(m_sortColumn);
    SortByColumn(m_sortColumn);
    m_grid.RefreshAll(TRUE);
  }
  // The active sector is selected by id after the sort, when its final row is known.
  SelectActiveSymbol();
  ApplyIdxInfoSettings();
  // The saved rates become ratios here, and the layout below turns the ratios into bars, so this
  // order must stay.
  ApplySeparateRate();
  CRect client;
  GetClientRect(&client);
  LayoutChildren(client.Width(), client.Height());
  m_grid.Invalidate(FALSE);
  m_grid.LayoutScrollBar();
  Invalidate(FALSE);
  m_tab.SetTabRotate(s->GetChartRotate());
  // Set near the end, so that sizes and notices arriving during the load do not work on
  // half-filled data.
  m_loaded = TRUE;
  m_reloadPending = FALSE;
  CPaneWnd::SetNeedUpdate();
}

void CSectorPaneWnd::OnActivate(int bActive) {
  CPaneWnd::OnActivate(bActive);
  if (!m_loaded) return;
  // The pane gives up its index keys and quote list while inactive and makes them again when it
  // returns. A reload notice that came while the pane was hidden is made good by a full
  // SetNeedUpdate; otherwise RefreshData is enough.
  if (m_showIdxInfo) {
    m_idxInfoFI.Activate(bActive);
    m_idxInfo.Activate(bActive);
  }
  if (bActive) {
    if (m_reloadPending)
      SetNeedUpdate();
    else
      RefreshData();
    // The chart's second index and quotes follow the pane's index keys, made again above.
    if (m_dynChart.GetSafeHwnd()) m_dynChart.Activate(TRUE);
    return;
  }
  if (m_dynChart.GetSafeHwnd()) m_dynChart.Activate(FALSE);
  KillTimer(kRotateTimer);
  // Clearing the pool invalidates the keys, so the pointers must go with it; notices that arrive
  // meanwhile then find no index to update.
  m_indexPool.ClearPoolStockKey();
  m_indexKeys[0] = m_indexKeys[1] = nullptr;
  // An emptied list is dropped by the pool: the next load makes a new one.
  if (m_quoteList) m_sectorPool.UpdateQuoteListWithData(m_quoteList, std::string(), true, false);
  m_quoteList = 0;
}

// ---- Layout and painting ----

int CSectorPaneWnd::GetTitleHeight() const {
  CSectorModeData* s = GetSettings();
  if (!s || !s->GetShowTitle()) return 0;
  CFontRef* font = s->GetLargerFont(0);
  if (!font) return 0;
  CSize size(0, 0);
  // One full-width character gives the text height, and half of it is added as space: 20 pixels
  // make a title of 30. A hidden title has height 0, so the layout can use the result without
  // asking.
  font->MeasureText(size, nullptr, "國");
  return size.cy + size.cy / 2;
}

// Places the children within two limits that shrink on the way: L, the width left of the vertical
// bar, and cy, the height above the tab strip. The settings then choose grid over chart, chart
// alone or grid alone. The windows on the right are placed before cy is lowered, so they keep the
// full height.
void CSectorPaneWnd::LayoutChildren(int cx, int cy) {
  CSectorModeData* s = GetSettings();
  if (!s || !m_grid.GetSafeHwnd()) return;
  const int T = GetTitleHeight();
  int L = cx;
  // Right of the vertical splitter: the member window above the upper bar, the index
  // information window below it, and the dynamic chart below the lower bar (or alone).
  CalcSplitters(cx, cy);
  const BOOL scatter = s->GetShowScatter() != 0;
  const int x = m_split.m_vSplit.right;
  if (m_idxInfoFI.GetSafeHwnd()) {
    if (m_showIdxInfo) {
      m_idxInfoFI.MoveWindow(x, T, cx - x, std::max(m_split.m_hSplit1.top - T, 0));
      const int infoBottom = scatter ? m_split.m_hSplit2.top : cy;
      m_idxInfo.MoveWindow(x, m_split.m_hSplit1.bottom, cx - x,
                           std::max(infoBottom - m_split.m_hSplit1.bottom, 0));
      L = m_split.m_vSplit.left;
    }
    m_idxInfoFI.ShowWindow(m_showIdxInfo ? SW_SHOW : SW_HIDE);
    m_idxInfo.ShowWindow(m_showIdxInfo ? SW_SHOW : SW_HIDE);
  }
  if (m_dynChart.GetSafeHwnd()) {
    if (scatter) {
      // With the member windows shown the dynamic chart begins below the lower bar; alone it has
      // the whole right side from the top.
      const int top = m_showIdxInfo ? m_split.m_hSplit2.bottom : 0;
      m_dynChart.MoveWindow(x, top, cx - x, std::max(cy - top, 0));
      L = m_split.m_vSplit.left;
    }
    m_dynChart.ShowWindow(scatter ? SW_SHOW : SW_HIDE);
  }
  if (s->GetShowChart() && s->GetShowTab() && !IsFrameDispModeTwo(this)) {
    m_tab.MoveWindow(0, cy - kTabHeight, L, kTabHeight);
    m_tab.ShowWindow(SW_SHOW);
    cy -= kTabHeight;
  } else {
    m_tab.ShowWindow(SW_HIDE);
  }
  CFontRef* font = s->GetFont(0);
  const int F = font ? std::max(font->GetHeight(), 1) : 12;
  auto hideChart = [this] {
    m_barChart.MoveWindow(0, 0, 0, 0);
    m_barChart.ShowWindow(SW_HIDE);
  };
  if (s->GetShowTable() && s->GetShowChart() && s->GetLayout() == 2) {
    // The grid asks for its rows plus twice the title height, and the chart gets the rest but
    // wants 12 text heights. With F = 12, T = 30, cy = 600 and rows of 300, h is 360 and the chart
    // gets 240. With rows of 600, h would be 660; it is cut to 456 and the chart gets 144.
    int h = m_grid.GetTotalHeight() + 2 * T;
    if (h <= 0) h = (cy / 6) * 4;
    if (cy - h < 12 * F) h = std::max(cy - 12 * F, m_grid.GetHeaderBlockHeight() + T);
    const int c = cy - h;
    // In a low pane h cannot fall below the header block, so the chart may get less than it wants.
    // At 6 text heights or less, 72 pixels for F = 12, it is hidden together with the tabs and the
    // grid takes its place.
    if (c > 6 * F) {
      m_grid.MoveWindow(0, T, L, std::max(h - T, 0));
      m_grid.ShowWindow(SW_SHOW);
      m_barChart.MoveWindow(0, h, L, c);
      m_barChart.ShowWindow(SW_SHOW);
    } else {
      m_grid.MoveWindow(0, T, L, std::max(cy - T, 0));
      m_grid.ShowWindow(SW_SHOW);
      hideChart();
      m_tab.MoveWindow(0, 0, 0, 0);
      m_tab.ShowWindow(SW_HIDE);
    }
  } else if (s->GetShowChart() && !s->GetShowTable() && s->GetLayout() == 2) {
    m_barChart.MoveWindow(0, T, L, std::max(cy - T, 0));
    m_barChart.ShowWindow(SW_SHOW);
    m_grid.MoveWindow(0, 0, 0, 0);
    m_grid.ShowWindow(SW_HIDE);
  } else if (s->GetShowTable() || s->GetShowChart()) {
    // Layout 1 (the measure as the grid's last column) or the table alone.
    m_grid.MoveWindow(0, T, L, std::max(cy - T, 0));
    m_grid.ShowWindow(SW_SHOW);
    hideChart();
    if (!s->GetShowChart()) {
      m_tab.MoveWindow(0, 0, 0, 0);
      m_tab.ShowWindow(SW_HIDE);
    }
  }
  // The columns are rebuilt on each layout, after the grid has its new size, so a Relayout after a
  // settings change renews them too.
  m_grid.RemoveAllColumns();
  m_grid.SetupColumns();
  m_grid.LayoutScrollBar();
  m_grid.RecalcLayout();
}

void CSectorPaneWnd::OnSize(UINT nType, int cx, int cy) {
  CPaneWnd::OnSize(nType, cx, cy);
  // A minimized or empty window would give useless bars and sizes, and before the first load the
  // layout is left to SetNeedUpdate.
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0 || !m_loaded) return;
  LayoutChildren(cx, cy);
}

void CSectorPaneWnd::OnDraw(CDC* pDC) {
  CSectorModeData* s = GetSettings();
  if (!s) return;
  CRect client;
  GetClientRect(&client);
  CColorScheme* scheme = m_grid.GetColorScheme();
  pDC->FillSolidRect(&client, scheme ? scheme->GetColor(kPaneBackSlot) : RGB(0, 0, 0));
  if (s->GetShowTitle()) {
    CFontRef* font = s->GetLargerFont(0);
    CFont* old = font && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
    CRect title = client;
    title.left += 2;
    title.bottom = title.top + GetTitleHeight();
    pDC->SetTextColor(scheme ? scheme->GetColor(kPaneTitleSlot) : RGB(255, 255, 255));
    pDC->SetBkMode(TRANSPARENT);
    pDC->DrawText(m_groupTitle, &title, DT_SINGLELINE | DT_VCENTER);
    if (old) pDC->SelectObject(old);
  }
  if (m_showIdxInfo || s->GetShowScatter()) DrawSplitters(pDC);
  // The type can change without the tabs being told, so each repaint brings them back in line.
  m_tab.SyncToType();
}

int CSectorPaneWnd::PrintPane(CDC* pDC, int, int, RECT, int, int) {
  if (!pDC || !GetSafeHwnd()) return 0;
  DrawForPrint(pDC, TRUE);
  return 1;
}

// Prints the background, title and bars first and then each visible child over them, so the parts
// must follow OnDraw.
void CSectorPaneWnd::DrawForPrint(CDC* pDC, BOOL offset) {
  CSectorModeData* s = GetSettings();
  if (!s || !pDC) return;
  if (s->GetShowTitle() || m_showIdxInfo || s->GetShowScatter()) OnDraw(pDC);
  // With offset set, the drawing origin moves to the child's place in the pane, so a child can
  // draw from 0, 0 as on the screen. OffsetViewportOrg returns the former origin, which is put
  // back so that the shifts do not add up. Hidden children are left out.
  auto at = [this, pDC, offset](CWnd& part, auto draw) {
    if (!part.GetSafeHwnd() || !part.IsWindowVisible()) return;
    CRect r;
    part.GetWindowRect(&r);
    ScreenToClient(&r);
    const CPoint origin = offset ? pDC->OffsetViewportOrg(r.left, r.top) : CPoint(0, 0);
    draw();
    if (offset) pDC->SetViewportOrg(origin);
  };
  if (m_showIdxInfo) {
    at(m_idxInfoFI, [this, pDC] { m_idxInfoFI.PrintTo(pDC, 1); });
    at(m_idxInfo, [this, pDC] { m_idxInfo.PrintTo(pDC, 1); });
  }
  if (s->GetShowScatter()) at(m_dynChart, [this, pDC] { m_dynChart.PrintTo(pDC, FALSE); });
  auto grid = [this, pDC, offset] { m_grid.PrintTo(pDC, offset); };
  // In layout 1 the measure is a column of the grid, so the grid alone covers both table and chart
  // and the bar chart is not printed.
  if (s->GetShowChart() && s->GetLayout() == 1) {
    at(m_grid, grid);
  } else {
    if (s->GetShowTable()) at(m_grid, grid);
    if (s->GetShowChart()) at(m_barChart, [this, pDC] { m_barChart.PrintTo(pDC); });
  }
  if (s->GetShowTab() && s->GetShowChart())
    at(m_tab, [this, pDC] {
      CRect r;
      m_tab.GetClientRect(&r);
      m_tab.Print(pDC, r);
    });
}

std::string CSectorPaneWnd::GetTitle(int bActive) {
  CPaneRecord* record = GetPaneRecord();
  const std::string base =
      win::LoadStringText(kBaseTitle + static_cast<UINT>(record ? record->GetMode() : kModeId));
  CSectorModeData* s = GetSettings();
  if (!s) return base;
  // The caption may be asked for before the first load, when nothing has built the catalogue yet.
  if (m_catalogue.Empty()) BuildCatalogue();
  const std::string market = m_catalogue.MarketName(s->GetGroupIdx());
  if (market.empty()) return base;
  return market + m_catalogue.GroupName(s->GetGroupSubIdx()) + " " + base;
  (void)bActive;
}

// ---- Input ----

void CSectorPaneWnd::ShowType(BOOL resort) {
  CSectorModeData* s = GetSettings();
  if (!s) return;
  if (s->GetLayout() == 1) {
    // The bar column holds the measure: an order by it follows the new measure.
    if (resort && m_sortColumn == kColumnBar) SortByColumn(kColumnBar);
    m_grid.RefreshAll(TRUE);
    // Sorting moves the active sector to another row, so it is selected again by its id.
    if (resort) SelectActiveSymbol();
    m_grid.Invalidate(FALSE);
  } else {
    RefreshBarChart();
  }
}

void CSectorPaneWnd::OnTabChange() {
  CSectorModeData* s = GetSettings();
  if (!s) return;
  // Tabs 0, 1 and 2 are types 1, 2 and 3.
  s->SetType(m_tab.GetCurSel() + 1);
  if (!s->GetShowTable()) m_barChart.Invalidate(FALSE);
  ShowType(TRUE);
  SetPageModified(1);
}

void CSectorPaneWnd::OnTimer(UINT_PTR id) {
  CSectorModeData* s = GetSettings();
  // The timer ticks even while rotation is off; the flag decides here. An open menu or settings
  // sheet holds the measure still through m_menuOpen. The type goes 1, 2, 3 and back to 1, and
  // unlike a click on a tab this does not mark the page modified.
  if (id == kRotateTimer && s && !m_menuOpen && s->GetChartRotate()) {
    s->SetType(s->GetType() % 3 + 1);
    ShowType(TRUE);
    Invalidate(FALSE);
    m_tab.SyncToType();
  }
  CPaneWnd::OnTimer(id);
}

// Clicks meant for the child windows pass through here too, which lets the pane note the area last
// clicked: 1 and 2 for the member windows, 3 for the dynamic chart, 0 for the rest. Keys and the
// wheel are routed by it later. FALSE lets the click go on to its window.
BOOL CSectorPaneWnd::PreTranslateMessage(MSG* pMsg) {
  if (CPaneWnd::PreTranslateMessage(pMsg)) return TRUE;
  const UINT m = pMsg ? pMsg->message : 0;
  if (m == WM_LBUTTONDOWN || m == WM_LBUTTONDBLCLK || m == WM_RBUTTONDOWN ||
      m == WM_RBUTTONDBLCLK) {
    // The coordinates are signed 16-bit values; without the casts a point at -1 would be read as
    // 65535.
    CPoint pt(static_cast<short>(LOWORD(pMsg->lParam)), static_cast<short>(HIWORD(pMsg->lParam)));
    ::ClientToScreen(pMsg->hwnd, &pt);
    auto inside = [&](CWnd& w) {
      CRect rc;
      if (!w.GetSafeHwnd() || !w.IsWindowVisible()) return false;
      w.GetWindowRect(&rc);
      return rc.PtInRect(pt) != FALSE;
    };
    m_focusArea = m_showIdxInfo && inside(m_idxInfoFI) ? 1
                  : m_showIdxInfo && inside(m_idxInfo) ? 2
                  : inside(m_dynChart)                 ? 3
                                                       : 0;
  }
  return FALSE;
}

void CSectorPaneWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // The area clicked last receives the key, and the pane's own keys work only when it is neither
  // the dynamic chart nor a shown member window.
  if (m_focusArea == 3 && m_dynChart.GetSafeHwnd()) {
    m_dynChart.SendMessage(WM_KEYDOWN, nChar, 0);
    return;
  }
  if (m_showIdxInfo && (m_focusArea == 1 || m_focusArea == 2)) {
    (m_focusArea == 1 ? static_cast<CWnd&>(m_idxInfoFI) : m_idxInfo)
        .SendMessage(WM_KEYDOWN, nChar, 0);
    return;
  }
  CSectorModeData* s = GetSettings();
  if (!s) return;
  if (nChar == VK_SPACE || nChar == VK_BACK) {
    StepType(nChar);
    return;
  }
  // The grid's keys; others are not the pane's.
  static constexpr UINT kGridKeys[] = {VK_PRIOR, VK_NEXT, VK_UP, VK_DOWN, VK_SCROLL};
  if (m_grid.GetSafeHwnd() &&
      std::find(std::begin(kGridKeys), std::end(kGridKeys), nChar) != std::end(kGridKeys))
    m_grid.SendMessage(WM_KEYDOWN, nChar, 0);
  (void)nRepCnt;
  (void)nFlags;
}

void CSectorPaneWnd::StepType(UINT nChar) {
  CSectorModeData* s = GetSettings();
  if (!s) return;
  // The next or the previous measure.
  const int tab = s->GetType() - 1;
  // Both steps wrap round. From type 1 the tab is 0: space gives (0 + 1) % 3 + 1 = 2 and backspace
  // (0 + 2) % 3 + 1 = 3. Adding 2 instead of subtracting 1 keeps the remainder from going
  // negative.
  s->SetType(nChar == VK_SPACE ? (tab + 1) % 3 + 1 : (tab + 2) % 3 + 1);
  m_tab.SyncToType();
  // No new order here: a sort by the measure waits for the next sort.
  ShowType(FALSE);
  SetPageModified(1);
}

BOOL CSectorPaneWnd::OnMouseWheel(UINT, short zDelta, CPoint) {
  // The member window clicked last scrolls by a page. Otherwise, also after a click on the dynamic
  // chart, the grid scrolls by one line, provided it has more rows than fit.
  if (m_showIdxInfo && (m_focusArea == 1 || m_focusArea == 2)) {
    (m_focusArea == 1 ? static_cast<CWnd&>(m_idxInfoFI) : m_idxInfo)
        .SendMessage(WM_VSCROLL, zDelta > 0 ? SB_PAGEUP : SB_PAGEDOWN, 0);
    return TRUE;
  }
  if (m_grid.GetSafeHwnd() && m_grid.NeedsScrollBar())
    m_grid.SendMessage(WM_VSCROLL, zDelta > 0 ? SB_LINEUP : SB_LINEDOWN, 0);
  return TRUE;
}

BOOL CSectorPaneWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* n = reinterpret_cast<const NMCOLUMNGRID*>(lParam);
  if (n && n->hwndFrom == m_grid.GetSafeHwnd()) {
    // What n->b holds depends on the code: the column of a header click, the focus state, or the
    // visible row pressed. Other codes from the grid end here as well and do not reach the base
    // class.
    switch (wParam) {
      case CColumnGridWnd::kNotifyHeaderClick:
        OnHeaderClick(n->b);
        break;
      case CColumnGridWnd::kNotifyResizeState:
        m_gridFocus = n->b;
        m_grid.SetFocusFlag(m_gridFocus);
        break;
      case CColumnGridWnd::kNotifyBodyPress:
        m_grid.SelectVisibleRow(n->b);
        break;
      default:
        break;
    }
    if (pResult) *pResult = 0;
    return TRUE;
  }
  return CPaneWnd::OnNotify(wParam, lParam, pResult);
}

BOOL CSectorPaneWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kTabId && HIWORD(wParam) == kTabSelChange) {
    OnTabChange();
    return TRUE;
  }
  if (LOWORD(wParam) == kTabId && HIWORD(wParam) == kTabRotate) {
    OnTabRotate();
    return TRUE;
  }
  return CPaneWnd::OnCommand(wParam, lParam);
}

// Only the flag and the button change. The timer started by RefreshData is already running, and
// OnTimer acts on the new flag at its next tick.
void CSectorPaneWnd::OnTabRotate() {
  if (CSectorModeData* s = GetSettings()) {
    s->SetChartRotate(!s->GetChartRotate());
    m_tab.SetTabRotate(s->GetChartRotate());
    SetPageModified(2);
  }
}

// ---- Notices ----

BOOL CSectorPaneWnd::IsDeferred() const {
  CPageViewWnd* view = GetPageViewWnd();
  return view && view->GetSplitInfo();
}

// In a page view with split information the pane is only marked with state 1 here, and the windows
// are not invalidated directly.
void CSectorPaneWnd::Repaint() {
  if (IsDeferred()) {
    SetState(1);
    return;
  }
  m_grid.Invalidate(FALSE);
  m_barChart.Invalidate(FALSE);
}

// A record may name the symbol by its id or by its read id, so both are compared. A null key gives
// FALSE, which lets callers use the key without a further test once this returns TRUE.
BOOL CSectorPaneWnd::IsNoticeForKey(int type, const void* record, CStockKey* key) const {
  if (!key) return FALSE;
  std::string id, readId;
  key->GetID(id);
  key->GetReadID(readId);
  return IsSectorNotice(type, record, id, readId);
}

// Reload notices come first, since the steps after them use the new list and keys. The notice then
// goes to the stock list, the pool, the row it concerns, the index keys and last the member
// windows. While the pane is hidden a reload is only noted in m_reloadPending and made on
// activation.
LRESULT CSectorPaneWnd::OnDataNotify(int type, const void* record) {
  if (!m_loaded) return 0;
  if (type == kNoticeExch || type == kNoticeExchSymbols) {
    if (IsWindowVisible()) {
      RefreshData();
      ResetGrid();
      RefreshBarChart();
      // ResetGrid has removed the sort mark, so it is set again from the kept column.
      m_grid.SetSortColumn(m_sortColumn);
      SyncActiveSymbol();
      Repaint();
    } else {
      m_reloadPending = TRUE;
    }
  }
  if (type == kNoticeGroupType || type == kNoticeGroup) {
    if (!IsWindowVisible()) {
      m_reloadPending = TRUE;
    } else if (!m_sectorList || !m_sectorList->Reload()) {
      // Runs when there is no list, or when the list could not reload itself. The group is then
      // loaded from the start in list order, and the layout follows because the number of rows may
      // differ.
      LoadSectors();
      LoadIndexKeys();
      ResetOrder();
      ResetGrid();
      RefreshBarChart();
      SyncActiveSymbol();
      CRect client;
      GetClientRect(&client);
      LayoutChildren(client.Width(), client.Height());
      Repaint();
      Invalidate(FALSE);
    }
  }
  // The updates below need both a list and the first index, except for the market that has none by
  // design.
  if (!m_sectorList || (!m_indexKeys[0] && !m_noIndex)) return 0;
  const int R = m_sectorList->OnDataNotify(type, record, nullptr, nullptr);
  m_sectorPool.DoMVSDataNotify(type, record);
  int16_t infoKind = 0;
  if (type == kNoticeInfo && record) std::memcpy(&infoKind, record, sizeof infoKind);
  if (type == kNoticeInfo && infoKind == SectorCatalogue::kInfoKind) {
    CStockKey::SetInfoData(SectorCatalogue::kInfoKind);
    BuildCatalogue();
    BuildSectorNames();
  } else if (type >= kNoticeSunrise && type <= kNoticeTickList && R) {
    // The list packs its answer: the high 16 bits are the list row, so 0x00030001 means row 3. R =
    // 0 means the notice concerns no member. The row is a place in the list and must go through
    // GetRowOfListIndex before the grid can use it.
    const int listRow = R >> 16;
    CStockKey* k = m_sectorPool.GetPoolStockKey(m_sectorList->GetSymbolID(listRow));
    if (IsNoticeForKey(type, record, k)) {
      k->UpdateQuote();
      if (type > kNoticeSunrise) m_grid.LoadReferenceShare();
      const int d = GetRowOfListIndex(listRow);
      // A notice that leaves the shown values as they were causes no redraw and no flash.
      if (d >= 0 && !m_grid.IsRowUnchanged(k, d)) {
        m_grid.RefreshRow(d, TRUE);
        const BOOL grew = m_barChart.Recalc();
        if (IsDeferred()) {
          SetState(1);
        } else {
          m_grid.FlashCell(d, -1);
          RECT bar;
          m_barChart.GetBarRect(d, &bar);
          // When Recalc reports a change for the whole chart all bars are drawn again; otherwise
          // the bar of this row is enough.
          if (grew)
            m_barChart.Invalidate(FALSE);
          else
            m_barChart.InvalidateRect(&bar, FALSE);
        }
      }
    }
  }
  // An index notice concerns every row, not one: the grid is refreshed as a whole, and the share
  // cells flash in each row. On sunrise the reference shares are loaded again and their column
  // flashes as well.
  for (CStockKey* k : m_indexKeys) {
    if (!k) continue;
    k->OnMVSDataNotify(type, record);
    if (!IsNoticeForKey(type, record, k)) continue;
    if (type == kNoticeSunrise) {
      k->UpdateQuote();
      k->UpdateTick(1, 0, 0);
      // The scroll position is noted before the rows are refreshed and put back after, or set to 0
      // if it no longer lies within the sectors.
      int top = m_grid.GetTopRow();
      m_grid.LoadReferenceShare();
      m_grid.RefreshAll(FALSE);
      m_grid.RecalcLayout();
      if (top < 0 || top >= GetSectorCount()) top = 0;
      m_grid.SetSortColumn(m_sortColumn);
      m_grid.SetTopRow(top);
      m_grid.UpdateScrollBar();
    } else {
      m_grid.RefreshAll(FALSE);
    }
    m_barChart.Recalc();
    if (IsDeferred()) {
      SetState(1);
    } else {
      m_barChart.Invalidate(FALSE);
      for (int row = 0; row < GetSectorCount(); ++row) {
        m_grid.FlashCell(row, kColumnShare);
        m_grid.FlashCell(row, kColumnShareDiff);
        if (type == kNoticeSunrise) m_grid.FlashCell(row, kColumnRefShare);
      }
    }
  }
  // The index-information windows follow the sectors of a loaded group with its index.
  if (m_sectorList && m_indexKeys[0] && m_showIdxInfo) {
    m_idxInfoFI.OnDataNotify(static_cast<UINT>(type), static_cast<const char*>(record));
    m_idxInfo.OnDataNotify(static_cast<UINT>(type), static_cast<const char*>(record));
  }
  return 0;
}

LRESULT CSectorPaneWnd::OnReloadData() {
  if (!m_loaded) return 0;
  // Drops the key's buffered data before fetching it again, so nothing old is mixed in. Null is
  // accepted because an index or a member may have no key.
  auto reload = [](CStockKey* k) {
    if (!k) return;
    k->ClearBuffer(1);
    k->UpdateQuote();
    k->UpdateTick(1, 0, 0);
    k->UpdateData(1);
  };
  for (CStockKey* k : m_indexKeys) reload(k);
  if (m_sectorList)
    for (const std::string& id : m_memberIDs) reload(m_sectorPool.GetPoolStockKey(id));
  int top = m_grid.GetTopRow();
  m_grid.ResetRows();
  m_barChart.ResetValues();
  m_grid.RefreshNames();
  if (top < 0 || top >= GetSectorCount()) top = 0;
  m_grid.SetTopRow(top);
  m_grid.UpdateScrollBar();
  if (m_showIdxInfo) {
    m_idxInfoFI.Reload();
    m_idxInfo.Reload();
  }
  Invalidate(FALSE);
  m_grid.Invalidate(FALSE);
  m_barChart.Invalidate(FALSE);
  // The three windows are painted at once instead of waiting for the next paint message, so the
  // new values show when the message returns.
  UpdateWindow();
  m_grid.UpdateWindow();
  m_barChart.UpdateWindow();
  return 1;
}

BOOL CSectorPaneWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_MV_NOTIFY) {
    *pResult = OnDataNotify(static_cast<int>(wParam), reinterpret_cast<const void*>(lParam));
    return TRUE;
  }
  if (message == kMsgReload) {
    *pResult = OnReloadData();
    return TRUE;
  }
  if (message == kMsgColorChanged) {
    *pResult = 0;
    if (!m_loaded) return TRUE;
    Invalidate(FALSE);
    m_grid.Invalidate(FALSE);
    m_grid.OnColorChange();
    m_barChart.Invalidate(FALSE);
    if (m_showIdxInfo) {
      m_idxInfoFI.OnColorChange();
      m_idxInfo.OnColorChange();
    }
    if (m_dynChart.GetSafeHwnd()) m_dynChart.SendMessage(message, wParam, lParam);
    if (CColorScheme* scheme = m_grid.GetColorScheme())
      m_tab.SetBKColor(scheme->GetStyle(), scheme->GetColor(kPaneBackSlot));
    m_tab.Invalidate(FALSE);
    return TRUE;
  }
  // This branch does not return: the base class also has to see the setting change, unlike the
  // messages above, which end here.
  if (message == kMsgPaneSetting && m_loaded && wParam == kPaneSettingChange && lParam) {
    // The update-highlight options (kinds 28 and 29) change how the grid draws its cells.
    int32_t kind = 0;
    // lParam points to the record, which must therefore be at least 76 bytes long. The value is
    // copied out, so the record need not be aligned.
    std::memcpy(&kind, reinterpret_cast<const char*>(lParam) + kSettingKindIndex * sizeof kind,
                sizeof kind);
    if (kind == kSettingUpdateBack || kind == kSettingUpdateStyle) m_grid.Invalidate(FALSE);
    // The index information windows follow the font (18) and highlight notices themselves.
    if (m_showIdxInfo) {
      m_idxInfoFI.SendMessage(message, wParam, lParam);
      m_idxInfo.SendMessage(message, wParam, lParam);
      if (m_dynChart.GetSafeHwnd()) m_dynChart.SendMessage(message, wParam, lParam);
    }
  }
  return CPaneWnd::OnMessage(message, wParam, lParam, pResult);
}

// ---- Commands, menu and settings ----

BOOL CSectorPaneWnd::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  // The pane's own command table has the first say; what it does not handle goes to the base
  // class.
  if (m_commands.Dispatch(nID, nCode, pExtra, pHandlerInfo)) return TRUE;
  return CPaneWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

void CSectorPaneWnd::Relayout() {
  CRect client;
  GetClientRect(&client);
  LayoutChildren(client.Width(), client.Height());
  Invalidate(FALSE);
  m_grid.Invalidate(FALSE);
  m_barChart.Invalidate(FALSE);
}

// Flips one setting given by its getter and setter. Options that change heights, the title and the
// header, ask for a new layout; the others only need the grid drawn again.
void CSectorPaneWnd::ToggleSetting(int (CSectorModeData::*get)() const,
                                   void (CSectorModeData::*set)(int), BOOL relayout) {
  CSectorModeData* s = GetSettings();
  if (!s) return;
  (s->*set)((s->*get)() ? 0 : 1);
  m_grid.SetShowHeader(s->GetShowHeader());
  ApplyIdxInfoLook(s);
  SetPageModified(2);
  if (relayout)
    Relayout();
  else
    m_grid.Invalidate(FALSE);
}

void CSectorPaneWnd::OnFontCommand(UINT id) {
  CSectorModeData* s = GetSettings();
  if (!s || !m_loaded) return;
  const BOOL changed = id == kCmdFontLarger    ? s->IncreaseFontSize()
                       : id == kCmdFontSmaller ? s->DecreaseFontSize()
                                               : s->ResetFontSize();
  // A size that did not change ends here, so the page is not marked modified for nothing.
  if (!changed) return;
  m_grid.MeasureCharHeight();
  if (CFontRef* font = s->GetFont(0)) m_tab.SetTabFont(font->GetFont(), TRUE);
  if (m_showIdxInfo) {
    m_idxInfoFI.OnFontChange();
    m_idxInfo.OnFontChange();
  }
  // The new sizes are measured first and the layout follows, as the title height and the chart's
  // minimum height depend on the font.
  if (m_dynChart.GetSafeHwnd()) m_dynChart.SendMessage(kMsgRepaint, 0, 0);
  Relayout();
  SetPageModified(2);
}

// Runs in the constructor, before the pane has any settings, so the handlers fetch the settings
// each time they are called. One table row supplies both the command and its check mark.
void CSectorPaneWnd::InstallCommands() {
  struct Toggle {
    UINT id;
    int (CSectorModeData::*get)() const;
    void (CSectorModeData::*set)(int);
    BOOL relayout;
  };
  static constexpr Toggle kToggles[] = {
      {kCmdShowTitle, &CSectorModeData::GetShowTitle, &CSectorModeData::SetShowTitle, TRUE},
      {kCmdShowHeader, &CSectorModeData::GetShowHeader, &CSectorModeData::SetShowHeader, TRUE},
      {kCmdShowUpDown, &CSectorModeData::GetShowUpDownSymbol, &CSectorModeData::SetShowUpDownSymbol,
       FALSE},
      {kCmdShowSuttle, &CSectorModeData::GetShowSuttle, &CSectorModeData::SetShowSuttle, FALSE},
  };
  for (const Toggle& t : kToggles) {
    m_commands.OnCommand(t.id, [this, t] { ToggleSetting(t.get, t.set, t.relayout); });
    m_commands.OnUpdate(t.id, [this, t](CCmdUI* ui) {
      CSectorModeData* s = GetSettings();
      ui->Enable(s != nullptr);
      ui->SetCheck(s && (s->*t.get)() ? 1 : 0);
    });
  }
  // The three font commands share a handler and must have consecutive ids, with larger as the
  // lowest and default as the highest.
  m_commands.OnCommandRange(kCmdFontLarger, kCmdFontDefault,
                            [this](UINT id) { OnFontCommand(id); });
  m_commands.OnCommand(kCmdSettings, [this] { OnModeSettings(); });
  m_commands.OnCommand(kCmdAddToList, [this] { OnAddToList(); });
  m_commands.OnCommand(kCmdFrameRequest, [this] { OnPostFrameCommand(); });
}

void CSectorPaneWnd::OnPostFrameCommand() {
  // Posted, not sent, so the frame handles the answer after the present command has returned.
  if (CWnd* frame = GetOwnerMainFrame(this)) frame->PostMessage(WM_COMMAND, kCmdFrameAnswer, 0);
}

void CSectorPaneWnd::OnContextMenu(CWnd*, CPoint pos) {
  // A drag still under way would keep the mouse captured and its bar inverted on the pane while
  // the menu is open.
  CancelDrag();
  m_menuSymbolID.clear();
  TrackMenu(pos);
}

void CSectorPaneWnd::OnAddToList() {
  CSectorModeData* s = GetSettings();
  IStockMgrService* service = pane::shared::Service();
  // m_menuSymbolID is filled only by a sector's own menu, so the command does nothing when it
  // comes from the pane's menu.
  if (!s || !m_sectorList || !service || m_menuSymbolID.empty()) return;
  CDialogNestGuard guard;
  if (!guard.CanProceed(this)) return;
  CQOSymbolListMgr* lists = service->GetSymbolListMgr();
  CSymbolTableMgr* table = service->GetSymbolTableMgr();
  if (!lists || !table) return;
  const CListID* list = s->GetListID(TRUE);
  lists->DoSymbolAddUI(lists, table, this, m_menuSymbolID, list ? list->GetText() : std::string());
}

void CSectorPaneWnd::TrackMenu(CPoint pos) {
  if (!GetSettings()) return;
  CMenu menu;
  if (!menu.LoadMenu(kMenuId)) return;
  CMenu* popup = menu.GetSubMenu(0);
  if (!popup) return;
  // Keeps the measure from rotating while the menu is up. The early returns lie before this line,
  // so none of them can leave the flag set.
  m_menuOpen = TRUE;
  if (CPageViewWnd* view = GetPageViewWnd()) view->TrimPaneMenu(popup);
  AppendModeSettingsItem(popup);
  TrimContextMenu(popup);
  const HWND self = GetSafeHwnd();
  CWnd* owner = GetOwnerMainFrame(this);
  CXTPCommandBars::TrackPopupMenu(popup, TPM_RIGHTBUTTON, pos.x, pos.y, owner ? owner : this);
  // The pane may have been destroyed while the menu was open, so the flag is cleared only if the
  // window still exists.
  if (::IsWindow(self)) m_menuOpen = FALSE;
}

void CSectorPaneWnd::RestartRotateTimer() {
  CSectorModeData* s = GetSettings();
  if (!s || !s->GetChartRotate()) return;
  SetTimer(kRotateTimer, static_cast<UINT>(std::max(s->GetChartCycleTime(), 1)) * 1000, nullptr);
}

void CSectorPaneWnd::OnModeSettings() {
  CSectorModeData* s = GetSettings();
  if (!s || GetPageLock()) return;
  CDialogNestGuard guard;
  if (!guard.CanProceed()) return;
  CSectorModeSheet sheet(this);
  // The sheet works on a copy, so cancelling it leaves the pane's settings untouched.
  sheet.GetWorkingData().CopyFrom(*s);
  m_menuOpen = TRUE;
  if (sheet.DoModal() == IDOK && ApplyModeSettings(s, &sheet.GetWorkingData())) Invalidate(FALSE);
  m_menuOpen = FALSE;
}

// Takes over the edited settings and renews only what differs from the old ones, group first,
// layout last.
int CSectorPaneWnd::ApplyModeSettings(CSectorModeData* cur, CSectorModeData* edited) {
  if (!cur || !edited) return 1;
  SetPageModified(2);
  // This copy must be made before CopyFrom overwrites the settings, since each test below compares
  // against it.
  const CSectorModeData before = *cur;
  m_menuOpen = TRUE;
  cur->CopyFrom(*edited);
  if (cur->GetCycleMode() != before.GetCycleMode())
    m_grid.SetAutoScroll(cur->GetCycleMode(), cur->GetCycleSec());
  if (cur->GetNationalIndex() != before.GetNationalIndex()) {
    m_tab.ResetTabs(cur->GetNationalIndex());
    m_tab.RecalcTabs();
  }
  if (cur->GetChartRotate() != before.GetChartRotate() ||
      cur->GetChartCycleTime() != before.GetChartCycleTime()) {
    m_tab.SetTabRotate(cur->GetChartRotate());
    RestartRotateTimer();
  }
  if (cur->GetFontSize() != before.GetFontSize() ||
      cur->GetTextFontFace() != before.GetTextFontFace() ||
      cur->GetDigitFontFace() != before.GetDigitFontFace()) {
    m_grid.MeasureCharHeight();
    if (m_idxInfoFI.GetSafeHwnd()) {
      m_idxInfoFI.OnFontChange();
      m_idxInfo.OnFontChange();
    }
    if (CFontRef* font = cur->GetFont(0)) m_tab.SetTabFont(font->GetFont(), TRUE);
  }
  const bool groupChanged =
      cur->GetGroupIdx() != before.GetGroupIdx() ||
      win::UpperAscii(cur->GetGroupSubIdx()) != win::UpperAscii(before.GetGroupSubIdx());
  if (groupChanged) {
    // A sort belongs to the old group, so it is cleared in the pane and in the settings. The
    // grid's and chart's old values are dropped before the new group loads.
    m_sortDirection = kSortNone;
    m_sortColumn = -1;
    cur->SetSortType(0);
    cur->SetSortColumn(-1);
    m_grid.ResetRows();
    m_barChart.ResetValues();
    RefreshData();
    ResetOrder();
    ResetGrid();
    RefreshBarChart();
    // The old selection is cleared because its sector belongs to the former group; the first
    // sector of the new group then becomes the active one and the member windows restart from it.
    m_grid.SelectSymbol(std::string());
    OnSectorSelected(0);
    NotifyListChange();
    if (cur->GetGroupIdx() != before.GetGroupIdx())
      m_dynChart.ResetData(cur->GetShowScatter() != 0);
    // The frame's caption names the group; its tabs are its mode buttons.
    if (CPaneFrame* frame = GetPaneFrame()) frame->UpdateTitle(1);
  }
  m_grid.SetShowHeader(cur->GetShowHeader());
  ApplyIdxInfoLook(cur);
  if (cur->GetShowIdxInfo() != before.GetShowIdxInfo()) {
    m_showIdxInfo = cur->GetShowIdxInfo();
    m_idxInfoFI.ResetList(m_showIdxInfo);
    m_idxInfo.ResetList(m_showIdxInfo);
    if (m_showIdxInfo) {
      m_idxInfoFI.ShowTabs(TRUE);
      m_idxInfo.ShowTabs(TRUE);
    }
  }
  if (cur->GetShowScatter() != before.GetShowScatter())
    m_dynChart.ResetData(cur->GetShowScatter() != 0);
  // The saved rates are read differently depending on which windows are shown, so the ratios must
  // be worked out anew before the layout uses them.
  if (cur->GetShowScatter() != before.GetShowScatter() ||
      cur->GetShowIdxInfo() != before.GetShowIdxInfo())
    ApplySeparateRate();
  // A new layout moves the measure between the grid's bar column and the bar chart; a shown
  // chart is figured for its new size.
  if (cur->GetType() != before.GetType() || cur->GetLayout() != before.GetLayout() ||
      (cur->GetShowChart() && cur->GetShowChart() != before.GetShowChart())) {
    m_grid.RefreshAll(TRUE);
    RefreshBarChart();
  }
  if (cur->GetType() != before.GetType()) m_tab.SyncToType();
  // Comes after the steps above because it reads what they set: m_showIdxInfo, the ratios, the
  // font sizes and the number of rows.
  Relayout();
  m_grid.LayoutScrollBar();
  m_menuOpen = FALSE;
  return 1;
}
