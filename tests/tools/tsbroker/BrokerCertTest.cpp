// An account with a certificate on file signs its order pages: the broker names the requirement
// at login and takes an order only with a signature of that account's own certificate, issued by
// the authority it trusts; an account without one orders unsigned as before.
#include <gtest/gtest.h>
#include <openssl/cms.h>
#include <openssl/evp.h>
#include <openssl/pkcs12.h>
#include <pugixml.hpp>

#include <ctime>
#include <filesystem>
#include <fstream>
#include <iterator>

#include "BrokerTestSupport.h"
#include "support/TestEnv.h"
#include "tools/qocert/CertIssue.h"

using brokertest::CBrokerFixture;

namespace {

namespace fs = std::filesystem;

struct CIssued {
  std::string p12;     // the file's bytes
  std::string serial;  // as given
};

// A scratch certificate folder and two authorities: the broker's and a stranger's.
class CCertScratch {
 public:
  CCertScratch() {
    static int next = 0;
    m_root = QoTestScratch() / ("brokercerts" + std::to_string(++next));
    fs::remove_all(m_root);
    std::string error;
    EXPECT_TRUE(EnsureTestAuthority((m_root / "testca").string(), error)) << error;
    EXPECT_TRUE(EnsureTestAuthority((m_root / "otherca").string(), error)) << error;
  }
  ~CCertScratch() { fs::remove_all(m_root); }

  tsbroker::CBrokerCertOptions Options() const {
    return {(m_root / "MY").string(), TestAuthorityCertFile((m_root / "testca").string())};
  }
  // A certificate of the account, kept in the folder (or, from `authority` "otherca", only
  // returned).
  CIssued Issue(const std::string& account, const std::string& serial,
                const std::string& authority = "testca") {
    CTestCertRequest r;
    const int64_t now = static_cast<int64_t>(std::time(nullptr));
    r.subject = {{"C", "TW"}, {"O", "The Halden Group"}, {"OU", account}, {"CN", "Test"}};
    r.serialHex = serial;
    r.notBefore = now - 60;
    r.notAfter = now + 30 * 86400;
    const fs::path path = authority == "testca" ? m_root / "MY" / (account + ".p12")
                                                : m_root / (account + "-" + authority + ".p12");
    std::string error;
    EXPECT_TRUE(IssueTestCertificate((m_root / authority).string(), r, path.string(), error))
        << error;
    std::ifstream in(path, std::ios::binary);
    return {std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()),
            serial};
  }

 private:
  fs::path m_root;
};

// The base64 PKCS#7 signature (content detached) of the text with the file's key, as the
// certificate plug-in makes it.
std::string SignWith(const CIssued& cert, const std::string& text) {
  const auto* p = reinterpret_cast<const unsigned char*>(cert.p12.data());
  PKCS12* p12 = d2i_PKCS12(nullptr, &p, static_cast<long>(cert.p12.size()));
  EVP_PKEY* key = nullptr;
  X509* x509 = nullptr;
  std::string out;
  if (p12 && PKCS12_parse(p12, "", &key, &x509, nullptr) == 1) {
    BIO* data = BIO_new_mem_buf(text.data(), static_cast<int>(text.size()));
    CMS_ContentInfo* cms = CMS_sign(x509, key, nullptr, data, CMS_BINARY | CMS_DETACHED);
    unsigned char* der = nullptr;
    const int n = cms ? i2d_CMS_ContentInfo(cms, &der) : 0;
    if (n > 0) {
      std::string b64(static_cast<size_t>((n + 2) / 3 * 4 + 1), '\0');
      b64.resize(static_cast<size_t>(
          EVP_EncodeBlock(reinterpret_cast<unsigned char*>(b64.data()), der, n)));
      out = b64;
    }
    OPENSSL_free(der);
    CMS_ContentInfo_free(cms);
    BIO_free(data);
  }
  EVP_PKEY_free(key);
  X509_free(x509);
  PKCS12_free(p12);
  EXPECT_FALSE(out.empty());
  return out;
}

using Pairs = std::vector<std::pair<std::string, std::string>>;

