#pragma once
// The stock order and match history (NXProxy2/TSStockHistory.h) over the trading-server
// connector's stock pages: the orders (command 32, "eQueryHisOrder.aspx" in its full form) and
// the matches (command 9, "eHisMatch.aspx") of the dates asked for (p0 from, p1 to). Their rows
// become the day lists' records; a row that does not read whole is left out with a log line.

#include <string>
#include <vector>

#include "NXProxy2/TSStockHistory.h"
#include "NXProxy2/TradeSrvQueries.h"

struct CTradeSrvAnswer;

bool IsStockHistoryRequestKind(int kind);
// Runs the request for the first stock account given; the result (a new reference), never null.
ITSResult* RunStockHistoryRequest(const CTradeSrvRequestContext& context, int kind,
                                  const void* record, int size, const NXP_ACCOUNT_INFO* accounts,
                                  int accountCount);
// A history result made again from its answer text; null for another kind or a text that is no
// good answer.
ITSResult* RebuildStockHistoryResult(int kind, const std::string& answerText);

namespace tsstockhis {

// The rows of an answer as records, in answer order; the count of garbled rows left out.
int ReadHisMatches(const CTradeSrvAnswer& answer, std::vector<NXP_QUERYHISMATCH2_REC>* out);
int ReadHisOrders(const CTradeSrvAnswer& answer, std::vector<NXP_QUERYHISORDER2_REC>* out);
// Whether a record's symbol passes the filter (none, or an empty symbol: every record).
bool PassesSymbolFilter(const char* symbol, std::size_t size, const NXP_FILTER_INFO* filter);

}  // namespace tsstockhis

// The lists of a result, narrowed by the filter's symbol (a new reference); 0 without one.
int GetStockHisMatches(ITSResult* result, ITSResultHisMatch2** list, const NXP_FILTER_INFO* filter);
int GetStockHisOrders(ITSResult* result, ITSResultHisOrder2** list, const NXP_FILTER_INFO* filter);
