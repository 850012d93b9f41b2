#include "tsRuvo/eIOrderCancel.h"

#include <pugixml.hpp>

#include "NXProxy2/TradeSrvParamRecord.h"
#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvStockDetail.h"

using namespace tsstock;

const TradeSrvAnswerEntry* eIOrderCancel::AnswerTable() { return IOrderAnswerTable(); }

TradeSrvParamRecord& eIOrderCancel::PrepareRecord(TradeSrvParamRecord& record,
                                                  const TradeSrvAccountList&, CTradeSrvResult*) {
  RewriteField(record, tsparam::IOrderCancel::Market, CodeToMarketLetter);
  return record;
}

int eIOrderCancel::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return ReadRecordsToResult(resultNode, result, IOrderAnswerTable(), this);
}

int eIOrderCancel::OnRowEnd(const pugi::xml_node&, int, int rowIndex,
                            CTradeSrvAnswerParser* parser) {
  WriteIOrderRow(parser, rowIndex, FALSE);
  return 1;
}

namespace {

CTradeSrvRequest* MakeIOrderCancelRequest(int, const std::vector<std::string>&) {
  return new eIOrderCancel;
}
const CTradeSrvRequestMakerRegistration g_iOrderCancelMaker("eIOrderCancel.aspx",
                                                            kTradeSrvFirstClass,
                                                            &MakeIOrderCancelRequest);

}  // namespace
