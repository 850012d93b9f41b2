/*
 * Shows a strip of symbol tabs above a host that displays one of three bars, and keeps the two in
 * step. Choosing a tab selects the bar for its kind and loads the tab's values into it. A bar's
 * notice goes up from the inner host to the tab host, which updates the tab or the bar and tells
 * the window host. The tab host owns the tab data, and the tab items hold bare pointers to it.
 * Account requests run a modal dialog, tracked so that a later request or a log-out can close it.
 */
#include "qo/quicktrade/QuickBarWnd2.h"

#include "QOLog/QOLog.h"
#include "qo/base/AppLog.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/quicktrade/QuickAccountDlg.h"
#include "qo/quicktrade/QuickTradeHost2.h"
#include "qoCommon/QoModal.h"
#include "qoTrade/QotButtonTheme.h"
#include "qoTrade/QuickBar.h"
#include "win/Dc.h"
#include "win/Module.h"

namespace {
constexpr UINT kQb2StockBarID = 1012;
constexpr UINT kQb2FutBarID = 1013;
constexpr UINT kQb2OptBarID = 1014;
// The tabs a host starts with.
constexpr const char* kQb2FirstTabs[] = {"2330.TW", "1234.TW"};

// CPaintDC begins and ends the paint, which also validates the window, so this belongs in WM_PAINT
// handling only.
void FillClient(CWnd* wnd, COLORREF color) {
  CPaintDC dc(wnd);
  CRect rc;
  wnd->GetClientRect(&rc);
  dc.FillSolidRect(&rc, color);
}

// The symbol's name as the market-data hub looks it up; the id when it cannot.
std::string TabCaptionOf(const std::string& id) {
  IStockMgrService* service = g_pStockMgr ? g_pStockMgr->GetService() : nullptr;
  std::string name;
  if (!service || !service->LookUpSymbolGetString(2, id, std::string(), name) || name.empty())
    return id;
  return name;
}
}  // namespace

// ---- The inner host ----

CQuickBarWnd2::CQuickBarWnd2() = default;

CQuickBarWnd2::~CQuickBarWnd2() {
  if (GetSafeHwnd()) DestroyWindow();
  m_slots.Free();
}

int CQuickBarWnd2::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  m_slots.Fill({{kQb2StockBarID, RUNTIME_CLASS(CQTBarStock2)},
                {kQb2FutBarID, RUNTIME_CLASS(CQTBarFuture2)},
                {kQb2OptBarID, RUNTIME_CLASS(CQTBarOption2)},
                {0, nullptr}});
  SelectBar(kFirstCommand);
  return 0;
}

void CQuickBarWnd2::OnDestroy() {
  m_slots.Free();
  CWnd::OnDestroy();
}

void CQuickBarWnd2::SelectBar(UINT nID) {
  // The bars of this generation get no quantities from their host.
  if (m_slots.Select(nID, this)) Invalidate();
}

CQuickBarBase2* CQuickBarWnd2::GetCurrentBar() const {
  return dynamic_cast<CQuickBarBase2*>(m_slots.Current());
}

std::vector<CQuickBarBase2*> CQuickBarWnd2::GetBars() const {
  std::vector<CQuickBarBase2*> out;
  for (CQuickBarBase3* bar : m_slots.Bars())
    if (auto* two = dynamic_cast<CQuickBarBase2*>(bar)) out.push_back(two);
  return out;
}

BOOL CQuickBarWnd2::OnCmdMsg(UINT id, int code, void* extra, void* handlerInfo) {
  if (m_slots.OnCmdMsg(id, code, extra, this)) return TRUE;
  return CWnd::OnCmdMsg(id, code, extra, handlerInfo);
}

void CQuickBarWnd2::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (cx > 0 && cy > 0) m_slots.SizeBars(cx, cy);
}

void CQuickBarWnd2::OnPaint() { FillClient(this, kBackColor); }

LRESULT CQuickBarWnd2::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == QB3_NOTIFY) {
    CWnd* parent = GetParent();
    // SendMessage waits for the tab host, so a TabData pointer in lParam stays valid for the whole
    // call. The answer is dropped: the bar gets 1 whatever the tab host returns.
    if (parent && parent->GetSafeHwnd()) parent->SendMessage(QB3_NOTIFY, wParam, lParam);
    return 1;
  }
  return CWnd::WindowProc(message, wParam, lParam);
}

// ---- The tab host ----

CQuickBarTabWnd2::CQuickBarTabWnd2() = default;

CQuickBarTabWnd2::~CQuickBarTabWnd2() {
  // Done here so that OnDestroy still runs as this class's override, with the tabs and their data
  // alive.
  if (GetSafeHwnd()) DestroyWindow();
}

