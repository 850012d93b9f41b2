#include "tsRuvo/eHKMultiCancelOrder.h"

#include <pugixml.hpp>

#include "NXProxy2/TradeSrvParamRecord.h"
#include "tsRuvo/TradeSrvAnswerParser.h"
#include "tsRuvo/TradeSrvConvert.h"
#include "tsRuvo/TradeSrvHKDetail.h"
#include "tsRuvo/TradeSrvRequestFactory.h"

namespace {

const TradeSrvAnswerEntry kHKMultiCancelOrderTable[] = {
    {"ErrCode", 1, 1, -1}, {"ErrMsg", 1, 2, -1}, {"OrderNo", 1, 4, -1}, {"OID", 1, 5, -1},
    {"TDate", 1, 6, -1},   {"ODID", 1, 7, -1},   {"Mode", 1, -1, 0},    {nullptr, 0, -1, -1},
};

}  // namespace

const TradeSrvAnswerEntry* eHKMultiCancelOrder::AnswerTable() { return kHKMultiCancelOrderTable; }

int eHKMultiCancelOrder::UsesPassword(int pwdLevel) {
  return tshk::UsesPasswordAtLevels01(pwdLevel);
}

TradeSrvParamRecord& eHKMultiCancelOrder::PrepareRecord(TradeSrvParamRecord& record,
                                                        const TradeSrvAccountList&,
                                                        CTradeSrvResult*) {
  RewriteField(record, tsparam::HKBatchCancel::BS, CodeToSide);
  return record;
}

int eHKMultiCancelOrder::ParseAnswerData(const pugi::xml_node& resultNode,
                                         CTradeSrvResult* result) {
  return tshk::ReadHKRecords(resultNode, result, kHKMultiCancelOrderTable, this);
}

int eHKMultiCancelOrder::OnRowEnd(const pugi::xml_node&, int, int, CTradeSrvAnswerParser* parser) {
  const bool failed = !parser->GetRecordField(1).empty() || !parser->GetRecordField(2).empty();
  parser->SetRecordField(0, failed ? "8200" : "0");
  parser->SetRecordField(3, "0");
  parser->SetRecordField(8, tshk::TextOrZero(parser->GetWorkValue(0)));
  return 1;
}

namespace {

CTradeSrvRequest* MakeHKMultiCancelOrder(int, const std::vector<std::string>&) {
  return new eHKMultiCancelOrder;
}
const CTradeSrvRequestMakerRegistration g_hkMultiCancelOrderMaker("eHKMultiCancelOrder.aspx",
                                                                  kTradeSrvFirstClass,
                                                                  &MakeHKMultiCancelOrder);

}  // namespace
