#pragma once
// The odd-lot quote of a Taiwan stock: the fields beyond those of feed/Fields.h that the
// odd-lot quote window shows, and the whole set a key reads with its quote when its symbol has
// odd-lot sessions (MVSim/SimOddQuote.h answers them). Values as every quote field: -2147483648
// for none.
#include "feed/Fields.h"

// Its trial match (list TICK_ODD_MATCHES) while one waits for the next match: time (seconds of
// the day), price, shares and side code ('1' below the last match, '2' above it).
inline constexpr int FIELD_ODD_TRIAL_TIME = 847;
// The day's odd-lot high and low, the shares traded at the bid and at the ask, and the shares
// waiting on each side of the odd-lot book in all.
inline constexpr int FIELD_ODD_HIGH = 851;
inline constexpr int FIELD_ODD_LOW = 852;
inline constexpr int FIELD_ODD_INNER_VOLUME = 855;
inline constexpr int FIELD_ODD_OUTER_VOLUME = 856;
inline constexpr int FIELD_ODD_BID_TOTAL = 858;
inline constexpr int FIELD_ODD_ASK_TOTAL = 859;

// The odd-lot quote's fields, ascending.
inline constexpr int kOddQuoteFields[] = {
    FIELD_ODD_FOOTER_COUNT, FIELD_ODD_BID, FIELD_ODD_ASK, FIELD_ODD_LAST, FIELD_ODD_VOLUME,
    // the odd-lot book: five bid prices, their shares, five ask prices, their shares
    827, 828, 829, 830, 831, 832, 833, 834, 835, 836, 837, 838, 839, 840, 841, 842, 843, 844, 845,
    846, FIELD_ODD_TRIAL_TIME, FIELD_ODD_MATCH_PRICE, FIELD_ODD_TICK_VOLUME, FIELD_ODD_REF_PRICE,
    FIELD_ODD_HIGH, FIELD_ODD_LOW, FIELD_ODD_UPPER_LIMIT, FIELD_ODD_LOWER_LIMIT,
    FIELD_ODD_INNER_VOLUME, FIELD_ODD_OUTER_VOLUME, FIELD_ODD_BID_TOTAL, FIELD_ODD_ASK_TOTAL,
    FIELD_ODD_TOTAL_VOLUME, FIELD_ODD_TIME, FIELD_ODD_CHANGE, FIELD_ODD_CHANGE_RATIO,
    FIELD_ODD_SIDE_CODE, FIELD_ODD_PREV_PRICE, FIELD_ODD_TICK_SIDE_CODE};

inline bool IsOddQuoteField(int field) {
  for (int f : kOddQuoteFields)
    if (f == field) return true;
  return false;
}

// Odd-lot quote fields that hold prices (in the symbol's decimals).
inline bool IsOddQuotePriceField(int field) {
  return field == FIELD_ODD_BID || field == FIELD_ODD_ASK || (field >= 827 && field <= 831) ||
         (field >= 837 && field <= 841) || field == FIELD_ODD_MATCH_PRICE ||
         field == FIELD_ODD_HIGH || field == FIELD_ODD_LOW;
}

// The change of the day's odd-lot shares (written with its sign) and the upper table's heading
// of the trial rows, a cell that carries no value.
inline constexpr int FIELD_ODD_VOLUME_CHANGE = 861;
inline constexpr int FIELD_ODD_TRIAL_HEADING = 6002;
