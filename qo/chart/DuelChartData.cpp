/*
 * Places two price series on one axis of date and time keys and maps bars, slots and prices to
 * pixels. BuildDateAxis turns the primary's bars into the keys and sets the view, the closed slot
 * range m_nFirstSlot to m_nLastSlot, which is empty when the last is below the first. CalcScales,
 * LinePoints and HighLowBars look bars up in that view, so the axis must be built before them, and
 * the scales need a new run after the bars or the view change. The date lookups are binary
 * searches and need bars in ascending key order.
 */
#include "qo/chart/DuelChartData.h"

#include <algorithm>
#include <cmath>

#include "qo/ta/TAObj.h"
#include "qoUtil/FrequencyUtility.h"

namespace {

bool DuelIsIntraday(int freq) {
  return freq == 1 || (freq >= 2 && freq <= 7) || (freq >= 17 && freq <= 22);
}

}  // namespace

// Pairs compare by date and then by time, the order the binary searches rely on. A set nCalDate
// wins over nDate, so a caller that looks up by date must choose between them the same way.
std::pair<int32_t, int32_t> CDuelChartData::Key(const QOHistData& b) const {
  const int32_t date = b.nCalDate > 0 ? b.nCalDate : b.nDate;
  // Days and longer periods meet on their date alone.
  return {date, DuelIsIntraday(m_nFreq) ? b.nTime : 0};
}

int CDuelChartData::CalcBarCapacity(int nWidth, int nBarWidth) {
  if (nWidth - 2 <= 0) return 1;
  // A width of 102 at bar width 10 gives 100 / 10 = 10 bars; a bar width of 0 counts as 1 and so
  // cannot divide by zero.
  return std::max(1, (nWidth - 2) / std::max(1, nBarWidth));
}

int CDuelChartData::CalcRightMargin(int nFreq, int nVisible) {
  if (nVisible > 3) return CFrequencyUtility::IsTick(nFreq) ? nVisible / 5 : 3;
  return nVisible > 0 ? nVisible - 1 : 0;
}

bool CDuelChartData::BuildDateAxis(int nVisible, bool bAlignRight, int nMargin) {
  // The view is emptied first, so a false return leaves no slots and the date lookups answer -1.
  m_axis.clear();
  m_nFirstSlot = 0;
  m_nLastSlot = -1;
  const std::vector<QOHistData>& primary = m_bars[kPrimary];
  if (primary.empty() || nVisible < 1) return false;
  for (const QOHistData& b : primary) m_axis.push_back(Key(b));
  // Repeating the last key keeps the axis sorted for lower_bound. With 100 bars, a margin of 3 and
  // 50 visible slots the axis has 103 keys, and a right-aligned view runs from slot 53 to 102.
  for (int i = 0; i < nMargin; ++i) m_axis.push_back(m_axis.back());
  while (static_cast<int>(m_axis.size()) < nVisible) m_axis.push_back(m_axis.back());
  const int size = static_cast<int>(m_axis.size());
  if (bAlignRight) {
    m_nFirstSlot = size - nVisible;
    m_nLastSlot = size - 1;
  } else {
    m_nFirstSlot = 0;
    m_nLastSlot = nVisible - 1;
  }
  return true;
}

int CDuelChartData::ScrollSlots(int nShift) {
  const int size = static_cast<int>(m_axis.size());
  const int count = m_nLastSlot - m_nFirstSlot + 1;
  if (size == 0 || count <= 0) return 0;
  // The inner max keeps the clamp's upper bound from falling below 0. From a view of 53 to 102 on
  // 103 slots, a shift of -60 stops at slot 0 and returns -53.
  const int first = std::clamp(m_nFirstSlot + nShift, 0, std::max(0, size - count));
  const int moved = first - m_nFirstSlot;
  m_nFirstSlot = first;
  m_nLastSlot = first + count - 1;
  return moved;
}

