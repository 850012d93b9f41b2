/*
 * Turns the answer's orders into text records and, where the caller gave a result record, into
 * order records with their history. ParseAnswerData hands the table to the shared reader; OnRowEnd
 * then converts work slots into the fields the table leaves open and copies the finished fields
 * into a new order. That order stays in m_pRowOrder so that OnSubrowEnd can attach the history
 * entries to it, which needs a row's end to be reported before its subrows.
 */
#include "tsRuvo/efQueryAllReq.h"

#include <pugixml.hpp>

#include <memory>

#include "tsRuvo/FutOrderRecord.h"
#include "tsRuvo/TradeSrvConvert.h"
#include "tsRuvo/TradeSrvFutQuery.h"
#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvStockDetail.h"

namespace {

using FutQueryWork = CefQueryAllReq;

// Fields 7, 10, 13 to 15, 20, 21, 25 to 29, 34, 35, 38 and 39 have no entry here: OnRowEnd writes
// them from the slots and from fields already read.
const TradeSrvAnswerEntry kFutQueryAllTable[] = {
    {"TDate", 1, 0, -1},
    {"AID", 1, 1, -1},
    {"OID", 1, 2, -1},
    {"OrderNo", 1, 3, -1},
    {"ProductType", 1, 4, -1},
    {"CommID", 1, 5, -1},
    {"CommName", 1, 6, -1},
    {"CommID2", 1, 8, -1},
    {"CommName2", 1, 9, -1},
    {"PriceType", 1, 11, -1},
    {"Price", 1, 12, -1},
    {"Offset", 1, 16, -1},
    {"Qoriginal", 1, 17, -1},
    {"Qcurrent", 1, 18, -1},
    {"Qmatched", 1, 19, -1},
    {"StateMsg", 1, 22, -1},
    {"Source", 1, 23, -1},
    {"AvgPrice", 1, 24, -1},
    {"CodeMsg", 1, 30, -1},
    {"Code", 1, 31, -1},
    {"Amt", 1, 32, -1},
    {"CID", 1, 33, -1},
    {"OrgPrice", 1, 36, -1},
    {"OrgPriceType", 1, 37, -1},
    {"RejectFlag", 1, 40, -1},
    {"RejectPrice", 1, 41, -1},
    {"BS", 1, -1, FutQueryWork::wBS},
    {"BS2", 1, -1, FutQueryWork::wBS2},
    {"CreateTime", 1, -1, FutQueryWork::wCreateTime},
    {"Cond", 1, -1, FutQueryWork::wCond},
    {"State", 1, -1, FutQueryWork::wState},
    {"IsPreOrder", 1, -1, FutQueryWork::wIsPreOrder},
    {"UpdateTime", 1, -1, FutQueryWork::wUpdateTime},
    {"CanCancel", 1, -1, FutQueryWork::wCanCancel},
    {"CanModify", 1, -1, FutQueryWork::wCanModify},
    {"OrgID", 1, -1, FutQueryWork::wOrgID},
    {"ConfirmTime", 1, -1, FutQueryWork::wConfirmTime},
    {"Closed", 1, -1, FutQueryWork::wClosed},
    {"OrgCond", 1, -1, FutQueryWork::wOrgCond},
    {"Session", 1, -1, FutQueryWork::wSession},
    {nullptr, 0, -1, -1},
};

}  // namespace

const TradeSrvAnswerEntry* CefQueryAllReq::AnswerTable() { return kFutQueryAllTable; }

TradeSrvParamRecord& CefQueryAllReq::PrepareRecord(TradeSrvParamRecord& record,
                                                   const TradeSrvAccountList&, CTradeSrvResult*) {
  // The caller's field 1 goes out as p0.
  if (!record.empty()) record.erase(record.begin());
  return record;
}

int CefQueryAllReq::CompareRows(int, const pugi::xml_node& a, const pugi::xml_node& b) {
  return tsstock::CompareByCreateTime(a, b);
}

int CefQueryAllReq::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  // Clears a pointer left from an earlier answer, whose order may be gone by now.
  m_pRowOrder = nullptr;
  return tsstock::ReadRecordsToResult(resultNode, result, kFutQueryAllTable, this,
                                      tsfut::OrderHistoryTable(), this);
}

