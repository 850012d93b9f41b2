#include "tsRuvo/eQueryAll.h"

#include <pugixml.hpp>

#include <memory>

#include "NXProxy2/TradeSrvParamRecord.h"
#include "tsRuvo/TradeSrvMatchDetail.h"
#include "tsRuvo/TradeSrvOrderRecord.h"
#include "tsRuvo/TradeSrvStockDetail.h"
#include "tsRuvo/TradeSrvRequestFactory.h"

using namespace tsstock;

namespace {

const TradeSrvAnswerEntry kQueryAllTable[] = {
    {"TDate", 1, 0, -1},
    {"TT", 1, 1, -1},
    {"StockID", 1, 2, -1},
    {"OT", 1, 4, -1},
    {"PriceType", 1, 5, -1},
    {"Price", 1, 6, -1},
    {"Qoriginal", 1, 7, -1},
    {"OrderNo", 1, 8, -1},
    {"StateMsg", 1, 16, -1},
    {"OID", 1, 17, -1},
    {"Source", 1, 18, -1},
    {"CodeMsg", 1, 19, -1},
    {"OID", 1, 20, -1},
    {"AID", 1, 21, -1},
    {"Qcurrent", 1, 22, -1},
    {"PayType", 1, 23, -1},
    {"AvgPrice", 1, 24, -1},
    {"Code", 1, 27, -1},
    {"PromoteBroker", 1, 28, -1},
    {"Amt", 1, 29, -1},
    {"CID", 1, 30, -1},
    {"RejectFlag", 1, 37, -1},
    {"BS", 1, -1, 0},
    {"IsPreOrder", 1, -1, 1},
    {"Qmatched", 1, -1, 2},
    {"Qnext", 1, -1, 3},
    {"CanCancel", 1, -1, 4},
    {"CanModify", 1, -1, 5},
    {"CreateTime", 1, -1, 6},
    {"State", 1, -1, 7},
    {"UpdateTime", 1, -1, 8},
    {"ConfirmTime", 1, -1, 10},
    {"Cond", 1, -1, 11},
    {"CanHigh", 1, -1, 12},
    {nullptr, 0, -1, -1},
};

// The three parts of a millisecond split written as output fields; nothing when it gives
// nothing, unless the row always carries the fields (then empty).
struct MsSplit {
  std::string date, time6, timeMs;
};
MsSplit WriteMsSplit(CTradeSrvAnswerParser* parser, const std::string& text, int dateF, int timeF,
                     int msF, bool always) {
  MsSplit s;
  std::string date, time;
  if (SplitDateTimeMs(text, date, time)) {
    s = {date, time.substr(0, 6), time};
  } else if (!always) {
    return s;
  }
  parser->SetRecordField(dateF, s.date);
  parser->SetRecordField(timeF, s.time6);
  parser->SetRecordField(msF, s.timeMs);
  return s;
}

}  // namespace

const TradeSrvAnswerEntry* eQueryAll::AnswerTable() { return kQueryAllTable; }

// GCC 12 at -O3 takes std::string's inlined copy here for an overlapping one (a false warning).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
TradeSrvParamRecord& eQueryAll::PrepareRecord(TradeSrvParamRecord& record,
                                              const TradeSrvAccountList&, CTradeSrvResult*) {
  using F = tsparam::StockOrderQuery;
  RewriteField(record, F::TradeType,
               [](const std::string& tt) { return std::string(IntOfText(tt) == 5 ? "1" : ""); });
  if (HasField(record, F::SortOrder)) {
    const int order = IntOfText(FieldAt(record, F::SortOrder));
    if (order != 0)
      m_nSortSwitch = order;
    else
      SetField(record, F::SortOrder, "");
  }
  return record;
}
#pragma GCC diagnostic pop

int eQueryAll::CompareRows(int, const pugi::xml_node& a, const pugi::xml_node& b) {
  return CompareByCreateTime(a, b);
}

int eQueryAll::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  m_pRowOrder = nullptr;
  return ReadRecordsToResult(resultNode, result, kQueryAllTable, this, OrderDetailTable(),
                             m_nSortSwitch == 0 ? this : nullptr);
}

