#include "toolkit/DockingPaneTheme.h"

#include "toolkit/DockingPaneManager.h"

#include "win/TextMetrics.h"

CXTPDockingPaneTheme::CXTPDockingPaneTheme()
    : m_pTabPaintManager(std::make_unique<CXTPTabPaintManager>()) {
  ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof m_lfCaption, &m_lfCaption);
  m_pTabPaintManager->SetPosition(xtpTabPositionBottom);
  CXTPDockingPaneTheme::RefreshMetrics();
}

CXTPDockingPaneTheme::~CXTPDockingPaneTheme() = default;

void CXTPDockingPaneTheme::RefreshMetrics() {
  m_clrActiveCaption = GetSysColor(COLOR_ACTIVECAPTION);
  m_clrInactiveCaption = GetSysColor(COLOR_INACTIVECAPTION);
  m_clrCaptionText = GetSysColor(COLOR_INACTIVECAPTIONTEXT);
  m_clrActiveCaptionText = GetSysColor(COLOR_CAPTIONTEXT);
  m_clrPaneFace = GetSysColor(COLOR_3DFACE);
  m_clrFrame = GetSysColor(COLOR_3DSHADOW);
  m_pTabPaintManager->RefreshMetrics();
}

int CXTPDockingPaneTheme::GetCaptionHeight() const {
  return win::GetFontMetrics(m_lfCaption).tmHeight + 6;
}

void CXTPDockingPaneTheme::SetTabPaintManager(CXTPTabPaintManager* pManager) {
  if (pManager) m_pTabPaintManager.reset(pManager);
}

CXTPDockingPaneOffice2003Theme::CXTPDockingPaneOffice2003Theme() {
  CXTPDockingPaneOffice2003Theme::RefreshMetrics();
}

void CXTPDockingPaneOffice2003Theme::RefreshMetrics() {
  CXTPDockingPaneTheme::RefreshMetrics();
  m_clrActiveCaption = RGB(255, 223, 157);
  m_clrInactiveCaption = RGB(158, 190, 245);
  m_clrCaptionText = RGB(0, 0, 0);
  m_clrActiveCaptionText = RGB(0, 0, 0);
  m_clrPaneFace = RGB(227, 239, 255);
  m_clrFrame = RGB(0, 45, 150);
  GetTabPaintManager()->SetColor(1);
}

COLORREF GetPaneFaceColor(const CXTPDockingPaneManager* pManager) {
  const CXTPDockingPaneTheme* theme = pManager ? pManager->GetPaintManager() : nullptr;
  return theme ? theme->m_clrPaneFace : GetSysColor(COLOR_3DFACE);
}
