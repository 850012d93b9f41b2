// The main frame's trade page: selecting its groups and views (from the group commands, trade
// links and the trading windows' messages), handing orders and symbols to the order panes, the
// trade commands and the trade notices.

#include <cstdio>
#include <cstdlib>
#include <memory>
#include <string>
#include <vector>

#include "feed/Fields.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/DialogNestGuard.h"
#include "qo/base/FrameMgrHost.h"
#include "qo/base/FrameCommands.h"
#include "qo/base/Messages.h"
#include "qo/document/MenuRights.h"
#include "qo/frame/FrameIds.h"
#include "qo/frame/MainFrame.h"
#include "qo/frame/MainFrameIds.h"
#include "qo/frame/TradeLink.h"
#include "qo/order/StrategyOrder.h"
#include "qo/order/ViezOvudo.h"
#include "qo/order/ViezOvudoM.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewTabContainer.h"
#include "qo/report/ViewTitleBase.h"
#include "qo/services/StatusBar.h"
#include "qo/session/MgrMv.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/SessionHost.h"
#include "qo/session/TradeHelpers.h"
#include "qo/base/TradeSvcSetting.h"
#include "server/MVProxy2/MVProxy.h"
#include "qo/trade/QotView.h"
#include "qo/trade/TradePageNotices.h"
#include "qo/trade/TradePane.h"
#include "qo/trade/TradePaneManager.h"
#include "qo/trade/TradeSafeSettingDlg.h"
#include "qo/trade/TradeSettingDlg.h"
#include "qoStock/StockKey.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeSetting.h"
#include "qoTrade/TradeTypes.h"
#include "toolkit/CommandBars.h"
#include "toolkit/PropExchange.h"
#include "toolkit/ToolBar.h"
#include "win/CmdUI.h"
#include "win/Menu.h"
#include "win/Module.h"

namespace {

constexpr UINT kTradeTabCommand = 6469;
constexpr UINT kReportTabCommand = 6470;
constexpr int kReportTabId = 3;
constexpr int kTradeGroupsTab = 4;  // the trade page tab
constexpr UINT kTradeSettings = 6423;
constexpr UINT kTradeSafeSettings = 6424;
constexpr UINT kGroupOrderSetting = 11070;
constexpr UINT kMaintAccount = 1937;
constexpr UINT kAccountAssoc = 25178;
constexpr UINT kStockHoldings = 6270;
constexpr UINT kFutureHoldings = 6271;
constexpr WPARAM kGroupOrderChanged = static_cast<WPARAM>(-17);
// The pane commands of the trade-pane manager.
constexpr UINT kOrderToOrderBar = 7125;
constexpr UINT kOrderToTradePane = 7126;
// A market or trade type no order takes.
constexpr int kNoTradeMarket = 99;
constexpr int kNoTradeCode = 999;
constexpr UINT kBidPriceCommand = 6727;
constexpr UINT kAskPriceCommand = 6728;
constexpr int kTextFieldFirst = 1001;
constexpr int kTextFieldSecond = 1003;
constexpr int kEmptyPrice = static_cast<int>(0x80000000);

// The "GroupDoc" entry of the layout with that ID; null when none.
std::unique_ptr<CXTPPropExchange> FindGroupDoc(CXTPPropExchange* pLayout, DWORD dwId) {
  if (!pLayout) return nullptr;
  for (auto& entry : pLayout->GetSections("GroupDoc")) {
    DWORD id = 0;
    PX_DWord(entry.get(), "ID", id, 0);
    if (id == dwId) return std::move(entry);
  }
  return nullptr;
}

BOOL IsQuoteEngineConnected() {
  CMgrMv* mv = GetMgrMv();
  const int state = mv ? mv->GetState() : 0;
  return state == 2 || state == 3;
}

// The top menus of the rights document that take the program's own menus.
constexpr char kTradeMenuName[] = "Trade";
constexpr char kSystemMenuName[] = "System";
constexpr UINT kTrayMenuCaption = 37690;
constexpr UINT kQuickTradeItem = 74404;
// The tray's commands, which the frames forward to the frame manager: its help and programs
// (1800-1809, 1900-1909), its dialogs and logins (1910-1942) and the trading services' log-in
// and log-out (1950-1999). Ids a frame takes itself keep their own handlers.
constexpr UINT kTrayCommandRanges[][2] = {{QOC_ITEM_HELP_FIRST, QOC_ITEM_HELP_LAST},
                                          {QOC_ITEM_FIRST, QOC_EXIT},
                                          {QOC_TRADE_LOGIN_FIRST, QOC_TRADE_LOGOUT_LAST}};

// A copy of a popup's items, submenus included, appended to the menu.
void AppendMenuCopy(HMENU hTarget, HMENU hSource) {
  for (int i = 0; i < ::GetMenuItemCount(hSource); ++i) {
    char text[256] = "";
    ::GetMenuString(hSource, static_cast<UINT>(i), text, sizeof text, MF_BYPOSITION);
    const UINT state = ::GetMenuState(hSource, static_cast<UINT>(i), MF_BYPOSITION);
    if (HMENU sub = ::GetSubMenu(hSource, i)) {
      HMENU copy = ::CreatePopupMenu();
      AppendMenuCopy(copy, sub);
      ::AppendMenu(hTarget, MF_POPUP, reinterpret_cast<UINT_PTR>(copy), text);
    } else if (state & MF_SEPARATOR) {
      ::AppendMenu(hTarget, MF_SEPARATOR, 0, nullptr);
    } else {
      ::AppendMenu(hTarget, MF_STRING, ::GetMenuItemID(hSource, i), text);
    }
  }
}

// The order into a shown trade bar, switched to the order's market; without an order the bar's
// being shown answers.
BOOL LoadOrderInTradeBar(CTradeBar* pBar, const COrder* pOrder) {
  CWnd* form = pBar ? pBar->GetWnd() : nullptr;
  if (!form || !form->GetSafeHwnd() || !(form->GetStyle() & WS_VISIBLE)) return FALSE;
  if (!pOrder) return TRUE;
  COrder copy = *pOrder;
  const int product = CTradeBar::ProductOfDealType(copy.m_nDealType);
  pBar->ChangeTrade(product == 3 ? 6 : product == 0 ? 0 : 1, 0);
  CDealHelper* helper = pBar->GetActiveTradeDlgDealHelper();
  return helper && helper->LoadOrder(1, &copy) ? TRUE : FALSE;
}

void TradeNotAvailable(const char* what) {
  QoLog().Write(QOLOG_INFO, "CMainFrame: %s not available", what);
}

}  // namespace

