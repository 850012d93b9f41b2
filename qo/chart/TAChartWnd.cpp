/*
 * Shows a scrolling view of bars from a data model and reloads it when the symbol, frequency,
 * font, size or settings change. Positions are slots: the model's bars come first, then forward
 * slots and a reserve kept empty at the right, and the view runs from m_nFirstVisible to
 * m_nLastVisible inclusive. A full load sets the number of visible bars, loads the bars, builds
 * the indicators, fits the total of slots, and only then requests the data range and calculates,
 * because the later steps use the earlier counts. Handlers that reload then bring the pane's
 * scroll bar in line with the slots.
 */
#include "qo/chart/TAChartWnd.h"

#include <algorithm>
#include <new>
#include <string>

#include "feed/DBData.h"
#include "qo/base/AppLog.h"
#include "qo/chart/ChartDetail.h"
#include "qo/chart/ChartTAServices.h"
#include "qo/chart/KChartModeData.h"
#include "qo/chart/KChartPaneWnd.h"
#include "qo/chart/ToolMgr.h"
#include "qo/document/ColorScheme.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/ta/TAObj.h"
#include "QOVObj/QOVObj.h"
#include "qoStock/StockKey.h"
#include "qoUtil/FrequencyUtility.h"
#include "win/Controls.h"
#include "win/Dc.h"
#include "win/Messages.h"

IMPLEMENT_DYNCREATE(CTAChartWnd, CTABaseWnd)

namespace {

constexpr UINT kFreqButtonBitmap = 77;
constexpr int kFreqButtonCell = 16;
constexpr int kMainChartHeight = 10;
constexpr int kSubChartHeight = 5;
using chart::detail::kNewsSlot;

// Sub-charts whose series the data service computes.
bool HasServerSeries(int id) {
  // Both ends of each range belong to it: 219 is loaded from the service, 220 is not.
  return (id >= 1 && id <= 219) || (id >= 3501 && id <= 3514) || id == 2007 || id == 2008;
}

}  // namespace

CTAChartWnd::CTAChartWnd() {
  // Without the model the window refuses to be created (OnCreate).
  m_pTAObj.reset(new (std::nothrow) CTAObj);
  m_bOwnsModel = m_pTAObj != nullptr;
  if (m_pTAObj) m_pTAObj->SetServices(GetChartTAServices());
}

CTAChartWnd::~CTAChartWnd() {
  if (m_pToolTip) {
    // The tip's window is destroyed before the object that wraps it is freed.
    m_pToolTip->DestroyWindow();
    m_pToolTip.reset();
  }
  m_pTAObj.reset();
}

// ---- Creation and destruction ----

BOOL CTAChartWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // Keeps the chart's painting from running over the news list, the value labels and the frequency
  // buttons.
  cs.style |= WS_CLIPCHILDREN;
  return CTABaseWnd::PreCreateWindow(cs);
}

int CTAChartWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTABaseWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // Returning -1 makes the window's creation fail, so the methods that run on a created window use
  // m_pTAObj without a null test.
  if (!m_pTAObj) return -1;
  // The child windows start with no size and get their place once a layout has been calculated.
  const CRect empty;
  if (!m_wndNews.Create(nullptr, nullptr, WS_CHILD | WS_VISIBLE, empty, this, kNewsWndId))
    return -1;
  // The labels are created without WS_VISIBLE, so they stay hidden until a tool shows them.
  for (CToolYValueWnd& label : m_wndToolValue)
    if (!label.Create(nullptr, nullptr, WS_CHILD | WS_CLIPSIBLINGS, empty, this, kToolValueWndId))
      return -1;
  for (int i = 0; i < kFreqButtonCount; ++i) {
    // Button i gets the id kFirstFreqButtonId + i and picture i of the strip, so the ids are
    // consecutive and follow the order of the pictures.
    CQOTwoStateBtn& button = m_btnFreq[i];
    if (!button.Create("", WS_CHILD | WS_VISIBLE | BS_CENTER | BS_PUSHBUTTON, empty, this,
                       kFirstFreqButtonId + static_cast<UINT>(i)))
      return -1;
    // A resource library without the strip leaves the button without its image. The button
    // option the maker's class takes (54) has no counterpart in our button class.
    button.InitBitmap(kFreqButtonBitmap, kFreqButtonCell, kFreqButtonCell, i);
  }
  // Making the control can throw; the handler turns that into a failed creation, so no exception
  // leaves the message handler.
  try {
    // The control keeps the tips itself; the window has no tool-tip switch of its own.
    m_pToolTip = std::make_unique<CToolTipCtrl>();
    if (!m_pToolTip->Create(this)) {
      m_pToolTip.reset();
      return -1;
    }
  } catch (...) {
    return -1;
  }
  m_pTAObj->SetModeData(GetModeData());
  m_pTAObj->SetPerfTicksPerMs(GetChartPerfTicksPerMs());
  LabelFreqButtons();
  return 0;
}

