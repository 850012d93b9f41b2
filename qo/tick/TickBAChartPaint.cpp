// The bid/ask chart's painting: button and legend rows, value labels and grid, the plot with
// its hour axis, the series lines and the difference bars; the notice for symbols it does not
// chart; the partial repaint after new ticks and the rendering into a print or copy DC.
#include <algorithm>
#include <cmath>
#include <cstdio>

#include "QOLog/QOLog.h"
#include "feed/Fields.h"
#include "qo/base/AppLog.h"
#include "qo/base/FontRef.h"
#include "qo/base/ValueFormat.h"
#include "qo/chart/ToolMgr.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/qoView.h"
#include "qo/pane/PaneShared.h"
#include "qo/quote/QuoteFieldText.h"
#include "qo/tick/TickBAChartShared.h"
#include "qo/tick/TickBAChartWnd.h"
#include "qo/tick/TickChartPaint.h"
#include "qo/tick/TickChartDetail.h"
#include "qo/tick/TickModeData.h"
#include "qoGraphic/DrawFunc.h"
#include "qoStock/StockKey.h"
#include "qoUI/QOIconButton.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

namespace {

// Slots of the colour scheme, resolved through SchemeColor. The two difference slots hold the same
// numbers that DifferenceBar returns for rising and falling bars, so the legend and the bars keep
// one colour.
enum : int {
  kBapSlotBackground = 20,
  kBapSlotText = 21,
  kBapSlotRise = 28,
  kBapSlotFall = 29,
  kBapSlotPlot = 41,
  kBapSlotFrame = 70,
  kBapSlotGrid = 73,
  kBapSlotHours = 74,
  kBapSlotBid = 76,
  kBapSlotAsk = 77,
  kBapSlotTrade = 78,
  kBapSlotNotice = 120,
  kBapSlotDiffUp = 132,
  kBapSlotDiffDown = 133,
};
enum : UINT { kBapNoChart = 39112, kBapChartName = 39062 };
constexpr BYTE kBapDotted = 170;

int BapTextHeight(CFontRef* font, CDC* pDC, const char* text) {
  if (!font || !pDC) return 0;
  CSize size;
  font->GetTextExtent(size, pDC, text);
  return size.cy;
}

int BapTextWidth(CFontRef* font, CDC* pDC, const std::string& text) {
  if (!font || !pDC || text.empty()) return 0;
  CSize size;
  font->MeasureText(size, pDC, text);
  return size.cx;
}

}  // namespace

// ---- Sizes ----

int CTickBAChartWnd::SchemeColor(int nSlot) const {
  CColorScheme* scheme = GetScheme();
  return scheme ? static_cast<int>(scheme->GetColor(nSlot)) : 0;
}

int CTickBAChartWnd::GetDigitTextHeight() {
  CTickModeData* mode = GetModeData();
  if (!mode || !GetSafeHwnd()) return 0;
  // Measured on the window's own DC, not on the DC being painted, so OnDraw and FillBackground lay
  // out with the same text sizes.
  CClientDC dc(this);
  return BapTextHeight(mode->GetSmallerFont(1), &dc, "0");
}

int CTickBAChartWnd::GetLegendHeight() {
  CTickModeData* mode = GetModeData();
  if (!mode || !GetSafeHwnd()) return 0;
  CClientDC dc(this);
  return BapTextHeight(mode->GetFont(0), &dc, "國") + 2;
}

// Levels 0 to 5 are fifths of the scale: with valueMin 0 and valueMax 1000, level 3 is 600. Empty
// without a key.
std::string CTickBAChartWnd::ValueLabelText(int nLevel) const {
  CStockKey* key = GetStockKey();
  if (!key) return std::string();
  // The levels run from the scale's bottom to its top, as the lines map values, also when the
  // bottom lies below 0 (the net values of the second sub-market).
  const double step = (m_series.valueMax - m_series.valueMin) * 0.2;
  std::string id, text;
  key->GetID(id);
  const int type = key->GetSymbolType();
  // The series counts lots already: the key's field 128 (shares per lot) would divide again.
  FormatQuoteValue(id, type, key->GetSubType(), text, m_series.valueMin + nLevel * step,
                   FIELD_TICK_VOLUME, key->GetField(FIELD_PREV_VOLUME), GetKeyValueScale(key),
                   nullptr, type == 2);
  return text;
}

