#include "qo/base/MiniTradeKeyForwarder.h"

#include "win/Messages.h"
#include "win/Wnd.h"

int CMiniTradeKeyForwarder::Forward(MSG* pMsg) {
  if (!pMsg || !m_pTarget || !m_pTarget->GetSafeHwnd()) return -1;
  switch (pMsg->message) {
    case WM_KEYDOWN:
      if (pMsg->wParam == VK_F5) {
        m_pTarget->SendMessage(QOM_RELOAD_DATA, 0, 0);
        return -1;
      }
      m_pTarget->SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
      return 0;
    case WM_KEYUP:
    case WM_CHAR:
      m_pTarget->SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
      return 0;
    case WM_SYSKEYDOWN:
      if (pMsg->wParam != VK_F10) return -1;
      m_pTarget->SendMessage(WM_COMMAND, QOM_MINI_TRADE_F10_COMMAND, 0);
      return 1;
    case WM_LBUTTONDOWN:
    case WM_RBUTTONDOWN:
      m_pTarget->SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
      return -1;
    case WM_RBUTTONUP:
      m_pTarget->SendMessage(pMsg->message, pMsg->wParam, pMsg->lParam);
      return 1;
    default:
      return -1;
  }
}
