// The option board's layout (the selector band, the strips, the grids, the middle column, the
// row hot areas and the scroll bar) and its painting of the band and the middle column.

#include <algorithm>
#include <cstdio>

#include "qo/base/AppWnd.h"
#include "qo/base/ColorScheme.h"
#include "qo/base/FontRef.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/mode/ModeData.h"
#include "feed/Fields.h"
#include "qo/optionboard/OptionBoardColumns.h"
#include "qo/optionboard/OptionBoardLook.h"
#include "qo/optionboard/OptionModeData.h"
#include "qo/optionboard/OptionPaneWnd.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "qo/quote/QuoteCellText.h"
#include "qoStock/StockKey.h"
#include "qoTitle/QOTitleMgr.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

namespace {

using namespace optionlook;
constexpr int kSlotText = kSlotHeaderText;
constexpr int kSlotEven = kSlotRowEven;
constexpr int kSlotFrame = kSlotEdgeDark;

// A missing font counts as 12 pixels high, so the result is then 14 and the bands sized from it
// keep a usable height.
int FontHeight(CFontRef* font) { return (font ? font->GetHeight() : 12) + 2; }

}  // namespace

// Runs the whole chain that depends on the window's size: separator, layout, centring,
// subscription, calculation, repaint. The order matters, since Relayout sets the number of visible
// rows that the steps after it work from.
void COptionPaneWnd::OnSize(UINT nType, int cx, int cy) {
  CPaneWnd::OnSize(nType, cx, cy);
  // A minimised or empty window keeps its last layout and its separator, so nothing is computed
  // from a size of zero.
  if (nType == SIZE_MINIMIZED || cx <= 0 || cy <= 0) return;
  // A new size puts the separator back at the middle; a dragged place comes back with the
  // settings (page load, settings applied).
  DefaultSeparator();
  if (!m_Ready) return;
  const int rowsBefore = m_VisibleRows;
  Relayout(TRUE);
  // The list is centred again only where the automatic centring had placed it and the row count
  // has changed. With the same number of rows, the view stays where it is.
  if (m_AutoCentred && m_VisibleRows != rowsBefore) {
    m_AtmCentred = false;
    CentreAtTheMoney();
  }
  // Done after the layout because a taller window shows more rows, whose contracts need quotes
  // before the calculation runs over them.
  SubscribeVisibleRows(TRUE);
  CollectRowUnderlyings();
  RunOptionCalc(TRUE, FALSE);
  Invalidate(FALSE);
}

namespace {

// The widest value a field's column is made for, by field.
struct ColumnTemplate {
  // Both ends of the range belong to it; a single field has the same number in both places.
  int first, last;
  const char* sample;
};
// TemplateOf searches this from the top and takes the first range that holds the field, so an
// entry for a single field inside a wider range has to stand before that range.
constexpr ColumnTemplate kColumnTemplates[] = {
    {FIELD_SIGNED_FIGURE_A, FIELD_SIGNED_FIGURE_A, "999999"},
    {FIELD_TOTAL_VOLUME, FIELD_TOTAL_VOLUME, "999999"},
    {FIELD_OPT_WHOLE_A, FIELD_OPT_WHOLE_B, "999999"},
    {FIELD_TICK_VOLUME, FIELD_TICK_VOLUME, "999"},
    {FIELD_CHANGE, FIELD_CHANGE, "999.999"},
    {FIELD_CHANGE_RATIO, FIELD_CHANGE_RATIO, "+99.99"},
    {FIELD_BOARD_VALUE_A, FIELD_BOARD_VALUE_A, "9999.99"},
    {FIELD_OPT_FIGURE_A, FIGURE_STRIKE, "99.9999"},
    {FIELD_OPT_FIGURE_J, FIELD_OPT_FIGURE_M, "99.9999"},
    {FIELD_OPT_FIGURE_E, FIELD_OPT_FIGURE_E, "9.9999"},
    {FIELD_BOARD_VALUE_B, FIELD_BOARD_VALUE_B, "+9999.99"},
    {COptionPaneWnd::kFirstArbitrageField, COptionPaneWnd::kLastArbitrageField, "9999999"},
};

// A field outside the ranges of the table gets the width of "999.99".
const char* TemplateOf(int field) {
  for (const ColumnTemplate& t : kColumnTemplates)
    if (field >= t.first && field <= t.last) return t.sample;
  return "999.99";
}

}  // namespace

