// Broken answers of the loopback broker end to end: the connector's trading-server object runs a
// command, the broker answers it with a fault, and the command fails with the transport's error
// and its text in the result text; the next command is answered again.
#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <string>

#include "BrokerTestSupport.h"
#include "tsRuvo/TradeSrvAccount.h"
#include "tsRuvo/TradeSrvObject.h"
#include "tsRuvo/TradeSrvResources.h"
#include "win/Codec.h"

namespace brokerfault {

using brokertest::CBrokerFixture;
using tsbroker::CBrokerFault;

// The shipped configuration pointed at the test's broker, with posts that give up after 1 s.
std::string FaultConfigFor(const CBrokerFixture& broker) {
  std::string config = brokertest::ShippedConfigFor(broker);
  const std::string timeout = "<HttpTimeout>120</HttpTimeout>";
  const std::size_t at = config.find(timeout);
  if (at != std::string::npos) config.replace(at, timeout.size(), "<HttpTimeout>1</HttpTimeout>");
  return config;
}

struct CErrorResult {
  int code = -1;
  std::string clientError;
  std::string errCode;
  std::string desc;
};

// The result text is Big5.
CErrorResult ReadError(const std::string& text) {
  CErrorResult read;
  pugi::xml_document doc;
  const std::string utf8 = win::Big5ToUtf8(text);
  if (!doc.load_buffer(utf8.data(), utf8.size(), pugi::parse_default, pugi::encoding_utf8))
    return read;
  const pugi::xml_node root = doc.child("Result");
  read.code = root.attribute("Code").as_int(-1);
  read.clientError = root.child("Error").child_value("ClientError");
  read.errCode = root.child("Error").child_value("ErrCode");
  read.desc = root.child("Error").child_value("Desc");
  return read;
}

TEST(BrokerFaultTest, EachFaultFailsTheCommandWithTheTransportsText) {
  CBrokerFixture broker;
  CTradeSrvObject object;
  ASSERT_EQ(object.Init(FaultConfigFor(broker).c_str()), 1);
  object.SetMarketFlags(16);
  CTradeSrvAccount account;
  account.m_user = "A1";
  account.m_text4 = "ID1";
  account.m_password = "pw one";
  account.m_marketType = 3;
  // The day's Hong Kong orders: one post.
  auto run = [&](std::string& text) {
    TradeSrvParamRecords records;
    return object.Request(5, 24, {&account}, nullptr, records, nullptr, text, nullptr);
  };
  std::string text;
  ASSERT_EQ(run(text), 1) << win::Big5ToUtf8(text);

  struct Case {
    const char* what;
    CBrokerFault fault;
    std::string desc;
  };
  const Case cases[] = {
      {"gzip header over plain bytes", CBrokerFault::GzipOverPlain, "(E007)讀取資料錯誤：壓縮模組。 "},
      {"undecryptable body", CBrokerFault::Undecryptable, "(E008)讀取資料錯誤：解密模組。 "},
      {"dropped connection", CBrokerFault::Drop, "(E001)網路錯誤：代碼=[12030]。"},
      {"no answer", CBrokerFault::Silent, "(E001)網路錯誤：代碼=[12002]。"},
  };
  for (const Case& c : cases) {
    broker.server->SetFault(c.fault);
    EXPECT_EQ(run(text), 0) << c.what;
    const CErrorResult error = ReadError(text);
    EXPECT_EQ(error.code, 8200) << c.what << ": " << win::Big5ToUtf8(text);
    EXPECT_EQ(error.clientError, "1") << c.what;
    EXPECT_EQ(error.errCode, "8200") << c.what;
    EXPECT_EQ(error.desc, c.desc) << c.what;
    ASSERT_EQ(run(text), 1) << c.what << ": the next command " << win::Big5ToUtf8(text);
  }

  // Headers past 1 KB are lost: the packed answer is read as text, which is no answer.
  broker.server->SetFault(CBrokerFault::OversizedHeaders);
  EXPECT_EQ(run(text), 0);
  const CErrorResult unread = ReadError(text);
  EXPECT_EQ(unread.code, 8200) << win::Big5ToUtf8(text);
  EXPECT_EQ(unread.errCode, "8200");
  EXPECT_EQ(unread.desc, TradeSrvLoadString(4002));
  EXPECT_EQ(run(text), 1);
}

}  // namespace brokerfault
