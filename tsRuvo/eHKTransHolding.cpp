#include "tsRuvo/eHKTransHolding.h"

#include "tsRuvo/TradeSrvHKPosDetail.h"
#include "tsRuvo/TradeSrvRequestFactory.h"

namespace {

const TradeSrvAnswerEntry kHKTransHoldingTable[] = {
    {"ComID", 1, 0, -1},       {"ComName", 1, 1, -1},    {"Currency", 1, 2, -1},
    {"ExchID", 1, 3, -1},      {"Qty", 1, 4, -1},        {"Price", 1, 5, -1},
    {"MarketPrice", 1, 6, -1}, {"Cost", 1, 7, -1},       {"Net", 1, 8, -1},
    {"Net2", 1, 9, -1},        {"custodian", 1, 10, -1}, {"Rate", 1, 11, -1},
    {"Cost2", 1, 12, -1},      {"Cost3", 1, 13, -1},     {"Currency2", 1, 14, -1},
    {"marketname", 1, 16, -1}, {"comtype", 1, 17, -1},   {"Type", 1, -1, 0},
    {nullptr, 0, -1, -1},
};

CTradeSrvRequest* MakeHKTransHoldingRequest(int, const std::vector<std::string>&) {
  return new eHKTransHolding;
}
const CTradeSrvRequestMakerRegistration g_hkTransHoldingMaker("eHKTrans.aspx", kTradeSrvSecondClass,
                                                              &MakeHKTransHoldingRequest);

}  // namespace

const TradeSrvAnswerEntry* eHKTransHolding::AnswerTable() { return kHKTransHoldingTable; }

int eHKTransHolding::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return tshk::ReadHKRecords(resultNode, result, kHKTransHoldingTable, this, 0);
}

int eHKTransHolding::OnRowEnd(const pugi::xml_node&, int, int, CTradeSrvAnswerParser* parser) {
  const std::string code = hkpos::ProductCode(parser->GetWorkValue(0));
  if (!code.empty()) parser->SetRecordField(15, code);
  return 1;
}
