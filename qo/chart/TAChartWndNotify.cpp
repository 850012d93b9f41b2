// The analysis chart's data notices: each notice of the engine becomes a reload, a reload that
// keeps the user's place, or the cheap real-time path that takes in the newest bars and
// recomputes and repaints only what they changed.
#include <algorithm>
#include <cstdint>
#include <cstdlib>
#include <cstring>
#include <string>

#include "feed/DBData.h"
#include "feed/Fields.h"
#include "qo/base/AppLog.h"
#include "qo/chart/ChartDetail.h"
#include "qo/chart/ChartTAServices.h"
#include "qo/chart/KChartModeData.h"
#include "qo/chart/KChartPaneWnd.h"
#include "qo/chart/TAChartWnd.h"
#include "qo/chart/ToolMgr.h"
#include "qo/marketdata/DataNotice.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneRecord.h"
#include "qo/ta/ToolItem.h"
#include "qo/ta/TAObj.h"
#include "qoStock/StockKey.h"
#include "qoUtil/FrequencyUtility.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Messages.h"
#include "win/Time.h"

namespace {

using FU = CFrequencyUtility;

using chart::detail::kNewsSlot;
constexpr UINT kToolDragCursor = 11;
constexpr int kMAStripHeight = 9;

// Times the real-time path against the performance counter, only while the program's
// performance log is on; otherwise nothing is measured and nothing is logged.
class CNoticeTimer {
 public:
  explicit CNoticeTimer(CStockKey* pKey) : m_ticksPerMs(GetChartPerfTicksPerMs()) {
    if (!m_ticksPerMs) return;
    if (pKey) pKey->GetID(m_id);
    m_start = Now();
  }
  bool IsOn() const { return m_ticksPerMs != 0; }
  void Restart() {
    if (m_ticksPerMs) m_start = Now();
  }
  const char* Id() const { return m_id.c_str(); }
  int ElapsedMs() const {
    return m_ticksPerMs ? static_cast<int>((Now() - m_start) / m_ticksPerMs) : 0;
  }
  // Logs the format with the symbol id and the elapsed milliseconds when they are over the limit.
  void Check(int nLimitMs, const char* pszFormat) const {
    if (!m_ticksPerMs) return;
    const int ms = ElapsedMs();
    if (ms > nLimitMs) QoLog().Write(QOLOG_INFO, pszFormat, m_id.c_str(), ms);
  }

 private:
  static LONGLONG Now() {
    LARGE_INTEGER now{};
    QueryPerformanceCounter(&now);
    return now.QuadPart;
  }
  LONGLONG m_ticksPerMs = 0;
  LONGLONG m_start = 0;
  std::string m_id;
};

bool IsMyId(CStockKey* key, const std::string& id) {
  std::string own, read;
  key->GetID(own);
  key->GetReadID(read);
  return !id.empty() && (id == own || id == read);
}

// The symbol type's second watched list: the market's order statistics for types 2, 4, 6 and 9.
int QuoteFieldForType(int symbolType) {
  return symbolType == 2 || symbolType == 4 || symbolType == 6 || symbolType == 9
             ? TICK_STATS_MARKET
             : 0;
}

}  // namespace

bool CTAChartWnd::IsPageUpdateDeferred() const {
  CKChartPaneWnd* pane = GetKChartPane();
  CPageViewWnd* view = pane ? pane->GetPageViewWnd() : nullptr;
  return view && view->GetSplitInfo() != 0;
}

void CTAChartWnd::RepaintFromNotice(bool bNow) {
  if (IsPageUpdateDeferred()) {
    SetRedrawDeferred(true);
    return;
  }
  Invalidate(FALSE);
  if (bNow) UpdateWindow();
}

void CTAChartWnd::UpdateTickNow() { DoUpdateTick(true); }

