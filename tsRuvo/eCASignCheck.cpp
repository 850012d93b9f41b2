#include "tsRuvo/eCASignCheck.h"

#include <pugixml.hpp>

#include "tsRuvo/TradeSrvParamBuilder.h"
#include "tsRuvo/TradeSrvResult.h"
#include "tsRuvo/TradeSrvStockDetail.h"
#include "tsRuvo/TradeSrvRequestFactory.h"

std::string eCASignCheck::BuildParams(int, const TradeSrvAccountList&,
                                      const CTradeSrvSignature* signature, TradeSrvParamRecords&,
                                      CTradeSrvResult*, int) {
  static const int kOrder[] = {3, 0, 1, 4};
  CTradeSrvParamBuilder builder;
  const CTradeSrvSignature empty;
  const CTradeSrvSignature& sig = signature ? *signature : empty;
  for (int i = 0; i < 4; ++i)
    builder.Add("p" + std::to_string(i), sig.m_texts[static_cast<std::size_t>(kOrder[i])]);
  return builder.Text();
}

int eCASignCheck::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return tsstock::WriteDataAsRawInfo(resultNode, result);
}

namespace {

CTradeSrvRequest* MakeCASignCheckRequest(int, const std::vector<std::string>&) {
  return new eCASignCheck;
}
const CTradeSrvRequestMakerRegistration g_cASignCheckMaker("eCASignCheck.aspx", kTradeSrvFirstClass,
                                                           &MakeCASignCheckRequest);

}  // namespace
