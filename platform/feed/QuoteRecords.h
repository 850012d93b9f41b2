#pragma once
// Layouts of the data blocks the simulated real-time provider writes: the base quote, trade
// records (tick list 1, also the 52-byte tick block of the tick callback), minute records (tick
// list 51), order-statistics records (tick lists 2 and 33 to 37) and field descriptions. Integers
// are little-endian int32; prices are scaled by 10^decimals of the symbol; 0x80000000 means no
// value.
#include <cstdint>

#include "win/Types.h"

// The base quote (IRTItem::GetBaseQuote): the first nBaseLen bytes of this block.
struct SimBaseQuote {
  int32_t nDate;         // 0: yyyymmdd of the trading day shown
  int32_t nTime;         // 4: seconds of the day of the last trade
  int32_t nTrades;       // 8: trades so far (tick list 1's current index)
  int32_t nReference;    // 12
  int32_t nOpen;         // 16
  int32_t nHigh;         // 20
  int32_t nLow;          // 24
  int32_t nLast;         // 28
  int32_t nTotalVolume;  // 32
  int32_t nTickVolume;   // 36
  int32_t nBid;          // 40
  int32_t nAsk;          // 44
  int32_t nLimitUp;      // 48
  int32_t nLimitDown;    // 52
  int32_t nChange;       // 56
  int32_t nAverage;      // 60
};
static_assert(sizeof(SimBaseQuote) == 64);

// One trade of tick list 1; also the tick block of IRTProxySink::OnSymbolTick.
struct SimTickRecord {
  int32_t nIndex;        // 0: position in the day's list, from 0
  int32_t nPrice;        // 4
  int32_t nVolume;       // 8
  int32_t nTotalVolume;  // 12
  int32_t nSide;         // 16: '1' at the bid, '2' at the ask, 0 for an index
  int32_t nBid;          // 20: best bid and ask after the trade
  int32_t nAsk;          // 24
  int32_t nInner;        // 28: cumulative volume at the bid
  int32_t nOuter;        // 32: cumulative volume at the ask
  int32_t nDate;         // 36: yyyymmdd
  int32_t nTime;         // 40: seconds of the day
  int32_t nHigh;         // 44: of the day so far
  int32_t nLow;          // 48
};
static_assert(sizeof(SimTickRecord) == 52);

// A futures contract's pre-market simulated matches (MVSim/SimPreMarket.h), in the trade record.
inline constexpr int TICK_PRE_MARKET_SIM = 48;

// One bar of tick list 51 (one-minute bars of the day).
struct SimMinuteRecord {
  int32_t nDate;    // 0: yyyymmdd
  int32_t nTime;    // 4: HHMM the bar ends at
  int32_t nOpen;    // 8
  int32_t nHigh;    // 12
  int32_t nLow;     // 16
  int32_t nClose;   // 20
  int32_t nVolume;  // 24
  int32_t nTrades;  // 28
};
static_assert(sizeof(SimMinuteRecord) == 32);

// GetFieldInfo: one 36-byte description per quote field.
struct SimFieldInfo {
  int16_t nField;   // 0: field id
  int16_t nLength;  // 2: bytes of its value (4)
  char szName[32];  // 4
};
static_assert(sizeof(SimFieldInfo) == 36);

// One record of the order-statistics tick lists of a market symbol (kinds 2 and 33 to 37): the
// day's cumulative figures of a part of the market up to nTime, the end of a session minute.
// Volumes are lots.
struct SimStatsRecord {
  int32_t nDate;            // 0: yyyymmdd
  int32_t nTime;            // 4: seconds of the day
  int32_t nBidOrders;       // 8: field 40
  int32_t nBidOrderVol;     // 12: field 41
  int32_t nAskOrders;       // 16: field 42
  int32_t nAskOrderVol;     // 20: field 43
  int32_t nTrades;          // 24: field 97
  int32_t nTradeVol;        // 28: field 98
  int32_t nLimitBidOrders;  // 32: field 351
  int32_t nLimitBidVol;     // 36: field 352
  int32_t nLimitAskOrders;  // 40: field 353
  int32_t nLimitAskVol;     // 44: field 354
};
static_assert(sizeof(SimStatsRecord) == 48);

// One entry of tick list 3, the day's price-volume list: the bid side's prices ascending,
// then the ask side's.
struct SimPriceVolumeRecord {
  int32_t nPrice;   // 0: field 48
  int32_t nVolume;  // 4: field 51, lots
  int32_t nSide;    // 8: field 71, '0' at the bid, '1' at the ask
};
static_assert(sizeof(SimPriceVolumeRecord) == 12);

// One alert of an alert list's tick lists 24 and 25 (MVSim/AlertFeed.h).
struct SimAlertRecord {
  int32_t nIndex;     // 0: position in the day's list, from 0
  int32_t nTime;      // 4: seconds of the day (field 47); later alerts have larger values
  int32_t nDate;      // 8: yyyymmdd
  char szSymbol[20];  // 12: the id of the symbol it names (field 108), zero-terminated
};
static_assert(sizeof(SimAlertRecord) == 32);

// One entry of a ranking symbol's tick list 10 (MVSim/RankingFeed.h), best first.
struct SimRankRecord {
  int32_t nRank;      // 0: from 1
  int32_t nValue;     // 4: what it is ranked by: change ratio (1/100 %) or volume (lots)
  int32_t nDate;      // 8: yyyymmdd
  int32_t nTime;      // 12: seconds of the day the ranking was made at (field 155)
  char szSymbol[20];  // 16: the ranked symbol's id (field 105), zero-terminated
};
static_assert(sizeof(SimRankRecord) == 36);

