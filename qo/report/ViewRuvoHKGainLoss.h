#pragma once
// The Hong Kong stock account's realised gain and loss page (已實現損益 of the Hong Kong tabs):
// the settlements of the chosen stock or Hong Kong account (kinds 0 and 3) between the two
// picker dates, asked of the broker's named page "eHKGainLoss" for one market or all. The
// server computes every figure, once in the trade currency and once in the home currency, and
// sends its totals rows (settlement date 0) among the settlements; the page only formats,
// colours a gain by its sign and filters by account and market. The grid runs in virtual mode
// over the view's rows under a two-level header; no column sorts, so the rows keep the
// answer's order. The export button writes them to a CSV file; the page keeps its last answer,
// so the view made again shows it without asking.
//
// UI thread only. The view owns its rows, its markets and the answer text.

#include <string>
#include <vector>

#include "qo/report/RuvoHKRecordDlg.h"
#include "qo/report/SystemColorLabel.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/ViewRuvoHKRangePage.h"
#include "qo/report/ViewTitleReport.h"
#include "qoTrade/TradeSetting.h"
#include "qoTrade/TradeViewParser.h"
#include "qoUI/QOIconButton.h"
#include "win/Controls.h"
#include "win/ToolTips.h"

// One settlement of the answer, or a totals row (settleDate 0: its currency is the totals
// text and it names no symbol).
struct HKGainLossRow {
  int settleDate = 0;
  std::string market;
  int actType = 0;  // 1 cash, 2 margin; 0 for any other value
  std::string actTypeName;
  std::string stockId;
  std::string stockName;
  std::string settleType;
  std::string tradeType;
  double settleQty = 0;
  double cost = 0;
  double gain = 0;
  double gainRate = 0;
  std::string currency;
  double costNtd = 0;
  double gainNtd = 0;
  double gainRateNtd = 0;

  bool IsTotal() const { return settleDate == 0; }
};

// The answer's field table, in the order of the row's fields.
const ViewFieldDef* GetHKGainLossFieldTable();
// A parsed row as a settlement; FALSE when a number field holds no number (the row is left out).
BOOL ReadHKGainLossRow(const CTradeViewRow& row, HKGainLossRow* pOut);
// A cell's text: the date "yyyy/mm/dd", the market's name (from the markets given), the symbol,
// the account type's name, quantity with four and amounts with three decimals in the model's
// display form; a zero gain rate shows its own text. A totals row leaves date, market, account
// type and quantity empty.
std::string GetHKGainLossCellText(const HKGainLossRow& row, int nColumn,
                                  const std::vector<CMarketInfo>& markets);
// The text colour index of a gain column (9, 10, 12, 13): 25 for zero or more, 26 below zero;
// -1 for the other columns.
int GetHKGainLossColorIndex(const HKGainLossRow& row, int nColumn);

// The grid's template record: fourteen empty cells whose texts come from the view.
class CRuvoHKGainLossRec : public CStockTradeRec {
  DECLARE_DYNAMIC(CRuvoHKGainLossRec)

 public:
  static constexpr int kColumnCount = 14;
  CRuvoHKGainLossRec();
  void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                      XTP_REPORTRECORDITEM_METRICS* pItemMetrics) override;
  void GetViewItemText(std::string& strText, CWnd* pView, CXTPReportRow* pRow,
                       int nItemIndex) override;
};

class CViewRuvoHKGainLoss : public CViewRuvoHKRangePage {
  DECLARE_DYNCREATE(CViewRuvoHKGainLoss)

 public:
  static constexpr UINT kTitle = 67720;

  CViewRuvoHKGainLoss();
  ~CViewRuvoHKGainLoss() override;

  std::string& GetVirtualCellText(std::string& strText, int nRow, int nColumn) override;
  BOOL IsTextColumn(int nColumn) override {
    return nColumn >= 0 && nColumn < CRuvoHKGainLossRec::kColumnCount;
  }
  int GetRowCount() override { return static_cast<int>(m_shown.size()); }

  // The page's positional values: the market's code (empty for all), the from and to dates.
  std::vector<HKPageParam> MakePageParams() const override;
  BOOL ShowAnswer() override;
  BOOL ExportRows() override;
  const HKGainLossRow* GetRowAt(int nRow) const;
  std::string GetCellText(int nRow, int nColumn) const;

  int GetParsedCount() const { return static_cast<int>(m_rows.size()); }

 protected:
  const ReportColumnDef* GetPageColumns(int* pCount) const override;
  BOOL SetupPageHeader(const ReportColumnDef* pColumns, int nCount) override;
  void ResetGrid() override;
  void ClearRows() override;

 private:
  std::vector<HKGainLossRow> m_rows;          // the answer's rows, in its order
  std::vector<const HKGainLossRow*> m_shown;  // those of the request's account and the market
};
