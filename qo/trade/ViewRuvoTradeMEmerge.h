#pragma once
// The edition's order basket of emerging-market stocks (made by class name: the connector's
// trade page names it as group 511's "興櫃下單暫存匣" tab): the edition stock basket
// (ViewRuvoTradeM.h) on the bar's emerging market (5), its rows in the emerging layout under
// its own 11 columns (account, trade type, credit kind, side, symbol, quote, volume in shares,
// price, dealer). A change of trade type moves the volume between shares and lots; the dealer
// choice gives the order its dealer.

#include "qo/trade/ViewRuvoTradeM.h"

class CViewRuvoTradeMEmerge : public CViewRuvoTradeM {
  DECLARE_DYNCREATE(CViewRuvoTradeMEmerge)

 public:
  static constexpr UINT kTemplate = 898;
  static constexpr int kColumnCount = 11;
  // Cells of the emerging layout.
  enum EmergeCell : int {
    kEmCheck = 0,
    kEmTradeType = 3,
    kEmCredit = 4,
    kEmSide = 5,
    kEmVolume = 8,
    kEmPrice = 9,
    kEmDealer = 10,
  };

  CViewRuvoTradeMEmerge();

  void OnInitialUpdate() override;
  // The single-order view's step; the dealer column and the market-price button are hidden.
  void SetViewType(int nViewType) override;
  int CreateColumns() override;

  // The bar's form knows no emerging product and enters a stock order; in this basket it is an
  // emerging-stock order, so that its row takes the emerging layout and its send goes out.
  BOOL AcceptIncomingOrder(COrder* pOrder) override;

  LRESULT OnCellChosen(CXTPReportRecord* pRecord, COrder* pOrder, int nItem) override;
  void OnCellEdited(CXTPReportRecord* pRecord, COrder* pOrder, int nItem) override;
  void OnCellClick(CXTPReportRecord* pRecord, COrder* pOrder, CQotReportCol* pColumn) override;
};