// Computed arbitrage fields take their title from the string resources, the others from the title
// manager. Without a manager, or when it has no name for the field, the field's number itself is
// the title, so a column is still told apart from its neighbours.
std::string COptionPaneWnd::FieldTitle(int nField) const {
  CQOTitleMgr* titles = g_pStockMgr ? g_pStockMgr->GetTitleMgr() : nullptr;
  char buffer[260] = {};
  if (optioncolumns::IsArbitrageField(nField))
    return win::LoadStringText(optioncolumns::ArbitrageTitleId(nField));
  std::string name = nField < kFirstArbitrageField && titles && titles->GetFieldName(nField, buffer)
                         ? std::string(buffer)
                         : std::to_string(nField);
  // The sign is added after the name is chosen, so the number used in place of a missing name
  // carries it too.
  if (nField == FIELD_CHANGE_RATIO) name += "%";
  return name;
}

// The title's own width plus 0.8 of one full-width character as margin. With a character 20 pixels
// wide and a title of 60, the result is 0.8 * 20 + 60 = 76. Without a text font, the measure uses
// whatever font the DC holds.
int COptionPaneWnd::MeasureTitleWidth(CDC* pDC, int nField) {
  COptionModeData* settings = GetOptionModeData();
  CFontRef* text = settings ? settings->GetFont(kFontText) : nullptr;
  CFont* old = text && text->GetFont() ? pDC->SelectObject(text->GetFont()) : nullptr;
  const int width = static_cast<int>(0.8 * pDC->GetTextExtent("國").cx +
                                     pDC->GetTextExtent(FieldTitle(nField)).cx);
  if (old) pDC->SelectObject(old);
  return width;
}

// Starts from the field's sample value and widens to the longest text among the visible symbols,
// so the column has a minimum width even before quotes arrive. Symbols that are not listed as
// visible do not count; a longer value scrolled in later needs a new measurement.
int COptionPaneWnd::MeasureColumnWidth(CDC* pDC, int nField) {
  COptionModeData* settings = GetOptionModeData();
  CFontRef* digit = settings ? settings->GetFont(kFontDigit) : nullptr;
  CFont* old = digit && digit->GetFont() ? pDC->SelectObject(digit->GetFont()) : nullptr;
  int widest = pDC->GetTextExtent(TemplateOf(nField)).cx;
  for (const std::string& id : m_VisibleSymbols) {
    CStockKey* key = m_ContractPool->GetPoolStockKey(id);
    // A symbol that has no key in the pool yet adds nothing; the sample still holds the column
    // open.
    if (!key) continue;
    std::string text;
    if (nField == FIELD_SYMBOL_ID) {
      text = id;
    } else if (nField >= kFirstArbitrageField && nField <= kLastArbitrageField) {
      text = "99999";
    } else {
      key->GetFieldString(nField, text);
      // The extra character is measured but not shown: it leaves a price or a change some room
      // beyond its digits.
      if (nField == FIELD_LAST_PRICE) text += "s";
      if (nField == FIELD_CHANGE) text += "8";
      // The cell may show the value in another form than the field's text (a volume in lots):
      // the column holds that one too.
      std::string shown;
      GetQuoteCellText(this, pDC, 0, key, nullptr, digit, GetColors(), nField, 0, nullptr, &shown,
                       nullptr, nullptr, FALSE);
      widest = std::max(widest, static_cast<int>(pDC->GetTextExtent(shown).cx));
    }
    widest = std::max(widest, static_cast<int>(pDC->GetTextExtent(text).cx));
  }
  // Half a digit and 4 pixels of margin. With a widest text of 40 and a "0" of 7 pixels, the
  // column becomes 40 + 3 + 4 = 47.
  const int width = widest + pDC->GetTextExtent("0").cx / 2 + 4;
  if (old) pDC->SelectObject(old);
  return width;
}

