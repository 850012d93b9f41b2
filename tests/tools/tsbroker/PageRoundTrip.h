#pragma once
// A page round trip against the loopback broker: the connector's own request prepares the post
// with the shipped configuration, its transport sends it (encrypted) to one market's pages of the
// broker, and the request turns the answer into the uniform result.

#include <gtest/gtest.h>
#include <pugixml.hpp>

#include <map>
#include <string>
#include <utility>
#include <vector>

#include "BrokerTestSupport.h"
#include "tsRuvo/TradeSrvAccount.h"
#include "tsRuvo/TradeSrvConfig.h"
#include "tsRuvo/TradeSrvCrypto.h"
#include "tsRuvo/TradeSrvPost.h"
#include "tsRuvo/TradeSrvRequest.h"
#include "tsRuvo/TradeSrvResult.h"
#include "tsRuvo/TradeSrvTransport.h"

namespace brokertest {

// The records of a result text: per record its F attributes.
inline std::vector<std::map<std::string, std::string>> RecordsOf(const CTradeSrvResult& result) {
  std::vector<std::map<std::string, std::string>> records;
  pugi::xml_document doc;
  if (!doc.load_string(result.WriteXmlText().c_str())) return records;
  for (pugi::xml_node r : doc.child("Result").child("Data").child("Records").children("Record")) {
    std::map<std::string, std::string> fields;
    for (pugi::xml_attribute a : r.attributes()) fields[a.name()] = a.value();
    records.push_back(fields);
  }
  return records;
}

// Accounts A1 and A2 of one login (one password, "pw one") and one market type, posting under the
// broker's root of that market ("/hk/", "/stock/").
class CPageRoundTrip : public ::testing::Test {
 protected:
  CPageRoundTrip(int marketType, std::string root)
      : m_marketType(marketType), m_root(std::move(root)) {}

  void SetUp() override {
    ASSERT_EQ(GetTradeSrvCrypto().AcquireContext(), 0u);
    ASSERT_TRUE(config.Load(ShippedConfig()));
    a1.m_groupId = a1.m_user = "A1";
    a1.m_password = "pw one";
    a1.m_marketType = m_marketType;
    a2.m_groupId = a2.m_user = "A2";
    a2.m_password = "pw one";
    a2.m_marketType = m_marketType;
    signature.m_texts = {"s0", "s1", "s2", "s3", "s4", "s5", "s6"};
  }

  // One command's post, as the trading-server object runs it; the result's code, or -1 when the
  // request refused to prepare and -2 when the post failed.
  int Run(CTradeSrvRequest& request, TradeSrvParamRecords records, CTradeSrvResult& result,
          const TradeSrvAccountList& accounts, int pwdLevel = 1) {
    request.SetConfig(&config);
    if (!request.Prepare(pwdLevel, broker.Url(m_root), accounts, &signature, records, &result))
      return -1;
    CTradeSrvTransport transport(1, 0, "M1", config.m_encryptPhrases);
    CTradeSrvPost post;
    post.m_url = request.GetUrl();
    post.m_params = request.GetParams();
    post.m_timeout = 30;
    post.m_encrypt = request.AllowsEncryption();
    post.m_request = &request;
    if (!transport.Send(post)) return -2;
    request.HandleAnswer(&post, &result);
    return result.GetCode();
  }

  CBrokerFixture broker;
  CTradeSrvConfig config;
  CTradeSrvAccount a1, a2;
  CTradeSrvSignature signature;

 private:
  int m_marketType;
  std::string m_root;
};

}  // namespace brokertest
