#pragma once
// CQTQotRepPaintMgr2: the paint manager of the second-generation price ladder; it draws as the
// third generation's (one strip of caption, two of footer).

#include "qo/quicktrade/QTQotRepPaintMgr3.h"

class CQTQotRepPaintMgr2 : public CQTQotRepPaintMgr3 {
  DECLARE_DYNCREATE(CQTQotRepPaintMgr2)
};
