#pragma once
// Quote field ids of the symbol key: the numbers CStockKey::GetField takes, the engine's notices
// carry and the feed providers fill. Every place that names a field uses these constants; they
// sit at the bottom of the tree so that the simulated market, the providers, the engine, the key
// library and the program all read the same names (the record layouts beside this header).
//
// Values are signed 32-bit. Prices are integers scaled by 10^decimals of the symbol; volumes are
// lots (contracts for futures and options, shares for Hong Kong); times are seconds of the day;
// marks are character codes.
#include <cstdint>

// The value of a field that has none.
inline constexpr int32_t FIELD_NO_VALUE = INT32_MIN;

// Text fields of a key (GetFieldString gives the text; the value is 0, FIELD_NO_VALUE and an
// empty text when the key has none).
inline constexpr int FIELD_SYMBOL_ID = 1;
inline constexpr int FIELD_SYMBOL_NAME = 2;
inline constexpr int FIELD_QUOTE_DATE = 3;  // calendar time of the quote's trading date
inline constexpr int FIELD_STATUS = 5;      // trading status mark, '0' normal trading; also read
                                            // as the market code by the market tags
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
// Levels 6 to 10 of the book: level n (6..10) is the first id of its run + n - 6.
inline constexpr int FIELD_BID_PRICE6 = 231;   // 231..235 bid prices
inline constexpr int FIELD_BID_VOLUME6 = 236;  // 236..240 bid volumes
inline constexpr int FIELD_ASK_PRICE6 = 241;   // 241..245 ask prices
inline constexpr int FIELD_ASK_VOLUME6 = 246;  // 246..250 ask volumes
// The price and volume a ten-level book shows in each side's header row (and marks among the
// side's ten prices).
inline constexpr int FIELD_BID_HEADER_PRICE = 251;
inline constexpr int FIELD_ASK_HEADER_PRICE = 252;
inline constexpr int FIELD_BID_HEADER_VOLUME = 259;
inline constexpr int FIELD_ASK_HEADER_VOLUME = 260;

// Order statistics: counts and volumes of the orders on each side and of the trades. In a
// symbol's quote they are its own figures; in the statistics tick lists (TICK_STATS_*) each
// record holds the day's cumulative figures of a part of a market up to the record's time.
inline constexpr int FIELD_BID_ORDERS = 40;     // bid orders entered
inline constexpr int FIELD_BID_ORDER_VOL = 41;  // volume of those bid orders
inline constexpr int FIELD_ASK_ORDERS = 42;     // ask orders entered
inline constexpr int FIELD_ASK_ORDER_VOL = 43;  // volume of those ask orders
inline constexpr int FIELD_TRADES = 97;         // trades
inline constexpr int FIELD_TRADE_VOL = 98;      // traded volume
// The parts of 40 to 43 that were entered at the limit prices (bids at the upper limit, asks
// at the lower one); subtracted when the statistics are shown without them.
inline constexpr int FIELD_LIMIT_BID_ORDERS = 351;
inline constexpr int FIELD_LIMIT_BID_ORDER_VOL = 352;
inline constexpr int FIELD_LIMIT_ASK_ORDERS = 353;
inline constexpr int FIELD_LIMIT_ASK_ORDER_VOL = 354;
// A future's underlying market's volume by part of the market (the parts of the statistics
// lists 34 to 37), shown beside the trades of those parts.
inline constexpr int FIELD_STOCKS_VOLUME = 347;   // common stocks (list 34)
inline constexpr int FIELD_FUNDS_VOLUME = 348;    // ETFs and warrants (list 35)
inline constexpr int FIELD_ETF_VOLUME = 349;      // ETFs (list 36)
inline constexpr int FIELD_WARRANT_VOLUME = 350;  // warrants (list 37)
// Figures the order statistics tables compute from those above (a symbol's quote may hold them
// too), and the index statistics' fifth column.
inline constexpr int FIELD_ORDER_COUNT_DIFF = 115;  // 40 - 42
inline constexpr int FIELD_ORDER_VOL_DIFF = 116;    // 41 - 43
inline constexpr int FIELD_TRADE_AVG = 119;         // 98 / 97
inline constexpr int FIELD_AVG_ORDER_DIFF = 120;    // 117 - 118
inline constexpr int FIELD_STATS_RISE = 122;
inline constexpr int FIELD_STATS_FALL = 123;
inline constexpr int FIELD_STATS_NET = 311;

