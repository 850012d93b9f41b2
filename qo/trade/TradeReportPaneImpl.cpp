// The trade report pane's working object: accounts, markets, column sets, layout index and the
// check menu.

#include "qo/trade/TradeReportPaneImpl.h"

#include <algorithm>
#include <cstring>

#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/report/CustomReportHeader.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/ViewTitleBase.h"
#include "qo/trade/TradeReportFutOptMatchAdapter.h"
#include "qo/trade/TradeReportFutOptOrderAdapter.h"
#include "qo/trade/TradeReportHKMatchAdapter.h"
#include "qo/trade/TradeReportHKOrderAdapter.h"
#include "qo/trade/TradeReportLayouts.h"
#include "qo/trade/TradeReportModeData.h"
#include "qo/trade/TradeReportPaneColumns.h"
#include "qo/trade/TradeReportPaneRules.h"
#include "qo/trade/TradeReportStockMatchAdapter.h"
#include "qo/trade/TradeReportStockOrderAdapter.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeSetting.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportDefines.h"
#include "win/Dc.h"
#include "win/Messages.h"
#include "win/Module.h"

namespace {

constexpr DWORD kGridStyle = 0x50810115;
constexpr int kTopRowHeight = 24;
// With these flags TrackPopupMenu returns the chosen command instead of sending WM_COMMAND, so
// OnCheckMenu has to run the handler itself.
constexpr UINT kMenuFlags = 386;  // return the command, right button, no notify
constexpr UINT kFitMinimum = 10;
// Texts of the pane's buttons and market tabs.
constexpr UINT kQueryText = 51048;
constexpr UINT kCheckMenuText = 51042;
constexpr UINT kActionText = 51043;
constexpr UINT kLayoutText = 51044;
// The tab texts are loaded as this id plus the market number, so 51045, 51046 and 51047 must stay
// in the order stock, futures and options, Hong Kong.
constexpr UINT kFirstTabText = 51045;
constexpr UINT kMatchLabelText = 51049;
constexpr int kHeaderLineHeight = 19;
constexpr UINT kRowCommandNotify = 1376;  // a row's action cell was clicked

// The length is bounded by the array size, so an account number that fills szAccount without a
// closing zero is still read correctly.
std::string AccountId(const NXP_ACCOUNT_RECORD& account) {
  return std::string(account.szAccount, strnlen(account.szAccount, sizeof(account.szAccount)));
}

// An empty id with type -1 stands for no account. FillAccounts tests the id for emptiness to tell
// whether there is an earlier account to restore.
NXP_ACCOUNT_RECORD EmptyAccount() {
  NXP_ACCOUNT_RECORD account;
  std::memset(&account, 0, sizeof(account));
  account.nAccType = -1;
  return account;
}

// Writes the id and the type only; the other fields of the target keep what they held. The copy
// stops one byte short of the array, so the zero fill always leaves a terminator.
void CopyAccountKey(NXP_ACCOUNT_RECORD& to, const std::string& id, int type) {
  std::memset(to.szAccount, 0, sizeof(to.szAccount));
  std::memcpy(to.szAccount, id.data(), std::min(id.size(), sizeof(to.szAccount) - 1));
  to.nAccType = type;
}

// The keys keep the order of the records, so an index found among them is also valid in m_accounts
// and in the combo box.
std::vector<TradeReportAccountKey> KeysOf(const std::vector<NXP_ACCOUNT_RECORD>& accounts) {
  std::vector<TradeReportAccountKey> keys;
  keys.reserve(accounts.size());
  for (const NXP_ACCOUNT_RECORD& a : accounts) keys.push_back({AccountId(a), a.nAccType});
  return keys;
}

}  // namespace

CTradeReportPaneImpl::CTradeReportPaneImpl(CWnd* pOwner, void* pSettingsProvider)
    : m_pOwner(pOwner), m_pSettingsProvider(pSettingsProvider), m_current(EmptyAccount()) {
  // Keyed by menu command, so RunCheckCommand simply ignores an id that is not listed, including
  // the 0 of a dismissed menu.
  m_checkHandlers = {{kCheckBuy, &CTradeReportPaneImpl::TickBuy},
                     {kCheckSell, &CTradeReportPaneImpl::TickSell},
                     {kCheckAll, &CTradeReportPaneImpl::TickAll},
                     {kCheckNone, &CTradeReportPaneImpl::TickNone}};
  // The keys are the indexes GetLayoutIndex returns. Index 0 must stay the orders-only layout,
  // because StartQuery skips the match grid for it. Each layout gets a plain pointer to this
  // object and must not use it after the object is gone.
  m_layouts[0] = std::make_shared<CTradeReportLayoutOrders>(this);
  m_layouts[1] = std::make_shared<CTradeReportLayoutStacked>(this);
  m_layouts[2] = std::make_shared<CTradeReportLayoutSideBySide>(this);
}

// This may run after OnDestroy has already released the requests. ReleaseRequests sets each slot
// to null, so a reference is not given back twice.
CTradeReportPaneImpl::~CTradeReportPaneImpl() { ReleaseRequests(); }

BOOL CTradeReportPaneImpl::IsStockAccount(const NXP_ACCOUNT_RECORD& account) {
  return TradeReportIsStockType(account.nAccType);
}
BOOL CTradeReportPaneImpl::IsFutOptAccount(const NXP_ACCOUNT_RECORD& account) {
  return TradeReportIsFutOptType(account.nAccType);
}
BOOL CTradeReportPaneImpl::IsHKAccount(const NXP_ACCOUNT_RECORD& account) {
  return TradeReportIsHKType(account.nAccType);
}

