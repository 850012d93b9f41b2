// The option board's spread view (show type 4): the spread grid and its series combo, the rows
// of the current series for the chosen type and strike gap, their subscription and figures, the
// change marks, and the spread strip (type radios, title, price-gap combo) in the selector band.

#include <algorithm>
#include <ctime>
#include <strings.h>

#include "feed/Fields.h"
#include "qo/base/AppWnd.h"
#include "qo/base/ColorScheme.h"
#include "qo/base/FontRef.h"
#include "qo/mode/ModeData.h"
#include "qo/optionboard/OptionBoardLook.h"
#include "qo/optionboard/OptionCalcTable.h"
#include "qo/optionboard/OptionModeData.h"
#include "qo/optionboard/OptionPaneWnd.h"
#include "qo/optionboard/OptionSpreads.h"
#include "qo/quote/QuoteCellColor.h"
#include "qoStock/StockKey.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "win/Dc.h"
#include "win/Module.h"

namespace {

using namespace optionlook;
namespace sp = optspread;

constexpr UINT kTipSpreadTitle = 43455;
constexpr int kSpreadHeaderLines = 2;
// Height of the rectangle the series combo is created with. For a drop-down combo that height
// takes in the opened list, not just the closed box.
constexpr int kSpreadComboDrop = 160;
constexpr int kGapComboDropItems = 10;
constexpr int kSpreadComboFont = 5;
constexpr int kComboSlotBack = 50;
constexpr int kComboSlotText = 56;
constexpr int kComboSlotBorder = 52;
constexpr int kSpreadArrowWidth = 16;
// Calculated-field notices of the information hub.
constexpr int kCalcInfoKinds[] = {14, 15};

// A null font counts as 12 high, so the gap combo's height still comes out usable: 10 items by 12
// gives 120.
int FontHeightOf(CFontRef* font) { return font ? font->GetHeight() : 12; }

// A leg's volume on one side: the side's total, else (an engine that serves no totals for
// options) the volume at the best price, which stands beside that price.
void ReadLegVolume(CStockKey* key, int totalField, int bestField, std::string& out) {
  // The placeholder text counts as missing just like an empty string. The second read then
  // replaces it in the same output string.
  key->GetFieldString(totalField, out);
  if (out.empty() || out == optspread::kMissingText) key->GetFieldString(bestField, out);
}

}  // namespace

// ---- The grid ----

BOOL COptionPaneWnd::CreateSpreadGrid() {
  // Any earlier grid goes first, so the function can be called again. The new windows are held in
  // locals until both exist; a failure therefore returns with both members null, which the other
  // spread methods test for.
  DestroySpreadGrid();
  auto grid = std::make_unique<COptionSpreadGridWnd>();
  if (!grid->Create(this, CRect(0, 0, 0, 0), COptionSpreadGridWnd::kCtrlID)) return FALSE;
  auto combo = std::make_unique<CQOCustomizeComboBox>();
  const DWORD style = WS_CHILD | WS_VISIBLE | WS_VSCROLL | CBS_HASSTRINGS |
                      CQOCustomizeComboBox::kOwnerDrawFixed | CBS_DROPDOWNLIST;
  if (!combo->Create(style, CRect(0, 0, 0, kSpreadComboDrop), grid.get(), kSpreadComboId)) {
    // The grid window already exists when its child combo fails, so it is destroyed here before
    // the local object is released.
    grid->DestroyWindow();
    return FALSE;
  }
  COptionModeData* settings = GetOptionModeData();
  if (settings)
    if (CFontRef* font = settings->GetFont(kSpreadComboFont)) {
      if (font->GetFont()) combo->SetFont(font->GetFont());
      // The setter adds 4: the items are the font's height and 2.
      combo->SetItemHeightFromFont(font->GetHeight() - 2);
    }
  if (CColorScheme* colors = GetColors()) {
    combo->SetColors(Slot(colors, kComboSlotBack), Slot(colors, kComboSlotText),
                     Slot(colors, kComboSlotBorder));
    grid->SetColorScheme(colors);
  }
  if (m_ToolTip.GetSafeHwnd())
    m_ToolTip.AddTool(
        combo.get(),
        win::LoadStringText(m_SeriesType == 1 ? kLabelByMonth : kLabelByStrike).c_str());
  if (settings) grid->SetLayoutMode(settings->GetGridAlign());
  // The members must be set before the calls below, which work through m_SpreadGrid and
  // m_SpreadCombo and return early while these are null.
  m_SpreadGrid = std::move(grid);
  m_SpreadCombo = std::move(combo);
  FillSpreadSeriesCombo();
  m_SpreadGrid->SetScrollColumn(0);
  // Must come before the widths: SetSpreadColumnWidths measures the column definitions stored here
  // and does nothing when there are none.
  SetupSpreadColumns();
  SetSpreadColumnWidths();
  m_SpreadGrid->m_LeftJustified = 1;
  m_SpreadGrid->ResetColumnScroll();
  // Works on rows that ApplySpreadView has already built. They are handed to the grid afterwards,
  // so it receives them with their figures filled in.
  CalcSpreadRows(TRUE);
  m_SpreadGrid->SetRows(m_SpreadRows);
  m_SpreadGrid->Invalidate(FALSE);
  return TRUE;
}