inline constexpr int FIELD_TIME = 47;  // time of the last trade; of a record in every tick list
inline constexpr int FIELD_LAST_PRICE = 48;
inline constexpr int FIELD_BEST_BID = 49;
inline constexpr int FIELD_BEST_ASK = 50;
inline constexpr int FIELD_TICK_VOLUME = 51;   // volume of the last trade
inline constexpr int FIELD_TOTAL_VOLUME = 52;  // the day's volume
inline constexpr int FIELD_TRADE_SIDE = 53;    // '1' traded at the bid, '2' at the ask
// One of the figures 56 to 60 that the quote detail's second view reads from tick list 45 (this
// one from its last entry). It is not the change ratio (FIELD_CHANGE_RATIO, 79): a notice that
// carries it leaves the quote list's ratio cells (160, 161) as they are.
inline constexpr int FIELD_TICK45_LAST = 58;
inline constexpr int FIELD_ODD_PRICE_DIFF = 66;  // price difference of the odd-lot list (62)
inline constexpr int FIELD_TEXT = 99;            // a text, drawn in the text font

inline constexpr int FIELD_AVG_PRICE = 77;        // volume-weighted average price
inline constexpr int FIELD_CHANGE = 78;           // last - reference
inline constexpr int FIELD_CHANGE_RATIO = 79;     // change in hundredths of a percent
// Signed figures in hundredths the engine gives for the columns of the sector lists, and a value
// whose text is drawn in the field value colour; the simulated market serves none of them.
inline constexpr int FIELD_SECTOR_FIGURE_A = 199;
inline constexpr int FIELD_SECTOR_FIGURE_B = 200;
inline constexpr int FIELD_SECTOR_FIGURE_C = 201;
inline constexpr int FIELD_COLOURED_VALUE = 225;
inline constexpr int FIELD_PREV_PRICE = 82;       // price of the trade before the last
inline constexpr int FIELD_BID_SIDE_TOTAL = 106;  // sum of the five bid volumes
inline constexpr int FIELD_ASK_SIDE_TOTAL = 107;  // sum of the five ask volumes
inline constexpr int FIELD_LOT_SIZE = 128;        // trading unit: shares per lot
inline constexpr int FIELD_TRADE_COUNT = 129;     // trades of the day
// A column of the tick pane's derivatives list whose cells stay blank (measured as "--").
inline constexpr int FIELD_LIST_SPACER = 121;
// The calendar dates of the first and the second session of the trading day.
inline constexpr int FIELD_SESSION_DATE_A = 124;
inline constexpr int FIELD_SESSION_DATE_B = 125;
inline constexpr int FIELD_AREA = 136;  // the symbol's area text, as a static field
// Option and warrant lists: the related symbol's text, the ratio against the underlying, and the
// bar of the change ratio (drawn from field 79).
inline constexpr int FIELD_RELATED_SYMBOL = 159;
// A sector index's quote carries under the same id its share of the volume of every sector of
// its group today, in hundredths of a percent (the key's text is the plain number), and its
// share of the day before as a fraction in ten-thousandths (MVSim/SimSectors.h).
inline constexpr int FIELD_VOLUME_SHARE = FIELD_RELATED_SYMBOL;
inline constexpr int FIELD_REF_SHARE = 177;
inline constexpr int FIELD_UNDERLYING_RATIO = 160;
inline constexpr int FIELD_RATIO_BAR = 161;
inline constexpr int FIELD_PROD_CODE = 184;  // the product code of a futures or option contract
inline constexpr int FIELD_CALL_PUT = 207;    // "C" call, "P" put (options and warrants)
// The underlying (the spot) of a derivative: its id, a value field, the title field that asks for
// spot keys, and the spot's value the contract reads.
inline constexpr int FIELD_UNDERLYING = 208;
// The strike of an option or warrant: a value field, in the underlying's price scale.
inline constexpr int FIELD_STRIKE = 210;
inline constexpr int FIELD_SPOT_TITLE = 213;
inline constexpr int FIELD_SPOT_QUOTE = 219;
// A money-market deal (tick list 1 of symbol type 32): its serial, shared by the deal and its
// correction or cancellation records; its class (1-5), sub-class (1-2) and term; the record's
// kind (1 a correction, 2 a cancellation, any other an ordinary deal).
inline constexpr int FIELD_DEAL_SERIAL = 220;
inline constexpr int FIELD_DEAL_CLASS = 221;
inline constexpr int FIELD_DEAL_SUB_CLASS = 222;
inline constexpr int FIELD_DEAL_TERM = 223;
inline constexpr int FIELD_DEAL_RECORD_KIND = 224;
inline constexpr int FIELD_PROBE = 452;           // the field the trade-data load touches
inline constexpr int FIELD_TRIAL_TIME = 467;      // time in the trial-match state (for 47)
inline constexpr int FIELD_TICK_DATE = 535;       // calendar date of a tick (tick types 7, 44, 45)
inline constexpr int FIELD_PRICE_DIFF = 644;      // price difference of tick list 55
inline constexpr int FIELD_EXCH_MARKET = 714;     // the market within the exchange (end-of-day)
inline constexpr int FIELD_BOARD = 826;           // board mark, '1' or '2'
inline constexpr int FIELD_MARKET_CODE = 872;     // market-code mark, '2', '3' or '7'

