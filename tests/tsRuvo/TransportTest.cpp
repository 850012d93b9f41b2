// The HTTP transport against loopback servers: what the broker sees, and every fault giving the
// post error 8200 with the library's text.

#include <gtest/gtest.h>

#include <openssl/evp.h>
#include <openssl/x509.h>
#include <openssl/x509v3.h>
#include <pugixml.hpp>
#include <unistd.h>

#include <cstdlib>
#include <filesystem>
#include <string>
#include <vector>

#include "QOLog/QOLog.h"
#include "TransportTestSupport.h"
#include "tsRuvo/TradeSrvCrypto.h"
#include "tsRuvo/TradeSrvLogMask.h"
#include "tsRuvo/TradeSrvLogs.h"
#include "tsRuvo/TradeSrvPost.h"
#include "tsRuvo/TradeSrvResources.h"
#include "tsRuvo/TradeSrvSocketRequest.h"
#include "tsRuvo/TradeSrvText.h"
#include "tsRuvo/TradeSrvTransport.h"
#include "support/FileText.h"
#include "win/Time.h"

namespace {

// Encrypted answers are built from this text plus one closing zero byte, and tests compare the
// decoded answer with the text alone.
const std::string kAnswerXml = "<Result><Data><Row a='1'/></Data></Result>";

// What one request looked like at the server.
struct SeenRequest {
  // Each recorded request overwrites the last one, so after several posts this holds the newest. A
  // body still empty means that no recorded request carried one.
  std::string body;
  std::vector<std::pair<std::string, std::string>> headers;
  // Names are compared with exact case and the first match wins. The text "(none)" tells a header
  // that is absent from one sent with an empty value.
  std::string Header(const std::string& name) const {
    for (const auto& [n, v] : headers) {
      if (n == name) return v;
    }
    return "(none)";
  }
};

// Answers go out as octet streams: the test server then never packs them on its own.
class TransportTest : public ::testing::Test {
 protected:
  // A fatal failure here keeps the test body from running, so no test posts without the crypto
  // context.
  void SetUp() override { ASSERT_EQ(GetTradeSrvCrypto().AcquireContext(), 0u); }

  // Registers a handler that records the request and answers with the given body and headers.
  void Answer(const std::string& path, std::string body,
              std::vector<std::pair<std::string, std::string>> headers = {}, int status = 200) {
    // The handler outlives this call, so it copies body, headers and status; it holds the fixture
    // by pointer to write what it saw.
    server.server.Post(path, [this, body, headers, status](const httplib::Request& req,
                                                            httplib::Response& res) {
      seen.body = req.body;
      seen.headers.assign(req.headers.begin(), req.headers.end());
      res.status = status;
      for (const auto& [n, v] : headers) res.set_header(n, v);
      res.set_content(body, "application/octet-stream");
    });
  }

  // The encrypt flag only permits encryption: the transport's own switch must be on as well, so
  // the default of 1 still gives a plain post from a transport built with 0.
  CTradeSrvPost MakePost(const std::string& path, const std::string& params, int encrypt = 1) {
    CTradeSrvPost post;
    post.m_url = server.Url(path);
    post.m_params = params;
    post.m_timeout = 30;
    post.m_encrypt = encrypt;
    return post;
  }

