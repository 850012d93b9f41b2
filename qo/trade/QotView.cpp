/*
 * Runs the trade page: a trade bar on top and, below it, a tab control or a single view, all
 * described by the layout of the owning pane manager. SwitchGroup closes the old group, which
 * stores its view states into the layout, reads the new group's tabs and posts a message that
 * activates the current one. A tab's view is normally made on its first activation, so m_tabViews
 * holds one window handle per tab and null for a view not made yet. The layout is fetched anew at
 * each use, and its absence is handled at each step.
 */
#include "qo/trade/QotView.h"

#include <algorithm>
#include <cstdio>

#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/order/TradeBar.h"
#include "qo/order/ViezOvudoM.h"
#include "qo/report/ViewBase.h"
#include "qo/report/ViewMessages.h"
#include "qo/report/ViewTabContainer.h"
#include "qo/trade/TradeLayout.h"
#include "qo/trade/TradePaneManager.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/TradeTypes.h"
#include "NXObj/NXObj.h"
#include "qoUtil/QoLogMgr.h"
#include "toolkit/PropExchange.h"
#include "win/Dc.h"
#include "win/Frame.h"
#include "win/Messages.h"

IMPLEMENT_DYNCREATE(CQotView, CView)

namespace {

// A group's id in the layout and in messages is its number plus this base: group 11 is 511.
constexpr int kQotGroupIdBase = 500;
// The bar's host kinds: the trade page, its group 12.
constexpr int kHostTradePage = 3;
constexpr int kHostGroup12 = 4;
// The bar's markets (qo/order/TradeBar.h) and its dialog's display mode on the trade page.
constexpr int kBarStock = 0;
constexpr int kBarHongKong = 6;
constexpr int kBarDisplayMode = 4;
// Service-type bits: stocks, overseas securities.
constexpr int kServiceStocks = 1;
// Tested together with the stock bit in SetupTradeBar to choose the bar's first market.
constexpr int kServiceOverseas = 16;
// An order's market kinds and the groups that show them.
constexpr int kQotDealStock = 0;
constexpr int kQotDealForeign = 5;
constexpr int kQotStockGroup = 0;
constexpr int kQotForeignGroup = 11;
// The index here is the index into m_points, so the order of the names must stay as it is.
const char* const kPointNames[5] = {"OrderView", "QueryView", "PreOrderView", "MatchView",
                                    "OrderBucket"};

// Tabs are numbered from 0, so the first one is read from "View-0".
std::string ViewSectionName(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "%s%d", "View-", n);
  return name;
}

// The layout's "GroupDoc" of that id (compact mode); null when none.
std::unique_ptr<CXTPPropExchange> FindQotGroupDoc(CXTPPropExchange* pLayout, int nId) {
  if (!pLayout) return nullptr;
  for (auto& entry : pLayout->GetSections("GroupDoc")) {
    entry->SetCompactMode(TRUE);
    int id = 0;
    PX_Int(entry.get(), "ID", id, 0);
    // The entry is a reference into the list of sections, so it must be moved out to outlive that
    // list. The caller owns the result.
    if (id == nId) return std::move(entry);
  }
  return nullptr;
}

}  // namespace

CQotView::~CQotView() = default;

// Nothing to draw here: WindowProc answers WM_PAINT itself and the children paint the rest.
void CQotView::OnDraw(CDC*) {}

CTradePaneManager* CQotView::GetPaneManager() {
  return dynamic_cast<CTradePaneManager*>(GetOwnerDockPaneManager(this));
}

// The service chosen in the pane manager comes first; without a manager the trading manager's
// active service stands in.
std::string CQotView::ActiveServiceId() {
  if (CTradePaneManager* manager = GetPaneManager()) return manager->GetActiveServiceId();
  CDealMgr* deals = DealMgr();
  return deals ? deals->GetActServiceTSID() : std::string();
}

// Borrowed from the manager and not to be deleted; null when the view has no trade pane manager.
CXTPPropExchange* CQotView::GetActiveLayout() {
  CTradePaneManager* manager = GetPaneManager();
  return manager ? manager->GetLayoutRoot() : nullptr;
}

// Returning -1 makes the creation of the window fail, so a view never lives on without its tab
// control.
int CQotView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CView::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_wndTab.Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN, CRect(0, 0, 0, 0),
                       this, kTabCtrlId))
    return -1;
  SetTabPaintFont(&m_wndTab, m_tabFont);
  return 0;
}