void CTAChartWnd::OnDataNotify(int nType, const char* pRecord, int nAccepted) {
  CKChartModeData* data = GetModeData();
  if (!data) return;
  const int setFreq = data->GetFreq();
  const bool newsShown = data->IsSubChartShown(setFreq, kNewsSlot) && m_wndNews.GetSafeHwnd();
  if (newsShown && pRecord) m_wndNews.OnDataNotify(nType, pRecord);
  CKChartPaneWnd* pane = GetKChartPane();
  CStockKey* key = GetStockKey();
  if (!key || !pane) return;
  SCROLLINFO scroll{};
  pane->GetScrollInfo(&scroll);
  const int freq = GetFreq(key, data);
  const int watched = FU::IsMin(freq) ? TICK_MINUTES : TICK_TRADES;
  const CDataNotice notice(nType, pRecord);

  switch (nType) {
    case MVS_ExchChange:
      ReloadChart(key, freq, 0);
      UpdateScrollBar(m_nTotalSlots, m_nVisibleBars, m_nFirstVisible);
      RepaintFromNotice(true);
      return;
    case MVS_ExchSymbolChage:
      if (!nAccepted) return;
      ReloadChart(key, freq, 0);
      UpdateScrollBar(m_nTotalSlots, m_nVisibleBars, m_nFirstVisible);
      RepaintFromNotice(false);
      return;
    case MVS_Sunrise:
      ReloadChart(key, freq, 0);
      UpdateScrollBar(m_nTotalSlots, m_nVisibleBars, m_nFirstVisible);
      if (newsShown) UpdateNewsQuery(key, data, false);
      if (data->GetShowDR()) key->UpdateDBData(DB_EX_RIGHTS, "");
      RepaintFromNotice(true);
      return;
    case MVS_SymbolChange:
    case MVS_SymbolTick: {
      if (!pRecord || !IsMyId(key, notice.Symbol())) return;
      const int typeField = QuoteFieldForType(key->GetSymbolType());
      const bool listed = notice.FieldCount() == 0 || notice.Carries(watched) ||
                          (typeField != 0 && notice.Carries(typeField));
      if (!listed) return;
      // The pane kept the key's trade time and day volume from before the key took the notice;
      // each is compared with itself (a price compared with the kept volume would differ on
      // nearly every notice). A trade in the same second still adds to the day volume.
      const bool moved = key->GetField(FIELD_TIME) != pane->GetRememberedQuote(0) ||
                         key->GetField(FIELD_TOTAL_VOLUME) != pane->GetRememberedQuote(1);
      if (!moved && !FU::IsTick(freq)) return;
      const CNoticeTimer timer(key);
      DoUpdateTick(false);
      if (timer.IsOn() && timer.ElapsedMs() >= 6)
        QoLog().Write(QOLOG_INFO,
                      nType == MVS_SymbolChange
                          ? "[%s]TAChartWnd $MVS_SymbolChange DoUpdateTick over "
                            "elapse([%d]millisecs)!"
                          : "[%s]TAChartWnd DoUpdateTick over elapse([%d]millisecs)!",
                      timer.Id(), timer.ElapsedMs());
      return;
    }
    case MVS_SymbolTickListChange: {
      if (!pRecord || !notice.Carries(watched)) return;
      if (FU::IsTick(freq)) {
        const int first = notice.TickStart();
        const int count = notice.TickCount();
        if (!m_pTAObj->UpdateTicks(key, 1, first - 1, count)) return;
        if (!PrepareSubChartData(key, data) || !m_pTAObj->RefreshExtraSeries(key) ||
            !CalcCurrentTA(m_nFirstVisible, m_nLastVisible) || !CalcKChartInfo(true, nullptr))
          return;
        CalcTimeAxis(m_rcChart, 0);
        PlaceChildWindows();
      } else {
        ReloadChart(key, freq, 0);
        const int pos = scroll.nPos;
        const int page = static_cast<int>(scroll.nPage);
        // Scrolled back before the reload: back to the same bars.
        if (pos + page != scroll.nMax + 1) {
          const int back = m_nLastVisible - page - pos + 1;
          if (back > 0) {
            m_nLastVisible = std::max(m_nLastVisible - back, m_nVisibleBars - 1);
            m_nFirstVisible = std::max(m_nLastVisible - m_nVisibleBars + 1, 0);
            const int shown = m_nTotalSlots - 1 - m_nLastVisible;
            if (shown > 0) {
              int s = 0, b = 0, f = 0, a = 0;
              CalcRequestRange(m_pTAObj->GetBarCount(), m_nFirstVisible, m_nLastVisible + 1,
                               m_pTAObj->GetMaxLookback(), m_pTAObj->GetMaxBackShift(),
                               m_pTAObj->GetForwardReserve(m_nVisibleBars, m_nReserveBars),
                               m_nVisibleBars, &s, &b, &f, &a);
              if (!m_pTAObj->SetDataRange(key, m_nVisibleBars, s, b, f, a, -shown, false) ||
                  !CalcCurrentTA(m_nFirstVisible, m_nLastVisible) || !CalcKChartInfo(true, nullptr))
                return;
            }
          }
        }
      }
      UpdateScrollBar(m_nTotalSlots, m_nVisibleBars, m_nFirstVisible);
      RepaintFromNotice(false);
      return;
    }
    case MVS_DBDataChange:
      if (pRecord && IsMyId(key, notice.Symbol()) && data->GetShowDR()) {
        key->UpdateDBData(DB_EX_RIGHTS, "");
        RepaintFromNotice(true);
      }
      return;
    case MVS_TADataChange: {
      if (!nAccepted || !pRecord) return;
      const int type = notice.Kind();
      const std::string text = notice.Text();
      bool reloaded = false;
      for (int i = 0; i < CKChartModeData::SUB_COUNT; ++i) {
        CKChartSubSetting* sub = data->GetSubSetting(setFreq, i);
        if (!sub || !sub->IsShown()) continue;
        const int id = sub->GetIndicatorId(1);
        // The series' parameter text, as the series was asked for.
        const std::string name = m_pTAObj->GetSubSeriesName(sub, key);
        if (CTAObj::GetDataTypeForIndicator(id) != type || name != text) continue;
        if (m_pTAObj->LoadTAData(key, id, name)) reloaded = true;
      }
      if (!reloaded || !m_pTAObj->RefreshExtraSeries(key) ||
          !CalcCurrentTA(m_nFirstVisible, m_nLastVisible) || !CalcKChartInfo(true, nullptr))
        return;
      CalcTimeAxis(m_rcChart, 0);
      Invalidate(FALSE);
      return;
    }
    case MVS_HistDataChange: {
      const int lastInPage = scroll.nPos + static_cast<int>(scroll.nPage) - 1;
      const bool atLast = IsCursorAtLastBar() != FALSE;
      ReloadChart(key, freq, 0);
      if (newsShown) UpdateNewsQuery(key, data, false);
      UpdateScrollBar(m_nTotalSlots, m_nVisibleBars, m_nFirstVisible);
      RefreshToolAnchors(true);
      CToolMgr* mgr = GetToolMgr();
      if (mgr && mgr->IsToolActive() && mgr->GetActivePane() == this) {
        if (atLast) PutToolCursorOnNewest(mgr->GetCurrentToolId());
        if (lastInPage != m_nLastVisible && IsToolDragging()) CancelToolDrag();
      }
      // The tool cursor stays on the newest bar only when it was there.
      SetCursorAtLastBar(atLast ? TRUE : FALSE);
      if (mgr && mgr->GetCurrentToolId() == kToolDragCursor && IsToolDragging()) Invalidate(FALSE);
      if (HasPlacedDragCursor(freq)) InvalidateRect(&m_rcAreas[0], FALSE);
      RepaintFromNotice(false);
      return;
    }
    case MVS_DirectoryChange:
    case MVS_NewsProviderChange:
    case MVS_NewsSunrise:
      if (!pRecord) return;
      // All three are read as a news sunrise, whose date follows the provider (the engine's
      // other two leave those bytes empty).
      m_nNewsDateFloor = std::atoi(CDataNotice(MVS_NewsSunrise, pRecord).Text().c_str());
      if (newsShown) UpdateNewsQuery(key, data, false);
      return;
    default:
      return;
  }
}

