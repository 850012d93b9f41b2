#pragma once
// The records of the Shanghai board rankings (MVSim/SimRankSymbols.h): rank symbols such as
// "01AB.SH" whose tick list 1 holds ranked rows and, for an industry ranking, whose tick list 28
// holds the member rows of every industry one after the other. One layout serves both lists;
// a cell a ranking does not fill holds FIELD_NO_VALUE and a text it does not fill is empty.
#include <cstdint>

#include "feed/Fields.h"

inline constexpr int TICK_RANK_ROWS = 1;      // the ranked rows of a board rank symbol
inline constexpr int TICK_RANK_MEMBERS = 28;  // an industry ranking's members, industry by industry

// Fields of a board rank row (the symbol's code is FIELD_SYMBOL_ID, a text).
inline constexpr int FIELD_RANK_VOLUME = FIELD_TICK_VOLUME;  // 51: lots (industries: amount)
inline constexpr int FIELD_RANK_PRICE = FIELD_LAST_PRICE;    // 48: a price of the symbol
inline constexpr int FIELD_RANK_AMOUNT_LOTS = 149;           // lots of the amount
inline constexpr int FIELD_RANK_AMOUNT_PRICE = 150;          // average price in 1/100
inline constexpr int FIELD_RANK_ORDERS = 255;                // number of orders
inline constexpr int FIELD_RANK_MEMBER_COUNT = 256;          // an industry's members in list 28
inline constexpr int FIELD_RANK_ORDER_TIME = 258;            // "HH:MM:SS" of a single order

struct SimBoardRankRecord {
  int32_t nRank;         // 0: from 1
  int32_t nOrders;       // 4: field 255
  int32_t nVolume;       // 8: field 51
  int32_t nAmountPrice;  // 12: field 150
  int32_t nAmountLots;   // 16: field 149
  int32_t nMembers;      // 20: field 256
  int32_t nPrice;        // 24: field 48
  char szTime[12];       // 28: field 258, zero-terminated
  char szCode[16];       // 40: field 1, the code without exchange ("600036") or industry key
};
static_assert(sizeof(SimBoardRankRecord) == 56);
