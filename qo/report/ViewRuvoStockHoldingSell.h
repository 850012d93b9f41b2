#pragma once
// The edition's page for selling from the stock holdings (持股賣出): it queries the holdings of
// the chosen account as the holdings page does and turns each holding into ready sell orders,
// one row each (market kind 0: the cash shares, the odd shares and the margin units; market
// kind 5 the same in shares), which the user checks, edits in place (quantity, price) and sends
// as one batch with the send button, or one by one with a row's sell button.
//
// The query cycle is CViewRuvoStockQueryBase's; the send is the report base's row pipeline.
// UI thread only; the view owns its grid and the rows their orders.

#include <string>
#include <utility>
#include <vector>

#include "qo/report/RuvoStockHoldingRules.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/ViewRuvoStockQueryBase.h"
#include "qo/report/MenuDropButton.h"
#include "toolkit/Button.h"
#include "win/Controls.h"

class CQuickButtonArray;

// One sell order row: check, sell button, trade type, order kind, symbol, market price, the
// held volume, the quantity and price spins, the time condition (10 cells).
class CRuvoStockHoldingSellRec : public CStockTradeRec {
  DECLARE_DYNCREATE(CRuvoStockHoldingSellRec)

 public:
  static constexpr int kCheckColumn = 0;
  static constexpr int kButtonColumn = 1;
  static constexpr int kTradeTypeColumn = 2;
  static constexpr int kOrderKindColumn = 3;
  static constexpr int kCondColumn = 9;
  static constexpr int kSymbolColumn = 4;
  static constexpr int kPriceColumn = 5;
  static constexpr int kQuantityColumn = 7;
  static constexpr int kOrderPriceColumn = 8;

  CRuvoStockHoldingSellRec() = default;
  // Takes the actions and the order over; without an order the record stays empty.
  CRuvoStockHoldingSellRec(CQuickButtonArray* pActions, COrder* pOrder);
  // The quantity unit of the row's trade type: 1 for types 1, 9 and 11, else the trading unit.
  int QuantityUnit() const;
  // The order takes the edited quantity (in units of QuantityUnit) or price (999999999: a
  // market price) of its cells; whether the column is one of them.
  bool ApplyEdit(int nColumn);
  // The order's price type and the price cell's chosen one.
  void SetPriceType(int nPriceType);
};

class CViewRuvoStockHoldingSell : public CViewRuvoStockQueryBase {
  DECLARE_DYNCREATE(CViewRuvoStockHoldingSell)

 public:
  static constexpr UINT kTemplate = 453;
  static constexpr UINT kSendButtonId = 754;
  static constexpr UINT kMenuButtonId = 750;
  static constexpr UINT kKindComboId = 671;
  // The form's places of the single-command buttons the menu replaced (uncheck all, check the
  // margin rows, check the cash rows, market prices), hidden, in the button row before the send
  // button: 752, 753, 751, 755, 754. The view type closes the row up over the places it drops.
  static constexpr UINT kUncheckPlaceId = 751;
  static constexpr UINT kMarginPlaceId = 752;
  static constexpr UINT kCashPlaceId = 753;
  static constexpr UINT kPricePlaceId = 755;
  // The menu's commands (their texts' ids).
  static constexpr UINT kMenuCheckAll = 58232;
  static constexpr UINT kMenuUncheckAll = 58233;
  static constexpr UINT kMenuMarketPrice = 58234;
  static constexpr UINT kMenuCheckCash = 58235;
  static constexpr UINT kMenuCheckMargin = 58236;
  // The offsetting page's: its short, day-trade buy (kind 0) and day-trade sell (16) rows.
  static constexpr UINT kMenuCheckShort = 58237;
  static constexpr UINT kMenuCheckDayBuy = 58238;
  static constexpr UINT kMenuCheckDaySell = 58239;
  static constexpr int kColumnCount = 10;
  // The rows' sell action.
  static constexpr int kSellAction = 6904;
  // The price a user types for a market order.
  static constexpr double kMarketPriceValue = 999999999;

  CViewRuvoStockHoldingSell();
  explicit CViewRuvoStockHoldingSell(UINT nIDTemplate);
  ~CViewRuvoStockHoldingSell() override;

