#include "qo/frame/CommandBarTheme.h"

#include <algorithm>

#include "qoTrade/TradeColor.h"
#include "toolkit/CommandBar.h"
#include "toolkit/Control.h"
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

bool IsCaptionStyle(const CXTPControl* pControl) {
  return pControl->GetStyle() == xtpButtonCaption ||
         pControl->GetStyle() == xtpButtonIconAndCaption;
}

}  // namespace

// ---- CGroupBarTheme ----

CSize CGroupBarTheme::ButtonSize(CXTPControl* pControl) const {
  if (IsCaptionStyle(pControl))
    return CSize(std::max(m_szIcon.cx + 2, GetTextWidth(pControl->GetCaption()) + 4),
                 std::max(m_szIcon.cy + 2, GetFontHeight() + 6));
  return CSize(m_szIcon.cx + 2, m_szIcon.cy + 2);
}

CSize CGroupBarTheme::DrawControlToolBarParent(CDC* pDC, CXTPControl* pControl, BOOL bDraw) {
  const CSize size = ButtonSize(pControl);
  if (bDraw && pDC) DrawButton(pDC, pControl, size);
  return size;
}

void CGroupBarTheme::DrawButton(CDC* pDC, CXTPControl* pControl, const CSize&) {
  CRect rc = pControl->GetRect();
  const BOOL bEnabled = pControl->GetEnabled();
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

CSize CGroupBarGradientTheme::ButtonSize(CXTPControl* pControl) const {
  if (IsCaptionStyle(pControl))
    return CSize(GetTextWidth(pControl->GetCaption()) + 7,
                 std::max(m_szIcon.cy + 2, GetFontHeight() + 6));
  return CSize(m_szIcon.cx + 5, m_szIcon.cy + 2);
}

COLORREF CGroupBarGradientTheme::LineColor(int y, int top, int bottom) {
  const double weight = bottom > top ? 1.0 - static_cast<double>(y - top) / (bottom - top) : 1.0;
  return Blend(kLineTop, kLineBottom, weight);
}

void CGroupBarGradientTheme::FillCommandBarEntry(CDC* pDC, CXTPCommandBar* pBar) {
  if (pBar->GetPosition() != xtpBarTop) {
    CGroupBarTheme::FillCommandBarEntry(pDC, pBar);
    return;
  }
  CRect rc;
  pBar->GetClientRect(&rc);
  const int height = std::max(1, rc.Height());
  for (int y = rc.top; y < rc.bottom; ++y)
    pDC->FillSolidRect(
        rc.left, y, rc.Width(), 1,
        Blend(m_clrTop, m_clrBottom, 1.0 - static_cast<double>(y - rc.top) / height));
  for (int y = rc.top + 1; y < rc.bottom; y += 3)
    pDC->FillSolidRect(rc.left, y, rc.Width(), 1, LineColor(y, rc.top, rc.bottom));
}
