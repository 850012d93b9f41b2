#pragma once
// The chart crosshair (tool 13). While current, a vertical line through a bar and a horizontal
// line at a value mark a spot on one chart window; the window lists that bar's values and the
// main frame's inspect window shows them. The crosshair follows the mouse while the left button
// is held, while Shift is held, or always when the page's cross line is on; the arrow keys step
// it. It never places items.

#include "qo/chart/BaseTool.h"

class CInspectBar;

class CInspectorTool : public CBaseTool {
  DECLARE_DYNAMIC(CInspectorTool)

 public:
  static constexpr int kId = 13;
  static constexpr int kPaneMask = 0x3007;  // the drawing tools' kinds and the quote charts
  static constexpr int kRowCapacity = 172;
  // The crosshair item's anchors: the position shown and the one being worked out.
  static constexpr int kPosAnchor = 1;
  static constexpr int kWorkAnchor = 0;

  // bAskPane: the window decides whether the inspect window shows.
  explicit CInspectorTool(bool bAskPane = true);

  int GetPaneMask() const override { return kPaneMask; }
  int GetToolId() const override { return kId; }
  BOOL Init() override;
  int OnMouse(CToolPaneBase* pPane, UINT message, UINT nFlags, int x, int y) override;
  int OnKey(CToolPaneBase* pPane, UINT message, UINT nKey, UINT nRepeat, UINT nFlags) override;
  void OnCancelMode(CToolPaneBase* pPane) override;
  void DrawMarks(CToolPaneBase* pPane, CDC* pDC, bool bHide) override;
  BOOL Activate(bool bOn) override;
  void AttachPane(CToolPaneBase* pPane, bool bOn) override;
  BOOL IsActiveOn(CToolPaneBase* pPane) const override;
  int GetActiveArea(CToolPaneBase* pPane) const override;
  void GetAnchor(CToolPaneBase* pPane, ToolItemAnchor* pAnchor) override;
  void MoveCursor(CToolPaneBase* pPane, int nFlag, double dValue, int nBar, int nExtra) override;
  int ShowCursor(CToolPaneBase* pPane, bool bShow) override;
  void SetItem(CToolPaneBase* pPane, ToolItem* pItem) override;
  void UpdateCursor(CToolPaneBase* pPane) override;
  void CancelDrag() override;
  // The window the crosshair stands on going away ends the inspection: the inspect window goes.
  void ForgetPane(CToolPaneBase* pPane) override;

  // Fills the main frame's inspect window with the rows of the bar under the crosshair; false
  // when there is no area, bar or row.
  virtual bool UpdateInspectWindow(CToolPaneBase* pPane, bool bFollow, bool bVisible);
  // Detaches: no position, and the inspect window goes.
  virtual void EndInspect();
  // The inspect window of the window's main frame.
  virtual CInspectBar* FindInspectBar(CToolPaneBase* pPane);

  const ToolItem& GetCrosshairItem() const { return m_cross; }
  const ToolItemAnchor& GetPosition() const { return m_cross.anchors[kPosAnchor]; }
  CToolPaneBase* GetOwnerPane() const { return m_pOwner; }
  // Where the crosshair is drawn now; (-32767, -32767) when it is not.
  CPoint GetDrawnPoint() const { return m_ptDrawn; }
  // The page's cross line makes the crosshair follow the mouse on this window.
  bool IsFollowOn(CToolPaneBase* pPane) const;
  // The colour of a row's third text: "#n" an RGB value, else a slot of the colour table.
  COLORREF RowColour(CToolPaneBase* pPane, const std::string& text);

 private:
  bool Visibility(CToolPaneBase* pPane) const;
  void Attach(CToolPaneBase* pPane);
  int AreaOf(CToolPaneBase* pPane) const;
  // The stored position's point and bar on the window; false when it has none there.
  bool ToPoint(CToolPaneBase* pPane, const ToolItemAnchor& pos, POINT* pPoint, ToolAnchor* pFound);
  // The crosshair moves to the bar of the anchor; drawn by XOR on the window.
  void MoveTo(CToolPaneBase* pPane, const ToolAnchor& anchor);
  void Tell(CToolPaneBase* pPane);
  void DrawCross(CToolPaneBase* pPane, CDC* pDC, POINT pt);
  void Erase();
  // Tracks the point to the bar under it; false when there is none.
  bool Snap(CToolPaneBase* pPane, UINT message, POINT* pPoint, ToolAnchor* pAnchor);
  void RefreshLabel(CToolPaneBase* pPane);

  ToolItem m_cross;
  CToolPaneBase* m_pOwner = nullptr;  // not owned; checked with IsWindow before use
  int m_nClickArea = 0;
  bool m_bSaved = false;
  CPoint m_ptSaved{kNoPoint, kNoPoint};
  ToolItem m_savedItem;
  bool m_bAskPane = true;
  CPoint m_ptDrawn{kNoPoint, kNoPoint};
  CToolPaneBase* m_pDrawnOn = nullptr;  // only compared
};
