/*
 * Shows a list of caption and value rows in a floating bar, laid out in columns, placed near the
 * cursor and painted by hand. ShowRows is the entry: it either lays a new set out afresh or
 * updates the shown one in place. Layout measures the texts and fills either the fixed layout or a
 * list of candidates, GetLayout picks the one in force, and SizeFrame, painting and scrolling all
 * read that. A layout must therefore exist before the frame is sized, and it is measured with the
 * same font that paints it. Hiding the bar drops its rows, so the next set starts from nothing.
 */
#include "qo/chart/InspectBar.h"

#include <algorithm>
#include <map>
#include <utility>

#include "qo/base/CellDraw.h"
#include "qo/base/FontRef.h"
#include "qo/base/MainFrameHost.h"
#include "qo/base/Messages.h"
#include "qo/chart/ToolPaneBase.h"
#include "qo/document/ColorScheme.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Messages.h"
#include "win/Module.h"
#include "win/Monitor.h"

IMPLEMENT_DYNAMIC(CInspectBar, CControlBar)

namespace {

// Both x and y of the spot where ShowRows puts the frame between sizing it and giving it its final
// position.
constexpr int kIbParkAt = 3000;
constexpr int kIbFallbackFont = 15;
constexpr int kIbFollowMargin = 8;
// These four are indexes into the frame's colour scheme: the cell background and the colours of
// the equal, rise and fall marks.
constexpr int kIbSlotCell = 20;
constexpr int kIbSlotEqual = 21;
constexpr int kIbSlotRise = 28;
constexpr int kIbSlotFall = 29;

// The bar each main frame made; the frames are few and live as long as their bars.
std::map<CWnd*, CInspectBar*>& IbBars() {
  static std::map<CWnd*, CInspectBar*> bars;
  return bars;
}

// Null when the frame is null or is not a CMainFrameHost; DoPaint then stops after the plain
// background.
CColorScheme* IbColoursOf(CWnd* pFrame) {
  auto* host = dynamic_cast<CMainFrameHost*>(pFrame);
  return host ? host->GetColorTable() : nullptr;
}

// Only x counts, so a cursor above or below the bar is within too. With left 200, right 400 and
// margin 8, x from 192 to 407 is within.
bool IbXWithin(const CRect& r, int x, int margin) {
  return x >= r.left - margin && x < r.right + margin;
}

}  // namespace

// The equal mark leaves its text colour and the transparent mode set in the DC, which is why
// DoPaint sets both again for each row.
void DrawInspectMark(CDC* pDC, const std::string& mark, const CRect& box, CColorScheme* pColours) {
  if (!pDC || !pColours) return;
  switch (inspect::ParseMark(mark)) {
    case inspect::Mark::Rise:
      DrawUpDownTriangle(pDC, box, pColours->GetColor(kIbSlotRise), TRUE);
      break;
    case inspect::Mark::Fall:
      DrawUpDownTriangle(pDC, box, pColours->GetColor(kIbSlotFall), FALSE);
      break;
    case inspect::Mark::Equal:
      pDC->SetTextColor(pColours->GetColor(kIbSlotEqual));
      pDC->SetBkMode(TRANSPARENT);
      pDC->TextOut(box.left, box.top, std::string("="));
      break;
    case inspect::Mark::None:
      break;
  }
}

// ---- The bar ----

CInspectBar::CInspectBar() {
  m_font.SetSize(kIbFallbackFont);
  // LayoutWithFallback may go back to this font before any layout has succeeded, so it needs a
  // usable size from the start.
  m_goodFont = m_font;
}

CInspectBar::~CInspectBar() {
  // Entries are found by the bar, not by the frame key, so FromFrame cannot return a bar that is
  // gone.
  for (auto it = IbBars().begin(); it != IbBars().end();)
    it = it->second == this ? IbBars().erase(it) : std::next(it);
  CMiniDockFrameWnd* frame = m_pDockFrame;
  // Cleared before the frame is destroyed, so that ShowBar, SizeFrame or ShowRows reached
  // meanwhile return at their null check.
  m_pDockFrame = nullptr;
  DestroyFloatingFrame(frame);
}