// One odd-lot trade of a Taiwan stock (MVSim/SimOddLot.h): the engine's tick list 58, the
// trade record (its total the day's odd-lot shares so far) and the odd-lot fields after it.
// The key also reads it as lists 60 (the matches' interval bars) and 62 (the price difference
// against the board lot), entry i of each describing the same match. The trial matches (59)
// are plain trade records.
struct SimOddLotRecord {
  SimTickRecord trade;   // 0: time 40 (field 47), price 4 (48), shares 8, side 16 '1' at the bid
  int32_t nChange;       // 52: against the odd-lot reference (field 863)
  int32_t nChangeRatio;  // 56: 1/100 % (field 864)
  int32_t nOpen;         // 60: the interval's bar from the match before (fields 511 to 513;
  int32_t nBarHigh;      // 64: the close is the price, the volumes the trade's)
  int32_t nBarLow;       // 68
  int32_t nPriceDiff;    // 72: odd-lot price less the board lot's last price (field 66)
  int32_t nReference;    // 76: the odd-lot reference and limit prices (fields 850, 853, 854)
  int32_t nLimitUp;      // 80
  int32_t nLimitDown;    // 84
  int32_t nPrevPrice;    // 88: the match before (field 867); 0 for the first
};
static_assert(sizeof(SimOddLotRecord) == 92);

// One trade of the HT tables' list TICK_HT_TRADES (MVSim/SimHT.h): the trade record and the code
// of the instrument it names (FIELD_SYMBOL_ID). TICK_HT_STATS is in the layout of SimStatsRecord
// (its four order fields; the rest 0).
struct SimHTTradeRecord {
  SimTickRecord trade;  // 0
  char szCode[20];      // 52: zero-terminated
};
static_assert(sizeof(SimHTTradeRecord) == 72);

// One entry of a Hong Kong stock's broker queue (TICK_HK_BROKER_QUEUE, MVSim/SimDealer.h), the
// bid side's levels first.
struct SimBrokerQueueRecord {
  int32_t nSide;    // 0: field 71, '0' bid, '1' ask
  int32_t nLevel;   // 4: field 1010, from 0
  int32_t nCount;   // 8: field 1011, orders at the level
  int32_t nBroker;  // 12: field 1012; FIELD_NO_VALUE for a level without brokers
};
static_assert(sizeof(SimBrokerQueueRecord) == 16);

// One deal of a money-market symbol's tick list 1 (symbol type 32, MVSim/SimMoneyMarket.h): the
// trade record (price 4 the rate, volume 8 the amount) and the deal's fields after it.
struct SimDealRecord {
  SimTickRecord trade;  // 0
  int32_t nSerial;      // 52: field 220, shared by a deal and the records amending it
  int32_t nClass;       // 56: field 221, 1 to 5
  int32_t nSubClass;    // 60: field 222, 1 to 2
  int32_t nTerm;        // 64: field 223, days
  int32_t nKind;        // 68: field 224, 0 a deal, 1 a correction, 2 a cancellation
};
static_assert(sizeof(SimDealRecord) == 72);

// One dealer quote of an emerging stock's tick list 9 (MVSim/SimEmerging.h), the buying side's
// first.
struct SimDealerQuoteRecord {
  int32_t nSide;    // 0: field 71, '0' buying, '1' selling
  int32_t nPrice;   // 4: field 48
  int32_t nLots;    // 8: field 69
  int32_t nOdd;     // 12: field 229, odd shares beside the lots
  char szCode[12];  // 16: the dealer's code (field 68), zero-terminated
};
static_assert(sizeof(SimDealerQuoteRecord) == 28);

// One corrected trade of TICK_EXPRICE (MVSim/SimTickNotes.h): the trade's position in tick list 1
// (FIELD_EXPRICE_POSITION) and its mark (FIELD_EXPRICE_KIND, a text).
struct SimExPriceRecord {
  int32_t nIndex;     // 0: position in the day's list, from 0
  int32_t nPosition;  // 4: the trade it marks
  char szKind[12];    // 8: zero-terminated
};
static_assert(sizeof(SimExPriceRecord) == 20);

// One single-price bid/ask order record of TICK_SINGLE_BA_ORDERS.
struct SimSingleBARecord {
  int32_t nIndex;     // 0: position in the day's list, from 0
  int32_t nTime;      // 4: seconds of the day (field 47)
  int32_t nPrice;     // 8: field 48
  int32_t nVolume;    // 12: field 51, lots
  int32_t nPosition;  // 16: field 198, the rows' order
};
static_assert(sizeof(SimSingleBARecord) == 20);

// One block quote of TICK_BLOCK_QUOTES.
struct SimBlockQuoteRecord {
  int32_t nBid;        // 0: field 49
  int32_t nBidVolume;  // 4: field 101, lots
  int32_t nAsk;        // 8: field 50
  int32_t nAskVolume;  // 12: field 102, lots
  char szCode[20];     // 16: the instrument (field 1), zero-terminated
};
static_assert(sizeof(SimBlockQuoteRecord) == 36);

// One row of TICK_BLOCK_DECLARED or TICK_BLOCK_MATCHED.
struct SimBlockPairRecord {
  int32_t nTime;    // 0: seconds of the day (field 47): declared, or matched
  int32_t nSide;    // 4: field 71, 0 buying, 1 selling (declarations)
  int32_t nPrice;   // 8: field 48
  int32_t nVolume;  // 12: field 51, lots
  int32_t nBand;    // 16: field 417, the pair's number from 1
  char szCode[20];  // 20: the instrument (field 1), zero-terminated
};
static_assert(sizeof(SimBlockPairRecord) == 40);
