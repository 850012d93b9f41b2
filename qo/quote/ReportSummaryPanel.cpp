/*
 * Draws a panel of captions and values in three columns, holding items 0 to 2, 3 to 4 and 5 to 7.
 * SetLayout comes first because its item count sizes the arrays; SetValues then stores texts and
 * colours, and Draw loads the captions, measures everything and places one column after another. A
 * CLayout carries the rectangles through one Draw: DrawItem uses them where they stand, and the
 * row step or PlaceColumn moves them on. Until values have been set, captions and separators are
 * drawn alone.
 */
#include "qo/quote/ReportSummaryPanel.h"

#include <algorithm>
#include <new>
#include <utility>

#include "win/Dc.h"
#include "win/Gdi.h"
#include "win/MessageBox.h"
#include "win/Module.h"

namespace {

// DT_BOTTOM and DT_VCENTER work only together with DT_SINGLELINE, so it belongs to the shared
// flags.
constexpr UINT kPanelTextFlags = DT_SINGLELINE | DT_END_ELLIPSIS;
// Items of each column: [first, last).
constexpr int kColumnFirst[3] = {0, 3, 5};
constexpr int kColumnLast[3] = {3, 5, 8};

CRect MeasureText(CDC* pDC, const std::string& text) {
  CRect rc(0, 0, 0, 0);
  // DT_CALCRECT sizes the rectangle and draws nothing. The result depends on the font selected in
  // pDC, so the caller must select it first.
  pDC->DrawText(text, &rc, DT_CALCRECT | DT_SINGLELINE);
  return rc;
}

// The widest extent of the texts of items [first, last).
CRect WidestExtent(CDC* pDC, const std::vector<std::string>& texts, int first, int last) {
  CRect widest(0, 0, 0, 0);
  for (int i = first; i < last && i < static_cast<int>(texts.size()); ++i) {
    const CRect rc = MeasureText(pDC, texts[static_cast<size_t>(i)]);
    if (rc.Width() > widest.Width() || widest.IsRectEmpty()) widest = rc;
  }
  return widest;
}

}  // namespace

// The rectangles and measures of one Draw.
struct CReportSummaryPanel::CLayout {
  // The panel; its right and bottom edges decide what still gets drawn.
  CRect P;
  int cw = 0;     // width of a wide character in the caption font
  int sw = 0;     // width of "(" in the value font
  int W[3] = {};  // widest caption of each column
  int V[3] = {};  // widest value of each column
  int h = 0;      // row height
  CRect CR;       // caption rectangle of the current row
  CRect VR;       // value rectangle of the current row (empty panel: none)
  bool filled = false;
};

BOOL CReportSummaryPanel::SetLayout(int nColumns, int nItems, int nFlag) {
  m_nColumns = nColumns;
  m_nItems = nItems;
  m_nFlag = nFlag;
  return TRUE;
}

BOOL CReportSummaryPanel::SetValues(const std::string* pValues, const COLORREF* pColors) {
  const size_t items = static_cast<size_t>(std::max(m_nItems, 0));
  const size_t columns = static_cast<size_t>(std::max(m_nColumns, 0));
  // The new arrays are built aside and moved in at the end, so running out of memory leaves the
  // old contents whole. Captions already loaded carry over; null pValues empties the texts and
  // null pColors resets the colours.
  try {
    std::vector<std::string> captions(items);
    std::vector<std::string> values(items);
    std::vector<COLORREF> colors(items, kDefaultColor);
    std::vector<CRect> captionExtents(columns);
    std::vector<CRect> valueExtents(columns);
    for (size_t i = 0; i < items; ++i) {
      if (i < m_captions.size()) captions[i] = m_captions[i];
      // pValues and pColors, when given, must hold at least m_nItems entries.
      if (pValues) values[i] = pValues[i];
      if (pColors) colors[i] = pColors[i];
    }
    m_captions = std::move(captions);
    m_values = std::move(values);
    m_colors = std::move(colors);
    m_captionExtents = std::move(captionExtents);
    m_valueExtents = std::move(valueExtents);
  } catch (const std::bad_alloc&) {
    AfxMessageBox("Error : Insufficient memory");
    return FALSE;
  }
  if (pValues) m_bEmpty = FALSE;
  return TRUE;
}

void CReportSummaryPanel::ComputeOffsets(const CLayout& l, int k) {
  int& off = k == 2 ? m_nOffset2 : m_nOffset3;
  // The gap between this column and what lies left of it. In an empty panel from 0 with captions
  // of 40 and cw 12, column 2 at 100 gives 100 - 52 = 48, and column 3 at 200 gives 200 - (80 + 24
  // + 48) = 48. Column 3 thus needs m_nOffset2 settled first.
  if (l.filled) {
    off = l.CR.left - l.VR.right;
  } else if (k == 2) {
    off = l.CR.left - (l.P.left + l.W[0] + l.cw);
  } else {
    off = l.CR.left - (l.P.left + l.W[0] + l.W[1] + 2 * l.cw + m_nOffset2);
  }
  off = std::max(off, 0);
}

