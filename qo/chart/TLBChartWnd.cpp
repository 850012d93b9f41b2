/*
 * Shows a box chart by turning the window's width into a number of slots, having the model object
 * fetch bars and build boxes to fill them, and then working out the scale, titles, time axis and
 * scroll bar. A load runs from LoadData through FetchMore and EnsureEnoughBoxes, which call one
 * another until enough boxes exist or the history runs out. The first and last visible slots are
 * mirrored into the model, which scales and labels by them. Layout and SplitAreas therefore have
 * to run before a load, and CalcKChartInfo after the visible slots are set.
 */
#include "qo/chart/TLBChartWnd.h"

#include <algorithm>
#include <cstdlib>
#include <new>
#include <string>
#include <vector>

#include "qo/base/FontRef.h"
#include "qo/base/Messages.h"
#include "qo/chart/ChartDetail.h"
#include "qo/chart/ChartTAServices.h"
#include "qo/chart/InspectWnd.h"
#include "qo/chart/KChartModeData.h"
#include "qo/chart/KChartPaneWnd.h"
#include "qo/chart/TAChartWnd.h"
#include "qo/chart/TATLBObj.h"
#include "qo/chart/ToolMgr.h"
#include "qo/document/ColorScheme.h"
#include "qo/services/SysParam.h"
#include "qoStock/StockKey.h"
#include "qoUtil/FrequencyUtility.h"
#include "win/Controls.h"
#include "win/Dc.h"
#include "win/Messages.h"

IMPLEMENT_DYNCREATE(CTLBChartWnd, CTABaseWnd)

namespace {

using TlbFU = CFrequencyUtility;

constexpr UINT kTlbFreqButtonBitmap = 77;
constexpr int kTlbFreqButtonCell = 16;
constexpr int kTlbButtonStripHeight = 20;
// Upper limit for the empty slots kept to the right of the newest box.
constexpr int kTlbMaxReserve = 3;
// These are the numbers of the Win32 SB_ scroll codes that OnHScroll receives.
constexpr int kTlbSbLineLeft = 0;
constexpr int kTlbSbLineRight = 1;
constexpr int kTlbSbPageLeft = 2;
constexpr int kTlbSbPageRight = 3;
constexpr int kTlbSbThumbPosition = 4;
constexpr int kTlbSbThumbTrack = 5;
constexpr int kTlbSbLeft = 6;
constexpr int kTlbSbRight = 7;
constexpr UINT kTlbZoomOut = 8552;
constexpr UINT kTlbZoomIn = 8553;
constexpr UINT kTlbZoomReset = 8554;
// Under this chart type area 0 does not stay selected; the selection moves to area 1.
constexpr int kTlbMainChartTypeOnlySubs = 5;
// Height stored for the main chart when it is not shown as the one area.
constexpr int kTlbMainYWithoutArea = 10;

// Button i: the pane command it sends and the frequency code it stands for.
struct TlbFreqButton {
  UINT nCommand;
  int nFreq;
};
// The position in this table is also the button's offset from kFirstFreqButtonId, its cell in the
// bitmap and its index for the captions and tips of CTAChartWnd, so reordering the rows affects
// those too.
constexpr TlbFreqButton kTlbFreqButtons[CTLBChartWnd::kFreqButtonCount] = {
    {8603, 2}, {8604, 3}, {8609, 7}, {8615, 8}, {8616, 9}, {8617, 10}, {8621, 14}, {8623, 16}};

int TlbFontHeight(CFontRef* pFont) { return pFont ? std::max(0, pFont->GetHeight()) : 0; }

// The high bit of the result marks a key that is down, which makes the signed value negative.
bool TlbCtrlDown() { return ::GetAsyncKeyState(static_cast<int>(VK_CONTROL)) < 0; }

}  // namespace

// A failed allocation leaves m_pTLBObj null instead of throwing. OnCreate then refuses the window.
CTLBChartWnd::CTLBChartWnd() {
  m_pTLBObj.reset(new (std::nothrow) CTATLBObj);
  if (m_pTLBObj) {
    m_pTLBObj->SetServices(GetChartTAServices());
    m_pTLBObj->SetRightReserve(m_nRightReserve);
  }
}

// The tooltip's window is destroyed while its object still exists.
CTLBChartWnd::~CTLBChartWnd() {
  if (m_pToolTip) {
    m_pToolTip->DestroyWindow();
    m_pToolTip.reset();
  }
  m_pTLBObj.reset();
}

// ---- Pure rules ----

int CTLBChartWnd::FitBoxCount(int nWidth, int nBarWidth) {
  // Two pixels are kept free, so a width of 202 with bars of 8 gives 25 slots. At least one slot
  // is reported, even before the window has a size.
  if (nWidth < 3 || nBarWidth <= 0) return 1;
  return std::max(1, (nWidth - 2) / nBarWidth);
}

// One less than the slot count, up to the limit: 1 gives 0, 2 gives 1, 3 gives 2 and 4 or more
// gives 3. A view of one slot or more thus keeps room for a box.
int CTLBChartWnd::ReserveFor(int n) {
  if (n > kTlbMaxReserve) return kTlbMaxReserve;
  return n >= 1 ? n - 1 : 0;
}

int CTLBChartWnd::FreqOfButton(int nButton) {
  return nButton >= 0 && nButton < kFreqButtonCount ? kTlbFreqButtons[nButton].nFreq : 0;
}

UINT CTLBChartWnd::CommandOfButton(int nButton) {
  return nButton >= 0 && nButton < kFreqButtonCount ? kTlbFreqButtons[nButton].nCommand : 0;
}

int CTLBChartWnd::GetBoxCount() const { return m_pTLBObj ? m_pTLBObj->GetBoxCount() : 0; }

// Falls back to 1 pixel without mode data, so the offset calculation still has a width.
int CTLBChartWnd::CurrentBarWidth() const {
  CKChartModeData* data = GetModeData();
  return data ? data->GetBarWidth() : 1;
}

// ---- Creation ----

BOOL CTLBChartWnd::PreCreateWindow(CREATESTRUCT& cs) {
  // Keeps the parent's painting out of the buttons and cursor popups, which are child windows.
  cs.style |= WS_CLIPCHILDREN;
  return CTABaseWnd::PreCreateWindow(cs);
}