// Fields the quote rules read by name (qo/quote/QuoteFieldRules.cpp holds what each one does).
inline constexpr int FIELD_TICK45_A = 56;
inline constexpr int FIELD_TICK45_B = 57;
inline constexpr int FIELD_TICK45_A2 = 59;
inline constexpr int FIELD_TICK45_B2 = 60;
// The third pair of the list's figures (the minute data of TA data type 19).
inline constexpr int FIELD_TICK45_A3 = 61;
inline constexpr int FIELD_TICK45_B3 = 62;
inline constexpr int FIELD_BUY_RATIO = 80;
inline constexpr int FIELD_CURRENCY = 81;
inline constexpr int FIELD_BID_TOTAL = 101;
inline constexpr int FIELD_ASK_TOTAL = 102;
inline constexpr int FIELD_PRICE_PAIR = 103;
inline constexpr int FIELD_PREV_PRICE_PAIR = 104;
inline constexpr int FIELD_BOARD_VALUE_A = 114;
inline constexpr int FIELD_BID_AVG_ORDER = 117;
inline constexpr int FIELD_ASK_AVG_ORDER = 118;
inline constexpr int FIELD_WARRANT_SPOT_PRICE = 141;
inline constexpr int FIELD_BOARD_VALUE_B = 151;
inline constexpr int FIELD_UNIT_AMOUNT = 163;
inline constexpr int FIELD_SYMBOL_UNIT = 176;
inline constexpr int FIELD_LOT_TEXT = 186;
// A type-6 symbol's derived orders: a price and a volume on each side.
inline constexpr int FIELD_DERIVED_BID_PRICE = 193;
inline constexpr int FIELD_BID_DEPTH_VOLUME = 194;
inline constexpr int FIELD_DERIVED_ASK_PRICE = 195;
inline constexpr int FIELD_ASK_DEPTH_VOLUME = 196;
inline constexpr int FIELD_ODD_BID = 226;
inline constexpr int FIELD_ODD_ASK = 227;
inline constexpr int FIELD_ODD_LAST = 228;
inline constexpr int FIELD_ODD_VOLUME = 229;
inline constexpr int FIELD_SPOT_LAST = 268;
inline constexpr int FIELD_SPOT_CHANGE = 269;
inline constexpr int FIELD_SPOT_CHANGE_RATIO = 270;
inline constexpr int FIELD_BID_SUM = 387;
inline constexpr int FIELD_ASK_SUM = 391;
inline constexpr int FIELD_TRIAL_LAST = 468;
inline constexpr int FIELD_TRIAL_TICK_VOLUME = 469;
inline constexpr int FIELD_TRIAL_TOTAL_VOLUME = 470;
inline constexpr int FIELD_TRIAL_TRADE_SIDE = 473;
inline constexpr int FIELD_TRIAL_CHANGE = 479;
inline constexpr int FIELD_TRIAL_CHANGE_RATIO = 480;
inline constexpr int FIELD_BID_LOTS1 = 675;
inline constexpr int FIELD_ASK_LOTS1 = 685;
inline constexpr int FIELD_BID_FRACTION1 = 690;
inline constexpr int FIELD_ASK_FRACTION1 = 695;
inline constexpr int FIELD_ODD_BID_PRICE1 = 827;
inline constexpr int FIELD_ODD_ASK_PRICE1 = 837;
inline constexpr int FIELD_ODD_MATCH_PRICE = 848;
inline constexpr int FIELD_ODD_TICK_VOLUME = 849;
inline constexpr int FIELD_ODD_CHANGE = 863;
inline constexpr int FIELD_ODD_CHANGE_RATIO = 864;
inline constexpr int FIELD_ODD_SIDE_CODE = 865;
inline constexpr int FIELD_ODD_PREV_PRICE = 867;
inline constexpr int FIELD_ODD_TICK_SIDE_CODE = 871;
inline constexpr int FIELD_MESSAGE = 1000;
inline constexpr int FIELD_TOTAL_VOLUME_FRACTION = 1001;
inline constexpr int FIELD_BID_VOLUME_FRACTION = 1002;
inline constexpr int FIELD_ASK_VOLUME_FRACTION = 1003;
inline constexpr int FIELD_PREV_VOLUME_FRACTION = 1004;

