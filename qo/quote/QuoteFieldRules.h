#pragma once
// The rules of every quote field in one table: the field a cell really reads (with the alternate
// fields of listed stocks), how the quote list, the drawn cells and the quote detail print it, how
// they colour it, and how the quote list sorts it. The quote functions look their field up here
// and switch on the kind the row names; a field without a row takes the defaults below. The
// table also says which trade a click on a field's cell starts.

#include <cstdint>

class CStockKey;

// The quote list cell (FormatCell).
enum class QuoteListPrint : uint8_t {
  Default,          // read the source (the alternate field of a listed stock)
  Special,          // option and warrant cells: FormatSpecialCell fills them
  DepthVolume,      // read; emerging stocks in shares, else post-formatted
  KeyVolume,        // read the alternate; post-formatted
  KeyVolumeSide,    // the same, with the trade side as companion
  BestQuote,        // read; the best quote's own companion
  DoubleText,       // the text of the double reader; the value is its length
  LargeVolume,      // read; emerging or post-formatted for the scaled kinds
  BuySellRatio,     // read unless the kind or the time has none
  Currency,         // the currency text, for an entitled exchange
  SideTotal,        // read; the side's two totals as companion
  OptWarrantText,   // the option or warrant reader's text
  Entitled,         // read for an entitled exchange, else "--"
  EntitledText,     // the text for an entitled exchange, no value
  StockValue,       // the stock value as volume or amount
  RatioText,        // the double reader's text, the value times 10000
  UnitValue,        // read; in units of its own key field
  LotText,          // the lot text of the symbol's information
  CallPut,          // the call or put word
  Underlying,       // the underlying's display name
  OddQuote,         // read; the odd-lot best quote as companion
  LotVolume,        // read; emerging stocks as read, else the alternate post-formatted
  NoIndexValue,     // none for the index kinds 13 and 14, else read
  SimMatch,         // the simulated-match word while the status says so
  KeyQuote,         // read; formatted by the key's quote format
  StockValueField,  // a stock value field as volume or amount
  Signed,           // read; "+" before a positive value
};

// The drawn cell's text (GetQuoteCellText and GetListCellText).
enum class QuoteCellPrint : uint8_t {
  Default,       // read; key-formatted where the traits say so
  Symbol,        // the row's symbol id or name
  Volume,        // read; key-formatted
  SideVolume,    // the first level's volume of the side, key-formatted
  LargeVolume,   // read; key-formatted for the scaled kinds
  Change,        // the source's text, variant 1
  ChangeRatio,   // the source's text, variant 2
  BuySellRatio,  // read unless the kind or the time has none
  RefPrice,      // read; no colour without a text
  OrderFigure,   // read; no colour without a text
  Blank,         // nothing, no colour
  SymbolColour,  // read, in the symbol's colour
  StockValue,    // the stock value as volume or abbreviated amount
  UnitValue,     // read; in units of its own key field
  Read,          // read as it is
};

// What the drawn cell shows beside or instead of its text.
enum class QuoteCellPaint : uint8_t {
  Text,
  UnderlyingBar,  // a positive bar of the value
  RatioBar,       // a signed bar of the value
  TrendMarks,     // the last trades as marks
  PriceMarks,     // the status mark and the limit background of the odd-lot prices
  BuySellBar,     // the buy share as a bar
};

// The quote detail's value text (GetTickQuoteValueText).
enum class QuoteDetailPrint : uint8_t {
  None,          // no text of its own
  Price,         // the text; "--" when the price check fails
  LotVolume,     // the raw value in the quote format (the alternate of a listed stock)
  ScaledVolume,  // the raw value in the quote format with the volume scale
  Text,          // the source's text; "--" without a value
  Tick45Last,    // view 2 of futures: the last entry of tick list 45
  Pair,          // futures: two texts joined by "/"
  OrderAverage,  // view 2 of futures: the reduced average order size
  Orders,        // the text; view 2 of futures: reduced counts
  FuturesText,   // the text; "--" for futures in status '1'
  Time,          // the time text while the symbol traded
  Last,          // the last price (the best bid for kind 17)
  Double,        // the double reader's text
  KeyNumber,     // key-formatted
  Raw,           // the text as the key gives it
  SideTotal,     // the quote format unless emerging
  OrderDiff,     // the difference of the order counts
  StockValue,    // the stock value as volume or amount
  Lot,           // the lot text, else the lot size
  Depth,         // the level's volume in the quote format
};

// The built-in text colour of a cell (GetFieldTextColor).
enum class QuoteCellColour : uint8_t {
  Normal,
  Up,           // always up
  Down,         // always down
  Price,        // against the reference and the limits
  PriceBest,    // the same; a market price of options and warrants stays normal
  PriceOdd,     // the same; a market price stays normal
  TickSide,     // by the last trade's direction
  Sign,         // by the value's sign
  Change,       // by the key's change
  RefPrice,     // the value against the reference
  OrderUp,      // up with a positive value
  OrderDown,    // down with a positive value
  OrderNormal,  // normal
  OddSide,      // by the odd-lot side code
  ListedSide,   // by the listed stock's trade side
  OddChange,    // by the odd-lot change
  Negative,     // the negative colour for a negative text
};

// The quote detail's colour (GetTickQuoteValueColor).
enum class QuoteDetailColour : uint8_t {
  Normal,
  Up,
  Down,
  TickSide,
  Sign,
  Change,
  PrevPrice,
  FieldValue,
  SideTotal,
  Price,
  PriceBest,
};

