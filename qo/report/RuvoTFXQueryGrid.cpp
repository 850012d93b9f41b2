/*
 * Holds the rules that the futures and options query pages apply to proxy records and model
 * orders. A record's trade type and symbols give its kind, which the product filter tests, and
 * decide whether it counts as a spread. Other functions turn an order and a leg number into cell
 * texts and sort keys. Matches are grouped by a text key, folded into one record by weighted
 * price, and summed into bought and sold totals. Apart from the fixed product list, the functions
 * share no state.
 */
#include "qo/report/RuvoTFXQueryGrid.h"

#include <algorithm>
#include <cfloat>
#include <cstdio>
#include <cstring>

#include "qo/report/TradeRecordTexts.h"
#include "qoTrade/FutOptSymbol.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "qoTrade/TradeTypes.h"
#include "win/Module.h"

namespace {

// The session texts of a trade date.
constexpr UINT kSessionRegularText = 61219;
constexpr UINT kSessionAfterHoursText = 61431;
// The model's trade types whose sort side is the second leg's.
constexpr int kLeg2SideTradeTypeA = 3;
constexpr int kLeg2SideTradeTypeB = 6;

// Stops at the first zero byte or at n, so a field filled to its last byte without a terminator is
// not read past its end.
std::string FieldText(const char* psz, std::size_t n) { return std::string(psz, strnlen(psz, n)); }

bool IsOptionSymbol(const std::string& strSymbol) {
  std::string product, strike;
  int year = 0, month = 0, call = 0;
  std::string id = strSymbol;
  // A suffix after the first dot is cut before parsing: "ABC.X" is tested as "ABC". The parsed
  // parts are dropped; only success counts.
  if (const auto dot = id.find('.'); dot != std::string::npos) id.erase(dot);
  return ParseOptionSymbol(id, product, strike, year, month, call);
}

// Digits grouped in threes from the right, the sign kept in front.
std::string GroupThousands(const std::string& strDigits) {
  std::string sign, digits = strDigits;
  // The sign is taken off first, or "-123" would count as four characters and come out as "-,123".
  if (!digits.empty() && digits[0] == '-') {
    sign = "-";
    digits.erase(0, 1);
  }
  std::string out;
  const int n = static_cast<int>(digits.size());
  for (int i = 0; i < n; ++i) {
    // A comma goes in where the digits still to come are a multiple of three: for "1234567" at i =
    // 1 and i = 4, giving 1,234,567. The i > 0 test keeps "123" from starting with one.
    if (i > 0 && (n - i) % 3 == 0) out += ',';
    out += digits[static_cast<std::size_t>(i)];
  }
  return sign + out;
}

}  // namespace

// ---- Product kinds ----

const std::vector<TFXProductEntry>& GetTFXProductEntries() {
  // The order here is the combo's order. The entry for every kind must stay first, because
  // SelectTFXProductEntry falls back to index 0.
  static const std::vector<TFXProductEntry> entries = {{61116, kTFXKindAll},
                                                       {61124, kTFXKindFutures},
                                                       {61125, kTFXKindOptSpread},
                                                       {61126, kTFXKindOptions},
                                                       {61127, kTFXKindFutSpread}};
  return entries;
}

int SelectTFXProductEntry(int nPrevious, int nCount) {
  if (nCount <= 0) return -1;
  return nPrevious > 0 && nPrevious < nCount ? nPrevious : 0;
}

int TFXRecordKind(int nTradeType, const std::string& strSymbol, const std::string& strSymbol2) {
  // Types 5, 6, 8 and 10 are already kinds and are returned as they are; any other value is worked
  // out from the symbols below.
  switch (nTradeType) {
    case kTFXKindFutures:
    case kTFXKindOptions:
    case kTFXKindFutSpread:
    case kTFXKindOptSpread:
      return nTradeType;
  }
  const bool option = IsOptionSymbol(strSymbol);
  // Only the first symbol is tested for an option, so it decides the kind of the whole spread.
  if (!strSymbol2.empty()) return option ? kTFXKindOptSpread : kTFXKindFutSpread;
  return option ? kTFXKindOptions : kTFXKindFutures;
}

bool TFXProductPasses(int nSelectedKind, int nRecordKind) {
  if (nSelectedKind < 0) return false;
  return nSelectedKind == kTFXKindAll || nSelectedKind == nRecordKind;
}

template <>
int TFXRecordKindOf(const NXP_TFX_QUERYORDER_RECORD& r) {
  return TFXRecordKind(r.order.nTradeType, FieldText(r.order.szSymbol, sizeof r.order.szSymbol),
                       FieldText(r.szSymbol2, sizeof r.szSymbol2));
}

template <>
int TFXRecordKindOf(const NXP_TFX_QUERYMATCH_RECORD& r) {
  return TFXRecordKind(r.match.nTradeType, FieldText(r.match.szSymbol, sizeof r.match.szSymbol),
                       FieldText(r.szSymbol2, sizeof r.szSymbol2));
}

bool IsTFXSpreadRecord(int nTradeType, const char* pszSymbol2, std::size_t nSize) {
  return IsTwoLegTradeType(nTradeType) || (pszSymbol2 && nSize && pszSymbol2[0] != '\0');
}

bool IsTFXSpreadRecord(const NXP_TFX_QUERYORDER_RECORD& r) {
  return IsTFXSpreadRecord(r.order.nTradeType, r.szSymbol2, sizeof r.szSymbol2);
}

bool IsTFXSpreadRecord(const NXP_TFX_QUERYMATCH_RECORD& r) {
  return IsTFXSpreadRecord(r.match.nTradeType, r.szSymbol2, sizeof r.szSymbol2);
}

