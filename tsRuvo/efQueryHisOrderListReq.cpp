#include "tsRuvo/efQueryHisOrderListReq.h"

#include <pugixml.hpp>

#include <array>
#include <iterator>

#include "tsRuvo/TradeSrvConvert.h"
#include "tsRuvo/TradeSrvFutQuery.h"
#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvStockDetail.h"

namespace {

using HisWork = CefQueryHisOrderListReq;

// The rows both history lists read.
constexpr TradeSrvAnswerEntry kFutHisSharedRows[] = {
    {"TDate", 1, 0, -1},
    {"ProductType", 1, 1, -1},
    {"CommID", 1, 2, -1},
    {"CommName", 1, 3, -1},
    {"PriceType", 1, 5, -1},
    {"Price", 1, 6, -1},
    {"Qoriginal", 1, 7, -1},
    {"Offset", 1, 8, -1},
    {"CommID2", 1, 10, -1},
    {"CommName2", 1, 11, -1},
    {"OrderNo", 1, 13, -1},
    {"Qmatched", 1, 14, -1},
    {"Source", 1, 16, -1},
    {"StateMsg", 1, 20, -1},
    {"MatchPrice", 1, 21, -1},
    {"Code", 1, 22, -1},
    {"CodeMsg", 1, 23, -1},
    {"OID", 1, 24, -1},
    {"BS", 1, -1, HisWork::wBS},
    {"BS2", 1, -1, HisWork::wBS2},
    {"Cond", 1, -1, HisWork::wCond},
    {"Qcurrent", 1, -1, HisWork::wQcurrent},
    {"CreateTime", 1, -1, HisWork::wCreateTime},
    {"State", 1, -1, HisWork::wState},
};

constexpr auto kFutHisListTable = [] {
  std::array<TradeSrvAnswerEntry, std::size(kFutHisSharedRows) + 1> table{};
  std::size_t n = 0;
  for (const TradeSrvAnswerEntry& e : kFutHisSharedRows) table[n++] = e;
  table[n] = {nullptr, 0, -1, -1};
  return table;
}();

}  // namespace

const TradeSrvAnswerEntry* CefQueryHisOrderListReq::AnswerTable() {
  return kFutHisListTable.data();
}

const TradeSrvAnswerEntry* CefQueryHisOrderListReq::SharedRows(std::size_t* count) {
  *count = std::size(kFutHisSharedRows);
  return kFutHisSharedRows;
}

int CefQueryHisOrderListReq::CompareRows(int, const pugi::xml_node& a, const pugi::xml_node& b) {
  return tsstock::CompareByCreateTime(a, b);
}

int CefQueryHisOrderListReq::ParseAnswerData(const pugi::xml_node& resultNode,
                                             CTradeSrvResult* result) {
  return tsstock::ReadRecordsToResult(resultNode, result, kFutHisListTable.data(), this, nullptr,
                                      this,
                                      FALSE);
}

void CefQueryHisOrderListReq::WriteHistoryRow(CTradeSrvAnswerParser* parser) {
  auto w = [parser](int slot) { return parser->GetWorkValue(slot); };
  parser->SetRecordField(4, SideToCode(w(wBS)));
  parser->SetRecordField(9, ConditionToCode(w(wCond)));
  parser->SetRecordField(12, SideToCode(w(wBS2)));
  parser->SetRecordField(
      15, RemainingByStateSimple(parser->GetRecordField(7), w(wQcurrent), w(wState)));
  tsfut::WriteSplitFields(parser, w(wCreateTime), 17, 18, true);
  parser->SetRecordField(19, ClassifyState(w(wState), "N"));
}

int CefQueryHisOrderListReq::OnRowEnd(const pugi::xml_node&, int, int,
                                      CTradeSrvAnswerParser* parser) {
  WriteHistoryRow(parser);
  return 1;
}

namespace {

CTradeSrvRequest* MakeFutHisListRequest(int, const std::vector<std::string>&) {
  return new CefQueryHisOrderListReq;
}
const CTradeSrvRequestMakerRegistration g_futHisListMaker("efQueryHisOrder.aspx",
                                                          kTradeSrvFirstClass,
                                                          &MakeFutHisListRequest);

}  // namespace
