/*
 * Builds a bar's controls from a menu, lays them out in one line and passes mouse, command and
 * notify messages on to them. Changes to controls, flags or sizes end in OnControlsChanged, which
 * drops stale control pointers and asks for a new layout. CalcLayout does the measuring, and when
 * told to apply it also writes the rectangles and wrap flags that HitTest, painting and the expand
 * button rely on. A press is remembered in m_pPressed from button down to button up, under mouse
 * capture.
 */
#include "toolkit/CommandBar.h"

#include <algorithm>
#include <climits>
#include <vector>

#include "toolkit/CommandBars.h"
#include "toolkit/Control.h"
#include "toolkit/ControlComboBox.h"
#include "toolkit/ControlEdit.h"
#include "toolkit/ControlPopup.h"
#include "toolkit/Controls.h"
#include "toolkit/PaintManager.h"
#include "toolkit/PopupBar.h"
#include "win/CmdUI.h"
#include "win/Controls.h"
#include "win/Dc.h"
#include "win/Menu.h"

IMPLEMENT_DYNAMIC(CXTPCommandBar, CControlBar)

namespace {

// The update handlers' view of one control.
class CXTPControlCmdUI : public CCmdUI {
 public:
  explicit CXTPControlCmdUI(CXTPControl* pControl) : m_pControl(pControl) {}
  void Enable(BOOL bOn) override {
    m_pControl->SetEnabled(bOn);
    // As in MFC, this tells DoUpdate that a handler has set the state, so it does not disable the
    // control for want of a handler.
    m_bEnableChanged = TRUE;
  }
  void SetCheck(int nCheck) override { m_pControl->SetChecked(nCheck != 0); }
  void SetText(LPCSTR lpszText) override { m_pControl->SetCaption(lpszText); }

 private:
  CXTPControl* m_pControl;  // not owned
};

// Bars without command bars (a popup bar made on its own) draw with this.
CXTPPaintManager* DefaultPaintManager() {
  // Made on first use and not deleted here, so a bar that goes late at program exit can still use
  // it.
  static CXTPPaintManager* pManager = new CXTPPaintManager;
  return pManager;
}

bool OpensOnPress(const CXTPControl* pControl, CPoint pt, int nArrowWidth) {
  switch (pControl->GetType()) {
    case xtpControlPopup:
    case xtpControlButtonPopup:
    case xtpControlComboBox:
    case xtpControlEdit:
      return true;
    case xtpControlSplitButtonPopup:
      // Only the arrow part opens on the press. With a right edge of 100 and an arrow width of 12,
      // x = 88 opens the popup, while x = 87 starts an ordinary button press.
      return pt.x >= pControl->GetRect().right - nArrowWidth;
    default:
      return false;
  }
}

}  // namespace

CXTPCommandBar::CXTPCommandBar() : m_pControls(std::make_unique<CXTPControls>(this)) {}

CXTPCommandBar::~CXTPCommandBar() {
  // The window is destroyed while the controls still exist, because messages sent during its
  // destruction may walk them. The two pointers are cleared first so that no such message acts on
  // a hot or pressed control.
  m_pSelected = m_pPressed = nullptr;
  if (m_hWnd) DestroyWindow();
  // Controls go before the paint manager they draw with.
  m_pControls.reset();
}

CFrameWnd* CXTPCommandBar::GetSite() const {
  return m_pCommandBars ? m_pCommandBars->GetSite() : nullptr;
}

void CXTPCommandBar::SetTitle(LPCSTR lpszTitle) {
  m_strTitle = lpszTitle ? lpszTitle : "";
  if (m_hWnd) SetWindowText(m_strTitle.c_str());
  if (CWnd* pParent = m_hWnd ? GetParent() : nullptr) pParent->Invalidate();
}

BOOL CXTPCommandBar::IsHorizontal() const {
  // A popup lists its items top to bottom.
  return m_barPosition != xtpBarLeft && m_barPosition != xtpBarRight &&
         m_barPosition != xtpBarPopup;
}

CXTPPaintManager* CXTPCommandBar::GetPaintManager() const {
  if (m_pPaintManager) return m_pPaintManager.get();
  if (m_pCommandBars && m_pCommandBars->GetPaintManager()) return m_pCommandBars->GetPaintManager();
  return DefaultPaintManager();
}

