// The index information window's layout and input: the children's places, the column fit,
// painting and printing, scrolling, the wheel, keys, grid notices, the tab strip, the refit
// timer and colours.
#include <algorithm>

#include "feed/Fields.h"
#include "qo/base/AppWnd.h"
#include "qo/base/FontRef.h"
#include "qo/document/ColorScheme.h"
#include "qo/mode/ModeData.h"
#include "qo/pane/PaneWnd.h"
#include "qo/quote/QuoteFieldFormatter.h"
#include "qo/quote/QuoteFieldTable.h"
#include "qo/quote/SymbolGridParts.h"
#include "qo/sector/SectorIdxInfo.h"
#include "qo/sector/SectorIdxInfoHost.h"
#include "qo/sector/SectorIdxInfoRules.h"
#include "qo/sector/SectorModeData.h"
#include "qoStock/StockKey.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

namespace {

// Slot of the colour scheme that paints the strip's background; ShowTabs and OnColorChange share
// it so both leave the strip in the same colour.
constexpr int kIdxLayoutSlotBack = 20;
// Code expected in the high word of wParam when the strip reports a new selection to OnCommand.
constexpr UINT kIdxLayoutTabSelChange = 1;

}  // namespace

// ---- Settings the pane applies ----

void CSectorIdxInfo::SetShowHeader(BOOL bShow) {
  if (bShow == m_showHeader) return;
  m_showHeader = bShow;
  m_grid.SetHeaderShown(bShow);
  // Before the window is built the flag is merely stored here and in the grid; measuring and
  // placing wait until there is something to measure.
  if (!m_built) return;
  FitColumns();
  if (GetSafeHwnd()) {
    CRect client;
    GetClientRect(&client);
    Layout(client.Width(), client.Height());
  }
  if (m_grid.GetSafeHwnd()) m_grid.Invalidate(FALSE);
}

void CSectorIdxInfo::SetShowUpDownSymbol(BOOL bShow) {
  if (bShow == m_showUpDown) return;
  m_showUpDown = bShow;
  m_grid.m_showUpDown = bShow;
  if (!m_built) return;
  FitColumns();
  if (GetSafeHwnd()) {
    CRect client;
    GetClientRect(&client);
    Layout(client.Width(), client.Height());
  }
  if (m_grid.GetSafeHwnd()) m_grid.Invalidate(FALSE);
}

// ---- Painting and printing ----

void CSectorIdxInfo::OnPaint() {
  // The paint DC is made before the drag test on purpose: its constructor and destructor validate
  // the update region. Returning without it would leave the region invalid, and Windows would keep
  // sending WM_PAINT during the drag.
  CPaintDC dc(this);
  if (auto* host = dynamic_cast<ISectorIdxInfoHost*>(GetParent());
      host && host->IsSplitterDragging())
    return;
  OnPrePaint(&dc);
  OnDraw(&dc);
  OnPostPaint(&dc);
}

void CSectorIdxInfo::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // A minimized or empty window keeps its column widths and top row, so they are not fitted to a
  // size of zero.
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  if (m_grid.GetSafeHwnd()) {
    // The grid first takes the whole client area; Layout then cuts off the room for the tab strip
    // and the scroll bar.
    m_grid.MoveWindow(0, 0, cx, cy);
    m_grid.EnableWindow(TRUE);
  }
  FitColumns();
  Layout(cx, cy);
}

// Each child draws as if its own corner were the origin, so the viewport is moved to the child's
// place and put back afterwards. With origin (100, 50), nScale 2 and a child at (300, 20), drawing
// starts at (700, 90). The offsets are scaled here, while the rectangle handed to the callback is
// not.
void CSectorIdxInfo::PrintTo(CDC* pDC, int nScale) {
  if (!pDC || !GetSafeHwnd()) return;
  auto render = [&](CWnd& wnd, auto&& print) {
    if (!wnd.GetSafeHwnd()) return;
    CRect rc;
    wnd.GetWindowRect(&rc);
    ScreenToClient(&rc);
    const CPoint origin = pDC->GetViewportOrg();
    pDC->SetViewportOrg(origin.x + nScale * rc.left, origin.y + nScale * rc.top);
    print(rc);
    pDC->SetViewportOrg(origin);
  };
  render(m_grid, [&](const CRect&) { m_grid.Paint(pDC); });
  CRect client;
  GetClientRect(&client);
  if (NeedsScrollBar(client.Height()))
    render(m_scrollBar, [&](const CRect&) { m_scrollBar.Printing(pDC); });
  if (m_tabsShown)
    render(m_tabs,
           [&](const CRect& rc) { m_tabs.Print(pDC, CRect(0, 0, rc.Width(), rc.Height())); });
}

