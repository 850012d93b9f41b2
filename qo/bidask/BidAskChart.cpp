/*
 * Turns the rows of the pane's bid/ask data source into three series per chart kind, keeps the
 * axis range for them and runs the tab strip that picks the kind. The kind lives in the pane's
 * mode data, not here: a tab, a timer tick or a command writes it there, then Recalc rebuilds the
 * series and the range and the window is invalidated. Source, settings and key are looked up on
 * each use and may be null. Axis numbers and series values differ by the factor of GetDivisor,
 * which the coordinate functions take as an argument.
 */
#include "qo/bidask/BidAskChart.h"

#include <algorithm>
#include <cmath>
#include <ctime>

#include "feed/Fields.h"
#include "qo/chart/KChartCommand.h"
#include "qo/chart/ToolMgr.h"
#include "qo/chart/ToolYValueWnd.h"
#include "qo/document/ColorScheme.h"
#include "qo/base/FontRef.h"
#include "qo/document/qoDoc.h"
#include "qo/base/MainFrameHost.h"
#include "qo/base/AppWnd.h"
#include "qo/pane/PaneFrame.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneWnd.h"
#include "qo/bidask/BidAskDataSource.h"
#include "qo/bidask/BidAskModeData.h"
#include "qoGraphic/DrawFunc.h"
#include "qoStock/StockKey.h"
#include "qoUI/QOTabCtrl.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

IMPLEMENT_DYNCREATE(CBidAskChildWnd, CToolPaneBase)
IMPLEMENT_DYNCREATE(CBidAskChart, CBidAskChildWnd)

namespace {
// Tab texts: chart id k is string 42030 + k.
constexpr UINT kTabTextBase = 42030;

bool HasFraction(double v) { return v != std::trunc(v); }

// A ratio whose denominator is 0 is 0.
double RatioOrZero(double num, double den) { return den == 0.0 ? 0.0 : num / den; }
}  // namespace

// ---- CBidAskChildWnd ----

void CBidAskChildWnd::OnPaint() { CPaintDC dc(this); }

// The object deletes itself with its window, so it must be created with new and not be deleted by
// its owner once the window exists.
void CBidAskChildWnd::PostNcDestroy() { delete this; }

// ---- CBidAskChart: construction ----

CBidAskChart::CBidAskChart()
    : m_pTab(std::make_unique<CQOTabCtrl>()),
      m_pValueWnd(std::make_unique<CToolYValueWnd>()),
      m_pTimeWnd(std::make_unique<CToolYValueWnd>()) {}

CBidAskChart::~CBidAskChart() {
  for (auto& s : m_series) s.clear();
}

BOOL CBidAskChart::PreCreateWindow(CREATESTRUCT& cs) {
  // Keeps painting of the chart from drawing over the tab strip and the two label windows.
  cs.style |= WS_CLIPCHILDREN;
  return CBidAskChildWnd::PreCreateWindow(cs);
}

// The children start with an empty rectangle; OnSize gives the strip its place. The two label
// windows lack WS_VISIBLE and stay hidden until they are shown. Returning -1 makes the window
// creation fail.
int CBidAskChart::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CBidAskChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  CRect empty(0, 0, 0, 0);
  if (!m_pTab->Create(WS_CHILD | WS_VISIBLE, empty, this, kTabCtrlId)) return -1;
  if (!m_pValueWnd->Create(nullptr, "", WS_CHILD | WS_CLIPSIBLINGS, empty, this, kValueWndId))
    return -1;
  if (!m_pTimeWnd->Create(nullptr, "", WS_CHILD | WS_CLIPSIBLINGS, empty, this, kValueWndId))
    return -1;
  RebuildTabs();
  CColorScheme* colors = GetColorTable();
  m_pTab->SetBKColor(colors ? colors->GetStyle() : 0, GetColor(20));
  SetStripFont();
  if (CBidAskModeData* settings = GetSettings()) {
    // The cycle time is in seconds and a negative one counts as 0. The timer is started even when
    // rotation is off; OnTimer checks the flag at each tick.
    SetTimer(kRotateTimer, static_cast<UINT>(std::max(settings->GetCycleTime(), 0)) * 1000,
             nullptr);
    m_pTab->SetTabRotate(settings->GetRotate());
  }
  return 0;
}

