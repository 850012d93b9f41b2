#pragma once
// The database data types of a symbol (the engine's GetDBData) that the layers share.

// The ex-rights and dividend events, as text lines "yyyymmdd<TAB>text<TAB>kind" (kind 1
// ex-rights, 2 ex-dividend).
inline constexpr int DB_EX_RIGHTS = 44;

// The price-volume history of a symbol's past trading days: "price<TAB>volume in shares" lines
// after a first line "#DATE=yyyymmdd", the newest day they hold. Kind 9 already holds the day
// the feed shows when its date is that day.
inline constexpr int DB_PV_HISTORY = 1;
inline constexpr int DB_PV_HISTORY_DATED = 9;
// A symbol's price levels (support and resistance): "name<TAB>price" lines.
inline constexpr int DB_PRICE_LEVELS = 2;
// Information data: the texts of the price levels' names, "name<TAB>text" lines.
inline constexpr int INFO_PRICE_LEVEL_NAMES = 2;
// Information data: the dealers of the posted-quote board, "code<TAB>name" lines.
inline constexpr int INFO_POSTED_DEALERS = 5;
// Information data: the symbol categories, "id<TAB>name" lines; the id is a symbol's
// SYMQ_CATEGORY value, the colour lists hold three colours per line in this order.
inline constexpr int INFO_SYMBOL_CATEGORIES = 6;
// Information data: the Hong Kong brokers, "first<TAB>last<TAB>name" lines: the broker numbers
// from first to last (four digits, both included) belong to the named broker.
inline constexpr int INFO_HK_BROKERS = 7;
// Information data: the futures and options products, "code<TAB>name<TAB>multiplier" lines; a
// contract's product code is its quote field FIELD_PROD_CODE.
inline constexpr int INFO_PRODUCTS = 12;
// Information data: the industries of the Shanghai board rankings, "key<TAB>name" lines.
inline constexpr int INFO_RANK_INDUSTRIES = 25;
// Information data: the option products of the option board, "exchange<TAB>group<TAB>product
// <TAB>name<TAB>product symbol<TAB>hidden" lines (hidden 1 leaves the product out).
inline constexpr int INFO_OPTION_SERIES = 17;
// Information data: the futures an option product is arbitraged against, "product<TAB>future,
// future,..." lines (the first future the product's related one).
inline constexpr int INFO_OPTION_ARBITRAGE_FUTURES = 21;
// Information data: the sector groups, one line per sector index, "market name<TAB>market
// id<TAB>group flag<TAB>group name<TAB>group index<TAB>index id<TAB>index name"; group flag
// "0": a market without groups of its own.
inline constexpr int INFO_SECTOR_GROUPS = 26;
// A sector index's members: their ids joined with ",".
inline constexpr int DB_SECTOR_MEMBERS = 37;
// A symbol's components, listed as its index information window shows them: their ids joined
// with "," (the simulated market's: MVSim/SimComponents.h).
inline constexpr int DB_SECTOR_COMPONENTS = 38;

// A symbol's related symbols: "kind<TAB>ids" lines, ids comma-separated; kind 1 its derivatives
// (warrants, futures and options on it), kind 2 the symbols it is compared with.
inline constexpr int DB_RELATIONS = 35;
// Extended attribute group of a symbol's warrants: "V1=group.sub-group", the symbol-list group
// (kind 1) that lists them.
inline constexpr int EXT_ATTR_WARRANT_GROUP = 16;
// Extended attribute group of a symbol's fixed page: "PAGE=n;COLS=c;ROWS=r;SIZE=bytes;TEXT=1"
// (TEXT=1: a text page of rows x columns characters).
inline constexpr int EXT_ATTR_FIX_PAGE = 24;

// A symbol's attribute page: an HTML body ("<body>...</body>") the page shows as it stands.
inline constexpr int DB_ATTR_PAGE = 15;

// A symbol's daily history as database items, newest first: the first text of a record is its
// close; GetDBDataDate gives the newest record's date.
inline constexpr int DB_DAILY_HISTORY = 16;
// A symbol's credit-rate records (the Hong Kong page's strip): each record is a list of texts
// with a date (yyyymmdd).
inline constexpr int DB_CREDIT_RATES = 17;
