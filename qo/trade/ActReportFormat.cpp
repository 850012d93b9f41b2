/*
 * Turns order reports into COrder records. Two forms are read: numbered fields, split by
 * ReadActReportHeader and ReadActReportBody and then passed to ParseNumberedReport, and
 * fixed-width records, which ParseFixedReport reads by position. Both pick a reader by kind and
 * let it fill a copy of the order, which replaces the caller's only when the whole report reads.
 * Inside the readers the order of steps matters: deal type before symbol, status before
 * ApplyActReportCodes, and the flags it sets before the quantity rules. The settings come in with
 * the source; nothing is kept here between calls.
 */
#include "qo/trade/ActReportFormat.h"

#include <cctype>
#include <cstdio>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <vector>

#include "server/MVProxy2/MVProxy.h"
#include "qo/base/TradeSvcSetting.h"
#include "qoTrade/DealMgr.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/TradeTypes.h"

namespace actreportformat {

using namespace actreport;

// Trade types the reports name by number.
constexpr int kTTFuture = 5;
constexpr int kTTOption = 6;
constexpr int kTTOptSpread = 8;
constexpr int kTTFutSpread = 10;
constexpr int kTTHKDeal = 100;
// Same number as kTTFutSpread, but this one goes into m_nOrderType and the other into
// m_nTradeType.
constexpr int kOTHKDeal = 10;
constexpr int kStatusPartCancel = 70;  // a stock cancellation that tells what was left
constexpr int kMinLotSize = 1000;      // a lot size of 1 or less counts as this

// ---- Text pieces ----

std::string TrimBlanks(const std::string& text) {
  size_t b = 0, e = text.size();
  while (b < e && (text[b] == ' ' || text[b] == '\t')) ++b;
  while (e > b && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
  return text.substr(b, e - b);
}

// Drops trailing padding only, so a code that begins with a blank keeps it.
std::string TrimRight(const std::string& text) {
  size_t e = text.size();
  while (e > 0 && (text[e - 1] == ' ' || text[e - 1] == '\t')) --e;
  return text.substr(0, e);
}

bool AllDigits(const std::string& text) {
  // Empty text answers false, so ReadInt has to settle the blank case before it asks.
  if (text.empty()) return false;
  for (char c : text)
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  return true;
}

// A whole number: blanks and leading zeros dropped; nothing left reads 0. FALSE for anything
// but digits, or a number past the int range.
bool ReadInt(const std::string& text, int& value) {
  std::string t = TrimBlanks(text);
  size_t z = 0;
  while (z < t.size() && t[z] == '0') ++z;
  t = t.substr(z);
  if (t.empty()) {
    value = 0;
    return true;
  }
  // Ten digits are the most an int can need, and they fit strtoll without overflow; the range
  // check then drops values such as 2147483648. A sign fails AllDigits, so the result is never
  // negative.
  if (!AllDigits(t) || t.size() > 10) return false;
  const long long v = std::strtoll(t.c_str(), nullptr, 10);
  if (v > std::numeric_limits<int>::max()) return false;
  value = static_cast<int>(v);
  return true;
}

// A decimal number as the numbered messages write it; blank reads 0, like a blank whole number.
// FALSE when it is no number.
bool ReadDecimal(const std::string& text, double& value) {
  const std::string t = TrimBlanks(text);
  if (t.empty()) {
    value = 0;
    return true;
  }
  char* end = nullptr;
  const double v = std::strtod(t.c_str(), &end);
  // The whole text must be used up, so "12x" fails. v == v is false only for NaN, which strtod can
  // read from text, and the bounds also shut out infinity.
  if (end != t.c_str() + t.size() || !(v == v) || v > 1e15 || v < -1e15) return false;
  value = v;
  return true;
}

// A field of a fixed-width record; the caller has checked the record's length.
std::string At(const std::string& record, size_t pos, size_t len) {
  return record.substr(pos, len);
}

// ---- Numbered fields ----

class CBody {
 public:
  // Keeps a reference, so the fields must outlive this object.
  explicit CBody(const ActReportFields& fields) : m_fields(fields) {}
  // Points into the fields and is null when the number is missing, which lets callers tell a
  // missing field from an empty one; Text gives an empty string for both.
  const std::string* Find(int n) const {
    auto it = m_fields.find(n);
    return it == m_fields.end() ? nullptr : &it->second;
  }
  std::string Text(int n) const {
    const std::string* v = Find(n);
    return v ? *v : std::string();
  }
  // The first character, when the field is there and not empty.
  bool FirstChar(int n, int& out) const {
    const std::string* v = Find(n);
    if (!v || v->empty()) return false;
    out = static_cast<unsigned char>((*v)[0]);
    return true;
  }
  // A present field must read; a missing one leaves the value. FALSE only when garbled.
  bool Int(int n, int& out) const {
    // A field that is present but blank sets 0, as ReadInt takes blank as 0; only a missing one
    // keeps the old value.
    const std::string* v = Find(n);
    return !v || ReadInt(*v, out);
  }
  bool Decimal(int n, double& out) const {
    const std::string* v = Find(n);
    return !v || ReadDecimal(*v, out);
  }

 private:
  const ActReportFields& m_fields;
};

// ---- Shared steps ----

void SetSource(const CActReportSource& source, COrder& o) {
  o.m_strServiceID = source.serviceId;
  o.m_strAccountID = source.account;
  o.m_strAccountID2 = source.account2;
}

std::string FormatClock(std::time_t t) {
  // 0 counts as no time and gives an empty text; other values are shown in local time.
  if (t == 0) return std::string();
  std::tm tm{};
  localtime_r(&t, &tm);
  char text[16];
  std::strftime(text, sizeof text, "%H:%M:%S", &tm);
  return text;
}

// Date yyyymmdd and time hhmmss as the report time (and its clock text).
bool SetReportTime(COrder& o, const std::string& dateText, const std::string& timeText) {
  int date = 0, time = 0;
  // Both texts must read before the order is touched.
  if (!ReadInt(dateText, date) || !ReadInt(timeText, time)) return false;
  o.m_nReportTime = static_cast<int32_t>(COrderUtil::ConvertTime(date, time));
  o.m_strTimeText = FormatClock(o.m_nReportTime);
  return true;
}

// The second time: the date at midnight.
bool SetSecondDate(COrder& o, const std::string& dateText) {
  int date = 0;
  if (!ReadInt(dateText, date)) return false;
  o.m_nTime2 = static_cast<int32_t>(COrderUtil::ConvertTime(date, 0));
  return true;
}

// A broker code into the order's symbol: the quote engine's id when it knows the code, then the
// broker's product id and the exchange part of that id. A code the market cannot name stays.
void ConvertCode(const std::string& code, int dealType, std::string& symbol,
                 std::string& exchange) {
  const std::string trimmed = TrimRight(code);
  std::string id = trimmed;
  char buffer[64] = {};
  // The lookup counts only if it also wrote an id; otherwise the trimmed code itself goes on to
  // ConvertSymbol.
  if (!trimmed.empty() && MVGetVexaID(-1, trimmed.c_str(), buffer) && buffer[0]) id = buffer;
  std::string product, name;
  // The deal type goes into both conversions, so it must be set on the order before a symbol is
  // read. The exchange is what follows the first dot of the quote symbol: "ABC.XY" gives "XY", and
  // no dot gives an empty exchange.
  if (COrderUtil::ConvertSymbol(id, dealType, product, name)) {
    symbol = product;
    const std::string quote = COrderUtil::ToQuoteSymbol(id, dealType);
    const size_t dot = quote.find('.');
    exchange = dot == std::string::npos ? std::string() : quote.substr(dot + 1);
  } else {
    symbol = trimmed;
    exchange.clear();
  }
}

void SetSymbol(COrder& o, const std::string& code) {
  ConvertCode(code, o.m_nDealType, o.m_strSymbol, o.m_strExchange);
}

void SetLeg2Symbol(COrder& o, const std::string& code) {
  // The second leg's exchange is read into a local and dropped, so m_strExchange stays that of the
  // first leg.
  std::string exchange;
  ConvertCode(code, o.m_nDealType, o.m_strLeg2Symbol, exchange);
}

// Takes the market character; one that is not listed, such as '0', counts as normal trading.
int StockTradeType(int c) {
  switch (c) {
    case '2':
      return NX_TT_ODD;
    case '3':
      return NX_TT_FIXED;
    case '4':
      return NX_TT_FOREIGN;
    case '7':
      return NX_TT_ODD_INTRADAY;
    default:
      return NX_TT_NORMAL;
  }
}

// Folds two buy codes and two sell codes into one side each; another character passes through
// unchanged, so the result may be neither side.
int EmgSide(int c) {
  if (c == '1' || c == '3') return NX_SIDE_BUY;
  if (c == '2' || c == '4') return NX_SIDE_SELL;
  return c;
}

// The codes are not the stored numbers: '2' is kept as 3 and '5' as 4. Callers pass the order's
// present value as fallback, so an unlisted code changes nothing.
int OffsetOf(int c, int fallback) {
  switch (c) {
    case '0':
      return 0;
    case '1':
      return 1;
    case '2':
      return 3;
    case '5':
      return 4;
    default:
      return fallback;
  }
}

// Product class and the leg-2 code decide the market and trade types of a futures report.
void SetFutOptKind(COrder& o, int productClass, bool twoLegs) {
  // A class other than 'F' and 'O' leaves both types as the order had them, and IsSpread then
  // judges by that earlier trade type.
  if (productClass == 'F') {
    o.m_nDealType = twoLegs ? DEAL_FUT_SPREAD : DEAL_FUTURE;
    o.m_nTradeType = twoLegs ? kTTFutSpread : kTTFuture;
  } else if (productClass == 'O') {
    o.m_nDealType = twoLegs ? DEAL_OPT_SPREAD : DEAL_OPTION;
    o.m_nTradeType = twoLegs ? kTTOptSpread : kTTOption;
  }
}

// Reads the trade type, so a futures reader must run SetFutOptKind before it.
bool IsSpread(const COrder& o) {
  return o.m_nTradeType == kTTOptSpread || o.m_nTradeType == kTTFutSpread;
}

void SetDealMark(COrder& o, bool deal) { o.m_hkVariant = deal; }

// The Hong Kong split of four quantities.
void SplitHKQuantities(COrder& o, int q1, int q2, int q3, int q4) {
  o.m_nVolume = q1;
  o.m_nQtyChange = q2;
  o.m_nMatchVol = q3;
  // Example: q1 1000, q2 1000, q3 400 and q4 600 store a volume of 1000, 400 matched and 1000 -
  // 600 = 400 cancelled. The difference counts only when q2 >= q4 >= q3 and q2 is above 0; a
  // report that is marked but neither a cancel nor a change also gets 0. The flags come from
  // ApplyActReportCodes, which must have run.
  int cancelled = q2 - q4;
  const int f = o.m_nReportFlags;
  if (q2 < q4 || q4 < q3 || q2 <= 0 ||
      ((f & ACTREP_MARKED) && !(f & ACTREP_CANCEL) && !(f & ACTREP_CHANGE)))
    cancelled = 0;
  o.m_nCancelVol = cancelled;
}

// Which quantity a rule set.
enum class QtyRule { None, Change, Offset, Cancel, Deal, Order };

// The quantity rules of the stock, emerging and futures kinds (the first that matches).
QtyRule ApplyQuantityRule(COrder& o, int q1, int q2, bool futOpt) {
  // The tests run in order, so a report flagged both change and deal is treated as a change. With
  // none of these flags, no quantity is stored and the rule is None.
  const int f = o.m_nReportFlags;
  if (f & ACTREP_CHANGE) {
    // q1 3 and q2 5 store a volume of 3 and a change of 2; a reduction gives a negative change.
    o.m_nVolume = q1;
    o.m_nQtyChange = q2 - q1;
    return QtyRule::Change;
  }
  if (futOpt && (f & ACTREP_OFFSET)) {
    o.m_nVolume = q1;
    return QtyRule::Offset;
  }
  if (f & ACTREP_CANCEL) {
    o.m_nCancelVol = q1;
    return QtyRule::Cancel;
  }
  if (f & ACTREP_DEAL) {
    o.m_nMatchVol = q1;
    // A broker that tells what was still working before the deal (Q2) lets the deal tell a
    // complete fill from a partial one; without it the order quantity stays untold (0).
    if (q2 > 0) o.m_nVolume = q2;
    // A spread's deal price is worked out from its legs, so both leg prices and sides must be read
    // before this. Legs at 50 and 80 give 130 on equal sides and 80 - 50 = 30 on opposite ones;
    // the result is negative when leg 1 is the dearer.
    if (IsSpread(o))
      o.m_dPrice = o.m_nLeg1Side == o.m_nLeg2Side ? o.m_dLeg2Price + o.m_dLeg1Price
                                                  : o.m_dLeg2Price - o.m_dLeg1Price;
    return QtyRule::Deal;
  }
  if (f & (ACTREP_ORDER | ACTREP_MARKED)) {
    o.m_nVolume = q1;
    return QtyRule::Order;
  }
  return QtyRule::None;
}

// Shares into lots for board lots and fixed-price trading: the quantities the rule set.
void ConvertToLots(COrder& o, QtyRule rule) {
  // Other trade types keep their quantities as they are.
  if (o.m_nTradeType != NX_TT_NORMAL && o.m_nTradeType != NX_TT_FIXED) return;
  // The order's symbol must be set by now, since the lot size is looked up by it. With a lot of
  // 1000, 3000 shares become 3; the division drops a remainder, so 2500 become 2.
  int lot = COrderUtil::GetTradeLotSize(o.m_strSymbol, DEAL_STOCK, NX_TT_NORMAL);
  if (lot <= 1) lot = kMinLotSize;
  switch (rule) {
    case QtyRule::Change:
      o.m_nVolume /= lot;
      o.m_nQtyChange /= lot;
      break;
    case QtyRule::Cancel:
      o.m_nCancelVol /= lot;
      break;
    case QtyRule::Deal:
      o.m_nMatchVol /= lot;
      o.m_nVolume /= lot;
      break;
    case QtyRule::Order:
    case QtyRule::Offset:
      o.m_nVolume /= lot;
      break;
    case QtyRule::None:
      break;
  }
}

// ---- Numbered readers ----

bool NumberedNotTaken(const CBody& b) {
  // Values 1 and 3 of field 35 refuse the report; a missing field lets it through.
  const std::string* v = b.Find(35);
  return v && (*v == "1" || *v == "3");
}

bool ParseNumberedHK(int kind, const CBody& b, const CActReportSource& source, COrder& o) {
  o.m_nDealType = DEAL_HK;
  if (kind == kNumberedHK)
    o.m_nTradeType = NX_TT_NORMAL;
  else
    o.m_nOrderType = kOTHKDeal;
  if (b.Find(4)) o.m_strOrderNo = b.Text(4);
  // Either field is enough to set the time, the missing one reading 0; with neither, the order
  // keeps the time it had.
  if (b.Find(30) || b.Find(31)) {
    if (!SetReportTime(o, b.Text(30), b.Text(31))) return false;
    if (kind == kNumberedHK)
      o.m_nTime2 = o.m_nReportTime;
    else if (!SetSecondDate(o, b.Text(30)))
      return false;
  }
  if (!b.Int(1, o.m_nReportStatus) || !b.Int(7, o.m_nPriceType)) return false;
  b.FirstChar(8, o.m_nSide);
  if (b.Find(9)) SetSymbol(o, b.Text(9));
  // Needs the symbol and deal type set above. The result is not used, so a report whose market is
  // not found still goes on.
  MatchActReportMarket(source, o, kind == kNumberedHK);
  // Must follow the status from field 1 and come before SplitHKQuantities, which tests the flags
  // set here.
  ApplyActReportCodes(source, kInfoHK, o);
  int q1 = 0, q2 = 0, q3 = 0, q4 = 0;
  if (!b.Int(22, q1) || !b.Int(24, q2) || !b.Int(25, q3) || !b.Int(26, q4)) return false;
  SplitHKQuantities(o, q1, q2, q3, q4);
  if (!b.Decimal(18, o.m_dPrice) || !b.Decimal(21, o.m_dPrice2)) return false;
  if (b.Find(42)) {
    o.m_strCurrency = b.Text(42);
    SetActReportCurrencyName(source, o);
  }
  SetDealMark(o, kind == kNumberedHKDeal);
  return true;
}

bool ParseNumberedStock(const CBody& b, const CActReportSource& source, COrder& o) {
  b.FirstChar(13, o.m_nCond);
  if (NumberedNotTaken(b)) return false;
  int market = 0;
  if (b.FirstChar(5, market)) o.m_nTradeType = StockTradeType(market);
  // The code is converted as a stock first, because SetSymbol reads the deal type; only afterwards
  // does a foreign trade type change it to DEAL_FOREIGN.
  o.m_nDealType = DEAL_STOCK;
  if (b.Find(9)) SetSymbol(o, b.Text(9));
  o.m_nDealType = o.m_nTradeType == NX_TT_FOREIGN ? DEAL_FOREIGN : DEAL_STOCK;
  COrderUtil::CheckEmgByExchID(o.m_strSymbol, o.m_nTradeType, o.m_nDealType);
  o.m_nPriceDecimals = 2;
  if (b.Find(4)) o.m_strOrderNo = b.Text(4);
  if ((b.Find(30) || b.Find(31)) && !SetReportTime(o, b.Text(30), b.Text(31))) return false;
  b.FirstChar(8, o.m_nSide);
  // Int keeps the old value when field 7 is missing, so this makes a missing price type read 0
  // instead of what the caller's order held.
  o.m_nPriceType = 0;
  int orderType = 0;
  if (!b.Int(7, o.m_nPriceType) || !b.Int(6, orderType) || !b.Int(1, o.m_nReportStatus))
    return false;
  // The test keeps a missing field 6 from putting a converted 0 over the order type already held.
  if (b.Find(6)) o.m_nOrderType = COrderUtil::ConvertJTP_OT_ForActRep(orderType);
  if (!b.Decimal(18, o.m_dPrice)) return false;
  if (b.Find(37)) o.m_strCodeText = TrimBlanks(b.Text(37));
  int code = 0;
  if (b.FirstChar(32, code)) o.m_nExtraKey = static_cast<BYTE>(code);
  ApplyActReportCodes(source, kInfoStock, o);
  int q1 = 0, q2 = 0, left = 0;
  if (!b.Int(22, q1) || !b.Int(23, q2) || !b.Int(26, left)) return false;
  const QtyRule rule = ApplyQuantityRule(o, q1, q2, false);
  // For this status the cancelled quantity is q1 less what was left: 10000 with 4000 left gives
  // 6000 shares. It must come before ConvertToLots, which makes 6 of them at 1000 a lot.
  if (rule == QtyRule::Cancel && o.m_nReportStatus == kStatusPartCancel) o.m_nCancelVol = q1 - left;
  ConvertToLots(o, rule);
  if (o.m_nReportFlags & ACTREP_MARKED) o.m_strErrorKey = TrimRight(b.Text(43));
  return true;
}

bool ParseNumberedFutOpt(const CBody& b, const CActReportSource& source, COrder& o) {
  if (NumberedNotTaken(b)) return false;
  o.m_nPriceDecimals = 4;
  int productClass = ' ';
  b.FirstChar(12, productClass);
  const std::string leg2 = b.Text(11);
  // A code in field 11 is what makes a future or option report a spread.
  SetFutOptKind(o, productClass, !leg2.empty());
  if (b.Find(4)) o.m_strOrderNo = b.Text(4);
  if (b.Find(27)) o.m_strOID = TrimBlanks(b.Text(27));
  if ((b.Find(30) || b.Find(31)) && !SetReportTime(o, b.Text(30), b.Text(31))) return false;
  b.FirstChar(13, o.m_nCond);
  int offset = 0;
  if (b.FirstChar(14, offset)) o.m_nOffset = OffsetOf(offset, o.m_nOffset);
  if (b.Find(10)) SetSymbol(o, b.Text(10));
  b.FirstChar(15, o.m_nSide);
  if (!b.Decimal(19, o.m_dPrice)) return false;
  // Leg 1 repeats fields 10, 15 and 19. It needs values of its own because the deal rule works the
  // spread's price out of the legs and writes it over m_dPrice.
  if (IsSpread(o)) {
    if (!b.Text(10).empty()) SetSymbol(o, b.Text(10));
    b.FirstChar(15, o.m_nLeg1Side);
    if (!b.Decimal(19, o.m_dLeg1Price)) return false;
    if (!leg2.empty()) SetLeg2Symbol(o, leg2);
    b.FirstChar(16, o.m_nLeg2Side);
    if (!b.Decimal(20, o.m_dLeg2Price)) return false;
  }
  int priceType = 0;
  // An unlisted letter leaves the price type as it was.
  if (b.FirstChar(7, priceType)) {
    if (priceType == 'L') o.m_nPriceType = 0;
    if (priceType == 'M') o.m_nPriceType = 4;
    if (priceType == 'O') o.m_nPriceType = 24;
  }
  // Field 8, when there, overrides the side taken from field 15; leg 1 keeps its own.
  b.FirstChar(8, o.m_nSide);
  if (!b.Int(1, o.m_nReportStatus)) return false;
  int code = 0;
  if (b.FirstChar(32, code)) o.m_nExtraKey = static_cast<BYTE>(code);
  ApplyActReportCodes(source, kInfoFutOpt, o);
  int q1 = 0, q2 = 0;
  if (!b.Int(22, q1) || !b.Int(23, q2)) return false;
  // Futures and options quantities are stored as told, without lots, so the returned rule is not
  // used.
  ApplyQuantityRule(o, q1, q2, true);
  return true;
}

bool ParseNumberedEmg(const CBody& b, const CActReportSource& source, COrder& o) {
  o.m_nDealType = DEAL_FOREIGN;
  o.m_nTradeType = NX_TT_FOREIGN;
  o.m_nPriceDecimals = 2;
  if (b.Find(4)) o.m_strOrderNo = b.Text(4);
  if ((b.Find(30) || b.Find(31)) && !SetReportTime(o, b.Text(30), b.Text(31))) return false;
  if (b.Find(9)) SetSymbol(o, b.Text(9));
  int side = 0;
  if (b.FirstChar(8, side)) o.m_nSide = EmgSide(side);
  int orderType = 0;
  if (!b.Int(7, o.m_nPriceType) || !b.Int(6, orderType) || !b.Int(1, o.m_nReportStatus))
    return false;
  if (b.Find(6)) o.m_nOrderType = COrderUtil::ConvertJTP_OT_ForActRep(orderType);
  if (!b.Decimal(18, o.m_dPrice)) return false;
  if (b.Find(37)) o.m_strCodeText = b.Text(37);
  int code = 0;
  if (b.FirstChar(32, code)) o.m_nExtraKey = static_cast<BYTE>(code);
  ApplyActReportCodes(source, kInfoEmg, o);
  int q1 = 0, q2 = 0;
  if (!b.Int(22, q1) || !b.Int(23, q2)) return false;
  // Emerging quantities are not turned into lots, unlike those of the stock reader.
  ApplyQuantityRule(o, q1, q2, false);
  return true;
}

// ---- Fixed-width readers ----

// The last character each kind reads, plus one: a shorter record is not read.
size_t FixedLength(int kind) {
  // With this length checked up front, the readers can index without tests of their own. Example:
  // the stock reader's last piece starts at 125 and is 3 long, hence 128. A reader that is made to
  // look further needs a larger number here.
  switch (kind) {
    case kFixedHK:
      return 149;
    case kFixedHK2:
      return 159;
    case kFixedStock:
      return 128;
    case kFixedFutOpt:
      return 146;
    case kFixedHKDeal:
      return 204;
    case kFixedEmg:
      return 93;
    default:
      return 0;
  }
}

// Units and millionths, e.g. 7 + 6 digits.
bool ReadMillionths(const std::string& text, size_t unitDigits, double& value) {
  // With seven unit digits, "0000012500000" splits into 12 and 500000 and gives 12.5. A blank half
  // reads 0.
  int units = 0, millionths = 0;
  if (!ReadInt(text.substr(0, unitDigits), units) || !ReadInt(text.substr(unitDigits), millionths))
    return false;
  value = units + millionths / 1000000.0;
  return true;
}

bool ReadHundredths(const std::string& text, double& value) {
  int hundredths = 0;
  if (!ReadInt(text, hundredths)) return false;
  value = hundredths / 100.0;
  return true;
}

// Ten digits and a last one (anything but a digit there counts as 0), in ten-thousandths.
bool ReadFutPrice(const std::string& digits, char last, double& value) {
  std::string text = digits;
  // The record keeps the last digit apart from the other ten, so it is appended here: "0001234500"
  // and '0' make 12345000, which is 1234.5. Eleven digits can pass the int range, hence the long
  // long.
  text += std::isdigit(static_cast<unsigned char>(last)) ? last : '0';
  long long v = 0;
  const std::string t = TrimBlanks(text);
  for (char c : t) {
    if (!std::isdigit(static_cast<unsigned char>(c))) return false;
    v = v * 10 + (c - '0');
  }
  value = static_cast<double>(v) * 0.0001;
  return true;
}

bool ReadDigitChar(char c, int& value) {
  // A blank reads 0; another character that is no digit fails the read.
  if (c == ' ') {
    value = 0;
    return true;
  }
  if (!std::isdigit(static_cast<unsigned char>(c))) return false;
  value = c - '0';
  return true;
}

bool ParseFixedHK(int kind, const std::string& r, const CActReportSource& source, COrder& o) {
  // Kind 2 has one more digit of units, so its later fields stand one further on.
  const size_t wide = kind == kFixedHK2 ? 1 : 0;
  o.m_nDealType = DEAL_HK;
  o.m_nTradeType = NX_TT_NORMAL;
  int q1 = 0, q2 = 0, q3 = 0, q4 = 0, priceType = 0;
  if (!ReadInt(At(r, 16, 2), o.m_nReportStatus)) return false;
  // Kind 1 gives its order number without blanks; kind 2 as delivered.
  o.m_strOrderNo = kind == kFixedHK ? TrimBlanks(At(r, 30, 8)) : At(r, 30, 8);
  if (!SetReportTime(o, At(r, 38, 8), At(r, 46, 6)) || !ReadInt(At(r, 52, 11), q1) ||
      !ReadMillionths(At(r, 63, 13 + wide), 7 + wide, o.m_dPrice) ||
      !ReadDigitChar(r[76 + wide], priceType))
    return false;
  o.m_nPriceType = priceType;
  o.m_nSide = static_cast<unsigned char>(r[77 + wide]);
  SetSymbol(o, At(r, 78 + wide, 16));
  MatchActReportMarket(source, o, TRUE);
  if (!ReadInt(At(r, 100 + wide, 11), q2) || !ReadInt(At(r, 111 + wide, 11), q3) ||
      !ReadInt(At(r, 122 + wide, 11), q4) ||
      !ReadMillionths(At(r, 133 + wide, 13 + wide), 7 + wide, o.m_dPrice2))
    return false;
  // Both prices are one digit wider in kind 2, so the shift has doubled by here: the currency
  // stands at 146 or 148, and the date that only kind 2 has follows at 151.
  o.m_strCurrency = At(r, 146 + 2 * wide, 3);
  SetActReportCurrencyName(source, o);
  if (kind == kFixedHK) {
    o.m_nTime2 = o.m_nReportTime;
    SetDealMark(o, false);
  } else if (!SetSecondDate(o, At(r, 151, 8))) {
    return false;
  }
  ApplyActReportCodes(source, kInfoHK, o);
  SplitHKQuantities(o, q1, q2, q3, q4);
  return true;
}

bool ParseFixedStock(const std::string& r, const CActReportSource& source, COrder& o, bool emg) {
  // The emerging test comes first because an emerging record may end after 93 characters, which
  // leaves no position 93 to judge.
  if (!emg && (r[93] == '1' || r[93] == '3')) return false;
  if (emg) {
    o.m_nDealType = DEAL_FOREIGN;
    o.m_nTradeType = NX_TT_FOREIGN;
  } else {
    o.m_nTradeType = StockTradeType(static_cast<unsigned char>(r[20]));
    o.m_nDealType = o.m_nTradeType == NX_TT_FOREIGN ? DEAL_FOREIGN : DEAL_STOCK;
  }
  o.m_nPriceDecimals = 2;
  int orderType = 0, priceType = 0, q1 = 0, q2 = 0;
  if (!ReadInt(At(r, 2, 2), o.m_nReportStatus)) return false;
  // The stock record's order number without blanks; the emerging one's as delivered.
  o.m_strOrderNo = emg ? At(r, 15, 5) : TrimBlanks(At(r, 15, 5));
  // One character holds the order type, so 16 is written as 'G'; another letter fails the report.
  if (r[21] == 'G')
    orderType = 16;
  else if (!ReadDigitChar(r[21], orderType))
    return false;
  o.m_nOrderType = COrderUtil::ConvertJTP_OT_ForActRep(orderType);
  SetSymbol(o, At(r, 22, 6));
  if (!ReadHundredths(At(r, 28, 8), o.m_dPrice) || !ReadDigitChar(r[36], priceType) ||
      !ReadInt(At(r, 38, 8), q1) || !ReadInt(At(r, 46, 8), q2) ||
      !SetReportTime(o, At(r, 54, 8), At(r, 62, 6)))
    return false;
  o.m_nPriceType = priceType;
  o.m_nSide = emg ? EmgSide(static_cast<unsigned char>(r[37])) : static_cast<unsigned char>(r[37]);
  o.m_nExtraKey = static_cast<BYTE>(r[71]);
  o.m_strCodeText = emg ? At(r, 89, 4) : TrimBlanks(At(r, 89, 4));
  ApplyActReportCodes(source, emg ? kInfoEmg : kInfoStock, o);
  const QtyRule rule = ApplyQuantityRule(o, q1, q2, false);
  // Positions 110 and up lie beyond the 93 characters guaranteed for an emerging record, so this
  // return must stay ahead of them.
  if (emg) return true;
  // Only a deal with '1' at position 112 is turned into lots; other quantities are stored as the
  // record tells them.
  if (rule == QtyRule::Deal && r[112] == '1') ConvertToLots(o, rule);
  if (o.m_nReportFlags & ACTREP_MARKED) {
    char text[16];
    // 'A' at 110 and "012" at 125 give "A,012"; the trim then drops blanks at the end.
    std::snprintf(text, sizeof text, "%c,%s", r[110], At(r, 125, 3).c_str());
    o.m_strErrorKey = TrimRight(text);
  }
  return true;
}

bool ParseFixedFutOpt(const std::string& r, const CActReportSource& source, COrder& o) {
  if (r[112] == '1' || r[112] == '3') return false;
  o.m_nPriceDecimals = 4;
  // A blank where the leg-2 code begins means a single contract.
  const std::string leg2 = TrimRight(At(r, 49, 10));
  SetFutOptKind(o, static_cast<unsigned char>(r[2]), r[49] != ' ');
  if (!ReadInt(At(r, 3, 2), o.m_nReportStatus)) return false;
  o.m_strOrderNo = At(r, 19, 5);
  switch (r[25]) {
    case 'L':
      o.m_nPriceType = 0;
      break;
    case 'M':
      o.m_nPriceType = 4;
      break;
    case 'N':
      o.m_nPriceType = 24;
      break;
    default:
      break;
  }
  o.m_nCond = static_cast<unsigned char>(r[26]);
  o.m_nOffset = OffsetOf(static_cast<unsigned char>(r[27]), o.m_nOffset);
  SetSymbol(o, At(r, 28, 10));
  if (!ReadFutPrice(At(r, 39, 10), r[144], o.m_dPrice)) return false;
  if (IsSpread(o)) {
    o.m_nLeg1Side = static_cast<unsigned char>(r[38]);
    // ApplyQuantityRule may replace m_dPrice, so leg 1 takes its price first.
    o.m_dLeg1Price = o.m_dPrice;
    if (!leg2.empty()) {
      SetLeg2Symbol(o, leg2);
      o.m_nLeg2Side = static_cast<unsigned char>(r[59]);
      if (!ReadFutPrice(At(r, 60, 10), r[145], o.m_dLeg2Price)) return false;
    }
  }
  o.m_nSide = static_cast<unsigned char>(r[24]);
  int q1 = 0, q2 = 0;
  if (!ReadInt(At(r, 70, 4), q1) || !ReadInt(At(r, 74, 4), q2) ||
      !SetReportTime(o, At(r, 78, 8), At(r, 86, 6)))
    return false;
  o.m_nExtraKey = static_cast<BYTE>(r[95]);
  // Two separate pieces of 8 and 12 characters form one id of 20, blanks kept.
  o.m_strOID = At(r, 104, 8) + At(r, 132, 12);
  ApplyActReportCodes(source, kInfoFutOpt, o);
  ApplyQuantityRule(o, q1, q2, true);
  return true;
}

bool ParseFixedHKDeal(const std::string& r, const CActReportSource& source, COrder& o) {
  o.m_nDealType = DEAL_HK;
  o.m_nTradeType = kTTHKDeal;
  int priceType = 0, orderType = 0;
  if (!ReadInt(At(r, 16, 2), o.m_nReportStatus)) return false;
  o.m_strOrderNo = TrimBlanks(At(r, 38, 15));
  // Quantities go straight into their fields in this reader, so the flags do not decide them and
  // no cancelled quantity is set.
  if (!SetReportTime(o, At(r, 53, 8), At(r, 61, 6)) || !ReadInt(At(r, 67, 11), o.m_nVolume) ||
      !ReadMillionths(At(r, 78, 14), 8, o.m_dPrice) || !ReadDigitChar(r[92], priceType))
    return false;
  o.m_nPriceType = priceType;
  o.m_nSide = static_cast<unsigned char>(r[93]);
  SetSymbol(o, At(r, 94, 16));
  MatchActReportMarket(source, o, TRUE);
  if (!ReadInt(At(r, 127, 11), o.m_nMatchVol) || !ReadInt(At(r, 138, 11), o.m_nRemainVol) ||
      !ReadMillionths(At(r, 149, 14), 8, o.m_dPrice2) || !ReadDigitChar(r[203], orderType))
    return false;
  o.m_strCurrency = At(r, 163, 3);
  SetActReportCurrencyName(source, o);
  o.m_nOrderType = orderType;
  o.m_nTime2 = o.m_nReportTime;
  SetDealMark(o, true);
  ApplyActReportCodes(source, kInfoHK, o);
  return true;
}

}  // namespace actreportformat

BOOL ReadActReportFields(const std::string& part, ActReportFields& fields) {
  using namespace actreportformat;
  fields.clear();
  size_t start = 0;
  // After the last piece start is past size(), which ends the loop; with <=, an empty part runs
  // once and adds nothing.
  while (start <= part.size()) {
    size_t stop = part.find(kFieldEnd, start);
    if (stop == std::string::npos) stop = part.size();
    const std::string piece = part.substr(start, stop - start);
    const size_t mark = piece.find(kValueMark);
    // Exactly two pieces: a number, then a value without another mark.
    if (!piece.empty() && mark != std::string::npos &&
        piece.find(kValueMark, mark + 1) == std::string::npos) {
      const std::string number = TrimBlanks(piece.substr(0, mark));
      int n = 0;
      // At most nine digits, so the number fits an int. A piece that does not qualify is skipped
      // without failing the part.
      if (AllDigits(number) && number.size() <= 9 && ReadInt(number, n))
        fields.emplace(n, TrimBlanks(piece.substr(mark + 1)));
    }
    start = stop + 1;
  }
  return fields.empty() ? FALSE : TRUE;
}

BOOL ReadActReportHeader(const std::string& text, ActReportFields& header) {
  using namespace actreportformat;
  header.clear();
  const size_t end = text.find(kHeaderEnd);
  // Text that begins with the end mark has an empty header and is refused.
  if (end == std::string::npos || end == 0) return FALSE;
  return ReadActReportFields(text.substr(0, end), header);
}

BOOL ReadActReportBody(const std::string& text, ActReportFields& body) {
  using namespace actreportformat;
  body.clear();
  const size_t end = text.find(kHeaderEnd);
  // Exactly one end mark is required: a second one refuses the body, while ReadActReportHeader
  // looks no further than the first.
  if (end == std::string::npos || text.find(kHeaderEnd, end + 1) != std::string::npos) return FALSE;
  return ReadActReportFields(text.substr(end + 1), body);
}

BOOL IsActReportHeader(const ActReportFields& header, int& nKind) {
  using namespace actreportformat;
  auto cls = header.find(kHeaderClass);
  auto kind = header.find(kHeaderKind);
  if (cls == header.end() || cls->second != kClassReport || kind == header.end()) return FALSE;
  int value = 0;
  // ReadInt takes blank as 0, so a blank kind needs its own test to be refused. nKind is written
  // only on success.
  if (!ReadInt(kind->second, value) || TrimBlanks(kind->second).empty()) return FALSE;
  nKind = value;
  return TRUE;
}

BOOL ParseNumberedReport(int nKind, const ActReportFields& fields, const CActReportSource& source,
                         COrder& order) {
  using namespace actreportformat;
  // The reader fills a copy, so a report that fails halfway leaves the caller's order untouched.
  // The copy starts from that order, so fields the report does not tell keep their values.
  COrder o = order;
  SetSource(source, o);
  const CBody body(fields);
  bool ok = false;
  switch (nKind) {
    case kNumberedHK:
    case kNumberedHKDeal:
      ok = ParseNumberedHK(nKind, body, source, o);
      break;
    case kNumberedStock:
      ok = ParseNumberedStock(body, source, o);
      break;
    case kNumberedFutOpt:
      ok = ParseNumberedFutOpt(body, source, o);
      break;
    case kNumberedEmg:
      ok = ParseNumberedEmg(body, source, o);
      break;
    default:
      break;
  }
  if (!ok) return FALSE;
  order = o;
  return TRUE;
}

int GetFixedReportKind(const std::string& record) {
  using namespace actreportformat;
  // A record that does not start with two digits answers 0; otherwise "12" gives 1 * 10 + 2 = 12.
  if (record.size() < 2 || !std::isdigit(static_cast<unsigned char>(record[0])) ||
      !std::isdigit(static_cast<unsigned char>(record[1])))
    return 0;
  return (record[0] - '0') * 10 + (record[1] - '0');
}

BOOL ParseFixedReport(const std::string& record, const CActReportSource& source, COrder& order) {
  using namespace actreportformat;
  if (record.empty() || record.size() > kFixedMaxLength) return FALSE;
  const int kind = GetFixedReportKind(record);
  const size_t need = FixedLength(kind);
  // An unknown kind has length 0 and is refused here; a record longer than needed is still read,
  // up to kFixedMaxLength.
  if (need == 0 || record.size() < need) return FALSE;
  COrder o = order;
  SetSource(source, o);
  bool ok = false;
  switch (kind) {
    case kFixedHK:
    case kFixedHK2:
      ok = ParseFixedHK(kind, record, source, o);
      break;
    case kFixedStock:
      ok = ParseFixedStock(record, source, o, false);
      break;
    case kFixedFutOpt:
      ok = ParseFixedFutOpt(record, source, o);
      break;
    case kFixedHKDeal:
      ok = ParseFixedHKDeal(record, source, o);
      break;
    case kFixedEmg:
      ok = ParseFixedStock(record, source, o, true);
      break;
    default:
      break;
  }
  if (!ok) return FALSE;
  order = o;
  return TRUE;
}

// ---- What the readers ask of the service's settings ----
// The one call point of each lookup: the readers call nothing else of the settings.

// The report codes are the service's: the trading model lists them by report-info kind, the
// same lists the settings cache keeps. This is the one call point of that lookup for the
// readers; it reads the model's lists while the settings cache has no lookup of its own.
BOOL ApplyActReportCodes(const CActReportSource& source, int nInfoKind, COrder& order) {
  if (source.pSetting) return source.pSetting->ApplyActReportInfo(nInfoKind, &order);
  // Without settings the status number itself becomes the text, 5 as "05", and the cleared flags
  // mean that ApplyQuantityRule stores no quantity.
  char text[16];
  std::snprintf(text, sizeof text, "%02d", order.m_nReportStatus);
  order.m_nReportFlags = 0;
  order.m_strStatusText = text;
  order.m_strStatusDetail.clear();
  return FALSE;
}

BOOL MatchActReportMarket(const CActReportSource& source, COrder& order, BOOL bSetTradeType) {
  if (!source.pSetting) return FALSE;
  // The settings find a market only through a symbol with its exchange part; the model's
  // product ids have none ("00700"), so the quote symbol stands in for the lookup and the
  // market's fields are copied back.
  COrder probe = order;
  probe.m_strSymbol = COrderUtil::ToQuoteSymbol(order.m_strSymbol, order.m_nDealType);
  const BOOL matched = source.pSetting->MatchOrderMarket(&probe, bSetTradeType);
  // Copied back whether or not a market matched; the probe's symbol is not, so the order keeps its
  // product id.
  order.m_strMarketName = probe.m_strMarketName;
  order.m_nPriceDecimals = probe.m_nPriceDecimals;
  order.m_nAvgPriceDecimals = probe.m_nAvgPriceDecimals;
  order.m_nTradeType = probe.m_nTradeType;
  order.m_nPriceKindFlag = probe.m_nPriceKindFlag;
  return matched;
}

BOOL SetActReportCurrencyName(const CActReportSource& source, COrder& order) {
  if (source.pSetting) return source.pSetting->SetOrderCurrencyName(&order);
  // Without settings the currency code serves as its name.
  order.m_strCurrencyName = order.m_strCurrency;
  return TRUE;
}
