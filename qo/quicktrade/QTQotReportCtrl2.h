#pragma once
// CQTQotReportCtrl2: the price ladder grid of the second-generation quick-trade window. It is the
// third generation's grid with its own paint manager (CQTQotRepPaintMgr2) and the earlier
// defaults (a single click acts, no right-button orders, no multi-order placement) until its host
// copies the settings over them.

#include "qo/quicktrade/QTQotReportCtrl3.h"

class CQTQotReportCtrl2 : public CQTQotReportCtrl3 {
  DECLARE_DYNCREATE(CQTQotReportCtrl2)

 public:
  CQTQotReportCtrl2();

 protected:
  CQTQotRepPaintMgr3* NewPaintMgr() override;
};
