#pragma once
// The Hong Kong stock account's position adjustment page: the adjustments of the chosen stock or
// Hong Kong account's holdings between the two picker dates, asked of the broker's named page
// "eHKPositionAdjustment" (always for all markets). The market combo and the account combo
// filter the kept answer again without asking. Virtual grid over the view's rows with one
// record, a header click sorts through the view's index, the export button writes the rows to a
// CSV file, and the page keeps its last answer: the view made again shows it without asking,
// the market combo on all markets.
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
#include "qoTrade/TradeSetting.h"
#include "qoTrade/TradeViewParser.h"
#include "qoUI/QOIconButton.h"
#include "win/Controls.h"
#include "win/ToolTips.h"

// One adjustment of the answer.
struct HKPositionAdjustmentRow {
  int modifyDate = 0;  // yyyymmdd, 0 when absent
  std::string market;
  std::string stockId;
  std::string stockName;
  std::string tradeTypeName;
  float tradeQty = 0;  // the broker's quantity as single precision
  int actType = 0;     // 1 or 2; 0 for any other value
  std::string seq;
  std::string note;
};

const ViewFieldDef* GetHKPositionAdjustmentFieldTable();
// A parsed row as an adjustment; FALSE when a number field holds no number or the row is short.
BOOL ReadHKPositionAdjustmentRow(const CTradeViewRow& row, HKPositionAdjustmentRow* pOut);
// The program's symbol id and the name (the symbol table's, else the broker's) of a row.
void GetHKAdjustmentSymbol(const HKPositionAdjustmentRow& row, std::string* pId,
                           std::string* pName);
std::string GetHKPositionAdjustmentCellText(const HKPositionAdjustmentRow& row, int nColumn);
HKFundsSortKey GetHKPositionAdjustmentSortKey(const HKPositionAdjustmentRow& row, int nColumn);

// The grid's one record: nine cells (eight shown) whose texts come from the view, in black.
class CRuvoHKPositionAdjustmentRec : public CStockTradeRec {
  DECLARE_DYNAMIC(CRuvoHKPositionAdjustmentRec)

 public:
  static constexpr int kColumnCount = 8;
  CRuvoHKPositionAdjustmentRec();
  void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                      XTP_REPORTRECORDITEM_METRICS* pItemMetrics) override;
  void GetViewItemText(std::string& strText, CWnd* pView, CXTPReportRow* pRow,
                       int nItemIndex) override;
};

class CViewRuvoHKPositionAdjustment : public CViewRuvoHKRangePage {
  DECLARE_DYNCREATE(CViewRuvoHKPositionAdjustment)

 public:
  static constexpr UINT kTitle = 67650;

  CViewRuvoHKPositionAdjustment();
  ~CViewRuvoHKPositionAdjustment() override;

  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) override;
  std::string& GetVirtualCellText(std::string& strText, int nRow, int nColumn) override;
  BOOL IsTextColumn(int nColumn) override { return nColumn >= 0 && nColumn <= 7; }
  int GetRowCount() override { return static_cast<int>(m_shown.size()); }

  // The page's positional values: an empty text (every market), the from and to dates.
  std::vector<HKPageParam> MakePageParams() const override;
  BOOL ShowAnswer() override;
  BOOL ExportRows() override;
  const HKPositionAdjustmentRow* GetRowAt(int nRow) const;
  std::string GetCellText(int nRow, int nColumn) const;
  void OnSortColumn(int nColumn) override;
  void OnSortChanged() override;

  int GetSortColumn() const { return m_nSortColumn; }

 protected:
  const ReportColumnDef* GetPageColumns(int* pCount) const override;
  void ResetGrid() override;
  void ClearRows() override;

 private:
  std::vector<HKPositionAdjustmentRow> m_rows;          // the answer's rows, in its order
  std::vector<const HKPositionAdjustmentRow*> m_shown;  // those of the account and market
  std::vector<HKFundsSortEntry> m_sortIndex;
  int m_nSortColumn = 0;
  int m_nSecondaryColumn = 0;
};
