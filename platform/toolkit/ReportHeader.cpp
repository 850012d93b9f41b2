// The report control's header: column layout, drawing and the mouse on captions and dividers.

#include "toolkit/ReportHeader.h"

#include <algorithm>
#include <cstdlib>
#include <vector>

#include "toolkit/ReportControl.h"
#include "win/Dc.h"

IMPLEMENT_DYNAMIC(CXTPReportHeader, CCmdTarget)

namespace {

// A pointer within this many pixels of a divider grabs it.
constexpr int kDividerGrip = 3;
// The mouse must move this far with the button down before a column is dragged.
constexpr int kDragThreshold = 3;

std::vector<CXTPReportColumn*> VisibleColumns(const CXTPReportColumns* pColumns) {
  std::vector<CXTPReportColumn*> v;
  if (!pColumns) return v;
  for (int i = 0; i < pColumns->GetCount(); ++i)
    if (pColumns->GetAt(i)->IsVisible()) v.push_back(pColumns->GetAt(i));
  return v;
}

}  // namespace

CXTPReportHeader::CXTPReportHeader() = default;

CXTPReportHeader::CXTPReportHeader(CXTPReportControl* pControl, CXTPReportColumns* pColumns)
    : m_pControl(pControl), m_pColumns(pColumns) {}

CXTPReportHeader::~CXTPReportHeader() = default;

// ---- Drawing ----

void CXTPReportHeader::Draw(CDC* pDC, CRect rcHeader, int nLeftOffset) {
  if (!m_pControl || rcHeader.IsRectEmpty() || !pDC->RectVisible(&rcHeader)) return;
  CXTPReportPaintManager* pPaintManager = m_pControl->GetPaintManager();
  pPaintManager->FillHeaderControl(pDC, rcHeader);
  CRect rcClip;
  pDC->GetClipBox(&rcClip);
  int x = rcHeader.left - nLeftOffset;
  for (CXTPReportColumn* pColumn : VisibleColumns(m_pColumns)) {
    const CRect rc(x, rcHeader.top, x + pColumn->GetWidth(), rcHeader.bottom);
    pColumn->m_rcColumn = rc;
    x = rc.right;
    if (rc.right > rcClip.left && rc.left < rcClip.right)
      pPaintManager->DrawColumn(pDC, pColumn, this, rc, FALSE);
  }
  if (CXTPReportColumn* pDragged = GetDraggingColumn()) {
    const CRect rc(m_nDragX, rcHeader.top, m_nDragX + pDragged->GetWidth(), rcHeader.bottom);
    pPaintManager->DrawColumn(pDC, pDragged, this, rc, TRUE);
  }
}

void CXTPReportHeader::DrawGroupByControl(CDC* pDC, CRect rcGroupBy) {
  if (!m_pControl || rcGroupBy.IsRectEmpty() || !pDC->RectVisible(&rcGroupBy)) return;
  CXTPReportPaintManager* pPaintManager = m_pControl->GetPaintManager();
  pPaintManager->FillGroupByControl(pDC, rcGroupBy);
  CXTPReportColumnOrder* pGroups = m_pColumns->GetGroupsOrder();
  CFont* pOldFont = pDC->SelectObject(pPaintManager->GetCaptionFont());
  const int nOldMode = pDC->SetBkMode(TRANSPARENT);
  if (pGroups->GetCount() == 0) {
    CRect rcText(rcGroupBy);
    rcText.DeflateRect(9, 0);
    pDC->SetTextColor(pPaintManager->m_clrControlLightLight);
    pDC->DrawText(pPaintManager->m_strNoGroupBy, &rcText,
                  DT_LEFT | DT_VCENTER | DT_SINGLELINE | DT_NOPREFIX | DT_END_ELLIPSIS);
  } else {
    int x = rcGroupBy.left + 9;
    const int h = pPaintManager->GetHeaderHeight();
    for (int i = 0; i < pGroups->GetCount(); ++i) {
      CXTPReportColumn* pColumn = pGroups->GetAt(i);
      const int w = pDC->GetTextExtent(pColumn->GetCaption()).cx + 20;
      const CRect rc(x, rcGroupBy.top + 7, x + w, rcGroupBy.top + 7 + h);
      pPaintManager->DrawColumn(pDC, pColumn, this, rc, TRUE);
      x = rc.right + 6;
    }
  }
  pDC->SetBkMode(nOldMode);
  pDC->SelectObject(pOldFont);
}

void CXTPReportHeader::DrawFooter(CDC* pDC, CRect rcFooter, int nLeftOffset) {
  if (!m_pControl || rcFooter.IsRectEmpty() || !pDC->RectVisible(&rcFooter)) return;
  CXTPReportPaintManager* pPaintManager = m_pControl->GetPaintManager();
  pPaintManager->FillFooter(pDC, rcFooter);
  int x = rcFooter.left - nLeftOffset;
  for (CXTPReportColumn* pColumn : VisibleColumns(m_pColumns)) {
    const CRect rc(x, rcFooter.top, x + pColumn->GetWidth(), rcFooter.bottom);
    x = rc.right;
    pPaintManager->DrawColumnFooter(pDC, pColumn, this, rc);
  }
}

