// The base cells of the trade records and the check-box text cell.

#include "qo/report/QotRecItem.h"

#include "qo/report/QotRecItemNumber.h"
#include "qo/report/ReportMessages.h"
#include "toolkit/ReportControl.h"

// CQotRecItemCheck has no entry of its own, so runtime class checks see it as a
// CQotBaseRecItemText.
IMPLEMENT_DYNAMIC(CQotBaseRecItem, CXTPReportRecordItem)
IMPLEMENT_DYNAMIC(CQotBaseRecItemText, CXTPReportRecordItemText)
IMPLEMENT_DYNAMIC(CQotBaseRecItemNumber, CXTPReportRecordItemNumber)
IMPLEMENT_DYNAMIC(CQotBaseRecItemDateTime, CXTPReportRecordItemDateTime)

BOOL QotCompareWithAmount(CXTPReportColumn* pColumn, CXTPReportRecordItem* pOther, int* pResult) {
  // Only the other cell is tested; when the amount cell is the one being asked, its own Compare
  // decides. On FALSE the result is left untouched and the caller falls back on the toolkit's
  // comparison.
  if (!pColumn || !pOther || !pOther->IsKindOf(RUNTIME_CLASS(CReportRecordItemAmount)))
    return FALSE;
  // The grid turns the answer round for a descending column: the amount row ends up last.
  *pResult = pColumn->IsSortedIncreasing() ? -1 : 1;
  return TRUE;
}

int CQotBaseRecItem::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) {
  int n = 0;
  if (QotCompareWithAmount(pColumn, pItem, &n)) return n;
  // Each of the four cells falls back on its own toolkit base, so that numbers compare as numbers
  // and dates as dates.
  return CXTPReportRecordItem::Compare(pColumn, pItem);
}

int CQotBaseRecItemText::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) {
  int n = 0;
  if (QotCompareWithAmount(pColumn, pItem, &n)) return n;
  return CXTPReportRecordItemText::Compare(pColumn, pItem);
}

int CQotBaseRecItemNumber::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) {
  int n = 0;
  if (QotCompareWithAmount(pColumn, pItem, &n)) return n;
  return CXTPReportRecordItemNumber::Compare(pColumn, pItem);
}

int CQotBaseRecItemDateTime::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) {
  int n = 0;
  if (QotCompareWithAmount(pColumn, pItem, &n)) return n;
  return CXTPReportRecordItemDateTime::Compare(pColumn, pItem);
}

// ---- Check-box text cell ----

CQotRecItemCheck::CQotRecItemCheck(int nCheck, const std::string& strText)
    : CQotBaseRecItemText(strText) {
  HasCheckbox(TRUE);
  // Any value but 0 checks the box, negative ones too.
  SetChecked(nCheck != 0);
}

int CQotRecItemCheck::Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) {
  return CQotBaseRecItemText::Compare(pColumn, pItem);
}

// The stored rectangle is that of the last paint, which in virtual mode may have been for another
// row. Only its vertical place is worked out again: a box 13 high in a row at 40 of height 19 gets
// top 40 + 3 = 43 and bottom 56.
CRect CQotRecItemCheck::GlyphRectAt(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) const {
  CRect rc = m_rcGlyph;
  if (pClickArgs->pControl && pClickArgs->pControl->IsVirtualMode()) {
    const int cy = rc.Height();
    rc.top = pClickArgs->rcItem.top + (pClickArgs->rcItem.Height() - cy) / 2;
    rc.bottom = rc.top + cy;
  }
  return rc;
}

void CQotRecItemCheck::OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) {
  CXTPReportControl* pControl = pClickArgs->pControl;
  if (!pControl) return;
  // OnRequestEdit comes last, so it is asked only when the cell and its column are editable. A
  // missing column counts as editable.
  if (IsEditable() && GetHasCheckbox() &&
      (!pClickArgs->pColumn || pClickArgs->pColumn->IsEditable()) && OnRequestEdit(pClickArgs)) {
    if (GlyphRectAt(pClickArgs).PtInRect(pClickArgs->ptClient)) {
      // The flip comes before the notice, so the parent already finds the new state when it is
      // told. While the grid does not flip boxes itself, the notice still goes out and the state
      // stays as it was.
      if (pControl->IsAutoCheckItems()) SetChecked(!IsChecked());
      pControl->RedrawControl();
      const UINT nCode =
          GetCaption(pClickArgs->pColumn).empty() ? XTP_NM_REPORT_CHECKED : QOTN_CELL_CHOSEN;
      pControl->SendMessageToParent(pClickArgs->pRow, this, pClickArgs->pColumn, nCode,
                                    &pClickArgs->ptClient);
    }
  }
  // This is sent for clicks beside the box and on locked cells too; after a click on the box it
  // follows the box's own notice.
  pControl->SendMessageToParent(pClickArgs->pRow, this, pClickArgs->pColumn, NM_CLICK,
                                &pClickArgs->ptClient);
}

void CQotRecItemCheck::DrawBox(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, CRect& rcItem,
                               int nGlyph) {
  CXTPReportPaintManager* pPaintManager = pDrawArgs->pControl->GetPaintManager();
  const CSize sz = pPaintManager->GetGlyphSize();
  const BOOL bText = !GetCaption(pDrawArgs->pColumn).empty();
  const int x = bText ? rcItem.left + 2 : rcItem.CenterPoint().x - sz.cx / 2 - 1;
  const int y = rcItem.top + (rcItem.Height() - sz.cy) / 2;
  // Kept as a member because OnClick later tests the click point against it.
  m_rcGlyph.SetRect(x, y, x + sz.cx, y + sz.cy);
  pPaintManager->DrawGlyph(pDrawArgs->pDC, m_rcGlyph, nGlyph);
  // The text is moved clear of the box: with rcItem.left at 10 and a glyph 13 wide, the box spans
  // 12 to 25 and the text starts at 27. A centred box leaves rcItem as it was.
  if (bText) rcItem.left = m_rcGlyph.right + 2;
}

void CQotRecItemCheck::DrawCheckBox(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, CRect& rcItem) {
  // The same editable test as in OnClick, apart from OnRequestEdit, so a box that is locked
  // against clicks is also drawn disabled.
  const BOOL bEnabled = IsEditable() && (!pDrawArgs->pColumn || pDrawArgs->pColumn->IsEditable());
  const int nGlyph = IsChecked()
                         ? (bEnabled ? xtpReportGlyphChecked : xtpReportGlyphCheckedDisabled)
                         : (bEnabled ? xtpReportGlyphUnchecked : xtpReportGlyphUncheckedDisabled);
  DrawBox(pDrawArgs, rcItem, nGlyph);
}
