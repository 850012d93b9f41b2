#pragma once
// ActReportPaintManager: the paint manager of the account-notice dialog's grid: the trading
// grids' look with rows of one fixed height (the cards).

#include "qo/report/QotRepPaintMgr.h"

class ActReportPaintManager : public CQotRepPaintMgr {
  DECLARE_DYNAMIC(ActReportPaintManager)

 public:
  ActReportPaintManager();
  ~ActReportPaintManager() override;

  // Every row is nHeight pixels high; 0 goes back to the height of the text font.
  void SetRowHeight(int nHeight) { m_nRowHeight = nHeight; }
  int GetFixedRowHeight() const { return m_nRowHeight; }
  int GetRowHeight(CDC* pDC, CXTPReportRow* pRow) override;

 private:
  int m_nRowHeight = 0;
};