// Fields of a record of the one-minute bar list (TICK_MINUTES): FIELD_TIME is the bar's end
// (seconds of the day), FIELD_OPEN_PRICE, FIELD_HIGH_PRICE, FIELD_LOW_PRICE and
// FIELD_LAST_PRICE its prices, FIELD_TICK_VOLUME its volume, FIELD_TRADE_COUNT its trades.

// Tick lists of a symbol key (the tick ids of CStockKey::UpdateTick and GetTickField).
inline constexpr int TICK_TRADES = 1;  // the day's trades of the symbol
// Order statistics of a market symbol ("TSE.TW", "OTC.TW"), one record per minute of the
// session with the fields 40 to 43, 97, 98 and 351 to 354 as of the record's time (field 47).
inline constexpr int TICK_STATS_MARKET = 2;    // the whole market, as reported with the index
inline constexpr int TICK_STATS_ALL = 33;      // every security of the market
inline constexpr int TICK_STATS_STOCKS = 34;   // common stocks (33 without 35)
inline constexpr int TICK_STATS_FUNDS = 35;    // ETFs and warrants (36 + 37)
inline constexpr int TICK_STATS_ETF = 36;      // ETFs
inline constexpr int TICK_STATS_WARRANT = 37;  // warrants
inline constexpr int TICK_MINUTES = 51;        // the day's one-minute bars of the symbol
// The day's price-volume list of a symbol: per side and price the volume traded there so far
// (FIELD_LAST_PRICE, FIELD_TICK_VOLUME, FIELD_BROKER_SIDE '0' at the bid, '1' at the ask), made
// anew as a whole with every trade.
inline constexpr int TICK_PRICE_VOLUME = 3;
// The day's trades as the price-volume windows read them: the records of TICK_TRADES (price
// FIELD_LAST_PRICE, volume FIELD_TICK_VOLUME, ...), announced by tick-list changes of its own.
inline constexpr int TICK_PV_TRADES = 54;
// Extended-price ticks of some derivatives: trades outside the board list, each naming the trade
// it is shown before (FIELD_EXPRICE_POSITION, an index of TICK_TRADES) and its kind
// (FIELD_EXPRICE_KIND, a text: "標" marks a corrected trade, which the charts leave out). The
// simulated market has a few corrected trades of one symbol (MVSim/SimTickNotes.h).
inline constexpr int TICK_EXPRICE = 28;
// A Shanghai symbol's single-price bid/ask order records: FIELD_TIME, FIELD_LAST_PRICE,
// FIELD_TICK_VOLUME and the record's position among them (FIELD_EXPRICE_POSITION).
inline constexpr int TICK_SINGLE_BA_ORDERS = 32;
// The block trades of a Taiwan stock, the HT tables' other lists, each row naming its
// instrument (FIELD_SYMBOL_ID): the block quotes (FIELD_BEST_BID, FIELD_BID_TOTAL,
// FIELD_BEST_ASK, FIELD_ASK_TOTAL), made anew as a whole; the paired declarations still open
// (FIELD_BROKER_SIDE 0 buying, 1 selling, FIELD_LAST_PRICE, FIELD_TICK_VOLUME), made anew as a
// whole; and the matched pairs (FIELD_TIME, FIELD_LAST_PRICE, FIELD_TICK_VOLUME), which grow.
// A pair's rows share FIELD_BAND_GROUP.
inline constexpr int TICK_BLOCK_QUOTES = 53;
inline constexpr int TICK_BLOCK_DECLARED = 43;
inline constexpr int TICK_BLOCK_MATCHED = 42;
// Call-auction lists of a Taiwan stock, in the layout of TICK_TRADES: the board's trial matches
// before the opening and the close, the odd-lot trades and the odd-lot trial matches. The
// odd-lot trades also carry their change and change ratio against the odd-lot reference
// (FIELD_ODD_CHANGE, FIELD_ODD_CHANGE_RATIO) and the difference against the board lot
// (FIELD_ODD_PRICE_DIFF).
inline constexpr int TICK_TRIAL_MATCHES = 49;
inline constexpr int TICK_ODD_TRADES = 58;
inline constexpr int TICK_ODD_MATCHES = 59;
// The tick pane's HT and HTS tables of a Taiwan stock: its trades with the code of the
// instrument each names (FIELD_SYMBOL_ID, a text), and its order statistics by minute
// (FIELD_BID_ORDERS to FIELD_ASK_ORDER_VOL). An HT list's ticks that share FIELD_BAND_GROUP
// are shown as one band.
inline constexpr int TICK_HT_TRADES = 39;
inline constexpr int TICK_HT_STATS = 40;
inline constexpr int FIELD_BAND_GROUP = 417;
inline constexpr int FIELD_EXPRICE_KIND = 197;
inline constexpr int FIELD_EXPRICE_POSITION = 198;
// List symbols of the market: an alert list's tick lists name the symbol of each alert, a
// ranking's tick list its ranked symbols, best first. FIELD_TIME of an alert is its time
// (seconds of the day; later alerts have larger values). A ranking's FIELD_RANK_TIME (its quote
// and each entry) is the time it was made at, FIELD_RANK_VALUE what an entry is ranked by.
// The symbol fields are texts (GetTickFieldString).
inline constexpr int TICK_ALERTS = 24;
inline constexpr int TICK_ALERTS2 = 25;
inline constexpr int TICK_RANKING = 10;
inline constexpr int FIELD_RANK_SYMBOL = 105;
inline constexpr int FIELD_ALERT_SYMBOL = 108;
inline constexpr int FIELD_RANK_TIME = 155;
inline constexpr int FIELD_RANK_VALUE = 156;
// The same bars as the intraday chart reads them: FIELD_TIME is the minute's start, then the
// minute fields below, and the day's volume up to the minute's end.
inline constexpr int TICK_CHART_MINUTES = 50;
inline constexpr int FIELD_MINUTE_OPEN = 511;
inline constexpr int FIELD_MINUTE_HIGH = 512;
inline constexpr int FIELD_MINUTE_LOW = 513;
inline constexpr int FIELD_MINUTE_CLOSE = 514;
inline constexpr int FIELD_MINUTE_VOLUME = 515;
inline constexpr int FIELD_MINUTE_CUM_VOLUME = 517;
// Of the odd-lot minutes (list 60): the odd-lot price less the board lot's.
inline constexpr int FIELD_MINUTE_ODD_DIFF = 518;

