#include "toolkit/PopupBar.h"

#include <algorithm>
#include <cctype>
#include <vector>

#include "toolkit/CommandBars.h"
#include "toolkit/Control.h"
#include "toolkit/ControlPopup.h"
#include "toolkit/Controls.h"
#include "toolkit/PaintManager.h"
#include "win/Menu.h"
#include "win/ModalHook.h"

IMPLEMENT_DYNCREATE(CXTPPopupBar, CXTPCommandBar)

namespace {

// The sub-bar an item opens (not the split button's: its face runs its own command).
CXTPPopupBar* SubBarOf(CXTPControl* pControl) {
  auto* pPopup = dynamic_cast<CXTPControlPopup*>(pControl);
  if (!pPopup || pControl->GetType() == xtpControlSplitButtonPopup) return nullptr;
  return dynamic_cast<CXTPPopupBar*>(pPopup->GetCommandBar());
}

// The items as the modal hook sees a popup menu.
std::vector<win::ModalMenuItem> MenuItems(const CXTPControls* pControls) {
  std::vector<win::ModalMenuItem> items;
  for (int i = 0; i < pControls->GetCount(); ++i) {
    CXTPControl* pControl = pControls->GetAt(i);
    if (!CXTPPopupBar::IsPopupItem(pControl)) continue;
    if (pControl->GetBeginGroup() && !items.empty()) {
      win::ModalMenuItem separator;
      separator.separator = true;
      items.push_back(separator);
    }
    win::ModalMenuItem item;
    item.text = pControl->GetCaption();
    item.enabled = pControl->GetEnabled() != FALSE;
    item.checked = pControl->GetChecked() != FALSE;
    if (CXTPPopupBar* pSub = SubBarOf(pControl)) {
      item.popup = true;
      item.subItems = MenuItems(pSub->GetControls());
    } else if (pControl->GetType() == xtpControlLabel) {
      item.enabled = false;
    } else {
      item.id = static_cast<UINT>(pControl->GetID());
    }
    items.push_back(std::move(item));
  }
  return items;
}

// How long the pointer rests on an item before its sub-popup opens, or on another item before
// an open sub-popup closes (the system's menu delay).
constexpr UINT kMenuShowDelayMs = 400;
constexpr UINT_PTR kOpenTimer = 1;
constexpr UINT_PTR kCloseTimer = 2;
constexpr UINT_PTR kFocusTimer = 3;

// A control of a bar whose drop-down the open one may give way to.
bool IsDropDown(const CXTPControl* pControl) {
  if (!pControl || !pControl->GetEnabled() || !pControl->IsVisible()) return false;
  const XTPControlType type = pControl->GetType();
  return (type == xtpControlPopup || type == xtpControlButtonPopup ||
          type == xtpControlSplitButtonPopup) &&
         dynamic_cast<const CXTPControlPopup*>(pControl) != nullptr;
}

// Whether an item ends the popup with its id when chosen.
bool IsLeafChoice(CXTPControl* pControl) {
  return pControl && pControl->GetEnabled() && !SubBarOf(pControl) &&
         pControl->GetType() != xtpControlLabel && pControl->GetID() != 0;
}

bool IsChoosable(const std::vector<win::ModalMenuItem>& items, UINT nID) {
  return std::any_of(items.begin(), items.end(), [nID](const win::ModalMenuItem& item) {
    if (!item.enabled || item.separator) return false;
    if (item.popup) return IsChoosable(item.subItems, nID);
    return item.id == nID;
  });
}

}  // namespace

CXTPPopupBar::CXTPPopupBar() {
  m_barPosition = xtpBarPopup;
  m_bGripper = FALSE;
}

CXTPPopupBar::~CXTPPopupBar() = default;

CXTPPopupBar* CXTPPopupBar::CreatePopupBar(CXTPCommandBars* pCommandBars) {
  auto* pBar = new CXTPPopupBar;
  pBar->SetCommandBars(pCommandBars);
  return pBar;
}

BOOL CXTPPopupBar::IsPopupItem(const CXTPControl* pControl) {
  if (!pControl || (pControl->GetHideFlags() & ~xtpHideWrap) != 0) return FALSE;
  const XTPControlType type = pControl->GetType();
  return type != xtpControlCustom && type != xtpControlEdit && type != xtpControlComboBox &&
         type != xtpControlGallery;
}

