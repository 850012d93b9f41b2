/*
 * Paints several symbols' cumulative returns as lines on one percentage scale, under a title line
 * with prices and changes, and serves the tool cursor and inspector on the same chart. The
 * calculator held in m_calc supplies axis, series and scale; the window keeps the rectangles,
 * title entries and date labels that each paint works out again. A paint runs in a fixed order:
 * axis, series, measured title, scale, layout, drawn title, then grid, lines and date strip.
 * Notices from the host reload series in the calculator and invalidate the window, so drawing
 * happens later in OnPaint. Cursor code converts between pixels and anchors with the rectangles
 * and scale of the last paint.
 */
#include "qo/chart/EffectCompareWnd.h"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstdio>
#include <cstring>
#include <ctime>
#include <vector>

#include "feed/Fields.h"
#include "feed/Messages.h"
#include "qo/document/ColorScheme.h"
#include "qo/base/FontRef.h"
#include "qo/base/Messages.h"
#include "qo/base/ValueFormat.h"
#include "qo/chart/KChartCommand.h"
#include "qo/chart/ToolMgr.h"
#include "qo/dockpane/EffectModeData.h"
#include "qo/pane/MarketTag.h"
#include "qo/pane/PaneShared.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneWnd.h"
#include "qo/quote/QuoteCellText.h"
#include "qo/quote/SymbolLabel.h"
#include "qo/ta/TADataSeries.h"
#include "qoStock/StockKey.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"
#include "win/TextUtil.h"
#include "win/ToolTips.h"

IMPLEMENT_DYNCREATE(CEffectCompareWnd, CToolPaneBase)



namespace {

// The kEc colour constants are slot numbers in the colour scheme, not colours; EcColorOf turns
// them into a COLORREF.
constexpr int kEcBackColor = 20;
constexpr int kEcLabelColor = 21;
constexpr int kEcFrameFill = 41;
constexpr int kEcFrameBorder = 70;
constexpr int kEcGridColor = 73;
constexpr int kEcDateColor = 74;
constexpr int kEcMainColor = 371;
// The colour of another symbol is this slot plus its entry index in the settings, so entries 0 to
// 5 use slots 372 to 377.
constexpr int kEcFirstOtherColor = 372;
constexpr UINT kEcYearMonthText = 41204;
constexpr UINT kEcLineHeightText = 60066;
constexpr UINT kEcCursorLabelId = 9000;

COLORREF EcColorOf(CColorScheme* colors, int slot) { return colors ? colors->GetColor(slot) : 0; }

int EcTextWidth(CDC* pDC, const std::string& text) { return pDC->GetTextExtent(text).cx; }
int EcTextHeight(CDC* pDC, const std::string& text) { return pDC->GetTextExtent(text).cy; }

// The loaded string is used as a printf format, so it must take exactly two ints. With the
// fallback, 2024 and 3 give "2024/03".
std::string EcFormat2(UINT id, int a, int b) {
  const std::string fmt = win::LoadStringText(id);
  char buf[64];
  std::snprintf(buf, sizeof buf, fmt.empty() ? "%d/%02d" : fmt.c_str(), a, b);
  return buf;
}

// Takes vertical or horizontal lines: unless x1 equals x2 the line is drawn level at y1 and y2 is
// ignored. The end pixel is not included.
void EcSolidLine(CDC* pDC, int x1, int y1, int x2, int y2, COLORREF color) {
  // Grid lines are filled one pixel wide.
  if (x1 == x2)
    pDC->FillSolidRect(x1, std::min(y1, y2), 1, std::abs(y2 - y1), color);
  else
    pDC->FillSolidRect(std::min(x1, x2), y1, std::abs(x2 - x1), 1, color);
}

// The display decimals of a key: its decimal count less the trailing zeros of its tick size.
int EcDisplayDecimals(const CStockKey* key) {
  // A tick of 10 with 3 decimals means the last digit never changes, so 2 are shown; a tick of 100
  // with 2 decimals shows none. The loop ends at a tick below 10 or at no decimals.
  if (!key) return 0;
  int decimals = key->GetDecimalPt();
  int spread = key->FindSpread(1);
  while (decimals > 0 && spread >= 10 && spread % 10 == 0) {
    spread /= 10;
    --decimals;
  }
  return decimals;
}

// Prices are integers scaled by the key's decimal count: 12345 with 2 decimals reads 123.45 when
// the tick size is 1. DrawTitle compares the result with "--" to recognise a missing price, so
// that text must stay the same in both places.
std::string EcPriceText(const CStockKey* key, int price) {
  if (!key || price == FIELD_NO_VALUE || price < 1) return "--";
  const double div = std::pow(10.0, key->GetDecimalPt());
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.*f", EcDisplayDecimals(key), price / div);
  std::string text = buf;
  if (key->GetExchID() == 12) TrimTrailingZeros(text);
  return text;
}

}  // namespace

// The calculator exists from construction, so messages that arrive before OnCreate has finished
// can still call through m_calc. OnCreate replaces it with one bound to the host.
CEffectCompareWnd::CEffectCompareWnd() : m_calc(std::make_unique<CEffectCompareCalc>(nullptr)) {}
CEffectCompareWnd::~CEffectCompareWnd() = default;

// Gives null when the parent does not implement the host interface, so callers must test the
// result.
IEffectPaneHost* CEffectCompareWnd::Host() const {
  return dynamic_cast<IEffectPaneHost*>(GetParent());
}

// Null without mode data, as is DigitFont. The font is fetched at each use and not kept, so a font
// changed in the mode data is picked up by the next layout or paint.
CFontRef* CEffectCompareWnd::TextFont() {
  CEffectModeData* data = m_calc->GetModeData();
  return data ? data->GetSmallerFont(0) : nullptr;
}

CFontRef* CEffectCompareWnd::DigitFont() {
  CEffectModeData* data = m_calc->GetModeData();
  return data ? data->GetSmallerFont(1) : nullptr;
}

int CEffectCompareWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CToolPaneBase::OnCreate(lpCreateStruct) == -1) return -1;
  // The parent can be asked for only once the base class has accepted the window, so the host is
  // bound here and not in the constructor.
  m_calc = std::make_unique<CEffectCompareCalc>(Host());
  // The labels are created without WS_VISIBLE and stay hidden until ShowValueLabel places them.
  // Returning -1 here makes Windows destroy the new window.
  for (CToolYValueWnd* label : {&m_wndDateLabel, &m_wndValueLabel})
    if (!label->Create(nullptr, nullptr, WS_CHILD | WS_CLIPSIBLINGS, CRect(), this, kEcCursorLabelId))
      return -1;
  m_pTip = std::make_unique<CToolTipCtrl>();
  if (!m_pTip->Create(this)) {
    m_pTip.reset();
    return -1;
  }
  return 0;
}

void CEffectCompareWnd::OnSize(UINT nType, int cx, int cy) {
  CToolPaneBase::OnSize(nType, cx, cy);
  LayoutAreas(CRect(0, 0, cx, cy));
  // The background is not erased, because OnDraw fills it in the buffer and the copy covers the
  // client area; erasing first would flicker.
  if (nType != SIZE_MINIMIZED && cx > 0 && cy > 0) Invalidate(FALSE);
}

