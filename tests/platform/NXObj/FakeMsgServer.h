#pragma once
// A message server of the tests' own that says whatever a test tells it: it takes any account
// block (or refuses every one), notes the subscriptions it gets, and sends the frames the test
// writes, well-formed or not, to every client connected. The hostile server of the channel's
// tests; a well-behaved one is the broker's own (BrokerMsgServer.h) over a log in memory.

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <memory>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

#include "NXObj/wire/MsgFrame.h"
#include "NXObj/wire/MsgStream.h"

namespace msgtest {

class CFakeMsgServer {
 public:
  explicit CFakeMsgServer(bool refuse = false) : m_refuse(refuse) {
    std::string error;
    m_listener = nxmsg::CListener::Listen(0, &error);
    if (m_listener) m_accept = std::thread([this] { Accept(); });
  }
  ~CFakeMsgServer() {
    m_stop = true;
    m_waker.Wake();
    if (m_accept.joinable()) m_accept.join();
    std::vector<std::unique_ptr<CClient>> clients;
    {
      std::lock_guard g(m_lock);
      clients.swap(m_clients);
    }
    for (auto& c : clients)
      if (c->thread.joinable()) c->thread.join();
  }

  int Port() const { return m_listener ? m_listener->Port() : 0; }

  // Sends bytes (frames, or anything) to every client that said hello.
  void SendRaw(const std::string& bytes) {
    std::lock_guard g(m_lock);
    for (auto& c : m_clients)
      if (c->welcomed && c->stream) c->stream->Write(bytes.data(), bytes.size(), 5000);
  }
  void SendSymbol(const std::string& id, const std::string& key, int recordLength, int64_t count,
                  int32_t resets) {
    SendRaw(nxmsg::EncodeFrameOf(nxmsg::FrameType::Symbol,
                                 nxmsg::CMsgSymbolState{id, key, recordLength, count, resets}));
  }
  void SendRecords(const std::string& id, const std::string& key, int32_t resets,
                   const std::vector<nxmsg::CMsgRecord>& records) {
    nxmsg::CMsgRecords m;
    m.id = id;
    m.key = key;
    m.resets = resets;
    m.records = records;
    SendRaw(nxmsg::EncodeFrameOf(nxmsg::FrameType::Records, m));
  }
  // Ends every connection (the client sees the server go).
  void DropClients() {
    std::lock_guard g(m_lock);
    for (auto& c : m_clients) c->drop = true;
    for (auto& c : m_clients) c->waker.Wake();
  }

  // The subscriptions received so far, in order.
  std::vector<nxmsg::CMsgSubscribe> Subscriptions() {
    std::lock_guard g(m_lock);
    return m_subs;
  }
  std::vector<nxmsg::CMsgHello> Hellos() {
    std::lock_guard g(m_lock);
    return m_hellos;
  }
  // Clients that said hello and are still connected.
  int Welcomed() {
    std::lock_guard g(m_lock);
    int n = 0;
    for (auto& c : m_clients) n += c->welcomed && !c->ended;
    return n;
  }

 private:
  struct CClient {
    std::unique_ptr<nxmsg::CStream> stream;
    nxmsg::CWaker waker;
    std::thread thread;
    std::atomic<bool> welcomed{false}, ended{false}, drop{false};
  };

  void Accept() {
    while (!m_stop) {
      const int fd = m_listener->Accept(200, &m_waker);
      if (fd < 0) continue;
      auto client = std::make_unique<CClient>();
      CClient* c = client.get();
      std::string error;
      c->stream = nxmsg::CStream::Accept(fd, nullptr, 1000, &c->waker, &error);
      std::lock_guard g(m_lock);
      if (!c->stream) continue;
      c->thread = std::thread([this, c] { Serve(*c); });
      m_clients.push_back(std::move(client));
    }
  }

  void Serve(CClient& c) {
    nxmsg::CFrameReader reader;
    std::vector<char> buffer(nxmsg::kReadChunk);
    while (!m_stop && !c.drop) {
      const int n = c.stream->Read(buffer.data(), buffer.size(), 100);
      if (n == nxmsg::CStream::kClosed) break;
      if (n == nxmsg::CStream::kWoken) c.waker.Clear();
      if (n <= 0) continue;
      reader.Feed(buffer.data(), static_cast<std::size_t>(n));
      nxmsg::CFrame frame;
      while (reader.Next(&frame)) OnFrame(c, frame);
    }
    std::lock_guard g(m_lock);
    c.ended = true;
    c.stream.reset();
  }

  void OnFrame(CClient& c, const nxmsg::CFrame& frame) {
    std::string error;
    if (frame.type == static_cast<uint8_t>(nxmsg::FrameType::Hello)) {
      nxmsg::CMsgHello hello;
      nxmsg::Decode(frame.payload, &hello, &error);
      const std::string answer =
          m_refuse ? nxmsg::EncodeFrameOf(nxmsg::FrameType::Refused,
                                          nxmsg::CMsgRefused{"E103", "token refused"})
                   : nxmsg::EncodeFrameOf(nxmsg::FrameType::Welcome, nxmsg::CMsgWelcome{});
      std::lock_guard g(m_lock);
      m_hellos.push_back(hello);
      c.stream->Write(answer.data(), answer.size(), 5000);
      c.welcomed = !m_refuse;
      return;
    }
    if (frame.type == static_cast<uint8_t>(nxmsg::FrameType::Subscribe)) {
      nxmsg::CMsgSubscribe sub;
      if (!nxmsg::Decode(frame.payload, &sub, &error)) return;
      std::lock_guard g(m_lock);
      m_subs.push_back(sub);
    }
  }

  const bool m_refuse;
  std::unique_ptr<nxmsg::CListener> m_listener;
  nxmsg::CWaker m_waker;
  std::atomic<bool> m_stop{false};
  std::thread m_accept;
  std::mutex m_lock;
  std::vector<std::unique_ptr<CClient>> m_clients;
  std::vector<nxmsg::CMsgSubscribe> m_subs;
  std::vector<nxmsg::CMsgHello> m_hellos;
};

}  // namespace msgtest
