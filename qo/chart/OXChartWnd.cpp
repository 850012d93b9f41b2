/*
 * Shows a point-and-figure chart: it measures title, button strip, grid and price axis, asks
 * m_data for as many columns as fit, and paints them as X and O boxes. Layout sets m_nRows and
 * m_nCols and has to run before Reload, RefreshView or a real-time update, which pass m_nCols on
 * to m_data. ApplyColumnLayout and ApplyVerticalRange then turn the loaded columns into scroll
 * positions, and TopShown derives from these the price of the top row, on which axis and boxes
 * both rest. Data notices, scrolling, zoom and setting changes all end in this same path, followed
 * by an invalidation and a paint through Draw.
 */
#include "qo/chart/OXChartWnd.h"

#include <algorithm>
#include <cmath>
#include <new>

#include "feed/Fields.h"
#include "qo/base/FontRef.h"
#include "qo/chart/ChartDetail.h"
#include "qo/chart/ChartTagTip.h"
#include "qo/chart/ChartTAServices.h"
#include "qo/chart/KChartCommand.h"
#include "qo/chart/KChartModeData.h"
#include "qo/chart/KChartPaneWnd.h"
#include "qo/chart/ToolMgr.h"
#include "qo/document/ColorScheme.h"
#include "qo/pane/MarketTag.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/base/AppWnd.h"
#include "qo/base/MainFrameHost.h"
#include "qoGraphic/DrawFunc.h"
#include "qo/ta/TAObj.h"
#include "qoStock/StockKey.h"
#include "win/Controls.h"
#include "win/Dc.h"
#include "win/Messages.h"

IMPLEMENT_DYNCREATE(COXChartWnd, CTABaseWnd)

namespace {

// Side of a box in pixels for each zoom index. It divides the grid into rows and columns, so a
// grid 400 pixels wide holds 50 columns at 8 pixels. DrawBox draws X and O shapes from 4 pixels up
// and plain strokes for the 1 and 2 pixel sizes.
constexpr int kOXBoxPixels[COXChartWnd::kZoomCount] = {1, 2, 4, 8, 12};
constexpr UINT kOXButtonBitmap = 77;
constexpr int kOXButtonCell = 16;
constexpr UINT kOXRelayout = 0x60C;
// The three zoom ids must stay consecutive: OnCommand accepts them as the range from
// kOXZoomSmaller to kOXZoomReset.
constexpr UINT kOXZoomSmaller = 8552, kOXZoomLarger = 8553, kOXZoomReset = 8554,
               kOXSettingsButton = 8555;

// Colour slots of the chart.
constexpr int kOXSlotBack = 20, kOXSlotText = 21, kOXSlotPlaceholder = 27, kOXSlotX = 28,
              kOXSlotO = 29, kOXSlotFrame = 70, kOXSlotGrid = 73;

// The frequency buttons: the pane command each sends and the frequency it stands for.
struct OXFreqButtonRow {
  UINT command;
  int freq;
};
// The row index is also the button's index, its offset from kFirstFreqButtonId and its image index
// in the button bitmap, so a row can't be moved or inserted without changing the bitmap to match.
constexpr OXFreqButtonRow kOXFreqButtons[COXChartWnd::kFreqButtonCount] = {
    {8603, 2}, {8604, 3}, {8609, 7}, {8615, 8}, {8616, 9}, {8617, 10}, {8621, 14}, {8623, 16}};

// Data notices the pane relays.
constexpr int kOXNoticeHistory = 3, kOXNoticeTick = 5, kOXNoticeTickField = 6, kOXNoticeReload = 10;

// Compares without regard to ASCII case; a null text matches nothing. The size test has to come
// first because std::equal takes its length from the first range alone and would run past a
// shorter second one. The casts keep negative char values out of tolower, where they are
// undefined.
bool OXSameText(const std::string& a, const char* b) {
  if (!b) return false;
  const std::string t(b);
  return a.size() == t.size() && std::equal(a.begin(), a.end(), t.begin(), [](char x, char y) {
           return std::tolower(static_cast<unsigned char>(x)) ==
                  std::tolower(static_cast<unsigned char>(y));
         });
}

int OXFontHeight(CFontRef* pFont) { return pFont ? std::max(0, pFont->GetHeight()) : 0; }

}  // namespace

// The allocation doesn't throw, so a failure leaves m_pTAObj null; OnCreate then refuses to create
// the window.
COXChartWnd::COXChartWnd() {
  m_pTAObj.reset(new (std::nothrow) CTAObj);
  if (m_pTAObj) m_pTAObj->SetServices(GetChartTAServices());
}

COXChartWnd::~COXChartWnd() {
  if (m_pToolTip) {
    m_pToolTip->DestroyWindow();
    m_pToolTip.reset();
  }
}

BOOL COXChartWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // Keeps the parent's painting off its child windows; without it the full-client copy in OnPaint
  // would draw over the frequency buttons.
  cs.style |= WS_CLIPCHILDREN;
  return CTABaseWnd::PreCreateWindow(cs);
}

// Returning -1 makes the window creation fail. The children are created with an empty rectangle;
// the frequency buttons get their real place from PlaceFreqButtons during painting.
int COXChartWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTABaseWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_pTAObj) return -1;
  const CRect empty;
  if (!m_wndYValue.Create(nullptr, nullptr, WS_CHILD | WS_CLIPSIBLINGS, empty, this, kYValueWndId))
    return -1;
  for (int i = 0; i < kFreqButtonCount; ++i) {
    CQOTwoStateBtn& button = m_btnFreq[i];
    if (!button.Create("", WS_CHILD | WS_VISIBLE | BS_CENTER | BS_PUSHBUTTON, empty, this,
                       kFirstFreqButtonId + static_cast<UINT>(i)))
      return -1;
    button.InitBitmap(kOXButtonBitmap, kOXButtonCell, kOXButtonCell, i);
  }
  // An allocation failure is turned into the -1 result here, so that no exception leaves the
  // message handler.
  try {
    m_pToolTip = std::make_unique<CToolTipCtrl>();
    if (!m_pToolTip->Create(this)) {
      m_pToolTip.reset();
      return -1;
    }
  } catch (...) {
    return -1;
  }
  m_pTAObj->SetModeData(GetModeData());
  return 0;
}

void COXChartWnd::OnDestroy() {
  // The timer and the alert registration are tied to this window, so they are released before the
  // base class handles the destruction.
  KillTimer(kHoverTimer);
  UnregisterSymbolAlert();
  CTABaseWnd::OnDestroy();
}

// ---- Operations the pane drives ----

void COXChartWnd::InitChart() {
  CTABaseWnd::InitChart();
  Layout();
  Reload();
  if (m_pTAObj) m_pTAObj->SetColorTable(GetFrameColorTable());
}

