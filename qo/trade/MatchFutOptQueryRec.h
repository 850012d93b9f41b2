#pragma once
// CMatchFutOptQueryRec: a row of the futures and options match report. A plain order is one
// row with one child row per match; a combination (two legs, market type 3 or 6) is a row of the
// combination and its first leg, a child row of the second leg, and one child row per further
// fill, keyed by the first and the second leg in turn.

#include "qo/trade/AuthMatchReportRec.h"

class CMatchFutOptQueryRec : public CAuthMatchReportRec {
  DECLARE_DYNAMIC(CMatchFutOptQueryRec)

 public:
  static constexpr int kCellCount = 14;
  CMatchFutOptQueryRec() = default;
  // pLeg2Key: the second leg's key of a combination (may be null; unused by plain orders).
  CMatchFutOptQueryRec(const COrder& order, CStockKey* pKey, CStockKey* pLeg2Key,
                       ReportColorTablePtr pColorTable);

  COLORREF GetItemBackColor(CXTPReportRecordItem* pItem, COLORREF clrDefault) override;
  COLORREF GetItemTextColor(CXTPReportRecordItem* pItem, CXTPReportRow* pRow,
                            COLORREF clrDefault) override;
  COLORREF GetRowBackColor(bool bEven) override;

  // The combination side (record slot 1) of an order.
  static int GetCombinationSide(const COrder& order);

 private:
  void AddPlainChildRows();
  void AddCombinationChildRows(CStockKey* pLeg2Key);
  // The side of cells 3 and 9: a combination's side value (of its top row, or of the child
  // order at the child row's place), else the order's side.
  int GetLegSide() const;
};
