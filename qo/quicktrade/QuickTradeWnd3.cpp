/*
 * Joins a price ladder, a product list and a quick bar into one trading window and answers the
 * calls they make back to it. A click on a price becomes orders in SendAtPrices, which the quick
 * bar completes in SendOrders before the trading model gets them; a cancellation collects working
 * orders from the polling's book and sends copies. A new symbol goes through ChangeSymbol, which
 * hands it to the children and then queries again. Settings and bar state are owned here and lent
 * to the children as raw pointers. Child pointers are null before OnCreate and after OnDestroy, so
 * methods test them before use.
 */
#include "qo/quicktrade/QuickTradeWnd3.h"

#include <cstdio>
#include <cstring>

#include "NXProxy2/NXProxy2.h"
#include "QOLog/QOLog.h"
#include "feed/Messages.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/DialogNestGuard.h"
#include "qo/base/FrameMgrHost.h"
#include "qo/base/Messages.h"
#include "qo/quicktrade/QTLadderWnd3.h"
#include "qo/quicktrade/QTProductListWnd3.h"
#include "qo/quicktrade/QTQotReportCtrl3.h"
#include "qo/quicktrade/QTSetting.h"
#include "qo/quicktrade/QTSettingDlg.h"
#include "qo/quicktrade/QuickTradeFrameDlg3.h"
#include "qo/quicktrade/QuickBarWnd3.h"
#include "qoCommon/QoModal.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/QuickBar3Types.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeSetting.h"
#include "qoTrade/TradeTypes.h"
#include "win/Dc.h"
#include "win/Module.h"
#include "win/Time.h"

namespace {

constexpr int kMaxPrices = 10;
// The order source the broker reads for quick-trade orders.
constexpr char kQuickTradeSource[] = "7";

// The user's trade setting of the trading model; null without a model.
CTradePriceSetting* QtwTradeSetting() {
  CDealMgr* model = DealMgr();
  return model ? model->GetTradeSetting() : nullptr;
}

// Null both when there is no frame manager and when it has no window yet, so callers can post to
// the result after a single test.
CWnd* QtwFrameMgrWnd() {
  CFrameMgrHost* mgr = GetFrameMgrHost();
  return mgr && mgr->GetSafeHwnd() ? mgr : nullptr;
}

}  // namespace

IMPLEMENT_DYNAMIC(CQuickTradeWnd3, CWnd)

CQuickTradeWnd3::CQuickTradeWnd3() : m_polling(this), m_sendGuard(::GetDoubleClickTime()) {}

// Destroying a live window runs OnDestroy, which already drops the children. The second call
// covers an object whose window was never created and finds only null pointers otherwise.
CQuickTradeWnd3::~CQuickTradeWnd3() {
  if (GetSafeHwnd()) DestroyWindow();
  DestroyChildren();
}

// ---- Creation and destruction ----

int CQuickTradeWnd3::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // Registers for the pool's quote notices; OnDestroy takes the handle out again.
  if (CStockMgr2* pool = StockMgr()) pool->AddNotifyWnd(m_hWnd, 1);
  m_pLadder = std::make_unique<CQTLadderWnd3>();
  m_symbol.Create();
  m_pSettings = std::make_unique<CQTSetting3>();
  m_pBarState = std::make_unique<CQTBarState>();
  m_pProductList = std::make_unique<CQTProductListWnd3>();
  m_pQuickBar = std::make_unique<CQuickBarWnd3>();
  // The children start without a size and get their places from ApplyLayout when the window is
  // sized.
  const CRect empty;
  const DWORD style = WS_CHILD | WS_VISIBLE;
  if (!m_pLadder->Create(nullptr, nullptr, style, empty, this, kLadderId) ||
      !m_pProductList->Create(nullptr, "", style, empty, this, kProductListId) ||
      !m_pQuickBar->Create(nullptr, "", style, empty, this, kQuickBarId)) {
    QoLog().Write(QOLOG_ERROR, "CQuickTradeWnd3::OnCreate() a child window fails");
    // A failed child undoes the ones already made, and the -1 makes the creation of this window
    // fail too.
    DestroyChildren();
    return -1;
  }
  // The children reach the window from the start (a key in the ladder before the first symbol).
  m_pLadder->SetOwner(this);
  m_pLadder->SetPoolMgr(m_symbol.Pool());
  // Handed its host, the list builds its products and seeds its buttons.
  m_pProductList->SetHost(this);
  m_pProductList->RefreshFromSettings(0);
  m_pQuickBar->SetHost(this);
  // The quick bar gets plain pointers to objects this window owns, so both must stay allocated as
  // long as the bar's window can handle messages.
  m_pQuickBar->SetSettings(m_pSettings.get());
  m_pQuickBar->SetBarState(m_pBarState.get());
  return 0;
}

