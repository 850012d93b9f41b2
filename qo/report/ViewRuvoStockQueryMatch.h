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
#include <utility>
#include <vector>

#include "NXProxy2/TSQuery.h"
#include "qo/report/RuvoStockQueryOrderRules.h"
#include "qo/report/StockQueryRules.h"
#include "qo/report/ViewRuvoStockVirtualQuery.h"

// The page's one row record in virtual mode: 10 empty cells whose texts come from the view's row
// as the grid draws them; an empty order of its own.
class CRuvoStockQueryMatchRec : public CRuvoVirtualQueryRec {
  DECLARE_DYNAMIC(CRuvoStockQueryMatchRec)

 public:
  static constexpr int kColumnCount = RUVO_MATCH_COLUMNS;
  CRuvoStockQueryMatchRec();
};

class CViewRuvoStockQueryMatch : public CViewRuvoStockVirtualQuery {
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
  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) override;
  void OnInitialUpdate() override;
  int SetPriceColumns(int) override { return 1; }

  // The rows from the kept answer by the two combos; FALSE without an answer.
  BOOL FillMatchRows();
  // Column visibility and the price caption by the mode.
  void ApplyMatchColumns();
  bool IsDetailMode() const;
  int GetRowCount() override { return m_rows.GetRowCount(); }
  int GetKeptCount() const { return m_rows.GetKeptCount(); }
  const CRuvoStockMatchRows& GetRows() const { return m_rows; }
  // The base's row colours (the active service's mode).
  void GetRowMetrics(CRuvoVirtualQueryRec* pRecord, XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                     XTP_REPORTRECORDITEM_METRICS* pItemMetrics, const COrder* pOrder) override;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

  // ---- The virtual rows ----
  int GetRowPosition(int nRow) const override { return m_rows.PositionAt(nRow); }
  bool ImportRowAt(int nPosition, COrder& order) const override;
  void SetRowSortIndex(std::vector<RuvoSortEntry> entries, int nDirection) override {
    m_rows.SetSortIndex(std::move(entries), nDirection);
  }
  CRuvoVirtualQueryRec* MakeTemplateRecord() override { return new CRuvoStockQueryMatchRec; }
  std::string GetOrderCellText(const COrder& order, int nColumn, COLORREF* pTextColor) override {
    return GetRuvoMatchCellText(order, nColumn, IsDetailMode(), pTextColor);
  }
  RuvoOrderSortKey GetSortKey(const COrder& order, int nColumn) override {
    return BuildMatchSortKey(order, nColumn);
  }
  RuvoOrderSortKey GetSecondarySortKey(const COrder& order, int nColumn) override {
    return BuildMatchSecondarySortKey(order, nColumn);
  }
  int GetSortColumnCount() const override { return RUVO_MATCH_COLUMNS; }
  int GetSecondaryKeyColumn() const override { return RUVO_MATCH_COL_CAPTION; }
  int GetFitColumn() const override { return RUVO_MATCH_COL_ACCOUNT; }
  void ApplyColumnVisibility() override { ApplyMatchColumns(); }

 private:
  // Forgets the answer and the rows; the grid emptied.
  void ClearMatches();
  void FillTradeKindCombo();
  void FillModeCombo();
  int SelectedTradeKind() const;

  CRuvoStockMatchRows m_rows;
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
