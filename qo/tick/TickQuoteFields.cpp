#include "qo/tick/TickQuoteFields.h"

#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "qo/base/SymbolChecks.h"
#include "qo/base/SymbolDisplayField.h"
#include "qo/base/ValueFormat.h"
#include "qo/quote/QuoteFieldRules.h"
#include "qo/quote/QuoteFieldText.h"
#include "feed/Fields.h"
#include "qoStock/StockKey.h"
#include "win/Module.h"

namespace {

constexpr int32_t kMarketPrice = 999999999;
constexpr unsigned kNoValueText = 39118;
constexpr int kFuturesType = 2;
constexpr int kEmergingType = 12;

const char* const kDash = "--";

// The newest entry of a tick list after asking for it; the missing mark when the list is empty.
int32_t LastEntryField(CStockKey* pKey, int nList, int nField) {
  pKey->UpdateTick(nList, 0, 0);
  const int idx = pKey->GetTickCurrentIndex(nList) - 1;
  return idx >= 0 ? pKey->GetTickField(nList, idx, nField) : FIELD_NO_VALUE;
}

std::string QuoteFormat(const CStockKey* pKey, int32_t raw, int nField, int32_t ref,
                        int nScale = 1) {
  std::string id;
  pKey->GetID(id);
  std::string text;
  // Futures and options count contracts (TableKindOfSymbolType).
  FormatQuoteValue(id, TableKindOfSymbolType(pKey->GetSymbolType()), pKey->GetSubType(), text, raw,
                   nField, ref, nScale, nullptr, FALSE);
  return text.empty() ? std::string(kDash) : text;
}

bool PassesPriceCheck(const CStockKey* pKey, int32_t raw) {
  return IsValidPrice(raw, pKey->GetSymbolType(), pKey->GetSubType());
}

// Fields 40 and 42 of a futures symbol in view 2: the newest entries of the two order-statistics
// lists taken off; the missing mark when neither list has one.
int32_t ReducedOrders(CStockKey* pKey, int nField) {
  const int32_t a = LastEntryField(pKey, 36, nField);
  const int32_t b = LastEntryField(pKey, 37, nField);
  const int32_t v = pKey->GetField(nField);
  if (v == FIELD_NO_VALUE) return FIELD_NO_VALUE;
  if (a == FIELD_NO_VALUE && b == FIELD_NO_VALUE) return FIELD_NO_VALUE;
  return v - (a == FIELD_NO_VALUE ? 0 : a) - (b == FIELD_NO_VALUE ? 0 : b);
}

bool IsFuturesView2(const CStockKey* pKey, int nView) {
  return nView == 2 && pKey->GetSymbolType() == kFuturesType;
}

// The average order size of view 2: (volume field) over (count field) after both lost the
// order-statistics lists' newest entries, in hundredths.
std::string ReducedAverage(CStockKey* pKey, int nCountField, int nVolumeField, int32_t& raw) {
  const int32_t count = ReducedOrders(pKey, nCountField);
  const int32_t volume = ReducedOrders(pKey, nVolumeField);
  raw = 0;
  if (count == FIELD_NO_VALUE || volume == FIELD_NO_VALUE || count == 0 || count == volume)
    return "0";
  raw = static_cast<int32_t>(static_cast<int64_t>(volume) * 100 / count);
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.2f", raw * 0.01);
  return buf;
}

int TriSlot(int64_t a, int64_t b) { return a > b ? 28 : a < b ? 29 : 27; }

// The price rule: market-order price, failed check, limits, then against the reference.
TickQuoteColor PriceRule(const CStockKey* pKey, int nField, int32_t raw, std::string& text) {
  TickQuoteColor c;
  if (raw == kMarketPrice && GetQuoteFieldRule(nField).detailColour == QuoteDetailColour::PriceBest) {
    c.nText = 21;
    return c;
  }
  if (!PassesPriceCheck(pKey, raw)) {
    text = kDash;
    c.nText = 27;
    return c;
  }
  if (raw == pKey->GetField(FIELD_UPPER_LIMIT)) {
    c.nBack = 31;
    c.nText = 347;
    return c;
  }
  if (raw == pKey->GetField(FIELD_LOWER_LIMIT)) {
    c.nBack = 33;
    c.nText = 348;
    return c;
  }
  const int32_t ref = pKey->GetField(FIELD_REF_PRICE);
  c.nText = ref == FIELD_NO_VALUE ? 27 : TriSlot(raw, ref);
  return c;
}

}  // namespace

