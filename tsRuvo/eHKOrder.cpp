#include "tsRuvo/eHKOrder.h"

#include <pugixml.hpp>

#include "NXProxy2/TradeSrvParamRecord.h"
#include "tsRuvo/TradeSrvAnswerParser.h"
#include "tsRuvo/TradeSrvConvert.h"
#include "tsRuvo/TradeSrvHKDetail.h"
#include "tsRuvo/TradeSrvRequestFactory.h"

namespace {

const TradeSrvAnswerEntry kHKOrderTable[] = {
    {"TDate", 1, 0, -1}, {"OID", 1, 1, -1},  {"OrderNo", 1, 2, -1},
    {"Type", 1, 3, -1},  {"Mode", 1, -1, 0}, {nullptr, 0, -1, -1},
};

}  // namespace

const TradeSrvAnswerEntry* eHKOrder::AnswerTable() { return kHKOrderTable; }

int eHKOrder::UsesPassword(int pwdLevel) { return tshk::UsesPasswordAtLevels01(pwdLevel); }

TradeSrvParamRecord& eHKOrder::PrepareRecord(TradeSrvParamRecord& record,
                                             const TradeSrvAccountList&, CTradeSrvResult*) {
  RewriteField(record, tsparam::HKOrder::BS, CodeToSide);
  return record;
}

int eHKOrder::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return tshk::ReadHKRecords(resultNode, result, kHKOrderTable, this);
}

int eHKOrder::OnRowEnd(const pugi::xml_node&, int, int, CTradeSrvAnswerParser* parser) {
  parser->SetRecordField(4, tshk::TextOrZero(parser->GetWorkValue(0)));
  return 1;
}

namespace {

CTradeSrvRequest* MakeHKOrder(int, const std::vector<std::string>&) { return new eHKOrder; }
const CTradeSrvRequestMakerRegistration g_hkOrderMaker("eHKOrder.aspx", kTradeSrvFirstClass,
                                                       &MakeHKOrder);

}  // namespace
