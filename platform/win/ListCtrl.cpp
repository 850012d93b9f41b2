#include "win/ListCtrl.h"

#include <algorithm>
#include <numeric>

#include "win/Dc.h"
#include "win/Gdi.h"

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

namespace {

constexpr int kHeaderPadY = 8;
constexpr int kRowPadY = 4;
constexpr int kTextPadX = 6;
constexpr int kWheelRows = 3;
constexpr int kCheckSize = 13;
constexpr int kStripWidth = 16;
constexpr int kMinThumb = 8;
constexpr int kArrowWidth = 9;
constexpr UINT kCheckedImage = 2;

UINT StateImageOf(UINT state) { return (state & LVIS_STATEIMAGEMASK) >> 12; }

}  // namespace

CListCtrl::CListCtrl() = default;
CListCtrl::~CListCtrl() = default;

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_LISTVIEW, "", dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle) {
  const DWORD old = m_dwExStyle;
  m_dwExStyle = dwNewStyle;
  if ((dwNewStyle & LVS_EX_CHECKBOXES) && !(old & LVS_EX_CHECKBOXES))
    for (Item& item : m_items)
      if (!StateImageOf(item.state)) item.state |= INDEXTOSTATEIMAGEMASK(1);
  if (m_hWnd) Invalidate();
  return old;
}

int CListCtrl::FontHeight() const {
  CClientDC dc(nullptr);
  CFont* font = m_hWnd ? GetFont() : nullptr;
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  const int cy = dc.GetTextExtent("Ag").cy;
  if (old) dc.SelectObject(old);
  return cy;
}

int CListCtrl::TextWidth(const std::string& text) const {
  CClientDC dc(nullptr);
  CFont* font = m_hWnd ? GetFont() : nullptr;
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  const int cx = dc.GetTextExtent(text).cx;
  if (old) dc.SelectObject(old);
  return cx;
}

// ---- Columns ----

int CListCtrl::InsertColumn(int nCol, LPCSTR lpszHeading, int nFormat, int nWidth) {
  if (nCol < 0) return -1;
  Column column;
  column.heading = lpszHeading ? lpszHeading : "";
  column.format = nFormat;
  column.width = nWidth >= 0 ? nWidth : TextWidth(column.heading) + 2 * kTextPadX;
  const int at = std::min(nCol, GetColumnCount());
  m_columns.insert(m_columns.begin() + at, column);
  for (Item& item : m_items)
    if (static_cast<int>(item.texts.size()) > at) item.texts.insert(item.texts.begin() + at, "");
  if (m_nSortColumn >= at) ++m_nSortColumn;
  if (m_hWnd) Invalidate();
  return at;
}

BOOL CListCtrl::DeleteColumn(int nCol) {
  if (nCol < 0 || nCol >= GetColumnCount()) return FALSE;
  m_columns.erase(m_columns.begin() + nCol);
  for (Item& item : m_items)
    if (static_cast<int>(item.texts.size()) > nCol) item.texts.erase(item.texts.begin() + nCol);
  if (m_nSortColumn == nCol)
    m_nSortColumn = -1;
  else if (m_nSortColumn > nCol)
    --m_nSortColumn;
  if (m_hWnd) Invalidate();
  return TRUE;
}

int CListCtrl::GetColumnWidth(int nCol) const {
  return nCol >= 0 && nCol < GetColumnCount() ? m_columns[static_cast<size_t>(nCol)].width : 0;
}

BOOL CListCtrl::SetColumnWidth(int nCol, int cx) {
  if (nCol < 0 || nCol >= GetColumnCount()) return FALSE;
  Column& column = m_columns[static_cast<size_t>(nCol)];
  if (cx == LVSCW_AUTOSIZE || cx == LVSCW_AUTOSIZE_USEHEADER) {
    int width = 0;
    for (int i = 0; i < GetItemCount(); ++i)
      width = std::max(width, TextWidth(GetItemText(i, nCol)) + 2 * kTextPadX);
    if (nCol == 0 && (m_dwExStyle & LVS_EX_CHECKBOXES)) width += kCheckSize + kTextPadX;
    if (cx == LVSCW_AUTOSIZE_USEHEADER) {
      width = std::max(width, TextWidth(column.heading) + 2 * kTextPadX);
      if (nCol == GetColumnCount() - 1 && m_hWnd) {
        int used = 0;
        for (int i = 0; i < nCol; ++i) used += m_columns[static_cast<size_t>(i)].width;
        width = std::max(width, BodyRect().Width() - used);
      }
    }
    cx = width;
  }
  if (cx < 0) return FALSE;
  column.width = cx;
  if (m_hWnd) Invalidate();
  return TRUE;
}

