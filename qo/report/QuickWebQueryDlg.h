#pragma once
// The web query page of the quick report pane: the broker's own web page of the order query or
// the match query of the logged-in user, in an HTML window that fills the page. The address is
// the trade service's configured action with the user's login name and signed login values
// appended, so the broker's page opens without a second login; logged out, the broker's logout
// page; without the service's settings, a fixed text. It sends no trading request and has no
// account combo. Keys and clicks reach the hosting pane too. UI thread only.
//
// The signed values (c encrypted under the hash token e, with the time d) are made afresh at
// every load; the address is handed to the browser only and never logged.

#include <string>

#include "qo/base/MiniTradeKeyForwarder.h"
#include "qo/news/HtmlMessageWnd.h"
#include "win/Dialog.h"

constexpr UINT IDD_QUICK_WEB_QUERY = 11052;
constexpr UINT IDC_WEB_QUERY_HTML = 6938;
// The text shown when the trade service has no settings.
constexpr UINT IDS_WEB_QUERY_NO_SETTING = 47431;

// The page kinds: the order query and the match query.
constexpr int WEB_QUERY_ORDER = 3;
constexpr int WEB_QUERY_MATCH = 4;
// The configured actions of the pages and of the logout page.
constexpr int WEB_QUERY_ACTION_ORDER = 3;
constexpr int WEB_QUERY_ACTION_MATCH = 4;
constexpr int WEB_QUERY_ACTION_LOGOUT = 5;

// The signed values of a load: c (encrypted, URL-encoded), d (the time) and e (the hash token,
// URL-encoded); all empty when the encryption engine could not start.
struct WEB_QUERY_SIGNATURE {
  std::string c, d, e;
};

// The page address: base "?a=<user>&b=<b>&c=..&d=..&e=.." and the kind's suffix ("&item=1" for
// the order query, "&item=2" for the match query, none for another kind). User and b are
// URL-encoded, so a text of theirs cannot add parameters of its own.
std::string BuildWebQueryAddress(const std::string& base, const std::string& user,
                                 const std::string& valueB, const WEB_QUERY_SIGNATURE& sig,
                                 int nKind);

class CQuickWebQueryDlg : public CDialog {
  DECLARE_DYNAMIC(CQuickWebQueryDlg)

 public:
  explicit CQuickWebQueryDlg(int nKind = WEB_QUERY_ORDER, CWnd* pParent = nullptr);
  ~CQuickWebQueryDlg() override;

  BOOL Create(CWnd* pParent);
  using CDialog::Create;
  // The pane's trade-service change notice: nothing on this page.
  void OnTradeServiceChanged() {}

  // Shows the page of the trade service: logged in (bLoggedIn non-zero) the kind's page with
  // the signed parameters, else the logout page; the fixed text without the service's settings.
  void Load(const std::string& tsid, int bLoggedIn);

  int GetKind() const { return m_nKind; }
  CHtmlMessageWnd& GetHtmlWnd() { return m_wndHtml; }

  BOOL PreTranslateMessage(MSG* pMsg) override;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override {}
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnLButtonDown(UINT nFlags, CPoint point) override;
  void OnDestroy() override;

 private:
  // Whether a session manager holds the login (the trade service's in the edition that logs in
  // through it, else the data service's).
  static BOOL IsUserLoggedIn();

  CHtmlMessageWnd m_wndHtml;
  int m_nKind;
  CMiniTradeKeyForwarder m_forwarder;
};
