/*
 * Shows a small topmost window built from a list of owned items and takes it through the states
 * expanding, show, collapsing and closed. Show creates the window, the animation timer ends
 * expanding and collapsing, and the display timer begins the collapse. State changes and item
 * clicks go to the parent window by SendMessage, whose handler may delete the control before the
 * call returns. Code that goes on after a state report therefore copies m_pAlive first and tests
 * it afterwards. Painting runs through the paint manager, which asks items about hot and pressed;
 * the control keeps both as plain pointers into its list.
 */
#include "toolkit/PopupControl.h"

#include <algorithm>
#include <cstring>
#include <utility>

#include "toolkit/DrawDefaults.h"
#include "win/Dc.h"
#include "win/Monitor.h"

// ---- Items ----

CXTPPopupItem::CXTPPopupItem(LPCRECT lpRect, LPCSTR lpszCaption, COLORREF clrBackground,
                             COLORREF clrBorder)
    : m_rcItem(lpRect ? CRect(*lpRect) : CRect()),
      m_strCaption(lpszCaption ? lpszCaption : ""),
      m_clrBackground(clrBackground),
      m_clrBorder(clrBorder) {}

CXTPPopupItem::~CXTPPopupItem() = default;

void CXTPPopupItem::SetCaption(const std::string& caption) {
  m_strCaption = caption;
  RedrawControl();
}

// Null gives up the item's own font, so ItemLogFont falls back to the paint manager's. Neither
// measures nor repaints.
void CXTPPopupItem::SetFont(const LOGFONT* pLogFont) {
  m_bFont = pLogFont != nullptr;
  m_lf = pLogFont ? *pLogFont : LOGFONT{};
}

// Id 0 means no icon, both for DrawItem and for HitTest.
void CXTPPopupItem::SetIcon(UINT nIconId, CSize size) {
  m_nIconId = nIconId;
  m_szIcon = size;
}

namespace {

// The font an item draws its caption in.
LOGFONT ItemLogFont(const CXTPPopupItem& item, const CXTPPopupPaintManager* pPaint) {
  // The item's own font comes first, then the paint manager's, then the default. Bold is applied
  // last and replaces the weight of whichever was picked.
  LOGFONT lf = item.HasFont() ? item.GetLogFont()
               : pPaint       ? pPaint->GetTextLogFont()
                              : toolkit::detail::DefaultFont();
  if (item.IsBold()) lf.lfWeight = FW_BOLD;
  return lf;
}

// Icons have no pictures here: each number gets a square of its own colour.
COLORREF IconColor(UINT nIconId) {
  // The remainders keep red in 40 to 199, green in 60 to 199 and blue in 80 to 199. Icon 5 gives
  // 40 + 25, 60 + 75, 80 + 65, that is RGB(65, 135, 145).
  return RGB(40 + nIconId * 37 % 160, 60 + nIconId * 71 % 140, 80 + nIconId * 13 % 120);
}

}  // namespace

// Measures the caption at the item's present width and moves only the bottom edge to fit. An empty
// caption collapses the item to height 0; without a device context the rectangle stays as it was
// and its old height is returned.
int CXTPPopupItem::CalculateHeight() {
  CDC dc;
  if (!dc.CreateCompatibleDC(nullptr)) return m_rcItem.Height();
  const LOGFONT lf = ItemLogFont(*this, m_pControl ? m_pControl->GetPaintManager() : nullptr);
  CFont font;
  font.CreateFontIndirect(&lf);
  CFont* old = dc.SelectObject(&font);
  CRect rc(0, 0, std::max(1, m_rcItem.Width()), 0);
  const int height = m_strCaption.empty()
                         ? 0
                         : dc.DrawText(m_strCaption, &rc, m_nAlign | DT_NOPREFIX | DT_CALCRECT);
  // The font must be out of the device context before its destructor runs, as GDI does not delete
  // a selected font.
  dc.SelectObject(old);
  m_rcItem.bottom = m_rcItem.top + height;
  return height;
}

