/*
 * Fills the cells of a quote row from symbol keys and finds out which of them changed when new
 * data arrives. The Fill methods size the row from a field table or a field list and format each
 * cell, through FormatSpecialCell for option, warrant and caller-supplied fields and FormatCell
 * for the rest. The Update methods format each cell again into a copy and store it only when it
 * counts as changed. Cells carry companions, values of related fields, so that a move in one of
 * those counts as a change too. Updates follow the field ids that formatting left in the cells, so
 * a fill has to come first.
 */
#include "qo/quote/QuoteFieldFormatter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

#include "feed/Fields.h"
#include "qo/base/ValueFormat.h"
#include "qo/quote/QuoteFieldTable.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/marketdata/WarrantCalcEngine.h"
#include "qo/quote/QuoteFieldText.h"
#include "qo/quote/QuoteFieldRules.h"
#include "qo/quote/QuoteKeyReader.h"
#include "qo/quote/SymbolLabel.h"
#include "qo/base/SymbolChecks.h"
#include "qo/base/SymbolDisplayField.h"
#include "qoStock/StockKey.h"
#include "win/Module.h"

namespace {


constexpr UINT IDS_SIM_MATCH = 40055;
constexpr UINT IDS_CALL = 59286;
constexpr UINT IDS_PUT = 59287;

bool InRange(int v, int lo, int hi) { return v >= lo && v <= hi; }

// The finish of a numeric cell for the symbol kinds whose values need their own scale or units
// (scaled price types 2, 3, 4 and 11, emerging stocks, types 15 to 17, 31 and 32); the key
// library's text of the others already shows their decimals.
void PostFormatKeyField(const CStockKey* pKey, std::string& text, double value, int nField) {
  if (!pKey || value == VALUE_MISSING) return;
  const int type = pKey->GetSymbolType();
  switch (type) {
    case 2:
    case 3:
    case 4:
    case 11:
    case SYMBOL_TYPE_EMERGING:
    case 15:
    case 16:
    case 17:
    case 31:
    case 32:
      break;
    default:
      return;
  }
  std::string id;
  pKey->GetID(id);
  FormatQuoteValue(
      id, type, pKey->GetSubType(), text, value, nField, pKey->GetField(FIELD_PREV_VOLUME),
      type == SYMBOL_TYPE_EMERGING ? pKey->GetField(FIELD_LOT_SIZE) : 1, nullptr, FALSE);
}

// Update gives no highlight to a cell whose text is empty or the placeholder.
bool IsNoText(const std::string& text) {
  return text.empty() || strcasecmp(text.c_str(), "--") == 0;
}

// A scaled reader figure as a cell value: truncated; one that does not fit (or is not a number)
// has no value rather than an undefined one.
int32_t ToCellValue(double value) {
  const double t = std::trunc(value);
  // The test is written negated so that NaN, which fails every comparison, also ends up without a
  // value. 2147483647.9 truncates to the largest int32 and passes; 2147483648 does not, and
  // neither does the lowest int32.
  if (!(t > -2147483648.0 && t <= 2147483647.0)) return FIELD_NO_VALUE;
  return static_cast<int32_t>(t);
}

std::string Printf(const char* format, double value) {
  char buf[64];
  // The size limit makes snprintf cut a very long number instead of writing past the buffer.
  std::snprintf(buf, sizeof buf, format, value);
  return buf;
}

// Accepts a missing key because FormatSpecialCell may take the status from an underlying that is
// not there.
int32_t KeyField(const CStockKey* key, int field) {
  return key ? key->GetField(field) : FIELD_NO_VALUE;
}

std::string KeyId(const CStockKey* key) {
  std::string id;
  if (key) key->GetID(id);
  return id;
}

// Emerging stocks: type 12, and type 16 on exchange 12.
bool IsEmerging(const CStockKey* key) {
  return key->GetSymbolType() == SYMBOL_TYPE_EMERGING ||
         (key->GetSymbolType() == 16 && key->GetExchID() == 12);
}

// The value in shares (the read lots times the lot size) and its text; both stay without a lot
// size.
void FormatEmerging(const CStockKey* key, int field, int refField, std::string& text,
                    int32_t& value) {
  const int lot = GetSymbolDisplayField(key);
  if (lot == FIELD_NO_VALUE) return;
  // With a lot size of 1000 a text of "12.5" becomes 12500 shares. atof stops at the first
  // character that is no part of a number, so "1,250" would count as 1: this has to run once, on
  // the text as read, before any other formatting.
  const double shares = std::atof(text.c_str()) * lot;
  // From here on the cell's value is in shares too, no longer the number that was read.
  value = ToCellValue(shares);
  FormatQuoteValue(KeyId(key), key->GetSymbolType(), key->GetSubType(), text, shares, field,
                   key->GetField(refField), 1, nullptr, FALSE);
}

// The stock value shown as a volume for the symbols that count it so, else as an amount in the
// units of ten thousand and a hundred million.
void FormatStockValue(const CStockKey* key, double value, std::string& text) {
  if (GetQuoteKeyReader()->IsShowStockValueFieldAsVol(key)) {
    // A volume is shown without a fraction, so the part after the point is dropped first.
    FormatKeyQuoteValue(key, text, std::trunc(value), FIELD_TOTAL_VOLUME);
  } else {
    FormatAmountCjk(value, text, TRUE);
  }
}

// The field id is stored even without data, so later updates still find the cell and can fill it
// once its key has a quote. Companions and m_nStatusC are left as they are.
void SetNoKeyCell(int field, CQuoteFieldValue& cell) {
  cell.m_nValue = -1;
  cell.m_strText = "--";
  cell.m_nStatusA = -1;
  cell.m_nStatusB = -1;
  cell.m_nFieldID = field;
}

bool IsFillSpecial(int f) { return HasFieldTrait(f, kFillSpecial); }

// Adds the fields whose figures the caller supplies. FillWithData tests with this because it
// receives those figures; FillByTitle has none and tests IsFillSpecial alone.
bool IsDataSpecial(int f) { return HasFieldTrait(f, kCallerValue) || IsFillSpecial(f); }

bool IsListSpecial(int f) { return HasFieldTrait(f, kListSpecial); }

// The symbol types for which FillByList formats its special fields even without the kListAlways
// trait; warrants are tested apart from these.
bool IsListSpecialType(int type) {
  switch (type) {
    case 6:
    case 7:
    case 9:
    case 10:
    case 13:
    case 14:
    case 18:
    case 19:
      return true;
    default:
      return false;
  }
}

}  // namespace

