/*
 * Draws the simulated ticks by replacing single steps of the inherited intraday chart and leaving
 * the rest to it. Settings come from an object the chart owns, filled before creation, with the
 * font copied anew from the pane when it changes and on activation. BuildSessions fills the
 * session vectors and their count, which the time axis and the price line read, so it has to run
 * before they draw. Functions of namespace pms work out ranges, labels, columns and minute volumes
 * from record access passed as lambdas.
 */
#include "qo/tick/TickPMSChartWnd.h"

#include <algorithm>
#include <climits>

#include "feed/Fields.h"
#include "qo/base/FontRef.h"
#include "qo/base/SymbolChecks.h"
#include "qo/document/ColorScheme.h"
#include "qo/services/SysParam.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickPMSRules.h"
#include "qoGraphic/DrawFunc.h"
#include "qoStock/StockKey.h"
#include "win/Dc.h"
#include "win/Gdi.h"

IMPLEMENT_DYNCREATE(CTickPMSChartWnd, CTickChartWnd)

namespace {

constexpr int kPmsChartSlotAxisText = 74;
constexpr int kPmsChartSlotBack = 20;
constexpr int kPmsChartSlotGrid = 73;
constexpr int kPmsChartSlotVolume = 75;
constexpr int kPmsChartSlotLevel = 78;
constexpr int kPmsChartSlotUp = 76;
constexpr int kPmsChartSlotDown = 77;
constexpr BYTE kPmsChartDotted = 170;
constexpr int kPmsChartLeadIn = 10;
constexpr int kPmsChartPlainTicks = 3;
constexpr int kPmsChartMaxSessions = 4;

}  // namespace

CTickPMSChartWnd::CTickPMSChartWnd() : m_pOwnMode(std::make_unique<CTickModeData>()) {
  // Both kinds name one set, so the volume steps read single ticks too; several records can fall
  // into one minute, and DrawMinVol has to fold them.
  m_nTickListKind = pms::kSimTickSet;
  m_nMinuteListKind = pms::kSimTickSet;
}

CTickPMSChartWnd::~CTickPMSChartWnd() = default;

BOOL CTickPMSChartWnd::CanUseTool(int nToolId) {
  if (nToolId == static_cast<int>(TOOL_ID_INSPECTOR)) return FALSE;
  return CTickChartWnd::CanUseTool(nToolId);
}

// ---- Settings and the pane ----

CWnd* CTickPMSChartWnd::GetParentPane() const {
  return pms::OwnerPaneOf(CTickChartWnd::GetParentPane());
}

CTickModeData* CTickPMSChartWnd::GetModeData() const { return m_pOwnMode.get(); }

// The qualified call goes round the override above. An unqualified one would return the chart's
// own settings, and CopyPaneFont would copy them onto themselves.
CTickModeData* CTickPMSChartWnd::PaneModeData() const { return CTickChartWnd::GetModeData(); }

void CTickPMSChartWnd::CopyPaneFont() { pms::CopyPaneFont(m_pOwnMode.get(), PaneModeData()); }

void CTickPMSChartWnd::FillOwnModeData() {
  if (!m_pOwnMode) return;
  std::string symbol;
  if (CTickModeData* pane = PaneModeData(); pane && pane->GetSymbolID(symbol))
    m_pOwnMode->SetSymbolID(symbol, TRUE, FALSE);
  m_pOwnMode->SetLayout(1);
  m_pOwnMode->SetSubchart(kSimSubchart);
  m_pOwnMode->SetShowTab(0);
  m_pOwnMode->SetShowInd(0);
  m_pOwnMode->SetShowBenchmark(false);
  m_pOwnMode->SetShowAvgLine(0);
  // Any kind but 3 makes the price and volume lines start kPmsChartLeadIn pixels further right and
  // keeps SimRangeHighLow from forcing the reference price into the range.
  m_pOwnMode->SetChart(2);
  m_pOwnMode->SetVolume(3);
  CopyPaneFont();
}

int CTickPMSChartWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  // Comes before the base call so that anything reading GetModeData during creation already finds
  // the layout, chart kind and font set.
  FillOwnModeData();
  return CTickChartWnd::OnCreate(lpCreateStruct) == -1 ? -1 : 0;
}

void CTickPMSChartWnd::OnFontChanged() {
  CopyPaneFont();
  CTickChartWnd::OnFontChanged();
}

