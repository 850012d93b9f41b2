#include "qo/trade/ActReportWnd.h"

BOOL CActReportWnd::CreateHidden(CWnd* pParent) {
  return Create(nullptr, "", WS_CHILD, CRect(0, 0, 0, 0), pParent, kWindowId);
}
