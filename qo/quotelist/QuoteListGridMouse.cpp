// The quote list grid's mouse, tooltips, market tags, symbol-alert marks and clock tick.

#include <algorithm>
#include <cstring>
#include <ctime>

#include "feed/Fields.h"
#include "qo/base/AppWnd.h"
#include "qo/base/FontRef.h"
#include "qo/base/MainFrameHost.h"
#include "qo/base/ValueFormat.h"
#include "qo/document/ColorScheme.h"
#include "qo/marketdata/StockList.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/marketdata/TitleRef.h"
#include "qo/mode/ModeData.h"
#include "qo/pane/MarketTag.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/quote/QuoteFieldRules.h"
#include "qo/quote/SymbolLabel.h"
#include "qo/quote/QuoteFieldTable.h"
#include "qo/quotelist/QuoteListGridWnd.h"
#include "qo/quotelist/QuoteModeData.h"
#include "qo/quotelist/QuotePaneWnd.h"
#include "qo/services/SysParam.h"
#include "qoStock/StockKey.h"
#include "qoSymbol/SymbolTableMgr.h"
#include "qoVexaSymbolAlertMgr/IVexaSymbolAlertMgr.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"
#include "win/ToolTips.h"

namespace {

// Header tip of the sort state.
constexpr UINT kSortDescendingText = 40038;
constexpr UINT kSortAscendingText = 40037;
// The header tip of a column whose field has a tip of its own rather than the title.
constexpr UINT kOwnHeaderTipText = 40119;

std::string HeaderTip(int nField, const std::string& title) {
  return HasFieldTrait(nField, kOwnHeaderTip) ? win::LoadStringText(kOwnHeaderTipText) : title;
}
// Row tip: label i is string 40102 + i.
constexpr UINT kRowTipLabelBase = 40102;
// The position picks the label, so FIELD_LAST_PRICE at index 4 takes string 40106. Inserting or
// moving an entry shifts the labels of those after it unless the strings move too.
constexpr int kRowTipFields[] = {
    FIELD_SYMBOL_ID, FIELD_SYMBOL_NAME,  FIELD_QUOTE_DATE, FIELD_TIME,      FIELD_LAST_PRICE,
    FIELD_CHANGE,    FIELD_CHANGE_RATIO, FIELD_HIGH_PRICE, FIELD_LOW_PRICE, FIELD_STATUS};

// An underlying is a link in any column, a name only in the fixed columns. OnMouseMove asks this
// after IsOverLinkText, which also accepts names elsewhere.
bool IsLinkField(int nField, int nColumn, int nFixed) {
  return nField == FIELD_UNDERLYING || (IsNameField(nField) && nColumn < nFixed);
}

// The symbol is known to the hub's symbol table.
bool IsKnownSymbol(const std::string& symbol) {
  IStockMgrService* service = g_pStockMgr ? g_pStockMgr->GetService() : nullptr;
  int kind = 0;
  return service && service->LookUpSymbolGetInt(SYMQ_KIND, symbol, "", kind);
}

// The label of a market tag: the market code first (field 5), then the board (field 12).
UINT MarketTagTipText(int nMarket, int nBoard) {
  switch (nMarket) {
    case 50:
      return 40114;
    case 51:
      return 40115;
    case 55:
      return 40118;
    default:
      break;
  }
  // The board counts only when the market code gave no label: market 50 with board 49 yields
  // 40114, not 64754.
  if (nBoard == 49) return 64754;
  if (nBoard == 50) return 64755;
  return 0;
}

// The row tip's text of the quote state (field 5); 0 leaves the line out.
UINT QuoteStateText(int nState) {
  switch (nState) {
    case 10:
      return 40160;
    case 11:
      return 40161;
    case 50:
      return 40114;
    case 51:
      return 40115;
    case 52:
    case 53:
      return 40116;
    case 54:
      // State 54 gets its line only while the system setting shows simulated quotes; otherwise the
      // 0 makes the row tip skip the line.
      return GetSysParam()->IsShowSimQuote() ? 40117 : 0;
    case 55:
      return 40118;
    default:
      return 0;
  }
}

std::vector<SymbolAlertInfo> AlertInfos(const std::vector<CAlertMarkRect>& marks) {
  std::vector<SymbolAlertInfo> infos;
  infos.reserve(marks.size());
  for (const CAlertMarkRect& m : marks) infos.push_back(SymbolAlertInfo{m.symbol, m.rect});
  return infos;
}

}  // namespace

// ---- Creation and destruction ----

BOOL CQuoteListGridWnd::Create(CWnd* pParentWnd, RECT rect, UINT nID) {
  // The base must create the window first, since the tooltips and the tip control below attach to
  // it.
  if (!CColumnGridWnd::Create(pParentWnd, rect, nID)) return FALSE;
  EnableToolTips(TRUE);
  RegisterClockListener(TRUE);
  auto tip = std::make_unique<CToolTipCtrl>();
  // The tips are a convenience: the grid works without them.
  if (tip->Create(this)) m_pToolTip = std::move(tip);
  return TRUE;
}