void CBidAskChart::OnDestroy() {
  KillTimer(kRotateTimer);
  CBidAskChildWnd::OnDestroy();
}

void CBidAskChart::OnSize(UINT nType, int cx, int cy) {
  CBidAskChildWnd::OnSize(nType, cx, cy);
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) return;
  // A size message can arrive before OnCreate has made the strip.
  if (!m_pTab->GetSafeHwnd()) return;
  m_pTab->SetWindowPos(nullptr, 0, cy - kTabHeight, cx, kTabHeight, SWP_NOZORDER | SWP_NOACTIVATE);
  CBidAskModeData* settings = GetSettings();
  // The strip needs more than its own height in the window, otherwise no room would be left for
  // the chart.
  BOOL show = settings && settings->GetShowChart() && settings->GetShowTab() && kTabHeight < cy &&
              !IsFrameDispModeTwo(this);
  ShowTabStrip(show);
}

void CBidAskChart::ShowTabStrip(BOOL bShow) {
  if (!m_pTab->GetSafeHwnd()) return;
  if (bShow) {
    CRect rc;
    GetClientRect(&rc);
    m_pTab->SetWindowPos(nullptr, 0, rc.bottom - kTabHeight, rc.Width(), kTabHeight,
                         SWP_NOZORDER | SWP_NOACTIVATE);
    m_pTab->ShowWindow(SW_SHOW);
  } else {
    m_pTab->MoveWindow(0, 0, 0, 0);
    m_pTab->ShowWindow(SW_HIDE);
  }
}

// ---- What the chart reads ----

void CBidAskChart::SetColorTable(CColorScheme* pColors) { m_pColors = pColors; }

// A table set on the chart wins over the main frame's. The result can be null, so callers test it
// before use.
CColorScheme* CBidAskChart::GetColorTable() const {
  if (m_pColors) return m_pColors;
  auto* frame =
      DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(const_cast<CBidAskChart*>(this)));
  return frame ? frame->GetColorTable() : nullptr;
}

COLORREF CBidAskChart::GetColor(int nSlot) const { return GetSchemeColor(GetColorTable(), nSlot); }

IBidAskDataSource* CBidAskChart::GetSource() const {
  return GetBidAskDataSource(const_cast<CBidAskChart*>(this));
}

CPaneWnd* CBidAskChart::GetPane() const { return GetBidAskPane(const_cast<CBidAskChart*>(this)); }

// Null without a pane, and also when the mode data under this id is of another class.
CBidAskModeData* CBidAskChart::GetSettings() const {
  CPaneWnd* pane = GetPane();
  return pane ? DYNAMIC_DOWNCAST(CBidAskModeData, pane->GetModeData(CBidAskModeData::kModeId))
              : nullptr;
}

CStockKey* CBidAskChart::GetKey() const {
  IBidAskDataSource* source = GetSource();
  return source ? source->GetStockKey() : nullptr;
}

int CBidAskChart::GetCell(int nRow, int nCol) const {
  IBidAskDataSource* source = GetSource();
  return source ? source->GetCellValue(nRow, nCol) : FIELD_NO_VALUE;
}

int CBidAskChart::GetRowCount() const {
  IBidAskDataSource* source = GetSource();
  return source ? source->GetRowCount() : 0;
}

int CBidAskChart::GetRowTime(int nRow) const { return GetCell(nRow, 0); }

int CBidAskChart::GetTickCount() const {
  CStockKey* key = GetKey();
  return key ? key->GetTickCurrentIndex(GetTickKind(m_nMarketKind)) : 0;
}

int CBidAskChart::GetTickKind(int nMarketKind) { return BidAskSeriesTickID(nMarketKind); }

// The session is packed as open HHMM times 10000 plus close HHMM, and both results are seconds
// since midnight. Example: 9001330 gives open 900 and close 1330, so 32400 and 48600.
void CBidAskChart::SplitSessionTime(int nTradeTime, int* pStart, int* pEnd) {
  int open = nTradeTime / 10000;
  int close = nTradeTime % 10000;
  *pStart = ((open / 100) * 60 + open % 100) * 60;
  *pEnd = ((close / 100) * 60 + close % 100) * 60;
}

