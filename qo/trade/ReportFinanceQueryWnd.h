#pragma once
// CReportFinanceQueryWnd: the hosted window of the financing view: the customer's margin-purchase
// and short-sale positions with their maintenance ratios ("F023" summed, or "F024" by opening
// trade for sales-menu kind 0), the account's credit totals ("F031", "F040") and the day's
// matches.

#include "qo/trade/ReportFinanceStoreWnd.h"

class CReportFinanceQueryWnd : public CAccountQueryWnd {
 public:
  static constexpr UINT kGridId = 9705;
  static constexpr int kCreditTextColor = 150;

  CReportFinanceQueryWnd();

 protected:
  std::vector<std::string> GetPageRecordKinds(int nSalesMenuKind) const override;
  ReportLayoutPtr MakePageLayout(int nSalesMenuKind) override;
  bool ReadRecordBlock(const std::string& kind, IKELTDFBlock* pBlock) override;
  void CleanAnswerRecords() override;
  void CleanReloadRecords() override;
  int GetCreditTextColor() const override { return kCreditTextColor; }
};