void CTAChartWnd::OnDestroy() {
  // A splitter drag ends as if the button were released: the capture goes with the window.
  if (GetCapture() == this) ReleaseCapture();
  // Done before the base class handles the destruction, while the window handle still exists.
  UnregisterSymbolAlert();
  CTABaseWnd::OnDestroy();
}

// ---- The visible window ----

int CTAChartWnd::CalcKSize(int nWidth, int nBarWidth) {
  int n = 0;
  // Two pixels of the width are not given to bars: width 102 with 5-pixel bars gives 100 / 5 = 20.
  // A width below 3, a bar width of 0 or a bar wider than the room gives 0, which is logged and
  // raised to 1, so the result is never below 1.
  if (nWidth >= 3 && nBarWidth > 0) n = (nWidth - 2) / nBarWidth;
  if (n <= 0) {
    QoLog().Write(QOLOG_TRACE, "CalcKSize nZoom <= 0, nChartWidth = %d", nWidth - 2);
    n = 1;
  }
  return n;
}

int CTAChartWnd::CalcReserveBars(int nFreq, int nVisible) {
  // The reserve stays below a positive number of visible bars, so at least one slot is left for a
  // bar: 100 visible give 20 at a tick frequency and 3 at others, 3 visible give 2, and 1 gives 0.
  if (nVisible > 3) return CFrequencyUtility::IsTick(nFreq) ? nVisible / 5 : 3;
  if (nVisible >= 1) return nVisible - 1;
  return 0;
}

// Splits the view into real bars, forward slots and empty slots, and adds the bars needed on
// either side for the calculations. With 100 bars, 5 forward slots, 20 visible and the view on
// slots 88 to 107, the end passed is 108: 108 - 100 - 5 = 3 slots are empty, 5 are forward and 12
// show bars. A look-back of 30 asks for 30 bars before, and none are left after.
int CTAChartWnd::CalcRequestRange(int nCount, int nFirst, int nLastPlusOne, int nLookback,
                                  int nBackShift, int nForward, int nVisible, int* pShown,
                                  int* pBefore, int* pForwardShown, int* pAfter) {
  // A total of zero means that nothing is loaded. The outputs are then not written, so the caller
  // must have set them beforehand.
  if (m_nTotalSlots == 0) return 0;
  const int emptyRight = std::max(0, nLastPlusOne - nCount - nForward);
  const int m = std::min(emptyRight, nVisible);
  // The 1 taken off keeps a slot for a real bar even when the forward slots could fill the view.
  const int forwardShown = std::max(0, std::min(nForward, nVisible - m - 1));
  const int shown = std::min(nVisible - forwardShown - m, nCount);
  // At least one earlier bar is requested even with no look-back, but never more than lie left of
  // the view.
  const int before = std::min(std::max(nLookback, 1), nFirst);
  // A view that ends in the forward slots has no bars after it (never a negative count).
  const int after = std::max(0, std::min(nCount - shown - nFirst, nBackShift));
  if (pShown) *pShown = shown;
  if (pBefore) *pBefore = before;
  if (pForwardShown) *pForwardShown = forwardShown;
  if (pAfter) *pAfter = after;
  return after;
}

