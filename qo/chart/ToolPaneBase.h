#pragma once
// The base of every window that hosts drawing tools (the K-line chart windows, the tick-pane
// children, the bid/ask charts). It routes the window's mouse, key, cursor and cancel messages to
// the current tool through the main frame's tool manager and turns the tool's answer into mouse
// capture; it keeps the flags the tools need; and it declares the chart-geometry operations
// through which a tool learns the window's areas and converts between points and anchors. The
// base answers that it has nothing; each chart window overrides what it supports.

#include <string>

#include "qo/ta/ToolAnchor.h"
#include "qo/ta/ToolItemAnchor.h"
#include "win/Geometry.h"
#include "win/Wnd.h"

class CDC;
class CFontSizeSetting;
class CPaneRecord;
class CToolMgr;
struct ToolItem;

// An area of a chart as the tools see it.
struct AreaInfo {
  CRect rcArea;  // the area, client pixels
  // left and right: x of the first and last visible bars; top and bottom: the vertical extent
  // arrow-key moves step from.
  CRect rcPlot;
  int nFreqCode = 0;  // frequency code of the chart
};

// Tool ids the window itself needs to know.
inline constexpr UINT TOOL_ID_SELECT = 0;
inline constexpr UINT TOOL_ID_INSPECTOR = 13;

// Result codes of a tool's mouse and key handling.
enum ToolResult {
  TOOL_NOT_HANDLED = 0,
  TOOL_HANDLED = 1,
  TOOL_CAPTURE = 2,  // handled, take the mouse capture
  TOOL_RELEASE = 3,  // handled, release the mouse capture
};

class CToolPaneBase : public CWnd {
  DECLARE_DYNCREATE(CToolPaneBase)

 public:
  CToolPaneBase() = default;

  // ---- Chart geometry the tools ask for; the base has nothing ----
  virtual int GetToolKindMask() const { return 0; }
  // Area -1: the whole chart rectangle.
  virtual BOOL GetAreaRect(RECT* pRect, int nArea) { return FALSE; }
  virtual int GetAreaCount() const { return 0; }
  virtual BOOL GetAreaKey(int nArea, std::string* pKey) const { return FALSE; }
  virtual int FindAreaByKey(const char* pKey, bool bFlag) const { return -1; }
  virtual int GetDefaultArea() const { return -1; }
  // Rewrites a key into the form placed items are compared in.
  virtual void NormalizeAreaKey(std::string* pKey) const {}
  virtual int HitTestArea(const POINT* pPoint, AreaInfo* pInfo, bool bVerticalOnly) { return -1; }
  // FALSE when the area does not exist or is empty.
  virtual BOOL GetAreaInfo(int nArea, AreaInfo* pInfo) { return FALSE; }
  virtual BOOL PointToAnchor(int nArea, const POINT* pPoint, ToolAnchor* pAnchor) { return FALSE; }
  // The y-value text of the area.
  virtual BOOL FormatAreaValue(int nArea, double dValue, std::string* pText) { return FALSE; }
  // FALSE when the bar lies outside the data, unless bClamp.
  virtual BOOL AnchorToPoint(int nArea, POINT* pPoint, const ToolAnchor* pAnchor, bool bClamp,
                             int* pFlag) {
    return FALSE;
  }
  // The bar index clamped to the data.
  virtual BOOL AnchorToPointClamped(int nArea, const ToolAnchor* pAnchor, POINT* pPoint) {
    return FALSE;
  }
  // An anchor for a stored date, time and value.
  virtual BOOL FindAnchor(int nArea, int nFreq, int nDate, int nTime, double dValue,
                          ToolAnchor* pAnchor, int* pInRange) {
    return FALSE;
  }
  // Moves by dx bars and dy pixels, scrolling when the bar leaves the view.
  virtual BOOL MoveAnchor(int nArea, const ToolAnchor* pFrom, ToolAnchor* pTo, int dx, int dy,
                          int* pNewArea, bool* pLeftAtTop, bool* pLeftAtBottom) {
    return FALSE;
  }
  // The point of a stored anchor right of the newest bar.
  virtual int StoredAnchorToPoint(int nArea, const ToolItem* pItem, const ToolItemAnchor* pStored,
                                  POINT* pPoint, int* pOk, bool bFlag) {
    return 0;
  }
  // Writes the absolute bar position of the anchor.
  virtual BOOL StoreAnchorBar(int nArea, const ToolAnchor* pAnchor, ToolItemAnchor* pStored,
                              int nFlag, bool bFlag) {
    return FALSE;
  }
  // A stored anchor moved with the pointer (a placed item dragged).
  virtual BOOL ShiftStoredAnchor(int nArea, const ToolItemAnchor* pStored, ToolItemAnchor* pOut,
                                 POINT ptPrev, POINT* pPtNew, bool* pAtLast, bool* pAtFirst,
                                 int nFlags) {
    return FALSE;
  }
  // Date and time from the stored bar position.
  virtual BOOL ResolveStoredAnchor(ToolItemAnchor* pStored, int nFlags) { return FALSE; }
  // Rows of four texts (label, value, colour slot, spare) of the chart's lines at the anchor's
  // bar; returns the row count.
  virtual int GetCursorValueTexts(int nArea, const ToolAnchor* pAnchor, std::string (*pRows)[4]) {
    return 0;
  }
  virtual BOOL IsAnchorVisible(const ToolAnchor* pAnchor, int nFlag1, int nFlag2) { return FALSE; }
  // The status-bar text of the cursor.
  virtual void GetAnchorTipText(int nArea, const ToolAnchor* pAnchor, std::string* pText) {}
  // Placed items of the area were added or removed.
  virtual void InvalidateArea(int nArea, const char* pKey) {}
  // The pane frame selected a tool for this window from its tool commands.
  virtual void OnToolPicked() {}
  // Whether a tool (-1: the current one) works on this window.
  virtual BOOL CanUseTool(int nToolId);
  // The mask rule: a tool of kind mask nToolMask works on a window of mask nPaneMask.
  static BOOL ToolMaskFits(int nToolMask, int nPaneMask);
  virtual void GetToolFont(CFontSizeSetting* pFont);
  virtual void ShowValueLabel(double dValue, int nArea, ToolAnchor anchor, COLORREF crColor,
                              bool bShow) {}
  // Brings the bar into view.
  virtual void ScrollToAnchor(int nArea, int nFlag, int nDate, int nTime, double dValue) {
    m_bCursorAtLastBar = FALSE;
  }
  // A tool placed or erased items of this window's record.
  static constexpr int kToolItemsChanged = 1;
  virtual void OnToolNotify(int nCode) {}
  virtual int GetBarSpacing() const { return 1; }
  virtual BOOL IsInspectAllowed() const { return TRUE; }
  // The window takes part in the page-wide synchronised inspector cursor.
  virtual BOOL IsCursorSyncPane() const { return FALSE; }
  // The parent pane window's record; null when the parent is no pane.
  virtual CPaneRecord* GetPaneRecord() const;
  virtual CWnd* GetParentWnd() const { return GetParent(); }

