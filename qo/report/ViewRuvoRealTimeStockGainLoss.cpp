#include "qo/report/ViewRuvoRealTimeStockGainLoss.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <random>

#include "qo/base/SharedUtil.h"
#include "qo/report/ViewMessages.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/SessionHost.h"
#include "qo/session/UidMgr.h"
#include "qo/session/WebAuth.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/TradeColor.h"
#include "qoTrade/TradeLog.h"
#include "qoUtil/EncryptEngine.h"
#include "web/WebView.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"
#include "win/Profile.h"

IMPLEMENT_DYNCREATE(CViewRuvoRealTimeStockGainLoss, CViewTitleBase)

namespace {

constexpr const char* kGainLossBlank = "about:blank";
constexpr DWORD kGainLossBrowserStyle = 0x51000000;
constexpr const char* kGainLossPath =
    "/TSWeb/loginForOutside.asp?i=%s&t=%s&m=%s&linkName=C0305&source=d";
constexpr const char* kGainLossHostSetting = "OutsideLoginHost";

std::string GainLossField(const char* field, size_t size) {
  return std::string(field, strnlen(field, size));
}

bool IsWebAddress(const std::string& address) {
  return address.rfind("https://", 0) == 0 || address.rfind("http://", 0) == 0;
}

}  // namespace

// ---- Rules ----

std::string FormatGainLossGuid(const uint8_t b[16]) {
  const unsigned long first = (static_cast<unsigned long>(b[0]) << 24) |
                              (static_cast<unsigned long>(b[1]) << 16) |
                              (static_cast<unsigned long>(b[2]) << 8) | b[3];
  const unsigned second = (static_cast<unsigned>(b[4]) << 8) | b[5];
  const unsigned third = (static_cast<unsigned>(b[6]) << 8) | b[7];
  char text[40];
  std::snprintf(text, sizeof text, "%08lX-%04X-%04x-%02X%02X-%02X%02X%02X%02X%02X%02X", first,
                second, third, b[8], b[9], b[10], b[11], b[12], b[13], b[14], b[15]);
  return text;
}

std::string MakeGainLossGuid() {
  static thread_local std::mt19937_64 generator{std::random_device{}()};
  uint8_t bytes[16];
  for (int i = 0; i < 16; i += 8) {
    const uint64_t v = generator();
    std::memcpy(bytes + i, &v, 8);
  }
  // Version 4, variant 1, as a system GUID is made.
  bytes[6] = static_cast<uint8_t>((bytes[6] & 0x0F) | 0x40);
  bytes[8] = static_cast<uint8_t>((bytes[8] & 0x3F) | 0x80);
  return FormatGainLossGuid(bytes);
}

std::string GainLossAccountPart(const std::string& number) {
  const size_t mark = number.find("###");
  if (mark != std::string::npos) return number.substr(mark + 3);
  return number.size() > 2 ? number.substr(2) : std::string();
}

std::string FillGainLossAddress(const std::string& format, const std::string& i,
                                const std::string& t, const std::string& m) {
  return FillGainLossAddress(format, std::vector<std::string>{i, t, m});
}

std::string FillGainLossAddress(const std::string& format, const std::vector<std::string>& values) {
  std::string out;
  std::size_t next = 0;
  for (size_t p = 0; p < format.size(); ++p) {
    if (format[p] != '%') {
      out += format[p];
      continue;
    }
    const char d = p + 1 < format.size() ? format[p + 1] : '\0';
    if (d == '%') {
      out += '%';
    } else if (d == 's') {
      if (next < values.size()) out += CUrlEncoder::Encode(values[next++]);
    } else {
      return {};  // a directive that would read values the format does not get
    }
    ++p;
  }
  return out;
}

std::string BuiltInGainLossFormat(const std::string& host) {
  return BuiltInGainLossFormat(host, kGainLossPath);
}

std::string BuiltInGainLossFormat(const std::string& host, const char* pszPath) {
  return host.empty() || !pszPath ? std::string() : "https://" + host + pszPath;
}

// ---- The view ----

CViewRuvoRealTimeStockGainLoss::CViewRuvoRealTimeStockGainLoss()
    : CViewRuvoRealTimeStockGainLoss(kTemplate, kGainLossPath, kGainLossHostSetting) {}