void CXTPCommandBar::SetPaintManager(CXTPPaintManager* pPaintManager) {
  // The bar takes ownership and deletes its former manager, so the argument must be a heap object
  // that nobody else deletes. Null makes GetPaintManager fall back to the command bars' manager or
  // the shared default.
  m_pPaintManager.reset(pPaintManager);
  OnControlsChanged();
}

void CXTPCommandBar::SetFlags(DWORD dwFlagsAdd, DWORD dwFlagsRemove) {
  // Removal comes after adding: a flag named in both arguments ends up cleared.
  m_dwFlags = (m_dwFlags | dwFlagsAdd) & ~dwFlagsRemove;
  OnControlsChanged();
}

void CXTPCommandBar::SetVisible(BOOL bVisible) {
  // Reduced to TRUE or FALSE so that the comparison below treats every nonzero value alike and an
  // unchanged state costs no frame layout.
  bVisible = bVisible ? TRUE : FALSE;
  if (bVisible == m_bVisible) return;
  m_bVisible = bVisible;
  // SW_SHOWNA shows the bar without taking the activation from the window in use.
  if (m_hWnd) ShowWindow(bVisible ? SW_SHOWNA : SW_HIDE);
  if (m_pCommandBars) m_pCommandBars->RecalcFrameLayout();
}

void CXTPCommandBar::SetIconSize(CSize size) {
  m_szIcons = size;
  OnControlsChanged();
}

void CXTPCommandBar::SetButtonSize(CSize size) {
  m_szButtons = size;
  OnControlsChanged();
}

void CXTPCommandBar::ShowTextBelowIcons(BOOL bShow) {
  m_bTextBelowIcons = bShow ? TRUE : FALSE;
  OnControlsChanged();
}

void CXTPCommandBar::SetShowGripper(BOOL bShow) {
  m_bGripper = bShow;
  OnControlsChanged();
}

// ---- Loading ----

CXTPControl* CXTPCommandBar::CreateControlRecord(XTP_COMMANDBARS_CREATECONTROL& cs) {
  CFrameWnd* pSite = GetSite();
  cs.pCommandBar = this;
  cs.hwndParent = pSite ? pSite->GetSafeHwnd() : nullptr;
  LRESULT answer = 0;
  // SendMessage returns only after the site has handled the record, so cs can live on the caller's
  // stack and the site's changes to it are seen below.
  if (cs.hwndParent)
    answer = ::SendMessage(cs.hwndParent, WM_XTP_CREATECONTROL, 0, reinterpret_cast<LPARAM>(&cs));
  // A control counts only together with a nonzero answer. Otherwise one is made from
  // cs.controlType, which is read after the message and so follows a type the site has changed.
  CXTPControl* pControl = answer != 0 ? cs.pControl : nullptr;
  if (!pControl) {
    pControl = CXTPControls::CreateControl(cs.controlType);
    if (!pControl) return nullptr;
    // A plain button with the automatic style is left with the style it was created with.
    if (cs.controlType != xtpControlButton || cs.buttonStyle != xtpButtonAutomatic)
      pControl->SetStyle(cs.buttonStyle);
  }
  cs.pControl = pControl;
  // A caption the control already has wins over the menu's text.
  if (pControl->GetCaption().empty() && !cs.strCaption.empty())
    pControl->SetCaption(cs.strCaption.c_str());
  return pControl;
}

void CXTPCommandBar::AfterCreateControl(XTP_COMMANDBARS_CREATECONTROL& cs) {
  // The handle was taken before the control was made and added, so the window is checked again
  // before it is used.
  if (cs.hwndParent && ::IsWindow(cs.hwndParent))
    ::SendMessage(cs.hwndParent, WM_XTP_AFTERCREATECONTROL, 0, reinterpret_cast<LPARAM>(&cs));
}