void CTickPMSChartWnd::OnActivate(BOOL bShown) {
  CopyPaneFont();
  CTickChartWnd::OnActivate(bShown);
}

// ---- Sessions and scales ----

std::string CTickPMSChartWnd::GetPeriodAttr(CStockKey* pKey, const char* pszName) {
  std::string text;
  if (pKey) pKey->GetExtAttrField(kPeriodAttrGroup, pszName, text);
  return text;
}

BOOL CTickPMSChartWnd::BuildSessions(CStockKey* pKey, CTickModeData* pSettings) {
  if (!pKey) pKey = GetStockKey();
  if (!pSettings) pSettings = GetModeData();
  // Cleared before the check, so a missing key or missing settings leave no sessions of an earlier
  // symbol. TRUE doesn't promise a session: with both attributes empty the count is 0, and
  // DrawMinPrice then draws nothing.
  m_sessionStarts.clear();
  m_sessionEnds.clear();
  m_nSessionCount = 0;
  if (!pKey || !pSettings) return FALSE;
  m_nSessionCount =
      pms::BuildSimPeriods(GetPeriodAttr(pKey, "V1"), GetPeriodAttr(pKey, "V2"),
                           GetTailMinutes(pKey, pSettings), m_sessionStarts, m_sessionEnds);
  return TRUE;
}

BOOL CTickPMSChartWnd::DataMaxMin(CStockKey* pKey, int nFrom, int nTo, int* pMax, int* pMin) {
  if (!pKey) return FALSE;
  BOOL found = FALSE;
  const int base = GetRefPrice(pKey, &found);
  const int type = pKey->GetSymbolType(), sub = pKey->GetSubType();
  if (!found || !IsValidPrice(base, type, sub)) return FALSE;
  CTickModeData* mode = GetModeData();
  pms::SimRangeInput in;
  in.nCount = GetTickRecordCount(pKey, m_nTickListKind);
  in.nFirst = nFrom;
  in.nLast = nTo;
  in.nBasePrice = base;
  in.nChart = mode ? mode->GetChart() : 2;
  in.priceAt = [&](int i) { return GetTickField(pKey, m_nTickListKind, i, FIELD_LAST_PRICE); };
  in.validPrice = [type, sub](int p) { return IsValidPrice(p, type, sub); };
  pms::SimRangeHighLow(in, pMax, pMin);
  return TRUE;
}

// Rebuilds the volume maximum from all records, so it can shrink as well as grow; negative volumes
// never count because the search starts at 0. Without a key the old maximum stays and pChanged
// reports FALSE.
BOOL CTickPMSChartWnd::CalcVolumeRange(BOOL* pChanged) {
  if (pChanged) *pChanged = FALSE;
  const int old = m_nVolumeMax;
  CStockKey* key = GetStockKey();
  if (!key) return FALSE;
  m_nVolumeMax = 0;
  const int count = GetTickRecordCount(key, m_nMinuteListKind);
  for (int i = 0; i < count; ++i) {
    const int v = GetTickField(key, m_nMinuteListKind, i, FIELD_TICK_VOLUME);
    if (v != FIELD_NO_VALUE && IsValidDouble(v)) m_nVolumeMax = std::max(m_nVolumeMax, v);
  }
  if (pChanged) *pChanged = m_nVolumeMax != old;
  return TRUE;
}

// ---- Painting ----

