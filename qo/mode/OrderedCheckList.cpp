/*
 * Edits a chosen check list fed from an available list, and keeps the related buttons in step.
 * OnCommand turns a WM_COMMAND into a CheckListCommand and runs the step the page registered for
 * it; the page's steps can then call Add, RemoveSelected or MoveSelected. The moves themselves are
 * done by static helpers of CModePropertyPage. The controls are held as plain pointers, so they
 * must outlive this object, and pChosen must be set for every list operation.
 */
#include "qo/mode/OrderedCheckList.h"

#include <algorithm>

#include "qo/base/AppWnd.h"
#include "qo/mode/ModePropertySheet.h"

namespace {

// The control's id, 0 for a control the page does not have.
UINT IdOf(const CWnd* pWnd) {
  return pWnd && pWnd->GetSafeHwnd() ? static_cast<UINT>(pWnd->GetDlgCtrlID()) : 0;
}

}  // namespace

COrderedCheckList::COrderedCheckList(const Controls& controls, OrderedCheckListRule rule)
    : m_controls(controls), m_rule(rule) {}

void COrderedCheckList::AskForSelection() const {
  ShowMessageBoxId(m_controls.pPage, kSelectFirstText, 0);
}

int COrderedCheckList::Append(const std::string& text, DWORD_PTR data, bool bChecked) {
  CCheckListBox& list = *m_controls.pChosen;
  // The returned index is used instead of the old count, because a sorted list box may place the
  // entry elsewhere.
  const int index = list.AddString(text.c_str());
  list.SetItemData(index, data);
  if (bChecked) list.SetCheck(index, BST_CHECKED);
  return index;
}

bool COrderedCheckList::IsChosen(const std::string& text) const {
  const CCheckListBox& list = *m_controls.pChosen;
  // Both searches start at the top and ignore case. With the prefix rule "AB" counts as chosen
  // when the list holds "ABC", but "ABC" does not when it holds only "AB".
  return (m_rule.bPrefixMatch ? list.FindString(-1, text.c_str())
                              : list.FindStringExact(-1, text.c_str())) >= 0;
}

BOOL COrderedCheckList::Add() {
  CListBox& avail = *m_controls.pAvail;
  const int sel = avail.GetCurSel();
  if (sel < 0) {
    AskForSelection();
    return FALSE;
  }
  std::string text;
  avail.GetText(sel, text);
  if (IsChosen(text)) {
    // Focus moves before Add is disabled, since a disabled control that keeps the focus leaves the
    // keyboard without a target.
    if (m_rule.bFocusFollows && m_controls.pRemove) m_controls.pRemove->SetFocus();
    if (m_controls.pAdd) m_controls.pAdd->EnableWindow(FALSE);
    return FALSE;
  }
  CModePropertyPage::TakeIntoCheckList(avail, sel, *m_controls.pChosen);
  return TRUE;
}

int COrderedCheckList::RemoveSelected(std::string* pText) {
  CCheckListBox& list = *m_controls.pChosen;
  const int sel = list.GetCurSel();
  if (sel < 0) {
    AskForSelection();
    return -1;
  }
  // The text has to be read before the entry is deleted.
  if (pText) list.GetText(sel, *pText);
  list.DeleteString(static_cast<UINT>(sel));
  // Removing index 2 of three selects index 1; removing the sole entry gives -1, no selection.
  list.SetCurSel(std::min(sel, list.GetCount() - 1));
  return sel;
}

int COrderedCheckList::MoveSelected(int nDelta) {
  // Checked here so that a missing selection brings up the message, while a move past either end
  // just returns -1 from MoveCheckListEntry.
  if (m_controls.pChosen->GetCurSel() < 0) {
    AskForSelection();
    return -1;
  }
  return CModePropertyPage::MoveCheckListEntry(*m_controls.pChosen, nDelta);
}

void COrderedCheckList::UpdateUpDown(int nSel) {
  const int count = m_controls.pChosen->GetCount();
  // With three entries, index 0 enables only Down, 1 enables both and 2 only Up; a single entry
  // enables neither.
  const bool inside = nSel >= 0 && nSel < count;
  if (m_controls.pUp) m_controls.pUp->EnableWindow(inside && nSel != 0);
  if (m_controls.pDown) m_controls.pDown->EnableWindow(inside && nSel != count - 1);
}

void COrderedCheckList::UpdateButtons() {
  UpdateUpDown(m_controls.pChosen->GetCurSel());
  const bool anyChosen = m_controls.pChosen->GetCount() > 0;
  if (m_controls.pRemove) m_controls.pRemove->EnableWindow(anyChosen);
  if (!m_controls.pAvail || !m_controls.pAdd) return;
  if (m_rule.bFocusFollows && !anyChosen) m_controls.pAdd->SetFocus();
  const bool anyAvailable = m_controls.pAvail->GetCount() > 0;
  m_controls.pAdd->EnableWindow(anyAvailable);
  if (m_rule.bFocusFollows && !anyAvailable && m_controls.pRemove) m_controls.pRemove->SetFocus();
}

CheckListCommand COrderedCheckList::Command(WPARAM wParam) const {
  const UINT id = LOWORD(wParam);
  const UINT code = HIWORD(wParam);
  // IdOf gives 0 for an absent control, so an id of 0 must be rejected before the comparisons or
  // it would match one.
  if (id == 0) return CheckListCommand::None;
  if (code == BN_CLICKED) {
    if (id == IdOf(m_controls.pAdd)) return CheckListCommand::Add;
    if (id == IdOf(m_controls.pRemove)) return CheckListCommand::Remove;
    if (id == IdOf(m_controls.pUp)) return CheckListCommand::Up;
    if (id == IdOf(m_controls.pDown)) return CheckListCommand::Down;
  }
  if (id == IdOf(m_controls.pAvail)) {
    if (code == LBN_DBLCLK) return CheckListCommand::Add;
    if (code == LBN_SELCHANGE) return CheckListCommand::AvailableChanged;
  }
  if (id == IdOf(m_controls.pChosen) && code == LBN_SELCHANGE)
    return CheckListCommand::ChosenChanged;
  return CheckListCommand::None;
}

BOOL COrderedCheckList::OnCommand(WPARAM wParam) const {
  const auto run = [](const std::function<void()>& step) {
    // An empty step reports FALSE, which leaves the command to the page.
    if (!step) return FALSE;
    step();
    return TRUE;
  };
  switch (Command(wParam)) {
    case CheckListCommand::Add:
      return run(m_actions.add);
    case CheckListCommand::Remove:
      return run(m_actions.remove);
    case CheckListCommand::Up:
    case CheckListCommand::Down:
      if (!m_actions.move) return FALSE;
      // Up and Down share one step and differ only in the sign.
      m_actions.move(Command(wParam) == CheckListCommand::Up ? -1 : 1);
      return TRUE;
    case CheckListCommand::AvailableChanged:
      return run(m_actions.availableChanged);
    case CheckListCommand::ChosenChanged:
      return run(m_actions.chosenChanged);
    case CheckListCommand::None:
      break;
  }
  return FALSE;
}
