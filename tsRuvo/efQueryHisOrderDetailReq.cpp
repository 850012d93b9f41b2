/*
 * Reads past orders together with their history as text only; no order record is made. The answer
 * table is the plain list's shared rows with a few more appended, and OnRowEnd is layered
 * likewise: WriteHistoryRow comes first, then the fields that only this list has. OnSubrowEnd
 * writes the fields of each history entry.
 */
#include "tsRuvo/efQueryHisOrderDetailReq.h"

#include <pugixml.hpp>

#include <iterator>
#include <vector>

#include "tsRuvo/TradeSrvConvert.h"
#include "tsRuvo/TradeSrvFutQuery.h"
#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvStockDetail.h"

namespace {

using HisDetailWork = CefQueryHisOrderListReq;

// The detailed list's own rows, after the rows both lists read.
const TradeSrvAnswerEntry kFutHisDetailRows[] = {
    {"CID", 1, 25, -1},
    {"Currency", 1, 26, -1},
    {"CommLongName", 1, 27, -1},
    {"CommLongName2", 1, 28, -1},
    {"OrgPrice", 1, 31, -1},
    {"OrgPriceType", 1, 32, -1},
    {"ConfirmTime", 1, -1, HisDetailWork::wConfirmTime},
    {"OrgCond", 1, -1, HisDetailWork::wOrgCond},
};

// Built on the first call and kept until the program ends, so pointers from data() stay valid as
// long as nothing changes the vector. Building it on demand also avoids relying on the order in
// which globals of different source files are set up.
const std::vector<TradeSrvAnswerEntry>& FutHisDetailTable() {
  static const std::vector<TradeSrvAnswerEntry> table = [] {
    std::size_t count = 0;
    const TradeSrvAnswerEntry* shared = CefQueryHisOrderListReq::SharedRows(&count);
    std::vector<TradeSrvAnswerEntry> rows(shared, shared + count);
    rows.insert(rows.end(), std::begin(kFutHisDetailRows), std::end(kFutHisDetailRows));
    // The shared rows come with a count, so the end marker has to be added here, behind the last
    // row; the table is passed on as a bare pointer.
    rows.push_back({nullptr, 0, -1, -1});
    return rows;
  }();
  return table;
}

}  // namespace

const TradeSrvAnswerEntry* CefQueryHisOrderDetailReq::AnswerTable() {
  return FutHisDetailTable().data();
}

int CefQueryHisOrderDetailReq::CompareRows(int, const pugi::xml_node& a,
                                           const pugi::xml_node& b) {
  return tsstock::CompareByCreateTime(a, b);
}

int CefQueryHisOrderDetailReq::ParseAnswerData(const pugi::xml_node& resultNode,
                                               CTradeSrvResult* result) {
  return tsstock::ReadRecordsToResult(resultNode, result, FutHisDetailTable().data(), this,
                                      tsfut::OrderHistoryTable(), this, FALSE);
}

int CefQueryHisOrderDetailReq::OnRowEnd(const pugi::xml_node&, int, int,
                                        CTradeSrvAnswerParser* parser) {
  CefQueryHisOrderListReq::WriteHistoryRow(parser);
  // The detail rows leave 29, 30 and 33 open; the split confirm time fills the first two and the
  // converted condition the third.
  tsfut::WriteSplitFields(parser, parser->GetWorkValue(HisDetailWork::wConfirmTime), 29, 30, true);
  parser->SetRecordField(33, ConditionToCode(parser->GetWorkValue(HisDetailWork::wOrgCond)));
  return 1;
}

int CefQueryHisOrderDetailReq::OnSubrowEnd(const pugi::xml_node&, int, int, int,
                                           CTradeSrvAnswerParser* parser) {
  tsfut::WriteOrderHistoryFields(parser);
  return 1;
}

namespace {

CTradeSrvRequest* MakeFutHisDetailRequest(int, const std::vector<std::string>&) {
  return new CefQueryHisOrderDetailReq;
}
const CTradeSrvRequestMakerRegistration g_futHisDetailMaker("efQueryHisOrder.aspx",
                                                            kTradeSrvSecondClass,
                                                            &MakeFutHisDetailRequest);

}  // namespace
