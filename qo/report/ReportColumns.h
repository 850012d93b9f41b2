#pragma once
// Column tables of the trading grids: each view describes its columns as a static table of
// these records, in column order, and builds its grid's columns from it.

#include "win/RuntimeClass.h"
#include "win/Types.h"

class CXTPReportControl;

struct ReportColumnDef {
  CRuntimeClass* pColumnClass;  // a CQotReportCol kind
  int nItemIndex;               // the column's cell in each record
  UINT nCaption;                // string id of the caption
  int nWidth;                   // initial width in pixels
  int nIcon;                    // header icon id, -1 for none
  BYTE bSortable;
  int nAlignment;  // 0 left, 1 centre, 2 right
  BYTE bEditable;
  BYTE bVisible;
  BYTE bFitToContent;  // takes part in column fitting
};

// Removes the grid's records and columns, then makes one column per definition from its class
// (caption by string id, automatic sizing off). FALSE without a grid window or definitions, and
// as soon as a definition has no class or one that is not a CQotReportCol kind (the columns made
// before it stay); TRUE otherwise, also for a count below 1.
BOOL BuildReportColumns(CXTPReportControl* pGrid, const ReportColumnDef* pDefs, int nCount);
