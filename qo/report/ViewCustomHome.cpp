/*
 * Shows one configured web page in a browser that fills the view and names the user to it in three
 * request headers. LoadViewState settles the address, OnCreate makes the browser on a blank page,
 * and OnInitialUpdate builds the headers and goes to the address, so it needs both earlier steps.
 * DestroyBrowser takes the browser down from OnDestroy, the destructor or a repeated
 * CreateBrowser.
 */
#include "qo/report/ViewCustomHome.h"

#include <cstring>

#include "QOVObj/QOVObj.h"
#include "QOVProxy/QOVProxy.h"
#include "qo/report/ViewMessages.h"
#include "qo/session/UidMgr.h"
#include "qo/session/WebAuth.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/TradeColor.h"
#include "qoUtil/EncryptEngine.h"
#include "toolkit/PropExchange.h"
#include "web/WebView.h"
#include "win/Dc.h"
#include "win/Gdi.h"

IMPLEMENT_DYNCREATE(CViewCustomHome, CViewBase)

namespace {

constexpr const char* kBlankPage = "about:blank";
constexpr DWORD kBrowserStyle = WS_CHILD | WS_VISIBLE | WS_MAXIMIZE;

}  // namespace

std::string BuildCustomHomeHeaders(const std::string& userId, const std::string& timeValue,
                                   const std::string& appKey) {
  // The engine's results are not checked: the page gets what it made (empty where it made none).
  CEncryptEngine engine;
  engine.Init();
  std::string seed;
  engine.GenSeed(timeValue + appKey, seed);
  std::string cipher;
  engine.EncryptMessage(seed, userId, cipher);
  // The cipher may hold bytes such as CR or LF, which would break the header line; URL encoding
  // keeps them out.
  const std::string code = CUrlEncoder::Encode(cipher);
  return "QOC-USER: " + userId + "\r\nQOC-TIME: " + timeValue + "\r\nQOC-CODE: " + code + "\r\n";
}

CViewCustomHome::CViewCustomHome() : CViewBase(kDefaultTemplate) {}
CViewCustomHome::~CViewCustomHome() { DestroyBrowser(); }

void CViewCustomHome::LoadViewState(CXTPPropExchange* pPX) {
  // An address once set is kept: the last line leaves at least the blank page, so a second loading
  // exchange stops here, as does a storing one.
  if (!pPX || !m_strHomeAddress.empty() || !pPX->IsLoading()) return;
  PX_String(pPX, "ViewUrl", m_strHomeAddress, "");
  PX_DWord(pPX, "ServiceType", m_dwAddressSource, 0);
  if (m_dwAddressSource == kServiceAddress) {
    // Looked up into a local, so a failed lookup leaves the "ViewUrl" address in force.
    std::string address;
    if (GetServiceHomeAddress(address)) m_strHomeAddress = address;
  }
  if (m_strHomeAddress.empty()) m_strHomeAddress = kBlankPage;
}

BOOL CViewCustomHome::GetServiceHomeAddress(std::string& address) {
  CUidMgr* uids = GetUidMgrArray().FindTradeService(DealMgr()->GetActServiceTSID());
  if (!uids) return FALSE;
  const CUidRecord* record = uids->FindByUid(uids->SetMainUid(std::string()));
  if (!record || record->m_arrAccounts.empty() || !record->m_arrAccounts.front()) return FALSE;
  const NXP_ACCOUNT_RECORD& entry = *record->m_arrAccounts.front();
  // strnlen, because the field may fill its array without a closing null.
  const std::string text(entry.szAccount, strnlen(entry.szAccount, sizeof entry.szAccount));
  if (text.empty()) return FALSE;
  address = CUrlEncoder::Decode(text);
  return TRUE;
}

int CViewCustomHome::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewBase::OnCreate(lpCreateStruct) == -1) return -1;
  // Without a browser the view shows its background only.
  CreateBrowser(this, std::string());
  return 0;
}

BOOL CViewCustomHome::CreateBrowser(CWnd* pParent, const std::string& address) {
  if (m_wndBrowser.m_hWnd) DestroyBrowser();
  if (!pParent || !pParent->m_hWnd) return FALSE;
  CRect rc;
  pParent->GetClientRect(&rc);
  if (!m_wndBrowser.Create(nullptr, "", kBrowserStyle, rc, pParent, IDC_VIEW_BROWSER)) return FALSE;
  auto browser = std::make_unique<web::CWebView>();
  if (!browser->Attach(m_wndBrowser.m_hWnd)) {
    m_wndBrowser.DestroyWindow();
    return FALSE;
  }
  // A link or file dropped on the home page must not take the view elsewhere.
  browser->SetDropTarget(false);
  // Set after Attach has worked, so a browser pointer stands for an attached one; a failed Attach
  // also removes the host window.
  m_pBrowser = std::move(browser);
  return m_pBrowser->Navigate(address.empty() ? kBlankPage : address);
}

void CViewCustomHome::DestroyBrowser() {
  // The host window's handle marks whether there is anything to take down, so a second call does
  // nothing. The browser lets go of the window before the window is destroyed.
  if (!m_wndBrowser.m_hWnd) return;
  if (m_pBrowser) m_pBrowser->Detach();
  m_pBrowser.reset();
  m_wndBrowser.DestroyWindow();
}

void CViewCustomHome::OnInitialUpdate() {
  CViewBase::OnInitialUpdate();
  CRect rc;
  GetWindowRect(&rc);
  // A view without an area is not sent anywhere and gets no headers.
  if (rc.IsRectEmpty() || !m_pBrowser) return;
  char timeValue[1024] = {};
  QOVGetUserInfo(QOV_INFO_SERVER_TIME, timeValue, "");
  char userId[512] = {};
  if (ITSObject* object = DealMgr()->GetTSObject()) {
    object->GetUserId(userId, sizeof userId);
    object->Release();
  }
  m_strHeaders = BuildCustomHomeHeaders(userId, timeValue, GetHomePageKeySetting());
  m_pBrowser->Navigate(m_strHomeAddress.empty() ? kBlankPage : m_strHomeAddress, m_strHeaders);
}

void CViewCustomHome::OnSize(UINT nType, int cx, int cy) {
  CViewBase::OnSize(nType, cx, cy);
  // A zero size, as on minimizing, leaves the browser as it was.
  if (cx && cy && m_wndBrowser.m_hWnd) m_wndBrowser.MoveWindow(0, 0, cx, cy, TRUE);
}

void CViewCustomHome::OnDestroy() {
  DestroyBrowser();
  CViewBase::OnDestroy();
}

void CViewCustomHome::OnPaintView() { PaintBackdropAbove(nullptr); }