BOOL CEffectCompareWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  // The message is consumed whatever its lParam; just the value 1 places the cursor.
  if (message == QOM_DRAW_TOOL) {
    if (lParam == 1) PlaceCursorAtLastDate(1);
    *pResult = 0;
    return TRUE;
  }
  return CToolPaneBase::OnMessage(message, wParam, lParam, pResult);
}

void CEffectCompareWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
  // A double click toggles the inspector if it falls inside the chart and the parent is a pane;
  // otherwise the base class gets it.
  if (m_rcChart.PtInRect(point))
    if (auto* pane = DYNAMIC_DOWNCAST(CPaneWnd, GetParent())) {
      CToggleInspectorCommand command;
      command.Execute(pane);
      return;
    }
  CToolPaneBase::OnLButtonDblClk(nFlags, point);
}

BOOL CEffectCompareWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  // The page's colour style may bring its own cursor.
  auto* pane = DYNAMIC_DOWNCAST(CPaneWnd, GetParent());
  CPageViewWnd* view = pane ? pane->GetPageViewWnd() : nullptr;
  HCURSOR cursor = nullptr;
  // Both the call's result and the handle are checked, so a style without a usable cursor falls
  // through to the base class. TRUE tells Windows that the cursor has been set.
  if (view && view->GetStyleCursor(&cursor) && cursor) {
    ::SetCursor(cursor);
    return TRUE;
  }
  return CToolPaneBase::OnSetCursor(pWnd, nHitTest, message);
}

// ---- Layout ----

void CEffectCompareWnd::LayoutAreas(const CRect& client) {
  // Works in two ways. While a widest label from ComputeScale is pending, just the horizontal
  // edges are fitted to it, which preserves the tops set by DrawTitle. Otherwise all three
  // rectangles are rebuilt from the client area.
  CRect rc = client;
  if (!m_calc->GetModeData() || rc.IsRectEmpty() || !TextFont() || !DigitFont()) return;
  CClientDC dc(this);
  CFontRef* digit = DigitFont();
  CFont* old = dc.SelectObject(digit->GetFont());
  rc.DeflateRect(2, 2);
  const int labelW = m_calc->GetWidestLabel().empty() ? 0 : EcTextWidth(&dc, m_calc->GetWidestLabel());
  const int h = EcTextHeight(&dc, "9");
  dc.SelectObject(old);
  if (!m_calc->GetWidestLabel().empty()) {
    // In a client 200 wide, rc runs from 2 to 198. A label 30 wide puts the percentage column at
    // 168 to 198, ends the date strip at 166 and the chart at 165.
    m_rcYLabel.left = rc.right - labelW;
    m_rcYLabel.right = rc.right;
    m_rcXLabel.right = std::max(rc.left, rc.right - labelW - 2);
    m_rcChart.right = m_rcXLabel.right - 1;
    // Clearing the label marks it as used, so the next call, for example from OnSize, does the
    // full layout again.
    m_calc->ClearWidestLabel();
    return;
  }
  // No label is pending from here on, so labelW is 0 and the percentage column has no width yet.
  // The strip holds a tick of h / 2, a gap of 2 and a text line: 7 + 2 + 14 = 23 pixels for h =
  // 14, the same sums as in DrawXLabels.
  const int stripTop = rc.bottom - h / 2 - h - 2;
  m_rcXLabel = CRect(rc.left, stripTop, rc.right - labelW - 2, rc.bottom);
  m_rcYLabel = CRect(rc.right - labelW, rc.top, rc.right, rc.bottom);
  CRect rest(rc.left, rc.top, std::max(rc.left, rc.right - labelW - 2), stripTop);
  if (rest.bottom < rest.top) rest.bottom = rest.top;
  if (rc.Width() <= labelW) {
    m_rcYLabel.SetRectEmpty();
    m_rcXLabel.SetRectEmpty();
    rest.right = rest.left;
  }
  // The pixel taken off on each side is where DrawChart puts its frame, just outside m_rcChart.
  rest.DeflateRect(1, 1);
  if (rest.right < rest.left) rest.right = rest.left;
  m_rcChart = rest;
}

// ---- Painting ----

void CEffectCompareWnd::OnPaint() {
  CPaintDC dc(this);
  CRect client;
  GetClientRect(&client);
  CDC mem;
  CBitmap bitmap;
  // The bitmap is made compatible with the window's DC, since a new memory DC holds a monochrome
  // bitmap. Sizes are raised to 1 for an empty client area. If either object cannot be made, the
  // chart is drawn straight to the window.
  if (!mem.CreateCompatibleDC(&dc) ||
      !bitmap.CreateCompatibleBitmap(&dc, std::max(client.Width(), 1), std::max(client.Height(), 1))) {
    OnDraw(&dc);
    return;
  }
  CBitmap* old = mem.SelectObject(&bitmap);
  OnDraw(&mem);
  dc.BitBlt(0, 0, client.Width(), client.Height(), &mem, 0, 0, SRCCOPY);
  // The bitmap must be out of the memory DC before it is destroyed, as GDI does not delete a
  // selected bitmap.
  mem.SelectObject(old);
}

CColorScheme* CEffectCompareWnd::GetFrameColorTable() { return pane::shared::ColorsOf(this); }

// Draws nothing without colours, mode data or the digit font, or when the window is lower than one
// digit line. DrawChart has to run before DrawXLabels because it fills the label positions, and
// the tools come last to lie on top.
void CEffectCompareWnd::OnDraw(CDC* pDC) {
  CColorScheme* colors = GetFrameColorTable();
  CEffectModeData* data = m_calc->GetModeData();
  CFontRef* digit = DigitFont();
  if (!colors || !data || !digit) return;
  CRect client;
  GetClientRect(&client);
  CFont* old = pDC->SelectObject(digit->GetFont());
  const int h = EcTextHeight(pDC, "9");
  if (client.Height() >= h) {
    CRect clip;
    pDC->GetClipBox(&clip);
    // An empty clip box would leave the background unpainted, so the whole client area is filled
    // instead.
    if (clip.IsRectEmpty()) clip = client;
    pDC->FillSolidRect(&clip, EcColorOf(colors, kEcBackColor));
    DrawChart(pDC, colors);
    DrawXLabels(pDC, colors);
    if (!IsToolDrawSuppressed())
      if (CToolMgr* mgr = GetToolMgr()) mgr->DrawTools(this, pDC, 0);
  }
  pDC->SelectObject(old);
}