// Items hold no hot state of their own: the control's single pointer decides, so at most one is
// selected, and an item outside a control is not.
BOOL CXTPPopupItem::IsSelected() const { return m_pControl && m_pControl->m_pHot == this; }

BOOL CXTPPopupItem::IsPressed() const { return m_pControl && m_pControl->m_pPressed == this; }

void CXTPPopupItem::RedrawControl() {
  if (m_pControl && m_pControl->GetSafeHwnd()) m_pControl->Invalidate(FALSE);
}

// ---- Paint manager ----

CXTPPopupPaintManager::CXTPPopupPaintManager() { RefreshMetrics(); }

CXTPPopupPaintManager::~CXTPPopupPaintManager() = default;

// Overwrites the text font and all the colours, but repaints nothing; an open window shows the new
// look at its next paint.
void CXTPPopupPaintManager::SetTheme(XTPPopupPaintTheme theme) {
  m_theme = theme;
  RefreshMetrics();
}

void CXTPPopupPaintManager::RefreshMetrics() {
  m_lfText = toolkit::detail::DefaultFont();
  // This runs again at each theme change, so the font made earlier has to go before the CFont can
  // take a new one.
  m_fntText.DeleteObject();
  m_fntText.CreateFontIndirect(&m_lfText);
  switch (m_theme) {
    case xtpPopupThemeOffice2003:
      m_clrBackground = RGB(227, 239, 255);
      m_clrFrame = RGB(0, 45, 150);
      break;
    case xtpPopupThemeMSN:
      m_clrBackground = RGB(235, 240, 255);
      m_clrFrame = RGB(166, 180, 207);
      break;
    case xtpPopupThemeOffice2007:
      m_clrBackground = RGB(221, 235, 255);
      m_clrFrame = RGB(101, 147, 207);
      break;
    default:
      m_clrBackground = ::GetSysColor(COLOR_3DFACE);
      m_clrFrame = ::GetSysColor(COLOR_3DSHADOW);
      break;
  }
  m_clrText = RGB(0, 0, 0);
  m_clrLink = RGB(0, 0, 255);
  m_clrButtonSelected = RGB(255, 238, 194);
  m_clrButtonPressed = RGB(254, 128, 62);
  m_clrButtonBorder = RGB(0, 0, 128);
}

// Items are painted in list order, so later ones cover earlier ones; HitTest searches backwards to
// agree with this.
void CXTPPopupPaintManager::DrawControl(CDC* pDC, CXTPPopupControl* pControl) {
  CRect rc;
  pControl->GetClientRect(&rc);
  DrawBackground(pDC, pControl, rc);
  for (int i = 0; i < pControl->GetItemCount(); ++i) DrawItem(pDC, pControl->GetItem(i));
}

void CXTPPopupPaintManager::DrawBackground(CDC* pDC, CXTPPopupControl*, const CRect& rcClient) {
  pDC->FillSolidRect(&rcClient, m_clrBackground);
  pDC->Draw3dRect(&rcClient, m_clrFrame, m_clrFrame);
}

