/*
 * Paints command bars on top of the toolkit's ribbon theme. The program-wide theme handles the
 * fill of framed popups itself and hands other bars to the base. For the group bars the toolkit
 * calls DrawControlToolBarParent, which measures with the virtual ButtonSize and paints with the
 * virtual DrawButton. The gradient theme therefore inherits that entry point and replaces the two
 * steps behind it, along with the borders and the background. Fonts and clipping changed on the
 * device context are put back before each method returns.
 */
#include "qo/frame/CommandBarTheme.h"

#include <algorithm>

#include "qoTrade/QotButtonTheme.h"
#include "qoTrade/TradeColor.h"
#include "toolkit/CommandBar.h"
#include "toolkit/Control.h"
#include "toolkit/Controls.h"
#include "toolkit/PopupBar.h"
#include "win/Dc.h"

IMPLEMENT_DYNCREATE(CQOCommandBarTheme, CXTPRibbonTheme)
IMPLEMENT_DYNCREATE(CGroupBarTheme, CXTPRibbonTheme)
IMPLEMENT_DYNCREATE(CGroupBarGradientTheme, CGroupBarTheme)

namespace {

COLORREF Blend(COLORREF a, COLORREF b, double weightA) {
  auto mix = [weightA](int x, int y) {
    return static_cast<BYTE>(
        std::clamp(static_cast<int>(x * weightA + y * (1.0 - weightA) + 0.5), 0, 255));
  };
  return RGB(mix(GetRValue(a), GetRValue(b)), mix(GetGValue(a), GetGValue(b)),
             mix(GetBValue(a), GetBValue(b)));
}

// Sizing and drawing both branch on this test, so a button measured for its text is also the one
// that draws text.
bool IsCaptionStyle(const CXTPControl* pControl) {
  return pControl->GetStyle() == xtpButtonCaption ||
         pControl->GetStyle() == xtpButtonIconAndCaption;
}

}  // namespace

// ---- CQOCommandBarTheme ----

BOOL CQOCommandBarTheme::IsFramedPopup(CXTPCommandBar* pBar) {
  // A null bar, or one that is no popup bar, leaves pOwner null, and the test below ends before
  // any flags are read.
  auto* pPopup = dynamic_cast<CXTPPopupBar*>(pBar);
  CXTPControl* pOwner = pPopup ? pPopup->GetControlPopup() : nullptr;
  return pBar && pBar->GetPosition() == xtpBarPopup && pOwner &&
         (pOwner->GetFlags() & xtpFlagPopupFramed) != 0;
}

void CQOCommandBarTheme::FillCommandBarEntry(CDC* pDC, CXTPCommandBar* pBar) {
  if (!IsFramedPopup(pBar)) {
    CXTPRibbonTheme::FillCommandBarEntry(pDC, pBar);
    return;
  }
  CRect rc;
  pBar->GetClientRect(&rc);
  const COLORREF clrItems = GetXtremeColor(xtpColorPopupBorder);
  const COLORREF clrGround = GetXtremeColor(xtpColorPopupFace);
  // The whole client area takes the item colour first; the ground is laid around the items at the
  // end, so each item keeps this colour as its background.
  pDC->FillSolidRect(&rc, clrItems);
  pDC->Draw3dRect(&rc, clrGround, clrGround);
  CRect rcInside(rc);
  rcInside.DeflateRect(1, 1);
  // Drawn before the ground, so the separator stays visible just inside the item rectangles;
  // between and below them the ground covers it again.
  if (pBar->GetType() == xtpBarTypePopup && !rcInside.IsRectEmpty()) {
    // The side separator: the line after the items' gutter.
    const int x = GetCommandBarBorders(pBar).left + GetPopupGutterWidth();
    pDC->FillSolidRect(x, rcInside.top, 1, rcInside.Height(), m_clrBarShadow);
  }
  // The ground everywhere the items are not.
  const int saved = pDC->SaveDC();
  CXTPControls* pControls = pBar->GetControls();
  for (int i = 0; i < pControls->GetCount(); ++i) {
    CXTPControl* pControl = pControls->GetAt(i);
    // A hidden or empty control is not excluded, so the ground also covers its place.
    if (pControl->IsVisible() && !pControl->GetRect().IsRectEmpty()) {
      const CRect rcControl = pControl->GetRect();
      pDC->ExcludeClipRect(&rcControl);
    }
  }
  pDC->FillSolidRect(&rcInside, clrGround);
  pDC->RestoreDC(saved);
}

CSize CQOCommandBarTheme::DrawControlToolBarParent(CDC* pDC, CXTPControl* pControl, BOOL bDraw) {
  return CXTPPaintManager::DrawControlToolBarParent(pDC, pControl, bDraw);
}

// ---- CGroupBarTheme ----

CSize CGroupBarTheme::ButtonSize(CXTPControl* pControl) const {
  // With the default 16 x 16 icon, a caption 30 wide in a font 15 high gives max(18, 34) x max(18,
  // 21), that is 34 x 21. A button without caption is 18 x 18.
  if (IsCaptionStyle(pControl))
    return CSize(std::max(m_szIcon.cx + 2, GetTextWidth(pControl->GetCaption()) + 4),
                 std::max(m_szIcon.cy + 2, GetFontHeight() + 6));
  return CSize(m_szIcon.cx + 2, m_szIcon.cy + 2);
}

CSize CGroupBarTheme::DrawControlToolBarParent(CDC* pDC, CXTPControl* pControl, BOOL bDraw) {
  // The size is returned for a measuring call as well as a drawing one, so layout and painting
  // agree; bDraw decides whether anything is painted.
  const CSize size = ButtonSize(pControl);
  if (bDraw && pDC) DrawButton(pDC, pControl);
  return size;
}

