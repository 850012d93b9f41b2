/*
 * Runs a tabbed quick bar and a price ladder around one symbol, one order book and one sender,
 * without a selector or agents: both children are given a pointer to the window instead. Sends
 * take their order details from the quick bar, cancels take their orders from the polled book, and
 * a change to another known symbol starts a new query. OnCreate hands out the window pointer last,
 * and DestroyChildren removes both children before the pool and the settings that the ladder was
 * given.
 */
#include "qo/quicktrade/QuickTradeWnd2.h"

#include <cstring>

#include "NXProxy2/NXProxy2.h"
#include "QOLog/QOLog.h"
#include "feed/Messages.h"
#include "qo/base/AppLog.h"
#include "qo/base/FrameMgrHost.h"
#include "qo/base/Messages.h"
#include "qo/quicktrade/QTLadderWnd2.h"
#include "qo/quicktrade/QTSetting.h"
#include "qo/quicktrade/QuickBarWnd2.h"
#include "qo/quicktrade/QuickTradeWnd3Rules.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/StockMgr2.h"
#include "win/Dc.h"

namespace {

// Both position rules are off, so a single pair of timers is enough for the orders request. Their
// ids come from the window's constants because OnDestroy kills the same two; a timer changed here
// alone would not be stopped there.
QuickTradePollingRules SecondGenerationPolling() {
  QuickTradePollingRules rules;
  rules.bPositions = false;
  rules.bPositionsAfterMatch = false;
  rules.bStockAccounts = true;
  rules.bMoveChange = false;
  rules.bKeyWithNumber = false;
  rules.nOrdersTimeoutTimer = CQuickTradeWnd2::kTimeoutTimer;
  rules.nOrdersStartTimer = CQuickTradeWnd2::kStartTimer;
  return rules;
}

CWnd* Qt2FrameMgrWnd() {
  CFrameMgrHost* mgr = GetFrameMgrHost();
  return mgr && mgr->GetSafeHwnd() ? mgr : nullptr;
}

}  // namespace

// The ladder takes everything under the bar: 400 by 600 gives the bar (0, 0, 400, 130) and the
// ladder (0, 130, 400, 600).
QuickTradeWndLayout2 LayOutQuickTradeWnd2(int cx, int cy) {
  constexpr int bar = CQuickTradeWnd2::kBarHeight;
  return {CRect(0, 0, cx, bar), CRect(0, bar, cx, cy)};
}

CQuickTradeWnd2::CQuickTradeWnd2() : m_polling(this, SecondGenerationPolling()) {}

// The window is destroyed here so that this class's OnDestroy still runs; the base destructor
// could no longer reach it.
CQuickTradeWnd2::~CQuickTradeWnd2() {
  if (GetSafeHwnd()) DestroyWindow();
  DestroyChildren();
}

int CQuickTradeWnd2::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (CStockMgr2* pool = StockMgr()) pool->AddNotifyWnd(m_hWnd, 1);
  m_pLadder = std::make_unique<CQTLadderWnd2>();
  m_pSettings = std::make_unique<CQTSetting2>();
  m_pQuickBar = std::make_unique<CQuickBarTabWnd2>();
  m_symbol.Create();
  const CRect empty;
  const DWORD style = WS_CHILD | WS_VISIBLE;
  if (!m_pLadder->Create(nullptr, nullptr, style, empty, this, kLadderId) ||
      !m_pQuickBar->Create(nullptr, "", style, empty, this, kQuickBarId)) {
    QoLog().Write(QOLOG_ERROR, "CQuickTradeWnd2::OnCreate() a child window fails");
    DestroyChildren();
    return -1;
  }
  // Neither child is given the window until both have been created, so a failed creation leaves no
  // host pointer behind.
  m_pLadder->SetOwner2(this);
  m_pLadder->SetPoolMgr(m_symbol.Pool());
  m_pQuickBar->SetHost(this);
  return 0;
}

// Closes both windows before deleting either object. A second call, as from the destructor after
// OnDestroy, finds the child pointers empty and skips them.
void CQuickTradeWnd2::DestroyChildren() {
  for (CWnd* child : {static_cast<CWnd*>(m_pLadder.get()), static_cast<CWnd*>(m_pQuickBar.get())})
    if (child && child->GetSafeHwnd()) child->DestroyWindow();
  m_pLadder.reset();
  m_pQuickBar.reset();
  m_symbol.Destroy();
  m_pSettings.reset();
}

