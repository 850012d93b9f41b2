// The imports of query records into an order. The records come from the broker through the
// proxy: every text must end within its field, sides and quantities must make sense, and a
// record that does not is refused whole, leaving the order as it was.

#include <algorithm>
#include <cmath>
#include <cstring>
#include <iterator>

#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"

namespace orderimport {

template <std::size_t N>
bool Text(const char (&field)[N], std::string* out) {
  const std::size_t n = strnlen(field, N);
  if (n == N) return false;  // no terminator: not a text of this record
  out->assign(field, n);
  return true;
}

bool Side(int side) { return side == NX_SIDE_BUY || side == NX_SIDE_SELL; }
bool Price(double price) { return std::isfinite(price) && price >= 0; }
bool Cond(int cond) {
  return cond == 0 || cond == NX_COND_ROD || cond == NX_COND_IOC || cond == NX_COND_FOK;
}

// Volumes of the broker's unit in shares: board lots of Taiwan stocks count in lots.
long long SharesOf(int qty, int dealType, int tradeType, const std::string& symbol) {
  const bool lots = (dealType == DEAL_STOCK || dealType == DEAL_FOREIGN) &&
                    COrderUtil::GetVolUnitType(dealType, tradeType) == 0;
  return lots ? static_cast<long long>(qty) *
                    COrderUtil::GetVolUnit(dealType, tradeType,
                                           COrderUtil::ToQuoteSymbol(symbol, dealType))
              : qty;
}
bool Fits(long long v) { return v >= 0 && v <= 0x7fffffffLL; }

// The second leg of a futures or options row into leg2 (empty for a single leg); false when its
// text does not end within the field or a spread's symbol or side is not one.
template <class Record>
bool ReadLeg2(const Record& r, std::string* leg2) {
  if (!Text(r.szSymbol2, leg2)) return false;
  return leg2->empty() || (COrderUtil::IsValidSymbol(*leg2) && Side(r.nSide2));
}

template <class Record>
void SetLeg2(const Record& r, const std::string& leg2, COrder* o) {
  o->m_nOffset = r.nOffset;
  o->m_strLeg2Symbol = leg2;
  o->m_nLeg2Side = leg2.empty() ? NX_SIDE_NONE : r.nSide2;
}

}  // namespace orderimport

BOOL COrder::ImportOrderRow(const NXP_QUERYORDER_RECORD& r, int dealType) {
  using namespace orderimport;
  COrder o = *this;
  if (!Text(r.szAccount, &o.m_strAccountID) || !Text(r.szSymbol, &o.m_strSymbol) ||
      !Text(r.szSymbolName, &o.m_strSymbolName) || !Text(r.szOrderNo, &o.m_strOrderNo) ||
      !Text(r.szOID, &o.m_strOID) || !Text(r.szStateMsg, &o.m_strStatusText) ||
      !Text(r.szCode, &o.m_strCode) || !Text(r.szCodeMsg, &o.m_strCodeText) ||
      !Text(r.szCurrency, &o.m_strCurrency))
    return FALSE;
  if (o.m_strAccountID.empty() || o.m_strOrderNo.empty() ||
      !COrderUtil::IsValidSymbol(o.m_strSymbol) || !Side(r.nSide) || !Price(r.dPrice) ||
      !Price(r.dAvgPrice) || !Cond(r.nCond))
    return FALSE;
  if (r.nQtyOriginal < 0 || r.nQtyCurrent < 0 || r.nQtyMatched < 0 || r.nQtyCancelled < 0 ||
      r.nQtyRemain < 0 || r.nQtyCurrent > r.nQtyOriginal || r.nQtyMatched > r.nQtyCurrent ||
      r.nQtyRemain > r.nQtyCurrent)
    return FALSE;
  const long long volume = SharesOf(r.nQtyOriginal, dealType, r.nTradeType, o.m_strSymbol);
  if (!Fits(volume)) return FALSE;
  o.m_nDealType = dealType;
  o.m_nTDate = r.nTDate;
  o.m_nTradeType = r.nTradeType;
  o.m_nSide = r.nSide;
  o.m_nOrderType = r.nOrderType;
  o.m_nPriceType = r.nPriceType;
  o.m_dPrice = r.dPrice;
  o.m_dAvgPrice = r.dAvgPrice;
  o.m_nVolume = static_cast<int>(volume);
  o.m_nMatchVol = static_cast<int>(SharesOf(r.nQtyMatched, dealType, r.nTradeType, o.m_strSymbol));
  o.m_nCancelVol =
      static_cast<int>(SharesOf(r.nQtyCancelled, dealType, r.nTradeType, o.m_strSymbol));
  o.m_nRemainVol = static_cast<int>(SharesOf(r.nQtyRemain, dealType, r.nTradeType, o.m_strSymbol));
  o.m_nState = r.nState;
  o.m_nActions = r.nActions;
  o.m_nOrderTime = static_cast<int32_t>(COrderUtil::ConvertTime(r.nCreateDate, r.nCreateTime));
  o.m_nTime2 = static_cast<int32_t>(COrderUtil::ConvertTime(r.nUpdateDate, r.nUpdateTime));
  if (r.nCond) o.m_nCond = r.nCond;
  // A failed order's status opens its error; the others read as plain text.
  o.m_nStatusKind = (r.nState == 90 && !o.m_strCode.empty()) ? 0 : 1;
  *this = o;
  return TRUE;
}

