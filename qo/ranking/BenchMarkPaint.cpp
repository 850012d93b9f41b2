// The benchmark window's drawing (title, quote and statistics tables, chart) and its pointer,
// symbol text and tooltip messages.

#include <algorithm>
#include <cctype>
#include <cstdio>
#include <cstdlib>

#include "feed/Fields.h"
#include "qo/base/CellDraw.h"
#include "qo/base/FontRef.h"
#include "qo/base/Messages.h"
#include "qo/base/ValueFormat.h"
#include "qo/document/ColorScheme.h"
#include "qo/quote/QuoteCellColor.h"
#include "qo/quote/SymbolLabel.h"
#include "qo/ranking/BenchMarkWnd.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickPaneHost.h"
#include "qoStock/StockKey.h"
#include "qoUtil/ExchAuthUtil.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

namespace {

// Listed by table row. Columns are dropped from the right when the pane is narrow, so price and
// time, in the first column, stay longest.
constexpr int kBmQuoteFields[2][3] = {{FIELD_LAST_PRICE, FIELD_CHANGE, FIELD_TICK_VOLUME},
                                      {FIELD_TIME, FIELD_CHANGE_RATIO, FIELD_TOTAL_VOLUME}};
// Rows 0 and 1 must stay the bid and ask rows with matching columns: the difference row subtracts
// one from the other.
constexpr int kBmStatsFields[3][3] = {{FIELD_BID_ORDERS, FIELD_BID_ORDER_VOL, FIELD_BID_AVG_ORDER},
                                      {FIELD_ASK_ORDERS, FIELD_ASK_ORDER_VOL, FIELD_ASK_AVG_ORDER},
                                      {FIELD_TRADES, FIELD_TRADE_VOL, FIELD_TRADE_AVG}};
constexpr int kBmStatsRowColor[3] = {28, 29, 27};
constexpr UINT kBmStatsColumnHeader[3] = {42031, 42032, 42030};
// The fourth header belongs to the difference row, which has no fields of its own.
constexpr UINT kBmStatsRowHeader[4] = {39011, 39012, 39001, 40443};
// Applied by column to the raw bid minus ask figure: 25000 orders become +2.50, and an average
// difference of 250 becomes +2.50 too.
constexpr double kBmStatsDiffScale[3] = {0.0001, 0.0001, 0.01};
struct BmCaption {
  int field;
  UINT id;
};
// Last price is not listed, because its caption depends on the symbol kind.
constexpr BmCaption kBmCaptions[] = {{FIELD_TIME, 39003},
                                     {FIELD_TICK_VOLUME, 39005},
                                     {FIELD_TOTAL_VOLUME, 39006},
                                     {FIELD_CHANGE, 40001},
                                     {FIELD_CHANGE_RATIO, 40002}};
constexpr UINT kBmPriceCaptionIndex = 39004;
constexpr UINT kBmPriceCaption = 39001;

bool BmMissing(int32_t v) { return v == FIELD_NO_VALUE; }

std::string BmUpperText(std::string s) {
  // The cast matters: toupper is undefined for negative char values, which bytes above 127 can be.
  for (char& c : s) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
  return s;
}

// Selects a font for the scope of one drawing step.
class BmFontScope {
 public:
  // A null or empty font leaves the DC's current font in place, and the destructor then has
  // nothing to restore.
  BmFontScope(CDC* pDC, CFontRef* font) : m_pDC(pDC) {
    if (font && font->GetFont()) m_pOld = pDC->SelectObject(font->GetFont());
  }
  ~BmFontScope() {
    if (m_pOld) m_pDC->SelectObject(m_pOld);
  }

 private:
  // Not owned; the DC has to outlive the scope.
  CDC* m_pDC;
  CFont* m_pOld = nullptr;
};

// Gives a zero size without a font, which drops out of the callers' maximums.
CSize BmMeasure(CDC* pDC, CFontRef* font, const std::string& text) {
  CSize size(0, 0);
  if (font) font->MeasureText(size, pDC, text);
  return size;
}

// The rectangle is passed by value because DrawText may change it. DT_VCENTER works only together
// with DT_SINGLELINE, and DT_NOPREFIX keeps an ampersand in a name as a character.
void BmText(CDC* pDC, CFontRef* font, const std::string& text, CRect rc, UINT format,
            COLORREF color) {
  BmFontScope scope(pDC, font);
  const COLORREF old = pDC->SetTextColor(color);
  pDC->DrawText(text, &rc, format | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX);
  pDC->SetTextColor(old);
}

}  // namespace

// Column layout shared by both tables, worked out once per paint. Columns start every width + gap
// pixels; the one at index count, if there is room, is a remainder cut at the right edge of the
// area.
struct CBenchMarkWnd::TableColumns {
  int caption = 0;  // C
  int value = 0;    // V
  int count = 3;    // full columns
  int width = 0;
  int gap = 0;
};

COLORREF CBenchMarkWnd::Color(int nSlot) const { return GetSchemeColor(GetScheme(), nSlot); }

// ---- Paint ----

void CBenchMarkWnd::OnDraw(CDC* pDC) { DrawAll(pDC, TRUE); }

// Uses the same painter without the screen parts: the title's hit rectangle is left alone, the
// spacing differs and the chart is not shifted.
void CBenchMarkWnd::FillBackground(CDC* pDC, int /*nOffsetFactor*/) { DrawAll(pDC, FALSE); }