// Without a key both ends are 0, an empty session.
void CBidAskChart::GetSessionSeconds(int* pStart, int* pEnd) const {
  *pStart = *pEnd = 0;
  if (CStockKey* key = GetKey()) SplitSessionTime(key->GetTradeTime(0), pStart, pEnd);
}

BOOL CBidAskChart::IsSpecialIndex() const {
  CBidAskModeData* settings = GetSettings();
  return settings && settings->GetID() == kSpecialIndex;
}

// The factor between a series value and its axis number. Kinds 1 and 4 are ratios whose range
// CalcSeries leaves unscaled, hence 1; elsewhere 100 undoes the extra 0.01 that CalcSeries applies
// to the range.
double CBidAskChart::GetDivisor() const {
  CBidAskModeData* settings = GetSettings();
  int kind = settings ? settings->GetType() : 0;
  if (kind == 1 || kind == 4) return 1.0;
  // The special index keeps its axis unscaled for the quantity kinds.
  if (IsSpecialIndex() && ((kind >= 2 && kind <= 3) || (kind >= 5 && kind <= 10))) return 1.0;
  return 100.0;
}

std::string CBidAskChart::GetSymbolName() const {
  std::string name;
  if (CStockKey* key = GetKey()) key->GetName(name);
  return name;
}

int CBidAskChart::GetTodayDate() const {
  std::time_t now = std::time(nullptr);
  std::tm tm{};
  localtime_r(&now, &tm);
  // Local date as YYYYMMDD: tm_year counts from 1900 and tm_mon from 0, so 5 March 2024 gives
  // 20240305.
  return (tm.tm_year + 1900) * 10000 + (tm.tm_mon + 1) * 100 + tm.tm_mday;
}

CFontRef* CBidAskChart::GetTextFont() const {
  CBidAskModeData* settings = GetSettings();
  return settings ? settings->GetFont(0) : nullptr;
}

CFontRef* CBidAskChart::GetLabelFont() const {
  CBidAskModeData* settings = GetSettings();
  return settings ? settings->GetSmallerFont(1) : nullptr;
}

int CBidAskChart::GetLabelHeight() const {
  CFontRef* font = GetLabelFont();
  return font ? font->GetHeight() : 0;
}

std::vector<UINT> CBidAskChart::GetTabIDs() const {
  CBidAskModeData* settings = GetSettings();
  if (!settings) return {};
  return settings->GetTabChartIDs();
}

CToolMgr* CBidAskChart::GetToolMgr() const {
  CPaneWnd* pane = GetPane();
  return pane ? pane->GetToolMgr() : nullptr;
}

CPaneRecord* CBidAskChart::GetPaneRecord() const {
  CPaneWnd* pane = GetPane();
  return pane ? pane->GetPaneRecord() : nullptr;
}

CWnd* CBidAskChart::GetParentWnd() const { return GetPane(); }

// ---- Series ----

void CBidAskChart::Recalc() {
  CBidAskModeData* settings = GetSettings();
  if (!settings) return;
  // The flag has to be set first and anew each time: CalcSeries reads it to sort the first row,
  // and RoundAxisRange may clear it at the end of the previous run.
  UpdateBandFlag(settings->GetType());
  CalcSeries(settings->GetType());
}

// With the flag set, the first row's values get a range of their own above the main axis, so that
// a large opening value does not flatten the later rows. Kinds 4, 5 and 6 use one range for all
// rows.
void CBidAskChart::UpdateBandFlag(int nKind) {
  switch (nKind) {
    case 1:
    case 2:
    case 3:
    case 7:
    case 8:
    case 9:
    case 10:
      m_nBandFlag = 1;
      break;
    default:
      m_nBandFlag = 0;
      break;
  }
  if (!GetKey()) m_nBandFlag = 0;
}

