#pragma once
// The futures and options account's money requests (NXProxy2/TSFutWithdraw.h) over the
// trading-server connector's withdrawal pages: the paying-in and withdrawal bank accounts (35
// and 29), today's applications (9), an application (13) and its cancel (14). The two
// applications go out only with the certificate signature the request carries, made over the
// very fields the page sends (tsquery::SignText).

#include <string>

#include "NXProxy2/TSFutWithdraw.h"
#include "NXProxy2/TradeSrvParamRecord.h"
#include "NXProxy2/TradeSrvQueries.h"

bool IsFutWithdrawRequestKind(int kind);
// Runs the request for the first futures and options account given; the result (a new
// reference), never null.
ITSResult* RunFutWithdrawRequest(const CTradeSrvRequestContext& context, int kind,
                                 const void* record, int size, const NXP_ACCOUNT_INFO* accounts,
                                 int accountCount);
// A list result made again from its answer text (kinds 70 to 72); null for another kind or a
// text that is no good answer.
ITSResult* RebuildFutWithdrawResult(int kind, const std::string& answerText);
// The page fields of an application (p0 currency, p1 amount, p2 bank account, p3 bank id) or a
// cancel (p0 the application's id, p1 bank id, p2 bank account); empty for a record of the wrong
// size or another kind.
TradeSrvParamRecord FutWithdrawFields(int kind, const void* record, int size);
