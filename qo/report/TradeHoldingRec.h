#pragma once
// Record kinds of the holdings grids: each shows one holding, an order whose holding block (24
// words: three groups of six for the credit kinds 0, 5 and 6, then two odd-lot words) a holding
// query filled.
//
// - CStockHoldingRec: the holdings view's row (takes the order over; 21 cells).
// - The module kinds (copy the order they are given): CModeViewStockHoldingTT3Rec (by credit kind,
//   in lots, clickable numbers), CModeViewStockHoldingTT1Rec (odd lots),
//   CModeViewStockHoldingTT9Rec (trade type 9 in the symbol's own units),
//   CModeViewHKStockHoldingRec, CModeViewPeloHoldingRec, CModeViewFutOptOIRec (open interest; a
//   two-leg position gets a child row for its second leg that shows the parent's order). They draw
//   with the frame's colour scheme, links in the row's text colour.
//
// CModeViewStockHoldingTT3Rec reads the order's holding link switch (variant value 2) as an int:
// another alternative raises boost::bad_get from the constructor (nothing of the row is left).

#include "qo/report/TradeRecord.h"

class CStockHoldingRec : public CStockTradeRec {
  DECLARE_DYNAMIC(CStockHoldingRec)

 public:
  CStockHoldingRec() = default;
  explicit CStockHoldingRec(COrder* pOrder);
};

// The module kinds' colours: the frame's scheme, links in the cell's text colour.
class CModeViewHoldingRecBase : public CStockTradeRec {
 public:
  void GetItemMetrics(XTP_REPORTRECORDITEM_DRAWARGS* pDrawArgs,
                      XTP_REPORTRECORDITEM_METRICS* pItemMetrics) override;
};

class CModeViewStockHoldingTT3Rec : public CModeViewHoldingRecBase {
  DECLARE_DYNAMIC(CModeViewStockHoldingTT3Rec)

 public:
  CModeViewStockHoldingTT3Rec() = default;
  explicit CModeViewStockHoldingTT3Rec(const COrder& order);
};

class CModeViewStockHoldingTT1Rec : public CModeViewHoldingRecBase {
  DECLARE_DYNAMIC(CModeViewStockHoldingTT1Rec)

 public:
  CModeViewStockHoldingTT1Rec() = default;
  explicit CModeViewStockHoldingTT1Rec(const COrder& order);
};

class CModeViewStockHoldingTT9Rec : public CModeViewHoldingRecBase {
  DECLARE_DYNAMIC(CModeViewStockHoldingTT9Rec)

 public:
  CModeViewStockHoldingTT9Rec() = default;
  explicit CModeViewStockHoldingTT9Rec(const COrder& order);
};

class CModeViewHKStockHoldingRec : public CModeViewHoldingRecBase {
  DECLARE_DYNAMIC(CModeViewHKStockHoldingRec)

 public:
  CModeViewHKStockHoldingRec() = default;
  explicit CModeViewHKStockHoldingRec(const COrder& order);
};

class CModeViewPeloHoldingRec : public CModeViewHoldingRecBase {
  DECLARE_DYNAMIC(CModeViewPeloHoldingRec)

 public:
  CModeViewPeloHoldingRec() = default;
  explicit CModeViewPeloHoldingRec(const COrder& order);
};

class CModeViewFutOptOIRec : public CModeViewHoldingRecBase {
  DECLARE_DYNAMIC(CModeViewFutOptOIRec)

 public:
  CModeViewFutOptOIRec() = default;
  explicit CModeViewFutOptOIRec(const COrder& order);
  // Two-leg positions by their second leg's side.
  COLORREF GetSideColor() override;
};