// ---- Settings and layouts ----

int CTradeReportPaneImpl::GetLayoutIndex() const {
  return m_pModeData ? TradeReportEffectiveLayout(m_pModeData->GetLayout()) : 0;
}

// An index outside 0-2 is dropped. A null layout is accepted: GetLayout then returns null for that
// index, and sizing falls back to PlaceWithoutLayout.
void CTradeReportPaneImpl::SetLayout(int nIndex, std::shared_ptr<CTradeReportLayout> pLayout) {
  if (nIndex < 0 || nIndex > 2) return;
  m_layouts[nIndex] = std::move(pLayout);
}

CTradeReportLayout* CTradeReportPaneImpl::GetLayout() const {
  auto it = m_layouts.find(GetLayoutIndex());
  return it == m_layouts.end() ? nullptr : it->second.get();
}

BOOL CTradeReportPaneImpl::GetControlState(int nId, BOOL& bVisible, BOOL& bEnabled) const {
  auto it = m_states.find(nId);
  if (it == m_states.end()) return FALSE;
  bVisible = it->second.first;
  bEnabled = it->second.second;
  return TRUE;
}

CWnd* CTradeReportPaneImpl::GetControl(int nId) {
  switch (nId) {
    case kOrderGrid:
      return &m_gridOrder;
    case kMatchGrid:
      return &m_gridMatch;
    case kAccountCombo:
      return &m_comboAccount;
    case kQueryButton:
      return &m_btnQuery;
    case kCheckMenuButton:
      return &m_btnCheckMenu;
    case kActionButton:
      return &m_btnAction;
    case kLayoutButton:
      return &m_btnLayout;
    case kTabStock:
    case kTabFutOpt:
    case kTabHK:
      // Relies on the three tab ids being consecutive in market order: 1180 - 1178 gives entry 2,
      // the Hong Kong tab.
      return &m_btnTabs[nId - kTabStock];
    case kCloseButton:
      return &m_btnClose;
    case kNewsIcon:
      return &m_iconNews;
    case kCaption:
      return &m_caption;
    case kLabelMatch:
      return &m_labelMatch;
    case kTopRow:
      return &m_placeTopRow;
    case kCaptionBand:
      return &m_placeBand;
    case kTopArea:
      return &m_placeTopArea;
    case kSecondRow:
      return &m_placeSecondRow;
    default:
      return nullptr;
  }
}

// ---- Creation and teardown ----

void CTradeReportPaneImpl::CreateControls() {
  CWnd* o = m_pOwner;
  const DWORD child = WS_CHILD | WS_VISIBLE;
  m_caption.Create(win::LoadStringText(kCaptionText).c_str(), child, CRect(2, 4, 60, 20), o,
                   kCaption);
  // The height of 200 covers the opened list as well, as is usual for a drop-down combo box; the
  // closed box is much lower. The style has no CBS_SORT, so entries stay in the order they are
  // added, which keeps them level with m_accounts.
  m_comboAccount.Create(child | WS_TABSTOP | WS_VSCROLL | CBS_DROPDOWNLIST, CRect(62, 1, 222, 200),
                        o, kAccountCombo);
  m_btnQuery.Create(win::LoadStringText(kQueryText).c_str(), child | WS_TABSTOP,
                    CRect(224, 1, 268, 22), o, kQueryButton);
  m_btnCheckMenu.Create(win::LoadStringText(kCheckMenuText).c_str(), child | WS_TABSTOP,
                        CRect(270, 1, 322, 22), o, kCheckMenuButton);
  m_btnAction.Create(win::LoadStringText(kActionText).c_str(), child | WS_TABSTOP,
                     CRect(324, 1, 368, 22), o, kActionButton);
  m_btnLayout.Create(win::LoadStringText(kLayoutText).c_str(), child | WS_TABSTOP,
                     CRect(370, 1, 414, 22), o, kLayoutButton);
  for (int m = 0; m < 3; ++m) {
    // The tabs start at 416, 466 and 516 and are 48 wide, so the last ends at 564, just before the
    // news icon at 568.
    const int x = 416 + m * 50;
    m_btnTabs[m].Create(win::LoadStringText(kFirstTabText + m).c_str(), child | WS_TABSTOP,
                        CRect(x, 3, x + 48, 19), o, kTabStock + m);
    m_btnTabs[m].SetXButtonStyle(0x1010, FALSE);
  }
  m_iconNews.Create("", child, CRect(568, 3, 584, 19), o, kNewsIcon);
  // The close button is made at run time; it carries no caption.
  m_btnClose.Create("", child | BS_OWNERDRAW, CRect(588, 4, 602, 18), o, kCloseButton);
  m_labelMatch.Create(win::LoadStringText(kMatchLabelText).c_str(), child, CRect(2, 2, 60, 18), o,
                      kLabelMatch);
  // Places of the rows and of the caption band: never shown, their rectangles are read.
  m_placeTopRow.Create("", WS_CHILD, CRect(0, 0, 600, kTopRowHeight), o, kTopRow);
  m_placeTopArea.Create("", WS_CHILD, CRect(0, 0, 600, kTopRowHeight), o, kTopArea);
  m_placeSecondRow.Create("", WS_CHILD, CRect(0, kTopRowHeight, 600, 2 * kTopRowHeight), o,
                          kSecondRow);
  m_placeBand.Create("", WS_CHILD, CRect(0, 0, 600, 20), o, kCaptionBand);
}