// All child windows are destroyed before any object is freed, so messages sent during their
// destruction still find the settings and the bar state. A second call does nothing to the
// children, as their pointers are null by then.
void CQuickTradeWnd3::DestroyChildren() {
  for (CWnd* child : {static_cast<CWnd*>(m_pLadder.get()), static_cast<CWnd*>(m_pProductList.get()),
                      static_cast<CWnd*>(m_pQuickBar.get())})
    if (child && child->GetSafeHwnd()) child->DestroyWindow();
  m_pLadder.reset();
  m_symbol.Destroy();
  m_pSettings.reset();
  m_pBarState.reset();
  m_pProductList.reset();
  m_pQuickBar.reset();
}

void CQuickTradeWnd3::OnDestroy() {
  // The handle is taken from the pool first, while m_hWnd is still valid, so that no further
  // notices are asked for a window that is going.
  if (CStockMgr2* pool = StockMgr()) pool->RemoveNotifyWnd(m_hWnd);
  m_symbol.Release();
  // Polling stops with the window: pending requests are cancelled, book and positions emptied.
  for (UINT id : {CQuickTradePolling::kOrdersTimeoutTimer, CQuickTradePolling::kPositionsTimeoutTimer,
                  CQuickTradePolling::kOrdersStartTimer, CQuickTradePolling::kPositionsStartTimer})
    KillPollingTimer(id);
  m_polling.Clear();
  DestroyChildren();
  CWnd::OnDestroy();
}

// ---- Layout and painting ----

void CQuickTradeWnd3::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // A minimised window reports a size of zero; laying out for it would collapse the children.
  if (cx == 0 || cy == 0) return;
  ApplyLayout();
}

// Places the children from the client size, the size mode and the stored list flag. It can run at
// any time: missing children are skipped and an empty client area changes nothing.
void CQuickTradeWnd3::ApplyLayout() {
  CRect client;
  GetClientRect(&client);
  if (client.Width() == 0 || client.Height() == 0) return;
  // Without settings the mode is -1, which QuickTradeBarHeight answers with its default height of
  // 70.
  const int mode = m_pSettings ? m_pSettings->GetSizeMode() : -1;
  // The stored flag decides here, not the list's visibility; without a bar state the list counts
  // as shown.
  const bool listShown =
      m_pProductList && (m_pBarState ? m_pBarState->GetProductListShown() == 1 : true);
  const QuickTradeWndLayout layout =
      LayOutQuickTradeWnd(client.Width(), client.Height(), mode, listShown);
  if (m_pQuickBar && m_pQuickBar->GetSafeHwnd()) {
    m_pQuickBar->MoveWindow(layout.bar);
    m_pQuickBar->ApplyLayout();
  }
  if (m_pLadder && m_pLadder->GetSafeHwnd()) m_pLadder->MoveWindow(layout.ladder);
  // A hidden list keeps its old rectangle while the ladder has room. If the window is no taller
  // than the bar, the ladder's rectangle is empty and the list is shrunk to an empty one as well.
  if (m_pProductList && m_pProductList->GetSafeHwnd() &&
      (layout.bListPlaced || layout.ladder.IsRectEmpty()))
    m_pProductList->MoveWindow(layout.list);
  if (layout.bListPlaced) m_bListPlaced = 1;
}

void CQuickTradeWnd3::OnPaint() {
  // The children cover the whole window.
  CPaintDC dc(this);
}

// TRUE tells Windows the background is done, which avoids a flash before the children paint.
BOOL CQuickTradeWnd3::OnEraseBkgnd(CDC*) { return TRUE; }

// ---- Messages ----

void CQuickTradeWnd3::OnTimer(UINT_PTR nIDEvent) {
  // The polling takes the timers it knows; the rest go to the base class.
  if (!m_polling.OnTimer(nIDEvent)) CWnd::OnTimer(nIDEvent);
}

