// The tick chart's answers to data notices, the pane's setting notice and trade notices: each
// handler updates the data and scales and returns the smallest rectangle to repaint.
#include <algorithm>
#include <cstddef>
#include <cstdint>
#include <cstring>
#include <strings.h>

#include "feed/Fields.h"
#include "qo/chart/ToolMgr.h"
#include "QOVObj/QOVObj.h"
#include "QOVProxy/QOVProxy.h"
#include "qo/base/QovCommands.h"
#include "qo/marketdata/DataNotice.h"
#include "qo/tick/TickChartDetail.h"
#include "qo/tick/TickChartWnd.h"
#include "qo/tick/TickModeData.h"
#include "qoStock/StockKey.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Dc.h"

namespace {

constexpr int kTcnAverageList = 55;
constexpr int kTcnOddPriceList = 60;
constexpr int kTcnOddDiffList = 62;
constexpr int kTcnCdpInfoKind = 2;
constexpr int kTcnFuturesType = 2;

// A 32-bit value of a login-service notice (the data notices are read through CDataNotice).
int32_t TcnReadInt32(const void* pRecord, size_t offset) {
  // The value is copied byte by byte, so the record needs no alignment for it. The caller must
  // know that four bytes lie at the offset.
  int32_t v = 0;
  std::memcpy(&v, static_cast<const char*>(pRecord) + offset, sizeof v);
  return v;
}

// Without a window the rectangle stays as constructed, so the handlers below can ask for the
// client area before the window exists or after it has gone.
CRect TcnClientRect(const CWnd* pWnd) {
  CRect rc;
  if (pWnd->GetSafeHwnd()) pWnd->GetClientRect(&rc);
  return rc;
}

}  // namespace

// A notice belongs to the key when its symbol equals either the key's own id or its read id. An
// empty id matches nothing, so a key that has only one of them is still compared correctly. The
// exact or case-blind comparison is the caller's choice.
BOOL CTickChartWnd::RecordNamesSymbol(CStockKey* pKey, const void* pRecord, BOOL bIgnoreCase) {
  if (!pKey || !pRecord) return FALSE;
  // Every notice this chart tests names its symbol first.
  const std::string id = CDataNotice(MVS_SymbolChange, pRecord).Symbol();
  std::string own;
  std::string read;
  pKey->GetID(own);
  pKey->GetReadID(read);
  auto same = [&](const std::string& other) {
    if (other.empty()) return false;
    return bIgnoreCase ? strcasecmp(id.c_str(), other.c_str()) == 0 : id == other;
  };
  return same(own) || same(read) ? TRUE : FALSE;
}

// ---- The pane's data notice ----

