#pragma once
// The trade login dialog's fields and buttons as a customer works them.

#include <string>

#include "qo/session/LoginTrade2Dlg.h"
#include "win/Controls.h"

inline std::string DlgItemText(CLoginTrade2Dlg& dlg, int id) {
  std::string text;
  dlg.GetDlgItemText(id, text);
  return text;
}

inline void PressOk(CLoginTrade2Dlg& dlg) {
  dlg.SendMessage(WM_COMMAND, MAKEWPARAM(IDOK, BN_CLICKED), 0);
}

inline void ChooseMethod(CLoginTrade2Dlg& dlg, int slot) {
  static_cast<CButton*>(dlg.GetDlgItem(CLoginTrade2Dlg::kMethodRadio1 + slot))->Click();
}
