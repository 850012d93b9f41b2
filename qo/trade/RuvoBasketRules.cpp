/*
 * Holds the decisions behind a basket's cells and send buttons: whether an order may go out, what
 * a typed volume or chosen type does to it, and which picker a cell gets. The functions keep no
 * state; those taking a non-const COrder change it in place, while the volume edits return a
 * result for the caller to apply. The row and batch checks share the zero-price and lot rules but
 * run them in a different order. An order with neither volume nor price is therefore reported for
 * its volume by the row check and for its price by the batch check.
 */
#include "qo/trade/RuvoBasketRules.h"

#include <cmath>
#include <cstdint>

#include "qo/order/OrderBasketRules.h"
#include "qoTrade/Order.h"
#include "qoTrade/TradeTypes.h"

// Kinds without a case, futures spreads among them, may go out at price 0. An option spread is
// refused only when both legs are on the same side and it is a limit order; with opposite sides a
// net price of 0 passes.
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

// With a lot of 1000, a volume of 1500 is broken, while 2000 and 500 are not: anything up to one
// lot passes here.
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
  // The stop is tested first and is the one failure that does not focus the row.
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
  // A value that is not finite becomes -1 and so fails the range test below.
  const double n = std::isfinite(dEntered) ? std::trunc(dEntered) : -1;
  // The product is formed in double, so it can be compared with the int limit before the cast and
  // multiplication in int. With unit 1000 and a maximum of 499, typing 3 gives volume 3000 and
  // cell 3, while 600 without splitting gives 499000 and cell 499.
  if (n >= 0 && (n <= nMaxLots || bSplitAllowed) && n * unit <= static_cast<double>(INT32_MAX)) {
    if (dEntered == n) {
      edit.nVolume = static_cast<int>(n) * unit;
      edit.dCellValue = n;
    } else {
      // A fraction such as 2.5 leaves the order alone, and the cell goes back to the old volume in
      // units.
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
  // Without a pooled symbol neither the type nor the price changes.
  if (!bPooled) return;
  if (nType >= NX_PT_UP_LIMIT && nType <= NX_PT_MARKET) {
    order.m_nPriceType = nType;
    order.m_dPrice = 0;
  } else {
    order.m_nPriceType = NX_PT_LIMIT;
  }
}

void ApplyRuvoPriceBySide(COrder& order, bool bPooled) {
  // Unlike ApplyRuvoPriceType, the type is set even when the symbol is not pooled; only the price
  // depends on that.
  order.m_nPriceType = order.m_nSide == NX_SIDE_BUY ? NX_PT_UP_LIMIT : NX_PT_DOWN_LIMIT;
  if (bPooled) order.m_dPrice = 0;
}

namespace {

// Picker types by deal kind 0 to 6 (-1 none fits; kRuvoNoPicker the column drops its picker);
// deal kind 0 takes its odd-lot type for the trade types the basket counts in shares.
struct RuvoPickerRow {
  int volume[7];
  int price[7];
  bool bIntradayOdd;  // trade type 11 counts in shares too
};
// The rows are indexed by RuvoBasketKind, so their order must follow that enum.
constexpr RuvoPickerRow kRuvoPickers[] = {
    // stock
    {{0, 2, 4, 4, 6, 9, -1}, {0, 2, 4, kRuvoNoPicker, 6, 7, -1}, true},
    // Hong Kong
    {{0, 2, 4, 4, 6, 9, -1}, {0, 2, 4, kRuvoNoPicker, 6, 7, -1}, false},
    // emerging
    {{0, 2, 4, 4, 6, 9, -1}, {0, 2, 4, kRuvoNoPicker, 6, 7, -1}, false},
    // futures and options
    {{0, 2, 4, 4, 6, 7, 2}, {-1, 2, 4, kRuvoNoPicker, -1, -1, 2}, false},
};
constexpr int kRuvoEmergeConvertedVolume = 6;
constexpr int kRuvoMaxOddLots = 499;

bool RuvoCountsShares(const COrder& order, const RuvoPickerRow& row) {
  return order.m_nTradeType == NX_TT_ODD ||
         (row.bIntradayOdd && order.m_nTradeType == NX_TT_ODD_INTRADAY);
}

}  // namespace

int RuvoEditionVolumePicker(const COrder& order, RuvoBasketKind basket, bool bUnitConverter) {
  const RuvoPickerRow& row = kRuvoPickers[basket];
  const int kind = order.m_nDealType;
  // The tables have seven entries, so the kind must be within 0 to 6 before it is used as an
  // index.
  if (kind < 0 || kind > DEAL_FUT_SPREAD) return -1;
  if (kind == DEAL_STOCK) return RuvoCountsShares(order, row) ? 1 : 0;
  if (kind == DEAL_FOREIGN && basket == RUVO_BASKET_EMERGE && bUnitConverter)
    return kRuvoEmergeConvertedVolume;
  return row.volume[kind];
}

int RuvoEditionPricePicker(const COrder& order, RuvoBasketKind basket) {
  const RuvoPickerRow& row = kRuvoPickers[basket];
  const int kind = order.m_nDealType;
  if (kind < 0 || kind > DEAL_FUT_SPREAD) return -1;
  // In the futures and options basket a stock order takes -1 from the table, while the volume
  // picker still answers 0 or 1 for it.
  if (kind == DEAL_STOCK && basket != RUVO_BASKET_FUTOPT) return RuvoCountsShares(order, row) ? 1 : 0;
  return row.price[kind];
}

bool IsRuvoFutOptMarket(int nPriceType) {
  return nPriceType == NX_PT_MARKET || nPriceType == NX_PT_MARKET_RANGE;
}

std::vector<int> RuvoFutOptTimesInForce(COrder& order) {
  if (order.m_nTradeType == NX_TT_FUT_SPREAD) return {};
  const bool market = IsRuvoFutOptMarket(order.m_nPriceType);
  // The order is adjusted before the choices are built. FOK stays on offer for a market order, but
  // another call after it is picked sets IOC again.
  if (market && (order.m_nCond == NX_COND_ROD || order.m_nCond == NX_COND_FOK))
    order.m_nCond = NX_COND_IOC;
  else if (order.m_nPriceType == NX_PT_LIMIT && order.m_nCond == NX_COND_IOC)
    order.m_nCond = NX_COND_ROD;
  if (market) return {NX_COND_IOC, NX_COND_FOK};
  return {NX_COND_ROD, NX_COND_IOC, NX_COND_FOK};
}

RuvoWholeVolume ApplyRuvoWholeVolume(double dEntered) {
  RuvoWholeVolume v;
  // The finite and range tests guard the cast to int. 0 and INT32_MAX are taken; 2.5 and -1 are
  // not.
  if (!std::isfinite(dEntered) || dEntered < 0 || dEntered > INT32_MAX ||
      dEntered != std::trunc(dEntered))
    return v;
  v.bTaken = true;
  v.nVolume = static_cast<int>(dEntered);
  return v;
}

RuvoEmergeTradeTypeEdit ApplyRuvoEmergeTradeType(COrder& order, int nNewType, int nLotSize) {
  RuvoEmergeTradeTypeEdit edit;
  // An unknown lot size counts as 1, which avoids a division by zero and leaves the volume as it
  // is in a conversion.
  const int lot = nLotSize > 0 ? nLotSize : 1;
  const int old = order.m_nTradeType;
  edit.dVolumeCell = order.m_nVolume;
  // For an unchanged type the active flags keep their defaults, so they mean something only when
  // bChanged is set.
  if (old == nNewType) return edit;
  edit.bChanged = true;
  const bool toBoard = nNewType == NX_TT_NORMAL || nNewType == NX_TT_FIXED;
  if (old == NX_TT_ODD && toBoard) {
    // Odd lots become board lots: at most 499 of them.
    if (order.m_nVolume > kRuvoMaxOddLots) order.m_nVolume = kRuvoMaxOddLots;
    // The cell takes the count before it is multiplied. With a lot of 1000, a volume of 600 is cut
    // to 499: the cell shows 499 and the order holds 499000.
    edit.dVolumeCell = order.m_nVolume;
    const long long shares = static_cast<long long>(order.m_nVolume) * lot;
    order.m_nVolume = shares > INT32_MAX ? INT32_MAX : static_cast<int>(shares);
  } else if ((old == NX_TT_NORMAL || old == NX_TT_FIXED) && nNewType == NX_TT_ODD) {
    // Integer division drops the remainder: 3500 with a lot of 1000 becomes 3.
    order.m_nVolume /= lot;
    edit.dVolumeCell = order.m_nVolume;
  }
  order.m_nTradeType = nNewType;
  if (nNewType == NX_TT_ODD) {
    edit.bCreditActive = false;
    order.m_nOrderType = NX_OT_CASH;
  } else if (nNewType == NX_TT_FIXED) {
    edit.bPriceActive = false;
    order.m_nPriceType = NX_PT_LIMIT;
  }
  return edit;
}
