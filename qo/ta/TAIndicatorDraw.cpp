// Titles, cursor texts and the drawing of an indicator's area.

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <string>
#include <vector>

#include "qo/base/CellDraw.h"
#include "qo/base/FontRef.h"
#include "qo/ta/KChartSettings.h"
#include "qo/ta/TADataSeries.h"
#include "qo/ta/TADetail.h"
#include "qo/ta/TAIndicator.h"
#include "qo/ta/TAObj.h"
#include "qo/ta/TATitleFonts.h"
#include "qoStock/HistData.h"
#include "qoStock/StockKey.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

namespace {

using ta::detail::Fill;
using ta::detail::kNoValueText;
using ta::detail::Mix;

// GetInstantTexts takes this string, like kNoValueText, as the sign of a missing value and adds no
// unit to it; the title strip compares with kNoValueText alone.
constexpr UINT kNoValueText2 = 39118;

// Both bounds belong to the range: 33 passes, 34 does not. For these ids the title strip also
// looks at the row's date and treats a date of 0 as having no value.
bool IsDailyFieldId(int id) { return id >= 1 && id <= 33; }

// A bar of the main series with all four prices (days without trading carry none).
bool HasPrices(const QOHistData* pRecords, int recordCount, int index) {
  // A null array or an index outside it counts as a bar without prices, so callers may pass null
  // records with a count of 0.
  if (!pRecords || index < 0 || index >= recordCount) return false;
  const QOHistData& r = pRecords[index];
  return r.nClose > 0 && r.nOpen > 0 && r.nHigh > 0 && r.nLow > 0;
}

// The upper bound comes before the lower one, unlike std::clamp. Clamp(12, 10, 0) gives 10 and
// Clamp(-3, 10, 0) gives 0.
double Clamp(double v, double max, double min) { return std::min(std::max(v, min), max); }

// A one-pixel horizontal line by filling, keeping the DC's background colour.
void HorzLine(CDC* pDC, int left, int right, int y, COLORREF color) {
  const COLORREF bk = pDC->GetBkColor();
  pDC->FillSolidRect(left, y, right - left, 1, color);
  pDC->SetBkColor(bk);
}

}  // namespace

// ---- Title strip ----

void CTAIndicator::LayoutTitle(CStockKey* pKey, CDC* pDC, IKChartSettings* pFonts, int frequency,
                               int left, int top, int right, int bottom, int row, int decimals,
                               int symbolType, CRect* pUnion, bool fits) {
  // Results of the previous layout go first, even when nothing fits. A line that gets no rectangle
  // below keeps an empty one, and DrawTitle takes that as the sign to skip it.
  for (CRect& rc : m_titleRects) rc.SetRectEmpty();
  for (std::string& s : m_titleTexts) s.clear();
  for (std::string& s : m_valueTexts) s.clear();
  if (!fits) return;

  const int id = GetId();
  // With a row outside the series the titles are still laid out, each with the formatted text for
  // TA_NO_VALUE.
  const bool usable = row >= 0 && row < GetRowCount();
  const TATitleFonts fonts(pFonts);
  const int dw = fonts.DigitWidth(pDC);
  const std::string noValue = win::LoadStringText(kNoValueText);
  const CStockAttr* pAttr = pKey;
  // The rectangles and texts are stored per line, so the shown count is cut to the capacity before
  // it is used as an index.
  const int lines = std::min(GetShownLineCount(), m_nLineCapacity);
  int x = left;
  for (int i = 0; i < lines; ++i) {
    // For id 2001 a line whose parameter is absent or 0 is left out. Since x does not move on, the
    // next line takes its place without a gap.
    if (id == 2001 && (static_cast<size_t>(i) >= m_paramSet.params.size() || GetParam(i) == 0))
      continue;
    const size_t k = static_cast<size_t>(i);
    std::string title;
    GetLineTitle(&title, i, symbolType, 0, false);
    m_titleTexts[k] = title;

    double value = TA_NO_VALUE;
    if (usable && !(IsDailyFieldId(id) && GetRow(row).GetDate() == 0))
      value = GetRow(row).GetValue(i);
    std::string text;
    // For id 3014 the index argument is the row instead of the line.
    FormatValue(pAttr, frequency, &text, value, id == 3014 ? row : i, decimals, true);
    m_valueTexts[k] = text;

    std::string unit;
    GetUnitText(pAttr, frequency, m_dMaxValue, i, &unit);

    const int titleW = fonts.MeasureBoth(pDC, title).cx;
    const int valueW = fonts.MeasureBoth(pDC, text).cx;
    const int unitW = fonts.MeasureBoth(pDC, unit).cx;
    CRect rc(x, top, x + titleW + valueW, bottom);
    // The extra width has to match the steps DrawTitle makes along the item. With dw = 7 a real
    // value gets the unit plus 7 + 3 + 2 = 12 pixels: 3 after the title, 1 after the value, 7 for
    // the trend mark and 1 before the unit. A missing value has neither mark nor unit and gets 6.
    // The halves and quarters are integer divisions, so regrouping the terms changes the sum.
    if (text == noValue)
      rc.right += dw / 2 * 2;
    else
      rc.right += unitW + dw + dw / 2 + dw / 4 * 2;
    m_titleRects[k] = rc;
    // The caller's rectangle is widened, not replaced, so whatever it held on entry stays part of
    // the result.
    if (pUnion) pUnion->UnionRect(pUnion, &rc);
    // The moving-average overlays share one row, each laid out from the left.
    x = (id >= 3001 && id <= 3006) ? left : rc.right + 2 * dw;
  }
  (void)right;
}

