// The chart model's painting: the main chart's frame, grid and price labels, the price bars in
// their styles, the overlays with their newest values, the bottom markers, the highest and
// lowest price labels, one sub-chart with its indicator, and the level axis of an overlay.

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "qo/base/CellDraw.h"
#include "qo/base/FontRef.h"
#include "qo/base/SymbolChecks.h"
#include "qo/base/ValueFormat.h"
#include "qo/ta/KChartSettings.h"
#include "qo/ta/TADetail.h"
#include "qo/ta/TAObj.h"
#include "qoStock/StockKey.h"
#include "win/Dc.h"
#include "win/Gdi.h"

namespace {

using ta::detail::HasValidPrices;
using ta::detail::kSlotText;

// These are indexes into the model's colour table, read through GetColor. The back slot has two
// uses here: it is blended into the inside of rising candles, and it draws the halo behind the
// highest and lowest price labels.
constexpr int kChartSlotBack = 0;
constexpr int kSlotGrid = 73;
constexpr int kSlotRise = 256;
constexpr int kSlotFall = 276;
constexpr int kSlotHLC = 274;

// Symbols whose prices may be 0 or negative have no meaningful adjusted weekly or monthly bars.
bool IsHiddenPair(const CStockAttr* pAttr, int nFrequency) {
  // A null attribute counts as not hidden, so a caller that needs a symbol has to test for null
  // itself. DrawSubChart tests the same type and subtype pair without the frequency.
  return pAttr && pAttr->GetSymbolType() == 6 && pAttr->GetSubType() == 1 &&
         (nFrequency == 12 || nFrequency == 13);
}

// Rectangles that only touch do not meet, because right and bottom edges are exclusive: 0..10 and
// 10..20 share no pixel and give false.
bool Meets(const RECT& a, const RECT& b) {
  CRect r;
  return r.IntersectRect(&a, &b) != FALSE;
}

bool IsEmptyArea(const RECT& r) { return r.right <= r.left || r.bottom <= r.top; }

// Overlays draw one pixel thinner than the price line, never below one pixel.
int OverlayLineWidth(int nLineWidth) { return nLineWidth <= 1 ? 1 : nLineWidth - 1; }

// Averages each channel by itself, rounding down: 255 and 0 give 127. The channels are widened to
// int before the sum, so 255 + 255 does not wrap.
COLORREF Blend(COLORREF a, COLORREF b) {
  return RGB((GetRValue(a) + GetRValue(b)) >> 1, (GetGValue(a) + GetGValue(b)) >> 1,
             (GetBValue(a) + GetBValue(b)) >> 1);
}

// May return null, when there are no settings or no font reference. CTextState takes that null and
// leaves the DC's own font selected.
CFont* DigitFont(IKChartSettings* pSettings) {
  CFontRef* ref = pSettings ? pSettings->GetSmallerFont(1) : nullptr;
  return ref ? ref->GetFont() : nullptr;
}

// Puts the DC's font, text colour and background mode back on leaving.
class CTextState {
 public:
  // The state is read when the object is built, so it has to be created before the first SetBkMode
  // or SetTextColor it should undo. pDC must not be null and must outlive the object. With a null
  // pFont no font is selected and m_pOldFont stays null, so the destructor has none to put back.
  CTextState(CDC* pDC, CFont* pFont)
      : m_pDC(pDC),
        m_pOldFont(pFont ? pDC->SelectObject(pFont) : nullptr),
        m_textColor(pDC->GetTextColor()),
        m_bkMode(pDC->GetBkMode()) {}
  ~CTextState() {
    m_pDC->SetBkMode(m_bkMode);
    m_pDC->SetTextColor(m_textColor);
    if (m_pOldFont) m_pDC->SelectObject(m_pOldFont);
  }
  // A copy would put the same state back a second time, possibly after other code had changed the
  // DC again.
  CTextState(const CTextState&) = delete;
  CTextState& operator=(const CTextState&) = delete;