BOOL COrder::ImportMatchRow(const NXP_QUERYMATCH_RECORD& r, int dealType) {
  using namespace orderimport;
  COrder o = *this;
  if (!Text(r.szAccount, &o.m_strAccountID) || !Text(r.szSymbol, &o.m_strSymbol) ||
      !Text(r.szSymbolName, &o.m_strSymbolName) || !Text(r.szOrderNo, &o.m_strOrderNo) ||
      !Text(r.szMatchID, &o.m_strMatchID) || !Text(r.szCurrency, &o.m_strCurrency))
    return FALSE;
  if (o.m_strAccountID.empty() || o.m_strOrderNo.empty() ||
      !COrderUtil::IsValidSymbol(o.m_strSymbol) || !Side(r.nSide) || !Price(r.dPrice) ||
      r.nQty <= 0 || !std::isfinite(r.dFee) || !std::isfinite(r.dTax))
    return FALSE;
  const long long volume = SharesOf(r.nQty, dealType, r.nTradeType, o.m_strSymbol);
  if (!Fits(volume)) return FALSE;
  o.m_nDealType = dealType;
  o.m_nTDate = r.nTDate;
  o.m_nTradeType = r.nTradeType;
  o.m_nSide = r.nSide;
  o.m_nOrderType = r.nOrderType;
  o.m_dPrice = r.dPrice;
  o.m_dAvgPrice = r.dPrice;
  o.m_nVolume = o.m_nMatchVol = static_cast<int>(volume);
  o.m_nOrderTime = static_cast<int32_t>(COrderUtil::ConvertTime(r.nMatchDate, r.nMatchTime));
  // The holding block of a match row: its amount, fee and tax.
  o.m_nHolding[0] = static_cast<int32_t>(std::llround(r.dPrice * static_cast<double>(volume)));
  o.m_nHolding[1] = static_cast<int32_t>(std::llround(r.dFee));
  o.m_nHolding[2] = static_cast<int32_t>(std::llround(r.dTax));
  o.m_dMatchValues[0] = r.dPrice * static_cast<double>(volume);
  o.m_dMatchValues[1] = r.dFee;
  o.m_dMatchValues[2] = r.dTax;
  *this = o;
  return TRUE;
}

