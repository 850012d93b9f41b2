/*
 * Draws a list of news headlines in three columns (marker, time, title) and turns keys, scrolling
 * and clicks into a selected item and a first visible item. The items stay in the owner's list,
 * and the grid holds indexes into it plus copies of the top and the selected record. Navigate
 * passes both indexes through NavigateNewsGrid, which works on plain numbers, and Remember then
 * renews the copies. When the list has changed, RestorePosition looks those copies up again to
 * find the new indexes. Drawing adds the first index to the row number, and a click is mapped back
 * the same way before its article is opened.
 */
#include "qo/tick/TickNewsGrid.h"

#include <algorithm>

#include "qo/base/AppWnd.h"
#include "qo/base/FontRef.h"
#include "qo/base/MainFrameHost.h"
#include "qo/document/ColorScheme.h"
#include "qo/marketdata/StockNewsList.h"
#include "qo/mode/ModeData.h"
#include "qo/news/NewsPopupWnd.h"
#include "qo/pane/PaneShared.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickNewsWnd.h"
#include "win/Dc.h"
#include "win/MessageBox.h"

IMPLEMENT_DYNAMIC(CNewsHeadlineGrid, CColumnGridWnd)
IMPLEMENT_DYNAMIC(CTickNewsGrid, CNewsHeadlineGrid)

namespace {

constexpr int kNgSlotBackground = 20;
constexpr int kNgSlotText = 21;
constexpr int kNgSlotHover = 202;
constexpr int kNgSlotEvenRow = 58;
constexpr int kNgSlotOddRow = 59;
constexpr int kNgSlotSelected = 35;
constexpr int kNgDefaultTextHeight = 12;
// The program's not-available text: for news without an article.
constexpr UINT kNgNotAvailable = 43695;

COLORREF NgColor(CColorScheme* colors, int slot) {
  return colors ? colors->GetColor(slot) : RGB(0, 0, 0);
}

}  // namespace

int CNewsHeadlineGrid::ItemCount() const {
  CNewsItemList* list = m_pOwner ? m_pOwner->GetItemList() : nullptr;
  return list ? list->GetCount() : 0;
}

// At least 1 even in a window too low for a row, because the paging and clamping arithmetic counts
// on a positive page size.
int CNewsHeadlineGrid::VisibleRows() const { return std::max(GetVisibleRowCount(), 1); }