CInspectBar* CInspectBar::FromFrame(CWnd* pFrame) {
  auto it = IbBars().find(pFrame);
  return it == IbBars().end() ? nullptr : it->second;
}

BOOL CInspectBar::Create(CFrameWnd* pOwner, CRuntimeClass* pFrameClass, UINT nBarId,
                         UINT nCaptionId, CPoint ptFloat) {
  const std::string caption = win::LoadStringText(nCaptionId);
  m_pDockFrame = CreateFloatingBar(this, pFrameClass, pOwner, caption.c_str(), nBarId);
  if (!m_pDockFrame) return FALSE;
  // From here on a failure leaves the frame in m_pDockFrame, and the destructor destroys it.
  m_pOwner = pOwner;
  // The alert list derives from this bar with its own frame; only the crosshair's bar is found.
  if (pFrameClass == RUNTIME_CLASS(CInspectFrame)) IbBars()[pOwner] = this;
  m_nScrollWidth = ::GetSystemMetrics(SM_CXVSCROLL);
  // Placed and shown when a fixed column count has more rows than the screen holds.
  if (!m_scroll.Create(WS_CHILD | SBS_VERT, CRect(0, 0, 0, 0), this, kScrollBarId)) return FALSE;
  CRect rc;
  m_pDockFrame->GetWindowRect(&rc);
  m_pDockFrame->MoveWindow(ptFloat.x, ptFloat.y, rc.Width(), rc.Height(), FALSE);
  return TRUE;
}

// Showing only makes the frame visible without taking the focus; hiding also forgets the rows and
// their source.
void CInspectBar::ShowBar(BOOL bShow) {
  if (!m_pDockFrame) return;
  m_pDockFrame->ShowWindow(bShow ? SW_SHOWNOACTIVATE : SW_HIDE);
  if (!bShow) Forget();
}

BOOL CInspectBar::IsBarVisible() const { return m_pDockFrame && m_pDockFrame->IsWindowVisible(); }

// With the source null, the next ShowRows sees a changed source and takes the full layout path.
// Font, column count and the last good font stay.
void CInspectBar::Forget() {
  m_rows.clear();
  m_anchor = ToolAnchor();
  m_pSource = nullptr;
  m_nKey = kNoKey;
}

// A count of 0 or less means automatic columns. Without rows or a window the settings are only
// stored, and the next ShowRows lays out with them.
void CInspectBar::SetColumns(const CFontSizeSetting& font, int nColumns) {
  m_font = font;
  m_nColumns = std::max(nColumns, 0);
  if (m_rows.empty() || !GetSafeHwnd()) return;
  if (LayoutWithFallback()) SizeFrame();
  Invalidate(FALSE);
}

void CInspectBar::GetColumns(CFontSizeSetting* pFont, int* pColumns) const {
  if (pFont) *pFont = m_font;
  if (pColumns) *pColumns = m_nColumns;
}

// The pointer goes into m_fixed or m_candidates, so it holds only until the next Layout or
// Restore.
const InspectColumns* CInspectBar::GetLayout() const {
  if (m_rows.empty()) return nullptr;
  if (m_nColumns > 0) return m_fixed.cols > 0 ? &m_fixed : nullptr;
  if (m_nCandidate < 0 || m_nCandidate >= static_cast<int>(m_candidates.size())) return nullptr;
  return &m_candidates[static_cast<size_t>(m_nCandidate)];
}

CSize CInspectBar::Screen() const {
  CClientDC dc(nullptr);
  return CSize(dc.GetDeviceCaps(HORZRES), dc.GetDeviceCaps(VERTRES));
}

// ---- Measuring and layout ----