BOOL CXTPCommandBar::LoadMenu(CMenu* pMenu, BOOL bRemoveControls) {
  if (!pMenu || !pMenu->GetSafeHmenu()) return FALSE;
  // Holds back layout while controls are added one by one. There must be no return between this
  // call and the unlock at the end.
  if (m_pCommandBars) m_pCommandBars->LockRecalcLayout();
  if (bRemoveControls) m_pControls->RemoveAll();
  BOOL bGroup = FALSE;
  const int count = pMenu->GetMenuItemCount();
  for (int i = 0; i < count; ++i) {
    const UINT state = pMenu->GetMenuState(static_cast<UINT>(i), MF_BYPOSITION);
    CMenu* pSub = pMenu->GetSubMenu(i);
    // A submenu's state holds its item count in the high byte: only an item is a separator.
    if (!pSub && (state & MF_SEPARATOR)) {
      // A separator makes no control of its own: it marks the next control that gets made as the
      // start of a group. Several in a row count as one, and an item without a control leaves the
      // mark for its successor.
      bGroup = TRUE;
      continue;
    }
    XTP_COMMANDBARS_CREATECONTROL cs;
    // GetMenuItemID gives -1 for a submenu, so popups get 0 instead.
    cs.nID = pSub ? 0 : pMenu->GetMenuItemID(i);
    cs.bToolBar = FALSE;
    cs.pMenu = pSub;
    cs.nIndex = i;
    pMenu->GetMenuString(static_cast<UINT>(i), cs.strCaption, MF_BYPOSITION);
    cs.controlType = pSub ? xtpControlPopup : xtpControlButton;
    CXTPControl* pControl = CreateControlRecord(cs);
    if (!pControl) continue;
    // A menu item's text is its caption; the string resource only gives the prompts.
    if (!pControl->GetControls()) m_pControls->Add(pControl, static_cast<int>(cs.nID));
    pControl->SetBeginGroup(bGroup);
    bGroup = FALSE;
    if (!pSub) {
      // Only a grayed or disabled item changes the control; an enabled item leaves whatever state
      // the site gave it.
      if (state & (MF_GRAYED | MF_DISABLED)) pControl->SetEnabled(FALSE);
      if (state & MF_CHECKED) pControl->SetChecked(TRUE);
    } else if (auto* pPopup = dynamic_cast<CXTPControlPopup*>(pControl)) {
      CXTPCommandBar* pBar = pPopup->GetCommandBar();
      // The recursion fills nested submenus. A popup bar that already holds controls, for example
      // from the site, keeps them.
      if (pBar && pBar->GetControls()->GetCount() == 0) pBar->LoadMenu(pSub, TRUE);
      if (pBar) pBar->SetTitle(cs.strCaption.c_str());
    }
    // Sent last, so the site sees the control with its group mark, state and submenu in place.
    AfterCreateControl(cs);
  }
  if (m_pCommandBars) m_pCommandBars->UnlockRecalcLayout();
  return TRUE;
}

// ---- Layout ----

CRect CXTPCommandBar::GetGripperRect() const {
  if (!m_bGripper || !m_hWnd || IsFloating() || m_barPosition == xtpBarPopup) return CRect();
  CRect rc;
  GetClientRect(&rc);
  CXTPPaintManager* pm = GetPaintManager();
  // The cast is needed because the paint manager takes a non-const bar.
  const CRect b = pm->GetCommandBarBorders(const_cast<CXTPCommandBar*>(this));
  const int size = pm->GetGripperSize();
  if (IsHorizontal()) return CRect(b.left, b.top, b.left + size, rc.bottom - b.bottom);
  return CRect(b.left, b.top, rc.right - b.right, b.top + size);
}

