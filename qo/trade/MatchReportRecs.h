#pragma once
// The rows of the stock match reports of the account report windows:
// - CMatchSortRec: one row per order of the match report by order, one child row per match;
// - CMatchQueryRec: one row per match of the match query, with quote columns of the product as
//   they stood when the row was made;
// - CMatchTradeMergerRec: one row per merged trade, one child row per underlying match.
// Each builds its cells in its constructor (the window's columns follow the same order); the
// default constructors make the child rows.

#include "qo/trade/AuthMatchReportRec.h"

class CMatchSortRec : public CAuthMatchReportRec {
  DECLARE_DYNAMIC(CMatchSortRec)

 public:
  static constexpr int kCellCount = 13;
  CMatchSortRec() = default;
  CMatchSortRec(const COrder& order, CStockKey* pKey, ReportColorTablePtr pColorTable);

  COLORREF GetItemBackColor(CXTPReportRecordItem* pItem, COLORREF clrDefault) override;
  COLORREF GetItemTextColor(CXTPReportRecordItem* pItem, CXTPReportRow* pRow,
                            COLORREF clrDefault) override;
  COLORREF GetRowBackColor(bool bEven) override;

 private:
  void AddChildRows();
};

class CMatchQueryRec : public CAuthMatchReportRec {
  DECLARE_DYNAMIC(CMatchQueryRec)

 public:
  static constexpr int kCellCount = 11;
  CMatchQueryRec() = default;
  CMatchQueryRec(const COrder& order, CStockKey* pKey, ReportColorTablePtr pColorTable);

  COLORREF GetItemBackColor(CXTPReportRecordItem* pItem, COLORREF clrDefault) override;
  COLORREF GetItemTextColor(CXTPReportRecordItem* pItem, CXTPReportRow* pRow,
                            COLORREF clrDefault) override;
  COLORREF GetRowBackColor(bool bEven) override;
};

class CMatchTradeMergerRec : public CAuthMatchReportRec {
  DECLARE_DYNAMIC(CMatchTradeMergerRec)

 public:
  static constexpr int kCellCount = 13;
  CMatchTradeMergerRec() = default;
  CMatchTradeMergerRec(const COrder& order, CStockKey* pKey, ReportColorTablePtr pColorTable);

  COLORREF GetItemBackColor(CXTPReportRecordItem* pItem, COLORREF clrDefault) override;
  COLORREF GetItemTextColor(CXTPReportRecordItem* pItem, CXTPReportRow* pRow,
                            COLORREF clrDefault) override;
  COLORREF GetRowBackColor(bool bEven) override;

 private:
  void AddChildRows();
};
