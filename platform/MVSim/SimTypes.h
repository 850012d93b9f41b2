#pragma once
// Numbers of the simulated market: exchanges, symbol types, tick-list kinds and history
// frequency codes. These are the numbers the feed providers hand to the engine, so they are the
// one place where the simulated market names them. Quote field ids are the symbol key's
// (feed/Fields.h).
#include <cstdint>

namespace mvsim {

// Exchange ids and their code texts (the suffix of a symbol id: "2330.TW").
constexpr int16_t kExchTW = 1;  // Taiwan stock exchange and OTC market
constexpr int16_t kExchTF = 2;  // Taiwan futures exchange
constexpr int16_t kExchHK = 7;  // Hong Kong
constexpr int16_t kExchSH = 8;  // Shanghai: ten price levels a side and the side headers
// A futures exchange that numbers its own kinds (6 futures, 9 options) and runs a pre-market
// simulation before its opening (SimPreMarket.h).
constexpr int16_t kExchFE = 3;

// Symbol types and sub types.
constexpr int kTypeStock = 1;      // Taiwan stock; sub types below
constexpr int kTypeFuture = 2;     // futures
constexpr int kTypeOption = 3;     // options; sub type 1 call, 2 put
constexpr int kTypeIndex = 7;      // index
constexpr int kTypeOverseas = 16;  // overseas stock; sub type 201 Hong Kong
constexpr int kTypeMoneyMarket = 32;  // a money-market deal feed or rate (SimMoneyMarket.h)
// The kinds of exchange kExchFE: a futures contract (sub type 1 would be a spread) and an option.
constexpr int kTypeFEFuture = 6;
constexpr int kTypeFEOption = 9;
constexpr int kSubFESpread = 1;
// A list symbol of the market (an alert list, a ranking): it trades nothing; its tick lists
// name other symbols (CSymbolMaster::Lists).
constexpr int kTypeList = 99;
constexpr int kSubAlertList = 1;
constexpr int kSubRanking = 2;

constexpr int kSubListed = 0;
constexpr int kSubOtc = 1;
constexpr int kSubWarrant = 2;
constexpr int kSubEtf = 3;
constexpr int kSubCall = 1;
constexpr int kSubPut = 2;
constexpr int kSubHKStock = 201;

// Trading states of a quote (FIELD_STATUS): trading from the first session's opening to the
// last session's close (a break between sessions included), before the opening and after the
// close otherwise.
constexpr int32_t kStateTrading = '0';
constexpr int32_t kStateBeforeOpen = 10;
constexpr int32_t kStateClosed = 11;

// Tick-list kinds; tick records carry the fields FIELD_TIME, FIELD_LAST_PRICE, FIELD_TICK_VOLUME,
// FIELD_TOTAL_VOLUME, FIELD_TRADE_SIDE, FIELD_BEST_BID, FIELD_BEST_ASK, FIELD_INNER_VOLUME and
// FIELD_OUTER_VOLUME.
constexpr int kTickTrades = 1;    // the day's trades
constexpr int kTickMinutes = 51;  // the day's minute bars (open, high, low, close, volume)
constexpr int kTickRanking = 10;  // a ranking symbol's entries, best first (RankingFeed.h)

// Board marks of a quote's market state (SimSymbol::boardMark).
constexpr char kBoardNormal = '0';
constexpr char kBoardFullDelivery = '1';

// Extended attribute group of a symbol's pre-market simulation: "V1=HHMMhhmm" (and "V2=..."),
// the periods of its simulated matches (SimPreMarket.h).
constexpr int kExtAttrSimPeriods = 23;

// Order-statistics lists of the market symbols TSE.TW and OTC.TW (MarketStats.h): one record per
// minute of the market's session with the day's cumulative figures of a part of the market.
constexpr int kTickStatsMarket = 2;    // the market's totals, without the limit-price parts
constexpr int kTickStatsAll = 33;      // every member
constexpr int kTickStatsStocks = 34;   // common stocks
constexpr int kTickStatsFunds = 35;    // ETFs and warrants
constexpr int kTickStatsEtf = 36;      // ETFs
constexpr int kTickStatsWarrant = 37;  // warrants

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
