/*
 * Turns numbers the painting code has measured or read into decisions on layout, text, colour and
 * scrolling, and keeps no state between calls. A caller measures the column widths, tries the
 * six-column layout with SetWideColumns, FitWideColumns and UseWideLayout in that order, and falls
 * back to LayoutColumns when the bars are refused. ListRowRange then tells which rows of a list to
 * paint, and the cell functions pick the text and colours of a cell.
 */
#include "qo/tick/TickBATableCells.h"

#include <algorithm>
#include <iterator>

#include "feed/Fields.h"
#include "win/Messages.h"

namespace ba_table {

namespace {

struct LabelRow {
  int label;
  UINT text;          // plain
  UINT variantText;   // with the variant flag (0: as plain)
  UINT secondText;    // in the second block (0: as plain)
  BOOL plainIsEmpty;  // label 153 shows its text only without the variant flag
};

// Label ids of the tables and the strings they show.
constexpr LabelRow kLabels[] = {
    {17, 39007, 0, 0, FALSE},     {27, 39008, 0, 0, FALSE},      {22, 39011, 0, 0, FALSE},
    {32, 39012, 0, 0, FALSE},     {40, 39011, 0, 40441, FALSE},  {42, 39012, 0, 40442, FALSE},
    {48, 39004, 0, 0, FALSE},     {49, 39282, 0, 0, FALSE},      {50, 39283, 0, 0, FALSE},
    {97, 39001, 0, 39281, FALSE}, {115, 40443, 0, 0, FALSE},     {150, 39014, 40025, 0, FALSE},
    {151, 39009, 0, 0, FALSE},    {152, 39015, 40026, 0, FALSE}, {153, 40054, 0, 0, TRUE},
    {154, 63553, 0, 0, FALSE},    {155, 63554, 0, 0, FALSE},     {156, 63555, 0, 0, FALSE},
    {157, 63556, 0, 0, FALSE},    {158, 63557, 0, 0, FALSE},     {159, 63558, 0, 0, FALSE},
    {160, 63550, 0, 0, FALSE},    {161, 63551, 0, 0, FALSE},     {162, 63552, 0, 0, FALSE},
};

bool IsLevelPriceField(int f) {
  return (f >= FIELD_BID_PRICE1 && f <= FIELD_BID_PRICE1 + FIELD_DEPTH_LEVELS - 1) ||
         (f >= FIELD_ASK_PRICE1 && f <= FIELD_ASK_PRICE1 + FIELD_DEPTH_LEVELS - 1);
}

}  // namespace

// Unused columns must trail as zeros, because the sums below run over the first n widths. Widths
// 40, 30, 30, 50, 0 in 260 pixels take the uniform 50: 60 remain, 60 / 3 is 20 and the gap 19. In
// 170 pixels they keep their own widths, 150 in sum, with 20 / 3 = 6 and a gap of 5.
int LayoutColumns(const int* widths, int left, int right, int* pGap) {
  int n = 0, widest = 0;
  for (int i = 0; i < 5; ++i) {
    if (widths[i] > 0) ++n;
    widest = std::max(widest, widths[i]);
  }
  const int avail = right - left;
  auto gapOf = [&](int used) {
    if (n < 2) return 0;
    const int q = (avail - used) / (n - 1);
    return q == 0 ? 0 : q - 1;
  };
  if (n > 0 && n * widest <= avail) {
    *pGap = gapOf(n * widest);
    return widest;
  }
  // When even the own widths do not fit, trailing columns are dropped from the sum until the rest
  // fits; the gap is then 1.
  for (int j = n; j >= 1; --j) {
    int sum = 0;
    for (int i = 0; i < j; ++i) sum += widths[i];
    if (sum <= avail) {
      *pGap = j == n ? gapOf(sum) : 1;
      return 0;
    }
  }
  *pGap = 0;
  return 0;
}

// The variant text wins over the second block's. Label 40 has no variant text, so both flags
// together give 40441, while label 150 gives 40025. An unlisted id gives 0.
UINT LabelStringId(int nLabelId, BOOL bVariant, BOOL bSecondBlock) {
  for (const LabelRow& row : kLabels) {
    if (row.label != nLabelId) continue;
    if (row.plainIsEmpty) return bVariant ? 0 : row.text;
    if (bVariant && row.variantText) return row.variantText;
    if (bSecondBlock && row.secondText) return row.secondText;
    return row.text;
  }
  return 0;
}

int LabelTextSlot(int nLabelId) {
  if (nLabelId == 158) return 443;
  if (nLabelId == 159) return 444;
  return 21;
}

std::string FitCellText(const std::string& text, int nCellWidth, BOOL bNumeric,
                        const std::function<int(const std::string&)>& measure) {
  if (text.empty()) return text;
  const int width = measure(text);
  if (width <= nCellWidth) return text;
  const bool paren = text.find('(') != std::string::npos;
  const std::string sample = bNumeric ? (paren ? "(9..." : "9...") : "國...";
  // A cell that holds the sample gets the whole text back, which leaves the cut to the ellipsis of
  // the caller's DrawText.
  if (nCellWidth >= std::min(measure(sample), width)) return text;
  if (paren) return measure("(...") <= nCellWidth ? "(..." : "...";
  return "...";
}

CellColours ValueCellColours(int nField, int v, BOOL bValidPrice, int nReference, int nLimitUp,
                             int nLimitDown) {
  CellColours c;
  const bool missing = v == FIELD_NO_VALUE;
  if (IsLevelPriceField(nField)) {
    // Zero and missing prices leave first, so an unset limit of the same value cannot match one.
    if (!bValidPrice || v == 0 || missing) return c;
    if (v == nLimitUp) return {347, 31, TRUE};
    if (v == nLimitDown) return {348, 33, TRUE};
    if (nReference < 1) return c;
    c.text = v > nReference ? 28 : v < nReference ? 29 : 27;
    return c;
  }
  switch (nField) {
    case FIELD_BID_ORDERS:
    case FIELD_BID_ORDER_VOL:
    case FIELD_BID_AVG_ORDER:
    case FIELD_STATS_RISE:
      c.text = missing ? 27 : 28;
      return c;
    case FIELD_ASK_ORDERS:
    case FIELD_ASK_ORDER_VOL:
    case FIELD_ASK_AVG_ORDER:
    case FIELD_STATS_FALL:
      c.text = missing ? 27 : 29;
      return c;
    case FIELD_ORDER_COUNT_DIFF:
    case FIELD_ORDER_VOL_DIFF:
    case FIELD_AVG_ORDER_DIFF:
    case FIELD_STATS_NET:
      c.text = missing ? 27 : v > 0 ? 28 : v < 0 ? 29 : 21;
      return c;
    default:
      return c;
  }
}

CellColours ListPriceColours(int nPrice, int nReference, int nLimitUp, int nLimitDown) {
  CellColours c;
  if (nPrice == 0 || nPrice == FIELD_NO_VALUE) return c;
  if (nPrice == nLimitUp) return {347, 31, TRUE};
  if (nPrice == nLimitDown) return {348, 33, TRUE};
  if (nReference < 1 || nPrice == nReference) return c;
  c.text = nPrice > nReference ? 28 : 29;
  return c;
}

void SetWideColumns(const int* colWidth, int* wide) {
  const int bar = std::max(3 * std::max(colWidth[1], colWidth[2]), kMinBarWidth);
  const int six[6] = {colWidth[0], bar, colWidth[1], colWidth[2], bar, colWidth[3]};
  std::copy(std::begin(six), std::end(six), wide);
}

void FitWideColumns(int* wide, int left, int right, int* pGap) {
  int sum = 0;
  for (int i = 0; i < 6; ++i) sum += wide[i];
  // With a gap of 5, widths summing to 475 need more than 520 pixels. In 500 both bars lose 11
  // pixels, the sum falls to 453 and the gap becomes 17 / 3 = 5.
  while (right - left <= sum + 3 * *pGap + 2 * kBarGap) {
    if (wide[1] < 1 || wide[4] < 1) {
      wide[1] = wide[4] = 0;
      return;
    }
    --wide[1];
    --wide[4];
    sum -= 2;
  }
  *pGap = (right - left - sum - 2 * kBarGap) / 3;
}

BOOL UseWideLayout(const int* wide, int nBarMax) {
  return wide[1] >= kMinBarWidth && wide[4] >= kMinBarWidth && nBarMax > 0;
}

// With 20 entries, 8 visible rows, nMax 19, page 8 and position 5 the range is 5 to 13: the header
// in place of row 5, then entries 6 to 13.
BOOL ListRowRange(int n, int nVisible, int nPos, int nMax, int nPage, int* pFirst, int* pLast) {
  if (nVisible < n) {
    if (nMax <= 0) return FALSE;
    *pFirst = std::max(0, std::min(nPos, nMax - nVisible + 1));
    *pLast = std::min(nMax + 1, nPos + nPage);
    return TRUE;
  }
  *pFirst = 0;
  *pLast = n;
  return TRUE;
}

int ScrollPositionFor(int nReason, int nOldPos, int nOldPage, BOOL bOldEmpty, int nVisible,
                      int nTotal) {
  if (nReason != 2 || bOldEmpty) return 0;
  // A list at its end whose space grew is pulled back to fill it: 20 entries at position 12 with a
  // page of 8 go to 10 when 10 rows are visible.
  if (nOldPage < nVisible && nOldPos + nVisible + 1 > nTotal && nOldPos >= nTotal - nVisible)
    return std::max(nTotal - nVisible, 0);
  return nOldPos;
}

int ScrollCodePosition(UINT nCode, int nPos, int nTrackPos, int nThumbPos, int nMin, int nMax,
                       int nPage) {
  int pos = nPos;
  switch (nCode) {
    case SB_LINEUP:
      pos -= 1;
      break;
    case SB_LINEDOWN:
      pos += 1;
      break;
    case SB_PAGEUP:
      pos -= nPage;
      break;
    case SB_PAGEDOWN:
      pos += nPage;
      break;
    case SB_THUMBPOSITION:
      pos = nThumbPos;
      break;
    case SB_THUMBTRACK:
      pos = nTrackPos;
      break;
    default:
      break;
  }
  // nMin is applied last, so a page larger than the range gives nMin and not a position below it.
  return std::max(nMin, std::min(pos, nMax - nPage + 1));
}

}  // namespace ba_table
