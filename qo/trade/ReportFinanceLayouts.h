#pragma once
// The two report kinds of the financing window: the financing query (nine columns, summed by
// symbol and credit kind) for sales-menu kinds other than 0, and the financing detail (ten
// columns, one row per opening trade) for kind 0. They differ in their key record, columns, row
// class and the columns the live price and the maintenance ratio go to.

#include <vector>

#include "qo/trade/ReportFinanceStoreLayout.h"

// Caption ids that name the quantity in shares (50051-50054) and in lots (50056-50059): the
// columns name it in lots unless the sales-menu kind is 0.
UINT SwitchQuantityCaption(UINT nCaption, int nSalesMenuKind);

class CFinanceLayoutBase : public CAccountQuoteLayout {
 public:
  static constexpr UINT kTitle = 50140;

  std::string GetTitle() override;
  bool SetupColumns() override;
  bool FillRows(COrderHelper* pOrders, CStockkeyPoolMgr* pPool,
                ReportColorTablePtr pColors) override;

  int GetPriceColumn() const { return m_nPriceColumn; }
  int GetRatioColumn() const { return m_nRatioColumn; }
  const std::vector<ReportColumnDef>& GetColumnDefs() const { return m_defs; }
  // The row's maintenance ratio from its order's live price, quantity and amounts.
  static double RowMaintenanceRatio(const CAuthMatchReportRec& rec);

 protected:
  CFinanceLayoutBase(CAuthMatchReportCtrl& control, CReportFontSetting& fonts,
                     std::vector<ReportColumnDef> defs, int nPriceColumn, int nRatioColumn);

  const AccountLayoutColors& GetLayoutColors() const override;
  void ApplyQuote(CAuthMatchReportRec& rec, CStockKey* pKey) override;
  virtual CReportQueryData MakeKeys() const = 0;

 private:
  std::vector<ReportColumnDef> m_defs;
  int m_nPriceColumn;
  int m_nRatioColumn;
};

class CFinanceQueryPreLayout : public CFinanceLayoutBase {
 public:
  static constexpr int kColumns = 9;
  CFinanceQueryPreLayout(CAuthMatchReportCtrl& control, CReportFontSetting& fonts);

  void SaveLayout() override;
  std::vector<std::string> GetColumnKeys() override;

 protected:
  bool IsOwningView(CWnd* pView) const override;
  CReportQueryData MakeKeys() const override;
  CAuthMatchReportRec* MakeRow(const COrder& order, CStockKey* pKey,
                               ReportColorTablePtr pColors) override;
};

class CFinanceDetailPreLayout : public CFinanceLayoutBase {
 public:
  static constexpr int kColumns = 10;
  CFinanceDetailPreLayout(CAuthMatchReportCtrl& control, CReportFontSetting& fonts);

  void SaveLayout() override;
  std::vector<std::string> GetColumnKeys() override;

 protected:
  bool IsOwningView(CWnd* pView) const override;
  CReportQueryData MakeKeys() const override;
  CAuthMatchReportRec* MakeRow(const COrder& order, CStockKey* pKey,
                               ReportColorTablePtr pColors) override;
};