void CQuoteListGridWnd::OnDestroy() {
  // Undoes the registration made in Create while the window still exists, so that no clock tick
  // reaches a grid that is gone.
  RegisterClockListener(FALSE);
  ResetAlertMarks();
  if (m_pToolTip) {
    // The tip window is closed before its wrapper object is freed.
    if (m_pToolTip->GetSafeHwnd()) m_pToolTip->DestroyWindow();
    m_pToolTip.reset();
  }
  CColumnGridWnd::OnDestroy();
}

void CQuoteListGridWnd::RegisterClockListener(BOOL bAdd) {
  CFrameMgrHost* mgr = GetFrameMgrHost();
  if (!mgr) return;
  if (bAdd)
    mgr->AddClockListener(this);
  else
    mgr->RemoveClockListener(this);
}

// ---- Clock ----

void CQuoteListGridWnd::ExpireRowMarks(CQuoteFieldRow* pRow, time_t t, std::vector<int>* pColumns) {
  if (!pRow) return;
  for (int i = 0; i < pRow->GetCellCount(); ++i) {
    CQuoteFieldValue* cell = pRow->GetCellAt(i);
    // Cells with no mark are passed over, as are marks younger than the limit t. OnClockTick
    // passes the current second less one: a mark timed 100 stays at second 100 (t is 99) and goes
    // at 101 (t is 100).
    if (!(cell->m_nChangeMark || cell->m_nHighlight) || cell->m_tTime > t) continue;
    cell->m_nChangeMark = 0;
    cell->m_nHighlight = 0;
    // The caller may pass null when it does not need to know which cells to redraw.
    if (pColumns) pColumns->push_back(i);
  }
}

void CQuoteListGridWnd::OnClockTick() {
  CQuotePaneWnd* pane = GetPane();
  // Marks are left alone while the grid is being resized or, below, while the page view is being
  // split; a later tick finds them expired.
  if (m_bResizing || !pane) return;
  CPageViewWnd* view = pane->GetPageViewWnd();
  if (view && view->GetSplitInfo()) return;
  CQuoteFieldTable* table = pane->GetFieldTable();
  if (!table || m_nFirstRow < 0 || m_rows.empty()) return;
  const time_t t = std::time(nullptr) - 1;
  const int visible = GetVisibleRowCount();
  // Only rows on screen are visited, so a tick costs the same for a long list. r counts visible
  // rows and m_nFirstRow + r is the display index: with first row 20, r 3 is display row 23.
  for (int r = 0; r < visible && m_nFirstRow + r < m_nTotalRows; ++r) {
    const int listRow = GetListRow(m_nFirstRow + r);
    CQuoteFieldRow* row = listRow >= 0 ? table->FindRow(listRow) : nullptr;
    if (!row) break;
    std::vector<int> cleared;
    ExpireRowMarks(row, t, &cleared);
    // RedrawCell takes the visible row, not the display index used to find the field row.
    for (int c : cleared) RedrawCell(r, c);
  }
}

// ---- Market tags ----

BOOL CQuoteListGridWnd::HasMarketTag(CStockKey* pKey) {
  // Besides answering, this drops the rectangles stored for a symbol that no longer has a tag.
  // Otherwise HitMarketTag, IsOverLinkText and OnToolHitTest would go on finding a tag that is not
  // drawn.
  if (!pKey) return FALSE;
  const int market = pKey->GetField(FIELD_STATUS);
  const int board = pKey->GetField(FIELD_MARKET_STATE);
  if (market == 50 || market == 51 || market == 55 || board == 49 || board == 50) return TRUE;
  std::string symbol;
  pKey->GetID(symbol);
  m_tagRects.erase(symbol);
  return FALSE;
}

void CQuoteListGridWnd::DrawMarketTag(CDC* pDC, CRect& rect, int& nTextLeft, CStockKey* pKey,
                                      int nColumn) {
  // Both rect and nTextLeft are changed for the caller, who draws the text in what is left of the
  // cell. For a cell from x 100 with top 0 and bottom 20, the square is 101 to 119 across and 1 to
  // 19 down, and the text area starts at 122.
  if (!pDC || !pKey) return;
  std::string symbol;
  pKey->GetID(symbol);
  CRect square(rect.left, rect.top, rect.left + rect.Height(), rect.bottom);
  square.DeflateRect(1, 1);
  // A cell narrower than the square gets no tag and keeps its whole width for the text. The empty
  // rectangle replaces any earlier one, so hit tests see no tag there.
  if (rect.Width() < rect.Height()) {
    m_tagRects[symbol][nColumn] = CRect();
    return;
  }
  rect.left += rect.Height() + 2;
  nTextLeft += rect.Height() + 2;
  std::string label;
  COLORREF border = 0;
  COLORREF back = 0;
  if (!GetMarketTagStyle(pKey->GetField(FIELD_STATUS), pKey->GetField(FIELD_MARKET_STATE), &label,
                         &border, &back, m_pColorScheme))
    return;
  pDC->FillSolidRect(&square, back);
  // The border is four strips one pixel wide, laid over the filled square.
  pDC->FillSolidRect(CRect(square.left, square.top, square.right, square.top + 1), border);
  pDC->FillSolidRect(CRect(square.left, square.bottom - 1, square.right, square.bottom), border);
  pDC->FillSolidRect(CRect(square.left, square.top, square.left + 1, square.bottom), border);
  pDC->FillSolidRect(CRect(square.right - 1, square.top, square.right, square.bottom), border);
  // Stored by symbol and column, because the same symbol may carry a tag in more than one name
  // column.
  m_tagRects[symbol][nColumn] = square;
  // The label in the text face two points smaller.
  CQuotePaneWnd* pane = GetPane();
  CFontRef* text = pane ? pane->GetTextFont() : nullptr;
  CFont smaller;
  CFont* old = nullptr;
  LOGFONT lf{};
  if (text && text->GetFont() && text->GetFont()->GetLogFont(&lf)) {
    const int h = std::abs(static_cast<int>(lf.lfHeight));
    // The sign is kept, since a negative lfHeight means character height and a positive one cell
    // height: -12 becomes -10. The floor of 1 avoids 0, which would ask GDI for its default size.
    lf.lfHeight = lf.lfHeight < 0 ? -std::max(1, h - 2) : std::max(1, h - 2);
    if (smaller.CreateFontIndirect(&lf)) old = pDC->SelectObject(&smaller);
  }
  const COLORREF oldText = pDC->SetTextColor(border);
  const COLORREF oldBack = pDC->SetBkColor(back);
  CRect labelRect = square;
  pDC->DrawText(label, &labelRect, DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX);
  pDC->SetTextColor(oldText);
  pDC->SetBkColor(oldBack);
  // The smaller font is a local object, so it has to be out of the DC before it is destroyed at
  // the end of the method.
  if (old) pDC->SelectObject(old);
}

