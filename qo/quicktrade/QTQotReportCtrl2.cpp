/*
 * Supplies its own paint manager through NewPaintMgr and turns on the hover redraw at
 * construction.
 */
#include "qo/quicktrade/QTQotReportCtrl2.h"

#include "qo/quicktrade/QTQotRepPaintMgr2.h"

IMPLEMENT_DYNCREATE(CQTQotReportCtrl2, CEarlierLadderCtrl)

CQTQotRepPaintMgr3* CQTQotReportCtrl2::NewPaintMgr() { return new CQTQotRepPaintMgr2; }

CQTQotReportCtrl2::CQTQotReportCtrl2() { SetHoverRedraw(TRUE); }
