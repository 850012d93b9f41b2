/*
 * Turns pixel widths and bar counts into slots, ranges and rectangles with functions that keep no
 * state. The capacity from the width feeds the blank slots, both feed the visible range, and that
 * range feeds the data range and the left offset. Bar indices count from 0, and a range may run
 * past the newest bar into empty slots.
 */
#include "qo/tick/TickKLineRules.h"

#include <algorithm>
#include <cstdio>

#include "qo/chart/KChartPaneWnd.h"
#include "win/TextCase.h"
#include "win/TextUtil.h"

namespace tickkline {

int CalcBarCapacity(int nWidth) {
  // One zoom step: the width over 8-pixel slots.
  const int n = static_cast<int>((nWidth - 2) * 1 * 0.125);
  return std::max(n, 1);
}

int CalcBlankSlots(int nCapacity, bool bTick) {
  if (nCapacity > 2) return bTick ? nCapacity / 30 : 2;
  return std::max(nCapacity - 1, 0);
}

VisibleRange CalcVisibleRange(int nBars, int nCapacity, int nBlank) {
  VisibleRange r;
  // With 100 bars, 50 slots and 2 blanks the view is 52 to 101: the newest bar is 99, and slots
  // 100 and 101 stay empty.
  r.last = nBars < nCapacity ? nCapacity - 1 : nBars + nBlank - 1;
  r.first = std::max(r.last - nCapacity + 1, 0);
  return r;
}

DataRangeArgs CalcDataRangeArgs(int nCapacity, int nFirst, int nLast, int nMaxLookback, int nBars) {
  DataRangeArgs a;
  // For that view 50 - (101 - 100 + 1) = 48 bars are shown. The lookback is at least 1 whenever a
  // bar precedes the first.
  a.shown = nCapacity - (nLast >= nBars ? nLast - nBars + 1 : 0);
  a.lookback = std::max(std::min(nMaxLookback - 1, nFirst), std::min(nFirst, 1));
  return a;
}

int CalcLeftOffset(int nCapacity, int nBars, int nChartWidth, int nFirst, int nLast) {
  if (nCapacity > nBars) return kBarWidth;
  return std::max(nChartWidth - (nLast - nFirst + 1) * kBarWidth - 2, 0);
}

Layout CalcLayout(const RECT& rcClient, int nScaleWidth, int nFontHeight) {
  CRect rc(rcClient);
  rc.DeflateRect(2, 2);
  const int c = nScaleWidth;
  const int h = nFontHeight;
  Layout l;
  l.priceScale.SetRect(rc.right - c, rc.top, rc.right, rc.bottom);
  l.timeAxis.SetRect(rc.left, rc.bottom - (h / 2 + h + 2), rc.right, rc.bottom);
  l.chart.SetRect(rc.left, rc.top + h / 2, rc.right - c - 2, rc.bottom - (h / 2 + h + 2));
  if (l.chart.Width() > 16)
    l.button.SetRect(rc.left + 2, rc.top + h / 2 + 2, rc.left + 18, rc.top + h / 2 + 18);
  return l;
}

void SplitAreas(const RECT& rcChart, CRect (&areas)[2]) {
  const CRect chart(rcChart);
  if (chart.IsRectEmpty()) {
    areas[0].SetRectEmpty();
    areas[1].SetRectEmpty();
    return;
  }
  const int split = chart.bottom - chart.Height() / 4;
  areas[0].SetRect(chart.left, chart.top, chart.right, split);
  areas[1].SetRect(chart.left, split, chart.right, chart.bottom);
}

std::string AreaName(int nArea) {
  if (nArea == 0) return "2";
  char text[48];
  std::snprintf(text, sizeof text, "%d,%d,%d,%d,%d", 2001, 5, 10, 2, nArea);
  return text;
}

int AreaOfName(const std::string& name) {
  if (win::EqualNoCase(name, "2")) return 0;
  if (win::Split(name, ',').size() == 5) {
    // The area is read from one digit and TrimAreaName cuts two characters, so both rely on areas
    // below 10.
    const char last = name.back();
    return last >= '0' && last <= '9' ? last - '0' : 0;
  }
  return 0;
}

void TrimAreaName(std::string& name) {
  if (name == "2") return;
  name.erase(name.size() >= 2 ? name.size() - 2 : 0);
}

}  // namespace tickkline
