#pragma once
// The broker's message server: the pushed order and deal reports of the accounts, served from
// the broker's message records (IBrokerMsgLog) to the client's trading library over TCP on
// 127.0.0.1 (TLS when a certificate is given). A client proves its accounts with the pages'
// account block and sees only their symbols; the frames are those of platform/NXObj (its
// README.md). A watcher thread wakes every channel when the log changes.

#include <atomic>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "BrokerMsgChannel.h"

namespace tsbroker {

class CBrokerMsgServer {
 public:
  CBrokerMsgServer(const IBrokerMsgLog& log, MsgAccountCheck check, CBrokerMsgOptions options);
  ~CBrokerMsgServer();
  CBrokerMsgServer(const CBrokerMsgServer&) = delete;
  CBrokerMsgServer& operator=(const CBrokerMsgServer&) = delete;

  // Binds 127.0.0.1 and serves on threads of its own; false when the port cannot be bound or
  // the certificate or key is refused.
  bool Start(std::string* error);
  // Closes every connection and waits for their threads.
  void Stop();
  int Port() const { return m_port; }
  bool IsTls() const { return m_tls != nullptr; }
  // Connections being served.
  int Connections();

 private:
  void AcceptLoop();
  void WatchLog();
  void Reap();

  const IBrokerMsgLog& m_log;
  MsgAccountCheck m_check;
  CBrokerMsgOptions m_options;
  std::unique_ptr<nxmsg::CTlsServerContext> m_tls;
  std::unique_ptr<nxmsg::CListener> m_listener;
  int m_port = 0;
  std::atomic<bool> m_stop{false};
  nxmsg::CWaker m_waker;
  std::mutex m_lock;
  std::vector<std::unique_ptr<CBrokerMsgChannel>> m_channels;
  std::thread m_acceptThread, m_watchThread;
};

}  // namespace tsbroker
