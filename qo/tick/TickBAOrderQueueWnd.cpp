/*
 * Keeps the order queues of the bid and ask side in step with the stock key and manages their
 * regions, buttons and scroll bars. A data notice loads a side's list, RebuildCells turns it into
 * cells, ScrollUpdate fits the bars to the new row count and RepaintNow draws the result. Changed
 * cells are marked until a periodic message finds the side quiet for long enough and SettleSide
 * ends the marking. The layout and depth flags are shared with the mode data and decide how the
 * regions are split and which bar serves which side. Layout must run before ScrollUpdate, because
 * the row counts come from the region sizes.
 */
#include "qo/tick/TickBAOrderQueueWnd.h"

#include <algorithm>
#include <strings.h>

#include "QOLog/QOLog.h"
#include "feed/Fields.h"
#include "qo/base/AppLog.h"
#include "qo/base/AppWnd.h"
#include "qo/base/FontRef.h"
#include "qo/base/MainFrameHost.h"
#include "qo/document/ColorScheme.h"
#include "qo/marketdata/DataNotice.h"
#include "qo/base/PeriodicPostThread.h"
#include "qo/tick/TickModeData.h"
#include "qo/tick/VSContainer.h"
#include "qoStock/StockKey.h"
#include "qoUI/FlatScrollbar.h"
#include "qoUI/QOIconButton.h"
#include "server/MVProxy2/MVProxy.h"
#include "win/Dc.h"
#include "win/Module.h"
#include "win/Time.h"
#include "win/ToolTips.h"

IMPLEMENT_DYNCREATE(CTickBAOrderQueueWnd, CTickChildWnd)

namespace {

constexpr int kOqButtonSize = 16;
constexpr int kOqButtonGap = 2;
constexpr int kOqWndBarWidth = 16;
constexpr int kOqButtonRow = 16;
constexpr UINT kOqAskContainerId = 1000;
constexpr UINT kOqBidContainerId = 1001;
constexpr UINT kOqAskBarId = 28000;
constexpr UINT kOqBidBarId = 28001;
constexpr UINT kOqButtonBitmap = 57;
constexpr int kOqLayoutImage = 11;
constexpr int kOqDepthImage = 12;
constexpr UINT kOqTipSideBySide = 62631;  // BAVertical 1: the button lays the sides side by side
constexpr UINT kOqTipStacked = 62632;
constexpr UINT kOqTipHideDepth = 62633;
constexpr UINT kOqTipShowDepth = 62634;
// Also the precision of settling: a side settles at the first tick after its waiting time has
// passed, so up to about 100 ms late.
constexpr int kOqPeriodMs = 100;
constexpr int kOqTabAlignBottom = 2;
constexpr int kOqTabStripHeight = 20;

int OqListOf(int nSide) {
  return nSide == CTickBAOrderQueueWnd::kBid ? TICK_ORDER_QUEUE_BID : TICK_ORDER_QUEUE_ASK;
}

}  // namespace

CTickBAOrderQueueWnd::CTickBAOrderQueueWnd() = default;

// OnDestroy stops the thread too, so Stop has to accept a second call. This one covers a window
// object whose OnDestroy never ran.
CTickBAOrderQueueWnd::~CTickBAOrderQueueWnd() {
  if (m_pPoster) m_pPoster->Stop();
}

// Keeps the window's own painting from drawing over the buttons and scroll bars.
BOOL CTickBAOrderQueueWnd::PreCreateWindow(CREATESTRUCT& cs) {
  cs.style |= WS_CLIPCHILDREN;
  return CTickChildWnd::PreCreateWindow(cs);
}