// Returns how far the last visible slot moved: positive towards older bars, negative towards newer
// ones.
int CTAChartWnd::RecalcTotalSlots() {
  const int oldLast = m_nLastVisible;
  const int count = m_pTAObj->GetBarCount();
  const int forward = m_pTAObj->GetForwardReserve(m_nVisibleBars, m_nReserveBars);
  m_nTotalSlots = std::max(m_nVisibleBars, count + m_nReserveBars + forward);
  m_nLastVisible = std::min(m_nLastVisible, m_nTotalSlots - 1);
  m_nFirstVisible = m_nLastVisible - m_nVisibleBars + 1;
  // The view would start left of slot 0, so it is pushed right at its full width. With 50 visible,
  // 60 slots and a last slot of 30, the first would be -19; the view becomes 0 to 49 and the
  // result is 30 - 49 = -19.
  if (m_nFirstVisible < 0) {
    m_nLastVisible = m_nVisibleBars - 1;
    m_nFirstVisible = 0;
  }
  // With no visible bars the formula above puts the first slot after the last, a range
  // CalcCurrentTA refuses.
  if (m_nVisibleBars == 0) m_nFirstVisible = m_nLastVisible;
  return oldLast - m_nLastVisible;
}

// Sets the visible count and its reserve together. Call it before FitTotalSlots or
// RecalcTotalSlots, since both read the two values.
void CTAChartWnd::SetVisibleBars(int nVisible, int nFreq) {
  m_nVisibleBars = nVisible;
  m_nReserveBars = CalcReserveBars(nFreq, nVisible);
  // The model's right index is the reserve: the slots kept empty right of the newest bar.
  m_pTAObj->SetRightIndex(m_nReserveBars);
}

void CTAChartWnd::FitTotalSlots(bool bKeepLast) {
  const int count = m_pTAObj->GetBarCount();
  const int forward = m_pTAObj->GetForwardReserve(m_nVisibleBars, m_nReserveBars);
  const int needed = count + m_nReserveBars + forward;
  // With 30 bars, a reserve of 3, no forward slots and 50 visible, 33 slots are needed, so the
  // total and the visible count both become 33. An empty model still gets one slot.
  if (needed > m_nVisibleBars)
    m_nTotalSlots = needed;
  else  // too few bars to fill the window: they spread over the whole width
    m_nTotalSlots = m_nVisibleBars = std::max(needed, 1);
  // Only the last slot is corrected in this case; the caller must go on to RecalcTotalSlots, which
  // derives the first slot from it.
  if (bKeepLast) {
    m_nLastVisible = std::min(m_nLastVisible, m_nTotalSlots - 1);
    return;
  }
  // Otherwise the view goes to the newest end, with the reserve in sight.
  m_nLastVisible = m_nTotalSlots - 1;
  m_nFirstVisible = m_nVisibleBars < 1 ? m_nLastVisible : m_nLastVisible - m_nVisibleBars + 1;
}

int CTAChartWnd::CalcVisibleForClient(CKChartModeData* pData) {
  CRect client;
  GetClientRect(&client);
  // An empty client area has no width to measure, so a default count is used. In all other cases
  // m_rcChart is measured, which means the layout must be up to date before this call.
  return client.IsRectEmpty() ? kDefaultVisibleBars
                              : CalcKSize(m_rcChart.Width(), pData->GetBarWidth());
}

// The newest bar is slot count - 1, so a view that ends in the forward or reserve slots counts as
// well.
bool CTAChartWnd::IsAtNewestBar() const { return m_nLastVisible >= m_pTAObj->GetBarCount() - 1; }

// Brings the model to the current view: first the range of bars, then the sub-charts' service
// data, the extra series and last the indicators. Each step needs the one before it to succeed,
// and the first failure ends the load with false.
bool CTAChartWnd::LoadVisibleRange(CStockKey* pKey, CKChartModeData* pData, int nScroll,
                                   bool bRefit, bool bExtraAlways) {
  const int count = m_pTAObj->GetBarCount();
  const int forward = m_pTAObj->GetForwardReserve(m_nVisibleBars, m_nReserveBars);
  int shown = 0, before = 0, forwardShown = 0, after = 0;
  // The end of the view is passed as one past the last slot, hence the + 1.
  CalcRequestRange(count, m_nFirstVisible, m_nLastVisible + 1, m_pTAObj->GetMaxLookback(),
                   m_pTAObj->GetMaxBackShift(), forward, m_nVisibleBars, &shown, &before,
                   &forwardShown, &after);
  const bool atEnd = m_nLastVisible >= count - 1;
  const bool ranged =
      bRefit ? m_pTAObj->RefitDataRange(pKey, m_nVisibleBars, shown, before, forwardShown, after)
             : m_pTAObj->SetDataRange(pKey, m_nVisibleBars, shown, before, forwardShown, after,
                                      nScroll, atEnd);
  if (!ranged || !PrepareSubChartData(pKey, pData)) return false;
  // A view of older bars skips the extra series unless the caller insists; they are refreshed when
  // a later load ends at the newest bar.
  if ((bExtraAlways || IsAtNewestBar()) && !m_pTAObj->RefreshExtraSeries(pKey)) return false;
  return CalcCurrentTA(m_nFirstVisible, m_nLastVisible);
}