void CTickPMSChartWnd::DrawTimeLabels(CDC* pDC, const CRect& rcTime, const CRect& rcChart) {
  CStockKey* key = GetStockKey();
  if (!key) return;
  if (m_bTickMode) {
    CTickChartWnd::DrawTimeLabels(pDC, rcTime, rcChart);
    return;
  }
  CFontRef* font = nullptr;
  if (!pDC || !GetScheme() || !GetChartFont(&font, FALSE) || !font->GetFont()) return;
  CSize zero;
  font->GetTextExtent(zero, pDC, "0");
  const int gap = std::max<int>(zero.cx, 3);
  if (rcChart.Width() < 2 * zero.cx || rcChart.Height() < zero.cy) return;
  CRect chart = rcChart;
  // The same shift the price and volume lines get under chart kind 2, so a label's x agrees with
  // the ticks of that time.
  chart.left += kPmsChartLeadIn;
  const COLORREF text = GetSchemeColor(GetScheme(), kPmsChartSlotAxisText);
  const COLORREF back = GetSchemeColor(GetScheme(), kPmsChartSlotBack);
  const COLORREF grid = GetSchemeColor(GetScheme(), kPmsChartSlotGrid);
  int lastEnd = -1;
  int lastGrid = -1;
  for (const pms::SimAxisLabel& label :
       pms::BuildSimAxisLabels(m_sessionStarts, m_sessionEnds, m_nSessionCount)) {
    const int x = XOfTime(chart, label.nTime, FALSE);
    CSize size;
    font->GetTextExtent(size, pDC, label.text);
    const int half = size.cx / 2;
    // A label is drawn only if it clears the last drawn one and its right half fits. With texts 30
    // wide and a gap of 6, a label at x 100 sets lastEnd to 121, so the next needs x 137 or more.
    // Skipped labels leave lastEnd alone and so don't push out later ones.
    if ((lastEnd == -1 || lastEnd < x - half) && x + half < rcTime.right) {
      DrawColorText(pDC, label.text, x - half, rcTime.top, rcTime, font->GetFont(), text, back, 0);
      DrawTimeTickMark(pDC, x, chart, zero.cy);
      lastEnd = x + half + gap;
    }
    if (x != chart.left + 1 && x != chart.right - 1 && x != lastGrid) {
      CDrawFunc::DrawArtLine(pDC, x, chart.top + 1, x, chart.bottom, kPmsChartDotted, grid, back);
      lastGrid = x;
    }
  }
}

void CTickPMSChartWnd::DrawMinPrice(CDC* pDC, CStockKey* pKey, const CRect& rcArea,
                                    const CRect& rcLower, int nRefPrice, int nCount,
                                    BOOL bLinear) {
  CTickModeData* mode = GetModeData();
  if (!pDC || !pKey || nCount <= 0 || !GetScheme() || !mode || m_nSessionCount <= 0 ||
      m_sessionStarts.empty())
    return;
  const int width = mode->GetLineWidth();
  const bool directions = mode->GetLineColor() == 2;
  CPen level, up, down;
  if (!level.CreatePen(PS_SOLID, width, GetSchemeColor(GetScheme(), kPmsChartSlotLevel))) return;
  if (directions &&
      (!up.CreatePen(PS_SOLID, width, GetSchemeColor(GetScheme(), kPmsChartSlotUp)) ||
       !down.CreatePen(PS_SOLID, width, GetSchemeColor(GetScheme(), kPmsChartSlotDown))))
    return;
  CPen* upPen = directions ? &up : &level;
  CPen* downPen = directions ? &down : &level;
  CPen* oldPen = pDC->SelectObject(&level);
  const int top = m_paintFrame.nTop, bottom = m_paintFrame.nBottom;
  auto yOf = [&](int price) {
    return YOfPrice(price, rcArea, rcLower, nRefPrice, top, bottom, bLinear);
  };
  CRect area = rcArea;
  // Taken from the unshifted area: the line starts at the first session's start, runs flat for the
  // lead-in, and only then does area.left move so that the ticks begin behind it. Shifting first
  // would move the start as well.
  const int x0 = XOfTime(area, static_cast<int>(m_sessionStarts[0]), FALSE);
  const int y0 = yOf(nRefPrice);
  pDC->MoveTo(x0, y0);
  if (mode->GetChart() != kPmsChartPlainTicks) {
    pDC->LineTo(x0 + kPmsChartLeadIn, y0);
    area.left += kPmsChartLeadIn;
  }
  const int type = pKey->GetSymbolType(), sub = pKey->GetSubType();
  pms::SimPriceLineInput in;
  in.nCount = nCount;
  CRect clip;
  pDC->GetClipBox(&clip);
  // Leading ticks left of the clip box are passed over, by time, before any column is built; if
  // that is all of them, nFirst equals nCount and no column results.
  const int fromTime = TimeOfX(clip.left, area);
  in.nFirst = 0;
  while (in.nFirst < nCount && GetTickField(pKey, m_nTickListKind, in.nFirst, FIELD_TIME) < fromTime)
    ++in.nFirst;
  for (int j = 0; j < m_nSessionCount && static_cast<int>(in.starts.size()) < kPmsChartMaxSessions;
       ++j)
    if (m_sessionStarts[j] != m_sessionEnds[j]) {
      in.starts.push_back(m_sessionStarts[j]);
      in.ends.push_back(m_sessionEnds[j]);
    }
  in.bSkipFirstForHighLow = GetSubKindBySymbol(pKey) == 2;
  in.timeAt = [&](int i) { return GetTickField(pKey, m_nTickListKind, i, FIELD_TIME); };
  in.priceAt = [&](int i) { return GetTickField(pKey, m_nTickListKind, i, FIELD_LAST_PRICE); };
  in.excluded = [this](int i) { return IsExcludedTick(i) != FALSE; };
  in.validPrice = [type, sub](int p) { return IsValidPrice(p, type, sub); };
  in.xOfTime = [&](int t) { return XOfTime(area, t, FALSE); };
  in.yOfPrice = yOf;
  // The extremes known so far go in and can only widen; they are written back to the members after
  // the loop.
  pms::SimDayExtremes day{m_nMaxPrice, m_nMaxPos, m_nMinPrice, m_nMinPos};
  int leadX = INT_MIN;
  const std::vector<pms::SimPriceColumn> columns = pms::BuildSimPriceColumns(in, &day, &leadX);
  if (leadX != INT_MIN) pDC->LineTo(leadX, y0);
  int previous = nRefPrice;
  for (const pms::SimPriceColumn& c : columns) {
    // One column is one x. The joining stroke takes its pen from the last price against the
    // previous column's; then the span is drawn in two parts that meet at the last price. With
    // bottom 130, top 100 and last 110, the up pen goes from 130 to 110 and the down pen from 100
    // to 110.
    pDC->SelectObject(c.nLastPrice > previous   ? upPen
                      : c.nLastPrice < previous ? downPen
                                                : &level);
    pDC->LineTo(c.x, c.nFirstY);
    if (c.nBottomY != c.nLastY) {
      pDC->SelectObject(upPen);
      pDC->MoveTo(c.x, c.nBottomY);
      pDC->LineTo(c.x, c.nLastY);
    }
    if (c.nTopY != c.nLastY) {
      pDC->SelectObject(downPen);
      pDC->MoveTo(c.x, c.nTopY);
      pDC->LineTo(c.x, c.nLastY);
    }
    pDC->MoveTo(c.x, c.nLastY);
    previous = c.nLastPrice;
  }
  m_nMaxPrice = day.nHigh;
  m_nMaxPos = day.nHighTime;
  m_nMinPrice = day.nLow;
  m_nMinPos = day.nLowTime;
  // The old pen goes back before the local pens are destroyed, as GDI can't delete a selected pen.
  pDC->SelectObject(oldPen);
}

