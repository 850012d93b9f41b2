/*
 * Draws command bars and their controls from a set of colour fields and one font, and keeps the
 * program-wide theme. Drawing a bar selects the font, paints the ground, then lets each placed
 * control draw itself; controls on popups take a separate path. Sizes are measured from the font's
 * description while text is drawn with the font built from it, so the two have to change together.
 * Derived themes refill the colour fields or override single drawing steps.
 */
#include "toolkit/PaintManager.h"

#include <cstring>
#include <memory>

#include "toolkit/CommandBar.h"
#include "toolkit/Control.h"
#include "toolkit/Controls.h"
#include "toolkit/Office2007Theme.h"
#include "win/Dc.h"
#include "win/TextMetrics.h"

IMPLEMENT_DYNCREATE(CXTPPaintManager, CObject)

namespace {

// The caption as shown: "&&" is one ampersand, a single one only marks the access key.
std::string ShownText(const std::string& text) {
  std::string out;
  out.reserve(text.size());
  for (size_t i = 0; i < text.size(); ++i) {
    // "Save && E&xit" becomes "Save & Exit". A single ampersand at the very end is dropped as
    // well.
    if (text[i] == '&') {
      if (i + 1 < text.size() && text[i + 1] == '&') {
        out += '&';
        ++i;
      }
      continue;
    }
    out += text[i];
  }
  return out;
}

}  // namespace

CXTPPaintManager::CXTPPaintManager() {
  // The regular font starts as the system's dialog font.
  ::GetObject(::GetStockObject(DEFAULT_GUI_FONT), sizeof m_lfRegular, &m_lfRegular);
  CreateFonts();
  // Runs the version of this class even when a derived theme is being built, and with m_theme
  // still classic. Derived constructors and CreateTheme therefore refresh again after setting the
  // theme.
  RefreshColors();
}

CXTPPaintManager::~CXTPPaintManager() = default;

namespace {
std::unique_ptr<CXTPPaintManager>& GlobalPaintManager() {
  // The holder is allocated once and never freed, so the manager in it is not destroyed with the
  // other statics at program exit.
  static auto* manager = new std::unique_ptr<CXTPPaintManager>;
  return *manager;
}
// Kept apart from the manager itself: a plain manager made on demand leaves this null, which is
// how a custom theme is told from the default.
CRuntimeClass*& CustomThemeClass() {
  static CRuntimeClass* custom = nullptr;
  return custom;
}
}  // namespace

CXTPPaintManager* CXTPPaintManager::CreateTheme(XTPPaintTheme theme) {
  CXTPPaintManager* pManager = nullptr;
  switch (theme) {
    case xtpThemeOffice2007:
      pManager = new CXTPOffice2007Theme;
      break;
    case xtpThemeRibbon:
      pManager = new CXTPRibbonTheme;
      break;
    case xtpThemeCustom:
      // A new object of the program-wide theme's class, when one was set.
      if (CustomThemeClass()) {
        // The new object shares only the class with the program-wide theme, so a font or colour
        // changed on that one is not carried over.
        pManager = static_cast<CXTPPaintManager*>(CustomThemeClass()->CreateObject());
        if (pManager) break;
      }
      // With no custom class, or when no object could be made, the result is a plain manager
      // tagged xtpThemeCustom, which gets the system colours.
      [[fallthrough]];
    default:
      pManager = new CXTPPaintManager;
      pManager->m_theme = theme;
      // The constructor filled the colours for the classic theme, so they are worked out again for
      // the theme just stored.
      pManager->RefreshColors();
      break;
  }
  return pManager;
}

// The font is rebuilt from the stored description, not read from the system again, so one given to
// SetFontIndirect survives.
void CXTPPaintManager::RefreshMetrics() {
  CreateFonts();
  RefreshColors();
}

void CXTPPaintManager::SetFontIndirect(const LOGFONT* pLogFont) {
  if (!pLogFont) return;
  m_lfRegular = *pLogFont;
  CreateFonts();
}

void CXTPPaintManager::CreateFonts() {
  // The same CFont object is refilled, so the pointer from GetRegularFont stays the same while the
  // font behind it changes.
  m_fontRegular.DeleteObject();
  m_fontRegular.CreateFontIndirect(&m_lfRegular);
}

int CXTPPaintManager::GetFontHeight() const {
  return static_cast<int>(win::GetFontMetrics(m_lfRegular).tmHeight);
}