// Creates the child windows first and starts the periodic thread last, when everything its
// messages touch exists. Returning -1 makes the creation of the window fail.
int CTickBAOrderQueueWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTickChildWnd::OnCreate(lpCreateStruct) == -1) return -1;
  const DWORD buttonStyle = WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_CENTER;
  auto layout = std::make_unique<CQOTwoStateBtn>();
  auto depth = std::make_unique<CQOTwoStateBtn>();
  if (!layout->Create("", buttonStyle, CRect(), this, kLayoutButtonId) ||
      !depth->Create("", buttonStyle, CRect(), this, kDepthButtonId))
    return -1;
  // Ask comes first, as m_containers is indexed by side.
  const UINT ids[2][2] = {{kOqAskBarId, kOqAskContainerId}, {kOqBidBarId, kOqBidContainerId}};
  for (int side = 0; side < 2; ++side) {
    auto box = std::make_unique<CVSContainer>();
    box->SetBarId(ids[side][0]);
    if (!box->Create(nullptr, "", WS_CHILD | WS_VISIBLE, CRect(), this, ids[side][1])) return -1;
    m_containers[side] = std::move(box);
  }
  m_pToolTip = std::make_unique<CToolTipCtrl>();
  m_pToolTip->Create(this, 0);
  layout->InitBitmap(kOqButtonBitmap, kOqButtonSize, kOqButtonSize, kOqLayoutImage);
  depth->InitBitmap(kOqButtonBitmap, kOqButtonSize, kOqButtonSize, kOqDepthImage);
  layout->SetStyle(2);
  depth->SetStyle(2);
  // The buttons were created with an empty rectangle; OnSize places them and makes them visible.
  layout->ShowWindow(SW_HIDE);
  depth->ShowWindow(SW_HIDE);
  m_pLayoutButton = std::move(layout);
  m_pDepthButton = std::move(depth);
  // Needs the members and the tooltip control set above, since it skips whatever is still missing.
  UpdateTooltips();
  m_pPoster = std::make_unique<CPeriodicPostThread>();
  if (!m_pPoster->Start(this, kMsgSettleTick, kOqPeriodMs)) return -1;
  return 0;
}

void CTickBAOrderQueueWnd::OnDestroy() {
  CTickChildWnd::OnDestroy();
  if (m_pPoster) m_pPoster->Stop();
}

// ---- Data ----

void CTickBAOrderQueueWnd::LoadSide(int nSide, BOOL bStore) {
  COrderQueueData data;
  data.Load(GetStockKey(), OqListOf(nSide));
  // Without bStore the loaded data is dropped and the cells are rebuilt from the data already
  // held.
  if (bStore) m_sides[nSide].data.Assign(data);
  RebuildCells(nSide);
}

// Turns the stored data into cells and restarts the side's waiting time, so a steady flow of
// changes keeps postponing the settling.
void CTickBAOrderQueueWnd::RebuildCells(int nSide) {
  Side& side = m_sides[nSide];
  const std::string log = orderqueue::DescribeForLog(side.data);
  if (!log.empty()) QoLog().Write(QOLOG_INFO, "%s", log.c_str());
  orderqueue::BuildCells(side.data, &side.cells, &side.total);
  side.lastUpdate = ::GetTickCount64();
  // An empty queue has no marks to clear, so it never becomes due.
  side.settlePending = !side.cells.empty();
}

BOOL CTickBAOrderQueueWnd::IsTickListUpdated(int nList) {
  CStockKey* key = GetStockKey();
  return key ? key->IsTickUpdated(nList) : FALSE;
}

// Checks both sides on each tick and posts a message for each one that is due, rather than
// settling it here.
void CTickBAOrderQueueWnd::OnSettleTick() {
  MSG msg;
  // Drops ticks that piled up while the thread was busy. After a pause of 500 ms about five would
  // be waiting, and one check does the work of all.
  while (::PeekMessage(&msg, GetSafeHwnd(), kMsgSettleTick, kMsgSettleTick, PM_REMOVE)) {
  }
  const ULONGLONG now = ::GetTickCount64();
  for (int side = 0; side < 2; ++side) {
    const Side& s = m_sides[side];
    if (s.settlePending && now - s.lastUpdate >= static_cast<ULONGLONG>(orderqueue::kSettleMs))
      PostMessage(kMsgSettleSide, static_cast<WPARAM>(side), 0);
  }
}