InspectMetrics CInspectBar::Metrics() {
  InspectMetrics m;
  CClientDC dc(this);
  CFontRef* font = m_font.GetFont(0);
  CFont* old = font && font->GetFont() ? dc.SelectObject(font->GetFont()) : nullptr;
  // The height of a digit serves as both the line height and the gap between caption and value;
  // the spacing keeps the default of InspectMetrics.
  m.line = m.gap = dc.GetTextExtent(std::string("9")).cy;
  if (old) dc.SelectObject(old);
  m_metrics = m;
  return m;
}

// Uses the current m_font, so two sets of widths can be compared only when no font change lies
// between the calls.
std::vector<InspectRowWidth> CInspectBar::Measure(const std::vector<InspectRow>& rows) {
  std::vector<InspectRowWidth> out;
  CClientDC dc(this);
  CFontRef* font = m_font.GetFont(0);
  CFont* old = font && font->GetFont() ? dc.SelectObject(font->GetFont()) : nullptr;
  const int nine = dc.GetTextExtent(std::string("9")).cx;
  const int gap = dc.GetTextExtent(std::string("9")).cy;
  for (const InspectRow& row : rows) {
    InspectRowWidth w;
    w.caption = row.strCaption.empty() ? 0 : dc.GetTextExtent(row.strCaption).cx;
    w.value = row.strValue.empty() ? 0 : dc.GetTextExtent(row.strValue).cx;
    // Room for the mark DoPaint draws after the value: half a gap, then one digit's width. With a
    // value of 40, a gap of 16 and a digit of 8, the width is 56. Both places must change
    // together.
    if (inspect::ParseMark(row.strExtra) != inspect::Mark::None) w.value += gap / 2 + nine;
    out.push_back(w);
  }
  if (old) dc.SelectObject(old);
  return out;
}

bool CInspectBar::Layout() {
  const InspectMetrics m = Metrics();
  const std::vector<InspectRowWidth> widths = Measure(m_rows);
  if (m_nColumns > 0) return inspect::LayoutFixed(widths, m, Screen(), m_nColumns, &m_fixed);
  // A new automatic layout starts at the first candidate, so a shape picked by dragging the frame
  // does not outlast it.
  m_nCandidate = 0;
  return inspect::LayoutAuto(widths, m, Screen(), &m_candidates);
}

// Tries the current font, then size 15 or the last font that worked, depending on m_bFallbackTo15,
// and at last size 15. On failure m_font has been changed, so ShowRows restores the kept state.
bool CInspectBar::LayoutWithFallback() {
  if (Layout()) {
    m_goodFont = m_font;
    return true;
  }
  if (m_bFallbackTo15)
    m_font.SetSize(kIbFallbackFont);
  else
    m_font = m_goodFont;
  if (Layout()) return true;
  m_font.SetSize(kIbFallbackFont);
  return Layout();
}

// A copy of what a failed layout may have overwritten. The scroll state is not in it, because
// ShowRows returns on failure before SizeFrame touches that.
CInspectBar::Shown CInspectBar::Keep() const {
  return {m_rows, m_anchor, m_nKey, m_pSource, m_font,
          m_metrics, m_candidates, m_nCandidate, m_fixed};
}

void CInspectBar::Restore(Shown kept) {
  m_rows = std::move(kept.rows);
  m_anchor = kept.anchor;
  m_nKey = kept.key;
  m_pSource = kept.source;
  m_font = kept.font;
  m_metrics = kept.metrics;
  m_candidates = std::move(kept.candidates);
  m_nCandidate = kept.candidate;
  m_fixed = std::move(kept.fixed);
}

