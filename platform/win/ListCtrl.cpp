// The list view in report form and its header, drawn with CDC.

#include "win/ListCtrl.h"

#include <algorithm>
#include <cstdlib>
#include <numeric>

#include "win/Dc.h"
#include "win/Gdi.h"

// Draws a report list and its column header and handles their mouse, keyboard and scroll input.
// Columns live only in the header object, rows only in the list, so the list reaches widths,
// titles and formats through Cols(). Changes to rows, columns, font or size lead to RecalcLayout,
// which decides on the scroll bars and ends in ScrollTo, where the position is clamped; painting
// and hit testing then share RowsRect. Header clicks and drags reach the list as WM_NOTIFY, which
// it passes to its parent before acting on them. User input changes rows through
// ChangeStateByUser, which asks the parent first, while the program's own setters send no notices.
IMPLEMENT_DYNAMIC(CHeaderCtrl, CWnd)
IMPLEMENT_DYNAMIC(CListCtrl, CWnd)

namespace {

// Text insets of header items and cells, and the room around the text of a row and the header.
constexpr int kTextInset = 6;
// Added once to the text height, not per side: text of 16 pixels makes a row of 20.
constexpr int kRowPadY = 4;
// Likewise a total, so 16 pixels of text make a header of 24.
constexpr int kHeaderPadY = 8;
// How near an item's right edge the mouse starts a resize.
constexpr int kDividerGrip = 3;
// Rows scrolled for one notch of the wheel.
constexpr int kWheelRows = 3;
// The check box of LVS_EX_CHECKBOXES, its gap from the cell's left edge, and the sort arrow.
constexpr int kCheckSize = 13;
// With kCheckSize this takes 2 + 13 = 15 pixels from the left of column 0; drawing, hit testing
// and autosizing must all use the same sum.
constexpr int kCheckInset = 2;
// State image indexes as kept in a row's state. 0 means the row has had no check state yet, which
// SetExtendedStyle turns into unchecked.
constexpr UINT kUncheckedImage = 1;
constexpr UINT kCheckedImage = 2;
constexpr int kArrowWidth = 9;

// The image index sits in bits 12 to 15 of the state, so 0x2000 gives 2, the checked box.
UINT StateImageOf(UINT state) { return (state & LVIS_STATEIMAGEMASK) >> 12; }

// Serves header items and cells alike. The mask drops the other format bits, such as the sort
// arrows, which would otherwise match no case and fall to left.
UINT AlignOf(int fmt) {
  switch (fmt & LVCFMT_JUSTIFYMASK) {
    case LVCFMT_RIGHT:
      return DT_RIGHT;
    case LVCFMT_CENTER:
      return DT_CENTER;
    default:
      return DT_LEFT;
  }
}

// Measures in the window's own font, or in the DC's default where it has none. "Ag" has a part
// above and a part below the letter body; only the height is used. The old font goes back before
// the DC is released.
int TextHeightOf(CWnd* pWnd) {
  CClientDC dc(pWnd);
  CFont* font = pWnd->GetFont();
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  const int cy = dc.GetTextExtent("Ag").cy;
  if (old) dc.SelectObject(old);
  return cy;
}

}  // namespace

// ---- CHeaderCtrl ----

CHeaderCtrl::CHeaderCtrl() = default;
CHeaderCtrl::~CHeaderCtrl() = default;

// WS_CHILD is added whatever the caller passes, as the header lives inside a parent.
BOOL CHeaderCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("SysHeader32", "", dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

// Answers the index really used: with three items, -1 and 7 both append and give 3. Fields not
// named in the mask keep the defaults of Item, and a negative width becomes 0.
int CHeaderCtrl::InsertItem(int nPos, const HDITEM* pItem) {
  if (!pItem) return -1;
  const int n = GetItemCount();
  if (nPos < 0 || nPos > n) nPos = n;
  Item item;
  if (pItem->mask & HDI_TEXT) item.text = pItem->text;
  if (pItem->mask & HDI_WIDTH) item.width = std::max(0, pItem->cxy);
  if (pItem->mask & HDI_FORMAT) item.fmt = pItem->fmt;
  // The item is copied in and those behind it move up one index; matching cells in the rows are
  // moved by CListCtrl::InsertColumn, not here.
  m_items.insert(m_items.begin() + nPos, item);
  if (m_hWnd) Invalidate();
  return nPos;
}

BOOL CHeaderCtrl::DeleteItem(int nPos) {
  if (nPos < 0 || nPos >= GetItemCount()) return FALSE;
  m_items.erase(m_items.begin() + nPos);
  if (m_hWnd) Invalidate();
  return TRUE;
}

// The mask is read from pItem, so the caller must set it before the call; fields it does not name
// are left as they were.
BOOL CHeaderCtrl::GetItem(int nPos, HDITEM* pItem) const {
  if (!pItem || nPos < 0 || nPos >= GetItemCount()) return FALSE;
  const Item& item = m_items[static_cast<size_t>(nPos)];
  if (pItem->mask & HDI_TEXT) pItem->text = item.text;
  if (pItem->mask & HDI_WIDTH) pItem->cxy = item.width;
  if (pItem->mask & HDI_FORMAT) pItem->fmt = item.fmt;
  return TRUE;
}

// Changes the named fields only and redraws the header alone. The list's scroll bars depend on the
// widths too, which is why SetColumnWidth follows this with RecalcLayout.
BOOL CHeaderCtrl::SetItem(int nPos, const HDITEM* pItem) {
  if (!pItem || nPos < 0 || nPos >= GetItemCount()) return FALSE;
  Item& item = m_items[static_cast<size_t>(nPos)];
  if (pItem->mask & HDI_TEXT) item.text = pItem->text;
  if (pItem->mask & HDI_WIDTH) item.width = std::max(0, pItem->cxy);
  if (pItem->mask & HDI_FORMAT) item.fmt = pItem->fmt;
  if (m_hWnd) Invalidate();
  return TRUE;
}

std::string CHeaderCtrl::GetItemText(int nPos) const {
  return nPos >= 0 && nPos < GetItemCount() ? m_items[static_cast<size_t>(nPos)].text : "";
}

// 0 for a bad index, so an unknown column simply takes no room.
int CHeaderCtrl::GetItemWidth(int nPos) const {
  return nPos >= 0 && nPos < GetItemCount() ? m_items[static_cast<size_t>(nPos)].width : 0;
}

// Client coordinates, shifted left by the scroll offset: widths of 100 and 80 with an offset of 30
// put item 1 at 70 to 150. The left edge can be negative for an item scrolled partly out.
BOOL CHeaderCtrl::GetItemRect(int nIndex, LPRECT lpRect) const {
  if (!lpRect || nIndex < 0 || nIndex >= GetItemCount()) return FALSE;
  CRect client;
  if (m_hWnd) GetClientRect(&client);
  int x = -m_nOffset;
  for (int i = 0; i < nIndex; ++i) x += m_items[static_cast<size_t>(i)].width;
  *lpRect = CRect(x, 0, x + m_items[static_cast<size_t>(nIndex)].width, client.Height());
  return TRUE;
}

// The right edge is exclusive, so a point on the border belongs to the next item and an item of
// width 0 is never hit. Right of the last item the answer is -1.
int CHeaderCtrl::HitTest(CPoint point) const {
  CRect client;
  GetClientRect(&client);
  if (point.y < 0 || point.y >= client.Height()) return -1;
  int x = -m_nOffset;
  for (int i = 0; i < GetItemCount(); ++i) {
    const int w = m_items[static_cast<size_t>(i)].width;
    if (point.x >= x && point.x < x + w) return i;
    x += w;
  }
  return -1;
}

// The const_cast is there because TextHeightOf takes a window it can make a DC for; no item
// changes.
int CHeaderCtrl::GetDesiredHeight() const {
  return TextHeightOf(const_cast<CHeaderCtrl*>(this)) + kHeaderPadY;
}

// The sum of all widths, without the scroll offset: the list compares it with the visible width to
// decide on the horizontal bar.
int CHeaderCtrl::GetTotalWidth() const {
  int w = 0;
  for (const Item& item : m_items) w += item.width;
  return w;
}

// ScrollTo calls this so that the titles move with the cells. The value is taken as it is; the
// clamping has been done there.
void CHeaderCtrl::SetScrollOffset(int nOffset) {
  if (nOffset == m_nOffset) return;
  m_nOffset = nOffset;
  if (m_hWnd) Invalidate();
}

void CHeaderCtrl::OnPaint() {
  CPaintDC dc(this);
  CFont* font = GetFont();
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  DrawHeader(&dc);
  if (old) dc.SelectObject(old);
}

// Fills the whole client area first, which OnEraseBkgnd relies on, then draws the items and last
// the bottom line, so that the line crosses the full width over them.
void CHeaderCtrl::DrawHeader(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, GetSysColor(COLOR_BTNFACE));
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(GetSysColor(COLOR_BTNTEXT));
  CPen shadow(PS_SOLID, 1, GetSysColor(COLOR_BTNSHADOW));
  CPen* oldPen = pDC->SelectObject(&shadow);
  for (int i = 0; i < GetItemCount(); ++i) {
    CRect rc;
    GetItemRect(i, &rc);
    // Items scrolled wholly out on either side are skipped; the others may still be cut by the
    // window's edge.
    if (rc.right <= client.left || rc.left >= client.right) continue;
    pDC->MoveTo(rc.right - 1, rc.top);
    pDC->LineTo(rc.right - 1, rc.bottom);
    CRect text = rc;
    text.DeflateRect(kTextInset, 0);
    const int fmt = m_items[static_cast<size_t>(i)].fmt;
    if (fmt & (HDF_SORTUP | HDF_SORTDOWN)) {
      // Room for the arrow comes off the text first, so the two do not overlap. For an item ending
      // at 200 the text ends at 194 - 11 = 183, while the arrow is centred on 190 and spans 186 to
      // 194.
      text.right -= kArrowWidth + 2;
      const int cx = rc.right - kTextInset - kArrowWidth / 2;
      const int cy = rc.top + rc.Height() / 2;
      const POINT up[] = {{cx - 4, cy + 2}, {cx + 4, cy + 2}, {cx, cy - 2}};
      const POINT down[] = {{cx - 4, cy - 2}, {cx + 4, cy - 2}, {cx, cy + 2}};
      CBrush brush(GetSysColor(COLOR_BTNSHADOW));
      CBrush* oldBrush = pDC->SelectObject(&brush);
      pDC->Polygon((fmt & HDF_SORTUP) ? up : down, 3);
      // The brush dies at the end of this block, so it has to leave the DC before that.
      pDC->SelectObject(oldBrush);
    }
    pDC->DrawText(m_items[static_cast<size_t>(i)].text, &text,
                  AlignOf(m_items[static_cast<size_t>(i)].fmt) | DT_SINGLELINE | DT_VCENTER |
                      DT_NOPREFIX | DT_END_ELLIPSIS);
  }
  pDC->MoveTo(client.left, client.bottom - 1);
  pDC->LineTo(client.right, client.bottom - 1);
  // The pen is a local too and must not stay selected when it is destroyed.
  pDC->SelectObject(oldPen);
}

