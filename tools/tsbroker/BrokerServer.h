#pragma once
// The loopback broker: serves the trading pages over HTTP on 127.0.0.1, checks each post the way
// the broker does (form, token, account password, body encryption) and answers with the pages'
// result XML, plain or gzip, encrypted or not.

#include <condition_variable>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <string>
#include <atomic>
#include <thread>
#include <vector>

#include "BrokerBook.h"
#include "BrokerCerts.h"
#include "BrokerMatcher.h"
#include "BrokerMsgLog.h"
#include "BrokerPagesHKPos.h"
#include "BrokerPagesFutCond.h"
#include "BrokerPagesIOrder.h"
#include "BrokerPagesIPO.h"
#include "BrokerPagesReport.h"
#include "BrokerSecrets.h"
#include "BrokerStore.h"

namespace httplib {
class Server;
}
namespace mvsim {
class CSimMarket;
}

namespace tsbroker {

// Each customer's account has a futures and options account, a Hong Kong account and an
// emerging-stock account beside it: the account's name with "-F", "-H" and "-E" (the login lists
// all four). The accounts file and its passwords name the customer's account.
bool IsBrokerFutOptAccount(const std::string& account);
std::string BrokerFutOptAccountOf(const std::string& account);
std::string BrokerFileAccountOf(const std::string& account);
// The kind letter the account list gives an account: "S", "F", "H" or "E".
const char* BrokerAccountKindOf(const std::string& account);

struct CBrokerOptions {
  int port = 0;                 // 0: any free port
  bool gzipAnswers = false;     // when the client accepts gzip
  bool encryptAnswers = false;  // answers M1-encrypted with the current minute's key
  int tokenWindowMinutes = 10;  // how far t0 may be from the broker's clock
  // How long a connection may idle before a request, take to send one, and take to read its
  // answer; a slower client is cut off there.
  int requestDeadlineMs = 3000;
  int workers = 8;  // connections served at once; later ones wait their turn
  // Accounts and their passwords; empty: any account, any password that decrypts.
  std::map<std::string, std::string> accounts;
  // The accounts' report passwords, each as its salted hash (BrokerPagesReport.h); an account
  // without one has no report service.
  std::map<std::string, std::string> reportPasswords;
  // The file they came from; a changed report password is written back to it.
  std::string reportPasswordsFile;
  // The folder of the broker's book (BrokerStore.h); empty: a book in memory, gone with the
  // broker.
  std::string dataFolder;
  // The market the working orders fill from (BrokerMatcher.h); none: orders fill only through
  // /control/match.
  std::shared_ptr<const mvsim::CSimMarket> market;
  int matchIntervalMs = 100;  // how often the matcher looks at the market
  // The accounts' certificates and their authority (BrokerCerts.h); an empty folder: no account
  // signs, and the sign check takes any signature that is complete.
  CBrokerCertOptions certs;
};

// A fault of the broker's next page answer, as a broken server or network would give it.
enum class CBrokerFault {
  None,
  GzipOverPlain,     // "Content-Encoding: gzip" over plain bytes
  Undecryptable,     // "X-ZW-EncMethod: M1" with a key header that names no key
  OversizedHeaders,  // more than 1 KB of headers over a packed answer
  Drop,              // the connection drops halfway through the answer
  Silent,            // no answer at all until the broker stops
};

class CBrokerServer {
 public:
  CBrokerServer(CBrokerSecrets secrets, CBrokerOptions options);
  ~CBrokerServer();
  CBrokerServer(const CBrokerServer&) = delete;
  CBrokerServer& operator=(const CBrokerServer&) = delete;

