#pragma once
// The alert setup dialog: the user's conditions in a list, and below it the editors of one (a
// symbol, a field, a comparison, a value, on or off) with Add, Update (the chosen row) and
// Delete. It works on a copy; OK takes the copy, Cancel leaves the conditions as they were. A
// note says that nothing watches the conditions yet.

#include <string>
#include <vector>

#include "QoAlert/QoAlertMgr.h"
#include "win/Controls.h"
#include "win/Dialog.h"

class CSymbolTableMgr;

class CAlertSetupDlg : public CDialog {
 public:
  static constexpr int kConditionsId = 1001;
  static constexpr int kSymbolId = 1002;
  static constexpr int kFieldId = 1003;
  static constexpr int kTypeId = 1004;
  static constexpr int kValueId = 1005;
  static constexpr int kActiveId = 1006;
  static constexpr int kAddId = 1007;
  static constexpr int kUpdateId = 1008;
  static constexpr int kDeleteId = 1009;
  static constexpr int kNoteId = 1010;

  // pTable resolves typed symbols ("2330" to "2330.TW") and names them; null: ids as typed.
  CAlertSetupDlg(const std::vector<QoAlertCondition>& conditions, CSymbolTableMgr* pTable,
                 const std::string& symbol, CWnd* pParent);

  BOOL OnInitDialog() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  const std::vector<QoAlertCondition>& GetConditions() const { return m_conditions; }
  // The row text of a condition ("2330.TW 台積電  成交價 ≥ 600").
  std::string ConditionText(const QoAlertCondition& c) const;

 private:
  void Fill(int select);
  void ShowCondition(int row);
  void UpdateButtons();
  bool ReadEditors(QoAlertCondition& c);
  void Add();
  void Update();
  void Delete();

  std::vector<QoAlertCondition> m_conditions;
  CSymbolTableMgr* m_pTable;  // not owned
  std::string m_strSymbol;
  CListBox m_lstConditions;
  CStatic m_lblSymbol;
  CEdit m_edtSymbol;
  CComboBox m_cboField;
  CComboBox m_cboType;
  CStatic m_lblValue;
  CEdit m_edtValue;
  CButton m_chkActive;
  CButton m_btnAdd;
  CButton m_btnUpdate;
  CButton m_btnDelete;
  CStatic m_lblNote;
  CButton m_btnOK;
  CButton m_btnCancel;
};
