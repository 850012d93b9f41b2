#pragma once
// ActReportControl: the grid of the account-notice dialog: one column of notice cards in
// virtual mode (one record stands for every row; row i shows the dialog's shown notice i).

#include "qo/report/QotReportCtrl.h"

class ActReportControl : public CQotReportCtrl {
  DECLARE_DYNAMIC(ActReportControl)

 public:
  ActReportControl();
  ~ActReportControl() override;

  // The toolkit's rows: exactly as high as the paint manager's row height (the trading grids'
  // rows add a margin of their own).
  CXTPReportRow* CreateRow() override;
};