// Creates the child windows without positions; Layout places the buttons later. Returning -1 makes
// Windows abandon the creation.
int CTLBChartWnd::OnCreate(LPCREATESTRUCT lpCreateStruct) {
  if (CTABaseWnd::OnCreate(lpCreateStruct) == -1) return -1;
  if (!m_pTLBObj) return -1;
  const CRect empty;
  // The popups are created without WS_VISIBLE and stay hidden until UpdateCursorPopups has a
  // cursor to show.
  for (CToolYValueWnd* popup : {&m_wndPricePopup, &m_wndDatePopup})
    if (!popup->Create(nullptr, nullptr, WS_CHILD | WS_CLIPSIBLINGS, empty, this, kCursorPopupId))
      return -1;
  for (int i = 0; i < kFreqButtonCount; ++i) {
    CQOTwoStateBtn& button = m_btnFreq[i];
    if (!button.Create("", WS_CHILD | WS_VISIBLE | BS_CENTER, empty, this,
                       kFirstFreqButtonId + static_cast<UINT>(i)))
      return -1;
    // The toolkit's button option 54 has no counterpart in our button class.
    button.InitBitmap(kTlbFreqButtonBitmap, CSize(kTlbFreqButtonCell, kTlbFreqButtonCell), i);
    button.SetCheck(FALSE);
  }
  // Allocation can throw, and an exception must not pass through the window procedure, so it
  // becomes a failed creation.
  try {
    m_pToolTip = std::make_unique<CToolTipCtrl>();
    if (!m_pToolTip->Create(this)) {
      m_pToolTip.reset();
      return -1;
    }
  } catch (...) {
    return -1;
  }
  m_pTLBObj->SetModeData(GetModeData());
  // Has to follow the creation of buttons and tooltip, because it skips those without a window
  // handle.
  LabelFreqButtons();
  return 0;
}

void CTLBChartWnd::LabelFreqButtons() {
  // The buttons stand for the same frequencies as the analysis chart's and take its captions
  // and tips where the resource library has no image strip.
  CKChartModeData* data = GetModeData();
  CFontRef* font = data ? data->GetSmallerFont(0) : nullptr;
  for (int i = 0; i < kFreqButtonCount; ++i) {
    CQOTwoStateBtn& button = m_btnFreq[i];
    if (!button.GetSafeHwnd()) continue;
    if (m_pToolTip && m_pToolTip->GetSafeHwnd())
      m_pToolTip->AddTool(&button, CTAChartWnd::GetFreqButtonTip(i).c_str());
    // A button with an image needs no caption; its tooltip was attached above in either case.
    if (button.HasImage()) continue;
    if (font && font->GetFont()) button.SetFont(font->GetFont(), FALSE);
    button.SetWindowText(CTAChartWnd::GetFreqButtonCaption(i).c_str());
  }
}

void CTLBChartWnd::OnDestroy() {
  // The timer and the alert are released before the base class runs its own teardown.
  KillTimer(kHoverTimer);
  UnregisterSymbolAlert();
  CTABaseWnd::OnDestroy();
}

// ---- Layout ----

void CTLBChartWnd::Layout(const CRect& rcClient) {
  // Cuts the client area from the top into title, button strip and chart, then takes the price
  // axis from the right and the time axis from the bottom. SplitAreas has to follow, since it
  // hands the new chart rectangle to the model.
  CRect r = rcClient;
  r.DeflateRect(2, 2);
  // Deflating a very small window can turn the rectangle inside out; it is then set to zero.
  if (r.IsRectEmpty()) r.SetRectEmpty();
  CKChartModeData* data = GetModeData();
  if (data) {
    // The title row is sized for the taller of the two larger fonts.
    const int h =
        std::max(TlbFontHeight(data->GetLargerFont(0)), TlbFontHeight(data->GetLargerFont(1)));
    m_rcTitle.SetRect(r.left, r.top, r.right, r.top + h + 4);
    m_rcButtonStrip.SetRect(r.left, m_rcTitle.bottom, r.right,
                            m_rcTitle.bottom + kTlbButtonStripHeight);
    r.top = m_rcButtonStrip.bottom + 2;
    CRect name = m_rcTitle;
    CClientDC dc(this);
    if (m_pTLBObj) m_pTLBObj->MeasureSymbolTitle(&dc, data, &name);
    SetChartRect(name);
  }
  int w = 0;
  CFontRef* digits = data ? data->GetSmallerFont(1) : nullptr;
  // The axis is as wide as the sample text in the scale font, or 0 when the strip is off or no
  // font exists.
  if (data && data->IsScaleStripShown() && digits) {
    CSize size;
    CClientDC dc(this);
    digits->MeasureText(size, &dc, "999999.");
    w = size.cx;
  }
  m_rcPriceAxis.SetRect(r.right - w, r.top, r.right, r.bottom);
  // The chart and the time axis both end two pixels left of the price axis.
  r.right -= w + 2;
  const int f = TlbFontHeight(digits);
  // One and a half text lines plus 2 pixels: a font height of 12 gives 12 + 6 + 2 = 20.
  m_rcTimeAxis.SetRect(r.left, r.bottom - f / 2 - f - 2, r.right, r.bottom);
  r.bottom = m_rcTimeAxis.top;
  m_rcChart = r;
  PlaceButtons();
}

void CTLBChartWnd::PlaceButtons() {
  const CRect strip = m_rcButtonStrip;
  const int h = strip.Height();
  for (int i = 0; i < kFreqButtonCount; ++i) {
    CQOTwoStateBtn& button = m_btnFreq[i];
    if (!button.GetSafeHwnd()) continue;
    // Button i needs a 2 pixel inset and i + 1 cells of 16 pixels, so the eighth needs a strip 130
    // pixels wide. One that does not fit is hidden.
    const bool fits = strip.right >= strip.left + 18 + kTlbFreqButtonCell * i;
    if (fits)
      button.MoveWindow(strip.left + 2 + kTlbFreqButtonCell * i,
                        strip.top + (h - kTlbFreqButtonCell) / 2, kTlbFreqButtonCell,
                        kTlbFreqButtonCell + (h - kTlbFreqButtonCell) % 2);
    button.ShowWindow(fits ? SW_SHOW : SW_HIDE);
  }
}

// This chart has one area, the boxes. The other rectangles are emptied so that loops which skip
// empty ones pass just area 0 on.
void CTLBChartWnd::SplitAreas() {
  CKChartModeData* data = GetModeData();
  if (!data || !data->GetFont(1)) return;
  for (CRect& rc : m_rcAreas) rc.SetRectEmpty();
  if (m_rcChart.Height() <= 0) return;
  m_nAreaCount = 1;
  m_bMainShown = data->IsMainChartShown(data->GetFreq());
  m_rcAreas[0] = m_rcChart;
  if (m_pTLBObj) m_pTLBObj->SetAreaRect(0, m_rcAreas[0]);
}

void CTLBChartWnd::PositionCursorPopups() {
  CToolMgr* mgr = GetToolMgr();
  if (mgr && mgr->GetCurrentToolId() != 0) UpdateCursorPopups();
}

// Stores the cursor before drawing it, so UpdateCursorPopups can place the popups again after a
// layout change without a new mouse event.
void CTLBChartWnd::ShowValueLabel(double dValue, int nArea, ToolAnchor anchor, COLORREF /*crColor*/,
                                  bool bShow) {
  m_dCursorPrice = dValue;
  m_nCursorArea = nArea;
  m_cursorAnchor = anchor;
  m_bCursorPopups = bShow;
  UpdateCursorPopups();
}

