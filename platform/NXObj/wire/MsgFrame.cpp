/*
 * Turns the message structs into frame bytes and back. To send, Encode builds a payload with
 * CPayloadWriter and EncodeFrame puts the length and type before it. To receive, socket bytes go
 * into CFrameReader::Feed, Next is called until it answers false, and the Decode for the frame's
 * type reads the payload through CPayloadReader. Each Encode and its Decode must name the same
 * fields in the same order, since nothing in the payload marks them. A failed Decode costs one
 * payload, while a bad frame header ends the whole stream.
 */
#include "NXObj/wire/MsgFrame.h"

#include <algorithm>
#include <cstring>

namespace nxmsg {

namespace {

// Appends fields to a payload, lowest byte first whatever the machine's own byte order. Take moves
// the buffer out, so it is the last call on a writer.
class CPayloadWriter {
 public:
  void U8(uint8_t v) { m_out.push_back(static_cast<char>(v)); }
  void U16(uint16_t v) { Int(v, 2); }
  // Going through uint32_t keeps the bit pattern of negative values: -1 is written as four FF
  // bytes.
  void I32(int32_t v) { Int(static_cast<uint32_t>(v), 4); }
  void I64(int64_t v) { Int(static_cast<uint64_t>(v), 8); }
  // Texts longer than a length can say are cut; the callers keep them within their bounds.
  void Text(const std::string& s) {
    const std::size_t n = std::min<std::size_t>(s.size(), 0xFFFF);
    U16(static_cast<uint16_t>(n));
    m_out.append(s.data(), n);
  }
  std::string Take() { return std::move(m_out); }

 private:
  void Int(uint64_t v, int bytes) {
    for (int i = 0; i < bytes; ++i) m_out.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  }
  std::string m_out;
};

// Reads fields in order from a payload it only refers to, so the payload must outlive the reader.
// m_at never passes the end, which keeps the unsigned size() - m_at from wrapping. Every failing
// read returns false, so a chain of && stops at the first one and its reason is the one reported.
class CPayloadReader {
 public:
  CPayloadReader(const std::string& payload, std::string* error)
      : m_data(payload), m_error(error) {}

  bool U8(uint8_t* v) {
    uint64_t x = 0;
    if (!Int(&x, 1)) return false;
    *v = static_cast<uint8_t>(x);
    return true;
  }
  bool U16(uint16_t* v) {
    uint64_t x = 0;
    if (!Int(&x, 2)) return false;
    *v = static_cast<uint16_t>(x);
    return true;
  }
  bool I32(int32_t* v) {
    uint64_t x = 0;
    if (!Int(&x, 4)) return false;
    *v = static_cast<int32_t>(static_cast<uint32_t>(x));
    return true;
  }
  bool I64(int64_t* v) {
    uint64_t x = 0;
    if (!Int(&x, 8)) return false;
    *v = static_cast<int64_t>(x);
    return true;
  }
  bool Text(std::string* s, std::size_t bound, const char* what) {
    uint16_t n = 0;
    if (!U16(&n)) return false;
    // The bound is tested before the bytes that are left, so an overlong field is reported as such
    // even when the payload is cut short too.
    if (n > bound) return Fail(std::string(what) + " longer than " + std::to_string(bound));
    if (n > m_data.size() - m_at) return Fail(std::string(what) + " shorter than its length");
    s->assign(m_data, m_at, n);
    m_at += n;
    return true;
  }
  // Called after the last field: leftover bytes mean the two sides disagree on the layout, and the
  // payload is refused.
  bool End() {
    if (m_at != m_data.size())
      return Fail(std::to_string(m_data.size() - m_at) + " bytes after the last field");
    return true;
  }
  // Always false, so that a decoder can return it directly; a null error pointer just drops the
  // reason.
  bool Fail(const std::string& why) {
    if (m_error) *m_error = why;
    return false;
  }