// Stacks the parts from the top down. Each step returns the height it takes, area.top moves by it,
// and the chart gets what is left. Nothing is drawn without a scheme or a benchmark key, which the
// steps below rely on for colours.
void CBenchMarkWnd::DrawAll(CDC* pDC, BOOL bScreen) {
  if (!pDC || !GetScheme() || !m_pBenchmarkKey) return;
  CRect area;
  GetClientRect(&area);
  if (bScreen) CalcTitleRect(pDC);
  pDC->FillSolidRect(&area, Color(20));
  pDC->SetBkColor(Color(20));
  const COLORREF oldText = pDC->SetTextColor(Color(91));
  area.top += DrawTitleLine(pDC, area) + 2;
  // Fitted once and handed to both tables, so their columns line up.
  const TableColumns cols = FitTableColumns(pDC, area.Width());
  area.top += DrawQuoteTable(pDC, area, cols);
  if (!bScreen) area.top += 2;
  // On screen HasMarketStats decides; the other path goes by the sub-exchange letter alone.
  const bool stats = bScreen ? HasMarketStats() != FALSE : m_pBenchmarkKey->GetSubExchange() == 'T';
  if (stats) {
    area.top += DrawStatsTable(pDC, area, cols);
    if (!bScreen) area.top += 2;
  }
  pDC->SetTextColor(oldText);
  // Clears the rest again before the chart, which may draw nothing in a small area.
  if (area.top < area.bottom) pDC->FillSolidRect(&area, Color(20));
  if (bScreen) {
    CTickModeData* mode = GetModeData();
    const CSize nine = BmMeasure(pDC, mode ? mode->GetFont(1) : nullptr, "9");
    // Moves the chart's left edge 1.5 digit widths outwards, 12 pixels for an 8 pixel digit.
    // CalcChartRects then takes its own left margin from that.
    area.left -= static_cast<int>(1.5 * nine.cx);
  }
  DrawChart(pDC, area);
}

// ---- Title ----

void CBenchMarkWnd::CalcTitleRect(CDC* pDC) {
  CTickModeData* mode = GetModeData();
  if (!mode || !m_pBenchmarkKey) return;
  std::string id, name;
  m_pBenchmarkKey->GetID(id);
  GetSymbolDisplayName(name, id, std::string(), mode->GetShowSymbolID());
  const CSize size = BmMeasure(pDC, mode->GetLargerFont(0), name);
  // Measured with the same name and font as DrawTitleLine, so the pointer area matches the text.
  // The 2 extra pixels take in the hover underline, which lies at size.cy + 1.
  m_TitleRect.SetRect(0, 0, size.cx, size.cy + 2);
}

int CBenchMarkWnd::DrawTitleLine(CDC* pDC, const CRect& area) {
  CTickModeData* mode = GetModeData();
  if (!mode || !GetScheme() || !m_pBenchmarkKey) return 0;
  CFontRef* font = mode->GetLargerFont(0);
  std::string id, name;
  m_pBenchmarkKey->GetID(id);
  GetSymbolDisplayName(name, id, std::string(), mode->GetShowSymbolID());
  const COLORREF color = GetSymbolColor(id, GetScheme());
  const CSize size = BmMeasure(pDC, font, name);
  // A title too tall for the area is not drawn, but its height is still returned, so the caller's
  // area becomes empty and the later steps find no room.
  if (size.cy > area.Height()) return size.cy;
  CRect rc(area.left, area.top, area.left + size.cx, area.top + size.cy);
  UINT format = DT_LEFT;
  if (size.cx > area.Width()) {
    rc.right = area.right;
    format |= DT_END_ELLIPSIS;
  }
  BmText(pDC, font, name, rc, format, color);
  if (m_bTitleHover) {
    pDC->FillSolidRect(rc.left, rc.top + size.cy + 1, rc.Width(), 1, color);
    // Puts the pane's background colour back after the underline fill, so the text that follows is
    // not drawn on the title colour.
    pDC->SetBkColor(Color(20));
  }
  return size.cy;
}

// ---- Tables ----

std::string CBenchMarkWnd::GetFieldCaption(int nField) const {
  // The price caption has two wordings, chosen by symbol kind; the other fields come from the
  // table, and an unlisted field gets an empty caption.
  if (nField == FIELD_LAST_PRICE) {
    const int t = m_nSymbolKind;
    const bool index = t == 2 || t == 3 || t == 4 || t == 8 || t == 11;
    return win::LoadStringText(index ? kBmPriceCaptionIndex : kBmPriceCaption);
  }
  for (const BmCaption& c : kBmCaptions)
    if (c.field == nField) return win::LoadStringText(c.id);
  return {};
}

// Returns the text to draw and puts the raw number in pValue, which callers use for signs and
// differences instead of reading the text back. An int32 fits a double exactly, so comparing it
// with FIELD_NO_VALUE is reliable.
std::string CBenchMarkWnd::FormatFieldValue(int nField, double* pValue) const {
  *pValue = FIELD_NO_VALUE;
  CStockKey* key = m_pBenchmarkKey.get();
  if (!key) return "--";
  std::string text, id;
  key->GetID(id);
  // Formats a raw number in the symbol's own units; a missing one gives "--" while pValue still
  // receives the marker.
  auto number = [&](int32_t v, BOOL bLast) {
    *pValue = v;
    if (BmMissing(v)) return std::string("--");
    std::string out;
    // Futures and options count contracts (TableKindOfSymbolType).
    FormatFieldNumber(id, TableKindOfSymbolType(key->GetSymbolType()), key->GetSubType(), &out, v,
                      nField, key->GetField(FIELD_PREV_VOLUME), key->GetField(FIELD_LOT_SIZE),
                      nullptr, bLast);
    return out;
  };
  switch (nField) {
    case FIELD_TIME:
      *pValue = key->GetFieldString(FIELD_TIME, text, 0);
      return text;
    case FIELD_LAST_PRICE: {
      // For forex the best bid stands in for the last price. FieldValueColor makes the same
      // choice, and the two must agree or the colour would belong to another number.
      const int f =
          m_nSymbolKind == benchmark::kSymbolTypeForex ? FIELD_BEST_BID : FIELD_LAST_PRICE;
      const int32_t v = key->GetField(f);
      *pValue = v;
      // Zero counts as no price: the text is "--" although pValue holds 0, so DrawStatusMark tests
      // for zero as well.
      if (v == 0 || BmMissing(v)) return "--";
      key->GetFieldString(f, text);
      return text;
    }
    case FIELD_CHANGE:
    case FIELD_CHANGE_RATIO: {
      const int32_t v = key->GetFieldString(nField, text, nField == FIELD_CHANGE ? 1 : 0);
      *pValue = v;
      return BmMissing(v) ? "--" : text;
    }
    case FIELD_TICK_VOLUME:
    case FIELD_TOTAL_VOLUME:
      return number(key->GetField(nField), TRUE);
    case FIELD_BID_AVG_ORDER:
    case FIELD_ASK_AVG_ORDER:
    case FIELD_TRADE_AVG: {
      const int32_t v = key->GetFieldString(nField, text);
      *pValue = v;
      return BmMissing(v) ? "--" : text;
    }
    default:
      // The text filled in by this call is dropped; the returned raw number is formatted again by
      // number().
      return number(key->GetFieldString(nField, text), FALSE);
  }
}

