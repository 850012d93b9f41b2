#pragma once
// The question shown when one of several main frames is closed: close only this window, or end
// the program. OK with the second choice sets the choice to 1.

#include "win/Dialog.h"

class CCloseConfirmDlg : public CDialog {
 public:
  static constexpr UINT kTemplateId = 228;
  static constexpr int kCloseWindowRadio = 1001;
  static constexpr int kExitProgramRadio = 1002;

  explicit CCloseConfirmDlg(CWnd* pParent = nullptr);

  // 0 close this window, 1 end the program.
  int m_nChoice = 0;

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  CStatic m_prompt;
  CButton m_radioClose;
  CButton m_radioExit;
  CButton m_btnOk;
  CButton m_btnCancel;
};