// Fills m_series with one value per row for each of three lines, and gathers the main and band
// ranges on the way. A row without a positive time keeps 0 in all three and does not touch the
// ranges.
void CBidAskChart::CalcSeries(int nKind) {
  IBidAskDataSource* source = GetSource();
  if (!source || !GetSettings()) return;
  m_bVisible[0] = m_bVisible[1] = m_bVisible[2] = TRUE;
  // Kinds 7 and 8 have two lines and kinds 9 and 10 only the third; hidden lines are left out of
  // the main range.
  if (nKind == 7 || nKind == 8) m_bVisible[2] = FALSE;
  if (nKind == 9 || nKind == 10) m_bVisible[0] = m_bVisible[1] = FALSE;
  // Decides whether the minimum may start at the first row's values. Kinds 5 and 6 and the special
  // index keep 0 in the range instead.
  const BOOL seedAllowed = !IsSpecialIndex() && nKind != 5 && nKind != 6;

  const int rows = source->GetRowCount();
  for (auto& s : m_series) s.assign(static_cast<size_t>(std::max(rows, 0)), 0.0);
  double mainMax = 0, mainMin = 0, bandMax = 0, bandMin = 0;
  int prev = 0;
  // A missing cell counts as 0.
  auto cell = [source](int row, int col) {
    int v = source->GetCellValue(row, col);
    return v == FIELD_NO_VALUE ? 0.0 : static_cast<double>(v);
  };
  for (int i = 0; i < rows; ++i) {
    int t = source->GetCellValue(i, 0);
    if (t <= 0) continue;
    // Kind 1 compares with the row directly above, the other kinds with the last row that had a
    // time. On row 0 the index is -1 for kind 1, but no delta is taken there because the first row
    // uses its own cells.
    const int p = nKind == 1 ? i - 1 : prev;
    auto delta = [&](int c) { return cell(i, c) - cell(p, c); };
    const bool first = i == 0;
    double v[3] = {0, 0, 0};
    switch (nKind) {
      // Change of columns 1 to 3 divided by the change of columns 5 to 7. If column 1 goes from
      // 1000 to 1300 and column 5 from 10 to 15, the value is 300 / 5 = 60; an unchanged
      // denominator gives 0.
      case 1:
        if (first) {
          for (int k = 0; k < 3; ++k) v[k] = RatioOrZero(cell(i, k + 1), cell(i, k + 5));
        } else {
          for (int k = 0; k < 3; ++k) v[k] = RatioOrZero(delta(k + 1), delta(k + 5));
        }
        break;
      case 4:
        for (int k = 0; k < 3; ++k) v[k] = RatioOrZero(cell(i, k + 1), cell(i, k + 5));
        break;
      case 2:
      case 3:
      case 5:
      case 6: {
        // Kinds 2 and 5 read columns 1 to 3, kinds 3 and 6 columns 5 to 7. Kinds 2 and 3 show the
        // change since the previous timed row, 5 and 6 the cell itself; the first row has nothing
        // before it and shows the cell.
        const int base = (nKind == 2 || nKind == 5) ? 1 : 5;
        const bool changes = (nKind == 2 || nKind == 3) && !first;
        for (int k = 0; k < 3; ++k) v[k] = (changes ? delta(base + k) : cell(i, base + k)) * 0.01;
        break;
      }
      case 7:
      case 8:
        // Columns 1 and 2, each less column 3: kind 7 by row-to-row change, kind 8 by the cells as
        // they stand.
        if (nKind == 7 && !first) {
          v[0] = (delta(1) - delta(3)) * 0.01;
          v[1] = (delta(2) - delta(3)) * 0.01;
        } else {
          v[0] = (cell(i, 1) - cell(i, 3)) * 0.01;
          v[1] = (cell(i, 2) - cell(i, 3)) * 0.01;
        }
        break;
      case 9:
      case 10:
        // Column 1 less column 2, by change for kind 9 and as it stands for kind 10, stored in the
        // third line because the other two are hidden.
        v[2] = (nKind == 9 && !first) ? (delta(1) - delta(2)) * 0.01
                                      : (cell(i, 1) - cell(i, 2)) * 0.01;
        break;
      default:
        break;
    }
    for (int k = 0; k < 3; ++k) m_series[k][i] = v[k];

    // The first row goes to the band range only. Later rows go to the main range, which therefore
    // stays 0 to 0 as long as there is just one row.
    if (m_nBandFlag && first) {
      for (double x : v) {
        bandMax = std::max(bandMax, x);
        bandMin = std::min(bandMin, x);
      }
    } else if (!m_nBandFlag && first && seedAllowed) {
      if (m_bVisible[1]) {
        // A range that started at 0 would always reach down to 0. With first values 25, 30 and 28
        // the minimum starts at 25, and later rows can only lower it.
        mainMin = std::min(v[0], v[1]);
        if (m_bVisible[2]) mainMin = std::min(mainMin, v[2]);
      } else {
        mainMin = v[2];
      }
    } else {
      for (int k = 0; k < 3; ++k) {
        if (!m_bVisible[k]) continue;
        mainMax = std::max(mainMax, v[k]);
        mainMin = std::min(mainMin, v[k]);
      }
    }
    // Reached only by rows with a time, so untimed rows are skipped as a base for the next
    // difference.
    prev = i;
  }
  // The range is reduced once more than the series: a cell of 500000 gives a series value of 5000
  // and an axis number of 50. The ratio kinds are not reduced.
  if (nKind != 1 && nKind != 4) {
    mainMax *= 0.01;
    mainMin *= 0.01;
    bandMax *= 0.01;
    bandMin *= 0.01;
  }
  // Nothing but zeros outside the first row: the band range becomes the main one, so that a single
  // row still gets a usable axis.
  if (mainMax == 0 && mainMax == mainMin) {
    mainMin = bandMin;
    mainMax = bandMax;
  }
  RoundAxisRange(mainMin, mainMax, bandMin, bandMax, m_nBandFlag);
  m_dMainMin = mainMin;
  m_dMainMax = mainMax;
  m_dBandMin = bandMin;
  m_dBandMax = bandMax;
}