void CXTPPopupPaintManager::DrawItem(CDC* pDC, CXTPPopupItem* pItem) {
  CRect rc = pItem->GetRect();
  if (pItem->GetBackgroundColor() != XTP_POPUP_NOCOLOR)
    pDC->FillSolidRect(&rc, pItem->GetBackgroundColor());
  if (pItem->GetBorderColor() != XTP_POPUP_NOCOLOR)
    pDC->Draw3dRect(&rc, pItem->GetBorderColor(), pItem->GetBorderColor());
  // This fill covers the item's own background and border. Pressed wins over selected, since a
  // button held down is normally both.
  if (pItem->IsButton() && (pItem->IsSelected() || pItem->IsPressed())) {
    pDC->FillSolidRect(&rc, pItem->IsPressed() ? m_clrButtonPressed : m_clrButtonSelected);
    pDC->Draw3dRect(&rc, m_clrButtonBorder, m_clrButtonBorder);
  }
  // In a larger rectangle the icon is centred: a 16 by 16 icon in a 100 by 40 item at (10, 10)
  // lands at (10 + 42, 10 + 12), that is (52, 22).
  if (const UINT icon = pItem->GetIcon()) {
    const CSize size = pItem->GetIconSize();
    // An item with an empty rectangle is only the icon's place.
    const CPoint at =
        rc.Width() > size.cx || rc.Height() > size.cy
            ? CPoint(rc.left + (rc.Width() - size.cx) / 2, rc.top + (rc.Height() - size.cy) / 2)
            : rc.TopLeft();
    // A rectangle with a width limits the icon to it; zero width means no limit, which lets an
    // empty rectangle show the whole icon. The height works the same way.
    const int cx = rc.Width() > 0 ? std::min<int>(size.cx, rc.Width()) : size.cx;
    const int cy = rc.Height() > 0 ? std::min<int>(size.cy, rc.Height()) : size.cy;
    pDC->FillSolidRect(at.x, at.y, cx, cy, IconColor(icon));
  }
  if (pItem->GetCaption().empty()) return;
  // The font rule and text flags match those of CalculateHeight, so a measured item fits what is
  // drawn here.
  LOGFONT lf = ItemLogFont(*pItem, this);
  const BOOL hotLink = pItem->IsHyperLink() && pItem->IsSelected();
  if (hotLink) lf.lfUnderline = TRUE;
  CFont font;
  font.CreateFontIndirect(&lf);
  CFont* old = pDC->SelectObject(&font);
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(hotLink ? m_clrLink : pItem->GetTextColor());
  pDC->DrawText(pItem->GetCaption(), &rc, pItem->GetTextAlignment() | DT_NOPREFIX);
  pDC->SelectObject(old);
}

// ---- Control ----

CXTPPopupControl::CXTPPopupControl() : m_pPaintManager(std::make_unique<CXTPPopupPaintManager>()) {}

// The flag is cleared first, so that a method still waiting in a notification further up the stack
// sees that the object is gone and touches no member.
CXTPPopupControl::~CXTPPopupControl() {
  *m_pAlive = false;
  // Deleted with its window up: it goes without telling anyone.
  if (m_hWnd) DestroyWindow();
}

// Takes ownership: the item must come from new, must not be deleted by the caller and must not be
// added twice. The back pointer is what lets it answer IsSelected and request repaints.
CXTPPopupItem* CXTPPopupControl::AddItem(CXTPPopupItem* pItem) {
  if (!pItem) return nullptr;
  pItem->m_pControl = this;
  m_items.emplace_back(pItem);
  if (m_hWnd) Invalidate(FALSE);
  return pItem;
}

void CXTPPopupControl::RemoveItem(int nIndex) {
  if (nIndex < 0 || nIndex >= GetItemCount()) return;
  CXTPPopupItem* item = m_items[static_cast<size_t>(nIndex)].get();
  // Erasing destroys the item, so pointers to it must be dropped first. A button release that
  // follows then finds nothing pressed and reports no click.
  if (m_pHot == item) m_pHot = nullptr;
  if (m_pPressed == item) m_pPressed = nullptr;
  m_items.erase(m_items.begin() + nIndex);
  if (m_hWnd) Invalidate(FALSE);
}

void CXTPPopupControl::RemoveAllItems() {
  m_pHot = m_pPressed = nullptr;
  m_items.clear();
  if (m_hWnd) Invalidate(FALSE);
}

CXTPPopupItem* CXTPPopupControl::GetItem(int nIndex) const {
  if (nIndex < 0 || nIndex >= GetItemCount()) return nullptr;
  return m_items[static_cast<size_t>(nIndex)].get();
}