// The polling sees each message first and sets the result itself when it takes one. Quote notices
// come next, and what remains goes to the base class.
BOOL CQuickTradeWnd3::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (RouteQuickTradePolling(m_polling, message, wParam, lParam, pResult)) return TRUE;
  if (message == WM_MV_NOTIFY) {
    *pResult = OnQuoteNotice(wParam, lParam);
    return TRUE;
  }
  return CWnd::OnMessage(message, wParam, lParam, pResult);
}

LRESULT CQuickTradeWnd3::OnQuoteNotice(WPARAM, LPARAM lParam) {
  // The trading pool passes on its keys' changes with the symbol's text; this window's own key
  // reads the symbol's data afresh.
  if (!m_symbol.OnQuote(reinterpret_cast<const char*>(lParam))) return 0;
  if (m_pLadder && m_pLadder->GetSafeHwnd()) m_pLadder->Refresh();
  return 1;
}

BOOL CQuickTradeWnd3::OnCommand(WPARAM wParam, LPARAM lParam) {
  // A zero lParam marks a command from a menu or one sent by code; a control's notification
  // carries its window handle and goes to the base class.
  if (LOWORD(wParam) == kSettingsCommand && lParam == 0) {
    RunSettingsDialog();
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}

BOOL CQuickTradeWnd3::PreTranslateMessage(MSG* pMsg) {
  // Only keys aimed at this window itself are taken here, so a child with the focus gets its own
  // keys unhandled by this method.
  if (pMsg && pMsg->message == WM_KEYDOWN && pMsg->hwnd == m_hWnd &&
      (pMsg->wParam == VK_ESCAPE || pMsg->wParam == VK_HOME || pMsg->wParam == VK_INSERT))
    HandleKey(static_cast<UINT>(pMsg->wParam));
  return CWnd::PreTranslateMessage(pMsg);
}

// ---- The frame ----

CWnd* CQuickTradeWnd3::GetFrameDlg() const {
  CWnd* parent = GetParent();
  return parent && parent->GetSafeHwnd() ? parent : nullptr;
}

// Starts from the caption now on the frame. QuickTradeCaptionText cuts an earlier mark before it
// adds one, so repeated calls do not pile up marks.
void CQuickTradeWnd3::UpdateCaption(int bFlag) {
  CWnd* frame = GetFrameDlg();
  if (!frame) return;
  std::string caption;
  frame->GetWindowText(caption);
  frame->SetWindowText(
      QuickTradeCaptionText(caption, bFlag != 0, win::LoadStringText(kKeyboardMark)).c_str());
  // The caption lies in the non-client area, so RDW_FRAME is needed to have it redrawn at once.
  frame->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_FRAME | RDW_UPDATENOW);
}

void CQuickTradeWnd3::RunSettingsDialog() {
  CDialogNestGuard guard;
  if (!guard.CanProceed(this) || !m_pSettings) return;
  // Kept in a local so that the test after the dialog reads no member until the window is known to
  // exist.
  const HWND self = m_hWnd;
  CQTSettingDlg dlg(win::LoadStringText(kSettingsTitle), this);
  // The dialog edits a copy, so Cancel leaves the live settings as they were.
  CQTSetting3 copy;
  copy.CopyFrom(*m_pSettings);
  const int oldMode = copy.GetSizeMode();
  dlg.SetSettings(&copy);
  const INT_PTR result = qoDoModal(&dlg);
  // The frame may have gone while the dialog ran.
  if (!::IsWindow(self) || !m_pSettings) return;
  if (result == IDOK) {
    ApplySettings(&copy, 1);
    // ApplySettings has already copied the new mode, so it is compared with the one noted before
    // the dialog opened. Only a changed mode resizes the frame, which keeps a size the user
    // dragged when other settings change.
    if (m_pSettings->GetSizeMode() != oldMode) {
      if (auto* frame = dynamic_cast<CQuickTradeFrameDlg3*>(GetFrameDlg())) frame->ApplySizePreset();
      if (m_pQuickBar && m_pQuickBar->GetSafeHwnd()) m_pQuickBar->ApplyLayout();
    }
    UpdateCaption(m_pSettings->GetKeyboardTrading());
  }
  // Any other result, such as a dialog that could not open, leaves the focus alone.
  if (result == IDOK || result == IDCANCEL) FocusLadderIfKeyboard();
}

