// The account report grid, its paint manager, its text cells and its record walk.

#include "qo/trade/AuthMatchReportCtrl.h"

#include <algorithm>

#include "qo/base/Messages.h"
#include "qo/report/CustomReportHeader.h"
#include "qo/trade/ReportWndHelper.h"
#include "qoTrade/OrderUtil.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportHeader.h"
#include "toolkit/ReportRecord.h"
#include "toolkit/ReportRow.h"
#include "win/Dc.h"
#include "win/WinApp.h"

// The DYNCREATE classes can be built from their runtime class and so need a default constructor;
// the text cell carries type information only.
IMPLEMENT_DYNCREATE(CAuthMatchReportCtrl, CQotReportCtrl)
IMPLEMENT_DYNCREATE(CQozReportPaintManager, CQotRepPaintMgr)
IMPLEMENT_DYNAMIC(CAuthMatchReportRecordItemText, CXTPReportRecordItemText)

namespace {

// Room a header caption keeps for the sort triangle, and where the triangle sits after it.
constexpr int kTriangleRoom = 27;
constexpr int kTriangleGap = 10;

void VLine(CDC* pDC, int x, int y, int nLength, COLORREF clr) {
  // A very low header leads to a zero or negative length, which draws nothing.
  if (nLength > 0) pDC->FillSolidRect(x, y, 1, nLength, clr);
}

}  // namespace

// ---- CAuthMatchReportCtrl ----

CAuthMatchReportCtrl::CAuthMatchReportCtrl() = default;
CAuthMatchReportCtrl::~CAuthMatchReportCtrl() = default;

void CAuthMatchReportCtrl::OnDraw(CDC* pDC) {
  if (GetExStyle() & WS_EX_RTLREADING) pDC->SetTextAlign(TA_RTLREADING);
  // Painting goes from back to front: background, header, rows, footer, and last the drop marker,
  // which the rows would otherwise cover.
  CRect rcClient = GetControlClientRect();
  if (CXTPReportPaintManager* pPaint = GetPaintManager())
    pDC->FillSolidRect(&rcClient, pPaint->m_clrControlBack);
  if (auto* pHeader = dynamic_cast<CCustomReportHeader*>(GetReportHeader())) {
    if (IsHeaderVisible()) {
      // The header is laid out at its full width and shifted by the horizontal scroll: with an
      // area starting at 0 and an offset of 40 it starts at -40.
      CRect rcHeader(m_rcHeaderArea);
      rcHeader.left -= m_nLeftOffset;
      rcHeader.right = rcHeader.left + pHeader->GetWidth();
      pHeader->Draw(pDC, rcHeader, m_nLeftOffset);
    }
    pHeader->DrawGroupByControl(pDC, m_rcGroupByArea);
  }
  CRect rcReport(m_rcReportArea);
  DrawRows(pDC, rcReport);
  if (!m_rcFooterArea.IsRectEmpty())
    GetReportHeader()->DrawFooter(pDC, m_rcFooterArea, m_nLeftOffset);
  // A drop position of -1 means that no marker is to be drawn.
  if (m_nDropPos != -1) DrawDropMarker(pDC);
  m_bChanged = FALSE;
  // A colour a row set for this paint lasts for this paint only.
  if (auto* pPaint = dynamic_cast<CQotRepPaintMgr*>(GetPaintManager())) pPaint->ClearCustomColors();
}

CXTPReportRow* CAuthMatchReportCtrl::CreateRow() { return new CXTPReportRow; }

void CAuthMatchReportCtrl::FitColumnsByList(BOOL bDistribute,
                                            const std::vector<std::pair<int, int>>& list) {
  FitColumnsWithMinimums(bDistribute, list);
}

void CAuthMatchReportCtrl::FitColumns(BOOL bDistribute, std::pair<int, int> column) {
  CQotReportCtrl::FitColumns(bDistribute, column.first, column.second);
}

void CAuthMatchReportCtrl::ResetContent() {
  CQotReportCtrl::ResetContent();
  // The rows are gone, so an old top index would point past the end. The scroll bars need a
  // window, and a control not yet created skips them.
  m_nTopRow = 0;
  if (m_hWnd) AdjustScrollBars();
}

