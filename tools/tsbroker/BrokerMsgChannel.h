#pragma once
// One client of the broker's message server: its account block first (the pages' own check),
// then the symbols it subscribes, each of one of its accounts; the channel sends each symbol's
// state and its records after the last index the client holds, and keeps sending what the log
// appends. One thread per channel reads and writes; the log is read as the channel sends, so a
// slow client holds only the frame being written.

#include <atomic>
#include <functional>
#include <map>
#include <memory>
#include <mutex>
#include <set>
#include <string>
#include <thread>
#include <utility>
#include <vector>

#include "BrokerMsgLog.h"
#include "NXObj/wire/MsgFrame.h"
#include "NXObj/wire/MsgStream.h"

namespace tsbroker {

// The account block's check: an empty code with the accounts it proves, or the refusal's code
// and text.
using MsgAccountCheck =
    std::function<std::string(const std::string& u0, const std::string& t0, const std::string& t1,
                              std::vector<std::string>* accounts, std::string* text)>;

struct CBrokerMsgOptions {
  int port = 0;                   // 0: any free port on 127.0.0.1
  std::string certFile, keyFile;  // both set: TLS (PEM files)
  int recordLength = 1024;        // every symbol's record length
  int maxConnections = 64;        // later ones are closed at once
  int helloMs = 5000;             // the account block must come within this
  int writeTimeoutMs = 30000;     // a client that takes no bytes this long is cut off
  int pingMs = 5000;              // a quiet channel pings this often
};

class CBrokerMsgChannel {
 public:
  CBrokerMsgChannel(int fd, const nxmsg::CTlsServerContext* tls, const IBrokerMsgLog& log,
                    const MsgAccountCheck& check, const CBrokerMsgOptions& options);
  ~CBrokerMsgChannel();
  CBrokerMsgChannel(const CBrokerMsgChannel&) = delete;
  CBrokerMsgChannel& operator=(const CBrokerMsgChannel&) = delete;

  // The log changed (any thread). Before the client is served the wake would end the handshake
  // or the hello as a stop does; serving starts with a push of what the log holds anyway.
  void Wake() {
    if (m_serving) m_waker.Wake();
  }
  // Ends the channel and waits for its thread.
  void Stop();
  bool Ended() const { return m_ended; }

 private:
  struct CSub {
    int32_t resets = -1;  // the reset count the client's records belong to
    int64_t sent = 0;     // the last index the client holds or was sent
    bool announced = false;
  };

  void Run(int fd);
  bool Hello();
  bool Serve();
  bool Handle(const nxmsg::CFrame& frame);
  // Sends what the log holds beyond what was sent; *sent true when a frame went out.
  bool Push(bool* sent);
  bool Send(nxmsg::FrameType type, const std::string& payload);

  const nxmsg::CTlsServerContext* m_tls;
  const IBrokerMsgLog& m_log;
  const MsgAccountCheck& m_check;
  const CBrokerMsgOptions& m_options;
  nxmsg::CWaker m_waker;
  std::atomic<bool> m_stop{false};
  std::atomic<bool> m_ended{false};
  std::atomic<bool> m_serving{false};
  std::unique_ptr<nxmsg::CStream> m_stream;
  // One reader for the whole connection: what follows the hello in the same read is kept.
  nxmsg::CFrameReader m_reader;
  std::set<std::string> m_accounts;
  std::map<std::pair<std::string, std::string>, CSub> m_subs;
  std::string m_peer;
  std::thread m_thread;
};

}  // namespace tsbroker
