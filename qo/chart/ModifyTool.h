#pragma once
// The selection tool (ids 0 and 20), current whenever no drawing tool is chosen. It finds the
// placed item under the pointer (the newest wins), draws its handles, moves it, drags one anchor
// or one edge or corner of a box, deletes it with Delete, and edits its pen for the chart
// window's style commands. Items belong to the pane record; the tool keeps only the selected
// position and working copies.

#include "qo/chart/BaseTool.h"
#include "qo/pane/PaneToolData.h"

namespace modify {

// How a kind's handles look and how it is moved.
enum HandleCategory { kNoHandles = 0, kOneAnchor = 1, kTwoAnchor = 2, kBox = 3 };
HandleCategory CategoryOf(int nKind);
// The two-anchor grouping of moving and handle drawing: the two-anchor kinds and the boxes.
bool UsesSecondAnchor(int nKind);

// Drag codes: what a press on an item changes.
enum DragCode {
  kDragNone = 0,
  kDragMove = 1,
  kDragAnchor0 = 2,
  kDragValue0 = 3,
  kDragTime1Value0 = 4,
  kDragTime0 = 5,
  kDragAnchor1 = 6,
  kDragValue1 = 7,
  kDragTime0Value1 = 8,
  kDragTime1 = 9,
};

// Half the side of a handle square: it spans (x - 4, y - 4) to (x + 4, y + 4), right and bottom
// edges outside.
inline constexpr int kHandleHalf = 4;
bool InHandle(POINT centre, POINT pt);
// The nine handles of the box spanned by two points, in test order (top-left, top-middle,
// top-right, middle-left, middle-right, bottom-left, bottom-middle, bottom-right), then the centre.
void BoxHandlePoints(POINT p0, POINT p1, POINT out[9]);
// The drag code of a point on the handles of an item of a category, given its anchor points.
int HandleCode(HandleCategory category, POINT p0, POINT p1, POINT pt);
// The cursor resource of a code (IDC_*), for the category and the stored points.
const char* HandleCursor(int nCode, HandleCategory category, POINT p0, POINT p1);
// Copies the parts a code names from the anchor under the pointer into the two anchors.
void ApplyEdgeDrag(int nCode, const ToolItemAnchor& at, ToolItemAnchor* p0, ToolItemAnchor* p1);

}  // namespace modify

class CModifyTool : public CBaseTool {
  DECLARE_DYNAMIC(CModifyTool)

 public:
  // Colour-table slot of the handles and of a comment's frame.
  static constexpr int kSlotHandle = 21;
  static constexpr int kSlotCommentFrame = 281;
  // The item context menu, and the Delete key.
  static constexpr UINT kItemMenuId = 25152;
  static constexpr UINT kKeyDelete = 46;

  CModifyTool();

  int GetPaneMask() const override { return kSelectMask; }
  int GetToolId() const override { return 0; }
  BOOL Init() override;
  int OnMouse(CToolPaneBase* pPane, UINT message, UINT nFlags, int x, int y) override;
  int OnKey(CToolPaneBase* pPane, UINT message, UINT nKey, UINT nRepeat, UINT nFlags) override;
  void OnCancelMode(CToolPaneBase* pPane) override;
  BOOL OnSetCursor(CToolPaneBase* pPane, UINT nHitTest, UINT message) override { return TRUE; }
  void DrawMarks(CToolPaneBase* pPane, CDC* pDC, bool bHide) override;
  BOOL DrawItem(CToolPaneBase* pPane, CDC* pDC, ToolItem* pItem, CRgn* pClip) override;
  BOOL Activate(bool bOn) override;
  void CancelDrag() override;
  BOOL DrawOutline(CToolPaneBase* pPane, ToolItem* pItem, CDC* pDC, int x0, int y0, int x1, int y1,
                   const RECT* pArea, bool bXor, bool bFlag) override;

  BOOL HasSelection() const { return m_nSelected != -1; }
  int GetSelectedIndex() const { return m_nSelected; }
  int GetDragCode() const { return m_nDragCode; }
  void ClearSelection() { m_nSelected = -1; }
  // Selects the newest item under the point; the drag code it would start (0: none).
  int FindItemAt(CToolPaneBase* pPane, int x, int y);
  // The handle code of the point on an item's handles.
  int HitTestHandles(CToolPaneBase* pPane, int x, int y, const ToolItem& item);

  // The selected item's pen and kind; FALSE without a record or a selection.
  BOOL GetSelectedItemStyle(CToolPaneBase* pPane, ToolLineStyle* pStyle, int* pKind);
  // Replaces the selected item's pen and stores the list again.
  BOOL SetSelectedItemStyle(CToolPaneBase* pPane, const ToolLineStyle& style);
  // The default colours of a kind (-1: none).
  int GetDefaultLineColour(CToolPaneBase* pPane, int nKind);
  int GetDefaultFillColour(CToolPaneBase* pPane, int nKind);

 private:
  ToolDataList* ItemList(CToolPaneBase* pPane) const;
  bool SelectedValid(CToolPaneBase* pPane) const;
  void ComputeAnchorPoints(CToolPaneBase* pPane, const ToolItem& item);
  void ApplyDrag(CToolPaneBase* pPane, int x, int y);
  bool MoveWhole(CToolPaneBase* pPane, int dx, int dy, POINT ptPrev, POINT* pNew);
  // Outline of the kind's tool plus this tool's handles, both XOR.
  void DrawXorShape(CToolPaneBase* pPane, CDC* pDC, ToolItem* pItem, const RECT& rcArea,
                    bool bOutline);
  void CursorAnchorAt(CToolPaneBase* pPane, int x, int y);
  // The cursor of a handle code (0: the base's cursor handling) from the stored anchor points.
  void SetHandleCursor(CToolPaneBase* pPane, int nCode, modify::HandleCategory category);
  // Writes the working item back, rebuilds the text, repaints and ends the drag.
  void CommitDrag(CToolPaneBase* pPane);
  void StoreList(CToolPaneBase* pPane);

  int m_nSelected = -1;
  int m_nDragCode = 0;
  CPoint m_pt0{kNoPoint, kNoPoint};
  CPoint m_pt1{kNoPoint, kNoPoint};
  CPoint m_ptLastMouse{0, 0};
  ToolItem m_cursorCopy;
  bool m_bFrame = true;
  const CToolPaneBase* m_pSelPane = nullptr;  // only compared
};
