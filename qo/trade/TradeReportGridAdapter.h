#pragma once
// CTradeReportGridAdapter: what the trade report pane asks of the adapter serving one of its two
// grids for one market (the order grid 6947, the match grid 6948). The grids run in virtual
// mode: a grid holds one shared row object and a row count, and asks the adapter for a row's
// data by its index. The pane creates a market's pair when it installs the market and drops the
// previous pair.

#include <utility>
#include <vector>

#include "NXProxy2/TSObject.h"
#include "qoTrade/Order.h"
#include "win/Geometry.h"
#include "win/Types.h"

class CQotReportCtrl;
class CTradeReportPaneImpl;
struct XTP_NM_REPORTRECORDITEM;
struct QuickButtonAction;

// A row's data: empty, or the leg (0, or 1 for the second leg of a two-leg order) with a copy
// of the row's order.
struct TradeReportRowOrder {
  BOOL bHasOrder = FALSE;
  int nLeg = 0;
  COrder order;
};

// A running request of one grid's adapter, which the pane keeps (one reference, released when
// replaced or with the pane).
class CTradeReportRequestSlot {
 public:
  CTradeReportRequestSlot() = default;
  ~CTradeReportRequestSlot() { Reset(); }
  CTradeReportRequestSlot(const CTradeReportRequestSlot&) = delete;
  CTradeReportRequestSlot& operator=(const CTradeReportRequestSlot&) = delete;

  ITSRequest* Get() const { return m_pRequest; }
  // Releases the request held; the slot then takes pRequest's reference.
  void Reset(ITSRequest* pRequest = nullptr) {
    if (m_pRequest) m_pRequest->Release();
    m_pRequest = pRequest;
  }
  // The slot emptied, for a request function to fill.
  ITSRequest** Put() {
    Reset();
    return &m_pRequest;
  }
  // Cancels the request when it still runs.
  void CancelIfBusy() {
    if (m_pRequest && m_pRequest->IsBusy()) m_pRequest->Cancel();
  }

 private:
  ITSRequest* m_pRequest = nullptr;
};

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

  // ---- The rows, notices and row buttons (the grids' content) ----
  // A pushed trade notice (TRADE_NOTIFY_RECORD) applied to one order, or to several.
  virtual BOOL ApplyOrderNotice(const void* pNotice) {
    (void)pNotice;
    return FALSE;
  }
  virtual BOOL ApplyOrdersNotice(const void* pNotice) {
    (void)pNotice;
    return FALSE;
  }
  // The answer of the grid's query (1337) read into its rows.
  virtual BOOL TakeQueryResult() { return FALSE; }
  virtual void FinishFill() {}
  // The data of the row at the grid row index; empty outside the rows.
  virtual TradeReportRowOrder GetRowOrder(int nRow) {
    (void)nRow;
    return {};
  }
  // The command a click on the item means (non-zero: the notification's point carries it).
  virtual int GetItemCommand(void* pNotify, LPARAM) {
    (void)pNotify;
    return 0;
  }
  // 1 when the button at the position of the column is live for the row's order; the command
  // and image are then written into the button.
  virtual int GetButtonCommand(int nColumn, int nButton, QuickButtonAction* pButton,
                               const TradeReportRowOrder& row) {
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
  virtual BOOL IsRowChecked(int nRow) {
    (void)nRow;
    return FALSE;
  }

  // Message 1380: whether the point (grid client coordinates) is on a link of the column.
  int OnRowNotice(int nColumn, const CPoint* pPoint);
  // The ticked rows' orders (a copy and its row index each); FALSE when a row gave no data.
  BOOL CollectCheckedOrders(std::vector<std::pair<COrder, int>>& orders, int nCheckColumn);

  CQotReportCtrl* GetGrid() const { return m_pGrid; }
  CTradeReportPaneImpl* GetImpl() const { return m_pImpl; }

 protected:
  CQotReportCtrl* m_pGrid;
  CTradeReportPaneImpl* m_pImpl;
};