// Searches the view alone, so a bar scrolled out of it gives -1 although its key is on the axis;
// FindSlot searches the whole axis.
int CDuelChartData::FindDateSlot(const QOHistData& bar) const {
  if (m_axis.empty() || m_nLastSlot < m_nFirstSlot) return -1;
  const auto key = Key(bar);
  const auto begin = m_axis.begin() + m_nFirstSlot;
  const auto end = m_axis.begin() + std::min<int>(m_nLastSlot + 1, m_axis.size());
  // The axis is in time order; the padding repeats the last key, whose first slot counts.
  const auto it = std::lower_bound(begin, end, key);
  if (it == end || *it != key) return -1;
  return static_cast<int>(it - m_axis.begin());
}

int CDuelChartData::FindBar(int nSeries, int32_t nDate, int32_t nTime) const {
  const std::vector<QOHistData>& bars = m_bars[nSeries];
  const std::pair<int32_t, int32_t> key{nDate, DuelIsIntraday(m_nFreq) ? nTime : 0};
  const auto it = std::lower_bound(
      bars.begin(), bars.end(), key,
      [this](const QOHistData& b, const std::pair<int32_t, int32_t>& k) { return Key(b) < k; });
  if (it == bars.end() || Key(*it) != key) return -1;
  return static_cast<int>(it - bars.begin());
}

bool CDuelChartData::CalcScales() {
  for (int s = 0; s < 2; ++s) {
    // Started the wrong way round, so high stays below low when no bar counts.
    double high = -100000000.0, low = 100000000.0;
    for (const QOHistData& b : m_bars[s]) {
      if (!HasPrices(b) || FindDateSlot(b) < 0) continue;
      high = std::max(high, static_cast<double>(b.nHigh));
      low = std::min(low, static_cast<double>(b.nLow));
    }
    if (high < low) {
      m_top[s] = m_bottom[s] = 0;
      m_ratio[s] = 1;
      if (s == kPrimary) return false;
      continue;
    }
    m_top[s] = high;
    m_bottom[s] = low;
    m_ratio[s] = low > 0 ? high / low : 1;
  }
  // The larger ratio is applied to both. A primary of 121 to 100 (1.21) beside a compare of 400 to
  // 100 (4) has the mean 110 and becomes 220 to 55, while the compare keeps 400 to 100.
  const double k = std::max(m_ratio[kPrimary], m_ratio[kCompare]);
  for (int s = 0; s < 2; ++s) {
    if (m_top[s] <= 0 || m_bottom[s] <= 0) continue;
    const double g = std::sqrt(m_top[s] * m_bottom[s]);
    m_top[s] = g * std::sqrt(k);
    m_bottom[s] = g / std::sqrt(k);
  }
  return true;
}

int CDuelChartData::ValueToY(double v, const RECT& rc, double top, double bottom, bool bLog) {
  return CTAObj::ValueToY(v, rc, top, bottom, bLog);
}

double CDuelChartData::YToValue(int y, const RECT& rc, double top, double bottom, bool bLog) {
  return CTAObj::YToValue(rc, y, top, bottom, bLog);
}

int CDuelChartData::SlotToX(const RECT& rcPlot, int nSlot) const {
  if (m_nLastSlot < m_nFirstSlot) return rcPlot.left;
  return CTAObj::BarToX(rcPlot, nSlot, m_nFirstSlot, m_nLastSlot);
}

int CDuelChartData::SlotAtX(const RECT& rcPlot, int x) const {
  const int count = m_nLastSlot - m_nFirstSlot + 1;
  if (count <= 0) return -1;
  return m_nFirstSlot + std::clamp(CTAObj::XToBarOffset(rcPlot, x, count), 0, count - 1);
}

int CDuelChartData::FindSlot(int32_t nDate, int32_t nTime) const {
  const std::pair<int32_t, int32_t> key{nDate, DuelIsIntraday(m_nFreq) ? nTime : 0};
  const auto it = std::lower_bound(m_axis.begin(), m_axis.end(), key);
  if (it == m_axis.end() || *it != key) return -1;
  return static_cast<int>(it - m_axis.begin());
}

