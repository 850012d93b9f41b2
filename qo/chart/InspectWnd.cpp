/*
 * Paints the values of one chart bar in a column beside the chart areas they belong to. SetAreas
 * takes the chart's rectangles, and Layout keeps their vertical edges, stretches them to the
 * client width and derives the title and bottom strips. The row groups arrive separately, so Draw
 * checks that groups and areas match before it places any. Each drawing method passes a shrinking
 * rectangle through LayRow, which cuts one row off its top or bottom and returns the boxes for the
 * texts. All measuring uses the font Draw has selected, so the helpers work only from inside Draw.
 */
#include "qo/chart/InspectWnd.h"

#include <algorithm>

#include "qo/base/AppWnd.h"
#include "qo/base/FontRef.h"
#include "qo/base/MainFrameHost.h"
#include "qo/base/Messages.h"
#include "qo/chart/InspectBar.h"
#include "qo/document/ColorScheme.h"
#include "qo/document/FontSizeSetting.h"
#include "qo/mode/ModeData.h"
#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/Messages.h"
#include "win/TextUtil.h"

IMPLEMENT_DYNAMIC(CInspectWnd, CWnd)

namespace {

constexpr int kIwSlotBack = 20;
constexpr int kIwSlotFrame = 70;
constexpr int kIwSlotTitleBand = 299;
// Bounds the text Shorten starts from, and so the number of times it has to measure.
constexpr size_t kIwMaxTextBytes = 1023;

// An empty text measures 0 by 0, so a missing caption, value or mark adds nothing to a row's
// height or width.
CSize IwExtent(CDC* pDC, const std::string& text) {
  return text.empty() ? CSize(0, 0) : pDC->GetTextExtent(text);
}

// With bWidthOnly a text may be taller than its box, so a row squeezed at the end of an area can
// still show its caption.
bool IwFits(CDC* pDC, const std::string& text, const CRect& rc, bool bWidthOnly = false) {
  const CSize size = IwExtent(pDC, text);
  return size.cx <= rc.Width() && (bWidthOnly || size.cy <= rc.Height());
}

// Only the left top corner of rc is used and nothing is clipped, so a caller that must stay inside
// the box tests with IwFits or shortens the text first.
void IwText(CDC* pDC, const std::string& text, const CRect& rc, COLORREF colour) {
  if (text.empty()) return;
  pDC->SetTextColor(colour);
  pDC->TextOut(rc.left, rc.top, text);
}

// Null when the owning frame is not a CMainFrameHost; Draw then paints nothing.
CColorScheme* IwColours(CWnd* pWnd) {
  auto* frame = dynamic_cast<CMainFrameHost*>(GetOwnerMainFrame(pWnd));
  return frame ? frame->GetColorTable() : nullptr;
}

}  // namespace

// ---- Layout ----

void CInspectWnd::SetAreas(const std::vector<CRect>& rects) {
  std::vector<CRect> shown;
  for (const CRect& r : rects)
    if (!r.IsRectEmpty()) shown.push_back(r);
  if (shown.empty()) return;
  // An unchanged list needs no new layout, unless m_areas is still empty because the rectangles
  // came before the window existed.
  if (shown == m_areaRects && !m_areas.empty()) return;
  m_areaRects = shown;
  Layout();
  if (GetSafeHwnd()) Invalidate(FALSE);
}

// The rectangles must run from top to bottom, since the strips are taken from the first and the
// last. With a client 300 high and areas from 20 to 200, the title covers 0 to 18 and the bottom
// block starts at 202, or at 200 in mode two.
void CInspectWnd::Layout() {
  if (m_areaRects.empty() || !GetSafeHwnd()) return;
  CRect client;
  GetClientRect(&client);
  m_areas.clear();
  for (const CRect& r : m_areaRects) m_areas.emplace_back(client.left, r.top, client.right, r.bottom);
  m_rcTitle.SetRect(client.left, client.top, client.right, m_areas.front().top - 2);
  const int gap = IsFrameDispModeTwo(this) ? 0 : 2;
  m_rcBottom.SetRect(client.left, m_areas.back().bottom + gap, client.right, client.bottom);
}

void CInspectWnd::OnSize(UINT nType, int cx, int cy) {
  CWnd::OnSize(nType, cx, cy);
  // A minimized or zero-sized window keeps its last layout.
  if (nType != SIZE_MINIMIZED && cx > 0 && cy > 0 && !m_areaRects.empty()) {
    Layout();
    Invalidate(FALSE);
  }
}