// ---- Shared cell texts ----

int TFXRowSide(const COrder& o, int nLeg) { return nLeg == 1 ? o.m_nLeg2Side : o.m_nSide; }

std::string TFXSideText(const COrder& o, int nLeg) { return GetSideText(TFXRowSide(o, nLeg)); }

bool TFXSortsByLeg2(const COrder& o) {
  // Only an order with a second leg has that leg's side.
  return !o.m_strLeg2Symbol.empty() &&
         (o.m_nTradeType == kLeg2SideTradeTypeA || o.m_nTradeType == kLeg2SideTradeTypeB);
}

int TFXSortSide(const COrder& o) { return TFXSortsByLeg2(o) ? o.m_nLeg2Side : o.m_nSide; }

std::string TFXSymbolText(const COrder& o, int nLeg) {
  if (nLeg != 1) return o.FormatSymbolString(0);
  return COrderUtil::FormatSymbolString(o.m_strLeg2Symbol, std::string(), 0);
}

std::string TFXPriceText(double dValue, int nDecimals) {
  char text[64];
  std::snprintf(text, sizeof text, MakeDecimalsFormat(nDecimals).c_str(), dValue);
  return text;
}

std::string TFXDateSessionText(const COrder& o) {
  // The date is a yyyymmdd number, and anything below 1000/01/01 counts as unset. 20240315 splits
  // into 2024, 3 and 15.
  if (o.m_nTDate < 10000101) return {};
  char text[32];
  std::snprintf(text, sizeof text, "%04d/%02d/%02d ", o.m_nTDate / 10000, o.m_nTDate / 100 % 100,
                o.m_nTDate % 100);
  std::string out = text;
  // A session other than 0 or 1 adds no text, so the date stands alone with its trailing space.
  if (o.m_nSession == 0) out += win::LoadStringText(kSessionRegularText);
  if (o.m_nSession == 1) out += win::LoadStringText(kSessionAfterHoursText);
  return out;
}

std::string TFXTimeText(std::time_t nTime) {
  if (nTime < 1) return {};
  std::tm tm{};
  localtime_r(&nTime, &tm);
  char text[32];
  return std::strftime(text, sizeof text, "%Y/%m/%d %H:%M:%S", &tm) ? std::string(text)
                                                                    : std::string();
}

std::string TFXOrderNoText(const COrder& o) {
  return o.m_strOrderNo.empty() ? o.m_strOrderNoFallback : o.m_strOrderNo;
}

double TFXDateSessionKey(const COrder& o) {
  // 20240315 with session 1 gives 202403151, which sorts after session 0 of that date and before
  // the next date.
  return static_cast<double>(o.m_nTDate) * 10.0 + static_cast<double>(o.m_nSession);
}

void CopyTFXNoticeText(char* pDest, std::size_t nSize, const std::string& strText,
                       std::size_t nMax) {
  if (!pDest || nSize == 0) return;
  std::memset(pDest, 0, nSize);
  // Copies no more than the text, nMax or the field less one byte, whichever is least, so the zero
  // fill always leaves a terminator. A 25-character text with nMax 19 in a 32-byte field keeps 19.
  std::memcpy(pDest, strText.data(), std::min({strText.size(), nMax, nSize - 1}));
}

// ---- Merge and totals ----

std::string TFXMatchMergeKey(const NXP_TFX_QUERYMATCH_RECORD& r) {
  char key[256];
  // Both sides are part of the key, so buys and sells of one symbol stay in separate groups.
  std::snprintf(key, sizeof key, "%s_%d_%d_%d_%d_%s_%d_%s",
                FieldText(r.match.szAccount, sizeof r.match.szAccount).c_str(), r.match.nTradeType,
                r.nOffset, r.match.nOrderType, r.match.nSide,
                FieldText(r.match.szSymbol, sizeof r.match.szSymbol).c_str(), r.nSide2,
                FieldText(r.szSymbol2, sizeof r.szSymbol2).c_str());
  return key;
}

void MergeTFXMatchInto(NXP_TFX_QUERYMATCH_RECORD& group, const NXP_TFX_QUERYMATCH_RECORD& match) {
  const int quantity = group.match.nQty + match.match.nQty;
  // 2 at 100 merged with 3 at 110 gives (330 + 200) / 5 = 106. The group's quantity is updated
  // only afterwards, since the formula needs the old one. A zero sum keeps the old price and
  // avoids a division by zero.
  if (quantity != 0)
    group.match.dPrice = (static_cast<double>(match.match.nQty) * match.match.dPrice +
                          static_cast<double>(group.match.nQty) * group.match.dPrice) /
                         static_cast<double>(quantity);
  group.match.nQty = quantity;
}

void TFXMatchTotals::Add(const NXP_TFX_QUERYMATCH_RECORD& r) {
  // The legs of a spread trade the same quantity.
  const double leg1 = r.match.nQty;
  // A single leg whose side is not buy counts as sold. For a spread both totals grow by the
  // quantity whichever side it has: a spread of 3 adds 3 to each.
  if (!IsTFXSpreadRecord(r)) {
    (r.match.nSide == NX_SIDE_BUY ? dBought : dSold) += leg1;
    return;
  }
  const double leg2 = leg1;
  if (r.match.nSide == NX_SIDE_BUY) {
    dBought += leg2;
    dSold += leg1;
  } else {
    dBought += leg1;
    dSold += leg2;
  }
}

std::string FormatTFXTotal(double dValue) {
  char text[64];
  // The smallest normal double turns -0 into +0.
  std::snprintf(text, sizeof text, "%.0f", dValue + DBL_MIN);
  return GroupThousands(text);
}