// Ends the marking of recent changes on one side and returns TRUE if it did so. The time is tested
// again because new data may have arrived after the message was posted. A message posted twice
// does nothing the second time, as settlePending is already cleared.
BOOL CTickBAOrderQueueWnd::SettleSide(int nSide, ULONGLONG now) {
  if (nSide != kAsk && nSide != kBid) return FALSE;
  Side& s = m_sides[nSide];
  if (!s.settlePending || now - s.lastUpdate < static_cast<ULONGLONG>(orderqueue::kSettleMs))
    return FALSE;
  orderqueue::SettleCells(&s.cells);
  s.settlePending = false;
  // The rows are counted again from the settled cells before the side is repainted.
  ScrollUpdate(3);
  if (GetSafeHwnd()) InvalidateRect(&s.region, FALSE);
  return TRUE;
}

// Handles the two private messages of the settling; in kMsgSettleSide a wParam of 0 means the ask
// side and any other value the bid side.
BOOL CTickBAOrderQueueWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam,
                                     LRESULT* pResult) {
  if (message == kMsgSettleTick) {
    OnSettleTick();
    *pResult = 0;
    return TRUE;
  }
  if (message == kMsgSettleSide) {
    SettleSide(wParam == 0 ? kAsk : kBid, ::GetTickCount64());
    *pResult = 0;
    return TRUE;
  }
  return CTickChildWnd::OnMessage(message, wParam, lParam, pResult);
}

// UpdateWindow paints at once instead of waiting until the message queue is empty.
void CTickBAOrderQueueWnd::RepaintNow() {
  if (!GetSafeHwnd()) return;
  Invalidate(FALSE);
  UpdateWindow();
}

// Sorts a notice by its type. Exchange-wide notices reload both sides without comparing, while
// symbol notices reload only a list that is flagged as updated and really differs. Other types are
// ignored.
void CTickBAOrderQueueWnd::OnMVDataNotify(int nType, const void* pRecord, BOOL /*bCurrent*/) {
  CStockKey* key = GetStockKey();
  if (!key) {
    if (GetPageSplitInfo())
      NotifyPane(1);
    else if (GetSafeHwnd())
      Invalidate(FALSE);
    return;
  }
  // A record naming neither the key's ID nor its read ID belongs to another symbol. Without a
  // record nothing can be compared, so the notice goes through.
  if (nType >= MVS_Sunrise && nType <= MVS_SymbolTickListChange && pRecord) {
    std::string id, readId;
    key->GetID(id);
    key->GetReadID(readId);
    const CDataNotice notice(nType, pRecord);
    if (!notice.NamesSymbol(id, true) && (readId.empty() || !notice.NamesSymbol(readId, true)))
      return;
  }
  // MVS_Sunrise lies in both ranges: it is first checked for its symbol and then reloads
  // everything.
  if (nType >= MVS_ExchChange && nType <= MVS_Sunrise) {
    LoadSide(kAsk, TRUE);
    LoadSide(kBid, TRUE);
    ScrollUpdate(3);
    RepaintNow();
    return;
  }
  if (nType < MVS_SymbolChange || nType > MVS_SymbolTickListChange) return;
  BOOL changed = FALSE;
  for (int side : {kBid, kAsk}) {
    if (!IsTickListUpdated(OqListOf(side))) continue;
    COrderQueueData data;
    data.Load(key, OqListOf(side));
    // Equal data is left alone; rebuilding it would restart the waiting time for no change.
    if (data.Differs(m_sides[side].data)) {
      m_sides[side].data.Assign(data);
      RebuildCells(side);
      changed = TRUE;
    }
  }
  // The header and the depth table show quote fields, so a new quote needs a repaint even when
  // both queues are the same.
  if (key->IsQuoteUpdated()) changed = TRUE;
  // After a reload each symbol notice repaints, changed or not, until price and volume of both
  // best levels are above zero.
  if (!changed && !m_bWaitingQuote) return;
  if (key->GetField(FIELD_BID_PRICE1) > 0 && key->GetField(FIELD_BID_VOLUME1) > 0 &&
      key->GetField(FIELD_ASK_PRICE1) > 0 && key->GetField(FIELD_ASK_VOLUME1) > 0)
    m_bWaitingQuote = FALSE;
  ScrollUpdate(3);
  RepaintNow();
}