// The widest of the six labels decides, so the plot's left edge moves with the scale. The paint
// methods and DrawChartBody each call this, so m_series must not change during a paint, or the
// legend and the plot would start at different x positions.
int CTickBAChartWnd::CalcValueLabelWidth() {
  CTickModeData* mode = GetModeData();
  if (!GetStockKey() || !mode || !GetSafeHwnd()) return 0;
  CFontRef* font = mode->GetSmallerFont(1);
  if (!font) return 0;
  // Two bytes of CJK text: the font's CJK width is per byte.
  int w = 2 * font->GetCJKWidth();
  if (m_series.valueMax == 0 || (m_series.valueMax - m_series.valueMin) * 0.2 == 0) return w;
  CClientDC dc(this);
  for (int i = 0; i <= 5; ++i) w = std::max(w, BapTextWidth(font, &dc, ValueLabelText(i)));
  return w + BapTextWidth(font, &dc, " ") + 4;
}

// ---- Paint ----

void CTickBAChartWnd::OnDraw(CDC* pDC) {
  if (!pDC || !GetSafeHwnd()) return;
  tick_chart::CStepTimer timer;
  CRect client;
  GetClientRect(&client);
  tickpaint::PaintBuffer paint;
  tickpaint::OpenPaintBuffer(
      pDC, client, [this](int cx, int cy) { return GetPaneBufferDC(cx, cy, FALSE); }, &paint);
  CDC* dc = paint.dc;
  const CRect& clip = paint.clip;
  dc->FillSolidRect(&clip, SchemeColor(kBapSlotBackground));
  // A kind of -1 means the symbol has no chart here. Neither branch may return early, since the
  // buffer opened above has to reach ClosePaintBuffer.
  if (GetTickListKind(FALSE) == -1) {
    DrawUnsupportedNotice(dc, client);
  } else {
    const int digit = GetDigitTextHeight();
    const int legend = GetLegendHeight();
    const int h = std::max(digit, legend);
    const int labelWidth = CalcValueLabelWidth();
    const CRect row(client.left, client.top + 1, client.right, client.top + 1 + h);
    CRect legendRect(labelWidth, client.top, client.right, legend);
    // The call places or hides the buttons as well as answering; when they show, the legend moves
    // under their row, and with h 16 it starts at 19.
    if (LayoutMarketButtons(row))
      legendRect = CRect(labelWidth, client.top + h + 3, client.right, client.top + h + 3 + legend);
    DrawLegend(dc, legendRect);
    DrawChartBody(dc, client.left, legendRect.bottom, client.right, client.bottom, clip);
    // After DrawChartBody, which fills the plot and would otherwise cover the tools.
    DrawPlacedTools(dc);
  }
  tickpaint::ClosePaintBuffer(pDC, paint);
  timer.Finish("[%s]TickBAChartWnd OnDraw over elapse([%d]millisecs)!", GetStockKey());
}

// Paints straight into the given DC, with the whole client as the clip and no buffer. The buttons
// are still laid out, because their row decides where the legend starts.
void CTickBAChartWnd::FillBackground(CDC* pDC, int /*nScale*/) {
  if (!pDC || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, SchemeColor(kBapSlotBackground));
  if (GetTickListKind(FALSE) == -1) {
    DrawUnsupportedNotice(pDC, client);
    return;
  }
  const int digit = GetDigitTextHeight();
  const int legend = GetLegendHeight();
  const int labelWidth = CalcValueLabelWidth();
  const CRect row(client.left, client.top + 2, client.right, client.top + 2 + digit);
  CRect legendRect(labelWidth, client.top, client.right, legend);
  if (LayoutMarketButtons(row))
    legendRect =
        CRect(labelWidth, client.top + digit + 4, client.right, client.top + digit + 4 + legend);
  ResetPaintStart();
  DrawLegend(pDC, legendRect);
  // The client as clip is at least as wide as the plot, so PaintStartIndex answers 0 and the
  // series are drawn from their first record.
  DrawChartBody(pDC, client.left, legendRect.bottom, client.right, client.bottom, client);
  DrawPlacedTools(pDC);
}

