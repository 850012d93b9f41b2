// The report control's painting: the whole control, its rows and its own scroll bars.

#include <algorithm>

#include "toolkit/ReportControl.h"
#include "win/Dc.h"

namespace {

// A small filled arrow pointing up, down, left or right, centred in rc.
void DrawArrow(CDC* pDC, const CRect& rc, int nDirection, COLORREF clr) {
  // Step i draws a bar of 2 * (3 - i) + 1 pixels, so 7, 5, 3 and 1. For the up arrow these lie at
  // cy + 1, cy, cy - 1 and cy - 2, with the single pixel on top. The other cases mirror or turn
  // the same four bars.
  constexpr int kHalf = 3;  // a base of 7 pixels, 4 rows
  const int cx = rc.left + rc.Width() / 2, cy = rc.top + rc.Height() / 2;
  for (int i = 0; i <= kHalf; ++i) {
    const int w = 2 * (kHalf - i) + 1;
    switch (nDirection) {
      case 0:  // up: the point at the top
        pDC->FillSolidRect(cx - (kHalf - i), cy + 1 - i, w, 1, clr);
        break;
      case 1:  // down
        pDC->FillSolidRect(cx - (kHalf - i), cy - 2 + i, w, 1, clr);
        break;
      case 2:  // left
        pDC->FillSolidRect(cx + 1 - i, cy - (kHalf - i), 1, w, clr);
        break;
      default:  // right
        pDC->FillSolidRect(cx - 2 + i, cy - (kHalf - i), 1, w, clr);
        break;
    }
  }
}

void DrawRaisedBox(CDC* pDC, const CRect& rc) {
  pDC->FillSolidRect(&rc, GetSysColor(COLOR_BTNFACE));
  pDC->Draw3dRect(&rc, GetSysColor(COLOR_BTNHIGHLIGHT), GetSysColor(COLOR_BTNSHADOW));
}

}  // namespace

void CXTPReportControl::OnPaint() {
  // The rows are brought up to date before the paint DC exists, so that DrawRows walks the current
  // list.
  CheckRows();
  CPaintDC dc(this);
  m_pPaintManager->SetControl(this);
  OnDraw(&dc);
  DrawScrollBars(&dc);
}

// OnDraw fills the background itself. Letting the system erase first would only add flicker.
BOOL CXTPReportControl::OnEraseBkgnd(CDC*) { return TRUE; }

void CXTPReportControl::OnDraw(CDC* pDC) {
  const CRect rcClient = GetControlClientRect();
  pDC->FillSolidRect(&rcClient, m_pPaintManager->m_clrControlBack);
  m_pHeader->DrawGroupByControl(pDC, m_rcGroupByArea);
  if (m_bHeaderVisible) m_pHeader->Draw(pDC, m_rcHeaderArea, m_nLeftOffset);
  CRect rcReport = m_rcReportArea;
  DrawRows(pDC, rcReport);
  if (m_rcFooterArea.Height() > 0) m_pHeader->DrawFooter(pDC, m_rcFooterArea, m_nLeftOffset);
  // A drop position of -1 means that no column is being dropped, so there is no marker to draw.
  if (m_nDropPos != -1) DrawDropMarker(pDC);
  m_bChanged = FALSE;
}

void CXTPReportControl::DrawRows(CDC* pDC, CRect& rcClient) {
  if (rcClient.IsRectEmpty()) return;
  // The clip set below must not reach the footer or the scroll bars drawn later on the same DC, so
  // both ways out of the method restore the saved state.
  const int nSaved = pDC->SaveDC();
  pDC->IntersectClipRect(&rcClient);
  if (m_pRows->GetCount() == 0) {
    m_pPaintManager->DrawNoItems(pDC, rcClient);
    pDC->RestoreDC(nSaved);
    return;
  }
  CRect rcClip;
  pDC->GetClipBox(&rcClip);
  int y = rcClient.top;
  // The walk starts at the top visible row and stops once y passes the bottom. With an area from
  // 20 to 50 and rows 18 high, rows are placed at 20 and 38; the second ends at 56 and is cut off
  // by the clip.
  for (int i = m_nTopRow; i < m_pRows->GetCount() && y < rcClient.bottom; ++i) {
    CXTPReportRow* pRow = m_pRows->GetAt(i);
    const CRect rcRow(rcClient.left, y, rcClient.right, y + RowHeight(pDC, pRow));
    // The rectangle is set even for a row that the clip test below leaves undrawn, so a partial
    // repaint still keeps the position of each row it passes current.
    pRow->SetRect(rcRow);
    if (rcRow.bottom > rcClip.top && rcRow.top < rcClip.bottom)
      pRow->Draw(pDC, rcRow, m_nLeftOffset);
    y = rcRow.bottom;
  }
  pDC->RestoreDC(nSaved);
}

void CXTPReportControl::DrawDropMarker(CDC* pDC) {
  m_pPaintManager->DrawDropMarker(pDC, m_nDropPos, m_rcHeaderArea);
}

// ---- Scroll bars ----

