#include "tsRuvo/eCaveator.h"

#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvStockDetail.h"

int eCaveator::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return tsstock::WriteDataAsRawInfo(resultNode, result);
}

namespace {

CTradeSrvRequest* MakeeCaveatorRequest(int, const std::vector<std::string>&) { return new eCaveator; }
const CTradeSrvRequestMakerRegistration g_eCaveatorMaker("eCaveator.aspx", kTradeSrvFirstClass,
                                                        &MakeeCaveatorRequest);

}  // namespace
