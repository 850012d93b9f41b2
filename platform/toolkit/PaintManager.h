#pragma once
// How the command bars look: a theme's colours, the regular font and the sizes derived from it,
// and the drawing of bars, controls, separators and grippers. Flat and plain: fills, lines and
// captions (the bars carry no images, so a control always shows its caption).

#include <string>

#include "toolkit/CommandBarsDefines.h"
#include "win/Gdi.h"
#include "win/Geometry.h"
#include "win/RuntimeClass.h"

class CDC;
class CXTPCommandBar;
class CXTPControl;

// The paint themes. The two Office 2007 themes (5 and 6) take a colour style by name
// (CXTPOffice2007Theme::SetImageHandle).
enum XTPPaintTheme {
  xtpThemeClassic = 0,
  xtpThemeFlat = 1,
  xtpThemeGradient = 2,
  xtpThemeNative = 3,
  xtpThemeSoft = 4,
  xtpThemeOffice2007 = 5,
  xtpThemeRibbon = 6,
  xtpThemeCustom = 7,
};

// The toolkit's numbered colours that the program asks for by number.
enum XTPColorIndex : UINT {
  xtpColorPopupFace = 30,             // the ground of popup bars
  xtpColorGripperShadow = 38,         // the dark dot of a gripper
  xtpColorDisabledText = 40,          // text of a disabled control
  xtpColorPopupBorder = 43,           // the frame of popups and drop-down lists
  xtpColorPushedText = 44,            // text on a pressed control
  xtpColorHighlightText = 45,         // text on a highlighted item
  xtpColorCheckedText = 46,           // text on a checked control
  xtpColorHighlightCheckedText = 47,  // text on a checked control under the pointer
  xtpColorBarFace = 55,               // bar and sizing-strip background
};

class CXTPPaintManager : public CObject {
  DECLARE_DYNCREATE(CXTPPaintManager)

 public:
  CXTPPaintManager();
  ~CXTPPaintManager() override;
  CXTPPaintManager(const CXTPPaintManager&) = delete;
  CXTPPaintManager& operator=(const CXTPPaintManager&) = delete;

  // A new paint manager of that theme (the caller owns it).
  static CXTPPaintManager* CreateTheme(XTPPaintTheme theme);
  // The program-wide theme (XTPPaintManager) becomes pTheme, which the toolkit then owns; null
  // goes back to the plain one.
  static void SetCustomTheme(CXTPPaintManager* pTheme);

  // The theme this manager draws, or the one it is built on.
  virtual XTPPaintTheme BaseTheme() const { return m_theme; }
  // Colours and font again from the theme (and the system colours).
  virtual void RefreshMetrics();

  // ---- Font and sizes ----
  // The font of captions; the tooltips and the status bar use it too.
  CFont* GetRegularFont() { return &m_fontRegular; }
  const LOGFONT& GetRegularLogFont() const { return m_lfRegular; }
  void SetFontIndirect(const LOGFONT* pLogFont);
  // The cell height of the regular font (the test metrics make it |lfHeight|).
  int GetFontHeight() const;
  int GetTextWidth(const std::string& text) const;
  // Height of a control on a horizontal bar: the font height and a margin.
  int GetControlHeight() const { return GetFontHeight() + 10; }
  // Border around the controls of a docked bar.
  int GetBarBorder() const { return 2; }
  // The room a bar leaves around its controls, side by side (left, top, right, bottom): the
  // bar's layout asks the theme. The base leaves GetBarBorder on every side.
  virtual CRect GetCommandBarBorders(CXTPCommandBar* pBar);
  int GetGripperSize() const { return 7; }
  int GetSeparatorSize() const { return 6; }
  // Width of the drop-down arrow part of a split button or a popup on a toolbar.
  int GetSplitDropDownWidth() const { return 11; }
  // The column at the left of a popup bar's items (where a check mark goes).
  int GetPopupGutterWidth() const { return GetControlHeight(); }
  // The icon row a bar showing text below icons puts above each caption.
  int GetIconRowHeight(const CXTPCommandBar* pBar) const;
  // Height of the caption of a floating bar.
  int GetFloatingCaptionHeight() const { return GetFontHeight() + 6; }

  // ---- Colours ----
  // A numbered colour of the theme (XTPColorIndex); other numbers are system colours.
  COLORREF GetXtremeColor(UINT nIndex) const;
  // The highlight of a chosen item in a list: the hot fill inside the hot frame.
  void DrawHighlightRect(CDC* pDC, const CRect& rc) const;
  COLORREF m_clrBarFace = 0;    // bar background
  COLORREF m_clrBarShadow = 0;  // the line under a docked bar, separators, grippers
  COLORREF m_clrBarHilite = 0;  // the light line of separators and grippers
  COLORREF m_clrBarText = 0;    // captions
  COLORREF m_clrBarTextDisabled = 0;
  COLORREF m_clrSelected = 0;        // a hot control's fill
  COLORREF m_clrSelectedBorder = 0;  // its frame
  COLORREF m_clrPressed = 0;         // a pressed control's fill
  COLORREF m_clrChecked = 0;         // a checked control's fill
  COLORREF m_clrSelectedText = 0;
  COLORREF m_clrMenuBarFace = 0;  // the menu bar's background
  COLORREF m_clrFloatingCaption = 0;
  COLORREF m_clrFloatingCaptionText = 0;
  COLORREF m_clrPopupFace = 0;  // a popup bar's ground

  // ---- Drawing ----
  // The whole bar: background, gripper, separators, controls and the expand button.
  virtual void DrawCommandBar(CDC* pDC, CXTPCommandBar* pBar);
  virtual void FillCommandBarEntry(CDC* pDC, CXTPCommandBar* pBar);
  virtual void DrawGripper(CDC* pDC, const CRect& rcGripper, BOOL bHorz);
  // A group separator in front of rcControl.
  virtual void DrawSeparator(CDC* pDC, const CRect& rcControl, BOOL bHorz);
  // One control in its state: hot, pressed, checked, disabled.
  virtual void DrawControl(CDC* pDC, CXTPControl* pControl);
  // One item of a popup bar: the gutter (a check mark's square), the caption after it and a
  // triangle for a sub-popup.
  virtual void DrawPopupControl(CDC* pDC, CXTPControl* pControl);
  // A plain button of a toolbar: drawn (bDraw) and measured. The base draws it as DrawControl
  // does and measures it by the bar's rule (CXTPControl::GetDefaultSize); themes of their own
  // change either.
  virtual CSize DrawControlToolBarParent(CDC* pDC, CXTPControl* pControl, BOOL bDraw);
  // The small downward triangle of drop-downs, centred in rc.
  virtual void DrawDropDownGlyph(CDC* pDC, const CRect& rc, COLORREF clr);
  virtual void DrawFloatingCaption(CDC* pDC, const CRect& rc, const std::string& title);
  // The text colour of a control in its state (disabled, pressed, checked, hot, plain).
  COLORREF GetControlTextColor(CXTPControl* pControl) const;

 protected:
  // The colours of the theme.
  virtual void RefreshColors();
  void CreateFonts();

  XTPPaintTheme m_theme = xtpThemeClassic;
  LOGFONT m_lfRegular{};
  CFont m_fontRegular;
};

// Whether a program-wide theme was set: new command bars then start with one of its class
// (CreateTheme(xtpThemeCustom)).
bool XTPHasCustomTheme();
// The toolkit's program-wide paint manager: the custom theme when one was set, else a plain one.
// Its regular font is "the toolkit's regular font" of windows that have no command bars.
CXTPPaintManager* XTPPaintManager();
