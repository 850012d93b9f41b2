/*
 * Paints the odd-lot quote table of a stock as two titled sections: four fields in two rows, then
 * a single footer count. DrawAll picks the drawing by the quote kind, and DrawQdt4 measures the
 * columns, fits them to the table and draws titles and grids from top to bottom. GetFieldValueText
 * gives each value as text plus raw number; the same pair feeds the measuring and the colouring,
 * so both see the same data. The column widths live in m_colW between draws and restart from zero
 * once m_bRecalc is set, which a symbol change does.
 */
#include "qo/tick/TickOddLotTradeWnd.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

#include "feed/Fields.h"
#include "qo/base/CellDraw.h"
#include "qo/base/FontRef.h"
#include "qo/document/ColorScheme.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickQuoteDraw.h"
#include "qo/tick/TickQuoteLayout.h"
#include "qoStock/StockKey.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CTickOddLotTradeWnd, CTickQuoteWnd)

namespace {

// Apart from the gap, which is in pixels, these are slots of the colour scheme and not colours;
// GetSchemeColor resolves them at draw time.
constexpr int kOtBack = 20;
constexpr int kOtCaption = 91;
constexpr int kOtTitleText = 21;
constexpr int kOtFrame = 395;
constexpr int kOtSectionGap = 5;

// One layout row for a symbol type. The counts are kept apart from the lists because a list may
// hold more ids than its count uses. The lists do not own their numbers: the arrays behind them
// live as long as the rows only because the rows are initialised in place, so assigning new braces
// to a list later would leave it dangling.
struct OtRow {
  int nType;
  int nUpper;
  int nLower;
  std::initializer_list<int> upper;
  std::initializer_list<int> lower;
};

const OtRow kOtRows[] = {
    {1, 8, 0, {48, 78, 49, 47, 51, 79, 50, 0}, {}},
    {2, 14, 11, {48, 78, 79, 8, 9, 77, 96, 47, 51, 52, 13, 6, 7, 0},
     {56, 57, 58, 40, 42, 97, 14, 15, 117, 118, 119}},
    {3, 12, 12, {48, 78, 79, 8, 9, 77, 47, 51, 52, 13, 6, 7},
     {54, 55, 58, 56, 57, 59, 14, 15, 65, 61, 62, 60}},
    {4, 12, 12, {48, 78, 79, 8, 9, 77, 47, 51, 52, 13, 6, 7},
     {54, 55, 58, 56, 57, 59, 14, 15, 65, 61, 62, 60}},
    {6, 20, 0, {48, 78, 79, 66, 8, 9, 77, 40, 41, 117, 47, 51, 52, 13, 37, 6, 7, 42, 43, 118}, {}},
    {9, 20, 0, {48, 78, 79, 114, 8, 9, 77, 40, 41, 117, 47, 51, 52, 13, 37, 6, 7, 42, 43, 118},
     {}},
    {7, 8, 0, {48, 78, 79, 8, 47, 6, 7, 9}, {}},
    {10, 8, 0, {48, 78, 79, 8, 47, 6, 7, 9}, {}},
    {14, 8, 0, {48, 78, 79, 8, 47, 6, 7, 9}, {}},
    {8, 14, 0, {48, 78, 79, 66, 8, 9, 77, 47, 51, 52, 13, 37, 6, 7}, {}},
    {11, 12, 12, {48, 78, 79, 8, 9, 77, 47, 51, 52, 13, 6, 7},
     {54, 55, 58, 56, 57, 40, 14, 15, 65, 61, 62, 42}},
    {12, 12, 0, {48, 78, 79, 8, 9, 77, 47, 51, 52, 13, 6, 7}, {}},
    {15, 12, 0, {48, 78, 79, 8, 9, 77, 47, 51, 52, 13, 6, 7}, {}},
    {26, 12, 0, {48, 78, 79, 8, 9, 77, 47, 51, 52, 13, 6, 7}, {}},
    {27, 12, 0, {48, 78, 79, 8, 9, 77, 47, 51, 52, 13, 6, 7}, {}},
    {13, 16, 0, {48, 49, 78, 79, 66, 8, 9, 77, 47, 50, 51, 52, 13, 37, 6, 7}, {}},
    // The second part holds four fields of which the count takes two.
    {16, 14, 2, {48, 78, 79, 8, 9, 77, 22, 47, 51, 52, 13, 6, 7, 32}, {17, 22, 27, 32}},
    {17, 16, 0, {48, 49, 78, 79, 104, 8, 9, 77, 47, 50, 99, 51, 52, 13, 6, 7}, {}},
    {18, 18, 0, {48, 49, 78, 79, 66, 8, 9, 77, 22, 47, 50, 51, 52, 13, 37, 6, 7, 32}, {}},
    {19, 8, 0, {48, 78, 79, 8, 9, 47, 6, 7}, {}},
};

struct OtCaption {
  int nField;
  UINT nString;
};
// A field without an entry here gets an empty caption, so a field newly added to the grid also
// needs a line in this table.
constexpr OtCaption kOtCaptions[] = {
    {FIELD_ODD_FOOTER_COUNT, 60524}, {FIELD_CHANGE, 39402}, {FIELD_CHANGE_RATIO, 39406},
    {FIELD_ODD_BID, 39403},          {FIELD_ODD_ASK, 39407}, {FIELD_ODD_LAST, 39401},
    {FIELD_ODD_VOLUME, 39405}};

bool OtIsOddPrice(int nField) {
  return nField == FIELD_ODD_LAST || nField == FIELD_ODD_BID || nField == FIELD_ODD_ASK;
}

}  // namespace