void CEffectCompareWnd::DrawChart(CDC* pDC, CColorScheme* colors) {
  // Cleared before the early returns below, so that DrawXLabels cannot show the dates of an
  // earlier paint.
  m_xPos.clear();
  m_xTexts.clear();
  m_xRects.clear();
  CEffectModeData* data = m_calc->GetModeData();
  CStockKey* main = m_calc->GetMainKey();
  CRect client;
  GetClientRect(&client);
  auto series = m_calc->FindSeriesOf(main);
  const bool hasData = (series && series->GetCount() > 0) || m_calc->HasOtherSeries();
  // BuildDateAxis returns the number of dates, so last is the highest axis index, or -1 when there
  // is nothing to plot.
  const int last = hasData ? m_calc->BuildDateAxis() - 1 : -1;
  if (!main || !hasData || last < 0) {
    LayoutAreas(client);
    DrawTitle(pDC, colors, false);
    DrawEmptyChart(pDC, colors);
    return;
  }
  m_calc->ComputeSeries();
  // The measuring pass draws no text but sets the chart's top from the number of title lines.
  // ComputeScale needs that height, and LayoutAreas then needs the widest label that the scale
  // produced. In another order the scale would be computed for the wrong area.
  DrawTitle(pDC, colors, true);
  const int h = EcTextHeight(pDC, "9");
  m_calc->ComputeScale(main, m_rcChart, h);
  LayoutAreas(client);
  if (m_rcChart.left >= m_rcChart.right) return;
  DrawTitle(pDC, colors, false);
  // A chart without height still has its title drawn by now; one without width has already
  // returned with no title.
  if (m_rcChart.top >= m_rcChart.bottom) return;
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  CRect frame(m_rcChart.left - 1, m_rcChart.top - 1, m_rcChart.right + 1, m_rcChart.bottom + 1);
  pDC->FillSolidRect(&frame, EcColorOf(colors, kEcFrameFill));
  pDC->Draw3dRect(&frame, EcColorOf(colors, kEcFrameBorder), EcColorOf(colors, kEcFrameBorder));
  const bool daily = effect_calc::PeriodOf(data->GetFreqType()) == effect_calc::kDay;
  // Monthly keys read as yyyymm: they are labelled as the first of their month.
  const bool monthly = effect_calc::PeriodOf(data->GetFreqType()) == effect_calc::kMonth;
  // BuildXLabels reads the year as key / 10000 and the month as key / 100 % 100. Day and week keys
  // already have that shape; the month key 202403 becomes 20240300 to match.
  std::vector<int> dates;
  const auto& axis = m_calc->GetAxis();
  for (int i = 0; i <= last && i < static_cast<int>(axis.size()); ++i)
    dates.push_back(monthly ? axis[i] * 100 : axis[i]);
  BuildXLabels(pDC, dates, daily);
  // The vertical grid lines stand at the positions of the kept labels, so they can be drawn only
  // after BuildXLabels.
  if (data->GetDrawGrid())
    for (int x : m_xPos) EcSolidLine(pDC, x, m_rcChart.top, x, m_rcChart.bottom, EcColorOf(colors, kEcGridColor));
  DrawYLabels(pDC, colors, data->GetDrawGrid() != 0);
  const auto& others = data->GetOthers();
  // Entries are painted from last to first, so where lines cross an earlier entry covers a later
  // one. The main line follows, one pixel wider, above them all.
  for (int entry = effect_calc::kOthers - 1; entry >= 0; --entry) {
    if (others[entry].empty()) continue;
    // The order of the host's slots need not be that of the settings, so they are matched by id.
    // The series comes from the slot and the colour from the entry.
    for (int slot = 0; slot < effect_calc::kOthers; ++slot) {
      CStockKey* key = m_calc->GetOtherKey(slot);
      std::string id;
      if (key) key->GetID(id);
      if (!key || id != win::Trim(others[entry]) || !m_calc->FindSeriesOf(key)) continue;
      DrawLine(pDC, m_calc->GetOtherSeries(slot), data->GetLineWidth(),
               EcColorOf(colors, kEcFirstOtherColor + entry));
      break;
    }
  }
  DrawLine(pDC, m_calc->GetMainSeries(), data->GetLineWidth() + 1, EcColorOf(colors, kEcMainColor));
  pDC->SetBkMode(oldMode);
}

void CEffectCompareWnd::DrawLine(CDC* pDC, const std::deque<double>& series, int nWidth,
                                 COLORREF color) {
  CPen pen(PS_SOLID, nWidth, color);
  CPen* old = pDC->SelectObject(&pen);
  // All series share the axis's last index, so the same position j falls on the same x for each
  // symbol, whatever the length of its history.
  const int last = m_calc->GetLastIndex();
  bool started = false;
  for (size_t j = 0; j < series.size(); ++j) {
    // A missing value does not break the line: 1, missing, 3 is drawn as one straight stroke from
    // the first to the third point. A series with a single value draws nothing, as only MoveTo
    // runs.
    if (series[j] == effect_calc::kMissing) continue;
    const int x = effect_calc::IndexToX(static_cast<int>(j), m_rcChart, 0, last);
    const int y = effect_calc::ValueToY(series[j], m_rcChart, m_calc->GetScaleTop(), m_calc->GetScaleBottom());
    if (!started) {
      pDC->MoveTo(x, y);
      started = true;
    } else {
      pDC->LineTo(x, y);
    }
  }
  // The old pen goes back before the local pen is destroyed at the end of the method.
  pDC->SelectObject(old);
}

void CEffectCompareWnd::BuildXLabels(CDC* pDC, const std::vector<int>& dates, bool bDaily) {
  // The width of two digits is added to each label's rectangle as the least gap to the next one.
  const int w99 = EcTextWidth(pDC, "99");
  const int count = static_cast<int>(dates.size());
  int prev = 0;
  // Keeps a label if it ends inside the chart and touches none kept before. The rectangles span
  // the full chart height, so only their horizontal extent decides.
  auto place = [&](int i, const std::string& text, int key) {
    const int x = effect_calc::IndexToX(i, m_rcChart, 0, count - 1);
    CRect rc(x, m_rcChart.top, x + EcTextWidth(pDC, text) + w99, m_rcChart.bottom);
    if (rc.right > m_rcChart.right) return;
    bool overlaps = false;
    for (const CRect& kept : m_xRects) {
      CRect both;
      if (both.IntersectRect(&kept, &rc)) overlaps = true;
    }
    if (!overlaps) {
      m_xPos.push_back(x);
      m_xTexts.push_back(text);
      m_xRects.push_back(rc);
    }
    // The period counts as handled even when its label overlapped and was dropped. Otherwise the
    // next day of the same month would try again and label the month at some later day.
    prev = key;
  };
  for (int i = 0; i < count; ++i) {
    const int key = dates[i];
    // The first date gets a year label, and so does the first date of each new year: 20231229
    // followed by 20240102 yields a label for 2024 and month 1.
    if (i == 0 || key / 10000 != prev / 10000) place(i, EcFormat2(kEcYearMonthText, key / 10000, key / 100 % 100), key);
  }
  // Month labels come second, so a year label keeps its place.
  if (!bDaily) return;
  // This pass begins with prev from the last year label tried. For dates from 20231115 to
  // 20240220, November differs from 202401 and is tried again, but overlaps its own year label and
  // is dropped; December then gets month and day if there is room.
  for (int i = 0; i < count; ++i) {
    const int key = dates[i];
    if (key / 100 != prev / 100) place(i, EcFormat2(kEcYearMonthText, key / 100 % 100, key % 100), key);
  }
}

