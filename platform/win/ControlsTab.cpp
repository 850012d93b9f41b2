// The tab control: a strip drawn by the window itself.

#include <algorithm>
#include <string>

#include "win/Controls.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

// Keeps the tab labels and the chosen index in the object itself and draws the strip in OnPaint,
// with no native control state behind it. GetItemRect lays the items out from left to right using
// ItemWidth and ItemHeight, and both painting and hit testing go through it, so what is drawn and
// what can be clicked agree. A mouse press runs through ClickItem, which asks the parent before
// the choice moves and tells it afterwards. DefWindowProc maps the TCM_ messages onto the same
// methods, so callers using messages and callers using the class see one state.
IMPLEMENT_DYNAMIC(CTabCtrl, CWnd)

namespace {

// Room around the items and the display area, in pixels.
constexpr int kItemTop = 2;
constexpr int kItemLeft = 2;
constexpr int kItemPadX = 12;
constexpr int kItemPadY = 8;
constexpr int kDisplayInset = 4;

}  // namespace

// ---- CTabCtrl ----

CTabCtrl::CTabCtrl() = default;
CTabCtrl::~CTabCtrl() = default;

BOOL CTabCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_TABCONTROL, "", dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

int CTabCtrl::InsertItem(int nItem, LPCSTR lpszItem) {
  const int n = GetItemCount();
  // An index out of range appends instead of failing; the return value tells the caller where the
  // item landed.
  if (nItem < 0 || nItem > n) nItem = n;
  m_items.insert(m_items.begin() + nItem, lpszItem ? lpszItem : "");
  // With nothing chosen, item 0 becomes the choice. Otherwise the choice follows its item: with
  // item 1 chosen, an insert at 1 pushes that item to 2 and the index moves along.
  if (m_nCurSel < 0)
    m_nCurSel = 0;
  else if (nItem <= m_nCurSel)
    ++m_nCurSel;
  if (m_hWnd) Invalidate();
  return nItem;
}

BOOL CTabCtrl::DeleteItem(int nItem) {
  if (nItem < 0 || nItem >= GetItemCount()) return FALSE;
  m_items.erase(m_items.begin() + nItem);
  // Deleting the chosen item leaves no choice (-1), and the parent is not notified. Deleting an
  // earlier one shifts the index down so that the same item stays chosen.
  if (nItem == m_nCurSel)
    m_nCurSel = -1;
  else if (nItem < m_nCurSel)
    --m_nCurSel;
  if (m_hWnd) Invalidate();
  return TRUE;
}

BOOL CTabCtrl::DeleteAllItems() {
  m_items.clear();
  m_nCurSel = -1;
  if (m_hWnd) Invalidate();
  return TRUE;
}

int CTabCtrl::GetItemCount() const { return static_cast<int>(m_items.size()); }

std::string CTabCtrl::GetItemText(int nItem) const {
  return nItem >= 0 && nItem < GetItemCount() ? m_items[static_cast<size_t>(nItem)] : "";
}

int CTabCtrl::GetCurSel() const { return m_nCurSel; }

int CTabCtrl::SetCurSel(int nItem) {
  // Here -1 means the index was refused, but it is also the old value when nothing was chosen.
  // Unlike ClickItem, this sends no notifications.
  if (nItem < 0 || nItem >= GetItemCount()) return -1;
  const int old = m_nCurSel;
  m_nCurSel = nItem;
  if (m_hWnd) Invalidate();
  return old;
}

int CTabCtrl::ItemHeight() const {
  if (m_itemSize.cy > 0) return m_itemSize.cy;
  // A screen DC lets the text be measured before the window exists; the font is then the DC's own
  // default.
  CClientDC dc(nullptr);
  CFont* font = m_hWnd ? GetFont() : nullptr;
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  const int cy = dc.GetTextExtent("Ag").cy;
  if (old) dc.SelectObject(old);
  return cy + kItemPadY;
}

int CTabCtrl::ItemWidth(int nItem) const {
  if ((GetStyle() & TCS_FIXEDWIDTH) && m_itemSize.cx > 0) return m_itemSize.cx;
  CClientDC dc(nullptr);
  CFont* font = m_hWnd ? GetFont() : nullptr;
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  // The index is not checked here; callers must pass a valid one.
  const int cx = dc.GetTextExtent(m_items[static_cast<size_t>(nItem)]).cx;
  if (old) dc.SelectObject(old);
  return cx + kItemPadX;
}

BOOL CTabCtrl::GetItemRect(int nItem, LPRECT lpRect) const {
  if (!lpRect || nItem < 0 || nItem >= GetItemCount()) return FALSE;
  int x = kItemLeft;
  // Widths may differ, so the left edge is the sum of those before it. With a fixed width of 60,
  // item 2 spans 2 + 120 = 122 to 182.
  for (int i = 0; i < nItem; ++i) x += ItemWidth(i);
  *lpRect = CRect(x, kItemTop, x + ItemWidth(nItem), kItemTop + ItemHeight());
  return TRUE;
}