// Places both popups from the stored cursor, or hides them when the cursor is off or the frequency
// is unsupported.
void CTLBChartWnd::UpdateCursorPopups() {
  CKChartModeData* data = GetModeData();
  std::string priceText, dateText;
  POINT pricePt{}, datePt{};
  bool placed = false;
  if (m_nCursorArea >= 0 && m_nCursorArea < kAreaCount && m_pTLBObj && data) {
    // Works on a copy, so the price is put in without changing the stored anchor.
    ToolAnchor anchor = m_cursorAnchor;
    anchor.dValue = m_dCursorPrice;
    placed = m_pTLBObj->FormatCursorValues(
        GetStockKey(), anchor, m_nCursorArea, m_rcAreas[m_nCursorArea], m_rcPriceAxis, m_rcTimeAxis,
        &priceText, &dateText, &pricePt, &datePt, m_pTLBObj->GetLogScale());
  }
  CFontRef* small = data ? data->GetSmallerFont(1) : nullptr;
  CFont* font = small ? small->GetFont() : nullptr;
  // Text and font are set first because they decide the popup's size, and the position depends on
  // that size.
  const auto place = [&](CToolYValueWnd& popup, const std::string& text, CPoint at, bool date) {
    if (!popup.GetSafeHwnd()) return;
    std::string old;
    popup.GetWindowText(old);
    popup.SetWindowText(text.c_str());
    popup.SetFontAndFit(font);
    CRect rc;
    popup.GetWindowRect(&rc);
    // The price popup is centred on its point; the date popup's top lies half its height below its
    // point.
    CPoint pos(at.x, date ? at.y + rc.Height() / 2 : at.y - rc.Height() / 2);
    // The date popup ends at the price axis's right edge at the most.
    if (date && pos.x + rc.Width() > m_rcPriceAxis.right) pos.x = m_rcPriceAxis.right - rc.Width();
    // GetWindowRect reports screen coordinates while the target position is in client ones, so
    // they are converted before comparing.
    ScreenToClient(&rc);
    // The popup is moved and redrawn just when its text, position or visibility differs, which
    // spares repaints while the cursor rests.
    if (old != text || rc.TopLeft() != pos || !popup.IsWindowVisible()) {
      popup.SetWindowPos(nullptr, pos.x, pos.y, 0, 0,
                         SWP_NOOWNERZORDER | SWP_SHOWWINDOW | SWP_NOACTIVATE | SWP_NOSIZE);
      popup.UpdateWindow();
    }
  };
  if (m_bCursorPopups && m_nCursorArea >= 0 && IsFreqSupported()) {
    // A cursor that cannot be placed keeps the popups' last texts.
    if (placed) {
      place(m_wndPricePopup, priceText, pricePt, false);
      place(m_wndDatePopup, dateText, datePt, true);
    }
    return;
  }
  // Hiding keeps size and position, so the next showing starts from there.
  for (CToolYValueWnd* popup : {&m_wndPricePopup, &m_wndDatePopup})
    if (popup->GetSafeHwnd() && popup->IsWindowVisible())
      popup->SetWindowPos(nullptr, 0, 0, 0, 0,
                          SWP_NOOWNERZORDER | SWP_HIDEWINDOW | SWP_NOMOVE | SWP_NOSIZE);
}

// ---- The visible slots ----

void CTLBChartWnd::SetFirstVisible(int n) {
  // The model reads its own copy of this index for scaling and labels, so changes go through this
  // setter instead of the field.
  m_nFirstVisible = std::max(n, 0);
  if (m_pTLBObj) m_pTLBObj->SetFirstVisibleBox(m_nFirstVisible);
}

void CTLBChartWnd::SetLastVisible(int n) {
  m_nLastVisible = std::max(n, 0);
  if (m_pTLBObj) m_pTLBObj->SetLastVisibleBox(m_nLastVisible);
}

// Counts the boxes and the reserve, but not less than the view: 100 boxes with a reserve of 3 give
// 103 slots, while 10 boxes in a view of 25 give 25.
void CTLBChartWnd::FitTotalSlots() {
  m_nTotalSlots = std::max(m_nVisibleCount, GetBoxCount() + m_nRightReserve);
}

void CTLBChartWnd::CalcXOffset() {
  const int w = CurrentBarWidth();
  // With too few boxes the offset is one bar. Otherwise it is the width left beside the slots: 206
  // pixels with 25 slots of 8 leave 206 - 200 - 2 = 4.
  if (GetBoxCount() < m_nVisibleCount)
    m_nXOffset = w;
  else
    m_nXOffset = m_rcChart.right - w * (m_nLastVisible - m_nFirstVisible + 1) - m_rcChart.left - 2;
  if (m_nXOffset < 0) m_nXOffset = 0;
}

// Pulls the view back inside the slots and returns how far its end moved. With 50 slots, a view of
// 25 and a last slot of 60, the end becomes 49, the first slot 25 and the result 11.
int CTLBChartWnd::ClampToEnd() {
  FitTotalSlots();
  const int old = m_nLastVisible;
  const int c = std::min(m_nLastVisible, m_nTotalSlots - 1);
  SetFirstVisible(m_nVisibleCount == 0 ? c : std::max(0, c - m_nVisibleCount + 1));
  SetLastVisible(c);
  return old - c;
}

// ---- Loading ----

void CTLBChartWnd::ResetFetch() {
  // The count, its history and the position in that history are cleared together, because the
  // position is an index into the list.
  m_nTotalSlots = 0;
  m_bFetchDone = false;
  m_nFetchCount = 0;
  m_nFetchHistoryPos = 0;
  m_fetchHistory.clear();
}

bool CTLBChartWnd::LoadRange(CStockKey* pKey) {
  // The object holds fetchCount bars: the view's slots and the history before them.
  const int lookback = std::max(0, m_nFetchCount - m_nVisibleCount);
  return m_pTLBObj->SetDataRange(pKey, m_nVisibleCount, m_nVisibleCount, lookback);
}

bool CTLBChartWnd::BuildAllBoxes() {
  CStockKey* key = GetStockKey();
  if (m_nLastVisible < m_nFirstVisible || !key) return false;
  return m_pTLBObj->BuildBoxes(key) > 0;
}

bool CTLBChartWnd::UpdateNewBoxes(int nFirst, int nLast, int nNew) {
  CStockKey* key = GetStockKey();
  return nLast >= nFirst && key && m_pTLBObj->UpdateBoxes(key, nFirst, nLast, nNew) > 0;
}

