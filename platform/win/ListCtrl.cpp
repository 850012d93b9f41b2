#include "win/ListCtrl.h"

#include <algorithm>

#include "win/Dc.h"
#include "win/Gdi.h"

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

namespace {
constexpr int kHeaderPadY = 8;
constexpr int kRowPadY = 4;
constexpr int kTextPadX = 6;
constexpr int kWheelRows = 3;
}  // namespace

CListCtrl::CListCtrl() = default;

CListCtrl::~CListCtrl() = default;

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create(WC_LISTVIEW, "", dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle) {
  const DWORD old = m_dwExStyle;
  m_dwExStyle = dwNewStyle;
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

// ---- Columns ----

int CListCtrl::InsertColumn(int nCol, LPCSTR lpszHeading, int nFormat, int nWidth) {
  if (nCol < 0) return -1;
  Column column;
  column.heading = lpszHeading ? lpszHeading : "";
  column.format = nFormat;
  if (nWidth < 0) {
    CClientDC dc(nullptr);
    CFont* font = m_hWnd ? GetFont() : nullptr;
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    nWidth = dc.GetTextExtent(column.heading).cx + 2 * kTextPadX;
    if (old) dc.SelectObject(old);
  }
  column.width = nWidth;
  const int at = std::min(nCol, GetColumnCount());
  m_columns.insert(m_columns.begin() + at, column);
  for (Item& item : m_items)
    if (static_cast<int>(item.texts.size()) > at) item.texts.insert(item.texts.begin() + at, "");
  if (m_hWnd) Invalidate();
  return at;
}

BOOL CListCtrl::DeleteColumn(int nCol) {
  if (nCol < 0 || nCol >= GetColumnCount()) return FALSE;
  m_columns.erase(m_columns.begin() + nCol);
  for (Item& item : m_items)
    if (static_cast<int>(item.texts.size()) > nCol) item.texts.erase(item.texts.begin() + nCol);
  if (m_hWnd) Invalidate();
  return TRUE;
}

int CListCtrl::GetColumnWidth(int nCol) const {
  return nCol >= 0 && nCol < GetColumnCount() ? m_columns[static_cast<size_t>(nCol)].width : 0;
}

BOOL CListCtrl::SetColumnWidth(int nCol, int cx) {
  if (nCol < 0 || nCol >= GetColumnCount() || cx < 0) return FALSE;
  m_columns[static_cast<size_t>(nCol)].width = cx;
  if (m_hWnd) Invalidate();
  return TRUE;
}

std::string CListCtrl::GetColumnHeading(int nCol) const {
  return nCol >= 0 && nCol < GetColumnCount() ? m_columns[static_cast<size_t>(nCol)].heading
                                              : std::string();
}

// ---- Items ----

int CListCtrl::InsertItem(int nItem, LPCSTR lpszItem) {
  const int at = nItem < 0 || nItem > GetItemCount() ? GetItemCount() : nItem;
  Item item;
  item.texts.push_back(lpszItem ? lpszItem : "");
  m_items.insert(m_items.begin() + at, std::move(item));
  if (m_nSelected >= at) ++m_nSelected;
  if (m_nFocused >= at) ++m_nFocused;
  if (m_hWnd) Invalidate();
  return at;
}

BOOL CListCtrl::DeleteItem(int nItem) {
  if (nItem < 0 || nItem >= GetItemCount()) return FALSE;
  m_items.erase(m_items.begin() + nItem);
  if (m_nSelected == nItem)
    m_nSelected = -1;
  else if (m_nSelected > nItem)
    --m_nSelected;
  if (m_nFocused == nItem)
    m_nFocused = -1;
  else if (m_nFocused > nItem)
    --m_nFocused;
  m_nTopIndex = std::clamp(m_nTopIndex, 0, std::max(0, GetItemCount() - 1));
  if (m_hWnd) Invalidate();
  return TRUE;
}

BOOL CListCtrl::DeleteAllItems() {
  m_items.clear();
  m_nSelected = m_nFocused = -1;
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

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
  if (nItem < 0 || nItem >= GetItemCount()) return FALSE;
  if (nMask & LVIS_SELECTED) {
    if (nState & LVIS_SELECTED)
      m_nSelected = nItem;
    else if (m_nSelected == nItem)
      m_nSelected = -1;
  }
  if (nMask & LVIS_FOCUSED) {
    if (nState & LVIS_FOCUSED)
      m_nFocused = nItem;
    else if (m_nFocused == nItem)
      m_nFocused = -1;
  }
  if (m_hWnd) Invalidate(FALSE);
  return TRUE;
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const {
  UINT state = 0;
  if (nItem == m_nSelected && nItem >= 0) state |= LVIS_SELECTED;
  if (nItem == m_nFocused && nItem >= 0) state |= LVIS_FOCUSED;
  return state & nMask;
}

int CListCtrl::GetNextItem(int nItem, int nFlags) const {
  for (int i = nItem + 1; i < GetItemCount(); ++i)
    if (!(nFlags & LVNI_SELECTED) || i == m_nSelected) return i;
  return -1;
}

// ---- Geometry ----

int CListCtrl::GetHeaderHeight() const { return FontHeight() + kHeaderPadY; }

int CListCtrl::GetRowHeight() const {
  return m_nRowHeight > 0 ? m_nRowHeight : FontHeight() + kRowPadY;
}

void CListCtrl::SetRowHeight(int cy) {
  m_nRowHeight = std::max(0, cy);
  if (m_hWnd) Invalidate();
}

int CListCtrl::GetCountPerPage() const {
  if (!m_hWnd) return 0;
  CRect client;
  GetClientRect(&client);
  return std::max(0, (client.Height() - GetHeaderHeight()) / GetRowHeight());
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
      pInfo->flags = LVHT_ONITEMLABEL;
      return item;
    }
    left = right;
  }
  return -1;
}