CInspectWnd::RowBoxes CInspectWnd::LayRow(CDC* pDC, const InspectRow& row, CRect* pAvail,
                                          bool bFromTop) {
  RowBoxes b;
  const CSize caption = IwExtent(pDC, row.strCaption);
  const CSize value = IwExtent(pDC, row.strValue);
  const CSize mark = IwExtent(pDC, row.strExtra);
  // The height of a digit is the least a row asks for, so a row without any text still takes up a
  // line.
  const int font = pDC->GetTextExtent(std::string("9")).cy;
  // The last row gets only what is left. With 30 pixels and a text height of 16, the first row
  // takes 16 and the gap 2, and the second is 12 high, too low for a text tested for height.
  const int h = std::min({std::max({caption.cy, value.cy, mark.cy, font}),
                          static_cast<int>(pAvail->Height())});
  b.row = bFromTop ? CRect(pAvail->left, pAvail->top, pAvail->right, pAvail->top + h)
                   : CRect(pAvail->left, pAvail->bottom - h, pAvail->right, pAvail->bottom);
  if (!row.strValue.empty()) {
    b.caption = b.row;
    b.caption.right = std::min(b.row.left + static_cast<int>(caption.cx), b.row.right);
    b.value = b.row;
    if (!row.strExtra.empty()) {
      const int quarter = pDC->GetTextExtent(std::string("9")).cx / 4;
      // The mark ends at the right edge with a quarter of a digit's width before it. With the edge
      // at 100, a mark 10 wide and a digit 8 wide, the value ends at 88 and the mark starts at 90.
      b.value.right = b.row.right - quarter - mark.cx;
      // The value is right-aligned but never starts left of the caption's end; a box narrowed this
      // way makes the later fit test drop the value instead of printing over the caption.
      b.value.left = std::max(b.value.right - static_cast<int>(value.cx), b.caption.right);
      b.mark = b.row;
      b.mark.left = b.value.right + quarter;
    } else {
      b.value.left = std::max(b.row.right - static_cast<int>(value.cx), b.caption.right);
      b.mark = b.row;
      b.mark.left = b.value.right;
    }
  } else {
    // Without a value the caption gets the whole row, which sub-chart titles rely on for their
    // band.
    b.caption = b.row;
  }
  // Clamping leaves an empty rectangle, not an inverted one, when space runs out; the callers'
  // loops stop on that.
  if (bFromTop)
    pAvail->top = std::min(pAvail->top + h + 2, pAvail->bottom);
  else
    pAvail->bottom = std::max(pAvail->bottom - h - 2, pAvail->top);
  return b;
}

// The dots are added even to a text that would have fitted, so callers test the full text first.
// When no character fits beside them, the dots alone come back.
std::string CInspectWnd::Shorten(CDC* pDC, const std::string& text, int nWidth) {
  const std::string dots = "...";
  if (IwExtent(pDC, dots).cx > nWidth) return std::string();
  std::string cut = text.substr(0, win::Utf8PrefixLength(text, kIwMaxTextBytes));
  while (!cut.empty() && IwExtent(pDC, cut + dots).cx > nWidth) {
    // Steps back over UTF-8 continuation bytes so that a whole character goes: for C3 A9 the end
    // moves from A9 to C3 and both bytes are erased.
    size_t end = cut.size() - 1;
    while (end > 0 && (static_cast<unsigned char>(cut[end]) & 0xC0) == 0x80) --end;
    cut.erase(end);
  }
  return cut + dots;
}

// ---- Painting ----