int CQuickBarTabWnd2::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  m_tabs.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(), this, kTabId);
  CXTPTabPaintManager* paint = m_tabs.GetPaintManager();
  paint->SetAppearance(3);
  paint->SetLayout(xtpTabLayoutAutoSize);
  paint->SetColor(32);
  CXTPTabPaintManager::CColorSet* colors = paint->GetColorSet();
  colors->clrButtonNormal = CQotButtonTheme::clrBack2;
  colors->clrButtonPushed = CQotButtonTheme::clrBackPushed2;
  colors->clrButtonHighlighted = CQotButtonTheme::clrBackHilite2;
  colors->clrButtonSelected = CQotButtonTheme::clrChecked2;
  m_tabs.SetPosition(xtpTabPositionTop);
  m_pInner = std::make_unique<CQuickBarWnd2>();
  if (!m_pInner->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(), this, kInnerId)) {
    m_pInner.reset();
    return -1;
  }
  for (const char* id : kQb2FirstTabs) {
    auto tab = std::make_unique<TabData>();
    // Both tabs start as kind 0, which OnTabChanged maps to the stock bar.
    tab->nKind = 0;
    tab->strSymbol = id;
    m_tabData.push_back(std::move(tab));
  }
  FillTabs();
  return 0;
}

void CQuickBarTabWnd2::FillTabs() {
  m_tabs.DeleteAllItems();
  for (const auto& tab : m_tabData) {
    CXTPTabManagerItem* item =
        m_tabs.InsertItem(m_tabs.GetItemCount(), TabCaptionOf(tab->strSymbol).c_str());
    // The item keeps the address of the TabData itself, not of the vector's entry, so m_tabData
    // may grow without breaking it; removing an entry would leave its item with a dangling
    // pointer.
    if (item) item->SetData(reinterpret_cast<DWORD_PTR>(tab.get()));
  }
  if (m_tabs.GetItemCount() > 0 && !m_tabs.GetSelectedItem()) m_tabs.SetCurSel(0);
}

void CQuickBarTabWnd2::OnDestroy() {
  if (m_pInner && m_pInner->GetSafeHwnd()) m_pInner->DestroyWindow();
  m_pInner.reset();
  // The items go before m_tabData, as they point at its records.
  if (m_tabs.GetSafeHwnd()) m_tabs.DeleteAllItems();
  m_tabData.clear();
  CloseTracked();
  CWnd::OnDestroy();
}

void CQuickBarTabWnd2::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (cx <= 0 || cy <= 0) return;
  if (m_tabs.GetSafeHwnd() && m_tabs.IsWindowEnabled()) m_tabs.MoveWindow(0, 0, cx, kTabHeight);
  // With kTabHeight 20, a client area of 300 by 200 gives a strip of 300 by 20 and an inner host
  // of 300 by 180 at y 20.
  if (m_pInner && m_pInner->GetSafeHwnd()) m_pInner->MoveWindow(0, kTabHeight, cx, cy - kTabHeight);
}

void CQuickBarTabWnd2::OnPaint() { FillClient(this, kBackColor); }

TabData* CQuickBarTabWnd2::CurrentTab() const {
  CXTPTabManagerItem* item = m_tabs.GetSafeHwnd() ? m_tabs.GetSelectedItem() : nullptr;
  return item ? reinterpret_cast<TabData*>(item->GetData()) : nullptr;
}

BOOL CQuickBarTabWnd2::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* header = reinterpret_cast<const NMHDR*>(lParam);
  if (header && header->idFrom == kTabId && header->code == TCN_SELCHANGE) {
    OnTabChanged();
    if (pResult) *pResult = 0;
    return TRUE;
  }
  return CWnd::OnNotify(wParam, lParam, pResult);
}

void CQuickBarTabWnd2::OnTabChanged() {
  TabData* tab = CurrentTab();
  if (!tab || !m_pInner) return;
  // Kinds 0 to 2 map to commands 1020 to 1022, so kind 2 selects the options bar; other kinds
  // leave the bar shown as it is.
  if (tab->nKind < 0 || tab->nKind > 2) return;
  m_pInner->SelectBar(CQuickBarWnd2::kFirstCommand + static_cast<UINT>(tab->nKind));
  if (CQuickBarBase2* bar = m_pInner->GetCurrentBar()) bar->SetTabData(tab);
}

void CQuickBarTabWnd2::TakeTab(TabData& tab) {
  if (m_pHost) m_pHost->ChangeSymbol(tab.strSymbol, tab.nKind);
  CXTPTabManagerItem* item = m_tabs.GetSafeHwnd() ? m_tabs.GetSelectedItem() : nullptr;
  if (item)
    item->SetCaption(tab.strName.empty() ? win::LoadStringText(kNoNameText).c_str()
                                         : tab.strName.c_str());
}

LRESULT CQuickBarTabWnd2::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == QB3_NOTIFY) return OnBarNotify(wParam, lParam);
  return CWnd::WindowProc(message, wParam, lParam);
}

