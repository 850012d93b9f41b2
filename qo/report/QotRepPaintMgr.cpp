// The trading grids' paint manager and the one they share.

#include "qo/report/QotRepPaintMgr.h"

#include <algorithm>

#include "qo/report/ReportHeaderLevels.h"
#include "qoTrade/TradeColor.h"
#include "qoUtil/StrUtil.h"
#include "toolkit/ReportControl.h"
#include "win/Dc.h"

// Paints the trading grids' headers and cell captions with gradient fills, and hands out one
// shared instance of the paint manager. Header drawing reads colours copied into members at
// construction, which the colour setters replace while returning the old values. Cell text goes
// from DrawItemCaption to DrawTextLine, which splits a caption into plain and hyperlink runs;
// word-wrapped text is drawn directly instead. GetSharedReportPaintMgr creates the shared object
// on first use and adds a reference on each call, so each caller has one to release.
IMPLEMENT_DYNCREATE(CQotRepPaintMgr, CXTPReportPaintManager)

namespace {

// The text the grids show without rows.
constexpr UINT kNoItemsText = 37474;
// Room a header keeps for its sort triangle, and where the triangle sits after the caption.
constexpr int kTriangleRoom = 27;
// The triangle is 7 wide, so 10 + 7 leaves 10 of the 27 reserved pixels free at its right.
constexpr int kTriangleGap = 10;
// The glyphs (check boxes, tree buttons) of the trading grids.
constexpr int kGlyphSize = 12;
// The trading colours of the header.
constexpr int kHeaderTopColor = 21;
constexpr int kHeaderBottomColor = 31;
constexpr int kPressedTopColor = 32;
constexpr int kPressedBottomColor = 33;
constexpr int kHeaderLineColor = 34;
constexpr int kHeaderSeparatorColor = 35;

// x2 is exclusive, and an empty or reversed span draws nothing. VLine treats y2 the same way.
void HLine(CDC* pDC, int x1, int x2, int y, COLORREF clr) {
  if (x2 > x1) pDC->FillSolidRect(x1, y, x2 - x1, 1, clr);
}
void VLine(CDC* pDC, int x, int y1, int y2, COLORREF clr) {
  if (y2 > y1) pDC->FillSolidRect(x, y1, 1, y2 - y1, clr);
}

}  // namespace

// The scheme's colours are read once, here. Drawing uses the members, so a later change of scheme
// shows only after the setters below are called.
CQotRepPaintMgr::CQotRepPaintMgr()
    // The header colours of the trading colour scheme.
    : m_clrHeaderTop(GetColor(kHeaderTopColor)),
      m_clrHeaderBottom(GetColor(kHeaderBottomColor)),
      m_clrPressedTop(GetColor(kPressedTopColor)),
      m_clrPressedBottom(GetColor(kPressedBottomColor)),
      m_clrHeaderLine(GetColor(kHeaderLineColor)),
      m_clrHeaderSeparator(GetColor(kHeaderSeparatorColor)) {
  m_strNoGroupBy.clear();
  m_strNoItems = CStrUtil::LoadResourceString(kNoItemsText);
  // Makes DrawColumn centre caption, icon gap and triangle as one block, in place of the column's
  // own header alignment, as long as the block fits.
  m_bHeaderContentCentered = TRUE;
  m_bHeaderTriangleRoom = TRUE;
  m_nTriangleRoom = kTriangleRoom;
  SetGlyphSize(CSize(kGlyphSize, kGlyphSize));
  // The drop marker in red, and the grids' own defaults.
  m_clrHotDivider = RGB(255, 0, 0);
  m_bShadeSortColumn = FALSE;
  m_bHideSelection = FALSE;
  m_nTreeIndent = 12;
  m_nVerticalGridStyle = xtpReportGridSolid;
  m_nHorizontalGridStyle = xtpReportGridSolid;
}

CQotRepPaintMgr::~CQotRepPaintMgr() = default;

// ---- Header ----

int CQotRepPaintMgr::GetHeaderHeight() {
  // The base height is that of one level, so a header with nested columns gets it once per level:
  // 20 with a depth of 3 gives 60. A depth of 0 counts as 1, and a header without the levels
  // interface keeps the base height.
  const int nHeight = CXTPReportPaintManager::GetHeaderHeight();
  CXTPReportControl* pControl = GetControl();
  auto* pLevels =
      pControl ? dynamic_cast<IReportHeaderLevels*>(pControl->GetReportHeader()) : nullptr;
  return pLevels ? nHeight * std::max(1, pLevels->GetColumnTreeDepth()) : nHeight;
}