// Loads both queues afresh; the old symbol's cells are cleared first so that none remain.
void CTickBAOrderQueueWnd::OnSymbolChanged() {
  for (Side& s : m_sides) s.cells.clear();
  LoadSide(kAsk, TRUE);
  LoadSide(kBid, TRUE);
  ScrollUpdate(1);
  RepaintNow();
}

void CTickBAOrderQueueWnd::OnDataReload() {
  m_bWaitingQuote = TRUE;
  if (CStockKey* key = GetStockKey()) {
    // The lists are requested before LoadSide reads them.
    key->UpdateTick(TICK_ORDER_QUEUE_BID, 0, 0);
    key->UpdateTick(TICK_ORDER_QUEUE_ASK, 0, 0);
  }
  LoadSide(kAsk, TRUE);
  LoadSide(kBid, TRUE);
  ScrollUpdate(5);
  RepaintNow();
}

void CTickBAOrderQueueWnd::OnFontChanged() {
  if (!GetSafeHwnd()) return;
  CRect rc;
  GetClientRect(&rc);
  // On page types 3 and 4 the bottom of the regions depends on the font height, so the layout
  // comes before the scroll update.
  Layout(rc);
  ScrollUpdate(2);
  Invalidate(FALSE);
}

void CTickBAOrderQueueWnd::OnColorChanged() {
  if (!GetScheme()) return;
  for (auto& box : m_containers)
    if (box && box->GetSafeHwnd()) box->UpdateColorSet();
  if (GetSafeHwnd()) Invalidate(FALSE);
}

// Takes over the flags from the mode data, where OnCommand stores them. The symbol update runs
// before that, so layout and scroll bars are worked out again afterwards with the current flags.
// When hidden, only flags and tooltips are refreshed.
void CTickBAOrderQueueWnd::OnActivate(BOOL bShown) {
  if (bShown) OnSymbolChanged();
  CTickModeData* mode = GetModeData();
  m_nBAVertical = mode ? mode->GetBAVertical() : 0;
  m_nBAShow = mode ? mode->GetBAShow() : 0;
  UpdateTooltips();
  if (bShown && GetSafeHwnd()) {
    CRect rc;
    GetClientRect(&rc);
    Layout(rc);
    ScrollUpdate(5);
  }
}

// Matches the buttons to the flags. The depth button is checked while the table is hidden, and
// each tooltip names what a click will do, not the current state.
void CTickBAOrderQueueWnd::UpdateTooltips() {
  if (m_pLayoutButton && m_pLayoutButton->GetSafeHwnd()) m_pLayoutButton->SetCheck(m_nBAVertical);
  if (m_pDepthButton && m_pDepthButton->GetSafeHwnd()) m_pDepthButton->SetCheck(!m_nBAShow);
  if (!m_pToolTip || !m_pToolTip->GetSafeHwnd()) return;
  const std::pair<CQOTwoStateBtn*, UINT> tips[] = {
      {m_pLayoutButton.get(), m_nBAVertical == 1 ? kOqTipSideBySide : kOqTipStacked},
      {m_pDepthButton.get(), m_nBAShow == 1 ? kOqTipHideDepth : kOqTipShowDepth}};
  for (const auto& [button, text] : tips) {
    if (!button || !button->GetSafeHwnd()) continue;
    // The tool is removed and added again to replace its text; adding alone would register the
    // button twice.
    m_pToolTip->DelTool(button);
    m_pToolTip->AddTool(button, win::LoadStringText(text).c_str());
  }
}