void CEffectCompareWnd::DrawXLabels(CDC* pDC, CColorScheme* colors) {
  if (m_rcXLabel.IsRectEmpty()) return;
  const COLORREF color = EcColorOf(colors, kEcDateColor);
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF oldColor = pDC->SetTextColor(color);
  const int w9 = EcTextWidth(pDC, "9");
  for (size_t i = 0; i < m_xPos.size(); ++i) {
    const int x = m_xPos[i];
    const int h = EcTextHeight(pDC, m_xTexts[i]);
    // The tick takes the upper half line of the strip and the text starts 2 pixels below it, half
    // a digit left of the tick.
    pDC->FillSolidRect(x, m_rcXLabel.top, 1, h / 2, color);
    CRect rc(x - w9 / 2, m_rcXLabel.top + h / 2 + 2, m_rcXLabel.right - 1, m_rcXLabel.top + h / 2 + 2 + h);
    pDC->DrawText(m_xTexts[i].c_str(), -1, &rc, DT_SINGLELINE | DT_VCENTER);
  }
  pDC->SetTextColor(oldColor);
  pDC->SetBkMode(oldMode);
}

void CEffectCompareWnd::DrawYLabels(CDC* pDC, CColorScheme* colors, bool bGrid) {
  if (m_rcChart.IsRectEmpty()) return;
  const int h = EcTextHeight(pDC, "9");
  if (m_rcChart.Height() < h) return;
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  const COLORREF oldColor = pDC->SetTextColor(EcColorOf(colors, kEcLabelColor));
  // Each label is centred on its y. One that would rise above the column's top, which DrawTitle
  // put under the title lines, is skipped together with its grid line.
  for (const auto& [y, text] : m_calc->GetYLabels()) {
    CRect rc(m_rcYLabel.left, y - h / 2, m_rcYLabel.right, y - h / 2 + h);
    if (rc.top < m_rcYLabel.top) continue;
    pDC->DrawText(text.c_str(), -1, &rc, DT_SINGLELINE | DT_VCENTER);
    if (bGrid) EcSolidLine(pDC, m_rcChart.left, y, m_rcChart.right, y, EcColorOf(colors, kEcGridColor));
  }
  pDC->SetTextColor(oldColor);
  pDC->SetBkMode(oldMode);
}

void CEffectCompareWnd::DrawEmptyChart(CDC* pDC, CColorScheme* colors) {
  pDC->FillSolidRect(&m_rcChart, EcColorOf(colors, kEcFrameFill));
  pDC->Draw3dRect(&m_rcChart, EcColorOf(colors, kEcFrameBorder), EcColorOf(colors, kEcFrameBorder));
  // Without data the calendar days of the date-range bar stand on the date axis.
  CEffectModeData* data = m_calc->GetModeData();
  std::time_t start = 0, end = 0;
  if (IEffectPaneHost* host = Host()) host->GetRangeBarDates(&start, &end);
  const int startYmd = start > 0 ? effect_calc::YmdOf(start) : 0;
  const int endYmd = end > 0 ? effect_calc::YmdOf(end) : 0;
  // The end day is not counted: from midnight on the 1st to midnight on the 4th gives 3 days, the
  // 1st to the 3rd.
  const int days = static_cast<int>((end - start) / 86400);
  // An unset bound has become 0 and fails the year test, so no dates are drawn for a range that is
  // open on one side.
  if (data && startYmd / 10000 >= 1971 && endYmd / 10000 >= 1971 && days >= 1) {
    std::vector<int> dates;
    std::tm day{};
    localtime_r(&start, &day);
    for (int k = 0; k < days; ++k) {
      // mktime normalises a day past the month's end, so 30 January plus 3 becomes day 33 and then
      // 2 February in a common year comes out right as well as in a leap year.
      std::tm at = day;
      at.tm_mday += k;
      at.tm_hour = 12;  // clear of a daylight-saving hour
      at.tm_isdst = -1;
      dates.push_back(effect_calc::YmdOf(std::mktime(&at)));
    }
    // These dates are calendar days at any frequency; the flag merely adds month labels for the
    // daily one.
    BuildXLabels(pDC, dates, effect_calc::PeriodOf(data->GetFreqType()) == effect_calc::kDay);
    if (data->GetDrawGrid() && !m_rcChart.IsRectEmpty())
      for (int x : m_xPos)
        EcSolidLine(pDC, x, m_rcChart.top, x, m_rcChart.bottom, EcColorOf(colors, kEcGridColor));
  }
  const int h = EcTextHeight(pDC, "9");
  // At most 12 bands, each at least one digit line high. A chart 300 high with h = 14 gets 12
  // bands of (300 - 4) / 12 = 24 pixels, which makes 11 lines.
  int n = h > 0 ? std::min(m_rcChart.Height() / h, 12) : 0;
  if (n > 1 && !m_rcChart.IsRectEmpty()) {
    const int spacing = (m_rcChart.Height() - 4) / n;
    for (int i = 1; i < n; ++i)
      EcSolidLine(pDC, m_rcChart.left, m_rcChart.top + spacing * i, m_rcChart.right,
                m_rcChart.top + spacing * i, EcColorOf(colors, kEcGridColor));
  }
}

// ---- Title line ----

std::string CEffectCompareWnd::FitNumberText(const std::string& text, int nWidth, int nTextWidth,
                                             int nFirstWidth, int nDotWidth) {
  // Cuts a number to the width and ends it with up to three dots. With digits 8 wide and dots 4,
  // "123.45" takes 44; in 36 pixels the dots use 12, the other 24 hold three digits, and the
  // result is "123...". Nothing is returned if even the first character does not fit.
  if (nTextWidth < nWidth) return text;
  if (nWidth < nFirstWidth || nFirstWidth <= 0) return std::string();
  // The width of one character is set aside before the dots are counted, so a narrow space gets
  // fewer dots rather than no digit.
  const int dots = nDotWidth > 0 ? std::min((nWidth - nFirstWidth) / nDotWidth, 3) : 0;
  const int room = nWidth - dots * nDotWidth;
  int used = 0;
  size_t kept = 0;
  while (kept < text.size()) {
    const int w = text[kept] == '.' ? nDotWidth : nFirstWidth;
    if (used + w > room) break;
    used += w;
    ++kept;
  }
  if (kept == 0) kept = 1;
  return text.substr(0, kept) + std::string(static_cast<size_t>(std::max(dots, 0)), '.');
}

bool CEffectCompareWnd::HasMarketTag(const CStockKey* pKey) {
  // One matching field is enough. DrawTitle reserves the tag's width by this test in both passes,
  // even if no label is found for the tag afterwards.
  if (!pKey) return false;
  const int32_t market = pKey->GetField(FIELD_STATUS);
  const int32_t board = pKey->GetField(FIELD_MARKET_STATE);
  return market == 50 || market == 51 || market == 55 || board == 49 || board == 50;
}

