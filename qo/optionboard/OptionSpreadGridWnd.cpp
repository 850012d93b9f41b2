/*
 * Draws and runs a grid of two-leg option spreads whose rows, column definitions and header groups
 * are handed in as ready-made lists. Layout starts in RecalcLayout, which lets the base class
 * place the columns and then fits each header group over them, possibly moving columns to make
 * room for a hosted window. Painting and mouse handling both go through ShownRow, which adds
 * m_FirstRow to a visible row number before indexing m_Rows. Hovering the trade column passes the
 * first leg to the main frame, and double-clicking it builds an order from both legs. The setters
 * only store data: they neither lay out nor repaint.
 */
#include "qo/optionboard/OptionSpreadGridWnd.h"

#include <algorithm>
#include <cmath>
#include <strings.h>

#include "qo/base/AppWnd.h"
#include "qo/base/MainFrameHost.h"
#include "qo/base/TradePaneOpen.h"
#include "qo/document/FontMgr2.h"
#include "qo/optionboard/OptionBoardLook.h"
#include "qo/optionboard/OptionModeData.h"
#include "qo/optionboard/OptionPaneWnd.h"
#include "qoStock/StockKey.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/TradeTypes.h"
#include "win/Dc.h"
#include "win/Module.h"
#include "win/Wnd.h"

namespace {

using namespace optionlook;
// The price cells whose limit colour fills only behind the number.
constexpr int kSpreadPriceColumnA = 6;
// These two indexes match the cells CellTexts fills with the bought leg's ask (6) and the sold
// leg's bid (10), so a change to the column order must be made in both places.
constexpr int kSpreadPriceColumnB = 10;
// Counts the strings in SpreadRow::legs, two ids and two strikes, not the legs themselves.
constexpr int kSpreadLegCount = 4;
constexpr UINT kSpreadTextFlags = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS;
// Serves as a yardstick: a title rectangle narrower than this text, one wide character and the
// dots, shows the dots alone.
constexpr char kSpreadNarrow[] = "國...";

}  // namespace

COptionSpreadGridWnd::COptionSpreadGridWnd() = default;
COptionSpreadGridWnd::~COptionSpreadGridWnd() = default;

// nIndex is a position in m_Rows, not a visible row number, so m_FirstRow is not added here.
void COptionSpreadGridWnd::SetRow(int nIndex, const SpreadRow& row) {
  if (nIndex < 0 || nIndex >= static_cast<int>(m_Rows.size())) return;
  m_Rows[static_cast<size_t>(nIndex)] = row;
}

void COptionSpreadGridWnd::SetCell(int nRow, int nColumn, const SpreadCell& cell) {
  if (nRow < 0 || nRow >= static_cast<int>(m_Rows.size())) return;
  std::vector<SpreadCell>& cells = m_Rows[static_cast<size_t>(nRow)].cells;
  if (nColumn < 0 || nColumn >= static_cast<int>(cells.size())) return;
  cells[static_cast<size_t>(nColumn)] = cell;
}

// Gives the stored width, which can be smaller than the column's rectangle after LayoutGroup has
// widened it, until the next RecalcLayout takes the larger value over.
int COptionSpreadGridWnd::GetColumnWidth(int nColumn) const {
  if (nColumn < 0 || nColumn >= kMaxColumns || nColumn >= m_nColumnCount) return 0;
  return ColumnAt(nColumn).width;
}

char COptionSpreadGridWnd::LegSide(const std::string& callPut) {
  return strcasecmp(callPut.c_str(), "C") == 0 ? 'S' : 'B';
}

