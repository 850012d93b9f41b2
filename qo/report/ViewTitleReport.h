#pragma once
// The title view whose main window is a report grid of trade records (each owning one order):
// the base of the holdings and order views and of most account views. It places the grid under
// the title area, paints a gradient above it, keeps the rows' symbols in the trading model's
// symbol pool and refreshes their price cells on quotes, knows the trade service's currency
// names, and defines the operations through which derived views answer for virtual-mode rows,
// link cells, the buttons of button cells and column settings.
//
// Its row order actions (ViewRowActions.cpp): a row button or a command over the checked rows
// runs one pipeline that collects the orders, lets the derived view confirm and prepare them and
// sends them through the trading model. Its CSV export (ViewCsvExport.cpp): the grid's rows to a
// CSV file the user chooses.
//
// Ownership: the view owns its grid (records, their orders); an order list owns its copies.
// UI thread only.

#include <functional>
#include <list>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <utility>
#include <variant>
#include <vector>

#include "qo/report/QotReportCtrl.h"
#include "qo/report/TradeRecordHost.h"
#include "qo/report/ViewTitleBase.h"
#include "qoTrade/Order.h"

class CQotReportCol;
class CStockKey;
class CStockTradeRec;
struct QuickButtonAction;

// A row of a virtual-mode grid as the view answers for it: one order, or none.
struct VIEW_ROW_DATA {
  std::optional<COrder> order;
  BOOL HasOrder() const { return order.has_value(); }
};

// A cell value a virtual-mode view gives (none, a number or a text).
using ViewCellValue = std::variant<std::monostate, int, double, std::string>;

// One order of an order list: a copy of a row's order; its row-record field names the record that
// shows it (record mode), nRow the row (virtual mode).
struct VIEW_ORDER_ENTRY {
  COrder order;
  int nRow = -1;
};
struct VIEW_ORDER_LIST {
  std::list<VIEW_ORDER_ENTRY> entries;
  bool bCollected = false;
};

// A command and whether it counts (GetRowCommand, GetBatchCommand).
struct VIEW_ROW_COMMAND {
  int nCommand = 0;
  bool bValid = false;
};
// What PrepareOrders gives: the orders to send and the status that lets the pipeline go on (8).
struct VIEW_PREPARED_ORDERS {
  VIEW_ORDER_LIST orders;
  int nStatus = 0;
};
// What SendOrders gives: the trading model's answer and the value it wrote.
struct VIEW_SEND_RESULT {
  int nResult = 0;
  int nValue = 0;
};

// Strings of the report views.
constexpr UINT IDS_VIEW_NO_DATA = 35087;

class CViewTitleReport : public CViewTitleBase, public ITradeRecordHost {
  DECLARE_DYNCREATE(CViewTitleReport)

 public:
  static constexpr UINT kImageBitmap = 74;
  static constexpr DWORD kGridStyle = 0x50810115;

  // Pipeline statuses of the row order actions.
  static constexpr int kStatusNoOrder = 5;
  static constexpr int kStatusNoCommand = 6;
  static constexpr int kStatusConfirmed = 7;
  static constexpr int kStatusPrepared = 8;
  static constexpr int kStatusNotPrepared = 9;
  static constexpr int kStatusDone = 2;

  CViewTitleReport();
  explicit CViewTitleReport(UINT nIDTemplate);
  ~CViewTitleReport() override;

