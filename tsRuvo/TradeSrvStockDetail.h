#pragma once
// Helpers shared by the stock page classes: safe reads of request records, the lot-to-share
// conversion of order quantities, date-time splits into typed-record fields, and the table-driven
// answer reading into the result's records fragment.

#include <array>
#include <cstddef>
#include <cstdlib>
#include <iterator>
#include <memory>
#include <string>
#include <vector>

#include "tsRuvo/TradeSrvAccount.h"
#include "tsRuvo/TradeSrvAnswerParser.h"
#include "tsRuvo/TradeSrvConvert.h"
#include "tsRuvo/TradeSrvRecordBase.h"
#include "tsRuvo/TradeSrvResult.h"
#include "tsRuvo/TradeSrvResultRecord.h"

namespace tsstock {

// Text 1 of the first account (the value sent as u0); empty without one.
inline std::string FirstAccountUser(const TradeSrvAccountList& accounts) {
  return !accounts.empty() && accounts[0] ? accounts[0]->m_user : std::string();
}

inline int IntOfText(const std::string& text) { return std::atoi(text.c_str()); }

// An order quantity as the order record keeps it: lots become shares for trade types 0 and 2
// unless the caller says the quantity is in shares already; other trade types keep the text.
inline std::string SharesOf(const std::string& tradeType, const std::string& quantity,
                            const std::string& symbol, BOOL inShares) {
  const int tt = IntOfText(tradeType);
  if (tt != 0 && tt != 2) return quantity;
  if (inShares) return std::to_string(IntOfText(quantity));
  int found = 0;
  const long long lot = GetLotSize(symbol.c_str(), &found);
  return std::to_string(static_cast<long long>(IntOfText(quantity)) * lot);
}

// Millisecond split into a date field, a time-with-milliseconds field and a six-digit time
// field; an unsplittable text leaves all three as they were.
inline void SplitMsInto(CTradeSrvRecordBase& rec, const std::string& text, int dateField,
                        int msField, int timeField) {
  std::string date, time;
  if (!SplitDateTimeMs(text, date, time)) return;
  rec.Field(dateField) = date;
  rec.Field(msField) = time;
  rec.Field(timeField) = time.substr(0, 6);
}

// Plain split into a date field and a six-digit time field.
inline void SplitInto(CTradeSrvRecordBase& rec, const std::string& text, int dateField,
                      int timeField) {
  std::string date, time;
  if (!SplitDateTime(text, date, time)) return;
  rec.Field(dateField) = date;
  rec.Field(timeField) = time;
}

// The typed record at a row's position in the caller's result record, when it is of the class.
template <class T>
T* RecordAt(CTradeSrvAnswerParser* parser, int index) {
  CTradeSrvResult* result = parser ? parser->GetResultBuilder() : nullptr;
  CTradeSrvResultRecord* rr = result ? result->GetResultRecord() : nullptr;
  if (!rr || index < 0 || index >= static_cast<int>(rr->m_records.size())) return nullptr;
  return dynamic_cast<T*>(rr->m_records[static_cast<std::size_t>(index)]);
}

inline CTradeSrvResultRecord* ResultRecordOf(CTradeSrvAnswerParser* parser) {
  CTradeSrvResult* result = parser ? parser->GetResultBuilder() : nullptr;
  return result ? result->GetResultRecord() : nullptr;
}

// Reads the rows of "/Result/Data" in record mode and hands the records text to the result as
// its raw records fragment; 0 when the reading fails. With a comparator the rows come latest
// first; giveResult lets the row handlers reach the result record.
inline int ReadRecordsToResult(const pugi::xml_node& answer, CTradeSrvResult* result,
                               const TradeSrvAnswerEntry* table, ITradeSrvParseSink* sink,
                               const TradeSrvAnswerEntry* detailTable = nullptr,
                               ITradeSrvRowCompare* sortLatestFirst = nullptr,
                               BOOL giveResult = TRUE) {
  if (!result) return 0;
  CTradeSrvAnswerParser parser(1);
  if (giveResult) parser.SetResultBuilder(result);
  if (sortLatestFirst) parser.SetSort(sortLatestFirst, 1, -1);
  if (!parser.SelectResultData(answer, table, sink, CTradeSrvAnswerParser::ModeRecords,
                               detailTable))
    return 0;
  result->SetRawRecords(parser.GetOutputText());
  return 1;
}

// Rows by "CreateTime" (a text that does not split counts as date 0, time 0).
int CompareByCreateTime(const pugi::xml_node& a, const pugi::xml_node& b);
// Rows by "TDate", then "MatchTime", each read as an integer (0 when missing).
int CompareByMatchTime(const pugi::xml_node& a, const pugi::xml_node& b);
// hhmmss.fff from a six- or nine-digit match time; empty for any other length.
std::string MatchTimeWithMs(const std::string& time);

}  // namespace tsstock
namespace tsstock {

// Work slots of the order pages' answer rows, the same on all four pages.
enum OrderWork : int {
  wMode = 0,
  wIsPreOrder,
  wUpdateTime,
  wType,
  wCreateTime,
  wTT,
  wOT,
  wClosed,
  wBS,
  wStockID,
  wQoriginal,
  wPrice,
  wPriceType,
  wQcurrent,
  wQnext,
  wQmatched,
  wConfirmTime,
  wCode,
  wCodeMsg,
  wCanCancel,
  wCanModify,
  wSource,
  wPayType,
  wAvgPrice,
  wState,
  wStateMsg,
  wPromoteBroker,  // eOrder and eMultiOrder; the CID of the other two
  wCID,            // eOrder and eMultiOrder
};

// The answer tables of the four stock order pages share their rows: each is the page's keys,
// the order's state below, then the page's last rows (OrderAnswerTable).
inline constexpr TradeSrvAnswerEntry kOrderStateRows[] = {
    {"Mode", 1, -1, wMode},
    {"IsPreOrder", 1, -1, wIsPreOrder},
    {"UpdateTime", 1, -1, wUpdateTime},
    {"Type", 1, -1, wType},
    {"CreateTime", 1, -1, wCreateTime},
    {"TT", 1, -1, wTT},
    {"OT", 1, -1, wOT},
    {"Closed", 1, -1, wClosed},
    {"BS", 1, -1, wBS},
    {"StockID", 1, -1, wStockID},
    {"Qoriginal", 1, -1, wQoriginal},
    {"Price", 1, -1, wPrice},
    {"PriceType", 1, -1, wPriceType},
    {"Qcurrent", 1, -1, wQcurrent},
    {"Qnext", 1, -1, wQnext},
    {"Qmatched", 1, -1, wQmatched},
    {"ConfirmTime", 1, -1, wConfirmTime},
    {"Code", 1, -1, wCode},
    {"CodeMsg", 1, -1, wCodeMsg},
    {"CanCancel", 1, -1, wCanCancel},
    {"CanModify", 1, -1, wCanModify},
    {"Source", 1, -1, wSource},
    {"PayType", 1, -1, wPayType},
    {"AvgPrice", 1, -1, wAvgPrice},
    {"State", 1, -1, wState},
    {"StateMsg", 1, -1, wStateMsg},
};
// Keys of one order's row (eOrder, eModifyOrder): F1 to F3.
inline constexpr TradeSrvAnswerEntry kOrderKeyRows[] = {
    {"OrderNo", 1, 1, -1},
    {"TDate", 1, 2, -1},
    {"OID", 1, 3, -1},
};
// Keys of a batch row (eMultiOrder, eMultiCancelOrder): the row's error in F1 and F2, the order's
// keys in F4 to F6 (F3 is the pre-order flag the page writes).
inline constexpr TradeSrvAnswerEntry kBatchOrderKeyRows[] = {
    {"ErrCode", 1, 1, -1}, {"ErrMsg", 1, 2, -1}, {"OrderNo", 1, 4, -1},
    {"TDate", 1, 5, -1},   {"OID", 1, 6, -1},
};
// Last rows of the new-order pages (eOrder, eMultiOrder), which take the CID into the order.
inline constexpr TradeSrvAnswerEntry kNewOrderLastRows[] = {
    {"PromoteBroker", 1, -1, wPromoteBroker},
    {"CID", 1, -1, wCID},
};
// Last row of the change pages (eModifyOrder, eMultiCancelOrder): the CID lands in the broker's
// slot, which neither page reads.
inline constexpr TradeSrvAnswerEntry kChangeOrderLastRows[] = {
    {"CID", 1, -1, wPromoteBroker},
};

// A stock order page's answer table: its keys, the order's state, its last rows and the end mark.
template <std::size_t Keys, std::size_t Last>
constexpr std::array<TradeSrvAnswerEntry, Keys + std::size(kOrderStateRows) + Last + 1>
OrderAnswerTable(const TradeSrvAnswerEntry (&keys)[Keys], const TradeSrvAnswerEntry (&last)[Last]) {
  std::array<TradeSrvAnswerEntry, Keys + std::size(kOrderStateRows) + Last + 1> table{};
  std::size_t n = 0;
  for (const TradeSrvAnswerEntry& e : keys) table[n++] = e;
  for (const TradeSrvAnswerEntry& e : kOrderStateRows) table[n++] = e;
  for (const TradeSrvAnswerEntry& e : last) table[n++] = e;
  table[n] = {nullptr, 0, -1, -1};
  return table;
}

// "1" when the server did not refuse the order: no code, or the code "0".
inline std::string AcceptedFlag(const std::string& code) {
  return (!code.empty() && code != "0") ? "0" : "1";
}

// The pre-order flag of a new order's row: "Type", else "IsPreOrder" read as a yes flag.
std::string NewOrderPreFlag(CTradeSrvAnswerParser* parser);
// The pre-order flag of a change's row: "Type", else the flag of the order record at the row's
// position, else "0".
std::string ChangePreFlag(CTradeSrvAnswerParser* parser, int rowIndex);

}  // namespace tsstock