BOOL COrder::ImportHoldingRow(const NXP_HOLDING_RECORD& r, int dealType) {
  using namespace orderimport;
  COrder o = *this;
  if (!Text(r.szSymbol, &o.m_strSymbol) || !Text(r.szSymbolName, &o.m_strSymbolName) ||
      !Text(r.szAccount, &o.m_strAccountID) || !Text(r.szCurrency, &o.m_strCurrency))
    return FALSE;
  if (!COrderUtil::IsValidSymbol(o.m_strSymbol) || r.nQty < 0 || r.nQtySellable < 0 ||
      r.nQtySellable > r.nQty || !Price(r.dPrice) || !std::isfinite(r.dCost))
    return FALSE;
  const long long held = SharesOf(r.nQty, dealType, r.nTradeType, o.m_strSymbol);
  const long long sellable = SharesOf(r.nQtySellable, dealType, r.nTradeType, o.m_strSymbol);
  if (!Fits(held)) return FALSE;
  o.m_nDealType = dealType;
  o.m_nTradeType = r.nTradeType;
  o.m_nOrderType = r.nKind;
  o.m_nSide = NX_SIDE_SELL;  // a holding is turned into a sell order
  o.m_nVolume = static_cast<int>(held);
  o.m_dAvgPrice = r.dPrice;
  o.m_dPrice = r.dPrice;
  // The group of the credit kind: held and sellable shares.
  const int group = r.nKind == NX_OT_MARGIN_BUY ? 1 : r.nKind == NX_OT_SHORT_SELL ? 2 : 0;
  // The broker's holding rows carry no quantity for the word ahead of the block: a reused
  // order must not keep the one of an earlier holding.
  o.m_nHoldingE = 0;
  std::memset(o.m_nHolding, 0, sizeof o.m_nHolding);
  o.m_nHolding[group * 6] = static_cast<int32_t>(held);
  o.m_nHolding[group * 6 + 1] = static_cast<int32_t>(sellable);
  // The shares held but not free to trade go where the holdings views subtract them from the
  // held ones (word 4 of the cash and margin groups, word 2 of the short group); the cost takes
  // the group's other word.
  const int notFree = group == 2 ? 2 : 4;
  const int costWord = group == 2 ? 4 : 2;
  o.m_nHolding[group * 6 + notFree] = static_cast<int32_t>(held - sellable);
  o.m_nHolding[group * 6 + costWord] = static_cast<int32_t>(std::llround(r.dCost));
  // The cost is an amount; the sellable shares can be turned into an order (link switch 1).
  o.m_var1 = r.dCost;
  o.m_var2 = 1;
  *this = o;
  return TRUE;
}

BOOL COrder::ImportQueryResData(const NXP_QUERYORDER_RECORD* record) {
  return record ? ImportOrderRow(*record, DEAL_STOCK) : FALSE;
}

BOOL COrder::ImportHKQueryResData(const NXP_QUERYORDER_RECORD_HK* record) {
  if (!record || !ImportOrderRow(*record, DEAL_HK)) return FALSE;
  // The broker names a Hong Kong order by its order number once it has one; its order id
  // stands in until then. The orders are all of the Hong Kong exchange.
  m_strOrderNoFallback = m_strOID;
  m_nAltNoFlag = m_strOrderNo.empty() ? 0 : 1;
  m_strExchange = "HKEX";
  return TRUE;
}

BOOL COrder::ImportQueryFutOptData(const NXP_TFX_QUERYORDER_RECORD* record) {
  if (!record) return FALSE;
  COrder o = *this;
  std::string leg2;
  if (!orderimport::ReadLeg2(*record, &leg2)) return FALSE;
  const int dealType = leg2.empty() ? DEAL_FUTURE : DEAL_FUT_SPREAD;
  if (!o.ImportOrderRow(record->order, dealType)) return FALSE;
  if (!leg2.empty() && (record->nLeg2Remain < 0 || record->nLeg2Matched < 0 ||
                        !orderimport::Price(record->dLeg2AvgPrice)))
    return FALSE;
  orderimport::SetLeg2(*record, leg2, &o);
  o.m_nLeg1Side = o.m_nSide;
  o.m_nLeg2RemainVol = record->nLeg2Remain;
  o.m_nLeg2MatchVol = record->nLeg2Matched;
  o.m_dLeg2AvgPrice = record->dLeg2AvgPrice;
  *this = o;
  return TRUE;
}

BOOL COrder::ImportMatchResData(const NXP_QUERYMATCH_RECORD* record) {
  return record ? ImportMatchRow(*record, DEAL_STOCK) : FALSE;
}

BOOL COrder::ImportHKMatchResData(const NXP_QUERYMATCH_RECORD_HK* record) {
  using namespace orderimport;
  if (!record) return FALSE;
  COrder o = *this;
  if (!o.ImportMatchRow(record->match, DEAL_HK)) return FALSE;
  if (!Text(record->szMarket, &o.m_strMarketCode) ||
      !Text(record->szSettleCurrency, &o.m_strSettleCurrency) ||
      !Text(record->szSource, &o.m_strTradeSource) || !Text(record->szMark, &o.m_strMarkCode) ||
      !std::isfinite(record->dAmount) || !std::isfinite(record->dOtherFee) ||
      !std::isfinite(record->dNetAmount))
    return FALSE;
  // The broker's own amount where it names one (its rounding, its fractional shares).
  if (record->dAmount != 0) o.m_dMatchValues[0] = record->dAmount;
  o.m_dOtherFee = record->dOtherFee;
  o.m_dNetAmount = record->dNetAmount;
  o.m_nPayDate = record->nPayDate;
  o.m_nAccKind = record->nActType == 1 || record->nActType == 2 ? record->nActType : 0;
  o.m_nMultiCurrency = record->nMultiCurrency == 1 ? 1 : 0;
  *this = o;
  return TRUE;
}

