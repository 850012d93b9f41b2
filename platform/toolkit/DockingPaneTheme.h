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