// Claims the background as done: OnPaint covers the whole client area, and erasing first would
// only flicker.
BOOL CHeaderCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

// Sends a WM_NOTIFY with the item's present text, width and format and answers what the parent
// returns, or 0 without a parent. Both structures live on this stack frame, so the receiver may
// use their pointers only during the call. The parent may destroy the window meanwhile, so callers
// make this their last step.
LRESULT CHeaderCtrl::NotifyParent(UINT nCode, int nItem, int nButton) {
  CWnd* parent = GetParent();
  if (!parent) return 0;
  HDITEM item;
  item.mask = HDI_WIDTH | HDI_TEXT | HDI_FORMAT;
  GetItem(nItem, &item);
  NMHEADER nm{{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), nCode}, nItem, nButton, &item};
  return parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()),
                             reinterpret_cast<LPARAM>(&nm));
}

// Starts either a resize or a click, never both: a press near a divider tracks, and anywhere else
// the item under the mouse is remembered for OnLButtonUp.
void CHeaderCtrl::OnLButtonDown(UINT, CPoint point) {
  m_nPressed = -1;
  m_nTracking = -1;
  for (int i = 0; i < GetItemCount(); ++i) {
    CRect rc;
    GetItemRect(i, &rc);
    // The loop runs on after a match, so the last one wins. With widths of 100 and 0 both right
    // edges are at 100 and item 1 is tracked, which lets a column of no width be pulled open
    // again.
    if (std::abs(point.x - rc.right) <= kDividerGrip && CanTrackItem(i)) {
      m_nTracking = i;
      m_nTrackStartX = point.x;
      m_nTrackStartWidth = rc.Width();
    }
  }
  if (m_nTracking < 0) m_nPressed = HitTest(point);
  // With the capture the moves and the release still arrive when the mouse leaves the header.
  SetCapture();
}

void CHeaderCtrl::OnMouseMove(UINT, CPoint point) {
  if (m_nTracking < 0 || GetCapture() != this) return;
  // Reckoned from where the drag began, not from the last move, so stopping at the minimum causes
  // no drift. A width of 100 grabbed at x 300 becomes 120 at x 320.
  const int width = std::max(m_nMinWidth, m_nTrackStartWidth + point.x - m_nTrackStartX);
  Item& item = m_items[static_cast<size_t>(m_nTracking)];
  if (width == item.width) return;
  item.width = width;
  Invalidate();
  // The cells follow the drag at once by repainting; the scroll bars are settled only after the
  // release, when the list gets HDN_ENDTRACKA.
  if (CWnd* parent = GetParent()) parent->Invalidate();
}

// The fields are copied and cleared before the capture is released, because the release brings
// OnCaptureChanged, which resets them.
void CHeaderCtrl::OnLButtonUp(UINT, CPoint point) {
  const int pressed = m_nPressed;
  const int tracking = m_nTracking;
  m_nPressed = -1;
  m_nTracking = -1;
  if (GetCapture() == this) ReleaseCapture();
  if (tracking >= 0 && tracking < GetItemCount()) {
    NotifyParent(HDN_ENDTRACKA, tracking);
  } else if (pressed >= 0 && pressed == HitTest(point)) {
    // A click counts only where the release falls on the item that was pressed; sliding off it
    // cancels.
    NotifyParent(HDN_ITEMCLICK, pressed);
  }
}

// Losing the capture to another window ends the drag or press without a notice. A width already
// changed by the drag stays.
void CHeaderCtrl::OnCaptureChanged(CWnd*) {
  m_nPressed = -1;
  m_nTracking = -1;
}

// Needs no matching press and sends button 1 for the right button; a spot outside the items sends
// nothing.
void CHeaderCtrl::OnRButtonUp(UINT, CPoint point) {
  const int item = HitTest(point);
  if (item >= 0) NotifyParent(NM_RCLICK, item, 1);
}

// ---- CListCtrl ----

CListCtrl::CListCtrl() = default;
CListCtrl::~CListCtrl() = default;

BOOL CListCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  return CWnd::Create("SysListView32", "", dwStyle | WS_CHILD, rect, pParentWnd, nID);
}

// The header window must exist before RecalcLayout places it. With LVS_NOCOLUMNHEADER it is still
// created, only hidden, since it holds the columns. Answering -1 makes the creation of the list
// fail.
int CListCtrl::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CWnd::OnCreate(lpCreateStruct) == -1) return -1;
  const DWORD shown = (GetStyle() & LVS_NOCOLUMNHEADER) ? 0 : WS_VISIBLE;
  if (!m_header.Create(WS_CHILD | shown, CRect(0, 0, 0, 0), this, 0)) return -1;
  m_pHeader = &m_header;
  m_hHeader = m_header.m_hWnd;
  MeasureRows();
  RecalcLayout();
  return 0;
}

