/*
 * Swaps a dialog's placeholder control for an icon button that keeps its rectangle and id and
 * takes the parent's font.
 */
#include "qoUI/QOModeIcon.h"

IMPLEMENT_DYNAMIC(CQOModeIcon, CQOIconButton)

CQOModeIcon::CQOModeIcon() { SetStyle(1); }

BOOL CQOModeIcon::ReplaceControl(CWnd* pParent, UINT nID) {
  CWnd* placeholder = pParent ? pParent->GetDlgItem(static_cast<int>(nID)) : nullptr;
  if (!placeholder) return FALSE;
  CRect rc;
  placeholder->GetWindowRect(&rc);
  // GetWindowRect gives screen coordinates, and a child is created in its parent's.
  pParent->ScreenToClient(&rc);
  placeholder->ShowWindow(SW_HIDE);
  placeholder->DestroyWindow();
  if (!Create("", WS_CHILD | WS_VISIBLE | WS_TABSTOP, rc, pParent, nID)) return FALSE;
  SetFont(pParent->GetFont(), FALSE);
  return TRUE;
}
