#include "tsRuvo/eHKBankID.h"

#include <pugixml.hpp>

#include "tsRuvo/TradeSrvHKDetail.h"
#include "tsRuvo/TradeSrvRequestFactory.h"

namespace {

const TradeSrvAnswerEntry kHKBankIDTable[] = {
    {"BrokerBankID", 1, 0, -1}, {"BrokerBankName", 1, 1, -1}, {"BrokerBankAcc", 1, 2, -1},
    {"InvestBankID", 1, 3, -1}, {"InvestBankName", 1, 4, -1}, {"InvestBankAcc", 1, 5, -1},
    {nullptr, 0, -1, -1},
};

}  // namespace

const TradeSrvAnswerEntry* eHKBankID::AnswerTable() { return kHKBankIDTable; }

int eHKBankID::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return tshk::ReadHKRecords(resultNode, result, kHKBankIDTable, this);
}

namespace {

CTradeSrvRequest* MakeHKBankID(int, const std::vector<std::string>&) { return new eHKBankID; }
const CTradeSrvRequestMakerRegistration g_hkBankIDMaker("eHKBankID.aspx", kTradeSrvFirstClass,
                                                        &MakeHKBankID);

}  // namespace
