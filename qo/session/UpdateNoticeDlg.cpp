/*
 * Shows the update notice and turns a click on its link into a browser page. The address template
 * is read once in the constructor; the service id and the web headers are fetched only at the
 * click, so they are those of that moment. The click reaches OnLinkClicked through OnCommand, and
 * OpenAddress is the virtual step that starts the browser.
 */
#include "qo/session/UpdateNoticeDlg.h"

#include "qo/base/SharedUtil.h"
#include "qo/session/MgrNX2.h"
#include "qo/session/MgrQov.h"
#include "qo/session/SessionHost.h"
#include "win/Module.h"

IMPLEMENT_DYNAMIC(CUpdateNoticeDlg, CDialog)

namespace {

constexpr char kServiceIdMark[] = "@TSID";

}  // namespace

std::string LoadResString(UINT nID) { return win::LoadStringText(nID); }

// Copies the template piece by piece and puts the id in place of each mark: "s=@TSID&t=@TSID" with
// "T1" gives "s=T1&t=T1". The search goes on behind the mark in the template, not in the output,
// so an id that itself contains the mark is not expanded again and the loop ends. Without a mark
// the template comes back unchanged.
std::string BuildUpdateNoticeAddress(const std::string& tmpl, const std::string& serviceId) {
  std::string out;
  const std::string mark = kServiceIdMark;
  size_t from = 0;
  for (size_t at = tmpl.find(mark); at != std::string::npos; at = tmpl.find(mark, from)) {
    out.append(tmpl, from, at - from);
    out += serviceId;
    from = at + mark.size();
  }
  out.append(tmpl, from, std::string::npos);
  return out;
}

CUpdateNoticeDlg::CUpdateNoticeDlg(CWnd* pParent)
    : CDialog(kUpdateNoticeTemplate, pParent),
      m_strAddress(LoadResString(kUpdateNoticeAddressText)) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME, 200, 64, "系統更新");
}

BOOL CUpdateNoticeDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // Turns dialog units into pixels, which needs the dialog's window to exist.
  auto dlu = [this](int l, int t, int r, int b) {
    CRect rc(l, t, r, b);
    MapDialogRect(&rc);
    return rc;
  };
  // The program's icon has no picture on this system: the control keeps its place.
  m_icon.Create("", WS_CHILD | WS_VISIBLE, dlu(8, 8, 28, 28), this, kUpdateNoticeIconId);
  m_text.Create("系統已更新，請點選下列連結查看更新內容。", WS_CHILD | WS_VISIBLE,
                dlu(36, 8, 192, 24), this);
  m_link.Create("更新說明", WS_CHILD | WS_VISIBLE | WS_TABSTOP, dlu(36, 32, 192, 44), this,
                kUpdateNoticeLinkId);
  m_link.SetColors(RGB(0, 0, 255), RGB(128, 0, 128), RGB(255, 0, 0));
  m_link.SetUnderline(1);
  BringWindowToTop();
  SetForegroundWindow();
  return TRUE;
}

BOOL CUpdateNoticeDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kUpdateNoticeLinkId && HIWORD(wParam) == BN_CLICKED) {
    OnLinkClicked();
    return TRUE;
  }
  return CDialog::OnCommand(wParam, lParam);
}

BOOL CUpdateNoticeDlg::OpenAddress(const std::string& url, const std::string& headers,
                                   const std::string& title) {
  return OpenUrlInBrowser(url, headers, title, "");
}

void CUpdateNoticeDlg::OnLinkClicked() {
  std::string headers;
  GetMgrQov()->BuildWebHeaders(headers);
  const std::string url = BuildUpdateNoticeAddress(m_strAddress, GetMgrNX()->GetTradeServiceId(0));
  OpenAddress(url, headers, LoadResString(kUpdateNoticeTitleText));
  // Closes with OK even when OpenAddress returned FALSE.
  EndDialog(IDOK);
}
