/*
 * Walks the records once with a running cursor, so a control's place depends on the shown controls
 * before it and the order of the records matters.
 */
#include "qoUtil/LayoutUtil.h"

#include <algorithm>

int LayoutUtil::Place(const CRect& rc, const std::vector<FieldLayoutSet>& fields, CWnd* pParent,
                      int nOffset, int nSpacing) {
  if (!pParent || !pParent->GetSafeHwnd()) return rc.top;
  int rowTop = rc.top + nOffset;
  int rowHeight = 0;  // 0: the row holds no control yet
  int nextX = rc.left;
  int bottom = rc.top;
  for (const FieldLayoutSet& f : fields) {
    CWnd* wnd = pParent->GetDlgItem(static_cast<int>(f.nID));
    if (!wnd) continue;
    if (!f.bShow) {
      wnd->ShowWindow(SW_HIDE);
      continue;
    }
    // A break counts only when the row already holds a control, so hidden or missing records leave
    // no empty row. A row at 10 of height 20 with spacing 4 puts the next at 34.
    if (f.bNewRow && rowHeight > 0) {
      rowTop += rowHeight + nSpacing;
      rowHeight = 0;
      nextX = rc.left;
    }
    CRect r;
    wnd->GetWindowRect(&r);
    // GetWindowRect gives screen coordinates, while MoveWindow takes the parent's client
    // coordinates for a child.
    pParent->ScreenToClient(&r);
    const int x = f.bKeepX ? r.left : nextX;
    wnd->MoveWindow(x, rowTop, r.Width(), r.Height(), TRUE);
    wnd->ShowWindow(SW_SHOW);
    nextX = x + r.Width() + nSpacing;
    rowHeight = std::max(rowHeight, r.Height());
    bottom = std::max(bottom, rowTop + r.Height());
  }
  return bottom;
}