// Finds the header in use. The list's own member can be returned without a check, while a
// replacement is compared by handle before its pointer is followed.
CHeaderCtrl* CListCtrl::Header() const {
  if (m_pHeader == &m_header) return const_cast<CHeaderCtrl*>(&m_header);
  // Another object: only while its window lives (the object may be gone with it).
  return m_hHeader && CWnd::FromHandlePermanent(m_hHeader) == m_pHeader ? m_pHeader : nullptr;
}

// Gives the column functions an object to work on in any case, also before the windows exist. The
// casts let const getters and changing functions share it.
CHeaderCtrl& CListCtrl::Cols() const {
  CHeaderCtrl* header = Header();
  // Without one, the list's own header object, emptied when it gave its place away.
  return header ? *header : const_cast<CHeaderCtrl&>(m_header);
}

// Replaces the header by an object of the program, which must have no window yet: it is created
// here as a child of the list. The list keeps just a pointer and never deletes the object. On a
// refusal the present header stays as it is.
BOOL CListCtrl::SetHeaderCtrl(CHeaderCtrl* pHeader) {
  CHeaderCtrl* old = Header();
  if (!m_hWnd || !pHeader || pHeader->m_hWnd || !old || pHeader == old) return FALSE;
  CRect rc;
  if (old->m_hWnd) {
    old->GetWindowRect(&rc);
    // GetWindowRect answers in screen coordinates, but a child is created in its parent's.
    ScreenToClient(&rc);
  }
  const DWORD shown = (GetStyle() & LVS_NOCOLUMNHEADER) ? 0 : WS_VISIBLE;
  if (!pHeader->Create(WS_CHILD | shown, rc, this, 0)) return FALSE;
  // Titles, widths, formats and sort arrows come over with the items, so the rows still match
  // their columns. The scroll offset must come too, as ScrollTo passes it on only when the
  // position changes.
  pHeader->m_items = old->m_items;
  pHeader->m_nOffset = old->m_nOffset;
  if (CFont* font = GetFont()) pHeader->SetFont(font, FALSE);
  if (old->m_hWnd) old->DestroyWindow();
  // Emptied so that Cols(), which falls back on the list's own header object, reports no columns
  // if the new header's window is later destroyed.
  old->m_items.clear();
  m_pHeader = pHeader;
  // Pointer and handle are kept as a pair: Header() trusts the pointer only while this handle
  // still maps to it.
  m_hHeader = pHeader->m_hWnd;
  RecalcLayout();
  Invalidate();
  return TRUE;
}

// Sets the whole extended style, not single bits, and answers the old one. To add a flag the
// caller must pass the existing ones as well.
DWORD CListCtrl::SetExtendedStyle(DWORD dwNewStyle) {
  const DWORD old = m_dwExStyle;
  m_dwExStyle = dwNewStyle;
  // Rows that already have a state image keep it, so checks survive turning the boxes off and on
  // again.
  if ((dwNewStyle & LVS_EX_CHECKBOXES) && !(old & LVS_EX_CHECKBOXES))
    for (Row& row : m_rows)
      if (!StateImageOf(row.state)) row.state |= INDEXTOSTATEIMAGEMASK(kUncheckedImage);
  // Either way the change counts, because the box sets a least row height and with it how many
  // rows fit.
  if ((dwNewStyle ^ old) & LVS_EX_CHECKBOXES) {
    MeasureRows();
    RecalcLayout();
  }
  if (m_hWnd) Invalidate();
  return old;
}

CHeaderCtrl* CListCtrl::GetHeaderCtrl() const {
  CHeaderCtrl* header = Header();
  return header && header->m_hWnd ? header : nullptr;
}

// A negative width means fit the heading: 40 pixels of text give 40 + 2 * 6 = 52. Answers the
// index really used, which is the end for a position out of range.
int CListCtrl::InsertColumn(int nCol, LPCSTR lpszColumnHeading, int nFormat, int nWidth) {
  HDITEM item;
  item.mask = HDI_TEXT | HDI_WIDTH | HDI_FORMAT;
  item.text = lpszColumnHeading ? lpszColumnHeading : "";
  item.fmt = nFormat;
  if (nWidth < 0) {
    CClientDC dc(this);
    CFont* font = m_hWnd ? GetFont() : nullptr;
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    nWidth = dc.GetTextExtent(item.text).cx + 2 * kTextInset;
    if (old) dc.SelectObject(old);
  }
  item.cxy = nWidth;
  const int at = Cols().InsertItem(nCol, &item);
  if (at < 0) return -1;
  // Rows hold only as many texts as were set, so just those reaching past the new column shift.
  // Inserting at 1 turns {a, b} into {a, "", b}; inserting at 2 leaves the row alone, its missing
  // cell reading as empty.
  for (Row& row : m_rows)
    if (static_cast<int>(row.texts.size()) > at) row.texts.insert(row.texts.begin() + at, "");
  if (m_hWnd) {
    RecalcLayout();
    Invalidate();
  }
  return at;
}

BOOL CListCtrl::DeleteColumn(int nCol) {
  if (!Cols().DeleteItem(nCol)) return FALSE;
  // The cells of the column go with it, otherwise later texts would show one column too far right.
  for (Row& row : m_rows)
    if (static_cast<int>(row.texts.size()) > nCol) row.texts.erase(row.texts.begin() + nCol);
  if (m_hWnd) {
    RecalcLayout();
    Invalidate();
  }
  return TRUE;
}

int CListCtrl::GetColumnCount() const { return Cols().GetItemCount(); }

int CListCtrl::GetColumnWidth(int nCol) const { return Cols().GetItemWidth(nCol); }

// Takes a width in pixels or one of the two autosize values, which are negative; other negative
// widths are refused after these have been worked out.
BOOL CListCtrl::SetColumnWidth(int nCol, int cx) {
  if (nCol < 0 || nCol >= GetColumnCount()) return FALSE;
  if (cx == LVSCW_AUTOSIZE || cx == LVSCW_AUTOSIZE_USEHEADER) {
    CClientDC dc(this);
    CFont* font = m_hWnd ? GetFont() : nullptr;
    CFont* old = font ? dc.SelectObject(font) : nullptr;
    int width = 0;
    // The widest cell decides, measured in the list's font; with no rows the result is 0 before
    // the heading is counted.
    for (int i = 0; i < GetItemCount(); ++i)
      width = std::max(
          width, static_cast<int>(dc.GetTextExtent(GetItemText(i, nCol)).cx) + 2 * kTextInset);
    // DrawRow starts the text of column 0 behind the box, so the column needs those 15 pixels on
    // top.
    if (nCol == 0 && (m_dwExStyle & LVS_EX_CHECKBOXES)) width += kCheckInset + kCheckSize;
    if (cx == LVSCW_AUTOSIZE_USEHEADER) {
      width = std::max(
          width, static_cast<int>(dc.GetTextExtent(GetColumnHeading(nCol)).cx) + 2 * kTextInset);
      if (nCol == GetColumnCount() - 1 && m_hWnd) {
        int used = 0;
        for (int i = 0; i < nCol; ++i) used += GetColumnWidth(i);
        // The last column also fills what the others leave: with 400 pixels visible and 250 used
        // it gets at least 150, or more if its text needs it.
        width = std::max(width, static_cast<int>(RowsRect().Width()) - used);
      }
    }
    if (old) dc.SelectObject(old);
    cx = width;
  }
  if (cx < 0) return FALSE;
  HDITEM item;
  item.mask = HDI_WIDTH;
  item.cxy = cx;
  if (!Cols().SetItem(nCol, &item)) return FALSE;
  if (m_hWnd) {
    RecalcLayout();
    Invalidate();
  }
  return TRUE;
}

std::string CListCtrl::GetColumnHeading(int nCol) const { return Cols().GetItemText(nCol); }

// Left-aligned for a column that does not exist.
int CListCtrl::GetColumnFormat(int nCol) const {
  HDITEM item;
  item.mask = HDI_FORMAT;
  return Cols().GetItem(nCol, &item) ? item.fmt : LVCFMT_LEFT;
}

int CListCtrl::InsertItem(int nItem, LPCSTR lpszItem) { return InsertItem(nItem, lpszItem, 0); }

