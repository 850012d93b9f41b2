#include "qo/quotelist/QuoteFieldFormatter.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <cstdlib>
#include <strings.h>

#include "feed/Fields.h"
#include "qo/base/ValueFormat.h"
#include "qo/quotelist/QuoteListDetail.h"
#include "qo/quotelist/QuoteFieldTable.h"
#include "qo/marketdata/StockMgr.h"
#include "qo/marketdata/WarrantCalcEngine.h"
#include "qo/quote/QuoteFieldText.h"
#include "qo/quote/QuoteKeyReader.h"
#include "qo/quote/SymbolLabel.h"
#include "qo/base/SymbolChecks.h"
#include "qo/session/TradeSessions.h"
#include "qo/base/SymbolDisplayField.h"
#include "qoStock/StockKey.h"
#include "win/Module.h"

namespace {

using quotelist::detail::kNoDouble;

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

bool IsPriceCompanionField(int f) {
  return InRange(f, 6, 11) || InRange(f, 17, 21) || InRange(f, 27, 31) || f == 39 ||
         InRange(f, 48, 50) || f == FIELD_AVG_PRICE || InRange(f, 82, 85) || f == 103 || f == 104 ||
         f == 193 || f == 195 || f == FIELD_KBAR;
}

bool IsRangeCompanionField(int f) { return InRange(f, 226, 228) || f == 851 || f == 852; }

bool IsNoText(const std::string& text) {
  return text.empty() || strcasecmp(text.c_str(), "--") == 0;
}

// A scaled reader figure as a cell value: truncated; one that does not fit (or is not a number)
// has no value rather than an undefined one.
int32_t ToCellValue(double value) {
  const double t = std::trunc(value);
  if (!(t > -2147483648.0 && t <= 2147483647.0)) return FIELD_NO_VALUE;
  return static_cast<int32_t>(t);
}

std::string Printf(const char* format, double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, format, value);
  return buf;
}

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
  const double shares = std::atof(text.c_str()) * lot;
  value = ToCellValue(shares);
  FormatQuoteValue(KeyId(key), key->GetSymbolType(), key->GetSubType(), text, shares, field,
                   key->GetField(refField), 1, nullptr, FALSE);
}

// The stock value shown as a volume for the symbols that count it so, else as an amount in the
// units of ten thousand and a hundred million.
void FormatStockValue(const CStockKey* key, double value, std::string& text) {
  if (GetQuoteKeyReader()->IsShowStockValueFieldAsVol(key)) {
    FormatKeyQuoteValue(key, text, std::trunc(value), 52);
  } else {
    FormatAmountCjk(value, text, TRUE);
  }
}

void SetNoKeyCell(int field, CQuoteFieldValue& cell) {
  cell.m_nValue = -1;
  cell.m_strText = "--";
  cell.m_nStatusA = -1;
  cell.m_nStatusB = -1;
  cell.m_nFieldID = field;
}

bool IsFillSpecial(int f) {
  return InRange(f, 137, 144) || f == FIELD_SPOT_TITLE || InRange(f, 265, 273);
}

bool IsDataSpecial(int f) { return f == 114 || f == 151 || IsFillSpecial(f); }

bool IsListSpecial(int f) {
  return InRange(f, 137, 144) || f == FIELD_SPOT_TITLE || InRange(f, 261, 271) || f == 320 ||
         f == 321 || f == 373;
}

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
  for (const auto& [field, value] : m_companions) {
    if (newer.GetCompanion(field) != value) return false;
  }
  return true;
}

// ---- CColumnTextTracker ----

bool CColumnTextTracker::Lookup(int nField, std::string& text) const {
  auto it = m_texts.find(nField);
  if (it == m_texts.end()) return false;
  text = it->second;
  return true;
}

// ---- Field sets ----

