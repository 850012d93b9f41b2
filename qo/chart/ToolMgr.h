#pragma once
// The drawing-tool manager of a main frame: which drawing tool is chosen and on which pane it is
// active. The tools themselves come with the drawing-tool windows; until then no tool can be
// chosen and every pane works without one.

#include "win/Types.h"

class CWnd;

class CToolMgr {
 public:
  CToolMgr() = default;

  BOOL Init(CWnd* pFrame);
  CWnd* GetFrame() const { return m_pFrame; }
  // No drawing tool is available yet: FALSE, the current tool stays none (0).
  BOOL SelectTool(UINT nToolId);
  UINT GetCurrentToolId() const { return m_nToolId; }
  BOOL IsToolActive() const { return m_nToolId != 0; }
  void ActivateOnPane(CWnd* pPane, BOOL bOn);
  CWnd* GetActivePane() const { return m_pActivePane; }
  void CancelTool(CWnd* pPane);
  // Idle-time refresh of the active tool.
  void OnIdleUpdate() {}

 private:
  CWnd* m_pFrame = nullptr;       // not owned
  CWnd* m_pActivePane = nullptr;  // not owned
  UINT m_nToolId = 0;
};
