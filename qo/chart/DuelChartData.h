#pragma once
// The two series of the dual-symbol chart over one date axis: the primary symbol's bars make the
// axis (padded with its last date to fill the view), the compare symbol's bars are placed on
// the axis by their dates, and both price scales are given the same high-to-low ratio so that
// equal percentage moves have equal heights.

#include <cstdint>
#include <utility>
#include <vector>

#include "qoStock/HistData.h"
#include "win/Geometry.h"

class CDuelChartData {
 public:
  enum Series { kPrimary = 0, kCompare = 1 };

  void SetFreq(int nFreq) { m_nFreq = nFreq; }
  int GetFreq() const { return m_nFreq; }
  void SetBars(int nSeries, std::vector<QOHistData> bars) { m_bars[nSeries] = std::move(bars); }
  const std::vector<QOHistData>& GetBars(int nSeries) const { return m_bars[nSeries]; }

  // The axis from the primary's bars, then nMargin empty slots right of the newest bar, padded
  // to nVisible (empty slots repeat the last date); the view shows its last nVisible slots
  // (alignRight) or its first. False without primary bars.
  bool BuildDateAxis(int nVisible, bool bAlignRight, int nMargin = 0);
  const std::vector<std::pair<int32_t, int32_t>>& GetDateAxis() const { return m_axis; }
  int GetFirstSlot() const { return m_nFirstSlot; }
  int GetLastSlot() const { return m_nLastSlot; }
  // Moves the view by whole slots inside the axis; the shift made.
  int ScrollSlots(int nShift);
  // The axis slot of a bar inside the view; -1 when its date is not on the shown axis.
  int FindDateSlot(const QOHistData& bar) const;

  // The visible high and low of each series, then both scales widened to the larger ratio
  // around their geometric means. False when the primary shows no bar.
  bool CalcScales();
  // The scale a series' price labels rounded it to.
  void SetScale(int nSeries, double top, double bottom) {
    m_top[nSeries] = top;
    m_bottom[nSeries] = bottom;
  }
  double GetTop(int nSeries) const { return m_top[nSeries]; }
  double GetBottom(int nSeries) const { return m_bottom[nSeries]; }
  double GetRangeRatio(int nSeries) const { return m_ratio[nSeries]; }

  // Bar slots a plot of the width holds at the bar width: at least 1.
  static int CalcBarCapacity(int nWidth, int nBarWidth);
  // Empty slots kept right of the newest bar in a view of nVisible slots: a fifth of the view at
  // the tick frequency, else 3; a view of 3 or fewer keeps all but one.
  static int CalcRightMargin(int nFreq, int nVisible);

  // The chart model's value and slot mappings over the shown slots.
  static int ValueToY(double v, const RECT& rc, double top, double bottom, bool bLog);
  static double YToValue(int y, const RECT& rc, double top, double bottom, bool bLog);
  // x of a slot's centre over the plot.
  int SlotToX(const RECT& rcPlot, int nSlot) const;
  // The shown slot under x (clamped to the view); -1 without a view.
  int SlotAtX(const RECT& rcPlot, int x) const;
  // The first axis slot of a date and time (the time counts for intraday frequencies only); -1
  // when the axis has none.
  int FindSlot(int32_t nDate, int32_t nTime) const;
  // The series' bar of a date and time, matched as the axis matches them; -1 when none.
  int FindBar(int nSeries, int32_t nDate, int32_t nTime) const;
  // The newest bar of a series replaced (same period) or appended (a later one); false when the
  // bar is older than the newest or has no prices. *pAppended tells which.
  bool MergeNewestBar(int nSeries, const QOHistData& bar, bool bSamePeriod, bool* pAppended);
  // The closes of a series' bars on the shown axis, as points of the plot.
  std::vector<CPoint> LinePoints(int nSeries, const RECT& rcPlot, bool bLog) const;

  // The bars of the highest and lowest close on the shown axis (the later bar on a tie); -1
  // each without a bar in view.
  std::pair<int, int> HighLowBars(int nSeries) const;
  // A price label of the text's size centred on x inside the plot's sides: the high's bottom
  // a tenth of its height above y, the low's top as far below; kept inside the plot.
  static CRect HighLabelRect(CSize text, int x, int y, const RECT& rcPlot);
  static CRect LowLabelRect(CSize text, int x, int y, const RECT& rcPlot);
  // Which compare labels (index 0 high, 1 low) meet a primary label: bit 0 the high, bit 1 the
  // low; those are not drawn.
  static int ResolveHighLowOverlap(const CRect (&primary)[2], const CRect (&compare)[2]);

  // What a click or a double click at a point of the window asks for: the symbol of a name
  // handed to the page's other panes (to the main frame too on a double click), the linked
  // page of a name's symbol on a page of several panes, the crosshair switched on or off, and
  // whether the drawing tools still get the click.
  struct ClickInput {
    CPoint point;
    CRect name[2];  // the primary's name (the chart rect), the compare symbol's name
    CRect plot;
    bool hasKey[2] = {false, false};
    bool hasSymbol[2] = {false, false};
    bool bDouble = false;
    int nPaneCount = 1;  // panes of the page
  };
  struct ClickAction {
    int nBroadcast = -1;  // series whose symbol goes to the page
    bool bToMainFrame = false;
    int nLink = -1;  // series whose linked page opens
    bool bToggleInspector = false;
    bool bToolHandling = true;
  };
  static ClickAction ClickActionAt(const ClickInput& in);

  static bool HasPrices(const QOHistData& b) {
    return b.nOpen > 0 && b.nHigh > 0 && b.nLow > 0 && b.nClose > 0;
  }

 private:
  std::pair<int32_t, int32_t> Key(const QOHistData& b) const;

  int m_nFreq = 8;
  std::vector<QOHistData> m_bars[2];
  std::vector<std::pair<int32_t, int32_t>> m_axis;
  int m_nFirstSlot = 0;
  int m_nLastSlot = -1;
  double m_top[2] = {0, 0};
  double m_bottom[2] = {0, 0};
  double m_ratio[2] = {1, 1};
};
