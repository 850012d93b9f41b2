#include "qo/trade/RuvoBasketRules.h"

#include <cmath>
#include <cstdint>

#include "qo/order/OrderBasketRules.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeTypes.h"

bool IsRuvoZeroPriceRefused(const COrder& order) {
  switch (order.m_nDealType) {
    case DEAL_FOREIGN:
      return true;
    case DEAL_STOCK:
      return order.m_nPriceType == NX_PT_LIMIT && order.m_nTradeType != NX_TT_FIXED;
    case DEAL_FUTURE:
    case DEAL_OPTION:
      return order.m_nPriceType == NX_PT_LIMIT;
    case DEAL_OPT_SPREAD:
      return order.m_nLeg1Side == order.m_nLeg2Side && order.m_nPriceType == NX_PT_LIMIT;
    case DEAL_HK:
      return order.m_nPriceType != NX_PT_MARKET && order.m_nTradeType != NX_TT_FIXED;
  }
  return false;
}

bool IsRuvoBrokenLot(const COrder& order, int nLotSize) {
  return order.m_nDealType == DEAL_FOREIGN && nLotSize > 0 && order.m_nVolume > nLotSize &&
         order.m_nVolume % nLotSize != 0;
}

UINT CheckRuvoRowSend(const COrder& order, int nLotSize) {
  if (order.m_nSide == NX_SIDE_NONE) return IDS_BASKET_NEED_SIDE;
  if (order.m_nVolume == 0) return IDS_BASKET_NEED_VOLUME;
  if (!order.CheckVolValid(nullptr)) return IDS_BASKET_WHOLE_LOTS;
  if (IsRuvoBrokenLot(order, nLotSize)) return IDS_BASKET_WHOLE_LOTS;
  if (order.m_dPrice == 0 && IsRuvoZeroPriceRefused(order)) return IDS_BASKET_NEED_PRICE;
  return 0;
}

RuvoBatchCheck CheckRuvoBatchOrder(const COrder& order, int nLotSize) {
  if (order.m_nOrderFlags & ORDER_FLAG_STOPPED)
    return {IDS_BASKET_MARKET_STOPPED, "CHECK_STOP", false};
  if (order.m_nSide == NX_SIDE_NONE) return {IDS_BASKET_NEED_SIDE, "CHECK_BS", true};
  // A batch refuses a same-side option spread at price 0 whatever its price type.
  const bool sameSideSpread =
      order.m_nDealType == DEAL_OPT_SPREAD && order.m_nLeg1Side == order.m_nLeg2Side;
  if (order.m_dPrice == 0 && (sameSideSpread || IsRuvoZeroPriceRefused(order)))
    return {IDS_BASKET_NEED_PRICE, "CHECK_PRICE", true};
  if (order.m_nVolume == 0) return {IDS_BASKET_NEED_VOLUME, "CHECK_VOL", true};
  if (!order.CheckVolValid(nullptr)) return {IDS_BASKET_WHOLE_LOTS, "CHECK_VOL", true};
  if (IsRuvoBrokenLot(order, nLotSize)) return {IDS_BASKET_WHOLE_LOTS, "CHECK_ZERO", true};
  return {};
}

int RuvoVolumeUnit(const COrder& order) {
  if (order.m_nDealType == DEAL_HK || order.m_nTradeType == NX_TT_ODD ||
      order.m_nTradeType == NX_TT_ODD_INTRADAY)
    return 1;
  return order.GetVolUnit();
}

RuvoVolumeEdit ApplyRuvoVolumeEdit(const COrder& order, double dEntered, int nMaxLots,
                                   bool bSplitAllowed) {
  const int unit = RuvoVolumeUnit(order);
  RuvoVolumeEdit edit;
  const double n = std::isfinite(dEntered) ? std::trunc(dEntered) : -1;
  if (n >= 0 && (n <= nMaxLots || bSplitAllowed) && n * unit <= static_cast<double>(INT32_MAX)) {
    if (dEntered == n) {
      edit.nVolume = static_cast<int>(n) * unit;
      edit.dCellValue = n;
    } else {
      edit.nVolume = order.m_nVolume;
      edit.dCellValue = order.m_nVolume / unit;
      edit.nMessageCode = -12;
    }
    return edit;
  }
  edit.nVolume = nMaxLots * unit;
  edit.dCellValue = nMaxLots;
  edit.nMessageCode = -11;
  return edit;
}

void ApplyRuvoPriceType(COrder& order, int nType, bool bPooled) {
  if (!bPooled) return;
  if (nType >= NX_PT_UP_LIMIT && nType <= NX_PT_MARKET) {
    order.m_nPriceType = nType;
    order.m_dPrice = 0;
  } else {
    order.m_nPriceType = NX_PT_LIMIT;
  }
}

void ApplyRuvoPriceBySide(COrder& order, bool bPooled) {
  order.m_nPriceType = order.m_nSide == NX_SIDE_BUY ? NX_PT_UP_LIMIT : NX_PT_DOWN_LIMIT;
  if (bPooled) order.m_dPrice = 0;
}
