#pragma once
// What the futures and options order lists share: the row order (newest "CreateTime" first, a
// row whose time does not split last), the history sub-rows' table and their derived fields,
// and the history entry made from a sub-row.

#include <memory>

#include "tsRuvo/FutOrderDetailItem.h"
#include "tsRuvo/TradeSrvAnswerParser.h"
#include "tsRuvo/TradeSrvParseSink.h"

namespace tsfut {

// Detail work slots of a "Detail/Subrow".
enum DetailWork : int {
  dAction = 0,
  dCreateTime,
  dODID,
  dTDate,
  dProductType,
  dCommID,
  dCommName,
  dBS,
  dCommID2,
  dCommName2,
  dBS2,
  dOffset,
  dOrderNo,
  dMatchTime,
  dFee,
  dTax,
  dOID,
  dOMID,
  dConfirmTime,
  dCond,
};

// The sub-row table of efQueryAll and the detailed efQueryHisOrder.
const TradeSrvAnswerEntry* OrderHistoryTable();
// D0 the action (an unknown one "99"), D1/D2 the creation stamp (when it splits), D12/D13 the
// confirmation stamp (empty when it does not split), D17 the time-in-force code.
void WriteOrderHistoryFields(CTradeSrvAnswerParser* parser);
// The history entry of the sub-row just read (after WriteOrderHistoryFields).
std::unique_ptr<CFutOrderDetailItem> MakeOrderHistoryItem(CTradeSrvAnswerParser* parser);

// Date and time of a "yyyymmdd hhmmss" text into two output fields: when it splits, or always
// (empty then) with always set.
void WriteSplitFields(CTradeSrvAnswerParser* parser, const std::string& text, int dateField,
                      int timeField, bool always);

}  // namespace tsfut