// Takes no point: it tells whether a tag is on show for this symbol in this column. An empty
// rectangle, left when the cell was too narrow, counts as none.
BOOL CQuoteListGridWnd::HitMarketTag(const std::string& symbol, int nColumn) const {
  auto it = m_tagRects.find(symbol);
  if (it == m_tagRects.end()) return FALSE;
  auto cell = it->second.find(nColumn);
  return cell != it->second.end() && !cell->second.IsRectEmpty();
}

// ---- Symbol-alert marks ----

BOOL CQuoteListGridWnd::DrawAlertMarks(int nListRow, CRect& square, CDC* pDC, int /*nFlag*/) {
  IVexaSymbolAlertMgr* mgr = GetIVexaSymbolAlertMgr();
  if (!mgr || !m_pStockList || nListRow > m_pStockList->GetCount()) return FALSE;
  const std::string symbol = m_pStockList->GetSymbolID(nListRow);
  if (symbol.empty()) return FALSE;
  // One mark is kept per symbol; whether it exists, and whether its rectangle is empty, decides
  // below between registering, moving and leaving it alone.
  auto mark = std::find_if(m_alertMarks.begin(), m_alertMarks.end(),
                           [&](const CAlertMarkRect& m) { return m.symbol == symbol; });
  // The square needs the row's height in width: from left 10 to right 25 with height 20 it would
  // start at 5, so there is no room.
  if (square.right < square.left || square.right - square.Height() < square.left) {
    if (mark != m_alertMarks.end()) {
      // The manager is given the old rectangle, so this call has to come before the mark's
      // rectangle is emptied. The entry itself stays, and a wider column later shows it again
      // through MoveSymbols.
      mgr->HideSymbols(this, {SymbolAlertInfo{symbol, mark->rect}}, 1, 0);
      mark->rect = CRect();
    }
    return FALSE;
  }
  // The mark sits at the right end of the space given, and the caller gets the narrowed square
  // back through the reference.
  square.left = square.right - square.Height();
  auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(this));
  CWnd* bar = frame ? frame->GetExtraBarWnd() : nullptr;
  if (!bar || !bar->GetSafeHwnd()) return FALSE;
  // The first draw of a symbol registers it together with the bar and the grid's own tip control.
  // Later draws only report a new position, and an unchanged square reports nothing.
  if (mark == m_alertMarks.end()) {
    mgr->RegisterSymbols(this, {SymbolAlertInfo{symbol, square}}, 0, bar, m_pToolTip.get());
    m_alertMarks.push_back(CAlertMarkRect{symbol, square});
  } else if (!mark->rect.IsRectEmpty() && mark->rect != square) {
    mark->rect = square;
    mgr->MoveSymbols(this, {SymbolAlertInfo{symbol, square}}, 1, 0);
  } else if (mark->rect.IsRectEmpty()) {
    // A mark hidden by a scroll shows again where it is drawn now.
    mark->rect = square;
    mgr->MoveSymbols(this, {SymbolAlertInfo{symbol, square}}, 1, 0);
  }
  return mgr->DrawSymbols(this, pDC, {SymbolAlertInfo{symbol, square}}, 0);
}

void CQuoteListGridWnd::HideAllAlertMarks() {
  if (m_alertMarks.empty()) return;
  // The entries are kept with empty rectangles, so the next DrawAlertMarks takes the branch for
  // hidden marks and does not register the symbols a second time.
  for (CAlertMarkRect& m : m_alertMarks) m.rect = CRect();
  if (IVexaSymbolAlertMgr* mgr = GetIVexaSymbolAlertMgr())
    mgr->MoveSymbols(this, AlertInfos(m_alertMarks), 0, 0);
}