// Works in lengths along the bar and thickness across it, so one routine serves both directions.
// Controls are placed once in the full length; if some do not fit and the expand button is
// allowed, they are placed again in the length less that button. Without bApply no rectangle, wrap
// flag or m_rcExpand changes, so a caller can ask for a size without disturbing what is on screen.
CSize CXTPCommandBar::CalcLayout(int nLength, BOOL bHorz, BOOL bApply) {
  CXTPPaintManager* pm = GetPaintManager();
  // The theme's room around the controls: before them along the bar, across it, after them.
  const CRect b = pm->GetCommandBarBorders(this);
  const int lead = bHorz ? b.left : b.top;
  const int across = bHorz ? b.top : b.left;
  const int trail = bHorz ? b.right : b.bottom;
  const int acrossBoth = bHorz ? b.top + b.bottom : b.left + b.right;
  const int gripper =
      (m_bGripper && !IsFloating() && m_barPosition != xtpBarPopup) ? pm->GetGripperSize() : 0;
  const int sep = pm->GetSeparatorSize();
  const int expandSize = pm->GetSplitDropDownWidth();
  const BOOL bStretched = (m_dwFlags & xtpFlagStretched) || GetType() == xtpBarTypeMenuBar;
  // Half of INT_MAX stands for no limit and leaves room for the sums below without overflow.
  const int limit = nLength > 0 ? nLength : INT_MAX / 2;

  struct Item {
    CXTPControl* pControl;
    CSize size;
    bool right;
    CRect rc;
    bool shown;
  };
  std::vector<Item> items;
  int thickness = (m_szButtons.cy > 0 ? m_szButtons.cy : pm->GetControlHeight());
  const int iconRow = bHorz ? pm->GetIconRowHeight(this) : 0;
  for (int i = 0; i < m_pControls->GetCount(); ++i) {
    CXTPControl* pControl = m_pControls->GetAt(i);
    // xtpHideWrap is the outcome of an earlier layout, so it is ignored here. If it counted, a
    // control that once found no room would not come back when the bar grows.
    if ((pControl->GetHideFlags() & ~xtpHideWrap) != 0) {
      if (bApply) pControl->SetRect(CRect());
      continue;
    }
    CSize size = pControl->GetSize(pm, bHorz);
    // The tallest control sets the thickness for all. On a vertical bar the widest one does, and
    // the icon row adds nothing.
    thickness = std::max(thickness, bHorz ? size.cy + iconRow : size.cx);
    items.push_back(
        Item{pControl, size, (pControl->GetFlags() & xtpFlagRightAlign) != 0, CRect(), true});
  }

  // Places the controls along the bar up to end; where the last one ends.
  auto place = [&](int end) {
    auto put = [&](Item& item, int at, int len) {
      item.rc = bHorz ? CRect(at, across, at + len, across + thickness)
                      : CRect(across, at, across + thickness, at + len);
      item.shown = true;
    };
    int pos = lead + gripper;
    bool any = false;
    bool full = false;
    for (Item& item : items) {
      if (item.right) continue;
      const int len = bHorz ? item.size.cx : item.size.cy;
      // The separator goes between controls only: the first one placed gets no gap even when it
      // begins a group.
      const int gap = item.pControl->GetBeginGroup() && any ? sep : 0;
      // After the first control that does not fit, the rest are hidden too, which keeps their
      // order. With end at 86 and pos at 70, a control of 20 is hidden, and so is a following one
      // of 10 that would have fitted.
      if (full || pos + gap + len > end) {
        item.shown = false;
        full = true;
        continue;
      }
      put(item, pos + gap, len);
      pos += gap + len;
      any = true;
    }
    if (bStretched && nLength > 0) {
      // A bar over a whole row has room to spare: right-aligned controls go to its far end.
      int rpos = end;
      // Walks backwards from the far end, so the controls still read in list order. If room runs
      // out, the earlier right-aligned ones are hidden, and all of them are when a control on the
      // near side was already left out.
      for (auto it = items.rbegin(); it != items.rend(); ++it) {
        if (!it->right) continue;
        const int len = bHorz ? it->size.cx : it->size.cy;
        if (full || rpos - len < pos) {
          it->shown = false;
          full = true;
          continue;
        }
        rpos -= len;
        put(*it, rpos, len);
      }
    } else {
      // Without a fixed row to fill, right-aligned controls simply follow the others.
      for (Item& item : items) {
        if (!item.right) continue;
        const int len = bHorz ? item.size.cx : item.size.cy;
        if (full || pos + len > end) {
          item.shown = false;
          full = true;
          continue;
        }
        put(item, pos, len);
        pos += len;
      }
    }
    // For a stretched bar this leaves out the right-aligned controls; the caller then uses the
    // whole nLength instead.
    return pos;
  };

  int used = place(limit - trail);
  bool wrapped = std::any_of(items.begin(), items.end(), [](const Item& i) { return !i.shown; });
  CRect rcExpand;
  if (wrapped && m_bShowExpandButton) {
    // Places everything again, as the button's room may push out further controls. With a limit of
    // 100, a trailing border of 2 and a button of 12, the end moves from 98 to 86 and the button
    // spans 86 to 98.
    used = place(limit - trail - expandSize);
    const int e = limit - trail - expandSize;
    rcExpand = bHorz ? CRect(e, across, e + expandSize, across + thickness)
                     : CRect(across, e, across + thickness, e + expandSize);
  }
  int length = used + trail;
  // A bar over a whole row, or one that ran out of room, takes all it was given.
  if ((bStretched || wrapped) && nLength > 0) length = nLength;
  // Borders and gripper alone can exceed a very short bar, so the result is capped at the length
  // given.
  if (nLength > 0) length = std::min(length, nLength);
  const CSize size =
      bHorz ? CSize(length, thickness + acrossBoth) : CSize(thickness + acrossBoth, length);

  if (bApply) {
    m_rcExpand = rcExpand;
    for (Item& item : items) {
      item.pControl->SetHideFlag(xtpHideWrap, !item.shown);
      // A control without room gets an empty rectangle, so no point hits it.
      item.pControl->SetRect(item.shown ? item.rc : CRect());
    }
  }
  return size;
}