void COXChartWnd::OnSize(UINT nType, int cx, int cy) {
  CTABaseWnd::OnSize(nType, cx, cy);
  // A size without area or without a pending update is ignored. Otherwise the new column count
  // from Layout is applied: valid data is fitted again with a shift of 0, which keeps the price
  // range, while missing data is loaded from the start.
  if (cx <= 0 || cy <= 0 || !IsUpdatePending()) return;
  Layout();
  if (m_data.IsValid())
    RefreshView(0);
  else
    Reload();
  SetLastSize(cx, cy);
}

// Drops the columns and loads none here; they come back through a later call that reaches Reload.
// The scroll bars are reset along with them because their positions refer to the dropped columns.
void COXChartWnd::OnDataReload() {
  m_data.Reset();
  ResetScrollBars();
  OnCancelMode();
  UpdateFreqButtons();
  Invalidate(FALSE);
}

void COXChartWnd::OnFontChanged() {
  Layout();
  if (m_data.IsValid())
    RefreshView(0);
  else
    Reload();
}

void COXChartWnd::OnFreqChanged() {
  OnSymbolChanged();
  Invalidate(FALSE);
}

// A running tool drag is cancelled before the reload, since it refers to columns that are about to
// be replaced. If a tool was active and the new data has columns, the tool is activated again with
// its cursor on the newest visible one.
void COXChartWnd::OnSymbolChanged() {
  CToolMgr* mgr = GetToolMgr();
  const bool active = mgr && mgr->IsToolActiveOn(this);
  if (active) CancelToolDrag();
  Layout();
  Reload();
  if (active && m_data.IsValid()) {
    ActivateTool();
    CursorToNewestColumn(true);
  }
  SetCursorAtLastBar(TRUE);
}

void COXChartWnd::ApplyModeData(CKChartModeData* pOld, CKChartModeData* pNew, int nChanged) {
  CKChartModeData* data = GetModeData();
  if (!data || !pNew) return;
  // The pane may have taken some new values already: compare with the settings before.
  const CKChartModeData* before = pOld ? pOld : data;
  // A non-zero nChanged forces a reload whatever the comparisons say. A changed frequency or any
  // of the three chart parameters also reloads, while title and font size alone need just a new
  // layout.
  bool reload = nChanged != 0;
  bool relayout = false;
  // Both sides are read at the new frequency, because the parameters are stored per frequency.
  const int freq = pNew->GetFreq();
  if (before->GetFreq() != freq) reload = true;
  for (int i = 0; i < 3; ++i)
    if (before->GetMainSetting(freq)->GetOXParam(i) != pNew->GetMainSetting(freq)->GetOXParam(i))
      reload = true;
  if (before->GetShowTitle() != pNew->GetShowTitle() ||
      before->GetFontSize() != pNew->GetFontSize())
    relayout = true;
  // The copy must follow the comparisons: without pOld, before points to this same object, and
  // copying first would make every setting look unchanged.
  if (data != pNew) *data = *pNew;
  if (reload) OnSymbolChanged();
  if (reload || relayout) {
    MoveToolCursor(0, 0, 0, 0, 0);
    Layout();
    if (m_data.IsValid())
      RefreshView(0);
    else
      Reload();
    ShowToolCursor(0, 0);
  }
}

bool COXChartWnd::IsPassThroughKey(const MSG* pMsg) {
  return pMsg && pMsg->message == WM_CHAR && pMsg->wParam == ' ';
}

// ---- Layout ----

int COXChartWnd::GetBoxPixels() const { return kOXBoxPixels[std::clamp(m_nZoomIndex, 0, 4)]; }

// Prices count in ten-thousandths, so a box size of 20000 is two whole units and needs no
// decimals, while 2500 is 0.25 and gets four. Keys of symbol type 2 in the frame's display mode
// two get none whatever the box size.
int COXChartWnd::AxisDecimals() const {
  CStockKey* key = const_cast<COXChartWnd*>(this)->GetStockKey();
  if (key && key->GetSymbolType() == 2 && IsFrameDispModeTwo(const_cast<COXChartWnd*>(this)))
    return 0;
  const int box = m_data.GetBoxSize();
  return box % 10000 == 0 ? 0 : 4;
}

bool COXChartWnd::Layout() {
  CKChartModeData* data = GetModeData();
  if (!data) return false;
  // Cleared before the size test, so that a window without area ends with no rows and columns and
  // Reload asks for no data.
  m_nRows = m_nCols = 0;
  CRect client;
  GetClientRect(&client);
  const int w = client.Width(), h = client.Height();
  if (w <= 0 || h <= 0) {
    Invalidate(FALSE);
    return true;
  }
  CClientDC dc(this);
  int titleHeight = 0;
  if (CFontRef* large = data->GetLargerFont(0)) {
    CSize size;
    large->GetTextExtent(size, &dc, "國");
    titleHeight = size.cy;
  }
  CSize label(0, 0);
  if (CFontRef* digit = data->GetFont(1)) {
    int param = 0;
    data->GetOXParam(1, param);
    param = data->GetMainSetting(data->GetFreq())->GetOXParam(1);
    CStockKey* key = GetStockKey();
    // The axis width comes from a sample text, not from the prices in view, so it doesn't change
    // while scrolling.
    const bool whole = param % 10000 == 0 || (key && key->GetSymbolType() == 2 &&
                                              IsFrameDispModeTwo(const_cast<COXChartWnd*>(this)));
    digit->GetTextExtent(label, &dc, whole ? "0.9999" : "99999.9999");
  }
  const bool axis = data->IsScaleStripShown();
  // Just the width is dropped when the axis is hidden; the label height still counts in the title
  // height below.
  if (!axis) label.cx = 0;
  if (data->GetShowTitle())
    m_rcTitle.SetRect(4, 4, w - 4, std::max<int>(label.cy, titleHeight) * 108 / 100 + 6);
  else
    m_rcTitle.SetRectEmpty();
  m_rcStrip.SetRect(0, m_rcTitle.bottom, w, m_rcTitle.bottom + 20);
  m_rcAxis.SetRect(w - 4 - label.cx, m_rcStrip.bottom + 2, w - 4, h - 4);
  m_rcGrid.SetRect(m_rcTitle.left, m_rcStrip.bottom + 2, m_rcAxis.left - (axis ? 4 : 0), h - 4);
  if (m_rcTitle.IsRectEmpty()) m_rcGrid.left = 4;
  const int p = GetBoxPixels();
  const int gh = std::max(0, m_rcGrid.Height()), gw = std::max(0, m_rcGrid.Width());
  m_nRows = gh / p;
  m_nCols = gw / p;
  // Makes the grid exactly one pixel higher than its rows, which leaves room for the last box's
  // closing line. With 8-pixel boxes a height of 403 gives 50 rows and moves the top down by 2,
  // and a height of 400 moves it up by 1; both end at 401.
  const int dy = gh % p - 1;
  m_rcGrid.top += dy;
  m_rcAxis.top += dy;
  // With an axis, the pixels that don't fill a whole column are taken off the grid, and the axis
  // moves left by the same amount to stay next to it.
  if (axis) {
    m_rcGrid.right -= gw % p;
    m_rcAxis.left -= gw % p;
  }
  // The symbol's name is the title's hover and click target.
  CRect symbol(m_rcTitle.left, m_rcTitle.top, m_rcTitle.left, m_rcTitle.bottom);
  // Without a key or a title the rectangle keeps its zero width, so no point lies in it and
  // neither hover nor click reacts.
  if (CStockKey* key = GetStockKey(); key && m_pTAObj && !m_rcTitle.IsRectEmpty()) {
    std::string id, name;
    key->GetID(id);
    m_pTAObj->GetSymbolDisplayName(name, id, data->GetShowSymbolID());
    if (CFontRef* large = data->GetLargerFont(0)) {
      CSize size;
      large->GetTextExtent(size, &dc, name);
      symbol.right = symbol.left + size.cx;
    }
  }
  // In this window the chart rectangle holds the symbol's name, not the plot. TrackHover, the
  // click handlers and DrawTitle read it back through GetChartRect.
  SetChartRect(symbol);
  m_rcFrame.SetRect(m_rcGrid.left - 2, m_rcStrip.bottom + 2, m_rcGrid.right + 2,
                    m_rcGrid.bottom + 2);
  Invalidate(FALSE);
  return true;
}

