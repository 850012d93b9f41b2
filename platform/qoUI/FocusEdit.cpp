/*
 * Selects the text only after CEdit's own focus handling has run.
 */
#include "qoUI/FocusEdit.h"

CFocusEdit::CFocusEdit() = default;
CFocusEdit::~CFocusEdit() = default;

void CFocusEdit::OnSetFocus(CWnd* pOldWnd) {
  CEdit::OnSetFocus(pOldWnd);
  SetSel(0, -1);
}
