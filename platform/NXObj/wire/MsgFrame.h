#pragma once
// The message channel's frames, as the trading library and the broker's message server speak
// them over one TCP (or TLS) connection. Plain C++, no toolkit; README.md of NXObj describes the
// format.
//
// A frame is a 4-byte length (little endian: the bytes after it), a 1-byte type and its payload.
// Payload fields are little-endian integers and texts of a 2-byte length and their bytes. Every
// size is bounded, and a frame is read whole before any of it is used: a frame whose fields do
// not add up to its length, or exceed their bounds, is refused whole.

#include <cstddef>
#include <cstdint>
#include <string>
#include <vector>

namespace nxmsg {

constexpr uint16_t kProtocolVersion = 1;
constexpr std::size_t kFrameHeaderSize = 5;
// The longest payload either side sends or takes; a header that announces more breaks the stream.
constexpr std::size_t kMaxFramePayload = 256 * 1024;
// Fields: the message id and key fit the trading proxy's notice record; texts of the account
// block and of refusals are short.
constexpr std::size_t kMaxMsgIdSize = 8;
constexpr std::size_t kMaxMsgKeySize = 16;
constexpr std::size_t kMaxTextSize = 512;
constexpr std::size_t kMaxInstDataSize = 377;
// A record is at most this long; a symbol names its own record length up to it.
constexpr int kMaxRecordLength = 4096;
constexpr std::size_t kMaxRecordsPerFrame = 256;
// What one read takes from the socket at most, so a reader never holds more than a frame and this.
constexpr std::size_t kReadChunk = 64 * 1024;

enum class FrameType : uint8_t {
  Hello = 0x01,        // client: the account block that proves its accounts
  Subscribe = 0x02,    // client: a symbol, its reset count known (-1 none) and the last index held
  Unsubscribe = 0x03,  // client: a symbol
  Ping = 0x04,         // either side, when it has been quiet
  Welcome = 0x81,      // server: the account block was accepted
  Refused = 0x82,      // server: the account block was not; the server closes the connection
  Symbol = 0x83,       // server: a symbol's record length, count and reset count
  Records = 0x84,      // server: records of a symbol by their index
  SubRefused = 0x85,   // server: a symbol the connection may not see
  InstData = 0x86,     // server: a symbol's instance data
};
// True for the types above.
bool IsKnownFrameType(uint8_t type);
const char* FrameTypeName(uint8_t type);

struct CFrame {
  uint8_t type = 0;
  std::string payload;
};

std::string EncodeFrame(FrameType type, const std::string& payload);

// Bytes in, whole frames out. The reader holds at most one frame and the last chunk fed; a
// header announcing more than kMaxFramePayload, or an unknown type, breaks it for good.
class CFrameReader {
 public:
  // Takes the bytes; false once the stream is broken (then nothing more is taken).
  bool Feed(const char* data, std::size_t size);
  // The next whole frame; false when none is complete (or the stream is broken).
  bool Next(CFrame* frame);
  bool IsBroken() const { return !m_error.empty(); }
  const std::string& GetError() const { return m_error; }
  // Bytes taken and not yet handed out as frames.
  std::size_t Pending() const { return m_buffer.size() - m_offset; }
  std::size_t Capacity() const { return m_buffer.capacity(); }

 private:
  bool CheckHeader();

  std::string m_buffer;
  std::size_t m_offset = 0;
  std::string m_error;
};

// ---- Messages of the frames ----

struct CMsgHello {
  uint16_t version = kProtocolVersion;
  std::string u0, t0, t1;  // the connector's account block: accounts, time stamp, token
};
struct CMsgSubscribe {
  std::string id, key;
  int32_t resets = -1;  // -1: the client holds nothing of the symbol
  int64_t after = 0;    // the last index the client holds
};
struct CMsgSymbolName {
  std::string id, key;
};
struct CMsgWelcome {
  uint16_t version = kProtocolVersion;
};
struct CMsgRefused {
  std::string code, text;
};
struct CMsgSymbolState {
  std::string id, key;
  int32_t recordLength = 0;
  int64_t count = 0;
  int32_t resets = 0;
};
struct CMsgRecord {
  int64_t index = 0;
  std::string data;
};
struct CMsgRecords {
  std::string id, key;
  int32_t resets = 0;
  std::vector<CMsgRecord> records;
};
struct CMsgSubRefused {
  std::string id, key, code;
};
struct CMsgInstData {
  std::string id, key, text;
};

std::string Encode(const CMsgHello& m);
std::string Encode(const CMsgSubscribe& m);
std::string Encode(const CMsgSymbolName& m);
std::string Encode(const CMsgWelcome& m);
std::string Encode(const CMsgRefused& m);
std::string Encode(const CMsgSymbolState& m);
std::string Encode(const CMsgRecords& m);
std::string Encode(const CMsgSubRefused& m);
std::string Encode(const CMsgInstData& m);

// Each decoder takes the whole payload or nothing: false (and *error says why) when a field is
// missing, longer than its bound, a record is shorter than its length says or bytes are left.
bool Decode(const std::string& payload, CMsgHello* m, std::string* error);
bool Decode(const std::string& payload, CMsgSubscribe* m, std::string* error);
bool Decode(const std::string& payload, CMsgSymbolName* m, std::string* error);
bool Decode(const std::string& payload, CMsgWelcome* m, std::string* error);
bool Decode(const std::string& payload, CMsgRefused* m, std::string* error);
bool Decode(const std::string& payload, CMsgSymbolState* m, std::string* error);
bool Decode(const std::string& payload, CMsgRecords* m, std::string* error);
bool Decode(const std::string& payload, CMsgSubRefused* m, std::string* error);
bool Decode(const std::string& payload, CMsgInstData* m, std::string* error);

// The frames of one message, ready to send.
template <class M>
std::string EncodeFrameOf(FrameType type, const M& m) {
  return EncodeFrame(type, Encode(m));
}

// The payload bytes one record takes in a Records frame (its index, its length and its bytes).
constexpr std::size_t RecordWireSize(std::size_t dataSize) { return 8 + 2 + dataSize; }
// The payload bytes of a Records frame before its records.
std::size_t RecordsHeadSize(const std::string& id, const std::string& key);

}  // namespace nxmsg
