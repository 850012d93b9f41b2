// The option board's own input: the mouse over the strip names, the strike areas, the row hot
// areas and the quote band's separator; the keys; the wheel and the row scroll bar; the grids'
// header clicks and column resizing, and the sorting of the rows a header click starts.

#include <algorithm>

#include "feed/Fields.h"
#include "qo/base/AppWnd.h"
#include "qo/base/FontRef.h"
#include "qo/base/MainFrameHost.h"
#include "qo/document/qoDoc.h"
#include "qo/optionboard/OptionBoardLook.h"
#include "qo/optionboard/OptionBoardSort.h"
#include "qo/optionboard/OptionModeData.h"
#include "qo/optionboard/OptionPaneWnd.h"
#include "qo/pane/PageViewWnd.h"
#include "qo/pane/PaneFrame.h"
#include "qo/quote/QuoteFieldTable.h"
#include "qoStock/StockkeyPoolMgr.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Module.h"

namespace {

using namespace optionlook;

// The separator answers this many pixels either side of its line.
constexpr int kSeparatorGrab = 2;
// The separator keeps this far from the series selector and from the band's bottom.
constexpr int kSeparatorMargin = 2;
// The main frame's key command that opens a symbol's detail page.
constexpr int kDetailPageKeyCommand = 51;
constexpr UINT kScrollLockKey = 145;
constexpr int kPageModifiedLayout = 2;
// Marks a row without a value. SortRows tests for it and leaves such an item at
// optionsort::kMissing.
constexpr int kMissingValue = INT32_MIN;

// The grab zone grows only up and down, so the pointer must still be within the line's width. A
// line one pixel high at y 100 answers from 98 to 102, as PtInRect leaves out the bottom edge. The
// empty test comes first because inflating a rectangle of zero height would make it hittable.
bool OnSeparator(const CRect& separator, CPoint point) {
  if (separator.IsRectEmpty()) return false;
  CRect grab = separator;
  grab.InflateRect(0, kSeparatorGrab);
  return grab.PtInRect(point) != FALSE;
}

}  // namespace

// ---- Hit tests ----

BOOL COptionPaneWnd::QuotePanesShown() const { return m_ShowQuote && m_ShowType != 4; }

// Fills two parallel vectors: entry i of m_MiddleHotAreas is the rectangle and entry i of
// m_MiddleHotRows the visible row it belongs to. Rows can be skipped, so an index into them is not
// a row number: with visible row 1 skipped, the rows read 0, 2, 3 and index 1 means row 2.
void COptionPaneWnd::CollectMiddleHotAreas() {
  m_MiddleHotAreas.clear();
  m_MiddleHotRows.clear();
  if (!m_Series || m_Transposed || m_ShowType == 4 || m_MiddleRect.IsRectEmpty() || !GetSafeHwnd())
    return;
  CClientDC dc(this);
  // The squares' width: the cell keeps them out of its strike area.
  const int pad = dc.GetTextExtent("國").cx + 2;
  const std::vector<OptionContract*>& rows = m_ShowType == 3 ? m_Series->puts : m_Series->calls;
  // Near the end of the series fewer rows are left than fit: with 20 rows, firstRow 15 and room
  // for 10, the count is 5. If firstRow lies beyond the rows the count is negative and the loop
  // does not run.
  const int count = std::min(m_VisibleRows, static_cast<int>(rows.size()) - m_Series->firstRow);
  for (int r = 0; r < count; ++r) {
    const OptionContract* c = rows[static_cast<size_t>(m_Series->firstRow + r)];
    // In show type 1 a placeholder call does not drop the row, since its put may still be real;
    // SelectStrikePair checks the two sides separately. The other types show one side, so there a
    // placeholder leaves nothing to choose.
    if (m_ShowType != 1 && (!c || c->IsPlaceholder())) continue;
    CRect cell;
    if (!GetRowCellRect(r, TRUE, TRUE, cell)) continue;
    // The pad comes off both ends, so a cell no wider than twice the pad ends up empty or
    // inverted. IsRectEmpty catches both and the row gets no area.
    cell.DeflateRect(pad, 0);
    if (cell.IsRectEmpty()) continue;
    m_MiddleHotAreas.push_back(cell);
    m_MiddleHotRows.push_back(r);
  }
}

// The areas are rebuilt on every call, so a hit always matches the current scroll position and
// layout. m_MiddleHotIndex is written only on a hit; after a miss it still holds the index of an
// earlier one, so use it only when this returns TRUE.
BOOL COptionPaneWnd::HitTestStrikeArea(CPoint point, CRect& rect) {
  CollectMiddleHotAreas();
  for (size_t i = 0; i < m_MiddleHotAreas.size(); ++i)
    if (m_MiddleHotAreas[i].PtInRect(point)) {
      m_MiddleHotIndex = static_cast<int>(i);
      rect = m_MiddleHotAreas[i];
      return TRUE;
    }
  return FALSE;
}

