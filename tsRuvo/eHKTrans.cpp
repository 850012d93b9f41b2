#include "tsRuvo/eHKTrans.h"

#include "tsRuvo/TradeSrvConvert.h"
#include "tsRuvo/TradeSrvHKPosDetail.h"
#include "tsRuvo/TradeSrvRequestFactory.h"

namespace {

const TradeSrvAnswerEntry kHKTransTable[] = {
    {"AID", 1, 0, -1},       {"UBID", 1, 1, -1},       {"ExchangeID", 1, 2, -1},
    {"TDate", 1, 3, -1},     {"AccDate", 1, 4, -1},    {"StockID", 1, 5, -1},
    {"Qty", 1, 7, -1},       {"Amount", 1, 8, -1},     {"Price", 1, 9, -1},
    {"Currency", 1, 10, -1}, {"Fee1", 1, 11, -1},      {"OtherFee", 1, 12, -1},
    {"Net", 1, 13, -1},      {"Fee2", 1, 14, -1},      {"Fee3", 1, 15, -1},
    {"Fee4", 1, 16, -1},     {"Fee5", 1, 17, -1},      {"Fee6", 1, 18, -1},
    {"Fee7", 1, 19, -1},     {"Source", 1, 20, -1},    {"TT", 1, 21, -1},
    {"Fee", 1, 22, -1},      {"StockName", 1, 23, -1}, {"BS", 1, -1, 0},
    {nullptr, 0, -1, -1},
};

CTradeSrvRequest* MakeHKTransRequest(int, const std::vector<std::string>&) { return new eHKTrans; }
const CTradeSrvRequestMakerRegistration g_hkTransMaker("eHKTrans.aspx", kTradeSrvFirstClass,
                                                       &MakeHKTransRequest);

}  // namespace

const TradeSrvAnswerEntry* eHKTrans::AnswerTable() { return kHKTransTable; }

int eHKTrans::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return tshk::ReadHKRecords(resultNode, result, kHKTransTable, this, 0);
}

int eHKTrans::OnRowEnd(const pugi::xml_node&, int, int, CTradeSrvAnswerParser* parser) {
  parser->SetRecordField(6, SideToCode(parser->GetWorkValue(0)));
  return 1;
}
