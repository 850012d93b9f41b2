// The stock trade, trade money, unrealised gain and quota pages: rows in the server's order.
#include <pugixml.hpp>

#include <cstdio>
#include <cstdlib>

#include "tsRuvo/TradeSrvAnswerParser.h"
#include "tsRuvo/TradeSrvConvert.h"
#include "tsRuvo/TradeSrvFutPos.h"
#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvStockDetail.h"
#include "tsRuvo/eQuotaReq.h"
#include "tsRuvo/eRtTransReq.h"
#include "tsRuvo/eTransMoneyDailyReq.h"
#include "tsRuvo/eTransMoneyDetailReq.h"
#include "tsRuvo/eTransMoneyTotalReq.h"
#include "tsRuvo/eTransReq.h"
#include "tsRuvo/eUnGainsReq.h"

namespace {

// The servers' attributes F1 to F13 are theirs, not the output fields of the same names.
const TradeSrvAnswerEntry kStockTransTable[] = {
    {"TDate", 1, 0, -1},
    {"StockID", 1, 2, -1},
    {"TT", 1, 3, -1},
    {"OT", 1, 5, -1},
    {"Qty", 1, 6, -1},
    {"Price", 1, 7, -1},
    {"F2", 1, 8, -1},
    {"F3", 1, 9, -1},
    {"F1", 1, 10, -1},
    {"Net", 1, 11, -1},
    {"F8", 1, 12, -1},
    {"F6", 1, 13, -1},
    {"F5", 1, 15, -1},
    {"F10", 1, 16, -1},
    {"F13", 1, 17, -1},
    {"StockName", 1, 18, -1},
    {"ChargeNo", 1, 19, -1},
    {"F4", 1, 20, -1},
    {"PayDate", 1, 21, -1},
    {"PayDate2", 1, 22, -1},
    {"CID", 1, 23, -1},
    {"EraseDate", 1, 24, -1},
    {"EraseSeqNo", 1, 25, -1},
    {"SID", 1, 26, -1},
    {"OrgTDate", 1, 27, -1},
    {"TakeDate", 1, 28, -1},
    {"DayTradeGain", 1, 29, -1},
    {"InAmt", 1, 30, -1},
    {"OutAmt", 1, 31, -1},
    {"Source", 1, 32, -1},
    {"ExchTax", 1, 33, -1},
    {"InsuranceFee", 1, 34, -1},
    {"Currency", 1, 35, -1},
    {"Action", 1, -1, 0},
    {"BS", 1, -1, 1},
    {"F7", 1, -1, 2},
    {"F9", 1, -1, 3},
    {"F11", 1, -1, 4},
    {"F12", 1, -1, 5},
    {nullptr, 0, -1, -1},
};

const TradeSrvAnswerEntry kStockRtTransTable[] = {
    {"TDate", 1, 0, -1},
    {"Action", 1, 1, -1},
    {"StockID", 1, 2, -1},
    {"StockName", 1, 3, -1},
    {"OT", 1, 4, -1},
    {"TT", 1, 5, -1},
    {"Price", 1, 7, -1},
    {"Qty", 1, 8, -1},
    {"Net", 1, 9, -1},
    {"F1", 1, 10, -1},
    {"F2", 1, 11, -1},
    {"F3", 1, 12, -1},
    {"F4", 1, 13, -1},
    {"F5", 1, 14, -1},
    {"F6", 1, 15, -1},
    {"F7", 1, 16, -1},
    {"F8", 1, 17, -1},
    {"F9", 1, 18, -1},
    {"F10", 1, 19, -1},
    {"F11", 1, 20, -1},
    {"F12", 1, 21, -1},
    {"F13", 1, 22, -1},
    {"DateTradeNet", 1, 23, -1},
    {"OrderNo", 1, 24, -1},
    {"CID", 1, 25, -1},
    {"TTime", 1, 26, -1},
    {"Source", 1, 27, -1},
    {"BS", 1, -1, 0},
    {nullptr, 0, -1, -1},
};

const TradeSrvAnswerEntry kTransMoneyTotalTable[] = {
    {"T", 1, 0, -1},
    {"BAcc", 1, 1, -1},
    {"BFee", 1, 2, -1},
    {"BNet", 1, 3, -1},
    {"SAcc", 1, 4, -1},
    {"SFee", 1, 5, -1},
    {"STax", 1, 6, -1},
    {"SNet", 1, 7, -1},
    {nullptr, 0, -1, -1},
};

const TradeSrvAnswerEntry kTransMoneyDailyTable[] = {
    {"TDate", 1, 0, -1},
    {"PayDate", 1, 1, -1},
    {"TakeDate", 1, 2, -1},
    {"BAcc", 1, 3, -1},
    {"BFee", 1, 4, -1},
    {"BNet", 1, 5, -1},
    {"SAcc", 1, 6, -1},
    {"SFee", 1, 7, -1},
    {"STax", 1, 8, -1},
    {"SNet", 1, 9, -1},
    {"Gains", 1, 10, -1},
    {"T", 1, 11, -1},
    {"Net", 1, 12, -1},
    {nullptr, 0, -1, -1},
};

const TradeSrvAnswerEntry kTransMoneyDetailTable[] = {
    {"TDate", 1, 0, -1},
    {"StockID", 1, 1, -1},
    {"StockName", 1, 2, -1},
    {"OT", 1, 3, -1},
    {"TT", 1, 4, -1},
    {"OrderNo", 1, 6, -1},
    {"Qty", 1, 7, -1},
    {"Price", 1, 8, -1},
    {"Fee", 1, 9, -1},
    {"BuyAMT", 1, 10, -1},
    {"SellAMT", 1, 11, -1},
    {"Tax", 1, 12, -1},
    {"Interest", 1, 13, -1},
    {"DBGuarantee", 1, 14, -1},
    {"CRDBAmount", 1, 15, -1},
    {"DBFee", 1, 16, -1},
    {"Net", 1, 17, -1},
    {"DayTradeAmount", 1, 18, -1},
    {"ExchTax", 1, 19, -1},
    {"InsuranceFee", 1, 20, -1},
    {"TenderAmt", 1, 21, -1},
    {"BS", 1, -1, 0},
    {nullptr, 0, -1, -1},
};

const TradeSrvAnswerEntry kUnGainsTable[] = {
    {"TDate", 1, 0, -1},
    {"StockID", 1, 1, -1},
    {"StockName", 1, 2, -1},
    {"TT", 1, 3, -1},
    {"OT", 1, 4, -1},
    {"InfoQty", 1, 6, -1},
    {"Qty", 1, 7, -1},
    {"WQty", 1, 8, -1},
    {"avgCost", 1, 9, -1},
    {"Benefit", 1, 10, -1},
    {"CustName", 1, 11, -1},
    {"MachAcc", 1, 12, -1},
    {"Fee", 1, 13, -1},
    {"Tax", 1, 14, -1},
    {"SCost", 1, 15, -1},
    {"ModifyTime", 1, 16, -1},
    {"ModifyDate", 1, 17, -1},
    {"ModifyTime2", 1, 18, -1},
    {"ModifyCost", 1, 19, -1},
    {"Cramt", 1, 20, -1},
    {"Crrate", 1, 21, -1},
    {"Dnamt", 1, 22, -1},
    {"Gtamt", 1, 23, -1},
    {"Dnint", 1, 24, -1},
    {"Gtint", 1, 25, -1},
    {"Bcost", 1, 26, -1},
    {"Mrate", 1, 27, -1},
    {"Amt", 1, 28, -1},
    {"Price", 1, 29, -1},
    {"CmioAmt", 1, 30, -1},
    {"CRSelfAmt", 1, 31, -1},
    {"BS", 1, -1, 0},
    {nullptr, 0, -1, -1},
};

int ReadStockRows(const pugi::xml_node& resultNode, CTradeSrvResult* result,
                  const TradeSrvAnswerEntry* table, ITradeSrvParseSink* sink) {
  return tsfutpos::ReadRows(resultNode, result, table, sink, nullptr, nullptr, 0);
}

}  // namespace