// ---- Loading and scroll bars ----

void COXChartWnd::UpdateFreqButtons() {
  CKChartModeData* data = GetModeData();
  // Without mode data the frequency is 0, which no row of kOXFreqButtons has, so every button
  // shows unchecked.
  const int freq = data ? data->GetFreq() : 0;
  for (int i = 0; i < kFreqButtonCount; ++i)
    if (m_btnFreq[i].GetSafeHwnd()) m_btnFreq[i].SetCheck(kOXFreqButtons[i].freq == freq ? 1 : 0);
}

// True means the load succeeded, even if no column could be formed and the placeholder is shown
// instead. On failure the scroll bars are reset and the pane is sent kOXRelayout.
bool COXChartWnd::Reload() {
  UpdateFreqButtons();
  // ApplyVerticalRange only ever widens the range, so it has to be cleared here; otherwise the
  // prices of the previous symbol would stretch the new one's scroll bar.
  m_nRangeTop = m_nRangeBottom = 0;
  if (m_nCols > 0 && m_data.Load(GetModeData(), GetStockKey(), m_nCols)) {
    if (m_data.IsValid())
      ApplyColumnLayout(0, 0);
    else
      ApplyPlaceholderLayout();
    Invalidate(FALSE);
    return true;
  }
  ResetScrollBars();
  if (CKChartPaneWnd* pane = GetKChartPane()) {
    pane->SendMessage(kOXRelayout, 0, 0);
    pane->Invalidate(FALSE);
  }
  Invalidate(FALSE);
  return false;
}

// Sets both bars to the range 0 to 3 with a page of 4. The page covers the whole range, so there
// is nothing to scroll. The stored positions are cleared even when there is no pane.
void COXChartWnd::ResetScrollBars() {
  CKChartPaneWnd* pane = GetKChartPane();
  m_nHScrollPos = m_nHScrollLast = m_nVScrollPos = m_nVScrollLast = 0;
  if (!pane) return;
  SCROLLINFO info{};
  info.cbSize = sizeof(info);
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS;
  info.nMin = 0;
  info.nMax = 3;
  info.nPage = 4;
  info.nPos = 0;
  pane->SetScrollInfo(&info);
  pane->SetVScrollInfo(&info);
}

// Sets the price range of the vertical bar and the part of it in view; positions count boxes down
// from m_nRangeTop. The range grows to take in nTop, nBottom and the kept prices. nKeepBottom, or
// nRef if that is 0, is the price meant for the last row, and it alone decides the scroll
// position, while nKeepTop can just raise the top.
void COXChartWnd::ApplyVerticalRange(int nTop, int nBottom, int nRef, int nKeepTop,
                                     int nKeepBottom) {
  if (m_nRangeTop <= 0 || m_nRangeTop < nTop) m_nRangeTop = nTop;
  if (nKeepTop > 0 && nKeepTop > m_nRangeTop) m_nRangeTop = nKeepTop;
  if (m_nRangeBottom <= 0 || m_nRangeBottom > nBottom) m_nRangeBottom = nBottom;
  if (nKeepBottom > 0 && nKeepBottom < m_nRangeBottom) m_nRangeBottom = nKeepBottom;
  const int box = std::max(1, m_data.GetBoxSize());
  const int span = std::max(0, (m_nRangeTop - m_nRangeBottom) / box);
  const int page = std::max(0, std::min(span + 1, m_nRows));
  const int ref = nKeepBottom > 0 ? nKeepBottom : nRef;
  // With a range of 200000 to 100000, a box of 10000, five rows and a reference of 120000, the
  // last row is 8 and the position 4, which shows 160000 down to 120000. The lower bound page - 1
  // stops the view from starting above the range when the reference lies near the top.
  m_nVScrollLast = std::max((m_nRangeTop - ref) / box, page - 1);
  m_nVScrollPos = std::max(0, m_nVScrollLast - page + 1);
  if (CKChartPaneWnd* pane = GetKChartPane()) {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    // SIF_DISABLENOSCROLL greys the bar instead of hiding it when everything fits; hiding it would
    // change the room left for the chart.
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    info.nMin = 0;
    info.nMax = span;
    info.nPage = static_cast<UINT>(page);
    info.nPos = m_nVScrollPos;
    pane->SetVScrollInfo(&info);
  }
}

void COXChartWnd::ApplyColumnLayout(int nKeepTop, int nKeepBottom) {
  const int visible = m_data.GetVisibleCount();
  if (visible <= 0) {
    ResetScrollBars();
    return;
  }
  const int page = std::min(visible, m_nCols);
  const OXColumn* last = m_data.GetVisibleColumn(visible - 1);
  // While older history may exist, its length is unknown and kUnloadedColumns takes its place, so
  // that the thumb leaves room to scroll back. The same is done below for newer columns.
  const int before = m_data.IsOldestReached() ? m_data.GetFirst() : kUnloadedColumns;
  const int width = visible + before;
  // Position and last index describe the visible window within the full width. With 50 visible
  // columns, 30 before, 10 after and room for 50, the position is 30, the last index 79 and the
  // bar's maximum 89.
  m_nHScrollLast = width - 1;
  m_nHScrollPos = width - page;
  int after = 0;
  if (!m_data.GetColumnsAfter(&after)) after = kUnloadedColumns;
  if (CKChartPaneWnd* pane = GetKChartPane()) {
    SCROLLINFO info{};
    info.cbSize = sizeof(info);
    info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
    info.nMin = 0;
    info.nMax = width + after - 1;
    info.nPage = static_cast<UINT>(page);
    info.nPos = m_nHScrollPos;
    pane->SetScrollInfo(&info);
  }
  // Without kept prices the low box of the newest visible column becomes the last row, so that
  // column is in view from its bottom up.
  ApplyVerticalRange(m_data.GetMaxBox(), m_data.GetMinBox(), last ? last->nLowBox : 0, nKeepTop,
                     nKeepBottom);
}

