// The two futures and options fill lists: the day's, with fill items, and past ones.
#include <pugixml.hpp>

#include <memory>

#include "tsRuvo/FutFillItem.h"
#include "tsRuvo/TradeSrvAnswerParser.h"
#include "tsRuvo/TradeSrvConvert.h"
#include "tsRuvo/TradeSrvFutPos.h"
#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvResultRecord.h"
#include "tsRuvo/TradeSrvStockDetail.h"
#include "tsRuvo/efHisMatchReq.h"
#include "tsRuvo/efMatchReq.h"

namespace {

const TradeSrvAnswerEntry kFutMatchTable[] = {
    {"TDate", 1, 0, -1},        {"ProductType", 1, 1, -1},  {"CommID", 1, 2, -1},
    {"CommName", 1, 3, -1},     {"PriceMatch", 1, 6, -1},   {"QtyMatch", 1, 7, -1},
    {"Offset", 1, 8, -1},       {"Cond", 1, 9, -1},         {"CommID2", 1, 10, -1},
    {"CommName2", 1, 11, -1},   {"PriceMatch2", 1, 13, -1}, {"QtyMatch2", 1, 14, -1},
    {"OrderNo", 1, 15, -1},     {"MatchTime", 1, 16, -1},   {"OMID", 1, 17, -1},
    {"Fee", 1, 18, -1},         {"Tax", 1, 19, -1},         {"AID", 1, 20, -1},
    {"Currency", 1, 21, -1},    {"OID", 1, 22, -1},         {"Source", 1, 23, -1},
    {"CID", 1, 24, -1},         {"MatchDate", 1, 26, -1},   {"BS", 1, -1, 0},
    {"BS2", 1, -1, 1},          {"Session", 1, -1, 2},      {nullptr, 0, -1, -1},
};

const TradeSrvAnswerEntry kFutHisMatchTable[] = {
    {"TDate", 1, 0, -1},          {"ProductType", 1, 1, -1},     {"CommID", 1, 2, -1},
    {"CommName", 1, 3, -1},       {"PriceMatch", 1, 5, -1},      {"QtyMatch", 1, 6, -1},
    {"Offset", 1, 20, -1},        {"CommID2", 1, 7, -1},         {"CommName2", 1, 8, -1},
    {"PriceMatch2", 1, 10, -1},   {"QtyMatch2", 1, 11, -1},      {"OrderNo", 1, 12, -1},
    {"MatchTime", 1, 13, -1},     {"OMID", 1, 17, -1},           {"Fee", 1, 14, -1},
    {"Tax", 1, 15, -1},           {"AID", 1, 21, -1},            {"Currency", 1, 16, -1},
    {"Source", 1, 18, -1},        {"CID", 1, 19, -1},            {"CommLongName", 1, 22, -1},
    {"CommLongName2", 1, 23, -1}, {"BS", 1, -1, 0},              {"BS2", 1, -1, 1},
    {"CreateTime", 1, -1, 2},     {nullptr, 0, -1, -1},
};

}  // namespace

// --- the day's fills

const TradeSrvAnswerEntry* CefMatchReq::AnswerTable() { return kFutMatchTable; }

int CefMatchReq::CompareRows(int, const pugi::xml_node& a, const pugi::xml_node& b) {
  return tsfutpos::CompareFills(a, b);
}

int CefMatchReq::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return tsfutpos::ReadRows(resultNode, result, kFutMatchTable, this, nullptr, this, -1);
}

int CefMatchReq::OnRowEnd(const pugi::xml_node&, int, int, CTradeSrvAnswerParser* parser) {
  parser->SetRecordField(4, SideToCode(parser->GetWorkValue(0)));
  parser->SetRecordField(5, std::string());
  parser->SetRecordField(12, SideToCode(parser->GetWorkValue(1)));
  parser->SetRecordField(25, parser->GetWorkValue(2));
  CTradeSrvResultRecord* holder = tsstock::ResultRecordOf(parser);
  if (!holder) return 1;
  std::unique_ptr<CFutFillItem> item = tsfutpos::MakeFillItem(parser);
  CFutFillItem* added = item.get();
  holder->AddRecord(item.release());
  // An empty fill date counts as 0: such a fill never raises the stamp by its date.
  holder->RaiseLastUpdate(CTradeSrvRecordBase::IntOf(added->Field(CFutFillItem::MatchDate)),
                          CTradeSrvRecordBase::NumberOf(added->Field(CFutFillItem::MatchTime)));
  holder->AddKeys(added);
  return 1;
}

// --- past fills

const TradeSrvAnswerEntry* CefHisMatchReq::AnswerTable() { return kFutHisMatchTable; }

int CefHisMatchReq::CompareRows(int, const pugi::xml_node& a, const pugi::xml_node& b) {
  return tsstock::CompareByMatchTime(a, b);
}

int CefHisMatchReq::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return tsfutpos::ReadRows(resultNode, result, kFutHisMatchTable, this, nullptr, this, -1);
}

int CefHisMatchReq::OnRowEnd(const pugi::xml_node&, int, int, CTradeSrvAnswerParser* parser) {
  parser->SetRecordField(4, SideToCode(parser->GetWorkValue(0)));
  parser->SetRecordField(9, SideToCode(parser->GetWorkValue(1)));
  return 1;
}

namespace {

CTradeSrvRequest* MakeMatch(int, const std::vector<std::string>&) { return new CefMatchReq; }
CTradeSrvRequest* MakeHisMatch(int, const std::vector<std::string>&) {
  return new CefHisMatchReq;
}
const CTradeSrvRequestMakerRegistration g_futMatchMaker("efMatch.aspx", kTradeSrvFirstClass,
                                                        &MakeMatch);
const CTradeSrvRequestMakerRegistration g_futHisMatchMaker("efHisMatch.aspx",
                                                           kTradeSrvFirstClass, &MakeHisMatch);

}  // namespace
