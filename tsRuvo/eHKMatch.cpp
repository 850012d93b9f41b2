#include "tsRuvo/eHKMatch.h"

#include <memory>
#include <pugixml.hpp>

#include "tsRuvo/HKMatchRecord.h"
#include "tsRuvo/TradeSrvAnswerParser.h"
#include "tsRuvo/TradeSrvConvert.h"
#include "tsRuvo/TradeSrvHKDetail.h"
#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvResultRecord.h"

namespace {

const TradeSrvAnswerEntry kHKMatchTable[] = {
    {"TDate", 1, 0, -1},         {"TT", 1, 1, -1},
    {"StockID", 1, 2, -1},       {"OT", 1, 4, -1},
    {"Price", 1, 5, -1},         {"Qmatched", 1, 6, -1},
    {"OrderNo", 1, 8, -1},       {"CID", 1, 11, -1},
    {"Fee", 1, 12, -1},          {"OID", 1, 13, -1},
    {"Session", 1, 14, -1},      {"Currency", 1, 15, -1},
    {"Source", 1, 16, -1},       {"PriceType", 1, 17, -1},
    {"OMID", 1, 20, -1},         {"UBID", 1, 21, -1},
    {"AID", 1, 22, -1},          {"StockName", 1, 23, -1},
    {"Mark", 1, 24, -1},         {"Fund", 1, 25, -1},
    {"Amt", 1, 26, -1},          {"OtherFee", 1, 27, -1},
    {"NetAmt", 1, 28, -1},       {"PayDate", 1, 29, -1},
    {"ActType", 1, 30, -1},      {"SettleCurrency", 1, 32, -1},
    {"Market", 1, 33, -1},       {"BS", 1, -1, 0},
    {"MatchTime", 1, -1, 1},     {"CreateTime", 1, -1, 2},
    {"MultiCurrency", 1, -1, 3}, {nullptr, 0, -1, -1},
};

}  // namespace

const TradeSrvAnswerEntry* eHKMatch::AnswerTable() { return kHKMatchTable; }

int eHKMatch::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return tshk::ReadHKRecords(resultNode, result, kHKMatchTable, this, -1);
}

int eHKMatch::CompareRows(int, const pugi::xml_node& a, const pugi::xml_node& b) {
  return tshk::CompareByDateAndMatchTime(a, b);
}

int eHKMatch::OnRowEnd(const pugi::xml_node&, int, int, CTradeSrvAnswerParser* parser) {
  auto f = [parser](int column) { return parser->GetRecordField(column); };
  parser->SetRecordField(3, SideToCode(parser->GetWorkValue(0)));
  parser->SetRecordField(7, ProductText(f(5), f(6)));
  parser->SetRecordField(9, f(0));
  parser->SetRecordField(10, tshk::MatchTimeText(parser->GetWorkValue(1)));
  // The parser keeps fields across rows: whether this row's create time split decides.
  const bool created = tshk::SplitIntoRecordFields(parser, parser->GetWorkValue(2), 18, 19);
  parser->SetRecordField(31, tshk::YesFlagText(parser->GetWorkValue(3)));

  CTradeSrvResultRecord* holder = tshk::HKResultRecordOf(parser);
  if (!holder) return 1;
  using R = CHKMatchRecord;
  auto match = std::make_unique<R>();
  match->Field(R::AID) = f(22);
  for (int column = 0; column <= 19; ++column) match->Field(R::TDate + column) = f(column);
  if (!created) {
    match->Field(R::CreateDate).clear();
    match->Field(R::CreateTime).clear();
  }
  match->Field(R::UBID) = f(21);
  match->Field(R::OMID) = f(20);
  for (int column = 23; column <= 31; ++column)
    match->Field(R::StockName + column - 23) = f(column);
  match->Field(R::SettleCurrency) = f(32);
  match->Field(R::Market) = f(33);
  holder->AddRecord(match.release());
  return 1;
}

namespace {

CTradeSrvRequest* MakeHKMatch(int, const std::vector<std::string>&) { return new eHKMatch; }
const CTradeSrvRequestMakerRegistration g_hkMatchMaker("eHKMatch.aspx", kTradeSrvFirstClass,
                                                       &MakeHKMatch);

}  // namespace
