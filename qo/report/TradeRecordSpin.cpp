// What the trade record answers the order entry's pickers and spins: the symbol's book for the
// price picker, its lots for the volume picker, and the next price or volume of a spin step.

#include <cmath>
#include <vector>

#include "feed/Fields.h"
#include "qo/report/TradeRecord.h"
#include "qoStock/StockKey.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeUtility.h"

namespace {

// The volume picker of lots of shares.
constexpr int kLotPickerType = 6;

// The quote symbol whose pool key serves the order (the combined id of a futures spread).
std::string PoolSymbolOf(const COrder& order) {
  if (order.m_nDealType == DEAL_FUT_SPREAD) {
    std::string id;
    if (COrderUtil::MakeFutureMProdID(order.m_strSymbol, order.m_strLeg2Symbol, id)) return id;
  }
  return COrderUtil::ToQuoteSymbol(order.m_strSymbol, order.m_nDealType);
}

CStockKey* PoolKey(const std::string& symbol) {
  return StockMgr() ? StockMgr()->GetPoolStockKey(symbol) : nullptr;
}

// The lot size and whether orders must be whole lots; 1 and 0 when the pool does not say.
void LotOf(const std::string& symbol, int& lot, int& flag) {
  lot = 1;
  flag = 0;
  if (!StockMgr() || !StockMgr()->GetProdLotSize(symbol, lot, flag) || lot <= 0) {
    lot = 1;
    flag = 0;
  }
}

// A price in whole ticks of the scale (a hair of rounding kept off; spreads may be negative).
int64_t Ticks(double value, double base) {
  const double v = value * base;
  return v >= 0 ? static_cast<int64_t>(v + 0.1) : -static_cast<int64_t>(-v + 0.1);
}

// The scale of a price's decimals. An order without them (-1) steps by hundredths, the finest
// step of the prices here: 10^-1 would move it by tens and cut it to a multiple of ten.
double DecimalScale(int n) { return std::pow(10.0, n < 0 ? 2 : n); }

}  // namespace

int CStockTradeRec::FillPicker(CQotPicker* pPicker) {
  if (auto* pPrice = dynamic_cast<CQotPricePicker2*>(pPicker)) {
    if (!m_pOrder) return 0;
    std::vector<int> lists[5];
    auto range = [](std::vector<int>& list, int from) {
      for (int f = from; f < from + 5; ++f) list.push_back(f);
    };
    const int t = m_pOrder->m_nTradeType;
    if (t == NX_TT_ODD || t == NX_TT_ODD_INTRADAY) {
      range(lists[0], FIELD_ODD_BID_PRICE1);
      range(lists[1], FIELD_ODD_BID_VOLUME1);
      range(lists[2], FIELD_ODD_ASK_PRICE1);
      range(lists[3], FIELD_ODD_ASK_VOLUME1);
      lists[4] = {FIELD_ODD_UPPER_LIMIT, FIELD_ODD_LOWER_LIMIT, FIELD_ODD_LAST, FIELD_ODD_REF_PRICE,
                  FIELD_PICKER_PRICE_A,  FIELD_PICKER_PRICE_B,  FIELD_LAST_PRICE};
    } else {
      range(lists[0], FIELD_BID_PRICE1);
      range(lists[1], FIELD_BID_VOLUME1);
      range(lists[2], FIELD_ASK_PRICE1);
      range(lists[3], FIELD_ASK_VOLUME1);
      lists[4] = {FIELD_UPPER_LIMIT,    FIELD_LOWER_LIMIT,   FIELD_LAST_PRICE,
                  FIELD_REF_PRICE,      FIELD_PICKER_PRICE_A, FIELD_PICKER_PRICE_B};
    }
    return CTradeUtility::FillPriceData(pPrice, PoolKey(PoolSymbolOf(*m_pOrder)), lists);
  }
  if (auto* pVol = dynamic_cast<CQotVolPicker*>(pPicker)) {
    if (pVol->GetPickerType() != kLotPickerType) return 1;
    if (!m_pOrder) return 0;
    int lot = 1, flag = 0;
    LotOf(PoolSymbolOf(*m_pOrder), lot, flag);
    if (m_pOrder->m_nDealType == DEAL_FOREIGN)
      if (const CTradeUnitConverter* pConverter =
              DealMgr()->GetTradeUnitConverter(m_pOrder->m_strSymbol))
        lot = std::max(1, pConverter->GetTradeUnit(m_pOrder->m_strSymbol));
    pVol->SetLot(lot, flag ? lot : 0, lot);
    return 1;
  }
  return 0;
}