// What the quote list sorts a field by: the text and raw value it reads, then the number.
enum class QuoteSortRead : uint8_t {
  Plain,         // the field's own text
  Alternate,     // the alternate field's text for a listed stock
  TableText,     // the text the field table shows
  BuySellRatio,  // the text unless the kind or the time has none
  Type17,        // kind 17 only: its best bid or previous price
  Empty,         // no text
  Ratio,         // the underlying ratio the pane holds
  Reads,         // the source field's text
  KBar,          // the day's body from the K-bar values
  NoIndexValue,  // none for the index kinds
  Message,       // the row's message text
  OptWarrant,    // the option or warrant reader
};
enum class QuoteSortValue : uint8_t {
  Number,       // the number the text begins with
  Raw,          // the raw value
  Lots,         // in lots, with the fraction of kind 12
  Scaled,       // times the quote unit
  BidVolume,    // a bid level in two parts
  AskVolume,    // an ask level in two parts
  LargeVolume,  // the text for the special kinds, else scaled
  StockValue,   // the stock value times its scale
  UnitValue,    // formatted again in units of its own key field
};

// Field classes, as bits of a row's traits.
enum QuoteFieldTrait : uint32_t {
  kNotMarket = 1u << 0,          // kept when the symbol has no data
  kNoHighlight = 1u << 1,        // a change is not highlighted
  kStatusB = 1u << 2,            // a change of the status alone changes the cell
  kPriceCompanion = 1u << 3,     // the last price and the limits are companions
  kRangeCompanion = 1u << 4,     // the odd-lot last price, limits and reference are companions
  kFillSpecial = 1u << 5,        // option and warrant cells of the fills
  kCallerValue = 1u << 6,        // cells with the caller's value and text
  kListSpecial = 1u << 7,        // option and warrant cells of a list fill
  kListAlways = 1u << 8,         // formatted by a list fill for every symbol
  kWarrantReader = 1u << 9,      // read by the warrant reader for every symbol
  kOptionUpdate = 1u << 10,      // option and warrant cells of the caller's updates
  kOptionRaw = 1u << 11,         // the reader's figure as it is
  kOptionFine = 1u << 12,        // the reader's text times 10000 (else 100)
  kUnderlyingStatus = 1u << 13,  // the status comes from the underlying
  kSignColour = 1u << 14,        // coloured by its sign when it follows the last price
  kPlainColour = 1u << 15,       // normal when it follows the last price
  kPriceCompare = 1u << 16,      // its own rule when it follows the last price
  kKeyFormatted = 1u << 17,      // the drawn cell formats the key's value
  kOrderStats = 1u << 18,        // order statistics ("--" for kind 10)
  kPriceCell = 1u << 19,         // a price: status mark and limit background
  kPrefixRoom = 1u << 20,        // room for the status mark of a highlighted change
  kLeadingEllipsis = 1u << 21,   // cut at the front
  kScaledValue = 1u << 22,       // a volume or amount the owner may show in another unit
  kSortText = 1u << 23,          // sorted by its text
  kSortUncached = 1u << 24,      // its sort key is not cached by row
  kDigitPadded = 1u << 25,       // the quote list measures its cells with a whole digit's margin
  kRowBUpdate = 1u << 26,        // a quote notice redoes its cells through UpdateRowB
  kNameField = 1u << 27,         // the symbol's id, its name or one of the name's alternatives
  kWideHeader = 1u << 28,        // its header is measured a whole character wider
  kOwnHeaderTip = 1u << 29,      // its header tip is a text of its own, not the title
};

// The trade a click on the field's cell starts in the trade pane, with its order command.
enum class QuoteTradeStart : uint8_t {
  None,          // not a trade field
  Plain,         // a trade without an order command
  BuyByMarket,   // a buy of the market's trade type
  SellByMarket,  // a sell of the market's trade type
  BuyOdd,        // an odd-lot buy
  SellOdd,       // an odd-lot sell
};

struct QuoteFieldRule {
  int first = 0;  // the ids first..last share every rule
  int last = 0;
  int alternate = 0;  // read instead for a listed stock in the alternate state (0 none)
  int reads = 0;      // the field the cell shows when not its own (0 its own)
  int variant = 0;    // the format variant of its text
  QuoteListPrint list = QuoteListPrint::Default;
  QuoteCellPrint cell = QuoteCellPrint::Default;
  QuoteCellPaint paint = QuoteCellPaint::Text;
  QuoteDetailPrint detail = QuoteDetailPrint::None;
  QuoteCellColour colour = QuoteCellColour::Normal;
  QuoteDetailColour detailColour = QuoteDetailColour::Normal;
  QuoteSortRead sortRead = QuoteSortRead::Plain;
  QuoteSortValue sortValue = QuoteSortValue::Number;
  uint32_t traits = 0;
  QuoteTradeStart trade = QuoteTradeStart::None;
};

// The rule of a field; the defaults for a field without a row.
const QuoteFieldRule& GetQuoteFieldRule(int nField);
inline bool HasFieldTrait(int nField, QuoteFieldTrait trait) {
  return (GetQuoteFieldRule(nField).traits & trait) != 0;
}
// The field whose value the cell of nField shows (its source), the source's alternate for a
// listed stock in the alternate state (bListed).
int GetFieldSource(int nField, bool bListed);
// A field id of a title or a cell (ids start at 1).
inline bool IsFieldId(int nField) { return nField >= 1; }

// A listed Taiwan stock (exchange 1, type 1, subtype 0 to 7) in a state whose quote carries the
// alternate fields (467 and on): 51 and 54 count only while simulated quotes are shown (system
// parameter "ShowSimQuote"). False for a null key.
bool IsListedStockOfKind(const CStockKey* pKey);
bool IsListedStockState(int nExch, int nSymbolType, int nSubType, int32_t nStatus,
                        bool bShowSimQuote, bool bAlternateTimeSet);
// The alternate field of 47, 48, 51, 52, 53, 78 and 79; other fields unchanged.
int MapFieldCode(int nField);
