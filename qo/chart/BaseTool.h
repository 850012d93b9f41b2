#pragma once
// The base of every concrete drawing tool: pointer tracking with price snapping and arrow-key
// moves, the crosshair feedback, the one-point and two-point placement protocols, placing an
// item in the pane record, and the geometry and statistics helpers the tools share.

#include <functional>
#include <vector>

#include "qo/chart/Tool.h"

struct AreaInfo;

class CBaseTool : public CTool {
  DECLARE_DYNAMIC(CBaseTool)

 public:
  // Kind mask of the selection tool and of the base.
  static constexpr int kSelectMask = 0x3417;
  // Kind mask of the drawing tools.
  static constexpr int kDrawMask = 0x3006;
  // Colour slots.
  static constexpr int kSlotBackground = 20;
  static constexpr int kSlotLabel = 21;
  static constexpr int kSlotCrosshair = 272;
  static constexpr int kSlotToolLineBase = 259;  // + tool id for tools 1 to 12

  CBaseTool();

  int GetPaneMask() const override { return kSelectMask; }
  BOOL Init() override;
  int OnMouse(CToolPaneBase* pPane, UINT message, UINT nFlags, int x, int y) override;
  int OnKey(CToolPaneBase* pPane, UINT message, UINT nKey, UINT nRepeat, UINT nFlags) override;
  void OnCancelMode(CToolPaneBase* pPane) override;
  BOOL OnSetCursor(CToolPaneBase* pPane, UINT nHitTest, UINT message) override;
  void DrawMarks(CToolPaneBase* pPane, CDC* pDC, bool bHide) override;
  BOOL Activate(bool bOn) override;
  void DropPendingSnap() override { m_nPendingSnap = 0; }
  void AttachPane(CToolPaneBase* pPane, bool bOn) override;
  BOOL ResetCursor() override;
  int ShowCursor(CToolPaneBase* pPane, bool bShow) override;
  void SetItem(CToolPaneBase* pPane, ToolItem* pItem) override;

  // Colour slot of the pane's main-frame colour table; 0 outside 0-612 or without a table.
  virtual COLORREF GetSchemeColour(CToolPaneBase* pPane, int nSlot);
  // The pane already holds an equal item (one-point tools).
  virtual BOOL IsDuplicateItem(CToolPaneBase* pPane, ToolItem* pItem) { return FALSE; }
  // A finished two-point drag may become an item (a tool whose shape needs two different
  // values refuses the others).
  virtual BOOL CanPlaceItem(CToolPaneBase* pPane, const ToolItem* pItem) { return TRUE; }
  // The shape for two client points, without anchors: the rubber band (bXor: R2_NOT, drawing
  // twice restores the image) or the final outline.
  virtual BOOL DrawOutline(CToolPaneBase* pPane, ToolItem* pItem, CDC* pDC, int x0, int y0, int x1,
                           int y1, const RECT* pArea, bool bXor, bool bFlag) {
    return TRUE;
  }

  // ---- Tracking ----
  BOOL TrackPoint(CToolPaneBase* pPane, POINT* pPoint, ToolAnchor* pAnchor, bool* pOutside,
                  UINT message, UINT nKey, UINT nRepeat, bool bNoCache);
  // Moves the feedback to (x, y) (client coordinates); store receives the new point's anchor.
  BOOL TrackCursor(int x, int y, POINT* pOut, ToolItemAnchor* pStore, bool bWithItem, bool bFinal,
                   bool bForce);
  // The point tracked again by a repaint into the stored anchor (the point snapped to its bar);
  // the crosshair and the label are left to the paint's own DC.
  BOOL RetrackQuietly(CToolPaneBase* pPane, POINT* pPoint, ToolItemAnchor* pStore);

  // ---- Placement protocols ----
  int OnMouseOnePoint(CToolPaneBase* pPane, UINT message, UINT nFlags, int x, int y, POINT* pStored,
                      CBaseTool* pDrawer, bool bAllAreas);
  int OnKeyOnePoint(CToolPaneBase* pPane, UINT message, UINT nKey, UINT nRepeat, UINT nFlags,
                    POINT* pStored, CBaseTool* pDrawer, bool bAllAreas);
  int OnMouseTwoPoint(CToolPaneBase* pPane, UINT message, UINT nFlags, int x, int y, POINT* pStart,
                      POINT* pEnd, CBaseTool* pDrawer);
  int OnKeyTwoPoint(CToolPaneBase* pPane, UINT message, UINT nKey, UINT nRepeat, UINT nFlags,
                    POINT* pStart, POINT* pEnd, CBaseTool* pDrawer);
  // Adds a copy of the item, its default colours filled in, to the pane record.
  BOOL PlaceItem(CToolPaneBase* pPane, ToolItem* pItem);

