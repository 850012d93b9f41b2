/*
 * Builds a small dialog from a template set in code; OnInitDialog adds the message control, so the
 * setters answer FALSE until the window exists.
 */
#include "qo/alert/TextNoticeDlg.h"

CTextNoticeDlg::CTextNoticeDlg(CWnd* pOwner) : CDialog(IDD, pOwner), m_pOwner(pOwner) {
  SetTemplate(WS_POPUP | WS_CAPTION | DS_MODALFRAME, 160, 40, std::string());
}

BOOL CTextNoticeDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  CRect rc(7, 7, 153, 33);
  // Turns dialog units into pixels, which the control's Create expects.
  MapDialogRect(&rc);
  m_message.Create("", WS_CHILD | WS_VISIBLE | SS_CENTER, rc, this, kMessageItem);
  CenterWindow(m_pOwner);
  return TRUE;
}

BOOL CTextNoticeDlg::SetTitle(const std::string& text) {
  if (!GetSafeHwnd()) return FALSE;
  SetWindowText(text.c_str());
  return TRUE;
}

BOOL CTextNoticeDlg::SetMessage(const std::string& text) {
  if (!GetSafeHwnd()) return FALSE;
  SetDlgItemText(kMessageItem, text.c_str());
  return TRUE;
}
