/*
 * Builds and runs the window of a quote list: a set of grids that show consecutive slices of one
 * row order, with selectors, links, a scroll bar and tool buttons around them. SetNeedUpdate does
 * the full set-up, and ApplyModeData repeats most of it when the settings change. Both bind the
 * stock list and title first, then build the rows, pass them to the grids and lay everything out.
 * The settings object holds the screen start, column widths and sort, while m_rows holds the
 * displayed order and m_nFocusRow is an index into it. The layout fixes the screen start before it
 * places the grids, and UpdateGrid then gives each grid its slice and cursor.
 */
#include "qo/quotelist/QuotePaneWnd.h"

#include <algorithm>
#include <cstring>

#include "qo/base/AppWnd.h"
#include "qo/document/ColorScheme.h"
#include "qo/base/FontRef.h"
#include "qo/base/MainFrameHost.h"
#include "qo/quotelist/QuoteListDetail.h"
#include "qo/quote/QuoteFieldFormatter.h"
#include "qo/quote/QuoteFieldTable.h"
#include "qo/quotelist/QuoteListGridWnd.h"
#include "qo/quotelist/QuoteModeData.h"
#include "qo/services/SysParam.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/pane/ProgressDlg.h"
#include "qo/marketdata/TitleRef.h"
#include "qo/quote/QuoteCellText.h"
#include "qo/quote/QuoteFieldRules.h"
#include "qo/quote/SymbolLabel.h"
#include "qoStock/StockKey.h"
#include "qoSymbol/SymbolListMgr.h"
#include "qoTrade/DealMgr.h"
#include "qoUI/ResourceBitmap.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CQuotePaneWnd, CPaneWnd)

namespace {

using quotelist::detail::Service;

// Texts of the resource library.
constexpr UINT kColumnLeftTip = 40033;
constexpr UINT kColumnRightTip = 40032;
constexpr UINT kCycleTip = 43671;
constexpr UINT kPartialSortOffTip = 40130;
constexpr UINT kPartialSortOnTip = 40131;
constexpr UINT kGroupLinkText = 59288;
constexpr UINT kTitleLinkText = 59289;
constexpr UINT kMessageHeaderText = 42058;
// Bitmaps of the buttons.
constexpr UINT kColumnButtonBitmap = 90;
constexpr UINT kCycleBitmap = 57;
constexpr UINT kPartialSortBitmap = 100;
// Width of the selectors and of the right-hand strip.
constexpr int kComboWidth = 150;
constexpr int kComboGap = 6;
constexpr int kStrip = 16;

// Gives null while the stock service is not there, so callers test the result.
CQOSymbolListMgr* ListMgr() {
  IStockMgrService* service = Service();
  return service ? service->GetSymbolListMgr() : nullptr;
}

}  // namespace

// ---- CColumnScrollButton ----

CColumnScrollButton::~CColumnScrollButton() = default;

// The old bitmap goes first, so a failed load leaves the button without one instead of showing the
// earlier picture.
BOOL CColumnScrollButton::LoadBitmap(UINT nID) {
  m_pBitmap.reset();
  auto bitmap = std::make_unique<CBitmap>();
  if (!QOLoadResourceBitmap(nID, *bitmap)) return FALSE;
  m_pBitmap = std::move(bitmap);
  return TRUE;
}

// ---- Program-wide state ----

std::map<std::string, int>& CQuotePaneWnd::AlertListKinds() {
  // A function static is built at its first use, and one table serves all panes of the program.
  static std::map<std::string, int> kinds;
  return kinds;
}

// Set when a background fetch has ended and the rows should be sorted; OnBackProcStatus reads it
// and clears it after the sort.
int& CQuotePaneWnd::SortNowFlag() {
  static int flag = 0;
  return flag;
}

int& CQuotePaneWnd::SortDialogState() {
  // 888 is the idle state, the same value as kDialogIdle in the sort code. One state serves all
  // panes.
  static int state = 888;
  return state;
}

// ---- Life ----

CQuotePaneWnd::CQuotePaneWnd() {
  AlertListKinds() = {{"AL000134.TW", 0}, {"AL000135.TW", 1}, {"AL000057.HK", 0},
                      {"AL000058.HK", 1}, {"AL000064.SH", 0}, {"AL000065.SH", 1}};
  SortNowFlag() = 0;
  SortDialogState() = 888;
  CQOSymbolListMgr* mgr = ListMgr();
  // A negative count would turn into a huge size in the two calls below, so it is cut to 0.
  // Without a symbol list manager there are no groups either.
  m_nGroupCount = mgr ? std::max(0, mgr->GetGroupCount(12, nullptr)) : 0;
  m_ppGroupAttrs.resize(static_cast<size_t>(m_nGroupCount));
  m_pGroupAttrCounts.assign(static_cast<size_t>(m_nGroupCount), 0);
}

CQuotePaneWnd::~CQuotePaneWnd() {
  // What the window held went in OnDestroy; a pane never created still holds its reference.
  if (m_pUnderlyingList) m_pUnderlyingList->Release();
  if (m_pFieldTable) m_pFieldTable->Clear();
}

// WS_CLIPCHILDREN keeps the pane's own painting off its child windows, which would otherwise
// flicker under the background. A window class is registered only when the caller named none.
BOOL CQuotePaneWnd::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_CLIPCHILDREN;
  if (!cs.lpszClass) cs.lpszClass = AfxRegisterWndClass(0);
  return CPaneWnd::PreCreateWindow(cs);
}

// Creates the child controls with empty rectangles; RecalcLayout gives them their places later. A
// return of -1 makes the creation of the window fail. The colour scheme is fetched first because
// the scroll bar takes its style when it is created.
int CQuotePaneWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  m_pColorScheme = GetFrameColorTable();
  const int style = m_pColorScheme ? m_pColorScheme->GetStyle() : 0;
  if (CPaneWnd::OnCreate(lpCreateStruct) == -1) return -1;
  const CRect empty;
  if (!m_scrollBar.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | SBS_VERT, empty, this,
                          kScrollBarId, 1, style))
    return -1;
  m_toolTip.Create(this);
  // No WS_VISIBLE here: the column buttons stay hidden until the layout finds that the columns
  // overflow.
  const DWORD buttonStyle = WS_CHILD | WS_CLIPSIBLINGS | BS_CENTER | BS_OWNERDRAW;
  if (!m_btnColLeft.Create("", buttonStyle, empty, this, kColumnLeftId) ||
      !m_btnColRight.Create("", buttonStyle, empty, this, kColumnRightId))
    return -1;
  m_btnColLeft.LoadBitmap(kColumnButtonBitmap);
  m_btnColRight.LoadBitmap(kColumnButtonBitmap);
  m_toolTip.AddTool(&m_btnColLeft, win::LoadStringText(kColumnLeftTip).c_str());
  m_toolTip.AddTool(&m_btnColRight, win::LoadStringText(kColumnRightTip).c_str());
  if (!m_btnCycle.Create("", WS_CHILD | BS_AUTOCHECKBOX, empty, this, kCycleButtonId)) return -1;
  m_btnCycle.InitBitmap(kCycleBitmap, 16, 16, 6);
  m_toolTip.AddTool(&m_btnCycle, win::LoadStringText(kCycleTip).c_str());
  const DWORD comboStyle = WS_CHILD | WS_VSCROLL | CBS_DROPDOWNLIST | CBS_HASSTRINGS |
                           CQOCustomizeComboBox::kOwnerDrawFixed;
  if (!m_cbGroup.Create(comboStyle, empty, this, kGroupComboId) ||
      !m_cbList.Create(comboStyle, empty, this, kListComboId))
    return -1;
  // The background sort's progress dialog comes with the sorting; its uses test for null.
  m_pWidthTracker = std::make_unique<CColumnTextTracker>();
  if (!m_btnPartialSort.Create("", WS_CHILD | WS_VISIBLE | BS_PUSHBUTTON, empty, this,
                               kPartialSortButtonId))
    return -1;
  m_btnPartialSort.InitBitmap(kPartialSortBitmap, 16, 16, 0);
  return 0;
}

