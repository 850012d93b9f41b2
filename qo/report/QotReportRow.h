#pragma once
// The row of the trading grids: 6 pixels taller than the toolkit's, and tooltips from the cell
// under the point.

#include "toolkit/ReportRow.h"

class CQotReportRow : public CXTPReportRow {
 public:
  int GetHeight(CDC* pDC, int nWidth) override;
  INT_PTR OnToolHitTest(CPoint point, TOOLINFO* pTI) override;
};
