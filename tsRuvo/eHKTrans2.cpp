#include "tsRuvo/eHKTrans2.h"

#include "tsRuvo/TradeSrvHKPosDetail.h"
#include "tsRuvo/TradeSrvRequestFactory.h"

namespace {

const TradeSrvAnswerEntry kHKTrans2Table[] = {
    {"TDate", 1, 0, -1},
    {"TDate2", 1, 1, -1},
    {"ComID", 1, 2, -1},
    {"ComName", 1, 3, -1},
    {"Currency", 1, 4, -1},
    {"TradeType", 1, 6, -1},
    {"Qty", 1, 7, -1},
    {"Price", 1, 8, -1},
    {"Amount", 1, 9, -1},
    {"Fee", 1, 10, -1},
    {"Fee2", 1, 11, -1},
    {"net_amt_base", 1, 12, -1},
    {"net_amt_base2", 1, 13, -1},
    {"Rate", 1, 14, -1},
    {"marketname", 1, 16, -1},
    {"trade_note", 1, 17, -1},
    {"paydate", 1, 18, -1},
    {"orderno", 1, 19, -1},
    {"BS", 1, 20, -1},
    {"ProdType", 1, -1, 0},
    {nullptr, 0, -1, -1},
};

CTradeSrvRequest* MakeHKTrans2Request(int, const std::vector<std::string>&) {
  return new eHKTrans2;
}
const CTradeSrvRequestMakerRegistration g_hkTrans2Maker("eHKTrans2.aspx", kTradeSrvFirstClass,
                                                        &MakeHKTrans2Request);

}  // namespace

const TradeSrvAnswerEntry* eHKTrans2::AnswerTable() { return kHKTrans2Table; }

int eHKTrans2::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return tshk::ReadHKRecords(resultNode, result, kHKTrans2Table, this, 0);
}

int eHKTrans2::OnRowEnd(const pugi::xml_node&, int, int, CTradeSrvAnswerParser* parser) {
  const std::string code = hkpos::ProductCode(parser->GetWorkValue(0));
  parser->SetRecordField(5, code);
  parser->SetRecordField(15, code);
  return 1;
}