// The two lists may differ in length, hence the longer one sets the loop and each is checked
// before it is indexed. On a miss nID and rect are left as the caller set them.
BOOL COptionPaneWnd::HitTestHotArea(CPoint point, int& nID, CRect& rect) {
  const size_t n = std::max(m_CallHotAreas.size(), m_PutHotAreas.size());
  for (size_t i = 0; i < n; ++i)
    for (const auto* areas : {&m_CallHotAreas, &m_PutHotAreas})
      if (i < areas->size() && (*areas)[i].rect.PtInRect(point)) {
        nID = (*areas)[i].id;
        rect = (*areas)[i].rect;
        return TRUE;
      }
  return FALSE;
}

// Returns 1 for the spot name, 2 for the related name and 0 for neither, and stores the same in
// m_NameHover. Both name rectangles are rewritten on each call and at most one is non-empty, so a
// caller that needs the previous rectangle must copy it first.
int COptionPaneWnd::UpdateNameHover(CPoint point, CRect& rect) {
  rect.SetRectEmpty();
  int hover = 0;
  if (!m_SpotStripRect.IsRectEmpty() && m_SpotStripRect.PtInRect(point)) hover = 1;
  else if (!m_RelatedStripRect.IsRectEmpty() && m_RelatedStripRect.PtInRect(point)) hover = 2;
  CStockKey* key = hover == 1 ? GetSpotKey() : hover == 2 ? GetRelatedKey() : nullptr;
  COptionModeData* settings = GetOptionModeData();
  CRect name;
  if (key && settings) {
    const CRect& strip = hover == 1 ? m_SpotStripRect : m_RelatedStripRect;
    std::string text;
    key->GetFieldString(FIELD_SYMBOL_NAME, text);
    CClientDC dc(this);
    // The text is measured in the settings' larger font. Without a usable font the device
    // context's own font decides the width.
    CFontRef* font = settings->GetLargerFont(kFontText);
    CFont* old = font && font->GetFont() ? dc.SelectObject(font->GetFont()) : nullptr;
    const int width = dc.GetTextExtent(text).cx;
    if (old) dc.SelectObject(old);
    // The link ends with the text or with the strip, whichever comes first: a strip from 10 to 200
    // with a name 60 wide gives 10 to 70.
    name = CRect(strip.left, strip.top, std::min(strip.left + width, static_cast<int>(strip.right)),
                 strip.bottom);
    // Only the name itself is a link, not the rest of the strip.
    if (!name.PtInRect(point)) name.SetRectEmpty();
  }
  // This also covers a strip whose key or settings are missing: the pointer is over the strip, but
  // there is no name to follow.
  if (name.IsRectEmpty()) hover = 0;
  m_NameHover = hover;
  m_SpotNameRect = hover == 1 ? name : CRect();
  m_RelatedNameRect = hover == 2 ? name : CRect();
  rect = name;
  return hover;
}

// ---- The mouse ----

void COptionPaneWnd::OnMouseMove(UINT nFlags, CPoint point) {
  // Windows drops a leave request once it has delivered WM_MOUSELEAVE. The flag avoids asking
  // again on each move, and OnMouseLeave clears it so that the next move asks anew.
  if (!m_TrackingLeave) {
    TRACKMOUSEEVENT track{sizeof(TRACKMOUSEEVENT), TME_LEAVE, GetSafeHwnd(), 1};
    m_TrackingLeave = ::TrackMouseEvent(&track) != FALSE;
  }
  if (m_SeparatorGrabbed) {
    // While the separator is dragged nothing else lights up.
    m_SeparatorDragging = true;
    TrackSeparator(point);
    return;
  }
  // Copied before UpdateNameHover overwrites it. With no name lit, m_NameHover is 0 and this picks
  // the related rectangle, which UpdateNameHover has left empty in that case.
  const CRect oldName = m_NameHover == 1 ? m_SpotNameRect : m_RelatedNameRect;
  CRect name;
  if (UpdateNameHover(point, name)) {
    if (name != oldName) {
      InvalidateRect(&oldName, FALSE);
      InvalidateRect(&name, FALSE);
    }
  } else if (!oldName.IsRectEmpty()) {
    InvalidateRect(&m_HeaderRect, FALSE);
  }

  CRect strike;
  if (HitTestStrikeArea(point, strike)) {
    // The area left behind must be invalidated before its rectangle is replaced, or it would stay
    // painted as hot.
    if (strike != m_MiddleHoverRect) InvalidateRect(&m_MiddleHoverRect, FALSE);
    m_MiddleHoverRect = strike;
    m_MiddleHover = true;
    InvalidateRect(&strike, FALSE);
  } else if (m_MiddleHover) {
    m_MiddleHover = false;
    InvalidateRect(&m_MiddleHoverRect, FALSE);
    m_MiddleHoverRect.SetRectEmpty();
  }

  int id = 0;
  CRect area;
  if (HitTestHotArea(point, id, area)) {
    if (area != m_HotArea.rect) InvalidateRect(&m_HotArea.rect, FALSE);
    m_HotArea.id = id;
    m_HotArea.rect = area;
    m_HotArea.side = static_cast<UINT>(id) < kFirstPutAreaId ? 1 : 0;
    m_HotHover = true;
    InvalidateRect(&area, FALSE);
  } else if (m_HotHover) {
    // Only the flag is dropped. m_HotArea keeps its id and rectangle, because a press still under
    // way needs the rectangle in OnLButtonUp to repaint the pressed area.
    m_HotHover = false;
    InvalidateRect(&m_HotArea.rect, FALSE);
  }
  CPaneWnd::OnMouseMove(nFlags, point);
}