  // ---- Virtual operations of the report views ----
  virtual int GetButtonStateVirtual(int nColumn, int nAction, QuickButtonAction* pAction,
                                    VIEW_ROW_DATA rowData) {
    return -1;
  }
  virtual int GetButtonState(int nColumn, int nAction, QuickButtonAction* pAction, int nValue) {
    return -1;
  }
  virtual BOOL IsLinkCell(int nColumn, int nRow) { return FALSE; }
  virtual VIEW_ROW_DATA& GetOrderAt(VIEW_ROW_DATA& rowData, int nRow) {
    rowData.order.reset();
    return rowData;
  }
  virtual int GetRowState(int nRow, int& nState) {
    nState = 0;
    return 0;
  }
  virtual ViewCellValue& GetVirtualCellValue(ViewCellValue& value, const COrder* pOrder,
                                             int nColumn, int nRow, int nExtra) {
    value = std::monostate{};
    return value;
  }
  virtual BOOL IsRowChecked(int nRow) { return FALSE; }
  virtual int GetRowStyle(int nRow) { return -1; }
  virtual std::string& GetVirtualCellText(std::string& strText, int nRow, int nColumn) {
    strText = " ";
    return strText;
  }
  virtual BOOL IsTextColumn(int nColumn) { return FALSE; }
  // Refreshes the key of the symbol and the rows that show it; whether anything changed.
  virtual BOOL UpdateSymbolQuote(const std::string& strSymbol, int nPriceColumn);
  virtual BOOL OnVirtualRowQuote(CStockKey* pKey, int nRow) { return TRUE; }
  virtual void SetupColumn(CQotReportCol* pColumn, int nIndex) {}
  // Releases the rows' orders (and their symbols from the pool when the view pooled them) and
  // removes every record.
  virtual void ClearGrid(CQotReportCtrl* pGrid);
  virtual BOOL OnComboRowQuote(CStockKey* pKey, CStockTradeRec* pRecord) { return FALSE; }
  virtual void GetColumnSettings(std::vector<std::pair<int, BOOL>>& settings) {}
  virtual int GetRowCount() { return 0; }
  virtual bool AfterRowQuote(COrder* pOrder, CStockTradeRec* pRecord, CStockKey* pKey) {
    return true;
  }
  // ---- Row order actions (ViewRowActions.cpp) ----
  virtual bool CollectCheckedOrders(CQotReportCtrl* pGrid, VIEW_ORDER_LIST& orders,
                                    int nCheckColumn);
  virtual bool CollectCheckedOrdersVirtual(CQotReportCtrl* pGrid, VIEW_ORDER_LIST& orders,
                                           int nCheckColumn);
  virtual int CommandToOrderAction(int nCommand);
  virtual VIEW_ROW_COMMAND& GetBatchCommand(VIEW_ROW_COMMAND& command);
  virtual VIEW_ROW_COMMAND& GetRowCommand(VIEW_ROW_COMMAND& command,
                                          const XTP_NM_REPORTRECORDITEM* pNotify, int nExtra);
  virtual int ConfirmOrderAction(int nCommand, VIEW_ORDER_LIST& orders) { return 0; }
  virtual VIEW_PREPARED_ORDERS& PrepareOrders(VIEW_PREPARED_ORDERS& prepared, int nCommand,
                                              VIEW_ORDER_LIST& orders);
  virtual VIEW_SEND_RESULT& SendOrders(VIEW_SEND_RESULT& result, int nCommand,
                                       VIEW_ORDER_LIST& orders);
  virtual int AfterOrderAction(int nCommand, VIEW_ORDER_LIST& prepared,
                               const VIEW_SEND_RESULT& result) {
    return kStatusDone;
  }

  // ---- Rows and symbols ----
  // Message 35087 when the count is 0 or less: 1; otherwise 0.
  int ShowNoDataMessage(int nCount);
  BOOL AddPoolSymbol(const std::string& strSymbol, int nFlag);
  // Subscribes the comma-separated symbols at the quote engine for as long as it takes to pool
  // them and refresh their rows.
  void SubscribeRowSymbols(const std::string& strSymbols, int nPoolFlag, int nPriceColumn);
  int MarkSymbol(const std::string& strSymbol);
  BOOL IsSymbolMarked(const std::string& strSymbol) const;
  int ClearMarkedSymbols();

  // ---- Currencies of the trade service ----
  void LoadCurrencies();
  BOOL FindCurrencyName(const std::string& strCode, std::string& strName) const;
  void FreeCurrencies();

  // ---- Columns ----
  void ApplyColumnSettings(const std::vector<std::pair<int, BOOL>>& settings);
  // Widens (never narrows) every captioned column to its widest cell text and caption.
  void AutoSizeReportColumns(CQotReportCtrl* pGrid);
  void SetupColumns(CQotReportCtrl* pGrid);

  // ---- Button cells ----
  // Frames the actions that apply to the row and finds the one the notification's point hit
  // (its point then becomes (action id, 0)); the clicked action, or null.
  QuickButtonAction* UpdateButtonStates(XTP_NM_REPORTRECORDITEM* pNotify, int nValue, BOOL bClear,
                                        BOOL bSet);
  QuickButtonAction* UpdateButtonStatesVirtual(XTP_NM_REPORTRECORDITEM* pNotify,
                                               const VIEW_ROW_DATA& rowData, BOOL bClear,
                                               BOOL bSet);