// Without settings the field list stays as it was, and the columns are still rebuilt from it.
void COptionPaneWnd::SetupColumns(BOOL bResetScroll) {
  // The settings' quote fields, and the computed ones where the board shows them.
  if (COptionModeData* settings = GetOptionModeData())
    SetFieldList(
        optioncolumns::AppendArbitrageFields(settings->GetTitleIDs(), m_ShowArbitrage, m_ShowType),
        m_AutoFitWidths, bResetScroll);
  RebuildColumns();
}

// The width of the middle column: the largest of the sample label, the selector's caption and the
// real labels with their side pads. SplitGridArea takes the result as the column's width, so a
// text missed here would be cut off in the rows.
int COptionPaneWnd::MeasureLabelWidth(CDC* pDC) {
  COptionModeData* settings = GetOptionModeData();
  CFontRef* text = settings ? settings->GetFont(kFontText) : nullptr;
  CFontRef* digit = settings ? settings->GetFont(kFontDigit) : nullptr;
  auto width = [&](CFontRef* font, const std::string& s) {
    CFont* old = font && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
    const int cx = pDC->GetTextExtent(s).cx;
    if (old) pDC->SelectObject(old);
    return cx;
  };
  // Room for one full-width character and 2 pixels on each side of the label. RebuildHotAreas
  // computes the same pad for the clickable ends of the cell, so the two must change together. A
  // character of 16 pixels gives 2 * (16 + 2) = 36.
  const int pad = 2 * (width(text, "國") + 2);
  int label = 0;
  if (m_SeriesType == 1) {
    label =
        std::max(width(digit, "0000/00W0 ") + 30, width(text, win::LoadStringText(kLabelByMonth)));
    label = std::max(label, pad + width(digit, m_WidestLabel));
  } else {
    label = std::max(width(digit, "0000 ") + 30, width(text, win::LoadStringText(kLabelByStrike)));
    label = std::max(label, pad + width(digit, "0000/00 "));
  }
  // Transposed, the middle column holds the fields' titles.
  if (m_Transposed)
    for (int field : m_ShownTitleIDs)
      label = std::max(label, pad + width(digit, FieldTitle(field)));
  return label;
}

// Show type 1 has both sides, 2 the calls alone, 3 the puts alone, and any other type no middle
// column. A side that is not shown leaves its rectangle untouched, so the caller passes empty
// ones; Relayout hides the grid whose rectangle is still empty.
void COptionPaneWnd::SplitGridArea(const CRect& area, int nMiddleWidth, CRect& callRect,
                                   CRect& putRect) {
  if (m_ShowType == 1) {
    SplitTBoard(area, nMiddleWidth, callRect, putRect);
  } else if (m_ShowType == 2 || m_ShowType == 3) {
    m_MiddleRect = CRect(area.left, area.top, area.left + nMiddleWidth, area.bottom);
    CRect side(m_MiddleRect.right, area.top, area.right, area.bottom);
    (m_ShowType == 2 ? callRect : putRect) = side;
  } else {
    m_MiddleRect.SetRectEmpty();
  }
}

// Cuts the title row at the middle column's edges, so m_MiddleRect must already be set by
// SplitGridArea.
void COptionPaneWnd::LayoutColumnHeaders(const CRect& grid) {
  m_CornerHeaderRect = CRect(m_MiddleRect.left, grid.top, m_MiddleRect.right, grid.bottom);
  // On the two-sided board the corner stays at least 32 pixels from the left edge, even when the
  // call side has shrunk to nothing.
  if (m_ShowType == 1) m_CornerHeaderRect.left = std::max(m_CornerHeaderRect.left, grid.left + 32);
  // A one-sided board has its side's grid right of the middle band.
  const CRect left(grid.left, grid.top, m_MiddleRect.left, grid.bottom);
  const CRect right(m_MiddleRect.right, grid.top, grid.right, grid.bottom);
  m_CallHeaderRect = m_ShowType == 3 ? CRect() : m_ShowType == 2 ? right : left;
  m_PutHeaderRect = m_ShowType == 2 ? CRect() : right;
}

