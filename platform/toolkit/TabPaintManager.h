#pragma once
// How tab strips look: positions, layouts, the colour and appearance sets and the fonts, kept as
// values that the tab manager (TabControl.h) draws with.
//
// Fonts: a normal and a bold font for tabs along the top or bottom, and a vertical normal and
// bold font for tabs along the left or right, whose captions run down the strip. While the
// manager uses the standard font, the normal font is the system's icon-title font, read again
// at every RefreshMetrics; SetFontIndirect gives a font of the program's own instead. The bold
// fonts are the normal ones at weight 700; the vertical ones are the normal ones turned by an
// escapement of 2700 (a derived manager may make its own in RefreshMetrics).

#include <string>

#include "win/Gdi.h"

class CDC;

enum XTPTabPosition {
  xtpTabPositionTop = 0,
  xtpTabPositionLeft = 1,
  xtpTabPositionBottom = 2,
  xtpTabPositionRight = 3,
};

enum XTPTabLayoutStyle {
  xtpTabLayoutAutoSize = 0,
  xtpTabLayoutSizeToFit = 1,
  xtpTabLayoutFixed = 2,
  xtpTabLayoutCompressed = 3,
};

enum XTPTabNavigateButton {
  xtpTabNavigateButtonLeft = 0,
  xtpTabNavigateButtonRight = 1,
};

enum XTPTabNavigateButtonFlags {
  xtpTabNavigateButtonNone = 0,       // never shown
  xtpTabNavigateButtonAutomatic = 1,  // shown while the items do not fit
  xtpTabNavigateButtonAlways = 2,
};

// The face the toolkit makes vertical fonts with (the DC turns the text itself).
std::string XTPGetVerticalFontFace();

// Draws one line of text in a turned font (escapement 900: reading up, 2700: reading down) in
// the DC's text colour: centred across rc, along the run from its start (the top for 2700, the
// bottom for 900) or centred with DT_CENTER, cut to rc; with DT_END_ELLIPSIS a run longer than
// rc ends in "...". A font without such an escapement draws as DrawText would on one line,
// vertically centred.
void XTPDrawVerticalText(CDC* pDC, const std::string& text, const CRect& rc, const LOGFONT& lf,
                         UINT nFormat);

class CXTPTabPaintManager {
 public:
  struct CColorSet {
    COLORREF clrHeaderFace;
    COLORREF clrButtonNormal;
    COLORREF clrButtonPushed;
    COLORREF clrButtonHighlighted;
    COLORREF clrButtonSelected;
    COLORREF clrFrameBorder;
    COLORREF clrText;
    COLORREF clrSelectedText;
    COLORREF clrDisabledText;
  };
  struct CAppearanceSet {
    // Space kept free around the items inside the header.
    CRect m_rcHeaderMargin;
  };

  CXTPTabPaintManager();
  virtual ~CXTPTabPaintManager();
  CXTPTabPaintManager(const CXTPTabPaintManager&) = delete;
  CXTPTabPaintManager& operator=(const CXTPTabPaintManager&) = delete;

  // Appearance and colour styles are numbers of the toolkit's catalogue; setting a colour style
  // resets the colour set to that style's colours.
  void SetAppearance(int nAppearance) { m_nAppearance = nAppearance; }
  int GetAppearance() const { return m_nAppearance; }
  void SetColor(int nColor);
  int GetColor() const { return m_nColor; }
  CColorSet* GetColorSet() { return &m_colorSet; }
  const CColorSet* GetColorSet() const { return &m_colorSet; }
  CAppearanceSet* GetAppearanceSet() { return &m_appearanceSet; }
  const CAppearanceSet* GetAppearanceSet() const { return &m_appearanceSet; }

  void SetLayout(XTPTabLayoutStyle layout) { m_layout = layout; }
  XTPTabLayoutStyle GetLayout() const { return m_layout; }
  void SetPosition(XTPTabPosition position) { m_position = position; }
  XTPTabPosition GetPosition() const { return m_position; }
  // Captions run down the strip (the left and right positions).
  BOOL IsVerticalPosition() const {
    return m_position == xtpTabPositionLeft || m_position == xtpTabPositionRight;
  }

  // ---- Fonts ----
  // A font of the program's own (the standard font is no longer used), or null for the
  // standard font again.
  void SetFontIndirect(const LOGFONT* pLogFont);
  const LOGFONT& GetFont() const { return m_lfNormal; }
  const LOGFONT& GetBoldFont() const { return m_lfBold; }
  const LOGFONT& GetVerticalFont(BOOL bBold) const {
    return bBold ? m_lfVerticalBold : m_lfVertical;
  }
  // The font an item's caption is drawn and measured in at the current position.
  const LOGFONT& GetItemFont(BOOL bBold) const;
  // Takes the fonts and the standard-font switch of another manager as they are.
  void CopyFonts(const CXTPTabPaintManager& from);

  void DisableLunaColors(BOOL bDisable) { m_bLunaColorsDisabled = bDisable; }
  BOOL IsLunaColorsDisabled() const { return m_bLunaColorsDisabled; }
  // Recomputes what depends on the system: the colour set of the current style and, while the
  // standard font is used, the fonts.
  virtual void RefreshMetrics();

  // ---- Measures ----
  int GetHeaderThickness() const;
  // Auto-size length of an item with that caption.
  int GetItemLength(const std::string& caption) const;

  // Switches of the look, kept for the caller.
  BOOL m_bHotTracking = FALSE;
  BOOL m_bShowIcons = TRUE;
  BOOL m_bBoldSelected = FALSE;
  BOOL m_bBoldNormal = FALSE;
  BOOL m_bClearTypeText = FALSE;
  BOOL m_bFillBackground = TRUE;
  BOOL m_bDrawTextEndEllipsis = TRUE;
  int m_nFixedTabWidth = 70;
  // The normal font is the system's icon-title font.
  BOOL m_bUseStandardFont = TRUE;

 protected:
  // Bold and vertical fonts from the normal one (see the header comment).
  void MakeDerivedFonts();

  LOGFONT m_lfNormal{};
  LOGFONT m_lfBold{};
  LOGFONT m_lfVertical{};
  LOGFONT m_lfVerticalBold{};

 private:
  int m_nAppearance = 0;
  int m_nColor = 0;
  XTPTabLayoutStyle m_layout = xtpTabLayoutAutoSize;
  XTPTabPosition m_position = xtpTabPositionTop;
  BOOL m_bLunaColorsDisabled = FALSE;
  CColorSet m_colorSet{};
  CAppearanceSet m_appearanceSet{};
};
