#pragma once
// The edition's buy-back and offsetting pages of the stock holdings (融券回補, 當日沖銷): the sell
// page's query, rows, editing and batch send, with their own rows. The buy-back page makes one
// row per holding with whole short units (HQ12 - HQ14), sent as a buy; the offsetting page up to
// four rows per holding by its day-trade permission, whose kind and side flip when sent. The
// offsetting page requeries only by its button.

#include "qo/report/ViewRuvoStockHoldingSell.h"

// A buy-back row: the sell page's row whose time in force is always chosen in the row; it keeps
// the units it started with.
class CRuvoStockHoldingBuyRec : public CRuvoStockHoldingSellRec {
  DECLARE_DYNCREATE(CRuvoStockHoldingBuyRec)

 public:
  CRuvoStockHoldingBuyRec() = default;
  CRuvoStockHoldingBuyRec(CQuickButtonArray* pActions, COrder* pOrder);
  int GetStartUnits() const { return m_nStartUnits; }

 private:
  int m_nStartUnits = 0;
};

// An offsetting row: never more than the quantity it was made with; its day-trade sell (kind
// 16) shows its kind in the trading colour 0, its day-trade buy explains itself in a tooltip.
class CRuvoStockHoldingEqualRec : public CRuvoStockHoldingBuyRec {
  DECLARE_DYNCREATE(CRuvoStockHoldingEqualRec)

 public:
  CRuvoStockHoldingEqualRec() = default;
  CRuvoStockHoldingEqualRec(CQuickButtonArray* pActions, COrder* pOrder);
  // The last trading date (yyyymmdd) the row's order would have taken when the row was made.
  int GetMadeTDate() const { return m_nMadeTDate; }

 private:
  int m_nMadeTDate = 0;
};

class CViewRuvoStockHoldingBuy : public CViewRuvoStockHoldingSell {
  DECLARE_DYNCREATE(CViewRuvoStockHoldingBuy)

 public:
  static constexpr UINT kTemplate = 454;

  CViewRuvoStockHoldingBuy();
  explicit CViewRuvoStockHoldingBuy(UINT nIDTemplate);
  ~CViewRuvoStockHoldingBuy() override;

  // View type 0 and the fixed-price session (2, without the market-price place) have their
  // titles; other types none.
  void SetViewType(int nViewType) override;
  std::vector<RUVO_SELL_ROW> MakeRows(const COrder& holding) override;
  CRuvoStockHoldingSellRec* MakeRecord(CQuickButtonArray* pActions, COrder* pOrder) override;
  double RowPrice(const CStockKey* pKey, const COrder& order) override;
  std::vector<std::pair<UINT, int>> KindEntries() const override;
  std::vector<UINT> MenuCommands() const override;
  ReportColumnDef* ColumnDefs() const override;
  bool OffersMarketPrices(int nKind) const override;
  // The rows go out with the other side: a row shown as a sell buys (up limit).
  int MarketPriceType(const COrder& order) const override;
  // Every order goes out as a buy.
  void PrepareOrder(COrder& order) override { order.m_nSide = NX_SIDE_BUY; }
  // 1 to 4 price the row by the market while the symbol is pooled (answers 1); 0 takes the
  // symbol's last price again and marks the symbol.
  LRESULT OnPriceChosen(CRuvoStockHoldingSellRec* pRow) override;

 protected:
  // The title of the regular or the fixed-price session.
  virtual UINT TitleId(bool bFixed) const;
};

class CViewRuvoStockHoldingEqual : public CViewRuvoStockHoldingBuy {
  DECLARE_DYNCREATE(CViewRuvoStockHoldingEqual)

 public:
  static constexpr UINT kTemplate = 455;

  CViewRuvoStockHoldingEqual();
  ~CViewRuvoStockHoldingEqual() override;

  void OnInitialUpdate() override;
  std::vector<RUVO_SELL_ROW> MakeRows(const COrder& holding) override;
  CRuvoStockHoldingSellRec* MakeRecord(CQuickButtonArray* pActions, COrder* pOrder) override;
  std::vector<UINT> MenuCommands() const override;
  ReportColumnDef* ColumnDefs() const override;
  void PrepareOrder(COrder& order) override { RuvoFlipEqualOrder(order); }
  // The orders take the market's last trading date and lose the second-pair flag.
  int ConfirmOrderAction(int nCommand, VIEW_ORDER_LIST& orders) override;
  // The login service's trading-date notice (1134, type 12) of the page's trade service: the rows
  // go when an order of theirs would now take another last trading date than it was made with
  // (the notice's record is read for its leading text, the service, only). Whether they went.
  bool OnTradeDateNotice(const void* pRecord);

 protected:
  UINT TitleId(bool bFixed) const override;
  BOOL OnCommand(WPARAM wParam, LPARAM lParam) override;
  BOOL OnMessage(UINT message, WPARAM wParam, LPARAM lParam, LRESULT* pResult) override;
};