CSize CTabCtrl::SetItemSize(CSize size) {
  // The old size has to be worked out before m_itemSize changes, since both measuring methods read
  // it.
  const CSize old(m_itemSize.cx > 0 ? m_itemSize.cx : (GetItemCount() ? ItemWidth(0) : 0),
                  ItemHeight());
  m_itemSize = size;
  if (m_hWnd) Invalidate();
  return old;
}

void CTabCtrl::AdjustRect(BOOL bLarger, LPRECT lpRect) const {
  if (!lpRect) return;
  // With an item height of 20 this is 2 + 20 + 4 = 26: a 200 by 100 window rectangle at the origin
  // gives the display area (4, 26, 196, 96), and bLarger turns that back into the window
  // rectangle.
  const int top = kItemTop + ItemHeight() + kDisplayInset;
  if (bLarger) {
    lpRect->left -= kDisplayInset;
    lpRect->right += kDisplayInset;
    lpRect->top -= top;
    lpRect->bottom += kDisplayInset;
  } else {
    lpRect->left += kDisplayInset;
    lpRect->right -= kDisplayInset;
    lpRect->top += top;
    lpRect->bottom -= kDisplayInset;
  }
}

LRESULT CTabCtrl::NotifyParentCode(UINT nCode) {
  CWnd* parent = GetParent();
  if (!parent) return 0;
  // The header lives on the stack, which works because SendMessage returns only after the parent
  // has handled it.
  NMHDR nm{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), nCode};
  return parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()),
                             reinterpret_cast<LPARAM>(&nm));
}

BOOL CTabCtrl::ClickItem(int nItem) {
  if (nItem < 0 || nItem >= GetItemCount()) return FALSE;
  if (nItem == m_nCurSel) return TRUE;
  // The parent's handler may destroy the window, so the handle is kept in a local and tested
  // before any member is touched again.
  const HWND self = m_hWnd;
  // A nonzero answer vetoes the change. During this call GetCurSel still gives the old item;
  // during kSelChange it gives the new one.
  if (NotifyParentCode(kSelChanging) != 0) return FALSE;
  if (!IsWindow(self)) return FALSE;
  m_nCurSel = nItem;
  Invalidate();
  NotifyParentCode(kSelChange);
  return TRUE;
}

void CTabCtrl::OnLButtonDown(UINT, CPoint point) {
  for (int i = 0; i < GetItemCount(); ++i) {
    CRect rc;
    GetItemRect(i, &rc);
    // PtInRect leaves out the right and bottom edges, so a point on the border of two items
    // belongs to the right one only.
    if (rc.PtInRect(point)) {
      ClickItem(i);
      return;
    }
  }
}

// OnPaint fills the whole client area, so erasing first would only add flicker.
BOOL CTabCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CTabCtrl::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
  CFont* font = GetFont();
  CFont* oldFont = font ? dc.SelectObject(font) : nullptr;
  dc.SetBkMode(TRANSPARENT);
  const COLORREF light = GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
  const int frameTop = kItemTop + ItemHeight();
  CRect frame(client.left, frameTop, client.right, client.bottom);
  dc.Draw3dRect(&frame, light, dark);
  dc.SetTextColor(GetSysColor(IsWindowEnabled() ? COLOR_BTNTEXT : COLOR_GRAYTEXT));
  for (int i = 0; i < GetItemCount(); ++i) {
    CRect rc;
    GetItemRect(i, &rc);
    if (i == m_nCurSel) {
      // The chosen item stands out and opens into the display area.
      rc.left -= 2;
      rc.top -= 2;
      rc.right += 2;
      // The extra row covers the frame's top line. With an item height of 20 the frame starts at
      // row 22, and this fill runs from row 0 through row 22.
      dc.FillSolidRect(rc.left, rc.top, rc.Width(), rc.Height() + 1, GetSysColor(COLOR_BTNFACE));
    }
    dc.FillSolidRect(rc.left, rc.top, rc.Width(), 1, light);
    dc.FillSolidRect(rc.left, rc.top, 1, rc.Height(), light);
    dc.FillSolidRect(rc.right - 1, rc.top, 1, rc.Height(), dark);
    std::string text = m_items[static_cast<size_t>(i)];
    dc.DrawText(text, &rc, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
  }
  if (oldFont) dc.SelectObject(oldFont);
}

LRESULT CTabCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  switch (message) {
    case TCM_GETITEMCOUNT:
      return GetItemCount();
    case TCM_GETCURSEL:
      return GetCurSel();
    case TCM_SETCURSEL:
      return SetCurSel(static_cast<int>(wParam));
    case TCM_GETITEMRECT:
      return GetItemRect(static_cast<int>(wParam), reinterpret_cast<LPRECT>(lParam));
    case TCM_ADJUSTRECT:
      AdjustRect(static_cast<BOOL>(wParam), reinterpret_cast<LPRECT>(lParam));
      return 0;
    case TCM_SETITEMSIZE: {
      // The new width and height arrive packed in the low and high words of lParam, and the old
      // ones go back the same way.
      const CSize old = SetItemSize(
          CSize(LOWORD(static_cast<uintptr_t>(lParam)), HIWORD(static_cast<uintptr_t>(lParam))));
      return MAKELONG(static_cast<WORD>(old.cx), static_cast<WORD>(old.cy));
    }
    default:
      return CWnd::DefWindowProc(message, wParam, lParam);
  }
}