// ---- Measuring ----

int CSectorIdxInfo::TextHeight() {
  CSectorModeData* mode = GetModeData();
  return WindowTextHeight(this, mode ? mode->GetFont(0) : nullptr);
}

// Starts a fresh fit: each titled column gets its title's width plus 0.8 of a wide glyph as
// padding, and MeasureColumn can then only raise it. A title of 40 with a glyph of 16 gives 52.8,
// stored as 52. Without a font, a window or a usable title list the widths stay as they are.
void CSectorIdxInfo::MeasureTitles() {
  if (static_cast<int>(m_widths.size()) != m_columnCount)
    m_widths.assign(static_cast<size_t>(m_columnCount), 0);
  CSectorModeData* mode = GetModeData();
  CFontRef* font = mode ? mode->GetFont(0) : nullptr;
  if (!font || !GetSafeHwnd()) return;
  std::vector<std::string> titles;
  GetColumnTitles(&titles, m_tabType);
  if (titles.empty() || static_cast<int>(titles.size()) > m_columnCount) return;
  CClientDC dc(this);
  CSize cjk;
  font->GetTextExtent(cjk, &dc, "國");
  for (size_t i = 0; i < titles.size(); ++i) {
    CSize size;
    font->GetTextExtent(size, &dc, titles[i]);
    m_widths[i] = static_cast<int>(size.cx + 0.8 * cjk.cx);
  }
}

// Gathers the inputs for the weight from the key and its base stocks, then leaves the arithmetic
// to idxinfo. The text is "--" and the result FIELD_NO_VALUE unless every input could be read, so
// callers can measure or show the text without testing the result.
int CSectorIdxInfo::ComputedText(CStockKey* pKey, int nFieldId, std::string& text) const {
  text = "--";
  if (!pKey || !m_baseStockList) return FIELD_NO_VALUE;
  idxinfo::WeightInput in;
  in.nSymbolType = pKey->GetSymbolType();
  in.bValueRead = pKey->GetStockValue(in.dValue);
  std::string attr;
  pKey->GetExtAttrField(idxinfo::kExtAttrBaseStocks, "V1", attr);
  for (const std::string& id : idxinfo::SplitBaseStocks(attr)) {
    idxinfo::WeightInput::Base base;
    int row = -1;
    CStockKey* baseKey =
        m_baseStockIndex.Lookup(id.c_str(), row) ? m_baseStockList->GetStockKey(row) : nullptr;
    base.bFound = baseKey != nullptr;
    if (baseKey) {
      base.nVolume = baseKey->GetField(FIELD_TOTAL_VOLUME);
      // Overwritten by each base found, so the lot size of the last one is what ComputeWeight
      // sees.
      in.nLastLot = baseKey->GetField(FIELD_LOT_SIZE);
    }
    in.bases.push_back(base);
    if (!base.bFound) break;  // the weight has no value then
  }
  idxinfo::ComputedText weight = idxinfo::ComputeWeight(in);
  // The difference is built on the finished weight, so a weight without a value leaves the
  // difference without one too.
  if (nFieldId == idxinfo::kFieldWeightDiff) {
    std::string avg;
    // Our key answers the value itself: an average of 0 is read, as the grid reads it.
    const int32_t avgValue = pKey->GetFieldString(FIELD_REF_SHARE, avg);
    const bool avgRead = avgValue != FIELD_NO_VALUE && !avg.empty() && avg != "--";
    weight = idxinfo::ComputeWeightDiff(weight, avgRead, avg);
  } else if (nFieldId != FIELD_VOLUME_SHARE) {
    return FIELD_NO_VALUE;
  }
  text = weight.text;
  return weight.nResult;
}

