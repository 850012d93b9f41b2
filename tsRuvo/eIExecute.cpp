#include "tsRuvo/eIExecute.h"

#include <pugixml.hpp>

#include <memory>

#include "NXProxy2/TradeSrvParamRecord.h"
#include "tsRuvo/TradeSrvIOrderRecord.h"
#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvStockDetail.h"

using namespace tsstock;

const TradeSrvAnswerEntry* eIExecute::AnswerTable() { return IOrderAnswerTable(); }

TradeSrvParamRecord& eIExecute::PrepareRecord(TradeSrvParamRecord& record,
                                              const TradeSrvAccountList&,
                                              CTradeSrvResult* result) {
  using R = CTradeSrvIOrderRecord;
  using F = tsparam::IOrderExecute;
  if (CTradeSrvResultRecord* rr = result ? result->GetResultRecord() : nullptr) {
    auto order = std::make_unique<R>();
    order->Field(R::Date) = FieldAt(record, F::Date);
    order->Field(R::IOID) = FieldAt(record, F::IOID);
    rr->AddRecord(order.release());
  }
  RewriteField(record, F::Market, CodeToMarketLetter);
  return record;
}

int eIExecute::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return ReadRecordsToResult(resultNode, result, IOrderAnswerTable(), this);
}

int eIExecute::OnRowEnd(const pugi::xml_node&, int, int rowIndex, CTradeSrvAnswerParser* parser) {
  WriteIOrderRow(parser, rowIndex, TRUE);
  return 1;
}

namespace {

CTradeSrvRequest* MakeIExecuteRequest(int, const std::vector<std::string>&) {
  return new eIExecute;
}
const CTradeSrvRequestMakerRegistration g_iExecuteMaker("eIExecute.aspx", kTradeSrvFirstClass,
                                                        &MakeIExecuteRequest);

}  // namespace
