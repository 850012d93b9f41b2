// The channel's frames: what is encoded reads back the same however the bytes arrive, and a
// frame whose fields do not add up, or exceed their bounds, is refused whole; the message
// server's address takes its scheme and port.

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "NXObj/wire/MsgFrame.h"
#include "NXObj/wire/MsgStream.h"

namespace {

using nxmsg::CFrame;
using nxmsg::CFrameReader;
using nxmsg::FrameType;

// Gives the four bytes of v, lowest first, so 1 becomes 01 00 00 00. The tests write a frame's
// header by hand with it, the length and then the type byte, to try lengths and types no proper
// message has.
std::string Le32(uint32_t v) {
  std::string s;
  for (int i = 0; i < 4; ++i) s.push_back(static_cast<char>((v >> (8 * i)) & 0xFF));
  return s;
}

TEST(MsgFrame, EveryMessageReadsBackAsWrittenWhateverTheReadSizes) {
  nxmsg::CMsgRecords records;
  records.id = "OR";
  records.key = "A1";
  records.resets = 3;
  // The literal is split because a hex escape runs on over every hex digit: joined, the 3 would
  // belong to the 07 before it. The length 7 takes in the literal's closing zero after the R, so
  // the record holds control bytes and a zero byte.
  records.records = {{7, std::string("2\x07"
                                     "3\x06OR",
                                     7)},
                     {8, std::string(1024, 'x')},
                     {9, ""}};
  // The order here fixes the indexes used below: Hello is frames[0], Subscribe 1, Records 2, Ping
  // 3 and Symbol 4. Ping has an empty payload, so a frame of nothing but its header is read too.
  const std::string stream =
      nxmsg::EncodeFrameOf(FrameType::Hello, nxmsg::CMsgHello{1, "A1,A2", "202601051030", "tok"}) +
      nxmsg::EncodeFrameOf(FrameType::Subscribe, nxmsg::CMsgSubscribe{"OR", "A1", -1, 0}) +
      nxmsg::EncodeFrameOf(FrameType::Records, records) + nxmsg::EncodeFrame(FrameType::Ping, "") +
      nxmsg::EncodeFrameOf(FrameType::Symbol, nxmsg::CMsgSymbolState{"OR", "A1", 1024, 9, 3});
  // Fed one byte at a time, every header and payload arrives in pieces; with the whole stream as
  // one chunk, a single Feed must yield all five frames.
  for (std::size_t chunk : {std::size_t{1}, std::size_t{3}, std::size_t{64}, stream.size()}) {
    SCOPED_TRACE(chunk);
    CFrameReader reader;
    std::vector<CFrame> frames;
    for (std::size_t at = 0; at < stream.size(); at += chunk) {
      ASSERT_TRUE(reader.Feed(stream.data() + at, std::min(chunk, stream.size() - at)));
      CFrame frame;
      while (reader.Next(&frame)) frames.push_back(frame);
    }
    ASSERT_EQ(frames.size(), 5u);
    EXPECT_EQ(reader.Pending(), 0u);
    std::string error;
    nxmsg::CMsgHello hello;
    ASSERT_TRUE(nxmsg::Decode(frames[0].payload, &hello, &error)) << error;
    EXPECT_EQ(hello.u0, "A1,A2");
    EXPECT_EQ(hello.t1, "tok");
    nxmsg::CMsgSubscribe sub;
    ASSERT_TRUE(nxmsg::Decode(frames[1].payload, &sub, &error)) << error;
    EXPECT_EQ(sub.resets, -1);
    nxmsg::CMsgRecords read;
    ASSERT_TRUE(nxmsg::Decode(frames[2].payload, &read, &error)) << error;
    ASSERT_EQ(read.records.size(), 3u);
    EXPECT_EQ(read.records[0].data, records.records[0].data);
    EXPECT_EQ(read.records[1].index, 8);
    EXPECT_EQ(read.records[1].data.size(), 1024u);
    // Encoding the decoded message again compares all its fields at once, also those not looked at
    // singly, such as the key and the empty third record.
    EXPECT_EQ(nxmsg::Encode(read), frames[2].payload);
    EXPECT_EQ(frames[3].type, static_cast<uint8_t>(FrameType::Ping));
    nxmsg::CMsgSymbolState state;
    ASSERT_TRUE(nxmsg::Decode(frames[4].payload, &state, &error)) << error;
    EXPECT_EQ(state.count, 9);
    EXPECT_EQ(state.resets, 3);
  }
}

// A records payload: id "OR", key "A1", reset 0, the record count, then the records as given.
std::string RecordsPayload(uint16_t count, const std::string& records) {
  // The length 8 is given because the text holds zero bytes, at the first of which a plain C
  // string would end. Id and key each follow a two-byte length, lowest byte first; the four zeros
  // are the reset.
  std::string p = std::string(
                      "\x02\x00OR\x02\x00"
                      "A1",
                      8) +
                  std::string(4, '\0');
  p.push_back(static_cast<char>(count & 0xFF));
  p.push_back(static_cast<char>(count >> 8));
  return p + records;
}
// The length is written as told, not taken from bytes, so the two can disagree: Record(2, 9, "ab")
// announces nine bytes and carries two. The header before the data is ten bytes, eight of index
// and two of length.
std::string Record(int64_t index, uint16_t length, const std::string& bytes) {
  std::string r;
  for (int i = 0; i < 8; ++i) r.push_back(static_cast<char>((index >> (8 * i)) & 0xFF));
  r.push_back(static_cast<char>(length & 0xFF));
  r.push_back(static_cast<char>(length >> 8));
  return r + bytes;
}

TEST(MsgFrame, ARecordsFrameThatDoesNotAddUpIsRefusedWhole) {
  // Each case breaks one rule and names the error it must give. The last has a count of 257 and no
  // records at all, yet expects the complaint about the count, so the count must be checked before
  // the records are read.
  const struct {
    const char* why;
    std::string payload;
    const char* error;
  } cases[] = {
      {"a record shorter than its length",
       RecordsPayload(2, Record(1, 3, "abc") + Record(2, 9, "ab")),
       "record shorter than its length"},
      {"fewer records than counted", RecordsPayload(3, Record(1, 1, "a") + Record(2, 1, "b")),
       "payload ends early"},
      {"bytes after the last record", RecordsPayload(1, Record(1, 1, "a") + "zz"),
       "2 bytes after the last field"},
      {"a record over the longest", RecordsPayload(1, Record(1, 4097, std::string(4097, 'x'))),
       "record longer than 4096"},
      {"index 0", RecordsPayload(1, Record(0, 1, "a")), "record index 0"},
      {"more records than a frame holds", RecordsPayload(257, ""), "257 records in one frame"},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.why);
    nxmsg::CMsgRecords m;
    std::string error;
    EXPECT_FALSE(nxmsg::Decode(c.payload, &m, &error));
    EXPECT_NE(error.find(c.error), std::string::npos) << error;
  }
  // The same frame, counted right, is taken.
  nxmsg::CMsgRecords m;
  std::string error;
  // Differs from the first case above only in the second record's length, 2 in place of 9.
  EXPECT_TRUE(
      nxmsg::Decode(RecordsPayload(2, Record(1, 3, "abc") + Record(2, 2, "ab")), &m, &error))
      << error;
}

