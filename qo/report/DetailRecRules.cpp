#include "qo/report/DetailRecRules.h"

#include <cstdio>

#include "NXProxy2/TSDetailRecords.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/TradeTypes.h"
#include "qoUtil/StrUtil.h"

namespace {

constexpr int kSharesUnitText = 37274;

std::string QtyText(int nQty, int nUnit, const std::string& strUnit) {
  char buf[32];
  std::snprintf(buf, sizeof buf, "%d", nQty / (nUnit < 1 ? 1 : nUnit));
  return buf + strUnit;
}

}  // namespace

void FormatDetailQuantities(int nStatus, int nOrderQty, int nQty9, int nMatchQty, int nReduceQty,
                            int nUnit, int nTradeType, const std::string& strUnit,
                            DetailQtyTexts& out) {
  switch (nStatus) {
    case 3:
    case 4:
    case 31:
    case 41:
      out.texts[2] =
          QtyText(nTradeType == NXP_TT_ODD && nReduceQty < 0 ? 0 : nReduceQty, nUnit, strUnit);
      break;
    case 5:
      out.texts[1] = QtyText(nMatchQty, nUnit, strUnit);
      break;
    case 9:
      if (nQty9 > 0) out.texts[2] = QtyText(nQty9, nUnit, strUnit);
      break;
    default:
      break;
  }
  out.texts[0] = QtyText(nOrderQty, nUnit, strUnit);
  const long long rest = static_cast<long long>(nOrderQty) - nReduceQty;
  if (rest > 0) out.texts[3] = QtyText(static_cast<int>(rest), nUnit, strUnit);
}

int GetDetailStatusTextId(int nStatus) {
  switch (nStatus) {
    case 0:
      return 59272;
    case 1:
      return 59270;
    case 3:
      return 37164;
    case 4:
      return 37167;
    case 5:
      return 37166;
    case 9:
      return 59271;
    case 11:
      return 59277;
    case 31:
      return 59274;
    case 39:
      return 59278;
    case 41:
      return 59275;
    case 49:
      return 59279;
    default:
      return 0;
  }
}

std::string GetDetailStatusText(int nStatus) {
  const int id = GetDetailStatusTextId(nStatus);
  return id ? CStrUtil::LoadResourceString(static_cast<UINT>(id)) : std::string();
}

int GetDetailDealKind(int nTradeType, bool bFutOpt) {
  if (bFutOpt) {
    if (nTradeType == NXP_TT_FUT_SPREAD) return DEAL_FUT_SPREAD;
    if (nTradeType == NXP_TT_OPT_SPREAD) return DEAL_OPT_SPREAD;
    return DEAL_FUTURE;
  }
  return nTradeType == NX_TT_FOREIGN ? DEAL_FOREIGN : DEAL_STOCK;
}

int GetDetailVolUnit(int nDealKind, int nTradeType, const std::string& symbol) {
  if (nDealKind == DEAL_HK || nTradeType == NXP_TT_ODD) return 1;
  const int unit = COrderUtil::GetVolUnit(nDealKind, COrderUtil::Transform(nTradeType), symbol);
  return unit < 1 ? 1 : unit;
}

std::string GetDetailUnitText(int nDealKind, int nTradeType) {
  return COrderUtil::GetVolUnitType(nDealKind, COrderUtil::Transform(nTradeType)) == 1
             ? CStrUtil::LoadResourceString(kSharesUnitText)
             : std::string();
}

bool IsDetailSpreadType(int nTradeType) {
  return nTradeType == NXP_TT_FUT_SPREAD || nTradeType == NXP_TT_OPT_SPREAD;
}
