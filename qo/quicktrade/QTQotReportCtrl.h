#pragma once
// CQTQotReportCtrl: the price ladder grid of the first-generation quick-trade window. It is the
// third generation's grid with its own paint manager (CQTQotRepPaintMgr) and the earlier
// defaults (a single click acts, no right-button orders, no multi-order placement) until its host
// copies the settings over them.

#include "qo/quicktrade/QTQotReportCtrl3.h"

class CQTQotReportCtrl : public CQTQotReportCtrl3 {
  DECLARE_DYNCREATE(CQTQotReportCtrl)

 public:
  CQTQotReportCtrl();

 protected:
  CQTQotRepPaintMgr3* NewPaintMgr() override;
};