double COptionSpreadGridWnd::SpreadPrice(char side1, SpreadLegPrice leg1, char side2,
                                         SpreadLegPrice leg2) {
  // Both prices are brought to the larger power as integers, so the sum is exact and only the last
  // division is floating point. With 125 at power 2 and 5 at power 1, the second becomes 50: equal
  // sides give 175 / 100 = 1.75, different sides 50 - 125 = -75, or -0.75.
  const int power = std::max(leg1.power, leg2.power);
  auto scaled = [power](SpreadLegPrice p) {
    long long v = p.value;
    for (int i = p.power; i < power; ++i) v *= 10;
    return v;
  };
  const long long a = scaled(leg1), b = scaled(leg2);
  const long long combined = side1 == side2 ? a + b : b - a;
  return static_cast<double>(combined) / std::pow(10.0, power);
}

void COptionSpreadGridWnd::ResetColumnScroll() {
  if (m_Initialised) return;
  m_Initialised = true;
  // The base class runs first so that the settings below are the ones that stand. Switching the
  // sort mark off also moves DrawHeaderCell from the base class's drawing to its own.
  COptionGridWnd::ResetColumnScroll();
  SetFixedColumnCount(0);
  m_nScrollColumn = 0;
  SetResizeAllowed(FALSE);
  SetSortMark(false);
}

// With a text height of 14 and a group 24 high, the line is max(20, 24) = 24, and two header lines
// give 48. A line count below 1 is taken as 1.
int COptionSpreadGridWnd::GetHeaderHeight() const {
  int tallest = GetTextHeight() + 6;
  for (const SpreadColumnDef& g : m_HeaderGroups) tallest = std::max(tallest, g.height);
  return tallest * std::max(m_HeaderLines, 1);
}

// Leaves one pixel between neighbouring lines: a 48 pixel header of two lines gives (48 - 2 + 1) /
// 2 = 23. The lower limit of 1 also keeps the division from failing.
int COptionSpreadGridWnd::LineHeight() const {
  const int lines = std::max(m_HeaderLines, 1);
  return (GetHeaderHeight() - lines + 1) / lines;
}

void COptionSpreadGridWnd::GetHeaderRect(RECT& rect) const {
  CRect client(0, 0, 0, 0);
  // Without a window the rectangle has no width but keeps its height.
  if (GetSafeHwnd()) GetClientRect(&client);
  rect = CRect(0, 0, client.Width(), GetHeaderHeight());
}

BOOL COptionSpreadGridWnd::GetColumnRect(int nColumn, RECT& rect) const {
  if (nColumn < 0 || nColumn >= m_nColumnCount) return FALSE;
  rect = ColumnAt(nColumn).rect;
  return TRUE;
}

void COptionSpreadGridWnd::RecalcLayout() {
  // A column widened under a group keeps its width.
  for (int i = 0; i < m_nColumnCount; ++i) {
    Column& c = ColumnAt(i);
    // Must come before the base layout, which works from the widths. Taking the larger value also
    // means that a column clipped at the right edge in the last pass does not lose its width.
    c.width = std::max(c.width, c.rect.Width());
  }
  COptionGridWnd::RecalcLayout();
  CRect header;
  GetHeaderRect(header);
  const int lineHeight = LineHeight();
  // Groups are best listed from left to right: a window group pushes the columns after it, and a
  // group already laid out over those columns would keep its old rectangle.
  for (SpreadColumnDef& group : m_HeaderGroups) LayoutGroup(group, header, lineHeight);
}

