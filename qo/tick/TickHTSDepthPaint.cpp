// CTickHTSTableWnd: the depth view (five levels of both sides, totals, bars) and the order
// statistics block.
#include <algorithm>
#include <numeric>

#include "feed/Fields.h"
#include "qo/base/DisplayText.h"
#include "qo/base/FontRef.h"
#include "qo/base/ValueFormat.h"
#include "qo/document/ColorScheme.h"
#include "qo/tick/TickHTSTableWnd.h"
#include "qo/tick/TickHTTable.h"
#include "qo/tick/TickModeData.h"
#include "qoGraphic/Bar.h"
#include "qoStock/StockKey.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

namespace {

// The four level ranges hold five consecutive fields each, 397 to 401, 402 to 406, 407 to 411 and
// 412 to 416, so code reaches a level as the first field plus 0 to 4.
constexpr int kHtsLeftPrice = 397;
constexpr int kHtsLeftVolume = 402;
constexpr int kHtsRightPrice = 407;
constexpr int kHtsRightVolume = 412;
// The two totals are not read from the stock key: FormatDepthValue adds up the five quantities of
// the side.
constexpr int kHtsLeftTotal = 106;
constexpr int kHtsRightTotal = 107;
constexpr int kHtsLevels = 5;
// One head row plus the five levels, so grid row r shows level r - 1.
constexpr int kHtsGridRows = 6;
constexpr UINT kHtsDepthTitle = 40140;
constexpr UINT kHtsLeftTitle = 39007;
constexpr UINT kHtsRightTitle = 39008;
constexpr UINT kHtsLeftPriceWidthTitle = 62512;
constexpr UINT kHtsRightPriceWidthTitle = 62523;
// These titles only size the statistics columns; the heads drawn in row 0 come from kHtsStatHeads,
// whose entry 0 is unused because the corner cell stays empty.
constexpr UINT kHtsStatWidthTitles[] = {40143, 40025, 39009, 40026};
constexpr UINT kHtsStatHeads[] = {0, 39014, 39009, 39015};
constexpr UINT kHtsStatLabels[] = {39011, 39012, 40443};
// The outer index is the column after the label column, the inner one the row below the heads:
// column 2, row 3 shows kHtsStatFields[1][2], the volume difference.
constexpr int kHtsStatFields[3][3] = {
    {FIELD_BID_ORDERS, FIELD_ASK_ORDERS, FIELD_ORDER_COUNT_DIFF},
    {FIELD_BID_ORDER_VOL, FIELD_ASK_ORDER_VOL, FIELD_ORDER_VOL_DIFF},
    {FIELD_BID_AVG_ORDER, FIELD_ASK_AVG_ORDER, FIELD_AVG_ORDER_DIFF}};
// FitBarLayout reserves 20 pixels for two of these gaps, so its kBarExtra has to change together
// with this value.
constexpr int kHtsBarGap = 10;
constexpr UINT kHtsCell = DT_SINGLELINE | DT_VCENTER | DT_END_ELLIPSIS;

bool IsHtsVolume(int f) {
  return (f >= kHtsLeftVolume && f < kHtsLeftVolume + kHtsLevels) ||
         (f >= kHtsRightVolume && f < kHtsRightVolume + kHtsLevels);
}
bool IsHtsPrice(int f) {
  return (f >= kHtsLeftPrice && f < kHtsLeftPrice + kHtsLevels) ||
         (f >= kHtsRightPrice && f < kHtsRightPrice + kHtsLevels);
}

// Selects a font for the lifetime of a scope and puts the old one back at its end. With no font
// nothing is selected and old stays null, so nothing is restored. Text must be measured inside the
// same scope in which it is drawn.
struct HtsFont {
  CDC* dc;
  CFont* old = nullptr;
  HtsFont(CDC* pDC, CFontRef* font) : dc(pDC) {
    if (font && font->GetFont()) old = dc->SelectObject(font->GetFont());
  }
  ~HtsFont() {
    if (old) dc->SelectObject(old);
  }
};

}  // namespace

