/*
 * Charts the deals of a stock key by minute: records are read through a callback, corrections and
 * the page's filter are applied, and the result fills m_series, which feeds the price scale, rate
 * line, volume bars and inspector rows. The corrections must be loaded and the sessions laid out
 * before the series is built, since building may lengthen the first session. A filter message runs
 * this chain through RecalcForDC. A reset empties m_series and may raise m_bSeriesEmptied; the
 * notice, symbol, activation and reload handlers test that flag after their base call and refill
 * through RefillSeries.
 */
#include "qo/tick/TickChartChequeRateWnd.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <ctime>

#include "qo/base/FontRef.h"
#include "qo/base/Messages.h"
#include "qo/base/ValueFormat.h"
#include "qo/chart/ToolMgr.h"
#include "qo/document/ColorScheme.h"
#include "qo/quote/QuoteFieldText.h"
#include "qo/tick/TickModeData.h"
#include "qoStock/StockKey.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CTickChartChequeRateModuleWnd, CTickChartModuleWnd)

namespace {

using chequerate::AddInspectorRow;

constexpr int kCrSlotBackground = 20;
constexpr int kCrSlotText = 21;
constexpr int kCrSlotLabel = 22;
constexpr int kCrSlotFlat = 27;
constexpr int kCrSlotChart = 41;
constexpr int kCrSlotVolume = 75;
constexpr int kCrSlotUp = 76;
constexpr int kCrSlotDown = 77;
constexpr int kCrSlotLine = 78;
constexpr UINT kCrCaption = 60300;
constexpr UINT kCrDateCaption = 60307;
// Width in pixels of the flat piece that leads into the rate line. DrawMinPrice and DrawMinVol
// both move their left edge by it, so a minute's bar stays under its point on the line.
constexpr int kCrStub = 10;

bool CrValidTime(UINT t) { return t != 0 && static_cast<int>(t) != INT_MIN; }

std::string CrMinuteText(int seconds) {
  if (seconds < 1 || seconds == INT_MIN) return "--:--";
  char text[16];
  std::snprintf(text, sizeof text, "%02d:%02d", seconds / 3600, seconds / 60 % 60);
  return text;
}

// The trade date of quote field 3 as "%Y/%m/%d".
std::string CrDateText(int value) {
  if (value == 0 || value == INT_MIN) return "--/--/--";
  return chequerate::LocalDateText(value);
}

}  // namespace

// ---- Data ----

chequerate::DealReader CTickChartChequeRateModuleWnd::Reader(CStockKey* pKey) {
  // The lambda holds this and pKey as raw pointers, so a reader must not outlive either. The list
  // kind is read at each use.
  return [this, pKey](int i, int field) { return GetTickField(pKey, m_nTickListKind, i, field); };
}

// The filter belongs to the pane's parent, two windows up. The dynamic_cast yields null when that
// window is missing or of another type, and the rules then apply no term or class test.
const chequerate::IChequeDealFilter* CTickChartChequeRateModuleWnd::PageFilter() const {
  CWnd* pane = GetParentPane();
  return pane ? dynamic_cast<const chequerate::IChequeDealFilter*>(pane->GetParent()) : nullptr;
}

// Without a pane no deal passes here, so BuildMinuteSeries yields an empty series. GetRefPrice
// goes to the rules directly and is not bound by this test.
BOOL CTickChartChequeRateModuleWnd::IsDealIncluded(CStockKey* pKey, int i) {
  if (!GetParentPane()) return FALSE;
  return chequerate::IsDealIncluded(Reader(pKey), GetTickRecordCount(pKey, m_nTickListKind), i,
                                    m_corrections, PageFilter());
}

BOOL CTickChartChequeRateModuleWnd::FindCorrection(int nSerial, int* pIndex) {
  return m_corrections.FindCorrection(nSerial, pIndex);
}