// ---- CQuoteFieldValue ----

int32_t CQuoteFieldValue::GetCompanion(int nField) const {
  auto it = m_companions.find(nField);
  return it == m_companions.end() ? FIELD_NO_VALUE : it->second;
}

bool CQuoteFieldValue::CompanionsMatch(const CQuoteFieldValue& newer) const {
  // Only the companions this cell holds are compared. One that the newer cell lacks reads as
  // FIELD_NO_VALUE there, and one that only the newer cell has makes no difference.
  for (const auto& [field, value] : m_companions) {
    if (newer.GetCompanion(field) != value) return false;
  }
  return true;
}

// ---- CColumnTextTracker ----

bool CColumnTextTracker::Lookup(int nField, std::string& text) const {
  auto it = m_texts.find(nField);
  // text stays untouched when the field is not stored yet. Update passes an empty string, so an
  // unknown field counts as length 0.
  if (it == m_texts.end()) return false;
  text = it->second;
  return true;
}

// ---- Field sets ----

bool IsMarketField(int f) { return !HasFieldTrait(f, kNotMarket); }

bool IsHighlightField(int f) { return !HasFieldTrait(f, kNoHighlight); }

bool IsStatusBField(int f) { return HasFieldTrait(f, kStatusB); }

bool IsSpecialField(int f) { return IsFillSpecial(f); }

// ---- FormatCell ----

