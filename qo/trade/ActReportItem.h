#pragma once
// ActReportItem: the cell of the account-notice dialog's grid: paints the card of the notice
// the row shows (the dialog's shown notice at the row's index) and remembers in the notice
// where its close icon went.

#include "toolkit/ReportRecordItem.h"

class CDC;

class ActReportItem : public CXTPReportRecordItem {
  DECLARE_DYNAMIC(ActReportItem)

 public:
  ActReportItem();
  ~ActReportItem() override;

  int Draw(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs) override;

  // An icon of the resource library in rc. The platform has no icon pictures: each icon is a
  // square of a colour of its own, the close icon a cross on it.
  static void DrawIcon(CDC* pDC, UINT nIconId, const CRect& rc);
  // The colour of an icon's square.
  static COLORREF IconColor(UINT nIconId);
};
