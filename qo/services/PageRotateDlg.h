#pragma once
// The rotation dialog (template 25183): whether the tabs rotate and every how many seconds. OK
// answers IDOK with both.

#include "win/Controls.h"
#include "win/Dialog.h"

class CPageRotateDlg : public CDialog {
 public:
  static constexpr UINT kTemplateId = 25183;
  static constexpr int kRotateCheck = 1001;
  static constexpr int kSecondsEdit = 1002;
  static constexpr int kMinSeconds = 1;
  static constexpr int kMaxSeconds = 3600;

  CPageRotateDlg(CWnd* pParent, int nRotate, int nSeconds);
  int GetRotate() const { return m_nRotate; }
  int GetSeconds() const { return m_nSeconds; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  int m_nRotate;
  int m_nSeconds;
  CButton m_check;
  CStatic m_label;
  CEdit m_edit;
  CButton m_btnOk;
  CButton m_btnCancel;
};
