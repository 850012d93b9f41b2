// The opening bid/ask chart's painting: the notice for symbols it does not chart, the market
// buttons' strip, the legend, the two areas' grids with their value labels, the month marks of
// the date axis, the bid and ask lines, the difference bars, the frame and the placed tools.
#include <algorithm>
#include <cstdio>

#include "qo/base/FontRef.h"
#include "qo/chart/ToolMgr.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/qoView.h"
#include "qo/pane/PaneShared.h"
#include "qo/tick/TickBAChartShared.h"
#include "qo/tick/TickChartPaint.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickOpenBAWnd.h"
#include "qoStock/StockKey.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

namespace {

// Colour scheme slots for SchemeColor. The bid and ask slots colour both the two lines and the
// difference bars, while the legend's text has slots of its own, so changing one set leaves the
// other as it is.
enum : int {
  kObpSlotBackground = 20,
  kObpSlotText = 21,
  kObpSlotBidText = 28,
  kObpSlotAskText = 29,
  kObpSlotDiffText = 34,
  kObpSlotFrame = 70,
  kObpSlotGrid = 73,
  kObpSlotDates = 74,
  kObpSlotBid = 76,
  kObpSlotAsk = 77,
  kObpSlotNotice = 120,
};
enum : UINT {
  kObpNoData = 39112,
  kObpWindowName = 39063,
  kObpBid = 40441,
  kObpAsk = 40442,
  kObpDiff = 40443,
  kObpUnit = 40444,
};

}  // namespace

// Without a scheme the result is 0, which is black as a COLORREF, so callers use it unchecked.
int CTickOpenBAWnd::SchemeColor(int nSlot) const {
  CColorScheme* scheme = GetScheme();
  return scheme ? static_cast<int>(scheme->GetColor(nSlot)) : 0;
}

// The widest of the four scale ends sets the width, so it has to be asked again after the scale
// changes. An all-zero scale has nothing to measure and takes a sample text instead.
int CTickOpenBAWnd::GetValueAxisWidth() {
  if (!GetSafeHwnd()) return 0;
  CClientDC dc(this);
  const openba::Scale& s = m_scale;
  if (s.upperMin == 0 && s.upperMax == 0 && s.lowerMin == 0 && s.lowerMax == 0)
    return CalcTextWidth(&dc, 1, "10000.0", TRUE);
  int w = 0;
  for (int v : {s.upperMin, s.upperMax, s.lowerMin, s.lowerMax})
    w = std::max(w, CalcTextWidth(&dc, 1, FormatValue(v, TRUE), TRUE));
  return w;
}

// This height is both the size of a value label and the unit in which the grid counts are worked
// out. Without a window it is 0, which makes both counts 0 and so leaves the grids out.
int CTickOpenBAWnd::GridTextHeight() {
  if (!GetSafeHwnd()) return 0;
  CClientDC dc(this);
  return CalcTextHeight(&dc, TRUE, TRUE, TRUE);
}

// ---- Paint ----

