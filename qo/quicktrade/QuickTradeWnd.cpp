/*
 * Ties a quick bar, a price ladder and a product selector to one traded symbol, one polled order
 * book and one sender. Commands come in from the children through their agents: a send has its
 * orders filled by the quick bar, a cancel is collected from the polled book, and both go to the
 * sender with the option from the settings. Polling answers and quotes arrive as window messages
 * and flow back out to the ladder and selector. The children exist only between OnCreate and
 * DestroyChildren, so code that can run outside that span checks them first.
 */
#include "qo/quicktrade/QuickTradeWnd.h"

#include <cstring>

#include "NXProxy2/NXProxy2.h"
#include "QOLog/QOLog.h"
#include "feed/Messages.h"
#include "qo/base/AppLog.h"
#include "qo/base/FrameMgrHost.h"
#include "qo/base/Messages.h"
#include "qo/quicktrade/QTLadderWnd.h"
#include "qo/quicktrade/QTProductListWnd.h"
#include "qo/quicktrade/QTSetting.h"
#include "qo/quicktrade/QuickBarWnd.h"
#include "qo/quicktrade/QuickTradeAgents.h"
#include "qo/quicktrade/QuickTradeWnd3Rules.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/StockMgr2.h"
#include "win/Dc.h"

namespace {

QuickTradePollingRules FirstGenerationPolling() {
  QuickTradePollingRules rules;
  rules.bPositionsAfterMatch = false;
  rules.bMoveChange = false;
  rules.bKeyWithNumber = false;
  return rules;
}

CWnd* QtFrameMgrWnd() {
  CFrameMgrHost* mgr = GetFrameMgrHost();
  return mgr && mgr->GetSafeHwnd() ? mgr : nullptr;
}

}  // namespace

// The selector takes its full width from the right and the ladder gets the rest: 600 by 400 gives
// the bar (0, 0, 600, 70), the ladder (0, 70, 430, 400) and the selector (430, 70, 600, 400).
QuickTradeWndLayout1 LayOutQuickTradeWnd1(int cx, int cy) {
  constexpr int bar = CQuickTradeWnd::kBarHeight;
  constexpr int side = CQuickTradeWnd::kSelectorWidth;
  QuickTradeWndLayout1 out;
  out.bar = CRect(0, 0, cx, bar);
  out.ladder = CRect(0, bar, cx - side, cy);
  out.selector = CRect(cx - side, bar, cx, cy);
  return out;
}

// What the polling tells the product selector.
class CQuickTradeWnd::CSelectorView : public IQuickTradeProductView {
 public:
  // Holds a plain pointer, so DestroyChildren drops this view before the selector, and
  // GetProductView hands it out only while the selector has a window.
  explicit CSelectorView(CQTProductListWnd* pSelector) : m_pSelector(pSelector) {}
  void UpdateOrders(const std::vector<COrder*>& orders) override {
    m_pSelector->UpdateOrders(&orders);
  }
  void UpdatePositions(const std::vector<COrder*>& positions) override {
    m_pSelector->UpdatePositions(&positions);
  }
  void ShowQueryAlert() override { m_pSelector->ShowQueryAlert(); }
  // A match shows the selector.
  void OnOrderMatched() override {
    if (!m_pSelector->IsWindowVisible()) m_pSelector->ShowWindow(SW_SHOW);
  }

 private:
  CQTProductListWnd* m_pSelector;  // not owned
};

CQuickTradeWnd::CQuickTradeWnd() : m_polling(this, FirstGenerationPolling()) {}

// DestroyWindow has to run here, while the object is still a CQuickTradeWnd: from the base
// destructor the virtual OnDestroy would no longer reach this class. DestroyChildren after it
// finds its pointers already empty if OnDestroy has run.
CQuickTradeWnd::~CQuickTradeWnd() {
  if (GetSafeHwnd()) DestroyWindow();
  DestroyChildren();
}

// ---- Creation and destruction ----

int CQuickTradeWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (CStockMgr2* pool = StockMgr()) pool->AddNotifyWnd(m_hWnd, 1);
  m_pLadder = std::make_unique<CQTLadderWnd>();
  m_pAgents = std::make_unique<CQoAgentList>();
  m_pSettings = std::make_unique<CQTSetting>();
  m_pSelector = std::make_unique<CQTProductListWnd>();
  m_pQuickBar = std::make_unique<CQuickBarWnd>();
  m_symbol.Create();
  const CRect empty;
  const DWORD style = WS_CHILD | WS_VISIBLE;
  if (!m_pLadder->Create(nullptr, nullptr, style, empty, this, kLadderId) ||
      !m_pSelector->Create(nullptr, "", style, empty, this, kSelectorId) ||
      !m_pQuickBar->Create(nullptr, "", style, empty, this, kQuickBarId)) {
    QoLog().Write(QOLOG_ERROR, "CQuickTradeWnd::OnCreate() a child window fails");
    // Whatever was made so far is torn down again, and the -1 makes the creation of this window
    // fail.
    DestroyChildren();
    return -1;
  }
  m_pLadder->SetPoolMgr(m_symbol.Pool());
  // The view and the agents come last because they are tied to children that must already have
  // their windows.
  m_pSelectorView = std::make_unique<CSelectorView>(m_pSelector.get());
  WireAgents();
  return 0;
}

void CQuickTradeWnd::WireAgents() {
  // Each child owns the agents it is given; the list only finds them again.
  auto give = [this](CQoAgent* agent, auto&& add) {
    if (add(agent)) {
      m_pAgents->Add(agent);
    } else {
      // A refused agent has no owner, so it is freed here and never enters the list.
      delete agent;
    }
  };
  auto toLadder = [this](CQoAgent* a) { return m_pLadder->RegisterAgent(a) != 0; };
  auto toBar = [this](CQoAgent* a) { return m_pQuickBar->RegisterAgent(a) != 0; };
  auto toSelector = [this](CQoAgent* a) { return m_pSelector->AddAgent(a) != 0; };
  give(new CTradeAgent(this), toLadder);
  give(new CSymbolAgent(this), toLadder);
  give(new CTradeAgent(this), toBar);
  give(new CSymbolAgent(this), toBar);
  give(new COrderAgent(this), toSelector);
  give(new CSymbolAgent(this), toSelector);
  give(new CTradeAgent(this), toSelector);
}

void CQuickTradeWnd::DestroyChildren() {
  // The ladder host goes first: its agents leave the list as it goes.
  if (m_pLadder && m_pLadder->GetSafeHwnd()) m_pLadder->DestroyWindow();
  m_pLadder.reset();
  if (m_pAgents) {
    // The selector and the quick bar still own their agents at this point. Deleting those two
    // first would leave the list pointing at freed agents.
    m_pAgents->FinishAll(this);
    // With the list gone, a RemoveAgent call that arrives while the other children close returns
    // 0.
    m_pAgents.reset();
  }
  // The ladder was given this pool and the settings below, so both have to outlive it.
  m_symbol.Destroy();
  m_pSettings.reset();
  m_pSelectorView.reset();
  for (CWnd* child : {static_cast<CWnd*>(m_pSelector.get()), static_cast<CWnd*>(m_pQuickBar.get())})
    if (child && child->GetSafeHwnd()) child->DestroyWindow();
  m_pSelector.reset();
  m_pQuickBar.reset();
}

// Notifications and timers are stopped before the children go, so neither arrives at a
// half-dismantled window. Removing the registration needs m_hWnd, which is why it is done here and
// not in the destructor.
void CQuickTradeWnd::OnDestroy() {
  if (CStockMgr2* pool = StockMgr()) pool->RemoveNotifyWnd(m_hWnd);
  m_symbol.Release();
  for (UINT id : {1u, 2u, 3u, 4u}) KillTimer(id);
  m_polling.Clear();
  DestroyChildren();
  CWnd::OnDestroy();
}