// Works from m_corrections as last loaded, so load the tables first. TRUE means that there were
// records, not that one of them passed the filter: the series may still be empty.
BOOL CTickChartChequeRateModuleWnd::BuildMinuteSeries(CStockKey* pKey) {
  m_series.Clear();
  const int count = pKey ? GetTickRecordCount(pKey, m_nTickListKind) : 0;
  if (count <= 0) return FALSE;
  chequerate::BuildMinuteSeries(
      Reader(pKey), count, m_corrections, [&](int i) { return IsDealIncluded(pKey, i); },
      &m_series);
  if (m_series.Count() > 0) {
    // A deal at or past the first session's end can move that end later. The end is held in
    // m_rateSessions, which also knows the limit, and in m_sessionEnds, so it is copied to keep
    // both alike.
    chequerate::ExtendMorningSession(&m_rateSessions, static_cast<int>(m_series.times.back()));
    if (!m_rateSessions.ends.empty() && !m_sessionEnds.empty())
      m_sessionEnds.front() = m_rateSessions.ends.front();
  }
  return TRUE;
}

void CTickChartChequeRateModuleWnd::LoadCorrections() {
  CStockKey* key = GetStockKey();
  if (!key) return;
  const BOOL updated = key->IsTickUpdated(m_nTickListKind);
  m_corrections.Load(Reader(key), GetTickRecordCount(key, m_nTickListKind));
  if (!updated) return;
  BuildMinuteSeries(key);
  if (GetSafeHwnd()) {
    InvalidateRect(nullptr, TRUE);
    UpdateWindow();
  }
}

void CTickChartChequeRateModuleWnd::FocusPane() {
  if (CWnd* pane = GetParentPane())
    if (pane->GetSafeHwnd()) pane->SetFocus();
}

// Each step feeds the next: tables, sessions, series, the ranges that read the series, then grids
// and label widths. pDC is null when OnFilterChanged runs before the chart has a window.
int CTickChartChequeRateModuleWnd::RecalcForDC(CDC* pDC, CStockKey* pKey, BOOL) {
  LoadCorrections();
  if (m_bTickMode) {
    BOOL moved = FALSE;
    ScrollToNewest(pKey, &moved);
    KeepNewestVisible(pKey);
    FillVisibleTickTimes();
  } else {
    // Must come before BuildMinuteSeries: this sets the session ends back to the trade times,
    // which would undo an extension made for late morning deals.
    BuildSessions(pKey, nullptr);
  }
  // The series before the ranges, so that the line and its scale agree also without volume.
  if (!m_bTickMode) BuildMinuteSeries(pKey);
  CalcPriceRange(nullptr);
  CalcPriceGrid(pDC);
  CalcPriceLabelWidth(pDC);
  if (HasVolume()) {
    CalcVolumeRange(nullptr);
    CalcVolumeLabels(pDC);
    CalcVolumeLabelWidth(pDC);
  }
  int id = 0;
  if (m_bIndicatorShown && pKey && GetSettingIndicatorId(&id)) {
    int calcId = 0;
    if (!GetCalcIndicatorId(&calcId) || calcId != id)
      CreateIndicator(pKey, id);
    else
      RecalcIndicator(pKey, id);
    CalcIndicatorRange(pDC, nullptr);
    CalcIndicatorGrid(pDC);
    CalcIndicatorLabelWidth(pDC, pKey);
  }
  return 1;
}

// Brings series, ranges and labels back without a DC; sessions and the indicator are left as they
// stand. The flag is lowered before the work, so one reset leads to one refill.
void CTickChartChequeRateModuleWnd::RefillSeries() {
  if (!m_bSeriesEmptied) return;
  m_bSeriesEmptied = FALSE;
  CStockKey* key = GetStockKey();
  if (!key) return;
  // The tables are loaded directly rather than through LoadCorrections, which might build the
  // series a second time and repaint before the ranges below are ready.
  m_corrections.Load(Reader(key), GetTickRecordCount(key, m_nTickListKind));
  if (!m_bTickMode) BuildMinuteSeries(key);
  CalcPriceRange(nullptr);
  CalcPriceGrid(nullptr);
  CalcPriceLabelWidth(nullptr);
  if (HasVolume()) {
    CalcVolumeRange(nullptr);
    CalcVolumeLabels(nullptr);
    CalcVolumeLabelWidth(nullptr);
  }
}

