// The Hong Kong intraday chart module's life: creation with its two value popups, the symbol,
// activation and reload steps, the engine's notices recomputing only what their type needs, the
// routing of clicks and shows to the drawing tools, and the line tooltip's texts.
#include "qo/tick/TickChartHKModuleWnd.h"

#include <algorithm>
#include <climits>

#include "feed/Fields.h"
#include "qo/base/Messages.h"
#include "qo/chart/ToolMgr.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/TickPaneHost.h"
#include "qoStock/StockKey.h"
#include "win/Codec.h"
#include "win/Dc.h"
#include "win/ToolTips.h"

// Recomputes the chart in a fixed order: scales are reset, lists followed, sessions read and
// benchmark keys rebuilt, then RecalcAll derives range, labels, label width, minute buckets and
// volume scale. Symbol changes and activation run the whole sequence, while reloads, resizes and
// engine notices run only parts of it. The symbol's key is fetched from the pane host at each use
// and may be null, in which case the recalculation does nothing. Clicks, mouse moves and shows
// depend on which window the host currently names as its tool child. The line tooltip works in two
// steps: a hit test packs the lines found into an id, and the later text request unpacks it.
IMPLEMENT_DYNCREATE(CTickChartHKModuleWnd, CTickChildWnd)

namespace {

// Engine notice types.
constexpr int kHmNoticeExchange = 1;
// With bCurrent set, this notice and the one before it also rebuild the benchmark keys; a symbol
// notice keeps them.
constexpr int kHmNoticeExchangeSymbols = 2;
constexpr int kHmNoticeSymbol = 3;
constexpr int kHmNoticeQuote = 4;
constexpr int kHmNoticeTick = 5;
constexpr int kHmNoticeTickList = 6;

constexpr int kHmTipWidth = 500;

}  // namespace

CTickChartHKModuleWnd::CTickChartHKModuleWnd() : m_keyMaker(CHKChartCompareList::StockMgrKeyMaker()) {}

CTickChartHKModuleWnd::~CTickChartHKModuleWnd() = default;

BOOL CTickChartHKModuleWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // Both value popups are child windows of this one, so the chart's painting must be clipped
  // around them.
  cs.style |= WS_CLIPCHILDREN;
  return CTickChildWnd::PreCreateWindow(cs);
}

// ---- The pane above the page and its tab container ----

CStockKey* CTickChartHKModuleWnd::GetStockKey() const {
  // The host is looked up on each call, so the key must not be assumed to survive a change of pane
  // or symbol.
  ITickPaneHost* host = FindPaneHost();
  return host ? host->GetStockKey() : nullptr;
}

CDC* CTickChartHKModuleWnd::GetPaneBufferDC(int nWidth, int nHeight, BOOL bForce) {
  ITickPaneHost* host = FindPaneHost();
  return host ? host->GetPaneBufferDC(nWidth, nHeight, bForce) : nullptr;
}

int CTickChartHKModuleWnd::GetPaneHost() {
  ITickPaneHost* host = FindPaneHost();
  // The answer is the host's update flag as a number, with 0 also standing for no host.
  return host ? host->GetUpdateFlag() : 0;
}

CWnd* CTickChartHKModuleWnd::GetParentWnd() const {
  CWnd* pane = FindParentPane(nullptr);
  return pane ? pane : GetParent();
}

// ---- Scales kept current ----

void CTickChartHKModuleWnd::ResetScales() {
  m_priceScale.ResetRange();
  m_volumeScale.Reset();
}

void CTickChartHKModuleWnd::ReloadSessions() {
  m_sessionReader.Bind(GetStockKey(), GetModeData());
  int starts[2] = {-1, -1}, ends[2] = {-1, -1};
  // Without a key or settings every session stays unread; a key without sessions reads 0s.
  if (m_sessionReader.GetKey() && m_sessionReader.GetMode())
    m_sessionReader.ReadSessions(starts, ends);
  // The argument order is both starts and then both ends, not start and end pairs.
  m_timeAxis.SetSessions(starts[0], starts[1], ends[0], ends[1]);
  // The copy is read back from the axis and not from the local arrays, so painting sees exactly
  // what the axis holds.
  m_copy.sessions = m_timeAxis.GetSessions();
}

void CTickChartHKModuleWnd::RebuildCompareKeys() {
  m_compareList.Bind(GetStockKey(), GetModeData());
  m_compareList.Rebuild(m_compareKeys, m_keyMaker);
}

void CTickChartHKModuleWnd::FollowLists() {
  // The trades and the minute closes that bound the price scale; a key follows a list once
  // asked and then keeps it current from the notices.
  CStockKey* key = GetStockKey();
  if (!key) return;
  key->UpdateTick(TICK_TRADES);
  key->UpdateTick(TICK_CHART_MINUTES);
}