void CTAChartWnd::UpdateScrollBar(int nTotal, int nPage, int nPos) {
  CKChartPaneWnd* pane = GetKChartPane();
  if (!pane) return;
  SCROLLINFO info{};
  info.cbSize = sizeof info;
  // SIF_DISABLENOSCROLL greys the bar out when everything fits, instead of hiding it and changing
  // the width of the client area.
  info.fMask = SIF_ALL | SIF_DISABLENOSCROLL;
  info.nMin = 0;
  // The maximum is the last slot's index, not the count: 108 slots give a range of 0 to 107.
  info.nMax = nTotal > 0 ? nTotal - 1 : 0;
  info.nPage = static_cast<UINT>(std::max(nPage, 0));
  info.nPos = nPos;
  info.nTrackPos = nPos;
  pane->SetScrollInfo(&info, TRUE);
  RefreshToolAnchors(false);
}

// ---- Loading ----

bool CTAChartWnd::ReloadChart(CStockKey* pKey, int nFreq, int nReloadFlag) {
  // The buttons are updated before any early return, so they also follow a load that fails or has
  // no key.
  UpdateFreqButtons();
  // Zero marks the chart as not loaded until FitTotalSlots sets a new total; the failure path
  // below sets it back.
  m_nTotalSlots = 0;
  CColorScheme* colors = GetFrameColorTable();
  m_pTAObj->SetColorTable(colors);
  CKChartModeData* data = GetModeData();
  if (!pKey || !data) return false;
  m_pTAObj->SetModeData(data);

  // Comes before LoadBars, which takes the visible count to load for.
  SetVisibleBars(CalcVisibleForClient(data), nFreq);
  if (!m_pTAObj->LoadBars(colors, pKey, m_nVisibleBars, nReloadFlag != 0)) return false;
  bool ok = m_pTAObj->BuildIndicatorsFromSettings(pKey);
  if (ok) {
    // Must come before LoadVisibleRange: with a total still at zero, CalcRequestRange gives up and
    // the range would be empty.
    FitTotalSlots(false);
    ok = LoadVisibleRange(pKey, data, 0, false, true) && CalcKChartInfo(true, nullptr);
  }
  if (!ok) {
    m_nTotalSlots = 0;
    return false;
  }
  PlaceChildWindows();
  CKChartPaneWnd* pane = GetKChartPane();
  if (!pane) return false;
  // SendMessage returns only after the pane has handled the new layout, so the repaint asked for
  // next uses the new positions.
  pane->SendMessage(QOM_RELAYOUT, 0, 0);
  pane->Invalidate();
  return true;
}

bool CTAChartWnd::PrepareSubChartData(CStockKey* pKey, CKChartModeData* pData) {
  if (!pKey || !pData) return false;
  const int freq = pData->GetFreq();
  for (int i = 0; i < CKChartModeData::SUB_COUNT; ++i) {
    CKChartSubSetting* sub = pData->GetSubSetting(freq, i);
    if (!sub || !sub->IsShown()) continue;
    const int id = sub->GetIndicatorId(1);
    // Hidden sub-charts and those with other ids are passed over and count as success; one failed
    // load ends the whole preparation.
    if (!HasServerSeries(id)) continue;
    if (!m_pTAObj->LoadTAData(pKey, id, m_pTAObj->GetSubSeriesName(sub, pKey))) return false;
  }
  return true;
}

bool CTAChartWnd::ReloadIndicators(CStockKey* pKey, CKChartModeData* pData) {
  if (!pKey || !pData) return false;
  CToolMgr* mgr = GetToolMgr();
  // A tool in use on this chart drops its drag and is activated anew before the indicators are
  // replaced; a tool active on another pane is left alone.
  if (mgr && mgr->IsToolActive() && mgr->GetActivePane() == this) {
    CancelToolDrag();
    ActivateTool();
    MoveToolCursor(FALSE, FALSE, 0.0, 0, 0);
  }
  m_pTAObj->RemoveAllIndicators();
  if (!m_pTAObj->BuildIndicatorsFromSettings(pKey)) return false;
  m_bMAShown = AnyMAShown(pData);
  if (!LoadVisibleRange(pKey, pData, 0, false, false) || !CalcKChartInfo(true, nullptr))
    return false;
  // Reached only when the build, the load and the calculation all succeeded, so a failed reload
  // does not store its parameters.
  pData->StoreOverlayParamsForCurrentFreq();
  RefreshNewsQuery();
  return true;
}

