#pragma once
// The Hong Kong pay-money request (NXProxy2/TSHKPayMoney.h) over the connector's Hong Kong
// page 26 ("eHKPayMoney.aspx") for the first Hong Kong account given. Answer fields read: F0
// the day, F1 the signed amount, F2 the currency. Rows are outside input: one without currency,
// or with a day or amount that is no number, is left out with a log line.

#include <string>

#include "NXProxy2/TSHKPayMoney.h"
#include "NXProxy2/TradeSrvQueries.h"

bool IsHKPayMoneyRequestKind(int kind);
// The result (a new reference), never null.
ITSResult* RunHKPayMoneyRequest(const CTradeSrvRequestContext& context, int kind,
                                const void* record, int size, const NXP_ACCOUNT_INFO* accounts,
                                int accountCount);
// The list result made again from its answer text; null for a text that is no good answer.
ITSResult* RebuildHKPayMoneyResult(int kind, const std::string& answerText);