void FormatCell(CStockKey* pKey, CStockKey* pSecond, int nField, CQuoteFieldValue& cell,
                time_t tTime) {
  // A quote date of 0 blanks the market fields only; the others, marked kNotMarket, are still
  // formatted. Without a key every field gets the placeholder.
  if (!pKey || (pKey->GetField(FIELD_QUOTE_DATE) == 0 && IsMarketField(nField))) {
    SetNoKeyCell(nField, cell);
    return;
  }
  // Below, a Special rule returns with the cell untouched, its field id included.
  const QuoteFieldRule& rule = GetQuoteFieldRule(nField);
  // Option and warrant cells come from FormatSpecialCell.
  if (rule.list == QuoteListPrint::Special) return;

  CQuoteKeyReader* r = GetQuoteKeyReader();
  const bool alt = IsListedStockOfKind(pKey);
  const int type = pKey->GetSymbolType();
  const int f = nField;
  std::string text;
  int32_t value = FIELD_NO_VALUE;
  // Companions are collected anew each time and replace the old map at the end, so one that no
  // longer applies disappears.
  std::map<int, int32_t> comp;
  auto read = [&](int field, int variant = 0) {
    return r->GetFieldString(pKey, field, text, variant);
  };
  // Reads into a string of its own, so that fetching a companion does not overwrite the cell's
  // text.
  auto readOther = [&](int field) {
    std::string t;
    return r->GetFieldString(pKey, field, t, 0);
  };
  // The field the cell really reads: its source, the alternate of a listed stock.
  auto readSource = [&] { return read(GetFieldSource(f, alt), rule.variant); };
  // Works on text and value as they stand at the moment of the call, so it has to come after the
  // read.
  auto postFormat = [&] { PostFormatKeyField(pKey, text, value, f); };
  auto emergingOrPost = [&] {
    if (IsEmerging(pKey))
      FormatEmerging(pKey, f, FIELD_PREV_VOLUME, text, value);
    else
      postFormat();
  };
  auto authorized = [&] { return r->IsExchangeAuthorized(pKey); };
  // The sum of two read fields; none unless both have a value.
  auto sum = [&](int a, int b) {
    const int32_t x = readOther(a);
    const int32_t y = readOther(b);
    if (x == FIELD_NO_VALUE || y == FIELD_NO_VALUE) return FIELD_NO_VALUE;
    // The addition runs in 64 bits, since overflow of a signed 32-bit sum would be undefined.
    return static_cast<int32_t>(static_cast<int64_t>(x) + y);
  };
  // Picks the side for the best quote, side total and odd quote cases; a field not named here is
  // treated as the ask side.
  const bool bidSide = f == FIELD_BID_TOTAL || f == FIELD_ODD_BID || f == FIELD_BEST_BID;

  switch (rule.list) {
    // Special cannot get this far, as it returned above; the label only completes the switch.
    case QuoteListPrint::Special:
    case QuoteListPrint::Default:
      value = readSource();
      break;
    case QuoteListPrint::DepthVolume:
      value = read(f);
      if (value != FIELD_NO_VALUE) emergingOrPost();
      break;
    case QuoteListPrint::KeyVolume:
    case QuoteListPrint::KeyVolumeSide:
      value = readSource();
      postFormat();
      // The trial trade side is kept beside the volume, so a change of side alone is noticed as
      // well.
      if (rule.list == QuoteListPrint::KeyVolumeSide)
        comp[FIELD_TRIAL_TRADE_SIDE] = pKey->GetField(FIELD_TRIAL_TRADE_SIDE);
      break;
    case QuoteListPrint::BestQuote:
      value = read(f);
      // The companion is filed under the cell's own field id but holds the derived price of that
      // side, not the cell's value.
      comp[f] = readOther(bidSide ? FIELD_DERIVED_BID_PRICE : FIELD_DERIVED_ASK_PRICE);
      break;
    case QuoteListPrint::DoubleText:
      r->GetDoubleFieldString(pKey, f, text);
      // The value is only the length of the text in bytes, not a figure to compute with.
      value = static_cast<int32_t>(text.size());
      break;
    case QuoteListPrint::LargeVolume:
      value = read(f);
      if (value != FIELD_NO_VALUE) {
        // The emerging test has to come first: type 16 on exchange 12 passes both tests and needs
        // its lots turned into shares.
        if (IsEmerging(pKey))
          FormatEmerging(pKey, f, FIELD_PREV_VOLUME, text, value);
        else if (InRange(type, 2, 4) || type == 16)
          postFormat();
      }
      break;
    case QuoteListPrint::BuySellRatio: {
      // Type 15 has a ratio only for subtype 1, and no type has one before the key's time reaches
      // 1. The value then stays FIELD_NO_VALUE.
      const bool none = (type == 15 && pKey->GetSubType() != 1) || type == 13 || type == 14 ||
                        type == 18 || pKey->GetField(FIELD_TIME) < 1;
      if (none)
        text = "--";
      else
        value = read(f);
      break;
    }
    case QuoteListPrint::Currency:
      // Without authorization the text stays empty here, while the Entitled case below shows "--".
      if (authorized()) pKey->GetCurrency(text);
      break;
    case QuoteListPrint::SideTotal:
      value = read(f);
      if (value != FIELD_NO_VALUE) {
        // The sum is never printed. It is stored as a companion, so a move in either part marks
        // the cell as changed, and its presence decides whether the number gets its final format.
        const int32_t total = bidSide ? sum(FIELD_BID_DEPTH_VOLUME, FIELD_DERIVED_BID_PRICE)
                                      : sum(FIELD_ASK_DEPTH_VOLUME, FIELD_DERIVED_ASK_PRICE);
        const int sub = pKey->GetSubExchange();
        // Bid cells of type 15 outside the sub-exchanges 'H' and 'S' are finished even without a
        // sum; the companion then holds FIELD_NO_VALUE. The ask side has no such exception.
        const bool always = bidSide && type == 15 && sub != 'H' && sub != 'S';
        if (total != FIELD_NO_VALUE || always) {
          comp[bidSide ? FIELD_BID_SUM : FIELD_ASK_SUM] = total;
          emergingOrPost();
        }
      }
      break;
    case QuoteListPrint::OptWarrantText:
      // Type 9 is read as an option and every other type as a warrant, with pSecond as the second
      // key and 0 as the price.
      if (type == 9)
        r->GetOptFieldString(pKey, f, pSecond, 0, text);
      else
        r->GetWarrantFieldString(pKey, f, pSecond, 0, text);
      value = static_cast<int32_t>(text.size());
      break;
    case QuoteListPrint::Entitled:
      if (authorized())
        value = read(f);
      else
        text = "--";
      break;
    case QuoteListPrint::EntitledText:
      if (authorized()) read(f);
      break;
    case QuoteListPrint::StockValue: {
      // The placeholder stands when the stock value cannot be had. The cell's value is not set in
      // this case, so only the text carries the figure.
      text = "--";
      double stockValue = 0;
      if (r->GetStockValue(pKey, stockValue)) FormatStockValue(pKey, stockValue, text);
      break;
    }
    case QuoteListPrint::RatioText: {
      const double d = r->GetDoubleFieldString(pKey, f, text);
      // The returned number only tells whether there is a value. The figure itself is taken from
      // the printed text, so both agree: "1.25" gives 12500.
      if (d != VALUE_MISSING) value = ToCellValue(std::atof(text.c_str()) * 10000);
      break;
    }
    case QuoteListPrint::UnitValue:
      value = read(f);
      if (value != FIELD_NO_VALUE) {
        // The field serves as its own reference here, where the volume cases use the previous
        // volume.
        if (IsEmerging(pKey))
          FormatEmerging(pKey, f, f, text, value);
        else
          FormatQuoteValue(KeyId(pKey), type, pKey->GetSubType(), text, value, f,
                           pKey->GetField(f), pKey->GetField(FIELD_LOT_SIZE), nullptr, FALSE);
      }
      break;
    case QuoteListPrint::LotText:
      text = r->GetStockInfoString(pKey, f);
      value = std::atoi(text.c_str());
      // atoi gives 0 for an empty or non-numeric text, so a missing lot size falls back to the
      // symbol unit, and that read replaces the text as well.
      if (value <= 0) value = read(FIELD_SYMBOL_UNIT);
      break;
    case QuoteListPrint::CallPut:
      read(f);
      // Anything but exactly "C" or "P" shows the placeholder. The number read is dropped, so the
      // cell has no value.
      text = text == "C" ? win::LoadStringText(IDS_CALL)
                         : (text == "P" ? win::LoadStringText(IDS_PUT) : std::string("--"));
      break;
    case QuoteListPrint::Underlying:
      read(f);
      if (!text.empty()) {
        // The id is copied first because text is also where the name gets written.
        const std::string id = text;
        GetSymbolDisplayName(text, id, std::string(), TRUE);
      }
      break;
    case QuoteListPrint::OddQuote: {
      value = read(f);
      const int price1 = bidSide ? FIELD_ODD_BID_PRICE1 : FIELD_ODD_ASK_PRICE1;
      // The first odd-lot price of the same side is kept, so the cell also counts as changed when
      // only that price moves.
      comp[price1] = readOther(price1);
      break;
    }
    case QuoteListPrint::LotVolume:
      // Emerging stocks take the field as it is, without the source lookup and the finishing
      // format the others need.
      if (type == SYMBOL_TYPE_EMERGING) {
        value = read(f);
      } else {
        value = readSource();
        postFormat();
      }
      break;
    case QuoteListPrint::NoIndexValue:
      if (type == 13 || type == 14)
        text = "--";
      else
        value = read(f);
      break;
    case QuoteListPrint::SimMatch:
      // 51 is the character code '3'; any other status shows the placeholder.
      text = pKey->GetField(FIELD_STATUS) == 51 ? win::LoadStringText(IDS_SIM_MATCH)
                                                : std::string("--");
      break;
    case QuoteListPrint::KeyQuote:
      value = read(f);
      if (value != FIELD_NO_VALUE) FormatKeyQuoteValue(pKey, text, value, f);
      break;
    case QuoteListPrint::StockValueField: {
      // The number goes into a local, not into value, so the cell itself reports no value.
      const int32_t v = read(f);
      text = "--";
      if (v != FIELD_NO_VALUE) FormatStockValue(pKey, v, text);
      break;
    }
    case QuoteListPrint::Signed:
      value = read(f);
      // Only a gain gets a sign: 5 becomes "+5", while zero and negative numbers keep the text as
      // read.
      if (value != FIELD_NO_VALUE && value > 0) text = "+" + text;
      break;
  }

  // A symbol without a name shows its id instead; value still belongs to the name read.
  if (f == FIELD_SYMBOL_NAME && text.empty()) r->GetFieldString(pKey, FIELD_SYMBOL_ID, text, 0);

  if (f == FIELD_TICK_VOLUME) {
    if (InRange(type, 2, 4) || type == 11 || type == 15) {
      const int32_t prev = pKey->GetField(FIELD_PREV_PRICE);
      const int32_t last = pKey->GetField(FIELD_LAST_PRICE);
      const int sub = pKey->GetSubType();
      // The direction goes under the field's own id: 1 when the last price is above the previous
      // one, 2 when it is equal or lower, 3 when either price is not valid. A previous and last
      // price of 100 give 2.
      comp[FIELD_TICK_VOLUME] = IsValidPrice(prev, type, sub) && IsValidPrice(last, type, sub)
                                    ? (prev < last ? 1 : 2)
                                    : 3;
    } else {
      comp[FIELD_TRADE_SIDE] = pKey->GetField(FIELD_TRADE_SIDE);
    }
  }

  if (rule.traits & kPriceCompanion) {
    // The last price cell needs no copy of its own value, and FIELD_KBAR goes without it too. The
    // limits are stored for both, so a changed limit counts as a change even while the price
    // stands still.
    if (f != FIELD_LAST_PRICE && f != FIELD_KBAR) comp[FIELD_LAST_PRICE] = readOther(FIELD_LAST_PRICE);
    comp[FIELD_UPPER_LIMIT] = pKey->GetField(FIELD_UPPER_LIMIT);
    comp[FIELD_LOWER_LIMIT] = pKey->GetField(FIELD_LOWER_LIMIT);
  }
  if (rule.traits & kRangeCompanion) {
    if (f != FIELD_ODD_LAST) comp[FIELD_ODD_LAST] = readOther(FIELD_ODD_LAST);
    comp[FIELD_UPPER_LIMIT] = pKey->GetField(FIELD_UPPER_LIMIT);
    comp[FIELD_LOWER_LIMIT] = pKey->GetField(FIELD_LOWER_LIMIT);
    // The range fields watch the reference price as well as the limits.
    comp[FIELD_REF_PRICE] = pKey->GetField(FIELD_REF_PRICE);
  }

  cell.m_nValue = value;
  cell.m_nFieldID = f;
  cell.m_strText = text;
  cell.m_tTime = tTime;
  // Formatting clears the mark; Update sets it to 1 once the comparison has shown a change.
  cell.m_nChangeMark = 0;
  cell.m_companions = std::move(comp);
  cell.m_nStatusA = pKey->GetField(FIELD_MARKET_STATE);
  const int32_t state = pKey->GetField(FIELD_STATUS);
  // 54 and 48 are the character codes '6' and '0'. For keys that fail the listed stock test above,
  // 54 is stored as 48, so going from one to the other is no status change.
  cell.m_nStatusB = state == 54 && !alt ? 48 : state;
  // Update looks at this code only in variant B, for the odd-lot last price.
  cell.m_nStatusC = pKey->GetField(FIELD_MARKET_CODE);
}

