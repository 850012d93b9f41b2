#pragma once
// The market rules of a Hong Kong stock as of a moment (feed/HKRuleFields.h): the volatility
// control's band round the price five minutes before, and the closing auction's times and its
// band round the price it refers to.
#include <cstdint>

#include "MVSim/SymbolMaster.h"
#include "feed/HKRuleFields.h"

namespace mvsim {

class CSimMarket;

// The volatility control's band: 10 % each side of the price five minutes before; the
// cooling-off period lasts 5 minutes.
inline constexpr int kVcmBandPercent = 10;
inline constexpr int kVcmLookBackSeconds = 5 * 60;
inline constexpr int kVcmCoolingMinutes = 5;
// The closing auction: 16:00:00 to 16:10:00, 5 % each side of its reference price.
inline constexpr int kCasStart = 16 * 3600;
inline constexpr int kCasEnd = 16 * 3600 + 10 * 60;
inline constexpr int kCasBandPercent = 5;

bool HasHKRules(const SimSymbol& symbol);
bool IsHKRuleField(int field);

// A rule field of `symbol` at `seconds` of `day`; FIELD_NO_VALUE for a symbol without the
// rules, another field, or a day whose reference price is not known.
int32_t HKRuleField(const CSimMarket& market, const SimSymbol& symbol, int day, int seconds,
                    int field);

}  // namespace mvsim
