#include "tsRuvo/ePayMoney2.h"

#include <pugixml.hpp>

#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvStockDetail.h"

namespace {

const TradeSrvAnswerEntry kePayMoney2Table[] = {
    {"TDate", 1, 0, -1},
    {"PayDate", 1, 1, -1},
    {"NetPay", 1, 2, -1},
    {"Currency", 1, 3, -1},
    {nullptr, 0, -1, -1},
};

}  // namespace

const TradeSrvAnswerEntry* ePayMoney2::AnswerTable() { return kePayMoney2Table; }

int ePayMoney2::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return tsstock::ReadRecordsToResult(resultNode, result, kePayMoney2Table, this);
}

namespace {

CTradeSrvRequest* MakeePayMoney2Request(int, const std::vector<std::string>&) { return new ePayMoney2; }
const CTradeSrvRequestMakerRegistration g_ePayMoney2Maker("ePayMoney2.aspx", kTradeSrvFirstClass,
                                                        &MakeePayMoney2Request);

}  // namespace