int CQuickTradeWnd::RemoveAgent(void* pAgent) {
  if (!m_pAgents || !pAgent) return 0;
  return m_pAgents->Remove(static_cast<CQoAgent*>(pAgent)) ? 1 : 0;
}

// ---- Layout and painting ----

void CQuickTradeWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // A minimised window reports a zero size; the children then keep their last places.
  if (cx <= 0 || cy <= 0) return;
  const QuickTradeWndLayout1 layout = LayOutQuickTradeWnd1(cx, cy);
  if (m_pQuickBar && m_pQuickBar->GetSafeHwnd()) m_pQuickBar->MoveWindow(layout.bar);
  if (m_pLadder && m_pLadder->GetSafeHwnd()) m_pLadder->MoveWindow(layout.ladder);
  if (m_pSelector && m_pSelector->GetSafeHwnd()) m_pSelector->MoveWindow(layout.selector);
}

void CQuickTradeWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, RGB(255, 255, 255));
}

// Hiding saves the frame's size and narrows the frame by the selector's 170, so one 800 wide
// becomes 630. Showing restores the saved size, here 800, and not the current width plus 170. The
// argument is not used.
int CQuickTradeWnd::ToggleProductList(int) {
  CWnd* parent = GetFrameDlg();
  if (!parent || !m_pSelector || !m_pSelector->GetSafeHwnd()) return 0;
  CRect rc;
  parent->GetWindowRect(&rc);
  if (m_pSelector->IsWindowVisible()) {
    m_rcParent = rc;
    parent->SetWindowPos(nullptr, 0, 0, rc.Width() - kSelectorWidth, rc.Height(),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_pSelector->ShowWindow(SW_HIDE);
  } else {
    parent->SetWindowPos(nullptr, 0, 0, m_rcParent.Width(), m_rcParent.Height(),
                         SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    m_pSelector->ShowWindow(SW_SHOW);
  }
  return 1;
}

// ---- Messages ----

void CQuickTradeWnd::OnTimer(UINT_PTR nIDEvent) {
  if (!m_polling.OnTimer(nIDEvent)) CWnd::OnTimer(nIDEvent);
}

BOOL CQuickTradeWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // Polling gets the first look; what it takes reaches neither the switch nor the base class.
  if (RouteQuickTradePolling(m_polling, message, wParam, lParam, pResult)) return TRUE;
  switch (message) {
    case WM_MV_NOTIFY: {
      // The traded symbol's quote: the ladder follows.
      *pResult = 0;
      // A quote that is not taken still counts as handled, with a result of 0 and no redraw.
      if (!m_symbol.OnQuote(reinterpret_cast<const char*>(lParam))) return TRUE;
      if (m_pLadder && m_pLadder->GetSafeHwnd()) m_pLadder->Refresh();
      if (m_pSelector && m_pSelector->GetSafeHwnd()) m_pSelector->RefreshQuote();
      *pResult = 1;
      return TRUE;
    }
    default:
      return CWnd::OnMessage(message, wParam, lParam, pResult);
  }
}

CWnd* CQuickTradeWnd::GetFrameDlg() const {
  CWnd* parent = GetParent();
  return parent && parent->GetSafeHwnd() ? parent : nullptr;
}

// ---- The agents' operations ----

int CQuickTradeWnd::SendAtPrice(int nSide, int nPriceType, double dPrice) {
  return SendAtPrices(nSide, nPriceType, std::vector<double>{dPrice});
}

// The sender sets side, price type and price, and the quick bar fills in the rest through the
// callback. The sender belongs to the window, so a repeated click is recognised only among sends
// from this window.
int CQuickTradeWnd::SendAtPrices(int nSide, int nPriceType, const std::vector<double>& prices) {
  if (!m_pQuickBar || !m_pSettings) return 0;
  return m_sender.SendAtPrices(
      nSide, nPriceType, prices,
      [this](COrder* order) { return m_pQuickBar->FillOrder(order) ? TRUE : FALSE; },
      m_pSettings->GetSendOption(), this);
}

int CQuickTradeWnd::CancelAtPrice(double dPrice, int nSide) {
  // With no level in the book at this price and side there is nothing to cancel, and the sender is
  // not called.
  if (!m_pSettings || !m_polling.Book().Level(dPrice, nSide)) return 0;
  return m_sender.Cancel(CollectCancelAtPrice(m_polling.Book(), dPrice, nSide),
                         m_pSettings->GetSendOption(), this);
}

int CQuickTradeWnd::CancelSide(int nSide) {
  if (!m_pSettings) return 0;
  return m_sender.Cancel(CollectCancelSide(m_polling.Book(), nSide), m_pSettings->GetSendOption(),
                         this);
}

int CQuickTradeWnd::StartQueries() {
  m_polling.Requery();
  return 1;
}

// The trim is noted before the queries are started again, so it is already pending when their
// answer comes.
int CQuickTradeWnd::RequestTrim() {
  m_polling.RequestTrim();
  return StartQueries();
}

int CQuickTradeWnd::ResetQuery() {
  m_polling.ResetQuery();
  return StartQueries();
}

void* CQuickTradeWnd::GetSettings() { return m_pSettings.get(); }

// The pointer must be a CQTSetting, as GetSettings returns. It is cast to that exact type first
// and then to the base, because a void pointer cast straight to a base is right only where both
// share an address.
int CQuickTradeWnd::ApplySettings(void* pSettings) {
  return ApplySettings(static_cast<const CQTSettingBase*>(static_cast<CQTSetting*>(pSettings)), 1);
}

int CQuickTradeWnd::ApplySettings(const CQTSettingBase* pSettings, int bBroadcast) {
  if (!pSettings || !m_pSettings) return 0;
  // GetSettings hands out the window's own object, so a caller may have edited it in place; then
  // there is nothing to copy.
  if (pSettings != m_pSettings.get()) m_pSettings->CopyFrom(*pSettings);
  if (m_pLadder && m_pLadder->GetSafeHwnd()) m_pLadder->ApplySettings(m_pSettings.get());
  if (m_pQuickBar) {
    std::vector<UINT> quantities;
    m_pSettings->GetQuantities(quantities);
    m_pQuickBar->SetBarQuantities(quantities);
  }
  // GetCenterLock is reduced to 0 or 1 before the comparison, so that another non-zero value does
  // not pass for a difference.
  if (m_pSelector && m_pSelector->GetSafeHwnd() &&
      m_pSelector->IsLockChecked() != (m_pSettings->GetCenterLock() ? 1 : 0))
    m_pSelector->SetLockCheck(m_pSettings->GetCenterLock());
  // The earlier windows tell the frame manager without a settings object: their settings are
  // not the shared ones, so no other frame takes them.
  if (bBroadcast)
    if (CWnd* mgr = QtFrameMgrWnd())
      mgr->PostMessage(QOM_QT_SETTINGS_CHANGED, reinterpret_cast<WPARAM>(GetFrameDlg()), 0);
  return 1;
}

// The 0 keeps these settings from being posted to the frame manager again, which could send the
// change round in circles.
void CQuickTradeWnd::ApplyFrameSettings(const CQTSettingBase* pSettings) {
  if (!pSettings) return;
  ApplySettings(pSettings, 0);
  if (m_pSelector && m_pSelector->GetSafeHwnd()) m_pSelector->RefreshFromSettings();
  std::string id;
  int kind = 0;
  if (TemplateSymbol(id, kind)) ChangeSymbol(id, kind);
}

// Has the quick bar fill a scratch order, which is never sent, and reads the symbol from it. On
// FALSE id and kind are left as they were.
BOOL CQuickTradeWnd::TemplateSymbol(std::string& id, int& kind) {
  if (!m_pQuickBar || !m_pQuickBar->GetSafeHwnd()) return FALSE;
  COrder order;
  if (!m_pQuickBar->FillOrder(&order) || order.m_strSymbol.empty()) return FALSE;
  id = order.m_strSymbol;
  kind = order.m_nDealType;
  return TRUE;
}

// The id already held returns 1 at once, whatever the kind, without a new query. An unknown id
// returns before any child is told, so they stay on the former symbol; a known one goes to the
// children first, and then the queries start.
int CQuickTradeWnd::ChangeSymbol(const std::string& symbolId, int nMarketKind) {
  if (symbolId.empty() || !m_symbol.Pool()) return 0;
  if (symbolId == m_symbol.Id()) return 1;
  // The earlier windows take only ids their pool knows.
  if (!m_symbol.Take(symbolId, nMarketKind)) {
    QoLog().Write(QOLOG_ERROR, "CQuickTradeWnd::ChangeSymbol() %s unknown", symbolId.c_str());
    return 0;
  }
  if (m_pLadder && m_pLadder->GetSafeHwnd()) {
    m_pLadder->SetPoolMgr(m_symbol.Pool());
    m_pLadder->SetSymbol(symbolId);
  }
  if (m_pSelector && m_pSelector->GetSafeHwnd())
    m_pSelector->SetCurrentSymbol(symbolId, nMarketKind);
  if (m_pQuickBar && m_pQuickBar->GetSafeHwnd()) m_pQuickBar->ChangeSymbol(nMarketKind, symbolId);
  StartQueries();
  return 1;
}

void CQuickTradeWnd::OnLoginChanged(const std::string&, int bLoggedIn) {
  if (!m_pQuickBar || !m_pQuickBar->GetSafeHwnd()) return;
  if (bLoggedIn) {
    m_pQuickBar->NotifyTradeState(0, 1);
    std::string id;
    int kind = 0;
    if (TemplateSymbol(id, kind)) ChangeSymbol(id, kind);
    return;
  }
  // Clearing the symbol matters for the next login: with the same id still held, ChangeSymbol
  // would return early and start no queries.
  m_symbol.Clear();
  m_polling.Clear();
  if (m_pLadder && m_pLadder->GetSafeHwnd()) m_pLadder->UpdateOrders({});
  if (m_pSelector && m_pSelector->GetSafeHwnd()) {
    const std::vector<COrder*> none;
    m_pSelector->UpdatePositions(&none);
    m_pSelector->UpdateOrders(&none);
  }
  m_pQuickBar->ResetBar();
  m_pQuickBar->NotifyTradeState(0, 0);
}

// ---- IQuickTradePollingHost ----

void CQuickTradeWnd::SetPollingTimer(UINT nId, UINT nMs) { SetTimer(nId, nMs, nullptr); }

void CQuickTradeWnd::KillPollingTimer(UINT nId) { KillTimer(nId); }

void CQuickTradeWnd::PostPollingMessage(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  PostMessage(nMsg, wParam, lParam);
}

// The bar's own result goes into HandOverBarAccount along with the record, so a bar without an
// account can be told from one with it.
BOOL CQuickTradeWnd::GetPollingAccount(NXP_ACCOUNT_RECORD* account) {
  if (!account || !m_pQuickBar || !m_pQuickBar->GetSafeHwnd()) return FALSE;
  AccInfo info;
  return HandOverBarAccount(m_pQuickBar->GetAccount(&info), info, account);
}

// Null before the ladder has a window and after it has lost it, so polling must accept having no
// view.
IQuickTradeLadderView* CQuickTradeWnd::GetLadderView() {
  return m_pLadder && m_pLadder->GetSafeHwnd() ? m_pLadder.get() : nullptr;
}

IQuickTradeProductView* CQuickTradeWnd::GetProductView() {
  return m_pSelector && m_pSelector->GetSafeHwnd() ? m_pSelectorView.get() : nullptr;
}