// Without arbitrage columns, or transposed, both sides are equal and the middle takes the pixel
// left over: a width of 801 with a middle of 100 gives 350, 101 and 350. With arbitrage columns
// the calls get a third and the puts the rest: a width of 1000 gives 300, 100 and 600.
void COptionPaneWnd::SplitTBoard(const CRect& area, int nMiddleWidth, CRect& callRect,
                                 CRect& putRect) {
  const int width = area.Width();
  int call = 0;
  int middle = nMiddleWidth;
  if (!m_ShowArbitrage || m_Transposed) {
    call = std::max(0, (width - nMiddleWidth) / 2);
    middle = width - 2 * call;
  } else {
    call = std::max(0, (width - nMiddleWidth) / 3);
  }
  callRect = CRect(area.left, area.top, area.left + call, area.bottom);
  m_MiddleRect = CRect(callRect.right, area.top, callRect.right + middle, area.bottom);
  putRect = CRect(m_MiddleRect.right, area.top, area.right, area.bottom);
  // With arbitrage columns the middle keeps its full width even on a narrower board, so the puts
  // could start right of their own end. The width is then set to zero, not negative.
  if (putRect.right < putRect.left) putRect.right = putRect.left;
}

// Asks the grids how many rows fit the content's height, not their present window, so it can run
// before they are moved. The put grid answers when the call grid gives none, and the spread grid
// overrides both in show type 4.
void COptionPaneWnd::UpdateVisibleRowCount() {
  int rows = m_CallGrid.GetSafeHwnd() ? m_CallGrid.GetVisibleRowCount(m_ContentRect.Height()) : 0;
  if (rows <= 0 && m_PutGrid.GetSafeHwnd())
    rows = m_PutGrid.GetVisibleRowCount(m_ContentRect.Height());
  if (m_ShowType == 4 && m_SpreadGrid && m_SpreadGrid->GetSafeHwnd())
    rows = m_SpreadGrid->GetVisibleRowCount(m_ContentRect.Height());
  m_VisibleRows = std::max(0, rows);
}

