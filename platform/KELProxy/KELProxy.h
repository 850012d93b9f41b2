#pragma once
// The report service's client library. Only what the market-data hub calls is here: the
// server clock it is told and the request that makes a TDF report ready. The report service
// itself is not connected yet, so requests to it answer "not available".

#include "win/Types.h"

// The server's clock (yyyymmdd, hhmmss) as last told; 0 and 0 before.
int KELSetServerTime(int date, int time);
void KELGetServerTime(int* date, int* time);

// Asks the report service to make the TDF report of a 16-character id ready. Non-zero when the
// service took the request; 0 while the report service is not available (or for a bad id).
int KELAsyncTDFReady(LPCSTR id);
