// Address origins, the bridge's allow-list setting, script string literals and header lines.

#include <QUrl>

#include <json/json.h>

#include <algorithm>
#include <cctype>

#include "web/WebView.h"
#include "win/Path.h"
#include "win/Profile.h"
#include "win/TextUtil.h"

namespace web {

std::string OriginOf(const std::string& url) {
  const QUrl u(QString::fromUtf8(url.data(), static_cast<qsizetype>(url.size())).trimmed(),
               QUrl::StrictMode);
  if (!u.isValid()) return {};
  const QString scheme = u.scheme().toLower();
  if (scheme != "http" && scheme != "https") return {};
  QString host = u.host(QUrl::FullyEncoded).toLower();
  if (host.isEmpty()) return {};
  // QUrl returns an IPv6 host without its brackets; without them the port could not be told from
  // the address.
  if (host.contains(':')) host = "[" + host + "]";
  const int port = u.port(scheme == "https" ? 443 : 80);
  return (scheme + "://" + host + ":" + QString::number(port)).toStdString();
}

std::vector<std::string> ReadBridgeOrigins(const std::string& iniFile) {
  std::vector<char> buf(8192);
  GetPrivateProfileString("Web", "BridgeOrigins", "", buf.data(), static_cast<DWORD>(buf.size()),
                          iniFile.c_str());
  std::vector<std::string> out;
  for (const std::string& item : win::Split(buf.data(), ',')) {
    std::string origin = OriginOf(item);
    if (!origin.empty() && std::find(out.begin(), out.end(), origin) == out.end())
      out.push_back(origin);
  }
  return out;
}

std::vector<std::string> DefaultBridgeOrigins() {
  return ReadBridgeOrigins(win::GetModuleFolder() + "\\qo.ini");
}

// The result carries its own double quotes, so it goes into a script as a complete literal.
std::string ScriptString(const std::string& text) {
  // Non-ASCII goes out as \u escapes, so line and paragraph separators cannot end a line of
  // script either.
  Json::StreamWriterBuilder builder;
  builder["indentation"] = "";
  builder["emitUTF8"] = false;
  return Json::writeString(builder, Json::Value(text));
}

// Bad lines are skipped and the rest kept, in order and with repeated names: "A: 1\r\nbad\nB:2"
// gives A=1 and B=2.
std::vector<std::pair<std::string, std::string>> ParseHeaders(const std::string& headers) {
  std::vector<std::pair<std::string, std::string>> out;
  // Taking unsigned char matters: isalnum is undefined for negative values, which bytes above 127
  // can be as plain char.
  auto tokenChar = [](unsigned char c) {
    return std::isalnum(c) ||
           std::string_view("!#$%&'*+-.^_`|~").find(static_cast<char>(c)) != std::string_view::npos;
  };
  size_t start = 0;
  while (start < headers.size()) {
    size_t end = headers.find('\n', start);
    if (end == std::string::npos) end = headers.size();
    std::string line = headers.substr(start, end - start);
    // For a last line without a newline this is size + 1, which still ends the loop.
    start = end + 1;
    if (!line.empty() && line.back() == '\r') line.pop_back();
    size_t colon = line.find(':');
    if (colon == std::string::npos || colon == 0) continue;
    std::string name = line.substr(0, colon);
    if (!std::all_of(name.begin(), name.end(), [&](char c) { return tokenChar(c); })) continue;
    // Only the first colon splits, so a value may hold more of them; an empty value is kept.
    std::string value = win::Trim(std::string_view(line).substr(colon + 1), " \t");
    // A stray CR inside a line would split the header on the wire.
    if (value.find('\r') != std::string::npos) continue;
    out.emplace_back(std::move(name), std::move(value));
  }
  return out;
}

}  // namespace web
