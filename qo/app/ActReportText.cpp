/*
 * Turns a reported order into the title, subtitle and description of its warning.
 * BuildActReportTexts clears the output and picks a builder by deal type; the builder classifies
 * the report with ActReportKindOf, chooses quantities, price and unit for that kind, and fills a
 * resource format through FillReportFormat. CommonTitle and CommonSubtitle hold the rules the
 * markets share, and the builders pass in their own differences. No state is kept here between
 * calls.
 */
#include "qo/app/ActReportText.h"

#include <cstdlib>

#include "qo/session/TradeHelpers.h"
#include "qo/base/TradeSvcSetting.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/TradeTypes.h"
#include "qoUtil/StrUtil.h"
#include "win/Module.h"

namespace {

// String numbers of the resource library. The formats among them take their texts by position, so
// a format's conversions and the argument list at its FillReportFormat call must change together.
enum : UINT {
  kTitleNew = 37254,
  kTitleCancel = 37250,
  kTitleChange = 37251,
  kTitleOther = 37255,
  kTitleFull = 37256,
  kTitlePartial = 37257,
  kSuffix = 37168,
  kSuffixMarked = 37169,
  kSuffixMarkedStock = 38281,
  kPriceUnit = 41055,
  kPriceUnitFutures = 41056,
  kPriceFixed = 37231,
  kPriceUpLimit = 37226,
  kPriceDownLimit = 37227,
  kPriceFlat = 37228,
  kPriceMarket = 37229,
  kPriceRange = 37232,
  kChangeUp = 37243,
  kChangeDown = 37244,
  kStockOrder = 58104,
  kStockCancel = 58105,
  kStockChange = 58106,
  kFutOrder = 58107,
  kFutCancel = 58108,
  kFutChange = 58109,
  kFutOffset = 58116,
  kCondF = 37282,
  kCondI = 37283,
  kCondR = 37279,
  kSubUnit = 37274,
  kHK1Order = 58111,
  kHK1Cancel = 58114,
  kHK1Change = 58112,
  kHK1Fill = 58113,
  kHKShortUnit = 59580,
  kHKBuy = 37143,
  kHKSell = 37144,
  kHKOther = 37142,
  kHKPriceKind5 = 37230,
  kHK2Quantities = 37265,
  kHK2Order = 37266,
  kHK2Fill = 37267,
  kHK2Change = 37268,
  kHK2Cancel = 37284,
  kHK2CancelMarked = 37285,
};

std::string Rs(UINT id) { return win::LoadStringText(id); }
std::string Num(int value) { return std::to_string(value); }

// Cancelled volume no longer waits for a match: an order of 10 with 4 cancelled is full at 6
// matched and partial at 5.
bool IsFullFill(const COrder& o) { return o.m_nMatchVol == o.m_nVolume - o.m_nCancelVol; }

// The holder's text of the order's price; empty without a holder or a price.
std::string HolderPrice(const COrder& o, const CTradeSvcSetting* holder) {
  // A price of exactly 0 counts as no price, which is why builders may put the name of a price
  // type in its place.
  if (o.m_dPrice == 0 || !holder) return std::string();
  std::string text;
  return CStrUtil::TrimNumberString(
      CTradeSvcSetting::FormatDecimal(text, o.m_dPrice, o.m_nPriceDecimals));
}

// The key is a character code held as a number, looked up as a one-letter string; 0 means the
// order has no extra text. Stocks read table 1, futures and options table 2.
std::string ExtraText(const COrder& o, const CTradeSvcSetting* holder, int table) {
  std::string text;
  if (holder && o.m_nExtraKey)
    holder->GetSourceName(table, std::string(1, static_cast<char>(o.m_nExtraKey)), text);
  return text;
}

// The title of the common rule, with the suffix of a marked order given.
std::string CommonTitle(const COrder& o, ActReportKind kind, BOOL marked, UINT markedSuffix,
                        UINT newTitle = kTitleNew) {
  // A text carried by the order itself outranks the rules below, whatever the kind or the mark.
  if (!o.m_strReportText.empty()) return o.m_strReportText;
  const std::string suffix = Rs(marked ? markedSuffix : kSuffix);
  switch (kind) {
    case ActReportKind::New:
      return Rs(newTitle) + suffix;
    case ActReportKind::Cancel:
      return Rs(kTitleCancel) + suffix;
    case ActReportKind::Change:
    case ActReportKind::Offset:
      return Rs(kTitleChange) + suffix;
    // Fill titles take no suffix, so the mark does not show in them.
    case ActReportKind::FillFull:
      return Rs(kTitleFull);
    case ActReportKind::FillPartial:
      return Rs(kTitlePartial);
    default:
      return Rs(kTitleOther) + suffix;
  }
}

// With the time 09:01:02 and the number A12, a new order gives "09:01:02" and a cancellation
// "09:01:02 A12". A marked report of kind Other leaves out the number but keeps the space.
std::string CommonSubtitle(const COrder& o, ActReportKind kind, BOOL marked) {
  if (kind == ActReportKind::New) return o.m_strTimeText;
  if (kind == ActReportKind::Other && marked) return o.m_strTimeText + " ";
  return o.m_strTimeText + " " + o.m_strOrderNo;
}

// Starts with a line break of its own. The body may be empty, as for a marked cancellation; its
// separating space stays.
std::string Description(const std::string& type, const std::string& symbol, const std::string& body,
                        const std::string& extra) {
  return extra.empty() ? "\n" + type + " " + symbol + " " + body
                       : "\n" + type + " " + symbol + " " + body + " " + extra;
}

// ---- Stocks (and, with their differences, the sub-brokerage) ----

void BuildStock(const COrder& o, BOOL marked, const CTradeSvcSetting* holder, bool sub,
                ActReportTexts& out) {
  // With false, an open/close flag is not looked at, so the switch below needs no Offset case.
  const ActReportKind kind = ActReportKindOf(o, false);
  std::string unit = o.GetVolUnitTypeString(0);
  if (sub) {
    // The resource text is the fallback; a unit converter found for the symbol replaces it.
    unit = Rs(kSubUnit);
    if (const CTradeUnitConverter* converter = DealMgr()->GetTradeUnitConverter(o.m_strSymbol))
      unit = converter->GetQuerySmallUnit();
  }
  std::string price = HolderPrice(o, holder);
  std::string priceUnit = Rs(kPriceUnit);
  // A new order or another report without a price names its price type (not the sub-brokerage).
  if (!sub && o.m_dPrice == 0 && (kind == ActReportKind::New || kind == ActReportKind::Other)) {
    // An id still 0 after the choice means there is no name to show, and the price text becomes
    // empty.
    UINT id = 0;
    // The fixed-price trade type is tested first and decides alone; the price type is then
    // ignored.
    if (o.m_nTradeType == NX_TT_FIXED) {
      id = kPriceFixed;
    } else {
      switch (o.m_nPriceType) {
        case NX_PT_UP_LIMIT:
          id = kPriceUpLimit;
          break;
        case NX_PT_DOWN_LIMIT:
          id = kPriceDownLimit;
          break;
        case NX_PT_MARKET:
          id = kPriceMarket;
          break;
        case NX_PT_FLAT:
          // Only a report of kind Other names the flat price; a new order shows no price text for
          // it.
          id = kind == ActReportKind::Other ? static_cast<UINT>(kPriceFlat) : 0;
          break;
        default:
          break;
      }
    }
    price = id ? Rs(id) : std::string();
    // The unit belongs to a number and would make no sense after a name.
    priceUnit.clear();
  }
  std::string body;
  switch (kind) {
    case ActReportKind::New:
    case ActReportKind::Other:
      body = FillReportFormat(Rs(kStockOrder), {Num(o.m_nVolume), unit, price, priceUnit});
      break;
    case ActReportKind::Cancel:
      if (!marked) body = FillReportFormat(Rs(kStockCancel), {Num(o.m_nCancelVol), unit});
      break;
    case ActReportKind::Change:
      // A reduction is told even when marked, with its sign turned: a change of -3 with a volume
      // of 7 fills in the down word, 3 and 7. The increase below is told only when unmarked.
      if (!sub && o.m_nQtyChange < 0)
        body = FillReportFormat(Rs(kStockChange), {Rs(kChangeDown), Num(-o.m_nQtyChange), unit,
                                                   Num(o.m_nVolume), unit});
      else if (!marked)
        body = FillReportFormat(Rs(kStockChange),
                                {Rs(kChangeUp), Num(o.m_nQtyChange), unit, Num(o.m_nVolume), unit});
      break;
    default:  // fills
      // Fills reuse the order format, with the matched volume in place of the ordered one.
      body = FillReportFormat(Rs(kStockOrder),
                              {Num(o.m_nMatchVol), unit, HolderPrice(o, holder), priceUnit});
      break;
  }
  out.title = CommonTitle(o, kind, marked, sub ? kSuffixMarked : kSuffixMarkedStock);
  out.subtitle = "\n" + CommonSubtitle(o, kind, marked);
  // Bit 8 is left out for the sub-brokerage and whenever the deal flag is set, even if another
  // flag in the same word decided the kind.
  const int mask = sub ? 7 : (o.m_nReportFlags & ACTREP_DEAL) ? 7 : 15;
  out.description = Description(BuildTradeTitle(&o, mask),
                                COrderUtil::FormatSymbolString(o.m_strSymbol, o.m_strExchange, 1),
                                body, ExtraText(o, holder, 1));
}

// ---- Futures and options ----

void BuildFutures(const COrder& o, BOOL marked, const CTradeSvcSetting* holder,
                  ActReportTexts& out) {
  const ActReportKind kind = ActReportKindOf(o, true);
  std::string priceUnit = Rs(kPriceUnitFutures);
  std::string price = HolderPrice(o, holder);
  // The name replaces the price only when the price is 0 and the type is one of the two market
  // types; any other order without a price keeps an empty price text.
  if ((kind == ActReportKind::New || kind == ActReportKind::Other ||
       kind == ActReportKind::Offset) &&
      o.m_dPrice == 0 && (o.m_nPriceType == NX_PT_MARKET || o.m_nPriceType == NX_PT_MARKET_RANGE)) {
    price = Rs(o.m_nPriceType == NX_PT_MARKET ? kPriceMarket : kPriceRange);
    priceUnit.clear();
  }
  std::string body;
  switch (kind) {
    case ActReportKind::New:
    case ActReportKind::Other:
      body = FillReportFormat(Rs(kFutOrder), {Num(o.m_nVolume), price, priceUnit});
      break;
    case ActReportKind::Cancel:
      // Both a cancelled volume of 0 and the mark leave the body empty, so the title and subtitle
      // alone tell of the cancellation.
      if (o.m_nCancelVol != 0 && !marked)
        body = FillReportFormat(Rs(kFutCancel), {Num(o.m_nCancelVol)});
      break;
    case ActReportKind::Change:
      if (!marked) body = FillReportFormat(Rs(kFutChange), {Num(o.m_nQtyChange), Num(o.m_nVolume)});
      break;
    case ActReportKind::Offset: {
      const UINT cond = o.m_nCond == NX_COND_FOK   ? kCondF
                        : o.m_nCond == NX_COND_IOC ? kCondI
                        : o.m_nCond == NX_COND_ROD ? kCondR
                                                   : UINT{0};
      // An unknown condition still passes an empty first text; without it the price and its unit
      // would each move one place forward.
      body = FillReportFormat(Rs(kFutOffset), {cond ? Rs(cond) : std::string(), price, priceUnit});
      break;
    }
    default:  // fills
      body = FillReportFormat(Rs(kFutOrder), {Num(o.m_nMatchVol), price, priceUnit});
      break;
  }
  out.title = CommonTitle(o, kind, marked, kSuffixMarked);
  // The open/close change has the subtitle of a cancellation.
  const ActReportKind subtitleKind = kind == ActReportKind::Offset ? ActReportKind::Cancel : kind;
  const std::string subtitle = CommonSubtitle(o, subtitleKind, marked);
  // Only the futures spread goes without the leading line break; an option spread keeps it.
  out.subtitle = o.m_nTradeType == NX_TT_FUT_SPREAD ? subtitle : "\n" + subtitle;
  // An open/close change drops bit 4 from the mask. For spreads this text is replaced below.
  std::string type = BuildOrderStatusText(&o, o.m_nSide, kind == ActReportKind::Offset ? 3 : 7);
  std::string symbol = COrderUtil::FormatSymbolString(o.m_strSymbol, o.m_strExchange, 0);
  if (o.m_nTradeType == NX_TT_FUT_SPREAD || o.m_nTradeType == NX_TT_OPT_SPREAD) {
    std::string merged;
    char side = 0;
    MergeOptFutID(&o, merged, side);
    // The plain symbol stays when no merged one comes back.
    if (!merged.empty()) symbol = merged;
    // Spreads are described by m_nLeg2Side instead of m_nSide, with the full mask 7 even for an
    // open/close change.
    type = BuildOrderStatusText(&o, o.m_nLeg2Side, 7);
  }
  out.description = Description(type, symbol, body, ExtraText(o, holder, 2));
}

// ---- Hong Kong ----

std::string HKSideText(const COrder& o) {
  const std::string side = Rs(o.m_nSide == NX_SIDE_BUY    ? kHKBuy
                              : o.m_nSide == NX_SIDE_SELL ? kHKSell
                                                          : kHKOther);
  const std::string kind = Rs(o.m_nPriceType == 5 ? kHKPriceKind5 : kHKOther);
  // The brackets appear only when the price kind has a text, so an empty resource string leaves
  // the side alone.
  return kind.empty() ? side : side + "(" + kind + ")";
}

void BuildHK1(const COrder& o, BOOL marked, const CTradeSvcSetting* holder, ActReportTexts& out) {
  const ActReportKind kind = ActReportKindOf(o, false);
  std::string unit = o.m_strCurrency;
  // The currency takes the place of the unit; a short sale adds its note after it, for these two
  // kinds only.
  if ((kind == ActReportKind::Change || kind == ActReportKind::Other) &&
      o.m_nOrderType == NX_OT_SHORT_SELL)
    unit += " " + Rs(kHKShortUnit);
  const std::string price = HolderPrice(o, holder);
  std::string body;
  switch (kind) {
    case ActReportKind::New:
    case ActReportKind::Other:
      body = FillReportFormat(Rs(kHK1Order), {Num(o.m_nVolume), price, unit});
      break;
    case ActReportKind::Cancel:
      body = FillReportFormat(Rs(kHK1Cancel), {Num(o.m_nVolume)});
      break;
    case ActReportKind::Change:
      // A change shows the remaining volume, where the other kinds here show the ordered one.
      body = FillReportFormat(Rs(kHK1Change), {Num(o.m_nRemainVol), price, unit});
      break;
    default:
      body = FillReportFormat(Rs(kHK1Fill), {Num(o.m_nVolume), price, unit});
      break;
  }
  // Passing kTitleOther as the new-order title gives new orders the same title as reports of kind
  // Other.
  out.title = CommonTitle(o, kind, marked, kSuffixMarked, kTitleOther);
  // Unlike the common rule, a new order shows its number here, unless marked; the space after the
  // time stays either way.
  out.subtitle = kind == ActReportKind::New
                     ? o.m_strTimeText + " " + (marked ? std::string() : o.m_strOrderNo)
                     : CommonSubtitle(o, kind, marked);
  out.description = "\n" + HKSideText(o) + " " +
                    COrderUtil::FormatSymbolString(o.m_strSymbol, o.m_strExchange, 1) + " " + body;
}

void BuildHK2(const COrder& o, BOOL marked, const CTradeSvcSetting* holder, ActReportTexts& out) {
  const ActReportKind kind = ActReportKindOf(o, false);
  std::string unit = o.m_strCurrency;
  std::string price = HolderPrice(o, holder);
  // The price is not tested here: a market type replaces even a price other than 0.
  if ((kind == ActReportKind::New || kind == ActReportKind::Other) &&
      (o.m_nPriceType == NX_PT_MARKET || o.m_nPriceType == NX_PT_MARKET_RANGE)) {
    price = Rs(o.m_nPriceType == NX_PT_MARKET ? kPriceMarket : kPriceRange);
    unit.clear();
  }
  // The two empty texts hold the places of price and unit, so that the cancelled and matched
  // volumes land in the fourth and fifth conversions.
  const std::string quantities = FillReportFormat(
      Rs(kHK2Quantities), {Num(o.m_nVolume), "", "", Num(o.m_nCancelVol), Num(o.m_nMatchVol)});
  std::string first, second;
  switch (kind) {
    case ActReportKind::New:
      first = FillReportFormat(Rs(kHK2Order), {Num(o.m_nVolume), price, unit});
      break;
    case ActReportKind::Cancel:
      first = quantities;
      second = Rs(marked ? kHK2CancelMarked : kHK2Cancel);
      break;
    case ActReportKind::Change:
      first = quantities;
      second = FillReportFormat(Rs(kHK2Change),
                                {Num(o.m_nQtyChange), Rs(marked ? kSuffixMarked : kSuffix)});
      break;
    case ActReportKind::Other:
      // The same five places as in quantities, this time with price and unit filled in.
      first = FillReportFormat(Rs(kHK2Quantities), {Num(o.m_nVolume), price, unit,
                                                    Num(o.m_nCancelVol), Num(o.m_nMatchVol)});
      break;
    default:
      first = quantities;
      second = FillReportFormat(Rs(kHK2Fill), {Num(o.m_nQtyChange), price, unit});
      break;
  }
  out.title = CommonTitle(o, kind, marked, kSuffixMarked);
  out.subtitle = CommonSubtitle(o, kind, marked);
  const std::string heading = HKSideText(o) + "  " + o.m_strExtraText + "  " +
                              COrderUtil::FormatSymbolString(o.m_strSymbol, o.m_strExchange, 1) +
                              "\n" + first;
  // New orders and reports of kind Other leave the second part empty, so their description ends in
  // a line break.
  out.description = heading + "\n" + second;
}

}  // namespace