// Takes down the child windows and timers, then drops the rows, the key subscription, the pools
// and the lists. The handle tests cover a creation that stopped half-way.
void CQuotePaneWnd::OnDestroy() {
  CPaneWnd::OnDestroy();
  if (m_scrollBar.GetSafeHwnd()) m_scrollBar.DestroyWindow();
  if (m_btnPartialSort.GetSafeHwnd()) m_btnPartialSort.DestroyWindow();
  if (m_btnCycle.GetSafeHwnd()) m_btnCycle.DestroyWindow();
  DestroyGrids();
  for (UINT timer :
       {kPagingTimer, kTitleCycleTimer, kWidthTimer, kBkCueTimer, kSignalCueTimer, kMessageTimer})
    KillTimer(timer);
  m_rows.clear();
  m_nRowCount = 0;
  m_visibleKeys.RemoveAll();
  ReleaseKeys();
  m_spotPool.ClearPoolStockKey();
  m_readPool.ClearPoolStockKey();
  if (m_pUnderlyingList) {
    m_pUnderlyingList->Release();
    // The destructor releases this pointer too, so it must be null by then or the reference would
    // be given back twice.
    m_pUnderlyingList = nullptr;
  }
  m_pStockList.reset();
  // A trade-account pane joined the trading model's notices at set-up.
  DealMgr()->RemoveNotifyWnd(this);
}

// ---- Settings ----

CQuoteModeData* CQuotePaneWnd::GetQuoteModeData() const {
  // Gives null when the mode data is absent or of another type, which is why nearly every method
  // here starts with a test of it.
  return dynamic_cast<CQuoteModeData*>(GetModeData(kModeId));
}

// A trade list in slot 0 wins whatever slot the caller asked for. Otherwise nFlag picks the slot,
// so a call with 1 gets the list in slot 1.
CListID* CQuotePaneWnd::GetModeListID(CQuoteModeData* pSettings, int nFlag) {
  if (!pSettings) return nullptr;
  CListID* plain = pSettings->GetListID(0);
  if (plain && plain->GetType() == LIST_TYPE_TRADE) return plain;
  return pSettings->GetListID(nFlag);
}

// Brings the window in line with its settings. The order matters: LoadPaneSettings sets the
// message flag that the title binding reads, StartCycleTimers binds the list and title, and
// RebuildRows needs that list.
void CQuotePaneWnd::ApplyModeData(CModeData* pSettings) {
  auto* quote = dynamic_cast<CQuoteModeData*>(pSettings);
  CQuoteModeData* own = GetQuoteModeData();
  if (!quote || !own) return;
  // Other settings are applied by their differences; the pane's own, changed in place, again.
  if (quote != own) {
    ApplyModeData(own, quote);
    return;
  }
  LoadPaneSettings();
  UpdateToolButtons();
  // The grids are made anew only when the number of cells has changed. CreateFonts comes after
  // this, because it also sets the row height of the new grids.
  if (GetGridCount() != static_cast<int>(m_grids.size())) CreateGrids();
  CreateFonts();
  StartCycleTimers();
  UpdateFixedColumns();
  RebuildRows(TRUE);
  ApplyGridSettings(TRUE);
  CRect rc;
  GetClientRect(&rc);
  // A pane without an area yet is not laid out here; OnSize can do it once there is a size.
  if (!rc.IsRectEmpty()) RecalcLayout(rc.Width(), rc.Height(), TRUE);
  UpdateColumnButtons();
  Invalidate(FALSE);
}

// Copies the settings that are read often into members. BindTitle, StartCueTimers and the layout
// read these copies, so this has to run before them whenever the settings change.
void CQuotePaneWnd::LoadPaneSettings() {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s) return;
  m_nSortField = s->GetSortColumn();
  m_nSortState = s->GetAscending();
  m_bShowSubTitle = s->GetShowSubTitle() ? 1 : 0;
  m_bPartialSort = s->GetPartialSort() ? 1 : 0;
  s->RebuildAlertListIDs();
  m_bShowMessageField = s->GetShowMessageField() ? 1 : 0;
  GetModeListID(s, 1);
  LoadGroupAttrs();
}

void CQuotePaneWnd::UpdateToolButtons() {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s) return;
  m_btnCycle.SetCheck(s->GetCycleMode() ? 1 : 0);
  // The check is the reverse of the setting: the button is checked while partial sort is off. The
  // tip below follows the same setting.
  m_btnPartialSort.SetCheck(s->GetPartialSort() ? 0 : 1);
  m_toolTip.UpdateTipText(
      win::LoadStringText(s->GetPartialSort() ? kPartialSortOnTip : kPartialSortOffTip).c_str(),
      &m_btnPartialSort);
}

// Fills up to three slots, one for each kind. A slot is emptied before its fetch, so a failed one
// leaves no records and a count of 0 and not the old pair.
void CQuotePaneWnd::LoadGroupAttrs() {
  CQOSymbolListMgr* mgr = ListMgr();
  if (!mgr) return;
  const int kinds[] = {1, 7, 8};
  // The slot vectors have m_nGroupCount entries, so with fewer than three groups the loop must
  // stop early.
  for (int i = 0; i < 3 && i < m_nGroupCount; ++i) {
    m_ppGroupAttrs[static_cast<size_t>(i)].reset();
    m_pGroupAttrCounts[static_cast<size_t>(i)] = 0;
    SymbolInfo* records = nullptr;
    int count = 0;
    if (mgr->GetBaseAttrs(kinds[i], 21, &records, &count, 1)) {
      // The slot takes over the records and frees them at the next load.
      m_ppGroupAttrs[static_cast<size_t>(i)].reset(records);
      m_pGroupAttrCounts[static_cast<size_t>(i)] = count;
    }
  }
}

// ---- Full set-up ----

void CQuotePaneWnd::SetNeedUpdate() {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s) return;
  // The pools, the settings and the grid windows are set up only while no update is pending; a
  // call made during a pending update keeps them and refreshes the rest.
  if (!IsUpdatePending()) {
    m_keyPool.Init("");
    m_spotPool.Init("");
    m_readPool.Init("");
    LoadPaneSettings();
    UpdateToolButtons();
    CreateGrids();
  }
  m_scrollBar.ColorSetChange(m_pColorScheme ? m_pColorScheme->GetStyle() : 0);
  CreateFonts();
  LoadGroupNames();
  FillGroupCombo();
  StartCycleTimers();
  // Each step from here leans on the one before: the fixed columns need the title bound by
  // StartCycleTimers, the rows need the stock list, and RestoreFocusRow looks for the stored
  // symbol in the finished rows.
  UpdateFixedColumns();
  RebuildRows(TRUE);
  ApplyGridSettings(TRUE);
  RestoreFocusRow();
  OnFocusChanged(false, false);
  BindUnderlyingList();
  IndexUnderlyingList(0, false);
  UpdateColumnButtons();
  SetComboColors();
  SetComboFonts();
  m_cbGroup.SetItemAlign(0);
  m_cbList.SetItemAlign(0);
  FillListCombos();
  CRect rc;
  GetClientRect(&rc);
  if (!rc.IsRectEmpty()) RecalcLayout(rc.Width(), rc.Height(), TRUE);
  ApplyUpdateBackColor();
  CListID* list = GetModeListID(s, 1);
  // Only a pane on a trade list joins the trading model's notices; OnDestroy takes it out again.
  if (list && list->GetType() == LIST_TYPE_TRADE) {
    DealMgr()->AddNotifyWnd(this);
    SyncTradeAccountList();
  }
  CPaneWnd::SetNeedUpdate();
}

// The windows are destroyed while their C++ objects still live, and only then does clear free the
// objects.
void CQuotePaneWnd::DestroyGrids() {
  for (const auto& grid : m_grids)
    if (grid->GetSafeHwnd()) grid->DestroyWindow();
  m_grids.clear();
}

void CQuotePaneWnd::CreateGrids() {
  DestroyGrids();
  const int count = GetGridCount();
  for (int i = 0; i < count; ++i) {
    auto grid = std::make_unique<CQuoteListGridWnd>();
    // A grid that can't be created ends the loop, leaving m_grids shorter than GetGridCount.
    // GetGrid gives null for the missing places, and the next ApplyModeData sees the difference
    // and tries again.
    if (!grid->Create(this, CRect(), kFirstGridId + static_cast<UINT>(i))) break;
    grid->SetColorScheme(m_pColorScheme);
    m_grids.push_back(std::move(grid));
  }
}

