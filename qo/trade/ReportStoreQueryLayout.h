#pragma once
// CStoreQueryLayout: the one report kind of the position window: one row per stock holding of the
// report account with its live price and change ratio and, for cash, financing and short-sale
// positions each, the previous balance, today's buys and sells, the remainder and the usable
// quantity, under a two-level header.

#include <vector>

#include "qo/trade/ReportFinanceStoreLayout.h"

struct TreeReportGroupDef;

class CStoreQueryLayout : public CAccountQuoteLayout {
 public:
  static constexpr int kColumns = 19;
  static constexpr int kHeaderRecords = 23;
  static constexpr UINT kTitle = 50110;

  CStoreQueryLayout(CAuthMatchReportCtrl& control, CReportFontSetting& fonts);

  void SaveLayout() override;
  std::string GetTitle() override;
  std::vector<std::string> GetColumnKeys() override;
  // Rows, and the credit list of the order model too.
  bool HasSymbol(COrderHelper* pOrders, CStockkeyPoolMgr* pPool, CStockKey* pKey) override;
  bool SetupHeader() override;
  bool SetupColumns() override;
  bool FillRows(COrderHelper* pOrders, CStockkeyPoolMgr* pPool,
                ReportColorTablePtr pColors) override;

  static const ReportColumnDef* GetColumnDefs();
  static const TreeReportGroupDef* GetHeaderDefs();

 protected:
  bool IsOwningView(CWnd* pView) const override;
  const AccountLayoutColors& GetLayoutColors() const override;
  void ApplyQuote(CAuthMatchReportRec& rec, CStockKey* pKey) override;
  CAuthMatchReportRec* MakeRow(const COrder& order, CStockKey* pKey,
                               ReportColorTablePtr pColors) override;
};