std::string CTickHTSTableWnd::FormatDepthValue(int nField, int32_t* pValue) const {
  CStockKey* key = GetStockKey();
  // The value is set before the first return, so a caller gets FIELD_NO_VALUE rather than garbage
  // when there is no stock key.
  if (pValue) *pValue = FIELD_NO_VALUE;
  if (!key) return "---";
  if (nField == kHtsLeftTotal || nField == kHtsRightTotal) {
    const int first = nField == kHtsLeftTotal ? kHtsLeftVolume : kHtsRightVolume;
    long sum = 0;
    for (int i = 0; i < kHtsLevels; ++i) {
      const int32_t v = key->GetField(first + i);
      // A missing level must be skipped, as its marker would otherwise be added as a number: 5,
      // missing, 7 and two missing levels give 12. If nothing is added the text is "--" and the
      // value 0, not FIELD_NO_VALUE.
      if (v != FIELD_NO_VALUE) sum += v;
    }
    if (pValue) *pValue = static_cast<int32_t>(sum);
    return sum == 0 ? "--" : std::to_string(sum);
  }
  std::string text;
  const int32_t value = key->GetFieldString(nField, text);
  if (pValue) *pValue = value;
  // A price of 0 counts as no price, whereas a quantity of 0 goes on to the normal formatting and
  // only a missing one becomes "--".
  if (IsHtsPrice(nField)) return value == 0 || value == FIELD_NO_VALUE ? "--" : text;
  if (IsHtsVolume(nField)) {
    if (value == FIELD_NO_VALUE) return "--";
    std::string id;
    key->GetID(id);
    FormatQuoteValue(id, key->GetSymbolType(), key->GetSubType(), text, static_cast<double>(value),
                     nField, key->GetField(FIELD_PREV_VOLUME), key->GetField(FIELD_LOT_SIZE),
                     nullptr, 0);
    return text;
  }
  return "---";
}

// Works from top to bottom with rect.top as the cursor: the grid returns where the title goes, the
// title's bottom is where the statistics start. The rectangle is passed by value, so moving its
// top does not reach the caller.
void CTickHTSTableWnd::DrawDepthView(CDC* pDC, CRect rect) {
  CStockKey* key = GetStockKey();
  if (!pDC || !key || !GetModeData()) return;
  const int type = key->GetSymbolType();
  if (type != 6 && type != 9) return;
  rect.top = DrawDepthGrid(pDC, rect);
  // Rows mix text in font 0 and digits in font 1, so the taller of the two sets the row height.
  // The grid and the statistics compute the same height.
  const int h = std::max(CalcTextHeight(pDC, 1, FALSE, TRUE), CalcTextHeight(pDC, 0, FALSE, TRUE));
  // Without room for the title line the statistics are left out as well, since they would start
  // below it.
  if (h <= 0 || rect.top + h > rect.bottom) return;
  CRect title(rect.left, rect.top, rect.right, rect.top + h);
  {
    HtsFont font(pDC, GetModeData()->GetFont(0));
    const std::string text =
        ht_table::FitDepthText(win::LoadStringText(kHtsDepthTitle), title.Width(), "國...",
                               [&](const std::string& s) { return pDC->GetTextExtent(s).cx; });
    const COLORREF oldText = pDC->SetTextColor(GetSchemeColor(GetScheme(), 21));
    const COLORREF oldBack = pDC->SetBkColor(GetSchemeColor(GetScheme(), 20));
    pDC->DrawText(text, &title, DT_LEFT | kHtsCell);
    pDC->SetBkColor(oldBack);
    pDC->SetTextColor(oldText);
  }
  rect.top = title.bottom;
  DrawStatistics(pDC, rect);
}