void CTradeReportPaneImpl::CreateGridsIfNeeded() {
  if (!m_gridOrder.GetSafeHwnd()) CreateGrid(kOrderGrid);
  if (!m_gridMatch.GetSafeHwnd()) CreateGrid(kMatchGrid);
}

void CTradeReportPaneImpl::CreateGrid(int nId) {
  CQotReportCtrl* grid = nId == kOrderGrid ? &m_gridOrder : &m_gridMatch;
  // Does nothing when the grid's window exists or there is no owner, so it can be called
  // repeatedly without making a second window or header.
  if (grid->GetSafeHwnd() || !m_pOwner) return;
  if (!grid->CreateReport(m_pOwner, nId, CRect(0, kTopRowHeight, 0, 0), 0, 0, 0, kGridStyle))
    return;
  grid->SetReportHeader(new CCustomReportHeader(grid, grid->GetColumns(), kHeaderLineHeight));
  grid->SetNotifyItemMetrics(TRUE);
}

void CTradeReportPaneImpl::ReinstallMarketGrids() {
  // Clearing the flag defeats the early return of InstallMarketGrids, so columns and adapters are
  // rebuilt even when the market is unchanged.
  m_bAdaptersMade = FALSE;
  InstallMarketGrids();
}

BOOL CTradeReportPaneImpl::IsSimulated() const { return DealMgr()->IsTradeSimType(0); }

BOOL CTradeReportPaneImpl::OnInitDialog() {
  if (!m_pOwner) return FALSE;
  CreateControls();
  DealMgr()->AddNotifyWnd(m_pOwner);
  // Must come before GetLayout below, which picks the layout object by the index stored in the
  // mode data. A dock position of -1 leaves the stored layout alone.
  if (m_pModeData && m_nDockPosition >= 0)
    m_pModeData->SetLayout(TradeReportInitialLayout(m_nDockPosition));
  if (CStockMgr2* mgr = StockMgr()) mgr->AddNotifyWnd(m_pOwner->GetSafeHwnd(), 1);
  if (CTradeReportLayout* layout = GetLayout()) {
    layout->BuildControlRows();
    layout->Init();
  } else {
    // Without the layout the grids and the first market's columns still come.
    CreateGridsIfNeeded();
    // No market has the number -1, so InstallMarketGrids cannot take its early return here.
    m_nInstalledMarket = -1;
    InstallMarketGrids();
  }
  FitGridColumns();
  m_menuCheck.CreatePopupMenu();
  for (UINT id : {kCheckBuy, kCheckSell, kCheckAll, kCheckNone})
    m_menuCheck.AppendMenu(MF_STRING, id, win::LoadStringText(id).c_str());
  RefreshTabChecks();
  m_bInitialised = TRUE;
  return TRUE;
}

void CTradeReportPaneImpl::OnDestroy() {
  if (CStockMgr2* mgr = StockMgr()) mgr->RemoveNotifyWnd(m_pOwner->GetSafeHwnd());
  FillAccounts(std::string(), FALSE);
  // FillAccounts stops the blink timer only when it gets past its own checks for the stock manager
  // and the combo box, so the timer is killed here regardless.
  m_pOwner->KillTimer(kBlinkTimer);
  m_pOwner->KillTimer(kRefreshTimer);
  m_pOwner->KillTimer(kNoticeTimer);
  // Cancelling has to come first: ReleaseRequests empties the slots, and after that there would be
  // no request left to cancel.
  CancelRequests();
  ReleaseRequests();
  m_pOrderAdapter.reset();
  m_pMatchAdapter.reset();
}

// ---- Painting and sizing ----

void CTradeReportPaneImpl::FullRedraw() {
  if (m_pOwner && m_pOwner->GetSafeHwnd())
    m_pOwner->RedrawWindow(nullptr, nullptr,
                           RDW_UPDATENOW | RDW_ALLCHILDREN | RDW_ERASE | RDW_INVALIDATE);
}

// The order grid takes everything below the top row and the match grid is hidden. With cy 300 the
// grid is 276 high; with cy 10 the height is held at 0 instead of going negative.
void CTradeReportPaneImpl::PlaceWithoutLayout(int cx, int cy) {
  if (m_gridOrder.GetSafeHwnd())
    m_gridOrder.MoveWindow(0, kTopRowHeight, cx, std::max(0, cy - kTopRowHeight));
  if (m_gridMatch.GetSafeHwnd()) m_gridMatch.ShowWindow(SW_HIDE);
}

void CTradeReportPaneImpl::OnSize(UINT nType, int cx, int cy) {
  // A minimised or empty client area is ignored, so the controls keep the places of the last real
  // size.
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  if (CTradeReportLayout* layout = GetLayout()) {
    layout->PreSize();
    layout->Place(CRect(0, 0, cx, cy));
  } else {
    PlaceWithoutLayout(cx, cy);
  }
  FullRedraw();
}

void CTradeReportPaneImpl::OnPaint(CDC* pDC) {
  if (CTradeReportLayout* layout = GetLayout()) layout->Paint(pDC);
}

