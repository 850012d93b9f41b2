#include "qo/trade/TradeMenuAction.h"

#include <cstdio>
#include <memory>

#include "crypt/WinCrypt.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/SharedUtil.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/SessionHost.h"
#include "qo/session/ShellUtil.h"
#include "qo/session/TradeSvcBase.h"
#include "qo/session/UidMgr.h"
#include "qo/session/WebAuth.h"
#include "qo/trade/HtmlDocHelpers.h"
#include "qo/trade/IEWindow.h"
#include "qo/trade/IEWindowEvents.h"
#include "qoTrade/DealMgr.h"
#include "qoUI/QOHtmlCtrl.h"
#include "web/WebView.h"
#include "win/Module.h"
#include "win/Profile.h"
#include "win/TextUtil.h"

IMPLEMENT_DYNCREATE(CMenuCustomHandler, CWnd)
IMPLEMENT_DYNCREATE(CMenuPurchaseHandler, CMenuCustomHandler)
IMPLEMENT_DYNCREATE(CMenuWKFFormFiller, CMenuCustomHandler)
IMPLEMENT_DYNCREATE(CMenuTrustMITAuthHandler, CMenuCustomHandler)
IMPLEMENT_DYNCREATE(CMenuCAHandler, CMenuCustomHandler)

namespace menuaction {

constexpr UINT kAppTitle = 57344;
constexpr int kRuleAView = 7001;
constexpr int kRuleBView1 = 7005;
constexpr int kRuleBView2 = 7006;
// The broker page's fixed numbers of code rule B.
constexpr long long kRuleBDivisor = 7;
constexpr long long kRuleBModulus = 1000000;
constexpr const char* kSubmitScript = "document.insert.submit()";
constexpr const char* kIdField = "_idno";
constexpr const char* kPasswordField = "_passwd";
// Bounds of a form walk: a page never holds this many forms or controls.
constexpr int kMaxForms = 256;
constexpr int kMaxElements = 4096;

// The login record's id and password texts.
void LoginTexts(std::string& id, std::string& password) {
  CLoginInfo* login = GetLoginInfo();
  id = login ? login->Name() : std::string();
  password = login ? login->Password() : std::string();
}

// Writes the text as the control's value (the page reads an input's value, not its text); the
// text travels as a string literal, never as script.
BOOL SetInputValue(const CHtmlElementRef& element, const std::string& text) {
  if (!element) return FALSE;
  return ExecPageScript(element.pDoc, "var e=" + element.strExpr + ";if(!e)throw 0;e.value=" +
                                          web::ScriptString(text) + ";") == S_OK;
}

int DigitAt(const std::string& text, size_t index) {
  if (index >= text.size()) return 0;
  const char c = text[index];
  return c >= '0' && c <= '9' ? c - '0' : 0;
}

// The form filler's record of one click: it opens the page, fills its login form once the page
// has loaded, and frees itself (the browser window stays the user's).
class CMenuFormFillRecord : public IEWindowEvents {
 public:
  CMenuFormFillRecord(std::string url, std::string id, std::string password)
      : m_strUrl(std::move(url)), m_strId(std::move(id)), m_strPassword(std::move(password)) {
    m_window.SetReceiver(this);
  }
  ~CMenuFormFillRecord() override {
    m_window.SetReceiver(nullptr);
    m_window.Close(false);
  }

  BOOL Open() {
    if (m_strUrl.empty()) return TRUE;
    return SUCCEEDED(m_window.Open(m_strUrl)) ? TRUE : FALSE;
  }

  void OnDocumentComplete(CQOHtmlCtrl* pBrowser) override {
    try {
      Fill(pBrowser);
    } catch (...) {
      QoLog().Write(QOLOG_ERROR, "CMenuWKFFormFiller: filling the page fails.");
    }
    delete this;
  }
  void OnQuit() override { delete this; }

