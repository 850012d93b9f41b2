#pragma once
// What the channel's tests share: a window that reads every notice of the trading proxy's
// message channel as it comes, an account block of the tests' own, and the broker's message
// server over a log in memory that takes that block.

#include <cstring>
#include <memory>
#include <set>
#include <string>
#include <vector>

#include "BrokerMsgServer.h"
#include "NXObj/NXMsg.h"
#include "NXProxy2/NXProxy2.h"
#include "support/UiTest.h"
#include "tools/tsbroker/MemoryMsgLog.h"

namespace msgtest {

constexpr char kTestToken[] = "test-token";

// The account block of the tests: the account, any time stamp, the tests' token.
inline int TestAccountBlock(const char* account, std::string* u0, std::string* t0,
                            std::string* t1) {
  *u0 = account;
  *t0 = "202601051030";
  *t1 = kTestToken;
  return 1;
}

// One notice as the window read it.
struct CNoticeSeen {
  int kind = -1;
  std::string id, key;  // kind 0: the connection names in id
  int first = 0, count = 0, resets = 0, status = 0;
  std::string dynamic;
};

// The channel's window: reads each notice at once (the record, then any dynamic data).
class CNoticeWnd : public CRecordingWnd {
 public:
  CNoticeWnd() : CRecordingWnd("channel") {
    onMessage = [this](CRecordingWnd&, UINT msg, WPARAM wParam, LPARAM lParam, LRESULT* result) {
      if (msg != NXM_NOTIFY_MESSAGE) return false;
      char record[NXM_NOTIFY_RECORD_SIZE] = {};
      CNoticeSeen seen;
      if (!NXMGetNotify(lParam, record, &seen.kind)) return true;
      auto text = [&](int at, int size) {
        return std::string(record + at, strnlen(record + at, size));
      };
      auto integer = [&](int at) {
        int32_t v = 0;
        std::memcpy(&v, record + at, sizeof v);
        return v;
      };
      if (seen.kind == NXM_KIND_STATUS) {
        seen.id = text(NXM_REC_NAMES, NXM_REC_NAMES_SIZE);
        seen.status = integer(NXM_REC_STATUS);
      } else {
        seen.id = text(NXM_REC_MSG_ID, NXM_REC_MSG_ID_SIZE);
        seen.key = text(NXM_REC_MSG_KEY, NXM_REC_MSG_KEY_SIZE);
        seen.first = integer(NXM_REC_FIRST_INDEX);
        seen.count = integer(NXM_REC_COUNT);
        seen.resets = integer(NXM_REC_RESETS);
      }
      if (const int n = NXMGetDynamicDataLength(lParam); n > 0) {
        seen.dynamic.resize(static_cast<std::size_t>(n));
        NXMGetDynamicData(lParam, seen.dynamic.data(), n);
      }
      notices.push_back(seen);
      *result = 0;
      return true;
    };
  }
  int CountKind(int kind) const {
    int n = 0;
    for (const CNoticeSeen& s : notices) n += s.kind == kind;
    return n;
  }
  std::vector<int> Statuses() const {
    std::vector<int> out;
    for (const CNoticeSeen& s : notices)
      if (s.kind == NXM_KIND_STATUS) out.push_back(s.status);
    return out;
  }
  // The dynamic texts (kind 9) in the order they came.
  std::vector<std::string> Reports() const {
    std::vector<std::string> out;
    for (const CNoticeSeen& s : notices)
      if (s.kind == NXM_KIND_DYNAMIC) out.push_back(s.dynamic);
    return out;
  }
  std::vector<CNoticeSeen> notices;
};

// The broker's message server over records in memory; it takes the tests' account block for
// the accounts it is given.
class CMsgServerFixture {
 public:
  explicit CMsgServerFixture(std::set<std::string> accounts, int port = 0,
                             tsbroker::CBrokerMsgOptions options = {})
      : m_accounts(std::move(accounts)) {
    options.port = port;
    m_options = options;
  }
  // The server's channels read the accounts until their threads end: it stops first.
  ~CMsgServerFixture() { Stop(); }
  bool Start() {
    server = std::make_unique<tsbroker::CBrokerMsgServer>(
        log,
        [this](const std::string& u0, const std::string&, const std::string& t1,
               std::vector<std::string>* accounts, std::string* text) -> std::string {
          if (t1 != kTestToken) {
            *text = "token refused";
            return "E103";
          }
          // A block of several accounts proves each of them.
          std::string rest = u0;
          for (std::size_t comma; !rest.empty(); rest.erase(0, comma + 1)) {
            comma = rest.find(',');
            const std::string account = rest.substr(0, comma);
            if (!m_accounts.count(account)) {
              *text = "unknown account";
              return "E104";
            }
            accounts->push_back(account);
            if (comma == std::string::npos) break;
          }
          return std::string();
        },
        m_options);
    std::string error;
    const bool started = server->Start(&error);
    if (started) m_options.port = server->Port();
    return started;
  }
  void Stop() { server.reset(); }
  int Port() const { return m_options.port; }

  brokertest::CMemoryMsgLog log;
  std::unique_ptr<tsbroker::CBrokerMsgServer> server;

 private:
  std::set<std::string> m_accounts;
  tsbroker::CBrokerMsgOptions m_options;
};

}  // namespace msgtest