BOOL COrder::ImportFutOptQueryMatchData(const NXP_TFX_QUERYMATCH_RECORD* record) {
  if (!record) return FALSE;
  COrder o = *this;
  std::string leg2;
  if (!orderimport::ReadLeg2(*record, &leg2)) return FALSE;
  if (!o.ImportMatchRow(record->match, leg2.empty() ? DEAL_FUTURE : DEAL_FUT_SPREAD)) return FALSE;
  orderimport::SetLeg2(*record, leg2, &o);
  *this = o;
  return TRUE;
}

// The detail query answers with the order's matches: each detail record is a match (code 5).
BOOL COrder::ImportQueryDetailData(const NXP_QUERYMATCH_RECORD* record) {
  if (!ImportMatchResData(record)) return FALSE;
  m_nDetailCode = 5;
  return TRUE;
}

BOOL COrder::ImportFutOptQueryDetailData(const NXP_TFX_QUERYMATCH_RECORD* record) {
  if (!ImportFutOptQueryMatchData(record)) return FALSE;
  m_nDetailCode = 5;
  return TRUE;
}

BOOL COrder::ImportStockHoldingRec(const NXP_HOLDING_RECORD* record) {
  return record ? ImportHoldingRow(*record, DEAL_STOCK) : FALSE;
}

BOOL COrder::ImportHKHoldingRec(const NXP_HOLDING_RECORD* record) {
  return record ? ImportHoldingRow(*record, DEAL_HK) : FALSE;
}

BOOL COrder::ImportFutOptQueryOIData(const NXP_TFX_QUERYOI_REC* record) {
  if (!record) return FALSE;
  COrder o = *this;
  std::string leg1, leg2, account;
  if (!orderimport::Text(record->szSymbol, &leg1) || !orderimport::Text(record->szSymbol2, &leg2) ||
      !orderimport::Text(record->szAccount, &account))
    return FALSE;
  if (!COrderUtil::IsValidSymbol(leg1) || (!leg2.empty() && !COrderUtil::IsValidSymbol(leg2)) ||
      !orderimport::Side(record->nSide) || record->nQty < 0 ||
      !orderimport::Price(record->dAvgPrice) || record->nQty2 < 0 ||
      !orderimport::Price(record->dAvgPrice2) ||
      (record->nSide2 != 0 && !orderimport::Side(record->nSide2)))
    return FALSE;
  // The record is packed: its words are copied out, not bound to.
  int32_t adjusts[4];
  std::memcpy(adjusts, record->nAdjQty, sizeof adjusts);
  for (int32_t q : adjusts)
    if (q < 0) return FALSE;
  std::string currency;
  if (!orderimport::Text(record->szCurrency, &currency)) return FALSE;
  o.m_nDealType = leg2.empty() ? DEAL_FUTURE : DEAL_FUT_SPREAD;
  o.m_strSymbol = leg1;
  o.m_strLeg2Symbol = leg2;
  o.m_strAccountID = account;
  o.m_nSide = o.m_nLeg1Side = record->nSide;
  o.m_nVolume = record->nQty;
  o.m_dAvgPrice = record->dAvgPrice;
  // The block of a position: word 0 the second leg's side (a spread takes the other side on its
  // second leg), word 4 the open quantity.
  std::memset(o.m_nHolding, 0, sizeof o.m_nHolding);
  if (!leg2.empty()) {
    o.m_nTradeType = NX_TT_FUT_SPREAD;
    // A broker that names no second side means the other side of the first.
    o.m_nLeg2Side = record->nSide2 != 0                ? record->nSide2
                    : record->nSide == NX_SIDE_BUY ? NX_SIDE_SELL
                                                   : NX_SIDE_BUY;
    o.m_nHolding[0] = o.m_nLeg2Side;
    o.m_nLeg2Volume = record->nQty2;
    o.m_dLeg2AvgPrice = record->dAvgPrice2;
  }
  o.m_nHolding[4] = record->nQty;
  std::copy(std::begin(adjusts), std::end(adjusts), std::begin(o.m_nAdjQty));
  if (!currency.empty()) o.m_strCurrency = currency;
  // 0: the broker names no open/close code; the order keeps its own.
  if (record->nOffset != 0) o.m_nOffset = record->nOffset;
  // A one-contract position names its trade type (5 futures, 6 options, 7 any) in its kind.
  if (leg2.empty() && record->nKind >= 5 && record->nKind <= 7) o.m_nTradeType = record->nKind;
  *this = o;
  return TRUE;
}

