/*
 * Lets the user arrange the groups of one symbol list. A list is a flat row of entries in which a
 * label, a name ending in a colon, heads the symbols after it, so membership follows from position
 * alone. The constructor copies the list's entries, the buttons change that copy, and Fill redraws
 * the list box after each change. Nothing reaches the list manager until OnOK, so Cancel drops all
 * edits. List box rows and m_entries must keep the same order, since a row's index is used
 * directly as an entry's index.
 */
#include "qoSymbol/GroupListDlg.h"

#include <algorithm>

#include "qoSymbol/ListEditors.h"
#include "qoSymbol/ListID.h"
#include "qoSymbol/SymbolListMgr.h"
#include "win/Messages.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"

namespace qosymbol::groupdlg {

constexpr char kCaption[] = "群組編輯";
constexpr char kNameLabel[] = "群組名稱：";
constexpr char kNameMissing[] = "請輸入群組名稱。";
constexpr char kNameTooLong[] = "群組名稱過長。";
// The colon is barred because it marks the end of a label, and OnCommand cuts a label at the first
// one it finds.
constexpr char kNameBadChar[] = "群組名稱不可含有「,」或「:」。";
constexpr char kNotGroup[] = "請先選擇一個群組。";
constexpr char kUnknownList[] = "找不到這個自選清單。";
constexpr char kNotStoredText[] = "自選清單無法儲存。";

struct ButtonText {
  int id;
  const char* text;
};

using qosymbol::detail::DialogRect;
using qosymbol::detail::ShowNote;

}  // namespace qosymbol::groupdlg

namespace groupdlg = qosymbol::groupdlg;

CGroupListDlg::CGroupListDlg(CQOSymbolListMgr* pMgr, CSymbolTableMgr* pTable, const CListID& list,
                             CWnd* pParent)
    : CDialog(0, pParent), m_pMgr(pMgr), m_pTable(pTable), m_strID(list.GetID()) {
  SetTemplate(WS_POPUP | WS_CAPTION | WS_SYSMENU | DS_MODALFRAME | DS_CENTER, 220, 214,
              groupdlg::kCaption);
  if (!m_pMgr) return;
  // The default list may come without an id; its index then leads to the real one.
  if (m_strID.empty() && list.GetType() == LIST_TYPE_DEFAULT) {
    QOSymbolListInfo def{};
    const int idx = m_pMgr->GetDefaultListIdx();
    if (idx >= 0 && m_pMgr->GetQOSymbolListInfo(idx, &def, LIST_TYPE_USER)) m_strID = def.szID;
  }
  // The id is matched without regard to case, then replaced by the stored spelling, because OnOK
  // compares ids exactly. Without a match m_bKnown is left alone and the dialog opens with its
  // editing disabled.
  for (const QOSymbolList& l : m_pMgr->GetUserLists())
    if (win::EqualNoCase(l.id, m_strID)) {
      m_strID = l.id;
      m_strName = l.name;
      m_entries = l.entries;
      m_bKnown = true;
      break;
    }
}

BOOL CGroupListDlg::OnInitDialog() {
  const DWORD button = WS_CHILD | WS_VISIBLE | WS_TABSTOP | BS_PUSHBUTTON;
  m_lblList.Create(("清單：" + (m_strName.empty() ? m_strID : m_strName)).c_str(),
                   WS_CHILD | WS_VISIBLE | SS_ENDELLIPSIS,
                   groupdlg::DialogRect(this, 7, 7, 160, 17), this, 0xFFFF);
  m_lstEntries.Create(WS_CHILD | WS_VISIBLE | WS_VSCROLL | WS_BORDER | WS_TABSTOP | LBS_NOTIFY,
                      groupdlg::DialogRect(this, 7, 18, 160, 158), this, kEntriesId);
  m_lblName.Create(groupdlg::kNameLabel, WS_CHILD | WS_VISIBLE,
                   groupdlg::DialogRect(this, 7, 164, 50, 174), this, 0xFFFF);
  m_edtName.Create(WS_CHILD | WS_VISIBLE | WS_BORDER | WS_TABSTOP | ES_AUTOHSCROLL,
                   groupdlg::DialogRect(this, 52, 162, 160, 176), this, kNameId);
  // Texts and controls are paired by position, so both arrays must keep the same order and length.
  const groupdlg::ButtonText buttons[] = {{kInsertId, "插入群組"},
                                          {kRenameId, "更名"},
                                          {kDeleteId, "刪除群組"},
                                          {kMoveUpId, "上移"},
                                          {kMoveDownId, "下移"}};
  CButton* controls[] = {&m_btnInsert, &m_btnRename, &m_btnDelete, &m_btnMoveUp, &m_btnMoveDown};
  // Buttons stand 18 units apart and are 14 high: the first spans 18 to 32, the fifth 90 to 104.
  for (int i = 0; i < 5; ++i)
    controls[i]->Create(buttons[i].text, button,
                        groupdlg::DialogRect(this, 166, 18 + i * 18, 213, 32 + i * 18), this,
                        static_cast<UINT>(buttons[i].id));
  m_btnOK.Create(qosymbol::detail::kOkText, button | BS_DEFPUSHBUTTON,
                 groupdlg::DialogRect(this, 109, 192, 159, 206), this, IDOK);
  m_btnCancel.Create(qosymbol::detail::kCancelText, button,
                     groupdlg::DialogRect(this, 163, 192, 213, 206), this, IDCANCEL);
  // Also right for an unknown list: with no entries, the call to UpdateButtons disables renaming,
  // deleting and moving, so only the remaining controls need disabling below.
  Fill(0);
  if (!m_bKnown) {
    m_lblList.SetWindowText(groupdlg::kUnknownList);
    for (CWnd* w : {static_cast<CWnd*>(&m_edtName), static_cast<CWnd*>(&m_btnInsert),
                    static_cast<CWnd*>(&m_btnOK)})
      w->EnableWindow(FALSE);
  }
  CDialog::OnInitDialog();
  GotoDlgCtrl(&m_edtName);
  // FALSE tells the dialog manager that the focus has been set here; TRUE would move it to the
  // first control.
  return FALSE;
}

