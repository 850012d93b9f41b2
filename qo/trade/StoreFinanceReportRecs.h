#pragma once
// The rows of the position query and the financing queries of the account report windows:
// - CStoreQueryRec: one row per position (the window copies each position record into an order);
// - CFinanceQueryPreRec: one row per margin-purchase or short-sale position of the credit query;
// - CFinanceDetailPreRec: one row per financing detail, with the deal price.
// None has child rows; the product cell shows the id's display text.

#include "qo/trade/AuthMatchReportRec.h"

class CStoreQueryRec : public CAuthMatchReportRec {
  DECLARE_DYNAMIC(CStoreQueryRec)

 public:
  static constexpr int kCellCount = 19;
  CStoreQueryRec() = default;
  CStoreQueryRec(const COrder& order, CStockKey* pKey, ReportColorTablePtr pColorTable);

  COLORREF GetItemBackColor(CXTPReportRecordItem* pItem, COLORREF clrDefault) override;
  COLORREF GetItemTextColor(CXTPReportRecordItem* pItem, CXTPReportRow* pRow,
                            COLORREF clrDefault) override;
  COLORREF GetRowBackColor(bool bEven) override;
};

// What both financing rows share: cells, the maintenance ratio and the colours by order type.
class CFinanceReportRecBase : public CAuthMatchReportRec {
  DECLARE_DYNAMIC(CFinanceReportRecBase)

 public:
  COLORREF GetItemBackColor(CXTPReportRecordItem* pItem, COLORREF clrDefault) override;
  COLORREF GetItemTextColor(CXTPReportRecordItem* pItem, CXTPReportRow* pRow,
                            COLORREF clrDefault) override;
  COLORREF GetRowBackColor(bool bEven) override;

 protected:
  CFinanceReportRecBase() = default;
  CFinanceReportRecBase(const COrder& order, CStockKey* pKey, ReportColorTablePtr pColorTable,
                        bool bDealPrice);
};

class CFinanceQueryPreRec : public CFinanceReportRecBase {
  DECLARE_DYNAMIC(CFinanceQueryPreRec)

 public:
  static constexpr int kCellCount = 9;
  CFinanceQueryPreRec() = default;
  CFinanceQueryPreRec(const COrder& order, CStockKey* pKey, ReportColorTablePtr pColorTable)
      : CFinanceReportRecBase(order, pKey, std::move(pColorTable), false) {}
};

class CFinanceDetailPreRec : public CFinanceReportRecBase {
  DECLARE_DYNAMIC(CFinanceDetailPreRec)

 public:
  static constexpr int kCellCount = 10;
  CFinanceDetailPreRec() = default;
  CFinanceDetailPreRec(const COrder& order, CStockKey* pKey, ReportColorTablePtr pColorTable)
      : CFinanceReportRecBase(order, pKey, std::move(pColorTable), true) {}
};

// ---- Orders of the report imports ----
// The rows read a record's values from the order's record slots; these put the values of a
// credit or holding import (COrder::m_report) there: a financing row's quantity, amounts and open
// price, a position row's quantities by kind and the total remainder.
void PrepareFinanceOrder(COrder& order);
void PrepareStoreOrder(COrder& order);
// The financing amount (a short sale's guarantee deposit) and a short sale's collateral.
int32_t GetFinanceAmountSlot(const COrder& order);
int32_t GetFinanceCollateralSlot(const COrder& order);
