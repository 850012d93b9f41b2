#include "BrokerMsgServer.h"

#include <unistd.h>

#include <algorithm>
#include <chrono>
#include <cstdio>

namespace tsbroker {

CBrokerMsgServer::CBrokerMsgServer(const IBrokerMsgLog& log, MsgAccountCheck check,
                                   CBrokerMsgOptions options)
    : m_log(log), m_check(std::move(check)), m_options(std::move(options)) {}

CBrokerMsgServer::~CBrokerMsgServer() { Stop(); }

bool CBrokerMsgServer::Start(std::string* error) {
  if (m_options.recordLength < 1 || m_options.recordLength > nxmsg::kMaxRecordLength) {
    if (error) *error = "record length outside 1 to " + std::to_string(nxmsg::kMaxRecordLength);
    return false;
  }
  if (!m_options.certFile.empty() || !m_options.keyFile.empty()) {
    m_tls = nxmsg::CTlsServerContext::Load(m_options.certFile, m_options.keyFile, error);
    if (!m_tls) return false;
  }
  m_listener = nxmsg::CListener::Listen(m_options.port, error);
  if (!m_listener) return false;
  m_port = m_listener->Port();
  m_stop = false;
  m_acceptThread = std::thread([this] { AcceptLoop(); });
  m_watchThread = std::thread([this] { WatchLog(); });
  return true;
}

void CBrokerMsgServer::Stop() {
  m_stop = true;
  m_waker.Wake();
  if (m_acceptThread.joinable()) m_acceptThread.join();
  if (m_watchThread.joinable()) m_watchThread.join();
  std::vector<std::unique_ptr<CBrokerMsgChannel>> channels;
  {
    std::lock_guard g(m_lock);
    channels.swap(m_channels);
  }
  for (auto& channel : channels) channel->Stop();
  m_listener.reset();
}

int CBrokerMsgServer::Connections() {
  std::lock_guard g(m_lock);
  Reap();
  return static_cast<int>(m_channels.size());
}

void CBrokerMsgServer::Reap() {
  m_channels.erase(
      std::remove_if(m_channels.begin(), m_channels.end(),
                     [](const std::unique_ptr<CBrokerMsgChannel>& c) { return c->Ended(); }),
      m_channels.end());
}

void CBrokerMsgServer::AcceptLoop() {
  while (!m_stop) {
    const int fd = m_listener->Accept(1000, &m_waker);
    if (fd < 0) continue;
    std::lock_guard g(m_lock);
    Reap();
    if (static_cast<int>(m_channels.size()) >= m_options.maxConnections) {
      std::fprintf(stderr, "tsbroker: message server: %d connections served, one more refused\n",
                   m_options.maxConnections);
      ::close(fd);
      continue;
    }
    m_channels.push_back(
        std::make_unique<CBrokerMsgChannel>(fd, m_tls.get(), m_log, m_check, m_options));
  }
}

void CBrokerMsgServer::WatchLog() {
  uint64_t seen = m_log.Generation();
  while (!m_stop) {
    const uint64_t now = m_log.WaitChange(seen, std::chrono::milliseconds(200));
    if (now == seen) continue;
    seen = now;
    std::lock_guard g(m_lock);
    for (auto& channel : m_channels) channel->Wake();
  }
}

}  // namespace tsbroker
