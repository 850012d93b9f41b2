#pragma once
// The futures and options account's history queries (NXProxy2/TSFutHistory.h) over the
// trading-server connector's pages: the closed positions (futures command 20), the past
// withdrawals (28) and the combined buy and sell statement (12), each for one futures account
// and the days asked for.

#include <string>

#include "NXProxy2/TSFutHistory.h"
#include "NXProxy2/TradeSrvQueries.h"

struct CTradeSrvAnswer;

bool IsFutHistoryRequestKind(int kind);
// Runs the request for the first futures and options account given; the result (a new
// reference), never null.
ITSResult* RunFutHistoryRequest(const CTradeSrvRequestContext& context, int kind,
                                const void* record, int size, const NXP_ACCOUNT_INFO* accounts,
                                int accountCount);
// A result made again from its answer text (the closed positions and the withdrawals; their
// records then name no account); null for another kind or a text that is no good answer.
ITSResult* RebuildFutHistoryResult(int kind, const std::string& answerText);
// The buy and sell report page of a statement text: its lines as paragraphs, every markup
// character escaped; a statement without text gives no page (empty).
std::string MakeFutReportHtml(const std::string& statement);