void CQuoteListGridWnd::ResetAlertMarks() {
  if (IVexaSymbolAlertMgr* mgr = GetIVexaSymbolAlertMgr()) mgr->ResetWindow(this, std::string());
  // With the list empty, the next draw registers each symbol afresh, unlike after
  // HideAllAlertMarks.
  m_alertMarks.clear();
}

// ---- Link text and hover ----

BOOL CQuoteListGridWnd::IsOverLinkText(CPoint point, int nColumn, int nVisibleRow) const {
  // Only the text itself is a link, not the whole cell. The method therefore forms the text the
  // cell shows, measures it in the pane's text font and tests the point against that box. Fields
  // without link text, and rows outside the list, give FALSE.
  CQuotePaneWnd* pane = GetPane();
  if (!m_pStockList || !pane || !pane->GetQuoteModeData() || !pane->GetTitle() || m_rows.empty())
    return FALSE;
  RECT cellRect;
  if (!GetCellRect(nVisibleRow, nColumn, cellRect)) return FALSE;
  const CRect cell(cellRect);
  const int field = ColumnField(nColumn);
  const int listRow = GetListRow(m_nFirstRow + nVisibleRow);
  if (!IsListRowValid(listRow)) return FALSE;
  const std::string symbol = m_pStockList->GetSymbolID(listRow);
  CStockKey* key = FindRowKey(symbol);
  std::string text;
  if (field == FIELD_SYMBOL_ID || field == FIELD_SYMBOL_NAME) {
    pane->FormatCellText(listRow, field, key, text);
  } else if (field == FIELD_UNDERLYING) {
    CStockKey* spot = FindSpotKey(symbol);
    if (!spot) return FALSE;
    std::string id;
    spot->GetID(id, 1);
    GetSymbolDisplayName(text, id, "", FALSE);
    text += "(" + id;
  } else if (IsNameField(field)) {
    if (!key) return FALSE;
    key->GetFieldString(field, text);
  } else {
    return FALSE;
  }
  CFontRef* font = pane->GetTextFont();
  if (!font || !font->GetFont()) return FALSE;
  int left = cell.left + 1;
  // In a name cell the text begins to the right of the market tag, so the box has to move with it.
  // An empty rectangle means that the tag was not drawn and nothing moves.
  if (IsNameField(field)) {
    auto tags = m_tagRects.find(symbol);
    if (tags != m_tagRects.end()) {
      auto tag = tags->second.find(nColumn);
      if (tag != tags->second.end() && !tag->second.IsRectEmpty()) left += tag->second.Width() + 2;
    }
  }
  // The first column shows the row mark ahead of the text, so its measured width is added to the
  // left edge.
  if (nColumn == 0) {
    const std::string mark = RowMark();
    CSize size(0, 0);
    if (!mark.empty()) font->MeasureText(size, nullptr, mark);
    left += size.cx;
  }
  CSize size(0, 0);
  font->MeasureText(size, nullptr, text);
  // The text is centred vertically: in a cell from 40 to 60 with a font height of 14 the box runs
  // from 43 to 57.
  const int top = cell.top + (cell.Height() - font->GetHeight()) / 2;
  const CRect area(left, top, left + size.cx, top + font->GetHeight());
  return area.PtInRect(point);
}

void CQuoteListGridWnd::InvalidateHoverCell(BOOL bErase) {
  // m_nHoverRow is a display index and not a visible row, so it survives scrolling; with hover row
  // 25 and first row 20 the cell is visible row 5.
  if (m_nHoverRow < 0 || m_nHoverColumn < 0 || !GetSafeHwnd()) return;
  RECT cell;
  if (GetCellRect(m_nHoverRow - m_nFirstRow, m_nHoverColumn, cell)) InvalidateRect(&cell, bErase);
}

void CQuoteListGridWnd::ClearHover() {
  // The cell has to be invalidated first, because InvalidateHoverCell reads the two members that
  // are reset next.
  InvalidateHoverCell(TRUE);
  m_nHoverRow = -1;
  m_nHoverColumn = -1;
}

