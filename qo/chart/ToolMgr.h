#pragma once
// The drawing tools of one main frame: the 21 tool objects (ids 0 to 20; 0 and 20 are both the
// selection tool) and which one is current. Tool-hosting windows forward their mouse, key,
// cursor and cancel events here; the manager hands them to the current tool and returns the
// tool's result code. Chart windows ask it to draw the current tool's marks and placed items.

#include <map>
#include <memory>

#include "qo/pane/PaneToolMgr.h"
#include "qo/ta/ToolItemAnchor.h"
#include "win/RuntimeClass.h"
#include "win/Types.h"

class CDC;
class CRgn;
class CTool;
class CToolPaneBase;
class CWnd;
struct ToolItem;

class CToolMgr : public CObject, public IPaneToolMgr {
  DECLARE_DYNAMIC(CToolMgr)

 public:
  static constexpr int kToolCount = 21;

  CToolMgr();
  ~CToolMgr() override;
  CToolMgr(const CToolMgr&) = delete;
  CToolMgr& operator=(const CToolMgr&) = delete;

  // Creates the tools and initialises them by ascending id; FALSE when one fails (the frame's
  // creation then fails).
  BOOL Init(CWnd* pFrame);
  CWnd* GetFrame() const { return m_pFrame; }

  std::shared_ptr<CTool> GetTool(int nId) const;
  std::shared_ptr<CTool> GetCurrentTool() const { return GetTool(m_nCurrentId); }
  // The current tool's own id: 0 also while tool 20 (the second selection tool) is current.
  UINT GetCurrentToolId() const override;
  // A tool other than the selection tool is current.
  BOOL IsToolActive() const { return GetCurrentToolId() != 0; }
  BOOL SelectTool(UINT nId) override;
  BOOL SetMode(int nMode);
  int GetMode() const { return m_nMode; }

  // ---- Events of a hosting window; result codes 0-3 ----
  int OnMouseMessage(CToolPaneBase* pPane, UINT message, UINT nFlags, int x, int y);
  int OnKeyMessage(CToolPaneBase* pPane, UINT message, UINT nKey, UINT nRepeat, UINT nFlags);
  void OnCancelMode(CToolPaneBase* pPane);
  BOOL OnSetCursor(CToolPaneBase* pPane, UINT nHitTest, UINT message);
  void CancelTool(CWnd* pPane) override;
  void AttachPane(CWnd* pPane);
  void ActivateOnPane(CWnd* pPane, BOOL bOn) override;
  BOOL IsToolActiveOn(CWnd* pPane) const;
  // A hosting window is being destroyed: no tool and not the manager keep it.
  void ForgetPane(CWnd* pPane);
  CWnd* GetActivePane() const override { return m_pActivePane; }
  // A drawing-tool host (CToolPaneBase) that can use the tool.
  BOOL CanHostUseTool(CWnd* pHost, int nTool) const override;
  void SetActivePane(CWnd* pPane) { m_pActivePane = pPane; }

  // ---- Drawing ----
  // The current tool's temporary marks (rubber band, crosshair, selection handles).
  void DrawTools(CToolPaneBase* pPane, CDC* pDC, int nFlag);
  // A placed item through the tool of its kind; kind 0 without an item draws the selection
  // tool's handles.
  BOOL DrawItemOfKind(int nKind, CToolPaneBase* pPane, CDC* pDC, ToolItem* pItem, CRgn* pClip);

  // ---- Forwarded to the current tool ----
  // The main frame's command update: the tool follows data changes under a resting pointer.
  void ResendCursor();
  int GetActiveArea(CToolPaneBase* pPane) const;
  void GetToolAnchor(CToolPaneBase* pPane, ToolItemAnchor* pAnchor);
  void MoveCursor(CToolPaneBase* pPane, int nFlag, double dValue, int nBar, int nExtra);
  int ShowCursor(CToolPaneBase* pPane, BOOL bShow);
  void SetItem(int nFlag, ToolItem* pItem);
  // Idle-time refresh of the active tool.
  void OnIdleUpdate() { ResendCursor(); }

 protected:
  // The tool object of an id; null where that tool is not available.
  virtual std::shared_ptr<CTool> CreateTool(int nId);

 private:
  int m_nCurrentId = 0;
  int m_nMode = 0;
  std::map<int, std::shared_ptr<CTool>> m_tools;
  CWnd* m_pActivePane = nullptr;  // not owned
  CWnd* m_pFrame = nullptr;       // not owned
};

// A view's drawing-tool command for the window that takes its tools (pChild, may be null):
// tool nTool (0 the selection tool) of the view's main frame. The current tool chosen again is
// switched off (the frame's tool bar closes, the arrow shows); otherwise the tool becomes current
// when the child takes it, its cursor shows and the child is told. Returns the manager's current
// tool id afterwards; -1 when there is no manager or no child (nothing changed but a switch-off).
int ChooseToolForChild(CWnd* pView, CToolPaneBase* pChild, int nTool);
