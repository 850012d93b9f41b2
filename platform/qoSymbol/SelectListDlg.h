#pragma once
// The list chooser: a kind of list (the user lists, the symbol groups, the rankings, the trading
// accounts' lists when there are any) and its lists below; OK, or a double click, takes the
// chosen one. Group entries are named "group,sub-group" as list ids of groups are.

#include <string>
#include <vector>

#include "win/Controls.h"
#include "win/Dialog.h"

class CQOSymbolListMgr;

class CSelectListDlg : public CDialog {
 public:
  static constexpr int kKindId = 1001;
  static constexpr int kListsId = 1002;

  // The list of type and id is chosen first when the dialog opens.
  CSelectListDlg(const CQOSymbolListMgr* pMgr, int type, const std::string& id, CWnd* pParent);

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // The kinds offered (list types) and, for the chosen kind, the ids of its rows.
  const std::vector<int>& GetKinds() const { return m_kinds; }
  const std::vector<std::string>& GetRowIds() const { return m_ids; }
  // What OK took: a list type and its id text; -1 and empty until then.
  int GetChosenType() const { return m_nChosenType; }
  const std::string& GetChosenID() const { return m_strChosenID; }

 private:
  void FillRows(const std::string& select);

  const CQOSymbolListMgr* m_pMgr;  // not owned
  int m_nType;
  std::string m_strID;
  std::vector<int> m_kinds;
  std::vector<std::string> m_ids;
  int m_nChosenType = -1;
  std::string m_strChosenID;
  CStatic m_lblKind;
  CComboBox m_cboKind;
  CListBox m_lstLists;
  CButton m_btnOK;
  CButton m_btnCancel;
};
