#include "qo/quicktrade/QTQotReportCtrl2.h"

#include "qo/quicktrade/QTQotRepPaintMgr2.h"

IMPLEMENT_DYNCREATE(CQTQotReportCtrl2, CQTQotReportCtrl3)

CQTQotReportCtrl2::CQTQotReportCtrl2() {
  SetClickMode(0);
  SetRightButtonOrders(FALSE);
  SetMultiOrder(0, 0, FALSE);
}

CQTQotRepPaintMgr3* CQTQotReportCtrl2::NewPaintMgr() { return new CQTQotRepPaintMgr2; }
