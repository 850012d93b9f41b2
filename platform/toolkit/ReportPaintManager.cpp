// The report control's look: colours, fonts, sizes and the drawing pieces.

#include "toolkit/ReportPaintManager.h"

#include <algorithm>

#include "toolkit/DrawDefaults.h"
#include "toolkit/ReportControl.h"
#include "win/Dc.h"
#include "win/TextMetrics.h"

// Paints the parts of a report with GDI calls and answers the heights its layout is built on. The
// constructor picks default fonts, CreateFonts builds them and caches their cell heights, and the
// row, header, footer and group-by heights follow from those; RefreshMetrics loads the standard
// colours. The drawing methods work from a device context and a rectangle and keep no state
// between calls, except that a drawn link stores its rectangle in the hyperlink. A caption with
// links goes from DrawItemCaption to DrawTextLine, which cuts it into runs for DrawString and
// DrawLink, both moving one shared horizontal position.
IMPLEMENT_DYNCREATE(CXTPReportPaintManager, CCmdTarget)

namespace {

void HLine(CDC* pDC, int x1, int x2, int y, COLORREF clr) {
  // x2 is exclusive: from 2 to 5 fills pixels 2, 3 and 4. An empty or reversed span draws nothing,
  // so callers need not check narrow rectangles.
  if (x2 > x1) pDC->FillSolidRect(x1, y, x2 - x1, 1, clr);
}
void VLine(CDC* pDC, int x, int y1, int y2, COLORREF clr) {
  if (y2 > y1) pDC->FillSolidRect(x, y1, 1, y2 - y1, clr);
}
void Frame(CDC* pDC, const CRect& rc, COLORREF clr) { pDC->Draw3dRect(&rc, clr, clr); }

}  // namespace

CXTPReportPaintManager::CXTPReportPaintManager() {
  // Both descriptions must be filled in before CreateFonts, which builds and measures from them.
  m_lfText = m_lfCaption = toolkit::detail::DefaultFont();
  CreateFonts();
  RefreshMetrics();
  m_strNoItems = "There are no items to show.";
  m_strNoGroupBy = "Drag a column header here to group by that column.";
}

CXTPReportPaintManager::~CXTPReportPaintManager() = default;

// The count starts at 1 for the creator, so the creator owes one release too. The manager must
// live on the heap, and a caller must not touch it after giving up its reference.
void CXTPReportPaintManager::InternalRelease() {
  if (--m_nRefCount <= 0) delete this;
}

// Writes only the standard half of each colour, so it can run again after a change of system
// colours without losing custom ones. The drop marker's m_clrHotDivider is a plain COLORREF and is
// not refreshed.
void CXTPReportPaintManager::RefreshMetrics() {
  m_clrControlBack.SetStandardValue(GetSysColor(COLOR_WINDOW));
  m_clrWindowText.SetStandardValue(GetSysColor(COLOR_WINDOWTEXT));
  m_clrHighlight.SetStandardValue(GetSysColor(COLOR_HIGHLIGHT));
  m_clrHighlightText.SetStandardValue(GetSysColor(COLOR_HIGHLIGHTTEXT));
  m_clrSelectedRow.SetStandardValue(GetSysColor(COLOR_BTNFACE));
  m_clrSelectedRowText.SetStandardValue(GetSysColor(COLOR_WINDOWTEXT));
  m_clrHeaderControl.SetStandardValue(GetSysColor(COLOR_BTNFACE));
  m_clrCaptionText.SetStandardValue(GetSysColor(COLOR_BTNTEXT));
  m_clrControlDark.SetStandardValue(GetSysColor(COLOR_BTNSHADOW));
  m_clrControlLightLight.SetStandardValue(GetSysColor(COLOR_BTNHIGHLIGHT));
  m_clrGridLine.SetStandardValue(GetSysColor(COLOR_3DLIGHT));
  m_clrGroupRowText.SetStandardValue(GetSysColor(COLOR_BTNTEXT));
  m_clrGroupShadeBack.SetStandardValue(GetSysColor(COLOR_BTNFACE));
  m_clrGroupBoxBack.SetStandardValue(GetSysColor(COLOR_BTNSHADOW));
  m_clrIndentControl.SetStandardValue(GetSysColor(COLOR_BTNFACE));
  m_clrItemShade.SetStandardValue(RGB(245, 245, 245));
  m_clrHyper.SetStandardValue(RGB(0, 0, 255));
  m_clrHyperHover.SetStandardValue(RGB(255, 0, 0));
  m_clrBtnFace.SetStandardValue(GetSysColor(COLOR_BTNFACE));
  m_clrBtnText.SetStandardValue(GetSysColor(COLOR_BTNTEXT));
  m_clrDisabledText.SetStandardValue(GetSysColor(COLOR_GRAYTEXT));
  m_clrConnector.SetStandardValue(GetSysColor(COLOR_BTNSHADOW));
  m_clrFooterText.SetStandardValue(GetSysColor(COLOR_BTNTEXT));
}

