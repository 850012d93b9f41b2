#include "qo/dockpane/VexaHelpSource.h"

#include "win/Controls.h"
#include "win/Module.h"
#include "win/ToolTips.h"

int CVexaHelpSource::AddTab(CTabCtrl* pTab, int nIndex) {
  if (!pTab || !pTab->GetSafeHwnd()) return 0;
  // The image goes with the tab for the look of the strip; tabs show their text only.
  (void)m_nTabImage;
  pTab->InsertItem(nIndex, win::LoadStringText(m_nTabTextId).c_str());
  return 1;
}

int CVexaHelpSource::AddTabTip(CWnd* pWnd, CToolTipCtrl* pTip, int nIndex) {
  if (!pTip || !pTip->GetSafeHwnd() || !pWnd) return 0;
  pTip->DelTool(pWnd, m_nTipId);
  auto* tab = dynamic_cast<CTabCtrl*>(pWnd);
  CRect rc;
  if (!tab || !tab->GetItemRect(nIndex, &rc)) return 0;
  pTip->AddTool(pWnd, m_nTipId, &rc, m_nTipId);
  return 1;
}

void CVexaHelpSource::RemoveTabTip(CWnd* pWnd, CToolTipCtrl* pTip) {
  if (pWnd && pTip && pTip->GetSafeHwnd()) pTip->DelTool(pWnd, m_nTipId);
}
