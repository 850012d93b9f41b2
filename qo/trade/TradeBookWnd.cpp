#include "qo/trade/TradeBookWnd.h"

#include <cstdio>

#include "qo/base/AppLog.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/report/ViewBase.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/LayoutBuilder.h"
#include "toolkit/PropExchange.h"
#include "toolkit/TabControl.h"
#include "toolkit/TabPaintManager.h"
#include "win/Messages.h"

IMPLEMENT_DYNCREATE(CTradeBookWnd, CWnd)

namespace tradebook {

constexpr const char* kRecordRoot = "XTConfig";
const char* const kBookPointNames[5] = {"OrderView", "QueryView", "PreOrderView", "MatchView",
                                        "OrderBucket"};
// The trade view's tab look.
constexpr int kTabAppearance = 3;
constexpr int kTabColorSet = 32;

std::string BookViewSection(int n) {
  char name[32];
  std::snprintf(name, sizeof name, "View-%d", n);
  return name;
}

std::unique_ptr<CXTPPropExchange> FindBookGroupDoc(CXTPPropExchange* pRoot, int nId) {
  if (!pRoot) return nullptr;
  for (auto& entry : pRoot->GetSections("GroupDoc")) {
    entry->SetCompactMode(TRUE);
    int id = 0;
    PX_Int(entry.get(), "ID", id, 0);
    if (id == nId) return std::move(entry);
  }
  return nullptr;
}

}  // namespace tradebook

CTradeBookWnd::CTradeBookWnd() = default;
CTradeBookWnd::~CTradeBookWnd() = default;

int CTradeBookWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  m_pTabCtrl = std::make_unique<CXTPTabControl>();
  m_pShareRecs = std::make_unique<CViewShareRecList>();
  if (!m_pTabCtrl->Create(WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | WS_CLIPCHILDREN,
                          CRect(0, 0, 0, 0), this, kTabCtrlId))
    return -1;
  if (CXTPTabPaintManager* paint = m_pTabCtrl->GetPaintManager()) {
    paint->SetAppearance(tradebook::kTabAppearance);
    paint->SetLayout(xtpTabLayoutAutoSize);
    paint->SetColor(tradebook::kTabColorSet);
    paint->SetPosition(xtpTabPositionTop);
  }
  if (g_pStockMgr) g_pStockMgr->AddNotifyWnd(m_hWnd);
  return 0;
}

void CTradeBookWnd::OnDestroy() {
  CloseViews();
  if (m_pTabCtrl && m_pTabCtrl->GetSafeHwnd()) m_pTabCtrl->DestroyWindow();
  m_pTabCtrl.reset();
  m_pShareRecs.reset();
  if (g_pStockMgr) g_pStockMgr->RemoveNotifyWnd(m_hWnd);
  CWnd::OnDestroy();
}

void CTradeBookWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  if (m_pTabCtrl && m_pTabCtrl->GetSafeHwnd() && m_pTabCtrl->IsWindowEnabled() && cx > 0 && cy > 0)
    m_pTabCtrl->MoveWindow(0, 0, cx, cy);
}

BOOL CTradeBookWnd::LoadTradeBookText(const std::string& xml) {
  auto record = std::make_unique<CXTPPropExchangeXMLNode>(TRUE, tradebook::kRecordRoot);
  if (xml.empty() || !record->LoadFromString(xml)) {
    m_pRecord.reset();
    return FALSE;
  }
  m_pRecord = std::move(record);
  return TRUE;
}

void CTradeBookWnd::ReloadTradeBook() {
  if (!m_hWnd) return;
  CDealMgr* deals = DealMgr();
  const std::string tsid = deals ? deals->GetActServiceTSID() : std::string();
  CloseViews();
  m_nGroupId = kTradeBookGroup;
  LoadTradeBookText(CLayoutBuilder::GetTradeBookXML(tsid));
  if (!BuildTabs(kTradeBookGroup)) return;
  if (GetTabCount() > 0) {
    m_pTabCtrl->SetCurSel(0);
    OnActivateTab();
  }
}