TEST(MsgFrame, OtherMessagesKeepTheirBounds) {
  std::string error;
  nxmsg::CMsgSymbolState state;
  // A record length of 0 is refused, then one of 5000, above the 4096 a record may have, then a
  // count of -1.
  EXPECT_FALSE(
      nxmsg::Decode(nxmsg::Encode(nxmsg::CMsgSymbolState{"OR", "A1", 0, 1, 0}), &state, &error));
  EXPECT_FALSE(
      nxmsg::Decode(nxmsg::Encode(nxmsg::CMsgSymbolState{"OR", "A1", 5000, 1, 0}), &state, &error));
  EXPECT_FALSE(
      nxmsg::Decode(nxmsg::Encode(nxmsg::CMsgSymbolState{"OR", "A1", 64, -1, 0}), &state, &error));
  nxmsg::CMsgSubscribe sub;
  // The id has nine letters, one more than allowed.
  EXPECT_FALSE(
      nxmsg::Decode(nxmsg::Encode(nxmsg::CMsgSubscribe{"TOOLONGID", "A1", -1, 0}), &sub, &error));
  EXPECT_NE(error.find("message id longer than 8"), std::string::npos) << error;
  EXPECT_FALSE(nxmsg::Decode(nxmsg::Encode(nxmsg::CMsgSubscribe{"OR", std::string(17, 'k'), -1, 0}),
                             &sub, &error));
  EXPECT_FALSE(nxmsg::Decode(nxmsg::Encode(nxmsg::CMsgSubscribe{"", "A1", -1, 0}), &sub, &error));
  // A reset of -1 is valid in a subscription, as the first test shows; -2 is the first value below
  // it.
  EXPECT_FALSE(nxmsg::Decode(nxmsg::Encode(nxmsg::CMsgSubscribe{"OR", "A1", -2, 0}), &sub, &error));
  nxmsg::CMsgInstData inst;
  EXPECT_FALSE(nxmsg::Decode(nxmsg::Encode(nxmsg::CMsgInstData{"OR", "A1", std::string(378, 'i')}),
                             &inst, &error));
}