void CInspectWnd::Draw(CDC* pDC) {
  CColorScheme* colours = IwColours(this);
  CFontSizeSetting setting;
  setting.SetSize(kFontSize);
  CFontRef* font = setting.GetFont(0, TRUE);
  if (!pDC || !colours || !font || !font->GetFont()) return;
  CRect client;
  GetClientRect(&client);
  pDC->FillSolidRect(&client, colours->GetColor(kIwSlotBack));
  const bool modeTwo = IsFrameDispModeTwo(this) != FALSE;
  CBrush frame(colours->GetColor(kIwSlotFrame));
  pDC->FrameRect(&client, &frame);
  // Before the first layout the title and bottom rectangles hold nothing useful, so only the
  // background and outer frame are painted.
  if (m_areas.empty()) return;
  pDC->FrameRect(&m_rcTitle, &frame);
  for (const CRect& area : m_areas) pDC->FrameRect(&area, &frame);
  if (!modeTwo) pDC->FrameRect(&m_rcBottom, &frame);

  // Selected before any text is measured, because every box depends on the font's extents.
  CFont* old = pDC->SelectObject(font->GetFont());
  pDC->SetBkMode(TRANSPARENT);
  if (!m_groups.empty() && !m_groups[0].empty()) {
    const InspectRow& title = m_groups[0][0];
    CRect box = m_rcTitle;
    box.DeflateRect(2, 2);
    if (IwFits(pDC, title.strValue, box)) {
      const CSize size = IwExtent(pDC, title.strValue);
      // Centred both ways: in a box 76 wide, a title 40 wide starts 18 pixels in. A title that
      // does not fit is left out whole.
      const CRect at(box.left + (box.Width() - size.cx) / 2, box.top + (box.Height() - size.cy) / 2,
                     box.right, box.bottom);
      IwText(pDC, title.strValue, at, title.clrValue);
    }
  }
  DrawMain(pDC, colours, modeTwo);
  DrawSubCharts(pDC, colours);
  DrawBottom(pDC, modeTwo);
  pDC->SelectObject(old);
}

void CInspectWnd::DrawMain(CDC* pDC, CColorScheme* pColours, bool) {
  if (!m_bMainShown || m_areas.empty() || m_groups.empty()) return;
  CRect avail = m_areas[0];
  avail.DeflateRect(2, 2);
  const std::vector<InspectRow>& head = m_groups[0];
  // The foot rows are stacked upwards from the bottom, last one first, so row 1 ends on top. With
  // three rows in the group the loop takes 2, then 1; row 0 is the title and is never drawn here.
  for (int i = std::min(4, static_cast<int>(head.size()) - 1); i >= 1; --i) {
    if (avail.IsRectEmpty()) break;
    const InspectRow& row = head[static_cast<size_t>(i)];
    const RowBoxes b = LayRow(pDC, row, &avail, false);
    if (IwFits(pDC, row.strCaption, b.caption)) IwText(pDC, row.strCaption, b.caption, row.clrValue);
    if (IwFits(pDC, row.strValue, b.value)) IwText(pDC, row.strValue, b.value, row.clrValue);
  }
  // The line over the foot block.
  CPen pen(PS_SOLID, 1, pColours->GetColor(kIwSlotFrame));
  CPen* oldPen = pDC->SelectObject(&pen);
  pDC->MoveTo(m_areas[0].left, avail.bottom);
  pDC->LineTo(m_areas[0].right, avail.bottom);
  pDC->SelectObject(oldPen);
  if (m_groups.size() < 2) return;
  // These rows fill from the top down to the line over the foot block and stop when the space
  // between is used up.
  for (const InspectRow& row : m_groups[1]) {
    if (avail.IsRectEmpty()) break;
    const RowBoxes b = LayRow(pDC, row, &avail, true);
    if (IwFits(pDC, row.strCaption, b.caption)) IwText(pDC, row.strCaption, b.caption, row.clrValue);
    if (IwFits(pDC, row.strValue, b.value)) IwText(pDC, row.strValue, b.value, row.clrValue);
    DrawInspectMark(pDC, row.strExtra, b.mark, pColours);
  }
}

