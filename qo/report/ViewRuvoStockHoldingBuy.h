#pragma once
// The edition's buy-back and offsetting pages of the stock holdings (融券回補, 當日沖銷): the sell
// page's query, rows, editing and batch send, with their own rows. The buy-back page makes one
// row per holding with whole short units (HQ12 - HQ14), sent as a buy; the offsetting page up to
// four rows per holding by its day-trade permission, whose kind and side flip when sent. The
// offsetting page requeries only by its button.

#include "qo/report/ViewRuvoStockHoldingSell.h"

class CViewRuvoStockHoldingBuy : public CViewRuvoStockHoldingSell {
  DECLARE_DYNCREATE(CViewRuvoStockHoldingBuy)

 public:
  static constexpr UINT kTemplate = 454;

  CViewRuvoStockHoldingBuy();
  explicit CViewRuvoStockHoldingBuy(UINT nIDTemplate);
  ~CViewRuvoStockHoldingBuy() override;

  void SetViewType(int nViewType) override;
  std::vector<RUVO_SELL_ROW> MakeRows(const COrder& holding) override;
  double RowPrice(const CStockKey* pKey, const COrder& order) override;
  std::vector<std::pair<UINT, int>> KindEntries() const override;
  std::vector<UINT> MenuCommands() const override;
  // Every order goes out as a buy.
  void PrepareOrder(COrder& order) override { order.m_nSide = NX_SIDE_BUY; }
};

class CViewRuvoStockHoldingEqual : public CViewRuvoStockHoldingBuy {
  DECLARE_DYNCREATE(CViewRuvoStockHoldingEqual)

 public:
  static constexpr UINT kTemplate = 455;

  CViewRuvoStockHoldingEqual();
  ~CViewRuvoStockHoldingEqual() override;

  void SetViewType(int nViewType) override;
  void OnInitialUpdate() override;
  std::vector<RUVO_SELL_ROW> MakeRows(const COrder& holding) override;
  void PrepareOrder(COrder& order) override { RuvoFlipEqualOrder(order); }
  // The orders take the market's last trading date and lose the second-pair flag.
  int ConfirmOrderAction(int nCommand, VIEW_ORDER_LIST& orders) override;

 protected:
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