// Widens the column to its widest cell over all members, not just the visible ones, so scrolling
// needs no new fit. It must run after MeasureTitles, which sets the width it starts from.
void CSectorIdxInfo::MeasureColumn(int nColumn) {
  if (nColumn < 0 || nColumn >= m_columnCount || m_members.empty() || !m_fieldTable) return;
  const int field = m_columnIds[static_cast<size_t>(nColumn)];
  CSectorModeData* mode = GetModeData();
  CFontRef* font = mode ? mode->GetFont(field == FIELD_SYMBOL_NAME ? 0 : 1) : nullptr;
  int w0 = 0;
  if (font && GetSafeHwnd()) {
    CClientDC dc(this);
    CSize zero;
    font->GetTextExtent(zero, &dc, "0");
    // Two digits' width stands in for a cell whose member has no key yet; the name column is
    // exempt and always asks the field table.
    w0 = 2 * zero.cx;
  }
  int widest = 0;
  for (size_t i = 0; i < m_members.size(); ++i) {
    CStockKey* key = m_pool.GetPoolStockKey(m_members[i]);
    if (field != FIELD_SYMBOL_NAME && !key) {
      widest = std::max(widest, w0);
      continue;
    }
    std::string text;
    if (field == FIELD_VOLUME_SHARE || field == idxinfo::kFieldWeightDiff)
      ComputedText(key, field, text);
    else
      m_fieldTable->GetFieldText(static_cast<int>(i), field, text);
    widest = std::max(widest, m_grid.MeasureCell(field, text));
  }
  int& width = m_widths[static_cast<size_t>(nColumn)];
  width = std::max(width, widest);
}

// The width left for columns once the scroll bar, if the list needs one, has taken its share.
int CSectorIdxInfo::AvailableWidth() const {
  if (!GetSafeHwnd()) return 0;
  CRect client;
  GetClientRect(&client);
  return client.Width() - (NeedsScrollBar(client.Height()) ? kScrollBarWidth : 0);
}

// The order matters: titles reset the widths, cells raise them, and FitColumnWidths stretches them
// or sets columns to 0. Starting again from the titles lets a column dropped in a narrow window
// return when there is room. The grid takes the raw widths first and is laid out once at the end.
void CSectorIdxInfo::FitColumns() {
  if (!GetSafeHwnd()) return;
  const int available = AvailableWidth();
  MeasureTitles();
  for (int c = 0; c < m_columnCount; ++c) MeasureColumn(c);
  m_widths = idxinfo::FitColumnWidths(m_widths, available);
  for (int c = 0; c < m_columnCount; ++c)
    m_grid.SetRawColumnWidth(c, m_widths[static_cast<size_t>(c)]);
  if (m_grid.GetSafeHwnd()) m_grid.RecalcLayout();
}

// ---- Layout ----

int CSectorIdxInfo::VisibleRows() const {
  if (!GetSafeHwnd() || !m_grid.GetSafeHwnd()) return 0;
  CRect client;
  GetClientRect(&client);
  return m_grid.GetVisibleRowCount(client.Height() - (m_tabsShown ? kTabHeight : 0));
}

// Expects the full client height and subtracts the tab strip itself; passing a height already
// reduced would subtract it twice. If 10 rows fit, 10 members need no bar and 11 do.
BOOL CSectorIdxInfo::NeedsScrollBar(int nHeight) const {
  if (m_members.empty() || !m_grid.GetSafeHwnd()) return FALSE;
  const int rows = m_grid.GetVisibleRowCount(nHeight - (m_tabsShown ? kTabHeight : 0));
  return rows < static_cast<int>(m_members.size()) ? TRUE : FALSE;
}

// This is the index of the last member, not the highest useful top row; ClampTopRow takes the page
// off. 30 members give 29, which with 10 visible rows limits the top row to 20.
int CSectorIdxInfo::GetMaxTopRow() const {
  if (!GetModeData() || m_members.empty()) return 0;
  return static_cast<int>(m_members.size()) - 1;
}

void CSectorIdxInfo::SetScrollInfo(int nMin, int nMax, int nPos, int nPage) {
  SetListBarInfo(m_scrollBar, nMin, nMax, nPos, nPage);
}