void CTickChartWnd::OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) {
  if (!IsDataAllowed()) return;
  // A correction comes after its trade, which the series and the drawing may already hold: they
  // are made again without it.
  const BOOL excludedMoved = ReloadExcludedTicks();
  if (excludedMoved) {
    if (IsSecondsChart()) RebuildSecondsSeries();
    ResetRepaintAnchors();
  }
  const BOOL current = bCurrent ? TRUE : FALSE;
  CRect indicator;
  // The indicator takes the notice before the chart's own symbol does, and each fills its own
  // rectangle, joined below.
  OnIndicatorNotice(nType, pRecord, &indicator, current);
  CRect main;
  CRect volume;
  OnStockNotice(nType, pRecord, &main, &volume, current);
  CRect invalid;
  // The volume rectangle is left out of the union because OnStockNotice has already folded it into
  // the main one.
  invalid.UnionRect(&main, &indicator);
  CTickModeData* mode = GetModeData();
  // Without settings, benchmark list 1 is walked. An index other than 0 or 1 skips the benchmarks,
  // which keeps the array access in range.
  const int list = mode ? mode->GetBenchmarkIndex() : 1;
  if (list >= 0 && list < 2)
    for (auto& bench : m_benchKeys[list]) {
      if (!bench) continue;  // a key that could not be made again
      // The benchmark's key sees the notice first, and its answer tells OnBenchNotice whether the
      // notice concerned that key.
      const BOOL concerned = bench->OnMVSDataNotify(nType, pRecord) ? TRUE : FALSE;
      CRect benchRect;
      OnBenchNotice(bench.get(), nType, pRecord, &benchRect, concerned);
      invalid.UnionRect(&invalid, &benchRect);
    }
  if (mode) {
    if (mode->GetShowMaxMinPrice()) {
      // A label is repainted when its box moved or when its price changed inside the same box. The
      // old and the new box are both joined in, or the old text would stay on screen, and the
      // drawn values are then brought up to date for the next comparison.
      if (!m_rcMaxLabel.EqualRect(&m_rcDrawnMaxLabel) || m_nMaxPrice != m_nDrawnMaxPrice) {
        invalid.UnionRect(&invalid, &m_rcMaxLabel);
        invalid.UnionRect(&invalid, &m_rcDrawnMaxLabel);
        m_rcDrawnMaxLabel = m_rcMaxLabel;
        m_nDrawnMaxPrice = m_nMaxPrice;
      }
      if (!m_rcMinLabel.EqualRect(&m_rcDrawnMinLabel) || m_nMinPrice != m_nDrawnMinPrice) {
        invalid.UnionRect(&invalid, &m_rcMinLabel);
        invalid.UnionRect(&invalid, &m_rcDrawnMinLabel);
        m_rcDrawnMinLabel = m_rcMinLabel;
        m_nDrawnMinPrice = m_nMinPrice;
      }
    }
    // The pen reaches half its width above the topmost point.
    if (!invalid.IsRectEmpty())
      invalid.top = std::max<LONG>(invalid.top - mode->GetLineWidth() / 2, 0);
  }
  // Ticks taken out can change the drawing anywhere, so the whole client is repainted even when
  // the notice itself touched nothing.
  if (excludedMoved) invalid.UnionRect(&invalid, TcnClientRect(this));
  if (invalid.IsRectEmpty()) return;
  // On a split page the chart does not invalidate itself: the pane is told instead, and the
  // rectangle is used only to see that something changed.
  if (GetPageSplitInfo()) {
    NotifyPane(1);
    return;
  }
  if (!GetSafeHwnd()) return;
  // In minute mode a repaint as wide as the client drops the repaint anchors, while a narrower one
  // keeps them for the next partial update.
  if (!m_bTickMode && invalid.Width() >= TcnClientRect(this).Width()) ResetRepaintAnchors();
  InvalidateRect(&invalid, TRUE);
}

