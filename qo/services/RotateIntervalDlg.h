#pragma once
// The rotation interval dialog (template 25183): whether automatic rotation is on and how many
// seconds each step lasts (3 to 180). The page view rotates its pages with it, the pane frame a
// pane's modes; both read the two values back after OK.

#include "qoUI/QOSpinBox.h"
#include "win/Controls.h"
#include "win/Dialog.h"

class CRotateIntervalDlg : public CDialog {
 public:
  static constexpr UINT kTemplateId = 25183;
  static constexpr int kOffRadio = 1178;
  static constexpr int kOnRadio = 1179;
  static constexpr int kSecondsSpin = 1121;
  static constexpr int kMinSeconds = 3;
  static constexpr int kMaxSeconds = 180;

  CRotateIntervalDlg(CWnd* pParent, int nOn, int nSeconds);
  int GetOn() const { return m_nOn; }
  int GetSeconds() const { return m_nSeconds; }

 protected:
  BOOL OnInitDialog() override;
  void DoDataExchange(CDataExchange* pDX) override;
  void OnOK() override;

 private:
  int m_nOn;
  int m_nSeconds;
  CButton m_radOff;
  CButton m_radOn;
  CStatic m_label;
  CStatic m_unit;
  CQOSpinBox m_spin;
  CButton m_btnOk;
  CButton m_btnCancel;
};
