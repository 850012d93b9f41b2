#include "server/exe/rivur/eAccountStatusHtm.h"

#include <pugixml.hpp>

#include "server/exe/rivur/TradeSrvResult.h"
#include "server/exe/rivur/TradeSrvStockDetail.h"
#include "server/exe/rivur/TradeSrvRequestFactory.h"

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
