/*
 * Turns numbers, symbols, times and trade codes between the forms used by the screens, the quote
 * side and the broker, and builds the matching display texts. The helpers in orderutil do the
 * rounding, number checks and suffix splitting on which the COrderUtil methods rest. The class
 * keeps no state of its own, but symbol names, lot sizes and emerging stocks are looked up in the
 * pool behind StockMgr(). That pool may be null, so each lookup tests it first and falls back to
 * an empty name, a fixed lot or FALSE.
 */
#include "qoTrade/OrderUtil.h"

#include <cctype>
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "NXProxy2/TSDetailRecords.h"
#include "feed/Fields.h"
#include "qoStock/StockKey.h"
#include "qoTrade/StockMgr2.h"
#include "qoTrade/TradeTexts.h"
#include "qoTrade/TradeTypes.h"
#include "win/TextUtil.h"

namespace orderutil {

// Shares per lot for a stock order when the pool has no lot size for the symbol.
constexpr int kTaiwanBoardLot = 1000;

// Rounds half away from zero at the digits, so 2.675 shows 2.68 as a trader reads it (the
// binary value lies a hair below).
std::string Fixed(double value, int decimals) {
  // The value is shifted so that the wanted digits become whole. 1.005 at two decimals scales to
  // 100.49999999999999; adding 0.5 and the tiny 1e-9 lifts it to 101, which prints as 1.01.
  // Negatives are rounded by magnitude, so both signs behave alike.
  const double scale = std::pow(10.0, decimals);
  double scaled = value * scale;
  scaled = scaled < 0 ? -std::floor(-scaled + 0.5 + 1e-9) : std::floor(scaled + 0.5 + 1e-9);
  char text[64];
  std::snprintf(text, sizeof text, "%.*f", decimals, scaled / scale);
  std::string out = text;
  // A small negative can round to minus zero: -0.001 at two decimals prints "-0.00" and has to
  // lose its sign. "-0.05" starts the same way but holds a non-zero digit, so it keeps it.
  if (out == "-0" || out.rfind("-0.", 0) == 0) {
    bool zero = true;
    for (char c : out)
      if (c >= '1' && c <= '9') zero = false;
    if (zero) out.erase(0, 1);
  }
  return out;
}

// Accepts one optional sign, digits and at most one point. Exponents and thousands separators are
// refused, although strtod would read at least part of such a text. The digit flag rejects "-" and
// ".", while ".5" and "5." pass.
bool IsNumberText(const std::string& t) {
  if (t.empty()) return false;
  std::size_t i = (t[0] == '-' || t[0] == '+') ? 1 : 0;
  bool digit = false, point = false;
  for (; i < t.size(); ++i) {
    if (std::isdigit(static_cast<unsigned char>(t[i]))) {
      digit = true;
    } else if (t[i] == '.' && !point) {
      point = true;
    } else {
      return false;
    }
  }
  return digit;
}

// SuffixOf and BaseOf both cut at the last point, so together they split "2330.TW" into "TW" and
// "2330". Without a point the suffix is empty and the base is the whole text.
std::string SuffixOf(const std::string& text) {
  const std::size_t dot = text.rfind('.');
  return dot == std::string::npos ? std::string() : text.substr(dot + 1);
}
std::string BaseOf(const std::string& text) {
  const std::size_t dot = text.rfind('.');
  return dot == std::string::npos ? text : text.substr(0, dot);
}

}  // namespace orderutil

std::string COrderUtil::ConvertNumber(double value, int decimals) {
  if (!std::isfinite(value)) return "--";
  if (decimals >= 0) return orderutil::Fixed(value, decimals > 10 ? 10 : decimals);
  std::string text = orderutil::Fixed(value, 6);
  // Zeros are stripped only behind a point, otherwise 100 could shrink to 1. 12.5 goes from
  // "12.500000" to "12.5", and 100 from "100.000000" over "100." to "100".
  if (text.find('.') != std::string::npos) {
    while (!text.empty() && text.back() == '0') text.pop_back();
    if (!text.empty() && text.back() == '.') text.pop_back();
  }
  if (text == "-0") text = "0";
  return text;
}

std::string COrderUtil::ConvertNumber(const std::string& text, int decimals) {
  const std::string t = win::Trim(text);
  // The caller gets the untrimmed original back here, so placeholders such as "--" pass through
  // unchanged.
  if (!orderutil::IsNumberText(t)) return text;
  if (decimals < 0) {
    // A text keeps the decimals it was written with ("12.30" stays "12.30").
    const std::size_t point = t.find('.');
    decimals = point == std::string::npos ? 0 : static_cast<int>(t.size() - point - 1);
    if (decimals > 10) decimals = 10;
  }
  return ConvertNumber(std::strtod(t.c_str(), nullptr), decimals);
}

