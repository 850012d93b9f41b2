/*
 * Does the index windows' calculations without touching a window: column sets per tab type, sort
 * states, column widths, scroll positions and the weight texts. The functions keep no state beyond
 * constant tables, so results depend on the arguments alone. ScrollTarget may answer a row before
 * the list, which its caller handles, while ClampTopRow bounds a top row. For the computed
 * columns, SplitBaseStocks names the bases, ComputeWeight turns the collected figures into a
 * weight, and ComputeWeightDiff works on that result.
 */
#include "qo/sector/SectorIdxInfoRules.h"

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <numeric>

#include "win/Messages.h"
#include "win/TextUtil.h"

namespace idxinfo {

namespace {

// Indexed by tab type. The two lists of a set pair up by position, so a column added to one needs
// its partner at the same place in the other.
const ColumnSet kIdxInfoSets[] = {
    {{FIELD_SYMBOL_NAME, FIELD_CHANGE_RATIO, FIELD_SECTOR_FIGURE_A, FIELD_SECTOR_FIGURE_B},
     {62679, 62681, 62683, 62684}},
    {{FIELD_SYMBOL_NAME, FIELD_BEST_BID, FIELD_BEST_ASK, FIELD_LAST_PRICE, FIELD_CHANGE,
      FIELD_CHANGE_RATIO, FIELD_TOTAL_VOLUME, FIELD_PREV_VOLUME},
     {62679, 62686, 62687, 62688, 62680, 62681, 62690, 62691}},
    {{FIELD_SYMBOL_NAME, FIELD_BEST_BID, FIELD_BEST_ASK, FIELD_LAST_PRICE, FIELD_BID_TOTAL,
      FIELD_ASK_TOTAL, FIELD_TICK_VOLUME, FIELD_TOTAL_VOLUME},
     {62679, 62686, 62687, 62688, 62692, 62693, 62689, 62690}},
    {{FIELD_SYMBOL_NAME, FIELD_CHANGE_RATIO, FIELD_COLOURED_VALUE, FIELD_SECTOR_FIGURE_A,
      FIELD_SECTOR_FIGURE_B, FIELD_SECTOR_FIGURE_C},
     {62679, 62681, 62682, 62683, 62684, 62685}},
};
// Copies the first set above, so it must stay defined after kIdxInfoSets.
const ColumnSet kMemberSets[] = {
    kIdxInfoSets[0],
    {{FIELD_SYMBOL_NAME, FIELD_STOCK_VALUE, FIELD_VOLUME_SHARE, kFieldWeightDiff},
     {62679, 40307, 40308, 40310}},
};
// A lasting object, because the lookups return references even for a tab type out of range.
const ColumnSet kNoColumns{};

std::string FormatHundredths(double value) {
  char buf[64];
  std::snprintf(buf, sizeof buf, "%.2f", value);
  return buf;
}

// Every non-zero column grows by the share; the last non-zero one takes what makes the total
// exactly nAvailable.
void Spread(std::vector<int>& widths, int nAvailable, int nShare) {
  // Columns of width 0 stay dropped. Widths 50, 0, 30 with 100 available and a share of 10 become
  // 60, 0, 40: the last takes the remainder, including what integer division lost.
  int last = -1;
  for (size_t i = 0; i < widths.size(); ++i)
    if (widths[i] != 0) last = static_cast<int>(i);
  if (last < 0) return;
  int others = 0;
  for (int i = 0; i < last; ++i) {
    int& w = widths[static_cast<size_t>(i)];
    if (w == 0) continue;
    w += nShare;
    others += w;
  }
  widths[static_cast<size_t>(last)] = std::max(nAvailable - others, 0);
}

}  // namespace

const ColumnSet& IdxInfoColumns(int nTabType) {
  return nTabType >= 0 && nTabType < 4 ? kIdxInfoSets[nTabType] : kNoColumns;
}

const ColumnSet& MemberColumns(int nTabType) {
  return nTabType >= 0 && nTabType < 2 ? kMemberSets[nTabType] : kNoColumns;
}

bool HasComputedColumn(const std::vector<int>& fields) {
  for (int f : fields)
    if (f == FIELD_VOLUME_SHARE || f == kFieldWeightDiff) return true;
  return false;
}

// A click on another column starts at 1; repeated clicks on the same one go 1, 2, 0 and round
// again.
int NextSortState(int nState, bool bSameColumn) {
  if (!bSameColumn) return 1;
  return nState == 1 ? 2 : nState == 2 ? 0 : 1;
}

std::vector<int> FitColumnWidths(std::vector<int> widths, int nAvailable) {
  const int count = static_cast<int>(widths.size());
  int sum = std::accumulate(widths.begin(), widths.end(), 0);
  int nonZero = 0;
  for (int w : widths)
    if (w != 0) ++nonZero;
  if (sum < nAvailable && nonZero > 0) {
    Spread(widths, nAvailable, (nAvailable - sum) / nonZero);
    return widths;
  }
  if (sum <= nAvailable) return widths;
  int kept = count;
  // Columns are dropped from the right, never the first two. Widths 100, 80, 60, 60 with 250
  // available lose the last; the 10 left over give a share of 3, and the result is 103, 83, 64, 0.
  for (int i = count - 1; i >= 2; --i) {
    sum -= widths[static_cast<size_t>(i)];
    widths[static_cast<size_t>(i)] = 0;
    --kept;
    if (sum < nAvailable) {
      Spread(widths, nAvailable, (nAvailable - sum) / kept);
      return widths;
    }
  }
  // Even the first two do not fit: they keep their widths, the last takes what is left.
  Spread(widths, nAvailable, 0);
  return widths;
}

// On an unknown code the function returns false and leaves *pTarget untouched. With 20 rows, 8
// visible and top row 12, line down yields 12 again, since row 19 is already at the bottom.
bool ScrollTarget(UINT nCode, int nThumb, int nTop, int nVisible, int nCount, int* pTarget) {
  int p = nTop;
  switch (nCode) {
    case SB_LINEUP:
      p = nTop - 1;
      break;
    case SB_PAGEUP:
      p = std::max(nTop - nVisible, 0);
      break;
    case SB_LINEDOWN:
    case SB_PAGEDOWN:
      p = nTop + (nCode == SB_LINEDOWN ? 1 : nVisible);
      // The last row stays at the bottom.
      if (p + nVisible - 1 >= nCount - 1) p = nCount - nVisible;
      break;
    case SB_THUMBPOSITION:
      p = nThumb;
      break;
    default:
      return false;
  }
  *pTarget = p;
  return true;
}

int ClampTopRow(int nTop, int nMaxTop, int nVisible) {
  // nMaxTop is the last row's index: 29 with top row 25 and 10 visible gives 20. A list shorter
  // than the page goes negative here and ends at 0.
  if (nMaxTop < nTop + nVisible) nTop = nMaxTop + 1 - nVisible;
  return std::max(nTop, 0);
}

ComputedText ComputeWeight(const WeightInput& in) {
  ComputedText out;
  if (!in.bValueRead || !(in.dValue > 0) || in.bases.empty()) return out;
  double total = 0;
  for (const WeightInput::Base& b : in.bases) {
    // One base without a usable volume voids the whole weight, as a partial total would overstate
    // it.
    if (!b.bFound || b.nVolume == FIELD_NO_VALUE || b.nVolume <= 0) return out;
    total += b.nVolume;
  }
  if (!(total > 0)) return out;
  double divisor = total * 10000.0;
  if (in.nSymbolType == 3 || in.nSymbolType == 4) {
    divisor = total;  // a direct total
  } else if (in.nSymbolType == 16) {
    if (in.nLastLot == FIELD_NO_VALUE) return out;
    divisor = total * (in.nLastLot == 0 ? 1 : in.nLastLot);
  }
  // The result counts ten-thousandths of the displayed figure. A value of 5000000 over a total of
  // 1000 in the default case has the divisor 10000000, giving 500000 and the text "50.00".
  const int32_t result = static_cast<int32_t>(in.dValue / divisor * 1000000.0);
  out.nResult = result;
  out.text = FormatHundredths(result * 0.0001);
  return out;
}

ComputedText ComputeWeightDiff(const ComputedText& weight, bool bAvgRead,
                               const std::string& avgText) {
  ComputedText out;
  if (weight.nResult == FIELD_NO_VALUE || !bAvgRead) return out;
  // The average is scaled by 100 to match the weight: "5.25" against "0.04" gives "1.25".
  out.text = FormatHundredths(std::atof(weight.text.c_str()) - std::atof(avgText.c_str()) * 100);
  // The result is the text's length, here 4, and says that a value exists, not how large it is.
  out.nResult = static_cast<int32_t>(out.text.size());
  return out;
}

std::vector<std::string> SplitBaseStocks(const std::string& text) {
  std::vector<std::string> out;
  for (const std::string& part : win::Split(text, ',', win::SplitEmpty::Drop)) {
    const std::string id = win::Trim(part);
    if (id.empty()) continue;
    bool seen = false;
    // A repeated id would add its volume twice to the weight's total; the first occurrence keeps
    // its place, so "A, B,,A" gives A, B.
    for (const std::string& s : out) seen = seen || s == id;
    if (!seen) out.push_back(id);
  }
  return out;
}

}  // namespace idxinfo
