/*
 * Pure lookups and arithmetic that keep no state, so callers may use them in any order. SidePrices
 * lists a side's ten price ids from level 1, and both row builders are made from it. A row is
 * known by its price id, or by its volume id when it is a header row, and PriceIdOf and VolumeIdOf
 * turn that id into the two fields to show.
 */
#include "qo/tick/TenLevelRules.h"

#include <algorithm>

#include "feed/Fields.h"

namespace ten_level {

namespace {

constexpr int kTlSymbolTypeDepth = 16;
constexpr int kTlBidLabelId = 40;  // the bid and ask label cells of the five-level table
constexpr int kTlAskLabelId = 42;

struct TlLabel {
  int id;
  UINT string;
};
constexpr TlLabel kTlLabels[] = {
    {FIELD_BID_PRICE1, 62512},      {FIELD_BID_PRICE1 + 1, 62513}, {FIELD_BID_PRICE1 + 2, 62514},
    {FIELD_BID_PRICE1 + 3, 62515},  {FIELD_BID_PRICE1 + 4, 62516}, {FIELD_BID_PRICE6, 62517},
    {FIELD_BID_PRICE6 + 1, 62518},  {FIELD_BID_PRICE6 + 2, 62519}, {FIELD_BID_PRICE6 + 3, 62520},
    {FIELD_BID_PRICE6 + 4, 62521},  {FIELD_ASK_PRICE1, 62523},     {FIELD_ASK_PRICE1 + 1, 62524},
    {FIELD_ASK_PRICE1 + 2, 62525},  {FIELD_ASK_PRICE1 + 3, 62526}, {FIELD_ASK_PRICE1 + 4, 62527},
    {FIELD_ASK_PRICE6, 62528},      {FIELD_ASK_PRICE6 + 1, 62529}, {FIELD_ASK_PRICE6 + 2, 62530},
    {FIELD_ASK_PRICE6 + 3, 62531},  {FIELD_ASK_PRICE6 + 4, 62532}, {FIELD_BID_HEADER_VOLUME, 62511},
    {FIELD_ASK_HEADER_VOLUME, 62522}, {kTlBidLabelId, 39007},      {kTlAskLabelId, 39008},
};

}  // namespace

int LayoutOf(int nSymbolType, int nExchange, BOOL bExtendedRight) {
  switch (nSymbolType) {
    case 1:
    case 6:
    case 9:
      return 1;
    case kTlSymbolTypeDepth:
      // The right matters only on exchanges 8 and 9: type 16 on exchange 8 gives 3 with it and 2
      // without, while exchange 7 gives 2 either way.
      return (nExchange == 8 || nExchange == 9) && bExtendedRight ? 3 : 2;
    default:
      return 0;
  }
}

UINT LabelStringOf(int nId) {
  for (const TlLabel& l : kTlLabels)
    if (l.id == nId) return l.string;
  return 0;
}

int PriceIdOf(int nRowId) {
  if (nRowId == FIELD_BID_HEADER_VOLUME) return FIELD_BID_HEADER_PRICE;
  if (nRowId == FIELD_ASK_HEADER_VOLUME) return FIELD_ASK_HEADER_PRICE;
  return nRowId;
}

int VolumeIdOf(int nRowId) {
  if (nRowId == FIELD_BID_HEADER_VOLUME || nRowId == FIELD_ASK_HEADER_VOLUME) return nRowId;
  // One offset serves both sides and all ten levels, so the volume ids must lie in the same order
  // and spacing as the price ids.
  return nRowId + (FIELD_BID_VOLUME1 - FIELD_BID_PRICE1);
}

// A side is named by its best price field: FIELD_BID_PRICE1 or FIELD_ASK_PRICE1.
std::vector<int> SidePrices(int nSide) {
  const bool bid = nSide == FIELD_BID_PRICE1;
  std::vector<int> out;
  for (int k = 0; k < 5; ++k) out.push_back((bid ? FIELD_BID_PRICE1 : FIELD_ASK_PRICE1) + k);
  for (int k = 0; k < 5; ++k) out.push_back((bid ? FIELD_BID_PRICE6 : FIELD_ASK_PRICE6) + k);
  return out;
}

std::vector<int> LadderRows(BOOL bHeaders) {
  std::vector<int> rows;
  if (bHeaders) rows.push_back(FIELD_ASK_HEADER_VOLUME);
  const std::vector<int> asks = SidePrices(FIELD_ASK_PRICE1);
  // Reversed so that ask level 10 is on top and the two best prices meet in the middle.
  rows.insert(rows.end(), asks.rbegin(), asks.rend());
  const std::vector<int> bids = SidePrices(FIELD_BID_PRICE1);
  rows.insert(rows.end(), bids.begin(), bids.end());
  if (bHeaders) rows.push_back(FIELD_BID_HEADER_VOLUME);
  return rows;
}

std::vector<int> ColumnRows(int nSide, BOOL bHeaders) {
  std::vector<int> rows;
  if (bHeaders)
    rows.push_back(nSide == FIELD_BID_PRICE1 ? FIELD_BID_HEADER_VOLUME : FIELD_ASK_HEADER_VOLUME);
  const std::vector<int> prices = SidePrices(nSide);
  rows.insert(rows.end(), prices.begin(), prices.end());
  return rows;
}

int ColumnGap(int nRowWidth, int nLabel, int nPrice, int nVolume) {
  // A row of 300 with columns of 60, 80 and 60 leaves 100, so 50; a remainder under 20, even a
  // negative one, still gives 10.
  return std::max(10, (nRowWidth - nVolume - nPrice - nLabel) / 2);
}

int ScrollRange(int nMode) { return nMode == kModeLadder ? 21 : 10; }

int BeyondShape(int nSide, double u, double r, double L) {
  if (nSide == FIELD_BID_PRICE1) return u < r ? (u >= L ? 3 : 4) : 0;
  return u > r ? (u <= L ? 1 : 2) : 0;
}

int DiamondRowOffset(int nSide, int k, int nMode) {
  const int rows = 9 - k;
  // The tenth level is the uppermost of the ladder's asks, so level 1 (k 0) lies 9 rows below it;
  // elsewhere level 1 comes first and lies 9 rows above.
  return nSide != FIELD_BID_PRICE1 && nMode == kModeLadder ? rows : -rows;
}

}  // namespace ten_level