std::string COrderUtil::FormatSymbolString(const std::string& id, const std::string& name,
                                           int mode) {
  if (mode == 1 && !name.empty()) return id + " " + name;
  return id;
}

// Both outputs are cleared first and id is set only after the suffix has been accepted, so a FALSE
// result leaves both empty. The suffix test is case-sensitive, and a text without a suffix is
// accepted for whichever market the caller names.
BOOL COrderUtil::ConvertSymbol(const std::string& text, int dealType, std::string& id,
                               std::string& name) {
  id.clear();
  name.clear();
  const std::string t = win::Trim(text);
  if (!IsValidSymbol(t)) return FALSE;
  const std::string suffix = orderutil::SuffixOf(t);
  const std::string base = orderutil::BaseOf(t);
  switch (dealType) {
    case DEAL_STOCK:
    case DEAL_FOREIGN:
      if (!suffix.empty() && suffix != "TW") return FALSE;
      id = base;
      break;
    case DEAL_HK: {
      if (!suffix.empty() && suffix != "HK") return FALSE;
      // The broker numbers Hong Kong stocks with five digits.
      id = base;
      bool digits = !id.empty();
      for (char c : id) digits = digits && std::isdigit(static_cast<unsigned char>(c));
      // "700" and "0700" both become "00700". Ids with letters, or with five or more characters,
      // stay as they are.
      if (digits && id.size() < 5) id.insert(0, 5 - id.size(), '0');
      break;
    }
    case DEAL_OPT_SPREAD:
    case DEAL_FUT_SPREAD:
      if (!suffix.empty() && suffix != "TF") return FALSE;
      id = base;
      break;
    default:
      if (!suffix.empty() && suffix != "TF") return FALSE;
      if (base.find('/') != std::string::npos) return FALSE;
      id = base;
      break;
  }
  if (id.empty()) return FALSE;
  // The lookup takes the trimmed text with its suffix, not the broker id. A symbol the pool does
  // not know still converts; only its name stays empty.
  if (CStockKey* key = StockMgr() ? StockMgr()->GetPoolStockKey(t) : nullptr) key->GetName(name);
  return TRUE;
}

std::string COrderUtil::ToQuoteSymbol(const std::string& id, int dealType) {
  // An id that already has a point counts as a quote symbol, so converting twice does no harm.
  if (id.empty() || id.find('.') != std::string::npos) return id;
  switch (dealType) {
    case DEAL_STOCK:
    case DEAL_FOREIGN:
      return id + ".TW";
    case DEAL_HK: {
      // Undoes the five-digit padding but keeps at least four characters: "00700" gives "0700",
      // "00005" gives "0005", and "80700" is unchanged.
      std::string base = id;
      while (base.size() > 4 && base[0] == '0') base.erase(0, 1);
      return base + ".HK";
    }
    default:
      return id + ".TF";
  }
}

std::time_t COrderUtil::ConvertTime(int date, int time) {
  const int y = date / 10000, m = date / 100 % 100, d = date % 100;
  if (y < 1970 || m < 1 || m > 12 || d < 1 || d > 31 || time < 0) return 0;
  std::tm t{};
  t.tm_year = y - 1900;
  t.tm_mon = m - 1;
  t.tm_mday = d;
  // The digits are taken apart in pairs: 93005 gives 9 hours, 30 minutes and 5 seconds.
  t.tm_hour = time / 10000;
  t.tm_min = time / 100 % 100;
  t.tm_sec = time % 100;
  // -1 lets mktime decide whether daylight saving time applies to that local time.
  t.tm_isdst = -1;
  const std::time_t value = std::mktime(&t);
  return value < 0 ? 0 : value;
}

BOOL COrderUtil::MakeFutureMProdID(const std::string& leg1, const std::string& leg2,
                                   std::string& out) {
  out.clear();
  if (leg1.empty() || leg2.empty()) return FALSE;
  out = leg1 + "/" + leg2;
  return TRUE;
}

