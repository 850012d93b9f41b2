#include "tsRuvo/eBankBalance.h"

#include <pugixml.hpp>

#include "tsRuvo/TradeSrvRequestFactory.h"
#include "tsRuvo/TradeSrvStockDetail.h"

using namespace tsstock;

namespace {

const TradeSrvAnswerEntry kBankMovementTable[] = {
    {"AID", 1, 0, -1},         {"TDate", 1, 1, -1},  {"Withdraw", 1, 4, -1},
    {"Deposit", 1, 5, -1},     {"Note", 1, 6, -1},   {"Amount", 1, 7, -1},
    {"Remark", 1, 8, -1},      {"CreateTime", 1, -1, 0}, {nullptr, 0, -1, -1},
};

const TradeSrvAnswerEntry kBankBalanceTable[] = {
    {"AID", 1, 0, -1},         {"Note", 1, 1, -1}, {"Amount", 1, 2, -1},
    {"BankAccount", 1, 3, -1}, {nullptr, 0, -1, -1},
};

}  // namespace

const TradeSrvAnswerEntry* eBankBalance::AnswerTable() const {
  return m_bMovements ? kBankMovementTable : kBankBalanceTable;
}

int eBankBalance::ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) {
  return ReadRecordsToResult(resultNode, result, AnswerTable(), this);
}

int eBankBalance::OnRowEnd(const pugi::xml_node&, int, int, CTradeSrvAnswerParser* parser) {
  if (!m_bMovements) return 1;
  // A time that does not split leaves both fields empty, never another row's.
  std::string date, time;
  SplitDateTime(parser->GetWorkValue(0), date, time);
  parser->SetRecordField(2, date);
  parser->SetRecordField(3, time);
  return 1;
}

namespace {

CTradeSrvRequest* MakeBankMovementRequest(int, const std::vector<std::string>&) {
  return new eBankBalance(19);
}
CTradeSrvRequest* MakeBankBalanceRequest(int, const std::vector<std::string>&) {
  return new eBankBalance(40);
}
const CTradeSrvRequestMakerRegistration g_bankMovementMaker("eBankBalance.aspx",
                                                            kTradeSrvFirstClass,
                                                            &MakeBankMovementRequest);
const CTradeSrvRequestMakerRegistration g_bankBalanceMaker("eBankBalance.aspx",
                                                           kTradeSrvSecondClass,
                                                           &MakeBankBalanceRequest);

}  // namespace
