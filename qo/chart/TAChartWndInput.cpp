// The analysis chart window's input: scrolling and zooming the visible window of bars, keys,
// the mouse over titles, areas and the splitters between them, and the slots through which the
// drawing tools see the chart.
#include <algorithm>
#include <climits>
#include <memory>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "qo/base/AppLog.h"
#include "qo/chart/ChartDetail.h"
#include "qo/chart/InspectWnd.h"
#include "qo/chart/KChartCommand.h"
#include "qo/chart/KChartModeData.h"
#include "qo/chart/KChartPaneWnd.h"
#include "qo/chart/TAChartWnd.h"
#include "qo/ta/ToolItem.h"
#include "qo/chart/ToolMgr.h"
#include "qo/document/FontSizeSetting.h"
#include "qo/document/ColorScheme.h"
#include "qo/base/FontRef.h"
#include "qo/document/qoDoc.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneRecord.h"
#include "qo/pane/PaneToolData.h"
#include "qo/services/SysParam.h"
#include "qo/ta/TAObj.h"
#include "qoStock/StockKey.h"
#include "qoUtil/FrequencyUtility.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Messages.h"
#include "win/TextUtil.h"
#include "win/WinApp.h"

namespace {

using chart::detail::kNewsSlot;
// Pixel rows between the bottom of one area and the top of the next. HitTestSplitter takes these
// rows as the grip and EndSplitterDrag leaves the same gap, so both must use this one value.
constexpr int kSplitterHeight = 2;
constexpr int kZoomOutCmd = 8552;
constexpr int kZoomInCmd = 8553;
constexpr int kZoomResetCmd = 8554;
// The values are those of the Win32 scroll codes, so the code of a scroll message can be compared
// directly. The end-of-scroll code, 8, lies above kSbBottom and OnHScroll drops it.
constexpr int kSbLineLeft = 0;
constexpr int kSbLineRight = 1;
constexpr int kSbPageLeft = 2;
constexpr int kSbPageRight = 3;
constexpr int kSbThumbPosition = 4;
constexpr int kSbThumbTrack = 5;
constexpr int kSbTop = 6;
constexpr int kSbBottom = 7;

// Height of one small text line, which the callers use as the least useful height of an area.
// Without settings or without the font it is 0, and a negative height also becomes 0, so the
// comparisons made with it then reject nothing.
int SmallFontHeight(CKChartModeData* pData) {
  CFontRef* small = pData ? pData->GetSmallerFont(1) : nullptr;
  return small ? std::max(0, small->GetHeight()) : 0;
}

// GetKeyState sets the high bit while a key is held, which makes the returned short negative.
bool ControlKeyDown() { return GetKeyState(static_cast<int>(VK_CONTROL)) < 0; }

}  // namespace

// ---- Scrolling ----

bool CTAChartWnd::ScrollView(int nDelta) {
  // Moves the window as a block one page long: the edge that leads the movement is clamped to the
  // scroll range and the other edge follows from it. With page 50, slots 100 to 149 and nMax 160,
  // a delta of 30 gives last = min(179, 160) = 160 and first = 111.
  CKChartPaneWnd* pane = GetKChartPane();
  CKChartModeData* data = GetModeData();
  CStockKey* key = GetStockKey();
  if (!pane || !data || !key || nDelta == 0) return false;
  SCROLLINFO info{};
  if (!pane->GetScrollInfo(&info)) return false;
  const int page = static_cast<int>(info.nPage);
  int first = m_nFirstVisible;
  int last = m_nLastVisible;
  if (nDelta < 0) {
    first = std::max(first + nDelta, info.nMin);
    last = first + page - 1;
  } else {
    last = std::min(last + nDelta, info.nMax);
    first = last - page + 1;
  }
  // At the end of the range nothing moves. Returning false here saves a load, ends the loop of
  // ScrollInSteps and tells the callers that no repaint is needed.
  if (first == m_nFirstVisible && last == m_nLastVisible) return false;
  const int oldFirst = m_nFirstVisible;
  const int oldLast = m_nLastVisible;
  m_nFirstVisible = first;
  m_nLastVisible = last;
  // The new indices have to be in the members before this call because the load works on the
  // current window. If the load or the calculation fails, the old pair is put back, and the time
  // axis and scroll bar, updated only further down, still match it.
  if (!LoadVisibleRange(key, data, nDelta, false, false) || !CalcKChartInfo(true, nullptr)) {
    m_nFirstVisible = oldFirst;
    m_nLastVisible = oldLast;
    return false;
  }
  CalcTimeAxis(m_rcChart, 0);
  const int count = m_pTAObj->GetBarCount();
  const int forward = m_pTAObj->GetForwardReserve(m_nVisibleBars, m_nReserveBars);
  // Counted again after the load, from the bars the model holds now. 500 bars, 3 reserve and 26
  // forward slots give 529; with 20 bars, 3 reserve slots and 100 visible the maximum keeps the
  // total at 100, so the range is not shorter than the page.
  m_nTotalSlots = std::max(m_nVisibleBars, count + m_nReserveBars + forward);
  UpdateScrollBar(m_nTotalSlots, m_nVisibleBars, m_nFirstVisible);
  if (data->GetShowDR()) HideBalloonTip();
  return true;
}

// Covers a long distance in pages of one slot less than the window, so neighbouring pages share a
// bar. With 50 visible bars and *pDelta = 120 it scrolls 49 twice and leaves 22. The caller must
// pass that remainder to ScrollView itself.
bool CTAChartWnd::ScrollInSteps(int* pDelta) {
  if (!pDelta) return false;
  if (*pDelta == 0) return true;
  const int step = *pDelta > 0 ? m_nVisibleBars - 1 : 1 - m_nVisibleBars;
  // A one-slot window has no page step: the caller scrolls the whole distance.
  while (step != 0 && std::abs(step) < std::abs(*pDelta)) {
    // False means the end of the range or a failed load. The pages already scrolled stay, and
    // *pDelta still includes the step that failed.
    if (!ScrollView(step)) return false;
    *pDelta -= step;
  }
  // Requested here because the caller's ScrollView for the remainder may find the end of the
  // range, return false and so cause no repaint, although pages were scrolled before it.
  Invalidate(FALSE);
  return true;
}

// Turns a scroll code into a distance in slots. The line codes and also kSbTop and kSbBottom move
// by one slot, the page codes by a window less one bar, and the thumb codes by the way from the
// bar's stored position to nPos.
void CTAChartWnd::OnHScroll(int nCode, int nPos, CWnd* /*pBar*/) {
  if (nCode > kSbBottom) return;
  int delta = 0;
  switch (nCode) {
    case kSbLineRight:
    case kSbBottom:
      delta = 1;
      break;
    case kSbLineLeft:
    case kSbTop:
      delta = -1;
      break;
    case kSbPageLeft:
      delta = 1 - m_nVisibleBars;
      break;
    case kSbPageRight:
      delta = m_nVisibleBars - 1;
      break;
    case kSbThumbPosition:
    case kSbThumbTrack: {
      CKChartPaneWnd* pane = GetKChartPane();
      SCROLLINFO info{};
      if (!pane || !pane->GetScrollInfo(&info)) return;
      // nPos is where the thumb is now; the bar still holds where the view is.
      delta = nPos - info.nPos;
      // After this call delta holds the part shorter than a page, and the common ScrollView below
      // finishes the movement. An unmoved thumb gives delta 0, for which that ScrollView returns
      // false and nothing is painted.
      if (!ScrollInSteps(&delta)) return;
      break;
    }
    default:
      return;
  }
  if (ScrollView(delta)) Repaint();
}

