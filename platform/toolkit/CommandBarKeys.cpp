// Keyboard navigation of the bars: Alt alone or F10 makes the menu bar track the keyboard, the
// arrows and Tab move between its controls and open their popups, Enter executes, Escape leaves;
// an edit on a bar hands its Tab, Escape and Enter to the same keys.

#include <algorithm>
#include <cctype>

#include "toolkit/CommandBar.h"
#include "toolkit/CommandBars.h"
#include "toolkit/Control.h"
#include "toolkit/ControlComboBox.h"
#include "toolkit/ControlEdit.h"
#include "toolkit/ControlPopup.h"
#include "toolkit/Controls.h"
#include "toolkit/MenuBar.h"
#include "toolkit/PopupBar.h"
#include "toolkit/ToolBar.h"
#include "win/Frame.h"

namespace {

// The edit window of an edit or combo control (null for other controls or without a window).
CWnd* EditWindowOf(const CXTPControl* pControl) {
  CWnd* pEdit = nullptr;
  if (auto* pEditControl = dynamic_cast<const CXTPControlEdit*>(pControl))
    pEdit = pEditControl->GetEditCtrl();
  else if (auto* pCombo = dynamic_cast<const CXTPControlComboBox*>(pControl))
    pEdit = pCombo->GetEditCtrl();
  return pEdit && pEdit->GetSafeHwnd() ? pEdit : nullptr;
}

// Shown, laid out, enabled, and not a control that never takes the keyboard.
BOOL CanTakeKeyboard(const CXTPControl* pControl) {
  return pControl->IsVisible() && !pControl->GetRect().IsRectEmpty() && pControl->GetEnabled() &&
         !(pControl->GetFlags() & xtpFlagSkipFocus) && pControl->GetType() != xtpControlLabel;
}

BOOL OpensPopup(const CXTPControl* pControl) {
  switch (pControl->GetType()) {
    case xtpControlPopup:
    case xtpControlButtonPopup:
    case xtpControlSplitButtonPopup:
    case xtpControlComboBox:
      return TRUE;
    default:
      return FALSE;
  }
}

// The control the keyboard acts on: the one whose edit has the focus, else the selected one.
CXTPControl* KeyboardControlOf(const CXTPCommandBar* pBar) {
  CXTPControls* pControls = pBar->GetControls();
  for (int i = 0; i < pControls->GetCount(); ++i)
    if (pControls->GetAt(i)->IsFocused()) return pControls->GetAt(i);
  return pBar->GetSelected();
}

// The focus goes from an edit of the bar back to the site.
void LeaveEdit(CXTPCommandBar* pBar) {
  CWnd* pFocus = CWnd::GetFocus();
  CFrameWnd* pSite = pBar->GetSite();
  if (!pFocus || !pSite || !pSite->GetSafeHwnd()) return;
  CXTPControls* pControls = pBar->GetControls();
  for (int i = 0; i < pControls->GetCount(); ++i) {
    if (EditWindowOf(pControls->GetAt(i)) == pFocus) {
      pSite->SetFocus();
      return;
    }
  }
}

// The keyboard moves to pControl: its edit takes the focus, or the bar tracks with it selected.
void MoveKeyboardTo(CXTPCommandBar* pBar, CXTPControl* pControl) {
  if (CWnd* pEdit = EditWindowOf(pControl)) {
    pBar->SetTrackingMode(FALSE);
    pBar->SetSelected(nullptr);
    pEdit->SetFocus();
    return;
  }
  LeaveEdit(pBar);
  pBar->SetTrackingMode(TRUE, pControl);
}

BOOL IsAccessKeyCode(UINT nChar) {
  return (nChar >= '0' && nChar <= '9') || (nChar >= 'A' && nChar <= 'Z');
}

BOOL IsModifier(UINT nChar) { return nChar == VK_SHIFT || nChar == VK_CONTROL || nChar == VK_MENU; }

}  // namespace

UINT AccessKeyOf(const std::string& caption) {
  for (size_t i = 0; i + 1 < caption.size(); ++i) {
    if (caption[i] != '&') continue;
    const unsigned char c = static_cast<unsigned char>(caption[i + 1]);
    if (c == '&') {
      ++i;
      continue;
    }
    return std::isalnum(c) ? static_cast<UINT>(std::toupper(c)) : 0u;
  }
  return 0;
}

// ---- CXTPCommandBar ----

BOOL CXTPCommandBar::IsTrackingMode() const {
  return m_pCommandBars && m_pCommandBars->GetTrackingBar() == this;
}

BOOL CXTPCommandBar::SetTrackingMode(BOOL bMode, CXTPControl* pSelect) {
  if (!bMode) {
    if (IsTrackingMode()) m_pCommandBars->SetTrackingBar(nullptr);
    return TRUE;
  }
  if (!m_pCommandBars || !m_hWnd || !IsVisible() || !::IsWindowVisible(m_hWnd)) return FALSE;
  // A control that cannot take the keyboard hands it to the first one that can.
  if (!pSelect || m_pControls->IndexOf(pSelect) < 0 || !CanTakeKeyboard(pSelect))
    pSelect = GetNextFocusable(nullptr, 1);
  if (!pSelect) return FALSE;
  m_pCommandBars->SetTrackingBar(this);
  SetSelected(pSelect);
  return TRUE;
}