int CTickChartWnd::OnStockNotice(int nType, const void* pRecord, RECT* pInvalid,
                                 RECT* pVolumeInvalid, BOOL bCurrent) {
  // Both results are emptied first, so the early returns and the notices not handled here leave
  // nothing to repaint.
  if (pInvalid) ::SetRectEmpty(pInvalid);
  if (pVolumeInvalid) ::SetRectEmpty(pVolumeInvalid);
  CStockKey* key = GetStockKey();
  if (!key) return 0;
  const BOOL forChart = IsNoticeForChart(key, nType, pRecord);
  CTickModeData* mode = GetModeData();
  CToolMgr* tools = GetToolMgr();
  // The tool cursor moves with new data only when it already stands on the last bar, so a cursor
  // the user put on an older bar stays where it is.
  auto followCursor = [&] {
    if (tools && tools->IsToolActiveOn(this) && IsCursorAtLastBar()) MoveCursorToLastBar(FALSE);
  };
  // Each case fills only the rectangles it needs. The others stay empty and add nothing to the
  // union after the switch.
  CRect tick, price, volume, all, allFutures;
  switch (nType) {
    case MVS_ExchChange:
    case MVS_ExchSymbolChage:
      // The exchange notices are accepted by the caller's flag alone; no symbol is read from the
      // record.
      if (!bCurrent) break;
      ResetMaxMin();
      ResetRepaintAnchors();
      OnReloadNotice(key, &all);
      RefreshCdp(key);
      break;
    case MVS_Sunrise:
      if (!RecordNamesSymbol(key, pRecord, FALSE)) break;
      // A new day may bring other sessions: the series is sized for the day's table, not for
      // the one of the last notice.
      BuildSessions(key, mode);
      InitChartDrawSecs();
      ResetRepaintAnchors();
      OnSymbolInfoNotice(key, &all);
      followCursor();
      if (mode && mode->GetShowMaxMinPrice()) ResetMaxMin();
      RefreshCdp(key);
      break;
    case MVS_SymbolChange:
    case MVS_SymbolTick: {
      // A symbol change is accepted by its symbol alone, in exact case. A tick must pass the list
      // filter of IsNoticeForChart, which ignores case.
      if (nType == MVS_SymbolChange ? !RecordNamesSymbol(key, pRecord, FALSE) : !forChart) break;
      const int list = m_bTickMode ? m_nTickListKind : m_nMinuteListKind;
      // The count belongs to the list of the mode on display. An empty list skips the block, since
      // n - 1 would not be a valid record.
      const int n = GetTickRecordCount(key, list);
      if (n > 0) {
        if (key->GetSymbolType() == kTcnFuturesType) {
          // The day of a futures symbol may start a new stretch after its first session.
          const int t = GetTickField(key, list, n - 1, FIELD_TIME);
          const int firstEnd = key->GetTradeTime(0) % 10000;
          // The last four digits of the first session's trade time are its end as HHMM: 1630 gives
          // 16 * 3600 + 30 * 60 = 59400 seconds. A last tick at or after that second repaints the
          // whole client.
          const int endSeconds = (firstEnd / 100) * 3600 + (firstEnd % 100) * 60;
          if (t >= 1 && t <= 86400 && t >= endSeconds) allFutures = TcnClientRect(this);
        }
        // Only the newest record is added to the average sums here, whereas a list change starts
        // again from record 0.
        AddAvgSums(key, n - 1);
      }
      BOOL rangeChanged = FALSE;
      OnTickData(key, &tick, &price, &volume, &rangeChanged);
      followCursor();
      CRect status;
      CheckStatusChange(key, &status);
      // The status rectangle travels inside the price rectangle, so the union at the end needs no
      // case of its own for it.
      price.UnionRect(&price, &status);
      break;
    }
    case MVS_SymbolTickListChange:
      if (!forChart) break;
      AddAvgSums(key, 0);
      ResetRepaintAnchors();
      OnTickListChange(key, pRecord, &all);
      followCursor();
      break;
    case MVS_DBDataChange:
      // Four conditions must hold: the symbol matches, settings exist, CDP is shown and the notice
      // is of the CDP kind. Otherwise the notice counts as handled with nothing to repaint.
      if (!RecordNamesSymbol(key, pRecord, FALSE) || !mode || !mode->GetShowCDP() ||
          CDataNotice(nType, pRecord).Kind() != kTcnCdpInfoKind)
        break;
      ResetRepaintAnchors();
      all = TcnClientRect(this);
      LoadCdpLevels(key);
      RecalcScales(nullptr, key, TRUE, TRUE);
      break;
    default:
      return 1;
  }
  CRect result;
  result.UnionRect(&tick, &price);
  result.UnionRect(&result, &volume);
  result.UnionRect(&result, &all);
  result.UnionRect(&result, &allFutures);
  if (pInvalid) *pInvalid = result;
  if (pVolumeInvalid) *pVolumeInvalid = volume;
  return 1;
}