const TradeSrvAnswerEntry* CeTransReq::AnswerTable() { return kStockTransTable; }
int CeTransReq::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return ReadStockRows(resultNode, result, kStockTransTable, this);
}
int CeTransReq::OnRowEnd(const pugi::xml_node&, int, int, CTradeSrvAnswerParser* parser) {
  parser->SetRecordField(1, std::string());
  parser->SetRecordField(4, SideToCode(parser->GetWorkValue(1)));
  const double sum = std::atof(parser->GetWorkValue(2).c_str()) +
                     std::atof(parser->GetWorkValue(3).c_str()) +
                     std::atof(parser->GetWorkValue(4).c_str());
  // Room for every double in fixed notation (the largest has 309 integer digits).
  char text[400];
  std::snprintf(text, sizeof text, "%.4f", sum);
  parser->SetRecordField(14, text);
  return 1;
}

const TradeSrvAnswerEntry* CeRtTransReq::AnswerTable() { return kStockRtTransTable; }
int CeRtTransReq::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return ReadStockRows(resultNode, result, kStockRtTransTable, this);
}
int CeRtTransReq::OnRowEnd(const pugi::xml_node&, int, int, CTradeSrvAnswerParser* parser) {
  parser->SetRecordField(6, SideToCode(parser->GetWorkValue(0)));
  return 1;
}

