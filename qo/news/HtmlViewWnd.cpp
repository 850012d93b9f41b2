#include "qo/news/HtmlViewWnd.h"

#include "QOVObj/QOVObj.h"
#include "QOVProxy/QOVProxy.h"
#include "qo/base/AppHost.h"
#include "qo/base/AppLog.h"
#include "qo/base/FontSizes.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/FontSizeSetting.h"
#include "feed/Messages.h"
#include "qo/base/AppWnd.h"
#include "qo/base/Messages.h"
#include "qo/document/DocUrl.h"
#include "qo/document/qoDoc.h"
#include "qo/services/SysParam.h"
#include "qo/session/MgrDDE.h"
#include "qoStock/StockKey.h"
#include "server/MVProxy2/MVProxy.h"
#include "web/WebView.h"
#include "win/Dc.h"
#include "win/Module.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"

#include <cstdio>
#include <cstdlib>
#include <cstring>

namespace {

constexpr int kHvItemUserKey = 16;  // the login service's user key item
constexpr UINT kHvDefaultDataSet = 10018;
constexpr int kHvLoginBuffer = 1024;
constexpr char kHvUnloadEvent[] = "OnQozExternalonunload";
constexpr char kHvDataChangeEvent[] = "OnHtmlDataChange";
constexpr char kHvSetCssEvent[] = "OnSetCSS";
constexpr char kHvBlankPage[] = "about:blank";

std::string HvLoginItem(int item, BOOL* pFound) {
  char buffer[kHvLoginBuffer] = {};
  *pFound = QOVGetUserInfo(item, buffer, "");
  return buffer;
}

// A login value that cannot be read is empty.
std::string HvLoginValue(int item) {
  BOOL found = FALSE;
  return HvLoginItem(item, &found);
}

std::string HvExtraValue(const char* key) {
  char value[kHvLoginBuffer] = {};
  return QOVGetUserExtraValue("", key, value, sizeof value) ? value : "";
}

std::string HvHtmlServer() {
  char host[kHvLoginBuffer] = {};
  return QOVGetHtmlHost(host, sizeof host) ? host : "";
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

// ---- The engine's HTML data ----

namespace {

class CEngineHtmlData final : public IHtmlDataSource {
 public:
  BOOL Get(const std::string& i1, const std::string& i2, const std::string& i3,
           std::string& out) override {
    void* block = nullptr;
    int length = 0;
    std::string appId;
    if (CAppHost* app = GetAppHost()) appId = app->GetAppValue("APPID");
    const int ok = MVGetHtmlData(i1.c_str(), i2.c_str(), i3.c_str(), &block, &length,
                                 appId.empty() ? nullptr : appId.c_str());
    const BOOL got = ok && block;
    if (got) out.assign(static_cast<const char*>(block), length > 0 ? length : 0);
    if (block) free(block);
    return got;
  }
  void Add(const std::string& i1, const std::string& i2, const std::string& i3) override {
    MVAddHtmlData(i1.c_str(), i2.c_str(), i3.c_str(), 0);
  }
  void Remove(const std::string& i1, const std::string& i2, const std::string& i3) override {
    MVRemoveHtmlData(i1.c_str(), i2.c_str(), i3.c_str());
  }
  void Clear(const std::string& i1, const std::string& i2, const std::string& i3) override {
    MVClearHtmlData(i1.c_str(), i2.c_str(), i3.c_str());
  }
};

// A text field of a notice record, up to its first zero byte.
std::string HvRecordText(const char* record, size_t at, size_t length) {
  const char* start = record + at;
  return std::string(start, strnlen(start, length));
}

bool HvEndsWithNoCase(const std::string& text, const std::string& tail) {
  return text.size() >= tail.size() &&
         win::EqualNoCase(text.substr(text.size() - tail.size()), tail);
}

}  // namespace

IHtmlDataSource& EngineHtmlDataSource() {
  static CEngineHtmlData source;
  return source;
}

// ---- The view ----

IMPLEMENT_DYNAMIC(CHtmlViewWnd, CChildViewWnd)

CHtmlViewWnd::CHtmlViewWnd() = default;
CHtmlViewWnd::~CHtmlViewWnd() = default;

IHtmlDataSource& CHtmlViewWnd::DataSource() const {
  return m_pDataSource ? *m_pDataSource : EngineHtmlDataSource();
}

void CHtmlViewWnd::LoadSchemeBlock(const CColorScheme* pScheme) {
  m_strSchemeBlock.clear();
  if (pScheme) pScheme->GetWebStyleSheet(m_strSchemeBlock);
}

void CHtmlViewWnd::SetViewUrl(const std::string& url) {
  m_strUrl = url;
  ForgetUrlTemplate();
}

void CHtmlViewWnd::SetViewUrl(const std::string& url, const std::string& templ,
                              const std::string& p1, const std::string& p2,
                              const std::string& p3) {
  m_strUrl = url;
  m_strUrlTemplate = templ;
  m_strUrlParam[0] = p1;
  m_strUrlParam[1] = p2;
  m_strUrlParam[2] = p3;
}

void CHtmlViewWnd::ForgetUrlTemplate() {
  m_strUrlTemplate.clear();
  for (auto& param : m_strUrlParam) param.clear();
}

void CHtmlViewWnd::SetPageParams(const std::string& area, const std::string& symbol,
                                 const std::string& mode) {
  m_strPageParam[0] = area;
  m_strPageParam[1] = symbol;
  m_strPageParam[2] = mode;
}

void CHtmlViewWnd::ClearPageParams() {
  m_strPageUrl.clear();
  m_strPageTitle.clear();
  for (auto& param : m_strPageParam) param.clear();
}

BOOL CHtmlViewWnd::IsKnownSymbol(const std::string& symbol) {
  if (symbol.empty()) return FALSE;
  CStaticKey key;
  std::string id;
  return key.GetFieldString(symbol, STATIC_FIELD_ID, id) != FIELD_NO_VALUE;
}

void CHtmlViewWnd::ResizeBrowser(int cx, int cy) {
  if (!m_pHtml || !m_pHtml->GetSafeHwnd()) return;
  m_pHtml->MoveWindow(0, 0, cx, cy);
  m_pHtml->Invalidate();
}

void CHtmlViewWnd::ShowSymbol(const std::string& symbol) {
  if (IsKnownSymbol(symbol)) m_strPageParam[1] = symbol;
}

BOOL CHtmlViewWnd::RetargetDocument(const std::string& url, BOOL /*bKeepScheme*/,
                                    BOOL /*bNewEntry*/) {
  if (m_strPageUrl.empty()) return FALSE;
  CDocUrl parsed;
  if (!parsed.Parse(url) || (parsed.GetType() != URL_HTTP && parsed.GetType() != URL_HTTP2))
    return FALSE;
  ClearPageParams();
  // A document the browser hands to a reader keeps the page it came from.
  if (HvEndsWithNoCase(url, ".pdf")) return FALSE;
  SetViewUrl(url);
  if (CqoDoc* doc = GetDocument()) {
    doc->SetTitleText(win::LoadStringText(kHtmlRetargetTitleText));
    doc->SetUrl(parsed);
    doc->AddToRecentList();
  }
  return TRUE;
}

void CHtmlViewWnd::OnUrlTitleChange(const std::string& url, const std::string& title) {
  m_strPageTitle = title;
  CqoDoc* doc = GetDocument();
  if (!doc) return;
  const bool samePage = m_strPageUrl == url;
  m_strPageUrl = url;
  doc->SetTitleText(title);
  CDocUrl parsed;
  if (!samePage && parsed.Parse(url)) doc->SetUrl(parsed);
  doc->AddToRecentList();
}

void CHtmlViewWnd::SetPageInfo(const std::string& area, const std::string& symbol,
                               const std::string& mode) {
  SetPageParams(area, symbol, mode);
}

void CHtmlViewWnd::GetBrowserSize(std::string& out) {
  out.clear();
  if (!m_pHtml || !m_pHtml->GetSafeHwnd() || !IsOnActiveTab()) return;
  CRect rc;
  m_pHtml->GetClientRect(&rc);
  char text[32];
  std::snprintf(text, sizeof text, "%dX%d", rc.Width(), rc.Height());
  out = text;
}

void CHtmlViewWnd::GetValue(const std::string& name, const std::string& /*arg*/,
                            std::string& out) {
  struct CValueRow {
    const char* name;
    void (*read)(CHtmlViewWnd& view, std::string& out);
    bool secret;  // only for a page of the HTML server
  };
  static const CValueRow kRows[] = {
      {"APPVERSION",
       [](CHtmlViewWnd&, std::string& o) {
         CAppHost* app = GetAppHost();
         o = app ? app->GetAppValue("APPVERSION") : std::string();
       }},
      // The style text only for a page that asked for it.
      {"CSSTYPE",
       [](CHtmlViewWnd& v, std::string& o) {
         if (v.m_nCssEnabled) o = v.m_strStyleSheet;
       }},
      {"SLVTYPE", [](CHtmlViewWnd& v, std::string& o) { o = v.m_strSchemeBlock; }},
      {"DATASET",
       [](CHtmlViewWnd&, std::string& o) { o = win::LoadStringText(kHvDefaultDataSet); }},
      {"DDESERVERNAME",
       [](CHtmlViewWnd&, std::string& o) { o = win::LoadStringText(CMgrDDE::kServiceText); }},
      {"COLORSET",
       [](CHtmlViewWnd& v, std::string& o) {
         if (CColorScheme* colors = GetFrameColorTable(&v)) o = std::to_string(colors->GetStyle());
       }},
      {"USERIDFULL",
       [](CHtmlViewWnd&, std::string& o) { o = HvLoginValue(QOV_INFO_USER_ID_FULL); }},
      {"NEWSAUTH", [](CHtmlViewWnd&, std::string& o) { o = HvLoginValue(QOV_INFO_NEWS); }},
      {"MVKEY", [](CHtmlViewWnd&, std::string& o) { o = HvLoginValue(QOV_INFO_MVKEY); }, true},
      {"FULLMENUKEY", [](CHtmlViewWnd&, std::string& o) { o = HvExtraValue("FullMenuKey"); }, true},
      {"MVINITSTRING", [](CHtmlViewWnd&, std::string& o) { o = HvExtraValue("MVInitString"); },
       true},
      {"HTMLKEY", [](CHtmlViewWnd&, std::string& o) { o = HvExtraValue("HtmlKey"); }, true},
  };
  for (const CValueRow& row : kRows)
    if (name == row.name) {
      if (row.secret && !IsHtmlServerAddress(GetShownPageUrl(), HvHtmlServer())) {
        out.clear();
        return;
      }
      row.read(*this, out);
      return;
    }
  out.clear();
}

std::string CHtmlViewWnd::GetShownPageUrl() const {
  return m_pHtml ? m_pHtml->GetLocationURL() : std::string();
}

BOOL CHtmlViewWnd::SetPageValue(const std::string&, const std::string&) { return FALSE; }
BOOL CHtmlViewWnd::GetPageValue(const std::string&, std::string&) { return FALSE; }

int CHtmlViewWnd::SetCssMode(const std::string& first, const std::string& second) {
  const int a = std::atoi(first.c_str());
  const int b = std::atoi(second.c_str());
  if (a == 0 && b == 1) m_nCssEnabled = TRUE;
  return b;
}

BOOL CHtmlViewWnd::OnExternalCall(const std::string& name, const std::vector<std::string>& args,
                                  std::string& result) {
  using Args = std::vector<std::string>;
  struct CCallRow {
    const char* name;
    size_t minArgs;
    BOOL (*run)(CHtmlViewWnd& view, const Args& a, std::string& r);
  };
  static const CCallRow kCalls[] = {
      {"OnUrlTitleChange", 2,
       [](CHtmlViewWnd& v, const Args& a, std::string&) {
         v.OnUrlTitleChange(a[0], a[1]);
         return TRUE;
       }},
      {"SetPageInfo", 3,
       [](CHtmlViewWnd& v, const Args& a, std::string&) {
         v.SetPageInfo(a[0], a[1], a[2]);
         return TRUE;
       }},
      {"GetBrowserSize", 0,
       [](CHtmlViewWnd& v, const Args&, std::string& r) {
         v.GetBrowserSize(r);
         return TRUE;
       }},
      {"GetValue", 1,
       [](CHtmlViewWnd& v, const Args& a, std::string& r) {
         v.GetValue(a[0], a.size() > 1 ? a[1] : std::string(), r);
         return TRUE;
       }},
      {"SetPageValue", 2,
       [](CHtmlViewWnd& v, const Args& a, std::string&) { return v.SetPageValue(a[0], a[1]); }},
      {"GetPageValue", 1,
       [](CHtmlViewWnd& v, const Args& a, std::string& r) { return v.GetPageValue(a[0], r); }},
      {"SetCssMode", 2,
       [](CHtmlViewWnd& v, const Args& a, std::string& r) {
         r = std::to_string(v.SetCssMode(a[0], a[1]));
         return TRUE;
       }},
      {"GetHtmlData", 3,
       [](CHtmlViewWnd& v, const Args& a, std::string& r) {
         v.GetHtmlData(a[0], a[1], a[2], r);
         return TRUE;
       }},
      {"AddHtmlData", 3,
       [](CHtmlViewWnd& v, const Args& a, std::string&) {
         v.AddHtmlData(a[0], a[1], a[2]);
         return TRUE;
       }},
      {"RemoveHtmlData", 3,
       [](CHtmlViewWnd& v, const Args& a, std::string&) {
         v.RemoveHtmlData(a[0], a[1], a[2]);
         return TRUE;
       }},
      {"ClearHtmlData", 3,
       [](CHtmlViewWnd& v, const Args& a, std::string&) {
         v.ClearHtmlData(a[0], a[1], a[2]);
         return TRUE;
       }},
  };
  result.clear();
  for (const CCallRow& row : kCalls)
    if (name == row.name) return args.size() >= row.minArgs ? row.run(*this, args, result) : FALSE;
  return FALSE;
}

void CHtmlViewWnd::OnDocumentComplete(LPCSTR lpszUrl) {
  const std::string url = lpszUrl ? lpszUrl : "";
  if (!m_pHtml || !m_pHtml->GetSafeHwnd()) return;
  if (CqoDoc* doc = GetDocument())
    if (url != kHvBlankPage &&
        (m_strPageUrl.empty() || m_strPageUrl.find(url) != std::string::npos)) {
      const std::string title = m_pHtml->GetLocationName();
      if (!title.empty()) doc->SetTitleText(title);
    }
  m_pHtml->PostMessage(WM_QOHTML_LAYOUT, 0, 0);
  m_pHtml->SetFocusToDocument();
  QoLog().Write(QOLOG_TRACE, "CHtmlViewWnd::OnDocumentComplete() : Url = %s", url.c_str());
}

BOOL CHtmlViewWnd::OnBeforeNavigate(LPCSTR lpszUrl, DWORD /*dwFlags*/, LPCSTR lpszFrame) {
  const std::string url = lpszUrl ? lpszUrl : "";
  if (!lpszFrame || !*lpszFrame) RetargetDocument(url, TRUE, TRUE);
  return FALSE;
}

// ---- HTML data ----

std::string CHtmlViewWnd::ItemKey(const std::string& i1, const std::string& i2,
                                  const std::string& i3) {
  return "[" + i1 + "][" + i2 + "][" + i3 + "]";
}

BOOL CHtmlViewWnd::GetHtmlData(const std::string& i1, const std::string& i2,
                               const std::string& i3, std::string& out) {
  const std::string key = ItemKey(i1, i2, i3);
  auto it = m_items.find(key);
  if (it != m_items.end() && it->second.cached) {
    out = it->second.data;
  } else {
    std::string data;
    if (!DataSource().Get(i1, i2, i3, data)) return FALSE;
    // A block read without a subscription is cached too, with nothing to end later.
    CHtmlItem& item = m_items[key];
    if (it == m_items.end()) {
      item.i1 = i1;
      item.i2 = i2;
      item.i3 = i3;
    }
    item.cached = true;
    item.data = data;
    out = data;
  }
  if (m_pHtml && m_pHtml->GetSafeHwnd()) m_pHtml->PostMessage(WM_QOHTML_LAYOUT, 0, 0);
  return TRUE;
}

void CHtmlViewWnd::AddHtmlData(const std::string& i1, const std::string& i2,
                               const std::string& i3) {
  const std::string key = ItemKey(i1, i2, i3);
  auto it = m_items.find(key);
  if (it != m_items.end() && it->second.i1 == i1 && it->second.subscribed) return;
  CHtmlItem& item = m_items[key];
  item.i1 = i1;
  item.i2 = i2;
  item.i3 = i3;
  item.subscribed = true;
  DataSource().Add(i1, i2, i3);
}

void CHtmlViewWnd::RemoveHtmlData(const std::string& i1, const std::string& i2,
                                  const std::string& i3) {
  auto it = m_items.find(ItemKey(i1, i2, i3));
  if (it == m_items.end() || it->second.i1 != i1) return;
  const bool subscribed = it->second.subscribed;
  m_items.erase(it);
  if (subscribed) DataSource().Remove(i1, i2, i3);
}

void CHtmlViewWnd::ClearHtmlData(const std::string& i1, const std::string& i2,
                                 const std::string& i3) {
  DataSource().Clear(i1, i2, i3);
}

void CHtmlViewWnd::RemoveHtmlDataSubscriptions() {
  for (const auto& [key, item] : m_items)
    if (item.subscribed) DataSource().Remove(item.i1, item.i2, item.i3);
  m_items.clear();
}

void CHtmlViewWnd::ClearHtmlDataSubscriptions() {
  for (const auto& [key, item] : m_items)
    if (item.subscribed) {
      DataSource().Remove(item.i1, item.i2, item.i3);
      DataSource().Clear(item.i1, item.i2, item.i3);
    }
  m_items.clear();
}

BOOL CHtmlViewWnd::OnHtmlDataChanged(const std::string& i1, const std::string& i2,
                                     const std::string& i3) {
  auto it = m_items.find(ItemKey(i1, i2, i3));
  if (it == m_items.end() || !it->second.subscribed || it->second.i1 != i1) return FALSE;
  // A failed read leaves an empty block: the page reads "nothing" rather than stale data.
  std::string data;
  DataSource().Get(i1, i2, i3, data);
  it->second.cached = true;
  it->second.data = data;
  if (m_pHtml) m_pHtml->FireEvent(kHvDataChangeEvent, {i1, i2, i3});
  return TRUE;
}

LRESULT CHtmlViewWnd::OnDataNotice(int nType, const void* pRecord) {
  if (nType != kHtmlDataNoticeType || !pRecord) return 0;
  const auto* record = static_cast<const char*>(pRecord);
  using L = CHtmlDataNoticeLayout;
  OnHtmlDataChanged(HvRecordText(record, L::kItem1, L::kItem1Len),
                    HvRecordText(record, L::kItem2, L::kItem2Len),
                    HvRecordText(record, L::kItem3, L::kItem3Len));
  return 1;
}

LRESULT CHtmlViewWnd::OnReloadPage() {
  if (m_pHtml && m_pHtml->GetSafeHwnd()) m_pHtml->MoveScrollBar(0, TRUE);
  ClearHtmlDataSubscriptions();
  if (m_pHtml && m_pHtml->GetSafeHwnd()) {
    m_pHtml->Refresh();
    m_pHtml->PostMessage(WM_QOHTML_LAYOUT, 0, 0);
  }
  return 0;
}

// ---- Window ----

int CHtmlViewWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CChildViewWnd::OnCreate(lpCreateStruct) == -1) return -1;
  m_fontSize.ResetSize();
  return 0;
}

