#include "qo/report/ViewMenuButton.h"

#include "win/Wnd.h"

UINT CViewMenuButton::TrackBelow(CWnd* pOwnerView) {
  if (!m_hWnd || !pOwnerView) return 0;
  CRect rc;
  GetWindowRect(&rc);
  return ShowMenu(pOwnerView, kTrackFlags, rc.left, rc.bottom, pOwnerView);
}