void CQuoteListGridWnd::OnMouseMove(UINT nFlags, CPoint point) {
  // Windows drops a leave request once it has been delivered, so it is renewed on each move;
  // without it OnMouseLeave would not run and the hover would stay lit.
  TRACKMOUSEEVENT track{};
  track.cbSize = sizeof track;
  track.dwFlags = TME_LEAVE;
  track.hwndTrack = GetSafeHwnd();
  ::TrackMouseEvent(&track);
  CQuotePaneWnd* pane = GetPane();
  CPageViewWnd* view = pane ? pane->GetPageViewWnd() : nullptr;
  HCURSOR cursor = nullptr;
  int row = -1;
  int column = -1;
  const BOOL hit = HitTest(point.x, point.y, &row, &column, nullptr);
  // While the page view imposes a cursor of its own, the links, the header and the alert marks do
  // not react; only the base still sees the move.
  if (view && view->GetStyleCursor(&cursor)) {
    ::SetCursor(cursor);
  } else {
    auto unmarkHeader = [&] {
      if (m_nHotHeader < 0) return;
      InvalidateColumn(m_nHotHeader);
      m_nHotHeader = -1;
    };
    if (hit && IsOverLinkText(point, column, row)) {
      if (IsLinkField(ColumnField(column), column, GetFixedColumnCount())) {
        const int index = m_nFirstRow + row;
        // Repainting happens only when the pointer enters another cell, which avoids flicker on
        // each move inside a link. The old cell is invalidated before the members change and the
        // new one after.
        if (index != m_nHoverRow || column != m_nHoverColumn) {
          InvalidateHoverCell(TRUE);
          // A row past the last display row leaves the hover row at -1, which the click handlers
          // read as no link.
          m_nHoverRow = index < m_nTotalRows ? index : -1;
          m_nHoverColumn = column;
          InvalidateHoverCell(FALSE);
        }
      } else {
        // Link text such as a name outside the fixed columns is recognised but does not react, so
        // an earlier hover is taken back.
        ClearHover();
      }
      unmarkHeader();
    } else {
      ClearHover();
      if (IsPointInHeader(point.x, point.y)) {
        // Past the last column no header cell is hot.
        int header = -1;
        if (!HitTestHeader(point.x, point.y, &header, nullptr)) header = -1;
        if (header != m_nHotHeader) {
          // unmarkHeader resets m_nHotHeader to -1, so the new header has to be stored after the
          // call.
          unmarkHeader();
          m_nHotHeader = header;
          if (header >= 0) InvalidateColumn(header);
        }
      }
    }
    if (hit && pane && pane->GetQuoteModeData() && !IsFrameDispModeTwo(this))
      if (IVexaSymbolAlertMgr* mgr = GetIVexaSymbolAlertMgr()) mgr->OnMouseEvent(0, this, point, 0);
  }
  CColumnGridWnd::OnMouseMove(nFlags, point);
}

void CQuoteListGridWnd::OnMouseLeave() {
  // Invalidated while the hover row is still known, so that the cell is repainted without its link
  // look.
  InvalidateHoverCell(TRUE);
  m_nHoverRow = -1;
  if (m_nHotHeader >= 0) {
    InvalidateColumn(m_nHotHeader);
    m_nHotHeader = -1;
  }
  if (IVexaSymbolAlertMgr* mgr = GetIVexaSymbolAlertMgr()) mgr->OnWindowMouseLeave(this);
}

// ---- Clicks ----

void CQuoteListGridWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  CQuotePaneWnd* pane = GetPane();
  if (!pane || !pane->GetTitle()) return;
  int row = -1;
  int column = -1;
  const BOOL hit = HitTest(point.x, point.y, &row, &column, nullptr);
  const int listRow = hit ? GetListRow(m_nFirstRow + row) : -1;
  const int count = m_pStockList ? m_pStockList->GetCount() : 0;
  // Without mode data there are no links and no alert marks: the press goes to the column grid,
  // except on rows past the list, which get plain window handling.
  if (!pane->GetQuoteModeData()) {
    if (hit && listRow >= count)
      CWnd::OnLButtonDown(nFlags, point);
    else
      CColumnGridWnd::OnLButtonDown(nFlags, point);
    return;
  }
  if (!hit) {
    // A press outside the rows empties the mark rectangles first, so the marks are placed anew
    // when the rows are next drawn.
    HideAllAlertMarks();
    CColumnGridWnd::OnLButtonDown(nFlags, point);
    return;
  }
  if (listRow >= count) {
    CWnd::OnLButtonDown(nFlags, point);
    return;
  }
  const int field = ColumnField(column);
  // OnMouseMove has set the hover members only over link text, so a matching column with a hover
  // row means that the press landed on a link.
  if (column == m_nHoverColumn && m_nHoverRow >= 0 && listRow >= 0) {
    if (listRow < kCaptionRow) {
      const std::string symbol = m_pStockList->GetSymbolID(listRow);
      // A name link targets the row's own symbol, an underlying link the spot symbol. With no spot
      // the target stays empty and nothing is broadcast.
      std::string target = symbol;
      std::string text;
      if (field == FIELD_UNDERLYING) {
        CStockKey* spot = FindSpotKey(symbol);
        target.clear();
        if (spot) spot->GetID(target);
        // The spot link shows the spot symbol in the linked panes.
        text = target;
      }
      // The other panes are told only of a symbol that the symbol table knows, and not while the
      // frame is in display mode two.
      if (!target.empty() && IsKnownSymbol(target) && !IsFrameDispModeTwo(this))
        pane->BroadcastSymbol(symbol, FALSE, TRUE, text, -1);
    }
    if (field == FIELD_UNDERLYING) {
      // An underlying link bypasses the column grid's handling of the press; a name link goes on
      // to it below.
      CWnd::OnLButtonDown(nFlags, point);
      return;
    }
    CColumnGridWnd::OnLButtonDown(nFlags, point);
  }
  // The manager tells a press (1) from a move (0) by its first argument; OnMouseMove sends the 0.
  if (field == FIELD_SYMBOL_NAME)
    if (IVexaSymbolAlertMgr* mgr = GetIVexaSymbolAlertMgr()) mgr->OnMouseEvent(1, this, point, 0);
}