int CXTPPaintManager::GetTextWidth(const std::string& text) const {
  // Measured without the access-key marks, since DrawText does not show them either; counting them
  // would make items too wide.
  return win::GetTextSize(m_lfRegular, ShownText(text)).cx;
}

void CXTPPaintManager::RefreshColors() {
  // The classic look follows the system colours; the flat themes lighten the bar.
  m_clrBarFace = ::GetSysColor(COLOR_BTNFACE);
  m_clrBarShadow = ::GetSysColor(COLOR_BTNSHADOW);
  m_clrBarHilite = ::GetSysColor(COLOR_BTNHIGHLIGHT);
  m_clrBarText = ::GetSysColor(COLOR_BTNTEXT);
  m_clrBarTextDisabled = ::GetSysColor(COLOR_GRAYTEXT);
  m_clrSelected = RGB(182, 189, 210);
  m_clrSelectedBorder = ::GetSysColor(COLOR_HIGHLIGHT);
  m_clrPressed = RGB(133, 146, 181);
  m_clrChecked = RGB(212, 213, 216);
  // Copies a field set above, so it has to come after m_clrBarText; the menu bar's face on the
  // next line depends on m_clrBarFace in the same way.
  m_clrSelectedText = m_clrBarText;
  m_clrMenuBarFace = m_clrBarFace;
  m_clrFloatingCaption = ::GetSysColor(COLOR_ACTIVECAPTION);
  m_clrFloatingCaptionText = ::GetSysColor(COLOR_CAPTIONTEXT);
  m_clrPopupFace = ::GetSysColor(COLOR_MENU);
  if (m_theme == xtpThemeFlat || m_theme == xtpThemeSoft) {
    m_clrBarFace = RGB(239, 237, 222);
    // Repeated because the copy made earlier holds the system colour, not the one just set.
    m_clrMenuBarFace = m_clrBarFace;
  } else if (m_theme == xtpThemeGradient) {
    m_clrBarFace = RGB(221, 236, 254);
    m_clrMenuBarFace = RGB(158, 190, 245);
    m_clrSelected = RGB(255, 238, 194);
    m_clrSelectedBorder = RGB(0, 0, 128);
    m_clrPressed = RGB(254, 128, 62);
    m_clrChecked = RGB(255, 192, 111);
  }
}

COLORREF CXTPPaintManager::GetXtremeColor(UINT nIndex) const {
  switch (nIndex) {
    case xtpColorPopupFace:
      return m_clrPopupFace;
    case xtpColorGripperShadow:
      return m_clrBarShadow;
    case xtpColorDisabledText:
      return m_clrBarTextDisabled;
    case xtpColorPopupBorder:
      return m_clrSelectedBorder;
    case xtpColorPushedText:
    case xtpColorHighlightText:
    case xtpColorHighlightCheckedText:
      return m_clrSelectedText;
    case xtpColorCheckedText:
      return m_clrBarText;
    case xtpColorBarFace:
      return m_clrBarFace;
    default:
      return ::GetSysColor(static_cast<int>(nIndex));
  }
}

CRect CXTPPaintManager::GetCommandBarBorders(CXTPCommandBar*) {
  const int border = GetBarBorder();
  // Four margins rather than an area: 2 on each side. Taken as a rectangle it would count as
  // empty.
  return CRect(border, border, border, border);
}

int CXTPPaintManager::GetIconRowHeight(const CXTPCommandBar* pBar) const {
  // A control without a parent bar may pass null here and gets no icon row.
  if (!pBar || !pBar->IsTextBelowIcons()) return 0;
  // No images are drawn: the row only keeps the room an icon of the bar's size takes.
  const int cy = pBar->GetIconSize().cy;
  return cy > 0 ? cy : 16;
}

COLORREF CXTPPaintManager::GetControlTextColor(CXTPControl* pControl) const {
  // The first state that applies wins: a disabled control is grey even when checked, and a pressed
  // one ignores its check.
  if (!pControl->GetEnabled()) return GetXtremeColor(xtpColorDisabledText);
  if (pControl->GetPressed()) return GetXtremeColor(xtpColorPushedText);
  if (pControl->GetChecked())
    return GetXtremeColor(pControl->GetSelected() ? xtpColorHighlightCheckedText
                                                  : xtpColorCheckedText);
  if (pControl->GetSelected()) return GetXtremeColor(xtpColorHighlightText);
  return m_clrBarText;
}

