#include "qo/report/RuvoViewWebPanApply.h"

#include <cstring>
#include <vector>

#include "NXProxy2/CAPlugin.h"
#include "NXProxy2/NXProxy2.h"
#include "qo/base/AppWnd.h"
#include "qo/base/SharedUtil.h"
#include "qo/report/ViewRuvoRealTimeStockGainLoss.h"
#include "qo/session/LoginInfo.h"
#include "qo/session/SessionHost.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/TradeColor.h"
#include "qoTrade/TradeLog.h"
#include "win/Dc.h"
#include "win/Module.h"
#include "win/Profile.h"

IMPLEMENT_DYNCREATE(CRuvoViewWebPanApply, CViewTitleBase)

namespace {

constexpr const char* kWebApplyPath =
    "/TSWeb/loginForOutside.asp?i=%s&t=%s&m=%s&CAStatus=%s&CApath=%s&CertID=%s&linkName=%s&"
    "Source=%s";
constexpr const char* kWebApplyLink = "withdrawAll";
constexpr const char* kWebApplySource = "N";
constexpr int kWebApplyCertKind = 2;
constexpr int kWebApplyBackTop = 6;
constexpr int kWebApplyBackBottom = 4;

std::string WebApplyField(const char* text, std::size_t size) {
  return std::string(text, strnlen(text, size));
}

BOOL OpenInDesktopBrowser(const std::string& url) { return OpenUrlInBrowser(url, "", "", ""); }

}  // namespace

std::string BuildWebApplyAddress(const std::string& format, const WEB_APPLY_VALUES& v) {
  return FillGainLossAddress(format, std::vector<std::string>{v.strUser, v.strAccount, v.strGuid,
                                                              v.strCAStatus, std::string(),
                                                              v.strCertId, kWebApplyLink,
                                                              kWebApplySource});
}

std::string BuiltInWebApplyFormat(const std::string& host) {
  return BuiltInGainLossFormat(host, kWebApplyPath);
}

CRuvoViewWebPanApply::CRuvoViewWebPanApply() : CViewTitleBase(kTemplate) {}

CRuvoViewWebPanApply::~CRuvoViewWebPanApply() = default;

int CRuvoViewWebPanApply::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CViewTitleBase::OnCreate(lpCreateStruct) == -1) return -1;
  CRect rc;
  GetClientRect(&rc);
  if (!m_wndHtml.CreateView(this, CRect(0, 0, std::max<int>(1, rc.Width()),
                                        std::max<int>(1, rc.Height())),
                            kHtmlId))
    return -1;
  return 0;
}

void CRuvoViewWebPanApply::OnSize(UINT nType, int cx, int cy) {
  CViewTitleBase::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0 || !m_wndHtml.m_hWnd) return;
  m_wndHtml.MoveWindow(0, 0, cx, cy, TRUE);
}

void CRuvoViewWebPanApply::OnDestroy() {
  CViewTitleBase::OnDestroy();
  if (m_wndHtml.m_hWnd) m_wndHtml.DestroyWindow();
}

void CRuvoViewWebPanApply::OnPaintView() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  if (rc.Width() > 0 && rc.Height() > 0)
    FillVerticalGradient(&dc, rc, GetColor(kWebApplyBackTop), GetColor(kWebApplyBackBottom));
}

void CRuvoViewWebPanApply::OnInitialUpdate() {
  if (!SkipInitialUpdate()) OpenWebApplication();
  CViewTitleBase::OnInitialUpdate();
}

void CRuvoViewWebPanApply::OnTradeServiceChanged(const std::string& strServiceId,
                                                 BOOL bConnected) {
  CViewTitleBase::OnTradeServiceChanged(strServiceId, bConnected);
  if (!bConnected && m_wndHtml.m_hWnd) m_wndHtml.SetHTML(std::string());
}

std::string CRuvoViewWebPanApply::OutsideLoginHost() const {
  if (!m_strHost.empty()) return m_strHost;
  char buffer[256] = {};
  GetPrivateProfileString("Web", "OutsideLoginHost", "", buffer, sizeof buffer,
                          (GetModuleFolder() + "\\qo.ini").c_str());
  return buffer;
}

std::string CRuvoViewWebPanApply::Fail(const std::string& text) {
  ShowMessageBox(this, text.c_str(), 0);
  return {};
}

std::string CRuvoViewWebPanApply::OpenWebApplication() {
  std::string format = GetViewInfoText2();
  if (format.empty()) format = BuiltInWebApplyFormat(OutsideLoginHost());
  if (format.empty()) {
    // No site to open: the page says so instead of asking for the certificate.
    TradeLog().Write(QOLOG_INFO, "CRuvoViewWebPanApply: no address format, no outside-login host");
    if (m_wndHtml.m_hWnd) m_wndHtml.SetHTML(win::LoadStringText(kNoSiteText));
    return {};
  }
  WEB_APPLY_VALUES values;
  if (CLoginInfo* login = GetLoginInfo()) values.strUser = login->Name();
  CDealMgr* deals = DealMgr();
  const std::string tsid = deals ? deals->GetActServiceTSID() : std::string();
  const CTradeService* service = deals ? deals->GetTradeService(tsid) : nullptr;
  if (!service) return Fail("CTradeServiceDat error!!");
  const NXP_ACCOUNT_RECORD* futures = nullptr;
  for (const NXP_ACCOUNT_RECORD& account : service->GetAccounts())
    if (account.nAccType == QOV_ACC_FUTOPT) {
      futures = &account;
      break;
    }
  if (!futures) return Fail(win::LoadStringText(kNoFuturesAccountText));
  const std::string number = WebApplyField(futures->szTradeKey, sizeof futures->szTradeKey);
  const std::size_t mark = number.find("###");
  values.strAccount = mark == std::string::npos ? number : number.substr(mark + 3);
  values.strGuid = "{" + MakeGainLossGuid() + "}";

  ITSObject* object = deals->GetTSObject(tsid);
  if (!object) return Fail("TSObj error!!");
  auto ca = std::make_unique<NXP_CA_RECORD>();
  std::string address;
  ICAPlugin* plugin = nullptr;
  if (!object->GetCAInfoByType(kWebApplyCertKind, ca.get())) {
    Fail("Get CA info error!!");
  } else if (!NXPGetCAObject(ca->szCLSID, &plugin) || !plugin) {
    Fail("Get CA object error!!");
  } else if (!plugin->Init(ca->szInitParam)) {
    Fail("init CA object error!!");
  } else if (!plugin->GetCAInfo(ca->szSigner, ca->szSignerKey, 0, values.strCertId)) {
    Fail(win::LoadStringText(kNoCertificateText));
  } else {
    values.strCAStatus = WebApplyField(ca->szSignParam, sizeof ca->szSignParam);
    address = BuildWebApplyAddress(format, values);
    if (!address.empty()) (m_pfnOpen ? m_pfnOpen : &OpenInDesktopBrowser)(address);
  }
  // The signer key is a secret of the certificate store.
  std::memset(ca.get(), 0, sizeof *ca);
  if (plugin) plugin->Release();
  object->Release();
  return address;
}
