/*
 * Holds the steps that the Hong Kong page classes share: reading an answer's rows into the result,
 * splitting stamps, ordering rows by time and shifting a history query. ReadHKRecords drives the
 * parser, and the row handlers it triggers can call the field and holder helpers on that same
 * parser.
 */
#include "tsRuvo/TradeSrvHKDetail.h"

#include <pugixml.hpp>

#include <cstdlib>

#include "tsRuvo/TradeSrvAnswerParser.h"
#include "tsRuvo/TradeSrvConvert.h"
#include "tsRuvo/TradeSrvRequest.h"
#include "tsRuvo/TradeSrvResult.h"
#include "tsRuvo/TradeSrvText.h"

namespace tshk {

int ReadHKRecords(const pugi::xml_node& answer, CTradeSrvResult* result,
                  const TradeSrvAnswerEntry* table, CTradeSrvRequest* request, int sortDirection) {
  if (!result) return 0;
  CTradeSrvAnswerParser parser(1);
  // Must come before the rows are read: HKResultRecordOf finds the typed holder through this
  // pointer.
  parser.SetResultBuilder(result);
  if (sortDirection == 1 || sortDirection == -1) parser.SetSort(request, 1, sortDirection);
  // On failure the result's records text is not touched.
  if (!parser.SelectResultData(answer, table, request, CTradeSrvAnswerParser::ModeRecords))
    return 0;
  result->SetRawRecords(parser.GetOutputText());
  return 1;
}

int SplitIntoRecordFields(CTradeSrvAnswerParser* parser, const std::string& text, int dateColumn,
                          int timeColumn) {
  std::string date, time;
  if (!parser || !SplitDateTime(text, date, time)) return 0;
  parser->SetRecordField(dateColumn, date);
  parser->SetRecordField(timeColumn, time);
  return 1;
}

CTradeSrvResultRecord* HKResultRecordOf(CTradeSrvAnswerParser* parser) {
  CTradeSrvResult* result = parser ? parser->GetResultBuilder() : nullptr;
  return result ? result->GetResultRecord() : nullptr;
}

int CompareByDateAndMatchTime(const pugi::xml_node& a, const pugi::xml_node& b) {
  auto number = [](const pugi::xml_node& row, const char* name) {
    return std::atoi(GetAttributeTextOr(row, name, std::string()).c_str());
  };
  return CompareDateTimeKeys(number(a, "TDate"), number(a, "MatchTime"), number(b, "TDate"),
                             number(b, "MatchTime"));
}

// GCC 12 at -O3 takes std::string's inlined copy here for an overlapping one (a false warning).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
void ShiftHistoryQuery(TradeSrvParamRecord& record) {
  if (record.size() < 3) record.resize(3);
  // Moved from the back so that no value is overwritten before it is copied: "A", "B", "C", "D"
  // becomes "0", "A", "B", "D".
  record[2] = record[1];
  record[1] = record[0];
  record[0] = "0";
}
#pragma GCC diagnostic pop

}  // namespace tshk