// Only the first cell is created; SetItemText adds the others when they are set. Rows from nItem
// on move down one index with their state, data and colours.
int CListCtrl::InsertItem(int nItem, LPCSTR lpszItem, DWORD_PTR dwData) {
  const int n = GetItemCount();
  if (nItem < 0 || nItem > n) nItem = n;
  Row row;
  row.texts.push_back(lpszItem ? lpszItem : "");
  row.data = dwData;
  if (m_dwExStyle & LVS_EX_CHECKBOXES) row.state |= INDEXTOSTATEIMAGEMASK(kUncheckedImage);
  m_rows.insert(m_rows.begin() + nItem, std::move(row));
  if (m_hWnd) {
    RecalcLayout();
    Invalidate();
  }
  return nItem;
}

// State and colours go with the row, but no notice is sent. The data is dropped as a plain number,
// so anything it points to remains the program's to release.
BOOL CListCtrl::DeleteItem(int nItem) {
  if (nItem < 0 || nItem >= GetItemCount()) return FALSE;
  m_rows.erase(m_rows.begin() + nItem);
  if (m_hWnd) {
    RecalcLayout();
    Invalidate();
  }
  return TRUE;
}

BOOL CListCtrl::DeleteAllItems() {
  m_rows.clear();
  // Set to 0 before RecalcLayout, so ScrollTo sees no move of the rows and does not call
  // OnScrolled for it.
  m_nTopIndex = 0;
  if (m_hWnd) {
    RecalcLayout();
    Invalidate();
  }
  return TRUE;
}

BOOL CListCtrl::SetItemText(int nItem, int nSubItem, LPCSTR lpszText) {
  // Column 0 is accepted even when there are no columns, as each row has a first text; the others
  // must exist.
  if (nItem < 0 || nItem >= GetItemCount() || nSubItem < 0 ||
      (nSubItem > 0 && nSubItem >= GetColumnCount()))
    return FALSE;
  Row& row = m_rows[static_cast<size_t>(nItem)];
  // Cells skipped over become empty: setting column 3 in a row with one text makes it four long.
  if (static_cast<int>(row.texts.size()) <= nSubItem)
    row.texts.resize(static_cast<size_t>(nSubItem) + 1);
  row.texts[static_cast<size_t>(nSubItem)] = lpszText ? lpszText : "";
  if (m_hWnd) Invalidate();
  return TRUE;
}

// A cell never set and one set to "" read the same.
std::string CListCtrl::GetItemText(int nItem, int nSubItem) const {
  if (nItem < 0 || nItem >= GetItemCount() || nSubItem < 0) return std::string();
  const Row& row = m_rows[static_cast<size_t>(nItem)];
  return nSubItem < static_cast<int>(row.texts.size()) ? row.texts[static_cast<size_t>(nSubItem)]
                                                       : std::string();
}

BOOL CListCtrl::SetItemData(int nItem, DWORD_PTR dwData) {
  if (nItem < 0 || nItem >= GetItemCount()) return FALSE;
  m_rows[static_cast<size_t>(nItem)].data = dwData;
  return TRUE;
}

// 0 for a bad index. NotifyItem and NotifyClick depend on this, since they pass -1 for a header
// click or an empty spot.
DWORD_PTR CListCtrl::GetItemData(int nItem) const {
  return nItem >= 0 && nItem < GetItemCount() ? m_rows[static_cast<size_t>(nItem)].data : 0;
}

// Changes only the bits in nMask and sends no notices, unlike ChangeStateByUser. Setting the state
// of all rows is done row by row under the same rules as for one.
BOOL CListCtrl::SetItemState(int nItem, UINT nState, UINT nMask) {
  if (nItem < -1 || nItem >= GetItemCount()) return FALSE;
  // -1: every row.
  const int from = nItem < 0 ? 0 : nItem;
  const int to = nItem < 0 ? GetItemCount() : nItem + 1;
  const bool single = (GetStyle() & LVS_SINGLESEL) != 0;
  for (int i = from; i < to; ++i) {
    Row& row = m_rows[static_cast<size_t>(i)];
    // With LVS_SINGLESEL the selection is taken from the other rows first. Selecting with -1
    // therefore leaves only the last row selected.
    if (single && (nMask & LVIS_SELECTED) && (nState & LVIS_SELECTED))
      for (Row& other : m_rows) other.state &= ~LVIS_SELECTED;
    // One row at most has the focus, whatever the style, so giving it to one takes it from the
    // rest.
    if ((nMask & LVIS_FOCUSED) && (nState & LVIS_FOCUSED))
      for (Row& other : m_rows) other.state &= ~LVIS_FOCUSED;
    // Bits outside the mask survive: state 0x2003 with mask 0x2 and new state 0 becomes 0x2001,
    // losing the selection but not the check or the focus.
    row.state = (row.state & ~nMask) | (nState & nMask);
  }
  if (m_hWnd) Invalidate();
  return TRUE;
}

UINT CListCtrl::GetItemState(int nItem, UINT nMask) const {
  return nItem >= 0 && nItem < GetItemCount() ? m_rows[static_cast<size_t>(nItem)].state & nMask
                                              : 0;
}

// Only image 2 counts as checked; a row with no image, or a bad index, reads as unchecked.
BOOL CListCtrl::GetCheck(int nItem) const {
  return StateImageOf(GetItemState(nItem, LVIS_STATEIMAGEMASK)) == kCheckedImage;
}

BOOL CListCtrl::SetCheck(int nItem, BOOL bCheck) {
  // SetItemState would take -1 as every row, so it is stopped here.
  if (nItem < 0) return FALSE;
  return SetItemState(nItem, INDEXTOSTATEIMAGEMASK(bCheck ? kCheckedImage : kUncheckedImage),
                      LVIS_STATEIMAGEMASK);
}

// The search starts behind nItem: -1 begins at row 0, and passing the last answer goes on from
// there. With both flags a row must have both states; with none, the next row is the answer. -1
// when no more are found.
int CListCtrl::GetNextItem(int nItem, int nFlags) const {
  for (int i = nItem + 1; i < GetItemCount(); ++i) {
    const UINT s = m_rows[static_cast<size_t>(i)].state;
    if ((nFlags & LVNI_SELECTED) && !(s & LVIS_SELECTED)) continue;
    if ((nFlags & LVNI_FOCUSED) && !(s & LVIS_FOCUSED)) continue;
    return i;
  }
  return -1;
}

UINT CListCtrl::GetSelectedCount() const {
  return static_cast<UINT>(std::count_if(
      m_rows.begin(), m_rows.end(), [](const Row& r) { return (r.state & LVIS_SELECTED) != 0; }));
}

// Reads the height the header window has now, so RecalcLayout must have placed it. A hidden header
// takes no room.
int CListCtrl::GetHeaderHeight() const {
  CHeaderCtrl* header = GetHeaderCtrl();
  if (!header || !header->IsWindowVisible()) return 0;
  CRect rc;
  header->GetWindowRect(&rc);
  return rc.Height();
}

// The area left for rows after the header and the painted bars. A client of 300 by 200 with a
// 20-pixel header and two 16-pixel bars gives 0, 20, 284, 184. The bar flags come from
// RecalcLayout and must be set before this is used.
CRect CListCtrl::RowsRect() const {
  CRect rc;
  if (m_hWnd) GetClientRect(&rc);
  rc.top += GetHeaderHeight();
  if (m_bVScroll) rc.right -= GetSystemMetrics(SM_CXVSCROLL);
  if (m_bHScroll) rc.bottom -= GetSystemMetrics(SM_CYHSCROLL);
  // In a window smaller than header and bars the area becomes empty rather than inverted, so
  // heights and widths taken from it are not negative.
  if (rc.bottom < rc.top) rc.bottom = rc.top;
  if (rc.right < rc.left) rc.right = rc.left;
  return rc;
}