void COptionPaneWnd::DestroySpreadGrid() {
  // Teardown runs from the inside out. The tool tip drops the combo while its window still exists,
  // and the combo, a child of the grid, is destroyed before its parent. With nothing created, the
  // whole function does nothing.
  if (m_SpreadCombo) {
    if (m_ToolTip.GetSafeHwnd() && m_SpreadCombo->GetSafeHwnd())
      m_ToolTip.DelTool(m_SpreadCombo.get());
    if (m_SpreadCombo->GetSafeHwnd()) m_SpreadCombo->DestroyWindow();
    m_SpreadCombo.reset();
  }
  if (m_SpreadGrid) {
    if (m_SpreadGrid->GetSafeHwnd()) m_SpreadGrid->DestroyWindow();
    m_SpreadGrid.reset();
  }
}

void COptionPaneWnd::SetupSpreadColumns() {
  if (!m_SpreadGrid || !m_SpreadCombo) return;
  m_SpreadGrid->SetHeaderLines(kSpreadHeaderLines);
  m_SpreadColumnDefs = sp::ColumnDefs();
  m_SpreadGrid->SetColumnDefs(m_SpreadColumnDefs);
  CRect combo;
  // The combo sits in the grid's header, so its real window height is measured and passed on with
  // the header groups.
  if (m_SpreadCombo->GetSafeHwnd()) m_SpreadCombo->GetWindowRect(&combo);
  m_SpreadGrid->SetHeaderGroups(sp::HeaderGroups(m_SpreadCombo.get(), combo.Height()));
}

void COptionPaneWnd::SetSpreadColumnWidths() {
  COptionModeData* settings = GetOptionModeData();
  // Needs the definitions from SetupSpreadColumns and the settings that supply fonts and stored
  // widths; without either the grid keeps its columns as they are.
  if (!m_SpreadGrid || m_SpreadColumnDefs.empty() || !settings) return;
  CClientDC dc(this);
  CFontRef* text = settings->GetFont(kFontText);
  CFont* old = text && text->GetFont() ? dc.SelectObject(text->GetFont()) : nullptr;
  // The width of one full-width character in the text font is the unit that the columns' width
  // factors are applied to.
  const int wide = dc.GetTextExtent("國").cx;
  std::vector<std::string> titles;
  std::vector<UINT> fitted;
  for (const SpreadColumnDef& def : m_SpreadColumnDefs) {
    titles.push_back(win::LoadStringText(static_cast<UINT>(def.titleID)));
    fitted.push_back(static_cast<UINT>(
        sp::FittedWidth(def.widthFactor, wide, dc.GetTextExtent(titles.back()).cx)));
  }
  // The borrowed font is deselected before the device context goes out of scope.
  if (old) dc.SelectObject(old);
  // The fitted widths when the board fits its columns, else the stored ones (a list of another
  // length is not this grid's).
  std::vector<UINT> saved = fitted;
  const std::vector<int>& stored = settings->GetSpreadQuoteGridColWidth();
  if (!settings->GetFitColumnWidth() && stored.size() == fitted.size())
    saved.assign(stored.begin(), stored.end());
  m_SpreadGrid->SetUseFitWidths(settings->GetFitColumnWidth());
  // The spread rows are as high as the chain's.
  const int height = RowHeight();
  if (height > 0) m_SpreadGrid->SetRowHeightFixed(height);
  m_SpreadGrid->SetColumns(titles, fitted, saved);
  if (height > 0) m_SpreadGrid->SetRowHeightFixed(height);
  SaveColumnWidths();
}

void COptionPaneWnd::FitSpreadColumnWidths() {
  COptionModeData* settings = GetOptionModeData();
  // Fits columns to the row texts in the digit font. It can widen a column but never narrow it,
  // because the current width is the starting value. With a current width of 60, a text 52 wide
  // and a wide character of 14, the column becomes 66.
  if (!m_SpreadGrid || m_SpreadGrid->GetColumnCount() == 0 || m_SpreadRows.empty() || !settings)
    return;
  CClientDC dc(this);
  CFontRef* digit = settings->GetFont(kFontDigit);
  CFont* old = digit && digit->GetFont() ? dc.SelectObject(digit->GetFont()) : nullptr;
  const int wide = dc.GetTextExtent("國").cx;
  for (int c = 0; c < m_SpreadGrid->GetColumnCount(); ++c) {
    int width = m_SpreadGrid->GetColumnWidth(c);
    // All rows are measured, not just the visible ones. A row may have fewer cells than the grid
    // has columns, for instance before CalcSpreadRow has filled it, hence the size test.
    for (const SpreadRow& row : m_SpreadRows)
      if (c < static_cast<int>(row.cells.size()))
        width = std::max(
            width,
            static_cast<int>(dc.GetTextExtent(row.cells[static_cast<size_t>(c)].text).cx) + wide);
    // The qualified name calls the CColumnGridWnd version directly, whatever COptionSpreadGridWnd
    // defines. The layout is recalculated once, after the loop.
    m_SpreadGrid->CColumnGridWnd::SetColumnWidth(c, width, FALSE);
  }
  if (old) dc.SelectObject(old);
  m_SpreadGrid->RecalcLayout();
  m_SpreadGrid->Invalidate(FALSE);
}

