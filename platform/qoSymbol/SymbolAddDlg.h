#pragma once
// The dialog that adds symbols to a user list: the symbols at the top, the user lists below to
// pick one from (the given list, else the default one, is picked first). OK adds every symbol
// the picked list does not hold yet, at its end, and stores the lists; when the list holds them
// all already it says so and stays open.

#include <string>
#include <vector>

#include "win/Controls.h"
#include "win/Dialog.h"

class CQOSymbolListMgr;
class CSymbolTableMgr;

class CSymbolAddDlg : public CDialog {
 public:
  static constexpr int kSymbolsId = 1001;
  static constexpr int kListsId = 1002;

  // symbols: one id or a comma list; listID: "type,id" or a plain list id, empty for none.
  CSymbolAddDlg(CQOSymbolListMgr* pMgr, CSymbolTableMgr* pTable, const std::string& symbols,
                const std::string& listID, CWnd* pParent);

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // The symbols offered, and the list OK added them to (empty until then).
  const std::vector<std::string>& GetSymbols() const { return m_symbols; }
  const std::string& GetChosenList() const { return m_strChosen; }
  bool IsChanged() const { return m_bChanged; }

 private:
  CQOSymbolListMgr* m_pMgr;   // not owned
  CSymbolTableMgr* m_pTable;  // not owned
  std::vector<std::string> m_symbols;
  std::string m_strListID;
  std::vector<std::string> m_listIds;  // the ids of the rows of the list box
  std::string m_strChosen;
  bool m_bChanged = false;
  CStatic m_lblSymbols;
  CStatic m_lblLists;
  CListBox m_lstLists;
  CButton m_btnOK;
  CButton m_btnCancel;
};
