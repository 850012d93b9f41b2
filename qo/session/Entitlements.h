#pragma once
// The user's rights as the rest of the program asks for them: the exchanges the login
// authorises, the features and pages the product mode allows, and the page commands the
// current page tab allows. UI thread only (the exchange set is not locked).

#include <functional>
#include <set>
#include <string>

#include "win/Types.h"

class CFrameMgrHost;
class CMainFrameHost;

// The login's per-exchange flag (login information item 28 keyed by the exchange number text):
// FALSE for an empty text (out untouched); otherwise out is the number read (0 when the service
// has none) and the answer is whether it is not 0.
BOOL GetExchangeLoginFlag(const std::string& exchange, int& out);
// Rebuilds the authorised exchanges from the login value "EXCHAUTH".
void BuildAuthorizedExchangeSet();
BOOL IsExchangeAuthorized(int nExchange);
const std::set<int>& GetAuthorizedExchangeSet();
// The exchange number of a symbol from its first base attribute record (0 to 35); 0 for a
// number outside, an unknown symbol or a null or empty id.
int GetSymbolExchangeNumber(const char* symbolId);
// Feature 14 is refused in product modes 0 and 4; everything else is allowed, and everything is
// allowed without an application object.
BOOL IsFeatureAllowed(int nFeature);
// Product modes 1, 2 and 4 have mode pages; every mode has them without an application object.
BOOL AllowsModePages(int nProductMode);
// Whether the main frame may run a page command on its current page tab (null frame or frame
// manager: see the rules below).
BOOL IsPageCommandAllowed(UINT nCmd, CMainFrameHost* pFrame, CFrameMgrHost* pFrameMgr);

// ---- The rules over explicit inputs ----
// The exchanges of an "EXCHAUTH" list: exchange 12 only when its flag is set, any other only
// when its flag is not set (flags by the item's text).
std::set<int> SelectAuthorizedExchanges(const std::string& exchAuth,
                                        const std::function<int(const std::string&)>& flagOf);
// nExchange as read from a base attribute record: kept within 0 to 35, else 0.
int ClampExchangeNumber(int nExchange);
// nTabType: the current page tab's type, or -1 without a frame or status bar. nSaveByAccount:
// the frame manager's IsSaveSettingByAccount, or -1 without a frame manager.
BOOL IsPageCommandAllowedOnTab(UINT nCmd, int nTabType, int nSaveByAccount);
// Feature and mode rules for a product mode; bHasApp FALSE: no application object.
BOOL IsFeatureAllowedInMode(int nFeature, int nProductMode, BOOL bHasApp);
BOOL AllowsModePagesInMode(int nProductMode, BOOL bHasApp);