TEST(MsgFrame, TheReaderBreaksOnAHeaderPastTheLimitAndHoldsNoMoreThanAFrame) {
  {
    CFrameReader reader;
    // 256 KiB and its type byte is the largest frame; one byte more breaks the stream.
    const std::string header = Le32(nxmsg::kMaxFramePayload + 2) + "\x84";
    // Only the five header bytes are fed: the length must be refused before any payload is waited
    // for. It counts the type byte, so the limit plus 1 would still pass.
    EXPECT_FALSE(reader.Feed(header.data(), header.size()));
    EXPECT_TRUE(reader.IsBroken());
    EXPECT_NE(reader.GetError().find("frame length"), std::string::npos);
    EXPECT_FALSE(reader.Feed("x", 1)) << "nothing more is taken";
  }
  {
    CFrameReader reader;
    // Length 1 is a type byte without payload, which is valid, so only the type can be at fault.
    const std::string header = Le32(1) + "\x7F";
    EXPECT_FALSE(reader.Feed(header.data(), header.size()));
    EXPECT_NE(reader.GetError().find("unknown frame type 127"), std::string::npos);
  }
  {
    // A bad header after a good frame: the good one is still handed out.
    CFrameReader reader;
    // A length of 0 leaves no room for the type byte it has to count.
    const std::string bytes = nxmsg::EncodeFrame(FrameType::Ping, "") + Le32(0) + "\x04";
    reader.Feed(bytes.data(), bytes.size());
    CFrame frame;
    EXPECT_TRUE(reader.Next(&frame));
    EXPECT_FALSE(reader.Next(&frame));
    EXPECT_TRUE(reader.IsBroken());
  }
  {
    // Frames fed a chunk at a time: the buffer stays near a frame and a chunk.
    CFrameReader reader;
    nxmsg::CMsgRecords m{"OR", "A1", 0, {}};
    // Each record takes 1010 bytes with its header, so a frame is about 202,000 bytes, under the
    // limit, and the 40 frames come to some 8 MB.
    for (int i = 1; i <= 200; ++i) m.records.push_back({i, std::string(1000, 'r')});
    const std::string frame = nxmsg::EncodeFrameOf(FrameType::Records, m);
    std::string stream;
    for (int i = 0; i < 40; ++i) stream += frame;
    std::size_t frames = 0;
    for (std::size_t at = 0; at < stream.size(); at += nxmsg::kReadChunk) {
      reader.Feed(stream.data() + at, std::min(nxmsg::kReadChunk, stream.size() - at));
      CFrame f;
      while (reader.Next(&f)) ++frames;
      // The bound does not grow with the stream: a reader that kept the frames already handed out
      // would soon pass it.
      EXPECT_LE(reader.Capacity(), 2 * (frame.size() + nxmsg::kReadChunk));
    }
    EXPECT_EQ(frames, 40u);
  }
}

TEST(MsgAddress, TheSchemeChoosesTlsAndAPortInTheTextWins) {
  // The port beside the text counts only when the text has none: 9000 wins over 18451, and 9443
  // makes up for a 0. A bare ::1 is all host; brackets set an IPv6 host apart from its port. 99999
  // is above the highest port, 65535.
  const struct {
    const char* text;
    int port;
    bool ok;
    const char* host;
    int wantPort;
    bool tls;
  } cases[] = {
      {"127.0.0.1", 18451, true, "127.0.0.1", 18451, false},
      {"tcp://127.0.0.1:9000", 18451, true, "127.0.0.1", 9000, false},
      {"tls://localhost", 443, true, "localhost", 443, true},
      {"tls://[::1]:9443/", 0, true, "::1", 9443, true},
      {"::1", 7000, true, "::1", 7000, false},
      {"https://127.0.0.1", 1, false, "", 0, false},
      {"tcp://", 1, false, "", 0, false},
      {"127.0.0.1", 0, false, "", 0, false},
      {"127.0.0.1:99999", 1, false, "", 0, false},
  };
  for (const auto& c : cases) {
    SCOPED_TRACE(c.text);
    nxmsg::CMsgAddress a;
    ASSERT_EQ(nxmsg::ParseMsgAddress(c.text, c.port, &a), c.ok);
    // For a refused address the host, port and tls columns are only fillers and are not compared.
    if (!c.ok) continue;
    EXPECT_EQ(a.host, c.host);
    EXPECT_EQ(a.port, c.wantPort);
    EXPECT_EQ(a.tls, c.tls);
  }
}

}  // namespace
