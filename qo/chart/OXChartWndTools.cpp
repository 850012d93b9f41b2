// The point-and-figure chart as the drawing tools see it: one area named "3", x the column index
// of the data window, y the box level; a column is named by its date and seq.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "feed/Fields.h"
#include "qo/base/FontRef.h"
#include "qo/chart/KChartModeData.h"
#include "qo/chart/KChartPaneWnd.h"
#include "qo/chart/OXChartWnd.h"
#include "qo/document/FontSizeSetting.h"
#include "qo/ta/ToolItemAnchor.h"
#include "qo/ta/ToolItem.h"
#include "qoStock/StockKey.h"
#include "win/Messages.h"
#include "win/Module.h"

namespace {

// Converts between grid pixels, columns and price levels, so that tools can place, find, label and
// drag points on the grid. PointToAnchor snaps a pixel to a column and level, and AnchorToPoint
// maps an anchor back to a pixel. FindAnchor locates a point again by date and seq, because a
// column index holds only for the present window of columns. MoveAnchor may scroll that window,
// while MoveToolAnchors stays inside what is shown. They share the grid rectangle, row and column
// counts, scroll position and loaded columns. Prices are in ten-thousandths and are scaled only
// for text.
constexpr char kOXAreaName[] = "3";
constexpr int kOXSearchByPrice = -10;

// Scales ten-thousandths to a decimal text: 123400 with 2 decimals gives "12.34". The clamp on
// decimals bounds the length, so any int32 price fits the buffer.
std::string OXPrice(int32_t value, int decimals) {
  char text[48];
  snprintf(text, sizeof(text), "%.*f", std::clamp(decimals, 0, 8), value * 0.0001);
  return text;
}

// Splits a yyyymmdd number by division: 20240315 gives "2024/03/15". The width of 2 is a minimum,
// so a four-digit year is not cut.
std::string OXDateText(int32_t date) {
  char text[16];
  snprintf(text, sizeof(text), "%02d/%02d/%02d", date / 10000, date / 100 % 100, date % 100);
  return text;
}

// nTime receives the column's seq, not its clock time; later lookups compare it with nSeq. bBoxes
// chooses whether high and low are box levels or the column's traded prices.
void OXFillAnchor(ToolAnchor* pAnchor, int index, double value, const OXColumn& c, bool bBoxes) {
  pAnchor->nBar = index;
  pAnchor->dValue = value;
  pAnchor->nDate = c.nDate;
  pAnchor->nTime = c.nSeq;
  pAnchor->nOpen = c.nOpen;
  pAnchor->nHigh = bBoxes ? c.nHighBox : c.nHigh;
  pAnchor->nLow = bBoxes ? c.nLowBox : c.nLow;
  pAnchor->nClose = c.nClose;
}

}  // namespace

// The inner max keeps the bounds in order when n is 0, as std::clamp requires. The answer is then
// 0 although no such item exists, so callers still have to check the column they fetch.
int COXChartWnd::ClampIndex(int i, int n) const { return std::clamp(i, 0, std::max(n - 1, 0)); }

BOOL COXChartWnd::GetAreaRect(RECT* pRect, int nArea) {
  if (!pRect || nArea > 0) return FALSE;
  *pRect = m_rcGrid;
  // The rectangle is filled in even when the grid has under three rows or columns and the answer
  // is FALSE.
  return m_nRows >= 3 && m_nCols >= 3;
}

BOOL COXChartWnd::GetAreaKey(int nArea, std::string* pKey) const {
  if (nArea != 0) return FALSE;
  if (pKey) *pKey = kOXAreaName;
  return TRUE;
}

