// The sector pane's splitter bars: their places, their lines, the drag that moves them and the
// rates the settings keep; and what the dynamic chart asks of the pane.

#include <algorithm>

#include "qo/document/ColorScheme.h"
#include "qo/sector/SectorModeData.h"
#include "qo/sector/SectorPaneWnd.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/TextCase.h"

namespace {

constexpr int kSplitterSlot = 2;
// A dragged bar keeps this far from the pane's edges, and the upper bar this far above the lower.
constexpr int kDragMargin = 50;
constexpr int kDragGap = 20;
constexpr int kDragVertical = 1;
constexpr int kDragUpper = 2;
constexpr COLORREF kDragBarColour = RGB(128, 128, 128);

}  // namespace

BOOL CSectorPaneWnd::ShowsScatter() const {
  CSectorModeData* s = GetSettings();
  return s && s->GetShowScatter();
}

// Entry 1 of the active symbols is the member chosen in the upper member window. An id that
// differs from it only in case counts as the same one, so the list is not selected again for a
// sector already shown there.
void CSectorPaneWnd::OnDynChartSelect(const std::string& id) {
  CSectorModeData* s = GetSettings();
  if (!s || !m_showIdxInfo || !m_idxInfoFI.GetSafeHwnd()) return;
  if (win::UpperAscii(s->GetActiveSymbolID(1)) != win::UpperAscii(id)) m_idxInfoFI.SelectSymbol(id);
}

// Works the three bars out afresh from m_ratios. A drag moves the bars in m_split only, so calling
// this before the ratios are updated takes the bars back to where they were.
void CSectorPaneWnd::CalcSplitters(int cx, int cy) {
  m_split = CalcSectorSplitters(cx, cy, GetTitleHeight(), m_showIdxInfo != FALSE,
                                ShowsScatter() != FALSE, m_ratios);
}

void CSectorPaneWnd::ApplySeparateRate() {
  CSectorModeData* s = GetSettings();
  if (!s) return;
  ApplySectorSeparateRate(s->GetSeparateRate(), s->GetShowIdxInfo() != 0, s->GetShowScatter() != 0,
                          m_ratios);
}

// Saves the bar's line and the client width, then the running heights of the two member windows
// with one pixel added for each. With a line at 600 in a client 1000 wide and windows 199 and 299
// high, the rates are 600, 1000, 200 and 500. The heights are read from the windows themselves, so
// they must have been laid out first.
void CSectorPaneWnd::SaveSeparateRate() {
  CSectorModeData* s = GetSettings();
  if (!s || (!m_showIdxInfo && !ShowsScatter())) return;
  CRect client;
  GetClientRect(&client);
  std::vector<unsigned> rates = {static_cast<unsigned>(std::max(m_split.m_vSplit.left + 1, 0)),
                                 static_cast<unsigned>(client.Width())};
  if (m_showIdxInfo) {
    CRect fi, info;
    m_idxInfoFI.GetWindowRect(&fi);
    m_idxInfo.GetWindowRect(&info);
    rates.push_back(static_cast<unsigned>(fi.Height() + 1));
    rates.push_back(static_cast<unsigned>(fi.Height() + info.Height() + 2));
  }
  s->SetSeparateRate(rates);
  SetPageModified(2);
}

void CSectorPaneWnd::DrawSplitters(CDC* dc) {
  CColorScheme* scheme = m_grid.GetColorScheme();
  CPen pen(PS_SOLID, 1, scheme ? scheme->GetColor(kSplitterSlot) : RGB(128, 128, 128));
  CPen* old = dc->SelectObject(&pen);
  const BOOL dragging = IsDragging();
  const CRect* bars[] = {&m_split.m_vSplit, &m_split.m_hSplit1, &m_split.m_hSplit2};
  CRect* drawn[] = {&m_splitDrawn.m_vSplit, &m_splitDrawn.m_hSplit1, &m_splitDrawn.m_hSplit2};
  for (size_t i = 0; i < 3; ++i) {
    // While a bar is dragged the lines stay where they were drawn.
    const CRect& r = dragging ? *drawn[i] : *bars[i];
    if (r.IsRectEmpty()) continue;
    // A bar is two pixels thick and its line runs on the second of them, hence the added 1; the
    // same offset goes into the saved rate and the ratios.
    if (i == 0) {
      dc->MoveTo(r.left + 1, r.top);
      dc->LineTo(r.left + 1, r.bottom);
    } else {
      dc->MoveTo(r.left, r.top + 1);
      dc->LineTo(r.right, r.top + 1);
    }
    if (!dragging) *drawn[i] = r;
  }
  dc->SelectObject(old);
}

void CSectorPaneWnd::DrawDragBar() {
  // Drawn twice at the same place the inverted bar leaves the pane as it was. Our layer has no
  // desktop DC: the bar is drawn on the pane.
  if (m_dragBar.IsRectEmpty()) return;
  CClientDC dc(this);
  CBrush brush(kDragBarColour);
  CBrush* old = dc.SelectObject(&brush);
  dc.PatBlt(m_dragBar.left, m_dragBar.top, m_dragBar.Width(), m_dragBar.Height(), PATINVERT);
  dc.SelectObject(old);
}

void CSectorPaneWnd::UpdateCursor(int x, int y) {
  LPCSTR cursor = IDC_ARROW;
  if (IsDragging())
    cursor = m_dragKind == kDragVertical ? IDC_SIZEWE
             : m_dragKind == kDragUpper  ? IDC_SIZENS
                                         : IDC_ARROW;
  else if (m_split.m_vSplit.PtInRect(CPoint(x, y)))
    cursor = IDC_SIZEWE;
  else if (m_split.m_hSplit1.PtInRect(CPoint(x, y)))
    cursor = IDC_SIZENS;
  ::SetCursor(::LoadCursor(nullptr, cursor));
}