// A single placeholder column needs no horizontal scrolling, so that bar stays reset and just the
// vertical range is set from its boxes.
void COXChartWnd::ApplyPlaceholderLayout() {
  ResetScrollBars();
  OXColumn placeholder;
  if (!m_data.GetPlaceholderColumn(&placeholder, GetStockKey())) return;
  ApplyVerticalRange(placeholder.nHighBox, placeholder.nLowBox, placeholder.nLowBox, 0, 0);
}

// Price level of the first row. Until a vertical range is set, the highest box of the data stands
// in for its top.
int COXChartWnd::TopShown() const {
  const int top = m_nRangeTop > 0 ? m_nRangeTop : m_data.GetMaxBox();
  return top - m_data.GetBoxSize() * m_nVScrollPos;
}

int COXChartWnd::BottomShown() const {
  const int top = m_nRangeTop > 0 ? m_nRangeTop : m_data.GetMaxBox();
  // This is one box below the level of the last row, since the rows run from 0 to m_nRows - 1.
  return top - m_data.GetBoxSize() * (m_nVScrollPos + m_nRows);
}

bool COXChartWnd::MoveWindowOfColumns(int nShift, bool bForward) {
  // The prices in view are taken before the data moves and handed on as kept prices, so a
  // horizontal scroll leaves the vertical view where it was. The bottom is the level of the last
  // shown row.
  const int top = TopShown();
  const int bottom = top - m_data.GetBoxSize() * (m_nVScrollLast - m_nVScrollPos);
  CKChartModeData* data = GetModeData();
  CStockKey* key = GetStockKey();
  const bool ok = m_nCols > 0 && (bForward ? m_data.ScrollForward(data, key, nShift, m_nCols)
                                           : m_data.ScrollBack(data, key, nShift, m_nCols));
  if (!ok) {
    ResetScrollBars();
    return false;
  }
  ApplyColumnLayout(top, bottom);
  InvalidateRect(&m_rcFrame, FALSE);
  InvalidateRect(&m_rcAxis, FALSE);
  return true;
}

bool COXChartWnd::RefreshView(int nShift) { return MoveWindowOfColumns(nShift, false); }

bool COXChartWnd::ScrollViewForward(int nShift) { return MoveWindowOfColumns(nShift, true); }

// Passing no kept prices lets the view settle on the low box of the newest visible column instead
// of holding its former prices.
bool COXChartWnd::MergeRealtimeAndLayout() {
  if (!m_data.IsValid()) return false;
  if (!m_data.MergeRealtime(GetModeData(), GetStockKey(), m_nCols)) {
    ResetScrollBars();
    return false;
  }
  ApplyColumnLayout(0, 0);
  return true;
}

bool COXChartWnd::UpdateRealtimeAndLayout() {
  if (!m_data.IsValid() || m_nCols <= 0) {
    ResetScrollBars();
    return false;
  }
  // View, counts and newest visible column are recorded before the update. The column is copied
  // rather than pointed to, because updating can rebuild the column vector and leave the pointer
  // dangling.
  const int top = TopShown();
  const int bottom = top - m_data.GetBoxSize() * (m_nVScrollLast - m_nVScrollPos);
  const int count = m_data.GetColumnCount();
  const int visible = m_data.GetVisibleCount();
  OXColumn before;
  if (const OXColumn* c = m_data.GetVisibleColumn(visible - 1)) before = *c;
  int after = -1;
  const bool atNewest = m_data.GetColumnsAfter(&after) && after == 0;
  int keepTop = 0, keepBottom = 0;
  CKChartModeData* data = GetModeData();
  CStockKey* key = GetStockKey();
  // The first real-time data is merged into the history; once that is done, later ticks take the
  // update path, which holds the prices in view.
  if (m_data.IsRealtimeMerged()) {
    if (!m_data.UpdateRealtime(data, key, m_nCols) || !m_data.IsValid()) {
      ResetScrollBars();
      return false;
    }
    keepTop = top;
    keepBottom = bottom;
    const OXColumn* now = m_data.GetVisibleColumn(m_data.GetVisibleCount() - 1);
    // The view follows the price only if the window ends at the newest column and the cursor sits
    // on the last bar; a user looking at older columns isn't moved. If 160000 to 120000 is shown
    // with a box of 10000 and an O column falls to 110000, that level becomes the last row and the
    // view moves down by one box.
    if (atNewest && IsCursorAtLastBar() && now) {
      if (now->nDir == 1 && now->nHighBox > top) {
        keepTop = now->nHighBox;
        keepBottom = now->nLowBox;
      } else if (now->nDir == 0 && now->nLowBox < bottom) {
        keepBottom = now->nLowBox;
        keepTop = std::max(now->nHighBox, top);
      }
    }
  } else if (!m_data.MergeRealtime(data, key, m_nCols)) {
    ResetScrollBars();
    return false;
  }
  ApplyColumnLayout(keepTop, keepBottom);
  const OXColumn* now = m_data.GetVisibleColumn(m_data.GetVisibleCount() - 1);
  // A tick that adds no box and opens no column leaves these values as they were, so grid and axis
  // aren't repainted for it. A vertical move shows up in TopShown.
  const bool changed = TopShown() != top || m_data.GetColumnCount() != count || !now ||
                       now->nDir != before.nDir || now->nDate != before.nDate ||
                       now->nTime != before.nTime || now->nLowBox != before.nLowBox ||
                       now->nHighBox != before.nHighBox;
  if (changed) {
    InvalidateRect(&m_rcFrame, FALSE);
    InvalidateRect(&m_rcAxis, FALSE);
  }
  return true;
}

void COXChartWnd::DoUpdateTick() {
  if (m_data.IsValid()) {
    UpdateRealtimeAndLayout();
    // The title carries the current quote, so it is repainted on each tick even when no column
    // changed.
    InvalidateRect(&m_rcTitle, FALSE);
  } else {
    Reload();
    Invalidate(FALSE);
  }
  if (!m_rcStrip.IsRectEmpty()) InvalidateRect(&m_rcStrip, FALSE);
  CToolMgr* mgr = GetToolMgr();
  if (mgr && m_data.IsValid() && mgr->IsToolActiveOn(this) && IsCursorAtLastBar())
    CursorToNewestColumn(mgr->GetCurrentToolId() == chart::detail::kInspectorTool);
}

// The notice may name the symbol by the key's ID or by its read ID, so either one counts, in any
// letter case.
bool COXChartWnd::IsMyNotice(const char* pRecord) {
  CStockKey* key = GetStockKey();
  if (!key || !pRecord) return false;
  std::string id, readId;
  key->GetID(id);
  key->GetReadID(readId);
  return OXSameText(id, pRecord) || OXSameText(readId, pRecord);
}

