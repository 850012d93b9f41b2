#include "qo/app/WebHeaders.h"

#include <algorithm>
#include <cctype>

namespace {

constexpr int kWebUrlHttp = 2;
constexpr int kWebUrlOHttp = 4;
constexpr int kWebUrlOHttps = 5;

std::string Upper(std::string text) {
  std::transform(text.begin(), text.end(), text.begin(),
                 [](unsigned char c) { return static_cast<char>(std::toupper(c)); });
  return text;
}

}  // namespace

std::string WebCookieSite(const std::string& url, int nUrlType, const std::string& htmlServer) {
  if (!htmlServer.empty()) {
    const size_t at = url.find(htmlServer);
    if (at != std::string::npos) return url.substr(0, at + htmlServer.size());
  }
  if (nUrlType == kWebUrlHttp || nUrlType == kWebUrlOHttp || nUrlType == kWebUrlOHttps) {
    const size_t slash = url.rfind('/');
    return slash == std::string::npos ? url : url.substr(0, slash);
  }
  return std::string();
}

std::string WebGroupOf(const std::string& url) {
  const std::string upper = Upper(url);
  if (upper.find("A=") == std::string::npos) return std::string();
  size_t start = 0;
  while (start <= upper.size()) {
    size_t end = upper.find('&', start);
    if (end == std::string::npos) end = upper.size();
    const std::string piece = upper.substr(start, end - start);
    const size_t at = piece.find("A=");
    if (at != std::string::npos) return piece.substr(at + 2);
    start = end + 1;
  }
  return std::string();
}

CWebHeaders BuildWebHeaderText(const std::string& url, int nUrlType,
                               const CWebHeaderValues& values) {
  CWebHeaders out;
  out.site = WebCookieSite(url, nUrlType, values.htmlServer);
  const std::string group = WebGroupOf(url);
  const bool ownServer =
      !values.htmlServer.empty() && url.find(values.htmlServer) != std::string::npos;
  auto header = [&](const char* name, const std::string& value) { out.AddHeader(name, value); };
  auto cookie = [&](const char* name, const std::string& value) { out.SetCookie(name, value); };

  if (ownServer) header("QozGroup", group);
  header("HELPTREE", "1");
  const bool keyGoes = IsHtmlServerAddress(url, values.htmlServer);
  if (keyGoes) header("MV-COOKIE", values.mvKey);
  header("QOZUser", values.userName);
  cookie("HELPTREE", "1");
  if (keyGoes) cookie("MV_COOKIE", values.mvKey);
  if (!group.empty()) cookie("QozGroup", group);
  cookie("QOZUser", values.userName);

  if (!values.userIdFull.empty()) {
    header("QOZUser2", values.userIdFull);
    cookie("QOZUser", values.userIdFull);
  }
  header("FullAppVersion", values.fullVersion);
  cookie("FullAppVersion", values.fullVersion);
  if (!values.mvInitString.empty()) {
    header("MVInitString", values.mvInitString);
    cookie("MVInitString", values.mvInitString);
  }
  const std::string features = values.features.empty() ? "@Vexa@" : values.features;
  header("Features", features);
  cookie("Features", features);
  header("DataSet", values.dataSet);
  cookie("DataSet", values.dataSet);
  return out;
}
