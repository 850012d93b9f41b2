// The stored login data: the document handed to the login service as default login, and the
// registry texts of the authorisation lists and help sites it is built from.

#include <pugixml.hpp>

#include <cctype>
#include <cstring>
#include <sstream>
#include <vector>

#include "qo/session/SessionDetail.h"
#include "qo/session/SessionHost.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/MgrMv.h"
#include "qo/session/MgrQov.h"
#include "win/Registry.h"
#include "win/TextUtil.h"
#include "win/WinApp.h"

namespace {

using session::detail::FieldText;

// "Software\key\profile\section" under HKEY_CURRENT_USER; empty without a registry key.
std::string SectionPath(const char* section) {
  CWinApp* app = AfxGetApp();
  if (!app || app->m_pszRegistryKey.empty()) return std::string();
  return "Software\\" + app->m_pszRegistryKey + "\\" + app->m_pszProfileName + "\\" + section;
}

// Keys of the value map come from the login service; one that is no XML name would break the
// document, so it is left out.
bool IsXmlName(const std::string& name) {
  if (name.empty()) return false;
  const unsigned char first = static_cast<unsigned char>(name[0]);
  if (!(std::isalpha(first) || first == '_' || first >= 0x80)) return false;
  for (unsigned char c : name)
    if (!(std::isalnum(c) || c == '_' || c == '-' || c == '.' || c >= 0x80)) return false;
  return true;
}

void AddText(pugi::xml_node parent, const char* name, const std::string& text) {
  pugi::xml_node node = parent.append_child(name);
  if (!text.empty()) node.text().set(text.c_str());
}

void AddAuthList(pugi::xml_node data, const std::string& path, const char* prefix) {
  std::string list;
  if (path.empty() ||
      !win::RegReadString(HKEY_CURRENT_USER, path, std::string(prefix) + "Auth", list) ||
      list.empty())
    return;
  pugi::xml_node auth = data.append_child((std::string(prefix) + "Auth").c_str());
  for (const std::string& entry : win::Split(list, '#')) {
    const std::vector<std::string> f = win::Split(entry, '&');
    if (f.size() < 4) continue;
    pugi::xml_node e = auth.append_child(prefix);
    const char* names[] = {"ID",         "StartDate", "EndDate", "Valid",
                           "Substitute", "ExchTitle", "RealExch"};
    for (size_t i = 0; i < 7; ++i)
      e.append_attribute(names[i]).set_value(i < f.size() ? f[i].c_str() : "");
  }
}

void AddHelpSites(pugi::xml_node data) {
  const std::string path = SectionPath("HelpPath");
  HKEY key = nullptr;
  if (path.empty() || RegOpenKeyEx(HKEY_CURRENT_USER, path.c_str(), 0, KEY_READ, &key) != 0) return;
  pugi::xml_node sites;
  for (DWORD i = 0;; ++i) {
    char name[256];
    DWORD nameLen = sizeof name;
    DWORD type = 0;
    DWORD size = 0;
    if (RegEnumValue(key, i, name, &nameLen, nullptr, &type, nullptr, &size) != 0) break;
    if (type != REG_SZ) continue;
    std::string value;
    if (!win::RegReadString(HKEY_CURRENT_USER, path, name, value)) continue;
    if (!sites) sites = data.append_child("HelpSite");
    pugi::xml_node app = sites.append_child("App");
    app.append_attribute("ID").set_value(name);
    app.append_attribute("Help").set_value(value.c_str());
  }
  RegCloseKey(key);
}

}  // namespace

std::string CMgrQov::BuildLoginDataXml(std::string& strXml) {
  CLoginInfo* info = GetLoginInfo();
  pugi::xml_document doc;
  pugi::xml_node data = doc.append_child("Result").append_child("Data");
  data.append_attribute("Code").set_value(0);

  AddText(data, "MVKey", info->m_strKey);
  AddText(data, "App", info->m_strAppID);
  AddText(data, "Exch", info->m_strExchID);
  AddText(data, "News", info->m_strNewsID);
  AddText(data, "LastAuthTime", info->m_strLastAuthTime);
  AddText(data, "DefExch", info->m_strDefExch);
  AddText(data, "DefExchPush", info->m_strDefExchPush);
  AddText(data, "UserIDFull", info->m_strUserIDFull);
  AddText(data, "ServerTime", info->m_strServerTime);
  AddText(data, "AutoLogoutTime", info->m_strAutoLogoutTime);

  std::map<std::string, std::string> values;
  info->GetValueMap(values);
  for (const auto& [name, value] : values)
    if (IsXmlName(name)) AddText(data, name.c_str(), value);

  if (CMgrMv* mv = GetMgrMv()) {
    const MVServerRecord& server = mv->GetServerRecord();
    const struct {
      const char* name;
      std::string text;
    } servers[] = {
        {"HTMLServer", FieldText(server.szHtmlHost, sizeof server.szHtmlHost)},
        {"DBServer", FieldText(server.szDBServer, sizeof server.szDBServer)},
        {"RTServer", FieldText(server.szRTServer, sizeof server.szRTServer)},
        {"RTServerPull", FieldText(server.szRTPull, sizeof server.szRTPull)},
    };
    // The record stays zero until the data service names the servers.
    bool named = server.nRTPort != 0;
    for (const auto& s : servers) named = named || !s.text.empty();
    if (named) {
      for (const auto& s : servers)
        if (!s.text.empty()) AddText(data, s.name, s.text);
      AddText(data, "RTPort", std::to_string(server.nRTPort));
    }
  }

  AddText(data, "SysMsgSeq", std::to_string(info->m_nSysMsgSeq));

  const std::string settings = SectionPath("Settings");
  for (const char* prefix : {"App", "Exch", "News"}) AddAuthList(data, settings, prefix);
  AddHelpSites(data);

  std::ostringstream out;
  doc.save(out, "", pugi::format_raw | pugi::format_no_declaration, pugi::encoding_utf8);
  strXml = out.str();
  return strXml;
}

BOOL CMgrQov::SaveAuthToRegistry(const std::string& prefix, const QOV_AUTHINFO* pRecords,
                                 int nCount) {
  if (!pRecords || nCount <= 0) return FALSE;
  std::string list;
  for (int i = 0; i < nCount; ++i) {
    const QOV_AUTHINFO& r = pRecords[i];
    if (i) list += '#';
    list += FieldText(r.szId, sizeof r.szId) + "&" + FieldText(r.szStart, sizeof r.szStart) + "&" +
            FieldText(r.szEnd, sizeof r.szEnd) + "&" + (r.nValid == 1 ? "Y" : "N") + "&" +
            FieldText(r.szSubstitute, sizeof r.szSubstitute) + "&" +
            FieldText(r.szTitle, sizeof r.szTitle) + "&" +
            FieldText(r.szRealExch, sizeof r.szRealExch);
  }
  const std::string path = SectionPath("Settings");
  if (!list.empty() && !path.empty())
    win::RegWriteString(HKEY_CURRENT_USER, path, prefix + "Auth", list);
  return TRUE;
}

BOOL CMgrQov::SaveHelpPaths(const std::map<std::string, std::string>& paths) {
  const std::string path = SectionPath("HelpPath");
  if (path.empty()) return TRUE;
  for (const auto& [name, url] : paths) win::RegWriteString(HKEY_CURRENT_USER, path, name, url);
  return TRUE;
}
