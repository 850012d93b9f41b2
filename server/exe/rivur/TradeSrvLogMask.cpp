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
    } else {
      masked += pair;
    }
    at = end + 1;
  }
  return UrlDecode(masked);
}
