/*
 * Runs the intraday chart window, turning symbol changes, activation, reloads, settings, resizes
 * and mouse input into resets, list requests, new scales and repaints. The larger events follow
 * one path: old data is cleared, the symbol's lists are requested, the settings choose tick or
 * minute mode and rebuild visible ticks or sessions, and then the scales are recalculated and the
 * window invalidated. The order matters, because the seconds series and the scales build on the
 * mode and sessions set before them. Painting draws volume first, then the difference bars, then
 * prices, from the ranges and anchors these steps leave in the members.
 */
#include "qo/tick/TickChartWnd.h"
#include "qo/tick/TickIndicatorCalc.h"

#include <algorithm>
#include <cmath>

#include "feed/Fields.h"
#include "qo/base/AppHost.h"
#include "qo/base/AppLog.h"
#include "qo/base/Messages.h"
#include "qo/chart/KChartCommand.h"
#include "qo/chart/ToolMgr.h"
#include "qo/document/ColorScheme.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/pane/PageItem.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneWnd.h"
#include "qo/tick/TickChartDetail.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickPaneHost.h"
#include "qoStock/StockKey.h"
#include "qoTrade/TradeCenter.h"
#include "qoUI/BalloonHelp.h"
#include "qoUtil/ExchAuthUtil.h"
#include "win/Dc.h"
#include "win/Messages.h"
#include "win/Time.h"

IMPLEMENT_DYNCREATE(CTickChartWnd, CTickChildWnd)

namespace {

// Kinds 55 and 62 are also the lists DrawPriceDiff and DrawOddPriceDiff read, so the requests made
// here and the constants there must stay equal.
constexpr int kTcAverageList = 55;
constexpr int kTcOddPriceList = 60;
constexpr int kTcOddDiffList = 62;
constexpr int kTcCdpInfoKind = 2;
constexpr int kTcSlotBackground = 20;
constexpr UINT kTcPopupId = 9000;

bool TcIsNoValue(int v) { return v == INT_MIN; }

}  // namespace

// ---- Step timing ----

namespace tick_chart {

// The clock starts only while performance logging is on, which spares ordinary paints the counter
// calls.
CStepTimer::CStepTimer() {
  CAppHost* app = GetAppHost();
  if (!app || !app->IsLogPerformance()) return;
  m_llTicksPerMs = std::max<LONGLONG>(app->GetCounterTicksPerMs(), 0);
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  m_llStart = now.QuadPart;
}

int CStepTimer::ElapsedMs() const {
  // The rate is the divisor below; with a rate of 0 the timer reports 0 ms, and Finish then writes
  // nothing.
  if (m_llTicksPerMs <= 0) return 0;
  LARGE_INTEGER now{};
  QueryPerformanceCounter(&now);
  return static_cast<int>((now.QuadPart - m_llStart) / m_llTicksPerMs);
}

// The format must take a string and then an int, as the one in DrawVolumeAndPrice does. Steps of
// up to 10 ms are not logged, and without a key the name is empty.
void CStepTimer::Finish(const char* pszFormat, CStockKey* pKey) {
  if (!IsTiming()) return;
  const int ms = ElapsedMs();
  if (ms <= 10) return;
  std::string id;
  if (pKey) pKey->GetID(id);
  QoLog().Write(QOLOG_INFO, pszFormat, id.c_str(), ms);
}

}  // namespace tick_chart

// ---- Construction ----

CTickChartWnd::CTickChartWnd() {
  ResetMaxMin();
  ResetRepaintAnchors();
}

// Hiding or OnDestroy may have done part of this already, so these calls have to cope with lists
// that are empty by now.
CTickChartWnd::~CTickChartWnd() {
  RemoveCdpBalloon();
  ClearTradeRecords();
  m_tradeMarks.clear();
  DeleteBenchKeys();
}

BOOL CTickChartWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // Keeps the chart's own painting off the child windows made in OnCreate.
  cs.style |= WS_CLIPCHILDREN;
  return CTickChildWnd::PreCreateWindow(cs);
}