void CAuthMatchReportCtrl::MeasureItem(CXTPReportColumn* pColumn, CXTPReportRecord* pRecord,
                                       int& nWidth) {
  // A missing record, missing cell or empty text leaves nWidth as it came in.
  CXTPReportRecordItem* pItem = pRecord ? pRecord->GetItem(pColumn) : nullptr;
  if (!pItem) return;
  const std::string text = COrderUtil::ConvertNumber(pItem->GetCaption(pColumn), -1);
  if (text.empty()) return;
  // A device context for no window is the screen's, so measuring works before the control has a
  // window.
  CClientDC dc(nullptr);
  CFont* pOld = dc.SelectObject(GetPaintManager()->GetTextFont());
  // The width only grows, so calling this for record after record yields the widest: from 60, a
  // text of 75 gives 75 and a text of 48 leaves 60.
  nWidth = std::max(nWidth, static_cast<int>(dc.GetTextExtent(text).cx));
  // The old font goes back in before the context is released at the end of the block.
  dc.SelectObject(pOld);
}

void CAuthMatchReportCtrl::GetVScrollInfo(int& nPos, int& nPage, int& nMax) {
  nPos = GetTopRowIndex();
  nPage = m_hWnd ? GetPageRowCount() : 0;
  // nMax is the index of the last row, not the count: 20 rows give 19, and an empty grid gives 0.
  nMax = std::max(0, GetRows()->GetCount() - 1);
}

int CAuthMatchReportCtrl::ScrollTarget(UINT nSBCode, UINT nPos, int nTop, int nPage, int nLimit) {
  // With nTop 5, nPage 10 and nLimit 12, a page up gives 0 rather than -5 and a page down gives 12
  // rather than 15. The thumb codes take the message's position as it is, and any other code keeps
  // the top row.
  switch (nSBCode) {
    case SB_LINEUP:
      return std::max(0, nTop - 1);
    case SB_TOP:
      return 0;
    case SB_LINEDOWN:
      return std::min(nLimit, nTop + 1);
    case SB_BOTTOM:
      return nLimit;
    case SB_PAGEUP:
      return std::max(0, nTop - nPage);
    case SB_PAGEDOWN:
      return std::min(nLimit, nTop + nPage);
    case SB_THUMBPOSITION:
    case SB_THUMBTRACK:
      return static_cast<int>(nPos);
    default:
      return nTop;
  }
}

void CAuthMatchReportCtrl::OnKeyDown(UINT nChar, UINT nRepCnt, UINT nFlags) {
  SendReportScrollKey(this, nChar);
  CQotReportCtrl::OnKeyDown(nChar, nRepCnt, nFlags);
}

void CAuthMatchReportCtrl::OnVScroll(UINT nSBCode, UINT nPos, CScrollBar* pScrollBar) {
  // A null pointer means the window's own scroll bar; messages of a scroll bar control do not move
  // the rows.
  if (!pScrollBar) {
    SetTopRow(ScrollTarget(nSBCode, nPos, GetTopRowIndex(), GetPageRowCount(), GetScrollLimit()));
    NotifyScrolled();
  }
  // Goes straight to CWnd, past the report base classes, so they do not act on the same scroll
  // code a second time.
  CWnd::OnVScroll(nSBCode, nPos, pScrollBar);
}

BOOL CAuthMatchReportCtrl::OnMouseWheel(UINT nFlags, short zDelta, CPoint pt) {
  // The base scrolls first, so the parent is told once the new position is in place.
  const BOOL bResult = CQotReportCtrl::OnMouseWheel(nFlags, zDelta, pt);
  NotifyScrolled();
  return bResult;
}

void CAuthMatchReportCtrl::NotifyScrolled() {
  if (CWnd* pParent = GetParent()) {
    pParent->Invalidate(FALSE);
    // Posted rather than sent, so the parent handles it after the current scroll handling has
    // returned.
    pParent->PostMessage(QOM_REPORT_SCROLLED, 0, 0);
  }
}