std::string CListCtrl::GetColumnHeading(int nCol) const {
  return nCol >= 0 && nCol < GetColumnCount() ? m_columns[static_cast<size_t>(nCol)].heading
                                              : std::string();
}

void CListCtrl::SetSortArrow(int nCol, BOOL bAscending) {
  m_nSortColumn = nCol >= 0 && nCol < GetColumnCount() ? nCol : -1;
  m_bSortAscending = bAscending;
  if (m_hWnd) Invalidate();
}

// ---- Items ----

int CListCtrl::InsertItem(int nItem, LPCSTR lpszItem) {
  const int at = nItem < 0 || nItem > GetItemCount() ? GetItemCount() : nItem;
  Item item;
  item.texts.push_back(lpszItem ? lpszItem : "");
  if (m_dwExStyle & LVS_EX_CHECKBOXES) item.state |= INDEXTOSTATEIMAGEMASK(1);
  m_items.insert(m_items.begin() + at, std::move(item));
  if (m_hWnd) Invalidate();
  return at;
}

BOOL CListCtrl::DeleteItem(int nItem) {
  if (nItem < 0 || nItem >= GetItemCount()) return FALSE;
  m_items.erase(m_items.begin() + nItem);
  m_nTopIndex = std::clamp(m_nTopIndex, 0, MaxTopIndex());
  if (m_hWnd) Invalidate();
  return TRUE;
}

BOOL CListCtrl::DeleteAllItems() {
  m_items.clear();
  m_nTopIndex = 0;
  if (m_hWnd) Invalidate();
  return TRUE;
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCSTR lpszText) {
  if (nItem < 0 || nItem >= GetItemCount() || nSubItem < 0) return FALSE;
  if (nSubItem > 0 && nSubItem >= GetColumnCount()) return FALSE;
  Item& item = m_items[static_cast<size_t>(nItem)];
  if (static_cast<int>(item.texts.size()) <= nSubItem)
    item.texts.resize(static_cast<size_t>(nSubItem) + 1);
  item.texts[static_cast<size_t>(nSubItem)] = lpszText ? lpszText : "";
  if (m_hWnd) Invalidate(FALSE);
  return TRUE;
}