HMENU CXTPPopupBar::BuildMenu() const {
  HMENU hMenu = ::CreatePopupMenu();
  bool bAny = false;
  for (int i = 0; i < m_pControls->GetCount(); ++i) {
    CXTPControl* pControl = m_pControls->GetAt(i);
    if (!IsPopupItem(pControl)) continue;
    if (pControl->GetBeginGroup() && bAny) ::AppendMenu(hMenu, MF_SEPARATOR, 0, nullptr);
    const UINT state =
        (pControl->GetEnabled() ? 0u : MF_GRAYED) | (pControl->GetChecked() ? MF_CHECKED : 0u);
    if (CXTPPopupBar* pSubBar = SubBarOf(pControl)) {
      ::AppendMenu(hMenu, MF_POPUP | state, reinterpret_cast<UINT_PTR>(pSubBar->BuildMenu()),
                   pControl->GetCaption().c_str());
    } else if (pControl->GetType() == xtpControlLabel) {
      ::AppendMenu(hMenu, MF_STRING | MF_GRAYED, 0, pControl->GetCaption().c_str());
    } else {
      ::AppendMenu(hMenu, MF_STRING | state, static_cast<UINT_PTR>(pControl->GetID()),
                   pControl->GetCaption().c_str());
    }
    bAny = true;
  }
  return hMenu;
}

// ---- Layout ----

CSize CXTPPopupBar::CalcLayout(int, BOOL, BOOL bApply) {
  CXTPPaintManager* pm = GetPaintManager();
  const CRect b = pm->GetCommandBarBorders(this);
  const int row =
      (m_szButtons.cy > 0 ? m_szButtons.cy : pm->GetControlHeight()) + pm->GetIconRowHeight(this);
  // The gutter, a gap, the caption with room after it, and the sub-popup triangle's column.
  const int fixed = pm->GetPopupGutterWidth() + 4 + 8 + pm->GetSplitDropDownWidth();
  int width = 0;
  for (int i = 0; i < m_pControls->GetCount(); ++i) {
    CXTPControl* pControl = m_pControls->GetAt(i);
    if (IsPopupItem(pControl))
      width = std::max({width, fixed + pm->GetTextWidth(pControl->GetCaption()),
                        pControl->GetWidth(), m_szButtons.cx});
  }
  int y = b.top;
  bool any = false;
  for (int i = 0; i < m_pControls->GetCount(); ++i) {
    CXTPControl* pControl = m_pControls->GetAt(i);
    if (!IsPopupItem(pControl)) {
      if (bApply) pControl->SetRect(CRect());
      continue;
    }
    if (pControl->GetBeginGroup() && any) y += pm->GetSeparatorSize();
    if (bApply) {
      pControl->SetHideFlag(xtpHideWrap, FALSE);
      pControl->SetRect(CRect(b.left, y, b.left + width, y + row));
    }
    y += row;
    any = true;
  }
  if (bApply) m_rcExpand = CRect();
  return CSize(b.left + width + b.right, y + b.bottom);
}

// ---- Opening ----