// ---- IQuickTradeHost3 ----

int CQuickTradeWnd3::SendAtPrice(int nSide, int nPriceType, double dPrice) {
  // A single price takes the batch path and so passes the same repeat guard.
  return SendAtPrices(nSide, nPriceType, std::vector<double>{dPrice});
}

int CQuickTradeWnd3::SendAtPrices(int nSide, int nPriceType, const std::vector<double>& prices) {
  // The callers give at most ten prices; more would be a fault of theirs, so none goes out.
  if (prices.empty() || prices.size() > kMaxPrices) return 0;
  // The guard notes the click before the send, so a second click handled while the model is still
  // asking or sending is already refused.
  if (!m_sendGuard.Admit(nSide, nPriceType, prices, ::GetTickCount())) {
    QoLog().Write(QOLOG_TRACE, "CQuickTradeWnd3::SendAtPrices() the same click again, not sent");
    return 0;
  }
  // Sized up front, so the pointers collected in the batch stay valid.
  std::vector<COrder> orders(prices.size());
  std::vector<COrder*> batch;
  for (size_t i = 0; i < prices.size(); ++i) {
    orders[i].m_nSide = nSide;
    orders[i].m_nPriceType = nPriceType;
    orders[i].m_dPrice = prices[i];
    batch.push_back(&orders[i]);
  }
  const int sent = SendOrders(batch, SEND_NEW);
  // A send that failed must not block the retry, so the guard forgets the click and the same one
  // may follow at once.
  if (!sent) m_sendGuard.Forget();
  return sent;
}

// The batch goes out whole or not at all. Every order is filled and checked before the first one
// is stamped with date and source, so one failure stops them all.
int CQuickTradeWnd3::SendOrders(const std::vector<COrder*>& orders, int nOption) {
  CDealMgr* model = DealMgr();
  if (!m_pQuickBar || orders.empty() || !model) return 0;
  CTradePriceSetting* setting = QtwTradeSetting();
  COrder* over = nullptr;
  if (!PrepareQuickTradeOrders(
          orders, [this](COrder* order) { return m_pQuickBar->FillOrder(order) ? TRUE : FALSE; },
          setting ? setting->GetTradeSafeSetting() : nullptr, &over)) {
    // An order is named only when the quantity limit stopped the batch; a failed fill ends without
    // this message.
    if (over) TellOverLimit(*over, setting);
    return 0;
  }
  for (COrder* order : orders) {
    // The symbol and its name are read after the fill, since SendAtPrices sets only side, price
    // type and price.
    QoLog().Write(QOLOG_TRACE, "QuickBarSendOrder ID = %s Name = %s", order->m_strSymbol.c_str(),
                  order->m_strSymbolName.c_str());
    model->GetOrderTDate(order);
    order->m_strTradeSource = kQuickTradeSource;
  }
  // One flag serves the whole batch and is read from its first order.
  const int flag = GetMarketOrderFlag(orders.front());
  int out = 0;
  model->SendOrder(orders, nOption, &out, this, QtwFrameMgrWnd(), flag);
  return 1;
}

void CQuickTradeWnd3::TellOverLimit(const COrder& order, CTradePriceSetting* pSetting) {
  // Works out the limit with the function that made the check, so the message shows the number the
  // order was held against.
  const int limit = QuickTradeQuantityLimit(
      order.m_nDealType, pSetting ? pSetting->GetTradeSafeSetting() : nullptr);
  QoLog().Write(QOLOG_INFO, "CQuickTradeWnd3::SendOrders() %d lots over the limit of %d, not sent",
                order.m_nVolume, limit);
  const std::string text = win::LoadStringText(kQuantityOverLimit);
  char line[512];
  // The loaded text is the format and has to take two integers, the lots and then the limit.
  // Longer text is cut to 511 characters.
  std::snprintf(line, sizeof line, text.c_str(), order.m_nVolume, limit);
  ShowMessageBox(this, line, 0);
}

int CQuickTradeWnd3::GetMarketOrderFlag(const COrder* pOrder) const {
  return QuickTradeMarketOrderFlag(pOrder, QtwTradeSetting());
}

int CQuickTradeWnd3::CancelAtPrice(double dPrice, int nSide) {
  // A price and side without a level in the book ends here, before anything is collected.
  if (!m_polling.Book().Level(dPrice, nSide)) return 0;
  return CancelOrders(CollectCancelAtPrice(m_polling.Book(), dPrice, nSide));
}

