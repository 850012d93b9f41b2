#include "qo/news/NewsPopupWnd.h"

#include "win/Module.h"

IMPLEMENT_DYNAMIC(CNewsPopupWnd, CQoDialogBar)

BOOL CNewsPopupWnd::Create(CFrameWnd* pFrame) {
  const std::string caption = win::LoadStringText(kCaptionId);
  if (!CreateFloating(pFrame, RUNTIME_CLASS(CQoDockFrame), caption.c_str(), kBarId)) return FALSE;
  m_bResizeSetsMin = TRUE;
  return TRUE;
}

void CNewsPopupWnd::Close() { ShowBar(FALSE); }
