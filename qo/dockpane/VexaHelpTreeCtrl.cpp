/*
 * Turns mouse presses and arrow keys into folder toggles and selection moves, judging a folder
 * open or closed by its image and not by the toolkit's expanded state. A toggle turns the image
 * first, then asks the parent by WM_NOTIFY, expands or collapses the item, and tells the parent
 * again. The parent may rebuild the children during those notices, so the order of these steps
 * must hold.
 */
#include "qo/dockpane/VexaHelpTreeCtrl.h"

#include "win/Messages.h"

IMPLEMENT_DYNAMIC(CVexaHelpTreeCtrl, CTreeCtrl)

int CVexaHelpTreeCtrl::ToggledImage(int nImage) {
  switch (nImage) {
    case 0: return 1;
    case 1: return 0;
    case 7: return 8;
    case 8: return 7;
    default: return nImage;
  }
}

int CVexaHelpTreeCtrl::ItemImage(HTREEITEM hItem) const {
  int image = -1, selected = -1;
  if (!hItem || !GetItemImage(hItem, image, selected)) return -1;
  return image;
}

// The notice is sent synchronously, so the parent's return value is the answer: nonzero to
// TVN_ITEMEXPANDING refuses the change. With no parent or window the result is 0, which callers
// take as consent. The structure lives on this stack frame, so its address is valid only during
// the call.
LRESULT CVexaHelpTreeCtrl::Tell(UINT nCode, UINT nAction, HTREEITEM hItem) {
  CWnd* parent = GetParent();
  if (!parent || !m_hWnd) return 0;
  NMTREEVIEW nm{};
  nm.hdr = NMHDR{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), nCode};
  nm.action = nAction;
  nm.itemNew.mask = TVIF_PARAM | TVIF_IMAGE | TVIF_STATE;
  nm.itemNew.hItem = hItem;
  nm.itemNew.lParam = static_cast<LPARAM>(GetItemData(hItem));
  GetItemImage(hItem, nm.itemNew.iImage, nm.itemNew.iSelectedImage);
  nm.itemNew.state = GetItemState(hItem, TVIS_EXPANDED);
  return parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()),
                             reinterpret_cast<LPARAM>(&nm));
}

void CVexaHelpTreeCtrl::DeleteChildren(HTREEITEM hItem) {
  HTREEITEM child = GetChildItem(hItem);
  while (child) {
    // Deleting the child ends its handle, so the sibling has to be read first.
    HTREEITEM next = GetNextSiblingItem(child);
    DeleteItem(child);
    child = next;
  }
}

void CVexaHelpTreeCtrl::CollapseReset(HTREEITEM hItem) {
  if (!hItem) return;
  Expand(hItem, TVE_COLLAPSE);
  DeleteChildren(hItem);
}

void CVexaHelpTreeCtrl::OpenItem(HTREEITEM hItem) {
  if (!hItem) return;
  if (Tell(TVN_ITEMEXPANDING, TVE_EXPAND, hItem) != 0) return;
  // A handle the source removed while it was told is refused by Expand.
  Expand(hItem, TVE_EXPAND);
  Tell(TVN_ITEMEXPANDED, TVE_EXPAND, hItem);
}

void CVexaHelpTreeCtrl::CloseItem(HTREEITEM hItem, bool bDiscardChildren) {
  if (!hItem) return;
  if (Tell(TVN_ITEMEXPANDING, TVE_COLLAPSE, hItem) != 0) return;
  if (bDiscardChildren)
    CollapseReset(hItem);
  else
    Expand(hItem, TVE_COLLAPSE);
  Tell(TVN_ITEMEXPANDED, TVE_COLLAPSE, hItem);
}

bool CVexaHelpTreeCtrl::ToggleByImage(HTREEITEM hItem) {
  const int image = ItemImage(hItem);
  if (IsOpenImage(image)) {
    SetImages(hItem, ToggledImage(image));
    // Any kind other than kFullTreeKind, the initial -1 included, discards the children here.
    CloseItem(hItem, m_nKind != kFullTreeKind);
    return true;
  }
  if (IsClosedImage(image)) {
    SetImages(hItem, ToggledImage(image));
    OpenItem(hItem);
    return true;
  }
  return false;
}

bool CVexaHelpTreeCtrl::OnItemPart(CPoint point, HTREEITEM* phItem) const {
  UINT flags = 0;
  HTREEITEM item = HitTest(point, &flags);
  if (phItem) *phItem = item;
  return item && (flags & TVHT_ONITEM) != 0;
}

