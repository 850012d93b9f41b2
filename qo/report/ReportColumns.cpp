// Building a grid's columns from a column table.

#include "qo/report/ReportColumns.h"

#include "qo/report/QotReportCol.h"
#include "qoUtil/StrUtil.h"
#include "toolkit/ReportControl.h"

BOOL BuildReportColumns(CXTPReportControl* pGrid, const ReportColumnDef* pDefs, int nCount) {
  if (!pGrid || !pGrid->m_hWnd || !pDefs) return FALSE;
  pGrid->CXTPReportControl::ResetContent(TRUE);
  pGrid->GetColumns()->Clear();
  for (int i = 0; i < nCount; ++i) {
    const ReportColumnDef& def = pDefs[i];
    if (!def.pColumnClass || !def.pColumnClass->IsDerivedFrom(RUNTIME_CLASS(CQotReportCol)))
      return FALSE;
    auto* pColumn = static_cast<CQotReportCol*>(def.pColumnClass->CreateObject());
    if (!pColumn) return FALSE;
    pColumn->Setup(def.nItemIndex, CStrUtil::LoadResourceString(def.nCaption), def.nWidth, FALSE,
                   def.nIcon, def.bSortable, def.nAlignment, def.bEditable, def.bVisible,
                   def.bFitToContent);
    pGrid->AddColumn(pColumn);
  }
  return TRUE;
}