void CAuthMatchReportCtrl::OnLButtonUp(UINT nFlags, CPoint point) {
  auto* pHeader = dynamic_cast<CCustomReportHeader*>(GetReportHeader());
  // The order matters: the sort column is noted before the base class handles the click, and the
  // cycle is applied afterwards, against that note. Populate then rebuilds the rows if the cycle
  // changed something.
  if (pHeader) pHeader->RememberSortColumn();
  CXTPReportControl::OnLButtonUp(nFlags, point);
  if (pHeader && pHeader->ApplySortCycle()) Populate();
  // The parent is notified after the rows are rebuilt, and for a release over any header column,
  // whether or not the sort cycle changed.
  if (pHeader)
    if (CXTPReportColumn* pColumn = pHeader->HitTest(point))
      SendMessageToParent(nullptr, nullptr, pColumn, XTP_NM_REPORT_SORTORDERCHANGED, &point);
}

// ---- CQozReportPaintManager ----

CQozReportPaintManager::CQozReportPaintManager() {
  m_clrHeaderTop = RGB(241, 242, 242);
  m_clrHeaderBottom = RGB(244, 247, 222);
  m_clrHeaderLine = RGB(0, 0, 0);
  // Worked out once, at construction: a later change of the grid line colour does not carry over
  // to the header separator.
  const COLORREF clrGrid = m_clrGridLine;
  m_clrHeaderSeparator =
      clrGrid != XTP_REPORT_COLOR_DEFAULT ? clrGrid : m_clrGridLine.GetStandardColor();
}

CQozReportPaintManager::~CQozReportPaintManager() = default;

std::pair<COLORREF, COLORREF> CQozReportPaintManager::SetRowBackColors(COLORREF clrEven,
                                                                       COLORREF clrOdd) {
  // The old pair is returned so that a caller can put it back later.
  const std::pair<COLORREF, COLORREF> old{m_clrEvenRow, m_clrOddRow};
  m_clrEvenRow = clrEven;
  m_clrOddRow = clrOdd;
  return old;
}

void CQozReportPaintManager::FillRow(CDC* pDC, CXTPReportRow* pRow, CRect rcRow) {
  if (!pRow) return;
  // In C++ the remainder keeps the sign of the index: 6 gives 0, 7 gives 1 and -1 gives -1, which
  // the next test catches.
  const int nParity = pRow->GetIndex() % 2;
  if (nParity < 0) {
    // A row not shown (index -1): the control's back, nothing remembered.
    pDC->FillSolidRect(&rcRow, m_clrControlBack);
    return;
  }
  // The member keeps the default marker as it is; only the fill below replaces it with the
  // control's back colour.
  m_clrItemBack = nParity == 0 ? m_clrEvenRow : m_clrOddRow;
  pDC->FillSolidRect(&rcRow, m_clrItemBack == XTP_REPORT_COLOR_DEFAULT ? COLORREF(m_clrControlBack)
                                                                       : m_clrItemBack);
}