 private:
  CDC* m_pDC;
  CFont* m_pOldFont;
  COLORREF m_textColor;
  int m_bkMode;
};

// A cosmetic pen selected for the scope.
class CPenScope {
 public:
  // The pen is a member, so it exists before this body selects it, and the destructor's body
  // deselects it before the member is destroyed. That order matters, because GDI does not delete a
  // pen that is still selected into a DC.
  CPenScope(CDC* pDC, int nWidth, COLORREF color) : m_pDC(pDC), m_pen(PS_SOLID, nWidth, color) {
    m_pOld = pDC->SelectObject(&m_pen);
  }
  ~CPenScope() {
    if (m_pOld) m_pDC->SelectObject(m_pOld);
  }
  CPenScope(const CPenScope&) = delete;
  CPenScope& operator=(const CPenScope&) = delete;

 private:
  CDC* m_pDC;
  CPen m_pen;
  CPen* m_pOld = nullptr;
};

// Labels one digit high centred on their y in rcLabel: a label overlapping the one drawn before
// is skipped, and the first reaching below rcLabel ends the list.
template <typename GetY, typename GetText>
void DrawStackedLabels(CDC* pDC, size_t nCount, const RECT& rcLabel, int nDigitHeight, UINT nFormat,
                       GetY getY, GetText getText) {
  // The empty rectangle stands for "nothing drawn yet", so the first label is not tested for
  // overlap.
  CRect last;
  for (size_t i = 0; i < nCount; ++i) {
    // With digits 12 high, y 100 gives 94..106. A next label at y 110 would cover 104..116 and is
    // skipped; one at y 112 covers 106..118, only touches the first and is drawn. Comparison is
    // with the last label drawn, not the last one skipped. getY runs before both checks, once for
    // each label reached, while getText runs only for labels that are drawn.
    const int top = getY(i) - nDigitHeight / 2;
    CRect r(rcLabel.left, top, rcLabel.right, top + nDigitHeight);
    // This is a break and not a continue, so the positions are expected to run down the screen:
    // once one label falls below the strip, later ones are not looked at, even if they would fit.
    if (r.bottom > rcLabel.bottom) break;
    CRect overlap;
    if (!last.IsRectEmpty() && overlap.IntersectRect(&r, &last)) continue;
    pDC->DrawText(getText(i), &r, nFormat | DT_SINGLELINE | DT_VCENTER);
    last = r;
  }
}

// Measures with the font selected at that moment, so it has to be called after CTextState has
// selected the label font.
int DigitHeight(CDC* pDC) { return pDC->GetTextExtent(std::string("9")).cy; }

// Decimals of the price step at a price, as the step prints.
int SpreadTextDecimals(const CStockAttr* pAttr, double dPrice) {
  // The step is looked up with the price cut to an integer and comes in the same scaled units as
  // prices. With 2 decimals a step of 5 becomes 0.05 and prints as "0.050000"; the decimals are
  // counted from that text.
  const int32_t spread = pAttr->FindSpread(static_cast<int32_t>(dPrice));
  char buf[64];
  std::snprintf(buf, sizeof(buf), "%f", spread / std::pow(10.0, pAttr->GetDecimalPt()));
  return CountDecimals(buf);
}

}  // namespace

namespace {

// The checks every drawing operation starts with; the main series when drawing may go on.
TADataSeriesRef MainForDrawing(const CTAObj& obj, const RECT& rcArea, CStockKey* pKey, int nFirst,
                               int nLast) {
  // The key is tested before it is used to ask for the frequency. nFirst may equal nLast, so
  // callers that get a series back can rely on nLast - nFirst + 1 being at least 1 when they work
  // out the bar width. A null result means the caller should draw nothing more.
  if (IsEmptyArea(rcArea) || !pKey) return nullptr;
  if (IsHiddenPair(pKey, obj.GetFrequency(pKey)) || nFirst > nLast) return nullptr;
  TADataSeriesRef main = obj.GetMainData();
  if (!main || main->GetCount() <= 0 || !main->GetHist()) return nullptr;
  return main;
}

}  // namespace

void CTAObj::DrawAreaFrame(CDC* pDC, const RECT& rect, COLORREF color) {
  if (!pDC) return;
  // Draw3dRect fills, which changes the background colour.
  const COLORREF back = pDC->GetBkColor();
  // The same colour for the top-left and bottom-right edges turns the 3D rectangle into a flat
  // frame.
  pDC->Draw3dRect(&rect, color, color);
  pDC->SetBkColor(back);
}

// ---- main chart grid ----

