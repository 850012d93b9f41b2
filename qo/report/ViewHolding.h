#pragma once
// The holdings views of the trading area, all from the same holding query of the selected
// account:
// - CViewHolding lists one holding row per holding, its current price and value kept up to date
//   from the symbol pool's quote notices; a row's sell button (or a double-click) opens the
//   page's order window with a sell order for the holding.
// - CViewHoldingSell turns every holding into ready sell orders, one per credit kind with a
//   sellable quantity (whole lots, or the odd part in the odd-lot view), whose volume and price
//   the user can edit; checked rows go out together, one row with its button.
// - CViewHoldingBuy does the same for short positions (credit kind 6), as buy-back orders.
// The query is synchronous (the trading model's HandleRequest); orders go through the trading
// model's SendOrder and come back into their rows.

#include <cstdint>
#include <functional>
#include <list>
#include <memory>
#include <string>
#include <vector>

#include "NXProxy2/TSObject.h"
#include "NXProxy2/TSQuery.h"
#include "qo/report/ReportColumns.h"
#include "qo/report/ViewTitleReport.h"
#include "toolkit/Button.h"

class CStockTradeRec;

// Commands and controls of the holdings views.
constexpr UINT IDC_HOLDING_QUERY = 743;
constexpr UINT IDC_HOLDING_CHECK_ALL = 750;
constexpr UINT IDC_HOLDING_CLEAR_ALL = 751;
constexpr UINT IDC_HOLDING_CHECK_MARGIN = 752;
constexpr UINT IDC_HOLDING_CHECK_CASH = 753;
constexpr UINT IDC_HOLDING_SEND = 754;
constexpr UINT IDC_HOLDING_LIMIT = 755;

// Row actions of the holdings rows.
constexpr int HOLDING_ACTION_SEND = 6904;
constexpr int HOLDING_ACTION_SELL = 6908;

// Strings of the holdings views.
constexpr UINT IDS_HOLDING_TITLE = 37301;
constexpr UINT IDS_HOLDING_SELL_TITLE = 37302;
constexpr UINT IDS_HOLDING_SELL_ODD_TITLE = 37303;
constexpr UINT IDS_HOLDING_SELL_FIXED_TITLE = 37304;
constexpr UINT IDS_HOLDING_BUY_TITLE = 37305;
constexpr UINT IDS_HOLDING_BUY_FIXED_TITLE = 37306;
constexpr UINT IDS_HOLDING_ODD_VOLUME = 37588;
constexpr UINT IDS_HOLDING_MARKET_CLOSED = 37021;
constexpr UINT IDS_HOLDING_NEED_PRICE = 37452;
constexpr UINT IDS_HOLDING_NONE_CHECKED = 37462;
constexpr UINT IDS_TODAY_DEAL_TITLE = 37307;
constexpr UINT IDS_TODAY_DEAL_FIXED_TITLE = 37308;

class CViewHolding : public CViewTitleReport {
  DECLARE_DYNCREATE(CViewHolding)

 public:
  static constexpr UINT kTemplate = 406;
  static constexpr int kColumnCount = 19;

  CViewHolding();
  explicit CViewHolding(UINT nIDTemplate);
  ~CViewHolding() override;

  // ---- Virtual operations of the holdings views ----
  // The row or rows of one holding; the view takes the order (deleted when no row takes it).
  virtual BOOL AddHoldingRow(COrder* pOrder);
  // Empties the pending list; the rows are not deleted.
  virtual void ClearPendingRows();
  // The pending rows to the grid in list order.
  virtual void FlushPendingRows();
  // A row into the pending list: credit kind 5 rows before the kind 0 rows.
  virtual void AddPendingRow(CStockTradeRec* pRow);
  virtual void UpdateHoldingValues();
  // The number a holding value cell shows: a hair over the value, cut to a whole number (so
  // that 12.9996 shows 13 and 12.998 shows 12).
  static int64_t HoldingValueNumber(double value) { return static_cast<int64_t>(value + 0.001); }

  // The holding result into rows (the records of the typed result); 0 without an account.
  BOOL LoadHoldings(ITSResultRecords* pResult);
  // The limit price of the row's symbol (buy: the up limit, else the down limit) into the row's
  // price cell at the column.
  void ApplyLimitPrice(CStockTradeRec* pRow, BOOL bBuy, int nColumn);

  // ---- Handlers ----
  void OnQuery();
  // A row button (1376) or a double-click (action 6908): 1 when the action was completed.
  LRESULT OnRowAction(XTP_NM_REPORTRECORDITEM* pNotify);
  void OnSendChecked();
  void OnSetLimitPrices();
  LRESULT OnPriceOption(XTP_NM_REPORTRECORDITEM* pNotify);
  void OnCellValueChanged(XTP_NM_REPORTRECORDITEM* pNotify);
  LRESULT OnQuoteNotice(WPARAM wParam, LPARAM lParam);

  void ClearView() override;
  int OnViewRefresh(int nFlag) override;
  void OnInitialUpdate() override;