UINT CXTPPopupBar::Popup(int x, int y, UINT nFlags, CWnd* pOwner) {
  CFrameWnd* pSite = GetSite();
  CWnd* pTarget = pOwner ? pOwner : pSite;
  if (!pTarget || !pTarget->GetSafeHwnd()) return 0;
  HWND hTarget = pTarget->GetSafeHwnd();
  if (!(nFlags & TPM_NONOTIFY) && pSite && pSite->GetSafeHwnd()) {
    HWND hSite = pSite->GetSafeHwnd();
    pSite->SendMessage(WM_XTP_INITCOMMANDSPOPUP, 0, reinterpret_cast<LPARAM>(this));
    if (!::IsWindow(hSite)) return 0;
    OnUpdateCmdUI(pSite, pSite->m_bAutoMenuEnable);
  }
  if (!::IsWindow(hTarget)) return 0;

  const CSize size = CalcLayout(0, FALSE, FALSE);
  CPoint at(x, y);
  if (nFlags & TPM_RIGHTALIGN)
    at.x -= size.cx;
  else if (nFlags & TPM_CENTERALIGN)
    at.x -= size.cx / 2;
  if (nFlags & TPM_BOTTOMALIGN)
    at.y -= size.cy;
  else if (nFlags & TPM_VCENTERALIGN)
    at.y -= size.cy / 2;
  if (m_hWnd) DestroyWindow();
  if (!CreateEx(WS_EX_TOOLWINDOW | WS_EX_TOPMOST, nullptr, m_strTitle.c_str(), WS_POPUP,
                CRect(at, size), pTarget, 0))
    return 0;
  m_pOwner = pTarget;
  m_pHoverItem = nullptr;
  m_pSwitchTo = nullptr;
  m_dismiss = Dismiss::None;
  SetSelected(m_bSelectFirst ? GetNextFocusable(nullptr, 1) : nullptr);
  m_bSelectFirst = FALSE;
  ShowWindow(SW_SHOWNA);
  UpdateWindow();

  win::ModalRequest request;
  request.kind = win::ModalKind::PopupMenu;
  request.owner = hTarget;
  request.window = m_hWnd;
  request.flags = nFlags;
  request.x = x;
  request.y = y;
  request.items = MenuItems(m_pControls.get());
  int answer = 0;
  UINT nChosen = 0;
  if (win::AskModalHook(request, &answer)) {
    nChosen = static_cast<UINT>(answer);
    if (nChosen != 0 && !IsChoosable(request.items, nChosen)) {
      win::ReportBadModalAnswer(request, answer, "not an enabled command of the popup");
      nChosen = 0;
    }
  } else {
    nChosen = Track();
  }
  m_pOwner = nullptr;
  m_pHoverItem = nullptr;
  SetSelected(nullptr);
  if (m_hWnd) DestroyWindow();
  return nChosen;
}

CXTPControl* CXTPPopupBar::TakeSwitchRequest(BOOL* pbKeyboard) {
  CXTPControl* pControl = m_pSwitchTo;
  if (pbKeyboard) *pbKeyboard = m_bSwitchByKeyboard;
  m_pSwitchTo = nullptr;
  m_bSwitchByKeyboard = FALSE;
  return pControl;
}

int CXTPPopupBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // A popup window is no bar of its owner frame's layout: the control-bar registration is
  // left out.
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  for (int i = 0; i < m_pControls->GetCount(); ++i) m_pControls->GetAt(i)->SetParent(this);
  return 0;
}

// ---- Tracking: a menu's loop ----
//
// The open popup holds the mouse capture and the focus (the platform hands it the keys even
// though it never becomes the active window), as a menu's loop takes all input. The pointer
// resting on an item with a sub-popup opens it; resting on another item of a popup below closes
// the sub-popup again; coming over another drop-down of the bar that opened the chain closes the
// chain and opens that one.

UINT CXTPPopupBar::Track() {
  HWND h = m_hWnd;
  const HWND hOldFocus = ::GetFocus();
  m_nChosen = 0;
  m_bTracking = TRUE;
  SetCapture();
  SetFocus();
  RunModalLoop(0);
  if (!::IsWindow(h)) return 0;
  m_bTracking = FALSE;
  KillTimer(kOpenTimer);
  KillTimer(kCloseTimer);
  KillTimer(kFocusTimer);
  if (CWnd::GetCapture() == this) ::ReleaseCapture();
  // A menu takes the keys only while it is open.
  if (::GetFocus() == h && ::IsWindow(hOldFocus)) ::SetFocus(hOldFocus);
  return m_nChosen;
}

void CXTPPopupBar::EndTracking(UINT nChosen) {
  if (!m_bTracking) return;
  if (m_dismiss == Dismiss::None && nChosen == 0) m_dismiss = Dismiss::Other;
  m_nChosen = nChosen;
  m_bTracking = FALSE;
  EndModalLoop(static_cast<int>(nChosen));
}

CXTPPopupBar* CXTPPopupBar::Root() {
  CXTPPopupBar* p = this;
  while (p->m_pParentPopup) p = p->m_pParentPopup;
  return p;
}

CXTPCommandBar* CXTPPopupBar::OpenerBar() {
  CXTPControl* pOpener = Root()->m_pControlPopup;
  CXTPCommandBar* pBar = pOpener ? pOpener->GetParent() : nullptr;
  if (!pBar || pBar->GetType() == xtpBarTypePopup || !pBar->GetSafeHwnd()) return nullptr;
  return pBar;
}

void CXTPPopupBar::DismissChain(Dismiss reason) {
  for (CXTPPopupBar* p = this; p; p = p->m_pParentPopup) {
    if (p->m_dismiss == Dismiss::None) p->m_dismiss = reason;
    p->EndTracking(0);
  }
}

