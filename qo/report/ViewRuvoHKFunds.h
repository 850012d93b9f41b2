#pragma once
// The Hong Kong stock account's money movements page (款項進出 of the Hong Kong group's account
// tab): the cash in and out of the chosen account between the two picker dates, asked of the
// broker's named page "eHKCashInOut" once per query, by trade date or by action date (the kind
// combo; a change asks again). The grid runs in virtual mode over the view's own rows, one
// template record whose cells ask the view for their texts; a header click sorts through the
// view's index, a new answer shows in answer order. The export button writes the rows to a CSV
// file; the page keeps its last answer, so the view made again shows it without asking. Rows
// show only while the account they were asked for is selected.
//
// UI thread only. The view owns its rows and the answer text.

#include <string>
#include <variant>
#include <vector>

#include "qo/report/HKVirtualRec.h"
#include "qo/report/RuvoHKRecordDlg.h"
#include "qo/report/TradeRecord.h"
#include "qo/report/ViewRuvoHKRangePage.h"
#include "qoTrade/TradeViewParser.h"
#include "win/Controls.h"

// One money movement of the answer.
struct CRuvoHKFundsRow {
  int nActKind = 0;  // 1 in, 2 out; 0 for any other kind
  int nTradeDate = 0;
  int nActDate = 0;  // yyyymmdd, 0 when absent
  std::string strMark;
  std::string strType;
  std::string strCurrency;
  double dAmount = 0;
  std::string strCurrency2;
  double dAmount2 = 0;
  double dRate = 0;
  std::string strNote;
};

// The answer's field table, in the order of the row's fields.
const ViewFieldDef* GetHKFundsFieldTable();
// A parsed row as a movement; FALSE when its kind or a date holds no number (the row is left
// out). An amount or rate that holds no number reads 0.
BOOL ReadHKFundsRow(const CTradeViewRow& row, CRuvoHKFundsRow* pOut);
// A cell's text: the kind's name, dates as "yyyy/mm/dd" (empty for 0), numbers with four
// decimals in the model's display form.
std::string GetHKFundsCellText(const CRuvoHKFundsRow& row, int nColumn);

// A sort key (`HKFundsSortKey`): kinds and dates whole numbers, then texts and numbers.
HKFundsSortKey GetHKFundsSortKey(const CRuvoHKFundsRow& row, int nColumn);

// The grid's template record: eleven empty cells whose texts come from the view.
class CRuvoHKFundsRec : public CHKVirtualRec {
  DECLARE_DYNAMIC(CRuvoHKFundsRec)

 public:
  static constexpr int kColumnCount = 11;
  CRuvoHKFundsRec();
};

class CViewRuvoHKFunds : public CViewRuvoHKRangePage {
  DECLARE_DYNCREATE(CViewRuvoHKFunds)

 public:
  static constexpr UINT kTitle = 67520;
  // The base's combo holds the kinds here.
  static constexpr UINT kKindCombo = kMarketCombo;
  static constexpr int kFitColumn = 1;

  CViewRuvoHKFunds();
  ~CViewRuvoHKFunds() override;

  std::string& GetVirtualCellText(std::string& strText, int nRow, int nColumn) override;
  BOOL IsTextColumn(int nColumn) override { return nColumn >= 0 && nColumn < 11; }
  int GetRowCount() override { return static_cast<int>(m_shown.size()); }

  // The page's positional values: the kind, the from and to dates, an empty text.
  std::vector<HKPageParam> MakePageParams() const override;
  // The kept answer's rows for the selected account; FALSE when the answer does not parse.
  BOOL ShowAnswer() override;
  // The displayed row of a grid row (through the sort index); null outside.
  const CRuvoHKFundsRow* GetRowAt(int nRow) const;
  std::string GetCellText(int nRow, int nColumn) const;
  void OnSortColumn(int nColumn) override;
  void OnSortChanged() override;
  BOOL ExportRows() override;

  int GetSortColumn() const { return m_nSortColumn; }
  int GetParsedCount() const { return static_cast<int>(m_rows.size()); }
  CComboBox* GetKindCombo() { return &m_comboPage; }

 protected:
  const ReportColumnDef* GetPageColumns(int* pCount) const override;
  // The kinds: by trade date (0) or by action date (1); a change asks again.
  void FillPageCombo() override;
  void OnPageComboChanged() override { OnQuery(); }
  // The kind the answer was asked with, so that the combo tells what the rows are.
  int GetCacheChoice() const override;
  void OnRestoreEntry(const CResultCache& entry) override;
  void ResetGrid() override;
  void ClearRows() override;

 private:
  int SelectedKind() const;

  std::vector<CRuvoHKFundsRow> m_rows;          // the answer's rows, in its order
  std::vector<const CRuvoHKFundsRow*> m_shown;  // those of the request's account
  std::vector<HKFundsSortEntry> m_sortIndex;
  int m_nSortColumn = -1;
  int m_nSecondaryColumn = -1;
};