CXTPPopupItem* CXTPPopupControl::HitTest(CPoint point) const {
  // The last item added lies on top.
  for (auto it = m_items.rbegin(); it != m_items.rend(); ++it) {
    const CXTPPopupItem& item = **it;
    // Items that are not clickable let the pointer through to whatever lies beneath them.
    if (!item.IsClickable()) continue;
    CRect rc = item.GetRect();
    // Matches where DrawItem puts such an icon: at (20, 5) with size 16 by 16 it answers for x 20
    // to 35 and y 5 to 20.
    if (rc.IsRectEmpty() && item.GetIcon()) rc = CRect(rc.TopLeft(), item.GetIconSize());
    if (rc.PtInRect(point)) return it->get();
  }
  return nullptr;
}

void CXTPPopupControl::SetTheme(XTPPopupPaintTheme theme) {
  if (m_pPaintManager) m_pPaintManager->SetTheme(theme);
}

// Takes ownership and deletes the previous manager, so the one already in use must not be passed
// again. Null is ignored and keeps the current one.
void CXTPPopupControl::SetPaintManager(CXTPPopupPaintManager* pPaintManager) {
  if (!pPaintManager) return;
  m_pPaintManager.reset(pPaintManager);
  if (m_hWnd) Invalidate(FALSE);
}

// The position is the popup's bottom right corner. (-1, -1) stands for unset and yields the corner
// of the primary monitor's work area, or of the whole screen if the monitor query fails.
CPoint CXTPPopupControl::GetPopupPos() const {
  if (m_ptPopup != CPoint(-1, -1)) return m_ptPopup;
  MONITORINFO info{};
  info.cbSize = sizeof info;
  if (::GetMonitorInfo(::MonitorFromPoint(POINT{0, 0}, MONITOR_DEFAULTTOPRIMARY), &info))
    return CPoint(info.rcWork.right, info.rcWork.bottom);
  return CPoint(::GetSystemMetrics(SM_CXSCREEN), ::GetSystemMetrics(SM_CYSCREEN));
}

// With the corner at (1920, 1040) and a size of 200 by 100 the window covers (1720, 940) to (1920,
// 1040).
CRect CXTPPopupControl::PopupRect() const {
  const CPoint pos = GetPopupPos();
  return CRect(pos.x - m_szPopup.cx, pos.y - m_szPopup.cy, pos.x, pos.y);
}

BOOL CXTPPopupControl::Create(CWnd* pParent) {
  const CRect rc = PopupRect();
  return CreateEx(WS_EX_TOPMOST | WS_EX_TOOLWINDOW | WS_EX_NOACTIVATE, AfxRegisterWndClass(0), "",
                  WS_POPUP, rc, pParent, 0);
}