// Measures the columns, chooses between six columns with bars and four without, then draws row by
// row. The chosen layout and fitted widths stay in the members that the getters return. If not
// even one row fits, it returns rect.top and leaves those members as they were.
int CTickHTSTableWnd::DrawDepthGrid(CDC* pDC, const CRect& rect) {
  CStockKey* key = GetStockKey();
  CTickModeData* mode = GetModeData();
  const int h = std::max(CalcTextHeight(pDC, 1, FALSE, TRUE), CalcTextHeight(pDC, 0, FALSE, TRUE));
  if (h <= 0 || rect.top + h > rect.bottom) return rect.top;
  auto textW = [&](const std::string& s) { return CalcTextWidth(pDC, 0, s, FALSE); };
  auto digitW = [&](const std::string& s) { return CalcTextWidth(pDC, 1, s, FALSE); };
  const int bracket = textW(")");
  // Narrow widths: quantities as wide as the bracketed totals, prices as their titles or texts.
  std::vector<int> narrow(4, 0);
  // FormatDepthValue gives the total without brackets while DrawValueCell draws it inside them, so
  // two bracket widths are added here.
  narrow[0] = digitW(FormatDepthValue(kHtsLeftTotal, nullptr)) + 2 * bracket;
  narrow[3] = digitW(FormatDepthValue(kHtsRightTotal, nullptr)) + 2 * bracket;
  // Both quantity columns get the wider width, which keeps the two sides symmetrical.
  narrow[0] = narrow[3] = std::max(narrow[0], narrow[3]);
  const int market = key->GetField(FIELD_MARKET_STATE);
  const int extra = market == 49 || market == 50 ? textW("0") : 0;
  narrow[1] = textW(win::LoadStringText(kHtsLeftPriceWidthTitle)) + extra;
  narrow[2] = textW(win::LoadStringText(kHtsRightPriceWidthTitle)) + extra;
  // One maximum over the ten quantities of both sides, so that left and right bars share a scale.
  // It stays 0 when all are missing or zero, and then the bar layout is not used.
  int32_t largest = 0;
  for (int i = 0; i < kHtsLevels; ++i) {
    narrow[1] = std::max(narrow[1], digitW(FormatDepthValue(kHtsLeftPrice + i, nullptr)));
    narrow[2] = std::max(narrow[2], digitW(FormatDepthValue(kHtsRightPrice + i, nullptr)));
    for (int first : {kHtsLeftVolume, kHtsRightVolume}) {
      const int32_t v = key->GetField(first + i);
      if (v != FIELD_NO_VALUE) largest = std::max(largest, v);
    }
  }
  const int W = rect.Width();
  std::vector<int> bars = {narrow[0], 0, narrow[1], narrow[2], 0, narrow[3]};
  // Each bar first asks for twice the wider price column, but at least 20 pixels: prices 40 and 46
  // wide ask for 92.
  bars[1] = bars[4] = std::max(2 * std::max(narrow[1], narrow[2]), 20);
  // With quantities 50, prices 40 and 46, bars 92 and W = 400, the bars shrink to 81 each, the
  // widths then sum to 348, and the gap is (400 - 348 - 20) / 3 = 10.
  int gap = ht_table::FitBarLayout(W, bars);
  // Fitting may have shrunk the bars below a useful size, so the test comes after it. The gap
  // computed for the bars is then replaced by the one of the four-column layout.
  m_bBarLayout = bars[1] >= 20 && bars[4] >= 20 && largest >= 1;
  if (!m_bBarLayout) gap = ht_table::FitNarrowLayout(W, narrow);
  // Stored after fitting, because the fit functions change the vectors. The bar widths are kept
  // even when the bars were rejected, so they describe the drawing only if m_bBarLayout is true.
  m_aryDepthWidth = narrow;
  m_aryBarWidth = bars;

  // Columns: fields and kinds (0 quantity, 1 price, 2 bar), left to right.
  struct Col {
    int kind;
    bool left;
  };
  std::vector<Col> cols;
  std::vector<int> widths;
  if (m_bBarLayout) {
    cols = {{0, true}, {2, true}, {1, true}, {1, false}, {2, false}, {0, false}};
    widths = bars;
  } else {
    cols = {{0, true}, {1, true}, {1, false}, {0, false}};
    widths = narrow;
  }
  std::vector<int> xs(cols.size(), rect.left);
  for (size_t c = 1; c < cols.size(); ++c) {
    // The fixed gap lies between a bar and its price: before column 2 on the left side and before
    // column 4 on the right. The other three gaps share the free width. In the example above the
    // columns start at 0, 60, 151, 201, 257 and 348.
    const bool afterBar = m_bBarLayout && (c == 2 || c == 4);
    xs[c] = xs[c - 1] + widths[c - 1] + (afterBar ? kHtsBarGap : gap);
  }
  CPen pen(PS_SOLID, 1, GetSchemeColor(GetScheme(), 28));
  CPen* oldPen = pDC->SelectObject(&pen);
  int bottom = rect.top;
  for (int r = 0; r < kHtsGridRows; ++r) {
    const int top = rect.top + r * h;
    // A row that overshoots the bottom by a single pixel is still drawn; a larger overshoot ends
    // the grid. The first row passed the stricter test at the top, so bottom always ends up below
    // rect.top.
    if (top + h > rect.bottom + 1) break;
    bottom = top + h;
    for (size_t c = 0; c < cols.size(); ++c) {
      CRect cell(xs[c], top, xs[c] + widths[c], top + h);
      const bool left = cols[c].left;
      // The head row has totals over the quantities and titles over the prices; the bar columns
      // stay empty.
      if (r == 0) {
        if (cols[c].kind == 0) {
          DrawValueCell(pDC, cell, left ? kHtsLeftTotal : kHtsRightTotal, rect.right);
        } else if (cols[c].kind == 1) {
          HtsFont font(pDC, mode->GetFont(0));
          const COLORREF oldText = pDC->SetTextColor(GetSchemeColor(GetScheme(), 91));
          const COLORREF oldBack = pDC->SetBkColor(GetSchemeColor(GetScheme(), 20));
          cell.right = std::min(cell.right, rect.right);
          pDC->DrawText(win::LoadStringText(left ? kHtsLeftTitle : kHtsRightTitle), &cell,
                        DT_RIGHT | kHtsCell);
          pDC->SetBkColor(oldBack);
          pDC->SetTextColor(oldText);
        }
        continue;
      }
      const int level = r - 1;
      if (cols[c].kind == 0) {
        // Moves the level quantities in by a bracket's width, so that their digits line up with
        // the digits inside the bracketed total above.
        cell.DeflateRect(bracket, 0);
        DrawValueCell(pDC, cell, (left ? kHtsLeftVolume : kHtsRightVolume) + level, rect.right);
      } else if (cols[c].kind == 1) {
        DrawValueCell(pDC, cell, (left ? kHtsLeftPrice : kHtsRightPrice) + level, rect.right);
      } else {
        // A wide gap is given to the bar on its outer side, leaving 10 pixels to the quantity:
        // with a gap of 30 the left bar's left edge moves 20 to the left and the right bar's right
        // edge 20 to the right.
        if (gap > 15) (left ? cell.left : cell.right) += left ? -(gap - 10) : gap - 10;
        HtsFont font(pDC, mode->GetFont(0));
        // The height is measured from a digit, so the font has to be selected before this line.
        cell.bottom = cell.top + pDC->GetTextExtent("8").cy - 1;
        const int32_t v = key->GetField((left ? kHtsLeftVolume : kHtsRightVolume) + level);
        // The left bar starts at its right end and the right bar at its left end, so both grow
        // outwards from the prices. A missing quantity is drawn as 0.
        CBar::DrawBar(pDC, cell, largest, v == FIELD_NO_VALUE ? 0 : v,
                      GetSchemeColor(GetScheme(), left ? 307 : 308),
                      left ? CBar::kFromRight : CBar::kFromLeft);
      }
    }
  }
  // The pen is a local object and must be out of the device context before it is destroyed. The
  // loops leave by break or continue only, so this line is reached every time.
  pDC->SelectObject(oldPen);
  // One empty row between the grid and the title line.
  return bottom + h;
}

