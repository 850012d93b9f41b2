/*
 * Relays a pane's events to a child view that is made at run time from its class name. The first
 * activation creates the view, and later symbol, colour, font, reload, key and size events go to
 * it as direct calls or synchronous messages. The view frees itself with its window, so the
 * handlers ask GetView whether it still lives before they use the typed pointer. In the other
 * direction, clicks, focus and tool selection go up to the pane or its host.
 */
#include "qo/tick/TickHKWnd.h"

#include "qo/base/Messages.h"
#include "qo/chart/ToolMgr.h"
#include "qo/document/ChildViewWnd.h"
#include "qo/document/ColorScheme.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneFrame.h"
#include "qo/pane/PaneWnd.h"
#include "qo/tick/TickPaneHost.h"
#include "qoStock/StockKey.h"
#include "win/Dc.h"
#include "win/Module.h"
#include "win/RuntimeClass.h"

IMPLEMENT_DYNCREATE(CTickHKWnd, CTickChildWnd)

namespace {

constexpr char kThkViewClass[] = "CHKModuleViewWnd";
constexpr UINT kThkNotAvailable = 43695;

bool ThkIsOfClass(CWnd* pWnd, const char* name) {
  CRuntimeClass* cls = pWnd ? CRuntimeClass::FromName(name) : nullptr;
  return cls && pWnd->IsKindOf(cls);
}

}  // namespace

CTickHKWnd::CTickHKWnd() = default;

// The view deletes itself with its window.
CTickHKWnd::~CTickHKWnd() = default;

CWnd* CTickHKWnd::GetView() const { return m_hView && ::IsWindow(m_hView) ? m_pView : nullptr; }

BOOL CTickHKWnd::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_CLIPCHILDREN;
  return CTickChildWnd::PreCreateWindow(cs);
}

BOOL CTickHKWnd::CreateView() {
  // The old view goes first and both members are cleared, so a failure below leaves GetView
  // returning null.
  if (CWnd* old = GetView()) old->DestroyWindow();
  m_pView = nullptr;
  m_hView = nullptr;
  CRuntimeClass* cls = CRuntimeClass::FromName(kThkViewClass);
  // A class registered without dynamic creation has a null m_pfnCreateObject. That case, an
  // unknown name and an object that is no CChildViewWnd all end in the missing-view branch.
  CObject* object = cls && cls->m_pfnCreateObject ? cls->CreateObject() : nullptr;
  auto* view = dynamic_cast<CChildViewWnd*>(object);
  if (!view) {
    delete object;
    m_bViewMissing = TRUE;
    return FALSE;
  }
  CRect rc;
  GetClientRect(&rc);
  // A child view that fails in its creation deletes itself.
  if (!view->Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, rc, this, kViewId))
    return FALSE;
  // The members are set only once Create has succeeded. After a failure m_bViewCreated keeps its
  // value, so while it is still FALSE the next activation tries again.
  m_pView = view;
  m_hView = view->GetSafeHwnd();
  RefreshSymbol();
  m_pView->InitView();
  m_bViewCreated = TRUE;
  return TRUE;
}

void CTickHKWnd::RefreshSymbol() {
  m_pAttr = GetStockKey();
  auto* pane = DYNAMIC_DOWNCAST(CPaneWnd, GetParentPane());
  CPaneFrame* frame = pane ? pane->GetPaneFrame() : nullptr;
  // Only the visible pane of the active frame takes the focus, so a colour change cannot pull it
  // to a pane in the background.
  if (m_pAttr && pane && pane->IsWindowVisible() && frame && frame->IsActivePane()) pane->SetFocus();
}

void CTickHKWnd::OnSymbolChanged() {
  m_pAttr = GetStockKey();
  if (!m_pAttr || !GetView()) return;
  std::string id;
  m_pAttr->GetID(id);
  // The message passes a pointer into the local id string. SendMessage returns only after the view
  // has handled it; a posted message would arrive with the string gone.
  m_pView->SendMessage(QOM_SYMBOL_TEXT, reinterpret_cast<WPARAM>(id.c_str()), 0);
}

void CTickHKWnd::OnActivate(BOOL bShown) {
  // This branch serves both hiding and showing again after the view was created. It drops the
  // cached key and cancels the tool if the pane's tool child is one of the two named module
  // windows. Only a first showing reaches the creation below.
  if (!bShown || m_bViewCreated) {
    m_pAttr = nullptr;
    ITickPaneHost* host = FindPaneHost();
    CWnd* tool = host ? host->GetToolChild() : nullptr;
    if (ThkIsOfClass(tool, "CTickChartHKModuleWnd") || ThkIsOfClass(tool, "CTickKHKModuleWnd"))
      if (CToolMgr* mgr = GetToolMgr()) mgr->CancelTool(tool);
  } else if (bShown && !m_bViewCreated && GetSafeHwnd()) {
    CreateView();
    Invalidate();
  }
  if (GetView()) m_pView->ShowWindow(bShown ? SW_SHOW : SW_HIDE);
}

