#include "tsRuvo/eHKHisMatch.h"

#include <pugixml.hpp>

#include "tsRuvo/TradeSrvAnswerParser.h"
#include "tsRuvo/TradeSrvConvert.h"
#include "tsRuvo/TradeSrvHKDetail.h"
#include "tsRuvo/TradeSrvRequestFactory.h"

namespace {

const TradeSrvAnswerEntry kHKHisMatchTable[] = {
    {"TDate", 1, 0, -1},        {"TT", 1, 1, -1},        {"StockID", 1, 2, -1},
    {"OT", 1, 4, -1},           {"Price", 1, 5, -1},     {"Qmatched", 1, 6, -1},
    {"Session", 1, 9, -1},      {"Currency", 1, 10, -1}, {"Source", 1, 11, -1},
    {"PriceType", 1, 14, -1},   {"OMID", 1, 15, -1},     {"OID", 1, 16, -1},
    {"OrderNo", 1, 17, -1},     {"tax_fee", 1, 18, -1},  {"stamp_fee", 1, 19, -1},
    {"ccass_fee", 1, 20, -1},   {"levy_fee", 1, 21, -1}, {"mgm_fee", 1, 22, -1},
    {"service_fee", 1, 23, -1}, {"rate_fee", 1, 24, -1}, {"net_amt", 1, 25, -1},
    {"ubid_fee", 1, 26, -1},    {"paydate", 1, 27, -1},  {"Fee", 1, 28, -1},
    {"BS", 1, -1, 0},           {"MatchTime", 1, -1, 1}, {"CreateTime", 1, -1, 2},
    {"HostSendTime", 1, -1, 3}, {nullptr, 0, -1, -1},
};

}  // namespace

const TradeSrvAnswerEntry* eHKHisMatch::AnswerTable() { return kHKHisMatchTable; }

TradeSrvParamRecord& eHKHisMatch::PrepareRecord(TradeSrvParamRecord& record,
                                                const TradeSrvAccountList&, CTradeSrvResult*) {
  tshk::ShiftHistoryQuery(record);
  return record;
}

int eHKHisMatch::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return tshk::ReadHKRecords(resultNode, result, kHKHisMatchTable, this, -1);
}

int eHKHisMatch::CompareRows(int, const pugi::xml_node& a, const pugi::xml_node& b) {
  return tshk::CompareByDateAndMatchTime(a, b);
}

int eHKHisMatch::OnRowEnd(const pugi::xml_node&, int, int, CTradeSrvAnswerParser* parser) {
  parser->SetRecordField(3, SideToCode(parser->GetWorkValue(0)));
  parser->SetRecordField(7, ProductText(parser->GetRecordField(5), parser->GetRecordField(6)));
  parser->SetRecordField(8, tshk::MatchTimeText(parser->GetWorkValue(1)));
  tshk::SplitIntoRecordFields(parser, parser->GetWorkValue(2), 12, 13);
  return 1;
}

namespace {

CTradeSrvRequest* MakeHKHisMatch(int, const std::vector<std::string>&) { return new eHKHisMatch; }
const CTradeSrvRequestMakerRegistration g_hkHisMatchMaker("eHKHisMatch.aspx", kTradeSrvFirstClass,
                                                          &MakeHKHisMatch);

}  // namespace