void CXTPPopupBar::RequestSwitch(CXTPControl* pControl, BOOL bKeyboard) {
  CXTPPopupBar* pRoot = Root();
  pRoot->m_pSwitchTo = pControl;
  pRoot->m_bSwitchByKeyboard = bKeyboard;
  DismissChain(Dismiss::Other);
}

CXTPControl* CXTPPopupBar::NextOnOpenerBar(int nDirection) {
  CXTPCommandBar* pBar = OpenerBar();
  if (!pBar || !pBar->IsHorizontal()) return nullptr;
  CXTPControl* pOpener = Root()->m_pControlPopup;
  const CXTPControl* pFrom = pOpener;
  for (int n = 0; n < pBar->GetControls()->GetCount(); ++n) {
    CXTPControl* pNext = pBar->GetNextFocusable(pFrom, nDirection);
    if (!pNext || pNext == pOpener) return nullptr;
    if (IsDropDown(pNext)) return pNext;
    pFrom = pNext;
  }
  return nullptr;
}

BOOL CXTPPopupBar::OpenSubPopup(CXTPControl* pControl, BOOL bKeyboard) {
  CXTPPopupBar* pSub = SubBarOf(pControl);
  if (!pSub || !pControl->GetEnabled()) return FALSE;
  KillTimer(kOpenTimer);
  KillTimer(kCloseTimer);
  m_pHoverItem = nullptr;
  if (!pSub->GetCommandBars()) pSub->SetCommandBars(GetCommandBars());
  SetSelected(pControl);
  CPoint pt(pControl->GetRect().right, pControl->GetRect().top);
  ClientToScreen(&pt);
  pSub->m_pParentPopup = this;
  if (bKeyboard) pSub->SelectFirstItemOnOpen();
  m_bSubPopupOpen = TRUE;
  const UINT nChosen = pSub->Popup(pt.x, pt.y, 0, m_pOwner);
  m_bSubPopupOpen = FALSE;
  pSub->m_pParentPopup = nullptr;
  if (!m_hWnd) return FALSE;
  if (nChosen != 0) {
    EndTracking(nChosen);
    return TRUE;
  }
  if (m_bTracking) {
    SetCapture();
    SetFocus();
    // A sub-popup closed by the pointer leaves it over this popup: follow it from here. One
    // closed by Escape leaves its item selected, closed until the pointer moves on.
    if (pSub->m_dismiss == Dismiss::Escape)
      m_pHoverItem = pControl;
    else if (!bKeyboard)
      TrackPointerNow();
  }
  return FALSE;
}

void CXTPPopupBar::TrackPointerNow() {
  if (!m_bTracking || !m_hWnd) return;
  CPoint pt;
  ::GetCursorPos(&pt);
  CPoint client = pt;
  ScreenToClient(&client);
  CRect rc;
  GetClientRect(&rc);
  if (!rc.PtInRect(client)) {
    TrackOutside(pt, FALSE);
    return;
  }
  CXTPControl* pItem = HitTest(client);
  if (pItem && !pItem->GetEnabled()) pItem = nullptr;
  SetSelected(pItem);
  m_pHoverItem = pItem;
  // A press on an item with a sub-popup (the press that closed the other one) opens it now.
  if (pItem && SubBarOf(pItem)) {
    if (::GetKeyState(VK_LBUTTON) < 0)
      OpenSubPopup(pItem);
    else
      SetTimer(kOpenTimer, kMenuShowDelayMs, nullptr);
  }
}