void CInspectBar::SizeFrame(int nHeight) {
  const InspectColumns* l = GetLayout();
  if (!l || !m_pDockFrame) return;
  CSize size(l->width, l->height);
  // A height given by the user keeps the scroll position as far as it fits; a call without one
  // goes back to the first row.
  const int firstBefore = nHeight > 0 ? m_nFirstRow : 0;
  m_nFirstRow = 0;
  m_nVisibleRows = l->rows;
  m_bScrollShown = false;
  if (m_nColumns > 0) {
    // As many rows as the screen (or the height the user gave) holds; the rest scroll.
    const int screen = Screen().cy - 50;
    const int limit = nHeight > 0 ? std::min(nHeight, screen) : screen;
    if (size.cy > limit) {
      int rows = 1;
      int h = m_metrics.line + 4 * m_metrics.spacing;
      while (rows < l->rows && h + m_metrics.line + m_metrics.spacing <= limit) {
        h += m_metrics.line + m_metrics.spacing;
        ++rows;
      }
      m_nVisibleRows = rows;
      m_bScrollShown = true;
      // The visible rows end at the last row at most.
      m_nFirstRow = std::clamp(firstBefore, 0, l->rows - rows);
      size = CSize(l->width + m_nScrollWidth, h);
    }
  }
  CRect window;
  m_pDockFrame->GetWindowRect(&window);
  CRect place = BarPlace();
  // What the frame adds around the bar, taken from its present size, turns the wanted bar size
  // into a frame size.
  const CSize border(window.Width() - place.Width(), window.Height() - place.Height());
  // Both moves below send size messages at once; without the flag OnSize would take them for a
  // resize by the user and lay out again.
  m_bSizing = true;
  m_pDockFrame->SetWindowPos(nullptr, 0, 0, size.cx + border.cx, size.cy + border.cy,
                             SWP_NOMOVE | SWP_NOZORDER | SWP_NOACTIVATE);
  place = BarPlace();
  MoveWindow(&place);
  m_bSizing = false;
  // OnSize compares later sizes with this one to tell which dimension the user changed.
  m_laidSize = size;
  PlaceScrollBar(place.Size());
}

// Needs a frame; SizeFrame has checked for one before calling.
CRect CInspectBar::BarPlace() const {
  if (auto* frame = dynamic_cast<CInspectFrame*>(m_pDockFrame)) return frame->GetBarRect();
  CRect client;
  m_pDockFrame->GetClientRect(&client);
  return client;
}

void CInspectBar::PlaceScrollBar(const CSize& client) {
  if (!m_scroll.GetSafeHwnd()) return;
  const InspectColumns* l = GetLayout();
  if (!m_bScrollShown || !l) {
    m_scroll.ShowScrollBar(FALSE);
    return;
  }
  const int inset = 3 * m_metrics.spacing / 2;
  m_scroll.MoveWindow(client.cx - inset - m_nScrollWidth, inset, m_nScrollWidth,
                      std::max(client.cy - 3 * m_metrics.spacing, 0), FALSE);
  // A page of the visible rows and one: the last position shows the last row.
  SCROLLINFO si{};
  // The highest position Windows allows is nMax - nPage + 1. With 40 rows and 30 visible that is
  // 40 - 31 + 1 = 10, the same last position ScrollRows computes.
  si.fMask = SIF_ALL;
  si.nMax = l->rows;
  si.nPage = static_cast<UINT>(m_nVisibleRows + 1);
  si.nPos = m_nFirstRow;
  m_scroll.SetScrollInfo(&si, FALSE);
  m_scroll.ShowScrollBar(TRUE);
  m_scroll.Invalidate(FALSE);
}

void CInspectBar::OnSize(UINT nType, int cx, int cy) {
  CControlBar::OnSize(nType, cx, cy);
  if (m_bSizing || nType == SIZE_MINIMIZED || m_rows.empty() || m_laidSize == CSize(0, 0) ||
      CSize(cx, cy) == m_laidSize)
    return;
  if (m_nColumns > 0) {
    // A fixed column count keeps its width; a new height shows as many rows as it holds.
    if (cy == m_laidSize.cy || !GetLayout()) return;
    SizeFrame(cy);
    Invalidate(FALSE);
    return;
  }
  if (m_candidates.empty()) return;
  // The dimension the user changed decides: a new height picks by height, else by width.
  const int pick = cy != m_laidSize.cy ? inspect::PickByHeight(m_candidates, cy)
                                       : inspect::PickByWidth(m_candidates, cx);
  // No fitting candidate leaves the layout alone. Otherwise SizeFrame snaps the frame to the exact
  // size of the picked one.
  if (pick < 0) return;
  m_nCandidate = pick;
  SizeFrame();
  Invalidate(FALSE);
}