BOOL CListCtrl::GetItemRect(int nItem, LPRECT lpRect, UINT nCode) const {
  if (!lpRect || nItem < 0 || nItem >= GetItemCount()) return FALSE;
  const CRect rows = RowsRect();
  // Not limited to the visible part: rows above the top index get a y above the area. With the
  // area at 20, top index 5 and rows of 18, row 7 starts at 20 + 2 * 18 = 56.
  const int y = rows.top + (nItem - m_nTopIndex) * m_nItemHeight;
  int width = Cols().GetTotalWidth();
  // The label is the whole of column 0, including the check box.
  if (nCode == static_cast<UINT>(LVIR_LABEL)) width = GetColumnWidth(0);
  *lpRect = CRect(rows.left - m_nOffsetX, y, rows.left - m_nOffsetX + width, y + m_nItemHeight);
  return TRUE;
}

// Adds the widths of the columns before nSubItem to the row's scrolled left edge. The area code is
// not looked at.
BOOL CListCtrl::GetSubItemRect(int nItem, int nSubItem, int, CRect& rect) const {
  CRect row;
  if (!GetItemRect(nItem, &row, LVIR_BOUNDS) || nSubItem < 0 || nSubItem >= GetColumnCount())
    return FALSE;
  int x = row.left;
  for (int i = 0; i < nSubItem; ++i) x += GetColumnWidth(i);
  rect = CRect(x, row.top, x + GetColumnWidth(nSubItem), row.bottom);
  return TRUE;
}

// Counts whole rows only: 100 pixels with rows of 18 give 5. It can be 0 in a low window, so
// callers that page or divide raise it to 1.
int CListCtrl::GetCountPerPage() const {
  return m_nItemHeight > 0 ? RowsRect().Height() / m_nItemHeight : 0;
}

// Scrolls no further than needed. With 10 rows to a page and top index 0, row 12 makes the top 3.
// With bPartialOK the row just below the last whole one, here 10, is left where it is.
BOOL CListCtrl::EnsureVisible(int nItem, BOOL bPartialOK) {
  if (nItem < 0 || nItem >= GetItemCount()) return FALSE;
  const int page = std::max(1, GetCountPerPage());
  int top = m_nTopIndex;
  if (nItem < top) top = nItem;
  if (nItem >= top + page && !(bPartialOK && nItem == top + page)) top = nItem - page + 1;
  ScrollTo(top, m_nOffsetX);
  return TRUE;
}

int CListCtrl::HitTest(CPoint point, UINT* pFlags) const {
  LVHITTESTINFO info{POINT{point.x, point.y}, 0, -1, -1};
  const int item = SubItemHitTest(&info);
  if (pFlags) *pFlags = info.flags;
  return item;
}

// The answer fields are reset first, so on a miss they hold -1 and LVHT_NOWHERE whatever the
// caller had in them. Header, scroll bars, the space below the rows and right of the columns all
// count as a miss.
int CListCtrl::SubItemHitTest(LVHITTESTINFO* pInfo) const {
  if (!pInfo) return -1;
  pInfo->flags = LVHT_NOWHERE;
  pInfo->iItem = pInfo->iSubItem = -1;
  const CRect rows = RowsRect();
  const CPoint pt(pInfo->pt);
  if (!rows.PtInRect(pt) || m_nItemHeight <= 0) return -1;
  // The reverse of GetItemRect: y 56 with the area at 20, rows of 18 and top index 5 gives 5 + 36
  // / 18 = 7.
  const int item = m_nTopIndex + (pt.y - rows.top) / m_nItemHeight;
  if (item >= GetItemCount()) return -1;
  int left = rows.left - m_nOffsetX;
  for (int col = 0; col < GetColumnCount(); ++col) {
    const int right = left + GetColumnWidth(col);
    if (pt.x >= left && pt.x < right) {
      pInfo->iItem = item;
      pInfo->iSubItem = col;
      // Only x is compared, so the strip above and below the box counts as the box too.
      const bool onCheck = col == 0 && (m_dwExStyle & LVS_EX_CHECKBOXES) &&
                           pt.x >= left + kCheckInset && pt.x < left + kCheckInset + kCheckSize;
      pInfo->flags = onCheck ? LVHT_ONITEMSTATEICON : LVHT_ONITEMLABEL;
      return item;
    }
    left = right;
  }
  return -1;
}

// 0 or less goes back to the measured height.
void CListCtrl::SetRowHeight(int cy) {
  m_nRowHeight = std::max(0, cy);
  MeasureRows();
  RecalcLayout();
  if (m_hWnd) Invalidate();
}

// A height set by SetRowHeight wins outright. Otherwise the text height is the proposal, the
// parent of an owner-drawn list may replace it, and the check box sets a least height of 16. The
// result is never below 1, since it is used as a divisor. RecalcLayout has to follow.
void CListCtrl::MeasureRows() {
  if (m_nRowHeight > 0) {
    m_nItemHeight = m_nRowHeight;
    return;
  }
  int height = TextHeightOf(this) + kRowPadY;
  if ((GetStyle() & LVS_OWNERDRAWFIXED) && GetParent()) {
    MEASUREITEMSTRUCT mis{
        ODT_LISTVIEW, static_cast<UINT>(GetDlgCtrlID()), 0, 0, static_cast<UINT>(height), 0};
    // Sent whenever the height is measured, the first time from OnCreate, so the parent must be
    // able to answer while the list is still being created. An answer of 0 keeps the proposal.
    GetParent()->SendMessage(WM_MEASUREITEM, static_cast<WPARAM>(GetDlgCtrlID()),
                             reinterpret_cast<LPARAM>(&mis));
    if (mis.itemHeight > 0) height = static_cast<int>(mis.itemHeight);
  }
  if (m_dwExStyle & LVS_EX_CHECKBOXES) height = std::max(height, kCheckSize + 3);
  m_nItemHeight = std::max(1, height);
}

// Places the header, decides which bars are needed and clamps the scroll position. Does nothing
// without a window; OnCreate calls it once there is one.
void CListCtrl::RecalcLayout() {
  if (!m_hWnd) return;
  CRect client;
  GetClientRect(&client);
  CHeaderCtrl* header = GetHeaderCtrl();
  const bool shown = header && !(GetStyle() & LVS_NOCOLUMNHEADER);
  const int headerHeight = shown ? header->GetDesiredHeight() : 0;
  if (header) header->MoveWindow(0, 0, client.Width(), headerHeight, TRUE);
  const int total = Cols().GetTotalWidth();
  const int cxV = GetSystemMetrics(SM_CXVSCROLL);
  const int cyH = GetSystemMetrics(SM_CYHSCROLL);
  BOOL v = FALSE;
  BOOL h = FALSE;
  // Each bar takes room from the other's direction: settle them in two rounds.
  for (int round = 0; round < 2; ++round) {
    // Six rows of 16 need 96 of 100 pixels and fit, but if the columns are too wide, the second
    // round leaves 84 beside a 16-pixel bar and the vertical one appears too. Less room never
    // makes a bar needless, so two rounds are enough.
    const int rowsHeight = client.Height() - headerHeight - (h ? cyH : 0);
    const int rowsWidth = client.Width() - (v ? cxV : 0);
    v = GetItemCount() * m_nItemHeight > rowsHeight;
    h = total > rowsWidth;
  }
  // Stored before ScrollTo, which reads them through RowsRect and GetCountPerPage.
  m_bVScroll = v;
  m_bHScroll = h;
  // The same position again, only to have it clamped to the new sizes.
  ScrollTo(m_nTopIndex, m_nOffsetX);
}

// The one place that limits the position, so callers may pass values out of range. With 20 rows
// and 8 to a page the top index ends at 12; a list shorter than a page stays at 0.
void CListCtrl::ScrollTo(int nTopIndex, int nOffsetX) {
  const int page = std::max(1, GetCountPerPage());
  nTopIndex = std::clamp(nTopIndex, 0, std::max(0, GetItemCount() - page));
  const int maxX = std::max(0, Cols().GetTotalWidth() - RowsRect().Width());
  nOffsetX = std::clamp(nOffsetX, 0, maxX);
  if (nTopIndex == m_nTopIndex && nOffsetX == m_nOffsetX) return;
  const bool rowsMoved = nTopIndex != m_nTopIndex;
  m_nTopIndex = nTopIndex;
  m_nOffsetX = nOffsetX;
  Cols().SetScrollOffset(nOffsetX);
  if (m_hWnd) Invalidate();
  // Called last, with the new position already stored, and only for a vertical move.
  if (rowsMoved) OnScrolled();
}