void CTickBAChartWnd::DrawPlacedTools(CDC* pDC) { bachart::DrawPlacedTools(this, pDC); }

void CTickBAChartWnd::DrawUnsupportedNotice(CDC* pDC, const CRect& rect) {
  // LayoutMarketButtons is not reached for such a symbol, so the buttons of the previous one are
  // hidden here.
  ShowMarketButtons(FALSE);
  // Nothing charted: the tools draw nothing here, so no cursor label of another symbol stays.
  for (CToolYValueWnd* label : {&m_timeLabelWnd, &m_valueLabelWnd})
    if (label->GetSafeHwnd() && label->IsWindowVisible()) label->ShowWindow(SW_HIDE);
  CTickModeData* mode = GetModeData();
  if (!mode) return;
  CFontRef* font = mode->GetLargerFont(1);
  if (!font) return;
  const std::string text = win::LoadStringText(kBapNoChart) + win::LoadStringText(kBapChartName);
  DrawColorText(pDC, text, rect.left, rect.top, rect, font->GetFont(), SchemeColor(kBapSlotNotice),
                SchemeColor(kBapSlotBackground), 0);
}

BOOL CTickBAChartWnd::LayoutMarketButtons(const CRect& row) {
  CStockKey* key = GetStockKey();
  if (!m_pSubMarketButton1 || !m_pSubMarketButton2 || row.IsRectEmpty() || !key) return FALSE;
  if (!HasSubMarketChoice(key->GetSymbolType())) {
    ShowMarketButtons(FALSE);
    return FALSE;
  }
  CRect r = row;
  r.bottom -= 1;
  bachart::SetMarketButtonImages(m_pSubMarketButton1.get(), m_pSubMarketButton2.get(),
                                 bachart::MarketButtonStyle(GetScheme()));
  // Fixed sizes whatever the row height: the first button covers x 2 to 34, the second 38 to 102,
  // counted from the row's left edge.
  m_pSubMarketButton1->MoveWindow(r.left + 2, r.top, 32, 16);
  m_pSubMarketButton2->MoveWindow(r.left + 38, r.top, 64, 16);
  ShowMarketButtons(TRUE);
  return TRUE;
}

void CTickBAChartWnd::DrawLegend(CDC* pDC, const CRect& rect) {
  CStockKey* key = GetStockKey();
  CTickModeData* mode = GetModeData();
  CFontRef* font = mode ? mode->GetFont(0) : nullptr;
  if (!key || !font || !font->GetFont()) return;
  CFont* old = pDC->SelectObject(font->GetFont());
  const COLORREF oldText = pDC->GetTextColor();
  const int type = key->GetSymbolType();
  const int base = bachart::SeriesStringBase(type);
  // BuildSeries leaves the flag TRUE while it meets no difference above 0; the name then takes the
  // falling bars' colour.
  const int diffSlot = m_series.noPositiveDifference ? kBapSlotDiffDown : kBapSlotDiffUp;
  std::vector<std::pair<int, int>> entries = {{base, kBapSlotRise}, {base + 1, kBapSlotFall}};
  if (bachart::IsIndexLike(type)) entries.push_back({base + 2, kBapSlotTrade});
  entries.push_back({base + bachart::SeriesCount(type), diffSlot});
  const int d = BapTextWidth(font, pDC, "-");
  int x = rect.left + d;
  const UINT format = DT_SINGLELINE | DT_VCENTER;
  for (const auto& [id, slot] : entries) {
    const std::string text = win::LoadStringText(static_cast<UINT>(id));
    const int width = BapTextWidth(font, pDC, text);
    pDC->SetTextColor(SchemeColor(slot));
    // The dash ends where the name starts. With d 6, a left edge of 50 and a name 40 wide, the
    // dash covers 50 to 56, the name's box 56 to 102, and the next name starts at 108.
    CRect dash(x - d, rect.top, x, rect.bottom);
    pDC->DrawText("-", &dash, format | DT_RIGHT);
    CRect label(x, rect.top, x + width + d, rect.bottom);
    pDC->DrawText(text, &label, format | DT_LEFT);
    x += width + 2 * d;
  }
  pDC->SetTextColor(oldText);
  if (old) pDC->SelectObject(old);
}