void CTradeReportPaneImpl::OnMouse(UINT message, UINT nFlags, int x, int y) {
  CTradeReportLayout* layout = GetLayout();
  if (!layout) return;
  if (message == WM_LBUTTONDOWN)
    layout->MouseDown(nFlags, x, y);
  else if (message == WM_MOUSEMOVE)
    layout->MouseMove(nFlags, x, y);
}

// ---- Accounts ----

BOOL CTradeReportPaneImpl::ReadAccounts(const std::string& strServiceId,
                                        std::vector<NXP_ACCOUNT_RECORD>& accounts) {
  ITSObject* object = DealMgr()->GetTSObject(strServiceId);
  if (!object) return FALSE;
  const int count = object->GetAccCount();
  for (int i = 0; i < count; ++i) {
    NXP_ACCOUNT_RECORD record = EmptyAccount();
    // An entry the object cannot deliver is left out, so the list may be shorter than GetAccCount.
    // The function still returns TRUE, even with no accounts at all; FALSE means only that there
    // is no connection object.
    if (object->GetAccount(i, &record)) accounts.push_back(record);
  }
  // GetTSObject gave this function a reference, which ends here; the records were copied into the
  // vector and do not depend on it.
  object->Release();
  return TRUE;
}

BOOL CTradeReportPaneImpl::IsViewSync() const {
  CTradePriceSetting* setting = DealMgr()->GetTradeSetting();
  return setting && setting->GetViewSyncAccID();
}

std::string CTradeReportPaneImpl::GetLastTradeAccount(int nMarket) const {
  switch (nMarket) {
    case kTradeReportFutOpt:
      return CDealMgr::strAccLastTradeIDFutOpt;
    case kTradeReportHK:
      return CDealMgr::strAccLastTradeIDHK;
    default:
      return CDealMgr::strAccLastTradeID;
  }
}

std::string CTradeReportPaneImpl::GetMainAccount() const { return DealMgr()->GetMaintAcct(1); }

int CTradeReportPaneImpl::GetServiceConnState() const {
  CDealMgr* mgr = DealMgr();
  return mgr->TradeConnState(mgr->GetActServiceTSID());
}

void CTradeReportPaneImpl::StopBlink() {
  if (m_pOwner && m_pOwner->GetSafeHwnd()) m_pOwner->KillTimer(kBlinkTimer);
  ShowNewsIcon(FALSE);
}

// Rebuilds the combo box and m_accounts together so that one index serves both, and drops the news
// flags. It does nothing without a stock manager or a combo box window. Only the selection is
// settled here; the market, the grids and the query are left to the caller.
void CTradeReportPaneImpl::FillAccounts(const std::string& strServiceId, BOOL bConnected) {
  if (!StockMgr() || !m_comboAccount.GetSafeHwnd()) return;
  m_accounts.clear();
  m_news.clear();
  StopBlink();
  m_comboAccount.ResetContent();
  // StartQuery disables these buttons while a query runs. They are enabled here so that a query
  // begun before the service changed does not keep them locked.
  m_btnQuery.EnableWindow(TRUE);
  m_btnLayout.EnableWindow(TRUE);
  if (bConnected) {
    std::vector<NXP_ACCOUNT_RECORD> records;
    ReadAccounts(strServiceId, records);
    for (const NXP_ACCOUNT_RECORD& record : records) {
      if (!IsStockAccount(record) && !IsFutOptAccount(record) && !IsHKAccount(record)) continue;
      // AddString answers a negative value on failure. Skipping the record then keeps m_accounts
      // level with the combo box; storing it anyway would shift every later index by one.
      if (m_comboAccount.AddString(GetAccountDisplayText(&record).c_str()) < 0) continue;
      m_accounts.push_back(record);
    }
    if (m_comboAccount.GetCount() > 0) {
      // The first account is the fallback. The earlier account is tried next, and the last traded
      // one only when there was no earlier account and view sync is on. If the search fails, entry
      // 0 stays selected.
      if (m_comboAccount.GetCurSel() < 0) m_comboAccount.SetCurSel(0);
      const std::string current = AccountId(m_current);
      if (!current.empty()) {
        SelectAccount(current, m_current.nAccType);
      } else if (IsViewSync()) {
        SelectAccount(GetLastTradeAccount(m_nMarket), TradeReportLastTradeType(m_nMarket));
      }
    }
  } else {
    m_comboAccount.SetCurSel(-1);
    // Forgetting the account means the next connected fill does not look for it again; it starts
    // from the first entry or, with view sync, from the last traded account.
    m_current = EmptyAccount();
    // The rows and their marks go; the market's columns stay for the next login.
    ClearGrid(&m_gridOrder);
    ClearGrid(&m_gridMatch);
  }
}

// Moves the selection and sets the key of m_current, but neither switches the market nor starts a
// query. SetCurSel sends no CBN_SELCHANGE, so callers must do that work themselves. When the
// account is not found, selection and current account stay as they were.
BOOL CTradeReportPaneImpl::SelectAccount(const std::string& strAccount, int nAccType) {
  const int index = FindTradeReportAccount(KeysOf(m_accounts), strAccount, nAccType);
  if (index < 0) return FALSE;
  m_comboAccount.SetCurSel(index);
  CopyAccountKey(m_current, strAccount, nAccType);
  return TRUE;
}

