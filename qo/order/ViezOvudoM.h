#pragma once
// The order basket base: an order-entry view that collects orders in an editable grid (control
// 6947, one CStockTradeRec per order, each row owning its order and holding its symbol in the
// trading symbol pool) below the order bar and a row of buttons (750 check all, 751 uncheck
// all, 752 market price kinds, 753 send checked, 754 delete checked, 758 load, 759 save; check
// box 730 keeps orders after a send). Other windows hand it orders with the bar's notice 1335
// (-2 one order, -14 a list); each passes the basket's acceptance check and becomes a checked
// row at the top. Quote notices (1124) refresh the rows' quote cells. The page layout keeps the
// keep-orders box ("UserUI" / "KeepOrder") and the rows ("Orders", one "Order" per row).
//
// The class itself is the domestic stock basket, made by class name (OrderBasketView.cpp: its
// 14 columns, rows, buttons, grid notices, sends and basket files); the market variants build
// their own columns and rows and handle the buttons and grid notices. This file does the
// creation, layout, acceptance, adding, quotes, removal and the layout exchange they share.
//
// The order's checked state travels in COrder::m_nExtra while the basket owns the order.

#include <functional>
#include <string>
#include <vector>

#include "NXProxy2/TSObject.h"
#include "qo/order/OrderBasketRules.h"
#include "qo/order/StateColorButton.h"
#include "qo/order/ViezOvudo.h"
#include "qo/report/QotReportCtrl.h"
#include "toolkit/Button.h"
#include "win/Controls.h"

class CQotReportCol;
class CStockKey;
class CStockTradeRec;
class CXTPReportRecord;
struct XTP_NM_REPORTRECORDITEM;

// Controls of the basket's form.
constexpr UINT IDC_BASKET_KEEP_ORDER = 730;
constexpr UINT IDC_BASKET_CHECK_ALL = 750;
constexpr UINT IDC_BASKET_UNCHECK_ALL = 751;
constexpr UINT IDC_BASKET_MARKET_PRICE = 752;
constexpr UINT IDC_BASKET_SEND = 753;
constexpr UINT IDC_BASKET_DELETE = 754;
constexpr UINT IDC_BASKET_LOAD = 758;
constexpr UINT IDC_BASKET_SAVE = 759;
// Strings of the basket.
constexpr UINT IDS_BASKET_ASK_INVALID = 37464;

// A row of a basket's column table: class, caption (0 none), width, header icon (-1 none),
// sortable, alignment (0 left, 1 centre, 2 right; 4, 5 and 6 the same vertically centred),
// editable, stretch, visible (shown unless told).
struct BasketColumnSpec {
  const char* className;
  UINT caption;
  int width;
  int icon;
  BOOL sortable;
  int align;
  BOOL editable;
  BOOL stretch;
  BOOL visible = TRUE;
};

// Adds a column table's columns to the grid after those it has (item index = row), each made
// by class name, then given its extras; 0 when one cannot be made.
int AddBasketColumns(CQotReportCtrl* pGrid, const BasketColumnSpec* pSpecs, int nCount,
                     const std::function<void(int, CQotReportCol*)>& extras);

// Hands copies of the orders to the trading model (it may keep or change what it is given) and
// shows each copy to taken(index, copy) before the copies are freed; the first order's view opens
// when the model asks for it. False, with nothing sent, when the copies cannot be made; else
// the model's answer in *pResult.
bool SendOrderCopies(CWnd* pView, const std::vector<COrder*>& orders, int* pResult,
                     const std::function<void(std::size_t, const COrder&)>& taken);

// The market-price switch of the active service's basket switches: 1 on, 0 off, -1 without a
// configuration.
int BasketConfigMarketPrice();

class CViezOvudoM : public CViezOvudo {
  DECLARE_DYNCREATE(CViezOvudoM)

 public:
  static constexpr UINT kTemplate = 402;
  static constexpr int kButtonCount = 7;

  CViezOvudoM();
  explicit CViezOvudoM(UINT nIDTemplate);
  ~CViezOvudoM() override;