// ---- FormatSpecialCell ----

int32_t ReadOptWarrantField(CStockKey* pKey, CStockKey* pUnderlying, int nField, std::string& text,
                            double underlyingPrice) {
  text = "--";
  if (!pKey) return FIELD_NO_VALUE;
  CQuoteKeyReader* r = GetQuoteKeyReader();
  const int type = pKey->GetSymbolType();
  const QuoteFieldRule& rule = GetQuoteFieldRule(nField);
  double d = VALUE_MISSING;
  // The warrant test comes first, so a field with the kWarrantReader trait uses the warrant reader
  // even on types 9 and 10. A key that fits neither branch returns with "--" and no value.
  if ((rule.traits & kWarrantReader) || CWarrantCalcEngine::IsWarrantSymbol(type, pKey->GetSubType()))
    d = r->GetWarrantFieldString(pKey, nField, pUnderlying, underlyingPrice, text);
  else if (type == 9 || type == 10)
    d = r->GetOptFieldString(pKey, nField, pUnderlying, underlyingPrice, text);
  else
    return FIELD_NO_VALUE;
  if (d == VALUE_MISSING || text == "--") return FIELD_NO_VALUE;
  // Raw fields keep the reader's number. The others take theirs from the printed text, so value
  // and display have the same rounding.
  if (rule.traits & kOptionRaw) return ToCellValue(d);
  // A text of "12.5" gives a value of 1250, or 125000 for the fine fields.
  const double scale = rule.traits & kOptionFine ? 10000.0 : 100.0;
  return ToCellValue(std::atof(text.c_str()) * scale);
}