bool CTAChartWnd::CalcCurrentTA(int nFirst, int nLast) {
  CStockKey* key = GetStockKey();
  // An empty range or a missing key returns before the clearing below, so the previous rows
  // survive.
  if (nLast < nFirst || !key) return false;
  m_pTAObj->ClearIndicatorRows();
  // The sub-chart indicators are calculated only if those of the main chart succeeded.
  return m_pTAObj->CalcMainIndicators(key, nFirst, nLast) &&
         m_pTAObj->CalcSubIndicators(key, nFirst, nLast);
}

// ---- Settings ----

int CTAChartWnd::GetAreaCount(CKChartModeData* pData) const {
  if (!pData || m_areaCounts.empty()) return 0;
  auto it = m_areaCounts.find(pData->GetFreq());
  // A frequency with no entry answers 0. ApplyModeData's own count is at least 1, so it takes this
  // as a change and sets default heights.
  return it == m_areaCounts.end() ? 0 : it->second;
}

bool CTAChartWnd::IsLogScale() const {
  CKChartModeData* data = GetModeData();
  return data && data->GetCoordType() == 2;
}

bool CTAChartWnd::AnyMAShown(CKChartModeData* pData) const {
  const CKChartMainSetting* main = pData ? pData->GetMainSetting(pData->GetFreq()) : nullptr;
  if (!main) return false;
  for (int i = 0; i < CKChartMainSetting::MA_COUNT; ++i)
    if (main->IsMAShown(i)) return true;
  return false;
}

int CTAChartWnd::CountShownSubCharts(CKChartModeData* pData) const {
  if (!pData) return 0;
  int n = 0;
  for (int i = 0; i < CKChartModeData::SUB_COUNT; ++i)
    if (pData->IsSubChartShown(pData->GetFreq(), i)) ++n;
  return n;
}

// ---- Layout ----

void CTAChartWnd::LayoutClient(bool bStoreRatios) {
  CRect client;
  GetClientRect(&client);
  // Lays out from the client area down to the single areas. LayoutAreas fills m_rcNews, which
  // PlaceChildWindows passes on, so callers must lay out first and place the children afterwards.
  CalcLayout(client);
  LayoutAreas(m_rcChart, m_rcAreas, &m_rcNews, bStoreRatios);
}

void CTAChartWnd::PlaceChildWindows() { PlaceListPane(m_rcNews); }

void CTAChartWnd::Repaint() {
  // FALSE skips erasing the background, which avoids flicker, and UpdateWindow paints at once
  // instead of waiting for the message queue.
  Invalidate(FALSE);
  UpdateWindow();
}

void CTAChartWnd::OnSize(UINT nType, int cx, int cy) {
  CTABaseWnd::OnSize(nType, cx, cy);
  CKChartModeData* data = GetModeData();
  // A minimised or zero-sized window keeps its last layout, bars and stored size.
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0 || !data) return;
  // The flag is set by InitChart. Until then a resize only places the children and stores the
  // size.
  if (IsUpdatePending()) {
    LayoutClient(false);
    // With several areas the layout is marked as not loaded and calculated a second time.
    if (GetAreaCount(data) > 1) {
      data->SetLayoutLoaded(false);
      LayoutClient(false);
    }
    PlaceChildWindows();
    CStockKey* key = GetStockKey();
    const int freq = GetFreq(key, data);
    if (key && m_pTAObj->GetBarCount() > 0) {
      const int visible = CalcKSize(m_rcChart.Width(), data->GetBarWidth());
      // A change of height alone keeps the bars and recalculates the chart. FitTotalSlots may have
      // lowered m_nVisibleBars for a short history, for example from 50 to 33; the counts then
      // differ and the range is refitted even at the same width.
      if (cx != GetLastSize().cx || visible != m_nVisibleBars) {
        SetVisibleBars(visible, freq);
        FitTotalSlots(true);
        RecalcTotalSlots();
        if (!LoadVisibleRange(key, data, 0, true, false)) return;
      }
      if (!CalcKChartInfo(true, nullptr)) return;
    } else {
      // Nothing was loaded before, so there is no range to refit and a full load is tried.
      ReloadChart(key, freq, 0);
    }
    UpdateScrollBar(m_nTotalSlots, m_nVisibleBars, m_nFirstVisible);
  }
  PlaceChildWindows();
  SetLastSize(cx, cy);
  Invalidate(FALSE);
  if (m_wndNews.GetSafeHwnd()) m_wndNews.Invalidate(FALSE);
}