// Built once, on the first call, and shared by all windows of the class. The symbol type is the
// index, so the order of the rows does not matter, and a type without a row keeps the zeroed entry
// with both counts 0.
const TickQuoteLayoutTable& CTickOddLotTradeWnd::GetOddLotLayoutTable() {
  static const TickQuoteLayoutTable table = [] {
    TickQuoteLayoutTable t{};
    for (const OtRow& row : kOtRows) {
      TickQuoteLayoutEntry& e = t[static_cast<size_t>(row.nType)];
      std::copy(row.upper.begin(), row.upper.end(), e.ids);
      // The lower ids start at a fixed offset, so an upper list must not run past kQuoteLowerStart
      // where a lower list follows, or its tail is overwritten.
      std::copy(row.lower.begin(), row.lower.end(), e.ids + kQuoteLowerStart);
      e.nUpperCount = row.nUpper;
      e.nLowerCount = row.nLower;
    }
    return t;
  }();
  return table;
}

// The qualified call names this class's own loader: during construction an override in a further
// derived class would not be reached anyway.
CTickOddLotTradeWnd::CTickOddLotTradeWnd() { CTickOddLotTradeWnd::LoadLayoutTable(); }

CTickOddLotTradeWnd::~CTickOddLotTradeWnd() = default;

void CTickOddLotTradeWnd::LoadLayoutTable() { m_layout = GetOddLotLayoutTable(); }

std::string CTickOddLotTradeWnd::GetFieldTitle(int nField) {
  if (!GetStockKey()) return {};
  for (const OtCaption& c : kOtCaptions)
    if (c.nField == nField) return win::LoadStringText(c.nString);
  return {};
}

// Also serves as the refresh when the window is shown. The watched tick list is requested only
// when there is a stock key and the list number is positive; the repaint needs an existing window.
void CTickOddLotTradeWnd::OnSymbolChanged() {
  // The widths of the symbol before do not hold for this one.
  m_bRecalc = TRUE;
  const int list = WatchedTickList();
  if (CStockKey* pKey = GetStockKey()) {
    LoadLayoutTable();
    if (list > 0) pKey->UpdateTick(list, 0, 0);
  }
  if (GetSafeHwnd()) Invalidate(FALSE);
}

void CTickOddLotTradeWnd::OnActivate(BOOL bShown) {
  if (bShown) OnSymbolChanged();
}

// Answers the quote kind even when nothing was painted for it: kind 3 returns 3 with an untouched
// table. 0 means no key, a symbol type that cannot be drawn, or no kind found.
int CTickOddLotTradeWnd::DrawAll(CDC* pDC, const CRect& rcTable, const CRect& /*rcClip*/) {
  CStockKey* pKey = GetStockKey();
  if (!pKey || !IsTickQuoteDrawable(pKey->GetSymbolType())) return 0;
  int kind = 0;
  if (!GetQdtType(pKey, kind)) return 0;
  if (kind == 4) DrawQdt4(pDC, rcTable, pKey);
  return kind;
}