void CQuickTradeWnd2::OnDestroy() {
  if (CStockMgr2* pool = StockMgr()) pool->RemoveNotifyWnd(m_hWnd);
  m_symbol.Release();
  KillTimer(kTimeoutTimer);
  KillTimer(kStartTimer);
  m_polling.Clear();
  DestroyChildren();
  CWnd::OnDestroy();
}

void CQuickTradeWnd2::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // Zero sizes, as when minimised, leave the children where they are.
  if (cx <= 0 || cy <= 0) return;
  const QuickTradeWndLayout2 layout = LayOutQuickTradeWnd2(cx, cy);
  if (m_pQuickBar && m_pQuickBar->GetSafeHwnd()) m_pQuickBar->MoveWindow(layout.bar);
  if (m_pLadder && m_pLadder->GetSafeHwnd()) m_pLadder->MoveWindow(layout.ladder);
}

void CQuickTradeWnd2::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  dc.FillSolidRect(&rc, RGB(255, 255, 255));
}

void CQuickTradeWnd2::OnTimer(UINT_PTR nIDEvent) {
  if (!m_polling.OnTimer(nIDEvent)) CWnd::OnTimer(nIDEvent);
}

BOOL CQuickTradeWnd2::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (RouteQuickTradePolling(m_polling, message, wParam, lParam, pResult)) return TRUE;
  switch (message) {
    case WM_MV_NOTIFY: {
      // The traded symbol's quote: the ladder follows.
      *pResult = 0;
      // A quote that is not taken ends here with a result of 0; the base class does not see it.
      if (!m_symbol.OnQuote(reinterpret_cast<const char*>(lParam))) return TRUE;
      if (m_pLadder && m_pLadder->GetSafeHwnd()) m_pLadder->Refresh();
      *pResult = 1;
      return TRUE;
    }
    default:
      return CWnd::OnMessage(message, wParam, lParam, pResult);
  }
}

CWnd* CQuickTradeWnd2::GetFrameDlg() const {
  CWnd* parent = GetParent();
  return parent && parent->GetSafeHwnd() ? parent : nullptr;
}

// ---- IQuickTradeHost2 ----

int CQuickTradeWnd2::SendAtPrice(int nSide, int nPriceType, double dPrice) {
  return SendAtPrices(nSide, nPriceType, std::vector<double>{dPrice});
}

int CQuickTradeWnd2::SendAtPrices(int nSide, int nPriceType, const std::vector<double>& prices) {
  // This check also covers the callback, which uses m_pQuickBar without testing it.
  if (!m_pQuickBar || !m_pSettings) return 0;
  return m_sender.SendAtPrices(
      nSide, nPriceType, prices,
      [this](COrder* order) { return m_pQuickBar->FillOrder(order) ? TRUE : FALSE; },
      m_pSettings->GetSendOption(), this);
}

// Returns 0 without calling the sender when the book has no level at this price and side.
int CQuickTradeWnd2::CancelAtPrice(double dPrice, int nSide) {
  if (!m_pSettings || !m_polling.Book().Level(dPrice, nSide)) return 0;
  return m_sender.Cancel(CollectCancelAtPrice(m_polling.Book(), dPrice, nSide),
                         m_pSettings->GetSendOption(), this);
}

int CQuickTradeWnd2::CancelSide(int nSide) {
  // No both-sides cancel in this generation.
  if (!m_pSettings || (nSide != NX_SIDE_BUY && nSide != NX_SIDE_SELL)) return 0;
  return m_sender.Cancel(CollectCancelSide(m_polling.Book(), nSide), m_pSettings->GetSendOption(),
                         this);
}

int CQuickTradeWnd2::Requery() {
  m_polling.Requery();
  return 1;
}

int CQuickTradeWnd2::ResetQuery() {
  m_polling.ResetQuery();
  return Requery();
}

// The ladder gets the window's own object and not the caller's, which may be a local that is gone
// after the call, as in ApplyFrameSettings.
int CQuickTradeWnd2::ApplySettings(const CQTSetting2* pSettings, int bBroadcast) {
  if (!pSettings || !m_pSettings) return 0;
  if (pSettings != m_pSettings.get()) m_pSettings->CopyFrom(*pSettings);
  if (m_pLadder && m_pLadder->GetSafeHwnd()) m_pLadder->ApplySettings(m_pSettings.get());
  // The earlier windows tell the frame manager without a settings object: their settings are
  // not the shared ones, so no other frame takes them.
  if (bBroadcast)
    if (CWnd* mgr = Qt2FrameMgrWnd())
      mgr->PostMessage(QOM_QT_SETTINGS_CHANGED, reinterpret_cast<WPARAM>(GetFrameDlg()), 0);
  return 1;
}

