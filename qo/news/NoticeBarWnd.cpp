/*
 * Creates a floating bar captioned from a string resource; showing, hiding and teardown come from
 * CQoDialogBar.
 */
#include "qo/news/NoticeBarWnd.h"

#include "win/Module.h"

IMPLEMENT_DYNAMIC(CNoticeBarWnd, CQoDialogBar)

BOOL CNoticeBarWnd::Create(CFrameWnd* pFrame) {
  const std::string caption = win::LoadStringText(kCaptionId);
  if (!CreateFloating(pFrame, RUNTIME_CLASS(CQoDockFrame), caption.c_str(), kBarId)) return FALSE;
  m_bResizeSetsMin = TRUE;
  return TRUE;
}