// The text goes out through the parameter while the raw number is returned for colour and mark;
// INT32_MIN stands for no value. Callers must test for it before comparing signs, since it is
// itself negative.
int CTickOddLotTradeWnd::GetFieldValueText(int nField, std::string& text) {
  CStockKey* pKey = GetStockKey();
  if (!pKey) return INT32_MIN;
  switch (nField) {
    case FIELD_ODD_FOOTER_COUNT:
    case FIELD_ODD_VOLUME: {
      const int32_t value = pKey->GetFieldString(nField, text, 0);
      if (value == INT32_MIN) text = "--";
      return value;
    }
    case FIELD_CHANGE:
    case FIELD_CHANGE_RATIO: {
      const int32_t price = pKey->GetField(FIELD_ODD_LAST);
      const int32_t reference = pKey->GetField(FIELD_REF_PRICE);
      // A zero reference is none either: no change to show and no ratio to divide by.
      if (price <= 0 || price == INT32_MIN || reference == INT32_MIN || reference == 0) {
        text = "--";
        return INT32_MIN;
      }
      // Both answer the signed change.
      return nField == FIELD_CHANGE ? pKey->GetPriceChangeString(price, reference, text, 1)
                                    : pKey->GetPriceChangeRatioString(price, reference, text, 0);
    }
    case FIELD_ODD_BID:
    case FIELD_ODD_ASK:
    case FIELD_ODD_LAST:
      // The text is passed on as it comes; the dashes for a missing or zero price are put in by
      // DrawFieldValue.
      return pKey->GetFieldString(nField, text, 0);
    default:
      text.clear();
      return INT32_MIN;
  }
}

// ---- Stocks ----

void CTickOddLotTradeWnd::MeasureCaptionColumns(CDC* pDC, int nCount, const int* ids) {
  CFontRef* text = TextFont();
  const int half = nCount / 2;
  for (int r = 0; r < half; ++r)
    for (int side = 0; side < 2; ++side)
      m_colW[side * 2] =
          std::max(m_colW[side * 2], TextWidth(pDC, text, GetFieldTitle(ids[r + side * half])));
}

void CTickOddLotTradeWnd::MeasureValueColumns(CDC* pDC, int nCount, const int* ids) {
  const int half = nCount / 2;
  for (int r = 0; r < half; ++r) {
    for (int side = 0; side < 2; ++side) {
      const int field = ids[r + side * half];
      std::string value;
      const int raw = GetFieldValueText(field, value);
      // The mark's width is added so that the number still has its full room beside it.
      const int w = CalcTextWidth(pDC, 1, value, FALSE) + ValueMarkWidth(pDC, field, raw);
      m_colW[side * 2 + 1] = std::max(m_colW[side * 2 + 1], w);
    }
  }
}

// Returns the box because the caller places the grid from its bottom edge. With a row height of 20
// and rc.top at 100 the box runs from 105 to 130, and the grid below starts at 135. Without a font
// the box and frame are still drawn, so the layout stays the same.
CRect CTickOddLotTradeWnd::DrawSectionTitle(CDC* pDC, const std::string& text, const CRect& rc) {
  const int h = GetRowHeight();
  const CRect box(rc.left, rc.top + kOtSectionGap,
                  rc.left + TextWidth(pDC, TextFont(), text) + kOtSectionGap,
                  rc.top + kOtSectionGap + h + kOtSectionGap);
  CColorScheme* pScheme = GetScheme();
  pDC->FillSolidRect(&box, GetSchemeColor(pScheme, kOtBack));
  if (CFontRef* font = TextFont(); font && font->GetFont()) {
    CFont* old = pDC->SelectObject(font->GetFont());
    const COLORREF oldText = pDC->SetTextColor(GetSchemeColor(pScheme, kOtTitleText));
    const int oldMode = pDC->SetBkMode(TRANSPARENT);
    CRect rcText = box;
    pDC->DrawText(text, &rcText, DT_CENTER | DT_SINGLELINE | DT_VCENTER);
    pDC->SetBkMode(oldMode);
    pDC->SetTextColor(oldText);
    pDC->SelectObject(old);
  }
  const COLORREF frame = GetSchemeColor(pScheme, kOtFrame);
  pDC->Draw3dRect(&box, frame, frame);
  return box;
}