void CQotView::OnInitialUpdate() {
  CView::OnInitialUpdate();
  EnsureTradeBar();
}

// Brings the bar in line with the layout and may be called at any time: it removes the bar when
// the layout has no "TradeBar" section, makes one when it is missing and leaves an existing one
// alone.
void CQotView::EnsureTradeBar() {
  if (!m_hWnd) return;
  CXTPPropExchange* layout = GetActiveLayout();
  std::unique_ptr<CXTPPropExchange> section(layout ? layout->GetSection("TradeBar") : nullptr);
  if (!section) {
    if (m_pTradeBar) {
      // The window is destroyed while its object still exists; only then is the object released.
      if (CWnd* w = m_pTradeBar->GetWnd(); w && w->GetSafeHwnd()) w->DestroyWindow();
      m_pTradeBar.reset();
      LayoutChildren();
    }
    return;
  }
  if (m_pTradeBar) return;
  auto bar = std::make_unique<CTradeBar>();
  // The bar stays in the local pointer until its setup is complete, so a half-made bar never
  // reaches m_pTradeBar and LayoutChildren.
  if (!SetupTradeBar(ActiveServiceId(), bar.get(), this, kHostTradePage, TRUE)) {
    QoLog().Write(QOLOG_ERROR, "CQotView: the trade bar could not be made");
    if (CWnd* w = bar->GetWnd(); w && w->GetSafeHwnd()) w->DestroyWindow();
    return;
  }
  m_pTradeBar = std::move(bar);
  if (CWnd* w = m_pTradeBar->GetWnd()) {
    w->ShowWindow(SW_SHOW);
    w->UpdateWindow();
  }
  LayoutChildren();
}

// EnsureTradeBar keeps a bar that exists, so it has to be dropped first to get a new one.
void CQotView::RecreateTradeBar() {
  if (m_pTradeBar) {
    if (CWnd* w = m_pTradeBar->GetWnd(); w && w->GetSafeHwnd()) w->DestroyWindow();
    m_pTradeBar.reset();
  }
  EnsureTradeBar();
}

// The service, host kind and market are set before TradeBarCreate, while the view and credit types
// need the dialog that exists only after it. On FALSE the bar may already have a window, which the
// caller has to destroy.
BOOL CQotView::SetupTradeBar(const std::string& tsid, CTradeBar* pBar, CWnd* pParent,
                             int nHostKind, BOOL bEnableQuote) {
  CDealMgr* deals = DealMgr();
  if (!pBar || !deals || !pParent) return FALSE;
  pBar->SetupMarketInfo(deals, tsid);
  // The bar lays itself out: the layout's handler class has no work here.
  pBar->SetLayoutHandler(nullptr, tsid);
  int flags = 0;
  NXGetTSServiceType(tsid.c_str(), &flags);
  pBar->SetSupportTrade(flags);
  pBar->SetHostKind(nHostKind);
  pBar->EnableQuote(bEnableQuote);
  pBar->EnableIndicator(FALSE);
  // Only a service with the overseas bit and without the stock bit starts on Hong Kong: flags 16
  // give 6, while flags 17 and 0 give 0.
  pBar->SetTrade((flags & kServiceStocks) || !(flags & kServiceOverseas) ? kBarStock
                                                                         : kBarHongKong);
  if (!pBar->TradeBarCreate(pParent)) return FALSE;
  CTradeBarCtxInterface* dlg = pBar->GetActiveTradeDlgInterface();
  if (!dlg) return FALSE;
  dlg->SetViewType(kBarDisplayMode);
  dlg->SetCreditType(deals->GetCreditType(), 0);
  return TRUE;
}

// Groups 1 and 7 follow the last futures or options market: with 3 remembered, group 1 gives 3;
// with 0 remembered it gives 1. Group 2 has no market, and SwitchGroup hides the bar for it.
int CQotView::TradeTypeOfGroup(int nGroup, int nLastTradeType) {
  // The bar's market of each group number: 500 stocks, 501 futures and options (the last
  // market), 502 and 503 none, 504 stocks, 505 odd lots, 506 stocks, 507 as 501, 508 none,
  // 509 and 510 Hong Kong, 511 emerging stocks, 512 stocks.
  constexpr int kLast = -1;
  constexpr int kTradeOfGroup[kNoGroup] = {0, kLast,        kNoTradeType, kNoTradeType, 0, 7, 0,
                                           kLast, kNoTradeType, 6, 6, 5, 0};
  if (nGroup < 0 || nGroup >= kNoGroup) return kNoTradeType;
  const int trade = kTradeOfGroup[nGroup];
  if (trade != kLast) return trade;
  return nLastTradeType >= 1 && nLastTradeType <= 4 ? nLastTradeType : 1;
}

