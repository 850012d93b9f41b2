/*
 * Hosts one report login panel across the whole client area of a child view and passes on to it
 * what the view receives. Creation joins the stock manager's notify list before the panel is made,
 * and destruction leaves the list and removes the panel before the base class runs. In between,
 * notifications, focus and the account command reach the panel as window messages, each sent only
 * while the panel's window exists.
 */
#include "qo/trade/LoginChDataView.h"

#include "feed/Messages.h"
#include "qo/base/Messages.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/trade/ReportViewBase.h"
#include "win/Messages.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CLoginChDataView, CChildViewWnd)

CLoginChDataView::CLoginChDataView() = default;
CLoginChDataView::~CLoginChDataView() = default;

BOOL CLoginChDataView::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_CLIPCHILDREN;
  return CChildViewWnd::PreCreateWindow(cs);
}

BOOL CLoginChDataView::PreTranslateMessage(MSG* pMsg) { return m_panel.PreTranslateMessage(pMsg); }

int CLoginChDataView::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CChildViewWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (g_pStockMgr) {
    if (!g_pStockMgr->AddNotifyWnd(GetSafeHwnd())) return -1;
    // Remembers that this window joined, so OnDestroy takes back only a registration that was
    // really made.
    m_bNotifyJoined = TRUE;
  }
  if (!m_panel.Create(nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN, CRect(), this, kPanelId))
    return -1;
  m_panel.SetMode(CReportLoginPanel::kModeChangePassword);
  m_panel.SetCaption(win::LoadStringText(kCaptionId));
  return 0;
}

void CLoginChDataView::OnDestroy() {
  if (m_bNotifyJoined && g_pStockMgr) g_pStockMgr->RemoveNotifyWnd(GetSafeHwnd());
  m_bNotifyJoined = FALSE;
  if (m_panel.GetSafeHwnd()) m_panel.DestroyWindow();
  CChildViewWnd::OnDestroy();
}

void CLoginChDataView::OnSize(UINT nType, int cx, int cy) {
  CChildViewWnd::OnSize(nType, cx, cy);
  // A size message can arrive before OnCreate has made the panel, and a minimised or empty view
  // leaves the panel at its last size.
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0 || !m_panel.GetSafeHwnd()) return;
  m_panel.MoveWindow(0, 0, cx, cy);
}

void CLoginChDataView::OnSetFocus(CWnd* pOldWnd) {
  CChildViewWnd::OnSetFocus(pOldWnd);
  // Posted rather than sent, so the panel acts after the current focus change has finished.
  if (m_panel.GetSafeHwnd()) m_panel.PostMessage(QOM_REPORT_PANEL_FOCUS, 0, 0);
}

BOOL CLoginChDataView::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == CReportViewBase::kAccountCommand) {
    if (m_panel.GetSafeHwnd()) m_panel.SendMessage(QOM_REPORT_PANEL_CANCEL, 0, 0);
    return TRUE;
  }
  return CChildViewWnd::OnCommand(wParam, lParam);
}

BOOL CLoginChDataView::OnCmdMsg(UINT nID, int nCode, void* pExtra, void* pHandlerInfo) {
  // Routed commands bring the bare id, which serves as wParam because OnCommand reads only its low
  // word for this command.
  if (nCode == CN_COMMAND && nID == CReportViewBase::kAccountCommand) return OnCommand(nID, 0);
  return CChildViewWnd::OnCmdMsg(nID, nCode, pExtra, pHandlerInfo);
}

BOOL CLoginChDataView::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == QOM_KEL_NOTIFY) {
    if (m_panel.GetSafeHwnd()) m_panel.SendMessage(message, wParam, lParam);
    *pResult = 0;
    return TRUE;
  }
  if (message == QOM_REPORT_LOGIN_DONE) {
    // A changed password leaves the view as it is.
    *pResult = 0;
    return TRUE;
  }
  return CChildViewWnd::OnMessage(message, wParam, lParam, pResult);
}
