#pragma once
// What the page framework asks of a main frame's drawing-tool manager: which tool is current,
// choosing one, the pane it acts on, and whether a pane's tool host can use a tool. The tool
// manager (CToolMgr, qo/chart) implements it; the main frame hands it out
// (CMainFrameHost::GetPaneToolMgr), so the framework never includes the drawing tools.

#include "win/Types.h"

class CWnd;

class IPaneToolMgr {
 public:
  // The current tool's own id; 0 for the selection tool.
  virtual UINT GetCurrentToolId() const = 0;
  virtual BOOL SelectTool(UINT nId) = 0;
  virtual void ActivateOnPane(CWnd* pPane, BOOL bOn) = 0;
  virtual CWnd* GetActivePane() const = 0;
  virtual void CancelTool(CWnd* pPane) = 0;
  // Whether the tool-hosting window can use the tool (a drawing-tool host that accepts it).
  virtual BOOL CanHostUseTool(CWnd* pHost, int nTool) const = 0;

 protected:
  ~IPaneToolMgr() = default;
};
