#pragma once
// The edition's web application (withdrawal) page: it runs no query of its own. When a page
// with the view opens, it builds the login address of the broker's web application site (the
// user, the first futures account's number, a fresh request GUID and the customer's certificate
// data) and opens it in the desktop's browser; inside the trading area it shows an HTML message
// window only. Each failed step tells the user once and opens nothing.
//
// The address format is the service's view setting (kind 2), else the built-in one on the
// broker's outside-login host (setting "OutsideLoginHost" of section "Web" of "\qo.ini"); the
// values go in URL-encoded.

#include <string>

#include "qo/news/HtmlMessageWnd.h"
#include "qo/report/ViewTitleBase.h"

// The values of the address, in the format's order.
struct WEB_APPLY_VALUES {
  std::string strUser;
  std::string strAccount;  // the futures account number's part after "###"
  std::string strGuid;     // braced
  std::string strCAStatus;
  std::string strCertId;
};
std::string BuildWebApplyAddress(const std::string& format, const WEB_APPLY_VALUES& values);
// The built-in format on the host; empty without a host.
std::string BuiltInWebApplyFormat(const std::string& host);

class CRuvoViewWebPanApply : public CViewTitleBase {
  DECLARE_DYNCREATE(CRuvoViewWebPanApply)

 public:
  static constexpr UINT kTemplate = 874;
  static constexpr UINT kHtmlId = 6934;
  static constexpr UINT kNoFuturesAccountText = 57609;
  static constexpr UINT kNoCertificateText = 61228;
  static constexpr UINT kNoSiteText = 67207;

  CRuvoViewWebPanApply();
  ~CRuvoViewWebPanApply() override;

  void SetViewType(int nViewType) override { m_nViewType = nViewType; }
  void OnInitialUpdate() override;
  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) override;
  void OnPaintView() override;
  BOOL MakeRequest() override { return TRUE; }
  BOOL OnRequestResult(ITSResult*) override { return TRUE; }

  // Builds the address and opens it; the address, empty after a failed step (told to the user).
  std::string OpenWebApplication();
  // The outside-login host ("\qo.ini" unless given; tests give one).
  void SetOutsideLoginHost(const std::string& host) { m_strHost = host; }
  // Where the address goes (the desktop's browser unless given; tests give one).
  void SetOpener(BOOL (*pfnOpen)(const std::string& url)) { m_pfnOpen = pfnOpen; }
  CHtmlMessageWnd& GetMessageWnd() { return m_wndHtml; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;

 private:
  std::string OutsideLoginHost() const;
  std::string Fail(const std::string& text);

  CHtmlMessageWnd m_wndHtml;
  std::string m_strHost;
  BOOL (*m_pfnOpen)(const std::string& url) = nullptr;
};
