#include "tsRuvo/eHKQueryWithdraw.h"

#include "tsRuvo/TradeSrvHKPosDetail.h"
#include "tsRuvo/TradeSrvRequestFactory.h"

namespace {

const TradeSrvAnswerEntry kHKQueryWithdrawTable[] = {
    {"AID", 1, 0, -1},         {"OID", 1, 1, -1},         {"FuncID", 1, 2, -1},
    {"TDate", 1, 3, -1},       {"TTime", 1, 4, -1},       {"Currency", 1, 5, -1},
    {"Amount", 1, 6, -1},      {"ConfirmDate", 1, 7, -1}, {"Status", 1, 8, -1},
    {"ConfirmTime", 1, 9, -1}, {"CodeMsg", 1, 10, -1},    {"Action", 1, 11, -1},
    {"WebID", 1, 12, -1},      {"Source", 1, 13, -1},     {"BankAccount", 1, 14, -1},
    {"BankID", 1, 15, -1},     {"BrokerID", 1, 16, -1},   {"StateMsg", 1, 17, -1},
    {nullptr, 0, -1, -1},
};

CTradeSrvRequest* MakeHKQueryWithdrawRequest(int, const std::vector<std::string>&) {
  return new eHKQueryWithdraw;
}
const CTradeSrvRequestMakerRegistration g_hkQueryWithdrawMaker("eHKQueryWithdraw.aspx",
                                                               kTradeSrvFirstClass,
                                                               &MakeHKQueryWithdrawRequest);

}  // namespace

const TradeSrvAnswerEntry* eHKQueryWithdraw::AnswerTable() { return kHKQueryWithdrawTable; }

int eHKQueryWithdraw::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return tshk::ReadHKRecords(resultNode, result, kHKQueryWithdrawTable, this, 0);
}
