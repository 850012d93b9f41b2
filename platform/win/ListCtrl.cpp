#include "win/ListCtrl.h"

#include <algorithm>
#include <numeric>

#include "win/Dc.h"
#include "win/Gdi.h"

IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

namespace {

constexpr int kListTextPadX = 6;
constexpr int kListHeaderPadY = 6;
constexpr int kListRowPadY = 4;
constexpr int kListCheckSize = 13;
constexpr int kListStripWidth = 16;
constexpr int kListMinThumb = 8;
constexpr int kListWheelRows = 3;
constexpr int kListArrowWidth = 9;
constexpr UINT kListCheckedImage = 2;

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
  // Check boxes start unchecked.
  if ((dwNewStyle & LVS_EX_CHECKBOXES) && !(old & LVS_EX_CHECKBOXES))
    for (Item& item : m_items)
      if (!StateImageOf(item.state)) item.state |= INDEXTOSTATEIMAGEMASK(1);
  if (m_hWnd) Invalidate();
  return old;
}

// ---- Columns ----

int CListCtrl::InsertColumn(int nCol, LPCSTR lpszHeading, int nFormat, int nWidth) {
  const int n = GetColumnCount();
  if (nCol < 0) return -1;
  if (nCol > n) nCol = n;
  const std::string heading = lpszHeading ? lpszHeading : "";
  const int width = nWidth >= 0 ? nWidth : TextWidth(heading) + 2 * kListTextPadX;
  m_columns.insert(m_columns.begin() + nCol, Column{heading, width, nFormat});
  for (Item& item : m_items)
    if (static_cast<int>(item.texts.size()) > nCol)
      item.texts.insert(item.texts.begin() + nCol, std::string());
  if (m_nSortColumn >= nCol) ++m_nSortColumn;
  if (m_hWnd) Invalidate();
  return nCol;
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

std::string CListCtrl::GetColumnText(int nCol) const {
  return nCol >= 0 && nCol < GetColumnCount() ? m_columns[static_cast<size_t>(nCol)].text : "";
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
      width = std::max(width, TextWidth(GetItemText(i, nCol)) + 2 * kListTextPadX);
    if (nCol == 0 && (m_dwExStyle & LVS_EX_CHECKBOXES)) width += kListCheckSize + kListTextPadX;
    if (cx == LVSCW_AUTOSIZE_USEHEADER) {
      width = std::max(width, TextWidth(column.text) + 2 * kListTextPadX);
      if (nCol == GetColumnCount() - 1 && m_hWnd) {
        int used = 0;
        for (int i = 0; i < nCol; ++i) used += m_columns[static_cast<size_t>(i)].width;
        width = std::max(width, BodyRect().Width() - used);
      }
    }
    cx = width;
  }
  column.width = std::max(0, cx);
  if (m_hWnd) Invalidate();
  return TRUE;
}

void CListCtrl::SetSortArrow(int nCol, BOOL bAscending) {
  m_nSortColumn = nCol >= 0 && nCol < GetColumnCount() ? nCol : -1;
  m_bSortAscending = bAscending;
  if (m_hWnd) Invalidate();
}

// ---- Items ----

int CListCtrl::InsertItem(int nItem, LPCSTR lpszItem) {
  const int n = GetItemCount();
  if (nItem < 0) return -1;
  if (nItem > n) nItem = n;
  Item item;
  item.texts.push_back(lpszItem ? lpszItem : "");
  if (m_dwExStyle & LVS_EX_CHECKBOXES) item.state |= INDEXTOSTATEIMAGEMASK(1);
  m_items.insert(m_items.begin() + nItem, std::move(item));
  if (m_hWnd) Invalidate();
  return nItem;
}

BOOL CListCtrl::DeleteItem(int nItem) {
  if (nItem < 0 || nItem >= GetItemCount()) return FALSE;
  m_items.erase(m_items.begin() + nItem);
  SetTopIndex(m_nTopIndex);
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
  if (nItem < 0 || nItem >= GetItemCount() || nSubItem < 0 ||
      nSubItem >= std::max(1, GetColumnCount()))
    return FALSE;
  std::vector<std::string>& texts = m_items[static_cast<size_t>(nItem)].texts;
  if (static_cast<int>(texts.size()) <= nSubItem) texts.resize(static_cast<size_t>(nSubItem) + 1);
  texts[static_cast<size_t>(nSubItem)] = lpszText ? lpszText : "";
  if (m_hWnd) Invalidate();
  return TRUE;
}