void CReportSummaryPanel::PlaceColumn(CLayout& l, int k) {
  const int columns = m_nColumns > 0 ? m_nColumns : 1;
  const int Wk = l.W[k - 1];
  const int cw = l.cw;
  // The row steps have left CR below the previous column's last item. With h 12, CR stands 54
  // below the panel top after column 1, and -29 starts column 2 at 25. Two rows later, 49 becomes
  // 20 for column 3, and Draw takes off another 19 to reach 1.
  l.CR.OffsetRect((l.P.right - l.P.left) / columns, 1 - 5 * l.h / 2);
  if (l.CR.left < l.VR.right) l.CR.OffsetRect(l.VR.right - l.CR.left, 0);
  ComputeOffsets(l, k);

  // Pulled left so that the columns still to come end inside the panel.
  bool fit = true;
  int end = 0;
  // Take a filled panel from 0 to 240, three columns, captions 40, values 30, cw 12 and sw 6. The
  // first values end at 88, so column 2 moves from 80 to 88, and end is 88 + 88 + 82 = 258.
  // Pulling it left by 19 gives 69, which the overlap test below sets back to 88: not overlapping
  // comes before fitting.
  if (l.filled) {
    end = k == 2 ? l.VR.right + m_nOffset2 + (l.W[1] + l.V[1] + cw + l.sw) + (l.W[2] + l.V[2] + cw)
                 : l.VR.right + m_nOffset3 + (l.W[2] + l.V[2] + cw);
  } else if (k == 2) {
    fit = l.CR.left > l.P.left + l.W[0] + cw;
    end = l.P.left + m_nOffset2 + l.W[0] + l.W[1] + l.W[2] + 3 * cw;
  } else {
    fit = l.CR.left > l.P.left + l.W[0] + l.W[1] + 2 * cw;
    end = l.P.left + m_nOffset2 + m_nOffset3 + l.W[0] + l.W[1] + l.W[2] + 3 * cw;
  }
  if (fit && end + 1 > l.P.right) l.CR.OffsetRect(-(end + 1 - l.P.right), 0);

  if (l.CR.left < l.VR.right) {
    l.CR.left = l.VR.right;
    l.CR.right = l.VR.right + Wk + cw;
  } else if (!l.filled) {
    const int least = k == 2 ? l.P.left + l.W[0] + cw : l.P.left + l.W[0] + l.W[1] + 2 * cw;
    l.CR.left = std::max(l.CR.left, least);
    l.CR.right = l.CR.left + Wk + cw;
  }
  // Computed again because the column may have moved, and column 3 and DrawItem read the stored
  // offsets.
  ComputeOffsets(l, k);
  if (l.filled) {
    const int width = k == 2 ? l.V[1] + l.sw : l.V[2];
    // Replaced only now, since the steps above still measure from the previous column's VR.
    l.VR = CRect(l.CR.right, l.CR.top, l.CR.right + width, l.CR.bottom);
  }
}

void CReportSummaryPanel::DrawItem(CDC* pDC, const CLayout& l, int nItem, CFont* pCaptionFont,
                                   CFont* pValueFont, int nValueFlag) {
  const size_t i = static_cast<size_t>(nItem);
  // With fewer than eight items the remaining places stay blank.
  if (i >= m_captions.size() || i >= m_values.size() || i >= m_colors.size()) return;
  const CRect& P = l.P;
  const int cw = l.cw;
  pDC->SetTextColor(m_colors[i]);
  if (pCaptionFont) pDC->SelectObject(pCaptionFont);

  // Caption.
  CRect cr = l.CR;
  cr.right = std::min(cr.right, P.right);
  const int room = P.right - cr.left;
  if (room > 0 && cr.bottom < P.bottom) {
    // With cw 12, more than 24 pixels of room show the caption, 13 to 24 a single dot, and fewer
    // nothing.
    if (room > 2 * cw)
      pDC->DrawText(m_captions[i], &cr, DT_LEFT | DT_BOTTOM | kPanelTextFlags);
    else if (room > cw)
      pDC->DrawText(".", &cr, DT_RIGHT | DT_BOTTOM | kPanelTextFlags);
  }

  // Separator, right after the item's own caption.
  const int w = MeasureText(pDC, m_captions[i]).Width();
  CRect sr(l.CR.left + w, l.CR.top, l.CR.left + w + cw, l.CR.bottom);
  sr.right = std::min(sr.right, P.right);
  const int t = P.right - sr.left - cw;
  if (t > 0 && sr.bottom < P.bottom) {
    // With cw 12, a t of 1 to 9 gives a dot and 10 or more the colon.
    if (t < cw - 2)
      pDC->DrawText(".", &sr, DT_RIGHT | DT_TOP | kPanelTextFlags);
    else
      pDC->DrawText(":", &sr, DT_CENTER | DT_VCENTER | kPanelTextFlags);
  }

  // Value.
  if (!l.filled) return;
  CRect vr = l.VR;
  if (nItem < 3 || (m_nOffset2 == 0 && m_nOffset3 == 0)) vr.right = std::min(vr.right, P.right);
  const int vroom = P.right - vr.left;
  if (vroom <= 0 || vr.bottom >= P.bottom || vroom <= cw - 2) return;
  if (pValueFont) pDC->SelectObject(pValueFont);
  const COLORREF before = pDC->GetTextColor();
  // The alert colour is for the value alone; the item's own colour returns after it.
  if (nItem == kAlertValueItem && nValueFlag == 0) pDC->SetTextColor(kAlertValueColor);
  // With cw 12, room of 11 gives a dot and 12 or more the text; 10 or less has already returned.
  if (vroom < cw)
    pDC->DrawText(".", &vr, DT_RIGHT | DT_BOTTOM | kPanelTextFlags);
  else
    pDC->DrawText(m_values[i], &vr, DT_LEFT | DT_BOTTOM | kPanelTextFlags);
  pDC->SetTextColor(before);
}