BOOL CTickChartWnd::CanUseTool(int nToolId) {
  // Without permission for the data only tool 0 remains; a closed market rules out that one too.
  if ((!IsDataAllowed() && nToolId != 0) || IsMarketClosed()) return FALSE;
  return CToolPaneBase::CanUseTool(nToolId);
}

// ---- Symbol data ----

int CTickChartWnd::GetTickRecordCount(CStockKey* pKey, int nListKind) {
  return pKey ? pKey->GetTickCurrentIndex(nListKind) : 0;
}

int CTickChartWnd::GetTickField(CStockKey* pKey, int nListKind, int nIndex, int nField) {
  return pKey ? pKey->GetTickField(nListKind, nIndex, nField) : INT_MIN;
}

int CTickChartWnd::GetTickFieldString(CStockKey* pKey, int nListKind, int nIndex, int nField,
                                      std::string* pOut, int nFlag) {
  // The dashes are the answer without a key; with one, its text is passed on as it is.
  if (pOut) *pOut = "--";
  if (!pKey) return INT_MIN;
  std::string text;
  const int value = pKey->GetTickFieldString(nListKind, nIndex, nField, text, nFlag);
  if (pOut) *pOut = text;
  return value;
}

int CTickChartWnd::GetQuoteField(CStockKey* pKey, int nField) {
  return pKey ? pKey->GetField(nField) : INT_MIN;
}

int CTickChartWnd::GetQuoteFieldString(CStockKey* pKey, int nField, std::string* pOut, int nFlag) {
  if (pOut) *pOut = "--";
  if (!pKey) return INT_MIN;
  std::string text;
  const int value = pKey->GetFieldString(nField, text, nFlag);
  if (pOut) *pOut = text;
  return value;
}

// ---- Settings and resets ----

BOOL CTickChartWnd::CarriesVolume(int nSymbolType) {
  // A symbol type not listed here gets no volume at all, as ApplyChartSettings then leaves
  // m_nVolumeMode at 0.
  switch (nSymbolType) {
    case 1:
    case 2:
    case 3:
    case 4:
    case 6:
    case 9:
    case 11:
    case 12:
    case 13:
    case 15:
    case 16:
    case 17:
    case 18:
    case 20:
    case 26:
    case 27:
    case 31:
    case 32:
      return TRUE;
    default:
      return FALSE;
  }
}

BOOL CTickChartWnd::IsPlainTickChart() const {
  CTickModeData* mode = GetModeData();
  if (!mode) return FALSE;
  return mode->GetChart() == 3 || (mode->GetChart() == 1 && m_bTickMode);
}

void CTickChartWnd::ApplyChartSettings() {
  // Defaults come first: without a key or settings the chart is left in minute mode without
  // volume.
  m_bTickMode = FALSE;
  m_nVolumeMode = 0;
  CStockKey* key = GetStockKey();
  CTickModeData* mode = GetModeData();
  if (!key || !mode) return;
  m_bTickMode = mode->GetChart() == 3 ? TRUE : FALSE;
  const int type = key->GetSymbolType();
  // Setting and member number their cases differently: setting 2 becomes mode 1, the own area,
  // setting 1 leaves 0, and other settings become 2, the overlay. LayoutPriceDiff and DrawDiffBars
  // test the setting, so one cannot replace the other.
  if (mode->GetVolume() != 1 && CarriesVolume(type)) m_nVolumeMode = mode->GetVolume() == 2 ? 1 : 2;
  const int sub = key->GetSubType();
  const bool indicatorType = (type >= 1 && type <= 4) || type == 6 || (type >= 9 && type <= 13) ||
                             (type == 15 && (sub == 1 || sub == 2));
  m_bIndicatorShown = mode->GetShowInd() && indicatorType ? TRUE : FALSE;
  // The two modes place their bars differently, ticks by slot and minutes by session time, so only
  // the data of the chosen one is rebuilt.
  if (m_bTickMode)
    FillVisibleTickTimes();
  else
    BuildSessions(key, mode);
}

