#pragma once
// The view side of the futures and options query pages (委託查詢, 成交回報 of the futures group):
// futures accounts only (types 0 and 2), the product-kind combo (671), the requery broadcast
// among the pages (code 2), the query of every chosen account, and a grid whose rows carry a
// leg (a spread shows two rows of one record) and sort by record. The pages give their rows,
// columns and notices.

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

#include "NXProxy2/TSQuery.h"
#include "qo/report/RuvoTFXQueryGrid.h"
#include "qo/report/ViewRuvoStockVirtualQuery.h"

struct TRADE_NOTIFY_RECORD;

class CViewRuvoTFXQueryGrid : public CViewRuvoStockVirtualQuery {
  DECLARE_DYNAMIC(CViewRuvoTFXQueryGrid)

 public:
  // The requery broadcast's code among the futures pages.
  static constexpr LPARAM kRequeryCode = 2;
  // The main frame's page that relays the broadcast.
  static constexpr int kRequeryPageId = 4;

  explicit CViewRuvoTFXQueryGrid(UINT nIDTemplate);
  ~CViewRuvoTFXQueryGrid() override;

  // The title is the page's own (the history page's differs).
  void SetViewType(int nViewType) override;
  virtual UINT GetTitleId() const;
  // Futures and options accounts: types 0 and 2.
  bool IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) override;
  BOOL AllowNoAccount() override { return TRUE; }
  BOOL QueryStock() override { return StartQuery(); }
  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) override;
  int SetPriceColumns(int) override { return 1; }

  // The kind of the selected product entry; -1 without a selection.
  int SelectedProductKind();
  // Refills combo 671 (the previous entry kept when it was above the first); with bNotify the
  // view is told of the selection as a user's change.
  void FillProductCombo(bool bNotify);
  // The page's rows.
  virtual const CRuvoTFXRowIndex& GetTFXRows() const = 0;
  int GetRowCount() override { return GetTFXRows().GetRowCount(); }
  // The leg (0, 1) and the sorted position of a grid row.
  int GetRowLeg(int nRow) const { return GetTFXRows().LegOfRow(nRow); }
  int GetSortedPosition(int nRow) const { return GetTFXRows().SortedPositionOfRow(nRow); }
  // The rows' alternating colours go by record: a spread's two rows share theirs.
  int GetTradeRecordRowIndex(CXTPReportRow* pRow, int nSource) override;
  // The text of a column of a row's order on the row's leg.
  virtual std::string GetTFXCellText(const COrder& order, int nColumn, int nRow, int nLeg,
                                     COLORREF* pTextColor) = 0;
  // Drops the rows (and what the page keeps with them); DropResult the kept answer too.
  virtual void DropRows() = 0;
  virtual void DropResult() = 0;

  // The requery rule: a relayed broadcast (both parameters set) counts only for the view its
  // page shows, from another window, for code 2, while the main frame shows page 4.
  static bool AcceptsRequery(bool bRelayed, bool bVisibleView, bool bFromSelf, LPARAM nCode,
                             int nActivePage);

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  std::string GetRowCellText(const COrder& order, int nRow, int nColumn,
                             COLORREF* pTextColor) override {
    return GetTFXCellText(order, nColumn, nRow, GetRowLeg(nRow), pTextColor);
  }
  std::string GetOrderCellText(const COrder& order, int nColumn, COLORREF* pTextColor) override {
    return GetTFXCellText(order, nColumn, -1, 0, pTextColor);
  }
  // A grid row is its own position (the rows already follow the sort); no column has a second
  // key.
  int GetRowPosition(int nRow) const override {
    return GetTFXRows().HasRecordOfRow(nRow) ? nRow : -1;
  }
  RuvoOrderSortKey GetSecondarySortKey(const COrder&, int) override { return {}; }
  int GetSecondaryKeyColumn() const override { return -2; }
  // The 672 combo's change; the product change refills when there is a selection.
  virtual void OnSecondComboChange() = 0;
  virtual BOOL RefillRows() = 0;
  // The match notice (one order, with its match) and the order notice (up to six listed
  // orders); the base's classification calls them.
  virtual BOOL OnMatchNotice(const TRADE_NOTIFY_RECORD& notice) = 0;
  virtual BOOL OnOrderNotice(const TRADE_NOTIFY_RECORD& notice) = 0;
  // A notice's order asked for at the broker (the query's first field nFirst): the answer, the
  // caller's to release; null when the service, the account or the query fails.
  ITSResultTFXQueryOrderMatch* QueryNoticeOrder(const TRADE_NOTIFY_RECORD& notice, int nFirst);
  // Each order an order-list notice names asked for, every answer handed to merge, the last
  // answer's time shown; FALSE when the service or the account fails.
  BOOL QueryNoticeOrderList(const TRADE_NOTIFY_RECORD& notice, int nFirst,
                            const std::function<void(ITSResultTFXQueryOrderMatch*)>& merge);
  BOOL PostRequeryForRecord(const TRADE_NOTIFY_RECORD* pRecord) override;
  BOOL PostRequeryIf(int nFlag) override;
  // Sends the query to the active service for every account the view asks for; FALSE when
  // nothing went.
  using TFXRequestFn = int (*)(ITSObject*, ITSRequest**, const NXP_TFX_QUERY_INFO*);
  BOOL SendAccountsQuery(TFXRequestFn fnRequest, const NXP_TFX_QUERY_INFO& info);
  int SelectedData(CComboBox& combo) const;
};

// The sort entries the base makes per grid row turned into entries per record (the first row of
// each), in record order, so that equal keys keep the records' order.
template <class Record>
std::vector<RuvoSortEntry> TFXRecordSortEntries(const CRuvoTFXRows<Record>& rows,
                                                std::vector<RuvoSortEntry> entries) {
  std::vector<RuvoSortEntry> out;
  std::vector<bool> seen(static_cast<std::size_t>(rows.GetRecordCount()), false);
  for (RuvoSortEntry& e : entries) {
    const TFXRowEntry* row = rows.RowAt(e.nPosition);
    if (!row || row->nRecord < 0 || row->nRecord >= rows.GetRecordCount()) continue;
    if (seen[static_cast<std::size_t>(row->nRecord)]) continue;
    seen[static_cast<std::size_t>(row->nRecord)] = true;
    e.nPosition = row->nRecord;
    out.push_back(std::move(e));
  }
  std::sort(out.begin(), out.end(),
            [](const RuvoSortEntry& a, const RuvoSortEntry& b) { return a.nPosition < b.nPosition; });
  return out;
}