// Besides drawing, it sets the member rectangles. RecordToX, PaintStartIndex, the grid, the lines
// and the bars read m_lineRect or m_barRect, so the plot has to be split before any of them runs.
void CTickBAChartWnd::DrawChartBody(CDC* pDC, int L, int T, int R, int B, const CRect& clip) {
  const COLORREF oldText = pDC->SetTextColor(SchemeColor(kBapSlotText));
  const int oldMode = pDC->GetBkMode();
  CStockKey* key = GetStockKey();
  CTickModeData* mode = GetModeData();
  CFontRef* small = mode ? mode->GetSmallerFont(1) : nullptr;
  if (!key || !small) {
    pDC->SetTextColor(oldText);
    return;
  }
  CBrush frameBrush(SchemeColor(kBapSlotFrame));
  CGdiObject* oldBrush = pDC->SelectObject(&frameBrush);
  const int digit = GetDigitTextHeight();
  const int labelWidth = CalcValueLabelWidth();
  // One and a half digit heights stay free for the hours, yet the plot keeps at least 2 rows. With
  // B 300 and digit 12 it ends at 282 and the hour labels start at 288.
  const int plotBottom = std::max(T + 2, B - digit * 3 / 2);
  const CRect P(L + labelWidth, T, R - 3, plotBottom);
  // Stands when the plot has no area; otherwise the split below replaces it.
  m_lineRect = P;
  const int labelTop = digit / 2 + plotBottom < B - digit ? B - digit : plotBottom + digit / 2;
  m_timeLabelRect = CRect(L, labelTop, R, B);
  m_valueLabelRect = CRect(L, T, L + labelWidth, B);
  const int fontHeight = small->GetHeight();
  CRect firstSession;
  bool plotted = false;
  if (P.Width() > 0 && P.Height() > 0) {
    plotted = true;
    pDC->FrameRect(&P, &frameBrush);
    CRect inner = P;
    inner.DeflateRect(1, 1);
    pDC->FillSolidRect(&inner, SchemeColor(kBapSlotPlot));
    pDC->SetBkMode(TRANSPARENT);
    RECT lineRect{}, barRect{};
    bachart::SplitPlot(P, m_series.valueMin, m_series.valueMax, &lineRect, &barRect);
    m_lineRect = lineRect;
    m_barRect = barRect;
  }
  if (fontHeight * 4 / 3 < P.Height()) DrawValueGrid(pDC, P, fontHeight);
  DrawTimeAxis(pDC, P, m_timeLabelRect, fontHeight, &firstSession);
  DrawDifferenceBars(pDC, clip);
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldText);
  // The brush is a local object and has to leave the DC before it is destroyed; DrawSeriesLines
  // selects its own pens.
  pDC->SelectObject(oldBrush);
  if (m_series.valueMax > 0 && plotted) DrawSeriesLines(pDC, firstSession, clip);
}

void CTickBAChartWnd::DrawValueGrid(CDC* pDC, const CRect& plot, int nFontHeight) {
  double hi = 0, lo = 0;
  bachart::ScaleSpan(m_series.valueMin, m_series.valueMax, &hi, &lo);
  // Far enough below the area that level 0 passes the distance test.
  int prevY = m_lineRect.bottom + nFontHeight + 2;
  for (int i = 0; i <= 5 && !plot.IsRectEmpty(); ++i) {
    const int y = bachart::ValueToLineY(std::trunc(lo + (hi - lo) * i * 0.2), m_series.valueMin,
                                        m_series.valueMax, m_lineRect);
    // Levels are walked upwards; one that comes closer than a text height to the last label drawn
    // gets neither line nor label.
    if (prevY - y < nFontHeight + 1) continue;
    if (i < 5 && y - plot.top >= nFontHeight + 1)
      CDrawFunc::DrawArtLine(pDC, plot.left + 1, y, plot.right, y, kBapDotted,
                             SchemeColor(kBapSlotGrid), SchemeColor(kBapSlotBackground));
    // Lower levels within a text height of the top give way, so the label of the top level has
    // room.
    if (i == 5 || y - plot.top >= nFontHeight + 1) {
      DrawValueLabel(pDC, plot.left - 2, y, i, nFontHeight);
      prevY = y;
    }
  }
}