void COXChartWnd::OnDataNotify(int nType, const char* pRecord, int nAccepted) {
  if (!GetStockKey()) return;
  if (nType == kOXNoticeHistory && IsMyNotice(pRecord)) {
    // Columns already shown take the new records by a merge; without any, this notice is the
    // occasion to load them. Ticks follow the same rule in DoUpdateTick.
    if (m_data.IsValid()) {
      MergeRealtimeAndLayout();
      InvalidateRect(&m_rcFrame, FALSE);
      InvalidateRect(&m_rcAxis, FALSE);
    } else {
      Reload();
      Invalidate(FALSE);
    }
  } else if ((nType == kOXNoticeTick || nType == kOXNoticeTickField) && IsMyNotice(pRecord)) {
    DoUpdateTick();
  } else if (nType == kOXNoticeReload && nAccepted) {
    Reload();
    Invalidate(FALSE);
    CToolMgr* mgr = GetToolMgr();
    if (mgr && m_data.IsValid() && mgr->IsToolActiveOn(this) && IsCursorAtLastBar())
      CursorToNewestColumn(mgr->GetCurrentToolId() == chart::detail::kInspectorTool);
  }
}

void COXChartWnd::CursorToNewestColumn(bool bShow) {
  const int n = m_data.GetVisibleCount();
  const OXColumn* c = m_data.GetVisibleColumn(n - 1);
  if (!c) return;
  // The cursor goes to the growing end of the column, the top box of an X or the bottom box of an
  // O. The index n - 1 counts within the visible window, not in the whole column list.
  MoveToolCursor(1, 0, c->nDir == 1 ? c->nHighBox : c->nLowBox, n - 1, 0);
  if (bShow) ShowToolCursor(1, 1);
}

// With no valid columns just the last-bar flag is set. With valid data but none visible it returns
// before the flag is touched.
void COXChartWnd::ShowInspectorCursor(bool bShow) {
  if (bShow && m_data.IsValid()) {
    if (m_data.GetVisibleCount() <= 0) return;
    CancelToolDrag();
    ActivateTool();
    CursorToNewestColumn(true);
  }
  SetCursorAtLastBar(bShow ? TRUE : FALSE);
}

// ---- Scrolling and zoom ----

void COXChartWnd::OnHScroll(int nCode, int nPos, CWnd*) {
  // Codes above SB_THUMBTRACK, such as SB_ENDSCROLL at the end of a drag, don't move the chart.
  if (!m_data.IsValid() || nCode > static_cast<int>(SB_THUMBTRACK)) return;
  int shift = 0;
  switch (nCode) {
    case SB_LINELEFT:
      shift = -1;
      break;
    case SB_LINERIGHT:
      shift = 1;
      break;
    case SB_PAGELEFT:
    case SB_LEFT:
      shift = -4;
      break;
    case SB_PAGERIGHT:
    case SB_RIGHT:
      shift = 4;
      break;
    default:
      // A thumb position is absolute while the data scrolls by a number of columns, so the
      // difference counts: at position 30 a thumb at 24 gives -6, which goes back six columns.
      // ApplyColumnLayout then stores the new position for the next step.
      shift = nPos - m_nHScrollPos;
  }
  int minPos = 0, maxPos = 0;
  if (CKChartPaneWnd* pane = GetKChartPane()) pane->GetScrollRange(&minPos, &maxPos);
  if (shift < 0 && m_nHScrollPos > minPos)
    RefreshView(-shift);
  else if (shift > 0 && m_nHScrollLast < maxPos)
    ScrollViewForward(shift);
}

// Vertical scrolling loads nothing: the columns stay the same and a new first row is enough to
// repaint them. The two positions must be passed as a pair, since the bottom price is computed
// from their difference.
void COXChartWnd::SetVScroll(int nPos, int nLast) {
  if (nPos == m_nVScrollPos) return;
  InvalidateRect(&m_rcFrame, FALSE);
  InvalidateRect(&m_rcAxis, FALSE);
  m_nVScrollPos = nPos;
  m_nVScrollLast = nLast;
  if (CKChartPaneWnd* pane = GetKChartPane()) pane->SetVScrollPos(nPos);
}

void COXChartWnd::OnVScroll(int nCode, int nPos, CWnd*) {
  if (!m_data.IsValid()) return;
  const int box = std::max(1, m_data.GetBoxSize());
  // Span and page follow the formulas of ApplyVerticalRange; if they differed, the limits here
  // wouldn't match the bar. In every case below, pos and last are kept page - 1 apart.
  const int span = std::max(0, (m_nRangeTop - m_nRangeBottom) / box);
  const int page = std::max(1, std::min(span + 1, m_nRows));
  int pos = m_nVScrollPos, last = m_nVScrollLast;
  switch (nCode) {
    case SB_LINEUP:
      if (pos > 0) --pos, --last;
      break;
    case SB_LINEDOWN:
      if (last + 1 <= span) ++pos, ++last;
      break;
    case SB_PAGEUP:
      // A page step is four rows, whatever the number of rows shown. From position 2 with a page
      // of 5 it would reach -2, so the view stops at rows 0 to 4.
      pos -= 4;
      last -= 4;
      if (pos < 0) pos = 0, last = page - 1;
      break;
    case SB_PAGEDOWN:
      if (last + 4 <= span)
        pos += 4, last += 4;
      else
        last = span, pos = span - page + 1;
      break;
    case SB_TOP:
      pos = 0, last = page - 1;
      break;
    case SB_BOTTOM:
      last = span, pos = span - page + 1;
      break;
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK: {
      SCROLLINFO info{};
      info.cbSize = sizeof(info);
      // The position is asked from the bar because the one in the scroll message has 16 bits and
      // would be cut off on a long range. nPos serves if the bar can't be asked.
      info.fMask = SIF_TRACKPOS;
      CKChartPaneWnd* pane = GetKChartPane();
      const int track = pane && pane->GetVScrollInfo(&info) ? info.nTrackPos : nPos;
      pos = std::clamp(track, 0, std::max(0, span - page + 1));
      last = pos + page - 1;
      break;
    }
    default:
      return;
  }
  SetVScroll(std::max(pos, 0), last);
}

// Returns 1 if the zoom changed, and 0 for a foreign command or a step past either end. A new box
// size changes the number of columns that fit, so the layout has to precede the reload.
int COXChartWnd::OnZoom(int nCommandId) {
  int zoom = m_nZoomIndex;
  if (nCommandId == static_cast<int>(kOXZoomSmaller))
    zoom = std::max(0, zoom - 1);
  else if (nCommandId == static_cast<int>(kOXZoomLarger))
    zoom = std::min(kZoomCount - 1, zoom + 1);
  else if (nCommandId == static_cast<int>(kOXZoomReset))
    zoom = kDefaultZoom;
  else
    return 0;
  if (zoom == m_nZoomIndex) return 0;
  m_nZoomIndex = zoom;
  Layout();
  Reload();
  return 1;
}

BOOL COXChartWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  const UINT id = LOWORD(wParam);
  if (id >= kFirstFreqButtonId && id < kFirstFreqButtonId + kFreqButtonCount) {
    OnFreqButton(id);
    return TRUE;
  }
  if (id >= kOXZoomSmaller && id <= kOXZoomReset) {
    OnZoom(static_cast<int>(id));
    return TRUE;
  }
  // Reported as handled without any action, so the base class doesn't see this id.
  if (id == kOXSettingsButton) return TRUE;
  return CTABaseWnd::OnCommand(wParam, lParam);
}