bool IsMarketField(int f) {
  switch (f) {
    case 1:
    case 2:
    case 81:
    case 160:
    case 164:
    case 393:
      return false;
    default:
      return !(InRange(f, 129, 131) || InRange(f, 134, 136) || InRange(f, 155, 157) ||
               InRange(f, 207, 212));
  }
}

bool IsHighlightField(int f) {
  switch (f) {
    case 1:
    case 2:
    case 47:
    case 68:
    case 80:
    case 81:
    case 99:
    case 100:
    case 126:
    case 134:
    case 160:
    case 161:
    case 164:
    case 168:
    case 207:
    case 208:
    case 211:
    case 212:
    case 393:
    case 847:
    case 862:
      return false;
    default:
      return !InRange(f, 155, 157);
  }
}

bool IsStatusBField(int f) {
  return f == FIELD_SYMBOL_ID || f == FIELD_SYMBOL_NAME || f == FIELD_TIME ||
         InRange(f, 155, 157) || f == 164;
}

bool IsSpecialField(int f) { return IsFillSpecial(f); }

// ---- FormatCell ----

void FormatCell(CStockKey* pKey, CStockKey* pSecond, int nField, CQuoteFieldValue& cell,
                time_t tTime) {
  if (!pKey || (pKey->GetField(FIELD_QUOTE_DATE) == 0 && IsMarketField(nField))) {
    SetNoKeyCell(nField, cell);
    return;
  }
  // Option and warrant cells come from FormatSpecialCell.
  if (InRange(nField, 137, 144) || nField == FIELD_SPOT_TITLE || InRange(nField, 265, 271)) return;

  CQuoteKeyReader* r = GetQuoteKeyReader();
  const bool alt = IsListedStockOfKind(pKey);
  const int type = pKey->GetSymbolType();
  std::string text;
  int32_t value = FIELD_NO_VALUE;
  bool companions = true;
  std::map<int, int32_t> comp;
  auto read = [&](int f, int variant = 0) { return r->GetFieldString(pKey, f, text, variant); };
  auto readOther = [&](int f) {
    std::string t;
    return r->GetFieldString(pKey, f, t, 0);
  };
  auto altField = [&](int f) { return alt ? MapFieldCode(f) : f; };
  auto postFormat = [&](int f) { PostFormatKeyField(pKey, text, value, f); };
  auto authorized = [&] { return r->IsExchangeAuthorized(pKey); };
  // The sum of two read fields; none unless both have a value.
  auto sum = [&](int a, int b) {
    const int32_t x = readOther(a);
    const int32_t y = readOther(b);
    if (x == FIELD_NO_VALUE || y == FIELD_NO_VALUE) return FIELD_NO_VALUE;
    return static_cast<int32_t>(static_cast<int64_t>(x) + y);
  };

  const int f = nField;
  if (InRange(f, 22, 26) || InRange(f, 32, 36)) {
    value = read(f);
    if (value != FIELD_NO_VALUE) {
      if (IsEmerging(pKey))
        FormatEmerging(pKey, f, 13, text, value);
      else
        postFormat(f);
    }
  } else if (f == FIELD_INNER_VOLUME || f == FIELD_OUTER_VOLUME || InRange(f, 40, 43) ||
             InRange(f, 61, 65) || f == FIELD_TRADES || f == FIELD_TRADE_VOL || f == 433 ||
             f == 434 || f == 436 || f == 437 || f == 439 || f == 440 || InRange(f, 449, 451) ||
             f == 469 || f == 470) {
    value = read(altField(f));
    postFormat(f);
    if (f == 469 || f == 470) comp[473] = pKey->GetField(473);
  } else if (f == FIELD_BEST_BID || f == FIELD_BEST_ASK) {
    value = read(f);
    comp[f] = readOther(f == FIELD_BEST_BID ? 193 : 195);
  } else if (f == FIELD_ODD_PRICE_DIFF || f == 217 || f == 272 || f == 273) {
    r->GetDoubleFieldString(pKey, f, text);
    value = static_cast<int32_t>(text.size());
  } else if (f == 72 || f == 74) {
    value = read(f);
    if (value != FIELD_NO_VALUE) {
      if (IsEmerging(pKey))
        FormatEmerging(pKey, f, 13, text, value);
      else if (InRange(type, 2, 4) || type == 16)
        postFormat(f);
    }
  } else if (f == FIELD_CHANGE) {
    value = read(alt ? 479 : 78, 1);
    companions = false;
  } else if (f == FIELD_CHANGE_RATIO || f == FIELD_RATIO_BAR) {
    value = read(alt ? 480 : 79, f == FIELD_CHANGE_RATIO ? 2 : 0);
    if (f == FIELD_CHANGE_RATIO) companions = false;
  } else if (f == 80) {
    const bool none = (type == 15 && pKey->GetSubType() != 1) || type == 13 || type == 14 ||
                      type == 18 || pKey->GetField(FIELD_TIME) < 1;
    if (none)
      text = "--";
    else
      value = read(80);
  } else if (f == 81) {
    if (authorized()) pKey->GetCurrency(text);
  } else if (f == 101 || f == 102) {
    value = read(f);
    if (value != FIELD_NO_VALUE) {
      const int32_t total = f == 101 ? sum(194, 193) : sum(196, 195);
      const int sub = pKey->GetSubExchange();
      const bool always = f == 101 && type == 15 && sub != 'H' && sub != 'S';
      if (total != FIELD_NO_VALUE || always) {
        comp[f == 101 ? 387 : 391] = total;
        if (IsEmerging(pKey))
          FormatEmerging(pKey, f, 13, text, value);
        else
          postFormat(f);
      }
    }
    companions = false;
  } else if (f == 114 || f == 151 || f == 476) {
    if (type == 9)
      r->GetOptFieldString(pKey, f, pSecond, 0, text);
    else
      r->GetWarrantFieldString(pKey, f, pSecond, 0, text);
    value = static_cast<int32_t>(text.size());
  } else if (f == FIELD_TRADE_COUNT || f == 130) {
    if (authorized())
      value = read(f);
    else
      text = "--";
  } else if (f == 134 || f == 135) {
    if (authorized()) read(f);
  } else if (f == 158) {
    text = "--";
    double stockValue = 0;
    if (r->GetStockValue(pKey, stockValue)) FormatStockValue(pKey, stockValue, text);
  } else if (f == FIELD_RELATED_SYMBOL || f == FIELD_UNDERLYING_RATIO) {
    const double d = r->GetDoubleFieldString(pKey, f, text);
    if (d != kNoDouble) value = ToCellValue(std::atof(text.c_str()) * 10000);
  } else if (f == 163) {
    value = read(163);
    if (value != FIELD_NO_VALUE) {
      if (IsEmerging(pKey))
        FormatEmerging(pKey, f, 163, text, value);
      else
        FormatQuoteValue(KeyId(pKey), type, pKey->GetSubType(), text, value, 163,
                         pKey->GetField(163), pKey->GetField(FIELD_LOT_SIZE), nullptr, FALSE);
    }
  } else if (f == 167 || f == 863 || f == 864) {
    value = read(f, f == 167 ? 0 : (f == 863 ? 1 : 2));
    companions = false;
  } else if (f == 186) {
    text = r->GetStockInfoString(pKey, 186);
    value = std::atoi(text.c_str());
    if (value <= 0) value = read(176);
    companions = false;
  } else if (InRange(f, 199, 204)) {
    value = read(f, 2);
  } else if (f == FIELD_CALL_PUT) {
    read(207);
    text = text == "C" ? win::LoadStringText(IDS_CALL)
                       : (text == "P" ? win::LoadStringText(IDS_PUT) : std::string("--"));
  } else if (f == FIELD_UNDERLYING) {
    read(208);
    if (!text.empty()) {
      const std::string id = text;
      GetSymbolDisplayName(text, id, std::string(), TRUE);
    }
  } else if (f == 226 || f == 227) {
    value = read(f);
    comp[f == 226 ? 827 : 837] = readOther(f == 226 ? 827 : 837);
  } else if (f == 229 || f == FIELD_PREV_VOLUME || f == FIELD_TICK_VOLUME ||
             f == FIELD_TOTAL_VOLUME || f == 849 || f == 860) {
    if (type == SYMBOL_TYPE_EMERGING) {
      value = read(f);
    } else {
      value = read(altField(f));
      postFormat(f);
    }
  } else if (f == 302) {
    if (type == 13 || type == 14)
      text = "--";
    else
      value = read(302);
    companions = false;
  } else if (f == 393) {
    text =
        pKey->GetField(FIELD_STATUS) == 51 ? win::LoadStringText(IDS_SIM_MATCH) : std::string("--");
  } else if (f == 832 || f == 842) {
    value = read(f);
    if (value != FIELD_NO_VALUE) FormatKeyQuoteValue(pKey, text, value, f);
  } else if (f == 857) {
    const int32_t v = read(857);
    text = "--";
    if (v != FIELD_NO_VALUE) FormatStockValue(pKey, v, text);
    companions = false;
  } else if (f == 861) {
    value = read(f);
    if (value != FIELD_NO_VALUE && value > 0) text = "+" + text;
  } else {
    value = read(altField(f));
  }

  if (f == FIELD_SYMBOL_NAME && text.empty()) r->GetFieldString(pKey, 1, text, 0);

  if (f == FIELD_TICK_VOLUME) {
    if (InRange(type, 2, 4) || type == 11 || type == 15) {
      const int32_t prev = pKey->GetField(FIELD_PREV_PRICE);
      const int32_t last = pKey->GetField(FIELD_LAST_PRICE);
      const int sub = pKey->GetSubType();
      comp[51] = IsValidPrice(prev, type, sub) && IsValidPrice(last, type, sub)
                     ? (prev < last ? 1 : 2)
                     : 3;
    } else {
      comp[53] = pKey->GetField(FIELD_TRADE_SIDE);
    }
  }

  if (companions) {
    if (IsPriceCompanionField(f)) {
      if (f != FIELD_LAST_PRICE && f != FIELD_KBAR) comp[48] = readOther(48);
      comp[10] = pKey->GetField(FIELD_UPPER_LIMIT);
      comp[11] = pKey->GetField(FIELD_LOWER_LIMIT);
    }
    if (IsRangeCompanionField(f)) {
      if (f != 228) comp[228] = readOther(228);
      comp[10] = pKey->GetField(FIELD_UPPER_LIMIT);
      comp[11] = pKey->GetField(FIELD_LOWER_LIMIT);
      comp[6] = pKey->GetField(FIELD_REF_PRICE);
    }
  }

  cell.m_nValue = value;
  cell.m_nFieldID = f;
  cell.m_strText = text;
  cell.m_tTime = tTime;
  cell.m_nChangeMark = 0;
  cell.m_companions = std::move(comp);
  cell.m_nStatusA = pKey->GetField(FIELD_MARKET_STATE);
  const int32_t state = pKey->GetField(FIELD_STATUS);
  cell.m_nStatusB = state == 54 && !alt ? 48 : state;
  cell.m_nStatusC = pKey->GetField(FIELD_MARKET_CODE);
}

