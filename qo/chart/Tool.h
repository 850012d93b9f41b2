#pragma once
// The abstract drawing tool. A tool object is the pen the user holds, not a drawn object: the
// tool manager keeps one per kind. While current it interprets pointer and key events, draws the
// feedback of an operation in progress and turns a finished operation into a ToolItem of the
// pane record; it also draws and hit-tests placed items of its own kind on request.

#include "qo/ta/ToolItem.h"
#include "qo/ta/ToolAnchor.h"
#include "win/Geometry.h"
#include "win/RuntimeClass.h"

class CDC;
class CMainFrameHost;
class CRgn;
class CToolMgr;
class CToolPaneBase;
class CWnd;

// The pointer position "no point".
inline constexpr int kNoPoint = -32767;

class CTool : public CObject {
  DECLARE_DYNAMIC(CTool)

 public:
  CTool();
  ~CTool() override = default;
  CTool(const CTool&) = default;
  CTool& operator=(const CTool&) = default;

  // ---- Operations every tool answers ----
  // Kind bits matched against the hosting window's mask.
  virtual int GetPaneMask() const { return 0; }
  virtual int GetToolId() const { return 0; }
  virtual BOOL Init() { return TRUE; }
  // Result codes 0 not handled, 1 handled, 2 take the capture, 3 release it.
  virtual int OnMouse(CToolPaneBase* pPane, UINT message, UINT nFlags, int x, int y) { return 0; }
  virtual int OnKey(CToolPaneBase* pPane, UINT message, UINT nKey, UINT nRepeat, UINT nFlags) {
    return 0;
  }
  virtual void OnCancelMode(CToolPaneBase* pPane) {}
  virtual BOOL OnSetCursor(CToolPaneBase* pPane, UINT nHitTest, UINT message) { return FALSE; }
  // The temporary marks; bHide removes them.
  virtual void DrawMarks(CToolPaneBase* pPane, CDC* pDC, bool bHide) {}
  virtual BOOL DrawItem(CToolPaneBase* pPane, CDC* pDC, ToolItem* pItem, CRgn* pClip) {
    return FALSE;
  }
  // With the point (-1, -1) the item is only repainted.
  virtual BOOL HitTestItem(CToolPaneBase* pPane, const POINT* pPoint, ToolItem* pItem,
                           bool bAnyFrequency, bool bFlag) {
    return FALSE;
  }
  virtual void OnCursorMoved(CToolPaneBase* pPane, const POINT* pPoint) {}
  virtual BOOL Activate(bool bOn) { return FALSE; }
  virtual void AttachPane(CToolPaneBase* pPane, bool bOn) {}
  virtual BOOL ResetCursor() { return TRUE; }
  virtual BOOL IsActiveOn(CToolPaneBase* pPane) const;
  virtual int GetActiveArea(CToolPaneBase* pPane) const { return m_nArea; }
  virtual void GetAnchor(CToolPaneBase* pPane, ToolItemAnchor* pAnchor) {}
  virtual void MoveCursor(CToolPaneBase* pPane, int nFlag, double dValue, int nBar, int nExtra) {}
  virtual int ShowCursor(CToolPaneBase* pPane, bool bShow) { return 0; }
  virtual void SetItem(CToolPaneBase* pPane, ToolItem* pItem) {}
  virtual void UpdateCursor(CToolPaneBase* pPane) {}
  virtual BOOL AnchorsVisible(CToolPaneBase* pPane, bool bFirstOnly) { return TRUE; }
  virtual void CancelDrag() {}
  // The window is going away: the tool keeps nothing of it.
  virtual void ForgetPane(CToolPaneBase* pPane) {}
  // A mouse press came with no snap key held: a snap a key armed before waits no longer.
  virtual void DropPendingSnap() {}

  // ---- State ----
  void ResetPoints();
  CToolMgr* GetManager() const { return m_pManager; }
  void SetManager(CToolMgr* pManager) { m_pManager = pManager; }
  // The window the tool is attached to (the manager's active pane).
  CToolPaneBase* GetPane() const;
  void SetPane(CWnd* pPane);
  CWnd* GetFrame() const;
  int GetHeldKey() const { return m_nHeldKey; }
  void SetHeldKey(int nKey) { m_nHeldKey = nKey; }
  const ToolItem& GetItem() const { return m_item; }
  BOOL IsCrosshairDuringDrag() const { return m_bCrosshairDuringDrag; }

 protected:
  CPoint m_ptCur{kNoPoint, kNoPoint};
  ToolAnchor m_curAnchor;
  CPoint m_ptPrev{kNoPoint, kNoPoint};
  ToolAnchor m_prevAnchor;
  int m_nHeldKey = 0;
  BOOL m_bCrosshairDuringDrag = TRUE;
  CToolMgr* m_pManager = nullptr;  // not owned
  ToolItem m_item;
  CPoint m_ptLast{kNoPoint, kNoPoint};  // screen coordinates
  int m_nArea = -1;
  int m_nAreaFrequency;  // the most negative int until an area is found
  bool m_bMarksHidden = false;
  bool m_bCrosshairFrozen = false;
  bool m_bResetPending = false;
  bool m_bTrackingPrevious = false;
  bool m_bAreaFound = false;
};
