#include "server/exe/rivur/TradeSrvLogMask.h"

#include <cstring>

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

std::string PageOfUrl(const std::string& url) {
  const std::string path = url.substr(0, url.find('?'));
  const size_t slash = path.rfind('/');
  return slash == std::string::npos ? path : path.substr(slash + 1);
}

// Pages whose whole form is the customer's certificate signature.
bool IsSignatureFormPage(const std::string& page) { return page == "eCASignCheck.aspx"; }

// The bank's cookie (p1 of the bank-balance follow-up) fetches the balances without any
// account block: it is as secret as the token.
bool IsCookieParam(const std::string& page, const std::string& name) {
  return page == "eHKBankBalance2.aspx" && name == "p1";
}

// The group text of the multi-group post names accounts in "aid" and "id" and carries the
// signature in "<CA0>" to "<CA7>". Its values are XML-escaped, so no quote or "<" inside a value
// can end one early or fake a name.
std::string MaskGroupText(const std::string& text) {
  if (text.compare(0, 8, "<Result>") != 0) return text;
  std::string out = text;
  for (const char* key : {" aid='", " id='"}) {
    const size_t keyLength = std::strlen(key);
    for (size_t pos = 0; (pos = out.find(key, pos)) != std::string::npos;) {
      const size_t from = pos + keyLength;
      size_t end = out.find('\'', from);
      if (end == std::string::npos) end = out.size();
      out.replace(from, end - from, "***");
      pos = from + 3;
    }
  }
  for (size_t pos = 0; (pos = out.find("<CA", pos)) != std::string::npos;) {
    const size_t close = out.find('>', pos);
    if (close == std::string::npos) break;
    const std::string tag = out.substr(pos + 1, close - pos - 1);
    if (tag.size() < 3 || tag.find_first_not_of("0123456789", 2) != std::string::npos) {
      pos = close;
      continue;
    }
    size_t end = out.find("</" + tag + ">", close + 1);
    if (end == std::string::npos) end = out.size();
    out.replace(close + 1, end - close - 1, "***");
    pos = close + 4;
  }
  return out;
}

}  // namespace

std::string FormatParamsForLog(const std::string& params, const std::string& url) {
  const std::string page = PageOfUrl(url);
  const bool wholeFormSecret = IsSignatureFormPage(page);
  // Split the encoded text: its values carry no raw "&" or "=".
  std::string masked;
  size_t at = 0;
  while (at <= params.size()) {
    size_t end = params.find('&', at);
    if (end == std::string::npos) end = params.size();
    const std::string pair = params.substr(at, end - at);
    const size_t eq = pair.find('=');
    if (!masked.empty() || at > 0) masked += '&';
    if (eq == std::string::npos) {
      masked += UrlDecode(pair);
    } else {
      const std::string name = pair.substr(0, eq);
      masked += UrlDecode(name) + '=';
      masked += wholeFormSecret || IsSecretParam(name) || IsCookieParam(page, name)
                    ? std::string("***")
                    : MaskGroupText(UrlDecode(pair.substr(eq + 1)));
    }
    at = end + 1;
  }
  return masked;
}
