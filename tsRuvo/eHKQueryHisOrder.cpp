#include "tsRuvo/eHKQueryHisOrder.h"

#include <pugixml.hpp>

#include "tsRuvo/TradeSrvAnswerParser.h"
#include "tsRuvo/TradeSrvConvert.h"
#include "tsRuvo/TradeSrvHKDetail.h"
#include "tsRuvo/TradeSrvRequestFactory.h"

namespace {

enum HKHisOrderWork : int {
  hwBS = 0,
  hwIsPreOrder,
  hwQmatched,
  hwQnext,
  hwQcurrent,
  hwLastStatus,
  hwCreateTime,
  hwState,
  hwUpdateTime,
  hwClosed,
  hwConfirmTime,
};

const TradeSrvAnswerEntry kHKQueryHisOrderTable[] = {
    {"TDate", 1, 0, -1},
    {"TT", 1, 1, -1},
    {"StockID", 1, 2, -1},
    {"OT", 1, 4, -1},
    {"PriceType", 1, 5, -1},
    {"Price", 1, 6, -1},
    {"Qoriginal", 1, 7, -1},
    {"OrderNo", 1, 8, -1},
    {"Source", 1, 11, -1},
    {"OID", 1, 15, -1},
    {"Session", 1, 16, -1},
    {"CodeMsg", 1, 17, -1},
    {"Source", 1, 18, -1},
    {"Currency", 1, 19, -1},
    {"StateMsg", 1, 20, -1},
    {"Code", 1, 21, -1},
    {"BS", 1, -1, hwBS},
    {"IsPreOrder", 1, -1, hwIsPreOrder},
    {"Qmatched", 1, -1, hwQmatched},
    {"Qnext", 1, -1, hwQnext},
    {"Qcurrent", 1, -1, hwQcurrent},
    {"LastStatus", 1, -1, hwLastStatus},
    {"CreateTime", 1, -1, hwCreateTime},
    {"State", 1, -1, hwState},
    {"UpdateTime", 1, -1, hwUpdateTime},
    {"Closed", 1, -1, hwClosed},
    {"ConfirmTime", 1, -1, hwConfirmTime},
    {nullptr, 0, -1, -1},
};

}  // namespace

const TradeSrvAnswerEntry* eHKQueryHisOrder::AnswerTable() { return kHKQueryHisOrderTable; }

TradeSrvParamRecord& eHKQueryHisOrder::PrepareRecord(TradeSrvParamRecord& record,
                                                     const TradeSrvAccountList&, CTradeSrvResult*) {
  tshk::ShiftHistoryQuery(record);
  return record;
}

int eHKQueryHisOrder::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return tshk::ReadHKRecords(resultNode, result, kHKQueryHisOrderTable, this);
}

int eHKQueryHisOrder::OnRowEnd(const pugi::xml_node&, int, int, CTradeSrvAnswerParser* parser) {
  auto w = [parser](int slot) { return parser->GetWorkValue(slot); };
  parser->SetRecordField(3, SideToCode(w(hwBS)));
  parser->SetRecordField(9, tshk::YesFlagText(w(hwIsPreOrder)) == "1" ? "0" : w(hwQmatched));
  parser->SetRecordField(
      10, RemainingByState(parser->GetRecordField(7), w(hwQnext), w(hwQcurrent), w(hwState)));
  tshk::SplitIntoRecordFields(parser, w(hwCreateTime), 12, 13);
  parser->SetRecordField(14, ClassifyState(w(hwState), "N"));
  return 1;
}

namespace {

CTradeSrvRequest* MakeHKQueryHisOrder(int, const std::vector<std::string>&) {
  return new eHKQueryHisOrder;
}
const CTradeSrvRequestMakerRegistration g_hkQueryHisOrderMaker("eHKQueryHisOrder.aspx",
                                                               kTradeSrvFirstClass,
                                                               &MakeHKQueryHisOrder);

}  // namespace
