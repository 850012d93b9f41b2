#pragma once
// A loopback broker on a free port and a plain form client for it. The client computes the
// token with OpenSSL and the password with the connector's own cryptography, so both sides are
// checked against each other.

#include <map>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "BrokerServer.h"

namespace brokertest {

// The secrets of the shipped connector configuration.
tsbroker::CBrokerSecrets ShippedSecrets();

// The local time stamp "YYYYMMDDhhmm" at now + offsetSeconds.
std::string TimeStamp(long offsetSeconds = 0);
// Base64(SHA-1(text)) by OpenSSL.
std::string Sha1Base64(const std::string& text);
// The connector's password text of u4.
std::string ConnectorPassword(const std::string& password, const std::string& passwordKey);
// Form encoding as the connector writes it (UTF-8 values sent as Big5).
std::string FormEncode(const std::vector<std::pair<std::string, std::string>>& pairs);

struct CPostAnswer {
  int status = 0;
  std::string body;
  std::map<std::string, std::string> headers;
};

class CBrokerFixture {
 public:
  explicit CBrokerFixture(tsbroker::CBrokerOptions options = DefaultOptions());
  // A client of a broker running elsewhere (another process) on the port.
  explicit CBrokerFixture(int port);
  ~CBrokerFixture();
  static tsbroker::CBrokerOptions DefaultOptions();

  int Port() const;
  std::string Url(const std::string& path) const;
  CPostAnswer PostForm(const std::string& path, const std::string& body,
                       const std::string& contentType = "application/x-www-form-urlencoded",
                       const std::vector<std::pair<std::string, std::string>>& headers = {});
  // The account block of the connector (u0, u1, u3, u4, u5..u9, t0, t1) for the user, then the
  // page's own pairs.
  std::vector<std::pair<std::string, std::string>> AuthPairs(const std::string& user,
                                                             const std::string& password) const;
  CPostAnswer PostPage(const std::string& page, const std::string& user,
                       const std::string& password,
                       const std::vector<std::pair<std::string, std::string>>& pairs);

  tsbroker::CBrokerSecrets secrets;
  std::unique_ptr<tsbroker::CBrokerServer> server;  // none for a broker elsewhere

 private:
  int m_port = 0;
};

// The shipped connector configuration's text, and the same pointed at the broker of a test.
std::string ShippedConfig();
std::string ShippedConfigFor(const CBrokerFixture& broker);

}  // namespace brokertest