int CQuickTradeWnd3::CancelSide(int nSide) {
  return CancelOrders(CollectCancelSide(m_polling.Book(), nSide));
}

// Sends cancellations for copies of the given orders and returns the model's own answer. Null
// entries are skipped, and the first real order decides the flag for all.
int CQuickTradeWnd3::CancelOrders(const std::vector<COrder*>& orders) {
  CDealMgr* model = DealMgr();
  if (orders.empty() || !model) return 0;
  const COrder* first = nullptr;
  for (const COrder* o : orders)
    if (o && !first) first = o;
  const int flag = GetMarketOrderFlag(first);
  int out = 0;
  // Copies also when the model asks first: it handles messages while it asks and sends, and the
  // trade notices that come meanwhile replace the book's orders. The model writes its outcome
  // into what it sends, so copies also keep the book as it was until the notices come.
  std::vector<COrder> copies;
  copies.reserve(orders.size());
  std::vector<COrder*> batch;
  for (const COrder* o : orders) {
    if (!o) continue;
    copies.push_back(*o);
  }
  // Pointers are taken only once all copies are in place, so no growth of the vector can move an
  // order already in the batch.
  for (COrder& copy : copies) batch.push_back(&copy);
  return model->SendOrder(batch, SEND_CANCEL, &out, this, QtwFrameMgrWnd(), flag);
}

int CQuickTradeWnd3::Requery() {
  m_polling.Requery();
  return 1;
}

int CQuickTradeWnd3::ApplySettings(const CQTSetting3* pSettings, int bBroadcast) {
  if (!pSettings || !m_pSettings) return 0;
  // A caller may hand back the pointer it got from GetSettings; then there is nothing to copy, but
  // the children are still refreshed.
  if (pSettings != m_pSettings.get()) m_pSettings->CopyFrom(*pSettings);
  if (m_pLadder && m_pLadder->GetSafeHwnd())
    m_pLadder->ApplySettings(m_pSettings.get(), m_pBarState.get());
  if (m_pQuickBar) {
    std::vector<UINT> quantities;
    m_pSettings->GetQuantities(quantities);
    m_pQuickBar->SetBarQuantities(quantities);
  }
  // ApplySharedSettings passes 0, so a change that came from another frame is not announced again
  // and cannot circle between the frames.
  if (bBroadcast)
    if (CWnd* mgr = QtwFrameMgrWnd())
      mgr->PostMessage(QOM_QT_SETTINGS_CHANGED, reinterpret_cast<WPARAM>(GetFrameDlg()),
                       reinterpret_cast<LPARAM>(m_pSettings.get()));
  return 1;
}

// Copies the state, unless it is already the window's own, and hands it to the ladder together
// with the settings. It neither shows nor moves the product list; callers do that.
int CQuickTradeWnd3::ApplyBarState(const CQTBarState* pState) {
  if (!pState || !m_pBarState) return 0;
  if (pState != m_pBarState.get()) m_pBarState->CopyFrom(*pState);
  if (m_pLadder && m_pLadder->GetSafeHwnd())
    m_pLadder->ApplySettings(m_pSettings.get(), m_pBarState.get());
  return 1;
}

// Returns 1 when the symbol is set, also when it was already the current one, and 0 when it is
// empty, unknown or there is no pool. A failure leaves the children on their former symbol.
int CQuickTradeWnd3::ChangeSymbol(const std::string& symbolId, int nMarketKind) {
  if (symbolId.empty() || !m_symbol.Pool()) return 0;
  // Only the code is compared; the same code with another market kind counts as no change and
  // starts no query.
  if (symbolId == m_symbol.Id()) return 1;
  // Working copies, so the code as the caller gave it is still there for the error log.
  std::string id = symbolId;
  int kind = nMarketKind;
  if (!m_symbol.Take(id, kind)) {
    // A code the pool does not know may still be one the quick bar resolves.
    if (!m_pQuickBar || !m_pQuickBar->ResolveSymbol(id, kind)) {
      QoLog().Write(QOLOG_ERROR, "CQuickTradeWnd3::ChangeSymbol() %s unknown", symbolId.c_str());
      return 0;
    }
    m_symbol.TakeResolved(id, kind);
  }
  if (m_pLadder && m_pLadder->GetSafeHwnd()) {
    m_pLadder->SetPoolMgr(m_symbol.Pool());
    m_pLadder->SetSymbol(id);
    m_pLadder->SetOwner(this);
  }
  if (m_pProductList && m_pProductList->GetSafeHwnd()) m_pProductList->SetCurrentSymbol(id, kind);
  if (m_pQuickBar && m_pQuickBar->GetSafeHwnd()) m_pQuickBar->ChangeSymbol(kind, id);
  // Remembered in the bar state, from which ApplyInitialState picks the symbol when a window
  // opens.
  if (m_pBarState) m_pBarState->SetLastSymbol(id, kind);
  // Comes last because the polling asks this window for its symbol, which must be the new one by
  // then.
  Requery();
  return 1;
}

