/*
 * Asks the user for the passphrase of a protected key in a modal dialog built in code.
 * AskKitPassphrase runs the dialog, OnOK moves the typed text into the object, and TakePassphrase
 * hands it to the caller. A string's old contents are wiped before it receives the passphrase, and
 * the destructor wipes whatever was not taken.
 */
#include "DOdaREDERU/KitPassphraseDlg.h"

#include <strings.h>

namespace {

constexpr int kMaxPassphrase = 256;

void KitWipe(std::string& secret) {
  // clear() alone would leave the characters in the string's buffer.
  if (!secret.empty()) explicit_bzero(secret.data(), secret.size());
  secret.clear();
}

}  // namespace

CKitPassphraseDlg::CKitPassphraseDlg(const std::string& subject, CWnd* pParent)
    : CDialog(0, pParent), m_subject(subject) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 220, 84,
              "憑證保護密碼");
}

CKitPassphraseDlg::~CKitPassphraseDlg() { KitWipe(m_passphrase); }

BOOL CKitPassphraseDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    // The rectangles are given in dialog units, which this turns into pixels for Create.
    MapDialogRect(&rect);
    return rect;
  };
  m_prompt.Create("請輸入憑證的保護密碼以進行簽章:", WS_CHILD | WS_VISIBLE, rc(7, 7, 213, 17), this,
                  kPromptLabel);
  m_subjectLabel.Create(m_subject.c_str(), WS_CHILD | WS_VISIBLE, rc(7, 20, 213, 30), this,
                        kSubjectLabel);
  m_edit.Create(WS_CHILD | WS_VISIBLE | WS_TABSTOP | WS_BORDER | ES_PASSWORD | ES_AUTOHSCROLL,
                rc(7, 36, 213, 48), this, kPassphraseEdit);
  m_edit.SetLimitText(kMaxPassphrase);
  m_ok.Create("確定", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON, rc(107, 60, 157, 74),
              this, IDOK);
  m_cancel.Create("取消", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc(163, 60, 213, 74), this, IDCANCEL);
  m_edit.SetFocus();
  // FALSE tells the dialog manager that the focus was set here; TRUE would let it choose the
  // control.
  return FALSE;
}

void CKitPassphraseDlg::OnOK() {
  KitWipe(m_passphrase);
  m_edit.GetWindowText(m_passphrase);
  // The field keeps no copy once the dialog ends.
  m_edit.SetWindowText("");
  CDialog::OnOK();
}

void CKitPassphraseDlg::TakePassphrase(std::string& passphrase) {
  // Wiped first, because the swap puts the caller's old text into the dialog.
  KitWipe(passphrase);
  passphrase.swap(m_passphrase);
}

bool AskKitPassphrase(const std::string& subject, std::string& passphrase) {
  CKitPassphraseDlg dlg(subject);
  // After any other ending the caller's string is left untouched.
  if (dlg.DoModal() != IDOK) return false;
  dlg.TakePassphrase(passphrase);
  return true;
}
