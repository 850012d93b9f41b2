#include "MVSim/SimHKRules.h"

#include <algorithm>

#include "MVSim/SimMarket.h"
#include "MVSim/SimTypes.h"

namespace mvsim {

namespace {

// The last price at a moment, else the day's reference price.
int32_t PriceAt(const CSimMarket& market, const SimSymbol& symbol, int day, int seconds) {
  const SimQuote q = market.Quote(symbol, day, std::max(seconds, 0));
  const int32_t last = q.Get(FIELD_LAST_PRICE);
  return last != FIELD_NO_VALUE ? last : q.Get(FIELD_REF_PRICE);
}

int32_t BandUp(const SimSymbol& symbol, int32_t price, int percent) {
  return symbol.ticks.RoundDown(price * (100.0 + percent) / 100.0);
}

int32_t BandDown(const SimSymbol& symbol, int32_t price, int percent) {
  return symbol.ticks.RoundUp(price * (100.0 - percent) / 100.0);
}

}  // namespace

bool HasHKRules(const SimSymbol& symbol) {
  return symbol.exchange == kHKRuleExchange && symbol.type == kHKRuleSymbolType;
}

bool IsHKRuleField(int field) {
  return std::find(std::begin(kHKRuleFields), std::end(kHKRuleFields), field) !=
         std::end(kHKRuleFields);
}

int32_t HKRuleField(const CSimMarket& market, const SimSymbol& symbol, int day, int seconds,
                    int field) {
  if (!HasHKRules(symbol) || !IsHKRuleField(field)) return FIELD_NO_VALUE;
  switch (field) {
    case FIELD_HK_CAS_START: return kCasStart;
    case FIELD_HK_CAS_END: return kCasEnd;
    case FIELD_HK_VCM_COOLING_MINUTES: return kVcmCoolingMinutes;
    // The walk never runs a tenth off its price within five minutes: no trigger, no cooling-off.
    case FIELD_HK_VCM_TRIGGERS: return 0;
    case FIELD_HK_VCM_SIDE: return 'N';
    case FIELD_HK_VCM_COOLING_REF: return FIELD_NO_VALUE;
    default: break;
  }
  const bool vcm = field == FIELD_HK_VCM_REF_PRICE || field == FIELD_HK_VCM_UPPER ||
                   field == FIELD_HK_VCM_LOWER;
  // The auction refers to the price at its start; before then, to the price so far.
  const int32_t ref = vcm ? PriceAt(market, symbol, day, seconds - kVcmLookBackSeconds)
                          : PriceAt(market, symbol, day, std::min(seconds, kCasStart));
  if (ref == FIELD_NO_VALUE || ref <= 0) return FIELD_NO_VALUE;
  const int percent = vcm ? kVcmBandPercent : kCasBandPercent;
  if (field == FIELD_HK_VCM_UPPER || field == FIELD_HK_CAS_UPPER)
    return BandUp(symbol, ref, percent);
  if (field == FIELD_HK_VCM_LOWER || field == FIELD_HK_CAS_LOWER)
    return BandDown(symbol, ref, percent);
  return ref;
}

}  // namespace mvsim
