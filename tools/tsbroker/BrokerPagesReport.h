#pragma once
// The report service's pages of the loopback broker ("rpt*.aspx"), read from the stock and the
// futures and options books: the report login with its own password per account (kept as a
// salted hash, never in the clear), the password change, the report blocks (positions,
// financing, the futures account, open interest, the transaction statement) and the day's fills
// for the message service. A login hands out a session token that the later pages must carry.
//
// Pages (forms; answers "<Report Code=..>" XML, code 6 or 0 success, else a result code):
//   rptCheck.aspx                            the service is there
//   rptVerify.aspx    a account, u user, p password        -> Code, Token
//   rptChangePwd.aspx a, u, o old password, n new password  -> Code
//   rptQuery.aspx     t token, a account, k kinds ("F011,F031") -> Date, Block elements of Row
//   rptMsg.aspx       t, a, r reset count, i last index held -> Resets, Last, Full, Fill rows

#include <map>
#include <mutex>
#include <random>
#include <string>

#include "BrokerPagesFutPos.h"

namespace tsbroker {

class CBrokerBook;

// Result codes of the login pages.
constexpr int kReportOk = 6;
constexpr int kReportBadPassword = 7;
constexpr int kReportLocked = 9;
constexpr int kReportNoService = 10;
// Reads a file of "account salt$hash" lines; false when it cannot be read.
bool LoadReportPasswords(const std::string& file, std::map<std::string, std::string>* passwords);
// Wrong passwords in a row that lock an account's report login until the broker restarts.
constexpr int kReportLockAfter = 5;

// The stored form of a report password: "salt$hash", both hexadecimal (PBKDF2-HMAC-SHA256).
std::string MakeReportPasswordHash(const std::string& password);
bool CheckReportPassword(const std::string& stored, const std::string& password);

bool IsReportBrokerPage(const std::string& page);

class CBrokerReportService {
 public:
  // passwords: account -> stored form (MakeReportPasswordHash); an account without one has no
  // report service.
  // mark values the futures positions (BrokerPagesFutEquity.h). A changed password is written
  // back to the file (the "account salt$hash" lines) when one is named.
  CBrokerReportService(const CBrokerBook& stock, const CBrokerBook& futOpt, FutMarkPrice mark,
                       std::map<std::string, std::string> passwords, std::string file = {});
  // The answer XML of a report page (the form's pairs by name).
  std::string Answer(const std::string& page, const std::map<std::string, std::string>& form);

 private:
  std::string Verify(const std::map<std::string, std::string>& form);
  std::string ChangePwd(const std::map<std::string, std::string>& form);
  // The account of a session token; empty when the token names none (or another account).
  std::string SessionAccount(const std::map<std::string, std::string>& form);
  std::string FutAccountOf(const std::string& account) const;
  bool Save(const std::map<std::string, std::string>& passwords) const;
  std::string Query(const std::string& account, const std::string& kinds);
  std::string Fills(const std::string& account, const std::map<std::string, std::string>& form);

  const CBrokerBook& m_stock;
  const CBrokerBook& m_futOpt;
  FutMarkPrice m_mark;
  std::mutex m_mutex;
  std::map<std::string, std::string> m_passwords;
  std::string m_file;
  std::map<std::string, int> m_failures;
  std::map<std::string, std::string> m_sessions;  // token -> account
  std::random_device m_random;
};

}  // namespace tsbroker