// Per-tick fields the intraday chart's indicators read: of the average-price minutes (list 55)
// and of the linked key's list 38.
inline constexpr int FIELD_OUTER_TRADES = 723;  // trades at the ask, cumulative
inline constexpr int FIELD_INNER_TRADES = 722;  // trades at the bid, cumulative
inline constexpr int FIELD_LINKED_VALUE = 357;  // the linked symbol's value

// Quote-list columns drawn as pictures rather than texts.
inline constexpr int FIELD_TREND_MARKS = 126;  // the last trades as up, down and equal marks
inline constexpr int FIELD_KBAR = 253;         // the day's candle

// Fields of the symbol table: the query codes of its look-ups (CSymbolTableMgr::LookUpSymbol*,
// the hub's LookUpSymbolValue).
enum {
  SYMQ_ID = 1,          // the symbol id
  SYMQ_NAME = 2,        // the name
  SYMQ_CODE = 3,        // the code without exchange suffix
  SYMQ_ENGLISH = 4,     // the English name
  SYMQ_KIND = 110,      // int: symbol kind (symbol type)
  SYMQ_SUBTYPE = 111,   // int: sub type
  SYMQ_EXCHANGE = 112,  // int: exchange id; text: the exchange code ("TW")
  SYMQ_CATEGORY =
      172,  // int: category 1 stocks, 2 futures, 3 options, 4 indexes, 5 foreign, 6 other
  SYMQ_DECIMALS = 1005,    // int: the decimals of the symbol's prices
  SYMQ_PRICE_STEP = 1006,  // int: the kind of the symbol's price steps
};

