#pragma once
// The name dialog of the tab rename commands (template 221): shows the current name and checks
// the new one with the page view before it closes.

#include <string>

#include "win/Controls.h"
#include "win/Dialog.h"

class CTabNameDlg : public CDialog {
 public:
  static constexpr UINT kTemplateId = 221;
  static constexpr int kNameEdit = 1121;

  // pAsking: the pane frame or page view that renames (the name check is the page view's).
  CTabNameDlg(const std::string& name, CWnd* pAsking);
  const std::string& GetName() const { return m_strName; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  std::string m_strName;
  CWnd* m_pAsking;  // not owned
  CStatic m_label;
  CEdit m_edit;
  CButton m_btnOk;
  CButton m_btnCancel;
};
