/*
 * Turns a style-file name into a row of the built-in colour table and copies that row into the
 * colour fields the base class draws with. The name is only compared; no file is opened. The
 * current style is the one piece of state added here, and a change shows up in the colours only
 * once they are refreshed.
 */
#include "toolkit/Office2007Theme.h"

#include "win/TextCase.h"

IMPLEMENT_DYNCREATE(CXTPOffice2007Theme, CXTPPaintManager)
IMPLEMENT_DYNCREATE(CXTPRibbonTheme, CXTPOffice2007Theme)

namespace {

// The rows of kStyles are positional, so a field added or moved here has to be moved in each row
// too.
struct StyleColours {
  const char* iniName;
  COLORREF face, menuBarFace, shadow, hilite, text, textDisabled;
  COLORREF selected, selectedBorder, pressed, checked, caption, captionText;
};

// Indexed by CXTPOffice2007Theme::ColorStyle.
constexpr StyleColours kStyles[] = {
    {"OFFICE2007BLACK.INI", RGB(208, 212, 221), RGB(178, 182, 191), RGB(145, 153, 164),
     RGB(255, 255, 255), RGB(0, 0, 0), RGB(141, 141, 141), RGB(255, 231, 162), RGB(255, 189, 105),
     RGB(251, 140, 60), RGB(255, 213, 140), RGB(83, 83, 83), RGB(255, 255, 255)},
    {"OFFICE2007BLUE.INI", RGB(191, 219, 255), RGB(173, 209, 255), RGB(101, 147, 207),
     RGB(255, 255, 255), RGB(21, 66, 139), RGB(141, 141, 141), RGB(255, 231, 162),
     RGB(255, 189, 105), RGB(251, 140, 60), RGB(255, 213, 140), RGB(101, 147, 207),
     RGB(255, 255, 255)},
    {"OFFICE2007AQUA.INI", RGB(221, 224, 227), RGB(208, 212, 221), RGB(147, 153, 164),
     RGB(255, 255, 255), RGB(76, 83, 92), RGB(141, 141, 141), RGB(255, 231, 162),
     RGB(255, 189, 105), RGB(251, 140, 60), RGB(255, 213, 140), RGB(147, 153, 164),
     RGB(255, 255, 255)},
};

}  // namespace

CXTPOffice2007Theme::CXTPOffice2007Theme() {
  m_theme = xtpThemeOffice2007;
  // The base constructor's call reached only the base RefreshColors, because virtual calls stop at
  // the class under construction. This one loads the style's colours.
  RefreshColors();
}

BOOL CXTPOffice2007Theme::SetImageHandle(HINSTANCE, LPCSTR lpszIniFileName) {
  if (!lpszIniFileName) return FALSE;
  for (int i = 0; i < 3; ++i) {
    if (win::EqualNoCase(lpszIniFileName, kStyles[i].iniName)) {
      m_style = static_cast<ColorStyle>(i);
      RefreshColors();
      return TRUE;
    }
  }
  return FALSE;
}

std::string CXTPOffice2007Theme::GetIniFileName() const { return kStyles[m_style].iniName; }

// Does not call the base version, so a colour field added to the base needs a value here too.
void CXTPOffice2007Theme::RefreshColors() {
  const StyleColours& s = kStyles[m_style];
  m_clrBarFace = s.face;
  m_clrMenuBarFace = s.menuBarFace;
  m_clrBarShadow = s.shadow;
  m_clrBarHilite = s.hilite;
  m_clrBarText = s.text;
  m_clrBarTextDisabled = s.textDisabled;
  m_clrSelected = s.selected;
  m_clrSelectedBorder = s.selectedBorder;
  m_clrPressed = s.pressed;
  m_clrChecked = s.checked;
  m_clrSelectedText = RGB(0, 0, 0);
  m_clrFloatingCaption = s.caption;
  m_clrFloatingCaptionText = s.captionText;
  m_clrPopupFace = RGB(250, 250, 250);
}

// The colours are already loaded by the base constructor and depend on the style, not on m_theme.
CXTPRibbonTheme::CXTPRibbonTheme() { m_theme = xtpThemeRibbon; }
