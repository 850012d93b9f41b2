#pragma once
// Numbers of the simulated market: exchanges, symbol types, quote field ids, tick-list kinds and
// history frequency codes. These are the numbers the feed providers hand to the engine, so they
// are the one place where the simulated market names them.
#include <cstdint>

namespace mvsim {

// The missing value of every integer field.
constexpr int32_t kNoValue = INT32_MIN;

// Exchange ids and their code texts (the suffix of a symbol id: "2330.TW").
constexpr int16_t kExchTW = 1;  // Taiwan stock exchange and OTC market
constexpr int16_t kExchTF = 2;  // Taiwan futures exchange
constexpr int16_t kExchHK = 7;  // Hong Kong

// Symbol types and sub types.
constexpr int kTypeStock = 1;      // Taiwan stock; sub types below
constexpr int kTypeFuture = 2;     // futures
constexpr int kTypeOption = 3;     // options; sub type 1 call, 2 put
constexpr int kTypeIndex = 7;      // index
constexpr int kTypeOverseas = 16;  // overseas stock; sub type 201 Hong Kong

constexpr int kSubListed = 0;
constexpr int kSubOtc = 1;
constexpr int kSubWarrant = 2;
constexpr int kSubEtf = 3;
constexpr int kSubCall = 1;
constexpr int kSubPut = 2;
constexpr int kSubHKStock = 201;

// Quote field ids. Prices are integers scaled by 10^decimals of the symbol; volumes are lots
// (contracts for futures and options, shares for Hong Kong); times are seconds of the day.
namespace field {
constexpr int kStatus = 5;     // character code, '0' normal trading
constexpr int kReference = 6;  // reference price (previous close)
constexpr int kOpen = 7;
constexpr int kHigh = 8;
constexpr int kLow = 9;
constexpr int kLimitUp = 10;
constexpr int kLimitDown = 11;
constexpr int kMarketMark = 12;   // character code, '0' normal
constexpr int kPrevVolume = 13;   // previous day's total volume
constexpr int kInnerVolume = 14;  // volume traded at the bid, cumulative
constexpr int kOuterVolume = 15;  // volume traded at the ask, cumulative
constexpr int kBid1 = 17;         // 17..21 bid prices, levels 1..5
constexpr int kBidVol1 = 22;      // 22..26 bid volumes
constexpr int kAsk1 = 27;         // 27..31 ask prices
constexpr int kAskVol1 = 32;      // 32..36 ask volumes
constexpr int kBidTotal = 40;     // volume of the shown bid levels
constexpr int kBidCount = 41;     // orders behind them
constexpr int kAskTotal = 42;
constexpr int kAskCount = 43;
constexpr int kTime = 47;  // time of the last trade
constexpr int kLast = 48;  // last price
constexpr int kBestBid = 49;
constexpr int kBestAsk = 50;
constexpr int kTickVolume = 51;  // volume of the last trade
constexpr int kTotalVolume = 52;
constexpr int kSide = 53;           // character code: '1' traded at the bid, '2' at the ask
constexpr int kAverage = 77;        // volume-weighted average price
constexpr int kChange = 78;         // last - reference
constexpr int kChangeRatio = 79;    // change in hundredths of a percent
constexpr int kPrevPrice = 82;      // price of the trade before the last
constexpr int kBidSideTotal = 106;  // sum of the five bid volumes
constexpr int kAskSideTotal = 107;  // sum of the five ask volumes
constexpr int kLotSize = 128;       // trading unit: shares per lot
constexpr int kTradeCount = 129;    // trades of the day
}  // namespace field

// Tick-list kinds; tick records carry the fields kTime, kLast, kTickVolume, kTotalVolume,
// kSide, kBestBid, kBestAsk, kInnerVolume and kOuterVolume.
constexpr int kTickTrades = 1;    // the day's trades
constexpr int kTickMinutes = 51;  // the day's minute bars (open, high, low, close, volume)

// History frequency codes: 1 tick; 2..7 and 17..22 minutes; 8 daily, 9 weekly, 10 monthly;
// 11..13 their adjusted forms (the same bars here: the simulated market pays no dividends);
// 14 quarterly, 15 half-yearly, 16 yearly; 24..29 alternative daily to monthly codes.
constexpr int kFreqTick = 1;
constexpr int kFreqDaily = 8;
constexpr int kFreqWeekly = 9;
constexpr int kFreqMonthly = 10;

enum class BarUnit { None, Minute, Day, Week, Month, Quarter, HalfYear, Year };
struct BarShape {
  BarUnit unit = BarUnit::None;
  int minutes = 0;  // bar length for BarUnit::Minute
};
BarShape FrequencyToBarShape(int frequency);

}  // namespace mvsim
