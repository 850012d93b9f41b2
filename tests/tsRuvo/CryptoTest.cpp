// The connector's cryptography against answers computed here independently (OpenSSL's MD5,
// SHA-1 and Base64, a test RC4).

#include <gtest/gtest.h>

#include <ctime>
#include <string>
#include <vector>

#include "TransportTestSupport.h"
#include "tsRuvo/TradeSrvCrypto.h"
#include "tsRuvo/TradeSrvText.h"

namespace {

class TradeSrvCryptoTest : public ::testing::Test {
 protected:
  void SetUp() override { ASSERT_EQ(GetTradeSrvCrypto().AcquireContext(), 0u); }
  CTradeSrvCrypto& crypto = GetTradeSrvCrypto();
};

std::time_t LocalMoment(int y, int mo, int d, int h, int mi, int s) {
  std::tm t{};
  t.tm_year = y - 1900;
  t.tm_mon = mo - 1;
  t.tm_mday = d;
  t.tm_hour = h;
  t.tm_min = mi;
  t.tm_sec = s;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

TEST_F(TradeSrvCryptoTest, PrimitivesMatchIndependentAnswers) {
  std::string cipher;
  ASSERT_TRUE(crypto.EncryptBytes("key text", "p0=1&p1=2330", cipher));
  EXPECT_EQ(cipher, tstest::M1("key text", std::string("p0=1&p1=2330") + '\0'));
  std::string plain;
  ASSERT_TRUE(crypto.DecryptBytes("key text", cipher, plain));
  EXPECT_EQ(plain, "p0=1&p1=2330");

  std::string b64;
  ASSERT_TRUE(crypto.EncryptToBase64("9F05D7E1-2A6C-4e1d-B390-5E8C2A41D06F", "secret", b64));
  EXPECT_EQ(b64, tstest::Base64(tstest::M1("9F05D7E1-2A6C-4e1d-B390-5E8C2A41D06F",
                                           std::string("secret") + '\0')));

  std::string sha;
  ASSERT_TRUE(crypto.HashSha1Base64("abc", sha));
  EXPECT_EQ(sha, "qZk+NkcGgWq6PiVxeFDCbJzQ2J0=");
  ASSERT_TRUE(crypto.HashSha1Base64("A123202612150905TokenText0001", sha));
  EXPECT_EQ(sha, tstest::Sha1Base64("A123202612150905TokenText0001"));
  EXPECT_EQ(sha.size(), 28u);

  for (const std::string text : {"9F05D7E1-2A6C-4e1d-B390-5E8C2A41D06F", "20261215-7-x", "a"}) {
    std::string keyText;
    ASSERT_TRUE(crypto.DeriveKeyText(text, keyText));
    EXPECT_EQ(keyText, tstest::KeyText(text)) << text;
    // 16 characters whenever the second Base64 text is longer than that.
    if (text.size() > 8) {
      EXPECT_EQ(keyText.size(), 16u) << text;
    }
  }

  // Empty texts and empty key texts are refused.
  EXPECT_FALSE(crypto.EncryptBytes("", "x", cipher));
  EXPECT_FALSE(crypto.EncryptToBase64("k", "", b64));
  EXPECT_FALSE(crypto.HashSha1Base64("", sha));
}

TEST_F(TradeSrvCryptoTest, KeyNumbersFollowTheLocalClock) {
  struct Case {
    std::time_t moment;
    int date;
    int key;
  };
  const Case cases[] = {
      {LocalMoment(2026, 12, 15, 10, 59, 59), 20261215, 118},
      {LocalMoment(2026, 12, 15, 11, 0, 0), 20261215, 0},
      {LocalMoment(2026, 12, 31, 23, 59, 1), 20261231, 60},
      {LocalMoment(2027, 1, 1, 0, 0, 7), 20270101, 7},
  };
  for (const Case& c : cases) {
    int date = 0;
    int key = 0;
    GetEncryptionKeyNumbers(c.moment, date, key);
    EXPECT_EQ(date, c.date);
    EXPECT_EQ(key, c.key);
  }
}

TEST_F(TradeSrvCryptoTest, EncryptionKeyUsesThePhraseLineOfTheKeyNumber) {
  const std::vector<std::string> phrases = tstest::TestPhrases();
  for (int key : {0, 7, 39, 118}) {
    std::string keyText;
    ASSERT_TRUE(BuildEncryptionKey(phrases, 20261215, key, keyText));
    EXPECT_EQ(keyText, tstest::M1Key(phrases, 20261215, key)) << key;
  }
  // Key numbers 7 and 39 share a phrase line but not a key.
  std::string k7, k39;
  ASSERT_TRUE(BuildEncryptionKey(phrases, 20261215, 7, k7));
  ASSERT_TRUE(BuildEncryptionKey(phrases, 20261215, 39, k39));
  EXPECT_NE(k7, k39);

  // Without a complete table, or with a negative number, there is no key.
  std::string keyText;
  std::vector<std::string> short31(phrases.begin(), phrases.end() - 1);
  std::vector<std::string> withEmpty = phrases;
  withEmpty[5].clear();
  EXPECT_FALSE(BuildEncryptionKey(short31, 20261215, 7, keyText));
  EXPECT_FALSE(BuildEncryptionKey(withEmpty, 20261215, 7, keyText));
  EXPECT_FALSE(BuildEncryptionKey({}, 20261215, 7, keyText));
  EXPECT_FALSE(BuildEncryptionKey(phrases, -1, 7, keyText));
  EXPECT_FALSE(BuildEncryptionKey(phrases, 20261215, -7, keyText));
}

// A Chinese phrase line keys the body with its Big5 bytes, as the broker reads the table; the
// answer was computed apart from the connector, from the line's CP950 bytes.
TEST_F(TradeSrvCryptoTest, AChinesePhraseLineKeysTheBodyAsBig5) {
  std::vector<std::string> phrases = tstest::TestPhrases();
  phrases[7] = "證券商的第七行密語";
  std::string keyText;
  ASSERT_TRUE(BuildEncryptionKey(phrases, 20261215, 7, keyText));
  EXPECT_EQ(keyText, "8F+BWIoMc8aV0yQT");
  EXPECT_NE(keyText, "f0M69k+Y9c+NZkad");  // the UTF-8 bytes' key, which the broker refuses
  // A body sent under that line is read back with the key the answer header names.
  std::vector<std::string> headers;
  std::string body;
  const std::time_t moment = LocalMoment(2026, 12, 15, 10, 3, 4);
  ASSERT_TRUE(EncryptRequestBodyAt(phrases, moment, "p0=1", headers, body));
  EXPECT_EQ(tstest::M1("8F+BWIoMc8aV0yQT", body), std::string("p0=1") + '\0');
  std::string plain;
  ASSERT_TRUE(DecryptAnswerBody(phrases, {"X-ZW-EncKey", "20261215-7"}, body, plain));
  EXPECT_EQ(plain, "p0=1");
}

// The M1 body against OpenSSL's own RC4 under the key the broker derives: five MD5 bytes of the
// key text and eleven zero bytes.
TEST_F(TradeSrvCryptoTest, BodyAgreesWithOpenSslRc4) {
  // The test's own RC4 first, on RFC 6229's 40-bit key.
  EXPECT_EQ(tstest::Rc4(std::string("\x01\x02\x03\x04\x05", 5), std::string(4, '\0')),
            std::string("\xb2\x39\x63\x05", 4));
  const std::vector<std::string> phrases = tstest::TestPhrases();
  const std::string plain = "u0=A1&p0=1&Enc=M1";
  std::vector<std::string> headers;
  std::string body;
  ASSERT_TRUE(EncryptRequestBodyAt(phrases, LocalMoment(2026, 12, 15, 9, 5, 30), plain, headers, body));
  const std::string key = tstest::Md5(tstest::M1Key(phrases, 20261215, 35)).substr(0, 5) +
                          std::string(11, '\0');
  std::string expected;
  if (!tstest::OpenSslRc4(key, plain + '\0', expected))
    GTEST_SKIP() << "OpenSSL's legacy provider is not installed; the test's RC4 holds";
  EXPECT_EQ(body, expected);
}

// The key numbers come from the server-adjusted clock: a server two days behind gets its own date.
TEST_F(TradeSrvCryptoTest, BodyKeyFollowsTheServerAdjustedClock) {
  const int offset = 2 * 86400;
  SetServerTimeOffsetSeconds(offset);
  int before = 0;
  int key = 0;
  GetEncryptionKeyNumbers(std::time(nullptr) - offset, before, key);
  std::vector<std::string> headers;
  std::string body;
  const BOOL ok = EncryptRequestBody(tstest::TestPhrases(), "p0=1&Enc=M1", headers, body);
  int after = 0;
  GetEncryptionKeyNumbers(std::time(nullptr) - offset, after, key);
  SetServerTimeOffsetSeconds(0);
  ASSERT_TRUE(ok);
  ASSERT_EQ(headers.size(), 4u);
  const std::string date = headers[3].substr(0, headers[3].find('-'));
  EXPECT_TRUE(date == std::to_string(before) || date == std::to_string(after)) << headers[3];
}

TEST_F(TradeSrvCryptoTest, RequestBodyAndAnswerRoundTrip) {
  const std::vector<std::string> phrases = tstest::TestPhrases();
  const std::time_t moment = LocalMoment(2026, 12, 15, 10, 59, 59);
  const std::string plain = "u0=A1&p0=1&Enc=M1";
  std::vector<std::string> headers{"Accept-Encoding", "gzip"};
  std::string body;
  ASSERT_TRUE(EncryptRequestBodyAt(phrases, moment, plain, headers, body));
  EXPECT_EQ(headers, (std::vector<std::string>{"Accept-Encoding", "gzip", "X-ZW-EncMethod", "M1",
                                               "X-ZW-EncKey", "20261215-118"}));
  EXPECT_EQ(body.size(), plain.size() + 1);
  EXPECT_EQ(tstest::M1(tstest::M1Key(phrases, 20261215, 118), body), plain + '\0');

  // An answer the broker encrypted with its own key numbers.
  const std::string answer = "<Result><Data/></Result>";
  const std::string bytes = tstest::M1(tstest::M1Key(phrases, 20261214, 3), answer + '\0');
  std::string text;
  ASSERT_TRUE(DecryptAnswerBody(phrases, {"x-zw-enckey", "20261214-3"}, bytes, text));
  EXPECT_EQ(text, answer);

  // Key headers that name no key.
  for (const std::string value : {"20261214", "-3", "20261214--3", "20261214-", "x-3", ""}) {
    EXPECT_FALSE(DecryptAnswerBody(phrases, {"X-ZW-EncKey", value}, bytes, text)) << value;
  }
  EXPECT_FALSE(DecryptAnswerBody(phrases, {"Other", "20261214-3"}, bytes, text));
  EXPECT_FALSE(DecryptAnswerBody({}, {"X-ZW-EncKey", "20261214-3"}, bytes, text));
}

}  // namespace
