#pragma once
// What the login service keeps of the trading services for the whole program: each service's
// trade accounts and status, the trading dates of its markets and account types, and the symbols
// each account holds. QOVObj writes them (the trading-service objects), QOVProxy answers them.
// Any thread; every access holds the state's lock.

#include <cstdint>
#include <string>

#include "win/Types.h"

#pragma pack(push, 1)
// A trading date: the dates as the times of their local midnights, and the date's mark.
struct QOV_TDATE {
  int32_t tDate;
  int32_t nMark;
  int32_t tLast;
};
struct QOV_ACCTDATE {
  int32_t tDate;
};
// A trading service the program registers (288 bytes; the layout of the proxy's NXP_TSINFO).
struct QOV_TSINFO {
  char szID[32];
  char szName[256];
};
// A trade account of a service (804 bytes).
struct QOV_ACCOUNTINFO {
  int32_t nAccType;
  char szAccount[32];
  char szText1[256];
  char szText2[256];
  char szText3[256];
};
#pragma pack(pop)
static_assert(sizeof(QOV_TDATE) == 12);
static_assert(sizeof(QOV_ACCOUNTINFO) == 804);

// The trading date of a market date type of the service; FALSE when none was set.
BOOL QOVGetTDate(LPCSTR serviceId, int type, QOV_TDATE* date);
BOOL QOVGetAccTDate(LPCSTR serviceId, int accType, QOV_ACCTDATE* date);
// The service's status (1 processing, 0 not); 0 for an unknown service.
int QOVGetTSStatus(LPCSTR serviceId);
// The number of the service's accounts, and the one at the index (FALSE outside).
int QOVGetTSAccountCount(LPCSTR serviceId);
BOOL QOVGetTSAccount(LPCSTR serviceId, int index, QOV_ACCOUNTINFO* info);
// The symbols the account holds, "," between them; FALSE when no list was stored.
BOOL QOVGetAccountHolding(LPCSTR serviceId, LPCSTR account, int accType, std::string& list);

namespace qov {
// Forgets every service's trade state (QOVFini).
void ResetTradeState();
}  // namespace qov
