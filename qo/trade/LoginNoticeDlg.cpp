// The login notice dialog.

#include "qo/trade/LoginNoticeDlg.h"

#include <string>

#include "qo/session/MgrNX2.h"
#include "qo/session/SessionHost.h"
#include "qoTrade/DealMgr.h"

namespace {

// The notice's message code and key with the trading model.
constexpr int kLoginNoticeKind = 10002;
constexpr const char* kLoginNoticeKey = "LoginDBMessage";
// Child, visible, clipping its children.
constexpr DWORD kLoginNoticeHtmlStyle = WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN;

// ---- The dialog's texts ----
constexpr const char* kLoginNoticeCaption = "公告";
constexpr const char* kLoginNoticeOk = "確定";

}  // namespace

CLoginNoticeDlg::CLoginNoticeDlg(CWnd* pParent) : CDialog(IDD, pParent) {
  // The size is in dialog units, like the rectangles below: 320 wide with children from 7 to 313
  // leaves a margin of 7 on both sides.
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 320, 220,
              kLoginNoticeCaption);
}

CLoginNoticeDlg::~CLoginNoticeDlg() = default;

BOOL CLoginNoticeDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  m_place.Create("", WS_CHILD | WS_VISIBLE, rc(7, 7, 313, 191), this, kPlaceholderId);
  m_btnOk.Create(kLoginNoticeOk, WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                 rc(263, 198, 313, 212), this, IDOK);

  // Created with an empty rectangle, since its final place is taken from the placeholder once that
  // has been laid out.
  m_wndHtml.Create(nullptr, "", kLoginNoticeHtmlStyle, CRect(0, 0, 0, 0), this, kHtmlId);
  std::string url, html;
  int width = 0, height = 0;
  CMgrNX2* pMgr = GetMgrNX();
  const std::string tsid = pMgr ? pMgr->GetTradeServiceId(0) : std::string();
  DealMgr()->GetHtmlTextMessage(tsid, kLoginNoticeKind, kLoginNoticeKey, url, html, width, height);
  m_place.ShowWindow(SW_HIDE);
  CRect rect;
  // GetWindowRect answers in screen coordinates while a child is moved in its parent's client
  // coordinates, so the rectangle is converted first. A hidden window still reports its rectangle.
  m_place.GetWindowRect(&rect);
  ScreenToClient(&rect);
  m_wndHtml.MoveWindow(&rect);
  // An address wins when the notice brings both forms, and with neither of them nothing is loaded.
  if (!url.empty())
    m_wndHtml.Navigate(url, std::string());
  else if (!html.empty())
    m_wndHtml.SetHTML(html);
  return TRUE;
}
