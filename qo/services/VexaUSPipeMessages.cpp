#include "qo/services/VexaUSPipeMessages.h"

#include <json/json.h>

#include <set>
#include <sstream>

#include "win/TextCase.h"

std::string BuildVexaUSCommandJson(const std::map<std::string, std::string>& members) {
  Json::Value params(Json::objectValue);
  for (const auto& [name, text] : members) params[name] = text;
  Json::Value outer(Json::objectValue);
  outer["params"] = params;
  return outer.toStyledString();
}

std::string VexaUSCommandLogText(std::map<std::string, std::string> members) {
  members.erase("token");
  return BuildVexaUSCommandJson(members);
}

int CVexaUSMessageStore::Store(const std::string& text) {
  std::lock_guard<std::mutex> hold(m_lock);
  m_nCounter = m_nCounter % 1000 + 1;
  m_messages[m_nCounter] = text;
  return m_nCounter;
}

std::string CVexaUSMessageStore::Take(int id) {
  std::lock_guard<std::mutex> hold(m_lock);
  auto it = m_messages.find(id);
  if (it == m_messages.end()) return std::string();
  std::string text = std::move(it->second);
  m_messages.erase(it);
  return text;
}

size_t CVexaUSMessageStore::Count() const {
  std::lock_guard<std::mutex> hold(m_lock);
  return m_messages.size();
}

bool SplitVexaUSMessage(const std::string& text, std::string& action, std::string& params) {
  const size_t at = text.find(kVexaUSInSep);
  if (at == std::string::npos) return false;
  action = text.substr(0, at);
  params = text.substr(at + sizeof(kVexaUSInSep) - 1);
  return true;
}

namespace {

bool ParseObject(const std::string& text, Json::Value& root) {
  Json::CharReaderBuilder builder;
  builder["collectComments"] = false;
  std::string errors;
  std::istringstream in(text);
  return Json::parseFromStream(builder, in, &root, &errors) && root.isObject();
}

}  // namespace

bool CheckVexaUSParams(const std::string& params, const std::string& key,
                       std::map<std::string, std::string>& members, std::string& why) {
  members.clear();
  Json::Value root;
  if (!ParseObject(params, root)) {
    why = "OnDoZWAction() parse params fail: " + VexaUSParamsLogText(params);
    return false;
  }
  const Json::Value& inner = root["params"];
  if (!inner.isObject() || inner.empty()) {
    why = kVexaUSParamsEmpty;
    return false;
  }
  for (const std::string& name : inner.getMemberNames()) {
    const Json::Value& v = inner[name];
    // Only texts are read; anything else counts as empty.
    members[name] = v.isString() ? v.asString() : std::string();
  }
  const std::string token = members["token"];
  if (token.empty()) {
    why = "sHostVEXAUSKey.IsEmpty()";
    return false;
  }
  if (key.empty() || token != key) {
    why = "OnDoZWAction() token does not match this login";
    return false;
  }
  return true;
}

std::string VexaUSParamsLogText(const std::string& params) {
  Json::Value root;
  // Text that does not parse may still hold a key: only its length is logged.
  if (!ParseObject(params, root)) return "(" + std::to_string(params.size()) + " bytes)";
  // Looked up without adding the member to what is logged.
  if (root.isMember("params") && root["params"].isObject()) root["params"].removeMember("token");
  Json::StreamWriterBuilder w;
  w["indentation"] = "";
  return Json::writeString(w, root);
}

char VexaUSSide(const std::string& bs) {
  if (win::EqualNoCase(bs, "66")) return 'B';
  if (win::EqualNoCase(bs, "83")) return 'S';
  return 'N';
}

std::string JoinVexaUSSymbols(const std::vector<std::string>& lists) {
  std::set<std::string> symbols;
  for (const std::string& list : lists) {
    size_t start = 0;
    while (start <= list.size()) {
      size_t end = list.find(',', start);
      if (end == std::string::npos) end = list.size();
      const std::string symbol = list.substr(start, end - start);
      const size_t dot = symbol.rfind('.');
      if (dot != std::string::npos && win::EqualNoCase(symbol.substr(dot + 1), "US"))
        symbols.insert(symbol);
      start = end + 1;
    }
  }
  std::string joined;
  for (const std::string& s : symbols) {
    if (!joined.empty()) joined += ',';
    joined += s;
  }
  return joined;
}

std::string BuildVexaUSLaunchText(const VexaUSLaunchInfo& info) {
  // Members are written in the companion's order, so the object is built by hand; each value
  // goes through the writer so a quote in a value cannot add a member.
  Json::StreamWriterBuilder w;
  w["indentation"] = "";
  auto text = [&](const std::string& v) { return Json::writeString(w, Json::Value(v)); };
  const std::pair<const char*, const std::string*> members[] = {
      {"Ver", nullptr},          {"ID", &info.userId},    {"MVKey", &info.mvKey},
      {"APPID", &info.appId},    {"TSID", &info.tsid},    {"RealAuth", &info.realAuth},
      {"QOCVER", &info.version}, {"Action", &info.action}};
  std::string out = "{";
  for (const auto& [name, value] : members) {
    if (out.size() > 1) out += ',';
    out += '"';
    out += name;
    out += "\":";
    out += text(value ? *value : std::string("1.0"));
  }
  return out + "}";
}

std::string VexaUSLaunchLogText(VexaUSLaunchInfo info) {
  info.mvKey.clear();
  return BuildVexaUSLaunchText(info);
}
