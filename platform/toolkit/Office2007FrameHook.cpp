/*
 * Remembers which window is skinned and its paint manager, forgetting both when the window is
 * null.
 */
#include "toolkit/Office2007FrameHook.h"

void CXTPOffice2007FrameHook::EnableOffice2007Frame(CWnd* pSite, CXTPPaintManager* pPaintManager) {
  m_pSite = pSite;
  m_pPaintManager = pSite ? pPaintManager : nullptr;
}
