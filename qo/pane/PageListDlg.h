#pragma once
// The page list dialog (template 206): assigns pages to the user page numbers 500 to 999 and
// removes assignments. The table in memory changes at once; OK saves "\PageNo.xml" when
// anything changed and tells the other running programs.

#include "qo/pane/DlgAnchors.h"
#include "qoUI/QOIconButton.h"
#include "win/Controls.h"
#include "toolkit/ResizeDialog.h"
#include "win/Dialog.h"
#include "win/ListCtrl.h"

class CPageListDlg : public CXTResizeDialog {
 public:
  static constexpr UINT kTemplateId = 206;
  static constexpr int kIdList = 1240;
  static constexpr int kIdAssign = 1101;
  static constexpr int kIdRemove = 1102;
  static constexpr int kIdNumberList = 1103;

  explicit CPageListDlg(CWnd* pParent);

  int GetAssignedCount() const { return m_nAssigned; }
  bool IsModified() const { return m_bModified; }
  CListCtrl& GetList() { return m_list; }

  // The row whose name decides the remove button on a key: Up the row before the selected one
  // (not below 0), Down the one after it unless it is the last, any other key the selected one.
  static int PredictKeyRow(UINT nChar, int nSelected, int nCount);

  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;
  void OnSize(UINT nType, int cx, int cy) override;
  void OnDestroy() override;

 private:
  void UpdateRemoveButton(int nRow);
  void OnAssign();
  void OnRemove();

  CListCtrl m_list;
  CQOIconButton m_btnAssign;
  CQOIconButton m_btnRemove;
  CButton m_btnNumberList;
  CButton m_btnOk;
  int m_nAssigned = 0;
  bool m_bModified = false;
  static CDlgAnchors::CLastSize s_size;
};
