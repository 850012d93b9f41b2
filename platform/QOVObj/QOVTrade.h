#pragma once
// The login service's side of the trading services (the store of QOVProxy/QovTradeState.h):
// the trading-service objects register their accounts and status, hand over the trading dates
// of their markets and account types and store the symbols each account holds. A status change
// is announced to the notice window as notice 8 (service id, status) and a new holding list as
// notice 9 (service id, account, account type). Any thread.

#include "QOVProxy/QovTradeState.h"
#include "win/Types.h"

// Registers a trading service under its id with its name (a second registration renames it).
BOOL QOVAddTS(const QOV_TSINFO* info);
BOOL QOVAddTSAccount(LPCSTR serviceId, const QOV_ACCOUNTINFO* info);
BOOL QOVClearTSAccount(LPCSTR serviceId);
BOOL QOVSetTSStatus(LPCSTR serviceId, int status);
BOOL QOVSetTDate(LPCSTR serviceId, int type, const QOV_TDATE* date);
BOOL QOVSetAccTDate(LPCSTR serviceId, int accType, const QOV_ACCTDATE* date);
// The list: symbol codes joined by ",".
BOOL QOVSetAccountHolding(LPCSTR serviceId, LPCSTR account, int accType, LPCSTR list);
