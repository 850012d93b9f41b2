#include "tsRuvo/eHKWithdrawCancel.h"

#include "tsRuvo/TradeSrvHKPosDetail.h"
#include "tsRuvo/TradeSrvRequestFactory.h"

namespace {

const TradeSrvAnswerEntry kHKWithdrawCancelTable[] = {
    {"OID", 1, 0, -1},
    {"Amount", 1, 1, -1},
    {"Code", 1, 2, -1},
    {nullptr, 0, -1, -1},
};

CTradeSrvRequest* MakeHKWithdrawCancelRequest(int, const std::vector<std::string>&) {
  return new eHKWithdrawCancel;
}
const CTradeSrvRequestMakerRegistration g_HKWithdrawCancelMaker("eHKWithdrawCancel.aspx",
                                                                kTradeSrvFirstClass,
                                                                &MakeHKWithdrawCancelRequest);

}  // namespace

const TradeSrvAnswerEntry* eHKWithdrawCancel::AnswerTable() { return kHKWithdrawCancelTable; }

int eHKWithdrawCancel::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return tshk::ReadHKRecords(resultNode, result, kHKWithdrawCancelTable, this, 0);
}
