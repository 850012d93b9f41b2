#pragma once
// The emerging-stock basket (made by class name, bar market 5): 12 columns (check, delete,
// account, trade type, credit kind, side, symbol, quote, shares, price, the dealer, send), the
// emerging rows of CStockTradeRec, button 752 always hidden, and an order vector replacing the
// rows (no account filled in). The checks, sends (whole board lots above one lot: CHECK_ZERO),
// deletes and files are the basket's. The order bar enters no emerging orders, so the basket
// keeps none of its own: orders come from other windows (-2, -14), vectors, files and the layout.

#include "qo/order/ViezOvudoM.h"

class CViezOvudoMEmerge : public CViezOvudoM {
  DECLARE_DYNCREATE(CViezOvudoMEmerge)

 public:
  static constexpr int kColumnCount = 12;
  static constexpr int kMarket = 5;

  CViezOvudoMEmerge();

  // The single-order view's step, then 752 hidden and disabled.
  void SetViewType(int nViewType) override;
  // The rows are replaced by the vector's orders.
  BOOL AddOrders(const std::vector<COrder>& orders) override;
  BOOL FillsAccountOnAdd() const override { return FALSE; }
  int CreateColumns() override;

 protected:
  LRESULT OnRowCellChosen(CStockTradeRec* pRow, COrder* pOrder, int nItem) override;
  void OnRowCellEdited(CStockTradeRec* pRow, COrder* pOrder, int nItem) override;
  void OnRowCellClick(CStockTradeRec* pRow, COrder* pOrder, CQotReportCol* pColumn) override;
};
