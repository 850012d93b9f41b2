// The application object's values: named values, the placeholders of paths and addresses, the
// headers of embedded web pages and the page of a symbol.

#include <pugixml.hpp>

#include <stdexcept>

#include "QOVObj/QOVObj.h"
#include "QOVProxy/QOVProxy.h"
#include "feed/Fields.h"
#include "qo/app/PageFileUrl.h"
#include "qo/app/UserValues.h"
#include "qo/app/qoApp.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/MainFrameHost.h"
#include "qo/base/SharedUtil.h"
#include "qo/document/DocUrl.h"
#include "qo/document/MenuRights.h"
#include "qo/document/PageDbStore.h"
#include "qo/document/UserFolders.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/services/SysParam.h"
#include "qo/app/LoginFunctions.h"
#include "qoCommon/QoCommon.h"
#include "qoUtil/XmlDoc.h"
#include "win/Module.h"
#include "win/Path.h"
#include "win/Profile.h"

namespace {

constexpr UINT kDdeServerNameText = 47300;
constexpr UINT kFirstDefaultSymbolText = 47271;
constexpr UINT kDefaultDataSetText = 10018;
constexpr int kItemUserName = 16;  // the login service's user name item
constexpr char kRcFileMark[] = "[QOZ.RCFILE]\\";

}  // namespace

std::string CqoApp::GetAppValue(const std::string& key) const {
  const CUserFolders* folders = GetUserFolders();
  if (key == "APPVERSION") return m_strFullVersion;
  if (key == "DDESERVERNAME") return win::LoadStringText(kDdeServerNameText);
  if (key == "UserPath") return folders->GetUserFolder(TRUE);
  if (key == "UserDataPath") return folders->GetDataFolder();
  if (key == "APPID") return m_strAppId;
  if (key == "InstallFolder") return folders->GetRootFolder();
  if (key == "APPLANG") return m_strLangText;
  return std::string();
}

std::string CqoApp::GetWebServiceHost() const {
  char buffer[1024] = {};
  GetPrivateProfileString("App", "WebServiceHost", "", buffer, sizeof buffer,
                          m_strSettingsPath.c_str());
  return buffer;
}

CPlaceholderValues CqoApp::GetPlaceholderValues() const {
  const CUserFolders* folders = GetUserFolders();
  CPlaceholderValues values;
  values.userIdPart = folders->GetUserIdPart(TRUE);
  char host[1024] = {};
  if (QOVGetHtmlHost(host, sizeof host)) values.htmlServer = host;
  values.installFolder = folders->GetRootFolder();
  values.systemPageFolder = folders->GetSystemPageFolder();
  values.mvKey = GetUserValue("MVKEY");
  values.appName = m_strProductName;
  values.appId = m_strAppId;
  if (g_pStockMgr) values.userId = g_pStockMgr->GetUserID();
  values.webServiceHost = GetWebServiceHost();
  values.loginServerAddress = [] {
    std::string address, path;
    return GetLoginServerAddress(address, path) ? address : std::string();
  };
  values.defaultSymbolText = [](int i) {
    return win::LoadStringText(kFirstDefaultSymbolText + static_cast<UINT>(i));
  };
  return values;
}

std::string CqoApp::ExpandPlaceholders(const std::string& text, const std::string* pSymbol) const {
  return ExpandPlaceholderText(text, pSymbol, GetPlaceholderValues());
}

std::string CqoApp::CollapsePlaceholders(const std::string& text) const {
  const CUserFolders* folders = GetUserFolders();
  CPlaceholderValues values;
  char host[1024] = {};
  if (QOVGetHtmlHost(host, sizeof host)) values.htmlServer = host;
  values.installFolder = folders->GetRootFolder();
  values.userIdPart = folders->GetUserIdPart(TRUE);
  return CollapsePlaceholderText(text, values);
}