  tstest::LoopServer server;
  SeenRequest seen;
  // The transport and the tests' own M1Key calls use this same table, so either side can derive
  // the key the other one used.
  std::vector<std::string> phrases = tstest::TestPhrases();
};

TEST_F(TransportTest, PlainPostCarriesTheFormAsItIs) {
  Answer("/a/page.aspx", kAnswerXml);
  // The first argument, 0, turns encryption off although the post permits it. The form then goes
  // out unchanged at 10 bytes, with no method header, while gzip is still offered for the answer.
  CTradeSrvTransport transport(0, 0, "", phrases);
  CTradeSrvPost post = MakePost("/a/page.aspx", "u0=A1&p0=1");
  ASSERT_TRUE(transport.Send(post));
  EXPECT_EQ(post.m_answer, kAnswerXml);
  EXPECT_EQ(post.m_errorCode, 0);
  EXPECT_EQ(seen.body, "u0=A1&p0=1");
  EXPECT_EQ(seen.Header("Accept-Encoding"), "gzip");
  EXPECT_EQ(seen.Header("Content-Type"), "application/x-www-form-urlencoded");
  EXPECT_EQ(seen.Header("Content-Length"), "10");
  EXPECT_EQ(seen.Header("X-ZW-EncMethod"), "(none)");
}

TEST_F(TransportTest, EncryptedPostAndPackedEncryptedAnswer) {
  // The answer is encrypted first and packed second, so the transport has to unpack before it
  // decrypts. The key comes from date 20261214 and number 5, which the X-ZW-EncKey header repeats
  // as "20261214-5". The upper-case "GZIP" shows that the coding's name is accepted in either
  // case.
  const std::string answerBytes =
      tstest::Gzip(tstest::M1(tstest::M1Key(phrases, 20261214, 5), kAnswerXml + '\0'));
  Answer("/e.aspx", answerBytes,
         {{"Content-Encoding", "GZIP"}, {"X-ZW-EncMethod", "M1"}, {"X-ZW-EncKey", "20261214-5"}});
  CTradeSrvTransport transport(1, 0, "", phrases);
  CTradeSrvPost post = MakePost("/e.aspx", "u0=A1&p0=1");
  ASSERT_TRUE(transport.Send(post));
  EXPECT_EQ(post.m_answer, kAnswerXml);
  ASSERT_EQ(seen.Header("X-ZW-EncMethod"), "M1");
  const std::string key = seen.Header("X-ZW-EncKey");
  // The transport picks the date and number itself, so the test reads both from the header, split
  // at the dash, and derives the key from them to open the body.
  const size_t dash = key.find('-');
  ASSERT_NE(dash, std::string::npos);
  const int date = std::atoi(key.substr(0, dash).c_str());
  const int number = std::atoi(key.substr(dash + 1).c_str());
  EXPECT_GE(number, 0);
  EXPECT_LE(number, 118);
  // Encryption covers the form, the added "&Enc=M1" and a closing zero: 10 + 7 + 1 = 18 bytes. The
  // cipher keeps the length, and applying M1 again with the same key gives the plain text back.
  const std::string plain = std::string("u0=A1&p0=1&Enc=M1") + '\0';
  EXPECT_EQ(seen.body.size(), plain.size());
  EXPECT_EQ(tstest::M1(tstest::M1Key(phrases, date, number), seen.body), plain);
  EXPECT_EQ(seen.Header("Content-Length"), std::to_string(plain.size()));
}

TEST_F(TransportTest, EncryptionNeedsSwitchRequestAndExactMethodName) {
  Answer("/p.aspx", kAnswerXml);
  struct Case {
    int encryptSwitch;
    std::string method;
    int requestFlag;
    bool encrypted;
  };
  // An empty method name stands for M1. Names are matched exactly, so "m1" and "M2" do not fail
  // the post but send it plain, as does a 0 in either the switch or the request flag.
  const Case cases[] = {{1, "", 1, true},   {1, "M1", 1, true}, {1, "m1", 1, false},
                        {1, "M2", 1, false}, {0, "", 1, false},  {1, "", 0, false}};
  for (const Case& c : cases) {
    CTradeSrvTransport transport(c.encryptSwitch, 0, c.method, phrases);
    CTradeSrvPost post = MakePost("/p.aspx", "p0=1", c.requestFlag);
    ASSERT_TRUE(transport.Send(post));
    EXPECT_EQ(seen.Header("X-ZW-EncMethod") == "M1", c.encrypted) << c.method;
    if (!c.encrypted) {
      EXPECT_EQ(seen.body, "p0=1") << c.method;
    }
  }
}

TEST_F(TransportTest, FaultsGiveTheTransportErrorAndItsText) {
  Answer("/500.aspx", "boom", {}, 500);
  Answer("/plain-as-gzip.aspx", kAnswerXml, {{"Content-Encoding", "gzip"}});
  // The first 20 bytes still start as a gzip stream but lack its end, so this fault shows up
  // during unpacking; the plain text in the case above is wrong from its first byte.
  Answer("/cut-gzip.aspx", tstest::Gzip(kAnswerXml).substr(0, 20), {{"Content-Encoding", "gzip"}});
  // The key header has a date but no dash and number, and the body was not made with M1. The fault
  // is reported as one of decryption, not of the network.
  Answer("/undecryptable.aspx", "\x01\x02garbage", {{"X-ZW-EncMethod", "M1"}, {"X-ZW-EncKey", "20261214"}});
  server.server.Post("/cut.aspx", [](const httplib::Request&, httplib::Response& res) {
    // The answer declares 4000 bytes and delivers 14, so the client can tell that it was cut
    // short.
    res.set_content_provider(4000, "application/octet-stream", [](size_t offset, size_t, httplib::DataSink& sink) {
      if (offset > 0) return false;  // the connection drops mid-answer
      sink.write("<Result><Data>", 14);
      return true;
    });
  });
  server.server.Post("/silent.aspx", [this](const httplib::Request&, httplib::Response& res) {
    // The handler is held here while the post's one-second time-out runs out, which gives code
    // 12002.
    server.WaitForRelease();
    res.set_content(kAnswerXml, "application/octet-stream");
  });
  int closedPort = 0;
  {
    // The block's end destroys this server, leaving a port number on which nothing listens any
    // more, so the connection is refused with 12029.
    tstest::LoopServer gone;
    closedPort = gone.port;
  }
  struct Case {
    std::string url;
    int timeout;
    std::string text;
  };
  const std::string e4001 = TradeSrvLoadString(4001);
  // Puts the number in place of "%d" and closes the text again: code(12029) gives
  // "(E001)網路錯誤：代碼=[12029]。".
  auto code = [&](int n) { return e4001.substr(0, e4001.find("%d")) + std::to_string(n) + "]。"; };
  // The cases fail at different stages: scheme, connection, TLS, waiting, reading, status,
  // unpacking and decryption. Only the silent server has to run into its time-out, so it gets 1
  // second and the others 30.
  const Case cases[] = {
      {server.Url("/500.aspx"), 30, "(E002)伺服器回傳錯誤: HTTP狀態碼=[500]。"},
      {server.Url("/plain-as-gzip.aspx"), 30, "(E007)讀取資料錯誤：壓縮模組。 "},
      {server.Url("/cut-gzip.aspx"), 30, "(E007)讀取資料錯誤：壓縮模組。 "},
      {server.Url("/undecryptable.aspx"), 30, "(E008)讀取資料錯誤：解密模組。 "},
      {server.Url("/cut.aspx"), 30, code(12030)},
      {server.Url("/silent.aspx"), 1, code(12002)},
      {"http://127.0.0.1:" + std::to_string(closedPort) + "/x.aspx", 30, code(12029)},
      {"ftp://127.0.0.1/x.aspx", 30, "(E001)網路錯誤：代碼=[0]。"},
      // https speaks TLS whatever the port: a plain server cannot answer it.
      {"https://127.0.0.1:" + std::to_string(server.port) + "/500.aspx", 30, code(12157)},
  };
  CTradeSrvTransport transport(0, 0, "", phrases);
  for (const Case& c : cases) {
    CTradeSrvPost post;
    post.m_url = c.url;
    post.m_params = "p0=1";
    post.m_timeout = c.timeout;
    EXPECT_FALSE(transport.Send(post)) << c.url;
    EXPECT_EQ(post.m_errorCode, 8200) << c.url;
    EXPECT_EQ(post.m_errorText, c.text) << c.url;
    // Nothing of a failed answer may reach the caller, neither the error page's "boom" nor the 14
    // bytes of the cut answer.
    EXPECT_TRUE(post.m_answer.empty()) << c.url;
  }
  // These two texts cannot come up in the table above, where encryption is off. Kind 3 is the
  // encryption fault, and 9, a kind without a text of its own, falls to the undefined error.
  EXPECT_EQ(CTradeSrvTransport::GetErrorText(3, 0, 0), "(E006)讀取資料錯誤：加密模組。");
  EXPECT_EQ(CTradeSrvTransport::GetErrorText(9, 0, 0), "(E009)讀取資料錯誤：未定義的錯誤。");
  // Frees the handler of the silent case, so that the fixture's server can stop without waiting
  // for it.
  server.Release();
}

// TLS is chosen by the scheme: http on the https port is plain, https without a port (443) and
// https on any other port speak TLS.
TEST_F(TransportTest, TlsFollowsTheSchemeNotThePort) {
  // A loopback address of this process's own, so that parallel runs do not meet on port 443.
  const std::string host = "127.0.19." + std::to_string(20 + getpid() % 200);
  // The fixture's server listens on another port, so this test needs one of its own on 443. With
  // process id 4321 the address ends in 20 + 4321 % 200 = 141; the sum stays within 20 to 219, a
  // valid last part.
  httplib::Server plain;
  bool reached = false;
  plain.Post("/p.aspx", [&](const httplib::Request&, httplib::Response& res) {
    reached = true;
    res.set_content(kAnswerXml, "application/octet-stream");
  });
  // Binding a port below 1024 often needs extra rights, so a refusal skips the test. This has to
  // happen before the thread starts, because leaving with an unjoined std::thread would end the
  // process.
  if (!plain.bind_to_port(host.c_str(), 443)) GTEST_SKIP() << "cannot bind " << host << ":443";
  std::thread serve([&] { plain.listen_after_bind(); });
  while (!plain.is_running()) std::this_thread::yield();
  CTradeSrvTransport transport(0, 0, "", phrases);

  CTradeSrvPost overHttp = MakePost("/p.aspx", "p0=1");
  overHttp.m_url = "http://" + host + ":443/p.aspx";
  EXPECT_TRUE(transport.Send(overHttp)) << overHttp.m_errorText;
  EXPECT_EQ(overHttp.m_answer, kAnswerXml);
  EXPECT_TRUE(reached);

  // The first post set the flag, so it is cleared to show that the second one never gets to the
  // handler: the plain server receives a TLS handshake where it expects an HTTP request.
  reached = false;
  CTradeSrvPost overHttps = MakePost("/p.aspx", "p0=1");
  overHttps.m_url = "https://" + host + "/p.aspx";
  EXPECT_FALSE(transport.Send(overHttps));
  EXPECT_EQ(overHttps.m_errorText, "(E001)網路錯誤：代碼=[12157]。");
  EXPECT_FALSE(reached);
  // Stopping makes the listening call return; without it the join would wait forever.
  plain.stop();
  serve.join();
}

// A TLS server whose certificate no authority of the system vouches for is refused before
// anything is posted.
TEST_F(TransportTest, TlsRefusesAnUntrustedCertificate) {
  EVP_PKEY* key = EVP_EC_gen("prime256v1");
  ASSERT_NE(key, nullptr);
  X509* cert = X509_new();
  ASN1_INTEGER_set(X509_get_serialNumber(cert), 1);
  // Valid from a minute ago until an hour from now, so the dates give no ground for the refusal.
  X509_gmtime_adj(X509_getm_notBefore(cert), -60);
  X509_gmtime_adj(X509_getm_notAfter(cert), 3600);
  // The field counts from zero: 2 means X.509 version 3, the version that allows extensions.
  X509_set_version(cert, 2);
  X509_set_pubkey(cert, key);
  X509_NAME* name = X509_get_subject_name(cert);
  X509_NAME_add_entry_by_txt(name, "CN", MBSTRING_ASC,
                             reinterpret_cast<const unsigned char*>("127.0.0.1"), -1, -1, 0);
  // Issuer and subject are the same, so the certificate is self-signed and leads to no authority.
  X509_set_issuer_name(cert, name);
  // The certificate names the very address the post uses. With name and dates in order, the
  // missing trust is the one reason left to refuse it.
  X509_EXTENSION* san = X509V3_EXT_conf_nid(nullptr, nullptr, NID_subject_alt_name,
                                            const_cast<char*>("IP:127.0.0.1"));
  ASSERT_NE(san, nullptr);
  X509_add_ext(cert, san, -1);
  X509_EXTENSION_free(san);
  // The signature covers all the fields set above, so it comes last. The call returns the
  // signature's length, or 0 on failure.
  ASSERT_GT(X509_sign(cert, key, EVP_sha256()), 0);
  httplib::SSLServer tls(cert, key);
  // The server's TLS context keeps its own references to certificate and key, so the test gives up
  // its own here.
  X509_free(cert);
  EVP_PKEY_free(key);
  ASSERT_TRUE(tls.is_valid());
  bool reached = false;
  tls.Post("/p.aspx", [&](const httplib::Request&, httplib::Response& res) {
    reached = true;
    res.set_content(kAnswerXml, "application/octet-stream");
  });
  const int port = tls.bind_to_any_port("127.0.0.1");
  std::thread serve([&] { tls.listen_after_bind(); });
  while (!tls.is_running()) std::this_thread::yield();

  CTradeSrvTransport transport(0, 0, "", phrases);
  CTradeSrvPost post = MakePost("/p.aspx", "u4=secret");
  post.m_url = "https://127.0.0.1:" + std::to_string(port) + "/p.aspx";
  EXPECT_FALSE(transport.Send(post));
  EXPECT_EQ(post.m_errorCode, 8200);
  // Code 12055 marks a certificate that was refused, apart from 12157, which the other tests get
  // when the server speaks no TLS at all.
  EXPECT_EQ(post.m_errorText, "(E001)網路錯誤：代碼=[12055]。");
  EXPECT_FALSE(reached);
  tls.stop();
  serve.join();
}

size_t ProcessThreadCount() {
  size_t n = 0;
  // Linux lists one entry per thread here. Adding exists() leaves out a thread that ended after it
  // was listed.
  for (const auto& entry : std::filesystem::directory_iterator("/proc/self/task")) n += entry.exists();
  return n;
}

// A post runs on the caller's thread: the connector starts no thread of its own, neither while
// the post waits for its answer nor after it.
TEST_F(TransportTest, PostStartsNoThread) {
  size_t during = 0;
  server.server.Post("/p.aspx", [&](const httplib::Request&, httplib::Response& res) {
    // Counted inside the handler, while the caller is still waiting in Send. The server shares the
    // process, so its threads are in both counts and cancel out.
    during = ProcessThreadCount();
    res.set_content(kAnswerXml, "application/octet-stream");
  });
  CTradeSrvTransport transport(1, 0, "", phrases);
  CTradeSrvPost warm = MakePost("/p.aspx", "p0=1");
  ASSERT_TRUE(transport.Send(warm));  // the server's own workers are all up now
  const size_t before = ProcessThreadCount();
  CTradeSrvPost post = MakePost("/p.aspx", "p0=1");
  ASSERT_TRUE(transport.Send(post));
  EXPECT_EQ(during, before);
  EXPECT_EQ(ProcessThreadCount(), before);
}

TEST_F(TransportTest, EncryptionWithoutPhraseTableFailsTheBody) {
  Answer("/p.aspx", kAnswerXml);
  // Encryption is on but the phrase table is empty, so no key can be made and the post fails
  // before it is sent.
  CTradeSrvTransport transport(1, 0, "", {});
  CTradeSrvPost post = MakePost("/p.aspx", "p0=1");
  EXPECT_FALSE(transport.Send(post));
  EXPECT_EQ(post.m_errorCode, 8200);
  EXPECT_EQ(post.m_errorText, "(E006)讀取資料錯誤：加密模組。");
  EXPECT_TRUE(seen.body.empty());  // nothing was sent in the clear instead
}

TEST_F(TransportTest, OversizedAnswerHeadersLeaveAPackedAnswerUnreadable) {
  const std::string packed = tstest::Gzip(kAnswerXml);
  Answer("/big.aspx", packed,
         {{"X-Filler", std::string(1100, 'f')}, {"Content-Encoding", "gzip"}});
  CTradeSrvTransport transport(0, 0, "", phrases);
  CTradeSrvPost post = MakePost("/big.aspx", "p0=1");
  // The headers are lost, so the bytes come as they are: never as the answer's text.
  ASSERT_TRUE(transport.Send(post));
  // With Content-Encoding lost among the oversized headers, the transport has no sign that the
  // body is packed and Send succeeds. The XML parser is then what rejects the bytes.
  EXPECT_EQ(post.m_answer, packed);
  pugi::xml_document doc;
  EXPECT_FALSE(NewDocumentFromText(post.m_answer, doc));
}

TEST_F(TransportTest, SocketBodyAndAnswer) {
  // Socket requests follow the second switch: the first is 0 here and the body is still encrypted.
  CTradeSrvTransport transport(0, 1, "", phrases);
  CTradeSrvSocketRequest request;
  request.m_params = "u0=A1&p0=1";
  CTradeSrvPost scratch;
  ASSERT_TRUE(transport.BuildSocketBody(request, 1, scratch));
  // The list holds names and values in turn, so six entries are three headers. The length checked
  // below is 17 characters plus the closing zero, 18.
  ASSERT_EQ(request.m_headers.size(), 6u);
  EXPECT_EQ(request.m_headers[0], "X-ZW-EncMethod");
  EXPECT_EQ(request.m_headers[2], "X-ZW-EncKey");
  EXPECT_EQ(request.m_headers[4], "Accept-Encoding");
  EXPECT_EQ(request.m_headers[5], "gzip");
  EXPECT_EQ(request.m_bodyLength, static_cast<int>(std::string("u0=A1&p0=1&Enc=M1").size() + 1));

  // A request that does not allow encryption goes plain.
  CTradeSrvSocketRequest plain;
  plain.m_params = "p0=1";
  ASSERT_TRUE(transport.BuildSocketBody(plain, 0, scratch));
  EXPECT_EQ(plain.m_headers, (std::vector<std::string>{"Accept-Encoding", "gzip"}));
  EXPECT_EQ(plain.m_body, "p0=1");

  CTradeSrvPost post;
  post.m_answerBytes =
      tstest::Gzip(tstest::M1(tstest::M1Key(phrases, 20261214, 77), kAnswerXml + '\0'));
  // The raw bytes go in through m_answerBytes and the text comes out in m_answer. Headers come in
  // the same flat list, and the lower-case name is found too.
  ASSERT_TRUE(transport.DecodeSocketAnswer(
      post, {"content-encoding", "gzip", "X-ZW-EncMethod", "M1", "X-ZW-EncKey", "20261214-77"}));
  EXPECT_EQ(post.m_answer, kAnswerXml);

  CTradeSrvPost bad;
  bad.m_answerBytes = kAnswerXml;
  EXPECT_FALSE(transport.DecodeSocketAnswer(bad, {"Content-Encoding", "gzip"}));
  EXPECT_EQ(bad.m_errorCode, 8200);
  EXPECT_EQ(bad.m_errorText, "(E007)讀取資料錯誤：壓縮模組。 ");

  CTradeSrvTransport noTable(0, 1, "", {});
  CTradeSrvPost scratch2;
  EXPECT_FALSE(noTable.BuildSocketBody(request, 1, scratch2));
  EXPECT_EQ(scratch2.m_errorCode, 8200);
  EXPECT_EQ(scratch2.m_errorText, "(E006)讀取資料錯誤：加密模組。");
}

TEST_F(TransportTest, GeneralLogLineMasksSecrets) {
  Answer("/p.aspx", kAnswerXml);
  const std::string folder = std::string(std::getenv("HOME")) + "/tsRuvo-transport-log";
  CQOLog& log = TradeSrvGeneralLog();
  ASSERT_TRUE(log.Open(folder.c_str(), "QO", "RUVO"));
  CTradeSrvTransport transport(0, 0, "", phrases);
  CTradeSrvPost post = MakePost(
      "/p.aspx", "u0=A1234567&u3=B77&u4=Pa%24%24word&t0=202612150905&t1=TOKENVALUE12345&"
                 "ca1=SIGNATURE&p0=2330&p1=B");
  ASSERT_TRUE(transport.Send(post));
  // The path is asked for while the log is open, and the file is read only after closing, when its
  // lines are complete.
  const std::string path = log.GetFilePath();
  log.Close();
  const std::string lines = ReadAll(path);
  EXPECT_NE(lines.find("TimeCost: "), std::string::npos);
  EXPECT_NE(lines.find("u0=***&u3=***&u4=***&t0=202612150905&t1=***&ca1=***&p0=2330&p1=B"),
            std::string::npos)
      << lines;
  // The password is looked for both as posted and decoded, since the log shows parameters decoded:
  // "%24" would appear as "$".
  for (const char* secret : {"A1234567", "B77", "Pa$$word", "Pa%24%24word", "TOKENVALUE", "SIGNATURE"}) {
    EXPECT_EQ(lines.find(secret), std::string::npos) << secret;
  }
  EXPECT_EQ(FormatParamsForLog("a=%41&u9=x"), "a=A&u9=***");
}

// Pages whose own parameters carry an account (or the bank's stand-in for one) show it masked,
// whether the post names the page by URL or by API name; the order fields stay readable and the
// Big5 form reads as UTF-8.
TEST(TradeSrvLogMaskTest, AccountsInPageParametersAreMasked) {
  struct Case {
    // The page is matched by its whole name, without folder, query or ".aspx": "eMultiOrder"
    // masks, "eMultiOrderX" does not, and an empty target adds no page's rules.
    const char* target;
    std::string params, shown;
  };
  // In the order pages the account is the first field of a parameter: "A1%7C%7C0" decodes to
  // "A1||0" and shows as "***||0". In the account query all of p3 is masked, even a list such as
  // "A1,A2". Percent signs are decoded before Big5 is converted, because a character's second byte
  // may be written as a plain letter, like the O in "%BBO".
  const Case cases[] = {
      {"http://h/ts/eMultiOrder.aspx", "p0=2&p1=A1%7C%7C0%7C0%7CB&p2=A2%7C%7C0%7C0%7CS",
       "p0=2&p1=***||0|0|B&p2=***||0|0|S"},
      {"eMultiOrder", "u0=A1%2CA2&p0=1&p1=A1%7C%7C0", "u0=***&p0=1&p1=***||0"},
      {"http://h/ts/eMultiCancelOrder.aspx?x=1", "p0=1&p1=A1%7C20261215%7C0%7C0%7C%7CL0001",
       "p0=1&p1=***|20261215|0|0||L0001"},
      {"eHKMultiOrder.aspx", "p0=1&p1=H1%7C%7C0%7C0%7CB%7C00700", "p0=1&p1=***||0|0|B|00700"},
      {"http://h/hk/eHKMultiCancelOrder.aspx", "p0=1&p1=H1", "p0=1&p1=***"},
      {"http://h/ts/eQueryAct.aspx", "u5=A1&p0=&p1=&p2=&p3=A1%2CA2", "u5=***&p0=&p1=&p2=&p3=***"},
      {"http://h/hk/eHKWithdraw.aspx", "p0=HKD&p1=2500.50&p2=012%2D345",
       "p0=HKD&p1=2500.50&p2=***"},
      {"http://h/hk/eHKBankBalance2.aspx", "p0=0&p1=Q29va2ll%2B%3D", "p0=0&p1=***"},
      // Fields that name no account stay readable.
      {"http://h/ts/eIOrderMultiCancel.aspx", "p0=1&p1=20261215%7CS%7CI0001",
       "p0=1&p1=20261215|S|I0001"},
      {"http://h/ts/eOrder.aspx", "p0=0&p4=2330&p9=%BBO%A5%5F",
       "p0=0&p4=2330&p9=\xE8\x87\xBA\xE5\x8C\x97"},
      {"http://h/ts/eMultiOrderX.aspx", "p0=1&p1=20261215%7C0", "p0=1&p1=20261215|0"},
      {"", "p0=1&p1=20261215%7C0", "p0=1&p1=20261215|0"},
  };
  for (const Case& c : cases)
    EXPECT_EQ(FormatParamsForLog(c.params, c.target), c.shown) << c.target;
}

}  // namespace
