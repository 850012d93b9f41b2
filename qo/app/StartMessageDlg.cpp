#include "qo/app/StartMessageDlg.h"

#include <algorithm>

#include "qo/app/AppDetail.h"
#include "win/ButtonTexts.h"
#include "win/Module.h"

CStartMessageDlg::CStartMessageDlg(CWnd* pParent, int nWidth, int nHeight)
    : CXTResizeDialog(IDD, pParent), m_nWidth(nWidth), m_nHeight(nHeight) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | WS_THICKFRAME | DS_CENTER, 300, 200,
              win::LoadStringText(app::detail::kAppTitleText));
}

CStartMessageDlg::~CStartMessageDlg() {
  if (GetSafeHwnd()) DestroyWindow();
}

void CStartMessageDlg::SetSize(int nWidth, int nHeight) {
  m_nWidth = nWidth;
  m_nHeight = nHeight;
  if (GetSafeHwnd() && m_nWidth > 0 && m_nHeight > 0)
    SetWindowPos(nullptr, 0, 0, m_nWidth, m_nHeight, SWP_NOMOVE | SWP_NOZORDER);
}

void CStartMessageDlg::ShowMessage() {
  if (!m_wndHtml.GetSafeHwnd()) return;
  if (!m_strHtml.empty())
    m_wndHtml.SetHTML(m_strHtml);
  else if (!m_strUrl.empty())
    m_wndHtml.Navigate(m_strUrl);
}

BOOL CStartMessageDlg::OnInitDialog() {
  CXTResizeDialog::OnInitDialog();
  if (!m_strTitle.empty()) SetWindowText(m_strTitle.c_str());
  // On top of the frames, at the screen's corner.
  const bool sized = m_nWidth > 0 && m_nHeight > 0;
  ::SetWindowPos(GetSafeHwnd(), HWND_TOPMOST, 0, 0, m_nWidth, m_nHeight, sized ? 0 : SWP_NOSIZE);
  CRect button(0, 0, 50, 14);
  MapDialogRect(&button);
  m_btnClose.Create(win::kCloseText, WS_CHILD | WS_VISIBLE | WS_TABSTOP, button, this, IDCANCEL);
  if (!m_wndHtml.CreateEx(0, nullptr, "", WS_CHILD | WS_VISIBLE | WS_CLIPCHILDREN,
                          CRect(0, 0, 0, 0), this, kHtmlView))
    return FALSE;
  LayoutControls();
  SetResize(IDCANCEL, SZ_BOTTOM_RIGHT, SZ_BOTTOM_RIGHT);
  ShowMessage();
  return TRUE;
}

void CStartMessageDlg::LayoutControls() {
  CRect area;
  GetClientRect(&area);
  area.DeflateRect(7, 7);
  CSize button(50, 14);
  if (m_btnClose.GetSafeHwnd()) {
    CRect rc;
    m_btnClose.GetWindowRect(&rc);
    button = rc.Size();
  }
  const CRect html(area.left, area.top, area.right,
                   std::max(area.top, area.bottom - button.cy - 14));
  if (m_wndHtml.GetSafeHwnd()) m_wndHtml.MoveWindow(&html);
  if (m_btnClose.GetSafeHwnd())
    m_btnClose.MoveWindow(CRect(area.right - button.cx, html.bottom + 9, area.right,
                                html.bottom + 9 + button.cy));
}

void CStartMessageDlg::OnSize(UINT nType, int cx, int cy) {
  CXTResizeDialog::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  LayoutControls();
}

void CStartMessageDlg::OnDestroy() {
  if (m_wndHtml.GetSafeHwnd()) m_wndHtml.DestroyWindow();
  CXTResizeDialog::OnDestroy();
}