// Entry i holds the time of tick m_nFirstVisibleTick + i, so the list must be refilled whenever a
// scroll moves the first tick, as OnSize and OnFontChanged do.
void CTickChartWnd::FillVisibleTickTimes() {
  m_visibleTickTimes.clear();
  if (m_nFirstVisibleTick < 0) return;
  CStockKey* key = GetStockKey();
  const int count = GetTickRecordCount(key, m_nTickListKind) - m_nFirstVisibleTick;
  if (count <= 0) return;
  m_visibleTickTimes.reserve(static_cast<size_t>(count));
  for (int i = 0; i < count; ++i)
    m_visibleTickTimes.push_back(
        static_cast<UINT>(GetTickField(key, m_nTickListKind, m_nFirstVisibleTick + i, FIELD_TIME)));
}

void CTickChartWnd::ResetPriceRange() {
  // The extremes are reversed so that the first real price can replace both. Until then
  // DrawVolumeAndPrice stops at the INT_MIN maximum and draws no prices.
  m_nPriceMax = INT_MIN;
  m_nPriceMin = INT_MAX;
}

void CTickChartWnd::ResetIndicatorRange() {
  std::fill(std::begin(m_dIndicatorGrid), std::end(m_dIndicatorGrid), 0.0);
  m_nIndicatorLabelWidth = 0;
  m_dIndicatorMax = 0;
  m_dIndicatorMin = 0;
}

// bAll also drops the running average. Its points, index and sums belong together; clearing only
// some would continue it from the wrong place. OnChartSettingChanged passes FALSE and keeps them,
// since the symbol is still the same.
void CTickChartWnd::ResetChartData(BOOL bAll) {
  m_nFirstVisibleTick = -1;
  m_visibleTickTimes.clear();
  ResetPriceRange();
  ResetVolumeRange();
  ResetIndicatorRange();
  if (!bAll) return;
  m_avgPoints.clear();
  m_nAvgIndex = 0;
  m_llAvgAmount = 0;
  m_llAvgVolume = 0;
  m_llAvgPrevCumVolume = 0;
}

// Clears the extremes, the ones noted as drawn and their label rectangles together, so that
// nothing from a former symbol is compared with new prices.
void CTickChartWnd::ResetMaxMin() {
  m_nMinPos = INT_MIN;
  m_nMaxPos = INT_MIN;
  m_nMaxPrice = INT_MIN;
  m_nDrawnMaxPrice = INT_MIN;
  m_nMinPrice = INT_MAX;
  m_nDrawnMinPrice = INT_MAX;
  m_rcMaxLabel.SetRectEmpty();
  m_rcMinLabel.SetRectEmpty();
  m_rcDrawnMaxLabel.SetRectEmpty();
  m_rcDrawnMinLabel.SetRectEmpty();
}

void CTickChartWnd::RequestSettingLists(CStockKey* pKey, BOOL bRequest) {
  CTickModeData* mode = GetModeData();
  if (!pKey || !mode) return;
  auto apply = [&](int kind, bool wanted) {
    // Only lists the present settings want are touched, in either direction. A list whose setting
    // was just switched off is dropped by OnChartSettingChanged instead.
    if (!wanted) return;
    if (bRequest)
      pKey->UpdateTick(kind, 0, 0);
    else
      pKey->RemoveTickID(kind);
  };
  // One list serves both the average line and the difference bars, so either setting keeps it.
  apply(kTcAverageList, mode->GetShowAvgLine() || mode->GetShowPriceDiff());
  apply(kTcOddPriceList, mode->GetOddPrice());
  apply(kTcOddDiffList, mode->GetOddPriceDif());
}

// The chart follows the symbol's event items itself: the corrected trades must stay out of the
// series on a page without the trade list that would otherwise ask for them. The list is never
// dropped here, since the key is shared with that list. The set is loaded before the seconds
// series is bucketed, so that no tick of the symbol before is left out instead.
void CTickChartWnd::RequestEventList(CStockKey* pKey) {
  if (!pKey) return;
  pKey->UpdateTick(TICK_EXPRICE, 0, 0);
  ReloadExcludedTicks();
}