// Widens the main range to whole numbers whose distance splits evenly, then fits the band above
// it. Example: 0 to 47.3 has b = 2 and step 2; the maximum becomes 48.3, the distance 48 must be a
// multiple of 30, so the axis ends at 60.
void CBidAskChart::RoundAxisRange(double& dMin, double& dMax, double& dBandMin, double& dBandMax,
                                  int& nBandFlag) {
  // Ranges beyond what an axis can show are left alone instead of being stepped through.
  constexpr double kLimit = 1e15;
  // The loops below move a double by 1 at a time. Past about 9e15 adding 1 may no longer change it
  // and a loop would not end; the casts to long long also need a bounded value.
  const bool usable = std::isfinite(dMin) && std::isfinite(dMax) && std::fabs(dMin) < kLimit &&
                      std::fabs(dMax) < kLimit;
  if (usable) {
    const double b = (dMax - dMin < 50) ? 2 : (dMax < 5 ? 1 : (dMax < 10 ? 2 : 5));
    if (dMax <= 3 && dMin == 0) {
      dMax = 3;
    } else {
      long long m = 1;
      if (dMax > 100) m = 10;
      if (dMax > 300) m = 20;
      if (HasFraction(dMin)) dMin -= 1;
      if (HasFraction(dMax)) dMax += 1;
      // On wider ranges the axis starts at a multiple of 10: a minimum of 23 goes down to 20.
      if (dMax - dMin > 10) {
        while (static_cast<long long>(dMin) % 10 != 0) dMin -= 1;
      }
      const long long step = static_cast<long long>(b) * m;
      auto diff = [&] { return static_cast<long long>(dMax) - static_cast<long long>(dMin); };
      while (diff() % step != 0) dMax += 1;
      // The unit is fixed before the loop, from the distance already rounded to the step: 14 is
      // below 30, so it grows to 15, a multiple of 3.
      const long long unit = diff() < 30 ? 3 : 30;
      while (diff() % unit != 0) dMax += 1;
    }
    dMin = std::trunc(dMin);
    dMax = std::trunc(dMax);
  }
  if (HasFraction(dBandMin)) dBandMin = std::trunc(dBandMin - 1);
  if (HasFraction(dBandMax)) dBandMax = std::trunc(dBandMax + 1);
  // A main axis that already reaches the band's maximum needs no separate band.
  if (dBandMax <= dMax) nBandFlag = 0;
  // The band begins above the main axis: with a main range of 0 to 60 and a band of 0 to 250.4,
  // the band becomes 61 to 251.
  if (dBandMin < dMax) dBandMin = dMax + 1;
}