// ---- Fonts and sizes ----

void CXTPReportPaintManager::CreateFonts() {
  // Each CFont lets go of its old handle before it gets a new one. GDI cannot properly delete a
  // font that is still selected into a device context, which is why the drawing methods here
  // select the previous font back.
  m_fontText.DeleteObject();
  m_fontBoldText.DeleteObject();
  m_fontCaption.DeleteObject();
  m_fontText.CreateFontIndirect(&m_lfText);
  // The bold font is the text font with only its weight changed, so it follows SetTextFont. Its
  // height is not measured; rows are sized from the regular font.
  LOGFONT lfBold = m_lfText;
  lfBold.lfWeight = FW_BOLD;
  m_fontBoldText.CreateFontIndirect(&lfBold);
  m_fontCaption.CreateFontIndirect(&m_lfCaption);
  m_nTextHeight = win::GetFontMetrics(m_lfText).tmHeight;
  m_nCaptionHeight = win::GetFontMetrics(m_lfCaption).tmHeight;
}

// The CFont objects stay the same, so pointers from GetTextFont remain usable, but handles and
// cached heights change. Nothing here tells a control to lay itself out again.
void CXTPReportPaintManager::SetTextFont(const LOGFONT& lf) {
  m_lfText = lf;
  CreateFonts();
}

void CXTPReportPaintManager::SetCaptionFont(const LOGFONT& lf) {
  m_lfCaption = lf;
  CreateFonts();
}

int CXTPReportPaintManager::GetRowHeight(CDC*, CXTPReportRow*) {
  // The taller of text and glyph decides. With a 13 pixel glyph, a text height of 13 gives max(17,
  // 15) = 17, while a height of 10 gives max(14, 15) = 15.
  return std::max(m_nTextHeight + 4, static_cast<int>(m_szGlyph.cy) + 2);
}

int CXTPReportPaintManager::GetHeaderHeight() { return m_nCaptionHeight + 8; }
int CXTPReportPaintManager::GetFooterHeight() { return m_nCaptionHeight + 8; }
// Built on the virtual GetHeaderHeight, so an override of the header height changes this box as
// well.
int CXTPReportPaintManager::GetGroupByHeight() { return GetHeaderHeight() + 14; }

// ---- Rows ----

void CXTPReportPaintManager::FillRow(CDC*, CXTPReportRow*, CRect) {}

void CXTPReportPaintManager::DrawGrid(CDC* pDC, BOOL bVertical, CRect rc) {
  const int nStyle = bVertical ? m_nVerticalGridStyle : m_nHorizontalGridStyle;
  if (nStyle == xtpReportGridNoLines) return;
  const COLORREF clr = m_clrGridLine;
  if (nStyle == xtpReportGridSolid) {
    // Right and bottom edges are exclusive, so the line takes the last pixel column or row inside
    // the rectangle.
    if (bVertical)
      VLine(pDC, rc.right - 1, rc.top, rc.bottom, clr);
    else
      HLine(pDC, rc.left, rc.right, rc.bottom - 1, clr);
    return;
  }
  // Any style other than none and solid ends up here as dots on every second pixel, counted from
  // the rectangle's own edge: top 10 and bottom 16 give dots at 10, 12 and 14.
  if (bVertical) {
    for (int y = rc.top; y < rc.bottom; y += 2) pDC->SetPixelV(rc.right - 1, y, clr);
  } else {
    for (int x = rc.left; x < rc.right; x += 2) pDC->SetPixelV(x, rc.bottom - 1, clr);
  }
}