void COptionPaneWnd::FillSpreadSeriesCombo() {
  if (!m_SpreadCombo || !m_SpreadCombo->GetSafeHwnd()) return;
  m_SpreadCombo->ResetContent();
  // Items follow the order of m_MonthGroups, and the selection is copied by index from
  // m_SeriesCombo. OnSpreadSeriesSelected copies an index the other way, so the two combos must
  // list the series in the same order.
  for (const auto& g : m_MonthGroups) m_SpreadCombo->AddString(g->ComboText().c_str());
  const int sel = m_SeriesCombo.GetSafeHwnd() ? m_SeriesCombo.GetCurSel() : -1;
  if (sel >= 0 && sel < m_SpreadCombo->GetCount()) m_SpreadCombo->SetCurSel(sel);
  m_SpreadCombo->Invalidate(FALSE);
}

// ---- Rows ----

std::string COptionPaneWnd::SpreadRowsSignature() const {
  // Joins what the row list depends on into one text, which RefreshSpreadRows compares with the
  // one saved at the last build. Label A, 20 rows, first call B1, type 2 and the first gap item
  // give "A|20|B1|2|0". A new input to the rows has to be added here too, or a change in it will
  // not cause a rebuild.
  if (!m_Series) return std::string();
  const int sel = m_PriceGapCombo.GetSafeHwnd() ? m_PriceGapCombo.GetCurSel() : -1;
  std::string first;
  if (!m_Series->calls.empty()) first = m_Series->calls.front()->symbolId;
  return m_Series->label + "|" + std::to_string(m_Series->RowCount()) + "|" + first + "|" +
         std::to_string(m_SpreadQuoteType) + "|" + std::to_string(sel);
}

void COptionPaneWnd::BuildSpreadRows() {
  // Recorded before the early returns, so a build that yields no rows still counts as done for
  // this signature. SubscribeSpreadRows tries again whenever the list is empty.
  m_SpreadBuiltFor = SpreadRowsSignature();
  if (m_ShowType != 4 || !m_Series || m_Series->calls.empty()) return;
  m_SpreadRows.clear();
  const int sel = m_PriceGapCombo.GetSafeHwnd() ? m_PriceGapCombo.GetCurSel() : -1;
  if (sel < 0) return;
  // The strike gap is taken from the item data that FillPriceGapCombo stored; the item's index is
  // a different number.
  const int gap = static_cast<int>(m_PriceGapCombo.GetItemData(sel));
  m_SpreadRows = sp::BuildRows(*m_Series, m_SpreadQuoteType, gap);
}

void COptionPaneWnd::SubscribeSpreadRows(BOOL bVisibleOnly) {
  if (m_SpreadRows.empty()) BuildSpreadRows();
  if (m_SpreadRows.empty()) return;
  m_VisibleSymbols.clear();
  const int count = static_cast<int>(m_SpreadRows.size());
  // The visible range is clamped to the list. With 30 rows, firstRow 25 and 10 visible rows it
  // runs from 25 up to 30, which is five rows; without bVisibleOnly it covers the whole list.
  const int first = bVisibleOnly && m_Series ? std::clamp(m_Series->firstRow, 0, count) : 0;
  const int end = bVisibleOnly ? std::min(count, first + m_VisibleRows) : count;
  std::string text;
  for (int r = first; r < end; ++r) {
    const SpreadRow& row = m_SpreadRows[static_cast<size_t>(r)];
    // A usable row has four leg entries: the two contract ids at 0 and 1, then their strikes at 2
    // and 3. Only the ids are subscribed, and an id used by two rows is listed twice.
    if (row.legs.size() != 4) continue;
    for (int leg = 0; leg < 2; ++leg) {
      const std::string& id = row.legs[static_cast<size_t>(leg)];
      if (id.empty()) continue;
      m_VisibleSymbols.push_back(id);
      text += id + ",";
    }
  }
  // The stored text loses the trailing comma, while the list passed to the pool keeps it: "A,B,"
  // is sent and "A,B" is stored.
  m_VisibleSymbolText = text.empty() ? text : text.substr(0, text.size() - 1);
  if (!text.empty()) {
    // The pool's quote list is created on the first use and updated in place afterwards. If no id
    // was collected, the existing list is left as it is.
    if (m_ContractList)
      m_ContractPool->UpdateQuoteListWithData(m_ContractList, text, true, false);
    else
      m_ContractList = m_ContractPool->AddQuoteListWithData(text, true, false, true);
  }
  if (m_SpreadGrid) m_SpreadGrid->SetStockPool(m_ContractPool.get());
}

void COptionPaneWnd::CalcSpreadRows(BOOL bVisibleOnly) {
  const int count = static_cast<int>(m_SpreadRows.size());
  const int first = bVisibleOnly && m_Series ? std::clamp(m_Series->firstRow, 0, count) : 0;
  const int end = bVisibleOnly ? std::min(count, first + m_VisibleRows) : count;
  // Marking is off for a bulk calculation, so scrolling or rebuilding does not ask for change
  // marks. OnSpreadSymbolNotify is the path that passes TRUE.
  for (int r = first; r < end; ++r) CalcSpreadRow(r, FALSE);
}

