#pragma once
// What the trade login needs from the windows and settings around it: the trade login, re-login
// and first-trade-data dialogs, the UID password prompt, the forced update, message boxes, the
// logout popup, the trade panes, the external browser and the trading services' own settings.
// The manager calls through this so it runs before those windows exist and so tests can watch
// what a login asked for. UI thread only.

#include <string>

#include "win/Types.h"

class CTradeMessageDlg;
class CWnd;
class ITSConfig;

class ITradeLoginUi {
 public:
  virtual ~ITradeLoginUi() = default;
  // The trade login dialog for the service, run modally; 1 when it ended with OK.
  virtual int RunTradeLoginDlg(int nIndex, ITSConfig* pConfig) = 0;
  // The trade re-login dialog for another account of the service; 1 when it ended with OK.
  virtual int RunReLoginDlg(ITSConfig* pConfig, const std::string& serviceId) = 0;
  // The first-trade-data dialog, run modally after the working UID changed.
  virtual void RunFirstTradeDataDlg() = 0;
  // Asks the password of a further UID; 1 when confirmed (the password is then non-empty).
  virtual int PromptUidPassword(const std::string& uid, std::string& password) = 0;
  // A login answered with code 17: the update information for the forced-update handling.
  virtual void HandleForceUpdate(const std::string& updateInfo) = 0;
  // The forced-update dialog after the trade login dialog was left.
  virtual void OpenForceUpdateDlg() = 0;
  // A message box owned by pOwner (the frame manager when null).
  virtual void ShowMessage(CWnd* pOwner, const std::string& text) = 0;
  // The frame manager's logout popup with the text as its body.
  virtual void ShowPopupLogout(const std::string& text) = 0;
  // Every main frame refreshes its trade pane.
  virtual void RefreshTradePanes() = 0;
  virtual void OpenUrlInBrowser(const std::string& url) = 0;
  // One field of a keyed action of the trading service's own settings; empty when not set.
  virtual std::string GetServiceFormatInfo(const std::string& serviceId, int nAction,
                                           int nField) = 0;

  // ---- After a connection: certificates, passwords and the settlement reminder ----
  // The change-password dialog of the service (the UID and its current password given); its
  // result, the new password in newPassword after IDOK.
  virtual int RunChangePasswordDlg(int nIndex, const std::string& uid, int bFromNotice,
                                   std::string& newPassword) = 0;
  // The certificate check dialog of the service, through the frame manager.
  virtual int RunCACheckDlg(const std::string& serviceId) = 0;
  // The settlement reminder, over the first main frame.
  virtual void RunSettleRemindDlg() = 0;
  // A trade message dialog, modeless through the frame manager; FALSE when it cannot show.
  virtual BOOL ShowTradeMessage(CTradeMessageDlg* pDlg) = 0;
  // The session's logout (the data service and the quote engine with it) for the reason.
  virtual void LogoutSession(int nReason) = 0;
  // The tray's and the status bars' trade state of the service.
  virtual void NotifyTradeState(const std::string& serviceId, int nState) = 0;
};

// The program's windows: the dialogs of the session, message boxes, the logout popup and the
// frame manager's services; what has no form here is logged as not available. The trading
// services' own settings come from the settings cache the frame manager fills.
class CDefaultTradeLoginUi : public ITradeLoginUi {
 public:
  int RunTradeLoginDlg(int nIndex, ITSConfig* pConfig) override;
  int RunReLoginDlg(ITSConfig* pConfig, const std::string& serviceId) override;
  void RunFirstTradeDataDlg() override;
  int PromptUidPassword(const std::string& uid, std::string& password) override;
  void HandleForceUpdate(const std::string& updateInfo) override;
  void OpenForceUpdateDlg() override;
  void ShowMessage(CWnd* pOwner, const std::string& text) override;
  void ShowPopupLogout(const std::string& text) override;
  void RefreshTradePanes() override;
  void OpenUrlInBrowser(const std::string& url) override;
  std::string GetServiceFormatInfo(const std::string& serviceId, int nAction, int nField) override;
  int RunChangePasswordDlg(int nIndex, const std::string& uid, int bFromNotice,
                           std::string& newPassword) override;
  int RunCACheckDlg(const std::string& serviceId) override;
  void RunSettleRemindDlg() override;
  BOOL ShowTradeMessage(CTradeMessageDlg* pDlg) override;
  void LogoutSession(int nReason) override;
  void NotifyTradeState(const std::string& serviceId, int nState) override;
};

// The one the trading manager falls back on when none is installed.
ITradeLoginUi& DefaultTradeLoginUi();
