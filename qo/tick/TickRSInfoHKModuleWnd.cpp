/*
 * Narrows the base class's table and side column to a strip of kScrollWidth, which the base's
 * layout, scrolling and painting then pick up through these two virtual calls.
 */
#include "qo/tick/TickRSInfoHKModuleWnd.h"

#include <algorithm>

#include "qo/mode/ModeData.h"

IMPLEMENT_DYNCREATE(CTickRSInfoHKModuleWnd, CTickRSInfoWnd)

void CTickRSInfoHKModuleWnd::GetSideColumnRect(CRect* pRect) {
  if (!pRect) return;
  CRect rc;
  if (GetSafeHwnd()) GetClientRect(&rc);
  // With a width of 16 and a client 200 wide, the column spans 184 to 200, or 203 to 219 in
  // display mode 2.
  if (GetModeData() && IsFrameDispModeTwo(this)) {
    rc.left = rc.right + 3;
    rc.right = rc.right + 19;
  } else {
    rc.left = rc.right - kScrollWidth;
  }
  *pRect = rc;
}

void CTickRSInfoHKModuleWnd::GetTableRect(CRect* pRect, CDC* pDC, BOOL bWhole) {
  if (!pRect) return;
  CRect rc;
  if (GetSafeHwnd()) GetClientRect(&rc);
  rc.DeflateRect(1, 1);
  if (GetModeData() && !IsFrameDispModeTwo(this)) rc.right -= kScrollWidth;
  // The tab container's tabs take the first text line.
  if (!bWhole)
    if (CTickChildWnd* below = ChildBelowPane())
      rc.top += std::max(below->CalcTextHeight(pDC, FALSE, FALSE, TRUE), 0);
  *pRect = rc;
}