BOOL CReportSummaryPanel::Draw(const CRect& rcPanel, CDC* pDC, CFont* pCaptionFont,
                               CFont* pValueFont, UINT nFirstId, int nValueFlag) {
  if (!pDC) return TRUE;
  const size_t items = static_cast<size_t>(std::max(m_nItems, 0));
  // Evens out an item count changed since SetValues, so that the arrays have one length again.
  m_captions.resize(items);
  m_values.resize(items);
  m_colors.resize(items, kDefaultColor);
  for (size_t i = 0; i < items; ++i)
    m_captions[i] = win::LoadStringText(nFirstId + static_cast<UINT>(i));

  // Reading the current font covers a call with only a value font: the original can still be put
  // back at the end.
  CFont* oldFont = pCaptionFont ? pDC->SelectObject(pCaptionFont) : pDC->GetCurrentFont();
  const COLORREF oldColor = pDC->GetTextColor();
  const int oldMode = pDC->SetBkMode(TRANSPARENT);

  CLayout l;
  l.P = rcPanel;
  l.filled = !m_bEmpty;
  // cw is measured before the switch to the value font and sw after it, so the order of these
  // lines matters.
  l.cw = MeasureText(pDC, "國").Width();
  if (pValueFont) pDC->SelectObject(pValueFont);
  l.sw = MeasureText(pDC, "(").Width();
  m_valueExtents.assign(3, CRect(0, 0, 0, 0));
  m_captionExtents.assign(3, CRect(0, 0, 0, 0));
  for (int k = 0; k < 3; ++k)
    m_valueExtents[static_cast<size_t>(k)] =
        WidestExtent(pDC, m_values, kColumnFirst[k], kColumnLast[k]);
  if (pCaptionFont) pDC->SelectObject(pCaptionFont);
  for (int k = 0; k < 3; ++k)
    m_captionExtents[static_cast<size_t>(k)] =
        WidestExtent(pDC, m_captions, kColumnFirst[k], kColumnLast[k]);
  for (int k = 0; k < 3; ++k) {
    l.W[k] = m_captionExtents[static_cast<size_t>(k)].Width();
    l.V[k] = m_valueExtents[static_cast<size_t>(k)].Width();
  }
  // Column 1 alone sets the row height of the whole panel; a height of 12 makes the step s 18.
  l.h = std::max(m_captionExtents[0].Height(), m_valueExtents[0].Height());
  const int s = 3 * l.h / 2;
  const CRect& P = l.P;

  // Column 1.
  l.CR = CRect(P.left, P.top, P.left + l.W[0] + l.cw, P.top + l.h);
  l.VR = l.filled ? CRect(P.left + l.W[0] + l.cw, P.top, P.left + l.W[0] + l.cw + l.V[0] + l.sw,
                          P.top + l.h)
                  : CRect(0, 0, 0, 0);
  // Steps on even when DrawItem drew nothing, so a skipped item keeps its place.
  auto row = [&](int item, int step) {
    DrawItem(pDC, l, item, pCaptionFont, pValueFont, nValueFlag);
    l.CR.OffsetRect(0, step);
    if (l.filled) l.VR.OffsetRect(0, step);
  };
  for (int i = 0; i < 3; ++i) row(i, s);

  // Column 2: rows one height apart.
  l.CR.right = l.CR.left + l.W[1] + l.cw;
  PlaceColumn(l, 2);
  for (int i = 3; i < 5; ++i) row(i, l.h);

  // Column 3, level with column 1 (one pixel lower).
  l.CR.right = l.CR.left + l.W[2] + l.cw;
  PlaceColumn(l, 3);
  l.CR.OffsetRect(0, -(s + 1));
  if (l.filled) l.VR.OffsetRect(0, -(s + 1));
  for (int i = 5; i < 8; ++i) row(i, s);

  pDC->SetBkMode(oldMode);
  pDC->SetTextColor(oldColor);
  if (oldFont) pDC->SelectObject(oldFont);
  return TRUE;
}