// ---- Layout ----

void CXTPReportHeader::AdjustColumnsWidth(int nTotalWidth) {
  const std::vector<CXTPReportColumn*> cols = VisibleColumns(m_pColumns);
  if (!m_bAutoColumnSizing) {
    for (CXTPReportColumn* c : cols)
      c->m_nColumnWidth = std::max(c->m_nColumnStaticWidth, c->m_nMinWidth);
    return;
  }
  // Columns without automatic sizing keep their width; the others share what is left in
  // proportion of their automatic widths, the last of them taking the rounding.
  int nFixed = 0, nAutoSum = 0;
  CXTPReportColumn* pLastAuto = nullptr;
  for (CXTPReportColumn* c : cols) {
    if (c->IsAutoSize()) {
      nAutoSum += std::max(c->m_nColumnAutoWidth, 1);
      pLastAuto = c;
    } else {
      c->m_nColumnWidth = std::max(c->m_nColumnStaticWidth, c->m_nMinWidth);
      nFixed += c->m_nColumnWidth;
    }
  }
  if (!pLastAuto) return;
  const int nAvail = std::max(0, nTotalWidth - nFixed);
  int nGiven = 0;
  for (CXTPReportColumn* c : cols) {
    if (!c->IsAutoSize()) continue;
    int w = c == pLastAuto
                ? nAvail - nGiven
                : static_cast<int>(static_cast<long long>(std::max(c->m_nColumnAutoWidth, 1)) *
                                   nAvail / nAutoSum);
    w = std::max(w, c->m_nMinWidth);
    c->m_nColumnWidth = w;
    nGiven += w;
  }
}

int CXTPReportHeader::GetWidth() const {
  int n = 0;
  for (CXTPReportColumn* c : VisibleColumns(m_pColumns)) n += c->GetWidth();
  return n;
}

int CXTPReportHeader::GetColumnOffset(const CXTPReportColumn* pColumn) const {
  int x = 0;
  for (CXTPReportColumn* c : VisibleColumns(m_pColumns)) {
    if (c == pColumn) return x;
    x += c->GetWidth();
  }
  return x;
}

void CXTPReportHeader::SetAutoColumnSizing(BOOL bAutoColumnSizing) {
  m_bAutoColumnSizing = bAutoColumnSizing;
  if (m_pControl) m_pControl->RedrawControl();
}

// ---- Hit tests ----

CXTPReportColumn* CXTPReportHeader::HitTest(CPoint ptPoint) const {
  if (!m_pControl || !m_pControl->GetHeaderRectangle().PtInRect(ptPoint)) return nullptr;
  int x = m_pControl->GetHeaderRectangle().left - m_pControl->GetLeftOffset();
  for (CXTPReportColumn* c : VisibleColumns(m_pColumns)) {
    if (ptPoint.x >= x && ptPoint.x < x + c->GetWidth()) return c;
    x += c->GetWidth();
  }
  return nullptr;
}

CXTPReportColumn* CXTPReportHeader::HitTestDivider(CPoint ptPoint) const {
  if (!m_pControl || !m_bAllowColumnResize) return nullptr;
  if (!m_pControl->GetHeaderRectangle().PtInRect(ptPoint)) return nullptr;
  int x = m_pControl->GetHeaderRectangle().left - m_pControl->GetLeftOffset();
  for (CXTPReportColumn* c : VisibleColumns(m_pColumns)) {
    x += c->GetWidth();
    if (c->IsResizable() && std::abs(ptPoint.x - x) <= kDividerGrip) return c;
  }
  return nullptr;
}

int CXTPReportHeader::DropIndexAt(int x, int* pDropX) const {
  const std::vector<CXTPReportColumn*> cols = VisibleColumns(m_pColumns);
  int edge = m_pControl->GetHeaderRectangle().left - m_pControl->GetLeftOffset();
  int best = 0, bestX = edge, bestDist = std::abs(x - edge);
  for (size_t i = 0; i < cols.size(); ++i) {
    edge += cols[i]->GetWidth();
    const int d = std::abs(x - edge);
    if (d < bestDist) {
      bestDist = d;
      best = static_cast<int>(i) + 1;
      bestX = edge;
    }
  }
  if (pDropX) *pDropX = bestX;
  return best;
}

// ---- Mouse ----

void CXTPReportHeader::OnLButtonDown(UINT, CPoint point) {
  m_ptPressed = point;
  m_pPressedColumn = nullptr;
  m_mode = kNone;
  if (CXTPReportColumn* pDivider = HitTestDivider(point)) {
    m_mode = kResizing;
    m_pPressedColumn = pDivider;
    m_nResizeStartWidth = pDivider->GetWidth();
    return;
  }
  if (CXTPReportColumn* pColumn = HitTest(point)) {
    m_mode = kPressed;
    m_pPressedColumn = pColumn;
    m_nDragX = m_pControl->GetHeaderRectangle().left - m_pControl->GetLeftOffset() +
               GetColumnOffset(pColumn);
  }
}

