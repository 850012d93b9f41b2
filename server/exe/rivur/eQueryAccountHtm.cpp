/*
 * Passes the result node and result object to the shared tsstock writer and returns its code
 * unchanged.
 */
#include "server/exe/rivur/eQueryAccountHtm.h"

#include <pugixml.hpp>

#include "server/exe/rivur/TradeSrvResult.h"
#include "server/exe/rivur/TradeSrvStockDetail.h"

int eQueryAccountHtm::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return tsstock::WriteTextAsRawRecords(resultNode, result);
}