// ---- The trade layout and the groups ----

CXTPPropExchange* CMainFrame::GetTradeLayout() const {
  return m_pTradePaneMgr ? m_pTradePaneMgr->GetLayoutRoot() : nullptr;
}

CWnd* CMainFrame::GetTradeCurrentView() const {
  HWND hWnd = m_pTradePageView ? m_pTradePageView->GetCurrentTabHwnd() : nullptr;
  return hWnd && ::IsWindow(hWnd) ? CWnd::FromHandle(hWnd) : nullptr;
}

void CMainFrame::OnSelectGroupCommand(UINT nID) {
  CQotView* view = m_pTradePageView;
  if (!view) return;
  const int group = static_cast<int>(nID) - frame_ids::kGroupIdBase;
  if (group == view->GetCurrentGroup()) return;
  view->SelectGroup(group);
  RedrawGroupViewBar();
  if (CWnd* current = GetTradeCurrentView())
    current->PostMessage(trade_page::QOM_VIEW_ACTIVATED, 0, 0);
}

BOOL CMainFrame::SelectTradeGroup(int nGroup, int nViewIndex, const std::string& param) {
  CQotView* view = m_pTradePageView;
  if (!view) return FALSE;
  if (nGroup == view->GetCurrentGroup()) {
    if (!param.empty()) {
      if (auto* tabs = DYNAMIC_DOWNCAST(CViewTabContainer, view->GetTabView(nViewIndex)))
        tabs->SelectTabView(std::atoi(param.c_str()));
    }
    if (view->GetCurrentTab() != nViewIndex) view->SelectTab(nViewIndex);
    return TRUE;
  }
  // The group opens with these views: the layout is changed in memory only.
  if (auto entry = FindGroupDoc(GetTradeLayout(), static_cast<DWORD>(nGroup + frame_ids::kGroupIdBase))) {
    if (!param.empty()) {
      const std::string name = "View-" + std::to_string(nViewIndex);
      std::unique_ptr<CXTPPropExchange> section(entry->GetSection(name.c_str()));
      std::string className;
      if (section) PX_String(section.get(), "Class", className, "CViewBase");
      const CRuntimeClass* cls = CRuntimeClass::FromName(className.c_str());
      if (section && cls && cls->IsDerivedFrom(RUNTIME_CLASS(CViewTabContainer))) {
        section->SetLoading(FALSE);
        std::string initView = param;
        PX_String(section.get(), "InitView", initView);
      }
    }
    entry->SetLoading(FALSE);
    int initView = nViewIndex;
    PX_Int(entry.get(), "InitView", initView);
  }
  OnSelectGroupCommand(static_cast<UINT>(nGroup + frame_ids::kGroupIdBase));
  return TRUE;
}

