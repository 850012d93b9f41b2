// Encrypted web-request values: the stamps and header lines for fixed inputs, the encrypted body
// and values decrypting back under the shared seeds, and nothing made without the key settings.

#include <gtest/gtest.h>
#include <openssl/evp.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "qo/base/SharedUtil.h"
#include "qo/session/WebAuth.h"
#include "qoUtil/EncryptEngine.h"
#include "support/TestEnv.h"
#include "win/Profile.h"

namespace {

std::tm TmAt(int y, int mo, int d, int h, int mi, int s) {
  std::tm tm{};
  tm.tm_year = y - 1900;
  tm.tm_mon = mo - 1;
  tm.tm_mday = d;
  tm.tm_hour = h;
  tm.tm_min = mi;
  tm.tm_sec = s;
  return tm;
}

std::string UrlDecode(const std::string& text) {
  std::string out;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '%' && i + 2 < text.size()) {
      out += static_cast<char>(std::strtol(text.substr(i + 1, 2).c_str(), nullptr, 16));
      i += 2;
    } else {
      out += text[i];
    }
  }
  return out;
}

// The web server's side: the Base64 value decrypted under the key text.
std::string Decrypt(const std::string& key, const std::string& base64) {
  std::vector<BYTE> bytes(base64.size() + 3);
  const int n = EVP_DecodeBlock(bytes.data(), reinterpret_cast<const unsigned char*>(base64.data()),
                                static_cast<int>(base64.size()));
  if (n < 0) return "(not Base64)";
  size_t pad = 0;
  while (pad < base64.size() && base64[base64.size() - 1 - pad] == '=') ++pad;
  bytes.resize(static_cast<size_t>(n) - pad);
  CEncryptEngine engine;
  std::string plain;
  if (engine.Init() < 0 || engine.DecryptData(key, bytes, plain) < 0) return "(failed)";
  return plain;
}

class WebAuthTest : public ::testing::Test {
 protected:
  void SetUp() override {
    m_folder = QoTestScratch() / "webauth";
    std::filesystem::create_directories(m_folder);
    SetModuleFolderOverride(m_folder.string());
  }
  void TearDown() override { SetModuleFolderOverride(""); }
  void SetKeys(const char* userKey, const char* tokenKey) {
    const std::string ini = (m_folder / "qo.ini").string();
    WritePrivateProfileString("Web", "UserValueKey", userKey, ini.c_str());
    WritePrivateProfileString("Web", "TokenKey", tokenKey, ini.c_str());
  }
  std::filesystem::path m_folder;
};

TEST_F(WebAuthTest, StampsAndHeadersForFixedInputs) {
  struct Stamp {
    int time, date;
    const char* want;
  } stamps[] = {{93005, 20240105, "20240105-093005"},
                {235959, 20241231, "20241231-235959"},
                {0, 20240131, "20240131-000000"}};
  for (const Stamp& s : stamps) EXPECT_EQ(FormatDateTimeStamp(s.time, s.date), s.want);

  struct Moment {
    std::tm local;
    int date, second;
    const char* headers;
    const char* authStamp;
  } moments[] = {
      {TmAt(2024, 1, 31, 9, 30, 5), 20240131, 35,
       "X-ZW-EncMethod: M1\r\nX-ZW-EncKey: 20240131-35\r\n", "202401310930"},
      {TmAt(2026, 12, 18, 23, 59, 59), 20261218, 118,
       "X-ZW-EncMethod: M1\r\nX-ZW-EncKey: 20261218-118\r\n", "202612182359"},
      {TmAt(2025, 7, 4, 0, 0, 0), 20250704, 0, "X-ZW-EncMethod: M1\r\nX-ZW-EncKey: 20250704-0\r\n",
       "202507040000"},
  };
  for (const Moment& m : moments) {
    EXPECT_EQ(DateNumberOf(m.local), m.date);
    EXPECT_EQ(EncSecondNumberOf(m.local), m.second);
    EXPECT_EQ(FormatEncHeaders(m.date, m.second), m.headers);
    EXPECT_EQ(FormatAuthStamp(m.local), m.authStamp);
  }

  // The body: two lines appended after what the block held, and the body decrypts under the seed
  // of the key numbers.
  std::string headers = "Accept: */*\r\n";
  std::string body;
  int length = 0;
  ASSERT_TRUE(BuildEncHeadersAt(TmAt(2024, 1, 31, 9, 30, 5), "a=1&b=2", headers, body, length));
  EXPECT_EQ(headers, "Accept: */*\r\nX-ZW-EncMethod: M1\r\nX-ZW-EncKey: 20240131-35\r\n");
  EXPECT_EQ(length, static_cast<int>(body.size()));
  CEncryptEngine engine;
  ASSERT_EQ(engine.Init(), 0);
  std::string seed;
  ASSERT_EQ(engine.GenSeed(20240131, 35, seed), 0);
  std::string plain;
  ASSERT_EQ(engine.DecryptData(seed, std::vector<BYTE>(body.begin(), body.end()), plain), 0);
  EXPECT_EQ(plain, "a=1&b=2");
  EXPECT_NE(body.find("a=1"), 0u) << "the body goes out encrypted";
}