void CXTPReportHeader::OnMouseMove(UINT, CPoint point) {
  switch (m_mode) {
    case kResizing:
      m_pPressedColumn->SetWidth(m_nResizeStartWidth + point.x - m_ptPressed.x);
      break;
    case kPressed:
      if (std::abs(point.x - m_ptPressed.x) <= kDragThreshold) break;
      if (!m_bAllowColumnReorder || !m_pPressedColumn->IsDraggable()) break;
      m_mode = kDragging;
      [[fallthrough]];
    case kDragging: {
      const int nColumnLeft = m_pControl->GetHeaderRectangle().left - m_pControl->GetLeftOffset() +
                              GetColumnOffset(m_pPressedColumn);
      m_nDragX = nColumnLeft + point.x - m_ptPressed.x;
      int nDropX = -1;
      DropIndexAt(point.x, &nDropX);
      m_pControl->SetDropPosition(nDropX);
      break;
    }
    default:
      break;
  }
}

void CXTPReportHeader::OnLButtonUp(UINT nFlags, CPoint point) {
  const Mode mode = m_mode;
  CXTPReportColumn* pColumn = m_pPressedColumn;
  m_mode = kNone;
  if (mode == kDragging) {
    m_pControl->SetDropPosition(-1);
    m_pPressedColumn = pColumn;
    EndDrag(point);
    m_pPressedColumn = nullptr;
    return;
  }
  m_pPressedColumn = nullptr;
  if (mode == kResizing) {
    m_pControl->RedrawControl();
    return;
  }
  if (mode == kPressed && pColumn && HitTest(point) == pColumn) ClickColumn(pColumn, nFlags);
}

void CXTPReportHeader::EndDrag(CPoint point) {
  CXTPReportColumn* pColumn = m_pPressedColumn;
  const std::vector<CXTPReportColumn*> cols = VisibleColumns(m_pColumns);
  const int nFrom = static_cast<int>(std::find(cols.begin(), cols.end(), pColumn) - cols.begin());
  const int nDrop = DropIndexAt(point.x, nullptr);
  m_pControl->RedrawControl();
  if (nFrom >= static_cast<int>(cols.size()) || nDrop == nFrom || nDrop == nFrom + 1) return;
  // Where the column goes in the whole collection once it is taken out.
  std::vector<CXTPReportColumn*> all;
  for (int i = 0; i < m_pColumns->GetCount(); ++i)
    if (m_pColumns->GetAt(i) != pColumn) all.push_back(m_pColumns->GetAt(i));
  int nTo;
  if (nDrop < static_cast<int>(cols.size()))
    nTo = static_cast<int>(std::find(all.begin(), all.end(), cols[static_cast<size_t>(nDrop)]) -
                           all.begin());
  else
    nTo = static_cast<int>(std::find(all.begin(), all.end(), cols.back()) - all.begin()) + 1;
  m_pColumns->MoveColumn(m_pColumns->IndexOf(pColumn), nTo);
  m_pControl->SendMessageToParent(nullptr, nullptr, pColumn, XTP_NM_REPORT_COLUMNORDERCHANGED,
                                  &point);
}

void CXTPReportHeader::ClickColumn(CXTPReportColumn* pColumn, UINT nFlags) {
  if (!m_bAllowColumnSort || !pColumn->IsSortable()) return;
  CXTPReportColumnOrder* pOrder = m_pColumns->GetSortOrder();
  if (nFlags & MK_SHIFT) {
    if (pOrder->IndexOf(pColumn) >= 0) {
      pColumn->SetSortIncreasing(!pColumn->IsSortedIncreasing());
    } else {
      pColumn->SetSortIncreasing(TRUE);
      m_pColumns->InsertSortColumn(pColumn);
    }
  } else if (pOrder->GetAt(0) == pColumn) {
    m_pColumns->SetSortColumn(pColumn, !pColumn->IsSortedIncreasing());
  } else {
    m_pColumns->SetSortColumn(pColumn, TRUE);
  }
  m_pControl->Populate();
}

void CXTPReportHeader::OnContextMenu(CPoint ptClick) {
  if (!m_pControl) return;
  CPoint ptClient = ptClick;
  m_pControl->ScreenToClient(&ptClient);
  m_pControl->SendMessageToParent(nullptr, nullptr, HitTest(ptClient), XTP_NM_REPORT_HEADER_RCLICK,
                                  &ptClick);
}

BOOL CXTPReportHeader::OnSetCursor(CPoint point) {
  if (m_mode == kResizing || HitTestDivider(point)) {
    ::SetCursor(::LoadCursor(nullptr, IDC_SIZEWE));
    return TRUE;
  }
  return FALSE;
}

void CXTPReportHeader::CancelMouseMode() {
  if (m_mode == kDragging && m_pControl) m_pControl->SetDropPosition(-1);
  m_mode = kNone;
  m_pPressedColumn = nullptr;
}