void CXTPReportControl::ThumbSpan(const ScrollState& bar, BOOL bVert, int* pStart,
                                  int* pLength) const {
  // The arrow buttons are squares as long as the bar is thick, and the track is what remains
  // between them. A vertical bar 16 wide and 232 high has t = 16 and a track of 200.
  const int t = bVert ? bar.rc.Width() : bar.rc.Height();
  const int nLength = bVert ? bar.rc.Height() : bar.rc.Width();
  const int nTrack = std::max(0, nLength - 2 * t);
  const int nTotal = std::max(1, bar.nMax + bar.nPage);
  // The thumb takes the share of the track that a page has of the whole. With nMax 75, nPage 25
  // and a track of 200 that is 200 * 25 / 100 = 50, and position 30 starts it at 16 + 150 * 30 /
  // 75 = 76. The products are 64-bit so that large row counts don't overflow.
  int len = bar.nMax <= 0 ? nTrack
                          : static_cast<int>(static_cast<long long>(nTrack) * bar.nPage / nTotal);
  // At least 8 pixels remain to grab, but never more than the track has; a track of 0 gives a
  // length of 0.
  len = std::min(nTrack, std::max(len, 8));
  const int nRoom = nTrack - len;
  *pStart =
      t +
      (bar.nMax > 0 ? static_cast<int>(static_cast<long long>(nRoom) * bar.nPos / bar.nMax) : 0);
  *pLength = len;
}

// Measures along the bar from its own start, as ThumbSpan does, so hits agree with what
// DrawScrollBar paints. With a thumb starting at 76 and 50 long, 75 is the page-back area, 76 to
// 125 the thumb and 126 the page-forward area.
int CXTPReportControl::ScrollPartAt(const ScrollState& bar, BOOL bVert, CPoint pt) const {
  if (!bar.bVisible || !bar.rc.PtInRect(pt)) return kPartNone;
  const int t = bVert ? bar.rc.Width() : bar.rc.Height();
  const int nLength = bVert ? bar.rc.Height() : bar.rc.Width();
  const int nAlong = bVert ? pt.y - bar.rc.top : pt.x - bar.rc.left;
  if (nAlong < t) return kPartArrowBack;
  if (nAlong >= nLength - t) return kPartArrowForward;
  int nStart = 0, nLen = 0;
  ThumbSpan(bar, bVert, &nStart, &nLen);
  if (nAlong < nStart) return kPartPageBack;
  if (nAlong >= nStart + nLen) return kPartPageForward;
  return kPartThumb;
}

void CXTPReportControl::DrawScrollBar(CDC* pDC, const ScrollState& bar, BOOL bVert) {
  const CRect& rc = bar.rc;
  // The track halfway between the button face and white, as the classic look's dither shows it.
  const COLORREF face = GetSysColor(COLOR_BTNFACE);
  pDC->FillSolidRect(&rc, RGB((GetRValue(face) + 255) / 2, (GetGValue(face) + 255) / 2,
                              (GetBValue(face) + 255) / 2));
  const int t = bVert ? rc.Width() : rc.Height();
  const CRect rcBack = bVert ? CRect(rc.left, rc.top, rc.right, rc.top + t)
                             : CRect(rc.left, rc.top, rc.left + t, rc.bottom);
  const CRect rcForward = bVert ? CRect(rc.left, rc.bottom - t, rc.right, rc.bottom)
                                : CRect(rc.right - t, rc.top, rc.right, rc.bottom);
  const COLORREF clrArrow = GetSysColor(COLOR_BTNTEXT);
  DrawRaisedBox(pDC, rcBack);
  DrawArrow(pDC, rcBack, bVert ? 0 : 2, clrArrow);
  DrawRaisedBox(pDC, rcForward);
  DrawArrow(pDC, rcForward, bVert ? 1 : 3, clrArrow);
  int nStart = 0, nLen = 0;
  ThumbSpan(bar, bVert, &nStart, &nLen);
  // The bar is too short to have a track between its arrows.
  if (nLen <= 0) return;
  const CRect rcThumb = bVert ? CRect(rc.left, rc.top + nStart, rc.right, rc.top + nStart + nLen)
                              : CRect(rc.left + nStart, rc.top, rc.left + nStart + nLen, rc.bottom);
  DrawRaisedBox(pDC, rcThumb);
}

void CXTPReportControl::DrawScrollBars(CDC* pDC) {
  if (m_vScroll.bVisible) DrawScrollBar(pDC, m_vScroll, TRUE);
  if (m_hScroll.bVisible) DrawScrollBar(pDC, m_hScroll, FALSE);
  // The square where the two bars meet belongs to neither of them, so it takes its sides from the
  // vertical bar and its top and bottom from the horizontal one.
  if (m_vScroll.bVisible && m_hScroll.bVisible) {
    const CRect rcCorner(m_vScroll.rc.left, m_hScroll.rc.top, m_vScroll.rc.right,
                         m_hScroll.rc.bottom);
    pDC->FillSolidRect(&rcCorner, GetSysColor(COLOR_BTNFACE));
  }
}
