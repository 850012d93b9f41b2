#pragma once
// CQTQotReportCtrl: the price ladder grid of the first-generation quick-trade window: the
// earlier grids' strips (CEarlierLadderCtrl) with its own paint manager (CQTQotRepPaintMgr).

#include "qo/quicktrade/EarlierLadderCtrl.h"

class CQTQotReportCtrl : public CEarlierLadderCtrl {
  DECLARE_DYNCREATE(CQTQotReportCtrl)

 protected:
  CQTQotRepPaintMgr3* NewPaintMgr() override;
};
