// The form text of the request base per kind of page, as a table, and the token and the encrypted
// password against answers computed here with the configured secrets (OpenSSL's SHA-1 and Base64,
// a test RC4).

#include <gtest/gtest.h>

#include <openssl/evp.h>

#include <ctime>
#include <string>
#include <vector>

#include "TransportTestSupport.h"
#include "tsRuvo/TradeSrvConfig.h"
#include "tsRuvo/TradeSrvCrypto.h"
#include "tsRuvo/TradeSrvParamBuilder.h"
#include "tsRuvo/TradeSrvRequest.h"
#include "tsRuvo/TradeSrvResult.h"
#include "tsRuvo/TradeSrvText.h"
#include "win/Codec.h"

namespace {

constexpr const char* kTokenText = "TestTokenText1";
constexpr const char* kPasswordKey = "9F05D7E1-2A6C-4e1d-B390-5E8C2A41D06F";

// A page whose hooks a test sets.
class CParamsPage : public CTradeSrvRequest {
 public:
  std::string GetPageName() override { return m_page; }
  int IsMultiAccount() override { return m_multiAccount; }
  int IsMultiRecord() override { return m_multiRecord; }
  int HasCASignature() override { return m_signature; }

  std::string m_page = "eOrder.aspx";
  int m_multiAccount = 0;
  int m_multiRecord = 0;
  int m_signature = 0;
};

std::string FormEncode(const std::string& text) {
  static const char* hex = "0123456789ABCDEF";
  std::string out;
  for (unsigned char c : text) {
    if ((c >= '0' && c <= '9') || (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z')) {
      out += static_cast<char>(c);
    } else if (c == ' ') {
      out += '+';
    } else {
      out += '%';
      out += hex[c >> 4];
      out += hex[c & 15];
    }
  }
  return out;
}

std::string Base64Decode(const std::string& text) {
  std::string out(text.size(), '\0');
  const int n = EVP_DecodeBlock(reinterpret_cast<unsigned char*>(out.data()),
                                reinterpret_cast<const unsigned char*>(text.data()),
                                static_cast<int>(text.size()));
  if (n < 0) return {};
  out.resize(n);
  int pad = 0;
  for (auto it = text.rbegin(); it != text.rend() && *it == '='; ++it) ++pad;
  out.resize(out.size() - pad);
  return out;
}

// The token as the broker recomputes it, over the Big5 bytes the texts travel in.
std::string BrokerToken(const std::string& user, const std::string& time) {
  return tstest::Sha1Base64(win::Utf8ToBig5(user + time + kTokenText)).substr(0, 16);
}

// The password as the broker reads it back: Base64, RC4 under the key text of the password key,
// the Big5 bytes up to their terminating zero, read as text.
std::string BrokerPassword(const std::string& u4) {
  const std::string plain = tstest::M1(tstest::KeyText(kPasswordKey), Base64Decode(u4));
  return win::Big5ToUtf8(plain.substr(0, plain.find('\0')));
}

std::string ExpectedU4(const std::string& password) {
  return tstest::Base64(
      tstest::M1(tstest::KeyText(kPasswordKey), win::Utf8ToBig5(password) + '\0'));
}

// Splits "a=1&b=2" into pairs (values still encoded).
std::vector<std::pair<std::string, std::string>> ParamPairs(const std::string& form) {
  std::vector<std::pair<std::string, std::string>> out;
  std::size_t pos = 0;
  while (pos <= form.size() && !form.empty()) {
    std::size_t amp = form.find('&', pos);
    if (amp == std::string::npos) amp = form.size();
    const std::string pair = form.substr(pos, amp - pos);
    const std::size_t eq = pair.find('=');
    out.emplace_back(pair.substr(0, eq), eq == std::string::npos ? "" : pair.substr(eq + 1));
    pos = amp + 1;
  }
  return out;
}

std::time_t ParamsLocalMoment(int y, int mo, int d, int h, int mi) {
  std::tm t{};
  t.tm_year = y - 1900;
  t.tm_mon = mo - 1;
  t.tm_mday = d;
  t.tm_hour = h;
  t.tm_min = mi;
  t.tm_isdst = -1;
  return std::mktime(&t);
}

class TradeSrvRequestParamsTest : public ::testing::Test {
 protected:
  void SetUp() override {
    ASSERT_EQ(GetTradeSrvCrypto().AcquireContext(), 0u);
    SetServerTimeOffsetSeconds(0);
    m_config.m_tokenText = kTokenText;
    m_config.m_passwordKey = kPasswordKey;
    m_a1.m_groupId = "G1";
    m_a1.m_user = "A1";
    m_a1.m_text2 = "F0001";
    m_a1.m_password = "pw 1&x";
    m_a1.m_text4 = "9A95";
    m_a1.m_marketType = 1;
    m_a2 = m_a1;
    m_a2.m_user = "A2";
    m_a2.m_text2 = "F0002";
    m_a2.m_password = "second";
    m_a2.m_text4 = "9A96";
    m_a2.m_text6 = "7";
    for (int i = 0; i < 7; ++i) m_sign.m_texts[i] = "s" + std::to_string(i);
  }
  void TearDown() override { SetServerTimeOffsetSeconds(0); }

  CTradeSrvConfig m_config;
  CTradeSrvAccount m_a1;
  CTradeSrvAccount m_a2;
  CTradeSrvSignature m_sign;
};

// The form text per kind of page. The time and the token are checked on their own (the time
// moves); "{u4:A1}" stands for the encrypted password of that account as the broker computes it.
TEST_F(TradeSrvRequestParamsTest, FormTextPerPageKind) {
  struct Case {
    const char* name;
    int accounts;  // 0 none, 1 A1, 2 A1 and A2, 3 A1, null, A2
    int pwdLevel;
    int multiAccount, multiRecord, signature;
    TradeSrvParamRecords records;
    int noToken;
    const char* expected;   // without t0 and t1
    const char* tokenUser;  // null: no t0 and t1 expected
  };
  const TradeSrvParamRecord order = {"1", "2330", "B"};
  const std::vector<Case> cases = {
      {"one account, defaults",
       1,
       2,
       0,
       0,
       0,
       {},
       0,
       "u0=A1&u1=9A95&u3=F0001&u5=&u6=5&u7=0&u8=&u9=",
       "A1"},
      {"password level 1 sends u4",
       1,
       1,
       0,
       0,
       0,
       {},
       0,
       "u0=A1&u1=9A95&u3=F0001&u4={u4:A1}&u5=&u6=5&u7=0&u8=&u9=",
       "A1"},
      {"password level 0 sends none",
       1,
       0,
       0,
       0,
       0,
       {},
       0,
       "u0=A1&u1=9A95&u3=F0001&u5=&u6=5&u7=0&u8=&u9=",
       "A1"},
      {"no token ends with u9",
       1,
       2,
       0,
       0,
       0,
       {},
       1,
       "u0=A1&u1=9A95&u3=F0001&u5=&u6=5&u7=0&u8=&u9=",
       nullptr},
      {"two accounts, single-account page",
       2,
       1,
       0,
       0,
       0,
       {order},
       0,
       "p0=1&p1=2330&p2=B",
       nullptr},
      {"two accounts, multi-account page",
       2,
       1,
       1,
       0,
       0,
       {},
       0,
       "u0=A1%2CA2&u1=9A96&u3=F0002&u4={u4:A2}&u5=&u6=7&u7=0&u8=&u9=",
       "A1,A2"},
      {"missing account skipped",
       3,
       2,
       1,
       0,
       0,
       {},
       0,
       "u0=A1%2CA2&u1=9A96&u3=F0002&u5=&u6=7&u7=0&u8=&u9=",
       "A1,A2"},
      {"multi-account block takes its token also with no-token",
       2,
       2,
       1,
       0,
       0,
       {},
       1,
       "u0=A1%2CA2&u1=9A96&u3=F0002&u5=&u6=7&u7=0&u8=&u9=",
       "A1,A2"},
      {"multi record without records", 0, 1, 0, 1, 0, {}, 0, "p0=0", nullptr},
      {"multi record", 0, 1, 0, 1, 0, {order}, 0, "p0=1&p1=1%7C2330%7CB", nullptr},
      {"multi record, two",
       0,
       1,
       0,
       1,
       0,
       {order, {"x y", ""}},
       0,
       "p0=2&p1=1%7C2330%7CB&p2=x+y%7C",
       nullptr},
      {"single record", 0, 1, 0, 0, 0, {order}, 0, "p0=1&p1=2330&p2=B", nullptr},
      {"two records, single-record page", 0, 1, 0, 0, 0, {order, order}, 0, "", nullptr},
      {"signature",
       0,
       1,
       0,
       0,
       1,
       {},
       0,
       "ca0=s3&ca1=s0&ca2=s1&ca3=s4&ca5=s2&ca6=s5&ca7=s6",
       nullptr},
      {"signature on a page without one", 0, 1, 0, 0, 0, {}, 0, "", nullptr},
      {"account, signature, record in order",
       1,
       2,
       0,
       0,
       1,
       {order},
       0,
       "u0=A1&u1=9A95&u3=F0001&u5=&u6=5&u7=0&u8=&u9=&ca0=s3&ca1=s0&ca2=s1&ca3=s4&ca5=s2&ca6=s5&"
       "ca7=s6&p0=1&p1=2330&p2=B",
       "A1"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    CParamsPage page;
    page.SetConfig(&m_config);
    page.m_multiAccount = c.multiAccount;
    page.m_multiRecord = c.multiRecord;
    page.m_signature = c.signature;
    TradeSrvAccountList accounts;
    if (c.accounts >= 1) accounts.push_back(&m_a1);
    if (c.accounts == 3) accounts.push_back(nullptr);
    if (c.accounts >= 2) accounts.push_back(&m_a2);
    TradeSrvParamRecords records = c.records;
    CTradeSrvResult result;
    const std::string form =
        page.BuildParams(c.pwdLevel, accounts, &m_sign, records, &result, c.noToken);

    std::string rest;
    std::string t0, t1;
    int tPairs = 0;
    for (const auto& [name, value] : ParamPairs(form)) {
      if (name == "t0" || name == "t1") {
        (name == "t0" ? t0 : t1) = value;
        ++tPairs;
        continue;
      }
      if (!rest.empty()) rest += '&';
      rest += name + "=" + value;
    }
    std::string expected = c.expected;
    for (const CTradeSrvAccount* a : {&m_a1, &m_a2}) {
      const std::string mark = "{u4:" + a->m_user + "}";
      const std::size_t at = expected.find(mark);
      if (at != std::string::npos)
        expected.replace(at, mark.size(), FormEncode(ExpectedU4(a->m_password)));
    }
    EXPECT_EQ(rest, expected);
    if (!c.tokenUser) {
      EXPECT_EQ(tPairs, 0);
      continue;
    }
    ASSERT_EQ(tPairs, 2);
    // t0 and t1 close the account block.
    EXPECT_NE(form.find("&t0=" + t0 + "&t1=" + t1), std::string::npos);
    EXPECT_EQ(t0.size(), 12u);
    EXPECT_EQ(t1, FormEncode(BrokerToken(c.tokenUser, t0)));
  }
}

TEST_F(TradeSrvRequestParamsTest, KeptTextsAndListsGoIntoTheAccountBlock) {
  CParamsPage page;
  page.SetConfig(&m_config);
  page.SetParamU7("U 7");
  page.SetParamLists({"a", "b&c"}, {"x"}, "nine=9");
  m_a1.m_text6 = "2";
  TradeSrvAccountList accounts = {&m_a1};
  TradeSrvParamRecords records;
  const std::string form = page.BuildParams(2, accounts, nullptr, records, nullptr, 1);
  EXPECT_EQ(form, "u0=A1&u1=9A95&u3=F0001&u5=a%2Cb%26c&u6=2&u7=U+7&u8=x&u9=nine%3D9");
}

// The signature block hangs on text 0 of the record alone (sent as ca1, not first).
TEST_F(TradeSrvRequestParamsTest, SignatureBlockNeedsTextZero) {
  CParamsPage page;
  page.m_signature = 1;
  TradeSrvAccountList none;
  TradeSrvParamRecords records;
  CTradeSrvSignature partial = m_sign;
  partial.m_texts[0].clear();
  EXPECT_EQ(page.BuildParams(1, none, &partial, records, nullptr, 0), "");
  EXPECT_EQ(page.BuildParams(1, none, nullptr, records, nullptr, 0), "");
  CTradeSrvSignature onlyZero;
  onlyZero.m_texts[0] = "z";
  EXPECT_EQ(page.BuildParams(1, none, &onlyZero, records, nullptr, 0),
            "ca0=&ca1=z&ca2=&ca3=&ca5=&ca6=&ca7=");
}

TEST_F(TradeSrvRequestParamsTest, PasswordRoundTripsWithTheConfiguredKey) {
  CParamsPage page;
  page.SetConfig(&m_config);
  for (const std::string pw : {"pw 1&x", "A", "很長的密碼 with bytes"}) {
    const std::string u4 = page.EncryptAccountSecret(pw);
    ASSERT_FALSE(u4.empty()) << pw;
    EXPECT_EQ(u4, ExpectedU4(pw));
    EXPECT_EQ(BrokerPassword(u4), pw);
  }
  EXPECT_EQ(page.EncryptAccountSecret(""), "");

  // Another key gives another text; without a configured key nothing goes out.
  CTradeSrvConfig other = m_config;
  other.m_passwordKey = "00000000-1111-2222-3333-444444444444";
  page.SetConfig(&other);
  EXPECT_NE(page.EncryptAccountSecret("pw"), ExpectedU4("pw"));
  other.m_passwordKey.clear();
  EXPECT_EQ(page.EncryptAccountSecret("pw"), "");
  page.SetConfig(nullptr);
  EXPECT_EQ(page.EncryptAccountSecret("pw"), "");

  // An empty u4 is still written.
  page.SetConfig(&other);
  TradeSrvAccountList accounts = {&m_a1};
  TradeSrvParamRecords records;
  EXPECT_EQ(page.BuildParams(1, accounts, nullptr, records, nullptr, 1),
            "u0=A1&u1=9A95&u3=F0001&u4=&u5=&u6=5&u7=0&u8=&u9=");
}

TEST_F(TradeSrvRequestParamsTest, TokenUsesTheConfiguredText) {
  CParamsPage page;
  page.SetConfig(&m_config);
  const std::string token = page.MakeAuthToken("A123", "202612150905");
  EXPECT_EQ(token.size(), 16u);
  EXPECT_EQ(token, BrokerToken("A123", "202612150905"));
  EXPECT_NE(page.MakeAuthToken("A124", "202612150905"), token);

  CTradeSrvConfig other = m_config;
  other.m_tokenText = "OtherTokenText";
  page.SetConfig(&other);
  EXPECT_EQ(page.MakeAuthToken("A123", "202612150905"),
            tstest::Sha1Base64("A123202612150905OtherTokenText").substr(0, 16));
  other.m_tokenText.clear();
  EXPECT_EQ(page.MakeAuthToken("A123", "202612150905"), "");
  page.SetConfig(nullptr);
  EXPECT_EQ(page.MakeAuthToken("A123", "202612150905"), "");
}

// A password and an account id with Chinese characters: encrypted and hashed as the Big5 bytes
// the broker reads (b1 4b bd 58 50 77 31 and a4 fd 41 31 32 33 34 35), never as UTF-8. The
// values were computed apart from the connector, from those bytes.
TEST_F(TradeSrvRequestParamsTest, NonAsciiPasswordAndAccountGoAsBig5) {
  CParamsPage page;
  page.SetConfig(&m_config);
  EXPECT_EQ(page.EncryptAccountSecret("密碼Pw1"), "Cffo37b5R0w=");
  EXPECT_EQ(page.MakeAuthToken("王A12345", "202612150905"), "znvumMfHipY2dFvH");
  // What the UTF-8 bytes would have given, and the broker would refuse.
  EXPECT_NE(page.EncryptAccountSecret("密碼Pw1"), "XRPTYEQyJjvPpw==");
  EXPECT_NE(page.MakeAuthToken("王A12345", "202612150905"), "yYu8FcxjLiRBV1r3");
}

// A Chinese password key: the password's key is derived from the key's Big5 bytes, as the broker
// derives it (the answer computed apart from the connector, from the CP950 bytes).
TEST_F(TradeSrvRequestParamsTest, AChinesePasswordKeyIsUsedAsBig5) {
  CTradeSrvConfig chinese = m_config;
  chinese.m_passwordKey = "交易密鑰測試";
  CParamsPage page;
  page.SetConfig(&chinese);
  EXPECT_EQ(page.EncryptAccountSecret("密碼Pw1"), "dOX+4eLdylQ=");
  EXPECT_NE(page.EncryptAccountSecret("密碼Pw1"), "lRHonjVr4Vs=");  // a key from the UTF-8 bytes
}

TEST_F(TradeSrvRequestParamsTest, TimeStampFollowsTheServerClock) {
  EXPECT_EQ(CTradeSrvRequest::FormatRequestTimeAt(ParamsLocalMoment(2026, 12, 15, 9, 5)),
            "202612150905");
  EXPECT_EQ(CTradeSrvRequest::FormatRequestTimeAt(ParamsLocalMoment(2026, 12, 15, 9, 5) - 60),
            "202612150904");

  // A server 60 s behind the local clock: the stamp is the local minute of a minute ago.
  SetServerTimeOffsetSeconds(60);
  for (;;) {
    const std::string before = CTradeSrvRequest::FormatRequestTimeAt(std::time(nullptr) - 60);
    const std::string stamp = CTradeSrvRequest::FormatRequestTime();
    const std::string after = CTradeSrvRequest::FormatRequestTimeAt(std::time(nullptr) - 60);
    if (before != after) continue;  // a minute turned over in between
    EXPECT_EQ(stamp, before);
    break;
  }

  CParamsPage page;
  page.SetConfig(&m_config);
  const auto pairs = ParamPairs(page.BuildTimeTokenParams("A1"));
  ASSERT_EQ(pairs.size(), 2u);
  EXPECT_EQ(pairs[0].first, "t0");
  EXPECT_EQ(pairs[1].first, "t1");
  EXPECT_EQ(pairs[1].second, FormEncode(BrokerToken("A1", pairs[0].second)));
}

}  // namespace