// Each step builds on the ones before it, so the range comes first and the volume scale last.
// Label and volume steps need a device context; without a window only the range and the minute
// buckets are computed. Without a key the earlier results stay as they are.
void CTickChartHKModuleWnd::RecalcAll() {
  if (!GetStockKey()) return;
  BindParts();
  BOOL changed = FALSE;
  // The flag is not consulted here, because everything that depends on the range is recomputed
  // anyway.
  CalcRange(&changed);
  if (GetSafeHwnd()) {
    CClientDC dc(this);
    CalcLabels(&dc);
    CalcLabelWidth(&dc);
    BuildMinuteBuckets();
    CalcVolumeScale(&dc);
  } else {
    BuildMinuteBuckets();
  }
}

// Leaves the range alone; a caller whose prices may have moved it must run CalcRange first.
void CTickChartHKModuleWnd::RecalcPrice(CDC* pDC) {
  CalcLabels(pDC);
  CalcLabelWidth(pDC);
}

int CTickChartHKModuleWnd::TradeDateOf(const CStockKey* pKey) {
  if (!pKey) return 0;
  const int32_t stamp = pKey->GetField(FIELD_QUOTE_DATE);
  if (stamp == 0 || stamp == FIELD_NO_VALUE) return 0;
  // Going through uint32_t keeps stamps past 2147483647 positive: the bit pattern of -2147483648
  // is read as 2147483648, a moment in January 2038, and not as a date before 1970.
  const time_t t = static_cast<time_t>(static_cast<uint32_t>(stamp));
  struct tm local {};
  if (!localtime_r(&t, &local)) return 0;
  // tm_year counts from 1900 and tm_mon from 0, so 5 March 2024 (124, 2, 5) gives 20240000 + 300 +
  // 5 = 20240305.
  return (local.tm_year + 1900) * 10000 + (local.tm_mon + 1) * 100 + local.tm_mday;
}

// Needs a key and a trade date, otherwise the cursor is left untouched. If no trade is usable, the
// cursor is still moved, with index -1 and FIELD_NO_VALUE as its price.
void CTickChartHKModuleWnd::PutToolCursorAtLastTick() {
  CStockKey* key = GetStockKey();
  const int date = TradeDateOf(key);
  if (!key || date == 0) return;
  int index = -1;
  int32_t price = FIELD_NO_VALUE;
  // The current index is used as a count, so the newest trade sits one below it and an empty list
  // skips the loop.
  for (int i = key->GetTickCurrentIndex(TICK_TRADES) - 1; i >= 0; --i) {
    const int32_t p = key->GetTickField(TICK_TRADES, i, FIELD_LAST_PRICE);
    const int32_t t = key->GetTickField(TICK_TRADES, i, FIELD_TIME);
    // A trade needs both a price and a time to carry the cursor; one lacking either is passed over
    // for an older one.
    if (p != 0 && p != FIELD_NO_VALUE && t != 0 && t != FIELD_NO_VALUE) {
      index = i;
      price = p;
      break;
    }
  }
  MoveToolCursor(1, 0, price, date, index);
  ShowToolCursor(1, 0);
  // OnMVDataNotify moves the cursor along with new trades only while it counts as being at the
  // last bar.
  SetCursorAtLastBar(TRUE);
}

// ---- The tick-child protocol ----

void CTickChartHKModuleWnd::OnSymbolChanged() {
  CancelToolDrag();
  // A click at the corner hands the change to the drawing tools.
  CTickChildWnd::OnLButtonDown(0, CPoint(0, 0));
  if (GetSafeHwnd()) Invalidate();
  ResetScales();
  FollowLists();
  ReloadSessions();
  RebuildCompareKeys();
  if (GetStockKey()) RecalcAll();
  CToolMgr* mgr = GetToolMgr();
  // Runs after the recalculation, so the cursor is placed against the new symbol's scales. It is
  // skipped when no tool is active on this window, while ActivateTool below runs either way.
  if (mgr && mgr->IsToolActiveOn(this)) PutToolCursorAtLastTick();
  ActivateTool();
  if (GetSafeHwnd()) Invalidate();
}

void CTickChartHKModuleWnd::OnActivate(BOOL bShown) {
  if (!bShown) {
    // With the list empty, the benchmark loop in OnMVDataNotify has nothing to do; showing the
    // chart builds the keys again.
    m_compareKeys.clear();
    return;
  }
  ResetScales();
  FollowLists();
  ReloadSessions();
  RebuildCompareKeys();
  if (GetStockKey()) RecalcAll();
  if (GetSafeHwnd()) Invalidate();
}