BOOL COrderUtil::FutureMID2TwoID(const std::string& id, std::string& leg1, std::string& leg2) {
  leg1.clear();
  leg2.clear();
  const std::size_t slash = id.find('/');
  // A slash at either end leaves a leg empty and so counts as no pair. The whole id then goes into
  // leg1, which lets a caller use leg1 for one-leg products without looking at the result.
  if (slash == std::string::npos || slash == 0 || slash + 1 >= id.size()) {
    leg1 = id;
    return FALSE;
  }
  leg1 = id.substr(0, slash);
  leg2 = id.substr(slash + 1);
  return TRUE;
}

int COrderUtil::Transform(int tradeType) {
  switch (tradeType) {
    case NX_TT_FUT_SPREAD:
    case NX_TT_OPT_SPREAD:
      return NX_TT_NORMAL;
    default:
      return tradeType;
  }
}

int COrderUtil::GetVolUnitType(int dealType, int tradeType) {
  return dealType == DEAL_STOCK && (tradeType == NX_TT_ODD || tradeType == NX_TT_ODD_INTRADAY) ? 1
                                                                                               : 0;
}

int COrderUtil::GetVolUnit(int dealType, int tradeType, const std::string& symbol) {
  // Odd lots are settled before the pool is asked, because the pool's lot size would be wrong for
  // volumes counted in shares. Futures and options count single contracts. For the stock markets a
  // positive pool lot wins; without one a Taiwan stock gets 1000 and the others 1.
  if (GetVolUnitType(dealType, tradeType) == 1) return 1;
  if (dealType != DEAL_STOCK && dealType != DEAL_HK && dealType != DEAL_FOREIGN) return 1;
  int lot = 0, flag = 0;
  if (StockMgr() && StockMgr()->GetProdLotSize(symbol, lot, flag) && lot > 0) return lot;
  return dealType == DEAL_STOCK ? orderutil::kTaiwanBoardLot : 1;
}

int COrderUtil::GetTradeLotSize(const std::string& symbol, int dealType, int tradeType) {
  return GetVolUnit(dealType, tradeType, symbol);
}

double COrderUtil::GetFitPrice(const CStockKey* key, int side) {
  if (!key) return 0;
  const double base = CStockMgr2::GetDecimalBase(key, 0);
  // Tried in order until one holds a positive value; an empty or zero field falls through to the
  // next. Fields are scaled integers, so with a base of 100 the value 12345 means 123.45. Any side
  // other than buy starts from the bid.
  for (int field : {side == NX_SIDE_BUY ? FIELD_ASK_PRICE1 : FIELD_BID_PRICE1, FIELD_LAST_PRICE,
                    FIELD_REF_PRICE}) {
    const int32_t v = key->GetField(field);
    if (v != FIELD_NO_VALUE && v > 0) return v / base;
  }
  return 0;
}

int32_t COrderUtil::GetFitPriceLong(const CStockKey* key, int side) {
  if (!key) return 0;
  // Goes back to the field's integer scale with the same base GetFitPrice divided by, and
  // Double2Long's rounding removes the noise of that division.
  return static_cast<int32_t>(
      Double2Long(GetFitPrice(key, side), static_cast<int>(CStockMgr2::GetDecimalBase(key, 0))));
}

int64_t COrderUtil::Double2Long(double value, int base) {
  // 1.15 x 100 is 114.99999999999999 in binary; a plain cast would cut it to 114, whereas adding
  // 0.5 before the floor gives 115.
  const double scaled = value * base;
  return static_cast<int64_t>(scaled < 0 ? -std::floor(-scaled + 0.5) : std::floor(scaled + 0.5));
}

double COrderUtil::Double2Float(double value) {
  const double scaled = value * 1e6;
  return (scaled < 0 ? -std::floor(-scaled + 0.5) : std::floor(scaled + 0.5)) / 1e6;
}

std::string COrderUtil::ConvertBroker(const std::string& part1, const std::string& part2) {
  if (part1.empty()) return part2;
  if (part2.empty()) return part1;
  return part1 + " " + part2;
}

int COrderUtil::GetTradeSetBS(int /*dealType*/, int side) {
  return side == NX_SIDE_BUY || side == NX_SIDE_SELL ? side : NX_SIDE_NONE;
}

std::string COrderUtil::FormatBSString(int side) {
  if (side == NX_SIDE_BUY) return TradeLoadString(TXT_BUY);
  if (side == NX_SIDE_SELL) return TradeLoadString(TXT_SELL);
  return {};
}

std::string COrderUtil::FormatTTString(int tradeType) {
  return TradeLoadString(TXT_TT_BASE + static_cast<UINT>(tradeType < 0 ? 0 : tradeType));
}