  // ---- Row order actions (ViewRowActions.cpp) ----
  // The row pipeline for a button cell's notification; its status.
  int RunRowAction(const XTP_NM_REPORTRECORDITEM* pNotify, int nExtra);
  // The same for the checked rows, with the command of GetBatchCommand.
  int RunCheckedAction(int nCheckColumn);
  // The order of the notified row (a copy); empty without a trade record or order.
  VIEW_ORDER_LIST CollectRowOrders(const XTP_NM_REPORTRECORDITEM* pNotify);
  static void CopyOrderList(const VIEW_ORDER_LIST& orders, std::vector<COrder*>& out);
  // Whether the command is one of the row buttons' commands.
  static bool IsRowCommand(int nCommand);
  // The log name of a command's procedure.
  static const char* GetCommandLogName(int nCommand);

  // ---- CSV export (ViewCsvExport.cpp) ----
  // The grid's records to a file the user chooses: the listed columns, the row's symbol after
  // the symbol column (-1: none). Whether a file was written.
  BOOL ExportCsv(CWnd* pView, CQotReportCtrl* pGrid, const std::vector<int>& columns,
                 int nSymbolColumn);
  // The same for a virtual-mode grid whose texts come from GetVirtualCellText; hidden columns
  // are left out.
  BOOL ExportCsvVirtual(CWnd* pView, CQotReportCtrl* pGrid, const std::vector<int>& columns,
                        int nSymbolColumn);
  static void AppendCsvField(std::string& strBuffer, const std::string& strText, BOOL bTextField);

  // ---- State ----
  CQotReportCtrl* GetGrid() const { return m_pGrid.get(); }
  // Counts the grid's clearings: a send that lets messages run (its message boxes, its wait for
  // the broker) may see a query answer refill the grid, and the rows and orders it held are gone.
  unsigned GetGridGeneration() const { return m_nGridGeneration; }
  BOOL IsPooledSymbols() const { return m_bPooledSymbols; }
  void SetPooledSymbols(BOOL bPooled) { m_bPooledSymbols = bPooled != FALSE; }
  const std::vector<CCurrencyInfo*>& GetCurrencies() const { return m_currencies; }

  // ---- ITradeRecordHost ----
  int GetTradeRecordHostKind() const override { return TRADE_HOST_VIEW; }
  int GetTradeRecordRowIndex(CXTPReportRow* pRow, int nSource) override;

  void ClearView() override;
  void OnPaintView() override;
  void OnInitialUpdate() override;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // The grid's place on a form: views without a form of their own make it here (control 665 at
  // the given top), as their form would hold it.
  BOOL CreateGridPlace(int nTop);
  // Lays the grid out from its top to the client's bottom (cx by cy), with the list beside it
  // and the footer bar when it shows; nothing before the grid exists or for an empty client.
  void LayoutGridToBottom(int cx, int cy, CListCtrl* pList = nullptr, int nListWidth = 0);
  LRESULT OnLinkQuery(WPARAM wParam, LPARAM lParam);

  bool m_bPooledSymbols = false;
  std::unique_ptr<CQotReportCtrl> m_pGrid;
  unsigned m_nGridGeneration = 0;
  std::map<std::string, int> m_markedSymbols;
  CStatic m_gridPlace;
};

// ---- Orders of rows (ViewRowActions.cpp) ----
// The orders (not copies) of the records whose check cell is checked, each told its record;
// false without records.
bool CollectCheckedOrderPtrs(CQotReportCtrl* pGrid, std::vector<COrder*>& out, int nCheckColumn);
// A new copy of every order appended; on failure the copies made are deleted and false.
bool CopyOrderArray(const std::vector<COrder*>& source, std::vector<COrder*>& out);
// Deletes every order and empties the array; true.
bool FreeOrderArray(std::vector<COrder*>& orders);
// Sends copies of orders with nAction, owned by pView's main frame; a sent action posts
// pView a requery. The rows' orders stay untouched, so a grid refilled meanwhile loses nothing.
// What the deal manager's send returned.
int SendOrderCopies(CWnd* pView, const std::vector<COrder>& orders, int nAction);
// The action of the live button under pItem's click point in its icon-button cell, 0 none.
// prepare sets the buttons' states first, with the point moved off so that preparing is no click.
int HitLiveIconButton(XTP_NM_REPORTRECORDITEM* pItem,
                      const std::function<void(XTP_NM_REPORTRECORDITEM*)>& prepare);
// Writes edited (sent) orders back into the rows they came from; with bDeleteAfter the array's
// orders are deleted. False only when the grid has no records.
bool WriteBackOrders(CQotReportCtrl* pGrid, std::vector<COrder*>& orders, BOOL bDeleteAfter);
// The same for one order, which stays the caller's.
bool WriteBackOrder(CQotReportCtrl* pGrid, COrder* pOrder);
