/*
 * Keeps the minute series of a bid/ask chart in step with the pane's symbol and asks for the
 * matching repaint. Symbol changes, reloads and tick notices lead to BuildSeries, which reads the
 * ticks through the callbacks of MakeReader and then refreshes the area value ranges. Notices that
 * add records go through ExtendFromNotice, which repaints the newest stretch if the scale held and
 * everything otherwise; a change of held records clears and rebuilds the series. The painting
 * resumes from m_paintStart, so that is dropped when the series is cleared, the scale moves or the
 * window is resized.
 */
#include "qo/tick/TickBAChartWnd.h"

#include <strings.h>

#include <algorithm>
#include <cstring>

#include "QOLog/QOLog.h"
#include "feed/Fields.h"
#include "qo/base/AppLog.h"
#include "qo/chart/ToolMgr.h"
#include "qo/document/ColorScheme.h"
#include "qo/tick/TickBAChartShared.h"
#include "qo/tick/TickChartDetail.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickPaneHost.h"
#include "qoStock/StockKey.h"
#include "qoUI/QOIconButton.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Gdi.h"

IMPLEMENT_DYNCREATE(CTickBAChartWnd, CTickChildWnd)

// ---- Construction ----

CTickBAChartWnd::CTickBAChartWnd() {
  m_nSubMarket = 1;
  m_series.noPositiveDifference = TRUE;
  ClearSeries();
}

CTickBAChartWnd::~CTickBAChartWnd() {
  // The windows go while their button objects still exist. The handle test covers a button whose
  // window was already destroyed with its parent.
  for (auto* button : {m_pSubMarketButton1.get(), m_pSubMarketButton2.get()})
    if (button && button->GetSafeHwnd()) button->DestroyWindow();
  m_pSubMarketButton1.reset();
  m_pSubMarketButton2.reset();
}

int CTickBAChartWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // Without WS_VISIBLE the labels stay hidden until something shows them. A label that fails to
  // create returns -1, which makes the creation of the whole chart window fail.
  const DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
  if (!m_timeLabelWnd.Create(nullptr, nullptr, style, CRect(0, 0, 0, 0), this, kTimeLabelId))
    return -1;
  if (!m_valueLabelWnd.Create(nullptr, nullptr, style, CRect(0, 0, 0, 0), this, kValueLabelId))
    return -1;
  CreateMarketButtons();
  // The buttons must exist by now, because ShowMarketButtons returns without effect while either
  // is missing.
  UpdateMarketButtons();
  return 0;
}

void CTickBAChartWnd::OnSize(UINT nType, int cx, int cy) {
  // The kept x positions belong to the old width, so a resize makes them useless.
  ResetPaintStart();
  CTickChildWnd::OnSize(nType, cx, cy);
}

void CTickBAChartWnd::OnShowWindow(BOOL bShow, UINT nStatus) {
  // A child window keeps its own visible flag while its parent is hidden, so labels left shown
  // would reappear together with the chart.
  if (!bShow) {
    if (m_timeLabelWnd.GetSafeHwnd()) m_timeLabelWnd.ShowWindow(SW_HIDE);
    if (m_valueLabelWnd.GetSafeHwnd()) m_valueLabelWnd.ShowWindow(SW_HIDE);
  }
  CTickChildWnd::OnShowWindow(bShow, nStatus);
}

BOOL CTickBAChartWnd::IsToolOnThis() const {
  CToolMgr* mgr = GetToolMgr();
  return mgr && mgr->IsToolActiveOn(const_cast<CTickBAChartWnd*>(this));
}

void CTickBAChartWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  CToolMgr* mgr = GetToolMgr();
  if (!mgr) return;
  ITickPaneHost* host = FindPaneHost();
  // The previous tool child has to be repainted before SetActiveToolChild below makes this chart
  // the active one.
  bachart::RepaintPreviousToolChild(host, mgr, this);
  CWnd::OnLButtonDown(nFlags, point);
  if (host) host->SetActiveToolChild(this);
  CToolPaneBase::OnLButtonDown(nFlags, point);
}