int CQuoteListGridWnd::SendPriceToTradePane(int nListRow, int nColumn, BOOL bCheckOnly,
                                            int nSetting) {
  // Shared by OnSetCursor, which passes TRUE for bCheckOnly to ask if the cell has a price to
  // send, and by the double click, which sends it. A missing frame, row, key or field gives 0,
  // which both callers read as no.
  auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(this));
  if (!frame || !IsListRowValid(nListRow)) return 0;
  CStockKey* key = FindRowKey(m_pStockList->GetSymbolID(nListRow));
  const int field = ColumnField(nColumn);
  if (!key || field < 0) return 0;
  return frame->SendSymbolPriceToPane(key, field, bCheckOnly, nSetting);
}

void CQuoteListGridWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
  CQuotePaneWnd* pane = GetPane();
  if (!pane || !pane->GetTitle()) return;
  int row = -1;
  int column = -1;
  if (pane->GetQuoteModeData() && HitTest(point.x, point.y, &row, &column, nullptr) &&
      m_nFirstRow + row < m_nTotalRows) {
    const int listRow = GetListRow(m_nFirstRow + row);
    // A caption row ends the double click here, before even the base sees it.
    if (listRow >= kCaptionRow) return;
    if (m_pStockList && IsListRowValid(listRow)) {
      const std::string symbol = m_pStockList->GetSymbolID(listRow);
      // The value picks board (0) or odd (1) lots for the order; the trading model's setting
      // holds no such choice, so -1 keeps the lot the price command itself gives, as the other
      // quote windows do.
      if (SendPriceToTradePane(listRow, column, FALSE, -1))
        pane->BroadcastSymbol(symbol, FALSE, TRUE, std::string(), -1);
      // Independent of the price: a double click on a link also opens the symbol, whether or not a
      // price was sent.
      if (column == m_nHoverColumn && m_nHoverRow >= 0) {
        CStockKey* key = FindRowKey(symbol);
        if (ColumnField(column) == 208) {
          CStockKey* spot = FindSpotKey(symbol);
          std::string id;
          if (spot) spot->GetID(id);
          // For field 208 the link opens the spot, through its own key looked up by ID; with no
          // spot the key becomes null and nothing opens.
          key = id.empty() ? nullptr : FindRowKey(id);
        }
        if (key) pane->OpenSymbolLink(key, m_pStockList);
      }
    }
  }
  CColumnGridWnd::OnLButtonDblClk(nFlags, point);
}

void CQuoteListGridWnd::OnContextMenu(CWnd* /*pWnd*/, CPoint pos) {
  CPoint point = pos;
  // The message brings screen coordinates, while the hit tests work in client ones. pos is kept
  // unchanged for the parent.
  ScreenToClient(&point);
  int row = -1;
  int column = -1;
  RECT cell;
  if (HitTest(point.x, point.y, &row, &column, &cell)) {
    // These two members record where the menu was asked for, and are set in each branch before the
    // parent gets the message.
    m_bMenuOnHeader = 0;
    m_nMenuHeader = -1;
    CQuotePaneWnd* pane = GetPane();
    // Over a hovered link the pane opens the row menu itself, at the cell's lower left corner in
    // screen coordinates, and the parent is not asked. Comparing the row as well guards against a
    // hover left on another row.
    if (pane && column == m_nHoverColumn && m_nHoverRow >= 0 && m_nHoverRow == m_nFirstRow + row) {
      CPoint corner(cell.left, cell.bottom);
      ClientToScreen(&corner);
      CQuotePaneWnd::RowMenuRecord record;
      record.nRow = m_nHoverRow;
      record.x = corner.x;
      record.y = corner.y;
      record.nField = ColumnField(column);
      pane->OnRowContextMenu(record);
      return;
    }
  } else if (IsPointInHeader(point.x, point.y)) {
    m_bMenuOnHeader = 1;
    int header = -1;
    HitTestHeader(point.x, point.y, &header, nullptr);
    m_nMenuHeader = header;
  } else {
    m_bMenuOnHeader = 0;
    m_nMenuHeader = -1;
  }
  if (CWnd* parent = GetParent())
    parent->SendMessage(WM_CONTEXTMENU, reinterpret_cast<WPARAM>(GetSafeHwnd()),
                        MAKELPARAM(pos.x, pos.y));
}

BOOL CQuoteListGridWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  CQuotePaneWnd* pane = GetPane();
  CPageViewWnd* view = pane ? pane->GetPageViewWnd() : nullptr;
  HCURSOR cursor = nullptr;
  if (!(view && view->GetStyleCursor(&cursor))) {
    // This message carries no position, so the pointer is read from the system and converted.
    CPoint pt;
    ::GetCursorPos(&pt);
    ScreenToClient(&pt);
    int row = -1;
    int column = -1;
    if (HitTest(pt.x, pt.y, &row, &column, nullptr)) {
      const int listRow = GetListRow(m_nFirstRow + row);
      // Returning TRUE stops the base from setting its own cursor over a cell whose price can be
      // sent.
      if (IsListRowValid(listRow) && SendPriceToTradePane(listRow, column, TRUE, -1)) return TRUE;
    }
  }
  return CColumnGridWnd::OnSetCursor(pWnd, nHitTest, message);
}

// ---- Tooltips ----

