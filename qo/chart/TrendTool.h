#pragma once
// The four simplest drawing tools: the trend line (the line through two points across its area),
// the line segment, the vertical line across the whole chart and the horizontal line with its
// price label.

#include "qo/chart/BaseTool.h"

class CTrendTool : public CBaseTool {
  DECLARE_DYNAMIC(CTrendTool)

 public:
  static constexpr int kId = 1;

  CTrendTool();
  int GetPaneMask() const override { return kDrawMask; }
  int GetToolId() const override { return kId; }
  BOOL Init() override;
  int OnMouse(CToolPaneBase* pPane, UINT message, UINT nFlags, int x, int y) override;
  int OnKey(CToolPaneBase* pPane, UINT message, UINT nKey, UINT nRepeat, UINT nFlags) override;
  void DrawMarks(CToolPaneBase* pPane, CDC* pDC, bool bHide) override;
  BOOL DrawItem(CToolPaneBase* pPane, CDC* pDC, ToolItem* pItem, CRgn* pClip) override;
  BOOL HitTestItem(CToolPaneBase* pPane, const POINT* pPoint, ToolItem* pItem, bool bAnyFrequency,
                   bool bFlag) override;
  BOOL AnchorsVisible(CToolPaneBase* pPane, bool bFirstOnly) override;
  void CancelDrag() override;
  BOOL DrawOutline(CToolPaneBase* pPane, ToolItem* pItem, CDC* pDC, int x0, int y0, int x1, int y1,
                   const RECT* pArea, bool bXor, bool bFlag) override;

 protected:
  // The item's two points and its area; FALSE when it cannot be drawn here.
  BOOL ItemPoints(CToolPaneBase* pPane, const ToolItem* pItem, POINT* p0, POINT* p1, int* pArea,
                  CRect* pRect, bool bClamp = true);
  // Placed items' anchors beyond the area are held at its edge (else they lie outside it).
  virtual bool ClampsAnchors() const { return true; }
  // The shape's hit test for two points inside the item's area.
  virtual BOOL HitShape(CToolPaneBase* pPane, POINT p0, POINT p1, POINT pt, const CRect& rcArea);

  CPoint m_ptStart{kNoPoint, kNoPoint};
  CPoint m_ptEnd{kNoPoint, kNoPoint};
};

class CLineTool : public CTrendTool {
  DECLARE_DYNAMIC(CLineTool)

 public:
  static constexpr int kId = 12;

  int GetToolId() const override { return kId; }
  BOOL DrawOutline(CToolPaneBase* pPane, ToolItem* pItem, CDC* pDC, int x0, int y0, int x1, int y1,
                   const RECT* pArea, bool bXor, bool bFlag) override;

 protected:
  BOOL HitShape(CToolPaneBase* pPane, POINT p0, POINT p1, POINT pt, const CRect& rcArea) override;
};

class CVertTool : public CBaseTool {
  DECLARE_DYNAMIC(CVertTool)

 public:
  static constexpr int kId = 2;

  CVertTool();
  int GetPaneMask() const override { return kDrawMask; }
  int GetToolId() const override { return kId; }
  BOOL Init() override;
  int OnMouse(CToolPaneBase* pPane, UINT message, UINT nFlags, int x, int y) override;
  int OnKey(CToolPaneBase* pPane, UINT message, UINT nKey, UINT nRepeat, UINT nFlags) override;
  void DrawMarks(CToolPaneBase* pPane, CDC* pDC, bool bHide) override;
  BOOL DrawItem(CToolPaneBase* pPane, CDC* pDC, ToolItem* pItem, CRgn* pClip) override;
  BOOL HitTestItem(CToolPaneBase* pPane, const POINT* pPoint, ToolItem* pItem, bool bAnyFrequency,
                   bool bFlag) override;
  void CancelDrag() override;
  BOOL IsDuplicateItem(CToolPaneBase* pPane, ToolItem* pItem) override;
  BOOL DrawOutline(CToolPaneBase* pPane, ToolItem* pItem, CDC* pDC, int x0, int y0, int x1, int y1,
                   const RECT* pArea, bool bXor, bool bFlag) override;

 protected:
  CPoint m_ptStored{kNoPoint, kNoPoint};
};

class CHorzTool : public CVertTool {
  DECLARE_DYNAMIC(CHorzTool)

 public:
  static constexpr int kId = 3;

  int GetToolId() const override { return kId; }
  int OnMouse(CToolPaneBase* pPane, UINT message, UINT nFlags, int x, int y) override;
  int OnKey(CToolPaneBase* pPane, UINT message, UINT nKey, UINT nRepeat, UINT nFlags) override;
  BOOL DrawItem(CToolPaneBase* pPane, CDC* pDC, ToolItem* pItem, CRgn* pClip) override;
  BOOL HitTestItem(CToolPaneBase* pPane, const POINT* pPoint, ToolItem* pItem, bool bAnyFrequency,
                   bool bFlag) override;
  BOOL IsDuplicateItem(CToolPaneBase* pPane, ToolItem* pItem) override;
  BOOL DrawOutline(CToolPaneBase* pPane, ToolItem* pItem, CDC* pDC, int x0, int y0, int x1, int y1,
                   const RECT* pArea, bool bXor, bool bFlag) override;

 private:
  // The price label right of the area; bInvalidate marks its rectangle for repaint instead.
  void DrawPriceLabel(CToolPaneBase* pPane, CDC* pDC, const ToolItem* pItem, int y,
                      const CRect& rcArea, bool bInvalidate);
};