void CNewsHeadlineGrid::ClampFirst() {
  // The last permitted first row fills the view to the bottom: 25 items with 10 rows give 15. The
  // inner max keeps the upper bound from going below 0 when the items are fewer than the rows, as
  // std::clamp requires.
  const int first = std::clamp(m_first, 0, std::max(ItemCount() - VisibleRows(), 0));
  if (first == m_first) return;
  m_first = first;
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CNewsHeadlineGrid::Refresh() {
  ClampFirst();
  ResetCellRects();
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CNewsHeadlineGrid::ShowSelection() {
  if (m_selected < 0) return;
  const int visible = VisibleRows();
  if (m_selected < m_first) m_first = m_selected;
  // Scrolls just far enough to make the selection the last row: item 12 with 10 rows and first 0
  // gives first 3.
  if (m_selected >= m_first + visible) m_first = m_selected - visible + 1;
  ClampFirst();
}

BOOL CNewsHeadlineGrid::Create(CWnd* pParentWnd, RECT rect, UINT nID) {
  // Hidden before the window exists, so that its first layout counts the rows from the top.
  SetHeaderShown(FALSE);
  return CColumnGridWnd::Create(pParentWnd, rect, nID);
}

// Copies the records at both indexes, since an index alone loses its item once the list changes.
// Whatever moves an index calls this afterwards, or RestorePosition would search for the earlier
// item.
void CNewsHeadlineGrid::Remember() {
  CNewsItemList* list = m_pOwner ? m_pOwner->GetItemList() : nullptr;
  m_bTopKept = list && list->GetItem(m_first, &m_topItem);
  m_bSelectedKept = list && list->GetItem(m_selected, &m_selectedItem);
}

// Changes pPlace only and touches no window. TRUE asks for a repaint even if nothing moved; FALSE
// leaves that to the caller, which compares the old and new places. nVisible must be at least 1.
BOOL NavigateNewsGrid(int nCode, int nArg, int nVisible, int nCount, NewsGridPlace* pPlace) {
  const int n = nVisible;
  const int N = nCount;
  int& S = pPlace->nSelected;
  int& F = pPlace->nFirst;
  const int lastFirst = std::max(N - n, 0);
  switch (nCode) {
    case CNewsHeadlineGrid::kCmdUp:
      if (S <= 0) {
        // On the first item only the view goes home.
        if (F < 1) return FALSE;
        F = 0;
        return TRUE;
      }
      // Scrolling can leave the selection outside the view, so the view is first brought to it. At
      // or above the top the new selection becomes the first row, below the bottom it becomes the
      // last one: S 20, F 0, n 10 gives F 10 and S 19.
      if (S <= F) {
        F = S - 1;
      } else if (S >= F + n) {
        F = S - n;
      }
      --S;
      return FALSE;
    case CNewsHeadlineGrid::kCmdDown:
      if (N < 1) return FALSE;
      if (S >= N - 1) {
        if (F + n < S) F = lastFirst;
        return FALSE;
      }
      if (S < F) {
        F = S + 1;
      } else if (S >= F + n - 1) {
        // Puts the new selection on the last visible row: S 9, n 10 gives F 1, and item 10 is then
        // the tenth row.
        F = S + 2 - n;
      }
      ++S;
      return FALSE;
    case CNewsHeadlineGrid::kCmdPageUp:
      // Moves from the selection, not from the view, and puts the selected item on the top row: S
      // 13 with n 10 gives 3 for both.
      S = F = std::max(S - n, 0);
      return TRUE;
    case CNewsHeadlineGrid::kCmdPageDown: {
      const int M = S + n;
      // True when less than a full page would remain from the new selection on, so the view stops
      // at the last full page. With N 25 and n 10, S 3 goes to 13 at the top; the next step gives
      // M 23, hence F 15 and S 23, and one more gives S 24.
      if (N - M < n) {
        if (N < n) {
          F = 0;
          // An empty list gives -1 here, meaning no selection; ShowSelection and the open command
          // both check for a negative index.
          S = N - 1;
        } else {
          F = N - n;
          S = M < N ? M : N - 1;
        }
      } else {
        F = S = M;
      }
      return TRUE;
    }
    // The scroll codes, Home and End move the view alone, so the selection may end up outside the
    // visible rows.
    case CNewsHeadlineGrid::kCmdScrollPageUp:
      F = std::max(F - n, 0);
      return TRUE;
    case CNewsHeadlineGrid::kCmdScrollPageDown:
      // With N 25 and n 10, first 0 goes to 10, and then to 15 instead of 20, which keeps the last
      // page full.
      F = N - (F + n) < n ? lastFirst : F + n;
      return TRUE;
    case CNewsHeadlineGrid::kCmdScrollLineUp:
      F = std::max(F - 1, 0);
      return FALSE;
    case CNewsHeadlineGrid::kCmdScrollLineDown:
      F = F + n >= N ? lastFirst : F + 1;
      return FALSE;
    case CNewsHeadlineGrid::kCmdScrollTo: {
      if (nArg < 0) return FALSE;
      int first = nArg > N ? N - S : nArg;
      if (first < 0) first = 0;
      if (N - n >= 1) first = std::min(first, N - n);
      F = first;
      return TRUE;
    }
    case CNewsHeadlineGrid::kCmdHome:
      F = 0;
      return TRUE;
    case CNewsHeadlineGrid::kCmdEnd:
      if (N >= 1) F = N - n < 1 ? 0 : N - n;
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL CNewsHeadlineGrid::Navigate(int nCode, int nPos) {
  if (!m_pOwner || !m_pOwner->GetItemList()) return TRUE;
  const int count = ItemCount();
  // Opening moves neither index, so it is handled before the navigation. The range check matters
  // because the list may have become shorter since the item was selected.
  if (nCode == kCmdOpen) {
    if (count >= 1 && m_selected >= 0 && m_selected < count) OpenItem(m_selected);
    Remember();
    return TRUE;
  }
  NewsGridPlace place{m_selected, m_first};
  const BOOL all = NavigateNewsGrid(nCode, nPos, VisibleRows(), count, &place);
  const bool moved = place.nSelected != m_selected || place.nFirst != m_first;
  m_selected = place.nSelected;
  m_first = place.nFirst;
  Remember();
  if (nCode == kCmdScrollTo || nCode == kCmdHome || nCode == kCmdEnd) CancelToolTips();
  if ((all || moved) && GetSafeHwnd()) Invalidate(FALSE);
  return TRUE;
}

void CNewsHeadlineGrid::OpenItem(int nIndex) {
  CNewsItemList* list = m_pOwner ? m_pOwner->GetItemList() : nullptr;
  NewsItemRecord item;
  // An index without a record ends here silently; the message below is for items that exist but
  // have no article to show.
  if (!list || !list->GetItem(nIndex, &item)) return;
  // A stock news article is asked of the engine and shown in the frame's news popup. The
  // providers' headlines have no article source yet (no news provider is loaded), which the
  // user is told, as for an article the engine does not have.
  NewsArticle article;
  // For the other kinds the text stays empty, and that alone leads to the message at the end.
  if (newsitem::Kind(item) == newsitem::kKindStockNews)
    if (CStockNewsList* stock = m_pOwner->GetStockNewsList())
      stock->GetDetailText(newsitem::SourceIndex(item), 0, &article.text);
  CNewsPopupWnd* popup = nullptr;
  if (CMainFrameHost* frame = pane::shared::MainFrameOf(this)) popup = frame->GetNewsPopupBar();
  article.title = newsitem::Title(item);
  article.when = newsitem::TimeText(item);
  if (article.text.empty() || !popup || !popup->ShowArticle(article))
    ShowMessageBoxId(this, kNgNotAvailable, MB_OK | MB_ICONINFORMATION);
}

void CNewsHeadlineGrid::SetColumnWidths(const std::vector<UINT>& widths) {
  // Set directly: the grid's 10-pixel minimum would widen the marker column.
  for (int i = 0; i < GetColumnCount() && i < static_cast<int>(widths.size()); ++i)
    ColumnAt(i).width = static_cast<int>(widths[static_cast<size_t>(i)]);
  RecalcLayout();
}

// Returns how many of the two positions were found again, 0 to 2; a position at index 0 is not
// searched for and not counted. If three items arrive above item 5, it is found at 8. An item no
// longer in the list sends its index to 0.
int CNewsHeadlineGrid::RestorePosition() {
  CNewsItemList* list = m_pOwner ? m_pOwner->GetItemList() : nullptr;
  if (!list) return 0;
  int found = 0;
  // A list at its first item stays there with that item selected: news coming in at the top show.
  auto findAgain = [&](int* pIndex, bool bKept, const NewsItemRecord& item) {
    if (*pIndex == 0) return;
    const int at = bKept ? list->FindItem(item) : -1;
    *pIndex = std::max(at, 0);
    if (at >= 0) ++found;
  };
  findAgain(&m_first, m_bTopKept, m_topItem);
  findAgain(&m_selected, m_bSelectedKept, m_selectedItem);
  // Clamped before remembering, so that the record kept for the top is the one really shown there.
  ClampFirst();
  Remember();
  return found;
}

// Index 0 for both is the state RestorePosition leaves alone, and clearing the flags makes the old
// records count as unknown. A hover of -1 matches no row.
void CNewsHeadlineGrid::Reset() {
  m_first = 0;
  m_selected = 0;
  m_hover = -1;
  m_bTopKept = m_bSelectedKept = false;
}

void CNewsHeadlineGrid::ResetCellRects() {
  const size_t rows = static_cast<size_t>(std::max(GetVisibleRowCount(), 0));
  for (std::vector<CRect>& column : m_cellRects) column.assign(rows, CRect());
  CancelToolTips();
}

void CNewsHeadlineGrid::StoreCellRect(int nRow, int nColumn, const CRect& rect) {
  if (nRow < 0 || nColumn < 0 || nColumn >= static_cast<int>(std::size(m_cellRects))) return;
  std::vector<CRect>& column = m_cellRects[nColumn];
  // A row beyond the number set up by ResetCellRects makes its column grow instead of being
  // written out of bounds.
  if (static_cast<size_t>(nRow) >= column.size()) column.resize(static_cast<size_t>(nRow) + 1);
  column[static_cast<size_t>(nRow)] = rect;
}

void CNewsHeadlineGrid::OnSize(UINT nType, int cx, int cy) {
  CColumnGridWnd::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  Invalidate();
  ResetCellRects();
  // A higher window shows more rows and can lower the limit: 25 items at first 20 with 5 rows move
  // back to 15 once 10 rows fit.
  ClampFirst();
}

// Takes the index without an upper check and does not scroll or repaint; ShowSelection brings the
// item into view.
void CNewsHeadlineGrid::SetSelected(int nIndex) {
  if (nIndex < 0) return;
  m_selected = nIndex;
  Remember();
}

void CNewsHeadlineGrid::SetFirst(int nIndex) {
  if (nIndex < 0) return;
  m_first = nIndex;
  Remember();
}

int CNewsHeadlineGrid::GetRemainingCount() const {
  CNewsItemList* list = m_pOwner ? m_pOwner->GetItemList() : nullptr;
  return list ? std::max(list->GetCount() - m_first, 0) : 0;
}

void CNewsHeadlineGrid::OnFontChanged() {
  // Row height follows the font, so the cached rows and the cell rectangles are dropped before the
  // first row is clamped to the new row count.
  ResetRowCache();
  ResetCellRects();
  ClampFirst();
  if (GetSafeHwnd()) Invalidate(FALSE);
}

CFontRef* CNewsHeadlineGrid::TextFont() const {
  CTickModeData* data = m_pOwner ? m_pOwner->GetModeData() : nullptr;
  return data ? data->GetFont(0) : nullptr;
}

// ---- Drawing ----

void CNewsHeadlineGrid::RecalcLayout() {
  CRect rc;
  if (GetSafeHwnd()) GetClientRect(&rc);
  int x = 0;
  for (int i = 0; i < GetColumnCount(); ++i) {
    Column& c = ColumnAt(i);
    // The last column takes all the remaining width, whatever its own setting. Widths 20, 80 and
    // 200 in a 400-pixel client give the title 300; in a 90-pixel client the time is cut to 70, so
    // it is not fully shown, and the title gets 0.
    const int width = i == GetColumnCount() - 1 ? std::max(rc.Width() - x, 0) : c.width;
    c.rect = CRect(x, 0, std::min(x + width, rc.right), rc.Height());
    c.shown = c.included;
    c.fullyShown = c.rect.Width() >= c.width;
    x = c.rect.right;
  }
}

void CNewsHeadlineGrid::DrawBackground(CDC* pDC, const CRect& rect) {
  pDC->FillSolidRect(&rect, NgColor(m_pColorScheme, kNgSlotBackground));
}

int CNewsHeadlineGrid::GetTextHeight() const {
  CFontRef* font = TextFont();
  // Without settings the rows keep a readable height in the default font.
  return font ? font->GetHeight() : kNgDefaultTextHeight;
}

void CNewsHeadlineGrid::DrawRow(int nRow, const CRect& rect, CDC* pDC) {
  // Parity comes from the item index, not the row, so a stripe stays with its item while the view
  // scrolls.
  const bool odd = (m_first + nRow) % 2 != 0;
  pDC->FillSolidRect(&rect, NgColor(m_pColorScheme, odd ? kNgSlotOddRow : kNgSlotEvenRow));
  CColumnGridWnd::DrawRow(nRow, rect, pDC);
}

void CTickNewsGrid::DrawRow(int nRow, const CRect& rect, CDC* pDC) {
  if (m_first + nRow != m_selected) {
    CNewsHeadlineGrid::DrawRow(nRow, rect, pDC);
    return;
  }
  pDC->FillSolidRect(&rect, NgColor(m_pColorScheme, kNgSlotSelected));
  // Goes straight to the column grid's drawing, because the headline grid's own version would fill
  // the stripe over the selection colour.
  CColumnGridWnd::DrawRow(nRow, rect, pDC);
}

void CNewsHeadlineGrid::DrawCell(int nRow, int nColumn, const CRect& rect, CDC* pDC) {
  CNewsItemList* list = m_pOwner ? m_pOwner->GetItemList() : nullptr;
  const int index = m_first + nRow;
  NewsItemRecord item;
  if (!list || !list->GetItem(index, &item)) {
    // Clears the rectangle of a row past the end of the list, so none is left from an item drawn
    // there before.
    StoreCellRect(nRow, nColumn, CRect());
    return;
  }
  std::string text;
  switch (nColumn) {
    case 0:
      text = index == m_selected ? ">>" : "";
      break;
    case 1:
      text = newsitem::TimeText(item);
      break;
    case 2:
      text = newsitem::Title(item);
      break;
    default:
      return;
  }
  CFontRef* font = TextFont();
  CFont* old = font && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
  pDC->SetBkMode(TRANSPARENT);
  // The whole hovered row takes the link colour; only its time and title are underlined.
  pDC->SetTextColor(NgColor(m_pColorScheme, index == m_hover ? kNgSlotHover : kNgSlotText));
  const bool hovered = index == m_hover && nColumn > 0;
  CRect cell(rect);
  const UINT align = nColumn == 0 ? DT_RIGHT : DT_END_ELLIPSIS;
  pDC->DrawText(text, &cell, DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | align);
  // The link: the whole time cell, the title as far as its text goes; the marker holds none.
  const int width =
      nColumn == 1 ? rect.Width() : std::min<int>(pDC->GetTextExtent(text).cx, rect.Width());
  StoreCellRect(nRow, nColumn,
                nColumn == 0 ? CRect() : CRect(rect.left, rect.top, rect.left + width, rect.bottom));
  if (hovered && !newsitem::Title(item).empty()) {
    CRect line(rect.left, rect.bottom - 1, rect.left + width, rect.bottom);
    pDC->FillSolidRect(&line, NgColor(m_pColorScheme, kNgSlotText));
  }
  // Restored only now because the text extent above has to be measured in the same font the text
  // was drawn with.
  if (old) pDC->SelectObject(old);
}

// ---- Mouse ----

int CNewsHeadlineGrid::ClickedItemAt(CPoint point) const {
  // Rows of the time and title columns from the client's top; the marker column holds none.
  const int height = GetRowHeight();
  // Column 2 is read below, so three columns must exist, and a zero row height would divide by
  // zero.
  if (GetColumnCount() < 3 || height <= 0 || point.y < 0) return -1;
  if (point.x < ColumnAt(1).rect.left || point.x >= ColumnAt(2).rect.right) return -1;
  // With 16-pixel rows, y 40 is row 2; with first 15 that is item 17. Empty space below the last
  // item gives -1.
  const int index = m_first + point.y / height;
  return index < ItemCount() ? index : -1;
}

// One click selects and opens the news. The grid's own press handling (column sizing) has no
// use without titles and does not run; its release handling does.
void CNewsHeadlineGrid::OnLButtonDown(UINT nFlags, CPoint point) {
  // The keys come through the pane, as to every tick child; the opened news takes it after.
  if (CWnd* pane = m_pOwner ? m_pOwner->GetParentPane() : nullptr)
    if (pane->GetSafeHwnd()) pane->SetFocus();
  const int index = ClickedItemAt(point);
  if (index >= 0) {
    // Both rows are invalidated while m_selected still holds the old index; after the assignment
    // the old row could no longer be worked out.
    InvalidateRow(m_selected - m_first, TRUE);
    InvalidateRow(index - m_first, TRUE);
    m_selected = index;
    // Paints the new selection at once, before OpenItem, which may put up a message box.
    UpdateWindow();
    Remember();
    OpenItem(index);
  }
  CColumnGridWnd::OnLButtonUp(nFlags, point);
}