void CInspectWnd::DrawSubCharts(CDC* pDC, CColorScheme* pColours) {
  const int groups = static_cast<int>(m_groups.size());
  const int first = m_bMainShown ? 1 : 0;
  // With the main chart and two sub-charts there are four groups and at least three areas are
  // needed. If the counts do not match, nothing is drawn, since rows could land beside the wrong
  // chart.
  if (groups < 3 || static_cast<int>(m_areas.size()) < first + groups - 2) return;
  for (int k = 2; k < groups; ++k) {
    CRect avail = m_areas[static_cast<size_t>(k - 2 + first)];
    avail.DeflateRect(2, 2);
    const std::vector<InspectRow>& rows = m_groups[static_cast<size_t>(k)];
    for (size_t i = 0; i < rows.size() && !avail.IsRectEmpty(); ++i) {
      const InspectRow& row = rows[i];
      const RowBoxes b = LayRow(pDC, row, &avail, true);
      if (i == 0) {
        // The sub-chart's title on its band.
        const bool whole = IwFits(pDC, row.strCaption, b.caption, true);
        // A title that fits is centred on the band; a shortened one starts at the left edge.
        const std::string text = whole ? row.strCaption : Shorten(pDC, row.strCaption, b.caption.Width());
        pDC->FillSolidRect(&b.caption, pColours->GetColor(kIwSlotTitleBand));
        const int w = IwExtent(pDC, text).cx;
        const CRect at(whole ? b.caption.left + (b.caption.Width() - w) / 2 : b.caption.left,
                       b.caption.top, b.caption.right, b.caption.bottom);
        IwText(pDC, text, at, row.clrValue);
        continue;
      }
      // A caption may be shortened, but a value is shown whole or not at all, as a cut number
      // would mislead.
      const std::string caption = IwFits(pDC, row.strCaption, b.caption, true)
                                      ? row.strCaption
                                      : Shorten(pDC, row.strCaption, b.caption.Width());
      IwText(pDC, caption, b.caption, row.clrValue);
      if (IwFits(pDC, row.strValue, b.value)) IwText(pDC, row.strValue, b.value, row.clrValue);
      DrawInspectMark(pDC, row.strExtra, b.mark, pColours);
    }
  }
}

void CInspectWnd::DrawBottom(CDC* pDC, bool bModeTwo) {
  if (m_groups.empty() || m_groups[0].size() <= 5) return;
  const std::vector<InspectRow>& head = m_groups[0];
  CRect avail = m_rcBottom;
  avail.DeflateRect(2, bModeTwo ? 0 : 2);
  for (size_t i = 5; i < head.size() && !avail.IsRectEmpty(); ++i) {
    // Row 7 is already shown in brackets behind row 5's value.
    if (i == 7) continue;
    InspectRow row = head[i];
    if (i == 5 && head.size() > 7) row.strValue = row.strValue + " (" + head[7].strValue + ")";
    const RowBoxes b = LayRow(pDC, row, &avail, true);
    // Takes back the gap LayRow leaves, so the rows follow each other directly.
    if (bModeTwo) avail.top -= 2;
    // Mode two draws the texts without testing whether they fit.
    if (bModeTwo || IwFits(pDC, row.strCaption, b.caption))
      IwText(pDC, row.strCaption, b.caption, row.clrValue);
    if (bModeTwo || IwFits(pDC, row.strValue, b.value))
      IwText(pDC, row.strValue, b.value, row.clrValue);
  }
}

void CInspectWnd::OnPaint() {
  CPaintDC dc(this);
  CRect rc;
  GetClientRect(&rc);
  CDC mem;
  CBitmap bitmap;
  // The column is composed in memory and copied in one step, which avoids flicker as the
  // background is not erased separately. If the bitmap cannot be made, it is painted directly.
  if (!mem.CreateCompatibleDC(&dc) || !bitmap.CreateCompatibleBitmap(&dc, rc.Width(), rc.Height())) {
    Draw(&dc);
    return;
  }
  CBitmap* old = mem.SelectObject(&bitmap);
  Draw(&mem);
  dc.BitBlt(0, 0, rc.Width(), rc.Height(), &mem, 0, 0, SRCCOPY);
  mem.SelectObject(old);
}

// The scale is ignored; the column is drawn in its own client pixels.
void CInspectWnd::PrintInto(CDC* pDC, int /*nScale*/) {
  if (!pDC || !GetSafeHwnd()) return;
  Draw(pDC);
}

BOOL CInspectWnd::OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) {
  switch (message) {
    case QOM_COLOR_CHANGED:
      Invalidate(FALSE);
      *pResult = 1;
      return TRUE;
    // The rows go and the empty column is painted at once, so old values do not stay up during the
    // reload. The areas are kept.
    case QOM_RELOAD_DATA:
      m_groups.clear();
      Invalidate(FALSE);
      UpdateWindow();
      *pResult = 1;
      return TRUE;
    // Repainting is enough: Draw fetches the font each time and Layout does not depend on it.
    case QOM_FONT_CHANGED:
      Invalidate(FALSE);
      *pResult = 0;
      return TRUE;
    default:
      return CWnd::OnMessage(message, wParam, lParam, pResult);
  }
}
