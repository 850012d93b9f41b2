/*
 * Hosts the trading model's order panels as tab pages and runs the floating window around them.
 * CMiniTradePanels owns the panels and gives the tab control only their window handles, so a tab
 * item is matched back to its panel by handle. Create builds the panels hidden and without tabs,
 * and Show then adds the tabs. Orders arrive as QOT_ORDER_EVENT and go by trade type to the panel
 * whose tab gets selected.
 */
#include "qo/quicktrade/MiniTradeDlg.h"

#include <algorithm>

#include "qo/base/AppLog.h"
#include "qo/base/Messages.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/SessionHost.h"
#include "qo/session/TradeHelpers.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/MiniTradeBase.h"
#include "qoTrade/Order.h"
#include "qoTrade/QotButtonTheme.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeTypes.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CMiniTradeDlg, CDialog)

namespace {

// The tab strip's colour style; its buttons take the trading model's second button set.
constexpr int kTabColorStyle = 32;
constexpr UINT kMiniRestrictedTitle = 38259;
constexpr UINT kMiniWindowTitle = 75405;
constexpr UINT kMiniPinTip = 62721;
constexpr UINT kMiniUnpinTip = 62722;
constexpr UINT kMiniPinButtonId = 6946;
// The pin is a push button with its text: 40 by 18 pixels at the right end of the tab strip.
constexpr int kMiniPinWidth = 40;
constexpr int kMiniPinHeight = 18;
// The window's size before its panels are measured, in dialog units.
constexpr int kMiniStartDluX = 200;
constexpr int kMiniStartDluY = 120;

std::string MiniText(UINT id) { return win::LoadStringText(id); }

// The static empty string gives the returned reference something that outlives the call when there
// is no deal manager.
const std::string& MiniActiveService() {
  static const std::string none;
  CDealMgr* deals = DealMgr();
  return deals ? deals->GetActServiceTSID() : none;
}

// The use-market-price flag of an order handed in.
int MiniMarketPriceFlag(COrder* order) {
  BOOL flag = FALSE;
  CheckOrderPrice(order, GetMgrNX(), flag);
  return flag ? 1 : 0;
}

}  // namespace

// The default order serves in three cases: no deal manager, a service without a sequence, and a
// sequence that is empty.
std::vector<unsigned> MiniTradeOrderOf(const CDealMgr* deals, const std::string& tsid) {
  std::vector<unsigned> seq;
  if (deals && deals->GetTradeBarSeq(tsid, seq) && !seq.empty()) return seq;
  return DefaultMiniTradeOrder();
}

namespace {

std::vector<MiniTradePanelSpec> MiniPanelSpecs(bool bPage, int variant) {
  CDealMgr* deals = DealMgr();
  // No deal manager means no specs, so the window then opens without panels.
  if (!deals) return {};
  const std::string& tsid = deals->GetActServiceTSID();
  return MiniTradePanels(MiniTradeOrderOf(deals, tsid), deals->GetSupportTrade(tsid),
                         deals->GetAccountSupportTrade(tsid), bPage, variant);
}

// The market check's hook of the trading session manager has no effect; what it saw is logged.
void RunMiniMarketCheck(CMiniTradeBase* panel) {
  if (!panel || !IsMarketCheckedDealType(panel->GetDealType())) return;
  CDealMgr* deals = DealMgr();
  const int state = deals ? deals->TradeConnState() : 0;
  if (state != 2 && state != 3) return;
  QoTradeLog().Write(256, "CMiniTradeDlg::MarketCheck() deal type %d\n", panel->GetDealType());
}

}  // namespace

// ---- The tab control ----