BOOL COXChartWnd::GetAreaInfo(int nArea, AreaInfo* pInfo) {
  if (nArea != 0 || m_nRows < 3 || m_nCols < 3) return FALSE;
  // pInfo may be null; the call then only tells whether the area is usable.
  if (pInfo) {
    const int p = GetBoxPixels();
    pInfo->rcArea = m_rcGrid;
    // The plot width leaves out the last column: with 20 columns of 10 pixels it ends 190 pixels
    // from the left edge.
    pInfo->rcPlot.SetRect(m_rcGrid.left, m_rcGrid.top, m_rcGrid.left + p * (m_nCols - 1),
                          m_rcGrid.bottom);
    CKChartModeData* data = GetModeData();
    pInfo->nFreqCode = data ? data->GetFreq() : 0;
  }
  return TRUE;
}

int COXChartWnd::HitTestArea(const POINT* pPoint, AreaInfo* pInfo, bool) {
  // PtInRect leaves out the right and bottom edges, so a point exactly on them misses the area.
  if (!pPoint || m_nRows < 3 || m_nCols < 3 || !GetModeData() ||
      !m_rcGrid.PtInRect(CPoint(pPoint->x, pPoint->y)))
    return -1;
  if (pInfo) GetAreaInfo(0, pInfo);
  return 0;
}

BOOL COXChartWnd::PointToAnchor(int nArea, const POINT* pPoint, ToolAnchor* pAnchor) {
  if (nArea != 0 || !pPoint || !pAnchor || !m_data.IsValid() || m_nRows < 3 || m_nCols < 3)
    return FALSE;
  const int p = GetBoxPixels();
  const int visible = m_data.GetVisibleCount();
  // Positions left of the grid or past the last loaded column snap to the nearest column instead
  // of failing.
  const int column = ClampIndex((pPoint->x - m_rcGrid.left) / p, visible);
  const int row = ClampIndex((pPoint->y - m_rcGrid.top) / p, m_nRows);
  const OXColumn* c = m_data.GetVisibleColumn(column);
  if (!c) return FALSE;
  // A range top of 0 means that no range is set, so the data's highest box stands in for it.
  const int top = m_nRangeTop > 0 ? m_nRangeTop : m_data.GetMaxBox();
  // Row 0 on screen is m_nVScrollPos levels below the top. With top 12000, box 500, scroll
  // position 4 and row 3, the value is 12000 - 500 * 7 = 8500.
  OXFillAnchor(pAnchor, column, top - m_data.GetBoxSize() * (row + m_nVScrollPos), *c, true);
  return TRUE;
}

BOOL COXChartWnd::FormatAreaValue(int nArea, double dValue, std::string* pText) {
  CStockKey* key = GetStockKey();
  if (nArea != 0 || !key || !pText) return FALSE;
  char text[48];
  snprintf(text, sizeof(text), "%.*f", key->GetDecimalPt(), dValue * 0.0001);
  *pText = text;
  return TRUE;
}

BOOL COXChartWnd::AnchorToPoint(int nArea, POINT* pPoint, const ToolAnchor* pAnchor, bool bClamp,
                                int* pFlag) {
  if (pFlag) *pFlag = 0;
  if (nArea != 0 || !pPoint || !pAnchor || !m_data.IsValid() || m_nRows < 3 || m_nCols < 3)
    return FALSE;
  const int p = GetBoxPixels();
  const int box = std::max(1, m_data.GetBoxSize());
  const int visible = m_data.GetVisibleCount();
  const int topShown = TopShown();
  // Without clamping, an anchor off the shown columns or levels is refused before pPoint is
  // written, so the caller's point stays as it was.
  if (!bClamp && (pAnchor->nBar < 0 || pAnchor->nBar >= visible ||
                  pAnchor->dValue < std::max(BottomShown(), 0) || pAnchor->dValue > topShown))
    return FALSE;
  // x is the centre of a column, while y below is the upper edge of a level. With 10-pixel boxes,
  // column 3 lies at left + 35, and a value two boxes under the top shown level at top + 20.
  const int xMin = m_rcGrid.left + p / 2, xMax = xMin + p * std::max(visible - 1, 0);
  const int yMin = m_rcGrid.top, yMax = m_rcGrid.top + m_nRows * p;
  int x = xMin + p * pAnchor->nBar;
  int y = m_rcGrid.top + static_cast<int>((topShown - pAnchor->dValue) / box * p);
  bool ok = x >= xMin && x <= xMax && y >= yMin && y <= yMax;
  if (bClamp) {
    x = std::clamp(x, xMin, xMax);
    y = std::clamp(y, yMin, yMax);
    ok = true;
  }
  pPoint->x = x;
  pPoint->y = y;
  if (pFlag) *pFlag = ok ? 1 : 0;
  return ok ? TRUE : FALSE;
}

