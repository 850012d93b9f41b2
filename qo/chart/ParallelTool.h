#pragma once
// The parallel line tool (id 4): a base line through two points and, at the distance a third
// point gives, its copies repeated at that spacing over the whole area, each extended to the
// area's edges. Press-drag-release draws the base line, the next click sets the spacing; the
// pointer stays inside the base line's area in between.

#include <vector>

#include "qo/chart/TrendTool.h"

namespace parallel {

// The step between neighbouring lines of the base line a-b for the third point q; FALSE when the
// base line has no length or the step that matters is at most 2 pixels.
bool Spacing(POINT a, POINT b, POINT q, int* pStepX, int* pStepY);
// A point of every line of the grid that crosses the rectangle, the base line first; the lines
// run along b - a and lie apart by the step (horizontally unless the step is vertical only).
std::vector<POINT> GridLines(POINT a, POINT b, int nStepX, int nStepY, const RECT& rc);

}  // namespace parallel

class CParallelTool : public CTrendTool {
  DECLARE_DYNAMIC(CParallelTool)

 public:
  static constexpr int kId = 4;

  CParallelTool();
  int GetToolId() const override { return kId; }
  BOOL Init() override;
  int OnMouse(CToolPaneBase* pPane, UINT message, UINT nFlags, int x, int y) override;
  int OnKey(CToolPaneBase* pPane, UINT message, UINT nKey, UINT nRepeat, UINT nFlags) override;
  void OnCancelMode(CToolPaneBase* pPane) override;
  void DrawMarks(CToolPaneBase* pPane, CDC* pDC, bool bHide) override;
  // Both ends of the base line, whatever is asked: the drag moves the second one.
  BOOL AnchorsVisible(CToolPaneBase* pPane, bool bFirstOnly) override;
  BOOL HitTestItem(CToolPaneBase* pPane, const POINT* pPoint, ToolItem* pItem, bool bAnyFrequency,
                   bool bFlag) override;
  // The grid when the item's third anchor converts, else the base line across the area.
  BOOL DrawOutline(CToolPaneBase* pPane, ToolItem* pItem, CDC* pDC, int x0, int y0, int x1, int y1,
                   const RECT* pArea, bool bXor, bool bFlag) override;

  int GetPhase() const { return m_nPhase; }

 private:
  // Draws (or erases: it is XOR) the feedback of the phase: the segment, or the extended base.
  void ToggleFeedback(CToolPaneBase* pPane, CDC* pDC);
  bool ThirdPoint(CToolPaneBase* pPane, const ToolItem& item, POINT* pOut);

  int m_nPhase = 0;
  CPoint m_ptThird{kNoPoint, kNoPoint};
  bool m_bFeedbackShown = false;
};
