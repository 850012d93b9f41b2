/*
 * Lays out three window variants for the module frame and screens the comparison list's notices.
 * Both list windows hand their sizes to the grid layout of their common template, while the
 * price-volume table only trims its data rectangle.
 */
#include "qo/tick/TickHKModuleWnd.h"

#include "qo/quote/QuoteFieldFormatter.h"
#include "server/MVProxy2/MVProxy.h"

IMPLEMENT_DYNCREATE(CTickHKModulePVHTableWnd1, CTickPVHTableWnd1)
IMPLEMENT_DYNCREATE(CTickHKModuleDerivedWnd, CTickDerivedWnd)
IMPLEMENT_DYNCREATE(CTickHKModuleCompareWnd, CTickCompareWnd)

CRect CTickHKModulePVHTableWnd1::GetDataRect(CDC* /*pDC*/, BOOL bBesideControls) {
  CRect rc;
  if (GetSafeHwnd()) GetClientRect(&rc);
  rc.top += 1;
  rc.bottom -= 1;
  if (bBesideControls) rc.right -= kScrollWidth;
  return rc;
}

void CTickHKModuleDerivedWnd::LayoutChildren(int cx, int cy) { LayoutModuleGrid(cx, cy); }

void CTickHKModuleCompareWnd::LayoutChildren(int cx, int cy) { LayoutModuleGrid(cx, cy); }

void CTickHKModuleCompareWnd::OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) {
  switch (nType) {
    case MVS_ExchChange:
    case MVS_ExchSymbolChage:
    case MVS_DBDataChange:
    case MVS_GropTypeChange:
    case MVS_GroupChange:
      if (!bCurrent) return;
      break;
    case MVS_DBSystemStatus:
    case MVS_TADataChange:
    case MVS_HistDataChange:
    case MVS_InfoDataChange:
    case MVS_DirectoryChange:
      return;
    // Types not named above reach the base class whatever bCurrent says, so a new notice type
    // passes unless it is listed here.
    default:
      break;
  }
  CTickCompareWnd::OnMVDataNotify(nType, pRecord, bCurrent);
}
