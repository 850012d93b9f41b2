#pragma once
// Numbered window messages that pass between the layers: the engine's data notice, the notices
// of the login, message and trading services, and the trading model's requery. Each number has
// this one name; the windows that post or take them include this header.
#include "win/Types.h"

// The engine's data notice: wParam notice type, lParam ring slot index (WM_USER + 100). The
// symbol pool of the trading model passes it on with wParam kind, lParam the symbol text.
inline constexpr UINT WM_MV_NOTIFY = 0x0400 + 100;
static_assert(WM_MV_NOTIFY == 1124);
inline constexpr UINT QOM_APP_NOTIFY = 1134;  // login-service notice
// The message channel's notice (NXMGetNotify); posted to the window of NXMInit.
inline constexpr UINT NXM_NOTIFY_MESSAGE = 1144;
inline constexpr UINT QOM_KEL_NOTIFY = 1154;     // report-service notice
inline constexpr UINT QOM_MSGSVC_NOTIFY = 1164;  // message-service push
// The trading proxy's notice (NXGetNotify): wParam kind, lParam TRADE_NOTIFY_RECORD; posted to
// the window of NXPInit.
inline constexpr UINT NXP_TRADE_NOTIFY_MESSAGE = 1174;
inline constexpr UINT QOT_REQUERY = 1379;  // requery: wParam sender, lParam market code
