#pragma once
// The rename dialog (template 221): edits a page or tab name. OK answers IDOK with the new name.

#include <string>

#include "win/Controls.h"
#include "win/Dialog.h"

class CPageNameDlg : public CDialog {
 public:
  static constexpr UINT kTemplateId = 221;
  static constexpr int kNameEdit = 1001;

  CPageNameDlg(const std::string& name, CWnd* pParent);
  const std::string& GetName() const { return m_strName; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;

 private:
  std::string m_strName;
  CStatic m_label;
  CEdit m_edit;
  CButton m_btnOk;
  CButton m_btnCancel;
};
