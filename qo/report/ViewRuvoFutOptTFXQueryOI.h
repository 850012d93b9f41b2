#pragma once
// The edition's futures and options open-interest page (期權未平倉, the futures group's tab): the
// open positions of the selected futures and options account, asked of the broker
// (NXPRequest_TFXQueryOI), one grid row per position (two for a two-leg position), valued with
// the live prices of the trading model's symbol pool, and the profit or loss per currency in a
// totals list under the grid. A product-kind combo filters the answer without asking again.
// The rules are in ViewRuvoFutOptTFXQueryOIRules.h.
//
// UI thread only. The view owns its positions, rows and the typed result it keeps.

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "NXProxy2/TSQuery.h"
#include "qo/report/ViewRuvoFutOptTFXQueryOIRules.h"
#include "qo/report/ViewTitleReport.h"
#include "qoUI/QOIconButton.h"
#include "toolkit/ListCtrl.h"
#include "win/Controls.h"
#include "win/ToolTips.h"

class CStockKey;

class CViewRuvoFutOptTFXQueryOI : public CViewTitleReport {
  DECLARE_DYNCREATE(CViewRuvoFutOptTFXQueryOI)

 public:
  static constexpr UINT kTemplate = 883;
  static constexpr UINT kTitle = 37322;
  static constexpr UINT kQueryId = 743;
  static constexpr UINT kKindCombo = 671;
  static constexpr UINT kDetailCombo = 672;
  static constexpr UINT kCurrencyList = 1241;
  static constexpr UINT kExportId = 745;
  // The grid's columns whose cells follow quotes: the current price.
  static constexpr int kPriceColumn = 6;

  CViewRuvoFutOptTFXQueryOI();
  ~CViewRuvoFutOptTFXQueryOI() override;

  void SetViewType(int nViewType) override;
  void OnInitialUpdate() override;
  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) override;
  void SetQueryUiState(BOOL bEnable) override;
  bool IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) override;
  BOOL MakeRequest() override;
  BOOL OnRequestResult(ITSResult* pResult) override;
  BOOL AfterResult() override;
  BOOL UpdateSymbolQuote(const std::string& strSymbol, int nPriceColumn) override;
  // The side and symbol columns are written as text.
  BOOL IsTextColumn(int nColumn) override { return nColumn == 2 || nColumn == 3; }
  int GetCheckColumn() override { return 0; }

  // The request record of a query of the selected kind; FALSE without a selection.
  BOOL MakeQueryInfo(const std::string& tsid, NXP_TFX_QUERYOI_INFO& info);
  // Rebuilds the positions and rows from the kept answer (the kind or detail choice changed).
  BOOL ReloadFromResult();
  // The rows of the kept answer; FALSE without one.
  BOOL FillRows();
  // Drops the positions, rows and grid records.
  void ClearPositions();
  // The query of a requery (1379): a broadcast of another view counts only while this view is
  // its page's shown view and the main frame shows the trade page (4).
  LRESULT OnRequery(WPARAM wParam, LPARAM lParam);

  const std::vector<FutOptOIPosition>& GetPositions() const { return m_positions; }
  const std::vector<FutOptOIRow>& GetRows() const { return m_rows; }
  // The cell text of a grid row.
  std::string GetRowCellText(int nRow, int nColumn);
  // The currency totals: (currency id, profit or loss), in order of first appearance.
  const std::vector<std::pair<std::string, double>>& GetCurrencyTotals() const {
    return m_currencyTotals;
  }
  CComboBox* GetKindCombo() { return &m_comboKind; }
  CXTListCtrl* GetCurrencyList() { return &m_listCurrency; }
  CQOIconButton* GetExportButton() { return &m_btnExport; }
  // The CSV export of the grid's columns 2 to 10 (the file the user chooses); whether written.
  BOOL ExportRows();
  // The export button at the right end of the title row (hidden when the row has no room).
  void PlaceExportButton();

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void StartQueryIfReady();
  void Layout(int cx, int cy);
  int SelectedKind() const;
  // The live price of a symbol from the pool (the fallback without a key); 0 without a trade.
  double LivePrice(const std::string& symbol, double dFallback) const;
  double ReferencePrice(const CStockKey* pKey) const;
  double Multiplier(const COrder& order) const;
  // The row's prices from the pool; whether they changed.
  bool RefreshRowPrices(FutOptOIRow& row);
  void RecomputePnl();
  void RefreshRowTexts();
  void RebuildCurrencyTotals();
  FutOptOICellInput CellInput(int nRow);

  ITSResultRecords* m_pResult = nullptr;  // one reference
  std::vector<FutOptOIPosition> m_positions;
  std::vector<FutOptOIRow> m_rows;
  std::map<std::string, double> m_prices;  // the symbols subscribed and their last prices
  std::vector<std::pair<std::string, double>> m_currencyTotals;
  CComboBox m_comboKind;
  CComboBox m_comboDetail;
  CXTListCtrl m_listCurrency;
  CQOIconButton m_btnExport;
  CToolTipCtrl m_tooltip;
};