BOOL CMainFrame::SelectTradeGroupByKind(int nKind, int nSide) {
  auto entry = FindGroupDoc(GetTradeLayout(), static_cast<DWORD>(nKind + frame_ids::kGroupIdBase));
  if (!entry) return FALSE;
  const char* name = nSide == 0   ? "QueryView"
                     : nSide == 1 ? "MatchView"
                     : nSide == 3 ? "PreOrderView"
                                  : "OrderView";
  CPoint where;
  PX_Point(entry.get(), name, where);
  return SelectTradeGroup(where.x - frame_ids::kGroupIdBase, where.y, "");
}

BOOL CMainFrame::OpenOrderEntry(int nDealType, const COrder* pOrder) {
  // The groups of the markets: stocks, futures and options, Hong Kong stocks.
  const int kind = nDealType == DEAL_HK ? 9
                   : nDealType == DEAL_FUTURE || nDealType == DEAL_OPTION ||
                           nDealType == DEAL_OPT_SPREAD || nDealType == DEAL_FUT_SPREAD
                       ? 1
                       : 0;
  SendMessage(WM_COMMAND, kTradeTabCommand, 0);
  if (!SelectTradeGroupByKind(kind, 2)) return FALSE;
  // The group's order view takes the order when it is an entry view; else the trade page's bar
  // over the tabs, which enters the orders of the group's market.
  if (auto* entry = DYNAMIC_DOWNCAST(CViezOvudo, GetTradeCurrentView())) {
    COrder copy = pOrder ? *pOrder : COrder();
    if (entry->GetTradeBar()->HasWindow() && (!pOrder || entry->LoadOrder(&copy))) return TRUE;
  }
  return LoadOrderInTradeBar(m_pTradePageView ? m_pTradePageView->GetTradeBar() : nullptr,
                             pOrder);
}

BOOL CMainFrame::SelectPackedGroup(WPARAM wParam) {
  const int group = static_cast<int>(wParam & 0xFFFF);
  const int view = static_cast<int>((wParam >> 16) & 0xFFFF);
  if (!SelectTradeGroup(group, view, "")) return FALSE;
  // A group switch makes its current view on a posted activation, but the callers hand the view
  // its orders at once: it is made now.
  if (!GetTradeCurrentView() && m_pTradePageView && m_pTradePageView->GetSafeHwnd())
    m_pTradePageView->SendMessage(CQotView::QOM_ACTIVATE_TAB, 0, 0);
  return TRUE;
}

// ---- Trade links ----

int CMainFrame::OpenOrderInMiniTrade(COrder* pOrder) {
  if (CFrameMgrHost* mgr = GetFrameMgrHost()) mgr->ShowMiniTradeForOrder(pOrder, this);
  return 1;
}

void CMainFrame::OpenTradeLink(const std::string& text) {
  if (text.empty()) return;
  SendMessage(WM_COMMAND, kTradeTabCommand, 0);
  CTradeLinkRequest link;
  if (!ParseTradeLink(text, link)) return;
  CDealMgr* deals = DealMgr();
  if (!deals || !deals->SetActService(link.strService)) return;
  switch (link.nKind) {
    case CTradeLinkRequest::kQuery:
    case CTradeLinkRequest::kOrder: {
      CQotView* view = m_pTradePageView;
      if (view) view->SetBusy(TRUE);
      if (!SelectTradeGroupByKind(link.nGroupKind, link.nSide) && link.nSecondKind >= 0)
        SelectTradeGroupByKind(link.nSecondKind, link.nSide);
      if (view) view->SetBusy(FALSE);
      CWnd* current = GetTradeCurrentView();
      if (link.nKind == CTradeLinkRequest::kQuery && !link.strAccount.empty()) {
        if (auto* titled = DYNAMIC_DOWNCAST(CViewTitleBase, current))
          titled->SelectAccountByText(link.strAccount, TRUE);
      } else if (link.nKind == CTradeLinkRequest::kOrder && link.nGroupKind == 1 && current) {
        // The order entry view switches its trade bar to the trade type of the sub value.
        TradeNotAvailable("the order entry view's trade-type switch");
      }
      break;
    }
    case CTradeLinkRequest::kGroupMenu:
      if (link.nCommandId >= 0)
        SelectTradeGroup(link.nCommandId - frame_ids::kGroupIdBase, link.nViewIndex, "");
      break;
    default:
      break;
  }
}

// ---- Orders and symbols for the order panes ----