  int GetPriceColumn() const { return m_nPriceColumn; }
  int GetVolumeColumn() const { return m_nVolumeColumn; }
  int GetCheckColumn() override { return m_nCheckColumn; }
  int GetQuoteColumn() const { return m_nQuoteColumn; }
  int GetValueColumn() const { return m_nValueColumn; }
  BOOL IsSwapCreditKinds() const { return m_bSwapCreditKinds; }
  int GetPendingRowCount() const { return static_cast<int>(m_pending.size()); }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  // Whether this is the holdings view itself (not a sell or buy-back view): its grid fills the
  // view to the bottom and a double-click opens the sell order.
  virtual bool IsHoldingList() const { return true; }
  // The title controls and the grid's place (the forms' controls 666 to 668, 670 and 743).
  BOOL CreateHoldingTitle();
  // The grid from its top to the bottom, the view's width.
  void PlaceGridFull(int cx, int cy);
  // Runs the holding query; whether rows were loaded.
  BOOL RunHoldingQuery();
  // Posts a copy of the order to the main frame that owns the view, for the page's order window
  // of the pair; nothing without a trade-bar tab view.
  void PostOrderToPage(const COrder& order, int nPair);
  // After a send that went nowhere: flag 0x80 off, and a requery when the order was marked so.
  void AfterFailedSend(const std::vector<COrder*>& orders);
  // The selected account into the copy of an order that goes out.
  void FillSendAccount(COrder* pOrder);

  std::list<CStockTradeRec*> m_pending;
  bool m_bSwapCreditKinds = false;
  int m_nPriceColumn = -1;
  int m_nVolumeColumn = -1;
  int m_nCheckColumn = -1;
  int m_nQuoteColumn = 2;
  int m_nValueColumn = 18;
  bool m_bLaidOut = false;
};

// The sell and buy-back views' common part: the check, send and limit-price buttons and the
// 8 columns of ready orders.
class CViewHoldingDealBase : public CViewHolding {
 public:
  explicit CViewHoldingDealBase(UINT nIDTemplate);
  CXTButton* GetButton(UINT nID);

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool IsHoldingList() const override { return false; }
  // The buttons this view has, left to right.
  virtual std::vector<UINT> ButtonIds() const = 0;
  virtual int VolumeColumnWidth() const = 0;
  // The grid's 8 columns.
  virtual void DealColumns(std::vector<ReportColumnDef>& out) const;
  // Checks exactly the rows whose order has the credit kind.
  void CheckRowsOfKind(int nCreditKind);
  // The rows one holding makes, added as pending rows only when all of them could be made; a
  // row whose making raises is logged under the caller's name and adds none.
  using DealRows = std::vector<std::unique_ptr<CStockTradeRec>>;
  BOOL AddDealRows(const char* caller, const std::function<void(DealRows&)>& make);
  // The row of a ready order (its symbol pooled, its price the current one); the row owns it.
  CStockTradeRec* MakeDealRecord(std::unique_ptr<COrder> order);
  // Moves the button horizontally by dx.
  void MoveButtonBy(UINT nID, int dx);
  void HideButton(UINT nID);
  int ButtonLeft(UINT nID);
  // The row for the quantity of the credit kind (nothing for a quantity below 1); null when none.
  CStockTradeRec* MakeDealRow(const COrder& holding, int nQuantity, int nSide, int nCreditKind,
                              BOOL bMarketPrice);

  CXTButton m_buttons[6];  // 750 to 755
};

class CViewHoldingSell : public CViewHoldingDealBase {
  DECLARE_DYNCREATE(CViewHoldingSell)

 public:
  static constexpr UINT kTemplate = 407;
  CViewHoldingSell();
  void SetViewType(int nViewType) override;
  BOOL AddHoldingRow(COrder* pOrder) override;
  // The sellable quantity of the credit kind (5 or 0), cut to the view type's part: whole lots,
  // or the odd part in the odd-lot view (type 1).
  static int SellableQuantity(const COrder& holding, int nCreditKind, int nViewType);

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  std::vector<UINT> ButtonIds() const override;
  int VolumeColumnWidth() const override { return 146; }
};

class CViewHoldingBuy : public CViewHoldingDealBase {
  DECLARE_DYNCREATE(CViewHoldingBuy)

 public:
  static constexpr UINT kTemplate = 408;
  CViewHoldingBuy();
  void SetViewType(int nViewType) override;
  BOOL AddHoldingRow(COrder* pOrder) override;
  // The whole lots of the short position to buy back.
  static int BuyBackQuantity(const COrder& holding);

 protected:
  std::vector<UINT> ButtonIds() const override;
  int VolumeColumnWidth() const override { return 110; }
};

// The today-deal view: per holding a sell row (credit kind 5) and a buy row (6) of whole lots
// (the rules of ViewTodayDeal.h); the credit kinds 5 and 6 are exchanged as the orders go out.
// Button 752 checks the sell rows, 753 the buy rows; no quote notices, no double-click.
class CViewTodayDeal : public CViewHoldingDealBase {
  DECLARE_DYNCREATE(CViewTodayDeal)

 public:
  static constexpr UINT kTemplate = 409;
  CViewTodayDeal();
  void SetViewType(int nViewType) override;
  BOOL AddHoldingRow(COrder* pOrder) override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  std::vector<UINT> ButtonIds() const override;
  int VolumeColumnWidth() const override { return 110; }
  void DealColumns(std::vector<ReportColumnDef>& out) const override;
};