TEST_F(WebAuthTest, UserValueAndTokenNeedTheKeySettings) {
  std::string stamp = "-", value = "-", token = "-";
  EXPECT_FALSE(BuildEncryptedUserId("A123456789", stamp, value, ""));
  EXPECT_FALSE(BuildAuthToken("u", "app", "A1", stamp, token, value));
  EXPECT_FALSE(HashAuthToken("u", "app", "202401310930", token));
  EXPECT_EQ(stamp, "-");
  EXPECT_EQ(value, "-");

  const char* userKey = "0F8E3C2A-1B2D-4E5F-8A9B-0C1D2E3F4A5B";
  const char* tokenKey = "9A8B7C6D-5E4F-4A3B-9C2D-1E0F9A8B7C6D";
  SetKeys(userKey, tokenKey);
  EXPECT_EQ(GetUserValueKeySetting(), userKey);

  // An empty key means the setting: both decrypt under the seed of stamp + setting.
  for (const std::string& key : {std::string(), std::string(userKey)}) {
    ASSERT_TRUE(BuildEncryptedUserId("A123456789", stamp, value, key));
    ASSERT_EQ(stamp.size(), 15u) << stamp;
    CEncryptEngine engine;
    ASSERT_EQ(engine.Init(), 0);
    std::string seed;
    engine.GenSeed(stamp + userKey, seed);
    EXPECT_EQ(Decrypt(seed, UrlDecode(value)), "A123456789") << "key '" << key << "'";
  }

  std::string hashed;
  ASSERT_TRUE(HashAuthToken("u", "app", "202401310930", hashed));
  std::string again;
  ASSERT_TRUE(HashAuthToken("u", "app", "202401310930", again));
  EXPECT_EQ(hashed, again) << "the same inputs give the same token";
  CEncryptEngine engine;
  ASSERT_EQ(engine.Init(), 0);
  std::string want;
  engine.HashMessage(std::string(tokenKey) + ",u,app,202401310930", want);
  EXPECT_EQ(hashed, want) << "the token key leads the hashed text";

  ASSERT_TRUE(BuildAuthToken("u", "app", "A1", stamp, token, value));
  EXPECT_EQ(stamp.size(), 12u);
  std::string expected;
  ASSERT_TRUE(HashAuthToken("u", "app", stamp, expected));
  EXPECT_EQ(UrlDecode(token), expected);
  EXPECT_EQ(Decrypt(expected, UrlDecode(value)), "A1");
}

TEST(UrlEncoderTest, EncodesAllButUnreserved) {
  struct Case {
    const char* in;
    const char* out;
  } cases[] = {{"abc-._~XYZ09", "abc-._~XYZ09"},
               {"a+b/c=", "a%2Bb%2Fc%3D"},
               {" &", "%20%26"},
               {"\xE5\x8F\xB0", "%E5%8F%B0"},
               {"", ""}};
  for (const Case& c : cases) EXPECT_EQ(CUrlEncoder::Encode(c.in), c.out) << c.in;
}

}  // namespace
