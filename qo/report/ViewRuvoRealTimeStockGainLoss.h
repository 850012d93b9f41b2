#pragma once
// The broker edition's real-time stock gain-and-loss view: an embedded browser that shows the
// broker's gain-and-loss page of the selected account. The query button builds the page's
// address (the account's outside-login id, the part of its account number after "###", a fresh
// request GUID) and navigates with the login post: the user id's encrypted code and its time
// stamp, encrypted as the request body, with the user's identity headers. The login code is
// made for every navigation and never stored or logged.
//
// The address format is the service's view setting (kind 2), else the built-in one on the
// broker's outside-login host (setting "OutsideLoginHost" of section "Web" of "\qo.ini"). The
// values go into the format URL-encoded, so a value cannot add parameters; a format with any
// directive but "%s" is not used.
//
// UI thread only. The view owns its browser.

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "qo/report/ViewTitleBase.h"

namespace web {
class CWebView;
}

// The request GUID of 16 bytes as "%08lX-%04X-%04x-%02X%02X-%02X%02X%02X%02X%02X%02X".
std::string FormatGainLossGuid(const uint8_t bytes[16]);
std::string MakeGainLossGuid();
// The account-number part of the address: after the first "###", else all but the first two
// characters.
std::string GainLossAccountPart(const std::string& accountNumber);
// The format with the three values URL-encoded in order; empty for a format with another
// directive than "%s" and "%%".
std::string FillGainLossAddress(const std::string& format, const std::string& i,
                                const std::string& t, const std::string& m);
// The same with any number of values, each inserted URL-encoded in order.
std::string FillGainLossAddress(const std::string& format, const std::vector<std::string>& values);
// The built-in format on the host; empty without a host.
std::string BuiltInGainLossFormat(const std::string& host);
// The same with another page's path and query.
std::string BuiltInGainLossFormat(const std::string& host, const char* pszPath);

class CViewRuvoRealTimeStockGainLoss : public CViewTitleBase {
  DECLARE_DYNCREATE(CViewRuvoRealTimeStockGainLoss)

 public:
  static constexpr UINT kTemplate = 905;
  static constexpr UINT kQueryId = 743;

  CViewRuvoRealTimeStockGainLoss();
  ~CViewRuvoRealTimeStockGainLoss() override;

  void SetViewType(int nViewType) override { m_nViewType = nViewType; }
  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) override;
  void OnPaintView() override;
  void SetQueryUiState(BOOL bEnable) override;
  bool IsAccountAccepted(const NXP_ACCOUNT_RECORD* pAccount) override;
  void OnInitialUpdate() override;

  // The query command: the address of the selected account and the navigation.
  void RunGainLossQuery();
  // The address of the selected account; empty when none can be made.
  std::string BuildAddress();
  // Navigates to the view's address with the login post; whether the browser was asked.
  BOOL NavigateWithLogin();

  const std::string& GetAddress() const { return m_strAddress; }
  web::CWebView* GetBrowser() const { return m_pBrowser.get(); }
  // The login text the page's login code is made of: the login's user id here; the balance
  // pages' code carries the login password.
  virtual std::string GetLoginCodeText() const;
  // The outside-login host ("\qo.ini" unless given; tests give one).
  void SetOutsideLoginHost(const std::string& host) { m_strHost = host; }

 protected:
  // The same page on another form, with another built-in path and host setting ("Web" of
  // "\qo.ini").
  CViewRuvoRealTimeStockGainLoss(UINT nTemplate, const char* pszBuiltInPath,
                                 const char* pszHostSetting);

  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
 private:
  BOOL CreateBrowser(const std::string& address);
  void DestroyBrowser();
  std::string OutsideLoginHost() const;

  CWnd m_wndBrowser;
  std::unique_ptr<web::CWebView> m_pBrowser;
  std::string m_strAddress;
  std::string m_strHost;
  const char* m_pszPath;
  const char* m_pszHostSetting;
  bool m_bInitialUpdated = false;
};