// A hidden or disabled bar counts as height 0, which hands its space to the tabs.
int CQotView::TradeBarHeight() const {
  CWnd* w = m_pTradeBar ? m_pTradeBar->GetWnd() : nullptr;
  // Its own visibility: the bar is laid out also while the trade page is hidden.
  return w && w->GetSafeHwnd() && w->IsWindowEnabled() && (w->GetStyle() & WS_VISIBLE)
             ? m_pTradeBar->GetHeight()
             : 0;
}

// CloseGroup runs first because it asks the views for their state, and they must still have their
// windows for that. The base class comes last.
void CQotView::OnDestroy() {
  CloseGroup();
  if (CTradePaneManager* manager = GetPaneManager())
    if (CTradeLayout* layout = manager->GetActiveTradeLayout())
      layout->ExchangeOrders(FALSE, manager->GetOrdersConfig());
  if (m_pTradeBar) {
    if (CWnd* w = m_pTradeBar->GetWnd(); w && w->GetSafeHwnd()) w->DestroyWindow();
    m_pTradeBar.reset();
  }
  CView::OnDestroy();
}

void CQotView::RememberTradeType() {
  if (!m_pTradeBar) return;
  const int trade = m_pTradeBar->GetTrade();
  // Only 1 to 4 are remembered, so a visit to a stock group leaves the last futures or options
  // market in place for TradeTypeOfGroup.
  if (trade >= 1 && trade <= 4) m_nLastTradeType = trade;
}

// An index out of range gives the same (-1, -1) that BuildTabs reads for a point the layout does
// not have.
CPoint CQotView::GetGroupPoint(int nIndex) const {
  return nIndex >= 0 && nIndex < 5 ? m_points[nIndex] : CPoint(-1, -1);
}

// The order of the steps matters: the bar's market is remembered before it changes, and the old
// group is closed while m_nGroupId still names it, since CloseGroup stores under that id. A group
// the layout does not describe still gives TRUE, with no tabs.
BOOL CQotView::SwitchGroup(int n) {
  if (n < 0 || n >= kNoGroup) return FALSE;
  RememberTradeType();
  CloseGroup();
  EnsureTradeBar();
  if (CWnd* bar = m_pTradeBar ? m_pTradeBar->GetWnd() : nullptr; bar && bar->GetSafeHwnd()) {
    const int trade = TradeTypeOfGroup(n, m_nLastTradeType);
    if (trade == kNoTradeType) {
      // Disabled as well as hidden, both of which TradeBarHeight reads as no bar.
      bar->EnableWindow(FALSE);
      bar->ShowWindow(SW_HIDE);
    } else {
      bar->EnableWindow(TRUE);
      bar->ShowWindow(SW_SHOW);
      m_pTradeBar->SetHostKind(n == 12 ? kHostGroup12 : kHostTradePage);
      // m_nGroupId still holds the old group here. Going from 500 to group 1 compares 500 with 501
      // and gives TRUE; the first group ever shown gives FALSE.
      const BOOL other = m_nGroupId != 0 && m_nGroupId != n + kQotGroupIdBase;
      m_pTradeBar->ChangeTrade(trade, other);
      if (CDealHelper* helper = m_pTradeBar->GetActiveTradeDlgDealHelper()) {
        const std::string tsid = ActiveServiceId();
        CDealMgr* deals = DealMgr();
        const int state = deals ? deals->TradeConnState(tsid) : 0;
        // States 2 and 3 are reported to the bar's dialog as connected, any other state as not.
        helper->OnServiceChanged(tsid, state == 2 || state == 3, 0);
      }
    }
  }
  LayoutChildren();
  int initView = -1;
  try {
    const int id = n + kQotGroupIdBase;
    m_nGroupId = id;
    BuildTabs(id);
    if (auto entry = FindQotGroupDoc(GetActiveLayout(), id))
      PX_Int(entry.get(), "InitView", initView, -1);
  } catch (...) {
    QoLog().Write(QOLOG_ERROR, "CQotView::SwitchGroup() group %d fails.", n);
    return FALSE;
  }
  // Laid out a second time, now with the new tabs and the single view mode known; the first pass
  // above only settled the bar.
  LayoutChildren();
  if (!m_bSingleView && m_wndTab.m_hWnd && GetTabCount() > 0) {
    // A stored tab outside the group falls back to the first: with three tabs, both -1 and 5
    // select 0.
    const int tab = initView < 0 || initView >= GetTabCount() ? 0 : initView;
    if (m_wndTab.GetCurSel() != tab) m_wndTab.SetCurSel(tab);
  }
  // Posted and not called, so that the view is made and shown after the switch has returned.
  if (m_hWnd) PostMessage(QOM_ACTIVATE_TAB, 0, 0);
  return TRUE;
}

