#pragma once
// The question shown when one of several main frames is closed: close only this window, or end
// the program. Modal; the choice follows the radio button last clicked.

#include "win/Dialog.h"

class CCloseChoiceDlg : public CDialog {
 public:
  static constexpr UINT IDD = 228;
  static constexpr int kCloseWindowRadio = 1178;
  static constexpr int kExitProgramRadio = 1179;

  explicit CCloseChoiceDlg(CWnd* pParent = nullptr);

  // 0 close this window, 1 end the program.
  int GetChoice() const { return m_nChoice; }

  BOOL OnInitDialog() override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  int m_nChoice = 0;
  CStatic m_prompt;
  CButton m_radioClose;
  CButton m_radioExit;
  CButton m_btnOk;
  CButton m_btnCancel;
};