// The frame passes the base type while ApplySettings takes a CQTSetting2, so the values travel in
// a local copy. The 0 keeps them from being posted to the frame manager again.
void CQuickTradeWnd2::ApplyFrameSettings(const CQTSettingBase* pSettings) {
  if (!pSettings || !m_pSettings) return;
  CQTSetting2 copy;
  copy.CopyFrom(*pSettings);
  ApplySettings(&copy, 0);
  if (m_pQuickBar && m_pQuickBar->GetSafeHwnd()) m_pQuickBar->SetHost(this);
  FollowQuickBar();
}

// A tab without a symbol leaves the current one in place.
void CQuickTradeWnd2::FollowQuickBar() {
  if (!m_pQuickBar || !m_pQuickBar->GetSafeHwnd()) return;
  int kind = 0;
  std::string id;
  if (m_pQuickBar->GetCurrentTab(kind, id) && !id.empty()) ChangeSymbol(id, kind);
}

// Only the ladder is told of the new symbol; the quick bar is not moved from here. Asking for the
// id already held returns 1 without a query, even with another market kind.
int CQuickTradeWnd2::ChangeSymbol(const std::string& symbolId, int nMarketKind) {
  if (symbolId.empty() || !m_symbol.Pool()) return 0;
  if (symbolId == m_symbol.Id()) return 1;
  // The earlier windows take only ids their pool knows.
  if (!m_symbol.Take(symbolId, nMarketKind)) {
    QoLog().Write(QOLOG_ERROR, "CQuickTradeWnd2::ChangeSymbol() %s unknown", symbolId.c_str());
    return 0;
  }
  if (m_pLadder && m_pLadder->GetSafeHwnd()) {
    m_pLadder->SetPoolMgr(m_symbol.Pool());
    m_pLadder->SetSymbol(symbolId);
  }
  Requery();
  return 1;
}

// At login the symbol comes from an order filled by the quick bar, where FollowQuickBar reads the
// current tab. Without a quick bar window neither a login nor a logout has any effect here.
void CQuickTradeWnd2::OnLoginChanged(const std::string&, int bLoggedIn) {
  if (!m_pQuickBar || !m_pQuickBar->GetSafeHwnd()) return;
  if (bLoggedIn) {
    m_pQuickBar->NotifyTradeState(0, 1);
    COrder order;
    if (m_pQuickBar->FillOrder(&order) && !order.m_strSymbol.empty())
      ChangeSymbol(order.m_strSymbol, order.m_nDealType);
    return;
  }
  // If the old id stayed, a login with the same symbol would end at the early return in
  // ChangeSymbol and ask for no orders.
  m_symbol.Clear();
  m_polling.Clear();
  if (m_pLadder && m_pLadder->GetSafeHwnd()) m_pLadder->UpdateOrders({});
  m_pQuickBar->ResetBar();
  m_pQuickBar->NotifyTradeState(0, 0);
}

// ---- IQuickTradePollingHost ----

void CQuickTradeWnd2::SetPollingTimer(UINT nId, UINT nMs) { SetTimer(nId, nMs, nullptr); }

void CQuickTradeWnd2::KillPollingTimer(UINT nId) { KillTimer(nId); }

void CQuickTradeWnd2::PostPollingMessage(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  PostMessage(nMsg, wParam, lParam);
}

BOOL CQuickTradeWnd2::GetPollingAccount(NXP_ACCOUNT_RECORD* account) {
  if (!account || !m_pQuickBar || !m_pQuickBar->GetSafeHwnd()) return FALSE;
  AccInfo info;
  return HandOverBarAccount(m_pQuickBar->GetAccount(&info), info, account);
}

// Null while the ladder has no window; GetProductView is null throughout, so here polling may have
// no view at all.
IQuickTradeLadderView* CQuickTradeWnd2::GetLadderView() {
  return m_pLadder && m_pLadder->GetSafeHwnd() ? m_pLadder.get() : nullptr;
}