// Draws one total, quantity or price, with colours chosen from its value. nRight is the right edge
// of the view: a cell starting there or beyond is skipped, one crossing it is clipped.
void CTickHTSTableWnd::DrawValueCell(CDC* pDC, const CRect& cellIn, int nField, int nRight) {
  CStockKey* key = GetStockKey();
  CTickModeData* mode = GetModeData();
  if (!key || !mode || cellIn.left >= nRight) return;
  CRect cell = cellIn;
  cell.right = std::min(cell.right, nRight);
  HtsFont font(pDC, mode->GetFont(1));
  int32_t value = 0;
  std::string text = FormatDepthValue(nField, &value);
  int textSlot = 91, backSlot = 20;
  if (nField == kHtsLeftTotal || nField == kHtsRightTotal) {
    // The text is built from the value, so a sum of 0 appears as "(--)" and 12 as "(12)".
    text = value == 0 ? "(--)" : "(" + std::to_string(value) + ")";
  } else if (IsHtsVolume(nField)) {
    textSlot = 27;
  } else if (IsHtsPrice(nField)) {
    // This test has to come before the limits: a missing price would otherwise equal a missing
    // limit field and be painted in the limit colours.
    if (value == 0 || value == FIELD_NO_VALUE) {
      textSlot = 27;
    } else if (value == key->GetField(FIELD_UPPER_LIMIT)) {
      textSlot = 347;
      backSlot = 31;
    } else if (value == key->GetField(FIELD_LOWER_LIMIT)) {
      textSlot = 348;
      backSlot = 33;
    } else {
      const int32_t ref = key->GetField(FIELD_REF_PRICE);
      // Without a reference price there is no direction, so the price gets the same slot as an
      // unchanged one. With a reference of 100, a price of 101 takes slot 28 and 99 takes slot 29.
      textSlot = ref == FIELD_NO_VALUE || value == ref ? 27 : value > ref ? 28 : 29;
    }
  }
  // The shared quote-cell fit picks the side (left when the cell is too narrow for the value)
  // and may blank it; the view's own ellipsis rule then shortens what stays.
  int align = kCellAlignRight;
  ::FitCellText(pDC, mode->GetFont(1), text, align, cell, nField);
  // Looked up after the fit, which may have changed the text. The sample keeps at least one digit
  // before the dots, behind the bracket if there is one.
  const bool bracketed = text.find('(') != std::string::npos;
  text = ht_table::FitDepthText(text, cell.Width(), bracketed ? "(9..." : "9...",
                                [&](const std::string& s) { return pDC->GetTextExtent(s).cx; });
  if (backSlot != 20) {
    // The limit colour only behind the text, at the cell's right end.
    CRect back = cell;
    // Measured from the shortened text, and never further left than the cell itself.
    back.left = std::max(cell.left, cell.right - pDC->GetTextExtent(text).cx);
    pDC->FillSolidRect(&back, GetSchemeColor(GetScheme(), backSlot));
  }
  const COLORREF oldText = pDC->SetTextColor(GetSchemeColor(GetScheme(), textSlot));
  const COLORREF oldBack = pDC->SetBkColor(GetSchemeColor(GetScheme(), backSlot));
  pDC->DrawText(text, &cell, (align == kCellAlignLeft ? DT_LEFT : DT_RIGHT) | kHtsCell);
  pDC->SetBkColor(oldBack);
  pDC->SetTextColor(oldText);
}

