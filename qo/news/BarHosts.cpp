#include "qo/news/BarHosts.h"

#include "win/Module.h"

IMPLEMENT_DYNAMIC(CNewsBarHost, CQoDialogBar)
IMPLEMENT_DYNAMIC(CMatchReportBarHost, CQoDialogBar)

BOOL CNewsBarHost::Create(CFrameWnd* pFrame, int nHeight) {
  const std::string caption = win::LoadStringText(kCaptionId);
  m_sizeMin = m_sizeFloat = CSize(0, nHeight);
  return CreateDocked(pFrame, caption.c_str(), kBarId, CBRS_BOTTOM, nHeight);
}

BOOL CMatchReportBarHost::Create(CFrameWnd* pFrame, int nHeight) {
  const std::string caption = win::LoadStringText(kCaptionId);
  m_sizeMin = m_sizeFloat = CSize(0, nHeight);
  return CreateDocked(pFrame, caption.c_str(), kBarId, CBRS_BOTTOM, nHeight);
}
