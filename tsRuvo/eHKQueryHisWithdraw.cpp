#include "tsRuvo/eHKQueryHisWithdraw.h"

#include <pugixml.hpp>

#include "tsRuvo/TradeSrvHKDetail.h"
#include "tsRuvo/TradeSrvRequestFactory.h"

namespace {

const TradeSrvAnswerEntry kHKQueryHisWithdrawTable[] = {
    {"AID", 1, 0, -1},     {"OID", 1, 1, -1},       {"FuncID", 1, 2, -1},  {"TDate", 1, 3, -1},
    {"TTime", 1, 4, -1},   {"Currency", 1, 5, -1},  {"Amount", 1, 6, -1},  {"Status", 1, 7, -1},
    {"CodeMsg", 1, 8, -1}, {"ApplyDate", 1, 9, -1}, {"Source", 1, 10, -1}, {"StateMsg", 1, 11, -1},
    {nullptr, 0, -1, -1},
};

}  // namespace

const TradeSrvAnswerEntry* eHKQueryHisWithdraw::AnswerTable() { return kHKQueryHisWithdrawTable; }

int eHKQueryHisWithdraw::ParseAnswerData(const pugi::xml_node& resultNode,
                                         CTradeSrvResult* result) {
  return tshk::ReadHKRecords(resultNode, result, kHKQueryHisWithdrawTable, this);
}

namespace {

CTradeSrvRequest* MakeHKQueryHisWithdraw(int, const std::vector<std::string>&) {
  return new eHKQueryHisWithdraw;
}
const CTradeSrvRequestMakerRegistration g_hkQueryHisWithdrawMaker("eHKQueryHisWithdraw.aspx",
                                                                  kTradeSrvFirstClass,
                                                                  &MakeHKQueryHisWithdraw);

}  // namespace