void CXTPPaintManager::DrawHighlightRect(CDC* pDC, const CRect& rc) const {
  // The fill covers the whole rectangle, so the frame has to be drawn after it.
  pDC->FillSolidRect(&rc, m_clrSelected);
  pDC->Draw3dRect(&rc, m_clrSelectedBorder, m_clrSelectedBorder);
}

// ---- Drawing ----

void CXTPPaintManager::DrawCommandBar(CDC* pDC, CXTPCommandBar* pBar) {
  // The controls' captions are drawn in this font too. The old one goes back at the end, because a
  // font still selected into a DC cannot be deleted when CreateFonts replaces it.
  CFont* pOldFont = pDC->SelectObject(GetRegularFont());
  FillCommandBarEntry(pDC, pBar);
  const BOOL bHorz = pBar->IsHorizontal();
  CRect rcGripper = pBar->GetGripperRect();
  if (!rcGripper.IsRectEmpty()) DrawGripper(pDC, rcGripper, bHorz);
  CXTPControls* pControls = pBar->GetControls();
  bool bFirst = true;
  for (int i = 0; i < pControls->GetCount(); ++i) {
    CXTPControl* pControl = pControls->GetAt(i);
    // An empty rectangle means the layout gave the control no place, as CXTPPopupBar::CalcLayout
    // does for controls that are not popup items.
    if (!pControl->IsVisible() || pControl->GetRect().IsRectEmpty()) continue;
    // Only controls really drawn count, so a group whose predecessors are all hidden does not
    // start with a stray separator.
    if (pControl->GetBeginGroup() && !bFirst) DrawSeparator(pDC, pControl->GetRect(), bHorz);
    bFirst = false;
    pControl->Draw(pDC);
  }
  CRect rcExpand = pBar->GetExpandButtonRect();
  if (!rcExpand.IsRectEmpty()) DrawDropDownGlyph(pDC, rcExpand, m_clrBarText);
  pDC->SelectObject(pOldFont);
}

void CXTPPaintManager::FillCommandBarEntry(CDC* pDC, CXTPCommandBar* pBar) {
  CRect rc;
  pBar->GetClientRect(&rc);
  if (pBar->GetPosition() == xtpBarPopup) {
    // A popup: its ground inside a one-pixel frame.
    pDC->FillSolidRect(&rc, GetXtremeColor(xtpColorPopupFace));
    pDC->Draw3dRect(&rc, GetXtremeColor(xtpColorPopupBorder), GetXtremeColor(xtpColorPopupBorder));
    return;
  }
  const COLORREF clrFace = pBar->GetType() == xtpBarTypeMenuBar ? m_clrMenuBarFace : m_clrBarFace;
  pDC->FillSolidRect(&rc, clrFace);
  if (!pBar->IsFloating() && !rc.IsRectEmpty()) {
    // A docked bar ends in a shadow line on the side away from its edge.
    if (pBar->IsHorizontal())
      pDC->FillSolidRect(rc.left, rc.bottom - 1, rc.Width(), 1, m_clrBarShadow);
    else
      pDC->FillSolidRect(rc.right - 1, rc.top, 1, rc.Height(), m_clrBarShadow);
  }
}

void CXTPPaintManager::DrawGripper(CDC* pDC, const CRect& rc, BOOL bHorz) {
  // Two raised lines across the bar.
  if (bHorz) {
    // In a gripper 7 wide starting at 0, x is 2: the light line falls on column 2 and the dark one
    // on column 3.
    const int x = rc.left + (rc.Width() - 3) / 2;
    pDC->FillSolidRect(x, rc.top + 3, 1, rc.Height() - 6, m_clrBarHilite);
    pDC->FillSolidRect(x + 1, rc.top + 3, 1, rc.Height() - 6, m_clrBarShadow);
  } else {
    const int y = rc.top + (rc.Height() - 3) / 2;
    pDC->FillSolidRect(rc.left + 3, y, rc.Width() - 6, 1, m_clrBarHilite);
    pDC->FillSolidRect(rc.left + 3, y + 1, rc.Width() - 6, 1, m_clrBarShadow);
  }
}