// Only measures. The controls take their places later, when OnSize or DelayLayout applies the
// layout.
CSize CXTPCommandBar::CalcDockingLayout(int nLength, BOOL bHorz) {
  return CalcLayout(nLength, bHorz, FALSE);
}

// Length 0 means no limit, so no control is wrapped.
CSize CXTPCommandBar::CalcFloatingLayout() { return CalcLayout(0, TRUE, FALSE); }

CSize CXTPCommandBar::CalcFixedLayout(BOOL, BOOL bHorz) { return CalcLayout(0, bHorz, FALSE); }

// Applies the layout at once, in the present client size.
void CXTPCommandBar::DelayLayout() {
  if (!m_hWnd) return;
  CRect rc;
  GetClientRect(&rc);
  const BOOL bHorz = IsHorizontal();
  const int length = bHorz ? rc.Width() : rc.Height();
  // A length of 0 must not reach CalcLayout, which would read it as unlimited and place every
  // control outside the collapsed bar.
  if (length > 0) CalcLayout(length, bHorz, TRUE);
  Invalidate(FALSE);
}

void CXTPCommandBar::OnControlsChanged() {
  // The hot or pressed control may be gone.
  if (m_pSelected && m_pControls->IndexOf(m_pSelected) < 0) m_pSelected = nullptr;
  // The pointers are just dropped, without OnSetSelected or SetPressed, because the control behind
  // them may already be deleted.
  if (m_pPressed && m_pControls->IndexOf(m_pPressed) < 0) m_pPressed = nullptr;
  if (!m_hWnd) return;
  // When the command bars defer the layout, neither the frame nor the bar is laid out here.
  if (m_pCommandBars && m_pCommandBars->DeferBarLayout(this)) return;
  if (m_pCommandBars) m_pCommandBars->RecalcFrameLayout();
  // Needed even after the frame's layout: a bar whose size stays the same gets no WM_SIZE, and its
  // controls would keep their old rectangles.
  DelayLayout();
}

CXTPControl* CXTPCommandBar::HitTest(CPoint point) const {
  for (int i = 0; i < m_pControls->GetCount(); ++i) {
    CXTPControl* pControl = m_pControls->GetAt(i);
    if (pControl->IsVisible() && pControl->GetRect().PtInRect(point)) return pControl;
  }
  return nullptr;
}

// ---- State ----

void CXTPCommandBar::OnUpdateCmdUI(CFrameWnd* pTarget, BOOL bDisableIfNoHndler) {
  if (!pTarget) return;
  const int count = m_pControls->GetCount();
  // The count is read anew on each pass, because an update handler may add or remove controls.
  for (int i = 0; i < m_pControls->GetCount(); ++i) {
    CXTPControl* pControl = m_pControls->GetAt(i);
    // Controls hidden only for lack of room are still updated, since the expand bar shows clones
    // that carry their state.
    if (!pControl->IsUpdatable() || (pControl->GetHideFlags() & ~xtpHideWrap) != 0) continue;
    CXTPControlCmdUI state(pControl);
    state.m_nID = static_cast<UINT>(pControl->GetID());
    state.m_nIndex = static_cast<UINT>(i);
    state.m_nIndexMax = static_cast<UINT>(count);
    state.DoUpdate(pTarget, bDisableIfNoHndler);
  }
}

void CXTPCommandBar::RedrawBar() {
  if (m_hWnd) Invalidate(FALSE);
}

void CXTPCommandBar::SetSelected(CXTPControl* pControl) {
  if (pControl == m_pSelected) return;
  CXTPControl* pOld = m_pSelected;
  // Set before the two notifications, so that a control asking for the selection during them gets
  // the new one.
  m_pSelected = pControl;
  if (pOld) pOld->OnSetSelected(FALSE);
  if (pControl) pControl->OnSetSelected(TRUE);
}

