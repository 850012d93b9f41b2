#pragma once
// How docking panes look: caption metrics and colours, and the tab settings new containers
// start from. The manager owns one theme; containers read it when they draw.

#include <memory>

#include "toolkit/TabControl.h"
#include "win/Gdi.h"

enum XTPDockingPanePaintTheme {
  xtpPaneThemeDefault = 0,
  xtpPaneThemeOffice = 1,
  xtpPaneThemeOffice2003 = 2,
  xtpPaneThemeVisualStudio2005 = 3,
  xtpPaneThemeOffice2007 = 4,
  xtpPaneThemeCustom = 99,
};

// Which way a docked container's caption runs.
enum XTPDockingPaneCaptionDirection {
  xtpPaneCaptionHorizontal = 0,  // a strip along the top, text reading left to right
  xtpPaneCaptionVertical = 1,    // a strip down the left edge, text in the vertical font
  xtpPaneCaptionAutoBySize = 2,  // vertical while the container is wider than high
};

class CXTPDockingPaneCaptionButton;
class CDC;

class CXTPDockingPaneTheme {
 public:
  CXTPDockingPaneTheme();
  virtual ~CXTPDockingPaneTheme();
  CXTPDockingPaneTheme(const CXTPDockingPaneTheme&) = delete;
  CXTPDockingPaneTheme& operator=(const CXTPDockingPaneTheme&) = delete;

  // Re-reads what depends on the system; derived themes adjust their settings after it.
  virtual void RefreshMetrics();

  // Caption height: the caption font's cell height + 6.
  int GetCaptionHeight() const;
  // The width of a vertical caption: the vertical caption font's upright cell height + 6.
  int GetVerticalCaptionWidth() const;
  // Whether a docked container of that client size gets a vertical caption.
  BOOL IsCaptionVertical(CSize szContainer) const;

  // Draws one of the toolkit's own caption buttons (close, auto-hide, maximize, restore,
  // menu): a pressed button filled with the pressed colour, a hot one with the hot colour, both
  // framed in clrButton (the caption's text colour), then its glyph in clrButton. Buttons of
  // other ids have no look here: a theme that adds such a button draws it after the base.
  virtual void DrawCaptionButton(CDC* pDC, CXTPDockingPaneCaptionButton* pButton,
                                 COLORREF clrButton);
  static BOOL IsToolkitCaptionButton(UINT nID);
  // The tab settings (position, layout, colours, font) new containers copy.
  CXTPTabPaintManager* GetTabPaintManager() const { return m_pTabPaintManager.get(); }
  // Takes ownership.
  void SetTabPaintManager(CXTPTabPaintManager* pManager);

  LOGFONT m_lfCaption{};
  COLORREF m_clrActiveCaption = 0;
  COLORREF m_clrInactiveCaption = 0;
  COLORREF m_clrCaptionText = 0;
  COLORREF m_clrActiveCaptionText = 0;
  COLORREF m_clrPaneFace = 0;
  COLORREF m_clrFrame = 0;
  COLORREF m_clrButtonHot = 0;      // a caption button under the mouse
  COLORREF m_clrButtonPressed = 0;  // a caption button held down

  // ---- Caption and tab options ----
  // The font of vertical captions (an escapement of 2700 reads down the strip).
  LOGFONT m_lfCaptionVertical{};
  XTPDockingPaneCaptionDirection m_captionDirection = xtpPaneCaptionHorizontal;
  // The active pane's container shows the active caption colours; otherwise every caption has
  // the inactive ones.
  BOOL m_bHighlightActiveCaption = TRUE;
  // The caption text in bold.
  BOOL m_bUseBoldCaptionFont = FALSE;
  // A container of one pane still shows its tab.
  BOOL m_bDrawSingleTab = FALSE;

 private:
  std::unique_ptr<CXTPTabPaintManager> m_pTabPaintManager;
};

// The Office 2003 look: blue captions, tabs along the bottom.
class CXTPDockingPaneOffice2003Theme : public CXTPDockingPaneTheme {
 public:
  CXTPDockingPaneOffice2003Theme();
  void RefreshMetrics() override;
};

class CXTPDockingPaneManager;

// The face colour panes and their containers fill with: the manager's theme's, else the system's.
COLORREF GetPaneFaceColor(const CXTPDockingPaneManager* pManager);
