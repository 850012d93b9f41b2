#include "qo/session/MgrAlert.h"

CMgrAlert::CMgrAlert() { m_strName = "MgrAlert"; }

BOOL CMgrAlert::InitPos(CWnd* pParent) {
  m_pParent = pParent;
  return TRUE;
}