// The pointers are borrowed: they hold until the next DestroyGrids.
std::vector<CQuoteListGridWnd*> CQuotePaneWnd::GetGrids() const {
  std::vector<CQuoteListGridWnd*> grids;
  for (const auto& grid : m_grids) grids.push_back(grid.get());
  return grids;
}

// Replaces the fonts by ones made from the current settings. The grids' row height comes from the
// text font, so it is set again at the end.
void CQuotePaneWnd::CreateFonts() {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s) return;
  m_pTextFont.reset(s->CreateFont(0));
  m_pDigitFont.reset(s->CreateFont(1));
  m_pCaptionFont.reset(s->CreateLargerFont(0));
  SetGridCjkHeight();
}

void CQuotePaneWnd::SetGridCjkHeight() {
  if (!m_pTextFont || !m_pTextFont->GetFont()) return;
  CSize size;
  // One full-width character stands for the tallest text a row has to hold.
  m_pTextFont->MeasureText(size, nullptr, "國");
  for (const auto& grid : m_grids) grid->SetRowHeightFixed(size.cy);
}

void CQuotePaneWnd::SetComboFonts() {
  // A font here also proves that m_pCaptionFont is set, so the GetHeight calls below need no test
  // of their own.
  CFont* font = m_pCaptionFont ? m_pCaptionFont->GetFont() : nullptr;
  if (!font) return;
  m_cbGroup.SetFont(font, FALSE);
  m_cbList.SetFont(font, FALSE);
  m_cbGroup.SetItemHeightFromFont(m_pCaptionFont->GetHeight());
  m_cbList.SetItemHeightFromFont(m_pCaptionFont->GetHeight());
}

void CQuotePaneWnd::SetComboColors() {
  if (!m_pColorScheme) return;
  for (CQOCustomizeComboBox* combo : {&m_cbGroup, &m_cbList})
    combo->SetColors(m_pColorScheme->GetColor(64), m_pColorScheme->GetColor(63),
                     m_pColorScheme->GetColor(65));
}

// Passes the list, the row count and, with bRefill, the column set-up to each grid. Without
// bRefill the header, widths and horizontal scroll stay as they are.
void CQuotePaneWnd::ApplyGridSettings(BOOL bRefill) {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s || !m_pStockList) return;
  s->SetGridAlign(1);
  for (const auto& grid : m_grids) {
    grid->SetLayoutMode(1);
    grid->SetTotalRows(m_nRowCount);
    // The grids get a bare pointer to a list the pane owns, so this has to run again after
    // BindStockList has replaced the list.
    grid->SetStockList(m_pStockList.get());
    grid->SetShowCaptionRows(m_bShowSubTitle != 0);
    if (bRefill) {
      grid->SetHeaderShown(s->GetShowHeader() != 0);
      grid->SetFixedColumns(m_nFixedColumns);
      grid->SetupColumns(s->GetColumnWidths());
      // The stored first column can be -1, which is no valid scroll position.
      grid->SetScrollColumn(std::max(s->GetFirstCol(), 0));
    }
  }
}

// Gives the grids the current rows and goes back to the first title row. The pane's own cycle
// counter is reset with it, since GetHeaderWidth uses that counter to find the title row on show.
void CQuotePaneWnd::ApplyGridRowSettings() {
  m_nTitleCycle = 0;
  for (const auto& grid : m_grids) {
    grid->SetRows(m_rows, m_nRowCount);
    grid->SetTitleRow(0);
    grid->SetFixedColumns(m_nFixedColumns);
    grid->SetSortState(m_nSortState);
  }
  ApplyGridSettings(TRUE);
  CRect rc;
  GetClientRect(&rc);
  RecalcLayout(rc.Width(), rc.Height(), TRUE);
}

// ---- Binding ----

void CQuotePaneWnd::StartCycleTimers() {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s) return;
  s->BindList();
  // The list and the title are bound here as well, so the callers that need either must come after
  // this method.
  int created = 0;
  BindStockList(&created, 1);
  BindTitle();
  if (!m_pTitle) return;
  // A period of 0 means no cycling: a timer of 0 ms would fire as often as it can and turn the
  // title rows or the pages without a pause. It also stops a timer an earlier period started.
  KillTimer(kTitleCycleTimer);
  if (m_pTitle->GetCycleTime() > 0)
    SetTimer(kTitleCycleTimer, static_cast<UINT>(m_pTitle->GetCycleTime() * 1000), nullptr);
  KillTimer(kPagingTimer);
  if (s->GetCycleTime() > 0)
    SetTimer(kPagingTimer, static_cast<UINT>(s->GetCycleTime() * 1000), nullptr);
  // Without a title this point is not reached, so no cue timer starts for a pane that has no
  // columns to draw.
  StartCueTimers();
}

// Starts a timer only for the cues that are switched on. Setting a timer whose id is already
// running restarts it and adds no second one.
void CQuotePaneWnd::StartCueTimers() {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s) return;
  if (s->GetBkCue()) SetTimer(kBkCueTimer, 3000, nullptr);
  if (s->GetSignalCue()) SetTimer(kSignalCueTimer, 3000, nullptr);
  if (m_bShowMessageField) SetTimer(kMessageTimer, static_cast<UINT>(m_nMessageTimerMs), nullptr);
}

BOOL CQuotePaneWnd::BindStockList(int* pCreated, int nFlag) {
  if (pCreated) *pCreated = 0;
  // The old list is dropped before the new one is asked for, so after a failure m_pStockList is
  // null and RebuildRows empties the pane.
  m_pStockList.reset();
  CQuoteModeData* s = GetQuoteModeData();
  IStockMgrService* service = Service();
  CListID* id = GetModeListID(s, 1);
  if (!s || !service || !id) return FALSE;
  CStockList* list = nullptr;
  if (!service->CreateStockList(id, &list, nFlag)) return FALSE;
  // The pane owns the new list from here on.
  m_pStockList.reset(list);
  if (pCreated) *pCreated = 1;
  return TRUE;
}

void CQuotePaneWnd::BindTitle() {
  m_pTitle.reset();
  CQuoteModeData* s = GetQuoteModeData();
  IStockMgrService* service = Service();
  if (!s || !service) return;
  CQuoteTitleRef* ref = nullptr;
  if (!service->NewTitleRef(s->GetTitleListID(), &ref)) ref = nullptr;
  m_pTitle.reset(ref);
  if (!m_pTitle) return;
  const size_t want =
      static_cast<size_t>(m_pTitle->GetColumnCount() + (m_bShowMessageField ? 1 : 0));
  // There must be one width for each title column, plus one for the message column. If 12 widths
  // are stored and 12 columns with messages need 13, all are set to 0, and the full layout then
  // measures them again.
  if (s->GetColumnWidths().size() != want) s->GetColumnWidths().assign(want, 0);
  // These sets depend on the title's fields, so they are collected anew with each title.
  m_spotFields.clear();
  m_readFields.clear();
  m_bSpotFields = CollectSpotFields(m_spotFields) ? 1 : 0;
  m_bReadFields = CollectReadFields(m_readFields) ? 1 : 0;
}

// Changes the running subscription in place when it can, and otherwise adds a new one. The result
// is the handle to keep in m_hKeyList, as SortRowsLocally does.
int CQuotePaneWnd::SubscribeKeys(const std::string& ids) {
  if (m_hKeyList && m_keyPool.UpdateQuoteListWithData(m_hKeyList, ids, true, false))
    return m_hKeyList;
  return m_keyPool.AddQuoteListWithData(ids, true, false, true);
}

void CQuotePaneWnd::ReleaseKeys() {
  if (m_hKeyList) m_keyPool.RemoveQuoteListWithData(m_hKeyList);
  // A zero handle makes the next SubscribeKeys add a fresh subscription and turns a second release
  // into a no-op.
  m_hKeyList = 0;
}

void CQuotePaneWnd::KeysDataNotify(int nType, const void* pRecord) {
  m_keyPool.DoMVSDataNotify(nType, pRecord);
}