Pairs OrderFields() {
  return {{"p0", ""},  {"p1", "0"}, {"p2", "0"},   {"p3", "B"}, {"p4", "2330"},
          {"p5", "1"}, {"p6", "0"}, {"p7", "580"}, {"p8", ""},  {"p9", "C1"},
          {"p10", ""}, {"p11", ""}, {"p12", "0"},  {"p13", "R"}};
}

std::string JoinedFields(const Pairs& fields) {
  std::string text;
  for (std::size_t i = 0; i < fields.size(); ++i) text += (i ? "|" : "") + fields[i].second;
  return text;
}

// The signature block before the page's fields: ca0 the text, ca1 the signature, ca2 the
// serial, ca3 the signer.
Pairs SignedOrder(const std::string& text, const std::string& signature, const std::string& serial,
                  const std::string& signer) {
  Pairs pairs = {{"ca0", text}, {"ca1", signature}, {"ca2", serial}, {"ca3", signer}};
  for (const auto& f : OrderFields()) pairs.push_back(f);
  return pairs;
}

struct CAnswerRead {
  std::string errorCode, errorMsg, rowCode;
  std::size_t rows = 0;
};

CAnswerRead Read(const std::string& body) {
  CAnswerRead read;
  pugi::xml_document doc;
  EXPECT_TRUE(doc.load_string(body.c_str())) << body;
  pugi::xml_node result = doc.child("Result");
  read.errorCode = result.child("Error").attribute("Code").value();
  read.errorMsg = result.child("Error").attribute("Msg").value();
  for (pugi::xml_node row : result.child("Data").children("Row")) {
    if (read.rows++ == 0) read.rowCode = row.attribute("Code").value();
  }
  return read;
}

tsbroker::CBrokerOptions OptionsWith(const tsbroker::CBrokerCertOptions& certs) {
  tsbroker::CBrokerOptions options;
  options.accounts = {{"A1", "pw"}, {"A2", "pw"}, {"A3", "pw"}};
  options.certs = certs;
  return options;
}

}  // namespace

TEST(BrokerCertTest, OrderPagesOfACertifiedAccountMustCarryItsSignature) {
  CCertScratch scratch;
  const CIssued a1 = scratch.Issue("A1", "0B11");
  const CIssued a2 = scratch.Issue("A2", "0B22");
  // The stranger's certificate for A1 has A1's own serial and subject.
  const CIssued forged = scratch.Issue("A1", "0B11", "otherca");
  CBrokerFixture broker(OptionsWith(scratch.Options()));
  const std::string text = JoinedFields(OrderFields());
  const std::string good = SignWith(a1, text);

  struct Case {
    const char* name;
    std::string account;
    Pairs pairs;
    const char* error;  // "" accepted
    const char* why;    // a part of the refusal's text
  };
  const Case cases[] = {
      {"signed by the account's certificate", "A1", SignedOrder(text, good, "0b11", "A1"), "", ""},
      {"the serial in either case and with leading zeros", "A1",
       SignedOrder(text, good, "000B11", "A1"), "", ""},
      {"a signature over another text", "A1", SignedOrder(text + "0", good, "0b11", "A1"), "E302",
       "does not verify"},
      {"a broken signature", "A1", SignedOrder(text, good.substr(0, good.size() / 2), "0b11", "A1"),
       "E302", "unreadable"},
      {"another account's certificate", "A1", SignedOrder(text, SignWith(a2, text), "0b22", "A1"),
       "E302", "not the account's certificate"},
      {"another account's signature claiming the account's serial", "A1",
       SignedOrder(text, SignWith(a2, text), "0b11", "A1"), "E302", "serial does not match"},
      {"a certificate of another authority", "A1",
       SignedOrder(text, SignWith(forged, text), "0b11", "A1"), "E302", "does not verify"},
      {"no signature block", "A1", OrderFields(), "E301", "missing"},
      {"a signature without its serial", "A1", SignedOrder(text, good, "", "A1"), "E301",
       "missing"},
      {"an account without a certificate, unsigned", "A3", OrderFields(), "", ""},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const CAnswerRead read = Read(broker.PostPage("eOrder.aspx", c.account, "pw", c.pairs).body);
    EXPECT_EQ(read.errorCode, c.error) << read.errorMsg;
    EXPECT_NE(read.errorMsg.find(c.why), std::string::npos) << read.errorMsg;
    if (*c.error) {
      EXPECT_EQ(read.rows, 0u);
    } else {
      EXPECT_EQ(read.rows, 1u);
      EXPECT_NE(read.rowCode, "E201");
    }
  }
  // Only the two accepted orders of A1 and the one of A3 are on the book.
  EXPECT_EQ(broker.server->Book().Orders("A1").size(), 2u);
  EXPECT_EQ(broker.server->Book().Orders("A3").size(), 1u);
}