// Raises the fetch count by one step, unless fetching is done, and loads that range. With the done
// flag set it reloads at the current count, which gives the callers below their final pass.
bool CTLBChartWnd::FetchMore(CStockKey* pKey, CKChartModeData* pData) {
  if (m_pTLBObj->GetBarCount() <= 0 || !pData) return false;
  if (!m_bFetchDone) m_nFetchCount += kFetchStep;
  m_pTLBObj->ClearIndicators();
  if (!LoadRange(pKey)) {
    // A failed load drops the fetch state, so the next attempt starts from a count of zero.
    ResetFetch();
    return false;
  }
  return EnsureEnoughBoxes(pKey, pData);
}

// Rebuilds the boxes and decides whether more bars are needed. It and FetchMore call each other;
// the rounds end when there are enough boxes, when the series holds fewer bars than asked for, or
// when the done flag is set.
bool CTLBChartWnd::EnsureEnoughBoxes(CStockKey* pKey, CKChartModeData* pData) {
  if (!pKey || !pData) return false;
  m_pTLBObj->BuildBoxes(pKey);
  const int n = m_pTLBObj->GetBoxCount();
  if (m_bFetchDone) return true;
  const int bars = m_pTLBObj->GetBarCount();
  if (n > 0 && bars >= m_nFetchCount) {
    // Asks for three views of boxes, so a chart of 25 slots wants 75 before it stops fetching.
    if (n < 3 * FitBoxCount(m_rcChart.Width(), pData->GetBarWidth())) return FetchMore(pKey, pData);
    // With no width yet, FitBoxCount reports 1 and three boxes would seem enough. The flag stays
    // off, so a later sizing can fetch more.
    if (m_rcChart.Width() > 0) m_bFetchDone = true;
    return true;
  }
  if (n > 0) {
    // Every bar is held: one last load takes them all.
    m_bFetchDone = true;
    FetchMore(pKey, pData);
    return true;
  }
  if (bars < 1) return true;
  // The flag is set before the call, because the nested EnsureEnoughBoxes then returns straight
  // after building.
  m_bFetchDone = true;
  FetchMore(pKey, pData);
  return true;
}

// Forward fetches a larger range and notes its count; backward returns to the count noted before
// it.
bool CTLBChartWnd::FetchStep(CStockKey* pKey, CKChartModeData* pData, bool bForward) {
  if (bForward) {
    m_bFetchDone = false;
    FetchMore(pKey, pData);
    // A count already in the list means the fetch did not move on, and the caller then keeps its
    // view unshifted.
    if (std::find(m_fetchHistory.begin(), m_fetchHistory.end(), m_nFetchCount) !=
        m_fetchHistory.end())
      return false;
    m_fetchHistory.push_back(m_nFetchCount);
    ++m_nFetchHistoryPos;
    return true;
  }
  // From position 1 this goes back to entry 0. At the start it stays on 0 and reports failure.
  if (--m_nFetchHistoryPos < 0) {
    m_nFetchHistoryPos = 0;
    return false;
  }
  m_nFetchCount = m_fetchHistory[static_cast<size_t>(m_nFetchHistoryPos)];
  // Keeps FetchMore from adding a step to the count just restored.
  m_bFetchDone = true;
  FetchMore(pKey, pData);
  return true;
}

// Loads the key's bars from scratch and shows the newest end. The slot count has to be known
// first, because the lookback and the right reserve are derived from it.
bool CTLBChartWnd::LoadData(CStockKey* pKey, int /*nFreq*/, bool bForce) {
  CKChartModeData* data = GetModeData();
  if (!pKey || !data || !m_pTLBObj) return false;
  ResetFetch();
  m_pTLBObj->SetModeData(data);
  CColorScheme* colors = GetFrameColorTable();
  CRect client;
  GetClientRect(&client);
  // Without a client size the default count stands in for the one measured from the chart.
  m_nVisibleCount = client.Width() <= 0 || client.Height() <= 0
                        ? kDefaultVisible
                        : FitBoxCount(m_rcChart.Width(), data->GetBarWidth());
  m_nRightReserve = ReserveFor(m_nVisibleCount);
  m_pTLBObj->SetRightReserve(m_nRightReserve);
  // A forced reload lets go of the key's series first.
  if (!m_pTLBObj->LoadBars(colors, pKey, true, bForce) || !FetchMore(pKey, data)) return false;
  // This first entry belongs to history position 0, which FetchStep goes back to.
  m_fetchHistory.push_back(m_nFetchCount);
  FitTotalSlots();
  // The last slot is set before the first, which is counted back from it.
  SetLastVisible(m_nTotalSlots - 1);
  SetFirstVisible(m_nVisibleCount < 1 ? m_nLastVisible : m_nLastVisible - m_nVisibleCount + 1);
  int changed = 0;
  if (!CalcKChartInfo(true, &changed)) {
    ResetFetch();
    return false;
  }
  ReanchorTools(FALSE);
  CalcTimeAxis(true);
  PositionCursorPopups();
  CheckFreqButton();
  CKChartPaneWnd* pane = GetKChartPane();
  if (!pane) return false;
  // Sent, not posted, so the pane has handled the new layout before its repaint is requested.
  pane->SendMessage(QOM_RELAYOUT, 0, 0);
  pane->Invalidate(FALSE);
  return true;
}

bool CTLBChartWnd::CalcKChartInfo(bool bFull, int* pChanged) {
  CStockKey* key = GetStockKey();
  CKChartModeData* data = GetModeData();
  if (!key || !data || !m_pTLBObj) return false;
  CalcXOffset();
  // The pair starts inverted, so any box value replaces it, and the model recognises these numbers
  // as an empty view.
  double mx = -1e8, mn = 1e8;
  m_pTLBObj->SetAreaRect(0, m_rcAreas[0]);
  m_pTLBObj->CalcMainChartRange(key, data, 0, m_nLastVisible, &mx, &mn, bFull,
                                data->GetShowHighLowPrice(), m_pTLBObj->GetLogScale());
  // The flag is just raised, not cleared, so callers start it at 0. It may be null when the caller
  // does not care.
  if (pChanged && (mx != m_areaMax[0] || mn != m_areaMin[0])) *pChanged = 1;
  m_areaMax[0] = mx;
  m_areaMin[0] = mn;
  // The overlays' titles are laid out here; the paint draws them where they were placed.
  CClientDC dc(this);
  m_pTLBObj->CalcMainChartTitleRects(&dc, key, data, &m_rcAreas[0], key->GetDecimalPt(),
                                     key->GetSymbolType(), &m_areaTitleRects[0]);
  return true;
}

void CTLBChartWnd::CalcTimeAxis(bool bChoose) {
  CStockKey* key = GetStockKey();
  CKChartModeData* data = GetModeData();
  if (!key || !data || !m_pTLBObj || m_rcChart.IsRectEmpty()) return;
  CClientDC dc(this);
  CFontRef* font = data->GetSmallerFont(1);
  // The label font is selected because the model measures text with this device context. The
  // former font goes back before the context is released.
  CFont* old = font && font->GetFont() ? dc.SelectObject(font->GetFont()) : nullptr;
  m_pTLBObj->CalcDateLabels(&dc, key, data, m_rcChart, m_rcTimeAxis.right, 0, bChoose);
  if (old) dc.SelectObject(old);
}

