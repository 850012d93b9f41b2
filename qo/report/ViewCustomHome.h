#pragma once
// A view of the trading area that shows one configured web page (a custom home page) in an
// embedded browser and identifies the user to that page with three request headers: the user id
// ("QOC-USER"), a time value of the login ("QOC-TIME") and a code, the user id encrypted with a
// seed built from that time value and the application key, URL-encoded ("QOC-CODE"). The page
// layout gives its address ("ViewUrl", or the trade service's address with "ServiceType" 1). The
// application key is the installation's setting "HomePageKey" of section "Web" of "\qo.ini",
// which the page's server shares.

#include <memory>
#include <string>

#include "qo/report/ViewBase.h"

namespace web {
class CWebView;
}

class CViewCustomHome : public CViewBase {
  DECLARE_DYNCREATE(CViewCustomHome)

 public:
  static constexpr DWORD kServiceAddress = 1;

  CViewCustomHome();
  ~CViewCustomHome() override;

  void SetViewType(int nViewType) override { m_nViewType = nViewType; }
  // Only the first loading exchange counts: "ViewUrl" and "ServiceType"; an empty address is
  // "about:blank".
  void LoadViewState(CXTPPropExchange* pPX) override;
  void OnTradeServiceChanged(const std::string&, BOOL) override {}
  void OnPaintView() override;
  void OnInitialUpdate() override;
  void DoDataExchange(CDataExchange* pDX) override { CViewBase::DoDataExchange(pDX); }

  // Makes the browser over the parent's client area and sends it to the address (no headers);
  // whether the navigation started.
  BOOL CreateBrowser(CWnd* pParent, const std::string& address);
  void DestroyBrowser();
  // The active trade service's home address from its main UID record; FALSE when there is none.
  static BOOL GetServiceHomeAddress(std::string& address);

  const std::string& GetHomeAddress() const { return m_strHomeAddress; }
  DWORD GetAddressSource() const { return m_dwAddressSource; }
  web::CWebView* GetBrowser() const { return m_pBrowser.get(); }
  // The header block of the last initial update's navigation.
  const std::string& GetHomeHeaders() const { return m_strHeaders; }

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;

  std::string m_strHomeAddress;
  DWORD m_dwAddressSource = 0;
  CWnd m_wndBrowser;
  std::unique_ptr<web::CWebView> m_pBrowser;
  std::string m_strHeaders;
};

// The three header lines of the custom home page ("%s: %s\r\n" each): the user id, the time
// value and the code of the user id under the seed of the time value followed by the key.
std::string BuildCustomHomeHeaders(const std::string& userId, const std::string& timeValue,
                                   const std::string& appKey);