// Runs twice per paint with data: once to measure and once to draw. Both passes must advance the
// line in the same way, or the chart's top would not fit the title actually drawn. The title
// entries and the list of new alert icons are rebuilt in each pass.
void CEffectCompareWnd::DrawTitle(CDC* pDC, CColorScheme* colors, bool bMeasure) {
  CEffectModeData* data = m_calc->GetModeData();
  CFontRef* text = TextFont();
  CFontRef* digit = DigitFont();
  if (!data || !text || !digit) return;
  CRect client;
  GetClientRect(&client);
  CFont* old = pDC->SelectObject(text->GetFont());
  const std::string lineText = win::LoadStringText(kEcLineHeightText);
  const int textH = EcTextHeight(pDC, lineText);
  pDC->SelectObject(digit->GetFont());
  const int digitH = EcTextHeight(pDC, "9");
  const int w9 = EcTextWidth(pDC, "9");
  const int half = w9 / 2;
  const int lineH = std::max(digitH, textH);
  CRect line(client.left, client.top, client.right, client.top + lineH);
  std::time_t start = 0, end = 0;
  int startKey = 0, endKey = 0;
  // Without a valid range the prices still appear, but each change stays "--".
  const bool range = m_calc->GetCompareRange(&start, &end) && m_calc->GetRangeKeys(start, end, &startKey, &endKey);
  m_title.clear();
  m_newAlerts.clear();
  pDC->SelectObject(text->GetFont());
  const int glyphH = EcTextHeight(pDC, "國");
  const bool modeTwo = IsDisplayModeTwo();
  // The icon is one pixel lower than a text glyph, 16 if the font gives no useful height, and
  // takes no height in display mode two.
  const int iconH = modeTwo ? 0 : (glyphH > 1 ? glyphH - 1 : 16);
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  // Lays out one symbol from the current line position and moves it on, so the order of calls is
  // the order on screen. A negative slot marks the main symbol.
  auto entry = [&](CStockKey* key, const std::string& id, int color, int slot) {
    const bool first = slot < 0;
    TitleEntry t;
    t.id = id;
    t.slot = slot;
    GetSymbolDisplayName(t.name, id, std::string(), FALSE);
    auto series = m_calc->FindSeriesOf(key);
    const bool hasData = series && series->GetCount() > 0 && m_calc->GetLastIndex() >= 0;
    const int price = m_calc->GetLastPrice(key);
    t.price = EcPriceText(key, price);
    t.change = "--";
    if (hasData && t.price != "--" && range) {
      // The change runs from the close of the first stored bar to the last price: 11000 against
      // 10000 gives (+10.00%). A zero or missing close is excluded because it is the divisor.
      const QOHistData& bar = series->GetHist()[0];
      const int firstKey = m_calc->ToDateKey(bar.nCalDate > 0 ? bar.nCalDate : bar.nDate);
      if (endKey >= firstKey && bar.nClose != 0 && bar.nClose != FIELD_NO_VALUE) {
        const double c = (static_cast<double>(price) - bar.nClose) * 100.0 / bar.nClose;
        char buf[48];
        // Only a rise needs its sign written out; a fall brings its own minus and zero has none.
        std::snprintf(buf, sizeof buf, c > 0 ? "(+%.2f%%)" : "(%.2f%%)", c);
        t.change = buf;
      }
    }
    pDC->SelectObject(text->GetFont());
    const int P = EcTextHeight(pDC, "國");
    if (HasMarketTag(key) && (hasData || !first)) {
      // For a glyph height of 16 the tag is a square of 17, centred in the line. The line then
      // moves by 22: 2 before the tag, 17 for it and 3 after.
      t.tag = CRect(line.left + 2, line.top + (lineH - P - 1) / 2, line.left + 2 + P + 1,
                    line.top + (lineH - P - 1) / 2 + P + 1);
      std::string label;
      COLORREF fore = 0, back = 0;
      if (!bMeasure && GetMarketTagStyle(key->GetField(FIELD_STATUS), key->GetField(FIELD_MARKET_STATE),
                                         &label, &fore, &back, colors) &&
          !label.empty()) {
        pDC->FillSolidRect(&t.tag, back);
        pDC->Draw3dRect(&t.tag, fore, fore);
        const COLORREF oldText = pDC->SetTextColor(fore);
        CRect rcLabel = t.tag;
        pDC->DrawText(label.c_str(), -1, &rcLabel, DT_CENTER | DT_VCENTER | DT_SINGLELINE);
        pDC->SetTextColor(oldText);
      }
      line.left += P + 6;
    }
    const int nameW = EcTextWidth(pDC, t.name);
    pDC->SelectObject(digit->GetFont());
    const int priceW = data->GetHidePrice() ? 0 : EcTextWidth(pDC, t.price);
    const int changeW = data->GetHidePrice() ? 0 : EcTextWidth(pDC, t.change);
    const int total = data->GetHidePrice() ? nameW + w9 : nameW + priceW + changeW + w9 + half;
    // The main symbol stays on the first line however narrow the window is. Another one starts a
    // new line, 2 pixels lower, when its whole entry does not fit.
    if (!first && line.right - line.left < total) {
      line.top = line.bottom + 2;
      line.bottom = line.top + lineH;
      line.left = client.left;
    }
    t.rc = CRect(line.left, line.top, std::min(line.right, line.left + total), line.bottom);
    const int avail = line.right - line.left;
    // The space left selects the form. With name 60, price 40, change 50 and a digit of 8, 162
    // pixels show everything, 108 to 161 name and price, and 65 to 107 the name with a shortened
    // price.
    const bool full = avail >= total;
    const bool withPrice = avail >= nameW + priceW + w9;
    pDC->SetTextColor(EcColorOf(colors, color));
    // The position advances in the measuring pass too; only the output is left out.
    auto draw = [&](CFontRef* font, const std::string& s, int w, UINT extra) {
      CRect rc(line.left, line.top, line.left + w, line.bottom);
      if (!bMeasure) {
        pDC->SelectObject(font->GetFont());
        pDC->DrawText(s.c_str(), -1, &rc, DT_SINGLELINE | DT_VCENTER | extra);
      }
      line.left += w + half + 1;
    };
    const bool nameFits = avail >= nameW + half + 1;
    // A symbol of a special trading state has its name on the state's background.
    if (hasData && full && !data->GetHidePrice() && !bMeasure) {
      COLORREF nameColor = EcColorOf(colors, color);
      if (FillStateCellBackground(key, pDC, colors,
                                  CRect(line.left, line.top, line.left + nameW, line.bottom),
                                  &nameColor, id))
        pDC->SetTextColor(nameColor);
    }
    draw(text, t.name, nameW, DT_NOPREFIX);
    // Names alone stand a digit apart from their icons.
    if (data->GetHidePrice()) line.left += w9 - half;
    // The alert icon follows the name, except in the name-alone form and without data.
    if (hasData && (data->GetHidePrice() || withPrice || nameFits)) {
      // The main symbol's icon is placed at once. Those of the others are collected with their
      // rectangles and handled together by SyncOtherAlertIcons at the end.
      if (first) {
        if (!modeTwo) PlaceMainAlertIcon(pDC, line, id, iconH, half, !bMeasure);
      } else {
        m_newAlerts.push_back(
            SymbolAlertInfo{id, CRect(line.left, line.top, line.left + iconH, line.bottom)});
        line.left += iconH + half + 1;
      }
    }
    if (!data->GetHidePrice() && withPrice) {
      draw(digit, t.price, priceW, 0);
      if (full) draw(digit, t.change, changeW, 0);
    } else if (!data->GetHidePrice() && nameFits) {
      // Only part of the price fits: it is shortened with dots.
      pDC->SelectObject(digit->GetFont());
      const int room = line.right - line.left;
      const std::string fitted =
          FitNumberText(t.price, room, priceW, t.price.empty() ? 0 : EcTextWidth(pDC, t.price.substr(0, 1)),
                        EcTextWidth(pDC, "."));
      draw(digit, fitted, room, 0);
      // The line is used up, so the next symbol finds no room and wraps.
      line.left = line.right;
    }
    m_title.push_back(t);
    // Repeated for each entry, so the chart and the percentage column end up 2 pixels below the
    // last title line.
    m_rcChart.top = m_rcYLabel.top = line.bottom + 2;
  };
  CStockKey* main = m_calc->GetMainKey();
  std::string mainId;
  if (main) main->GetID(mainId);
  if (main) entry(main, mainId, kEcMainColor, -1);
  const auto& others = data->GetOthers();
  // Symbols appear in the order of the settings, and the colour index is the same entry index that
  // DrawChart uses, so a title and its line match.
  for (int i = 0; i < effect_calc::kOthers; ++i) {
    const std::string id = win::Trim(others[i]);
    if (id.empty()) continue;
    for (int slot = 0; slot < effect_calc::kOthers; ++slot) {
      CStockKey* key = m_calc->GetOtherKey(slot);
      std::string keyId;
      if (key) key->GetID(keyId);
      if (key && keyId == id) {
        entry(key, id, kEcFirstOtherColor + i, slot);
        break;
      }
    }
  }
  // Covers a title without any entry, where the lambda has not set the tops.
  if (!main) m_rcChart.top = m_rcYLabel.top = line.bottom + 2;
  SyncOtherAlertIcons(pDC, !bMeasure && !modeTwo);
  pDC->SetBkMode(oldMode);
  pDC->SelectObject(old);
}

