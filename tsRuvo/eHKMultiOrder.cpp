#include "tsRuvo/eHKMultiOrder.h"

#include <pugixml.hpp>

#include "NXProxy2/TradeSrvParamRecord.h"
#include "tsRuvo/TradeSrvAnswerParser.h"
#include "tsRuvo/TradeSrvConvert.h"
#include "tsRuvo/TradeSrvHKDetail.h"
#include "tsRuvo/TradeSrvRequestFactory.h"

namespace {

const TradeSrvAnswerEntry kHKMultiOrderTable[] = {
    {"ErrCode", 1, 1, -1}, {"ErrMsg", 1, 2, -1}, {"Type", 1, 3, -1}, {"OrderNo", 1, 4, -1},
    {"OID", 1, 5, -1},     {"TDate", 1, 6, -1},  {"Mode", 1, -1, 0}, {nullptr, 0, -1, -1},
};

}  // namespace

const TradeSrvAnswerEntry* eHKMultiOrder::AnswerTable() { return kHKMultiOrderTable; }

int eHKMultiOrder::UsesPassword(int pwdLevel) { return tshk::UsesPasswordAtLevels01(pwdLevel); }

TradeSrvParamRecord& eHKMultiOrder::PrepareRecord(TradeSrvParamRecord& record,
                                                  const TradeSrvAccountList&, CTradeSrvResult*) {
  RewriteField(record, tsparam::HKBatchOrder::BS, CodeToSide);
  return record;
}

int eHKMultiOrder::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return tshk::ReadHKRecords(resultNode, result, kHKMultiOrderTable, this);
}

int eHKMultiOrder::OnRowEnd(const pugi::xml_node&, int, int, CTradeSrvAnswerParser* parser) {
  // Each row is one order's outcome; the result itself stays a success.
  const bool failed = !parser->GetRecordField(1).empty() || !parser->GetRecordField(2).empty();
  parser->SetRecordField(0, failed ? "8200" : "0");
  parser->SetRecordField(7, tshk::TextOrZero(parser->GetWorkValue(0)));
  return 1;
}

namespace {

CTradeSrvRequest* MakeHKMultiOrder(int, const std::vector<std::string>&) {
  return new eHKMultiOrder;
}
const CTradeSrvRequestMakerRegistration g_hkMultiOrderMaker("eHKMultiOrder.aspx",
                                                            kTradeSrvFirstClass, &MakeHKMultiOrder);

}  // namespace