// Draws the texts and rectangles that LayoutTitle stored, so LayoutTitle has to run first and for
// the same row. The rows are read again just for the trend mark and the zero test, and the unit is
// built anew.
void CTAIndicator::DrawTitle(CDC* pDC, const CStockAttr* pAttr, IKChartSettings* pFonts,
                             int frequency, int left, int top, int right, int bottom, int row,
                             int decimals, int symbolType, bool underline) {
  (void)left;
  (void)top;
  (void)bottom;
  (void)symbolType;
  if (!pDC) return;
  const int id = GetId();
  const bool usable = row >= 0 && row < GetRowCount();
  const TATitleFonts fonts(pFonts);
  const int dw = fonts.DigitWidth(pDC);
  const std::string noValue = win::LoadStringText(kNoValueText);
  const COLORREF halo = GetColor(41);
  // DrawTATitlePiece leaves its own text colour in the DC, so mode and colour are saved here once
  // and put back after the loop.
  const int oldBk = pDC->SetBkMode(TRANSPARENT);
  const COLORREF oldText = pDC->GetTextColor();
  const int lines = std::min(GetShownLineCount(), m_nLineCapacity);
  // Once one line shows the missing-value text, the lines after it get no reference text and
  // therefore no trend mark.
  bool pastNoValue = false;
  for (int i = 0; i < lines; ++i) {
    const size_t k = static_cast<size_t>(i);
    const CRect item = m_titleRects[k];
    // An item that would cross the right edge is dropped whole, not cut off. The loop goes on
    // because items of ids 3001 to 3006 all start at the left, so a later, shorter one may still
    // fit.
    if (item.IsRectEmpty() || item.right > right) continue;

    std::string refText;
    bool haveRef = false;
    if (usable && !pastNoValue) {
      // The reference is the row before. Row 0 has none and is compared with itself.
      const double ref = GetRow(row > 0 ? row - 1 : row).GetValue(i);
      FormatValue(pAttr, frequency, &refText, ref, i, decimals, true);
      haveRef = true;
    }
    const COLORREF color = GetLineColor(id == 1034 && i == 4 ? 8 : i);

    // From here x moves by the steps LayoutTitle reserved room for; change a gap in both places.
    int x = item.left;
    x += DrawTATitlePiece(pDC, fonts, m_titleTexts[k], x, item.top, item.bottom, color, halo);
    x += dw / 2;

    const double value = usable ? GetRow(row).GetValue(i) : TA_NO_VALUE;
    // For ids 210 and 211 a zero is shown as "--" and ends the strip: later lines are not drawn.
    // It leaves by break, not return, so that the DC state is still restored below.
    if ((id == 210 || id == 211) && usable && value == 0.0) {
      x += DrawTATitlePiece(pDC, fonts, "--", x, item.top, item.bottom, color, halo);
      // The underline follows the text when "--" reaches past the width measured for the stored
      // value.
      if (underline)
        Draw3dFrame(pDC, CRect(item.left, item.bottom - 1, std::max(item.right, x), item.bottom),
                    GetColor(21));
      break;
    }

    const std::string& text = m_valueTexts[k];
    x += DrawTATitlePiece(pDC, fonts, text, x, item.top, item.bottom, color, halo);
    x += dw / 4;

    const bool isNoValue = text == noValue;
    if (haveRef && !isNoValue && IsValidValue(value, i) &&
        !(IsDailyFieldId(id) && GetRow(row).GetDate() == 0)) {
      // The numbers are read back from the displayed texts, so the mark agrees with what the
      // reader sees. With two decimals 10.001 and 10.004 both read "10.00" and get "=", not an
      // arrow.
      const double a = std::strtod(refText.c_str(), nullptr);
      const double b = std::strtod(text.c_str(), nullptr);
      if (a != b) {
        const bool up = !(a > b);
        DrawUpDownArrow(pDC, up, GetColor(up ? 28 : 29), x, item.top, dw, item.Height(),
                        item.Height());
      } else {
        CFontRef* pDigit = fonts.digit;
        CFont* pOld = nullptr;
        if (pDigit && pDigit->GetFont()) pOld = pDC->SelectObject(pDigit->GetFont());
        // The equals sign is centred in a cell one digit wide, starting at the x an arrow would
        // have.
        CRect rc(x, item.top, x + dw, item.bottom);
        pDC->SetTextColor(GetColor(21));
        pDC->DrawText("=", &rc, kTATitleFormat | DT_CENTER);
        if (pOld) pDC->SelectObject(pOld);
      }
    }
    // Set after the mark has been decided, so it affects the following lines; this line's own mark
    // is held back by isNoValue.
    if (isNoValue) pastNoValue = true;

    if (!isNoValue) {
      // The mark's cell is stepped over even if no mark was drawn, so the unit stays in the same
      // place whether or not there is a trend.
      x += dw + dw / 4;
      std::string unit;
      GetUnitText(pAttr, frequency, m_dMaxValue, i, &unit);
      x += DrawTATitlePiece(pDC, fonts, unit, x, item.top, item.bottom, color, halo);
    }
    if (underline)
      Draw3dFrame(pDC, CRect(item.left, item.bottom - 1, std::max(item.right, x), item.bottom),
                  GetColor(21));
  }
  pDC->SetTextColor(oldText);
  pDC->SetBkMode(oldBk);
}

