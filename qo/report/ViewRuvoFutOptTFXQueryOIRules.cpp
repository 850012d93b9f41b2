#include "qo/report/ViewRuvoFutOptTFXQueryOIRules.h"

#include <cmath>
#include <cstdio>
#include <map>

#include "qoTrade/OrderUtil.h"
#include "win/Module.h"

namespace {

constexpr unsigned kSideBuyText = 37143;
constexpr unsigned kSideSellText = 37144;
constexpr unsigned kSideOtherText = 37142;
constexpr const char* kNoValue = "--";

std::string SideText(int nSide) {
  return win::LoadStringText(nSide == 'B'   ? kSideBuyText
                             : nSide == 'S' ? kSideSellText
                                            : kSideOtherText);
}

// The weighted average of two prices by their quantities; the first price when they sum to 0.
double WeightedPrice(int nQty, double dPrice, int nAddQty, double dAddPrice) {
  const int total = nQty + nAddQty;
  if (total == 0) return dPrice;
  return (nAddQty * dAddPrice + nQty * dPrice) / total;
}

// Option kinds carry an option value (premium times multiplier and quantity).
bool IsOptionKind(int nTradeType) { return nTradeType == 6 || nTradeType == NX_TT_FUT_SPREAD; }

}  // namespace

bool FutOptOIPassesKind(bool bHasSelection, int nChoice, int nRecordKind) {
  return bHasSelection && (nChoice == kFutOptOIAllKinds || nChoice == nRecordKind);
}

bool IsFutOptOITwoLeg(const COrder& order) { return !order.m_strLeg2Symbol.empty(); }

std::string FutOptOIMergeKey(const COrder& order) {
  char key[512];
  std::snprintf(key, sizeof key, "%d_%s_%d_%s_%s_%d", order.m_nLeg1Side, order.m_strSymbol.c_str(),
                order.m_nLeg2Side, order.m_strLeg2Symbol.c_str(), order.m_strExchange.c_str(),
                order.m_nFlagValue);
  return key;
}

void FutOptOIMerge(COrder& position, const COrder& add) {
  position.m_dAvgPrice =
      WeightedPrice(position.m_nVolume, position.m_dAvgPrice, add.m_nVolume, add.m_dAvgPrice);
  position.m_dLeg2AvgPrice = WeightedPrice(position.m_nLeg2Volume, position.m_dLeg2AvgPrice,
                                           add.m_nLeg2Volume, add.m_dLeg2AvgPrice);
  position.m_nVolume += add.m_nVolume;
  position.m_nLeg2Volume += add.m_nLeg2Volume;
  position.m_nQtyA += add.m_nQtyA;
  position.m_nQtyB += add.m_nQtyB;
  position.m_nQtyC += add.m_nQtyC;
  position.m_dLeg1Amount += add.m_dLeg1Amount;
  position.m_dLeg2Amount += add.m_dLeg2Amount;
  // The block keeps the open quantity in word 4 (the import put it there).
  position.m_nHolding[4] = position.m_nVolume;
}

std::vector<FutOptOIPosition> BuildFutOptOIPositions(const std::vector<COrder>& orders,
                                                     bool bMerge) {
  std::vector<FutOptOIPosition> positions;
  std::map<std::string, std::size_t> byKey;
  for (const COrder& order : orders) {
    if (bMerge) {
      const std::string key = FutOptOIMergeKey(order);
      const auto found = byKey.find(key);
      if (found != byKey.end()) {
        FutOptOIMerge(positions[found->second].order, order);
        continue;
      }
      byKey.emplace(key, positions.size());
    }
    positions.push_back({0, order});
  }
  return positions;
}

std::vector<FutOptOIRow> BuildFutOptOIRows(const std::vector<FutOptOIPosition>& positions) {
  std::vector<FutOptOIRow> rows;
  for (std::size_t p = 0; p < positions.size(); ++p) {
    FutOptOIRow first;
    first.nPosition = static_cast<int>(p);
    rows.push_back(first);
    if (IsFutOptOITwoLeg(positions[p].order)) {
      FutOptOIRow second;
      second.nLeg = 1;
      second.nPaired = static_cast<int>(rows.size()) - 1;
      second.nPosition = static_cast<int>(p);
      rows.push_back(second);
    }
  }
  return rows;
}