// Slot 28 stands for up, 29 for down and 27 for unchanged; 21 and 91 are used where there is no
// direction to show.
COLORREF CBenchMarkWnd::FieldValueColor(int nField) const {
  CStockKey* key = m_pBenchmarkKey.get();
  if (!key) return Color(91);
  const int t = m_nSymbolKind;
  switch (nField) {
    case FIELD_LAST_PRICE: {
      const int32_t ref = key->GetField(FIELD_REF_PRICE);
      const int32_t p =
          key->GetField(t == benchmark::kSymbolTypeForex ? FIELD_BEST_BID : FIELD_LAST_PRICE);
      // Without a reference price there is nothing to compare with, so no direction is claimed.
      if (ref == 0) return Color(91);
      return Color(p > ref ? 28 : (p < ref ? 29 : 27));
    }
    case FIELD_CHANGE: {
      const int32_t v = key->GetField(FIELD_CHANGE);
      if (BmMissing(v) || v == 0) return Color(27);
      return Color(v > 0 ? 28 : 29);
    }
    case FIELD_CHANGE_RATIO:
      return GetChangeColor(key, GetScheme());
    case FIELD_TICK_VOLUME: {
      // These kinds colour the tick volume by the move from the previous price; the others use the
      // trade side.
      if (t == 2 || t == 3 || t == 4 || t == 11) {
        std::string text;
        const int32_t last = key->GetFieldString(FIELD_LAST_PRICE, text);
        const int32_t prev = key->GetFieldString(FIELD_PREV_PRICE, text);
        return Color(last > prev ? 28 : (last < prev ? 29 : 21));
      }
      std::string side;
      key->GetFieldString(FIELD_TRADE_SIDE, side);
      const int v = side.empty() ? -1 : std::atoi(side.c_str());
      // The text must be all digits, since atoi would read "1x" as 1. Then 0 gives slot 21, 1
      // gives 29, 2 gives 28 and other numbers 91.
      if (side.empty() || side.find_first_not_of("0123456789") != std::string::npos)
        return Color(91);
      return v == 0 ? Color(21) : (v == 1 ? Color(29) : (v == 2 ? Color(28) : Color(91)));
    }
    default:
      return Color(21);
  }
}

// Measures the captions and values of both tables, adds the widest caption to the widest value,
// and lets FitColumns decide how many such columns the width holds. A caption of 40 and a value of
// 60 ask for 100 pixels.
CBenchMarkWnd::TableColumns CBenchMarkWnd::FitTableColumns(CDC* pDC, int nWidth) {
  TableColumns cols;
  CTickModeData* mode = GetModeData();
  if (!mode) return cols;
  CFontRef* text = mode->GetFont(0);
  CFontRef* digit = mode->GetFont(1);
  int capQ = 0, valQ = 0;
  for (const auto& row : kBmQuoteFields)
    for (int f : row) {
      capQ = std::max(capQ, static_cast<int>(BmMeasure(pDC, text, GetFieldCaption(f)).cx));
      double v = 0;
      std::string s = FormatFieldValue(f, &v);
      // Reserves room for the status mark that DrawQuoteField puts right of the price.
      if (f == FIELD_LAST_PRICE) s += "s";
      // Reserves two digits for the direction triangle, which takes about two thirds of the width
      // of "999". With 8 pixel digits that is 16 pixels kept for a triangle of 15.
      if (f == FIELD_CHANGE) s += "99";
      valQ = std::max(valQ, static_cast<int>(BmMeasure(pDC, digit, s).cx));
    }
  // The statistics count too, so that both tables' columns line up whichever is drawn.
  int capS = 0, valS = 0;
  for (UINT id : kBmStatsRowHeader)
    capS = std::max(capS, static_cast<int>(BmMeasure(pDC, text, win::LoadStringText(id)).cx));
  for (UINT id : kBmStatsColumnHeader)
    valS = std::max(valS, static_cast<int>(BmMeasure(pDC, text, win::LoadStringText(id)).cx));
  double values[2][3] = {};
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      double v = 0;
      const std::string s = FormatFieldValue(kBmStatsFields[r][c], &v);
      // Only the bid and ask rows are kept, for the differences measured below.
      if (r < 2) values[r][c] = v;
      valS = std::max(valS, static_cast<int>(BmMeasure(pDC, digit, s).cx));
    }
  for (int c = 0; c < 3; ++c) {
    char buf[48] = "--";
    const double d = values[0][c] - values[1][c];
    // A missing figure is drawn as "--".
    const bool missing = values[0][c] == FIELD_NO_VALUE || values[1][c] == FIELD_NO_VALUE;
    if (!missing && c < 2) std::snprintf(buf, sizeof buf, "%+.0f", d);
    if (!missing && c == 2) std::snprintf(buf, sizeof buf, "%+.2f", d);
    valS = std::max(valS, static_cast<int>(BmMeasure(pDC, digit, buf).cx));
  }
  cols.caption = std::max(capQ, capS);
  cols.value = std::max(valQ, valS);
  const int g = static_cast<int>(BmMeasure(pDC, digit, "9").cx);
  const benchmark::ColumnFit fit = benchmark::FitColumns(cols.caption + cols.value, g, nWidth);
  cols.count = fit.count;
  cols.width = fit.width;
  cols.gap = fit.gap;
  return cols;
}

