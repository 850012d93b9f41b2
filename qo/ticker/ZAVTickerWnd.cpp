/*
 * Logs and returns FALSE from Create, so that call makes no window; otherwise it keeps a suspend
 * value and reports no symbols.
 */
#include "qo/ticker/ZAVTickerWnd.h"

#include "qo/base/AppLog.h"

IMPLEMENT_DYNCREATE(ZAVTickerWnd, CWnd)

BOOL ZAVTickerWnd::Create(CWnd* /*pPane*/, const CRect& /*rcClient*/, const CRect& /*rcTitle*/,
                          int /*nColumns*/) {
  QoLog().Write(QOLOG_INFO, "ZAVTickerWnd::Create() not available");
  return FALSE;
}

void ZAVTickerWnd::DestroyView() {
  if (::IsWindow(GetSafeHwnd())) DestroyWindow();
}

// Returns the former value, so a caller can restore it.
int ZAVTickerWnd::Suspend(int nSuspend) {
  const int old = m_nSuspend;
  m_nSuspend = nSuspend;
  return old;
}

int ZAVTickerWnd::GetSymbolsText(std::string* pText) {
  if (pText) pText->clear();
  return 0;
}