void COptionPaneWnd::OnMouseLeave() {
  m_TrackingLeave = false;
  m_NameHover = 0;
  m_SpotNameRect.SetRectEmpty();
  m_RelatedNameRect.SetRectEmpty();
  InvalidateRect(&m_HeaderRect, FALSE);
  if (m_MiddleHover && !m_MiddleHoverRect.IsRectEmpty()) InvalidateRect(&m_MiddleHoverRect, FALSE);
  m_MiddleHover = false;
  if (m_HotHover && !m_HotArea.rect.IsRectEmpty()) InvalidateRect(&m_HotArea.rect, FALSE);
  m_HotHover = false;
  CPaneWnd::OnMouseLeave();
}

// The name, strike, row area and separator tests are independent of one another, so one press can
// set several states. A name acts at once on the press; strikes and row areas only record it and
// act in OnLButtonUp.
void COptionPaneWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  CRect name;
  const int hover = UpdateNameHover(point, name);
  if (hover) {
    const std::string& symbol = hover == 1 ? m_SpotID : m_RelatedID;
    BroadcastSymbol(symbol, FALSE, TRUE, std::string(), 0);
  }
  CRect strike;
  if (HitTestStrikeArea(point, strike)) {
    m_MiddlePressRect = strike;
    m_MiddlePress = true;
    InvalidateRect(&strike, FALSE);
  }
  int id = 0;
  CRect area;
  if (HitTestHotArea(point, id, area)) {
    m_HotArea = {id, area, static_cast<UINT>(id) < kFirstPutAreaId ? 1 : 0};
    m_HotPress = true;
    InvalidateRect(&area, FALSE);
  }
  // With the capture held, the release arrives here even when the pointer has left the window, so
  // the press flags and the separator drag always get their end in OnLButtonUp.
  SetCapture();
  if (QuotePanesShown() && OnSeparator(m_SeparatorRect, point)) {
    // The distance from the line's top to the pointer, which TrackSeparator subtracts so that the
    // line does not jump to the pointer. It can be negative: a press at 98 on a line at 100 gives
    // -2, and moving to 148 puts the line at 150.
    m_SeparatorGrab = point.y - m_SeparatorRect.top;
    m_SeparatorTrack = m_SeparatorRect;
    // The first inverted drawing of the track. Each later step must draw once at this same place
    // to erase it, and EndSeparatorDrag does so last.
    DrawSeparatorTrack(m_SeparatorTrack);
    m_SeparatorGrabbed = TRUE;
    ::SetCursor(::LoadCursor(nullptr, IDC_SIZENS));
    return;
  }
  CPaneWnd::OnLButtonDown(nFlags, point);
}

void COptionPaneWnd::OnLButtonUp(UINT nFlags, CPoint point) {
  if (GetCapture() == this) ::ReleaseCapture();
  if (m_MiddlePress && !m_MiddlePressRect.IsRectEmpty()) {
    // The strike under the release point counts, not the pressed one.
    CRect strike;
    // The hit test sets m_MiddleHotIndex, which SelectStrikePair needs, so the order inside this
    // condition matters.
    if (QuotePanesShown() && HitTestStrikeArea(point, strike)) SelectStrikePair(m_MiddleHotIndex);
    m_MiddlePress = false;
    InvalidateRect(&m_MiddlePressRect, FALSE);
  }
  if (m_HotPress && !m_HotArea.rect.IsRectEmpty()) {
    int id = 0;
    CRect area;
    // The press state is cleared and the repaint requested before OnRowCommand runs, so the
    // command does not find the row still pressed. As with strikes, the id under the release point
    // decides, not the pressed one.
    m_HotPress = false;
    InvalidateRect(&m_HotArea.rect, FALSE);
    if (HitTestHotArea(point, id, area) && static_cast<UINT>(id) >= kFirstCallAreaId)
      OnRowCommand(static_cast<UINT>(id));
  }
  if (QuotePanesShown() && m_SeparatorGrabbed) {
    // EndSeparatorDrag resets the grab and drag flags itself, and the base class does not see this
    // release, just as it did not see the press.
    EndSeparatorDrag(point);
    return;
  }
  m_SeparatorGrabbed = FALSE;
  m_SeparatorDragging = false;
  CPaneWnd::OnLButtonUp(nFlags, point);
}

void COptionPaneWnd::OnLButtonDblClk(UINT nFlags, CPoint point) {
  CRect name;
  const int hover = UpdateNameHover(point, name);
  if (hover) {
    CStockKey* key = m_ProductPool->GetPoolStockKey(hover == 1 ? m_SpotID : m_RelatedID);
    // Only the related name has a second source for its key; a spot symbol that is not in the
    // product pool opens nothing.
    if (!key && hover == 2) key = GetRelatedKey();
    if (key)
      if (auto* frame = dynamic_cast<CMainFrameHost*>(GetOwnerMainFrame(this)))
        frame->PostKeyCommand(kDetailPageKeyCommand,
                              FormatSymbolLink(key, std::string(), 0, TRUE));
    return;
  }
  int id = 0;
  CRect area;
  if (HitTestHotArea(point, id, area)) {
    m_HotArea = {id, area, static_cast<UINT>(id) < kFirstPutAreaId ? 1 : 0};
    SendMessage(kRowLinkMessage, static_cast<WPARAM>(id), 0);
    InvalidateRect(&area, FALSE);
    return;
  }
  CPaneWnd::OnLButtonDblClk(nFlags, point);
}

