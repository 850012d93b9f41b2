#pragma once
// The balances of a Hong Kong account at its bank ("eHKBankBalance.aspx"). The bank may not have
// them at once: then the answer's row carries a cookie, the result asks the caller (code 100) to
// post the follow-up command 20 with it (eHKBankBalance2), and so on until the balances come.
// The answer is read here, not through the result parse: one record per balance row, the
// broker's and the investor's bank texts as the summary.

#include <array>
#include <memory>
#include <vector>

#include "tsRuvo/HKBankBalanceRow.h"
#include "tsRuvo/TradeSrvRequest.h"

class eHKBankBalance : public CTradeSrvRequest {
 public:
  // The seven bank texts of "/Result/Account/Row", in their order.
  enum : int {
    BrokerBankID = 0,
    BrokerBankName,
    BrokerBankAcc,
    InvestBankID,
    InvestBankName,
    InvestBankAcc,
    BankUrl,
    BankTextCount,
  };

  eHKBankBalance() = default;
  ~eHKBankBalance() override = default;

  // URL = server + "eHKBankBalance.aspx"; form: u0 (text 0 of the first account), then t0 and
  // the token over text 1 of the first account; nothing without an account.
  int Prepare(int pwdLevel, const std::string& server, const TradeSrvAccountList& accounts,
              const CTradeSrvSignature* signature, TradeSrvParamRecords& records,
              CTradeSrvResult* result) override;
  int ParseOwnAnswer(const std::string& answer) override;
  // Balance records, the bank texts as summary fields, or the follow-up request of a cookie.
  int WriteOwnResult(CTradeSrvResult* result) override;
  // The base's, and the rows go.
  void Reset() override;

  const std::vector<std::unique_ptr<CHKBankBalanceRow>>& Rows() const { return m_rows; }
  const std::string& BankText(int index) const { return m_bankTexts.at(index); }

 protected:
  // Sets the URL to server + page when the page is a known one; FALSE otherwise.
  BOOL SetPageUrl(const std::string& server, const char* page);
  // Writes the server time and the rows in order: one record per balance row (its fields as
  // fieldsOf gives them); the first row with a cookie asks for the follow-up instead (code 100
  // with "5", "20", "0" and the cookie) and ends the rows.
  void WriteRows(CTradeSrvResult* result,
                 std::vector<std::string> (*fieldsOf)(const CHKBankBalanceRow& row));

  std::vector<std::unique_ptr<CHKBankBalanceRow>> m_rows;
  std::array<std::string, BankTextCount> m_bankTexts;
};
