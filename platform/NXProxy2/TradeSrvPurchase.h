#pragma once
// The public offerings (NXProxy2/TSPurchase.h) over the trading-server connector's underwriting
// pages (market type 3): the offerings open for subscription (command 4,
// "eListUnderwriting.aspx") and an application (command 3, "eOrderUnderwriting.aspx": p0 the
// trade id, p1 the application day). The list's rows come in the connector's field order
// (StockID, StockName, StockType, Price, Price2, Qty1 to Qty3, Date1 to Date6, Broker,
// CancelQty); a row without a symbol or with a number that is no number is left out with a log
// line. The application goes out only with the certificate signature the request carries, made
// over the very fields the page sends (tsquery::SignText).

#include <string>

#include "NXProxy2/TSPurchase.h"
#include "NXProxy2/TradeSrvAnswer.h"
#include "NXProxy2/TradeSrvParamRecord.h"
#include "NXProxy2/TradeSrvQueries.h"

bool IsPurchaseRequestKind(int kind);
// Runs the request for the first stock account given; the result (a new reference), never null.
ITSResult* RunPurchaseRequest(const CTradeSrvRequestContext& context, int kind, const void* record,
                              int size, const NXP_ACCOUNT_INFO* accounts, int accountCount);
// The list result made again from its answer text; null for another kind or a text that is no
// good answer.
ITSResult* RebuildPurchaseResult(int kind, const std::string& answerText);
// The page fields of an application (p0 trade id, p1 day); empty for a record of the wrong size,
// another kind or an empty symbol.
TradeSrvParamRecord PurchaseFields(int kind, const void* record, int size);

namespace tspurchase {
// One answer row into an offering; false for a garbled row.
bool ReadOffering(const CTradeSrvAnswerRecord& row, NXP_PURCHASEQUERY_REC* out);
}  // namespace tspurchase
