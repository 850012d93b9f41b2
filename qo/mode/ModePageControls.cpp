/*
 * Small helpers that move values between dialog controls and settings and keep list buttons in
 * step with their lists. They hold no state, so a page calls the button helpers again after each
 * change to its lists or selection.
 */
#include "qo/mode/ModePageControls.h"

#include "win/Controls.h"
#include "win/Module.h"

BOOL IsButtonChecked(const CButton& button) { return button.GetCheck() == BST_CHECKED; }

void SetButtonCheck(CButton& button, BOOL bCheck) {
  button.SetCheck(bCheck ? BST_CHECKED : BST_UNCHECKED);
}

void SelectFaceOrDefault(CComboBox& box, const std::string& face, UINT nDefaultFaceId) {
  int index = face.empty() ? -1 : box.FindStringExact(-1, face.c_str());
  if (index < 0) index = box.FindStringExact(-1, win::LoadStringText(nDefaultFaceId).c_str());
  box.SetCurSel(index);
}

std::string SelectedComboText(const CComboBox& box) {
  std::string text;
  if (box.GetCurSel() >= 0) box.GetLBText(box.GetCurSel(), text);
  return text;
}

void UpdateTransferButtons(const CListBox& available, const CListBox& chosen, CWnd& add,
                           CWnd& remove) {
  if (available.GetCount() == 0) {
    // The focus moves before the button is disabled, since a disabled window that keeps the focus
    // would leave the keyboard without a target.
    remove.SetFocus();
    add.EnableWindow(FALSE);
  } else {
    add.EnableWindow(TRUE);
  }
  if (chosen.GetCount() == 0) {
    add.SetFocus();
    remove.EnableWindow(FALSE);
  } else {
    remove.EnableWindow(TRUE);
  }
}

void UpdateMoveButtons(const CListBox& chosen, int nSel, CWnd& up, CWnd& down, CWnd& add,
                       CWnd& remove) {
  const int count = chosen.GetCount();
  // With 3 entries, selection 0 enables only Down, 1 both and 2 only Up; -1 enables neither.
  const bool inside = nSel >= 0 && nSel < count;
  up.EnableWindow(inside && nSel != 0);
  down.EnableWindow(inside && nSel != count - 1);
  if (count == 0) {
    add.SetFocus();
    remove.EnableWindow(FALSE);
  } else {
    remove.EnableWindow(TRUE);
  }
}
