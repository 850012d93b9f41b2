#include "tsRuvo/efMultiCancelOrderReq.h"

#include <pugixml.hpp>

#include <memory>

#include "NXProxy2/TradeSrvParamRecord.h"
#include "tsRuvo/FutOrderRecord.h"
#include "tsRuvo/TradeSrvFutDetail.h"
#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvStockDetail.h"

namespace {

constexpr auto kFutMultiCancelTable =
    tsfut::OrderAnswerTable(tsfut::kBatchKeyRows, tsfut::kCancelLastRows);

}  // namespace

const TradeSrvAnswerEntry* CefMultiCancelOrderReq::AnswerTable() {
  return kFutMultiCancelTable.data();
}

TradeSrvParamRecord& CefMultiCancelOrderReq::PrepareRecord(TradeSrvParamRecord& record,
                                                           const TradeSrvAccountList&,
                                                           CTradeSrvResult* result) {
  using R = CFutOrderRecord;
  using F = tsparam::FutBatchCancel;
  if (CTradeSrvResultRecord* rr = result ? result->GetResultRecord() : nullptr) {
    auto order = std::make_unique<R>();
    static const std::pair<int, F> kTaken[] = {
        {R::AID, F::AID},         {R::TDate, F::TDate},         {R::OID, F::OID},
        {R::OrderNo, F::OrderNo}, {R::OrderType, F::OrderType}, {R::ProductType, F::ProductType}};
    for (const auto& [field, from] : kTaken) order->Field(field) = FieldAt(record, from);
    rr->AddRecord(order.release());
  }
  return record;
}

int CefMultiCancelOrderReq::ParseAnswerData(const pugi::xml_node& resultNode,
                                            CTradeSrvResult* result) {
  return tsstock::ReadRecordsToResult(resultNode, result, kFutMultiCancelTable.data(), this);
}

int CefMultiCancelOrderReq::OnRowEnd(const pugi::xml_node&, int, int rowIndex,
                                     CTradeSrvAnswerParser* parser) {
  using R = CFutOrderRecord;
  auto w = [parser](int slot) { return parser->GetWorkValue(slot); };
  R* order = tsfut::OrderAt(parser, rowIndex);
  const std::string failed = tsfut::BatchRowCode(parser);
  const bool cancelled = failed == "0";
  const std::string mode = w(tsfut::wMode);
  const std::string code = w(tsfut::wCode);
  parser->SetRecordField(0, failed);
  if (cancelled) {
    const std::string type = w(tsfut::wType);
    parser->SetRecordField(3, !type.empty() || !order ? type : order->Field(R::OrderType));
  }
  parser->SetRecordField(7, mode.empty() ? "0" : mode);
  parser->SetRecordField(8, tsstock::AcceptedFlag(code));
  parser->SetRecordField(9, code);
  parser->SetRecordField(10, w(tsfut::wCodeMsg));

  if (!order) return 1;
  order->Field(R::ErrCode) = parser->GetRecordField(1);
  order->Field(R::ErrMsg) = parser->GetRecordField(2);
  if (!cancelled) return 1;
  order->Field(R::Mode) = mode;
  tsfut::SplitInto(*order, w(tsfut::wUpdateTime), R::UpdateDate, R::UpdateTime);
  if (tsstock::IntOfText(mode) != 1) return 1;
  order->Field(R::CommID) = w(tsfut::wCommID);
  order->Field(R::CommName) = w(tsfut::wCommName);
  order->Field(R::CommID2) = w(tsfut::wCommID2);
  order->Field(R::CommName2) = w(tsfut::wCommName2);
  order->Field(R::Qcurrent) = w(tsfut::wQcurrent);
  tsfut::SplitInto(*order, w(tsfut::wCreateTime), R::CreateDate, R::CreateTime);
  order->Field(R::Code) = code;
  order->Field(R::CodeMsg) = w(tsfut::wCodeMsg);
  return 1;
}

namespace {

CTradeSrvRequest* MakeFutMultiCancelRequest(int, const std::vector<std::string>&) {
  return new CefMultiCancelOrderReq;
}
const CTradeSrvRequestMakerRegistration g_futMultiCancelMaker("efMultiCancelOrder.aspx",
                                                              kTradeSrvFirstClass,
                                                              &MakeFutMultiCancelRequest);

}  // namespace
