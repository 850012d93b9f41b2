#include "qo/pane/NumberText.h"

#include <algorithm>
#include <cstdio>

namespace {

constexpr int kNumberTextMaxDecimals = 9;
constexpr int kNumberTextMaxPrecision = 4;
constexpr int kNumberTextDecimalBase = 10;

}  // namespace

void FormatNumberText(int64_t value, int nBase, int nDecimals, int nPrecision, std::string& out) {
  if (nDecimals < 0 || nDecimals > kNumberTextMaxDecimals) nDecimals = 0;
  nPrecision = std::clamp(nPrecision, 0, kNumberTextMaxPrecision);
  // Whole numbers throughout: a double would show 0.285 as 0.28.
  using Wide = unsigned __int128;
  const Wide magnitude = value < 0 ? static_cast<Wide>(-(value + 1)) + 1 : static_cast<Wide>(value);
  Wide den = 1, unit = 1;
  for (int i = 0; i < nDecimals; ++i) den *= kNumberTextDecimalBase;
  for (int i = 0; i < nPrecision; ++i) unit *= kNumberTextDecimalBase;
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
  if (nBase != kNumberTextDecimalBase) {
    const size_t dot = out.find('.');
    if (dot != std::string::npos) out[dot] = '*';
  }
}

namespace number_text {

void TrimTrailingZeros(std::string& text) {
  const size_t dot = text.find('.');
  if (dot == std::string::npos || text.size() - dot - 1 <= 2) return;
  if (text.size() >= 2 && text.compare(text.size() - 2, 2, "00") == 0)
    text.resize(text.size() - 2);
  else if (text.back() == '0')
    text.pop_back();
}

}  // namespace number_text
