/*
 * Decides, from the fields of one order, what the basket may do with its row: whether it may be
 * sent, what a typed volume or a new trade type does to it, which pickers its cells open and
 * whether it leaves after a send. Nothing is kept between calls; answers come back as codes or
 * small structs. Three functions also write to the order they are given: the trade-type edit, the
 * limit-price step and the times in force. The two send checks share the zero-price rule, and the
 * volume cell's unit is used by both edits, so a change to either shows in more than one place.
 */
#include "qo/order/OrderBasketRules.h"

#include <algorithm>
#include <cmath>

#include "qoTrade/Order.h"
#include "qoTrade/TradeTypes.h"

namespace {

// Lots of a board-lot order and the most an odd lot becomes when it turns into board lots.
constexpr int kBasketBoardLot = 1000;
constexpr int kBasketMaxOddLots = 499;
// The Hong Kong credit kind that needs a price unless it goes at market.
constexpr int kBasketHKPricedCredit = 12;
// Status flags: bit 0 accepted by the last send.
constexpr int kBasketAcceptedFlag = 0x01;
// The model's check codes of a typed volume.
constexpr int kBasketCodeNegative = -12;
constexpr int kBasketCodeFraction = -3;

}  // namespace

bool IsBasketOddLot(int nTradeType) {
  return nTradeType == NX_TT_ODD || nTradeType == NX_TT_ODD_INTRADAY;
}

// Looks at kinds and types only; both callers test that the price is 0 before they ask. A kind
// without a case, such as a futures spread, may go at 0, since the difference of its legs can be
// 0.
bool IsBasketZeroPriceRefused(const COrder& order, bool bBatch) {
  switch (order.m_nDealType) {
    case DEAL_FOREIGN:
      return true;
    case DEAL_STOCK:
      // The fixed trade type is exempt because ApplyBasketTradeTypeEdit leaves such an order with
      // a limit type and a price of 0.
      return order.m_nPriceType == NX_PT_LIMIT && order.m_nTradeType != NX_TT_FIXED;
    case DEAL_FUTURE:
    case DEAL_OPTION:
      return order.m_nPriceType == NX_PT_LIMIT;
    case DEAL_OPT_SPREAD:
      // Legs on the same side add up to a price, so 0 means none was given. Legs on opposite sides
      // give a difference, and 12 less 12 is a real price of 0.
      return order.m_nLeg1Side == order.m_nLeg2Side &&
             (bBatch || order.m_nPriceType == NX_PT_LIMIT);
    case DEAL_HK:
      return !bBatch && order.m_nOrderType == kBasketHKPricedCredit &&
             order.m_nPriceType != NX_PT_MARKET;
  }
  return false;
}

// The first failing test decides the message. Volume 0 is tested ahead of CheckVolValid so that it
// gets its own text and not the one about whole lots.
UINT CheckBasketRowSend(const COrder& order) {
  if (order.m_nSide == NX_SIDE_NONE) return IDS_BASKET_NEED_SIDE;
  if (order.m_nVolume == 0) return IDS_BASKET_NEED_VOLUME;
  if (!order.CheckVolValid(nullptr)) return IDS_BASKET_WHOLE_LOTS;
  if (order.m_dPrice == 0 && IsBasketZeroPriceRefused(order, false)) return IDS_BASKET_NEED_PRICE;
  return 0;
}

BasketBatchCheck CheckBasketBatchOrder(const COrder& order) {
  if (order.m_nOrderFlags & ORDER_FLAG_STOPPED)
    return {IDS_BASKET_MARKET_STOPPED, "CHECK_STOP", false};
  if (order.m_nSide == NX_SIDE_NONE) return {IDS_BASKET_NEED_SIDE, "CHECK_BS", true};
  if (order.m_dPrice == 0 && IsBasketZeroPriceRefused(order, true))
    return {IDS_BASKET_NEED_PRICE, "CHECK_PRICE", true};
  if (order.m_nVolume == 0) return {IDS_BASKET_NEED_VOLUME, "CHECK_VOL", true};
  // Shares its log name with the zero volume above; the message tells the two apart.
  if (!order.CheckVolValid(nullptr)) return {IDS_BASKET_WHOLE_LOTS, "CHECK_VOL", true};
  if (IsBasketBrokenEmergingLot(order)) return {IDS_BASKET_WHOLE_LOTS, "CHECK_ZERO", true};
  return {};
}

