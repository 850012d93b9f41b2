/*
 * Answers each cursor request with the arrow; TRUE stops further cursor handling.
 */
#include "qoUI/MyXTColorPopup3.h"

#include "win/Messages.h"

IMPLEMENT_DYNAMIC(CMyXTColorPopup3, CMyXTColorPopup)

BOOL CMyXTColorPopup3::OnSetCursor(CWnd*, UINT, UINT) {
  ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
  return TRUE;
}