// Draws two rows as high as the tallest caption or value. The full height is returned even when a
// row did not fit and was skipped, so the next part does not move up into its place.
int CBenchMarkWnd::DrawQuoteTable(CDC* pDC, const CRect& area, const TableColumns& cols) {
  CTickModeData* mode = GetModeData();
  if (!mode) return 0;
  int rowH = 0;
  for (const auto& row : kBmQuoteFields)
    for (int f : row) {
      rowH =
          std::max(rowH, static_cast<int>(BmMeasure(pDC, mode->GetFont(0), GetFieldCaption(f)).cy));
      double v = 0;
      std::string s = FormatFieldValue(f, &v);
      if (f == FIELD_LAST_PRICE) s += "s";
      if (f == FIELD_CHANGE) s += "99";
      rowH = std::max(rowH, static_cast<int>(BmMeasure(pDC, mode->GetFont(1), s).cy));
    }
  for (int r = 0; r < 2; ++r) {
    const int top = area.top + r * rowH;
    if (top + rowH > area.bottom) continue;
    int x = area.left;
    // The test is <= so that a cut column follows the full ones. With count 2, width 100, gap 8
    // and an area from 0 to 250, the columns start at 0, 108 and 216, and the third ends at 250.
    for (int c = 0; c < 3 && c <= cols.count; ++c) {
      CRect cell(x, top, x + cols.width, top + rowH);
      if (c == cols.count) cell.right = area.right;
      if (cell.left >= area.right) break;
      DrawQuoteField(pDC, cell, kBmQuoteFields[r][c], cols);
      x += cols.width + cols.gap;
    }
  }
  return 2 * rowH;
}

// Shows one character for a feed or trading state, or, when none applies, the price's direction
// against the previous price. No price means no mark.
void CBenchMarkWnd::DrawStatusMark(CDC* pDC, const CRect& box, int32_t price) {
  CStockKey* key = m_pBenchmarkKey.get();
  CTickModeData* mode = GetModeData();
  if (!key || !mode || price == 0 || BmMissing(price)) return;
  const int exch = key->GetExchID();
  const int market = key->GetField(FIELD_EXCH_MARKET);
  const int status = key->GetField(FIELD_STATUS);
  CFontRef* digit = mode->GetFont(1);
  const char* mark = nullptr;
  int slot = 27;
  const BOOL trading = CExchAuthUtil::IsInTradingTime(status);
  // The order decides when several tests hold: the first match wins, and the three feed tests
  // count only during trading time. The status codes are looked at after them.
  if (CExchAuthUtil::IsEOD(exch, market) && trading) {
    mark = "e";
    slot = 546;
  } else if (CExchAuthUtil::IsDelay(exch) && trading) {
    mark = "d";
    slot = 545;
  } else if (CExchAuthUtil::IsTWClose(exch, market) && trading) {
    mark = "c";
    slot = 547;
  } else if (status == 49) {
    // Keeps the starting colour, slot 27.
    mark = "s";
  } else if (status == 50) {
    mark = "!";
    slot = 466;
  } else if (status == 52) {
    mark = "*";
    slot = 469;
  } else if (status == 53) {
    mark = "#";
    slot = 469;
  }
  if (mark) {
    BmText(pDC, digit, mark, box, DT_RIGHT, Color(slot));
    return;
  }
  const int32_t prev = key->GetField(FIELD_PREV_PRICE);
  // A previous price of zero gives no direction, so the box stays empty.
  if (prev == 0) return;
  const int fontH = digit ? digit->GetHeight() : box.Height();
  if (price == prev)
    DrawFlatMark(pDC, Color(27), box.left, box.top, box.Width(), fontH);
  else
    DrawUpDownArrow(pDC, price > prev, Color(price > prev ? 28 : 29), box.left, box.top,
                    box.Width(), fontH, box.Height());
}

void CBenchMarkWnd::DrawQuoteField(CDC* pDC, const CRect& k, int nField, const TableColumns& cols) {
  CTickModeData* mode = GetModeData();
  if (!mode) return;
  CFontRef* text = mode->GetFont(0);
  CFontRef* digit = mode->GetFont(1);
  const std::string caption = GetFieldCaption(nField);
  // The caption keeps its own part when the cell can hold it; otherwise it takes the whole cell
  // and ends in an ellipsis.
  if (cols.caption <= k.Width())
    BmText(pDC, text, caption, CRect(k.left, k.top, k.left + cols.caption, k.bottom), DT_LEFT,
           Color(21));
  else
    BmText(pDC, text, caption, k, DT_LEFT | DT_END_ELLIPSIS, Color(21));
  // In a cut column this part can have no width or a negative one; the narrow test below catches
  // that.
  const CRect part(k.left + cols.caption, k.top, k.right, k.bottom);
  double value = 0;
  const std::string s = FormatFieldValue(nField, &value);
  const COLORREF color = FieldValueColor(nField);
  // When the value part is too small, the mark and the triangle are left out and the text gets all
  // the room.
  const bool narrow = cols.value > part.Width();
  if (nField == FIELD_LAST_PRICE && !narrow) {
    const int sw = static_cast<int>(BmMeasure(pDC, digit, "s").cx);
    // The price ends one "s" width before the edge, where the mark goes, whether or not a mark is
    // drawn. Prices therefore stay in place when the state changes.
    BmText(pDC, digit, s, CRect(part.left, k.top, k.right - sw, k.bottom), DT_RIGHT, color);
    DrawStatusMark(pDC, CRect(k.right - sw, k.top, k.right, k.bottom), static_cast<int32_t>(value));
    return;
  }
  if (nField == FIELD_CHANGE && !narrow) {
    // The triangle starts at the left edge of the value part, and the number is right-aligned in
    // what remains.
    const int x0 = k.right - cols.value;
    const int x1 = static_cast<int>(x0 + 0.66666 * BmMeasure(pDC, digit, "999").cx);
    // Zero and missing changes have no direction, so no triangle is drawn for them.
    if (value != 0 && value != FIELD_NO_VALUE)
      DrawUpDownTriangle(pDC, CRect(x0, k.top, x1, k.bottom), color, value > 0 ? TRUE : FALSE);
    BmText(pDC, digit, s, CRect(x1, k.top, k.right, k.bottom), DT_RIGHT, color);
    return;
  }
  BmText(pDC, digit, s, part, DT_RIGHT | (narrow ? DT_END_ELLIPSIS : 0), color);
}