std::string CListCtrl::GetItemText(int nItem, int nSubItem) const {
  if (nItem < 0 || nItem >= GetItemCount() || nSubItem < 0) return std::string();
  const Item& item = m_items[static_cast<size_t>(nItem)];
  return nSubItem < static_cast<int>(item.texts.size()) ? item.texts[static_cast<size_t>(nSubItem)]
                                                        : std::string();
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData) {
  if (nItem < 0 || nItem >= GetItemCount()) return FALSE;
  m_items[static_cast<size_t>(nItem)].data = dwData;
  return TRUE;
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const {
  return nItem >= 0 && nItem < GetItemCount() ? m_items[static_cast<size_t>(nItem)].data : 0;
}

void CListCtrl::StoreState(int nItem, UINT nState, UINT nMask) {
  Item& item = m_items[static_cast<size_t>(nItem)];
  item.state = (item.state & ~nMask) | (nState & nMask);
  // One row is selected at a time, one has the focus.
  for (UINT only : {LVIS_SELECTED, LVIS_FOCUSED}) {
    if (!(nMask & only) || !(nState & only)) continue;
    for (int i = 0; i < GetItemCount(); ++i)
      if (i != nItem) m_items[static_cast<size_t>(i)].state &= ~only;
  }
  if (m_hWnd) Invalidate(FALSE);
}

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
  if (nItem < 0 || nItem >= GetItemCount()) return FALSE;
  StoreState(nItem, nState, nMask);
  return TRUE;
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const {
  return nItem >= 0 && nItem < GetItemCount() ? m_items[static_cast<size_t>(nItem)].state & nMask
                                              : 0;
}

BOOL CListCtrl::GetCheck(int nItem) const {
  return StateImageOf(GetItemState(nItem, LVIS_STATEIMAGEMASK)) == kCheckedImage;
}

BOOL CListCtrl::SetCheck(int nItem, BOOL bCheck) {
  return SetItemState(nItem, INDEXTOSTATEIMAGEMASK(bCheck ? kCheckedImage : 1),
                      LVIS_STATEIMAGEMASK);
}

int CListCtrl::GetNextItem(int nItem, int nFlags) const {
  for (int i = std::max(0, nItem + 1); i < GetItemCount(); ++i) {
    const UINT state = m_items[static_cast<size_t>(i)].state;
    if ((nFlags & LVNI_SELECTED) && !(state & LVIS_SELECTED)) continue;
    if ((nFlags & LVNI_FOCUSED) && !(state & LVIS_FOCUSED)) continue;
    return i;
  }
  return -1;
}

UINT CListCtrl::GetSelectedCount() const {
  return static_cast<UINT>(std::count_if(m_items.begin(), m_items.end(),
                                         [](const Item& i) { return i.state & LVIS_SELECTED; }));
}

// ---- Sorting ----

void CListCtrl::Reorder(const std::vector<size_t>& order) {
  std::vector<Item> sorted;
  sorted.reserve(order.size());
  for (size_t i : order) sorted.push_back(std::move(m_items[i]));
  m_items.swap(sorted);
  if (m_hWnd) Invalidate();
}

BOOL CListCtrl::SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData) {
  if (!pfnCompare) return FALSE;
  std::vector<size_t> order(m_items.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return pfnCompare(static_cast<LPARAM>(m_items[a].data), static_cast<LPARAM>(m_items[b].data),
                      static_cast<LPARAM>(dwData)) < 0;
  });
  Reorder(order);
  return TRUE;
}

BOOL CListCtrl::SortItemsEx(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData) {
  if (!pfnCompare) return FALSE;
  std::vector<size_t> order(m_items.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(), [&](size_t a, size_t b) {
    return pfnCompare(static_cast<LPARAM>(a), static_cast<LPARAM>(b), static_cast<LPARAM>(dwData)) <
           0;
  });
  Reorder(order);
  return TRUE;
}

// ---- Geometry ----

int CListCtrl::GetHeaderHeight() const { return FontHeight() + kHeaderPadY; }

int CListCtrl::GetRowHeight() const {
  if (m_nRowHeight > 0) return m_nRowHeight;
  const int natural = FontHeight() + kRowPadY;
  return (m_dwExStyle & LVS_EX_CHECKBOXES) ? std::max(natural, kCheckSize + 3) : natural;
}

void CListCtrl::SetRowHeight(int cy) {
  m_nRowHeight = std::max(0, cy);
  if (m_hWnd) Invalidate();
}

CRect CListCtrl::BodyRect() const {
  CRect client;
  if (m_hWnd) GetClientRect(&client);
  client.top = std::min(client.bottom, client.top + GetHeaderHeight());
  return client;
}

int CListCtrl::GetCountPerPage() const {
  if (!m_hWnd) return 0;
  return std::max(0, BodyRect().Height() / GetRowHeight());
}

int CListCtrl::MaxTopIndex() const {
  return std::max(0, GetItemCount() - std::max(1, GetCountPerPage()));
}

BOOL CListCtrl::HasScrollStrip() const { return m_hWnd && GetItemCount() > GetCountPerPage(); }

CRect CListCtrl::ScrollStripRect() const {
  CRect body = BodyRect();
  body.left = std::max(body.left, body.right - kStripWidth);
  return body;
}

CRect CListCtrl::ThumbRect() const {
  const CRect strip = ScrollStripRect();
  const int count = std::max(1, GetItemCount());
  const int length = std::max(kMinThumb, strip.Height() * GetCountPerPage() / count);
  const int room = std::max(0, strip.Height() - length);
  const int maxTop = MaxTopIndex();
  const int top = strip.top + (maxTop > 0 ? room * m_nTopIndex / maxTop : 0);
  return CRect(strip.left, top, strip.right, std::min(strip.bottom, top + length));
}