void CXTPReportPaintManager::DrawFocusedRow(CDC* pDC, CRect rcRow) {
  // Leaves out the bottom pixel row, where DrawGrid puts the horizontal line.
  rcRow.bottom -= 1;
  // DrawFocusRect combines its pattern with the screen by XOR and depends on the current text and
  // background colours, so both are set to black and white first. Drawing the same frame twice
  // removes it.
  pDC->SetTextColor(0);
  pDC->SetBkColor(RGB(255, 255, 255));
  pDC->DrawFocusRect(&rcRow);
}

void CXTPReportPaintManager::DrawNoItems(CDC* pDC, CRect rcReport) {
  // Clearing m_strNoItems switches the message off.
  if (m_strNoItems.empty()) return;
  // The box is as high as a text line plus 4 and starts 2 pixels down: with top 40 and a text
  // height of 13 it runs from 42 to 59.
  CRect rc(rcReport.left, rcReport.top + 2, rcReport.right, rcReport.top + 2 + m_nTextHeight + 4);
  CFont* pOld = pDC->SelectObject(&m_fontText);
  pDC->SetTextColor(m_clrWindowText);
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  pDC->DrawText(m_strNoItems, &rc,
                DT_CENTER | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  pDC->SetBkMode(nOldMode);
  pDC->SelectObject(pOld);
}

// ---- Items ----

void CXTPReportPaintManager::DrawItemCaption(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                             XTP_REPORTRECORDITEM_METRICS* pMetrics) {
  const std::string& text = pMetrics->strText;
  if (text.empty()) return;
  CRect rc = pDrawArgs->rcItem;
  rc.DeflateRect(2, 0);
  const UINT nAlign = static_cast<UINT>(pDrawArgs->nTextAlign);
  // Links take precedence over wrapping: the mask drops DT_WORDBREAK, so a caption with links is
  // drawn as a single line. Both counters start at 0 because that line is the whole caption.
  if (pDrawArgs->pItem && pDrawArgs->pItem->GetHyperlinksCount() > 0) {
    int nChar = 0, nLink = 0;
    DrawTextLine(pDrawArgs, text, rc, nAlign & (DT_LEFT | DT_CENTER | DT_RIGHT), nChar, nLink);
  } else if (nAlign & DT_WORDBREAK) {
    pDrawArgs->pDC->DrawText(text, &rc, nAlign | DT_NOPREFIX | DT_END_ELLIPSIS);
  } else {
    pDrawArgs->pDC->DrawText(text, &rc,
                             (nAlign & (DT_LEFT | DT_CENTER | DT_RIGHT)) | DT_SINGLELINE |
                                 DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  }
}

// Link positions count bytes from the start of the whole caption, while strText is one line of it.
// nLineStart converts between the two, so several lines of a caption must be drawn in order with
// the same counters.
void CXTPReportPaintManager::DrawTextLine(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                          const std::string& strText, CRect rcItem, UINT nFlag,
                                          int& nCharCounter, int& nHyperlinkCounter) {
  CDC* pDC = pDrawArgs->pDC;
  CXTPReportRecordItem* pItem = pDrawArgs->pItem;
  const int nLinks = pItem ? pItem->GetHyperlinksCount() : 0;
  if (nLinks == 0) {
    pDC->DrawText(strText, &rcItem,
                  nFlag | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    nCharCounter += static_cast<int>(strText.size());
    return;
  }
  // Place the whole line by its alignment, then draw it run by run.
  const int nWidth = pDC->GetTextExtent(strText).cx;
  int x = rcItem.left;
  if (nFlag & DT_RIGHT)
    x = rcItem.right - nWidth;
  else if (nFlag & DT_CENTER)
    x = rcItem.left + (rcItem.Width() - nWidth) / 2;
  // Text wider than the cell would start left of it when centred or right-aligned. A width of 120
  // in a cell from 10 to 90 gives 90 - 120 = -30, which becomes 10.
  x = std::max(x, static_cast<int>(rcItem.left));
  const int nLineStart = nCharCounter;
  const int nLineEnd = nLineStart + static_cast<int>(strText.size());
  int nPos = nLineStart;
  // Links must be sorted by their start, as the link counter only moves forward. For "See docs
  // now" with a link at 4 of length 4, the runs are bytes 0 to 4 plain, 4 to 8 as link and 8 to 12
  // plain.
  while (nPos < nLineEnd && x < rcItem.right) {
    CXTPReportHyperlink* pLink =
        nHyperlinkCounter < nLinks ? pItem->GetHyperlinkAt(nHyperlinkCounter) : nullptr;
    if (pLink && pLink->m_nHyperTextBegin <= nPos) {
      const int nEnd = std::min(nLineEnd, pLink->m_nHyperTextBegin + pLink->m_nHyperTextLen);
      // A link that is empty or ends before this position draws nothing, but the counter below
      // still moves past it, which keeps the loop from standing still.
      if (nEnd > nPos) {
        const std::string run = strText.substr(static_cast<size_t>(nPos - nLineStart),
                                               static_cast<size_t>(nEnd - nPos));
        DrawLink(&x, pDrawArgs, pLink, run, CRect(x, rcItem.top, rcItem.right, rcItem.bottom),
                 DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
        nPos = nEnd;
      }
      ++nHyperlinkCounter;
      continue;
    }
    // The next link, if there is one, starts after nPos here, so nEnd is greater than nPos and the
    // run is never empty.
    const int nEnd = pLink ? std::min(nLineEnd, pLink->m_nHyperTextBegin) : nLineEnd;
    const std::string run =
        strText.substr(static_cast<size_t>(nPos - nLineStart), static_cast<size_t>(nEnd - nPos));
    DrawString(&x, pDC, run, CRect(x, rcItem.top, rcItem.right, rcItem.bottom),
               DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    nPos = nEnd;
  }
  // Set to the line's end even if the loop stopped early at the cell's right edge, so that the
  // next line's offsets still fit.
  nCharCounter = nLineEnd;
}

void CXTPReportPaintManager::DrawString(int* pnCurrDrawPos, CDC* pDC, const std::string& strDraw,
                                        CRect rcDraw, UINT nFormat) {
  if (strDraw.empty()) return;
  // The position then advances by the full text width, even where the rectangle cut the text
  // short. That can carry it past the cell's right edge, which ends the loop in DrawTextLine.
  pDC->DrawText(strDraw, &rcDraw, nFormat);
  *pnCurrDrawPos += pDC->GetTextExtent(strDraw).cx;
}

void CXTPReportPaintManager::DrawLink(int* pnCurrDrawPos, XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                      CXTPReportHyperlink* pHyperlink, const std::string& strText,
                                      CRect rcLink, UINT nFlag) {
  CDC* pDC = pDrawArgs->pDC;
  const COLORREF clrOld = pDC->SetTextColor(m_clrHyper);
  pDC->DrawText(strText, &rcLink, nFlag);
  const CSize sz = pDC->GetTextExtent(strText);
  // Underline and hot rectangle stop at the cell's edge, while the position moves by the full
  // width: text of 80 in a room of 50 gives w = 50 and an advance of 80.
  const int w = std::min(static_cast<int>(sz.cx), rcLink.Width());
  TEXTMETRIC tm{};
  pDC->GetTextMetrics(&tm);
  // Repeats the vertical centring that DT_VCENTER does, so that the underline, one pixel below the
  // baseline, and the hot rectangle match the drawn text.
  const int yText = rcLink.top + (rcLink.Height() - sz.cy) / 2;
  HLine(pDC, rcLink.left, rcLink.left + w, yText + tm.tmAscent + 1, m_clrHyper);
  pHyperlink->m_rcHyperSpot.SetRect(rcLink.left, yText, rcLink.left + w, yText + sz.cy);
  // The next plain run needs the item's own text colour again.
  pDC->SetTextColor(clrOld);
  *pnCurrDrawPos += sz.cx;
}

CSize CXTPReportPaintManager::DrawGlyph(CDC* pDC, CRect rcGlyph, int nGlyph) {
  const int cx = m_szGlyph.cx, cy = m_szGlyph.cy;
  // Centred in height only: a 13 pixel glyph in a 20 pixel high rectangle starts 3 pixels below
  // its top.
  const int x = rcGlyph.left, y = rcGlyph.top + (rcGlyph.Height() - cy) / 2;
  const CRect rc(x, y, x + cx, y + cy);
  switch (nGlyph) {
    case xtpReportGlyphUnchecked:
    case xtpReportGlyphChecked:
    case xtpReportGlyphUncheckedDisabled:
    case xtpReportGlyphCheckedDisabled: {
      // Relies on the order of the glyph values: both disabled boxes must come after the enabled
      // ones.
      const BOOL bDisabled = nGlyph >= xtpReportGlyphUncheckedDisabled;
      const BOOL bChecked =
          nGlyph == xtpReportGlyphChecked || nGlyph == xtpReportGlyphCheckedDisabled;
      pDC->FillSolidRect(&rc, bDisabled ? COLORREF(m_clrBtnFace) : RGB(255, 255, 255));
      Frame(pDC, rc, m_clrControlDark);
      if (bChecked) {
        // A tick two pixels thick: down from the left third, up to the right.
        const COLORREF clr = bDisabled ? COLORREF(m_clrDisabledText) : RGB(0, 0, 0);
        const int midY = y + cy / 2;
        // For a 13 x 13 box at (0, 0), midY is 6: the short stroke sets (3,5), (4,6), (5,7) and
        // the long one runs from (6,6) up to (10,2). The second pass repeats both one pixel lower.
        for (int t = 0; t < 2; ++t) {
          for (int i = 0; i <= 2; ++i) pDC->SetPixelV(x + 3 + i, midY - 1 + i + t, clr);
          for (int i = 1; x + 5 + i < x + cx - 2; ++i)
            pDC->SetPixelV(x + 5 + i, midY + 1 - i + t, clr);
        }
      }
      break;
    }
    case xtpReportGlyphCollapsed:
    case xtpReportGlyphExpanded: {
      // A 13 pixel glyph leaves a 9 pixel box from 2 to 11 with its middle at 6, and the bar
      // covers 4 to 8. Odd sizes keep the sign exactly centred.
      CRect rcBox(x + 2, y + 2, x + cx - 2, y + cy - 2);
      pDC->FillSolidRect(&rcBox, RGB(255, 255, 255));
      Frame(pDC, rcBox, m_clrControlDark);
      const int midX = rcBox.left + rcBox.Width() / 2, midY = rcBox.top + rcBox.Height() / 2;
      HLine(pDC, rcBox.left + 2, rcBox.right - 2, midY, m_clrBtnText);
      // The upright bar turns the minus into a plus.
      if (nGlyph == xtpReportGlyphCollapsed)
        VLine(pDC, midX, rcBox.top + 2, rcBox.bottom - 2, m_clrBtnText);
      break;
    }
    // An unknown glyph draws nothing but still answers the usual size.
    default:
      break;
  }
  return m_szGlyph;
}

CSize CXTPReportPaintManager::DrawCollapsedBitmap(CDC* pDC, const CXTPReportRow* pRow,
                                                  CRect& rcBitmap) {
  const int nGlyph = pRow->IsExpanded() ? xtpReportGlyphExpanded : xtpReportGlyphCollapsed;
  const CSize sz = DrawGlyph(pDC, rcBitmap, nGlyph);
  const int y = rcBitmap.top + (rcBitmap.Height() - sz.cy) / 2;
  // rcBitmap comes back narrowed to the spot the glyph covers, worked out from the size DrawGlyph
  // returned.
  rcBitmap.SetRect(rcBitmap.left, y, rcBitmap.left + sz.cx, y + sz.cy);
  return sz;
}

void CXTPReportPaintManager::DrawTreeStructure(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                               XTP_REPORTRECORDITEM_METRICS*, CRect rcItem,
                                               CSize sizeGlyph) {
  // A dotted elbow from the parent's glyph down and across to the child's text.
  CDC* pDC = pDrawArgs->pDC;
  // The upright line stands one indent to the left, at half a glyph's width: left 40, indent 16
  // and glyph width 13 give 40 - 16 + 6 = 30.
  const int x = rcItem.left - m_nTreeIndent + sizeGlyph.cx / 2;
  const int midY = rcItem.top + rcItem.Height() / 2;
  for (int y = rcItem.top; y <= midY; y += 2) pDC->SetPixelV(x, y, m_clrConnector);
  for (int xx = x; xx < rcItem.left + sizeGlyph.cx; xx += 2)
    pDC->SetPixelV(xx, midY, m_clrConnector);
}

void CXTPReportPaintManager::DrawHorizontalLine(CDC* pDC, int x, int y, int cx, COLORREF clr) {
  if (pDC && cx > 0) pDC->FillSolidRect(x, y, cx, 1, clr);
}

void CXTPReportPaintManager::DrawItemBitmap(XTP_REPORTRECORDITEM_DRAWARGS*, CRect&, int) {}

// ---- Header, footer, group-by box ----

void CXTPReportPaintManager::FillHeaderControl(CDC* pDC, CRect rcHeader) {
  pDC->FillSolidRect(&rcHeader, m_clrHeaderControl);
  HLine(pDC, rcHeader.left, rcHeader.right, rcHeader.bottom - 1, m_clrControlDark);
}

void CXTPReportPaintManager::DrawColumn(CDC* pDC, CXTPReportColumn* pColumn,
                                        CXTPReportHeader* pHeader, CRect rcColumn,
                                        BOOL bDrawExternal) {
  // The cell looks pressed while its column is being dragged, but the drag image itself does not.
  // A null header is allowed.
  const BOOL bPressed = pHeader && pHeader->GetDraggingColumn() == pColumn && !bDrawExternal;
  pDC->FillSolidRect(&rcColumn, bPressed ? m_clrControlDark : m_clrHeaderControl);
  if (bDrawExternal)
    Frame(pDC, rcColumn, m_clrControlDark);
  else
    pDC->Draw3dRect(&rcColumn, m_clrControlLightLight, m_clrControlDark);

  const BOOL bSorted = pColumn->IsSorted();
  CRect rcText(rcColumn);
  rcText.left += pColumn->GetIndent();
  rcText.DeflateRect(4, 0);
  // Room for the triangle comes off before the caption is drawn, so a long caption ends in an
  // ellipsis instead of running under it. In a cell from 0 to 100 without indent, the text gets 4
  // to 79.
  if (bSorted || m_bHeaderTriangleRoom) rcText.right -= m_nTriangleRoom;
  const UINT nAlign = m_bHeaderContentCentered ? DT_CENTER
                                               : static_cast<UINT>(pColumn->GetHeaderAlignment()) &
                                                     (DT_CENTER | DT_RIGHT);
  CFont* pOld = pDC->SelectObject(&m_fontCaption);
  pDC->SetTextColor(m_clrCaptionText);
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  // Indent, margins and triangle room can use up a narrow column and even reverse the rectangle;
  // the caption is then left out.
  if (rcText.right > rcText.left)
    pDC->DrawText(pColumn->GetCaption(), &rcText,
                  nAlign | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  pDC->SetBkMode(nOldMode);
  pDC->SelectObject(pOld);
  if (bSorted) {
    const CRect rcTriangle(rcColumn.right - m_nTriangleRoom, rcColumn.top, rcColumn.right - 4,
                           rcColumn.bottom);
    // A column no wider than the triangle room shows no triangle, as it would reach into the cell
    // on its left.
    if (rcTriangle.left > rcColumn.left)
      DrawTriangle(pDC, rcTriangle, !pColumn->IsSortedIncreasing());
  }
}

void CXTPReportPaintManager::FillFooter(CDC* pDC, CRect rcFooter) {
  pDC->FillSolidRect(&rcFooter, m_clrHeaderControl);
  HLine(pDC, rcFooter.left, rcFooter.right, rcFooter.top, m_clrControlDark);
}

void CXTPReportPaintManager::DrawColumnFooter(CDC* pDC, CXTPReportColumn* pColumn,
                                              CXTPReportHeader*, CRect rcColumn) {
  // The divider is drawn before the check for text, so columns without a footer text are separated
  // too.
  VLine(pDC, rcColumn.right - 1, rcColumn.top + 3, rcColumn.bottom - 3, m_clrControlDark);
  if (pColumn->GetFooterText().empty()) return;
  CRect rc(rcColumn);
  rc.DeflateRect(4, 0);
  CFont* pOld = pDC->SelectObject(&m_fontCaption);
  pDC->SetTextColor(m_clrFooterText);
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  pDC->DrawText(pColumn->GetFooterText(), &rc,
                (static_cast<UINT>(pColumn->GetFooterAlignment()) & (DT_CENTER | DT_RIGHT)) |
                    DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
  pDC->SetBkMode(nOldMode);
  pDC->SelectObject(pOld);
}

void CXTPReportPaintManager::FillGroupByControl(CDC* pDC, CRect rcGroupBy) {
  pDC->FillSolidRect(&rcGroupBy, m_clrGroupBoxBack);
}

void CXTPReportPaintManager::DrawTriangle(CDC* pDC, CRect rcTriangle, BOOL bToDown) {
  // Seven pixels wide at its base, four high.
  constexpr int kWidth = 7, kHeight = 4;
  const int x = rcTriangle.left + (rcTriangle.Width() - kWidth) / 2;
  const int y = rcTriangle.top + (rcTriangle.Height() - kHeight) / 2;
  for (int i = 0; i < kHeight; ++i) {
    // The widths go 7, 5, 3, 1 as i grows. Pointing down, the widest line is row 0; pointing up,
    // it is row 3.
    const int row = bToDown ? i : kHeight - 1 - i;  // row i is (kHeight - 1 - i) * 2 + 1 wide
    const int w = (kHeight - 1 - i) * 2 + 1;
    HLine(pDC, x + i, x + i + w, y + row, m_clrControlDark);
  }
}

void CXTPReportPaintManager::DrawDropMarker(CDC* pDC, int x, CRect rcHeader) {
  pDC->FillSolidRect(x - 1, rcHeader.top, 2, rcHeader.Height(), m_clrHotDivider);
  // The caps are 6, 4 and 2 pixels wide, narrowing from the header's top and bottom edges towards
  // the two pixel bar.
  for (int i = 0; i < 3; ++i) {
    HLine(pDC, x - 3 + i, x + 3 - i, rcHeader.top + i, m_clrHotDivider);
    HLine(pDC, x - 3 + i, x + 3 - i, rcHeader.bottom - 1 - i, m_clrHotDivider);
  }
}

// ---- In-place buttons ----

void CXTPReportPaintManager::DrawInplaceButton(CDC* pDC, CXTPReportInplaceButton* pButton,
                                               CRect rc) {
  pDC->FillSolidRect(&rc, m_clrBtnFace);
  const BOOL bPressed = pButton->IsPressed();
  const COLORREF clrText = m_clrBtnText;
  if (pButton->GetID() == XTP_ID_REPORT_SPINBUTTON) {
    // With an odd height the lower half gets the extra pixel: 17 splits into 8 and 9.
    CRect rcUp(rc.left, rc.top, rc.right, rc.top + rc.Height() / 2);
    CRect rcDown(rc.left, rcUp.bottom, rc.right, rc.bottom);
    const int dir = pButton->GetSpinDirection();
    // Swapping the light and dark edges makes a half look sunken. Only the half matching the spin
    // direction does so, positive being up.
    pDC->Draw3dRect(&rcUp, bPressed && dir > 0 ? m_clrControlDark : m_clrControlLightLight,
                    bPressed && dir > 0 ? m_clrControlLightLight : m_clrControlDark);
    pDC->Draw3dRect(&rcDown, bPressed && dir < 0 ? m_clrControlDark : m_clrControlLightLight,
                    bPressed && dir < 0 ? m_clrControlLightLight : m_clrControlDark);
    const int cx = rc.left + rc.Width() / 2;
    // The lines are 1, 3 and 5 pixels wide; the lower arrow takes them in reverse order to point
    // down.
    for (int i = 0; i < 3; ++i) {
      HLine(pDC, cx - i, cx + i + 1, rcUp.top + (rcUp.Height() - 3) / 2 + i, clrText);
      HLine(pDC, cx - i, cx + i + 1, rcDown.top + (rcDown.Height() - 3) / 2 + 2 - i, clrText);
    }
    return;
  }
  pDC->Draw3dRect(&rc, bPressed ? m_clrControlDark : m_clrControlLightLight,
                  bPressed ? m_clrControlLightLight : m_clrControlDark);
  const int cx = rc.left + rc.Width() / 2, cy = rc.top + rc.Height() / 2;
  if (pButton->GetID() == XTP_ID_REPORT_COMBOBUTTON) {
    for (int i = 0; i < 4; ++i) HLine(pDC, cx - 3 + i, cx + 4 - i, cy - 2 + i, clrText);
  } else {
    // Any other button ID gets three dots of 2 x 2 pixels, starting at cx - 4, cx - 1 and cx + 2.
    for (int i = -1; i <= 1; ++i) pDC->FillSolidRect(cx + i * 3 - 1, cy + 2, 2, 2, clrText);
  }
}
