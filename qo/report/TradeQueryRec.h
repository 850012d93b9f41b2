#pragma once
// Record kinds of the order query, holding-deal, broker basket and quick-trade grids. Each
// builds one cell per grid column in column order and takes over the order it is given (the
// quick-trade rows keep none); the button lists go to their button cells.
//
// - CStockQueryRec: a stock order of the order query (volumes in lots, in shares for odd lots and
//   Hong Kong).
// - CFutOptQueryOrder: a futures or options order; a two-leg order gets a child row for the second
//   leg that shows the parent's order without owning it.
// - CStockHoldingDealRec: a closing order made from a holding, coloured by credit kind.
// - CStockWIKTradeRec: a broker basket row (futures and options as the base's basket rows).
// - CQuickTradeRec, CQuickTradeRec3: a line of a quick-trade price ladder.

#include "qo/report/TradeRecord.h"

class CStockQueryRec : public CStockTradeRec {
  DECLARE_DYNAMIC(CStockQueryRec)

 public:
  // bEditable: whether the selection box can be checked.
  CStockQueryRec(int nCheck, CQuickButtonArray* pActions, COrder* pOrder, BOOL bEditable);
};

class CFutOptQueryOrder : public CStockTradeRec {
  DECLARE_DYNAMIC(CFutOptQueryOrder)

 public:
  // The child row's (no cells).
  CFutOptQueryOrder() = default;
  CFutOptQueryOrder(int nCheck, CQuickButtonArray* pActions, COrder* pOrder, BOOL bEditable,
                    CQuickButtonArray* pSecondActions);
  // Two-leg orders by their second leg's side.
  COLORREF GetSideColor() override;

 private:
  void AddLeg2Row();
};

class CStockHoldingDealRec : public CStockTradeRec {
  DECLARE_DYNAMIC(CStockHoldingDealRec)

 public:
  CStockHoldingDealRec(int nCheck, CQuickButtonArray* pActions, COrder* pOrder);
  // Back colour by credit kind: 36 cash, 37 margin-like, 38 short-like, 29 others.
  void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                      XTP_REPORTRECORDITEM_METRICS* pItemMetrics) override;
};

class CStockWIKTradeRec : public CStockTradeRec {
  DECLARE_DYNAMIC(CStockWIKTradeRec)

 public:
  CStockWIKTradeRec(int nCheck, CQuickButtonArray* pActions, COrder* pOrder);
};

class CQuickTradeRec : public CStockTradeRec {
  DECLARE_DYNAMIC(CQuickTradeRec)

 public:
  CQuickTradeRec(CQuickButtonArray* pLeftActions, CQuickButtonArray* pRightActions);
  // Fixed colours, and the selection's colours for the ladder.
  void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                      XTP_REPORTRECORDITEM_METRICS* pItemMetrics) override;

 protected:
  // Columns 1 to 5: back, hover, hover on, gradient on (trading colours).
  struct Middle {
    int back, hover;
    BOOL hoverOn, gradient;
  };
  CQuickTradeRec(CQuickButtonArray* pLeftActions, CQuickButtonArray* pRightActions,
                 const Middle (&middle)[5]);
};

class CQuickTradeRec3 : public CQuickTradeRec {
  DECLARE_DYNAMIC(CQuickTradeRec3)

 public:
  CQuickTradeRec3(CQuickButtonArray* pLeftActions, CQuickButtonArray* pRightActions);
};