void CMiniTradeTabCtrl::OnItemClick(CXTPTabManagerItem* pItem) {
  // Has to be read before the base call, which moves the selection.
  const int previous = GetCurSel();
  CXTPTabControl::OnItemClick(pItem);
  if (GetItemCount() == 0) return;
  int now = GetCurSel();
  // No selection (-1) counts as the first tab.
  if (now < 0) now = 0;
  CXTPTabManagerItem* item = GetItem(now);
  if (!item || !item->GetHandle()) return;
  // The permanent lookup makes no temporary wrapper, and the cast gives null for a window that is
  // not an order panel.
  auto* panel = dynamic_cast<CMiniTradeBase*>(CWnd::FromHandlePermanent(item->GetHandle()));
  if (panel && panel->GetTradeType() == TRADE_STOCK_ODD) ShowTT11Hint(panel);
  // Sent even when the click hit the tab already selected; both parameters are then equal, and the
  // host uses that to skip its work.
  if (CWnd* host = GetParent())
    host->SendMessage(QOM_MINI_TRADE_TAB, static_cast<WPARAM>(previous), now);
}

// ---- The panels ----

CMiniTradePanels::CMiniTradePanels() = default;
CMiniTradePanels::~CMiniTradePanels() = default;

BOOL CMiniTradePanels::CreateTab(CWnd* pHost) {
  // Created with an empty rectangle; the host's layout gives it its size later.
  if (!m_tab.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 0, 0),
                    pHost, kTabId))
    return FALSE;
  CXTPTabPaintManager* paint = m_tab.GetPaintManager();
  paint->SetAppearance(3);
  paint->SetLayout(static_cast<XTPTabLayoutStyle>(0));
  paint->SetColor(kTabColorStyle);
  CXTPTabPaintManager::CColorSet* colors = paint->GetColorSet();
  colors->clrButtonNormal = CQotButtonTheme::clrBack2;
  colors->clrButtonPushed = CQotButtonTheme::clrBackPushed2;
  colors->clrButtonHighlighted = CQotButtonTheme::clrBackHilite2;
  colors->clrButtonSelected = CQotButtonTheme::clrChecked2;
  paint->SetPosition(xtpTabPositionTop);
  paint->DisableLunaColors(FALSE);
  return TRUE;
}

// Adds to m_panels and m_largest without clearing them, so each host calls it once, from its
// OnInitDialog.
void CMiniTradePanels::Create(const std::vector<MiniTradePanelSpec>& specs, CWnd* pHostDlg,
                              CWnd* pHostParent) {
  m_tab.DeleteAllItems();
  for (const MiniTradePanelSpec& spec : specs) {
    std::unique_ptr<CMiniTradeBase> panel(
        CCreateMiniDialog::CreateMiniDlg(&m_tab, spec.nTradeType, spec.nArg3, spec.nArg4));
    // A type for which no panel is made is skipped, so m_panels can be shorter than the specs.
    if (!panel) continue;
    panel->ShowWindow(SW_HIDE);
    // Both host pointers are set before OnCreated, so the creation hook can already use them.
    panel->m_pHostDlg = pHostDlg;
    panel->m_pHostParent = pHostParent;
    panel->OnCreated(nullptr);
    CRect rc;
    panel->GetClientRect(&rc);
    // The maximum is taken per axis: panels of 300 by 200 and 250 by 260 give 300 by 260, a size
    // that no single panel needs to have.
    m_largest.cx = std::max<LONG>(m_largest.cx, rc.Width());
    m_largest.cy = std::max<LONG>(m_largest.cy, rc.Height());
    m_panels.push_back(std::move(panel));
  }
}

// Takes away the tabs only. The panels stay owned and keep their windows, so Show can put them
// back.
void CMiniTradePanels::HideAll() {
  for (const auto& panel : m_panels)
    if (panel->GetSafeHwnd()) panel->ShowWindow(SW_HIDE);
  m_tab.DeleteAllItems();
}

