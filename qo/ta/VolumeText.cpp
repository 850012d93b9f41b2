/*
 * Writes one volume as text, with the reference serving only to choose between the whole and the
 * shortened form.
 */
#include "qo/ta/VolumeText.h"

#include <algorithm>
#include <cstdio>

#include "qo/base/ValueFormat.h"
#include "qoStock/StockKey.h"

namespace {

constexpr double kShortenFrom = 100000.0;

bool IsPlainVolumeSymbol(const CStockAttr& attr) {
  const int type = attr.GetSymbolType(), sub = attr.GetSubType();
  if (type == 15) return sub != 1 && sub != 2 && sub != 101 && sub != 201;
  if (type == 16) return sub != 1;
  return false;
}

}  // namespace

void FormatVolumeText(const CStockAttr* pAttr, double volume, double reference, int lotSize,
                      std::string* pOut) {
  if (!pAttr || !pOut) return;
  // A lot size of 0 would turn every volume into 0, so anything below 1 counts as 1.
  const int lot = std::max(lotSize, 1);
  volume *= lot;
  reference *= lot;
  // With lot 100, volume 300 and reference 2000 become 30000 and 200000, so the 30000 is shortened
  // too.
  if (!IsPlainVolumeSymbol(*pAttr) && (reference >= kShortenFrom || volume >= kShortenFrom)) {
    FormatAmountKmbt(volume, *pOut, FALSE);
    return;
  }
  char buf[48];
  std::snprintf(buf, sizeof buf, "%.0f", volume);
  *pOut = buf;
}