// Returns how many rows the view moved, negative for up and 0 without a fixed column count. With
// 40 rows, 30 visible and the first at 5, a page down asks for 35, is clamped to 10 and returns 5.
int CInspectBar::ScrollRows(UINT nCode, int nPos) {
  const InspectColumns* l = GetLayout();
  if (!l || m_nColumns <= 0) return 0;
  const int last = std::max(l->rows - m_nVisibleRows, 0);
  int next = m_nFirstRow;
  switch (nCode) {
    case SB_LINEUP:
      next -= 1;
      break;
    case SB_LINEDOWN:
      next += 1;
      break;
    case SB_PAGEUP:
      next -= m_nVisibleRows;
      break;
    case SB_PAGEDOWN:
      next += m_nVisibleRows;
      break;
    case SB_THUMBTRACK:
      next = nPos;
      break;
    case SB_TOP:
      next = 0;
      break;
    case SB_BOTTOM:
      next = last;
      break;
    default:
      break;
  }
  next = std::clamp(next, 0, last);
  const int moved = next - m_nFirstRow;
  m_nFirstRow = next;
  if (moved && m_scroll.GetSafeHwnd()) m_scroll.SetScrollPos(m_nFirstRow);
  if (moved && GetSafeHwnd()) {
    const CRect content = ContentRect();
    InvalidateRect(&content, FALSE);
  }
  return moved;
}

// ---- Showing rows ----

CPoint CInspectBar::PlaceAt(CPoint cursor) {
  // Only gathers the rectangles; inspect::Place decides. The frame must already have its new size,
  // since that size is part of the input.
  inspect::PlaceInput in;
  CRect frame;
  m_pDockFrame->GetWindowRect(&frame);
  in.frame = frame.Size();
  in.current = frame;
  in.cursor = cursor;
  if (m_pOwner && m_pOwner->GetSafeHwnd()) {
    m_pOwner->GetWindowRect(&in.mainFrame);
    MONITORINFO mi{};
    // GetMonitorInfo fails unless the size is filled in.
    mi.cbSize = sizeof(mi);
    if (::GetMonitorInfo(::MonitorFromWindow(m_pOwner->GetSafeHwnd(), MONITOR_DEFAULTTONEAREST),
                         &mi))
      in.monitor = mi.rcMonitor;
  }
  // Reached without an owner window or when the monitor query failed.
  if (in.monitor.IsRectEmpty()) in.monitor = CRect(CPoint(0, 0), Screen());
  // The desktop's screens together, from its origin.
  in.desktop =
      CRect(0, 0, ::GetSystemMetrics(SM_CXVIRTUALSCREEN), ::GetSystemMetrics(SM_CYVIRTUALSCREEN));
  if (m_pSource && m_pSource->GetSafeHwnd()) m_pSource->GetWindowRect(&in.source);
  return inspect::Place(in);
}

void CInspectBar::MoveFrameTo(CPoint at, UINT flags) {
  m_pDockFrame->SetWindowPos(nullptr, at.x, at.y, 0, 0,
                             SWP_NOSIZE | SWP_NOZORDER | SWP_NOACTIVATE | flags);
  // A hide forgets the rows as ShowBar does: rows that come while the window may not show would
  // otherwise count as shown, and the next rows that may show would only update a hidden set.
  if (flags & SWP_HIDEWINDOW) Forget();
}