// Texts go in exactly as given, and width or precision in the format has no effect: "%d%% at %.2f"
// with "5" and "12.5" gives "5% at 12.5". Texts beyond the last conversion are dropped.
std::string FillReportFormat(const std::string& format, const std::vector<std::string>& args) {
  std::string out;
  std::size_t next = 0;
  for (std::size_t i = 0; i < format.size(); ++i) {
    if (format[i] != '%') {
      out += format[i];
      continue;
    }
    if (i + 1 < format.size() && format[i + 1] == '%') {
      out += '%';
      ++i;
      continue;
    }
    // Flags, width, precision and length, then the conversion letter.
    std::size_t j = i + 1;
    // Stops at the first character outside the set and takes it as the conversion letter, whatever
    // it is; "%I64d" is thus one conversion ending at "d".
    while (j < format.size() &&
           std::string("-+ #0123456789.lhI").find(format[j]) != std::string::npos)
      ++j;
    // A format that ends inside a conversion keeps that piece as written and uses up no text.
    if (j >= format.size()) {
      out += format.substr(i);
      break;
    }
    out += next < args.size() ? args[next] : std::string();
    ++next;
    // Leaves i on the conversion letter; the loop's own step then moves past it.
    i = j;
  }
  return out;
}

// Several flags may be set at once and the first test that hits wins: a word with both the cancel
// and the deal flag is a cancellation, and its matched volume is not examined.
ActReportKind ActReportKindOf(const COrder& order, bool bFutures) {
  const int flags = order.m_nReportFlags;
  if (flags & ACTREP_NEW) return ActReportKind::New;
  if (flags & ACTREP_CANCEL) return ActReportKind::Cancel;
  if (flags & ACTREP_CHANGE) return ActReportKind::Change;
  if (bFutures && (flags & ACTREP_OFFSET)) return ActReportKind::Offset;
  if (flags & ACTREP_DEAL)
    return IsFullFill(order) ? ActReportKind::FillFull : ActReportKind::FillPartial;
  return ActReportKind::Other;
}

BOOL BuildActReportTexts(const COrder& order, BOOL bMarked, const CTradeSvcSetting* pHolder,
                         ActReportTexts& out) {
  // Clearing first keeps texts of an earlier report out of a reused object, also when the result
  // is FALSE.
  out = ActReportTexts{};
  switch (order.m_nDealType) {
    case DEAL_STOCK:
      BuildStock(order, bMarked, pHolder, false, out);
      return TRUE;
    case DEAL_FUTURE:
    case DEAL_OPTION:
    case DEAL_OPT_SPREAD:
    case DEAL_FUT_SPREAD:
      BuildFutures(order, bMarked, pHolder, out);
      return TRUE;
    case DEAL_HK: {
      // The pointer form of boost::get gives null when the variant holds another type, so BuildHK2
      // serves both a false value and a variant without a bool.
      const bool* first = boost::get<bool>(&order.m_hkVariant);
      if (first && *first)
        BuildHK1(order, bMarked, pHolder, out);
      else
        BuildHK2(order, bMarked, pHolder, out);
      return TRUE;
    }
    case DEAL_FOREIGN:
      BuildStock(order, bMarked, pHolder, true, out);
      return TRUE;
    default:
      return FALSE;
  }
}
