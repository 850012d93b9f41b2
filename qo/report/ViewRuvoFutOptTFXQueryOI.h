#pragma once
// The edition's futures and options open-interest page (期權未平倉, the futures group's tab): the
// open positions of the selected futures and options account, asked of the broker
// (NXPRequest_TFXQueryOI), one grid row per position (two for a two-leg position), valued with
// the live prices of the trading model's symbol pool. Two lists under the grid hold the profit
// or loss per currency with the option value total, and the risk figures per product group. The
// user checks positions (the check column or the selection menu) and closes them: one from its
// row's button through the page's order window, the checked ones into the page's order basket.
// A product-kind combo filters the answer without asking again; a header click sorts positions.
// The rules are in ViewRuvoFutOptTFXQueryOIRules.h.
//
// The grid runs in virtual mode: one row record (CRuvoFutOptTFXQueryOIRec) takes every cell's
// text from the view as the grid draws it. UI thread only. The view owns its positions, rows
// and the typed result it keeps.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "NXProxy2/TSQuery.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/ViewMenuButton.h"
#include "qo/report/ViewRuvoFutOptTFXQueryOIRules.h"
#include "qo/report/ViewTitleReport.h"
#include "qoUI/QOIconButton.h"
#include "toolkit/HeaderCtrl.h"
#include "toolkit/Button.h"
#include "toolkit/ListCtrl.h"
#include "win/Controls.h"
#include "win/ToolTips.h"

class CListCellColor;
class CStockKey;

// The grid's one row record: the check cell, the close button cell and nine text cells, around
// an empty order of its own that takes the drawn row's order.
class CRuvoFutOptTFXQueryOIRec : public CStockTradeRec {
  DECLARE_DYNAMIC(CRuvoFutOptTFXQueryOIRec)

 public:
  CRuvoFutOptTFXQueryOIRec();
  void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                      XTP_REPORTRECORDITEM_METRICS* pItemMetrics) override;
  void GetViewItemText(std::string& strText, CWnd* pView, CXTPReportRow* pRow,
                       int nItemIndex) override;
};

class CViewRuvoFutOptTFXQueryOI : public CViewTitleReport {
  DECLARE_DYNCREATE(CViewRuvoFutOptTFXQueryOI)

 public:
  static constexpr UINT kTemplate = 883;
  static constexpr UINT kTitle = 37322;
  static constexpr UINT kQueryId = 743;
  static constexpr UINT kKindCombo = 671;
  static constexpr UINT kDetailCombo = 672;
  static constexpr UINT kMenuId = 750;
  static constexpr UINT kCloseId = 754;
  static constexpr UINT kCurrencyList = 1241;
  static constexpr UINT kRiskList = 1242;
  static constexpr UINT kExportId = 745;
  // The close button's command.
  static constexpr int kCloseCommand = 6904;
  // The grid's column whose cells follow quotes: the current price.
  static constexpr int kPriceColumn = 6;
  // The selection menu's items.
  static constexpr UINT kMenuCheckBuy = 58230;
  static constexpr UINT kMenuCheckSell = 58231;
  static constexpr UINT kMenuCheckAll = 58232;
  static constexpr UINT kMenuUncheckAll = 58233;

  CViewRuvoFutOptTFXQueryOI();
  ~CViewRuvoFutOptTFXQueryOI() override;