// ---- Scrolling ----

void CTLBChartWnd::UpdateScrollBar(int nRange, int nPage, int nPos) {
  CKChartPaneWnd* pane = GetKChartPane();
  if (!pane) return;
  SCROLLINFO info{};
  // The size in bytes of SCROLLINFO, seven fields of four bytes.
  info.cbSize = 28;
  // SIF_DISABLENOSCROLL greys the bar out instead of removing it when one page covers the range,
  // so the pane keeps its client size.
  info.fMask = SIF_RANGE | SIF_PAGE | SIF_POS | SIF_DISABLENOSCROLL;
  info.nMin = 0;
  // The maximum is inclusive: 103 slots run from 0 to 102, and with a page of 25 the furthest
  // position is 78, the first visible slot at the newest end.
  info.nMax = nRange > 0 ? nRange - 1 : 0;
  info.nPage = static_cast<UINT>(std::max(nPage, 0));
  info.nPos = nPos;
  info.nTrackPos = nPos;
  pane->SetScrollInfo(&info, TRUE);
  ReanchorTools(FALSE);
}

// Shifts the view by nDelta slots within the scroll range and recalculates scale and labels. It
// returns false when nothing moved or a calculation failed, so callers repaint just after a real
// move.
bool CTLBChartWnd::MoveVisibleRange(int nDelta) {
  CKChartModeData* data = GetModeData();
  CStockKey* key = GetStockKey();
  CKChartPaneWnd* pane = GetKChartPane();
  if (!data || !key || !pane || !m_pTLBObj) return false;
  SCROLLINFO info{};
  if (!pane->GetScrollInfo(&info)) return false;
  const int page = static_cast<int>(info.nPage);
  int first, last;
  if (nDelta < 0) {
    // The edge in the direction of travel is clamped and the other derived from the page: from
    // slot 10, a move of -25 stops at 0 and the view ends at page - 1.
    first = std::max(m_nFirstVisible + nDelta, info.nMin);
    nDelta = first - m_nFirstVisible;
    last = first + page - 1;
  } else {
    last = std::min(m_nLastVisible + nDelta, info.nMax);
    nDelta = last - m_nLastVisible;
    first = last - page + 1;
  }
  if (first == m_nFirstVisible && last == m_nLastVisible) return false;
  if (m_nFetchCount < m_pTLBObj->GetBarCount() && nDelta < 0 && first >= 0 &&
      first <= kLoadMoreTrigger && first < GetBoxCount() && FetchStep(key, data, true)) {
    // The boxes were built again with older history in front.
    FitTotalSlots();
    first = kLoadMoreTrigger;
    last = std::min(m_nVisibleCount + kLoadMoreTrigger - 1, m_nTotalSlots - 1);
  }
  SetFirstVisible(first);
  SetLastVisible(last);
  int changed = 0;
  // The range is reset here, so the price scale follows the boxes now in view.
  if (!CalcKChartInfo(true, &changed)) return false;
  CalcTimeAxis(false);
  UpdateScrollBar(m_nTotalSlots, page, m_nFirstVisible);
  return true;
}

// Takes a long thumb move in steps of almost a page and leaves the rest in *pDelta for the caller.
// With 25 slots, 60 shrinks to 36 and then 12.
bool CTLBChartWnd::ScrollInPages(int* pDelta) {
  if (!pDelta || *pDelta == 0) return true;
  const int step = *pDelta < 0 ? 1 - m_nVisibleCount : m_nVisibleCount - 1;
  // A view of one slot gives a step of 0, which would loop for ever without the first test.
  while (step != 0 && std::abs(*pDelta) > std::abs(step)) {
    if (!MoveVisibleRange(step)) return false;
    *pDelta -= step;
  }
  Invalidate(FALSE);
  return true;
}

// Turns a scroll code into a slot delta and leaves limits and fetching to MoveVisibleRange.
void CTLBChartWnd::OnHScroll(int nCode, int nPos, CWnd* /*pBar*/) {
  int delta = 0;
  switch (nCode) {
    case kTlbSbLineLeft:
    case kTlbSbLeft:
      delta = -1;
      break;
    case kTlbSbLineRight:
    case kTlbSbRight:
      delta = 1;
      break;
    case kTlbSbPageLeft:
      // One less than a full view, so a slot of the old page stays visible.
      delta = 1 - m_nVisibleCount;
      break;
    case kTlbSbPageRight:
      delta = m_nVisibleCount - 1;
      break;
    case kTlbSbThumbPosition:
    case kTlbSbThumbTrack: {
      CKChartPaneWnd* pane = GetKChartPane();
      SCROLLINFO info{};
      if (!pane || !pane->GetScrollInfo(&info)) return;
      // The thumb reports an absolute position, so the distance from the bar's current one is
      // taken.
      delta = nPos - info.nPos;
      if (!ScrollInPages(&delta)) return;
      break;
    }
    default:
      return;
  }
  if (MoveVisibleRange(delta)) Repaint();
}

void CTLBChartWnd::ScrollBars(int nCount) {
  if (MoveVisibleRange(nCount)) Invalidate(FALSE);
}

// UpdateWindow paints before returning, where ScrollBars leaves it to the next paint message.
void CTLBChartWnd::Repaint() {
  Invalidate(FALSE);
  UpdateWindow();
}

// ---- Pane operations ----

void CTLBChartWnd::InitChart() {
  CTABaseWnd::InitChart();
  CKChartModeData* data = GetModeData();
  if (data && m_pTLBObj) {
    // Coordinate type 2 is the logarithmic scale; it is set before the load below, which computes
    // the price range with it.
    m_pTLBObj->SetLogScale(data->GetCoordType() == 2);
    m_nSelectedArea = data->GetSelectedArea();
    if (data->GetChartType(data->GetFreq()) == kTlbMainChartTypeOnlySubs) {
      m_nSelectedArea = 1;
      data->SetSelectedArea(1);
    }
  }
  CRect client;
  GetClientRect(&client);
  Layout(client);
  SplitAreas();
  CStockKey* key = GetStockKey();
  LoadData(key, GetFreq(key, data), false);
  UpdateScrollBar(m_nTotalSlots, m_nVisibleCount, m_nFirstVisible);
  Repaint();
}

