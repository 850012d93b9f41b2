/*
 * Turns the requests of a trade login into dialogs, message boxes and frame manager calls. The
 * class has no data members: the frame manager, the login data and the service settings are
 * fetched during the call that needs them. Without a frame manager a method logs an error, hands
 * back a value that means "not done", or does nothing. Requests that have no window behind them
 * are only logged, and give 0 where a result is due. LogoutSession is the one method that changes
 * session state itself, and its steps depend on their order.
 */
#include "qo/session/TradeLoginUi.h"

#include <algorithm>

#include "qo/base/AppHost.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/FrameMgrHost.h"
#include "qo/base/MainFrameHost.h"
#include "qo/base/TradeSvcSetting.h"
#include "qo/session/CACheckDlg.h"
#include "qo/session/ChangePwdDlg.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/LoginTrade2Dlg.h"
#include "qo/session/MgrMv.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/MgrQov.h"
#include "qo/session/QovLoginUi.h"
#include "qo/session/SessionHost.h"
#include "qo/session/SettleRemindDlg.h"
#include "qo/session/ShellUtil.h"
#include "qo/session/TradeDataLoadDlg.h"
#include "qo/session/TradeMessageDlg.h"
#include "qo/session/TradeSession.h"
#include "qoTrade/DealMgr.h"

namespace {

// The reason for the second disconnect in LogoutSession; it stays the same whatever reason the
// caller gave for the first.
constexpr int kDisconnectAll = 3;

// The first main frame with a window; null when none is open.
CWnd* TluFirstMainFrame() {
  // Only the frame at index 0 is tried. While it has no window the result is null, and the dialogs
  // that take it as their parent are built without one.
  CFrameMgrHost* frameMgr = GetFrameMgrHost();
  if (!frameMgr || frameMgr->GetMainFrameCount() == 0) return nullptr;
  CMainFrameHost* frame = frameMgr->GetMainFrameHost(0);
  return frame && frame->GetSafeHwnd() ? frame : nullptr;
}

}  // namespace

int CDefaultTradeLoginUi::RunTradeLoginDlg(int nIndex, ITSConfig* pConfig) {
  CFrameMgrHost* frameMgr = GetFrameMgrHost();
  if (!frameMgr) {
    QoLog().Write(QOLOG_ERROR, "CMgrNX::DoTradeConnect() trade login dialog not available.");
    return 0;
  }
  // The dialog lives on the stack for the modal call only, so the service index and its
  // configuration must be set before it runs. Any result other than IDOK becomes 0.
  CLoginTrade2Dlg dlg;
  dlg.SetConfig(nIndex, pConfig);
  return frameMgr->DoModalDialog(&dlg) == IDOK ? 1 : 0;
}

int CDefaultTradeLoginUi::RunReLoginDlg(ITSConfig*, const std::string&) {
  QoLog().Write(QOLOG_ERROR, "CMgrNX2::LoginOtherAccount() re-login dialog not available.");
  return 0;
}

void CDefaultTradeLoginUi::RunFirstTradeDataDlg() {
  CTradeDataLoadDlg dlg(TluFirstMainFrame());
  dlg.DoModal();
}

// The password argument is left as the caller passed it, so it may be used only after a result of
// 1.
int CDefaultTradeLoginUi::PromptUidPassword(const std::string&, std::string&) {
  QoLog().Write(QOLOG_ERROR, "CMgrNX::ConnectUid() UID password prompt not available.");
  return 0;
}

void CDefaultTradeLoginUi::HandleForceUpdate(const std::string&) {
  QoLog().Write(QOLOG_ERROR, "CMgrNX::HandleConnResult() forced update not available.");
}

void CDefaultTradeLoginUi::OpenForceUpdateDlg() {
  if (CFrameMgrHost* frameMgr = GetFrameMgrHost())
    frameMgr->ShowUpdateRequired();
  else
    QoLog().Write(QOLOG_ERROR, "CMgrNX::DoTradeConnect() forced-update dialog not available.");
}

void CDefaultTradeLoginUi::ShowMessage(CWnd* pOwner, const std::string& text) {
  ShowFrameMessage(text.c_str(), pOwner, MB_OK);
}

void CDefaultTradeLoginUi::ShowPopupLogout(const std::string& text) {
  if (IQovLoginUi* ui = GetQovLoginUi())
    ui->ShowPopupLogout(text);
  else
    QoLog().Write(QOLOG_ERROR, "CMgrNX::HandleConnResult() logout popup not available.");
}

void CDefaultTradeLoginUi::RefreshTradePanes() {
  if (CFrameMgrHost* frameMgr = GetFrameMgrHost()) frameMgr->RefreshTradeBars();
}