BOOL CTradeReportPaneImpl::ChooseInitialAccount() {
  const int index = ChooseTradeReportAccount(KeysOf(m_accounts), m_nMarket, IsViewSync(),
                                             GetLastTradeAccount(m_nMarket));
  if (index < 0) return FALSE;
  return SelectAccount(AccountId(m_accounts[index]), m_accounts[index].nAccType);
}

void CTradeReportPaneImpl::SelectMainAccount() {
  // With view sync on, the account last traded decides the selection, so the main account must not
  // override it.
  if (IsViewSync()) return;
  const int index = FindTradeReportMainAccount(KeysOf(m_accounts), GetMainAccount());
  if (index >= 0) SelectAccount(AccountId(m_accounts[index]), m_accounts[index].nAccType);
}

void CTradeReportPaneImpl::RemoveFromNews(const NXP_ACCOUNT_RECORD& account) {
  ClearAccountNews(AccountId(account), account.nAccType);
}

void CTradeReportPaneImpl::OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) {
  FillAccounts(strServiceId, bConnected);
  // The account the pane works on is the one selected after the fill (the first at the start,
  // and the first again when the account it had is gone).
  const int sel = m_comboAccount.GetSafeHwnd() ? m_comboAccount.GetCurSel() : -1;
  // SelectAccount copies only the id and type into m_current; this assignment brings in the whole
  // record of the selected entry.
  if (sel >= 0 && sel < static_cast<int>(m_accounts.size())) m_current = m_accounts[sel];
  if (m_comboAccount.GetSafeHwnd()) {
    CDC* pDC = m_comboAccount.GetDC();
    int widest = 0;
    for (const NXP_ACCOUNT_RECORD& a : m_accounts)
      widest = std::max<int>(widest, pDC ? pDC->GetTextExtent(GetAccountDisplayText(&a)).cx : 0);
    if (pDC) m_comboAccount.ReleaseDC(pDC);
    // The opened list is made as wide as its longest text plus 8 pixels, for example 158 for a
    // text of 150. With no accounts the width is left unchanged.
    if (widest > 0) m_comboAccount.SetDroppedWidth(widest + 8);
  }
  UpdateMarketTabs();
  UpdateNewsIcon();
  // Has to precede the StartQuery below, which runs through the adapters installed here for the
  // selected account's market.
  SyncMarketToAccount();
  RefreshTabChecks();
  if (m_pOwner && m_pOwner->GetSafeHwnd()) {
    CRect rc;
    m_pOwner->GetClientRect(&rc);
    if (CTradeReportLayout* layout = GetLayout())
      layout->Place(rc);
    else
      PlaceWithoutLayout(rc.Width(), rc.Height());
  }
  FullRedraw();
  if (!m_news.empty() && m_pOwner) m_pOwner->SetTimer(kBlinkTimer, kBlinkPeriod, nullptr);
  StartQuery(1);
}

// ---- Markets ----

void CTradeReportPaneImpl::SyncMarketToAccount() {
  if (m_comboAccount.GetSafeHwnd()) {
    const int sel = m_comboAccount.GetCurSel();
    // Without a valid selection the market stays as it is, yet the grids are still installed for
    // it below.
    if (sel >= 0 && sel < static_cast<int>(m_accounts.size()))
      m_nMarket = TradeReportMarketOfType(m_accounts[sel].nAccType);
  }
  InstallMarketGrids();
}

void CTradeReportPaneImpl::InstallMarketGrids() {
  // Both tests are needed: m_nMarket and m_nInstalledMarket start out equal at 0, and only
  // m_bAdaptersMade lets the first installation through. The grid windows should exist by then,
  // since a grid without a window gets no columns and a later call for the same market returns
  // here. ReinstallMarketGrids gets past this check.
  if (m_nMarket == m_nInstalledMarket && m_bAdaptersMade) return;
  int count = 0;
  const ReportColumnDef* orders = GetTradeReportColumns(m_nMarket, FALSE, &count);
  if (orders && m_gridOrder.GetSafeHwnd()) BuildReportColumns(&m_gridOrder, orders, count);
  const ReportColumnDef* matches = GetTradeReportColumns(m_nMarket, TRUE, &count);
  if (matches && m_gridMatch.GetSafeHwnd()) BuildReportColumns(&m_gridMatch, matches, count);
  m_pOrderAdapter = NewGridAdapter(m_nMarket, FALSE, &m_gridOrder);
  m_pMatchAdapter = NewGridAdapter(m_nMarket, TRUE, &m_gridMatch);
  m_bAdaptersMade = TRUE;
  m_nInstalledMarket = m_nMarket;
}

std::shared_ptr<CTradeReportGridAdapter> CTradeReportPaneImpl::NewGridAdapter(
    int nMarket, BOOL bMatch, CQotReportCtrl* pGrid) {
  switch (nMarket) {
    case kTradeReportStock:
      if (bMatch) return std::make_shared<CStockMatchGridAdapter>(pGrid, this);
      return std::make_shared<CStockOrderGridAdapter>(pGrid, this);
    case kTradeReportFutOpt:
      if (bMatch) return std::make_shared<CFutOptMatchGridAdapter>(pGrid, this);
      return std::make_shared<CFutOptOrderGridAdapter>(pGrid, this);
    case kTradeReportHK:
      if (bMatch) return std::make_shared<CHKMatchGridAdapter>(pGrid, this);
      return std::make_shared<CHKOrderGridAdapter>(pGrid, this);
    default:
      return nullptr;
  }
}