// Draws a header row, the bid, ask and trade rows, and a bid minus ask row. Like the quote table,
// it returns the full height even if rows were left out.
int CBenchMarkWnd::DrawStatsTable(CDC* pDC, const CRect& area, const TableColumns& cols) {
  CTickModeData* mode = GetModeData();
  if (!mode) return 0;
  CFontRef* text = mode->GetFont(0);
  CFontRef* digit = mode->GetFont(1);
  std::string values[3][3];
  double numbers[3][3] = {};
  int rowH = 0;
  for (UINT id : kBmStatsColumnHeader)
    rowH = std::max(rowH, static_cast<int>(BmMeasure(pDC, text, win::LoadStringText(id)).cy));
  for (UINT id : kBmStatsRowHeader)
    rowH = std::max(rowH, static_cast<int>(BmMeasure(pDC, text, win::LoadStringText(id)).cy));
  for (int r = 0; r < 3; ++r)
    for (int c = 0; c < 3; ++c) {
      values[r][c] = FormatFieldValue(kBmStatsFields[r][c], &numbers[r][c]);
      rowH = std::max(rowH, static_cast<int>(BmMeasure(pDC, digit, values[r][c]).cy));
    }
  std::string diffs[3];
  COLORREF diffColors[3];
  for (int c = 0; c < 3; ++c) {
    const bool missing = numbers[0][c] == FIELD_NO_VALUE || numbers[1][c] == FIELD_NO_VALUE;
    // With 125000 bid and 100000 ask orders the scaled difference is 2.5, shown as "+2.50" in slot
    // 28. If either side is missing, 0 gives the neutral colour and the text becomes "--".
    const double d = missing ? 0 : (numbers[0][c] - numbers[1][c]) * kBmStatsDiffScale[c];
    char buf[48];
    std::snprintf(buf, sizeof buf, "%+.2f", d);
    diffs[c] = missing ? "--" : buf;
    diffColors[c] = Color(d > 0 ? 28 : (d < 0 ? 29 : 27));
    rowH = std::max(rowH, static_cast<int>(BmMeasure(pDC, digit, diffs[c]).cy));
  }
  auto cellOf = [&](int r, int c) {
    const int x = area.left + c * (cols.width + cols.gap);
    CRect cell(x, area.top + r * rowH, x + cols.width, area.top + (r + 1) * rowH);
    // The column after the full ones runs to the right edge of the area, as in the quote table.
    if (c == cols.count) cell.right = area.right;
    return cell;
  };
  for (int r = 0; r < 5; ++r) {
    if (area.top + (r + 1) * rowH > area.bottom) continue;
    for (int c = 0; c < 3 && c <= cols.count; ++c) {
      CRect cell = cellOf(r, c);
      if (cell.left >= area.right) break;
      if (r == 0) {
        BmText(pDC, text, win::LoadStringText(kBmStatsColumnHeader[c]), cell, DT_RIGHT, Color(21));
        continue;
      }
      // Only the first column gives up space to a row header; in the others the value may use the
      // whole cell.
      CRect valueRect = cell;
      if (c == 0) {
        const std::string header = win::LoadStringText(kBmStatsRowHeader[r - 1]);
        if (cols.caption <= cell.Width())
          BmText(pDC, text, header,
                 CRect(cell.left, cell.top, cell.left + cols.caption, cell.bottom), DT_LEFT,
                 Color(21));
        else
          BmText(pDC, text, header, cell, DT_LEFT | DT_END_ELLIPSIS, Color(21));
        valueRect.left += cols.caption;
      }
      const bool diffRow = r == 4;
      // The difference row has to be told apart before indexing, because values has three rows and
      // r - 1 would be 3.
      const std::string& s = diffRow ? diffs[c] : values[r - 1][c];
      const COLORREF color = diffRow ? diffColors[c] : Color(kBmStatsRowColor[r - 1]);
      const UINT cut = cols.value > valueRect.Width() ? DT_END_ELLIPSIS : 0;
      BmText(pDC, digit, s, valueRect, DT_RIGHT | cut, color);
    }
  }
  return 5 * rowH;
}

// ---- Chart ----

BOOL CBenchMarkWnd::CalcChartRects(CDC* pDC, const CRect& area, ChartRects* pOut) const {
  *pOut = ChartRects();
  // Lays out the time row at the bottom, the chart above it and the price column on the left. For
  // a 300 by 200 area with 30 by 12 time text, a 10 pixel "0." and a label width of 40, the chart
  // is 54 to 296 across and 10 to 178 down, the labels 11 to 51, and the time row starts at 39.
  CTickModeData* mode = GetModeData();
  CFontRef* font = mode ? mode->GetSmallerFont(1) : nullptr;
  if (area.IsRectEmpty() || !font) return FALSE;
  CSize time, zeroDot;
  font->MeasureText(time, pDC, "00:00");
  font->MeasureText(zeroDot, pDC, "0.");
  const int tw = time.cx, th = time.cy;
  CRect q = area;
  q.DeflateRect(1, 1);
  q.left += zeroDot.cx;
  if (q.left > q.right) return FALSE;
  CRect row(q.left, q.bottom - th, q.right, q.bottom);
  // Half a text line and 3 pixels stay free above and below, so price labels centred on the
  // chart's edges still fit.
  CRect chart(q.left, q.top + th / 2 + 3, q.right, row.top - (th / 2 + 3));
  if (chart.top > chart.bottom) return FALSE;
  // Too small for labels: only the chart rectangle is set. The time row stays empty, and DrawChart
  // takes that as a sign to draw nothing.
  if (chart.Width() < 3 * tw || chart.Height() < th) {
    pOut->chart = chart;
    return TRUE;
  }
  const int l = std::max(m_nLabelWidth, 2);
  pOut->label.SetRect(q.left, chart.top - th / 2, q.left + l, chart.bottom + th / 2);
  chart.SetRect(q.left + l + 3, chart.top, q.right - 3, chart.bottom);
  pOut->chart = chart;
  // Starts half a time label left of the chart, so a label centred on the chart's left edge is not
  // cut.
  pOut->timeRow.SetRect(chart.left - tw / 2, row.top, chart.right, q.bottom);
  return TRUE;
}