void CTAChartWnd::ScrollBars(int nCount) {
  if (ScrollView(nCount)) Repaint();
}

// ---- Keys ----

bool CTAChartWnd::OnKeyDown(int nKey, int nRepeat, int nFlags) {
  // Two key layouts: in scheme 1 the left and right arrows page and Home and End go to the ends;
  // in any other scheme Page Up and Page Down page and the arrows move one bar. Without system
  // parameters scheme 0 applies. The branch for the other schemes scrolls but leaves handled
  // false, so there the result depends on the news panel.
  CSysParam* param = GetSysParam();
  const int scheme = param ? param->GetKeyBoardType() : 0;
  const int count = m_pTAObj->GetBarCount();
  const int forward = m_pTAObj->GetForwardReserve(m_nVisibleBars, m_nReserveBars);
  const UINT key = static_cast<UINT>(nKey);
  bool handled = false;
  // Tested before the plain Enter branch, which would otherwise take Ctrl+Enter as a step to the
  // next area.
  if (ControlKeyDown() && (key == VK_RETURN || key == VK_UP)) {
    ToggleMaximizeArea();
    handled = scheme == 1;
  } else if (key == VK_RETURN || key == VK_SPACE) {
    SelectNextArea(true);
    handled = scheme == 1;
  } else if (scheme == 1) {
    handled = true;
    switch (key) {
      case VK_LEFT:
        ScrollBars(1 - m_nVisibleBars);
        break;
      case VK_RIGHT:
        ScrollBars(m_nVisibleBars - 1);
        break;
      case VK_HOME:
        // The distance only has to be long enough, since ScrollView clamps it at the start of the
        // range. 500 bars and 26 forward slots give -525.
        ScrollBars(1 - count - forward);
        break;
      case VK_END:
        ScrollBars(forward + count - 1);
        break;
      default:
        handled = false;
    }
  } else {
    switch (key) {
      case VK_PRIOR:
        ScrollBars(1 - m_nVisibleBars);
        break;
      case VK_NEXT:
        ScrollBars(m_nVisibleBars - 1);
        break;
      case VK_LEFT:
        ScrollBars(-1);
        break;
      case VK_RIGHT:
        ScrollBars(1);
        break;
      default:
        break;
    }
  }
  // A hidden news panel takes no keys.
  CKChartModeData* data = GetModeData();
  const bool newsShown = data && data->IsSubChartShown(data->GetFreq(), kNewsSlot);
  const bool news =
      newsShown && m_wndNews.GetSafeHwnd() && m_wndNews.OnKeyDown(nKey, nRepeat, nFlags) != 0;
  // The news panel is offered the key even after the chart has acted on it, and either of the two
  // can report it as handled.
  return handled || news;
}

bool CTAChartWnd::IsPassThroughKey(const MSG* pMsg) {
  // Names just the character message of the space bar; its key-down message is the one that moves
  // the selection in OnKeyDown.
  return pMsg && pMsg->message == WM_CHAR && pMsg->wParam == VK_SPACE;
}

// ---- Zoom ----

bool CTAChartWnd::ApplyZoom(CStockKey* pKey, CKChartModeData* pData, int nFreq) {
  // Applies a bar width already changed in the settings. The steps build on each other: the slots
  // that fit, then the reserve and forward slots for that number, then the window and scroll
  // range, and last the load and the rows for that window.
  SetVisibleBars(CalcKSize(m_rcChart.Width(), pData->GetBarWidth()), nFreq);
  // Read after SetVisibleBars, because the forward reserve is worked out from the new visible and
  // reserve counts.
  const int count = m_pTAObj->GetBarCount();
  const int forward = m_pTAObj->GetForwardReserve(m_nVisibleBars, m_nReserveBars);
  int distance = 0;
  // With enough slots to fill the width, the last visible index is kept where it fits, and
  // distance says how far it moved left. Otherwise the window shrinks to what exists and starts at
  // slot 0: 40 bars, 3 reserve and no forward slots in a width for 100 give 43 visible slots, 0 to
  // 42.
  if (count + m_nReserveBars + forward >= m_nVisibleBars) {
    distance = RecalcTotalSlots();
  } else {
    m_nFirstVisible = 0;
    m_nVisibleBars = m_nTotalSlots = count + m_nReserveBars + forward;
    m_nLastVisible = m_nTotalSlots - 1;
    if (m_nTotalSlots < 1) QoLog().Write(QOLOG_TRACE, "OnTimeRangeChange m_nZoom <= 0");
  }
  UpdateScrollBar(m_nTotalSlots, m_nVisibleBars, m_nFirstVisible);
  // The rows are worked out over the window after the zoom: the one before it no longer
  // matches the range just set.
  if (!LoadVisibleRange(pKey, pData, distance, false, false) || !CalcKChartInfo(true, nullptr))
    return false;
  CalcTimeAxis(m_rcChart, 0);
  return true;
}

// Returns 1 when the view was zoomed or reset and 0 when nothing changed, the command is unknown
// or the new window could not be loaded.
int CTAChartWnd::OnZoom(int nCommandId) {
  CKChartModeData* data = GetModeData();
  CStockKey* key = GetStockKey();
  if (!data || !GetToolMgr() || !key) return 0;
  const int freq = GetFreq(key, data);
  const int count = m_pTAObj->GetBarCount();
  bool changed = false;
  if (nCommandId == kZoomOutCmd) {
    const int forward = m_pTAObj->GetForwardReserve(m_nVisibleBars, m_nReserveBars);
    // All slots are in view already, so narrower bars would only add empty space.
    if (m_nVisibleBars >= count + m_nReserveBars + forward) return 0;
    changed = data->ZoomOut() != 0;
  } else if (nCommandId == kZoomInCmd) {
    // One zoom step may not be enough on a short series, so the loop widens the bars until the
    // slots fill the window. With 60 bars, 3 reserve and no forward slots, steps that fit 100, 80
    // and 60 slots end at 60, since 63 >= 60. It also ends when ZoomIn reports no further step.
    // The counts are kept in locals here; ApplyZoom sets the members afterwards.
    for (;;) {
      if (data->ZoomIn() == 0) break;
      changed = true;
      const int visible = CalcKSize(m_rcChart.Width(), data->GetBarWidth());
      const int reserve = CalcReserveBars(freq, visible);
      const int forward = m_pTAObj->GetForwardReserve(visible, reserve);
      if (count + forward + reserve >= visible) break;
    }
  } else if (nCommandId == kZoomResetCmd) {
    // A reset goes through a full ReloadChart instead of ApplyZoom, so the tool cursor and the
    // news query are brought up to date here as well.
    data->ResetZoom();
    ReloadChart(key, freq, 0);
    UpdateScrollBar(m_nTotalSlots, m_nVisibleBars, m_nFirstVisible);
    CToolMgr* mgr = GetToolMgr();
    // The tool manager has one active pane, so the cursor is shown again only when that pane is
    // this window.
    if (mgr->IsToolActive() && mgr->GetActivePane() == this) ShowToolCursor(TRUE, TRUE);
    SetCursorAtLastBar(TRUE);
    if (data->IsSubChartShown(freq, kNewsSlot)) RefreshNewsQuery();
    if (CKChartPaneWnd* pane = GetKChartPane()) pane->SetFocus();
    Repaint();
    return 1;
  } else {
    return 0;
  }
  if (!changed) return 0;
  if (!ApplyZoom(key, data, freq)) return 0;
  if (CKChartPaneWnd* pane = GetKChartPane()) pane->SetFocus();
  Repaint();
  return 1;
}

// ---- Areas ----

