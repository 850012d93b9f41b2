// The main frame's data warning indicator: the quote-engine manager's warnings reach the
// indicator its easy toolbar hosts.

#include "qo/frame/MainFrame.h"
#include "qo/trade/WarningIndicator.h"

CWarningIndicator* CMainFrame::GetWarningIndicator() const {
  return dynamic_cast<CWarningIndicator*>(m_pEasyStatic.get());
}

void CMainFrame::UpdateWarningIndicator(int nKind, BOOL bOn) {
  if (CWarningIndicator* indicator = GetWarningIndicator()) indicator->Update(nKind, bOn);
}