// Draws caption and value cells in pairs and returns the number of whole pairs drawn. The ids are
// read by column: with four ids, row 0 shows ids[0] and ids[2], row 1 shows ids[1] and ids[3].
int CTickOddLotTradeWnd::DrawFieldGrid(CDC* pDC, int nCount, int left, int top, int right,
                                       int bottom, const int* ids, int nGap, int nFixedWidth,
                                       BOOL bSkip) {
  const int h = GetRowHeight();
  const int half = nCount / 2;
  int drawn = 0;
  for (int r = 0; r < half; ++r) {
    const int y = top + r * h;
    // A row may overhang the bottom by one pixel. With top 0, height 20 and bottom 39 the second
    // row ends at 40 and is still drawn; with bottom 38 it is dropped.
    if (y + h > bottom + 1) break;
    int x = left;
    for (int c = 0; c < 4; ++c) {
      const int field = ids[r + (c / 2) * half];
      int w = nFixedWidth > 0 ? nFixedWidth : m_colW[c];
      // With fixed widths the last column takes what is left, ending one pixel inside the right
      // edge.
      if (nFixedWidth > 0 && c == 3) w = right - 1 - x;
      if (x > right) break;
      const CRect cell(x, y, x + std::max(w, 0), y + h);
      // A skipped cell is neither painted nor counted, but x still moves on, so the cells after it
      // keep their columns.
      const bool skipped =
          bSkip && (field == FIELD_BID_VOLUME1 || field == FIELD_ASK_VOLUME1 ||
                    field == FIELD_BEST_BID || field == FIELD_BEST_ASK);
      if (!skipped) {
        if (c % 2 == 0)
          DrawFieldTitle(pDC, cell, CRect(left, top, right, bottom), field, 2, FALSE);
        else
          DrawFieldValue(pDC, cell, CRect(left, top, right, bottom), field, 2);
        ++drawn;
      }
      x = cell.right + nGap;
    }
  }
  return drawn / 2;
}

void CTickOddLotTradeWnd::DrawQdt4(CDC* pDC, const CRect& rcTable, CStockKey* pKey) {
  if (!pDC || !pKey || pKey->GetSymbolType() != 1) return;
  const int first[4] = {FIELD_ODD_LAST, FIELD_ODD_BID, FIELD_ODD_VOLUME, FIELD_ODD_ASK};
  // The -1 fills the right half of the pair, as the grid works with an even number of ids. It has
  // no caption and an empty value, so that side stays blank.
  const int second[2] = {FIELD_ODD_FOOTER_COUNT, -1};  // the after-hours row
  // Without the reset the measuring can only widen a column, so a value that gets shorter does not
  // by itself pull the columns in.
  if (m_bRecalc) {
    std::fill(std::begin(m_colW), std::end(m_colW), 0);
    m_bRecalc = FALSE;
  }
  MeasureCaptionColumns(pDC, 4, first);
  MeasureValueColumns(pDC, 4, first);
  MeasureValueColumns(pDC, 2, second);
  int gap = kOtSectionGap;
  // Fitting has to follow all the measuring, and both grids use the one result, which keeps their
  // columns in line.
  FitQuoteColumns4(m_colW, gap, rcTable.Width());
  const int h = GetRowHeight();
  const CRect title1 = DrawSectionTitle(pDC, win::LoadStringText(kSectionTitle1), rcTable);
  const int grid1 = title1.bottom + kOtSectionGap;
  DrawFieldGrid(pDC, 4, rcTable.left, grid1, rcTable.right, rcTable.bottom, first, gap, 0, FALSE);
  // The second section stands where two rows of the first end, drawn or not.
  CRect rest = rcTable;
  rest.top = grid1 + 2 * h + kOtSectionGap;
  const CRect title2 = DrawSectionTitle(pDC, win::LoadStringText(kSectionTitle2), rest);
  DrawFieldGrid(pDC, 2, rcTable.left, title2.bottom + kOtSectionGap, rcTable.right,
                rcTable.bottom, second, gap, 0, FALSE);
}

