#include "tsRuvo/eQueryAct.h"

#include <pugixml.hpp>

#include "NXProxy2/TradeSrvParamRecord.h"
#include "tsRuvo/TradeSrvStockDetail.h"
#include "tsRuvo/TradeSrvText.h"
#include "tsRuvo/TradeSrvRequestFactory.h"

namespace {

// "BID(IBNO)" cannot be an XML attribute name, so F2 stays empty on a well-formed answer.
const TradeSrvAnswerEntry kQueryActTable[] = {
    {"Type", 1, 0, -1},        {"FBID", 1, 1, -1},       {"BID(IBNO)", 1, 2, -1},
    {"AID", 1, 3, -1},         {"ID", 1, 4, -1},         {"Name", 1, 5, -1},
    {"Gender", 1, 6, -1},      {"ETradeFlag", 1, 7, -1}, {"NetAmt", 1, 8, -1},
    {"PositionCnt", 1, 9, -1}, {"MatchCnt", 1, 10, -1},  {"TotalRatio", 1, 11, -1},
    {"SNFlag", 1, 12, -1},     {"CAtype", 1, 13, -1},    {"AuthKey", 1, 14, -1},
    {"NetAmtCNY", 1, 15, -1},  {nullptr, 0, -1, -1},
};

}  // namespace

eQueryAct::eQueryAct(const std::vector<std::string>& u5List) : m_strU5(JoinList(u5List, ',')) {}

const TradeSrvAnswerEntry* eQueryAct::AnswerTable() { return kQueryActTable; }

TradeSrvParamRecord& eQueryAct::PrepareRecord(TradeSrvParamRecord& record,
                                              const TradeSrvAccountList&, CTradeSrvResult*) {
  SetField(record, tsparam::AccountListQuery::U5, m_strU5);
  return record;
}

int eQueryAct::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return tsstock::ReadRecordsToResult(resultNode, result, kQueryActTable, this);
}

namespace {

CTradeSrvRequest* MakeQueryActRequest(int, const std::vector<std::string>& u5) {
  return new eQueryAct(u5);
}
const CTradeSrvRequestMakerRegistration g_queryActMaker("eQueryAct.aspx", kTradeSrvFirstClass,
                                                        &MakeQueryActRequest);

}  // namespace