// Each button flips its flag between 0 and 1, stores it in the mode data and updates the window.
BOOL CTickBAOrderQueueWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  CTickModeData* mode = GetModeData();
  if (id == kLayoutButtonId) {
    m_nBAVertical = m_nBAVertical ? 0 : 1;
    if (mode) mode->SetBAVertical(m_nBAVertical);
    UpdateTooltips();
    CRect rc;
    GetClientRect(&rc);
    Layout(rc);
    ScrollUpdate(5);
    Invalidate(FALSE);
    return TRUE;
  }
  if (id == kDepthButtonId) {
    m_nBAShow = m_nBAShow ? 0 : 1;
    if (mode) mode->SetBAShow(m_nBAShow);
    UpdateTooltips();
    // No new layout is needed, since the regions do not depend on the depth flag; only the number
    // of rows does.
    ScrollUpdate(4);
    Invalidate(FALSE);
    return TRUE;
  }
  return CTickChildWnd::OnCommand(wParam, lParam);
}

// ---- Layout ----

void CTickBAOrderQueueWnd::OnSize(UINT nType, int cx, int cy) {
  CTickChildWnd::OnSize(nType, cx, cy);
  // With no area to draw in, the regions keep their last values and only the bars are hidden.
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0) {
    for (auto& box : m_containers)
      if (box && box->GetSafeHwnd()) box->ShowWindow(SW_HIDE);
    return;
  }
  if (m_pLayoutButton && m_pLayoutButton->GetSafeHwnd()) {
    m_pLayoutButton->MoveWindow(cx - kOqButtonSize, 0, kOqButtonSize, kOqButtonSize);
    m_pLayoutButton->ShowWindow(SW_SHOW);
  }
  if (m_pDepthButton && m_pDepthButton->GetSafeHwnd()) {
    // Sits below the layout button, from y 18 to 34. PlaceBar reads this position to keep the
    // scroll bar clear of it.
    m_pDepthButton->MoveWindow(cx - kOqButtonSize, kOqButtonSize + kOqButtonGap, kOqButtonSize,
                               kOqButtonSize);
    m_pDepthButton->ShowWindow(SW_SHOW);
  }
  Layout(CRect(0, 0, cx, cy));
  // Type 4 is also the one with which ScrollUpdate shows and places the shared bar again.
  ScrollUpdate(4);
  Invalidate(FALSE);
}

// Splits the area between the sides: bid above ask when stacked, bid left of ask otherwise. On
// page types 3 and 4 a strip at the bottom stays free.
void CTickBAOrderQueueWnd::Layout(const CRect& rect) {
  CRect& bid = m_sides[kBid].region;
  CRect& ask = m_sides[kAsk].region;
  bid = ask = rect;
  if (m_nBAVertical) {
    bid.bottom = rect.top + rect.Height() / 2;
    ask.top = rect.bottom - rect.Height() / 2;
  } else {
    // An odd width leaves one pixel between the halves: of 101 the bid side gets 0 to 50 and the
    // ask side 51 to 101.
    bid.right = rect.left + rect.Width() / 2;
    ask.left = rect.right - rect.Width() / 2;
  }
  CTickModeData* mode = GetModeData();
  if (rect.IsRectEmpty() || !mode) return;
  const int page = mode->GetPageType();
  if (page != 3 && page != 4) return;
  int h = 0;
  if (CFontRef* font = mode->GetSmallerFont(1)) {
    CClientDC dc(this);
    CSize size;
    font->GetTextExtent(size, &dc, "00:00");
    h = size.cy;
  }
  // With a text height of 14 the strip is 21 + 3 = 24 pixels, so a bottom of 300 becomes 276.
  // Visible tabs at the bottom give 20 back, making it 296. Without a font h is 0 and 3 pixels
  // remain.
  int bottom = rect.bottom - (3 * h / 2) - 3;
  if (mode->GetShowTab() && mode->GetTabAlignType() == kOqTabAlignBottom) bottom += kOqTabStripHeight;
  // In a very low window the strip could exceed the area; this keeps the bottom from rising above
  // the top.
  bottom = std::max(bottom, static_cast<int>(rect.top));
  if (m_nBAVertical) {
    ask.bottom = bottom;
    const int middle = rect.top + (bottom - rect.top) / 2;
    bid.bottom = middle;
    ask.top = middle;
  } else {
    bid.bottom = ask.bottom = bottom;
  }
}