void CTAObj::DrawMainChartGrid(CDC* pDC, CStockKey* pKey, IKChartSettings* pSettings,
                               const RECT& rcArea, const RECT& rcLabel, const RECT& rcPaint,
                               bool bVertGrid, bool bHorzGrid, int nMargin, int nFirst, int nLast,
                               COLORREF crFrame, CFont* pFont, bool bLabelNewest) {
  if (!pDC || !pSettings) return;
  TADataSeriesRef main = MainForDrawing(*this, rcArea, pKey, nFirst, nLast);
  if (!main) return;
  // The lists are emptied only once the checks have passed, so an early return leaves the labels
  // of the previous drawing in place. DrawSubChart uses the same four members, so they describe
  // whichever chart was drawn last.
  m_gridX.clear();
  m_gridTexts.clear();
  m_gridLabelTexts.clear();
  m_gridLabelRects.clear();
  DrawAreaFrame(pDC, rcArea, crFrame);

  const CRect plot = GetPlotRect(rcArea, nMargin);
  const int F = main->GetF();
  // Slots run from F to F + S - 1, both included. This call comes before pFont is selected, so any
  // text it measures uses the font the DC came with.
  MakeGridLabels(pDC, pSettings, main->GetHist(), nullptr, plot, GetFrequency(pKey), F,
                 F + main->GetS() - 1, main->GetCount(), m_gridX, m_gridLabelTexts,
                 m_gridLabelRects, bLabelNewest);

  CTextState state(pDC, pFont);
  const int digitHeight = DigitHeight(pDC);
  if (Meets(plot, rcPaint) && bVertGrid) {
    const COLORREF grid = GetColor(kSlotGrid);
    for (int32_t x : m_gridX)
      if (x <= plot.right) DrawLine(pDC, x, plot.top + 1, x, plot.bottom, grid);
  }
  // The vertical lines above depend on the plot alone; the horizontal lines and price labels are
  // also needed when only the label strip beside the area is repainted.
  if (!Meets(rcArea, rcPaint) && !Meets(rcLabel, rcPaint)) return;
  if (bHorzGrid) {
    const COLORREF grid = GetColor(kSlotGrid);
    // m_priceLabels is only read here, so the price scale has to be worked out before the grid is
    // drawn.
    for (const TAPosLabel& label : m_priceLabels)
      if (label.pos <= rcArea.bottom)
        DrawLine(pDC, rcArea.left, label.pos, rcArea.right, label.pos, grid);
  }
  // An area lower than one digit keeps its grid lines but gets no price text.
  if (rcArea.bottom - rcArea.top < digitHeight) return;
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(GetColor(kSlotText));
  DrawStackedLabels(
      pDC, m_priceLabels.size(), rcLabel, digitHeight, 0,
      [&](size_t i) { return m_priceLabels[i].pos; },
      [&](size_t i) -> const std::string& { return m_priceLabels[i].text; });
}

void CTAObj::GetPriceLabelPositions(std::vector<int>& ys) const {
  // Replaces what the vector held; the positions come out in the order of m_priceLabels, one for
  // each label, including those that drawing would skip for overlap.
  ys.clear();
  for (const TAPosLabel& label : m_priceLabels) ys.push_back(label.pos);
}

// ---- main chart ----

namespace {

// One bar's geometry in pixels. y grows downwards, so a higher price has the smaller y. Right and
// bottom of the body are exclusive: a bar whose open equals its close has a body of height 0, and
// the drawing code must add a row to make it visible.
struct BarBox {
  int index = 0;
  int x = 0;
  int left = 0;
  int right = 0;
  CRect body;  // y(open)..y(close), normalised
  int yHigh = 0;
  int yLow = 0;
  int yClose = 0;
};

BarBox MeasureBar(const QOHistData& r, int index, const CRect& plot, int nFirst, int nLast, int bw,
                  double dTop, double dBottom, bool bLog) {
  BarBox b;
  b.index = index;
  b.x = CTAObj::BarToX(plot, index, nFirst, nLast);
  // The half is rounded down and the right edge is built from the left one, so the width stays
  // exactly bw: width 7 at x 100 gives 97..104, width 6 gives 97..103.
  b.left = b.x - bw / 2;
  b.right = b.left + bw;
  const int yOpen = CTAObj::ValueToY(r.nOpen, plot, dTop, dBottom, bLog);
  b.yClose = CTAObj::ValueToY(r.nClose, plot, dTop, dBottom, bLog);
  b.body = CRect(b.left, std::min(yOpen, b.yClose), b.right, std::max(yOpen, b.yClose));
  b.yHigh = CTAObj::ValueToY(r.nHigh, plot, dTop, dBottom, bLog);
  b.yLow = CTAObj::ValueToY(r.nLow, plot, dTop, dBottom, bLog);
  return b;
}

}  // namespace

