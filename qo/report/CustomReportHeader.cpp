// The trading grids' header: drawing, the right click outside the columns and the sort cycle.

#include "qo/report/CustomReportHeader.h"

#include <algorithm>

#include "qo/report/QotRepPaintMgr.h"
#include "toolkit/ReportControl.h"
#include "win/TextMetrics.h"

IMPLEMENT_DYNCREATE(CCustomReportHeader, CXTPReportHeader)

CCustomReportHeader::CCustomReportHeader() : m_nLineHeight(CalcLineHeight()) {
  m_bAutoColumnSizing = FALSE;
}

CCustomReportHeader::CCustomReportHeader(CXTPReportControl* pControl, CXTPReportColumns* pColumns)
    : CXTPReportHeader(pControl, pColumns), m_nLineHeight(CalcLineHeight()) {
  m_bAutoColumnSizing = FALSE;
}

// Takes the caller's height as it is: the minimum of 22 is not applied and no font is measured.
CCustomReportHeader::CCustomReportHeader(CXTPReportControl* pControl, CXTPReportColumns* pColumns,
                                         int nLineHeight)
    : CXTPReportHeader(pControl, pColumns), m_nLineHeight(nLineHeight) {
  m_bAutoColumnSizing = FALSE;
}

CCustomReportHeader::~CCustomReportHeader() = default;

void CCustomReportHeader::Draw(CDC* pDC, CRect rcHeader, int) {
  // The offset is passed on as 0, since adding it to a rectangle already shifted would move the
  // columns twice.
  CXTPReportHeader::Draw(pDC, rcHeader, 0);
}

void CCustomReportHeader::DrawGroupByControl(CDC* pDC, CRect rcGroupBy) {
  CXTPReportHeader::DrawGroupByControl(pDC, rcGroupBy);
}

void CCustomReportHeader::OnContextMenu(CPoint ptClick) {
  if (!m_pControl) return;
  CPoint ptClient = ptClick;
  m_pControl->ScreenToClient(&ptClient);
  // The hit test needs client coordinates, while both the base handler and the owner get the
  // untouched screen point.
  if (HitTest(ptClient)) {
    CXTPReportHeader::OnContextMenu(ptClick);
    return;
  }
  m_pControl->SendMessageToParent(nullptr, nullptr, nullptr, XTP_NM_REPORT_HEADER_RCLICK, &ptClick);
  m_pControl->RedrawControl();
}

void CCustomReportHeader::RememberSortColumn() {
  CXTPReportColumnOrder* pOrder = m_pColumns ? m_pColumns->GetSortOrder() : nullptr;
  // With an empty sort order GetAt(0) gives null, and ApplySortCycle then has nothing to undo.
  m_pRememberedColumn = pOrder ? pOrder->GetAt(0) : nullptr;
  m_bRememberedAscending = m_pRememberedColumn ? m_pRememberedColumn->IsSortedIncreasing() : true;
}

BOOL CCustomReportHeader::ApplySortCycle() {
  CXTPReportColumn* pColumn = m_pRememberedColumn;
  // Used up by this call: another one without a new RememberSortColumn returns FALSE.
  m_pRememberedColumn = nullptr;
  CXTPReportColumnOrder* pOrder = m_pColumns ? m_pColumns->GetSortOrder() : nullptr;
  if (!pColumn || !pOrder || pOrder->GetAt(0) != pColumn) return FALSE;
  const bool bAscending = pColumn->IsSortedIncreasing() != FALSE;
  // In mode 1 a first click remembers no column and stays ascending, a second turns ascending to
  // descending and stays, a third turns descending to ascending and clears. Any mode other than 1
  // works as mode 0.
  const bool bTurned = m_nSortCycleMode == 1 ? (!m_bRememberedAscending && bAscending)
                                             : (m_bRememberedAscending && !bAscending);
  if (!bTurned) return FALSE;
  pOrder->Clear();
  return TRUE;
}

int CCustomReportHeader::CalcLineHeight() {
  CQotRepPaintMgr* pPaintManager = GetSharedReportPaintMgr();
  const int nHeight = CalcLineHeight(pPaintManager->GetCaptionLogFont());
  // Gives back the reference from GetSharedReportPaintMgr, after the font has been measured.
  pPaintManager->InternalRelease();
  return nHeight;
}

int CCustomReportHeader::CalcLineHeight(const LOGFONT& lfCaption) {
  // A space 13 high gives 21, raised to 22; one 16 high gives 24.
  return std::max(static_cast<int>(win::GetTextSize(lfCaption, " ").cy) + 8, 22);
}

void ClearReportSortOrder(CXTPReportHeader* pHeader) {
  if (!pHeader || !pHeader->GetColumns()) return;
  pHeader->GetColumns()->GetSortOrder()->Clear();
  CXTPReportControl* pControl = pHeader->GetControl();
  // Hidden groups keep their order; Populate comes last so that the rows are rebuilt from the
  // cleared orders.
  if (pControl && pControl->IsGroupByVisible()) pHeader->GetColumns()->GetGroupsOrder()->Clear();
  if (pControl) pControl->Populate();
}

int GetReportSortDirection(CXTPReportHeader* pHeader) {
  if (!pHeader || !pHeader->GetColumns()) return 0;
  // Only the first sort column decides; further ones are not looked at.
  CXTPReportColumn* pColumn = pHeader->GetColumns()->GetSortOrder()->GetAt(0);
  if (!pColumn) return 0;
  return pColumn->IsSortedIncreasing() ? 1 : -1;
}
