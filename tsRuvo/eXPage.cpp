#include "tsRuvo/eXPage.h"

#include <pugixml.hpp>

#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvStockDetail.h"

int eXPage::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return tsstock::WriteDataAsRawInfo(resultNode, result);
}

namespace {

CTradeSrvRequest* MakeXPage(int, const std::vector<std::string>&) { return new eXPage; }
const CTradeSrvRequestMakerRegistration g_xPageMaker("%s.aspx", kTradeSrvFirstClass, &MakeXPage);

}  // namespace