// ---- Cursor texts ----

// GCC 12 at -O3 takes std::string's inlined copy here for an overlapping one (a false warning).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
int CTAIndicator::GetInstantTexts(const CStockAttr* pAttr, int row, int decimals, int frequency,
                                  std::vector<std::string>* pTexts, bool flag) {
  // Without attributes or a target list nothing is appended and the count is 0.
  if (!pAttr || !pTexts) return 0;
  const int id = GetId();
  // A row outside the series still yields an entry per line, with the formatted text for
  // TA_NO_VALUE and an empty trend.
  const bool usable = row >= 0 && row < GetRowCount();
  const std::string noValue = win::LoadStringText(kNoValueText);
  const std::string noValue2 = win::LoadStringText(kNoValueText2);
  const int lines = GetShownLineCount();
  for (int i = 0; i < lines; ++i) {
    std::string title;
    GetLineTitle(&title, i, GetSymbolType(), row, flag);

    const double value = usable ? GetRow(row).GetValue(i) : TA_NO_VALUE;
    std::string text;
    FormatValue(pAttr, frequency, &text, value, i, decimals, true);
    // The unit follows a real value; either of the two missing-value texts stays as it is.
    if (text != noValue && text != noValue2) {
      std::string unit;
      GetUnitText(pAttr, frequency, m_dMaxValue, i, &unit);
      text += unit;
    }

    const COLORREF color = GetLineColor(id == 1034 && i == 4 ? 8 : i);

    // The trend stays empty for row 0, for a row outside the series, for the lines after the first
    // of ids 51 and 52, and when this value or the previous one is not valid.
    std::string trend;
    if (usable && row > 0 && !((id == 51 || id == 52) && i >= 1)) {
      const double prev = GetRow(row - 1).GetValue(i);
      if (IsValidValue(value, i) && IsValidValue(prev, i)) {
        double a = prev, b = value;
        // Ids 1 and 2 compare the raw values, the others the numbers as displayed. A step from
        // 3.141 to 3.142 shown with two decimals is "U" for id 1 but "N" for an id outside that
        // pair.
        if (id != 1 && id != 2) {
          std::string ta, tb;
          FormatValue(pAttr, frequency, &ta, prev, i, decimals, true);
          FormatValue(pAttr, frequency, &tb, value, i, decimals, true);
          a = std::strtod(ta.c_str(), nullptr);
          b = std::strtod(tb.c_str(), nullptr);
        }
        trend = a < b ? "U" : (a == b ? "N" : "D");
      }
    }

    // Each line adds four strings in a fixed order: title, value with unit, colour as a decimal
    // number, trend. The list is not cleared first, so the new entries follow those already in it.
    pTexts->push_back(title);
    pTexts->push_back(text);
    pTexts->push_back(std::to_string(color));
    pTexts->push_back(trend);
  }
  // The result counts lines, not strings: 3 lines mean 12 strings appended.
  return lines;
}
#pragma GCC diagnostic pop

// ---- Area drawing ----

