#include "tsRuvo/efMultiOrderReq.h"

#include <pugixml.hpp>

#include <memory>

#include "NXProxy2/TradeSrvParamRecord.h"
#include "tsRuvo/FutOrderRecord.h"
#include "tsRuvo/TradeSrvConvert.h"
#include "tsRuvo/TradeSrvFutDetail.h"
#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvStockDetail.h"

namespace {

constexpr auto kFutMultiOrderTable =
    tsfut::OrderAnswerTable(tsfut::kBatchKeyRows, tsfut::kNewOrderLastRows);

}  // namespace

const TradeSrvAnswerEntry* CefMultiOrderReq::AnswerTable() { return kFutMultiOrderTable.data(); }

int CefMultiOrderReq::AcceptsRecords(const TradeSrvParamRecords& records) {
  for (std::size_t i = 0; i < records.size(); ++i) {
    const std::string refused = tsfut::CheckNewOrder<tsparam::FutBatchOrder>(records[i]);
    if (!refused.empty()) {
      tsfut::LogRefusedOrder("efMultiOrder", i, refused);
      return 0;
    }
  }
  return 1;
}

TradeSrvParamRecord& CefMultiOrderReq::PrepareRecord(TradeSrvParamRecord& record,
                                                     const TradeSrvAccountList&,
                                                     CTradeSrvResult* result) {
  using R = CFutOrderRecord;
  using F = tsparam::FutBatchOrder;
  if (CTradeSrvResultRecord* rr = result ? result->GetResultRecord() : nullptr) {
    auto order = std::make_unique<R>();
    static const std::pair<int, F> kTaken[] = {{R::AID, F::AID},
                                               {R::ProductType, F::ProductType},
                                               {R::CommID, F::CommID},
                                               {R::BS, F::BS},
                                               {R::PriceType, F::PriceType},
                                               {R::Price, F::Price},
                                               {R::Qoriginal, F::Quantity},
                                               {R::Offset, F::Offset},
                                               {R::Cond, F::Cond},
                                               {R::CommID2, F::CommID2},
                                               {R::BS2, F::BS2}};
    for (const auto& [field, from] : kTaken) order->Field(field) = FieldAt(record, from);
    rr->AddRecord(order.release());
  }
  RewriteField(record, F::BS, CodeToSide);
  RewriteField(record, F::Cond, CodeToCondition);
  if (!FieldAt(record, F::BS2).empty()) RewriteField(record, F::BS2, CodeToSide);
  return record;
}

int CefMultiOrderReq::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return tsstock::ReadRecordsToResult(resultNode, result, kFutMultiOrderTable.data(), this);
}

int CefMultiOrderReq::OnRowEnd(const pugi::xml_node&, int, int rowIndex,
                               CTradeSrvAnswerParser* parser) {
  using R = CFutOrderRecord;
  const std::string failed = tsfut::BatchRowCode(parser);
  const bool placed = failed == "0";
  const std::string mode = parser->GetWorkValue(tsfut::wMode);
  const std::string code = parser->GetWorkValue(tsfut::wCode);
  parser->SetRecordField(0, failed);
  if (placed) parser->SetRecordField(3, tsfut::NewOrderType(parser));
  parser->SetRecordField(7, mode.empty() ? "0" : mode);
  parser->SetRecordField(8, tsstock::AcceptedFlag(code));
  parser->SetRecordField(9, code);
  parser->SetRecordField(10, parser->GetWorkValue(tsfut::wCodeMsg));

  R* order = tsfut::OrderAt(parser, rowIndex);
  if (!order) return 1;
  order->Field(R::ErrCode) = parser->GetRecordField(1);
  order->Field(R::ErrMsg) = parser->GetRecordField(2);
  if (!placed) return 1;
  order->Field(R::Mode) = mode;
  order->Field(R::OrderType) = parser->GetRecordField(3);
  order->Field(R::OrderNo) = parser->GetRecordField(4);
  order->Field(R::TDate) = parser->GetRecordField(5);
  order->Field(R::OID) = parser->GetRecordField(6);
  if (tsstock::IntOfText(mode) == 1) tsfut::TakeFullOrderRow(*order, parser, {false, false});
  return 1;
}

namespace {

CTradeSrvRequest* MakeFutMultiOrderRequest(int, const std::vector<std::string>&) {
  return new CefMultiOrderReq;
}
const CTradeSrvRequestMakerRegistration g_futMultiOrderMaker("efMultiOrder.aspx",
                                                             kTradeSrvFirstClass,
                                                             &MakeFutMultiOrderRequest);

}  // namespace
