#pragma once
// The loopback broker's Hong Kong list and money pages: the order list, the positions and the
// transactions read from the Hong Kong book, and the withdrawal applications, which are kept
// here. Each handler writes its page's rows under the answer's "Data" element; a refusal puts an
// "Error" element in its place.

#include <string>
#include <vector>

#include "BrokerBook.h"

namespace pugi {
class xml_node;
}

namespace tsbroker {

class CBrokerForm;
class CBrokerStore;

struct CBrokerWithdrawal {
  std::string account;
  std::string oid;  // "W0001", ...
  std::string currency;
  std::string amount;
  std::string bankAccount;
  std::string tdate;  // YYYYMMDD
  std::string ttime;  // HHMMSS
  bool cancelled = false;
};

// The attributes every withdrawal row starts with (account, id, dates, currency, amount, status);
// each page adds its own after them.
void WriteWithdrawalHead(pugi::xml_node row, const CBrokerWithdrawal& w);

// The withdrawal applications per account, kept in the broker's store (the Hong Kong account's
// in the table "withdrawals", the futures account's in "fut_withdrawals"); each operation is one
// transaction, as the book's are.
class CBrokerWithdrawals {
 public:
  explicit CBrokerWithdrawals(CBrokerStore& store, const char* table = "withdrawals")
      : m_store(store), m_table(table) {}

  // Empty when accepted; otherwise the reason (bad amount or currency).
  std::string Apply(const std::string& account, const std::string& currency,
                    const std::string& amount, const std::string& bankAccount,
                    CBrokerWithdrawal* applied);
  // Cancels an application of the account that is not cancelled yet.
  std::string Cancel(const std::string& account, const std::string& oid,
                     CBrokerWithdrawal* cancelled);
  std::vector<CBrokerWithdrawal> List(const std::string& account) const;

 private:
  CBrokerStore& m_store;
  std::string m_table;  // one of the two names above, never outside input
};

// "eHKQueryAll.aspx": every order of the accounts.
void AnswerHKQueryAll(const CBrokerBook& hkBook, const std::vector<std::string>& accounts,
                      pugi::xml_node data);
// "eHKRtPosition.aspx": per account, trade type and symbol, what the day's matches bought and
// sold.
void AnswerHKRtPosition(const CBrokerBook& hkBook, const std::vector<std::string>& accounts,
                        pugi::xml_node data);
// "eHKTrans.aspx": one transaction per match.
void AnswerHKTrans(const CBrokerBook& hkBook, const std::vector<std::string>& accounts,
                   pugi::xml_node data);
// "eHKTrans2.aspx": product transactions; this broker trades no products (an empty list).
void AnswerHKTrans2(pugi::xml_node data);
// "eHKQueryWithdraw.aspx": the accounts' applications.
void AnswerHKQueryWithdraw(const CBrokerWithdrawals& withdrawals,
                           const std::vector<std::string>& accounts, pugi::xml_node data);
// "eHKWithdraw.aspx": p0 currency, p1 amount, p2 bank account, with the signature block.
void AnswerHKWithdraw(CBrokerWithdrawals& withdrawals, const std::vector<std::string>& accounts,
                      const CBrokerForm& form, pugi::xml_node result, pugi::xml_node data);
// "eHKWithdrawCancel.aspx": p0 the application's id, with the signature block.
void AnswerHKWithdrawCancel(CBrokerWithdrawals& withdrawals,
                            const std::vector<std::string>& accounts, const CBrokerForm& form,
                            pugi::xml_node result, pugi::xml_node data);

}  // namespace tsbroker