// Fails while a window is up, when creation fails, or when the handler of the first report closes
// or deletes the popup. TRUE means only that expanding began: without animation OnShow has already
// run, and its handler may have closed the window.
BOOL CXTPPopupControl::Show(CWnd* pParent) {
  if (m_hWnd) return FALSE;
  m_hParent = pParent ? pParent->GetSafeHwnd() : nullptr;
  m_pHot = m_pPressed = nullptr;
  if (!Create(pParent)) return FALSE;
  ::SetWindowPos(m_hWnd, HWND_TOPMOST, 0, 0, 0, 0,
                 SWP_NOMOVE | SWP_NOSIZE | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  // The state is set before the report, so the handler reads the new one.
  SetPopupState(xtpPopupStateExpanding);
  auto alive = m_pAlive;
  UpdateState(TRUE);
  if (!*alive || !m_hWnd) return FALSE;
  OnExpanding(FALSE);
  return TRUE;
}

void CXTPPopupControl::OnExpanding(BOOL) {
  if (m_animation != xtpPopupAnimationNone && m_nAnimateDelay > 0) {
    SetTimer(kAnimationTimer, m_nAnimateDelay, nullptr);
    return;
  }
  OnShow();
}

void CXTPPopupControl::OnShow() {
  KillTimer(kAnimationTimer);
  SetPopupState(xtpPopupStateShow);
  auto alive = m_pAlive;
  UpdateState();
  if (!*alive || !m_hWnd) return;
  // Without a positive delay no timer starts, and the popup stays until something else closes it.
  if (m_nShowDelay > 0) SetTimer(kDisplayTimer, m_nShowDelay, nullptr);
}

void CXTPPopupControl::OnCollapsing() {
  // Stops the display timer from starting a second collapse while this one runs.
  if (m_hWnd) KillTimer(kDisplayTimer);
  SetPopupState(xtpPopupStateCollapsing);
  auto alive = m_pAlive;
  UpdateState();
  if (!*alive) return;
  if (m_hWnd && m_animation != xtpPopupAnimationNone && m_nAnimateDelay > 0) {
    SetTimer(kAnimationTimer, m_nAnimateDelay, nullptr);
    return;
  }
  OnClosed();
}

// The report goes out before the window is destroyed, so the handler still finds the window; it
// may also delete the control, hence the test afterwards.
void CXTPPopupControl::OnClosed() {
  SetPopupState(xtpPopupStateClosed);
  auto alive = m_pAlive;
  UpdateState();
  if (*alive && m_hWnd) DestroyWindow();
}

void CXTPPopupControl::Close() {
  if (m_nState == xtpPopupStateClosed) {
    if (m_hWnd) DestroyWindow();
    return;
  }
  // A close asked for during collapsing ends it at once.
  if (m_nState == xtpPopupStateCollapsing) {
    OnClosed();
    return;
  }
  if (m_hWnd) KillTimer(kAnimationTimer);
  auto alive = m_pAlive;
  OnCollapsing();
  // Without animation OnCollapsing has already gone through OnClosed; the state test keeps closed
  // from being reported again.
  if (*alive && m_nState == xtpPopupStateCollapsing) {
    // Close means now: no waiting for the collapsing time.
    if (m_hWnd) KillTimer(kAnimationTimer);
    OnClosed();
  }
}

void CXTPPopupControl::UpdateState(BOOL) {
  Notify(XTP_PCN_STATECHANGED, reinterpret_cast<LPARAM>(this));
}

void CXTPPopupControl::Notify(WPARAM wParam, LPARAM lParam) {
  // The handle is kept from Show and the parent may have been destroyed since, so it is checked
  // each time. With no parent nothing is reported.
  if (m_hParent && ::IsWindow(m_hParent))
    ::SendMessage(m_hParent, XTPWM_POPUPCONTROL_NOTIFY, wParam, lParam);
}

void CXTPPopupControl::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kAnimationTimer) {
    // Used as a one-shot timer: the state tells which phase has ended, and a tick in another state
    // does nothing. No member is touched after the calls below, as their handlers may delete the
    // control.
    KillTimer(kAnimationTimer);
    if (m_nState == xtpPopupStateExpanding)
      OnShow();
    else if (m_nState == xtpPopupStateCollapsing)
      OnClosed();
    return;
  }
  if (nIDEvent == kDisplayTimer) {
    // The time waits while the pointer rests on the popup.
    POINT pt{};
    ::GetCursorPos(&pt);
    CRect rc;
    GetWindowRect(&rc);
    // The timer is left running here, so the test repeats after each full delay: with 5000 ms and
    // the pointer inside at 5 s, the next chance to collapse is at 10 s.
    if (rc.PtInRect(CPoint(pt.x, pt.y)) || m_bDragging) return;
    KillTimer(kDisplayTimer);
    OnCollapsing();
    return;
  }
  CWnd::OnTimer(nIDEvent);
}

