#pragma once
// The edition's stock business transactions page (即時應收付 of the stock group's 帳務 tabs):
// the selected stock account's transactions with their money (NXPRequest_TransMoney3), for
// every symbol or the one typed into the symbol box, valued live at the market's price: each
// row keeps the typed record it shows, and the symbol pool's quote notices refresh its current
// price, change and unrealised gain or loss in place. One total row per currency follows the
// transactions ("TWD" first, then the others by id), its unrealised sum following the quotes.
// The rows point into the kept list; an account change refills them without a new request.
//
// UI thread only. The view holds one reference to the kept list and the pool symbols of its
// rows until the next refill, a change of service or its end.

#include <map>
#include <set>
#include <string>

#include "NXProxy2/NXProxy2.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/ViewTitleReport.h"
#include "qoUI/QOIconButton.h"
#include "win/Controls.h"
#include "win/ToolTips.h"

// One row: a transaction (its record, not owned) or a currency's total (no record).
class CRuvoStockBusinessTran : public CStockTradeRec {
  DECLARE_DYNAMIC(CRuvoStockBusinessTran)

 public:
  static constexpr int kColumnCount = 22;
  static constexpr int kPriceItem = 19, kChangeItem = 20, kGainItem = 21;
  // A detail row of the service's transaction.
  CRuvoStockBusinessTran(const NXP_TRANSMONEY3_REC* pRecord, const std::string& strCurrencyId,
                         const std::string& strCurrencyName, const std::string& strServiceId);
  // A total row of the currency's summed record and unrealised sum.
  CRuvoStockBusinessTran(const NXP_TRANSMONEY3_REC& total, double dUnrealised,
                         const std::string& strCurrencyId, const std::string& strCurrencyName);

  const NXP_TRANSMONEY3_REC* GetRecord() const { return m_pRecord; }
  const std::string& GetCurrencyId() const { return m_strCurrencyId; }
  const std::string& GetCurrencyName() const { return m_strCurrencyName; }
  // The quote symbol of the row's stock ("2330.TW"); empty for a total row.
  const std::string& GetQuoteSymbol() const { return m_strQuoteSymbol; }

 private:
  const NXP_TRANSMONEY3_REC* m_pRecord = nullptr;
  std::string m_strCurrencyId;
  std::string m_strCurrencyName;
  std::string m_strQuoteSymbol;
};

class CRuvoViewStockBusinessTran : public CViewTitleReport {
  DECLARE_DYNCREATE(CRuvoViewStockBusinessTran)

 public:
  static constexpr UINT kTemplate = 875;
  static constexpr UINT kTitle = 61070;
  static constexpr UINT kQueryId = 743;
  static constexpr UINT kSymbolEdit = 1121;
  static constexpr UINT kExportId = 745;
  static constexpr int kFitColumn = 1;
  static constexpr int kFitMinWidth = 60;

  CRuvoViewStockBusinessTran();
  ~CRuvoViewStockBusinessTran() override;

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
  // The price, change and gain cells of the symbol's rows, then the totals' sums.
  BOOL UpdateSymbolQuote(const std::string& strSymbol, int nPriceColumn) override;

  // The rows of the kept list for the selected account; FALSE without a list.
  BOOL ShowResult();
  BOOL OnQuery();
  BOOL OnExport();
  int GetDetailCount() const { return m_nShown; }
  const std::string& GetSymbolFilter() const { return m_strSymbolFilter; }
  const std::set<std::string>& GetQuotedSymbols() const { return m_quoted; }
  CEdit* GetSymbolEdit() { return &m_editSymbol; }

  // ---- Valuation ----
  // Whether the transaction opens a position (a buy of order type 2, 4 or 6 or a sale of 0, 1,
  // 3 or 5 closes one).
  static bool IsOpenTransaction(const NXP_TRANSMONEY3_REC* pRecord);
  // The unrealised gain or loss of an opening transaction at the price, less its fee and tax;
  // 0 for any other.
  static double CalcUnrealisedGainLoss(const NXP_TRANSMONEY3_REC* pRecord, double dPrice);
  // The record's quantity and summed amounts added to a currency's total.
  static void AddToTotals(NXP_TRANSMONEY3_REC& total, const NXP_TRANSMONEY3_REC& record);
  // The currencies of the totals in the order of their rows: "TWD" first, then by id.
  static std::vector<std::string> TotalOrder(
      const std::map<std::string, NXP_TRANSMONEY3_REC>& totals);
  // The change cell of a signed change text: its value, caption and colour index (25 up, 26
  // down, 20 unchanged).
  struct ChangeCell {
    double value = 0;
    std::string caption;
    int colour = 20;
  };
  static ChangeCell MakeChangeCell(const std::string& change);

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void AddDetailRow(const NXP_TRANSMONEY3_REC* pRecord, const std::string& strCurrencyId,
                    const std::string& strCurrencyName, const std::string& strServiceId);
  void AddTotalRows();
  std::map<std::string, double> SumUnrealisedByCurrency() const;
  static double GetCurrencySum(const std::map<std::string, double>& sums, const std::string& id);
  void OnAccountChanged(WPARAM wParam, LPARAM lParam);
  void UpdateTotalRows();
  void ReleaseQuotes();
  void ReleaseList();
  BOOL IsRequestAccount(const NXP_ACCOUNT_RECORD* pAccount) const;
  void Layout(int cx, int cy);

  ITSResultTransMoney3* m_pList = nullptr;  // one reference
  std::string m_strRequestAccount;
  std::string m_strSymbolFilter;   // the broker's code the next request asks for
  std::set<std::string> m_quoted;  // pool symbols held for the rows
  std::map<std::string, NXP_TRANSMONEY3_REC> m_totals;
  std::map<std::string, std::string> m_currencyNames;
  int m_nShown = 0;
  CEdit m_editSymbol;
  CQOIconButton m_btnExport;
  CToolTipCtrl m_tooltip;
};