void FormatSpecialCell(CStockKey* pKey, CStockKey* pUnderlying, int nField, CQuoteFieldValue& cell,
                       time_t tTime, const QuoteValuePair* pValues, const QuoteTextPair* pTexts,
                       double underlyingPrice) {
  CQuoteKeyReader* r = GetQuoteKeyReader();
  const int f = nField;
  const QuoteFieldRule& rule = GetQuoteFieldRule(f);
  if (rule.traits & kCallerValue) {
    const bool first = f == FIELD_BOARD_VALUE_A;
    // The board's first value and text belong to FIELD_BOARD_VALUE_A, the second ones to any other
    // caller field. Without a pair the cell shows the placeholder.
    cell.m_nValue = pValues ? (first ? pValues->first : pValues->second) : FIELD_NO_VALUE;
    cell.m_strText = pTexts ? (first ? pTexts->first : pTexts->second) : std::string("--");
  } else if ((rule.traits & kOptionUpdate) && rule.list == QuoteListPrint::Special) {
    cell.m_nValue = ReadOptWarrantField(pKey, pUnderlying, f, cell.m_strText, underlyingPrice);
  } else if (f == FIELD_SPOT_TITLE) {
    std::string text = "--";
    double price = underlyingPrice;
    // The price passed in is replaced by the underlying's own only when attribute 102 "V1" is
    // empty and there is an underlying.
    if (pKey && r->GetExtAttr(pKey, 102, "V1").empty() && pUnderlying) {
      std::string t;
      r->GetFieldString(pUnderlying, FIELD_LAST_PRICE, t, 0);
      price = std::atof(t.c_str());
      // atof turns a placeholder into 0, so a missing last price falls back to the reference
      // price.
      if (!(price > 0)) {
        r->GetFieldString(pUnderlying, FIELD_REF_PRICE, t, 0);
        price = std::atof(t.c_str());
      }
    }
    double strike = 0;
    if (pKey) {
      std::string t;
      r->GetFieldString(pKey, FIELD_STRIKE, t, 0);
      strike = std::atof(t.c_str());
    }
    // Without a positive price and strike the text stays "--"; the strike test also keeps the
    // division below from dividing by zero.
    if (pKey && price > 0 && strike > 0) {
      const bool call = strcasecmp(r->GetExtAttr(pKey, 101, "V4").c_str(), "C") == 0;
      // The distance from the strike in percent, positive when the option is in the money. A price
      // of 105 and a strike of 100 give "5.00" for a call and "-5.00" for a put.
      text =
          Printf("%.2f", call ? (price - strike) * 100 / strike : (strike - price) * 100 / strike);
    }
    cell.m_strText = text;
    cell.m_nValue = static_cast<int32_t>(text.size());
  } else if (rule.list == QuoteListPrint::DoubleText && (rule.traits & kOptionUpdate)) {
    std::string t;
    const double d = r->GetDoubleFieldString(pKey, f, t);
    cell.m_strText = "--";
    cell.m_nValue = FIELD_NO_VALUE;
    if (d != VALUE_MISSING) {
      // The text is printed from the truncated value, so 12.9 shows as "12". A number beyond int32
      // gets no value and keeps the placeholder.
      cell.m_nValue = ToCellValue(d);
      if (cell.m_nValue != FIELD_NO_VALUE) cell.m_strText = std::to_string(cell.m_nValue);
    }
  } else {
    // A field that fits no branch leaves the cell exactly as it was, field id and status included.
    return;
  }
  cell.m_nFieldID = f;
  cell.m_tTime = tTime;
  cell.m_nChangeMark = 0;
  // Some fields follow the underlying's state instead of the key's. Companions and m_nStatusC are
  // not written here and keep what the cell held.
  const CStockKey* status = rule.traits & kUnderlyingStatus ? pUnderlying : pKey;
  cell.m_nStatusA = KeyField(status, FIELD_MARKET_STATE);
  cell.m_nStatusB = KeyField(status, FIELD_STATUS);
}

