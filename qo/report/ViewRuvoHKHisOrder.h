#pragma once
// The Hong Kong stock account's history order page: the past orders of the chosen stock or Hong
// Kong account between the two picker dates, asked of the broker's named page
// "eHKQueryHisOrder" once per query. The market combo (all markets, then the markets the
// service's settings name for the view) and the account combo filter the kept answer again
// without asking. The grid runs in virtual mode over the view's rows, one record whose cells ask
// the view; each cell is worked out from a scratch order filled from its row. A header click
// sorts through the view's index (stable); the export button writes the rows to a CSV file; the
// page keeps its last answer, so the view made again shows it without asking. The state message
// is a link to the order's steps (the record dialog of the order's detail).
//
// UI thread only. The view owns its rows and the answer text.

#include <string>
#include <vector>

#include "qo/report/RuvoHKRecordDlg.h"
#include "qo/report/SystemColorLabel.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/ViewRuvoHKFunds.h"
#include "qo/report/ViewRuvoHKRangePage.h"
#include "qo/report/ViewTitleReport.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeViewParser.h"
#include "qoUI/QOIconButton.h"
#include "win/Controls.h"
#include "win/ToolTips.h"

// One past order of the answer.
struct HKHisOrderRow {
  std::string orderId;
  std::string accountId;
  std::string customerId;
  int createTime = 0;  // hhmmss of "CreateTime"; 0 when it holds none
  int createDate = 0;  // yyyymmdd of "CreateTime"; 0 when it holds none
  int tradeType = 0;
  int orderType = 0;
  int side = 'N';
  std::string stockId;
  std::string stockName;
  int orderQty = 0;
  double price = 0;
  int priceType = 0;
  std::string orderNo;
  int currentQty = 0;
  int nextQty = 0;
  int matchedQty = 0;
  std::string code;
  std::string codeMsg;
  std::string state;
  std::string stateMsg;
  int canCancel = 0;
  int canModify = 0;
  std::string source;
  std::string currency;
  std::string isPreOrder;
  std::string mark;
  std::string cancelConfirmTime;
  int actType = 0;
  int multiCurrency = 0;
  std::string market;
};

// The answer's field table (30 fields), in the order of the row's fields.
const ViewFieldDef* GetHKHisOrderFieldTable();
// The history pages' parameters: an empty text, the from and to dates, 1, an empty text.
std::vector<HKPageParam> MakeHKHistoryPageParams(int nFromDate, int nToDate);
// Asks the active trading service for a history page for the view's selected account; the
// account text goes to pAccount only when the request went out.
BOOL SendHKHistoryPageQuery(CViewTitleBase& view, const char* szPage,
                            const std::vector<HKPageParam>& params, std::string* pAccount);
// A parsed row as a past order; FALSE when a number field holds no number or the row is short
// (the row is left out).
BOOL ReadHKHisOrderRow(const CTradeViewRow& row, HKHisOrderRow* pOut);
// The initial order: the later date first; on one date by the stock code after its last full
// stop (the whole code without one), then the later time first.
bool CompareHisOrderRows(const HKHisOrderRow& a, const HKHisOrderRow& b);
// The order a row's cells are worked out from (deal type 4; the market's name from markets).
void FillOrderFromRow(const HKHisOrderRow& row, const std::vector<CMarketInfo>& markets,
                      COrder* pOrder);
// A cell's text from the row's order (columns 0 to 11); the account kind from the row.
std::string GetHKHisOrderCellText(const HKHisOrderRow& row, const COrder& order, int nColumn);
// A cell's text colour: the side's colour in column 4, red for state 96 in column 10, else black.
COLORREF GetHKHisOrderCellColor(const HKHisOrderRow& row, int nColumn);
HKFundsSortKey GetHKHisOrderSortKey(const HKHisOrderRow& row, const COrder& order, int nColumn);
// As SortHKFundsEntries, but rows of equal keys keep their order.
void SortHKHisOrderEntries(std::vector<HKFundsSortEntry>& entries, int nDirection);

// The market combo of the Hong Kong date-range pages: "all markets" (item data 0), then each
// code of strCodes (comma-separated) that names one of the active service's markets (extra ones
// first, then the supported ones), its name shown; the first entry selected.
void FillHKMarketCombo(CComboBox& combo, const std::string& strCodes,
                       std::vector<CMarketInfo>& markets, std::vector<std::string>& codes);
// The code of the selected market; empty for all markets.
std::string HKSelectedMarket(const CComboBox& combo, const std::vector<std::string>& codes);

// The grid's one record: twelve cells whose texts and colours come from the view.
class CRuvoHKHisOrderRec : public CStockTradeRec {
  DECLARE_DYNAMIC(CRuvoHKHisOrderRec)

 public:
  static constexpr int kColumnCount = 12;
  static constexpr int kStateColumn = 10;
  explicit CRuvoHKHisOrderRec(HWND hView);
  void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                      XTP_REPORTRECORDITEM_METRICS* pItemMetrics) override;
  void GetViewItemText(std::string& strText, CWnd* pView, CXTPReportRow* pRow,
                       int nItemIndex) override;
};

class CViewRuvoHKHisOrder : public CViewRuvoHKRangePage {
  DECLARE_DYNCREATE(CViewRuvoHKHisOrder)

 public:
  static constexpr UINT kTemplate = 891;
  static constexpr UINT kTitle = 67640;
  static constexpr int kFitColumn = 3;

  CViewRuvoHKHisOrder();
  ~CViewRuvoHKHisOrder() override;

  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) override;
  BOOL MakeRequest() override;
  std::string& GetVirtualCellText(std::string& strText, int nRow, int nColumn) override;
  BOOL IsTextColumn(int nColumn) override { return nColumn >= 0 && nColumn <= 10; }
  // The state message of a row with an order number is the link to the order's steps.
  BOOL IsLinkCell(int nColumn, int nRow) override;
  int GetRowCount() override { return static_cast<int>(m_shown.size()); }

  // The page's positional values: an empty text, the from and to dates, 1, an empty text.
  std::vector<HKPageParam> MakePageParams() const override;
  // The kept answer's rows for the selected account and market; FALSE when it does not parse.
  BOOL ShowAnswer() override;
  // The shown row of a grid row (through the sort index); null outside.
  const HKHisOrderRow* GetRowAt(int nRow) const;
  // The row's filled order into pOrder; FALSE without a row.
  BOOL GetOrderOfRow(int nRow, COrder* pOrder);
  // " " without a row; "--" or empty quantities (columns 5, 6, 8) as "0".
  std::string GetCellText(int nRow, int nColumn);
  // The text colour of a cell: side colours in column 4, red for state 96 in column 10.
  COLORREF GetCellColor(int nRow, int nColumn);
  void OnSortColumn(int nColumn) override;
  void OnSortChanged() override;
  BOOL ExportRows() override;
  // The state link of a row: the order's steps in their record dialog.
  void OpenOrderSteps(int nRow);

  int GetSortColumn() const { return m_nSortColumn; }
  int GetParsedCount() const { return static_cast<int>(m_rows.size()); }

 protected:
  const ReportColumnDef* GetPageColumns(int* pCount) const override;
  void ResetGrid() override;
  void ClearRows() override;
  void OnDestroy() override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  std::vector<HKHisOrderRow> m_rows;          // the answer's rows, in the initial order
  std::vector<const HKHisOrderRow*> m_shown;  // those of the request's account and market
  std::vector<HKFundsSortEntry> m_sortIndex;
  int m_nSortColumn = 0;
  int m_nSecondaryColumn = 0;
};
