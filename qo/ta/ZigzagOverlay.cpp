// The zigzag overlay: its pivots, vertices, drawing, title and value text, and its registration
// with the indicator factory.

#include "qo/ta/ZigzagOverlay.h"

#include <algorithm>
#include <cmath>
#include <cstdio>

#include "qo/ta/IndicatorFactory.h"
#include "qo/ta/TADataSeries.h"
#include "qo/ta/TADetail.h"
#include "qo/ta/TAObj.h"
#include "qo/ta/TATitleFonts.h"
#include "win/Dc.h"
#include "win/Gdi.h"

namespace {

using ta::detail::kNoValueText;
using ta::detail::Make;
using ta::detail::Pow10;
using ta::detail::Res;
using ta::detail::SetTitle;

constexpr UINT kZigzagText = 41192;
constexpr int kZigzagHistory = 420;
// Fixed leg colours, not the scheme's: a leg to a trough green, to a peak red.
constexpr COLORREF kFallingLeg = 0x00FF00;
// A COLORREF is laid out as 0x00BBGGRR, so the low byte is red.
constexpr COLORREF kRisingLeg = 0x0000FF;

// An entry the settings do not hold reads as 0, which selects the percentage distance for entry 1
// and the open for entry 2.
int ZZParam(const CTAIndicator& ind, int i) {
  return static_cast<size_t>(i) < ind.GetParams().size() ? ind.GetParam(i) : 0;
}

// Places of the symbol's tick at the lowest price: its decimals less the tick's trailing zeros,
// so a symbol that moves in tenths shows one place, not the two of its price units.
int SpreadPlaces(const CStockAttr& attr, int decimals) {
  // With two decimals a tick of 10 leaves one place, a tick of 100 none and a tick of 5 both. A
  // tick of 0 or less leaves the decimals as they are.
  int places = std::max(decimals, 0);
  int32_t spread = attr.FindSpread(1);
  while (places > 0 && spread > 0 && spread % 10 == 0) {
    spread /= 10;
    --places;
  }
  return places;
}

const CTAIndicatorRegistration g_zigzagRegistration{"CTAInd3014", &Make<CTAInd3014>};

}  // namespace

int CTAInd3014::GetLookback() const { return kZigzagHistory; }
int CTAInd3014::GetBackShift() const { return kZigzagHistory; }
int CTAInd3014::GetDrawKind() const { return 1; }
COLORREF CTAInd3014::GetLineColor(int) const { return GetColor(21); }

std::string* CTAInd3014::GetLineTitle(std::string* pOut, int, int, int, bool) {
  char text[96];
  const std::string name = Res(kZigzagText);
  // With entry 0 at 5, the title is the name followed by 5 when entry 1 is 1, and by _5% when
  // entry 1 is 0.
  if (ZZParam(*this, 1) == 1)
    std::snprintf(text, sizeof text, "%s%d", name.c_str(), ZZParam(*this, 0));
  else
    std::snprintf(text, sizeof text, "%s_%d%%", name.c_str(), ZZParam(*this, 0));
  return SetTitle(pOut, text);
}

double CTAInd3014::Basis(const TABar& bar) const {
  // Entry 2 picks the price that the whole zigzag is built on; values other than 0, 1 and 2 mean
  // the close.
  switch (ZZParam(*this, 2)) {
    case 0:
      return bar.GetOpen();
    case 1:
      return bar.GetHigh();
    case 2:
      return bar.GetLow();
    default:
      return bar.GetClose();
  }
}

// Marks each row whose price is at least that of the depth rows before it with that price, and the
// others with -1. At depth 1 the prices 10, 12, 12, 11 give -1, 12, 12, -1. The first depth rows
// stay at -1, having too few rows before them.
void CTAInd3014::MarkRises(const TABars& bars, std::vector<double>* out, int depth, int from,
                           int to) {
  if (!out) return;
  to = std::min(to, static_cast<int>(bars.size()));
  out->assign(static_cast<size_t>(std::max(to, 0)), -1.0);
  for (int i = std::max(from, depth); i < to; ++i) {
    const double v = Basis(bars[static_cast<size_t>(i)]);
    bool top = true;
    for (int k = 1; k <= depth && top; ++k) top = v >= Basis(bars[static_cast<size_t>(i - k)]);
    (*out)[static_cast<size_t>(i)] = top ? v : -1.0;
  }
}

// The mirror of MarkRises: 10, 12, 12, 11 at depth 1 give -1, -1, 12, 11. Ties count in both, so a
// repeated price is marked as a rise and as a fall.
void CTAInd3014::MarkFalls(const TABars& bars, std::vector<double>* out, int depth, int from,
                           int to) {
  if (!out) return;
  to = std::min(to, static_cast<int>(bars.size()));
  out->assign(static_cast<size_t>(std::max(to, 0)), -1.0);
  for (int i = std::max(from, depth); i < to; ++i) {
    const double v = Basis(bars[static_cast<size_t>(i)]);
    bool bottom = true;
    for (int k = 1; k <= depth && bottom; ++k)
      bottom = v <= Basis(bars[static_cast<size_t>(i - k)]);
    (*out)[static_cast<size_t>(i)] = bottom ? v : -1.0;
  }
}