std::string FormatScaledPriceText(int32_t raw) {
  if (raw == FIELD_NO_VALUE) return win::LoadStringText(kNoValueText);
  const char* fmt = raw >= 100000 ? "%.0f" : raw >= 1000 ? "%.2f" : "%.4f";
  char buf[64];
  std::snprintf(buf, sizeof buf, fmt, raw * 0.0001);
  return buf;
}

std::string GetTickQuoteOrderRatioText(const CStockKey* pKey) {
  if (!pKey) return kDash;
  std::string a;
  std::string b;
  if (pKey->GetFieldString(FIELD_BID_ORDERS, a) == FIELD_NO_VALUE ||
      pKey->GetFieldString(FIELD_ASK_ORDERS, b) == FIELD_NO_VALUE)
    return kDash;
  const double divisor = std::atof(b.c_str());
  if (divisor == 0) return kDash;
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", std::atof(a.c_str()) / divisor);
  return buf;
}

int GetTickQuoteValueText(CStockKey* pKey, int nField, int nView, std::string& text,
                          bool bTrialSources) {
  text.clear();
  if (!pKey) return FIELD_NO_VALUE;
  const int nType = pKey->GetSymbolType();
  const bool bTrial = bTrialSources && IsListedStockOfKind(pKey);
  const int32_t f13 = pKey->GetField(FIELD_PREV_VOLUME);
  // The volume scale the quote list uses (the engine's field 128 only where volumes are shares).
  const int32_t f128 = GetKeyValueScale(pKey);
  const int f = nField;
  // The text of the field; "--" without a value.
  auto textOf = [&](int field) {
    const int32_t raw = pKey->GetFieldString(field, text);
    if (raw == FIELD_NO_VALUE) text = kDash;
    return raw;
  };

  switch (GetQuoteFieldRule(f).detail) {
    case QuoteDetailPrint::Price: {
      const int32_t raw = pKey->GetFieldString(f, text);
      if (!PassesPriceCheck(pKey, raw)) text = kDash;
      return raw;
    }
    case QuoteDetailPrint::LotVolume: {
      if (nType == kEmergingType) {
        const int32_t raw = pKey->GetFieldString(f, text);
        if (text.empty()) text = kDash;
        return raw;
      }
      const int32_t raw = pKey->GetField(GetFieldSource(f, bTrial));
      text = raw == FIELD_NO_VALUE ? std::string(kDash) : QuoteFormat(pKey, raw, f, f13);
      return raw;
    }
    case QuoteDetailPrint::ScaledVolume: {
      const int32_t raw =
          (f == FIELD_INNER_VOLUME || f == FIELD_OUTER_VOLUME) && IsFuturesView2(pKey, nView)
              ? LastEntryField(pKey, 44, f)
              : pKey->GetField(f);
      text = raw == FIELD_NO_VALUE ? std::string(kDash) : QuoteFormat(pKey, raw, f, f128);
      return raw;
    }
    case QuoteDetailPrint::Text:
      return textOf(GetFieldSource(f, bTrial));
    case QuoteDetailPrint::Tick45Last: {
      if (IsFuturesView2(pKey, nView)) {
        pKey->UpdateTick(45, 0, 0);
        const int idx = pKey->GetTickCurrentIndex(45) - 1;
        const int32_t raw = idx >= 0 ? pKey->GetTickFieldString(45, idx, f, text) : FIELD_NO_VALUE;
        if (raw == FIELD_NO_VALUE) text = kDash;
        return raw;
      }
      return textOf(f);
    }
    case QuoteDetailPrint::Pair: {
      if (nType != kFuturesType) return pKey->GetFieldString(f, text);
      const int other = f == FIELD_TICK45_A ? FIELD_TICK45_A2 : FIELD_TICK45_B2;
      std::string a;
      std::string b;
      int32_t raw;
      if (nView == 2) {
        pKey->UpdateTick(45, 0, 0);
        // The newest entry, as for field 58 (the current index is one past it).
        const int idx = pKey->GetTickCurrentIndex(45) - 1;
        raw = pKey->GetTickFieldString(45, idx, f, a);
        pKey->GetTickFieldString(45, idx, other, b);
      } else {
        raw = pKey->GetFieldString(f, a);
        pKey->GetFieldString(other, b);
      }
      text = a + "/" + b;
      return raw;
    }
    case QuoteDetailPrint::OrderAverage: {
      if (IsFuturesView2(pKey, nView)) {
        const bool bid = f == FIELD_BID_AVG_ORDER;
        int32_t raw = 0;
        text = ReducedAverage(pKey, bid ? FIELD_BID_ORDERS : FIELD_ASK_ORDERS,
                              bid ? FIELD_BID_ORDER_VOL : FIELD_ASK_ORDER_VOL, raw);
        return raw;
      }
      return pKey->GetFieldString(f, text);
    }
    case QuoteDetailPrint::FuturesText:
      if (nType == kFuturesType && pKey->GetField(FIELD_STATUS) == 49) {
        text = kDash;
        return pKey->GetField(f);
      }
      return textOf(f);
    case QuoteDetailPrint::Orders: {
      if (IsFuturesView2(pKey, nView) && (f == FIELD_BID_ORDERS || f == FIELD_ASK_ORDERS)) {
        const int32_t raw = ReducedOrders(pKey, f);
        // Neither list had an entry: nothing to take off.
        if (raw == FIELD_NO_VALUE) return textOf(f);
        text = FormatScaledPriceText(raw);
        return raw;
      }
      return textOf(f);
    }
    case QuoteDetailPrint::Time: {
      const int32_t status = pKey->GetField(FIELD_STATUS);
      if (pKey->GetTickCurrentIndex(1) > 0 || status == 52 || status == 53 || bTrial)
        return pKey->GetFieldString(GetFieldSource(f, bTrial), text);
      text = kDash;
      return FIELD_NO_VALUE;
    }
    case QuoteDetailPrint::Last: {
      const int src = nType == 17 ? FIELD_BEST_BID : GetFieldSource(f, bTrial);
      const int32_t raw = pKey->GetFieldString(src, text);
      if (raw == 0 || !PassesPriceCheck(pKey, raw)) text = kDash;
      return raw;
    }
    case QuoteDetailPrint::Double: {
      const double v = pKey->GetDoubleFieldString(f, text);
      return static_cast<int32_t>(std::trunc(v));
    }
    case QuoteDetailPrint::KeyNumber: {
      const int32_t raw = pKey->GetFieldString(f, text);
      if (raw != FIELD_NO_VALUE) FormatKeyFieldNumber(pKey, &text, raw, f);
      return raw;
    }
    case QuoteDetailPrint::Raw:
      return pKey->GetFieldString(f, text);
    case QuoteDetailPrint::SideTotal: {
      const int32_t raw = pKey->GetFieldString(f, text);
      if (nType != kEmergingType && raw != FIELD_NO_VALUE) text = QuoteFormat(pKey, raw, f, f13);
      return raw;
    }
    case QuoteDetailPrint::OrderDiff: {
      const int32_t raw = pKey->GetField(f);
      if (raw == FIELD_NO_VALUE) {
        text = win::LoadStringText(kNoValueText);
        return raw;
      }
      int32_t a = pKey->GetField(FIELD_BID_ORDERS);
      int32_t b = pKey->GetField(FIELD_ASK_ORDERS);
      if (IsFuturesView2(pKey, nView)) {
        const int32_t ra = ReducedOrders(pKey, FIELD_BID_ORDERS);
        const int32_t rb = ReducedOrders(pKey, FIELD_ASK_ORDERS);
        if (ra != FIELD_NO_VALUE) a = ra;
        if (rb != FIELD_NO_VALUE) b = rb;
        if (a == 0 && b == 0) {
          text = kDash;
          return raw;
        }
      }
      // The two counts as their shown (scaled) numbers, then the whole difference.
      const int diff = static_cast<int>(std::atof(FormatScaledPriceText(a).c_str())) -
                       static_cast<int>(std::atof(FormatScaledPriceText(b).c_str()));
      char buf[32];
      std::snprintf(buf, sizeof buf, "%d", diff);
      text = buf;
      return raw;
    }
    case QuoteDetailPrint::StockValue: {
      double value = 0;
      if (!pKey->GetStockValue(value)) {
        text = kDash;
        return FIELD_NO_VALUE;
      }
      if (pKey->IsShowStockValueFieldAsVol()) {
        FormatKeyQuoteValue(pKey, text, value, f);
      } else {
        FormatQuoteValue(std::string(), 0, 0, text, value, f, 0, 1, nullptr, FALSE);
      }
      return static_cast<int32_t>(value);
    }
    case QuoteDetailPrint::Lot: {
      const int32_t raw = pKey->GetFieldString(f, text);
      if (text.empty() || std::atof(text.c_str()) == 0)
        return pKey->GetFieldString(FIELD_LOT_SIZE, text);
      return raw;
    }
    case QuoteDetailPrint::Depth: {
      const bool bTextFirst = nType == kEmergingType || (nType == 16 && pKey->GetExchID() == 12);
      if (bTextFirst) {
        const int32_t raw = pKey->GetFieldString(f, text);
        if (raw == FIELD_NO_VALUE) {
          text = kDash;
          return raw;
        }
        std::string id;
        pKey->GetID(id);
        std::string formatted;
        FormatQuoteValue(id, nType, pKey->GetSubType(), formatted, std::atof(text.c_str()), f,
                         f13, GetSymbolDisplayField(pKey), nullptr, FALSE);
        if (!formatted.empty()) text = formatted;
        return raw;
      }
      const int32_t raw = pKey->GetField(f);
      text = raw == FIELD_NO_VALUE ? std::string(kDash) : QuoteFormat(pKey, raw, f, f13);
      return raw;
    }
    case QuoteDetailPrint::None:
      break;
  }
  // The message field and every other field: no text of its own.
  return FIELD_NO_VALUE;
}

