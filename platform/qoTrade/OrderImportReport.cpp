/*
 * Turns report records into credits, holdings, order pairs and fills, and lets an order take over
 * a credit, a holding or another order. The readers in report_import check a record and write into
 * the caller's object as they go, so after a false result a credit, holding or fill may be half
 * filled and must not be used. Pairs are built from local orders and handed over only once the
 * checks have passed. The ImportOrder overloads come after the readers: they test for null alone
 * and rely on the values having been checked already.
 */
#include <algorithm>
#include <iterator>
#include <memory>
#include <cmath>
#include <cstring>
#include <ctime>
#include <string>

#include "qoTrade/Order.h"
#include "qoTrade/ReportImport.h"
#include "qoTrade/ReportOrders.h"

namespace report_import {

namespace {

// The text of a zero-terminated field; false when the field has no end within its width.
template <size_t N>
bool FieldText(const char (&field)[N], std::string* out) {
  // The search stops at the field's width, so eight characters filling a char[8] give no end and
  // are refused rather than read past. An empty text passes; callers that need a symbol test for
  // that themselves.
  const void* end = std::memchr(field, 0, N);
  if (!end) return false;
  out->assign(field, static_cast<const char*>(end));
  return true;
}

bool IsSide(char side) { return side == NX_SIDE_BUY || side == NX_SIDE_SELL; }

bool NonNegative(std::initializer_list<int32_t> values) {
  for (int32_t v : values)
    if (v < 0) return false;
  return true;
}

bool IsCreditKind(int32_t kind) { return kind == NX_OT_MARGIN_BUY || kind == NX_OT_SHORT_SELL; }

// The part both ReadCredit overloads share. Their records name the price and date differently, so
// each overload checks and copies those itself. A kind other than margin buying or short selling
// is refused.
template <class Rec>
bool ReadCreditCommon(const Rec& rec, CCredit* credit) {
  if (!FieldText(rec.szSymbol, &credit->m_strSymbol) || credit->m_strSymbol.empty()) return false;
  if (!IsCreditKind(rec.nKind) || rec.nQty < 0 || !Finite({rec.dAmount, rec.dCollateral}))
    return false;
  credit->m_nQty = rec.nQty;
  credit->m_nKind = rec.nKind;
  credit->m_dAmount = rec.dAmount;
  credit->m_dCollateral = rec.dCollateral;
  return true;
}

// The order of one futures or options leg.
bool ReadLeg(const KEL_FO_LEG& leg, int dealType, COrder* order) {
  if (!FieldText(leg.szSymbol, &order->m_strSymbol) || order->m_strSymbol.empty()) return false;
  if (!IsSide(leg.cSide) || leg.nQty < 0 || !Finite({leg.dPrice})) return false;
  order->m_nDealType = dealType;
  order->m_nSide = leg.cSide;
  order->m_nLeg1Side = leg.cSide;
  order->m_nVolume = leg.nQty;
  // The leg has a single price, which serves as the order's price, its average and its match
  // price.
  order->m_dPrice = leg.dPrice;
  order->m_dAvgPrice = leg.dPrice;
  order->m_report.dMatchPrice = leg.dPrice;
  order->m_report.nOpenQty = leg.nQty;
  return true;
}

// A position's two orders: the first leg with the position's figures, and for a combination
// (kind 3) the second leg.
template <class Rec>
bool ReadPositionCommon(const Rec& rec, CPairOrder* pair) {
  if (rec.nKind != 0 && rec.nKind != DEAL_OPT_SPREAD) return false;
  if (!Finite({rec.dHeldMargin, rec.dOrigMargin, rec.dBalance})) return false;
  auto first = std::make_unique<COrder>();
  const bool combination = rec.nKind == DEAL_OPT_SPREAD;
  if (!ReadLeg(rec.leg[0], combination ? DEAL_OPT_SPREAD : DEAL_FUTURE, first.get())) return false;
  // The position's figures go on the first order alone, so adding up both orders of a pair does
  // not count them twice.
  first->m_report.nOpenPL = rec.nOpenPL;
  first->m_report.dHeldMargin = rec.dHeldMargin;
  first->m_report.dOrigMargin = rec.dOrigMargin;
  first->m_report.dBalance = rec.dBalance;
  if (combination) {
    auto second = std::make_unique<COrder>();
    if (!ReadLeg(rec.leg[1], DEAL_OPT_SPREAD, second.get())) return false;
    // The first order repeats the second leg's symbol, side and quantity and so describes the
    // combination by itself; the second leg's price stays on the second order.
    first->m_strLeg2Symbol = second->m_strSymbol;
    first->m_nLeg2Side = second->m_nSide;
    first->m_nLeg2Volume = second->m_nVolume;
    pair->m_pSecond = std::move(second);
  }
  pair->m_pFirst = std::move(first);
  return true;
}

// Reads one side of an offset. The quantity and profit or loss come from the enclosing record, not
// from the trade, so both orders of the pair carry the same nOffsetQty and dOffsetPL; a total must
// take them from one order only.
bool ReadTrade(const KEL_Q020_TRADE& trade, const KEL_Q020_REC& rec, COrder* order) {
  if (!ReadLeg(trade.leg, DEAL_FUTURE, order)) return false;
  if (!FieldText(trade.szOrderNo, &order->m_strOrderNo) || trade.nMatchNo < 0) return false;
  order->m_report.nMatchDate = trade.nMatchDate;
  order->m_nOrderTime = LocalTime(trade.nMatchDate, 0);
  order->m_report.nMatchNo = trade.nMatchNo;
  order->m_strMatchID = std::to_string(trade.nMatchNo);
  order->m_report.nOffsetQty = rec.nQty;
  order->m_report.dOffsetPrice = trade.leg.dPrice;
  order->m_report.dOffsetPL = rec.dOffsetPL;
  return true;
}

}  // namespace

bool Finite(std::initializer_list<double> values) {
  for (double v : values)
    if (!std::isfinite(v)) return false;
  return true;
}

// Takes a date as yyyymmdd and a time as hhmmss, in the machine's time zone: 20240315 and 93005
// give year 124, month 2, day 15 and 09:30:05, as tm counts years from 1900 and months from 0. A
// date of zero or less gives 0.
int32_t LocalTime(int date, int time) {
  if (date <= 0) return 0;
  std::tm tm{};
  tm.tm_year = date / 10000 - 1900;
  tm.tm_mon = date / 100 % 100 - 1;
  tm.tm_mday = date % 100;
  tm.tm_hour = time / 10000;
  tm.tm_min = time / 100 % 100;
  tm.tm_sec = time % 100;
  // A negative value makes mktime work out itself whether daylight saving time applies.
  tm.tm_isdst = -1;
  const std::time_t t = std::mktime(&tm);
  // mktime reports failure as -1, which becomes 0 like a missing date.
  return t < 0 ? 0 : static_cast<int32_t>(t);
}

bool ReadCredit(const KEL_F023_REC& rec, CCredit* credit) {
  if (!ReadCreditCommon(rec, credit) || !Finite({rec.dPrice})) return false;
  credit->m_nDate = rec.nDate;
  credit->m_dPrice = rec.dPrice;
  // Tells which record the credit came from: false here, where no order number is read, true in
  // the overload below.
  credit->m_bDetail = false;
  return true;
}

bool ReadCredit(const KEL_F024_REC& rec, CCredit* credit) {
  if (!ReadCreditCommon(rec, credit) || !Finite({rec.dMatchPrice})) return false;
  if (!FieldText(rec.szOrderNo, &credit->m_strOrderNo)) return false;
  credit->m_nDate = rec.nMatchDate;
  credit->m_dPrice = rec.dMatchPrice;
  credit->m_bDetail = true;
  return true;
}

bool ReadHolding(const KEL_F011_REC& rec, CHolding* holding) {
  if (!FieldText(rec.szSymbol, &holding->m_strSymbol) || holding->m_strSymbol.empty()) return false;
  if (!Finite({rec.dAvgPrice})) return false;
  // Index k means the same slot in all five arrays; a negative number in one slot refuses the
  // whole holding.
  for (int k = 0; k < 3; ++k) {
    if (!NonNegative({rec.nPrev[k], rec.nBuy[k], rec.nSell[k], rec.nRemain[k], rec.nUsable[k]}))
      return false;
    holding->m_nPrev[k] = rec.nPrev[k];
    holding->m_nBuy[k] = rec.nBuy[k];
    holding->m_nSell[k] = rec.nSell[k];
    holding->m_nRemain[k] = rec.nRemain[k];
    holding->m_nUsable[k] = rec.nUsable[k];
  }
  holding->m_dAvgPrice = rec.dAvgPrice;
  return true;
}

bool ReadPosition(const KEL_Q030_REC& rec, CPairOrder* pair) {
  return ReadPositionCommon(rec, pair);
}

bool ReadPosition(const KEL_Q050_REC& rec, CPairOrder* pair) {
  if (rec.nMatchNo < 0) return false;
  std::string orderNo;
  // The order number is read before the pair is built, so a bad text leaves the pair untouched.
  if (!FieldText(rec.szOrderNo, &orderNo) || !ReadPositionCommon(rec, pair)) return false;
  // Both legs come from one match and get the same order number, date and match number. The second
  // pointer may be empty, as a single leg creates no second order.
  for (COrder* order : {pair->m_pFirst.get(), pair->m_pSecond.get()}) {
    if (!order) continue;
    order->m_strOrderNo = orderNo;
    order->m_report.nMatchDate = rec.nMatchDate;
    order->m_nOrderTime = LocalTime(rec.nMatchDate, 0);
    order->m_report.nMatchNo = rec.nMatchNo;
    order->m_strMatchID = std::to_string(rec.nMatchNo);
  }
  return true;
}

// The opening trade becomes the first order and the closing trade the second; if either is
// refused, the pair keeps what it had.
bool ReadOffset(const KEL_Q020_REC& rec, CPairOrder* pair) {
  if (rec.nQty < 0 || !Finite({rec.dOffsetPL})) return false;
  auto open = std::make_unique<COrder>();
  auto close = std::make_unique<COrder>();
  if (!ReadTrade(rec.open, rec, open.get()) || !ReadTrade(rec.close, rec, close.get()))
    return false;
  pair->m_pFirst = std::move(open);
  pair->m_pSecond = std::move(close);
  return true;
}

// Reads one match message. The checks common to both kinds come first, then the stock or futures
// and options branch sets the deal type, trade type and the fields special to it, and the rest is
// copied for both.
bool ReadFill(const MSG_MATCH_REC& rec, COrder* fill) {
  if (rec.cKind != MSG_MATCH_STOCK && rec.cKind != MSG_MATCH_FUTOPT) return false;
  if (!IsSide(rec.cSide) || rec.nIndex <= 0 || rec.nQty <= 0) return false;
  if (!NonNegative({rec.nOrderQty, rec.nRemainQty, rec.nMatchNo})) return false;
  if (!Finite({rec.dOrderPrice, rec.dPrice, rec.dPrice2, rec.dAmount, rec.dFee, rec.dTax}))
    return false;
  if (!FieldText(rec.szSymbol, &fill->m_strSymbol) || fill->m_strSymbol.empty()) return false;
  if (!FieldText(rec.szSymbol2, &fill->m_strLeg2Symbol)) return false;
  if (!FieldText(rec.szOrderNo, &fill->m_strOrderNo)) return false;
  // One byte longer than the field and zeroed, so a source that fills its whole width still ends.
  // Unlike the other texts, it is therefore not refused for lacking a terminator.
  char source[sizeof rec.szSource + 1] = {};
  std::memcpy(source, rec.szSource, sizeof rec.szSource);
  fill->m_strTradeSource = source;

  if (rec.cKind == MSG_MATCH_STOCK) {
    static constexpr int kTradeTypes[] = {NX_TT_NORMAL, NX_TT_ODD, NX_TT_FIXED};
    // The trade kind indexes the table above, so the range must be checked first: 1 gives
    // NX_TT_ODD, while 3 would read past the end.
    if (rec.nTradeKind < 0 || rec.nTradeKind > 2) return false;
    if (rec.nCreditKind != NX_OT_CASH && !IsCreditKind(rec.nCreditKind)) return false;
    fill->m_nDealType = DEAL_STOCK;
    fill->m_nTradeType = kTradeTypes[rec.nTradeKind];
    fill->m_nOrderType = rec.nCreditKind;
  } else {
    static constexpr int kDealTypes[] = {DEAL_FUTURE, DEAL_OPTION, DEAL_OPT_SPREAD,
                                         DEAL_FUT_SPREAD};
    // Only the listed deal types are accepted; the pointer found is reused below to choose the
    // trade type.
    const int* deal = std::find(std::begin(kDealTypes), std::end(kDealTypes), rec.nDealType);
    if (deal == std::end(kDealTypes)) return false;
    const bool twoLegs = *deal == DEAL_OPT_SPREAD || *deal == DEAL_FUT_SPREAD;
    // A spread needs a second symbol and a valid second side. For a single leg cSide2 is not
    // checked, and the order gets NX_SIDE_NONE instead.
    if (twoLegs && (fill->m_strLeg2Symbol.empty() || !IsSide(rec.cSide2))) return false;
    fill->m_nDealType = *deal;
    fill->m_nTradeType = *deal == DEAL_OPT_SPREAD   ? NX_TT_OPT_SPREAD
                         : *deal == DEAL_FUT_SPREAD ? NX_TT_FUT_SPREAD
                                                    : NX_TT_NORMAL;
    // For futures and options this field carries the offset code, not a credit kind, and is copied
    // without a range check.
    fill->m_nOffset = rec.nCreditKind;
    fill->m_nLeg2Side = twoLegs ? rec.cSide2 : NX_SIDE_NONE;
    fill->m_dLeg2AvgPrice = rec.dPrice2;
  }
  fill->m_nSide = rec.cSide;
  fill->m_nLeg1Side = rec.cSide;
  // Volume and price are those of the order, while the match volume and average price are those of
  // this fill: an order of 10 with 3 filled here gives 10 and 3.
  fill->m_nVolume = rec.nOrderQty;
  fill->m_nMatchVol = rec.nQty;
  fill->m_nRemainVol = rec.nRemainQty;
  fill->m_dPrice = rec.dOrderPrice;
  fill->m_dAvgPrice = rec.dPrice;
  fill->m_dMatchValues[0] = rec.dAmount;
  fill->m_dMatchValues[1] = rec.dFee;
  fill->m_dMatchValues[2] = rec.dTax;
  fill->m_nTDate = rec.nDate;
  fill->m_nOrderTime = LocalTime(rec.nDate, rec.nTime);
  fill->m_strMatchID = std::to_string(rec.nMatchNo);
  fill->m_nViewData = rec.nIndex;
  fill->m_report.nMatchDate = rec.nDate;
  fill->m_report.nMatchTime = rec.nTime;
  fill->m_report.nMatchNo = rec.nMatchNo;
  fill->m_report.dMatchPrice = rec.dPrice;
  fill->m_report.dMatchAmount = rec.dAmount;
  return true;
}

}  // namespace report_import

