#pragma once
// The base cells of the trade records: the toolkit's item, text, number and date-time cells with
// one sorting rule added (a row of total amounts, CReportRecordItemAmount, stays at the bottom of
// a sorted grid whatever the direction), and the check-box text cell that is the selection box in
// the first column of the order grids and baskets.

#include <string>

#include "toolkit/ReportRecordItem.h"

// The amount rule of every cell of the trade records: TRUE with *pResult set when the other cell
// is an amount cell (the amount row sorts after this one in both directions), FALSE otherwise.
BOOL QotCompareWithAmount(CXTPReportColumn* pColumn, CXTPReportRecordItem* pOther, int* pResult);

class CQotBaseRecItem : public CXTPReportRecordItem {
  DECLARE_DYNAMIC(CQotBaseRecItem)

 public:
  CQotBaseRecItem() = default;
  int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;
};

class CQotBaseRecItemText : public CXTPReportRecordItemText {
  DECLARE_DYNAMIC(CQotBaseRecItemText)

 public:
  explicit CQotBaseRecItemText(const std::string& strText = std::string())
      : CXTPReportRecordItemText(strText) {}
  int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;
};

class CQotBaseRecItemNumber : public CXTPReportRecordItemNumber {
  DECLARE_DYNAMIC(CQotBaseRecItemNumber)

 public:
  explicit CQotBaseRecItemNumber(double dValue = 0.0) : CXTPReportRecordItemNumber(dValue) {}
  CQotBaseRecItemNumber(double dValue, const std::string& strFormat)
      : CXTPReportRecordItemNumber(dValue, strFormat) {}
  int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;
};

class CQotBaseRecItemDateTime : public CXTPReportRecordItemDateTime {
  DECLARE_DYNAMIC(CQotBaseRecItemDateTime)

 public:
  explicit CQotBaseRecItemDateTime(CTime dtValue = CTime())
      : CXTPReportRecordItemDateTime(dtValue) {}
  int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;
};

// A text with the toolkit's check box. A click on the box flips it (while the grid flips boxes)
// and tells the grid's parent: 1377 when the cell has a text, -53 when it has none; every click
// also sends the click notification (-2). Without a text the box is centred in the cell.
class CQotRecItemCheck : public CQotBaseRecItemText {
 public:
  CQotRecItemCheck(int nCheck, const std::string& strText);

  int Compare(CXTPReportColumn* pColumn, CXTPReportRecordItem* pItem) override;
  void OnClick(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) override;
  void DrawCheckBox(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, CRect& rcItem) override;

 protected:
  // Where the box is in the clicked cell (in virtual mode one cell serves every row).
  CRect GlyphRectAt(XTP_REPORTRECORDITEM_CLICKARGS* pClickArgs) const;
  // Draws the glyph of the state at the left of rcItem or centred; rcItem's left moves past it.
  void DrawBox(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs, CRect& rcItem, int nGlyph);
};