// Computes the board from the outside in: frame, band, notice, content, scroll need, middle
// column, grids, and then what is placed relative to the grids. Each step reads rectangles set by
// the ones before it, so the order is part of the result. Without bStrips the quote strips keep
// their earlier rectangles.
void COptionPaneWnd::Relayout(BOOL bStrips) {
  CRect client;
  GetClientRect(&client);
  // The call grid stands for the child windows: before it exists there is nothing to place.
  if (client.IsRectEmpty() || !m_CallGrid.GetSafeHwnd()) return;
  COptionModeData* settings = GetOptionModeData();
  m_FrameRect = client;
  // The margin is 3 pixels where quote panes are shown and 1 pixel without them or in the spread
  // view.
  m_FrameRect.DeflateRect(!m_ShowQuote || m_ShowType == 4 ? 1 : 3,
                          !m_ShowQuote || m_ShowType == 4 ? 1 : 3);
  CFontRef* larger = settings ? settings->GetLargerFont(kFontText) : nullptr;
  CFontRef* digit = settings ? settings->GetFont(kFontDigit) : nullptr;
  CFontRef* text = settings ? settings->GetFont(kFontText) : nullptr;
  CRect combo;
  if (m_ProductCombo.GetSafeHwnd()) m_ProductCombo.GetClientRect(&combo);
  // The selector sits in the band, so neither the band nor the title row may be lower than its
  // client height. With a selector of 20 pixels and a FontHeight of 16, the base is max(20, 16 +
  // 4) = 20 and the title row max(20, 16 + 6) = 22.
  const int base = std::max(combo.Height(), FontHeight(text) + 4);
  const int band = std::max({base, FontHeight(larger), FontHeight(digit)});
  const int header = std::max(base, FontHeight(text) + 6);

  m_HeaderRect = m_FrameRect;
  m_HeaderRect.bottom = m_HeaderRect.top + band + 2;
  // The band begins right of the selectors, one slot for each, plus 5 pixels. Without a selector
  // it begins at the frame.
  m_HeaderRect.left = m_HeaderComboCount < 1
                          ? m_FrameRect.left
                          : m_FrameRect.left + kProductSlotWidth * m_HeaderComboCount + 5;
  m_HeaderRect.right = std::max(m_HeaderRect.left, m_FrameRect.right);
  // The trial-match notice takes the band's left and the strips move right of it.
  m_NoticeRect.SetRectEmpty();
  if (settings && IsTrialMatch()) {
    // At the largest size there is no larger font: the font itself.
    CFontRef* largerDigit = settings->GetLargerFont(kFontDigit);
    if (!largerDigit) largerDigit = settings->GetFont(kFontDigit);
    const std::string notice = win::LoadStringText(kTextTrialMatch);
    CSize size(0, 0);
    if (largerDigit) largerDigit->MeasureText(size, nullptr, notice);
    // A size of zero means the font gave no measure, or there is none; the window's own DC then
    // supplies one, so the notice does not end up with an empty rectangle.
    // ReconcileTrialMatchNotice reads an empty rectangle as "no notice shown".
    if (size.cx <= 0) {
      CClientDC dc(this);
      size = dc.GetTextExtent(notice);
    }
    m_NoticeRect = m_HeaderRect;
    m_NoticeRect.right =
        std::min(m_NoticeRect.left + static_cast<int>(size.cx), m_HeaderRect.right);
    // A gap of 12 pixels follows the notice. The limit at the band's right edge keeps the band
    // from getting a negative width in a narrow window.
    m_HeaderRect.left =
        std::min(static_cast<int>(m_NoticeRect.right) + 12, static_cast<int>(m_HeaderRect.right));
  }

  CRect area = m_FrameRect;
  // The content starts below the band and, except in the spread view, below the title row, with
  // one pixel between them for each.
  area.top += m_HeaderRect.Height() + 1;
  if (m_ShowType != 4) area.top += header + 1;
  m_ContentRect = area;
  m_ColumnHeaderHeight = header;
  // An empty separator means that no place is known yet; it has to have one before the quote panes
  // are laid out.
  if (m_SeparatorRect.IsRectEmpty()) LoadSeparator();
  LayoutQuotePanes(m_ContentRect);
  m_FrameRect.bottom = m_ContentRect.bottom + 1;

  CRect gridArea = m_ContentRect;
  // Must follow the quote panes and precede the test for the bar, since it counts rows within the
  // final content height.
  UpdateVisibleRowCount();
  // The bar is needed when fewer rows fit than exist: 20 visible rows and 35 calls need it, 40
  // visible rows do not. Transposed and in the spread view, the rows are not the strikes, so
  // GetRowCount gives the total.
  const bool needScroll =
      m_Series && m_VisibleRows >= 1 &&
      (m_Transposed || m_ShowType == 4 ? m_VisibleRows < GetRowCount()
                                       : m_VisibleRows < static_cast<int>(m_Series->calls.size()));
  // The frame's display mode 2 keeps the bar off the grids' room.
  if (needScroll) ReserveScrollWidth(gridArea, TRUE);

  {
    CClientDC dc(this);
    m_LabelWidth = MeasureLabelWidth(&dc);
  }
  CRect callRect, putRect;
  SplitGridArea(gridArea, m_LabelWidth, callRect, putRect);
  LayoutSpreadControls();
  LayoutSpreadGrid(gridArea, needScroll);
  // Comes after the split, because the related strip may start at the middle column's right edge.
  if (bStrips) LayoutSpotStrip();
  ResetGridScroll();
  // The grids must stand in their new places before the hot areas and the selectors are computed,
  // as both read the grids' positions on the screen.
  m_CallGrid.MoveWindow(&callRect, TRUE);
  m_PutGrid.MoveWindow(&putRect, TRUE);
  m_CallGrid.ShowWindow(callRect.IsRectEmpty() ? SW_HIDE : SW_SHOW);
  m_PutGrid.ShowWindow(putRect.IsRectEmpty() ? SW_HIDE : SW_SHOW);
  m_CallGrid.RecalcLayout();
  m_PutGrid.RecalcLayout();

  // Before hiding: a bar that goes stops the paging timer and disables the switch.
  UpdateScrollBar(needScroll);
  m_ScrollBar.ShowWindow(needScroll ? SW_SHOW : SW_HIDE);
  m_CycleButton.ShowWindow(needScroll ? SW_SHOW : SW_HIDE);

  // This is the row of column titles between the band and the content, not the rows beneath it.
  // The spread view has none.
  m_GridRect = m_ShowType == 4 ? CRect()
                               : CRect(m_ContentRect.left, m_HeaderRect.bottom, m_ContentRect.right,
                                       m_HeaderRect.bottom + header + 1);
  LayoutColumnHeaders(m_GridRect);

  RebuildHotAreas();
  // The selectors come before the scroll bar, which is pushed right by the series selector's edge.
  PlaceSelectors();
  PlaceScrollBar();
  PlaceArrowButtons();
}

