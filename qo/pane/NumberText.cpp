#include "qo/pane/NumberText.h"

#include <cstdio>

void FormatNumberText(int64_t value, int nBase, int nDecimals, int nPrecision, std::string& out) {
  if (nBase < 2) nBase = 10;
  if (nDecimals < 0 || nDecimals > 18) nDecimals = nDecimals < 0 ? 0 : 18;
  if (nPrecision < 0 || nPrecision > 18) nPrecision = nPrecision < 0 ? 0 : 18;
  // Whole numbers throughout: a double would show 0.285 as 0.28.
  using Wide = unsigned __int128;
  const Wide magnitude = value < 0 ? static_cast<Wide>(-(value + 1)) + 1 : static_cast<Wide>(value);
  Wide den = 1, unit = 1;
  for (int i = 0; i < nDecimals; ++i) den *= static_cast<Wide>(nBase);
  for (int i = 0; i < nPrecision; ++i) unit *= 10;
  const Wide q = (magnitude * unit + den / 2) / den;
  const auto whole = static_cast<unsigned long long>(q / unit);
  const auto frac = static_cast<unsigned long long>(q % unit);
  char buffer[128];
  const char* sign = value < 0 && q != 0 ? "-" : "";
  if (nPrecision == 0)
    std::snprintf(buffer, sizeof buffer, "%s%llu", sign, whole);
  else
    std::snprintf(buffer, sizeof buffer, "%s%llu.%0*llu", sign, whole, nPrecision, frac);
  out = buffer;
}
