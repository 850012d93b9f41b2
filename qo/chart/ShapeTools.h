#pragma once
// The rectangle (tool 17) and the ellipse (tool 18): a shape spanned by two chart points,
// outlined in the item's line style and filled with its fill colour.

#include "qo/chart/TrendTool.h"

class CRectTool : public CTrendTool {
  DECLARE_DYNAMIC(CRectTool)

 public:
  static constexpr int kId = 17;
  static constexpr int kSlotLine = 279;
  static constexpr int kSlotFill = 283;

  int GetToolId() const override { return kId; }
  BOOL DrawItem(CToolPaneBase* pPane, CDC* pDC, ToolItem* pItem, CRgn* pClip) override;
  BOOL HitTestItem(CToolPaneBase* pPane, const POINT* pPoint, ToolItem* pItem, bool bAnyFrequency,
                   bool bFlag) override;
  BOOL AnchorsVisible(CToolPaneBase* pPane, bool bFirstOnly) override;
  BOOL DrawOutline(CToolPaneBase* pPane, ToolItem* pItem, CDC* pDC, int x0, int y0, int x1, int y1,
                   const RECT* pArea, bool bXor, bool bFlag) override;
  virtual BOOL DrawRect(CToolPaneBase* pPane, CDC* pDC, int left, int top, int right, int bottom,
                        const RECT* pArea, COLORREF colour, ToolItem* pItem, int nReserved,
                        bool bXor);

 protected:
  // The line slot of the kind.
  virtual int LineSlot() const { return kSlotLine; }
  // The shape proper (Rectangle or Ellipse) with the selected pen and brush.
  virtual void Shape(CDC* pDC, const CRect& rc);
  virtual bool IsDrawn(int left, int top, int right, int bottom) const {
    return left != right && top != bottom;
  }
  // The shape's region for the normalised box.
  virtual BOOL InShape(const CRect& box, POINT pt) { return box.PtInRect(pt); }
  BOOL HitShape(CToolPaneBase* pPane, POINT p0, POINT p1, POINT pt, const CRect& rcArea) override;
};

class CCircleTool : public CRectTool {
  DECLARE_DYNAMIC(CCircleTool)

 public:
  static constexpr int kId = 18;
  static constexpr int kSlotLine = 280;
  static constexpr int kSlotFill = 282;

  CCircleTool();
  int GetToolId() const override { return kId; }
  BOOL DrawEllipse(CToolPaneBase* pPane, CDC* pDC, int left, int top, int right, int bottom,
                   const RECT* pArea, COLORREF colour, ToolItem* pItem, bool bXor) {
    return DrawRect(pPane, pDC, left, top, right, bottom, pArea, colour, pItem, 0, bXor);
  }

 protected:
  int LineSlot() const override { return kSlotLine; }
  void Shape(CDC* pDC, const CRect& rc) override;
  bool IsDrawn(int left, int top, int right, int bottom) const override {
    return left != right || top != bottom;
  }
  BOOL InShape(const CRect& box, POINT pt) override;
};
