#include "toolkit/DockingPaneTheme.h"

#include "toolkit/DockingPaneBase.h"
#include "toolkit/DockingPaneManager.h"
#include "win/Dc.h"

#include "win/TextMetrics.h"

CXTPDockingPaneTheme::CXTPDockingPaneTheme()
    : m_pTabPaintManager(std::make_unique<CXTPTabPaintManager>()) {
  ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof m_lfCaption, &m_lfCaption);
  m_lfCaptionVertical = m_lfCaption;
  m_lfCaptionVertical.lfEscapement = 2700;
  m_lfCaptionVertical.lfOrientation = 2700;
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
  m_clrButtonHot = GetSysColor(COLOR_3DLIGHT);
  m_clrButtonPressed = GetSysColor(COLOR_3DSHADOW);
  m_pTabPaintManager->RefreshMetrics();
}

int CXTPDockingPaneTheme::GetVerticalCaptionWidth() const {
  LOGFONT up = m_lfCaptionVertical;
  up.lfEscapement = up.lfOrientation = 0;
  return win::GetFontMetrics(up).tmHeight + 6;
}

BOOL CXTPDockingPaneTheme::IsCaptionVertical(CSize szContainer) const {
  switch (m_captionDirection) {
    case xtpPaneCaptionVertical:
      return TRUE;
    case xtpPaneCaptionAutoBySize:
      return szContainer.cx > szContainer.cy;
    default:
      return FALSE;
  }
}

BOOL CXTPDockingPaneTheme::IsToolkitCaptionButton(UINT nID) {
  switch (nID) {
    case XTP_IDS_DOCKINGPANE_CLOSE:
    case XTP_IDS_DOCKINGPANE_AUTOHIDE:
    case XTP_IDS_DOCKINGPANE_MAXIMIZE:
    case XTP_IDS_DOCKINGPANE_RESTORE:
    case XTP_IDS_DOCKINGPANE_MENU:
      return TRUE;
    default:
      return FALSE;
  }
}

void CXTPDockingPaneTheme::DrawCaptionButton(CDC* pDC, CXTPDockingPaneCaptionButton* pButton,
                                             COLORREF clrButton) {
  CRect rc = pButton->GetRect();
  if (rc.IsRectEmpty() || !IsToolkitCaptionButton(pButton->GetID())) return;
  if (pButton->IsPressed() || pButton->IsHot()) {
    pDC->FillSolidRect(&rc, pButton->IsPressed() ? m_clrButtonPressed : m_clrButtonHot);
    pDC->Draw3dRect(&rc, clrButton, clrButton);
  }
  pButton->DrawGlyph(pDC, clrButton);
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
  m_clrButtonHot = RGB(255, 238, 194);
  m_clrButtonPressed = RGB(254, 128, 62);
  GetTabPaintManager()->SetColor(1);
}

COLORREF GetPaneFaceColor(const CXTPDockingPaneManager* pManager) {
  const CXTPDockingPaneTheme* theme = pManager ? pManager->GetPaintManager() : nullptr;
  return theme ? theme->m_clrPaneFace : GetSysColor(COLOR_3DFACE);
}
