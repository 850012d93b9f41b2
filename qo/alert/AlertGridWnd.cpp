/*
 * Turns down creation and reports an empty symbol text, while the suspend value is kept across
 * calls.
 */
#include "qo/alert/AlertGridWnd.h"

#include "qo/base/AppLog.h"

IMPLEMENT_DYNCREATE(CAlertGridWnd, CWnd)

BOOL CAlertGridWnd::Create(CWnd* /*pPane*/, const CRect& /*rcClient*/, const CRect& /*rcTitle*/,
                           int /*nColumns*/) {
  QoLog().Write(QOLOG_INFO, "CAlertGridWnd::Create() not available");
  return FALSE;
}

void CAlertGridWnd::DestroyView() {
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
}

// Handing back the old value lets a caller restore it, so suspends can nest.
int CAlertGridWnd::Suspend(int nSuspend) {
  const int old = m_nSuspend;
  m_nSuspend = nSuspend;
  return old;
}

int CAlertGridWnd::GetSymbolsText(std::string* pText) {
  if (pText) pText->clear();
  return 0;
}
