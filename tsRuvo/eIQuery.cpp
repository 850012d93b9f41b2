#include "tsRuvo/eIQuery.h"

#include <pugixml.hpp>

#include <cstring>
#include <memory>

#include "tsRuvo/TradeSrvIOrderRecord.h"
#include "tsRuvo/TradeSrvStockDetail.h"
#include "tsRuvo/TradeSrvRequestFactory.h"

using namespace tsstock;

namespace {

const TradeSrvAnswerEntry kIQueryTable[] = {
    {"EndDate", 1, 0, -1},        {"TT", 1, 1, -1},
    {"StockID", 1, 2, -1},        {"OT", 1, 4, -1},
    {"PriceType", 1, 5, -1},      {"Price", 1, 6, -1},
    {"Qoriginal", 1, 7, -1},      {"IOID", 1, 8, -1},
    {"FromDate", 1, 9, -1},       {"Qcancel", 1, 11, -1},
    {"StateMsg", 1, 16, -1},      {"IOID", 1, 17, -1},
    {"Source", 1, 18, -1},        {"CodeMsg", 1, 19, -1},
    {"IOID", 1, 20, -1},          {"AID", 1, 21, -1},
    {"Qcurrent", 1, 22, -1},      {"PayType", 1, 23, -1},
    {"AvgPrice", 1, 24, -1},      {"UpdateDate", 1, 25, -1},
    {"UpdateTime", 1, 26, -1},    {"Code", 1, 27, -1},
    {"PromoteBroker", 1, 28, -1}, {"TTime", 1, 29, -1},
    {"ComparePrice", 1, 31, -1},  {"CompareQty", 1, 32, -1},
    {"TQty", 1, 33, -1},          {"TSec", 1, 34, -1},
    {"Exch", 1, 35, -1},          {"Date", 1, 36, -1},
    {"Qfail", 1, 37, -1},         {"State", 1, 38, -1},
    {"TargetTime", 1, 39, -1},    {"BS", 1, -1, 0},
    {"Qmatched", 1, -1, 2},       {"CanCancel", 1, -1, 4},
    {"CanExecute", 1, -1, 5},     {"CreateTime", 1, -1, 6},
    {"State", 1, -1, 7},          {"CanSuspend", 1, -1, 11},
    {"ReachType", 1, -1, 13},     {nullptr, 0, -1, -1},
};

const TradeSrvAnswerEntry kIQueryDetailTable[] = {
    {"Action", 1, -1, 0}, {"CreateTime", 1, -1, 1}, {"Qcancel", 1, -1, 2}, {"Qcurrent", 1, -1, 3},
    {"ODID", 1, -1, 4},   {"TDate", 1, -1, 5},      {"TT", 1, -1, 6},      {"StockID", 1, -1, 7},
    {"BS", 1, -1, 8},     {"OT", 1, -1, 9},         {"Price", 1, -1, 10},  {"Qmatched", 1, -1, 11},
    {"IOID", 1, -1, 12},  {"MatchTime", 1, -1, 13}, {"Fee", 1, -1, 14},    {"Tax", 1, -1, 15},
    {"OID", 1, -1, 16},   {"OMID", 1, -1, 17},      {nullptr, 0, -1, -1},
};

}  // namespace

const TradeSrvAnswerEntry* eIQuery::AnswerTable() { return kIQueryTable; }
const TradeSrvAnswerEntry* eIQuery::DetailTable() { return kIQueryDetailTable; }

int eIQuery::CompareRows(int, const pugi::xml_node& a, const pugi::xml_node& b) {
  return CompareByCreateTime(a, b);
}

int eIQuery::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return ReadRecordsToResult(resultNode, result, kIQueryTable, this, kIQueryDetailTable, this);
}

