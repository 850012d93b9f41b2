#pragma once
// The user lists' editor: the lists on the left (new, rename, delete), the symbols and labels of
// the chosen list on the right (a typed symbol added after the chosen row, delete, move up and
// down). It works on a copy of the lists; OK stores them, Cancel leaves them as they were.

#include <string>
#include <vector>

#include "qoSymbol/SymbolListMgr.h"
#include "win/Controls.h"
#include "win/Dialog.h"

class CSymbolTableMgr;

class CSymbolListDlg : public CDialog {
 public:
  static constexpr int kListsId = 1001;
  static constexpr int kListNameId = 1002;
  static constexpr int kNewListId = 1003;
  static constexpr int kRenameListId = 1004;
  static constexpr int kDeleteListId = 1005;
  static constexpr int kEntriesId = 1006;
  static constexpr int kSymbolId = 1007;
  static constexpr int kAddSymbolId = 1008;
  static constexpr int kDeleteSymbolId = 1009;
  static constexpr int kMoveUpId = 1010;
  static constexpr int kMoveDownId = 1011;

  CSymbolListDlg(CQOSymbolListMgr* pMgr, CSymbolTableMgr* pTable, CWnd* pParent);

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

  // The working copy, and what OK did to the stored lists.
  const std::vector<QOSymbolList>& GetLists() const { return m_lists; }
  bool IsChanged() const { return m_bChanged; }
  // The notice text of the change: "ListCntChange", "ListNameChange" or empty.
  const char* GetChangeText() const { return m_pszChange; }

 private:
  QOSymbolList* Current();
  void FillLists(int select);
  void FillEntries(int select);
  void UpdateButtons();
  void NewList();
  void RenameList();
  void DeleteList();
  void AddSymbol();
  void DeleteSymbol();
  void MoveSymbol(int delta);
  std::string TypedName() const;

  CQOSymbolListMgr* m_pMgr;   // not owned
  CSymbolTableMgr* m_pTable;  // not owned
  std::vector<QOSymbolList> m_lists;
  bool m_bChanged = false;
  const char* m_pszChange = "";
  CStatic m_lblLists;
  CListBox m_lstLists;
  CEdit m_edtListName;
  CButton m_btnNewList;
  CButton m_btnRenameList;
  CButton m_btnDeleteList;
  CStatic m_lblEntries;
  CListBox m_lstEntries;
  CEdit m_edtSymbol;
  CButton m_btnAddSymbol;
  CButton m_btnDeleteSymbol;
  CButton m_btnMoveUp;
  CButton m_btnMoveDown;
  CButton m_btnOK;
  CButton m_btnCancel;
};
