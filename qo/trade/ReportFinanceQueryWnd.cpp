#include "qo/trade/ReportFinanceQueryWnd.h"

#include "qo/trade/ReportFinanceLayouts.h"

CReportFinanceQueryWnd::CReportFinanceQueryWnd() : CAccountQueryWnd(kGridId) {
  m_pLayout = std::make_shared<CFinanceQueryPreLayout>(m_control, m_fonts);
}

std::vector<std::string> CReportFinanceQueryWnd::GetPageRecordKinds(int nSalesMenuKind) const {
  return {"F031", "F040", nSalesMenuKind == 0 ? "F024" : "F023"};
}

ReportLayoutPtr CReportFinanceQueryWnd::MakePageLayout(int nSalesMenuKind) {
  if (nSalesMenuKind == 0) return std::make_shared<CFinanceDetailPreLayout>(m_control, m_fonts);
  return std::make_shared<CFinanceQueryPreLayout>(m_control, m_fonts);
}

bool CReportFinanceQueryWnd::ReadRecordBlock(const std::string& kind, IKELTDFBlock* pBlock) {
  // Every block of the answer dates the report, the credit figures' too.
  m_orders.SetReportDate(pBlock->GetReportDate());
  const bool bSum = kind == "F023";
  if (!bSum && kind != "F024") return false;
  std::vector<char> records;
  if (!ReadBlockRecords(pBlock, records)) return true;
  const int count = static_cast<int>(pBlock->GetRecordCount());
  const int size = pBlock->GetRecordSize();
  if (bSum)
    m_orders.SetRecordCreditTDF(reinterpret_cast<const KEL_F023_REC*>(records.data()), count, size);
  else
    m_orders.SetRecordCreditTDF(reinterpret_cast<const KEL_F024_REC*>(records.data()), count, size);
  return true;
}

void CReportFinanceQueryWnd::CleanAnswerRecords() { m_orders.CleanCredit(); }

void CReportFinanceQueryWnd::CleanReloadRecords() { m_orders.CleanCredit(); }