// Fields the windows read by name outside the quote rules' table.
// The broker list's entries (tick list 9): the broker's code text, its volume and its side
// ('0' buying).
inline constexpr int FIELD_BROKER_CODE = 68;
inline constexpr int FIELD_BROKER_VOLUME = 69;
inline constexpr int FIELD_BROKER_SIDE = 71;
// The dealer quotes of emerging stocks and posted quotes (FIELD_BROKER_CODE, FIELD_BROKER_VOLUME
// in lots, FIELD_ODD_VOLUME, FIELD_LAST_PRICE, FIELD_BROKER_SIDE '0' buying).
inline constexpr int TICK_DEALER_QUOTES = 9;
// The Hong Kong broker queue, the list a Hong Kong stock reads for TICK_DEALER_QUOTES
// (CStockKey::ModifyHKTickID): one record per broker of a price level, FIELD_BROKER_SIDE '0' the
// bid queue, '1' the ask queue; a level without brokers has one record whose broker is missing.
inline constexpr int TICK_HK_BROKER_QUEUE = 29;
// The order queues at the best bid and the best ask: one value (FIELD_LAST_PRICE) a record, the
// price first, then the number of orders, their volumes head first and the update commands.
inline constexpr int TICK_ORDER_QUEUE_BID = 30;
inline constexpr int TICK_ORDER_QUEUE_ASK = 31;
inline constexpr int FIELD_QUEUE_LEVEL = 1010;   // 0 the best level
inline constexpr int FIELD_QUEUE_COUNT = 1011;   // orders queued at the level
inline constexpr int FIELD_QUEUE_BROKER = 1012;  // the broker's number
// The day's large-trade volumes, shown in the up colour (72) and the down colour (74).
inline constexpr int FIELD_LARGE_UP_VOLUME = 72;
inline constexpr int FIELD_LARGE_DOWN_VOLUME = 74;
// The price difference the quote table shows (FIELD_ODD_PRICE_DIFF in the odd-lot lists).
inline constexpr int FIELD_QUOTE_PRICE_DIFF = 217;
// Two more fields of the quote detail table's stock rows: the open interest (shown as 未平倉) and
// the limit-up field shown beside the outer volume.
inline constexpr int FIELD_OPEN_INTEREST = 96;
inline constexpr int FIELD_QUOTE_LIMIT_UP = 206;
// A second column of trend marks, drawn even when the symbol has no trades to mark.
inline constexpr int FIELD_TREND_MARKS_B = 168;
// Alternatives to the symbol's name a name column may show instead of FIELD_SYMBOL_NAME: the short
// name and the English short name (the English and the full name are 155 and 156, which the
// ranking lists also read as FIELD_RANK_TIME and FIELD_RANK_VALUE).
inline constexpr int FIELD_SHORT_NAME = 164;
inline constexpr int FIELD_ENGLISH_SHORT_NAME = 157;
// Two figures an emerging stock shows with two decimals.
inline constexpr int FIELD_EMG_TWO_DECIMAL_A = 180;
inline constexpr int FIELD_EMG_TWO_DECIMAL_B = 181;
// A second text field, drawn in the text font like FIELD_TEXT.
inline constexpr int FIELD_TEXT_B = 100;
// Two texts a cell shows only for a symbol of an exchange the user is entitled to.
inline constexpr int FIELD_ENTITLED_TEXT_A = 134;
inline constexpr int FIELD_ENTITLED_TEXT_B = 135;
// Four more texts a cell shows left-aligned, emptied rather than cut when it is too narrow.
inline constexpr int FIELD_CELL_TEXT_A = 380;
inline constexpr int FIELD_CELL_TEXT_B = 382;
inline constexpr int FIELD_CELL_TEXT_C = 385;
inline constexpr int FIELD_CELL_TEXT_D = 386;
// The simulated-match word, shown while the trading status (FIELD_STATUS) is '3'.
inline constexpr int FIELD_SIM_MATCH_TEXT = 393;
// Option and warrant figures of the key's readers (CStockKey::GetOptFieldString and
// GetWarrantFieldString, from the underlying's key and price); the quote field rules say how each
// is shown. The figures 141 to 143 are FIELD_WARRANT_SPOT_PRICE and the key library's
// FIGURE_STRIKE and FIGURE_MONEYNESS.
inline constexpr int FIELD_OPT_FIGURE_A = 137;
inline constexpr int FIELD_OPT_FIGURE_B = 138;
inline constexpr int FIELD_OPT_FIGURE_C = 139;
inline constexpr int FIELD_OPT_FIGURE_D = 140;
inline constexpr int FIELD_OPT_FIGURE_E = 144;
inline constexpr int FIELD_OPT_FIGURE_F = 265;
inline constexpr int FIELD_OPT_FIGURE_G = 266;
inline constexpr int FIELD_OPT_FIGURE_H = 267;
inline constexpr int FIELD_OPT_FIGURE_I = 271;
// Two whole-number figures of options and warrants (the double reader's value, shown as "%d").
inline constexpr int FIELD_OPT_WHOLE_A = 272;
inline constexpr int FIELD_OPT_WHOLE_B = 273;
// Four more option and warrant figures the option board offers as columns.
inline constexpr int FIELD_OPT_FIGURE_J = 145;
inline constexpr int FIELD_OPT_FIGURE_K = 146;
inline constexpr int FIELD_OPT_FIGURE_L = 147;
inline constexpr int FIELD_OPT_FIGURE_M = 148;
// Two signed figures: 37 is measured and shown with "+" before a positive value in the quote
// detail, 38 in the quote list, where it is also coloured by its sign.
inline constexpr int FIELD_SIGNED_FIGURE_A = 37;
inline constexpr int FIELD_SIGNED_FIGURE_B = 38;
// A second reference price, coloured as a price; the reference some readers take.
inline constexpr int FIELD_ALT_REF_PRICE = 39;
// The key's stock value, shown as a volume or an amount.
inline constexpr int FIELD_STOCK_VALUE = 158;
// Two more prices the order's price picker offers after the limits and the last price.
inline constexpr int FIELD_PICKER_PRICE_A = 174;
inline constexpr int FIELD_PICKER_PRICE_B = 175;
// The odd-lot board: its first bid and ask volumes (levels 1..5 as FIELD_ODD_BID_PRICE1 and
// FIELD_ODD_ASK_PRICE1), its reference price (the base of the odd-lot charts) and its limit
// prices, which the odd-lot prices are coloured against.
inline constexpr int FIELD_ODD_BID_VOLUME1 = 832;  // 832..836
inline constexpr int FIELD_ODD_ASK_VOLUME1 = 842;  // 842..846
inline constexpr int FIELD_ODD_REF_PRICE = 850;
inline constexpr int FIELD_ODD_UPPER_LIMIT = 853;
inline constexpr int FIELD_ODD_LOWER_LIMIT = 854;
// The count the odd-lot time-and-sales list's footer shows beside the after-hours trade.
inline constexpr int FIELD_ODD_FOOTER_COUNT = 16;
// The odd-lot quote's day volume (shares), last match time, and its market-state marks.
inline constexpr int FIELD_ODD_TOTAL_VOLUME = 860;
inline constexpr int FIELD_ODD_TIME = 862;
// Two more views of the odd-lot trades (TICK_ODD_TRADES): their interval bars (the minute
// fields) and the price difference against the board lot (FIELD_ODD_PRICE_DIFF); entry i of
// each describes the same match as entry i of the trades.
inline constexpr int TICK_ODD_MINUTES = 60;
inline constexpr int TICK_ODD_PRICE_DIFF = 62;
// Hong Kong quote summary: the ratio (a share of 1 or a multiple), the earnings per share the
// price is divided by, and the server's information texts (two facts, an industry and its
// group).
inline constexpr int FIELD_HK_RATIO = 132;
inline constexpr int FIELD_HK_EARNINGS = 130;
inline constexpr int FIELD_HK_INFO_A = 188;
inline constexpr int FIELD_HK_INFO_B = 189;
inline constexpr int FIELD_HK_INFO_GROUP = 190;
inline constexpr int FIELD_HK_INFO_INDUSTRY = 191;