// Gives a strip 16 pixels wide at the right edge, below the first button row.
void CTickBAOrderQueueWnd::GetScrollBarRect(CRect* pRect) {
  CRect rc;
  GetClientRect(&rc);
  rc.top += kOqButtonRow + 1;
  rc.right -= 1;
  rc.bottom -= 1;
  rc.left = rc.right - kOqWndBarWidth;
  if (GetModeData()) {
    auto* frame = DYNAMIC_DOWNCAST(CMainFrameHost, GetOwnerMainFrame(this));
    // 17 is the bar width plus the one pixel margin, so the strip starts exactly at the client's
    // right edge. In a width of 300 it moves from 283..299 to 300..316.
    if (frame && frame->IsDisplayMode2()) rc.OffsetRect(17, 0);
  }
  *pRect = rc;
}

// Without a font or DC the heights are worked out from a text height of 0.
orderqueue::RowHeights CTickBAOrderQueueWnd::Heights(CDC* pDC) {
  CTickModeData* mode = GetModeData();
  CFontRef* font = mode ? mode->GetFont(0) : nullptr;
  int f = 0;
  if (font && pDC) {
    CSize size;
    font->GetTextExtent(size, pDC, "國");
    f = size.cy;
  }
  return orderqueue::RowHeightsOf(f);
}

int CTickBAOrderQueueWnd::VisibleRows(CDC* pDC, int nHeight) {
  if (!pDC) return 0;
  return orderqueue::VisibleRows(Heights(pDC), nHeight);
}

// Gives all cells of a side one width, that of the widest value plus 10 pixels. RowsNeeded counts
// with it and DrawCells paints with it. A side without cells gets 10, so the result is never zero.
int CTickBAOrderQueueWnd::CellWidth(CDC* pDC, int nSide) {
  int widest = 0;
  for (const OrderQueueCell& c : m_sides[nSide].cells)
    widest = std::max(widest, CalcTextWidth(pDC, 0, orderqueue::ValueText(c.Value), FALSE));
  return widest + 10;
}

int CTickBAOrderQueueWnd::RowsNeeded(CDC* pDC, int nSide) {
  const Side& s = m_sides[nSide];
  return orderqueue::RowsNeeded(static_cast<int>(s.cells.size()), CellWidth(pDC, nSide),
                                s.region.Width(), m_nBAShow != 0);
}

// ---- Scroll bars ----

orderqueue::ScrollState CTickBAOrderQueueWnd::BarState(int nSide) const {
  orderqueue::ScrollState st;
  CVSContainer* box = m_containers[nSide].get();
  SCROLLINFO si{};
  // A range and page of zero is what ClearBar leaves behind; such a bar counts as unknown and its
  // position is not used.
  if (box && box->GetScrollInfo(&si) && (si.nMax != 0 || si.nPage != 0)) {
    st.known = true;
    st.pos = si.nPos;
    st.page = static_cast<int>(si.nPage);
    st.max = si.nMax;
  }
  return st;
}

// Sets range, page and position in one call. With bShow FALSE the visibility stays as it is rather
// than being switched off.
void CTickBAOrderQueueWnd::SetBar(CVSContainer* pBar, int nRows, int nVisible, int nPos,
                                  BOOL bShow) {
  if (!pBar || !pBar->GetSafeHwnd()) return;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  si.nMin = 0;
  si.nMax = nRows;
  si.nPage = static_cast<UINT>(nVisible);
  si.nPos = nPos;
  pBar->SetScrollInfo(si);
  if (bShow) pBar->ShowWindow(SW_SHOW);
}

