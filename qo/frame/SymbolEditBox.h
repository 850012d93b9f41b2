#pragma once
// The symbol edit box of the toolbars: a single-line edit whose Enter executes its command (the
// main frame turns the text into a symbol). Escape, Insert and F7 to F9 give the keyboard back
// to the main frame; a composition of the input method keeps its keys.

#include "toolkit/ControlEdit.h"

// The edit window of the symbol edit box.
class CSymbolEditWnd : public CXTPEdit {
 public:
  explicit CSymbolEditWnd(CXTPControl* pControl) : CXTPEdit(pControl) {}
  BOOL IsComposing() const { return m_nComposing != 0; }

 protected:
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  void OnKillFocus(CWnd* pNewWnd) override;

 private:
  int m_nComposing = 0;
};

class CSymbolEditBox : public CXTPControlEdit {
  DECLARE_DYNCREATE(CSymbolEditBox)

 public:
  int OnHookKeyDown(UINT nChar, LPARAM lParam) override;
  void OnKillFocus(HWND hWndNew) override;

 protected:
  CXTPEdit* CreateEditWindow() override;
};
