#include "tsRuvo/efQueryHisOrderDetailReq.h"

#include <pugixml.hpp>

#include "tsRuvo/TradeSrvConvert.h"
#include "tsRuvo/TradeSrvFutQuery.h"
#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvStockDetail.h"

namespace {

using HisDetailWork = CefQueryHisOrderListReq;

// The plain list's rows, then the detailed list's own.
const TradeSrvAnswerEntry kFutHisDetailTable[] = {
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
    {"CID", 1, 25, -1},
    {"Currency", 1, 26, -1},
    {"CommLongName", 1, 27, -1},
    {"CommLongName2", 1, 28, -1},
    {"OrgPrice", 1, 31, -1},
    {"OrgPriceType", 1, 32, -1},
    {"BS", 1, -1, HisDetailWork::wBS},
    {"BS2", 1, -1, HisDetailWork::wBS2},
    {"Cond", 1, -1, HisDetailWork::wCond},
    {"Qcurrent", 1, -1, HisDetailWork::wQcurrent},
    {"CreateTime", 1, -1, HisDetailWork::wCreateTime},
    {"State", 1, -1, HisDetailWork::wState},
    {"ConfirmTime", 1, -1, HisDetailWork::wConfirmTime},
    {"OrgCond", 1, -1, HisDetailWork::wOrgCond},
    {nullptr, 0, -1, -1},
};

}  // namespace

const TradeSrvAnswerEntry* CefQueryHisOrderDetailReq::AnswerTable() { return kFutHisDetailTable; }

int CefQueryHisOrderDetailReq::CompareRows(int, const pugi::xml_node& a,
                                           const pugi::xml_node& b) {
  return tsstock::CompareByCreateTime(a, b);
}

int CefQueryHisOrderDetailReq::ParseAnswerData(const pugi::xml_node& resultNode,
                                               CTradeSrvResult* result) {
  return tsstock::ReadRecordsToResult(resultNode, result, kFutHisDetailTable, this,
                                      tsfut::OrderHistoryTable(), this, FALSE);
}

int CefQueryHisOrderDetailReq::OnRowEnd(const pugi::xml_node&, int, int,
                                        CTradeSrvAnswerParser* parser) {
  CefQueryHisOrderListReq::WriteHistoryRow(parser);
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
