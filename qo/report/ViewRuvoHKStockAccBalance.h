#pragma once
// The Hong Kong stock account's bank and stock balances per currency: the broker's named page
// "eHKBankBalance" for all currencies or the one of the currency combo (the codes of the view's
// setting text offered under the names of the service's market entries). The rows show in a
// virtual-mode grid of eleven columns only while the account and the currency they were asked for
// are selected; the trade-amount column only while a currency is chosen. A header click sorts
// through the view's index; the page keeps its last answer, so the view made again shows it
// without asking.
//
// UI thread only. The view owns its rows, the answer text and its market entries.

#include <string>
#include <vector>

#include "qo/report/HKVirtualRec.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/ViewRuvoHKFunds.h"
#include "qo/report/ViewRuvoHKStockAccBalanceRules.h"
#include "qo/report/ViewTitleReport.h"
#include "qoTrade/TradeSetting.h"
#include "win/Controls.h"

// The grid's template record: eleven empty cells whose texts come from the view.
class CRuvoHKStockAccBalanceRec : public CHKVirtualRec {
  DECLARE_DYNAMIC(CRuvoHKStockAccBalanceRec)

 public:
  CRuvoHKStockAccBalanceRec();
};

class CViewRuvoHKStockAccBalance : public CViewTitleReport {
  DECLARE_DYNCREATE(CViewRuvoHKStockAccBalance)

 public:
  static constexpr UINT kTemplate = 1062;
  static constexpr UINT kTitle = 67700;
  static constexpr UINT kQueryId = 743;
  static constexpr UINT kCurrencyCombo = 671;
  static constexpr UINT kAllCurrencies = 61344;
  static constexpr int kFitColumn = 0;
  static constexpr int kFitMinWidth = 60;

  CViewRuvoHKStockAccBalance();
  ~CViewRuvoHKStockAccBalance() override;

  void SetViewType(int nViewType) override;
  void OnInitialUpdate() override;
  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) override;
  void SetQueryUiState(BOOL bEnable) override;
  bool IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) override;
  BOOL CanRestoreViewAccount() override { return FALSE; }
  BOOL MakeRequest() override;
  BOOL OnRequestResult(ITSResult* pResult) override;
  BOOL AfterResult() override;
  BOOL CacheResult(ITSResult* pResult) override;
  BOOL RestoreCachedResult() override;
  void GetColumnSettings(std::vector<std::pair<int, BOOL>>& settings) override;
  std::string& GetVirtualCellText(std::string& strText, int nRow, int nColumn) override;
  BOOL IsTextColumn(int nColumn) override {
    return nColumn >= 0 && nColumn < kHKBalanceColumnCount;
  }
  int GetRowCount() override { return static_cast<int>(m_shown.size()); }

  BOOL OnQuery();
  // The kept answer's rows for the selected account and currency; FALSE when it does not parse.
  BOOL ShowAnswer();
  void OnCurrencyChanged();
  // The currency code of the selected entry; empty for the first entry (all currencies).
  std::string GetSelectedCurrency() const;
  BOOL IsRequestCurrency() const { return GetSelectedCurrency() == m_strRequestCurrency; }
  const CRuvoHKStockAccBalanceRow* GetRowAt(int nRow) const;
  std::string GetCellText(int nRow, int nColumn) const;
  void OnSortColumn(int nColumn);
  void OnSortChanged();

  int GetParsedCount() const { return static_cast<int>(m_rows.size()); }
  const std::string& GetRequestCurrency() const { return m_strRequestCurrency; }
  const std::string& GetRequestAccount() const { return m_strRequestAccount; }
  CComboBox* GetCurrencyCombo() { return &m_comboCurrency; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void InitCurrencyCombo();
  void LoadCurrencyEntries();
  void FreeCurrencyEntries();
  void ClearRows();
  void ResetGrid();
  void FitGrid();

  CComboBox m_comboCurrency;
  std::vector<CMarketInfo> m_offered;  // the combo's entries after the first, in its order
  std::vector<std::string> m_codes;    // the setting's currency codes
  std::string m_strAnswer;
  std::vector<CRuvoHKStockAccBalanceRow> m_rows;
  std::vector<const CRuvoHKStockAccBalanceRow*> m_shown;
  std::vector<HKFundsSortEntry> m_sortIndex;
  int m_nSortColumn = -1;
  std::string m_strRequestAccount;
  std::string m_strRequestCurrency;
};