void CBenchMarkWnd::DrawChart(CDC* pDC, const CRect& area) {
  ChartRects r;
  if (!CalcChartRects(pDC, area, &r) || r.timeRow.IsRectEmpty()) return;
  // The order is the layering: fill, grid lines with their labels, frame over the ends of the grid
  // lines, and the price line on top.
  pDC->FillSolidRect(&r.chart, Color(41));
  if (m_bTickAxis)
    DrawTickLabels(pDC, r);
  else
    DrawTimeLabels(pDC, r);
  DrawPriceLabels(pDC, r);
  CBrush frame(Color(70));
  pDC->FrameRect(&r.chart, &frame);
  DrawPriceLine(pDC, r.chart);
}

// Marks full hours of up to two sessions, whose bounds are in seconds. An hour always gets its
// grid line unless it falls on the frame; the label needs free room as well.
void CBenchMarkWnd::DrawTimeLabels(CDC* pDC, const ChartRects& r) {
  CTickModeData* mode = GetModeData();
  CFontRef* font = mode ? mode->GetSmallerFont(1) : nullptr;
  if (!font) return;
  CSize zero;
  font->GetTextExtent(zero, pDC, "0");
  if (r.chart.Width() < 2 * zero.cx || r.chart.Height() < zero.cy) return;
  const int s = std::max(static_cast<int>(zero.cx), 3);
  // Right end of the last label plus the gap, -1 before the first. It carries over from one
  // session to the next, so their labels cannot overlap.
  int e = -1;
  for (int i = 0; i < 2; ++i) {
    const int start = m_SessionStart[i], end = m_SessionEnd[i];
    // Equal bounds mean the session is not in use.
    if (start == end) continue;
    // Rounds up to a full hour: 32400 (9:00) gives 9 and 34200 (9:30) gives 10.
    int h = (start + 3599) / 3600;
    // If the first session ends and the second starts at 43200, 12:00 is already marked and the
    // second begins at 13. The remainder compares times of day, so bounds on different days still
    // match.
    if (i == 1 && m_SessionEnd[0] % 86400 == start % 86400) ++h;
    for (; h < end / 3600 + 1; ++h) {
      char text[16];
      std::snprintf(text, sizeof text, "%d:00", h);
      const CSize size = BmMeasure(pDC, font, text);
      const int x = TimeToX(r.chart, h * 3600);
      if ((e < 0 || x - size.cx / 2 > e) && x + size.cx / 2 < r.timeRow.right) {
        DrawColorText(pDC, text, x - size.cx / 2, r.timeRow.top, r.timeRow, font->GetFont(),
                      Color(74), Color(20), 0);
        pDC->FillSolidRect(x, r.chart.bottom, 1, size.cy / 2, Color(74));
        e = x + size.cx / 2 + s;
      }
      if (x != r.chart.left + 1 && x != r.chart.right - 1)
        DrawSolidLine(pDC, x, r.chart.top + 1, x, r.chart.bottom, 0, Color(73));
    }
  }
}

// The axis counts ticks, not time, so a label goes to a tick whose time text differs from the one
// before it, provided there is room.
void CBenchMarkWnd::DrawTickLabels(CDC* pDC, const ChartRects& r) {
  CTickModeData* mode = GetModeData();
  CFontRef* font = mode ? mode->GetSmallerFont(1) : nullptr;
  if (!font || !m_pBenchmarkKey) return;
  CSize zero;
  font->GetTextExtent(zero, pDC, "0");
  const int s = std::max(static_cast<int>(zero.cx), 3);
  const int n = m_pBenchmarkKey->GetTickCurrentIndex(kTickList);
  // n is the exclusive end of the loop, and the no-value marker must not be taken for a count.
  if (n <= 0 || n == FIELD_NO_VALUE) return;
  int e = -1;
  // Starting with this text means leading ticks that read "00:00" get no label.
  std::string previous = "00:00";
  for (int i = std::max(m_nFirstTick, 0); i < n; ++i) {
    std::string text;
    if (m_pBenchmarkKey->GetTickFieldString(kTickList, i, FIELD_TIME, text, 1) == 0 ||
        text == previous)
      continue;
    const CSize size = BmMeasure(pDC, font, text);
    const int x = TickToX(r.chart, i);
    if (x + size.cx / 2 >= r.timeRow.right) break;
    if (x - size.cx / 2 - s > e) {
      DrawColorText(pDC, text, x - size.cx / 2, r.timeRow.top, r.timeRow, font->GetFont(),
                    Color(74), Color(20), 0);
      e = x + size.cx / 2 + s;
      // The first shown tick gets its label without a grid line or a mark below the chart.
      if (i != m_nFirstTick) {
        DrawSolidLine(pDC, x, r.chart.top + 1, x, r.chart.bottom, 0, Color(73));
        pDC->FillSolidRect(x, r.chart.bottom, 1, size.cy / 2, Color(74));
      }
    }
    // Updated even when the label had no room, so a later tick of the same time does not get the
    // label in its place.
    previous = text;
  }
}

// Draws the grid levels in one of two layouts: a plain scale, where each level in range gets a
// label, or a scale split at the reference price, with stricter rules on room.
void CBenchMarkWnd::DrawPriceLabels(CDC* pDC, const ChartRects& r) {
  CTickModeData* mode = GetModeData();
  CFontRef* font = mode ? mode->GetSmallerFont(1) : nullptr;
  const benchmark::Centring centring = GetCentring();
  if (!m_pBenchmarkKey || !font || (m_nRangeHigh == 0 && m_nRangeLow == 0) ||
      centring == benchmark::kCentringNone)
    return;
  const benchmark::PriceScale scale = MakeScale(r.chart);
  const int32_t hi = scale.range.high, lo = scale.range.low;
  auto gridLine = [&](int y) {
    DrawSolidLine(pDC, r.chart.left + 1, y, r.chart.right, y, 0, Color(73));
  };
  if (!scale.split) {
    for (int32_t m : m_GridLevels) {
      // Zero marks an unused level.
      if (m == 0 || m < lo || m > hi) continue;
      int y = 0;
      benchmark::PriceToY(scale, m, &y);
      DrawPriceLabel(pDC, r.label, m, y);
      // A line within 3 pixels of the top would merge with the frame, so only the label is drawn.
      if (std::abs(y - r.chart.top) > 3) gridLine(y);
    }
    return;
  }
  const int32_t ref = GetReferencePrice();
  int y0 = 0;
  if (ref <= 0 || !benchmark::SplitY(scale, &y0)) return;
  DrawSolidLine(pDC, r.chart.left + 1, y0, r.chart.right, y0, 0, Color(90));
  CSize zero;
  font->GetTextExtent(zero, pDC, "0");
  const int rh = ScaleRowHeight(zero.cy);
  const int h = zero.cy;
  // With room for fewer than three label rows just the first level is shown: 40 pixels at 14 a row
  // give 2, so one label. The rh test comes first to avoid dividing by zero.
  const int count = rh > 0 && r.label.Height() / rh < 3 ? 1 : benchmark::kGridLevelCount;
  const bool index = benchmark::IsIndexLike(m_nSymbolKind);
  for (int i = 0; i < count; ++i) {
    const int32_t m = m_GridLevels[i];
    if (m == 0 || m < lo || m > hi) continue;
    int y = 0;
    benchmark::PriceToY(scale, m, &y);
    // Labels that would stick out of the column are skipped together with their grid line.
    if (y - h / 2 < r.label.top || y + h / 2 > r.label.bottom) continue;
    DrawPriceLabel(pDC, r.label, m, y);
    // Keeps grid lines off the reference line: index-like symbols need just a different pixel row,
    // the others at least 3 pixels.
    const bool apart = index ? y != y0 : std::abs(y - y0) >= 3;
    if (m != ref && apart && std::abs(y - r.chart.top) > 3) gridLine(y);
  }
}