void CTLBChartWnd::OnSize(UINT nType, int cx, int cy) {
  CTABaseWnd::OnSize(nType, cx, cy);
  CKChartModeData* data = GetModeData();
  if (nType == SIZE_MINIMIZED || cx == 0 || cy == 0 || !data) return;
  if (!IsUpdatePending()) {
    PositionCursorPopups();
    SetLastSize(cx, cy);
    Invalidate(FALSE);
    return;
  }
  CStockKey* key = GetStockKey();
  CRect client(0, 0, cx, cy);
  // No chart rectangle yet means this is the first usable size, so everything is laid out and
  // loaded.
  if (m_rcChart.IsRectEmpty()) {
    Layout(client);
    SplitAreas();
    LoadData(key, GetFreq(key, data), false);
  } else {
    Layout(client);
    SplitAreas();
    if (key && GetBoxCount() > 0) {
      bool ok = true;
      // Only the width changes the number of slots. A change of height alone needs just a new
      // scale.
      if (cx != GetLastSize().cx) {
        m_nVisibleCount = FitBoxCount(m_rcChart.Width(), data->GetBarWidth());
        m_nRightReserve = ReserveFor(m_nVisibleCount);
        m_pTLBObj->SetRightReserve(m_nRightReserve);
        FitTotalSlots();
        if (m_nVisibleCount >= 1) {
          // The last slot stays in place and the first moves, so widening the window uncovers
          // older boxes.
          SetFirstVisible(m_nLastVisible - m_nVisibleCount + 1);
          SetLastVisible(m_nFirstVisible + m_nVisibleCount - 1);
        }
        ClampToEnd();
        ok = m_pTLBObj->ResizeDataRange(key, m_nVisibleCount, m_nVisibleCount,
                                        std::max(0, m_nFetchCount - m_nVisibleCount)) &&
             EnsureEnoughBoxes(key, data);
        if (ok) {
          // The rebuild can change the number of boxes, so slots and view are fitted a second
          // time.
          FitTotalSlots();
          ClampToEnd();
        }
      }
      int changed = 0;
      if (ok && CalcKChartInfo(true, &changed)) CalcTimeAxis(true);
    } else {
      LoadData(key, GetFreq(key, data), false);
    }
  }
  UpdateScrollBar(m_nTotalSlots, m_nVisibleCount, m_nFirstVisible);
  PositionCursorPopups();
  SetLastSize(cx, cy);
  Invalidate(FALSE);
}

void CTLBChartWnd::OnSymbolChanged() {
  CStockKey* key = GetStockKey();
  CKChartModeData* data = GetModeData();
  LoadData(key, GetFreq(key, data), false);
  UpdateScrollBar(m_nTotalSlots, m_nVisibleCount, m_nFirstVisible);
  // The old cursor index referred to the former symbol's boxes, so it is cleared before the tool
  // cursor is placed.
  if (m_pTLBObj) m_pTLBObj->SetCursorBar(-1);
  PutToolCursorOnCursorBox(true);
  if (data && m_pTLBObj) {
    CRect name = m_rcTitle;
    CClientDC dc(this);
    m_pTLBObj->MeasureSymbolTitle(&dc, data, &name);
    SetChartRect(name);
  }
  Invalidate(FALSE);
}

void CTLBChartWnd::OnDataReload() {
  CStockKey* key = GetStockKey();
  // The forced load makes the model release the series it holds, where a symbol change can keep
  // them.
  LoadData(key, GetFreq(key, GetModeData()), true);
  UpdateScrollBar(m_nTotalSlots, m_nVisibleCount, m_nFirstVisible);
  Repaint();
}

void CTLBChartWnd::OnFontChanged() {
  CKChartModeData* data = GetModeData();
  CStockKey* key = GetStockKey();
  CRect client;
  GetClientRect(&client);
  Layout(client);
  SplitAreas();
  if (!data || !key || !m_pTLBObj) {
    Invalidate(FALSE);
    return;
  }
  // Other font heights change the title and axis sizes, so the main area's new height is stored.
  data->SetMainY(data->GetFreq(), m_rcAreas[0].Height());
  m_nVisibleCount = FitBoxCount(m_rcChart.Width(), data->GetBarWidth());
  m_nRightReserve = ReserveFor(m_nVisibleCount);
  m_pTLBObj->SetRightReserve(m_nRightReserve);
  ClampToEnd();
  int changed = 0;
  if (LoadRange(key) && EnsureEnoughBoxes(key, data) && CalcKChartInfo(true, &changed)) {
    CalcTimeAxis(true);
    UpdateScrollBar(m_nTotalSlots, m_nVisibleCount, m_nFirstVisible);
    if (CKChartPaneWnd* pane = GetKChartPane()) {
      std::vector<CRect> rects;
      for (const CRect& rc : m_rcAreas)
        if (!rc.IsRectEmpty()) rects.push_back(rc);
      pane->GetInspectWnd()->SetAreas(rects);
    }
  }
  Repaint();
}

void CTLBChartWnd::OnFreqChanged() {
  CKChartModeData* data = GetModeData();
  CStockKey* key = GetStockKey();
  if (GetToolMgr() && key && data) {
    const int freq = data->GetFreq();
    // Adjusted codes lie three above the plain ones, so without adjusted data 11 falls back to 8.
    if (!key->IsAdjustDataAvailable() && TlbFU::IsAdjustDWM(freq)) data->SetFreq(freq - 3);
    CRect client;
    GetClientRect(&client);
    Layout(client);
    SplitAreas();
    PositionCursorPopups();
    LoadData(key, GetFreq(key, data), false);
    UpdateScrollBar(m_nTotalSlots, m_nVisibleCount, m_nFirstVisible);
    // The tool is started again once the new boxes exist, because a drag in progress referred to
    // the old ones.
    if (GetToolMgr()->IsToolActiveOn(this)) {
      CancelToolDrag();
      ActivateTool();
    }
    PutToolCursorOnCursorBox(false);
  }
  Repaint();
}

// Moves the tool cursor to the close, date and time of the model's cursor box. Nothing happens
// when no tool is active here or the model has no such box.
void CTLBChartWnd::PutToolCursorOnCursorBox(bool bAfterSymbolChange) {
  CToolMgr* mgr = GetToolMgr();
  CKChartModeData* data = GetModeData();
  int32_t close = 0, date = 0, time = 0;
  if (!mgr || !data || !m_pTLBObj || !mgr->IsToolActiveOn(this) ||
      !m_pTLBObj->GetCursorBoxInfo(GetStockKey(), &close, &date, &time))
    return;
  MoveToolCursor(TRUE, FALSE, close, date, time);
  ShowToolCursor(TRUE, bAfterSymbolChange ? TRUE : FALSE);
  SetCursorAtLastBar(TRUE);
}

void CTLBChartWnd::OnChartSettingChanged() {
  CStockKey* key = GetStockKey();
  CKChartModeData* data = GetModeData();
  CToolMgr* mgr = GetToolMgr();
  // The tool lets go of what it held on the old boxes and comes back once they are rebuilt.
  const bool toolActive = mgr && mgr->IsToolActiveOn(this);
  if (toolActive) {
    CancelToolDrag();
    ActivateTool();
    MoveToolCursor(0, 0, 0, 0, 0);
  }
  if (key && data && m_pTLBObj) {
    int changed = 0;
    if (LoadRange(key) && EnsureEnoughBoxes(key, data) && CalcKChartInfo(true, &changed)) {
      // The overlay parameters are stored after a successful rebuild, so settings that could not
      // be loaded are not kept this way.
      data->StoreOverlayParamsForCurrentFreq();
      CalcTimeAxis(true);
      m_pTLBObj->SetCursorBar(-1);
    }
  }
  if (toolActive) ShowToolCursor(FALSE, FALSE);
  Repaint();
}