void COptionSpreadGridWnd::LayoutGroup(SpreadColumnDef& group, const CRect& header,
                                       int lineHeight) {
  // Cleared first so that a group skipped below, with no valid or shown column, does not keep the
  // rectangle of an earlier layout.
  group.rect.SetRectEmpty();
  auto valid = [this](int c) { return c >= 0 && c < m_nColumnCount; };
  if (group.columns.empty() || !valid(group.columns.front())) return;
  // 1. The span of the group's visible columns; their titles on the lower line.
  CRect span(ColumnAt(group.columns.front()).rect.left, 0,
             ColumnAt(group.columns.front()).rect.left, 0);
  bool any = false;
  for (int c : group.columns) {
    if (!valid(c) || !ColumnAt(c).shown) continue;
    Column& col = ColumnAt(c);
    // The span is the first column's left plus the widths of the shown columns, so a group's
    // columns have to be neighbours for it to cover them.
    span.right += col.rect.Width();
    // Frees the upper part of the header for the group: with a bottom of 48 and a line height of
    // 23 the column title starts at 25.
    col.rect.top = std::max(0, static_cast<int>(col.rect.bottom) - lineHeight);
    any = true;
  }
  if (!any) return;
  CRect rect = span;
  const int client = header.Width();
  // 2. A hosted window keeps at least its minimum width.
  if (group.kind == SpreadColumnDef::kWindow) {
    // While the span ends before the client's right edge, columns may be widened and pushed right.
    // Otherwise they stay put and only the window's rectangle is chosen.
    if (span.right < client) {
      const int missing = group.minWidth - span.Width();
      if (missing > 0) {
        const int count = static_cast<int>(group.columns.size());
        // Two columns 50 wide under a minimum of 120 miss 20, so each gets 10: 300-350 and 350-400
        // become 300-360 and 360-420. A remainder of the division is not given to any column.
        const int each = missing / count;
        if (each >= 1) {
          int shift = 0;
          for (int c : group.columns) {
            if (!valid(c)) continue;
            Column& col = ColumnAt(c);
            col.rect.OffsetRect(shift, 0);
            col.rect.right += each;
            shift += each;
          }
        }
        const int last = *std::max_element(group.columns.begin(), group.columns.end());
        // The columns behind the group move by the whole missing width, not by the sum of the
        // shares, so they clear the window's full minimum width.
        for (int c = last + 1; c < m_nColumnCount; ++c) ColumnAt(c).rect.OffsetRect(missing, 0);
        for (int c = group.columns.front(); c < m_nColumnCount; ++c) {
          Column& col = ColumnAt(c);
          col.rect.left = std::max(col.rect.left, header.left);
          // The push may carry columns past the header. They are cut one pixel beyond its right
          // edge, and those with nothing left are hidden, which also keeps DrawHeaderBack from
          // titling a group whose columns are all gone.
          col.rect.right = std::min(col.rect.right, header.right + 1);
          if (col.rect.left >= col.rect.right) {
            col.shown = FALSE;
            col.fullyShown = FALSE;
          }
        }
        rect = CRect(span.left, 0, span.left + group.minWidth, 0);
      } else {
        // The span is already wide enough, so the window is centred in it: a span of 300-500 with
        // a minimum of 120 gives 340-460.
        const int left = span.left + (span.Width() - group.minWidth) / 2;
        rect = CRect(left, 0, left + group.minWidth, 0);
      }
    } else {
      // Centres the window in the part of the span still inside the client: from 200 to a client
      // edge at 400, a minimum of 120 gives 240-360. With less room it starts at the span's left
      // and may run over the edge.
      const int inside = client - span.left;
      const int left =
          inside > group.minWidth ? span.left + (inside - group.minWidth) / 2 : span.left;
      rect = CRect(left, 0, left + group.minWidth, 0);
    }
  }
  // 3. One line high, on its own line.
  rect.top = group.line * lineHeight;
  rect.bottom = rect.top + lineHeight;
  // 4. The hosted window goes there with its own height.
  group.rect = rect;
  if (group.kind == SpreadColumnDef::kWindow && group.window && group.window->GetSafeHwnd()) {
    // GetWindowRect answers in screen coordinates, which does not matter because only the height
    // is used. The position passed to MoveWindow is in the grid's own coordinates, as for a child
    // window.
    CRect own;
    group.window->GetWindowRect(&own);
    group.window->MoveWindow(rect.left, rect.top, rect.Width(), own.Height());
    group.window->Invalidate();
  }
}

// ---- Drawing ----