CViewRuvoRealTimeStockGainLoss::CViewRuvoRealTimeStockGainLoss(UINT nTemplate,
                                                               const char* pszBuiltInPath,
                                                               const char* pszHostSetting)
    : CViewTitleBase(nTemplate), m_pszPath(pszBuiltInPath), m_pszHostSetting(pszHostSetting) {}

CViewRuvoRealTimeStockGainLoss::~CViewRuvoRealTimeStockGainLoss() { DestroyBrowser(); }

int CViewRuvoRealTimeStockGainLoss::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewTitleBase::OnCreate(lpCreateStruct) == -1) return -1;
  if (!CreateTitleControls(VIEW_TITLE_LABELS | VIEW_TITLE_ACCOUNT | VIEW_TITLE_QUERY, kQueryId))
    return -1;
  // Without a browser the view shows its background and queries do nothing.
  CreateBrowser(std::string());
  return 0;
}

BOOL CViewRuvoRealTimeStockGainLoss::CreateBrowser(const std::string& address) {
  DestroyBrowser();
  CRect rc;
  if (GetParent()) GetClientRect(&rc);
  if (!m_wndBrowser.Create(nullptr, "", kGainLossBrowserStyle, rc, this, IDC_VIEW_BROWSER))
    return FALSE;
  auto browser = std::make_unique<web::CWebView>();
  if (!browser->Attach(m_wndBrowser.m_hWnd)) {
    m_wndBrowser.DestroyWindow();
    return FALSE;
  }
  m_pBrowser = std::move(browser);
  // Nothing dropped on the page navigates it away from the account's page.
  m_pBrowser->SetDropTarget(false);
  return m_pBrowser->Navigate(address.empty() ? kGainLossBlank : address);
}

void CViewRuvoRealTimeStockGainLoss::DestroyBrowser() {
  if (!m_wndBrowser.m_hWnd) return;
  if (m_pBrowser) m_pBrowser->Detach();
  m_pBrowser.reset();
  m_wndBrowser.DestroyWindow();
}

void CViewRuvoRealTimeStockGainLoss::OnDestroy() {
  DestroyBrowser();
  CViewTitleBase::OnDestroy();
}

void CViewRuvoRealTimeStockGainLoss::OnInitialUpdate() {
  if (m_bInitialUpdated) return;
  m_bInitialUpdated = true;
  CViewTitleBase::OnInitialUpdate();
}

void CViewRuvoRealTimeStockGainLoss::OnSize(UINT nType, int cx, int cy) {
  CViewTitleBase::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  CRect rc(0, 0, cx, cy);
  if (GetFooterBarHeight() > 0) DockBottomBar(rc, rc, GetFooterBar());
  if (m_wndBrowser.m_hWnd) {
    const int top = std::min<int>(GetTitleBottom(), rc.bottom);
    m_wndBrowser.MoveWindow(0, top, cx, rc.bottom - top, TRUE);
  }
}

void CViewRuvoRealTimeStockGainLoss::OnPaintView() { PaintBackdropAbove(nullptr); }

void CViewRuvoRealTimeStockGainLoss::SetQueryUiState(BOOL bEnable) {
  if (CXTButton* button = GetQueryButton()) button->EnableWindow(bEnable);
}

bool CViewRuvoRealTimeStockGainLoss::IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) {
  return pAccount &&
         (pAccount->nAccType == 0 || pAccount->nAccType == 1 || pAccount->nAccType == 4);
}

void CViewRuvoRealTimeStockGainLoss::OnTradeServiceChanged(const std::string& strServiceId,
                                                           BOOL bConnected) {
  CViewTitleBase::OnTradeServiceChanged(strServiceId, bConnected);
  if (bConnected) return;
  m_strAddress = kGainLossBlank;
  NavigateWithLogin();
}

std::string CViewRuvoRealTimeStockGainLoss::OutsideLoginHost() const {
  if (!m_strHost.empty()) return m_strHost;
  char buffer[256] = {};
  GetPrivateProfileString("Web", m_pszHostSetting, "", buffer, sizeof buffer,
                          (GetModuleFolder() + "\\qo.ini").c_str());
  return buffer;
}