void CXTPPopupBar::TrackOutside(CPoint ptScreen, BOOL bPress) {
  // Over one of the popups below this one.
  for (CXTPPopupBar* p = m_pParentPopup; p; p = p->m_pParentPopup) {
    CRect wr;
    p->GetWindowRect(&wr);
    if (!wr.PtInRect(ptScreen)) continue;
    CPoint client = ptScreen;
    p->ScreenToClient(&client);
    const CXTPControl* pItem = p->HitTest(client);
    if (p == m_pParentPopup && pItem == m_pControlPopup) {
      // Back on the item that opened this one: it stays open.
      KillTimer(kCloseTimer);
      return;
    }
    if (bPress) {
      // The press goes to that popup: this one gives way at once.
      EndTracking(0);
    } else {
      SetTimer(kCloseTimer, kMenuShowDelayMs, nullptr);
    }
    return;
  }
  KillTimer(kCloseTimer);
  CXTPCommandBar* pBar = OpenerBar();
  if (pBar) {
    CRect wr;
    pBar->GetWindowRect(&wr);
    if (wr.PtInRect(ptScreen)) {
      CPoint client = ptScreen;
      pBar->ScreenToClient(&client);
      CXTPControl* pOver = pBar->HitTest(client);
      CXTPControl* pOpener = Root()->m_pControlPopup;
      if (pOver && pOver != pOpener && IsDropDown(pOver)) {
        RequestSwitch(pOver, FALSE);
        return;
      }
      // A press on the control that opened the chain closes it, as a second click does.
      if (bPress) DismissChain(Dismiss::Other);
      return;
    }
  }
  if (bPress) DismissChain(Dismiss::Other);
}

void CXTPPopupBar::MoveSelection(int nDirection, BOOL bFromEnd) {
  CXTPControl* pFrom = bFromEnd ? nullptr : GetSelected();
  if (CXTPControl* pNext = GetNextFocusable(pFrom, nDirection)) SetSelected(pNext);
  m_pHoverItem = nullptr;
  KillTimer(kOpenTimer);
}

void CXTPPopupBar::ChooseFromKeyboard(CXTPControl* pControl) {
  if (!pControl || !pControl->GetEnabled()) return;
  SetSelected(pControl);
  if (SubBarOf(pControl)) {
    OpenSubPopup(pControl, TRUE);
    return;
  }
  if (IsLeafChoice(pControl)) EndTracking(static_cast<UINT>(pControl->GetID()));
}

void CXTPPopupBar::OnMouseMove(UINT nFlags, CPoint point) {
  if (!m_bTracking) {
    CXTPCommandBar::OnMouseMove(nFlags, point);
    return;
  }
  CRect rc;
  GetClientRect(&rc);
  if (!rc.PtInRect(point)) {
    CPoint pt = point;
    ClientToScreen(&pt);
    TrackOutside(pt, FALSE);
    return;
  }
  KillTimer(kCloseTimer);
  CXTPCommandBar::OnMouseMove(nFlags, point);
  CXTPControl* pItem = GetSelected();
  if (pItem == m_pHoverItem) return;
  m_pHoverItem = pItem;
  if (pItem && SubBarOf(pItem))
    SetTimer(kOpenTimer, kMenuShowDelayMs, nullptr);
  else
    KillTimer(kOpenTimer);
}

void CXTPPopupBar::OnMouseLeave() {
  // While open, the item stays selected when the pointer goes (into its sub-popup, say).
  if (m_bTracking) {
    m_bTrackingMouse = FALSE;
    return;
  }
  CXTPCommandBar::OnMouseLeave();
}

void CXTPPopupBar::OnKillFocus(CWnd* pNewWnd) {
  CXTPCommandBar::OnKillFocus(pNewWnd);
  // An open menu keeps the keys: a window that takes the focus late (its own focus notice,
  // queued before the menu opened) gives it back at once. A sub-popup takes it itself.
  if (m_bTracking && !m_bSubPopupOpen && m_hWnd) SetTimer(kFocusTimer, 0, nullptr);
}

void CXTPPopupBar::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kFocusTimer) {
    KillTimer(kFocusTimer);
    if (m_bTracking && !m_bSubPopupOpen && ::GetFocus() != m_hWnd) SetFocus();
    return;
  }
  if (nIDEvent != kOpenTimer && nIDEvent != kCloseTimer) {
    CXTPCommandBar::OnTimer(nIDEvent);
    return;
  }
  KillTimer(nIDEvent);
  if (!m_bTracking) return;
  if (nIDEvent == kOpenTimer) {
    // Still resting on the item that started the wait.
    CXTPControl* pItem = m_pHoverItem;
    if (pItem && pItem == GetSelected()) OpenSubPopup(pItem);
    return;
  }
  // The pointer rested on another item of a popup below: this one closes and that popup
  // follows the pointer.
  CPoint pt;
  ::GetCursorPos(&pt);
  CPoint client = pt;
  ScreenToClient(&client);
  CRect rc;
  GetClientRect(&rc);
  if (rc.PtInRect(client)) return;
  for (CXTPPopupBar* p = m_pParentPopup; p; p = p->m_pParentPopup) {
    CRect wr;
    p->GetWindowRect(&wr);
    if (!wr.PtInRect(pt)) continue;
    CPoint inParent = pt;
    p->ScreenToClient(&inParent);
    if (p == m_pParentPopup && p->HitTest(inParent) == m_pControlPopup) return;
    EndTracking(0);
    return;
  }
}

