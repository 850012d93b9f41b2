#pragma once
// The edition's Taiwan stock holdings page of the trading area (即時庫存): for the account
// chosen in the title it asks the broker for the account's stock holdings (NXPRequest_
// QueryHolding) and shows one row per held symbol (its price, the whole units and odd shares of
// the cash, margin and short groups, three market values kept live by quotes), the account's
// amounts above (two rows, "--" while the broker told none) and the summed market value per
// currency below (TWD, CNY). A link of a row (the symbol, the price, a linked quantity) hands a
// prefilled order to the page's trade bar; the row's button a sell of the holding.
//
// The query cycle is CViewRuvoStockQueryBase's. UI thread only; the view owns both grids.

#include <memory>
#include <string>
#include <vector>

#include "qo/pane/ListCellColor.h"

#include "qo/report/RuvoStockHoldingRules.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/ViewRuvoStockQueryBase.h"
#include "win/Controls.h"

// One holdings row: 30 cells of its order (which it owns); the day-trade permission is its user
// value.
class CRuvoStockHoldingRec : public CStockTradeRec {
  DECLARE_DYNCREATE(CRuvoStockHoldingRec)

 public:
  CRuvoStockHoldingRec() = default;
  CRuvoStockHoldingRec(COrder* pOrder, int nPermission);
  int GetPermission() const { return GetUserValue(); }
  // Columns 15, 22 and 29 from the order's market price.
  void RefreshValues();
  // The cell's text in black on the row's colours; its links in the cell's text colour, not
  // the grid's link colour.
  void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                      XTP_REPORTRECORDITEM_METRICS* pItemMetrics) override;
};

// One amounts row (0 the current figures, 1 the original ones) of the account's 11 texts.
class CRuvoStockAMTRec : public CStockTradeRec {
  DECLARE_DYNCREATE(CRuvoStockAMTRec)

 public:
  CRuvoStockAMTRec() = default;
  CRuvoStockAMTRec(const std::vector<std::string>& amounts, int nRow);
};

class CViewRuvoStockHolding : public CViewRuvoStockQueryBase {
  DECLARE_DYNCREATE(CViewRuvoStockHolding)

 public:
  static constexpr UINT kTemplate = 452;
  static constexpr UINT kAmountsGridId = 6948;
  static constexpr UINT kTotalsListId = 1241;
  static constexpr int kAmountColumns = 7;
  // The row button's action.
  static constexpr int kSellAction = 6908;

  CViewRuvoStockHolding();
  explicit CViewRuvoStockHolding(UINT nIDTemplate);
  ~CViewRuvoStockHolding() override;

  void SetViewType(int nViewType) override;
  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) override;
  void OnInitialUpdate() override;
  BOOL MakeRequest() override;
  BOOL OnRequestResult(ITSResult* pResult) override;
  BOOL AfterResult() override;
  bool AfterRowQuote(COrder* pOrder, CStockTradeRec* pRecord, CStockKey* pKey) override;
  int GetQuoteColumn() const override { return kRuvoHoldingPriceColumn; }
  void AfterSymbolQuote() override { RefreshTotals(); }

  // The answer's holdings into rows; whether they were read.
  BOOL FillRows(ITSResultRecords* pRecords);
  // The amounts grid from the cache entry of the kept account.
  void FillAmounts();
  // The prefilled order of a click on a linked cell of the row; false without an order.
  bool PrepareLinkOrder(CRuvoStockHoldingRec* pRecord, int nColumn, COrder& out) const;
  // The order of the row's button: a sell at the market price.
  bool PrepareSellOrder(CRuvoStockHoldingRec* pRecord, COrder& out) const;

  CQotReportCtrl* GetAmountsGrid() const { return m_pAmounts.get(); }
  CListCtrl* GetTotalsList() { return m_listTotals.m_hWnd ? &m_listTotals : nullptr; }
  // The totals list's cell colours, one per cell of its rows: the currency in trading colour 19
  // on colour 18, the two amounts black on white, right-aligned.
  static std::vector<CListCellColor> GetTotalsCellColors(int nRows);
  const CRuvoCurrencyTotals& GetTotals() const { return m_totals; }
  const std::string& GetKeptAccount() const { return m_strAccount; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // The totals list draws its own cells (1.6 times the height of a full-width character).
  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;
  // The holdings rows' own click: a link or the button; whether the notice was taken.
  virtual BOOL OnHoldingNotify(UINT nCode, XTP_NM_REPORTRECORDITEM* pNotify);
  void LayoutPanes();
  void RefreshTotals();
  void ShowTotals();
  // Hands the order to the owning main frame's trade bar.
  void PostOrderToBar(const COrder& order);

  std::unique_ptr<CQotReportCtrl> m_pAmounts;
  CListCtrl m_listTotals;
  CRuvoCurrencyTotals m_totals;
  std::string m_strAccount;
};