// Reports the mark of row i - step once row i no longer extends the move: its own mark is missing
// or has the same price. In the marks -1, 12, 13, -1 with step 1, row 2 gives -1 and row 3 gives
// 13. A turn is therefore known one step late, and -1 means there is none.
double CTAInd3014::GetTurnAt(std::vector<double>* marks, int step, int i) {
  if (!marks || i < 0 || i < step || i >= static_cast<int>(marks->size())) return -1.0;
  const double here = (*marks)[static_cast<size_t>(i)];
  const double before = (*marks)[static_cast<size_t>(i - step)];
  return here == -1.0 || here == before ? before : -1.0;
}

int CTAInd3014::InterpolateY(int x1, int y1, int x2, int y2, int x) {
  // A vertical segment has no y of its own at another x: its end stays.
  if (x1 == x2) return y1;
  // The cast keeps the slope from being an integer division. From (0, 0) to (10, 20), x = 5 gives
  // y = 10; fractions are cut off towards zero.
  return static_cast<int>(y1 + static_cast<double>(y1 - y2) / (x1 - x2) * (x - x1));
}

int CTAInd3014::InterpolateX(int x1, int y1, int x2, int y2, int y) {
  if (y1 == y2) return x1;
  return static_cast<int>(x1 + static_cast<double>(x1 - x2) / (y1 - y2) * (y - y1));
}

// Moves only the first point along the segment to the rectangle's edge; the other end is just
// read. With the left edge at 0, the point (-10, 0) joined to (10, 40) becomes (0, 20). The
// vertical test comes second and works from the point already moved.
void CTAInd3014::ClipSegmentEnd(int* x, int* y, int* otherX, int* otherY, const CRect& rect) {
  if (!x || !y || !otherX || !otherY) return;
  if (*x < rect.left) {
    *y = InterpolateY(*x, *y, *otherX, *otherY, rect.left);
    *x = rect.left;
  } else if (*x > rect.right) {
    *y = InterpolateY(*x, *y, *otherX, *otherY, rect.right);
    *x = rect.right;
  }
  if (*y < rect.top) {
    *x = InterpolateX(*x, *y, *otherX, *otherY, rect.top);
    *y = rect.top;
  } else if (*y > rect.bottom) {
    *x = InterpolateX(*x, *y, *otherX, *otherY, rect.bottom);
    *y = rect.bottom;
  }
}