CFont* COptionSpreadGridWnd::SettingsFont(int nKind) const {
  // Yields null when the parent is not the option pane or has no settings or font; the drawing
  // methods then keep the font already in the DC.
  const auto* pane = DYNAMIC_DOWNCAST(COptionPaneWnd, GetParent());
  COptionModeData* settings = pane ? pane->GetOptionModeData() : nullptr;
  CFontRef* font = settings ? settings->GetFont(nKind) : nullptr;
  return font ? font->GetFont() : nullptr;
}

const SpreadRow* COptionSpreadGridWnd::ShownRow(int nRow) const {
  // Added as long long so that a large first row cannot overflow int. With m_FirstRow 10, visible
  // row 2 is m_Rows[12]. The pointer returned is good only until the rows are replaced.
  const long long r = static_cast<long long>(nRow) + m_FirstRow;
  if (nRow < 0 || r < 0 || r >= static_cast<long long>(m_Rows.size())) return nullptr;
  return &m_Rows[static_cast<size_t>(r)];
}

bool COptionSpreadGridWnd::IsTradeColumn(int nColumn) const {
  // Finds the column by its title number, so it follows the definitions if the columns are
  // reordered.
  return nColumn >= 0 && nColumn < kMaxColumns && nColumn < static_cast<int>(m_ColumnDefs.size()) &&
         m_ColumnDefs[static_cast<size_t>(nColumn)].titleID == kTradeColumnTitle;
}

void COptionSpreadGridWnd::DrawHeaderBack(const CRect& header, CDC* pDC, const CRect& clip) {
  // The band and the column titles (fixed columns first), then the groups' titles above them.
  CColumnGridWnd::DrawHeaderBack(header, pDC, clip);
  CFont* font = SettingsFont(kFontText);
  CFont* old = font ? pDC->SelectObject(font) : nullptr;
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(Slot(m_pColorScheme, kSlotHeaderText));
  const int narrow = pDC->GetTextExtent(kSpreadNarrow).cx;
  for (const SpreadColumnDef& g : m_HeaderGroups) {
    bool visible = false;
    for (int c : g.columns) {
      if (c >= kMaxColumns) break;
      if (c >= 0 && c < m_nColumnCount && ColumnAt(c).shown) visible = true;
    }
    if (!visible) continue;
    CRect rc = g.rect;
    rc.DeflateRect(1, 1);
    // A window group has no title text because the hosted window occupies that place.
    const std::string title = g.kind == SpreadColumnDef::kWindow || g.titleID < 0
                                  ? std::string()
                                  : win::LoadStringText(static_cast<UINT>(g.titleID));
    pDC->DrawText(rc.Width() < narrow ? std::string("...") : title, &rc,
                  static_cast<UINT>(g.align) | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS);
  }
  pDC->SetBkMode(oldMode);
  // The settings own the font, so it must not stay selected in the DC after drawing.
  if (old) pDC->SelectObject(old);
}

void COptionSpreadGridWnd::DrawHeaderCell(int nColumn, const CRect& rect, CDC* pDC) {
  if (nColumn < 0 || nColumn >= static_cast<int>(m_ColumnDefs.size())) return;
  // With the sort mark on (before the first reset) the cell is the chain grid's: the hovered
  // fill, the edges and the sort triangle round the same title.
  if (IsSortMarkShown()) return COptionGridWnd::DrawHeaderCell(nColumn, rect, pDC);
  const SpreadColumnDef& def = m_ColumnDefs[static_cast<size_t>(nColumn)];
  CFont* font = SettingsFont(kFontText);
  CFont* old = font ? pDC->SelectObject(font) : nullptr;
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(Slot(m_pColorScheme, kSlotHeaderText));
  CRect rc = rect;
  rc.DeflateRect(1, 1);
  const std::string title =
      def.titleID < 0 ? std::string() : win::LoadStringText(static_cast<UINT>(def.titleID));
  const bool narrow = rc.Width() < pDC->GetTextExtent(kSpreadNarrow).cx;
  pDC->DrawText(narrow ? std::string("...") : title, &rc, DT_RIGHT | kSpreadTextFlags);
  pDC->SetBkMode(oldMode);
  if (old) pDC->SelectObject(old);
}

