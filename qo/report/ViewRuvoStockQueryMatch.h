#pragma once
// The edition's page of the day's stock matches (成交回報 of the stock group): for the chosen
// account, or for every account of the view with the empty first entry, it asks the broker for
// the matches of the trading date and lists them one row per match (detail mode) or one row per
// account, side, order type, trade kind and symbol with the summed quantity and amount and the
// average price (summary mode). Combo 671 filters by trade kind, combo 672 switches the mode;
// both re-derive the rows from the kept answer without a new request. No order actions.

#include <cstdint>
#include <cstring>
#include <string>
#include <vector>

#include "NXProxy2/TSQuery.h"
#include "qo/report/StockQueryRules.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/RuvoStockQueryOrderRules.h"
#include "qo/report/ViewQuery.h"
#include "toolkit/ReportRecordItem.h"

// One row of the match page: account, time, trade kind, caption, condition, symbol, quantity,
// price, amount and message, computed once from the row's order.
// A text cell that sorts by its own keys (a number or a text, then a second key) instead of by
// its text: quantities, prices and amounts by value, the trade caption by side and order type.
class CRuvoSortKeyItem : public CXTPReportRecordItemText {
  DECLARE_DYNAMIC(CRuvoSortKeyItem)

 public:
  CRuvoSortKeyItem(const std::string& strText, RuvoOrderSortKey primary,
                   RuvoOrderSortKey secondary = {});
  int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;

 private:
  RuvoOrderSortKey m_primary;
  RuvoOrderSortKey m_secondary;
};

class CRuvoStockQueryMatchRec : public CStockTradeRec {
  DECLARE_DYNAMIC(CRuvoStockQueryMatchRec)

 public:
  static constexpr int kColumnCount = 10;
  // The row owns the order.
  CRuvoStockQueryMatchRec(COrder* pOrder, bool bDetail);
};

class CViewRuvoStockQueryMatch : public CViewQuery {
  DECLARE_DYNCREATE(CViewRuvoStockQueryMatch)

 public:
  static constexpr UINT kTemplate = 878;
  static constexpr UINT kTitle = 37297;
  // Mode combo 672: item data 0 summary, 1 detail.
  static constexpr int kModeSummary = 0;
  static constexpr int kModeDetail = 1;

  CViewRuvoStockQueryMatch();
  ~CViewRuvoStockQueryMatch() override;

  void SetViewType(int nViewType) override;
  BOOL AllowNoAccount() override { return TRUE; }
  bool IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) override;
  BOOL QueryStock() override { return StartQuery(); }
  BOOL MakeRequest() override;
  BOOL OnRequestResult(ITSResult* pResult) override;
  void SetQueryUiState(BOOL bEnable) override;
  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) override;
  void OnInitialUpdate() override;
  int SetPriceColumns(int) override { return 1; }

  // The rows from the kept answer by the two combos; FALSE without an answer.
  BOOL FillMatchRows();
  // Column visibility and the price caption by the mode.
  void ApplyMatchColumns();
  bool IsDetailMode() const;
  int GetRowCount() const;
  int GetKeptCount() const { return static_cast<int>(m_answer.size()); }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  void ClearMatches();
  void FillTradeKindCombo();
  void FillModeCombo();
  int SelectedTradeKind() const;

  std::vector<NXP_QUERYMATCH_RECORD> m_answer;  // the last answer's matches, answer order
  CStockMatchSummary m_summary;
};

// Fills the trade-kind combo of a stock query page (the foreign entry only where the active
// service supports it) and selects the entry for the owning page's trade mode (bFill: after a
// fill, else after the mode changed).
void FillStockTradeKindCombo(CWnd* pView, CComboBox& combo);
void SelectStockTradeKindForMode(CWnd* pView, CComboBox& combo, bool bFill, int nRemembered);

// The requery rule of the stock query pages: a relayed broadcast (both parameters set) counts
// only for the view its page shows, from another window, for code 1, while the main frame shows
// page 4; a plain requery always counts.
bool AcceptsStockQueryRequery(bool bRelayed, bool bVisibleView, bool bFromSelf, LPARAM nCode,
                              int nActivePage);
// That rule over a view's own state (its page, its main frame).
bool AcceptsStockQueryRequery(CViewTitleBase* pView, WPARAM wParam, LPARAM lParam);

// The trading date (yyyymmdd) the login service keeps for the trade kind; today without one.
int32_t StockQueryTradeDate(const std::string& strServiceId, int nTradeKind);

// Sends the query the request function makes for every account the view asks for, to the
// active service; FALSE when nothing went. The account infos are wiped after the send.
using StockQueryRequestFn = int (*)(ITSObject*, ITSRequest**, const NXP_QUERY_INFO*);
BOOL SendStockAccountsQuery(CViewTitleBase* pView, StockQueryRequestFn fnRequest,
                            const NXP_QUERY_INFO& info);

// Copies an answer's records into the view's kept answer; an answer whose records are shorter
// than the record is not kept at all, with a log line under the view's name.
template <typename Record>
void KeepStockQueryAnswer(ITSResultRecords* pRecords, std::vector<Record>& answer,
                          const char* pszView, const char* pszShort);
void LogShortStockQueryAnswer(const char* pszView, const char* pszShort);

template <typename Record>
void KeepStockQueryAnswer(ITSResultRecords* pRecords, std::vector<Record>& answer,
                          const char* pszView, const char* pszShort) {
  if (static_cast<std::size_t>(pRecords->GetRecordSize()) < sizeof(Record)) {
    LogShortStockQueryAnswer(pszView, pszShort);
    return;
  }
  for (int i = 0; i < pRecords->GetCount(); ++i) {
    const void* data = pRecords->GetRecord(i);
    if (!data) continue;
    Record record;
    std::memcpy(&record, data, sizeof record);
    answer.push_back(record);
  }
}
