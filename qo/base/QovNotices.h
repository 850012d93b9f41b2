#pragma once
// Notice types of the login service's message (QOV_NOTIFY_MESSAGE, 1134; wParam) besides the
// service's own QOV_NOTIFY_LOGIN (0) and QOV_NOTIFY_COMMAND (3) of QOVProxy/QOVProxy.h. The
// session manager reads them first, then the market-data hub passes them on to its windows
// together with the trade-service notices it adds itself.

// The user's session was taken over by a login elsewhere.
constexpr int QOV_NOTIFY_DUP_USER = 1;
// The user's rights changed: the program logs in again.
constexpr int QOV_NOTIFY_AUTHORITY = 2;
// Configuration files changed on the server: they are downloaded again.
constexpr int QOV_NOTIFY_CONFIG = 4;
// A version check is due (QOVVersionCheck).
constexpr int QOV_NOTIFY_VERSION = 5;
// New system messages may wait (QOVMessageCheck).
constexpr int QOV_NOTIFY_SYS_MESSAGE = 6;
// The quote engine refused its key: the program logs in again.
constexpr int QOV_NOTIFY_MV_KEY_ERROR = 7;
// From the hub: a trade service logged in or out; record: the service id (32 bytes), then the
// login state (int, 0 logged out).
constexpr int QOV_NOTIFY_TRADE_LOGIN = 8;
// From the hub: a trade account's holdings list changed; record: two texts of 32 bytes, then
// the account kind (int, QovAccType).
constexpr int QOV_NOTIFY_TRADE_HOLDINGS = 9;
// The login service went offline.
constexpr int QOV_NOTIFY_OFFLINE = 11;
// A trading date of a trade service changed; record: the service's name first.
constexpr int QOV_NOTIFY_TRADE_DATE = 12;

// Value of a QOV_NOTIFY_LOGIN notice that ends the session instead of answering a login.
constexpr int QOV_LOGIN_LOGGED_OUT = 999;