// The reverse of the id base: 511 gives 11, and an id of 0, before any group, gives -1.
int CQotView::GetPageMode() {
  return m_nGroupId >= kQotGroupIdBase ? m_nGroupId - kQotGroupIdBase : -1;
}

BOOL CQotView::SelectGroup(int nGroup) {
  if (!SwitchGroup(nGroup)) return FALSE;
  // Changed only after the switch went through, so a refused number leaves the old group noted.
  m_nGroup = nGroup;
  if (m_hWnd) Invalidate();
  return TRUE;
}

// FALSE means that the layout has no such group. HtmlMode 1 shows the first view alone without
// tabs, and PreCreate 1 makes every view now instead of on its first activation.
BOOL CQotView::BuildTabs(int nGroupId) {
  auto entry = FindQotGroupDoc(GetActiveLayout(), nGroupId);
  if (!entry) return FALSE;
  int html = 0, preCreate = 0, count = 0;
  PX_Int(entry.get(), "HtmlMode", html, 0);
  PX_Int(entry.get(), "PreCreate", preCreate, 0);
  PX_Int(entry.get(), "ViewCount", count, 0);
  m_bSingleView = html == 1;
  for (int i = 0; i < 5; ++i) PX_Point(entry.get(), kPointNames[i], m_points[i], CPoint(-1, -1));
  std::vector<std::string> captions;
  for (int i = 0; i < count; ++i) {
    std::unique_ptr<CXTPPropExchange> view(entry->GetSection(ViewSectionName(i).c_str()));
    // Stops at the first gap: a ViewCount of 4 with sections 0, 1 and 3 gives two tabs.
    if (!view) break;
    view->SetCompactMode(TRUE);
    std::string caption;
    PX_String(view.get(), "Description", caption, "Unkown");
    captions.push_back(caption);
  }
  if (m_bSingleView) {
    if (captions.empty()) return TRUE;
    // The tab control stays hidden in this mode, but GetCurrentCaption reads the caption back from
    // its item 0.
    if (m_wndTab.m_hWnd) m_wndTab.InsertItem(0, captions[0].c_str());
    // The slot must exist before CreateView, which refuses an index outside m_tabViews.
    m_tabViews.assign(1, nullptr);
    if (CViewBase* view = CreateView(nGroupId, 0)) m_hSingleView = view->m_hWnd;
    return TRUE;
  }
  m_tabViews.assign(captions.size(), nullptr);
  for (size_t i = 0; i < captions.size(); ++i)
    if (m_wndTab.m_hWnd) m_wndTab.InsertItem(static_cast<int>(i), captions[i].c_str());
  if (preCreate == 1)
    for (size_t i = 0; i < captions.size(); ++i) CreateView(nGroupId, static_cast<int>(i));
  return TRUE;
}