void CTradeReportPaneImpl::UpdateMarketTabs() {
  std::vector<int> types;
  for (const NXP_ACCOUNT_RECORD& a : m_accounts) types.push_back(a.nAccType);
  TradeReportTabState tabs[3];
  ComputeTradeReportTabs(types, tabs);
  for (int m = 0; m < 3; ++m) {
    // The state is stored even when the tab has no window, so the layouts can read it through
    // GetControlStates.
    SetControlState(kTabStock + m, tabs[m].bVisible, tabs[m].bEnabled);
    if (!m_btnTabs[m].GetSafeHwnd()) continue;
    m_btnTabs[m].EnableWindow(tabs[m].bEnabled);
    m_btnTabs[m].ShowWindow(tabs[m].bVisible ? SW_SHOW : SW_HIDE);
    m_btnTabs[m].Invalidate();
    m_btnTabs[m].UpdateWindow();
  }
}

void CTradeReportPaneImpl::RefreshTabChecks() {
  for (int m = 0; m < 3; ++m)
    if (m_btnTabs[m].GetSafeHwnd()) m_btnTabs[m].SetCheck(m == m_nMarket ? 1 : 0);
}

void CTradeReportPaneImpl::UpdateNewsIcon() {
  const BOOL shown = TradeReportNewsIconShown(static_cast<int>(m_accounts.size()));
  SetControlState(kNewsIcon, shown, shown);
  if (!m_iconNews.GetSafeHwnd()) return;
  m_iconNews.ShowWindow(shown ? SW_SHOW : SW_HIDE);
  m_iconNews.EnableWindow(shown);
}

// Call this only once m_current and the market's adapters are set, since the query uses them. The
// last times are zeroed first so that the new account's rows are not measured against times left
// by the former one.
void CTradeReportPaneImpl::AfterAccountSelected() {
  ResetLastTimes();
  StartQuery(1);
  RemoveFromNews(m_current);
}

void CTradeReportPaneImpl::OnAccountChanged() {
  const int sel = m_comboAccount.GetCurSel();
  if (sel >= 0 && sel < static_cast<int>(m_accounts.size())) {
    const NXP_ACCOUNT_RECORD& chosen = m_accounts[sel];
    // Id and type are compared together, because an account here is identified by the pair.
    // Choosing the current account again starts no new query.
    if (AccountId(chosen) != AccountId(m_current) || chosen.nAccType != m_current.nAccType) {
      // A request still running belongs to the account being left, so it is cancelled before
      // m_current and the adapters change.
      CancelRequests();
      m_current = chosen;
      SyncMarketToAccount();
      AfterAccountSelected();
    }
  }
  RefreshTabChecks();
}

void CTradeReportPaneImpl::OnMarketTab(int nMarket) {
  m_nMarket = nMarket;
  // A click on the market already shown changes no account and starts no query; only the tab
  // checks are set again. For another market the adapters are installed before the query that
  // needs them.
  if (m_nMarket != m_nInstalledMarket) {
    CancelRequests();
    InstallMarketGrids();
    ChooseInitialAccount();
    AfterAccountSelected();
  }
  RefreshTabChecks();
}

// Answers 0 when the message is not taken: another code, view sync off, or no account in the
// record. From there on it answers 1, even when the account is already current or is not in the
// list.
LRESULT CTradeReportPaneImpl::OnViewSync(WPARAM wParam, LPARAM lParam) {
  if (wParam != kViewSyncAccount || !IsViewSync()) return 0;
  const auto* rec = reinterpret_cast<const ViewSyncRecord*>(lParam);
  if (!rec || !rec->pszAccount || !*rec->pszAccount) return 0;
  const std::string id(rec->pszAccount, strnlen(rec->pszAccount, 32));
  if (id == AccountId(m_current) && rec->nAccType == m_current.nAccType) return 1;
  const int market = TradeReportMarketOfSyncType(rec->nAccType);
  // For another market the record's account is not selected directly. OnMarketTab installs the
  // grids, and ChooseInitialAccount picks the account with the help of the last traded one.
  if (market >= 0 && market != m_nMarket) {
    OnMarketTab(market);
  } else if (SelectAccount(id, rec->nAccType)) {
    // SelectAccount has already written this id and type to m_current. If the selected entry
    // carries the same pair, OnAccountChanged sees no difference, and the market check and the
    // query follow from the steps below.
    OnAccountChanged();
    // An account of a kind the shown market does not take (a type 4 stock account while the
    // futures grids are shown) brings its own market, or its rows would never come.
    if (!TradeReportMarketAccepts(m_nMarket, rec->nAccType)) {
      CancelRequests();
      SyncMarketToAccount();
    }
    AfterAccountSelected();
  }
  RefreshTabChecks();
  return 1;
}

// ---- Layout ----

void CTradeReportPaneImpl::FitGridColumns() {
  if (m_gridOrder.GetSafeHwnd()) m_gridOrder.FitColumns(TRUE, -1, kFitMinimum);
  if (m_gridMatch.GetSafeHwnd()) m_gridMatch.FitColumns(TRUE, -1, kFitMinimum);
}