// The strip is as wide as its text, within the band: with the band from 100 to 900, a text of 300
// ends at 400 and one of 1000 at 900. The related strip follows at once because its place depends
// on this right edge.
void COptionPaneWnd::LayoutSpotStrip() {
  m_SpotStripRect = m_HeaderRect;
  if (!m_SpotStripRect.IsRectEmpty()) {
    CClientDC dc(this);
    const int width = MeasureQuoteStrip(&dc, GetSpotKey());
    m_SpotStripRect.right =
        std::clamp(static_cast<int>(m_HeaderRect.left) + width, static_cast<int>(m_HeaderRect.left),
                   static_cast<int>(m_HeaderRect.right));
  }
  LayoutRelatedStrip();
}

// Shows nothing without a related key or in the spread view. Otherwise the strip runs to the
// band's right end, and only its left edge is chosen by case.
void COptionPaneWnd::LayoutRelatedStrip() {
  CStockKey* key = GetRelatedKey();
  if (!key || m_ShowType == 4) {
    m_RelatedStripRect.SetRectEmpty();
    return;
  }
  m_RelatedStripRect = m_HeaderRect;
  if (m_ShowArbitrage) {
    // Right of the arbitrage future's selector, which stands right of the middle column.
    m_RelatedStripRect.left = m_MiddleRect.right + kProductSlotWidth + 16;
  } else if (m_SpotStripRect.IsRectEmpty()) {
    m_RelatedStripRect.left = m_MiddleRect.right;
  } else {
    CClientDC dc(this);
    const int related = MeasureQuoteStrip(&dc, key);
    // The strip is centred in what the spot strip leaves. With the band ending at 900, the spot
    // strip at 400 and a text of 200, the rest is 300 and the left edge 400 + 150 = 550. A
    // negative rest puts it directly after the spot strip.
    const int rest = m_HeaderRect.right - m_SpotStripRect.right - related;
    m_RelatedStripRect.left = m_SpotStripRect.right + std::max(0, rest / 2);
  }
  if (m_RelatedStripRect.left >= m_RelatedStripRect.right) m_RelatedStripRect.SetRectEmpty();
}

