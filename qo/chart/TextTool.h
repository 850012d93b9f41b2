#pragma once
// The text comment (tool 19): the user drags a box, types the comment in the comment dialog
// (its options previewed on the chart as they change) and the text is drawn word-wrapped inside
// the box. The selection tool's double click edits a placed comment through EditComment.

#include <functional>
#include <string>
#include <vector>

#include "qo/chart/TrendTool.h"
#include "qo/document/CommentTextDlg.h"

namespace comment_text {

struct PlacedLine {
  std::string text;
  int nTop = 0;
};
// The length of the character starting at byte i (a multi-byte character is never split).
size_t CharLength(const std::string& text, size_t i);
// Breaks the text at line feeds and, inside a line, at the last character that fits the box's
// width; stops at the first line that does not fit the remaining height.
std::vector<PlacedLine> LayOutCommentText(const std::string& text, const CRect& box,
                               const std::function<CSize(const std::string&)>& measure);
// DrawText format of an alignment: 1 centred, 2 right, else left.
UINT AlignFormat(int nAlign);

}  // namespace comment_text

class CCommentTool : public CTrendTool, public ICommentPreview {
  DECLARE_DYNAMIC(CCommentTool)

 public:
  static constexpr int kId = ToolItem::kCommentTool;
  static constexpr int kSlotFrame = 281;
  static constexpr UINT kDefaultTextId = 1121;

  CCommentTool();
  int GetToolId() const override { return kId; }
  BOOL Init() override;
  int OnMouse(CToolPaneBase* pPane, UINT message, UINT nFlags, int x, int y) override;
  int OnKey(CToolPaneBase* pPane, UINT message, UINT nKey, UINT nRepeat, UINT nFlags) override;
  BOOL OnSetCursor(CToolPaneBase* pPane, UINT nHitTest, UINT message) override;
  void DrawMarks(CToolPaneBase* pPane, CDC* pDC, bool bHide) override;
  BOOL DrawItem(CToolPaneBase* pPane, CDC* pDC, ToolItem* pItem, CRgn* pClip) override;
  BOOL DrawOutline(CToolPaneBase* pPane, ToolItem* pItem, CDC* pDC, int x0, int y0, int x1, int y1,
                   const RECT* pArea, bool bXor, bool bFlag) override;

  // Edits the placed comment at the index; true when the selection tool is to put the item back
  // as it was (the dialog gave another answer).
  bool EditComment(CToolPaneBase* pPane, ToolItem* pItem, int nIndex);
  // The dialog's options shown on the chart at once (index -1: the last item).
  void ApplyCommentPreview(CToolPaneBase* pPane, const std::string& text, int nSize, int nAlign,
                           COLORREF clr, int nFlags, int nIndex);
  bool IsDialogOpen() const { return m_bDialogOpen; }

  // The comment in a box: the text, or with bXor the box's frame only.
  void DrawComment(CToolPaneBase* pPane, CDC* pDC, POINT p0, POINT p1, const CRect& rcArea,
                   const ToolItem& item, bool bXor);

 protected:
  BOOL HitShape(CToolPaneBase* pPane, POINT p0, POINT p1, POINT pt, const CRect& rcArea) override;
  void PreviewComment(CWnd* pOwner, const std::string& text, int nSize, int nAlign, COLORREF clr,
                      int nStyle, int nIndex) override;

 private:
  // The dialog over the comment the drag just added as the record's last item.
  int AskNewComment(CToolPaneBase* pPane);
  void ResetComment();
  // Brings the drag's box in line with a chart that moved under it.
  void FollowChart(CToolPaneBase* pPane);
  // Runs the dialog, the open flag set meanwhile.
  INT_PTR RunDialog(CCommentTextDlg* pDlg);

  bool m_bDialogOpen = false;
  bool m_bCursorSuspended = false;
};