LRESULT COptionPaneWnd::OnRowLink(UINT nID) {
  CStockKey* key = HotAreaKey(nID);
  if (!key) return 1;
  if (auto* frame = dynamic_cast<CMainFrameHost*>(GetOwnerMainFrame(this)))
    frame->PostKeyCommand(kDetailPageKeyCommand, FormatSymbolLink(key, std::string(), 0, TRUE));
  return 1;
}

// The contract of a hot area's row (the put of a put-side id unless the board shows calls only).
CStockKey* COptionPaneWnd::HotAreaKey(UINT nID) const {
  if (!m_Series || nID < kFirstCallAreaId || nID >= kEndAreaId) return nullptr;
  const bool put = nID >= kFirstPutAreaId;
  // An id is its side's first id plus the visible row. With firstRow 5, kFirstPutAreaId + 2 means
  // row 7 of the series.
  const int row =
      m_Series->firstRow + static_cast<int>(nID - (put ? kFirstPutAreaId : kFirstCallAreaId));
  const std::vector<OptionContract*>& rows =
      put && m_ShowType != 2 ? m_Series->puts : m_Series->calls;
  // The row must exist among the calls even when the contract comes from the puts, so a put beyond
  // the last call yields no key.
  if (row < 0 || row >= static_cast<int>(m_Series->calls.size()) ||
      row >= static_cast<int>(rows.size()))
    return nullptr;
  const OptionContract* c = rows[static_cast<size_t>(row)];
  return c && !c->IsPlaceholder() ? m_ContractPool->GetPoolStockKey(c->symbolId) : nullptr;
}

// Takes an index into m_MiddleHotRows, not a row; a negative one counts as 0. With firstRow 4 and
// hot rows 0 and 2, index 1 selects row 6. A side that is not shown, or has only a placeholder
// there, is passed on as an empty id, which replaces the earlier choice for that side.
void COptionPaneWnd::SelectStrikePair(int nIndex) {
  nIndex = std::max(0, nIndex);
  if (!m_Series || nIndex >= static_cast<int>(m_MiddleHotRows.size())) return;
  const int row = m_Series->firstRow + m_MiddleHotRows[static_cast<size_t>(nIndex)];
  auto at = [&](const std::vector<OptionContract*>& rows) -> const OptionContract* {
    if (row < 0 || row >= static_cast<int>(rows.size())) return nullptr;
    const OptionContract* c = rows[static_cast<size_t>(row)];
    return c && !c->IsPlaceholder() ? c : nullptr;
  };
  const OptionContract* call = m_ShowType == 3 ? nullptr : at(m_Series->calls);
  const OptionContract* put = m_ShowType == 2 ? nullptr : at(m_Series->puts);
  if (COptionModeData* settings = GetOptionModeData()) {
    settings->SetCallProdID(call ? call->symbolId : "");
    settings->SetPutProdID(put ? put->symbolId : "");
  }
  // A one-sided board also tells the page which contract was chosen.
  const OptionContract* shown = m_ShowType == 2 ? call : m_ShowType == 3 ? put : nullptr;
  if (shown) BroadcastSymbol(shown->symbolId, FALSE, TRUE, std::string(), 0);
  SelectPairByIds(call ? call->symbolId : "", put ? put->symbolId : "");
  SetFocus();
}

// ---- The separator ----

void COptionPaneWnd::DrawSeparatorTrack(const CRect& rect) {
  if (rect.IsRectEmpty()) return;
  CClientDC dc(this);
  CBrush halftone(RGB(128, 128, 128));
  CBrush* old = dc.SelectObject(&halftone);
  dc.PatBlt(rect.left, rect.top, rect.Width(), rect.Height(), PATINVERT);
  // The brush is declared after the device context and so is destroyed first; it has to be
  // selected out before that.
  dc.SelectObject(old);
}

void COptionPaneWnd::TrackSeparator(CPoint point) {
  CRect combo;
  if (m_SeriesCombo.GetSafeHwnd() && m_SeriesCombo.IsWindowVisible()) {
    m_SeriesCombo.GetWindowRect(&combo);
    ScreenToClient(&combo);
    // The closed selector's height, not its drop-down list.
    combo.bottom = combo.top + m_SeriesCombo.GetItemHeight(-1) + 6;
  }
  // Lowest allowed top of the line. With a visible selector at 30 and an item height of 18, its
  // bottom counts as 54 and the limit is 56. Without one, the top of the content area takes its
  // place.
  const int lower = (combo.Height() > 0 ? combo.bottom : m_ContentRect.top) + kSeparatorMargin;
  const CRect band = m_ShowType == 1 ? m_PutBandRect : m_CallBandRect;
  // Highest allowed top: the lower of the two band bottoms less the spot strip's height and the
  // margin. A bottom of 300 and a strip of 20 give 278.
  const int upper = std::max(band.bottom, m_ContractBandRect.bottom) - m_SpotStripRect.Height() -
                    kSeparatorMargin;
  const int top = point.y - m_SeparatorGrab;
  // Outside the limits the track stays where it was last.
  if (top < lower || top > upper) return;
  if (!m_InMenu) m_InMenu = true;  // notices hold their redraws during the drag
  if (top == m_SeparatorTrack.top) return;
  // Erase at the old place, move, draw at the new one. Changing the rectangle before the first
  // call would leave the old line on the screen.
  DrawSeparatorTrack(m_SeparatorTrack);
  m_SeparatorTrack.MoveToY(top);
  DrawSeparatorTrack(m_SeparatorTrack);
}