std::string COrderUtil::FormatOTString(int orderType, int, int mode, int tradeType) {
  std::string text =
      TradeLoadString(TXT_OT_BASE + static_cast<UINT>(orderType < 0 ? 0 : orderType));
  if (mode == 1) {
    const std::string tt = FormatTTString(tradeType);
    // The blank is added only when both texts exist, so no stray space appears at either end.
    if (!tt.empty()) text = text.empty() ? tt : tt + " " + text;
  }
  return text;
}

std::string COrderUtil::OrderCheckErrorString(int code, const std::string& symbol, int) {
  std::string text;
  // The code is negative, so the unsigned subtraction wraps round to an addition: -3 loads the
  // text at TXT_CHECK_BASE + 3. A code without a text of its own falls to the general one at the
  // base.
  if (code < 0) text = TradeLoadString(TXT_CHECK_BASE - static_cast<UINT>(code));
  if (text.empty()) text = TradeLoadString(TXT_CHECK_BASE);
  if (!symbol.empty()) text = symbol + " " + text;
  return text;
}

BOOL COrderUtil::IsValidSymbol(const std::string& text) {
  if (text.empty() || text.size() > 31) return FALSE;
  for (char c : text) {
    // The cast is needed because isalnum is undefined for a negative char, which bytes of Chinese
    // text can be.
    if (!std::isalnum(static_cast<unsigned char>(c)) && c != '.' && c != '/' && c != '-')
      return FALSE;
  }
  return TRUE;
}

// ---- The pushed reports' conversions ----

int COrderUtil::Convert(int brokerTradeType) {
  struct DealOfCode {
    int code, deal;
  };
  // The broker numbers its foreign trade type as the model does.
  static constexpr DealOfCode kDealOfCode[] = {{NXP_TT_FUT_SPREAD, DEAL_FUT_SPREAD},
                                               {NX_TT_FOREIGN, DEAL_FOREIGN},
                                               {NXP_TT_OPT_SPREAD, DEAL_OPT_SPREAD}};
  for (const DealOfCode& d : kDealOfCode)
    if (d.code == brokerTradeType) return d.deal;
  return DEAL_STOCK;
}

int COrderUtil::ConvertNXP_OT(int brokerOrderType) {
  struct OrderTypeOfCode {
    int code, orderType;
  };
  static constexpr OrderTypeOfCode kOrderTypeOfCode[] = {
      {0, NX_OT_CASH},       {1, NX_OT_MARGIN_BUY}, {3, NX_OT_MARGIN_BUY},
      {2, NX_OT_SHORT_SELL}, {4, NX_OT_SHORT_SELL}, {16, NX_OT_DAY_TRADE}};
  for (const OrderTypeOfCode& o : kOrderTypeOfCode)
    if (o.code == brokerOrderType) return o.orderType;
  return brokerOrderType;
}

// The pushed reports carry the same codes as the query answers.
int COrderUtil::ConvertJTP_OT_ForActRep(int code) { return ConvertNXP_OT(code); }

std::string COrderUtil::FindExchID(const std::string& symbol) {
  const std::string t = win::Trim(symbol);
  if (t.empty()) return std::string();
  // These start as an ordinary stock so that CheckEmgByExchID does not turn the symbol away. It
  // may overwrite them, but only its answer is used here.
  int tradeType = NX_TT_NORMAL, dealType = DEAL_STOCK;
  if (CheckEmgByExchID(t, tradeType, dealType)) return "TE";
  const std::string quote = t.find('.') == std::string::npos ? ToQuoteSymbol(t, DEAL_STOCK) : t;
  return orderutil::SuffixOf(quote);
}

BOOL COrderUtil::CheckEmgByExchID(const std::string& symbol, int& tradeType, int& dealType) {
  if (dealType != DEAL_STOCK && dealType != DEAL_FOREIGN) return FALSE;
  CStockMgr2* pool = StockMgr();
  const CStockKey* key = pool ? pool->GetPoolStockKey(ToQuoteSymbol(symbol, DEAL_STOCK)) : nullptr;
  if (!key || key->GetSymbolType() != SYMBOL_TYPE_EMERGING) return FALSE;
  // A report already carrying the emerging codes is left alone and answers FALSE, so a second call
  // on the same pair reports no change.
  if (tradeType == NX_TT_FOREIGN && dealType == DEAL_FOREIGN) return FALSE;
  tradeType = NX_TT_FOREIGN;
  dealType = DEAL_FOREIGN;
  return TRUE;
}
