#pragma once
// The Hong Kong currency detail dialog: how one order's amount settles per currency (account
// kind, amount and currency, whether it is divided, the rate, the settlement amount and
// currency), asked as the named page "eHKCurrencyDetail" with the order's date, market, stock
// code and its number (or its alternative number). The dialog keeps its own copy of the order.
// The cycle is CRuvoHKRecordDlgBase's.

#include <string>
#include <vector>

#include "qo/report/RuvoHKRecordDlg.h"
#include "qo/report/TradeRecord.h"
#include "qoTrade/Order.h"

// One currency line of the answer, in the field table's order.
struct HKCurrencyRow {
  std::string tDate;
  int actType = 2;  // 1 when the value is 1, else 2
  std::string orderNo;
  std::string settleCurrency;
  double settleAmt = 0;
  std::string currency;
  double amt = 0;
  double rate = 0;
  int divide = 0;
};

// FALSE when a number field holds no number.
BOOL MakeHKCurrencyRow(const CTradeViewRow& row, HKCurrencyRow* pRow);

// The page's five values for the order and its trade id.
std::vector<HKPageParam> MakeHKCurrencyParams(const COrder& order, const std::string& strTradeId);

// A grid row of the dialog: seven texts, no order.
class CRuvoHKMutilRecordRec : public CStockTradeRec {
  DECLARE_DYNCREATE(CRuvoHKMutilRecordRec)

 public:
  static constexpr int kCellCount = 7;
  CRuvoHKMutilRecordRec() = default;
  explicit CRuvoHKMutilRecordRec(const HKCurrencyRow& row);
};

class CRuvoHKCurrencyDetailDlg : public CRuvoHKRecordDlgBase {
  DECLARE_DYNAMIC(CRuvoHKCurrencyDetailDlg)

 public:
  static constexpr int kColumnCount = 7;
  CRuvoHKCurrencyDetailDlg(const COrder* pOrder, const std::string& strTradeId, CWnd* pParent);

  const std::vector<HKCurrencyRow>& GetRows() const { return m_rows; }

 protected:
  const char* GetPageName() const override { return "eHKCurrencyDetail"; }
  std::vector<HKPageParam> GetPageParams() const override;
  const ViewFieldDef* GetFieldTable() const override;
  const ReportColumnDef* GetColumnTable(int* pCount) const override;
  UINT GetTitleId() const override { return 61357; }
  BOOL ParseRow(const CTradeViewRow& row) override;
  void AddRecords() override;
  void ClearRows() override { m_rows.clear(); }

 private:
  COrder m_order;
  std::vector<HKCurrencyRow> m_rows;
};
