#include "qo/report/RuvoHKQueryMatchRules.h"

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <ctime>

#include "qo/report/TradeRecordTexts.h"
#include "qo/session/TradeHelpers.h"
#include "qoTrade/Order.h"
#include "qoTrade/OrderUtil.h"
#include "win/Module.h"

namespace {

constexpr COLORREF kHKMatchBlack = RGB(0, 0, 0);
// The trade caption of a match: its side and order condition.
constexpr int kHKMatchCaptionKind = 2;
constexpr UINT kHKMarkTexts[] = {37153, 67634, 67635};
constexpr UINT kHKMatchAccCash = 61304;
constexpr UINT kHKMatchAccMargin = 61303;

std::string HKMatchFieldText(const char* field, std::size_t size) {
  return std::string(field, strnlen(field, size));
}

std::string MakeHKMatchKey(const std::string& head, const NXP_QUERYMATCH_RECORD_HK& r) {
  char key[160];
  std::snprintf(key, sizeof key, "%s_%d_%d_%d_%s", head.c_str(), r.match.nTradeType,
                r.match.nSide, r.match.nTDate,
                HKMatchFieldText(r.match.szAccount, sizeof r.match.szAccount).c_str());
  return key;
}

std::string HKMatchTimeText(int32_t nTime, const char* szFormat) {
  if (nTime < 1) return {};
  const std::time_t when = nTime;
  std::tm tm{};
  localtime_r(&when, &tm);
  char text[32];
  return std::strftime(text, sizeof text, szFormat, &tm) ? std::string(text) : std::string();
}

// The order's price decimals ("%f" when it names none).
std::string HKMatchNumber(double value, const COrder& o) {
  char text[128];
  std::snprintf(text, sizeof text, MakeDecimalsFormat(o.m_nPriceDecimals).c_str(), value);
  return text;
}

std::string HKMatchValueText(double value, const COrder& o) {
  return value == 0 ? COrderUtil::ConvertNumber(std::string("--"), -1)
                    : COrderUtil::ConvertNumber(HKMatchNumber(value, o), -1);
}

// The costs of a match: fee, tax and the other fees.
double HKMatchCosts(const COrder& o) { return o.m_dMatchValues[1] + o.m_dMatchValues[2] + o.m_dOtherFee; }

}  // namespace

std::string MakeHKMatchOrderKey(const NXP_QUERYMATCH_RECORD_HK& r) {
  return MakeHKMatchKey(HKMatchFieldText(r.match.szOrderNo, sizeof r.match.szOrderNo), r);
}

std::string MakeHKMatchMatchKey(const NXP_QUERYMATCH_RECORD_HK& r) {
  return MakeHKMatchKey(HKMatchFieldText(r.match.szMatchID, sizeof r.match.szMatchID), r);
}

double HKMatchAmountOf(const NXP_QUERYMATCH_RECORD_HK& r) {
  return r.dAmount != 0 ? r.dAmount : r.match.dPrice * static_cast<double>(r.match.nQty);
}

bool HKMatchPassesMarket(const NXP_QUERYMATCH_RECORD_HK& r, const std::string& strMarket) {
  return strMarket.empty() || HKMatchFieldText(r.szMarket, sizeof r.szMarket) == strMarket;
}

std::string HKMatchMarkText(const std::string& strCode) {
  if (strCode.size() != 1 || strCode[0] < '1' || strCode[0] > '3') return {};
  return win::LoadStringText(kHKMarkTexts[strCode[0] - '1']);
}

std::string HKMatchAccKindText(int nKind) {
  return nKind == 1   ? win::LoadStringText(kHKMatchAccCash)
         : nKind == 2 ? win::LoadStringText(kHKMatchAccMargin)
                      : std::string();
}

// ---- Combining ----

const NXP_QUERYMATCH_RECORD_HK* CRuvoHKMatchCombiner::Combine(const NXP_QUERYMATCH_RECORD_HK& r) {
  const std::string orderKey = MakeHKMatchOrderKey(r);
  const std::string matchKey = MakeHKMatchMatchKey(r);
  auto order = m_orders.find(orderKey);
  auto previous = m_matches.find(matchKey);
  const NXP_QUERYMATCH_RECORD_HK* made = nullptr;
  if (order == m_orders.end()) {
    auto combined = std::make_unique<NXP_QUERYMATCH_RECORD_HK>(r);
    combined->dAmount = HKMatchAmountOf(r);
    made = combined.get();
    m_orders.emplace(orderKey, std::move(combined));
  } else {
    NXP_QUERYMATCH_RECORD_HK& c = *order->second;
    int qty = r.match.nQty;
    double amount = HKMatchAmountOf(r);
    double fee = r.match.dFee;
    if (previous != m_matches.end()) {
      // The same report again: only what changed counts.
      qty -= previous->second->match.nQty;
      amount -= HKMatchAmountOf(*previous->second);
      fee -= previous->second->match.dFee;
    }
    c.match.nQty += qty;
    c.dAmount += amount;
    c.match.dFee += fee;
    // A combined quantity of nothing keeps the first match's price.
    if (c.match.nQty > 0) c.match.dPrice = c.dAmount / static_cast<double>(c.match.nQty);
  }
  m_matches[matchKey] = std::make_unique<NXP_QUERYMATCH_RECORD_HK>(r);
  return made;
}

void CRuvoHKMatchCombiner::Clear() {
  m_orders.clear();
  m_matches.clear();
}

