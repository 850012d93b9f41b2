#pragma once
// The tab bar of a tick pane: one tab per class allowed in the pane's selectable slot (when there
// are at least two), labelled with the class's display name. The pane hears of it by WM_COMMAND:
// code 1 when the user picked another tab, code 7 for the rotation button.

#include "qoUI/QOTabCtrl.h"

class ITickPaneHost;

class CTickPaneTabCtrl : public CQOTabCtrl {
  DECLARE_DYNAMIC(CTickPaneTabCtrl)

 public:

  CTickPaneTabCtrl() = default;

  // Rebuilds the tabs from the pane's allowed classes, selects the tab of the page's sub-chart
  // (or of the first allowed class) and lets the pane show that class.
  void Refresh();
  // Selects the tab of the page's sub-chart, without telling the pane.
  void SelectCurrentSubchart();
  // The class of the selected tab; 0 when no tab is selected.
  int GetCurrentClass() const;
  BOOL HasSeveralTabs() const { return GetTabCount() > 1; }

 private:
  ITickPaneHost* GetPaneHost() const;
  // The tab of a class; -1 when it has none.
  int FindTab(int nClassIndex) const;
};
