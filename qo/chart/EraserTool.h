#pragma once
// The eraser (tool id 14): a click on a chart area, or Space or Enter with the pointer there,
// removes every placed item of that area under the point. The arrow keys move the pointer a
// pixel (three with Ctrl) so thin lines can be aimed at from the keyboard. It owns no items.

#include "qo/chart/BaseTool.h"

class CEraserTool : public CBaseTool {
  DECLARE_DYNAMIC(CEraserTool)

 public:
  static constexpr int kId = 14;

  CEraserTool();
  int GetPaneMask() const override { return kDrawMask; }
  int GetToolId() const override { return kId; }
  BOOL Init() override;
  int OnMouse(CToolPaneBase* pPane, UINT message, UINT nFlags, int x, int y) override;
  int OnKey(CToolPaneBase* pPane, UINT message, UINT nKey, UINT nRepeat, UINT nFlags) override;
  void CancelDrag() override;

  // The pointer after an arrow key inside the chart rectangle: a step of 1 (3 with Ctrl), kept
  // within [left, right - 1] and [top, bottom - 1].
  static POINT StepPointer(POINT pt, UINT nKey, bool bCtrl, const RECT& rcChart);

 private:
  int EraseAt(CToolPaneBase* pPane, POINT pt);
};
