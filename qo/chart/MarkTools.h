#pragma once
// The up and down arrow marks (tools 15 and 16): a filled arrow at one chart point, sized by the
// chart's bar width and coloured by the colour scheme (an arrow has no style of its own).

#include "qo/chart/TrendTool.h"

namespace arrow_mark {

inline constexpr int kPoints = 7;
// The arrow's outline for the anchor point and size (the tip 2s away, the head s wide each side).
void Polygon(POINT pt, int nSize, bool bUp, POINT out[kPoints]);

}  // namespace arrow_mark

class CArrowTool : public CVertTool {
  DECLARE_DYNAMIC(CArrowTool)

 public:
  static constexpr int kUpId = 15;
  static constexpr int kDownId = 16;
  static constexpr int kSlotUp = 277;
  static constexpr int kSlotDown = 278;

  explicit CArrowTool(int nDirection = 1);
  int GetToolId() const override { return m_nDirection == 1 ? kUpId : kDownId; }
  BOOL Init() override;
  int OnMouse(CToolPaneBase* pPane, UINT message, UINT nFlags, int x, int y) override;
  int OnKey(CToolPaneBase* pPane, UINT message, UINT nKey, UINT nRepeat, UINT nFlags) override;
  // While placing: the arrow in XOR where anchor 0 now stands, clamped to the chart.
  void DrawMarks(CToolPaneBase* pPane, CDC* pDC, bool bHide) override;
  BOOL DrawItem(CToolPaneBase* pPane, CDC* pDC, ToolItem* pItem, CRgn* pClip) override;
  BOOL HitTestItem(CToolPaneBase* pPane, const POINT* pPoint, ToolItem* pItem, bool bAnyFrequency,
                   bool bFlag) override;
  // The arrow's colour, whatever slot is asked for.
  COLORREF GetSchemeColour(CToolPaneBase* pPane, int nSlot) override;
  BOOL IsDuplicateItem(CToolPaneBase*, ToolItem*) override { return FALSE; }
  BOOL DrawOutline(CToolPaneBase* pPane, ToolItem* pItem, CDC* pDC, int x0, int y0, int x1, int y1,
                   const RECT* pArea, bool bXor, bool bFlag) override;

  // The pixels per bar of the hosting pane's K-line settings; 2 without any.
  int ArrowSize(CToolPaneBase* pPane) const;
  // The filled arrow at the anchor point, clipped to the area (R2_NOT and no pen in XOR).
  void DrawArrowMark(CDC* pDC, POINT pt, int nSize, const RECT& rcArea, COLORREF colour,
                     bool bXor) const;

 private:
  int m_nDirection;  // 1 up, 0 down
};
