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