void CTickOpenBAWnd::OnDraw(CDC* pDC) {
  if (!pDC || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  tickpaint::PaintBuffer paint;
  // From here on drawing goes to paint.dc, not pDC. The opening and closing calls are a pair, so
  // no return may come between them.
  tickpaint::OpenPaintBuffer(
      pDC, client, [this](int cx, int cy) { return GetPaneBufferDC(cx, cy, FALSE); }, &paint);
  CDC* dc = paint.dc;
  if (!IsSupported()) {
    DrawNoData(dc, client);
  } else {
    dc->FillSolidRect(&client, SchemeColor(kObpSlotBackground));
    PlaceMarketButtons();
    DrawLegend(dc);
    DrawChart(dc);
  }
  // Drawn last and on both branches, so placed tools lie over the chart as well as over the
  // notice.
  DrawPlacedTools(dc);
  tickpaint::ClosePaintBuffer(pDC, paint);
}

// Erasing is a full repaint through OnDraw, so the background never appears without the chart on
// it.
void CTickOpenBAWnd::FillBackground(CDC* pDC, int /*nScale*/) {
  if (pDC) OnDraw(pDC);
}

void CTickOpenBAWnd::DrawPlacedTools(CDC* pDC) { bachart::DrawPlacedTools(this, pDC); }

// The area is cleared before the font is looked up, so a missing font leaves an empty background
// and not the previous symbol's chart.
void CTickOpenBAWnd::DrawNoData(CDC* pDC, const CRect& client) {
  ShowMarketButtons(FALSE);
  pDC->FillSolidRect(&client, SchemeColor(kObpSlotBackground));
  CTickModeData* mode = GetModeData();
  CFontRef* font = mode ? mode->GetLargerFont(0) : nullptr;
  if (!font || !font->GetFont()) return;
  const std::string text = win::LoadStringText(kObpNoData) + win::LoadStringText(kObpWindowName);
  DrawColorText(pDC, text, client.left, client.top, client, font->GetFont(),
                SchemeColor(kObpSlotNotice), SchemeColor(kObpSlotBackground), 0);
}

// The items run from left to right, x carrying the right edge of one to the next. With a dash 4
// wide and x at 10, the marker takes 10 to 22, a 30 wide label 22 to 52, and the next item starts
// at 52. The unit item has no marker and starts at x directly.
void CTickOpenBAWnd::DrawLegend(CDC* pDC) {
  CTickModeData* mode = GetModeData();
  CFontRef* font = mode ? mode->GetFont(0) : nullptr;
  if (!font || !font->GetFont() || m_legendRect.IsRectEmpty()) return;
  // Font, text colour and background mode are kept here and put back at the end, because the rest
  // of the chart is drawn on the same DC.
  CFont* old = pDC->SelectObject(font->GetFont());
  const COLORREF oldText = pDC->GetTextColor();
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  auto width = [&](const std::string& text) {
    CSize size;
    font->MeasureText(size, pDC, text);
    return static_cast<int>(size.cx);
  };
  const std::string unit = win::LoadStringText(static_cast<UINT>(openba::UnitStringIdOf(GetSymbolType())));
  struct Item {
    std::string text;
    int slot;
    bool marker;
  };
  const Item items[] = {{win::LoadStringText(kObpBid), kObpSlotBidText, true},
                        {win::LoadStringText(kObpAsk), kObpSlotAskText, true},
                        {win::LoadStringText(kObpDiff), kObpSlotDiffText, true},
                        {win::LoadStringText(kObpUnit) + " : " + unit, kObpSlotText, false}};
  const int dash = width("-");
  const UINT format = DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX;
  int x = m_legendRect.left;
  for (const Item& item : items) {
    pDC->SetTextColor(SchemeColor(item.slot));
    if (item.marker) {
      CRect box(x, m_legendRect.top, x + 3 * dash, m_legendRect.bottom);
      pDC->DrawText("-", &box, format | DT_CENTER);
      x = box.right;
    }
    const int w = width(item.text);
    CRect label(x, m_legendRect.top, x + w, m_legendRect.bottom);
    pDC->DrawText(item.text, &label, format | DT_RIGHT);
    x = label.right;
  }
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldText);
  if (old) pDC->SelectObject(old);
}

// The order is the stacking: grids and month lines lie under the bid and ask lines and the bars,
// and the frame and divider cover whatever reaches the edges. One text height serves both grids.
void CTickOpenBAWnd::DrawChart(CDC* pDC) {
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  const int h = GridTextHeight();
  DrawUpperGrid(pDC, h);
  DrawLowerGrid(pDC, h);
  DrawDateAxis(pDC);
  DrawLines(pDC);
  DrawBars(pDC);
  CBrush frame(SchemeColor(kObpSlotFrame));
  pDC->FrameRect(&m_chartRect, &frame);
  // The same halfway point splits the label column in DrawUpperGrid and DrawLowerGrid, so the
  // three must change together.
  const int middle = (m_chartRect.top + m_chartRect.bottom) / 2;
  pDC->FillSolidRect(m_chartRect.left, middle, m_chartRect.Width(), 1, SchemeColor(kObpSlotFrame));
  pDC->SetBkMode(oldMode);
}

// nArea selects the value range and area the pixels it maps to, so the two must belong together.
// The line is drawn even when there is no font for its label.
void CTickOpenBAWnd::DrawGridLine(CDC* pDC, int nArea, const CRect& area, int nValue, int h) {
  const int y = static_cast<int>(openba::ValueToY(nValue, GetAreaRange(nArea), area));
  pDC->FillSolidRect(area.left, y, area.Width(), 1, SchemeColor(kObpSlotGrid));
  CTickModeData* mode = GetModeData();
  CFontRef* font = mode ? mode->GetSmallerFont(1) : nullptr;
  if (!font || !font->GetFont()) return;
  // The label is centred on its line: y 100 and h 13 give a box from 94 to 107.
  const CRect box(m_valueAxisRect.left, y - h / 2, m_valueAxisRect.right, y - h / 2 + h);
  DrawColorText(pDC, FormatValue(nValue, FALSE), box.left, box.top, box, font->GetFont(),
                SchemeColor(kObpSlotText), SchemeColor(kObpSlotBackground), 0);
}