int CQuickTradeWnd3::RequestTrim() {
  m_polling.RequestTrim();
  return Requery();
}

int CQuickTradeWnd3::ResetQuery() {
  m_polling.ResetQuery();
  return Requery();
}

// Shows or hides the list and changes the frame's width with it, so that the ladder keeps about
// the same width. The height and the top left corner stay.
int CQuickTradeWnd3::ToggleProductList() {
  CWnd* frame = GetFrameDlg();
  if (!m_pProductList || !m_pProductList->GetSafeHwnd() || !frame || !m_pBarState) return 0;
  CRect rc;
  frame->GetWindowRect(&rc);
  // What is on screen decides the direction, and the stored flag is then brought in line with it.
  const bool showing = !m_pProductList->IsWindowVisible();
  // ApplyLayout reads this flag, so it is set before the resize and the layout below.
  m_pBarState->SetProductListShown(showing ? 1 : 0);
  m_pProductList->ShowWindow(showing ? SW_SHOW : SW_HIDE);
  m_rcToggle = rc;
  frame->SetWindowPos(nullptr, 0, 0, ProductListToggledWidth(rc.Width(), showing), rc.Height(),
                      SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  if (showing && m_pQuickBar && m_pQuickBar->GetSafeHwnd()) m_pQuickBar->ApplyLayout();
  ApplyLayout();
  return 1;
}

int CQuickTradeWnd3::NotifyQuickBar(int nValue) {
  if (!m_pQuickBar || !m_pQuickBar->GetSafeHwnd()) return 0;
  return m_pQuickBar->PassToBar(nValue);
}

int CQuickTradeWnd3::FocusLadderIfKeyboard() {
  if (!m_pSettings || !m_pSettings->GetKeyboardTrading()) return 0;
  return SetLadderFocus(1);
}

// Only the value 1 acts; other values do not take the focus away.
int CQuickTradeWnd3::SetLadderFocus(int bFlag) {
  if (bFlag != 1 || !m_pLadder || !m_pLadder->GetSafeHwnd()) return 0;
  m_pLadder->FocusLadder();
  return 1;
}

// Returns 1 for a key it knows, even if the ladder or frame it is meant for is absent, and 0 for
// other keys.
int CQuickTradeWnd3::HandleKey(UINT nKey) {
  switch (nKey) {
    case VK_ESCAPE:
      // SendMessage waits, so the close has been handled by the time it returns.
      if (CWnd* frame = GetFrameDlg()) frame->SendMessage(WM_CLOSE, 0, 0);
      return 1;
    case VK_HOME:
      if (m_pLadder)
        if (CQTQotReportCtrl3* ctrl = m_pLadder->GetLadderCtrl(); ctrl && ctrl->GetSafeHwnd())
          ctrl->SendMessage(WM_COMMAND, kCentreCommand, 0);
      return 1;
    case VK_INSERT:
      return ResetQuery();
    default:
      return 0;
  }
}

// ---- What the frame calls ----

void CQuickTradeWnd3::ApplySharedSettings(const CQTSetting3* pSettings, int nListArg) {
  if (!pSettings) return;
  ApplySettings(pSettings, 0);
  UpdateCaption(m_pSettings ? m_pSettings->GetKeyboardTrading() : 0);
  if (m_pProductList && m_pProductList->GetSafeHwnd()) {
    m_pProductList->SetHost(this);
    m_pProductList->RefreshFromSettings(nListArg);
  }
  if (m_pQuickBar && m_pQuickBar->GetSafeHwnd()) {
    m_pQuickBar->SetHost(this);
    m_pQuickBar->SetSettings(m_pSettings.get());
    m_pQuickBar->ApplyLayout();
  }
  FocusLadderIfKeyboard();
}

// Brings a new window to its stored state: bar state and visibility first, then the symbol, then
// the bar's values and the focus.
void CQuickTradeWnd3::ApplyInitialState(const CQTBarState* pState) {
  if (!pState) return;
  ApplyBarState(pState);
  if (m_pProductList && m_pProductList->GetSafeHwnd())
    m_pProductList->ShowWindow(pState->GetProductListShown() == 1 ? SW_SHOW : SW_HIDE);
  if (m_pQuickBar && m_pQuickBar->GetSafeHwnd()) {
    m_pQuickBar->SetHost(this);
    m_pQuickBar->SetBarState(m_pBarState.get());
    m_pQuickBar->ApplyLayout();
  }
  std::string id;
  int kind = CQTBarState::kNoSymbol;
  pState->GetLastSymbol(id, kind);
  // Both code and kind must be stored. Otherwise the list's first product button is pressed by
  // command, so the window need not open without a symbol.
  if (!id.empty() && kind != CQTBarState::kNoSymbol)
    ChangeSymbol(id, kind);
  else if (m_pProductList && m_pProductList->GetSafeHwnd())
    m_pProductList->SendMessage(WM_COMMAND, kFirstProductCommand, 0);
  if (m_pQuickBar && m_pQuickBar->GetSafeHwnd()) m_pQuickBar->LoadBarValues();
  FocusLadderIfKeyboard();
}

void CQuickTradeWnd3::OnLoginChanged(const std::string& serviceId, int bLoggedIn) {
  if (!m_pQuickBar || !m_pQuickBar->GetSafeHwnd()) return;
  // The bar tells its notices with the service's index; the active service is the first.
  (void)serviceId;
  if (bLoggedIn) {
    m_pQuickBar->NotifyTradeState(0, 1);
    // A blank order serves as a question: the bar fills in its symbol and kind, and ChangeSymbol
    // takes them over. This order is not sent.
    COrder order;
    if (m_pQuickBar->FillOrder(&order) && !order.m_strSymbol.empty())
      ChangeSymbol(order.m_strSymbol, order.m_nDealType);
    return;
  }
  // Symbol and polling data go first and the views are then given empty lists, so the display does
  // not keep orders or positions of the account that logged out.
  m_symbol.Clear();
  m_polling.Clear();
  if (m_pLadder && m_pLadder->GetSafeHwnd()) m_pLadder->UpdateOrders({});
  if (m_pProductList && m_pProductList->GetSafeHwnd()) {
    m_pProductList->UpdatePositions({});
    m_pProductList->UpdateOrders({});
    m_pProductList->RefreshFromSettings(0);
  }
  m_pQuickBar->ResetBar();
  m_pQuickBar->NotifyTradeState(0, 0);
}

// ---- IQuickTradePollingHost ----

void CQuickTradeWnd3::SetPollingTimer(UINT nId, UINT nMs) { SetTimer(nId, nMs, nullptr); }

void CQuickTradeWnd3::KillPollingTimer(UINT nId) { KillTimer(nId); }

// Posting returns at once; the message comes back later through OnMessage, which offers it to the
// polling first.
void CQuickTradeWnd3::PostPollingMessage(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  PostMessage(nMsg, wParam, lParam);
}

// FALSE without a target record or a quick bar window; otherwise the bar's current account decides
// the answer.
BOOL CQuickTradeWnd3::GetPollingAccount(NXP_ACCOUNT_RECORD* account) {
  if (!account || !m_pQuickBar || !m_pQuickBar->GetSafeHwnd()) return FALSE;
  AccInfo info;
  return HandOverBarAccount(m_pQuickBar->GetAccount(&info), info, account);
}

// Null while the ladder has no window, so the polling has to test the view each time it asks.
IQuickTradeLadderView* CQuickTradeWnd3::GetLadderView() {
  return m_pLadder && m_pLadder->GetSafeHwnd() ? m_pLadder.get() : nullptr;
}

IQuickTradeProductView* CQuickTradeWnd3::GetProductView() {
  return m_pProductList && m_pProductList->GetSafeHwnd() ? m_pProductList.get() : nullptr;
}
