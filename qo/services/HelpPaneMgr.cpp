#include "qo/services/HelpPaneMgr.h"

#include "win/Module.h"

BOOL CHelpPaneMgr::Install(CWnd* pFrame, UINT nCaptionId) {
  if (!InstallDockingPanes(pFrame)) return FALSE;
  CXTPDockingPane* pane =
      CreatePane(kHelpPaneId, CRect(0, 0, kHelpPaneWidth, kHelpPaneWidth), xtpPaneDockRight);
  if (!pane) return FALSE;
  pane->SetTitle(win::LoadStringText(nCaptionId).c_str());
  // Hidden until the user asks for help; ShowPane brings it back to its place at the right.
  ClosePane(pane);
  return TRUE;
}

void CHelpPaneMgr::SetHelpAddress(const std::string& address) { m_strHelpAddress = address; }

void CHelpPaneMgr::PrepareFloating() {
  CXTPDockingPane* pane = GetHelpPane();
  CWnd* site = GetSite();
  if (!pane || !site) return;
  CRect frame;
  site->GetWindowRect(&frame);
  const CRect rc(frame.right - kHelpPaneWidth, frame.top, frame.right,
                 frame.top + std::max(frame.Height() / 2, kHelpPaneWidth));
  if (pane->IsClosed()) ShowPane(pane, FALSE);
  FloatPane(pane, rc);
}

void CHelpPaneMgr::Reset() {
  m_strHelpAddress.clear();
  m_bFixed = FALSE;
}