std::string CViewRuvoRealTimeStockGainLoss::BuildAddress() {
  const NXP_ACCOUNT_RECORD* account = GetSelectedAccount();
  if (!account) return {};
  std::string address;
  const std::string configured = GetViewInfoText2();
  const std::string i = GainLossField(account->szIDNO, sizeof account->szIDNO);
  const std::string t =
      GainLossAccountPart(GainLossField(account->szTradeKey, sizeof account->szTradeKey));
  const std::string m = MakeGainLossGuid();
  if (!configured.empty()) address = FillGainLossAddress(configured, i, t, m);
  if (address.empty())
    address = FillGainLossAddress(BuiltInGainLossFormat(OutsideLoginHost(), m_pszPath), i, t, m);
  if (address.empty())
    TradeLog().Write(QOLOG_INFO,
                     "CViewRuvoRealTimeStockGainLoss: the gain-and-loss page is not available "
                     "(no address format, no outside-login host)");
  return address;
}

void CViewRuvoRealTimeStockGainLoss::RunGainLossQuery() {
  CXTButton* button = GetQueryButton();
  if (button && !button->IsWindowEnabled()) return;
  CComboBox* combo = GetAccountCombo();
  if (!OnAccountSelected(combo ? combo->GetCurSel() : -1, TRUE)) return;
  SetQueryUiState(FALSE);
  const std::string address = BuildAddress();
  if (!address.empty()) {
    m_strAddress = address;
    NavigateWithLogin();
  }
  SetQueryUiState(TRUE);
}

BOOL CViewRuvoRealTimeStockGainLoss::NavigateWithLogin() {
  CRect rc;
  GetClientRect(&rc);
  if (rc.IsRectEmpty() || !m_pBrowser) return FALSE;
  // The blank page needs no login: it replaces the account's page also when the service's
  // login records are gone.
  if (!IsWebAddress(m_strAddress)) return m_pBrowser->Navigate(m_strAddress);
  CUidMgr* uids = GetUidMgrArray().FindTradeService(DealMgr()->GetActServiceTSID());
  if (!uids) return FALSE;
  const NXP_ACCOUNT_RECORD* account = GetSelectedAccount();
  std::string headers = uids->BuildHeaders(
      account ? GainLossField(account->szAccount, sizeof account->szAccount) : std::string());
  std::string plain = GetLoginCodeText();
  std::string stamp, code, post;
  int length = 0;
  const BOOL coded = BuildEncryptedUserId(plain, stamp, code, std::string());
  std::fill(plain.begin(), plain.end(), '\0');
  if (!coded) {
    // Without the shared key no login code is made: the page asks for the login itself.
    TradeLog().Write(QOLOG_INFO, "CViewRuvoRealTimeStockGainLoss: no login code, page without it");
    return m_pBrowser->Navigate(m_strAddress, headers);
  }
  std::string body = "time=" + stamp + "&pwd=" + code;
  const BOOL encrypted = BuildEncHeaders(body, headers, post, length);
  std::fill(body.begin(), body.end(), '\0');
  std::fill(code.begin(), code.end(), '\0');
  if (!encrypted) return m_pBrowser->Navigate(m_strAddress, headers);
  TradeLog().Write(QOLOG_INFO, "CViewRuvoRealTimeStockGainLoss: navigate, time %s, post %d bytes",
                   stamp.c_str(), length);
  return m_pBrowser->Navigate(m_strAddress, headers, post);
}

std::string CViewRuvoRealTimeStockGainLoss::GetLoginCodeText() const {
  CLoginInfo* login = GetLoginInfo();
  return login ? login->Name() : std::string();
}

BOOL CViewRuvoRealTimeStockGainLoss::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id == kQueryId && (HIWORD(wParam) == BN_CLICKED || lParam == 0)) {
    SetQueryLog(1);
    RunGainLossQuery();
    return TRUE;
  }
  // The page follows the account only on the next query.
  if (id == IDC_VIEW_ACCOUNT_COMBO && HIWORD(wParam) == CBN_SELCHANGE) return TRUE;
  return CViewTitleBase::OnCommand(wParam, lParam);
}