void CListCtrl::ScrollTo(int nTop) {
  const int top = std::clamp(nTop, 0, MaxTopIndex());
  if (top == m_nTopIndex) return;
  m_nTopIndex = top;
  if (m_hWnd) Invalidate();
  OnScrolled();
}

BOOL CListCtrl::EnsureVisible(int nItem, BOOL) {
  if (nItem < 0 || nItem >= GetItemCount()) return FALSE;
  const int page = std::max(1, GetCountPerPage());
  if (nItem < m_nTopIndex)
    ScrollTo(nItem);
  else if (nItem >= m_nTopIndex + page)
    ScrollTo(nItem - page + 1);
  return TRUE;
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT) const {
  if (!lpRect || nItem < 0 || nItem >= GetItemCount()) return FALSE;
  int width = 0;
  for (const Column& c : m_columns) width += c.width;
  const int top = GetHeaderHeight() + (nItem - m_nTopIndex) * GetRowHeight();
  *lpRect = CRect(0, top, width, top + GetRowHeight());
  return TRUE;
}

BOOL CListCtrl::GetSubItemRect(int nItem, int nSubItem, int, CRect& rect) const {
  if (nSubItem < 0 || nSubItem >= GetColumnCount()) return FALSE;
  CRect row;
  if (!GetItemRect(nItem, &row, LVIR_BOUNDS)) return FALSE;
  int left = 0;
  for (int i = 0; i < nSubItem; ++i) left += m_columns[static_cast<size_t>(i)].width;
  rect = CRect(left, row.top, left + m_columns[static_cast<size_t>(nSubItem)].width, row.bottom);
  return TRUE;
}

BOOL CListCtrl::GetHeaderItemRect(int nCol, LPRECT lpRect) const {
  if (!lpRect || nCol < 0 || nCol >= GetColumnCount()) return FALSE;
  int left = 0;
  for (int i = 0; i < nCol; ++i) left += m_columns[static_cast<size_t>(i)].width;
  *lpRect = CRect(left, 0, left + m_columns[static_cast<size_t>(nCol)].width, GetHeaderHeight());
  return TRUE;
}

int CListCtrl::HitTest(CPoint pt, UINT* pFlags) const {
  LVHITTESTINFO info{POINT{pt.x, pt.y}, 0, -1, -1};
  const int item = SubItemHitTest(&info);
  if (pFlags) *pFlags = info.flags;
  return item;
}

int CListCtrl::SubItemHitTest(LVHITTESTINFO* pInfo) const {
  if (!pInfo) return -1;
  pInfo->flags = LVHT_NOWHERE;
  pInfo->iItem = pInfo->iSubItem = -1;
  const int header = GetHeaderHeight();
  if (pInfo->pt.y < header) return -1;
  const int item = m_nTopIndex + (pInfo->pt.y - header) / GetRowHeight();
  if (item < 0 || item >= GetItemCount()) return -1;
  int left = 0;
  for (int col = 0; col < GetColumnCount(); ++col) {
    const int right = left + m_columns[static_cast<size_t>(col)].width;
    if (pInfo->pt.x >= left && pInfo->pt.x < right) {
      pInfo->iItem = item;
      pInfo->iSubItem = col;
      const bool onCheck = col == 0 && (m_dwExStyle & LVS_EX_CHECKBOXES) &&
                           pInfo->pt.x >= left + 2 && pInfo->pt.x < left + 2 + kCheckSize;
      pInfo->flags = onCheck ? LVHT_ONITEMSTATEICON : LVHT_ONITEMLABEL;
      return item;
    }
    left = right;
  }
  return -1;
}

int CListCtrl::HeaderHitTest(CPoint pt) const {
  for (int i = 0; i < GetColumnCount(); ++i) {
    CRect rc;
    GetHeaderItemRect(i, &rc);
    if (rc.PtInRect(pt)) return i;
  }
  return -1;
}

// ---- Notifications ----

