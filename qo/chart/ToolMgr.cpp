#include "qo/chart/ToolMgr.h"

BOOL CToolMgr::Init(CWnd* pFrame) {
  m_pFrame = pFrame;
  m_pActivePane = nullptr;
  m_nToolId = 0;
  return pFrame != nullptr;
}

BOOL CToolMgr::SelectTool(UINT) { return FALSE; }

void CToolMgr::ActivateOnPane(CWnd* pPane, BOOL bOn) {
  if (bOn)
    m_pActivePane = pPane;
  else if (m_pActivePane == pPane)
    m_pActivePane = nullptr;
}

void CToolMgr::CancelTool(CWnd* pPane) {
  if (!pPane || pPane == m_pActivePane) m_nToolId = 0;
}