int eQueryAll::OnRowEnd(const pugi::xml_node&, int, int, CTradeSrvAnswerParser* parser) {
  using R = CTradeSrvOrderRecord;
  m_pRowOrder = nullptr;
  auto w = [parser](int slot) { return parser->GetWorkValue(slot); };
  auto f = [parser](int column) { return parser->GetRecordField(column); };
  const std::string side = SideToCode(w(0));
  const std::string pre = (w(1) == "Y" || w(1) == "y") ? "1" : "0";
  const std::string matched = w(2);
  const std::string reduced = RemainingByState(f(7), w(3), f(22), w(7));
  const std::string flags = std::to_string(YesFlagsToBits(w(4), w(5), w(12)));
  parser->SetRecordField(3, side);
  parser->SetRecordField(9, pre);
  parser->SetRecordField(10, matched);
  parser->SetRecordField(11, reduced);
  parser->SetRecordField(12, flags);
  const MsSplit created = WriteMsSplit(parser, w(6), 13, 14, 34, false);
  const std::string stateFlag = ClassifyState(w(7), f(37));
  parser->SetRecordField(15, stateFlag);
  const MsSplit updated = WriteMsSplit(parser, w(8), 25, 26, 35, false);
  const MsSplit confirmed = WriteMsSplit(parser, w(10), 31, 32, 36, true);
  const std::string cond = ConditionToCode(w(11));
  parser->SetRecordField(33, cond);

  CTradeSrvResultRecord* rr = ResultRecordOf(parser);
  if (!rr) return 1;
  // Derived values come from this row alone: a split that gave nothing leaves its fields empty
  // here, never the previous row's.
  auto order = std::make_unique<R>();
  order->Field(R::AID) = f(21);
  order->Field(R::TDate) = f(0);
  order->Field(R::TT) = f(1);
  order->Field(R::StockID) = f(2);
  order->Field(R::BS) = side;
  order->Field(R::OT) = f(4);
  order->Field(R::PriceType) = f(5);
  order->Field(R::Price) = f(6);
  order->Field(R::Qoriginal) = f(7);
  order->Field(R::OrderNo) = f(8);
  order->Field(R::Type) = pre;
  order->Field(R::Qmatched) = matched;
  order->Field(R::Qreduced) = reduced;
  order->Field(R::Flags) = flags;
  order->Field(R::CreateDate) = created.date;
  order->Field(R::CreateTime) = created.time6;
  order->Field(R::StateFlag) = stateFlag;
  order->Field(R::State) = w(7);
  order->Field(R::StateMsg) = f(16);
  order->Field(R::OID) = f(17);
  order->Field(R::Source) = f(18);
  order->Field(R::CID) = f(30);
  order->Field(R::Code) = f(27);
  order->Field(R::CodeMsg) = f(19);
  order->Field(R::Qcurrent) = f(22);
  order->Field(R::Qremain) = std::to_string(IntOfText(f(22)) - IntOfText(matched));
  order->Field(R::PayType) = f(23);
  order->Field(R::AvgPrice) = f(24);
  order->Field(R::UpdateDate) = updated.date;
  order->Field(R::UpdateTime) = updated.time6;
  order->Field(R::PromoteBroker) = f(28);
  order->Field(R::Amt) = f(29);
  order->Field(R::ConfirmDate) = confirmed.date;
  order->Field(R::ConfirmTime) = confirmed.time6;
  order->Field(R::Cond) = cond;
  order->Field(R::CreateTimeMs) = created.timeMs;
  order->Field(R::UpdateTimeMs) = updated.timeMs;
  order->Field(R::ConfirmTimeMs) = confirmed.timeMs;
  order->Field(R::RejectFlag) = f(37);

  R* added = order.get();
  rr->AddRecord(order.release());
  const double ms = CTradeSrvRecordBase::NumberOf(added->Field(R::UpdateTimeMs));
  rr->RaiseLastUpdate(IntOfText(added->Field(R::UpdateDate)),
                      ms > 0 ? ms : IntOfText(added->Field(R::UpdateTime)));
  rr->AddKeys(added);
  m_pRowOrder = added;
  return 1;
}

int eQueryAll::OnSubrowEnd(const pugi::xml_node&, int, int, int, CTradeSrvAnswerParser* parser) {
  WriteOrderDetailFields(parser);
  if (!m_pRowOrder) return 1;
  auto detail = std::make_unique<CTradeSrvMatchDetail>();
  detail->Text(1) = parser->GetDetailField(0);
  std::string date, time;
  if (SplitDateTime(parser->GetDetailWorkValue(1), date, time)) {
    detail->Text(2) = date;
    detail->Text(3) = time;
  }
  for (int n = 4; n <= 21; ++n) detail->Text(n) = parser->GetDetailWorkValue(n - 2);
  detail->Text(22) = parser->GetDetailField(9);
  detail->Text(23) = parser->GetDetailField(10);
  m_pRowOrder->AddDetail(detail.release());
  return 1;
}

namespace {

CTradeSrvRequest* MakeQueryAllRequest(int, const std::vector<std::string>&) {
  return new eQueryAll;
}
const CTradeSrvRequestMakerRegistration g_queryAllMaker("eQueryAll.aspx", kTradeSrvFirstClass,
                                                        &MakeQueryAllRequest);

}  // namespace