int COptionPaneWnd::SpreadClockSecond() const { return static_cast<int>(std::time(nullptr)); }

void COptionPaneWnd::CalcSpreadRow(int nRow, BOOL bMark) {
  // Turns the two legs' quotes into the row's cells: look up both keys, read prices and volumes,
  // let CellTexts form the texts for the current type, then colour them. A bad index or a
  // malformed row is ignored.
  if (nRow < 0 || nRow >= static_cast<int>(m_SpreadRows.size())) return;
  SpreadRow& row = m_SpreadRows[static_cast<size_t>(nRow)];
  if (row.legs.size() != 4) return;
  CStockKey* keys[2] = {
      row.legs[0].empty() ? nullptr : m_ContractPool->GetPoolStockKey(row.legs[0]),
      row.legs[1].empty() ? nullptr : m_ContractPool->GetPoolStockKey(row.legs[1])};
  // Both legs are needed for a spread. If either key is not in the pool, the row keeps the cells
  // it had.
  if (!keys[0] || !keys[1]) return;
  sp::LegQuote quotes[2];
  for (int i = 0; i < 2; ++i) {
    sp::LegQuote& q = quotes[i];
    q.strike = row.legs[static_cast<size_t>(2 + i)];
    keys[i]->GetFieldString(FIELD_BEST_BID, q.bid);
    keys[i]->GetFieldString(FIELD_BEST_ASK, q.ask);
    ReadLegVolume(keys[i], FIELD_BID_TOTAL, FIELD_BID_VOLUME1, q.bidVolume);
    ReadLegVolume(keys[i], FIELD_ASK_TOTAL, FIELD_ASK_VOLUME1, q.askVolume);
  }
  const auto texts = sp::CellTexts(m_SpreadQuoteType, quotes[0], quotes[1]);
  std::vector<SpreadCell> cells(sp::kCellCount);
  CColorScheme* colors = GetColors();
  for (int c = 0; c < sp::kCellCount; ++c) {
    SpreadCell& cell = cells[static_cast<size_t>(c)];
    cell.text = texts[static_cast<size_t>(c)];
    // The default colour for a figure. The two leg price columns may replace it below.
    cell.textSlot = sp::FigureTextSlot(c, cell.text);
    // Columns other than these two are finished here: they keep the figure colour and the cell's
    // default background.
    if (c != sp::kBoughtAskColumn && c != sp::kSoldBidColumn) continue;
    // A leg's price: the shared price colours, and a limit price on its own background.
    CStockKey* key = keys[sp::PriceCellOfFirstLeg(m_SpreadQuoteType, c) ? 0 : 1];
    const int field = c == sp::kBoughtAskColumn ? FIELD_BEST_ASK : FIELD_BEST_BID;
    std::string text;
    const int price = key->GetFieldString(field, text);
    // A missing or non-positive price keeps the figure colour and gets no limit background.
    if (text == sp::kMissingText || price <= 0) continue;
    cell.textSlot = GetPriceColorSlot(this, colors, key, price, field, TRUE, TRUE, &text);
    const bool swapped = GetFieldColorSetting(field, colors) == FIELD_COLOR_FOLLOW_SWAP;
    const int back = sp::LimitBackSlot(price, key->GetField(FIELD_UPPER_LIMIT),
                                       key->GetField(FIELD_LOWER_LIMIT), swapped);
    // Zero means the price is at neither limit, and the cell's background stays unset.
    if (back) {
      cell.backSlot = back;
      cell.backMode = 2;
    }
  }
  // row.cells still holds the previous figures at this point. The comparison has to run before the
  // move on the next line, or there would be nothing old to compare with.
  sp::MarkChanges(row.cells, cells, bMark != FALSE, SpreadClockSecond());
  row.cells = std::move(cells);
}

void COptionPaneWnd::RefreshSpreadRows(BOOL bVisibleOnly) {
  if (m_ShowType != 4) return;
  // Rows are rebuilt only when series, type or gap changed. Otherwise the existing rows are
  // subscribed and calculated again, which is all that scrolling needs.
  if (SpreadRowsSignature() != m_SpreadBuiltFor) {
    BuildSpreadRows();
    FillSpreadSeriesCombo();
  }
  SubscribeSpreadRows(bVisibleOnly);
  CalcSpreadRows(bVisibleOnly);
  // Rows and subscriptions are brought up to date even without a grid window; just the handover to
  // the grid is skipped.
  if (!m_SpreadGrid || !m_SpreadGrid->GetSafeHwnd()) return;
  m_SpreadGrid->SetFirstRow(m_Series ? std::max(0, m_Series->firstRow) : 0);
  m_SpreadGrid->SetRows(m_SpreadRows);
  m_SpreadGrid->Invalidate(FALSE);
}

