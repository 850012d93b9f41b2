#pragma once
// The Hong Kong order-kind basket (made by class name, bar market 6): the Hong Kong basket of
// ViewPeloTradeMHK.h with the order kind in place of the market (12 with a price, 10 without:
// its price cell locks at 0), prices without price-type buttons, button 752 always hidden, rows
// without market text, and the basket's own check of orders handed over (-2 and -14, an account
// filled in).

#include "qo/order/ViewPeloTradeMHK.h"

// The Hong Kong order kinds of the basket (the order's credit kind).
constexpr int HK_ORDER_KIND_PRICED = 12;
constexpr int HK_ORDER_KIND_UNPRICED = 10;

class CViezOvudoMHK : public CViewPeloTradeMHK {
  DECLARE_DYNCREATE(CViezOvudoMHK)

 public:
  int CreateColumns() override;
  BOOL AcceptIncomingOrder(COrder* pOrder) override {
    return CViezOvudoM::AcceptIncomingOrder(pOrder);
  }

 protected:
  BOOL OnOrderEvent(WPARAM wParam, LPARAM lParam, LRESULT* pResult) override {
    return CViezOvudoM::OnOrderEvent(wParam, lParam, pResult);
  }
  BOOL HidesMarketPriceButton() const override { return TRUE; }
  BOOL SetsMarketText() const override { return FALSE; }
  BOOL ZeroesPriceAtMarket() const override { return TRUE; }
  BYTE GetRowLayout() const override;
  LRESULT OnPriceTypeChosen(CStockTradeRec* pRow) override;
  // The order kind (4): the price cell follows it.
  BOOL OnCellTyped(CStockTradeRec* pRow, int nItem) override;
};
