#pragma once
// The list of title sets: the built-in sets first, then the user's. New opens the editor for a
// new set, Edit (or a double click) the editor of the chosen set, Delete takes away a user's set
// after asking; each change is stored at once. Close (or Escape) ends it.

#include <string>
#include <vector>

#include "win/Controls.h"
#include "win/Dialog.h"

class CQOTitleMgr;

class CTitleListDlg : public CDialog {
 public:
  static constexpr int kTitlesId = 1001;
  static constexpr int kNewId = 1002;
  static constexpr int kEditId = 1003;
  static constexpr int kDeleteId = 1004;

  CTitleListDlg(CQOTitleMgr* pMgr, CWnd* pParent);

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // The ids of the rows, and whether a set was made, changed or deleted.
  const std::vector<std::string>& GetRowIds() const { return m_ids; }
  bool IsChanged() const { return m_bChanged; }
  // A set was deleted (the editors tell the programs of their own changes).
  bool IsDeleted() const { return m_bDeleted; }

 private:
  void Fill(int select);
  void UpdateButtons();
  void NewTitle();
  void EditTitle();
  void DeleteTitle();

  CQOTitleMgr* m_pMgr;  // not owned
  std::vector<std::string> m_ids;
  bool m_bChanged = false;
  bool m_bDeleted = false;
  CListBox m_lstTitles;
  CButton m_btnNew;
  CButton m_btnEdit;
  CButton m_btnDelete;
  CButton m_btnClose;
};