void COptionPaneWnd::OnSpreadSymbolNotify(const std::string& id) {
  if (!m_SpreadGrid || !m_SpreadGrid->GetSafeHwnd()) return;
  const int first = m_Series ? m_Series->firstRow : 0;
  // The search does not stop at the first match, because one contract can be a leg of several
  // rows. Ids are compared without regard to case.
  for (int r = 0; r < static_cast<int>(m_SpreadRows.size()); ++r) {
    const SpreadRow& row = m_SpreadRows[static_cast<size_t>(r)];
    if (row.legs.size() != 4 || (strcasecmp(row.legs[0].c_str(), id.c_str()) != 0 &&
                                 strcasecmp(row.legs[1].c_str(), id.c_str()) != 0))
      continue;
    CalcSpreadRow(r, TRUE);
    // row refers to the element inside m_SpreadRows, so after CalcSpreadRow it already shows the
    // new cells.
    m_SpreadGrid->SetRow(r, row);
    m_SpreadGrid->InvalidateRowRect(r - first >= 0 ? r - first : r);
  }
}

void COptionPaneWnd::ExpireSpreadMarks() {
  if (!m_SpreadGrid || !m_SpreadGrid->GetSafeHwnd()) return;
  const int first = m_Series ? std::max(0, m_Series->firstRow) : 0;
  // One clock reading serves the whole pass, so all cells are judged against the same second.
  const int now = SpreadClockSecond();
  for (int r = first; r < static_cast<int>(m_SpreadRows.size()); ++r) {
    std::vector<SpreadCell>& cells = m_SpreadRows[static_cast<size_t>(r)].cells;
    for (int c = 0; c < static_cast<int>(cells.size()); ++c) {
      SpreadCell& cell = cells[static_cast<size_t>(c)];
      if (!sp::MarkExpired(cell, now)) continue;
      cell.changed = false;
      // SetCell takes the row's index in the full list, while InvalidateCell takes its position on
      // screen. With firstRow 20, row 23 is stored as 23 and redrawn as 3.
      m_SpreadGrid->SetCell(r, c, cell);
      m_SpreadGrid->InvalidateCell(r - first, c);
    }
  }
}

void COptionPaneWnd::ClearSpreadCells() {
  if (!m_SpreadGrid || !m_SpreadGrid->GetSafeHwnd()) return;
  for (int r = 0; r < static_cast<int>(m_SpreadRows.size()); ++r) {
    SpreadRow& row = m_SpreadRows[static_cast<size_t>(r)];
    // Ids and strikes are both overwritten but the four entries remain, so the row keeps its shape
    // while a notice for its former contracts no longer matches it.
    for (std::string& leg : row.legs) leg = sp::kMissingText;
    for (SpreadCell& cell : row.cells) {
      // Assigning a fresh cell also drops the old colours, limit background and change mark.
      cell = SpreadCell();
      cell.text = sp::kMissingText;
    }
    m_SpreadGrid->SetRow(r, row);
  }
  // The legs are gone: the rows are built again on the next refresh.
  m_SpreadBuiltFor.clear();
}

// ---- Settings and controls ----

void COptionPaneWnd::RestoreSpreadDefaults() {
  // Resets the members alone; applying them to the controls and the grid is left to the caller.
  if (m_ShowType != 4) return;
  m_SortState = 0;
  m_SortColumn = -1;
  m_SeriesType = 1;
  m_StrikeAscending = true;
}

void COptionPaneWnd::ReadSpreadType() {
  if (!m_SpreadRadios[0].GetSafeHwnd()) return;
  // Radios 0 and 1 choose calls or puts, 2 and 3 buy first or sell first. Each pair is exclusive,
  // so reading its first button is enough. The resulting type is also written to the settings,
  // from which ApplySpreadView reads it back.
  const bool calls = m_SpreadRadios[0].GetCheck() == BST_CHECKED;
  const bool buyFirst = m_SpreadRadios[2].GetCheck() == BST_CHECKED;
  m_SpreadQuoteType = sp::TypeOfChoices(calls, buyFirst);
  if (COptionModeData* settings = GetOptionModeData())
    settings->m_nSpreadQuoteType = m_SpreadQuoteType;
}

void COptionPaneWnd::ShowSpreadType() {
  if (!m_SpreadRadios[0].GetSafeHwnd()) return;
  const sp::SpreadType& t = sp::ChoicesOfType(m_SpreadQuoteType);
  // The reverse of ReadSpreadType: the type is split into its two choices and all four buttons are
  // set explicitly, so none keeps an old check.
  const bool checked[4] = {t.calls, !t.calls, t.buyFirst, !t.buyFirst};
  for (int i = 0; i < 4; ++i) m_SpreadRadios[i].SetCheck(checked[i] ? BST_CHECKED : BST_UNCHECKED);
}

void COptionPaneWnd::FillPriceGapCombo() {
  if (!m_PriceGapCombo.GetSafeHwnd()) return;
  m_PriceGapCombo.ResetContent();
  COptionModeData* settings = GetOptionModeData();
  for (int gap = sp::kMinGap; gap <= sp::kMaxGap; ++gap) {
    const int item = m_PriceGapCombo.AddString(std::to_string(gap).c_str());
    // The gap travels as item data because the index starts at 0 whatever kMinGap is.
    // BuildSpreadRows and OnPriceGapSelected both read it from there.
    m_PriceGapCombo.SetItemData(item, static_cast<DWORD_PTR>(gap));
  }
  m_PriceGapCombo.SetCurSel(sp::GapIndexOfStored(settings ? settings->GetPriceGapInfo() : ""));
}