namespace tsstock {

// The sub-row table of the order lists ("Detail/Subrow"): all work slots 0 to 20 in the order
// "Action", "CreateTime", "Qcancel", "Qcurrent", "ODID", "TDate", "TT", "StockID", "BS", "OT",
// "Price", "Qmatched", "OrderNo", "MatchTime", "Fee", "Tax", "OID", "OMID", "CID", "Source",
// "ConfirmTime".
const TradeSrvAnswerEntry* OrderDetailTable();
// The detail fields F0 to F10 of an order list's sub-row, from its work values.
void WriteOrderDetailFields(CTradeSrvAnswerParser* parser);

}  // namespace tsstock

namespace tsstock {

// The text content of an element (all its descendants' texts) as the raw records fragment
// "<Info><Data><![CDATA[...]]></Data></Info>"; 0 when the node is not an element.
int WriteTextAsRawRecords(const pugi::xml_node& element, CTradeSrvResult* result);
// The XML text of the answer's "Data" child as the raw info fragment "<Info>...</Info>"; 0
// without a result or a "Data" child.
int WriteDataAsRawInfo(const pugi::xml_node& resultNode, CTradeSrvResult* result);

}  // namespace tsstock

namespace tsstock {

// The answer table of the single I-order pages: "IOID" F1, "Date" F2, "Mode" work 0.
const TradeSrvAnswerEntry* IOrderAnswerTable();
// F0 of a single I-order page's row ("Mode", "0" when empty); with updateRecord the I-order
// record at the row's position takes the mode, the IOID and the date.
void WriteIOrderRow(CTradeSrvAnswerParser* parser, int rowIndex, BOOL updateRecord);
// "8200" when the row carries "ErrCode" or "ErrMsg" (F1, F2), else "0".
std::string RowErrorCode(CTradeSrvAnswerParser* parser);

}  // namespace tsstock
