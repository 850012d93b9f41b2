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
#include "qo/report/ViewRuvoHKAccountPage.h"
#include "qo/report/ViewRuvoHKFunds.h"
#include "qo/report/ViewRuvoHKStockAccBalanceRules.h"
#include "qoTrade/TradeSetting.h"
#include "win/Controls.h"

// The grid's template record: eleven empty cells whose texts come from the view.
class CRuvoHKStockAccBalanceRec : public CHKVirtualRec {
  DECLARE_DYNAMIC(CRuvoHKStockAccBalanceRec)

 public:
  CRuvoHKStockAccBalanceRec();
};

class CViewRuvoHKStockAccBalance : public CViewRuvoHKAccountPage {
  DECLARE_DYNCREATE(CViewRuvoHKStockAccBalance)

 public:
  static constexpr UINT kTemplate = 1062;
  static constexpr UINT kTitle = 67700;
  static constexpr UINT kCurrencyCombo = 671;
  static constexpr UINT kAllCurrencies = 61344;
  static constexpr int kFitColumn = 0;

  CViewRuvoHKStockAccBalance();
  ~CViewRuvoHKStockAccBalance() override;

  void OnInitialUpdate() override;
  void GetColumnSettings(std::vector<std::pair<int, BOOL>>& settings) override;
  std::string& GetVirtualCellText(std::string& strText, int nRow, int nColumn) override;
  BOOL IsTextColumn(int nColumn) override {
    return nColumn >= 0 && nColumn < kHKBalanceColumnCount;
  }
  int GetRowCount() override { return static_cast<int>(m_shown.size()); }

  // The page's one value: the currency asked for, empty for all.
  std::vector<HKPageParam> MakePageParams() const override;
  BOOL OnQuery() override;
  // The kept answer's rows for the selected account and currency; FALSE when it does not parse.
  BOOL ShowAnswer() override;
  void OnCurrencyChanged();
  // The currency code of the selected entry; empty for the first entry (all currencies).
  std::string GetSelectedCurrency() const;
  BOOL IsRequestCurrency() const { return GetSelectedCurrency() == m_strRequestCurrency; }
  const CRuvoHKStockAccBalanceRow* GetRowAt(int nRow) const;
  std::string GetCellText(int nRow, int nColumn) const;
  void OnSortColumn(int nColumn) override;
  void OnSortChanged() override;

  int GetParsedCount() const { return static_cast<int>(m_rows.size()); }
  const std::string& GetRequestCurrency() const { return m_strRequestCurrency; }
  CComboBox* GetCurrencyCombo() { return &m_comboPage; }

 protected:
  const ReportColumnDef* GetPageColumns(int* pCount) const override;
  // A change of the currency or the account: the trade-amount column and the kept answer again.
  void OnPageComboChanged() override { OnCurrencyChanged(); }
  void OnAccountChanged() override { OnCurrencyChanged(); }
  // The currency is not kept: the replayed rows show under all currencies.
  void OnRestoreEntry(const CResultCache& entry) override { m_strRequestCurrency.clear(); }
  void ResetGrid() override;
  void ClearRows() override;
  void OnDestroy() override;

 private:
  void InitCurrencyCombo();
  void FreeCurrencyEntries();

  std::vector<CMarketInfo> m_markets;  // the service's extra, then supported markets
  std::vector<CMarketInfo> m_offered;  // the combo's entries after the first, in its order
  std::vector<CRuvoHKStockAccBalanceRow> m_rows;
  std::vector<const CRuvoHKStockAccBalanceRow*> m_shown;
  std::vector<HKFundsSortEntry> m_sortIndex;
  int m_nSortColumn = -1;
  std::string m_strRequestCurrency;
};
