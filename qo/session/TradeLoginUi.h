#pragma once
// What the trade login needs from the windows around it: the trade login dialog, the forced
// update, message boxes, the trade panes and the external browser. The manager calls through
// this so it runs before those windows exist and so tests can watch what a login asked for.
// UI thread only.

#include <string>

class CWnd;
class ITSConfig;

class ITradeLoginUi {
 public:
  virtual ~ITradeLoginUi() = default;
  // The trade login dialog for the service, run modally; 1 when it ended with OK.
  virtual int RunTradeLoginDlg(int nIndex, ITSConfig* pConfig) = 0;
  // A login answered with code 17: the update information for the forced-update handling.
  virtual void HandleForceUpdate(const std::string& updateInfo) = 0;
  // The forced-update dialog after the trade login dialog was left.
  virtual void OpenForceUpdateDlg() = 0;
  virtual void ShowMessage(CWnd* pOwner, const std::string& text) = 0;
  // Every main frame refreshes its trade pane.
  virtual void RefreshTradePanes() = 0;
  virtual void OpenUrlInBrowser(const std::string& url) = 0;
};

// Message boxes go to the owner; the rest is logged as not available on this installation.
ITradeLoginUi& DefaultTradeLoginUi();