// The clickable ends of the middle cells, one entry for each visible row that has a strike. The
// lists are emptied first and the tooltips updated on both ways out, so a view without hot areas
// keeps none from the view before.
void COptionPaneWnd::RebuildHotAreas() {
  m_CallHotAreas.clear();
  m_PutHotAreas.clear();
  if (m_Transposed || m_ShowType == 4 || !m_Series || m_MiddleRect.IsRectEmpty()) {
    UpdateRowTooltips();
    return;
  }
  CClientDC dc(this);
  COptionModeData* settings = GetOptionModeData();
  CFontRef* text = settings ? settings->GetFont(kFontText) : nullptr;
  CFont* old = text && text->GetFont() ? dc.SelectObject(text->GetFont()) : nullptr;
  const int pad = dc.GetTextExtent("國").cx + 2;
  if (old) dc.SelectObject(old);
  // Near the end of the list fewer strikes than rows may remain: with 20 visible rows, 35 calls
  // and a first row of 20, only 15 rows get areas.
  const int rows =
      std::min(m_VisibleRows, static_cast<int>(m_Series->calls.size()) - m_Series->firstRow);
  for (int r = 0; r < rows; ++r) {
    CRect cell;
    if (!GetRowCellRect(r, TRUE, TRUE, cell)) continue;
    const CRect left(cell.left, cell.top, cell.left + pad, cell.bottom);
    const CRect right(cell.right - pad, cell.top, cell.right, cell.bottom);
    // Ids count from 100 for calls and from 200 for puts, by visible row and not by strike; the
    // last value is 1 for a call and 0 for a put. On a two-sided board the calls use the cell's
    // left end, on a calls-only board its right end, which is where their grid lies.
    if (m_ShowType == 1) {
      m_CallHotAreas.push_back({100 + r, left, 1});
      m_PutHotAreas.push_back({200 + r, right, 0});
    } else if (m_ShowType == 2) {
      m_CallHotAreas.push_back({100 + r, right, 1});
    } else if (m_ShowType == 3) {
      m_PutHotAreas.push_back({200 + r, right, 0});
    }
  }
  UpdateRowTooltips();
}

// Takes the row's top and bottom from a grid and its left and right from the pane's own
// rectangles. The middle column has no grid, so it borrows the row from the call grid, or from the
// put grid on a puts-only board. On FALSE, rect is left unchanged.
BOOL COptionPaneWnd::GetRowCellRect(int nRow, BOOL bCallSide, BOOL bMiddle, CRect& rect) const {
  const COptionGridWnd& grid = (bMiddle ? m_ShowType != 3 : bCallSide) ? m_CallGrid : m_PutGrid;
  RECT row;
  if (!grid.GetSafeHwnd() || !grid.GetRowRect(nRow, row)) return FALSE;
  CRect r(row);
  // The row is in the grid's coordinates; going through the screen turns it into the pane's.
  grid.ClientToScreen(&r);
  ScreenToClient(&r);
  if (bMiddle) {
    r.left = m_MiddleRect.left;
    r.right = m_MiddleRect.right;
  } else if (bCallSide) {
    r.left = m_GridRect.left;
    r.right = m_MiddleRect.left;
  } else {
    r.left = m_MiddleRect.right;
    r.right = m_GridRect.right;
  }
  rect = r;
  return TRUE;
}

namespace {

// A selector's height as its owner asks for it: its own client height, else the fallback.
int ClientHeightOr(const CWnd& combo, int fallback) {
  CRect client;
  combo.GetClientRect(&client);
  return client.Height() > 0 ? client.Height() : fallback;
}

// The child's window rectangle in the parent's client coordinates, read from where the window
// stands now, so a pending move has to be done first.
CRect ChildRect(CWnd& parent, const CWnd& child) {
  CRect r;
  child.GetWindowRect(&r);
  parent.ScreenToClient(&r);
  return r;
}

// The first column must be number 0 and the last the highest number, both in full view; a half-cut
// column at either end counts as not shown. A grid without columns counts as complete.
bool AllColumnsShown(const COptionSpreadGridWnd& grid) {
  const int columns = grid.GetColumnCount();
  BOOL firstFull = FALSE, lastFull = FALSE;
  const int first = grid.GetFirstVisibleColumn(&firstFull);
  const int last = grid.GetLastVisibleColumnShown(&lastFull);
  return columns == 0 || (first == 0 && firstFull && last == columns - 1 && lastFull);
}

}  // namespace

