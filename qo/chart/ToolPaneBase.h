#pragma once
// The base of every chart window that hosts drawing tools: the state the tools keep on a window
// (the tool cursor, the newest-bar flag, a drag in progress) and the operations through which
// the drawing tools ask a chart about its areas, anchors and texts. The tool objects come with
// the drawing-tool windows; until then no tool can be chosen (CToolMgr::SelectTool refuses), so
// the tool calls only keep the window's state and the slots answer their defaults.

#include <string>

#include "qo/ta/ToolAnchor.h"
#include "win/Geometry.h"
#include "win/Wnd.h"

class CDC;
class CPaneRecord;
class CToolMgr;

// An area of a chart as the tools see it.
struct ToolAreaInfo {
  CRect rcArea;  // the area
  CRect rcData;  // the area up to the newest bar
  int nFreqCode = 0;
};

// What ShowCursorValues gets and gives back.
struct ToolCursorRecord {
  int nArea = 0;
  CWnd* pToolWnd = nullptr;
  int nBar = 0;
  double dValue = 0.0;
  BOOL bShow = FALSE;
  std::string strTime;   // out
  std::string strValue;  // out
  CPoint ptTime;         // out
  CPoint ptValue;        // out
};

// The inspector tool's id.
inline constexpr UINT TOOL_ID_INSPECTOR = 13;

class CToolPaneBase : public CWnd {
  DECLARE_DYNAMIC(CToolPaneBase)

 public:
  CToolPaneBase() = default;

  // The drawing-tool manager of the window; null in the base (the chart classes know their pane).
  virtual CToolMgr* GetToolMgr() const { return nullptr; }

  // ---- Tool cursor ----
  // The position the current tool's cursor takes on this window.
  void MoveToolCursor(int bOn, int bLast, double dValue, int nDate, int nIndex);
  void ShowToolCursor(int bShow, int bLast);
  BOOL IsToolCursorShown() const { return m_bCursorShown; }
  BOOL IsToolCursorOn() const { return m_bCursorOn; }
  double GetToolCursorValue() const { return m_dCursorValue; }
  int GetToolCursorDate() const { return m_nCursorDate; }
  int GetToolCursorIndex() const { return m_nCursorIndex; }
  void SetCursorAtLastBar(BOOL bLast) { m_bCursorAtLastBar = bLast ? TRUE : FALSE; }
  BOOL IsCursorAtLastBar() const { return m_bCursorAtLastBar; }

  // ---- Tool operations ----
  // Ends a drag on this window: the capture is released when the window holds it.
  void CancelToolDrag();
  BOOL IsToolDragging() const { return m_bDragging; }
  // The current tool attaches to this window (when a tool is chosen).
  void ActivateTool();
  BOOL IsToolDrawSuppressed() const { return m_bToolDrawSuppressed; }
  void SetToolDrawSuppressed(BOOL bSuppress) { m_bToolDrawSuppressed = bSuppress; }
  // Repaints the inspector when it is the current tool; there is no inspector window yet.
  void RefreshInspector();

  // ---- Slots the drawing tools call; the base answers the defaults ----
  virtual int GetToolKindMask() const { return 0; }
  virtual BOOL GetChartRect(RECT* pRect) { return 0; }
  virtual int GetAreaCount() const { return 0; }
  virtual int GetAreaName(int nArea, std::string* pName) const { return 0; }
  virtual int FindArea(const std::string& name) const { return -1; }
  virtual int GetDefaultArea() const { return -1; }
  virtual int HitTestArea(const POINT* pPoint, ToolAreaInfo* pInfo) { return -1; }
  virtual BOOL GetAreaInfo(int nArea, ToolAreaInfo* pInfo) { return 0; }
  virtual BOOL PointToAnchor(int nArea, const POINT* pPoint, ToolAnchor* pAnchor) { return 0; }
  virtual BOOL AnchorToPointEx(int nArea, POINT* pPoint, ToolAnchor* pAnchor, BOOL bLatest,
                               BOOL bKeep) {
    return 0;
  }
  virtual BOOL AnchorToPoint(int nArea, const ToolAnchor* pAnchor, POINT* pPoint) { return 0; }
  virtual BOOL CheckAnchor(int nArea, int nDate, int nBar, double dValue, ToolAnchor* pAnchor,
                           int* pOk) {
    return 0;
  }
  virtual BOOL MoveAnchor(int nArea, const ToolAnchor* pAnchor, ToolAnchor* pOut, int nDirection,
                          int nStep, int* pAreaOut, int nUp, int nDown) {
    return FALSE;
  }
  // Rows of four texts (label, value, colour slot, spare); returns the row count.
  virtual int GetInspectorTexts(int nArea, const ToolAnchor* pAnchor, std::string (*pRows)[4]) {
    return 0;
  }
  virtual BOOL IsAnchorOnData(const ToolAnchor* pAnchor) { return 0; }
  virtual void GetTipText(int nArea, const ToolAnchor* pAnchor, std::string* pText) {}
  virtual void ShowCursorValues(ToolCursorRecord* pRecord) {}
  virtual void MoveToolCursorTo(int nBar) { m_bCursorAtLastBar = FALSE; }
  virtual BOOL HasInspectorPageLink() const { return FALSE; }
  virtual CPaneRecord* GetToolPaneRecord() const { return nullptr; }
  virtual CWnd* GetToolParentWnd() const { return GetParent(); }

 protected:
  BOOL OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) override;

  BOOL m_bCursorOn = FALSE;
  BOOL m_bCursorShown = FALSE;
  BOOL m_bCursorAtLastBar = FALSE;
  BOOL m_bDragging = FALSE;
  BOOL m_bToolDrawSuppressed = FALSE;
  double m_dCursorValue = 0.0;
  int m_nCursorDate = 0;
  int m_nCursorIndex = 0;
};
