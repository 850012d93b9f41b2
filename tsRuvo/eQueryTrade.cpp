#include "tsRuvo/eQueryTrade.h"

#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvTradeBook.h"

int eQueryTrade::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return tsstock::ReadTradeBook(resultNode, result, this, false);
}

int eQueryTrade::OnRowEnd(const pugi::xml_node&, int kind, int, CTradeSrvAnswerParser* parser) {
  tsstock::AddTradeBookRecord(this, kind, parser, false);
  return 1;
}

int eQueryTrade::OnSubrowEnd(const pugi::xml_node&, int, int, int,
                         CTradeSrvAnswerParser* parser) {
  tsstock::AddTradeBookDetail(parser);
  return 1;
}

int eQueryTrade::CompareRows(int context, const pugi::xml_node& a, const pugi::xml_node& b) {
  return tsstock::CompareTradeBookRows(context, a, b);
}

namespace {

CTradeSrvRequest* MakeeQueryTradeRequest(int, const std::vector<std::string>&) { return new eQueryTrade; }
const CTradeSrvRequestMakerRegistration g_eQueryTradeMaker("eQueryTrade.aspx", kTradeSrvFirstClass,
                                                        &MakeeQueryTradeRequest);

}  // namespace
