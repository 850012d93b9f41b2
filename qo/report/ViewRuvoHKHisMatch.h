#pragma once
// The Hong Kong stock account's past matches page (歷史成交回報 of the Hong Kong group's match
// tab): the matches of the chosen account between the two picker dates, asked of the broker's
// named page "eHKHisMatch" once per query, with their fees, net amounts in the settlement
// currency and pay dates; the market combo filters the kept answer. The grid runs in virtual
// mode over the view's rows with one template record and one scratch order; a header click sorts
// through the view's index. The export button writes the rows to a CSV file; the page keeps its
// last answer, so the view made again shows it without asking. Rows show only while the account
// they were asked for is selected.
//
// UI thread only. The view owns its rows, the answer text and the scratch order.

#include <string>
#include <vector>

#include "qo/report/RuvoHKHisMatchRules.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/ViewRuvoHKRangePage.h"
#include "qoTrade/Order.h"

// The grid's template record: sixteen empty cells whose texts come from the view; the side cell
// of a buy or a sell in its side's colour.
class CRuvoHKHisMatchRec : public CStockTradeRec {
  DECLARE_DYNAMIC(CRuvoHKHisMatchRec)

 public:
  CRuvoHKHisMatchRec();
  void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                      XTP_REPORTRECORDITEM_METRICS* pItemMetrics) override;
  void GetViewItemText(std::string& strText, CWnd* pView, CXTPReportRow* pRow,
                       int nItemIndex) override;
};

class CViewRuvoHKHisMatch : public CViewRuvoHKRangePage {
  DECLARE_DYNCREATE(CViewRuvoHKHisMatch)

 public:
  static constexpr UINT kTemplate = 892;
  static constexpr UINT kTitle = 67633;
  static constexpr int kFitColumn = 3;

  CViewRuvoHKHisMatch();
  ~CViewRuvoHKHisMatch() override;

  BOOL MakeRequest() override;
  std::string& GetVirtualCellText(std::string& strText, int nRow, int nColumn) override;
  // Every column but the mark's is a text in the export.
  BOOL IsTextColumn(int nColumn) override {
    return nColumn >= 0 && nColumn < RUVO_HKHISMATCH_COLUMNS && nColumn != RUVO_HKHISMATCH_COL_MARK;
  }
  int GetRowCount() override { return static_cast<int>(m_shown.size()); }

  // The page's positional values: an empty text, the from and to dates, 1, an empty text.
  std::vector<HKPageParam> MakePageParams() const override;
  // The kept answer's rows for the selected account and market; FALSE when it does not parse.
  BOOL ShowAnswer() override;
  // The shown row of a grid row (through the sort index); null outside.
  const HKHisMatchRow* GetRowAt(int nRow) const;
  // The row's order (the scratch order filled); null outside the rows.
  const COrder* GetOrderOfRow(int nRow);
  std::string GetCellText(int nRow, int nColumn);
  void OnSortColumn(int nColumn) override;
  void OnSortChanged() override;
  BOOL ExportRows() override;

  int GetSortColumn() const { return m_nSortColumn; }
  int GetParsedCount() const { return static_cast<int>(m_rows.size()); }
  const HKSideTexts& GetSideTexts() const { return m_sideTexts; }

 protected:
  const ReportColumnDef* GetPageColumns(int* pCount) const override;
  void OnPageInit() override;
  void ResetGrid() override;
  void ClearRows() override;

 private:
  std::vector<HKHisMatchRow> m_rows;          // the answer's rows, in their initial order
  std::vector<const HKHisMatchRow*> m_shown;  // those of the request's account and market
  std::vector<HKHisMatchSortEntry> m_sortIndex;
  int m_nSortColumn = -1;
  int m_nSecondaryColumn = -1;
  HKSideTexts m_sideTexts;
  bool m_bSideTextsLoaded = false;
  COrder m_scratch;
};
