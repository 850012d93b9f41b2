#pragma once
// The broker variant of the Hong Kong basket (made by class name, bar market 6), and the base of
// the Hong Kong order-kind basket (ViezOvudoMHK.h): 10 columns (check, both row buttons in one
// cell, account, side, market, symbol, quote, shares, price with the limit and market buttons,
// text), Hong Kong accounts (kind 3), rows appended at the bottom with their market text, the
// button row 750, 751, 752, 754, 753, 730, 758, 759 (752 only where the configuration switches
// it on: every row at market), its own check of an order handed over (-2; both legs of two-leg
// orders; a list of orders, -14, is not taken), orders of a vector added as they are (no account
// filled in), no header check-all, and two-leg rows quoting their legs.

#include "qo/order/ViezOvudoM.h"

class CViewPeloTradeMHK : public CViezOvudoM {
  DECLARE_DYNCREATE(CViewPeloTradeMHK)

 public:
  static constexpr int kColumnCount = 10;

  CViewPeloTradeMHK();

  // The single-order view's step only.
  void SetViewType(int nViewType) override;
  void LayoutButtons() override;
  // Hong Kong accounts.
  BOOL IsBasketAccount(const NXP_ACCOUNT_RECORD* pAccount) override;
  int UpdateSpreadQuote(CStockKey* pKey, CXTPReportRecord* pRecord) override {
    return UpdateTwoLegQuote(pKey, pRecord);
  }
  BOOL AddOrderRow(COrder* pOrder) override;
  int CreateColumns() override;
  // Status flags 16 and the trading date; an order the model does not find valid (two-leg
  // orders by both legs) is asked about (Yes/No; No refuses). No account is filled in.
  BOOL AcceptIncomingOrder(COrder* pOrder) override;
  BOOL FillsAccountOnAdd() const override { return FALSE; }

  // The market step on a row: the row's and the order's price type market or limit; at limit
  // the price of the order's trade type (5 and 6 the side's fitting price, 8 and 10 the legs'),
  // at market the price kept (ZeroesPriceAtMarket: 0).
  void ApplyMarketStep(CStockTradeRec* pRow, BOOL bMarket);

 protected:
  BOOL OnOrderEvent(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnRowCellChosen(CStockTradeRec* pRow, COrder* pOrder, int nItem) override;
  void OnRowCellEdited(CStockTradeRec* pRow, COrder* pOrder, int nItem) override;
  void OnRowCellClick(CStockTradeRec* pRow, COrder* pOrder, CQotReportCol* pColumn) override;
  // No check-all from the header here: 750 and 751 do it.
  void OnReportColumnClick(XTP_NM_REPORTRECORDITEM* pItemNotify) override {}

  // Where the order-kind basket differs.
  virtual BOOL HidesMarketPriceButton() const;
  virtual BOOL SetsMarketText() const { return TRUE; }
  virtual BOOL ZeroesPriceAtMarket() const { return FALSE; }
  // The Hong Kong row the orders get (CStockTradeRec's Hong Kong flags).
  virtual BYTE GetRowLayout() const;
  // A price type chosen in the price cell (1377); a typed value of a cell (-57) the base does
  // not take: FALSE.
  virtual LRESULT OnPriceTypeChosen(CStockTradeRec* pRow);
  virtual BOOL OnCellTyped(CStockTradeRec* pRow, int nItem) { return FALSE; }
  // The columns of the table, the price column offering limit and market or no price type.
  int BuildHKColumns(const BasketColumnSpec* pTable, BOOL bPriceButtons);
};