void CTickChartHKModuleWnd::OnDataReload() {
  CToolMgr* mgr = GetToolMgr();
  if (mgr && mgr->IsToolActiveOn(this)) {
    CancelToolDrag();
    ActivateTool();
    SetCursorAtLastBar(TRUE);
  }
  ResetScales();
  FollowLists();
  ReloadSessions();
  if (IsBenchmarkShown()) {
    // The benchmark keys are kept and asked for their data again, whereas a symbol change or an
    // activation replaces them.
    for (auto& key : m_compareKeys) {
      key->ClearBuffer(1);
      key->UpdateQuote();
      key->UpdateData(1);
    }
    if (GetStockKey()) RecalcAll();
  }
  if (!GetSafeHwnd()) return;
  Invalidate();
  // Paints within this call and does not wait for the message queue to run dry.
  UpdateWindow();
}

// Works in two passes, first over the benchmarks and then, with bCurrent set, over the pane's own
// symbol. Both passes only collect a rectangle in repaint; the window is invalidated once at the
// end, after the copies that painting reads are refreshed.
void CTickChartHKModuleWnd::OnMVDataNotify(int nType, const void* pRecord, BOOL bCurrent) {
  CRect repaint;
  HKChartRects rects;
  const BOOL laidOut = GetSafeHwnd() && GetChartRects(&rects);
  CRect client;
  if (GetSafeHwnd()) GetClientRect(&client);
  auto recalcVolume = [this]() {
    if (!GetSafeHwnd()) return;
    CClientDC dc(this);
    CalcVolumeScale(&dc);
  };
  // If the range did not move, the volume scale is left alone.
  auto recalcPrice = [&](BOOL bRangeFirst) {
    BOOL changed = FALSE;
    if (bRangeFirst) CalcRange(&changed);
    if (GetSafeHwnd()) {
      CClientDC dc(this);
      RecalcPrice(&dc);
    }
    if (changed) recalcVolume();
    return changed;
  };
  const BOOL shown = IsBenchmarkShown();
  for (size_t i = 0; i < m_compareKeys.size(); ++i) {
    CStockKey* key = m_compareKeys[i].get();
    // The key itself decides whether a notice concerns it; a false answer leaves that benchmark
    // out.
    if (!key || !key->OnMVSDataNotify(nType, pRecord)) continue;
    switch (nType) {
      case kHmNoticeSymbol:
        key->UpdateQuote();
        if (shown) recalcPrice(TRUE);
        repaint = client;
        break;
      case kHmNoticeQuote:
      case kHmNoticeTick: {
        if (!shown || !key->IsTickUpdated(TICK_TRADES)) break;
        BOOL changed = FALSE;
        CalcRange(&changed);
        // A moved range shifts the y of every point, so the whole client area is repainted;
        // otherwise the older part of the line is still right and a narrow strip is enough.
        if (changed) {
          if (GetSafeHwnd()) {
            CClientDC dc(this);
            RecalcPrice(&dc);
          }
          recalcVolume();
          repaint = client;
        } else if (laidOut) {
          // The strip from the column before the benchmark's newest tick to that tick's column.
          const int n = key->GetTickCurrentIndex(TICK_TRADES);
          const int32_t t = n > 0 ? key->GetTickField(TICK_TRADES, n - 1, FIELD_TIME) : 0;
          const int x = m_timeAxis.TimeToX(rects.chart.left, rects.chart.right, t);
          // The right edge is exclusive: x = 200 gives the strip 199 to 201, which covers columns
          // 199 and 200.
          CRect strip(x - 1, rects.price.top, x + 1, rects.price.bottom);
          // UnionRect ignores an empty rectangle, so the first strip is taken as it is, and strips
          // of further benchmarks widen it.
          repaint.UnionRect(&repaint, &strip);
        }
        break;
      }
      case kHmNoticeTickList:
        if (!shown || !key->IsTickUpdated(TICK_TRADES)) break;
        recalcPrice(TRUE);
        repaint = client;
        break;
      default:
        break;
    }
  }
  if (bCurrent) {
    switch (nType) {
      case kHmNoticeExchange:
      case kHmNoticeExchangeSymbols:
      case kHmNoticeSymbol:
        ResetScales();
        ReloadSessions();
        // This replaces the vector that the loop above walks, so it must stay outside that loop.
        if (nType != kHmNoticeSymbol) RebuildCompareKeys();
        RecalcAll();
        repaint = client;
        break;
      case kHmNoticeTickList:
        // A new trade list restarts only the price range; sessions and benchmark keys remain
        // valid.
        m_priceScale.ResetRange();
        RecalcAll();
        repaint = client;
        break;
      default:
        break;
    }
    if (nType == kHmNoticeSymbol || nType == kHmNoticeQuote || nType == kHmNoticeTick ||
        nType == kHmNoticeTickList) {
      CToolMgr* mgr = GetToolMgr();
      // A cursor that is no longer at the last bar stays where it is when new trades arrive.
      if (mgr && mgr->IsToolActiveOn(this) && IsCursorAtLastBar()) PutToolCursorAtLastTick();
    }
  }
  // Done on every notice, even when nothing is repainted, and before UpdateWindow, since painting
  // reads the copy.
  m_volumeScale.CopyBuckets(&m_copy.minuteTimes, &m_copy.minuteVolumes);
  if (!GetSafeHwnd() || repaint.IsRectEmpty()) return;
  InvalidateRect(&repaint, FALSE);
  UpdateWindow();
}

