#pragma once
// Quote field ids of the symbol key: the numbers CStockKey::GetField takes, the engine's notices
// carry and the feed providers fill. Every place that names a field uses these constants.
//
// Values are signed 32-bit. Prices are integers scaled by 10^decimals of the symbol; volumes are
// lots (contracts for futures and options, shares for Hong Kong); times are seconds of the day;
// marks are character codes.
#include <cstdint>

// The value of a field that has none.
inline constexpr int32_t FIELD_NO_VALUE = INT32_MIN;

inline constexpr int FIELD_STATUS = 5;     // trading status mark, '0' normal trading
inline constexpr int FIELD_REF_PRICE = 6;  // reference price (previous close)
inline constexpr int FIELD_OPEN_PRICE = 7;
inline constexpr int FIELD_HIGH_PRICE = 8;
inline constexpr int FIELD_LOW_PRICE = 9;
inline constexpr int FIELD_UPPER_LIMIT = 10;   // upper price limit
inline constexpr int FIELD_LOWER_LIMIT = 11;   // lower price limit
inline constexpr int FIELD_MARKET_STATE = 12;  // market-state mark: '0', '1' or '2'
inline constexpr int FIELD_PREV_VOLUME = 13;   // previous day's total volume
inline constexpr int FIELD_INNER_VOLUME = 14;  // volume traded at the bid, cumulative
inline constexpr int FIELD_OUTER_VOLUME = 15;  // volume traded at the ask, cumulative

// The five best levels: level n (1..5) is the first id of its run + n - 1.
inline constexpr int FIELD_DEPTH_LEVELS = 5;
inline constexpr int FIELD_BID_PRICE1 = 17;   // 17..21 bid prices
inline constexpr int FIELD_BID_VOLUME1 = 22;  // 22..26 bid volumes
inline constexpr int FIELD_ASK_PRICE1 = 27;   // 27..31 ask prices
inline constexpr int FIELD_ASK_VOLUME1 = 32;  // 32..36 ask volumes

inline constexpr int FIELD_BID_TOTAL = 40;  // volume of the shown bid levels
inline constexpr int FIELD_BID_COUNT = 41;  // orders behind them
inline constexpr int FIELD_ASK_TOTAL = 42;
inline constexpr int FIELD_ASK_COUNT = 43;

inline constexpr int FIELD_TIME = 47;  // time of the last trade; of a tick in every tick list
inline constexpr int FIELD_LAST_PRICE = 48;
inline constexpr int FIELD_BEST_BID = 49;
inline constexpr int FIELD_BEST_ASK = 50;
inline constexpr int FIELD_TICK_VOLUME = 51;   // volume of the last trade
inline constexpr int FIELD_TOTAL_VOLUME = 52;  // the day's volume
inline constexpr int FIELD_TRADE_SIDE = 53;    // '1' traded at the bid, '2' at the ask

inline constexpr int FIELD_AVG_PRICE = 77;        // volume-weighted average price
inline constexpr int FIELD_CHANGE = 78;           // last - reference
inline constexpr int FIELD_CHANGE_RATIO = 79;     // change in hundredths of a percent
inline constexpr int FIELD_PREV_PRICE = 82;       // price of the trade before the last
inline constexpr int FIELD_BID_SIDE_TOTAL = 106;  // sum of the five bid volumes
inline constexpr int FIELD_ASK_SIDE_TOTAL = 107;  // sum of the five ask volumes
inline constexpr int FIELD_LOT_SIZE = 128;        // trading unit: shares per lot
inline constexpr int FIELD_TRADE_COUNT = 129;     // trades of the day
