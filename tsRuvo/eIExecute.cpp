#include "tsRuvo/eIExecute.h"

#include <pugixml.hpp>

#include <memory>

#include "tsRuvo/TradeSrvIOrderRecord.h"
#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvStockDetail.h"

using namespace tsstock;

const TradeSrvAnswerEntry* eIExecute::AnswerTable() { return IOrderAnswerTable(); }

TradeSrvParamRecord& eIExecute::PrepareRecord(TradeSrvParamRecord& record,
                                              const TradeSrvAccountList&,
                                              CTradeSrvResult* result) {
  using R = CTradeSrvIOrderRecord;
  if (CTradeSrvResultRecord* rr = result ? result->GetResultRecord() : nullptr) {
    auto order = std::make_unique<R>();
    order->Field(R::Date) = FieldAt(record, 1);
    order->Field(R::IOID) = FieldAt(record, 3);
    rr->AddRecord(order.release());
  }
  if (record.size() > 2) record[2] = CodeToMarketLetter(record[2]);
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