int eIQuery::OnRowEnd(const pugi::xml_node&, int, int, CTradeSrvAnswerParser* parser) {
  using R = CTradeSrvIOrderRecord;
  auto w = [parser](int slot) { return parser->GetWorkValue(slot); };
  auto f = [parser](int column) { return parser->GetRecordField(column); };
  const std::string side = SideToCode(w(0));
  const std::string matched = w(2);
  const std::string flags = std::to_string(YesFlagsToBits(w(4), w(5), w(11)));
  parser->SetRecordField(3, side);
  parser->SetRecordField(10, matched);
  parser->SetRecordField(12, flags);
  std::string date, time;
  if (SplitDateTime(w(6), date, time)) {
    parser->SetRecordField(13, date);
    parser->SetRecordField(14, time);
  }
  const std::string outside = StateOutsideSetFlag(w(7));
  parser->SetRecordField(15, outside);
  const std::string reach = strcasecmp(w(13).c_str(), "10") == 0 ? "1" : "0";
  parser->SetRecordField(30, reach);

  CTradeSrvResultRecord* rr = ResultRecordOf(parser);
  if (!rr) return 1;
  // Values derived from this row only (a failed split leaves its fields empty).
  auto order = std::make_unique<R>();
  order->Field(R::AID) = f(21);
  order->Field(R::Date) = f(36);
  order->Field(R::FromDate) = f(9);
  order->Field(R::EndDate) = f(0);
  order->Field(R::TT) = f(1);
  order->Field(R::StockID) = f(2);
  order->Field(R::BS) = side;
  order->Field(R::OT) = f(4);
  order->Field(R::PriceType) = f(5);
  order->Field(R::Price) = f(6);
  order->Field(R::Qoriginal) = f(7);
  order->Field(R::IOID) = f(8);
  order->Field(17) = matched;
  order->Field(R::Qfail) = f(37);
  order->Field(R::Qcancel) = f(11);
  order->Field(20) = flags;
  order->Field(21) = date;
  order->Field(22) = time;
  order->Field(23) = outside;
  order->Field(R::State) = w(7);
  order->Field(R::StateMsg) = f(16);
  order->Field(R::IOID2) = f(17);
  order->Field(R::Source) = f(18);
  order->Field(R::Code) = f(27);
  order->Field(R::CodeMsg) = f(19);
  order->Field(31) = f(22);
  order->Field(32) = std::to_string(IntOfText(f(22)) - IntOfText(matched));
  order->Field(R::PayType) = f(23);
  order->Field(R::AvgPrice) = f(24);
  order->Field(R::UpdateDate) = f(25);
  order->Field(R::UpdateTime) = f(26);
  order->Field(R::TargetTime) = f(39);
  order->Field(R::PromoteBroker) = f(28);
  order->Field(R::TTime) = f(29);
  order->Field(R::RequestField13) = reach;
  order->Field(R::ComparePrice) = f(31);
  order->Field(R::CompareQty) = f(32);
  order->Field(R::TQty) = f(33);
  order->Field(R::TSec) = f(34);
  order->Field(R::Exch) = f(35);
  order->Field(R::State2) = f(38);
  rr->AddRecord(order.release());
  return 1;
}

int eIQuery::OnSubrowEnd(const pugi::xml_node&, int, int, int, CTradeSrvAnswerParser* parser) {
  auto w = [parser](int slot) { return parser->GetDetailWorkValue(slot); };
  std::string action = w(0);
  NormalizeIDetailAction(action);
  parser->SetDetailField(0, action);
  std::string date, time;
  if (SplitDateTime(w(1), date, time)) {
    parser->SetDetailField(1, date);
    parser->SetDetailField(2, time);
  }
  parser->SetDetailField(3, w(2));
  parser->SetDetailField(4, w(3));
  parser->SetDetailField(5, w(10));
  parser->SetDetailField(6, w(11));
  return 1;
}

namespace {

CTradeSrvRequest* MakeIQueryRequest(int, const std::vector<std::string>&) { return new eIQuery; }
const CTradeSrvRequestMakerRegistration g_iQueryMaker("eIQuery.aspx", kTradeSrvFirstClass,
                                                      &MakeIQueryRequest);

}  // namespace
