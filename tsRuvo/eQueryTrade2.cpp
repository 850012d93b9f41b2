#include "tsRuvo/eQueryTrade2.h"

#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvTradeBook.h"

int eQueryTrade2::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return tsstock::ReadTradeBook(resultNode, result, this, true);
}

int eQueryTrade2::OnRowEnd(const pugi::xml_node&, int kind, int, CTradeSrvAnswerParser* parser) {
  tsstock::AddTradeBookRecord(this, kind, parser, true);
  return 1;
}

int eQueryTrade2::OnSubrowEnd(const pugi::xml_node&, int, int, int,
                         CTradeSrvAnswerParser* parser) {
  tsstock::AddTradeBookDetail(parser);
  return 1;
}

int eQueryTrade2::CompareRows(int context, const pugi::xml_node& a, const pugi::xml_node& b) {
  return tsstock::CompareTradeBookRows(context, a, b);
}

namespace {

CTradeSrvRequest* MakeeQueryTrade2Request(int, const std::vector<std::string>&) { return new eQueryTrade2; }
const CTradeSrvRequestMakerRegistration g_eQueryTrade2Maker("eQueryTrade2.aspx", kTradeSrvFirstClass,
                                                        &MakeeQueryTrade2Request);

}  // namespace
