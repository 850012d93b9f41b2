#pragma once
// The sub-chart tabs of a tick pane: one tab per class the pane offers in its selectable slot
// (when it offers at least two), titled with the class's name, the current sub-chart selected.
// It keeps the pane, its "Subchart" setting and the tabs consistent; the pane hears of a click
// by WM_COMMAND: code 1 when the user picked another tab, code 7 for the rotation button.
// It draws as the UI library's strip: the program's owner-drawn strip writes the selected tab's
// text in the colour of its body on the bottom-aligned strip, where it could not be read.

#include <vector>

#include "qoUI/QOTabCtrl.h"

class CTickModeData;
class ITickPaneHost;

class CTickSubchartTabs : public CQOTabCtrl {
  DECLARE_DYNAMIC(CTickSubchartTabs)

 public:
  // What the strip answers without a pane (or settings).
  static constexpr int kNoPaneCount = 19;
  // The tabs' text height, whatever the font they take the face of.
  static constexpr int kFontHeight = -12;
  static constexpr int kDefaultSubchart = 3;

  CTickSubchartTabs() = default;

  // Makes the page's sub-chart valid (the pane shows the default for one it does not offer),
  // rebuilds the tabs and selects it; FALSE without settings.
  BOOL Refresh();
  // Selects the tab of the page's sub-chart, without telling the pane; FALSE without settings.
  BOOL SelectCurrent();
  int GetCurrent() const { return m_nCurrent; }
  // The tabs in the face of the given font at the strip's own height; bRedraw measures and
  // repaints them at once.
  void SetTabFont(CFont* pFont, BOOL bRedraw);
  BOOL HasTabs() const { return GetSubchartCount() > 1; }
  int GetSubchartCount() const;

 private:
  ITickPaneHost* GetPaneHost() const;
  CTickModeData* GetSettings() const;
  int GetDefaultSubchart() const;
  // The position of a sub-chart among the offered ones (-1 when absent); the id itself
  // without a pane.
  int IndexOf(int nId) const;
  // The offered sub-chart at a position; the position itself past the list or without a pane.
  int SubchartAt(int nPos) const;
  void EnsureValid(int& nId);
  void RebuildTabs();
  BOOL SelectTab(int nId);

  std::vector<UINT> m_extra;  // kept empty
  int m_nCurrent = kDefaultSubchart;
};
