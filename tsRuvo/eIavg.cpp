#include "tsRuvo/eIavg.h"

#include <pugixml.hpp>

#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvStockDetail.h"

using namespace tsstock;

namespace {

const TradeSrvAnswerEntry kIavgTable[] = {
    {"ErrCode", 1, 1, -1},
    {"ErrMsg", 1, 2, -1},
    {nullptr, 0, -1, -1},
};

}  // namespace

const TradeSrvAnswerEntry* eIavg::AnswerTable() { return kIavgTable; }

int eIavg::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  // It updates no record: the parser does not get the result builder.
  return ReadRecordsToResult(resultNode, result, kIavgTable, this, nullptr, nullptr, FALSE);
}

int eIavg::OnRowEnd(const pugi::xml_node&, int, int, CTradeSrvAnswerParser* parser) {
  parser->SetRecordField(0, RowErrorCode(parser));
  return 1;
}

namespace {

CTradeSrvRequest* MakeIavgRequest(int, const std::vector<std::string>&) { return new eIavg; }
const CTradeSrvRequestMakerRegistration g_iavgMaker("eIavg.aspx", kTradeSrvFirstClass,
                                                    &MakeIavgRequest);

}  // namespace