// ---- Messages ----

int CTickChartHKModuleWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  // Without WS_VISIBLE and with an empty rectangle, the popups exist but stay hidden until they
  // are placed and shown.
  const DWORD style = WS_CHILD | WS_CLIPSIBLINGS;
  if (!m_timePopup.Create(nullptr, "", style, CRect(0, 0, 0, 0), this, kPopupId)) return -1;
  if (!m_valuePopup.Create(nullptr, "", style, CRect(0, 0, 0, 0), this, kPopupId)) return -1;
  // Makes the framework call OnToolHitTest as the mouse moves.
  EnableToolTips(TRUE);
  return 0;
}

void CTickChartHKModuleWnd::OnDestroy() {
  // The tools keep the window they work on: they let go of it before it goes (the crosshair
  // gives way to the arrow).
  if (CToolMgr* mgr = GetToolMgr()) {
    // The switch of tool comes first, while this window is still the manager's active pane; the
    // pane is released after that.
    if (mgr->GetCurrentToolId() == TOOL_ID_INSPECTOR && mgr->IsToolActiveOn(this))
      mgr->SelectTool(TOOL_ID_SELECT);
    if (mgr->GetActivePane() == this) {
      mgr->ActivateOnPane(this, FALSE);
      mgr->SetActivePane(nullptr);
    }
  }
  CTickChildWnd::OnDestroy();
  m_compareKeys.clear();
}

void CTickChartHKModuleWnd::OnSize(UINT nType, int cx, int cy) {
  CTickChildWnd::OnSize(nType, cx, cy);
  if (!GetStockKey() || !GetSafeHwnd()) return;
  BindParts();
  CClientDC dc(this);
  // A new size changes where labels fall, not the prices, so range, sessions and minute buckets
  // are kept.
  RecalcPrice(&dc);
  m_priceScale.CopyLabels(m_copy.priceLabels);
  m_copy.priceLabelWidth = m_priceScale.GetLabelWidth();
  CalcVolumeScale(&dc);
}

void CTickChartHKModuleWnd::OnLButtonDown(UINT nFlags, CPoint point) { RouteToolClick(nFlags, point); }

void CTickChartHKModuleWnd::RouteToolClick(UINT nFlags, CPoint point) {
  CToolMgr* mgr = GetToolMgr();
  if (!mgr) return;
  ITickPaneHost* host = FindPaneHost();
  CWnd* toolChild = host ? host->GetToolChild() : nullptr;
  const BOOL inspector = mgr->GetCurrentToolId() == TOOL_ID_INSPECTOR;
  if (toolChild != this && inspector && toolChild) {
    // Read before CancelTool, which may end the active state; the old window is repainted only if
    // a tool was active on it.
    const BOOL wasActive = mgr->IsToolActiveOn(toolChild);
    mgr->CancelTool(toolChild);
    if (wasActive && toolChild->GetSafeHwnd()) toolChild->Invalidate(FALSE);
  }
  CWnd::OnLButtonDown(nFlags, point);
  // The host must know the new tool child before mouse moves arrive, because OnMouseMove drops
  // them for any other window.
  if (host) host->SetActiveToolChild(this);
  if (inspector) {
    ActivateTool();
    mgr->SelectTool(TOOL_ID_INSPECTOR);
    Invalidate(FALSE);
  }
  CToolPaneBase::OnLButtonDown(nFlags, point);
}

void CTickChartHKModuleWnd::OnMouseMove(UINT nFlags, CPoint point) {
  ITickPaneHost* host = FindPaneHost();
  // Unlike a click, a move does not make this window the tool child, so passing over the chart
  // does not take the tool from another one.
  if (host && host->GetToolChild() == this) CToolPaneBase::OnMouseMove(nFlags, point);
}