// GradientFill takes 16-bit colour channels, hence the shift by 8: 0x80 becomes 0x8000. The two
// vertices are the top left and bottom right corners, and the mode blends from top to bottom.
void CQotRepPaintMgr::FillGradient(CDC* pDC, const CRect& rc, COLORREF clrTop, COLORREF clrBottom) {
  if (rc.IsRectEmpty()) return;
  TRIVERTEX v[2] = {
      {rc.left, rc.top, static_cast<USHORT>(GetRValue(clrTop) << 8),
       static_cast<USHORT>(GetGValue(clrTop) << 8), static_cast<USHORT>(GetBValue(clrTop) << 8), 0},
      {rc.right, rc.bottom, static_cast<USHORT>(GetRValue(clrBottom) << 8),
       static_cast<USHORT>(GetGValue(clrBottom) << 8),
       static_cast<USHORT>(GetBValue(clrBottom) << 8), 0}};
  GRADIENT_RECT r{0, 1};
  pDC->GradientFill(v, 2, &r, 1, GRADIENT_FILL_RECT_V);
}

void CQotRepPaintMgr::FillHeaderControl(CDC* pDC, CRect rcHeader) {
  FillGradient(pDC, rcHeader, m_clrHeaderTop, m_clrHeaderBottom);
  HLine(pDC, rcHeader.left, rcHeader.right, rcHeader.bottom - 1, m_clrHeaderLine);
}