std::vector<CPoint> CDuelChartData::LinePoints(int nSeries, const RECT& rcPlot, bool bLog) const {
  std::vector<CPoint> points;
  for (const QOHistData& b : m_bars[nSeries]) {
    if (!HasPrices(b)) continue;
    const int slot = FindDateSlot(b);
    if (slot < 0) continue;
    points.emplace_back(SlotToX(rcPlot, slot),
                        ValueToY(b.nClose, rcPlot, m_top[nSeries], m_bottom[nSeries], bLog));
  }
  return points;
}

// The results index the series' bars, not axis slots; FindDateSlot turns such a bar into its slot.
std::pair<int, int> CDuelChartData::HighLowBars(int nSeries) const {
  int high = -1, low = -1;
  const std::vector<QOHistData>& bars = m_bars[nSeries];
  for (int i = 0; i < static_cast<int>(bars.size()); ++i) {
    const QOHistData& b = bars[i];
    if (!HasPrices(b) || FindDateSlot(b) < 0) continue;
    if (high < 0 || b.nClose >= bars[high].nClose) high = i;
    if (low < 0 || b.nClose <= bars[low].nClose) low = i;
  }
  return {high, low};
}

CRect CDuelChartData::HighLabelRect(CSize text, int x, int y, const RECT& rcPlot) {
  return CTAObj::HighLabelRectAt(text, x, y, rcPlot);
}

CRect CDuelChartData::LowLabelRect(CSize text, int x, int y, const RECT& rcPlot) {
  return CTAObj::LowLabelRectAt(text, x, y, rcPlot);
}

int CDuelChartData::ResolveHighLowOverlap(const CRect (&primary)[2], const CRect (&compare)[2]) {
  int mask = 0;
  for (int i = 0; i < 2; ++i) {
    if (compare[i].IsRectEmpty()) continue;
    CRect meet;
    for (const CRect& p : primary)
      if (!p.IsRectEmpty() && meet.IntersectRect(&compare[i], &p)) mask |= 1 << i;
  }
  return mask;
}

bool CDuelChartData::MergeNewestBar(int nSeries, const QOHistData& bar, bool bSamePeriod,
                                    bool* pAppended) {
  if (pAppended) *pAppended = false;
  std::vector<QOHistData>& bars = m_bars[nSeries];
  if (bar.nDate <= 0 || !HasPrices(bar)) return false;
  // Tested before the age check below, so with bSamePeriod set the bar replaces the newest one
  // even when their keys differ.
  if (!bars.empty() && (Key(bar) == Key(bars.back()) || bSamePeriod)) {
    bars.back() = bar;
    return true;
  }
  // Refusing an older bar keeps the keys ascending. The axis is not extended here: an appended bar
  // gets its slot at the next BuildDateAxis.
  if (!bars.empty() && Key(bar) < Key(bars.back())) return false;
  bars.push_back(bar);
  if (pAppended) *pAppended = true;
  return true;
}

CDuelChartData::ClickAction CDuelChartData::ClickActionAt(const ClickInput& in) {
  ClickAction a;
  const auto inName = [&](int series) {
    return !in.name[series].IsRectEmpty() && in.name[series].PtInRect(in.point);
  };
  // A single click can only broadcast; the link, the crosshair and the main frame are left to the
  // double click.
  if (!in.bDouble) {
    if (inName(kPrimary)) {
      if (in.hasSymbol[kPrimary]) a.nBroadcast = kPrimary;
    } else if (inName(kCompare) && in.hasSymbol[kCompare]) {
      a.nBroadcast = kCompare;
    }
    return a;
  }
  if (inName(kPrimary) && in.hasSymbol[kPrimary] && in.hasKey[kPrimary]) {
    // The main frame opens the symbol; the tools never see this click.
    a.nBroadcast = kPrimary;
    a.bToMainFrame = true;
    if (in.nPaneCount > 1) a.nLink = kPrimary;
    a.bToolHandling = false;
  } else if (inName(kCompare) && in.hasKey[kCompare]) {
    if (in.nPaneCount > 1) a.nLink = kCompare;
  } else if (!in.plot.IsRectEmpty() && in.plot.PtInRect(in.point)) {
    a.bToggleInspector = true;
  }
  return a;
}
