#include "qo/frame/QODockingPaneTheme.h"

#include <cstdio>

#include "toolkit/DockingPaneBase.h"
#include "win/Dc.h"

namespace {

constexpr int kTabAppearance = 6;
constexpr int kTabColor = 32;
constexpr LONG kVerticalFontHeight = -12;
constexpr LONG kVerticalEscapement = 2700;
constexpr LONG kVerticalOrientation = 900;
// The corner radius of the configuration button's frame (the corners' ellipse is twice that).
constexpr int kConfigCornerRadius = 6;

}  // namespace

// ---- CVerticalTabPaintManager ----

CVerticalTabPaintManager::CVerticalTabPaintManager() { CVerticalTabPaintManager::RefreshMetrics(); }

LOGFONT CVerticalTabPaintManager::MakeVerticalFont(LONG nWeight) {
  NONCLIENTMETRICS ncm{};
  ncm.cbSize = sizeof ncm;
  ::SystemParametersInfo(SPI_GETNONCLIENTMETRICS, sizeof ncm, &ncm, 0);
  LOGFONT lf = ncm.lfSmCaptionFont;
  std::snprintf(lf.lfFaceName, LF_FACESIZE, "%s", XTPGetVerticalFontFace().c_str());
  lf.lfHeight = kVerticalFontHeight;
  lf.lfEscapement = kVerticalEscapement;
  lf.lfOrientation = kVerticalOrientation;
  lf.lfWeight = nWeight;
  return lf;
}

void CVerticalTabPaintManager::RefreshMetrics() {
  // The base takes the icon-title font while the standard font is used.
  CXTPTabPaintManager::RefreshMetrics();
  m_lfVertical = MakeVerticalFont(FW_NORMAL);
  m_lfVerticalBold = MakeVerticalFont(FW_BOLD);
}

// ---- CQODockingPaneTheme ----

CQODockingPaneTheme::CQODockingPaneTheme() {
  // The tabs stand where the base theme put them.
  const XTPTabPosition position = GetTabPaintManager()->GetPosition();
  SetTabPaintManager(new CVerticalTabPaintManager);
  GetTabPaintManager()->SetPosition(position);
  CQODockingPaneTheme::RefreshMetrics();
}

void CQODockingPaneTheme::RefreshMetrics() {
  CXTPDockingPaneOffice2003Theme::RefreshMetrics();
  m_captionDirection = xtpPaneCaptionAutoBySize;
  m_bHighlightActiveCaption = FALSE;
  m_bUseBoldCaptionFont = FALSE;
  m_bDrawSingleTab = FALSE;
  CXTPTabPaintManager* tabs = GetTabPaintManager();
  tabs->SetAppearance(kTabAppearance);
  tabs->SetColor(kTabColor);
  tabs->SetLayout(xtpTabLayoutSizeToFit);
  m_lfCaptionVertical = CVerticalTabPaintManager::MakeVerticalFont(FW_NORMAL);
}

void CQODockingPaneTheme::DrawCaptionButton(CDC* pDC, CXTPDockingPaneCaptionButton* pButton,
                                            COLORREF clrButton) {
  CXTPDockingPaneOffice2003Theme::DrawCaptionButton(pDC, pButton, clrButton);
  if (pButton->GetID() == kTradePaneConfigButton)
    DrawConfigButton(pDC, pButton, clrButton, m_clrButtonHot, m_clrButtonPressed);
}

void CQODockingPaneTheme::DrawConfigButton(CDC* pDC, CXTPDockingPaneCaptionButton* pButton,
                                           COLORREF clrText, COLORREF clrHot, COLORREF clrPressed) {
  const CRect rc = pButton->GetRect();
  if (rc.IsRectEmpty()) return;
  if (pButton->IsPressed() || pButton->IsHot()) {
    CPen pen(PS_SOLID, 1, clrText);
    CBrush brush(pButton->IsPressed() ? clrPressed : clrHot);
    CPen* oldPen = pDC->SelectObject(&pen);
    CBrush* oldBrush = pDC->SelectObject(&brush);
    pDC->RoundRect(&rc, CPoint(2 * kConfigCornerRadius, 2 * kConfigCornerRadius));
    pDC->SelectObject(oldBrush);
    pDC->SelectObject(oldPen);
  }
  // A small arch open at its lower right; the line leaves out its end point, so that pixel is
  // set on its own. Drawn twice, one pixel apart, for a heavier stroke.
  const CPoint c = rc.CenterPoint();
  CPen pen(PS_SOLID, 1, clrText);
  CPen* oldPen = pDC->SelectObject(&pen);
  for (int dx = 0; dx < 2; ++dx) {
    const int x = c.x - 2 + dx;
    const POINT pts[7] = {{x - 2, c.y + 2}, {x - 2, c.y - 1}, {x, c.y - 3},    {x + 1, c.y - 3},
                          {x + 3, c.y - 1}, {x + 3, c.y + 2}, {x + 1, c.y + 2}};
    pDC->Polyline(pts, 7);
    pDC->SetPixel(pts[6].x, pts[6].y, clrText);
  }
  pDC->SelectObject(oldPen);
}