BOOL CMainFrame::OrderToTradePane(COrder*) {
  // A page's trade pane comes with the trade panes: no page holds one yet.
  return FALSE;
}

BOOL CMainFrame::OrderToTradeBar(COrder* pOrder) {
  std::unique_ptr<COrder> order(pOrder);
  if (!order || !m_pTradePaneMgr || !IsQuoteEngineConnected()) return FALSE;
  if (!m_pTradePaneMgr->IsKnownService(order->m_strServiceID)) return FALSE;
  if (m_nActivePageID == kTradeGroupsTab)
    return LoadOrderInTradeBar(m_pTradePageView ? m_pTradePageView->GetTradeBar() : nullptr,
                               order.get());
  return m_pTradePaneMgr->OpenTradePaneWithOrder(kOrderToOrderBar, order.get(), TRUE, -1);
}

BOOL CMainFrame::QuickOrderToTradeBar(const std::string& symbol, char side, double price) {
  if (!m_pTradePageView || !m_pTradePaneMgr || symbol.empty()) return FALSE;
  // A quick order is a Hong Kong order (the bar's market 6); a side other than B and S is none.
  COrder order;
  order.m_strSymbol = symbol;
  order.m_nSide = side == 'B' ? NX_SIDE_BUY : side == 'S' ? NX_SIDE_SELL : NX_SIDE_NONE;
  order.m_dPrice = price;
  order.m_nDealType = DEAL_HK;
  // The order rides on the pane command itself: the side commands would build the order of the
  // symbol clicked last, not this one. The pane shows, its bar switches to the order's market,
  // and its form takes the order after the price check.
  return m_pTradePaneMgr->OpenTradePaneWithOrder(kOrderToTradePane, &order, TRUE, -1);
}

double CMainFrame::ReadPanePrice(CStockKey* pSymbol, int nField, UINT nFieldCommand) {
  if (!pSymbol) return kEmptyPrice;
  std::string text;
  const int32_t value = pSymbol->GetFieldString(nField, text);
  if (text != "--") return value == 999999999 ? 999999999.0 : std::atof(text.c_str());
  const BOOL book = nFieldCommand == kBidPriceCommand || nFieldCommand == kAskPriceCommand;
  for (int field : {book ? FIELD_ODD_LAST : FIELD_LAST_PRICE, book ? FIELD_ODD_REF_PRICE : FIELD_REF_PRICE}) {
    text.clear();
    pSymbol->GetFieldString(field, text);
    if (text != "--") return std::atof(text.c_str());
  }
  return kEmptyPrice;
}

int CMainFrame::SendSymbolPriceToPane(CStockKey* pSymbol, int nField, BOOL bAsOrder, int nValue) {
  if (!pSymbol || !m_pTradePaneMgr || !IsQuoteEngineConnected()) return 0;
  std::string id;
  pSymbol->GetID(id, 1);
  if (id.empty()) pSymbol->GetID(id);
  const UINT command = CTradePaneManager::TradeCommandOfField(nField);
  const double price = ReadPanePrice(pSymbol, nField, command);
  if (!m_pTradePaneMgr->IsSupportedSymbolMarket(id)) return 0;
  const int type = pSymbol->GetSymbolType(), sub = pSymbol->GetSubType();
  // Test mode: whether a drop of the field would start a trade (the manager sets the cursor).
  if (bAsOrder) return m_pTradePaneMgr->CanTradeSymbol(type, sub, id, nField) ? 1 : 0;
  if (!CTradePaneManager::IsTradeField(nField) ||
      !m_pTradePaneMgr->RememberSymbol(type, sub, id, price))
    return 0;
  // The manager builds the order of the remembered symbol and price; the docked pane shows with
  // it in its bar (or the trade setting sends it elsewhere).
  m_pTradePaneMgr->OpenTradePaneWithOrder(command, nullptr, TRUE, nValue);
  return 1;
}