void CTAChartWnd::SelectNextArea(bool bForward) {
  CKChartModeData* data = GetModeData();
  // With one area maximized there is no other area to step to.
  if (!data || data->HasMaximizedArea(data->GetFreq())) return;
  const int count = GetAreaCount(data);
  if (count < 1) return;
  // Both the area that loses the selection and the one that gains it are invalidated. The clamp
  // keeps an index left from a different set of areas inside the array.
  InvalidateRect(&m_rcAreas[std::clamp(m_nSelectedArea, 0, kAreaCount - 1)], FALSE);
  // Wraps at both ends. With 4 areas, forward from 3 gives 4 % 4 = 0 and backward from 0 gives 3 %
  // 4 = 3; adding count before the modulo keeps the operand from going negative.
  int selected = (bForward ? m_nSelectedArea + 1 : m_nSelectedArea + count - 1) % count;
  if (selected == 0 && data->GetChartType(data->GetFreq()) == 5) selected = 1;
  m_nSelectedArea = selected;
  data->SetSelectedArea(selected);
  InvalidateRect(&m_rcAreas[std::clamp(selected, 0, kAreaCount - 1)], FALSE);
}

void CTAChartWnd::ToggleMaximizeArea() {
  // Switches between one area filling the chart and the normal split. The settings are changed
  // first, then the rectangles are laid out from them, and the child windows, indicators, scroll
  // bar and inspect window follow the new layout.
  CKChartModeData* data = GetModeData();
  CStockKey* key = GetStockKey();
  if (!data) return;
  const int freq = data->GetFreq();
  const bool maximized = data->HasMaximizedArea(freq);
  // The news panel, when shown, is the last of the areas, so the last index stands for it.
  const bool newsSelected =
      data->IsSubChartShown(freq, kNewsSlot) && m_nSelectedArea == GetAreaCount(data) - 1;
  // The news panel cannot be maximized, but a chart that is already maximized can still be
  // restored while it is selected.
  if (newsSelected && !maximized) return;
  if (maximized)
    data->RestoreAreas(freq);
  else if (m_nSelectedArea == 0)
    data->SetAreaMaximized(freq, 1, -1);
  else
    data->SetAreaMaximized(freq, -1, ShownSubChartIndex(m_nSelectedArea));
  data->SetLayoutLoaded(false);
  LayoutClient(true);
  PlaceChildWindows();
  ReloadIndicators(key, data);
  UpdateScrollBar(m_nTotalSlots, m_nVisibleBars, m_nFirstVisible);
  if (CKChartPaneWnd* pane = GetKChartPane()) {
    CInspectWnd* inspect = pane->GetInspectWnd();
    // Area 0 is empty while a sub-chart is maximized, and the inspect window has to learn this
    // along with the new rectangles.
    inspect->SetMainShown(m_rcAreas[0].IsRectEmpty() ? FALSE : TRUE);
    inspect->SetAreas(std::vector<CRect>(m_rcAreas, m_rcAreas + kAreaCount));
  }
  Repaint();
}

// Gives the rectangle as last laid out, or an empty one for an index out of range. The overload
// that returns BOOL runs the layout first.
void CTAChartWnd::GetAreaRect(int nArea, RECT* pOut) {
  if (!pOut) return;
  *pOut = nArea >= 0 && nArea < kAreaCount ? m_rcAreas[nArea] : CRect();
}

// Gives -1 in the gaps between areas, since PtInRect leaves out the bottom and right edges, and
// also without settings, when the area count is 0.
int CTAChartWnd::AreaAtPoint(CPoint pt) const {
  CKChartModeData* data = GetModeData();
  const int count = std::min(GetAreaCount(data), static_cast<int>(kAreaCount));
  for (int i = 0; i < count; ++i)
    if (m_rcAreas[i].PtInRect(pt)) return i;
  return -1;
}

void CTAChartWnd::SelectAreaAt(CPoint pt) {
  CKChartModeData* data = GetModeData();
  const int area = AreaAtPoint(pt);
  // A click on a splitter or outside the areas keeps the selection. The selected index is held
  // twice, in the member and in the settings, and both must change together.
  if (!data || area < 0 || area == m_nSelectedArea) return;
  InvalidateRect(&m_rcAreas[std::clamp(m_nSelectedArea, 0, kAreaCount - 1)], FALSE);
  InvalidateRect(&m_rcAreas[area], FALSE);
  m_nSelectedArea = area;
  data->SetSelectedArea(area);
}

// ---- Splitters ----

int CTAChartWnd::HitTestSplitter(CPoint pt) const {
  CKChartModeData* data = GetModeData();
  const int count = std::min(GetAreaCount(data), static_cast<int>(kAreaCount));
  // The last area has no splitter below it, so the loop stops one short. The index returned is
  // that of the upper area; the splitter moves the edge between it and the next one.
  for (int i = 0; i + 1 < count; ++i) {
    const CRect& area = m_rcAreas[i];
    if (area.IsRectEmpty()) continue;
    // An area whose bottom is 300 has its grip on rows 300 and 301.
    const CRect strip(area.left, area.bottom, area.right, area.bottom + kSplitterHeight);
    if (strip.PtInRect(pt)) return i;
  }
  return -1;
}

// Inverts the pixels under the rectangle, so a second call with the same rectangle restores them.
// Calls therefore have to come in pairs, with no painting of that place in between and no change
// of the rectangle before the erasing call.
void CTAChartWnd::InvertTrackLine(const CRect& rc) {
  if (rc.IsRectEmpty() || !GetSafeHwnd()) return;
  CClientDC dc(this);
  CBrush halftone(RGB(128, 128, 128));
  CBrush* old = dc.SelectObject(&halftone);
  // The old brush must be selected back afterwards, because the local brush is destroyed before
  // the device context.
  dc.PatBlt(rc.left, rc.top, rc.Width(), rc.Height(), PATINVERT);
  dc.SelectObject(old);
}

void CTAChartWnd::BeginSplitterDrag(int nIndex) {
  if (nIndex < 0 || nIndex + 1 >= kAreaCount) return;
  m_nSplitterIndex = nIndex;
  SetCapture();
  // Painting is finished before the track line is drawn. A paint that came later would wipe the
  // line, and the next inversion would then draw it where it should erase it.
  Repaint();
  m_rcSplitterLimit.UnionRect(&m_rcAreas[nIndex], &m_rcAreas[nIndex + 1]);
  // The platform keeps no cursor clip: the limit rectangle bounds the track line instead.
  const CRect& upper = m_rcAreas[nIndex];
  // The line starts exactly on the gap below the upper area, so a drag that never moves leaves its
  // top equal to the area's bottom, which EndSplitterDrag recognizes as no change.
  m_rcSplitterTrack.SetRect(upper.left, upper.bottom, upper.right + 1, upper.bottom + 2);
  InvertTrackLine(m_rcSplitterTrack);
  ::SetCursor(LoadCursor(nullptr, IDC_SIZENS));
  m_bSplitterDragging = true;
}

// Does nothing when the pane, its page view or the document is absent. The splitter passes kind 2,
// the drawing tools kind 1.
void CTAChartWnd::MarkPageModified(int nKind) {
  CKChartPaneWnd* pane = GetKChartPane();
  CPageViewWnd* view = pane ? pane->GetPageViewWnd() : nullptr;
  if (CqoDoc* doc = view ? view->GetDocument() : nullptr) doc->SetPageModified(nKind);
}