// The minimum lies on the last pixel row, rc.bottom - 1, and values outside the range stick to the
// edges. For a height of 100 from top 0, range 0 to 50 and divisor 100, the value 2500 gives an
// offset of 50 and y = 49. An empty range gives the top.
int CBidAskChart::ValueToY(double dValue, double dMin, double dMax, const CRect& rc,
                           double dDivisor) {
  const double range = std::fabs(dMax - dMin);
  int y = rc.top;
  if (range != 0) {
    const double offset = (dValue / dDivisor - dMin) * (rc.bottom - rc.top) / range;
    // Converting a double that does not fit into an int is undefined, so the offset is limited
    // before the cast.
    const double clamped = std::clamp(offset, -1e9, 1e9);
    y = (rc.bottom - 1) - static_cast<int>(clamped);
  }
  return std::clamp(y, static_cast<int>(rc.top), std::max<int>(rc.top, rc.bottom - 1));
}

// The inverse of ValueToY up to pixel rounding: in the same example y = 49 gives 25 on the axis
// and 2500 after the divisor. A rectangle without height gives the minimum.
double CBidAskChart::YToValue(int y, double dMin, double dMax, const CRect& rc, double dDivisor) {
  const int height = rc.bottom - rc.top;
  double v = dMin;
  if (height != 0) v = dMin + (rc.bottom - 1 - y) * (dMax - dMin) / height;
  v *= dDivisor;
  // The bounds are sorted because std::clamp needs the lower one first, which a negative divisor
  // or a reversed range would break.
  const double lo = std::min(dDivisor * dMin, dDivisor * dMax);
  const double hi = std::max(dDivisor * dMin, dDivisor * dMax);
  return std::clamp(v, lo, hi);
}

int CBidAskChart::TimeToX(int nTime, int nStart, int nEnd, const CRect& rc) {
  return CDrawFunc::MapMinuteX(nTime, nStart, nEnd, rc);
}

// The position follows the row's time within the session, not its index, so rows are not evenly
// spaced when times are missing.
int CBidAskChart::RowToX(int nRow, const CRect& rc) const {
  int start = 0, end = 0;
  GetSessionSeconds(&start, &end);
  return TimeToX(GetRowTime(nRow), start, end, rc);
}

// Rows at the end may have no time yet; -1 when no row has one.
int CBidAskChart::FindLastValidRow() const {
  for (int i = GetRowCount() - 1; i >= 0; --i)
    if (GetRowTime(i) > 0) return i;
  return -1;
}

// The row nearest to x, or -1 without rows. Of two rows equally far away the earlier one wins,
// since only a smaller distance replaces the best.
int CBidAskChart::XToRow(int x) const {
  const int rows = GetRowCount();
  if (rows <= 0) return -1;
  int best = -1;
  int bestDist = 0;
  for (int i = 0; i < rows; ++i) {
    int dist = std::abs(RowToX(i, m_rcPlot) - x);
    if (best < 0 || dist < bestDist) {
      best = i;
      bestDist = dist;
    }
  }
  // Right of the last row the answer is that row, whatever the scan found.
  if (x > RowToX(rows - 1, m_rcPlot)) return rows - 1;
  return best;
}

// ---- Operations ----

void CBidAskChart::RequestFullRedraw() {
  m_nNextDrawRow = 0;
  m_bRedrawAll = TRUE;
}

// Recalculates after new data and tells the caller which area to repaint. The rectangle is emptied
// first, so a notice without rows repaints nothing.
void CBidAskChart::OnDataNotice(int nType, RECT* pInvalid) {
  if (pInvalid) *pInvalid = CRect(0, 0, 0, 0);
  if (GetRowCount() <= 0) return;
  if (nType == MVS_SymbolTickListChange) m_dMainMin = m_dMainMax = 0;
  const double oldMin = m_dMainMin, oldMax = m_dMainMax;
  Recalc();
  // A changed range moves every point already drawn, so only an unchanged one allows the partial
  // repaint below.
  if (nType == MVS_SymbolTickListChange || oldMin != m_dMainMin || oldMax != m_dMainMax) {
    RequestFullRedraw();
    if (pInvalid) GetClientRect(pInvalid);
    return;
  }
  if (!pInvalid) return;
  CBidAskModeData* settings = GetSettings();
  const int width = settings ? settings->GetLineWidth() : 0;
  // Half of a thick line lies beyond its points, so the area is widened by the line width on both
  // sides.
  pInvalid->left = -width;
  pInvalid->top = m_rcPlot.top;
  pInvalid->right = RowToX(GetRowCount() - 1, m_rcPlot) + width;
  pInvalid->bottom = m_rcPlot.bottom;
}