void* CMainFrame::SendSymbolToPane(CStockKey* pSymbol, int nField, BOOL bAsOrder,
                                   const std::string& text, CWnd* pOwner) {
  if (!pSymbol) return nullptr;
  std::string value = text;
  if (nField != kTextFieldFirst && nField != kTextFieldSecond) {
    value.clear();
    pSymbol->GetFieldString(nField, value);
  }
  if (value == "--") return nullptr;
  std::string id;
  pSymbol->GetID(id, 1);
  if (!m_pTradePaneMgr || !m_pTradePaneMgr->IsSupportedSymbolMarket(id)) return nullptr;
  // Test mode: non-null when the field of the symbol would start a trade.
  if (bAsOrder)
    return m_pTradePaneMgr->CanTradeSymbol(pSymbol->GetSymbolType(), pSymbol->GetSubType(), id,
                                           nField)
               ? static_cast<void*>(m_pTradePaneMgr.get())
               : nullptr;
  // A price of a symbol the trade panes take opens the owner's frame on its trade page.
  CWnd* top = pOwner ? pOwner->GetTopLevelParent() : nullptr;
  auto* frame = DYNAMIC_DOWNCAST(CMainFrame, top);
  if (!frame || !CTradePaneManager::IsTradeField(nField)) return nullptr;
  char link[128];
  std::snprintf(link, sizeof link, "%s:%s:%d:%d:%s:%d", "Q", "", 0, 0, "", 0);
  frame->OpenTradeLink(link);
  // No quote window holds orders for the basket: the basket view is asked for without any.
  frame->PostMessage(trade_page::QOM_TRADE_ORDERS, static_cast<WPARAM>(1 | (2 << 16)), 0);
  return nullptr;
}

int CMainFrame::SendSpreadToTradePane(CStockKey* pKey, int nField, BOOL bQuery,
                                      const std::string& text, std::vector<COrder*>* pOrders) {
  if (!pKey || text == "--") return 0;
  std::string id;
  pKey->GetID(id, 1);
  if (id.empty()) pKey->GetID(id);
  if (!m_pTradePaneMgr || !m_pTradePaneMgr->IsSupportedSymbolMarket(id)) return 0;
  if (bQuery)
    return m_pTradePaneMgr->CanTradeSymbol(pKey->GetSymbolType(), pKey->GetSubType(), id, nField)
               ? 1
               : 0;
  if (!pOrders || pOrders->empty()) return 0;
  char link[128];
  std::snprintf(link, sizeof link, "%s:%s:%d:%d:%s:%d", "Q", "", 0, 0, "", 0);
  OpenTradeLink(link);
  // The page's basket takes the orders; the frame owns them once posted.
  auto list = std::make_unique<trade_page::CTradeOrderList>();
  list->orders = *pOrders;
  if (!PostMessage(trade_page::QOM_TRADE_ORDERS, static_cast<WPARAM>(1 | (2 << 16)),
                   reinterpret_cast<LPARAM>(list.get())))
    return 0;
  list.release();
  pOrders->clear();
  return 1;
}

void CMainFrame::SendPriceToOrderPane(const std::string& symbol) {
  if (!m_pTradePaneMgr || !m_pTradePaneMgr->GetSite()) return;
  CDealMgr* deals = DealMgr();
  const CTradePriceSetting* setting = deals ? deals->GetTradeSetting() : nullptr;
  CStockMgr2* pool = StockMgr();
  if (!setting || !setting->GetPriceToOrder() || !pool) return;
  std::unique_ptr<CStockKey> key(pool->GetNewStockKey(symbol, nullptr, FALSE, false));
  if (!key) return;
  std::string id;
  key->GetID(id, 1);
  if (id.empty()) key->GetID(id);
  const int market = MapTradeMarketType(key->GetSymbolType(), key->GetSubType());
  const int code = MapTradeMarketCode(key->GetSymbolType(), key->GetSubType());
  if (market == kNoTradeMarket || code == kNoTradeCode) return;
  // Only into a pane the user sees: the price never pops the pane up.
  CTradePane* pane = m_pTradePaneMgr->FindTradePane(-1);
  if (!pane || !pane->IsPaneVisible()) return;
  COrder order;
  order.m_strSymbol = id;
  order.m_nDealType = market;
  order.m_nTradeType = code;
  if (market == DEAL_HK) {
    CTradeSvcSetting* service = GetTradeSvcSetting(m_pTradePaneMgr->GetActiveServiceId());
    if (!service || !service->MatchOrderMarket(&order, FALSE)) return;
  } else if (market == DEAL_FUT_SPREAD) {
    std::string first, second;
    if (!COrderUtil::FutureMID2TwoID(id, first, second)) return;
    char trade1[64] = {}, trade2[64] = {};
    MVGetTradeID(first.c_str(), trade1);
    MVGetTradeID(second.c_str(), trade2);
    if (!trade1[0] || !trade2[0]) return;
    order.m_strSymbol = first;
    order.m_strLeg2Symbol = second;
  }
  m_pTradePaneMgr->OpenTradePaneWithOrder(kOrderToTradePane, &order, TRUE, -1);
}

void CMainFrame::SendSymbolNotice(const std::string& symbol, int nFlags) {
  if (nFlags & 1) SendPriceToOrderPane(symbol);
  if (nFlags & 2)
    SendMessage(QOM_SYMBOL_EVERY_PANE, reinterpret_cast<WPARAM>(symbol.c_str()), 0);
}