void CQuotePaneWnd::UpdateKeyQuote(CStockKey* pKey) {
  if (pKey) pKey->UpdateQuote();
}

// Looks among the keys of the rows first and then among the spot keys, so a symbol held by both
// gives the row's key.
CStockKey* CQuotePaneWnd::FindPoolKey(const std::string& symbol) const {
  if (symbol.empty()) return nullptr;
  if (CStockKey* key = m_keyPool.GetPoolStockKey(symbol)) return key;
  return m_spotPool.GetPoolStockKey(symbol);
}

void CQuotePaneWnd::FormatCellText(int nListRow, int nField, CStockKey* pKey,
                                   std::string& text) const {
  text.clear();
  // A row outside the list leaves the text empty, not unchanged.
  if (!m_pStockList || nListRow < 0 || nListRow >= m_pStockList->GetCount()) return;
  if (nField == FIELD_SYMBOL_ID) {
    text = m_pStockList->GetSymbolID(nListRow);
    return;
  }
  if (nField == FIELD_SYMBOL_NAME) {
    char name[64];
    // The list's own name goes before the key's, which serves only when the list has none for this
    // row.
    if (m_pStockList->GetRowName(nListRow, name) > 0)
      text = name;
    else if (pKey)
      pKey->GetName(text);
    return;
  }
  if (pKey && nField > 0) pKey->GetFieldString(nField, text);
}

// Gives the text, colour and value of one cell. The id and name columns are settled here from the
// list; all other fields go to GetQuoteCellText with the table's text, if the table holds the row.
void CQuotePaneWnd::FormatQuoteCell(CWnd* pWnd, CDC* pDC, int nCellWidth, CStockKey* pKey,
                                    CFontRef* pFont, int nField, int nListRow, std::string& text,
                                    COLORREF* pColor, int* pValue) const {
  CQuoteCellTableText tableText;
  const CQuoteCellTableText* pTableText = nullptr;
  if (m_pFieldTable && m_pFieldTable->FindRow(nListRow)) {
    tableText.nValue = m_pFieldTable->GetFieldText(nListRow, nField, tableText.strText);
    pTableText = &tableText;
  }
  if (nField == FIELD_SYMBOL_ID || nField == FIELD_SYMBOL_NAME) {
    // The list names its rows' symbols itself (names the key may not have yet).
    FormatCellText(nListRow, nField, pKey, text);
    // "--" counts as no name, so the table's text may still replace it.
    if ((text.empty() || text == "--") && pTableText) text = tableText.strText;
    // -2147483648 marks a cell without a value.
    if (pValue) *pValue = pTableText ? tableText.nValue : -2147483648;
    if (pColor) {
      const std::string symbol =
          m_pStockList && nListRow >= 0 && nListRow < m_pStockList->GetCount()
              ? m_pStockList->GetSymbolID(nListRow)
              : std::string();
      *pColor = GetSymbolColor(symbol, m_pColorScheme);
    }
    return;
  }
  GetQuoteCellText(pWnd, pDC, nCellWidth, pKey, pTableText, pFont, m_pColorScheme, nField, nListRow,
                   m_pStockList.get(), &text, pColor, pValue, FALSE);
}

// ---- Pane operations ----

int CQuotePaneWnd::GetSymbolText(std::string* pText) {
  // Writes the symbol of the focus row and returns 1. With no rows, a focus out of range or a
  // sub-title in focus it returns 0 and leaves the caller's text untouched.
  if (!pText || !m_pStockList || m_rows.empty() || m_nFocusRow < 0 ||
      m_nFocusRow >= static_cast<int>(m_rows.size()))
    return 0;
  const CQuoteRowRef& row = m_rows[static_cast<size_t>(m_nFocusRow)];
  if (!row.IsListRow(m_pStockList->GetCount())) return 0;
  *pText = m_pStockList->GetSymbolID(row.listRow);
  return 1;
}

BOOL CQuotePaneWnd::FindTargetPane(const std::string& symbol) {
  int index = -1;
  return FindSymbolRow(symbol, &index);
}

int CQuotePaneWnd::EnableClock(int bOn) {
  if (!GetQuoteModeData()) return 0;
  for (const auto& grid : m_grids) grid->RegisterClockListener(bOn);
  return static_cast<int>(m_grids.size());
}

// The ids end with -1, which is not counted: {3, 8, -1} gives 2, and a null pointer gives 0.
int CQuotePaneWnd::CountIds(const int* pIds) {
  int n = 0;
  while (pIds && pIds[n] != -1) ++n;
  return n;
}

// Makes room in the displayed order for a symbol just added to the list, next to the focus row.
// With focus on rowId 4 and listRow 3, the new row normally becomes 5 and 4 and goes in behind.
// With bCopyOnly it takes 4 and 3 and goes in front, and the old row moves up to 5 and 4.
void CQuotePaneWnd::InsertRowRef(int bCopyOnly) {
  const int count = static_cast<int>(m_rows.size());
  if (m_nFocusRow < 0 || m_nFocusRow >= count) return;
  const bool allSubTitles = std::all_of(m_rows.begin(), m_rows.end(),
                                        [](const CQuoteRowRef& r) { return r.IsSubTitle(); });
  const bool atFocus = bCopyOnly || allSubTitles;
  // A copy, not a reference: the loop below changes the numbers in m_rows and the insert may move
  // the rows in memory.
  CQuoteRowRef row = m_rows[static_cast<size_t>(m_nFocusRow)];
  // Before a sub-title row the new symbol is the list's first one.
  const int listRow = row.IsSubTitle() ? 0 : row.listRow + (atFocus ? 0 : 1);
  const int rowId = row.rowId + (atFocus ? 0 : 1);
  for (CQuoteRowRef& r : m_rows) {
    // Ids and list rows are shifted by value, not by position, because after a sort neither
    // follows the displayed order. List rows from kSubTitleBase up mark sub-titles and must keep
    // their number.
    if (r.rowId >= rowId) ++r.rowId;
    if (r.listRow >= listRow && r.listRow < CQuoteRowRef::kSubTitleBase) ++r.listRow;
  }
  row.listRow = listRow;
  row.rowId = rowId;
  // The list holds the new symbol already: the copy takes its id, not the neighbour's.
  if (m_pStockList && row.IsListRow(m_pStockList->GetCount()))
    row.symbolText = m_pStockList->GetSymbolID(listRow);
  m_rows.insert(m_rows.begin() + (atFocus ? m_nFocusRow : m_nFocusRow + 1), std::move(row));
  m_nRowCount = static_cast<int>(m_rows.size());
  for (const auto& grid : m_grids) {
    grid->SetRows(m_rows, m_nRowCount);
    grid->SetTotalRows(m_nRowCount);
  }
}

// Takes one displayed row out and closes the gaps in the ids and list rows. nListRow is the list
// row that went away, given by the caller. Unlike InsertRowRef, it does not hand the rows to the
// grids.
void CQuotePaneWnd::RemoveRowRef(int nIndex, int nListRow) {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_rows.size())) return;
  // Read before the erase, after which nIndex names another row or none.
  const int rowId = m_rows[static_cast<size_t>(nIndex)].rowId;
  if (m_rows[static_cast<size_t>(nIndex)].IsSubTitle() && m_nSubTitleRows > 0) --m_nSubTitleRows;
  m_rows.erase(m_rows.begin() + nIndex);
  // A list row that is none (negative) must not shift every row.
  const bool shiftList = nListRow >= 0 && nListRow < CQuoteRowRef::kSubTitleBase;
  for (CQuoteRowRef& r : m_rows) {
    if (r.rowId > rowId) --r.rowId;
    if (shiftList && r.listRow >= nListRow && r.listRow < CQuoteRowRef::kSubTitleBase) --r.listRow;
  }
  m_nRowCount = static_cast<int>(m_rows.size());
}

// ---- Title columns ----

namespace {

// The name and its alternatives the header menu offers: a name field other than the id.
bool IsNameFieldId(int field) {
  return field != FIELD_SYMBOL_ID && HasFieldTrait(field, kNameField);
}

}  // namespace