void CTAIndicator::Draw(const TADrawContext& ctx) {
  CDC* const pDC = ctx.pDC;
  const int firstRow = ctx.firstRow;
  const int lastRow = ctx.lastRow;
  const int barWidth = ctx.barWidth;
  if (!pDC) return;
  CRect meet;
  const bool areaMeets = meet.IntersectRect(&ctx.area, &ctx.clip) != FALSE;
  const bool labelMeets = meet.IntersectRect(&ctx.label, &ctx.clip) != FALSE;
  // Nothing is painted unless the clip touches the drawing area or the label strip.
  if (!areaMeets && !labelMeets) return;

  // This test comes before the height test, so the placeholder appears even in a plot too low for
  // a scale.
  if (!ctx.pOwn || !HasRowsInRange(firstRow, lastRow)) {
    DrawNoData(pDC, ctx.area.left, ctx.area.top, ctx.area.right, ctx.area.bottom, ctx.pFont);
    return;
  }
  // Below 30 pixels of plot height neither scale nor data is drawn.
  if (ctx.plot.Height() < 30) return;
  // The scale goes first so that bars and lines lie over the grid. The label positions and texts
  // are taken as stored in the members; they are not computed here.
  DrawScaleAndGrid(pDC, ctx.area, ctx.label, ctx.clip, ctx.showGrid, m_dMaxValue, m_dMinValue,
                   ctx.pFont, m_labelY, m_labelTexts);

  // When the clip touches just the label strip, the work ends with the scale.
  if (!ctx.pMain || !areaMeets) return;
  CRect rc = ctx.plot;
  rc.bottom -= 1;
  const QOHistData* pRecords = ctx.pMain->GetHist();
  // A null array goes with a count of 0, so HasPrices fails for every bar. Lines and priced bars
  // then vanish, while the bars of kinds 7 to 9, 12, 13 and 16 do not depend on prices.
  const int nRecords = pRecords ? ctx.pMain->GetAllocatedCount() : 0;
  auto lineOn = [&](int line, double max, double min, const CRect& r) {
    DrawLine(pRecords, nRecords, firstRow, lastRow, max, min, pDC, r, line, ctx.lineWidth);
  };
  auto lineMax = [&](int line) { return m_lineMax[static_cast<size_t>(line)]; };
  auto lineMin = [&](int line) { return m_lineMin[static_cast<size_t>(line)]; };
  // The bar line's own symmetric range, widened by a tenth.
  auto symmetric = [&](int line, double* pMax, double* pMin) {
    // The longer side sets both bounds, which puts zero in the middle. A maximum of 8 and a
    // minimum of -5 give 8.8 and -8.8; a maximum of 4 and a minimum of -10 give 11 and -11. If
    // both are 0 the range is empty and the bar methods draw nothing.
    if (lineMin(line) + lineMax(line) > 0) {
      *pMax = 1.1 * lineMax(line);
      *pMin = -*pMax;
    } else {
      *pMin = 1.1 * lineMin(line);
      *pMax = -*pMin;
    }
  };
  // The kind decides which lines become bars and which range each uses. Within a case the order of
  // calls is the stacking order: bars first, lines over them. A kind without a case shows the
  // scale alone.
  const int kind = GetDrawKind();
  int imax = 0, imin = 0, hmax = 0, hmin = 0;
  double dmax = 0.0, dmin = 0.0;
  // Per-line vectors are at least 5 long; kinds reading lines past them need a larger class.
  const auto has = [&](int line) { return line < m_nLineCapacity; };
  switch (kind) {
    case 1:
    case 2:
    case 3:
    case 4:
      // Kinds 1 to 4 draw as many lines as their number, all on one range fetched once.
      GetValueRange(&dmax, &dmin, pDC, rc.left, rc.top, rc.right, rc.bottom);
      for (int i = 0; i < kind; ++i) lineOn(i, dmax, dmin, rc);
      break;
    case 6:
      if (!has(2)) break;
      lineOn(0, 1.1 * std::max(lineMax(0), lineMax(1)), std::min(lineMin(0), lineMin(1)), rc);
      lineOn(1, 1.1 * std::max(lineMax(0), lineMax(1)), std::min(lineMin(0), lineMin(1)), rc);
      lineOn(2, m_dMaxValue, m_dMinValue, rc);
      break;
    case 7:
    case 8:
    case 9: {
      const int bar = kind == 7 ? 1 : (kind == 8 ? 2 : 4);
      GetHistogramRangeInt(&hmax, &hmin, pDC, rc.left, rc.top, rc.right, rc.bottom);
      DrawSolidBars(pDC, rc, firstRow, lastRow, bar, hmax, hmin, barWidth);
      // Bars and curves have separate ranges, so the curves must not reuse hmax and hmin.
      GetValueRangeInt(&imax, &imin, pDC, rc.left, rc.top, rc.right, rc.bottom);
      for (int i = 0; i < bar; ++i) lineOn(i, imax, imin, rc);
      break;
    }
    case 10:
      lineOn(0, m_dMaxValue, m_dMinValue, rc);
      break;
    case 12:
      GetHistogramRangeInt(&hmax, &hmin, pDC, rc.left, rc.top, rc.right, rc.bottom);
      DrawStickBars(pDC, rc, firstRow, lastRow, 1, hmax, hmin, barWidth);
      GetValueRangeInt(&imax, &imin, pDC, rc.left, rc.top, rc.right, rc.bottom);
      lineOn(0, imax, imin, rc);
      break;
    case 13:
      // Bars and both curves share the indicator's range here, so their heights can be compared
      // directly.
      DrawSignedBars(pDC, rc, firstRow, lastRow, 2, m_dMaxValue, m_dMinValue, barWidth);
      lineOn(0, m_dMaxValue, m_dMinValue, rc);
      lineOn(1, m_dMaxValue, m_dMinValue, rc);
      break;
    case 14:
    case 15: {
      const int bar = kind == 14 ? 2 : 1;
      if (!has(bar)) break;
      symmetric(bar, &dmax, &dmin);
      DrawPricedSignedBars(pRecords, nRecords, pDC, rc, firstRow, lastRow, bar, dmax, dmin,
                           barWidth);
      for (int i = 0; i < bar; ++i) lineOn(i, m_dMaxValue, m_dMinValue, rc);
      break;
    }
    case 16:
      DrawBlendedBars(pDC, rc, firstRow, lastRow, 0, m_dMaxValue, m_dMinValue, barWidth,
                      GetColor(256), false);
      DrawBlendedBars(pDC, rc, firstRow, lastRow, 1, m_dMaxValue, m_dMinValue, barWidth,
                      GetColor(257), true);
      lineOn(2, m_dMaxValue, m_dMinValue, rc);
      break;
    case 20:
    case 21: {
      if (!has(2)) break;
      const double m = std::max(lineMax(1), lineMax(2));
      if (kind == 20) {
        dmax = 1.1 * m;
        dmin = -1.1 * m;
      } else {
        const double n = std::min(lineMin(2), 0.0);
        if (m + n > 0) {
          dmax = 1.1 * m;
          dmin = -1.1 * m;
        } else {
          dmax = -1.1 * n;
          dmin = 1.1 * n;
        }
      }
      DrawKindBars(pRecords, nRecords, pDC, rc, firstRow, lastRow, 2, dmax, dmin, barWidth, kind);
      DrawKindBars(pRecords, nRecords, pDC, rc, firstRow, lastRow, 1, dmax, dmin, barWidth, kind);
      // For kind 21 the curve spreads over the whole area while its bars stay within the plot.
      lineOn(0, m_dMaxValue, m_dMinValue, kind == 20 ? rc : ctx.area);
      break;
    }
    default:
      break;
  }
}