void CTickHKWnd::OnColorChanged() {
  RefreshSymbol();
  if (GetView()) m_pView->SendMessage(QOM_COLOR_CHANGED, 0, 0);
  if (GetSafeHwnd()) Invalidate();
}

void CTickHKWnd::OnFontChanged() {
  if (GetView()) m_pView->RefreshFont();
}

void CTickHKWnd::OnDataReload() {
  if (GetView()) m_pView->SendMessage(QOM_RELOAD_DATA, 0, 0);
}

void CTickHKWnd::OnSelect(BOOL bSelect) {
  if (bSelect && GetView())
    m_pView->SendMessage(QOM_DRAW_TOOL, kSelectCode, bSelect);
}

void CTickHKWnd::OnDraw(CDC* pDC) {
  // The view draws everything; only its absence is said.
  if (m_bViewMissing && pDC) DrawNoticeText(pDC, win::LoadStringText(kThkNotAvailable));
}

BOOL CTickHKWnd::ActivatePaneFrame() {
  auto* pane = DYNAMIC_DOWNCAST(CPaneWnd, GetParentPane());
  CPaneFrame* frame = pane ? pane->GetPaneFrame() : nullptr;
  CPageViewWnd* view = GetPageView();
  return view && frame && view->ActivatePaneFrame(frame) ? TRUE : FALSE;
}

CPageViewWnd* CTickHKWnd::GetPageView() const {
  auto* pane = DYNAMIC_DOWNCAST(CPaneWnd, GetParentPane());
  CPaneFrame* frame = pane ? pane->GetPaneFrame() : nullptr;
  return frame ? frame->GetPageViewWnd() : nullptr;
}

CWnd* CTickHKWnd::GetPageViewParent() const {
  CPageViewWnd* view = GetPageView();
  return view ? view->GetParent() : nullptr;
}

// No page view is asked for: the view draws its image into the pane's own print, which a pane
// outside a page (a floating or a test pane) prints as well.
void CTickHKWnd::PrintToDC(CDC* pDC, int nOffsetFactor) {
  if (!pDC || !GetSafeHwnd()) return;
  CRect rc;
  GetClientRect(&rc);
  pDC->FillSolidRect(&rc, GetSchemeColor(GetScheme(), 20));
  // The pane has set up the scale and moved the origin here: the view draws its image only,
  // not the printed page it would make of itself.
  if (GetView() && GetModeData() && GetScheme())
    m_pView->PrintInto(pDC, nOffsetFactor);
  else
    OnDraw(pDC);
}

void CTickHKWnd::OnSize(UINT nType, int cx, int cy) {
  CTickChildWnd::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  if (GetView()) m_pView->MoveWindow(0, 0, cx, cy, TRUE);
}

void CTickHKWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  // The pane gets the click in its own client coordinates, worked out on a copy, so the base class
  // still sees the original point. Being posted, it waits in the queue instead of running inside
  // this handler.
  if (CWnd* pane = GetParentPane()) {
    CPoint at = point;
    ClientToScreen(&at);
    pane->ScreenToClient(&at);
    pane->PostMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(at.x, at.y));
  }
  CTickChildWnd::OnLButtonDown(nFlags, point);
}

void CTickHKWnd::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) {
  if (GetView()) m_pView->SendMessage(WM_KEYDOWN, nChar, 0);
}

void CTickHKWnd::OnSetFocus(CWnd* /*pOldWnd*/) {
  if (CWnd* pane = GetParentPane()) pane->SetFocus();
}

void CTickHKWnd::OnShowWindow(BOOL bShow, UINT nStatus) {
  ITickPaneHost* host = FindPaneHost();
  CWnd* tool = host ? host->GetToolChild() : nullptr;
  // The view is a pane host of its own: its tool child lies inside its page.
  auto* view = dynamic_cast<ITickPaneHost*>(GetView());
  // The pane's host hears of the change only while its tool child is the one inside this view.
  if (tool && view && view->GetToolChild() == tool) host->OnToolChildShown(tool, bShow);
  CTickChildWnd::OnShowWindow(bShow, nStatus);
}

BOOL CTickHKWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == QOM_DRAW_TOOL) {
    *pResult = OnToolSelect(wParam, lParam);
    return TRUE;
  }
  return CTickChildWnd::OnMessage(message, wParam, lParam, pResult);
}

LRESULT CTickHKWnd::OnToolSelect(WPARAM /*wParam*/, LPARAM lParam) {
  ITickPaneHost* host = FindPaneHost();
  // This window replaces an existing tool child only; a host without one is left as it is.
  if (lParam == 1 && host && host->GetToolChild()) host->SetActiveToolChild(this);
  if (lParam == 1 && m_pSelectTarget) m_pSelectTarget->OnSelect(TRUE);
  return 0;
}
