#include "qo/quicktrade/QTQotReportCtrl.h"

#include "qo/quicktrade/QTQotRepPaintMgr.h"

IMPLEMENT_DYNCREATE(CQTQotReportCtrl, CQTQotReportCtrl3)

CQTQotReportCtrl::CQTQotReportCtrl() {
  SetClickMode(0);
  SetRightButtonOrders(FALSE);
  SetMultiOrder(0, 0, FALSE);
}

CQTQotRepPaintMgr3* CQTQotReportCtrl::NewPaintMgr() { return new CQTQotRepPaintMgr; }
