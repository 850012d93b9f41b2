#include "tsRuvo/eQueryAccountHtm.h"

#include <pugixml.hpp>

#include "tsRuvo/TradeSrvResult.h"
#include "tsRuvo/TradeSrvStockDetail.h"
#include "tsRuvo/TradeSrvRequestFactory.h"

int eQueryAccountHtm::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return tsstock::WriteTextAsRawRecords(resultNode, result);
}

namespace {

CTradeSrvRequest* MakeQueryAccountHtmRequest(int, const std::vector<std::string>&) {
  return new eQueryAccountHtm;
}
const CTradeSrvRequestMakerRegistration g_queryAccountHtmMaker("eQueryAccountHtm.aspx",
                                                               kTradeSrvFirstClass,
                                                               &MakeQueryAccountHtmRequest);

}  // namespace
