#pragma once
// COrderUtil: the trading model's stateless conversions and display texts. Symbols come in two
// forms: the program's quote id ("2330.TW", "0700.HK", "FITX00.TF") and the broker's product id
// ("2330", "00700", "FITX00"); ConvertSymbol and ToQuoteSymbol turn one into the other.

#include <cstdint>
#include <ctime>
#include <string>

#include "win/Types.h"

class CStockKey;

class COrderUtil {
 public:
  // Display text of a number: decimals 0 or more gives that many digits after the point
  // (rounded half away from zero); -1 keeps the digits the number has (at most six, trailing
  // zeros dropped). "--" for a number that is not finite.
  static std::string ConvertNumber(double value, int decimals);
  // The same for a number text (-1 keeps the decimals the text has); a text that is no number is
  // returned as it is.
  static std::string ConvertNumber(const std::string& text, int decimals);
  // Mode 0 the id; mode 1 the id, a blank and the name (the id alone without a name).
  static std::string FormatSymbolString(const std::string& id, const std::string& name, int mode);
  // The broker's product id of a quote symbol for the market type, and the name the symbol
  // table knows; FALSE when the text names no symbol of that market (an empty text, another
  // market's suffix, a two-leg text for a one-leg market).
  static BOOL ConvertSymbol(const std::string& text, int dealType, std::string& id,
                            std::string& name);
  // The quote symbol of a broker product id of the market type.
  static std::string ToQuoteSymbol(const std::string& id, int dealType);
  // Local seconds of yyyymmdd and hhmmss; 0 when the date is no date.
  static std::time_t ConvertTime(int date, int time);
  // The combined product id of a two-leg order ("leg1/leg2"); FALSE when a leg is empty.
  static BOOL MakeFutureMProdID(const std::string& leg1, const std::string& leg2, std::string& out);
  // The two legs of a combined product id; FALSE for a one-leg id.
  static BOOL FutureMID2TwoID(const std::string& id, std::string& leg1, std::string& leg2);
  // The broker's trade type (NXP_TTType) of an NX_TT: the two-leg types trade as board lots.
  static int Transform(int tradeType);
  // The market type (NX_DEAL) of an order of the broker's trade-type code: the two spread codes
  // their two-leg markets, the foreign code (9) emerging and foreign stocks, any other stocks.
  static int Convert(int brokerTradeType);
  // The NX_OT of the broker's order-type code: 0 cash, 1 and 3 margin buying, 2 and 4 short
  // selling, 16 day trade; any other code (the borrowing kinds 7 and 8) as it is.
  static int ConvertNXP_OT(int brokerOrderType);
  // The exchange id of a symbol: "TE" for a stock the pool knows as emerging, else the quote
  // id's market ("TW" of "2330" or "2330.TW", "HK" of "0700.HK"); empty for an empty symbol.
  static std::string FindExchID(const std::string& symbol);
  // Shares per lot of an order of that market and trade type (the symbol's lot size when the
  // trading symbol pool knows it); above 0.
  static int GetVolUnit(int dealType, int tradeType, const std::string& symbol);
  // 1 when the volumes of the trade type are counted in shares (odd lots).
  static int GetVolUnitType(int dealType, int tradeType);
  // The price an order of the side would meet at once: the best ask for a buy, the best bid for
  // a sell; the last price, then the reference price, when the book is empty. 0 without key.
  static double GetFitPrice(const CStockKey* key, int side);
  static int32_t GetFitPriceLong(const CStockKey* key, int side);
  // value x base, rounded half away from zero.
  static int64_t Double2Long(double value, int base);
  // An amount summed from the broker's records with the summing noise taken off (rounded to six
  // decimals); its precision is kept, as an amount of millions must keep its cents.
  static double Double2Float(double value);
  // The broker text of a foreign-market order: both parts joined by a blank, one alone as it is.
  static std::string ConvertBroker(const std::string& part1, const std::string& part2);
  static std::string FormatBSString(int side);
  // The side an order of the market type takes when a quote window hands in a clicked side.
  // The user's trade settings here have no choice that turns a side, so 'B' and 'S' stay as
  // they are; anything else is 'N'.
  static int GetTradeSetBS(int dealType, int side);
  // The order type's text (cash, margin, short, day trade); mode 1 puts the trade type's text
  // in front. The credit type names the service's set of texts; the model has one.
  static std::string FormatOTString(int orderType, int creditType, int mode, int tradeType = 0);
  static std::string FormatTTString(int tradeType);
  // The text of a check code (COrder::IsValid): -2 no symbol data, -3 not whole lots, -4 over
  // the limit, -12 negative; the general refusal for other codes.
  static std::string OrderCheckErrorString(int code, const std::string& symbol, int flags);
  // A symbol text the broker can take: not empty, letters, digits, '.', '/' and '-' only.
  static BOOL IsValidSymbol(const std::string& text);
  // The lot size an order of the symbol is sent in (the pool's lot size for board lots, 1 for
  // shares).
  static int GetTradeLotSize(const std::string& symbol, int dealType, int tradeType);

  // ---- The pushed reports' conversions ----
  // The NX_OT of a pushed report's order-type digit: 0 cash, 1 and 3 margin buying, 2 and 4
  // short selling, 16 ("G") day trade; any other value as it is.
  static int ConvertJTP_OT_ForActRep(int code);
  // A stock report of a symbol the pool knows as an emerging stock becomes one (trade type 9,
  // market type 5); TRUE when it changed anything.
  static BOOL CheckEmgByExchID(const std::string& symbol, int& tradeType, int& dealType);
};