void CQozReportPaintManager::DrawColumn(CDC* pDC, CXTPReportColumn* pColumn, CXTPReportHeader*,
                                        CRect rcColumn, BOOL) {
  CRect rcFill(rcColumn);
  rcFill.bottom -= 1;
  FillGradient(pDC, rcFill, m_clrHeaderTop, m_clrHeaderBottom);
  // In a header 20 pixels high the line is 17 long and starts one pixel below the top.
  VLine(pDC, rcColumn.right - 1, rcColumn.top + 1, rcColumn.Height() - 3, m_clrHeaderSeparator);

  CRect rc(rcColumn);
  rc.left += pColumn->GetIndent();
  CFont* pOldFont = pDC->SelectObject(GetCaptionFont());
  const std::string& caption = pColumn->GetCaption();
  const int nCaption = caption.empty() ? 0 : static_cast<int>(pDC->GetTextExtent(caption).cx);
  const BOOL bTriangle = pColumn->IsSorted();
  // The control draws no images: an icon takes only its gap.
  const int nIcon = pColumn->GetIconID() != -1 ? 2 : 0;
  const int nAlign = pColumn->GetHeaderAlignment() & (DT_CENTER | DT_RIGHT);
  if (m_bHeaderContentCentered && nAlign != 0) {
    // The 6 is the 3 pixels per side that DeflateRect takes off below. A sorted caption of 40
    // without an icon needs 40 + 6 + 27 = 73; centred in 120 it moves right by 23. Content that
    // does not fit stays at the left.
    const int nContent = nCaption + 6 + nIcon + (bTriangle ? kTriangleRoom : 0);
    if (nContent < rc.Width()) {
      if (nAlign & DT_RIGHT)
        rc.left = rc.right - nContent;
      else
        rc.left += (rc.Width() - nContent) / 2;
      rc.right = rc.left + nContent;
    }
  }
  rc.left += nIcon;
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  rc.DeflateRect(3, 0);
  if (!caption.empty() && rc.Width() > 0) {
    pDC->SetTextColor(m_clrCaptionText);
    CRect rcText(rc);
    int nShown = std::min(nCaption, rc.Width());
    if (m_bHeaderTriangleRoom && bTriangle) {
      // Reserves the triangle's room first, so a long caption is cut with an ellipsis instead of
      // running under it. A width of 67 leaves 40 for the text.
      nShown = std::max(0, std::min(nCaption, rc.Width() - kTriangleRoom));
      rcText.right = rcText.left + nShown;
    }
    pDC->DrawText(caption, &rcText,
                  DT_LEFT | DT_SINGLELINE | DT_VCENTER | DT_NOPREFIX | DT_END_ELLIPSIS);
    if (bTriangle) {
      // The triangle starts 10 pixels after the shown text and is 7 wide, so it ends at 17, inside
      // the 27 reserved.
      const int x = rc.left + nShown + kTriangleGap;
      DrawTriangle(pDC, CRect(x, rcColumn.top, x + 7, rcColumn.bottom),
                   !pColumn->IsSortedIncreasing());
    }
  }
  pDC->SetBkMode(nOldMode);
  pDC->SelectObject(pOldFont);
}

// ---- CAuthMatchReportRecordItemText ----

CAuthMatchReportRecordItemText::CAuthMatchReportRecordItemText(const std::string& strText,
                                                               double dValue)
    : CXTPReportRecordItemText(strText), m_dValue(dValue) {}

void CAuthMatchReportRecordItemText::SetPaletteTextColor(COLORREF clr) {
  if (m_nPaletteIndex < 0) return;
  const auto nIndex = static_cast<std::size_t>(m_nPaletteIndex);
  // The list grows up to the index and fills the gap with 0, which is black: setting index 3 in an
  // empty list makes four entries.
  if (m_paletteColors.size() <= nIndex) m_paletteColors.resize(nIndex + 1, 0);
  m_paletteColors[nIndex] = clr;
}

bool CAuthMatchReportRecordItemText::IsSymbolLink() const {
  // A dot in the tooltip marks the cell as a symbol link; OnClick sends that same tooltip as the
  // symbol.
  return GetTooltip().find('.') != std::string::npos;
}

void CAuthMatchReportRecordItemText::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                                    XTP_REPORTRECORDITEM_METRICS* pItemMetrics) {
  CXTPReportRecordItemText::GetItemMetrics(pDrawArgs, pItemMetrics);
  // Rows never show the selection colour.
  if (pDrawArgs && pDrawArgs->pRow) pDrawArgs->pRow->SetSelected(FALSE);
}

void CAuthMatchReportRecordItemText::OnDrawCaption(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                                   XTP_REPORTRECORDITEM_METRICS* pMetrics) {
  CDC* pDC = pDrawArgs->pDC;
  // Saving and restoring the context undoes the clip and the text colour, which would otherwise
  // carry over to the next cell.
  const int nSaved = pDC->SaveDC();
  if (!pDC->IsPrinting()) {
    CRect rcClip(pDrawArgs->rcItem);
    rcClip.top -= 1;
    pDC->IntersectClipRect(&rcClip);
  }
  // Works on a copy, so the caller's metrics keep their text and colours.
  XTP_REPORTRECORDITEM_METRICS metrics(*pMetrics);
  GetItemMetrics(pDrawArgs, &metrics);
  metrics.strText = GetCaption(pDrawArgs->pColumn);
  if (metrics.clrBackground != XTP_REPORT_COLOR_DEFAULT)
    pDC->FillSolidRect(&pDrawArgs->rcItem, metrics.clrBackground);
  // A palette index counts only once a colour is stored for it; otherwise the foreground colour of
  // the metrics applies.
  const bool bPalette =
      m_nPaletteIndex >= 0 && static_cast<std::size_t>(m_nPaletteIndex) < m_paletteColors.size();
  pDC->SetTextColor(bPalette ? m_paletteColors[static_cast<std::size_t>(m_nPaletteIndex)]
                             : metrics.clrForeground);
  pDrawArgs->pControl->GetPaintManager()->DrawItemCaption(pDrawArgs, &metrics);
  pDC->RestoreDC(nSaved);
}

