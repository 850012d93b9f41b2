#pragma once
// The auto-play list manager (template 214): the user's lists by name. Add and Modify compose a
// list in the list editor, Delete asks first, Rename edits a name in place; every change is saved
// at once. OK chooses the selected list for the calling main frame (by its number), which then
// plays it. The list shows as a list or, from the view menu, as a report with a "Name" column;
// the choice lasts until the program ends. UI thread only.

#include <memory>
#include <string>

#include "qoUI/QOIconButton.h"
#include "win/Controls.h"
#include "win/Dialog.h"
#include "win/ListCtrl.h"

class CAutoPlayListSet;
class CMenu;

// Menu resource nMenuID of the resource library attached to pMenu; FALSE when it cannot be
// loaded.
BOOL AttachResourceMenu(CMenu* pMenu, UINT nMenuID);

class CAutoPlayListDlg : public CDialog {
 public:
  static constexpr UINT kTemplateId = 214;
  static constexpr int kList = 1240;
  static constexpr int kAdd = 1101;
  static constexpr int kModify = 1102;
  static constexpr int kDelete = 1103;
  static constexpr int kRename = 1104;
  static constexpr int kViewButton = 1105;
  static constexpr UINT kViewMenu = 11;
  static constexpr UINT kListViewCommand = 10000;
  static constexpr UINT kReportViewCommand = 10001;

  // folder: where the set is saved (the user's data folder).
  CAutoPlayListDlg(CAutoPlayListSet* pSet, int nFrame, std::string folder, CWnd* pParent);
  ~CAutoPlayListDlg() override;

  // The list's look for every manager of this run: 0 list, 1 report.
  static int GetViewMode();
  // The in-place name edit while a rename runs, else null; ending it as Enter or Escape would.
  CEdit* GetLabelEdit() const;
  void EndLabelEdit(BOOL bCancel);

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 private:
  class CLabelEdit;

  void FillList();
  void ApplyViewMode();
  void UpdateButtons();
  int GetSelected() const;
  void OnAdd();
  void OnModify();
  void OnDelete();
  void OnRename();
  void OnViewMenu();
  void OnViewCommand(UINT nID);
  // The new name of the item being renamed; FALSE refuses it (the old name stays).
  BOOL OnEndLabelEdit(int nItem, const std::string& text);

  CAutoPlayListSet* m_pSet;  // not owned
  int m_nFrame;
  std::string m_strFolder;
  CListCtrl m_list;
  CQOIconButton m_btnAdd;
  CQOIconButton m_btnModify;
  CQOIconButton m_btnDelete;
  CQOIconButton m_btnRename;
  CQOIconButton m_btnView;
  CButton m_btnOk;
  CButton m_btnCancel;
  std::unique_ptr<CLabelEdit> m_pEdit;
  int m_nEditing = -1;
};