LRESULT CTickChartChequeRateModuleWnd::OnFilterChanged() {
  CStockKey* key = GetStockKey();
  if (!key) return 0;
  m_bFilterSeen = TRUE;
  ResetChartData(TRUE);
  ApplyChartSettings();
  if (GetSafeHwnd()) {
    CClientDC dc(this);
    RecalcForDC(&dc, key, FALSE);
  } else {
    RecalcForDC(nullptr, key, FALSE);
  }
  // RecalcForDC has just done the work of RefillSeries, so a mark left by the reset above is
  // dropped; otherwise the next notice would read the deals again and invalidate the whole client
  // area.
  m_bSeriesEmptied = FALSE;
  CToolMgr* mgr = GetToolMgr();
  if (mgr && mgr->IsToolActiveOn(this) && IsCursorAtLastBar()) MoveCursorToLastBar(FALSE);
  FocusPane();
  return 0;
}

// ---- Ranges and sessions ----

int CTickChartChequeRateModuleWnd::GetRefPrice(CStockKey* pKey, BOOL* pFound) {
  // The reference is the middle between the highest and lowest minute rate of the included deals:
  // minute rates from 23500 to 24100 give 23800. It is worked out from the records at each call,
  // without m_series, so it does not depend on the series being built. With no usable deal the
  // result is INT_MIN and pFound is FALSE.
  if (pFound) *pFound = FALSE;
  if (!pKey) return INT_MIN;
  // The scan takes deals also while the chart has no pane.
  const chequerate::IChequeDealFilter* filter = PageFilter();
  const int count = GetTickRecordCount(pKey, m_nTickListKind);
  const chequerate::DealReader read = Reader(pKey);
  const chequerate::RateRange range = chequerate::ScanRateRange(
      read, count, m_corrections,
      [&](int i) { return chequerate::IsDealIncluded(read, count, i, m_corrections, filter); });
  if (pFound) *pFound = range.valid;
  return range.mid;
}

BOOL CTickChartChequeRateModuleWnd::DataMaxMin(CStockKey* pKey, int, int, int* pMax, int* pMin) {
  BOOL found = FALSE;
  const int ref = GetRefPrice(pKey, &found);
  if (!found) return FALSE;
  int high = ref, low = ref;
  // The scale comes from the minute averages in m_series, the same values the line is drawn from,
  // so the two agree. The index parameters are ignored: the range covers the whole series.
  if (m_series.Count() > 0) {
    high = static_cast<int>(*std::max_element(m_series.rates.begin(), m_series.rates.end()));
    low = static_cast<int>(*std::min_element(m_series.rates.begin(), m_series.rates.end()));
  } else {
    const chequerate::IChequeDealFilter* filter = PageFilter();
    const int count = GetTickRecordCount(pKey, m_nTickListKind);
    const chequerate::DealReader read = Reader(pKey);
    const chequerate::RateRange range = chequerate::ScanRateRange(
        read, count, m_corrections,
        [&](int i) { return chequerate::IsDealIncluded(read, count, i, m_corrections, filter); });
    if (range.valid) {
      high = range.high;
      low = range.low;
    }
  }
  if (pMax) *pMax = high;
  if (pMin) *pMin = low;
  return TRUE;
}

BOOL CTickChartChequeRateModuleWnd::DataRange(CStockKey* pKey, int* pMax, int* pMin) {
  return DataMaxMin(pKey, 0, 0, pMax, pMin);
}

BOOL CTickChartChequeRateModuleWnd::BuildSessions(CStockKey* pKey, CTickModeData* pSettings) {
  m_sessionStarts.clear();
  m_sessionEnds.clear();
  m_nSessionCount = 0;
  if (!pKey) pKey = GetStockKey();
  if (!pKey) return FALSE;
  int times[4] = {};
  for (int i = 0; i < 4; ++i) times[i] = pKey->GetTradeTime(i);
  m_rateSessions = chequerate::BuildRateSessions(times, 4, GetTailMinutes(pKey, pSettings));
  m_sessionStarts = m_rateSessions.starts;
  m_sessionEnds = m_rateSessions.ends;
  m_nSessionCount = static_cast<int>(m_sessionStarts.size());
  return TRUE;
}

