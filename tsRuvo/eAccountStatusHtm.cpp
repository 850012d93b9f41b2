#include "tsRuvo/eAccountStatusHtm.h"

#include <pugixml.hpp>

#include "tsRuvo/TradeSrvResult.h"
#include "tsRuvo/TradeSrvStockDetail.h"
#include "tsRuvo/TradeSrvRequestFactory.h"

int eAccountStatusHtm::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return tsstock::WriteTextAsRawRecords(resultNode, result);
}

namespace {

CTradeSrvRequest* MakeAccountStatusHtmRequest(int, const std::vector<std::string>&) {
  return new eAccountStatusHtm;
}
const CTradeSrvRequestMakerRegistration g_accountStatusHtmMaker("eAccountStatusHtm.aspx",
                                                                kTradeSrvFirstClass,
                                                                &MakeAccountStatusHtmRequest);

}  // namespace