void COptionPaneWnd::PlaceSelectors() {
  if (m_HeaderComboCount >= 1 && m_ProductCombo.GetSafeHwnd()) {
    // The spread view has no quote band: its selector stands at the frame's corner.
    const int edge = m_ShowType == 4 ? 1 : 4;
    const int top = m_HeaderRect.IsRectEmpty() ? edge : m_HeaderRect.top;
    const int height = ClientHeightOr(m_ProductCombo, kProductSlotWidth);
    m_ProductCombo.MoveCombo(CRect(edge, top, edge + kProductSlotWidth, top + height));
  }
  PlaceSwitchCombos();
  PlaceArbitrageFutureCombo();
  if (!m_SeriesCombo.GetSafeHwnd()) return;
  // Hiding alone would leave the old rectangle, and PlaceScrollBar reads this selector's right
  // edge even when it is hidden. An empty rectangle at the origin no longer pushes the bar.
  if (m_ShowType == 4) {
    m_SeriesCombo.ShowWindow(SW_HIDE);
    m_SeriesCombo.MoveWindow(0, 0, 0, 0, FALSE);
    return;
  }
  // The selector covers the top of the middle column, level with the grid that the board shows; on
  // a puts-only board the call grid is hidden and its place is of no use.
  const COptionGridWnd& g = m_ShowType == 3 ? m_PutGrid : m_CallGrid;
  const int top = ChildRect(*this, g).top;
  // Without a client height yet, seven header heights stand in: a header of 20 pixels gives 140 -
  // 6 = 134.
  const int height = ClientHeightOr(m_SeriesCombo, 7 * g.GetHeaderHeight()) - 6;
  m_SeriesCombo.MoveCombo(CRect(m_MiddleRect.left, top, m_MiddleRect.right, top + height));
  m_SeriesCombo.ShowWindow(SW_SHOW);
}

// Puts the bar and the switch beneath it along the content's right edge. Their place is read from
// the windows themselves, so the grids and the selector have to be in position.
void COptionPaneWnd::PlaceScrollBar() {
  if (!m_ScrollBar.GetSafeHwnd()) return;
  CRect ref = m_ContentRect;
  if (ref.IsRectEmpty()) {
    GetClientRect(&ref);
    ref.DeflateRect(2, 2);
  }
  // In display mode two the bar stands 2 pixels outside the content; otherwise it covers the
  // content's last kScrollWidth pixels.
  int x = IsFrameDispModeTwo(this) ? ref.right + 2 : ref.right - kScrollWidth;
  // A middle column wider than the board: the bar stays right of its selector.
  if (m_SeriesCombo.GetSafeHwnd())
    x = std::max(x, static_cast<int>(ChildRect(*this, m_SeriesCombo).right));
  int top = ref.top;
  if (m_ShowType == 4 && m_SpreadGrid && m_SpreadGrid->GetSafeHwnd()) {
    const CRect spread = ChildRect(*this, *m_SpreadGrid);
    top = spread.top;
    // Below the header while its column arrows stand there.
    if (!AllColumnsShown(*m_SpreadGrid)) top += m_SpreadGrid->GetHeaderHeight();
  } else {
    // The first of these with a non-empty rectangle gives the top: the call grid, then the put
    // grid on a puts-only board, then the selector.
    for (const CWnd* w :
         {static_cast<const CWnd*>(&m_CallGrid), static_cast<const CWnd*>(&m_PutGrid),
          static_cast<const CWnd*>(&m_SeriesCombo)}) {
      const CRect r = w->GetSafeHwnd() ? ChildRect(*this, *w) : CRect();
      if (!r.IsRectEmpty()) {
        top = r.top;
        break;
      }
    }
  }
  // The switch is a square in the bottom corner and the bar ends where it begins. In a very low
  // window the bar's height stops at zero.
  m_CycleButton.MoveWindow(x, ref.bottom - kScrollWidth, kScrollWidth, kScrollWidth, TRUE);
  m_ScrollBar.MoveWindow(x, top, kScrollWidth, std::max(0, ref.bottom - kScrollWidth - top), TRUE);
}
