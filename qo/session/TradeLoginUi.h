#pragma once
// What the trade login needs from the windows and settings around it: the trade login, re-login
// and first-trade-data dialogs, the UID password prompt, the forced update, message boxes, the
// logout popup, the trade panes, the external browser and the trading services' own settings.
// The manager calls through this so it runs before those windows exist and so tests can watch
// what a login asked for. UI thread only.

#include <string>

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
};

// The trade login dialog, message boxes and the logout popup go through the frame manager; the
// rest is logged as not available on this installation.
ITradeLoginUi& DefaultTradeLoginUi();
