#include "tsRuvo/eGains.h"

#include <pugixml.hpp>

#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvStockDetail.h"

using namespace tsstock;

namespace {

const TradeSrvAnswerEntry kGainsTable[] = {
    {"TDate", 1, 0, -1},     {"AID", 1, 1, -1},     {"StockID", 1, 2, -1},
    {"StockName", 1, 3, -1}, {"OrderNo", 1, 4, -1}, {"TT", 1, 5, -1},
    {"OT", 1, 6, -1},        {"BS", 1, -1, 0},      {"Qty", 1, 8, -1},
    {"Price", 1, 9, -1},     {"Fee", 1, 10, -1},    {"Tax", 1, 11, -1},
    {"Bcost", 1, 12, -1},    {"Scost", 1, 13, -1},  {"Benefit", 1, 14, -1},
    {"Custname", 1, 15, -1}, {nullptr, 0, -1, -1},
};

}  // namespace

const TradeSrvAnswerEntry* eGains::AnswerTable() { return kGainsTable; }

int eGains::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return ReadRecordsToResult(resultNode, result, kGainsTable, this);
}

int eGains::OnRowEnd(const pugi::xml_node&, int, int, CTradeSrvAnswerParser* parser) {
  parser->SetRecordField(7, SideToCode(parser->GetWorkValue(0)));
  return 1;
}

namespace {

CTradeSrvRequest* MakeGainsRequest(int, const std::vector<std::string>&) { return new eGains; }
const CTradeSrvRequestMakerRegistration g_gainsMaker("eGains.aspx", kTradeSrvFirstClass,
                                                     &MakeGainsRequest);

}  // namespace
