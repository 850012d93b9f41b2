#pragma once
// The edition's page of the stock account's transactions (對帳單 of the stock group): for the
// chosen account, a date range or period and optionally one symbol, it asks the broker for the
// account's bookings and lists them one row per booking (date, account, trade caption, symbol,
// currency, shares, price and the thirteen amounts), then one totals row per currency, TWD
// first. Combo 672 filters by order type from the kept answer without a new request; the
// export button writes the grid to a CSV file the user chooses.

#include <string>
#include <vector>

#include "NXProxy2/TSQuery.h"
#include "qo/report/StockQueryRules.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/ViewTitleReport.h"
#include "qoUI/QOIconButton.h"
#include "win/Controls.h"
#include "win/ToolTips.h"

// One row of the page: a booking (with the account's display text and the currency's name) or
// a currency's totals. Neither owns an order.
class CRuvoStockBookRec : public CStockTradeRec {
  DECLARE_DYNAMIC(CRuvoStockBookRec)

 public:
  static constexpr int kColumnCount = 20;
  CRuvoStockBookRec(const NXP_QUERYTRANS_RECORD& record, const std::string& strAccount,
                    const std::string& strCurrency, const std::string& strServiceId);
  CRuvoStockBookRec(const CStockTransTotals::CTotal& total, const std::string& strCurrency);
  bool IsTotals() const { return m_bTotals; }

 private:
  bool m_bTotals = false;
};

class CRuvoViewStockQueryTrans : public CViewTitleReport {
  DECLARE_DYNCREATE(CRuvoViewStockQueryTrans)

 public:
  static constexpr UINT kTemplate = 458;
  static constexpr UINT kTitle = 37318;
  static constexpr UINT kQueryId = 743;
  static constexpr UINT kPeriodCombo = 671;
  static constexpr UINT kOrderTypeCombo = 672;
  static constexpr UINT kSymbolEdit = 1121;
  static constexpr UINT kExportId = 745;

  CRuvoViewStockQueryTrans();
  ~CRuvoViewStockQueryTrans() override;

  void SetViewType(int nViewType) override;
  void OnInitialUpdate() override;
  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) override;
  void SetQueryUiState(BOOL bEnable) override;
  bool IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) override;
  // The page keeps the account it was left with: a service change does not bring back the last
  // account viewed elsewhere.
  BOOL CanRestoreViewAccount() override { return FALSE; }
  BOOL MakeRequest() override;
  BOOL OnRequestResult(ITSResult* pResult) override;
  // The answer kept in the page's one result cache entry of the class with the account and the
  // pickers' dates; FALSE without a page cache or a selected account.
  BOOL CacheResult(ITSResult* pResult) override;
  // The cached answer shown again, with its dates, when the page keeps exactly one for the class
  // and its account is still listed.
  BOOL RestoreCachedResult() override;
  BOOL AfterResult() override;

  // The rows from the kept answer by the selected account and order type; FALSE without one.
  BOOL FillTransRows();
  // The query button's step: the date range checked, the symbol text taken, the query started.
  BOOL RunUserQuery();
  // The typed text as one symbol (the symbol search with the text): its id becomes the symbol
  // filter and its display text goes back into the edit. FALSE when it names none.
  BOOL ResolveSymbolEdit(const std::string& text);
  const std::string& GetSymbolFilter() const { return m_strSymbolFilter; }
  // The CSV export of the grid (the account column only with two accounts or more).
  BOOL ExportRows();
  // The export button at the right end of the title row (hidden without room).
  void PlaceExportButton();

  int GetRowCount() const;
  int GetKeptCount() const { return static_cast<int>(m_answer.size()); }
  CComboBox* GetPeriodCombo() { return &m_comboPeriod; }
  CComboBox* GetOrderTypeCombo() { return &m_comboOrderType; }
  CEdit* GetSymbolEdit() { return &m_editSymbol; }
  CQOIconButton* GetExportButton() { return &m_btnExport; }
  const CStockTransTotals& GetTotals() const { return m_totals; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void ClearTrans();
  void FillCombos();
  void ApplyPeriod();
  void ApplyColumnVisibility();
  int SelectedOrderType() const;
  std::string SelectedAccountText() const;
  void Layout(int cx, int cy);

  std::vector<NXP_QUERYTRANS_RECORD> m_answer;  // the last answer's bookings, answer order
  std::string m_strKeptAccount;                 // the account the answer was asked for
  std::string m_strSymbolFilter;                // the symbol the last query asked for
  CStockTransTotals m_totals;
  CComboBox m_comboPeriod;
  CComboBox m_comboOrderType;
  CEdit m_editSymbol;
  CQOIconButton m_btnExport;
  CToolTipCtrl m_tooltip;
};