BOOL CQuoteListGridWnd::PreTranslateMessage(MSG* pMsg) {
  // This tip control is the one handed to the alert manager for its marks, and it learns of the
  // pointer only through relayed messages. The header, row and tag tips come by way of
  // OnToolHitTest instead.
  if (pMsg && pMsg->message == WM_MOUSEMOVE && m_pToolTip && m_pToolTip->GetSafeHwnd())
    m_pToolTip->RelayEvent(pMsg);
  return CColumnGridWnd::PreTranslateMessage(pMsg);
}

INT_PTR CQuoteListGridWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  // The id tells GetToolTipText what the tip is for: a column index for a header, kRowToolBase
  // plus the visible row for a row, and kRowToolBase plus m_nRowLimit plus the column for a market
  // tag. The two methods have to change together.
  CQuotePaneWnd* pane = GetPane();
  if (!pane || !pane->GetTitle() || !m_pStockList) return -1;
  const int titleColumns = pane->GetTitle()->GetColumnCount();
  INT_PTR id = -1;
  CRect rect;
  const int headerHeight = GetHeaderHeight();
  if (point.y >= headerHeight) {
    int row = -1;
    int column = -1;
    if (!HitTest(point.x, point.y, &row, &column, nullptr)) return -1;
    const int field = ColumnField(column);
    const int rowHeight = GetRowHeight();
    if ((field == FIELD_SYMBOL_ID || field == FIELD_SYMBOL_NAME || field == FIELD_UNDERLYING) &&
        rowHeight > 0) {
      // With a header of 20 and rows of 15, y 65 gives visible row 3, whose rectangle runs from 65
      // to 80.
      const int i = (point.y - headerHeight) / rowHeight;
      // This bound also keeps row ids below kRowToolBase + m_nRowLimit, where the tag ids begin.
      if (i + m_nFirstRow < m_nRowLimit) {
        id = kRowToolBase + i;
        const CRect& c = ColumnAt(column).rect;
        rect = CRect(c.left, headerHeight + i * rowHeight, c.right,
                     headerHeight + (i + 1) * rowHeight);
      }
    }
    // Comes after the row test on purpose: over a tag, the tag's id and rectangle replace those of
    // the row.
    if (IsNameField(field)) {
      for (const auto& [symbol, tags] : m_tagRects) {
        auto tag = tags.find(column);
        if (tag != tags.end() && tag->second.PtInRect(point)) {
          id = m_nRowLimit + column + kRowToolBase;
          rect = tag->second;
          break;
        }
      }
    }
  } else {
    // The shorter of the title and the grid sets the range, so that both hold every index used as
    // an id.
    for (int c = 0; c < std::min(titleColumns, GetColumnCount()); ++c) {
      const Column& column = ColumnAt(c);
      if (!column.shown) continue;
      RECT header;
      GetHeaderRect(header);
      const CRect cell(column.rect.left, header.top, column.rect.right, header.bottom);
      if (cell.PtInRect(point)) {
        id = c;
        rect = cell;
        break;
      }
    }
  }
  if (id < 0) return -1;
  // The caller may want only the id. The callback value makes the tip ask for its text when it
  // shows, which OnNotify answers, so the text is current and no string is allocated here.
  if (pTI) {
    pTI->hwnd = GetSafeHwnd();
    pTI->uId = static_cast<UINT_PTR>(id);
    pTI->rect = rect;
    pTI->lpszText = LPSTR_TEXTCALLBACK;
  }
  return id;
}