void COptionPaneWnd::EndSeparatorDrag(CPoint /*point*/) {
  // Must be worked out before the flags are reset below. A click without movement, or a drag back
  // to the starting height, counts as not moved and skips the new layout.
  const bool moved = m_SeparatorDragging && m_SeparatorTrack.top != m_SeparatorRect.top;
  // Removes the last inverted line, and has to do so before the layout or a repaint changes the
  // pixels beneath it.
  DrawSeparatorTrack(m_SeparatorTrack);
  m_SeparatorGrabbed = FALSE;
  m_SeparatorDragging = false;
  if (!moved) {
    m_InMenu = false;
    return;
  }
  m_InMenu = false;
  // The new place goes into the member and the settings before Relayout. The subscriptions,
  // underlyings and calculation then follow the new layout, and the redraw comes last.
  m_SeparatorRect = m_SeparatorTrack;
  if (COptionModeData* settings = GetOptionModeData()) settings->SetSeparator(m_SeparatorRect);
  Relayout(FALSE);
  SubscribeVisibleRows(TRUE);
  CollectRowUnderlyings();
  RunOptionCalc(TRUE, FALSE);
  RedrawAll();
}

BOOL COptionPaneWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (QuotePanesShown() && nHitTest == HTCLIENT && !m_SeparatorRect.IsRectEmpty()) {
    CPoint point;
    ::GetCursorPos(&point);
    ScreenToClient(&point);
    // The separator is tested before the page view's style, so its sizing cursor wins over a
    // drawing tool's.
    if (m_SeparatorGrabbed || OnSeparator(m_SeparatorRect, point)) {
      ::SetCursor(::LoadCursor(nullptr, IDC_SIZENS));
      return TRUE;
    }
  }
  // The page view's current style (a drawing tool, a link) has a cursor of its own.
  HCURSOR cursor = nullptr;
  if (CPageViewWnd* view = GetPageViewWnd())
    if (view->GetStyleCursor(&cursor) && cursor) {
      ::SetCursor(cursor);
      return TRUE;
    }
  return CPaneWnd::OnSetCursor(pWnd, nHitTest, message);
}

// ---- Keys, wheel, scroll bar ----

void COptionPaneWnd::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  COptionModeData* settings = GetOptionModeData();
  if (nChar == kScrollLockKey && settings) {
    // The mode is read back from the settings rather than computed twice, so the member and the
    // settings cannot differ.
    settings->SetCycleMode(settings->GetCycleMode() ? 0 : 1);
    m_CycleMode = settings->GetCycleMode();
    UpdateScrollBar(FALSE);
  } else if (nChar == VK_LEFT) {
    BOOL fully = FALSE;
    const int first = m_CallGrid.GetFirstVisibleColumn(&fully);
    // Nothing is sent when the first column is already fully in view, the same state in which the
    // left arrows are hidden. A first column that is partly cut off still lets the key scroll.
    if (!(m_PutFirstCol == 0 && first == 0 && fully))
      SendMessage(WM_COMMAND, kFirstArrowId + 2, 0);
  } else if (nChar == VK_RIGHT) {
    BOOL fully = FALSE;
    m_CallGrid.GetLastVisibleColumnShown(&fully);
    // Column numbers start at 0, so with 12 columns the last one is 11. The key is ignored only if
    // that column is reached and fully visible.
    if (!(m_PutColCount == m_PutLastCol + 1 && fully)) SendMessage(WM_COMMAND, kFirstArrowId, 0);
  } else if (nChar == VK_UP || nChar == VK_DOWN || nChar == VK_PRIOR || nChar == VK_NEXT) {
    const UINT code = nChar == VK_UP     ? SB_LINEUP
                      : nChar == VK_DOWN ? SB_LINEDOWN
                      : nChar == VK_PRIOR ? SB_PAGEUP
                                          : SB_PAGEDOWN;
    // The keys go the same way as the scroll bar, by WM_VSCROLL, and only when there are more rows
    // than fit.
    if (m_ScrollBar.GetSafeHwnd() && m_ScrollBar.IsWindowVisible() && m_Series &&
        GetRowCount() > m_VisibleRows)
      SendMessage(WM_VSCROLL, MAKEWPARAM(code, 0), reinterpret_cast<LPARAM>(m_ScrollBar.GetSafeHwnd()));
  }
  CPaneWnd::OnKeyDown(nChar, nRepCnt, nFlags);
}

void COptionPaneWnd::ResetGridScroll() {
  m_CallGrid.ResetColumnScroll();
  m_PutGrid.ResetColumnScroll();
  // The call side of a T board ends its columns at the middle column; a one-sided board's grid
  // starts them at its left edge, beside the middle column.
  m_CallGrid.m_LeftJustified = m_ShowType == 1 ? 0 : 1;
  m_PutGrid.m_LeftJustified = 1;
}