// Zeroes all values, which BarState then reports as unknown. With bShow TRUE an empty bar stays
// visible, for a region too low for a single row.
void CTickBAOrderQueueWnd::ClearBar(CVSContainer* pBar, BOOL bShow) {
  if (!pBar || !pBar->GetSafeHwnd()) return;
  SCROLLINFO si{};
  si.cbSize = sizeof si;
  si.fMask = SIF_ALL;
  pBar->SetScrollInfo(si);
  pBar->ShowWindow(bShow ? SW_SHOW : SW_HIDE);
}

// Puts the bar at the region's right edge below the title. A bar not in use is shrunk to nothing.
void CTickBAOrderQueueWnd::PlaceBar(CVSContainer* pBar, const CRect& region, BOOL bShown) {
  if (!pBar || !pBar->GetSafeHwnd()) return;
  if (!bShown) {
    pBar->MoveWindow(0, 0, 0, 0);
    return;
  }
  CClientDC dc(this);
  int top = region.top + Heights(&dc).title;
  if (m_pDepthButton && m_pDepthButton->GetSafeHwnd()) {
    CRect button;
    m_pDepthButton->GetWindowRect(&button);
    ScreenToClient(&button);
    // If the depth button reaches into the bar's place, the bar starts below it: with a title
    // ending at 20 and the button at 34, the top is 36. For a lower region starting at 200 the
    // button is out of the way.
    if (button.bottom + kOqButtonGap > top && button.left < region.right) top = button.bottom + kOqButtonGap;
  }
  pBar->MoveWindow(region.right - kOqWndBarWidth, top, kOqWndBarWidth, std::max(0, region.bottom - top));
}

// Fits the bars to the rows needed and the rows visible. nType tells the cause of the update and
// is handed to NewScrollPos, which works out the new position. The ask side must come first,
// because side by side the bid side compares its need with the range the ask side has just set.
void CTickBAOrderQueueWnd::ScrollUpdate(int nType) {
  if (!GetSafeHwnd()) return;
  CClientDC dc(this);
  CStockKey* key = GetStockKey();
  CVSContainer* askBar = m_containers[kAsk].get();
  CVSContainer* bidBar = m_containers[kBid].get();
  // The ask side first.
  const Side& ask = m_sides[kAsk];
  const int askRows = RowsNeeded(&dc, kAsk);
  const int askVisible = VisibleRows(&dc, ask.region.Height());
  const bool askNeeds = key && askVisible < askRows;
  if (!askNeeds) {
    // Side by side the bar is not cleared yet, since the bid side may still need it; that is
    // decided further down.
    if (m_nBAVertical) {
      ClearBar(askBar, FALSE);
      PlaceBar(askBar, ask.region, FALSE);
    }
  } else if (askVisible > 0) {
    SetBar(askBar, askRows, askVisible,
           orderqueue::NewScrollPos(nType, BarState(kAsk), askRows, askVisible), TRUE);
    PlaceBar(askBar, ask.region, TRUE);
  } else {
    ClearBar(askBar, TRUE);
    PlaceBar(askBar, ask.region, TRUE);
  }
  // Then the bid side, which side by side shares the ask side's bar.
  const Side& bid = m_sides[kBid];
  const int bidRows = RowsNeeded(&dc, kBid);
  const int bidVisible = VisibleRows(&dc, bid.region.Height());
  const bool bidNeeds = key && bidVisible < bidRows;
  // The bid side's own bar is not used side by side.
  if (!m_nBAVertical) {
    ClearBar(bidBar, FALSE);
    PlaceBar(bidBar, bid.region, FALSE);
  }
  CVSContainer* used = m_nBAVertical ? bidBar : askBar;
  if (!bidNeeds) {
    if (m_nBAVertical) {
      ClearBar(bidBar, FALSE);
      PlaceBar(bidBar, bid.region, FALSE);
    } else if (!askNeeds) {
      ClearBar(askBar, FALSE);
      PlaceBar(askBar, ask.region, FALSE);
    }
  } else if (bidVisible > 0) {
    if (m_nBAVertical) {
      SetBar(bidBar, bidRows, bidVisible,
             orderqueue::NewScrollPos(nType, BarState(kBid), bidRows, bidVisible), TRUE);
      PlaceBar(bidBar, bid.region, TRUE);
    } else {
      const orderqueue::ScrollState shared = BarState(kAsk);
      // The shared bar follows the longer side. With 12 ask rows and 20 bid rows the range grows
      // from 12 to 20; with 20 ask and 12 bid rows it stays at 20.
      if (!shared.known || shared.max < bidRows)
        SetBar(askBar, bidRows, bidVisible,
               orderqueue::NewScrollPos(nType, shared, bidRows, bidVisible), FALSE);
      // Side by side the shared bar stands at the window's right edge. When only the bid side
      // needs it, it is shown on any update, or it would stay hidden until the next resize.
      if (nType == 4 || !askNeeds) {
        askBar->ShowWindow(SW_SHOW);
        PlaceBar(askBar, ask.region, TRUE);
      }
    }
  } else {
    ClearBar(used, TRUE);
    PlaceBar(used, m_nBAVertical ? bid.region : ask.region, TRUE);
  }
}