// Rebuilds the rows from m_entries and selects the wanted one. The index is clamped, so after the
// last of five rows is deleted a request for row 4 selects row 3.
void CGroupListDlg::Fill(int select) {
  m_lstEntries.ResetContent();
  for (const std::string& e : m_entries) {
    // The symbols of a group stand indented under its row.
    const bool label = CQOSymbolListMgr::IsLabelEntry(e);
    m_lstEntries.AddString(
        ((label ? "" : "　") + qosymbol::detail::EntryText(m_pTable, e)).c_str());
  }
  if (!m_entries.empty())
    m_lstEntries.SetCurSel(std::clamp(select, 0, static_cast<int>(m_entries.size()) - 1));
  // Selecting a row from code sends no LBN_SELCHANGE, so the buttons are updated here.
  UpdateButtons();
}

// Renaming and deleting are for group rows only, while moving works on symbols too. With no
// selection (-1) all four are off.
void CGroupListDlg::UpdateButtons() {
  const int sel = m_lstEntries.GetCurSel();
  const int n = static_cast<int>(m_entries.size());
  const bool label =
      sel >= 0 && sel < n && CQOSymbolListMgr::IsLabelEntry(m_entries[static_cast<size_t>(sel)]);
  m_btnRename.EnableWindow(label);
  m_btnDelete.EnableWindow(label);
  m_btnMoveUp.EnableWindow(sel > 0 && sel < n);
  m_btnMoveDown.EnableWindow(sel >= 0 && sel + 1 < n);
}

// Turns the name box into a label entry, or tells the user why it can't and returns false. The
// label is to be used only on true, as a name that is too long has already been written to it.
bool CGroupListDlg::TypedLabel(std::string& label) {
  std::string name;
  m_edtName.GetWindowText(name);
  name = win::Trim(name);
  if (name.empty()) {
    groupdlg::ShowNote(this, groupdlg::kNameMissing);
    return false;
  }
  if (name.find_first_of(",:") != std::string::npos) {
    groupdlg::ShowNote(this, groupdlg::kNameBadChar);
    return false;
  }
  // The colon is added after the character test, which would otherwise reject it: "ABC" becomes
  // "ABC:". The length is judged with the colon included.
  label = name + ":";
  if (!CQOSymbolListMgr::IsValidEntry(label)) {
    groupdlg::ShowNote(this, groupdlg::kNameTooLong);
    return false;
  }
  return true;
}

// The new label goes in before the selected row, so that row and the symbols after it, up to the
// next label, fall under the new group. With rows A:, 1, 2 and 2 selected, the result is A:, 1,
// New:, 2. Without a selection it goes to the top.
void CGroupListDlg::InsertGroup() {
  std::string label;
  if (!m_bKnown || !TypedLabel(label)) return;
  const int sel = m_lstEntries.GetCurSel();
  const int at = sel >= 0 && sel < static_cast<int>(m_entries.size()) ? sel : 0;
  m_entries.insert(m_entries.begin() + at, label);
  m_edtName.SetWindowText("");
  Fill(at);
}