void CBidAskChart::OnColorChanged() {
  if (m_pTab->GetSafeHwnd()) {
    CColorScheme* colors = GetColorTable();
    m_pTab->SetBKColor(colors ? colors->GetStyle() : 0, GetColor(20));
    m_pTab->Invalidate();
  }
  RefreshInspector();
  if (m_pValueWnd->GetSafeHwnd()) m_pValueWnd->Invalidate();
}

// The strip gets its own font built from the settings' font description, so the settings' font
// object stays untouched.
void CBidAskChart::SetStripFont() {
  CFontRef* font = GetTextFont();
  CFont* src = font ? font->GetFont() : nullptr;
  if (!src || !m_pTab->GetSafeHwnd()) return;
  LOGFONT lf{};
  if (!src->GetLogFont(&lf)) return;
  CFont* tabFont = m_pTab->GetTabFont();
  // A CFont must give up its old handle before it can create a new one. The tabs are measured
  // again afterwards because their widths depend on the font.
  tabFont->DeleteObject();
  tabFont->CreateFontIndirect(&lf);
  m_pTab->RecalcTabs();
}

void CBidAskChart::OnFontChanged() {
  SetStripFont();
  if (m_pTab->GetSafeHwnd()) m_pTab->Invalidate();
  Invalidate();
}

// ---- Chart kinds and rotation ----

void CBidAskChart::RebuildTabs() {
  if (!m_pTab->GetSafeHwnd()) return;
  // Tab positions are used as indexes into GetTabIDs, so the tabs have to follow the order of that
  // list.
  m_pTab->RemoveAllTabs();
  for (UINT id : GetTabIDs()) m_pTab->InsertTab(-1, win::LoadStringText(kTabTextBase + id).c_str());
  SelectCurrentTab();
}

void CBidAskChart::SelectCurrentTab() {
  CBidAskModeData* settings = GetSettings();
  if (!settings || !m_pTab->GetSafeHwnd()) return;
  std::vector<UINT> ids = GetTabIDs();
  int sel = 0;
  for (size_t i = 0; i < ids.size(); ++i) {
    // The stored kind is the chart id plus 1: id 3 has the text 42033 and is kind 4. A kind that
    // has no tab selects the first one.
    if (static_cast<int>(ids[i]) + 1 == settings->GetType()) {
      sel = static_cast<int>(i);
      break;
    }
  }
  if (!ids.empty() && m_pTab->GetCurSel() != sel) m_pTab->SetCurSel(sel);
}

void CBidAskChart::SetTypeFromTab(int nIndex) {
  CBidAskModeData* settings = GetSettings();
  std::vector<UINT> ids = GetTabIDs();
  if (!settings || ids.empty()) return;
  const int n = static_cast<int>(ids.size());
  // Wraps in both directions, since % keeps the sign in C++: with 5 tabs, -1 gives 4 and 5 gives
  // 0.
  nIndex = ((nIndex % n) + n) % n;
  settings->SetType(static_cast<int>(ids[nIndex]) + 1);
}

void CBidAskChart::NextChartKind() {
  const int n = static_cast<int>(GetTabIDs().size());
  if (n == 0) return;
  SetTypeFromTab((m_pTab->GetCurSel() + 1) % n);
  Recalc();
  Invalidate();
}

void CBidAskChart::PrevChartKind() {
  const int n = static_cast<int>(GetTabIDs().size());
  if (n == 0) return;
  // Adding n - 1 steps back without going below 0: from tab 0 of 5 it leads to tab 4.
  SetTypeFromTab((m_pTab->GetCurSel() + n - 1) % n);
  Recalc();
  Invalidate();
}