void CBenchMarkWnd::DrawPriceLabel(CDC* pDC, const CRect& column, int32_t price, int y) {
  CTickModeData* mode = GetModeData();
  CFontRef* font = mode ? mode->GetSmallerFont(1) : nullptr;
  CStockKey* key = m_pBenchmarkKey.get();
  if (!font || !key) return;
  std::string text = BmMissing(price) ? "--" : PriceLabelText(price);
  const int32_t upper = key->GetField(FIELD_UPPER_LIMIT);
  const int32_t lower = key->GetField(FIELD_LOWER_LIMIT);
  const int32_t field6 = key->GetField(FIELD_REF_PRICE);
  COLORREF fore = Color(27), back = Color(20);
  // Limits are matched by label text rather than by number, so a level that reads the same as the
  // limit is shown as the limit. The upper limit is tested first.
  if (upper != 0 && !BmMissing(upper) && PriceLabelText(upper) == text) {
    fore = Color(347);
    back = Color(31);
  } else if (lower != 0 && !BmMissing(lower) && PriceLabelText(lower) == text) {
    fore = Color(348);
    back = Color(33);
  } else if (price != 0 && !BmMissing(price) && field6 > 0 && !BmMissing(field6)) {
    fore = Color(price > field6 ? 28 : (price < field6 ? 29 : 27));
  }
  // The ratio replaces the text only after the colours are chosen, because the limit tests above
  // compare price texts.
  if (mode->GetYLabel() == kYLabelRatio) {
    const int32_t ref = GetReferencePrice();
    if (ref <= 0 || BmMissing(price)) return;
    key->GetPriceChangeRatioString(price, ref, text);
  }
  // Measured after the ratio text is set, so right alignment uses the width really drawn.
  const CSize size = BmMeasure(pDC, font, text);
  BmFontScope scope(pDC, font);
  const COLORREF oldFore = pDC->SetTextColor(fore);
  const COLORREF oldBack = pDC->SetBkColor(back);
  pDC->ExtTextOut(column.right - size.cx, y - size.cy / 2, ETO_CLIPPED, &column, text, nullptr);
  pDC->SetTextColor(oldFore);
  pDC->SetBkColor(oldBack);
}

void CBenchMarkWnd::DrawPriceLine(CDC* pDC, const CRect& chart) {
  CStockKey* key = m_pBenchmarkKey.get();
  CTickModeData* mode = GetModeData();
  // A bound of -1, or both at 0, means no usable range; a range with equal bounds is refused below
  // as well.
  if (!key || !mode || m_nRangeHigh == -1 || m_nRangeLow == -1 ||
      (m_nRangeHigh == 0 && m_nRangeLow == 0) || chart.IsRectEmpty())
    return;
  if (GetCentring() == benchmark::kCentringNone) return;
  const benchmark::PriceScale scale = MakeScale(chart);
  if (scale.range.high == scale.range.low) return;
  const int32_t ref = GetReferencePrice();
  int y0 = 0;
  if (ref <= 0 || (scale.split && !benchmark::SplitY(scale, &y0))) return;
  // No return may be added between selecting this pen and restoring the old one at the end: the
  // pen is local and must not be destroyed while selected.
  CPen pen(PS_SOLID, std::max(mode->GetLineWidth(), 1), Color(78));
  CPen* oldPen = pDC->SelectObject(&pen);
  const int n = key->GetTickCurrentIndex(kTickList);
  auto yOf = [&](int32_t p) {
    int y = 0;
    benchmark::PriceToY(scale, p, &y);
    return y;
  };
  if (m_bTickAxis) {
    CPoint prev(0, 0);
    for (int i = std::max(m_nFirstTick, 0); m_nFirstTick < n && i < n; ++i) {
      const int32_t p = key->GetTickField(kTickList, i, FIELD_LAST_PRICE);
      // Ticks without a price are passed over, so the line joins their neighbours.
      if (p == 0 || BmMissing(p)) continue;
      const CPoint pt(TickToX(chart, i), yOf(p));
      // A zero coordinate means no usable point, which also covers the starting prev. The pen
      // moves there without drawing, so the first tick begins the line.
      if (prev.x == 0 || prev.y == 0 || pt.x == 0 || pt.y == 0) {
        pDC->MoveTo(pt);
        prev = pt;
      } else if (pt.x < 0 || pt.y < 0) {
        prev = pt;
      } else if (pt.x >= prev.x) {
        // A point left of the previous one is ignored; the line never runs backwards.
        pDC->LineTo(pt);
        prev = pt;
      }
    }
  } else {
    int start = -1;
    // Looks for the first tick with both time and price. Without one nothing is drawn, not even
    // the start from the reference price.
    for (int i = 0; i < n && start < 0; ++i) {
      const int32_t t = key->GetTickField(kTickList, i, FIELD_TIME);
      const int32_t p = key->GetTickField(kTickList, i, FIELD_LAST_PRICE);
      if (t != 0 && !BmMissing(t) && p != 0 && !BmMissing(p)) start = i;
    }
    if (start >= 0) {
      // The line begins at the first session's start at the reference price, so the opening move
      // is visible.
      pDC->MoveTo(TimeToX(chart, m_SessionStart[0]), yOf(ref));
      // Ticks that share a pixel column are merged into one. These are pixel rows, so low is the
      // upper end, the highest price.
      int colX = -1, first = 0, low = 0, high = 0, last = 0;
      // Draws a finished column: a line to its first row, strokes from both extremes to the last
      // row, and the pen left there for the next column. For rows 50, 40, 70, 60 it goes to 50,
      // strokes 40 to 60 and 70 to 60, and stops at 60.
      auto close = [&] {
        pDC->LineTo(colX, first);
        if (low != last) {
          pDC->MoveTo(colX, low);
          pDC->LineTo(colX, last);
        }
        if (high != last) {
          pDC->MoveTo(colX, high);
          pDC->LineTo(colX, last);
        }
        pDC->MoveTo(colX, last);
      };
      for (int i = start; i < n; ++i) {
        const int32_t t = key->GetTickField(kTickList, i, FIELD_TIME);
        const int32_t p = key->GetTickField(kTickList, i, FIELD_LAST_PRICE);
        if (t == 0 || BmMissing(t) || p == 0 || BmMissing(p)) continue;
        const int x = TimeToX(chart, t), y = yOf(p);
        // Drops points without a usable position and ticks whose column lies before the current
        // one.
        if (x <= 0 || y <= 0 || x < colX) continue;
        if (x == colX) {
          low = std::min(low, y);
          high = std::max(high, y);
          last = y;
          continue;
        }
        if (colX >= 0) close();
        colX = x;
        first = low = high = last = y;
      }
      // The loop closes a column when the next begins, so the last one is closed here.
      if (colX >= 0) close();
    }
  }
  pDC->SelectObject(oldPen);
}