// ---- Host calls ----

namespace {
// A quote notice's field list (count at byte 20, 16-bit ids from byte 24, within the record's
// 384 bytes) is empty or names field 1.
bool EcFieldsHoldPrice(const void* pRecord) {
  // The limit is (384 - 24) / 2 = 180 ids. A larger count in the record is cut to it, so the loop
  // does not read past the record's end.
  constexpr int kMaxIds = (384 - 24) / 2;
  const auto* bytes = static_cast<const unsigned char*>(pRecord);
  int32_t count = 0;
  // memcpy reads the number without assuming that the record is aligned for an int.
  std::memcpy(&count, bytes + 20, sizeof count);
  if (count <= 0) return true;
  count = std::min(count, kMaxIds);
  for (int i = 0; i < count; ++i) {
    uint16_t id = 0;
    std::memcpy(&id, bytes + 24 + 2 * i, sizeof id);
    if (id == 1) return true;
  }
  return false;
}

// Whether the notice names the key: the symbol text at the record's start (within the 20 bytes
// before its field list) is the key's id or read id.
bool EcNoticeConcerns(const CStockKey* pKey, const void* pRecord) {
  // strnlen stops after 20 bytes, so a symbol text that fills its field without a terminator is
  // still read within bounds.
  const auto* text = static_cast<const char*>(pRecord);
  return pKey && pKey->IsMyID(std::string(text, strnlen(text, 20)));
}
}  // namespace

int CEffectCompareWnd::ReloadAll() {
  if (!m_calc->GetModeData()) return 0;
  CToolMgr* mgr = GetToolMgr();
  const bool active = mgr && mgr->IsToolActiveOn(this);
  // The cursor stands on dates that may go with the reload: it is hidden until placed again.
  if (active) {
    CancelToolDrag();
    ShowToolCursor(FALSE, FALSE);
  }
  // The whole cache goes first, so series of symbols no longer selected do not remain after the
  // reload.
  m_calc->ClearSeriesCache();
  if (CStockKey* key = m_calc->GetMainKey()) m_calc->ReloadSymbol(key, 0);
  for (int slot = 0; slot < effect_calc::kOthers; ++slot)
    if (CStockKey* key = m_calc->GetOtherKey(slot)) m_calc->ReloadSymbol(key, 0);
  // The cursor is placed after the reload because its date and value are looked up in the new
  // series.
  if (active) PlaceCursorAtLastDate(1);
  Invalidate(FALSE);
  return 1;
}

// With nHandled set, the notice is taken to concern the main symbol. Otherwise the other symbols
// are asked in slot order, and the first that accepts it becomes the target. If none does, the
// target is still the main symbol.
int CEffectCompareWnd::OnMVDataNotify(int nType, const void* pRecord, int nHandled) {
  CStockKey* main = m_calc->GetMainKey();
  if (!m_calc->GetModeData() || !main || !pRecord) return 0;
  CStockKey* target = main;
  if (!nHandled)
    for (int slot = 0; slot < effect_calc::kOthers; ++slot)
      if (CStockKey* key = m_calc->GetOtherKey(slot))
        if (int got = key->OnMVSDataNotify(nType, pRecord)) {
          target = key;
          nHandled = got;
          break;
        }
  const bool concerns = EcNoticeConcerns(target, pRecord);
  // Cases that break go on to the cursor update and repaint below. A return of 0 leaves the window
  // untouched, and a return of 1 repaints without moving the cursor.
  switch (nType) {
    case 1:
    case 2:
      if (!nHandled) return 0;
      break;
    case 3:
      if (concerns) target->UpdateQuote();
      break;
    case 6: {
      // A history notice whose flag at byte 20 is 1: the history changed.
      uint16_t flag = 0;
      std::memcpy(&flag, static_cast<const char*>(pRecord) + 20, sizeof flag);
      if (concerns && flag == 1) m_calc->ReloadSymbol(target, 0);
      break;
    }
    case 10:
      if (!nHandled) return 0;
      m_calc->ReloadSymbol(target, 0);
      break;
    case 4:
    case 5:
      if (concerns && EcFieldsHoldPrice(pRecord)) {
        m_calc->ReloadSymbol(target, 0);
        Invalidate(FALSE);
        return 1;
      }
      break;
    case 13:
    case 14:
      if (!nHandled) return 0;
      m_calc->ReloadSymbol(target, 0);
      Invalidate(FALSE);
      return 1;
    default:
      break;
  }
  // The cursor follows new data only if it stood at the last bar; one moved to an earlier date
  // stays there.
  if (CToolMgr* mgr = GetToolMgr())
    if (mgr->IsToolActiveOn(this) && IsCursorAtLastBar()) PlaceCursorAtLastDate(0);
  Invalidate(FALSE);
  return nHandled;
}

int CEffectCompareWnd::ResetData() {
  // The calculator is reset even without mode data; the cursor and repaint need it.
  m_calc->ResetData();
  if (!m_calc->GetModeData()) return 0;
  if (CToolMgr* mgr = GetToolMgr())
    if (mgr->IsToolActiveOn(this)) {
      CancelToolDrag();
      ActivateTool();
      PlaceCursorAtLastDate(1);
    }
  Invalidate(FALSE);
  return 1;
}

