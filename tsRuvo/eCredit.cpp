#include "tsRuvo/eCredit.h"

#include <pugixml.hpp>

#include "tsRuvo/TradeSrvAnswerParser.h"
#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvResult.h"

namespace {

const TradeSrvAnswerEntry kCreditTable[] = {
    {"Info0", 1, 0, -1}, {"Info1", 1, 1, -1}, {"Info2", 1, 2, -1},
    {"Info3", 1, 3, -1}, {"Info4", 1, 4, -1}, {nullptr, 0, -1, -1},
};

}  // namespace

const TradeSrvAnswerEntry* eCredit::AnswerTable() { return kCreditTable; }

int eCredit::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  if (!result) return 0;
  CTradeSrvAnswerParser parser(1);
  if (!parser.SelectResultData(resultNode, kCreditTable, this,
                               CTradeSrvAnswerParser::ModeSummary))
    return 0;
  result->SetRawSummary(parser.GetOutputText());
  return 1;
}

namespace {

CTradeSrvRequest* MakeCreditRequest(int, const std::vector<std::string>&) { return new eCredit; }
const CTradeSrvRequestMakerRegistration g_creditMaker("eCredit.aspx", kTradeSrvFirstClass,
                                                      &MakeCreditRequest);

}  // namespace
