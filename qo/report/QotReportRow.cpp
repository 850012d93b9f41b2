// The trading grids' row.

#include "qo/report/QotReportRow.h"

#include "toolkit/ReportControl.h"

int CQotReportRow::GetHeight(CDC* pDC, int nWidth) {
  return CXTPReportRow::GetHeight(pDC, nWidth) + 6;
}

INT_PTR CQotReportRow::OnToolHitTest(CPoint point, TOOLINFO* pTI) {
  CRect rcItem;
  CXTPReportRecordItem* pItem = HitTest(point, &rcItem);
  if (!pItem) return -1;
  // Button cells (to come) answer the tip of the button under the point instead.
  const std::string text = pItem->GetTooltip();
  if (text.empty()) return -1;
  if (pTI) {
    pTI->hwnd = GetControl()->m_hWnd;
    pTI->rect = rcItem;
    pTI->uId = reinterpret_cast<UINT_PTR>(pItem);
    pTI->text = text;
  }
  return reinterpret_cast<INT_PTR>(pItem);
}
