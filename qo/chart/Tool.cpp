/*
 * Resets a tool's points and passes its pane and frame queries to the tool manager, so the tool
 * itself stores no pane.
 */
#include "qo/chart/Tool.h"

#include <climits>

#include "qo/chart/ToolMgr.h"
#include "qo/chart/ToolPaneBase.h"

IMPLEMENT_DYNAMIC(CTool, CObject)

CTool::CTool() : m_nAreaFrequency(INT_MIN) {}

void CTool::ResetPoints() {
  m_ptCur = CPoint(kNoPoint, kNoPoint);
  m_ptPrev = CPoint(kNoPoint, kNoPoint);
}

BOOL CTool::IsActiveOn(CToolPaneBase* pPane) const {
  // Without a manager, or with a null pane, the tool counts as inactive.
  return pPane && m_pManager && m_pManager->GetActivePane() == pPane ? TRUE : FALSE;
}

CToolPaneBase* CTool::GetPane() const {
  return m_pManager ? dynamic_cast<CToolPaneBase*>(m_pManager->GetActivePane()) : nullptr;
}

void CTool::SetPane(CWnd* pPane) {
  if (m_pManager) m_pManager->SetActivePane(pPane);
}

CWnd* CTool::GetFrame() const { return m_pManager ? m_pManager->GetFrame() : nullptr; }
