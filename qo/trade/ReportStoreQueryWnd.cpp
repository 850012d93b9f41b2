#include "qo/trade/ReportStoreQueryWnd.h"

#include "qo/trade/ReportStoreQueryLayout.h"

CReportStoreQueryWnd::CReportStoreQueryWnd() : CAccountQueryWnd(kGridId) {
  m_pLayout = std::make_shared<CStoreQueryLayout>(m_control, m_fonts);
}

std::vector<std::string> CReportStoreQueryWnd::GetPageRecordKinds(int) const {
  return {"F031", "F040", "F011"};
}

ReportLayoutPtr CReportStoreQueryWnd::MakePageLayout(int) {
  return std::make_shared<CStoreQueryLayout>(m_control, m_fonts);
}

bool CReportStoreQueryWnd::ReadRecordBlock(const std::string& kind, IKELTDFBlock* pBlock) {
  if (kind != "F011") return false;
  m_orders.SetReportDate(pBlock->GetReportDate());
  std::vector<char> records;
  if (ReadBlockRecords(pBlock, records))
    m_orders.SetRecordHoldingTDF(reinterpret_cast<const KEL_F011_REC*>(records.data()),
                                 static_cast<int>(pBlock->GetRecordCount()),
                                 pBlock->GetRecordSize());
  return true;
}

void CReportStoreQueryWnd::CleanAnswerRecords() {
  m_orders.CleanHolding();
  m_orders.CleanCredit();
}

void CReportStoreQueryWnd::CleanReloadRecords() { m_orders.CleanHolding(); }