void CTickBAChartWnd::OnMouseMove(UINT nFlags, CPoint point) {
  CTickChildWnd::OnMouseMove(nFlags, point);
  // Moves reach the tool code only while the host names this chart as its tool child, so hovering
  // here does not disturb a tool used on a sibling.
  if (ITickPaneHost* host = FindPaneHost())
    if (host->GetToolChild() == this) CToolPaneBase::OnMouseMove(nFlags, point);
}

BOOL CTickBAChartWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id == kSubMarketButton1) {
    OnSubMarket1();
    return TRUE;
  }
  if (id == kSubMarketButton2) {
    OnSubMarket2();
    return TRUE;
  }
  return CTickChildWnd::OnCommand(wParam, lParam);
}

// ---- Own rules ----

int CTickBAChartWnd::GetTickListKind(BOOL bExtended) const {
  // -1 means there is no tick list to read; callers test for it before they request or index
  // ticks.
  CStockKey* key = GetStockKey();
  return key ? bachart::TickListKindOf(key->GetSymbolType(), bExtended) : -1;
}

int CTickBAChartWnd::GetSessionCount() const {
  CStockKey* key = GetStockKey();
  if (!key) return 1;
  const int times[bachart::kMaxSessions] = {key->GetTradeTime(0), key->GetTradeTime(1),
                                            key->GetTradeTime(2)};
  return bachart::SessionCountOf(times);
}

int CTickBAChartWnd::GetRecordTime(int nIndex) const {
  if (GetTickListKind(FALSE) == -1 || nIndex < 0 || nIndex >= GetRecordCount()) return -1;
  return m_series.points[static_cast<size_t>(nIndex)].minute;
}

double CTickBAChartWnd::GetThirdSeriesValue(int nIndex) const {
  CStockKey* key = GetStockKey();
  // 0 also answers a missing symbol, a bad index or a type without the third line, so it cannot be
  // told from a true zero.
  if (!key || GetTickListKind(FALSE) == -1 || nIndex < 0 || nIndex >= GetRecordCount()) return 0;
  if (!bachart::IsIndexLike(key->GetSymbolType())) return 0;
  return m_series.points[static_cast<size_t>(nIndex)].tradeValue;
}

std::string CTickBAChartWnd::FormatSeriesValue(double dValue, BOOL bOneDecimal) const {
  CStockKey* key = GetStockKey();
  if (!key) return std::string();
  return bachart::FormatSeriesValue(key->GetSymbolType(), dValue, bOneDecimal);
}

int CTickBAChartWnd::GetSessionEndExtension() const {
  CStockKey* key = GetStockKey();
  return key ? bachart::SessionEndExtension(key->GetSymbolType()) : 5;
}

void CTickBAChartWnd::LoadSessionTimes() {
  CStockKey* key = GetStockKey();
  if (!key) return;
  const int times[bachart::kMaxSessions] = {key->GetTradeTime(0), key->GetTradeTime(1),
                                            key->GetTradeTime(2)};
  bachart::LoadSessionTimes(times, GetSessionEndExtension(), &m_sessions);
}

// Wraps the symbol's tick access in callbacks so that the series rules need no window. They
// capture the bare key pointer, so a reader must not be kept beyond the life of the key;
// BuildSeries uses it within one call. Without a symbol the callbacks stay unset, which is why
// BuildSeries checks the key first.
bachart::BATickReader CTickBAChartWnd::MakeReader() const {
  bachart::BATickReader in;
  CStockKey* key = GetStockKey();
  if (!key) return in;
  in.symbolType = key->GetSymbolType();
  in.exchange = key->GetExchID();
  in.subMarket = m_nSubMarket;
  in.sessions = m_sessions;
  in.count = [key](int kind) { return key->GetTickCurrentIndex(kind); };
  in.field = [key](int kind, int index, int field) {
    return key->GetTickField(kind, index, field);
  };
  in.text = [key](int kind, int index, int field) {
    std::string text;
    key->GetTickFieldString(kind, index, field, text, 0);
    return text;
  };
  in.request = [key](int kind) { key->UpdateTick(kind, 0, 0); };
  return in;
}

void CTickBAChartWnd::ClearSeries() {
  m_series.Clear();
  ResetPaintStart();
}

