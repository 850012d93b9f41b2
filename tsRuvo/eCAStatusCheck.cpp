#include "tsRuvo/eCAStatusCheck.h"

#include <pugixml.hpp>

#include <sstream>

#include "tsRuvo/TradeSrvResult.h"
#include "tsRuvo/TradeSrvRequestFactory.h"

int eCAStatusCheck::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  if (!result) return 0;
  std::string info = "<Info><Data>";
  int found = 0;
  for (pugi::xml_node data = resultNode.child("Data"); data; data = data.next_sibling("Data")) {
    for (pugi::xml_node ca = data.child("CA"); ca; ca = ca.next_sibling("CA")) {
      ++found;
      if (!*ca.attribute("Type").value()) continue;
      std::ostringstream text;
      ca.print(text, "", pugi::format_raw);
      info += text.str();
    }
  }
  if (!found) return 0;
  result->SetRawInfo(info + "</Data></Info>");
  return 1;
}

namespace {

CTradeSrvRequest* MakeCAStatusCheckRequest(int, const std::vector<std::string>&) {
  return new eCAStatusCheck;
}
const CTradeSrvRequestMakerRegistration g_cAStatusCheckMaker("eCAStatusCheck.aspx",
                                                             kTradeSrvFirstClass,
                                                             &MakeCAStatusCheckRequest);

}  // namespace
