#pragma once
// The dialogs of the chart style modes: the name of a new mode (template 25304), the manager
// that reorders, renames, deletes and ticks the modes (25305, with its check list and in-place
// rename edit) and the choice of a mode to apply (25306). All work on the pane's style store.

#include <memory>
#include <string>

#include "win/Controls.h"
#include "win/Dialog.h"

class CKChartStyleStore;
class CToolTipCtrl;

// The tooltip of a style list: the name of the item under the mouse, for names wider than the
// list.
class CStyleListTip {
 public:
  CStyleListTip();
  ~CStyleListTip();
  void Create(CWnd* pDialog, CListBox* pList);
  // A mouse move over the list: the item's text becomes the tip's, and the tip sees the move.
  void Relay(MSG* pMsg);
  CToolTipCtrl* GetCtrl() const { return m_pTip.get(); }

 private:
  std::unique_ptr<CToolTipCtrl> m_pTip;
  CListBox* m_pList = nullptr;
};

// Messages between the manager's list and the dialog: 1124 asks whether a name is refused
// (wParam the name text, lParam the item; answer 1 to refuse), 1132 hands the list the edited
// name, 1133 tells the dialog to rename the item.
enum : UINT {
  QOM_STYLE_NAME_REFUSED = 1124,
  QOM_STYLE_NAME_COMMIT = 1132,
  QOM_STYLE_RENAME = 1133,
};

class CKChartStyleNameDlg : public CDialog {
 public:
  static constexpr UINT IDD = 25304;
  static constexpr int kEdit = 1121;
  static constexpr int kMaxName = 60;

  CKChartStyleNameDlg(const CKChartStyleStore* pStore, CWnd* pParent = nullptr);
  const std::string& GetName() const { return m_strName; }
  CEdit& GetEdit() { return m_edit; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;

 private:
  const CKChartStyleStore* m_pStore;
  std::string m_strName;
  CEdit m_edit;
  CStatic m_label;
  CButton m_btnOK, m_btnCancel;
};

class CKChartSelGraDlg : public CDialog {
 public:
  static constexpr UINT IDD = 25306;
  static constexpr int kList = 1240;

  CKChartSelGraDlg(const CKChartStyleStore* pStore, CWnd* pParent = nullptr);
  int GetChosenIndex() const { return m_nChosen; }
  const std::string& GetChosenName() const { return m_strChosen; }
  CListBox& GetList() { return m_list; }
  const CStyleListTip& GetTip() const { return m_tip; }

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 private:
  const CKChartStyleStore* m_pStore;
  CStyleListTip m_tip;
  int m_nChosen = 0;
  std::string m_strChosen;
  CListBox m_list;
  CButton m_btnOK, m_btnCancel;
};

class CStyleCheckListBox;

// The in-place rename edit of the manager's list: Tab and Enter commit, Escape does nothing,
// leaving it commits.
class CStyleNameEdit : public CEdit {
 public:
  explicit CStyleNameEdit(CStyleCheckListBox* pList) : m_pList(pList) {}
  void Commit();

 protected:
  UINT OnGetDlgCode() override;
  void OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) override;
  void OnKillFocus(CWnd* pNewWnd) override;

 private:
  CStyleCheckListBox* m_pList;
  bool m_bCommitting = false;
};

class CStyleCheckListBox : public CCheckListBox {
 public:
  static constexpr int kEditId = 1240;
  static constexpr int kMaxName = 65;

  CStyleCheckListBox();
  ~CStyleCheckListBox() override;
  // The hidden rename edit, a child of the list.
  BOOL CreateEdit();
  CStyleNameEdit& GetEdit() { return m_edit; }
  // Puts the edit over item nIndex with its text, all selected, and focuses it.
  void BeginRename(int nIndex);
  void HideEdit();
  int GetEditItem() const { return m_nEditItem; }

 protected:
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) override;

 private:
  // The edited name: refused or invalid names put the old text back into the edit.
  void CommitName(const std::string& name);

  CStyleNameEdit m_edit;
  int m_nEditItem = -1;
};

class CKChartGraSetDlg : public CDialog {
 public:
  static constexpr UINT IDD = 25305;
  enum : int { kRename = 1101, kDelete = 1102, kMoveUp = 1103, kMoveDown = 1104, kList = 1241 };

  CKChartGraSetDlg(CKChartStyleStore* pStore, int nStart, CWnd* pParent = nullptr);
  CStyleCheckListBox& GetList() { return m_list; }
  void MoveSelection(int nDelta);
  void DeleteSelection();
  void RenameSelection();

 protected:
  BOOL OnInitDialog() override;
  void OnOK() override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL PreTranslateMessage(MSG* pMsg) override;

 private:
  void UpdateButtons();

  CKChartStyleStore* m_pStore;
  CStyleListTip m_tip;
  int m_nStart;
  CStyleCheckListBox m_list;
  CButton m_btnRename, m_btnDelete, m_btnUp, m_btnDown, m_btnOK, m_btnCancel;
};