// True when field 1 stands in the first column and a name field in the second; UpdateFixedColumns
// then keeps both in place.
BOOL CQuotePaneWnd::HasNameColumns() const {
  return m_pTitle && m_pTitle->GetColumnCount() > 1 && m_pTitle->GetFieldID(0, 0) == 1 &&
         IsNameFieldId(m_pTitle->GetFieldID(0, 1));
}

// The first column that can scroll: 2 behind an id and a name (or a second id column), otherwise
// 1, and 0 for a title with fewer than two columns.
int CQuotePaneWnd::FirstScrollColumn() const {
  if (!m_pTitle || m_pTitle->GetColumnCount() < 2) return 0;
  const int second = m_pTitle->GetFieldID(0, 1);
  return m_pTitle->GetFieldID(0, 0) == 1 && (second == 1 || IsNameFieldId(second)) ? 2 : 1;
}

void CQuotePaneWnd::UpdateFixedColumns() {
  CQuoteModeData* s = GetQuoteModeData();
  if (!m_pTitle) return;
  m_nFixedColumns = HasNameColumns() ? 2 : 1;
  if (!s) return;
  const int first = s->GetFirstCol();
  // A stored column among the fixed ones, or at or past the last, is replaced. With 2 fixed of 10
  // columns, 2 to 8 are kept while 1 and 9 go back to FirstScrollColumn.
  if (first == -1 || first < m_nFixedColumns || first >= m_pTitle->GetColumnCount() - 1)
    s->SetFirstCol(FirstScrollColumn());
}

// Looks through all title rows of all columns. With bResetSort a miss also clears the sort in the
// pane and the settings, so a sort can't stay on a column the title no longer has.
BOOL CQuotePaneWnd::TitleHasField(int nField, BOOL bResetSort) {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s || !m_pTitle) return FALSE;
  if (m_bShowMessageField && nField == kMessageField) return TRUE;
  const int subRows = std::max(1, m_pTitle->GetSubRowCount());
  for (int c = 0; c < m_pTitle->GetColumnCount(); ++c)
    for (int r = 0; r < subRows; ++r)
      if (m_pTitle->GetFieldID(r, c) == nField) return TRUE;
  if (bResetSort) {
    m_nSortField = -1;
    m_nSortState = 0;
    s->SetSort(-1, 0);
  }
  return FALSE;
}

// Gives the header text's width plus room in units of one full-width character. With a text of 40
// and w = 16, a wide header takes 56 and others 40 + 12 = 52; the sorted column gets 16 more for
// its mark. An index equal to the column count means the message column.
int CQuotePaneWnd::GetHeaderWidth(int nSubRow, int nColumn) {
  if (!m_pTextFont || !m_pTextFont->GetFont() || !GetSafeHwnd()) return 0;
  const int columns = m_pTitle ? m_pTitle->GetColumnCount() : 0;
  if (nColumn < 0 || nColumn > columns) return 0;
  CClientDC dc(this);
  CFont* old = dc.SelectObject(m_pTextFont->GetFont());
  const int w = dc.GetTextExtent("國").cx;
  int width = 0;
  if (nColumn < columns) {
    const int field = m_pTitle->GetFieldID(nSubRow, nColumn);
    char name[260] = "";
    m_pTitle->GetFieldName(nSubRow, nColumn, name);
    std::string text = name;
    if (field == FIELD_CHANGE_RATIO || field == FIELD_SPOT_CHANGE_RATIO) text += "%";
    const int tw = dc.GetTextExtent(text).cx;
    width = HasFieldTrait(field, kWideHeader) ? tw + w : tw + static_cast<int>(0.8 * w);
    // Compares the title row now on show, which may differ from nSubRow while the title rows
    // cycle.
    if (m_pTitle->GetFieldID(m_nTitleCycle, nColumn) == m_nSortField) width += w;
  } else {
    width = dc.GetTextExtent(win::LoadStringText(kMessageHeaderText)).cx + w / 2;
    if (m_nSortField >= kMessageField) width += w;
  }
  dc.SelectObject(old);
  return width;
}

// Finds from the first grid whether there is anything to scroll to on either side. Both buttons
// end up disabled when the settings, the title or that grid are missing, or when there are too few
// columns.
void CQuotePaneWnd::UpdateColumnButtons() {
  BOOL left = FALSE;
  BOOL right = FALSE;
  CQuoteModeData* s = GetQuoteModeData();
  CQuoteListGridWnd* grid0 = GetGrid(0);
  if (s && m_pTitle && grid0 && grid0->GetSafeHwnd()) {
    const int columns = m_pTitle->GetColumnCount();
    const int first = FirstScrollColumn();
    if (first != columns && columns > m_nFixedColumns + (m_bShowMessageField ? 0 : 1)) {
      const std::vector<UINT>& widths = s->GetColumnWidths();
      const int stored = static_cast<int>(widths.size());
      const int sc = grid0->GetScrollColumn();
      CRect client;
      grid0->GetClientRect(&client);
      RECT rc{};
      grid0->GetColumnRect(sc, rc);
      // Adds the stored widths behind the scroll column to its right edge. An edge at 200 with
      // three more columns of 80 gives 440, so a client width of 400 enables the right button.
      int edge = rc.right;
      for (int c = sc + 1; c < stored; ++c)
        edge += static_cast<int>(widths[static_cast<size_t>(c)]);
      // The message column may have no stored width yet; its header's width stands in.
      if (m_bShowMessageField && stored <= columns) edge += GetHeaderWidth(0, columns);
      right = edge > client.Width();
      int fixedEnd = 0;
      for (int c = 0; c < first && c < stored; ++c)
        fixedEnd += static_cast<int>(widths[static_cast<size_t>(c)]);
      const int width =
          sc >= 0 && sc < stored ? static_cast<int>(widths[static_cast<size_t>(sc)]) : 0;
      // There is something to the left if the scroll column is past the fixed ones, or if it lies
      // partly under them although it would fit beside them.
      left = sc != grid0->GetFixedColumnCount() ||
             (rc.left < fixedEnd && width + fixedEnd <= client.Width());
    }
  }
  if (m_btnColLeft.GetSafeHwnd()) m_btnColLeft.EnableWindow(left);
  if (m_btnColRight.GetSafeHwnd()) m_btnColRight.EnableWindow(right);
}

CQuoteListGridWnd* CQuotePaneWnd::GetGrid(int i) const {
  return i >= 0 && i < static_cast<int>(m_grids.size()) ? m_grids[static_cast<size_t>(i)].get()
                                                        : nullptr;
}

// ---- Page arithmetic ----

int CQuotePaneWnd::GetGridCount() const {
  CQuoteModeData* s = GetQuoteModeData();
  // Negative counts become 0, so two negative numbers can't multiply to a positive count.
  return s ? std::max(0, s->GetRow()) * std::max(0, s->GetColumn()) : 0;
}

int CQuotePaneWnd::RowsPerGrid(int nHeight) const {
  CQuoteModeData* s = GetQuoteModeData();
  CQuoteListGridWnd* grid = GetGrid(0);
  if (!s || !grid || s->GetRow() < 1) return 0;
  // The 2 pixels are the gap that GetGridRect leaves under each grid: 602 pixels for 2 rows of
  // grids give 299 each.
  const int height = nHeight / s->GetRow() - 2;
  return height > 0 ? std::max(0, grid->GetVisibleRowCount(height)) : 0;
}

int CQuotePaneWnd::GetPageRowCount() const {
  if (!GetQuoteModeData()) return 0;
  CRect rc;
  GetClientRect(&rc);
  // Rows of one page over all grids, measured below the caption. It is 0 while there is no grid or
  // no room.
  return RowsPerGrid(rc.Height() - GetCaptionHeight()) * GetGridCount();
}

// Sub-title rows are taken off when they are not shown. An empty list gives 0, the same as a list
// of one row.
int CQuotePaneWnd::GetLastRow() const {
  const int rows = m_nRowCount - (m_bShowSubTitle ? 0 : m_nSubTitleRows);
  return rows > 0 ? rows - 1 : 0;
}

// Keeps the last page full. With 100 rows and a page of 30, a start of 80 goes back to 99 + 1 - 30
// = 70. When the rows don't fill a page the result would be negative, so it becomes 0.
int CQuotePaneWnd::ClampScreenStart(int nStart, int nHeight) const {
  const int page = RowsPerGrid(nHeight) * GetGridCount();
  if (nStart + page > GetLastRow()) nStart = GetLastRow() + 1 - page;
  return std::max(nStart, 0);
}