void CTickBAChartWnd::DrawValueLabel(CDC* pDC, int x, int y, int nLevel, int nFontHeight) {
  const double step = (m_series.valueMax - m_series.valueMin) * 0.2;
  // On a flat scale the six levels are equal, so only the lowest is written.
  if (step == 0 && nLevel != 0) return;
  CTickModeData* mode = GetModeData();
  CFontRef* font = mode ? mode->GetSmallerFont(1) : nullptr;
  if (!font) return;
  const std::string text = ValueLabelText(nLevel);
  const int width = BapTextWidth(font, pDC, text);
  // Halving once and subtracting the full height keeps the box exactly nFontHeight high for odd
  // heights too: 13 gives y - 7 to y + 6.
  const CRect box(x - width - 4, y + nFontHeight / 2 - nFontHeight, x, y + nFontHeight / 2);
  CFont* old = pDC->SelectObject(font->GetFont());
  const COLORREF oldText = pDC->SetTextColor(SchemeColor(kBapSlotText));
  CRect r = box;
  pDC->DrawText(text, &r, DT_SINGLELINE | DT_RIGHT | DT_VCENTER);
  pDC->SetTextColor(oldText);
  if (old) pDC->SelectObject(old);
}

void CTickBAChartWnd::DrawTimeAxis(CDC* pDC, const CRect& plot, const CRect& labelRow,
                                   int /*nFontHeight*/, CRect* pFirstSession) {
  const int n = GetSessionCount();
  RECT rects[bachart::kMaxSessions];
  bachart::SessionRects(plot, m_sessions, n, rects);
  *pFirstSession = rects[0];
  CTickModeData* mode = GetModeData();
  CFontRef* font = mode ? mode->GetSmallerFont(1) : nullptr;
  if (!mode) return;
  const auto marks = bachart::TimeAxisMarks(
      plot, labelRow, m_sessions, n,
      [&](const std::string& text) { return CalcTextWidth(pDC, 1, text, TRUE); });
  // A mark may have a line without a label, when the texts would overlap, or a label without a
  // line, as at the left edge, so both are tested.
  for (const bachart::BAHourMark& m : marks) {
    if (m.label && font)
      DrawColorText(pDC, m.text, m.labelX, labelRow.top, labelRow, font->GetFont(),
                    SchemeColor(kBapSlotHours), SchemeColor(kBapSlotBackground), 0);
    if (m.line)
      CDrawFunc::DrawArtLine(pDC, m.x, plot.top + 1, m.x, plot.bottom - 1, kBapDotted,
                             SchemeColor(kBapSlotGrid), SchemeColor(kBapSlotBackground));
  }
}

int CTickBAChartWnd::RecordToX(int nIndex, const RECT& rect) const {
  if (!GetStockKey() || GetTickListKind(FALSE) == -1 || nIndex < 0 || nIndex >= GetRecordCount())
    return 0;
  return bachart::RecordToX(m_sessions, GetSessionCount(), nIndex,
                            m_series.points[static_cast<size_t>(nIndex)].minute, rect,
                            m_lineRect.left);
}

int CTickBAChartWnd::ValueToY(double dValue, const RECT& rect) const {
  return bachart::ValueToY(dValue, m_series.valueMin, m_series.valueMax, rect);
}

