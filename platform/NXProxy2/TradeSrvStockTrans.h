#pragma once
// The stock business transactions (NXProxy2/TSStockTrans.h) over the trading-server
// connector's stock command 43 ("eTransMoney.aspx", p0 the symbol): F0 the date, F1 the stock
// code, F3 the order type, F4 the trade type, F5 the side code (1 to 6), F6 the order number,
// F7 the quantity, F8 the price, F9 to F21 the money (fee, buy and sell amounts, tax, interest,
// short-sale margin, margin loan, stock loan fee, net, day-trade amount, exchange charges,
// premium, tender amount). The rows are outside input: one without a stock code, with a side
// outside 1 to 6 or with a number that is no number is left out with a log line.

#include <string>

#include "NXProxy2/TSStockTrans.h"
#include "NXProxy2/TradeSrvAnswer.h"
#include "NXProxy2/TradeSrvQueries.h"

bool IsStockTransRequestKind(int kind);
// Runs the request for the first stock account given; the result (a new reference), never null.
ITSResult* RunStockTransRequest(const CTradeSrvRequestContext& context, int kind,
                                const void* record, int size, const NXP_ACCOUNT_INFO* accounts,
                                int accountCount);
// A list result made again from its answer text; null for another kind or a text that is no
// good answer.
ITSResult* RebuildStockTransResult(int kind, const std::string& answerText);

namespace tsstocktrans {
// One answer row into a record; false for a garbled row.
bool ReadTransMoney3Row(const CTradeSrvAnswerRecord& row, NXP_TRANSMONEY3_REC* out);
}  // namespace tsstocktrans