// Replaces the label in place, so the group's symbols stay under it.
void CGroupListDlg::RenameGroup() {
  const int sel = m_lstEntries.GetCurSel();
  if (sel < 0 || sel >= static_cast<int>(m_entries.size()) ||
      !CQOSymbolListMgr::IsLabelEntry(m_entries[static_cast<size_t>(sel)]))
    return groupdlg::ShowNote(this, groupdlg::kNotGroup);
  std::string label;
  if (!TypedLabel(label)) return;
  m_entries[static_cast<size_t>(sel)] = label;
  m_edtName.SetWindowText("");
  Fill(sel);
}

void CGroupListDlg::DeleteGroup() {
  const int sel = m_lstEntries.GetCurSel();
  if (sel < 0 || sel >= static_cast<int>(m_entries.size()) ||
      !CQOSymbolListMgr::IsLabelEntry(m_entries[static_cast<size_t>(sel)]))
    return groupdlg::ShowNote(this, groupdlg::kNotGroup);
  // Only the label row goes. Its symbols stay in the list and join the group above, if there is
  // one.
  m_entries.erase(m_entries.begin() + sel);
  Fill(sel);
}

// Swaps one row with its neighbour, which can change membership: in A:, 1, B:, 2, moving B: up
// gives A:, B:, 1, 2, and symbol 1 now belongs to B. A step past either end does nothing.
void CGroupListDlg::Move(int delta) {
  const int sel = m_lstEntries.GetCurSel();
  const int to = sel + delta;
  if (sel < 0 || to < 0 || to >= static_cast<int>(m_entries.size())) return;
  std::swap(m_entries[static_cast<size_t>(sel)], m_entries[static_cast<size_t>(to)]);
  Fill(to);
}

BOOL CGroupListDlg::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The low word is the control's id and the high word its notification code.
  const int id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  if (id == kEntriesId && code == LBN_SELCHANGE) {
    UpdateButtons();
    const int sel = m_lstEntries.GetCurSel();
    // A chosen group's name is ready to be changed.
    if (sel >= 0 && sel < static_cast<int>(m_entries.size()) &&
        CQOSymbolListMgr::IsLabelEntry(m_entries[static_cast<size_t>(sel)])) {
      std::string name = m_entries[static_cast<size_t>(sel)];
      // The box shows the bare name, as TypedLabel puts the colon back.
      name.erase(name.find(':'), 1);
      m_edtName.SetWindowText(name.c_str());
    }
    return TRUE;
  }
  if (code == BN_CLICKED) {
    switch (id) {
      case kInsertId:
        InsertGroup();
        return TRUE;
      case kRenameId:
        RenameGroup();
        return TRUE;
      case kDeleteId:
        DeleteGroup();
        return TRUE;
      case kMoveUpId:
        Move(-1);
        return TRUE;
      case kMoveDownId:
        Move(1);
        return TRUE;
      default:
        break;
    }
  }
  // OK, Cancel and whatever else was not handled above go to the base class.
  return CDialog::OnCommand(wParam, lParam);
}

BOOL CGroupListDlg::PreTranslateMessage(MSG* pMsg) {
  // Enter in the name box inserts the group; elsewhere it is OK.
  if (pMsg && pMsg->message == WM_KEYDOWN && pMsg->wParam == VK_RETURN &&
      ::GetFocus() == m_edtName.GetSafeHwnd()) {
    InsertGroup();
    // TRUE ends the handling of the key here, so the default button is not pressed as well.
    return TRUE;
  }
  return CDialog::PreTranslateMessage(pMsg);
}

void CGroupListDlg::OnOK() {
  if (!m_pMgr || !m_bKnown) return CDialog::OnOK();
  // SetUserLists takes the complete set, so a copy of all lists is made and only this one's
  // entries are replaced.
  std::vector<QOSymbolList> lists = m_pMgr->GetUserLists();
  for (QOSymbolList& l : lists) {
    // Unchanged entries are passed over, so pressing OK without an edit stores nothing and leaves
    // m_bChanged as it was.
    if (l.id != m_strID || l.entries == m_entries) continue;
    l.entries = m_entries;
    // If the manager refuses the lists, the dialog stays open with the edits still in it.
    if (!m_pMgr->SetUserLists(lists)) return groupdlg::ShowNote(this, groupdlg::kNotStoredText);
    m_bChanged = true;
    // By now the manager has the new entries, so a failed save is reported but the dialog still
    // closes and counts as changed.
    if (!m_pMgr->SaveSymbolList()) groupdlg::ShowNote(this, groupdlg::kNotStoredText);
    break;
  }
  CDialog::OnOK();
}