void CTAObj::DrawMainChart(CDC* pDC, CStockKey* pKey, IKChartSettings* pSettings,
                           const RECT& rcArea, const RECT& rcLabel, const RECT& rcPaint,
                           bool bVertGrid, bool bHorzGrid, int nStyle, int nMargin, int nFirst,
                           int nLast, CFont* pFont, int nLineWidth, bool bLog, bool bMarkers,
                           bool bAllTitles, bool bLatestValues, bool bDualSymbol) {
  (void)bVertGrid;
  if (!pDC || !pSettings) return;
  TADataSeriesRef main = MainForDrawing(*this, rcArea, pKey, nFirst, nLast);
  if (!main) return;
  const CRect plot = GetPlotRect(rcArea, nMargin);
  // Nothing is touched when the plot lies outside the repainted part: m_lastBarRect keeps its
  // value from the last real drawing.
  if (!Meets(plot, rcPaint)) return;

  const int bw = GetBarWidth(plot.Width(), nLast - nFirst + 1);
  const int F = main->GetF();
  const int S = main->GetS();
  const int V = main->GetV();
  const int lastSlot = F + S - 1;
  // F + S may reach past the allocated records, so the loops stop at whichever comes first. They
  // also start at 0 when F is negative.
  const int end = std::min(F + S, main->GetAllocatedCount());
  const QOHistData* recs = main->GetHist();
  const int type = pKey->GetSymbolType();
  const int subType = pKey->GetSubType();
  const double top = m_areaMax[0];
  const double bottom = m_areaMin[0];
  // An empty record (no date) is a slot not filled yet, whatever its prices read.
  auto drawable = [&](int i) {
    return recs[i].nDate != 0 && HasValidPrices(recs[i], type, subType);
  };

  // The whole plot is the fallback repaint area. It stays when no bar could be drawn or when the
  // style is not one of those below; such a style still gets its overlays, titles and markers.
  m_lastBarRect = plot;
  // Filled rectangles take the background colour; the caller's stays.
  const COLORREF oldBack = pDC->GetBkColor();
  if (nStyle == 0) {
    // Drawable bars are collected first so that the line can join each one to the next drawable
    // one: if slot 4 has no valid prices, slots 3 and 5 are joined directly.
    std::vector<BarBox> listed;
    for (int i = std::max(F, 0); i < end; ++i)
      if (drawable(i))
        listed.push_back(MeasureBar(recs[i], i, plot, F, lastSlot, bw, top, bottom, bLog));
    {
      CPenScope pen(pDC, nLineWidth, GetColor(kSlotText));
      for (size_t k = 0; k < listed.size(); ++k) {
        // The last bar takes itself as its neighbour, which keeps the index inside the list.
        const BarBox& next = k + 1 < listed.size() ? listed[k + 1] : listed[k];
        pDC->MoveTo(listed[k].x, listed[k].yClose);
        pDC->LineTo(next.x, next.yClose);
      }
    }
    if (!listed.empty()) {
      // From the third newest listed bar, so a bar closed by the tick is repainted too.
      const size_t newest = listed.size() - 1;
      // With five listed bars newest is 4, so k = 2 sets the left edge. When F + V is below 2 each
      // pass assigns and the last one wins, so the area starts at the newest bar. With fewer than
      // three bars and F + V of 2 or more, the whole plot stays.
      for (size_t k = 0; k < listed.size(); ++k)
        if (k + 2 == newest || F + V < 2)
          m_lastBarRect = CRect(listed[k].left, plot.top, plot.right, plot.bottom);
    }
  } else if (nStyle == 1 || nStyle == 2 || nStyle == 4) {
    const COLORREF back = GetColor(kChartSlotBack);
    std::vector<BarBox> drawn;
    for (int i = std::max(F, 0); i < end; ++i) {
      if (!drawable(i)) continue;
      const QOHistData& r = recs[i];
      const BarBox b = MeasureBar(r, i, plot, F, lastSlot, bw, top, bottom, bLog);
      // Style 2 uses one colour for all bars. In the other two, only a close above the open gets
      // the rise colour, so an unchanged bar takes the fall colour.
      const COLORREF color =
          nStyle == 2 ? GetColor(kSlotHLC) : GetColor(r.nOpen < r.nClose ? kSlotRise : kSlotFall);
      const int width = b.right - b.left;
      const int cx = (b.left + b.right) / 2;
      {
        CPenScope pen(pDC, 1, color);
        if (width > 10) {
          // Wide bars get a thicker wick that grows with them: widths 11 to 21 give a half of 1
          // and a wick 2 pixels wide, width 22 gives 4 pixels. Narrower bars use a one-pixel line.
          const int half = width / 11;
          pDC->FillSolidRect(CRect(cx - half, b.yHigh, cx + half, b.yLow + 1), color);
        } else {
          pDC->MoveTo(cx, b.yHigh);
          // LineTo leaves out its end point, as a filled rectangle leaves out its bottom row, so
          // both wick forms need the extra 1 to cover the pixel of the low. A bar whose high
          // equals its low would otherwise show no wick.
          pDC->LineTo(cx, b.yLow + 1);
        }
        if (nStyle == 2) {
          // Style 2 marks only the close, as a tick from the wick to the right; it has no mark for
          // the open and no body.
          pDC->MoveTo(cx, b.yClose);
          pDC->LineTo(b.right, b.yClose);
        }
      }
      if (nStyle != 2) {
        CRect body = b.body;
        // Takes in the row of the lower price: open and close both at y 50 give 50..51, a
        // one-pixel dash instead of nothing.
        body.bottom += 1;
        pDC->FillSolidRect(&body, color);
        // Rising candles look hollow: their inside takes the middle of background and colour.
        if (r.nClose >= r.nOpen && body.Height() > 2 && body.Width() > 2) {
          // The size test leaves at least one pixel inside the border on each side. A bar with
          // equal open and close is one pixel high, so it passes the price test but never gets
          // here.
          CRect inside = body;
          inside.DeflateRect(1, 1);
          pDC->FillSolidRect(&inside, Blend(back, color));
        }
      }
      drawn.push_back(b);
    }
    // A single bar is repainted in its own column. With two or more, the area runs from the second
    // newest bar to the plot's right edge, so it also covers the empty slots after the newest bar.
    if (drawn.size() == 1)
      m_lastBarRect = CRect(drawn[0].left, plot.top, drawn[0].right, plot.bottom);
    else if (drawn.size() >= 2)
      m_lastBarRect = CRect(drawn[drawn.size() - 2].left, plot.top, plot.right, plot.bottom);
  }
  pDC->SetBkColor(oldBack);

  {
    CTextState state(pDC, pFont);
    // The context carries borrowed pointers and lives only for this block. Overlays read the price
    // series itself, hence pMain and pOwn are the same; a sub-chart passes two different series.
    const TADrawContext ctx{.pDC = pDC,
                            .pAttr = pKey,
                            .pMain = main.get(),
                            .pOwn = main.get(),
                            .plot = plot,
                            .area = CRect(rcArea),
                            .label = CRect(rcLabel),
                            .clip = CRect(rcPaint),
                            .firstRow = F,
                            .lastRow = lastSlot,
                            .high = top,
                            .low = bottom,
                            .barWidth = bw,
                            .pFont = pFont,
                            .pModel = this,
                            .showGrid = bHorzGrid,
                            .lineWidth = OverlayLineWidth(nLineWidth)};
    for (const TAIndicatorRef& ind : m_mainIndicators) {
      // Overlays that belong under the bars are left to DrawMainChartBackLayer, which applies the
      // opposite test, so an overlay is drawn in one of the two passes and not in both.
      if (!ind || ind->DrawsBeforePrice()) continue;
      ind->Draw(ctx);
    }
  }

  if (bLatestValues) {
    const int freq = GetFrequency(pKey);
    for (const TAIndicatorRef& ind : m_mainIndicators) {
      if (!ind) continue;
      const int id = ind->GetId();
      // Ids 3001 to 3006 show a title only when bAllTitles is set; other overlays show theirs
      // whenever the newest values are wanted, including those drawn in the back layer.
      if (id >= 3001 && id <= 3006 && !bAllTitles) continue;
      // F + V - 1 is the last row of the visible records: F 10 and V 100 give row 109, even if S
      // leaves more slots after it.
      ind->DrawTitle(pDC, pKey, pSettings, freq, plot.left, plot.top, plot.right, plot.bottom,
                     F + V - 1, pKey->GetDecimalPt(), type, bDualSymbol);
    }
  }

  if (bMarkers && !m_maBackMarks.empty()) {
    // The clip is narrowed to the plot for the markers, and RestoreDC lifts it again; without that
    // the price labels below would be clipped too. Each pen scope ends inside the loop, before the
    // DC is restored.
    const int saved = pDC->SaveDC();
    pDC->IntersectClipRect(&plot);
    for (const MABackMarkRef& mark : m_maBackMarks) {
      if (!mark) continue;
      CPenScope pen(pDC, 1, mark->color);
      // Two strokes go from a tip 8 pixels above the plot's bottom to a left and a right foot on
      // the bottom edge, giving a caret with no base.
      pDC->MoveTo(mark->x, plot.bottom - 8);
      pDC->LineTo(mark->xLeft, plot.bottom);
      pDC->MoveTo(mark->x, plot.bottom - 8);
      pDC->LineTo(mark->xRight, plot.bottom);
    }
    pDC->RestoreDC(saved);
  }

  IKChartSettings* kchart = pSettings;
  if (!kchart || !kchart->GetShowHighLowPrice()) return;
  if (nStyle != 0 && nStyle != 1 && nStyle != 2 && nStyle != 4) return;
  if (!FindHighLowBars(main.get(), pKey, F, F + S, nStyle)) return;
  const int highIndex = m_highBarIndex;
  const int lowIndex = m_lowBarIndex;
  // Both indexes are used below to read records directly, so they are checked first. If either
  // lies outside the slots F..lastSlot, neither label is drawn.
  if (highIndex < F || highIndex > lastSlot || lowIndex < F || lowIndex > lastSlot) return;

  CTextState state(pDC, DigitFont(pSettings));
  pDC->SetBkMode(TRANSPARENT);
  // Styles 1 and 4 paint the same candles and differ only here: with a high of 105 and a close of
  // 103, style 1 labels the bar 105 at the wick's tip and style 4 labels it 103 at the close.
  const bool byClose = nStyle == 0 || nStyle == 4;
  auto label = [&](int index, bool bHigh) {
    const QOHistData& r = recs[index];
    const BarBox b = MeasureBar(r, index, plot, F, lastSlot, bw, top, bottom, bLog);
    const int32_t price = byClose ? r.nClose : (bHigh ? r.nHigh : r.nLow);
    // Next to the wick's end for bars, at the close for the line and close-marked styles.
    const int y = byClose ? b.yClose : (bHigh ? b.yHigh : b.yLow + 1);
    const CRect placed = bHigh ? CalcHighLabelRect(pDC, pKey, price, b.x, y, plot)
                               : CalcLowLabelRect(pDC, pKey, price, b.x, y, plot);
    if (placed.IsRectEmpty()) return;
    std::string text;
    pKey->GetPriceString(price, text, 1);
    CRect r2 = placed;
    // Moves the high label 2 pixels down and the low label 2 pixels up. The halo and the text use
    // the same shifted rectangle and must stay aligned.
    r2.OffsetRect(0, bHigh ? 2 : -2);
    const UINT format = DT_SINGLELINE | DT_VCENTER;
    DrawShadowText(pDC, text, r2, GetColor(kChartSlotBack), format);
    pDC->SetTextColor(GetColor(kSlotText));
    pDC->DrawText(text, &r2, format);
  };
  label(highIndex, true);
  label(lowIndex, false);
}