 private:
  void Fill(CQOHtmlCtrl* pBrowser) {
    // Login values go only into a page of the address's own origin.
    std::unique_ptr<CHtmlDocument> doc = GetHtmlDocument(pBrowser, m_strUrl);
    if (!doc) return;
    const CHtmlElementRef forms = GetDocumentForms(doc.get());
    for (int f = 0; f < kMaxForms; ++f) {
      const CHtmlElementRef form = GetForm(forms, f);
      if (!form) break;
      int set = 0;
      for (int e = 0; e < kMaxElements; ++e) {
        const CHtmlElementRef element = GetFormElement(form, e);
        const std::string tag = GetElementTagName(element);
        if (tag.empty()) break;
        if (tag != "INPUT") continue;
        const std::string name = GetInputName(element);
        if (name == kIdField && SetInputValue(element, m_strId)) ++set;
        if (name == kPasswordField && SetInputValue(element, m_strPassword)) ++set;
      }
      if (set == 2) ExecPageScript(doc.get(), kSubmitScript);
    }
  }

  std::string m_strUrl;
  std::string m_strId;
  std::string m_strPassword;
  CIEWindow m_window;
};

// A browser window of ours, shown, that the caller navigates and then leaves to the user.
std::unique_ptr<CIEWindow> StartBrowserWindow() {
  auto window = std::make_unique<CIEWindow>();
  if (FAILED(window->Open("about:blank")) || !window->GetBrowser()) return nullptr;
  return window;
}

}  // namespace menuaction

const char* const CMenuTrustMITAuthHandler::kDefaultPage =
    "/TSWeb/TradeAgree/agreeSVLogin.asp?CID=%s&GUID=%s&IP=%s&bookGUID=%s";
const char* const CMenuTrustMITAuthHandler::kBookGuid = "A4E0962B-5C1F-4D83-8E27-B09C6A154F3D";

std::string CMenuTrustMITAuthHandler::GetDefaultAddress() {
  // The broker's web host is the installation's: the user's ids never go to a host it did not
  // name.
  const std::string host = win::Trim(win::ProfileGetString(GetModuleFolder() + "\\qo.ini", "Web",
                                                           "TrustAgreeHost", std::string()));
  if (host.empty()) return std::string();
  return (host.back() == '/' ? host.substr(0, host.size() - 1) : host) + kDefaultPage;
}

// ---- Pieces ----

std::string FillTextPlaces(const std::string& format, const std::vector<std::string>& values) {
  std::string out;
  size_t next = 0;
  for (size_t i = 0; i < format.size(); ++i) {
    if (format[i] == '%' && i + 1 < format.size()) {
      if (format[i + 1] == 's') {
        if (next < values.size()) out += values[next];
        ++next;
        ++i;
        continue;
      }
      if (format[i + 1] == '%') {
        out += '%';
        ++i;
        continue;
      }
    }
    out += format[i];
  }
  return out;
}

std::string ExtractAgreementGuid(const std::string& tradeKey) {
  const size_t mark = tradeKey.find("###");
  if (mark == std::string::npos) return std::string();
  std::string guid = tradeKey.substr(mark + 3);
  guid.erase(0, guid.find_first_not_of('{') == std::string::npos ? guid.size()
                                                                 : guid.find_first_not_of('{'));
  const size_t last = guid.find_last_not_of('}');
  guid.erase(last == std::string::npos ? 0 : last + 1);
  return guid;
}

std::string AdapterEntryAddress(const std::string& entry) {
  const size_t colon = entry.find(':');
  if (colon == std::string::npos) return std::string();
  return win::Trim(entry.substr(colon + 1));
}

std::string FirstAdapterAddress() {
  // The program's adapter list leaves out adapters without a hardware address (the loopback),
  // so the page gets the address of a real adapter.
  std::vector<std::string> list;
  if (GetMacAddressList(list, TRUE) <= 0) return std::string();
  return AdapterEntryAddress(list.front());
}

