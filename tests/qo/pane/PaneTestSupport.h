#pragma once
// What the pane tests share: the text of a dialog's items while a scripted dialog is open.

#include <string>

#include "win/Wnd.h"

inline void SetItemText(HWND dialog, int id, const char* text) {
  if (CWnd* item = CWnd::FromHandle(::GetDlgItem(dialog, id))) item->SetWindowText(text);
}

inline std::string ItemText(HWND dialog, int id) {
  std::string text;
  if (CWnd* item = CWnd::FromHandle(::GetDlgItem(dialog, id))) item->GetWindowText(text);
  return text;
}