// Only marks the series; the refill waits until the base call of a handler has returned. Before
// the first filter no mark is set, so the chart stays empty through resets.
void CTickChartChequeRateModuleWnd::ResetVolumeRange() {
  m_series.Clear();
  m_nVolumeMax = 0;
  if (m_bFilterSeen) m_bSeriesEmptied = TRUE;
}

int CTickChartChequeRateModuleWnd::OnStockNotice(int nType, const void* pRecord, RECT* pInvalid,
                                                 RECT* pVolumeInvalid, BOOL bCurrent) {
  const int result =
      CTickChartModuleWnd::OnStockNotice(nType, pRecord, pInvalid, pVolumeInvalid, bCurrent);
  if (m_bSeriesEmptied) {
    RefillSeries();
    // A refill can move the scales and with them line, bars and labels, so the rectangle asked for
    // by the base is widened to the whole client area.
    if (pInvalid && GetSafeHwnd()) GetClientRect(pInvalid);
  }
  return result;
}

void CTickChartChequeRateModuleWnd::OnSymbolChanged() {
  CTickChartModuleWnd::OnSymbolChanged();
  if (!m_bSeriesEmptied) return;
  RefillSeries();
  RepaintAll();
}

void CTickChartChequeRateModuleWnd::OnActivate(BOOL bShown) {
  CTickChartModuleWnd::OnActivate(bShown);
  if (!bShown || !m_bSeriesEmptied) return;
  RefillSeries();
  RepaintAll();
}

void CTickChartChequeRateModuleWnd::OnDataReload() {
  CTickChartModuleWnd::OnDataReload();
  if (!m_bSeriesEmptied) return;
  RefillSeries();
  RepaintAll();
}

BOOL CTickChartChequeRateModuleWnd::CalcVolumeRange(BOOL* pChanged) {
  const int old = m_nVolumeMax;
  m_nVolumeMax = 0;
  for (UINT v : m_series.volumes) m_nVolumeMax = std::max(m_nVolumeMax, static_cast<int>(v));
  if (pChanged) *pChanged = m_nVolumeMax != old;
  return m_series.Count() > 0;
}

// The index found counts minutes of m_series, not deal records. The scan stops at the first usable
// minute whose x is not left of the given x; minutes without a time or rate are passed over.
BOOL CTickChartChequeRateModuleWnd::TickAtOrAfterX(CStockKey* pKey, const RECT& area, int x,
                                                   int* pIndex) {
  if (!pKey) return FALSE;
  for (int i = 0; i < m_series.Count(); ++i) {
    const UINT t = m_series.times[static_cast<size_t>(i)];
    if (!CrValidTime(t) || m_series.rates[static_cast<size_t>(i)] == 0) continue;
    if (XOfTime(area, static_cast<int>(t), FALSE) >= x) {
      if (pIndex) *pIndex = i;
      return TRUE;
    }
  }
  return FALSE;
}

BOOL CTickChartChequeRateModuleWnd::NearestTickAtX(CStockKey* pKey, const RECT& area, int x,
                                                   int* pIndex) {
  if (!pKey) return FALSE;
  int best = -1;
  int bestDistance = INT_MAX;
  for (int i = 0; i < m_series.Count(); ++i) {
    const UINT t = m_series.times[static_cast<size_t>(i)];
    if (!CrValidTime(t) || m_series.rates[static_cast<size_t>(i)] == 0) continue;
    const int d = std::abs(XOfTime(area, static_cast<int>(t), FALSE) - x);
    // The strict comparison lets the earlier minute win a tie: with minutes at x 100 and 104, a
    // point at 102 gives the one at 100.
    if (d < bestDistance) {
      bestDistance = d;
      best = i;
    }
  }
  if (best < 0) return FALSE;
  if (pIndex) *pIndex = best;
  return TRUE;
}

// ---- Texts ----