BOOL CqoApp::BuildWebHeaders(const std::string& url, CWebHeaders& out) const {
  char key[1024] = {};
  char user[1024] = {};
  if (!QOVGetUserInfo(QOV_INFO_MVKEY, key, "") || !QOVGetUserInfo(kItemUserName, user, ""))
    return FALSE;
  CWebHeaderValues values;
  char host[1024] = {};
  if (QOVGetHtmlHost(host, sizeof host)) values.htmlServer = host;
  values.mvKey = key;
  values.userName = user;
  char full[1024] = {};
  if (QOVGetUserInfo(QOV_INFO_USER_ID_FULL, full, "")) values.userIdFull = full;
  values.fullVersion = m_strFullVersion;
  values.mvInitString = GetUserValue("MVINITSTRING");
  values.features = GetFeatures(TRUE);
  values.dataSet = const_cast<CqoApp*>(this)->GetProfileString("Settings", "DataSet", "");
  if (values.dataSet.empty()) values.dataSet = win::LoadStringText(kDefaultDataSetText);
  CDocUrl parsed;
  const int type = parsed.Parse(url) ? parsed.GetType() : 0;
  out = BuildWebHeaderText(url, type, values);
  if (!out.site.empty()) out.site = ExpandPlaceholders(out.site);
  return TRUE;
}

std::string CqoApp::GetCustomPageUrl(BOOL bKind, const std::string& symbol) const {
  CSysParam* params = GetSysParam();
  if (!params) return std::string();
  // Kind 1 is the first custom page, kind 0 the second.
  const std::string page = bKind ? params->GetCustomPage0() : params->GetCustomPage1();
  if (page.empty()) return std::string();
  return ExpandPlaceholders("page://" + page + "?[QOZ.SYMBOL]", &symbol);
}

std::string CqoApp::GetSymbolPageUrl(BOOL bKind, const std::string& symbol) const {
  std::string url = GetCustomPageUrl(bKind, symbol);
  if (url.empty()) url = GetDefaultPageUrl(bKind, symbol);
  return url;
}

std::string CqoApp::GetDefaultPageUrl(BOOL bKind, const std::string& symbol) const {
  const std::string id = symbol.substr(0, symbol.find('|'));
  // The hub learns of the symbol before its page is asked for.
  if (g_pStockMgr) {
    long value = 0;
    g_pStockMgr->LookUpSymbolValue(SYMQ_KIND, id, "", value);
    g_pStockMgr->LookUpSymbolValue(SYMQ_SUBTYPE, id, "", value);
  }
  // Kind 1 is the rights' address item 0, kind 0 item 1.
  std::string url;
  GetMenuRights()->LookupUrlItem(bKind ? 0 : 1, url);
  // A kind-1 page of the resource files gives way to the main frame's own page of the symbol.
  auto* frame = bKind ? DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(nullptr)) : nullptr;
  if (frame && !url.empty()) {
    CDocUrl parsed;
    const std::string path = parsed.Parse(url) ? parsed.GetPath() : std::string();
    std::string framePage;
    if (path.rfind(kRcFileMark, 0) == 0 && !StripRcFilePlaceholder(path).empty() &&
        frame->ResolveSymbolLink(id, framePage) && !framePage.empty())
      url = framePage;
  }
  if (url.empty()) return std::string();
  return ExpandPlaceholders(url, &id);
}

std::string CqoApp::GetDefaultSymbolPageUrl(BOOL bKind, const std::string& symbol) const {
  return GetDefaultPageUrl(bKind, symbol);
}

BOOL CqoApp::GetDocOriUrlFromFile(const std::string& path, std::string& url) const {
  // A page the program changed lives in the page store; the file only holds what was saved.
  std::string content, message;
  CPageDbStore* store = GetPageDbStore();
  const int stored = store ? store->Load(path, content, message) : 0;
  if (!stored && !content.empty()) {
    QoLog().Write(QOLOG_INFO, "CqoApp::GetDocOriUrlFromFile() --> LoadFile File!!, ErrMsg = %s",
                  message.c_str());
    return FALSE;
  }
  CXmlDoc doc;
  if (stored) {
    if (!doc.LoadStringA(content)) {
      _qoSetErrCode(kPageFileXmlError);
      return FALSE;
    }
  } else {
    if (!IsFile(path)) {
      _qoSetErrException(std::runtime_error("The file " + path + " cannot be opened."));
      return FALSE;
    }
    if (!doc.LoadFile(path)) {
      _qoSetErrCode(kPageFileXmlError);
      return FALSE;
    }
  }
  std::string address;
  if (const int error = PageFileUrlOfRoot(doc.GetRootElement(), path, address)) {
    _qoSetErrCode(error);
    return FALSE;
  }
  url = ExpandPlaceholders(address);
  return TRUE;
}

std::string CqoApp::GetUserValue(const std::string& key) const { return ::GetUserValue(key); }
