#pragma once
// The symbol search dialog of the symbol list library: the typed text in an edit, the matching
// symbols (id and name) in a list below it, refreshed as the text changes; OK (or a double
// click) takes the selected symbol, or the only one listed.

#include <string>
#include <vector>

#include "win/Controls.h"
#include "win/Dialog.h"

class CQOSymbolListMgr;
class CSymbolTableMgr;

class CSymbolSearchDlg : public CDialog {
 public:
  static constexpr int kEdit = 1001;
  static constexpr int kList = 1002;
  // Rows listed at most.
  static constexpr size_t kMaxRows = 200;

  CSymbolSearchDlg(const CQOSymbolListMgr* pMgr, CSymbolTableMgr* pTable, const std::string& text,
                   const std::vector<std::string>& list, CWnd* pParent);

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // The symbol ids listed, in list order.
  const std::vector<std::string>& GetListed() const { return m_ids; }
  // The id OK took; empty when none.
  const std::string& GetChosen() const { return m_strChosen; }

 private:
  void Refill();

  const CQOSymbolListMgr* m_pMgr;  // not owned
  CSymbolTableMgr* m_pTable;       // not owned
  std::string m_strText;
  std::vector<std::string> m_list;
  std::vector<std::string> m_ids;
  std::string m_strChosen;
  CEdit m_edit;
  CListBox m_listBox;
  CButton m_btnOK;
  CButton m_btnCancel;
};