// Makes the view of one tab from the class name in the layout. On failure the slot stays null, so
// the tab remains and the next activation tries again.
CViewBase* CQotView::CreateView(int nGroupId, int nTab) {
  if (!m_hWnd || nTab < 0 || nTab >= static_cast<int>(m_tabViews.size())) return nullptr;
  try {
    auto entry = FindQotGroupDoc(GetActiveLayout(), nGroupId);
    if (!entry) return nullptr;
    std::unique_ptr<CXTPPropExchange> section(entry->GetSection(ViewSectionName(nTab).c_str()));
    if (!section) return nullptr;
    section->SetCompactMode(TRUE);
    std::string className, description;
    int footer = 0, noTitle = 0, viewData = 0, icon = -1;
    PX_String(section.get(), "Class", className, "");
    PX_Int(section.get(), "Footer", footer, 0);
    PX_Int(section.get(), "NoTitle", noTitle, 0);
    PX_Int(section.get(), "ViewData", viewData, 0);
    PX_Int(section.get(), "IconIndex", icon, -1);
    PX_String(section.get(), "Description", description, "");
    CRuntimeClass* pClass = CRuntimeClass::FromName(className.c_str());
    // The name comes from layout text, so the class is checked before an object of it is made; an
    // unknown or unrelated class gives a log line and an empty tab.
    if (!pClass || !pClass->IsDerivedFrom(RUNTIME_CLASS(CViewBase))) {
      QoLog().Write(QOLOG_INFO,
                    "CQotView::CreateView() view class %s of tab %d of group %d not available",
                    className.c_str(), nTab, nGroupId);
      return nullptr;
    }
    auto* view = dynamic_cast<CViewBase*>(pClass->CreateObject());
    if (!view) return nullptr;
    view->SetViewId(static_cast<unsigned>(footer));
    view->SetShowTitle(noTitle != 1 ? 1 : 0);
    CWnd* parent = this;
    // A view that fails its creation deletes itself.
    if (!view->Create(nullptr, "", WS_CHILD, CRect(0, 0, 0, 0), parent,
                      kFirstViewId + static_cast<UINT>(nTab), nullptr))
      return nullptr;
    view->SetViewType(viewData);
    // Noted before the layout pass below, which finds the views through these handles.
    m_tabViews[static_cast<size_t>(nTab)] = view->m_hWnd;
    view->LoadViewState(section.get());
    LayoutChildren();
    return view;
  } catch (...) {
    QoLog().Write(QOLOG_ERROR, "CQotView::CreateView() tab %d of group %d fails.", nTab, nGroupId);
    return nullptr;
  }
}

void CQotView::CloseGroup() {
  // No group has been opened yet, so there is nothing to store or destroy.
  if (m_nGroup >= kNoGroup && m_nGroupId == 0) return;
  if (CDealMgr* deals = DealMgr()) deals->CancelRequest();
  if (auto entry = FindQotGroupDoc(GetActiveLayout(), m_nGroupId)) {
    // Switches the exchange to storing, so the PX_Int below writes the current tab as InitView,
    // which SwitchGroup reads the next time.
    entry->SetLoading(FALSE);
    int initView = m_wndTab.m_hWnd ? m_wndTab.GetCurSel() : -1;
    PX_Int(entry.get(), "InitView", initView, -1);
    for (int i = 0; i < static_cast<int>(m_tabViews.size()); ++i) {
      CViewBase* view = GetTabView(i);
      if (!view) continue;
      // The view's section is looked up in loading mode, then switched to storing on its own.
      entry->SetLoading(TRUE);
      std::unique_ptr<CXTPPropExchange> section(entry->GetSection(ViewSectionName(i).c_str()));
      if (section) {
        section->SetCompactMode(TRUE);
        section->SetLoading(FALSE);
        // The section's mode sets the direction, so here the call stores the view's state.
        view->LoadViewState(section.get());
      }
    }
  }
  // Done after all states are stored. A view may have destroyed itself meanwhile, so each handle
  // is tested first.
  for (HWND h : m_tabViews)
    if (h && ::IsWindow(h)) ::DestroyWindow(h);
  // m_nGroupId is left as it is, because SwitchGroup still compares it with the new group.
  m_tabViews.clear();
  if (m_wndTab.m_hWnd) m_wndTab.DeleteAllItems();
  m_hSingleView = nullptr;
  m_bSingleView = FALSE;
}

// Loads or stores the view states without closing the group. Tabs whose view was never made are
// skipped, so what the layout holds for them stays.
void CQotView::ExchangeViewStates(BOOL bLoading, BOOL bAllTabs) {
  if (m_nGroup >= kNoGroup) return;
  auto entry = FindQotGroupDoc(GetActiveLayout(), m_nGroupId);
  if (!entry) return;
  const int current = GetCurrentTab();
  for (int i = 0; i < static_cast<int>(m_tabViews.size()); ++i) {
    if (!bAllTabs && i != current) continue;
    CViewBase* view = GetTabView(i);
    std::unique_ptr<CXTPPropExchange> section(entry->GetSection(ViewSectionName(i).c_str()));
    if (!view || !section) continue;
    section->SetCompactMode(TRUE);
    section->SetLoading(bLoading);
    view->LoadViewState(section.get());
  }
}