void COptionPaneWnd::SetSpreadControlFont() {
  COptionModeData* settings = GetOptionModeData();
  CFontRef* font = settings ? settings->GetLargerFont(kFontText) : nullptr;
  if (!font || !font->GetFont()) return;
  for (CButton& b : m_SpreadRadios)
    if (b.GetSafeHwnd()) b.SetFont(font->GetFont());
}

int COptionPaneWnd::MeasureWideChar(CDC* pDC) {
  // Gives the width of one full-width character in the larger text font, or 0 without a device
  // context. ApplySpreadView keeps the result as m_SpreadGap, the spacing unit of the selector
  // strip.
  if (!pDC) return 0;
  COptionModeData* settings = GetOptionModeData();
  CFontRef* font = settings ? settings->GetLargerFont(kFontText) : nullptr;
  CFont* old = font && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
  const int width = pDC->GetTextExtent("國").cx;
  if (old) pDC->SelectObject(old);
  return width;
}

void COptionPaneWnd::HideSpreadControls() {
  const CRect none(0, 0, 0, 0);
  if (m_PriceGapCombo.GetSafeHwnd()) {
    m_PriceGapCombo.MoveWindow(&none, FALSE);
    m_PriceGapCombo.ShowWindow(SW_HIDE);
  }
  for (CButton& b : m_SpreadRadios)
    if (b.GetSafeHwnd()) {
      b.MoveWindow(&none, FALSE);
      b.ShowWindow(SW_HIDE);
    }
}

void COptionPaneWnd::LayoutSpreadControls() {
  if (m_ShowType != 4) {
    // Besides hiding the controls, the emptied rectangle tells DrawSpreadTitle that there is
    // nothing to draw.
    m_SpreadSelectorRect.SetRectEmpty();
    HideSpreadControls();
    return;
  }
  const CRect none(0, 0, 0, 0);
  // These combos give up their space to the strip. m_SeriesCombo is hidden but keeps its items and
  // selection, which the spread view's own combo still mirrors.
  for (CQOCustomizeComboBox* combo : {&m_SeriesCombo, &m_CallCombo, &m_PutCombo})
    if (combo->GetSafeHwnd()) {
      combo->MoveWindow(&none, FALSE);
      combo->ShowWindow(SW_HIDE);
    }
  // A gap of 0, as before any measurement, is raised to 1.
  const sp::StripLayout strip = sp::LayoutStrip(m_HeaderRect, std::max(1, m_SpreadGap));
  // The header loses the part the strip now occupies. LayoutStrip works from m_HeaderRect, so the
  // cut must come after it, and the header has to be set afresh before another layout or it would
  // shrink again.
  m_HeaderRect.right = strip.start;
  for (int i = 0; i < 4; ++i)
    if (m_SpreadRadios[i].GetSafeHwnd()) {
      m_SpreadRadios[i].MoveWindow(&strip.radios[i], TRUE);
      m_SpreadRadios[i].ShowWindow(SW_SHOW);
      m_SpreadRadios[i].Invalidate(FALSE);
    }
  m_SpreadSelectorRect = strip.title;
  if (m_PriceGapCombo.GetSafeHwnd()) {
    COptionModeData* settings = GetOptionModeData();
    CFontRef* font = settings ? settings->GetFont(kSpreadComboFont) : nullptr;
    CRect combo = strip.combo;
    // The rectangle's height includes the opened list: ten items of a font 14 high make it 140.
    combo.bottom = combo.top + kGapComboDropItems * FontHeightOf(font);
    m_PriceGapCombo.MoveCombo(combo);
    m_PriceGapCombo.ShowWindow(SW_SHOW);
  }
}

void COptionPaneWnd::DrawSpreadTitle(CDC* pDC) {
  if (m_ShowType != 4 || !pDC || m_SpreadSelectorRect.IsRectEmpty()) return;
  COptionModeData* settings = GetOptionModeData();
  CFontRef* font = settings ? settings->GetLargerFont(kFontText) : nullptr;
  CFont* old = font && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
  const int mode = pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(Slot(GetColors(), sp::kSlotPlain));
  CRect rect = m_SpreadSelectorRect;
  pDC->DrawText(win::LoadStringText(kTipSpreadTitle), &rect, DT_SINGLELINE | DT_VCENTER);
  pDC->SetBkMode(mode);
  if (old) pDC->SelectObject(old);
}

