#include "server/exe/rivur/eAccountStatusHtm.h"

#include <pugixml.hpp>

#include "server/exe/rivur/TradeSrvResult.h"
#include "server/exe/rivur/TradeSrvStockDetail.h"

int eAccountStatusHtm::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return tsstock::WriteTextAsRawRecords(resultNode, result);
}