void CBidAskChart::ApplyRotation() {
  CBidAskModeData* settings = GetSettings();
  if (!settings || !m_pTab->GetSafeHwnd()) return;
  m_pTab->SetTabRotate(settings->GetRotate());
  // SetTimer with the same id replaces the running timer, so a new cycle time takes effect at
  // once. With rotation off the timer may go on, as OnTimer ignores its ticks.
  if (settings->GetRotate())
    SetTimer(kRotateTimer, static_cast<UINT>(std::max(settings->GetCycleTime(), 0)) * 1000,
             nullptr);
}

void CBidAskChart::OnTabSelChange() {
  CBidAskModeData* settings = GetSettings();
  if (!settings) return;
  // The kind must be in the settings before Recalc, which reads it from there.
  SetTypeFromTab(m_pTab->GetCurSel());
  MoveToolCursor(0, 0, 0, 0, 0);
  Recalc();
  Invalidate();
  CPaneWnd* pane = GetPane();
  if (pane) pane->Invalidate();
  ShowToolCursor(1, 0);
  // A choice by tab marks the page as modified; a step made by the rotation timer does not.
  if (CPaneFrame* frame = pane ? pane->GetPaneFrame() : nullptr)
    if (CqoDoc* doc = frame->GetDocument()) doc->SetPageModified(1, 1, 0);
}

void CBidAskChart::OnTabRotateToggle() {
  CBidAskModeData* settings = GetSettings();
  if (!settings) return;
  settings->SetRotate(!settings->GetRotate());
  // The strip shows the new state.
  m_pTab->SetTabRotate(settings->GetRotate());
}

BOOL CBidAskChart::OnCommand(WPARAM wParam, LPARAM lParam) {
  // A control notification carries the control id in the low word and its code in the high word;
  // everything else goes to the base class.
  if (LOWORD(wParam) == kTabCtrlId) {
    if (HIWORD(wParam) == QOTCN_SELCHANGE) {
      OnTabSelChange();
      return TRUE;
    }
    if (HIWORD(wParam) == QOTCN_ROTATE) {
      OnTabRotateToggle();
      return TRUE;
    }
  }
  return CBidAskChildWnd::OnCommand(wParam, lParam);
}

void CBidAskChart::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kRotateTimer) {
    CBidAskModeData* settings = GetSettings();
    IBidAskDataSource* source = GetSource();
    const int n = static_cast<int>(GetTabIDs().size());
    // An open dialog holds the rotation, so the kind does not change while it is in use.
    if (settings && source && !source->IsDialogOpen() && settings->GetRotate() && n > 0) {
      SetTypeFromTab((m_pTab->GetCurSel() + 1) % n);
      if (CPaneWnd* pane = GetPane()) pane->Invalidate();
      // Moves the strip to the kind just stored; the next tick counts on from the strip's
      // selection.
      SelectCurrentTab();
      Recalc();
      Invalidate();
    }
  }
  CBidAskChildWnd::OnTimer(nIDEvent);
}

void CBidAskChart::OnLButtonDblClk(UINT nFlags, CPoint point) {
  // Only a double click inside the frame toggles the inspector. The tool id is read after the
  // command has run, so it shows the new state.
  if (m_rcFrame.PtInRect(point)) {
    CToggleInspectorCommand command;
    command.Execute(GetPane());
    // Switched off: the crosshair's popups and lines go with it.
    if (CToolMgr* mgr = GetToolMgr(); mgr && mgr->GetCurrentToolId() == 0) {
      ShowValueLabel(-1, -1, ToolAnchor(), 0, false);
      Invalidate(FALSE);
    }
  }
  // Not the tool pane's handling: the tool just switched would take the click as its own.
  CWnd::OnLButtonDblClk(nFlags, point);
}

BOOL CBidAskChart::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  CPaneWnd* pane = GetPane();
  if (CPageViewWnd* view = pane ? pane->GetPageViewWnd() : nullptr) {
    HCURSOR cursor = nullptr;
    if (view->GetStyleCursor(&cursor) && cursor) {
      ::SetCursor(cursor);
      // TRUE ends the handling here; the default handling would put the window's own cursor back.
      return TRUE;
    }
  }
  return CBidAskChildWnd::OnSetCursor(pWnd, nHitTest, message);
}
