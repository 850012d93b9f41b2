/*
 * Passes the bar's ids and frame class to the base, which does the creation.
 */
#include "qo/alert/AlertInspectBar.h"

IMPLEMENT_DYNCREATE(CAlertInspectFrame, CMiniDockFrameWnd)
IMPLEMENT_DYNAMIC(CAlertInspectBar, CInspectBar)

BOOL CAlertInspectBar::Create(CFrameWnd* pOwner) {
  return CInspectBar::Create(pOwner, RUNTIME_CLASS(CAlertInspectFrame), kBarId, kCaptionId,
                             CPoint(0, 0));
}