// ---- The column arrows ----

namespace {

constexpr int kArrowWidth = 16;

// An arrow at one end of a header rectangle, 16 pixels wide and as high as the header.
CRect ArrowPlace(const CRect& header, bool right) {
  if (header.IsRectEmpty()) return CRect();
  if (!right) return CRect(header.left, header.top, header.left + kArrowWidth, header.bottom);
  // The right arrow never starts before the end of the left one. A header from 100 to 300 puts it
  // at 284; one from 100 to 120 puts it at 116 to 132, past the header's edge rather than over the
  // left arrow.
  const int left = std::max(header.right - kArrowWidth, header.left + kArrowWidth);
  return CRect(left, header.top, left + kArrowWidth, header.bottom);
}

// An empty place means hide, which lets callers pass CRect() for an arrow with nothing to scroll
// to. The button is moved before it is shown, so it does not appear at its old place first.
void PlaceArrow(COptionArrowButton& arrow, const CRect& place) {
  if (!arrow.GetSafeHwnd()) return;
  if (place.IsRectEmpty()) {
    arrow.ShowWindow(SW_HIDE);
    return;
  }
  arrow.EnableWindow(TRUE);
  arrow.MoveWindow(&place, TRUE);
  arrow.ShowWindow(SW_SHOW);
}

}  // namespace

// Arrow pairs 0 and 1 stand at the right ends of the call and put headers, 2 and 3 at the left
// ends. In the shared case one grid's scroll position decides for both sides; otherwise each grid
// decides for its own.
void COptionPaneWnd::PlaceArrowButtons() {
  // Show type 4's arrows belong to the spread quotes.
  if (m_ShowType == 4) return;
  if (m_Transposed || !m_ShowArbitrage)
    PlaceSharedArrowButtons();
  else
    PlacePerGridArrowButtons();
}

void COptionPaneWnd::ShowSideArrowButtons() {
  if (m_ShowType < 1 || m_ShowType > 3) return;
  PlaceArrow(m_ArrowButtons[2], ArrowPlace(m_CallHeaderRect, false));
  PlaceArrow(m_ArrowButtons[3], ArrowPlace(m_PutHeaderRect, false));
}

void COptionPaneWnd::PlaceSharedArrowButtons() {
  if (m_PutColCount == 0) {
    for (COptionArrowButton& arrow : m_ArrowButtons)
      if (arrow.GetSafeHwnd()) arrow.ShowWindow(SW_HIDE);
    return;
  }
  const COptionGridWnd& grid = m_ShowType == 3 ? m_PutGrid : m_CallGrid;
  BOOL lastFully = FALSE;
  m_PutLastCol = grid.GetLastVisibleColumnShown(&lastFully);
  // Both parts are needed: with 12 columns, last visible column 11 is the end only if it is not
  // cut off. Otherwise the right arrows stay.
  const bool allRight = m_PutColCount == m_PutLastCol + 1 && lastFully;
  PlaceArrow(m_ArrowButtons[0], allRight ? CRect() : ArrowPlace(m_CallHeaderRect, true));
  PlaceArrow(m_ArrowButtons[1], allRight ? CRect() : ArrowPlace(m_PutHeaderRect, true));
  BOOL firstFully = FALSE;
  SetCallFirstColumn(grid.GetFirstVisibleColumn(&firstFully));
  if (m_PutFirstCol == 0 && firstFully) {
    PlaceArrow(m_ArrowButtons[2], CRect());
    PlaceArrow(m_ArrowButtons[3], CRect());
    if (COptionModeData* settings = GetOptionModeData()) {
      // Back at the first column, both grids and the stored alignment go to mode 1 together;
      // without settings none of them changes.
      settings->SetGridAlign(1);
      m_CallGrid.SetLayoutMode(1);
      m_PutGrid.SetLayoutMode(1);
    }
  } else {
    ShowSideArrowButtons();
  }
}

void COptionPaneWnd::PlacePerGridArrowButtons() {
  if (m_CallColCount == 0 || m_PutColCount == 0) {
    for (COptionArrowButton& arrow : m_ArrowButtons)
      if (arrow.GetSafeHwnd()) arrow.ShowWindow(SW_HIDE);
    return;
  }
  BOOL callLastFully = FALSE, putLastFully = FALSE, callFirstFully = FALSE, putFirstFully = FALSE;
  m_CallLastCol = m_CallGrid.GetLastVisibleColumnShown(&callLastFully);
  m_PutLastCol = m_PutGrid.GetLastVisibleColumnShown(&putLastFully);
  m_CallFirstCol = m_CallGrid.GetFirstVisibleColumn(&callFirstFully);
  SetCallFirstColumn(m_PutGrid.GetFirstVisibleColumn(&putFirstFully));
  // Each side is judged alone here, so the calls may be at their end while the puts still show a
  // right arrow.
  const bool callAllRight = m_CallColCount == m_CallLastCol + 1 && callLastFully;
  const bool putAllRight = m_PutColCount == m_PutLastCol + 1 && putLastFully;
  PlaceArrow(m_ArrowButtons[0], callAllRight ? CRect() : ArrowPlace(m_CallHeaderRect, true));
  PlaceArrow(m_ArrowButtons[1], putAllRight ? CRect() : ArrowPlace(m_PutHeaderRect, true));
  const bool callAtStart = m_CallFirstCol == 0 && callFirstFully;
  const bool putAtStart = m_PutFirstCol == 0 && putFirstFully;
  PlaceArrow(m_ArrowButtons[2], callAtStart ? CRect() : ArrowPlace(m_CallHeaderRect, false));
  PlaceArrow(m_ArrowButtons[3], putAtStart ? CRect() : ArrowPlace(m_PutHeaderRect, false));
  if (callAtStart) m_CallGrid.SetLayoutMode(1);
  if (putAtStart)
    if (COptionModeData* settings = GetOptionModeData()) m_PutGrid.SetLayoutMode(settings->GetGridAlign());
}