CRect CGroupBarTheme::GetCommandBarBorders(CXTPCommandBar*) { return CRect(0, 0, 0, 0); }

void CGroupBarTheme::DrawButton(CDC* pDC, CXTPControl* pControl) {
  CRect rc = pControl->GetRect();
  const BOOL bEnabled = pControl->GetEnabled();
  // Pressed or checked wins over hot, and a disabled button gets neither fill nor frame, even when
  // it is checked.
  if (bEnabled && (pControl->GetPressed() || pControl->GetChecked())) {
    pDC->FillSolidRect(&rc, m_clrPressed);
    pDC->Draw3dRect(&rc, m_clrSelectedBorder, m_clrSelectedBorder);
  } else if (bEnabled && pControl->GetSelected()) {
    pDC->FillSolidRect(&rc, m_clrSelected);
    pDC->Draw3dRect(&rc, m_clrSelectedBorder, m_clrSelectedBorder);
  }
  // Caption styles show only their caption; the others only their icon, which the bars carry no
  // image of.
  if (!IsCaptionStyle(pControl)) return;
  CFont* old = pDC->SelectObject(GetRegularFont());
  pDC->SetBkMode(TRANSPARENT);
  // Disabled is tested first, so a checked but disabled button still shows the disabled text
  // colour.
  pDC->SetTextColor(!bEnabled ? m_clrBarTextDisabled
                    : (pControl->GetPressed() || pControl->GetChecked() || pControl->GetSelected())
                        ? m_clrSelectedText
                        : m_clrBarText);
  pDC->DrawText(pControl->GetCaption(), &rc, DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
  pDC->SelectObject(old);
}

// ---- CGroupBarGradientTheme ----

CGroupBarGradientTheme::CGroupBarGradientTheme()
    : m_clrTop(GetColor(kTopColorIndex)), m_clrBottom(GetColor(kBottomColorIndex)) {}

// Unlike the base, a caption's width takes no account of the icon: text 5 wide gives 12 here,
// where the base would give 18 for a 16-pixel icon.
CSize CGroupBarGradientTheme::ButtonSize(CXTPControl* pControl) const {
  if (IsCaptionStyle(pControl))
    return CSize(GetTextWidth(pControl->GetCaption()) + 7,
                 std::max(m_szIcon.cy + 2, GetFontHeight() + 6));
  return CSize(m_szIcon.cx + 5, m_szIcon.cy + 2);
}

CRect CGroupBarGradientTheme::GetCommandBarBorders(CXTPCommandBar* pBar) {
  if (pBar && pBar->GetPosition() == xtpBarFloating) return CRect(1, 1, 1, 1);
  if (pBar && pBar->GetPosition() == xtpBarTop) return CRect(0, 5, 0, 5);
  return CRect(0, 0, 0, 0);
}

void CGroupBarGradientTheme::DrawButton(CDC* pDC, CXTPControl* pControl) {
  const CRect rc = pControl->GetRect();
  const BOOL bEnabled = pControl->GetEnabled();
  const BOOL bHot = bEnabled && pControl->GetSelected();
  // A checked button counts as pressed and gets the same face. Both flags need an enabled button,
  // so a disabled one is drawn without the frame.
  const BOOL bPressed = bEnabled && (pControl->GetPressed() || pControl->GetChecked());
  // Framed while it is hot, pressed or checked; the face on the gradient otherwise.
  CQotButtonTheme::DrawQotButton(pDC, rc, bHot || bPressed, bPressed, bEnabled, bHot);
  // Caption styles show their caption (an icon would sit centred; the bars carry no images).
  if (!IsCaptionStyle(pControl)) return;
  CFont* old = pDC->SelectObject(GetRegularFont());
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(GetControlTextColor(pControl));
  CRect rcText(rc);
  pDC->DrawText(pControl->GetCaption(), &rcText,
                DT_SINGLELINE | DT_CENTER | DT_VCENTER | DT_NOPREFIX);
  pDC->SelectObject(old);
}

COLORREF CGroupBarGradientTheme::LineColor(int y, int top, int bottom) {
  // A bar without height takes weight 1.0, which avoids dividing by zero and yields kLineTop.
  // LineColor(15, 0, 30) weighs both ends 0.5 and gives RGB(98, 130, 176).
  const double weight = bottom > top ? 1.0 - static_cast<double>(y - top) / (bottom - top) : 1.0;
  return Blend(kLineTop, kLineBottom, weight);
}

void CGroupBarGradientTheme::FillCommandBarEntry(CDC* pDC, CXTPCommandBar* pBar) {
  // CGroupBarTheme has no fill of its own, so bars that are not docked at the top get the ribbon
  // theme's background.
  if (pBar->GetPosition() != xtpBarTop) {
    CGroupBarTheme::FillCommandBarEntry(pDC, pBar);
    return;
  }
  CRect rc;
  pBar->GetClientRect(&rc);
  const int height = std::max(1, rc.Height());
  // One strip per pixel row. The first row is exactly m_clrTop, while the last stops just short of
  // m_clrBottom: in a bar 40 high its weight is 1 - 39/40 = 0.025.
  for (int y = rc.top; y < rc.bottom; ++y)
    pDC->FillSolidRect(
        rc.left, y, rc.Width(), 1,
        Blend(m_clrTop, m_clrBottom, 1.0 - static_cast<double>(y - rc.top) / height));
  // Runs after the gradient, which would otherwise paint over the lines. A bar 10 high gets them
  // at rows 1, 4 and 7.
  for (int y = rc.top + 1; y < rc.bottom; y += 3)
    pDC->FillSolidRect(rc.left, y, rc.Width(), 1, LineColor(y, rc.top, rc.bottom));
}