BOOL COXChartWnd::AnchorToPointClamped(int nArea, const ToolAnchor* pAnchor, POINT* pPoint) {
  return AnchorToPoint(nArea, pPoint, pAnchor, true, nullptr);
}

BOOL COXChartWnd::FindAnchor(int nArea, int nFreq, int nDate, int nSeq, double dValue,
                             ToolAnchor* pAnchor, int* pFound) {
  if (pFound) *pFound = 0;
  CKChartModeData* data = GetModeData();
  // Column indexes and seqs belong to one frequency, so a point stored under another one is never
  // matched.
  if (nArea != 0 || !pAnchor || !data || !m_data.IsValid() || nFreq != data->GetFreq())
    return FALSE;
  const int value = static_cast<int>(dValue);
  for (int i = 0; i < m_data.GetVisibleCount(); ++i) {
    const OXColumn* c = m_data.GetVisibleColumn(i);
    if (!c) continue;
    // Columns run from left to right and the first hit wins, so a price search gives the leftmost
    // column that spans the value, both end boxes included.
    const bool hit = nDate == kOXSearchByPrice ? c->nLowBox <= value && value <= c->nHighBox
                                               : c->nDate == nDate && c->nSeq == nSeq;
    if (!hit) continue;
    OXFillAnchor(pAnchor, i, value, *c, true);
    // After a price search the anchor keeps the date and seq of the column found, not the search
    // marker.
    if (nDate != kOXSearchByPrice) {
      pAnchor->nDate = nDate;
      pAnchor->nTime = nSeq;
    }
    if (pFound) *pFound = 1;
    return TRUE;
  }
  return FALSE;
}