// Passes a connection change to the views that exist and then to the bar's dialog; a view made
// later does not get it from here. Any state but 0 counts as connected.
void CQotView::OnTradeConnState(const std::string& tsid, int nState, int nExtra) {
  if (m_bSingleView) {
    if (auto* view = dynamic_cast<CViewBase*>(GetCurrentViewWindow()))
      view->OnTradeServiceChanged(tsid, nState != 0);
  } else {
    for (int i = 0; i < GetTabCount(); ++i)
      if (CViewBase* view = GetTabView(i); view && view->m_hWnd)
        view->OnTradeServiceChanged(tsid, nState != 0);
  }
  if (nState == 0) ClearShareRecs();
  if (CDealHelper* helper = m_pTradeBar ? m_pTradeBar->GetActiveTradeDlgDealHelper() : nullptr)
    helper->OnServiceChanged(tsid, nState != 0, nExtra);
}

// Counts the tabs, including those whose view has not been made.
int CQotView::GetTabCount() const { return static_cast<int>(m_tabViews.size()); }

// Null covers a wrong index, a view not made yet and one whose window is gone. FromHandlePermanent
// returns only objects attached to the window, never a temporary wrapper, so the cast sees the
// real class.
CViewBase* CQotView::GetTabView(int nTab) {
  if (nTab < 0 || nTab >= GetTabCount()) return nullptr;
  const HWND h = m_tabViews[static_cast<size_t>(nTab)];
  if (!h || !::IsWindow(h)) return nullptr;
  return dynamic_cast<CViewBase*>(CWnd::FromHandlePermanent(h));
}

std::string CQotView::GetTabCaption(int nTab) const {
  if (!m_wndTab.m_hWnd || nTab < 0 || nTab >= m_wndTab.GetItemCount()) return std::string();
  return m_wndTab.GetItemText(nTab);
}

// In single view mode the hidden tab control is not asked: the one view is tab 0. -1 means no tab.
int CQotView::GetCurrentTab() {
  if (m_bSingleView) return GetTabCount() > 0 ? 0 : -1;
  return m_wndTab.m_hWnd ? m_wndTab.GetCurSel() : -1;
}

CWnd* CQotView::GetCurrentViewWindow() {
  const HWND h = GetCurrentTabHwnd();
  return h ? CWnd::FromHandle(h) : nullptr;
}

// The single view is kept in a handle of its own; otherwise the current tab's view is taken, which
// is null until it has been activated once.
HWND CQotView::GetCurrentTabHwnd() {
  if (m_bSingleView) return m_hSingleView && ::IsWindow(m_hSingleView) ? m_hSingleView : nullptr;
  CViewBase* view = GetTabView(GetCurrentTab());
  return view ? view->m_hWnd : nullptr;
}

std::string CQotView::GetCurrentCaption() {
  if (m_bSingleView) return GetTabCaption(0);
  const int tab = GetCurrentTab();
  if (tab < 0) return std::string();
  // A tab that holds tabs of its own gives the caption of the inner one.
  if (auto* tabs = dynamic_cast<CViewTabContainer*>(GetTabView(tab)))
    return tabs->GetCurrentTabCaption();
  return GetTabCaption(tab);
}

// Market kind 0 belongs to group 0 and kind 5 to group 11; any other kind stays in the current
// group. Within the same group the tab is switched directly, while another group is asked of the
// main frame with its id, such as 511, and the tab in the message.
BOOL CQotView::SwitchTradeTab(int nMarketKind, int nTab) {
  const int current = GetCurrentGroup();
  const int group = nMarketKind == kQotDealStock     ? kQotStockGroup
                    : nMarketKind == kQotDealForeign ? kQotForeignGroup
                                                      : current;
  if (group == current && current >= 0) {
    if (GetCurrentTab() != nTab) SelectTab(nTab);
    return TRUE;
  }
  if (group < 0) return FALSE;
  CWnd* frame = GetOwnerMainFrame(this);
  return frame && frame->PostMessage(QOM_PAGE_MODE, static_cast<WPARAM>(group + kQotGroupIdBase),
                                     static_cast<LPARAM>(nTab));
}

BOOL CQotView::SelectTab(int nTab) {
  if (m_bSingleView || nTab < 0 || nTab >= GetTabCount()) return FALSE;
  SelectTabIndex(nTab);
  return TRUE;
}