// Ends a drag and, with bApply, moves the edge between the two areas. Without a drag it returns at
// once, so OnMouseMove can call it whenever the window does not hold the capture. With bApply
// false the rectangles keep their old heights.
void CTAChartWnd::EndSplitterDrag(bool bApply) {
  if (!m_bSplitterDragging) return;
  if (GetCapture() == this) ReleaseCapture();
  m_bSplitterDragging = false;
  // The second inversion at the same place, which removes the line.
  InvertTrackLine(m_rcSplitterTrack);
  const int i = m_nSplitterIndex;
  if (i < 0) {
    Invalidate(FALSE);
    return;
  }
  if (!bApply) return;
  CKChartModeData* data = GetModeData();
  CRect& upper = m_rcAreas[i];
  CRect& lower = m_rcAreas[i + 1];
  const int newBottom = m_rcSplitterTrack.top;
  // A press and release without movement changes no layout and does not mark the page modified.
  // For a drag to y = 250 the track line has top 249, so the upper area ends at 249 and the lower
  // one starts at 251.
  if (newBottom == upper.bottom && newBottom + kSplitterHeight == lower.top) return;
  upper.bottom = newBottom;
  lower.top = newBottom + kSplitterHeight;
  // The news panel has its own copy of its rectangle. It must follow the area it fills before
  // PlaceChildWindows places the panel again.
  if (data && data->IsSubChartShown(data->GetFreq(), kNewsSlot) && i + 1 == GetAreaCount(data) - 1)
    m_rcNews = lower;
  // Layouts start from the stored height ratios, so without this step the next one would put the
  // areas back to their heights before the drag.
  if (data) StoreAreaRatios(data, m_rcAreas, GetAreaCount(data));
  MarkPageModified(2);
  CalcCurrentTA(m_nFirstVisible, m_nLastVisible);
  CalcKChartInfo(true, nullptr);
  PlaceChildWindows();
  Invalidate(FALSE);
}

// ---- Titles and hover ----

CRect CTAChartWnd::GetSymbolTitleHitRect() const {
  // The market tag stands in front of the title, so the rectangle is shifted right by the tag's
  // width and 8 pixels: a tag 20 pixels wide moves it by 28. Hover, click and double-click all use
  // this rectangle and so agree on where the title is.
  CRect rc = CTABaseWnd::GetChartRect();
  if (!m_rcMarketTag.IsRectEmpty()) rc.OffsetRect(m_rcMarketTag.Width() + 8, 0);
  return rc;
}

CRect CTAChartWnd::GetAreaTitleRect(int i) const {
  CRect rc;
  if (i < 0 || i >= kAreaCount) return rc;
  // The clip keeps a title from reacting inside a neighbouring area and makes it empty when the
  // area itself is empty.
  rc.IntersectRect(&m_rcTATitles[i], &m_rcAreas[i]);
  return rc;
}

// Keeps the hover state of the symbol title. The timer is started again with every move over the
// title, because the mouse can leave the window without another move message; OnTimer then looks
// for it. The strip is repainted only when the state changes.
void CTAChartWnd::TrackHover(int x, int y) {
  const bool on = GetStockKey() && GetSymbolTitleHitRect().PtInRect(CPoint(x, y));
  const bool was = m_bTitleHovered;
  m_bTitleHovered = on;
  if (on)
    SetTimer(kTitleHoverTimer, kTitleHoverMs, nullptr);
  else
    KillTimer(kTitleHoverTimer);
  if (was != on) {
    const CRect title = m_rcTitleStrip;
    InvalidateRect(&title, FALSE);
    UpdateWindow();
  }
}

void CTAChartWnd::OnTimer(UINT_PTR nIDEvent) {
  if (nIDEvent == kTitleHoverTimer && m_bTitleHovered) {
    CPoint pt;
    GetCursorPos(&pt);
    // GetCursorPos gives screen coordinates, which WindowFromPoint expects. When another window
    // lies under the mouse the hover is ended here, since no move message will do it.
    if (::WindowFromPoint(pt) != GetSafeHwnd()) {
      m_bTitleHovered = false;
      KillTimer(kTitleHoverTimer);
      const CRect title = m_rcTitleStrip;
      InvalidateRect(&title, FALSE);
      UpdateWindow();
    }
  }
  CTABaseWnd::OnTimer(nIDEvent);
}

// ---- Mouse ----

BOOL CTAChartWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  CKChartPaneWnd* pane = GetKChartPane();
  CPageViewWnd* view = pane ? pane->GetPageViewWnd() : nullptr;
  HCURSOR cursor = nullptr;
  // A cursor set by the page view takes precedence over those of the chart and its tools.
  if (view && view->GetStyleCursor(&cursor) && cursor) {
    ::SetCursor(cursor);
    return TRUE;
  }
  return CTABaseWnd::OnSetCursor(pWnd, nHitTest, message);
}

void CTAChartWnd::OnMouseMove(UINT nFlags, CPoint point) {
  if (!IsFreqSupported()) return;
  TRACKMOUSEEVENT track{};
  track.cbSize = sizeof track;
  track.dwFlags = TME_LEAVE;
  track.hwndTrack = GetSafeHwnd();
  // A leave notice is delivered once per request, so the request is renewed with every move;
  // OnMouseLeave depends on it to clear the hovered title.
  TrackMouseEvent(&track);
  // Worked out anew on each move, except during a drag, when the mouse may be far from the strip
  // where the drag began.
  if (!m_bSplitterDragging) m_bOverSplitter = false;
  RelaySymbolAlertMouse(0, point);
  if (CKChartModeData* dr = GetModeData()) {
    m_drLayer.SetOwner(this);
    m_drLayer.OnMouseMove(point, dr->GetShowDR() != 0);
  }

  CKChartModeData* data = GetModeData();
  bool titleCursor = false;
  if (!m_bSplitterDragging && data) {
    const int count = std::min(GetAreaCount(data), static_cast<int>(kAreaCount));
    int hovered = -1;
    for (int i = 0; i < count; ++i)
      if (GetAreaTitleRect(i).PtInRect(point)) {
        hovered = i;
        break;
      }
    // A hidden main chart leaves its title to the first sub-chart.
    if (hovered == 0 && !data->IsMainChartShown()) hovered = count > 1 ? 1 : -1;
    if (hovered != m_nHoveredArea) {
      if (m_nHoveredArea >= 0) {
        const CRect old = GetAreaTitleRect(m_nHoveredArea);
        InvalidateRect(&old, FALSE);
      }
      if (hovered >= 0) {
        const CRect now = GetAreaTitleRect(hovered);
        InvalidateRect(&now, FALSE);
      }
      m_nHoveredArea = hovered;
    }
    // The main chart's title offers the overlays' dialog only when it has overlays to edit.
    const bool overlays = !m_pTAObj->GetMainIndicators().empty();
    // Sub-chart titles always qualify, the main chart's title only with overlays. The flag set
    // below also keeps the rest of the method from replacing this cursor.
    if (hovered >= 0 && !(hovered == 0 && !overlays)) {
      if (CColorScheme* colors = GetFrameColorTable())
        if (HCURSOR cursor =
                AfxGetApp() ? AfxGetApp()->LoadCursor(static_cast<UINT>(colors->GetStyleCursorID()))
                            : nullptr) {
          ::SetCursor(cursor);
          titleCursor = true;
        }
    }
  }
  TrackHover(point.x, point.y);

  // The order gives precedence: an area title first, then the drawing tools, which may consume the
  // move, and last the splitter. During a drag m_bOverSplitter stays set, so the whole block is
  // skipped and the tools do not see the move.
  if (!m_bOverSplitter) {
    if (titleCursor) return;
    if (RouteMouseMove(nFlags, point)) return;
    if (HitTestSplitter(point) < 0) return;
    m_bOverSplitter = true;
  }
  // If the capture went to another window during a drag, the button release may never arrive here,
  // so the drag is dropped without being applied.
  if (GetCapture() != this) EndSplitterDrag(false);
  if (m_bSplitterDragging) {
    // Only a tool's own drag is cancelled: the splitter holds the capture itself.
    if (IsToolDragging()) CancelToolDrag();
    const int i = m_nSplitterIndex;
    const int font = SmallFontHeight(data);
    // Both areas keep at least one text line. With the upper top at 100, the lower bottom at 400
    // and a font height of 12, the line follows the mouse from 113 to 387 and stays where it was
    // outside that span.
    if (point.y > m_rcAreas[i].top + font && point.y < m_rcAreas[i + 1].bottom - font) {
      const int y = std::clamp(point.y, m_rcSplitterLimit.top, m_rcSplitterLimit.bottom);
      // The line's top is y - 1, so this is true only when the line really moves. It must be
      // erased at its old place before the rectangle changes and is then drawn at the new one.
      if (y != m_rcSplitterTrack.top + 1) {
        InvertTrackLine(m_rcSplitterTrack);
        m_rcSplitterTrack.top = y - 1;
        m_rcSplitterTrack.bottom = y + 1;
        InvertTrackLine(m_rcSplitterTrack);
      }
    }
    return;
  }
  if (!titleCursor)
    ::SetCursor(LoadCursor(nullptr, HitTestSplitter(point) >= 0 ? IDC_SIZENS : IDC_ARROW));
  (void)nFlags;
}

void CTAChartWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  TakeKeyboard();
  CKChartModeData* data = GetModeData();
  CStockKey* key = GetStockKey();
  if (!GetToolMgr() || !data) return;
  // A click on the symbol title sends the symbol out through the pane and ends there; it selects
  // no area and starts no tool. The double-click sends it with the second argument TRUE instead of
  // FALSE.
  if (key && GetSymbolTitleHitRect().PtInRect(point)) {
    std::string symbol;
    if (data->GetSymbolID(symbol))
      if (CKChartPaneWnd* pane = GetKChartPane())
        pane->BroadcastSymbol(symbol, FALSE, TRUE, std::string(), -1);
    return;
  }
  const int splitter = HitTestSplitter(point);
  // Remembered until the button is released, so that OnLButtonUp knows whether the release ends a
  // splitter drag or belongs to the tools.
  m_bPressOnSplitter = splitter >= 0;
  if (splitter >= 0) BeginSplitterDrag(splitter);
  SelectAreaAt(point);
  RelaySymbolAlertMouse(1, point);
  // The base class gets the press only away from a splitter, so the same press does not also start
  // a tool action.
  if (!m_bOverSplitter) CTABaseWnd::OnLButtonDown(nFlags, point);
}

void CTAChartWnd::TakeKeyboard() {
  // A click on the chart gives its pane the keys (the bar, zoom and tool keys), as its buttons
  // do; a box that held them before, such as the symbol box, lets them go.
  CKChartPaneWnd* pane = GetKChartPane();
  CWnd* focus = CWnd::GetFocus();
  if (pane && focus != pane && !(focus && pane->IsChild(focus))) pane->SetFocus();
}

void CTAChartWnd::OnRButtonDown(UINT nFlags, CPoint point) {
  TakeKeyboard();
  // Selected before the base class handles the click, which therefore already finds the area under
  // the mouse selected.
  SelectAreaAt(point);
  CTABaseWnd::OnRButtonDown(nFlags, point);
}

void CTAChartWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
  if (!IsFreqSupported()) return;
  CKChartModeData* data = GetModeData();
  CStockKey* key = GetStockKey();
  if (data && key && GetSymbolTitleHitRect().PtInRect(point)) {
    // The main frame opens the symbol; on a page of several panes it also gets the link.
    std::string symbol;
    CKChartPaneWnd* pane = GetKChartPane();
    if (data->GetSymbolID(symbol) && pane) {
      pane->BroadcastSymbol(symbol, TRUE, TRUE, std::string(), -1);
      CPageViewWnd* view = pane->GetPageViewWnd();
      if (view && view->GetPaneCount() > 1) pane->PostSymbolLink(key, pane->GetStockList());
    }
    return;
  }
  // An editable comment under the mouse comes before the splitter, title and inspector actions
  // below.
  if (DoubleClickEditsComment(point)) {
    CTABaseWnd::OnLButtonDblClk(nFlags, point);
    return;
  }
  const int splitter = HitTestSplitter(point);
  if (splitter >= 0) BeginSplitterDrag(splitter);
  const int count = std::min(GetAreaCount(data), static_cast<int>(kAreaCount));
  for (int i = 0; i < count; ++i) {
    // The title lies inside its area, so it is tested first: a title opens the indicator dialog,
    // the rest of the area toggles the inspector. The main title without overlays opens nothing,
    // but the search still ends there.
    const bool onTitle = GetAreaTitleRect(i).PtInRect(point);
    if (onTitle) {
      if (i != 0 || !m_pTAObj->GetMainIndicators().empty()) RunIndicatorDialogCommand(i);
    } else if (m_rcAreas[i].PtInRect(point)) {
      RunToggleInspectorCommand();
    } else {
      continue;
    }
    SelectAreaAt(point);
    break;
  }
  CTABaseWnd::OnLButtonDblClk(nFlags, point);
}

void CTAChartWnd::OnLButtonUp(UINT nFlags, CPoint point) {
  if (!GetToolMgr()) return;
  // The release that belongs to a splitter press applies the new heights and hands the changed
  // rectangles to the inspect window. It does not reach the base class.
  if (m_bPressOnSplitter) {
    m_bPressOnSplitter = false;
    EndSplitterDrag(true);
    m_bOverSplitter = false;
    if (CKChartPaneWnd* pane = GetKChartPane())
      pane->GetInspectWnd()->SetAreas(std::vector<CRect>(m_rcAreas, m_rcAreas + kAreaCount));
    return;
  }
  // Any other release marks the page modified, without asking whether a tool has changed
  // something.
  MarkPageModified(1);
  CTABaseWnd::OnLButtonUp(nFlags, point);
}

void CTAChartWnd::OnMouseLeave() {
  // Repaints the title without its highlight. The hover of the symbol title is not reset here; the
  // timer takes care of it.
  if (m_nHoveredArea >= 0) {
    const CRect old = GetAreaTitleRect(m_nHoveredArea);
    InvalidateRect(&old, FALSE);
    m_nHoveredArea = -1;
  }
  OnSymbolAlertMouseLeave();
  CTABaseWnd::OnMouseLeave();
}

void CTAChartWnd::RunToggleInspectorCommand() {
  if (CKChartPaneWnd* pane = GetKChartPane())
    pane->RunCommand(std::make_unique<CToggleInspectorCommand>());
}

void CTAChartWnd::RunIndicatorDialogCommand(int nArea) {
  CKChartPaneWnd* pane = GetKChartPane();
  CKChartModeData* data = GetModeData();
  if (!pane || !data) return;
  // The command edits the selected area: the one whose title was double-clicked.
  data->SetSelectedArea(nArea);
  m_nSelectedArea = nArea;
  pane->RunCommand(std::make_unique<CSubChartIndicatorCommand>());
}

// ---- Drawing-tool support ----