BOOL COXChartWnd::MoveAnchor(int nArea, const ToolAnchor* pFrom, ToolAnchor* pTo, int dColumns,
                             int dRows, int* pNewArea, bool* pLeftAtTop, bool* pLeftAtBottom) {
  if (pNewArea) *pNewArea = 0;
  if (pLeftAtTop) *pLeftAtTop = false;
  if (pLeftAtBottom) *pLeftAtBottom = false;
  if (nArea != 0 || !pFrom || !pTo || !m_data.IsValid() || m_nRows < 3 || m_nCols < 3) return FALSE;
  int index = pFrom->nBar + dColumns;
  if (index < 0) {
    index = 0;
    // Stepping off the left edge scrolls by one column and stays at index 0, unless the window
    // already starts at the oldest column. Scrolling can change the window, so the column is
    // fetched only afterwards.
    if (!(m_data.IsOldestReached() && m_data.GetFirst() == 0)) OnHScroll(SB_LINELEFT, 0, nullptr);
  } else if (index >= m_data.GetVisibleCount()) {
    index = m_data.GetVisibleCount() - 1;
    int after = -1;
    // The right edge scrolls unless the number of later columns is known to be 0; an unknown count
    // still scrolls.
    if (!(m_data.GetColumnsAfter(&after) && after == 0)) OnHScroll(SB_LINERIGHT, 0, nullptr);
  }
  const OXColumn* c = m_data.GetVisibleColumn(index);
  if (!c) return FALSE;
  const int box = std::max(1, m_data.GetBoxSize());
  const int top = m_nRangeTop > 0 ? m_nRangeTop : m_data.GetMaxBox();
  const int bottomLimit = (m_nRangeBottom > 0 ? m_nRangeBottom : m_data.GetMinBox()) - box;
  const bool columnMove = dColumns != 0;
  // A sideways step lands on the end box of the column: its high box for direction 1, otherwise
  // its low box. A purely vertical step keeps the column, and positive dRows lowers the value.
  int value = columnMove ? (c->nDir == 1 ? c->nHighBox : c->nLowBox)
                         : static_cast<int>(pFrom->dValue - dRows * box);
  // A value outside the shown rows scrolls them, unless it lies outside the whole range.
  auto scrollToFirstRow = [&](int firstRow) {
    // Keeps the last page full. A range of 12000 to 7500 with box 500 has span 9, thus ten levels;
    // with 6 rows the first row is at most 4, and rows 4 to 9 are shown.
    const int span = std::max(0, (m_nRangeTop - m_nRangeBottom) / box);
    const int page = std::max(1, std::min(span + 1, m_nRows));
    firstRow = std::clamp(firstRow, 0, std::max(0, span - page + 1));
    SetVScroll(firstRow, firstRow + page - 1);
  };
  if (value > TopShown()) {
    if (value > top) {
      value = TopShown();
    } else {
      const int r = (top - value) / box;
      // Here the value is the column's low box, so it goes to the bottom row and the boxes above
      // it stay in view. Other values go to the top row.
      if (columnMove && c->nDir == 0)
        scrollToFirstRow(std::max(0, r - m_nRows + 1));
      else
        scrollToFirstRow(r);
    }
  } else if (value <= BottomShown()) {
    if (value < bottomLimit) {
      value = BottomShown() + box;
    } else {
      const int r = (top - value) / box;
      // The mirror case: a high box goes to the top row, so that the boxes below it show.
      // Otherwise the value takes the bottom row: r = 9 with 6 rows gives first row 4.
      if (columnMove && c->nDir == 1)
        scrollToFirstRow(r);
      else
        scrollToFirstRow(std::max(0, r - m_nRows + 1));
    }
  }
  c = m_data.GetVisibleColumn(index);
  if (!c) return FALSE;
  OXFillAnchor(pTo, index, value, *c, false);
  int after = -1;
  // The cursor counts as being on the last bar only when it is known that no later columns exist
  // and the index is the last visible one.
  SetCursorAtLastBar(m_data.GetColumnsAfter(&after) && after == 0 &&
                     index == m_data.GetVisibleCount() - 1);
  return TRUE;
}

// Fills one row of label, value, colour and an empty fourth text per item and returns the row
// count. Up to eight rows are written, so pRows must have room for them.
int COXChartWnd::GetCursorValueTexts(int nArea, const ToolAnchor* pAnchor,
                                     std::string (*pRows)[4]) {
  CStockKey* key = GetStockKey();
  CKChartModeData* data = GetModeData();
  if (nArea != 0 || !pAnchor || !pRows || !key || !data) return 0;
  const OXColumn* c = m_data.GetVisibleColumn(pAnchor->nBar);
  // The index may now name another column if the window has moved; date and seq must still agree,
  // or no rows are given.
  if (!c || c->nDate != pAnchor->nDate || c->nSeq != pAnchor->nTime) return 0;
  const int decimals = key->GetDecimalPt();
  const std::string colour = "21";
  int n = 0;
  auto add = [&](const std::string& label, const std::string& value) {
    pRows[n][0] = label;
    pRows[n][1] = value;
    pRows[n][2] = colour;
    pRows[n][3].clear();
    ++n;
  };
  add(win::LoadStringText(39003), OXDateText(c->nDate));
  const int freq = data->GetFreq();
  if (freq == 1 || (freq >= 2 && freq <= 7) || (freq >= 17 && freq <= 22)) {
    char time[16];
    snprintf(time, sizeof(time), "%02d:%02d:%02d", c->nTime / 10000, c->nTime / 100 % 100,
             c->nTime % 100);
    add("", time);
  }
  std::string name;
  key->GetName(name);
  add(win::LoadStringText(39016), name);
  add(win::LoadStringText(41051), OXPrice(c->nOpen, decimals));
  add(win::LoadStringText(41052), OXPrice(c->nHigh, decimals));
  add(win::LoadStringText(41053), OXPrice(c->nLow, decimals));
  add(win::LoadStringText(41054), OXPrice(c->nClose, decimals));
  // The cursor's level is shown with four decimals, whatever the stock's own number of decimals.
  add(win::LoadStringText(39018), OXPrice(static_cast<int32_t>(pAnchor->dValue), 4));
  return n;
}