// ---- Operations the K-line pane drives ----

void CTAChartWnd::InitChart() {
  // Sets the flag that OnSize waits for before it lays out and loads.
  CTABaseWnd::InitChart();
  CKChartModeData* data = GetModeData();
  CStockKey* key = GetStockKey();
  m_pTAObj->SetModeData(data);
  m_pTAObj->SetLogScale(IsLogScale());
  m_bMAShown = AnyMAShown(data);
  if (data) {
    m_nSelectedArea = data->GetSelectedArea();
    // Chart type 5 starts with area 1 selected; the window's copy and the settings are changed
    // together so that they agree.
    if (data->GetChartType(data->GetFreq()) == 5) {
      m_nSelectedArea = 1;
      data->SetSelectedArea(1);
    }
  }
  // Must precede ReloadChart, which derives the number of visible bars from the chart rectangle.
  LayoutClient(false);
  PlaceChildWindows();
  LabelFreqButtons();
  SetSymbolAlertFont();
  // The result is not tested: a failed load leaves zero slots, and the scroll bar then gets the
  // range 0 to 0.
  ReloadChart(key, GetFreq(key, data), 0);
  RefreshNewsQuery();
  if (data) data->StoreOverlayParamsForCurrentFreq();
  UpdateScrollBar(m_nTotalSlots, m_nVisibleBars, m_nFirstVisible);
  UpdateInspectWnd();
  if (key && data && data->GetShowDR()) key->UpdateDBData(DB_EX_RIGHTS, "");
  Repaint();
}

void CTAChartWnd::OnSymbolChanged() {
  CKChartModeData* data = GetModeData();
  CStockKey* key = GetStockKey();
  SetSymbolAlertFont();
  ReloadChart(key, GetFreq(key, data), 0);
  UpdateScrollBar(m_nTotalSlots, m_nVisibleBars, m_nFirstVisible);
  RefreshNewsQuery();
  UpdateInspectWnd();
  if (CToolMgr* mgr = GetToolMgr()) {
    const bool activeHere = mgr->IsToolActive() && mgr->GetActivePane() == this;
    // With a symbol, an active tool's cursor moves to its newest bar. Without one there is no bar
    // to point at, so the cursor, any drag and the value labels go away.
    if (key) {
      if (activeHere) {
        PutToolCursorOnNewest(mgr->GetCurrentToolId());
        ShowToolCursor(TRUE, TRUE);
      }
    } else {
      // The tool's selected object is dropped with the tool objects' own state.
      if (activeHere) ShowToolCursor(FALSE, FALSE);
      CancelToolDrag();
      for (CToolYValueWnd& label : m_wndToolValue)
        if (label.GetSafeHwnd()) label.ShowWindow(SW_HIDE);
    }
  }
  SetCursorAtLastBar(TRUE);
  // The title rectangle (the pane's hit area for the symbol's menu) follows the new name.
  CRect title = m_rcTitleStrip;
  if (key && data) {
    CClientDC dc(this);
    m_pTAObj->LayoutSymbolTitle(&dc, key, data, &title);
  }
  SetChartRect(title);
  Invalidate(FALSE);
}

void CTAChartWnd::OnDataReload() {
  CKChartModeData* data = GetModeData();
  CStockKey* key = GetStockKey();
  // Saved before the reload, which moves the view to the newest end.
  m_nSavedLastVisible = m_nLastVisible;
  ReloadChart(key, GetFreq(key, data), 1);
  UpdateScrollBar(m_nTotalSlots, m_nVisibleBars, m_nFirstVisible);
  if (data && data->IsSubChartShown(data->GetFreq(), kNewsSlot) && m_wndNews.GetSafeHwnd()) {
    // The list is emptied before the new query, so that headlines from before the reload do not
    // linger.
    m_wndNews.Clear();
    RefreshNewsQuery();
  }
  Repaint();
}