// DrawBackground fills the whole client area, so erasing first would only add flicker.
BOOL CXTPPopupControl::OnEraseBkgnd(CDC*) { return TRUE; }

void CXTPPopupControl::OnPaint() {
  CPaintDC dc(this);
  if (m_pPaintManager) m_pPaintManager->DrawControl(&dc, this);
}

void CXTPPopupControl::SetHot(CXTPPopupItem* pItem) {
  // Mouse moves arrive constantly; only a change of item costs a repaint.
  if (m_pHot == pItem) return;
  m_pHot = pItem;
  Invalidate(FALSE);
}

void CXTPPopupControl::OnMouseMove(UINT, CPoint point) {
  if (m_bDragging) {
    CRect rc;
    GetWindowRect(&rc);
    // The point is relative to the window, which follows the pointer, so the start point stays
    // fixed. Grabbed at (10, 10) and moved to (15, 12), the window shifts by (5, 2) and the
    // pointer is back at (10, 10) within it.
    const CPoint delta = point - m_ptDragStart;
    if (delta.x || delta.y) {
      rc.OffsetRect(delta);
      SetWindowPos(nullptr, rc.left, rc.top, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
      // Stored as the bottom right corner, the form GetPopupPos uses, so the next Show opens where
      // the user left it.
      m_ptPopup = rc.BottomRight();
    }
    return;
  }
  // Leave tracking ends once it has fired, so each move asks for it again; OnMouseLeave depends on
  // it.
  TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, m_hWnd, 0};
  ::TrackMouseEvent(&track);
  SetHot(HitTest(point));
}

void CXTPPopupControl::OnMouseLeave() {
  if (!m_bDragging) SetHot(nullptr);
}

BOOL CXTPPopupControl::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (m_pHot && m_pHot->IsHyperLink()) {
    ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
    return TRUE;
  }
  return CWnd::OnSetCursor(pWnd, nHitTest, message);
}

// A clickable item takes the press before dragging is considered. Capture brings the release here
// even when the pointer has left the window.
void CXTPPopupControl::OnLButtonDown(UINT, CPoint point) {
  m_pPressed = HitTest(point);
  if (m_pPressed) {
    SetCapture();
    Invalidate(FALSE);
    return;
  }
  if (m_bAllowMove) {
    m_bDragging = TRUE;
    m_ptDragStart = point;
    SetCapture();
  }
}

void CXTPPopupControl::OnLButtonUp(UINT, CPoint point) {
  if (m_bDragging) {
    m_bDragging = FALSE;
    ::ReleaseCapture();
    return;
  }
  // Copied and cleared first, because ReleaseCapture calls OnCaptureChanged at once, which would
  // clear the pressed item.
  CXTPPopupItem* pressed = m_pPressed;
  m_pPressed = nullptr;
  if (GetCapture() == this) ::ReleaseCapture();
  if (!pressed) return;
  Invalidate(FALSE);
  // A click is a press and a release on the same item.
  if (HitTest(point) != pressed) return;
  // Must stay the last step, since the handler may remove the item or delete the control.
  Notify(XTP_PCN_ITEMCLICK, reinterpret_cast<LPARAM>(pressed));
}

// Losing the capture to another window abandons the drag or press, so the later release counts as
// no click.
void CXTPPopupControl::OnCaptureChanged(CWnd* pWnd) {
  if (pWnd != this) {
    m_bDragging = FALSE;
    if (m_pPressed) {
      m_pPressed = nullptr;
      Invalidate(FALSE);
    }
  }
  CWnd::OnCaptureChanged(pWnd);
}

// The object itself survives its window, and with the state reset Show can open it again.
void CXTPPopupControl::PostNcDestroy() {
  m_pHot = m_pPressed = nullptr;
  m_bDragging = FALSE;
  // A window that goes by other hands (its parent's end) leaves the control closed.
  m_nState = xtpPopupStateClosed;
  CWnd::PostNcDestroy();
}
