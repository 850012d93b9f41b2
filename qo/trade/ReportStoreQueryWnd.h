#pragma once
// CReportStoreQueryWnd: the hosted window of the position view: the stock positions of the
// report account ("F011"), the account's credit totals ("F031", "F040") and the day's matches.
// The rows are rebuilt from the kept positions after every message answer too.

#include "qo/trade/ReportFinanceStoreWnd.h"

class CReportStoreQueryWnd : public CAccountQueryWnd {
 public:
  static constexpr UINT kGridId = 9704;
  static constexpr int kCreditTextColor = 129;

  CReportStoreQueryWnd();

 protected:
  std::vector<std::string> GetPageRecordKinds(int nSalesMenuKind) const override;
  ReportLayoutPtr MakePageLayout(int nSalesMenuKind) override;
  bool ReadRecordBlock(const std::string& kind, IKELTDFBlock* pBlock) override;
  void CleanAnswerRecords() override;
  void CleanReloadRecords() override;
  bool RefreshOnMessageAnswer() const override { return true; }
  int GetCreditTextColor() const override { return kCreditTextColor; }
};