  // Binds 127.0.0.1 and serves on a thread of its own, and starts the matcher; false when the
  // book cannot be opened or the port cannot be bound.
  bool Start(std::string* error);
  void Stop();
  int Port() const { return m_port; }
  CBrokerBook& Book() { return m_book; }
  // The futures and options orders (the multi-market pages' rows of mk "F").
  CBrokerBook& FutOptBook() { return m_futBook; }
  // The orders of the Hong Kong accounts (market 5 pages), apart from the stock book.
  CBrokerBook& HKBook() { return m_hkBook; }
  // The withdrawal applications of the Hong Kong accounts.
  CBrokerWithdrawals& HKWithdrawals() { return m_hkWithdrawals; }
  // The I-orders (conditional stock orders) per account; released ones go to the stock book.
  CBrokerIOrders& IOrders() { return m_iorders; }
  CBrokerFutIOrders& FutIOrders() { return m_futIOrders; }
  CBrokerWithdrawals& FutWithdrawals() { return m_futWithdrawals; }
  // The public offerings and the accounts' applications.
  CBrokerOfferings& Offerings() { return m_offerings; }
  // Where all of these are kept.
  CBrokerStore& Store() { return *m_store; }
  // The accounts' message records: the reports of the stock and the futures and options books,
  // for the message server.
  IBrokerMsgLog& MsgLog() { return *m_store; }
  // The matcher of the market given in the options; null without one.
  CBrokerMatcher* Matcher() { return m_matcher.get(); }

  // One post: the page name (e.g. "eOrder.aspx"), the request headers that matter and the raw
  // body; gives the HTTP status, the answer headers and body. Public for the tests.
  struct CAnswer {
    int status = 200;
    std::map<std::string, std::string> headers;
    std::string body;
  };
  CAnswer HandlePage(const std::string& page, const std::map<std::string, std::string>& headers,
                     const std::string& body);
  // The next page post (any page but the check page) gets this fault, the later ones not.
  void SetFault(CBrokerFault fault);
  // How many posts of a page (e.g. "eQueryAct.aspx") reached the broker so far.
  int PagePosts(const std::string& page);
  // The pushed reports of the stock and the futures and options books (BrokerReports.h): a new
  // order, a cancellation and a
  // match each append one report to the message records (MsgLog) and, once that is committed,
  // give it to the sink, on the thread that changed the book. An empty sink is given nothing.
  using ReportSink = CBrokerBook::ReportSink;
  void SetReportSink(ReportSink sink);
  // The pages' check of the account block (u0 the accounts, t0 the time stamp, t1 the token,
  // hasToken whether t1 came at all): an empty code with the accounts it proves, or the
  // refusal's code (E101 to E104) and text. The message server checks its clients with it too.
  std::string CheckAccountBlock(const std::string& user, const std::string& time,
                                const std::string& token, bool hasToken,
                                std::vector<std::string>* accounts, std::string* text) const;

 private:
  std::string PageAnswer(const std::string& page, const class CBrokerForm& form);
  // An error answer when the page must be signed by the account and its signature is missing or
  // wrong; else empty.
  std::string SignatureRefusal(const std::string& page, const std::string& account,
                               const class CBrokerForm& form) const;
  std::string SignCheckAnswer(const class CBrokerForm& form) const;

  CBrokerSecrets m_secrets;
  CBrokerOptions m_options;
  CBrokerCerts m_certs;
  std::unique_ptr<CBrokerStore> m_store;  // before everything kept in it
  std::string m_storeError;
  CBrokerBook m_book;
  CBrokerBook m_futBook;
  CBrokerBook m_hkBook;
  CBrokerWithdrawals m_hkWithdrawals;
  CBrokerIOrders m_iorders;
  CBrokerFutIOrders m_futIOrders;
  CBrokerWithdrawals m_futWithdrawals;
  CBrokerOfferings m_offerings;
  std::unique_ptr<CBrokerMatcher> m_matcher;
  std::unique_ptr<CBrokerReportService> m_reports;
  std::unique_ptr<httplib::Server> m_server;
  std::thread m_thread;
  std::atomic<bool> m_listenEnded{false};
  int m_port = 0;
  std::mutex m_faultMutex;
  std::condition_variable m_faultCv;
  CBrokerFault m_fault = CBrokerFault::None;
  bool m_stopping = false;  // lets a silent answer go
  std::mutex m_postsMutex;
  std::map<std::string, int> m_posts;
};

}  // namespace tsbroker