void CTAChartWnd::ShowInspectorCursor(bool bShow) {
  // Showing the cursor ends a tool's drag, then puts the cursor on the bar at index GetBarCount()
  // - 1 with its close and date. If the model cannot give that bar, the cursor is left alone.
  // Hiding it returns a visible news panel to the query for the last shown bar.
  if (bShow) {
    CancelToolDrag();
    int32_t close = 0, date = 0, time = 0;
    CStockKey* key = GetStockKey();
    if (key && m_pTAObj->GetEdgeBarTime(key, &close, &date, &time, true)) {
      ActivateTool();
      MoveToolCursor(TRUE, TRUE, close, date, m_pTAObj->GetBarCount() - 1);
      ShowToolCursor(TRUE, TRUE);
      SetCursorAtLastBar(TRUE);
    }
  } else if (!m_rcNews.IsRectEmpty()) {
    RefreshNewsQuery();
  }
}

void CTAChartWnd::HideBalloonTip() { m_drLayer.CloseBalloon(); }

void CTAChartWnd::RefreshNewsQuery() {
  // The model keeps no news bar of its own: the query is worked out from the last shown bar.
  CKChartModeData* data = GetModeData();
  if (data && data->IsSubChartShown(data->GetFreq(), kNewsSlot))
    UpdateNewsQuery(GetStockKey(), data, true);
}

bool CTAChartWnd::RefreshToolAnchors(bool bReload) {
  CPaneRecord* record = GetPaneRecord();
  CKChartModeData* data = GetModeData();
  CStockKey* key = GetStockKey();
  if (!record || !data || !key) return false;
  ToolDataList& items = record->GetToolData();
  if (items.empty()) return true;
  const int freq = GetFreq(key, data);
  const bool intraday = CFrequencyUtility::IsTick(freq) || CFrequencyUtility::IsMin(freq);
  // A reload re-anchors only the objects the page holds as stored: one moved or changed since is
  // already where the user put it. They are compared in their text form, which is what was
  // stored (values keep six decimals there).
  std::vector<std::string> stored;
  if (bReload) {
    ToolDataList parsed;
    g_pToolDataStore->ParseSection(record->GetNameText(), record->GetToolDataText(), parsed);
    for (const ToolItem& item : parsed) stored.push_back(g_pToolDataStore->FormatItem(item));
  }
  // Bars the reload brought in ahead of the old ones move every stored bar index.
  const int moved = m_pTAObj->GetBarCount() - m_pTAObj->GetBaseCount();
  bool changed = false;
  for (ToolItem& item : items) {
    // Objects of other frequencies are left untouched: their bar positions count bars of another
    // series.
    if (item.nFrequency != freq) continue;
    const int area = FindAreaByKey(item.strAreaKey.c_str(), false);
    if (area < 0) continue;
    // The anchor's bar found again by its date and time; false when the model does not hold it.
    auto resolve = [&](ToolItemAnchor& point) {
      ToolAnchor found;
      int inRange = 0;
      if (!FindAnchor(area, freq, point.nDate, point.nTime, point.dValue, &found, &inRange))
        return false;
      // FindAnchor counts bars from the first visible one, while stored positions count from the
      // oldest bar. With first visible 100 and nBar 7 the position is 107. The changed flag is set
      // only when the position differs, so an unchanged page is not rewritten.
      const int pos = m_nFirstVisible + found.nBar;
      if (point.nBarPos == pos) return true;
      point.nBarPos = pos;
      changed = true;
      return true;
    };
    if (bReload) {
      if (std::find(stored.begin(), stored.end(), g_pToolDataStore->FormatItem(item)) ==
          stored.end())
        continue;
      for (int i = 0; i < 2; ++i) {
        ToolItemAnchor& point = item.anchors[i];
        // A bar found by date and time gives the exact position. Otherwise a known position is
        // moved by the bars added: 320 bars now against a base of 300 take position 50 to 70. A
        // position of -1 was never found and stays -1.
        if (resolve(point) || point.nBarPos == -1 || moved == 0) continue;
        point.nBarPos += moved;
        changed = true;
      }
    } else {
      // Points whose bar was never found, and on intraday charts every point (their bars come
      // and go with the day's ticks), are looked up again. One that is still not found keeps its
      // position: it may lie outside the bars the model holds now.
      for (ToolItemAnchor& point : item.anchors)
        if (point.nBarPos == -1 || intraday) resolve(point);
    }
  }
  // The text has to follow the objects: the next reload compares them with it, and objects that no
  // longer match would be taken as changed by the user and skipped.
  if (changed) record->RefreshToolDataText();
  return true;
}

// Reloads the chart and then brings everything that depends on its bars up to date. The anchors
// and the cursor come after ReloadChart because they use the new bar count and the new first
// visible slot.
void CTAChartWnd::OnReloadNotice() {
  CKChartModeData* data = GetModeData();
  CStockKey* key = GetStockKey();
  ReloadChart(key, GetFreq(key, data), 0);
  if (data && data->IsSubChartShown(data->GetFreq(), kNewsSlot)) RefreshNewsQuery();
  UpdateScrollBar(m_nTotalSlots, m_nVisibleBars, m_nFirstVisible);
  RefreshToolAnchors(true);
  CToolMgr* mgr = GetToolMgr();
  if (mgr && mgr->IsToolActive() && mgr->GetActivePane() == this)
    ShowToolCursor(mgr->GetCurrentToolId() == TOOL_ID_INSPECTOR, TRUE);
  SetCursorAtLastBar(TRUE);
  if (HasPlacedDragCursor(GetFreq(key, data))) InvalidateRect(&m_rcAreas[0], FALSE);
  if (IsPageUpdateDeferred())
    SetRedrawDeferred(true);
  else
    Repaint();
}

// ---- Slots of the drawing tools ----

std::string CTAChartWnd::BuildAreaName(const CKChartSubSetting* pSetting, int k) {
  if (!pSetting) return std::string();
  // The key has five fields: the indicator id, three parameters and the sub-chart's number, for
  // example "12,9,3,3,2". For id 38 the second field is a text in place of the number.
  // FindAreaByKey reads the number from the last character and NormalizeAreaKey cuts two
  // characters, so k must stay a single digit.
  const int id = pSetting->GetIndicatorId(1);
  char text[160];
  if (id == 38)
    std::snprintf(text, sizeof text, "%d,%s,%d,%d,%d", id, pSetting->GetParamText().c_str(),
                  pSetting->GetParam(1), pSetting->GetParam(2), k);
  else
    std::snprintf(text, sizeof text, "%d,%d,%d,%d,%d", id, pSetting->GetParam(0),
                  pSetting->GetParam(1), pSetting->GetParam(2), k);
  return text;
}

void CTAChartWnd::NormalizeAreaKey(std::string* pName) const {
  // "12,9,3,3,2" becomes "12,9,3,3", the form without a position that FindAreaByKey compares with
  // the settings. The main chart's "2" stays, and a key shorter than two characters becomes empty.
  if (!pName || *pName == "2") return;
  pName->resize(pName->size() >= 2 ? pName->size() - 2 : 0);
}

// Translates an area number, counted among the shown sub-charts from 1, into the settings' own
// index. With sub-charts 0, 3 and 5 shown, k = 2 gives 3. A k past the last shown one gives -1,
// which also ends the search loop in FindAreaByKey.
int CTAChartWnd::ShownSubChartIndex(int k) const {
  CKChartModeData* data = GetModeData();
  if (!data || k < 1) return -1;
  int seen = 0;
  for (int i = 0; i < CKChartModeData::SUB_COUNT; ++i)
    if (data->IsSubChartShown(data->GetFreq(), i) && ++seen == k) return i;
  return -1;
}

