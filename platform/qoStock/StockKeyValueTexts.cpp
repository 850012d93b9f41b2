// The value texts of the intraday chart's indicators. The engine serves no option figures or
// inner values in tick lists here, so the rules are plain: differences and prices in the
// symbol's decimals, volatilities in hundredths of a percent, sensitivities in ten
// thousandths.
#include <cmath>
#include <cstdio>
#include <cstdlib>

#include "qoStock/StockKey.h"

namespace {

constexpr double kMissingValue = -2147483648.0;

double ShownPrice(const CStockKey& key, int32_t value, std::string& out) {
  key.GetPriceString(value, out);
  return value == FIELD_NO_VALUE ? kMissingValue : static_cast<double>(value);
}

}  // namespace

double CStockKey::GetBaseDifString(int32_t value, std::string& out) const {
  return ShownPrice(*this, value, out);
}

double CStockKey::GetInnerValueString(int32_t value, std::string& out) const {
  return ShownPrice(*this, value, out);
}

double CStockKey::GetTheoryPriceString(int32_t value, std::string& out, int /*flag*/) const {
  return ShownPrice(*this, value, out);
}

double CStockKey::GetOPTVolatilityString(double value, std::string& out, BOOL bSensitivity,
                                         int /*flag*/) const {
  if (value == kMissingValue || !std::isfinite(value)) {
    out = "--";
    return kMissingValue;
  }
  const double scale = bSensitivity ? 10000.0 : 100.0;
  char text[64];
  std::snprintf(text, sizeof text, bSensitivity ? "%.4f" : "%.2f", value / scale);
  out = text;
  return std::atof(text) * scale;
}

BOOL CStockKey::UpdatePageupTickData(int tickID, int first, int count) {
  if (first < 0 || count < 0) return FALSE;
  return UpdateNotsequenceTick(tickID);
}