// ---- Transactions and credit positions (the booking and credit lists) ----

namespace orderimport {
// A double over two words of the holding block.
void PutDouble(int32_t* words, double value) { std::memcpy(words, &value, sizeof value); }
}  // namespace orderimport

BOOL COrder::ImportBookStockResData(const NXP_QUERYTRANS_RECORD* record) {
  using namespace orderimport;
  if (!record) return FALSE;
  const NXP_QUERYTRANS_RECORD& r = *record;
  COrder o = *this;
  if (!Text(r.szAccount, &o.m_strAccountID) || !Text(r.szSymbol, &o.m_strSymbol) ||
      !Text(r.szSymbolName, &o.m_strSymbolName))
    return FALSE;
  if (!Price(r.dPrice) || r.nQty < 0 || !std::isfinite(r.dCostPrice) || !std::isfinite(r.dValue))
    return FALSE;
  o.m_nTDate = r.nTDate;
  o.m_nDate1 = static_cast<int32_t>(COrderUtil::ConvertTime(r.nTDate, 0));
  o.m_nTradeType = r.nTradeType;
  o.m_nSide = r.nSide;
  o.m_nOrderType = r.nOrderType;
  o.m_dPrice = r.dPrice;
  o.m_nMatchVol = o.m_nVolume = r.nQty;
  std::memset(o.m_nHolding, 0, sizeof o.m_nHolding);
  PutDouble(&o.m_nHolding[0], r.dCostPrice);
  o.m_nHolding[2] = r.nFee;
  PutDouble(&o.m_nHolding[4], r.dValue);
  o.m_nHolding[6] = r.nAmount;
  o.m_nHolding[7] = r.nTax;
  o.m_nHolding[8] = r.nInterest;
  o.m_nHolding[9] = r.nLoanFee;
  o.m_nHolding[10] = r.nMargin;
  o.m_nHolding[11] = r.nCollateral;
  o.m_nHolding[12] = r.nOther;
  *this = o;
  return TRUE;
}

BOOL COrder::ImportBookCreditResData(const NXP_QUERYCREDIT_RECORD* record) {
  using namespace orderimport;
  if (!record) return FALSE;
  const NXP_QUERYCREDIT_RECORD& r = *record;
  COrder o = *this;
  if (!Text(r.szAccount, &o.m_strAccountID) || !Text(r.szSymbol, &o.m_strSymbol) ||
      !Text(r.szSymbolName, &o.m_strSymbolName))
    return FALSE;
  if (!Price(r.dPrice) || r.nQty < 0 || r.nRepaid < 0 || r.nRepaid > r.nQty ||
      !std::isfinite(r.dInterestRate))
    return FALSE;
  o.m_nTradeType = r.nTradeType;
  o.m_nSide = r.nSide;
  o.m_nOrderType = r.nOrderType;
  o.m_dPrice = r.dPrice;
  o.m_nMatchVol = o.m_nVolume = r.nQty;
  std::memset(o.m_nHolding, 0, sizeof o.m_nHolding);
  o.m_nHolding[0] = r.nRepaid;
  o.m_nHolding[1] = r.nLoan;
  o.m_nHolding[2] = r.nLoanNow;
  o.m_nHolding[3] = r.nDeposit;
  o.m_nHolding[4] = r.nDepositNow;
  o.m_nHolding[5] = r.nMargin;
  o.m_nHolding[6] = r.nMarginNow;
  PutDouble(&o.m_nHolding[10], r.dInterestRate);
  o.m_nHolding[12] = r.nCollateral;
  *this = o;
  return TRUE;
}