BOOL CTickChartWnd::ReloadExcludedTicks() {
  LoadExcludedTicks(0);
  // The new set is compared with the copy from the last load, so TRUE means that the ticks to
  // leave out have really changed.
  if (m_excludedTicks == m_loadedExcludedTicks) return FALSE;
  m_loadedExcludedTicks = m_excludedTicks;
  return TRUE;
}

void CTickChartWnd::AddAvgSums(CStockKey* pKey, int nFirst) {
  const int count = GetTickRecordCount(pKey, m_nMinuteListKind);
  // Averages are summed from the minutes only while the symbol's own average list has no records.
  if (count >= 0 && !IsPlainTickChart() && GetTickRecordCount(pKey, kTcAverageList) <= 0)
    BuildAvgPoints(pKey, m_nMinuteListKind, nFirst, count);
}

void CTickChartWnd::RefreshCdp(CStockKey* pKey) {
  CTickModeData* mode = GetModeData();
  if (!pKey || !mode || !mode->GetShowCDP()) return;
  // The levels are database items of the symbol: the key reads them from the engine anew.
  pKey->UpdateDBData(kTcCdpInfoKind, std::string());
  CStockKey::AddInfoData(kTcCdpInfoKind);
  LoadCdpLevels(pKey);
}

void CTickChartWnd::RepaintAll() {
  if (GetSafeHwnd()) Invalidate(TRUE);
}

// ---- Symbol change, activation, reload, font, settings ----

void CTickChartWnd::OnSymbolChanged() {
  ResetChartData(TRUE);
  CStockKey* key = GetStockKey();
  if (key) {
    key->UpdateTick(m_nMinuteListKind, 0, 0);
    RequestEventList(key);
    m_nLastStatus = GetQuoteField(key, FIELD_STATUS);
    m_nLastStatusExtra = GetQuoteField(key, FIELD_MARKET_STATE);
    RequestSettingLists(key, TRUE);
    AddAvgSums(key, 0);
    RefreshCdp(key);
  }
  LoadBenchmarks();
  // Builds the sessions or visible ticks that RebuildSecondsSeries and RecalcScales work with, so
  // it stays ahead of both.
  ApplyChartSettings();
  RebuildSecondsSeries();
  UpdateIndicatorLists();
  LoadTradeMarks();
  LoadAlertPrices();
  ResetMaxMin();
  // CalcVolumeRange starts at the volume anchor, so an anchor left from the old symbol would hide
  // the first minutes of the new one; hence the reset before RecalcScales.
  ResetRepaintAnchors();
  if (key) RecalcScales(nullptr, key, TRUE, 0);
  CToolMgr* tools = GetToolMgr();
  if (tools && tools->IsToolActiveOn(this)) MoveCursorToLastBar(FALSE);
  RemoveCdpBalloon();
  RepaintAll();
}

void CTickChartWnd::OnActivate(BOOL bShown) {
  CStockKey* key = GetStockKey();
  if (!bShown) {
    if (key) {
      key->RemoveTickID(m_nMinuteListKind);
      RequestSettingLists(key, FALSE);
    }
    DeleteBenchKeys();
    UnregisterTradeNotices();
    ClearTradeRecords();
    m_tradeMarks.clear();
    m_pIndicatorCalc.reset();
    RemoveCdpBalloon();
    return;
  }
  if (!key) return;
  // Showing repeats most steps of OnSymbolChanged in the same order, because hiding dropped the
  // lists. A new step in one of them usually belongs in the other as well.
  ResetChartData(TRUE);
  key->UpdateTick(m_nMinuteListKind, 0, 0);
  RequestEventList(key);
  RequestSettingLists(key, TRUE);
  AddAvgSums(key, 0);
  RefreshCdp(key);
  LoadBenchmarks();
  ApplyChartSettings();
  RebuildSecondsSeries();
  UpdateIndicatorLists();
  RegisterTradeNotices();
  LoadTradeMarks();
  LoadAlertPrices();
  ResetMaxMin();
  ResetRepaintAnchors();
  RecalcScales(nullptr, key, TRUE, 0);
  RepaintAll();
}

