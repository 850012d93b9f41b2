#include "tsRuvo/FutWithdrawReqs.h"

#include <pugixml.hpp>
#include <strings.h>

#include "tsRuvo/TradeSrvConvert.h"
#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvStockDetail.h"

namespace {

// Every entry is optional: a missing attribute is written as an empty text.
const TradeSrvAnswerEntry kAmountTable[] = {
    {"AID", 1, 0, -1}, {"Amount", 1, 1, -1}, {"Currency", 1, 2, -1}, {nullptr, 0, -1, -1}};

const TradeSrvAnswerEntry kWithdrawBankTable[] = {
    {"BankNo", 1, 0, -1},   {"BankAccount", 1, 1, -1}, {"Currency", 1, 2, -1},
    {"BankName", 1, 3, -1}, {"AID", 1, 4, -1},         {"Amount", 1, 5, -1},
    {nullptr, 0, -1, -1}};

const TradeSrvAnswerEntry kPayBankTable[] = {
    {"BankNo", 1, 0, -1},   {"BankAccount", 1, 1, -1}, {"Currency", 1, 2, -1},
    {"BankName", 1, 3, -1}, {"Amount", 1, 4, -1},      {nullptr, 0, -1, -1}};

const TradeSrvAnswerEntry kActionTable[] = {
    {"Code", 1, 0, -1}, {"Msg", 1, 1, -1}, {nullptr, 0, -1, -1}};

// What both lists map alike; work slots 0 and 1 hold the creation stamp and the change flag.
#define QO_WITHDRAW_LIST_COMMON                                                          \
  {"AID", 1, 0, -1}, {"TDate", 1, 1, -1}, {"OID", 1, 4, -1}, {"WD", 1, 5, -1},           \
      {"Amount", 1, 6, -1}, {"Currency", 1, 7, -1}, {"BankNo", 1, 8, -1},                \
      {"BankAccount", 1, 9, -1}, {"Status", 1, 10, -1}, {"Type", 1, 11, -1},             \
      {"TTime", 1, 12, -1}, {"CreateTime", 1, -1, 0}, {"CanModify", 1, -1, 1}

const TradeSrvAnswerEntry kTodayTable[] = {
    QO_WITHDRAW_LIST_COMMON, {"CID", 1, 14, -1}, {"Source", 1, 15, -1}, {"Action", 1, 16, -1},
    {nullptr, 0, -1, -1}};

const TradeSrvAnswerEntry kHistoryTable[] = {
    QO_WITHDRAW_LIST_COMMON, {"BankName", 1, 14, -1}, {"Action", 1, 15, -1}, {"CID", 1, 16, -1},
    {"Source", 1, 17, -1},   {nullptr, 0, -1, -1}};

#undef QO_WITHDRAW_LIST_COMMON

}  // namespace

int CFutWithdrawPage::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return tsstock::ReadRecordsToResult(resultNode, result, Table(), this);
}

const TradeSrvAnswerEntry* CFutWithdrawActionPage::AnswerTable() { return kActionTable; }
const TradeSrvAnswerEntry* CefWithdrawAmountReq::AnswerTable() { return kAmountTable; }
const TradeSrvAnswerEntry* CefWithdrawBankAccountReq::AnswerTable() { return kWithdrawBankTable; }
const TradeSrvAnswerEntry* CefPayBankAccountReq::AnswerTable() { return kPayBankTable; }
const TradeSrvAnswerEntry* CefQueryWithdrawReq::AnswerTable() { return kTodayTable; }
const TradeSrvAnswerEntry* CefQueryHisWithdrawReq::AnswerTable() { return kHistoryTable; }

int CFutWithdrawListPage::OnRowEnd(const pugi::xml_node&, int, int,
                                   CTradeSrvAnswerParser* parser) {
  // Both parts empty when the stamp does not split.
  std::string date, time;
  SplitDateTime(parser->GetWorkValue(0), date, time);
  parser->SetRecordField(2, date);
  parser->SetRecordField(3, time);
  parser->SetRecordField(13, strcasecmp(parser->GetWorkValue(1).c_str(), "Y") == 0 ? "1" : "0");
  return 1;
}

namespace {

template <class T>
CTradeSrvRequest* MakeWithdrawPage(int, const std::vector<std::string>&) {
  return new T;
}
const CTradeSrvRequestMakerRegistration g_futWithdrawMakers[] = {
    {"efWithdrawAmount.aspx", kTradeSrvFirstClass, &MakeWithdrawPage<CefWithdrawAmountReq>},
    {"efWithdrawBankAccount.aspx", kTradeSrvFirstClass,
     &MakeWithdrawPage<CefWithdrawBankAccountReq>},
    {"efPayBankAccount.aspx", kTradeSrvFirstClass, &MakeWithdrawPage<CefPayBankAccountReq>},
    {"efWithdrawApply.aspx", kTradeSrvFirstClass, &MakeWithdrawPage<CefWithdrawApplyReq>},
    {"efWithdrawCancel.aspx", kTradeSrvFirstClass, &MakeWithdrawPage<CefWithdrawCancelReq>},
    {"efQueryWithdraw.aspx", kTradeSrvFirstClass, &MakeWithdrawPage<CefQueryWithdrawReq>},
    {"efQueryHisWithdraw.aspx", kTradeSrvFirstClass, &MakeWithdrawPage<CefQueryHisWithdrawReq>},
};

}  // namespace