// Appends without looking for tabs already there, so HideAll has to come first when the set of
// tabs is to be replaced; otherwise a panel would get a second tab.
void CMiniTradePanels::Show(int tradeType) {
  for (const auto& panel : m_panels) {
    if (tradeType != -1 && panel->GetTradeType() != tradeType) continue;
    if (!panel->GetSafeHwnd()) continue;
    panel->ShowWindow(SW_SHOW);
    const std::string caption = MiniText(MiniTradeCaptionId(panel->GetTradeType()));
    m_tab.InsertItem(m_tab.GetItemCount(), caption.c_str(), panel->GetSafeHwnd(), -1);
    // The tab control shows the selected page only.
    panel->ShowWindow(SW_HIDE);
  }
  // Keeps a selection that the tab control has already made.
  if (m_tab.GetItemCount() > 0 && m_tab.GetCurSel() < 0) m_tab.SetCurSel(0);
}

// Item index and panel index differ as soon as Show filters: with panels of types 0, 1 and 2,
// Show(2) puts type 2 at item 0 while m_panels[0] is type 0. Hence the search by window handle.
CMiniTradeBase* CMiniTradePanels::PanelOfItem(int nItem) const {
  CXTPTabManagerItem* item = m_tab.GetItem(nItem);
  if (!item || !item->GetHandle()) return nullptr;
  for (const auto& panel : m_panels)
    if (panel->GetSafeHwnd() == item->GetHandle()) return panel.get();
  return nullptr;
}

// Walks the tabs and not m_panels, so a panel without a tab is not found. When nothing matches,
// the selection stays as it was.
CMiniTradeBase* CMiniTradePanels::SelectType(int tradeType) {
  for (int i = 0; i < m_tab.GetItemCount(); ++i) {
    CMiniTradeBase* panel = PanelOfItem(i);
    if (panel && panel->GetTradeType() == tradeType) {
      m_tab.SetCurSel(i);
      return panel;
    }
  }
  return nullptr;
}

// Reaches panels without a tab too, so they are up to date when Show brings them back.
void CMiniTradePanels::NotifyTradeService(const std::string& serviceId, int flag) {
  for (const auto& panel : m_panels) panel->OnTradeService(serviceId.c_str(), flag);
}

// Works from the inside out: tabs, panel windows, panel objects, then the tab control. The panels
// are children of the tab control, and Windows destroys children with their parent, so destroying
// it first would take the windows away while their objects are still in use.
void CMiniTradePanels::Destroy() {
  if (m_tab.GetSafeHwnd()) m_tab.DeleteAllItems();
  for (const auto& panel : m_panels)
    if (panel->GetSafeHwnd()) panel->DestroyWindow();
  m_panels.clear();
  if (m_tab.GetSafeHwnd()) m_tab.DestroyWindow();
}

// ---- The floating window ----

CMiniTradeDlg::CMiniTradeDlg(int variant, CWnd* pParent)
    : CXTResizeDialog(kTemplateId, pParent), m_nVariant(variant) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_MINIMIZEBOX | WS_CLIPCHILDREN, kMiniStartDluX,
              kMiniStartDluY, MiniText(kMiniWindowTitle));
}

CMiniTradeDlg::~CMiniTradeDlg() = default;

BOOL CMiniTradeDlg::OnInitDialog() {
  m_bResizable = FALSE;
  CXTResizeDialog::OnInitDialog();
  // The template carries the full window's title, so only the restricted variant has to replace
  // it.
  if (m_nVariant == MINI_TRADE_RESTRICTED) SetWindowText(MiniText(kMiniRestrictedTitle).c_str());
  if (!m_panels.CreateTab(this)) return FALSE;
  if (!m_pin.Create(MiniText(kMiniPinTip).c_str(),
                    WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_AUTOCHECKBOX | BS_PUSHLIKE,
                    CRect(0, 0, 0, 0), this, kMiniPinButtonId))
    return FALSE;
  m_panels.Create(MiniPanelSpecs(false, m_nVariant), this, nullptr);
  // Has to follow Create, since the notice goes to the panels that exist at this moment.
  NotifyTradeService(MiniActiveService(), 1);
  // Needs the panel sizes measured in Create, and has to precede CenterWindow, which works from
  // the final window size.
  FitSize();
  // Paired with RemoveNotifyWnd in OnDestroy.
  if (CStockMgr2* pool = StockMgr()) pool->AddNotifyWnd(this, 1);
  CenterWindow();
  ApplyPinned();
  // FALSE tells the dialog manager not to set the keyboard focus itself.
  return FALSE;
}

