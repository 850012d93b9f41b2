#include "tsRuvo/eHKPayMoney.h"

#include <pugixml.hpp>

#include "tsRuvo/TradeSrvHKDetail.h"
#include "tsRuvo/TradeSrvRequestFactory.h"

namespace {

const TradeSrvAnswerEntry kHKPayMoneyTable[] = {
    {"TDate", 1, 0, -1},
    {"NetPay", 1, 1, -1},
    {"Currency", 1, 2, -1},
    {nullptr, 0, -1, -1},
};

}  // namespace

const TradeSrvAnswerEntry* eHKPayMoney::AnswerTable() { return kHKPayMoneyTable; }

int eHKPayMoney::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return tshk::ReadHKRecords(resultNode, result, kHKPayMoneyTable, this);
}

namespace {

CTradeSrvRequest* MakeHKPayMoney(int, const std::vector<std::string>&) { return new eHKPayMoney; }
const CTradeSrvRequestMakerRegistration g_hkPayMoneyMaker("eHKPayMoney.aspx", kTradeSrvFirstClass,
                                                          &MakeHKPayMoney);

}  // namespace