void CTickBAChartWnd::ResetPaintStart() {
  // Index -1 means no kept starting point; both x values then fall back to the left edge of the
  // lines.
  m_paintStart.lineIndex = m_paintStart.barIndex = -1;
  m_paintStart.lineX = m_paintStart.barX = m_lineRect.left;
}

BOOL CTickBAChartWnd::BuildSeries(BOOL bReset) {
  // Clearing comes before the symbol test, so a reset without a symbol still leaves an empty
  // chart. Without bReset the held points stay and the new ticks extend them.
  if (bReset) ClearSeries();
  if (!GetStockKey()) return FALSE;
  const BOOL ran = bachart::BuildSeries(MakeReader(), FALSE, &m_series);
  // The area ranges derive from the series, so they are refreshed only when the build ran.
  if (ran) UpdateAreaValueRanges();
  return ran;
}

// ---- Symbol and data ----

void CTickBAChartWnd::FollowNewestWithCursor(BOOL bOnlyAtLast) {
  if (!IsToolOnThis()) return;
  // A cursor the user has placed on an older point stays there when new data arrives.
  if (bOnlyAtLast && !IsCursorAtLastBar()) return;
  double value = 0;
  int minute = 0, index = 0;
  if (!GetNewestCursorValue(&value, &minute, &index)) return;
  MoveToolCursor(1, 0, value, minute, index);
  ShowToolCursor(1, 0);
}

void CTickBAChartWnd::OnSymbolChanged() {
  m_series.valueMin = m_series.valueMax = 0;
  ClearSeries();
  const int kind = GetTickListKind(FALSE);
  if (CStockKey* key = GetStockKey())
    if (kind != -1) key->UpdateTick(kind, 0, 0);
  // The session times come first because MakeReader hands m_sessions to the build that follows.
  LoadSessionTimes();
  BuildSeries(TRUE);
  FollowNewestWithCursor(FALSE);
  if (GetSafeHwnd()) Invalidate(TRUE);
}

void CTickBAChartWnd::OnActivate(BOOL bShown) {
  // Becoming visible is handled as a symbol change, with a new tick request and a full rebuild;
  // being hidden needs no work.
  if (bShown) OnSymbolChanged();
}

void CTickBAChartWnd::OnDataReload() {
  if (!GetToolMgr()) return;
  if (IsToolOnThis()) {
    // A drag in progress is cancelled before the points under it are cleared.
    CancelToolDrag();
    ActivateTool();
    SetCursorAtLastBar(TRUE);
  }
  m_series.valueMin = m_series.valueMax = 0;
  ClearSeries();
  m_areaRanges[0] = {0, 0};
  BuildSeries(TRUE);
  LoadSessionTimes();
  if (GetSafeHwnd()) {
    Invalidate(TRUE);
    // Paints at once instead of waiting for the next paint message.
    UpdateWindow();
  }
}

BOOL CTickBAChartWnd::IsNoticeForChart(int nType, const void* pRecord) const {
  CStockKey* key = GetStockKey();
  const int kind = GetTickListKind(FALSE);
  if (!key || kind == -1 || !bachart::NoticeNamesSymbol(key, pRecord)) return FALSE;
  switch (nType) {
    case MVS_Sunrise:
      return TRUE;
    case MVS_SymbolTick: {
      // The count comes from the record itself, so it is clamped to keep the loop below within the
      // longest field list a notice can have.
      const int count =
          std::clamp<int>(bachart::ReadRecord32(pRecord, 20), 0, MV_NOTIFY_MAX_FIELDS);
      // A trade notice is the trades' own: the engine lists the quote fields it carries.
      if (count == 0 || kind == 1) return TRUE;
      // With the second sub-market chosen, the chart also depends on that market's list, so a
      // notice naming either list counts.
      const bool subMarket = m_nSubMarket == 2 && bachart::HasSubMarketChoice(key->GetSymbolType());
      for (int i = 0; i < count; ++i) {
        // The list numbers are 16-bit values from byte 24 on, so entry 3 is read at byte 30.
        const int listed = bachart::ReadRecord16(pRecord, 24 + 2 * static_cast<size_t>(i));
        if (listed == kind || (subMarket && listed == bachart::kSubMarketTickList)) return TRUE;
      }
      return FALSE;
    }
    case MVS_SymbolTickListChange:
      return bachart::ReadRecord16(pRecord, 20) == kind;
    default:
      return FALSE;
  }
}

