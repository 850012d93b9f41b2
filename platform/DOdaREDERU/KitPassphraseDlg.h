#pragma once
// The kit's question for the passphrase of a protected certificate key: the certificate's
// subject, a password field, OK and Cancel. The typed text is handed out once and wiped with
// the dialog.

#include <string>

#include "win/Controls.h"
#include "win/Dialog.h"

class CKitPassphraseDlg : public CDialog {
 public:
  // Control ids.
  enum : int { kPromptLabel = 1000, kSubjectLabel = 1001, kPassphraseEdit = 1002 };

  explicit CKitPassphraseDlg(const std::string& subject, CWnd* pParent = nullptr);
  ~CKitPassphraseDlg() override;

  BOOL OnInitDialog() override;
  void OnOK() override;
  // Moves the typed passphrase out (the dialog keeps none).
  void TakePassphrase(std::string& passphrase);

 private:
  std::string m_subject;
  std::string m_passphrase;
  CStatic m_prompt, m_subjectLabel;
  CEdit m_edit;
  CButton m_ok, m_cancel;
};

// Asks with the dialog (on the UI thread); false when declined.
bool AskKitPassphrase(const std::string& subject, std::string& passphrase);