// The area inside the edge and left of the scroll bar; invalidating only this on updates leaves
// the border and scroll bar unpainted.
CRect CInspectBar::ContentRect() {
  CRect rc;
  GetClientRect(&rc);
  rc.DeflateRect(2 * m_metrics.spacing, 2 * m_metrics.spacing);
  if (m_bScrollShown) rc.right -= m_nScrollWidth;
  return rc;
}

void CInspectBar::ShowRows(CWnd* pSource, const ToolAnchor& anchor, int nKey, int nArea, int nCount,
                           const InspectRow* pRows, bool bFollow, bool bShow) {
  if (!m_pDockFrame || !GetSafeHwnd() || !pSource || !pRows || nCount <= 0) return;
  nCount = std::min(nCount, kMaxRows);
  const UINT flag = bShow ? SWP_SHOWWINDOW : SWP_HIDEWINDOW;
  const bool wasVisible = IsBarVisible() != FALSE;
  CRect r0;
  m_pDockFrame->GetWindowRect(&r0);
  // The cursor point: the anchor's point on the source, on the screen.
  CPoint p(0, 0);
  // If the source is no tool pane or cannot convert the anchor, the point stays at the source's
  // client origin.
  if (auto* host = dynamic_cast<CToolPaneBase*>(pSource)) {
    POINT pt{};
    ToolAnchor a = anchor;
    if (host->AnchorToPoint(nArea, &pt, &a, true, nullptr)) p = pt;
  }
  pSource->ClientToScreen(&p);
  const std::vector<InspectRow> rows(pRows, pRows + nCount);

  // Another source, row count or key makes a new set, laid out afresh. The same set only gets new
  // values, below.
  if (pSource != m_pSource || nCount != static_cast<int>(m_rows.size()) || nKey != m_nKey) {
    // Must be measured before m_rows is replaced and before the layout may change the font.
    const bool wider = !m_rows.empty() && inspect::RowsWider(Measure(m_rows), Measure(rows));
    Shown kept = Keep();
    m_rows = rows;
    m_anchor = anchor;
    m_nKey = nKey;
    m_pSource = pSource;
    if (!LayoutWithFallback()) {
      Restore(std::move(kept));
      Invalidate(FALSE);
      return;
    }
    SizeFrame();
    MoveFrameTo(CPoint(kIbParkAt, kIbParkAt), flag);
    CRect source;
    pSource->GetWindowRect(&source);
    CRect now;
    m_pDockFrame->GetWindowRect(&now);
    // The new size at the old position: the test asks whether the resized bar would still lie
    // wholly inside the source.
    now.MoveToXY(r0.left, r0.top);
    CRect both;
    const bool inside = both.IntersectRect(&now, &source) && both == now;
    CPoint at = r0.TopLeft();
    // The bar stays where it was only if it was visible, did not grow wider, still fits inside the
    // source and does not span the cursor's x.
    if (!wasVisible || wider || !inside || IbXWithin(r0, p.x, 0)) at = PlaceAt(p);
    MoveFrameTo(at, flag);
    Invalidate(FALSE);
    UpdateWindow();
    return;
  }

  if (!IsBarVisible()) return;
  const bool wider = inspect::RowsWider(Measure(m_rows), Measure(rows));
  Shown kept = wider ? Keep() : Shown();
  m_anchor = anchor;
  m_nKey = nKey;
  m_rows = rows;
  // Values that became narrower keep the present columns; only wider ones need a new layout.
  if (wider) {
    if (!LayoutWithFallback()) {
      Restore(std::move(kept));
      return;
    }
    SizeFrame();
    MoveFrameTo(CPoint(kIbParkAt, kIbParkAt), flag);
    const CPoint at = IbXWithin(r0, p.x, kIbFollowMargin) ? PlaceAt(p) : r0.TopLeft();
    MoveFrameTo(at, flag);
  } else if (bFollow && IbXWithin(r0, p.x, kIbFollowMargin)) {
    const CPoint at = PlaceAt(p);
    // Moves only when the place differs, then repaints the source at once where the bar had
    // covered it.
    if (at != r0.TopLeft()) {
      MoveFrameTo(at, 0);
      pSource->UpdateWindow();
    }
  }
  const CRect content = ContentRect();
  InvalidateRect(&content, FALSE);
  UpdateWindow();
}

