#include "tsRuvo/eHKQueryAll.h"

#include <pugixml.hpp>

#include <memory>

#include "tsRuvo/HKOrderStateRecord.h"
#include "tsRuvo/TradeSrvConvert.h"
#include "tsRuvo/TradeSrvHKPosDetail.h"
#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvStockDetail.h"

namespace {

// "OID" is read twice on purpose (F16 and F18); F22 stays unwritten, and work slots 8 to 10
// are read without being used.
const TradeSrvAnswerEntry kHKQueryAllTable[] = {
    {"TDate", 1, 0, -1},
    {"TT", 1, 1, -1},
    {"StockID", 1, 2, -1},
    {"OT", 1, 4, -1},
    {"PriceType", 1, 5, -1},
    {"Price", 1, 6, -1},
    {"Qoriginal", 1, 7, -1},
    {"OrderNo", 1, 8, -1},
    {"StateMsg", 1, 15, -1},
    {"OID", 1, 16, -1},
    {"Source", 1, 17, -1},
    {"OID", 1, 18, -1},
    {"Session", 1, 19, -1},
    {"CodeMsg", 1, 20, -1},
    {"Currency", 1, 21, -1},
    {"AvgPrice", 1, 23, -1},
    {"AID", 1, 25, -1},
    {"StopPrice", 1, 26, -1},
    {"Fee", 1, 27, -1},
    {"Qcurrent", 1, 28, -1},
    {"Code", 1, 29, -1},
    {"Mark", 1, 30, -1},
    {"CancelConfirmTime", 1, 31, -1},
    {"ActType", 1, 33, -1},
    {"StockName", 1, 34, -1},
    {"Market", 1, 35, -1},
    {"BS", 1, -1, 0},
    {"IsPreOrder", 1, -1, 1},
    {"Qmatched", 1, -1, 2},
    {"Qnext", 1, -1, 3},
    {"CanCancel", 1, -1, 4},
    {"CanModify", 1, -1, 5},
    {"CreateTime", 1, -1, 6},
    {"State", 1, -1, 7},
    {"UpdateTime", 1, -1, 8},
    {"Closed", 1, -1, 9},
    {"ConfirmTime", 1, -1, 10},
    {"MultiCurrency", 1, -1, 11},
    {nullptr, 0, -1, -1},
};

}  // namespace

const TradeSrvAnswerEntry* eHKQueryAll::AnswerTable() { return kHKQueryAllTable; }

int eHKQueryAll::CompareRows(int, const pugi::xml_node& a, const pugi::xml_node& b) {
  return tsstock::CompareByCreateTime(a, b);
}

int eHKQueryAll::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return tshk::ReadHKRecords(resultNode, result, kHKQueryAllTable, this, -1);
}

int eHKQueryAll::OnRowEnd(const pugi::xml_node&, int, int, CTradeSrvAnswerParser* parser) {
  auto w = [parser](int slot) { return parser->GetWorkValue(slot); };
  auto f = [parser](int column) { return parser->GetRecordField(column); };
  parser->SetRecordField(3, SideToCode(w(0)));
  parser->SetRecordField(24, tshk::YesFlagText(w(1)));
  parser->SetRecordField(9, w(2));
  parser->SetRecordField(10, DifferenceText(f(7), w(3)));
  parser->SetRecordField(11, std::to_string(YesFlagsToBits(w(4), w(5), std::string())));
  // The date and time come from this row alone: the parser keeps the previous row's fields, so
  // an unsplit time must not hand the record the row before's.
  std::string date, time;
  if (SplitDateTime(w(6), date, time)) {
    parser->SetRecordField(12, date);
    parser->SetRecordField(13, time);
  }
  parser->SetRecordField(14, ClassifyState(w(7), "N"));
  parser->SetRecordField(32, tshk::YesFlagText(w(11)));
  parser->SetRecordField(36, w(7));

  CTradeSrvResultRecord* holder = tshk::HKResultRecordOf(parser);
  if (!holder) return 1;
  using R = CHKOrderStateRecord;
  auto order = std::make_unique<R>();
  order->Field(R::AID) = f(25);
  for (int column = 0; column <= 11; ++column) order->Field(R::TDate + column) = f(column);
  order->Field(R::CreateDate) = date;
  order->Field(R::CreateTime) = time;
  order->Field(R::StateFlag) = f(14);
  order->Field(R::State) = w(7);
  order->Field(R::StateMsg) = f(15);
  order->Field(R::OID) = f(16);
  order->Field(R::Source) = f(17);
  order->Field(R::Session) = f(19);
  order->Field(R::Code) = f(29);
  order->Field(R::CodeMsg) = f(20);
  order->Field(R::Currency) = f(21);
  order->Field(R::AvgPrice) = f(23);
  order->Field(R::PreOrder) = f(24);
  order->Field(R::StopPrice) = f(26);
  order->Field(R::Fee) = f(27);
  order->Field(R::Qcurrent) = f(28);
  for (int column = 30; column <= 36; ++column) order->Field(R::Mark + column - 30) = f(column);
  holder->AddRecord(order.release());
  return 1;
}

namespace {

CTradeSrvRequest* MakeHKQueryAllRequest(int, const std::vector<std::string>&) {
  return new eHKQueryAll;
}
const CTradeSrvRequestMakerRegistration g_hkQueryAllMaker("eHKQueryAll.aspx", kTradeSrvFirstClass,
                                                          &MakeHKQueryAllRequest);

}  // namespace