bool CTAChartWnd::CalcCurrentTAInstant(int nFirst, int nLast, int nCount) {
  CStockKey* key = GetStockKey();
  if (nLast < nFirst || !key) return false;
  CNoticeTimer timer(key);
  if (!m_pTAObj->CalcMainIndicatorsTail(key, nFirst, nLast, nCount)) return false;
  timer.Check(5, "[%s]TAChartWnd CalcMainChartTAInstant over elapse([%d]millisecs)!");
  timer.Restart();
  if (!m_pTAObj->CalcSubChartTAInstant(key, nFirst, nLast, nCount)) return false;
  timer.Check(5, "[%s]TAChartWnd CalcSubChartTAInstant over elapse([%d]millisecs)!");
  return true;
}

void CTAChartWnd::DoUpdateTick(bool bForce) {
  CStockKey* key = GetStockKey();
  CKChartModeData* data = GetModeData();
  if (!key || !data) return;
  // 1. A width that holds another number of slots takes the full resize path first.
  if (CalcKSize(m_rcChart.Width(), data->GetBarWidth()) != m_nVisibleBars) {
    CRect client;
    GetClientRect(&client);
    SendMessage(WM_SIZE, SIZE_RESTORED,
                MAKELPARAM(static_cast<WORD>(client.Width()), static_cast<WORD>(client.Height())));
  }
  // 2.
  const int freq = GetFreq(key, data);
  const int lastBefore = m_nLastVisible;
  const CRect& main = m_rcAreas[0];
  const CRect maStrip(main.left, main.bottom - kMAStripHeight, main.right, main.bottom);
  // 3. The model reads the key's newest data whether the update is forced or not.
  (void)bForce;
  const int added = m_pTAObj->UpdateRealtimeBars(key);
  if (added > 0) m_nVisibleBars = CalcKSize(m_rcChart.Width(), data->GetBarWidth());
  // 4. The window's reserve stays; the model gets a working value.
  int reserve = m_nReserveBars;
  bool full = false;
  if ((FU::IsTick(freq) || FU::IsMin(freq)) && added > 0) {
    if (m_nReserveBars + m_nLastVisible + 1 - added - m_nTotalSlots < 0) {
      if (FU::IsTick(freq))
        reserve = m_nVisibleBars / 5;
      else
        reserve = m_nVisibleBars < 4 ? m_nVisibleBars - 1 : 3;
      m_bIncremental = false;
      full = true;
    } else {
      reserve = m_nReserveBars - added;
      m_bIncremental = true;
    }
  }
  // 5.
  m_pTAObj->SetRightIndex(reserve);
  const int count = m_pTAObj->GetBarCount();
  const int forward = m_pTAObj->GetForwardReserve(m_nVisibleBars, m_nReserveBars);
  if (count + reserve + forward > m_nVisibleBars) {
    m_nTotalSlots = count + reserve + forward;
  } else {
    m_nVisibleBars = m_nTotalSlots = count + forward + reserve;
    if (m_nVisibleBars < 1) {
      QoLog().Write(QOLOG_TRACE, "DoUpdateTick m_nZoom <= 0");
      m_nVisibleBars = m_nTotalSlots = 1;
    }
  }
  // 6. Only a view at the newest bar follows it. Every time below is taken from here.
  const CNoticeTimer timer(key);
  if (count == 0 || m_nLastVisible + added >= count - 1) {
    if (count + reserve + forward <= m_nVisibleBars) {
      m_nLastVisible = m_nTotalSlots - 1;
    } else if (FU::IsTick(freq) || FU::IsMin(freq)) {
      if (m_nLastVisible - count - forward + 1 < 0) m_nLastVisible = m_nTotalSlots - 1;
    } else {
      m_nLastVisible += added;
    }
    m_nLastVisible = std::min(m_nLastVisible, m_nTotalSlots - 1);
    m_nFirstVisible = std::max(m_nLastVisible - m_nVisibleBars + 1, 0);

    int shown = 0, before = 0, forwardShown = 0, after = 0;
    CalcRequestRange(count, m_nFirstVisible, m_nLastVisible + 1, m_pTAObj->GetMaxLookback(),
                     m_pTAObj->GetMaxBackShift(), forward, m_nVisibleBars, &shown, &before,
                     &forwardShown, &after);
    if (!m_pTAObj->BuildBarSeries(key, added, m_nVisibleBars, shown, before, forwardShown, after) ||
        !m_pTAObj->RefreshExtraSeries(key))
      return;
    if (m_bIncremental) {
      // With nothing added the model still recomputes the newest row.
      if (!CalcCurrentTAInstant(m_nFirstVisible, m_nLastVisible, added)) return;
      if (timer.IsOn() && timer.ElapsedMs() > 5)
        QoLog().Write(QOLOG_INFO,
                      "[%s]TAChartWnd CalcCurrentTAInstant Begin(%d) End(%d) Count(%d) over "
                      "elapse([%d]millisecs)!",
                      timer.Id(), m_nFirstVisible, m_nLastVisible, added, timer.ElapsedMs());
    } else {
      const bool ok = CalcCurrentTA(m_nFirstVisible, m_nLastVisible);
      m_bIncremental = true;
      if (!ok) return;
      if (timer.IsOn() && timer.ElapsedMs() > 5)
        QoLog().Write(QOLOG_INFO,
                      "[%s]TAChartWnd CalcCurrentTA Begin(%d) End(%d) over elapse([%d]millisecs)!",
                      timer.Id(), m_nFirstVisible, m_nLastVisible, timer.ElapsedMs());
    }
    int changed = 0;
    if (!CalcKChartInfo(full, &changed)) return;
    timer.Check(2, "[%s]TAChartWnd DoUpdateTick(CalcKChartInfo) over elapse([%d]millisecs)!");
    CalcTimeAxis(m_rcChart, 0);
    if (IsPageUpdateDeferred()) {
      SetRedrawDeferred(true);
    } else if (changed || (added > 0 && reserve >= m_nReserveBars)) {
      Invalidate(FALSE);
    } else {
      const CRect band = InvalidateTickRects(maStrip);
      if (timer.IsOn())
        QoLog().Write(QOLOG_INFO, "[%s]TAChartWnd DoUpdateTick InvaliateLastKRect(L:%d, R:%d)",
                      timer.Id(), band.left, band.right);
      timer.Check(2, "[%s]TAChartWnd DoUpdateTick(CalcInvaliateRect) over elapse([%d]millisecs)!");
    }
  }
  // 7.
  if (added > 0) Invalidate(FALSE);
  if (IsPageUpdateDeferred()) SetRedrawDeferred(true);
  // 8.
  UpdateScrollBar(m_nTotalSlots, m_nVisibleBars, m_nFirstVisible);
  CRect lastBar;
  if (m_pTAObj->CalcLastBarRect(m_rcChart, m_nFirstVisible, m_nLastVisible, m_nReserveWidth,
                                lastBar))
    m_rcPrevLastBar = lastBar;
  timer.Check(2, "[%s]TAChartWnd DoUpdateTick(CalcLastKRect) over elapse([%d]millisecs)!");
  // 9. A tool cursor on the newest bar moves on with it.
  CToolMgr* mgr = GetToolMgr();
  if (!IsPageUpdateDeferred() && mgr && mgr->IsToolActive() && mgr->GetActivePane() == this) {
    if (IsCursorAtLastBar() && m_nLastVisible >= m_pTAObj->GetBarCount() - 1)
      PutToolCursorOnNewest(mgr->GetCurrentToolId());
    // A drag follows the mouse, not the newest bar: a view that moved under it ends it.
    if (lastBefore != m_nLastVisible && IsToolDragging()) {
      CancelToolDrag();
      ActivateTool();
      Invalidate(FALSE);
    }
  }
  timer.Check(2, "[%s]TAChartWnd DoUpdateTick(UpdateToolInfo) over elapse([%d]millisecs)!");
  // 10.
  if (mgr && mgr->GetCurrentToolId() == kToolDragCursor && IsToolDragging()) Invalidate(FALSE);
  // 11. The quote title and the objects that follow the newest price are drawn again.
  if (CPaneRecord* record = GetPaneRecord(); record && !IsPageUpdateDeferred()) {
    if (HasPlacedDragCursor(freq) || data->GetShowHighLowPrice())
      InvalidateRect(&m_rcAreas[0], FALSE);
    InvalidateRect(&m_rcTitleStrip, FALSE);
    if (!m_rcFreqButtons.IsRectEmpty()) InvalidateRect(&m_rcFreqButtons, FALSE);
    for (CToolYValueWnd& label : m_wndToolValue)
      if (label.GetSafeHwnd() && label.IsWindowVisible()) label.ShowWindow(SW_HIDE);
  }
  timer.Check(2, "[%s]TAChartWnd DoUpdateTick End over elapse([%d]millisecs)!");
}