// Places the children from the bottom up: the strip takes its height first, the rows that fit in
// the rest decide the top row, and the scroll bar then decides the grid's width. SyncGrid comes
// last because it relies on the grid's final size.
void CSectorIdxInfo::Layout(int cx, int cy) {
  if (cx <= 0 || cy <= 0 || !m_grid.GetSafeHwnd()) return;
  ResetWidthTracker();
  int height = cy;
  if (m_tabsShown && m_tabs.GetSafeHwnd()) {
    m_tabs.MoveWindow(0, cy - kTabHeight, cx, kTabHeight);
    m_tabs.ShowWindow(SW_SHOW);
    height = cy - kTabHeight;
  }
  const int rows = m_grid.GetVisibleRowCount(height);
  m_topRow = idxinfo::ClampTopRow(m_topRow, GetMaxTopRow(), rows);
  if (NeedsScrollBar(cy) && GetModeData()) {
    // In display mode two the grid gets the full width, which puts the bar at x = cx, just beyond
    // the client area.
    const int gridWidth = IsFrameDispModeTwo(this) ? cx : cx - kScrollBarWidth;
    if (m_scrollBar.GetSafeHwnd()) {
      m_scrollBar.ShowWindow(SW_SHOW);
      m_scrollBar.MoveWindow(gridWidth, 0, kScrollBarWidth, height);
    }
    m_grid.MoveWindow(0, 0, gridWidth, height);
    SetScrollInfo(0, GetMaxTopRow(), m_topRow, rows);
  } else {
    // Everything fits, so an offset left from a smaller window is dropped.
    m_topRow = 0;
    m_grid.MoveWindow(0, 0, cx, height);
    if (m_scrollBar.GetSafeHwnd()) m_scrollBar.ShowWindow(SW_HIDE);
  }
  SyncGrid();
}

void CSectorIdxInfo::SyncGrid() {
  if (VisibleRows() < 1 || m_members.empty()) return;
  if (m_grid.GetTopRow() != m_topRow) m_grid.ScrollToRow(m_topRow);
  m_curRow = std::min(m_curRow, static_cast<int>(m_members.size()) - 1);
  // The grid keeps the selected member apart from its line: after a scroll the same line may
  // hold another row, which is selected again so that a later sort follows the right member.
  if (m_grid.GetCurSel() != m_curRow - m_topRow || m_grid.GetCurRow() != m_curRow)
    m_grid.SetCurSel(m_curRow - m_topRow);
}

// ---- Scrolling, wheel, keys ----

void CSectorIdxInfo::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pScrollBar*/) {
  const int n = static_cast<int>(m_members.size());
  if (n == 0 || !m_grid.GetSafeHwnd()) return;
  int target = 0;
  if (!idxinfo::ScrollTarget(nSBCode, static_cast<int>(nPos), m_topRow, m_grid.GetVisibleRowCount(),
                             n, &target))
    return;
  // Line up from row 0 gives -1, and line down with 5 members and 8 visible rows gives -3; both
  // mean the start of the list.
  if (target < 0) {
    m_topRow = 0;
    return;
  }
  if (target >= n) return;
  m_topRow = target;
  SyncGrid();
  if (m_scrollBar.GetSafeHwnd()) m_scrollBar.SetScrollPos(m_topRow, TRUE);
}

BOOL CSectorIdxInfo::OnMouseWheel(UINT /*nFlags*/, short zDelta, CPoint /*pt*/) {
  CRect client;
  GetClientRect(&client);
  return WheelPagesList(this, m_scrollBar, NeedsScrollBar(client.Height()), zDelta);
}

// Makes the selected row's symbol the active one. In display mode two the broadcast to the pane is
// left out, but the active symbol still changes; an empty row does nothing.
void CSectorIdxInfo::PublishCurrent(BOOL bEnter) {
  const std::string symbol = SymbolAtRow(m_curRow);
  if (symbol.empty()) return;
  if (!IsFrameDispModeTwo(this))
    if (auto* pane = DYNAMIC_DOWNCAST(CPaneWnd, GetParent()))
      pane->BroadcastSymbol(symbol, bEnter ? 1 : 0, 1, "", -1);
  SetActiveSymbol(symbol);
  OnActiveSymbolChanged(symbol);
}