// Draws four rows of four columns: heads, then bid, ask and difference, with labels in column 0.
// Rows that do not fit completely are dropped.
void CTickHTSTableWnd::DrawStatistics(CDC* pDC, const CRect& rect) {
  CStockKey* key = GetStockKey();
  CTickModeData* mode = GetModeData();
  if (!key || !mode) return;
  const int h = std::max(CalcTextHeight(pDC, 1, FALSE, TRUE), CalcTextHeight(pDC, 0, FALSE, TRUE));
  if (h <= 0) return;
  const int last = key->GetTickCurrentIndex(kStatsList) - 1;
  // Without a record the figures stay missing and the value cells show "--" instead of
  // disappearing.
  int32_t f[4] = {FIELD_NO_VALUE, FIELD_NO_VALUE, FIELD_NO_VALUE, FIELD_NO_VALUE};
  // Reads four consecutive fields from FIELD_BID_ORDERS on. Their order, bid orders, bid volume,
  // ask orders, ask volume, is the argument order of StatValueOf.
  if (last >= 0)
    for (int i = 0; i < 4; ++i) f[i] = key->GetTickField(kStatsList, last, FIELD_BID_ORDERS + i);
  auto value = [&](int field) { return ht_table::StatValueOf(field, f[0], f[1], f[2], f[3]); };
  std::vector<int> widths(4, 0);
  for (int c = 0; c < 4; ++c)
    widths[static_cast<size_t>(c)] =
        CalcTextWidth(pDC, 0, win::LoadStringText(kHtsStatWidthTitles[c]), FALSE);
  // A value column must hold its title and its three values, measured in the fonts they are drawn
  // with. Column 0 is sized by its title alone.
  for (int c = 1; c < 4; ++c)
    for (int field : kHtsStatFields[c - 1])
      widths[static_cast<size_t>(c)] =
          std::max(widths[static_cast<size_t>(c)], CalcTextWidth(pDC, 1, value(field).text, FALSE));
  // This call also changes the widths, so they are stored and used only after it.
  const int gap = ht_table::PlaceStatColumns(rect.Width(), widths);
  m_aryStatWidth = widths;
  for (int r = 0; r < 4; ++r) {
    const int top = rect.top + r * h;
    if (top + h > rect.bottom) break;
    int x = rect.left;
    for (int c = 0; c < 4; ++c) {
      if (x >= rect.right) break;
      CRect cell(x, top, std::min(x + widths[static_cast<size_t>(c)], rect.right), top + h);
      // Advanced before the empty corner cell is skipped; otherwise the heads would stand one
      // column too far left.
      x += widths[static_cast<size_t>(c)] + gap;
      std::string text;
      int slot = 21;
      UINT align = DT_RIGHT;
      bool digits = false;
      if (r == 0) {
        if (c == 0) continue;
        text = win::LoadStringText(kHtsStatHeads[c]);
      } else if (c == 0) {
        text = win::LoadStringText(kHtsStatLabels[r - 1]);
        align = DT_LEFT;
      } else {
        const ht_table::StatValue v = value(kHtsStatFields[c - 1][r - 1]);
        text = v.text;
        // A slot of 0 means the figure has no colour of its own and keeps the default 21.
        if (v.nSlot) slot = v.nSlot;
        digits = true;
      }
      // FitDepthText measures with the selected font, so this has to come first.
      HtsFont font(pDC, mode->GetFont(digits ? 1 : 0));
      text = ht_table::FitDepthText(text, cell.Width(), digits ? "9..." : "國...",
                                    [&](const std::string& s) { return pDC->GetTextExtent(s).cx; });
      const COLORREF oldText = pDC->SetTextColor(GetSchemeColor(GetScheme(), slot));
      const COLORREF oldBack = pDC->SetBkColor(GetSchemeColor(GetScheme(), 20));
      pDC->DrawText(text, &cell, align | kHtsCell);
      pDC->SetBkColor(oldBack);
      pDC->SetTextColor(oldText);
    }
  }
}