// Has to run before DrawMainChart for its overlays to lie under the bars. Plot, bar width and
// value range are derived exactly as there, so both need the same area, margin and slot range, or
// the overlays will not line up with the prices.
void CTAObj::DrawMainChartBackLayer(CDC* pDC, CStockKey* pKey, const RECT& rcArea,
                                    const RECT& rcLabel, const RECT& rcPaint, bool bGrid,
                                    int nMargin, int nFirst, int nLast, CFont* pFont,
                                    int nLineWidth) {
  if (!pDC) return;
  TADataSeriesRef main = MainForDrawing(*this, rcArea, pKey, nFirst, nLast);
  if (!main) return;
  const CRect plot = GetPlotRect(rcArea, nMargin);
  if (!Meets(plot, rcPaint)) return;
  const int bw = GetBarWidth(plot.Width(), nLast - nFirst + 1);
  const int F = main->GetF();
  CTextState state(pDC, pFont);
  const TADrawContext ctx{.pDC = pDC,
                          .pAttr = pKey,
                          .pMain = main.get(),
                          .pOwn = main.get(),
                          .plot = plot,
                          .area = CRect(rcArea),
                          .label = CRect(rcLabel),
                          .clip = CRect(rcPaint),
                          .firstRow = F,
                          .lastRow = F + main->GetS() - 1,
                          .high = m_areaMax[0],
                          .low = m_areaMin[0],
                          .barWidth = bw,
                          .pFont = pFont,
                          .pModel = this,
                          .showGrid = bGrid,
                          .lineWidth = OverlayLineWidth(nLineWidth)};
  for (const TAIndicatorRef& ind : m_mainIndicators) {
    if (!ind || !ind->DrawsBeforePrice()) continue;
    ind->Draw(ctx);
  }
}