// ---- CQuoteFieldRow ----

void CQuoteFieldRow::FillByTitle(const CQuoteFieldTable* pTable, CStockKey* pKey,
                                 CStockKey* pUnderlying, CStockKey* pRelated,
                                 const QuoteOwnerContext& /*context*/, double underlyingPrice,
                                 std::map<int, std::string>* pWidths, bool bTrack) {
  (void)pRelated;
  m_cells.clear();
  if (!pTable) return;
  int size = 0;
  // The row is sized by the highest index, not by the number of fields: indices 0, 2 and 5 give
  // six cells, and the three gaps stay unformatted. Indices must not be negative.
  for (const auto& [field, index] : pTable->GetCellMap()) size = std::max(size, index + 1);
  m_cells.resize(size);
  for (const auto& [field, index] : pTable->GetCellMap()) {
    CQuoteFieldValue& cell = m_cells[index];
    if (IsFillSpecial(field))
      FormatSpecialCell(pKey, pUnderlying, field, cell, 0, nullptr, nullptr, underlyingPrice);
    else
      FormatCell(pKey, pUnderlying, field, cell, 0);
    if (bTrack && pWidths) {
      auto it = pWidths->find(field);
      // Keeps the longest text seen for each field, measured in bytes; a text of equal length does
      // not replace the stored one.
      if (it == pWidths->end() || it->second.size() < cell.m_strText.size())
        (*pWidths)[field] = cell.m_strText;
    }
  }
}