TickQuoteColor GetTickQuoteValueColor(const CStockKey* pKey, int nField, int32_t nRaw,
                                      std::string& text, bool bTrialSources) {
  TickQuoteColor c;
  if (!pKey) return c;
  const int f = nField;
  const bool bPresent = nRaw != FIELD_NO_VALUE;
  switch (GetQuoteFieldRule(f).detailColour) {
    case QuoteDetailColour::Up:
      if (bPresent) c.nText = 28;
      return c;
    case QuoteDetailColour::Down:
      if (bPresent) c.nText = 29;
      return c;
    case QuoteDetailColour::TickSide: {
      const int nType = pKey->GetSymbolType();
      if (nType == 2 || nType == 3 || nType == 4 || nType == 11) {
        const int n = pKey->GetTickCurrentIndex(1);
        if (n >= 2)
          c.nText = TriSlot(pKey->GetTickField(1, n - 1, FIELD_LAST_PRICE),
                            pKey->GetTickField(1, n - 2, FIELD_LAST_PRICE));
        return c;
      }
      const int32_t side =
          pKey->GetField(GetFieldSource(FIELD_TRADE_SIDE, bTrialSources && IsListedStockOfKind(pKey)));
      c.nText = side == 49 ? 29 : side == 50 ? 28 : 27;
      return c;
    }
    case QuoteDetailColour::Sign:
      c.nText = nRaw == FIELD_NO_VALUE ? 27 : nRaw > 0 ? 28 : nRaw < 0 ? 29 : 27;
      return c;
    case QuoteDetailColour::Change:
      c.kind = TickQuoteColor::ChangeColor;
      return c;
    case QuoteDetailColour::PrevPrice: {
      const int32_t prev = pKey->GetField(FIELD_PREV_PRICE);
      if (prev == 0 || prev == FIELD_NO_VALUE) {
        text = kDash;
        c.nText = 27;
        return c;
      }
      if (prev == pKey->GetField(FIELD_UPPER_LIMIT)) {
        c.nBack = 31;
        c.nText = 347;
        return c;
      }
      if (prev == pKey->GetField(FIELD_LOWER_LIMIT)) {
        c.nBack = 33;
        c.nText = 348;
        return c;
      }
      const int32_t ref = pKey->GetField(FIELD_REF_PRICE);
      c.nText = ref == FIELD_NO_VALUE ? 27 : TriSlot(prev, ref);
      return c;
    }
    case QuoteDetailColour::FieldValue:
      c.kind = TickQuoteColor::FieldValueColor;
      return c;
    case QuoteDetailColour::SideTotal:
      c.nText = 27;
      if (pKey->GetSymbolType() != kEmergingType && bPresent) {
        std::string id;
        pKey->GetID(id);
        std::string formatted;
        FormatFieldNumber(id, pKey->GetSymbolType(), pKey->GetSubType(), &formatted, nRaw, f,
                          pKey->GetField(FIELD_PREV_VOLUME), GetKeyValueScale(pKey), nullptr,
                          FALSE);
        if (!formatted.empty()) text = formatted;
      }
      if (!text.empty()) text = "(" + text + ")";
      return c;
    case QuoteDetailColour::Price:
    case QuoteDetailColour::PriceBest:
      return PriceRule(pKey, f, nRaw, text);
    case QuoteDetailColour::Normal:
      break;
  }
  c.nText = 27;
  return c;
}
