#pragma once
// The pages that were open when the program last ended, offered again when a main frame starts
// (modeless, template 212): one checked entry per page with a title and an address. Closing
// the dialog posts command 6014 to the frame, which then opens the chosen pages.

#include <string>
#include <vector>

#include "win/Controls.h"
#include "win/Dialog.h"

class CReopenPagesDlg : public CDialog {
 public:
  static constexpr UINT kTemplateId = 212;
  static constexpr int kPageList = 1240;
  // The command the parent gets once the dialog is gone.
  static constexpr UINT kClosedCommand = 6014;

  CReopenPagesDlg();
  ~CReopenPagesDlg() override;

  // Element 2i the title and 2i + 1 the address of page i.
  std::vector<std::string>& GetInput() { return m_input; }
  // "title;address" of every page chosen; empty after Cancel.
  const std::vector<std::string>& GetOutput() const { return m_output; }
  CCheckListBox& GetList() { return m_list; }

  // Makes the dialog, shows it and centres it; FALSE when it cannot be made.
  using CDialog::Create;
  BOOL Create(CWnd* pParent);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  void OnClose() override;

 private:
  void Close();

  std::vector<std::string> m_input;
  std::vector<std::string> m_output;
  CCheckListBox m_list;
  CStatic m_label;
  CButton m_btnOk;
  CButton m_btnCancel;
  int m_nReserved1 = 0;
  int m_nReserved2 = 0;
};
