#include "BrokerSecrets.h"

#include <pugixml.hpp>

#include <fstream>
#include <sstream>

namespace tsbroker {

bool ParseBrokerSecrets(const std::string& xml, CBrokerSecrets* secrets, std::string* error) {
  pugi::xml_document doc;
  if (!doc.load_buffer(xml.data(), xml.size())) {
    *error = "the configuration is not XML";
    return false;
  }
  const pugi::xml_node root = doc.child("TSInitData");
  if (!root) {
    *error = "the configuration has no TSInitData element";
    return false;
  }
  CBrokerSecrets read;
  read.tokenText = root.child_value("TokenText");
  read.passwordKey = root.child_value("PasswordKey");
  if (read.tokenText.empty() || read.passwordKey.empty()) {
    *error = "the configuration lacks TokenText or PasswordKey";
    return false;
  }
  size_t count = 0;
  for (const pugi::xml_node phrase : root.child("EncryptPhrases").children("Phrase")) {
    if (count == read.phrases.size()) break;
    read.phrases[count++] = phrase.child_value();
  }
  for (const std::string& phrase : read.phrases) {
    if (phrase.empty()) {
      *error = "the configuration needs 32 phrase lines";
      return false;
    }
  }
  *secrets = read;
  return true;
}

bool LoadBrokerSecrets(const std::string& path, CBrokerSecrets* secrets, std::string* error) {
  std::ifstream in(path, std::ios::binary);
  if (!in) {
    *error = "cannot read " + path;
    return false;
  }
  std::ostringstream text;
  text << in.rdbuf();
  return ParseBrokerSecrets(text.str(), secrets, error);
}

}  // namespace tsbroker
