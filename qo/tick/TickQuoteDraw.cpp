/*
 * Computes the geometry of quote rows and columns and wraps font lookup and text measuring with
 * null checks. The layout function fills caller-owned cells, and the two fitting functions change
 * the caller's widths and gap in place.
 */
#include "qo/tick/TickQuoteDraw.h"

#include <algorithm>
#include <vector>

#include "qo/base/FontRef.h"
#include "qo/tick/TickModeData.h"

namespace {

constexpr int kTitleGap = 5;

}  // namespace

// The first half of ids fills the left pair and the second half the right, so ids[r] and ids[r +
// half] share a row. With part 0 to 200, nCJKWidth 12 and titles 30 wide, the left value spans 40
// to 94 and the right one 141 to 200. A long left title pushes the right pair along, and std::max
// keeps value rectangles from inverting.
void LayoutTwoPairRows(const CRect& part, int nRowHeight, int nCJKWidth, const int* ids,
                       int nCount, const std::function<int(int)>& titleWidth,
                       TickQuoteCell* cells) {
  const int half = nCount / 2;
  const int mid = part.left + (part.right - part.left - nCJKWidth) / 2;
  for (int r = 0; r < half; ++r) {
    const int top = part.top + r * nRowHeight;
    const int bottom = top + nRowHeight;
    TickQuoteCell& left = cells[r];
    const int leftTitleRight = part.left + titleWidth(ids[r]) + kTitleGap;
    left.rcTitle.SetRect(part.left, top, leftTitleRight, bottom);
    const int leftValueLeft = leftTitleRight + kTitleGap;
    left.rcValue.SetRect(leftValueLeft, top, std::max(mid, leftValueLeft), bottom);
    TickQuoteCell& right = cells[r + half];
    const int rightTitleLeft = left.rcValue.right + nCJKWidth;
    const int rightTitleRight = rightTitleLeft + titleWidth(ids[r + half]);
    right.rcTitle.SetRect(rightTitleLeft, top, rightTitleRight, bottom);
    const int rightValueLeft = rightTitleRight + kTitleGap;
    right.rcValue.SetRect(rightValueLeft, top, std::max(part.right, rightValueLeft), bottom);
  }
}

void FitQuoteColumns4(int widths[4], int& nGap, int nWidth) {
  const int sum = widths[0] + widths[1] + widths[2] + widths[3];
  if (sum + 3 * nGap >= nWidth) return;  // drawn clipped at their own widths
  const int widest = *std::max_element(widths, widths + 4);
  if (nWidth >= 3 * nGap + 4 * widest) {
    for (int i = 0; i < 4; ++i) widths[i] = widest;
    nGap = (nWidth - 4 * widest) / 3;
    return;
  }
  // Columns wider than the fair share keep their width; the others share what is left.
  int remaining = nWidth - 3 * nGap;
  std::vector<int> set = {0, 1, 2, 3};
  int share = 0;
  // Each pass drops columns wider than the share and divides the rest again. Widths 10, 20, 30, 80
  // with gap 5 in 200 leave 185: the share is 46, 80 drops out, then 105 / 3 gives the others 35
  // each.
  while (!set.empty()) {
    share = remaining / static_cast<int>(set.size());
    std::vector<int> rest;
    for (int i : set) {
      if (widths[i] > share)
        remaining -= widths[i];
      else
        rest.push_back(i);
    }
    if (rest.size() == set.size()) break;
    set.swap(rest);
  }
  const std::vector<int> old(widths, widths + 4);
  for (int i : set)
    for (int k = 0; k < 4; ++k)
      if (old[k] == old[i]) widths[k] = share;
}

void FitQuoteColumns6(int widths[6], int& nGap, int nWidth) {
  auto sum = [&] {
    int s = 0;
    for (int i = 0; i < 6; ++i) s += widths[i];
    return s;
  };
  // Only columns 1 and 4 give way, a pixel each per pass. With a sum of 200, gap 10 and width 250,
  // six passes bring the sum to 188 and the gap becomes 32 / 3 = 10.
  while (sum() + 3 * nGap + 30 >= nWidth) {
    --widths[1];
    --widths[4];
    if (widths[1] <= 0 || widths[4] <= 0) {
      // Once either column is used up both are hidden, and nGap keeps the value passed in.
      widths[1] = widths[4] = 0;
      return;
    }
  }
  nGap = (nWidth - sum() - 30) / 3;
}

CFontRef* TickModeFont(CTickModeData* pData, int nIndex) {
  return pData ? pData->GetFont(nIndex) : nullptr;
}

int TickTextWidth(CDC* pDC, CFontRef* pFont, const std::string& text) {
  if (!pFont || text.empty()) return 0;
  CSize size;
  pFont->GetTextExtent(size, pDC, text);
  return size.cx;
}