// The id indexes the table without a check here; OnCommand has already tested its range. The pane
// receives the command and decides on the change, and the check marks follow in UpdateFreqButtons.
// Focus goes back to the pane because the click gave it to the button.
void COXChartWnd::OnFreqButton(UINT nID) {
  CKChartPaneWnd* pane = GetKChartPane();
  if (!pane) return;
  pane->SendMessage(WM_COMMAND, kOXFreqButtons[nID - kFirstFreqButtonId].command, 0);
  pane->SetFocus();
}

void COXChartWnd::PlaceFreqButtons() {
  const CRect& strip = m_rcStrip;
  const int offset = (strip.Height() - kOXButtonCell) / 2;
  const int height = kOXButtonCell + (strip.Height() - kOXButtonCell) % 2;
  for (int k = 0; k < kFreqButtonCount; ++k) {
    CQOTwoStateBtn& button = m_btnFreq[k];
    if (!button.GetSafeHwnd()) continue;
    const int x = strip.left + 2 + kOXButtonCell * k;
    button.MoveWindow(x, strip.top + offset, kOXButtonCell, height, FALSE);
    // A button is shown only if it fits whole. Button 3 starts 50 pixels from the strip's left
    // edge and ends at 66, which is 18 + 16 * 3, so a narrower strip hides it.
    button.ShowWindow(strip.right >= strip.left + 18 + kOXButtonCell * k ? SW_SHOW : SW_HIDE);
  }
}

// ---- Mouse ----

void COXChartWnd::TrackHover(int x, int y) {
  const CRect symbol = GetChartRect();
  const int hover = GetStockKey() && symbol.PtInRect(CPoint(x, y)) ? 1 : 0;
  // No mouse move arrives once the pointer has left the window, so a timer watches for that while
  // the name is highlighted. Each move over the name starts the 600 milliseconds again.
  if (hover)
    SetTimer(kHoverTimer, 600, nullptr);
  else
    KillTimer(kHoverTimer);
  if (hover != m_nHover) {
    m_nHover = hover;
    InvalidateRect(&symbol, FALSE);
  }
}

void COXChartWnd::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kHoverTimer) {
    CPoint pt;
    GetCursorPos(&pt);
    // Covers just the pointer being over another window; leaving the name within this one is
    // handled by TrackHover. Both points are in screen coordinates.
    if (m_nHover && WindowFromPoint(pt) != GetSafeHwnd()) {
      m_nHover = 0;
      KillTimer(kHoverTimer);
      const CRect symbol = GetChartRect();
      InvalidateRect(&symbol, FALSE);
    }
    return;
  }
  CTABaseWnd::OnTimer(nIDEvent);
}

void COXChartWnd::OnMouseMove(UINT nFlags, CPoint point) {
  if (!IsFreqSupported() || !GetModeData()) return;
  // While the page view holds its own cursor (a pane being placed) the chart stays still.
  CKChartPaneWnd* pane = GetKChartPane();
  CPageViewWnd* view = pane ? pane->GetPageViewWnd() : nullptr;
  HCURSOR cursor = nullptr;
  if (view && view->GetStyleCursor(&cursor) && cursor) return;
  if (IVexaSymbolAlertMgr* alerts = GetIVexaSymbolAlertMgr()) alerts->OnMouse(this, 0, point);
  TrackHover(point.x, point.y);
  RouteMouseMove(nFlags, point);
}

void COXChartWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  if (!GetToolMgr()) return;
  CKChartPaneWnd* pane = GetKChartPane();
  // A click gives the pane the keys, as on the other chart kinds.
  if (pane && CWnd::GetFocus() != pane) pane->SetFocus();
  CKChartModeData* data = GetModeData();
  // A click on the name broadcasts the symbol and then goes on to the alert mark and the base
  // class. It ends early only if the symbol can't be read.
  if (data && GetStockKey() && CRect(GetChartRect()).PtInRect(point)) {
    std::string symbol;
    if (!data->GetSymbolID(symbol)) return;
    if (pane) pane->BroadcastSymbol(symbol, FALSE, TRUE, std::string(), -1);
  }
  if (IVexaSymbolAlertMgr* alerts = GetIVexaSymbolAlertMgr()) {
    if (!m_alert.rcMark.IsRectEmpty() && m_alert.rcMark.PtInRect(point)) {
      alerts->OnMouse(this, 1, point);
      CFontRef* font = data ? data->GetFont(0) : nullptr;
      alerts->SetFont(this, font ? font->GetFont() : nullptr);
    }
  }
  CTABaseWnd::OnLButtonDown(nFlags, point);
}

void COXChartWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (!IsFreqSupported()) return;
  CKChartModeData* data = GetModeData();
  CKChartPaneWnd* pane = GetKChartPane();
  if (data && pane && GetStockKey() && CRect(GetChartRect()).PtInRect(point)) {
    std::string symbol;
    // If the symbol can't be read, the double-click isn't used up here and goes on to the tests
    // below. The link is posted only if the page has another pane.
    if (data->GetSymbolID(symbol)) {
      pane->BroadcastSymbol(symbol, TRUE, TRUE, std::string(), -1);
      CPageViewWnd* view = pane->GetPageViewWnd();
      if (view && view->GetPaneCount() > 1)
        pane->PostSymbolLink(GetStockKey(), pane->GetStockList());
      return;
    }
  }
  // Tested before the grid, so that a double-click on a comment edits it instead of also toggling
  // the inspector.
  if (DoubleClickEditsComment(point)) {
    CTABaseWnd::OnLButtonDblClk(nFlags, point);
    return;
  }
  if (pane && m_rcGrid.PtInRect(point))
    pane->RunCommand(std::make_unique<CToggleInspectorCommand>());
  CTABaseWnd::OnLButtonDblClk(nFlags, point);
}

void COXChartWnd::OnLButtonUp(UINT nFlags, CPoint point) {
  // This just marks the grid; the painting comes after the base class has handled the release and
  // so shows its result.
  if (m_rcGrid.PtInRect(point)) InvalidateRect(&m_rcGrid, FALSE);
  CTABaseWnd::OnLButtonUp(nFlags, point);
}

// ---- Painting ----

void COXChartWnd::OnPaint() {
  // Created before any early return: it validates the update region, without which the system
  // would keep sending paint messages. The chart is drawn into a bitmap and copied in one step to
  // avoid flicker.
  CPaintDC paint(this);
  CRect client;
  GetClientRect(&client);
  if (client.IsRectEmpty()) return;
  CDC mem;
  CBitmap bitmap;
  if (!mem.CreateCompatibleDC(&paint) ||
      !bitmap.CreateCompatibleBitmap(&paint, client.Width(), client.Height()))
    return;
  CBitmap* old = mem.SelectObject(&bitmap);
  Draw(&mem);
  paint.BitBlt(0, 0, client.Width(), client.Height(), &mem, 0, 0, SRCCOPY);
  // The bitmap must be deselected before it is destroyed, and being declared after the memory DC
  // it goes first.
  mem.SelectObject(old);
}

