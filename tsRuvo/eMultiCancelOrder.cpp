#include "tsRuvo/eMultiCancelOrder.h"

#include <pugixml.hpp>

#include "NXProxy2/TradeSrvParamRecord.h"
#include "tsRuvo/TradeSrvOrderRecord.h"
#include "tsRuvo/TradeSrvStockDetail.h"
#include "tsRuvo/TradeSrvRequestFactory.h"

using namespace tsstock;

namespace {

// Each row's error and keys and the order's state (TradeSrvStockDetail.h); the CID goes to the
// broker's slot.
constexpr auto kMultiCancelTable = OrderAnswerTable(kBatchOrderKeyRows, kChangeOrderLastRows);

}  // namespace

const TradeSrvAnswerEntry* eMultiCancelOrder::AnswerTable() { return kMultiCancelTable.data(); }

TradeSrvParamRecord& eMultiCancelOrder::PrepareRecord(TradeSrvParamRecord& record,
                                                      const TradeSrvAccountList&,
                                                      CTradeSrvResult* result) {
  using R = CTradeSrvOrderRecord;
  using F = tsparam::StockBatchCancel;
  if (CTradeSrvResultRecord* rr = result ? result->GetResultRecord() : nullptr) {
    auto order = std::make_unique<R>();
    order->Field(R::AID) = FieldAt(record, F::AID);
    order->Field(R::TDate) = FieldAt(record, F::TDate);
    order->Field(R::TT) = FieldAt(record, F::TT);
    order->Field(R::OT) = FieldAt(record, F::OT);
    order->Field(R::OID) = FieldAt(record, F::OID);
    order->Field(R::OrderNo) = FieldAt(record, F::OrderNo);
    order->Field(R::StockID) = FieldAt(record, F::StockID);
    order->Field(R::BS) = FieldAt(record, F::BS);
    order->Field(R::Type) = FieldAt(record, F::Type);
    rr->AddRecord(order.release());
  }
  RewriteField(record, F::BS, CodeToSide);
  return record;
}

int eMultiCancelOrder::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return ReadRecordsToResult(resultNode, result, kMultiCancelTable.data(), this);
}

int eMultiCancelOrder::OnRowEnd(const pugi::xml_node&, int, int rowIndex,
                                CTradeSrvAnswerParser* parser) {
  using R = CTradeSrvOrderRecord;
  const std::string errCode = parser->GetRecordField(1);
  const std::string errMsg = parser->GetRecordField(2);
  const std::string failed = (!errCode.empty() || !errMsg.empty()) ? "8200" : "0";
  const std::string pre = ChangePreFlag(parser, rowIndex);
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
  SplitInto(*order, w(wUpdateTime), R::UpdateDate, R::UpdateTime);
  if (IntOfText(mode) != 1) return 1;
  order->Field(R::Qcurrent) = w(wQcurrent);
  SplitInto(*order, w(wCreateTime), R::CreateDate, R::CreateTime);
  order->Field(R::Code) = code;
  order->Field(R::CodeMsg) = w(wCodeMsg);
  return 1;
}

namespace {

CTradeSrvRequest* MakeMultiCancelOrderRequest(int, const std::vector<std::string>&) {
  return new eMultiCancelOrder;
}
const CTradeSrvRequestMakerRegistration g_multiCancelOrderMaker("eMultiCancelOrder.aspx",
                                                                kTradeSrvFirstClass,
                                                                &MakeMultiCancelOrderRequest);

}  // namespace
