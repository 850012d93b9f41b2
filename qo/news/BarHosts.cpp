/*
 * Creates two bars at a frame's bottom through CreateBottomHost, passing the class's caption and
 * bar ids and the height.
 */
#include "qo/news/BarHosts.h"

IMPLEMENT_DYNAMIC(CNewsBarHost, CQoDialogBar)
IMPLEMENT_DYNAMIC(CMatchReportBarHost, CQoDialogBar)

BOOL CNewsBarHost::Create(CFrameWnd* pFrame, int nHeight) {
  return CreateBottomHost(pFrame, kCaptionId, kBarId, nHeight);
}

BOOL CMatchReportBarHost::Create(CFrameWnd* pFrame, int nHeight) {
  return CreateBottomHost(pFrame, kCaptionId, kBarId, nHeight);
}
