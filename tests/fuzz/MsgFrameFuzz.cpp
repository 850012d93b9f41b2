// The message channel's frames, read as the bytes arrive from a message server: every frame the
// reader hands out is exactly the bytes it consumed; a message that decodes encodes back to the
// same payload; a header that announces more than the limit or an unknown type breaks the stream
// for good; the reader never holds more than about a frame and a read.
// The first input byte gives how many read sizes follow (up to 15); the reads cycle through
// them (none: whole chunks). The rest is the stream.
// Libraries: NXObjWire
#include <algorithm>
#include <cstddef>
#include <string>
#include <vector>

#include "NXObj/wire/MsgFrame.h"
#include "fuzz/FuzzTarget.h"

namespace {

using nxmsg::FrameType;

// Decodes the payload as its type says; when it decodes, it must encode back to itself.
template <class M>
void RoundTrip(const std::string& payload) {
  M m;
  std::string error;
  if (!nxmsg::Decode(payload, &m, &error)) {
    QO_FUZZ_CHECK(!error.empty());
    return;
  }
  QO_FUZZ_CHECK(nxmsg::Encode(m) == payload);
}

void CheckRecords(const std::string& payload) {
  nxmsg::CMsgRecords m;
  std::string error;
  if (!nxmsg::Decode(payload, &m, &error)) return;
  QO_FUZZ_CHECK(m.records.size() <= nxmsg::kMaxRecordsPerFrame);
  for (const nxmsg::CMsgRecord& r : m.records) {
    QO_FUZZ_CHECK(r.index >= 1);
    QO_FUZZ_CHECK(r.data.size() <= static_cast<std::size_t>(nxmsg::kMaxRecordLength));
  }
  QO_FUZZ_CHECK(nxmsg::Encode(m) == payload);
}

void CheckFrame(const nxmsg::CFrame& f) {
  switch (static_cast<FrameType>(f.type)) {
    case FrameType::Hello:
      RoundTrip<nxmsg::CMsgHello>(f.payload);
      break;
    case FrameType::Subscribe:
      RoundTrip<nxmsg::CMsgSubscribe>(f.payload);
      break;
    case FrameType::Unsubscribe:
      RoundTrip<nxmsg::CMsgSymbolName>(f.payload);
      break;
    case FrameType::Welcome:
      RoundTrip<nxmsg::CMsgWelcome>(f.payload);
      break;
    case FrameType::Refused:
      RoundTrip<nxmsg::CMsgRefused>(f.payload);
      break;
    case FrameType::Symbol:
      RoundTrip<nxmsg::CMsgSymbolState>(f.payload);
      break;
    case FrameType::Records:
      CheckRecords(f.payload);
      break;
    case FrameType::SubRefused:
      RoundTrip<nxmsg::CMsgSubRefused>(f.payload);
      break;
    case FrameType::InstData:
      RoundTrip<nxmsg::CMsgInstData>(f.payload);
      break;
    case FrameType::Ping:
      break;
    default:
      QO_FUZZ_CHECK(!"a frame of an unknown type was handed out");
  }
}

}  // namespace

QO_FUZZ_TARGET(msgframe) {
  if (size == 0) return;
  const std::size_t readCount = std::min<std::size_t>(data[0] & 15, size - 1);
  std::vector<std::size_t> reads;
  for (std::size_t i = 0; i < readCount; ++i) {
    const unsigned v = data[1 + i];
    reads.push_back(v < 0xF0 ? v + 1 : (v - 0xEF) * 4099u);
  }
  const char* bytes = reinterpret_cast<const char*>(data + 1 + readCount);
  const std::size_t length = size - 1 - readCount;

  nxmsg::CFrameReader reader;
  std::string handedOut;
  std::size_t fed = 0, next = 0;
  while (fed < length && !reader.IsBroken()) {
    std::size_t n = std::min(length - fed, nxmsg::kReadChunk);
    if (!reads.empty()) n = std::min(n, reads[next++ % reads.size()]);
    reader.Feed(bytes + fed, n);
    fed += n;
    nxmsg::CFrame frame;
    while (reader.Next(&frame)) {
      QO_FUZZ_CHECK(nxmsg::IsKnownFrameType(frame.type));
      QO_FUZZ_CHECK(frame.payload.size() <= nxmsg::kMaxFramePayload);
      CheckFrame(frame);
      handedOut += nxmsg::EncodeFrame(static_cast<FrameType>(frame.type), frame.payload);
    }
    QO_FUZZ_CHECK_MSG(reader.Capacity() <= 2 * (nxmsg::kMaxFramePayload + nxmsg::kFrameHeaderSize +
                                                nxmsg::kReadChunk),
                      std::to_string(reader.Capacity()));
  }
  // What was handed out is the stream's beginning, byte for byte.
  QO_FUZZ_CHECK(handedOut.size() <= fed);
  QO_FUZZ_CHECK(std::string(bytes, handedOut.size()) == handedOut);
  if (!reader.IsBroken()) QO_FUZZ_CHECK(handedOut.size() + reader.Pending() == fed);
}
