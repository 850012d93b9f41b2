#pragma once
// What the pages of the signal sheet share (internal to this folder).

#include <string>

#include "win/Controls.h"
#include "win/Module.h"

namespace signal_sheet {

inline constexpr UINT kIconBitmap = 55;
inline constexpr COLORREF kIconMask = RGB(192, 192, 192);
inline constexpr int kUpImage = 3;
inline constexpr int kDownImage = 4;
inline constexpr UINT IDS_MOVE_UP = 43615;
inline constexpr UINT IDS_MOVE_DOWN = 43616;
inline constexpr DWORD kChild = WS_CHILD | WS_VISIBLE;

inline BOOL Checked(const CButton& b) { return b.GetCheck() == BST_CHECKED; }
inline void Check(CButton& b, BOOL bCheck) { b.SetCheck(bCheck ? BST_CHECKED : BST_UNCHECKED); }

// The first entry that begins with the face (with the default face when none does); none when
// the default is missing too.
inline void SelectFace(CComboBox& box, const std::string& face, UINT nDefaultId) {
  const std::string def = win::LoadStringText(nDefaultId);
  const std::string wanted = face.empty() ? def : face;
  int index = box.FindString(-1, wanted.c_str());
  if (index < 0) index = box.FindString(-1, def.c_str());
  box.SetCurSel(index);
}

inline std::string SelectedText(CComboBox& box) {
  std::string text;
  if (box.GetCurSel() >= 0) box.GetLBText(box.GetCurSel(), text);
  return text;
}

}  // namespace signal_sheet
