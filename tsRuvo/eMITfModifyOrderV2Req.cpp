#include "tsRuvo/eMITfModifyOrderV2Req.h"

#include <pugixml.hpp>

#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvStockDetail.h"

namespace {

const TradeSrvAnswerEntry kMITModifyTable[] = {
    {"Code", 1, 0, -1},
    {"CodeMsg", 1, 1, -1},
    {nullptr, 0, -1, -1},
};

}  // namespace

const TradeSrvAnswerEntry* CeMITfModifyOrderV2Req::AnswerTable() { return kMITModifyTable; }

int CeMITfModifyOrderV2Req::ParseAnswerData(const pugi::xml_node& resultNode,
                                            CTradeSrvResult* result) {
  return tsstock::ReadRecordsToResult(resultNode, result, kMITModifyTable, this);
}

namespace {

CTradeSrvRequest* MakeMITModifyRequest(int, const std::vector<std::string>&) {
  return new CeMITfModifyOrderV2Req;
}
const CTradeSrvRequestMakerRegistration g_mitModifyMaker("eMITfModifyOrderV2.aspx",
                                                         kTradeSrvFirstClass,
                                                         &MakeMITModifyRequest);

}  // namespace
