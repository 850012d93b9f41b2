#include "server/exe/rivur/TradeSrvLogMask.h"

#include "server/exe/rivur/TradeSrvText.h"

namespace {

bool IsSecretParam(const std::string& name) {
  auto digitsFrom = [&](size_t at) {
    if (name.size() <= at) return false;
    for (size_t i = at; i < name.size(); ++i) {
      if (name[i] < '0' || name[i] > '9') return false;
    }
    return true;
  };
  if (name == "t1") return true;
  if (name.size() == 2 && name[0] == 'u' && digitsFrom(1)) return true;
  return name.compare(0, 2, "ca") == 0 && digitsFrom(2);
}

// The multi-market batch ("<Result><Data id=...><Row aid=... />...<CA0>...</CA0></Data>...")
// names accounts in its id and aid attributes and carries the signature in its CA elements.
bool IsBatchValue(const std::string& value) { return value.compare(0, 8, "<Result>") == 0; }

std::string MaskBatchForLog(std::string text) {
  for (const char* name : {" id='", " aid='"}) {
    const std::string key = name;
    for (size_t at = text.find(key); at != std::string::npos; at = text.find(key, at)) {
      const size_t from = at + key.size();
      const size_t end = text.find('\'', from);
      if (end == std::string::npos) return text.substr(0, from) + "***";
      text.replace(from, end - from, "***");
      at = from + 3;
    }
  }
  for (size_t at = text.find("<CA"); at != std::string::npos; at = text.find("<CA", at)) {
    const size_t from = text.find('>', at);
    if (from == std::string::npos) break;
    const size_t end = text.find("</CA", from);
    if (end == std::string::npos) return text.substr(0, from + 1) + "***";
    text.replace(from + 1, end - from - 1, "***");
    at = from + 4;
  }
  return text;
}

}  // namespace

std::string FormatParamsForLog(const std::string& params) {
  // Split the encoded text: its values carry no raw "&" or "=".
  std::string masked;
  size_t at = 0;
  while (at <= params.size()) {
    size_t end = params.find('&', at);
    if (end == std::string::npos) end = params.size();
    const std::string pair = params.substr(at, end - at);
    const size_t eq = pair.find('=');
    if (!masked.empty() || at > 0) masked += '&';
    if (eq != std::string::npos && IsSecretParam(pair.substr(0, eq))) {
      masked += pair.substr(0, eq + 1) + "***";
    } else if (eq != std::string::npos && IsBatchValue(UrlDecode(pair.substr(eq + 1)))) {
      masked += UrlDecode(pair.substr(0, eq + 1)) + MaskBatchForLog(UrlDecode(pair.substr(eq + 1)));
    } else {
      masked += UrlDecode(pair);
    }
    at = end + 1;
  }
  return masked;
}