 private:
  bool Int(uint64_t* v, int bytes) {
    if (m_data.size() - m_at < static_cast<std::size_t>(bytes)) return Fail("payload ends early");
    uint64_t x = 0;
    // The unsigned char step matters: a plain char of 0x80 may be negative and would fill all the
    // higher bytes with ones. Bytes 2C 01 read as 0x012C, which is 300.
    for (int i = 0; i < bytes; ++i)
      x |= static_cast<uint64_t>(static_cast<unsigned char>(m_data[m_at + i])) << (8 * i);
    m_at += static_cast<std::size_t>(bytes);
    *v = x;
    return true;
  }

  const std::string& m_data;
  std::size_t m_at = 0;
  std::string* m_error;
};

// Reads the id and key that open every message about a symbol. An empty id passes here; the
// Subscribe decoder tests for it itself.
bool ReadName(CPayloadReader& r, std::string* id, std::string* key) {
  return r.Text(id, kMaxMsgIdSize, "message id") && r.Text(key, kMaxMsgKeySize, "message key");
}

struct CTypeName {
  FrameType type;
  const char* name;
};
// The one list behind both IsKnownFrameType and FrameTypeName. A new FrameType needs a row here,
// or CFrameReader takes it for unknown and breaks the stream.
constexpr CTypeName kTypeNames[] = {
    {FrameType::Hello, "hello"},
    {FrameType::Subscribe, "subscribe"},
    {FrameType::Unsubscribe, "unsubscribe"},
    {FrameType::Ping, "ping"},
    {FrameType::Welcome, "welcome"},
    {FrameType::Refused, "refused"},
    {FrameType::Symbol, "symbol"},
    {FrameType::Records, "records"},
    {FrameType::SubRefused, "subscription refused"},
    {FrameType::InstData, "instance data"},
};

}  // namespace

bool IsKnownFrameType(uint8_t type) {
  return std::any_of(std::begin(kTypeNames), std::end(kTypeNames),
                     [type](const CTypeName& t) { return static_cast<uint8_t>(t.type) == type; });
}

const char* FrameTypeName(uint8_t type) {
  for (const CTypeName& t : kTypeNames)
    if (static_cast<uint8_t>(t.type) == type) return t.name;
  return "unknown";
}

// The length counts the type byte but not its own four bytes: a Ping with an empty payload becomes
// 01 00 00 00 04. The size is not tested here; a payload over kMaxFramePayload makes the receiving
// CFrameReader break its stream.
std::string EncodeFrame(FrameType type, const std::string& payload) {
  std::string frame;
  frame.reserve(kFrameHeaderSize + payload.size());
  const uint32_t length = static_cast<uint32_t>(payload.size() + 1);
  for (int i = 0; i < 4; ++i) frame.push_back(static_cast<char>((length >> (8 * i)) & 0xFF));
  frame.push_back(static_cast<char>(type));
  frame += payload;
  return frame;
}

// ---- The reader ----

bool CFrameReader::CheckHeader() {
  // Too few bytes to judge is not an error; the header is looked at again once more have come.
  if (Pending() < kFrameHeaderSize) return true;
  const auto* p = reinterpret_cast<const unsigned char*>(m_buffer.data() + m_offset);
  const uint32_t length = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                          static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
  // The smallest length is 1, a type byte with no payload; the largest is 262145, the full payload
  // and its type byte.
  if (length < 1 || length - 1 > kMaxFramePayload) {
    m_error = "frame length " + std::to_string(length) + " outside 1 to " +
              std::to_string(kMaxFramePayload + 1);
    return false;
  }
  // Tested as soon as five bytes are there, so a bad header is refused without waiting for its
  // payload. A broken stream stays broken, because m_error is never cleared.
  if (!IsKnownFrameType(p[4])) {
    m_error = "unknown frame type " + std::to_string(p[4]);
    return false;
  }
  return true;
}

// Call Next until it answers false after each Feed; frames not taken out stay in the buffer and it
// grows with every chunk.
bool CFrameReader::Feed(const char* data, std::size_t size) {
  if (IsBroken()) return false;
  // What was handed out goes first, so the buffer holds one frame and the newest bytes.
  if (m_offset > 0) {
    m_buffer.erase(0, m_offset);
    m_offset = 0;
  }
  // Gives back the memory of a large frame once nothing is pending; up to 128 KB is kept, so
  // ordinary traffic does not allocate anew each time.
  if (m_buffer.empty() && m_buffer.capacity() > 2 * kReadChunk) m_buffer.shrink_to_fit();
  m_buffer.append(data, size);
  return CheckHeader();
}

bool CFrameReader::Next(CFrame* frame) {
  if (IsBroken() || Pending() < kFrameHeaderSize) return false;
  if (!CheckHeader()) return false;
  const auto* p = reinterpret_cast<const unsigned char*>(m_buffer.data() + m_offset);
  const uint32_t length = static_cast<uint32_t>(p[0]) | static_cast<uint32_t>(p[1]) << 8 |
                          static_cast<uint32_t>(p[2]) << 16 | static_cast<uint32_t>(p[3]) << 24;
  // With a length of 4 the whole frame takes 8 bytes, and its payload is the 3 after the type.
  // Until all are in, nothing is consumed and frame is untouched.
  if (Pending() < 4 + static_cast<std::size_t>(length)) return false;
  frame->type = p[4];
  frame->payload.assign(m_buffer, m_offset + kFrameHeaderSize, length - 1);
  // Only the offset moves here; the next Feed drops the used bytes in one go, not once per frame.
  m_offset += 4 + static_cast<std::size_t>(length);
  // A broken header after this frame ends the stream once this frame is handled.
  CheckHeader();
  return true;
}

// ---- Messages ----

std::string Encode(const CMsgHello& m) {
  CPayloadWriter w;
  w.U16(m.version);
  w.Text(m.u0);
  w.Text(m.t0);
  w.Text(m.t1);
  return w.Take();
}

// Fields read before a failure stay in *m, here and in the other decoders, so use *m only after
// true.
bool Decode(const std::string& payload, CMsgHello* m, std::string* error) {
  CPayloadReader r(payload, error);
  return r.U16(&m->version) && r.Text(&m->u0, kMaxTextSize, "account list") &&
         r.Text(&m->t0, kMaxTextSize, "time stamp") && r.Text(&m->t1, kMaxTextSize, "token") &&
         r.End();
}

std::string Encode(const CMsgSubscribe& m) {
  CPayloadWriter w;
  w.Text(m.id);
  w.Text(m.key);
  w.I32(m.resets);
  w.I64(m.after);
  return w.Take();
}

bool Decode(const std::string& payload, CMsgSubscribe* m, std::string* error) {
  CPayloadReader r(payload, error);
  if (!ReadName(r, &m->id, &m->key) || !r.I32(&m->resets) || !r.I64(&m->after) || !r.End())
    return false;
  // These tests follow End, so they judge values of a payload already known to be well formed. A
  // reset count of -1 is allowed, as it says the client holds nothing.
  if (m->id.empty()) return r.Fail("empty message id");
  if (m->resets < -1 || m->after < 0) return r.Fail("negative reset count or index");
  return true;
}

std::string Encode(const CMsgSymbolName& m) {
  CPayloadWriter w;
  w.Text(m.id);
  w.Text(m.key);
  return w.Take();
}

bool Decode(const std::string& payload, CMsgSymbolName* m, std::string* error) {
  CPayloadReader r(payload, error);
  return ReadName(r, &m->id, &m->key) && r.End();
}

std::string Encode(const CMsgWelcome& m) {
  CPayloadWriter w;
  w.U16(m.version);
  return w.Take();
}

bool Decode(const std::string& payload, CMsgWelcome* m, std::string* error) {
  CPayloadReader r(payload, error);
  return r.U16(&m->version) && r.End();
}

std::string Encode(const CMsgRefused& m) {
  CPayloadWriter w;
  w.Text(m.code);
  w.Text(m.text);
  return w.Take();
}

bool Decode(const std::string& payload, CMsgRefused* m, std::string* error) {
  CPayloadReader r(payload, error);
  return r.Text(&m->code, kMaxTextSize, "code") && r.Text(&m->text, kMaxTextSize, "text") &&
         r.End();
}

std::string Encode(const CMsgSymbolState& m) {
  CPayloadWriter w;
  w.Text(m.id);
  w.Text(m.key);
  w.I32(m.recordLength);
  w.I64(m.count);
  w.I32(m.resets);
  return w.Take();
}

bool Decode(const std::string& payload, CMsgSymbolState* m, std::string* error) {
  CPayloadReader r(payload, error);
  if (!ReadName(r, &m->id, &m->key) || !r.I32(&m->recordLength) || !r.I64(&m->count) ||
      !r.I32(&m->resets) || !r.End())
    return false;
  // A symbol must name a real record length, even while its count is still 0.
  if (m->recordLength < 1 || m->recordLength > kMaxRecordLength)
    return r.Fail("record length " + std::to_string(m->recordLength) + " outside 1 to " +
                  std::to_string(kMaxRecordLength));
  if (m->count < 0 || m->resets < 0) return r.Fail("negative count or reset count");
  return true;
}

// Must match what Encode writes before the first record: two texts with 2-byte lengths, the reset
// count and the record count. An id of 2 bytes and a key of 3 give 2+2+2+3+4+2 = 15.
std::size_t RecordsHeadSize(const std::string& id, const std::string& key) {
  return 2 + id.size() + 2 + key.size() + 4 + 2;
}

// The caller splits long runs by number and by size: the count goes out in 16 bits and Decode
// takes at most 256 records. Records of 4096 bytes take 4106 each, so only 63 of them fit in one
// frame's payload.
std::string Encode(const CMsgRecords& m) {
  CPayloadWriter w;
  w.Text(m.id);
  w.Text(m.key);
  w.I32(m.resets);
  w.U16(static_cast<uint16_t>(m.records.size()));
  for (const CMsgRecord& record : m.records) {
    w.I64(record.index);
    w.Text(record.data);
  }
  return w.Take();
}

bool Decode(const std::string& payload, CMsgRecords* m, std::string* error) {
  CPayloadReader r(payload, error);
  uint16_t count = 0;
  if (!ReadName(r, &m->id, &m->key) || !r.I32(&m->resets) || !r.U16(&count)) return false;
  // Tested before the reserve, so the count in a payload cannot ask for room for more than 256
  // records.
  if (count > kMaxRecordsPerFrame)
    return r.Fail(std::to_string(count) + " records in one frame, more than " +
                  std::to_string(kMaxRecordsPerFrame));
  // Lets the caller reuse one CMsgRecords without old records staying in front of the new ones.
  m->records.clear();
  m->records.reserve(count);
  for (uint16_t i = 0; i < count; ++i) {
    CMsgRecord record;
    if (!r.I64(&record.index) ||
        !r.Text(&record.data, static_cast<std::size_t>(kMaxRecordLength), "record"))
      return false;
    // Indexes start at 1. Their order, gaps and duplicates are not looked at here, nor is a record
    // compared with its symbol's own record length.
    if (record.index < 1) return r.Fail("record index " + std::to_string(record.index));
    m->records.push_back(std::move(record));
  }
  return r.End();
}

std::string Encode(const CMsgSubRefused& m) {
  CPayloadWriter w;
  w.Text(m.id);
  w.Text(m.key);
  w.Text(m.code);
  return w.Take();
}

bool Decode(const std::string& payload, CMsgSubRefused* m, std::string* error) {
  CPayloadReader r(payload, error);
  return ReadName(r, &m->id, &m->key) && r.Text(&m->code, kMaxTextSize, "code") && r.End();
}

std::string Encode(const CMsgInstData& m) {
  CPayloadWriter w;
  w.Text(m.id);
  w.Text(m.key);
  w.Text(m.text);
  return w.Take();
}

// Instance data has its own bound of 377 bytes, tighter than the 512 of the other texts.
bool Decode(const std::string& payload, CMsgInstData* m, std::string* error) {
  CPayloadReader r(payload, error);
  return ReadName(r, &m->id, &m->key) && r.Text(&m->text, kMaxInstDataSize, "instance data") &&
         r.End();
}

}  // namespace nxmsg
