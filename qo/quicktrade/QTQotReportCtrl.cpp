/*
 * Supplies its own paint manager through the NewPaintMgr hook; the rest is inherited.
 */
#include "qo/quicktrade/QTQotReportCtrl.h"

#include "qo/quicktrade/QTQotRepPaintMgr.h"

IMPLEMENT_DYNCREATE(CQTQotReportCtrl, CEarlierLadderCtrl)

CQTQotRepPaintMgr3* CQTQotReportCtrl::NewPaintMgr() { return new CQTQotRepPaintMgr; }