void CMainFrame::RefreshTradeBar() {
  // The active service's pane takes its bar's dialog again; then the trade page refreshes.
  if (m_pTradePaneMgr)
    if (CTradePane* pane = m_pTradePaneMgr->FindTradePane(-1))
      pane->ChangeBarDialog(pane->GetKind());
  if (m_pTradePageView) m_pTradePageView->RefreshView();
}

// ---- The program's own menus ----

void CMainFrame::AppendProgramMenus() {
  CMenuRights* rights = GetMenuRights();
  if (!rights) return;
  CMenu* trade = nullptr;
  CMenu* system = nullptr;
  for (int n = 0; n < rights->GetTopMenuCount() && n < kMainPopupCount; ++n) {
    const CMenuRightsMenu* top = rights->GetTopMenu(n);
    if (!top) continue;
    if (top->GetName() == kTradeMenuName) trade = GetMainPopup(n);
    if (top->GetName() == kSystemMenuName) system = GetMainPopup(n);
  }
  // The trading services' log-in and log-out, as the tray menu has them.
  CMgrNX2* services = GetMgrNX();
  CMenu logins;
  if (trade && services && services->GetTradeServiceCount() > 0 && logins.CreatePopupMenu() &&
      services->BuildTradeServiceMenu(&logins)) {
    if (trade->GetMenuItemCount() > 0) trade->AppendMenu(MF_SEPARATOR);
    AppendMenuCopy(trade->GetSafeHmenu(), logins.GetSafeHmenu());
  }
  // A quick-trade frame, which the frame manager opens (a tray-range command it also enables).
  if (trade) {
    if (trade->GetMenuItemCount() > 0) trade->AppendMenu(MF_SEPARATOR);
    trade->AppendMenu(MF_STRING, QOC_QUICK_TRADE_FRAME, win::LoadStringText(kQuickTradeItem).c_str());
  }
  // Without a notification area the tray's menu would be out of reach.
  CFrameMgrHost* mgr = GetFrameMgrHost();
  if (!system || !mgr || mgr->HasTrayIcon()) return;
  HMENU tray = mgr->CopyTrayMenu();
  if (!tray) return;
  if (system->GetMenuItemCount() > 0) system->AppendMenu(MF_SEPARATOR);
  system->AppendMenu(MF_POPUP, reinterpret_cast<UINT_PTR>(tray),
                     win::LoadStringText(kTrayMenuCaption).c_str());
}

// ---- Trade commands ----

void CMainFrame::RunTradeSettings(BOOL bSafety) {
  CDialogNestGuard guard;
  if (!guard.CanProceed(this)) return;
  if (bSafety)
    RunTradeSafeSettingDialog(this);
  else
    RunTradeSettingDialog(this);
}