LRESULT CQuickBarTabWnd2::OnBarNotify(WPARAM wParam, LPARAM lParam) {
  CQuickBarBase2* bar = m_pInner ? m_pInner->GetCurrentBar() : nullptr;
  TabData* tab = CurrentTab();
  switch (wParam) {
    case QB3_NOTIFY_SYMBOL:
      if (bar && tab) {
        // Here the bar is the source: its values go into the tab before the window follows.
        bar->GetTabData(tab);
        TakeTab(*tab);
      }
      break;
    case QB3_NOTIFY_ACCOUNT:
      if (m_pHost) m_pHost->Requery();
      break;
    case kWriteTab:
      if (!tab) break;
      // The other way round: the tab's stored values go into the bar.
      if (bar) bar->SetTabData(tab);
      TakeTab(*tab);
      break;
    case kUpdateTab: {
      const auto* given = reinterpret_cast<const TabData*>(lParam);
      if (!given || !tab) break;
      // A differing i5 is taken whatever the kind, and only that causes a requery. The rest is
      // copied only when the kinds match and the tab has a symbol: a kind 1 record on a kind 0 tab
      // changes i5 at most, while on a kind 1 tab it also sets i3, i4 and i1.
      if (given->i5 != tab->i5) {
        tab->i5 = given->i5;
        if (m_pHost) m_pHost->Requery();
      }
      if (given->nKind == tab->nKind && !tab->strSymbol.empty()) {
        if (tab->nKind != 0) {
          tab->i3 = given->i3;
          tab->i4 = given->i4;
        } else {
          tab->i2 = given->i2;
        }
        tab->i1 = given->i1;
      }
      break;
    }
    case kOpenAccount:
      return OpenAccountDialog(static_cast<int>(lParam));
    default:
      break;
  }
  return 1;
}

LRESULT CQuickBarTabWnd2::OpenAccountDialog(int nPageKind) {
  auto dlg = std::make_unique<CQuickAccountDlg>(this);
  AccInfo account;
  account.nAccType = QOV_ACC_NONE;
  // Without an account no dialog opens, and one already open stays.
  if (!GetAccount(&account)) return 0;
  // One account dialog at a time: a new request closes the one still open.
  if (m_pTracked && m_pTracked->GetSafeHwnd()) m_pTracked->PostMessage(WM_CLOSE, 0, 0);
  m_pTracked = dlg.get();
  dlg->SetAccount(account, nPageKind);
  // The dialog has its own copy by now, so the local record is wiped before the modal loop, which
  // may run for long.
  std::memset(static_cast<NXP_ACCOUNT_RECORD*>(&account), 0, sizeof(NXP_ACCOUNT_RECORD));
  qoDoModal(dlg.get());
  // While the modal loop ran, another request may have put its own dialog in m_pTracked; that
  // pointer must stay.
  if (m_pTracked == dlg.get()) m_pTracked = nullptr;
  return 1;
}

void CQuickBarTabWnd2::CloseTracked() {
  // The close is posted, so the dialog ends through its own modal loop; m_pTracked is cleared once
  // qoDoModal returns in OpenAccountDialog.
  if (m_pTracked && m_pTracked->GetSafeHwnd()) m_pTracked->PostMessage(WM_CLOSE, 0, 0);
}

int CQuickBarTabWnd2::ResetBar() {
  CQuickBarBase2* bar = m_pInner ? m_pInner->GetCurrentBar() : nullptr;
  return bar ? bar->Reset() : 0;
}

int CQuickBarTabWnd2::FillOrder(COrder* pOrder) {
  CQuickBarBase2* bar = m_pInner ? m_pInner->GetCurrentBar() : nullptr;
  return bar ? bar->FillOrder(pOrder) : 0;
}

int CQuickBarTabWnd2::GetAccount(AccInfo* pAccount) {
  CQuickBarBase2* bar = m_pInner ? m_pInner->GetCurrentBar() : nullptr;
  return bar ? bar->GetAccount(pAccount) : 0;
}

BOOL CQuickBarTabWnd2::GetCurrentTab(int& nKind, std::string& symbolId) {
  CQuickBarBase2* bar = m_pInner ? m_pInner->GetCurrentBar() : nullptr;
  if (!bar) return FALSE;
  auto fresh = std::make_unique<TabData>();
  // Read into a fresh record, so the tab's stored values stay untouched.
  bar->GetTabData(fresh.get());
  nKind = fresh->nKind;
  symbolId = fresh->strSymbol;
  return TRUE;
}

void CQuickBarTabWnd2::NotifyTradeState(int nFirst, int bLoggedIn) {
  if (!bLoggedIn) CloseTracked();
  if (!m_pInner) return;
  for (CQuickBarBase2* bar : m_pInner->GetBars()) bar->OnTradeStateNotify(nFirst, bLoggedIn, 0);
}