void CListCtrl::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  RecalcLayout();
}

// OnPaint fills everything below the header itself, and the header covers the rest.
BOOL CListCtrl::OnEraseBkgnd(CDC*) { return TRUE; }

void CListCtrl::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  CFont* font = GetFont();
  CFont* old = font ? dc.SelectObject(font) : nullptr;
  const CRect rows = RowsRect();
  CRect below(client.left, rows.top, client.right, client.bottom);
  dc.FillSolidRect(&below, GetSysColor(COLOR_WINDOW));
  const int saved = dc.SaveDC();
  // Keeps a half-visible last row and cells scrolled sideways from running into the bars.
  dc.IntersectClipRect(&rows);
  for (int i = m_nTopIndex; i < GetItemCount(); ++i) {
    CRect rc;
    GetItemRect(i, &rc, LVIR_BOUNDS);
    if (rc.top >= rows.bottom) break;
    DrawRow(&dc, i, rc);
  }
  if (m_dwExStyle & LVS_EX_GRIDLINES) {
    CPen grid(PS_SOLID, 1, GetSysColor(COLOR_BTNFACE));
    CPen* oldPen = dc.SelectObject(&grid);
    int x = rows.left - m_nOffsetX;
    for (int c = 0; c < GetColumnCount(); ++c) {
      x += GetColumnWidth(c);
      dc.MoveTo(x - 1, rows.top);
      dc.LineTo(x - 1, rows.bottom);
    }
    // The lines go on below the last row down to the end of the area, at the same spacing as the
    // rows.
    for (int y = rows.top + m_nItemHeight - 1; y < rows.bottom; y += m_nItemHeight) {
      dc.MoveTo(rows.left, y);
      dc.LineTo(rows.right, y);
    }
    dc.SelectObject(oldPen);
  }
  // Lifts the clip, as the bars lie outside the row area and could not be drawn under it.
  dc.RestoreDC(saved);
  DrawScrollBars(&dc);
  if (old) dc.SelectObject(old);
}

// Gives the row its own colours, which stay with it when it is moved by a sort. The highlight
// takes their place while the row is selected.
BOOL CListCtrl::SetItemColors(int nItem, COLORREF clrText, COLORREF clrBack) {
  if (nItem < 0 || nItem >= GetItemCount()) return FALSE;
  Row& row = m_rows[static_cast<size_t>(nItem)];
  row.bColors = true;
  row.clrText = clrText;
  row.clrBack = clrBack;
  if (m_hWnd) Invalidate(FALSE);
  return TRUE;
}

// FALSE also for a row that uses the standard colours; the outputs are then left untouched. Either
// pointer may be null.
BOOL CListCtrl::GetItemColors(int nItem, COLORREF* pText, COLORREF* pBack) const {
  if (nItem < 0 || nItem >= GetItemCount()) return FALSE;
  const Row& row = m_rows[static_cast<size_t>(nItem)];
  if (!row.bColors) return FALSE;
  if (pText) *pText = row.clrText;
  if (pBack) *pBack = row.clrBack;
  return TRUE;
}

// An owner-drawn list leaves the whole row to its parent, check box included. Otherwise the
// background is laid first, then each cell's box and text over it.
void CListCtrl::DrawRow(CDC* pDC, int nItem, const CRect& rcRow) {
  const Row& row = m_rows[static_cast<size_t>(nItem)];
  const bool selected = (row.state & LVIS_SELECTED) != 0;
  if (GetStyle() & LVS_OWNERDRAWFIXED) {
    CWnd* parent = GetParent();
    if (!parent) return;
    DRAWITEMSTRUCT dis{
        ODT_LISTVIEW,
        static_cast<UINT>(GetDlgCtrlID()),
        static_cast<UINT>(nItem),
        ODA_DRAWENTIRE,
        (selected ? ODS_SELECTED : 0u) | ((row.state & LVIS_FOCUSED) ? ODS_FOCUS : 0u),
        m_hWnd,
        pDC->m_hDC,
        rcRow,
        row.data};
    // The parent may change font, colours or clipping in this DC; restoring it keeps that from the
    // next row.
    const int saved = pDC->SaveDC();
    parent->SendMessage(WM_DRAWITEM, static_cast<WPARAM>(GetDlgCtrlID()),
                        reinterpret_cast<LPARAM>(&dis));
    pDC->RestoreDC(saved);
    return;
  }
  const COLORREF back = selected ? GetSysColor(COLOR_HIGHLIGHT) : GetSysColor(COLOR_WINDOW);
  const COLORREF text = selected ? GetSysColor(COLOR_HIGHLIGHTTEXT) : GetSysColor(COLOR_WINDOWTEXT);
  CRect fill = rcRow;
  // Without LVS_EX_FULLROWSELECT the highlight covers only column 0.
  if (!(m_dwExStyle & LVS_EX_FULLROWSELECT)) fill.right = fill.left + GetColumnWidth(0);
  if (selected)
    pDC->FillSolidRect(&fill, back);
  else if (row.bColors)
    pDC->FillSolidRect(&rcRow, row.clrBack);
  // Also used in a selected row, for cells right of the highlight, where the highlight's text
  // colour would stand on the plain background.
  const COLORREF normal = row.bColors ? row.clrText : GetSysColor(COLOR_WINDOWTEXT);
  pDC->SetBkMode(TRANSPARENT);
  int x = rcRow.left;
  for (int c = 0; c < GetColumnCount(); ++c) {
    const int w = GetColumnWidth(c);
    CRect cell(x, rcRow.top, x + w, rcRow.bottom);
    if (c == 0 && (m_dwExStyle & LVS_EX_CHECKBOXES)) {
      // Centred in the row's height: a row of 20 leaves (20 - 13) / 2 = 3 pixels above the box.
      DrawCheckBox(pDC, row.state,
                   CPoint(x + kCheckInset, rcRow.top + (rcRow.Height() - kCheckSize) / 2));
      cell.left += kCheckInset + kCheckSize;
    }
    // Moved on before the test below, so that skipping an empty cell does not shift the cells
    // after it.
    x += w;
    if (c >= static_cast<int>(row.texts.size()) || row.texts[static_cast<size_t>(c)].empty())
      continue;
    const bool inFill = cell.left < fill.right;
    pDC->SetTextColor(selected && inFill ? text : normal);
    cell.DeflateRect(kTextInset, 0);
    pDC->DrawText(
        row.texts[static_cast<size_t>(c)], &cell,
        AlignOf(GetColumnFormat(c)) | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
}

// Fills the box with the window colour first, so that it stands out on a highlighted row as well.
void CListCtrl::DrawCheckBox(CDC* pDC, UINT nState, CPoint topLeft) {
  const CRect box(topLeft.x, topLeft.y, topLeft.x + kCheckSize, topLeft.y + kCheckSize);
  const COLORREF dark = GetSysColor(COLOR_BTNSHADOW);
  pDC->FillSolidRect(&box, GetSysColor(COLOR_WINDOW));
  pDC->Draw3dRect(&box, dark, dark);
  if (StateImageOf(nState) != kCheckedImage) return;
  // A tick of two strokes, three pixels thick.
  const COLORREF mark = GetSysColor(COLOR_WINDOWTEXT);
  // k moves both strokes down to thicken them. From the box's corner the short one runs from (3,
  // 5) to (5, 7), the long one from there up to (9, 3); the lowest pixel is at 9, inside the 13 of
  // the box.
  for (int k = 0; k < 3; ++k) {
    for (int d = 0; d < 3; ++d) pDC->SetPixel(box.left + 3 + d, box.top + 5 + d + k, mark);
    for (int d = 0; d < 5; ++d) pDC->SetPixel(box.left + 5 + d, box.top + 7 - d + k, mark);
  }
}

// The bars are painted, not windows of their own. OnLButtonDown works out the vertical thumb again
// with the same sums, so the two must change together.
void CListCtrl::DrawScrollBars(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  const CRect rows = RowsRect();
  const COLORREF track = GetSysColor(COLOR_BTNFACE);
  const COLORREF thumb = GetSysColor(COLOR_BTNSHADOW);
  if (m_bVScroll) {
    CRect bar(rows.right, rows.top, client.right, rows.bottom);
    pDC->FillSolidRect(&bar, track);
    const int count = GetItemCount();
    const int page = std::max(1, GetCountPerPage());
    if (count > 0 && bar.Height() > 0) {
      // A bar of 200 pixels for 50 rows, 10 to a page and top index 20, puts the thumb 80 down and
      // makes it 40 long. It is at least 8 long and is cut off at the bar's end.
      const int top = bar.top + bar.Height() * m_nTopIndex / count;
      const int len = std::max(8, bar.Height() * std::min(page, count) / count);
      CRect t(bar.left + 2, top, bar.right - 2, std::min<LONG>(bar.bottom, top + len));
      pDC->FillSolidRect(&t, thumb);
    }
  }
  if (m_bHScroll) {
    CRect bar(rows.left, rows.bottom, rows.right, client.bottom);
    pDC->FillSolidRect(&bar, track);
    // At least 1, as it is divided by.
    const int total = std::max(1, Cols().GetTotalWidth());
    if (bar.Width() > 0) {
      const int left = bar.left + bar.Width() * m_nOffsetX / total;
      const int len = std::max(8, bar.Width() * std::min(rows.Width(), total) / total);
      CRect t(left, bar.top + 2, std::min<LONG>(bar.right, left + len), bar.bottom - 2);
      pDC->FillSolidRect(&t, thumb);
    }
  }
  if (m_bVScroll && m_bHScroll) {
    CRect corner(rows.right, rows.bottom, client.right, client.bottom);
    pDC->FillSolidRect(&corner, track);
  }
}

// Answers what the parent returns, which for LVN_ITEMCHANGING means a veto if not 0. The structure
// is on the stack and valid only during the call.
LRESULT CListCtrl::NotifyItem(UINT nCode, int nItem, int nSubItem, UINT nNew, UINT nOld) {
  CWnd* parent = GetParent();
  if (!parent) return 0;
  NMLISTVIEW nm{};
  nm.hdr = NMHDR{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), nCode};
  nm.iItem = nItem;
  nm.iSubItem = nSubItem;
  nm.uNewState = nNew;
  nm.uOldState = nOld;
  nm.uChanged = nCode == LVN_COLUMNCLICK ? 0 : LVIF_STATE;
  nm.lParam = static_cast<LPARAM>(GetItemData(nItem));
  return parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()),
                             reinterpret_cast<LPARAM>(&nm));
}