std::string CListCtrl::GetItemText(int nItem, int nSubItem) const {
  if (nItem < 0 || nItem >= GetItemCount() || nSubItem < 0) return std::string();
  const std::vector<std::string>& texts = m_items[static_cast<size_t>(nItem)].texts;
  return nSubItem < static_cast<int>(texts.size()) ? texts[static_cast<size_t>(nSubItem)] : "";
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData) {
  if (nItem < 0 || nItem >= GetItemCount()) return FALSE;
  m_items[static_cast<size_t>(nItem)].data = dwData;
  return TRUE;
}

DWORD_PTR CListCtrl::GetItemData(int nItem) const {
  return nItem >= 0 && nItem < GetItemCount() ? m_items[static_cast<size_t>(nItem)].data : 0;
}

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

BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
  if (nItem < 0 || nItem >= GetItemCount()) return FALSE;
  const UINT old = m_items[static_cast<size_t>(nItem)].state;
  const UINT state = (old & ~nMask) | (nState & nMask);
  if (state == old) return TRUE;
  if (NotifyItem(LVN_ITEMCHANGING, nItem, state, old) != 0) return FALSE;
  // The handler may have changed the list.
  if (nItem >= GetItemCount()) return FALSE;
  m_items[static_cast<size_t>(nItem)].state = state;
  // One row is selected at a time.
  if ((state & LVIS_SELECTED) && !(old & LVIS_SELECTED))
    for (int i = 0; i < GetItemCount(); ++i)
      if (i != nItem && (m_items[static_cast<size_t>(i)].state & LVIS_SELECTED))
        SetItemState(i, 0, LVIS_SELECTED);
  if (m_hWnd) Invalidate();
  NotifyItem(LVN_ITEMCHANGED, nItem, state, old);
  return TRUE;
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const {
  return nItem >= 0 && nItem < GetItemCount() ? m_items[static_cast<size_t>(nItem)].state & nMask
                                              : 0;
}

BOOL CListCtrl::GetCheck(int nItem) const {
  return StateImageOf(GetItemState(nItem, LVIS_STATEIMAGEMASK)) == kListCheckedImage;
}

BOOL CListCtrl::SetCheck(int nItem, BOOL bCheck) {
  return SetItemState(nItem, INDEXTOSTATEIMAGEMASK(bCheck ? kListCheckedImage : 1),
                      LVIS_STATEIMAGEMASK);
}