// ---- The grids' notifications ----

BOOL COptionPaneWnd::OnNotify(WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  const auto* n = reinterpret_cast<const NMCOLUMNGRID*>(lParam);
  const bool fromGrid = n && (n->hwndFrom == m_CallGrid.GetSafeHwnd() ||
                              n->hwndFrom == m_PutGrid.GetSafeHwnd());
  COptionModeData* settings = GetOptionModeData();
  if (fromGrid && settings) {
    const bool call = n->hwndFrom == m_CallGrid.GetSafeHwnd();
    switch (wParam) {
      case CColumnGridWnd::kNotifyHeaderClick:
        if (m_ShowType == 4) {
          RedrawAll();
        } else if (!m_ShownTitleIDs.empty()) {
          if (m_Transposed) {
            // On a transposed board a header column stands for a contract, so a click there is a
            // row command and not a sort. Column 3 of the put grid becomes kFirstPutAreaId + 3.
            OnRowCommand(static_cast<UINT>(n->b) + (call ? kFirstCallAreaId : kFirstPutAreaId));
            RedrawAll();
          } else {
            ToggleSort(call, n->b);
          }
        }
        break;
      case CColumnGridWnd::kNotifyResizeState:
        // Both grids take the state from either one, since a resize in one grid ends up changing
        // the widths in both.
        m_GridBusy = n->b;
        m_CallGrid.SetBusy(m_GridBusy);
        m_PutGrid.SetBusy(m_GridBusy);
        SetAutoFitWidths(FALSE);
        break;
      case CColumnGridWnd::kNotifyResized:
        OnColumnResized(n->b, static_cast<int>(n->a));
        break;
      default:
        break;
    }
  }
  return CPaneWnd::OnNotify(wParam, lParam, pResult);
}

void COptionPaneWnd::OnColumnResized(int nColumn, int nWidth) {
  COptionModeData* settings = GetOptionModeData();
  // The width goes to the same column of both grids to keep the sides alike; a grid without that
  // column is passed over.
  for (COptionGridWnd* grid : {&m_CallGrid, &m_PutGrid})
    if (grid->GetColumnCount() > nColumn) grid->SetColumnWidth(nColumn, nWidth);
  if (settings) settings->SetGridAlign(1);
  for (COptionGridWnd* grid : {&m_CallGrid, &m_PutGrid}) {
    grid->SetLayoutMode(1);
    grid->SetDirty();
  }
  SetAutoFitWidths(FALSE);
  if (CPaneFrame* frame = GetPaneFrame())
    if (CqoDoc* doc = frame->GetDocument()) doc->SetPageModified(kPageModifiedLayout, TRUE, 0);
  // The new width can change which columns are fully visible, so the arrows are placed again after
  // the grids are updated.
  PlaceArrowButtons();
  SaveColumnWidths();
}

// ---- Sorting ----

void COptionPaneWnd::ToggleSort(BOOL bCall, int nColumn) {
  if (m_ShownTitleIDs.empty() || nColumn < 0 || nColumn >= static_cast<int>(m_ShownTitleIDs.size()))
    return;
  // The sort remembers the field, not the column position. SortRows looks the field up again in
  // the shown titles and does nothing if it is no longer there.
  const int field = m_ShownTitleIDs[static_cast<size_t>(nColumn)];
  const int side = bCall ? 1 : 0;
  // Compared before the members are overwritten below. The same field clicked in the other grid is
  // not the same sort, because the side differs.
  const bool same = field == m_SortColumn && side == m_SortCall;
  if (m_Transposed) ClearSortState();
  m_SortState = optionsort::NextSortState(same, m_SortState);
  m_SortCall = side;
  m_SortColumn = field;
  if (COptionModeData* settings = GetOptionModeData())
    settings->SetSortState(m_SortCall, m_SortColumn, m_SortState);
  if (m_SortState) SortRows();
  else UnsortRows();
}

// Leaves m_SortCall and the stored settings alone; ResetSort is the one that also writes the
// cleared state to the settings.
void COptionPaneWnd::ClearSortState() {
  m_SortColumn = -1;
  m_SortState = 0;
}

void COptionPaneWnd::ResetSort() {
  ClearSortState();
  if (COptionModeData* settings = GetOptionModeData())
    settings->SetSortState(m_SortCall, m_SortColumn, m_SortState);
}

