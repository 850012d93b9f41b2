#pragma once
// The version notice dialog (template 385): tells that the login service refused the program's
// version and why. IDOK when the user asks for the update, IDCANCEL otherwise.

#include <string>

#include "win/Controls.h"
#include "win/Dialog.h"

class CVersionNoticeDlg : public CDialog {
 public:
  static constexpr UINT kTemplateId = 385;
  static constexpr int kTextLabel = 1001;

  explicit CVersionNoticeDlg(CWnd* pParent);
  void SetText(const std::string& text) { m_strText = text; }
  const std::string& GetText() const { return m_strText; }

 protected:
  BOOL OnInitDialog() override;

 private:
  std::string m_strText;
  CStatic m_label;
  CButton m_btnUpdate;
  CButton m_btnClose;
};