void CTickChartWnd::OnDataReload() {
  CToolMgr* tools = GetToolMgr();
  if (!tools) return;
  if (tools->IsToolActiveOn(this)) {
    // A drag begun on the old data ends before the chart is emptied.
    CancelToolDrag();
    ActivateTool();
    SetCursorAtLastBar(TRUE);
  }
  ResetChartData(TRUE);
  ApplyChartSettings();
  InitChartDrawSecs();
  CTickModeData* mode = GetModeData();
  if (mode && mode->GetShowBenchmark()) {
    const int list = mode->GetBenchmarkIndex();
    // The index comes from the settings and picks one of two lists; other values refresh no
    // benchmark.
    if (list >= 0 && list < 2)
      for (auto& bench : m_benchKeys[list]) {
        if (!bench) continue;  // a key that could not be made again
        bench->ClearBuffer(1);
        bench->UpdateQuote();
        bench->UpdateData(1);
      }
  }
  ResetRepaintAnchors();
  if (CStockKey* key = GetStockKey()) {
    RefreshCdp(key);
    RecalcScales(nullptr, key, TRUE, 0);
    m_nLastStatus = GetQuoteField(key, FIELD_STATUS);
    m_nLastStatusExtra = GetQuoteField(key, FIELD_MARKET_STATE);
  }
  RemoveCdpBalloon();
  ResetMaxMin();
  if (GetSafeHwnd()) {
    Invalidate(TRUE);
    // Paints at once, where RepaintAll waits for the next paint message.
    UpdateWindow();
  }
}

void CTickChartWnd::OnFontChanged() {
  if (CStockKey* key = GetStockKey()) {
    BOOL moved = FALSE;
    if (m_bTickMode) {
      // The scroll comes first, because the visible ticks decide which prices the scale has to
      // cover: if the first tick moved, the scales follow, otherwise new grids are enough.
      ScrollToNewest(key, &moved);
      FillVisibleTickTimes();
    }
    ResetRepaintAnchors();
    if (moved)
      RecalcScalesNoScroll(nullptr, key);
    else
      RecalcGridsOnly(nullptr, key);
  }
  RepaintAll();
}

void CTickChartWnd::OnChartSettingChanged() {
  ResetChartData(FALSE);
  ApplyChartSettings();
  ResetRepaintAnchors();
  CStockKey* key = GetStockKey();
  if (key) {
    RefreshCdp(key);
    // The settings may have changed the sessions (tail minutes) and so the series' length.
    RebuildSecondsSeries();
    RecalcScales(nullptr, key, TRUE, 0);
  }
  CTickModeData* mode = GetModeData();
  if (mode) {
    if (mode->GetShowMaxMinPrice()) ResetMaxMin();
    if (key) {
      // Unlike RequestSettingLists this also drops unwanted lists, as the setting that asked for
      // one may just have been switched off.
      auto follow = [&](int kind, bool wanted) {
        if (wanted)
          key->UpdateTick(kind, 0, 0);
        else
          key->RemoveTickID(kind);
      };
      follow(kTcAverageList, mode->GetShowAvgLine() || mode->GetShowPriceDiff());
      follow(kTcOddPriceList, mode->GetOddPrice());
      follow(kTcOddDiffList, mode->GetOddPriceDif());
    }
    if (m_bIndicatorShown) UpdateIndicatorLists();
  }
  CToolMgr* tools = GetToolMgr();
  if (tools && tools->IsToolActiveOn(this)) {
    MoveCursorToLastBar(FALSE);
    SetCursorAtLastBar(TRUE);
  }
  RepaintAll();
}