const TradeSrvAnswerEntry* CeTransMoneyTotalReq::AnswerTable() { return kTransMoneyTotalTable; }
int CeTransMoneyTotalReq::ParseAnswerData(const pugi::xml_node& resultNode,
                                          CTradeSrvResult* result) {
  return ReadStockRows(resultNode, result, kTransMoneyTotalTable, this);
}

const TradeSrvAnswerEntry* CeTransMoneyDailyReq::AnswerTable() { return kTransMoneyDailyTable; }
int CeTransMoneyDailyReq::ParseAnswerData(const pugi::xml_node& resultNode,
                                          CTradeSrvResult* result) {
  return ReadStockRows(resultNode, result, kTransMoneyDailyTable, this);
}

const TradeSrvAnswerEntry* CeTransMoneyDetailReq::AnswerTable() { return kTransMoneyDetailTable; }
int CeTransMoneyDetailReq::ParseAnswerData(const pugi::xml_node& resultNode,
                                           CTradeSrvResult* result) {
  return ReadStockRows(resultNode, result, kTransMoneyDetailTable, this);
}
int CeTransMoneyDetailReq::OnRowEnd(const pugi::xml_node&, int, int,
                                    CTradeSrvAnswerParser* parser) {
  parser->SetRecordField(5, SideToCode(parser->GetWorkValue(0)));
  return 1;
}

const TradeSrvAnswerEntry* CeUnGainsReq::AnswerTable() { return kUnGainsTable; }
int CeUnGainsReq::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return ReadStockRows(resultNode, result, kUnGainsTable, this);
}
int CeUnGainsReq::OnRowEnd(const pugi::xml_node&, int, int, CTradeSrvAnswerParser* parser) {
  parser->SetRecordField(5, SideToCode(parser->GetWorkValue(0)));
  return 1;
}

int CeQuotaReq::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return tsstock::WriteDataAsRawInfo(resultNode, result);
}

namespace {

template <class T>
CTradeSrvRequest* MakeStockTransReq(int, const std::vector<std::string>&) {
  return new T;
}

const CTradeSrvRequestMakerRegistration g_transMaker("eTrans.aspx", kTradeSrvFirstClass,
                                                     &MakeStockTransReq<CeTransReq>);
const CTradeSrvRequestMakerRegistration g_rtTransMaker("eRtTrans.aspx", kTradeSrvFirstClass,
                                                       &MakeStockTransReq<CeRtTransReq>);
const CTradeSrvRequestMakerRegistration g_transMoneyTotalMaker(
    "eTransMoney.aspx", kTradeSrvFirstClass, &MakeStockTransReq<CeTransMoneyTotalReq>);
const CTradeSrvRequestMakerRegistration g_transMoneyDailyMaker(
    "eTransMoney.aspx", kTradeSrvSecondClass, &MakeStockTransReq<CeTransMoneyDailyReq>);
const CTradeSrvRequestMakerRegistration g_transMoneyDetailMaker(
    "eTransMoney.aspx", kTradeSrvThirdClass, &MakeStockTransReq<CeTransMoneyDetailReq>);
const CTradeSrvRequestMakerRegistration g_unGainsMaker("eUnGains.aspx", kTradeSrvFirstClass,
                                                       &MakeStockTransReq<CeUnGainsReq>);
const CTradeSrvRequestMakerRegistration g_quotaMaker("eQuota.aspx", kTradeSrvFirstClass,
                                                     &MakeStockTransReq<CeQuotaReq>);

}  // namespace