LRESULT CListCtrl::NotifyItem(UINT nCode, int nItem, UINT uNew, UINT uOld) {
  CWnd* parent = GetParent();
  if (!m_hWnd || !parent) return 0;
  NMLISTVIEW nm{};
  nm.hdr = NMHDR{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), nCode};
  nm.iItem = nItem;
  nm.iSubItem = 0;
  nm.uNewState = uNew;
  nm.uOldState = uOld;
  nm.uChanged = LVIF_STATE;
  nm.lParam = static_cast<LPARAM>(GetItemData(nItem));
  return parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()),
                             reinterpret_cast<LPARAM>(&nm));
}

BOOL CListCtrl::ChangeStateByUser(int nItem, UINT nState, UINT nMask) {
  if (nItem < 0 || nItem >= GetItemCount()) return FALSE;
  const UINT old = m_items[static_cast<size_t>(nItem)].state;
  const UINT state = (old & ~nMask) | (nState & nMask);
  if (state == old) return TRUE;
  const HWND self = m_hWnd;
  if (NotifyItem(LVN_ITEMCHANGING, nItem, state, old) != 0) return FALSE;
  // The handler may have changed the list, or ended it.
  if (!::IsWindow(self) || nItem >= GetItemCount()) return FALSE;
  StoreState(nItem, nState, nMask);
  NotifyItem(LVN_ITEMCHANGED, nItem, state, old);
  return TRUE;
}

void CListCtrl::SelectByUser(int nItem) {
  if (nItem < 0 || nItem >= GetItemCount()) return;
  ChangeStateByUser(nItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  if (m_hWnd) EnsureVisible(nItem, FALSE);
}

void CListCtrl::NotifyClick(UINT nCode, CPoint point) {
  LVHITTESTINFO info{POINT{point.x, point.y}, 0, -1, -1};
  SubItemHitTest(&info);
  const HWND self = m_hWnd;
  if (info.iItem >= 0) {
    if (nCode == NM_CLICK && (info.flags & LVHT_ONITEMSTATEICON))
      ChangeStateByUser(info.iItem, INDEXTOSTATEIMAGEMASK(GetCheck(info.iItem) ? 1 : kCheckedImage),
                        LVIS_STATEIMAGEMASK);
    if (!::IsWindow(self)) return;
    SelectByUser(info.iItem);
    if (!::IsWindow(self)) return;
    UpdateWindow();
  }
  CWnd* parent = GetParent();
  if (!parent) return;
  NMITEMACTIVATE nm{};
  nm.hdr.hwndFrom = m_hWnd;
  nm.hdr.idFrom = static_cast<UINT_PTR>(GetDlgCtrlID());
  nm.hdr.code = nCode;
  nm.iItem = info.iItem;
  nm.iSubItem = info.iSubItem;
  nm.ptAction = POINT{point.x, point.y};
  parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()),
                      reinterpret_cast<LPARAM>(&nm));
}

void CListCtrl::OnHeaderClick(int nCol, BOOL bRight) {
  if (bRight || (GetStyle() & LVS_NOSORTHEADER)) return;
  CWnd* parent = GetParent();
  if (!parent) return;
  NMLISTVIEW nm{};
  nm.hdr = NMHDR{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), LVN_COLUMNCLICK};
  nm.iItem = -1;
  nm.iSubItem = nCol;
  parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()),
                      reinterpret_cast<LPARAM>(&nm));
}

// ---- Input ----

void CListCtrl::OnLButtonDown(UINT, CPoint point) {
  SetFocus();
  if (point.y < GetHeaderHeight()) {
    const int column = HeaderHitTest(point);
    if (column >= 0) OnHeaderClick(column, FALSE);
    return;
  }
  if (HasScrollStrip() && ScrollStripRect().PtInRect(point)) {
    const CRect thumb = ThumbRect();
    if (thumb.PtInRect(point)) {
      m_nThumbDrag = point.y - thumb.top;
      SetCapture();
    } else {
      ScrollTo(m_nTopIndex + (point.y < thumb.top ? -1 : 1) * std::max(1, GetCountPerPage()));
    }
    return;
  }
  NotifyClick(NM_CLICK, point);
}

void CListCtrl::OnLButtonUp(UINT, CPoint) {
  if (m_nThumbDrag < 0) return;
  m_nThumbDrag = -1;
  if (GetCapture() == this) ::ReleaseCapture();
}