void CQotRepPaintMgr::DrawColumn(CDC* pDC, CXTPReportColumn* pColumn, CXTPReportHeader* pHeader,
                                 CRect rcColumn, BOOL bDrawExternal) {
  // The pressed colours mark the column being dragged, in its place in the header. The copy drawn
  // outside the header keeps the normal ones.
  const BOOL bPressed = pHeader && pHeader->GetDraggingColumn() == pColumn && !bDrawExternal;
  CRect rcFill(rcColumn);
  // Leaves the bottom pixel row alone, where FillHeaderControl has its line; a full-height fill
  // would paint over it.
  rcFill.bottom -= 1;
  FillGradient(pDC, rcFill, bPressed ? m_clrPressedTop : m_clrHeaderTop,
               bPressed ? m_clrPressedBottom : m_clrHeaderBottom);
  VLine(pDC, rcColumn.right - 1, rcColumn.top + 1, rcColumn.bottom - 3, m_clrHeaderSeparator);

  CRect rc(rcColumn);
  rc.left += pColumn->GetIndent();
  CFont* pOldFont = pDC->SelectObject(GetCaptionFont());
  const std::string& caption = pColumn->GetCaption();
  const int nCaption = caption.empty() ? 0 : static_cast<int>(pDC->GetTextExtent(caption).cx);
  const BOOL bTriangle = pColumn->IsSorted();
  // The control has no images: an icon takes no width but its gap.
  const int nIcon = pColumn->GetIconID() != -1 ? 2 : 0;
  UINT nAlign = static_cast<UINT>(pColumn->GetHeaderAlignment()) & (DT_CENTER | DT_RIGHT);
  if (m_bHeaderContentCentered) {
    // The 6 is the 3 pixels taken off each side by DeflateRect below. With a width of 100, no
    // indent or icon and a sorted caption of 40, the content is 40 + 6 + 27 = 73 and starts at 13.
    // Content that doesn't fit keeps the full cell and the column's alignment.
    const int nContent = nCaption + 6 + nIcon + (bTriangle ? kTriangleRoom : 0);
    if (nContent < rc.Width()) {
      rc.left += (rc.Width() - nContent) / 2;
      rc.right = rc.left + nContent;
      nAlign = DT_LEFT;
    }
  }
  rc.left += nIcon;
  rc.DeflateRect(3, 0);
  if (!caption.empty() && rc.Width() > 0) {
    pDC->SetTextColor(m_clrCaptionText);
    const int nOldMode = pDC->SetBkMode(TRANSPARENT);
    CRect rcText(rc);
    int nShown = nCaption;
    if (m_bHeaderTriangleRoom && bTriangle) {
      // A sorted caption gives way to its triangle. In a column 50 wide, a caption of 40 has 44
      // left after the margins, so 17 are counted as shown. The text may run 8 past that, still
      // short of the triangle, which starts 10 past it.
      nShown = std::max(0, std::min(nCaption, rc.Width() - kTriangleRoom));
      rcText.right = rcText.left + nShown + 8;
    }
    pDC->DrawText(caption, &rcText,
                  nAlign | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    pDC->SetBkMode(nOldMode);
    if (bTriangle) {
      const int x = rc.left + nShown + kTriangleGap;
      DrawTriangle(pDC, CRect(x, rcColumn.top, x + 7, rcColumn.bottom),
                   !pColumn->IsSortedIncreasing());
    }
  }
  pDC->SelectObject(pOldFont);
}

void CQotRepPaintMgr::DrawHeaderCell(CDC* pDC, CRect rc, const std::string& strText) {
  FillGradient(pDC, rc, m_clrHeaderTop, m_clrHeaderBottom);
  VLine(pDC, rc.right - 1, rc.top, rc.bottom, m_clrHeaderSeparator);
  HLine(pDC, rc.left, rc.right, rc.bottom - 1, m_clrHeaderSeparator);
  if (strText.empty()) return;
  CFont* pOldFont = pDC->SelectObject(GetCaptionFont());
  const int nWidth = pDC->GetTextExtent(strText).cx;
  // Text too wide for the cell is left-aligned, so its beginning stays readable and the ellipsis
  // cuts the end.
  const UINT nAlign = nWidth + 6 <= rc.Width() ? DT_CENTER : DT_LEFT;
  CRect rcText(rc);
  rcText.DeflateRect(3, 0);
  pDC->SetTextColor(m_clrCaptionText);
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  pDC->DrawText(strText, &rcText,
                nAlign | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  pDC->SetBkMode(nOldMode);
  pDC->SelectObject(pOldFont);
}

// ---- Rows and items ----

void CQotRepPaintMgr::DrawFocusedRow(CDC*, CRect) {}

void CQotRepPaintMgr::DrawItemCaption(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                      XTP_REPORTRECORDITEM_METRICS* pMetrics) {
  CRect rc(pDrawArgs->rcItem);
  rc.DeflateRect(2, 2);
  const std::string& text = pMetrics->strText;
  if (text.empty()) return;
  const UINT nFlags = static_cast<UINT>(pDrawArgs->nTextAlign);
  // DT_VCENTER works only for single lines, so wrapped text is measured first and moved down by
  // hand. In a height of 40, text 16 high starts 24 / 2 - 2 = 10 lower; text that barely fits or
  // overflows stays at the top.
  if (nFlags & DT_WORDBREAK) {
    CRect rcCalc(rc);
    pDrawArgs->pDC->DrawText(text, &rcCalc, nFlags | DT_CALCRECT | DT_NOPREFIX);
    const int nTextHeight = rcCalc.Height();
    if (rc.Height() > nTextHeight + 3) rc.top += (rc.Height() - nTextHeight) / 2 - 2;
    pDrawArgs->pDC->DrawText(text, &rc, nFlags | DT_NOPREFIX);
    return;
  }
  int nChar = 0, nLink = 0;
  DrawTextLine(pDrawArgs, text, rc, nFlags | DT_END_ELLIPSIS, nChar, nLink);
}

// nCharCounter is the position of strText's first character in the whole caption, because links
// are stored by caption position. Both counters are advanced for the caller, so a caption can be
// drawn in several calls.
void CQotRepPaintMgr::DrawTextLine(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                   const std::string& strText, CRect rcItem, UINT nFlag,
                                   int& nCharCounter, int& nHyperlinkCounter) {
  CDC* pDC = pDrawArgs->pDC;
  CXTPReportRecordItem* pItem = pDrawArgs->pItem;
  const int nLinks = pItem ? pItem->GetHyperlinksCount() : 0;
  if (nLinks == 0) {
    pDC->DrawText(strText, &rcItem, nFlag | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
    nCharCounter += static_cast<int>(strText.size());
    return;
  }
  // The whole text placed by the cell's alignment, then drawn run by run.
  const CSize sz = pDC->GetTextExtent(strText);
  int x = rcItem.left;
  if (nFlag & DT_RIGHT)
    x = rcItem.right - sz.cx;
  else if (nFlag & DT_CENTER)
    x = rcItem.left + (rcItem.Width() - sz.cx) / 2;
  // Text wider than the cell would start left of it when centred or right-aligned; this pins it to
  // the left edge.
  x = std::max(x, static_cast<int>(rcItem.left));
  CRect rcLine(x, rcItem.top, rcItem.right, rcItem.bottom);
  if (nFlag & DT_VCENTER) {
    rcLine.top = rcItem.top + (rcItem.Height() - sz.cy) / 2;
    rcLine.bottom = rcLine.top + sz.cy;
  }
  // Runs are left-aligned because x already includes the cell's alignment.
  const UINT nRun = DT_LEFT | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS;
  const int nEndAll = nCharCounter + static_cast<int>(strText.size());
  const int nBase = nCharCounter;
  int nPos = nCharCounter;
  while (nPos < nEndAll && x < rcItem.right) {
    CXTPReportHyperlink* pLink =
        nHyperlinkCounter < nLinks ? pItem->GetHyperlinkAt(nHyperlinkCounter) : nullptr;
    const CRect rcRun(x, rcLine.top, rcItem.right, rcLine.bottom);
    // With 10 characters and a link at 4 of length 3, the runs are 0-4 plain, 4-7 link and 7-10
    // plain. Links must be in ascending order, as the counter only moves forward. A link that is
    // empty or already passed draws nothing but still advances the counter, so the loop can't
    // stall.
    if (pLink && pLink->m_nHyperTextBegin <= nPos) {
      const int nEnd = std::min(nEndAll, pLink->m_nHyperTextBegin + pLink->m_nHyperTextLen);
      if (nEnd > nPos)
        DrawLink(
            &x, pDrawArgs, pLink,
            strText.substr(static_cast<size_t>(nPos - nBase), static_cast<size_t>(nEnd - nPos)),
            rcRun, nRun);
      nPos = std::max(nPos, nEnd);
      ++nHyperlinkCounter;
      continue;
    }
    const int nEnd = pLink ? std::min(nEndAll, pLink->m_nHyperTextBegin) : nEndAll;
    DrawString(&x, pDC,
               strText.substr(static_cast<size_t>(nPos - nBase), static_cast<size_t>(nEnd - nPos)),
               rcRun, nRun);
    nPos = nEnd;
  }
  // Set to the end even when the loop stopped at the cell's right edge, so that later positions
  // still match the caption.
  nCharCounter = nEndAll;
}

// ---- Colours ----

std::pair<COLORREF, COLORREF> CQotRepPaintMgr::SetHeaderColors(COLORREF clrTop,
                                                               COLORREF clrBottom) {
  // The previous pair is returned so that a caller can put it back later.
  std::pair<COLORREF, COLORREF> old{m_clrHeaderTop, m_clrHeaderBottom};
  m_clrHeaderTop = clrTop;
  m_clrHeaderBottom = clrBottom;
  return old;
}

std::pair<COLORREF, COLORREF> CQotRepPaintMgr::SetHeaderPressedColors(COLORREF clrTop,
                                                                      COLORREF clrBottom) {
  std::pair<COLORREF, COLORREF> old{m_clrPressedTop, m_clrPressedBottom};
  m_clrPressedTop = clrTop;
  m_clrPressedBottom = clrBottom;
  return old;
}

COLORREF CQotRepPaintMgr::SetHeaderLineColor(COLORREF clr) {
  return std::exchange(m_clrHeaderLine, clr);
}

COLORREF CQotRepPaintMgr::SetHeaderSeparatorColor(COLORREF clr) {
  return std::exchange(m_clrHeaderSeparator, clr);
}

void CQotRepPaintMgr::ClearCustomColors() {
  // Drops custom values so these colours fall back to the toolkit's defaults. The header's
  // gradient, pressed, line and separator colours and the drop marker's red aren't in the list and
  // stay as they are.
  for (CXTPPaintManagerColor* p :
       {&m_clrControlBack,    &m_clrWindowText,        &m_clrHighlight,     &m_clrHighlightText,
        &m_clrSelectedRow,    &m_clrSelectedRowText,   &m_clrHeaderControl, &m_clrCaptionText,
        &m_clrControlDark,    &m_clrControlLightLight, &m_clrGridLine,      &m_clrGroupRowText,
        &m_clrGroupShadeBack, &m_clrGroupBoxBack,      &m_clrIndentControl, &m_clrItemShade,
        &m_clrHyper,          &m_clrHyperHover,        &m_clrBtnFace,       &m_clrBtnText,
        &m_clrDisabledText,   &m_clrConnector,         &m_clrFooterText})
    p->SetCustomValue(XTP_REPORT_COLOR_DEFAULT);
}

// ---- The shared one ----

namespace {

// Holds the program's own reference until it ends.
struct SharedPaintMgr {
  CQotRepPaintMgr* p = nullptr;
  ~SharedPaintMgr() {
    if (p) p->InternalRelease();
  }
};

// Keeps the sign, since a negative LOGFONT height means character height and a positive one cell
// height: -13 becomes -16, while 12 or 0 becomes 16.
void SetHeight16(LOGFONT& lf) { lf.lfHeight = lf.lfHeight < 0 ? -16 : 16; }

}  // namespace

CQotRepPaintMgr* GetSharedReportPaintMgr() {
  static SharedPaintMgr shared;
  // The new object's initial reference belongs to the static holder, and the one added below to
  // the caller. The object therefore outlives the grids that use it, until the holder is destroyed
  // at exit.
  if (!shared.p) shared.p = new CQotRepPaintMgr;
  shared.p->InternalAddRef();
  // The fonts are set again on each call, not just on creation. A text or caption height changed
  // on the shared object returns to 16 for all its grids when the next one asks for it; the other
  // font attributes are kept.
  LOGFONT lf = shared.p->GetTextLogFont();
  SetHeight16(lf);
  shared.p->SetTextFont(lf);
  lf = shared.p->GetCaptionLogFont();
  SetHeight16(lf);
  shared.p->SetCaptionFont(lf);
  return shared.p;
}