// ---- sub-chart ----

void CTAObj::DrawSubChart(CDC* pDC, CStockKey* pKey, IKChartSettings* pSettings, const RECT& rcArea,
                          const RECT& rcLabel, const RECT& rcPaint, bool bVertGrid, bool bHorzGrid,
                          int nMargin, int nIndicatorId, int nArea, int nFirst, int nLast,
                          COLORREF crFrame, int nLineWidth, bool bLatestValues, bool bDualSymbol) {
  if (!pDC || !pKey || !pSettings || IsEmptyArea(rcArea)) return;
  // Unlike the main grid, the lists are cleared and the frame is drawn before the data checks, so
  // a sub-chart without data shows an empty frame and keeps no grid from an earlier drawing.
  m_gridX.clear();
  m_gridTexts.clear();
  m_gridLabelTexts.clear();
  m_gridLabelRects.clear();
  DrawAreaFrame(pDC, rcArea, crFrame);

  // Only volume makes sense for a symbol whose prices may be 0 or negative.
  if (pKey->GetSymbolType() == 6 && pKey->GetSubType() == 1 && nIndicatorId != 2001) return;
  TADataSeriesRef main = MainForDrawing(*this, rcArea, pKey, nFirst, nLast);
  if (!main) return;

  CRect plot = GetPlotRect(rcArea, nMargin);
  // The margin is dropped at the bottom, so the sub-chart reaches down to its frame.
  plot.bottom = rcArea.bottom;
  const int F = main->GetF();
  const int lastSlot = F + main->GetS() - 1;
  const int freq = GetFrequency(pKey);
  MakeGridLabels(pDC, pSettings, main->GetHist(), nullptr, plot, freq, F, lastSlot,
                 main->GetCount(), m_gridX, m_gridLabelTexts, m_gridLabelRects, false);
  if (bVertGrid && Meets(plot, rcPaint)) {
    const COLORREF grid = GetColor(kSlotGrid);
    for (int32_t x : m_gridX)
      if (x <= plot.right) DrawLine(pDC, x, plot.top + 1, x, plot.bottom, grid);
  }

  // Areas count from 1 here, as area 0 is the main chart in the range arrays: area 1 reads
  // m_subIndicators[0]. An area out of range keeps the frame and grid already drawn.
  if (nArea < 1 || nArea > static_cast<int>(m_subIndicators.size())) return;
  const TAIndicatorRef ind = m_subIndicators[static_cast<size_t>(nArea - 1)];
  if (!ind || (!Meets(rcArea, rcPaint) && !Meets(rcLabel, rcPaint))) return;
  // The indicator's own series is chosen by its id and name and may be laid out differently from
  // the main one. That is why the title below takes its newest row from own's F and V, while the
  // slots come from the main series.
  TADataSeriesRef own =
      GetFitHistData(GetDataTypeForIndicator(nIndicatorId), ind->GetName().c_str());
  if (!own) return;

  const int bw = GetBarWidth(plot.Width(), nLast - nFirst + 1);
  CRect inner = plot;
  // One pixel less at top and bottom keeps the drawing off the frame lines.
  inner.DeflateRect(0, 1);
  CFont* font = DigitFont(pSettings);
  CTextState state(pDC, font);
  // Sub-chart indicators scale to their own range: the high and low passed are placeholders.
  ind->Draw({.pDC = pDC,
             .pAttr = pKey,
             .pMain = main.get(),
             .pOwn = own.get(),
             .plot = inner,
             .area = CRect(rcArea),
             .label = CRect(rcLabel),
             .clip = CRect(rcPaint),
             .firstRow = F,
             .lastRow = lastSlot,
             .high = -1,
             .low = 100000000,
             .barWidth = bw,
             .pFont = font,
             .pModel = this,
             .showGrid = bHorzGrid,
             .lineWidth = OverlayLineWidth(nLineWidth)});
  if (bLatestValues && Meets(rcArea, rcPaint))
    ind->DrawTitle(pDC, pKey, pSettings, freq, rcArea.left, rcArea.top, rcArea.right, rcArea.bottom,
                   own->GetF() + own->GetV() - 1, pKey->GetDecimalPt(), pKey->GetSymbolType(),
                   bDualSymbol);
}

