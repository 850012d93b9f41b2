// The web query page of the quick report pane.

#include "qo/report/QuickWebQueryDlg.h"

#include <algorithm>
#include <cstring>

#include "QOVProxy/QOVProxy.h"
#include "qo/base/AppHost.h"
#include "qo/base/QovNotices.h"
#include "qo/base/TradeSvcSetting.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/MgrQov.h"
#include "qo/session/SessionHost.h"
#include "qo/session/WebAuth.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeTypes.h"
#include "qoUtil/EncryptEngine.h"
#include "qoUtil/StrUtil.h"

IMPLEMENT_DYNAMIC(CQuickWebQueryDlg, CDialog)

namespace {

// Child, visible, clipping its children.
constexpr DWORD kWebQueryHtmlStyle = 0x52000000;
// The trade-login notice: the service id (32 bytes), then whether it is logged in.
constexpr size_t kWebQueryNoticeNameSize = 32;
constexpr size_t kWebQueryNoticeConnectedOffset = 32;
// The refresh requests the page follows: from anyone (0) and the stock pages' (1).
constexpr WPARAM kWebQueryRequeryAny = 0;
constexpr WPARAM kWebQueryRequeryStock = 1;

}  // namespace

std::string BuildWebQueryAddress(const std::string& base, const std::string& user,
                                 const std::string& valueB, const WEB_QUERY_SIGNATURE& sig,
                                 int nKind) {
  std::string url = base + "?";
  url += "a=" + CUrlEncoder::Encode(user);
  url += "&b=" + CUrlEncoder::Encode(valueB);
  url += "&c=" + sig.c;
  url += "&d=" + sig.d;
  url += "&e=" + sig.e;
  if (nKind == WEB_QUERY_ORDER) url += "&item=1";
  if (nKind == WEB_QUERY_MATCH) url += "&item=2";
  return url;
}

CQuickWebQueryDlg::CQuickWebQueryDlg(int nKind, CWnd* pParent)
    : CDialog(IDD_QUICK_WEB_QUERY, pParent), m_nKind(nKind) {
  SetTemplate(WS_CHILD | WS_CLIPCHILDREN | DS_SETFONT, 200, 120, std::string());
}

CQuickWebQueryDlg::~CQuickWebQueryDlg() = default;

BOOL CQuickWebQueryDlg::Create(CWnd* pParent) {
  return CDialog::Create(IDD_QUICK_WEB_QUERY, pParent);
}

int CQuickWebQueryDlg::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CDialog::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_wndHtml.Create(nullptr, "", kWebQueryHtmlStyle, CRect(0, 0, 0, 0), this,
                        IDC_WEB_QUERY_HTML))
    return -1;
  return 0;
}

BOOL CQuickWebQueryDlg::OnInitDialog() {
  StockMgr()->AddNotifyWnd(GetSafeHwnd(), 1);
  CDialog::OnInitDialog();
  m_forwarder.SetTarget(GetParent());
  return TRUE;
}

BOOL CQuickWebQueryDlg::IsUserLoggedIn() {
  CMgrBase* pMgr = IsTradeLoginEdition() ? static_cast<CMgrBase*>(GetMgrNX())
                                         : static_cast<CMgrBase*>(GetMgrQov());
  return pMgr && pMgr->GetState() != CMgrQov::kNotConnected;
}

void CQuickWebQueryDlg::Load(const std::string& tsid, int bLoggedIn) {
  CTradeSvcSetting* pSetting = GetTradeSvcSetting(tsid);
  if (!pSetting) {
    m_wndHtml.SetHTML(CStrUtil::LoadResourceString(IDS_WEB_QUERY_NO_SETTING));
    return;
  }
  std::string base;
  if (!bLoggedIn) {
    if (pSetting->GetActionValue(WEB_QUERY_ACTION_LOGOUT, base) && !base.empty())
      m_wndHtml.Navigate(base, std::string());
    return;
  }
  if (!pSetting->GetActionValue(m_nKind, base) || base.empty()) return;
  CLoginInfo* pLogin = GetLoginInfo();
  const std::string user = pLogin ? pLogin->Name() : std::string();
  const std::string valueB = pLogin ? pLogin->WebValue() : std::string();
  std::string valueC = pLogin ? pLogin->WebToken() : std::string();
  WEB_QUERY_SIGNATURE sig;
  // Without the engine (or its key) c, d and e stay empty: the page then asks for a login.
  BuildAuthToken(user, valueB, valueC, sig.d, sig.e, sig.c);
  std::fill(valueC.begin(), valueC.end(), '\0');
  m_wndHtml.Navigate(BuildWebQueryAddress(base, user, valueB, sig, m_nKind), std::string());
}

BOOL CQuickWebQueryDlg::PreTranslateMessage(MSG* pMsg) {
  const int answer = m_forwarder.Forward(pMsg);
  if (answer == -1) return CDialog::PreTranslateMessage(pMsg);
  return answer;
}

BOOL CQuickWebQueryDlg::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case QOV_NOTIFY_MESSAGE: {
      *pResult = 0;
      const auto* rec = reinterpret_cast<const char*>(lParam);
      if (wParam != QOV_NOTIFY_TRADE_LOGIN || !rec) return TRUE;
      const std::string tsid(rec, strnlen(rec, kWebQueryNoticeNameSize));
      if (tsid.empty()) return TRUE;
      int32_t connected = 0;
      std::memcpy(&connected, rec + kWebQueryNoticeConnectedOffset, sizeof connected);
      Load(tsid, connected != 0);
      *pResult = 1;
      return TRUE;
    }
    case QOT_REQUERY:
      if (wParam == kWebQueryRequeryAny || wParam == kWebQueryRequeryStock)
        Load(DealMgr()->GetActServiceTSID(), IsUserLoggedIn());
      *pResult = 1;
      return TRUE;
    default:
      break;
  }
  return CDialog::OnMessage(message, wParam, lParam, pResult);
}

void CQuickWebQueryDlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  if (m_wndHtml.GetSafeHwnd()) {
    m_wndHtml.MoveWindow(0, 0, cx, cy, TRUE);
    m_wndHtml.Invalidate();
  }
}

void CQuickWebQueryDlg::OnLButtonDown(UINT nFlags, CPoint point) {
  if (CWnd* pParent = GetParent())
    pParent->SendMessage(WM_LBUTTONDOWN, 0, MAKELPARAM(point.x, point.y));
  CDialog::OnLButtonDown(nFlags, point);
}

void CQuickWebQueryDlg::OnDestroy() {
  StockMgr()->RemoveNotifyWnd(GetSafeHwnd());
  CDialog::OnDestroy();
}