// Keys that leave the switch by break end in PublishCurrent, even when the selection could not
// move, as with VK_UP on the first row. Tab keys and unhandled keys return before that.
void CSectorIdxInfo::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  const int n = static_cast<int>(m_members.size());
  if (!GetModeData() || n == 0) return;
  const int visible = m_grid.GetSafeHwnd() ? m_grid.GetVisibleRowCount() : 0;
  auto jump = [&] {
    // The selected row is asked for as the top row, so after a page jump it stands on the first
    // line, except near the end, where the clamp keeps the page full.
    m_topRow = idxinfo::ClampTopRow(m_curRow, GetMaxTopRow(), VisibleRows());
    SyncGrid();
    if (m_scrollBar.GetSafeHwnd()) m_scrollBar.SetScrollPos(m_topRow, TRUE);
  };
  BOOL enter = FALSE;
  switch (nChar) {
    case VK_BACK:
    case VK_SPACE: {
      const int count = m_tabs.GetTabCount();
      if (count < 1) return;
      // Going back is a step of count - 1 modulo count: with 3 tabs, backspace on tab 0 gives (0 +
      // 2) % 3 = 2. A selection of -1 counts as tab 0.
      const int step = nChar == VK_SPACE ? 1 : count - 1;
      m_tabs.SetCurSel((std::max(m_tabs.GetCurSel(), 0) + step) % count);
      OnTabChanged();
      return;
    }
    case VK_PRIOR:
      if (m_curRow < 0) break;
      m_curRow = std::max(m_curRow - visible, 0);
      jump();
      break;
    case VK_NEXT:
      if (m_curRow >= n) break;
      m_curRow = std::min(m_curRow + visible, n - 1);
      jump();
      break;
    case VK_UP:
      if (m_curRow < 1) break;
      {
        // Read before KeyUp, which may move the grid's line.
        const BOOL firstLine = m_grid.GetCurSel() == 0;
        m_grid.KeyUp();
        // m_curRow must change before OnVScroll, because SyncGrid there selects the line m_curRow
        // - m_topRow again.
        --m_curRow;
        if (firstLine && m_grid.GetTopRow() > 0) OnVScroll(SB_LINEUP, 0, nullptr);
      }
      break;
    case VK_DOWN:
      if (m_curRow + 1 >= n) break;
      ++m_curRow;
      // FALSE means the selection would leave the visible lines, so the list scrolls by one and
      // SyncGrid selects the row on its new line.
      if (!m_grid.KeyDown()) {
        CRect client;
        GetClientRect(&client);
        if (NeedsScrollBar(client.Height())) OnVScroll(SB_LINEDOWN, 0, nullptr);
      }
      break;
    case VK_RETURN:
      enter = TRUE;
      break;
    default:
      CWnd::OnKeyDown(nChar, nRepCnt, nFlags);
      return;
  }
  PublishCurrent(enter);
}

// ---- Grid notices and the tab strip ----

BOOL CSectorIdxInfo::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* record = reinterpret_cast<const NMCOLUMNGRID*>(lParam);
  if (GetModeData() && record && record->hwndFrom == m_grid.GetSafeHwnd()) {
    switch (static_cast<UINT>(wParam)) {
      case CSectorIdxInfoGrid::kNotifySelectionMoved:
        // The grid has followed its selected member to a new position after a sort; the row here
        // must match, or the next key would start from another member.
        m_curRow = m_grid.GetCurRow();
        break;
      case CColumnGridWnd::kNotifyHeaderClick:
        m_grid.SortByClickedColumn();
        // Read after the sort, since the click may have changed both the sort column and the
        // selected member's position.
        m_sortFieldId = m_grid.GetSortFieldId();
        m_curRow = m_grid.GetCurRow();
        break;
      case CColumnGridWnd::kNotifyBodyPress: {
        const int line = record->b;
        // Line -1 is a press off the rows, and the bound excludes blank lines below the last
        // member.
        if (!m_members.empty() && line != -1 &&
            line + m_topRow < static_cast<int>(m_members.size())) {
          m_grid.SetCurSel(line);
          m_grid.InvalidateRow(line, FALSE);
          m_curRow = m_topRow + line;
        }
        break;
      }
      default:
        break;
    }
  }
  return CWnd::OnNotify(wParam, lParam, pResult);
}

BOOL CSectorIdxInfo::OnCommand(WPARAM wParam, LPARAM lParam) {
  if (LOWORD(wParam) == kTabsId && HIWORD(wParam) == kIdxLayoutTabSelChange) {
    OnTabChanged();
    MarkPageModified(1);
    return TRUE;
  }
  return CWnd::OnCommand(wParam, lParam);
}

