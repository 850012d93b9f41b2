#pragma once
// The look of the trading screens' docked trade panes: the Office 2003 pane theme with captions
// that turn vertical on the wide, low trade panes, tabs that read down the strip, and the
// configuration button of the trade panes (6620) drawn as a rounded button with a glyph.

#include "toolkit/DockingPaneTheme.h"
#include "toolkit/TabPaintManager.h"

// The caption button of a trade pane that opens its configuration page.
constexpr UINT kTradePaneConfigButton = 6620;

// The vertical fonts of tabs on the left or right: made from the system's caption font in the
// toolkit's vertical face, 12 pixels high, reading down (escapement 2700).
class CVerticalTabPaintManager : public CXTPTabPaintManager {
 public:
  CVerticalTabPaintManager();
  void RefreshMetrics() override;

  // The vertical font of that weight, from the system's non-client metrics.
  static LOGFONT MakeVerticalFont(LONG nWeight);
};

class CQODockingPaneTheme : public CXTPDockingPaneOffice2003Theme {
 public:
  CQODockingPaneTheme();
  // The base's metrics, then the trade panes' fixed caption and tab options: captions vertical
  // while the container is wider than high, one caption look whatever pane is active, normal
  // caption weight, no tab for a lone pane; tabs of appearance 6, colour 32 and layout 1; the
  // vertical caption font.
  void RefreshMetrics() override;
  // The base draws every button; the configuration button then gets its rounded frame while
  // hot or pressed and its glyph.
  void DrawCaptionButton(CDC* pDC, CXTPDockingPaneCaptionButton* pButton,
                         COLORREF clrButton) override;

 private:
  static void DrawConfigButton(CDC* pDC, CXTPDockingPaneCaptionButton* pButton, COLORREF clrText,
                               COLORREF clrHot, COLORREF clrPressed);
};