// ---- Window ----

int CXTPCommandBar::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CControlBar::OnCreate(lpCreateStruct) == -1) return -1;
  SetWindowText(m_strTitle.c_str());
  // Windows of edit and hosted controls need the bar's window.
  for (int i = 0; i < m_pControls->GetCount(); ++i) m_pControls->GetAt(i)->SetParent(this);
  EnableToolTips(TRUE);
  return 0;
}

// Reports the background as done, which keeps Windows from erasing it before OnPaint and so avoids
// flicker.
BOOL CXTPCommandBar::OnEraseBkgnd(CDC*) { return TRUE; }

void CXTPCommandBar::OnPaint() {
  CPaintDC dc(this);
  GetPaintManager()->DrawCommandBar(&dc, this);
}

void CXTPCommandBar::OnSize(UINT nType, int cx, int cy) {
  CControlBar::OnSize(nType, cx, cy);
  const BOOL bHorz = IsHorizontal();
  const int length = bHorz ? cx : cy;
  if (length > 0) CalcLayout(length, bHorz, TRUE);
  Invalidate(FALSE);
}

void CXTPCommandBar::OnMouseMove(UINT nFlags, CPoint point) {
  if (!m_bTrackingMouse) {
    TRACKMOUSEEVENT tme{};
    tme.cbSize = sizeof tme;
    tme.dwFlags = TME_LEAVE;
    tme.hwndTrack = m_hWnd;
    // One request yields one WM_MOUSELEAVE, so OnMouseLeave clears the flag and the next move asks
    // again. A failed request leaves the flag FALSE and is retried likewise.
    m_bTrackingMouse = ::TrackMouseEvent(&tme);
  }
  CXTPControl* pControl = HitTest(point);
  if (m_pPressed) {
    // While the button is held, no other control turns hot. The pressed one looks pressed only
    // with the pointer over it.
    m_pPressed->SetPressed(pControl == m_pPressed);
    m_pPressed->OnMouseMove(point);
    return;
  }
  CXTPControl* pHot = pControl && pControl->GetEnabled() ? pControl : nullptr;
  // During keyboard tracking, empty space or a disabled control does not clear the selection; an
  // enabled control under the pointer still takes it over.
  if (pHot || !IsTrackingMode()) SetSelected(pHot);
  if (pHot) pHot->OnMouseMove(point);
  CControlBar::OnMouseMove(nFlags, point);
}

void CXTPCommandBar::OnMouseLeave() {
  m_bTrackingMouse = FALSE;
  // The keyboard's selection stays when the pointer leaves.
  if (!m_pPressed && !IsTrackingMode()) SetSelected(nullptr);
  CControlBar::OnMouseLeave();
}

void CXTPCommandBar::OnLButtonDown(UINT nFlags, CPoint point) {
  // Tested before the controls. The rectangle is empty unless the last applied layout ran out of
  // room with the button allowed.
  if (!m_rcExpand.IsRectEmpty() && m_rcExpand.PtInRect(point)) {
    OnExpandButton();
    return;
  }
  CXTPControl* pControl = HitTest(point);
  if (!pControl || !pControl->GetEnabled()) {
    CControlBar::OnLButtonDown(nFlags, point);
    return;
  }
  // Menus and lists open at once; buttons act when the button comes up over them.
  if (OpensOnPress(pControl, point, GetPaintManager()->GetSplitDropDownWidth())) {
    // Neither m_pPressed nor the capture is set on this path, so the matching button up does not
    // click the control a second time.
    pControl->OnClick(FALSE, point);
    return;
  }
  m_pPressed = pControl;
  pControl->SetPressed(TRUE);
  // With the capture, the release reaches the bar even outside its window; otherwise the control
  // could stay pressed.
  SetCapture();
}

