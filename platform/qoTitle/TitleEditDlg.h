#pragma once
// The editor of one title set: its name and page-turn seconds, the fields to choose from by
// field group on the left, the set's columns on the right. A chosen field becomes a new column
// behind the chosen column; columns are removed and moved up and down, except the first, which
// stays where it is. It works on a copy; the manager stores what OK took.

#include <string>
#include <vector>

#include "qoTitle/QOTitle.h"
#include "win/Controls.h"
#include "win/Dialog.h"

class CQOTitleMgr;

class CTitleEditDlg : public CDialog {
 public:
  static constexpr int kNameId = 1001;
  static constexpr int kCycleId = 1002;
  static constexpr int kGroupId = 1003;
  static constexpr int kFieldsId = 1004;
  static constexpr int kColumnsId = 1005;
  static constexpr int kAddId = 1006;
  static constexpr int kRemoveId = 1007;
  static constexpr int kMoveUpId = 1008;
  static constexpr int kMoveDownId = 1009;

  // bNew: a set being made (its name must be given); a system set keeps its name.
  CTitleEditDlg(const CQOTitleMgr* pMgr, const CQOTitle& title, bool bNew, CWnd* pParent);

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

  // The edited set (valid once OK took it), and the fields the left list shows.
  const CQOTitle& GetTitle() const { return m_title; }
  const std::vector<int>& GetShownFields() const { return m_fields; }
  const std::vector<std::vector<int>>& GetColumns() const { return m_columns; }

 private:
  std::string FieldName(int field) const;
  void FillFields();
  void FillColumns(int select);
  void UpdateButtons();
  void AddField();
  void RemoveColumn();
  void MoveColumn(int delta);

  const CQOTitleMgr* m_pMgr;  // not owned
  CQOTitle m_title;
  bool m_bNew;
  std::vector<std::vector<int>> m_columns;
  std::vector<int> m_fields;  // the fields of the chosen group, as the left list shows them
  CStatic m_lblName;
  CEdit m_edtName;
  CStatic m_lblCycle;
  CEdit m_edtCycle;
  CComboBox m_cboGroup;
  CListBox m_lstFields;
  CStatic m_lblColumns;
  CListBox m_lstColumns;
  CButton m_btnAdd;
  CButton m_btnRemove;
  CButton m_btnMoveUp;
  CButton m_btnMoveDown;
  CButton m_btnOK;
  CButton m_btnCancel;
};