void CTradeReportPaneImpl::Relayout() {
  CTradeReportLayout* layout = GetLayout();
  if (layout) layout->Apply();
  // Tabs and icon write their states between Apply and Place, so the states are current when the
  // controls are placed.
  UpdateMarketTabs();
  UpdateNewsIcon();
  if (m_pOwner && m_pOwner->GetSafeHwnd()) {
    CRect rc;
    m_pOwner->GetClientRect(&rc);
    if (layout) {
      layout->PreSize();
      layout->Place(rc);
    } else {
      PlaceWithoutLayout(rc.Width(), rc.Height());
    }
  }
  FitGridColumns();
  FullRedraw();
}

void CTradeReportPaneImpl::OnLayoutButton() {
  if (m_pModeData) m_pModeData->SetLayout(TradeReportToggleLayout(GetLayoutIndex()));
  CancelRequests();
  Relayout();
  RefreshTabChecks();
  // Posted, not sent, so the requery starts after this handler has returned and the new layout is
  // in place. The layouts other than index 0 also need the match grid filled.
  if (m_pOwner && m_pOwner->GetSafeHwnd()) m_pOwner->PostMessage(QOT_REQUERY, 0, 0);
}

void CTradeReportPaneImpl::OnDockingChanged(int nPosition) {
  m_nDockPosition = nPosition;
  if (m_pModeData) m_pModeData->SetLayout(TradeReportLayoutForDock(GetLayoutIndex(), nPosition));
  CancelRequests();
  Relayout();
  RefreshTabChecks();
}

// ---- The check menu ----

UINT CTradeReportPaneImpl::OnCheckMenu() {
  if (!m_btnCheckMenu.GetSafeHwnd() || !m_menuCheck.GetSafeHmenu()) return 0;
  CRect rc;
  // GetWindowRect gives screen coordinates, which TrackPopupMenu expects, so the menu opens at the
  // button's lower left corner.
  m_btnCheckMenu.GetWindowRect(&rc);
  const UINT command =
      static_cast<UINT>(m_menuCheck.TrackPopupMenu(kMenuFlags, rc.left, rc.bottom, m_pOwner));
  RunCheckCommand(command);
  return command;
}

void CTradeReportPaneImpl::RunCheckCommand(UINT nCommand) {
  auto it = m_checkHandlers.find(nCommand);
  if (it != m_checkHandlers.end()) (this->*(it->second))();
}

void CTradeReportPaneImpl::SetCheckBySide(BOOL bBuy) {
  if (!m_pOrderAdapter || !m_gridOrder.GetSafeHwnd()) return;
  if (m_gridOrder.IsVirtualMode()) {
    // The second argument decides how the first is read: with 0, as here, it is a side (1 buy, 0
    // sell); with 1, as in SetCheckAllRows, it is the state for all rows.
    m_pOrderAdapter->SetChecks(bBuy ? 1 : 0, 0);
  } else {
    const int column = m_pOrderAdapter->GetCheckColumn();
    CXTPReportRecords* records = m_gridOrder.GetRecords();
    for (int i = 0; i < records->GetCount(); ++i) {
      auto* record = dynamic_cast<CStockTradeRec*>(records->GetAt(i));
      const COrder* order = record ? record->GetOrder() : nullptr;
      // Rows of another record class, or without an order, keep their tick as it is.
      if (!order) continue;
      // A combination order is ticked by its second leg's side.
      const int side = order->m_nTradeType == 8 || order->m_nTradeType == 10 ? order->m_nLeg2Side
                                                                             : order->m_nSide;
      // Sets the tick both ways, so choosing buy also unticks the sell rows. A type 8 order with
      // m_nSide 'B' and m_nLeg2Side 'S' is ticked by the sell command and unticked by the buy
      // command.
      m_gridOrder.SetRecordCheck(record, column, side == (bBuy ? 'B' : 'S'));
    }
  }
  m_gridOrder.Populate();
}

void CTradeReportPaneImpl::SetCheckAllRows(BYTE bState) {
  // Remembered before the checks below, because OnOrderHeaderClick derives its next state from it.
  // It starts at 0, so the first header click ticks all rows and the second unticks them.
  m_bCheckAll = bState;
  if (!m_pOrderAdapter) return;
  if (!m_gridOrder.GetSafeHwnd()) return;
  if (m_gridOrder.IsVirtualMode())
    m_pOrderAdapter->SetChecks(bState, 1);
  else
    m_gridOrder.SetCheckAll(bState, m_pOrderAdapter->GetCheckColumn());
}

void CTradeReportPaneImpl::OnOrderHeaderClick(int nColumn) {
  if (!m_pOrderAdapter || nColumn != m_pOrderAdapter->GetCheckColumn()) return;
  SetCheckAllRows(m_bCheckAll ? 0 : 1);
}

// ---- Queries ----

void CTradeReportPaneImpl::OnQueryButton() {
  // The command is refused while the button is disabled, which StartQuery arranges, so a second
  // query cannot be started from here over a running one.
  if (!m_btnQuery.GetSafeHwnd() || !m_btnQuery.IsWindowEnabled()) return;
  const int sel = m_comboAccount.GetCurSel();
  if (sel < 0 || sel >= static_cast<int>(m_accounts.size())) {
    const UINT text = TradeReportQueryRefusal(GetServiceConnState(), m_comboAccount.GetCount());
    ShowMessageBoxId(m_pOwner, text, 0);
    m_comboAccount.SetFocus();
    return;
  }
  ResetLastTimes();
  // The button passes 0, while a change of account or service passes 1. StartQuery hands the flag
  // unchanged to the adapters and keeps it for GetLastQueryFlag.
  StartQuery(0);
}

