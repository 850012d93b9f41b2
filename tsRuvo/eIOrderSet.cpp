#include "tsRuvo/eIOrderSet.h"

#include <pugixml.hpp>

#include <memory>

#include "NXProxy2/TradeSrvParamRecord.h"
#include "tsRuvo/TradeSrvIOrderRecord.h"
#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvStockDetail.h"

using namespace tsstock;

const TradeSrvAnswerEntry* eIOrderSet::AnswerTable() { return IOrderAnswerTable(); }

TradeSrvParamRecord& eIOrderSet::PrepareRecord(TradeSrvParamRecord& record,
                                               const TradeSrvAccountList& accounts,
                                               CTradeSrvResult* result) {
  using R = CTradeSrvIOrderRecord;
  using F = tsparam::IOrderSet;
  if (CTradeSrvResultRecord* rr = result ? result->GetResultRecord() : nullptr) {
    auto order = std::make_unique<R>();
    const std::string tt = FieldAt(record, F::TT);
    order->Field(R::AID) = FirstAccountUser(accounts);
    order->Field(R::FromDate) = FieldAt(record, F::FromDate);
    order->Field(R::EndDate) = FieldAt(record, F::EndDate);
    order->Field(R::TT) = tt;
    order->Field(R::OT) = FieldAt(record, F::OT);
    order->Field(R::BS) = FieldAt(record, F::BS);
    order->Field(R::StockID) = FieldAt(record, F::StockID);
    order->Field(R::Qoriginal) =
        SharesOf(tt, FieldAt(record, F::Quantity), FieldAt(record, F::StockID), FALSE);
    if (IntOfText(tt) == 5) order->Field(R::PayType) = FieldAt(record, F::PayType);
    order->Field(R::TTime) = FieldAt(record, F::TTime);
    order->Field(R::RequestField13) = FieldAt(record, F::Pass13);
    order->Field(R::ComparePrice) = FieldAt(record, F::ComparePrice);
    order->Field(R::CompareQty) = FieldAt(record, F::CompareQty);
    order->Field(R::TQty) = FieldAt(record, F::TQty);
    order->Field(R::TSec) = FieldAt(record, F::TSec);
    order->Field(R::Exch) = FieldAt(record, F::Exch);
    rr->AddRecord(order.release());
  }
  RewriteField(record, F::BS, CodeToSide);
  return record;
}

int eIOrderSet::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return ReadRecordsToResult(resultNode, result, IOrderAnswerTable(), this);
}

int eIOrderSet::OnRowEnd(const pugi::xml_node&, int, int rowIndex, CTradeSrvAnswerParser* parser) {
  WriteIOrderRow(parser, rowIndex, TRUE);
  return 1;
}

namespace {

CTradeSrvRequest* MakeIOrderSetRequest(int, const std::vector<std::string>&) {
  return new eIOrderSet;
}
const CTradeSrvRequestMakerRegistration g_iOrderSetMaker("eIOrderSet.aspx", kTradeSrvFirstClass,
                                                         &MakeIOrderSetRequest);

}  // namespace