bool CTAChartWnd::HasPlacedDragCursor(int nFreq) const {
  CPaneRecord* record = GetPaneRecord();
  if (!record) return false;
  for (const ToolItem& item : record->GetToolData())
    if (item.nKind == static_cast<int>(kToolDragCursor) && item.nFrequency == nFreq &&
        item.strAreaKey == "2")
      return true;
  return false;
}

void CTAChartWnd::PutToolCursorOnNewest(UINT nToolId) {
  CStockKey* key = GetStockKey();
  int32_t close = 0, date = 0, time = 0;
  if (!key || !m_pTAObj->GetEdgeBarTime(key, &close, &date, &time, true)) return;
  MoveToolCursor(TRUE, TRUE, close, date, m_pTAObj->GetBarCount() - 1);
  if (nToolId == TOOL_ID_INSPECTOR) ShowToolCursor(TRUE, TRUE);
}

CRect CTAChartWnd::InvalidateTickRects(const CRect& rcMAStrip) {
  // Title lines as the model now holds them, across the window, over where they were before.
  for (int i = 0; i < kAreaCount; ++i) {
    const CRect title = m_pTAObj->GetSubChartRect(this, i);
    CRect both;
    both.UnionRect(&title, &m_rcPrevTitleRects[i]);
    if (!both.IsRectEmpty()) InvalidateRect(&both, FALSE);
    m_rcPrevTitleRects[i] = title;
  }
  if (m_bMAShown && !rcMAStrip.IsRectEmpty()) InvalidateRect(&rcMAStrip, FALSE);
  // The newest bar's band from the last update, from the chart top down through the time axis.
  CRect band = m_rcChart;
  if (!m_rcPrevLastBar.IsRectEmpty()) {
    band.left = m_rcPrevLastBar.left;
    band.right = m_rcPrevLastBar.right;
    band.bottom = std::max(m_rcChart.bottom, m_rcTimeAxis.bottom);
  }
  InvalidateRect(&band, FALSE);
  return band;
}