// Does not check the index; each caller has to bring it into range first.
void CQotView::SelectTabIndex(int nTab) {
  if (m_wndTab.m_hWnd) {
    m_wndTab.SetCurSel(nTab);
    m_wndTab.UpdateWindow();
  }
  // Requests of the tab being left are cancelled before the new view is activated and may ask for
  // its own data.
  if (CDealMgr* deals = DealMgr()) deals->CancelRequest();
  OnActivateTab();
}

// The common end of each way to change a tab: it makes the view if needed, shows it alone, tells
// it that it is active and updates the frame and the log.
void CQotView::OnActivateTab() {
  const int tab = GetCurrentTab();
  CViewBase* view =
      m_bSingleView ? dynamic_cast<CViewBase*>(GetCurrentViewWindow()) : GetTabView(tab);
  if (!view && !m_bSingleView && tab >= 0) {
    // A view made now goes on as a shown one does, so it is activated once, as on any later
    // selection.
    view = CreateView(m_nGroupId, tab);
    // When the view cannot be made, the one shown before is left as it was.
    if (!view) return;
    LayoutChildren();
    view->SendMessage(WM_INITIALUPDATE, 0, 0);
  }
  if (!view) return;
  // Only the current view shows.
  for (int i = 0; i < GetTabCount(); ++i)
    if (CViewBase* other = GetTabView(i); other && other != view) other->ShowWindow(SW_HIDE);
  view->ShowWindow(SW_SHOW);
  view->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
  view->OnViewActivated({});
  view->UpdateWindow();
  // Makes the inner view the frame's active one, so that commands are routed to it and not to this
  // container.
  if (CFrameWnd* frame = GetParentFrame()) frame->SetActiveView(view);
  if (CDocument* doc = GetDocument()) doc->SetTitle("");
  if (CWnd* top = GetTopLevelParent())
    if (auto* main = dynamic_cast<CFrameWnd*>(top)) main->OnUpdateFrameTitle(TRUE);
  const std::string caption = GetCurrentCaption();
  CQoLogMgr::WriteLog("CQotView", "TAB_CHANGE", caption.c_str());
}

void CQotView::OnTabSelChange() {
  if (m_wndTab.m_hWnd) m_wndTab.UpdateWindow();
  MSG msg;
  // Takes left clicks that are still queued for the tab control and drops them, so that clicks
  // made while a view was loading do not switch tabs again.
  while (::PeekMessage(&msg, m_wndTab.m_hWnd, WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE)) {
  }
  if (CDealMgr* deals = DealMgr()) deals->CancelRequest();
  OnActivateTab();
}

BOOL CQotView::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  // Other controls send notifications too, so both the sender and the code are checked; the rest
  // goes to the base class.
  if (hdr && m_wndTab.m_hWnd && hdr->hwndFrom == m_wndTab.m_hWnd &&
      hdr->code == CTabCtrl::kSelChange) {
    OnTabSelChange();
    if (pResult) *pResult = 0;
    return TRUE;
  }
  return CView::OnNotify(wParam, lParam, pResult);
}

BOOL CQotView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == QOT_ORDER_EVENT) {
    // On a basket's tab the bar's order becomes a row of the basket, as the basket's own bar's
    // would.
    if (auto* basket = dynamic_cast<CViezOvudoM*>(GetCurrentViewWindow());
        basket && basket->GetSafeHwnd() && basket->HasOwnBar() && wParam == QOT_ORDER_EVENT_SEND) {
      *pResult = basket->SendMessage(QOT_ORDER_EVENT, wParam, lParam);
      // Handled by the basket, so the main frame does not see this order event as well.
      return TRUE;
    }
    // The bar's notices are its owner's, the main frame's: it sends the bar's order there.
    CWnd* frame = GetTopLevelParent();
    *pResult = frame && frame != this && frame->GetSafeHwnd()
                   ? frame->SendMessage(QOT_ORDER_EVENT, wParam, lParam)
                   : 0;
    return TRUE;
  }
  if (message == QOM_ACTIVATE_TAB) {
    // The message that SwitchGroup posts as its last step.
    OnActivateTab();
    *pResult = 0;
    return TRUE;
  }
  if (message == QOM_SELECT_TAB) {
    const int tab = static_cast<int>(lParam);
    // An index outside the group is ignored, but the message still counts as handled.
    if (tab >= 0 && tab < GetTabCount()) SelectTabIndex(tab);
    *pResult = 1;
    return TRUE;
  }
  return CView::OnMessage(message, wParam, lParam, pResult);
}