int CStockTradeRec::GetSpinValue(CNumSpinCtrl* pSpin, int nSteps, double& value) {
  if (!pSpin || !m_pOrder) return 0;
  switch (pSpin->GetSpinKind()) {
    case QOT_SPIN_PRICE:
      return SpinPrice(nSteps, value);
    case QOT_SPIN_VOLUME:
      return SpinVolume(nSteps, value);
    default:
      return 0;
  }
}

int CStockTradeRec::SpinPrice(int nSteps, double& value) {
  const COrder& o = *m_pOrder;
  const double current = value;
  if (o.m_nDealType == DEAL_OPT_SPREAD) {
    // Option spreads step by the price's last decimal.
    const double base = DecimalScale(o.m_nPriceDecimals);
    value = (current * base + nSteps) / base;
    return 1;
  }
  const std::string symbol = PoolSymbolOf(o);
  if (o.m_nDealType != DEAL_FUT_SPREAD && current == 0) {
    value = CStockMgr2::GetPriceNow(PoolKey(symbol), 0, symbol);
    return 1;
  }
  CStockKey* pKey = PoolKey(symbol);
  if (!pKey) {
    const double base = DecimalScale(o.m_nPriceDecimals);
    value = static_cast<double>(Ticks(current, base) + nSteps) / base;
    return 1;
  }
  const double base = CStockMgr2::GetDecimalBase(pKey, 0);
  int32_t tick = static_cast<int32_t>(Ticks(current, base));
  const bool spread = o.m_nDealType == DEAL_FUT_SPREAD;
  if (nSteps == 0) {
    tick = CStockMgr2::FindNearestPrice(pKey, tick);
  } else {
    const bool lower1 = o.m_nDealType != DEAL_STOCK && o.m_nDealType != DEAL_OPTION;
    for (int i = 0; i < std::abs(nSteps); ++i) {
      if (nSteps > 0)
        tick = spread ? pKey->FindUpperPrice2(tick) : pKey->FindUpperPrice1(tick);
      else
        tick = spread ? pKey->FindLowerPrice2(tick)
                      : (lower1 ? pKey->FindLowerPrice1(tick) : pKey->FindLowerPrice(tick));
    }
  }
  double result = tick / base;
  const bool bounded = o.m_nDealType <= DEAL_OPT_SPREAD || spread;
  double up = 0, down = 0;
  if (bounded && StockMgr() && StockMgr()->GetProdUpDowmLimit(symbol, up, down))
    result = std::min(std::max(result, down), up);
  value = result;
  return 1;
}

int CStockTradeRec::SpinVolume(int nSteps, double& value) {
  const COrder& o = *m_pOrder;
  const std::string symbol = PoolSymbolOf(o);
  int lot = 1, flag = 0;
  LotOf(symbol, lot, flag);
  const int64_t current = static_cast<int64_t>(value);
  if (current == 0) {
    value = lot;
    return 1;
  }
  int64_t multiplier = 1;
  if (o.m_nDealType == DEAL_FOREIGN)
    if (const CTradeUnitConverter* pConverter = DealMgr()->GetTradeUnitConverter(o.m_strSymbol)) {
      const int64_t u = pConverter->GetTradeUnit(o.m_strSymbol);
      if ((current >= u && nSteps > 0) || (current > u + 1 && nSteps < 0)) multiplier = u;
    }
  int64_t volume = current;
  if (flag) {
    volume += nSteps;
  } else {
    const int64_t step = std::max<int64_t>(1, multiplier * lot);
    if (nSteps != 0) {
      volume += nSteps * step;
    } else {
      const int64_t rest = volume % step;
      volume = rest * 2 > step ? volume - rest + step : volume - rest;
    }
  }
  volume = std::max<int64_t>(volume, lot);
  if (o.m_nDealType != DEAL_HK) {
    int64_t maximum = m_nMaxVolume;
    if (o.m_nTradeType == NX_TT_NORMAL || o.m_nTradeType == NX_TT_FIXED)
      maximum /= std::max(1, o.GetVolUnit());
    maximum = std::min<int64_t>(maximum, o.GetMaxVol(PoolKey(symbol)));
    volume = std::min(volume, maximum);
  }
  value = static_cast<double>(volume);
  return 1;
}