void CVexaHelpTreeCtrl::SelectCaret(HTREEITEM hItem) {
  if (hItem) SelectItem(hItem);
  SetFocus();
}

void CVexaHelpTreeCtrl::OnLButtonDown(UINT nFlags, CPoint point) {
  HTREEITEM item = nullptr;
  if (OnItemPart(point, &item)) {
    ToggleByImage(item);
    SelectCaret(item);
    return;
  }
  // A point level with an item but off its icon and label gives an item without a TVHT_ONITEM
  // flag. Such a press only takes the focus; the base class hears only presses that hit no item.
  if (!item) CTreeCtrl::OnLButtonDown(nFlags, point);
  SetFocus();
}

void CVexaHelpTreeCtrl::OnRButtonDown(UINT nFlags, CPoint point) {
  HTREEITEM item = nullptr;
  if (OnItemPart(point, &item)) {
    ToggleByImage(item);
    SelectCaret(item);
  }
  CTreeCtrl::OnRButtonDown(nFlags, point);
}

void CVexaHelpTreeCtrl::OnLButtonUp(UINT nFlags, CPoint point) {
  // The base class was not given the press on an item, so it is not given the matching release
  // either.
  if (!OnItemPart(point, nullptr)) CTreeCtrl::OnLButtonUp(nFlags, point);
}

void CVexaHelpTreeCtrl::OnRButtonUp(UINT nFlags, CPoint point) {
  if (!OnItemPart(point, nullptr)) CTreeCtrl::OnRButtonUp(nFlags, point);
}

// The first press of a double click has already toggled the folder; the empty body keeps the
// second from toggling it back.
void CVexaHelpTreeCtrl::OnLButtonDblClk(UINT, CPoint) {}
void CVexaHelpTreeCtrl::OnKeyUp(UINT, UINT, UINT) {}

void CVexaHelpTreeCtrl::KeyUp(HTREEITEM hItem) {
  HTREEITEM prev = GetPrevSiblingItem(hItem);
  if (!prev) {
    if (HTREEITEM parent = GetParentItem(hItem)) SelectItem(parent);
    return;
  }
  if (!IsOpenImage(ItemImage(prev))) {
    SelectItem(prev);
    return;
  }
  // The last visible item under the open sibling; only the first pair is descended further.
  HTREEITEM last = prev;
  // Say the open sibling's last child B has image 0 and B's last child C is a leaf: the selection
  // lands on C. Were B's image 7, the walk would stop at B.
  for (;;) {
    HTREEITEM child = GetChildItem(last);
    if (!child) break;
    HTREEITEM next;
    while ((next = GetNextSiblingItem(child)) != nullptr) child = next;
    last = child;
    if (ItemImage(last) != 0) break;
  }
  SelectItem(last);
}

void CVexaHelpTreeCtrl::KeyDown(HTREEITEM hItem) {
  // An open folder without children falls through to the sibling search.
  if (IsOpenImage(ItemImage(hItem))) {
    if (HTREEITEM child = GetChildItem(hItem)) {
      SelectItem(child);
      return;
    }
  }
  // Climbs until an ancestor has a following sibling. On the last item of the tree none is found
  // and the selection stays.
  for (HTREEITEM at = hItem; at; at = GetParentItem(at)) {
    if (HTREEITEM next = GetNextSiblingItem(at)) {
      SelectItem(next);
      return;
    }
  }
}

// The base class is not called, so keys other than the four arrows change nothing but the focus.
void CVexaHelpTreeCtrl::OnKeyDown(UINT nChar, UINT, UINT) {
  HTREEITEM item = GetSelectedItem();
  if (item) {
    const int image = ItemImage(item);
    switch (nChar) {
      case VK_LEFT:
        // As with the mouse: the help contents are filled once, so closing keeps their children.
        if (IsOpenImage(image)) {
          SetImages(item, ToggledImage(image));
          CloseItem(item, m_nKind != kFullTreeKind);
        }
        break;
      case VK_RIGHT:
        if (IsClosedImage(image)) {
          SetImages(item, ToggledImage(image));
          OpenItem(item);
        }
        break;
      case VK_UP: KeyUp(item); break;
      case VK_DOWN: KeyDown(item); break;
      default: break;
    }
  }
  SetFocus();
}