  // ---- The framework's operations ----
  void OnInitialUpdate() override;
  // Load and save follow the connection; a disconnection empties the basket; the account column
  // (2) shows while the service has two accounts the basket accepts.
  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) override;
  // The bar's state, then "UserUI" with "KeepOrder", then the rows (ExchangeOrders).
  void LoadViewState(CXTPPropExchange* pPX) override;
  int GetCheckColumn() override { return 0; }

  // ---- The basket's virtual operations, in order ----
  // Adds a checked copy of each order; FALSE at the first that cannot be added.
  virtual BOOL AddOrders(const std::vector<COrder>& orders);
  // Makes the row of an order the view takes over; FALSE when it cannot (the caller keeps it).
  virtual BOOL AddOrderRow(COrder* pOrder);
  // The variants move or hide buttons here.
  virtual void LayoutButtons() {}
  // Account types 0, 1 and 4.
  virtual BOOL IsBasketAccount(const NXP_ACCOUNT_RECORD* pAccount);
  // How many of the service's accounts the basket accepts.
  int CountAcceptedAccounts(const std::string& strServiceId);
  // A two-leg row takes the quote cell's value when this answers non-zero.
  virtual int UpdateSpreadQuote(CStockKey* pKey, CXTPReportRecord* pRecord) { return 1; }
  // Builds the grid's columns; 0 when a column cannot be made.
  virtual int CreateColumns();
  // The rows into the node's "Orders" section, or the section's orders into rows.
  virtual void ExchangeOrders(CXTPPropExchange* pPX);

  // ---- Shared steps ----
  // The basket's check of an order handed over: it gets an account of the active service when
  // it has none (kind 3 for Hong Kong orders, 1 otherwise; none: refused), status flags 16, its
  // trading date; an order the model does not find valid is asked about (the check's text and
  // 37464, Yes/No; No refuses). A Hong Kong order takes its market entry of the service's
  // settings.
  // The futures and options basket has its own check.
  virtual BOOL AcceptIncomingOrder(COrder* pOrder);
  // Refreshes the quote cells of the rows of the symbol; 0 without symbol, grid or pooled key.
  int UpdateQuotes(const std::string& strSymbol);
  // Removes one row (its symbol leaves the pool, its order is freed) or all of them.
  void RemoveRow(CXTPReportRecord* pRecord);
  void RemoveAllRows();
  // Fits the columns without spreading (the column that gives up width first, its minimum).
  void FitGrid(int nMainItemIndex = -1, int nMinWidth = 10);

  // ---- The domestic basket's commands and grid notices (OrderBasketView.cpp) ----
  // Type 2 hides the price and 752; market 4 hides trade type and credit kind (752 too when the
  // trade default enables it), other markets the market and text columns; then column 12.
  void SetViewType(int nViewType) override;
  void OnPaintView() override;
  void CheckAllRows() override { SetAllChecks(TRUE); }
  void UncheckAllRows() override { SetAllChecks(FALSE); }
  void SetAllChecks(BOOL bChecked);
  // Button 752: the limit-price step on every row but fixed-price ones.
  void ApplyLimitPrices();
  // Button 753: every checked row must pass its checks (the failing one is logged and shown),
  // then all go out as one batch; FALSE when nothing was sent.
  BOOL SendCheckedOrders();
  // Button 754: asks, then removes the checked rows.
  void DeleteCheckedRows();
  // Buttons 758 and 759. Loading empties the basket first; a refused file leaves it empty.
  BOOL LoadBasket(const std::string& path);
  BOOL SaveBasket(const std::string& path);
  // The file dialog over the basket folder (made when missing); empty when cancelled.
  static std::string ChooseBasketFile(CWnd* pOwner, BOOL bOpen);
  // The rows in the order the user sees them, and those whose check cell is checked.
  std::vector<CStockTradeRec*> BasketRows() const;
  std::vector<CStockTradeRec*> CheckedBasketRows() const;
  LRESULT OnBasketRowButton(CXTPReportRecord* pRecord, int nCommand);
  LRESULT OnBasketCellChosen(XTP_NM_REPORTRECORDITEM* pNotify);
  void OnBasketCellEdited(XTP_NM_REPORTRECORDITEM* pNotify);
  void OnBasketClick(XTP_NM_REPORTRECORDITEM* pNotify);
  void OnBasketKey(UINT nKey);

  CQotReportCtrl* GetGrid() { return &m_wndGrid; }
  BOOL IsKeepOrders() const;
  void SetKeepOrders(BOOL bKeep);
  int GetQuoteCell() const { return m_nQuoteCell; }
  // The trade record of the grid at the index; null for another kind of record.
  CStockTradeRec* GetRow(int nIndex) const;
  int GetRowCount() const;
  // Whether the grid still shows the record with that order: a modal question or message lets
  // other messages in (a disconnection empties the basket), so a row held across one is looked
  // up again before it is touched.
  BOOL HoldsRow(const CXTPReportRecord* pRecord, const COrder* pOrder) const;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  void OnSize(UINT nType, int cx, int cy) override;
  BOOL OnOrderEvent(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // What a basket of another market checks, keeps after a send and logs under: the domestic
  // basket's rules unless overridden.
  virtual BasketBatchCheck CheckBatchOrder(const COrder& order) const;
  virtual bool RowLeavesAfterSend(const COrder& sent, bool bSendDone, bool bKeepOrders) const;
  virtual const char* GetBasketLogClass() const;
  // Pools the symbols a row shows and refreshes their quotes: both legs of trade type 8, the
  // combined product of trade type 10, else the symbol.
  void PoolRowSymbols(const COrder& order);
  // The symbols a row holds in the pool.
  static std::vector<std::string> RowSymbols(const COrder& order);
  // The orders read from a layout or file that the bar's deal type, the quote engine and the
  // active service's accounts take become rows (FilterBasketOrders), in the file's order.
  virtual void AddLoadedOrders(std::vector<COrder>& orders);

  // A cell's choice (the notice's answer), a typed value and a click on a row, by the cell's
  // item index: the domestic rows' cells here, each variant's own cells in its override.
  virtual LRESULT OnRowCellChosen(CStockTradeRec* pRow, COrder* pOrder, int nItem);
  virtual void OnRowCellEdited(CStockTradeRec* pRow, COrder* pOrder, int nItem);
  virtual void OnRowCellClick(CStockTradeRec* pRow, COrder* pOrder, CQotReportCol* pColumn);

  // ---- Steps the market variants take on their own cells ----
  // The side radio and the row's check of a cell into the row's order.
  void TakeSideCell(CXTPReportRecord* pRecord, int nCell);
  void TakeCheckCell(CXTPReportRecord* pRecord, int nCell);
  // Places a row made for the order (the view owns it) at the top or the bottom of the grid,
  // pools its symbols with their quotes, repopulates and fits (the column that gives up width
  // first, minimum 60); FALSE, the row deleted and the order kept by the caller, on failure.
  BOOL PlaceOrderRow(COrder* pOrder, CStockTradeRec* pRow, BOOL bAtTop, int nFitColumn);
  // The limit price a row's trade type fits: the side's fitting price for trade types 5 and 6,
  // the legs' combination for futures spreads (option spreads too with bOptSpreadLegs, else the
  // combined product's fitting price); false for other trade types, whose price stays.
  static bool FitTradeTypePrice(const COrder& order, bool bOptSpreadLegs, double& price);
  // A symbol held in the trading symbol pool while an order handed over is checked (none for an
  // empty symbol); let go of when it leaves scope.
  struct CPooledSymbol {
    std::string symbol;
    CStockKey* key = nullptr;
    explicit CPooledSymbol(std::string s);
    ~CPooledSymbol();
    CPooledSymbol(const CPooledSymbol&) = delete;
    CPooledSymbol& operator=(const CPooledSymbol&) = delete;
  };
  // The question of an order the model does not find valid (the check's text and 37464, Yes/No
  // over the owner): TRUE when the user takes it all the same.
  static BOOL AskTakeInvalidOrder(CWnd* pOwner, int nResult, const std::string& strSymbol);
  // The active service's first account of the kind; null when it has none.
  static const NXP_ACCOUNT_RECORD* FirstAccountOfKind(int nKind);
  // Whether AddOrders gives an order without account the active service's first stock account.
  virtual BOOL FillsAccountOnAdd() const { return TRUE; }
  // The credit kinds the account of the row's order offers, as the column's list.
  void RebuildCreditList(CQotReportCol* pColumn, const COrder& order);
  // The column's picker becomes one of that kind when it differs (kBasketNoPicker: none).
  void FitColumnPicker(CQotReportCol* pColumn, int nType, BOOL bVolume);
  // A typed volume of the cell, in units (0: the order's own); a fraction is refused with the
  // model's text and the cell shows the order's volume again.
  void EditVolumeCell(CXTPReportRecord* pRecord, int nCell, int nUnit);
  // A changed trade type of the row (its trade type, credit kind, volume and price cells): the
  // volume's unit, the credit kind and the price follow.
  struct BasketTradeTypeCells {
    int nTradeType, nCredit, nVolume, nPrice;
  };
  void EditTradeTypeCell(CXTPReportRecord* pRecord, const BasketTradeTypeCells& cells);
  // A two-leg row's quote from its legs' prices into the quote cell: 1 when the key is a leg's.
  int UpdateTwoLegQuote(CStockKey* pKey, CXTPReportRecord* pRecord);
  // Button 752 hidden and disabled, the controls right of it closing its gap.
  void HideMarketPriceButton();
  // The Hong Kong market step on the row's price cell: market shown at price 0, or limit at the
  // price of the order's side; the order takes the type the row shows.
  void ApplyHKMarketStep(CXTPReportRecord* pRecord, int nPriceCell, BOOL bMarket);
  int AddBasketColumns(const BasketColumnSpec* pSpecs, int nCount,
                       const std::function<void(int, CQotReportCol*)>& extras) {
    return ::AddBasketColumns(&m_wndGrid, pSpecs, nCount, extras);
  }

  CStateColorButton m_chkKeepOrder;
  CXTButton m_buttons[kButtonCount];
  CStatic m_wndGridPlace;
  CQotReportCtrl m_wndGrid;
  int m_nQuoteCell = 8;
  // Whether the grid has the domestic basket's columns (its own steps apply to them only).
  BOOL m_bBasketColumns = FALSE;
};
