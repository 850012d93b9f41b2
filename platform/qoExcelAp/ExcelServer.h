#pragma once
// The spreadsheet server: feeds quotes, K-lines, indicators and history to spreadsheets through
// DDE.

#include "win/Types.h"

// There is no DDE spreadsheet server on this platform: FALSE, and the program goes on without it.
BOOL InitExcelServer(BOOL tradeLoginEdition, int reserved);
void FiniExcelServer();
