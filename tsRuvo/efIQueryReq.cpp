#include "tsRuvo/efIQueryReq.h"

#include <pugixml.hpp>
#include <strings.h>

#include <memory>

#include "tsRuvo/FutCondOrderItem.h"
#include "tsRuvo/TradeSrvConvert.h"
#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvStockDetail.h"

namespace {

// Output fields (F) and work slots of a row; every entry is optional.
const TradeSrvAnswerEntry kFutIQueryTable[] = {
    {"Date", 1, 0, -1},          {"AID", 1, 1, -1},          {"IOID", 1, 2, -1},
    {"FromDate", 1, 3, -1},      {"ProductType", 1, 4, -1},  {"CommID", 1, 5, -1},
    {"CommName", 1, 6, -1},      {"CommID2", 1, 8, -1},      {"CommName2", 1, 9, -1},
    {"PriceType", 1, 11, -1},    {"Price", 1, 12, -1},       {"Offset", 1, 16, -1},
    {"Qoriginal", 1, 17, -1},    {"Qcurrent", 1, 18, -1},    {"Qmatched", 1, 19, -1},
    {"Qcancel", 1, 20, -1},      {"StateMsg", 1, 22, -1},    {"Source", 1, 23, -1},
    {"AvgPrice", 1, 24, -1},     {"UpdateDate", 1, 26, -1},  {"UpdateTime", 1, 27, -1},
    {"CodeMsg", 1, 30, -1},      {"Code", 1, 31, -1},        {"EndDate", 1, 32, -1},
    {"TTime", 1, 33, -1},        {"ComparePrice", 1, 35, -1}, {"CompareQty", 1, 36, -1},
    {"TQty", 1, 37, -1},         {"TSec", 1, 38, -1},        {"Exch", 1, 39, -1},
    {"Qfail", 1, 40, -1},        {"State", 1, 41, -1},       {"TargetTime", 1, 42, -1},
    {"BS", 1, -1, 0},            {"BS2", 1, -1, 1},          {"CreateTime", 1, -1, 2},
    {"Cond", 1, -1, 3},          {"State", 1, -1, 4},        {"IsPreOrder", 1, -1, 5},
    {"UpdateTime", 1, -1, 6},    {"CanCancel", 1, -1, 7},    {"CanExecute", 1, -1, 8},
    {"OrgID", 1, -1, 9},         {"ConfirmTime", 1, -1, 10}, {"Closed", 1, -1, 11},
    {"CanSuspend", 1, -1, 12},   {"ReachType", 1, -1, 13},   {nullptr, 0, -1, -1},
};

const TradeSrvAnswerEntry kFutIQueryDetailTable[] = {
    {"Action", 1, -1, 0},       {"CreateTime", 1, -1, 1}, {"Qcancel", 1, 3, -1},
    {"Qcurrent", 1, 4, -1},     {"PriceMatch", 1, 5, -1}, {"QtyMatch", 1, 6, -1},
    {"PriceMatch2", 1, 7, -1},  {"QtyMatch2", 1, 8, -1},  {"ODID", 1, -1, 2},
    {"TDate", 1, -1, 3},        {"ProductType", 1, -1, 4}, {"CommID", 1, -1, 5},
    {"CommName", 1, -1, 6},     {"BS", 1, -1, 7},         {"CommID2", 1, -1, 8},
    {"CommName2", 1, -1, 9},    {"BS2", 1, -1, 10},       {"Offset", 1, -1, 11},
    {"OrderNo", 1, -1, 12},     {"MatchTime", 1, -1, 13}, {"Fee", 1, -1, 14},
    {"Tax", 1, -1, 15},         {"Currency", 1, -1, 16},  {"OID", 1, -1, 17},
    {"OMID", 1, -1, 18},        {nullptr, 0, -1, -1},
};

}  // namespace

const TradeSrvAnswerEntry* CefIQueryReq::AnswerTable() { return kFutIQueryTable; }
const TradeSrvAnswerEntry* CefIQueryReq::DetailTable() { return kFutIQueryDetailTable; }

int CefIQueryReq::CompareRows(int, const pugi::xml_node& a, const pugi::xml_node& b) {
  return tsstock::CompareByCreateTime(a, b);
}

int CefIQueryReq::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return tsstock::ReadRecordsToResult(resultNode, result, kFutIQueryTable, this, kFutIQueryDetailTable,
                                      this);
}

