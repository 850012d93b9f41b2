#pragma once
// The login state of the program, asked of the login manager: the trading manager in editions
// that log in through the trading service, the data-service manager otherwise.

#include <string>

#include "win/Types.h"

class CMgrBase;

// The login manager, null before the managers exist.
CMgrBase* GetLoginManager();
// The login manager when it reports a non-zero state, else null.
CMgrBase* GetLoginMgr();
BOOL IsLoggedIn();
int GetLoginState();
BOOL SetLoginState(int nState);
// Logs out (the login manager's Connect(0, reason)), disconnects the quote engine and clears the
// session end time; FALSE when there is no login manager or it refused.
BOOL Logout(int nReason);
// Logged in: logs out (reason 0 also ends the automatic login of a data-service edition).
// Logged out: a new login through the login manager (Connect(1, reason)).
void ToggleLogin(int nReason);
// TRUE when the trading service of that index is connected.
BOOL IsTradeServiceConnected(int nIndex);
// The password change of the login manager (command 1927).
int ChangeLoginPassword();
// The login server: the data service's chosen server (or its typed address with "qovsvr"),
// FALSE when there is neither; in trade-login editions the active trading service's server
// (the first service when none is active), else the last data-service server of the registry.
BOOL GetLoginServerAddress(std::string& address, std::string& path);