bool IsBasketBrokenEmergingLot(const COrder& order) {
  // 1500 is refused; 2000 is whole lots and 300 is below a board lot, so both pass here.
  return order.m_nDealType == DEAL_FOREIGN && order.m_nVolume >= kBasketBoardLot &&
         order.m_nVolume % kBasketBoardLot != 0;
}

int BasketVolumeUnit(const COrder& order) {
  return order.m_nDealType == DEAL_HK || IsBasketOddLot(order.m_nTradeType) ? 1 : kBasketBoardLot;
}

// A positive nUnit overrides the order's own unit. The order itself is not changed: the caller
// stores the returned volume.
BasketVolumeEdit ApplyBasketVolumeEdit(const COrder& order, double dEntered, int nUnit) {
  const int unit = nUnit > 0 ? nUnit : BasketVolumeUnit(order);
  BasketVolumeEdit edit;
  // The product is compared as a double before the cast, so it cannot overflow an int: with unit
  // 1000, 2147483 is taken and 2147484 is refused with the fraction code.
  if (std::isfinite(dEntered) && dEntered >= 0 && dEntered == std::floor(dEntered) &&
      dEntered * unit <= static_cast<double>(INT32_MAX)) {
    edit.nVolume = static_cast<int>(dEntered) * unit;
    edit.dCellValue = dEntered;
    return edit;
  }
  // Not a whole number of units (or none at all): the order keeps its volume.
  edit.nMessageCode = std::isfinite(dEntered) && dEntered < 0 ? kBasketCodeNegative : kBasketCodeFraction;
  edit.nVolume = order.m_nVolume;
  // The cell goes back to the kept volume in its own unit: 3000 at unit 1000 shows 3.
  edit.dCellValue = static_cast<double>(order.m_nVolume / unit);
  return edit;
}

BasketTradeTypeEdit ApplyBasketTradeTypeEdit(COrder& order, int nNewType) {
  BasketTradeTypeEdit edit;
  const int old = order.m_nTradeType;
  // Worked out while the order still has its old trade type, so the unit is the one its volume was
  // entered in.
  edit.nVolumeCell = order.m_nVolume / BasketVolumeUnit(order);
  if (nNewType == old) return edit;
  edit.bChanged = true;
  const bool wasOdd = IsBasketOddLot(old), isOdd = IsBasketOddLot(nNewType);
  if (wasOdd && !isOdd) {
    // 300 odd shares become 300 lots, a volume of 300000; 600 are cut to 499 lots, a volume of
    // 499000.
    const int lots = std::min(order.m_nVolume, kBasketMaxOddLots);
    order.m_nVolume = lots * kBasketBoardLot;
    edit.nVolumeCell = lots;
  } else if (!wasOdd && isOdd) {
    // The number in the cell stays while its unit changes: 2 lots, a volume of 2000, become 2
    // shares.
    order.m_nVolume /= kBasketBoardLot;
    edit.nVolumeCell = order.m_nVolume;
  }
  order.m_nTradeType = nNewType;
  edit.bCreditEditable = !isOdd;
  if (!edit.bCreditEditable) order.m_nOrderType = NX_OT_CASH;
  edit.bPriceEditable = nNewType != NX_TT_FIXED;
  if (!edit.bPriceEditable) order.m_nPriceType = NX_PT_LIMIT;
  // Reads the price type after the line above may have reset it. A fixed trade type is a limit
  // order too, so the second test is what keeps it from taking a price.
  edit.bTakeFitPrice = order.m_nPriceType == NX_PT_LIMIT && edit.bPriceEditable;
  if (!edit.bTakeFitPrice) order.m_dPrice = 0;
  return edit;
}

int BasketVolumePickerType(const COrder& order) {
  switch (order.m_nDealType) {
    case DEAL_STOCK:
      return order.m_nTradeType == NX_TT_ODD ? 1 : 0;
    case DEAL_FUTURE:
      return 2;
    case DEAL_OPTION:
    case DEAL_OPT_SPREAD:
      return 4;
    case DEAL_HK:
      return 6;
    case DEAL_FOREIGN:
      return 9;
  }
  return -1;
}

