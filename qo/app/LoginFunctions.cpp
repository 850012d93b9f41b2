/*
 * Carries login questions and commands to one of two session managers, chosen on each call by the
 * edition, through their common base CMgrBase. GetLoginManager returns the chosen manager in
 * whatever state it is; GetLoginMgr hides it while it reports kNotConnected, and IsLoggedIn rests
 * on that difference. Logout and ToggleLogin also disconnect the quote engine, so that session and
 * feeds end together.
 */
#include "qo/app/LoginFunctions.h"

#include <algorithm>

#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/app/FrameMgr.h"
#include "qo/app/QocMgr.h"
#include "qo/app/qoApp.h"
#include "qo/session/ChangePwdDlg.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/MgrMv.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/MgrQov.h"
#include "qoTrade/DealMgr.h"

namespace {
// The quote engine's disconnect of every feed.
constexpr int kDisconnectAll = 3;

BOOL HasLoginMgr() { return GetLoginMgr() ? TRUE : FALSE; }
// The change-password dialog sits under this layer and asks it whether a login exists.
const bool g_bLoginMgrCheck = (CChangePwdDlg::SetLoginMgrCheck(&HasLoginMgr), true);
}  // namespace

CMgrBase* GetLoginManager() {
  if (IsTradeLoginEdition()) return GetMgrNX();
  return GetMgrQov();
}

CMgrBase* GetLoginMgr() {
  CMgrBase* mgr = GetLoginManager();
  // The trade service's states mirror the data service's (TS_NOT_CONNECTED is kNotConnected).
  return mgr && mgr->GetState() != CMgrQov::kNotConnected ? mgr : nullptr;
}

BOOL IsLoggedIn() { return GetLoginMgr() != nullptr; }

int GetLoginState() {
  CMgrBase* mgr = GetLoginManager();
  return mgr ? mgr->GetState() : CMgrQov::kNotConnected;
}

BOOL SetLoginState(int nState) {
  CMgrBase* mgr = GetLoginManager();
  if (mgr) mgr->SetState(nState);
  return TRUE;
}

BOOL Logout(int nReason) {
  CMgrBase* mgr = GetLoginManager();
  // A null manager or a refused disconnect returns before anything is changed: the feeds, the
  // logout time and the state stay as they were.
  if (!mgr || !mgr->Connect(0, nReason)) return FALSE;
  if (CMgrMv* mv = GetMgrMv()) mv->Connect(0, kDisconnectAll);
  GetLoginInfo()->m_strAutoLogoutTime.clear();
  mgr->SetState(CMgrQov::kNotConnected);
  return TRUE;
}

void ToggleLogin(int nReason) {
  CMgrBase* mgr = GetLoginManager();
  if (!mgr || !GetFrameMgr()) return;
  CMgrMv* mv = GetMgrMv();
  if (IsLoggedIn()) {
    if (!mgr->Connect(0, nReason)) return;
    if (mv) mv->Connect(0, kDisconnectAll);
    GetLoginInfo()->m_strAutoLogoutTime.clear();
    if (nReason == 0 && !IsTradeLoginEdition()) GetLoginInfo()->m_nAutoPro = 0;
    mgr->SetState(CMgrQov::kNotConnected);
    return;
  }
  // The feeds are dropped before a new login as well. The state is not set on this path, unlike
  // the logout above.
  if (mv) mv->Connect(0, kDisconnectAll);
  mgr->Connect(1, nReason);
}

BOOL IsTradeServiceConnected(int nIndex) {
  CMgrNX2* nx = GetMgrNX();
  return nx && nx->TradeConnState(nIndex) != 0;
}

int ChangeLoginPassword() {
  if (IsTradeLoginEdition()) {
    CMgrNX2* nx = GetMgrNX();
    return nx ? nx->CheckPasswordChange(0, 0, nullptr) : 0;
  }
  CMgrQov* qov = GetMgrQov();
  return qov ? qov->ShowChangePasswordDialog(0) : 0;
}

BOOL GetLoginServerAddress(std::string& address, std::string& path) {
  if (IsTradeLoginEdition()) {
    CMgrNX2* nx = GetMgrNX();
    if (!nx) return FALSE;
    // The max turns a negative index into 0, the first service: -1 becomes 0, while 2 stays 2.
    const int index = std::max(nx->FindTradeServiceIndex(DealMgr()->GetActServiceTSID()), 0);
    return nx->GetTradeServerPath(address, path, index, 1) ? TRUE : FALSE;
  }
  CMgrQov* qov = GetMgrQov();
  return qov && qov->GetActiveServer(address, path);
}