void CListCtrl::OnMouseMove(UINT, CPoint point) {
  if (m_nThumbDrag < 0) return;
  const CRect strip = ScrollStripRect();
  const int room = strip.Height() - ThumbRect().Height();
  if (room <= 0) return;
  const int top = std::clamp(point.y - m_nThumbDrag - strip.top, 0, room);
  ScrollTo((top * MaxTopIndex() + room / 2) / room);
}

void CListCtrl::OnLButtonDblClk(UINT, CPoint point) {
  if (point.y < GetHeaderHeight()) return;
  NotifyClick(NM_DBLCLK, point);
}

void CListCtrl::OnRButtonDown(UINT, CPoint point) {
  SetFocus();
  if (point.y < GetHeaderHeight()) {
    const int column = HeaderHitTest(point);
    if (column >= 0) OnHeaderClick(column, TRUE);
    return;
  }
  NotifyClick(NM_RCLICK, point);
}

BOOL CListCtrl::OnMouseWheel(UINT, short zDelta, CPoint) {
  ScrollTo(m_nTopIndex + (zDelta > 0 ? -kWheelRows : kWheelRows));
  return TRUE;
}

void CListCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  const int page = std::max(1, GetCountPerPage());
  switch (nSBCode) {
    case SB_LINEUP:
      ScrollTo(m_nTopIndex - 1);
      break;
    case SB_LINEDOWN:
      ScrollTo(m_nTopIndex + 1);
      break;
    case SB_PAGEUP:
      ScrollTo(m_nTopIndex - page);
      break;
    case SB_PAGEDOWN:
      ScrollTo(m_nTopIndex + page);
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      ScrollTo(static_cast<int>(nPos));
      break;
    case SB_TOP:
      ScrollTo(0);
      break;
    case SB_BOTTOM:
      ScrollTo(GetItemCount());
      break;
    default:
      break;
  }
}

void CListCtrl::OnKeyDown(UINT nChar, UINT, UINT) {
  if (GetItemCount() == 0) return;
  const int current = std::max(GetNextItem(-1, LVNI_FOCUSED), GetNextItem(-1, LVNI_SELECTED));
  const int page = std::max(1, GetCountPerPage());
  int next = current;
  switch (nChar) {
    case VK_UP:
      next = std::max(0, current - 1);
      break;
    case VK_DOWN:
      next = std::min(GetItemCount() - 1, current + 1);
      break;
    case VK_PRIOR:
      next = std::max(0, current - page);
      break;
    case VK_NEXT:
      next = std::min(GetItemCount() - 1, current + page);
      break;
    case VK_HOME:
      next = 0;
      break;
    case VK_END:
      next = GetItemCount() - 1;
      break;
    case VK_SPACE:
      if (current >= 0 && (m_dwExStyle & LVS_EX_CHECKBOXES))
        ChangeStateByUser(current, INDEXTOSTATEIMAGEMASK(GetCheck(current) ? 1 : kCheckedImage),
                          LVIS_STATEIMAGEMASK);
      return;
    default:
      return;
  }
  if (next >= 0) SelectByUser(next);
}

UINT CListCtrl::OnGetDlgCode() { return DLGC_WANTARROWS; }

void CListCtrl::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  ScrollTo(m_nTopIndex);
}

// ---- Drawing ----