// Finds the record to draw from. A clip narrower than the plot means a partial repaint, which may
// resume at the stored record nIndex if nX lies left of the clip; -1 means none is stored.
int CTickBAChartWnd::PaintStartIndex(int nIndex, int nX, const CRect& clip) const {
  if (nIndex == -1 || clip.Width() >= m_lineRect.Width()) return 0;
  if (nX < clip.left) return nIndex;
  // Otherwise it walks back to the nearest record more than 2 pixels left of the clip, so the
  // segment entering the clip is redrawn: with clip.left 200 it stops at the first x under 198.
  // The min covers an index beyond the present count.
  for (int i = std::min(nIndex, GetRecordCount()) - 1; i >= 0; --i) {
    const int minute = m_series.points[static_cast<size_t>(i)].minute;
    // RecordToX puts a record with minute 0 at the left edge, which would pass for a hit without
    // the range test.
    if (minute >= 1 && minute <= 86400 && RecordToX(i, m_lineRect) < clip.left - 2) return i;
  }
  return 0;
}

void CTickBAChartWnd::DrawSeriesLines(CDC* pDC, const CRect& sessionRect, const CRect& clip) {
  CStockKey* key = GetStockKey();
  CTickModeData* mode = GetModeData();
  // Of sessionRect only the height counts: 15 pixels or less draw no lines.
  if (clip.IsRectEmpty() || GetTickListKind(FALSE) == -1 || !key || !mode ||
      sessionRect.Height() <= 15)
    return;
  const int n = GetRecordCount();
  if (n <= 0) return;
  const int width = std::max(mode->GetLineWidth(), 1);
  const int type = key->GetSymbolType();
  const int series = bachart::IsIndexLike(type) ? 3 : 2;
  const int slots[3] = {kBapSlotBid, kBapSlotAsk, kBapSlotTrade};
  const int start = PaintStartIndex(m_paintStart.lineIndex, m_paintStart.lineX, clip);
  // Lines map over the line area, as the tools' area 0 reads them.
  const CRect& area = m_lineRect;
  for (int k = 0; k < series; ++k) {
    // One pen per series, taken out of the DC at the end of each pass because its destructor
    // deletes the GDI object.
    CPen pen(PS_SOLID, width, SchemeColor(slots[k]));
    CGdiObject* old = pDC->SelectObject(&pen);
    auto valueOf = [&](const BAChartPoint& p) {
      return k == 0 ? p.bidValue : k == 1 ? p.askValue : p.tradeValue;
    };
    for (int i = start; i < n; ++i) {
      const BAChartPoint& p = m_series.points[static_cast<size_t>(i)];
      const CPoint at(RecordToX(i, area), ValueToY(valueOf(p), area));
      // Record 0 is placed at area.left + 1 whatever its minute, so this first stroke runs
      // vertically from the value 0.
      if (i == 0) {
        pDC->MoveTo(area.left + 1, ValueToY(0, area));
        pDC->LineTo(at);
      } else if (p.minute > 0) {
        // A partial repaint moves to its first record without a stroke, since the current position
        // is still that of earlier drawing.
        if (i == start)
          pDC->MoveTo(at);
        else
          pDC->LineTo(at);
      }
    }
    pDC->SelectObject(old);
  }
}

void CTickBAChartWnd::DrawDifferenceBars(CDC* pDC, const CRect& clip) {
  if (!GetStockKey() || clip.IsRectEmpty()) return;
  const int n = GetRecordCount();
  const int start = PaintStartIndex(m_paintStart.barIndex, m_paintStart.barX, clip);
  for (int i = start; i < n; ++i) {
    const BAChartPoint& p = m_series.points[static_cast<size_t>(i)];
    // Only records up to the end of the first session get a bar.
    if (p.minute < 1 || p.minute > 86400 || p.minute > m_sessions.ends[0]) continue;
    int slot = 0;
    // The x comes from the line area and the height from the bar area, so a bar stands in the same
    // column as its point on the lines.
    const RECT bar =
        bachart::DifferenceBar(m_barRect, RecordToX(i, m_lineRect), static_cast<int>(p.difference),
                               m_series.maxAbsDifference, &slot);
    CDrawFunc::DrawChartBorder(pDC, CRect(bar), SchemeColor(slot), 1);
  }
}
