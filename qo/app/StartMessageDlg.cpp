#include "qo/app/StartMessageDlg.h"

#include "qo/app/AppDetail.h"
#include "win/Module.h"

CStartMessageDlg::CStartMessageDlg() : CDialog(IDD, nullptr) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_CENTER, 300, 200,
              win::LoadStringText(app::detail::kAppTitleText));
}

CStartMessageDlg::~CStartMessageDlg() {
  if (GetSafeHwnd()) DestroyWindow();
}

void CStartMessageDlg::SetMessage(const std::string& url, const std::string& html, int nWidth,
                                  int nHeight) {
  m_strUrl = url;
  m_strHtml = html;
  m_nWidth = nWidth;
  m_nHeight = nHeight;
  if (GetSafeHwnd()) {
    if (m_nWidth > 0 && m_nHeight > 0)
      SetWindowPos(nullptr, 0, 0, m_nWidth, m_nHeight, SWP_NOMOVE | SWP_NOZORDER);
    ShowMessage();
  }
}

void CStartMessageDlg::ShowMessage() {
  if (!m_pView) return;
  if (!m_strUrl.empty())
    m_pView->Navigate(m_strUrl);
  else if (!m_strHtml.empty())
    m_pView->SetHTML(m_strHtml);
}

BOOL CStartMessageDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  if (m_nWidth > 0 && m_nHeight > 0)
    SetWindowPos(nullptr, 0, 0, m_nWidth, m_nHeight, SWP_NOMOVE | SWP_NOZORDER);
  CRect client;
  GetClientRect(&client);
  m_place.Create("", WS_CHILD, client, this, kHtmlPlace);
  m_pView = MakeHtmlMessageViewOver(this, kHtmlPlace, kHtmlView);
  ShowMessage();
  return TRUE;
}

void CStartMessageDlg::OnSize(UINT nType, int cx, int cy) {
  CDialog::OnSize(nType, cx, cy);
  if (m_pView && m_pView->GetViewWnd() && m_pView->GetViewWnd()->GetSafeHwnd())
    m_pView->GetViewWnd()->MoveWindow(0, 0, cx, cy);
}

void CStartMessageDlg::OnDestroy() {
  m_pView.reset();
  CDialog::OnDestroy();
}
