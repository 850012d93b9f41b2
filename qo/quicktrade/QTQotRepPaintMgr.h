#pragma once
// CQTQotRepPaintMgr: the paint manager of the first-generation price ladder; it draws as the
// third generation's (one strip of caption, two of footer).

#include "qo/quicktrade/QTQotRepPaintMgr3.h"

class CQTQotRepPaintMgr : public CQTQotRepPaintMgr3 {
  DECLARE_DYNCREATE(CQTQotRepPaintMgr)
};