// Only cancels; the slots keep their references, which ReleaseRequests gives back.
void CTradeReportPaneImpl::CancelRequests() {
  for (ITSRequest* request : m_requests)
    if (request && request->IsBusy()) request->Cancel();
}

void CTradeReportPaneImpl::ReleaseRequests() {
  for (ITSRequest*& request : m_requests) {
    if (request) request->Release();
    request = nullptr;
  }
}

// Returns TRUE only when every query the layout calls for has started. In that case the query and
// layout buttons are still disabled on return; otherwise they are enabled again at once. A missing
// adapter counts as a query that did not start.
BOOL CTradeReportPaneImpl::StartQuery(BYTE bFlag) {
  m_bLastQueryFlag = bFlag;
  EnableQueryButtons(FALSE);
  BOOL started = m_pOrderAdapter ? m_pOrderAdapter->StartQuery(bFlag) : FALSE;
  // Orders only: the match grid is not queried. Otherwise the match adapter is asked even when
  // the order query did not start: it empties its stock and Hong Kong grids at once.
  if (GetLayoutIndex() != 0) {
    const BOOL matches = m_pMatchAdapter && m_pMatchAdapter->StartQuery(bFlag);
    started = started && matches;
  }
  if (!started) EnableQueryButtons(TRUE);
  return started;
}

void CTradeReportPaneImpl::ResetLastTimes() {
  m_nLastOrderTime = 0;
  m_nLastMatchTime = 0;
}

// ---- Commands and notices ----

BOOL CTradeReportPaneImpl::OnCommand(UINT nID, UINT nCode) {
  switch (nID) {
    case kQueryButton:
      OnQueryButton();
      return TRUE;
    case kCheckMenuButton:
      OnCheckMenu();
      return TRUE;
    case kLayoutButton:
      OnLayoutButton();
      return TRUE;
    case kTabStock:
    case kTabFutOpt:
    case kTabHK:
      // The market is the distance from the first tab's id: 1179 - 1178 gives 1, futures and
      // options.
      OnMarketTab(static_cast<int>(nID) - kTabStock);
      RefreshTabChecks();
      return TRUE;
    case kCloseButton:
      if (CWnd* frame = GetOwnerMainFrame(m_pOwner))
        frame->SendMessage(kTradePageMessage, kHideReportPane, kReportPaneId);
      return TRUE;
    case kAccountCombo:
      // The combo box's other notifications are consumed without any action.
      if (nCode == CBN_SELCHANGE) OnAccountChanged();
      return TRUE;
    case 6496:
      CancelRequests();
      Relayout();
      RefreshTabChecks();
      return TRUE;
    case kActionButton:
      RunCheckedAction();
      return TRUE;
    case kNewsIcon:
      JumpToFlaggedAccount();
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL CTradeReportPaneImpl::OnNotify(int nCtrlId, NMHDR* pHdr, LRESULT* pResult) {
  if (!pHdr) return FALSE;
  auto* item = reinterpret_cast<XTP_NM_REPORTRECORDITEM*>(pHdr);
  CTradeReportGridAdapter* adapter =
      nCtrlId == kOrderGrid ? m_pOrderAdapter.get()
                            : (nCtrlId == kMatchGrid ? m_pMatchAdapter.get() : nullptr);
  if (nCtrlId != kOrderGrid && nCtrlId != kMatchGrid) return FALSE;
  if (pHdr->code == NM_CLICK) {
    // A click with a row is a row click and is not handled here. No row but a column means the
    // header was clicked: in the order grid that may toggle all ticks, in the match grid the
    // adapter decides.
    if (item->pRow || !item->pColumn) return FALSE;
    if (nCtrlId == kOrderGrid)
      OnOrderHeaderClick(item->pColumn->GetItemIndex());
    else if (adapter)
      adapter->OnHeaderClick(item->pColumn->GetItemIndex(), 0);
    return TRUE;
  }
  // This and the row command are handled by the pane itself, so they stand before the adapter
  // check and work without an adapter.
  if (pHdr->code == XTP_NM_REPORT_GETITEMMETRICS) return OnItemMetrics(nCtrlId, pHdr, pResult);
  if (nCtrlId == kOrderGrid && pHdr->code == kRowCommandNotify) return OnRowCommand(pHdr, pResult);
  if (!adapter) return FALSE;
  if (pHdr->code == XTP_NM_REPORT_SORTORDERCHANGED) {
    adapter->Resort(pHdr, 0);
  } else if (nCtrlId == kOrderGrid && pHdr->code == XTP_NM_REPORT_HYPERLINK) {
    adapter->OnRowDoubleClick(pHdr, 0);
  } else if (nCtrlId == kOrderGrid && pHdr->code == 1379) {
    adapter->PrepareItem(pHdr, 0);
  } else {
    return FALSE;
  }
  if (pResult) *pResult = 0;
  return TRUE;
}

LRESULT CTradeReportPaneImpl::OnSortColumnMessage(WPARAM wParam, LPARAM lParam) {
  if (m_pMatchAdapter) m_pMatchAdapter->OnSortColumn(wParam, lParam);
  if (m_pOrderAdapter) m_pOrderAdapter->OnSortColumn(wParam, lParam);
  return 0;
}
