#pragma once
// The arrange dialog (template 217): the user orders and names the pages (or the tabs of an
// area) given by their names; it returns the new order as former indices and the names by new
// position. Cancel answers IDCANCEL (2) and leaves both as they were given.
//
// A list box of the names in their order with the shown one selected; icon buttons move the
// selected entry up or down and rename it in an edit laid over its line. Enter in the edit takes
// the name (trimmed; an empty one is refused and the editing goes on), Escape drops it, and any
// other control ends the editing without a name; OK takes a name still being edited first.

#include <string>
#include <vector>

#include "qoUI/QOIconButton.h"
#include "win/Controls.h"
#include "win/Dialog.h"
#include "win/ToolTips.h"

class CPageArrangeDlg : public CDialog {
 public:
  static constexpr UINT kTemplateId = 217;
  static constexpr int kIdList = 1250;
  static constexpr int kIdUp = 1251;
  static constexpr int kIdDown = 1252;
  static constexpr int kIdRename = 1253;
  static constexpr int kIdNameEdit = 1254;
  // "請輸入名稱。"
  static constexpr UINT kMsgEmptyName = 59326;

  CPageArrangeDlg(const std::vector<std::string>& names, const std::vector<int>& order,
                  CWnd* pParent);

  void SetShownIndex(int nIndex) { m_nShown = nIndex; }
  int GetShownIndex() const { return m_nShown; }
  // Former index by new position (after OK; as given otherwise).
  const std::vector<int>& GetOrder() const { return m_order; }
  // Name by new position (after OK; as given otherwise).
  const std::vector<std::string>& GetNames() const { return m_names; }

  CListBox& GetList() { return m_list; }
  CEdit& GetNameEdit() { return m_editName; }
  CToolTipCtrl& GetToolTip() { return m_toolTip; }
  bool IsRenaming() const { return m_nEditing >= 0; }

  BOOL OnInitDialog() override;
  void OnOK() override;
  void OnCancel() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 private:
  struct CRow {
    int nFormer;
    std::string strName;
  };

  void FillList(int nSelect);
  void UpdateButtons();
  void Move(int nStep);
  void StartRename();
  // FALSE when the name was refused and the editing goes on.
  BOOL EndRename(bool bCommit);

  std::vector<std::string> m_names;
  std::vector<int> m_order;
  int m_nShown = 0;
  std::vector<CRow> m_rows;  // the working copy while the dialog runs
  int m_nEditing = -1;
  CListBox m_list;
  CQOIconButton m_btnUp;
  CQOIconButton m_btnDown;
  CQOIconButton m_btnRename;
  CToolTipCtrl m_toolTip;
  CEdit m_editName;
  CButton m_btnOk;
  CButton m_btnCancel;
};