void CXTPPaintManager::DrawSeparator(CDC* pDC, const CRect& rcControl, BOOL bHorz) {
  const int half = GetSeparatorSize() / 2;
  if (bHorz) {
    // Relies on the layout leaving GetSeparatorSize() in front of the control. With a gap of 6 and
    // a control at 50, the gap is 44 to 49 and the lines fall on its middle, 46 and 47.
    const int x = rcControl.left - half - 1;
    pDC->FillSolidRect(x, rcControl.top + 2, 1, rcControl.Height() - 4, m_clrBarShadow);
    pDC->FillSolidRect(x + 1, rcControl.top + 2, 1, rcControl.Height() - 4, m_clrBarHilite);
  } else {
    const int y = rcControl.top - half - 1;
    pDC->FillSolidRect(rcControl.left + 2, y, rcControl.Width() - 4, 1, m_clrBarShadow);
    pDC->FillSolidRect(rcControl.left + 2, y + 1, rcControl.Width() - 4, 1, m_clrBarHilite);
  }
}

void CXTPPaintManager::DrawDropDownGlyph(CDC* pDC, const CRect& rc, COLORREF clr) {
  // A triangle of three shrinking lines.
  const int x = rc.left + (rc.Width() - 5) / 2;
  const int y = rc.top + (rc.Height() - 3) / 2;
  // The lines are 5, 3 and 1 pixels wide, each starting one pixel further right.
  for (int i = 0; i < 3; ++i) pDC->FillSolidRect(x + i, y + i, 5 - 2 * i, 1, clr);
}

CSize CXTPPaintManager::DrawControlToolBarParent(CDC* pDC, CXTPControl* pControl, BOOL bDraw) {
  // Without a DC, or with bDraw off, this only measures.
  if (bDraw && pDC) DrawControl(pDC, pControl);
  return pControl->GetDefaultSize(this);
}

void CXTPPaintManager::DrawControl(CDC* pDC, CXTPControl* pControl) {
  // A control without a parent is drawn as a toolbar control. Neither path selects a font; the
  // caption uses whatever the DC holds.
  if (pControl->GetParent() && pControl->GetParent()->GetPosition() == xtpBarPopup) {
    DrawPopupControl(pDC, pControl);
    return;
  }
  CRect rc = pControl->GetRect();
  const BOOL bEnabled = pControl->GetEnabled();
  // A disabled control never looks hot or pressed, but it keeps its checked fill.
  const BOOL bSelected = bEnabled && pControl->GetSelected();
  const BOOL bPressed = bEnabled && pControl->GetPressed();
  const BOOL bChecked = pControl->GetChecked();
  // The order decides the look: a checked control under the pointer takes the pressed fill, and a
  // plain one gets no fill, so the bar's ground shows through.
  if (bPressed || (bChecked && bSelected)) {
    pDC->FillSolidRect(&rc, m_clrPressed);
    pDC->Draw3dRect(&rc, m_clrSelectedBorder, m_clrSelectedBorder);
  } else if (bChecked) {
    pDC->FillSolidRect(&rc, m_clrChecked);
    pDC->Draw3dRect(&rc, m_clrSelectedBorder, m_clrSelectedBorder);
  } else if (bSelected) {
    pDC->FillSolidRect(&rc, m_clrSelected);
    pDC->Draw3dRect(&rc, m_clrSelectedBorder, m_clrSelectedBorder);
  }

  // Only disabled and hot change the text here, unlike GetControlTextColor: a pressed control that
  // is not hot keeps the bar's text colour.
  const COLORREF clrText =
      !bEnabled ? m_clrBarTextDisabled : (bSelected ? m_clrSelectedText : m_clrBarText);
  CRect rcText = rc;
  // Text below icons: the caption under the icon's row.
  rcText.top += GetIconRowHeight(pControl->GetParent());
  const XTPControlType type = pControl->GetType();
  // The arrow appears on normal toolbars only, so the titles of a menu bar go without one.
  const BOOL bArrow = (type == xtpControlSplitButtonPopup || type == xtpControlButtonPopup ||
                       type == xtpControlPopup) &&
                      pControl->GetParent() && pControl->GetParent()->GetType() == xtpBarTypeNormal;
  if (bArrow) {
    CRect rcArrow(rc.right - GetSplitDropDownWidth(), rc.top, rc.right, rc.bottom);
    // The caption is centred in what the arrow leaves: with a right edge of 100, the arrow takes
    // 89 to 100 and the caption ends at 89.
    rcText.right = rcArrow.left;
    if (type == xtpControlSplitButtonPopup && (bSelected || bPressed))
      pDC->FillSolidRect(rcArrow.left, rc.top + 1, 1, rc.Height() - 2, m_clrSelectedBorder);
    DrawDropDownGlyph(pDC, rcArrow, clrText);
  }
  if (pControl->IsCaptionVisible()) {
    pDC->SetBkMode(TRANSPARENT);
    pDC->SetTextColor(clrText);
    pDC->DrawText(pControl->GetCaption(), &rcText, DT_SINGLELINE | DT_VCENTER | DT_CENTER);
  }
}