// Ctrl+Tab and Ctrl+Page Down go to the next tab, Ctrl+Shift+Tab and Ctrl+Page Up to the previous
// one. The base class gets the key first, and a single view has no tabs to step through.
BOOL CQotView::PreTranslateMessage(MSG* pMsg) {
  if (CView::PreTranslateMessage(pMsg)) return TRUE;
  if (!pMsg || pMsg->message != WM_KEYDOWN || !m_hWnd || !m_wndTab.m_hWnd || m_bSingleView)
    return FALSE;
  const int count = GetTabCount();
  if (count <= 0 || (::GetKeyState(VK_CONTROL) & 0x8000) == 0) return FALSE;
  const int current = m_wndTab.GetCurSel();
  int next = -1;
  if (pMsg->wParam == VK_TAB)
    next = (::GetKeyState(VK_SHIFT) & 0x8000) ? current - 1 : current + 1;
  else if (pMsg->wParam == VK_NEXT)
    next = current + 1;
  else if (pMsg->wParam == VK_PRIOR)
    next = current - 1;
  else
    return FALSE;
  // Wraps at both ends. In C++ the remainder of a negative number is negative, hence the added
  // count: with three tabs, 2 + 1 gives 0 and 0 - 1 gives 2.
  next = (next % count + count) % count;
  SelectTabIndex(next);
  return TRUE;
}

LRESULT CQotView::WindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_PAINT) {
    // Constructing the paint context validates the window, so WM_PAINT can end here without the
    // base class.
    CPaintDC dc(this);
    CRect rc;
    GetClientRect(&rc);
    dc.FillSolidRect(&rc, ::GetSysColor(COLOR_BTNFACE));
    return 0;
  }
  return CView::WindowProc(message, wParam, lParam);
}

// Places the bar at the top and gives what is left to the single view or the tabs. It has to run
// after each change of the bar, the tabs or the window size.
void CQotView::LayoutChildren() {
  if (!m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  if (rc.IsRectEmpty()) return;
  if (m_bSingleView) {
    if (m_wndTab.m_hWnd) m_wndTab.ShowWindow(SW_HIDE);
    if (const int height = TradeBarHeight(); height > 0) {
      m_pTradeBar->GetWnd()->MoveWindow(CRect(rc.left, rc.top, rc.right, rc.top + height));
      // Limited to the bottom edge, so a window lower than the bar gives the view an empty area
      // and not a negative one: height 30 in a client area of 20 puts the top at 20.
      rc.top = std::min(rc.bottom, rc.top + height);
    }
    if (m_hSingleView && ::IsWindow(m_hSingleView)) {
      CWnd* view = CWnd::FromHandle(m_hSingleView);
      view->MoveWindow(&rc);
      view->ShowWindow(SW_SHOW);
    }
    return;
  }
  if (CWnd* bar = m_pTradeBar ? m_pTradeBar->GetWnd() : nullptr; bar && bar->GetSafeHwnd()) {
    // The bar keeps its height across the full width; the tabs take the rest.
    const int height = TradeBarHeight();
    // A hidden bar has height 0 and is not moved, so it keeps its size for the next time it shows.
    if (height > 0) bar->MoveWindow(CRect(rc.left, rc.top, rc.right, rc.top + height));
    rc.top = std::min(rc.bottom, rc.top + height);
  }
  if (!m_wndTab.m_hWnd) return;
  m_wndTab.ShowWindow(SW_SHOW);
  m_wndTab.MoveWindow(&rc);
  CRect area = rc;
  // Turns the control's outer rectangle into the area below its tab strip, where the views go.
  m_wndTab.AdjustRect(FALSE, &area);
  // Hidden views are sized too, so a tab already has the right size when it is selected.
  for (int i = 0; i < GetTabCount(); ++i)
    if (CViewBase* view = GetTabView(i)) view->MoveWindow(&area);
}

void CQotView::OnSize(UINT nType, int cx, int cy) {
  CView::OnSize(nType, cx, cy);
  // A minimized window reports size 0, which would squeeze the children for nothing.
  if (cx > 0 && cy > 0) LayoutChildren();
}

void CQotView::RefreshView() {
  if (GetSafeHwnd()) Invalidate();
}
