#pragma once
// The Hong Kong holding detail dialog: the records behind one holding (account type, date,
// sequence, trade type, quantities, prices, cost, value and gain rate in the trading and the
// settlement currency), asked as the named page "eHKPositionDetail" with the holding's account
// type, market, stock code and broker code. The cycle is CRuvoHKRecordDlgBase's, except that a
// request that cannot be made, a failed answer and an answer without rows close the dialog, and
// a completion without a result only turns the query button on again.

#include <string>
#include <vector>

#include "qo/report/RuvoHKRecordDlg.h"
#include "qo/report/TradeRecord.h"

struct NXP_HK_HOLDING;

// One record of the answer.
struct HKHoldingDetailRow {
  int accountType = 2;
  int date = 0;  // yyyymmdd
  std::string tradeType;
  std::string seq;
  double closePrice = 0;
  int tradeQty = 0;
  int savedQty = 0;
  double matchPrice = 0;
  std::string currency;
  double cost = 0;
  double value = 0;
  double gainRate = 0;
  std::string settleCurrency;
  double costSettle = 0;
  double valueSettle = 0;
  double gainRateSettle = 0;
  double rateTrade = 0;
  double rate = 0;
};

// The row of a parsed answer row (values in the order of the dialog's field table); FALSE when
// a number field holds no number.
BOOL MakeHKHoldingDetailRow(const CTradeViewRow& row, HKHoldingDetailRow* pRow);

// A grid row of the dialog: seventeen cells, no order.
class CRuvoHKHoldingDetailRecordRec : public CStockTradeRec {
  DECLARE_DYNAMIC(CRuvoHKHoldingDetailRecordRec)

 public:
  static constexpr int kCellCount = 17;
  explicit CRuvoHKHoldingDetailRecordRec(const HKHoldingDetailRow& row);
};

class CViewRuvoHKHoldingDetailDlg : public CRuvoHKRecordDlgBase {
  DECLARE_DYNAMIC(CViewRuvoHKHoldingDetailDlg)

 public:
  static constexpr UINT kTemplateId = 904;
  static constexpr int kColumnCount = 17;
  // No rows in the answer.
  static constexpr UINT kNoRowsText = 35087;

  CViewRuvoHKHoldingDetailDlg(const COrder* pOrder, const NXP_HK_HOLDING* pHolding,
                              const std::string& strTradeId, CWnd* pParent);

  const std::vector<HKHoldingDetailRow>& GetRows() const { return m_rows; }

 protected:
  const char* GetPageName() const override { return "eHKPositionDetail"; }
  std::vector<HKPageParam> GetPageParams() const override;
  const ViewFieldDef* GetFieldTable() const override;
  const ReportColumnDef* GetColumnTable(int* pCount) const override;
  UINT GetTitleId() const override { return 0; }
  BOOL ParseRow(const CTradeViewRow& row) override;
  void AddRecords() override;
  void ClearRows() override { m_rows.clear(); }
  void OnRequestNotMade() override;
  BOOL OnNoResult() override;
  void OnErrorShown() override;
  void OnRowsShown(BOOL bParsed) override;
  void OnDestroy() override;
  // Sorting the grid fits the columns again.
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;

 private:
  const NXP_HK_HOLDING* m_pHolding;  // the opener's, kept for the opener
  std::vector<HKHoldingDetailRow> m_rows;
};
