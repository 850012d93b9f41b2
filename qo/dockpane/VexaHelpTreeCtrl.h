#pragma once
// The navigator's tree: a folder keeps its open or closed state in its image (0 open / 1 closed,
// 7 open / 8 closed; every other image is a leaf), and the control handles the mouse and the
// arrow keys itself. Opening and closing tell the parent TVN_ITEMEXPANDING and TVN_ITEMEXPANDED,
// so lazily filled sources refill an item as it opens. Closing a lazily filled tree (every kind
// but the help contents) also drops the item's children.

#include "toolkit/TreeCtrl.h"

class CVexaHelpTreeCtrl : public CTreeCtrl {
  DECLARE_DYNAMIC(CVexaHelpTreeCtrl)

 public:
  static constexpr int kFullTreeKind = 4;  // the help contents, filled at once

  int GetKind() const { return m_nKind; }
  void SetKind(int nKind) { m_nKind = nKind; }

  static bool IsOpenImage(int nImage) { return nImage == 0 || nImage == 7; }
  static bool IsClosedImage(int nImage) { return nImage == 1 || nImage == 8; }
  // The other image of a folder's pair (open <-> closed); a leaf image stays.
  static int ToggledImage(int nImage);

  int ItemImage(HTREEITEM hItem) const;
  void SetImages(HTREEITEM hItem, int nImage) { SetItemImage(hItem, nImage, nImage); }
  // Opens or closes an item as a user does: the parent hears the expanding and expanded notices.
  void OpenItem(HTREEITEM hItem);
  void CloseItem(HTREEITEM hItem, bool bDiscardChildren);
  // Closes without notices and deletes the children.
  void CollapseReset(HTREEITEM hItem);
  void DeleteChildren(HTREEITEM hItem);
  // The image pair turned and the item opened or closed; false for a leaf.
  bool ToggleByImage(HTREEITEM hItem);

  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnLButtonUp(UINT nFlags, CPoint point) override;
  void OnLButtonDblClk(UINT nFlags, CPoint point) override;
  void OnRButtonDown(UINT nFlags, CPoint point) override;
  void OnRButtonUp(UINT nFlags, CPoint point) override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnKeyUp(UINT nChar, UINT nRepCnt, UINT nFlags) override;

 private:
  bool OnItemPart(CPoint point, HTREEITEM* phItem) const;
  LRESULT Tell(UINT nCode, UINT nAction, HTREEITEM hItem);
  void SelectCaret(HTREEITEM hItem);
  void KeyUp(HTREEITEM hItem);
  void KeyDown(HTREEITEM hItem);

  int m_nKind = -1;
};