CVSContainer* CTickBAOrderQueueWnd::BarOf(int nSide) const {
  return !m_nBAVertical ? m_containers[kAsk].get() : m_containers[nSide].get();
}

// Chooses the bar by the mouse position, for scroll messages and for keys alike. Side by side the
// shared bar is returned wherever the mouse is; stacked, the mouse must be over a side whose bar
// is visible, else the result is null.
CVSContainer* CTickBAOrderQueueWnd::BarUnderCursor() const {
  CPoint pt;
  ::GetCursorPos(&pt);
  const_cast<CTickBAOrderQueueWnd*>(this)->ScreenToClient(&pt);
  CVSContainer* ask = m_containers[kAsk].get();
  CVSContainer* bid = m_containers[kBid].get();
  const auto shown = [](CVSContainer* box) {
    return box && box->GetSafeHwnd() && box->IsWindowVisible();
  };
  if (!m_nBAVertical) return ask;
  if (m_sides[kAsk].region.PtInRect(pt) && shown(ask)) return ask;
  if (m_sides[kBid].region.PtInRect(pt) && shown(bid)) return bid;
  return nullptr;
}

void CTickBAOrderQueueWnd::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pScrollBar*/) {
  CVSContainer* box = BarUnderCursor();
  if (!box) return;
  SCROLLINFO si{};
  // A cleared bar has nothing to scroll.
  if (!box->GetScrollInfo(&si) || (si.nMax == 0 && si.nPage == 0)) return;
  orderqueue::ScrollState st{true, si.nPos, static_cast<int>(si.nPage), si.nMax};
  // The track position is preferred because the position in a WM_VSCROLL message has only 16 bits.
  // A track position of 0 falls back to nPos.
  const int pos = orderqueue::ScrollTo(static_cast<int>(nSBCode), st,
                                       si.nTrackPos ? si.nTrackPos : static_cast<int>(nPos),
                                       si.nMin);
  if (pos == si.nPos) return;
  // Only the position is written, leaving range and page alone. The repaint then reads it back
  // through BarState.
  si.fMask = SIF_POS;
  si.nPos = pos;
  box->SetScrollInfo(si);
  RepaintNow();
}

// Turns the paging and arrow keys into scroll codes and sends them to the bar under the mouse as
// WM_VSCROLL. Other keys are dropped and not passed to the base class.
void CTickBAOrderQueueWnd::OnKeyDown(UINT nChar, UINT /*nRepCnt*/, UINT /*nFlags*/) {
  UINT code = 0;
  switch (nChar) {
    case VK_PRIOR: code = SB_PAGEUP; break;
    case VK_NEXT: code = SB_PAGEDOWN; break;
    case VK_UP: code = SB_LINEUP; break;
    case VK_DOWN: code = SB_LINEDOWN; break;
    default: return;
  }
  CVSContainer* box = BarUnderCursor();
  if (box && box->GetSafeHwnd()) box->SendMessage(WM_VSCROLL, MAKEWPARAM(code, 0), 0);
}
