/*
 * Keeps a tree of check items and draws it as a flat list of equally high rows. A row number is an
 * item's place in the walk of ForEachItem, parent before children, and painting, hit testing,
 * keyboard moves and scrolling all count rows that way. A toggle by mouse or Space goes through
 * ToggleItem, which sets the subtree, recomputes the ancestors and then tells the parent window.
 * SetTopRow moves the view and UpdateScrollBar keeps the top row in range and the bar in step, so
 * a change in the number of rows must be followed by UpdateScrollBar.
 */
#include "qo/news/CheckTreeCtrl.h"

#include <algorithm>

#include "qoUI/FlatScrollbar.h"
#include "win/Dc.h"
#include "win/Gdi.h"

namespace {

constexpr int kIndent = 16;
constexpr int kMarkGap = 4;
constexpr COLORREF kBack = RGB(255, 255, 255);
constexpr COLORREF kText = RGB(0, 0, 0);
constexpr COLORREF kSelectBack = RGB(0, 120, 215);
constexpr COLORREF kMark = RGB(0, 0, 0);
constexpr COLORREF kPartial = RGB(128, 128, 128);

// Calls the function on an item before its children, which gives the drawing order. The function
// must not add or remove items, since the vectors are being iterated.
void ForEachIn(std::vector<std::unique_ptr<CCheckTreeCtrl::Item>>& items,
               const std::function<void(CCheckTreeCtrl::Item&)>& fn) {
  for (auto& item : items) {
    fn(*item);
    ForEachIn(item->children, fn);
  }
}

void SetSubtree(CCheckTreeCtrl::Item& item, int nImage) {
  item.image = nImage;
  item.checked = nImage != 0;
  for (auto& child : item.children) SetSubtree(*child, nImage);
}

int DepthOf(const CCheckTreeCtrl::Item& item) {
  int depth = 0;
  for (const CCheckTreeCtrl::Item* p = item.parent; p; p = p->parent) ++depth;
  return depth;
}

}  // namespace

CCheckTreeCtrl::CCheckTreeCtrl() = default;

CCheckTreeCtrl::~CCheckTreeCtrl() {
  // The window goes here, while the members its handlers use still exist.
  if (m_hWnd) DestroyWindow();
}

BOOL CCheckTreeCtrl::Create(DWORD dwStyle, const RECT& rect, CWnd* pParentWnd, UINT nID) {
  if (!CWnd::Create(nullptr, "", dwStyle, rect, pParentWnd, nID)) return FALSE;
  auto bar = std::make_unique<CFlatScrollbar>();
  if (!bar->Create(WS_CHILD | SBS_VERT, CRect(0, 0, 0, 0), this, kScrollBarId, 1)) return FALSE;
  m_pScrollBar = std::move(bar);
  UpdateScrollBar();
  return TRUE;
}

BOOL CCheckTreeCtrl::HasScrollBar() const {
  return m_pScrollBar && m_pScrollBar->GetSafeHwnd() && m_pScrollBar->IsWindowVisible();
}

void CCheckTreeCtrl::UpdateScrollBar() {
  // The window can get a size before Create has stored the bar, so a missing bar is normal here.
  if (!m_pScrollBar || !m_pScrollBar->GetSafeHwnd()) return;
  const int rows = RowCount();
  const int page = VisibleRows();
  // Pulls the view back when rows have gone or the window has grown: with 30 rows and a page of 10
  // the top row is at most 20.
  m_nTopRow = std::clamp(m_nTopRow, 0, std::max(0, rows - page));
  if (rows <= page) {
    m_pScrollBar->ShowWindow(SW_HIDE);
    return;
  }
  CRect client;
  GetClientRect(&client);
  const int width = GetSystemMetrics(SM_CXVSCROLL);
  m_pScrollBar->MoveWindow(client.right - width, 0, width, client.Height());
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  // The range counts from 0 and includes its last row. With 30 rows and a page of 10 the thumb
  // stops at 29 - 10 + 1 = 20, the same limit as the clamp above.
  info.nMax = rows - 1;
  info.nPage = static_cast<UINT>(page);
  info.nPos = m_nTopRow;
  m_pScrollBar->SetScrollInfo(&info, TRUE);
  m_pScrollBar->ShowWindow(SW_SHOW);
}

void CCheckTreeCtrl::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  UpdateScrollBar();
}

void CCheckTreeCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pScrollBar*/) {
  const int page = VisibleRows();
  switch (nSBCode) {
    case SB_LINEUP:
      SetTopRow(m_nTopRow - 1);
      break;
    case SB_LINEDOWN:
      SetTopRow(m_nTopRow + 1);
      break;
    case SB_PAGEUP:
      SetTopRow(m_nTopRow - page);
      break;
    case SB_PAGEDOWN:
      SetTopRow(m_nTopRow + page);
      break;
    case SB_THUMBTRACK:
    case SB_THUMBPOSITION:
      SetTopRow(static_cast<int>(nPos));
      break;
    case SB_TOP:
      SetTopRow(0);
      break;
    case SB_BOTTOM:
      // Deliberately past the end; SetTopRow cuts it to the last full page.
      SetTopRow(RowCount());
      break;
    default:
      break;
  }
}