BOOL CTickChartWnd::IsNoticeForChart(CStockKey* pKey, int nType, const void* pRecord) {
  if (!pKey || !pRecord) return FALSE;
  // The lists of both modes count, not just the one on display, and so do the three fixed kinds
  // that do not depend on the mode.
  auto chartList = [&](int kind) {
    return kind == m_nTickListKind || kind == m_nMinuteListKind || kind == kTcnAverageList ||
           kind == kTcnOddPriceList || kind == kTcnOddDiffList;
  };
  const CDataNotice notice(nType, pRecord);
  if (nType == MVS_SymbolChange || nType == MVS_SymbolTick) {
    if (!RecordNamesSymbol(pKey, pRecord, TRUE)) return FALSE;
    if (notice.FieldCount() == 0) return TRUE;  // a notice of every list
    // One matching field is enough, since a single notice may name several lists.
    for (int i = 0; i < notice.FieldCount(); ++i)
      if (chartList(notice.FieldAt(i))) return TRUE;
    return FALSE;
  }
  // Only the first field of a list change is compared, unlike the tick notices above, where each
  // field is tried.
  if (nType == MVS_SymbolTickListChange)
    return RecordNamesSymbol(pKey, pRecord, TRUE) && chartList(notice.FieldAt(0)) ? TRUE : FALSE;
  return FALSE;
}

// ---- Refreshes after a notice ----

BOOL CTickChartWnd::OnReloadNotice(CStockKey* pKey, RECT* pInvalid) {
  ResetChartData(TRUE);
  RequestSettingLists(pKey, TRUE);
  AddAvgSums(pKey, 0);
  LoadBenchmarks();
  ApplyChartSettings();
  RebuildSecondsSeries();
  UpdateIndicatorLists();
  // Tick mode needs its visible window and the times in it, while minute mode needs the session
  // table, so each mode prepares only its own axis.
  if (m_bTickMode) {
    BOOL moved = FALSE;
    ScrollToNewest(pKey, &moved);
    FillVisibleTickTimes();
  } else {
    BuildSessions(pKey, GetModeData());
  }
  BOOL changed = FALSE;
  CalcPriceRange(&changed);
  CalcPriceGrid(nullptr);
  CalcPriceLabelWidth(nullptr);
  if (m_nVolumeMode != 0) {
    CalcVolumeRange(&changed);
    CalcVolumeLabels(nullptr);
    CalcVolumeLabelWidth(nullptr);
  }
  if (pInvalid) *pInvalid = TcnClientRect(this);
  return TRUE;
}

// This refresh is lighter than the reload: it neither requests the lists again nor works out the
// price range and grid. Only the volume scale is measured again, and only when volume is drawn.
BOOL CTickChartWnd::OnSymbolInfoNotice(CStockKey* pKey, RECT* pInvalid) {
  ResetChartData(TRUE);
  ApplyChartSettings();
  if (m_bTickMode) {
    BOOL moved = FALSE;
    ScrollToNewest(pKey, &moved);
    FillVisibleTickTimes();
  } else {
    BuildSessions(pKey, GetModeData());
  }
  if (m_nVolumeMode != 0) {
    BOOL changed = FALSE;
    CalcVolumeRange(&changed);
    CalcVolumeLabels(nullptr);
    CalcVolumeLabelWidth(nullptr);
  }
  if (pInvalid) *pInvalid = TcnClientRect(this);
  return TRUE;
}