BOOL CTickChartWnd::IsMouseOver() {
  POINT pt{};
  if (!GetSafeHwnd() || !::GetCursorPos(&pt)) return FALSE;
  CRect rc;
  // Point and rectangle are both in screen coordinates, borders included; another window lying
  // over the chart is not noticed.
  GetWindowRect(&rc);
  return rc.PtInRect(pt);
}

// ---- Window messages ----

int CTickChartWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // The popups start without a size. If one cannot be made, the -1 makes Windows give up creating
  // the chart.
  for (CToolYValueWnd& popup : m_yValueWnd)
    if (!popup.Create(nullptr, nullptr, WS_CHILD | WS_CLIPSIBLINGS, CRect(0, 0, 0, 0), this,
                      kTcPopupId))
      return -1;
  EnableToolTips(TRUE);
  return 0;
}

void CTickChartWnd::OnDestroy() {
  // Notices stop while the window handle still exists. The bucket job reports back by
  // QOM_TICK_BUCKET_DONE, so it ends along with the window.
  UnregisterTradeNotices();
  CTickChildWnd::OnDestroy();
  DeleteBenchKeys();
  StopBucketJob();
}

void CTickChartWnd::OnSize(UINT nType, int cx, int cy) {
  CTickChildWnd::OnSize(nType, cx, cy);
  // Without an area there is nothing to lay out; the scales stay as they are and the slot width is
  // 1, not 0.
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) {
    m_nSlotWidth = 1;
    return;
  }
  SetSlotWidth(cx);
  CStockKey* key = GetStockKey();
  if (!key) return;
  const int remembered = m_nFirstVisibleTick;
  BOOL moved = FALSE;
  if (m_bTickMode) {
    ScrollToNewest(key, &moved);
    FillVisibleTickTimes();
  }
  ResetRepaintAnchors();
  if (moved)
    RecalcScalesNoScroll(nullptr, key);
  else
    RecalcGridsOnly(nullptr, key);
  // If no tick had been placed before this resize, the scroll is repeated now that the grids are
  // recalculated, and the times are refilled to match.
  if (remembered == -1 && m_bTickMode) {
    ScrollToNewest(key, &moved);
    FillVisibleTickTimes();
  }
}

void CTickChartWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  if (CToolMgr* tools = GetToolMgr()) {
    ITickPaneHost* host = FindPaneHost();
    CWnd* other = host ? host->GetToolChild() : nullptr;
    // The tool's cursor leaves the child that had it.
    if (other && other != this && tools->IsToolActiveOn(other) && other->GetSafeHwnd())
      other->RedrawWindow(nullptr, nullptr, RDW_INVALIDATE | RDW_UPDATENOW);
    // The clicked chart hosts the tools from now on.
    if (host) host->SetActiveToolChild(this);
    CWnd::OnLButtonDown(nFlags, point);
  }
  if (GetParentPane()) {
    CToolPaneBase::OnLButtonDown(nFlags, point);
    // Comes after the tool has taken the click, so that the time passed on is the cursor's new
    // one.
    PassInspectorTick();
  }
}

void CTickChartWnd::PassInspectorTick() {
  CToolMgr* tools = GetToolMgr();
  ITickPaneHost* host = FindPaneHost();
  // Other tools send nothing, so OnLButtonDown and OnKeyDown can call this without asking which
  // tool is in use.
  if (!tools || !host || tools->GetCurrentToolId() != TOOL_ID_INSPECTOR) return;
  host->BroadcastScrollToTick(GetCursorValue(m_cursorAnchor.nTime));
}

