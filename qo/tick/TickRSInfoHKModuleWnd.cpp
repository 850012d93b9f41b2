#include "qo/tick/TickRSInfoHKModuleWnd.h"

#include "qo/mode/ModeData.h"

IMPLEMENT_DYNCREATE(CTickRSInfoHKModuleWnd, CTickRSInfoWnd)

void CTickRSInfoHKModuleWnd::GetSideColumnRect(CRect* pRect) {
  if (!pRect) return;
  CRect rc;
  if (GetSafeHwnd()) GetClientRect(&rc);
  if (GetModeData() && IsFrameDispModeTwo(this)) {
    rc.left = rc.right + 3;
    rc.right = rc.right + 19;
  } else {
    rc.left = rc.right - kScrollWidth;
  }
  *pRect = rc;
}