int CefQueryAllReq::OnRowEnd(const pugi::xml_node&, int, int, CTradeSrvAnswerParser* parser) {
  using R = CFutOrderRecord;
  // Reset for each row: when the function leaves early without a result record, the coming subrows
  // must not end up under the previous row's order.
  m_pRowOrder = nullptr;
  auto w = [parser](int slot) { return parser->GetWorkValue(slot); };
  auto f = [parser](int column) { return parser->GetRecordField(column); };
  parser->SetRecordField(7, SideToCode(w(wBS)));
  parser->SetRecordField(10, SideToCode(w(wBS2)));
  tsfut::WriteSplitFields(parser, w(wCreateTime), 13, 14, false);
  parser->SetRecordField(15, ConditionToCode(w(wCond)));
  // Field 40, the reject flag, comes straight from the table and is already in place here.
  parser->SetRecordField(21, ClassifyState(w(wState), f(40)));
  parser->SetRecordField(25, (w(wIsPreOrder) == "Y" || w(wIsPreOrder) == "y") ? "1" : "0");
  parser->SetRecordField(20, RemainingByStateSimple(f(17), f(18), w(wState)));
  tsfut::WriteSplitFields(parser, w(wUpdateTime), 26, 27, false);
  parser->SetRecordField(28,
                         std::to_string(YesFlagsToBits(w(wCanCancel), w(wCanModify), std::string())));
  // Repeats the order number from field 3; the order record takes it from there, so 29 has no
  // entry in the copy list below.
  parser->SetRecordField(29, f(3));
  tsfut::WriteSplitFields(parser, w(wConfirmTime), 34, 35, true);
  parser->SetRecordField(38, ConditionToCode(w(wOrgCond)));
  parser->SetRecordField(39, w(wSession));

  CTradeSrvResultRecord* rr = tsstock::ResultRecordOf(parser);
  if (!rr) return 1;
  auto order = std::make_unique<R>();
  // Order record field <- output field of the row.
  static const std::pair<int, int> kFromFields[] = {
      {R::TDate, 0},        {R::AID, 1},          {R::OID, 2},           {R::OrderNo, 3},
      {R::ProductType, 4},  {R::CommID, 5},       {R::CommName, 6},      {R::BS, 7},
      {R::CommID2, 8},      {R::CommName2, 9},    {R::BS2, 10},          {R::PriceType, 11},
      {R::Price, 12},       {R::CreateDate, 13},  {R::CreateTime, 14},   {R::Cond, 15},
      {R::Offset, 16},      {R::Qoriginal, 17},   {R::Qcurrent, 18},     {R::OrderType, 25},
      {R::Qmatched, 19},    {R::Qreduced, 20},    {R::StateClass, 21},   {R::StateMsg, 22},
      {R::Source, 23},      {R::AvgPrice, 24},    {R::UpdateDate, 26},   {R::UpdateTime, 27},
      {R::ActionFlags, 28}, {R::CodeMsg, 30},     {R::Code, 31},         {R::Amt, 32},
      {R::CID, 33},         {R::ConfirmDate, 34}, {R::ConfirmTime, 35},  {R::OrgPrice, 36},
      {R::OrgPriceType, 37}, {R::OrgCond, 38},    {R::Session, 39},      {R::RejectFlag, 40},
      {R::RejectPrice, 41}};
  // Has to follow the SetRecordField calls above, since fields such as 7, 13 and 20 hold their
  // converted values only from then on.
  for (const auto& [field, column] : kFromFields) order->Field(field) = f(column);
  order->Field(R::State) = w(wState);
  // Works on two fields the loop has just copied, current and matched quantity, so it cannot move
  // above it.
  order->Field(R::Qopen) = DifferenceText(order->Field(R::Qcurrent), order->Field(R::Qmatched));
  // Taken before release(), which leaves the unique_ptr null.
  R* added = order.get();
  rr->AddRecord(order.release());
  // The order has to be filled in by now, as its update date and time are read back from it here.
  rr->RaiseLastUpdate(added->GetUpdateDate(), added->GetUpdateTime());
  rr->AddKeys(added);
  m_pRowOrder = added;
  return 1;
}

int CefQueryAllReq::OnSubrowEnd(const pugi::xml_node&, int, int, int,
                                CTradeSrvAnswerParser* parser) {
  tsfut::WriteOrderHistoryFields(parser);
  // The text fields are written for each entry, but the history item is made only when there is an
  // order to take it.
  if (m_pRowOrder) m_pRowOrder->AddDetail(tsfut::MakeOrderHistoryItem(parser).release());
  return 1;
}

namespace {

CTradeSrvRequest* MakeFutQueryAllRequest(int, const std::vector<std::string>&) {
  return new CefQueryAllReq;
}
const CTradeSrvRequestMakerRegistration g_futQueryAllMaker("efQueryAll.aspx", kTradeSrvFirstClass,
                                                           &MakeFutQueryAllRequest);

}  // namespace
