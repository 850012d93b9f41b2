#include "tsRuvo/ePositionList.h"

#include <pugixml.hpp>

#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvStockDetail.h"

namespace {

const TradeSrvAnswerEntry kePositionListTable[] = {
    {"TDate", 1, 0, -1},
    {"AID", 1, 1, -1},
    {"Type", 1, 2, -1},
    {"StockID", 1, 3, -1},
    {"StockName", 1, 4, -1},
    {"MatchQty", 1, 5, -1},
    {"Price", 1, 6, -1},
    {"Ratio", 1, 7, -1},
    {"TotalRatio", 1, 8, -1},
    {"CRAmount", 1, 9, -1},
    {"DBAmount", 1, 10, -1},
    {"DBGuarantee", 1, 11, -1},
    {"Qty", 1, 12, -1},
    {"CRQty", 1, 13, -1},
    {"DBQty", 1, 14, -1},
    {nullptr, 0, -1, -1},
};

}  // namespace

const TradeSrvAnswerEntry* ePositionList::AnswerTable() { return kePositionListTable; }

int ePositionList::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return tsstock::ReadRecordsToResult(resultNode, result, kePositionListTable, this);
}

namespace {

CTradeSrvRequest* MakeePositionListRequest(int, const std::vector<std::string>&) { return new ePositionList; }
const CTradeSrvRequestMakerRegistration g_ePositionListMaker("ePositionList.aspx", kTradeSrvFirstClass,
                                                        &MakeePositionListRequest);

}  // namespace
