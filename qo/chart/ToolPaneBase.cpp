#include "qo/chart/ToolPaneBase.h"

#include "qo/chart/ToolMgr.h"

IMPLEMENT_DYNAMIC(CToolPaneBase, CWnd)

void CToolPaneBase::MoveToolCursor(int bOn, int bLast, double dValue, int nDate, int nIndex) {
  m_bCursorOn = bOn ? TRUE : FALSE;
  m_dCursorValue = dValue;
  m_nCursorDate = nDate;
  m_nCursorIndex = nIndex;
  if (bLast) m_bCursorAtLastBar = TRUE;
}

void CToolPaneBase::ShowToolCursor(int bShow, int bLast) {
  m_bCursorShown = bShow ? TRUE : FALSE;
  if (bShow && bLast) m_bCursorAtLastBar = TRUE;
}

void CToolPaneBase::CancelToolDrag() {
  if (GetSafeHwnd() && GetCapture() == this) ReleaseCapture();
  m_bDragging = FALSE;
}

void CToolPaneBase::ActivateTool() {
  CToolMgr* mgr = GetToolMgr();
  if (mgr && mgr->IsToolActive()) mgr->ActivateOnPane(this, TRUE);
}

void CToolPaneBase::RefreshInspector() {
  // The inspector window arrives with the drawing tools; nothing shows its rows yet.
}

BOOL CToolPaneBase::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  return CWnd::OnSetCursor(pWnd, nHitTest, message);
}
