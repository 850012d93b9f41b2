// The quote list pane's column widths: every column measured over its header and the texts of
// the rows on screen, stored in the settings and handed to the grids.

#include <algorithm>

#include "qo/base/FontRef.h"
#include "qo/base/ValueFormat.h"
#include "qo/marketdata/StockList.h"
#include "qo/marketdata/TitleRef.h"
#include "qo/quote/QuoteTableFont.h"
#include "qo/quotelist/QuoteColumnWidths.h"
#include "qo/quote/QuoteFieldTable.h"
#include "qo/quotelist/QuoteListGridWnd.h"
#include "qo/quotelist/QuoteModeData.h"
#include "qo/quotelist/QuotePaneWnd.h"
#include "qoVexaSymbolAlertMgr/IVexaSymbolAlertMgr.h"
#include "win/Dc.h"

namespace {

constexpr int kTitleRows = 3;

int TextWidth(const CFontRef* pFont, const std::string& text) {
  if (!pFont || text.empty()) return 0;
  CSize size(0, 0);
  pFont->MeasureText(size, nullptr, text);
  return size.cx;
}

}  // namespace

// Sets layout mode 1 in both the settings and the grids, then measures on screen. With bForce a
// column may also shrink; without it a stored width only grows.
int CQuotePaneWnd::FitColumnWidths(BOOL bForce) {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s) return 0;
  s->SetGridAlign(1);
  SetGridAlign(1);
  return MeasureColumnWidths(nullptr, 0, FALSE, bForce);
}

// Takes the widest title row of each column and stores it. Returns TRUE once at least one column
// gave a width above 0. bMeasureOnly measures with pFont and leaves the grids alone, but the
// widths in the settings still change.
BOOL CQuotePaneWnd::MeasureColumnWidths(CFontRef* pFont, int /*nIgnored*/, BOOL bMeasureOnly,
                                        BOOL bForce) {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s || !m_pTitle) return FALSE;
  const int columns = m_pTitle->GetColumnCount();
  const int n = columns + (s->GetShowMessageField() ? 1 : 0);
  std::vector<UINT>& widths = s->GetColumnWidths();
  BOOL measured = FALSE;
  for (int i = 0; i < n; ++i) {
    int w = 0;
    if (i >= columns) {
      // The message column has no title field; its index is the one just past the title's columns.
      w = MeasureColumn(0, i, m_pTextFont.get(), bMeasureOnly);
    } else {
      for (int row = 0; row < kTitleRows; ++row) {
        const int field = m_pTitle->GetFieldID(row, i);
        // A field repeated in the next title row would measure the same again. With fields 5, 5, 7
        // only rows 0 and 2 are measured.
        if (row > 0 && field == m_pTitle->GetFieldID(row - 1, i)) continue;
        CFontRef* font = bMeasureOnly                ? pFont
                         : IsTruncatableField(field) ? m_pTextFont.get()
                                                     : m_pDigitFont.get();
        w = std::max(w, MeasureColumn(row, i, font, bMeasureOnly));
      }
    }
    // 0 means nothing could be measured, for example without fonts, so the stored width stays.
    if (w <= 0) continue;
    measured = TRUE;
    // The gap is filled with zeros first: with 2 widths stored and i = 4, the vector grows to 4
    // entries and the push lands at index 4.
    if (i >= static_cast<int>(widths.size())) {
      // A column without a width yet gets it at its own index.
      widths.resize(static_cast<size_t>(i), 0);
      widths.push_back(static_cast<UINT>(w));
    } else if (bForce || static_cast<UINT>(w) > widths[static_cast<size_t>(i)]) {
      s->SetColumnWidth(i, static_cast<UINT>(w), false);
    }
  }
  // The grids get widths only when each column has an entry, since the loop indexes the vector up
  // to n.
  if (measured && !bMeasureOnly && static_cast<int>(widths.size()) >= n) {
    for (const auto& grid : m_grids) {
      for (int c = 0; c < n && c < grid->GetColumnCount(); ++c)
        grid->SetColumnWidth(c, static_cast<int>(widths[static_cast<size_t>(c)]), FALSE);
      grid->SetDirty();
      if (grid->GetSafeHwnd()) grid->Invalidate(FALSE);
    }
  }
  return measured;
}

// Starts from the header's width and widens it by the texts of the rows on screen; rows scrolled
// out of view do not count.
int CQuotePaneWnd::MeasureColumn(int nTitleRow, int nColumn, CFontRef* pFont, BOOL bMeasureOnly) {
  CQuoteModeData* s = GetQuoteModeData();
  if (!s || !m_pTitle || !pFont) return 0;
  int width = GetHeaderWidth(nTitleRow, nColumn);
  const int columns = m_pTitle->GetColumnCount();
  if (m_pStockList && m_pFieldTable) {
    const int page = GetPageRowCount();
    // When all rows fit on a page, the measuring starts at row 0. Otherwise 100 rows, a page of 30
    // and a start of 80 measure rows 80 to 99.
    const int first = m_nRowCount <= page ? 0 : std::max(0, s->GetScreenStart());
    const int last = std::min(first + page, m_nRowCount);
    const int count = m_pStockList->GetCount();
    for (int r = first; r < last && r < static_cast<int>(m_rows.size()); ++r) {
      const CQuoteRowRef& row = m_rows[static_cast<size_t>(r)];
      if (!row.IsListRow(count)) continue;
      if (nColumn < columns) {
        const int field = m_pTitle->GetFieldID(nTitleRow, nColumn);
        std::string text;
        // An empty text still counts: some fields take a fixed room whatever they show.
        m_pFieldTable->GetFieldValue(row.listRow, field, 1, text);
        width = std::max(width, MeasureFieldWidth(field, text, bMeasureOnly));
      } else {
        auto it = m_messageMap.find(m_pStockList->GetSymbolID(row.listRow));
        if (it != m_messageMap.end())
          width = std::max(width, MeasureFieldWidth(kMessageField, it->second.text, bMeasureOnly));
      }
    }
  }
  // The mark stands in addition to the widest text of the first column, so its width is added
  // after the maximum is taken.
  if (nColumn == 0) {
    const std::string mark = GetMessageHeaderMark();
    if (!mark.empty()) width += TextWidth(pFont, mark);
  }
  return width;
}

// Measures the units the width rules work in, one full-width character and one digit, and leaves
// the rule for the field to MeasureQuoteFieldWidth. Returns 0 when a font is missing.
int CQuotePaneWnd::MeasureFieldWidth(int nField, const std::string& text, BOOL bPrintFont) {
  CQuoteModeData* s = GetQuoteModeData();
  CFontRef* textFont = m_pTextFont.get();
  CFontRef* digitFont = m_pDigitFont.get();
  if (bPrintFont) textFont = digitFont = GetQuoteTableFont();
  if (!s || !textFont || !digitFont || !textFont->GetFont() || !digitFont->GetFont()) return 0;
  CColumnWidthUnits units;
  units.wk = TextWidth(textFont, "國");
  units.wd = TextWidth(digitFont, "8");
  units.bAlertMarks = GetIVexaSymbolAlertMgr() != nullptr;
  units.bShowUpDownSymbol = s->GetShowUpDownSymbol() != 0;
  units.bShowSuttle = s->GetShowSuttle() != 0;
  // The callback holds references to this method's locals, so units must not outlive this call.
  units.measure = [&](const std::string& t, bool bText) {
    return TextWidth(bText ? textFont : digitFont, t);
  };
  return MeasureQuoteFieldWidth(nField, text, units);
}