  // The rows a holding gives on this page (the caller takes their orders over).
  virtual std::vector<RUVO_SELL_ROW> MakeRows(const COrder& holding);
  // The page's row of a prefilled order (the row takes the actions and the order over).
  virtual CRuvoStockHoldingSellRec* MakeRecord(CQuickButtonArray* pActions, COrder* pOrder);
  // The price a row starts with at the symbol's pooled key.
  virtual double RowPrice(const CStockKey* pKey, const COrder& order);
  // What an order becomes when it is sent.
  virtual void PrepareOrder(COrder& order) {}
  // The trade kinds of combo 671 (text id, trade type) and the menu's commands, in order.
  // The combo's entries (text id, trade kind); the sell page adds 興櫃 (9) where the service
  // trades it.
  virtual std::vector<std::pair<UINT, int>> KindEntries() const;
  virtual std::vector<UINT> MenuCommands() const;
  // The page's grid columns (kColumnCount definitions).
  virtual ReportColumnDef* ColumnDefs() const;
  // Whether the menu offers market prices while the combo shows the trade kind.
  virtual bool OffersMarketPrices(int nKind) const;
  // The market price type of a row's order: 1 (up limit) for the side that buys, else 2.
  virtual int MarketPriceType(const COrder& order) const;

  // The rows of the combo's trade kind shown, their orders of that kind (2 stands for 0 and 1
  // for 11 among the rows; a fixed-price row takes no price of its own).
  void ApplyKindFilter();
  // The selected trade kind's value; -1 without a selection.
  int GetKindValue() const;
  // Checks exactly the shown rows of the order kind.
  void CheckKindRows(int nOrderKind);
  // Every row but the fixed-price ones at the market: price type 1 for buys, 2 for sells.
  void SetMarketPrices();
  // Runs a menu command as the menu button would.
  void RunMenuCommand(UINT nCommand);
  // A price type chosen on the row's price cell (1377): 1 to 4 priced by the market (answers
  // 1), 0 the row's own price again (answers 0).
  virtual LRESULT OnPriceChosen(CRuvoStockHoldingSellRec* pRow);
  CComboBox* GetKindCombo() { return m_comboKind.m_hWnd ? &m_comboKind : nullptr; }

  void SetViewType(int nViewType) override;
  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) override;
  void OnInitialUpdate() override;
  BOOL MakeRequest() override;
  BOOL OnRequestResult(ITSResult* pResult) override;
  BOOL AfterResult() override;
  int GetQuoteColumn() const override { return CRuvoStockHoldingSellRec::kPriceColumn; }
  bool AfterRowQuote(COrder* pOrder, CStockTradeRec* pRecord, CStockKey* pKey) override;
  VIEW_ROW_COMMAND& GetBatchCommand(VIEW_ROW_COMMAND& command) override;
  int ConfirmOrderAction(int nCommand, VIEW_ORDER_LIST& orders) override;
  VIEW_PREPARED_ORDERS& PrepareOrders(VIEW_PREPARED_ORDERS& prepared, int nCommand,
                                      VIEW_ORDER_LIST& orders) override;
  int AfterOrderAction(int nCommand, VIEW_ORDER_LIST& prepared,
                       const VIEW_SEND_RESULT& result) override;
  void CheckAllRows() override;
  void UncheckAllRows() override;

  // The answer's holdings into sell rows; whether they were read.
  BOOL FillRows(ITSResultRecords* pRecords);
  // Sends the checked rows as one batch; the pipeline's status.
  int SendChecked();
  int GetRowCount() const;
  CRuvoStockHoldingSellRec* GetRow(int nIndex) const;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // The page's market changed (1523): the trade-kind entry of that market is selected, without
  // a new query.
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void LayoutGrid();
  // A sort by the trade type sorts on by the symbol, then the order kind.
  void AddSecondarySort();
  // A click in the quantity or price column gives the column the picker the row's order needs.
  void FitRowPicker(CRuvoStockHoldingSellRec* pRow, int nColumn);

  void FillKindCombo();
  void FillMenu();
  void OnMenuButton();
  // The place of a form control in the view (false without the control).
  bool GetControlLeft(UINT nId, int& nLeft);
  void MoveControlBy(UINT nId, int dx);
  void HideControl(UINT nId);
  // View type 2 drops the market-price place: the send button moves to it.
  bool DropPricePlace();

  CStatic m_places[4];

  CXTButton m_btnSend;
  CMenuDropButton m_btnMenu;
  CComboBox m_comboKind;
};

// The sell page's trade kind for the page's market kind (0 board lots, 4 the fixed price, 5 the
// odd lots, 11 興櫃); -1 for any other market (the selection stays).
int RuvoSellKindForPageMarket(int nMarket);

// The picker type the sell page's quantity (7) or price (8) column needs for a row of the market
// kind and trade type: board lots 0, odd shares (trade types 1, 11) 1; market kind 5 quantities
// 6 with the symbol's unit converter, 7 for a quantity that is no whole number of units, else 9,
// and its prices 7; -1 for other kinds (no picker of its own).
int RuvoSellPickerType(int nColumn, int nMarketKind, int nTradeType, bool bConverter,
                       bool bWholeUnits);

