#include "tsRuvo/eIOrderSet.h"

#include <pugixml.hpp>

#include <memory>

#include "tsRuvo/TradeSrvIOrderRecord.h"
#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvStockDetail.h"

using namespace tsstock;

const TradeSrvAnswerEntry* eIOrderSet::AnswerTable() { return IOrderAnswerTable(); }

TradeSrvParamRecord& eIOrderSet::PrepareRecord(TradeSrvParamRecord& record,
                                               const TradeSrvAccountList& accounts,
                                               CTradeSrvResult* result) {
  using R = CTradeSrvIOrderRecord;
  if (CTradeSrvResultRecord* rr = result ? result->GetResultRecord() : nullptr) {
    auto order = std::make_unique<R>();
    const std::string tt = FieldAt(record, 2);
    order->Field(R::AID) = FirstAccountUser(accounts);
    order->Field(R::FromDate) = FieldAt(record, 0);
    order->Field(R::EndDate) = FieldAt(record, 1);
    order->Field(R::TT) = tt;
    order->Field(R::OT) = FieldAt(record, 3);
    order->Field(R::BS) = FieldAt(record, 4);
    order->Field(R::StockID) = FieldAt(record, 5);
    order->Field(R::Qoriginal) = SharesOf(tt, FieldAt(record, 6), FieldAt(record, 5), FALSE);
    if (IntOfText(tt) == 5) order->Field(R::PayType) = FieldAt(record, 11);
    order->Field(R::TTime) = FieldAt(record, 12);
    order->Field(R::RequestField13) = FieldAt(record, 13);
    order->Field(R::ComparePrice) = FieldAt(record, 14);
    order->Field(R::CompareQty) = FieldAt(record, 15);
    order->Field(R::TQty) = FieldAt(record, 16);
    order->Field(R::TSec) = FieldAt(record, 17);
    order->Field(R::Exch) = FieldAt(record, 18);
    rr->AddRecord(order.release());
  }
  if (record.size() > 4) record[4] = CodeToSide(record[4]);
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