void CTickOddLotTradeWnd::DrawFieldValue(CDC* pDC, const CRect& rcCell, const CRect& rcTable,
                                         int nField, int nAlign) {
  CStockKey* pKey = GetStockKey();
  CFontRef* digit = DigitFont();
  if (!pDC || !pKey || !digit) return;
  // Recorded with the full cell, before the highlight below narrows its own copy.
  m_cells.push_back(CellHit{rcCell, nField});
  CColorScheme* pScheme = GetScheme();
  CFont* oldFont = digit->GetFont() ? pDC->SelectObject(digit->GetFont()) : nullptr;
  const COLORREF oldBack = pDC->SetBkColor(GetSchemeColor(pScheme, kOtBack));
  const COLORREF oldText = pDC->SetTextColor(GetSchemeColor(pScheme, kOtCaption));
  CRect cell = rcCell;
  cell.bottom += 1;
  std::string text;
  const int32_t value = GetFieldValueText(nField, text);
  const int32_t reference = pKey->GetField(FIELD_REF_PRICE);
  int textSlot = 27;
  int backSlot = kOtBack;
  int mark = 0;  // 1 up, -1 down
  int align = nAlign;
  bool fromLeft = false;
  if (nField == FIELD_CHANGE || nField == FIELD_CHANGE_RATIO) {
    if (value != INT32_MIN && value < 0) {
      textSlot = 29;
      mark = -1;
    } else if (value != INT32_MIN && value > 0) {
      textSlot = 28;
      mark = 1;
    }
  } else if (OtIsOddPrice(nField)) {
    // A zero price counts as no price here, so it shows dashes in the neutral colour instead of
    // looking like a fall.
    if (value == INT32_MIN || value == 0) {
      text = "--";
    } else if (value == pKey->GetField(FIELD_UPPER_LIMIT) ||
               value == pKey->GetField(FIELD_LOWER_LIMIT)) {
      const bool up = value == pKey->GetField(FIELD_UPPER_LIMIT);
      backSlot = up ? 31 : 33;
      textSlot = up ? 347 : 348;
      if (nAlign == 2) {
        // The highlight is as wide as the text, at the cell's right end.
        const int width = CalcTextWidth(pDC, 1, text, FALSE);
        // A cell from 100 to 160 with a text 42 wide is highlighted from 118 to 160. A text wider
        // than the cell keeps the whole cell.
        if (cell.Width() >= width) cell.left = cell.right - width;
        cell.right = std::min<int>(cell.right, rcTable.right);
        fromLeft = true;
      }
    } else if (reference != INT32_MIN) {
      textSlot = value > reference ? 28 : value < reference ? 29 : 27;
    }
  }
  pDC->FillSolidRect(&cell, GetSchemeColor(pScheme, backSlot));
  const COLORREF crText = GetSchemeColor(pScheme, textSlot);
  CRect rcText = cell;
  // Only the change gets a triangle; the ratio shows its direction by colour alone. The triangle
  // is left out when the cell cannot hold it and one digit.
  if (nField == FIELD_CHANGE && mark != 0) {
    CTickModeData* mode = GetModeData();
    const int size = mode ? mode->GetFontSize() : 0;
    if (size > 0 && TextWidth(pDC, digit, "1") + size <= cell.Width()) {
      // The extra "9" leaves a digit's space between triangle and number. In a cell from 100 to
      // 180 with size 10 and 42 for the widened text, the triangle spans 127 to 137. For a longer
      // text it stops at the cell's left edge and the text gets the rest.
      const int right =
          std::max<int>(cell.left + size, cell.right - TextWidth(pDC, digit, "9" + text) - 1);
      const int top = cell.top + (cell.Height() - size) / 2;
      const CRect tri(right - size, top, right, top + size);
      DrawUpDownTriangle(pDC, tri, crText, mark > 0);
      rcText.left = tri.right;
    }
  }
  rcText.right = std::min<int>(rcText.right, rcTable.right);
  // A text wider than the cell is cut with an ellipsis where it is drawn; the highlight's text
  // starts from the left, every other from the right, and the fitting rule places both.
  align = fromLeft ? 0 : 2;
  // The fitting may change both text and alignment, so the draw flags are worked out from align
  // only afterwards.
  FitCellText(pDC, digit, &text, &align, rcText, nField);
  DrawPlacedText(pDC, text, rcText,
                 (align == 2 ? DT_RIGHT : DT_LEFT) | DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS,
                 digit, crText);
  pDC->SetTextColor(oldText);
  pDC->SetBkColor(oldBack);
  if (oldFont) pDC->SelectObject(oldFont);
}