BOOL CQuoteListGridWnd::GetToolTipText(UINT_PTR nId, CPoint cursor, std::string& text) const {
  text.clear();
  CQuotePaneWnd* pane = GetPane();
  CTitleRef* title = pane ? pane->GetTitle() : nullptr;
  if (!title || !m_pStockList) return FALSE;
  const int id = static_cast<int>(nId);
  if (id < kRowToolBase) {
    if (id >= title->GetColumnCount() || id >= GetColumnCount()) return FALSE;
    const int field = ColumnField(id);
    text = HeaderTip(field, ColumnAt(id).title);
    // The sort direction is added only to the column that was pressed and is still the pane's sort
    // field; sort state 1 reads descending, 2 ascending.
    if (id == m_nPressedColumn && field == pane->GetSortField()) {
      if (m_nSortState == 1)
        text += " " + win::LoadStringText(kSortDescendingText);
      else if (m_nSortState == 2)
        text += " " + win::LoadStringText(kSortAscendingText);
    }
    return TRUE;
  }
  // Undoes the sum made in OnToolHitTest: with m_nRowLimit 100, kRowToolBase + 102 is column 2.
  if (id >= m_nRowLimit + kRowToolBase) {
    const int column = id - m_nRowLimit - kRowToolBase;
    for (const auto& [symbol, tags] : m_tagRects) {
      auto tag = tags.find(column);
      // The id holds the column but not the symbol, so the cursor position picks the right tag
      // among the rows.
      if (tag == tags.end() || !tag->second.PtInRect(cursor)) continue;
      CStockKey* key = FindRowKey(symbol);
      if (!key || !key->IsQuoteValid()) return FALSE;
      const UINT label =
          MarketTagTipText(key->GetField(FIELD_STATUS), key->GetField(FIELD_MARKET_STATE));
      if (label) text = win::LoadStringText(label);
      return TRUE;
    }
    return TRUE;
  }
  // Back from the visible row to the display index: first row 20 and id kRowToolBase + 3 give 23.
  const int index = m_nFirstRow + id - kRowToolBase;
  const int listRow = GetListRow(index);
  if (m_rows.empty() || listRow < 0 || listRow > 999999 || listRow >= m_pStockList->GetCount())
    return FALSE;
  if (m_nHoverColumn < 0 || ColumnField(m_nHoverColumn) <= 0) return FALSE;
  std::string symbol = m_pStockList->GetSymbolID(listRow);
  if (ColumnField(m_nHoverColumn) == 208) {
    CStockKey* spot = FindSpotKey(symbol);
    if (!spot) return FALSE;
    // In field 208 the tip describes the spot, so its ID replaces the row's symbol for everything
    // below, the alert test included.
    spot->GetID(symbol);
  }
  CStockKey* key = FindRowKey(symbol);
  if (!key || !key->IsQuoteValid()) return FALSE;
  IVexaSymbolAlertMgr* mgr = GetIVexaSymbolAlertMgr();
  // Over an alert mark the row tip gives way, so that it does not cover the mark's own.
  if (mgr && mgr->HasAlert(symbol)) {
    for (const CAlertMarkRect& mark : m_alertMarks)
      if (mark.symbol == symbol && mark.rect.PtInRect(cursor)) return FALSE;
  }
  for (int i = 0; i < static_cast<int>(std::size(kRowTipFields)); ++i) {
    const int field = kRowTipFields[i];
    std::string value;
    if (field == FIELD_SYMBOL_ID) {
      key->GetID(value, 1);
    } else if (field == FIELD_SYMBOL_NAME) {
      GetSymbolDisplayName(value, symbol, "", FALSE);
    } else if (field == FIELD_STATUS) {
      const UINT state = QuoteStateText(key->GetField(FIELD_STATUS));
      if (!state) continue;
      value = win::LoadStringText(state);
    } else if (key->GetFieldString(field, value) < 1 && field != FIELD_CHANGE &&
               field != FIELD_CHANGE_RATIO) {
      value = "--";
    }
    // The label follows the table index, not the number of lines written, so a skipped line cannot
    // shift the labels.
    text += win::LoadStringText(kRowTipLabelBase + static_cast<UINT>(i)) + " ： " + value + "\r\n";
  }
  return TRUE;
}

BOOL CQuoteListGridWnd::OnToolTipNeedText(UINT nCode, NMHDR* pHdr, LRESULT* pResult) {
  if (CToolTipCtrl* thread = GetThreadToolTip()) {
    // Setting a maximum width is what makes a tip control break lines, which the row tip's line
    // ends need. The style added next shows an ampersand in a name as it is instead of taking it
    // for a prefix.
    thread->SetMaxTipWidth(500);
    ::SetWindowLong(thread->GetSafeHwnd(), GWL_STYLE,
                    ::GetWindowLong(thread->GetSafeHwnd(), GWL_STYLE) | TTS_NOPREFIX);
  }
  if (auto* from = dynamic_cast<CToolTipCtrl*>(CWnd::FromHandle(pHdr->hwndFrom)))
    from->SetMaxTipWidth(32767);
  CPoint cursor;
  ::GetCursorPos(&cursor);
  ScreenToClient(&cursor);
  std::string text;
  // A refused text becomes an empty one, so no half-built tip is shown.
  if (!GetToolTipText(pHdr->idFrom, cursor, text)) text.clear();
  // The control reads the text after this method has returned, so the buffers are members and live
  // until the next request.
  m_pTipTextA.reset();
  if (nCode == TTN_NEEDTEXTA) {
    m_pTipTextA = std::make_unique<char[]>(text.size() + 1);
    std::memcpy(m_pTipTextA.get(), text.c_str(), text.size() + 1);
    reinterpret_cast<NMTTDISPINFOA*>(pHdr)->lpszText = m_pTipTextA.get();
  } else {
    m_pTipTextW.reset();
    const std::u16string wide = win::Utf8ToUtf16(text);
    m_pTipTextW = std::make_unique<char16_t[]>(wide.size() + 1);
    std::copy(wide.begin(), wide.end(), m_pTipTextW.get());
    // make_unique zero-fills the array, and the terminator is also written out, since copy moves
    // only the characters.
    m_pTipTextW[wide.size()] = 0;
    reinterpret_cast<NMTTDISPINFOW*>(pHdr)->lpszText = m_pTipTextW.get();
  }
  *pResult = 0;
  ::SetWindowPos(pHdr->hwndFrom, HWND_TOP, 0, 0, 0, 0,
                 SWP_NOOWNERZORDER | SWP_NOACTIVATE | SWP_NOMOVE | SWP_NOSIZE);
  return TRUE;
}

// Both forms of the text request are caught before the base, because either may arrive depending
// on whether the tip window is ANSI or Unicode.
BOOL CQuoteListGridWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (hdr && (hdr->code == TTN_NEEDTEXTA || hdr->code == TTN_NEEDTEXTW))
    return OnToolTipNeedText(hdr->code, hdr, pResult);
  return CColumnGridWnd::OnNotify(wParam, lParam, pResult);
}