void CXTPPaintManager::DrawPopupControl(CDC* pDC, CXTPControl* pControl) {
  const CRect rc = pControl->GetRect();
  const BOOL bEnabled = pControl->GetEnabled();
  const int gutter = GetPopupGutterWidth();
  // Drawn before the check square, which would otherwise be covered by the highlight.
  if (bEnabled && (pControl->GetSelected() || pControl->GetPressed())) DrawHighlightRect(pDC, rc);
  if (pControl->GetChecked()) {
    // The check mark's place: a framed square in the gutter.
    CRect rcCheck(rc.left + 2, rc.top + 2, rc.left + gutter - 2, rc.bottom - 2);
    // An item 4 pixels high or less leaves no room for the square, and none is drawn.
    if (!rcCheck.IsRectEmpty()) {
      pDC->FillSolidRect(&rcCheck, m_clrChecked);
      pDC->Draw3dRect(&rcCheck, m_clrSelectedBorder, m_clrSelectedBorder);
    }
  }
  const COLORREF clrText = GetControlTextColor(pControl);
  // CXTPPopupBar::CalcLayout adds up the same parts for the item's width (gutter, 4, caption, 8
  // spare, arrow column), so a change here has to be made there too or captions are cut off.
  CRect rcText(rc.left + gutter + 4, rc.top + GetIconRowHeight(pControl->GetParent()),
               rc.right - GetSplitDropDownWidth(), rc.bottom);
  const XTPControlType type = pControl->GetType();
  if (type == xtpControlPopup || type == xtpControlButtonPopup ||
      type == xtpControlSplitButtonPopup) {
    // A sub-popup: a small triangle pointing to where it opens.
    const int x = rc.right - GetSplitDropDownWidth() + 3;
    const int y = rc.top + (rc.Height() - 5) / 2;
    // Columns 5, 3 and 1 pixels tall, each starting one pixel lower, so the point faces right. In
    // a row 23 high the first starts 9 down.
    for (int i = 0; i < 3; ++i) pDC->FillSolidRect(x + i, y + i, 1, 5 - 2 * i, clrText);
  }
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(clrText);
  pDC->DrawText(pControl->GetCaption(), &rcText, DT_SINGLELINE | DT_VCENTER | DT_LEFT);
}

void CXTPPaintManager::DrawFloatingCaption(CDC* pDC, const CRect& rc, const std::string& title) {
  // This does not run inside DrawCommandBar, so it selects and restores the font itself.
  CFont* pOldFont = pDC->SelectObject(GetRegularFont());
  pDC->FillSolidRect(&rc, m_clrFloatingCaption);
  CRect rcText = rc;
  rcText.DeflateRect(4, 0);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(m_clrFloatingCaptionText);
  // Ampersands in a title are shown as they are, and a title too long for the caption ends in an
  // ellipsis.
  pDC->DrawText(title, &rcText,
                DT_SINGLELINE | DT_VCENTER | DT_LEFT | DT_NOPREFIX | DT_END_ELLIPSIS);
  pDC->SelectObject(pOldFont);
}

void CXTPPaintManager::SetCustomTheme(CXTPPaintManager* pTheme) {
  // Deletes the previous manager, so a pointer obtained earlier from XTPPaintManager() is no
  // longer valid. pTheme has to come from new.
  GlobalPaintManager().reset(pTheme);
  CustomThemeClass() = pTheme ? pTheme->GetRuntimeClass() : nullptr;
}

CXTPPaintManager* XTPPaintManager() {
  auto& manager = GlobalPaintManager();
  // Made on first use, and again after SetCustomTheme(nullptr). XTPHasCustomTheme stays false,
  // since no class is recorded.
  if (!manager) manager.reset(new CXTPPaintManager);
  return manager.get();
}

bool XTPHasCustomTheme() { return CustomThemeClass() != nullptr; }