int FutOptOISideSign(int nSide) { return nSide == 'B' ? 1 : nSide == 'S' ? -1 : 0; }

double FutOptOICurrentValue(const COrder& order, double dLast1, double dLast2) {
  if (!IsFutOptOITwoLeg(order)) return dLast1;
  return order.m_nLeg1Side == order.m_nLeg2Side ? dLast1 + dLast2 : dLast2 - dLast1;
}

double FutOptOIPnl(const COrder& order, double dLive1, double dLive2, double dMultiplier) {
  if (!IsFutOptOITwoLeg(order)) {
    if (dLive1 <= 0) return 0;
    return dMultiplier * (dLive1 - order.m_dAvgPrice) * order.m_nVolume *
           FutOptOISideSign(order.m_nLeg1Side);
  }
  if (dLive1 <= 0 || dLive2 <= 0) return 0;
  const double spread = FutOptOICurrentValue(order, dLive1, dLive2);
  // A spread whose whole part is 0 counts as no price.
  if (static_cast<long long>(spread) == 0) return 0;
  return dMultiplier * (spread - order.m_dAvgPrice) * order.m_nVolume *
         FutOptOISideSign(order.m_nLeg2Side);
}

std::string FutOptOIPriceText(double dValue, int nDecimals) {
  char format[16];
  if (nDecimals < 0)
    std::snprintf(format, sizeof format, "%%f");
  else
    std::snprintf(format, sizeof format, "%%.%df", nDecimals);
  char text[64];
  std::snprintf(text, sizeof text, format, dValue);
  return text;
}

std::string FutOptOICellText(const FutOptOICellInput& in, int nColumn) {
  if (!in.pOrder || !in.pRow) return {};
  const COrder& o = *in.pOrder;
  const bool leg0 = in.pRow->nLeg == 0;
  switch (nColumn) {
    case 2:
      return SideText(leg0 ? o.m_nLeg1Side : o.m_nLeg2Side);
    case 3:
      return leg0 ? o.FormatSymbolString(0) : o.m_strLeg2Symbol;
    case 4: {
      if (!leg0) return {};
      if (o.m_nLeg1Side != 'B' && o.m_nLeg1Side != 'S') return kNoValue;
      return std::to_string(o.m_nVolume > 0 ? o.m_nVolume : 0);
    }
    case 5:
      return leg0 ? FutOptOIPriceText(o.m_dAvgPrice, o.m_nAvgPriceDecimals) : std::string();
    case 6: {
      if (!leg0) return {};
      const bool priced = in.dLast1 > 0 && (!IsFutOptOITwoLeg(o) || in.dLast2 > 0);
      return priced ? FutOptOIPriceText(FutOptOICurrentValue(o, in.dLast1, in.dLast2),
                                        o.m_nPriceDecimals)
                    : kNoValue;
    }
    case 7:
      if (!in.bValued) return kNoValue;
      return leg0 ? COrderUtil::ConvertNumber(std::to_string(in.nPnl), -1) : std::string();
    case 8:
      if (!leg0) return {};
      return !o.m_strCurrencyName.empty() ? o.m_strCurrencyName : o.m_strCurrency;
    case 9:
      if (!leg0 || !IsOptionKind(o.m_nTradeType)) return {};
      return COrderUtil::ConvertNumber(
          FutOptOIPriceText(in.dMultiplier * o.m_nVolume * o.m_dAvgPrice, o.m_nAvgPriceDecimals),
          -1);
    case 10: {
      const double ref = leg0 ? in.dRef1 : in.dRef2;
      if (ref == 0) return kNoValue;
      return COrderUtil::ConvertNumber(FutOptOIPriceText(ref, o.m_nPriceDecimals), -1);
    }
    default:
      return {};
  }
}