std::string CTickChartChequeRateModuleWnd::FormatScalePrice(CStockKey* pKey, double dPrice) {
  if (!pKey) return "--";
  std::string text;
  // GetPriceString is given a hundred times the rate, as for the inspector's rate row. The cast
  // comes before the multiplication, so a fraction of a rate is cut off: 123.7 gives 12300, not
  // 12370.
  pKey->GetPriceString(static_cast<int32_t>(dPrice) * 100, text, 2);
  return chequerate::AsFourDecimals(text);
}

// Returns the number of rows written: five, plus the running total when volume is shown, plus the
// minute's volume outside tick mode. The caller's array therefore needs room for seven.
int CTickChartChequeRateModuleWnd::GetInspectorRows(int nTick, CStockKey* pKey,
                                                    std::string (*pRows)[4], BOOL, double, BOOL,
                                                    const RECT&) {
  if (!pKey || !pRows || nTick < 0 || nTick >= m_series.Count()) return 0;
  const size_t b = static_cast<size_t>(nTick);
  int n = 0;
  std::string name;
  pKey->GetName(name);
  AddInspectorRow(pRows, &n, 39016, name, kCrSlotFlat);
  AddInspectorRow(pRows, &n, 39122, CrMinuteText(static_cast<int>(m_series.times[b])), kCrSlotFlat);
  BOOL found = FALSE;
  const int ref = GetRefPrice(pKey, &found);
  const int rate = static_cast<int>(m_series.rates[b]);
  std::string text;
  pKey->GetPriceString(rate * 100, text, 0);
  AddInspectorRow(pRows, &n, 39001, chequerate::AsFourDecimals(text),
           ColorByReference(found ? ref * 100 : 0, rate * 100));
  // Without a reference there is no change: this INT_MIN never reaches a formatter, since text,
  // ratio and colour each test found again.
  const int change = found ? rate - ref : INT_MIN;
  text.clear();
  if (found) pKey->GetPriceString(change * chequerate::kRateToPrice, text, 0);
  const int changeSlot = found ? ColorBySign(change) : kCrSlotFlat;
  AddInspectorRow(pRows, &n, 40001, found ? chequerate::AsFourDecimals(text) : "--", changeSlot);
  std::string ratio = "--";
  if (found) pKey->GetPriceChangeRatioString(rate, ref, ratio, 0);
  AddInspectorRow(pRows, &n, 40002, ratio, changeSlot);
  if (HasVolume()) {
    std::string unit;
    GetSymbolTypeText(pKey, unit);
    auto volumeText = [&](double v) {
      std::string out;
      FormatKeyFieldNumber(pKey, &out, v, 51);
      return out + unit;
    };
    if (!m_bTickMode)
      AddInspectorRow(pRows, &n, 39126, volumeText(m_series.volumes[b]), kCrSlotFlat);
    AddInspectorRow(pRows, &n, 39006, volumeText(m_series.totals[b]), kCrSlotFlat);
  }
  return n;
}

// ---- Layout and painting ----

BOOL CTickChartChequeRateModuleWnd::CalcTitleRect(CDC* pDC, const RECT& rect, CRect* pOut) {
  pOut->SetRectEmpty();
  CRect rc(rect);
  CTickModeData* mode = GetModeData();
  if (rc.IsRectEmpty() || !mode) return FALSE;
  CFontRef* larger = mode->GetLargerFont(0);
  CFontRef* smaller = mode->GetSmallerFont(0);
  if (!larger || !smaller) return FALSE;
  rc.DeflateRect(1, 1);
  if (rc.right < rc.left) return FALSE;
  CSize s1, s2;
  larger->GetTextExtent(s1, pDC, "國");
  smaller->GetTextExtent(s2, nullptr, "國");
  const int line1 = s1.cy + s1.cy / 2;
  const int line2 = s2.cy + s2.cy / 2;
  const BOOL firstFits = line1 <= rc.Height();
  *pOut = CRect(rc.left, rc.top, rc.right, rc.top + line1 + (firstFits ? line2 : 0));
  // pOut is filled even when the answer is FALSE. Line heights of 30 and 18 in a space of 40 give
  // a band of 48 and FALSE, and PaintRateChart then draws nothing.
  return firstFits && line1 + line2 <= rc.Height() ? TRUE : FALSE;
}

