#include "tsRuvo/eMatch.h"

#include <pugixml.hpp>

#include <memory>

#include "tsRuvo/TradeSrvMatchRecord.h"
#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvStockDetail.h"

using namespace tsstock;

namespace {

const TradeSrvAnswerEntry kMatchTable[] = {
    {"TDate", 1, 0, -1},      {"TT", 1, 1, -1},        {"StockID", 1, 2, -1},
    {"OT", 1, 4, -1},         {"Price", 1, 5, -1},     {"Qmatched", 1, 6, -1},
    {"OrderNo", 1, 8, -1},    {"Fee", 1, 11, -1},      {"Tax", 1, 12, -1},
    {"AID", 1, 13, -1},       {"OID", 1, 14, -1},      {"OMID", 1, 15, -1},
    {"StockName", 1, 16, -1}, {"Source", 1, 17, -1},   {"CID", 1, 18, -1},
    {"BS", 1, -1, 0},         {"MatchTime", 1, -1, 1}, {"Cond", 1, -1, 2},
    {nullptr, 0, -1, -1},
};

}  // namespace

const TradeSrvAnswerEntry* eMatch::AnswerTable() { return kMatchTable; }

int eMatch::CompareRows(int, const pugi::xml_node& a, const pugi::xml_node& b) {
  return CompareByMatchTime(a, b);
}

int eMatch::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return ReadRecordsToResult(resultNode, result, kMatchTable, this, nullptr, this);
}

int eMatch::OnRowEnd(const pugi::xml_node&, int, int, CTradeSrvAnswerParser* parser) {
  auto f = [parser](int column) { return parser->GetRecordField(column); };
  const std::string matchTime = parser->GetWorkValue(1);
  parser->SetRecordField(3, SideToCode(parser->GetWorkValue(0)));
  parser->SetRecordField(7, ProductText(f(5), f(6)));
  parser->SetRecordField(9, f(0));
  parser->SetRecordField(10, matchTime.substr(0, 6));
  parser->SetRecordField(19, ConditionToCode(parser->GetWorkValue(2)));
  parser->SetRecordField(20, MatchTimeWithMs(matchTime));

  CTradeSrvResultRecord* rr = ResultRecordOf(parser);
  if (!rr) return 1;
  using R = CTradeSrvMatchRecord;
  auto match = std::make_unique<R>();
  match->Field(1) = f(13);
  for (int i = 0; i < 3; ++i) match->Field(R::TDate + i) = f(i);  // date, trade type, symbol
  match->Field(R::StockName) = f(16);
  for (int i = 0; i < 8; ++i) match->Field(R::BS + i) = f(3 + i);  // side .. match time
  match->Field(R::Fee) = f(11);
  match->Field(R::Tax) = f(12);
  match->Field(R::OID) = f(14);
  match->Field(R::OMID) = f(15);
  match->Field(R::Source) = f(17);
  match->Field(R::CID) = f(18);
  match->Field(R::Cond) = f(19);
  match->Field(R::MatchTimeMs) = f(20);
  R* added = match.get();
  rr->AddRecord(match.release());
  rr->RaiseLastUpdate(IntOfText(added->Field(R::MatchDate)),
                      CTradeSrvRecordBase::NumberOf(added->Field(R::MatchTime)));
  rr->AddKeys(added);
  return 1;
}

namespace {

CTradeSrvRequest* MakeMatchRequest(int, const std::vector<std::string>&) { return new eMatch; }
const CTradeSrvRequestMakerRegistration g_matchMaker("eMatch.aspx", kTradeSrvFirstClass,
                                                     &MakeMatchRequest);

}  // namespace