void CMainFrame::InstallTradeCommands() {
  win::CCommandMap& map = m_commands;
  map.OnCommandRange(kGroupCommandFirst, kGroupCommandLast,
                     [this](UINT id) { OnSelectGroupCommand(id); });
  map.OnUpdateRange(kGroupCommandFirst, kGroupCommandLast, [this](CCmdUI* pCmdUI) {
    pCmdUI->Enable(TRUE);
    const int group = static_cast<int>(pCmdUI->m_nID) - frame_ids::kGroupIdBase;
    pCmdUI->SetCheck(m_pTradePageView && m_pTradePageView->GetCurrentGroup() == group ? 1 : 0);
  });
  map.OnCommand(kTradeSettings, [this] { RunTradeSettings(FALSE); });
  map.OnCommand(kTradeSafeSettings, [this] { RunTradeSettings(TRUE); });
  map.OnCommand(kGroupOrderSetting, [] {
    CDealMgr* deals = DealMgr();
    if (deals && deals->SetGroupOrderSetting())
      deals->SendNotifyWndMsg(QOT_ORDER_EVENT, kGroupOrderChanged, 0);
  });
  map.OnCommand(kMaintAccount, [] {
    if (CDealMgr* deals = DealMgr()) deals->SetMaintAcct();
  });
  map.OnCommand(kAccountAssoc, [this] {
    CDialogNestGuard guard;
    if (guard.CanProceed(this)) TradeNotAvailable("the account association dialog");
  });
  for (UINT id : {kGroupOrderSetting, kMaintAccount, kAccountAssoc})
    map.OnUpdate(id, [](CCmdUI* pCmdUI) { pCmdUI->Enable(IsUserLoggedIn()); });
  // The tray's commands reached from the frames' menus: the frame manager runs them and
  // decides their state.
  for (const auto& range : kTrayCommandRanges) {
    map.OnCommandRange(range[0], range[1], [](UINT id) {
      CFrameMgrHost* mgr = GetFrameMgrHost();
      if (mgr && mgr->GetSafeHwnd()) mgr->SendMessage(WM_COMMAND, id, 0);
    });
    map.OnUpdateRange(range[0], range[1], [](CCmdUI* pCmdUI) {
      CFrameMgrHost* mgr = GetFrameMgrHost();
      BOOL enable = FALSE, check = FALSE;
      if (mgr && mgr->GetTrayCommandState(pCmdUI->m_nID, &enable, &check)) {
        pCmdUI->Enable(enable);
        pCmdUI->SetCheck(check ? 1 : 0);
      } else {
        // The tray has no rule for it: the frame manager takes it whenever it is asked.
        pCmdUI->Enable(mgr != nullptr);
      }
    });
  }
  // The report page tab, which 帳務查詢 shows, comes with a login to the report service: while
  // the frame has none the item is shown disabled.
  map.OnUpdate(kReportTabCommand, [this](CCmdUI* pCmdUI) {
    pCmdUI->Enable(m_pStatusBar && m_pStatusBar->GetTabType(kReportTabId) != 0);
  });
  map.OnCommand(kStockHoldings, [this] {
    PostMessage(WM_COMMAND, kTradeTabCommand, 0);
    SelectTradeGroup(0, 3, "0");
  });
  // 下單交易: the order entry view of stocks.
  map.OnCommand(frame_ids::kOrderEntryCommand, [this] {
    if (!OpenOrderEntry(DEAL_STOCK, nullptr)) TradeNotAvailable("the order entry view");
  });
  map.OnCommand(kFutureHoldings, [this] {
    PostMessage(WM_COMMAND, kTradeTabCommand, 0);
    SelectTradeGroup(1, 3, "0");
  });
}

// ---- Messages of the trade page ----

LRESULT CMainFrame::OnTradeNotice(WPARAM wParam, LPARAM lParam) {
  const int code = static_cast<int>(static_cast<intptr_t>(wParam));
  switch (code) {
    case trade_page::kOrderToPane: {
      std::unique_ptr<COrder> received(reinterpret_cast<COrder*>(lParam));
      if (!received) return 1;
      COrder copy = *received;
      received.reset();
      if (!OrderToTradePane(&copy)) TradeNotAvailable("the frame manager's order window");
      return 1;
    }
    case trade_page::kTradeSettings:
      SendMessage(WM_COMMAND, kTradeSettings, 0);
      return 1;
    case trade_page::kSymbolToBox: {
      std::unique_ptr<trade_page::CTradeSymbolNotice> record(
          reinterpret_cast<trade_page::CTradeSymbolNotice*>(lParam));
      if (!record) return 1;
      SendMessage(QOM_SYMBOL_EVERY_PANE, reinterpret_cast<WPARAM>(record->strSymbol.c_str()),
                  0);
      PutSymbolText(record->strSymbol, 0, record->bMode1 ? 1 : 2, 0);
      return 1;
    }
    case trade_page::kTradeLoginNone:
      SendMessage(WM_COMMAND, frame_ids::kTradeLoginNothing, 0);
      return 0;
    case trade_page::kPendingGroup1:
    case trade_page::kPendingGroup2: {
      CQotView* view = m_pTradePageView;
      if (view && view->GetPendingGroup() >= 0 && view->GetPendingView() >= 0) {
        const int group = view->GetPendingGroup(), index = view->GetPendingView();
        view->SetPending(-1, -1);
        SelectTradeGroup(group, index, "");
        if (CWnd* current = GetTradeCurrentView())
          current->SendMessage(QOT_ORDER_EVENT, wParam, lParam);
        return 1;
      }
      break;
    }
    case trade_page::kOrderToBar:
      OrderToTradeBar(reinterpret_cast<COrder*>(lParam));
      return 1;
    case trade_page::kSelectKindSide: {
      std::unique_ptr<trade_page::CTradeKindSide> record(
          reinterpret_cast<trade_page::CTradeKindSide*>(lParam));
      if (!record) return 1;
      if (record->nSide == 2) {
        if (CFrameMgrHost* mgr = GetFrameMgrHost())
          mgr->PostMessage(QOM_SHOW_OWNED_NOTICE, 0, reinterpret_cast<LPARAM>(GetSafeHwnd()));
        return 1;
      }
      int group = -1;
      if (record->nKind == 0 || record->nKind == 5) group = frame_ids::kGroupIdBase;
      if (record->nKind == 1 || record->nKind == 2 || record->nKind == 3 || record->nKind == 6)
        group = frame_ids::kGroupIdBase + 1;
      if (group < 0) return 1;
      // The store's trade list of the group names the views of each side; without it the
      // group opens on its first view.
      TradeNotAvailable("the menu-rights store's trade list");
      ActivatePage(kTradeGroupsTab, TRUE, FALSE);
      SelectTradeGroup(group - frame_ids::kGroupIdBase, 0, "");
      return 1;
    }
    case trade_page::kQuickTradeView:
      TradeNotAvailable("the quick-trade plug-in view");
      return 1;
    default:
      break;
  }
  if (m_pTradePaneMgr) m_pTradePaneMgr->OnTradeMessage(code, lParam);
  return 1;
}