// Returns -1 when the focus row is off the screen, and then no grid shows a cursor. The answer
// depends on the screen start, so it must be asked again after that changes.
int CQuotePaneWnd::GridOfFocusRow(int nHeight) const {
  CQuoteModeData* s = GetQuoteModeData();
  const int n = RowsPerGrid(nHeight);
  if (!s || n < 1) return -1;
  const int start = s->GetScreenStart();
  for (int i = 0; i < GetGridCount(); ++i)
    if (start + i * n <= m_nFocusRow && m_nFocusRow < start + (i + 1) * n) return i;
  return -1;
}

// Pages count from 0: with 30 rows a page, row 65 is on page 2. Without room for a row it returns
// -1, which also avoids a division by zero.
int CQuotePaneWnd::PageOfRow(int nRow, int nHeight) const {
  const int page = RowsPerGrid(nHeight) * GetGridCount();
  return page < 1 ? -1 : nRow / page;
}

// Rows that fill the page exactly still fit, so they bring no scroll bar.
BOOL CQuotePaneWnd::HasMoreRowsThanFit(int nHeight) const {
  const int rows = m_nRowCount - (m_bShowSubTitle ? 0 : m_nSubTitleRows);
  return RowsPerGrid(nHeight) * GetGridCount() < rows;
}

BOOL CQuotePaneWnd::ColumnsOverflow(int nWidth) const {
  CQuoteModeData* s = GetQuoteModeData();
  if (!m_pTitle || !s || s->GetColumn() < 1) return FALSE;
  CRect rc;
  GetClientRect(&rc);
  const BOOL fit = !HasMoreRowsThanFit(rc.Height() - GetCaptionHeight());
  // The room in one grid: without a vertical scroll bar its strip counts as free. For 800 pixels
  // and 2 grids side by side that is 400 + 16 - 18 = 398, with the bar 382.
  const int w = nWidth / s->GetColumn() + (fit ? kStrip : 0) - 18;
  int sum = 0;
  for (UINT width : s->GetColumnWidths()) {
    sum += static_cast<int>(width);
    if (w < sum) return TRUE;
  }
  return FALSE;
}

// Finds the first row that shows the symbol and gives its place in the displayed order, not its
// list row. Sub-titles are passed over, and a miss leaves -1 in the index.
BOOL CQuotePaneWnd::FindSymbolRow(const std::string& symbol, int* pIndex) const {
  if (pIndex) *pIndex = -1;
  if (!m_pStockList) return FALSE;
  const int count = m_pStockList->GetCount();
  for (size_t i = 0; i < m_rows.size(); ++i) {
    if (!m_rows[i].IsListRow(count)) continue;
    if (m_pStockList->GetSymbolID(m_rows[i].listRow) == symbol) {
      if (pIndex) *pIndex = static_cast<int>(i);
      return TRUE;
    }
  }
  return FALSE;
}

// ---- Grids ----

void CQuotePaneWnd::InvalidateGrids(BOOL bUpdateNow) {
  for (const auto& grid : m_grids) {
    grid->Invalidate(FALSE);
    // UpdateWindow paints at once; otherwise the grids wait for their next paint message.
    if (bUpdateNow) grid->UpdateWindow();
  }
}

void CQuotePaneWnd::ShowGrids() {
  for (const auto& grid : m_grids) grid->ShowWindow(SW_SHOW);
}

void CQuotePaneWnd::HideGrids(int n) {
  for (int i = 0; i < n && i < static_cast<int>(m_grids.size()); ++i) {
    // The empty rectangle also drops the old place, so a grid shown later has to be laid out
    // first.
    m_grids[static_cast<size_t>(i)]->MoveWindow(CRect(), FALSE);
    m_grids[static_cast<size_t>(i)]->ShowWindow(SW_HIDE);
  }
}

void CQuotePaneWnd::SetGridAlign(int nAlign) {
  for (const auto& grid : m_grids) grid->SetLayoutMode(nAlign);
}

void CQuotePaneWnd::StopGridTimers() {
  for (const auto& grid : m_grids) grid->StopGridTimer(CQuoteListGridWnd::kGridTimer);
}

// Each grid leaves 2 pixels free at its right and bottom.
CRect CQuotePaneWnd::GetGridRect(int i, const CRect& area) const {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s || s->GetRow() < 1 || s->GetColumn() < 1) return CRect();
  // Whole division: an area 603 wide with 2 columns gives cells of 301, the second grid runs from
  // 301 to 600, and the odd pixel stays free. An index that no cell holds gives an empty
  // rectangle.
  const int w = area.Width() / s->GetColumn();
  const int h = area.Height() / s->GetRow();
  for (int r = 0; r < s->GetRow(); ++r)
    for (int c = 0; c < s->GetColumn(); ++c)
      if (s->GetGridIndex(r, c) == i)
        return CRect(area.left + c * w, area.top + r * h, area.left + c * w + w - 2,
                     area.top + r * h + h - 2);
  return CRect();
}

void CQuotePaneWnd::LayoutGrids(const CRect& area) {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s) return;
  // Growing, the grids move from the right so none is drawn over a neighbour still in place.
  const bool wider = m_cxLast < area.Width();
  for (int r = 0; r < s->GetRow(); ++r)
    for (int k = 0; k < s->GetColumn(); ++k) {
      // With 3 columns and a growing window the order is 2, 1, 0. m_cxLast still holds the earlier
      // width here, because OnSize stores the new one only after the layout.
      const int c = wider ? s->GetColumn() - 1 - k : k;
      CQuoteListGridWnd* grid = GetGrid(s->GetGridIndex(r, c));
      if (grid) grid->MoveWindow(GetGridRect(s->GetGridIndex(r, c), area), TRUE);
    }
  Invalidate(FALSE);
}

// ---- Layout ----

int CQuotePaneWnd::GetCaptionHeight() const {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s || !m_pCaptionFont) return 0;
  // While the list is dropped down the stored rectangle is used, so an open list can't change the
  // caption's height.
  if (m_cbList.GetSafeHwnd() && !m_cbList.GetDroppedState()) {
    CRect rc;
    m_cbList.GetWindowRect(&rc);
    ScreenToClient(&rc);
    m_rcListCombo = rc;
  }
  // A combo's window is as high as its closed box, which is never below its item height.
  const int h = std::max(m_rcListCombo.Height(), m_cbList.GetClosedHeight());
  CListID* list = s->GetListID(0);
  // No title means no caption strip. RecalcLayout hides the selectors under the same condition,
  // and the two have to agree.
  if (!s->GetShowTitle() || (list && list->GetType() == LIST_TYPE_IDS)) return 0;
  return std::max(h, m_pCaptionFont->GetHeight() + 4);
}

// Places the selectors and the two links in the caption strip, then has the rest laid out in full.
// Without a text font it stops after the selectors, since neither the links nor the grids can be
// measured.
void CQuotePaneWnd::RecalcLayout(int cx, int cy, BOOL bResubscribe) {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s) return;
  const int caption = GetCaptionHeight();
  // Selectors.
  const bool group = m_cbGroup.GetCount() > 0 && !s->GetSelectedGroups().empty();
  const int drop = 7 * caption;
  CRect rcGroup, rcList(0, 0, kComboWidth, drop);
  if (group) {
    rcGroup = CRect(0, 0, kComboWidth, drop);
    // With the group selector shown, the list selector starts behind it, at 156 and ending at 306;
    // alone it takes the left edge.
    rcList = CRect(kComboWidth + kComboGap, 0, 2 * kComboWidth + kComboGap, drop);
  }
  CListID* list = s->GetListID(0);
  const bool showSelectors = s->GetShowTitle() && !(list && list->GetType() == LIST_TYPE_IDS);
  m_cbGroup.MoveCombo(rcGroup);
  m_cbList.MoveCombo(rcList);
  m_cbGroup.ShowWindow(showSelectors && group ? SW_SHOW : SW_HIDE);
  m_cbList.ShowWindow(showSelectors ? SW_SHOW : SW_HIDE);
  const CRect strip(0, 0, cx, caption);
  InvalidateRect(&strip, FALSE);
  if (!m_pTextFont || !m_pTextFont->GetFont()) return;
  {
    CClientDC dc(this);
    CFont* old = dc.SelectObject(m_pTextFont->GetFont());
    const int w1 = dc.GetTextExtent(win::LoadStringText(kTitleLinkText)).cx;
    // The links are set from the right edge inwards. With cx = 800 and texts of 60 and 50, this
    // one spans 734 to 794 and the group link 678 to 728.
    m_rcLink2 = CRect(cx - 6 - w1, 0, cx - 6, caption);
    const int w2 = dc.GetTextExtent(win::LoadStringText(kGroupLinkText)).cx;
    m_rcLink1 = CRect(m_rcLink2.left - 6 - w2, 0, m_rcLink2.left - 6, caption);
    dc.SelectObject(old);
    InvalidateRect(&m_rcLink1, FALSE);
    InvalidateRect(&m_rcLink2, FALSE);
  }
  RecalcLayoutKeepScroll(cx, cy, bResubscribe, TRUE);
}