void COXChartWnd::PrintChart(CDC* pDC, int nScale) {
  if (!pDC) return;
  // While this is set, DrawTitle leaves the alert mark alone, so printing doesn't register or move
  // it.
  m_bPrinting = true;
  Draw(pDC);
  m_bPrinting = false;
  // The buttons are not in the chart's drawing: each prints itself at its place.
  for (CQOTwoStateBtn& button : m_btnFreq) {
    if (!button.GetSafeHwnd()) continue;
    CRect rc;
    button.GetWindowRect(&rc);
    ScreenToClient(&rc);
    // The viewport origin is in device units, so the client offset is multiplied by the scale: a
    // button at 18 prints at 72 for a scale of 4. It is moved back afterwards, or the offsets
    // would add up from button to button.
    pDC->OffsetViewportOrg(nScale * rc.left, nScale * rc.top);
    button.Printing(pDC);
    pDC->OffsetViewportOrg(-nScale * rc.left, -nScale * rc.top);
  }
}

int COXChartWnd::OnToolHitTest(CPoint point, CTAChartWnd::ChartToolInfo* pTI) const {
  return chart_tag::HitTest(*this, m_rcTag, point, pTI);
}

std::string COXChartWnd::GetMarketTagTipText() const {
  return chart_tag::ShortLabelTipText(GetStockKey());
}

bool COXChartWnd::OnToolTipNeedText(char (&text)[kToolTextSize]) {
  return chart_tag::FillTipText(m_pToolTip.get(), GetMarketTagTipText(), text);
}

bool COXChartWnd::OnToolTipNeedText(char16_t (&text)[kToolTextSize]) {
  return chart_tag::FillTipText(m_pToolTip.get(), GetMarketTagTipText(), text);
}

void COXChartWnd::UpdateMarketTagTip(CPoint point) {
  CTAChartWnd::ChartToolInfo info;
  const bool inTag = OnToolHitTest(point, &info) == 1;
  char text[kToolTextSize] = {};
  if (inTag) OnToolTipNeedText(text);
  chart_tag::UpdateTip(*this, m_pToolTip.get(), inTag, text, &m_bTagTipShown);
}

BOOL COXChartWnd::PreTranslateMessage(MSG* pMsg) {
  // The tooltip control sees the mouse only through relayed messages. Moves over child windows
  // carry another handle and are left out, as their coordinates belong to the child.
  if (pMsg && pMsg->message == WM_MOUSEMOVE && pMsg->hwnd == GetSafeHwnd()) {
    if (m_pToolTip) m_pToolTip->RelayEvent(pMsg);
    UpdateMarketTagTip(CPoint(GET_X_LPARAM(pMsg->lParam), GET_Y_LPARAM(pMsg->lParam)));
  }
  return CTABaseWnd::PreTranslateMessage(pMsg);
}

void COXChartWnd::SyncSymbolAlert(CDC* pDC, const std::string& symbol, const CRect& rcMark) {
  chart_tag::SyncAlertMark(*this, m_alert, symbol, rcMark, chart_tag::FrameAlertBar(*this),
                           m_pToolTip.get(), pDC);
}

void COXChartWnd::UnregisterSymbolAlert() {
  IVexaSymbolAlertMgr* mgr = GetIVexaSymbolAlertMgr();
  // An empty symbol means nothing is registered. Clearing it below makes a second call do nothing.
  if (!mgr || m_alert.strSymbol.empty()) return;
  mgr->Unregister(this, m_alert.strSymbol.c_str());
  m_alert.strSymbol.clear();
  m_alert.rcMark.SetRectEmpty();
}

void COXChartWnd::DrawTitle(CDC* pDC) {
  CKChartModeData* data = GetModeData();
  CColorScheme* colors = GetFrameColorTable();
  CStockKey* key = GetStockKey();
  if (!data || !colors || m_rcTitle.IsRectEmpty()) return;
  CFontRef* large = data->GetLargerFont(0);
  CFont* oldFont = large && large->GetFont() ? pDC->SelectObject(large->GetFont()) : nullptr;
  CRect title = m_rcTitle;
  // Emptied on every draw, so that a tag no longer shown can't be hit by OnToolHitTest.
  m_rcTag.SetRectEmpty();
  std::string label;
  COLORREF text = 0, back = 0;
  if (key && GetMarketTagStyle(key->GetField(FIELD_STATUS), key->GetField(FIELD_MARKET_STATE),
                               &label, &text, &back, colors)) {
    // A square as high as the title font; its label in a font two units smaller.
    CFont* current = pDC->GetCurrentFont();
    LOGFONT lf{};
    // A negative lfHeight is a character height and a positive one a cell height, so the size is
    // taken without sign and the sign restored for the smaller font. With -16 the square is 16
    // pixels, its font -14, and the title text moves 24 to the right.
    const int s = current && current->GetLogFont(&lf) ? std::abs(static_cast<int>(lf.lfHeight))
                                                      : OXFontHeight(large);
    if (s > 0 && title.Width() >= s + 4) {
      m_rcTag.SetRect(title.left + 4, title.top + (title.Height() - s) / 2, title.left + 4 + s,
                      title.bottom - (title.Height() - s) / 2);
      CFont smaller;
      lf.lfHeight = lf.lfHeight < 0 ? -(s - 2) : s - 2;
      // If the smaller font can't be created, the label is drawn in the title font.
      CFont* oldTag =
          current && smaller.CreateFontIndirect(&lf) ? pDC->SelectObject(&smaller) : nullptr;
      CDrawFunc::DrawTextICON(pDC, m_rcTag, label, text, back);
      if (oldTag) pDC->SelectObject(oldTag);
      title.left += s + 8;
    }
  }
  if (key && m_pTAObj)
    m_pTAObj->DrawTitleQuote(pDC, key, data, title, m_nHover != 0, colors->GetColor(kOXSlotText));
  if (key && !m_bPrinting) {
    // The alert mark sits after the symbol's name, a character square in size.
    std::string symbol;
    key->GetID(symbol);
    // The rectangle from Layout doesn't allow for the tag, so only its width is used, added to the
    // title's left edge after the tag has shifted it.
    const CRect name = GetChartRect();
    CSize cjk(0, 0);
    if (large) large->GetTextExtent(cjk, pDC, "\xe5\x9c\x8b");
    const int end = title.left + name.Width();
    SyncSymbolAlert(pDC, symbol,
                    CRect(end + 2, title.top + 4, end + cjk.cy, title.top + cjk.cy + 2));
  }
  if (oldFont) pDC->SelectObject(oldFont);
}

