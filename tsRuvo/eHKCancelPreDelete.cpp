#include "tsRuvo/eHKCancelPreDelete.h"

#include <pugixml.hpp>

#include "NXProxy2/TradeSrvParamRecord.h"
#include "tsRuvo/TradeSrvAnswerParser.h"
#include "tsRuvo/TradeSrvConvert.h"
#include "tsRuvo/TradeSrvHKDetail.h"
#include "tsRuvo/TradeSrvRequestFactory.h"

namespace {

const TradeSrvAnswerEntry kHKCancelPreDeleteTable[] = {
    {"TDate", 1, 0, -1}, {"OID", 1, 1, -1},    {"OrderNo", 1, 2, -1},
    {"Mode", 1, -1, 0},  {nullptr, 0, -1, -1},
};

}  // namespace

const TradeSrvAnswerEntry* eHKCancelPreDelete::AnswerTable() { return kHKCancelPreDeleteTable; }

int eHKCancelPreDelete::UsesPassword(int pwdLevel) {
  return tshk::UsesPasswordAtLevels01(pwdLevel);
}

TradeSrvParamRecord& eHKCancelPreDelete::PrepareRecord(TradeSrvParamRecord& record,
                                                       const TradeSrvAccountList&,
                                                       CTradeSrvResult*) {
  RewriteField(record, tsparam::HKChange::BS, CodeToSide);
  return record;
}

int eHKCancelPreDelete::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return tshk::ReadHKRecords(resultNode, result, kHKCancelPreDeleteTable, this);
}

int eHKCancelPreDelete::OnRowEnd(const pugi::xml_node&, int, int, CTradeSrvAnswerParser* parser) {
  parser->SetRecordField(4, tshk::TextOrZero(parser->GetWorkValue(0)));
  return 1;
}

namespace {

CTradeSrvRequest* MakeHKCancelPreDelete(int, const std::vector<std::string>&) {
  return new eHKCancelPreDelete;
}
const CTradeSrvRequestMakerRegistration g_hkCancelPreDeleteMaker("eHKCancelPreDelete.aspx",
                                                                 kTradeSrvFirstClass,
                                                                 &MakeHKCancelPreDelete);

}  // namespace