CXTPControl* CXTPCommandBar::GetNextFocusable(const CXTPControl* pFrom, int nDirection) const {
  const int count = m_pControls->GetCount();
  if (count == 0) return nullptr;
  const int step = nDirection < 0 ? -1 : 1;
  const int from = pFrom ? m_pControls->IndexOf(pFrom) : -1;
  int i = from >= 0 ? from : (step > 0 ? -1 : count);
  for (int n = 0; n < count; ++n) {
    i = (i + step + count) % count;
    CXTPControl* pControl = m_pControls->GetAt(i);
    if (CanTakeKeyboard(pControl)) return pControl;
  }
  return nullptr;
}

int CXTPCommandBar::SpecialKeyOf(UINT nChar, BOOL bShift) const {
  const BOOL bHorz = IsHorizontal();
  switch (nChar) {
    case VK_TAB:
      return bShift ? xtpKeyPrev : xtpKeyNext;
    case VK_RIGHT:
      return bHorz ? xtpKeyNext : xtpKeyPopup;
    case VK_LEFT:
      return bHorz ? xtpKeyPrev : xtpKeyBack;
    case VK_DOWN:
      return bHorz ? xtpKeyPopup : xtpKeyNext;
    case VK_UP:
      return bHorz ? xtpKeyBack : xtpKeyPrev;
    case VK_ESCAPE:
      return xtpKeyEscape;
    case VK_RETURN:
      return xtpKeyReturn;
    case VK_HOME:
      return xtpKeyHome;
    case VK_END:
      return xtpKeyEnd;
    default:
      return -1;
  }
}

CXTPControl* CXTPCommandBar::FindAccessKey(UINT nChar) const {
  if (!IsAccessKeyCode(nChar)) return nullptr;
  for (int i = 0; i < m_pControls->GetCount(); ++i) {
    CXTPControl* pControl = m_pControls->GetAt(i);
    if (pControl->IsVisible() && pControl->GetEnabled() &&
        AccessKeyOf(pControl->GetCaption()) == nChar)
      return pControl;
  }
  return nullptr;
}

void CXTPCommandBar::ExecuteFromKeyboard(CXTPControl* pControl) {
  if (!pControl || !pControl->GetEnabled()) return;
  if (CWnd* pEdit = EditWindowOf(pControl)) {
    // Enter in its own edit runs the control; elsewhere the edit takes the keyboard.
    if (CWnd::GetFocus() == pEdit) {
      SetTrackingMode(FALSE);
      pControl->OnExecute();
    } else {
      MoveKeyboardTo(this, pControl);
    }
    return;
  }
  if (auto* pPopup = dynamic_cast<CXTPControlPopup*>(pControl)) {
    // Opened from the keyboard, its first item is selected.
    if (auto* pBar = dynamic_cast<CXTPPopupBar*>(pPopup->GetCommandBar()))
      pBar->SelectFirstItemOnOpen();
    // The popup's choice may close the bar's window (and the bar with it).
    const HWND hBar = m_hWnd;
    const UINT nChosen = pPopup->ExpandPopup();
    if (nChosen && ::IsWindow(hBar)) SetTrackingMode(FALSE);
    return;
  }
  SetTrackingMode(FALSE);
  pControl->OnClick(TRUE);
}

int CXTPCommandBar::OnSpecialKey(XTPSpecialKey key) {
  CXTPControl* pControl = KeyboardControlOf(this);
  switch (key) {
    case xtpKeyNext:
    case xtpKeyPrev:
    case xtpKeyHome:
    case xtpKeyEnd: {
      CXTPControl* pNext = nullptr;
      if (key == xtpKeyHome || key == xtpKeyEnd)
        pNext = GetNextFocusable(nullptr, key == xtpKeyHome ? 1 : -1);
      else
        pNext = GetNextFocusable(pControl, key == xtpKeyNext ? 1 : -1);
      if (pNext) MoveKeyboardTo(this, pNext);
      return 1;
    }
    case xtpKeyBack:
      return IsTrackingMode() ? 1 : 0;
    case xtpKeyPopup:
      if (!IsTrackingMode()) return 0;
      if (pControl && OpensPopup(pControl)) ExecuteFromKeyboard(pControl);
      return 1;
    case xtpKeyEscape:
      SetTrackingMode(FALSE);
      LeaveEdit(this);
      return 1;
    case xtpKeyReturn:
      if (pControl)
        ExecuteFromKeyboard(pControl);
      else
        SetTrackingMode(FALSE);
      return 1;
  }
  return 0;
}

