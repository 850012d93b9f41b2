#pragma once
// States and call arguments of a trade service's session (CMgrNX2, one per service index).

// The session's state (TradeConnState).
constexpr int TS_NOT_CONNECTED = 0;
constexpr int TS_LOGGING_IN = 1;
constexpr int TS_LOGGED_IN = 2;

// HandleConn (index, owner, bFresh, nAccType, nSeparate).
constexpr int TS_LOGIN_FRESH = 1;  // bFresh: a first login of the service
constexpr int TS_LOGIN_AGAIN = 0;  // bFresh: a login again, which must keep the service's UID
constexpr int TS_ACC_TYPE_OF_METHOD = -1;   // nAccType: the account type of the login method
constexpr int TS_SEPARATE_OF_EDITION = -1;  // nSeparate: the edition's default
constexpr int TS_SEPARATE = 1;              // nSeparate: the accounts are logged in apart

// The parameter of a disconnect (Connect (index, FALSE, parameter)).
constexpr int TS_DISCONNECT_ASK = 0;    // asks the user first, resets the certificate plug-ins
constexpr int TS_DISCONNECT_QUIET = 1;  // logs out without questions