// ---- Pointer and messages ----

BOOL CBenchMarkWnd::HitsTitle(CPoint point) const {
  return m_pBenchmarkKey && m_TitleRect.PtInRect(point) ? TRUE : FALSE;
}

void CBenchMarkWnd::OnMouseMove(UINT nFlags, CPoint point) {
  TRACKMOUSEEVENT track{};
  track.cbSize = sizeof track;
  track.dwFlags = TME_LEAVE;
  track.hwndTrack = GetSafeHwnd();
  // TME_LEAVE reports once and is then used up, so it is requested again on each move; otherwise
  // the title could stay underlined after the pointer has left.
  TrackMouseEvent(&track);
  const BOOL hover = HitsTitle(point);
  // Repaints on a change only, not on each move; the rectangle includes the underline.
  if (hover != m_bTitleHover) {
    m_bTitleHover = hover;
    InvalidateRect(&m_TitleRect, TRUE);
    UpdateWindow();
  }
  CTickChildWnd::OnMouseMove(nFlags, point);
}

void CBenchMarkWnd::OnMouseLeave() {
  if (!m_bTitleHover) return;
  m_bTitleHover = FALSE;
  InvalidateRect(&m_TitleRect, TRUE);
  UpdateWindow();
}

void CBenchMarkWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  // A click on the title sends the benchmark's symbol to the other panes through the host, and the
  // base class still gets the click.
  if (HitsTitle(point) && GetModeData()) {
    std::string id;
    m_pBenchmarkKey->GetID(id);
    if (ITickPaneHost* host = FindPaneHost(); host && !id.empty())
      host->BroadcastPaneSymbol(id, FALSE, TRUE, std::string(), -1);
  }
  CTickChildWnd::OnLButtonDown(nFlags, point);
}

void CBenchMarkWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (HitsTitle(point) && GetModeData()) {
    std::string id;
    m_pBenchmarkKey->GetID(id);
    if (!id.empty()) {
      if (ITickPaneHost* host = FindPaneHost())
        host->BroadcastPaneSymbol(id, TRUE, TRUE, std::string(), -1);
      // The double click ends here once there is an id, even without a host. Windows sends the
      // button-down message first, so the single-click broadcast has already gone out.
      return;
    }
  }
  CTickChildWnd::OnLButtonDblClk(nFlags, point);
}

LRESULT CBenchMarkWnd::OnSetSymbolText(WPARAM wParam) {
  const char* text = reinterpret_cast<const char*>(wParam);
  CTickModeData* mode = GetModeData();
  // A locked symbol or an empty text leaves the pane as it is.
  if (!text || !*text || !mode || mode->GetLockSymbol()) return 0;
  std::string current;
  mode->GetSymbolID(current);
  // Compared without regard to case, so "abc" over "ABC" does not set the symbol again or repaint.
  if (BmUpperText(current) == BmUpperText(text)) return 0;
  mode->SetSymbolID(text, TRUE, TRUE);
  Invalidate();
  UpdateWindow();
  return 0;
}

BOOL CBenchMarkWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  // Both the ANSI and the wide form of the tooltip request are answered here; other notifications
  // go to the base class.
  if (!hdr || (hdr->code != TTN_NEEDTEXTA && hdr->code != TTN_NEEDTEXTW))
    return CTickChildWnd::OnNotify(wParam, lParam, pResult);
  CToolTipCtrl* tip = win::GetThreadToolTip();
  if (!tip) return FALSE;
  // Setting a maximum width lets the tip break into several lines, and TTS_NOPREFIX keeps
  // ampersands visible.
  tip->SetMaxTipWidth(500);
  tip->ModifyStyle(0, TTS_NOPREFIX);
  m_TipText.Answer(hdr, std::string(), pResult);
  return TRUE;
}

// Symbol text and pointer-leave messages end here and do not reach the base class; the rest is
// passed on.
BOOL CBenchMarkWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  if (message == QOM_SYMBOL_TEXT) {
    *pResult = OnSetSymbolText(wParam);
    return TRUE;
  }
  if (message == WM_MOUSELEAVE) {
    OnMouseLeave();
    *pResult = 1;
    return TRUE;
  }
  return CTickChildWnd::OnMessage(message, wParam, lParam, pResult);
}
