#pragma once
// The texts the broker shares with the connector: the token text, the password key and the
// phrase table of the body key. Read from the connector's own configuration file (root
// TSInitData), so that both sides hold the same test values.

#include <array>
#include <string>

namespace tsbroker {

struct CBrokerSecrets {
  std::string tokenText;
  std::string passwordKey;
  std::array<std::string, 32> phrases;
};

// False with a reason when the file cannot be read or lacks a text or a phrase line (all 32
// must be there and not empty).
bool LoadBrokerSecrets(const std::string& path, CBrokerSecrets* secrets, std::string* error);
bool ParseBrokerSecrets(const std::string& xml, CBrokerSecrets* secrets, std::string* error);

}  // namespace tsbroker
