#pragma once
// The DDE server library: other programs of the same user read quotes from the running program.
// DDE has no form on this system, so the server speaks the platform's window messages between
// processes instead (win/WndIpc.h: a window found by class name, WM_COPYDATA over a local socket
// in the user's private runtime folder, so only programs of the same user reach it).
//
// The server is a hidden top-level window of class "<service><application id>". A client names
// its own top-level window class in each request and gets the answers as WM_COPYDATA sent to that
// window. Requests (WM_COPYDATA to the server; dwData the request, the bytes a UTF-8 text of
// fields separated by tabs):
//   QODDE_REQUEST  "<client class>\t<symbol>\t<item>": the value once;
//   QODDE_ADVISE   the same: the value now and again whenever it changes;
//   QODDE_UNADVISE the same (item "*": every item of the symbol, symbol "*": everything).
// The answer of a request is 1 when it was taken, 0 when refused (a malformed text, an unknown
// item, a symbol the quote engine does not know, too many clients or links). The values come
// afterwards, as QODDE_DATA "<symbol>\t<item>\t<value>" to the client's window. Items: Name,
// Price, Bid, Ask, Volume, TotalVolume, Open, High, Low, RefPrice, Change, ChangeRatio, Time,
// UpLimit, DownLimit (the texts the program shows). UI thread. The values go out on a sender
// thread per client, so a client that is slow or never answers holds nothing; it is dropped with
// its links. A window of this program is never a client.

#include "win/Types.h"

constexpr ULONG_PTR QODDE_REQUEST = 1;
constexpr ULONG_PTR QODDE_ADVISE = 2;
constexpr ULONG_PTR QODDE_UNADVISE = 3;
constexpr ULONG_PTR QODDE_DATA = 101;

// Starts the server for the application under the service name, serving at most nMaxClients
// client windows with links at once. FALSE for an empty service name or when the window cannot
// be made. A second start ends the first.
BOOL InitDDEServer(LPCSTR appId, LPCSTR service, int nMaxClients);
void FiniDDEServer();
// The server's window (null while it does not run).
HWND GetDDEServerWnd();
// Links the server keeps (0 while it does not run).
int GetDDELinkCount();
// A data notice of the quote engine (type, record): the linked values that changed go out.
void OnDDEDSNotify(int nType, const void* pRecord);
