#pragma once
// The bank account's balance ("eBankBalance.aspx"), read in two ways that the command tells apart:
// command 19 lists dated movements (withdrawals, deposits, notes and amounts), command 40 the
// balance of each account with its bank account.

#include "tsRuvo/TradeSrvRequest.h"

class eBankBalance : public CTradeSrvRequest {
 public:
  // 19 reads the movements; any other command the balances.
  explicit eBankBalance(int command) : m_bMovements(command == 19) {}
  ~eBankBalance() override = default;

  std::string GetPageName() override { return "eBankBalance.aspx"; }
  int UsesResultParse() override { return 1; }
  int ParseAnswerData(const pugi::xml_node& resultNode, CTradeSrvResult* result) override;
  int OnRowEnd(const pugi::xml_node& row, int kind, int rowIndex,
               CTradeSrvAnswerParser* parser) override;

  BOOL ReadsMovements() const { return m_bMovements; }
  const TradeSrvAnswerEntry* AnswerTable() const;

 private:
  BOOL m_bMovements;
};
