#pragma once
// CQTQotReportCtrl2: the price ladder grid of the second-generation quick-trade window: the
// earlier grids' strips (CEarlierLadderCtrl) with its own paint manager (CQTQotRepPaintMgr2);
// a hover marks its cells and redraws the whole grid.

#include "qo/quicktrade/EarlierLadderCtrl.h"

class CQTQotReportCtrl2 : public CEarlierLadderCtrl {
  DECLARE_DYNCREATE(CQTQotReportCtrl2)

 public:
  CQTQotReportCtrl2();

 protected:
  CQTQotRepPaintMgr3* NewPaintMgr() override;
};
