/*
 * Shows the manager's title sets as rows and keeps their ids in m_ids, so that a selected row
 * leads to a set through its id. New and Edit hand over to the manager's own dialogs, while Delete
 * asks here and then calls the manager. After a success each of them sets the change flags and
 * calls Fill, which rebuilds rows and ids together and ends in UpdateButtons. A cancelled or
 * failed action leaves list and flags as they were.
 */
#include "qoTitle/TitleListDlg.h"

#include <algorithm>
#include <cstdio>

#include "qoTitle/QOTitleMgr.h"
#include "win/MessageBox.h"

namespace qotitle::listdlg {

constexpr char kCaption[] = "報價欄位設定";
constexpr char kSystemMark[] = "（系統）";
constexpr char kCloseText[] = "關閉";

struct ButtonText {
  int id;
  const char* text;
};
constexpr ButtonText kButtons[] = {{CTitleListDlg::kNewId, "新增..."},
                                   {CTitleListDlg::kEditId, "編輯..."},
                                   {CTitleListDlg::kDeleteId, "刪除"}};

}  // namespace qotitle::listdlg

namespace listdlg = qotitle::listdlg;

CTitleListDlg::CTitleListDlg(CQOTitleMgr* pMgr, CWnd* pParent) : CDialog(0, pParent), m_pMgr(pMgr) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 200, 160,
              listdlg::kCaption);
}

BOOL CTitleListDlg::OnInitDialog() {
  auto rc = [this](int l, int t, int r, int b) {
    CRect rect(l, t, r, b);
    MapDialogRect(&rect);
    return rect;
  };
  const DWORD button = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  m_lstTitles.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER | WS_TABSTOP | LBS_NOTIFY,
                     rc(7, 7, 140, 153), this, kTitlesId);
  CButton* controls[] = {&m_btnNew, &m_btnEdit, &m_btnDelete};
  // One index picks both the text and the control, so the two arrays must keep the same order. The
  // tops are 7, 25 and 43.
  for (size_t i = 0; i < std::size(listdlg::kButtons); ++i)
    controls[i]->Create(listdlg::kButtons[i].text, button,
                        rc(146, 7 + static_cast<int>(i) * 18, 193, 21 + static_cast<int>(i) * 18),
                        this, static_cast<UINT>(listdlg::kButtons[i].id));
  // Close carries IDOK, so the base dialog's OK handling ends the dialog.
  m_btnClose.Create(listdlg::kCloseText, button | BS_DEFPUSHBUTTON, rc(146, 139, 193, 153), this,
                    IDOK);
  Fill(0);
  CDialog::OnInitDialog();
  GotoDlgCtrl(&m_lstTitles);
  return FALSE;
}

// Rows and m_ids are filled in the same loop and must stay in step. The wanted row is clamped to
// the last one, so deleting the bottom set selects the one above it; an empty list skips the
// clamp, whose bounds would cross.
void CTitleListDlg::Fill(int select) {
  m_lstTitles.ResetContent();
  m_ids.clear();
  if (m_pMgr)
    for (const CQOTitle* t : m_pMgr->GetTitleList()) {
      const std::string text =
          t->GetDispName() + (t->IsSystemTitle() ? std::string(listdlg::kSystemMark) : "");
      m_lstTitles.AddString(text.c_str());
      m_ids.push_back(t->GetID());
    }
  if (!m_ids.empty())
    m_lstTitles.SetCurSel(std::clamp(select, 0, static_cast<int>(m_ids.size()) - 1));
  UpdateButtons();
}

// Looks the set up by its id each time; if the manager no longer finds it, Edit and Delete are
// both disabled.
void CTitleListDlg::UpdateButtons() {
  const int sel = m_lstTitles.GetCurSel();
  const bool valid = m_pMgr && sel >= 0 && static_cast<size_t>(sel) < m_ids.size();
  const CQOTitle* t = valid ? m_pMgr->GetTitle(m_ids[static_cast<size_t>(sel)]) : nullptr;
  m_btnEdit.EnableWindow(t != nullptr);
  // The built-in sets are never deleted.
  m_btnDelete.EnableWindow(t && !t->IsSystemTitle());
}

void CTitleListDlg::NewTitle() {
  if (!m_pMgr || !m_pMgr->DoTitleNewUI(this)) return;
  m_bChanged = true;
  // Selects the last row, which is where a set appended by the manager shows up.
  Fill(static_cast<int>(m_pMgr->GetTitleList().size()) - 1);
}

// Built-in sets may be edited too; a double click comes here as well, hence the check of the
// selection.
void CTitleListDlg::EditTitle() {
  const int sel = m_lstTitles.GetCurSel();
  if (!m_pMgr || sel < 0 || static_cast<size_t>(sel) >= m_ids.size()) return;
  if (!m_pMgr->DoTitleEditUI(m_ids[static_cast<size_t>(sel)], this)) return;
  m_bChanged = true;
  Fill(sel);
}

void CTitleListDlg::DeleteTitle() {
  const int sel = m_lstTitles.GetCurSel();
  if (!m_pMgr || sel < 0 || static_cast<size_t>(sel) >= m_ids.size()) return;
  const CQOTitle* t = m_pMgr->GetTitle(m_ids[static_cast<size_t>(sel)]);
  // Checked again before asking, so that a built-in set is refused whatever state the button has.
  if (!t || t->IsSystemTitle()) return;
  char ask[256];
  // snprintf cuts the question at 255 bytes, so a very long set name shortens the text instead of
  // overrunning the buffer.
  std::snprintf(ask, sizeof ask, "確定要刪除欄位組合「%s」嗎？", t->GetDispName().c_str());
  if (::MessageBox(GetSafeHwnd(), ask, listdlg::kCaption, MB_YESNO | MB_ICONQUESTION) != IDYES)
    return;
  if (!m_pMgr->DeleteUserTitle(m_ids[static_cast<size_t>(sel)])) return;
  m_bChanged = m_bDeleted = true;
  // The same row now holds the set that followed the deleted one.
  Fill(sel);
}

BOOL CTitleListDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  const int id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == kTitlesId && code == LBN_SELCHANGE) {
    UpdateButtons();
    return TRUE;
  }
  if (id == kTitlesId && code == LBN_DBLCLK) {
    EditTitle();
    return TRUE;
  }
  if (code == BN_CLICKED) {
    switch (id) {
      case kNewId:
        NewTitle();
        return TRUE;
      case kEditId:
        EditTitle();
        return TRUE;
      case kDeleteId:
        DeleteTitle();
        return TRUE;
      default:
        break;
    }
  }
  return CDialog::OnCommand(wParam, lParam);
}