void CMiniTradeDlg::HideAllPanels() { m_panels.HideAll(); }

void CMiniTradeDlg::ShowPanels(int tradeType) { m_panels.Show(tradeType); }

int CMiniTradeDlg::NotifyTradeService(const std::string& serviceId, int flag) {
  m_panels.NotifyTradeService(serviceId, flag);
  return 1;
}

// A result of 1 does not mean that a panel took the order: it also comes back when there are no
// tabs or none for the order's trade type. The order is not deleted here.
int CMiniTradeDlg::ApplyOrder(COrder* pOrder, int bUseMarketPrice) {
  if (!pOrder) return 0;
  if (m_panels.Tab().GetItemCount() == 0) return 1;
  const int type = TransTTToTradeType(pOrder->m_nTradeType);
  CMiniTradeBase* panel = m_panels.SelectType(type);
  if (!panel) return 1;
  // Selecting by code does not pass through OnItemClick, so the odd-lot hint is shown here as
  // well.
  if (type == TRADE_STOCK_ODD) ShowTT11Hint(panel);
  // The order's deal type is tested here, and the selected panel's own deal type once more inside
  // the check.
  if (IsMarketCheckedDealType(pOrder->m_nDealType)) MarketCheck();
  panel->OnOrder(pOrder, bUseMarketPrice);
  return 1;
}

void CMiniTradeDlg::MarketCheck() { RunMiniMarketCheck(m_panels.SelectedPanel()); }