BOOL CTickChartWnd::OnTickData(CStockKey* pKey, RECT* pTickArea, RECT* pPriceArea,
                               RECT* pVolumeArea, BOOL* pRangeChanged) {
  CRect tick, price, volume;
  BOOL rangeChanged = FALSE;
  // The session tables are copied before the settings are applied, because the comparison below
  // needs the state from before that call. Taken afterwards, the copies would hide a change of the
  // time axis.
  const std::vector<UINT> starts = m_sessionStarts;
  const std::vector<UINT> ends = m_sessionEnds;
  ApplyChartSettings();
  BOOL full = FALSE;
  if (SessionsChanged(starts, ends)) {
    // Another time axis: everything moves.
    RebuildSecondsSeries();
    full = TRUE;
  } else {
    ExtendSecondsSeries();
  }
  if (m_bTickMode) UpdateTickWindow(pKey, TRUE, &tick);
  CalcPriceValue(&price, &rangeChanged);
  // Mode 2 also receives the price range flag, so a moved price range makes it repaint the whole
  // client. Mode 1 depends on the volume range alone.
  if (m_nVolumeMode == 1)
    CalcVolSepLabel(&volume);
  else if (m_nVolumeMode == 2)
    CalcVolOverLabel(rangeChanged, &volume);
  // A new time axis overrides the partial rectangles worked out above, which cover only the newest
  // data.
  if (full) {
    ResetRepaintAnchors();
    price = TcnClientRect(this);
    if (m_bTickMode) tick = price;
  }
  if (pTickArea) *pTickArea = tick;
  if (pPriceArea) *pPriceArea = price;
  if (pVolumeArea) *pVolumeArea = volume;
  if (pRangeChanged) *pRangeChanged = rangeChanged;
  return TRUE;
}

// The result is the whole client when the first visible tick moved, since every tick then shifts,
// and empty when the window stayed where it was.
BOOL CTickChartWnd::UpdateTickWindow(CStockKey* pKey, BOOL /*bScroll*/, RECT* pInvalid) {
  if (pInvalid) ::SetRectEmpty(pInvalid);
  if (!m_bTickMode) return TRUE;
  const int before = m_nFirstVisibleTick;
  BOOL moved = FALSE;
  ScrollToNewest(pKey, &moved);
  FillVisibleTickTimes();
  if (m_nFirstVisibleTick != before && pInvalid) *pInvalid = TcnClientRect(this);
  return TRUE;
}

BOOL CTickChartWnd::OnTickListChange(CStockKey* pKey, const void* pChange, RECT* pInvalid) {
  // Both ranges are dropped before they are measured again, because a replaced list may no longer
  // hold the records that set the old extremes.
  ResetPriceRange();
  ResetVolumeRange();
  const std::vector<UINT> starts = m_sessionStarts;
  const std::vector<UINT> ends = m_sessionEnds;
  ApplyChartSettings();
  // The feed reports a list that grew as a change from its first new record: the series takes
  // the new ticks. A list replaced from its start may have lost ticks, and a new time axis moves
  // every bucket: the series is built afresh, not merged into.
  const bool grown = pChange && CDataNotice(MVS_SymbolTickListChange, pChange).TickStart() > 0;
  if (grown && !SessionsChanged(starts, ends))
    ExtendSecondsSeries();
  else
    RebuildSecondsSeries();
  if (m_bTickMode) {
    BOOL moved = FALSE;
    ScrollToNewest(pKey, &moved);
    FillVisibleTickTimes();
  }
  BOOL changed = FALSE;
  CalcPriceRange(&changed);
  CalcPriceGrid(nullptr);
  CalcPriceLabelWidth(nullptr);
  if (m_nVolumeMode != 0) {
    CalcVolumeRange(&changed);
    CalcVolumeLabels(nullptr);
    CalcVolumeLabelWidth(nullptr);
  }
  if (pInvalid) *pInvalid = TcnClientRect(this);
  return TRUE;
}

// ---- Scale updates after new data ----

BOOL CTickChartWnd::CalcPriceValue(RECT* pInvalid, BOOL* pRangeChanged) {
  if (pInvalid) ::SetRectEmpty(pInvalid);
  tick_chart::CStepTimer timer;
  BOOL changed = FALSE;
  const BOOL ok = CalcPriceRange(&changed);
  // When the range cannot be worked out, the caller gets FALSE for the change and an empty
  // rectangle, so old output is never mistaken for new.
  if (pRangeChanged) *pRangeChanged = ok ? changed : FALSE;
  if (ok) {
    CRect rc;
    // A changed range moves every price on the scale, so the grid and labels are made again and
    // everything is repainted. Otherwise the stretch touched by the new data is enough.
    if (changed) {
      CalcPriceGrid(nullptr);
      CalcPriceLabelWidth(nullptr);
      rc = TcnClientRect(this);
    } else if (!CalcPriceUpdateRect(&rc)) {
      rc.SetRectEmpty();
    }
    if (pInvalid) *pInvalid = rc;
  }
  timer.Finish("[%s]TickChartWnd CalcPriceValue over elapse([%d]millisecs)!", GetStockKey());
  return ok;
}

