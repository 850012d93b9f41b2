#pragma once
// The groups of one user list: its label rows ("半導體:") split the symbols into groups. A typed
// name becomes a new group above the chosen row, or the chosen group's new name; a group's row
// can be deleted (its symbols stay); rows move up and down, so symbols change groups. It works
// on a copy of the list's entries; OK stores them, Cancel leaves them as they were.

#include <string>
#include <vector>

#include "win/Controls.h"
#include "win/Dialog.h"

class CListID;
class CQOSymbolListMgr;
class CSymbolTableMgr;

class CGroupListDlg : public CDialog {
 public:
  static constexpr int kEntriesId = 1001;
  static constexpr int kNameId = 1002;
  static constexpr int kInsertId = 1003;
  static constexpr int kRenameId = 1004;
  static constexpr int kDeleteId = 1005;
  static constexpr int kMoveUpId = 1006;
  static constexpr int kMoveDownId = 1007;

  CGroupListDlg(CQOSymbolListMgr* pMgr, CSymbolTableMgr* pTable, const CListID& list,
                CWnd* pParent);

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  const std::vector<std::string>& GetEntries() const { return m_entries; }
  bool IsChanged() const { return m_bChanged; }

 private:
  void Fill(int select);
  void UpdateButtons();
  bool TypedLabel(std::string& label);
  void InsertGroup();
  void RenameGroup();
  void DeleteGroup();
  void Move(int delta);

  CQOSymbolListMgr* m_pMgr;   // not owned
  CSymbolTableMgr* m_pTable;  // not owned
  std::string m_strID;
  std::string m_strName;
  std::vector<std::string> m_entries;
  bool m_bKnown = false;
  bool m_bChanged = false;
  CStatic m_lblList;
  CListBox m_lstEntries;
  CStatic m_lblName;
  CEdit m_edtName;
  CButton m_btnInsert;
  CButton m_btnRename;
  CButton m_btnDelete;
  CButton m_btnMoveUp;
  CButton m_btnMoveDown;
  CButton m_btnOK;
  CButton m_btnCancel;
};
