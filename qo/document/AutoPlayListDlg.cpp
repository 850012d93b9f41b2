/*
 * Shows the lists of a CAutoPlayListSet by name and lets the user delete one or choose one for the
 * frame m_nFrame. FillList adds the rows in set order, so a row's number is also the list's index
 * in the set, and OnDelete and OnOK rely on that. A deletion is written to m_strFolder at once,
 * while the choice made by OnOK only goes into the set's memory. Each refill or selection change
 * ends in UpdateButtons.
 */
#include "qo/document/AutoPlayListDlg.h"

#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/document/AutoPlayList.h"
#include "win/MessageBox.h"

namespace {

constexpr DWORD kAPDialogStyle = WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER;
constexpr UINT kAPDeleteQuestion = 47440;
// The layout's own texts.
constexpr char kAPTitle[] = "自動輪播";
constexpr char kAPAdd[] = "新增(&A)";
constexpr char kAPModify[] = "修改(&M)";
constexpr char kAPDelete[] = "刪除(&D)";
constexpr char kAPRename[] = "更名(&R)";

// Turns dialog units into pixels. MapDialogRect needs the dialog's window, so this works from
// OnInitDialog on, not in the constructor.
CRect APDlgRect(CDialog* pDlg, int l, int t, int r, int b) {
  CRect rect(l, t, r, b);
  pDlg->MapDialogRect(&rect);
  return rect;
}

}  // namespace

CAutoPlayListDlg::CAutoPlayListDlg(CAutoPlayListSet* pSet, int nFrame, std::string folder,
                                   CWnd* pParent)
    : CDialog(kTemplateId, pParent),
      m_pSet(pSet),
      m_nFrame(nFrame),
      m_strFolder(std::move(folder)) {
  SetTemplate(kAPDialogStyle, 200, 150, kAPTitle);
}

BOOL CAutoPlayListDlg::OnInitDialog() {
  CDialog::OnInitDialog();
  // The style has no LBS_SORT: sorted rows would no longer match the set's indices.
  m_list.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | WS_VSCROLL | LBS_NOTIFY,
                APDlgRect(this, 7, 7, 140, 143), this, kList);
  const struct {
    CButton* button;
    const char* text;
    int id;
    int top;
  } buttons[] = {{&m_btnAdd, kAPAdd, kAdd, 7},
                 {&m_btnModify, kAPModify, kModify, 25},
                 {&m_btnDelete, kAPDelete, kDelete, 43},
                 {&m_btnRename, kAPRename, kRename, 61}};
  for (const auto& b : buttons)
    b.button->Create(b.text, WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                     APDlgRect(this, 146, b.top, 193, b.top + 14), this, b.id);
  m_btnOk.Create("OK", WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_DEFPUSHBUTTON,
                 APDlgRect(this, 146, 111, 193, 125), this, IDOK);
  m_btnCancel.Create("Cancel", WS_CHILD | WS_VISIBLE | WS_TABSTOP,
                     APDlgRect(this, 146, 129, 193, 143), this, IDCANCEL);
  FillList();
  return TRUE;
}

void CAutoPlayListDlg::FillList() {
  // This also drops the selection, so Delete and OK are disabled after a refill.
  m_list.ResetContent();
  for (int i = 0; m_pSet && i < m_pSet->GetCount(); ++i) {
    std::string name, id;
    m_pSet->GetNameAndID(i, name, id);
    m_list.AddString(name.c_str());
  }
  UpdateButtons();
}

void CAutoPlayListDlg::UpdateButtons() {
  const BOOL selected = m_list.GetCurSel() >= 0;
  // The list editor is not built yet: nothing to add or modify with.
  m_btnAdd.EnableWindow(FALSE);
  m_btnModify.EnableWindow(FALSE);
  m_btnRename.EnableWindow(FALSE);
  m_btnDelete.EnableWindow(selected);
  m_btnOk.EnableWindow(selected);
}

void CAutoPlayListDlg::OnDelete() {
  const int selection = m_list.GetCurSel();
  std::string name, id;
  // With no row selected the index is negative and GetNameAndID refuses it.
  if (!m_pSet || !m_pSet->GetNameAndID(selection, name, id)) return;
  if (ShowMessageBoxId(this, kAPDeleteQuestion, MB_YESNO | MB_ICONEXCLAMATION) != IDYES) return;
  m_pSet->RemoveByID(id);
  m_pSet->Save(m_strFolder);
  FillList();
}

BOOL CAutoPlayListDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  switch (id) {
    case kList:
      if (code == LBN_SELCHANGE) UpdateButtons();
      return TRUE;
    case kDelete:
      // The enabled state is checked again here, so a click notification for a disabled button
      // deletes nothing.
      if (code == BN_CLICKED && m_btnDelete.IsWindowEnabled()) OnDelete();
      return TRUE;
    case kAdd:
    case kModify:
    case kRename:
      QoLog().Write(QOLOG_INFO, "CAutoPlayListDlg: the list editor (%u) is not available", id);
      return TRUE;
    default:
      return CDialog::OnCommand(wParam, lParam);
  }
}

void CAutoPlayListDlg::OnOK() {
  const int selection = m_list.GetCurSel();
  // Without a selection the dialog stays open.
  if (!m_pSet || selection < 0) return;
  m_pSet->SetSelection(m_nFrame, selection);
  CDialog::OnOK();
}
