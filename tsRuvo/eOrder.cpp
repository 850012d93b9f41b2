#include "tsRuvo/eOrder.h"

#include <pugixml.hpp>

#include "NXProxy2/TradeSrvParamRecord.h"
#include "tsRuvo/TradeSrvOrderRecord.h"
#include "tsRuvo/TradeSrvStockDetail.h"
#include "tsRuvo/TradeSrvRequestFactory.h"

using namespace tsstock;

namespace {

// One order's keys, the order's state, the broker and the CID (TradeSrvStockDetail.h).
constexpr auto kOrderTable = OrderAnswerTable(kOrderKeyRows, kNewOrderLastRows);

}  // namespace

const TradeSrvAnswerEntry* eOrder::AnswerTable() { return kOrderTable.data(); }

TradeSrvParamRecord& eOrder::PrepareRecord(TradeSrvParamRecord& record,
                                           const TradeSrvAccountList& accounts,
                                           CTradeSrvResult* result) {
  using R = CTradeSrvOrderRecord;
  using F = tsparam::StockOrder;
  if (CTradeSrvResultRecord* rr = result ? result->GetResultRecord() : nullptr) {
    auto order = std::make_unique<R>();
    const std::string tt = FieldAt(record, F::TT);
    order->Field(R::AID) = FirstAccountUser(accounts);
    order->Field(R::TT) = tt;
    order->Field(R::OT) = FieldAt(record, F::OT);
    order->Field(R::BS) = FieldAt(record, F::BS);
    order->Field(R::StockID) = FieldAt(record, F::StockID);
    order->Field(R::Qoriginal) =
        SharesOf(tt, FieldAt(record, F::Quantity), FieldAt(record, F::StockID),
                 FieldAt(record, F::InShares) == "1");
    order->Field(R::PriceType) = FieldAt(record, F::PriceType);
    order->Field(R::Price) = FieldAt(record, F::Price);
    order->Field(R::CID) = FieldAt(record, F::CID);
    if (IntOfText(tt) == 5) {
      order->Field(R::PromoteBroker) = FieldAt(record, F::PromoteBroker);
      order->Field(R::PayType) = FieldAt(record, F::PayType);
    } else if (HasField(record, F::Cond)) {
      order->Field(R::Cond) = FieldAt(record, F::Cond);
    }
    rr->AddRecord(order.release());
  }
  RewriteField(record, F::BS, CodeToSide);
  RewriteField(record, F::Cond, CodeToCondition);
  return record;
}

int eOrder::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return ReadRecordsToResult(resultNode, result, kOrderTable.data(), this);
}

int eOrder::OnRowEnd(const pugi::xml_node&, int, int rowIndex, CTradeSrvAnswerParser* parser) {
  using R = CTradeSrvOrderRecord;
  const std::string pre = NewOrderPreFlag(parser);
  const std::string mode = parser->GetWorkValue(wMode);
  const std::string code = parser->GetWorkValue(wCode);
  parser->SetRecordField(0, pre);
  parser->SetRecordField(4, mode.empty() ? "0" : mode);
  parser->SetRecordField(5, AcceptedFlag(code));
  parser->SetRecordField(6, code);
  parser->SetRecordField(7, parser->GetWorkValue(wCodeMsg));

  R* order = RecordAt<R>(parser, rowIndex);
  if (!order) return 1;
  auto w = [parser](int slot) { return parser->GetWorkValue(slot); };
  order->Field(R::Mode) = mode;
  order->Field(R::Type) = pre;
  order->Field(R::OrderNo) = parser->GetRecordField(1);
  order->Field(R::TDate) = parser->GetRecordField(2);
  order->Field(R::OID) = parser->GetRecordField(3);
  SplitMsInto(*order, w(wCreateTime), R::CreateDate, R::CreateTimeMs, R::CreateTime);
  if (IntOfText(mode) != 1) return 1;
  order->Field(R::Qmatched) = w(wQmatched);
  order->Field(R::Qreduced) = RemainingByState(w(wQoriginal), w(wQnext), w(wQcurrent), w(wState));
  order->Field(R::Flags) = std::to_string(YesFlagsToBits(w(wCanCancel), w(wCanModify), ""));
  order->Field(R::State) = w(wState);
  order->Field(R::StateMsg) = w(wStateMsg);
  order->Field(R::StateFlag) = ClassifyState(order->Field(R::State), "N");
  order->Field(R::Source) = w(wSource);
  order->Field(R::Code) = code;
  order->Field(R::CodeMsg) = w(wCodeMsg);
  order->Field(R::Qcurrent) = w(wQcurrent);
  order->Field(R::Qremain) =
      std::to_string(IntOfText(order->Field(R::Qcurrent)) - IntOfText(order->Field(R::Qmatched)));
  order->Field(R::PayType) = w(wPayType);
  order->Field(R::AvgPrice) = w(wAvgPrice);
  SplitMsInto(*order, w(wUpdateTime), R::UpdateDate, R::UpdateTimeMs, R::UpdateTime);
  order->Field(R::PriceType) = w(wPriceType);
  order->Field(R::Price) = w(wPrice);
  order->Field(R::CID) = w(wCID);
  return 1;
}

namespace {

CTradeSrvRequest* MakeOrderRequest(int, const std::vector<std::string>&) { return new eOrder; }
const CTradeSrvRequestMakerRegistration g_orderMaker("eOrder.aspx", kTradeSrvFirstClass,
                                                     &MakeOrderRequest);

}  // namespace