void CTickPMSChartWnd::DrawMinVol(CDC* pDC, const CRect& volumeArea) {
  CStockKey* key = GetStockKey();
  CTickModeData* mode = GetModeData();
  if (!pDC || !key || !mode || !GetScheme()) return;
  BOOL linear = TRUE;
  int top = 0;
  if (!PaintVolumeScale(pDC, volumeArea, &linear, &top) || top <= 0) return;
  CPen pen;
  if (!pen.CreatePen(PS_SOLID, 1, GetSchemeColor(GetScheme(), kPmsChartSlotVolume))) return;
  CPen* oldPen = pDC->SelectObject(&pen);
  const int baseline = volumeArea.bottom - 1;
  CRect area = volumeArea;
  if (mode->GetChart() != kPmsChartPlainTicks) area.left += kPmsChartLeadIn;
  const int count = GetTickRecordCount(key, m_nMinuteListKind);
  for (const pms::SimMinuteVolume& v : pms::CollectMinuteVolumes(
           count, [&](int i) { return GetTickField(key, m_nMinuteListKind, i, FIELD_TIME); },
           [&](int i) { return GetTickField(key, m_nMinuteListKind, i, FIELD_TICK_VOLUME); })) {
    const int x = XOfTime(area, v.nMinute, FALSE);
    const int y = YOfVolume(v.nVolume, area, linear, top);
    pDC->MoveTo(x, y);
    pDC->LineTo(x, baseline);
    // Only a bar with visible height can become the maximum, and the strict comparison keeps the
    // earliest minute among equals. The former maximum is kept beside it and the change is
    // flagged.
    if (y < baseline && v.nVolume > m_nMaxVol) {
      m_nPrevMaxVol = m_nMaxVol;
      m_nMaxVol = v.nVolume;
      m_nMaxVolX = x;
      m_nMaxVolY = y;
      m_bMaxVolChanged = TRUE;
    }
  }
  pDC->SelectObject(oldPen);
}
