#include "tsRuvo/eIOrderMultiCancel.h"

#include <pugixml.hpp>

#include <memory>

#include "NXProxy2/TradeSrvParamRecord.h"
#include "tsRuvo/TradeSrvIOrderRecord.h"
#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvStockDetail.h"

using namespace tsstock;

namespace {

const TradeSrvAnswerEntry kIOrderMultiCancelTable[] = {
    {"ErrCode", 1, 1, -1}, {"ErrMsg", 1, 2, -1}, {"IOID", 1, 4, -1},
    {"Date", 1, 5, -1},    {"Mode", 1, -1, 0},   {nullptr, 0, -1, -1},
};

}  // namespace

const TradeSrvAnswerEntry* eIOrderMultiCancel::AnswerTable() { return kIOrderMultiCancelTable; }

TradeSrvParamRecord& eIOrderMultiCancel::PrepareRecord(TradeSrvParamRecord& record,
                                                       const TradeSrvAccountList&,
                                                       CTradeSrvResult* result) {
  using R = CTradeSrvIOrderRecord;
  using F = tsparam::IOrderBatchCancel;
  if (CTradeSrvResultRecord* rr = result ? result->GetResultRecord() : nullptr) {
    auto order = std::make_unique<R>();
    order->Field(R::Date) = FieldAt(record, F::Date);
    order->Field(R::IOID) = FieldAt(record, F::IOID);
    rr->AddRecord(order.release());
  }
  RewriteField(record, F::Market, CodeToMarketLetter);
  return record;
}

int eIOrderMultiCancel::ParseAnswerData(const pugi::xml_node& resultNode,
                                        CTradeSrvResult* result) {
  return ReadRecordsToResult(resultNode, result, kIOrderMultiCancelTable, this);
}

int eIOrderMultiCancel::OnRowEnd(const pugi::xml_node&, int, int rowIndex,
                                 CTradeSrvAnswerParser* parser) {
  const std::string mode = parser->GetWorkValue(0);
  parser->SetRecordField(0, RowErrorCode(parser));
  parser->SetRecordField(3, mode.empty() ? "0" : mode);
  using R = CTradeSrvIOrderRecord;
  R* order = RecordAt<R>(parser, rowIndex);
  if (!order) return 1;
  order->Field(R::ErrCode) = parser->GetRecordField(1);
  order->Field(R::ErrMsg) = parser->GetRecordField(2);
  if (IntOfText(parser->GetRecordField(0)) != 0) return 1;
  order->Field(R::Mode) = mode;
  order->Field(R::IOID) = parser->GetRecordField(4);
  order->Field(R::Date) = parser->GetRecordField(5);
  return 1;
}

namespace {

CTradeSrvRequest* MakeIOrderMultiCancelRequest(int, const std::vector<std::string>&) {
  return new eIOrderMultiCancel;
}
const CTradeSrvRequestMakerRegistration g_iOrderMultiCancelMaker("eIOrderMultiCancel.aspx",
                                                                 kTradeSrvFirstClass,
                                                                 &MakeIOrderMultiCancelRequest);

}  // namespace