// The login's account list tells which accounts sign; the certificate list names each one's
// requirement: the kind, insisted on, the plug-in, the signer and the key that accepts only the
// account's own serial.
TEST(BrokerCertTest, TheLoginNamesTheRequirementOfEachCertifiedAccount) {
  CCertScratch scratch;
  scratch.Issue("A1", "0b11");
  CBrokerFixture broker(OptionsWith(scratch.Options()));

  pugi::xml_document doc;
  ASSERT_TRUE(doc.load_string(broker.PostPage("eQueryAct.aspx", "A1,A3", "", {}).body.c_str()));
  std::map<std::string, std::string> kinds;
  for (pugi::xml_node row : doc.child("Result").child("Data").children("Row"))
    kinds[row.attribute("AID").value()] = row.attribute("CAtype").value();
  EXPECT_EQ(kinds, (std::map<std::string, std::string>{{"A1", "1"}, {"A3", ""}}));

  ASSERT_TRUE(
      doc.load_string(broker.PostPage("eCAStatusCheck.aspx", "A1,A3", "", {}).body.c_str()));
  std::vector<pugi::xml_node> cas;
  for (pugi::xml_node ca : doc.child("Result").child("Data").children("CA")) cas.push_back(ca);
  ASSERT_EQ(cas.size(), 1u);
  EXPECT_STREQ(cas[0].attribute("Type").value(), "1");
  EXPECT_STREQ(cas[0].attribute("Require").value(), "1");
  EXPECT_STREQ(cas[0].attribute("AID").value(), "A1");
  EXPECT_STREQ(cas[0].attribute("Signer").value(), "A1");
  EXPECT_STREQ(cas[0].attribute("SignerKey").value(), "A1-0B11#0B11:1");
  EXPECT_STRNE(cas[0].attribute("CLSID").value(), "");
  EXPECT_STRNE(cas[0].attribute("InitSignString").value(), "");

  // A broker without a certificate folder names none and takes unsigned orders.
  CBrokerFixture plain(OptionsWith({}));
  ASSERT_TRUE(doc.load_string(plain.PostPage("eQueryAct.aspx", "A1", "", {}).body.c_str()));
  EXPECT_STREQ(doc.child("Result").child("Data").child("Row").attribute("CAtype").value(), "");
  EXPECT_EQ(Read(plain.PostPage("eOrder.aspx", "A1", "pw", OrderFields()).body).errorCode, "");
}

// The sign check (p0 the text, p1 the signature, p2 the serial, p3 the signer) accepts only a
// signature of the signer's own certificate.
TEST(BrokerCertTest, TheSignCheckVerifiesTheSignersCertificate) {
  CCertScratch scratch;
  const CIssued a1 = scratch.Issue("A1", "0b11");
  const CIssued a2 = scratch.Issue("A2", "0b22");
  CBrokerFixture broker(OptionsWith(scratch.Options()));
  const std::string text = "SIGN-CHECK-A1";
  struct Case {
    const char* name;
    std::string signature, serial, signer, signedText;
    const char* result;
  };
  const Case cases[] = {
      {"the signer's own", SignWith(a1, text), "0b11", "A1", text, "0"},
      {"another text", SignWith(a1, text), "0b11", "A1", text + "!", "E302"},
      {"another account's certificate", SignWith(a2, text), "0b22", "A1", text, "E302"},
      {"a signer without a certificate", SignWith(a1, text), "0b11", "A3", text, "E302"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const std::string body = brokertest::FormEncode(
        {{"p0", c.signedText}, {"p1", c.signature}, {"p2", c.serial}, {"p3", c.signer}});
    pugi::xml_document doc;
    ASSERT_TRUE(doc.load_string(broker.PostForm("/ts/eCASignCheck.aspx", body).body.c_str()));
    EXPECT_STREQ(doc.child("Result").child("Data").attribute("Result").value(), c.result);
  }
}