// Takes over new settings and picks the lightest update for what changed. A change of font, of
// coordinates or of nothing relevant returns early; a change of symbol, frequency or TLB setting
// goes on to the full load at the end.
void CTLBChartWnd::ApplyModeData(CKChartModeData* pNewData, CKChartModeData* pOldData,
                                 int /*nReserved*/) {
  CKChartModeData* data = GetModeData();
  if (!pNewData || !data || !m_pTLBObj) return;
  // Removed before the copy below, while the settings they were registered under are still in
  // place; they are added again afterwards.
  m_pTLBObj->RemoveTADataTypes(GetStockKey());
  std::string oldSymbol, newSymbol;
  data->GetSymbolID(oldSymbol);
  // The old values are read now because CopyFrom overwrites them in the same object.
  const int oldFreq = data->GetFreq();
  int oldTLB = 0;
  data->GetTLBSetting(oldTLB);
  const int oldCoord = data->GetCoordType();
  const int oldFont = data->GetFontSize();
  if (pNewData != data) data->CopyFrom(*pNewData);
  (void)pOldData;
  m_pTLBObj->SetLogScale(data->GetCoordType() == 2);
  m_pTLBObj->AddTADataTypes(GetStockKey());
  int newTLB = 0;
  data->GetTLBSetting(newTLB);
  const int freq = data->GetFreq();
  data->SetMainY(freq,
                 m_nAreaCount == 1 && m_bMainShown ? m_rcAreas[0].Height() : kTlbMainYWithoutArea);
  CRect client;
  GetClientRect(&client);
  Layout(client);
  SplitAreas();
  PositionCursorPopups();
  data->GetSymbolID(newSymbol);
  if (newSymbol != oldSymbol) {
    OnSymbolChanged();
  } else if (freq == oldFreq && data->GetFontSize() != oldFont) {
    OnFontChanged();
    return;
  } else if (freq == oldFreq && newTLB == oldTLB) {
    // Switching the coordinates keeps boxes and slots, so recalculating the scale is enough.
    if (data->GetCoordType() != oldCoord) CalcKChartInfo(true, nullptr);
    Repaint();
    return;
  } else if (freq == oldFreq) {
    data->SetTLBForAllFreqs(newTLB);
  } else {
    OnFreqChanged();
  }
  m_nSelectedArea = data->GetChartType(freq) == kTlbMainChartTypeOnlySubs ? 1 : 0;
  data->SetSelectedArea(m_nSelectedArea);
  CStockKey* key = GetStockKey();
  LoadData(key, GetFreq(key, data), false);
  UpdateScrollBar(m_nTotalSlots, m_nVisibleCount, m_nFirstVisible);
  PassAreasToInspector(data->IsMainChartShown(freq));
  Repaint();
}

int CTLBChartWnd::OnColorChanged() {
  // The popups are child windows cut out of this window's painting, so they need their own
  // repaint.
  if (m_wndPricePopup.GetSafeHwnd() && m_wndPricePopup.IsWindowVisible()) {
    m_wndPricePopup.Invalidate(FALSE);
    m_wndDatePopup.Invalidate(FALSE);
  }
  Repaint();
  return 1;
}

// Returns 1 for the three zoom commands, even when the zoom is already at its limit, and 0 for
// other ids.
int CTLBChartWnd::OnZoom(int nCommandId) {
  CKChartModeData* data = GetModeData();
  CStockKey* key = GetStockKey();
  CKChartPaneWnd* pane = GetKChartPane();
  if (!data || !m_pTLBObj) return 0;
  const UINT id = static_cast<UINT>(nCommandId);
  if (id == kTlbZoomReset) {
    data->ResetZoom();
    LoadData(key, GetFreq(key, data), false);
    UpdateScrollBar(m_nTotalSlots, m_nVisibleCount, m_nFirstVisible);
    PutToolCursorOnCursorBox(false);
    if (pane) pane->SetFocus();
    Repaint();
    return 1;
  }
  bool changed = false;
  if (id == kTlbZoomIn) {
    // Wider boxes until they fill the width or the zoom cannot grow.
    do {
      // Wider bars mean fewer slots. With 20 boxes, a reserve of 3 and 40 slots the loop goes on
      // until 23 or fewer slots are left, or ZoomIn reports no change.
      changed = data->ZoomIn() != 0;
      if (changed) m_nVisibleCount = FitBoxCount(m_rcChart.Width(), data->GetBarWidth());
    } while (changed && GetBoxCount() + m_nRightReserve < m_nVisibleCount);
  } else if (id == kTlbZoomOut) {
    // Everything already fits, so narrower bars would just add empty slots.
    if (m_nVisibleCount >= GetBoxCount() + m_nRightReserve) return 1;
    changed = data->ZoomOut() != 0;
  } else {
    return 0;
  }
  if (changed && key) {
    // Measured again because the zoom-out branch has changed the bar width without updating the
    // count.
    m_nVisibleCount = FitBoxCount(m_rcChart.Width(), data->GetBarWidth());
    m_nRightReserve = ReserveFor(m_nVisibleCount);
    m_pTLBObj->SetRightReserve(m_nRightReserve);
    if (m_nVisibleCount < GetBoxCount() + m_nRightReserve) {
      ClampToEnd();
      if (m_nVisibleCount >= 1) {
        SetFirstVisible(m_nLastVisible - m_nVisibleCount + 1);
        SetLastVisible(m_nFirstVisible + m_nVisibleCount - 1);
      }
    } else {
      // When the boxes fit, the view starts at slot 0 and there is nothing to scroll.
      m_nTotalSlots = m_nVisibleCount;
      SetFirstVisible(0);
      SetLastVisible(m_nTotalSlots - 1);
    }
    UpdateScrollBar(m_nTotalSlots, m_nVisibleCount, m_nFirstVisible);
    if (LoadRange(key) && EnsureEnoughBoxes(key, data)) {
      // The load may have added boxes, so the slots are counted again before scale and scroll bar
      // are set.
      FitTotalSlots();
      CalcKChartInfo(true, nullptr);
      CalcTimeAxis(true);
      UpdateScrollBar(m_nTotalSlots, m_nVisibleCount, m_nFirstVisible);
    }
  }
  if (pane) pane->SetFocus();
  Repaint();
  return 1;
}

bool CTLBChartWnd::IsPassThroughKey(const MSG* pMsg) {
  return pMsg && pMsg->message == WM_CHAR && pMsg->wParam == ' ';
}