BOOL CTradeBookWnd::BuildTabs(int nGroupId) {
  if (!m_pTabCtrl || !m_pTabCtrl->GetSafeHwnd()) return FALSE;
  auto entry = tradebook::FindBookGroupDoc(m_pRecord.get(), nGroupId);
  if (!entry) return FALSE;
  for (int i = 0; i < 5; ++i)
    PX_Point(entry.get(), tradebook::kBookPointNames[i], m_points[i], CPoint(-1, -1));
  int preCreate = 0, count = 0;
  PX_Int(entry.get(), "PreCreate", preCreate, 0);
  PX_Int(entry.get(), "ViewCount", count, 0);
  int tabs = 0;
  for (int i = 0; i < count; ++i) {
    std::unique_ptr<CXTPPropExchange> view(
        entry->GetSection(tradebook::BookViewSection(i).c_str()));
    if (!view) break;
    view->SetCompactMode(TRUE);
    std::string caption;
    PX_String(view.get(), "Description", caption, "Unkown");
    m_pTabCtrl->InsertItem(i, caption.c_str());
    ++tabs;
  }
  if (preCreate == 1)
    for (int i = 0; i < tabs; ++i) CreateView(nGroupId, i);
  return TRUE;
}

CViewBase* CTradeBookWnd::CreateView(int nGroupId, int nTab) {
  if (!m_hWnd || !m_pTabCtrl || nTab < 0 || nTab >= GetTabCount()) return nullptr;
  try {
    auto entry = tradebook::FindBookGroupDoc(m_pRecord.get(), nGroupId);
    if (!entry) return nullptr;
    std::unique_ptr<CXTPPropExchange> section(
        entry->GetSection(tradebook::BookViewSection(nTab).c_str()));
    if (!section) return nullptr;
    section->SetCompactMode(TRUE);
    std::string className, description;
    int footer = 0, noTitle = 0, viewData = 0, icon = -1;
    PX_String(section.get(), "Class", className, "");
    PX_Int(section.get(), "Footer", footer, 0);
    PX_String(section.get(), "Description", description, "");
    PX_Int(section.get(), "IconIndex", icon, -1);
    PX_Int(section.get(), "NoTitle", noTitle, 0);
    PX_Int(section.get(), "ViewData", viewData, 0);
    CRuntimeClass* pClass = CRuntimeClass::FromName(className.c_str());
    if (!pClass || !pClass->IsDerivedFrom(RUNTIME_CLASS(CViewBase))) {
      QoLog().Write(QOLOG_INFO, "CTradeBookWnd::CreateView() view class %s of tab %d not available",
                    className.c_str(), nTab);
      return nullptr;
    }
    auto* view = dynamic_cast<CViewBase*>(pClass->CreateObject());
    if (!view) return nullptr;
    view->SetViewId(static_cast<unsigned>(footer));
    view->SetShowTitle(noTitle != 1 ? 1 : 0);
    // A view that fails its creation deletes itself.
    if (!view->Create(nullptr, "", WS_CHILD, CRect(0, 0, 0, 0), m_pTabCtrl.get(),
                      kFirstViewId + static_cast<UINT>(nTab), nullptr))
      return nullptr;
    view->SetViewType(viewData);
    if (CXTPTabManagerItem* item = m_pTabCtrl->GetItem(nTab)) item->SetHandle(view->m_hWnd);
    view->LoadViewState(section.get());
    view->SendMessage(WM_INITIALUPDATE, 0, 0);
    return view;
  } catch (...) {
    QoLog().Write(QOLOG_ERROR, "CTradeBookWnd::CreateView() tab %d fails.", nTab);
    return nullptr;
  }
}

void CTradeBookWnd::CloseViews() {
  if (CDealMgr* deals = DealMgr()) deals->CancelRequest();
  if (!m_pTabCtrl) return;
  for (int i = 0; i < m_pTabCtrl->GetItemCount(); ++i) {
    CXTPTabManagerItem* item = m_pTabCtrl->GetItem(i);
    const HWND h = item ? item->GetHandle() : nullptr;
    if (item) item->SetHandle(nullptr);
    if (h && ::IsWindow(h)) ::DestroyWindow(h);
  }
  m_pTabCtrl->DeleteAllItems();
}

