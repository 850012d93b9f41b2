#include "tsRuvo/eHisMatch.h"

#include <pugixml.hpp>

#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvStockDetail.h"

using namespace tsstock;

namespace {

const TradeSrvAnswerEntry kHisMatchTable[] = {
    {"TDate", 1, 0, -1},  {"TT", 1, 1, -1},        {"StockID", 1, 2, -1},
    {"OT", 1, 4, -1},     {"Price", 1, 5, -1},     {"Qmatched", 1, 6, -1},
    {"Source", 1, 9, -1}, {"CID", 1, 10, -1},      {"OMID", 1, 11, -1},
    {"OID", 1, 12, -1},   {"OrderNo", 1, 13, -1},  {"AID", 1, 14, -1},
    {"BS", 1, -1, 0},     {"MatchTime", 1, -1, 1}, {nullptr, 0, -1, -1},
};

}  // namespace

const TradeSrvAnswerEntry* eHisMatch::AnswerTable() { return kHisMatchTable; }

int eHisMatch::CompareRows(int, const pugi::xml_node& a, const pugi::xml_node& b) {
  return CompareByMatchTime(a, b);
}

int eHisMatch::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return ReadRecordsToResult(resultNode, result, kHisMatchTable, this, nullptr, this);
}

int eHisMatch::OnRowEnd(const pugi::xml_node&, int, int, CTradeSrvAnswerParser* parser) {
  parser->SetRecordField(3, SideToCode(parser->GetWorkValue(0)));
  parser->SetRecordField(8, parser->GetWorkValue(1).substr(0, 6));
  parser->SetRecordField(7, ProductText(parser->GetRecordField(5), parser->GetRecordField(6)));
  return 1;
}

namespace {

// Commands 9 and 41 differ only in the request record the caller fills.
CTradeSrvRequest* MakeHisMatchRequest(int, const std::vector<std::string>&) {
  return new eHisMatch;
}
const CTradeSrvRequestMakerRegistration g_hisMatchMaker("eHisMatch.aspx", kTradeSrvFirstClass,
                                                        &MakeHisMatchRequest);
const CTradeSrvRequestMakerRegistration g_hisMatchSecondMaker("eHisMatch.aspx",
                                                              kTradeSrvSecondClass,
                                                              &MakeHisMatchRequest);

}  // namespace