void CTickBAChartWnd::OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) {
  tick_chart::CStepTimer timer;
  CStockKey* key = GetStockKey();
  if (!key) {
    if (GetSafeHwnd()) Invalidate(TRUE);
    return;
  }
  // The scale is saved before any build so that ExtendFromNotice can tell whether the new ticks
  // moved it.
  const double oldMin = m_series.valueMin, oldMax = m_series.valueMax;
  const BOOL split = GetPageSplitInfo() != 0;
  switch (nType) {
    case 1:
    case 2:
      // These two types only request the ticks; the series is left alone here.
      if (bCurrent && GetTickListKind(FALSE) != -1) key->UpdateTick(GetTickListKind(FALSE), 0, 0);
      break;
    case MVS_SymbolTickListChange:
      if (!IsNoticeForChart(nType, pRecord)) break;
      // The engine reports each round's new records of a list this way: records after those
      // the series holds extend it like a tick notice; a change of held ones rebuilds it.
      if (!m_series.points.empty() &&
          bachart::ReadRecord32(pRecord, 24) >= m_series.points.back().endTick) {
        // If the last point's endTick is 120, a notice starting at record 120 or later gets here,
        // while one starting at 118 falls through to the rebuild, as does any notice for an empty
        // series. A record count of zero changes nothing.
        if (bachart::ReadRecord32(pRecord, 28) > 0) ExtendFromNotice(oldMin, oldMax);
        break;
      }
      [[fallthrough]];
    case MVS_Sunrise:
      if (!IsNoticeForChart(nType, pRecord)) break;
      m_series.valueMin = m_series.valueMax = 0;
      ClearSeries();
      BuildSeries(TRUE);
      LoadSessionTimes();
      // On a split page the pane is told to repaint; otherwise the chart moves its own cursor and
      // invalidates itself.
      if (split) {
        NotifyPane(1);
      } else {
        FollowNewestWithCursor(TRUE);
        if (GetSafeHwnd()) Invalidate(TRUE);
      }
      break;
    case MVS_SymbolTick:
      if (IsNoticeForChart(nType, pRecord)) ExtendFromNotice(oldMin, oldMax);
      break;
    default:
      break;
  }
  if (timer.IsTiming()) {
    const int ms = timer.ElapsedMs();
    // Handling that takes more than 10 ms is logged with the symbol and the notice type, since it
    // holds up the thread that delivers notices.
    if (ms > 10) {
      std::string id;
      key->GetID(id);
      QoLog().Write(QOLOG_INFO,
                    "[%s]TickBAChartWnd OnMVDataNotify over elapse([%d]millisecs, message=[%d])!",
                    id.c_str(), ms, nType);
    }
  }
}

void CTickBAChartWnd::ExtendFromNotice(double dOldMin, double dOldMax) {
  const BOOL split = GetPageSplitInfo() != 0;
  BuildSeries(FALSE);
  // With both ends of the scale unchanged the older points keep their heights, so the newest
  // stretch is enough. A moved scale shifts the whole drawing and makes the kept start useless.
  if (m_series.valueMin == dOldMin && m_series.valueMax == dOldMax) {
    InvalidateNewest();
  } else {
    ResetPaintStart();
    if (split)
      NotifyPane(1);
    else if (GetSafeHwnd())
      Invalidate(TRUE);
  }
  if (split)
    NotifyPane(1);
  else
    FollowNewestWithCursor(TRUE);
}