BOOL CMainFrame::OnTradeMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case QOT_ORDER_EVENT:
      *pResult = OnTradeNotice(wParam, lParam);
      return TRUE;
    case QOM_OPEN_ORDER: {
      std::unique_ptr<COrder> record(reinterpret_cast<COrder*>(lParam));
      CQotView* view = m_pTradePageView;
      if (view) view->SetBusy(TRUE);
      const BOOL selected = SelectPackedGroup(wParam);
      if (view) view->SetBusy(FALSE);
      if (selected && record) {
        try {
          CWnd* current = GetTradeCurrentView();
          if (auto* entry = DYNAMIC_DOWNCAST(CViezOvudo, current))
            entry->LoadOrder(record.get());
          else if (auto* titled = DYNAMIC_DOWNCAST(CViewTitleBase, current))
            titled->SelectAccountFromRecord(record.get());
          else if (current)
            TradeNotAvailable("the order entry view's record operation");
        } catch (...) {
          QoLog().Write(QOLOG_ERROR, "CMainFrame: a trade view failed to take a record");
        }
      }
      *pResult = 1;
      return TRUE;
    }
    case QOM_OPEN_STRATEGY: {
      std::unique_ptr<CStrategyPackVector> packs(reinterpret_cast<CStrategyPackVector*>(lParam));
      if (SelectPackedGroup(wParam) && packs) {
        if (auto* deal = DYNAMIC_DOWNCAST(CViewStrategyDeal, GetTradeCurrentView()))
          deal->AddStrategyLegs(packs.get(), FALSE, TRUE);
        else if (GetTradeCurrentView())
          TradeNotAvailable("the option strategy view");
      }
      *pResult = 1;
      return TRUE;
    }
    case trade_page::QOM_TRADE_ORDERS: {
      std::unique_ptr<trade_page::CTradeOrderList> list(
          reinterpret_cast<trade_page::CTradeOrderList*>(lParam));
      std::vector<COrder> orders;
      if (list) {
        for (COrder* order : list->orders) {
          if (order) orders.push_back(*order);
          delete order;
        }
        list->orders.clear();
      }
      list.reset();
      if (SelectPackedGroup(wParam) && !orders.empty()) {
        // The page's basket view takes the orders (it checks each one).
        if (auto* basket = DYNAMIC_DOWNCAST(CViezOvudoM, GetTradeCurrentView()))
          basket->AddOrders(orders);
        else if (GetTradeCurrentView())
          TradeNotAvailable("the order basket view");
      }
      *pResult = 1;
      return TRUE;
    }
    case QOM_PAGE_MODE:
      if (m_pTradePageView) {
        OnSelectGroupCommand(static_cast<UINT>(wParam));
        if (m_pTradePageView->GetSafeHwnd())
          m_pTradePageView->PostMessage(trade_page::QOM_GROUP_SELECTED, wParam, lParam);
      }
      *pResult = 1;
      return TRUE;
    case QOM_TRADE_UID_CHANGING:
    case QOM_TRADE_UID_CHANGED: {
      const char* service = reinterpret_cast<const char*>(wParam);
      *pResult = 1;
      if (!service || !m_pTradePaneMgr) return TRUE;
      CDealMgr* deals = DealMgr();
      if (message == QOM_TRADE_UID_CHANGING) {
        // Only the active service's pane is taken down before the switch; after it, any
        // service that switched reloads its accounts (they are the new UID's).
        if (m_pTradePaneMgr->GetActiveServiceId() != service) return TRUE;
        m_pTradePaneMgr->OnTradeConnState(service, 0, 0);
        if (deals) deals->UpdateAccount(service, 1);
      } else {
        if (deals) deals->UpdateAccount(service, 0);
        UpdateGroupVisibility();
        m_pTradePaneMgr->OnTradeConnState(service, 2, 0);
      }
      return TRUE;
    }
    default:
      return FALSE;
  }
}