BOOL CTickChartChequeRateModuleWnd::LayoutAreas(CDC* pDC, const RECT& rect, TickLayout* pOut) {
  CRect title;
  CalcTitleRect(pDC, rect, &title);
  CRect rest(rect);
  rest.top += title.Height();
  return CTickChartWnd::LayoutAreas(pDC, rest, pOut);
}

void CTickChartChequeRateModuleWnd::DrawTitle(CDC* pDC, const CRect& rcBand) {
  CStockKey* key = GetStockKey();
  CTickModeData* mode = GetModeData();
  if (!pDC || !key || !mode || rcBand.IsRectEmpty()) return;
  CFontRef* larger = mode->GetLargerFont(0);
  CFontRef* smaller = mode->GetSmallerFont(0);
  if (!larger || !smaller) return;
  pDC->FillSolidRect(&rcBand, GetSchemeColor(GetScheme(), kCrSlotBackground));
  const COLORREF oldColor = pDC->SetTextColor(GetSchemeColor(GetScheme(), kCrSlotText));
  const int oldMode = pDC->SetBkMode(TRANSPARENT);
  CSize s1;
  larger->GetTextExtent(s1, pDC, "國");
  // Splits the band by the same rule as CalcTitleRect; change both together, or the date line no
  // longer fills the rest of the band.
  CRect line1(rcBand.left, rcBand.top, rcBand.right, rcBand.top + s1.cy + s1.cy / 2);
  CRect line2(rcBand.left, line1.bottom, rcBand.right, rcBand.bottom);
  CFont* oldFont = larger->GetFont() ? pDC->SelectObject(larger->GetFont()) : nullptr;
  const std::string caption = win::LoadStringText(kCrCaption);
  CSize captionSize;
  larger->GetTextExtent(captionSize, pDC, caption.c_str());
  pDC->DrawText(
      caption, &line1,
      DT_SINGLELINE | DT_VCENTER | (captionSize.cx <= line1.Width() ? DT_CENTER : DT_LEFT));
  if (smaller->GetFont()) pDC->SelectObject(smaller->GetFont());
  const std::string date = win::LoadStringText(kCrDateCaption) + CrDateText(GetQuoteField(key, 3));
  if (!line2.IsRectEmpty()) pDC->DrawText(date, &line2, DT_SINGLELINE | DT_VCENTER | DT_RIGHT);
  if (oldFont) pDC->SelectObject(oldFont);
  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldColor);
}

// Draws nothing unless both title lines fit and the layout succeeds. The chart fill comes first
// because later steps paint over it; the tools come last, on top, and only for the screen.
void CTickChartChequeRateModuleWnd::PaintRateChart(CDC* pDC, CStockKey* pKey, const CRect& client,
                                                   BOOL bScreen) {
  CRect band;
  TickLayout layout;
  if (!pKey || !CalcTitleRect(pDC, client, &band) || !CalcLayout(pDC, client, &layout)) return;
  pDC->FillSolidRect(&layout.chart, GetSchemeColor(GetScheme(), kCrSlotChart));
  DrawTitle(pDC, band);
  tickpaint::DrawScaleLayers(this, pDC, pKey, layout);
  DrawVolumeAndPrice(pDC, layout.price, layout.volume, layout.chart);
  DrawIndicator(pDC, layout.indicator);
  if (!bScreen) return;
  CToolMgr* mgr = GetToolMgr();
  if (mgr && !IsToolDrawSuppressed()) mgr->DrawTools(this, pDC, 0);
}

