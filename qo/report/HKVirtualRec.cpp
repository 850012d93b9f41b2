/*
 * Draws every row of a virtual grid from one record, asking the owning view for the text by row
 * index and column item index each time a cell is drawn or its text is wanted.
 */
#include "qo/report/HKVirtualRec.h"

#include <cstring>

#include "NXProxy2/TSObject.h"
#include "qo/report/QotRecItemNumber.h"
#include "qo/report/ViewTitleReport.h"
#include "toolkit/ReportColumn.h"
#include "toolkit/ReportControl.h"
#include "toolkit/ReportRecordItem.h"
#include "toolkit/ReportRow.h"

IMPLEMENT_DYNAMIC(CHKVirtualRec, CStockTradeRec)

CHKVirtualRec::CHKVirtualRec(const char* pszCells) {
  for (const char* cell = pszCells; *cell; ++cell) {
    if (*cell == 'n')
      AddItem(new CRecordItemVirtualNumber);
    else
      AddItem(new CXTPReportRecordItemText(std::string()));
  }
  SetOrder(nullptr);
}

void CHKVirtualRec::GetViewItemText(std::string& strText, CWnd* pView, CXTPReportRow* pRow,
                                    int nItemIndex) {
  auto* view = dynamic_cast<CViewTitleReport*>(pView);
  if (!view || !pRow) {
    strText.clear();
    return;
  }
  view->GetVirtualCellText(strText, pRow->GetIndex(), nItemIndex);
}

void CHKVirtualRec::GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                                   XTP_REPORTRECORDITEM_METRICS* pItemMetrics) {
  // The base fills the metrics first; the text and colour set below then replace its values.
  CStockTradeRec::GetItemMetrics(pDrawArgs, pItemMetrics);
  CXTPReportControl* grid = pDrawArgs ? pDrawArgs->pControl : nullptr;
  auto* view = grid ? dynamic_cast<CViewTitleReport*>(grid->GetParent()) : nullptr;
  // Without draw arguments the grid and so the view are null, which ends the method before
  // pDrawArgs is read.
  if (!view || !pDrawArgs->pRow || !pDrawArgs->pColumn) return;
  const int row = pDrawArgs->pRow->GetIndex();
  const int column = pDrawArgs->pColumn->GetItemIndex();
  view->GetVirtualCellText(pItemMetrics->strText, row, column);
  CXTPReportRecordItem* item = pDrawArgs->pItem;
  // The item is shared by the rows, so a colour ColourCell gave it for one row would carry over to
  // the next without this reset.
  if (item) item->SetTextColor(RGB(0, 0, 0));
  pItemMetrics->clrForeground = RGB(0, 0, 0);
  ColourCell(view, row, column, item, pItemMetrics);
}

void CHKVirtualRec::ColourCell(CViewTitleReport*, int, int, CXTPReportRecordItem*,
                               XTP_REPORTRECORDITEM_METRICS*) {}

std::string HKAccountIdText(const NXP_ACCOUNT_RECORD* pAccount) {
  // The field may be full without a closing zero, hence the bounded length; pAccount must not be
  // null.
  return std::string(pAccount->szAccount, strnlen(pAccount->szAccount, sizeof pAccount->szAccount));
}