int BasketPricePickerType(const COrder& order) {
  switch (order.m_nDealType) {
    case DEAL_STOCK:
      return order.m_nTradeType == NX_TT_ODD ? 1 : 0;
    case DEAL_FUTURE:
      return 2;
    case DEAL_OPTION:
      return 4;
    case DEAL_OPT_SPREAD:
      return kBasketNoPicker;
    case DEAL_HK:
      return 6;
    case DEAL_FOREIGN:
      return 7;
  }
  return -1;
}

int BasketLegVolumePickerType(const COrder& order) {
  switch (order.m_nDealType) {
    case DEAL_STOCK:
      return order.m_nTradeType == NX_TT_ODD ? 1 : 0;
    case DEAL_FUTURE:
    case DEAL_FUT_SPREAD:
      return 2;
    case DEAL_OPTION:
    case DEAL_OPT_SPREAD:
      return 4;
    case DEAL_HK:
      return 6;
    case DEAL_FOREIGN:
      return 7;
  }
  return -1;
}

int BasketHKPricePickerType(const COrder& order) {
  switch (order.m_nDealType) {
    case DEAL_FUTURE:
      return 2;
    case DEAL_OPTION:
      return 4;
    case DEAL_OPT_SPREAD:
    case DEAL_FUT_SPREAD:
      return kBasketNoPicker;
    case DEAL_HK:
      return 6;
  }
  return -1;
}

void ApplyBasketLimitPriceStep(COrder& order, bool bBuy, bool bPooled) {
  order.m_nPriceType = bBuy ? NX_PT_UP_LIMIT : NX_PT_DOWN_LIMIT;
  if (bPooled) order.m_dPrice = 0;
}

// Near leg 18000 and far leg 18050 give a spread of 50. Option legs at 30 and 45 give 75 on the
// same side and 15 on opposite sides.
double BasketTwoLegPrice(int nDealKind, double dLeg1, double dLeg2, int nSide1, int nSide2) {
  if (nDealKind == DEAL_FUT_SPREAD) return dLeg2 - dLeg1;
  if (nDealKind == DEAL_OPT_SPREAD) return nSide1 == nSide2 ? dLeg2 + dLeg1 : dLeg2 - dLeg1;
  return 0;
}

std::vector<int> BasketTimesInForce(COrder& order) {
  if (order.m_nTradeType == NX_TT_FUT_SPREAD) return {};
  const bool market = order.m_nPriceType == NX_PT_MARKET;
  // The list returned for a market order has no ROD, so the order is moved to IOC first and its
  // own condition stays among the choices offered.
  if (market && order.m_nCond == NX_COND_ROD) order.m_nCond = NX_COND_IOC;
  if (order.m_nPriceType == NX_PT_LIMIT && order.m_nCond == NX_COND_IOC)
    order.m_nCond = NX_COND_ROD;
  if (market) return {NX_COND_IOC, NX_COND_FOK};
  return {NX_COND_ROD, NX_COND_IOC, NX_COND_FOK};
}

bool BasketRowLeavesAfterSend(const COrder& order, bool bSendDone, bool bKeepOrders) {
  return bSendDone && !bKeepOrders && (order.m_nOrderFlags & kBasketAcceptedFlag) != 0;
}

bool IsBasketTwoLegKind(int nDealKind) {
  return nDealKind == DEAL_OPT_SPREAD || nDealKind == DEAL_FUT_SPREAD;
}

bool FindBasketLoadRule(int nBarDealType, BasketLoadRule& rule) {
  struct Row {
    int barDealType;
    BasketLoadRule rule;
  };
  static const Row kRules[] = {
      {DEAL_STOCK, {{DEAL_STOCK}, 1, false}},
      {DEAL_FUTURE, {{DEAL_FUTURE, DEAL_OPTION, DEAL_OPT_SPREAD, DEAL_FUT_SPREAD}, 2, true}},
      // The bar on its options product enters options; its basket takes the same orders.
      {DEAL_OPTION, {{DEAL_FUTURE, DEAL_OPTION, DEAL_OPT_SPREAD, DEAL_FUT_SPREAD}, 2, true}},
      {DEAL_HK, {{DEAL_HK}, 3, false}},
      {DEAL_FOREIGN, {{DEAL_FOREIGN}, 1, false}},
  };
  for (const Row& row : kRules)
    if (row.barDealType == nBarDealType) {
      rule = row.rule;
      return true;
    }
  // Cleared so that a caller reusing its variable does not go on with the rule of an earlier bar
  // type.
  rule = {};
  return false;
}