void CListCtrl::ScrollTo(int nTop) {
  const int last = std::max(0, GetItemCount() - std::max(1, GetCountPerPage()));
  const int top = std::clamp(nTop, 0, last);
  if (top == m_nTopIndex) return;
  m_nTopIndex = top;
  Invalidate();
  OnScrolled();
}

// ---- Input ----

void CListCtrl::NotifyClick(UINT nCode, CPoint point) {
  LVHITTESTINFO info{POINT{point.x, point.y}, 0, -1, -1};
  SubItemHitTest(&info);
  if (info.iItem >= 0) {
    SetItemState(info.iItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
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

void CListCtrl::OnLButtonDown(UINT, CPoint point) {
  SetFocus();
  NotifyClick(NM_CLICK, point);
}

void CListCtrl::OnLButtonDblClk(UINT, CPoint point) { NotifyClick(NM_DBLCLK, point); }

void CListCtrl::OnRButtonDown(UINT, CPoint point) {
  SetFocus();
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
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  dc.SetBkMode(TRANSPARENT);
  const int header = GetHeaderHeight();
  const COLORREF face = ::GetSysColor(COLOR_BTNFACE);
  const COLORREF light = ::GetSysColor(COLOR_BTNHIGHLIGHT);
  const COLORREF dark = ::GetSysColor(COLOR_BTNSHADOW);
  dc.FillSolidRect(client.left, client.top, client.Width(), header, face);
  auto align = [](int format) {
    return (format & LVCFMT_CENTER) ? DT_CENTER : (format & LVCFMT_RIGHT) ? DT_RIGHT : DT_LEFT;
  };
  int left = 0;
  dc.SetTextColor(::GetSysColor(COLOR_BTNTEXT));
  for (const Column& c : m_columns) {
    CRect rc(left, 0, left + c.width, header);
    dc.Draw3dRect(&rc, light, dark);
    CRect text(rc.left + kTextPadX, rc.top, rc.right - kTextPadX, rc.bottom);
    dc.DrawText(c.heading, &text,
                static_cast<UINT>(align(c.format)) | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS |
                    DT_NOPREFIX);
    left += c.width;
  }
  const int rowHeight = GetRowHeight();
  for (int i = m_nTopIndex; i < GetItemCount(); ++i) {
    CRect row;
    GetItemRect(i, &row, LVIR_BOUNDS);
    if (row.top >= client.bottom) break;
    const bool selected = i == m_nSelected;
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
      const bool highlighted = selected && (col == 0 || (m_dwExStyle & LVS_EX_FULLROWSELECT));
      dc.SetTextColor(::GetSysColor(highlighted ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
      dc.DrawText(GetItemText(i, col), &text,
                  static_cast<UINT>(align(c.format)) | DT_SINGLELINE | DT_VCENTER |
                      DT_END_ELLIPSIS | DT_NOPREFIX);
      if (m_dwExStyle & LVS_EX_GRIDLINES)
        dc.FillSolidRect(x + c.width - 1, row.top, 1, rowHeight, face);
      x += c.width;
    }
    if (m_dwExStyle & LVS_EX_GRIDLINES) dc.FillSolidRect(0, row.bottom - 1, x, 1, face);
  }
  if (old) dc.SelectObject(old);
}