void CQuotePaneWnd::RecalcLayoutKeepScroll(int cx, int cy) {
  // The light form: it neither subscribes the visible rows again nor measures columns.
  RecalcLayoutKeepScroll(cx, cy, FALSE, FALSE);
}

// Settles the screen start first, then the widths, then the controls at the edge, and the grids
// last. Each step uses what the earlier ones set, so the order can't be changed freely.
void CQuotePaneWnd::RecalcLayoutKeepScroll(int cx, int cy, BOOL bResubscribe, BOOL bFull) {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s || !m_pTextFont || !m_pTextFont->GetFont()) return;
  const int caption = GetCaptionHeight();
  const BOOL modeTwo = IsFrameDispModeTwo(this);
  const int top = caption + (modeTwo ? 1 : 0);
  const int height = cy - caption;
  CRect area(0, top, cx, top + height);
  BOOL scroll = FALSE;
  if (m_pTitle) {
    const int n = RowsPerGrid(height);
    scroll = HasMoreRowsThanFit(height);
    // When all rows fit, a start kept from a smaller window would leave the page partly empty.
    if (n > 0 && !scroll) s->SetScreenStart(0);
    s->SetScreenStart(ClampScreenStart(s->GetScreenStart(), height));
    // Asked only after the start is final, since it is measured from that start.
    m_nFocusGrid = GridOfFocusRow(height);
    if (m_pStockList && scroll) {
      SCROLLINFO info{};
      info.cbSize = sizeof info;
      info.fMask = SIF_RANGE | SIF_POS | SIF_PAGE;
      info.nMin = 0;
      // A Windows scroll bar stops at nMax - nPage + 1. With 100 rows and a page of 30 that is 70,
      // the same limit as in ClampScreenStart.
      info.nMax = GetLastRow();
      info.nPos = s->GetScreenStart();
      info.nPage = static_cast<UINT>(n * GetGridCount());
      m_scrollBar.SetScrollInfo(&info, TRUE);
    }
  }
  if (bFull) {
    if (bResubscribe) SubscribeVisibleRows(s->GetScreenStart(), FALSE);
    // Called for its side effect: it clears a sort whose column the title lacks.
    TitleHasField(s->GetSortColumn(), TRUE);
    std::vector<UINT>& widths = s->GetColumnWidths();
    if (widths.empty() || widths[0] == 0) {
      s->SetAutoColumnWidth(1);
      SetTimer(kWidthTimer, 3000, nullptr);
    }
    const int titleColumns = m_pTitle ? m_pTitle->GetColumnCount() : 0;
    // A zero in the first or the last title column counts as not measured yet. The fit must come
    // before ColumnsOverflow, which adds up these widths.
    if (widths.empty() || widths[0] == 0 ||
        (titleColumns > 0 && titleColumns <= static_cast<int>(widths.size()) &&
         widths[static_cast<size_t>(titleColumns - 1)] == 0))
      FitColumnWidths(TRUE);
  }
  const BOOL overflow = ColumnsOverflow(cx);
  if (overflow) {
    const int x = modeTwo ? cx : cx - kStrip;
    // The two column buttons share the strip, left in the upper half and right in the lower.
    const int mid = area.top + area.Height() / 2;
    m_btnColLeft.MoveWindow(CRect(x, area.top, x + kStrip, mid), TRUE);
    m_btnColRight.MoveWindow(CRect(x, mid, x + kStrip, area.bottom), TRUE);
    m_btnColLeft.ShowWindow(SW_SHOW);
    m_btnColRight.ShowWindow(SW_SHOW);
  } else {
    m_btnColLeft.ShowWindow(SW_HIDE);
    m_btnColRight.ShowWindow(SW_HIDE);
  }
  // This may take the strip off area, so it has to run before the grids are placed in it.
  PlaceScrollControls(scroll, overflow, area);
  LayoutGrids(area);
  for (int i = 0; i < static_cast<int>(m_grids.size()); ++i) UpdateGrid(i);
}

// Places the scroll bar, the partial-sort button and the cycle button, and hides those without a
// place. Where a strip is needed outside mode two, it is cut from the right of area, which the
// caller then gives to the grids.
void CQuotePaneWnd::PlaceScrollControls(BOOL bScroll, BOOL bOverflow, CRect& area) {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s) return;
  const BOOL modeTwo = IsFrameDispModeTwo(this);
  CQuoteListGridWnd* grid0 = GetGrid(0);
  const int hh = bOverflow && grid0 ? grid0->GetHeaderHeight() : 0;
  CListID* list = s->GetListID(0);
  const int type = list ? list->GetType() : -1;
  // The partial-sort button is of use only with sub-titles on show: the setting is on, the list's
  // type is 0 or 1, and there is at least one such row.
  const bool wanted = m_bShowSubTitle && (type == 0 || type == 1) && m_nSubTitleRows >= 1;
  CRect bar, partial, cycle;
  if (bScroll) {
    int x = area.right;
    if (!modeTwo) {
      area.right -= kStrip;
      x = area.right;
    }
    // The buttons sit below the bar. In an area ending at 600 with partial sort wanted, the bar
    // ends at 568, the partial-sort button at 584 and the cycle button at 600.
    bar = CRect(x, area.top + hh, x + kStrip, area.bottom - (wanted ? 2 * kStrip : kStrip));
    if (wanted) partial = CRect(x, area.bottom - 2 * kStrip, x + kStrip, area.bottom - kStrip);
    cycle = CRect(x, area.bottom - kStrip, x + kStrip, area.bottom);
    // If no height is left for the bar, the two buttons go as well.
    if (bar.IsRectEmpty()) bar = partial = cycle = CRect();
  } else if (bOverflow && !modeTwo) {
    area.right -= kStrip;
    if (wanted)
      partial = CRect(area.right, area.top + hh, area.right + kStrip, area.top + hh + kStrip);
  } else if (!bOverflow && wanted && !modeTwo) {
    partial = CRect(area.right - kStrip, area.top, area.right, area.top + kStrip);
    area.right -= kStrip;
  }
  auto place = [](CWnd& wnd, const CRect& rc) {
    // An empty rectangle means hide; the three rectangles start out empty, so a case that sets
    // none hides the control.
    if (rc.IsRectEmpty()) {
      wnd.ShowWindow(SW_HIDE);
    } else {
      wnd.MoveWindow(rc, TRUE);
      wnd.ShowWindow(SW_SHOW);
    }
  };
  place(m_scrollBar, bar);
  place(m_btnPartialSort, partial);
  place(m_btnCycle, cycle);
}