BOOL CTickChartWnd::CalcVolSepLabel(RECT* pInvalid) {
  if (pInvalid) ::SetRectEmpty(pInvalid);
  tick_chart::CStepTimer timer;
  BOOL changed = FALSE;
  // The volume labels are made again only when the range changed; otherwise the existing ones
  // still fit.
  const BOOL ok = CalcVolumeRange(&changed);
  if (ok) {
    CRect rc;
    if (changed) {
      CalcVolumeLabels(nullptr);
      CalcVolumeLabelWidth(nullptr);
      rc = TcnClientRect(this);
    } else if (!CalcVolumeUpdateRect(&rc)) {
      rc.SetRectEmpty();
    }
    if (pInvalid) *pInvalid = rc;
  }
  timer.Finish("[%s]TickChartWnd CalcVolSepLabel over elapse([%d]millisecs)!", GetStockKey());
  return ok;
}

BOOL CTickChartWnd::CalcVolOverLabel(BOOL bForce, RECT* pInvalid) {
  if (pInvalid) ::SetRectEmpty(pInvalid);
  tick_chart::CStepTimer timer;
  BOOL changed = FALSE;
  const BOOL ok = CalcVolumeRange(&changed);
  if (ok) {
    // Unlike the separate volume scale, the labels are made again on each call, even with an
    // unchanged range. The flag or a changed range then decides between the whole client and the
    // updated stretch.
    CalcVolumeLabels(nullptr);
    CalcVolumeLabelWidth(nullptr);
    CRect rc;
    if (bForce || changed)
      rc = TcnClientRect(this);
    else if (!CalcVolumeUpdateRect(&rc))
      rc.SetRectEmpty();
    if (pInvalid) *pInvalid = rc;
  }
  timer.Finish("[%s]TickChartWnd CalcVolOverLabel over elapse([%d]millisecs)!", GetStockKey());
  return ok;
}

// ---- Pane and trade notices ----

LRESULT CTickChartWnd::OnPaneNotice(WPARAM wParam, LPARAM lParam) {
  const void* record = reinterpret_cast<const void*>(lParam);
  // The record is read only when lParam is not null, and for a login notice its first value is the
  // result. Only a successful login repaints the chart.
  if (wParam == QOV_NOTIFY_LOGIN && record && TcnReadInt32(record, 0) == QOV_LOGIN_OK) {
    ResetRepaintAnchors();
    RepaintAll();
  } else if (wParam == QOV_NOTIFY_COMMAND && record &&
             TcnReadInt32(record, offsetof(QOV_NOTIFY_CMD, nCommand)) == QOV_CMD_ALERTS_CHANGED) {
    // The alert prices are loaded before the price area is invalidated, so the repaint already
    // shows the new ones.
    LoadAlertPrices();
    ResetRepaintAnchors();
    CRect price;
    if (GetPriceAreaRect(nullptr, &price) && !price.IsRectEmpty() && GetSafeHwnd())
      InvalidateRect(&price, TRUE);
  }
  return 0;
}

LRESULT CTickChartWnd::OnTradeNotice(WPARAM /*wParam*/, LPARAM /*lParam*/) {
  // The notice's parameters are ignored: the marks are loaded afresh whatever the trade was. They
  // are loaded even without a window, and only the repaint needs one.
  LoadTradeMarks();
  CRect price;
  if (GetPriceAreaRect(nullptr, &price) && !price.IsRectEmpty() && GetSafeHwnd()) {
    ResetRepaintAnchors();
    InvalidateRect(&price, TRUE);
  }
  return 0;
}