void CTickBAChartWnd::InvalidateNewest() {
  CStockKey* key = GetStockKey();
  const int n = GetRecordCount();
  if (!key || GetTickListKind(FALSE) == -1 ||
      key->GetTickCurrentIndex(GetTickListKind(FALSE)) <= 0 || n <= 0)
    return;
  // The union makes the repainted strip cover the lines and the difference bars together.
  const CRect U = m_lineRect | m_barRect;
  const int rightEnd = RecordToX(n - 1, m_lineRect);
  int leftEnd = rightEnd;
  int i = n - 2;
  // Several minutes can share one pixel column, so this looks for the nearest record in a column
  // further left. With x values 95, 98, 100, 100 it passes the second 100 and stops at 98.
  for (; i >= 0; --i) {
    const int x = RecordToX(i, m_lineRect);
    if (x < rightEnd) {
      leftEnd = x;
      break;
    }
  }
  // The line must be drawn from a point outside the strip, or the segment entering it would be
  // cut. The start therefore lies at least 2 pixels left of leftEnd: with 98 as leftEnd, the
  // record at 95 qualifies.
  for (--i; i >= 0; --i) {
    const int x = RecordToX(i, m_lineRect);
    if (x <= leftEnd - 2) {
      m_paintStart.lineIndex = m_paintStart.barIndex = i;
      m_paintStart.lineX = m_paintStart.barX = x;
      break;
    }
  }
  // No record lies further left, so the full width is repainted and the line starts from its
  // beginning.
  if (rightEnd == leftEnd) {
    leftEnd = U.left;
    m_paintStart.lineIndex = -1;
    m_paintStart.lineX = U.left;
  }
  if (GetPageSplitInfo() != 0) {
    NotifyPane(1);
    return;
  }
  // The strip runs from leftEnd to 2 pixels past the newest point, kept within the chart. For 98
  // and 100 that is 98 to 102.
  const CRect dirty(std::max<int>(U.left, leftEnd), U.top, std::min<int>(rightEnd + 2, U.right),
                    U.bottom);
  if (GetSafeHwnd()) InvalidateRect(&dirty, FALSE);
}

// ---- Sub-market buttons ----

void CTickBAChartWnd::CreateMarketButtons() {
  if (m_pSubMarketButton1 && m_pSubMarketButton2) return;
  // Takes over the choice kept in the mode data, so a new chart opens on the sub-market picked
  // earlier; any value but 2 counts as 1.
  if (CTickModeData* mode = GetModeData()) m_nSubMarket = mode->GetSubMarket() == 2 ? 2 : 1;
  bachart::CreateMarketButtons(
      {this, kSubMarketButton1, kSubMarketButton2, bachart::MarketButtonStyle(GetScheme())},
      &m_pSubMarketButton1, &m_pSubMarketButton2);
}

void CTickBAChartWnd::UpdateMarketButtons() {
  CStockKey* key = GetStockKey();
  ShowMarketButtons(key && HasSubMarketChoice(key->GetSymbolType()));
}

void CTickBAChartWnd::ShowMarketButtons(BOOL bShow) {
  if (!m_pSubMarketButton1 || !m_pSubMarketButton2) return;
  m_pSubMarketButton1->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
  m_pSubMarketButton2->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
  if (bShow) {
    // Both marks derive from m_nSubMarket, so exactly one button is checked.
    m_pSubMarketButton1->SetCheck(m_nSubMarket != 2 ? 1 : 0);
    m_pSubMarketButton2->SetCheck(m_nSubMarket == 2 ? 1 : 0);
  }
}

void CTickBAChartWnd::SelectSubMarket(int nSubMarket) {
  // A click moves the focus to the button. It goes back to the pane even when the choice is
  // unchanged, hence before the early return.
  if (CWnd* pane = GetParentPane())
    if (pane->GetSafeHwnd()) pane->SetFocus();
  if (!m_pSubMarketButton1 || !m_pSubMarketButton2 || m_nSubMarket == nSubMarket) return;
  m_nSubMarket = nSubMarket;
  // Stored in the mode data, where CreateMarketButtons reads it.
  if (CTickModeData* mode = GetModeData()) mode->SetSubMarket(nSubMarket);
  if (BuildSeries(TRUE)) FollowNewestWithCursor(TRUE);
  BuildSeries(TRUE);
  // Passing the present visibility leaves the buttons shown or hidden as they are and just moves
  // the check marks.
  ShowMarketButtons(m_pSubMarketButton1->IsWindowVisible());
  if (GetSafeHwnd()) Invalidate(TRUE);
}