// Placeholder for an area without rows: a horizontal line at half height and a "0" beside it, two
// pixels beyond the right edge.
void CTAIndicator::DrawNoData(CDC* pDC, int left, int top, int right, int bottom, CFont* pFont) {
  if (!pDC) return;
  const int oldBk = pDC->SetBkMode(TRANSPARENT);
  CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
  const int mid = (top + bottom) / 2;
  const CSize size = pDC->GetTextExtent(std::string("0"));
  // The bottom is the top plus the full text height, so an odd height loses nothing to the
  // halving. With mid = 150 and a height of 15 the text runs from 143 to 158.
  CRect rc(right + 2, mid - size.cy / 2, right + 2 + size.cx, mid - size.cy / 2 + size.cy);
  const COLORREF oldText = pDC->SetTextColor(GetColor(21));
  pDC->DrawText("0", &rc, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
  pDC->SetTextColor(oldText);
  HorzLine(pDC, left, right, mid, GetColor(73));
  if (pOld) pDC->SelectObject(pOld);
  pDC->SetBkMode(oldBk);
}

// Entry i of labelTexts belongs to entry i of labelY, which holds pixel positions ready for use.
void CTAIndicator::DrawScaleAndGrid(CDC* pDC, const CRect& area, const CRect& label,
                                    const CRect& clip, bool showGrid, double max, double min,
                                    CFont* pFont, const std::vector<int>& labelY,
                                    const std::vector<std::string>& labelTexts) {
  (void)clip;
  (void)max;
  (void)min;
  if (!pDC) return;
  const int oldBk = pDC->SetBkMode(TRANSPARENT);
  CFont* pOld = pFont ? pDC->SelectObject(pFont) : nullptr;
  const COLORREF oldText = pDC->SetTextColor(GetColor(21));
  // Measured after the font is selected, since the height centres each label on its grid line.
  const int h = pDC->GetTextExtent(std::string("9")).cy;
  for (size_t i = 0; i < labelY.size(); ++i) {
    const int y = labelY[i];
    if (showGrid) HorzLine(pDC, area.left, area.right, y, GetColor(73));
    // A position without a text still gets its grid line.
    if (i < labelTexts.size()) {
      CRect rc(label.left, y - h / 2, label.right, y - h / 2 + h);
      pDC->DrawText(labelTexts[i], &rc, DT_SINGLELINE | DT_NOPREFIX | DT_NOCLIP);
    }
  }
  pDC->SetTextColor(oldText);
  if (pOld) pDC->SelectObject(pOld);
  pDC->SetBkMode(oldBk);
}

// ---- Lines ----

void CTAIndicator::DrawLine(const QOHistData* pRecords, int recordCount, int firstRow, int lastRow,
                            double max, double min, CDC* pDC, const CRect& plot, int line,
                            int lineWidth) {
  if (!pDC) return;
  std::vector<int> rows;
  std::vector<double> values;
  // The last row counts as part of the range, hence the -1 on both counts; the smallest of the
  // three limits wins.
  const int end = std::min({lastRow, m_nBarCount - 1, GetRowCount() - 1});
  for (int r = std::max(firstRow, 0); r <= end; ++r) {
    const double v = GetRow(r).GetValue(line);
    // A bar without a valid value or without prices is left out, and the curve runs straight
    // across: if row 4 is dropped, row 3 is joined to row 5.
    if (!IsValidValue(v, line) || !HasPrices(pRecords, recordCount, r)) continue;
    rows.push_back(r);
    values.push_back(v);
  }
  int slot = 222;
  switch (line) {
    case 0:
      slot = 221;
      break;
    case 2:
      slot = GetDrawKind() == 16 ? 255 : 223;
      break;
    case 3:
      slot = 224;
      break;
    default:
      break;
  }
  // The unclamped firstRow and lastRow are passed on because x depends on the whole visible span,
  // not on the rows that have values.
  DrawPolyline(rows, values, firstRow, lastRow, max, min, pDC, plot, GetColor(slot), lineWidth);
}

// rows and values run in parallel: values[i] belongs to bar rows[i]. If the lengths differ, the
// surplus is ignored.
void CTAIndicator::DrawPolyline(const std::vector<int>& rows, const std::vector<double>& values,
                                int firstRow, int lastRow, double max, double min, CDC* pDC,
                                const CRect& rect, COLORREF color, int width) {
  // Written as a negation so that a NaN bound is refused too, along with an empty or reversed
  // range.
  if (!pDC || !(max > min)) return;
  const bool log = IsLogScale();
  // A logarithm needs a positive lower bound.
  if (log && !(min > 0)) return;
  const int oldBk = pDC->SetBkMode(OPAQUE);
  bool havePrev = false;
  int px = 0, py = 0;
  const size_t n = std::min(rows.size(), values.size());
  for (size_t i = 0; i < n; ++i) {
    double v = values[i];
    // A value without a logarithm is skipped and the previous point is kept, so the next segment
    // bridges the gap.
    if (log && !(v > 0)) continue;
    // Values past the range sit on the edge, as the clamped y would.
    v = Clamp(v, max, min);
    int y = log ? LogValueToY(v, rect.top, rect.bottom, max, min)
                : LinearValueToY(v, rect.top, rect.bottom, max, min);
    // A second clamp in pixels, so that the converted value cannot leave the rectangle.
    y = std::min(std::max(y, static_cast<int>(rect.top)), static_cast<int>(rect.bottom));
    const int x = BarToX(rect.left, rect.right, rows[i], firstRow, lastRow);
    // The first point just sets the start, so a single point draws nothing.
    if (havePrev) DrawSegment(pDC, px, py, x, y, color, width);
    px = x;
    py = y;
    havePrev = true;
  }
  pDC->SetBkMode(oldBk);
}

void CTAIndicator::DrawSegment(CDC* pDC, int x1, int y1, int x2, int y2, COLORREF color,
                               int width) {
  if (!pDC) return;
  CPen pen(PS_SOLID, width, color);
  CPen* pOld = pDC->SelectObject(&pen);
  pDC->MoveTo(x1, y1);
  pDC->LineTo(x2, y2);
  // The pen must leave the DC before its destructor runs, because GDI does not delete a pen that
  // is still selected.
  pDC->SelectObject(pOld);
}

// ---- Bars ----

void CTAIndicator::DrawSolidBars(CDC* pDC, const CRect& rect, int firstRow, int lastRow, int line,
                                 int max, int min, int barWidth) {
  if (!pDC || max <= min) return;
  const COLORREF color = GetColor(21);
  const COLORREF inner = Mix(color, GetColor(0), 0.6);
  // These bars stand on the lower bound of the range, not on zero.
  const int yMin = IntValueToY(min, rect.top, rect.bottom, max, min);
  const int end = std::min(lastRow, GetRowCount() - 1);
  for (int r = std::max(firstRow, 0); r <= end; ++r) {
    const double v = GetRow(r).GetValue(line);
    if (!IsValidValue(v, line)) continue;
    // The value is cut to a whole number, toward zero, to suit the integer range: 7.9 is drawn as
    // 7.
    const double iv = std::trunc(Clamp(v, max, min));
    const int y = IntValueToY(iv, rect.top, rect.bottom, max, min);
    const int x = BarToX(rect.left, rect.right, r, firstRow, lastRow);
    // The width is exactly barWidth even when odd: 5 gives x - 2 to x + 3. The y + 1 keeps a bar
    // at the minimum one pixel high.
    CRect rc(x - barWidth / 2, y, x - barWidth / 2 + barWidth, std::max(yMin, y + 1));
    Fill(pDC, rc, color);
    // A one-pixel frame needs at least 3 by 3 pixels to leave an inside; smaller bars stay in the
    // frame colour.
    if (rc.Width() >= 3 && rc.Height() >= 3) {
      rc.DeflateRect(1, 1);
      Fill(pDC, rc, inner);
    }
  }
}

void CTAIndicator::DrawStickBars(CDC* pDC, const CRect& rect, int firstRow, int lastRow, int line,
                                 int max, int min, int barWidth) {
  if (!pDC || max <= min) return;
  const COLORREF color = GetColor(223);
  // When zero lies outside the range, the bars start from the nearer bound: with a range of 10 to
  // 50 they stand on 10.
  const int y0 = IntValueToY(Clamp(0.0, max, min), rect.top, rect.bottom, max, min);
  const int end = std::min(lastRow, GetRowCount() - 1);
  for (int r = std::max(firstRow, 0); r <= end; ++r) {
    const double v = GetRow(r).GetValue(line);
    if (!IsValidValue(v, line)) continue;
    const int y = IntValueToY(Clamp(v, max, min), rect.top, rect.bottom, max, min);
    const int x = BarToX(rect.left, rect.right, r, firstRow, lastRow);
    CRect rc(x - barWidth / 2, y, x - barWidth / 2 + barWidth, y0);
    // A negative value has its y below the base, which would leave top and bottom swapped.
    rc.NormalizeRect();
    Fill(pDC, rc, color);
  }
}

void CTAIndicator::DrawSignedBars(CDC* pDC, const CRect& rect, int firstRow, int lastRow, int line,
                                  double max, double min, int barWidth) {
  if (!pDC || !(max > min)) return;
  const int y0 = IntValueToY(Clamp(0.0, max, min), rect.top, rect.bottom, max, min);
  const int end = std::min({lastRow, m_nBarCount - 1, GetRowCount() - 1});
  for (int r = std::max(firstRow, 0); r <= end; ++r) {
    const double v = GetRow(r).GetValue(line);
    if (!IsValidValue(v, line)) continue;
    const int y = IntValueToY(Clamp(v, max, min), rect.top, rect.bottom, max, min);
    const int x = BarToX(rect.left, rect.right, r, firstRow, lastRow);
    CRect rc(x - barWidth / 2, y0, x - barWidth / 2 + barWidth, y);
    // Bars above zero have y smaller than y0, so the rectangle is put in order before it is
    // filled.
    rc.NormalizeRect();
    // Below a zero line inside the area, a falling bar starts under the line.
    if (v < 0 && max > 0) rc.OffsetRect(0, 1);
    // A value of exactly 0 takes the second colour.
    Fill(pDC, rc, GetColor(v > 0 ? 256 : 257));
  }
}

void CTAIndicator::DrawPricedSignedBars(const QOHistData* pRecords, int recordCount, CDC* pDC,
                                        const CRect& rect, int firstRow, int lastRow, int line,
                                        double max, double min, int barWidth) {
  if (!pDC || !(max > min)) return;
  const int end = std::min({lastRow, m_nBarCount - 1, GetRowCount() - 1});
  for (int r = std::max(firstRow, 0); r <= end; ++r) {
    const double v = GetRow(r).GetValue(line);
    // Unlike DrawSignedBars, this also needs the main series to have prices on the bar.
    if (!IsValidValue(v, line) || !HasPrices(pRecords, recordCount, r)) continue;
    const int x = BarToX(rect.left, rect.right, r, firstRow, lastRow);
    // The same colour pair as the up and down arrows of the title strip.
    DrawBlendedBar(pDC, rect, x, barWidth, v, max, min, GetColor(v > 0 ? 28 : 29));
  }
}

void CTAIndicator::DrawKindBars(const QOHistData* pRecords, int recordCount, CDC* pDC,
                                const CRect& rect, int firstRow, int lastRow, int line, double max,
                                double min, int barWidth, int kind) {
  if (!pDC || !(max > min)) return;
  const int end = std::min({lastRow, m_nBarCount - 1, GetRowCount() - 1});
  for (int r = std::max(firstRow, 0); r <= end; ++r) {
    double v = GetRow(r).GetValue(line);
    // Zeros are dropped here, so they do not leave a coloured stub on the zero line.
    if (!IsValidValue(v, line) || v == 0.0 || !HasPrices(pRecords, recordCount, r)) continue;
    COLORREF color;
    if (kind == 21) {
      // In kind 21 the colour depends on the line and the id, not on the sign, and values keep
      // their sign.
      color = GetColor(line == 1 ? 256 : (GetId() == 52 ? 257 : 223));
    } else if (line == 2) {
      // Kind 20 shows line 2 below the zero line, and only its positive values.
      if (v < 0) continue;
      // The sign is turned so that a stored 4 is drawn as -4, under the zero line.
      v = -v;
      color = GetColor(29);
    } else {
      color = GetColor(v > 0 ? 256 : 257);
    }
    const int x = BarToX(rect.left, rect.right, r, firstRow, lastRow);
    DrawBlendedBar(pDC, rect, x, barWidth, v, max, min, color);
  }
}

void CTAIndicator::DrawBlendedBars(CDC* pDC, const CRect& rect, int firstRow, int lastRow, int line,
                                   double max, double min, int barWidth, COLORREF color,
                                   bool bNegate) {
  if (!pDC || !(max > min)) return;
  const int end = std::min({lastRow, m_nBarCount - 1, GetRowCount() - 1});
  for (int r = std::max(firstRow, 0); r <= end; ++r) {
    const double v = GetRow(r).GetValue(line);
    if (!IsValidValue(v, line)) continue;
    const int x = BarToX(rect.left, rect.right, r, firstRow, lastRow);
    // The sign is changed after the validity test, so IsValidValue sees the value as stored.
    DrawBlendedBar(pDC, rect, x, barWidth, bNegate ? -v : v, max, min, color);
  }
}

void CTAIndicator::DrawBlendedBar(CDC* pDC, const CRect& rect, int x, int barWidth, double value,
                                  double max, double min, COLORREF color) const {
  if (!pDC || !(max > min)) return;
  // The base is zero, or the nearer bound when the range does not contain it.
  const int y0 = IntValueToY(Clamp(0.0, max, min), rect.top, rect.bottom, max, min);
  const int y = IntValueToY(Clamp(value, max, min), rect.top, rect.bottom, max, min);
  CRect rc(x - barWidth / 2, y0, x - barWidth / 2 + barWidth, y);
  // A negative bar moves down by one pixel to start under the zero line: with y0 = 50 and y = 70
  // it covers 51 to 71.
  if (value < 0) rc.OffsetRect(0, 1);
  rc.NormalizeRect();
  Fill(pDC, rc, color);
  if (rc.Width() >= 3 && rc.Height() >= 3) {
    rc.DeflateRect(1, 1);
    // The outer pixel keeps the full colour as a frame; the inside gets the mixed one.
    Fill(pDC, rc, Mix(color, GetColor(0), 0.5));
  }
}

// Draws one bar in the manner of DrawSolidBars, standing on the minimum, but with a fractional
// range, no truncation, and the colour and x given by the caller.
void CTAIndicator::DrawSolidBarD(CDC* pDC, const CRect& rect, int x, int barWidth, double value,
                                 double max, double min, COLORREF color) const {
  if (!pDC || !(max > min)) return;
  const int y = IntValueToY(Clamp(value, max, min), rect.top, rect.bottom, max, min);
  const int yMin = IntValueToY(min, rect.top, rect.bottom, max, min);
  CRect rc(x - barWidth / 2, y, x - barWidth / 2 + barWidth, std::max(yMin, y + 1));
  Fill(pDC, rc, color);
  if (rc.Width() >= 3 && rc.Height() >= 3) {
    rc.DeflateRect(1, 1);
    Fill(pDC, rc, Mix(color, GetColor(0), 0.6));
  }
}

// Lets the font set choose the face from the text itself, then hands over to the overload with a
// fixed face.
int DrawTATitlePiece(CDC* pDC, const TATitleFonts& fonts, const std::string& s, int x, int top,
                     int bottom, COLORREF color, COLORREF halo) {
  return DrawTATitlePiece(pDC, fonts.For(s), s, x, top, bottom, color, halo);
}

// Returns the width drawn, which callers add to x to place the next piece. The font is put back
// but the text colour is not, so callers save and restore it.
int DrawTATitlePiece(CDC* pDC, CFontRef* pFont, const std::string& s, int x, int top, int bottom,
                     COLORREF color, COLORREF halo) {
  if (s.empty()) return 0;
  CFont* pOld = nullptr;
  if (pFont && pFont->GetFont()) pOld = pDC->SelectObject(pFont->GetFont());
  const int w = TATitleFonts::Measure(pDC, pFont, s).cx;
  CRect rc(x, top, x + w, bottom);
  // The halo goes down first, and the text is then drawn over it in its own colour.
  DrawShadowText(pDC, s, rc, halo, kTATitleFormat);
  pDC->SetTextColor(color);
  pDC->DrawText(s, &rc, kTATitleFormat);
  if (pOld) pDC->SelectObject(pOld);
  return w;
}

void DrawTANameValueTitle(CDC* pDC, const TATitleFonts& fonts, const CRect& item,
                          const std::string& name, const std::string* pValue, COLORREF color,
                          COLORREF halo, bool underline, COLORREF lineColor) {
  const int oldBk = pDC->SetBkMode(TRANSPARENT);
  const COLORREF oldText = pDC->GetTextColor();
  int x = item.left;
  // The faces are fixed here, whatever the texts hold: the name in the text face, the value in
  // the digit face.
  x += DrawTATitlePiece(pDC, fonts.text, name, x, item.top, item.bottom, color, halo);
  // The same half-digit gap that DrawTitle leaves between title and value.
  x += fonts.DigitWidth(pDC) / 2;
  // A null value leaves the name standing alone.
  if (pValue) DrawTATitlePiece(pDC, fonts.digit, *pValue, x, item.top, item.bottom, color, halo);
  // The underline spans the given item, whatever width the texts took, whereas DrawTitle stretches
  // it to the text.
  if (underline)
    CTAIndicator::Draw3dFrame(pDC, CRect(item.left, item.bottom - 1, item.right, item.bottom),
                              lineColor);
  pDC->SetTextColor(oldText);
  pDC->SetBkMode(oldBk);
}
