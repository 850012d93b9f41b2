#include "qo/news/HtmlViewWnd.h"

#include "QOVObj/QOVObj.h"
#include "QOVProxy/QOVProxy.h"
#include "qo/base/AppHost.h"
#include "qo/base/AppLog.h"
#include "qo/base/FontSizes.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/FontSizeSetting.h"
#include "qo/services/SysParam.h"
#include "web/WebView.h"
#include "win/Module.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"

namespace {

constexpr int kHvItemUserKey = 16;  // the login service's user key item
constexpr UINT kHvDefaultDataSet = 10018;
constexpr int kHvLoginBuffer = 1024;

std::string HvLoginItem(int item, BOOL* pFound) {
  char buffer[kHvLoginBuffer] = {};
  *pFound = QOVGetUserInfo(item, buffer, "");
  return buffer;
}

// The address without its scheme word ("http://").
std::string HvWithoutScheme(const std::string& text) {
  const size_t at = text.find("://");
  return at == std::string::npos ? text : text.substr(at + 3);
}

void HvReplaceAll(std::string* text, const std::string& from, const std::string& to) {
  for (size_t at = text->find(from); at != std::string::npos; at = text->find(from, at + to.size()))
    text->replace(at, from.size(), to);
}

}  // namespace

void CHeaderCookies::AddHeader(const std::string& name, const std::string& value) {
  headers += name + ": " + value + "\r\n";
}

void CHeaderCookies::SetCookie(const std::string& name, const std::string& value) {
  for (auto& [n, v] : cookies)
    if (n == name) {
      v = value;
      return;
    }
  cookies.emplace_back(name, value);
}

bool IsHtmlServerAddress(const std::string& url, const std::string& server) {
  const std::string rest = HvWithoutScheme(url);
  const std::string host = HvWithoutScheme(server);
  if (host.empty() || rest.size() < host.size()) return false;
  if (!win::EqualNoCase(rest.substr(0, host.size()), host)) return false;
  if (rest.size() == host.size() || host.back() == '/') return true;
  const char next = rest[host.size()];
  return next == '/' || next == '?' || next == '#';
}


std::string CHtmlViewWnd::CookieUrlOf(const std::string& url, const std::string& htmlServer) {
  if (!htmlServer.empty()) {
    const size_t at = url.find(htmlServer);
    if (at != std::string::npos) return url.substr(0, at + htmlServer.size());
  }
  return url;
}

CUserKeyHeaders CHtmlViewWnd::BuildUserKeyHeaders(const std::string& url,
                                                  const CUserKeyValues& values) {
  CUserKeyHeaders out;
  out.cookieUrl = CookieUrlOf(url, values.htmlServer);
  auto header = [&](const char* name, const std::string& value) { out.AddHeader(name, value); };
  auto cookie = [&](const char* name, const std::string& value) { out.SetCookie(name, value); };
  const bool keyGoes = IsHtmlServerAddress(url, values.htmlServer);
  header("HELPTREE", "1");
  if (keyGoes) header("MV-COOKIE", values.mvKey);
  header("QOZUser", values.userKey);
  cookie("HELPTREE", "1");
  if (keyGoes) cookie("MV_COOKIE", values.mvKey);
  cookie("QOZUser", values.userKey);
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
  header("DataSet", values.dataSet);
  cookie("DataSet", values.dataSet);
  return out;
}

int CHtmlViewWnd::GetUserKey(const std::string& url, std::string& headers) {
  BOOL haveKey = FALSE;
  BOOL haveUser = FALSE;
  CUserKeyValues values;
  values.mvKey = HvLoginItem(QOV_INFO_MVKEY, &haveKey);
  values.userKey = HvLoginItem(kHvItemUserKey, &haveUser);
  if (!haveKey || !haveUser) return 0;
  char host[kHvLoginBuffer] = {};
  if (QOVGetHtmlHost(host, sizeof host)) values.htmlServer = host;
  BOOL found = FALSE;
  values.userIdFull = HvLoginItem(QOV_INFO_USER_ID_FULL, &found);
  char init[kHvLoginBuffer] = {};
  if (QOVGetUserExtraValue("", "MVInitString", init, sizeof init)) values.mvInitString = init;
  if (CAppHost* app = GetAppHost()) {
    values.fullVersion = app->GetAppValue("APPVERSION");
    values.dataSet = app->GetProfileString("Settings", "DataSet", "");
  }
  if (values.dataSet.empty()) values.dataSet = win::LoadStringText(kHvDefaultDataSet);

  const CUserKeyHeaders built = BuildUserKeyHeaders(url, values);
  headers = built.headers;
  // The secrets stay out of the log: their lines carry an empty value.
  const std::string& site = built.cookieUrl;
  for (const auto& [name, value] : built.cookies) {
    web::SetSessionCookie(site, name, value);
    const bool secret = name == "MV_COOKIE" || name == "QOZUser" || name == "MVInitString";
    QoLog().Write(QOLOG_TRACE, "CHtmlViewWnd::GetUserKey() : URL = %s %s = %s", site.c_str(),
                  name.c_str(), secret ? "" : value.c_str());
  }
  return 1;
}

std::string CHtmlViewWnd::BuildCss(const CColorScheme* pScheme, const CFontSizeSetting* pSetting) {
  if (!pScheme) return std::string();
  int n = 0;
  if (pSetting) {
    n = *pSetting->GetSize();
  } else if (CSysParam* params = GetSysParam()) {
    n = params->GetDefaultFont();
  }
  const int large = StepFontSize(n, 1);
  const int small = StepFontSize(n, -1);
  const int xsmall = StepFontSize(small, -1);
  const int xxsmall = StepFontSize(xsmall, -1);
  const int xxxsmall = StepFontSize(xxsmall, -1);
  std::string text;
  pScheme->GetStyleSheet(text);
  HvReplaceAll(&text, "[FONTSIZE_SMALL]", std::to_string(small));
  HvReplaceAll(&text, "[FONTSIZE_NORMAL]", std::to_string(n));
  HvReplaceAll(&text, "[FONTSIZE_LARGE]", std::to_string(large));
  HvReplaceAll(&text, "[FONTSIZE_XSMALL]", std::to_string(xsmall));
  HvReplaceAll(&text, "[FONTSIZE_XXSMALL]", std::to_string(xxsmall));
  HvReplaceAll(&text, "[FONTSIZE_XXXSMALL]", std::to_string(xxxsmall));
  return text;
}

std::string CHtmlViewWnd::PrepareUrl(const std::string& url) {
  const size_t bar = url.find('|');
  const size_t list = url.find("&c");
  if (bar == std::string::npos || list == std::string::npos || list <= bar) return url;
  return url.substr(0, bar) + url.substr(list);
}