void CSectorPaneWnd::OnLButtonDown(UINT nFlags, CPoint point) {
  // The vertical bar is tested first, so it wins where the bars meet. The upper bar can be taken
  // only while the member windows show, and the lower bar is never a drag target.
  if (m_showIdxInfo || ShowsScatter()) {
    if (m_split.m_vSplit.PtInRect(point))
      m_dragKind = kDragVertical;
    else if (m_showIdxInfo && m_split.m_hSplit1.PtInRect(point))
      m_dragKind = kDragUpper;
    if (m_dragKind) {
      SetCapture();
      m_dragBar = m_dragKind == kDragVertical ? m_split.m_vSplit : m_split.m_hSplit1;
      DrawDragBar();
      m_dragStarted = TRUE;
      m_dragMoved = FALSE;
    }
    UpdateCursor(point.x, point.y);
  }
  CPaneWnd::OnLButtonDown(nFlags, point);
}

// A position outside the limits is ignored and the bar stays at its last accepted place. In a
// client 800 wide, x from 50 to 750 is accepted, and x = 300 gives a bar from 299 to 301.
void CSectorPaneWnd::DragTo(int x, int y) {
  CRect client;
  GetClientRect(&client);
  CRect next = m_dragBar;
  if (m_dragKind == kDragVertical) {
    if (x < kDragMargin || x > client.Width() - kDragMargin) return;
    next.left = x - 1;
    next.right = x + 1;
  } else {
    const int bottom =
        ShowsScatter() ? m_split.m_hSplit2.top - kDragGap : client.Height() - kDragMargin;
    if (y < kDragMargin || y > bottom) return;
    next.top = y - 1;
    next.bottom = y + 1;
  }
  // The old bar must be inverted away before m_dragBar changes, because the erasing call draws at
  // m_dragBar. Setting the new place first would leave a stripe behind.
  DrawDragBar();
  InvalidateRect(&m_dragBar, FALSE);
  m_dragBar = next;
  (m_dragKind == kDragVertical ? m_split.m_vSplit : m_split.m_hSplit1) = next;
  DrawDragBar();
}

void CSectorPaneWnd::OnMouseMove(UINT nFlags, CPoint point) {
  if (m_dragStarted) {
    m_dragMoved = TRUE;
    DragTo(point.x, point.y);
  }
  if (m_showIdxInfo || ShowsScatter()) UpdateCursor(point.x, point.y);
  CPaneWnd::OnMouseMove(nFlags, point);
}

void CSectorPaneWnd::OnLButtonUp(UINT nFlags, CPoint point) {
  if (m_dragStarted) {
    if (GetCapture() == this) ReleaseCapture();
    DrawDragBar();
    // The ratios take the line's place, not the bar's edge: left 599 in a width of 1000 gives 0.6.
    // Heights leave out the title: with a title of 20, a client 520 high and top 269, the ratio is
    // 250 / 500 = 0.5.
    if (m_dragMoved) {
      CRect client;
      GetClientRect(&client);
      const int T = GetTitleHeight();
      if (client.Width() > 0)
        m_ratios.m_xRatio = static_cast<double>(m_split.m_vSplit.left + 1) / client.Width();
      if (m_showIdxInfo && client.Height() > T)
        m_ratios.m_yRatio1 =
            static_cast<double>(m_split.m_hSplit1.top + 1 - T) / (client.Height() - T);
      m_dragStarted = m_dragMoved = FALSE;
      m_dragKind = 0;
      m_dragBar.SetRectEmpty();
      // The layout turns the new ratios into bars and window sizes, and SaveSeparateRate then
      // reads those sizes. In the other order it would save the heights from before the drag.
      LayoutChildren(client.Width(), client.Height());
      SaveSeparateRate();
      Invalidate(FALSE);
    }
    m_dragStarted = m_dragMoved = FALSE;
    m_dragKind = 0;
    m_dragBar.SetRectEmpty();
  }
  CPaneWnd::OnLButtonUp(nFlags, point);
}

BOOL CSectorPaneWnd::OnSetCursor(CWnd* pWnd, UINT nHitTest, UINT message) {
  if (pWnd == this && nHitTest == HTCLIENT && (m_showIdxInfo || ShowsScatter())) {
    CPoint p;
    ::GetCursorPos(&p);
    ScreenToClient(&p);
    // Returning TRUE ends the handling of the message, so the default does not put the arrow back
    // over a bar.
    if (m_dragStarted || m_split.m_vSplit.PtInRect(p) || m_split.m_hSplit1.PtInRect(p)) {
      UpdateCursor(p.x, p.y);
      return TRUE;
    }
  }
  return CPaneWnd::OnSetCursor(pWnd, nHitTest, message);
}

// Gives up a drag without keeping it. The ratios change only on button release, so CalcSplitters
// restores the bars from before. The kind is copied first because the state is cleared before the
// test that decides whether a bar needs erasing.
void CSectorPaneWnd::CancelDrag() {
  if (GetCapture() == this) ReleaseCapture();
  const int kind = m_dragKind;
  m_dragStarted = m_dragMoved = FALSE;
  m_dragKind = 0;
  if (!kind) return;
  DrawDragBar();
  m_dragBar.SetRectEmpty();
  CRect client;
  GetClientRect(&client);
  CalcSplitters(client.Width(), client.Height());
  for (const CRect* r : {&m_split.m_vSplit, &m_split.m_hSplit1, &m_split.m_hSplit2})
    InvalidateRect(r, FALSE);
}
