#include "qo/session/MgrMsg.h"

#include <algorithm>

#include "NXProxy2/NXProxy2.h"
#include "qo/base/AppLog.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/SessionHost.h"
#include "qo/base/AppHost.h"

namespace {
constexpr UINT kMsgNotifyMsg = NXM_NOTIFY_MESSAGE;
}  // namespace

CMgrMsg::CMgrMsg() { m_strName = "MgrMsg"; }

BOOL CMgrMsg::Connect(int nOn, int nIndex) {
  if (nIndex == -1) {
    QoLog().Write(QOLOG_INFO, "CMgrMsg::Connect(%d, -1) message-service servers not available.",
                  nOn);
    return TRUE;
  }
  if (nIndex < 0) return FALSE;
  CAppHost* app = GetAppHost();
  if (app && app->ReadIniInt("App", "ConnMsg", 1) == 0) return TRUE;
  const CTradeSvcBase* svc = GetMgrNX()->GetTradeServiceAt(nIndex);
  if (!svc) return FALSE;
  // A service's message servers come from its accounts' server records, which the trade data
  // does not hand out yet: with no server there is nothing to connect or subscribe.
  QoLog().Write(QOLOG_INFO, "CMgrMsg::Connect(%d, %d) service %s has no message servers.", nOn,
                nIndex, svc->GetId().c_str());
  return TRUE;
}

BOOL CMgrMsg::SwitchTradeService(const std::string& id, int bOff) {
  const int index = GetMgrNX()->FindTradeServiceIndex(id);
  if (index < 0) return FALSE;
  return Connect(bOff ? 0 : 1, index);
}

BOOL CMgrMsg::ConnectTradeService(const std::string& id) {
  const int index = GetMgrNX()->FindTradeServiceIndex(id);
  if (index < 0) return FALSE;
  Connect(1, index);
  return TRUE;
}

void CMgrMsg::AddNotifyWnd(UINT nMsg, HWND hWnd) {
  if (nMsg != kMsgNotifyMsg || !hWnd) return;
  if (std::find(m_arrNotifyWnds.begin(), m_arrNotifyWnds.end(), hWnd) == m_arrNotifyWnds.end())
    m_arrNotifyWnds.push_back(hWnd);
}

void CMgrMsg::RemoveNotifyWnd(UINT nMsg, HWND hWnd) {
  if (nMsg != kMsgNotifyMsg) return;
  m_arrNotifyWnds.erase(std::remove(m_arrNotifyWnds.begin(), m_arrNotifyWnds.end(), hWnd),
                        m_arrNotifyWnds.end());
}

LRESULT CMgrMsg::Notify(UINT nMsg, WPARAM wParam, LPARAM lParam) {
  if (nMsg != kMsgNotifyMsg) return 0;
  // A receiver may register or remove windows while it handles the notice.
  const std::vector<HWND> targets = m_arrNotifyWnds;
  for (HWND hWnd : targets)
    if (::IsWindow(hWnd)) ::SendMessage(hWnd, nMsg, wParam, lParam);
  return 0;
}