BOOL CTickChartHKModuleWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (CToolPaneBase::OnSetCursor(pWnd, nHitTest, message)) return TRUE;
  ::SetCursor(LoadCursor(nullptr, IDC_ARROW));
  // TRUE ends the handling, so no default cursor replaces the arrow.
  return TRUE;
}

void CTickChartHKModuleWnd::OnShowWindow(BOOL bShow, UINT nStatus) {
  ITickPaneHost* host = FindPaneHost();
  if (host) {
    if (host->GetToolChild() != this) host->SetActiveToolChild(this);
    if (bShow)
      if (CWnd* pane = host->GetHostWnd())
        if (pane->GetSafeHwnd()) pane->SendMessage(QOM_DRAW_TOOL, TOOL_ID_INSPECTOR, 1);
    if (!host->GetToolChild()) CancelToolDrag();
  }
  CTickChildWnd::OnShowWindow(bShow, nStatus);
}

void CTickChartHKModuleWnd::OnSelect(BOOL bSelect) {
  if (bSelect) PutToolCursorAtLastTick();
}

// ---- Line tooltip ----

INT_PTR CTickChartHKModuleWnd::OnToolHitTest(CPoint point, TOOLINFO* pTI) const {
  // The framework declares this override const, while GetChartRects is not.
  auto* self = const_cast<CTickChartHKModuleWnd*>(this);
  HKChartRects r;
  if (!self->GetStockKey() || !self->GetChartRects(&r)) return 0;
  // Right and bottom are exclusive, so this is 3 by 3 pixels around the mouse: x = 100 covers 99
  // to 101.
  const CRect square(point.x - 1, point.y - 1, point.x + 2, point.y + 2);
  const CRect price(r.price), volume(r.volume);
  CRect meet;
  const bool inPrice = meet.IntersectRect(&square, &price) != FALSE;
  const bool inVolume = meet.IntersectRect(&square, &volume) != FALSE;
  // The square can touch both areas at their border, which gives 5. Volume alone (3) leads to no
  // tip, since the lines run in the price area.
  const int code = inPrice && inVolume ? 5 : inPrice ? 2 : inVolume ? 3 : 0;
  if (code != 2 && code != 5) return 0;
  const int bits = self->HitTestLines(r, square, point.x);
  if (bits == 0) return 0;
  const uint32_t id =
      static_cast<uint32_t>(bits) +
      65536u * (static_cast<uint32_t>(code) + 10u * static_cast<uint32_t>((point.x / 3) % 100) +
                1000u * static_cast<uint32_t>((point.y / 3) % 100));
  if (pTI) {
    pTI->hwnd = GetSafeHwnd();
    pTI->uId = id;
    pTI->rect = square;
    pTI->lpszText = LPSTR_TEXTCALLBACK;
  }
  return static_cast<INT_PTR>(id);
}

std::string CTickChartHKModuleWnd::LineTipText(UINT_PTR nToolId) const {
  CStockKey* key = GetStockKey();
  if (!key) return std::string();
  // The low byte: the symbol and the first seven benchmarks.
  const unsigned bits = static_cast<unsigned>(nToolId & 0xFF);
  std::string text;
  if (bits & 1) key->GetName(text);
  for (size_t i = 0; i < m_compareKeys.size() && i < 7; ++i) {
    // Benchmark i owns the bit 2 << i, so a low byte of 5 names the symbol (1) and the second
    // benchmark (4).
    if (!(bits & (2u << i)) || !m_compareKeys[i]) continue;
    std::string name;
    m_compareKeys[i]->GetName(name);
    if (!text.empty()) text += "\r\n";
    text += name;
  }
  return text;
}

BOOL CTickChartHKModuleWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  auto* hdr = reinterpret_cast<NMHDR*>(lParam);
  if (!hdr || (hdr->code != TTN_NEEDTEXTA && hdr->code != TTN_NEEDTEXTW))
    return CTickChildWnd::OnNotify(wParam, lParam, pResult);
  CToolTipCtrl* tip = win::GetThreadToolTip();
  if (tip) {
    // Setting a maximum width is also what makes a tooltip break lines at the CR LF between names.
    tip->SetMaxTipWidth(kHmTipWidth);
    // Without this style an ampersand in a name would be taken as a prefix mark and not shown.
    tip->ModifyStyle(0, TTS_NOPREFIX);
  }
  // The text is kept in a member because the tooltip reads it after this handler has returned.
  m_tipText.Answer(hdr, LineTipText(win::GetToolTipRequestId(hdr)), pResult);
  return TRUE;
}