// Maps keys for keyboard types 0 and 1 and ignores others. Type 0 scrolls but returns false, while
// type 1 returns true for the keys it handles.
bool CTLBChartWnd::OnKeyDown(int nKey, int /*nRepeat*/, int /*nFlags*/) {
  CSysParam* param = GetSysParam();
  const int layout = param ? param->GetKeyBoardType() : 0;
  if (layout != 0 && layout != 1) return false;
  const bool ctrl = TlbCtrlDown();
  const UINT key = static_cast<UINT>(nKey);
  // Tested before the plain Enter key below, which would otherwise take Ctrl+Enter as a change of
  // area.
  if (ctrl && (key == VK_RETURN || key == VK_UP)) {
    ToggleMaximizeArea();
    return layout == 1;
  }
  if (key == VK_RETURN || key == VK_SPACE) {
    SelectNextArea(true);
    return layout == 1;
  }
  const int boxes = GetBoxCount();
  int delta = 0;
  bool handled = false;
  switch (key) {
    case VK_PRIOR:
      delta = layout == 0 ? 1 - m_nVisibleCount : 0;
      break;
    case VK_NEXT:
      delta = layout == 0 ? m_nVisibleCount - 1 : 0;
      break;
    case VK_LEFT:
      // The arrows move one slot in type 0 and almost a page in type 1.
      delta = layout == 0 ? -1 : 1 - m_nVisibleCount;
      handled = true;
      break;
    case VK_RIGHT:
      delta = layout == 0 ? 1 : m_nVisibleCount - 1;
      handled = true;
      break;
    case VK_HOME:
      // The distance covers the whole chart on purpose; MoveVisibleRange cuts it off at the first
      // slot.
      delta = layout == 0 ? 0 : 1 - boxes;
      handled = true;
      break;
    case VK_END:
      delta = layout == 0 ? 0 : boxes - 1;
      handled = true;
      break;
    default:
      break;
  }
  ScrollBars(delta);
  return layout == 1 && handled;
}

// Moves the selection on, wrapping at the ends, and repaints the old and the new area. A maximised
// area keeps its selection.
void CTLBChartWnd::SelectNextArea(bool bForward) {
  CKChartModeData* data = GetModeData();
  if (!data || m_nAreaCount <= 0 || data->HasMaximizedArea(data->GetFreq())) return;
  InvalidateRect(&m_rcAreas[m_nSelectedArea], FALSE);
  // Adding the count before the modulo keeps a backward step from slot 0 from going negative: with
  // 3 areas it gives 2.
  m_nSelectedArea = bForward ? (m_nSelectedArea + 1) % m_nAreaCount
                             : (m_nSelectedArea + m_nAreaCount - 1) % m_nAreaCount;
  if (m_nSelectedArea == 0 && data->GetChartType(data->GetFreq()) == kTlbMainChartTypeOnlySubs)
    m_nSelectedArea = 1;
  data->SetSelectedArea(m_nSelectedArea);
  // The selection may have been forced to 1 above, so it is checked against the array before use.
  if (m_nSelectedArea < kAreaCount) InvalidateRect(&m_rcAreas[m_nSelectedArea], FALSE);
}

void CTLBChartWnd::ToggleMaximizeArea() {
  // The box area has nothing to grow against here, but the maximised state is the pane's: it
  // shows on the standard chart and keeps the selection where it is until undone.
  CKChartModeData* data = GetModeData();
  if (!GetStockKey() || !data) return;
  const int freq = data->GetFreq();
  const bool maximized = data->HasMaximizedArea(freq);
  // The last area cannot be maximised while the kNewsSlot sub-chart is shown.
  if (!maximized && data->IsSubChartShown(freq, chart::detail::kNewsSlot) &&
      m_nSelectedArea == m_nAreaCount - 1)
    return;
  if (maximized)
    data->RestoreAreas(freq);
  else if (m_nSelectedArea == 0)
    data->SetAreaMaximized(freq, 1, -1);
  else
    data->SetAreaMaximized(freq, -1, ShownSubChartIndex(m_nSelectedArea));
  CRect client;
  GetClientRect(&client);
  Layout(client);
  SplitAreas();
  PositionCursorPopups();
  // Reloads and rescales for the changed layout, so it has to come after SplitAreas.
  OnChartSettingChanged();
  UpdateScrollBar(m_nTotalSlots, m_nVisibleCount, m_nFirstVisible);
  PassAreasToInspector(!m_rcAreas[0].IsRectEmpty());
  Repaint();
}

// Converts the k-th shown sub-chart, counted from 1, to its slot index. With slots 0, 2 and 5
// shown, k = 2 gives 2; a k beyond the shown ones gives -1.
int CTLBChartWnd::ShownSubChartIndex(int k) const {
  CKChartModeData* data = GetModeData();
  if (!data || k < 1) return -1;
  int seen = 0;
  for (int i = 0; i < CKChartModeData::SUB_COUNT; ++i)
    if (data->IsSubChartShown(data->GetFreq(), i) && ++seen == k) return i;
  return -1;
}

// The inspector gets the non-empty areas in their order, so an index in its list counts shown
// areas.
void CTLBChartWnd::PassAreasToInspector(bool bMainShown) {
  CKChartPaneWnd* pane = GetKChartPane();
  if (!pane) return;
  CInspectWnd* inspect = pane->GetInspectWnd();
  inspect->SetMainShown(bMainShown ? TRUE : FALSE);
  std::vector<CRect> rects;
  for (const CRect& rc : m_rcAreas)
    if (!rc.IsRectEmpty()) rects.push_back(rc);
  inspect->SetAreas(rects);
}

// ---- Buttons ----

BOOL CTLBChartWnd::OnCommand(WPARAM wParam, LPARAM lParam) {
  // Clicks on the frequency buttons arrive here and are passed to the pane as its own commands;
  // the pane then takes the focus back from the button, so keys go on reaching it.
  const UINT id = LOWORD(wParam);
  if (id >= kFirstFreqButtonId && id < kFirstFreqButtonId + kFreqButtonCount) {
    if (CKChartPaneWnd* pane = GetKChartPane()) {
      pane->SendMessage(WM_COMMAND, CommandOfButton(static_cast<int>(id - kFirstFreqButtonId)), 0);
      pane->SetFocus();
    }
    return TRUE;
  }
  return CTABaseWnd::OnCommand(wParam, lParam);
}

void CTLBChartWnd::CheckFreqButton() {
  CKChartModeData* data = GetModeData();
  for (int i = 0; i < kFreqButtonCount; ++i) {
    if (!m_btnFreq[i].GetSafeHwnd()) continue;
    // At most one button matches. A frequency without a button, such as 11, leaves them all
    // unchecked.
    m_btnFreq[i].SetCheck(data && kTlbFreqButtons[i].nFreq == data->GetFreq() ? TRUE : FALSE);
  }
}