int CTradeBookWnd::GetTabCount() const { return m_pTabCtrl ? m_pTabCtrl->GetItemCount() : 0; }

int CTradeBookWnd::GetCurrentTab() const { return m_pTabCtrl ? m_pTabCtrl->GetCurSel() : -1; }

CViewBase* CTradeBookWnd::GetTabView(int nTab) const {
  CXTPTabManagerItem* item = m_pTabCtrl ? m_pTabCtrl->GetItem(nTab) : nullptr;
  const HWND h = item ? item->GetHandle() : nullptr;
  if (!h || !::IsWindow(h)) return nullptr;
  return dynamic_cast<CViewBase*>(CWnd::FromHandlePermanent(h));
}

CPoint CTradeBookWnd::GetGroupPoint(int nIndex) const {
  return nIndex >= 0 && nIndex < 5 ? m_points[nIndex] : CPoint(-1, -1);
}

void CTradeBookWnd::OnActivateTab() {
  if (!m_pTabCtrl) return;
  const int tab = m_pTabCtrl->GetCurSel();
  if (tab < 0) return;
  CViewBase* view = GetTabView(tab);
  if (!view) {
    if (!CreateView(m_nGroupId, tab)) return;
    // Selected again, so the tab control shows the new window.
    m_pTabCtrl->SetSelectedItem(nullptr);
    m_pTabCtrl->SetCurSel(tab);
    view = GetTabView(tab);
  }
  if (!view) return;
  view->SendMessage(WM_IDLEUPDATECMDUI, 0, 0);
  view->UpdateWindow();
}

void CTradeBookWnd::OnTabSelChange() {
  if (m_pTabCtrl && m_pTabCtrl->GetSafeHwnd()) {
    m_pTabCtrl->UpdateWindow();
    MSG msg;
    while (
        ::PeekMessage(&msg, m_pTabCtrl->GetSafeHwnd(), WM_LBUTTONDOWN, WM_LBUTTONDOWN, PM_REMOVE)) {
    }
  }
  if (CDealMgr* deals = DealMgr()) deals->CancelRequest();
  OnActivateTab();
}

LRESULT CTradeBookWnd::OnSelectFirstTab() {
  if (m_pTabCtrl && GetTabCount() > 0) {
    m_pTabCtrl->SetCurSel(0);
    m_pTabCtrl->UpdateWindow();
  }
  if (CDealMgr* deals = DealMgr()) deals->CancelRequest();
  OnActivateTab();
  return 1;
}

void CTradeBookWnd::OnTradeConnState(const std::string& tsid, int nState) {
  for (int i = 0; i < GetTabCount(); ++i)
    if (CViewBase* view = GetTabView(i); view && view->m_hWnd)
      view->OnTradeServiceChanged(tsid, nState != 0);
  if (nState == 0 && m_pShareRecs) m_pShareRecs->Clear();
}

BOOL CTradeBookWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (hdr && hdr->idFrom == kTabCtrlId && hdr->code == TCN_SELCHANGE) {
    OnTabSelChange();
    if (pResult) *pResult = 0;
    return TRUE;
  }
  return CWnd::OnNotify(wParam, lParam, pResult);
}

BOOL CTradeBookWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == QOM_ACTIVATE_TAB) {
    OnActivateTab();
    *pResult = 0;
    return TRUE;
  }
  if (message == QOM_SELECT_FIRST_TAB) {
    *pResult = OnSelectFirstTab();
    return TRUE;
  }
  return CWnd::OnMessage(message, wParam, lParam, pResult);
}

CViewShareRec* CTradeBookWnd::FindShareRec(const CViewShareRec& key) const {
  return m_pShareRecs ? m_pShareRecs->Find(key) : nullptr;
}

BOOL CTradeBookWnd::AddShareRec(std::shared_ptr<CViewShareRec> rec) {
  return m_pShareRecs ? m_pShareRecs->Add(std::move(rec)) : FALSE;
}

std::vector<CViewShareRec*> CTradeBookWnd::FindShareRecsByName(const std::string& name) const {
  return m_pShareRecs ? m_pShareRecs->FindByName(name) : std::vector<CViewShareRec*>();
}
