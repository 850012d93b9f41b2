/*
 * Registers this class too for run-time creation and overrides nothing.
 */
#include "qo/quicktrade/QTQotRepPaintMgr2.h"

IMPLEMENT_DYNCREATE(CQTQotRepPaintMgr2, CQTQotRepPaintMgr3)