// The tree owns the item. The returned pointer stays good while siblings are added, because the
// vectors hold pointers, and ends with DeleteAllItems. The marks of the parents are not
// recomputed.
CCheckTreeCtrl::Item* CCheckTreeCtrl::InsertItem(const std::string& text, DWORD_PTR data,
                                                 Item* pParent) {
  auto item = std::make_unique<Item>();
  item->text = text;
  item->data = data;
  item->parent = pParent;
  Item* raw = item.get();
  (pParent ? pParent->children : m_roots).push_back(std::move(item));
  if (m_hWnd) {
    UpdateScrollBar();
    Invalidate(FALSE);
  }
  return raw;
}

void CCheckTreeCtrl::DeleteAllItems() {
  // The selection is a bare pointer into the tree, so it is cleared before the items are freed.
  m_pSelected = nullptr;
  m_nTopRow = 0;
  m_roots.clear();
  if (m_hWnd) {
    UpdateScrollBar();
    Invalidate(FALSE);
  }
}

void CCheckTreeCtrl::ForEachItem(const std::function<void(Item&)>& fn) { ForEachIn(m_roots, fn); }

BOOL CCheckTreeCtrl::AnyRootChecked() const {
  for (const auto& root : m_roots)
    if (root->checked) return TRUE;
  return FALSE;
}

// Changes the picture of this one item: its checked flag, its children and its parents stay as
// they are, and the parent window is not told.
void CCheckTreeCtrl::SetItemImage(Item* pItem, int nImage) {
  if (!pItem) return;
  pItem->image = nImage;
  if (m_hWnd) Invalidate(FALSE);
}

void CCheckTreeCtrl::SetCheck(Item* pItem, BOOL bCheck) {
  if (!pItem) return;
  pItem->checked = bCheck ? TRUE : FALSE;
  if (m_hWnd) Invalidate(FALSE);
}

void CCheckTreeCtrl::SetAllChecks(int nImage) {
  ForEachItem([nImage](Item& item) {
    item.image = nImage;
    item.checked = FALSE;
  });
  if (m_hWnd) Invalidate(FALSE);
}

// Walks from the given item up to its root, each level using the image just computed below it.
// Children with images 1, 0 and 2 give one full and some marked, so the parent gets 2. A partly
// checked item also counts as checked, which is what AnyRootChecked reports.
void CCheckTreeCtrl::Recompute(Item* pParent) {
  for (Item* p = pParent; p; p = p->parent) {
    size_t full = 0;
    bool some = false;
    for (const auto& child : p->children) {
      if (child->image == 1) ++full;
      if (child->image != 0) some = true;
    }
    p->image = full == p->children.size() ? 1 : (some ? 2 : 0);
    p->checked = p->image != 0;
  }
}

void CCheckTreeCtrl::ToggleItem(Item* pItem) {
  if (!pItem) return;
  // A partly checked item (2) is cleared by a toggle, as a checked one is; only image 0 turns to
  // 1.
  SetSubtree(*pItem, pItem->image == 0 ? 1 : 0);
  Recompute(pItem->parent);
  if (m_hWnd) {
    Invalidate(FALSE);
    if (CWnd* parent = GetParent())
      parent->SendMessage(kCheckChangedMessage, static_cast<WPARAM>(GetDlgCtrlID()),
                          AnyRootChecked() ? 1 : 0);
  }
}

// The walk does not stop at the hit, so each lookup costs a pass over the whole tree. A negative
// row finds nothing.
CCheckTreeCtrl::Item* CCheckTreeCtrl::ItemAtRow(int nRow) {
  Item* found = nullptr;
  int row = 0;
  ForEachItem([&](Item& item) {
    if (row++ == nRow) found = &item;
  });
  return found;
}

int CCheckTreeCtrl::RowCount() {
  int rows = 0;
  ForEachItem([&](Item&) { ++rows; });
  return rows;
}

int CCheckTreeCtrl::RowOf(const Item* pItem) {
  int row = 0;
  int found = -1;
  ForEachItem([&](Item& item) {
    if (&item == pItem) found = row;
    ++row;
  });
  return found;
}

// Counts whole rows only, 100 pixels giving 6 rows of 16, and never less than 1, so that paging
// still moves in a very low window.
int CCheckTreeCtrl::VisibleRows() const {
  CRect client;
  if (m_hWnd) GetClientRect(&client);
  return std::max(1, client.Height() / m_nRowHeight);
}

void CCheckTreeCtrl::SetTopRow(int nRow) {
  const int top = std::clamp(nRow, 0, std::max(0, RowCount() - VisibleRows()));
  if (top == m_nTopRow) return;
  m_nTopRow = top;
  if (m_hWnd) {
    UpdateScrollBar();
    Invalidate(FALSE);
  }
}