void CXTPCommandBar::OnLButtonUp(UINT nFlags, CPoint point) {
  CXTPControl* pPressed = m_pPressed;
  if (!pPressed) {
    CControlBar::OnLButtonUp(nFlags, point);
    return;
  }
  // Cleared before ReleaseCapture, which sends WM_CAPTURECHANGED at once: OnCaptureChanged must
  // not take a normal release for a cancelled press.
  m_pPressed = nullptr;
  pPressed->SetPressed(FALSE);
  if (CWnd::GetCapture() == this) ::ReleaseCapture();
  // A release elsewhere cancels the click. OnClick comes last because its command may change the
  // bar's controls, and nothing here uses them afterwards.
  if (HitTest(point) == pPressed) pPressed->OnClick(FALSE, point);
}

void CXTPCommandBar::OnCaptureChanged(CWnd* pWnd) {
  // Losing the capture to another window ends the press without a click.
  if (m_pPressed && pWnd != this) {
    m_pPressed->SetPressed(FALSE);
    m_pPressed = nullptr;
  }
  CControlBar::OnCaptureChanged(pWnd);
}

BOOL CXTPCommandBar::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_IDLEUPDATECMDUI) {
    // The command bars bring every bar up to date from their frame's idle message.
    *pResult = 0;
    return TRUE;
  }
  return CControlBar::OnMessage(message, wParam, lParam, pResult);
}

BOOL CXTPCommandBar::OnCommand(WPARAM wParam, LPARAM lParam) {
  HWND hWndCtrl = reinterpret_cast<HWND>(lParam);
  // lParam is zero for menu and accelerator commands, so only a control's change notice is matched
  // against the bar's own edits. One from any other window goes on to the site.
  if (hWndCtrl && HIWORD(wParam) == EN_CHANGE) {
    for (int i = 0; i < m_pControls->GetCount(); ++i) {
      CXTPControl* pControl = m_pControls->GetAt(i);
      if (auto* pEdit = dynamic_cast<CXTPControlEdit*>(pControl);
          pEdit && pEdit->GetEditCtrl() && pEdit->GetEditCtrl()->GetSafeHwnd() == hWndCtrl) {
        pEdit->OnEditChanged();
        return TRUE;
      }
      if (auto* pCombo = dynamic_cast<CXTPControlComboBox*>(pControl);
          pCombo && pCombo->GetEditCtrl() && pCombo->GetEditCtrl()->GetSafeHwnd() == hWndCtrl) {
        pCombo->OnEditChanged();
        return TRUE;
      }
    }
  }
  CFrameWnd* pSite = GetSite();
  if (pSite && pSite->GetSafeHwnd()) {
    pSite->SendMessage(WM_COMMAND, wParam, lParam);
    // Reported as handled whatever the site answers, so the base class does not route the command
    // a second time.
    return TRUE;
  }
  return CControlBar::OnCommand(wParam, lParam);
}

BOOL CXTPCommandBar::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  CFrameWnd* pSite = GetSite();
  if (pSite && pSite->GetSafeHwnd()) {
    *pResult = pSite->SendMessage(WM_NOTIFY, wParam, lParam);
    // The site's answer is already in *pResult, and TRUE hands it back to the sending control.
    return TRUE;
  }
  return CControlBar::OnNotify(wParam, lParam, pResult);
}

void CXTPCommandBar::OnExpandButton() {
  CFrameWnd* pSite = GetSite();
  if (!m_pCommandBars || !pSite || !pSite->GetSafeHwnd()) return;
  // The controls that found no room, in the expand bar.
  std::unique_ptr<CXTPPopupBar> pExpandBar(CXTPPopupBar::CreatePopupBar(m_pCommandBars));
  m_pCommandBars->GetHiddenControls(this, pExpandBar.get());
  if (pExpandBar->GetControls()->GetCount() == 0) return;
  // The popup opens at the button's lower left corner, which must be converted because Popup works
  // in screen coordinates.
  CPoint pt(m_rcExpand.left, m_rcExpand.bottom);
  ClientToScreen(&pt);
  // The clones carry their controls' state: nothing to fill or update.
  const UINT nChosen = pExpandBar->Popup(pt.x, pt.y, TPM_NONOTIFY);
  // Zero means nothing was chosen. Any other id is looked up among the bar's own controls first,
  // and the expand bar, kept alive until the return, executes an id not found there.
  if (nChosen == 0) return;
  // The bar's own control runs, so its site sees the control it knows.
  if (CXTPControl* pControl =
          m_pControls->FindControl(xtpControlError, static_cast<int>(nChosen), FALSE, TRUE))
    pControl->OnExecute();
  else
    pExpandBar->ExecuteCommand(nChosen);
}