// ---- Painting ----

void CInspectBar::DoPaint(CDC* pDC) {
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, ::GetSysColor(COLOR_BTNFACE));
  const InspectColumns* l = GetLayout();
  CColorScheme* colours = IbColoursOf(m_pOwner);
  if (!l || !colours) return;
  CFontRef* font = m_font.GetFont(0);
  CFont* old = font && font->GetFont() ? pDC->SelectObject(font->GetFont()) : nullptr;
  const InspectMetrics& m = m_metrics;
  const int nine = pDC->GetTextExtent(std::string("9")).cx;
  const COLORREF cell = colours->GetColor(kIbSlotCell);
  const int shownRows = m_nColumns > 0 ? m_nVisibleRows : l->rows;
  pDC->SetBkMode(OPAQUE);
  pDC->SetBkColor(cell);
  int x = 0;
  for (int c = 0; c < l->cols; ++c) {
    const int captionW = l->captionW[static_cast<size_t>(c)];
    const int valueW = l->valueW[static_cast<size_t>(c)];
    const int cellW = captionW + valueW + 2 * m.spacing + m.gap;
    for (int i = 0; i < shownRows; ++i) {
      const int index = c * l->rows + (m_nColumns > 0 ? m_nFirstRow : 0) + i;
      const int y = i * m.line + (i + 2) * m.spacing;
      const CRect box(x + m.spacing, y, x + m.spacing + cellW, y + m.line + m.spacing);
      pDC->FillSolidRect(&box, cell);
      // The cell is filled before this test, so the unused end of the last column still gets the
      // cell colour.
      if (index >= static_cast<int>(m_rows.size()) || i >= l->rows) continue;
      const InspectRow& row = m_rows[static_cast<size_t>(index)];
      pDC->SetTextColor(row.clrValue);
      pDC->SetBkMode(OPAQUE);
      pDC->SetBkColor(cell);
      const int valueX = x + 2 * m.spacing + captionW + m.gap;
      pDC->TextOut(x + 2 * m.spacing, y, row.strCaption);
      pDC->TextOut(valueX, y, row.strValue);
      if (inspect::ParseMark(row.strExtra) != inspect::Mark::None) {
        const int markX = valueX + pDC->GetTextExtent(row.strValue).cx + m.gap / 2;
        DrawInspectMark(pDC, row.strExtra, CRect(markX, y, markX + nine, y + m.line), colours);
      }
    }
    x += cellW;
  }
  CRect edge = client;
  edge.DeflateRect(m.spacing, m.spacing);
  pDC->Draw3dRect(&edge, ::GetSysColor(COLOR_BTNSHADOW), ::GetSysColor(COLOR_BTNHIGHLIGHT));
  if (old) pDC->SelectObject(old);
}

void CInspectBar::OnPaint() {
  CPaintDC dc(this);
  DoPaint(&dc);
}

void CInspectBar::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* /*pScrollBar*/) {
  ScrollRows(nSBCode, static_cast<int>(nPos));
}

BOOL CInspectBar::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case QOM_TOOL_RECHECK:
      // Another window leaves: the rows go unless they are its own.
      if (reinterpret_cast<CWnd*>(lParam) != m_pSource) ShowBar(FALSE);
      *pResult = 0;
      return TRUE;
    case QOM_FONT_CHANGED:
      Invalidate(FALSE);
      *pResult = 0;
      return TRUE;
    default:
      return CControlBar::OnMessage(message, wParam, lParam, pResult);
  }
}