void COptionPaneWnd::LayoutSpreadArrows() {
  if (!m_SpreadGrid || !m_SpreadGrid->GetSafeHwnd()) return;
  const CRect none(0, 0, 0, 0);
  // Arrow 0 moves one column on and arrow 2 one column back, as OnSpreadCommand reads them. Arrows
  // 1 and 3 have no use in this view and are hidden.
  auto hide = [&](int i) {
    m_ArrowButtons[i].MoveWindow(&none, FALSE);
    m_ArrowButtons[i].ShowWindow(SW_HIDE);
  };
  const int columns = m_SpreadGrid->GetColumnCount();
  if (columns == 0) {
    for (int i = 0; i < 4; ++i) hide(i);
    return;
  }
  hide(1);
  hide(3);
  for (COptionArrowButton& b : m_ArrowButtons) b.EnableWindow(TRUE);
  RECT headerRect;
  m_SpreadGrid->GetHeaderRect(headerRect);
  CRect header(headerRect);
  // The header rectangle is in the grid's coordinates, but the arrows are placed in the pane's, so
  // it is converted by way of the screen.
  m_SpreadGrid->ClientToScreen(&header);
  ScreenToClient(&header);
  BOOL firstFull = FALSE, lastFull = FALSE;
  const int firstShown = m_SpreadGrid->GetFirstVisibleColumn(&firstFull);
  const int lastShown = m_SpreadGrid->GetLastVisibleColumnShown(&lastFull);
  // Being the first or last shown column is not enough, since an edge column may be cut off; both
  // ends must be fully visible before the arrows can go.
  const bool allShown = firstShown == 0 && firstFull && lastShown == columns - 1 && lastFull;
  if (allShown) {
    hide(0);
    hide(2);
    return;
  }
  // The two arrows stack to the right of the header, each half its height: a header 40 high gives
  // two buttons of 20.
  const int half = header.Height() / 2;
  m_ArrowButtons[0].MoveWindow(header.right, header.top, kSpreadArrowWidth, half, TRUE);
  m_ArrowButtons[0].ShowWindow(SW_SHOW);
  // Moving on is disabled once the last column is completely in view.
  m_ArrowButtons[0].EnableWindow(!(lastShown == columns - 1 && lastFull));
  m_ArrowButtons[2].MoveWindow(header.right, header.top + half, kSpreadArrowWidth, half, TRUE);
  m_ArrowButtons[2].ShowWindow(SW_SHOW);
  if (firstShown == 0 && firstFull) {
    m_ArrowButtons[2].EnableWindow(FALSE);
    m_SpreadGrid->SetLayoutMode(1);
  }
}

void COptionPaneWnd::ReserveScrollWidth(CRect& rect, BOOL bScrollBar) {
  // Two separate reservations. A scroll bar takes its own width, except in frame display mode two.
  // Without one, the spread view gives up 16 for the arrows when its columns overflow: 620 of
  // columns in a content width of 600 needs them.
  if (bScrollBar) {
    if (!IsFrameDispModeTwo(this)) rect.right -= kScrollWidth;
    return;
  }
  if (m_ShowType != 4 || !m_SpreadGrid) return;
  int total = 0;
  for (int c = 0; c < m_SpreadGrid->GetColumnCount(); ++c) total += m_SpreadGrid->GetColumnWidth(c);
  if (total > m_ContentRect.Width()) rect.right -= kSpreadArrowWidth;
}

void COptionPaneWnd::ClearQuoteBands() {
  m_CallBandRect.SetRectEmpty();
  m_ContractBandRect.SetRectEmpty();
  m_PutBandRect.SetRectEmpty();
}

int COptionPaneWnd::OnCalcInfoNotify(int nKind) {
  // Kinds 14 and 15 refresh the calculated columns and return 1; any other kind returns 0 and
  // changes nothing.
  if (std::find(std::begin(kCalcInfoKinds), std::end(kCalcInfoKinds), nKind) ==
      std::end(kCalcInfoKinds))
    return 0;
  RefreshCalcFields();
  return 1;
}

std::vector<int> COptionPaneWnd::CollectCalcFields() const {
  std::vector<int> columns;
  // Collects positions in m_TitleIDs, not field ids, because the caller uses them as grid
  // coordinates.
  for (int i = 0; i < static_cast<int>(m_TitleIDs.size()); ++i)
    if (optioncalc::IsCalculatedField(m_TitleIDs[static_cast<size_t>(i)])) columns.push_back(i);
  return columns;
}

void COptionPaneWnd::RefreshCalcFields() {
  // The calculated columns' cells of the visible rows redrawn.
  const std::vector<int> columns = CollectCalcFields();
  if (columns.empty() || !m_Series) return;
  // The calculation runs even while a menu is open or the grid is busy. Only the redraw is put
  // off, with m_ChangedDuringMenu recording that one is due.
  RunOptionCalc(TRUE, FALSE);
  if (m_InMenu || m_GridBusy) {
    m_ChangedDuringMenu = true;
    return;
  }
  // Limits the redraw near the end of the list: 40 rows with firstRow 35 and 10 visible leaves 5.
  const int rows = std::min(m_VisibleRows, GetRowCount() - m_Series->firstRow);
  // In a transposed grid the fields run down the rows, so the two cell coordinates change places.
  for (COptionGridWnd* grid : {&m_CallGrid, &m_PutGrid}) {
    if (!grid->GetSafeHwnd()) continue;
    for (int r = 0; r < rows; ++r)
      for (int c : columns) m_Transposed ? grid->InvalidateCell(c, r) : grid->InvalidateCell(r, c);
  }
}

// ---- The board's calls ----