void CQuoteFieldRow::FillWithData(const CQuoteFieldTable* pTable, CStockKey* pKey,
                                  CStockKey* pUnderlying, CStockKey* pThird,
                                  const QuoteValuePair* pValues, const QuoteTextPair* pTexts,
                                  double underlyingPrice) {
  (void)pThird;
  m_cells.clear();
  if (!pTable) return;
  int size = 0;
  for (const auto& [field, index] : pTable->GetCellMap()) size = std::max(size, index + 1);
  m_cells.resize(size);
  for (const auto& [field, index] : pTable->GetCellMap()) {
    CQuoteFieldValue& cell = m_cells[index];
    // Unlike in FillByTitle, caller-supplied fields take the special path too, because pValues and
    // pTexts are at hand.
    if (IsDataSpecial(field))
      FormatSpecialCell(pKey, pUnderlying, field, cell, 0, pValues, pTexts, underlyingPrice);
    else
      FormatCell(pKey, pUnderlying, field, cell, 0);
  }
}

void CQuoteFieldRow::FillByList(CStockKey* pKey, const int* pFields, int nCount,
                                const QuoteOwnerContext& /*context*/) {
  m_cells.clear();
  if (!pFields || nCount <= 0) return;
  // Cells stand in the order of pFields, so a field listed twice gets two cells.
  m_cells.resize(nCount);
  CQuoteKeyReader* r = GetQuoteKeyReader();
  // Looked up once for the whole row; it serves as the second key of every cell.
  CStockKey* related = pKey ? r->GetRelatedStockKey(pKey) : nullptr;
  for (int i = 0; i < nCount; ++i) {
    const int field = pFields[i];
    CQuoteFieldValue& cell = m_cells[i];
    if (!IsListSpecial(field)) {
      FormatCell(pKey, related, field, cell, 0);
      continue;
    }
    // The null test must stay first, as the tests after it read from pKey.
    const bool formatted =
        !pKey || HasFieldTrait(field, kListAlways) ||
        CWarrantCalcEngine::IsWarrantSymbol(pKey->GetSymbolType(), pKey->GetSubType()) ||
        IsListSpecialType(pKey->GetSymbolType());
    // The cell stays as resize made it, without a field id, so updates pass over it too.
    if (!formatted) continue;
    double price = VALUE_MISSING;
    if (pKey) {
      std::string t;
      // The spot price comes from the related key when there is one, else from the key itself.
      // Without a key it stays VALUE_MISSING.
      CStockKey* source = related ? related : pKey;
      price = r->GetWarrantFieldString(source, FIELD_WARRANT_SPOT_PRICE, nullptr, 0, t);
    }
    FormatSpecialCell(pKey, related, field, cell, 0, nullptr, nullptr, price);
  }
}

int CQuoteFieldRow::UpdateCells(CStockKey* pKey, CStockKey* pUnderlying, CStockKey* pRelated,
                                double underlyingPrice, CColumnTextTracker* pTracker, bool bForce,
                                int nFilter) {
  return Update(Variant::A, pKey, pUnderlying, pRelated, pTracker, nullptr, nullptr,
                underlyingPrice, bForce, nFilter);
}

int CQuoteFieldRow::UpdateCellsB(CStockKey* pKey, CStockKey* pUnderlying, CStockKey* pRelated,
                                 CColumnTextTracker* pTracker, bool bFlag228, int nFilter) {
  // The flag arrives in Update as bForce, where variant B applies it to FIELD_ODD_LAST alone. No
  // underlying price is available on this path.
  return Update(Variant::B, pKey, pUnderlying, pRelated, pTracker, nullptr, nullptr, VALUE_MISSING,
                bFlag228, nFilter);
}

int CQuoteFieldRow::UpdateCellsC(CStockKey* pKey, CStockKey* pUnderlying, CStockKey* pRelated,
                                 CColumnTextTracker* pTracker, const QuoteValuePair* pValues,
                                 const QuoteTextPair* pTexts, double underlyingPrice, bool bForce,
                                 int nFilter) {
  // The only variant that passes on the caller's values and texts, which must be given again at
  // each update or those cells lose theirs.
  return Update(Variant::C, pKey, pUnderlying, pRelated, pTracker, pValues, pTexts, underlyingPrice,
                bForce, nFilter);
}

