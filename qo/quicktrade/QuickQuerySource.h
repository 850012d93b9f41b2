#pragma once
// The order and match query sources of the quick report pane: one source feeds one grid (orders
// 6947 or matches 6948) of one market. A source asks the trading proxy for its rows, keeps the
// typed answer (never one grid record per order: the grid runs in virtual mode over one shared
// row record), merges the single orders that trade notices announce, sorts, keeps the check
// marks and answers the pane's questions about cells. The pane owns the pair of its market and
// implements IQuickQueryPane, the services the sources call.

#include <string>
#include <utility>
#include <vector>

#include "NXProxy2/TSQuery.h"
#include "qo/trade/TradeReportAdapterRules.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeTypes.h"
#include "win/Geometry.h"
#include "win/Types.h"

class CQotReportCtrl;
class CWnd;
class CXTPReportColumn;
class CXTPReportRecord;
struct QuickButtonAction;
struct XTP_NM_REPORTRECORDITEM;
struct ReportColumnDef;
struct NMHDR;

// Lparams of the answers (message 1337) and the pane's request slots.
constexpr int kQuickOrderSlot = 0;
constexpr int kQuickMatchSlot = 1;
// The header's sort-order notification the stock order source sends again after a list merge.
constexpr int kQuickSortNotify = -56;
// The grids' control ids.
constexpr int kQuickOrderGridId = 6947;
constexpr int kQuickMatchGridId = 6948;

// What the quick report pane does for its sources.
class IQuickQueryPane {
 public:
  // The account selected in the pane; FALSE when none is.
  virtual BOOL GetQueryAccount(NXP_ACCOUNT_RECORD* pAccount) = 0;
  // The connector object of a service (a new reference); null when it is not connected.
  virtual ITSObject* GetServiceObject(const std::string& strTSID) = 0;
  // The account block of the selected account, or of the account named by text and kind.
  virtual BOOL BuildAccountInfo(ITSObject* pObject, NXP_ACCOUNT_INFO* pInfo) = 0;
  virtual BOOL BuildNamedAccountInfo(ITSObject* pObject, NXP_ACCOUNT_INFO* pInfo,
                                     const std::string& strAccount, int nAccType) = 0;
  // The pending request of a grid (kQuickOrderSlot, kQuickMatchSlot).
  virtual ITSRequest** GetRequestSlot(int nSlot) = 0;
  // Sends the request; its answer comes as message 1337 with the lParam.
  virtual BOOL SendRequest(ITSRequest* pRequest, LPARAM lParam) = 0;
  // Checks the request's answer (a failure is shown to the user); the result as a new reference.
  virtual BOOL CheckAnswer(ITSRequest* pRequest, ITSResult** ppResult) = 0;
  // Message 1379 to the market-data hub: the other panes of the market (1, 2, 3) requery.
  virtual void PostRequery(int nMarketNumber) = 0;
  // The three fix-ups of an imported order: service id, the service's market fields, account.
  virtual void FillOrderTSID(COrder* pOrder) = 0;
  virtual void FillOrderMarket(COrder* pOrder) = 0;
  virtual void FillOrderAccount(COrder* pOrder) = 0;
  virtual BOOL IsOpenOrdersOnly() = 0;
  virtual CWnd* GetPaneWnd() = 0;

 protected:
  ~IQuickQueryPane() = default;
};

// A checked order for the batch commands, with its grid row.
struct CQuickCheckedOrder {
  COrder order;
  int nRow = -1;
};

class CQuickQuerySource {
 public:
  // nMarket: kAdapterStock, kAdapterFutOpt or kAdapterHK.
  CQuickQuerySource(CQotReportCtrl* pGrid, IQuickQueryPane* pPane, int nMarket, BOOL bMatch);
  virtual ~CQuickQuerySource();
  CQuickQuerySource(const CQuickQuerySource&) = delete;
  CQuickQuerySource& operator=(const CQuickQuerySource&) = delete;