void CTickChartWnd::OnMouseMove(UINT nFlags, CPoint point) {
  CTickChildWnd::OnMouseMove(nFlags, point);
  if (ITickPaneHost* host = FindPaneHost())
    if (host->GetToolChild() == this) CToolPaneBase::OnMouseMove(nFlags, point);
  CToolMgr* tools = GetToolMgr();
  // A missing link on the way to the page only keeps the tick from being passed on. The button
  // test below wants the left button alone: with Ctrl or Shift held nFlags differs, and only the
  // cross line setting lets the tick through.
  auto* pane = DYNAMIC_DOWNCAST(CPaneWnd, GetParentPane());
  CPageViewWnd* view = pane ? pane->GetPageViewWnd() : nullptr;
  CPageItem* page = view ? view->GetActivePage() : nullptr;
  // The inspector's tick goes to the other children while the button drags it, or always when
  // the page shows the cross line.
  if (tools && GetModeData() && page && tools->GetCurrentToolId() == TOOL_ID_INSPECTOR &&
      (nFlags == MK_LBUTTON || page->GetShowCrossLine()))
    PassInspectorTick();
  CTickModeData* mode = GetModeData();
  if (mode && mode->GetShowCDP()) OnCdpHover(point.x, point.y);
}

void CTickChartWnd::OnShowWindow(BOOL bShow, UINT nStatus) {
  CTickChildWnd::OnShowWindow(bShow, nStatus);
  if (ITickPaneHost* host = FindPaneHost()) host->OnToolChildShown(this, bShow);
}

void CTickChartWnd::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) {
  // Only the arrows move the inspector, whose value the pane passes on; no default processing.
  if (nChar != VK_LEFT && nChar != VK_RIGHT) return;
  if (!GetParentPane()) return;
  PassInspectorTick();
}

void CTickChartWnd::OnLButtonDblClk(UINT /*nFlags*/, CPoint point) {
  CRect chart;
  {
    // The inner block gives the device context back before the command runs. A failed layout
    // leaves an empty rectangle, which contains no point, so the click then does nothing.
    CClientDC dc(this);
    if (!GetChartRect(&dc, &chart)) chart.SetRectEmpty();
  }
  CStockKey* key = GetStockKey();
  if (!key) return;
  const int exchange = key->GetExchID();
  const int market = GetQuoteField(key, FIELD_EXCH_MARKET);
  if (CExchAuthUtil::IsEOD(exchange, market) || CExchAuthUtil::IsTWClose(exchange, market)) return;
  if (!chart.PtInRect(point)) return;
  CToggleInspectorCommand command;
  command.Execute(GetParentPane());
}

BOOL CTickChartWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case QOM_APP_NOTIFY:
      *pResult = OnPaneNotice(wParam, lParam);
      // TRUE tells the framework that the message is answered and that *pResult is its return
      // value.
      return TRUE;
    case TRADE_CENTER_NOTICE:
      *pResult = OnTradeNotice(wParam, lParam);
      return TRUE;
    case QOM_TICK_BUCKET_DONE:
      *pResult = OnBucketJobDone(wParam, lParam);
      return TRUE;
    default:
      return CTickChildWnd::OnMessage(message, wParam, lParam, pResult);
  }
}

// ---- Painting steps ----

void CTickChartWnd::DrawVolumeAndPrice(CDC* pDC, const CRect& priceArea, const CRect& volumeArea,
                                       const CRect& chartRect) {
  CStockKey* key = GetStockKey();
  if (!volumeArea.IsRectEmpty() && m_nVolumeMax > 0) {
    tick_chart::CStepTimer timer;
    if (!m_bTickMode)
      DrawMinVol(pDC, volumeArea);
    else
      DrawTickVol(pDC, volumeArea);
    timer.Finish("[%s]TickChart DrawMinVol over elapse([%d]millisecs)!", key);
  }
  if (!key) return;
  // Emptied first, so that a symbol matching neither case below does not keep the band of the one
  // before.
  m_rcDiffMark.SetRectEmpty();
  CTickModeData* mode = GetModeData();
  const BOOL plain = IsPlainTickChart();
  if (key->GetSymbolType() == 6 && key->GetSubType() != 1) {
    // The band is laid out even when its bars are switched off, so m_rcDiffMark is current either
    // way.
    LayoutPriceDiff(chartRect, volumeArea, priceArea);
    if (mode && mode->GetShowPriceDiff() && !plain) DrawPriceDiff(key, pDC, m_rcDiffMark);
  } else if (HasOddLotSessions(key)) {
    LayoutPriceDiff(chartRect, volumeArea, priceArea);
    if (mode && mode->GetOddPriceDif() && !plain) DrawOddPriceDiff(key, pDC, m_rcDiffMark);
  }
  if (!mode) return;
  const bool negatives = key->GetSymbolType() == 6 && key->GetSubType() == 1;
  // For type 6 with subtype 1 prices of 0 and below count as real and only the missing mark fails:
  // a range of -5 to 3 is drawn there and refused for other symbols.
  auto valid = [&](int price) { return negatives ? !TcIsNoValue(price) : price > 0; };
  if (!valid(m_nPriceMax) || !valid(m_nPriceMin)) return;
  if (!priceArea.IsRectEmpty()) DrawPriceArea(pDC, priceArea);
}