// Gives grid i its slice of the rows, its scroll column and its cursor. It reads the screen start
// and m_nFocusGrid, so both must be up to date before the call.
void CQuotePaneWnd::UpdateGrid(int i) {
  CQuoteModeData* s = GetQuoteModeData();
  CQuoteListGridWnd* grid = GetGrid(i);
  CQuoteListGridWnd* grid0 = GetGrid(0);
  if (!s || !grid || !m_pTitle) return;
  // The row count of the first grid serves for all, so the slices join without gaps or overlaps.
  // With 20 rows and a start of 40, grid 1 begins at row 60.
  const int n = grid0->GetVisibleRowCount();
  if (n <= 0) return;
  const int start = s->GetScreenStart();
  if (grid->GetFirstRow() != start + i * n) grid->SetFirstRow(start + i * n);
  const int k = FirstScrollColumn();
  if (k != m_pTitle->GetColumnCount()) {
    CRect rc;
    GetClientRect(&rc);
    bool scrolled = grid0->GetScrollColumn() == k;
    CQuoteListGridWnd::Column column;
    if (scrolled && k > 0 && grid0->GetColumn(k, &column)) {
      RECT rcK, rcPrev;
      grid0->GetColumnRect(k, rcK);
      grid0->GetColumnRect(k - 1, rcPrev);
      // The right edge less the full width is where the column really begins; left of the fixed
      // column's edge it is partly scrolled away.
      scrolled = rcK.right - column.width >= rcPrev.right;
    }
    // When all columns fit, a leftover horizontal scroll is undone, as it would hide columns that
    // have room.
    if (!ColumnsOverflow(rc.Width()) && !scrolled) {
      s->SetGridAlign(1);
      grid->SetLayoutMode(1);
      grid->SetScrollColumn(k);
      s->SetFirstCol(k);
    }
  }
  if (i == m_nFocusGrid) {
    grid->SetShowCursor(1);
    // The cursor counts from the grid's own first row: focus 65 with a start of 40 and 20 rows a
    // grid is row 5 of grid 1.
    grid->SetCursorRow(std::max(0, m_nFocusRow - i * n - start));
  } else {
    grid->SetShowCursor(0);
  }
}

// ---- Drawing ----

void CQuotePaneWnd::OnDraw(CDC* pDC) {
  CRect rc;
  GetClientRect(&rc);
  // The visible grids paint all of their rectangles themselves: only the caption, the gaps and
  // hidden grids' places take the pane's background.
  const COLORREF back = GetSchemeColor(m_pColorScheme, 20);
  // The excluded grid rectangles apply to the background fill alone; restoring the state lets the
  // caption, links and dividers draw without that clipping.
  const int saved = pDC->SaveDC();
  for (const auto& grid : m_grids) {
    if (!grid->GetSafeHwnd() || !grid->IsWindowVisible()) continue;
    CRect g;
    grid->GetWindowRect(&g);
    ScreenToClient(&g);
    pDC->ExcludeClipRect(&g);
  }
  pDC->FillSolidRect(&rc, back);
  if (saved) pDC->RestoreDC(saved);
  pDC->SetBkColor(back);
  // An empty rectangle takes the group link away for any list type but 1. RecalcLayout sets it
  // anew, so the test is made at each paint.
  if (!m_pStockList || m_pStockList->GetListID().GetType() != 1) m_rcLink1.SetRectEmpty();
  DrawCaption(pDC);
  DrawListCaptionText(pDC);
  DrawGroupLink(pDC);
  DrawTitleLink(pDC);
  DrawGridDividers(pDC);
}

void CQuotePaneWnd::DrawCaption(CDC* pDC) {
  const int caption = GetCaptionHeight();
  if (caption <= 0 || !m_pCaptionFont || !m_pCaptionFont->GetFont()) return;
  CRect text;
  GetClientRect(&text);
  text.bottom = caption;
  std::string name;
  GetListCaption(name);
  CFont* old = pDC->SelectObject(m_pCaptionFont->GetFont());
  const int mode = pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(GetSchemeColor(m_pColorScheme, 21));
  // DT_NOPREFIX shows an ampersand in a list name as it is and does not underline the next letter.
  pDC->DrawText(name, &text, DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX);
  pDC->SetBkMode(mode);
  pDC->SelectObject(old);
}

// Draws lines in the gaps between neighbouring grids, and none behind the last column or row. The
// places come from the windows themselves, so hidden grids get no line.
void CQuotePaneWnd::DrawGridDividers(CDC* pDC) {
  CQuoteModeData* s = GetQuoteModeData();
  if (!m_pColorScheme || !s) return;
  // Grids that draw their own lines need no dividers between them.
  if (GetSysParam()->GetGridLineType() != 0) return;
  CPen pen(PS_SOLID, 1, m_pColorScheme->GetColor(IsFrameDispModeTwo(this) ? 2 : 0));
  CPen* old = pDC->SelectObject(&pen);
  for (int r = 0; r < s->GetRow(); ++r)
    for (int c = 0; c < s->GetColumn(); ++c) {
      CQuoteListGridWnd* grid = GetGrid(s->GetGridIndex(r, c));
      if (!grid || !grid->GetSafeHwnd() || !grid->IsWindowVisible()) continue;
      CRect g;
      grid->GetWindowRect(&g);
      ScreenToClient(&g);
      if (c + 1 < s->GetColumn()) {
        pDC->MoveTo(g.right, g.top);
        // The right edge of a rectangle lies just outside it, so the line falls in the 2-pixel
        // gap; the extra 2 carries it on to the next grid.
        pDC->LineTo(g.right, g.bottom + 2);
      }
      if (r + 1 < s->GetRow()) {
        pDC->MoveTo(g.left, g.bottom);
        pDC->LineTo(g.right + 2, g.bottom);
      }
    }
  // The pen must be out of the device context before its destructor deletes it.
  pDC->SelectObject(old);
}

// ---- Messages ----

void CQuotePaneWnd::OnSize(UINT nType, int cx, int cy) {
  if (!GetQuoteModeData()) return;
  CPaneWnd::OnSize(nType, cx, cy);
  // A minimised or empty window keeps the last real size in m_cxLast, so the next layout still
  // compares with a useful width.
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0 || !IsInActivePage()) return;
  if (IsUpdatePending()) {
    InvalidateRect(&m_rcLink1, FALSE);
    InvalidateRect(&m_rcLink2, FALSE);
    RecalcLayout(cx, cy, TRUE);
  }
  if (m_pTitle) UpdateColumnButtons();
  // Stored last, because LayoutGrids compares the new width with the old to choose the order of
  // its moves.
  m_cxLast = cx;
  m_cyLast = cy;
}

// The column code sees a message first, then the notices handled here, then the binding code, and
// the base pane last. TRUE means handled, with the answer in pResult.
BOOL CQuotePaneWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (OnColumnMessage(message, wParam, lParam, pResult)) return TRUE;
  if (message == WM_MV_NOTIFY) {
    *pResult = OnDataNotify(static_cast<int>(wParam), reinterpret_cast<const void*>(lParam));
    return TRUE;
  }
  if (message == QOM_PROGRESS_END) {
    // wParam tells how the progress dialog ended: a cancel steps the sort state back and aborts
    // the fetch, a finish asks for the sort.
    OnBackProcAbort(wParam);
    *pResult = 0;
    return TRUE;
  }
  if (message == QOM_COLOR_CHANGED) {
    *pResult = OnColorSchemeChange();
    return TRUE;
  }
  if (OnBindingMessage(message, wParam, lParam, pResult)) return TRUE;
  return CPaneWnd::OnMessage(message, wParam, lParam, pResult);
}

// Finds where a list row is shown now, since sorting separates list rows from places, and redraws
// its cells there. It stops at the first match; a row off the screen costs only the search.
void CQuotePaneWnd::RedrawListRow(int nListRow) {
  if (!m_pTitle) return;
  const int columns = m_pTitle->GetColumnCount();
  for (const auto& grid : m_grids) {
    const int first = grid->GetFirstRow();
    const int visible = grid->GetVisibleRowCount();
    for (int r = 0; r < visible; ++r) {
      if (grid->GetListRow(first + r) != nListRow) continue;
      grid->RedrawRowCells(r, columns);
      return;
    }
  }
}

// ---- Outside services ----

CColorScheme* CQuotePaneWnd::GetFrameColorTable() {
  auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(this));
  // Without a main frame of this kind there is no colour table, so the users of m_pColorScheme
  // have to cope with null.
  return frame ? frame->GetColorTable() : nullptr;
}

BOOL CQuotePaneWnd::IsInActivePage() {
  auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(this));
  // A pane outside such a frame counts as active; otherwise OnSize would never lay it out.
  return frame ? frame->IsInActivePage(this) : TRUE;
}