  virtual BOOL Query(BOOL bAutomatic) = 0;
  virtual BOOL RefreshOrder(const TRADE_NOTIFY_RECORD* pNotice) = 0;
  virtual BOOL RefreshOrders(const TRADE_NOTIFY_RECORD* pNotice) = 0;
  virtual BOOL OnQueryResult() = 0;
  virtual int GetCheckColumn() = 0;
  // Message 1688: the header's clicked column; 1 when taken.
  virtual int SetSortColumn(CXTPReportColumn* pColumn);
  // After a result was shown.
  virtual void OnResultShown() {}
  virtual void OnCellDblClick(XTP_NM_REPORTRECORDITEM* pNotify) { (void)pNotify; }
  virtual COrder GetOrderAt(int nRow) {
    (void)nRow;
    return COrder();
  }
  virtual void PrepareItem(XTP_NM_REPORTRECORDITEM* pNotify) { (void)pNotify; }
  virtual int HitItemButton(XTP_NM_REPORTRECORDITEM* pNotify, LRESULT* pResult) {
    (void)pNotify;
    (void)pResult;
    return 0;
  }
  // nMode 1: the open orders; else bAll every cancellable row to bValue, or by side (buy when
  // bValue).
  virtual void CheckRows(BOOL bValue, BOOL bAll, int nMode) {
    (void)bValue;
    (void)bAll;
    (void)nMode;
  }
  virtual void Sort(NMHDR* pNotify) { (void)pNotify; }
  // 1 with the command and image when the button n of the column is live, 0 when not, -1
  // without a button.
  virtual int GetItemButton(int nColumn, int nButton, QuickButtonAction* pButton) {
    (void)nColumn;
    (void)nButton;
    (void)pButton;
    return 0;
  }
  virtual int GetRowPosition(int nRow) { return nRow; }
  virtual void ReloadRows() {}
  virtual BOOL IsErrorCell(int nColumn, int nRow) {
    (void)nColumn;
    (void)nRow;
    return FALSE;
  }
  virtual BOOL IsRowChecked(int nRow) {
    (void)nRow;
    return FALSE;
  }

  // Message 1380: whether the point (grid client coordinates) is over an error cell.
  BOOL HitTestError(int nColumn, CPoint pt);
  // The checked rows' orders (first legs only); FALSE when a row does not resolve.
  BOOL CollectChecked(std::vector<CQuickCheckedOrder>& list);

  CQotReportCtrl* GetGrid() const { return m_pGrid; }
  int GetMarket() const { return m_nMarket; }
  BOOL IsMatchSource() const { return m_bMatch; }
  int GetSortColumn() const { return m_nSortColumn; }
  // The grid's row count (two rows per two-leg futures record).
  virtual int GetRowCount() const = 0;

 protected:
  CQotReportCtrl* m_pGrid;
  IQuickQueryPane* m_pPane;
  int m_nMarket;
  BOOL m_bMatch;
  int m_nSortColumn = -1;
};

// The column table of a market's grid (the pane installs it before it makes the pair).
std::vector<ReportColumnDef> GetQuickQueryColumns(int nMarket, BOOL bMatch);

// The check column of a market's grid (a match grid's does not exist).
int GetQuickCheckColumn(int nMarket, BOOL bMatch);
// The sort key of a column of a market's grid: the trading grids' keys, without those of the
// columns that do not sort here.
TradeReportKey GetQuickSortKey(int nMarket, BOOL bMatch, int nColumn, const COrder& order);
// The in-cell buttons of the order grids.
int GetQuickItemButton(int nMarket, int nColumn, int nButton, const COrder& order, int* pCommand,
                       int* pImage);
// The status column an error cell stands in (-1: none).
int GetQuickStatusColumn(int nMarket, BOOL bMatch);
// The market number of messages and account kinds (1 stock, 2 futures/options, 3 Hong Kong).
inline int QuickMarketNumber(int nMarket) { return nMarket + 1; }
// The trading date of a query (yyyymmdd): the login service's date of the trade kind, else today.
int32_t QuickQueryDate(const std::string& strTSID, int nTradeKind);
