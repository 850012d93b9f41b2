/*
 * Hands answers to a shared tsstock writer, and through a namespace-scope object registers a maker
 * that ignores both its arguments and returns a new eXPage.
 */
#include "server/exe/rivur/eXPage.h"

#include <pugixml.hpp>

#include "server/exe/rivur/TradeSrvRequestFactory.h"
#include "server/exe/rivur/TradeSrvStockDetail.h"

int eXPage::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return tsstock::WriteDataAsRawInfo(resultNode, result);
}

namespace {

CTradeSrvRequest* MakeXPage(int, const std::vector<std::string>&) { return new eXPage; }
const CTradeSrvRequestMakerRegistration g_xPageMaker("%s.aspx", kTradeSrvFirstClass, &MakeXPage);

}  // namespace
