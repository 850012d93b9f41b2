// The option calculation's figures of an option key: the inputs gathered from the key, its
// underlying and the contract's id, valued by the program's pricer (OptionCalc.h).

#include <algorithm>
#include <cstdio>

#include "qoStock/OptionCalc.h"
#include "qoStock/StockKey.h"

namespace {

// Marks a figure that could not be worked out. A double holds this number exactly, so the plain
// comparison at the end of OptionFigure is reliable.
constexpr double kMissing = -2147483648.0;
constexpr int kDailyFreq = 8;

enum class Figure { BidVol, AskVol, LastVol, HistVol, MidVol, Gamma, Theory, Theta, Vega };

struct FigureRule {
  int field;
  Figure figure;
};

// 142 and 143 are the strike and the moneyness of a warrant; of an option its gamma and its
// theoretical price.
constexpr FigureRule kFigures[] = {
    {FIELD_OPT_FIGURE_A, Figure::BidVol},  {FIELD_OPT_FIGURE_B, Figure::AskVol},
    {FIELD_OPT_FIGURE_C, Figure::LastVol}, {FIELD_OPT_FIGURE_D, Figure::HistVol},
    {FIELD_OPT_FIGURE_E, Figure::MidVol},  {FIGURE_STRIKE, Figure::Gamma},
    {FIGURE_MONEYNESS, Figure::Theory},    {FIELD_OPT_FIGURE_L, Figure::Theta},
    {FIELD_OPT_FIGURE_M, Figure::Vega},
};

// Ten to the number of decimals, the divisor that turns a stored integer price into a real one: 2
// gives 100. The clamp makes a negative count act as 0.
double Scale(int decimals) {
  double p = 1;
  for (int i = 0; i < std::clamp(decimals, 0, 9); ++i) p *= 10;
  return p;
}

// A price field of the key as a number; false when missing or not above 0.
bool PriceOf(const CStockKey& key, int field, double& out) {
  const int32_t v = key.GetField(field);
  if (v == FIELD_NO_VALUE || v <= 0) return false;
  out = v / Scale(key.GetDecimalPt());
  return true;
}

// Feeds the underlying's daily closes to the pricer. A missing close goes in as 0 and is not
// dropped, so the list keeps one entry per record. False without an underlying or any history.
bool HistoricalVolatility(const IOptionPricer& pricer, const CStockKey* under, double& vol) {
  if (!under) return false;
  std::vector<QOHistData> recs;
  // Reading the history fills the key's store; nothing a reader sees of the key changes.
  auto* reader = const_cast<CStockKey*>(under);
  if (reader->GetNewHistData(kDailyFreq, -1, 0, optcalc::kHistoryCloses, 0, recs, 1, 1) <= 0)
    return false;
  std::vector<double> closes;
  closes.reserve(recs.size());
  const double scale = Scale(under->GetDecimalPt());
  for (const QOHistData& r : recs)
    closes.push_back(r.nClose == FIELD_NO_VALUE ? 0 : r.nClose / scale);
  return pricer.HistoricalVolatility(closes, vol);
}

}  // namespace

// The result tells whether the field is one of these figures and the key an option, not whether a
// number was found. On false, value and out are untouched; on true they may still hold kMissing
// and "--".
bool CStockKey::OptionFigure(int field, const CStockKey* underlying, double price, double& value,
                             std::string& out) const {
  const FigureRule* rule = nullptr;
  for (const FigureRule& r : kFigures)
    if (r.field == field) rule = &r;
  const char side = CallPut();
  if (!rule || !side) return false;
  // Set before the first input is checked, so each early return below already leaves a proper
  // "missing" answer.
  value = kMissing;
  out = "--";
  const IOptionPricer* pricer = GetOptionPricer();
  if (!pricer) return true;

  // An underlying given by the caller goes before the key's related one.
  const CStockKey* under = underlying ? underlying : GetRelatedStockKey();
  OptionPricingTerms terms;
  terms.call = side == 'C';
  const int32_t strikeRaw = GetField(FIELD_STRIKE);
  if (strikeRaw == FIELD_NO_VALUE || strikeRaw <= 0) return true;
  // The strike may have decimals of its own; a negative count means it shares the key's. A raw
  // strike of 1500000 with 2 decimals is 15000.
  const int strikeDec = m_nStrikeDecimals >= 0 ? m_nStrikeDecimals : GetDecimalPt();
  terms.strike = strikeRaw / Scale(strikeDec);
  terms.spot = price;
  // The caller's price is used when above 0, otherwise the underlying's stock value. Writing the
  // test as a negated "above 0" also rejects a NaN.
  if (!(terms.spot > 0) && !(under && under->GetStockValue(terms.spot) && terms.spot > 0))
    return true;
  // The option's own trading date counts first, the underlying's only when it has none. The date
  // is needed both to read the expiry from the id and to measure the time left.
  int32_t today = GetTradingDate();
  if (today == FIELD_NO_VALUE && under) today = under->GetTradingDate();
  std::string id;
  GetID(id);
  int expiry = 0;
  if (today == FIELD_NO_VALUE || !optcalc::ExpiryDateOfContract(id, today, expiry) ||
      !optcalc::YearsToExpiry(today, expiry, terms.years) || terms.years <= 0)
    return true;
  terms.rate = optcalc::kRiskFreeRate;
  // An option on a future: the future carries no cost (Black's model).
  terms.yield = under && under->GetSymbolType() == SYMBOL_TYPE_FUTURE ? terms.rate : 0;

  // Turns a quote into a volatility in percent, so 0.25 becomes 25. If the pricer finds none,
  // value stays missing.
  auto implied = [&](double quote) {
    double vol = 0;
    if (pricer->ImpliedVolatility(terms, quote, vol)) value = vol * 100;
  };
  double bid = 0, ask = 0, last = 0, hist = 0;
  switch (rule->figure) {
    case Figure::BidVol:
      if (PriceOf(*this, FIELD_BEST_BID, bid)) implied(bid);
      break;
    case Figure::AskVol:
      if (PriceOf(*this, FIELD_BEST_ASK, ask)) implied(ask);
      break;
    case Figure::LastVol:
      if (PriceOf(*this, FIELD_LAST_PRICE, last)) implied(last);
      break;
    case Figure::MidVol:
      // Both sides are needed: 10 and 11 are valued at 10.5, while a lone bid gives no figure.
      if (PriceOf(*this, FIELD_BEST_BID, bid) && PriceOf(*this, FIELD_BEST_ASK, ask))
        implied((bid + ask) / 2);
      break;
    case Figure::HistVol:
      if (HistoricalVolatility(*pricer, under, hist)) value = hist * 100;
      break;
    case Figure::Gamma:
    case Figure::Theory:
    case Figure::Theta:
    case Figure::Vega: {
      OptionPricingValue v;
      // These four figures rest on the underlying's historical volatility, not on one implied by
      // the option's quotes, so they need no quote of the option itself.
      if (!HistoricalVolatility(*pricer, under, hist) || !pricer->Value(terms, hist, v)) break;
      // The pricer's results are rescaled for display: a theta of -73 becomes -73 / 365 = -0.2,
      // and a vega of 20 becomes 0.2.
      value = rule->figure == Figure::Gamma    ? v.gamma * terms.spot
              : rule->figure == Figure::Theory ? v.price
              : rule->figure == Figure::Theta  ? v.theta / 365
                                               : v.vega / 100;
      break;
    }
  }
  // Only the text is rounded to two decimals; value keeps its full precision.
  if (value != kMissing) {
    char buf[64];
    std::snprintf(buf, sizeof buf, "%.2f", value);
    out = buf;
  }
  return true;
}
