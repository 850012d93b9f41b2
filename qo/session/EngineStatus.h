#pragma once
// Status codes of the quote engine's system-status notice (MVS_SystemStatus: an int at byte 0),
// as its real-time feed reports its connection. 1xx tell the connection's course, 2xx errors the
// session only logs.

constexpr int MV_STATUS_CONNECTED = 100;       // the real-time feed connected
constexpr int MV_STATUS_DISCONNECTED = 101;    // the connection broke; the feed reconnects
constexpr int MV_STATUS_CONNECT_FAILED = 102;  // a connection attempt failed
constexpr int MV_STATUS_SWAP_GROUP = 104;      // the server group is to be swapped
constexpr int MV_STATUS_RETRY = 105;           // the feed tries the connection again
constexpr int MV_STATUS_CONNECT_ERROR = 201;   // a connection error
constexpr int MV_STATUS_CLIENT_VERSION = 202;  // the server refused the client's version
constexpr int MV_STATUS_ALIVE_ERROR = 203;     // a keep-alive frame was wrong
constexpr int MV_STATUS_UNKNOWN_ERROR = 299;