void CTickChartChequeRateModuleWnd::OnDraw(CDC* pDC) {
  if (!pDC || !pDC->IsKindOf(RUNTIME_CLASS(CPaintDC)) || !GetScheme()) return;
  CRect client;
  GetClientRect(&client);
  // The picture is composed off screen and copied in one step, which avoids flicker. Without a
  // buffer the same steps go directly to the paint DC.
  CDC* buffer = GetPaneBufferDC(client.Width(), client.Height(), FALSE);
  CDC* dc = buffer ? buffer : pDC;
  dc->FillSolidRect(&client, GetSchemeColor(GetScheme(), kCrSlotBackground));
  PaintRateChart(dc, GetStockKey(), client, TRUE);
  if (dc != pDC) pDC->BitBlt(0, 0, client.Width(), client.Height(), dc, 0, 0, SRCCOPY);
}

void CTickChartChequeRateModuleWnd::FillBackground(CDC* pDC, int) {
  if (!pDC || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  if (GetScheme()) pDC->FillSolidRect(&client, GetSchemeColor(GetScheme(), kCrSlotBackground));
  PaintRateChart(pDC, GetStockKey(), client, FALSE);
}

void CTickChartChequeRateModuleWnd::DrawMinPrice(CDC* pDC, CStockKey* pKey, const CRect& rcArea,
                                                 const CRect& rcLower, int nRefPrice, int, BOOL) {
  CTickModeData* mode = GetModeData();
  if (!pDC || !pKey || !GetScheme() || !mode || m_series.Count() == 0 || m_sessionStarts.empty())
    return;
  const int width = LineWidthSetting();
  const BOOL byDirection = IsDirectionColours();
  CPen flat(PS_SOLID, width, GetSchemeColor(GetScheme(), kCrSlotLine));
  CPen up(PS_SOLID, width, GetSchemeColor(GetScheme(), byDirection ? kCrSlotUp : kCrSlotLine));
  CPen down(PS_SOLID, width, GetSchemeColor(GetScheme(), byDirection ? kCrSlotDown : kCrSlotLine));
  CRect area(rcArea);
  CRect lower(rcLower);
  int x = XOfTime(area, static_cast<int>(m_sessionStarts.front()), FALSE);
  const int y = PaintYOfPrice(nRefPrice);
  pDC->MoveTo(x, y);
  CPen* oldPen = pDC->SelectObject(&flat);
  if (mode->GetChart() != 3) {
    pDC->LineTo(x + kCrStub, y);
    area.left += kCrStub;
    lower.left += kCrStub;
  }
  // One vertex per pixel column: a column's vertex is its last bucket.
  bool pending = false;
  int colX = INT_MIN, colY = 0, colFirst = 0, colLast = 0;
  int from = nRefPrice;
  // The colour compares the column's first rate with the last rate of the column before, while the
  // line runs to the column's last rate. Coming from 23800, a column with 23900 and then 23700 is
  // drawn in the up colour to the height of 23700, and the next column is compared with 23700.
  auto drawPending = [&] {
    pDC->SelectObject(from < colFirst ? &up : from > colFirst ? &down : &flat);
    pDC->LineTo(colX, colY);
    from = colLast;
  };
  for (int i = 0; i < m_series.Count(); ++i) {
    const UINT t = m_series.times[static_cast<size_t>(i)];
    const int rate = static_cast<int>(m_series.rates[static_cast<size_t>(i)]);
    if (!CrValidTime(t) || rate == 0 || rate == INT_MIN) continue;
    const int bx = XOfTime(area, static_cast<int>(t), FALSE);
    const int by = PaintYOfPrice(rate);
    // A minute left of the pending column is dropped, so the line never runs backwards; points
    // without a positive x and y are dropped too.
    if (bx <= 0 || by <= 0 || (pending && bx < colX)) continue;
    if (pending && bx == colX) {
      colY = by;
      colLast = rate;
      continue;
    }
    // A column can be drawn only once a later one begins, because until then its last rate may
    // change. The call after the loop draws the final column.
    if (pending) drawPending();
    colX = bx;
    colY = by;
    colFirst = colLast = rate;
    pending = true;
  }
  if (pending) drawPending();
  // The local pens are destroyed on return, and GDI cannot delete a pen that is still selected, so
  // the old one goes back first.
  pDC->SelectObject(oldPen);
}

void CTickChartChequeRateModuleWnd::DrawMinVol(CDC* pDC, const CRect& volumeArea) {
  CTickModeData* mode = GetModeData();
  if (!pDC || !mode || m_series.Count() == 0) return;
  CRect area(volumeArea);
  BOOL linear = TRUE;
  int top = 0;
  if (!PaintVolumeScale(pDC, area, &linear, &top) || top <= 0) return;
  if (mode->GetChart() != 3) area.left += kCrStub;
  CPen pen(PS_SOLID, 1, GetSchemeColor(GetScheme(), kCrSlotVolume));
  CPen* oldPen = pDC->SelectObject(&pen);
  for (int i = 0; i < m_series.Count(); ++i) {
    const UINT v = m_series.volumes[static_cast<size_t>(i)];
    if (v == 0) continue;
    const int x = XOfTime(area, static_cast<int>(m_series.times[static_cast<size_t>(i)]), FALSE);
    const int y = YOfVolume(static_cast<int>(v), area, linear, top);
    pDC->MoveTo(x, y);
    // LineTo leaves out its end point, so the lowest pixel of a bar is in row area.bottom - 2.
    pDC->LineTo(x, area.bottom - 1);
  }
  pDC->SelectObject(oldPen);
}

void CTickChartChequeRateModuleWnd::DrawPriceLabel(CDC* pDC, CStockKey* pKey, CFontRef* pFont,
                                                   int nPrice, const CRect& rcLabels, int y,
                                                   BOOL bPercent) {
  if (!pDC || !pKey || !pFont) return;
  std::string text;
  if (IsIndexLike(pKey))
    text = FormatScaledValue(pKey, nPrice, FALSE);
  else
    pKey->GetPriceString(nPrice * 100, text, 0);
  std::string upLimit, downLimit;
  GetQuoteFieldString(pKey, 10, &upLimit, 0);
  GetQuoteFieldString(pKey, 11, &downLimit, 0);
  int slot = kCrSlotFlat;
  int back = kCrSlotBackground;
  const int ref = GetQuoteField(pKey, 6);
  // The limits are compared as text, so this must run before AsFourDecimals: a "2.35" turned into
  // "2.3500" would no longer equal a limit of "2.35". Off the limits the colour follows quote
  // field 6, not the chart's own middle rate.
  if (!chequerate::LimitLabelSlots(text, upLimit, downLimit, &slot, &back) &&
      nPrice != 0 && nPrice != INT_MIN && ref > 0 && ref != INT_MIN)
    slot = nPrice > ref ? 28 : nPrice < ref ? 29 : kCrSlotFlat;
  if (bPercent) {
    BOOL found = FALSE;
    const int mid = GetRefPrice(pKey, &found);
    if (!found || nPrice == INT_MIN || mid == 0) return;
    char ratio[32];
    // A price of 24100 against a middle rate of 23800 is 300 * 100 / 23800, so "1.26", which the
    // last step turns into "1.2600". The colour chosen above stays that of the price.
    std::snprintf(ratio, sizeof ratio, "%.2f", (nPrice - mid) * 100.0 / mid);
    text = ratio;
  }
  text = chequerate::AsFourDecimals(text);
  tickmodule::DrawLabelText(pDC, pFont, text, rcLabels, y, GetSchemeColor(GetScheme(), slot),
                            GetSchemeColor(GetScheme(), back));
}

// ---- Messages ----

void CTickChartChequeRateModuleWnd::OnSelect(BOOL bSelect) {
  CTickChartModuleWnd::OnSelect(bSelect);
  FocusPane();
}

// The base handles the click first, and the focus is set last so that the pane ends up with it.
// The call goes to CTickChartWnd, past the direct base class.
void CTickChartChequeRateModuleWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  CTickChartWnd::OnLButtonDown(nFlags, point);
  FocusPane();
}

BOOL CTickChartChequeRateModuleWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                              LRESULT* pResult) {
  if (message == QOM_CHEQUE_FILTER) {
    *pResult = OnFilterChanged();
    return TRUE;
  }
  return CTickChartModuleWnd::OnMessage(message, wParam, lParam, pResult);
}