// ---- FormatSpecialCell ----

int32_t ReadOptWarrantField(CStockKey* pKey, CStockKey* pUnderlying, int nField, std::string& text,
                            double underlyingPrice) {
  text = "--";
  if (!pKey) return FIELD_NO_VALUE;
  CQuoteKeyReader* r = GetQuoteKeyReader();
  const int type = pKey->GetSymbolType();
  double d = kNoDouble;
  if (nField == 141 || CWarrantCalcEngine::IsWarrantSymbol(type, pKey->GetSubType()))
    d = r->GetWarrantFieldString(pKey, nField, pUnderlying, underlyingPrice, text);
  else if (type == 9 || type == 10)
    d = r->GetOptFieldString(pKey, nField, pUnderlying, underlyingPrice, text);
  else
    return FIELD_NO_VALUE;
  if (d == kNoDouble || text == "--") return FIELD_NO_VALUE;
  if (nField == 268 || nField == 269) return ToCellValue(d);
  const double scale = InRange(nField, 137, 140) || nField == 144 ? 10000.0 : 100.0;
  return ToCellValue(std::atof(text.c_str()) * scale);
}

void FormatSpecialCell(CStockKey* pKey, CStockKey* pUnderlying, int nField, CQuoteFieldValue& cell,
                       time_t tTime, const QuoteValuePair* pValues, const QuoteTextPair* pTexts,
                       double underlyingPrice) {
  CQuoteKeyReader* r = GetQuoteKeyReader();
  const int f = nField;
  if (f == 114 || f == 151) {
    const bool first = f == 114;
    cell.m_nValue = pValues ? (first ? pValues->first : pValues->second) : FIELD_NO_VALUE;
    cell.m_strText = pTexts ? (first ? pTexts->first : pTexts->second) : std::string("--");
  } else if (InRange(f, 137, 144) || InRange(f, 265, 271)) {
    cell.m_nValue = ReadOptWarrantField(pKey, pUnderlying, f, cell.m_strText, underlyingPrice);
  } else if (f == FIELD_SPOT_TITLE) {
    std::string text = "--";
    double price = underlyingPrice;
    if (pKey && r->GetExtAttr(pKey, 102, "V1").empty() && pUnderlying) {
      std::string t;
      r->GetFieldString(pUnderlying, 48, t, 0);
      price = std::atof(t.c_str());
      if (!(price > 0)) {
        r->GetFieldString(pUnderlying, 6, t, 0);
        price = std::atof(t.c_str());
      }
    }
    double strike = 0;
    if (pKey) {
      std::string t;
      r->GetFieldString(pKey, 210, t, 0);
      strike = std::atof(t.c_str());
    }
    if (pKey && price > 0 && strike > 0) {
      const bool call = strcasecmp(r->GetExtAttr(pKey, 101, "V4").c_str(), "C") == 0;
      text =
          Printf("%.2f", call ? (price - strike) * 100 / strike : (strike - price) * 100 / strike);
    }
    cell.m_strText = text;
    cell.m_nValue = static_cast<int32_t>(text.size());
  } else if (f == 272 || f == 273) {
    std::string t;
    const double d = r->GetDoubleFieldString(pKey, f, t);
    cell.m_strText = "--";
    cell.m_nValue = FIELD_NO_VALUE;
    if (d != kNoDouble) {
      cell.m_nValue = ToCellValue(d);
      if (cell.m_nValue != FIELD_NO_VALUE) cell.m_strText = std::to_string(cell.m_nValue);
    }
  } else {
    return;
  }
  cell.m_nFieldID = f;
  cell.m_tTime = tTime;
  cell.m_nChangeMark = 0;
  const CStockKey* status = InRange(f, 268, 270) ? pUnderlying : pKey;
  cell.m_nStatusA = KeyField(status, 12);
  cell.m_nStatusB = KeyField(status, 5);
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
  m_cells.resize(nCount);
  CQuoteKeyReader* r = GetQuoteKeyReader();
  CStockKey* related = pKey ? r->GetRelatedStockKey(pKey) : nullptr;
  for (int i = 0; i < nCount; ++i) {
    const int field = pFields[i];
    CQuoteFieldValue& cell = m_cells[i];
    if (!IsListSpecial(field)) {
      FormatCell(pKey, related, field, cell, 0);
      continue;
    }
    const bool formatted =
        !pKey || field == 141 || InRange(field, 261, 264) ||
        CWarrantCalcEngine::IsWarrantSymbol(pKey->GetSymbolType(), pKey->GetSubType()) ||
        IsListSpecialType(pKey->GetSymbolType());
    if (!formatted) continue;
    double price = kNoDouble;
    if (pKey) {
      std::string t;
      CStockKey* source = related ? related : pKey;
      price = r->GetWarrantFieldString(source, 141, nullptr, 0, t);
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
  return Update(Variant::B, pKey, pUnderlying, pRelated, pTracker, nullptr, nullptr, kNoDouble,
                bFlag228, nFilter);
}

int CQuoteFieldRow::UpdateCellsC(CStockKey* pKey, CStockKey* pUnderlying, CStockKey* pRelated,
                                 CColumnTextTracker* pTracker, const QuoteValuePair* pValues,
                                 const QuoteTextPair* pTexts, double underlyingPrice, bool bForce,
                                 int nFilter) {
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
    if (f < 1 || (nFilter >= 1 && f != nFilter)) continue;
    const CQuoteFieldValue old = cell;
    CQuoteFieldValue fresh = cell;
    if (variant == Variant::A && (IsFillSpecial(f) && f != 272 && f != 273)) {
      FormatSpecialCell(pKey, pUnderlying, f, fresh, 0, nullptr, nullptr, underlyingPrice);
    } else if (variant == Variant::C && (InRange(f, 137, 144) || InRange(f, 265, 273))) {
      FormatSpecialCell(pKey, pUnderlying, f, fresh, 0, pValues, pTexts, underlyingPrice);
    } else {
      FormatCell(pKey, pUnderlying, f, fresh, 0);
    }

    bool changed = !(fresh == old);
    if (variant != Variant::B) {
      const bool lastLike = f == FIELD_LAST_PRICE || (variant == Variant::C && f == 268);
      if (bForce && lastLike) changed = true;
      if (variant == Variant::A && bForce && f == 103 && pKey && pKey->GetSymbolType() == 17)
        changed = true;
      if ((lastLike || IsStatusBField(f)) && fresh.m_nStatusB != old.m_nStatusB) changed = true;
      if ((f == FIELD_BEST_BID || f == FIELD_BEST_ASK) && fresh.m_nStatusA != old.m_nStatusA)
        changed = true;
    } else if (f == 228 && (bForce || fresh.m_nStatusC != old.m_nStatusC)) {
      changed = true;
    }
    if (!old.CompanionsMatch(fresh)) changed = true;
    if (!changed) continue;

    fresh.m_nHighlight = IsNoText(fresh.m_strText) ? 0 : (IsHighlightField(f) ? 1 : 0);
    fresh.m_nChangeMark = 1;
    if (pTracker) {
      std::string stored;
      pTracker->Lookup(f, stored);
      if (stored.size() < fresh.m_strText.size()) {
        pTracker->m_nChanged = 1;
        pTracker->SetAt(f, fresh.m_strText);
      }
    }
    cell = fresh;
    anyChanged = 1;
  }
  return anyChanged;
}

void CQuoteFieldRow::ResetCells() {
  for (CQuoteFieldValue& cell : m_cells) {
    if (!IsMarketField(cell.m_nFieldID)) continue;
    cell.m_strText = "--";
    cell.m_nValue = FIELD_NO_VALUE;
  }
}

void CQuoteFieldRow::SetSymbol(CStockKey* pKey) {
  m_symbolTexts.clear();
  GetExtAttrList(pKey, &m_symbolTexts);
}

bool CQuoteFieldRow::GetCell(const CQuoteFieldTable* pTable, int nField,
                             CQuoteFieldValue& cell) const {
  if (!pTable) return false;
  const int index = pTable->GetCellIndex(nField);
  if (index < 0 || index >= GetCellCount()) return false;
  cell = m_cells[index];
  return true;
}

CQuoteFieldValue* CQuoteFieldRow::FindCell(const CQuoteFieldTable* pTable, int nField) {
  if (!pTable) return nullptr;
  return GetCellAt(pTable->GetCellIndex(nField));
}
