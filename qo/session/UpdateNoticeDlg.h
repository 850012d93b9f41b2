#pragma once
// The notice of a system update to the logged-in user: a small dialog with a link to the update
// page. The link opens the page (its address template from string 37094, "@TSID" replaced by the
// first trading service's id) in a browser window with the data service's web headers, and
// closes the dialog.

#include <string>

#include "toolkit/HyperLink.h"
#include "win/Controls.h"
#include "win/Dialog.h"

constexpr UINT kUpdateNoticeTemplate = 373;
constexpr UINT kUpdateNoticeLinkId = 6539;
constexpr UINT kUpdateNoticeIconId = 1154;
constexpr UINT kUpdateNoticeAddressText = 37094;
constexpr UINT kUpdateNoticeTitleText = 37093;

// A string resource of the resource library as a text; empty when missing.
std::string LoadResString(UINT nID);
// The update page's address: every "@TSID" of the template replaced by the service id.
std::string BuildUpdateNoticeAddress(const std::string& tmpl, const std::string& serviceId);

class CUpdateNoticeDlg : public CDialog {
  DECLARE_DYNAMIC(CUpdateNoticeDlg)

 public:
  explicit CUpdateNoticeDlg(CWnd* pParent = nullptr);

  const std::string& GetAddressTemplate() const { return m_strAddress; }
  CXTHyperLink& GetLink() { return m_link; }
  // The link: the page opened in the browser, then the dialog closes with OK whatever the
  // browser did.
  void OnLinkClicked();

 protected:
  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  // Opens the address in a new browser window; TRUE when navigation started.
  virtual BOOL OpenAddress(const std::string& url, const std::string& headers,
                           const std::string& title);

  CXTHyperLink m_link;
  CStatic m_icon;
  CStatic m_text;
  std::string m_strAddress;
};