// Uses the last axis date and the first symbol, main one first, that has a bar there. If none has,
// it returns FALSE and leaves the cursor alone.
BOOL CEffectCompareWnd::PlaceCursorAtLastDate(int nFlag) {
  CEffectModeData* data = m_calc->GetModeData();
  if (!data) return FALSE;
  const int n = m_calc->BuildDateAxis();
  if (n <= 0) return FALSE;
  const int k = m_calc->GetAxis().back();
  std::vector<std::string> ids = {win::Trim(data->GetSymbol())};
  for (const std::string& other : data->GetOthers()) ids.push_back(win::Trim(other));
  for (const std::string& id : ids) {
    if (id.empty()) continue;
    const int b = m_calc->FindBarIndex(k, id);
    if (b < 0) continue;
    auto series = m_calc->FindSeries(0, id.c_str(), nullptr);
    const double value = series ? CEffectCompareCalc::ReturnAt(*series, b) : 0;
    ActivateTool();
    MoveToolCursor(1, nFlag, value, k, n - 1);
    ShowToolCursor(1, nFlag);
    // Marks the cursor as standing at the last bar, which OnMVDataNotify tests before moving it
    // along with new data.
    SetCursorAtLastBar(TRUE);
    return TRUE;
  }
  return FALSE;
}

// ---- Drawing tools ----

BOOL CEffectCompareWnd::GetAreaRect(RECT* pRect, int nArea) {
  // There is a single chart area, so nArea is not looked at.
  if (!pRect) return FALSE;
  *pRect = m_rcChart;
  return TRUE;
}

int CEffectCompareWnd::HitTestArea(const POINT* pPoint, AreaInfo* pInfo, bool) {
  if (!pPoint) return -1;
  CRect rc = m_rcChart;
  // PtInRect excludes the bottom edge; with one more pixel above and below, a point exactly on the
  // chart's bottom line still hits. The sides are not widened.
  rc.InflateRect(0, 1);
  if (!rc.PtInRect(*pPoint) || !m_calc->GetMainKey()) return -1;
  if (pInfo && !GetAreaInfo(0, pInfo)) return -1;
  return 1;
}

BOOL CEffectCompareWnd::GetAreaInfo(int, AreaInfo* pInfo) {
  if (!pInfo) return FALSE;
  pInfo->rcArea = m_rcChart;
  pInfo->rcPlot = m_rcChart;
  pInfo->nFreqCode = m_calc->GetFrequency(m_calc->GetMainKey());
  return TRUE;
}

BOOL CEffectCompareWnd::PointToAnchor(int nArea, const POINT* pPoint, ToolAnchor* pAnchor) {
  AreaInfo info;
  if (nArea < 0 || !pPoint || !pAnchor || !GetAreaInfo(nArea, &info)) return FALSE;
  const int n = m_calc->BuildDateAxis();
  const int x = std::clamp(static_cast<int>(pPoint->x), static_cast<int>(m_rcChart.left),
                           static_cast<int>(m_rcChart.right));
  int y = pPoint->y;
  // A point above or below the chart is pulled one pixel inside the edge, so the value comes from
  // within the scale. x is clamped to the edges themselves.
  if (y < m_rcChart.top) y = m_rcChart.top + 1;
  if (y > m_rcChart.bottom) y = m_rcChart.bottom - 1;
  pAnchor->dValue = effect_calc::YToValue(y, m_rcChart, m_calc->GetScaleTop(), m_calc->GetScaleBottom());
  // On an empty axis the upper limit would be -1; max keeps the clamp's bounds in order, and the
  // anchor gets bar 0 with date 0.
  pAnchor->nBar = std::clamp(effect_calc::XToIndex(x, m_rcChart, 0, n - 1), 0, std::max(n - 1, 0));
  const auto& axis = m_calc->GetAxis();
  pAnchor->nDate = pAnchor->nBar < static_cast<int>(axis.size()) ? axis[pAnchor->nBar] : 0;
  return TRUE;
}

BOOL CEffectCompareWnd::AnchorToPoint(int, POINT* pPoint, const ToolAnchor* pAnchor, bool,
                                      int* pFlag) {
  if (!pPoint || !pAnchor) return FALSE;
  const int n = m_calc->BuildDateAxis();
  if (n <= 0) return FALSE;
  pPoint->x = effect_calc::IndexToX(pAnchor->nBar, m_rcChart, 0, n - 1);
  const int y = effect_calc::ValueToY(pAnchor->dValue, m_rcChart, m_calc->GetScaleTop(), m_calc->GetScaleBottom());
  // y is written only when the value lies inside the chart, while x is set regardless. The caller
  // must therefore give pPoint a usable y beforehand, as FormatCursorLabels does with the chart's
  // top.
  if (y >= m_rcChart.top && y <= m_rcChart.bottom) pPoint->y = y;
  if (pFlag) *pFlag = 1;
  return TRUE;
}

BOOL CEffectCompareWnd::IsAnchorVisible(const ToolAnchor* pAnchor, int, int) {
  // Tests against the axis as last built, without building it again. The size is cast before 1 is
  // subtracted, so an empty axis gives -1 and no bar is visible.
  return pAnchor && pAnchor->nBar >= 0 &&
         pAnchor->nBar <= static_cast<int>(m_calc->GetAxis().size()) - 1;
}

// ---- Inspector ----

namespace {
constexpr UINT kEcTimeText = 39003;
constexpr UINT kEcSymbolText = 39016;
constexpr UINT kEcCloseText = 41054;
constexpr UINT kEcChangeText = 41065;
constexpr UINT kEcReturnText = 40571;
constexpr UINT kEcNoValueText = 41169;
constexpr UINT kEcWeekText = 60076;
constexpr UINT kEcTipText = 43766;
// Upper bound for the rows written by GetCursorValueTexts, checked before each further symbol adds
// its four.
constexpr int kEcInspectorRows = 172;

std::string EcPercent(double v) {
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.2f%%", v);
  return buf;
}
}  // namespace

// Splits a period key by the current frequency: day 20240315 gives 2024/03/15, month 202403 gives
// 2024/03, and week key 20240311 gives 2024/03 followed by week 11. Without mode data the key is
// read as a day.
std::string CEffectCompareWnd::AnchorDateText(int nKey) const {
  CEffectModeData* data = m_calc->GetModeData();
  char buf[96];
  switch (data ? effect_calc::PeriodOf(data->GetFreqType()) : effect_calc::kDay) {
    case effect_calc::kWeek: {
      std::string week = win::LoadStringText(kEcWeekText);
      char wk[48];
      std::snprintf(wk, sizeof wk, week.empty() ? "%d" : week.c_str(), nKey % 100);
      std::snprintf(buf, sizeof buf, "%4d/%02d %s", nKey / 10000, nKey / 100 % 100, wk);
      break;
    }
    case effect_calc::kMonth:
      std::snprintf(buf, sizeof buf, "%4d/%02d", nKey / 100, nKey % 100);
      break;
    default:
      std::snprintf(buf, sizeof buf, "%4d/%02d/%02d", nKey / 10000, nKey / 100 % 100, nKey % 100);
      break;
  }
  return buf;
}