// Runs the layout for the current client size before answering, so it also refreshes the stored
// rectangles. A negative index asks for the whole chart.
BOOL CTAChartWnd::GetAreaRect(RECT* pRect, int nArea) {
  if (!pRect) return FALSE;
  CRect client;
  GetClientRect(&client);
  CalcLayout(client);
  if (nArea >= 0) {
    if (nArea >= kAreaCount) return FALSE;
    *pRect = m_rcAreas[nArea];
    return TRUE;
  }
  // For the whole chart the news panel is left out, together with the 2-pixel gap above it.
  CRect rc = m_rcChart;
  CKChartModeData* data = GetModeData();
  if (data && data->IsSubChartShown(data->GetFreq(), kNewsSlot) && !m_rcNews.IsRectEmpty())
    rc.bottom = m_rcNews.top - 2;
  *pRect = rc;
  return TRUE;
}

int CTAChartWnd::GetAreaCount() const { return GetAreaCount(GetModeData()); }

// GCC 12 at -O3 takes std::string's inlined copy here for an overlapping one (a false warning).
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Wrestrict"
BOOL CTAChartWnd::GetAreaKey(int nArea, std::string* pName) const {
  if (!pName) return FALSE;
  // The main chart has the fixed key "2". A sub-chart's key is built from its current parameters
  // and number, so it changes when either of them does.
  if (nArea == 0) {
    *pName = "2";
    return TRUE;
  }
  const int i = ShownSubChartIndex(nArea);
  if (i < 0) return FALSE;
  CKChartModeData* data = GetModeData();
  *pName = BuildAreaName(data->GetSubSetting(data->GetFreq(), i), nArea);
  return 1;
}
#pragma GCC diagnostic pop

// Turns a key back into an area number. A key with five fields states the number itself, one with
// four is matched against the shown sub-charts, "4" gives -1, and a key that fits nothing falls
// back to the main chart, 0.
int CTAChartWnd::FindAreaByKey(const char* pKey, bool /*bFlag*/) const {
  const std::string name = pKey ? pKey : "";
  if (name == "2") return 0;
  if (name == "4") return -1;
  const std::vector<std::string> fields = win::Split(name, ',');
  if (fields.size() == 5) {
    // "12,9,3,3,2" gives area 2. The other fields are not compared, and the number is not checked
    // against the areas shown now.
    const char last = name.back();
    return last >= '0' && last <= '9' ? last - '0' : 0;
  }
  CKChartModeData* data = GetModeData();
  if (!data || fields.size() < 4) return 0;
  // Without a number in the key, the first shown sub-chart with the same id and parameters wins,
  // even if a later one has the same settings.
  for (int k = 1;; ++k) {
    const int i = ShownSubChartIndex(k);
    if (i < 0) return 0;
    const CKChartSubSetting* sub = data->GetSubSetting(data->GetFreq(), i);
    if (fields[0] == std::to_string(sub->GetIndicatorId(1)) &&
        fields[1] == std::to_string(sub->GetParam(0)) &&
        fields[2] == std::to_string(sub->GetParam(1)) &&
        fields[3] == std::to_string(sub->GetParam(2)))
      return k;
  }
}

int CTAChartWnd::HitTestArea(const POINT* pPoint, AreaInfo* pInfo, bool bYOnly) {
  if (!pPoint) return -1;
  const int count = std::min(GetAreaCount(), static_cast<int>(kAreaCount));
  int area = -1;
  // With the vertical test alone, a point above the first area counts as the first and one below
  // the last as the last, so a drag that leaves the chart still has an area. Here top and bottom
  // edges both belong to the area; a point strictly inside a gap gives -1.
  if (bYOnly) {
    const int y = pPoint->y;
    if (count > 0 && y < m_rcAreas[0].top) {
      area = 0;
    } else if (count > 0 && y > m_rcAreas[count - 1].bottom) {
      area = count - 1;
    } else {
      for (int i = 0; i < count; ++i)
        if (m_rcAreas[i].top <= y && y <= m_rcAreas[i].bottom) {
          area = i;
          break;
        }
    }
  } else {
    area = AreaAtPoint(*pPoint);
  }
  if (area < 0 || area >= count) return -1;
  // GetAreaInfo refuses the news panel and empty areas, so a caller that asks for the details gets
  // -1 there, while one that passes null still gets the index.
  if (pInfo && !GetAreaInfo(area, pInfo)) return -1;
  return area;
}

BOOL CTAChartWnd::GetAreaInfo(int nArea, AreaInfo* pInfo) {
  CKChartModeData* data = GetModeData();
  if (!data || nArea < 0 || nArea >= kAreaCount) return FALSE;
  // The news panel has no values or bars to place a tool on. It is the last area when it is shown.
  if (data->IsSubChartShown(data->GetFreq(), kNewsSlot) && nArea == GetAreaCount(data) - 1)
    return FALSE;
  const CRect& area = m_rcAreas[nArea];
  if (area.IsRectEmpty()) return FALSE;
  if (pInfo) {
    pInfo->rcArea = area;
    pInfo->nFreqCode = GetFreq(GetStockKey(), data);
    RECT range{};
    // The plot rectangle is the part covered by the visible bars; it is empty when the model has
    // no such range.
    pInfo->rcPlot =
        m_pTAObj->GetVisibleBarXRange(area, m_nReserveWidth, &range) ? CRect(range) : CRect();
  }
  return TRUE;
}

BOOL CTAChartWnd::PointToAnchor(int nArea, const POINT* pPoint, ToolAnchor* pAnchor) {
  CStockKey* key = GetStockKey();
  AreaInfo info;
  // GetAreaInfo does the stricter check: it rejects index 7, the news panel and hidden areas.
  if (!key || !pPoint || !pAnchor || nArea < 0 || nArea > 7 || !GetAreaInfo(nArea, &info))
    return FALSE;
  bool beyond = false;
  return m_pTAObj->GetCursorBarInfo(key, nArea, info.rcArea, m_nReserveWidth, IsLogScale(), *pPoint,
                                    pAnchor, &beyond)
             ? TRUE
             : FALSE;
}

BOOL CTAChartWnd::AnchorToPointClamped(int nArea, const ToolAnchor* pAnchor, POINT* pPoint) {
  CKChartModeData* data = GetModeData();
  if (!pAnchor || !pPoint || nArea < 0 || nArea >= kAreaCount) return FALSE;
  const CRect& area = m_rcAreas[nArea];
  // An area lower than one small text line has no room for a drawing, so the conversion is
  // refused.
  if (area.Height() < SmallFontHeight(data)) return FALSE;
  return m_pTAObj->AnchorToPoint(nArea, area, m_nReserveWidth, pPoint, *pAnchor, true, nullptr,
                                 IsLogScale())
             ? TRUE
             : FALSE;
}

BOOL CTAChartWnd::IsAnchorVisible(const ToolAnchor* pAnchor, int, int) {
  CStockKey* key = GetStockKey();
  return key && pAnchor && m_pTAObj->IsAnchorVisible(key, *pAnchor) ? TRUE : FALSE;
}

void CTAChartWnd::GetAnchorTipText(int /*nArea*/, const ToolAnchor* pAnchor, std::string* pText) {
  if (!pText) return;
  // Cleared first, so the caller gets an empty text and not an old one when there is no key or
  // anchor.
  pText->clear();
  CStockKey* key = GetStockKey();
  if (key && pAnchor) m_pTAObj->GetBarTipText(key, 0, *pAnchor, pText);
}

BOOL CTAChartWnd::FormatAreaValue(int nArea, double dValue, std::string* pText) {
  CStockKey* key = GetStockKey();
  return key && m_pTAObj->FormatAreaValue(key, nArea, dValue, pText) ? TRUE : FALSE;
}

int CTAChartWnd::GetBarSpacing() const {
  CKChartModeData* data = GetModeData();
  return data ? data->GetBarWidth() : 0;
}

