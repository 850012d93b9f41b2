/*
 * Carries out the chart's steps on the windows, areas and chart model the caller passes in,
 * keeping no state of its own. LoadVisibleBars fits a BarRange to the loaded bars, AddRealtimeBars
 * moves it as bars arrive, and its first and last are what the indicator, scale and drawing steps
 * take. The caller sets capacity and blank before the first load, which reads both. Functions that
 * take the model as a plain pointer argument treat null as nothing found; those that take a
 * reference need a live model.
 */
#include "qo/tick/TickKLineSteps.h"

#include <algorithm>
#include <new>

#include "qo/base/FontRef.h"
#include "qo/chart/ChartTAServices.h"
#include "qo/chart/ToolPaneBase.h"
#include "qo/chart/ToolYValueWnd.h"
#include "qo/ta/TAObj.h"
#include "qo/tick/TickKLineRules.h"
#include "qoStock/StockKey.h"
#include "qoUI/QOIconButton.h"
#include "qoUtil/FrequencyUtility.h"
#include "toolkit/CommandBars.h"
#include "win/CmdUI.h"
#include "win/Dc.h"
#include "win/Menu.h"

namespace tickkline {

namespace {
// The main area's title starts right of the 16-pixel frequency button.
constexpr int kStepsButtonSize = 16;
// Matches CalcLayout, whose button starts 2 pixels inside the chart and ends at 18, so the title
// begins at the button's right edge.
constexpr int kStepsTitleIndent = kStepsButtonSize + 2;
constexpr COLORREF kStepsButtonMask = RGB(127, 127, 127);
}  // namespace

std::string RecordSymbol(const void* pRecord, size_t nSize) {
  const char* text = static_cast<const char*>(pRecord);
  // A symbol that fills its field has no terminator, so strnlen ends the text at nSize.
  return std::string(text, strnlen(text, nSize));
}

bool IsFreqNotice(CTAObj& ta, CStockKey* pKey, int nFreq, const void* pRecord, size_t offset) {
  // The null test must come first, as ReadAt does not check. ReadAt copies the bytes, so the
  // offset need not be aligned.
  return pRecord && ReadAt<int16_t>(pRecord, offset) == ta.GetHistFrequency(pKey, nFreq);
}

bool IsFreqCommand(UINT nId) { return CFrequencyUtility::SwitchFrequencyType(nId) >= 0; }

bool CreateChartChildren(CWnd& owner, CToolYValueWnd& value, CToolYValueWnd& time,
                         CQOIconButton& button, UINT nPopupId, UINT nButtonId, UINT nBitmap) {
  // The children start with an empty rectangle and need a later move. The popups also start
  // hidden, while the button is visible from the start.
  const CRect empty;
  for (CToolYValueWnd* popup : {&value, &time})
    if (!popup->Create(nullptr, nullptr, WS_CHILD | WS_CLIPSIBLINGS, empty, &owner, nPopupId))
      return false;
  if (!button.Create("", WS_CHILD | WS_VISIBLE | WS_CLIPSIBLINGS | BS_CENTER, empty, &owner,
                     nButtonId))
    return false;
  button.SetBitmap(nBitmap, kStepsButtonSize, kStepsButtonSize, 0, kStepsButtonMask);
  return true;
}

std::unique_ptr<CTAObj> NewChartModel() {
  std::unique_ptr<CTAObj> ta(new (std::nothrow) CTAObj);
  // The nothrow allocation answers null when memory runs out, so the services are set only on a
  // model that exists.
  if (ta) ta->SetServices(GetChartTAServices());
  return ta;
}

CSize MeasureScaleText(CWnd& wnd, CFontRef* pFont) {
  CSize size;
  if (!pFont || !wnd.GetSafeHwnd()) return size;
  CClientDC dc(&wnd);
  pFont->GetTextExtent(size, &dc, "999999.");
  return size;
}

void MoveToRect(CWnd& wnd, const CRect& rc) {
  // The move does not repaint; the caller has to invalidate what the window uncovered.
  if (wnd.GetSafeHwnd()) wnd.MoveWindow(rc.left, rc.top, rc.Width(), rc.Height(), FALSE);
}

// ---- The tool areas ----

BOOL AreaRect(const CRect& rcChart, const CRect (&areas)[2], int nArea, RECT* pRect) {
  if (!pRect) return FALSE;
  if (nArea == -1) {
    *pRect = rcChart;
    return TRUE;
  }
  if (nArea < 0 || nArea >= 2) return FALSE;
  *pRect = areas[nArea];
  return TRUE;
}

// The areas are tried from the top and the first hit wins, so a point on the shared split line
// belongs to the main area. With an empty main area a hit in area 1 is answered as 0.
int HitTestAreas(const CRect (&areas)[2], const POINT& pt) {
  int area = -1;
  for (int i = 0; i < 2 && area < 0; ++i) {
    CRect rc(areas[i]);
    // The right and bottom edges belong to the area.
    rc.right += 1;
    rc.bottom += 1;
    if (rc.PtInRect(pt)) area = i;
  }
  if (area < 0) return -1;
  if (areas[0].IsRectEmpty()) --area;
  return area;
}

BOOL FillAreaInfo(CTAObj* pTA, const CRect (&areas)[2], int nArea, int nOffset, int nFreq,
                  AreaInfo* pInfo) {
  // A null pInfo is allowed and turns the call into a test of whether the area can be used.
  if (nArea < 0 || nArea >= 2 || areas[nArea].IsRectEmpty() || !pTA) return FALSE;
  if (pInfo) {
    pInfo->rcArea = areas[nArea];
    RECT range{};
    pInfo->rcPlot =
        pTA->GetVisibleBarXRange(areas[nArea], nOffset, &range) ? CRect(range) : CRect();
    pInfo->nFreqCode = nFreq;
  }
  return TRUE;
}

BOOL PointToAnchor(CTAObj& ta, CStockKey* pKey, int nArea, const CRect& rcArea, int nOffset,
                   const POINT& pt, ToolAnchor* pAnchor) {
  // Whether the point lay beyond the bars is not passed on to the caller.
  bool beyond = false;
  return ta.GetCursorBarInfo(pKey, nArea, rcArea, nOffset, false, pt, pAnchor, &beyond) ? TRUE
                                                                                        : FALSE;
}

BOOL AnchorToPoint(CTAObj* pTA, const CRect (&areas)[2], int nOffset, int nArea, POINT* pPoint,
                   const ToolAnchor* pAnchor, bool bClamp, int* pFlag) {
  // The flag is cleared before the checks, so it is defined on failure too.
  if (pFlag) *pFlag = 0;
  if (!pPoint || !pAnchor || !pTA || nArea < 0 || nArea >= 2) return FALSE;
  return pTA->AnchorToPoint(nArea, areas[nArea], nOffset, pPoint, *pAnchor, bClamp, nullptr, false)
             ? TRUE
             : FALSE;
}

BOOL FindAnchor(CTAObj* pTA, CStockKey* pKey, int nShownFreq, int nArea, int nFreq, int nDate,
                int nTime, double dValue, ToolAnchor* pAnchor, int* pInRange) {
  if (pInRange) *pInRange = 0;
  if (!pAnchor || !pKey || !pTA || nArea < 0 || nArea >= 2) return FALSE;
  if (nFreq != nShownFreq) return FALSE;
  bool visible = false;
  // A bar that is found but scrolled out of view still answers TRUE, with pInRange at 0.
  if (!pTA->FindBarByTime(pKey, true, nDate, nTime, dValue, pAnchor, &visible)) return FALSE;
  if (pInRange) *pInRange = visible ? 1 : 0;
  return TRUE;
}

BOOL MoveAnchor(CTAObj& ta, CStockKey* pKey, const CRect (&areas)[2], int nArea,
                const ToolAnchor& from, ToolAnchor* pTo, int dx, int dy, AnchorMove& move) {
  int state = 2;
  bool atBottom = false;
  bool atTop = false;
  move.atNewest = false;
  const bool moved = ta.MoveAnchor(pKey, nArea, 2, areas[nArea], from, pTo, dx, dy, false,
                                   &move.atNewest, &state, move.pNewArea, &atBottom, &atTop);
  // The edge flags are written even when the move fails, so a caller can tell that the anchor left
  // the area at the top or bottom.
  if (move.pLeftAtTop) *move.pLeftAtTop = atTop;
  if (move.pLeftAtBottom) *move.pLeftAtBottom = atBottom;
  return moved ? TRUE : FALSE;
}

BOOL IsAnchorVisible(CTAObj* pTA, CStockKey* pKey, const ToolAnchor* pAnchor) {
  return pKey && pAnchor && pTA && pTA->IsAnchorVisible(pKey, *pAnchor) ? TRUE : FALSE;
}

void AnchorTipText(CTAObj* pTA, CStockKey* pKey, const ToolAnchor* pAnchor, std::string* pText) {
  if (!pText) return;
  // Clearing first keeps the text of an earlier anchor from surviving when key, anchor or model is
  // missing.
  pText->clear();
  if (pKey && pAnchor && pTA) pTA->GetBarTipText(pKey, 0, *pAnchor, pText);
}

namespace {

// Gives the popup its text, colours and size; where its top-left goes comes from its size.
template <class Place>
void ShowPopupAt(CWnd& owner, CToolYValueWnd& popup, const std::string& text, COLORREF crText,
                 COLORREF crBack, CFont* pFont, Place place) {
  popup.SetColors(crText, crBack);
  std::string old;
  popup.GetWindowText(old);
  if (old != text) popup.SetWindowText(text.c_str());
  // The fit has to come after the text and before the rectangle is read, because place() works
  // from the new size. A popup 16 high centred on 100 goes to y = 92.
  popup.SetFontAndFit(pFont);
  CRect rc;
  popup.GetWindowRect(&rc);
  // The popup is a child, so its screen rectangle is turned into the owner's coordinates before it
  // is compared and positioned.
  owner.ScreenToClient(&rc);
  const CPoint at = place(rc.Size());
  if (!popup.IsWindowVisible() || rc.TopLeft() != at || old != text) {
    popup.SetWindowPos(nullptr, at.x, at.y, 0, 0, SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
    popup.ShowWindow(SW_SHOWNA);
    // Paints the owner at once, so the popup's former place does not linger while the cursor
    // moves.
    owner.UpdateWindow();
  }
}

}  // namespace

void PlaceValuePopup(CWnd& owner, CToolYValueWnd& popup, const std::string& text, COLORREF crText,
                     COLORREF crBack, CFont* pFont, int x, int yCenter) {
  ShowPopupAt(owner, popup, text, crText, crBack, pFont,
              [&](CSize size) { return CPoint(x, yCenter - size.cy / 2); });
}

void PlaceTimePopup(CWnd& owner, CToolYValueWnd& popup, const std::string& text, COLORREF crText,
                    COLORREF crBack, CFont* pFont, int x, int top, int nRight) {
  // With x = 390, a width of 60 and nRight = 400 the left side is min(360, 340) = 340, which puts
  // the right side exactly on nRight.
  ShowPopupAt(owner, popup, text, crText, crBack, pFont,
              [&](CSize size) { return CPoint(std::min(x - size.cx / 2, nRight - size.cx), top); });
}

// ---- Bars ----

BOOL LoadVisibleBars(CTAObj& ta, IColorScheme* pColors, CStockKey* pKey, bool bRelease,
                     BarRange& range) {
  ta.LoadBars(pColors, pKey, range.capacity, bRelease);
  ta.BuildIndicatorsFromSettings(pKey);
  const int n = ta.GetBarCount();
  // Must be read before the range is replaced below: it tells the model whether the previous view
  // reached past the last bar.
  const bool wasAtEnd = range.last >= n;
  const VisibleRange shown = CalcVisibleRange(n, range.capacity, range.blank);
  const DataRangeArgs args =
      CalcDataRangeArgs(range.capacity, shown.first, shown.last, ta.GetMaxLookback(), n);
  // A refusal keeps the old range, but the model has already loaded its bars and indicators by
  // then.
  if (!ta.SetDataRange(pKey, range.capacity, args.shown, args.lookback, 0, 0, 0, wasAtEnd))
    return FALSE;
  range.first = shown.first;
  range.last = shown.last;
  return TRUE;
}

BOOL CalcIndicatorRows(CTAObj* pTA, CStockKey* pKey, int nFirst, int nLast) {
  if (nLast < nFirst || !pKey || !pTA) return FALSE;
  // The old rows go before the new ones are calculated, so after a failure they are not restored.
  // If the main indicators fail, the sub-chart's are not calculated.
  pTA->ClearIndicatorRows();
  return pTA->CalcMainIndicators(pKey, nFirst, nLast) && pTA->CalcSubIndicators(pKey, nFirst, nLast)
             ? TRUE
             : FALSE;
}

int AddRealtimeBars(CTAObj& ta, CStockKey* pKey, int nFreq, int nTickBlankDivisor,
                    BarRange& range) {
  using FU = CFrequencyUtility;
  const int added = ta.UpdateRealtimeBars(pKey);
  const int n = ta.GetBarCount();
  // While the bars still fit the slots the view stays put, and new bars simply take the free
  // slots.
  if (n > range.capacity) {
    if (FU::IsTick(nFreq) || FU::IsMin(nFreq)) {
      if (added < 1) {
        range.first += added;
        range.last += added;
      } else {
        // On tick and minute frequencies new bars use up the blank margin before the view moves.
        // With 50 minute slots, 100 bars and view 52 to 101, the first bar lowers blank to 1 and
        // the second to 0, the view unchanged. The third makes blank -1, which is reset to 2, and
        // with n = 103 the view jumps to 55 to 104.
        range.blank -= added;
        if (range.blank < 0)
          range.blank = FU::IsTick(nFreq) ? range.capacity / nTickBlankDivisor
                                          : (range.capacity < 3 ? range.capacity - 1 : 2);
        // A view that still reaches beyond the bar count is left alone; otherwise it is fitted to
        // the newest bars again.
        if (n >= range.last) {
          range.last = n + range.blank - 1;
          range.first = n + range.blank - range.capacity;
        }
      }
    } else {
      // Other frequencies shift by the number of bars added, so the blank margin keeps its width.
      range.first += added;
      range.last += added;
    }
  }
  // Runs even when no bar was added, so the series is rebuilt for the current range each time.
  const DataRangeArgs args =
      CalcDataRangeArgs(range.capacity, range.first, range.last, ta.GetMaxLookback(), n);
  ta.BuildBarSeries(pKey, added, range.capacity, args.shown, args.lookback, 0, 0);
  return added;
}

void InvalidateNewestBar(CWnd& wnd, CTAObj& ta, const CRect& rcChart, CRect (&prev)[2],
                         bool bUpdateEachArea) {
  CRect column(rcChart);
  // Without a rectangle for the last bar the whole chart is repainted instead of one column.
  const CRect& last = ta.GetLastBarRect();
  if (!last.IsRectEmpty()) {
    column.left = last.left;
    column.right = last.right;
  }
  wnd.InvalidateRect(&column, FALSE);
  for (int i = 0; i < 2; ++i) {
    const CRect now = ta.GetSubChartRect(&wnd, i);
    CRect both;
    // The union covers the old place, to erase it, and the new one, to draw it. The new place is
    // stored in prev, so the caller must keep that array between calls.
    both.UnionRect(&prev[i], &now);
    prev[i] = now;
    if (!both.IsRectEmpty()) wnd.InvalidateRect(&both, FALSE);
    if (bUpdateEachArea) wnd.UpdateWindow();
  }
  if (!bUpdateEachArea) wnd.UpdateWindow();
}

// ---- Scales ----

BOOL CalcScales(CTAObj& ta, CStockKey* pKey, IKChartSettings* pSettings, const CRect (&areas)[2],
                int nOffset, int nLast, ScaleRanges& ranges) {
  const CRect& main = areas[0];
  // On this failure the ranges keep the values the caller passed in.
  if (!ta.CalcMABackInfo(main.left, main.top, main.right, main.bottom, nOffset)) return FALSE;
  ta.CalcMainChartScale(pKey, pSettings, main, nLast, ranges.mainHigh, ranges.mainLow, true, false,
                        false);
  ta.CalcSubChartRange(pKey, pSettings, 1, areas[1], ranges.subHigh, ranges.subLow,
                       ranges.subLabels);
  return TRUE;
}

void CalcTitleRects(CWnd& wnd, CTAObj& ta, CStockKey* pKey, IKChartSettings* pSettings,
                    const CRect (&areas)[2], CRect (&titles)[2]) {
  // Without a window the titles stay as they were. The key is used unchecked further down and must
  // not be null.
  if (!wnd.GetSafeHwnd()) return;
  CClientDC dc(&wnd);
  CRect title(areas[0]);
  title.left += kStepsTitleIndent;
  titles[0].SetRectEmpty();
  ta.CalcMainChartTitleRects(&dc, pKey, pSettings, title, pKey->GetDecimalPt(),
                             pKey->GetSymbolType(), titles[0]);
  titles[1] = ta.CalcSubChartTATitleRect(&dc, pKey, pSettings, areas[1], 1, pKey->GetDecimalPt(),
                                         pKey->GetSymbolType());
}

// ---- Drawing ----

void DrawMainArea(const DrawArgs& a, const CRect& rcMain) {
  // The label strip is moved up by half the text height at both ends, so it keeps the area's
  // height. The grid is drawn before the bars, which therefore paint over it.
  const CRect label(a.priceScale.left, rcMain.top - a.halfText, a.priceScale.right,
                    rcMain.bottom - a.halfText);
  a.pTA->DrawMainChartGrid(a.pDC, a.pKey, a.pSettings, rcMain, label, a.client, true, true,
                           a.offset, a.first, a.last, a.frame, a.pLabelFont, false);
  a.pTA->DrawMainChart(a.pDC, a.pKey, a.pSettings, rcMain, label, a.client, true, true, 1, a.offset,
                       a.first, a.last, a.pLabelFont, a.lineWidth, false, false, true, true, false);
}

void DrawSubArea(const DrawArgs& a, const CRect& rcSub, int nIndicator) {
  const CRect label(a.priceScale.left, rcSub.top - a.halfText, a.priceScale.right,
                    rcSub.bottom - a.halfText);
  a.pTA->DrawSubChart(a.pDC, a.pKey, a.pSettings, rcSub, label, a.client, true, true, a.offset,
                      nIndicator, 1, a.first, a.last, a.frame, a.lineWidth, true, false);
  // The time axis is drawn here, so a caller that skips the sub-chart gets no axis from these
  // steps.
  a.pTA->DrawTimeAxis(a.pDC, a.timeAxis, a.offset, a.first, a.last, a.timeText, a.pLabelFont);
}

// ---- The frequency menu ----

CMenu* LoadFrequencyMenu(CMenu& menu, UINT nMenuId, CStockKey* pKey, int nFreq, bool bDropTick) {
  if (!pKey || !menu.LoadMenu(nMenuId)) return nullptr;
  // The popup sits two levels down in the resource and belongs to the menu, so the menu object
  // must outlive its use.
  CMenu* chart = menu.GetSubMenu(0);
  CMenu* popup = chart ? chart->GetSubMenu(0) : nullptr;
  if (!popup) return nullptr;
  if (!pKey->IsAdjustDataAvailable())
    for (UINT id : kAdjustedFreqCommands) popup->DeleteMenu(id, MF_BYCOMMAND);
  if (bDropTick) popup->DeleteMenu(kTickFreqCommand, MF_BYCOMMAND);
  // An id of 0 means the frequency has no item, and nothing is checked.
  if (const UINT current = CFrequencyUtility::SwitchKChartPopupID(nFreq))
    popup->CheckMenuItem(current, MF_BYCOMMAND | MF_CHECKED);
  return popup;
}

void TrackFrequencyMenu(CWnd& owner, CMenu& menu, CMenu* pPopup, const CRect& rcButton,
                        UINT nFlags) {
  CPoint at(rcButton.left, rcButton.top);
  owner.ClientToScreen(&at);
  CXTPCommandBars::TrackPopupMenu(pPopup, nFlags, at.x, at.y, &owner);
  // Destroying the menu takes its submenus along, so pPopup must not be used after this call.
  menu.DestroyMenu();
}

void UpdateFrequencyCommand(CCmdUI* pCmdUI, CStockKey* pKey, int nShownFreq) {
  if (!pCmdUI || !pKey) return;
  const int freq = CFrequencyUtility::SwitchFrequencyType(pCmdUI->m_nID);
  // Adjusted frequencies are enabled only when the key has adjusted data, the same condition
  // LoadFrequencyMenu uses to drop their items.
  pCmdUI->Enable(CFrequencyUtility::IsAdjustDWM(freq) ? pKey->IsAdjustDataAvailable() : TRUE);
  pCmdUI->SetCheck(freq == nShownFreq ? 1 : 0);
}

}  // namespace tickkline