// The window is as wide as its widest panel and never taller than its tallest one with the tabs.
void CMiniTradeDlg::FitSize() {
  CRect client;
  GetClientRect(&client);
  // While the tab control reports no header height, the height of a window caption stands in for
  // it.
  const int header = m_panels.Tab().GetHeaderRect().Height() > 0
                         ? m_panels.Tab().GetHeaderRect().Height()
                         : ::GetSystemMetrics(SM_CYCAPTION);
  const CSize largest = m_panels.GetLargest();
  int height = client.Height();
  const int need = largest.cy + header;
  CRect window;
  GetWindowRect(&window);
  int windowHeight = window.Height();
  // Only shrinks. With a client height of 400, a window height of 430 and a need of 320, the
  // surplus of 80 comes off both, giving 320 and 350. A client area lower than the need is left
  // alone.
  if (height > need) {
    windowHeight -= height - need;
    height = need;
  }
  if (m_panels.Tab().GetSafeHwnd() && m_panels.Tab().IsWindowEnabled()) {
    const int width = largest.cx + 2 * ::GetSystemMetrics(SM_CXDLGFRAME);
    // The frame width added to width is taken off again here, so the client area ends up exactly
    // as wide as the widest panel: 300 for the panels, with a window 316 and a client area 310
    // wide, gives a window of 306.
    SetWindowPos(nullptr, 0, 0, width + window.Width() - client.Width() -
                     2 * ::GetSystemMetrics(SM_CXDLGFRAME),
                 windowHeight, SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
    // Called directly because Windows sends no WM_SIZE when the new size equals the old one.
    LayOutChildren(largest.cx, height);
  }
}

void CMiniTradeDlg::LayOutChildren(int cx, int cy) {
  if (m_panels.Tab().GetSafeHwnd()) m_panels.Tab().MoveWindow(0, 0, cx, cy);
  if (m_pin.GetSafeHwnd()) {
    const int header = m_panels.Tab().GetHeaderRect().Height();
    // Centres the pin in the header: a header of 24 gives 3. One lower than the pin would give a
    // negative offset, so the pin then starts at 0.
    const int y = std::max(0, (header - kMiniPinHeight) / 2);
    // Leaves 3 pixels free at the right edge: for cx 300 the pin runs from 257 to 297.
    m_pin.MoveWindow(cx - kMiniPinWidth - 3, y, kMiniPinWidth, kMiniPinHeight);
  }
}

void CMiniTradeDlg::OnSize(UINT nType, int cx, int cy) {
  CXTResizeDialog::OnSize(nType, cx, cy);
  // A minimized window reports a size of 0 by 0, which would collapse the children.
  if (nType != SIZE_MINIMIZED) LayOutChildren(cx, cy);
}

// Flips the flag that the WM_NCHITTEST handling reads. In both directions the width goes back to
// that of the widest panel, while the height is kept.
void CMiniTradeDlg::ToggleResizable() {
  m_bResizable = !m_bResizable;
  CRect window;
  GetWindowRect(&window);
  CRect client;
  GetClientRect(&client);
  const int width = m_panels.GetLargest().cx + 2 * ::GetSystemMetrics(SM_CXDLGFRAME);
  UINT flags = SWP_NOMOVE | SWP_NOZORDER;
  if (!m_bResizable) flags |= SWP_NOOWNERZORDER;
  SetWindowPos(nullptr, 0, 0,
               width + window.Width() - client.Width() - 2 * ::GetSystemMetrics(SM_CXDLGFRAME),
               window.Height(), flags);
}

void CMiniTradeDlg::TogglePinned() {
  m_bPinned = !m_bPinned;
  ApplyPinned();
  // Changes neither size, place nor order; without SWP_NOACTIVATE it activates the window, which
  // ApplyPinned avoids.
  SetWindowPos(nullptr, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOZORDER);
}

// m_bPinned is the wanted state and the window's topmost style the actual one; the window order is
// touched only where the two differ. Harmless to repeat, so OnInitDialog uses it for the first
// state too.
void CMiniTradeDlg::ApplyPinned() {
  const HWND h = GetSafeHwnd();
  if (!h) return;
  const BOOL topmost = (GetExStyle() & WS_EX_TOPMOST) ? TRUE : FALSE;
  if (m_bPinned && !topmost) {
    ::SetWindowPos(h, HWND_TOPMOST, 0, 0, 0, 0, SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE);
  } else if (!m_bPinned && topmost) {
    ::SetWindowPos(h, HWND_NOTOPMOST, 0, 0, 0, 0,
                   SWP_NOSIZE | SWP_NOMOVE | SWP_NOACTIVATE | SWP_NOOWNERZORDER);
  }
  if (m_pin.GetSafeHwnd()) {
    // A click toggles the automatic check box by itself, but a call of TogglePinned from code does
    // not, so the mark is set from m_bPinned each time.
    m_pin.SetCheck(m_bPinned ? BST_CHECKED : BST_UNCHECKED);
    m_pin.SetWindowText(MiniText(m_bPinned ? kMiniUnpinTip : kMiniPinTip).c_str());
  }
}

BOOL CMiniTradeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kMiniPinButtonId && HIWORD(wParam) == BN_CLICKED) {
    TogglePinned();
    return TRUE;
  }
  return CXTResizeDialog::OnCommand(wParam, lParam);
}

// Enter reaches a dialog as OK; the empty override keeps it from closing the window.
void CMiniTradeDlg::OnOK() {}

// Closing only hides the window: the panels stay.
void CMiniTradeDlg::OnCancel() { ShowWindow(SW_HIDE); }

