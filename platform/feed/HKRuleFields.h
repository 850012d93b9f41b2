#pragma once
// The market-rule fields of a Hong Kong stock (exchange 7, symbol type 16): the volatility
// control's prices, counts and side, and the closing auction's times and prices. A key reads
// them with the quote of such a stock (MVSim/SimHKRules.h answers them). Values as every quote
// field: -2147483648 for none.
#include "feed/Fields.h"

// Volatility control: the reference price and the band around it (prices), the cooling-off
// period's reference price, its length in minutes, the day's trigger count and the side code
// of the last trigger ('N' none, 'B' upward, 'S' downward).
inline constexpr int FIELD_HK_VCM_REF_PRICE = 520;
inline constexpr int FIELD_HK_VCM_UPPER = 521;
inline constexpr int FIELD_HK_VCM_LOWER = 522;
inline constexpr int FIELD_HK_VCM_COOLING_REF = 523;
inline constexpr int FIELD_HK_VCM_COOLING_MINUTES = 524;
inline constexpr int FIELD_HK_VCM_TRIGGERS = 525;
inline constexpr int FIELD_HK_VCM_SIDE = 526;
// Closing auction: its start and end (seconds of the day), the reference price and the band
// an order must keep to (prices).
inline constexpr int FIELD_HK_CAS_START = 527;
inline constexpr int FIELD_HK_CAS_END = 528;
inline constexpr int FIELD_HK_CAS_REF_PRICE = 529;
inline constexpr int FIELD_HK_CAS_UPPER = 530;
inline constexpr int FIELD_HK_CAS_LOWER = 531;

inline constexpr int kHKRuleFields[] = {
    FIELD_HK_VCM_REF_PRICE,  FIELD_HK_VCM_UPPER,     FIELD_HK_VCM_LOWER,
    FIELD_HK_VCM_COOLING_REF, FIELD_HK_VCM_COOLING_MINUTES, FIELD_HK_VCM_TRIGGERS,
    FIELD_HK_VCM_SIDE,       FIELD_HK_CAS_START,     FIELD_HK_CAS_END,
    FIELD_HK_CAS_REF_PRICE,  FIELD_HK_CAS_UPPER,     FIELD_HK_CAS_LOWER};

inline constexpr bool IsHKRulePriceField(int field) {
  return (field >= FIELD_HK_VCM_REF_PRICE && field <= FIELD_HK_VCM_COOLING_REF) ||
         (field >= FIELD_HK_CAS_REF_PRICE && field <= FIELD_HK_CAS_LOWER);
}

// The stocks that have these rules: exchange 7, symbol type 16.
inline constexpr int kHKRuleExchange = 7;
inline constexpr int kHKRuleSymbolType = 16;