void CXTPPopupBar::OnLButtonDown(UINT nFlags, CPoint point) {
  if (!m_bTracking) {
    CXTPCommandBar::OnLButtonDown(nFlags, point);
    return;
  }
  CRect rc;
  GetClientRect(&rc);
  if (!rc.PtInRect(point)) {
    CPoint pt = point;
    ClientToScreen(&pt);
    TrackOutside(pt, TRUE);
    return;
  }
  CXTPControl* pControl = HitTest(point);
  if (pControl && pControl->GetEnabled()) OpenSubPopup(pControl);
}

void CXTPPopupBar::OnLButtonUp(UINT nFlags, CPoint point) {
  if (!m_bTracking) {
    CXTPCommandBar::OnLButtonUp(nFlags, point);
    return;
  }
  CXTPControl* pControl = HitTest(point);
  if (!IsLeafChoice(pControl)) return;
  EndTracking(static_cast<UINT>(pControl->GetID()));
}

void CXTPPopupBar::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (!m_bTracking) {
    CXTPCommandBar::OnKeyDown(nChar, nRepCnt, nFlags);
    return;
  }
  CXTPControl* pSelected = GetSelected();
  switch (nChar) {
    case VK_ESCAPE:
      // One level: a sub-popup gives the keys back to the popup it came from.
      m_dismiss = Dismiss::Escape;
      EndTracking(0);
      return;
    case VK_UP:
    case VK_DOWN:
      MoveSelection(nChar == VK_DOWN ? 1 : -1, FALSE);
      return;
    case VK_HOME:
    case VK_END:
      MoveSelection(nChar == VK_HOME ? 1 : -1, TRUE);
      return;
    case VK_RIGHT:
      if (pSelected && SubBarOf(pSelected) && pSelected->GetEnabled()) {
        OpenSubPopup(pSelected, TRUE);
      } else if (CXTPControl* pNext = NextOnOpenerBar(1)) {
        RequestSwitch(pNext, TRUE);
      }
      return;
    case VK_LEFT:
      if (m_pParentPopup) {
        EndTracking(0);
      } else if (CXTPControl* pPrev = NextOnOpenerBar(-1)) {
        RequestSwitch(pPrev, TRUE);
      }
      return;
    case VK_RETURN:
    case VK_SPACE:
      ChooseFromKeyboard(pSelected);
      return;
    default:
      break;
  }
  // An access key ("&F" of a caption) chooses its item.
  for (int i = 0; i < m_pControls->GetCount(); ++i) {
    CXTPControl* pControl = m_pControls->GetAt(i);
    if (IsPopupItem(pControl) && pControl->GetEnabled() &&
        AccessKeyOf(pControl->GetCaption()) == nChar && nChar != 0) {
      ChooseFromKeyboard(pControl);
      return;
    }
  }
}

void CXTPPopupBar::OnSysKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  // Alt or F10 leaves the menus altogether.
  if (m_bTracking && (nChar == VK_MENU || nChar == VK_F10)) {
    DismissChain(Dismiss::MenuKey);
    return;
  }
  CXTPCommandBar::OnSysKeyDown(nChar, nRepCnt, nFlags);
}

void CXTPPopupBar::OnCaptureChanged(CWnd* pWnd) {
  // Another window took the mouse: the popup closes, unless its own sub-popup took it.
  if (m_bTracking && !m_bSubPopupOpen && pWnd != this) EndTracking(0);
  CXTPCommandBar::OnCaptureChanged(pWnd);
}

void CXTPPopupBar::ExecuteCommand(UINT nID) {
  if (nID == 0) return;
  if (CXTPControl* pControl =
          m_pControls->FindControl(xtpControlError, static_cast<int>(nID), FALSE, TRUE)) {
    pControl->OnExecute();
    return;
  }
  CFrameWnd* pSite = GetSite();
  if (pSite && pSite->GetSafeHwnd())
    pSite->PostMessage(WM_COMMAND, MAKEWPARAM(static_cast<WORD>(nID), 0), 0);
}