void COptionSpreadGridWnd::DrawRow(int nRow, const CRect& rect, CDC* pDC) {
  if (!ShownRow(nRow)) return;
  // The stripe depends on the position in m_Rows, so a row keeps its shade when the first shown
  // row changes.
  if ((nRow + m_FirstRow) % 2 == 0) pDC->FillSolidRect(rect, Slot(m_pColorScheme, kSlotRowEven));
  // The cells without the chain grid's lines.
  CColumnGridWnd::DrawRow(nRow, rect, pDC);
}

void COptionSpreadGridWnd::DrawCell(int nRow, int nColumn, const CRect& rect, CDC* pDC) {
  const SpreadRow* row = ShownRow(nRow);
  if (!row || nColumn < 0 || nColumn >= static_cast<int>(row->cells.size()) || rect.IsRectEmpty())
    return;
  const SpreadCell& cell = row->cells[static_cast<size_t>(nColumn)];
  CRect text = rect;
  text.DeflateRect(1, 1);
  CFont* font = SettingsFont(kFontDigit);
  CFont* old = font ? pDC->SelectObject(font) : nullptr;
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  // Measured after the digit font is selected, since the frame, the fit test and the limit fill
  // all depend on this width.
  const CSize extent = pDC->GetTextExtent(cell.text);
  if (cell.changed) {
    const int right = std::min(rect.right, text.right);
    // The frame hugs the right-aligned text: in a cell from 100 to 160 a text 30 wide is framed
    // from 129 to 159. A longer text is framed from the cell's inner left edge.
    const int left = std::max(right - static_cast<int>(extent.cx), static_cast<int>(text.left));
    const int top = text.top + (text.Height() - extent.cy) / 2;
    CBrush frame(Slot(m_pColorScheme, kSlotChangeMark));
    pDC->FrameRect(CRect(left, top, right, top + extent.cy), &frame);
  }
  // Right-aligned when it fits, else cut with an ellipsis (emptied when not even that fits).
  const std::string shown =
      extent.cx <= text.Width() || text.Width() >= pDC->GetTextExtent("...").cx ? cell.text
                                                                                : std::string();
  pDC->SetTextColor(Slot(m_pColorScheme, cell.textSlot));
  if ((nColumn == kSpreadPriceColumnA || nColumn == kSpreadPriceColumnB) &&
      cell.backSlot != kSlotBack) {
    // The back colour shows only in OPAQUE mode, so a cell needs both a back slot other than
    // kSlotBack and backMode 2 to be filled.
    pDC->SetBkMode(cell.backMode == 2 ? OPAQUE : TRANSPARENT);
    pDC->SetBkColor(Slot(m_pColorScheme, cell.backSlot));
    CRect number(std::max(static_cast<int>(text.left), static_cast<int>(text.right - extent.cx)),
                 text.top, text.right, text.bottom);
    pDC->DrawText(shown, &number, DT_RIGHT | kSpreadTextFlags);
  } else {
    pDC->DrawText(shown, &text, DT_RIGHT | kSpreadTextFlags);
  }
  pDC->SetBkMode(oldMode);
  if (old) pDC->SelectObject(old);
}

// ---- The spread's order ----