void CSectorIdxInfo::ShowTabs(BOOL bShow) {
  CColorScheme* colors = GetFrameColorTable(this);
  if (!colors || !m_tabs.GetSafeHwnd()) return;
  m_tabsShown = bShow;
  m_tabs.FillTabs(HasThreeTabs());
  if (HasThreeTabs()) {
    // With three tabs the strip's index is one below the tab type, so type 3 selects index 2; type
    // 0 has no tab here and leaves the selection alone.
    if (m_tabType != 0) m_tabs.SetCurSel(m_tabType - 1);
  } else {
    m_tabs.SetCurSel(m_tabType);
  }
  m_tabs.SetBKColor(colors->GetStyle(), GetSchemeColor(colors, kIdxLayoutSlotBack));
  CSectorModeData* mode = GetModeData();
  CFontRef* font = mode ? mode->GetFont(0) : nullptr;
  if (font && font->GetFont()) m_tabs.SetTabFont(font->GetFont(), FALSE);
  m_tabs.SetTabRotate(0);
  // A strip no longer shown leaves its room to the grid.
  if (!bShow) m_tabs.ShowWindow(SW_HIDE);
  // Layout shows the strip again when m_tabsShown is set, which is why only hiding is done above.
  CRect client;
  GetClientRect(&client);
  Layout(client.Width(), client.Height());
}

void CSectorIdxInfo::OnTabChanged() {
  const int sel = m_tabs.GetCurSel();
  // A hidden strip may still change its selection through the keyboard; the tab type then stays as
  // it is.
  if (!m_tabsShown || sel < 0 || sel >= m_tabs.GetTabCount()) return;
  if (CSectorModeData* mode = GetModeData()) mode->SetCSTabType(sel + 1);
  SetTabType(sel + 1);
  if (m_grid.GetSafeHwnd()) m_grid.Invalidate(FALSE);
}

// ---- Refit timer, fonts, colours ----

void CSectorIdxInfo::CheckWidths() {
  int total = 0;
  for (int c = 0; c < m_columnCount && c < static_cast<int>(m_widths.size()); ++c) {
    const int field = m_columnIds[static_cast<size_t>(c)];
    int width = m_widths[static_cast<size_t>(c)];
    std::string text;
    // Width 0 marks a dropped column, which must not be counted back in.
    if (width > 0 && m_widthTracker->Lookup(field, text))
      width = std::max(width, m_grid.MeasureCell(field, text));
    total += width;
  }
  if (total > AvailableWidth()) {
    OnFontChange();
    return;
  }
  m_grid.RecalcLayout();
  m_grid.Invalidate(FALSE);
}

void CSectorIdxInfo::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent != kRefitTimer) {
    CWnd::OnTimer(nIDEvent);
    return;
  }
  ++m_tickCount;
  // Refits are batched: a pending change waits for the next third tick, so a burst of updates
  // costs one fit.
  if (m_tickCount % 3 != 0 || !m_refitPending) return;
  if (!m_widthTracker || m_widthTracker->m_nRefitAll) {
    OnFontChange();
    if (m_widthTracker) m_widthTracker->m_nRefitAll = 0;
  } else if (m_widthTracker->m_nChanged) {
    CheckWidths();
  }
  m_refitPending = FALSE;
}

void CSectorIdxInfo::OnFontChange() {
  if (!GetSafeHwnd()) return;
  // The row height goes first, since it decides how many rows fit, hence whether a scroll bar
  // narrows the room that FitColumns divides.
  m_grid.SetRowHeightFixed(TextHeight());
  CRect client;
  GetClientRect(&client);
  Layout(client.Width(), client.Height());
  FitColumns();
  if (m_grid.GetSafeHwnd()) m_grid.Invalidate(FALSE);
  Invalidate(FALSE);
}

void CSectorIdxInfo::OnColorChange() {
  CColorScheme* colors = GetFrameColorTable(this);
  // Without a colour scheme the children keep their colours and are merely repainted.
  if (colors) {
    if (m_scrollBar.GetSafeHwnd()) m_scrollBar.ColorSetChange(colors->GetStyle());
    m_grid.SetColorScheme(colors);
  }
  if (m_grid.GetSafeHwnd()) m_grid.Invalidate(FALSE);
  if (colors && m_tabs.GetSafeHwnd()) {
    m_tabs.SetBKColor(colors->GetStyle(), GetSchemeColor(colors, kIdxLayoutSlotBack));
    m_tabs.Invalidate(FALSE);
  }
  if (GetSafeHwnd()) Invalidate(FALSE);
}
