/*
 * Turns a quote key's fields into display text with colour slot numbers, and picks the single mark
 * that follows the price. Neither function keeps state between calls, so each can be called alone.
 * Keys that IsListedStockOfKind accepts have their values read through a mapped field code, while
 * the switch still goes by the field the caller asked for. A null key returns the defaults: the
 * no-value text, or a mark of kind kNone.
 */
#include "qo/tick/TickTitle.h"

#include "feed/Fields.h"
#include "qo/base/ValueFormat.h"
#include "qo/quote/QuoteFieldRules.h"
#include "qoStock/StockKey.h"
#include "qoUtil/ExchAuthUtil.h"

namespace tick_title {

namespace {

constexpr char kNoValue[] = "--";
// Field 5 holds the trading state as a character.
constexpr int kStatusSuspended = '1';
constexpr int kStatusWarning = '2';
constexpr int kStatusAltered = '4';
constexpr int kStatusFull = '5';
constexpr int kStatusSpecialFull = '9';

// Limits, reference price and status are read without this mapping; only the requested field and
// the last price go through it.
int Mapped(CStockKey* pKey, int nField) {
  return IsListedStockOfKind(pKey) ? MapFieldCode(nField) : nField;
}

bool Missing(int32_t v) { return v == FIELD_NO_VALUE; }

}  // namespace

TitleValue GetTitleValue(CStockKey* pKey, int nField) {
  TitleValue out;
  out.text = kNoValue;
  if (!pKey) return out;
  const int field = Mapped(pKey, nField);
  const int32_t v = pKey->GetField(field);
  switch (nField) {
    case FIELD_TIME: {
      const int status = pKey->GetField(FIELD_STATUS);
      // Before the first trade the placeholder stays, unless the status is one of the two that
      // show a time regardless.
      if (pKey->GetTickCurrentIndex(TICK_TRADES) > 0 || status == kStatusAltered ||
          status == kStatusFull)
        pKey->GetFieldString(field, out.text);
      break;
    }
    case FIELD_LAST_PRICE:
    case FIELD_BEST_BID: {
      // A price of 0 counts as no price, so the placeholder and default colours stay.
      if (Missing(v) || v == 0) break;
      pKey->GetFieldString(field, out.text);
      // The limits come before the reference price, or a price at its limit would get the plain
      // rise or fall colour and no background. An absent limit cannot match, because v is known to
      // hold a value here.
      if (v == pKey->GetField(FIELD_UPPER_LIMIT)) {
        out.nBackSlot = 31;
        out.nTextSlot = 347;
      } else if (v == pKey->GetField(FIELD_LOWER_LIMIT)) {
        out.nBackSlot = 33;
        out.nTextSlot = 348;
      } else if (const int32_t ref = pKey->GetField(FIELD_REF_PRICE); !Missing(ref) && ref >= 1) {
        out.nTextSlot = v > ref ? 28 : v < ref ? 29 : 27;
      }
      break;
    }
    case FIELD_TOTAL_VOLUME: {
      if (Missing(v)) break;
      std::string id, unit;
      pKey->GetID(id);
      // Futures and options count contracts (口), by their table kind; other keys name their own
      // unit.
      const int type = TableKindOfSymbolType(pKey->GetSymbolType());
      // Stands in for the key when the table kind differs from its own type, so the unit is looked
      // up for the same type the number is formatted with.
      const CStockAttr kind(id, type, pKey->GetSubType());
      FormatFieldNumber(id, type, pKey->GetSubType(), &out.text, v, field,
                        pKey->GetField(FIELD_PREV_VOLUME), pKey->GetField(FIELD_LOT_SIZE), nullptr,
                        FALSE);
      GetSymbolTypeText(type == pKey->GetSymbolType() ? pKey : &kind, unit);
      out.text += unit;
      break;
    }
    case FIELD_CHANGE: {
      if (Missing(v)) break;
      pKey->GetFieldString(field, out.text);
      // A rise of "1.50" reads "+1.50"; a text that already has its sign is left alone.
      if (v > 0 && !out.text.empty() && out.text[0] != '+') out.text.insert(0, "+");
      out.nTextSlot = v > 0 ? 28 : v < 0 ? 29 : 27;
      out.nTriangle = v > 0 ? 1 : v < 0 ? -1 : 0;
      break;
    }
    case FIELD_CHANGE_RATIO:
      pKey->GetFieldString(field, out.text);
      out.nTextSlot = -1;
      break;
    default:
      pKey->GetFieldString(field, out.text);
      break;
  }
  return out;
}

StateMark GetStateMark(CStockKey* pKey) {
  StateMark mark;
  if (!pKey) return mark;
  const int status = pKey->GetField(FIELD_STATUS);
  const int exchange = pKey->GetExchID();
  const int exchDate = pKey->GetField(FIELD_EXCH_MARKET);
  const bool trading = CExchAuthUtil::IsInTradingTime(status) != FALSE;
  const bool special = IsListedStockOfKind(pKey);
  auto text = [&](const char* t, int slot) {
    mark.kind = StateMark::kText;
    mark.text = t;
    mark.nSlot = slot;
    return mark;
  };
  // The first match wins: data-source marks, which need trading time, hide the status marks, and
  // those hide the direction arrows.
  if (trading && CExchAuthUtil::IsEOD(exchange, exchDate)) return text("e", 546);
  if (trading && CExchAuthUtil::IsDelay(exchange)) return text("d", 545);
  if (trading && CExchAuthUtil::IsTWClose(exchange, exchDate)) return text("c", 547);
  if (status == kStatusSuspended) return text("s", 27);
  if (status == kStatusWarning) return text("!", 466);
  // A key with special set always returns here or earlier or on the next test, so the arrows below
  // serve other keys only.
  if (status == kStatusAltered || (special && status != kStatusSpecialFull)) return text("*", 469);
  if (status == kStatusFull || (special && status == kStatusSpecialFull)) return text("#", 469);
  const int32_t prev = pKey->GetField(FIELD_PREV_PRICE);
  const int32_t price = pKey->GetField(Mapped(pKey, FIELD_LAST_PRICE));
  // A missing previous price shows no direction, as 0 does.
  if (prev == 0 || Missing(prev)) return mark;
  if (prev < price) {
    mark.kind = StateMark::kUpArrow;
    mark.nSlot = 28;
  } else if (prev == price) {
    mark.kind = StateMark::kFlat;
    mark.nSlot = 27;
  } else {
    mark.kind = StateMark::kDownArrow;
    mark.nSlot = 29;
  }
  return mark;
}

}  // namespace tick_title
