#include "toolkit/PopupBar.h"

#include <algorithm>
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
  SetSelected(nullptr);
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
  SetSelected(nullptr);
  if (m_hWnd) DestroyWindow();
  return nChosen;
}

int CXTPPopupBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // A popup window is no bar of its owner frame's layout: the control-bar registration is
  // left out.
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  for (int i = 0; i < m_pControls->GetCount(); ++i) m_pControls->GetAt(i)->SetParent(this);
  return 0;
}

UINT CXTPPopupBar::Track() {
  HWND h = m_hWnd;
  m_nChosen = 0;
  m_bTracking = TRUE;
  SetCapture();
  SetFocus();
  RunModalLoop(0);
  if (!::IsWindow(h)) return 0;
  m_bTracking = FALSE;
  if (CWnd::GetCapture() == this) ::ReleaseCapture();
  return m_nChosen;
}

void CXTPPopupBar::EndTracking(UINT nChosen) {
  if (!m_bTracking) return;
  m_nChosen = nChosen;
  m_bTracking = FALSE;
  EndModalLoop(static_cast<int>(nChosen));
}

BOOL CXTPPopupBar::OpenSubPopup(CXTPControl* pControl) {
  CXTPPopupBar* pSub = SubBarOf(pControl);
  if (!pSub) return FALSE;
  if (!pSub->GetCommandBars()) pSub->SetCommandBars(GetCommandBars());
  CPoint pt(pControl->GetRect().right, pControl->GetRect().top);
  ClientToScreen(&pt);
  m_bSubPopupOpen = TRUE;
  const UINT nChosen = pSub->Popup(pt.x, pt.y, 0, m_pOwner);
  m_bSubPopupOpen = FALSE;
  if (!m_hWnd) return FALSE;
  if (nChosen != 0) {
    EndTracking(nChosen);
    return TRUE;
  }
  if (m_bTracking) SetCapture();
  return FALSE;
}

void CXTPPopupBar::OnLButtonDown(UINT nFlags, CPoint point) {
  if (!m_bTracking) {
    CXTPCommandBar::OnLButtonDown(nFlags, point);
    return;
  }
  CRect rc;
  GetClientRect(&rc);
  if (!rc.PtInRect(point)) {
    EndTracking(0);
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
  if (!pControl || !pControl->GetEnabled() || SubBarOf(pControl) ||
      pControl->GetType() == xtpControlLabel || pControl->GetID() == 0)
    return;
  EndTracking(static_cast<UINT>(pControl->GetID()));
}

void CXTPPopupBar::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (m_bTracking && nChar == VK_ESCAPE) {
    EndTracking(0);
    return;
  }
  CXTPCommandBar::OnKeyDown(nChar, nRepCnt, nFlags);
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