void COptionPaneWnd::ApplySpreadView() {
  COptionModeData* settings = GetOptionModeData();
  // Must be read before DestroySpreadGrid resets the pointer; it decides whether the arrows have
  // to be hidden below.
  const bool wasShown = m_SpreadGrid != nullptr;
  DestroySpreadGrid();
  {
    CClientDC dc(this);
    // Measured on both paths, ahead of any layout of the strip that uses it.
    m_SpreadGap = MeasureWideChar(&dc);
  }
  if (m_ShowType != 4 || !settings) {
    // The column arrows the spread grid showed go with it.
    if (wasShown)
      for (COptionArrowButton& b : m_ArrowButtons)
        if (b.GetSafeHwnd()) b.ShowWindow(SW_HIDE);
    m_SpreadRows.clear();
    m_SpreadBuiltFor.clear();
    LayoutSpreadControls();
    return;
  }
  // A stored type outside 1 to 4 is pulled to the nearest end: 0 becomes 1 and 7 becomes 4.
  m_SpreadQuoteType = std::clamp(settings->m_nSpreadQuoteType, 1, 4);
  ShowSpreadType();
  // The gap combo must be filled and have its selection before BuildSpreadRows, which returns no
  // rows without a selected gap.
  FillPriceGapCombo();
  SetSpreadControlFont();
  ClearQuoteBands();
  m_SpreadRows.clear();
  BuildSpreadRows();
  if (!CreateSpreadGrid()) return;
  Relayout(TRUE);
  RefreshSpreadRows(TRUE);
}

void COptionPaneWnd::LayoutSpreadGrid(const CRect& area, BOOL bScrollBar) {
  if (!m_SpreadGrid || !m_SpreadGrid->GetSafeHwnd()) return;
  CRect rect = area;
  // Here no scroll bar means that the arrows may still need room at the right edge; otherwise the
  // area is used as given.
  if (!bScrollBar) ReserveScrollWidth(rect, FALSE);
  m_SpreadGrid->MoveWindow(&rect, TRUE);
  m_SpreadGrid->ShowWindow(rect.IsRectEmpty() ? SW_HIDE : SW_SHOW);
  m_SpreadGrid->SetFirstRow(m_Series ? std::max(0, m_Series->firstRow) : 0);
  // The grid's layout must be current before the arrows are placed, since they depend on its
  // header rectangle and on which columns are visible.
  m_SpreadGrid->RecalcLayout();
  LayoutSpreadArrows();
}

void COptionPaneWnd::OnPriceGapSelected() {
  const int sel = m_PriceGapCombo.GetCurSel();
  if (sel < 0) return;
  if (COptionModeData* settings = GetOptionModeData())
    settings->SetPriceGapInfo(std::to_string(m_PriceGapCombo.GetItemData(sel)));
  SetPageModified(kModifiedLook);
  // Another gap gives another row list, so the old scroll position is dropped. The gap's index is
  // part of the signature, which makes the refresh below rebuild the rows.
  if (m_Series) m_Series->firstRow = 0;
  RefreshSpreadRows(TRUE);
  Relayout(FALSE);
}

void COptionPaneWnd::OnSpreadSeriesSelected() {
  const int sel = m_SpreadCombo ? m_SpreadCombo->GetCurSel() : -1;
  if (sel < 0 || sel >= m_SeriesCombo.GetCount()) return;
  // The choice is passed to the hidden main combo so that OnSeriesSelected handles it as it would
  // any series change. The index must exist there too, hence the test above.
  m_SeriesCombo.SetCurSel(sel);
  OnSeriesSelected();
  RefreshSpreadRows(TRUE);
}

BOOL COptionPaneWnd::OnSpreadCommand(UINT nID, UINT nCode) {
  // TRUE means the command was handled here, even if nothing moved; FALSE leaves it to the caller.
  if (m_ShowType != 4) return FALSE;
  if (nID >= kFirstRadioId && nID < kFirstRadioId + 4 && nCode == BN_CLICKED) {
    // Updates m_SpreadQuoteType, which is part of the signature, so it has to precede the refresh
    // for the rows to be rebuilt with the new type.
    ReadSpreadType();
    SetPageModified(kModifiedLook);
    if (m_Series) m_Series->firstRow = 0;
    RefreshSpreadRows(TRUE);
    UpdateScrollBar(TRUE);
    return TRUE;
  }
  // Both notifications lead to the same handler. A second run with the same selection finds the
  // signature unchanged and does not rebuild the rows.
  if (nID == kPriceGapComboId && (nCode == CBN_SELCHANGE || nCode == CBN_SELENDOK)) {
    OnPriceGapSelected();
    return TRUE;
  }
  if (nID == kSpreadComboId && (nCode == CBN_SELCHANGE || nCode == CBN_SELENDOK)) {
    OnSpreadSeriesSelected();
    return TRUE;
  }
  if ((nID == kFirstArrowId || nID == kFirstArrowId + 2) && nCode == BN_CLICKED && m_SpreadGrid) {
    // One column on or back: the grid has no fixed columns, so the first shown column is the
    // scrolled one.
    const int step = nID == kFirstArrowId ? 1 : -1;
    const int first = m_SpreadGrid->GetScrollColumn() + step;
    // At either end the click is swallowed: stepping back from column 0 gives -1 and the grid
    // stays where it is.
    if (first < 0 || first >= m_SpreadGrid->GetColumnCount()) return TRUE;
    m_SpreadGrid->SetScrollColumn(first);
    m_SpreadGrid->RecalcLayout();
    m_SpreadGrid->Invalidate(FALSE);
    // The first shown column has changed, so which arrows are enabled must be worked out again,
    // after the layout above.
    LayoutSpreadArrows();
    return TRUE;
  }
  return FALSE;
}