void CDefaultTradeLoginUi::OpenUrlInBrowser(const std::string& url) {
  OpenUrlInDefaultBrowser(url);
}

std::string CDefaultTradeLoginUi::GetServiceFormatInfo(const std::string& serviceId, int nAction,
                                                       int nField) {
  // Stays empty when the service has no settings entry, so the caller needs no separate check for
  // an unknown service.
  std::string text;
  if (const CTradeSvcSetting* setting = GetTradeSvcSetting(serviceId))
    setting->FormatInfo(text, nAction, nField);
  return text;
}

int CDefaultTradeLoginUi::RunChangePasswordDlg(int nIndex, const std::string& uid, int bFromNotice,
                                               std::string& newPassword) {
  CFrameMgrHost* frameMgr = GetFrameMgrHost();
  if (!frameMgr) {
    QoLog().Write(QOLOG_ERROR, "CMgrNX::ShowChangePasswordDialog() not available.");
    // IDCANCEL, not 0, so that the caller sees the same result as for a dialog the user left
    // without a change.
    return IDCANCEL;
  }
  CChangePwdDlg dlg(TluFirstMainFrame());
  CLoginInfo* login = GetLoginInfo();
  dlg.SetCallerTexts(uid, login ? login->m_tradeLoginSetting.m_strTradePWD : std::string());
  dlg.SetServiceIndex(nIndex);
  dlg.SetShowNotice(bFromNotice);
  // The limits reach the dialog only when the service has a settings entry and GetPwdSetting
  // succeeds. Otherwise SetLengthLimits is not called at all, so the two zeros are never passed on
  // as limits by default.
  int minLength = 0, maxLength = 0;
  if (const CTradeSvcSetting* setting = GetTradeSvcSetting(GetMgrNX()->GetTradeServiceId(nIndex));
      setting && setting->GetPwdSetting(minLength, maxLength))
    dlg.SetLengthLimits(minLength, maxLength);
  const int result = static_cast<int>(frameMgr->DoModalDialog(&dlg));
  // The caller's string is written after IDOK only; with any other result it keeps its old
  // content.
  if (result == IDOK) newPassword = dlg.GetNewPassword();
  return result;
}

int CDefaultTradeLoginUi::RunCACheckDlg(const std::string& serviceId) {
  CFrameMgrHost* frameMgr = GetFrameMgrHost();
  // 0 is neither IDOK nor IDCANCEL, so it stands apart from both ways of closing the dialog.
  if (!frameMgr) return 0;
  CCACheckDlg dlg;
  dlg.SetServiceId(serviceId);
  return static_cast<int>(frameMgr->DoModalDialog(&dlg));
}

void CDefaultTradeLoginUi::RunSettleRemindDlg() {
  CSettleRemindDlg dlg(TluFirstMainFrame());
  dlg.DoModal();
}

// The window stays open after this returns, so the caller must keep pDlg alive as long as the
// message should show: destroying the object closes its window.
BOOL CDefaultTradeLoginUi::ShowTradeMessage(CTradeMessageDlg* pDlg) {
  CFrameMgrHost* frameMgr = GetFrameMgrHost();
  return frameMgr && pDlg ? frameMgr->ShowModelessDialog(pDlg, CTradeMessageDlg::IDD) : FALSE;
}

void CDefaultTradeLoginUi::LogoutSession(int nReason) {
  CMgrBase* mgr = IsTradeLoginEdition() ? static_cast<CMgrBase*>(GetMgrNX())
                                        : static_cast<CMgrBase*>(GetMgrQov());
  // The main manager goes first. When it is null or its Connect gives 0, nothing else is touched,
  // so a refused logout leaves the other connection, the automatic logout time and the state as
  // they were.
  if (!mgr || !mgr->Connect(0, nReason)) return;
  if (CMgrMv* mv = GetMgrMv()) mv->Connect(0, kDisconnectAll);
  if (CLoginInfo* login = GetLoginInfo()) login->m_strAutoLogoutTime.clear();
  mgr->SetState(0);
}

void CDefaultTradeLoginUi::NotifyTradeState(const std::string& serviceId, int nState) {
  if (CFrameMgrHost* frameMgr = GetFrameMgrHost()) frameMgr->OnTradeStateChanged(serviceId, nState);
  // The frame manager is looked up again rather than reused, so the second notice is skipped if
  // the first one led to its removal.
  if (CFrameMgrHost* frameMgr = GetFrameMgrHost()) frameMgr->OnMiniTradeLoginChanged(serviceId, nState);
}

ITradeLoginUi& DefaultTradeLoginUi() {
  // Created at the first call and kept until the program ends, so the reference may be stored.
  static CDefaultTradeLoginUi ui;
  return ui;
}