void CRuvoHKMatchRows::Fill(ITSResultHKQueryMatch* pList, const std::string& strMarket,
                            bool bDetail) {
  ClearRows();
  m_combiner.Clear();
  if (!pList) return;
  for (int i = 0; i < pList->GetCount(); ++i) {
    const NXP_QUERYMATCH_RECORD_HK* record = pList->GetAt(i);
    if (!record || !HKMatchPassesMarket(*record, strMarket)) continue;
    if (bDetail) {
      m_rows.push_back({record});
    } else if (const NXP_QUERYMATCH_RECORD_HK* combined = m_combiner.Combine(*record)) {
      m_rows.push_back({combined});
    }
  }
}

void CRuvoHKMatchRows::Clear() {
  ClearRows();
  m_combiner.Clear();
}

// ---- Cells ----

std::string GetRuvoHKMatchCellText(const COrder& o, int nColumn, COLORREF* pTextColor) {
  if (pTextColor) *pTextColor = kHKMatchBlack;
  switch (nColumn) {
    case RUVO_HKMATCH_COL_ACCOUNT:
      return o.m_strAccountText.empty() ? o.m_strAccountID : o.m_strAccountText;
    case RUVO_HKMATCH_COL_DATE:
      return HKMatchTimeText(o.m_nOrderTime, "%Y/%m/%d");
    case RUVO_HKMATCH_COL_MARKET:
      return o.m_strMarketName.empty() ? o.m_strMarketCode : o.m_strMarketName;
    case RUVO_HKMATCH_COL_CAPTION:
      if (pTextColor) *pTextColor = SideTextColor(o.m_nSide);
      return BuildTradeCaption(&o, kHKMatchCaptionKind, FALSE);
    case RUVO_HKMATCH_COL_SYMBOL:
      return o.FormatSymbolString(1);
    case RUVO_HKMATCH_COL_QTY: {
      if (o.m_nMatchVol <= 0) return COrderUtil::ConvertNumber(std::string("--"), -1);
      char text[32];
      std::snprintf(text, sizeof text, "%d%s", o.m_nMatchVol / std::max(1, o.GetVolUnit()), "");
      return COrderUtil::ConvertNumber(std::string(text), -1);
    }
    case RUVO_HKMATCH_COL_PRICE:
      return o.m_dPrice == 0 ? GetPriceTypeText(&o) : HKMatchNumber(o.m_dPrice, o);
    case RUVO_HKMATCH_COL_AMOUNT:
      return HKMatchValueText(o.m_dMatchValues[0], o);
    case RUVO_HKMATCH_COL_CURRENCY:
      return o.m_strCurrency;
    case RUVO_HKMATCH_COL_FEE:
      return HKMatchValueText(o.m_dMatchValues[1], o);
    case RUVO_HKMATCH_COL_COSTS: {
      const double costs = HKMatchCosts(o);
      return costs == 0 ? std::string("--") : HKMatchNumber(costs, o);
    }
    case RUVO_HKMATCH_COL_MATCHNO:
      return o.m_strMatchID.empty() ? o.m_strOrderNo : o.m_strMatchID;
    case RUVO_HKMATCH_COL_TIME:
      return HKMatchTimeText(o.m_nOrderTime, "%H:%M");
    case RUVO_HKMATCH_COL_ACCKIND:
      return HKMatchAccKindText(o.m_nAccKind);
    case RUVO_HKMATCH_COL_MARK:
      return HKMatchMarkText(o.m_strMarkCode);
    case RUVO_HKMATCH_COL_MULTICURRENCY:
      return o.m_nMultiCurrency == 1 ? "Y" : "N";
  }
  return {};
}

RuvoOrderSortKey BuildHKMatchSortKey(const COrder& o, int nColumn) {
  switch (nColumn) {
    case RUVO_HKMATCH_COL_ACCOUNT:
      return o.m_strAccountText.empty() ? o.m_strAccountID : o.m_strAccountText;
    case RUVO_HKMATCH_COL_DATE:
    case RUVO_HKMATCH_COL_TIME:
      return static_cast<double>(o.m_nOrderTime);
    case RUVO_HKMATCH_COL_MARKET:
      return o.m_strMarketName.empty() ? o.m_strMarketCode : o.m_strMarketName;
    case RUVO_HKMATCH_COL_CAPTION:
      return static_cast<double>(o.m_nSide);
    case RUVO_HKMATCH_COL_SYMBOL:
      return o.m_strSymbol;
    case RUVO_HKMATCH_COL_QTY:
      return static_cast<double>(o.m_nMatchVol);
    case RUVO_HKMATCH_COL_PRICE:
      return o.m_dPrice;
    case RUVO_HKMATCH_COL_AMOUNT:
      return o.m_dMatchValues[0];
    case RUVO_HKMATCH_COL_CURRENCY:
      return o.m_strCurrency;
    case RUVO_HKMATCH_COL_FEE:
      return o.m_dMatchValues[1];
    case RUVO_HKMATCH_COL_COSTS:
      return HKMatchCosts(o);
    case RUVO_HKMATCH_COL_MATCHNO:
      return o.m_strMatchID;
    case RUVO_HKMATCH_COL_ACCKIND:
      return static_cast<double>(o.m_nAccKind);
    case RUVO_HKMATCH_COL_MARK:
      return o.m_strMarkCode;
    case RUVO_HKMATCH_COL_MULTICURRENCY:
      return static_cast<double>(o.m_nMultiCurrency);
  }
  return std::monostate{};
}