int CListCtrl::GetNextItem(int nItem, UINT nFlags) const {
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
  // The comparison reads the rows by their indexes as they stand before the sort.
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

int CListCtrl::TextWidth(const std::string& text) const {
  CClientDC dc(nullptr);
  CFont* font = m_hWnd ? GetFont() : nullptr;
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  const int cx = dc.GetTextExtent(text).cx;
  if (old) dc.SelectObject(old);
  return cx;
}

int CListCtrl::HeaderHeight() const {
  CClientDC dc(nullptr);
  CFont* font = m_hWnd ? GetFont() : nullptr;
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  const int cy = dc.GetTextExtent("Ag").cy;
  if (old) dc.SelectObject(old);
  return cy + kListHeaderPadY;
}

int CListCtrl::RowHeight() const {
  return std::max(HeaderHeight() - kListHeaderPadY + kListRowPadY, kListCheckSize + 3);
}

CRect CListCtrl::BodyRect() const {
  CRect client;
  if (m_hWnd) GetClientRect(&client);
  client.top = std::min(client.bottom, client.top + HeaderHeight());
  return client;
}

int CListCtrl::GetCountPerPage() const {
  const int rows = BodyRect().Height() / RowHeight();
  return std::max(1, rows);
}

int CListCtrl::MaxTopIndex() const { return std::max(0, GetItemCount() - GetCountPerPage()); }

BOOL CListCtrl::HasScrollStrip() const { return GetItemCount() > GetCountPerPage(); }

CRect CListCtrl::ScrollStripRect() const {
  CRect body = BodyRect();
  body.left = std::max(body.left, body.right - kListStripWidth);
  return body;
}

CRect CListCtrl::ThumbRect() const {
  const CRect strip = ScrollStripRect();
  const int count = std::max(1, GetItemCount());
  const int length = std::max(kListMinThumb, strip.Height() * GetCountPerPage() / count);
  const int room = std::max(0, strip.Height() - length);
  const int maxTop = MaxTopIndex();
  const int top = strip.top + (maxTop > 0 ? room * m_nTopIndex / maxTop : 0);
  return CRect(strip.left, top, strip.right, std::min(strip.bottom, top + length));
}

void CListCtrl::SetTopIndex(int nTop) {
  nTop = std::clamp(nTop, 0, MaxTopIndex());
  if (nTop == m_nTopIndex) return;
  m_nTopIndex = nTop;
  if (m_hWnd) Invalidate();
}

BOOL CListCtrl::EnsureVisible(int nItem, BOOL bPartialOK) {
  if (nItem < 0 || nItem >= GetItemCount()) return FALSE;
  (void)bPartialOK;
  if (nItem < m_nTopIndex)
    SetTopIndex(nItem);
  else if (nItem >= m_nTopIndex + GetCountPerPage())
    SetTopIndex(nItem - GetCountPerPage() + 1);
  return TRUE;
}

BOOL CListCtrl::GetHeaderItemRect(int nCol, LPRECT lpRect) const {
  if (!lpRect || nCol < 0 || nCol >= GetColumnCount()) return FALSE;
  int x = 0;
  for (int i = 0; i < nCol; ++i) x += m_columns[static_cast<size_t>(i)].width;
  *lpRect = CRect(x, 0, x + m_columns[static_cast<size_t>(nCol)].width, HeaderHeight());
  return TRUE;
}

BOOL CListCtrl::GetSubItemRect(int nItem, int nSubItem, LPRECT lpRect) const {
  if (!lpRect || nItem < 0 || nItem >= GetItemCount()) return FALSE;
  const CRect body = BodyRect();
  const int top = body.top + (nItem - m_nTopIndex) * RowHeight();
  if (nSubItem < 0) {
    int width = 0;
    for (const Column& c : m_columns) width += c.width;
    *lpRect = CRect(0, top, std::max(width, body.Width()), top + RowHeight());
    return TRUE;
  }
  CRect header;
  if (!GetHeaderItemRect(nSubItem, &header)) return FALSE;
  *lpRect = CRect(header.left, top, header.right, top + RowHeight());
  return TRUE;
}

int CListCtrl::HeaderHitTest(CPoint point) const {
  for (int i = 0; i < GetColumnCount(); ++i) {
    CRect rc;
    GetHeaderItemRect(i, &rc);
    if (rc.PtInRect(point)) return i;
  }
  return -1;
}

int CListCtrl::HitTest(CPoint point, BOOL* pCheck) const {
  if (pCheck) *pCheck = FALSE;
  const CRect body = BodyRect();
  if (!body.PtInRect(point)) return -1;
  const int item = m_nTopIndex + (point.y - body.top) / RowHeight();
  if (item < 0 || item >= GetItemCount()) return -1;
  if (pCheck && (m_dwExStyle & LVS_EX_CHECKBOXES)) {
    CRect row;
    GetSubItemRect(item, 0, &row);
    *pCheck = point.x >= row.left + 2 && point.x < row.left + 2 + kListCheckSize;
  }
  return item;
}

// ---- Input ----

void CListCtrl::SelectByUser(int nItem) {
  if (nItem < 0 || nItem >= GetItemCount()) return;
  for (int i = 0; i < GetItemCount(); ++i)
    if (i != nItem && GetItemState(i, LVIS_FOCUSED)) SetItemState(i, 0, LVIS_FOCUSED);
  SetItemState(nItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  EnsureVisible(nItem, FALSE);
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

void CListCtrl::OnLButtonDown(UINT, CPoint point) {
  SetFocus();
  if (point.y < HeaderHeight()) {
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
      SetTopIndex(m_nTopIndex + (point.y < thumb.top ? -1 : 1) * GetCountPerPage());
    }
    return;
  }
  BOOL onCheck = FALSE;
  const int item = HitTest(point, &onCheck);
  if (item < 0) return;
  if (onCheck) SetCheck(item, !GetCheck(item));
  SelectByUser(item);
}

void CListCtrl::OnLButtonUp(UINT, CPoint) {
  if (m_nThumbDrag < 0) return;
  m_nThumbDrag = -1;
  if (GetCapture() == this) ::ReleaseCapture();
}

void CListCtrl::OnMouseMove(UINT, CPoint point) {
  if (m_nThumbDrag < 0) return;
  const CRect strip = ScrollStripRect();
  const CRect thumb = ThumbRect();
  const int room = strip.Height() - thumb.Height();
  if (room <= 0) return;
  const int top = std::clamp(point.y - m_nThumbDrag - strip.top, 0, room);
  SetTopIndex((top * MaxTopIndex() + room / 2) / room);
}

void CListCtrl::OnRButtonDown(UINT, CPoint point) {
  if (point.y < HeaderHeight()) {
    const int column = HeaderHitTest(point);
    if (column >= 0) OnHeaderClick(column, TRUE);
    return;
  }
  const int item = HitTest(point);
  if (item >= 0) SelectByUser(item);
}

BOOL CListCtrl::OnMouseWheel(UINT, short zDelta, CPoint) {
  SetTopIndex(m_nTopIndex - zDelta / WHEEL_DELTA * kListWheelRows);
  return TRUE;
}

void CListCtrl::OnKeyDown(UINT nChar, UINT, UINT) {
  if (GetItemCount() == 0) return;
  const int current = std::max(GetNextItem(-1, LVNI_FOCUSED), GetNextItem(-1, LVNI_SELECTED));
  int next = current;
  switch (nChar) {
    case VK_UP:
      next = std::max(0, current - 1);
      break;
    case VK_DOWN:
      next = std::min(GetItemCount() - 1, current + 1);
      break;
    case VK_PRIOR:
      next = std::max(0, current - GetCountPerPage());
      break;
    case VK_NEXT:
      next = std::min(GetItemCount() - 1, current + GetCountPerPage());
      break;
    case VK_HOME:
      next = 0;
      break;
    case VK_END:
      next = GetItemCount() - 1;
      break;
    case VK_SPACE:
      if (current >= 0 && (m_dwExStyle & LVS_EX_CHECKBOXES)) SetCheck(current, !GetCheck(current));
      return;
    default:
      return;
  }
  if (next >= 0) SelectByUser(next);
}

UINT CListCtrl::OnGetDlgCode() { return DLGC_WANTARROWS; }

void CListCtrl::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  SetTopIndex(m_nTopIndex);
}

// ---- Drawing ----

BOOL CListCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CListCtrl::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, GetSysColor(COLOR_WINDOW));
  CFont* font = GetFont();
  CFont* oldFont = font ? dc.SelectObject(font) : nullptr;
  dc.SetBkMode(TRANSPARENT);
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  const COLORREF shadow = GetSysColor(COLOR_BTNSHADOW);
  const COLORREF grid = GetSysColor(COLOR_BTNFACE);
  const UINT textFlags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
  auto align = [](int format) {
    return format == LVCFMT_RIGHT ? DT_RIGHT : format == LVCFMT_CENTER ? DT_CENTER : DT_LEFT;
  };

  // The header: flat items with a divider, the sorted column's arrow.
  const int headerHeight = HeaderHeight();
  dc.FillSolidRect(0, 0, client.Width(), headerHeight, face);
  dc.FillSolidRect(0, headerHeight - 1, client.Width(), 1, shadow);
  dc.SetTextColor(GetSysColor(COLOR_BTNTEXT));
  for (int i = 0; i < GetColumnCount(); ++i) {
    CRect rc;
    GetHeaderItemRect(i, &rc);
    dc.FillSolidRect(rc.right - 1, rc.top + 2, 1, rc.Height() - 4, shadow);
    CRect text = rc;
    text.DeflateRect(kListTextPadX, 0);
    if (i == m_nSortColumn) {
      text.right -= kListArrowWidth + 2;
      const int cx = rc.right - kListTextPadX - kListArrowWidth / 2;
      const int cy = rc.top + rc.Height() / 2;
      const POINT up[] = {{cx - 4, cy + 2}, {cx + 4, cy + 2}, {cx, cy - 2}};
      const POINT down[] = {{cx - 4, cy - 2}, {cx + 4, cy - 2}, {cx, cy + 2}};
      CBrush brush(shadow);
      CPen pen(PS_SOLID, 1, shadow);
      CBrush* oldBrush = dc.SelectObject(&brush);
      CPen* oldPen = dc.SelectObject(&pen);
      dc.Polygon(m_bSortAscending ? up : down, 3);
      dc.SelectObject(oldPen);
      dc.SelectObject(oldBrush);
    }
    dc.DrawText(m_columns[static_cast<size_t>(i)].text, &text,
                textFlags | align(m_columns[static_cast<size_t>(i)].format));
  }

  // The rows.
  const CRect body = BodyRect();
  const BOOL strip = HasScrollStrip();
  CRect rowsArea = body;
  if (strip) rowsArea.right -= kListStripWidth;
  dc.IntersectClipRect(&rowsArea);
  const int rowHeight = RowHeight();
  const int last = std::min(GetItemCount(), m_nTopIndex + GetCountPerPage() + 1);
  for (int i = m_nTopIndex; i < last; ++i) {
    const Item& item = m_items[static_cast<size_t>(i)];
    CRect row;
    GetSubItemRect(i, -1, &row);
    row.right = std::max(row.right, rowsArea.right);
    const BOOL selected = (item.state & LVIS_SELECTED) != 0;
    if (selected) dc.FillSolidRect(&row, GetSysColor(COLOR_HIGHLIGHT));
    dc.SetTextColor(GetSysColor(selected ? COLOR_HIGHLIGHTTEXT : COLOR_WINDOWTEXT));
    for (int c = 0; c < GetColumnCount(); ++c) {
      CRect cell;
      GetSubItemRect(i, c, &cell);
      CRect text = cell;
      text.DeflateRect(kListTextPadX, 0);
      if (c == 0 && (m_dwExStyle & LVS_EX_CHECKBOXES)) {
        const CRect box(cell.left + 2, cell.top + (rowHeight - kListCheckSize) / 2,
                        cell.left + 2 + kListCheckSize,
                        cell.top + (rowHeight - kListCheckSize) / 2 + kListCheckSize);
        dc.FillSolidRect(&box, GetSysColor(COLOR_WINDOW));
        dc.Draw3dRect(&box, shadow, shadow);
        if (StateImageOf(item.state) == kListCheckedImage) {
          // A tick of two strokes, three pixels thick.
          const COLORREF mark = GetSysColor(COLOR_WINDOWTEXT);
          for (int k = 0; k < 3; ++k) {
            for (int d = 0; d < 3; ++d) dc.SetPixel(box.left + 3 + d, box.top + 5 + d + k, mark);
            for (int d = 0; d < 5; ++d) dc.SetPixel(box.left + 5 + d, box.top + 7 - d + k, mark);
          }
        }
        text.left = box.right + kListTextPadX;
      }
      dc.DrawText(c < static_cast<int>(item.texts.size()) ? item.texts[static_cast<size_t>(c)]
                                                          : std::string(),
                  &text, textFlags | align(m_columns[static_cast<size_t>(c)].format));
    }
    if (m_dwExStyle & LVS_EX_GRIDLINES)
      dc.FillSolidRect(row.left, row.bottom - 1, row.Width(), 1, grid);
  }
  if (m_dwExStyle & LVS_EX_GRIDLINES) {
    for (int c = 0; c < GetColumnCount(); ++c) {
      CRect rc;
      GetHeaderItemRect(c, &rc);
      dc.FillSolidRect(rc.right - 1, body.top, 1, body.Height(), grid);
    }
  }
  dc.SelectClipRgn(nullptr);

  if (strip) {
    const CRect stripRect = ScrollStripRect();
    dc.FillSolidRect(&stripRect, face);
    const CRect thumb = ThumbRect();
    dc.FillSolidRect(&thumb, shadow);
  }
  if (oldFont) dc.SelectObject(oldFont);
}