BOOL BuildVerifyCodeText(int nViewId, const std::string& loginId, const std::tm& now,
                         std::string& code) {
  using namespace menuaction;
  if (nViewId == kRuleAView) {
    // The last four characters as digits; a shorter id reads its missing ones as 0.
    int d[4] = {0, 0, 0, 0};
    const long long n = static_cast<long long>(loginId.size());
    for (int i = 0; i < 4; ++i)
      if (n - 4 + i >= 0) d[i] = DigitAt(loginId, static_cast<size_t>(n - 4 + i));
    const int value =
        d[0] * (now.tm_mon + 1) + d[1] * now.tm_mday + d[2] * now.tm_min + d[3] * now.tm_sec;
    code = loginId + std::to_string(value);
    return TRUE;
  }
  if (nViewId == kRuleBView1 || nViewId == kRuleBView2) {
    const long long date = (now.tm_year + 1900) * 10000LL + (now.tm_mon + 1) * 100LL + now.tm_mday;
    long long number = 0;
    for (size_t i = 1; i < loginId.size() && loginId[i] >= '0' && loginId[i] <= '9'; ++i)
      number = number < 100000000000000LL ? number * 10 + (loginId[i] - '0') : number;
    code = std::to_string((date + number) / kRuleBDivisor % kRuleBModulus);
    return TRUE;
  }
  return FALSE;
}

std::string Md5HexDigest(const std::string& text) {
  HCRYPTPROV prov = 0;
  HCRYPTHASH hash = 0;
  std::string hex;
  if (!CryptAcquireContext(&prov, nullptr, nullptr, PROV_RSA_FULL, CRYPT_VERIFYCONTEXT)) return hex;
  BYTE value[16] = {};
  DWORD length = sizeof value;
  if (CryptCreateHash(prov, CALG_MD5, 0, 0, &hash) &&
      CryptHashData(hash, reinterpret_cast<const BYTE*>(text.data()),
                    static_cast<DWORD>(text.size()), 0) &&
      CryptGetHashParam(hash, HP_HASHVAL, value, &length, 0)) {
    char two[3];
    for (DWORD i = 0; i < length; ++i) {
      std::snprintf(two, sizeof two, "%.2x", value[i]);
      hex += two;
    }
  }
  if (hash) CryptDestroyHash(hash);
  CryptReleaseContext(prov, 0);
  return hex;
}

BOOL BuildVerifiedAddressAt(const std::string& loginId, const std::string& format,
                            const CTradeMenuActionItem* pItem, const std::tm& now,
                            std::string& out) {
  if (!pItem) return FALSE;
  std::string code;
  if (!BuildVerifyCodeText(pItem->nViewId, loginId, now, code)) return FALSE;
  char date[16], time[16];
  std::strftime(date, sizeof date, "%Y%m%d", &now);
  std::strftime(time, sizeof time, "%H%M%S", &now);
  out = FillTextPlaces(format, {loginId, date, time, Md5HexDigest(code)});
  return TRUE;
}

BOOL BuildVerifiedAddress(const std::string& tsid, const std::string& format,
                          const CTradeMenuActionItem* pItem, std::string& out) {
  if (!pItem) return FALSE;
  CMgrNX2* trade = GetMgrNX();
  const int index = trade ? trade->FindTradeServiceIndex(tsid) : -1;
  if (index == -1) return FALSE;
  CTradeSvcBase* service = trade->GetTradeServiceAt(index);
  const std::string loginId = service ? service->GetTradeUid() : std::string();
  const std::time_t t = std::time(nullptr);
  std::tm now{};
  localtime_r(&t, &now);
  return BuildVerifiedAddressAt(loginId, format, pItem, now, out);
}

// ---- Handlers ----

