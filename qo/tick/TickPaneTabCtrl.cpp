/*
 * Keeps the tabs in step with the pane's allowed classes: tab i stands for allowed class i, and
 * FindTab and GetCurrentClass translate through that shared index. The pane is reached through the
 * parent window, so without a suitable parent no class is found or shown.
 */
#include "qo/tick/TickChildNames.h"
#include "qo/tick/TickPaneTabCtrl.h"

#include "qo/tick/TickModeData.h"
#include "qo/tick/TickPaneHost.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CTickPaneTabCtrl, CQOTabCtrl)

ITickPaneHost* CTickPaneTabCtrl::GetPaneHost() const {
  return dynamic_cast<ITickPaneHost*>(GetParent());
}

int CTickPaneTabCtrl::FindTab(int nClassIndex) const {
  ITickPaneHost* host = GetPaneHost();
  if (!host) return -1;
  for (int i = 0; i < GetTabCount() && i < host->GetAllowedClassCount(); ++i) {
    if (host->GetAllowedClass(i) == nClassIndex) return i;
  }
  return -1;
}

void CTickPaneTabCtrl::Refresh() {
  ITickPaneHost* host = GetPaneHost();
  RemoveAllTabs();
  if (!host) return;
  const int count = host->GetAllowedClassCount();
  if (count >= 2) {
    for (int i = 0; i < count; ++i) {
      const int cls = host->GetAllowedClass(i);
      InsertTab(i, win::LoadStringText(tick_child::NameId(cls)).c_str());
    }
  }
  if (count < 1) return;
  CTickModeData* settings = host->GetTickModeData();
  int shown = host->GetAllowedClass(0);
  if (settings) {
    for (int i = 0; i < count; ++i) {
      // A stored sub-chart counts only if the pane allows it; otherwise the first allowed class
      // stays chosen.
      if (host->GetAllowedClass(i) == settings->GetSubchart()) shown = settings->GetSubchart();
    }
  }
  // A single allowed class has no tab, so FindTab returns -1 and the selection is skipped, yet
  // ShowTabChild still shows it.
  const int tab = FindTab(shown);
  if (tab >= 0) SetCurSel(tab, FALSE);
  host->ShowTabChild(shown);
  if (GetSafeHwnd()) Invalidate();
}

void CTickPaneTabCtrl::SelectCurrentSubchart() {
  ITickPaneHost* host = GetPaneHost();
  CTickModeData* settings = host ? host->GetTickModeData() : nullptr;
  if (!settings) return;
  const int tab = FindTab(settings->GetSubchart());
  if (tab >= 0) SetCurSel(tab, FALSE);
}

int CTickPaneTabCtrl::GetCurrentClass() const {
  ITickPaneHost* host = GetPaneHost();
  const int tab = GetCurSel();
  if (!host || tab < 0) return 0;
  return host->GetAllowedClass(tab);
}