void CHtmlViewWnd::OnDestroy() {
  if (m_pHtml && m_pHtml->GetSafeHwnd()) {
    m_pHtml->FireEvent(kHvUnloadEvent);
    m_pHtml->SetHtmlExternal(nullptr);
    m_pHtml->ShowWindow(SW_HIDE);
    m_pHtml->Stop();
    m_pHtml->ReturnHandler();
  }
  RemoveHtmlDataSubscriptions();
  CChildViewWnd::OnDestroy();
}

void CHtmlViewWnd::OnSize(UINT nType, int cx, int cy) {
  CChildViewWnd::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  if (m_pHtml && m_pHtml->GetSafeHwnd()) ResizeBrowser(cx, cy);
}

void CHtmlViewWnd::OnSetFocus(CWnd* pOldWnd) {
  CChildViewWnd::OnSetFocus(pOldWnd);
  if (m_pHtml && m_pHtml->GetSafeHwnd()) m_pHtml->SetFocusToDocument();
}

BOOL CHtmlViewWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case WM_MV_NOTIFY:
      *pResult = OnDataNotice(static_cast<int>(wParam), reinterpret_cast<const void*>(lParam));
      return TRUE;
    case QOM_SYMBOL_TEXT: {
      const auto* text = reinterpret_cast<const char*>(wParam);
      ShowSymbol(text ? text : "");
      *pResult = 1;
      return TRUE;
    }
    case QOM_RELOAD_DATA:
      *pResult = OnReloadPage();
      return TRUE;
    case QOM_COLOR_CHANGED: {
      CColorScheme* colors = GetFrameColorTable(this);
      if (m_nCssEnabled && colors) {
        LoadSchemeBlock(colors);
        m_strStyleSheet = BuildCss(colors, &m_fontSize);
        if (m_pHtml && m_pHtml->GetSafeHwnd()) {
          m_pHtml->FireEvent(kHvSetCssEvent);
          m_pHtml->SetScrollBarColor(colors->GetStyle());
          m_pHtml->Invalidate();
        }
      }
      *pResult = 0;
      return TRUE;
    }
    default:
      return CChildViewWnd::OnMessage(message, wParam, lParam, pResult);
  }
}
