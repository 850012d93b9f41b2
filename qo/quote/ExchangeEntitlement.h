#pragma once
// Whether the login grants the user an exchange's quotes of the kind that only some logins carry
// (the single-price order records of exchanges 8 and 9).

#include "win/Types.h"

// The login service's level of the exchange (login information 28, keyed by the id as decimal
// text): TRUE when it is 68 for exchange 8 or 69 for exchange 9; FALSE for any other exchange or
// without an answer.
BOOL HasExchangeEntitlement(int nExchID);