// ---- overlay level axis ----

void CTAObj::GetOverlayLevelPositions(const CStockAttr* pAttr, const RECT& rcArea, bool bLog,
                                      std::vector<int>& ys) const {
  (void)pAttr;
  ys.clear();
  // Only the first overlay drawn under the bars supplies levels; any further ones are ignored.
  auto it = std::find_if(m_mainIndicators.begin(), m_mainIndicators.end(),
                         [](const TAIndicatorRef& ind) { return ind && ind->DrawsBeforePrice(); });
  if (it == m_mainIndicators.end()) return;
  const CTAIndicator& ind = **it;
  if (ind.GetParams().empty()) return;
  // The first parameter says how many rows to use, limited to the rows that exist. Zero or less
  // gives no positions.
  const int n = std::min(ind.GetParam(0), ind.GetRowCount());
  for (int i = 0; i < n; ++i) {
    const TAValueRowCRef row = ind.GetRow(i);
    // Each row gives its value 0, and the last row also gives its value 1 to close the list: 4
    // rows give 5 positions. They are mapped with the stored range of area 0, which must be set
    // beforehand.
    ys.push_back(ValueToY(row.GetValue(0), rcArea, m_areaMax[0], m_areaMin[0], bLog));
    if (i == n - 1)
      ys.push_back(ValueToY(row.GetValue(1), rcArea, m_areaMax[0], m_areaMin[0], bLog));
  }
}

