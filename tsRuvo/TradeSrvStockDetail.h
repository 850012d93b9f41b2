#pragma once
// Helpers shared by the stock page classes: safe reads of request records, the lot-to-share
// conversion of order quantities, date-time splits into typed-record fields, and the table-driven
// answer reading into the result's records fragment.

#include <cstdlib>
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

// Field i of a request record; an empty text past its end (a short record is the caller's error,
// never a read past the end).
inline std::string FieldAt(const std::vector<std::string>& record, std::size_t i) {
  return i < record.size() ? record[i] : std::string();
}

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