// Only the inner divisions get a line. A scale of 120 to 200 with n 4 has step 20 and lines at
// 140, 160 and 180. The step is truncated, so the top gap can be larger than the others.
void CTickOpenBAWnd::DrawUpperGrid(CDC* pDC, int h) {
  const int middle = (m_chartRect.top + m_chartRect.bottom) / 2;
  const int n = openba::CalcUpperGridCount(middle - m_valueAxisRect.top, h, m_scale);
  if (n < 2) return;
  const int step = (m_scale.upperMax - m_scale.upperMin) / n;
  if (step == 0) return;
  for (int k = 1; k < n; ++k) DrawGridLine(pDC, 0, m_upperRect, m_scale.upperMin + k * step, h);
}

void CTickOpenBAWnd::DrawLowerGrid(CDC* pDC, int h) {
  const int middle = (m_chartRect.top + m_chartRect.bottom) / 2;
  const int g = openba::CalcLowerGridCount(m_valueAxisRect.bottom - middle, h, m_scale);
  const int step = openba::LowerGridStep(g, m_scale);
  if (g < 1 || step == 0) return;
  // The lines lie evenly around zero and include the ends: g 5 on a scale of -20 to 20 has step 10
  // and k from -2 to 2. With g 1 only the zero line is drawn.
  for (int k = -(g / 2); k <= g - 1 - g / 2; ++k) DrawGridLine(pDC, 1, m_lowerRect, k * step, h);
}

// Each month change gets its vertical line, but text only where MonthMarks found room for it. The
// widths are measured on this DC, so that decision fits what is drawn here.
void CTickOpenBAWnd::DrawDateAxis(CDC* pDC) {
  CTickModeData* mode = GetModeData();
  CFontRef* font = mode ? mode->GetSmallerFont(1) : nullptr;
  const auto marks = openba::MonthMarks(
      m_records, GetVisibleRange(), m_chartRect, m_dateAxisRect,
      [&](const std::string& text) { return CalcTextWidth(pDC, 1, text, TRUE); });
  for (const openba::MonthMark& m : marks) {
    pDC->FillSolidRect(m.x, m_chartRect.top, 1, m_chartRect.Height(), SchemeColor(kObpSlotGrid));
    if (m.labelled && font && font->GetFont())
      DrawColorText(pDC, m.text, m.label.left, m.label.top, m.label, font->GetFont(),
                    SchemeColor(kObpSlotDates), SchemeColor(kObpSlotBackground), 0);
  }
}

void CTickOpenBAWnd::DrawLines(CDC* pDC) {
  CTickModeData* mode = GetModeData();
  const openba::VisibleRange v = GetVisibleRange();
  if (!mode || v.count <= 0) return;
  const bachart::BAValueRange range = GetAreaRange(0);
  const int width = mode->GetLineWidth();
  for (int k = 0; k < 2; ++k) {
    CPen pen(PS_SOLID, width, SchemeColor(k == 0 ? kObpSlotBid : kObpSlotAsk));
    CGdiObject* old = pDC->SelectObject(&pen);
    // Both lines start at the left edge on the scale's minimum, so the first segment leads from
    // there to the first visible record. The ask pass comes second and covers the bid line where
    // they meet.
    pDC->MoveTo(m_upperRect.left + 1,
                static_cast<int>(openba::ValueToY(m_scale.upperMin, range, m_upperRect)));
    for (int i = v.first; i < v.first + v.count; ++i) {
      const OpenBARecord& r = m_records[static_cast<size_t>(i)];
      pDC->LineTo(openba::BarCentre(m_upperRect, i, v),
                  static_cast<int>(openba::ValueToY(k == 0 ? r.bid : r.ask, range, m_upperRect)));
    }
    // The pen lives for one pass only and must be out of the DC before it is destroyed.
    pDC->SelectObject(old);
  }
}

void CTickOpenBAWnd::DrawBars(CDC* pDC) {
  const openba::VisibleRange v = GetVisibleRange();
  const bachart::BAValueRange range = GetAreaRange(1);
  const int zero = static_cast<int>(openba::ValueToY(0, range, m_lowerRect));
  for (int i = v.first; i < v.first + v.count; ++i) {
    const OpenBARecord& r = m_records[static_cast<size_t>(i)];
    if (r.diff == 0) continue;
    const int y = static_cast<int>(openba::ValueToY(r.diff, range, m_lowerRect));
    const int left = openba::BarLeft(m_lowerRect, i, v);
    // A bar spans from the zero line to its value in either direction, so top and bottom are
    // sorted: with zero at 200, y 170 gives 170 to 200 and y 230 gives 200 to 230.
    const CRect bar(left, std::min(zero, y), left + openba::kBarWidth, std::max(zero, y));
    pDC->FillSolidRect(&bar, SchemeColor(r.diff > 0 ? kObpSlotBid : kObpSlotAsk));
  }
}
