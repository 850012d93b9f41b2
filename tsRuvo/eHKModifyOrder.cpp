#include "tsRuvo/eHKModifyOrder.h"

#include <pugixml.hpp>

#include "NXProxy2/TradeSrvParamRecord.h"
#include "tsRuvo/TradeSrvAnswerParser.h"
#include "tsRuvo/TradeSrvConvert.h"
#include "tsRuvo/TradeSrvHKDetail.h"
#include "tsRuvo/TradeSrvRequestFactory.h"

namespace {

const TradeSrvAnswerEntry kHKModifyOrderTable[] = {
    {"TDate", 1, 0, -1},   {"OID", 1, 1, -1},  {"ODID", 1, 2, -1},
    {"OrderNo", 1, 3, -1}, {"Mode", 1, -1, 0}, {nullptr, 0, -1, -1},
};

}  // namespace

const TradeSrvAnswerEntry* eHKModifyOrder::AnswerTable() { return kHKModifyOrderTable; }

int eHKModifyOrder::UsesPassword(int pwdLevel) { return tshk::UsesPasswordAtLevels01(pwdLevel); }

TradeSrvParamRecord& eHKModifyOrder::PrepareRecord(TradeSrvParamRecord& record,
                                                   const TradeSrvAccountList&, CTradeSrvResult*) {
  RewriteField(record, tsparam::HKChange::BS, CodeToSide);
  return record;
}

int eHKModifyOrder::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return tshk::ReadHKRecords(resultNode, result, kHKModifyOrderTable, this);
}

int eHKModifyOrder::OnRowEnd(const pugi::xml_node&, int, int, CTradeSrvAnswerParser* parser) {
  parser->SetRecordField(4, tshk::TextOrZero(parser->GetWorkValue(0)));
  return 1;
}

namespace {

CTradeSrvRequest* MakeHKModifyOrder(int, const std::vector<std::string>&) {
  return new eHKModifyOrder;
}
const CTradeSrvRequestMakerRegistration g_hkModifyOrderMaker("eHKModifyOrder.aspx",
                                                             kTradeSrvFirstClass,
                                                             &MakeHKModifyOrder);

}  // namespace