// nRow is the contract's index in the calculation table, not its place on the board. The table is
// chosen by m_SortCall, so pKey must belong to the side being sorted.
int COptionPaneWnd::GetSortValue(CStockKey* pKey, int nRow, int nField) {
  if (!pKey) return kMissingValue;
  optionsort::SortFieldInput in;
  in.field = nField;
  // The side's calculation table when there is one, else the key's own field.
  CQuoteFieldTable* table = m_SortCall ? m_CallCalc.get() : m_PutCalc.get();
  std::string ignored;
  // FIELD_BUY_RATIO is read from the key even when a table exists. For the other fields the
  // table's returned number is used and its text dropped.
  in.value = table && nField != FIELD_BUY_RATIO ? table->GetFieldText(nRow, nField, ignored)
                                   : pKey->GetField(nField);
  in.symbolType = pKey->GetSymbolType();
  in.subType = pKey->GetSubType();
  in.tradeTime = pKey->GetField(FIELD_TIME);
  return optionsort::SortValue(in);
}

// Returns the number of calls in the series, or 0 without one, even when the guard below leaves
// the order untouched.
int COptionPaneWnd::SortRows() {
  const int rows = m_Series ? static_cast<int>(m_Series->calls.size()) : 0;
  const auto shown = std::find(m_ShownTitleIDs.begin(), m_ShownTitleIDs.end(), m_SortColumn);
  if (!m_Series || rows == 0 || !m_SortState || shown == m_ShownTitleIDs.end()) return rows;
  // Every row's values: subscribe and compute the whole series first, so computed columns sort
  // too.
  SubscribeVisibleRows(FALSE);
  CollectRowUnderlyings();
  RunOptionCalc(FALSE, TRUE);
  if (m_SortColumn >= kFirstArbitrageField) RecomputeArbitrage(FALSE);
  std::vector<optionsort::RowSortItem> items;
  items.reserve(static_cast<size_t>(rows));
  const std::vector<OptionContract*>& side = m_SortCall ? m_Series->calls : m_Series->puts;
  for (int j = 0; j < rows; ++j) {
    if (j >= static_cast<int>(side.size())) break;
    const OptionContract* c = side[static_cast<size_t>(j)];
    // An item starts as missing and stays so for a placeholder, an unknown key or a field without
    // a value, yet it is still added, so no row is lost in the new order.
    optionsort::RowSortItem item{j, optionsort::kMissing};
    CStockKey* key = c && !c->IsPlaceholder() ? m_ContractPool->GetPoolStockKey(c->symbolId) : nullptr;
    if (key && m_SortColumn < kFirstArbitrageField) {
      // The calculation tables hold a row by its contract's index.
      const int32_t v = GetSortValue(key, c->index, m_SortColumn);
      if (v != kMissingValue) item.value = v;
    } else if (key && j < static_cast<int>(m_Series->puts.size()) &&
               !m_Series->puts[static_cast<size_t>(j)]->IsPlaceholder()) {
      // The computed values go by the row's put contract.
      item.value = GetArbitrageValue(m_Series->puts[static_cast<size_t>(j)]->index, m_SortColumn);
    }
    items.push_back(item);
  }
  optionsort::SortItems(items, m_SortState);
  // Calls and puts move in pairs.
  std::vector<OptionContract*> calls, puts;
  // item.row is the row's old position. Items ordered 2, 0, 1 turn the calls into c2, c0, c1 and
  // the puts into p2, p0, p1, which keeps each strike's pair on one row.
  for (const optionsort::RowSortItem& item : items) {
    const size_t i = static_cast<size_t>(item.row);
    if (i < m_Series->calls.size()) calls.push_back(m_Series->calls[i]);
    if (i < m_Series->puts.size()) puts.push_back(m_Series->puts[i]);
  }
  // Rows that got no item keep their order at the end. With 3 calls and 5 puts, the last two puts
  // are appended here.
  for (size_t i = items.size(); i < m_Series->calls.size(); ++i) calls.push_back(m_Series->calls[i]);
  for (size_t i = items.size(); i < m_Series->puts.size(); ++i) puts.push_back(m_Series->puts[i]);
  m_Series->calls = std::move(calls);
  m_Series->puts = std::move(puts);
  // The rows now stand in other places, so what was set up by row, from subscriptions to tooltips
  // and hot areas, is done again before the redraw.
  SubscribeVisibleRows(TRUE);
  CollectRowUnderlyings();
  UpdateRowTooltips();
  RecomputeArbitrage(TRUE);
  RebuildHotAreas();
  RedrawAll();
  return rows;
}

// The unsorted order is not kept anywhere here; MakeCurrentSeries builds the series anew. It may
// leave no series, hence the second test, and the scroll position is saved beforehand because it
// belongs to the series.
void COptionPaneWnd::UnsortRows() {
  if (!m_Series || m_Series->calls.empty()) return;
  const int first = m_Series->firstRow;
  MakeCurrentSeries();
  if (!m_Series) return;
  // Puts the old scroll position back, limited to the last row: position 12 with 10 rows becomes
  // 9, and with no rows it becomes 0.
  m_Series->firstRow = std::min(first, std::max(0, GetRowCount() - 1));
  SubscribeVisibleRows(TRUE);
  CollectRowUnderlyings();
  RunOptionCalc(TRUE, FALSE);
  RebuildHotAreas();
  RedrawAll();
}