// Writes four rows or none and returns that number, so the caller can add it to its row count.
// pRows must have room for four.
int CEffectCompareWnd::AddSymbolRows(CStockKey* pKey, const std::string& id, int nColor,
                                     const ToolAnchor& anchor, std::string (*pRows)[4]) {
  auto series = m_calc->FindSeries(0, id.c_str(), nullptr);
  const QOHistData* bars = series ? series->GetHist() : nullptr;
  const int count = bars ? series->GetCount() : 0;
  if (count == 0) return 0;
  // The calendar date is used when the bar has one, the same choice as in DrawTitle, so that bar
  // keys and axis keys agree.
  auto keyOf = [&](int i) {
    const QOHistData& b = bars[i];
    return m_calc->ToDateKey(b.nCalDate > 0 ? b.nCalDate : b.nDate);
  };
  int bar = -1;
  if (anchor.nDate >= keyOf(0) && anchor.nDate <= keyOf(count - 1))
    for (int i = 0; i < count && bar < 0; ++i)
      if (keyOf(i) == anchor.nDate) bar = i;
  const std::string none = win::LoadStringText(kEcNoValueText);
  const std::string color = std::to_string(nColor);
  std::string name;
  GetSymbolDisplayName(name, id, std::string(), FALSE);
  std::string close = none, change = none;
  if (bar >= 0 && bars[bar].nClose >= 1) close = EcPriceText(pKey, bars[bar].nClose);
  // The change is against the previous bar, so the first bar has none. Closes of 100 and then 105
  // give 5.00%.
  if (bar > 0 && bars[bar].nClose > 0 && bars[bar - 1].nClose > 0)
    change = EcPercent((bars[bar].nClose - bars[bar - 1].nClose) * 100.0 / bars[bar - 1].nClose);
  // Without a bar at the date: the symbol's latest bar on an axis date before it.
  int at = bar;
  if (at < 0) {
    const auto& axis = m_calc->GetAxis();
    // With axis dates 1, 2, 3, 5, a cursor on 5 and bars on 1 and 2, the walk tries 5 and 3 and
    // stops at 2. It gives up before the symbol's first bar.
    for (auto it = std::upper_bound(axis.begin(), axis.end(), anchor.nDate); it != axis.begin();) {
      --it;
      if (*it < keyOf(0)) break;
      for (int i = count - 1; i >= 0 && at < 0; --i)
        if (keyOf(i) == *it) at = i;
      if (at >= 0) break;
    }
  }
  // The return may come from an earlier bar, so it can show a number while close and change show
  // the text for no value.
  const std::string ret = at >= 0 ? EcPercent(CEffectCompareCalc::ReturnAt(*series, at)) : none;
  const std::string rows[4][2] = {{win::LoadStringText(kEcSymbolText), name},
                                  {win::LoadStringText(kEcCloseText), close},
                                  {win::LoadStringText(kEcChangeText), change},
                                  {win::LoadStringText(kEcReturnText), ret}};
  for (int k = 0; k < 4; ++k) {
    // The columns are caption, value and colour slot as text; the fourth is cleared because the
    // caller may reuse its array.
    pRows[k][0] = rows[k][0];
    pRows[k][1] = rows[k][1];
    pRows[k][2] = color;
    pRows[k][3].clear();
  }
  return 4;
}

int CEffectCompareWnd::GetCursorValueTexts(int, const ToolAnchor* pAnchor, std::string (*pRows)[4]) {
  CEffectModeData* data = m_calc->GetModeData();
  if (!data || !pAnchor || !pRows || !GetFrameColorTable()) return 0;
  // AddSymbolRows searches the axis for earlier dates, so the axis is built before any rows are.
  m_calc->BuildDateAxis();
  pRows[0][0] = win::LoadStringText(kEcTimeText);
  pRows[0][1] = AnchorDateText(pAnchor->nDate);
  pRows[0][2] = std::to_string(kEcLabelColor);
  pRows[0][3].clear();
  int n = 1;
  n += AddSymbolRows(m_calc->GetMainKey(), win::Trim(data->GetSymbol()), kEcMainColor, *pAnchor,
                     pRows + n);
  const auto& others = data->GetOthers();
  for (int i = 0; i < effect_calc::kOthers && n + 4 <= kEcInspectorRows; ++i) {
    const std::string id = win::Trim(others[i]);
    if (id.empty()) continue;
    for (int slot = 0; slot < effect_calc::kOthers; ++slot) {
      CStockKey* key = m_calc->GetOtherKey(slot);
      std::string keyId;
      if (key) key->GetID(keyId);
      // A settings entry that no slot holds adds no rows.
      if (key && keyId == id) {
        n += AddSymbolRows(key, id, kEcFirstOtherColor + i, *pAnchor, pRows + n);
        break;
      }
    }
  }
  return n;
}

void CEffectCompareWnd::GetAnchorTipText(int, const ToolAnchor* pAnchor, std::string* pText) {
  CEffectModeData* data = m_calc->GetModeData();
  // On these early returns pText keeps what the caller put there.
  if (!pText || !pAnchor || pAnchor->nBar < 0 || !data) return;
  const std::string id = win::Trim(data->GetSymbol());
  std::string name;
  GetSymbolDisplayName(name, id, std::string(), FALSE);
  const int k = pAnchor->nDate;
  char date[48];
  switch (effect_calc::PeriodOf(data->GetFreqType())) {
    case effect_calc::kWeek:
      std::snprintf(date, sizeof date, "%02d/%02d Wk:%2d", k / 10000, k / 100 % 100, k % 100);
      break;
    case effect_calc::kMonth:
      std::snprintf(date, sizeof date, "%02d/%02d", k / 100, k % 100);
      break;
    default:
      std::snprintf(date, sizeof date, "%02d/%02d/%02d", k / 10000, k / 100 % 100, k % 100);
      break;
  }
  double prices[4] = {0, 0, 0, 0};
  const int b = m_calc->FindBarIndex(k, id);
  auto series = m_calc->FindSeries(0, id.c_str(), nullptr);
  if (b >= 0 && series) {
    const QOHistData& bar = series->GetHist()[b];
    const int values[4] = {bar.nOpen, bar.nHigh, bar.nLow, bar.nClose};
    for (int i = 0; i < 4; ++i) prices[i] = values[i] < 0 ? 0 : values[i] * 0.01;
  }
  std::string fmt = win::LoadStringText(kEcTipText);
  // A loaded format must take the same arguments in the same order: name and date as strings, then
  // open, high, low, close and the anchor's value as doubles.
  if (fmt.empty()) fmt = "%s %s %.2f %.2f %.2f %.2f %.2f%%";
  char buf[512];
  std::snprintf(buf, sizeof buf, fmt.c_str(), name.c_str(), date, prices[0], prices[1], prices[2],
                prices[3], pAnchor->dValue);
  *pText = buf;
}