void COXChartWnd::Draw(CDC* pDC) {
  CColorScheme* colors = GetFrameColorTable();
  CKChartModeData* data = GetModeData();
  if (!pDC || !colors || !data) return;
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, colors->GetColor(kOXSlotBack));
  if (data->GetShowTitle()) DrawTitle(pDC);
  // Layout sets just the strip; the buttons are moved to it here, on each draw.
  PlaceFreqButtons();
  if (DrawFreqNotSupported(pDC, m_rcGrid)) return;
  // Placed rectangles and ellipses lie under the boxes, the other tools over them.
  const CRect toolClip(m_rcGrid.left, m_rcGrid.top, m_rcGrid.right + 1, m_rcGrid.bottom + 1);
  DrawSingleAreaBackItems(pDC, toolClip);
  pDC->Draw3dRect(&m_rcFrame, colors->GetColor(kOXSlotFrame), colors->GetColor(kOXSlotFrame));
  if (m_nRows < 3 || m_nCols < 3) return;
  DrawPriceAxis(pDC);
  DrawColumns(pDC);
  DrawSingleAreaFrontItems(pDC, m_rcGrid);
  CToolMgr* mgr = GetToolMgr();
  if (mgr && !IsToolDrawSuppressed()) mgr->DrawTools(this, pDC, 0);
}

bool COXChartWnd::HasPlaceholder(OXColumn* pOut) {
  return m_data.GetPlaceholderColumn(pOut, GetStockKey()) != FALSE;
}

void COXChartWnd::DrawPriceAxis(CDC* pDC) {
  OXColumn placeholder;
  if (!m_data.IsValid() && !HasPlaceholder(&placeholder)) return;
  CKChartModeData* data = GetModeData();
  CColorScheme* colors = GetFrameColorTable();
  CFontRef* digit = data->GetFont(1);
  CFont* old = digit && digit->GetFont() ? pDC->SelectObject(digit->GetFont()) : nullptr;
  pDC->SetTextColor(colors->GetColor(kOXSlotText));
  pDC->SetBkMode(TRANSPARENT);
  const int decimals = AxisDecimals();
  const int p = GetBoxPixels();
  const int box = m_data.GetBoxSize();
  const int top = TopShown();
  const bool grid = data->GetShowGrid();
  CPen gridPen(PS_SOLID, 1, colors->GetColor(kOXSlotGrid));
  // Starts far above the window so that the first label passes. A label is drawn only if it clears
  // the one before: with 8-pixel rows and 14-pixel text every second row is labelled, while the
  // grid lines are drawn for all.
  int previousBottom = -1000000;
  for (int j = 1; j < m_nRows; ++j) {
    const int level = top - j * box;
    if (level <= 0) break;
    // The line marks the upper edge of the box with this level, because DrawColumns places the
    // same level at the same offset and draws downwards from there.
    const int y = m_rcGrid.top + j * p;
    char text[48];
    snprintf(text, sizeof(text), "%.*f", decimals, level * 0.0001);
    const CSize size = pDC->GetTextExtent(text);
    const int ty = y - 1 - size.cy / 2;
    if (ty > previousBottom && ty + size.cy < m_rcFrame.bottom && m_rcAxis.Width() > 0) {
      CRect rc(m_rcAxis.left, ty, m_rcAxis.right, ty + size.cy);
      pDC->DrawText(text, &rc, DT_LEFT | DT_SINGLELINE | DT_NOCLIP);
      previousBottom = ty + size.cy;
    }
    if (grid) {
      CPen* oldPen = pDC->SelectObject(&gridPen);
      pDC->MoveTo(m_rcGrid.left, y);
      pDC->LineTo(m_rcGrid.right, y);
      pDC->SelectObject(oldPen);
    }
  }
  if (old) pDC->SelectObject(old);
}

void COXChartWnd::DrawBox(CDC* pDC, bool bX, int x, int y, int w, int h) {
  CKChartModeData* data = GetModeData();
  CColorScheme* colors = GetFrameColorTable();
  const int width = data ? std::clamp(data->GetLineWidth(), 1, 2) : 1;
  const COLORREF colour = colors->GetColor(bX ? kOXSlotX : kOXSlotO);
  CPen pen(PS_SOLID, width, colour);
  CPen* old = pDC->SelectObject(&pen);
  if (w >= 4 && h >= 4) {
    if (bX) {
      pDC->MoveTo(x + 1, y + 1);
      // LineTo leaves out its end point, so the ends lie one pixel beyond the box and the strokes
      // stay inside it.
      pDC->LineTo(x + w, y + h);
      pDC->MoveTo(x + 1, y + h - 1);
      pDC->LineTo(x + w, y);
    } else {
      // The hollow brush keeps the grid and the items drawn underneath visible inside the O.
      CGdiObject* oldBrush = pDC->SelectStockObject(NULL_BRUSH);
      pDC->Ellipse(x + 1, y + 1, x + w, y + h);
      pDC->SelectObject(oldBrush);
    }
  } else {
    // Too small for a shape, a box becomes a vertical stroke of its full height, so the boxes of a
    // column join into one line.
    pDC->MoveTo(x + 1, y + 1);
    pDC->LineTo(x + 1, y + h + 1);
  }
  pDC->SelectObject(old);
}

void COXChartWnd::DrawColumns(CDC* pDC) {
  const int p = GetBoxPixels();
  const int box = m_data.GetBoxSize();
  const int top = TopShown();
  if (m_data.IsValid()) {
    const int n = std::min(m_data.GetVisibleCount(), m_nCols);
    for (int i = 0; i < n; ++i) {
      const OXColumn* c = m_data.GetVisibleColumn(i);
      if (!c) continue;
      const int x = m_rcGrid.left + i * p;
      for (int j = 0; j < m_nRows; ++j) {
        // Both ends of a column's range are filled: with a top of 160000 and a box of 10000, a
        // column from 130000 to 150000 takes rows 1 to 3. Levels fall with each row, so the first
        // one at or below zero ends the column.
        const int level = top - j * box;
        if (level <= 0) break;
        if (level < c->nLowBox || level > c->nHighBox) continue;
        DrawBox(pDC, c->nDir == 1, x, m_rcGrid.top + j * p, p, p);
      }
    }
    return;
  }
  OXColumn placeholder;
  // Without valid columns the placeholder is drawn in the first column, as dashes at half the box
  // height, or as strokes when boxes are under 4 pixels.
  if (!HasPlaceholder(&placeholder)) return;
  CPen pen(PS_SOLID, 1, GetFrameColorTable()->GetColor(kOXSlotPlaceholder));
  CPen* old = pDC->SelectObject(&pen);
  const int x = m_rcGrid.left;
  for (int j = 0; j < m_nRows; ++j) {
    const int level = top - j * box;
    if (level < placeholder.nLowBox || level > placeholder.nHighBox) continue;
    const int y = m_rcGrid.top + j * p;
    if (p < 4) {
      pDC->MoveTo(x + 1, y + 1);
      pDC->LineTo(x + 1, y + p + 1);
    } else {
      pDC->MoveTo(x + 1, y + p / 2);
      pDC->LineTo(x + p, y + p / 2);
    }
  }
  pDC->SelectObject(old);
}
