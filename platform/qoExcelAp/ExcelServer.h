#pragma once
// The spreadsheet server: feeds quotes, K-lines, indicators and history to spreadsheets through
// DDE.

#include "win/Types.h"

class CWnd;

// There is no DDE spreadsheet server on this platform: FALSE, and the program goes on without it.
BOOL InitExcelServer(BOOL tradeLoginEdition, int reserved);
void FiniExcelServer();

// The spreadsheet links a user starts from the menus, under the server's name (string 47300):
// the quote link (with the user's data folder), the K-line link and the history link. Without
// DDE none can start: each logs that it is not available and answers FALSE.
BOOL DDEQuote(LPCSTR lpszServerName, LPCSTR lpszUserDataPath);
BOOL DDEKLine(LPCSTR lpszServerName);
BOOL DDEHist(LPCSTR lpszServerName);

// A quote list's symbols (comma separated) with a title set's field list (comma separated) shown
// in a sheet of the named server; the last value asks for a new sheet. No server: FALSE, logged.
BOOL ddeQuoteSeltitle(CWnd* pOwner, LPCSTR lpszName, LPCSTR lpszIDs, LPCSTR lpszFields, int nNew);