// Walks the bars with the last vertex's price in extreme and its kind in running: -1 for a peak, 1
// for a trough, 0 before the first. direction marks the vertex rows with the same codes and pivot
// holds their prices. A vertex of the same kind can only move further out, while one of the other
// kind needs the set distance.
bool CTAInd3014::Calc(const CStockAttr* pAttr, const TABars& bars, int, int, int) {
  if (bars.empty() || !m_pOwner) return false;
  const TADataSeriesRef main = m_pOwner->GetMainData();
  if (!main) return false;
  const int size = static_cast<int>(bars.size());
  const int count = m_nBarCount > 0 ? std::min(m_nBarCount, size) : size;
  const int first = std::clamp(main->GetF(), 0, count);
  const int type = pAttr ? pAttr->GetSymbolType() : 0;
  const int sub = pAttr ? pAttr->GetSubType() : 0;
  const int decimals = pAttr ? pAttr->GetDecimalPt() : 0;
  std::vector<double> pivot(static_cast<size_t>(count), 0.0), extreme(pivot);
  std::vector<int> direction(static_cast<size_t>(count), 0), running(direction);

  m_turningPoints.clear();
  const TABar& bar0 = bars[0];
  // Without a priced first bar there is nothing to start the running extreme from.
  if (!IsValidPrice(bar0.GetHigh(), type, sub) || !IsValidPrice(bar0.GetLow(), type, sub))
    return true;
  // Row 0 only supplies the starting level. Its direction stays 0, so it does not become a vertex
  // itself.
  pivot[0] = extreme[0] = Basis(bar0);
  int last = 0;

  std::vector<double> rises, falls;
  MarkRises(bars, &rises, 1, 0, count);
  MarkFalls(bars, &falls, 1, 0, count);
  const double points = static_cast<double>(ZZParam(*this, 0));
  for (int i = 1; i < count; ++i) {
    const size_t k = static_cast<size_t>(i);
    extreme[k] = extreme[k - 1];
    running[k] = running[k - 1] >= -1 && running[k - 1] <= 1 ? running[k - 1] : 0;
    // The level and kind were carried over just above, so skipping this row does not lose the
    // state for the next one.
    if (!IsValidPrice(static_cast<int32_t>(extreme[k]), type, sub)) continue;
    // The distance is in whole price units. With entry 0 at 5 and two decimals it is 500; as a
    // percentage of an extreme of 12345 it is 617.25, cut to 617.
    double d = std::trunc(points * Pow10(decimals));
    if (ZZParam(*this, 1) == 0) d = std::trunc(points * extreme[k] * 0.01);
    // The turn seen at row i happened on row i - 1, which is why the vertex data below goes to k -
    // 1 while the running state goes to k.
    const double peak = GetTurnAt(&rises, 1, i);
    if (peak != -1.0) {
      // No distance is needed here. After a peak of 1000 a later one of 1040, or of 1000 again,
      // takes over, and the old row's mark is cleared so that two peaks never follow each other.
      if (running[k] == -1 && peak >= extreme[k]) {  // a higher peak: the vertex moves
        extreme[k] = peak;
        pivot[k - 1] = peak;
        direction[k - 1] = direction[static_cast<size_t>(last)];
        direction[static_cast<size_t>(last)] = 0;
        last = i - 1;
        continue;
      }
      // From a trough of 1000 with a distance of 50, a peak of 1049 is ignored and one of 1050 is
      // taken.
      if (running[k] != -1 && peak >= extreme[k] + d) {
        running[k] = -1;
        extreme[k] = peak;
        pivot[k - 1] = peak;
        direction[k - 1] = -1;
        last = i - 1;
        continue;
      }
    }
    // Reached only when no peak was taken on this row, so one pass adds or moves at most one
    // vertex.
    const double trough = GetTurnAt(&falls, 1, i);
    if (trough == -1.0) continue;
    if (running[k] == 1 && trough <= extreme[k]) {  // a lower trough: the vertex moves
      extreme[k] = trough;
      pivot[k - 1] = trough;
      direction[k - 1] = direction[static_cast<size_t>(last)];
      direction[static_cast<size_t>(last)] = 0;
      last = i - 1;
    } else if (running[k] != 1 && trough <= extreme[k] - d) {
      // A new trough needs the full distance down: from a peak of 1050 with a distance of 50, 1000
      // is enough and 1001 is not.
      running[k] = 1;
      extreme[k] = trough;
      pivot[k - 1] = trough;
      direction[k - 1] = 1;
      last = i - 1;
    }
  }
  BuildTurningPoints(bars, pivot, direction, first, count);
  return true;
}

// Builds the list that Draw joins up: the nearest vertex before first, those from first on, and
// the last bar as a provisional end.
void CTAInd3014::BuildTurningPoints(const TABars& bars, const std::vector<double>& pivots,
                                    const std::vector<int>& directions, int first, int count) {
  m_turningPoints.clear();
  if (count <= 0) return;
  auto isTurn = [&](int a) {
    return directions[static_cast<size_t>(a)] == -1 || directions[static_cast<size_t>(a)] == 1;
  };
  // One earlier vertex is enough to let the line enter from the left. It leaves e and v alone,
  // which follow only the vertices from first on.
  for (int a = first - 1; a >= 0; --a)
    if (isTurn(a)) {
      m_turningPoints.push_back(
          {a, pivots[static_cast<size_t>(a)], directions[static_cast<size_t>(a)]});
      break;
    }
  int e = 0;
  double v = 0.0;
  // The last row is kept out because it is handled separately as the end of the line.
  for (int a = first; a <= count - 2; ++a)
    if (isTurn(a)) {
      e = directions[static_cast<size_t>(a)];
      v = pivots[static_cast<size_t>(a)];
      m_turningPoints.push_back({a, v, e});
    }
  const int end = count - 1;
  const double x = Basis(bars[static_cast<size_t>(end)]);
  double endValue = x;
  // After a peak at 1050 a last price of 1020 is added as a provisional trough. A last price of
  // 1060 has passed the peak, so the end point replaces it and keeps its kind.
  if ((e == -1 && x <= v) || (e == 1 && x >= v)) {
    m_turningPoints.push_back({end, x, -e});
  } else if (!m_turningPoints.empty()) {
    m_turningPoints.back() = {end, x, e};
  } else {
    endValue = pivots[static_cast<size_t>(end)];
  }
  m_endValue = endValue;
  // Only the last row gets a value here; the other vertices live in m_turningPoints alone.
  if (end < GetRowCount()) GetRow(end).SetValue(endValue, 0);
}

