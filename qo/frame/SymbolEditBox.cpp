#include "qo/frame/SymbolEditBox.h"

#include "qo/base/AppWnd.h"
#include "qo/frame/SymbolBoxParts.h"
#include "toolkit/CommandBar.h"

IMPLEMENT_DYNCREATE(CSymbolEditBox, CXTPControlEdit)

using symbolbox::detail::kFloatingSymbolBar;

BOOL CSymbolEditWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_IME_STARTCOMPOSITION) m_nComposing = 1;
  if (message == WM_IME_ENDCOMPOSITION) m_nComposing = 0;
  return CXTPEdit::OnMessage(message, wParam, lParam, pResult);
}

void CSymbolEditWnd::OnKillFocus(CWnd* pNewWnd) {
  m_nComposing = 0;
  CXTPEdit::OnKillFocus(pNewWnd);
}

CXTPEdit* CSymbolEditBox::CreateEditWindow() { return new CSymbolEditWnd(this); }

int CSymbolEditBox::OnHookKeyDown(UINT nChar, LPARAM) {
  CXTPEdit* edit = GetEditCtrl();
  if (!edit || !edit->GetSafeHwnd() || ::GetFocus() != edit->GetSafeHwnd()) return 0;
  int result = 0;
  switch (nChar) {
    case VK_ESCAPE:
      result = 1;
      break;
    case VK_INSERT:
    case VK_F7:
    case VK_F8:
    case VK_F9:
      result = 2;
      break;
    default:
      return 0;
  }
  CWnd* frame = GetOwnerMainFrame(m_pParent);
  if (!frame) frame = GetOwnerMainFrame(GetSite());
  if (frame && m_pParent) {
    frame->SetFocus();
    m_pParent->SetTrackingMode(FALSE);
    m_pParent->RedrawBar();
  }
  return result;
}

void CSymbolEditBox::OnKillFocus(HWND hWndNew) {
  CXTPControlEdit::OnKillFocus(hWndNew);
  if (m_pParent && m_pParent->GetBarID() == kFloatingSymbolBar) m_pParent->SetVisible(FALSE);
}