BOOL CMenuCustomHandler::Execute(const std::string& url, const std::string&,
                                 const CTradeMenuActionItem*) {
  return OpenUrlInBrowser(url, std::string(), win::LoadStringText(menuaction::kAppTitle),
                          std::string());
}

BOOL CMenuPurchaseHandler::Execute(const std::string& url, const std::string& tsid,
                                   const CTradeMenuActionItem*) {
  std::unique_ptr<CIEWindow> window = menuaction::StartBrowserWindow();
  if (!window) return FALSE;
  CUidMgr* uids = GetUidMgrArray().FindTradeService(tsid);
  if (!uids) {
    window->Close(true);
    return FALSE;
  }
  std::string headers = uids->BuildHeaders(std::string());
  std::string id, password;
  menuaction::LoginTexts(id, password);
  // The login code is made for this click only and never logged.
  std::string stamp, code;
  if (!BuildEncryptedUserId(password, stamp, code, std::string())) {
    window->Close(true);
    return FALSE;
  }
  const std::string body = "time=" + stamp + "&pwd=" + code;
  std::string encrypted;
  int length = 0;
  if (!BuildEncHeaders(body, headers, encrypted, length)) {
    window->Close(true);
    return FALSE;
  }
  const BOOL accepted = window->GetBrowser()->Navigate(
      url.c_str(), 0, nullptr, headers.c_str(), encrypted.data(), static_cast<DWORD>(length));
  // The window stays open as the user's own.
  window->Close(!accepted);
  return accepted;
}

BOOL CMenuWKFFormFiller::Execute(const std::string& url, const std::string&,
                                 const CTradeMenuActionItem*) {
  std::string id, password;
  menuaction::LoginTexts(id, password);
  auto* record = new menuaction::CMenuFormFillRecord(url, id, password);
  if (url.empty()) {
    // No page will load: nothing will free the record later.
    delete record;
    return TRUE;
  }
  if (!record->Open()) {
    delete record;
    return TRUE;
  }
  return TRUE;
}

BOOL CMenuTrustMITAuthHandler::Execute(const std::string& url, const std::string& tsid,
                                       const CTradeMenuActionItem* pItem) {
  const std::string format = url.empty() ? GetDefaultAddress() : url;
  if (format.empty()) {
    QoLog().Write(QOLOG_INFO, "CMenuTrustMITAuthHandler: the trust-agreement page not available");
    return FALSE;
  }
  CUidMgr* uids = GetUidMgrArray().FindTradeService(tsid);
  if (!uids) return FALSE;
  const std::string cid = uids->GetCurrentUid();
  if (cid.empty()) return FALSE;
  CDealMgr* deals = DealMgr();
  const CTradeService* active =
      deals ? deals->GetTradeService(deals->GetActServiceTSID()) : nullptr;
  if (!active) {
    ShowMessageBox(nullptr, "CTradeServiceQot error!!", 0);
    return FALSE;
  }
  std::string guid;
  for (const NXP_ACCOUNT_RECORD& account : active->GetAccounts()) {
    // The agreement GUID travels in the trade key after its "###".
    guid = ExtractAgreementGuid(
        std::string(account.szTradeKey, strnlen(account.szTradeKey, sizeof account.szTradeKey)));
    break;
  }
  const std::string ip = FirstAdapterAddress();
  const std::string book = pItem ? std::string() : std::string(kBookGuid);
  const std::string address = FillTextPlaces(format, {cid, guid, ip, book});
  CIEWindow window;
  if (FAILED(window.Open(address))) {
    window.Close(true);
    return FALSE;
  }
  window.Close(false);
  return TRUE;
}

BOOL CMenuCAHandler::Execute(const std::string& url, const std::string& tsid,
                             const CTradeMenuActionItem* pItem) {
  std::string address = url;
  std::string verified;
  if (BuildVerifiedAddress(tsid, url, pItem, verified)) address = verified;
  return CMenuCustomHandler::Execute(address, tsid, pItem);
}
