// The trading grids' row.

#include "qo/report/QotReportRow.h"

#include "qo/report/QotRecItemButton.h"
#include "toolkit/ReportControl.h"

int CQotReportRow::GetHeight(CDC* pDC, int nWidth) {
  return CXTPReportRow::GetHeight(pDC, nWidth) + 6;
}

INT_PTR CQotReportRow::OnToolHitTest(CPoint point, TOOLINFO* pTI) {
  CRect rcItem;
  CXTPReportRecordItem* pItem = HitTest(point, &rcItem);
  if (!pItem) return -1;
  // A button cell answers the tip of the button under the point, with that button's part.
  auto* pButton = dynamic_cast<CQuickRecItemButton*>(pItem);
  const std::string text = pButton ? pButton->GetButtonTooltip(point, rcItem) : pItem->GetTooltip();
  if (text.empty()) return -1;
  if (pTI) {
    pTI->hwnd = GetControl()->m_hWnd;
    pTI->rect = rcItem;
    pTI->uId = reinterpret_cast<UINT_PTR>(pItem);
    pTI->text = text;
  }
  return reinterpret_cast<INT_PTR>(pItem);
}