  void SetViewType(int nViewType) override;
  void OnInitialUpdate() override;
  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) override;
  void SetQueryUiState(BOOL bEnable) override;
  bool IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) override;
  // The page follows an account chosen on a linked page.
  BOOL AcceptsLinkedAccount() { return TRUE; }
  BOOL IsAccountSyncView() override { return AcceptsLinkedAccount(); }
  BOOL MakeRequest() override;
  BOOL OnRequestResult(ITSResult* pResult) override;
  BOOL AfterResult() override;
  // The quote of a subscribed symbol (UpdateQuoteRows): every row of the symbol takes the new
  // price when it moved, with its profit or loss, the totals and the risk figures.
  BOOL UpdateSymbolQuote(const std::string& strSymbol, int nPriceColumn) override;
  VIEW_ROW_DATA& GetOrderAt(VIEW_ROW_DATA& rowData, int nRow) override;
  BOOL IsRowChecked(int nRow) override;
  // A row's place among the shown positions (its position, or that position's place in the sort
  // list; -1 when it has none): both rows of a two-leg position share it, so the striped rows
  // follow positions.
  int GetSortedPosition(int nRow) const;
  int GetTradeRecordRowIndex(CXTPReportRow* pRow, int nSource) override;
  std::string& GetVirtualCellText(std::string& strText, int nRow, int nColumn) override;
  // The side and symbol columns are written as text.
  BOOL IsTextColumn(int nColumn) override { return nColumn == 2 || nColumn == 3; }
  int GetCheckColumn() override { return 0; }
  int GetRowCount() override { return static_cast<int>(m_rows.size()); }
  void RecalcLayout(CRect rc, CWnd* pMainWnd, CListCtrl* pList, int nListWidth,
                    CWnd* pBottomWnd) override;
  // The check column's header click and the selection menu's items.
  void CheckAllRows() override { CheckAllOrders(); }
  void UncheckAllRows() override { UncheckAllOrders(); }
  void CheckBuyRows() override { CheckBuyOrders(); }
  void CheckSellRows() override { CheckSellOrders(); }
  void CheckAllOrders();
  void UncheckAllOrders();
  void CheckBuyOrders();
  void CheckSellOrders();

  // The request record of a query of the selected kind; FALSE without a selection.
  BOOL MakeQueryInfo(const std::string& tsid, NXP_TFX_QUERYOI_INFO& info);
  // Rebuilds the positions and rows from the kept answer (the kind or detail choice changed).
  BOOL ReloadFromResult();
  // The positions, rows, totals and risk figures of the kept answer; FALSE without one.
  BOOL FillRows();
  // Drops the positions, rows and the grid's rows.
  void ClearPositions();
  // The query of a requery (1379): a broadcast of another view counts only while this view is
  // its page's shown view and the main frame shows the trade page (4).
  LRESULT OnRequery(WPARAM wParam, LPARAM lParam);

  // ---- Valuation ----
  // The last price of a pooled symbol (0 when it has none); the fallback without a pool key.
  double LivePrice(const std::string& symbol, double dFallback) const;
  double ReferencePrice(const CStockKey* pKey) const;
  double ContractMultiplier(const COrder& order) const;
  // The position's value from the row prices the order carries (FillRowQuotes).
  double CurrentValue(const COrder& order) const;
  bool IsValued(const COrder& order) const;
  // The profit or loss of a row of the position (a second row has none).
  double PositionPnl(const COrder& order, int nLeg) const;
  // A two-leg position's price from both legs' live prices; its whole part (0: no price).
  int SpreadPrice(const std::string& symbol1, const std::string& symbol2, int nSide1, int nSide2,
                  double& dPrice) const;
  double SpreadPnl(const COrder& order) const;
  // Gives the order the last and reference prices of the position's rows.
  void FillRowQuotes(COrder& order, int nRow) const;
  // The grid's cell text of a row (columns 0 to 10).
  std::string GetCellText(int nRow, int nColumn);
  // The profit-or-loss cell is red for a loss.
  COLORREF GetCellTextColor(int nRow, int nColumn);

  // ---- Totals and risk ----
  void RebuildCurrencyTotals();
  void RecomputeCurrencyTotals();
  void UpdateCurrencyTotal(double dOld, double dNew, const std::string& strCurrency);
  void AddOptionValue(const COrder& order);
  void AccumulateRisk(const COrder& order);
  void AddLegRisk(const COrder& order, CStockKey* pKey, int nSign);
  void RebuildRiskSummary();
  // Rereads an option symbol's risk figures and rewrites its group's row; whether a row changed.
  bool UpdateSymbolRisk(const std::string& strSymbol);

  // ---- Sorting, checks and commands ----
  // A header click (1688) picks the sort column; the grid's sort notice (-56) sorts.
  void OnHeaderColumn(int nColumn, BOOL bSortable);
  void RebuildSort();
  // The check box of a position's first row flips (a closable position only).
  void ToggleRowCheck(int nRow);
  // The row button: the position's closing order to the page's order window.
  BOOL ClosePosition(int nRow);
  // Button 754: the checked positions' closing orders to the page's order basket (1377).
  BOOL CloseCheckedPositions();
  // The CSV export of the grid's columns 2 to 10 (the file the user chooses); whether written.
  BOOL ExportRows();
  // The export button at the right end of the title row (callers pass 0: the view's width).
  // Where the row is short the answer-time label 668 hides first; where the button would cover
  // the close button 754 the export button hides.
  void OnTitleResized(int nValue = 0);
  // The page's last account and product kind (kept when a page goes) selected again; FALSE when
  // the account is not in the combo.
  BOOL RestoreQueryState();
  void SaveQueryState();
  // The selection menu under button 750.
  void ShowSelectionMenu();

  const std::vector<FutOptOIPosition>& GetPositions() const { return m_positions; }
  const std::vector<FutOptOIRow>& GetRows() const { return m_rows; }
  std::string GetRowCellText(int nRow, int nColumn) { return GetCellText(nRow, nColumn); }
  // The currency totals: (currency id, profit or loss), in order of first appearance.
  const std::vector<std::pair<std::string, double>>& GetCurrencyTotals() const {
    return m_currencyTotals;
  }
  double GetOptionValueTotal() const { return m_dOptionValue; }
  const FutOptOISymbolRiskMap& GetSymbolRisk() const { return m_symbolRisk; }
  const FutOptOIGroupRiskMap& GetGroupRisk() const { return m_groupRisk; }
  CComboBox* GetKindCombo() { return &m_comboKind; }
  CXTListCtrl* GetCurrencyList() { return &m_listCurrency; }
  CXTListCtrl* GetRiskList() { return &m_listRisk; }
  CQOIconButton* GetExportButton() { return &m_btnExport; }
  CViewMenuButton* GetMenuButton() { return &m_btnMenu; }
  CXTButton* GetCloseButton() { return &m_btnClose; }

  LRESULT WindowProc(UINT message, WPARAM wParam, LPARAM lParam) override;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  // The trading model's pool key of a symbol; null when the pool has none.
  virtual CStockKey* PoolKey(const std::string& symbol) const;

 private:
  // A leg's product code: its quote's, else the order's own.
  std::string ProductCode(const COrder& order, int nLeg) const;
  void StartQueryIfReady();
  void Layout(int cx, int cy);
  int SelectedKind() const;
  bool IsDetailMode() const;
  // The position's order and leg of a grid row, with the rows' prices; false outside the rows.
  bool GetRowOrder(int nRow, COrder& order, int& nLeg) const;
  void AddPositionRows(int nPosition);
  // A row's prices from the pool key of its leg's symbol (0 without a key).
  void SetRowPrices(FutOptOIRow& row, CStockKey* pKey) const;
  // A quote of the symbol for one row; whether the row took it.
  bool AddQuote(CStockKey* pKey, const std::string& strSymbol, int nRow);
  void ClearTotalsAndRisk();
  // The stored column visibility and the cost column's caption of the detail mode.
  void ApplyOIColumnSettings();
  // Empties the price map; its symbols leave the pool.
  void ReleasePrices();
  void RefreshGrid();
  void WriteCurrencyColumns();
  std::vector<CListCellColor> ListCellColors(int nColumns) const;
  void SetupList(CXTListCtrl& list, int nColumns, const int* widths, const char* formats);
  // The page's order window pair (1 the order view, 3 the basket) as (mode - 500) | tab << 16.
  bool GetPagePair(int nPair, WPARAM& wParam);

  ITSResultRecords* m_pResult = nullptr;  // one reference
  std::vector<FutOptOIPosition> m_positions;
  std::vector<FutOptOIRow> m_rows;
  // The positions in sorted order; empty: answer order.
  std::vector<int> m_sortList;
  int m_nSortColumn = 0;
  int m_nSortColumn2 = 0;
  std::map<std::string, double> m_prices;  // the symbols subscribed and their last prices
  std::vector<std::pair<std::string, double>> m_currencyTotals;
  double m_dOptionValue = 0;
  FutOptOISymbolRiskMap m_symbolRisk;
  FutOptOIGroupRiskMap m_groupRisk;
  CComboBox m_comboKind;
  CComboBox m_comboDetail;
  CViewMenuButton m_btnMenu;
  CXTButton m_btnClose;
  CXTListCtrl m_listCurrency;
  CXTListCtrl m_listRisk;
  CXTHeaderCtrl m_headerRisk;  // every column frozen
  CQOIconButton m_btnExport;
  CToolTipCtrl m_tooltip;
};