bool CTAChartWnd::IsToolCursorFree() {
  CKChartPaneWnd* pane = GetKChartPane();
  if (!pane) return true;
  return IsFreqSupported() && !pane->IsInspectorShown();
}

BOOL CTAChartWnd::AnchorToPoint(int nArea, POINT* pPoint, const ToolAnchor* pAnchor, bool bClamp,
                                int* pFlag) {
  CKChartModeData* data = GetModeData();
  if (pFlag) *pFlag = 0;
  if (!pAnchor || !pPoint || nArea < 0 || nArea >= kAreaCount) return FALSE;
  const CRect& area = m_rcAreas[nArea];
  if (area.Height() < SmallFontHeight(data)) return FALSE;
  return m_pTAObj->AnchorToPoint(nArea, area, m_nReserveWidth, pPoint, *pAnchor, bClamp, nullptr,
                                 IsLogScale())
             ? TRUE
             : FALSE;
}

BOOL CTAChartWnd::FindAnchor(int nArea, int nFreq, int nDate, int nTime, double dValue,
                             ToolAnchor* pAnchor, int* pInRange) {
  CKChartModeData* data = GetModeData();
  CStockKey* key = GetStockKey();
  if (pInRange) *pInRange = 0;
  if (!pAnchor || !key || nArea < 0 || nArea >= kAreaCount) return FALSE;
  // Items are drawn only on charts of the frequency they were placed on.
  if (nFreq != GetFreq(key, data)) return FALSE;
  ToolAnchor found;
  // Marks the bar as not set. Bars count from the first visible one and are negative to the left
  // of the view, so -1 could be a real result. The caller's anchor is written only after both
  // checks pass.
  found.nBar = INT_MIN;
  bool visible = false;
  if (!m_pTAObj->FindBarByTime(key, true, nDate, nTime, dValue, &found, &visible) ||
      found.nBar == INT_MIN)
    return FALSE;
  *pAnchor = found;
  // A bar can be found and still lie outside the view: the result is then TRUE with *pInRange 0.
  if (pInRange) *pInRange = visible ? 1 : 0;
  return TRUE;
}

BOOL CTAChartWnd::MoveAnchor(int nArea, const ToolAnchor* pFrom, ToolAnchor* pTo, int dx, int dy,
                             int* pNewArea, bool* pLeftAtTop, bool* pLeftAtBottom) {
  CStockKey* key = GetStockKey();
  if (!pFrom || !pTo || !key || nArea < 0 || nArea >= kAreaCount) return FALSE;
  bool atNewest = false;
  int state = 2;
  bool atBottom = false, atTop = false;
  auto move = [&] {
    return m_pTAObj->MoveAnchor(key, nArea, GetAreaCount(), m_rcAreas[nArea], *pFrom, pTo, dx, dy,
                                IsLogScale(), &atNewest, &state, pNewArea, &atBottom, &atTop);
  };
  if (!move()) return FALSE;
  // State starts at 2 and any other value asks for scrolling, but only for a sideways movement.
  // The view goes dx slots, in pages and then the remainder, and the move is worked out again for
  // the new window.
  if (state != 2 && dx != 0) {
    // The bar left the view: the view follows and the anchor moves again.
    const int lastBefore = m_nLastVisible;
    int delta = dx;
    if (ScrollInSteps(&delta) && ScrollView(delta)) move();
    // Compared with the index from before, not with the scroll result, since some pages may have
    // been scrolled before a later step failed.
    if (lastBefore != m_nLastVisible) {
      UpdateScrollBar(m_nTotalSlots, m_nVisibleBars, m_nFirstVisible);
      Repaint();
    }
  }
  if (pLeftAtTop) *pLeftAtTop = atTop;
  if (pLeftAtBottom) *pLeftAtBottom = atBottom;
  SetCursorAtLastBar(atNewest ? TRUE : FALSE);
  return TRUE;
}

BOOL CTAChartWnd::StoreAnchorBar(int, const ToolAnchor* pAnchor, ToolItemAnchor* pStored, int,
                                 bool) {
  if (!pAnchor || !pStored) return FALSE;
  // Stored as a position from the oldest bar, so scrolling does not change it: bar 7 of a view
  // that starts at 100 is stored as 107. When the loaded bars change, RefreshToolAnchors corrects
  // it.
  pStored->nBarPos = m_nFirstVisible + pAnchor->nBar;
  return TRUE;
}

int CTAChartWnd::StoredAnchorToPoint(int nArea, const ToolItem*, const ToolItemAnchor* pStored,
                                     POINT* pPoint, int* pOk, bool) {
  if (pOk) *pOk = 0;
  if (!pStored || !pPoint || nArea < 0 || nArea >= kAreaCount) return 0;
  // A stored anchor holds a position from the oldest bar, so the model gets the first and last
  // visible index to place it. Its state goes to the caller separately from the result.
  int state = 0;
  const bool ok =
      m_pTAObj->AnchorToPointInRange(nArea, m_rcAreas[nArea], m_nReserveWidth, m_nFirstVisible,
                                     m_nLastVisible, *pStored, pPoint, &state, IsLogScale());
  if (pOk) *pOk = state;
  return ok ? 1 : 0;
}

void CTAChartWnd::InvalidateArea(int, const char*) {
  // Items drawn across all areas and the crosshair reach beyond the area: the whole chart.
  Invalidate(FALSE);
}

void CTAChartWnd::OnToolNotify(int nCode) {
  if (nCode == kToolItemsChanged) MarkPageModified(1);
}

void CTAChartWnd::GetToolFont(CFontSizeSetting* pFont) {
  CKChartModeData* data = GetModeData();
  if (!pFont) return;
  // The chart's own font size applies when it is set; a size of 0 or less leaves the choice to the
  // base class.
  if (data && data->GetFontSize() > 0)
    pFont->SetSize(data->GetFontSize());
  else
    CTABaseWnd::GetToolFont(pFont);
}

void CTAChartWnd::ShowValueLabel(double dValue, int nArea, ToolAnchor anchor, COLORREF crColor,
                                 bool bShow) {
  CToolYValueWnd& label = m_wndToolValue[0];
  if (!label.GetSafeHwnd()) return;
  std::string text;
  POINT pt{};
  // The tests run from left to right, so the value is formatted and placed only for a valid area.
  // If any of them fails, the label is hidden and does not stay at its old place.
  if (!bShow || nArea < 0 || nArea >= kAreaCount || !FormatAreaValue(nArea, dValue, &text) ||
      !AnchorToPoint(nArea, &pt, &anchor, true, nullptr)) {
    label.ShowWindow(SW_HIDE);
    return;
  }
  CColorScheme* colours = GetFrameColorTable();
  label.SetColors(crColor, colours ? colours->GetColor(chart::detail::kSlotBackground) : 0xFFFFFF);
  // The text is set before the label is fitted to it, and the label is fitted before it is
  // measured, because the height is needed to centre it.
  label.SetWindowText(text.c_str());
  label.SetFontAndFit(nullptr);
  CRect rc;
  label.GetWindowRect(&rc);
  const CRect& area = m_rcAreas[nArea];
  // Placed just right of the area and centred on the value: a label 16 pixels high for y = 200 has
  // its top at 192. The size arguments are ignored because of SWP_NOSIZE.
  label.SetWindowPos(nullptr, area.right + 1, pt.y - rc.Height() / 2, 0, 0,
                     SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE);
  // Shown without activation, so the label does not take the keyboard from the pane while the
  // mouse moves.
  label.ShowWindow(SW_SHOWNA);
}
