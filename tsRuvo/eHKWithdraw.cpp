#include "tsRuvo/eHKWithdraw.h"

#include "tsRuvo/TradeSrvHKPosDetail.h"
#include "tsRuvo/TradeSrvRequestFactory.h"

namespace {

const TradeSrvAnswerEntry kHKWithdrawTable[] = {
    {"OID", 1, 0, -1},
    {"Amount", 1, 1, -1},
    {"Code", 1, 2, -1},
    {nullptr, 0, -1, -1},
};

CTradeSrvRequest* MakeHKWithdrawRequest(int, const std::vector<std::string>&) {
  return new eHKWithdraw;
}
const CTradeSrvRequestMakerRegistration g_HKWithdrawMaker("eHKWithdraw.aspx", kTradeSrvFirstClass,
                                                          &MakeHKWithdrawRequest);

}  // namespace

const TradeSrvAnswerEntry* eHKWithdraw::AnswerTable() { return kHKWithdrawTable; }

int eHKWithdraw::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return tshk::ReadHKRecords(resultNode, result, kHKWithdrawTable, this, 0);
}