BOOL COXChartWnd::IsAnchorVisible(const ToolAnchor* pAnchor, int nFreq, int) {
  CKChartModeData* data = GetModeData();
  if (!pAnchor || !data || !m_data.IsValid() || m_nRows < 3 || m_nCols < 3 ||
      nFreq != data->GetFreq())
    return FALSE;
  // The lower bound is exclusive and the upper inclusive, matching the levels MoveAnchor accepts
  // without scrolling.
  return pAnchor->nBar >= 0 && pAnchor->nBar < m_data.GetVisibleCount() &&
         BottomShown() < pAnchor->dValue && pAnchor->dValue <= TopShown();
}

void COXChartWnd::GetAnchorTipText(int nArea, const ToolAnchor* pAnchor, std::string* pText) {
  CStockKey* key = GetStockKey();
  if (nArea != 0 || !pAnchor || !pText || !key) return;
  const OXColumn* c = m_data.GetVisibleColumn(pAnchor->nBar);
  // A stale anchor leaves pText untouched, so a caller sees its earlier content.
  if (!c || c->nDate != pAnchor->nDate || c->nSeq != pAnchor->nTime) return;
  std::string name;
  key->GetName(name);
  const int d = key->GetDecimalPt();
  *pText = name + " " + OXDateText(c->nDate) + " " + win::LoadStringText(41051) +
           OXPrice(c->nOpen, d) + " " + win::LoadStringText(41052) + OXPrice(c->nHigh, d) + " " +
           win::LoadStringText(41053) + OXPrice(c->nLow, d) + " " + win::LoadStringText(41054) +
           OXPrice(c->nClose, d);
}

void COXChartWnd::ShowValueLabel(double dValue, int nArea, ToolAnchor, COLORREF, bool bShow) {
  CKChartModeData* data = GetModeData();
  if (!m_wndYValue.GetSafeHwnd()) return;
  if (!bShow || nArea != 0 || !GetStockKey() || !data) {
    if (m_wndYValue.IsWindowVisible()) m_wndYValue.ShowWindow(SW_HIDE);
    return;
  }
  char text[48];
  snprintf(text, sizeof(text), "%.4f", dValue * 0.0001);
  const int box = std::max(1, m_data.GetBoxSize());
  // Uses the same level-to-pixel mapping as AnchorToPoint, but without clamping to the grid.
  const int y = m_rcGrid.top + static_cast<int>((TopShown() - dValue) / box * GetBoxPixels());
  CFontRef* digit = data->GetFont(1);
  m_wndYValue.SetWindowText(text);
  if (digit) m_wndYValue.SetFontAndFit(digit->GetFont());
  CRect rc;
  // Measured after text and font are set, so the label is centred on the level by its current
  // height.
  m_wndYValue.GetWindowRect(&rc);
  m_wndYValue.SetWindowPos(nullptr, m_rcAxis.left, y - rc.Height() / 2, 0, 0,
                           SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | SWP_SHOWWINDOW);
  m_wndYValue.UpdateWindow();
}

int COXChartWnd::GetBarSpacing() const {
  CKChartModeData* data = GetModeData();
  return data ? data->GetBarWidth() : 1;
}