int CefIQueryReq::OnRowEnd(const pugi::xml_node&, int, int, CTradeSrvAnswerParser* parser) {
  using Item = CFutCondOrderItem;
  auto w = [parser](int slot) { return parser->GetWorkValue(slot); };
  auto f = [parser](int column) { return parser->GetRecordField(column); };
  parser->SetRecordField(7, SideToCode(w(0)));
  parser->SetRecordField(10, SideToCode(w(1)));
  // The creation parts are this row's own: the parser keeps a field a row does not set from
  // the row before, so the item takes them from here, empty when the time does not split.
  std::string createDate, createTime;
  if (SplitDateTime(w(2), createDate, createTime)) {
    parser->SetRecordField(13, createDate);
    parser->SetRecordField(14, createTime);
  }
  parser->SetRecordField(15, ConditionToCode(w(3)));
  parser->SetRecordField(21, StateOutsideSetFlag(w(4)));
  parser->SetRecordField(25, strcasecmp(w(5).c_str(), "Y") == 0 ? "1" : "0");
  parser->SetRecordField(28, std::to_string(YesFlagsToBits(w(7), w(8), w(12))));
  parser->SetRecordField(29, f(3));
  parser->SetRecordField(34, strcasecmp(w(13).c_str(), "10") == 0 ? "1" : "0");

  CTradeSrvResultRecord* rr = tsstock::ResultRecordOf(parser);
  if (!rr) return 1;
  auto item = std::make_unique<Item>();
  // Item field <- output field, in the item's order; the rest below.
  static const std::pair<int, int> kFromRow[] = {
      {Item::Date, 0},          {Item::AID, 1},         {Item::IOID, 2},
      {Item::FromDate, 3},      {Item::ProductType, 4}, {Item::CommID, 5},
      {Item::CommName, 6},      {Item::BS, 7},          {Item::CommID2, 8},
      {Item::CommName2, 9},     {Item::BS2, 10},        {Item::PriceType, 11},
      {Item::Price, 12},        {Item::Cond, 15},         {Item::Offset, 16},     {Item::Qoriginal, 17},
      {Item::Qcurrent, 18},     {Item::Qmatched, 19},   {Item::Qcancel, 20},
      {Item::StateFlag, 21},    {Item::StateMsg, 22},   {Item::Source, 23},
      {Item::AvgPrice, 24},     {Item::IsPreOrder, 25}, {Item::UpdateDate, 26},
      {Item::UpdateTime, 27},   {Item::ActionFlags, 28}, {Item::CodeMsg, 30},
      {Item::Code, 31},         {Item::EndDate, 32},    {Item::TTime, 33},
      {Item::ReachFlag, 34},    {Item::ComparePrice, 35}, {Item::CompareQty, 36},
      {Item::TQty, 37},         {Item::TSec, 38},       {Item::Exch, 39},
      {Item::Qfail, 40},        {Item::State2, 41},     {Item::TargetTime, 42},
  };
  for (const auto& [field, column] : kFromRow) item->Field(field) = f(column);
  item->Field(Item::CreateDate) = createDate;
  item->Field(Item::CreateTime) = createTime;
  item->Field(Item::State) = w(4);
  item->Field(Item::Qopen) =
      std::to_string(tsstock::IntOfText(f(18)) - tsstock::IntOfText(f(19)));
  rr->AddRecord(item.release());
  return 1;
}

int CefIQueryReq::OnSubrowEnd(const pugi::xml_node&, int, int, int,
                              CTradeSrvAnswerParser* parser) {
  std::string action = parser->GetDetailWorkValue(0);
  NormalizeIDetailAction(action);
  parser->SetDetailField(0, action);
  std::string date, time;
  if (SplitDateTime(parser->GetDetailWorkValue(1), date, time)) {
    parser->SetDetailField(1, date);
    parser->SetDetailField(2, time);
  }
  return 1;
}

namespace {

CTradeSrvRequest* MakeFutIQueryRequest(int, const std::vector<std::string>&) {
  return new CefIQueryReq;
}
const CTradeSrvRequestMakerRegistration g_futIQueryMaker("efIQuery.aspx", kTradeSrvFirstClass,
                                                         &MakeFutIQueryRequest);

}  // namespace