  // ---- The tool manager ----
  // The parent pane's manager, else the owning main frame's; null when neither exists.
  virtual CToolMgr* GetToolMgr() const;
  BOOL IsInActivePane() const;
  // The current tool attaches to this window.
  void ActivateTool();
  void SetToolActive(BOOL bOn);
  // Ends a tool drag on this window: the tool cancels, the capture is released.
  void CancelToolDrag();
  BOOL IsToolDragging() const { return m_bDragging; }
  void SetToolDragging(BOOL bDragging) { m_bDragging = bDragging ? TRUE : FALSE; }
  BOOL IsToolDrawSuppressed() const { return m_bToolsHidden; }
  void SetToolDrawSuppressed(BOOL bSuppress) { m_bToolsHidden = bSuppress ? TRUE : FALSE; }
  BOOL IsCursorAtLastBar() const { return m_bCursorAtLastBar; }
  BOOL SetCursorAtLastBar(BOOL bLast) { return m_bCursorAtLastBar = bLast ? TRUE : FALSE; }

  // ---- The tool cursor ----
  // Puts the current tool's cursor at a value and bar (bOn: the K-line windows pass 1).
  void MoveToolCursor(int bOn, int nIgnored, double dValue, int nBar, int nExtra);
  void ShowToolCursor(int bShow, int bLast);
  // What the last MoveToolCursor / ShowToolCursor gave.
  BOOL IsToolCursorShown() const { return m_bCursorShown; }
  BOOL IsToolCursorOn() const { return m_bCursorOn; }
  double GetToolCursorValue() const { return m_dCursorValue; }
  int GetToolCursorDate() const { return m_nCursorDate; }
  int GetToolCursorIndex() const { return m_nCursorIndex; }
  // The area the current tool works in.
  int SelectToolArea();
  // Repaints the inspector when it is the current tool.
  void RefreshInspector();
  void GetInspectorAnchor(ToolItemAnchor* pAnchor);
  // Message 1543 to every window of the owning main frame.
  void BroadcastToolMessage(const char* pName);
  // Back to the selection tool when the current tool does not suit this window.
  void RecheckCurrentTool();
  // The eraser's entry: removes the placed items at the point (or all, or the area's); returns
  // the count removed.
  int EraseItemsAt(int nArea, const POINT* pPoint, bool bAll, bool bWholeArea);

  // ---- Routing; TRUE when the message was consumed ----
  BOOL RouteMouseToTool(UINT message, UINT nFlags, int x, int y);
  BOOL RouteKeyToTool(UINT message, UINT nKey, UINT nRepeat, UINT nFlags);
  BOOL RouteMouseMove(UINT nFlags, CPoint point);
  BOOL ApplyToolResult(int nCode);

 protected:
  // Every host lets the tools go of it once its own WM_DESTROY handling ran, whatever that did.
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnRButtonDown(UINT nFlags, CPoint point) override;
  void OnRButtonUp(UINT nFlags, CPoint point) override;
  void OnRButtonDblClk(UINT nFlags, CPoint point) override;
  void OnMouseMove(UINT nFlags, CPoint point) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnChar(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;
  void OnContextMenu(CWnd* pWnd, CPoint pos) override;
  void OnCancelMode() override;
  // Message 1543: the items of a tool-data name changed in another window.
  void OnToolDataChanged(const char* pName, CWnd* pSender);

  BOOL m_bCursorAtLastBar = FALSE;

 private:
  void ReleaseToolCapture();

  BOOL m_bDragging = FALSE;
  BOOL m_bToolsHidden = FALSE;
  BOOL m_bCursorOn = FALSE;
  BOOL m_bCursorShown = FALSE;
  double m_dCursorValue = 0.0;
  int m_nCursorDate = 0;
  int m_nCursorIndex = 0;
};