BOOL COptionSpreadGridWnd::BuildSpreadOrder(int nRow, COrder& order) const {
  const SpreadRow* row = ShownRow(nRow);
  // All checks come before the first write, so the order is untouched when FALSE is returned.
  if (!row || row->legs.size() < kSpreadLegCount || !m_Pool) return FALSE;
  CStockKey* first = m_Pool->GetPoolStockKey(row->legs[0]);
  CStockKey* second = m_Pool->GetPoolStockKey(row->legs[1]);
  if (!first || !second) return FALSE;
  std::string v4;
  const char side1 = LegSide(first->GetExtAttrField(EXT_ATTR_OPTION, "V4", v4) ? v4 : "");
  v4.clear();
  const char side2 = LegSide(second->GetExtAttrField(EXT_ATTR_OPTION, "V4", v4) ? v4 : "");
  // A fit price in the leg's own decimals.
  const SpreadLegPrice p1{COrderUtil::GetFitPriceLong(first, side1), first->GetDecimalPt()};
  const SpreadLegPrice p2{COrderUtil::GetFitPriceLong(second, side2), second->GetDecimalPt()};
  order.m_nDealType = DEAL_OPT_SPREAD;
  order.m_strSymbol = row->legs[0];
  order.m_nLeg1Side = side1;
  order.m_strLeg2Symbol = row->legs[1];
  order.m_nLeg2Side = side2;
  // The order as a whole takes the second leg's side, the leg whose price counts as positive in
  // SpreadPrice when the sides differ.
  order.m_nSide = side2;
  order.m_nVolume = 1;
  order.m_dPrice = SpreadPrice(side1, p1, side2, p2);
  return TRUE;
}

BOOL COptionSpreadGridWnd::OnSetCursor(CWnd*, UINT, UINT) {
  // The message carries no position, so the cursor is read and turned into client coordinates for
  // HitTest.
  CPoint pt;
  ::GetCursorPos(&pt);
  ScreenToClient(&pt);
  int row = -1, column = -1;
  CMainFrameHost* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(this));
  if (frame && m_Pool && HitTest(pt.x, pt.y, &row, &column, nullptr)) {
    const SpreadRow* shown = ShownRow(row);
    // Accepts one to four entries because only the first leg is needed here; the double click asks
    // for at least four. When the frame takes the symbol, the arrow below is not set.
    if (shown && !shown->legs.empty() && shown->legs.size() <= kSpreadLegCount &&
        IsTradeColumn(column))
      if (CStockKey* key = m_Pool->GetPoolStockKey(shown->legs[0]))
        if (frame->SendSymbolPriceToPane(key, FIELD_LAST_PRICE, TRUE, -1)) return TRUE;
  }
  ::SetCursor(::LoadCursor(nullptr, IDC_ARROW));
  return TRUE;
}

void COptionSpreadGridWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
  int row = -1, column = -1;
  if (!m_Rows.empty() && HitTest(point.x, point.y, &row, &column, nullptr)) {
    const SpreadRow* shown = ShownRow(row);
    // A double click on a row outside the trade column ends here, without reaching the base
    // handler.
    if (!shown || shown->legs.size() < kSpreadLegCount || !IsTradeColumn(column)) return;
    // Lives on the stack, so the pointer passed on below is valid only during that call.
    COrder order;
    if (!BuildSpreadOrder(row, order)) return;
    if (CXTPDockingPaneManager* manager = GetOwnerDockPaneManager(this))
      OpenTradePaneWithOrder(manager, QOM_TRADE_PANE_ORDER_COMMAND, &order, 1, -1);
  }
  CWnd::OnLButtonDblClk(nFlags, point);
}

BOOL COptionSpreadGridWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // The command counts as handled whatever the parent answers; the base class sees it only when
  // there is no parent.
  if (CWnd* parent = GetParent()) {
    parent->SendMessage(WM_COMMAND, wParam, lParam);
    return TRUE;
  }
  return COptionGridWnd::OnCommand(wParam, lParam);
}

BOOL COptionSpreadGridWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == WM_PRINT || message == WM_PRINTCLIENT) {
    CDC* pDC = CDC::FromHandle(reinterpret_cast<HDC>(wParam));
    if (!wParam || !pDC) {
      *pResult = 0;
      return TRUE;
    }
    CRect client;
    GetClientRect(&client);
    DrawBackground(pDC, client);
    // With no columns yet, only the background is printed.
    if (m_nColumnCount > 0) PaintGrid(pDC, client);
    *pResult = 1;
    return TRUE;
  }
  return COptionGridWnd::OnMessage(message, wParam, lParam, pResult);
}