// The order pointer travels in lParam and may be null. QOT_ORDER_FREE is the one code here that
// deletes it; the other cases leave it alive. Codes not listed are answered with 1.
LRESULT CMiniTradeDlg::OnOrderEvent(WPARAM wParam, LPARAM lParam) {
  auto* order = reinterpret_cast<COrder*>(lParam);
  switch (wParam) {
    case QOT_ORDER_FREE:
      delete order;
      return 1;
    case QOT_ORDER_REQUERY:
      // Posted, so the sending panel does not wait for the owner; no order goes along.
      if (m_pOwnerWnd && m_pOwnerWnd->GetSafeHwnd())
        m_pOwnerWnd->PostMessage(QOT_ORDER_EVENT, QOT_ORDER_REQUERY, 0);
      return 1;
    case QOT_ORDER_CLOSE:
      OnCancel();
      return 1;
    case QOT_ORDER_APPLY:
      if (!order) return 0;
      return ApplyOrder(order, MiniMarketPriceFlag(order));
    case QOT_ORDER_FORWARD:
      // Without an owner window there is no one to pass the order to, so the window just hides.
      if (!m_pOwnerWnd || !m_pOwnerWnd->GetSafeHwnd()) {
        OnCancel();
        return 1;
      }
      if (order) order->m_nExtra = kMiniTradeForwardMark;
      // Sent and not posted: the owner sees the order while the sender still waits, and its answer
      // becomes the result.
      return m_pOwnerWnd->SendMessage(QOT_ORDER_EVENT, QOT_ORDER_FORWARD, lParam);
    default:
      return 1;
  }
}

BOOL CMiniTradeDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case QOT_ORDER_EVENT:
      *pResult = OnOrderEvent(wParam, lParam);
      return TRUE;
    case QOM_MINI_TRADE_RESIZE:
      ToggleResizable();
      *pResult = 1;
      return TRUE;
    case QOM_MINI_TRADE_TAB:
      // Skips a click that left the selection unchanged and a message whose tab is no longer the
      // selected one. A previous selection of -1 differs from every valid index, so a first
      // selection passes.
      if (wParam != static_cast<WPARAM>(lParam) &&
          static_cast<int>(lParam) == m_panels.Tab().GetCurSel())
        MarketCheck();
      *pResult = 1;
      return TRUE;
    case QOM_COLOR_CHANGED:
      *pResult = 1;
      return TRUE;
    case QOM_MINI_TRADE_ENABLE: {
      const BOOL enable = wParam == 1;
      // Goes over the tabs, so panels without one keep their enabled state.
      for (int i = 0; i < m_panels.Tab().GetItemCount(); ++i)
        if (CMiniTradeBase* panel = m_panels.PanelOfItem(i)) panel->EnableWindow(enable);
      EnableWindow(enable);
      *pResult = 1;
      return TRUE;
    }
    // The default hit test runs first; MiniTradeHitTest then decides from its answer and the
    // resizable flag what Windows is told.
    case WM_NCHITTEST:
      *pResult = MiniTradeHitTest(static_cast<int>(CXTResizeDialog::DefWindowProc(
                                      message, wParam, lParam)),
                                  m_bResizable);
      return TRUE;
    case WM_SYSCOMMAND:
      // Windows uses the low four bits of the command itself, so they are masked off: 0xF022
      // becomes 0xF020, which is SC_MINIMIZE. Minimizing hides the window instead of making an
      // icon.
      if ((wParam & 0xFFF0) == SC_MINIMIZE) {
        ShowWindow(SW_HIDE);
        *pResult = 0;
        return TRUE;
      }
      break;
    case WM_ERASEBKGND:
      break;
    default:
      break;
  }
  return CXTResizeDialog::OnMessage(message, wParam, lParam, pResult);
}

void CMiniTradeDlg::OnDestroy() {
  // Windows sends WM_DESTROY to a parent before its children go, so the panels can still be taken
  // down in their own order here.
  m_panels.Destroy();
  if (CStockMgr2* pool = StockMgr()) pool->RemoveNotifyWnd(this);
  CXTResizeDialog::OnDestroy();
}
