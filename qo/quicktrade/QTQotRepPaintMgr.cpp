/*
 * Registers the class for run-time creation; its behaviour is all inherited.
 */
#include "qo/quicktrade/QTQotRepPaintMgr.h"

IMPLEMENT_DYNCREATE(CQTQotRepPaintMgr, CQTQotRepPaintMgr3)