  // ---- Placed items ----
  BOOL StoredAnchorToScreen(CToolPaneBase* pPane, const ToolItem* pItem,
                            const ToolItemAnchor* pStored, POINT* pOut, bool* pOk, bool bClamp);
  BOOL RepaintItem(CToolPaneBase* pPane, ToolItem* pItem, const RECT* pArea, bool bToRightEdge);
  // The steps an item hit test within its area shares (BaseToolHit.cpp): the item's area (FALSE
  // without one); the shape test only for a real point inside the area, on the item's frequency
  // or with bAnyFrequency; then the item repainted (fnRepaint, else over its area) when it was hit
  // or the (-1, -1) probe asks for it, on its own frequency only.
  BOOL HitTestInArea(CToolPaneBase* pPane, const POINT* pPoint, ToolItem* pItem,
                     bool bAnyFrequency, const std::function<bool(const AreaInfo&)>& fnHit,
                     const std::function<void(const AreaInfo&)>& fnRepaint = nullptr);
  BOOL IsCrosshairShown(CToolPaneBase* pPane) const;
  BOOL IsPageCursorSync(CToolPaneBase* pPane) const;

  // ---- Geometry ----
  static void DrawSegment(CDC* pDC, int x0, int y0, int x1, int y1, bool bXor, CRgn* pClip);
  // (xb, yb) is a point of the line with direction (dx, dy); gives the line's two ends inside the
  // rectangle.
  static void ClipLineToRect(int* xa, int* ya, int* xb, int* yb, int dx, int dy, int left, int top,
                             int right, int bottom);
  static BOOL DrawLineAcrossRect(CDC* pDC, POINT dir, POINT pt, RECT rc);
  // Within 2 pixels of the line through (x0, y0) with direction (dx, dy).
  static BOOL IsPointNearLine(int dx, int dy, int x0, int y0, int px, int py);
  // The one-pixel band around a segment; FALSE when pRgn already holds a region.
  static BOOL MakeLineRegion(CDC* pDC, int x0, int y0, int x1, int y1, CRgn* pRgn);
  // Close, high and low points of the bars between two x positions.
  BOOL BuildChannelPoints(CToolPaneBase* pPane, int x0, int x1, std::vector<POINT>* pClose,
                          std::vector<POINT>* pHigh, std::vector<POINT>* pLow);

  // ---- Statistics ----
  static BOOL Mean(const double* pValues, int n, double* pOut);
  static BOOL Covariance(const double* x, const double* y, int n, double* pOut);
  static BOOL StdDev(const double* pValues, int n, double* pOut);
  // Forward: out = b + a * c; inverse: out = (c - b) / a, failing when a is 0.
  static BOOL EvalLine(double a, double b, double c, double* pOut, bool bForward);

  BOOL IsSnapped() const { return m_bSnapped; }

 protected:
  // The crosshair at a client point, drawn XOR within the chart rectangle.
  void DrawCrosshair(CToolPaneBase* pPane, CDC* pDC, POINT pt);
  // Moves the drag's crosshair: the one drawn last is drawn again (erased) and, given a point, it
  // is drawn there. Null erases it.
  void MoveCrosshair(CToolPaneBase* pPane, CDC* pDC, const POINT* pPoint);
  // The window was painted afresh: no crosshair is on it any more.
  void ForgetCrosshair() { m_ptCrosshair = CPoint(kNoPoint, kNoPoint); }
  const CPoint& GetCrosshairPoint() const { return m_ptCrosshair; }
  // The value label of the stored anchor (area by the item's key); value -1 and area -1 hide it.
  void ShowItemValueLabel(CToolPaneBase* pPane, const ToolItemAnchor& anchor);
  void HideValueLabel(CToolPaneBase* pPane);
  // The anchor's text in the main frame's status bar.
  void ShowStatusText(CToolPaneBase* pPane, bool bValid, const ToolAnchor& anchor);
  void ClearSnap();
  // Drops the pointer moves still queued for the pane after the tool moved the pointer itself.
  static void DropQueuedMouseMoves(CToolPaneBase* pPane);
  // The working item's fields as a press starts it.
  void StartItem(CToolPaneBase* pPane, bool bAllAreas);
  // Snap of the key: 2 high, 3 low, 4 close, 0 none; sets out->dValue.
  bool ApplySnap(CToolPaneBase* pPane, ToolAnchor* pAnchor, UINT message, UINT nKey,
                 bool bDragging);

  bool m_bSnapped = false;
  bool m_bRetracking = false;  // DrawMarks is tracking the last point again
  CPoint m_ptSnap{kNoPoint, kNoPoint};
  int m_nPendingSnap = 0;
  ToolItem m_workItem;
  // Where the drag's crosshair is drawn now; (-32767, -32767) when none is.
  CPoint m_ptCrosshair{kNoPoint, kNoPoint};
  const CToolPaneBase* m_pCrosshairPane = nullptr;  // only compared, never used
};
