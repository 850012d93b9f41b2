#pragma once
// The edition's order basket of futures and options, spreads and combinations included (made
// by class name: the connector's trade page names it as group 501's "期權下單暫存匣" tab): the
// edition stock basket (ViewRuvoTradeM.h) on the bar's futures and options market (1), its rows
// in the futures and options layout under its own 11 columns (account, side, symbol, quote,
// contracts, price with the limit and market types, open/close, time in force). Orders handed
// over pass the futures and options basket's check (qo/order/ViezOvudoMFutOpt.h); button 753
// makes every row a market order; the times in force follow the price type; two-leg and
// combined rows are quoted from their legs.

#include "qo/trade/ViewRuvoTradeM.h"

class CViewRuvoTradeMFutOpt : public CViewRuvoTradeM {
  DECLARE_DYNCREATE(CViewRuvoTradeMFutOpt)

 public:
  static constexpr int kColumnCount = 11;
  // Cells of the futures and options layout.
  enum FutOptCell : int {
    kFoCheck = 0,
    kFoAccount = 3,
    kFoSide = 4,
    kFoQuote = 6,
    kFoVolume = 7,
    kFoPrice = 8,
    kFoOffset = 9,
    kFoCond = 10,
  };

  CViewRuvoTradeMFutOpt();

  // The single-order view's step only: no column is hidden.
  void SetViewType(int nViewType) override;
  // Account kinds 0 and 2.
  BOOL IsBasketAccount(const NXP_ACCOUNT_RECORD* pAccount) override;
  int CreateColumns() override;
  BOOL AcceptIncomingOrder(COrder* pOrder) override;
  // An order without broker id and account takes the active service's first account of kind 2.
  BOOL FillDefaultAccount(COrder* pOrder) override;
  // The combined row's quote from its combined product, the two-leg row's from its legs.
  int UpdateComboQuote(CStockKey* pKey, CXTPReportRecord* pRecord) override;

  // A price type on a row: the market types at price 0, others at the fitting price of the
  // trade type; the times in force follow.
  void ApplyFuturesPriceType(CXTPReportRecord* pRecord, int nType);
  // The time-in-force rule on a row, its choices rebuilt.
  void ApplyTimesInForce(CXTPReportRecord* pRecord);
  // Button 753: every row a market order.
  void MarketPriceAllRows();

  LRESULT OnCellChosen(CXTPReportRecord* pRecord, COrder* pOrder, int nItem) override;
  void OnCellEdited(CXTPReportRecord* pRecord, COrder* pOrder, int nItem) override;
  void OnCellClick(CXTPReportRecord* pRecord, COrder* pOrder, CQotReportCol* pColumn) override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
};
