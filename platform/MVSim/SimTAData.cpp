/*
 * Makes up one record of at most four values for every bar, from the bar, the symbol's settings
 * and random numbers fixed by seed, symbol, type and date. TADataValueCount knows the types,
 * HasTAData decides which symbols have them, and TADataRecords returns nothing where HasTAData
 * refuses. Types that need another symbol's closes load them by date through TaClosesOf before the
 * loop; the option figures go through TaPrice. A new type has to be added to the count and to the
 * switch, and to the type tests if it is limited to some symbols.
 */
#include "MVSim/SimTAData.h"

#include <algorithm>
#include <cmath>
#include <map>

#include "MVSim/SimCalendar.h"
#include "MVSim/SimOpenBA.h"
#include "MVSim/SimRandom.h"
#include "MVSim/SimTypes.h"

namespace mvsim {

namespace {

// Types that only futures and options have.
bool TaIsDerivativeType(int type) {
  return type == 22 || type == 23 || type == 66 || type == 77 || type == 80 || type == 82;
}
bool TaIsOptionValueType(int type) { return type == 24 || (type >= 28 && type <= 40); }
bool TaIsOptionSideType(int type) { return type >= 90 && type <= 93; }

// A warrant is a stock that derives from another symbol.
bool TaIsWarrant(const SimSymbol& s) { return s.type == kTypeStock && s.IsDerived(); }

// Uses N(x) = erfc(-x / sqrt 2) / 2, so x = 0 gives 0.5. Unlike 1 minus a value near 1, erfc keeps
// its precision far out in the tail.
double TaNormalCdf(double x) { return 0.5 * std::erfc(-x / std::sqrt(2.0)); }
double TaNormalPdf(double x) {
  return std::exp(-0.5 * x * x) / std::sqrt(2.0 * 3.14159265358979323846);
}

// A call or put on s with strike k, years t, volatility v (rate r): price and sensitivities.
struct TaGreeks {
  // Theta is per calendar day, vega and rho per percentage point of volatility and rate.
  double price, delta, gamma, theta, vega, rho;
};
// The Black-Scholes formulas without dividends. Any input at or below zero gives all zeros, which
// keeps the logarithm and the divisions by sq defined.
TaGreeks TaPrice(bool put, double s, double k, double t, double v, double r) {
  TaGreeks g{};
  if (s <= 0 || k <= 0 || t <= 0 || v <= 0) return g;
  const double sq = v * std::sqrt(t);
  const double d1 = (std::log(s / k) + (r + 0.5 * v * v) * t) / sq;
  const double d2 = d1 - sq;
  const double disc = std::exp(-r * t);
  if (put) {
    g.price = k * disc * TaNormalCdf(-d2) - s * TaNormalCdf(-d1);
    g.delta = TaNormalCdf(d1) - 1.0;
    g.rho = -k * t * disc * TaNormalCdf(-d2) / 100.0;
    g.theta =
        (-s * TaNormalPdf(d1) * v / (2 * std::sqrt(t)) + r * k * disc * TaNormalCdf(-d2)) / 365.0;
  } else {
    g.price = s * TaNormalCdf(d1) - k * disc * TaNormalCdf(d2);
    g.delta = TaNormalCdf(d1);
    g.rho = k * t * disc * TaNormalCdf(d2) / 100.0;
    g.theta =
        (-s * TaNormalPdf(d1) * v / (2 * std::sqrt(t)) - r * k * disc * TaNormalCdf(d2)) / 365.0;
  }
  // Gamma and vega are the same for a call and a put, so they stand outside the branch.
  g.gamma = TaNormalPdf(d1) / (s * sq);
  g.vega = s * TaNormalPdf(d1) * std::sqrt(t) / 100.0;
  return g;
}

// The other symbol's closes by date (in its price units), for the bars' span.
std::map<int, double> TaClosesOf(const CSimMarket& market, const std::string& id, int frequency,
                                 const std::vector<SimBar>& bars, int asOfDay, int asOfSeconds) {
  std::map<int, double> out;
  const SimSymbol* other = market.Master().Find(id);
  // An empty bar list must return here, because front() and back() are read below.
  if (!other || bars.empty()) return out;
  // Asks for the same frequency as the bars so that the dates can meet. The bars must run from
  // oldest to newest, as the first and last set the span.
  for (const SimBar& b : market.Bars(*other, frequency, DayFromYmd(bars.front().date),
                                     DayFromYmd(bars.back().date), asOfDay, asOfSeconds))
    out[b.date] = b.close / other->PriceScale();
  return out;
}

}  // namespace

// The number of slots the switch in TADataRecords fills for the type; 0 marks an unknown type,
// which HasTAData relies on.
int TADataValueCount(int type) {
  switch (type) {
    case 1:
    case 9:
    case 60:
      return 4;
    case 2:
    case 3:
    case 4:
    case 5:
    case 6:
    case 7:
    case 88:
    case 89:
    case 94:
      return 3;
    case 8:
    case 11:
    case 12:
    case 13:
    case 14:
    case 15:
    case 17:
    case 18:
    case 19:
    case 21:
    case 25:
    case 26:
    case 62:
    case 66:
    case 69:
    case 70:
    case 71:
    case 77:
    case 80:
    case 82:
      return 2;
    case 10:
    case 16:
    case 20:
    case 22:
    case 23:
    case 24:
    case 27:
    case 41:
    case 57:
    case 58:
    case 59:
    case 61:
    case 63:
    case 90:
    case 91:
    case 92:
    case 93:
    case 99:
      return 1;
    default:
      return type >= 28 && type <= 40 ? 1 : 0;
  }
}

bool HasTAData(const SimSymbol& symbol, int type) {
  if (TADataValueCount(type) == 0) return false;
  const bool derivative = symbol.type == kTypeFuture || symbol.type == kTypeOption;
  if (TaIsDerivativeType(type)) return derivative;
  if (TaIsOptionValueType(type)) return symbol.type == kTypeOption || TaIsWarrant(symbol);
  if (TaIsOptionSideType(type)) return symbol.type == kTypeOption;
  // The remaining types apply to every symbol.
  return true;
}

std::vector<SimTARecord> TADataRecords(const CSimMarket& market, const SimSymbol& symbol, int type,
                                       int frequency, const std::vector<SimBar>& bars, int asOfDay,
                                       int asOfSeconds) {
  std::vector<SimTARecord> out;
  const BarUnit unit = FrequencyToBarShape(frequency).unit;
  // Only frequencies above minutes have these values.
  if (!HasTAData(symbol, type) || unit == BarUnit::None || unit == BarUnit::Minute) return out;
  const double scale = symbol.PriceScale();
  const bool priced = TaIsOptionValueType(type) || TaIsOptionSideType(type) || type == 23;
  // The underlying of an option or warrant; the driver of a future (its basis) or of a stock.
  std::map<int, double> other;
  std::map<int, double> driver;
  // A symbol that derives from nothing leaves the map empty, and the lookups below then take their
  // fallbacks.
  if (priced && symbol.IsDerived())
    other = TaClosesOf(market, symbol.underlying, frequency, bars, asOfDay, asOfSeconds);
  // A derived symbol has its underlying's driver, any other its own. The underlying may be absent
  // from the master, hence the test before it is read.
  const std::string& driverId = symbol.IsDerived()
                                    ? (market.Master().Find(symbol.underlying)
                                           ? market.Master().Find(symbol.underlying)->driver
                                           : std::string())
                                    : symbol.driver;
  if (type == 23 || type == 27)
    driver = TaClosesOf(market, driverId, frequency, bars, asOfDay, asOfSeconds);
  // The floor of 1 keeps the figures scaled by lots usable for a symbol without a daily volume.
  const double lots = std::max(symbol.dailyVolume, 1.0);
  // With the type in the hash, two types of the same symbol and day draw different numbers.
  const uint64_t base = HashCombine(HashCombine(market.Settings().seed, HashText(symbol.id)),
                                    static_cast<uint64_t>(type));
  out.reserve(bars.size());
  for (size_t i = 0; i < bars.size(); ++i) {
    const SimBar& b = bars[i];
    SimTARecord r;
    r.date = b.date;
    // A fresh generator for each date makes the draws independent of which other bars were asked
    // for. All three numbers are drawn in this order for every type, used or not.
    CSimRandom rnd(HashCombine(base, static_cast<uint64_t>(b.date)));
    const double u = rnd.Uniform(), w = rnd.Uniform(), z = rnd.Bell();
    const double vol = static_cast<double>(b.volume);
    const double close = b.close / scale;
    // The first bar has no predecessor and counts as unchanged. Types 11 and 12 can therefore
    // differ for a date when the span starts on it.
    const double prevClose = i > 0 ? bars[i - 1].close / scale : close;
    double* v = r.values;
    // A slow wave of a few weeks, the same for every type of the symbol's day.
    const double wave =
        std::sin(TradingOrdinal(LastTradingDayOnOrBefore(DayFromYmd(b.date))) / 9.0);
    switch (type) {
      case 1: {
        // A volume of 1000 with u = 0.5 gives 200 + 1 = 201 orders; the added 1 keeps the count
        // above zero on a bar without volume.
        const double orders = std::round(vol / 5.0 * (0.8 + 0.4 * u)) + 1;
        v[0] = orders;
        v[1] = std::round(orders * (0.8 + 0.4 * w));
        v[2] = std::round(vol * (0.9 + 0.2 * u));
        v[3] = std::round(vol * (0.9 + 0.2 * w));
        break;
      }
      case 2:
      case 3:
      case 4:
      case 7:
        v[0] = std::round(vol * (0.3 + 0.2 * u));
        v[1] = std::round(vol * (0.3 + 0.2 * w));
        v[2] = std::round(z * vol * 0.1);
        break;
      case 5:
      case 6: {
        // The clamp keeps both shares within 0 and 1, and they add up to 1. With z = 0.5 and wave
        // = 0 they are 0.6 and 0.4, and type 6 adds their difference, 0.2.
        const double share = std::clamp(0.5 + 0.2 * z + 0.1 * wave, 0.0, 1.0);
        v[0] = share;
        v[1] = 1.0 - share;
        v[2] = type == 5 ? std::round(vol / 10.0) : v[0] - v[1];
        break;
      }
      case 8:
        v[0] = std::round(vol * (0.5 + 0.1 * z));
        // The added 1 keeps this value above zero on a bar without volume.
        v[1] = std::round(vol * 0.5) + 1;
        break;
      case 9:
        v[0] = std::round(vol * (1 + 0.1 * wave));
        v[1] = std::round(vol * 0.2 * u);
        v[2] = std::round(vol * 0.2 * w);
        v[3] = std::round(10.0 * z);
        break;
      case 10:
      case 20:
        // At most 2 percent off the close: 50 with wave = 0.5 gives 50.5.
        v[0] = std::round(close * (1.0 + 0.02 * wave) * 100.0) / 100.0;
        break;
      case 11:
      case 12: {
        // Inner and outer: the day's volume (or its trades) split by the move of the close.
        const double total = type == 11 ? vol : std::round(vol / 5.0) + 1;
        // A rise from 100 to 102 adds 0.02 * 5 to one half, so with z = 0 a volume of 1000 splits
        // into 600 outer and 400 inner. The floor under prevClose avoids a division by zero, and
        // the clamp leaves each side at least about a twentieth.
        const double upShare = std::clamp(
            0.5 + (close - prevClose) / std::max(prevClose, 1e-9) * 5.0 + 0.05 * z, 0.05, 0.95);
        v[1] = std::round(total * upShare);
        // Taken as the rest, so the two sides add up to the total exactly despite the rounding.
        v[0] = total - v[1];
        break;
      }
      case 13:
        // The values come from the shared open bid and ask model, not from this bar's draws.
        OpenBidAskValues(market, symbol, b.date, v);
        break;
      case 14:
      case 15: {
        const double bid = std::round(vol * (0.9 + 0.3 * u)),
                     ask = std::round(vol * (0.9 + 0.3 * w));
        // Type 14 gives the quantity, type 15 the quantity per trade: 1000 over 1000 / 5 + 1 = 201
        // trades is 4.98. The added 1 also avoids dividing by zero.
        v[0] = type == 14 ? bid : std::round(bid / (vol / 5.0 + 1) * 100) / 100;
        v[1] = type == 14 ? ask : std::round(ask / (vol / 5.0 + 1) * 100) / 100;
        break;
      }
      case 16:
        v[0] = std::round(vol / std::max(symbol.ticksPerMinute * 270.0, 1.0) * 100.0) / 100.0;
        break;
      case 17:
      case 18:
      case 19:
      case 21:
      case 62:
      case 69:
      case 70:
      case 71:
        // The wave enters with opposite signs, so what it adds to one side it takes from the
        // other.
        v[0] = std::round(vol * (0.4 + 0.2 * u + 0.05 * wave));
        v[1] = std::round(vol * (0.4 + 0.2 * w - 0.05 * wave));
        break;
      case 25:
        // A percentage with two decimals: u = 0.5 gives 65.
        v[0] = std::round((0.5 + 0.3 * u) * 10000.0) / 100.0;
        v[1] = std::round((0.5 + 0.3 * w) * 10000.0) / 100.0;
        break;
      case 26:
        // Scaled by the symbol's usual daily volume, not by the bar's.
        v[0] = std::round(z * lots * 0.1);
        v[1] = std::round(lots * 0.1 * u);
        break;
      case 27: {
        auto it = driver.find(b.date);
        // Falls back to the symbol's own close when the driver has no bar on the date.
        v[0] = it != driver.end() ? it->second : close;
        break;
      }
      case 41:
      case 57:
      case 58:
      case 63:
        v[0] = std::round((100.0 + 20.0 * wave + 5.0 * z) * 100.0) / 100.0;
        break;
      case 59:
        // Either 0 or at least 1: w = 0.5 gives 6 once u reaches 0.3.
        v[0] = u < 0.3 ? 0.0 : std::round(10.0 * w) + 1;
        break;
      case 60:
        v[0] = std::round(lots * (0.5 + u));
        v[1] = std::round(lots * (0.5 + w)) + 1;
        v[2] = std::round(vol * (0.5 + 0.5 * w)) + 1;
        v[3] = std::round(vol * (0.5 + 0.5 * u)) + 1;
        break;
      case 61:
      case 99:
        v[0] = std::round(vol * (0.1 + 0.1 * u));
        break;
      case 88:
      case 89:
      case 94:
        // A signed figure followed by a positive and a negative one.
        v[0] = std::round(z * lots * 0.2);
        v[1] = std::round(u * lots * 0.1);
        v[2] = std::round(-w * lots * 0.1);
        break;
      case 22:
        v[0] = std::round(lots * 3.0 * (1.0 + 0.3 * wave) + lots * 0.1 * z);
        break;
      case 23: {
        auto it = driver.find(b.date);
        // The basis: the underlying's close, or the symbol's own when there is none, less the
        // driver's. 100.5 against 99.75 gives 0.75; without a driver bar the value is 0.
        const double underlyingClose =
            symbol.IsDerived() ? (other.count(b.date) ? other[b.date] : close) : close;
        v[0] =
            it != driver.end() ? std::round((underlyingClose - it->second) * 100.0) / 100.0 : 0.0;
        break;
      }
      case 66:
      case 77:
      case 80:
      case 82:
        v[0] = std::round(lots * (1.0 + 0.5 * u + 0.2 * wave));
        v[1] = std::round(lots * (1.0 + 0.5 * w - 0.2 * wave));
        break;
      default: {
        // Option figures, off the underlying's close on the bar's date.
        auto it = other.find(b.date);
        // Zero stands for a date without an underlying close; TaPrice then returns zeros for the
        // price and sensitivities.
        const double s = it != other.end() ? it->second : 0.0;
        const double k = symbol.strike;
        const bool put = symbol.IsPut();
        const double ratio = symbol.ratio > 0 ? symbol.ratio : 1.0;
        const SimSymbol* under = market.Master().Find(symbol.underlying);
        // Turns the daily volatility into a yearly one over 250 trading days, so 0.01 gives about
        // 0.158 before the wave. The floor of 0.05 keeps the division for type 39 defined.
        const double hist = std::max(
            0.05, (under ? under->volatility : 0.01) * std::sqrt(250.0) * (1.0 + 0.1 * wave));
        const double implied = hist * (1.0 + 0.15 * z);
        // A made-up remaining life that cycles through 10 to 39 days and is not read from the
        // contract: ordinal 95 gives 10 + 5 = 15 days.
        const double years =
            (10 + TradingOrdinal(LastTradingDayOnOrBefore(DayFromYmd(b.date))) % 30) / 365.0;
        const TaGreeks g = TaPrice(put, s, k, years, implied, 0.015);
        // The intrinsic value per unit of the option: a call with s = 105, k = 100 and ratio 0.1
        // gives 0.5.
        const double inner = std::max(0.0, put ? k - s : s - k) * ratio;
        switch (type) {
          case 24:
            v[0] = inner;
            break;
          case 28:
            // The time value is what the close holds above the intrinsic value, and never below
            // zero.
            v[0] = std::max(0.0, close - inner);
            break;
          case 29:
            v[0] = hist;
            break;
          case 30:
            v[0] = g.delta;
            break;
          case 31:
            v[0] = g.gamma;
            break;
          case 32:
            v[0] = g.theta;
            break;
          case 33:
            v[0] = g.vega;
            break;
          case 34:
            v[0] = g.rho;
            break;
          case 35:
            v[0] = g.price * ratio;
            // Only the price is scaled by the ratio; the sensitivities above stay per unit of the
            // underlying.
            break;
          case 36:
            v[0] = hist * (1.0 + 0.05 * w);
            break;
          case 37:
            v[0] = implied;
            break;
          case 38:
            v[0] = implied * (1.0 + 0.05 * u);
            break;
          case 39:
            v[0] = implied / hist;
            break;
          case 40:
            v[0] = 0.7 + 0.6 * u;
            break;
          case 90:
            // Types 90 and 91 apply the same markup range to the implied volatility, each with its
            // own draw.
            v[0] = implied * (1.0 + 0.02 * u);
            break;
          case 91:
            v[0] = implied * (1.0 + 0.02 * w);
            break;
          case 92:
            v[0] = 0.02 * z;
            break;
          case 93:
            v[0] = implied - hist;
            break;
          default:
            break;
        }
        break;
      }
    }
    // Every bar gives a record, so the result runs parallel to the bars.
    out.push_back(r);
  }
  return out;
}

}  // namespace mvsim
