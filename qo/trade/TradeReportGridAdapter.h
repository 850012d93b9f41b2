#pragma once
// CTradeReportGridAdapter: what the trade report pane asks of the adapter serving one of its two
// grids for one market (the order grid 6947, the match grid 6948). The pane creates a market's
// pair when it installs the market and drops the previous pair; the adapters (their queries,
// rows and sorting) come with the grids' content, so only the calls the pane makes are here.

#include <vector>

#include "qoTrade/Order.h"
#include "win/Geometry.h"
#include "win/Types.h"

class CQotReportCtrl;
class CTradeReportPaneImpl;
class CXTPReportRecord;
struct QuickButtonAction;

// The order behind a grid row: none, or a copy of it with its leg (1 for the second leg of a
// combination order).
struct CTradeReportRowOrder {
  BOOL bValid = FALSE;
  int nLeg = 0;
  COrder order;
};

// The orders an order action works on, each with the row it came from (its record in a plain
// grid, its index in a virtual one).
struct CTradeReportOrderEntry {
  COrder order;
  CXTPReportRecord* pRecord = nullptr;
  int nRow = -1;
};
using CTradeReportOrderList = std::vector<CTradeReportOrderEntry>;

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

  // ---- Queries, notices, rows and row commands the pane runs on its grids (the adapters
  // implement them; the base answers as an adapter without them) ----
  // A pushed notice (a TRADE_NOTIFY_RECORD) applied to one order, or to several; whether the
  // rows changed.
  virtual BOOL ApplyOrderNotice(const void* pNotice) {
    (void)pNotice;
    return FALSE;
  }
  virtual BOOL ApplyOrdersNotice(const void* pNotice) {
    (void)pNotice;
    return FALSE;
  }
  // Reads the answer of the grid's query into its rows (message 1337); whether it could.
  virtual BOOL TakeQueryResult() { return FALSE; }
  // After the rows were taken, before the grid repopulates.
  virtual void FinishFill() {}
  // The order of a row by index (virtual mode); none outside the rows.
  virtual CTradeReportRowOrder GetRowOrder(int nRow) {
    (void)nRow;
    return CTradeReportRowOrder();
  }
  // The command of a clicked item (notification 1376), 0 when none.
  virtual int GetItemCommand(void* pNotify, LPARAM) {
    (void)pNotify;
    return 0;
  }
  virtual BOOL IsRowChecked(int nRow) {
    (void)nRow;
    return FALSE;
  }
  // The ticked rows' orders (virtual mode), each with its row index; FALSE when a row has no
  // order. The check column is not read: the adapter keeps the ticks.
  BOOL CollectCheckedOrders(CTradeReportOrderList& list, int nCheckColumn);

  // ---- Row buttons, stripes and links of the order grids ----
  // 1 when the button at the position of the column is live for the row's order; the command
  // and image are then written into the button.
  virtual int GetButtonCommand(int nColumn, int nButton, QuickButtonAction* pButton,
                               const CTradeReportRowOrder& row) {
    (void)nColumn;
    (void)nButton;
    (void)pButton;
    (void)row;
    return 0;
  }
  // The number that picks a row's stripe colour (-1: none).
  virtual int GetRowNumber(int nRow) { return nRow < 0 ? 0 : nRow; }
  virtual BOOL IsItemLinked(int nColumn, int nRow) {
    (void)nColumn;
    (void)nRow;
    return FALSE;
  }
  // Message 1380: whether the point (grid client coordinates) is on a link of the column.
  int OnRowNotice(int nColumn, const CPoint* pPoint);

  CQotReportCtrl* GetGrid() const { return m_pGrid; }
  CTradeReportPaneImpl* GetImpl() const { return m_pImpl; }

 protected:
  CQotReportCtrl* m_pGrid;
  CTradeReportPaneImpl* m_pImpl;
};
