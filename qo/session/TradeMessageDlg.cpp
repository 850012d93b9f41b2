/*
 * Shows a service's HTML message in a resizable popup. The text and the window may come in either
 * order: SetMessageText stores the body and fills the view if there is one, and OnInitDialog fills
 * a new view from the stored text.
 */
#include "qo/session/TradeMessageDlg.h"

#include "qo/session/SessionDetail.h"
#include "win/Module.h"

CTradeMessageDlg::CTradeMessageDlg() : CDialog(IDD, nullptr) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_CENTER, 320, 220,
              win::LoadStringText(session::detail::kAppTitleId));
}

CTradeMessageDlg::~CTradeMessageDlg() {
  // Done here, while this class's OnDestroy and members still exist, so that the view is released
  // in the normal way.
  if (GetSafeHwnd()) DestroyWindow();
}

std::string CTradeMessageDlg::BodyOfHtml(const std::string& html) {
  const std::size_t begin = html.find("<BODY");
  if (begin == std::string::npos) return html;
  const std::size_t end = html.find("</BODY>", begin);
  if (end == std::string::npos) return html.substr(begin);
  // The 7 is the length of the closing tag, which is kept. In "<P><BODY>x</BODY></P>" begin is 3
  // and end is 10, so 14 characters are returned.
  return html.substr(begin, end + 7 - begin);
}

void CTradeMessageDlg::SetMessageText(const std::string& html) {
  m_strHtml = BodyOfHtml(html);
  if (m_pView && !m_strHtml.empty()) m_pView->SetHTML(m_strHtml);
}

BOOL CTradeMessageDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // A margin of 7 dialog units inside the 320 by 220 template; MapDialogRect turns the units into
  // pixels.
  CRect rect(7, 7, 313, 213);
  MapDialogRect(&rect);
  m_place.Create("", WS_CHILD, rect, this, kHtmlPlace);
  // The message window takes the placeholder's rectangle and id.
  m_pView = MakeHtmlMessageViewOver(this, kHtmlPlace, kHtmlPlace);
  if (m_pView && !m_strHtml.empty()) m_pView->SetHTML(m_strHtml);
  return TRUE;
}

void CTradeMessageDlg::OnDestroy() {
  m_pView.reset();
  CDialog::OnDestroy();
}