void CAuthMatchReportRecordItemText::OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) {
  if (IsSymbolLink() && pClickArgs && pClickArgs->pControl) {
    CWnd* pParent = pClickArgs->pControl->GetParent();
    // The symbol goes to the grid's grandparent, and nothing is sent when either level is missing.
    CWnd* pView = pParent ? pParent->GetParent() : nullptr;
    if (pView) {
      const std::string symbol = GetTooltip();
      // Sent, not posted: the pointer belongs to the local string and is valid only until this
      // block ends.
      pView->SendMessage(QOM_SYMBOL_TEXT, reinterpret_cast<WPARAM>(symbol.c_str()), 0);
    }
  }
  CXTPReportRecordItemText::OnClick(pClickArgs);
}

void CAuthMatchReportRecordItemText::OnMouseMove(UINT nFlags, CPoint point,
                                                 CXTPReportControl* pControl) {
  if (IsSymbolLink()) ::SetCursor(::LoadCursor(nullptr, IDC_HAND));
  CXTPReportRecordItemText::OnMouseMove(nFlags, point, pControl);
}

// ---- CReportRecordIterator ----

CReportRecordIterator::CReportRecordIterator(CXTPReportControl* pControl)
    : m_pRows(pControl ? pControl->GetRows() : nullptr),
      m_pRecords(pControl ? pControl->GetRecords() : nullptr) {}

namespace {

CXTPReportRow* TopLevel(CXTPReportRow* pRow) {
  while (pRow && pRow->GetParentRow()) pRow = pRow->GetParentRow();
  return pRow;
}

}  // namespace

CReportRecordIterator CReportRecordIterator::Begin(CXTPReportControl* pControl) {
  CReportRecordIterator it(pControl);
  // Top-level rows are preferred, so the walk follows the displayed order; the records are walked
  // directly only when there are no rows.
  if (it.m_pRows && it.m_pRows->GetCount() > 0)
    it.m_pRow = TopLevel(it.m_pRows->GetAt(0));
  else if (it.m_pRecords && it.m_pRecords->GetCount() > 0)
    it.m_nRecord = 0;
  return it;
}

CReportRecordIterator CReportRecordIterator::End(CXTPReportControl* pControl) {
  return CReportRecordIterator(pControl);
}

bool CReportRecordIterator::IsValid() const {
  if (m_pRow) return true;
  return m_pRecords && m_nRecord >= 0 && m_nRecord < m_pRecords->GetCount();
}

void CReportRecordIterator::Next() {
  if (m_pRow) {
    const int nTop = m_pRow->GetIndex();
    CXTPReportRow* pNext = nullptr;
    // Child rows lead back to the same top row and are skipped. With row 0 the parent of rows 1
    // and 2, the walk goes from 0 to 3.
    for (int i = std::max(0, nTop) + 1; m_pRows && i < m_pRows->GetCount(); ++i) {
      CXTPReportRow* pTop = TopLevel(m_pRows->GetAt(i));
      if (pTop && pTop->GetIndex() != nTop) {
        pNext = pTop;
        break;
      }
    }
    // Null when no further top-level row exists, which ends a walk over rows.
    m_pRow = pNext;
    return;
  }
  if (m_nRecord >= 0) ++m_nRecord;
}

CXTPReportRecord* CReportRecordIterator::GetRecord() const {
  if (m_pRow) return m_pRow->GetRecord();
  // Past the last record the result is null, so a loop can also stop on that.
  return IsValid() ? m_pRecords->GetAt(m_nRecord) : nullptr;
}