void CTAInd3014::Draw(const TADrawContext& ctx) {
  CDC* const pDC = ctx.pDC;
  // A line needs two points, so a shorter list draws nothing.
  if (!pDC || !ctx.pAttr || !ctx.pMain || m_turningPoints.size() < 2) return;
  const CTAObj* model = ctx.pModel ? ctx.pModel : m_pOwner;
  const bool log = model && model->IsLogScale();
  double hi = ctx.high, lo = ctx.low;
  if (log) {
    // The logarithm needs a positive range. Both bounds are converted once here, and each point's
    // value is converted in place below.
    if (!(hi > 0) || !(lo > 0)) return;
    hi = std::log(hi);
    lo = std::log(lo);
  }
  const CRect& plot = ctx.plot;
  auto place = [&](const ZigZagPoint& p, int* x, int* y) {
    *x = BarToX(plot.left, plot.right, p.row, ctx.firstRow, ctx.lastRow);
    // A value of 0 or less has no logarithm and is put at the bottom of the range.
    const double v = log ? (p.value > 0 ? std::log(p.value) : lo) : p.value;
    *y = LinearValueToY(v, plot.top, plot.bottom, hi, lo);
  };
  int px = 0, py = 0, nx = 0, ny = 0;
  place(m_turningPoints[0], &px, &py);
  place(m_turningPoints[1], &nx, &ny);
  // The second point serves only to give the first leg its slope; the loop places it again as the
  // end of that leg.
  ClipSegmentEnd(&px, &py, &nx, &ny, ctx.area);
  pDC->MoveTo(px, py);
  for (size_t k = 1; k < m_turningPoints.size(); ++k) {
    const ZigZagPoint& p = m_turningPoints[k];
    // The colour follows the vertex the leg ends on: 1 is a trough, so the leg falls.
    CPen pen(PS_SOLID, ctx.lineWidth, p.direction == 1 ? kFallingLeg : kRisingLeg);
    CPen* pOld = pDC->SelectObject(&pen);
    // Once a leg would start at the right edge the rest lies outside. The old pen goes back first,
    // because a GDI pen must not be destroyed while it is selected.
    if (px >= ctx.area.right) {
      pDC->SelectObject(pOld);
      break;
    }
    int x = 0, y = 0;
    place(p, &x, &y);
    ClipSegmentEnd(&x, &y, &px, &py, ctx.area);
    pDC->LineTo(x, y);
    pDC->SelectObject(pOld);
    px = x;
    py = y;
  }
}

// The value handed in is ignored. The argument line is compared with the vertex rows, so a row
// without a vertex gets the no-value text.
void CTAInd3014::FormatValue(const CStockAttr* pAttr, int, std::string* pOut, double, int line,
                             int decimals, bool) {
  if (!pOut) return;
  const ZigZagPoint* found = nullptr;
  for (const ZigZagPoint& p : m_turningPoints)
    if (p.row == line) found = &p;
  if (!pAttr || !found) {
    *pOut = Res(kNoValueText);
    return;
  }
  const int places = SpreadPlaces(*pAttr, decimals);
  double q = found->value / Pow10(decimals);
  // Nudged away from zero so that a price on a rounding edge prints as the price it is.
  const double nudge = Pow10(-(places + 2));
  // With two decimals and one place, 15 becomes 0.15, which is stored slightly below that and
  // would print as 0.1; adding 0.001 makes it 0.2.
  q = q > 0 ? q + nudge : q - nudge;
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", places, q);
  *pOut = text;
}

void CTAInd3014::DrawTitle(CDC* pDC, const CStockAttr*, IKChartSettings* pFonts, int, int, int,
                           int right, int, int, int, int, bool underline) {
  // Needs the title rectangles to have been laid out before; without them nothing is drawn.
  if (!pDC || !pFonts || m_titleRects.empty()) return;
  const CRect item = m_titleRects[0];
  // A title that would run past the right edge is left out whole rather than cut.
  if (item.IsRectEmpty() || item.right > right) return;
  const TATitleFonts fonts(pFonts);
  const COLORREF color = GetLineColor(0);
  const COLORREF halo = GetColor(41);
  const int oldBk = pDC->SetBkMode(TRANSPARENT);
  const COLORREF oldText = pDC->GetTextColor();
  int x = item.left;
  x += DrawTATitlePiece(pDC, fonts, m_titleTexts[0], x, item.top, item.bottom, color, halo);
  // The name's drawn width plus half a digit sets where the value starts.
  x += fonts.DigitWidth(pDC) / 2;
  if (!m_valueTexts.empty())
    DrawTATitlePiece(pDC, fonts, m_valueTexts[0], x, item.top, item.bottom, color, halo);
  if (underline)
    Draw3dFrame(pDC, CRect(item.left, item.bottom - 1, item.right, item.bottom), GetColor(21));
  // The device context is shared with other drawing, so its text colour and background mode are
  // put back.
  pDC->SetTextColor(oldText);
  pDC->SetBkMode(oldBk);
}