void CTAChartWnd::OnLoginNotify(int nState) {
  // Any other login result leaves the loaded data alone and only repaints.
  if (nState == QOV_LOGIN_OK) {
    CKChartModeData* data = GetModeData();
    CStockKey* key = GetStockKey();
    ReloadChart(key, GetFreq(key, data), 0);
    UpdateScrollBar(m_nTotalSlots, m_nVisibleBars, m_nFirstVisible);
  }
  Repaint();
}

void CTAChartWnd::OnFontChanged() {
  CKChartModeData* data = GetModeData();
  CStockKey* key = GetStockKey();
  if (!data || !key) {
    Invalidate(FALSE);
    return;
  }
  // Clearing the flag comes before the layout, and the visible count is taken only after it,
  // because the new font can change the chart rectangle.
  data->SetLayoutLoaded(false);
  LayoutClient(true);
  PlaceChildWindows();
  LabelFreqButtons();
  SetVisibleBars(CalcVisibleForClient(data), GetFreq(key, data));
  FitTotalSlots(true);
  // The shift is handed to the model as the scroll distance. It is negative when a wider view had
  // to be pushed right to start at slot 0.
  const int shift = RecalcTotalSlots();
  if (!LoadVisibleRange(key, data, shift, false, false) || !CalcKChartInfo(true, nullptr)) {
    Invalidate(FALSE);
    return;
  }
  if (data->IsSubChartShown(data->GetFreq(), kNewsSlot) && m_wndNews.GetSafeHwnd())
    m_wndNews.OnFontChanged();
  UpdateScrollBar(m_nTotalSlots, m_nVisibleBars, m_nFirstVisible);
  Repaint();
}

void CTAChartWnd::OnShowTitleChanged() {
  LayoutClient(false);
  Repaint();
}

void CTAChartWnd::OnFreqChanged() {
  CToolMgr* mgr = GetToolMgr();
  CStockKey* key = GetStockKey();
  CKChartModeData* data = GetModeData();
  if (!mgr || !key || !data) return;
  int freq = data->GetFreq();
  // Without adjustment data the code is lowered by three, and the settings are changed too, so
  // that the layout and the load below use the same frequency.
  if (!key->IsAdjustDataAvailable() && CFrequencyUtility::IsAdjustDWM(freq)) {
    freq -= 3;
    data->SetFreq(freq);
  }
  LayoutClient(true);
  PlaceChildWindows();
  ReloadChart(key, freq, 0);
  UpdateScrollBar(m_nTotalSlots, m_nVisibleBars, m_nFirstVisible);
  RefreshNewsQuery();
  if (mgr->IsToolActive() && mgr->GetActivePane() == this) {
    CancelToolDrag();
    ActivateTool();
    PutToolCursorOnNewest(mgr->GetCurrentToolId());
  }
  Repaint();
}

void CTAChartWnd::OnChartSettingChanged() {
  CKChartModeData* data = GetModeData();
  // Passing the same object twice makes ApplyModeData skip the copy but still recalculate
  // everything.
  ApplyModeData(data, data, 0);
}

