#pragma once
// The paste options dialog of the page view (template 216): how a pasted area joins the active
// area. Cancel answers IDCANCEL (2).

#include "win/Controls.h"
#include "win/Dialog.h"

class CPasteOptionsDlg : public CDialog {
 public:
  static constexpr UINT kTemplateId = 216;
  static constexpr int kFirstRadio = 1001;

  explicit CPasteOptionsDlg(CWnd* pParent = nullptr);
  // 0 append the modes, 1 insert the active mode, 2 replace all modes, 3 replace the active one.
  int GetChoice() const { return m_nChoice; }
  void SetChoice(int nChoice) { m_nChoice = nChoice; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  int m_nChoice = 1;
  CButton m_radios[4];
  CButton m_btnOk;
  CButton m_btnCancel;
};
