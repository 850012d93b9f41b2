#pragma once
// The edition's order basket of Hong Kong stocks (made by class name: the connector's trade
// page names it as group 509's "複委託下單暫存匣" tab): the edition stock basket
// (ViewRuvoTradeM.h) on the bar's Hong Kong market (6) with its rows in the Hong Kong layout
// and its own 15 columns (account, credit kind, side, market, symbol, quote, volume in shares,
// price, the mark, the product text, the special-order check, the US price types, the send
// button). It sends the checked rows with 753 (755 as well), fills prices by side with 752,
// takes a row's check into the order's selection value and reads basket files without the
// futures id conversion.

#include "qo/trade/ViewRuvoTradeM.h"

class CViewRuvoHKTradeM : public CViewRuvoTradeM {
  DECLARE_DYNCREATE(CViewRuvoHKTradeM)

 public:
  static constexpr UINT kTemplate = 897;
  static constexpr int kColumnCount = 15;
  // Cells of the Hong Kong layout.
  enum HKCell : int {
    kHKCheck = 0,
    kHKCredit = 3,
    kHKSide = 4,
    kHKVolume = 8,
    kHKPrice = 9,
    kHKSpecial = 12,
    kHKPriceType = 13,
    kHKSend = 14,
  };

  CViewRuvoHKTradeM();

  // View type 2 hides the price; the Hong Kong market hides the credit kind, the special
  // order, the price types and the send button, another market the credit kind alone.
  void SetViewType(int nViewType) override;
  BOOL AddOrders(const std::vector<COrder>& orders) override;
  void LayoutButtons() override {}
  // Account kinds 0, 3 and 4.
  BOOL IsBasketAccount(const NXP_ACCOUNT_RECORD* pAccount) override;
  int CreateColumns() override;
  // Button 752: the price type by side on every row but fixed-price ones.
  void FillPricesBySide();

  LRESULT OnCellChosen(CXTPReportRecord* pRecord, COrder* pOrder, int nItem) override;
  void OnCellEdited(CXTPReportRecord* pRecord, COrder* pOrder, int nItem) override;
  void OnCellClick(CXTPReportRecord* pRecord, COrder* pOrder, CQotReportCol* pColumn) override;

 protected:
  int OnCreate(LPCREATESTRUCT lpCreateStruct) override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  bool ConvertsLoadedIds() const override { return false; }
};
