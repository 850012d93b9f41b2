#pragma once
// The auto-play list manager (template 214): the user's lists by name; OK chooses the selected
// list for the calling main frame (by its number), which then plays it. Deleting asks first and
// saves the set at once. UI thread only.
//
// Not available yet: adding and modifying lists (their editor composes a list from the user's
// pages and menus), renaming in place and the view menu; their buttons stay disabled.

#include <string>

#include "win/Controls.h"
#include "win/Dialog.h"

class CAutoPlayListSet;

class CAutoPlayListDlg : public CDialog {
 public:
  static constexpr UINT kTemplateId = 214;
  static constexpr int kList = 1240;
  static constexpr int kAdd = 1101;
  static constexpr int kModify = 1102;
  static constexpr int kDelete = 1103;
  static constexpr int kRename = 1104;

  // folder: where the set is saved (the user's data folder).
  CAutoPlayListDlg(CAutoPlayListSet* pSet, int nFrame, std::string folder, CWnd* pParent);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  void FillList();
  void UpdateButtons();
  void OnDelete();

  CAutoPlayListSet* m_pSet;  // not owned
  int m_nFrame;
  std::string m_strFolder;
  CListBox m_list;
  CButton m_btnAdd;
  CButton m_btnModify;
  CButton m_btnDelete;
  CButton m_btnRename;
  CButton m_btnOk;
  CButton m_btnCancel;
};
