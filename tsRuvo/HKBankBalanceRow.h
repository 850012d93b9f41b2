#pragma once
// One row of a Hong Kong bank-balance answer: 31 texts, each filled from the attribute of the
// answer's "Row" element that its name says. An error row has "1", the code and the message in
// texts 0 to 2 and nothing else; a row with a cookie asks for the follow-up post.

#include <array>
#include <string>

class CHKBankBalanceRow {
 public:
  enum : int {
    ErrorFlag = 0,
    ErrorCode = 1,
    ErrorMessage = 2,
    AID = 3,
    Currency = 4,
    Balance = 5,
    BuyingPower = 6,
    TDate = 7,
    T1 = 8,  // T1 to T10 are 8 to 17
    T10 = 17,
    SellAmount = 18,
    BuyAmount = 19,
    ConfirmDate = 20,
    ConfirmTime = 21,
    Type = 22,
    Market = 23,
    TMinus1 = 24,  // "T-1"
    TMinus2 = 25,  // "T-2"
    BankAccount = 26,
    BankID = 27,
    BrokerID = 28,
    WithdrawAmount = 29,
    Cookie = 30,
    Count = 31,
  };

  std::string& Text(int index) { return m_texts.at(static_cast<std::size_t>(index)); }
  const std::string& Text(int index) const { return m_texts.at(static_cast<std::size_t>(index)); }

 private:
  std::array<std::string, Count> m_texts;
};
