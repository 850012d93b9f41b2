/*
 * Sends a new futures or options order and keeps a matching order record beside it. AcceptsRecords
 * turns the whole request down at the first order that fails the check. PrepareRecord copies the
 * caller's values into a fresh record in the result and only then rewrites the outgoing form, and
 * OnRowEnd fills in that record once the answer is read. The two meet by position alone, so the
 * records must be added in the order the answer rows come back.
 */
#include "tsRuvo/efOrderReq.h"

#include <pugixml.hpp>

#include <memory>

#include "NXProxy2/TradeSrvParamRecord.h"
#include "tsRuvo/FutOrderRecord.h"
#include "tsRuvo/TradeSrvConvert.h"
#include "tsRuvo/TradeSrvFutDetail.h"
#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvStockDetail.h"

namespace {

constexpr auto kFutOrderTable =
    tsfut::OrderAnswerTable(tsfut::kOrderKeyRows, tsfut::kNewOrderLastRows);

}  // namespace

const TradeSrvAnswerEntry* CefOrderReq::AnswerTable() { return kFutOrderTable.data(); }

int CefOrderReq::AcceptsRecords(const TradeSrvParamRecords& records) {
  for (std::size_t i = 0; i < records.size(); ++i) {
    // An empty text means the order passed; otherwise it is the reason, which goes to the log with
    // the order's position.
    const std::string refused = tsfut::CheckNewOrder<tsparam::FutOrder>(records[i]);
    if (!refused.empty()) {
      tsfut::LogRefusedOrder("efOrder", i, refused);
      return 0;
    }
  }
  return 1;
}

TradeSrvParamRecord& CefOrderReq::PrepareRecord(TradeSrvParamRecord& record,
                                                const TradeSrvAccountList& accounts,
                                                CTradeSrvResult* result) {
  using R = CFutOrderRecord;
  using F = tsparam::FutOrder;
  if (CTradeSrvResultRecord* rr = result ? result->GetResultRecord() : nullptr) {
    // The record keeps the caller's codes; the form gets the letters.
    auto order = std::make_unique<R>();
    order->Field(R::AID) = tsstock::FirstAccountUser(accounts);
    static const std::pair<int, F> kTaken[] = {{R::ProductType, F::ProductType},
                                               {R::CommID, F::CommID},
                                               {R::BS, F::BS},
                                               {R::PriceType, F::PriceType},
                                               {R::Price, F::Price},
                                               {R::Qoriginal, F::Quantity},
                                               {R::Offset, F::Offset},
                                               {R::Cond, F::Cond},
                                               {R::CommID2, F::CommID2},
                                               {R::BS2, F::BS2},
                                               {R::CID, F::CID}};
    // The copy has to run before the RewriteField calls below, which change the same record in
    // place; after them it would pick up the letters.
    for (const auto& [field, from] : kTaken) order->Field(field) = FieldAt(record, from);
    rr->AddRecord(order.release());
  }
  RewriteField(record, F::BS, CodeToSide);
  RewriteField(record, F::Cond, CodeToCondition);
  // A single-leg order sends its second side empty, as given.
  if (!FieldAt(record, F::BS2).empty()) RewriteField(record, F::BS2, CodeToSide);
  return record;
}

int CefOrderReq::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return tsstock::ReadRecordsToResult(resultNode, result, kFutOrderTable.data(), this);
}

int CefOrderReq::OnRowEnd(const pugi::xml_node&, int, int rowIndex, CTradeSrvAnswerParser* parser) {
  using R = CFutOrderRecord;
  const std::string type = tsfut::NewOrderType(parser);
  const std::string mode = parser->GetWorkValue(tsfut::wMode);
  const std::string code = parser->GetWorkValue(tsfut::wCode);
  parser->SetRecordField(0, type);
  // An empty mode reads as "0" in the text record, while the order record below keeps it empty.
  parser->SetRecordField(4, mode.empty() ? "0" : mode);
  parser->SetRecordField(5, tsstock::AcceptedFlag(code));
  parser->SetRecordField(6, code);
  parser->SetRecordField(7, parser->GetWorkValue(tsfut::wCodeMsg));

  // Without an order for this row the text fields above still stand; only the record update is
  // skipped.
  R* order = tsfut::OrderAt(parser, rowIndex);
  if (!order) return 1;
  order->Field(R::Mode) = mode;
  order->Field(R::OrderType) = type;
  // Fields 1 to 3 are not set in this method, so they must already hold the row's values when it
  // is called.
  order->Field(R::OrderNo) = parser->GetRecordField(1);
  order->Field(R::TDate) = parser->GetRecordField(2);
  order->Field(R::OID) = parser->GetRecordField(3);
  tsfut::SplitInto(*order, parser->GetWorkValue(tsfut::wCreateTime), R::CreateDate, R::CreateTime);
  // Only mode 1 has the rest of the row taken over; with another value those record fields stay as
  // they were prepared.
  if (tsstock::IntOfText(mode) == 1) tsfut::TakeFullOrderRow(*order, parser, {true, true});
  return 1;
}

namespace {

CTradeSrvRequest* MakeFutOrderRequest(int, const std::vector<std::string>&) {
  return new CefOrderReq;
}
const CTradeSrvRequestMakerRegistration g_futOrderMaker("efOrder.aspx", kTradeSrvFirstClass,
                                                        &MakeFutOrderRequest);

}  // namespace
