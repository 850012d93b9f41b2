#include "tsRuvo/eCaveatorGroup.h"

#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvStockDetail.h"

int eCaveatorGroup::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return tsstock::WriteDataAsRawInfo(resultNode, result);
}

namespace {

CTradeSrvRequest* MakeeCaveatorGroupRequest(int, const std::vector<std::string>&) { return new eCaveatorGroup; }
const CTradeSrvRequestMakerRegistration g_eCaveatorGroupMaker("eCaveatorGroup.aspx", kTradeSrvFirstClass,
                                                        &MakeeCaveatorGroupRequest);

}  // namespace
