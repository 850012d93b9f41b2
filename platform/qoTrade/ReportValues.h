#pragma once
// CReportValues: what an order of the account reports carries besides the order's own fields
// (COrder::m_report). The report imports (COrder::ImportOrder) fill it; the report rows read it.

#include <cstdint>

struct CReportValues {
  // A fill: its date (yyyymmdd), time (hhmmss), number and amount (price x quantity).
  int32_t nMatchDate = 0;
  int32_t nMatchTime = 0;
  int32_t nMatchNo = 0;
  double dMatchPrice = 0;
  double dMatchAmount = 0;
  // What the match query shows of the symbol's quote: its change and the day's volume.
  double dFluctuation = 0;
  long nQuoteVolume = 0;

  // A financing position: the financing amount (a short sale: the guarantee deposit), the
  // collateral of a short sale, the open date and price.
  double dFinanceAmount = 0;
  double dCollateral = 0;
  int32_t nOpenDate = 0;
  double dOpenPrice = 0;

  // A stock position, by position kind ([0] cash, [1] margin purchase, [2] short sale), in
  // shares; and the average cost.
  int32_t nPrev[3] = {};
  int32_t nBuy[3] = {};
  int32_t nSell[3] = {};
  int32_t nRemain[3] = {};
  int32_t nUsable[3] = {};
  double dAvgCost = 0;

  // A futures or options position: open quantity, open profit, held and original margin, the
  // balance.
  int32_t nOpenQty = 0;
  int32_t nOpenPL = 0;
  double dHeldMargin = 0;
  double dOrigMargin = 0;
  double dBalance = 0;

  // An offset: its quantity, price and profit.
  int32_t nOffsetQty = 0;
  double dOffsetPrice = 0;
  double dOffsetPL = 0;
};