void CCheckTreeCtrl::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  dc.FillSolidRect(&client, kBack);
  if (CFont* font = GetFont()) dc.SelectObject(font);
  dc.SetBkMode(TRANSPARENT);
  // The text stops at the scroll bar, which draws itself.
  const int right = HasScrollBar() ? client.right - GetSystemMetrics(SM_CXVSCROLL) : client.right;
  // Starts above the window by the rows scrolled away: with top row 3 the walk begins at -48 and
  // row 3 lands at 0.
  int y = -m_nTopRow * m_nRowHeight;
  ForEachItem([&](Item& item) {
    if (y + m_nRowHeight <= 0 || y >= client.bottom) {
      // Rows out of view are not drawn but still take their height, or the later ones would move
      // up.
      y += m_nRowHeight;
      return;
    }
    const int x = 2 + DepthOf(item) * kIndent;
    // Centres the 11 pixel box in the 16 pixel row, 2 pixels from its top.
    const int top = y + (m_nRowHeight - kStateImageSize) / 2;
    const CRect box(x, top, x + kStateImageSize, top + kStateImageSize);
    dc.FillSolidRect(box.left, box.top, box.Width(), 1, kMark);
    dc.FillSolidRect(box.left, box.bottom - 1, box.Width(), 1, kMark);
    dc.FillSolidRect(box.left, box.top, 1, box.Height(), kMark);
    dc.FillSolidRect(box.right - 1, box.top, 1, box.Height(), kMark);
    if (item.image == 1)
      dc.FillSolidRect(box.left + 3, box.top + 3, box.Width() - 6, box.Height() - 6, kMark);
    else if (item.image == 2)
      dc.FillSolidRect(box.left + 3, box.top + 3, box.Width() - 6, box.Height() - 6, kPartial);
    const bool selected = &item == m_pSelected;
    CRect text(box.right + kMarkGap, y, right, y + m_nRowHeight);
    if (selected) dc.FillSolidRect(&text, kSelectBack);
    dc.SetTextColor(selected ? kBack : kText);
    dc.DrawText(item.text, &text, DT_LEFT | DT_VCENTER | DT_SINGLELINE);
    y += m_nRowHeight;
  });
}

void CCheckTreeCtrl::OnLButtonDown(UINT /*nFlags*/, CPoint point) {
  SetFocus();
  // Integer division rounds toward zero, so a small negative y would otherwise hit the top row.
  if (point.y < 0) return;
  Item* item = ItemAtRow(m_nTopRow + point.y / m_nRowHeight);
  if (!item) return;
  m_pSelected = item;
  Invalidate(FALSE);
  // Only the mark and the label toggle; the indent and the blank beyond the label select.
  const int left = 2 + DepthOf(*item) * kIndent;
  CClientDC dc(this);
  // The label must be measured in the font OnPaint draws with, or the clickable width would not
  // match the text.
  if (CFont* font = GetFont()) dc.SelectObject(font);
  const int right = left + kStateImageSize + kMarkGap + dc.GetTextExtent(item->text).cx;
  if (point.x >= left && point.x < right) ToggleItem(item);
}

void CCheckTreeCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  if (nChar == VK_SPACE && m_pSelected) {
    ToggleItem(m_pSelected);
    return;
  }
  const int rows = RowCount();
  const int page = VisibleRows();
  // -1 stands for no selection; the moves below then start from the top, and Down reaches row 0 by
  // itself.
  const int at = m_pSelected ? RowOf(m_pSelected) : -1;
  int to = -1;
  switch (nChar) {
    case VK_UP:
      to = at < 0 ? 0 : at - 1;
      break;
    case VK_DOWN:
      to = at + 1;
      break;
    case VK_PRIOR:
      to = at < 0 ? 0 : at - page;
      break;
    case VK_NEXT:
      to = at < 0 ? page - 1 : at + page;
      break;
    case VK_HOME:
      to = 0;
      break;
    case VK_END:
      to = rows - 1;
      break;
    default:
      CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
      return;
  }
  // Must come before the clamp, whose upper bound would be -1 in an empty tree.
  if (rows == 0) return;
  to = std::clamp(to, 0, rows - 1);
  m_pSelected = ItemAtRow(to);
  // The selection stays in view.
  if (to < m_nTopRow)
    SetTopRow(to);
  else if (to >= m_nTopRow + page)
    SetTopRow(to - page + 1);
  Invalidate(FALSE);
}

BOOL CCheckTreeCtrl::OnMouseWheel(UINT /*nFlags*/, short zDelta, CPoint /*pt*/) {
  constexpr int kWheelStep = 120;
  constexpr int kRowsPerStep = 3;
  // Turning the wheel away from the user gives a positive delta and moves up: 120 is 3 rows, 240
  // is 6.
  SetTopRow(m_nTopRow - zDelta / kWheelStep * kRowsPerStep);
  return TRUE;
}