BOOL CListCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CListCtrl::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, ::GetSysColor(COLOR_WINDOW));
  CFont* font = GetFont();
  CFont* oldFont = font ? dc.SelectObject(font) : nullptr;
  dc.SetBkMode(TRANSPARENT);
  const int header = GetHeaderHeight();
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF dark = ::GetSysColor(COLOR_BTNSHADOW);
  const UINT textFlags = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS | DT_NOPREFIX;
  auto align = [](int format) -> UINT {
    return (format & LVCFMT_CENTER) ? DT_CENTER : (format & LVCFMT_RIGHT) ? DT_RIGHT : DT_LEFT;
  };

  // The header, with the sorted column's arrow.
  dc.FillSolidRect(client.left, client.top, client.Width(), header, face);
  dc.SetTextColor(::GetSysColor(COLOR_BTNTEXT));
  for (int i = 0; i < GetColumnCount(); ++i) {
    const Column& c = m_columns[static_cast<size_t>(i)];
    CRect rc;
    GetHeaderItemRect(i, &rc);
    dc.Draw3dRect(&rc, light, dark);
    CRect text(rc.left + kTextPadX, rc.top, rc.right - kTextPadX, rc.bottom);
    if (i == m_nSortColumn) {
      text.right -= kArrowWidth + 2;
      const int cx = rc.right - kTextPadX - kArrowWidth / 2;
      const int cy = rc.top + rc.Height() / 2;
      const POINT up[] = {{cx - 4, cy + 2}, {cx + 4, cy + 2}, {cx, cy - 2}};
      const POINT down[] = {{cx - 4, cy - 2}, {cx + 4, cy - 2}, {cx, cy + 2}};
      CBrush brush(dark);
      CPen pen(PS_SOLID, 1, dark);
      CBrush* oldBrush = dc.SelectObject(&brush);
      CPen* oldPen = dc.SelectObject(&pen);
      dc.Polygon(m_bSortAscending ? up : down, 3);
      dc.SelectObject(oldPen);
      dc.SelectObject(oldBrush);
    }
    dc.DrawText(c.heading, &text, align(c.format) | textFlags);
  }

  // The rows, left of the scroll strip.
  const BOOL strip = HasScrollStrip();
  CRect rows = BodyRect();
  if (strip) rows.right -= kStripWidth;
  dc.IntersectClipRect(&rows);
  const int rowHeight = GetRowHeight();
  for (int i = m_nTopIndex; i < GetItemCount(); ++i) {
    CRect row;
    GetItemRect(i, &row, LVIR_BOUNDS);
    if (row.top >= client.bottom) break;
    const Item& item = m_items[static_cast<size_t>(i)];
    const bool selected = (item.state & LVIS_SELECTED) != 0;
    if (selected) {
      CRect fill = row;
      if (!(m_dwExStyle & LVS_EX_FULLROWSELECT) && !m_columns.empty())
        fill.right = fill.left + m_columns[0].width;
      dc.FillSolidRect(&fill, ::GetSysColor(COLOR_HIGHLIGHT));
    }
    int x = 0;
    for (int col = 0; col < GetColumnCount(); ++col) {
      const Column& c = m_columns[static_cast<size_t>(col)];
      CRect text(x + kTextPadX, row.top, x + c.width - kTextPadX, row.top + rowHeight);
      if (col == 0 && (m_dwExStyle & LVS_EX_CHECKBOXES)) {
        const int top = row.top + (rowHeight - kCheckSize) / 2;
        const CRect box(x + 2, top, x + 2 + kCheckSize, top + kCheckSize);
        dc.FillSolidRect(&box, ::GetSysColor(COLOR_WINDOW));
        dc.Draw3dRect(&box, dark, dark);
        if (StateImageOf(item.state) == kCheckedImage) {
          // A tick of two strokes, three pixels thick.
          const COLORREF mark = ::GetSysColor(COLOR_WINDOWTEXT);
          for (int k = 0; k < 3; ++k) {
            for (int d = 0; d < 3; ++d) dc.SetPixel(box.left + 3 + d, box.top + 5 + d + k, mark);
            for (int d = 0; d < 5; ++d) dc.SetPixel(box.left + 5 + d, box.top + 7 - d + k, mark);
          }
        }
        text.left = box.right + kTextPadX;
      }
      const bool highlighted = selected && (col == 0 || (m_dwExStyle & LVS_EX_FULLROWSELECT));
      dc.SetTextColor(::GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
      dc.DrawText(GetItemText(i, col), &text, align(c.format) | textFlags);
      if (m_dwExStyle & LVS_EX_GRIDLINES)
        dc.FillSolidRect(x + c.width - 1, row.top, 1, rowHeight, face);
      x += c.width;
    }
    if (m_dwExStyle & LVS_EX_GRIDLINES) dc.FillSolidRect(0, row.bottom - 1, x, 1, face);
  }
  dc.SelectClipRgn(nullptr);

  if (strip) {
    const CRect stripRect = ScrollStripRect();
    dc.FillSolidRect(&stripRect, face);
    const CRect thumb = ThumbRect();
    dc.FillSolidRect(&thumb, dark);
  }
  if (oldFont) dc.SelectObject(oldFont);
}