// Replaces the whole order by assignment, whereas the two overloads below leave the fields they do
// not set as they were.
BOOL COrder::ImportOrder(const COrder* order) {
  if (!order) return FALSE;
  *this = *order;
  return TRUE;
}

BOOL COrder::ImportOrder(const CCredit* credit) {
  if (!credit) return FALSE;
  m_nDealType = DEAL_STOCK;
  m_strSymbol = credit->m_strSymbol;
  m_nVolume = credit->m_nQty;
  m_nOrderType = credit->m_nKind;
  m_dPrice = credit->m_dPrice;
  m_strOrderNo = credit->m_strOrderNo;
  m_nOrderTime = report_import::LocalTime(credit->m_nDate, 0);
  m_report.dFinanceAmount = credit->m_dAmount;
  m_report.dCollateral = credit->m_dCollateral;
  // A credit has one date and one price, used for both the opening and the match figures. The side
  // is not set here.
  m_report.nOpenDate = credit->m_nDate;
  m_report.dOpenPrice = credit->m_dPrice;
  m_report.nMatchDate = credit->m_nDate;
  m_report.dMatchPrice = credit->m_dPrice;
  return TRUE;
}

BOOL COrder::ImportOrder(const CHolding* holding) {
  if (!holding) return FALSE;
  m_nDealType = DEAL_STOCK;
  m_strSymbol = holding->m_strSymbol;
  int total = 0;
  for (int k = 0; k < 3; ++k) {
    m_report.nPrev[k] = holding->m_nPrev[k];
    m_report.nBuy[k] = holding->m_nBuy[k];
    m_report.nSell[k] = holding->m_nSell[k];
    m_report.nRemain[k] = holding->m_nRemain[k];
    m_report.nUsable[k] = holding->m_nUsable[k];
    // The volume is the sum of the three remaining quantities: 1000, 2000 and 0 give 3000.
    total += holding->m_nRemain[k];
  }
  m_nVolume = total;
  m_report.dAvgCost = holding->m_dAvgPrice;
  m_dAvgPrice = holding->m_dAvgPrice;
  return TRUE;
}