BOOL COXChartWnd::StoreAnchorBar(int nArea, const ToolAnchor* pAnchor, ToolItemAnchor* pStored,
                                 int /*nFlag*/, bool /*bFlag*/) {
  if (nArea != 0 || !pAnchor || !pStored) return FALSE;
  pStored->nBarPos = pAnchor->nBar;
  return TRUE;
}

void COXChartWnd::GetToolFont(CFontSizeSetting* pFont) { GetSmallerToolFont(pFont); }

BOOL COXChartWnd::IsInspectAllowed() const { return IsInspectAllowedAtFreq(); }

int COXChartWnd::MoveToolAnchors(int nFlag, const ToolItem& item, ToolItem* pOut, POINT ptFrom,
                                 POINT* pTo) {
  // Copied first, so that each later early return hands back the item unchanged.
  if (pOut) *pOut = item;
  CKChartModeData* data = GetModeData();
  ToolAnchor from, to;
  // At least one visible column is also needed for the clamps below, whose upper bound is visible
  // - 1.
  if (nFlag != 0 || !pOut || !pTo || !data || m_data.GetVisibleCount() <= 0 ||
      !PointToAnchor(0, &ptFrom, &from) || !PointToAnchor(0, pTo, &to))
    return 0;
  const int box = std::max(1, m_data.GetBoxSize());
  const int visible = m_data.GetVisibleCount();
  const int topShown = TopShown();
  const int bottomShown = std::max(BottomShown(), 0);
  int dColumns = to.nBar - from.nBar;
  int dValue = static_cast<int>(to.dValue - from.dValue);
  int columns[ToolItem::kAnchorCount] = {};
  int count = 0;
  for (const ToolItemAnchor& a : item.anchors) {
    if (a.nDate == 0) break;
    ToolAnchor at;
    int found = 0;
    if (!FindAnchor(0, data->GetFreq(), a.nDate, a.nTime, a.dValue, &at, &found) || !found)
      return 0;  // an anchor off the shown columns: the item stays
    columns[count++] = at.nBar;
  }
  const int wantColumns = dColumns, wantValue = dValue;
  // Each anchor can only narrow the step left by those before it, so the item moves as a whole and
  // keeps its shape. With 10 columns, anchors at 3 and 8 and a wanted step of 4, the first allows
  // 4 and the second cuts it to 1, which both then use.
  for (int i = 0; i < count; ++i) {
    dColumns = std::clamp(columns[i] + dColumns, 0, visible - 1) - columns[i];
    const int value = static_cast<int>(item.anchors[static_cast<size_t>(i)].dValue);
    dValue = std::clamp(value + dValue, bottomShown, topShown) - value;
  }
  // Keep every cut the same sign as the step: an anchor already outside asks for no move back.
  if ((wantColumns >= 0) != (dColumns >= 0)) dColumns = 0;
  if ((wantValue >= 0) != (dValue >= 0)) dValue = 0;
  const int p = GetBoxPixels();
  pTo->x -= (wantColumns - dColumns) * p;
  // Values grow upwards and y downwards, hence the opposite sign to x. If one box of 500 is cut
  // from an upward step, the point moves 10 pixels down at 10 pixels per box.
  pTo->y += (wantValue - dValue) * p / box;
  for (int i = 0; i < count; ++i) {
    ToolItemAnchor& a = pOut->anchors[static_cast<size_t>(i)];
    const OXColumn* c = m_data.GetVisibleColumn(columns[i] + dColumns);
    if (!c) continue;
    // Date and seq are rewritten along with the index, since FindAnchor identifies the column by
    // them on the next move.
    a.nDate = c->nDate;
    a.nTime = c->nSeq;
    a.dValue = static_cast<int>(a.dValue) + dValue;
    a.nBarPos = columns[i] + dColumns;
  }
  return 0;
}
