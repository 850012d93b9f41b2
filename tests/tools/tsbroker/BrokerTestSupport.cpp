/*
 * Runs a broker server inside the test and talks to it over loopback HTTP as the connector would.
 * A page request goes from PostPage through AuthPairs, which adds the login fields and a token,
 * then FormEncode, and PostForm sends it. Values are turned into Big5 before they are encrypted,
 * hashed or escaped. The server and the request helpers use the same secrets from the shipped
 * configuration, which is why their tokens and passwords agree. A failed step in a helper is
 * recorded as a test failure and the helper still returns.
 */
#include "BrokerTestSupport.h"

#include <gtest/gtest.h>
#include <httplib.h>
#include <openssl/evp.h>
#include <openssl/sha.h>

#include <cctype>
#include <cstdio>
#include <ctime>

#include "tsRuvo/TradeSrvCrypto.h"
#include "support/FileText.h"
#include "win/Codec.h"

namespace brokertest {

tsbroker::CBrokerSecrets ShippedSecrets() {
  tsbroker::CBrokerSecrets secrets;
  std::string error;
  EXPECT_TRUE(tsbroker::LoadBrokerSecrets(QO_SHIPPED_TS_CONFIG, &secrets, &error)) << error;
  return secrets;
}

std::string ShippedConfig() { return ReadAll(QO_SHIPPED_TS_CONFIG); }

std::string ShippedConfigFor(const CBrokerFixture& broker) {
  std::string config = ShippedConfig();
  // The closing slash is part of the searched text and Url("/") puts it back, so a path behind it
  // stays joined.
  const std::string shipped = "http://127.0.0.1:18450/";
  for (std::size_t at = config.find(shipped); at != std::string::npos;
       at = config.find(shipped, at))
    config.replace(at, shipped.size(), broker.Url("/"));
  return config;
}

// Local time cut to the minute, as twelve digits. The offset is added before the cut: 90 seconds
// at 12:00:40 gives 12:02:10 and so ends in 1202.
std::string TimeStamp(long offsetSeconds) {
  const std::time_t t = std::time(nullptr) + offsetSeconds;
  std::tm tm{};
  localtime_r(&t, &tm);
  char text[32];
  std::snprintf(text, sizeof text, "%04d%02d%02d%02d%02d", tm.tm_year + 1900, tm.tm_mon + 1,
                tm.tm_mday, tm.tm_hour, tm.tm_min);
  return text;
}

std::string Sha1Base64(const std::string& text) {
  unsigned char digest[SHA_DIGEST_LENGTH];
  SHA1(reinterpret_cast<const unsigned char*>(text.data()), text.size(), digest);
  // The 20 digest bytes become 28 characters and a closing zero, which fits; the returned length
  // leaves out the zero.
  unsigned char out[64] = {};
  const int n = EVP_EncodeBlock(out, digest, sizeof digest);
  return std::string(reinterpret_cast<char*>(out), static_cast<size_t>(n));
}

std::string ConnectorPassword(const std::string& password, const std::string& passwordKey) {
  CTradeSrvCrypto& crypto = GetTradeSrvCrypto();
  EXPECT_EQ(crypto.AcquireContext(), 0u);
  std::string keyText;
  std::string out;
  // The connector encrypts the password's Big5 bytes under the key of the key's Big5 bytes.
  EXPECT_TRUE(crypto.DeriveKeyText(win::Utf8ToBig5(passwordKey), keyText));
  EXPECT_TRUE(crypto.EncryptToBase64(keyText, win::Utf8ToBig5(password), out));
  return out;
}

// Only the values are converted and escaped; names are written as they are, so they must be plain
// letters and digits. "pw one" becomes "pw+one".
std::string FormEncode(const std::vector<std::pair<std::string, std::string>>& pairs) {
  std::string text;
  for (const auto& [name, value] : pairs) {
    if (!text.empty()) text += '&';
    text += name + '=';
    // The unsigned type matters: Big5 bytes from 0x80 up would be negative as plain char, which
    // isalnum does not allow and %02X would print too long.
    for (unsigned char c : win::Utf8ToBig5(value)) {
      if (std::isalnum(c)) {
        text += static_cast<char>(c);
      } else if (c == ' ') {
        text += '+';
      } else {
        char hex[4];
        std::snprintf(hex, sizeof hex, "%%%02X", c);
        text += hex;
      }
    }
  }
  return text;
}

tsbroker::CBrokerOptions CBrokerFixture::DefaultOptions() {
  tsbroker::CBrokerOptions options;
  // Two accounts of one login: a block of both carries one password, which must be each one's.
  options.accounts = {{"A1", "pw one"}, {"A2", "pw one"}};
  return options;
}

// The server is already started when the constructor returns, so Port and Url can be used at once.
CBrokerFixture::CBrokerFixture(tsbroker::CBrokerOptions options) : secrets(ShippedSecrets()) {
  server = std::make_unique<tsbroker::CBrokerServer>(secrets, std::move(options));
  std::string error;
  EXPECT_TRUE(server->Start(&error)) << error;
}

// For a broker that runs elsewhere on the given port: server stays empty, so the destructor stops
// nothing.
CBrokerFixture::CBrokerFixture(int port) : secrets(ShippedSecrets()), m_port(port) {}

CBrokerFixture::~CBrokerFixture() {
  if (server) server->Stop();
}

int CBrokerFixture::Port() const { return server ? server->Port() : m_port; }

std::string CBrokerFixture::Url(const std::string& path) const {
  return "http://127.0.0.1:" + std::to_string(Port()) + path;
}

CPostAnswer CBrokerFixture::PostForm(
    const std::string& path, const std::string& body, const std::string& contentType,
    const std::vector<std::pair<std::string, std::string>>& headers) {
  httplib::Client client("127.0.0.1", Port());
  client.set_read_timeout(60, 0);
  httplib::Headers sent;
  for (const auto& [n, v] : headers) sent.emplace(n, v);
  CPostAnswer answer;
  auto result = client.Post(path.c_str(), sent, body, contentType.c_str());
  // Without a response the answer keeps its initial values, so callers check the status before the
  // body.
  if (!result) return answer;
  answer.status = result->status;
  answer.body = result->body;
  for (const auto& [n, v] : result->headers) answer.headers[n] = v;
  return answer;
}

std::vector<std::pair<std::string, std::string>> CBrokerFixture::AuthPairs(
    const std::string& user, const std::string& password) const {
  // Taken once, because the token and the t0 field must carry the same minute even if the clock
  // moves on in between.
  const std::string t0 = TimeStamp();
  std::vector<std::pair<std::string, std::string>> pairs = {
      {"u0", user}, {"u1", "ID1"}, {"u3", "X"}};
  // An empty password leaves u4 out altogether instead of sending it empty.
  if (!password.empty()) pairs.emplace_back("u4", ConnectorPassword(password, secrets.passwordKey));
  // The token is over the Big5 bytes, as the connector makes it.
  const std::string t1 = Sha1Base64(win::Utf8ToBig5(user + t0 + secrets.tokenText)).substr(0, 16);
  pairs.insert(
      pairs.end(),
      {{"u5", ""}, {"u6", "5"}, {"u7", "0"}, {"u8", ""}, {"u9", ""}, {"t0", t0}, {"t1", t1}});
  return pairs;
}

CPostAnswer CBrokerFixture::PostPage(
    const std::string& page, const std::string& user, const std::string& password,
    const std::vector<std::pair<std::string, std::string>>& pairs) {
  auto all = AuthPairs(user, password);
  all.insert(all.end(), pairs.begin(), pairs.end());
  return PostForm("/ts/" + page, FormEncode(all));
}

}  // namespace brokertest