BOOL CXTPCommandBar::OnTrackingKeyDown(UINT nChar) {
  if (IsModifier(nChar)) return TRUE;
  const int key = SpecialKeyOf(nChar, ::GetKeyState(VK_SHIFT) < 0);
  if (key < 0) {
    if (CXTPControl* pControl = FindAccessKey(nChar)) {
      SetSelected(pControl);
      ExecuteFromKeyboard(pControl);
      return TRUE;
    }
    SetTrackingMode(FALSE);
    return FALSE;
  }
  return OnSpecialKey(static_cast<XTPSpecialKey>(key)) == 1;
}

int CXTPCommandBar::OnEditKeyDown(CXTPControl* pControl, UINT nChar) {
  if (nChar != VK_TAB && nChar != VK_ESCAPE && nChar != VK_RETURN) return 0;
  // The control whose edit has the keyboard, even before its focus notice came.
  if (pControl && !pControl->IsFocused() && GetSelected() != pControl) SetSelected(pControl);
  return OnSpecialKey(static_cast<XTPSpecialKey>(SpecialKeyOf(nChar, ::GetKeyState(VK_SHIFT) < 0)));
}

// ---- CXTPCommandBars ----

CXTPCommandBar* CXTPCommandBars::GetTrackingBar() const {
  if (!m_pTrackingBar) return nullptr;
  const bool listed =
      std::find(m_arrBars.begin(), m_arrBars.end(), m_pTrackingBar) != m_arrBars.end();
  return listed ? m_pTrackingBar : nullptr;
}

void CXTPCommandBars::SetTrackingBar(CXTPCommandBar* pBar) {
  CXTPCommandBar* pOld = GetTrackingBar();
  m_pTrackingBar = pBar;
  m_bAltAlone = FALSE;
  if (pOld && pOld != pBar) pOld->SetSelected(nullptr);
}

BOOL CXTPCommandBars::PreTranslateTracking(MSG* pMsg) {
  const UINT message = pMsg->message;
  const UINT nChar = static_cast<UINT>(pMsg->wParam);
  const BOOL bDown = message == WM_KEYDOWN || message == WM_SYSKEYDOWN;
  if (nChar == VK_MENU && bDown) {
    // Held down it repeats: only the first press counts.
    if (!(pMsg->lParam & KF_REPEAT_BIT)) m_bAltAlone = TRUE;
    return FALSE;
  }
  if (nChar == VK_MENU && (message == WM_KEYUP || message == WM_SYSKEYUP)) {
    const BOOL bAlone = m_bAltAlone;
    m_bAltAlone = FALSE;
    if (!bAlone) return FALSE;
    if (CXTPCommandBar* pBar = GetTrackingBar()) return pBar->SetTrackingMode(FALSE);
    return m_pMenuBar && m_pMenuBar->SetTrackingMode(TRUE);
  }
  if (bDown) m_bAltAlone = FALSE;
  CXTPCommandBar* pBar = GetTrackingBar();
  if (!pBar || !bDown) return FALSE;
  if (nChar == VK_F10) return pBar->SetTrackingMode(FALSE);
  return pBar->OnTrackingKeyDown(nChar);
}

BOOL CXTPCommandBars::PreTranslateMenuKeys(MSG* pMsg) {
  if (pMsg->message != WM_KEYDOWN && pMsg->message != WM_SYSKEYDOWN) return FALSE;
  const UINT nChar = static_cast<UINT>(pMsg->wParam);
  if (!m_pMenuBar || GetTrackingBar()) return FALSE;
  const BOOL bShift = ::GetKeyState(VK_SHIFT) < 0, bCtrl = ::GetKeyState(VK_CONTROL) < 0;
  // Shift+F10 is the context menu's.
  if (nChar == VK_F10 && !bShift && !bCtrl) return m_pMenuBar->SetTrackingMode(TRUE);
  const BOOL bAlt = (pMsg->lParam & KF_ALTDOWN_BIT) || ::GetKeyState(VK_MENU) < 0;
  if (pMsg->message != WM_SYSKEYDOWN || !bAlt || bCtrl) return FALSE;
  CXTPControl* pControl = m_pMenuBar->FindAccessKey(nChar);
  if (!pControl || !m_pMenuBar->SetTrackingMode(TRUE, pControl)) return FALSE;
  m_pMenuBar->ExecuteFromKeyboard(pControl);
  return TRUE;
}

void CXTPCommandBars::OnTrackingFrameMsg(UINT message, WPARAM wParam, LPARAM lParam) {
  CXTPCommandBar* pBar = GetTrackingBar();
  if (!pBar) return;
  if (message == WM_ACTIVATE && LOWORD(wParam) == WA_INACTIVE) {
    pBar->SetTrackingMode(FALSE);
    return;
  }
  if (message == WM_SETCURSOR) {
    const UINT mouse = HIWORD(static_cast<DWORD>(lParam));
    const HWND hOver = reinterpret_cast<HWND>(wParam);
    if ((mouse == WM_LBUTTONDOWN || mouse == WM_RBUTTONDOWN || mouse == WM_MBUTTONDOWN) &&
        hOver != pBar->GetSafeHwnd())
      pBar->SetTrackingMode(FALSE);
  }
}
