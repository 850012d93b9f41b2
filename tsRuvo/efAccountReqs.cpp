// The futures and options account statements: equity, margin and transactions, as text or as
// rows.
#include <pugixml.hpp>

#include "tsRuvo/TradeSrvAnswerParser.h"
#include "tsRuvo/TradeSrvConvert.h"
#include "tsRuvo/TradeSrvFutPos.h"
#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvStockDetail.h"
#include "tsRuvo/efEquityReq.h"
#include "tsRuvo/efHisEquityReq.h"
#include "tsRuvo/efMarginpressReq.h"
#include "tsRuvo/efQueryMarginReq.h"
#include "tsRuvo/efTransListReq.h"
#include "tsRuvo/efTransTextReq.h"
#include "tsRuvo/efmergeTransReq.h"

namespace {

// The servers' rows carry attributes named F1, F2, ... of their own; they land one or more
// fields on.
const TradeSrvAnswerEntry kHisEquityTable[] = {
    {"Date", 1, 0, -1}, {"Currency", 1, 1, -1}, {"F1", 1, 2, -1},   {"F2", 1, 3, -1},
    {"F3", 1, 4, -1},   {"F4", 1, 5, -1},       {"F5", 1, 6, -1},   {"F6", 1, 7, -1},
    {"F7", 1, 8, -1},   {"F8", 1, 9, -1},       {"F9", 1, 10, -1},  {"F10", 1, 11, -1},
    {"F11", 1, 12, -1}, {nullptr, 0, -1, -1},
};

const TradeSrvAnswerEntry kMarginpressTable[] = {
    {"AID", 1, 0, -1}, {"TDate", 1, 1, -1},  {"F1", 1, 2, -1},       {"F2", 1, 3, -1},
    {"F3", 1, 4, -1},  {"F4", 1, 5, -1},     {"F5", 1, 6, -1},       {"F6", 1, 7, -1},
    {"F7", 1, 8, -1},  {"Amount", 1, 9, -1}, {"Currency", 1, 10, -1}, {nullptr, 0, -1, -1},
};

const TradeSrvAnswerEntry kQueryMarginTable[] = {
    {"CommID", 1, 0, -1},      {"CommName", 1, 1, -1}, {"Deposit", 1, 2, -1},
    {"KeepDeposit", 1, 3, -1}, {nullptr, 0, -1, -1},
};

const TradeSrvAnswerEntry kTransListTable[] = {
    {"TDate", 1, 0, -1},     {"F1", 1, 1, -1},        {"F2", 1, 2, -1},
    {"F3", 1, -1, 0},        {"F4", 1, 4, -1},        {"F5", 1, 5, -1},
    {"F6", 1, 6, -1},        {"F7", 1, 7, -1},        {"F8", 1, 8, -1},
    {"Currency", 1, 9, -1},  {"BillPrice", 1, 10, -1}, {"OrderNo", 1, 11, -1},
    {nullptr, 0, -1, -1},
};

}  // namespace

// The text pages: the answer element's text, whole.
int CefEquityReq::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return tsstock::WriteTextAsRawRecords(resultNode, result);
}
int CefmergeTransReq::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return tsstock::WriteTextAsRawRecords(resultNode, result);
}
int CefTransTextReq::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return tsstock::WriteTextAsRawRecords(resultNode, result);
}

// The row pages, in the answer's order.
const TradeSrvAnswerEntry* CefHisEquityReq::AnswerTable() { return kHisEquityTable; }
int CefHisEquityReq::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return tsfutpos::ReadRows(resultNode, result, kHisEquityTable, this, nullptr, nullptr, 0);
}

const TradeSrvAnswerEntry* CefMarginpressReq::AnswerTable() { return kMarginpressTable; }
int CefMarginpressReq::ParseAnswerData(const pugi::xml_node& resultNode,
                                       CTradeSrvResult* result) {
  return tsfutpos::ReadRows(resultNode, result, kMarginpressTable, this, nullptr, nullptr, 0);
}

const TradeSrvAnswerEntry* CefQueryMarginReq::AnswerTable() { return kQueryMarginTable; }
int CefQueryMarginReq::ParseAnswerData(const pugi::xml_node& resultNode,
                                       CTradeSrvResult* result) {
  return tsfutpos::ReadRows(resultNode, result, kQueryMarginTable, this, nullptr, nullptr, 0);
}

const TradeSrvAnswerEntry* CefTransListReq::AnswerTable() { return kTransListTable; }
int CefTransListReq::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return tsfutpos::ReadRows(resultNode, result, kTransListTable, this, nullptr, nullptr, 0);
}
int CefTransListReq::OnRowEnd(const pugi::xml_node&, int, int, CTradeSrvAnswerParser* parser) {
  parser->SetRecordField(3, SideToCode(parser->GetWorkValue(0)));
  return 1;
}

namespace {

template <class T>
CTradeSrvRequest* MakeFutAccountReq(int, const std::vector<std::string>&) {
  return new T;
}

const CTradeSrvRequestMakerRegistration g_equityMaker("efEquity.aspx", kTradeSrvFirstClass,
                                                      &MakeFutAccountReq<CefEquityReq>);
const CTradeSrvRequestMakerRegistration g_mergeTransMaker("efmergeTrans.aspx",
                                                          kTradeSrvFirstClass,
                                                          &MakeFutAccountReq<CefmergeTransReq>);
const CTradeSrvRequestMakerRegistration g_transTextMaker("efTrans.aspx", kTradeSrvFirstClass,
                                                         &MakeFutAccountReq<CefTransTextReq>);
const CTradeSrvRequestMakerRegistration g_transListMaker("efTrans.aspx", kTradeSrvSecondClass,
                                                         &MakeFutAccountReq<CefTransListReq>);
const CTradeSrvRequestMakerRegistration g_hisEquityMaker("efHisEquity.aspx", kTradeSrvFirstClass,
                                                         &MakeFutAccountReq<CefHisEquityReq>);
const CTradeSrvRequestMakerRegistration g_marginpressMaker("efMarginpress.aspx",
                                                           kTradeSrvFirstClass,
                                                           &MakeFutAccountReq<CefMarginpressReq>);
const CTradeSrvRequestMakerRegistration g_queryMarginMaker("efQueryMargin.aspx",
                                                           kTradeSrvFirstClass,
                                                           &MakeFutAccountReq<CefQueryMarginReq>);

}  // namespace
