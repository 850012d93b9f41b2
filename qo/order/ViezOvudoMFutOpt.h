#pragma once
// The futures and options order basket (made by class name): the basket of ViezOvudoM.h on the
// bar's futures and options market, with its own 11 columns (account, side, symbol, quote,
// contracts, price with the limit and market buttons, open/close, time in force), its check of
// orders handed over (an account of kind 2; option combinations and futures spreads checked by
// both legs or by the spread product), the market step of button 752, the times in force that
// follow the price type, and the quote of two-leg rows from their legs.

#include "qo/order/ViezOvudoM.h"

class CViezOvudoMFutOpt : public CViezOvudoM {
  DECLARE_DYNCREATE(CViezOvudoMFutOpt)

 public:
  static constexpr int kColumnCount = 11;

  CViezOvudoMFutOpt();

  // The single-order view's step only: no column or button is hidden.
  void SetViewType(int nViewType) override;
  void OnTradeServiceChanged(const std::string& strServiceId, BOOL bConnected) override;
  BOOL IsBasketAccount(const NXP_ACCOUNT_RECORD* pAccount) override;
  int UpdateSpreadQuote(CStockKey* pKey, CXTPReportRecord* pRecord) override;
  int CreateColumns() override;
  BOOL AcceptIncomingOrder(COrder* pOrder) override { return CheckFutOptBasketOrder(this, pOrder); }
  // The futures and options basket's check of an order handed over, its question asked over the
  // owner (the edition's futures and options basket checks with it too).
  static BOOL CheckFutOptBasketOrder(CWnd* pOwner, COrder* pOrder);

  // The market step on one row: market at price 0, or limit at the fitting price of its trade
  // type; the times in force follow.
  void ApplyMarketStep(CStockTradeRec* pRow, BOOL bMarket);
  // Rebuilds the row's time-in-force list for its price type.
  void RebuildTimesInForce(CStockTradeRec* pRow);

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  LRESULT OnRowCellChosen(CStockTradeRec* pRow, COrder* pOrder, int nItem) override;
  void OnRowCellEdited(CStockTradeRec* pRow, COrder* pOrder, int nItem) override;
  void OnRowCellClick(CStockTradeRec* pRow, COrder* pOrder, CQotReportCol* pColumn) override;
};
