#pragma once
// CTradeReportGridAdapter: what the trade report pane asks of the adapter serving one of its two
// grids for one market (the order grid 6947, the match grid 6948). The pane creates a market's
// pair when it installs the market and drops the previous pair; the adapters (their queries,
// rows and sorting) come with the grids' content, so only the calls the pane makes are here.

#include "win/Types.h"

class CQotReportCtrl;
class CTradeReportPaneImpl;

class CTradeReportGridAdapter {
 public:
  CTradeReportGridAdapter(CQotReportCtrl* pGrid, CTradeReportPaneImpl* pImpl)
      : m_pGrid(pGrid), m_pImpl(pImpl) {}
  virtual ~CTradeReportGridAdapter() = default;
  CTradeReportGridAdapter(const CTradeReportGridAdapter&) = delete;
  CTradeReportGridAdapter& operator=(const CTradeReportGridAdapter&) = delete;

  // Starts the grid's account query; whether it started.
  virtual BOOL StartQuery(BYTE bFlag) = 0;
  // The column index of the grid's check column (-1: none).
  virtual int GetCheckColumn() = 0;
  // Sorts by the column; -1 when not handled.
  virtual int OnSortColumn(WPARAM wParam, LPARAM) {
    (void)wParam;
    return -1;
  }
  virtual void OnRowDoubleClick(void* pNotify, LPARAM) { (void)pNotify; }
  virtual void OnHeaderClick(int nColumn, int nState) {
    (void)nColumn;
    (void)nState;
  }
  virtual void PrepareItem(void* pNotify, LPARAM) { (void)pNotify; }
  // Ticks the buy (1) or sell (0) orders, or with bAll every row to the state bBuy.
  virtual void SetChecks(BYTE bBuy, BYTE bAll) {
    (void)bBuy;
    (void)bAll;
  }
  virtual void Resort(void* pNotify, LPARAM) { (void)pNotify; }

  CQotReportCtrl* GetGrid() const { return m_pGrid; }
  CTradeReportPaneImpl* GetImpl() const { return m_pImpl; }

 protected:
  CQotReportCtrl* m_pGrid;
  CTradeReportPaneImpl* m_pImpl;
};
