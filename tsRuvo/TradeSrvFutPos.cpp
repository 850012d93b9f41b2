#include "tsRuvo/TradeSrvFutPos.h"

#include <pugixml.hpp>

#include <cstdlib>
#include <cstring>
#include <utility>

#include "tsRuvo/FutFillItem.h"
#include "tsRuvo/TradeSrvAnswerParser.h"
#include "tsRuvo/TradeSrvResult.h"
#include "tsRuvo/TradeSrvText.h"

namespace tsfutpos {

namespace {

std::string Attr(const pugi::xml_node& row, const char* name) {
  return GetAttributeTextOr(row, name, std::string());
}

int IntAttr(const pugi::xml_node& row, const char* name) {
  return std::atoi(Attr(row, name).c_str());
}

bool FirstGroup(int type) { return type == 0 || type == 3; }
bool SecondGroup(int type) { return type == 1 || type == 2; }

}  // namespace

int ReadRows(const pugi::xml_node& resultNode, CTradeSrvResult* result,
             const TradeSrvAnswerEntry* table, ITradeSrvParseSink* sink,
             const TradeSrvAnswerEntry* detailTable, ITradeSrvRowCompare* compare,
             int direction) {
  if (!result) return 0;
  CTradeSrvAnswerParser parser(1);
  parser.SetResultBuilder(result);
  if (compare) parser.SetSort(compare, 1, direction);
  if (!parser.SelectResultData(resultNode, table, sink, CTradeSrvAnswerParser::ModeRecords,
                               detailTable))
    return 0;
  result->SetRawRecords(parser.GetOutputText());
  return 1;
}

int CompareOpenPositions(const pugi::xml_node& a, const pugi::xml_node& b, bool withSums) {
  const int ta = IntAttr(a, "ProductType");
  const int tb = IntAttr(b, "ProductType");
  if (FirstGroup(ta)) {
    if (!FirstGroup(tb)) return -1;
  } else if (!SecondGroup(ta)) {
    return 0;
  } else if (!SecondGroup(tb)) {
    return 1;
  }
  const int byComm = std::strcmp(Attr(a, "CommID").c_str(), Attr(b, "CommID").c_str());
  if (byComm != 0) return byComm < 0 ? -1 : 1;
  if (!withSums) return 0;
  // Sums of large texts stay in range: each part is an int.
  const long long sa = static_cast<long long>(IntAttr(a, "TDate")) + IntAttr(a, "OMID");
  const long long sb = static_cast<long long>(IntAttr(b, "TDate")) + IntAttr(b, "OMID");
  if (sa == 0 || sb == 0 || sa == sb) return 0;
  return sa > sb ? -1 : 1;
}

int CompareFills(const pugi::xml_node& a, const pugi::xml_node& b) {
  auto date = [](const pugi::xml_node& row) {
    const std::string d = Attr(row, "MatchDate");
    return std::atoi((d.empty() ? Attr(row, "TDate") : d).c_str());
  };
  return CompareDateTimeKeys(date(a), IntAttr(a, "MatchTime"), date(b), IntAttr(b, "MatchTime"));
}

std::unique_ptr<CFutFillItem> MakeFillItem(CTradeSrvAnswerParser* parser) {
  using I = CFutFillItem;
  auto item = std::make_unique<I>();
  // Item field <- the row's output field.
  static const std::pair<int, int> kFromFields[] = {
      {I::AccountID, 20},  {I::TDate, 0},      {I::ProductType, 1}, {I::CommID, 2},
      {I::CommName, 3},    {I::BS, 4},         {I::Empty10, 5},     {I::PriceMatch, 6},
      {I::QtyMatch, 7},    {I::Offset, 8},     {I::Cond, 9},        {I::CommID2, 10},
      {I::CommName2, 11},  {I::BS2, 12},       {I::PriceMatch2, 13}, {I::QtyMatch2, 14},
      {I::OrderNo, 15},    {I::MatchTime, 16}, {I::Fee, 18},        {I::Tax, 19},
      {I::Currency, 21},   {I::OID, 22},       {I::OMID, 17},       {I::Source, 23},
      {I::CID, 24},        {I::Session, 25},   {I::MatchDate, 26}};
  for (const auto& [field, column] : kFromFields) item->Field(field) = parser->GetRecordField(column);
  return item;
}

}  // namespace tsfutpos
