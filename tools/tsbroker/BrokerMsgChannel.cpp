/*
 * Serves one message client on a thread of its own: it accepts the stream, waits for a hello
 * frame, has the account block checked, and then alternates between handling the client's frames
 * and pushing log records it has not yet been sent. One frame reader lasts from the hello into the
 * serving loop, so bytes read early are kept. Handled frames change the subscription table, and
 * each push compares that table with the log. A false result from any step on the thread ends the
 * connection.
 */
#include "BrokerMsgChannel.h"

#include <chrono>
#include <cstdio>

namespace tsbroker {

namespace {

using Clock = std::chrono::steady_clock;
using nxmsg::FrameType;

// A line on the broker's standard error; account keys stay out of it.
void Note(const std::string& peer, const std::string& text) {
  std::fprintf(stderr, "tsbroker: message client %s: %s\n", peer.c_str(), text.c_str());
}

}  // namespace

CBrokerMsgChannel::CBrokerMsgChannel(int fd, const nxmsg::CTlsServerContext* tls,
                                     const IBrokerMsgLog& log, const MsgAccountCheck& check,
                                     const CBrokerMsgOptions& options)
    : m_tls(tls), m_log(log), m_check(check), m_options(options) {
  m_thread = std::thread([this, fd] { Run(fd); });
}

CBrokerMsgChannel::~CBrokerMsgChannel() { Stop(); }

void CBrokerMsgChannel::Stop() {
  // Set before the wake, so that the thread finds it true when its read returns.
  m_stop = true;
  m_waker.Wake();
  if (m_thread.joinable()) m_thread.join();
}

void CBrokerMsgChannel::Run(int fd) {
  std::string error;
  // The accept has helloMs to itself; Hello then starts a fresh deadline of the same length.
  m_stream = nxmsg::CStream::Accept(fd, m_tls, m_options.helloMs, &m_waker, &error);
  if (m_stream) {
    m_peer = m_stream->PeerText();
    if (Hello()) Serve();
  } else if (!m_stop) {
    Note("?", error);
  }
  // The stream goes before m_ended is set, so whoever sees the flag finds the connection already
  // let go.
  m_stream.reset();
  m_ended = true;
}

bool CBrokerMsgChannel::Send(FrameType type, const std::string& payload) {
  const std::string frame = nxmsg::EncodeFrame(type, payload);
  // Any result but 1 is a failure, a time-out included.
  return m_stream->Write(frame.data(), frame.size(), m_options.writeTimeoutMs) == 1;
}

bool CBrokerMsgChannel::Hello() {
  nxmsg::CFrameReader& reader = m_reader;
  nxmsg::CFrame frame;
  std::vector<char> buffer(nxmsg::kReadChunk);
  const Clock::time_point deadline = Clock::now() + std::chrono::milliseconds(m_options.helloMs);
  while (!reader.Next(&frame)) {
    // Worked out again for each read, so a client that sends its hello byte by byte gains no time.
    const int left = static_cast<int>(
        std::chrono::duration_cast<std::chrono::milliseconds>(deadline - Clock::now()).count());
    if (left <= 0 || reader.IsBroken() || m_stop) return false;
    const int n = m_stream->Read(buffer.data(), buffer.size(), left);
    if (n < 0) return false;
    if (n > 0) reader.Feed(buffer.data(), static_cast<std::size_t>(n));
  }
  nxmsg::CMsgHello hello;
  std::string error;
  nxmsg::CMsgRefused refused;
  if (frame.type != static_cast<uint8_t>(FrameType::Hello) ||
      !nxmsg::Decode(frame.payload, &hello, &error)) {
    refused = {"E101", "login required"};
  } else if (hello.version != nxmsg::kProtocolVersion) {
    refused = {"E100", "protocol version " + std::to_string(hello.version) + " not served"};
  } else {
    std::vector<std::string> accounts;
    // An empty code accepts the account block; any other is sent back as the refusal.
    refused.code = m_check(hello.u0, hello.t0, hello.t1, &accounts, &refused.text);
    m_accounts.insert(accounts.begin(), accounts.end());
  }
  if (!refused.code.empty()) {
    Note(m_peer, "account block refused (" + refused.code + ")");
    Send(FrameType::Refused, nxmsg::Encode(refused));
    return false;
  }
  return Send(FrameType::Welcome, nxmsg::Encode(nxmsg::CMsgWelcome{}));
}

bool CBrokerMsgChannel::Handle(const nxmsg::CFrame& frame) {
  std::string error;
  switch (static_cast<FrameType>(frame.type)) {
    case FrameType::Ping:
      return true;
    case FrameType::Subscribe: {
      nxmsg::CMsgSubscribe m;
      if (!nxmsg::Decode(frame.payload, &m, &error)) break;
      // A connection sees only the symbols of the accounts its block proved.
      if (!m_accounts.count(m.key)) {
        // An account that was not proved costs the client this subscription only, while a frame
        // that cannot be decoded ends the connection.
        m_subs.erase({m.id, m.key});
        return Send(FrameType::SubRefused,
                    nxmsg::Encode(nxmsg::CMsgSubRefused{m.id, m.key, "E106"}));
      }
      // Subscribing again overwrites the entry. The client's resets and position are taken as
      // claimed here and held against the log in the next Push.
      CSub& sub = m_subs[{m.id, m.key}];
      sub.resets = m.resets;
      sub.sent = m.after;
      sub.announced = false;
      return true;
    }
    case FrameType::Unsubscribe: {
      nxmsg::CMsgSymbolName m;
      if (!nxmsg::Decode(frame.payload, &m, &error)) break;
      m_subs.erase({m.id, m.key});
      return true;
    }
    default:
      error = std::string("a ") + nxmsg::FrameTypeName(frame.type) + " frame from a client";
      break;
  }
  Note(m_peer, "frame refused: " + error);
  return false;
}

// Sends at most one Records frame per symbol, so a long backlog shares the connection with the
// other symbols. For a client holding 7 of 10 records under the same resets, it announces the
// symbol, sends 8 to 10 and sets sent to 10; had resets differed, it would begin at record 1.
bool CBrokerMsgChannel::Push(bool* sent) {
  *sent = false;
  const std::size_t limit = static_cast<std::size_t>(m_options.recordLength);
  for (auto& [name, sub] : m_subs) {
    const CBrokerMsgSymbolState state = m_log.State(name.first, name.second);
    const int32_t resets = static_cast<int32_t>(state.resets);
    if (!sub.announced || resets != sub.resets) {
      // Another list than the client's, or more of it held there than here: from the start.
      if (resets != sub.resets || sub.sent > state.count) sub.sent = 0;
      sub.resets = resets;
      sub.announced = true;
      nxmsg::CMsgSymbolState m;
      m.id = name.first;
      m.key = name.second;
      m.recordLength = m_options.recordLength;
      m.count = state.count;
      m.resets = resets;
      if (!Send(FrameType::Symbol, nxmsg::Encode(m))) return false;
      *sent = true;
    }
    if (sub.sent >= state.count) continue;
    const std::vector<CBrokerMsgRecord> records =
        m_log.Read(name.first, name.second, sub.sent, static_cast<int>(nxmsg::kMaxRecordsPerFrame));
    nxmsg::CMsgRecords frame;
    frame.id = name.first;
    frame.key = name.second;
    frame.resets = resets;
    std::size_t bytes = nxmsg::RecordsHeadSize(frame.id, frame.key);
    for (const CBrokerMsgRecord& record : records) {
      // Indexes must follow on: with sent at 7 the batch takes 8, then 9. As sent jumps to the
      // last index in the frame, a record missing in between would otherwise be passed over for
      // good.
      if (record.index != sub.sent + static_cast<int64_t>(frame.records.size()) + 1) break;
      std::string data = record.data;
      if (data.size() > limit) {
        Note(m_peer, "record " + std::to_string(record.index) + " longer than " +
                         std::to_string(limit) + " bytes: cut");
        data.resize(limit);
      }
      // A record that no longer fits stays beyond sent, and the next push starts with it.
      if (bytes + nxmsg::RecordWireSize(data.size()) > nxmsg::kMaxFramePayload) break;
      bytes += nxmsg::RecordWireSize(data.size());
      frame.records.push_back({record.index, std::move(data)});
    }
    if (frame.records.empty()) continue;
    if (!Send(FrameType::Records, nxmsg::Encode(frame))) return false;
    sub.sent = frame.records.back().index;
    *sent = true;
  }
  return true;
}

bool CBrokerMsgChannel::Serve() {
  nxmsg::CFrameReader& reader = m_reader;
  std::vector<char> buffer(nxmsg::kReadChunk);
  Clock::time_point lastSent = Clock::now();
  // The last push sent something, so there may be more: the next read does not wait. The first
  // push comes at once, for what came with the hello.
  bool more = true;
  m_serving = true;
  // Frames that came with the hello first.
  {
    nxmsg::CFrame frame;
    // The loop below empties the reader only after new bytes arrive, so a subscription sent along
    // with the hello would wait there until then.
    while (reader.Next(&frame))
      if (!Handle(frame)) return false;
  }
  while (!m_stop) {
    // Between pushes of a long backlog, only what the client already sent is read.
    const int n = m_stream->Read(buffer.data(), buffer.size(), more ? 0 : m_options.pingMs);
    if (m_stop || n == nxmsg::CStream::kClosed) return false;
    // Cleared before Push reads the log, so a wake that comes later still cuts the next wait
    // short.
    if (n == nxmsg::CStream::kWoken) m_waker.Clear();
    if (n > 0) {
      reader.Feed(buffer.data(), static_cast<std::size_t>(n));
      nxmsg::CFrame frame;
      while (reader.Next(&frame))
        if (!Handle(frame)) return false;
      // Looked at after the loop, so whole frames ahead of the broken bytes are still handled.
      if (reader.IsBroken()) {
        Note(m_peer, reader.GetError());
        return false;
      }
    }
    // Runs on every pass, even when the read timed out, so new records go out without a wake too.
    if (!Push(&more)) return false;
    const Clock::time_point now = Clock::now();
    if (more) {
      lastSent = now;
    } else if (now - lastSent >= std::chrono::milliseconds(m_options.pingMs)) {
      // Only a quiet connection is pinged, since whatever Push sends restarts the interval.
      if (!Send(FrameType::Ping, std::string())) return false;
      lastSent = now;
    }
  }
  return false;
}

}  // namespace tsbroker
