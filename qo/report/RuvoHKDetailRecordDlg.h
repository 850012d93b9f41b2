#pragma once
// The Hong Kong order detail dialog: the steps one order went through at the broker (placing,
// changes, cancellation), asked as the named page "eHKQueryDetail" with the order number; one
// grid row per step, in the answer's order. The cycle is CRuvoHKRecordDlgBase's.

#include <string>
#include <vector>

#include "qo/report/RuvoHKRecordDlg.h"
#include "qo/report/TradeRecord.h"

// One step of the answer.
struct HKDetailRow {
  std::string strOrderNo;
  int nSide = 'N';
  std::string strType;  // 1 and 2 become their texts; any other value stays
  double dPrice = 0;
  int nQtyOriginal = 0;
  std::string strCreateTime;
  std::string strMark;  // the text of the mark code
  double dStopPrice = 0;
  std::string strValidType;
  std::string strErrorMsg;
  std::string strSymbol;  // the opener's order's
  int nPriceDecimals = -1;
};

// The row of a parsed answer row (values in the order of the dialog's field table) for the
// order's symbol and price decimals; FALSE when a number field holds no number.
BOOL MakeHKDetailRow(const CTradeViewRow& row, const std::string& strSymbol, int nPriceDecimals,
                     HKDetailRow* pRow);

// A grid row of the dialog: eleven cells, no order.
class CRuvoHKDetailRecordRec : public CStockTradeRec {
  DECLARE_DYNCREATE(CRuvoHKDetailRecordRec)

 public:
  static constexpr int kCellCount = 11;
  CRuvoHKDetailRecordRec() = default;
  explicit CRuvoHKDetailRecordRec(const HKDetailRow& row);
};

class CRuvoHKDetailRecordDlg : public CRuvoHKRecordDlgBase {
  DECLARE_DYNAMIC(CRuvoHKDetailRecordDlg)

 public:
  static constexpr int kColumnCount = 11;
  CRuvoHKDetailRecordDlg(const COrder* pOrder, const std::string& strTradeId, CWnd* pParent);

  const std::vector<HKDetailRow>& GetRows() const { return m_rows; }

 protected:
  const char* GetPageName() const override { return "eHKQueryDetail"; }
  std::vector<HKPageParam> GetPageParams() const override;
  const ViewFieldDef* GetFieldTable() const override;
  const ReportColumnDef* GetColumnTable(int* pCount) const override;
  UINT GetTitleId() const override { return 61356; }
  BOOL ParseRow(const CTradeViewRow& row) override;
  void AddRecords() override;
  void ClearRows() override { m_rows.clear(); }
  // A click on a column header of the grid fits the columns again.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  std::vector<HKDetailRow> m_rows;
};
