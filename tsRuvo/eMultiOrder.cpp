#include "tsRuvo/eMultiOrder.h"

#include <pugixml.hpp>

#include "NXProxy2/TradeSrvParamRecord.h"
#include "tsRuvo/TradeSrvOrderRecord.h"
#include "tsRuvo/TradeSrvStockDetail.h"
#include "tsRuvo/TradeSrvRequestFactory.h"

using namespace tsstock;

namespace {

// Each row's error and keys, the order's state, the broker and the CID (TradeSrvStockDetail.h).
constexpr auto kMultiOrderTable = OrderAnswerTable(kBatchOrderKeyRows, kNewOrderLastRows);

}  // namespace

const TradeSrvAnswerEntry* eMultiOrder::AnswerTable() { return kMultiOrderTable.data(); }

TradeSrvParamRecord& eMultiOrder::PrepareRecord(TradeSrvParamRecord& record,
                                                const TradeSrvAccountList&,
                                                CTradeSrvResult* result) {
  using R = CTradeSrvOrderRecord;
  using F = tsparam::StockBatchOrder;
  if (CTradeSrvResultRecord* rr = result ? result->GetResultRecord() : nullptr) {
    auto order = std::make_unique<R>();
    const std::string tt = FieldAt(record, F::TT);
    order->Field(R::AID) = FieldAt(record, F::AID);
    order->Field(R::TT) = tt;
    order->Field(R::OT) = FieldAt(record, F::OT);
    order->Field(R::BS) = FieldAt(record, F::BS);
    order->Field(R::StockID) = FieldAt(record, F::StockID);
    order->Field(R::Qoriginal) =
        SharesOf(tt, FieldAt(record, F::Quantity), FieldAt(record, F::StockID), FALSE);
    order->Field(R::PriceType) = FieldAt(record, F::PriceType);
    if (tt == "5") {
      order->Field(R::PromoteBroker) = FieldAt(record, F::PromoteBroker);
      order->Field(R::PayType) = FieldAt(record, F::PayType);
    }
    rr->AddRecord(order.release());
  }
  RewriteField(record, F::BS, CodeToSide);
  return record;
}

int eMultiOrder::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return ReadRecordsToResult(resultNode, result, kMultiOrderTable.data(), this);
}

int eMultiOrder::OnRowEnd(const pugi::xml_node&, int, int rowIndex, CTradeSrvAnswerParser* parser) {
  using R = CTradeSrvOrderRecord;
  const std::string errCode = parser->GetRecordField(1);
  const std::string errMsg = parser->GetRecordField(2);
  const std::string failed = (!errCode.empty() || !errMsg.empty()) ? "8200" : "0";
  const std::string pre = NewOrderPreFlag(parser);
  const std::string mode = parser->GetWorkValue(wMode);
  const std::string code = parser->GetWorkValue(wCode);
  parser->SetRecordField(0, failed);
  parser->SetRecordField(3, pre);
  parser->SetRecordField(7, mode.empty() ? "0" : mode);
  parser->SetRecordField(8, AcceptedFlag(code));
  parser->SetRecordField(9, code);
  parser->SetRecordField(10, parser->GetWorkValue(wCodeMsg));

  R* order = RecordAt<R>(parser, rowIndex);
  if (!order) return 1;
  auto w = [parser](int slot) { return parser->GetWorkValue(slot); };
  order->Field(R::ErrCode) = errCode;
  order->Field(R::ErrMsg) = errMsg;
  if (IntOfText(failed) != 0) return 1;
  order->Field(R::Mode) = mode;
  order->Field(R::Type) = pre;
  order->Field(R::OrderNo) = parser->GetRecordField(4);
  order->Field(R::TDate) = parser->GetRecordField(5);
  order->Field(R::OID) = parser->GetRecordField(6);
  SplitInto(*order, w(wCreateTime), R::CreateDate, R::CreateTime);
  if (IntOfText(mode) != 1) return 1;
  order->Field(R::Qmatched) = w(wQmatched);
  order->Field(R::Qreduced) = DifferenceText(w(wQoriginal), w(wQnext));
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
  SplitInto(*order, w(wUpdateTime), R::UpdateDate, R::UpdateTime);
  order->Field(R::PriceType) = w(wPriceType);
  order->Field(R::Price) = w(wPrice);
  order->Field(R::CID) = w(wCID);
  return 1;
}

namespace {

CTradeSrvRequest* MakeMultiOrderRequest(int, const std::vector<std::string>&) {
  return new eMultiOrder;
}
const CTradeSrvRequestMakerRegistration g_multiOrderMaker("eMultiOrder.aspx", kTradeSrvFirstClass,
                                                          &MakeMultiOrderRequest);

}  // namespace