int CQuoteFieldRow::Update(Variant variant, CStockKey* pKey, CStockKey* pUnderlying,
                           CStockKey* /*pRelated*/, CColumnTextTracker* pTracker,
                           const QuoteValuePair* pValues, const QuoteTextPair* pTexts,
                           double underlyingPrice, bool bForce, int nFilter) {
  int anyChanged = 0;
  for (CQuoteFieldValue& cell : m_cells) {
    const int f = cell.m_nFieldID;
    // A cell that was never formatted has no field to follow.
    if (!IsFieldId(f) || (IsFieldId(nFilter) && f != nFilter)) continue;
    const CQuoteFieldValue old = cell;
    // Starts as a copy, so whatever a formatter does not write stays equal to the old cell and
    // cannot look like a change.
    CQuoteFieldValue fresh = cell;
    const QuoteFieldRule& rule = GetQuoteFieldRule(f);
    // Variant A chooses the special path by the rule's list kind, variant C by the kOptionUpdate
    // trait, and variant B never takes it.
    if (variant == Variant::A && rule.list == QuoteListPrint::Special) {
      FormatSpecialCell(pKey, pUnderlying, f, fresh, 0, nullptr, nullptr, underlyingPrice);
    } else if (variant == Variant::C && (rule.traits & kOptionUpdate)) {
      FormatSpecialCell(pKey, pUnderlying, f, fresh, 0, pValues, pTexts, underlyingPrice);
    } else {
      FormatCell(pKey, pUnderlying, f, fresh, 0);
    }

    // The tests after this one only ever turn the result on; none of them takes a change back.
    bool changed = !(fresh == old);
    if (variant != Variant::B) {
      const bool lastLike = f == FIELD_LAST_PRICE || (variant == Variant::C && f == FIELD_SPOT_LAST);
      // A forced update counts the last price as changed even when nothing in it differs.
      if (bForce && lastLike) changed = true;
      if (variant == Variant::A && bForce && f == FIELD_PRICE_PAIR && pKey &&
          pKey->GetSymbolType() == 17)
        changed = true;
      // For these fields a new status is enough, since the mark beside an unchanged price can
      // depend on it.
      if ((lastLike || IsStatusBField(f)) && fresh.m_nStatusB != old.m_nStatusB) changed = true;
      if ((f == FIELD_BEST_BID || f == FIELD_BEST_ASK) && fresh.m_nStatusA != old.m_nStatusA)
        changed = true;
    } else if (f == FIELD_ODD_LAST && (bForce || fresh.m_nStatusC != old.m_nStatusC)) {
      changed = true;
    }
    // Compared from the old cell's side: if it holds a last price of 100 and the fresh one 101,
    // the cell counts as changed although its own text is the same.
    if (!old.CompanionsMatch(fresh)) changed = true;
    // An unchanged cell is not written back, so it also keeps the highlight and change mark of an
    // earlier update.
    if (!changed) continue;

    // A value that turned into the placeholder is stored as changed but gets no highlight.
    fresh.m_nHighlight = IsNoText(fresh.m_strText) ? 0 : (IsHighlightField(f) ? 1 : 0);
    fresh.m_nChangeMark = 1;
    if (pTracker) {
      std::string stored;
      pTracker->Lookup(f, stored);
      // The tracker keeps the longest text of each field in bytes. It grows but never shrinks
      // here, and m_nChanged is set only when a text outgrew the stored one.
      if (stored.size() < fresh.m_strText.size()) {
        pTracker->m_nChanged = 1;
        pTracker->SetAt(f, fresh.m_strText);
      }
    }
    cell = fresh;
    anyChanged = 1;
  }
  // Tells whether at least one cell changed, as 1 or 0; it is not a count.
  return anyChanged;
}

void CQuoteFieldRow::ResetCells() {
  for (CQuoteFieldValue& cell : m_cells) {
    // Fields that do not come from the market survive the reset. In the others only text and value
    // are cleared; status, companions and change mark stay.
    if (!IsMarketField(cell.m_nFieldID)) continue;
    cell.m_strText = "--";
    cell.m_nValue = FIELD_NO_VALUE;
  }
}

void CQuoteFieldRow::SetSymbol(CStockKey* pKey) {
  // Cleared first, so nothing of the previous symbol's attributes can remain.
  m_symbolTexts.clear();
  GetExtAttrList(pKey, &m_symbolTexts);
}

bool CQuoteFieldRow::GetCell(const CQuoteFieldTable* pTable, int nField,
                             CQuoteFieldValue& cell) const {
  if (!pTable) return false;
  const int index = pTable->GetCellIndex(nField);
  // A table that has gained fields since the last fill can give an index past the row's end. The
  // output cell is untouched whenever this returns false.
  if (index < 0 || index >= GetCellCount()) return false;
  cell = m_cells[index];
  return true;
}

CQuoteFieldValue* CQuoteFieldRow::FindCell(const CQuoteFieldTable* pTable, int nField) {
  if (!pTable) return nullptr;
  // Points into the row itself, unlike the copy GetCell makes, so it must not be kept across a
  // fill, which rebuilds the cells.
  return GetCellAt(pTable->GetCellIndex(nField));
}