// The first argument holds the settings before the change, or null for the pane's own, and the
// second those to take over. The method records the old values, copies, lays out if needed, runs
// one reload path by what changed, and ends with a full load.
void CTAChartWnd::ApplyModeData(CKChartModeData* pPrevious, CKChartModeData* pNewData,
                                int /*nReserved*/) {
  CKChartModeData* data = GetModeData();
  if (!data || !pNewData) return;
  CKChartModeData* previous = pPrevious ? pPrevious : data;
  CStockKey* key = GetStockKey();
  // The data types are removed under the old settings and added again after the copy, so the set
  // matches the settings in force each time.
  if (key) m_pTAObj->RemoveTADataTypes(key);
  std::string oldSymbol;
  data->GetSymbolID(oldSymbol);
  const int oldFreq = GetFreq(key, data);
  // What the comparisons below need of the previous settings, before the assignment can reach
  // them (the previous object may be the pane's own).
  const int previousAreas = GetAreaCount(previous);
  const CKChartMainSetting* prevMain = previous->GetMainSetting(previous->GetFreq());
  const bool prevPVH = prevMain && prevMain->GetPVHAccumShown();
  const int prevFontSize = previous->GetFontSize();
  const std::string prevTextFace = previous->GetTextFontFace();
  const std::string prevDigitFace = previous->GetDigitFontFace();

  if (pNewData != data) *data = *pNewData;
  m_pTAObj->SetLogScale(IsLogScale());
  // The key is fetched again because the copy may have changed which symbol the pane shows.
  key = GetStockKey();
  if (key) m_pTAObj->AddTADataTypes(key);
  std::string newSymbol;
  data->GetSymbolID(newSymbol);
  const int newFreq = GetFreq(key, data);

  m_bMAShown = AnyMAShown(data);
  // The main chart counts even when hidden, so the count is at least 1 and the remainder taken
  // below never divides by zero.
  const int count = 1 + CountShownSubCharts(data);
  const int freq = data->GetFreq();
  CKChartPaneWnd* pane = GetKChartPane();
  CPageViewWnd* view = pane ? pane->GetPageViewWnd() : nullptr;
  const bool locked = view && view->IsSplitLocked();
  if (previousAreas == count && data->IsMainChartShown() == m_bMainShownAtLayout) {
    // The current heights are kept: the area ratios are stored with the layout.
  } else {
    // A changed set of areas starts from default heights: a main chart with two sub-charts gets
    // 10, 5 and 5.
    if (CKChartMainSetting* main = data->GetMainSetting(freq))
      if (data->IsMainChartShown()) main->SetY(kMainChartHeight);
    for (int i = 0; i < CKChartModeData::SUB_COUNT; ++i)
      if (CKChartSubSetting* sub = data->GetSubSetting(freq, i))
        if (sub->IsShown()) sub->SetY(kSubChartHeight);
  }
  const CKChartMainSetting* newMain = data->GetMainSetting(freq);
  const bool newPVH = newMain && newMain->GetPVHAccumShown();
  // The layout is skipped only when the split is locked and none of the compared values changed.
  if (previousAreas != count || prevPVH != newPVH || prevFontSize != data->GetFontSize() ||
      prevTextFace != data->GetTextFontFace() || prevDigitFace != data->GetDigitFontFace() ||
      !locked) {
    LayoutClient(true);
    PlaceChildWindows();
  }

  // One path runs, and the symbol is tested first: OnSymbolChanged reloads at the current
  // frequency, so it also covers a change of both.
  if (newSymbol != oldSymbol)
    OnSymbolChanged();
  else if (newFreq == oldFreq)
    ReloadIndicators(key, data);
  else
    OnFreqChanged();

  // A selection beyond the remaining areas wraps round: area 3 with a count of 2 becomes 1. Chart
  // type 5 again moves from area 0 to 1.
  int selected = data->GetSelectedArea() % count;
  if (selected == 0 && data->GetChartType(freq) == 5) selected = 1;
  data->SetSelectedArea(selected);
  m_nSelectedArea = selected;
  if (data->IsSubChartShown(freq, kNewsSlot) && m_wndNews.GetSafeHwnd()) m_wndNews.OnFontChanged();

  SetSymbolAlertFont();
  ReloadChart(key, GetFreq(key, data), 0);
  UpdateScrollBar(m_nTotalSlots, m_nVisibleBars, m_nFirstVisible);
  UpdateInspectWnd();
  Repaint();
}

int CTAChartWnd::OnColorChanged() {
  if (m_wndNews.GetSafeHwnd()) {
    CRect rc;
    m_wndNews.GetWindowRect(&rc);
    // A news list with an empty rectangle has nothing on screen to recolour.
    if (!rc.IsRectEmpty()) m_wndNews.OnColorChanged();
  }
  for (CToolYValueWnd& label : m_wndToolValue)
    if (label.GetSafeHwnd() && label.IsWindowVisible()) label.Invalidate(TRUE);
  Repaint();
  return 0;
}

bool CTAChartWnd::OnStockKeyUpdated(CStockKey* pKey) {
  // A view of older bars reports success without refreshing; LoadVisibleRange catches up once the
  // view reaches the newest bar. With no bars loaded the refresh is always tried.
  if (IsAtNewestBar() || m_pTAObj->GetBarCount() == 0) return m_pTAObj->RefreshExtraSeries(pKey);
  return true;
}