void CTAObj::DrawOverlayLevelAxis(CDC* pDC, const CStockAttr* pAttr, const RECT& rcPlot,
                                  const RECT& rcLabel, const RECT& rcPaint, bool bGrid, double dTop,
                                  double dBottom, CFont* pFont, COLORREF color,
                                  const std::vector<int>& ys, bool bLog, UINT nAlign) {
  if (!pDC || !pAttr || IsEmptyArea(rcPlot) || IsHiddenPair(pAttr, GetFrequency())) return;
  TADataSeriesRef main = GetMainData();
  if (!main || main->GetCount() <= 0) return;
  if (!Meets(rcPlot, rcPaint) && !Meets(rcLabel, rcPaint)) return;
  CTextState state(pDC, pFont);
  const int digitHeight = DigitHeight(pDC);
  if (rcPlot.bottom - rcPlot.top < digitHeight) return;
  pDC->SetBkMode(TRANSPARENT);
  pDC->SetTextColor(color);
  const COLORREF grid = GetColor(kSlotGrid);
  std::vector<std::string> texts;
  for (int y : ys) {
    // The price is worked back from the pixel, so the text names the price at that row and may
    // differ slightly from the level itself. Rectangle, range and bLog must match those used to
    // make ys, or the labels will be wrong.
    const double value = YToValue(rcPlot, y, dTop, dBottom, bLog);
    texts.push_back(FormatPriceTrunc(pAttr, value, SpreadTextDecimals(pAttr, value)));
  }
  // The grid line of a level goes with its label, so both stop at the same place.
  DrawStackedLabels(
      pDC, ys.size(), rcLabel, digitHeight, nAlign,
      [&](size_t i) {
        // getY is called before the overlap and bottom checks, so a level whose label is skipped
        // for overlap still gets its line.
        if (bGrid) DrawLine(pDC, rcPlot.left, ys[i], rcPlot.right, ys[i], grid);
        return ys[i];
      },
      [&](size_t i) -> const std::string& { return texts[i]; });
}
