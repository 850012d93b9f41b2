#pragma once
// The stock quota and warning-stock lists (NXProxy2/TSStockQuota.h) over the trading-server
// connector's stock pages: the quotas (command 20, "eQuota.aspx": p0 the code, p1 "0"), the
// warned symbols (21, "eCaveator.aspx": p0 the symbol) and their groups (48,
// "eCaveatorGroup.aspx"). The pages answer their rows as "Row" elements of the info "Data":
//   quota   StockID, StockName, Q1 to Q4 (whole numbers), S1 and S3 ("1": stopped)
//   warning StockID, StockName, Msg, Kind, Code (one character), Amt, Group
//   group   Group (at most two characters), Name
// The rows are outside input: one without a symbol or group code, or with a number that is no
// number, is left out with a log line.

#include <string>
#include <vector>

#include "NXProxy2/TSStockQuota.h"
#include "NXProxy2/TradeSrvQueries.h"

bool IsStockQuotaRequestKind(int kind);
// Runs the request for the first stock account given; the result (a new reference), never null.
ITSResult* RunStockQuotaRequest(const CTradeSrvRequestContext& context, int kind,
                                const void* record, int size, const NXP_ACCOUNT_INFO* accounts,
                                int accountCount);
// A list result made again from its answer text; null for another kind or a text that is no
// good answer.
ITSResult* RebuildStockQuotaResult(int kind, const std::string& answerText);

namespace tsquota {

// The "Row" elements of the answer text's info "Data", each as its attributes by name; empty
// when the text holds none.
std::vector<std::vector<std::pair<std::string, std::string>>> ReadInfoRows(
    const std::string& answerText);
// One row into an item; false for a garbled row.
bool ReadQuotaRow(const std::vector<std::pair<std::string, std::string>>& row, NXP_QUOTA_ITEM* out);
bool ReadCaveatorRow(const std::vector<std::pair<std::string, std::string>>& row,
                     NXP_CAVEATOR_ITEM* out);
bool ReadCaveatorGroupRow(const std::vector<std::pair<std::string, std::string>>& row,
                          NXP_CAVEATOR_GROUP_ITEM* out);

}  // namespace tsquota