void CTickChartWnd::FillBackground(CDC* pDC, int /*nOffsetFactor*/) {
  if (!pDC || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  // As on screen, a notice takes the place of the chart.
  if (DrawNoDataNotice(pDC)) return;
  if (GetScheme()) pDC->FillSolidRect(&client, GetScheme()->GetColor(kTcSlotBackground));
  CStockKey* key = GetStockKey();
  if (!key || DrawMarketClosedNotice(pDC, key)) return;
  TickLayout layout;
  if (CalcLayout(pDC, client, &layout)) PaintChartLayers(pDC, key, layout, FALSE);
}

// ---- Operation for derived windows ----

int CTickChartWnd::FindTickNearTime(CStockKey* pKey, int nListKind, int nCount, int nSeconds) {
  // The answer 0 stands for an empty list and for no match as well as for the first record, so a
  // caller cannot tell these apart.
  if (!pKey || nCount == 0) return 0;
  // Cut to the full minute: 32477 becomes 32460.
  const int target = nSeconds / 60 * 60;
  long long total = 0;
  for (size_t i = 0; i < m_sessionStarts.size() && i < m_sessionEnds.size(); ++i)
    total += static_cast<long long>(m_sessionEnds[i]) - m_sessionStarts[i];
  // The stretch looked at is a thousandth of the day's trading time before the target.
  int earliest = static_cast<int>(std::trunc(target - static_cast<double>(total) * 0.001));
  // With 16200 trading seconds the stretch is 16.2 seconds; from 32460 that leads to 32443, cut to
  // the minute start 32400.
  earliest = std::max(earliest, 0) / 60 * 60;
  const int scaled = static_cast<int>(std::trunc(nCount * 0.001));
  // Long lists are sampled: 5500 records give a stride of 5, while fewer than 2000 are read one by
  // one. With a larger stride the answer can miss the closest record.
  const int step = scaled > 1 ? scaled : 1;
  const bool trades = nListKind == m_nTickListKind;
  auto usable = [&](int index) {
    const int t = GetTickField(pKey, nListKind, index, FIELD_TIME);
    if (t == 0 || TcIsNoValue(t)) return false;
    if (!trades) return true;
    const int p = GetTickField(pKey, nListKind, index, FIELD_LAST_PRICE);
    return p != 0 && !TcIsNoValue(p);
  };
  for (int i = nCount - 1; i >= 0; i -= step) {
    if (!usable(i)) continue;
    const int t = GetTickField(pKey, nListKind, i, FIELD_TIME);
    // Skips instead of stopping, so records after the target or out of order do not end the
    // search.
    if (t < earliest || t > target) continue;
    if (!trades) return i;
    // Among trades of the same second the earliest is wanted, so the walk goes on while the time
    // stays t, passes over missing times and keeps the last match. With a stride above 1 that is
    // the earliest one sampled.
    int answer = i;
    for (int j = i - step; j >= 0; j -= step) {
      const int tj = GetTickField(pKey, nListKind, j, FIELD_TIME);
      if (tj == 0 || TcIsNoValue(tj)) continue;
      if (tj != t) break;
      answer = j;
    }
    return answer;
  }
  return 0;
}

// ---- Services of other parts of the chart that are not available yet ----