// The way for changes by mouse and keyboard: ask the parent, store, then tell it. FALSE means the
// parent refused or the window is gone. After TRUE the window may still have been destroyed by the
// second notice, so callers check it.
BOOL CListCtrl::ChangeStateByUser(int nItem, UINT nState, UINT nMask) {
  const UINT old = GetItemState(nItem, ~0u);
  const UINT now = (old & ~nMask) | (nState & nMask);
  // Nothing would change, so no notices are sent; clicking the selected row again stays quiet.
  if (old == now) return TRUE;
  if (NotifyItem(LVN_ITEMCHANGING, nItem, 0, now, old) != 0) return FALSE;
  if (!IsWindow(m_hWnd)) return FALSE;
  m_rows[static_cast<size_t>(nItem)].state = now;
  Invalidate();
  // Sent after the state is stored, so a parent that reads the row back sees the new one.
  NotifyItem(LVN_ITEMCHANGED, nItem, 0, now, old);
  return TRUE;
}

// Leaves exactly this row selected and focused if the parent agrees. A veto stops the work
// halfway: rows already cleared stay cleared and nItem is not selected.
void CListCtrl::SelectByUser(int nItem) {
  if (nItem < 0 || nItem >= GetItemCount()) return;
  // The rows that lose the selection first, as the system tells them.
  for (int i = 0; i < GetItemCount(); ++i) {
    if (i == nItem) continue;
    if (GetItemState(i, LVIS_SELECTED | LVIS_FOCUSED) &&
        !ChangeStateByUser(i, 0, LVIS_SELECTED | LVIS_FOCUSED))
      return;
    // Each notice lets the parent destroy the window or delete rows, so both are looked at again
    // before going on.
    if (!IsWindow(m_hWnd) || nItem >= GetItemCount()) return;
  }
  ChangeStateByUser(nItem, LVIS_SELECTED | LVIS_FOCUSED, LVIS_SELECTED | LVIS_FOCUSED);
  if (IsWindow(m_hWnd)) EnsureVisible(nItem, FALSE);
}

// Takes the focus so that the arrow keys work afterwards. The bars are tried before the rows, and
// a click there sends no notice.
void CListCtrl::OnLButtonDown(UINT, CPoint point) {
  SetFocus();
  const CRect rows = RowsRect();
  CRect client;
  GetClientRect(&client);
  if (m_bVScroll && point.x >= rows.right && point.y >= rows.top && point.y < rows.bottom) {
    const int page = std::max(1, GetCountPerPage());
    const int count = GetItemCount();
    // Above the thumb goes a page up, below it a page down; on the thumb itself nothing moves.
    const int thumbTop = rows.top + rows.Height() * m_nTopIndex / std::max(1, count);
    const int thumbLen = std::max(8, rows.Height() * std::min(page, count) / std::max(1, count));
    if (point.y < thumbTop)
      ScrollTo(m_nTopIndex - page, m_nOffsetX);
    else if (point.y >= thumbTop + thumbLen)
      ScrollTo(m_nTopIndex + page, m_nOffsetX);
    return;
  }
  if (m_bHScroll && point.y >= rows.bottom && point.x < rows.right) {
    // The bar's left half scrolls left and its right half right, by half the visible width.
    ScrollTo(m_nTopIndex, point.x < rows.Width() / 2 ? m_nOffsetX - rows.Width() / 2
                                                     : m_nOffsetX + rows.Width() / 2);
    return;
  }
  NotifyClick(NM_CLICK, point, true);
}

// Goes through the parent's veto like a selection, and does nothing without LVS_EX_CHECKBOXES.
void CListCtrl::ToggleCheckByUser(int nItem) {
  if (nItem < 0 || nItem >= GetItemCount() || !(m_dwExStyle & LVS_EX_CHECKBOXES)) return;
  ChangeStateByUser(nItem, INDEXTOSTATEIMAGEMASK(GetCheck(nItem) ? kUncheckedImage : kCheckedImage),
                    LVIS_STATEIMAGEMASK);
}

// Does not select, as the first click of the pair has done that.
void CListCtrl::OnLButtonDblClk(UINT, CPoint point) { NotifyClick(NM_DBLCLK, point, false); }

void CListCtrl::OnRButtonDown(UINT, CPoint point) {
  SetFocus();
  NotifyClick(NM_RCLICK, point, true);
}

// The order is check box, selection, then the notice, so the parent finds both up to date. A click
// on an empty spot is reported too, with item -1 and data 0.
void CListCtrl::NotifyClick(UINT nCode, CPoint point, bool bSelect) {
  LVHITTESTINFO info{POINT{point.x, point.y}, 0, -1, -1};
  SubItemHitTest(&info);
  // Kept in a local because a parent that destroys the list in a notice may take the object with
  // it, and then no member can be read.
  const HWND self = m_hWnd;
  if (nCode == NM_CLICK && info.iItem >= 0 && (info.flags & LVHT_ONITEMSTATEICON)) {
    ToggleCheckByUser(info.iItem);
    if (!::IsWindow(self)) return;
  }
  if (bSelect && info.iItem >= 0) {
    SelectByUser(info.iItem);
    if (!::IsWindow(self)) return;
    // Paints the new selection before the notice, so it shows even if the parent's handler takes
    // long or opens a menu.
    UpdateWindow();
  }
  CWnd* parent = GetParent();
  if (!parent) return;
  NMITEMACTIVATE nm{};
  nm.hdr = NMHDR{m_hWnd, static_cast<UINT_PTR>(GetDlgCtrlID()), nCode};
  nm.iItem = info.iItem;
  nm.iSubItem = info.iSubItem;
  nm.ptAction = POINT{point.x, point.y};
  nm.lParam = static_cast<LPARAM>(GetItemData(info.iItem));
  parent->SendMessage(WM_NOTIFY, static_cast<WPARAM>(GetDlgCtrlID()),
                      reinterpret_cast<LPARAM>(&nm));
}

void CListCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar*) {
  const int page = std::max(1, GetCountPerPage());
  switch (nSBCode) {
    case SB_LINEUP:
      ScrollTo(m_nTopIndex - 1, m_nOffsetX);
      break;
    case SB_LINEDOWN:
      ScrollTo(m_nTopIndex + 1, m_nOffsetX);
      break;
    case SB_PAGEUP:
      ScrollTo(m_nTopIndex - page, m_nOffsetX);
      break;
    case SB_PAGEDOWN:
      ScrollTo(m_nTopIndex + page, m_nOffsetX);
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      // The position is a row index, not pixels.
      ScrollTo(static_cast<int>(nPos), m_nOffsetX);
      break;
    case SB_TOP:
      ScrollTo(0, m_nOffsetX);
      break;
    case SB_BOTTOM:
      // Past the end on purpose: ScrollTo brings it back to the last full page.
      ScrollTo(GetItemCount(), m_nOffsetX);
      break;
    default:
      break;
  }
}

BOOL CListCtrl::OnMouseWheel(UINT, short zDelta, CPoint) {
  // Turning the wheel away from the user is positive and moves towards the top: 240 gives 240 /
  // 120 * 3 = 6 rows up.
  ScrollTo(m_nTopIndex - zDelta / WHEEL_DELTA * kWheelRows, m_nOffsetX);
  return TRUE;
}

void CListCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  const int count = GetItemCount();
  // An empty list has no row to go to, and the clamp at the end needs count - 1 not below 0.
  if (count == 0) return CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
  const int focused = GetNextItem(-1, LVNI_FOCUSED);
  const int page = std::max(1, GetCountPerPage());
  // With no focused row, focused is -1: up and down go to the first row, a page down to row page -
  // 1. Results out of range are clamped at the end.
  int next = -1;
  switch (nChar) {
    case VK_UP:
      next = focused < 0 ? 0 : focused - 1;
      break;
    case VK_DOWN:
      next = focused < 0 ? 0 : focused + 1;
      break;
    case VK_PRIOR:
      next = focused - page;
      break;
    case VK_NEXT:
      next = focused + page;
      break;
    case VK_HOME:
      next = 0;
      break;
    case VK_END:
      next = count - 1;
      break;
    case VK_SPACE:
      if (!(m_dwExStyle & LVS_EX_CHECKBOXES)) return CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
      // Falls back on the first selected row; if there is none either, ToggleCheckByUser refuses
      // the -1.
      ToggleCheckByUser(focused >= 0 ? focused : GetNextItem(-1, LVNI_SELECTED));
      return;
    default:
      return CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
  }
  SelectByUser(std::clamp(next, 0, count - 1));
}

BOOL CListCtrl::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (hdr && m_hHeader && hdr->hwndFrom == m_hHeader) {
    // The header's notices go on to the list's parent, as the system's list passes them.
    CWnd* parent = GetParent();
    const HWND self = m_hWnd;
    const LRESULT r = parent ? parent->SendMessage(WM_NOTIFY, wParam, lParam) : 0;
    if (pResult) *pResult = r;
    // The parent may have destroyed the list. The notice can still be read below, as it lives in
    // the header's NotifyParent, which has not returned.
    if (!IsWindow(self)) return TRUE;
    if (hdr->code == HDN_ENDTRACKA) {
      // The dragged width may call for a bar or make one needless, which was not settled during
      // the drag.
      RecalcLayout();
      Invalidate();
    } else if (hdr->code == HDN_ITEMCLICK || hdr->code == NM_RCLICK) {
      OnHeaderClick(reinterpret_cast<NMHEADER*>(lParam)->iItem, hdr->code == NM_RCLICK);
    }
    return TRUE;
  }
  return CWnd::OnNotify(wParam, lParam, pResult);
}

LRESULT CListCtrl::DefWindowProc(UINT message, WPARAM wParam, LPARAM lParam) {
  if (message == WM_SETFONT) {
    // The base class goes first, since MeasureRows reads the font back from the window. The header
    // gets it next, as RecalcLayout takes its height from its own text.
    const LRESULT r = CWnd::DefWindowProc(message, wParam, lParam);
    if (CHeaderCtrl* header = GetHeaderCtrl()) header->SendMessage(WM_SETFONT, wParam, lParam);
    MeasureRows();
    RecalcLayout();
    return r;
  }
  return CWnd::DefWindowProc(message, wParam, lParam);
}

// Tells the parent which column was clicked; sorting and setting the arrow are left to the
// program.
void CListCtrl::OnHeaderClick(int nCol, BOOL bRight) {
  if (bRight || (GetStyle() & LVS_NOSORTHEADER)) return;
  NotifyItem(LVN_COLUMNCLICK, -1, nCol, 0, 0);
}

// Shows the arrow on one column and takes it from the others. An index that is no column, such as
// -1, removes it altogether. The rows are not sorted by this.
void CListCtrl::SetSortArrow(int nCol, BOOL bAscending) {
  CHeaderCtrl& cols = Cols();
  for (int i = 0; i < cols.GetItemCount(); ++i) {
    HDITEM item;
    item.mask = HDI_FORMAT;
    cols.GetItem(i, &item);
    item.fmt &= ~(HDF_SORTUP | HDF_SORTDOWN);
    if (i == nCol) item.fmt |= bAscending ? HDF_SORTUP : HDF_SORTDOWN;
    cols.SetItem(i, &item);
  }
}

int CListCtrl::GetSortArrowColumn() const {
  for (int i = 0; i < GetColumnCount(); ++i)
    if (GetColumnFormat(i) & (HDF_SORTUP | HDF_SORTDOWN)) return i;
  return -1;
}

// TRUE as well when no column has an arrow.
BOOL CListCtrl::IsSortArrowAscending() const {
  const int col = GetSortArrowColumn();
  return col < 0 || (GetColumnFormat(col) & HDF_SORTUP) != 0;
}

// Compares the rows' data values. Equal rows keep their order, so sorting by one key and then
// another leaves the first as the order within the second. State and colours move with the rows.
// The compare function must not change the list.
BOOL CListCtrl::SortItems(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData) {
  if (!pfnCompare) return FALSE;
  std::stable_sort(m_rows.begin(), m_rows.end(), [&](const Row& a, const Row& b) {
    return pfnCompare(static_cast<LPARAM>(a.data), static_cast<LPARAM>(b.data),
                      static_cast<LPARAM>(dwData)) < 0;
  });
  if (m_hWnd) Invalidate();
  return TRUE;
}

// The compare function gets row indexes instead of data. They mean the order before the sort, so
// the indexes are sorted first and the rows stay put, letting it read cells with GetItemText.
BOOL CListCtrl::SortItemsEx(PFNLVCOMPARE pfnCompare, DWORD_PTR dwData) {
  if (!pfnCompare) return FALSE;
  std::vector<int> order(m_rows.size());
  std::iota(order.begin(), order.end(), 0);
  std::stable_sort(order.begin(), order.end(),
                   [&](int a, int b) { return pfnCompare(a, b, static_cast<LPARAM>(dwData)) < 0; });
  std::vector<Row> sorted;
  sorted.reserve(m_rows.size());
  // An order of {2, 0, 1} puts old row 2 first. The rows moved from are left hollow until the next
  // statement replaces them.
  for (int i : order) sorted.push_back(std::move(m_rows[static_cast<size_t>(i)]));
  m_rows = std::move(sorted);
  if (m_hWnd) Invalidate();
  return TRUE;
}
